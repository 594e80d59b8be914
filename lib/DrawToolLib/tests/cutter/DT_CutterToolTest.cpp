// The scissor tool's floating piece: pressed without motion it commits
// nothing; each drag and release (move, scale, Alt lattice) commits the
// piece's place as one undo step while it keeps floating; undo gives the
// fresh piece back; deletion, copy, cut and paste; commits keep every text
// block once; the piece is drawn washed out with blue outlines.

#include "DT_CutterToolFixture.h"
#include "GR_GraphicOpsCanvas.h"
#include "UT_Rect.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// Plays mouse, key and clipboard actions on a piece cut round square A and checks what reaches the
// real drawing. A typical test takes the drawing's bytes, cuts, acts, then reads the undo count,
// the step's label and the place of A's fill. Cutting leaves those bytes alone, so a difference
// comes from a commit. Positions are view pixels, with A starting at 20 .. 60 on both axes, and
// expected boxes follow from adding the drag's offset.
class CutterToolTest : public DT_CutterToolFixture
{
protected:
    // A's fill in the real drawing, wherever its layer is now.
    GR_Box2d FillOfA() const
    {
        // Looks through the current layers because a commit replaces them and m_a may no longer be
        // valid. The limit of 110 tells A from B, whose left edge is at 120; it holds as long as a
        // test keeps A's left edge below it.
        std::vector<GR_Box2d> zones;
        for (GR_Layer* layer : TopLevelLayers())
            for (GR_Box2d const& zone : FilledZones(layer))
                if (zone.GetMin().x < 110)
                    zones.push_back(zone);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value;
        // the empty box then avoids front() on an empty vector.
        EXPECT_EQ(zones.size(), 1u);
        return zones.empty() ? GR_Box2d() : zones.front();
    }
    static void ExpectBox(GR_Box2d const& box, double x0, double y0, double x1, double y1)
    {
        EXPECT_NEAR(box.GetMin().x, x0, 0.6);
        EXPECT_NEAR(box.GetMin().y, y0, 0.6);
        EXPECT_NEAR(box.GetMax().x, x1, 0.6);
        EXPECT_NEAR(box.GetMax().y, y1, 0.6);
    }
};

TEST_F(CutterToolTest, a_press_without_motion_commits_nothing_and_each_drag_commits_one_cutter_step)
{
    const std::vector<unsigned char> before = Bytes();
    CutA();
    // Beside the pivot at the piece's centre.
    Click({30, 35});
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_EQ(Cutter().GetLatticeState(), DT_CutterTool::kFreshPiece);

    // From the press to the last point is (+30, +20), so A's box 20, 20, 60, 60 becomes 50, 40,
    // 90, 80.
    Drag({{30, 35}, {40, 40}, {60, 55}});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CUTTER_TOOL"));
    ExpectBox(FillOfA(), 50, 40, 90, 80);
    EXPECT_EQ(Cutter().GetLatticeState(), DT_CutterTool::kLatticeCommitted);
    ASSERT_TRUE(Cutter().SelectionExist()) << "the piece keeps floating";
    const std::vector<unsigned char> moved = Bytes();

    // Pressed again without motion: still nothing.
    Click({60, 55});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Bytes(), moved);

    // Starts on the piece's new place, off its centre, now at (70, 60). The offset (-10, +10) adds
    // to the first move: 50, 40 becomes 40, 50.
    Drag({{60, 55}, {50, 55}, {50, 65}});
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    ExpectBox(FillOfA(), 40, 50, 80, 90);
    EXPECT_EQ(TopLevelLayers().size(), 2u) << "B and the piece, nothing doubled";

    // The first undo must stop at the state after the first drag, which shows that the two drags
    // were not merged into one step.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), moved);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
    // The snapshot cuts the drawing again: the piece floats where it was cut.
    EXPECT_TRUE(Cutter().SelectionExist());
    EXPECT_EQ(Cutter().GetLatticeState(), DT_CutterTool::kFreshPiece);
}

TEST_F(CutterToolTest, a_commit_keeps_each_text_block_once)
{
    // The text stands at (90, 130), outside the cut round A, so it is not in the piece and must
    // survive as part of the rest.
    AddText("Hi", Model(90, 130));
    ASSERT_EQ(TextCount(), 1u);
    CutA();
    Drag({{30, 35}, {40, 40}, {60, 55}});
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(TextCount(), 1u);
    // The second commit works on a drawing that has already been committed once, where a block
    // added again would raise the count to 2.
    Drag({{60, 55}, {50, 55}, {50, 65}});
    EXPECT_EQ(TextCount(), 1u);
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(TextCount(), 1u);
}

TEST_F(CutterToolTest, a_frame_handle_scales_the_piece_as_one_step)
{
    CutA();
    UT_Rect frame;
    DT_SelectableObjectManipulator::GetSelectionRect(Cutter().GetSelectionBoundingBox(), Ops(), frame);
    // The middle of the frame's right side, taken from the frame as computed and not from A's box.
    const QPoint right(frame.right, (frame.top + frame.bottom) / 2);
    Drag({right, right + QPoint(10, 0), right + QPoint(20, 0)});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CUTTER_TOOL"));
    // Tells scaling from moving: a move by 20 would put the left edge at 40 and keep the width at
    // 40. Here the left edge and the height stay, and the width grows past 50.
    const GR_Box2d fill = FillOfA();
    EXPECT_NEAR(fill.GetMin().x, 20, 0.6);
    EXPECT_GT(fill.GetWidth(), 50);
    EXPECT_NEAR(fill.GetHeight(), 40, 0.6);
}

