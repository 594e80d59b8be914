// The grid overlay drawn through a recording canvas: the field chart's and
// the normal grid's geometry, the cache kept per level of detail and across
// overlay and visibility switches, and the commands with their updates, on
// the control and through a canvas view.

#include "CGridControl.h"
#include "CCanvasObjFunctionAdapter.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GUT_CmdUI.h"
#include "VS_CanvasObjManager.h"
#include "VS_Matrix.h"
#include "XRV_CanvasTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using canvastest::RecordingCanvas;

// These have to equal the control's own greys exactly, since GridPrimitives picks primitives by
// comparing colours without a tolerance.
VS_RGBA const kGridTestDarkGrey(140, 140, 140, 255);
VS_RGBA const kGridTestLightGrey(214, 214, 214, 255);

// A grid of the world size every view gives it, drawn through a recording
// canvas at a chosen level of detail.
class GridFixture : public ::testing::Test
{
protected:
    // The grid gets its size and the canvas is attached before any test body runs. At zoom 1 the
    // level of detail is 1.25 x 100 x 1 = 125, far above 0.1, so plain draws use the recording
    // with key 64.
    GridFixture() : m_ops(nullptr)
    {
        m_grid.SetWorldSize(5000);
        m_ops.SetVisualCanvas(&m_canvas);
        Zoom(1.0f);
    }
    // The graphic ops let go of the canvas while both members still exist.
    ~GridFixture() override { m_ops.SetVisualCanvas(nullptr); }

    // World units shrink by the factor on the way to the screen.
    void Zoom(float factor)
    {
        VS_Matrix projection;
        projection.ScaleMatrix(factor);
        m_ops.SetProjectionMatrix(projection);
    }
    // A draw from the cache sends its primitives to the canvas too, so the list is complete
    // whether the grid was recorded now or earlier. Clearing first keeps the draws apart.
    std::vector<RecordingCanvas::Primitive> DrawGrid()
    {
        m_canvas.primitives.clear();
        m_grid.Draw(m_ops);
        return m_canvas.primitives;
    }
    // The cache is one instance shared by all canvas objects, so entries are counted only when
    // their id is this grid's. One grid can own several, one for each key.
    int CachedCount() const
    {
        int count = 0;
        VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
        for (auto it = cache.Begin(); it != cache.End(); ++it)
            count += it->first.id == m_grid.GetCanvasObjId() ? 1 : 0;
        return count;
    }
    // An owning handle: a recording the test holds cannot be freed, so a new
    // one can never take its address and compare equal to it.
    SmPtr<VS_Shader> Cached(float key) const
    {
        return VS_CanvasObjManager::Instance().GetCanvasObj(m_grid.GetCanvasObjId(), key, 1.0f);
    }

    CGridControl m_grid;
    RecordingCanvas m_canvas;
    CGraphicOps m_ops;
};

// The primitives of a kind drawn in a colour and line width.
std::vector<RecordingCanvas::Primitive> GridPrimitives(std::vector<RecordingCanvas::Primitive> const& drawn,
                                                       std::string const& kind, VS_RGBA colour, float width)
{
    // Matches keep the order in which they were drawn, so front() is the earliest. Width is
    // compared exactly, which lets the tests tell the cross (3) from the field lines (1).
    std::vector<RecordingCanvas::Primitive> out;
    for (auto const& p : drawn)
        if (p.kind == kind && p.colour == colour && p.lineWidth == width)
            out.push_back(p);
    return out;
}

// A "lines" primitive holds independent segments, so vertices are read in pairs: 0 and 1, 2 and 3,
// and so on. Coordinates must match exactly and in the given direction; the same segment listed
// from its other end is not found.
bool GridHasLine(RecordingCanvas::Primitive const& list, float x1, float y1, float x2, float y2)
{
    for (std::size_t i = 0; i + 1 < list.vertices.size(); i += 2) {
        VS_Vector const& a = list.vertices[i];
        VS_Vector const& b = list.vertices[i + 1];
        if (a.x == x1 && a.y == y1 && b.x == x2 && b.y == y2)
            return true;
    }
    return false;
}

