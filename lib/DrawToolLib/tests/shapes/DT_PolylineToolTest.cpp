// The polyline tool driven through the drawing tool manager with toolkit
// input: anchors placed by presses, handles pulled out by drags, snapping,
// cutting drawing strokes under snapped ends, removing anchors, and the
// tool's state across undo and redo.

#include "DT_PolylineTool.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_ShapeToolFixture.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_ComplexCanvasObj.h"
#include "GR_DrawingAccess.h"
#include "GR_StrokeData.h"

#include <QCursor>

#include <cmath>
#include <string>

namespace {

using Tool = DT_ToolEnum;

// Each test starts with the polyline tool selected on a fresh manager and feeds it mouse and key
// input through the canvas view. The effect is then read in three places that must agree: the
// tool's own chain (state, finished segments, the curve still waiting for its end), the strokes in
// the polyline layers, and the undo stack. Counts of undo steps are compared with a baseline taken
// inside the test, so steps made during set-up do not matter.
class PolylineToolTest : public DT_ShapeToolFixture
{
protected:
    void SetUp() override
    {
        // The base creates the manager, so it has to run before a tool can be selected on it.
        DT_ShapeToolFixture::SetUp();
        m_manager->SelectTool(Tool::kPolyline);
    }

    DT_PolylineTool& Polyline() const
    {
        // Looked up by kind and id rather than as the active tool, so it reaches the polyline tool
        // whichever tool is selected.
        return *dynamic_cast<DT_PolylineTool*>(
            m_manager->GetTool(DT_DrawingToolManager::kVectorKind, Tool::kPolyline));
    }
    void Snapping(bool on) { m_manager->GrabToolSettings().SetSnapToContour(on); }
    // A stroke of the drawing between two pixels, in a layer of its own.
    GR_VectorStroke* AddDrawingStroke(QPoint from, QPoint to, GR_LineStyle const& style)
    {
        // The drawing is loaded into the tool context first, because the access used for inserting
        // comes from that context.
        DT_VectorToolContext& context = m_manager->GetVectorToolContext();
        EXPECT_NE(context.LoadDrawingObj(nullptr), nullptr);
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
        GR_StrokeData data;
        // Both ends are rounded to the grid step, the same rounding OnGrid applies, so pixel
        // points of the tests can be compared with this stroke.
        data.m_path.Append(Under(from).Round(GR_GridStep), true);
        data.m_path.Append(Under(to).Round(GR_GridStep), true);
        data.m_lineStyle = style;
        // The layer is created and the stroke inserted between the begin and end calls; the layers
        // are read only after the operations have ended.
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        access.Insert(data, access.CreateLayerAbove(GR_Layer::Default, nullptr));
        access.EndOperations(true);
        std::vector<GR_Layer*> layers = Layers();
        // The stroke is read back from the top layer, so this helper relies on the new layer lying
        // above the others.
        return layers.empty() ? nullptr : Strokes(layers.back()).front();
    }
    std::size_t PolylineLayers() const
    {
        // Counts only layers of the polyline kind, so the layer made by AddDrawingStroke does not
        // add to it. A cell without a drawing gives 0, since Layers is then empty.
        std::size_t count = 0;
        for (GR_Layer* layer : Layers())
            count += layer->GetLayerType() == GR_Layer::Polyline ? 1 : 0;
        return count;
    }
};

TEST_F(PolylineToolTest, the_polyline_is_a_vector_tool_of_the_brush_group)
{
    EXPECT_NE(dynamic_cast<DT_PolylineTool*>(m_manager->GetDrawingTool()), nullptr);
    // The same tool id yields nothing for the sound kind; the tool is registered among the vector
    // tools.
    EXPECT_EQ(m_manager->GetTool(DT_DrawingToolManager::kSoundKind, Tool::kPolyline), nullptr);
    // With no chain begun, the expected cursor is 24. The other tests expect other numbers near
    // anchors, over strokes and during a press.
    EXPECT_EQ(Polyline().GetCursor(UT_Point(100, 100)), 24);
}

TEST_F(PolylineToolTest, clicks_make_corners_and_each_finished_segment_enters_the_drawing_at_once)
{
    const std::size_t steps = Undo().GetUndoCount();
    Click(QPoint(30, 30));
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kWaiting);
    // Point 0 of the waiting curve is its anchor and point 1 its outgoing handle. A click does not
    // drag, so the two coincide.
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(1), OnGrid(QPoint(30, 30)))
        << "the handle stays on the anchor";
    // One anchor is not yet a curve, so the drawing gets neither a layer nor a step.
    EXPECT_EQ(PolylineLayers(), 0u);
    Click(QPoint(80, 30));
    ASSERT_EQ(PolylineLayers(), 1u);
    // Each anchor after the first finishes one segment and makes one undo step: two clicks give
    // one step, three give two.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_POLYLINE_TOOL"));
    Click(QPoint(80, 80));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);

    // Three anchors in one line style: one polyline layer, the segments
    // joined at their anchors, each a straight corner.
    ASSERT_EQ(PolylineLayers(), 1u);
    std::vector<GR_VectorStroke*> strokes = Strokes(Layers().back());
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_EQ(Polyline().GetSegments().size(), 2u);
    GR_BezierPath2d const& first = Polyline().GetSegments()[0].path;
    GR_BezierPath2d const& second = Polyline().GetSegments()[1].path;
    // Compared exactly, not within a tolerance: neighbouring segments must share the very same
    // point.
    EXPECT_EQ(first.GetToPoint(), second.GetFromPoint());
    // With both handles lying on their anchors the curve is a straight line and is stored with
    // degree 1. A segment with pulled-out handles keeps degree 3.
    EXPECT_EQ(first.GetDegree(0), 1u) << "a flat curve is straightened";
    for (GR_VectorStroke* stroke : strokes)
        EXPECT_EQ(stroke->GetLineStyle(), m_pen.GetLineStyle());

    // A press on the start anchor ends the chain.
    Click(QPoint(81, 81));
    // The press at (81, 81) is one pixel off (80, 80), the anchor where the waiting curve starts,
    // not the chain's first anchor at (30, 30). Ending the chain adds no segment and so no step.
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kIdle);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
}

