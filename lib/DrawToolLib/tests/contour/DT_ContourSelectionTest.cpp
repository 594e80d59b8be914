// The contour editor's selection in the drawing view: components chosen by
// click, rectangle and lasso (Shift keeps the selection), anchors and the
// handles they show, what the pointer picks and snaps to, the cursors, and
// the selection as undo snapshots keep it.

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "GR_AnchorData.h"
#include "GR_Component.h"
#include "contour/DT_ContourEditorFixture.h"

#include <memory>

namespace {

// Checks what the editor holds as selected after each gesture: the chosen components, the anchors
// they bring with them and the flag on each anchor. Choosing a component makes its anchors
// available, and selecting an anchor makes handles visible, so many tests click a stroke first and
// an anchor second. The same state then decides what the pointer picks, which cursor shows and
// what is written to a stream. Modifiers held by a test stay in force for the following clicks
// until Release.
class ContourSelectionTest : public DT_ContourEditorFixture
{
protected:
    // A straight stroke of two segments, and a curved one of two cubics
    // meeting at (100, 40) with opposite handles.
    void AddTwoComponents()
    {
        // The two strokes share no point, so they form two components with three anchors each.
        // That is where the counts of 3 and 6 in the tests come from; the four handles of the
        // curved stroke are not anchors.
        AddLayer(
            {Polyline({QPoint(20, 20), QPoint(60, 20), QPoint(60, 60)}), Path({{QPoint(80, 40), true},
                                                                               {QPoint(85, 60), false},
                                                                               {QPoint(90, 40), false},
                                                                               {QPoint(100, 40), true},
                                                                               {QPoint(110, 40), false},
                                                                               {QPoint(115, 20), false},
                                                                               {QPoint(120, 40), true}})});
    }
};

TEST_F(ContourSelectionTest, the_contour_editor_is_a_vector_tool_with_its_own_selection)
{
    EXPECT_NE(dynamic_cast<DT_ContourEditingTool*>(m_manager->GetDrawingTool()), nullptr);
    // The same tool identifier under the sound kind yields null, so the lookup depends on the
    // drawing kind as well.
    EXPECT_EQ(m_manager->GetTool(DT_DrawingToolManager::kSoundKind, DT_ToolEnum::kContourEditor), nullptr);
    struct Case
    {
        unsigned feature;
        bool supported;
    };
    // The values are bit masks, and a mask is supported only if all its bits are. 11 is 8, 2 and 1
    // together and passes; 9 | 4 contains 4, which is refused alone, so the whole mask is refused.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{8, true}, Case{11, true}, Case{4, false},
                   Case{16, false}, Case{9 | 4, false}, Case{32, false}})
        EXPECT_EQ(Editor().IsSupportingFeature(static_cast<CDrawTool::Feature>(c.feature)), c.supported)
            << c.feature;
    EXPECT_EQ(m_manager->GetToolForFeature(CDrawTool::kDelete), &Editor());
    EXPECT_EQ(Editor().GetSnapTolerance(), 10u);
    EXPECT_EQ(Editor().GetDragState(), DT_ContourEditingTool::kIdle);
}

TEST_F(ContourSelectionTest, clicks_select_components_shift_keeps_them_and_empty_space_drops_them)
{
    AddTwoComponents();
    Click(QPoint(40, 20));
    ASSERT_EQ(Editor().GetSelectedComponents().size(), 1u);
    EXPECT_EQ(Editor().GetAnchors().size(), 3u) << "every anchor of the component shows";
    EXPECT_TRUE(Editor().SelectionExist());
    // The click fell on the middle of a segment, which selects the component and shows its anchors
    // without selecting one of them.
    EXPECT_FALSE(IsAnchorSelected(QPoint(20, 20)));

    // Without Shift another component replaces it.
    Click(QPoint(110, 35));
    ASSERT_EQ(Editor().GetSelectedComponents().size(), 1u);
    EXPECT_EQ(Editor().GetAnchors().size(), 3u);
    // Both components have three anchors, so the counts above would be the same had nothing
    // changed. Finding an anchor of the curved stroke shows that the selection really moved.
    EXPECT_TRUE(Editor().GetAnchors().count(OnGrid(QPoint(120, 40))));

    Hold(Qt::ShiftModifier);
    Click(QPoint(40, 20));
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 2u);
    EXPECT_EQ(Editor().GetAnchors().size(), 6u);
    Click(QPoint(150, 120));
    EXPECT_EQ(Editor().GetAnchors().size(), 6u) << "Shift on empty space keeps the selection";
    EXPECT_EQ(Editor().GetPivot(), Under(QPoint(150, 120))) << "and sets the pivot";
    Release();

    // The same pixel as before, now without Shift, so only the modifier accounts for the different
    // result.
    Click(QPoint(150, 120));
    EXPECT_TRUE(Editor().GetSelectedComponents().empty());
    EXPECT_FALSE(Editor().SelectionExist());
}