//   (x0, -y0) +-----------+ (-x0, -y0)
//             |     |     |
//             |-----+-----|   the chart's frame, centred on the origin
//             |     |     |
//    (x0, y0) +-----------+ (-x0, y0)
struct FieldChartCase
{
    // Selects the chart: 12 is the control's starting state, and 16 is reached through its
    // command.
    int fields;
    float x0, y0;
    // The horizontal line next to the centre on the negative side, and the vertical one on the
    // positive side. The test negates firstFieldY to check the mirrored line.
    float firstFieldY, firstFieldX;
};

class FieldChartGeometry : public GridFixture, public ::testing::WithParamInterface<FieldChartCase>
{
};

TEST_P(FieldChartGeometry, the_frame_and_the_first_field_lines_lie_where_the_field_count_puts_them)
{
    FieldChartCase const c = GetParam();
    if (c.fields == 16)
        m_grid.On16FieldGrid();
    auto const drawn = DrawGrid();
    auto const frames = GridPrimitives(drawn, "polyline", kGridTestDarkGrey, 1.0f);
    ASSERT_FALSE(frames.empty());
    // Five points for four corners: the polyline returns to its start to close the frame.
    std::vector<VS_Vector> const expected{
        {c.x0, c.y0, 0}, {-c.x0, c.y0, 0}, {-c.x0, -c.y0, 0}, {c.x0, -c.y0, 0}, {c.x0, c.y0, 0}};
    EXPECT_EQ(frames.front().vertices, expected);

    auto const fieldLines = GridPrimitives(drawn, "lines", kGridTestDarkGrey, 1.0f);
    ASSERT_EQ(fieldLines.size(), 1u);
    // Two horizontal and two vertical lines per inner field boundary.
    EXPECT_EQ(fieldLines[0].vertices.size(), std::size_t(8 * (c.fields - 1)));
    EXPECT_TRUE(GridHasLine(fieldLines[0], c.x0, c.firstFieldY, -c.x0, c.firstFieldY));
    EXPECT_TRUE(GridHasLine(fieldLines[0], c.x0, -c.firstFieldY, -c.x0, -c.firstFieldY));
    EXPECT_TRUE(GridHasLine(fieldLines[0], c.firstFieldX, c.y0, c.firstFieldX, -c.y0));

    // The cross shares kind and colour with the field lines and is told apart by its width of 3.
    auto const cross = GridPrimitives(drawn, "lines", kGridTestDarkGrey, 3.0f);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_TRUE(GridHasLine(cross[0], 0, c.y0, 0, -c.y0));
    EXPECT_TRUE(GridHasLine(cross[0], c.x0, 0, -c.x0, 0));
}

// Coordinates are whole units with the fraction dropped. For 12 fields, 1875 / 12 = 156.25 gives
// 156 and 2500 / 12 = 208.33 gives 208. For 16 fields the chart grows to 2500 x 16 / 12 = 3333.3,
// so 3333, and the field size stays the same: 3333 / 16 = 208.3.
INSTANTIATE_TEST_SUITE_P(TwelveAndSixteenFields, FieldChartGeometry,
                         ::testing::Values(FieldChartCase{12, -2500, -1875, -156, 208},
                                           FieldChartCase{16, -3333, -2499, -156, 208}));

TEST_F(GridFixture, tv_safety_and_ratio_lines_show_on_the_next_redraw_and_go_when_switched_off)
{
    // Each call draws the grid again, so it shows the effect of the command just given. Without
    // any light line it returns an empty primitive, and the size checks then fail instead of
    // reading front() of an empty list.
    auto lightLines = [this] {
        auto const lists = GridPrimitives(DrawGrid(), "lines", kGridTestLightGrey, 1.0f);
        return lists.empty() ? RecordingCanvas::Primitive{} : lists.front();
    };
    EXPECT_EQ(lightLines().vertices.size(), 4u); // the two diagonals
    m_grid.OnTVSafety();
    RecordingCanvas::Primitive withSafety = lightLines();
    // Four more vertices are two more lines, the horizontals checked next. They run in opposite
    // directions, and GridHasLine depends on that.
    EXPECT_EQ(withSafety.vertices.size(), 8u);
    // The safe frame is the chart scaled by 0.8: 2000 by 1500.
    EXPECT_TRUE(GridHasLine(withSafety, -2000, -1500, 2000, -1500));
    EXPECT_TRUE(GridHasLine(withSafety, 2000, 1500, -2000, 1500));
    m_grid.OnRatioField();
    RecordingCanvas::Primitive withRatio = lightLines();
    // The safety lines are still on, so the two ratio lines add to them: 4 + 4 + 4.
    EXPECT_EQ(withRatio.vertices.size(), 12u);
    // 2500 / 1.777777 = 1406.25.
    EXPECT_TRUE(GridHasLine(withRatio, -2500, -1406, 2500, -1406));
    EXPECT_TRUE(GridHasLine(withRatio, -2500, 1406, 2500, 1406));
    // Each command is a toggle, so a second call of both leads back to the diagonals alone.
    m_grid.OnTVSafety();
    m_grid.OnRatioField();
    EXPECT_EQ(lightLines().vertices.size(), 4u);
}