TEST_F(PolylineToolTest, a_pen_change_between_anchors_starts_a_new_layer_above)
{
    Click(QPoint(30, 30));
    Click(QPoint(80, 30));
    Click(QPoint(80, 80));
    // The two segments already drawn keep colour 5; only the one finished after the change takes
    // colour 9. A polyline layer holds one line style, hence the second layer.
    SetPenColour(9);
    Click(QPoint(30, 80));
    ASSERT_EQ(PolylineLayers(), 2u);
    std::vector<GR_Layer*> layers = Layers();
    std::vector<GR_VectorStroke*> top = Strokes(layers.back());
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top.front()->GetLineStyle().GetColorID(), CM_ColorId_t(9));
    // Layers are listed from the bottom up, so the one before the last is the layer directly below
    // the new one.
    EXPECT_EQ(Strokes(layers[layers.size() - 2]).size(), 2u);
}

TEST_F(PolylineToolTest, a_drag_pulls_out_aligned_handles_which_ctrl_breaks)
{
    Drag({QPoint(30, 30), QPoint(40, 30), QPoint(50, 30)});
    // Only the last position of the drag counts for the handle; the stop at (40, 30) leaves no
    // trace.
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(1), OnGrid(QPoint(50, 30)));
    // The press fixes the end anchor of the current curve. Until the release, moves pull the
    // outgoing handle of the curve that will follow.
    Press(QPoint(100, 60));
    MoveTo(QPoint(110, 60));
    MoveTo(QPoint(120, 70));
    // The incoming handle is expected at twice the anchor minus the outgoing handle. In pixels,
    // anchor (100, 60) and handle (120, 70) put it at (80, 50).
    const GR_Point2d end = OnGrid(QPoint(100, 60));
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kPlacingNext);
    EXPECT_EQ(Polyline().GetNextHandle(), OnGrid(QPoint(120, 70)));
    // The incoming handle mirrors the outgoing one.
    ExpectNear(Polyline().GetCurrentCurve().GetPoint(2), end - (OnGrid(QPoint(120, 70)) - end), 2e-3);

    Hold(Qt::ControlModifier);
    // Taken after Ctrl goes down and before the next move, so the comparison shows that the move
    // alone does not shift the incoming handle.
    const GR_Point2d kept = Polyline().GetCurrentCurve().GetPoint(2);
    MoveTo(QPoint(110, 90));
    EXPECT_EQ(Polyline().GetNextHandle(), OnGrid(QPoint(110, 90)));
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(2), kept) << "with Ctrl the opposite handle stays put";
    // The button goes up while Ctrl is still held, so the segment is finished with the handles
    // broken apart; the modifier is let go afterwards.
    ReleaseAt(QPoint(110, 90));
    Release();
    ASSERT_EQ(Polyline().GetSegments().size(), 1u);
    EXPECT_EQ(Polyline().GetSegments()[0].path.GetDegree(0), 3u);
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(1), OnGrid(QPoint(110, 90)))
        << "the outgoing handle starts the next curve";
}