TEST_F(ContourSelectionTest, a_rectangle_or_a_ctrl_lasso_selects_components_and_the_anchors_inside)
{
    AddTwoComponents();
    // The rectangle spans (50, 10) to (70, 30). It holds the anchor at (60, 20) but neither (20,
    // 20) nor (60, 60), so the component is selected whole and only one of its anchors is.
    Drag({QPoint(50, 10), QPoint(60, 30), QPoint(70, 30)});
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 1u);
    EXPECT_TRUE(IsAnchorSelected(QPoint(60, 20)));
    EXPECT_FALSE(IsAnchorSelected(QPoint(20, 20)));
    EXPECT_EQ(Editor().GetDragState(), DT_ContourEditingTool::kIdle);

    Hold(Qt::ControlModifier);
    // With Ctrl down, a press on empty space starts a lasso instead of a rectangle. The state is
    // checked before any move, so the press alone must decide it.
    Press(QPoint(95, 30));
    EXPECT_EQ(Editor().GetDragState(), DT_ContourEditingTool::kLassoSelection);
    EXPECT_EQ(Editor().GetCursor(UT_Point(95, 30)), 48);
    MoveTo(QPoint(105, 30));
    MoveTo(QPoint(105, 50));
    // The outline surrounds (100, 40) at 5 pixels on either side and leaves out the curved
    // stroke's end anchors at (80, 40) and (120, 40).
    MoveTo(QPoint(95, 50));
    ReleaseAt(QPoint(95, 50));
    Release();
    ASSERT_EQ(Editor().GetSelectedComponents().size(), 1u) << "without Shift the lasso starts afresh";
    EXPECT_TRUE(IsAnchorSelected(QPoint(100, 40)));
    EXPECT_EQ(Editor().GetSelectedAnchorPositions().count(OnGrid(QPoint(100, 40))), 1u);
}

TEST_F(ContourSelectionTest, a_selected_anchor_shows_the_handles_of_its_segments_at_both_ends)
{
    AddTwoComponents();
    Click(QPoint(110, 35));
    // The component is selected but none of its anchors is, so no handle shows yet.
    EXPECT_EQ(VisibleHandles(QPoint(100, 40)), 0u);
    Click(QPoint(100, 40));
    EXPECT_TRUE(IsAnchorSelected(QPoint(100, 40)));
    EXPECT_EQ(VisibleHandles(QPoint(100, 40)), 2u);
    // Selecting the middle anchor concerns both cubics, so the end anchor at (80, 40) shows its
    // handle to (85, 60) although it is not selected itself.
    EXPECT_EQ(VisibleHandles(QPoint(80, 40)), 1u) << "the far end of each curved segment too";
    EXPECT_EQ(VisibleHandles(QPoint(120, 40)), 1u);

    // Another anchor without Shift: the first one and its handles go.
    Click(QPoint(120, 40));
    EXPECT_FALSE(IsAnchorSelected(QPoint(100, 40)));
    EXPECT_TRUE(IsAnchorSelected(QPoint(120, 40)));
    // Only the second cubic reaches the selected anchor now. The first cubic's handles go, which
    // leaves none at (80, 40) and one of the former two at (100, 40).
    EXPECT_EQ(VisibleHandles(QPoint(80, 40)), 0u);
    EXPECT_EQ(VisibleHandles(QPoint(100, 40)), 1u);

    // Shift toggles.
    Hold(Qt::ShiftModifier);
    // The first click with Shift adds an unselected anchor and keeps the other; the next one, on
    // an anchor already selected, takes it out.
    Click(QPoint(80, 40));
    EXPECT_TRUE(IsAnchorSelected(QPoint(80, 40)));
    EXPECT_TRUE(IsAnchorSelected(QPoint(120, 40)));
    Click(QPoint(120, 40));
    EXPECT_FALSE(IsAnchorSelected(QPoint(120, 40)));
    Release();
}

