// Front-most picking in a drawing view of 200 x 150 pixels: what the caller
// draws after the drawing wins, the search reaches 5 pixels around the point
// and no further, and the canvas's first row counts. A pass is ended however
// its drawing ends, and holds nothing of a view destroyed before its end.

#include "DT_Picking.h"
#include "CCanvasObj.h"
#include "GR_AnchorData.h"
#include "GR_Contour.h"
#include "GR_PickingColorTransform.h"
#include "GR_SolidContourData.h"
#include "VU_Utils.h"
#include "selection/DT_SelectionToolFixture.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A caller's handle: a square of 12 pixels picked as the given number.
class Handle : public CCanvasObj
{
public:
    Handle(GR_Point2d const& at, int value) : m_at(at), m_value(value) {}
    void Draw(CGraphicOps& ops) override
    {
        GR_PickingColorTransform* transform = ops.GetPickingTransform();
        if (!transform)
            return;
        GR_PickingColorTransform::Context context =
            transform->BeginPickableObj(new GR_AnchorData<int>(m_value));
        const VS_RGBA white(255, 255, 255, 255);
        VU_Utils::DrawFixedSizeFilledSquare(
            ops, VS_Vector(static_cast<float>(m_at.x), static_cast<float>(m_at.y), 0.0f), 0.0, white, white,
            12.0);
        transform->EndPickableObj(context);
    }

private:
    GR_Point2d m_at;
    int m_value;
};

// Fails as a damaged drawing does, halfway through a pass.
class FailingDrawing : public CCanvasObj
{
public:
    void Draw(CGraphicOps&) override { throw std::runtime_error("damaged drawing"); }
};

class PickingTest : public DT_SelectionToolFixture
{
protected:
    // One pass over the drawing and the caller's objects.
    bool Pass(std::vector<CCanvasObj*> const& own = {})
    {
        if (!m_picking.Begin(Context()))
            return false;
        m_picking.Draw(Context());
        for (CCanvasObj* object : own)
            object->Draw(m_picking.GetGrOps());
        m_picking.End();
        return true;
    }
    std::string At(int x, int y) const
    {
        return DT_TestSelectionTool::Describe(m_picking.PickAt(UT_Point(x, y)));
    }
    // The pixels of a row (or a column) that hold a colour code.
    std::vector<int> Coded(int row, int column)
    {
        std::vector<int> found;
        const bool alongRow = column < 0;
        for (int i = 0; i < (alongRow ? 200 : 150); ++i) {
            const VS_RGBA pixel =
                alongRow ? m_pickingCanvas.GetPixel(static_cast<unsigned>(i), static_cast<unsigned>(row))
                         : m_pickingCanvas.GetPixel(static_cast<unsigned>(column), static_cast<unsigned>(i));
            if (pixel.r || pixel.g || pixel.b)
                found.push_back(i);
        }
        return found;
    }
    DT_Picking m_picking;
};

TEST_F(PickingTest, nothing_is_picked_before_a_pass_nor_without_a_picking_canvas)
{
    EXPECT_EQ(m_picking.PickAt(UT_Point(100, 75)), nullptr);
    m_view->pickingCanvas = nullptr;
    m_manager->SetDrawingView(m_view.get());
    EXPECT_FALSE(m_picking.Begin(Context()));
    EXPECT_EQ(m_picking.PickAt(UT_Point(100, 75)), nullptr);
}

// A handle of the caller over a filled zone of the drawing:
//
//    (60,40) +-----------------+
//            |  zone   [handle]|   handle: 12 pixels about (100, 75)
//            +-----------------+ (140,110)
TEST_F(PickingTest, the_callers_handle_is_in_front_of_the_drawing)
{
    AddLayer({Rectangle({60, 40}, {140, 110}, false)});
    Handle handle(Model(100, 75), 7);
    ASSERT_TRUE(Pass({&handle}));
    EXPECT_EQ(At(100, 75), "handle 7");
    EXPECT_EQ(At(70, 75), "zone");
    EXPECT_EQ(At(10, 10), "nothing");
    m_picking.Terminate(Context());

    // Without the handle the zone is what lies there; after a flush nothing.
    ASSERT_TRUE(Pass());
    EXPECT_EQ(At(100, 75), "zone");
    m_picking.Terminate(Context());
    m_picking.Flush();
    EXPECT_EQ(At(100, 75), "nothing");
}