TEST_F(GridFixture, moving_the_grid_over_or_under_or_hiding_it_keeps_its_recording)
{
    // The two adapters stand for the two places in the drawing order where a view can call the
    // grid. Both are drawn each time, and the overlay setting decides which of them produces
    // anything.
    CCanvasObjFunctionAdapter<CGridControl> under(&m_grid, &CGridControl::DrawUnderlay);
    CCanvasObjFunctionAdapter<CGridControl> over(&m_grid, &CGridControl::DrawOverlay);
    under.Draw(m_ops);
    // Holding the handle keeps the recording alive, so the comparisons below prove that it is the
    // same one and not a rebuilt one at the same address.
    SmPtr<VS_Shader> const recorded = Cached(64.0f);
    ASSERT_TRUE(recorded);
    std::size_t const drawnOnce = m_canvas.primitives.size();

    // Over the drawing: the underlay draws nothing, the overlay the same grid.
    m_grid.OnOverlayGrid();
    m_canvas.primitives.clear();
    under.Draw(m_ops);
    EXPECT_TRUE(m_canvas.primitives.empty());
    over.Draw(m_ops);
    // The same number of primitives from an unchanged handle means the recording was replayed from
    // the other place, not made anew.
    EXPECT_EQ(m_canvas.primitives.size(), drawnOnce);
    EXPECT_EQ(Cached(64.0f), recorded);

    // Hiding stops the drawing but must leave the cache entry, so showing the grid again costs no
    // rebuild.
    m_grid.OnShowHideGrid();
    m_canvas.primitives.clear();
    over.Draw(m_ops);
    EXPECT_TRUE(m_canvas.primitives.empty());
    EXPECT_EQ(Cached(64.0f), recorded);
    m_grid.OnShowHideGrid();
    over.Draw(m_ops);
    EXPECT_EQ(Cached(64.0f), recorded);
    EXPECT_EQ(CachedCount(), 1);
}

TEST_F(GridFixture, each_level_of_detail_keeps_its_own_recording_with_fewer_labels_when_smaller)
{
    // Discretization scale 1.25 x 100 pixels x the zoom factor: bands of
    // 0.1, 0.05 and 0.025 and below.
    struct Band
    {
        float zoom;
        float key;
    };
    // One zoom inside each band: 0.002 x 125 = 0.25 is above 0.1; 0.0006 x 125 = 0.075 lies
    // between 0.05 and 0.1; 0.0003 x 125 = 0.0375 between 0.025 and 0.05; 0.0001 x 125 = 0.0125 is
    // below 0.025.
    std::vector<Band> const bands{{0.002f, 64.0f}, {0.0006f, 16.0f}, {0.0003f, 4.0f}, {0.0001f, 1.0f}};
    std::vector<std::size_t> counts;
    for (Band const& band : bands) {
        Zoom(band.zoom);
        counts.push_back(DrawGrid().size());
        EXPECT_TRUE(Cached(band.key)) << band.key;
    }
    // Drawing at a new level adds a recording and leaves the earlier ones in place.
    EXPECT_EQ(CachedCount(), 4);
    // Corner numbers, edge numbers, then letters drop out.
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
    EXPECT_GT(counts[0], counts[1]);
    EXPECT_GT(counts[1], counts[2]);
    EXPECT_GT(counts[2], counts[3]);
    // Only the frame, the field lines, the cross and the diagonals.
    EXPECT_EQ(counts[3], 4u);

    // Zooming back reuses the band's recording.
    SmPtr<VS_Shader> const first = Cached(64.0f);
    // The zoom was last 0.0001, so this goes back across all the bands to the first.
    Zoom(0.002f);
    DrawGrid();
    EXPECT_EQ(Cached(64.0f), first);
    EXPECT_EQ(CachedCount(), 4);

    // A setting that shapes the grid drops every band.
    m_grid.On16FieldGrid();
    DrawGrid();
    // Only the band at the current zoom is recorded again; the other three stay out of the cache
    // until they are drawn.
    EXPECT_EQ(CachedCount(), 1);
    EXPECT_NE(Cached(64.0f), first);
}

