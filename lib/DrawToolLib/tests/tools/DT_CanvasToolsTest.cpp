// The grabber, the zoom and the view rotation driven as the views drive
// them: toolkit input on a canvas view with the real drawing-view geometry,
// through the drawing tool manager, chosen or held on their override keys,
// on every element kind and on a locked drawing.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DT_CanvasMoveTool.h"
#include "DT_CanvasRotateTool.h"
#include "DT_CanvasTestView.h"
#include "DT_CanvasViewFixture.h"
#include "DT_CanvasZoomTool.h"
#include "DT_RectRecorder.h"
#include "DT_ToolContext.h"
#include "PL_Keyboard.h"
#include "PR_TestStore.h"
#include "ToolCanvasObjClosure.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_UndoRedoManager.h"

#include <QTest>

#include <cmath>
#include <string>

namespace {

// Takes the warnings of failing tools.
class DT_SilentHandler : public UT_MessageHandler
{
public:
    // Answers 1 to any message and only counts it, so a failing tool can go on without someone to
    // close a dialog.
    int HandleMessage(MessageType, const UT_String&, const UT_String&, const UT_String&, const UT_String&,
                      const UT_String&) override
    {
        ++messages;
        return 1;
    }
    // Compared with the number of failures a test has provoked, to show that each one warned once.
    int messages = 0;
};

using Tool = DT_ToolEnum;
using Kind = DT_DrawingToolManager::ToolType;

// The manager with the program's tools serving a canvas view of 200 x 150
// pixels, its centre at (100, 75), the grabber chosen.
class CanvasToolTest : public DT_CanvasViewFixture
{
protected:
    // The base comes first because it provides the manager that the tool is chosen on.
    void SetUp() override
    {
        DT_CanvasViewFixture::SetUp();
        m_manager->SelectTool(Tool::kGrabber);
    }