TEST_F(PickingTest, an_empty_cell_leaves_only_the_callers_objects_to_find)
{
    AddLayer({Rectangle({60, 40}, {140, 110}, false)});
    Select(m_drawing, 7);
    ASSERT_EQ(Context().GetDrawingObj(), nullptr);
    Handle handle(Model(20, 20), 3);
    ASSERT_TRUE(Pass({&handle}));
    EXPECT_EQ(At(100, 75), "nothing");
    EXPECT_EQ(At(20, 20), "handle 3");
    m_picking.Terminate(Context());
}

// A drawn line one pixel wide is found from 5 pixels away on either side,
// not from 6.
TEST_F(PickingTest, a_thin_line_is_found_within_five_pixels_and_not_beyond)
{
    GR_StrokeData line = vectortest::Data(vectortest::Polyline({Model(100.5, 20.5), Model(100.5, 130.5)}));
    line.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
    AddLayer({line});
    ASSERT_TRUE(Pass());
    const std::vector<int> columns = Coded(75, -1);
    ASSERT_EQ(columns.size(), 1u);
    const int x = columns.front();
    for (int offset : {0, 4, 5, -4, -5})
        EXPECT_EQ(At(x + offset, 75), "line") << offset;
    for (int offset : {6, -6})
        EXPECT_EQ(At(x + offset, 75), "nothing") << offset;
    // The square ring: 5 pixels away on both axes is still searched.
    const int bottom = Coded(-1, x).back();
    EXPECT_EQ(At(x + 5, bottom + 5), "line");
    EXPECT_EQ(At(x + 5, bottom + 6), "nothing");
    m_picking.Terminate(Context());
}

TEST_F(PickingTest, the_first_row_of_the_canvas_is_inside)
{
    GR_StrokeData line = vectortest::Data(vectortest::Polyline({Model(20.5, 2.5), Model(180.5, 2.5)}));
    line.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
    AddLayer({line});
    ASSERT_TRUE(Pass());
    const std::vector<int> rows = Coded(-1, 100);
    ASSERT_FALSE(rows.empty());
    ASSERT_LE(rows.front(), 5);
    EXPECT_EQ(At(100, 0), "line");
    EXPECT_EQ(At(100, -1), "nothing");
    EXPECT_EQ(At(200, rows.front()), "nothing");
    m_picking.Terminate(Context());
}

// The pass restores what it changed on the picking canvas and gives its
// context back untouched, so the next pass picks as before.
TEST_F(PickingTest, a_pass_whose_drawing_throws_is_still_ended_and_the_next_one_picks)
{
    AddLayer({Rectangle({60, 40}, {140, 110}, false)});
    m_pickingCanvas.SetSmoothing(true);
    m_pickingCanvas.GetBuilder().SetTransparency(true);
    FailingDrawing failing;
    ASSERT_TRUE(m_picking.Begin(Context()));
    EXPECT_THROW(
        {
            DT_Picking::Pass pass(m_picking, Context());
            m_picking.Draw(Context());
            failing.Draw(m_picking.GetGrOps());
            pass.End();
        },
        std::runtime_error);
    EXPECT_EQ(m_picking.GetGrOps().GetPickingTransform(), nullptr) << "the colour codes are off";
    EXPECT_EQ(m_picking.GetGrOps().GetVisualCanvas(), nullptr) << "the picking canvas is detached";
    EXPECT_TRUE(m_pickingCanvas.GetSmoothing());
    EXPECT_TRUE(m_pickingCanvas.GetTransparency());

    ASSERT_TRUE(Pass());
    EXPECT_EQ(At(100, 75), "zone");
    m_picking.Terminate(Context());
    EXPECT_TRUE(m_pickingCanvas.GetSmoothing());
}