TEST_F(GridFixture, the_normal_grid_is_one_recording_of_light_and_dark_lines_every_fifty_units)
{
    m_grid.OnNormalGrid();
    EXPECT_EQ(m_grid.GetAspectRatio(), 1.0);
    auto const drawn = DrawGrid();
    // The normal grid is stored under key 0, whatever the zoom, because its lines do not change
    // with the level of detail.
    EXPECT_TRUE(Cached(0.0f));
    auto const light = GridPrimitives(drawn, "lines", kGridTestLightGrey, 1.0f);
    auto const dark = GridPrimitives(drawn, "lines", kGridTestDarkGrey, 1.0f);
    ASSERT_EQ(light.size(), 1u);
    ASSERT_EQ(dark.size(), 1u);
    // d = 50 .. 2450: 12 multiples of 200, 37 others, each a line on both
    // sides, vertical and horizontal.
    EXPECT_EQ(dark[0].vertices.size(), std::size_t(12 * 4 * 2));
    EXPECT_EQ(light[0].vertices.size(), std::size_t(37 * 4 * 2));
    EXPECT_TRUE(GridHasLine(dark[0], 200, -2500, 200, 2500));
    EXPECT_TRUE(GridHasLine(light[0], -2500, -2450, 2500, -2450));
    // The normal grid's frame is 3 wide, unlike the field chart's, whose frame is 1 wide.
    auto const frame = GridPrimitives(drawn, "polyline", kGridTestDarkGrey, 3.0f);
    ASSERT_FALSE(frame.empty());
    // The square reaches 2500 in y as well, where the 12 field chart stops at 1875, in keeping
    // with the aspect ratio of 1.
    EXPECT_EQ(frame[0].vertices.front(), VS_Vector(-2500, 2500, 0));

    // Other levels of detail find the same recording.
    Zoom(0.0001f);
    // At this zoom the field chart would have used key 1 and added a second entry.
    DrawGrid();
    EXPECT_EQ(CachedCount(), 1);
}

TEST_F(GridFixture, a_kind_other_than_the_field_chart_or_the_normal_grid_draws_nothing)
{
    // The setter accepts the value; it is the draw that ignores it, and it leaves no empty
    // recording behind either.
    m_grid.SetGridKind(2);
    EXPECT_TRUE(DrawGrid().empty());
    EXPECT_EQ(CachedCount(), 0);
}

TEST(CGridControl, a_control_without_a_canvas_still_follows_its_commands)
{
    // No canvas is set here, so every command below has to change its state without one to
    // repaint.
    CGridControl grid;
    EXPECT_EQ(grid.GetGridKind(), CGridControl::kFieldChart);
    EXPECT_EQ(grid.GetFieldCount(), 12);
    // Compared exactly: the literal is the double nearest to 4 / 3.
    EXPECT_EQ(grid.GetAspectRatio(), 1.3333333333333333);
    grid.On16FieldGrid();
    grid.OnOverlayGrid();
    grid.OnShowHideGrid();
    grid.OnTVSafety();
    grid.OnRatioField();
    EXPECT_EQ(grid.GetFieldCount(), 16);
    // Each command was given once, so these are the opposites of the starting states: under the
    // drawing, visible, both marks off.
    EXPECT_TRUE(grid.IsOverlay());
    EXPECT_FALSE(grid.IsVisible());
    EXPECT_TRUE(grid.IsTVSafetyOn());
    EXPECT_TRUE(grid.IsRatioFieldOn());
    grid.OnNormalGrid();
    EXPECT_EQ(grid.GetGridKind(), CGridControl::kNormalGrid);
}

