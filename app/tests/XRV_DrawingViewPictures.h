#pragma once
// The drawing view over a scene of several elements, the auto light table
// showing the others' drawings behind the current one, for the tests of its
// layer pictures on either back end: how many layers a frame takes from
// pictures, and what the view shows.

#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "CScrollDrawView.h"
#include "GR_VectorDrawingObj.h"
#include "VS_CGWindowSurface.h"
#include "VS_CanvasCG.h"
#include "VS_CanvasGL.h"
#include "VectorModelTestUtil.h"
#include "XRVCanvasGL.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

template <class Base> class XRV_DrawingViewPictures : public Base
{
protected:
    // Elements besides the current one.
    static constexpr int kBehind = 3;

    // The current element's drawing and each other element's: outlined
    // squares of their own, on every frame shown.
    void SetUpScene()
    {
        this->m_link.autoLightTable = true;
        m_current = &Square(*this->m_drawing, 0);
        for (int k = 1; k <= kBehind; ++k) {
            AS_VectorGraphicLevelObj* level = AS_VectorGraphicLevelObj::BuildLevel(
                UT_String(("E" + std::to_string(k)).c_str()), this->m_scene->GetNextLevelId());
            this->m_scene->AddLevel(level);
            level->SetCellDrawingId(level->CreateDrawing(), 0, 5);
            Square(*level, k);
        }
        this->Select(this->m_drawing, 0);
    }
    // A stroke more in the current drawing.
    void AddStrokeToCurrent() { vectortest::AddStroke(*m_current, vectortest::Square(-1200, -1300, 500)); }

    VS_Canvas* Canvas() { return this->Window(Base::kDrawing)->GetVisualCanvas(); }
    long PicturesDrawn()
    {
        if (auto* cg = dynamic_cast<VS_CanvasCG*>(Canvas()))
            return cg->GetLayerPicturesDrawn();
        if (auto* gl = dynamic_cast<VS_CanvasGL*>(Canvas()))
            return gl->GetLayerPicturesDrawn();
        return -1;
    }
    void KeepPictures(bool keep)
    {
        if (auto* cg = dynamic_cast<VS_CanvasCG*>(Canvas()))
            cg->SetKeepLayerPictures(keep);
        if (auto* gl = dynamic_cast<VS_CanvasGL*>(Canvas()))
            gl->SetKeepLayerPictures(keep);
    }
    // The frames drawn after a request for a whole new one (a display may
    // add some), and how many layers they took from pictures.
    struct Frames
    {
        int frames = 0;
        long fromPictures = 0;
    };
    Frames Redraw()
    {
        long const before = PicturesDrawn();
        int const draws = Canvas()->GetDrawCount();
        this->DrawingView()->InvalidateCanvas();
        QTest::qWaitFor([&] { return Canvas()->GetDrawCount() > draws; }, 5000);
        QTest::qWait(20);
        return {Canvas()->GetDrawCount() - draws, PicturesDrawn() - before};
    }
    // What the view shows now.
    QImage Shown()
    {
        QWidget* carrier = this->Window(Base::kDrawing)->GetWidget();
        if (auto* gl = dynamic_cast<XRVCanvasGL*>(carrier))
            return gl->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        VS_CGWindowSurface* surface = VS_CGWindowSurface::For(carrier);
        if (!surface)
            return QImage();
        QRect const area(carrier->mapTo(carrier->window(), QPoint(0, 0)), carrier->size());
        return surface->GetImage().copy(area).convertToFormat(QImage::Format_RGB32);
    }
    static int PixelsUnlike(QImage const& image, QRgb background)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != background ? 1 : 0;
        return count;
    }

    // Still frames take every layer from pictures; after a stroke is added
    // to the current drawing only that drawing is drawn again, and the view
    // shows what drawing every layer shows.
    void ExpectAStrokeRedrawsOnlyTheCurrentDrawing()
    {
        SetUpScene();
        ASSERT_TRUE(this->ShowAndPaint(Base::kDrawing));
        Redraw();
        // The grid, the elements behind and the current drawing.
        long const layers = kBehind + 2;
        Frames still = Redraw();
        ASSERT_GE(still.frames, 1);
        EXPECT_EQ(still.fromPictures, still.frames * layers) << "every layer from pictures";
        AddStrokeToCurrent();
        Frames const changed = Redraw();
        EXPECT_EQ(changed.fromPictures, changed.frames * layers - 1) << "all but the changed drawing, once";
        still = Redraw();
        EXPECT_EQ(still.fromPictures, still.frames * layers) << "the changed drawing kept again";
        QImage const kept = Shown();
        KeepPictures(false);
        EXPECT_EQ(Redraw().fromPictures, 0);
        QImage const direct = Shown();
        KeepPictures(true);
        ASSERT_FALSE(direct.isNull());
        EXPECT_GT(PixelsUnlike(direct, direct.pixel(0, 0)), 100) << "the squares show";
        EXPECT_EQ(kept, direct);
    }

    GR_Layer* m_current = nullptr;

private:
    // Squares spread over the middle of the drawing, one place per element.
    static GR_Layer& Square(AS_VectorGraphicLevelObj& level, int k)
    {
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        vectortest::AddStroke(layer, vectortest::Square(-1500 + k * 700, -300 + k * 250, 600));
        level.GetDrawing(level.GetCellDrawingId(0))->SetDrawingObj(drawing);
        return layer;
    }
};