TEST_F(CutterToolTest, with_alt_a_lattice_corner_deforms_the_piece_as_a_lattice_step)
{
    const std::vector<unsigned char> before = Bytes();
    CutA();
    // Point 0 is the upper left corner, as the checks below show: pulling it by (-10, -5) lowers
    // both minimums while the right edge stays at 60.
    const GR_Point2d corner = Device(Cutter().GetLattice().GetCurrentLattice()[0]);
    // Rounded to the nearest pixel, since a plain cast would cut the fraction off and could miss
    // the corner by almost a pixel.
    const QPoint press(static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)));
    Hold(Qt::AltModifier);
    Drag({press, press + QPoint(-6, -2), press + QPoint(-10, -5)});
    Release();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_LATICE_TOOL"));
    EXPECT_NE(Bytes(), before);
    EXPECT_TRUE(Cutter().SelectionExist());
    const GR_Box2d fill = FillOfA();
    EXPECT_LT(fill.GetMin().x, 19);
    EXPECT_LT(fill.GetMin().y, 19);
    EXPECT_NEAR(fill.GetMax().x, 60, 0.6);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(CutterToolTest, with_alt_a_press_on_the_pivot_does_nothing_and_an_arrow_nudges_the_piece_as_one_step)
{
    const std::vector<unsigned char> before = Bytes();
    CutA();
    const GR_Box2d piece = Cutter().GetSelectionBoundingBox();
    Hold(Qt::AltModifier);
    // Starts at (40, 40), the centre of A's box, where the pivot lies.
    Drag({{40, 40}, {50, 50}, {60, 60}});
    Release();
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // No new cut either: the piece is still all of A.
    ASSERT_TRUE(Cutter().SelectionExist());
    EXPECT_EQ(Cutter().GetSelectionBoundingBox().GetMin(), piece.GetMin());
    EXPECT_EQ(Cutter().GetSelectionBoundingBox().GetMax(), piece.GetMax());

    // Alt has been released by now, so this is the plain arrow key. The distance is left open; the
    // left edge just has to pass 20.
    Key(Qt::Key_Right);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CUTTER_TOOL"));
    EXPECT_GT(FillOfA().GetMin().x, 20);
    EXPECT_EQ(Cutter().GetLatticeState(), DT_CutterTool::kLatticeCommitted);
    EXPECT_TRUE(Cutter().SelectionExist());
}

TEST_F(CutterToolTest, delete_takes_the_piece_out_in_one_cutter_step)
{
    const std::vector<unsigned char> before = Bytes();
    CutA();
    m_manager->OnClear();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CUTTER_TOOL"));
    ASSERT_EQ(TopLevelLayers().size(), 1u);
    // The layer left is recognised as B by its stroke count.
    EXPECT_EQ(StrokeCount(TopLevelLayers()[0]), m_bStrokes);
    EXPECT_FALSE(Cutter().SelectionExist());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(CutterToolTest, the_piece_is_copied_cut_and_pasted_as_a_fresh_piece)
{
    // The clipboard is shared by the whole process, so content from an earlier test could
    // otherwise be pasted.
    QGuiApplication::clipboard()->clear();
    const std::vector<unsigned char> before = Bytes();
    CutA();
    m_manager->copy();
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    m_manager->paste();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_PASTE_OBJECT"));
    // A, B and the pasted layer, which comes last; the assertion also guards the index 2 below.
    ASSERT_EQ(TopLevelLayers().size(), 3u);
    EXPECT_EQ(FilledZones(TopLevelLayers()[2]).size(), 1u);
    EXPECT_EQ(Cutter().GetLatticeState(), DT_CutterTool::kFreshPiece);
    EXPECT_EQ(Cutter().GetPieceLayers().size(), 1u);

    // Cut takes the pasted piece out again in one step of its own.
    m_manager->cut();
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    // Two steps were recorded, yet the bytes match the start because the cut removes just what the
    // paste added.
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(Cutter().SelectionExist());
}

TEST_F(CutterToolTest, select_all_floats_the_whole_drawing_and_changes_nothing)
{
    const std::vector<unsigned char> before = Bytes();
    ASSERT_TRUE(Cutter().SelectAll());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Cutter().GetPieceLayers().size(), 2u);
    // The positions refer to the piece's own drawing, so they are looked up there and not in the
    // user's.
    for (UT_NodePosition const& position : Cutter().GetPieceLayers())
        EXPECT_EQ(FilledZones(Cutter().GetPieceDrawing()->GetLayerAt(position)).size(), 1u);
}

TEST_F(CutterToolTest, the_piece_is_drawn_washed_out_with_blue_outlines_and_the_pointer_follows_ctrl)
{
    CGraphicOps& ops = Ops();
    EXPECT_FALSE(Cutter().DrawCurrentDrawing(ops)) << "without a piece the view draws the drawing";
    // The point (100, 140) lies over neither A nor B, so between the two readings just the Ctrl
    // key differs.
    EXPECT_EQ(Cutter().GetCursor(UT_Point(100, 140)), 27);
    Hold(Qt::ControlModifier);
    EXPECT_EQ(Cutter().GetCursor(UT_Point(100, 140)), 48);
    Release();

    CutA();
    DT_RecordingCanvas& canvas = m_view->BackEnd();
    // Emptied after the cut, so the colours found below come from the draw call alone.
    canvas.colours.clear();
    {
        // Not used by name: the object matters by being alive during the draw call, and the block
        // ends it before the colours are read.
        GR_GraphicOpsCanvas drawing(ops, &canvas);
        EXPECT_TRUE(Cutter().DrawCurrentDrawing(ops));
    }
    const VS_RGBA blue{64, 128, 255, 255};
    EXPECT_NE(std::find(canvas.colours.begin(), canvas.colours.end(), blue), canvas.colours.end());
}

} // namespace