TEST_F(PolylineToolTest, shift_pressed_while_placing_an_anchor_turns_the_handle_without_a_pointer_move)
{
    Click(QPoint(30, 30));
    Press(QPoint(100, 60));
    MoveTo(QPoint(130, 62));
    EXPECT_EQ(Polyline().GetNextHandle(), OnGrid(QPoint(130, 62)));
    // A key event carries no pointer position, so the system cursor is put where the last move
    // went and pending events are handled before the key goes down.
    QCursor::setPos(m_view->mapToGlobal(QPoint(130, 62)));
    QCoreApplication::processEvents();
    KeyDown(Qt::ShiftModifier, Qt::Key_Shift);
    // From the press at (100, 60) to (130, 62) is about 4 degrees, which Shift turns to 0: the
    // handle keeps x 130 and takes y 60.
    EXPECT_EQ(Polyline().GetNextHandle(), OnGrid(QPoint(130, 60))) << "turned to 0 degrees about the press";
    KeyUp(Qt::Key_Shift);
    // Letting go of Shift gives the free position back, so the turned handle must not replace the
    // real pointer position.
    EXPECT_EQ(Polyline().GetNextHandle(), OnGrid(QPoint(130, 62)));
    ReleaseAt(QPoint(130, 62));
}

// CheckColinearityBreak takes the old outgoing, the incoming and the new outgoing direction, and
// returns the incoming direction to use. The incoming one follows if it lies within the sweep from
// old to new, widened by a small margin. For a sweep from 0 to 30 degrees, -4 and 34 follow while
// -6 and 36 do not, so the margin lies between 4 and 6 degrees. The negative sweeps check the
// mirrored case.
TEST_F(PolylineToolTest, handles_stay_opposite_only_within_the_angle_the_outgoing_handle_swept)
{
    auto at = [](double degrees) {
        const double r = degrees * 3.141592653589793 / 180.0;
        return GR_Vector2d(std::cos(r), std::sin(r));
    };
    struct Case
    {
        double incoming;
        double outgoing;
        bool follows;
    };
    // The old outgoing handle at 0 degrees, the new one at 30 or -30.
    for (Case c :
         {Case{0, 30, true}, Case{34, 30, true}, Case{36, 30, false}, Case{-4, 30, true}, Case{-6, 30, false},
          Case{-34, -30, true}, Case{-36, -30, false}, Case{4, -30, true}, Case{6, -30, false}}) {
        // The new handle has length 2 and the incoming one length 1, so a result equal to the new
        // handle cannot be mistaken for the incoming one left as it was.
        const GR_Vector2d n = at(c.outgoing) * 2.0;
        const GR_Vector2d b = at(c.incoming);
        const GR_Vector2d r = Polyline().CheckColinearityBreak(at(0), b, n);
        EXPECT_EQ(r.x == n.x && r.y == n.y, c.follows) << c.incoming << " " << c.outgoing;
    }
    const GR_Vector2d zero(0.0, 0.0);
    // A zero vector has no angle to test against the sweep, so the new direction is taken even
    // after a turn of 90 degrees.
    EXPECT_EQ(Polyline().CheckColinearityBreak(at(0), zero, at(90)).y, at(90).y) << "no incoming handle";
    Hold(Qt::ControlModifier);
    // An incoming handle at 0 degrees lies inside the sweep and would follow; with Ctrl held it
    // stays, so y remains 0 instead of the sine of 10 degrees.
    EXPECT_EQ(Polyline().CheckColinearityBreak(at(0), at(0), at(10)).y, 0.0);
    Release();
}