    // m_held carries the modifier keys a test holds down. The manager learns of a change of keys
    // through such a move, so tests hover after Hold() and Release().
    void Hover(QPoint at) { QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, m_held, at); }
    void Press(QPoint at) { QTest::mousePress(Window(), Qt::LeftButton, m_held, at); }
    // Sends the same event as Hover(). What makes it part of a drag is that it stands between
    // Press() and ReleaseAt().
    void MoveTo(QPoint at) { QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, m_held, at); }
    void ReleaseAt(QPoint at) { QTest::mouseRelease(Window(), Qt::LeftButton, m_held, at); }
    // The path needs at least one point. The first is pressed, the last gets a move as well as the
    // release, and naming one point twice makes a click with a move on the spot.
    void Drag(std::vector<QPoint> const& path)
    {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            MoveTo(path[i]);
        ReleaseAt(path.back());
    }
    // Lets the requested repaints happen.
    void Paint() { QCoreApplication::processEvents(); }

    // Where the view shows a drawing point, and the drawing point under a pixel.
    GR_Point2d OnScreen(GR_Point2d const& model) const
    {
        // The view's SetUp() is called for every conversion, so the answer fits the geometry as it
        // is now, even when a test has just replaced it.
        GR_Point2d device;
        m_view->SetUp().ModelToDevice(model, device);
        return device;
    }
    // The way back from OnScreen(). Tests remember a point with this one before an action and look
    // up where it went with the other.
    GR_Point2d Under(QPoint at) const
    {
        GR_Point2d model;
        m_view->SetUp().DeviceToModel(UT_Point(at.x(), at.y()), model);
        return model;
    }
    // Half a pixel either way is allowed, as the point is converted to the drawing and back.
    static void ExpectAt(GR_Point2d const& device, QPoint at, std::string const& what = "")
    {
        EXPECT_NEAR(device.x, at.x(), 0.5) << what;
        EXPECT_NEAR(device.y, at.y(), 0.5) << what;
    }
    // Compares the whole state, so a test for "nothing happened" also catches a small shift that
    // goes with an unchanged zoom or angle.
    static void ExpectSame(DT_ViewState const& a, DT_ViewState const& b, std::string const& what = "")
    {
        EXPECT_DOUBLE_EQ(a.offset.x, b.offset.x) << what;
        EXPECT_DOUBLE_EQ(a.offset.y, b.offset.y) << what;
        EXPECT_DOUBLE_EQ(a.rotation, b.rotation) << what;
        EXPECT_EQ(a.zoomStep, b.zoomStep) << what;
    }
    // Asks for the tool that is serving now, which under override keys need not be the chosen one.
    // T states which class the test expects it to be.
    template <class T> T& Active() const
    {
        auto* tool = dynamic_cast<T*>(m_manager->GetDrawingTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
};

// Twelve pairs, four kinds by three tools. The features are asked for by number, so the refusal is
// tested for bare bits as well as for a mixture such as 33, which is 32 and 1.
TEST_F(CanvasToolTest, every_element_kind_has_the_three_canvas_tools_and_they_offer_only_navigation)
{
    for (Kind kind : {Kind::kVectorKind, Kind::kBitmapKind, Kind::kSoundKind, Kind::kMediaKind}) {
        for (Tool id : {Tool::kGrabber, Tool::kZoom, Tool::kRotateView}) {
            auto* tool = dynamic_cast<DT_CanvasTool*>(m_manager->GetTool(kind, id));
            ASSERT_NE(tool, nullptr) << kind << " " << static_cast<int>(id);
            EXPECT_TRUE(tool->LockedDrawingAware());
            EXPECT_TRUE(tool->IsSupportingFeature(CDrawTool::kNoFeature));
            EXPECT_TRUE(tool->IsSupportingFeature(CDrawTool::kViewNavigation));
            for (unsigned other : {1u, 2u, 4u, 8u, 16u, 33u})
                EXPECT_FALSE(tool->IsSupportingFeature(static_cast<CDrawTool::Feature>(other))) << other;
        }
    }
}

// While the button is down only the picture moves; the view's own state takes the new offset at
// the release.
TEST_F(CanvasToolTest, the_grabber_shows_the_pan_while_dragging_and_pans_at_the_release)
{
    const DT_ViewState before = m_view->State();
    const GR_Point2d grabbed = Under(QPoint(50, 50));
    Press(QPoint(50, 50));
    EXPECT_EQ(Active<DT_CanvasMoveTool>().GetCursor(UT_Point()), 11);
    for (QPoint at : {QPoint(80, 60), QPoint(110, 70)}) {
        // Emptied before each move, so a frame found afterwards was drawn by that move. No events
        // are processed in between: the preview does not wait for a repaint.
        m_view->frames.clear();
        MoveTo(at);
        ASSERT_FALSE(m_view->frames.empty()); // drawn once for the move
        EXPECT_NE(m_view->frames.back().offset.x, before.offset.x);
        ExpectSame(m_view->State(), before, "the view waits for the release");
    }
    const DT_ViewState shown = m_view->frames.back();
    // Counted before the release, so the later increase belongs to the repaint that the release
    // asked for.
    const int paints = m_view->paints;
    ReleaseAt(QPoint(110, 70));
    EXPECT_EQ(Active<DT_CanvasMoveTool>().GetCursor(UT_Point()), 12);
    // The release is at the point of the last move, so the view must take over exactly the offset
    // already on screen, with no jump.
    EXPECT_DOUBLE_EQ(m_view->State().offset.x, shown.offset.x);
    EXPECT_DOUBLE_EQ(m_view->State().offset.y, shown.offset.y);
    // The point under the press at (50, 50) has travelled 60 pixels right and 20 down with the
    // pointer.
    ExpectAt(OnScreen(grabbed), QPoint(110, 70), "what was grabbed follows the pointer");

    Paint();
    EXPECT_GT(m_view->paints, paints);
    EXPECT_DOUBLE_EQ(m_view->frames.back().offset.x, shown.offset.x);
}

TEST_F(CanvasToolTest, a_preview_that_fails_to_draw_leaves_the_view_as_it_was)
{
    DT_SilentHandler handler;
    // Puts the handler in place for this test. It is declared after the handler and so is
    // destroyed before it.
    UT_MsgHandlerSetter setter(&handler);
    for (Tool id : {Tool::kGrabber, Tool::kRotateView}) {
        m_manager->SelectTool(id);
        const DT_ViewState before = m_view->State();
        Press(QPoint(150, 75));
        Paint(); // no repaint of the view itself may fail
        // Drawing fails during this one move only, so what goes wrong can be put down to the
        // preview.
        m_view->failDrawing = true;
        MoveTo(QPoint(100, 125));
        m_view->failDrawing = false;
        ExpectSame(m_view->State(), before, std::to_string(static_cast<int>(id)));
        // The failure itself has ended the interaction. The release that follows finds nothing to
        // finish and must not apply the move after all.
        EXPECT_FALSE(m_manager->ToolInUse());
        ReleaseAt(QPoint(100, 125)); // the interaction ended with the failure
        ExpectSame(m_view->State(), before, std::to_string(static_cast<int>(id)));
    }
    // One warning for each of the two tools, and none for the late release.
    EXPECT_EQ(handler.messages, 2);
}

TEST_F(CanvasToolTest, a_grabber_click_leaves_the_view_where_it_was_and_redraws_it)
{
    const DT_ViewState before = m_view->State();
    // Works off repaints still waiting, so the increase in paints afterwards can only come from
    // the click.
    Paint();
    const int paints = m_view->paints;
    // Press, a move on the spot and release: a pan by nothing.
    Drag({QPoint(60, 40), QPoint(60, 40)});
    ExpectSame(m_view->State(), before);
    Paint();
    EXPECT_GT(m_view->paints, paints);
}

TEST_F(CanvasToolTest, an_interaction_the_manager_ends_changes_nothing)
{
    for (Tool id : {Tool::kGrabber, Tool::kRotateView, Tool::kZoom}) {
        m_manager->SelectTool(id);
        const DT_ViewState before = m_view->State();
        Press(QPoint(150, 75));
        MoveTo(QPoint(100, 140));
        // Takes the tool away in mid-drag. The release then arrives without a press that belongs
        // to it, and even the zoom tool must not act on its rectangle.
        m_manager->ResetCurrentTool();
        ReleaseAt(QPoint(100, 140));
        ExpectSame(m_view->State(), before, std::to_string(static_cast<int>(id)));
    }
}

// The centre is at (100, 75). The points used lie 50 pixels from it to the right, below, left and
// above, so each is a quarter turn from the next.
TEST_F(CanvasToolTest, the_rotate_tool_turns_the_view_about_its_centre_by_the_angle_swept)
{
    m_manager->SelectTool(Tool::kRotateView);
    EXPECT_EQ(Active<DT_CanvasRotateTool>().GetCursor(UT_Point()), 45);
    const GR_Point2d grabbed = Under(QPoint(150, 75));
    const GR_Point2d centre = Under(QPoint(100, 75));
    Press(QPoint(150, 75));
    m_view->frames.clear();
    MoveTo(QPoint(100, 125)); // a quarter turn clockwise on screen
    ASSERT_FALSE(m_view->frames.empty());
    // From the right to below is clockwise on screen, which the view counts as negative: -90.
    EXPECT_NEAR(m_view->frames.back().rotation, -90.0, 1e-4);
    EXPECT_EQ(m_view->State().rotation, 0.0);
    ReleaseAt(QPoint(100, 125));
    EXPECT_NEAR(m_view->State().rotation, -90.0, 1e-4);
    // The point pressed was 50 pixels from the centre and still is, so it sits exactly under the
    // pointer after the turn.
    ExpectAt(OnScreen(grabbed), QPoint(100, 125), "the drawing turns with the pointer");
    ExpectAt(OnScreen(centre), QPoint(100, 75), "the centre stays");

    // A release away from the last move: the view is redrawn as it ends.
    Press(QPoint(100, 125));
    MoveTo(QPoint(50, 75));
    // The preview stands at the left, a quarter turn on. The release at the top adds another
    // quarter, so the picture on screen is out of date and has to be drawn again.
    const int paints = m_view->paints;
    ReleaseAt(QPoint(100, 25));
    Paint();
    EXPECT_GT(m_view->paints, paints);
    EXPECT_NEAR(m_view->frames.back().rotation, 90.0, 1e-3); // -90, then a half turn back
}

// Checks that the angle left by the first drag is carried into the second without loss.
TEST_F(CanvasToolTest, a_half_turn_in_two_drags_ends_where_one_drag_does)
{
    m_manager->SelectTool(Tool::kRotateView);
    Drag({QPoint(150, 75), QPoint(100, 125)});
    Drag({QPoint(100, 125), QPoint(50, 75)});
    const double twice = m_view->State().rotation;
    // Puts the view back to no rotation, so the single long drag starts from where the two short
    // ones did.
    m_view->geometry.SetRotation(0.0);
    Drag({QPoint(150, 75), QPoint(100, 125), QPoint(50, 75)});
    // A half turn may come out as 180 or -180. The remainder by 360 lets the two count as equal,
    // and the absolute value below does so too.
    EXPECT_NEAR(std::remainder(twice - m_view->State().rotation, 360.0), 0.0, 1e-4);
    EXPECT_NEAR(std::fabs(std::remainder(twice, 360.0)), 180.0, 1e-4);
}

// At the centre itself a pointer has no direction, so there is no angle to start from or to end
// at. Both orders are tried, and the rotation must stay exactly 0.
TEST_F(CanvasToolTest, a_press_or_release_at_the_exact_centre_turns_nothing)
{
    m_manager->SelectTool(Tool::kRotateView);
    Drag({QPoint(100, 75), QPoint(150, 40), QPoint(150, 100)});
    EXPECT_EQ(m_view->State().rotation, 0.0);
    Drag({QPoint(150, 75), QPoint(150, 40), QPoint(100, 75)});
    EXPECT_EQ(m_view->State().rotation, 0.0);
}

TEST_F(CanvasToolTest, the_rotate_tool_draws_its_indicator_over_the_view)
{
    // The colour the indicator is recognised by among those the back end was given.
    const VS_RGBA red(183, 49, 49, 255);
    auto drawsRed = [&] {
        // Forgets earlier colours, so the answer covers just the paint asked for here. update()
        // only requests it; Paint() lets it happen.
        m_view->BackEnd().colours.clear();
        m_view->update();
        Paint();
        auto const& colours = m_view->BackEnd().colours;
        return std::find_if(colours.begin(), colours.end(), [&](VS_RGBA const& c) {
                   return c.r == red.r && c.g == red.g && c.b == red.b && c.a == red.a;
               }) != colours.end();
    };
    // Without this check red could come from the canvas itself, and finding it with the tool
    // chosen would mean nothing.
    EXPECT_FALSE(drawsRed());
    m_manager->SelectTool(Tool::kRotateView);
    EXPECT_TRUE(drawsRed());
}

TEST_F(CanvasToolTest, a_rotate_preview_draws_the_indicator_after_the_canvas_through_the_tools_closure)
{
    const VS_RGBA red(183, 49, 49, 255);
    // Counts how often the red was set, not whether it was. The number for one indicator then
    // serves as the unit for telling one drawing of it from two.
    auto reds = [&] {
        auto const& colours = m_view->BackEnd().colours;
        return std::count_if(colours.begin(), colours.end(), [&](VS_RGBA const& c) {
            return c.r == red.r && c.g == red.g && c.b == red.b && c.a == red.a;
        });
    };
    m_manager->SelectTool(Tool::kRotateView);
    auto& tool = Active<DT_CanvasRotateTool>();
    DT_ToolContext& context = tool.GetCurrentToolContext();
    CGraphicOps& ops = *m_view->GetGrOps();

    m_view->BackEnd().colours.clear();
    // With no tool the closure draws the canvas alone, which gives zero reds as the baseline.
    ToolCanvasObjClosure(nullptr, m_view->GetCanvas(), &context).Draw(ops);
    EXPECT_EQ(reds(), 0) << "no tool, no marks";
    ToolCanvasObjClosure closure(&tool, m_view->GetCanvas(), &context);
    closure.Draw(ops);
    // What one drawing of the indicator adds. The test needs it above zero, as twice nothing would
    // also match further down.
    int const once = static_cast<int>(reds());
    EXPECT_GT(once, 0);
    EXPECT_EQ(closure.GetCanvas(), context.GetCanvas());

    // The manager draws the indicator as the canvas's last object, and the
    // closure draws it once more over the redrawn canvas.
    Press(QPoint(150, 75));
    // Cleared after the press, so the counts below belong to the one move and to no earlier
    // drawing.
    m_view->BackEnd().colours.clear();
    m_view->frames.clear();
    MoveTo(QPoint(100, 125));
    ASSERT_EQ(m_view->frames.size(), 1u) << "one preview frame a move";
    EXPECT_EQ(reds(), 2 * once);
    ReleaseAt(QPoint(100, 125));
}

// Zoom: press, the moves, the release, and what the view must have done.
struct ZoomCase
{
    // Printed with a failed check to tell which of the cases it was.
    char const* what;
    // The first point is pressed and the last released; the points between are plain moves.
    std::vector<QPoint> path;
    // Read only when onRectangle is false, so the rectangle cases leave it at 0.
    int levels;       // one level in or out about the release point
    bool onRectangle; // onto the rectangle from the press to the release
};

// What counts is how far the release is from the press, not how far the pointer went in between.
// Five pixels are still a click and twelve are a drag, but twelve out and back to within three is
// a click again.
TEST_F(CanvasToolTest, the_zoom_tool_tells_a_click_from_a_drag)
{
    m_manager->SelectTool(Tool::kZoom);
    const QPoint p(100, 60);
    for (ZoomCase const& c : {
             ZoomCase{"a click", {p, p}, 1, false},
             ZoomCase{"5 pixels out, released 2 from the press",
                      {p, p + QPoint(5, 5), p + QPoint(2, 2)},
                      1,
                      false},
             ZoomCase{"5 pixels out and released there", {p, p + QPoint(5, 5)}, 1, false},
             ZoomCase{"12 pixels out and released there", {p, p + QPoint(12, 12)}, 0, true},
             ZoomCase{"12 pixels up and left", {p, p - QPoint(40, 12)}, 0, true},
             ZoomCase{
                 "12 pixels out and back within 3", {p, p + QPoint(12, 12), p + QPoint(3, -3)}, 1, false},
         }) {
        // A new geometry for each case, so the zoom starts from step 0 and the expected number of
        // levels can be read off directly.
        m_view->geometry = VL_DrawingView();
        m_view->SetUp();
        // A copy of the view's geometry that goes through the rectangle zoom by itself and yields
        // the values to compare with.
        VL_DrawingView expected = m_view->geometry;
        // Drawing operations without a device. They are given the view's window size, because the
        // zoom onto a rectangle is worked out against the window.
        CGraphicOps ops(nullptr);
        ops.SetWindowCoord(0, 0, m_view->width(), m_view->height());
        expected.SetupGraphicOps(ops, 0);
        const QPoint release = c.path.back();
        if (c.onRectangle) {
            // Sorted into left, top, right and bottom. For the drag up and left the release comes
            // before the press in both directions.
            expected.ZoomToRect(&ops, UT_Rect(std::min(p.x(), release.x()), std::min(p.y(), release.y()),
                                              std::max(p.x(), release.x()), std::max(p.y(), release.y())));
        }
        // Remembered before the zoom: for a click this drawing point must still be under the same
        // pixel afterwards.
        const GR_Point2d underRelease = Under(release);

        Drag(c.path);
        const DT_ViewState after = m_view->State();
        if (c.onRectangle) {
            EXPECT_DOUBLE_EQ(after.offset.x, expected.GetViewOffset().x) << c.what;
            EXPECT_DOUBLE_EQ(after.offset.y, expected.GetViewOffset().y) << c.what;
            EXPECT_EQ(after.zoomStep, expected.GetZoomStep()) << c.what;
            // Keeps the comparison from passing when neither the view nor the copy zoomed at all.
            EXPECT_GT(after.zoomStep, 0) << c.what;
        } else {
            EXPECT_EQ(after.zoomStep, c.levels) << c.what;
            ExpectAt(OnScreen(underRelease), release, c.what);
        }
        EXPECT_EQ(m_manager->ToolInUse(), false);
    }
}

TEST_F(CanvasToolTest, option_at_the_press_zooms_out_at_once_and_the_release_adds_nothing)
{
    m_manager->SelectTool(Tool::kZoom);
    const GR_Point2d under = Under(QPoint(40, 30));
    // The key has to be down before the press, because the press is the moment that decides.
    Hold(Qt::AltModifier);
    Press(QPoint(40, 30));
    EXPECT_EQ(m_view->State().zoomStep, -1);
    // A move of 50 by 60 pixels would be a rectangle without the key. Here the zoom is already
    // done, and it stays at one level out.
    MoveTo(QPoint(90, 90));
    ReleaseAt(QPoint(90, 90));
    EXPECT_EQ(m_view->State().zoomStep, -1);
    // The fixed point is where the press was, not where the button came up.
    ExpectAt(OnScreen(under), QPoint(40, 30));
    Release();
}

TEST_F(CanvasToolTest, a_double_click_zooms_once_for_each_click)
{
    m_manager->SelectTool(Tool::kZoom);
    // The toolkit plays a double click as two presses with their releases, so the tool has to take
    // the second one as a click too: two levels.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 70));
    EXPECT_EQ(m_view->State().zoomStep, 2);
}

TEST_F(CanvasToolTest, zoom_clicks_at_the_limits_change_nothing)
{
    m_manager->SelectTool(Tool::kZoom);
    VL_View::ViewPoint const& limits = m_view->geometry.GetCurrentViewPoint();
    // More steps than there are up to the limit, as the assertion after them confirms. The
    // geometry is driven directly, so the tool is not involved yet.
    for (int i = 0; i < 40; ++i)
        m_view->geometry.ZoomIn();
    m_view->geometry.CalcZoomFactor();
    ASSERT_EQ(m_view->State().zoomStep, limits.maxZoomStep);
    DT_ViewState before = m_view->State();
    // Away from the centre on purpose: a zoom about this point that is refused must not shift the
    // offset either.
    Drag({QPoint(30, 20), QPoint(30, 20)});
    ExpectSame(m_view->State(), before, "in");

    // Twice as many as before, since the way now leads from the upper limit all the way down to
    // the lower.
    for (int i = 0; i < 80; ++i)
        m_view->geometry.ZoomOut();
    m_view->geometry.CalcZoomFactor();
    ASSERT_EQ(m_view->State().zoomStep, limits.minZoomStep);
    before = m_view->State();
    Hold(Qt::AltModifier);
    Drag({QPoint(30, 20), QPoint(30, 20)});
    ExpectSame(m_view->State(), before, "out");
}

TEST_F(CanvasToolTest, the_zoom_rectangle_goes_to_the_overlay_of_the_drawing_view)
{
    m_manager->SelectTool(Tool::kZoom);
    Press(QPoint(20, 20));
    MoveTo(QPoint(25, 25)); // still a click: no rectangle
    EXPECT_EQ(m_view->temporaryOverlays, 0);
    // First a rectangle to (120, 90), then a smaller one to (80, 60), so the pixels of the first
    // can be checked for having gone.
    MoveTo(QPoint(120, 90));
    MoveTo(QPoint(80, 60));
    ASSERT_NE(m_view->GetOverlayWindow(), nullptr);
    QImage const& band = m_view->GetOverlayWindow()->GetImage();
    ASSERT_FALSE(band.isNull());
    EXPECT_NE(qAlpha(band.pixel(50, 20)), 0); // the top edge
    EXPECT_NE(qAlpha(band.pixel(20, 40)), 0); // the left edge
    EXPECT_EQ(qAlpha(band.pixel(100, 40)), 0) << "the larger rectangle was erased";
    // On the bottom edge of the first rectangle and outside the second, so a line not erased would
    // show here.
    EXPECT_EQ(qAlpha(band.pixel(110, 90)), 0);
    auto const* recorder = Active<DT_CanvasZoomTool>().GetRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->GetPoints().front(), UT_Point(20, 20));
    // Point 0 is where the button went down and point 2 the corner across from it, which follows
    // the pointer.
    EXPECT_EQ(recorder->GetPoints()[2], UT_Point(80, 60));
    ReleaseAt(QPoint(80, 60));
    // The recorder lives only as long as the drag.
    EXPECT_EQ(Active<DT_CanvasZoomTool>().GetRecorder(), nullptr);
}

