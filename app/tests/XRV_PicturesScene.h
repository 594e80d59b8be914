#pragma once
// The camera editor of a small scene for the tests of its pictures of
// frames, over either fixture of the scene editors (offscreen, or on a
// display through the back end of the test's parameter): element "D" exposes a drawing of a red filled
// square, a see-through blue one beside it and thick lines on frames 0 to 4, a second drawing on frames 5 to
// 9; element "M" hangs under a peg that carries it to the right over the ten
// frames, so that every frame looks different; the scene-planning tools are
// current. Helpers show a frame drawn by the view itself or from its
// picture, and compare pictures away from shape edges, where the software
// renderer and the view's back end may round differently.

#include "AS_PegLevelObj.h"
#include "C3DFunction.h"
#include "CM_Color.h"
#include "CM_GradientData.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_LineStyle.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "SP_SceneCanvasAdapter.h"
#include "VectorModelTestUtil.h"
#include "XRVCanvasGL.h"
#include "XRV_PlaybackPictures.h"

#include <QElapsedTimer>
#include <QImage>

#include <cstdlib>
#include <vector>

template <class Base> class XRV_PicturesScene : public Base
{
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 180;
    static constexpr int kFrames = 10;

    void SetUpScene()
    {
        m_palette = this->m_project.GetCurrentPaletteList()->CreateNewPalette(UT_String("P"), UT_String("A"));
        AddSolid(m_red, CM_Rgba(220, 30, 30, 255));
        AddSolid(m_blue, CM_Rgba(30, 30, 220, 160));
        m_first = this->m_drawing->GetCellDrawingId(0);
        m_second = this->m_drawing->CreateDrawing();
        this->m_drawing->SetCellDrawingId(m_first, 0, 5);
        this->m_drawing->SetCellDrawingId(m_second, 5, 5);
        this->m_drawing->GetDrawing(m_first)->SetDrawingObj(Squares(-1400, 0));
        this->m_drawing->GetDrawing(m_second)->SetDrawingObj(Squares(-1000, 600));

        AS_SPCompositionOrder& order = *this->m_scene->GetSPCompositionOrder();
        m_peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), this->m_scene->GetNextLevelId(), kFrames);
        this->m_scene->AddLevel(m_peg);
        short key = 0;
        m_peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(0.0f, -900.0f, 0.0f), 0.0, key, false, false, 0.0);
        m_peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(1400.0f, -900.0f, 0.0f), kFrames - 1.0, key, false,
                                                false, 0.0);
        m_peg->GetPegMotionPath()->MakeDirty();
        m_moved = AS_VectorGraphicLevelObj::BuildLevel(UT_String("M"), this->m_scene->GetNextLevelId());
        this->m_scene->AddLevel(m_moved);
        m_moved->SetCellDrawingId(m_moved->CreateDrawing(), 0, kFrames);
        m_moved->GetDrawing(m_moved->GetCellDrawingId(0))->SetDrawingObj(Squares(-300, -300));
        int const node = order.GetIdxFromLevelId(m_moved->GetLevelId());
        order.ChangeParent(node, order.GetIdxFromLevelId(m_peg->GetLevelId()));
        this->m_sceneTools->SetCurrentToolManager(true);
    }

    // A filled red square, a see-through blue one beside it (strokes that
    // cross would need the editing access to cut them) and their thick
    // lines, from (x, y).
    GR_VectorDrawingObj* Squares(double x, double y)
    {
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        for (auto const& square :
             {vectortest::Square(x, y, 700), vectortest::Square(x + 800, y + 300, 600)}) {
            GR_StrokeData data = vectortest::Data(square);
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_PaletteList::kDefaultColorId, 14.0f);
            auto* stroke = new GR_VectorStroke(data, &layer);
            if (!layer.Insert(stroke))
                delete stroke;
        }
        layer.FindContainingContour({x + 50, y + 50})->SetContourColor(GR_Color::CreateWith(m_red));
        layer.FindContainingContour({x + 1100, y + 600})->SetContourColor(GR_Color::CreateWith(m_blue));
        return drawing;
    }

    void AddSolid(CM_ColorId_t const& id, CM_Rgba const& rgba)
    {
        CM_StyleId const style = m_palette->GetCurrentStyleId();
        auto* color = new CM_Color(style, UT_String("c"), CM_Color::kSolid, id, true);
        color->AddColorMarker(style, CM_GradientData(0.0, rgba, 0));
        m_palette->AddColor(color);
    }

    CMainSceneView* Camera()
    {
        return static_cast<CMainSceneView*>(this->View(Base::kCamera, kWidth, kHeight));
    }
    XRV_PlaybackPictures& Pictures() { return *Camera()->GetPictures(); }
    SP_SceneCanvasAdapter& Adapter() { return *Camera()->GetSceneObject(); }

    // The camera view shown at the frame, painted anew, with the level
    // current and selected ("D" when none is given).
    QImage Show(int frame, AS_DopeSheetLevelObj* current = nullptr)
    {
        if (!this->ShowAndPaint(Base::kCamera))
            return QImage();
        this->Select(current ? current : this->m_drawing, frame);
        VS_Canvas* canvas = this->Window(Base::kCamera)->GetVisualCanvas();
        int const draws = canvas->GetDrawCount();
        Camera()->InvalidateCanvas();
        QTest::qWaitFor([&] { return canvas->GetDrawCount() > draws; }, 5000);
        QWidget* carrier = this->Window(Base::kCamera)->GetWidget();
        if (auto* gl = dynamic_cast<XRVCanvasGL*>(carrier))
            return gl->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        return carrier->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Drawn by the view itself.
    QImage ShowLive(int frame, AS_DopeSheetLevelObj* current = nullptr)
    {
        Adapter().SetPictures(nullptr);
        QImage const shown = Show(frame, current);
        Adapter().SetPictures(&Pictures());
        return shown;
    }
    // Until the frames are ready to show (a minute at most).
    bool DrawAhead(std::vector<int> const& frames, AS_DopeSheetLevelObj* current = nullptr)
    {
        if (!this->ShowAndPaint(Base::kCamera))
            return false;
        this->Select(current ? current : this->m_drawing, frames.empty() ? 0 : frames.front());
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool ready = true;
            for (int frame : frames)
                ready = Pictures().IsFrameReady(frame) && ready;
            if (ready)
                return true;
            if (clock.elapsed() > 60000)
                return false;
            Pictures().GetCache().WaitForPicture(100);
        }
    }

    // Pixels of a that differ from b by more than the tolerance in a channel,
    // leaving out those next to a shape edge of either picture (a
    // neighbour differing from the pixel by more than the tolerance).
    static int DifferAwayFromEdges(QImage const& a, QImage const& b, int tolerance)
    {
        if (a.size() != b.size())
            return a.width() * a.height() + 1;
        auto const differ = [tolerance](QRgb p, QRgb q) {
            return std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                   std::abs(qBlue(p) - qBlue(q)) > tolerance;
        };
        auto const nearEdge = [&](QImage const& image, int x, int y) {
            QRgb const p = image.pixel(x, y);
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    int const nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                        differ(p, image.pixel(nx, ny)))
                        return true;
                }
            return false;
        };
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (differ(a.pixel(x, y), b.pixel(x, y)) && !nearEdge(a, x, y) && !nearEdge(b, x, y))
                    ++count;
        return count;
    }
    // Pixels differing by more than the tolerance in a channel (0: at all).
    static int Differ(QImage const& a, QImage const& b, int tolerance = 0)
    {
        if (a.size() != b.size())
            return a.width() * a.height() + 1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                QRgb const p = a.pixel(x, y), q = b.pixel(x, y);
                count += std::abs(qRed(p) - qRed(q)) > tolerance ||
                                 std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                                 std::abs(qBlue(p) - qBlue(q)) > tolerance
                             ? 1
                             : 0;
            }
        return count;
    }

    CM_Palette* m_palette = nullptr;
    CM_ColorId_t const m_red{910001};
    CM_ColorId_t const m_blue{910002};
    DopeSheetDrawingId m_first = -1;
    DopeSheetDrawingId m_second = -1;
    AS_PegLevelObj* m_peg = nullptr;
    AS_VectorGraphicLevelObj* m_moved = nullptr;
};