TEST(CGridControl, a_control_that_goes_takes_its_recordings_from_the_cache)
{
    RecordingCanvas canvas;
    CGraphicOps ops(nullptr);
    ops.SetVisualCanvas(&canvas);
    // Kept outside the block because the cache has to be asked again after the control, the source
    // of the id, is gone.
    VS_CanvasObjId id = 0;
    {
        CGridControl grid;
        grid.SetWorldSize(5000);
        id = grid.GetCanvasObjId();
        grid.Draw(ops);
        EXPECT_TRUE(VS_CanvasObjManager::Instance().GetCanvasObj(id, 64.0f, 1.0f));
    }
    // The cache outlives the control, so an entry left behind would stay there under an id that no
    // longer has an owner.
    EXPECT_FALSE(VS_CanvasObjManager::Instance().GetCanvasObj(id, 64.0f, 1.0f));
    ops.SetVisualCanvas(nullptr);
}

// The grid commands reach the view's grid control through its slots, and
// their updates check and label the items.
class GridCommandsTest : public ::testing::Test
{
protected:
    // Every call starts from a fresh command item, so what it returns was set by this one handler
    // and not left over from an earlier one.
    GUT_CmdUI Update(void (CCanvasView::*update)(GUT_CmdUI*))
    {
        GUT_CmdUI cmd;
        (m_view.*update)(&cmd);
        return cmd;
    }
    static std::string Text(GUT_CmdUI const& cmd) { return cmd.GetText().ToQString().toStdString(); }

    // It starts without a grid control; a test that needs one calls InitGridControl first.
    canvastest::TestCanvasView m_view;
};

TEST_F(GridCommandsTest, a_view_without_a_grid_control_disables_the_grid_commands)
{
    // With no control to act on, the command must simply return.
    m_view.OnShowHideGrid();
    for (auto update : {&CCanvasView::OnUpdateShowHideGrid, &CCanvasView::OnUpdateShowHideGridMenu,
                        &CCanvasView::OnUpdateNormalGrid, &CCanvasView::OnUpdate12FieldGrid,
                        &CCanvasView::OnUpdate16FieldGrid, &CCanvasView::OnUpdateOverlayGrid,
                        &CCanvasView::OnUpdateOverlayGridMenu, &CCanvasView::OnUpdateTVSafety,
                        &CCanvasView::OnUpdateRatioField})
        EXPECT_FALSE(Update(update).IsEnabled());
}

TEST_F(GridCommandsTest, show_and_hide_checks_the_button_only_and_names_what_it_will_do)
{
    m_view.InitGridControl();
    ASSERT_NE(m_view.GetGridControl(), nullptr);
    // The same size GridFixture uses, so the geometry tested there holds for a view's grid.
    EXPECT_EQ(m_view.GetGridControl()->GetWorldSize(), 5000);

    GUT_CmdUI button = Update(&CCanvasView::OnUpdateShowHideGrid);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_TRUE(button.IsChecked());
    // The menu item tells the state by its text, "Hide" or "Show", so a check mark there would say
    // it twice.
    EXPECT_FALSE(button.IsCheckedInMenus());
    EXPECT_EQ(Text(button), "Hide Grid");
    GUT_CmdUI menu = Update(&CCanvasView::OnUpdateShowHideGridMenu);
    EXPECT_FALSE(menu.IsChecked());
    EXPECT_EQ(Text(menu), "Hide Grid");

    // The menu and the button command switch the same state: this one hides the grid and
    // OnShowHideGrid further down shows it again.
    m_view.OnShowHideGridMenu();
    EXPECT_FALSE(m_view.GetGridControl()->IsVisible());
    EXPECT_EQ(Text(Update(&CCanvasView::OnUpdateShowHideGrid)), "Show Grid");
    EXPECT_FALSE(Update(&CCanvasView::OnUpdateShowHideGrid).IsChecked());
    m_view.OnShowHideGrid();
    EXPECT_TRUE(m_view.GetGridControl()->IsVisible());
}