TEST_F(PolylineToolTest, without_snapping_anchors_stay_where_pressed_though_the_cursor_shows_the_snap)
{
    AddDrawingStroke(QPoint(150, 10), QPoint(150, 140),
                     GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(7), 3.0f));
    // Counted before the chain exists, while this layer is still on top. Once the polyline layer
    // lies above it, the same layer is found at index 0.
    const std::size_t drawingStrokes = Strokes(Layers().back()).size();
    Snapping(false);
    // The pointer is 2 pixels beside the stroke at x 150. The cursor answers to the stroke even
    // with snapping off, while the anchor placed below stays at x 148.
    EXPECT_EQ(Polyline().GetCursor(UT_Point(148, 60)), 23);
    Click(QPoint(60, 60));
    EXPECT_EQ(Polyline().GetCursor(UT_Point(62, 61)), 20) << "near the start anchor";
    Click(QPoint(148, 60));
    ASSERT_EQ(Polyline().GetSegments().size(), 1u);
    EXPECT_EQ(Polyline().GetSegments()[0].path.GetToPoint(), OnGrid(QPoint(148, 60)));
    EXPECT_EQ(Strokes(Layers()[0]).size(), drawingStrokes) << "the drawing stroke is not cut";
    // Near the chain's own anchor, no snap either.
    Click(QPoint(62, 62));
    // (62, 62) is 2 pixels from the chain's first anchor in each direction; with snapping on, such
    // a press would land on the anchor itself.
    EXPECT_EQ(Polyline().GetSegments().back().path.GetToPoint(), OnGrid(QPoint(62, 62)));
}

TEST_F(PolylineToolTest, an_end_snapped_onto_a_stroke_cuts_it_there_both_parts_keeping_its_style)
{
    const GR_LineStyle style(GR_LineStyle::ThickLine, CM_ColorId_t(7), 3.0f);
    AddDrawingStroke(QPoint(150, 10), QPoint(150, 140), style);
    Snapping(true);
    Click(QPoint(60, 75));
    Click(QPoint(148, 75));
    ASSERT_EQ(Polyline().GetSegments().size(), 1u);
    const GR_Point2d end = Polyline().GetSegments()[0].path.GetToPoint();
    // A tolerance is used because the end is a point found on the stroke, not the rounded pixel
    // under the pointer.
    EXPECT_NEAR(end.x, OnGrid(QPoint(150, 75)).x, 1e-3) << "snapped onto the stroke";

    std::vector<GR_Layer*> layers = Layers();
    // The two parts stay in the stroke's own layer; the cut adds no layer, so the second one is
    // the polyline's.
    ASSERT_EQ(layers.size(), 2u);
    std::vector<GR_VectorStroke*> pieces = Strokes(layers[0]);
    ASSERT_EQ(pieces.size(), 2u);
    for (GR_VectorStroke* piece : pieces) {
        EXPECT_EQ(piece->GetLineStyle(), style);
        // A part may begin or end at the cut, so both its ends are tried. The comparison is exact,
        // as the chain's end and the cut must be one and the same point.
        const bool meets = piece->GetPath().GetFromPoint() == end || piece->GetPath().GetToPoint() == end;
        EXPECT_TRUE(meets) << "the parts meet the chain's end";
    }
    EXPECT_EQ(layers[1]->GetLayerType(), GR_Layer::Polyline);

    // The cut is in the same undo step as the segment.
    ASSERT_TRUE(Undo().Undo());
    // The layers are collected again, since undo has changed the drawing. One undo takes away the
    // polyline layer and also joins the stroke again.
    layers = Layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(Strokes(layers[0]).size(), 1u);
}

TEST_F(PolylineToolTest, with_snapping_an_anchor_snaps_onto_the_chain_and_its_line)
{
    Snapping(true);
    Click(QPoint(30, 30));
    Click(QPoint(130, 30));
    Click(QPoint(130, 100));
    // Near the first anchor: onto it exactly.
    EXPECT_EQ(Polyline().GetCursor(UT_Point(32, 32)), 21);
    // A press near the chain's first anchor adds a curve that closes onto it, unlike a press near
    // the last anchor, which ends the chain.
    Click(QPoint(32, 32));
    EXPECT_EQ(Polyline().GetSegments().back().path.GetToPoint(), OnGrid(QPoint(30, 30)));
    // Near the chain's line: an anchor is inserted there and the chain is rebuilt.
    Click(QPoint(80, 33));
    // Fetched after the click, because the click rebuilds the chain.
    std::vector<DT_PolylineSegment> const& segments = Polyline().GetSegments();
    const GR_Point2d on = segments.back().path.GetToPoint();
    EXPECT_NEAR(on.y, OnGrid(QPoint(80, 30)).y, 1e-3);
    // The line from (30, 30) to (130, 30) had two points on the curve. The press 3 pixels beside
    // it adds a third inside the same segment, and the new curve ends there.
    EXPECT_EQ(segments[0].path.GetNumPointsOnCurve(), 3u) << "the line got the anchor";
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_POLYLINE_TOOL"));
}