TEST_F(CanvasToolTest, the_zoom_cursor_shows_zoom_out_while_option_is_held_over_the_view)
{
    m_manager->SelectTool(Tool::kZoom);
    // The pointer moves by a pixel before each reading, as the cursor is chosen again on a move
    // and not when the key changes.
    Hover(QPoint(40, 40));
    EXPECT_EQ(m_manager->GetCursorManager().GetWindowsCursor(), 44);
    Hold(Qt::AltModifier);
    Hover(QPoint(41, 40));
    EXPECT_EQ(m_manager->GetCursorManager().GetWindowsCursor(), 43);
    Release();
    Hover(QPoint(42, 40));
    EXPECT_EQ(m_manager->GetCursorManager().GetWindowsCursor(), 44);
}

// The override keys with a drawing tool chosen, and what each does.
struct OverrideCase
{
    char const* what;
    Qt::KeyboardModifiers keys;
    // Space is no modifier in the toolkit, so it is held separately from the keys above.
    bool space;
    Tool active;
    // Compared for the zoom tool only; the other rows carry a 0 that is not read.
    int zoomStep; // after the drag
};

TEST_F(CanvasToolTest, each_tool_works_through_its_override_key)
{
    // In the 200 x 150 view the height decides for the square: 150 / 50 is 3, while the width
    // would allow 4. Three steps of 4/3 give about 2.37 and a fourth about 3.16, which is too
    // much.
    const OverrideCase cases[] = {
        {"Space grabs", Qt::NoModifier, true, Tool::kGrabber, 0},
        // Onto the 50 x 50 square dragged: a factor of 3 is three steps of 4/3.
        {"Super+Space zooms in", Qt::MetaModifier, true, Tool::kZoom, 3},
        {"Super+Alt+Space zooms out", Qt::MetaModifier | Qt::AltModifier, true, Tool::kZoom, -1},
        {"Ctrl+Super turns", Qt::MetaModifier | Qt::ControlModifier, false, Tool::kRotateView, 0},
    };
    for (OverrideCase const& c : cases) {
        m_view->geometry = VL_DrawingView();
        // A tool that is none of the three, so the override has something to replace and to return
        // to.
        m_manager->SelectTool(Tool::kBrush);
        Hold(c.keys, c.space);
        // The keys take effect when the pointer next moves over the view. A press straight after
        // Hold() would skip that.
        Hover(QPoint(150, 75));
        ASSERT_NE(m_manager->GetDrawingTool(), nullptr) << c.what;
        // The same object the manager keeps for this kind, and not merely a tool of the same
        // class.
        EXPECT_EQ(m_manager->GetDrawingTool(), m_manager->GetTool(Kind::kVectorKind, c.active)) << c.what;
        // One drag fits all the cases: a pan to the lower left, a 50 x 50 square, or a quarter
        // turn clockwise about the centre. With Alt the press alone has already zoomed out.
        Drag({QPoint(150, 75), QPoint(100, 125)});
        const DT_ViewState after = m_view->State();
        switch (c.active) {
        case Tool::kGrabber:
            EXPECT_NE(after.offset.y, 0.0) << c.what;
            break;
        case Tool::kZoom:
            EXPECT_EQ(after.zoomStep, c.zoomStep) << c.what;
            break;
        default:
            EXPECT_NEAR(after.rotation, -90.0, 1e-4) << c.what;
        }
        Release();
        // One pixel further, so the manager sees the keys gone and gives the brush back.
        Hover(QPoint(150, 76));
        EXPECT_FALSE(m_manager->IsInOverrideMode()) << c.what;
        EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kBrush) << c.what;
    }
}