TEST_F(GridCommandsTest, overlay_names_the_other_place_and_checks_the_button_only)
{
    m_view.InitGridControl();
    EXPECT_EQ(Text(Update(&CCanvasView::OnUpdateOverlayGrid)), "Grid Over Drawing");
    EXPECT_FALSE(Update(&CCanvasView::OnUpdateOverlayGrid).IsChecked());
    // The text names where the next command would put the grid, so it changes from "Over" to
    // "Under" once the grid lies over the drawing.
    m_view.OnOverlayGrid();
    GUT_CmdUI button = Update(&CCanvasView::OnUpdateOverlayGrid);
    EXPECT_TRUE(button.IsChecked());
    EXPECT_FALSE(button.IsCheckedInMenus());
    EXPECT_EQ(Text(button), "Grid Under Drawing");
    GUT_CmdUI menu = Update(&CCanvasView::OnUpdateOverlayGridMenu);
    EXPECT_FALSE(menu.IsChecked());
    EXPECT_EQ(Text(menu), "Grid Under Drawing");
    m_view.OnOverlayGridMenu();
    EXPECT_FALSE(m_view.GetGridControl()->IsOverlay());
}

TEST_F(GridCommandsTest, the_grid_kind_and_the_marks_are_checked_in_menus_as_well)
{
    m_view.InitGridControl();
    struct Step
    {
        void (CCanvasView::*command)();
        bool twelve, sixteen, normal, safety, ratio;
    };
    // The steps build on one another in a single view. The three kinds exclude each other, so a
    // new one clears the last. The two marks are independent toggles: safety stays on while ratio
    // is switched on, and goes only at the second OnTVSafety.
    std::vector<Step> const steps{
        {&CCanvasView::On16FieldGrid, false, true, false, false, false},
        {&CCanvasView::OnNormalGrid, false, false, true, false, false},
        {&CCanvasView::On12FieldGrid, true, false, false, false, false},
        {&CCanvasView::OnTVSafety, true, false, false, true, false},
        {&CCanvasView::OnRatioField, true, false, false, true, true},
        {&CCanvasView::OnTVSafety, true, false, false, false, true},
    };
    for (Step const& step : steps) {
        (m_view.*step.command)();
        EXPECT_EQ(Update(&CCanvasView::OnUpdate12FieldGrid).IsCheckedInMenus(), step.twelve);
        EXPECT_EQ(Update(&CCanvasView::OnUpdate16FieldGrid).IsCheckedInMenus(), step.sixteen);
        EXPECT_EQ(Update(&CCanvasView::OnUpdateNormalGrid).IsCheckedInMenus(), step.normal);
        EXPECT_EQ(Update(&CCanvasView::OnUpdateTVSafety).IsCheckedInMenus(), step.safety);
        EXPECT_EQ(Update(&CCanvasView::OnUpdateRatioField).IsCheckedInMenus(), step.ratio);
        EXPECT_TRUE(Update(&CCanvasView::OnUpdateRatioField).IsEnabled());
    }
}

TEST_F(GridCommandsTest, the_grid_commands_are_slots_the_chain_of_command_finds_by_name)
{
    m_view.InitGridControl();
    // The lookup is by text, so it returns false if the slot is renamed or no longer declared as
    // one, which the compiler would not notice.
    EXPECT_TRUE(QMetaObject::invokeMethod(&m_view, "OnRatioField"));
    EXPECT_TRUE(m_view.GetGridControl()->IsRatioFieldOn());
    GUT_CmdUI cmd;
    // The argument's type name is part of the lookup and has to match the slot's declaration.
    EXPECT_TRUE(QMetaObject::invokeMethod(&m_view, "OnUpdateRatioField", Q_ARG(GUT_CmdUI*, &cmd)));
    EXPECT_TRUE(cmd.IsChecked());
}

TEST(GridCommandsInAnEditor, a_grid_command_schedules_a_repaint_of_the_bound_canvas)
{
    ASSERT_TRUE(canvastest::UseBackEnd(false));
    canvastest::Editor editor;
    editor.view->InitGridControl();
    // Binds the control to the canvas that its commands are to repaint.
    editor.view->GetGridControl()->SetCanvas(editor.view->GetCanvas());
    ASSERT_TRUE(editor.ShowAndPaint());
    // Read after the first paint, so that paint is not mistaken for the one the command causes.
    int const before = editor.view->draws;
    editor.view->OnTVSafety();
    // The repaint is scheduled, not done inside the command, so events have to run before the
    // count can rise. The wait ends as soon as it does, or fails after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.view->draws > before; }, 5000));
}

} // namespace