TEST_F(PolylineToolTest, shift_click_on_an_inner_anchor_removes_it_and_rebuilds_the_chain_in_one_step)
{
    Click(QPoint(30, 30));
    Click(QPoint(80, 30));
    Click(QPoint(80, 80));
    ASSERT_EQ(Strokes(Layers().back()).size(), 2u);
    const std::size_t steps = Undo().GetUndoCount();
    EXPECT_EQ(Polyline().GetCursor(UT_Point(80, 30)), 21);
    Hold(Qt::ShiftModifier);
    // The cursor changes with Shift alone, at the same point: 21 over an anchor, 22 when a click
    // would remove it.
    EXPECT_EQ(Polyline().GetCursor(UT_Point(80, 30)), 22);
    Click(QPoint(80, 30));
    Release();

    // The chain's layer is rebuilt, yet the whole removal must come out as a single undo step.
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_POLYLINE_TOOL"));
    ASSERT_EQ(Polyline().GetSegments().size(), 1u);
    GR_BezierPath2d const& joined = Polyline().GetSegments()[0].path;
    // Removing (80, 30) merges the two curves into one from (30, 30) to (80, 80), not into a
    // segment of two curves.
    EXPECT_EQ(joined.GetNumSegments(), 1u);
    EXPECT_EQ(joined.GetFromPoint(), OnGrid(QPoint(30, 30)));
    EXPECT_EQ(joined.GetToPoint(), OnGrid(QPoint(80, 80)));
    ASSERT_EQ(PolylineLayers(), 1u);
    std::vector<GR_VectorStroke*> strokes = Strokes(Layers().back());
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes.front()->GetPath().GetFromPoint(), OnGrid(QPoint(30, 30)));

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Strokes(Layers().back()).size(), 2u) << "undo brings the anchor back";
    // The tool's own chain has to come back together with the strokes, otherwise the next anchor
    // would continue from a chain the drawing no longer shows.
    EXPECT_EQ(Polyline().GetSegments().size(), 2u);
    EXPECT_EQ(PolylineLayers(), 1u);
}

TEST_F(PolylineToolTest, removing_an_end_anchor_drops_its_curve_and_the_waiting_curve_steps_back)
{
    Click(QPoint(30, 30));
    Click(QPoint(80, 30));
    Click(QPoint(80, 80));
    Hold(Qt::ShiftModifier);
    // (30, 30) has a curve on one side only, so there is nothing to join: the curve to (80, 30) is
    // dropped and the chain now begins there.
    Click(QPoint(30, 30));
    ASSERT_EQ(Polyline().GetSegments().size(), 1u) << "the first curve went with its anchor";
    EXPECT_EQ(Polyline().GetSegments()[0].path.GetFromPoint(), OnGrid(QPoint(80, 30)));

    const std::size_t steps = Undo().GetUndoCount();
    // With Shift held, a click on the last anchor removes it; without Shift the same click would
    // end the chain.
    Click(QPoint(80, 80));
    Release();
    EXPECT_TRUE(Polyline().GetSegments().empty());
    EXPECT_EQ(PolylineLayers(), 0u) << "the rebuilt chain is empty";
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // One anchor is left, so the tool goes on waiting instead of turning idle, although the chain
    // has no segment and the drawing no polyline layer.
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kWaiting);
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(0), OnGrid(QPoint(80, 30)));

    // The chain goes on from the anchor before.
    Click(QPoint(130, 30));
    ASSERT_EQ(Polyline().GetSegments().size(), 1u);
    EXPECT_EQ(Polyline().GetSegments()[0].path.GetFromPoint(), OnGrid(QPoint(80, 30)));
    EXPECT_EQ(PolylineLayers(), 1u);
    ASSERT_TRUE(Undo().Undo());
    // The first undo takes back the curve to (130, 30), this second one the removal of (80, 80).
    // The earlier removal of (30, 30) stays in force, hence one stroke.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Strokes(Layers().back()).size(), 1u) << "undo brings the removed curve back";
}

TEST_F(PolylineToolTest, the_tool_state_survives_undo_and_redo_and_the_chain_goes_on)
{
    Click(QPoint(30, 30));
    Click(QPoint(80, 30));
    Click(QPoint(80, 80));
    ASSERT_EQ(Polyline().GetSegments().size(), 2u);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Polyline().GetSegments().size(), 1u);
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kWaiting);
    // Undo also moves the waiting curve's start back, from (80, 80) to the anchor before it.
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(0), OnGrid(QPoint(80, 30)));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Polyline().GetSegments().size(), 2u);
    EXPECT_EQ(Polyline().GetCurrentCurve().GetPoint(0), OnGrid(QPoint(80, 80)));
    ASSERT_TRUE(Undo().Undo());
    // Drawing on after an undo must start from the restored anchor (80, 30); the segment that was
    // undone is replaced by the new one.
    Click(QPoint(30, 80));
    ASSERT_EQ(Polyline().GetSegments().size(), 2u);
    EXPECT_EQ(Polyline().GetSegments()[1].path.GetFromPoint(), OnGrid(QPoint(80, 30)));
    EXPECT_EQ(Strokes(Layers().back()).size(), 2u);
}