TEST_F(CanvasToolTest, the_tools_work_on_a_locked_drawing_and_every_element_kind_and_record_no_undo)
{
    // Locked before any tool is chosen. Navigation changes the view and not the drawing, so the
    // lock must not stand in its way.
    m_drawing->GetDrawing(0u)->LockDrawing(true);
    std::vector<AS_DopeSheetLevelObj*> levels{m_drawing};
    levels.insert(levels.end(), m_others.begin(), m_others.end());
    for (AS_DopeSheetLevelObj* level : levels) {
        Select(level, 0);
        for (Tool id : {Tool::kGrabber, Tool::kZoom, Tool::kRotateView}) {
            const std::string what =
                std::to_string(level->GetLevelType()) + " " + std::to_string(static_cast<int>(id));
            // Starts from zero offset, rotation and zoom, so any value other than zero below was
            // made by this tool.
            m_view->geometry = VL_DrawingView();
            m_manager->SelectTool(id);
            ASSERT_NE(m_manager->GetDrawingTool(), nullptr) << what;
            Drag({QPoint(150, 75), QPoint(100, 125)});
            const DT_ViewState after = m_view->State();
            // The tools change different parts of the state, so it is enough that one of the
            // values has moved.
            EXPECT_TRUE(after.offset.x != 0.0 || after.offset.y != 0.0 || after.rotation != 0.0 ||
                        after.zoomStep != 0)
                << what;
        }
    }
    // Checked once at the end, over the drags of all levels and tools together.
    EXPECT_EQ(m_project.GetUndoRedoManager()->GetUndoCount(), 0u);
    EXPECT_TRUE(m_drawing->GetDrawing(0u)->IsDrawingLocked());
}

// Selecting another level or frame must reach the context the tools draw with, or they would set
// the view up for the wrong frame. Two different frames rule out a value left from before.
TEST_F(CanvasToolTest, the_tools_set_the_view_up_at_the_current_frame)
{
    Select(m_drawing, 3);
    EXPECT_EQ(m_manager->GetVectorToolContext().GetCurrentFrame(), 3);
    Select(m_others[0], 7);
    EXPECT_EQ(m_manager->GetCurrentToolContext()->GetCurrentFrame(), 7);
}

} // namespace