TEST_F(ContourSelectionTest, strokes_meeting_at_a_point_form_one_anchor_showing_all_their_handles)
{
    AddLayer({Path({{QPoint(40, 80), true},
                    {QPoint(50, 60), false},
                    {QPoint(60, 60), false},
                    {QPoint(80, 80), true}}),
              Path({{QPoint(80, 80), true},
                    {QPoint(100, 100), false},
                    {QPoint(110, 100), false},
                    {QPoint(120, 80), true}}),
              Polyline({QPoint(80, 80), QPoint(80, 130)})});
    // One click on the joint is enough: it selects the component made of the three strokes and the
    // anchor under the pointer as well.
    Click(QPoint(80, 80));
    ASSERT_EQ(Editor().GetAnchors().count(OnGrid(QPoint(80, 80))), 1u);
    EXPECT_EQ(Editor().GetAnchors().at(OnGrid(QPoint(80, 80))).GetEnds().size(), 3u)
        << "one end per segment reaching the joint";
    EXPECT_TRUE(IsAnchorSelected(QPoint(80, 80)));
    // The list has as many entries as the joint has ends, although one of the three segments is
    // straight and was built without inner points.
    EXPECT_EQ(VisibleHandles(QPoint(80, 80)), 3u);
}

TEST_F(ContourSelectionTest, the_pointer_picks_an_anchor_before_a_handle_before_a_stroke)
{
    AddTwoComponents();
    // Both clicks are needed: the first makes the anchors available for picking, the second makes
    // the handles at (100, 40) show.
    Click(QPoint(110, 35));
    Click(QPoint(100, 40));
    // The picked object belongs to the caller, so it goes straight into a unique_ptr. An empty
    // pointer means that nothing was hit.
    auto pick = [&](QPoint at) {
        return std::unique_ptr<GR_PickableObj>(Editor().PickGeometricalyAt(UT_Point(at.x(), at.y())));
    };
    // The handle at (110, 40) and the anchor at (100, 40): 4 pixels from the
    // anchor and 6 from the handle, the anchor wins.
    auto anchor = pick(QPoint(104, 40));
    // The type of the value tells what was picked: a point for an anchor, a pair of points for a
    // handle, a layer with a component for a stroke.
    ASSERT_NE(dynamic_cast<GR_AnchorData<GR_Point2d>*>(anchor.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GR_AnchorData<GR_Point2d>*>(anchor.get())->GetValue(), OnGrid(QPoint(100, 40)));
    // This pixel is about 2.2 pixels from the handle at (110, 40) and about 11.2 from the anchor,
    // so the anchor no longer gets in the way.
    auto handle = pick(QPoint(111, 42));
    auto* handleData = dynamic_cast<GR_AnchorData<std::pair<GR_Point2d, GR_Point2d>>*>(handle.get());
    ASSERT_NE(handleData, nullptr) << "a handle before the stroke under it";
    // The second point of the pair is the handle's own position.
    EXPECT_EQ(handleData->GetValue().second, OnGrid(QPoint(110, 40)));
    auto component = pick(QPoint(40, 21));
    using ComponentPick = GR_AnchorData<std::pair<GR_Layer*, GR_Component*>>;
    ASSERT_NE(dynamic_cast<ComponentPick*>(component.get()), nullptr) << "any component can be picked";
    EXPECT_FALSE(pick(QPoint(160, 120)));

    // The cursors follow what lies under the pointer.
    EXPECT_EQ(Editor().GetCursor(UT_Point(100, 41)), 38);
    EXPECT_EQ(Editor().GetCursor(UT_Point(111, 42)), 40);
    EXPECT_EQ(Editor().GetCursor(UT_Point(40, 21)), 19);
    EXPECT_EQ(Editor().GetCursor(UT_Point(160, 120)), 35);
    // The pointer positions are the same as above, so the cursor must follow the modifier without
    // a pointer move in between.
    Hold(Qt::ControlModifier);
    EXPECT_EQ(Editor().GetCursor(UT_Point(100, 41)), 37);
    EXPECT_EQ(Editor().GetCursor(UT_Point(111, 42)), 39);
    EXPECT_EQ(Editor().GetCursor(UT_Point(40, 21)), 42);
    EXPECT_EQ(Editor().GetCursor(UT_Point(160, 120)), 48);
    Hold(Qt::AltModifier);
    EXPECT_EQ(Editor().GetCursor(UT_Point(40, 21)), 41);
    Release();
}

TEST_F(ContourSelectionTest, snapping_needs_the_setting_and_a_tolerance)
{
    AddLayer({Polyline({QPoint(20, 100), QPoint(180, 100)})});
    const UT_Point near(60, 104);
    EXPECT_EQ(Editor().Snap(near), Under(QPoint(60, 104))) << "off: the model point, unrounded";
    m_manager->GrabToolSettings().SetSnapToContour(true);
    const GR_Point2d snapped = Editor().Snap(near);
    // The pointer is 4 pixels from the line, within the tolerance of 10, and lands on the nearest
    // point of the stroke.
    ExpectNear(snapped, Under(QPoint(60, 100)), 1e-2);
    // Rounding a copy again must change nothing, which shows that the snapped point already lies
    // on the grid, unlike the unsnapped results.
    EXPECT_EQ(snapped, GR_Point2d(snapped).Round(GR_GridStep));
    EXPECT_EQ(Editor().Snap(UT_Point(60, 130)), Under(QPoint(60, 130))) << "beyond 10 pixels";
    // The setting is still on here, so a tolerance of 0 must be enough by itself to stop the
    // snapping.
    Editor().SetSnapTolerance(0);
    EXPECT_EQ(Editor().Snap(near), Under(QPoint(60, 104)));
}

TEST_F(ContourSelectionTest, select_all_escape_and_the_selection_as_a_stream)
{
    AddTwoComponents();
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        EXPECT_FALSE(Editor().StoreSelection(store)) << "an empty table";
        EXPECT_EQ(file.GetLength(), 4u) << "the count alone";
        file.Reset();
        // A stored count of zero is reported as false, just as storing it was, and leaves the
        // editor without a selection.
        EXPECT_FALSE(Editor().RestoreSelection(store));
        EXPECT_FALSE(Editor().SelectionExist());
    }
    ASSERT_TRUE(Editor().SelectAll());
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 2u);
    EXPECT_EQ(Editor().GetAnchors().size(), 6u);
    // Selecting everything also marks each anchor as selected, which a click on a stroke does not.
    for (auto const& [position, anchor] : Editor().GetAnchors())
        EXPECT_TRUE(anchor.IsSelected());

    Click(QPoint(120, 40));
    DB_MemFile file;
    CPersistentStore store(&file, true);
    EXPECT_TRUE(Editor().StoreSelection(store));
    // 4 bytes for the count and 17 for each of the 6 anchors, 106 in all. The click without Shift
    // cut the selected anchors down to one but dropped no component, so unselected anchors are
    // stored too.
    EXPECT_EQ(file.GetLength(), 4u + 6u * 17u) << "both components' anchors stay";
    // Escape empties the selection first, so what is found after restoring can only have come from
    // the stream.
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Escape), false, UT_String()));
    EXPECT_FALSE(Editor().SelectionExist());
    file.Reset();
    EXPECT_TRUE(Editor().RestoreSelection(store));
    EXPECT_EQ(Editor().GetAnchors().size(), 6u);
    // Checking a selected and an unselected anchor shows that each anchor's flag survives, not
    // only its position.
    EXPECT_TRUE(IsAnchorSelected(QPoint(120, 40)));
    EXPECT_FALSE(IsAnchorSelected(QPoint(100, 40)));

    Editor().SetEmptySelection();
    EXPECT_FALSE(Editor().SelectionExist());
}

