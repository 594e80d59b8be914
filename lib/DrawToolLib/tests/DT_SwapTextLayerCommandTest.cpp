// Text block changes recorded as whole-node swaps and run back and forth by
// the project's undo manager: typing, creation, deletion and reordering.

#include "DT_SwapTextLayerCommand.h"
#include "DT_DrawingFixture.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>

namespace {

using Type = DT_SwapTextLayerCommand::Type;
using vectortest::Position;

// Text blocks are addressed as {0, index}, with the index growing from the lowest block upwards.
// The drawing starts without blocks, so the first NewText yields index 0.
class SwapTextTest : public DT_DrawingFixture
{
protected:
    // The index must name an existing block, since the result is dereferenced unchecked. A node of
    // another type makes the reference cast throw std::bad_cast.
    GR_TextNode& NodeAt(unsigned index) const
    {
        return dynamic_cast<GR_TextNode&>(*Drawing().GetTextNodeAt(Position({0, index})));
    }
    // Records the change as the text tools do, before (or for a creation after) it.
    void Record(Type type, unsigned index, char const* label, UT_NodePosition second = {})
    {
        // After a reordering the node already sits at its new place, so it is looked up through
        // second[1], while the index still gives the place it came from.
        Undo().AddUndo(new DT_SwapTextLayerCommand(NodeAt(type == Type::kReordered ? second[1] : index),
                                                   Position({0, index}), Drawing(), type, nullptr, second),
                       UT_String(label));
    }
};

TEST_F(SwapTextTest, undo_of_typing_gives_the_former_text_back_and_redo_the_typed_one)
{
    NewText("Hello");
    const std::vector<unsigned char> before = Bytes();
    // The command must be made before the text changes, because it takes the former state from the
    // node as it is now.
    Undo().AddUndo(
        new DT_SwapTextLayerCommand(NodeAt(0), Position({0, 0}), Drawing(), Type::kModified, nullptr, {}),
        UT_String("Typing"));
    NodeAt(0).GetTextLayer()->insertString(UT_String(" world"));
    // Changes the layout as well as the text, so undo has to bring back the whole node and not
    // just its characters.
    NodeAt(0).GetTextLayer()->setTextWidth(200.0);
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(SwapTextTest, undo_of_a_creation_removes_the_block_and_redo_puts_it_back_in_its_place)
{
    NewText("below");
    NewText("above");
    const std::vector<unsigned char> before = Bytes();
    // The new block lands directly above block 0, at index 1, and pushes "above" to index 2. It
    // can be recorded only afterwards, since there is no node to hand over before.
    Batch([&](GR_DrawingAccess& access) {
        access.CreateTextLayerAbove(static_cast<UT_Node const*>(&NodeAt(0)));
    });
    NodeAt(1).GetTextLayer()->insertString(UT_String("middle"));
    Record(Type::kInserted, 1, "New Text");
    ExpectUndoAndRedoGiveBack(before);
    EXPECT_EQ(Drawing().GetTextRootnode()->CountImmediateChildren(), 3u);
}

TEST_F(SwapTextTest, undo_of_a_deletion_puts_the_block_back)
{
    NewText("one");
    NewText("two");
    const std::vector<unsigned char> before = Bytes();
    // Recorded while "one" is still in the tree; once it is erased, index 0 would name "two".
    Record(Type::kErased, 0, "Delete Text");
    Drawing().Erase(&NodeAt(0));
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(SwapTextTest, a_reordering_and_its_undo_move_the_block_back)
{
    for (char const* text : {"a", "b", "c"})
        NewText(text);
    const std::vector<unsigned char> before = Bytes();
    UT_NodePosition moved;
    Batch([&](GR_DrawingAccess& access) {
        // With three blocks at 0 to 2, position 3 is an insertion place past the top and {0, 0} is
        // the block to move. The place where it ends up comes back in moved, which Record needs to
        // find the node again.
        ASSERT_TRUE(access.MoveTextNode(Position({0, 3}), Position({0, 0}), moved));
    });
    Record(Type::kReordered, 0, "Arrange", moved);
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(SwapTextTest, a_missing_node_changes_nothing_and_a_missing_drawing_keeps_the_entry)
{
    NewText("kept");
    // Only block 0 exists, so position 4 leads nowhere. Execute then returns null: there is no
    // reverse step to keep.
    DT_SwapTextLayerCommand lost(NodeAt(0), Position({0, 4}), Drawing(), Type::kModified, nullptr, {});
    EXPECT_EQ(lost.Execute(), nullptr);

    DT_RecordingHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    AS_VectorGraphicLevelObj* gone = AddElement("E");
    Select(gone, 0);
    ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    NewText("gone");
    Record(Type::kModified, 0, "Typing");
    // Removes the element whose drawing the recorded step refers to. Undo must fail, show one
    // message and leave its entry in place, so the count stays at 1.
    m_scene->DeleteLevel(gone->GetLevelId(), false);
    EXPECT_FALSE(Undo().Undo());
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_EQ(handler.shown.size(), 1u);
    EXPECT_EQ(handler.shown[0], "DT_VectorDrawingCommand::GetDrawingWithInfo invalid level");
}

} // namespace

namespace {

TEST_F(SwapTextTest, undo_and_redo_reset_the_tool_and_give_its_selection_back)
{
    NewText("Hello");
    auto& brush = dynamic_cast<DT_FakeTool&>(*m_manager->GetDrawingTool());
    // The mark stands for the tool's selection. 3 is stored with the command and 5 is set before
    // the undo; undo gives 3 back and keeps 5 for the redo.
    brush.selectionMark = 3;
    Undo().AddUndo(new DT_SwapTextLayerCommand(NodeAt(0), Position({0, 0}), Drawing(), Type::kModified,
                                               DT_SwapTextLayerCommand::StoreCurrentToolSelection(*m_manager),
                                               {}),
                   UT_String("Typing"));
    NodeAt(0).GetTextLayer()->insertString(UT_String("!"));
    brush.selectionMark = 5;
    // Drops the earlier entries, so the reset counted below comes from the undo. In "1:7 reset"
    // the 1 is the vector context and the 7 the tool's id.
    m_log.clear();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(brush.selectionMark, 3);
    EXPECT_GE(std::count(m_log.begin(), m_log.end(), "1:7 reset"), 1);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(brush.selectionMark, 5);
}

} // namespace
