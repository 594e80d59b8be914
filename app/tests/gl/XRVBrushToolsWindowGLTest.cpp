// The brush, the eraser, the brush selection and the pencil in a real
// drawing editor window on a display (a virtual X server), through both
// back ends, driven with tablet events: the pen tip painted live while the
// pen moves, and what each release leaves in the drawing and the undo list.

#include "XRV_SceneEditorsGL.h"

#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_PenStyleManager.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"
#include "VL_View.h"
#include "VS_CGWindowSurface.h"
#include "VS_Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using BrushTool = DT_ToolEnum;

class BrushToolsWindow : public XRV_SceneEditorsGL
{
protected:
    void SetUpEditors() override
    {
        DrawingView(200, 150);
        ASSERT_TRUE(ShowAndPaint(kDrawing));
        m_carrier = Window(kDrawing)->GetWidget();
        // A pen 2 to 12 view pixels wide (drawing units at this zoom).
        CGraphicOps& ops = View();
        double const pixel = ops.DeviceToModel(1.0);
        CPenStyle pen = m_drawingTools->GetVectorToolContext().GetPenStyle();
        pen.SetMinimumSize(static_cast<std::uint32_t>(std::lround(2 * pixel)));
        pen.SetMaximumSize(static_cast<std::uint32_t>(std::lround(12 * pixel)));
        pen.SetSmoothing(2);
        pen.SetShape(CPenStyle::PenStyleEnum(0));
        m_drawingTools->GetVectorToolContext().SetPenStyle(pen);
        GR_GlobalPenStyleManager.GetBrushPen() = pen;
        GR_GlobalPenStyleManager.GetEraserPen() = pen;
        Choose(BrushTool::kGrabber);
        Choose(BrushTool::kBrush);
        // The cell's drawing, empty.
        ASSERT_NE(m_drawingTools->GetVectorToolContext().LoadDrawingObj(nullptr), nullptr);
    }