TEST_F(PolylineToolTest, in_an_empty_cell_the_first_segment_creates_the_drawing_as_its_step)
{
    Select(m_drawing, 7);
    // Confirms that the selected cell has no drawing, which the rest of the test depends on.
    ASSERT_EQ(m_manager->GetDrawingObj(), nullptr);
    const std::size_t steps = Undo().GetUndoCount();
    Click(QPoint(30, 30));
    Click(QPoint(80, 30));
    ASSERT_EQ(PolylineLayers(), 1u);
    // Creating the drawing and adding the first segment form one step under the creation label.
    // Later segments are steps of the polyline tool again.
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CREATE_DRAWING"));
    Click(QPoint(80, 80));
    ASSERT_EQ(Undo().GetUndoCount(), steps + 2);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_POLYLINE_TOOL"));
    EXPECT_EQ(Strokes(Layers().back()).size(), 2u);
}

TEST_F(PolylineToolTest, a_state_stored_for_another_drawing_resets_the_tool)
{
    Click(QPoint(30, 30));
    Click(QPoint(80, 30));
    DB_MemFile file;
    {
        // Each store lives in its own scope, so it is gone before the file is reset and read
        // through the next one.
        CPersistentStore store(&file, true);
        ASSERT_TRUE(Polyline().StoreSelection(store));
    }
    file.Reset();
    {
        CPersistentStore store(&file, true);
        EXPECT_TRUE(Polyline().RestoreSelection(store));
        // Restored while the same drawing is current, the stored chain is accepted with its
        // segment.
        EXPECT_EQ(Polyline().GetSegments().size(), 1u);
        EXPECT_TRUE(Polyline().HasReverseCommand());
    }
    m_drawing->SetCellDrawingId(m_drawing->CreateDrawing(), 6, 1);
    Select(m_drawing, 6);
    // Loading makes the new drawing in cell 6 the current one, so the state read next belongs to a
    // different drawing.
    ASSERT_NE(m_manager->GetVectorToolContext().LoadDrawingObj(nullptr), nullptr);
    file.Reset();
    CPersistentStore store(&file, true);
    // The same stored state is now refused, and the refusal also clears the tool: no chain, no
    // reverse command. Keeping the old chain would attach the next anchor to a drawing it was not
    // made in.
    EXPECT_FALSE(Polyline().RestoreSelection(store));
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kIdle);
    EXPECT_TRUE(Polyline().GetSegments().empty());
    EXPECT_FALSE(Polyline().HasReverseCommand());
}

TEST_F(PolylineToolTest, placing_an_anchor_shows_the_curve_and_both_anchors_on_the_overlay)
{
    Click(QPoint(30, 30));
    EXPECT_EQ(Polyline().GetCursor(UT_Point(90, 90)), 24);
    Press(QPoint(90, 90));
    // Counted after the press, so a higher count later can only come from the move.
    const std::size_t frames = m_view->frames.size();
    MoveTo(QPoint(100, 100));
    EXPECT_GT(m_view->frames.size(), frames);
    EXPECT_EQ(Polyline().GetCursor(UT_Point(100, 100)), 19);
    // The caller owns the returned object, so it is held in a smart pointer. Without a chain the
    // tool returns null, as checked after Escape.
    std::unique_ptr<GR_ComplexCanvasObj> feedback(Polyline().DrawInteractivePart());
    EXPECT_NE(feedback, nullptr);
    // The release finishes the anchor first, so Escape meets a waiting chain with a segment in it,
    // not a drag in progress.
    ReleaseAt(QPoint(100, 100));
    // Escape ends the chain and forgets it.
    m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Escape), false, UT_String());
    EXPECT_EQ(Polyline().GetState(), DT_PolylineTool::kIdle);
    EXPECT_TRUE(Polyline().GetSegments().empty());
    EXPECT_EQ(Polyline().DrawInteractivePart(), nullptr);
}

} // namespace