// The pass draws with a copy of the view's context, which carries the view's
// canvas once the view has painted; the copy must not give it back at the
// end, when that canvas may be gone.
TEST_F(PickingTest, a_pass_ended_after_its_view_is_destroyed_keeps_nothing_of_the_view)
{
    AddLayer({Rectangle({60, 40}, {140, 110}, false)});
    auto view = std::make_unique<DT_SelectionTestView>(*m_manager);
    view->pickingCanvas = &m_pickingCanvas;
    m_manager->SetDrawingView(view.get());
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->repaint();
    ASSERT_NE(view->GetGrOps()->GetVisualCanvas(), nullptr) << "the view's context holds its canvas";

    ASSERT_TRUE(m_picking.Begin(Context()));
    m_picking.Draw(Context());
    view.reset();
    m_picking.End();
    EXPECT_EQ(At(100, 75), "zone");
    m_picking.Terminate(Context());
    EXPECT_EQ(m_picking.GetGrOps().GetVisualCanvas(), nullptr);
    m_manager->SetDrawingView(m_view.get());
}

// A pass limited to one pixel draws only what can reach it, and picks there
// what the whole pass picks: either of two zones, a thin line over the left
// one (on it and one pixel off it), nothing between or outside them.
//
//    (30,30) +-------+      +----+ (110,30)
//            | left  |      |right|   line: x = 60.5, y 10 .. 140
//            +-------+      +----+
//               (90,120)       (150,120)
TEST_F(PickingTest, a_pass_limited_to_a_pixel_picks_there_as_a_whole_pass_does)
{
    AddLayer({Rectangle({30, 30}, {90, 120}, false), Rectangle({110, 30}, {150, 120}, false)});
    GR_StrokeData line = vectortest::Data(vectortest::Polyline({Model(60.5, 10.5), Model(60.5, 140.5)}));
    line.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
    AddLayer({line});
    // Zones told apart by the width of their box in pixels.
    auto describe = [this](GR_ManipulableObj* object) {
        if (auto* zone = dynamic_cast<GR_SolidContourData*>(object)) {
            GR_Box2d const& box = zone->GetContour()->GetBox();
            return "zone " + std::to_string(std::lround(Device(box.GetMax()).x - Device(box.GetMin()).x));
        }
        return DT_TestSelectionTool::Describe(object);
    };
    ASSERT_TRUE(Pass());
    std::vector<int> const columns = Coded(20, -1);
    ASSERT_EQ(columns.size(), 1u);
    int const lineX = columns.front();
    struct Case
    {
        int x, y;
        char const* expected;
    };
    std::vector<Case> const cases = {{40, 75, "zone 60"},        {130, 75, "zone 40"}, {lineX, 75, "line"},
                                     {lineX + 1, 75, "zone 60"}, {100, 75, "nothing"}, {10, 10, "nothing"},
                                     {170, 75, "nothing"}};
    for (Case const& c : cases)
        EXPECT_EQ(describe(m_picking.PickAt(UT_Point(c.x, c.y), 0)), c.expected) << c.x << "," << c.y;
    m_picking.Terminate(Context());

    for (Case const& c : cases) {
        m_picking.LimitTo(UT_Point(c.x, c.y), 0);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(describe(m_picking.PickAt(UT_Point(c.x, c.y), 0)), c.expected) << c.x << "," << c.y;
        m_picking.Terminate(Context());
    }
    // The last pass, at (170, 75), drew neither the zones nor the line.
    EXPECT_TRUE(Coded(75, -1).empty()) << ::testing::PrintToString(Coded(75, -1));
    EXPECT_TRUE(Coded(20, -1).empty());
}

} // namespace