    void Choose(BrushTool id)
    {
        m_drawingTools->SelectTool(id);
        m_drawingTools->SetCurrentToolManager(true);
    }
    // The drawing view's context, set up as the view is now.
    CGraphicOps& View()
    {
        CGraphicOps& ops = *DrawingView()->GetGrOps();
        DrawingView()->GetViewParameters()->SetupGraphicOps(
            ops, AS_GlobalCellIteratorObservable.GetCurrentFrame());
        return ops;
    }
    GR_VectorDrawingObj* Drawing()
    {
        return dynamic_cast<GR_VectorDrawingObj*>(m_drawingTools->GetVectorToolContext().GetDrawingObj());
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    static UT_String Label(char const* id) { return UT_LoadString(UT_String(id), "DT_Strings"); }

    // What the window shows at a carrier pixel, read where the back end keeps
    // its picture: the OpenGL framebuffer or the window's QPainter surface.
    QRgb Shown(QPoint at)
    {
        if (OpenGL()) {
            VS_RGBA const p = Window(kDrawing)->GetVisualCanvas()->GetPixel(
                static_cast<unsigned>(at.x()), static_cast<unsigned>(m_carrier->height() - 1 - at.y()));
            return qRgb(p.r, p.g, p.b);
        }
        VS_CGWindowSurface* surface = VS_CGWindowSurface::For(m_carrier);
        QPoint const inWindow = m_carrier->mapTo(m_carrier->window(), at);
        return surface ? surface->GetImage().pixel(inWindow) & 0xFFFFFF : 0;
    }
    // A pen stroke: press, each further point a move, release at the last
    // one; after each move, whether the window showed something new at it.
    std::vector<bool> Drag(canvastest::Pen& pen, std::vector<QPoint> const& points,
                           std::vector<double> const& pressures)
    {
        std::vector<bool> painted;
        pen.Send(m_carrier, QEvent::TabletPress, points.front(), pressures.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            QRgb const before = Shown(points[i]);
            pen.Send(m_carrier, QEvent::TabletMove, points[i], pressures[i]);
            painted.push_back(Shown(points[i]) != before);
        }
        pen.Send(m_carrier, QEvent::TabletRelease, points.back(), 0.0);
        QApplication::processEvents();
        return painted;
    }
    std::vector<bool> Drag(std::vector<QPoint> const& points, std::vector<double> const& pressures)
    {
        canvastest::Pen pen;
        return Drag(pen, points, pressures);
    }
    std::vector<bool> Drag(std::vector<QPoint> const& points)
    {
        return Drag(points, std::vector<double>(points.size(), 1.0));
    }
    // A horizontal band at full pressure across the view (the stroke starts
    // at the first move, right after the press).
    void Band(int y)
    {
        Choose(BrushTool::kBrush);
        Drag({QPoint(30, y), QPoint(31, y), QPoint(100, y), QPoint(170, y)});
    }
    // A vertical pen stroke across both bands.
    static std::vector<QPoint> Column(int x)
    {
        return {QPoint(x, 20), QPoint(x, 21), QPoint(x, 75), QPoint(x, 130)};
    }

    // Points along the top layer's outlines (16 per curve), in carrier pixels.
    std::vector<GR_Point2d> TopOutline()
    {
        std::vector<GR_Point2d> points;
        GR_Layer* top = Drawing() ? Drawing()->GetTopLayer() : nullptr;
        if (!top)
            return points;
        CGraphicOps& ops = View();
        auto add = [&](GR_Point2d const& model) {
            GR_Point2d device;
            ops.ModelToDevice(model, device);
            points.push_back(device);
        };
        for (GR_VectorStroke* stroke : top->GetStrokes()) {
            GR_BezierPath2d const& path = stroke->GetPath();
            unsigned const n = path.GetNumPoints();
            for (unsigned i = 0; i + 1 < n;) {
                GR_Point2d const a = path.GetPoint(i);
                if (i + 3 < n && !path.IsOnCurve(i + 1) && !path.IsOnCurve(i + 2)) {
                    GR_Point2d const b = path.GetPoint(i + 1), c = path.GetPoint(i + 2),
                                     d = path.GetPoint(i + 3);
                    for (int k = 0; k < 16; ++k) {
                        double const t = k / 16.0, u = 1.0 - t;
                        add(GR_Point2d(
                            u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y));
                    }
                    i += 3;
                } else {
                    add(a);
                    i += 1;
                }
            }
            if (n > 0)
                add(path.GetPoint(n - 1));
        }
        return points;
    }
    // How far the outline reaches from the stroke's line y = 75 between two columns.
    static double Reach(std::vector<GR_Point2d> const& outline, double from, double to)
    {
        double reach = 0.0;
        for (GR_Point2d const& p : outline)
            if (p.x >= from && p.x <= to)
                reach = std::max(reach, std::fabs(p.y - 75.0));
        return reach;
    }
    std::vector<std::uint32_t> StrokeCounts()
    {
        std::vector<std::uint32_t> counts;
        for (unsigned i = 0; Drawing() && i < Drawing()->GetLayerCount(); ++i)
            counts.push_back(Drawing()->GetLayerAt(i)->GetStrokeCount());
        return counts;
    }
    std::vector<unsigned char> Bytes()
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        Drawing()->Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    QWidget* m_carrier = nullptr;
};

TEST_P(BrushToolsWindow, a_tablet_drag_paints_its_tip_live_and_commits_one_brush_layer_widening_with_pressure)
{
    std::vector<QPoint> points;
    std::vector<double> pressures;
    for (int i = 0; i <= 12; ++i) {
        points.emplace_back(30 + 12 * i, 75);
        pressures.push_back(0.1 + 0.075 * i);
    }
    unsigned const layers = Drawing()->GetLayerCount();
    std::vector<bool> const painted = Drag(points, pressures);
    EXPECT_EQ(std::count(painted.begin(), painted.end(), true), static_cast<long>(painted.size()))
        << "each move paints its tip at once";

    ASSERT_EQ(Drawing()->GetLayerCount(), layers + 1);
    EXPECT_EQ(Drawing()->GetTopLayer()->GetLayerType(), GR_Layer::Brush);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_BRUSH_TOOL"));
    std::vector<GR_Point2d> const outline = TopOutline();
    ASSERT_FALSE(outline.empty());
    double left = 1e9, right = -1e9;
    for (GR_Point2d const& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        EXPECT_NEAR(p.y, 75.0, 13.5) << "the outline follows the stroke";
    }
    // The stroke starts at the press (the light tip round it) and ends at the
    // release; the tip's size grows on the way.
    EXPECT_GT(left, 18.0);
    EXPECT_LT(left, 30.0);
    EXPECT_GT(right, 174.0);
    EXPECT_LT(right, 188.0);
    double const thin = Reach(outline, 42.0, 80.0);
    double const wide = Reach(outline, 136.0, 174.0);
    EXPECT_GT(wide, thin + 4.0) << thin << " then " << wide;

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Drawing()->GetLayerCount(), layers);
}