TEST_F(ContourSelectionTest, a_drawing_changed_behind_the_editor_keeps_what_still_lies_on_its_strokes)
{
    AddLayer({Polyline({QPoint(20, 20), QPoint(60, 20), QPoint(60, 60)})});
    GR_Layer* other = AddLayer({Polyline({QPoint(100, 100), QPoint(150, 100)})});
    ASSERT_TRUE(Editor().SelectAll());
    // Three anchors from the first stroke and two from the second; only the first three can
    // outlive the erasing below.
    ASSERT_EQ(Editor().GetAnchors().size(), 5u);
    // Another tool's change (an undo step, a paste) erases the second layer.
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(m_manager->GetVectorToolContext());
    // The strokes are erased directly through the drawing access, not by a gesture, so the editor
    // has to notice by itself that part of its selection is gone.
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_VectorStroke* stroke : Strokes(other))
        access.Erase(stroke);
    access.EndOperations(true);
    EXPECT_EQ(Editor().GetCursor(UT_Point(150, 100)), 35) << "nothing left there";
    EXPECT_EQ(Editor().GetAnchors().size(), 3u);
    // The anchor is still selected, so the selection was trimmed to what remains and not rebuilt
    // or emptied.
    EXPECT_TRUE(IsAnchorSelected(QPoint(60, 20)));
    // Repainting happens at once, so the editor has to draw its reduced selection here, after the
    // strokes it once referred to are gone.
    m_view->repaint();
    Click(QPoint(150, 140));
    EXPECT_FALSE(Editor().SelectionExist());
}

} // namespace