TEST_P(BrushToolsWindow, a_stroke_in_an_empty_cell_creates_the_drawing_and_a_click_leaves_one_tip)
{
    Select(m_drawing, 7);
    ASSERT_EQ(Drawing(), nullptr);
    // A click without motion: one contour the size of the tip at its pressure.
    Drag({QPoint(100, 75)}, {1.0});
    ASSERT_NE(Drawing(), nullptr);
    ASSERT_EQ(Drawing()->GetTopLayer()->GetStrokeCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CREATE_DRAWING"));
    std::vector<GR_Point2d> const tip = TopOutline();
    for (GR_Point2d const& p : tip)
        EXPECT_NEAR(std::hypot(p.x - 100.0, p.y - 75.0), 12.0, 2.5);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Drawing(), nullptr) << "the undo removes the drawing with the stroke";
}

TEST_P(BrushToolsWindow,
       the_eraser_and_the_pens_eraser_end_cut_every_layer_and_leaving_brings_the_brush_pen_back)
{
    Band(50);
    Band(100);
    std::vector<std::uint32_t> const counts = StrokeCounts();
    std::size_t const steps = Undo().GetUndoCount();
    Choose(BrushTool::kEraser);
    EXPECT_FALSE(GR_GlobalPenStyleManager.IsBrushMode());
    Drag(Column(70));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_ERASER_TOOL"));
    std::vector<std::uint32_t> cut = StrokeCounts();
    ASSERT_GE(cut.size(), counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_GT(cut[i], counts[i]) << "layer " << i;
    Choose(BrushTool::kBrush);
    EXPECT_TRUE(GR_GlobalPenStyleManager.IsBrushMode());

    // The pen turned over: the eraser end erases with the brush chosen, and
    // the brush comes back once the end is no longer reported.
    canvastest::Pen eraserEnd(QPointingDevice::PointerType::Eraser);
    Drag(eraserEnd, Column(130), {1.0, 1.0, 1.0, 1.0});
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_ERASER_TOOL"));
    std::vector<std::uint32_t> const again = StrokeCounts();
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_GT(again[i], cut[i]) << "layer " << i;
    EXPECT_FALSE(GR_GlobalPenStyleManager.IsBrushMode()) << "the eraser end is still near";
    // Turned back: the tip hovers once the end is no longer reported.
    QTest::qWait(400);
    canvastest::Pen tip;
    tip.Send(m_carrier, QEvent::TabletMove, QPoint(150, 140), 0.0);
    EXPECT_TRUE(GR_GlobalPenStyleManager.IsBrushMode());
    EXPECT_EQ(m_drawingTools->GetDrawingTool(),
              m_drawingTools->GetTool(DT_DrawingToolManager::kVectorKind, BrushTool::kBrush));

    // In an empty cell the eraser makes no drawing.
    Select(m_drawing, 7);
    Choose(BrushTool::kEraser);
    Drag(Column(70));
    EXPECT_EQ(Drawing(), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
}

TEST_P(BrushToolsWindow, the_brush_selection_changes_nothing_and_the_pencil_adds_one_fitted_line)
{
    Band(75);
    std::vector<unsigned char> const before = Bytes();
    std::size_t const steps = Undo().GetUndoCount();
    Choose(BrushTool::kBrushSelection);
    Drag(Column(100));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    Choose(BrushTool::kPencil);
    unsigned const layers = Drawing()->GetLayerCount();
    std::vector<QPoint> wave;
    for (int i = 0; i <= 30; ++i)
        wave.emplace_back(20 + 5 * i, 110 + static_cast<int>(std::lround(15 * std::sin(i / 5.0))));
    std::vector<bool> const painted = Drag(wave);
    EXPECT_GT(std::count(painted.begin(), painted.end(), true), 0) << "the line is drawn while dragging";
    ASSERT_EQ(Drawing()->GetLayerCount(), layers + 1);
    GR_Layer* top = Drawing()->GetTopLayer();
    EXPECT_EQ(top->GetLayerType(), GR_Layer::Pen);
    ASSERT_EQ(top->GetStrokeCount(), 1u);
    GR_VectorStroke const* line = *top->GetStrokes().begin();
    EXPECT_TRUE(line->GetLineStyle().IsLine());
    EXPECT_FALSE(line->GetPath().IsPolyline());
    EXPECT_LT(line->GetPath().GetNumPointsOnCurve(), wave.size());
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_PENCIL_TOOL"));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, BrushToolsWindow, testing::Values(false, true));

} // namespace
