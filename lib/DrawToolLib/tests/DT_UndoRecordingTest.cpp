// Drawing edits recorded between the undo brackets of the tool manager and
// run back and forth by the project's undo manager: one step per bracket,
// the merging of the records of one node, the tool state that comes back
// with a step, the command slots tools store, and a step whose drawing is
// gone.

#include "DT_DrawingFixture.h"
#include "DT_Util.h"
#include "DT_VectorDrawingCommand.h"
#include "GR_LayerNode.h"
#include "UT_ComplexCommand.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <memory>

namespace {

using Event = GR_DrawingAccess::Event;
using vectortest::Position;

// The tests record in two ways. Step opens and closes the manager's own bracket, so the result is
// filed as an undo entry, while Record hands the bare command to the test, which can look at its
// records and then file it with AddUndo. Layers made outside both leave no entry, which is why the
// undo counts below start from zero.
class UndoRecordingTest : public DT_DrawingFixture
{
protected:
    // The records a bracket of edits leaves, without filing them.
    std::unique_ptr<DT_VectorDrawingCommand> Record(std::function<void()> const& edits)
    {
        // The listener sees just the events between AddListener and RemoveListener. It is a local
        // object, so it has to be unregistered before the function returns, or the drawing access
        // would keep a pointer to a dead object. The caller owns the command that Retrieve gives.
        DT_Util::UndoListener listener;
        Access().AddListener(&listener);
        edits();
        Access().RemoveListener(&listener);
        return std::unique_ptr<DT_VectorDrawingCommand>(listener.Retrieve());
    }
    // One batch with one insertion. Callers pass a different height each time, so that the strokes
    // added to a layer stay distinct.
    void AddStroke(GR_Layer* layer, double y)
    {
        Batch([&](GR_DrawingAccess& access) {
            access.Insert(Line(vectortest::Polyline({{-5.0, y}, {-1.0, y}})), layer);
        });
    }
    // Rebuilds the node stored in a record and counts its strokes, without putting the node into
    // the drawing. A node that is not a layer gives 0, the same as an empty layer, so compare the
    // result with a count known to be above zero.
    size_t Strokes(DB_MemFile& data)
    {
        std::unique_ptr<UT_Node> node(DT_CommandDrawing::LoadNode(data, Drawing()));
        auto* layer = dynamic_cast<GR_LayerNode*>(node.get());
        return layer && layer->GetLayer() ? layer->GetLayer()->GetStrokeCount() : 0;
    }
};

TEST_F(UndoRecordingTest,
       the_batches_of_one_bracket_are_one_step_under_its_label_and_undo_redo_give_the_same_bytes)
{
    GR_Layer* first = NewSquareLayer(0.0);
    // Taken after the first layer is made, so undo has to stop here and not at an empty drawing.
    const std::vector<unsigned char> before = Bytes();
    Step("IDS_DT_BRUSH_TOOL", [&] {
        NewSquareLayer(50.0);
        AddStroke(first, 3.0);
        // The move sits between edits that name nodes by position. The insertion after it is
        // recorded against the new order, so undo has to run the records backwards, and redo
        // forwards, to find the right nodes.
        Batch([&](GR_DrawingAccess& access) { access.MoveNode(Position({0, 0}), Position({0, 1})); });
        NewSquareLayer(100.0);
    });
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("IDS_DT_BRUSH_TOOL"));
    ExpectUndoAndRedoGiveBack(before);
}

// An insertion and the erasure of the same layer cancel out. While both layers exist the second
// stands above the first, at {0, 1}; once the first one's records are dropped, the surviving
// insertion must name {0, 0}, or a redo would aim at a place that is not there.
TEST_F(UndoRecordingTest, a_layer_made_and_erased_in_one_step_leaves_no_record_and_later_records_forget_it)
{
    auto command = Record([&] {
        GR_Layer* gone = NewSquareLayer(0.0);
        NewSquareLayer(50.0);
        Access().Erase(gone);
    });
    ASSERT_TRUE(command);
    ASSERT_EQ(command->GetRecords().size(), 1u);
    EXPECT_EQ(command->GetRecords().front().event.type, Event::Insert);
    EXPECT_EQ(command->GetRecords().front().event.from, Position({0, 0}));
}

// Unlike a lone layer, a group does not cancel out, because records of nodes inside it lie between
// its insertion and its erasure. The four edits, two creations, a stroke and the erasure, leave
// three records.
TEST_F(UndoRecordingTest, a_group_made_and_erased_in_one_step_keeps_both_records_with_its_content)
{
    NewSquareLayer(0.0);
    const std::vector<unsigned char> before = Bytes();
    auto command = Record([&] {
        Batch([&](GR_DrawingAccess& access) {
            access.CreateGroupNodeAt(Position({0, 1}));
            access.Insert(Line(vectortest::Square(50.0, 0.0, 10.0)),
                          access.CreateLayerNodeAt(GR_Layer::Default, Position({0, 1, 0}))->GetLayer());
        });
        Access().EraseNodeAt(Position({0, 1}));
    });
    ASSERT_EQ(command->GetRecords().size(), 3u);
    EXPECT_EQ(command->GetRecords().front().event.type, Event::Insert);
    EXPECT_EQ(command->GetRecords().back().event.type, Event::Erase);
    // Undo starts with this erasure and needs the stored content to rebuild the group before the
    // earlier records can be taken back.
    EXPECT_TRUE(command->GetRecords().back().data);
    // The edits have already been carried out, so the command is filed without being run, and
    // release passes it to the undo manager.
    Undo().AddUndo(command.release(), UT_String("IDS_DT_GROUP"));
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(UndoRecordingTest, a_node_changed_many_times_keeps_one_record_with_its_content_from_before_the_step)
{
    GR_Layer* layer = NewSquareLayer(0.0);
    // Read before recording starts: this is the count the snapshot has to show.
    const size_t original = layer->GetStrokeCount();
    auto modified = Record([&] {
        AddStroke(layer, 3.0);
        AddStroke(layer, 6.0);
    });
    ASSERT_EQ(modified->GetRecords().size(), 1u);
    EXPECT_EQ(modified->GetRecords().front().event.type, Event::Modify);
    // The snapshot dates from before the first stroke. Had the second stroke renewed it, it would
    // hold the stroke at 3.0 and undo would leave that one behind.
    EXPECT_EQ(Strokes(*modified->GetRecords().front().data), original);

    GR_Layer* other = NewSquareLayer(50.0);
    // Counted again, because the layer now holds the strokes at 3.0 and 6.0, which belong to the
    // state before the second recording.
    const size_t before = layer->GetStrokeCount();
    auto erased = Record([&] {
        AddStroke(layer, 8.0);
        NewSquareLayer(100.0);
        AddStroke(other, 3.0);
        Access().Erase(layer);
    });
    ASSERT_EQ(erased->GetRecords().size(), 3u); // the new layer, the other one, the erasure
    Event const& last = erased->GetRecords().back().event;
    EXPECT_EQ(last.type, Event::Erase); // the erasure replaced the modification, at the end
    EXPECT_EQ(last.from, Position({0, 0}));
    // The erasure is now the sole record of this layer, so it must carry the content from the
    // start of the step. The stroke at 8.0, added just before the erasure, must not be in it.
    EXPECT_EQ(Strokes(*erased->GetRecords().back().data), before);
}

// Moves are not merged with each other. The positions of the second move hold only in the order
// the first one leaves, so the two have to be taken back one after the other, last first.
TEST_F(UndoRecordingTest, every_move_is_a_record_and_undo_puts_the_layers_back_in_order)
{
    for (double x : {0.0, 50.0, 100.0})
        NewSquareLayer(x);
    const std::vector<unsigned char> before = Bytes();
    auto command = Record([&] {
        Batch([&](GR_DrawingAccess& access) { access.MoveNode(Position({0, 0}), Position({0, 2})); });
        Batch([&](GR_DrawingAccess& access) { access.MoveNode(Position({0, 3}), Position({0, 0})); });
    });
    ASSERT_EQ(command->GetRecords().size(), 2u);
    Undo().AddUndo(command.release(), UT_String("IDS_DT_ARRANGE"));
    ExpectUndoAndRedoGiveBack(before);
}

// The stroke is recorded while the layers stand in their moved order. Undo therefore has to give
// back the content before it reverses the move, or the content would land in the wrong layer.
TEST_F(UndoRecordingTest, a_layer_moved_then_changed_in_one_step_gets_its_content_back)
{
    NewSquareLayer(0.0);
    GR_Layer* moved = NewSquareLayer(50.0);
    const std::vector<unsigned char> before = Bytes();
    Step("IDS_DT_ARRANGE", [&] {
        Batch([&](GR_DrawingAccess& access) { access.MoveNode(Position({0, 0}), Position({0, 1})); });
        AddStroke(moved, 3.0);
    });
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(UndoRecordingTest, a_command_without_records_has_no_reverse_and_a_bracket_without_change_no_step)
{
    DT_VectorDrawingCommand empty;
    // Execute returns the command that reverses what it did; with no records there is nothing to
    // reverse, and it returns null.
    EXPECT_EQ(empty.Execute(), nullptr);
    // An empty bracket is dropped at its end, otherwise the user would meet an undo that changes
    // nothing.
    Step("IDS_DT_BRUSH_TOOL", [] {});
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

// A cancelled bracket takes its edits back and files nothing; the next
// bracket records on its own.
TEST_F(UndoRecordingTest, a_cancelled_bracket_leaves_the_drawing_as_it_was_and_no_step)
{
    GR_Layer* first = NewSquareLayer(0.0);
    const std::vector<unsigned char> before = Bytes();
    // The bracket is opened by hand here because Step would close it by filing. The edits include
    // a layer that is changed and then erased, so cancelling has to bring it back with its content
    // from before the stroke.
    Context().BeginUndo(UT_String("IDS_DT_EXTRACT_CENTER_LINE"));
    NewSquareLayer(50.0);
    AddStroke(first, 3.0);
    Batch([&](GR_DrawingAccess& access) { access.Erase(first); });
    Context().CancelUndo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);

    // The cancelled records must not leak into this bracket. The bytes taken at the start still
    // serve as the expected state, since cancelling returned the drawing to them.
    Step("IDS_DT_BRUSH_TOOL", [&] { NewSquareLayer(100.0); });
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(UndoRecordingTest, undo_and_redo_reset_the_tool_and_bring_back_position_and_tool_selection)
{
    auto& brush = dynamic_cast<DT_FakeTool&>(*m_manager->GetDrawingTool());
    // The edit is made on m_level at frame 2, and undo is called from another level at frame 4, so
    // a return to the first position can come only from the step itself.
    AS_DopeSheetLevelObj* other = AddElement("E");
    Select(m_level, 2);
    brush.selectionMark = 7; // the tool's selection when the edit starts
    Step("IDS_DT_BRUSH_TOOL", [&] { NewSquareLayer(0.0); });
    brush.selectionMark = 9; // and when the undo comes

    Select(other, 4);
    // Drops the entries written by the selections above, so that the reset counted below belongs
    // to the undo.
    m_log.clear();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 2);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), m_level);
    EXPECT_GE(std::count(m_log.begin(), m_log.end(), "1:7 reset"), 1);
    // The tool state is exchanged, not just restored: undo puts back 7 and keeps the 9 it found
    // for the redo, which then brings 9 back.
    EXPECT_EQ(brush.selectionMark, 7);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(brush.selectionMark, 9);
}

TEST_F(UndoRecordingTest, command_slots_give_back_none_one_command_or_a_group)
{
    GR_Layer* layer = NewSquareLayer(0.0);
    // Each call adds one more stroke to the same layer and gives up ownership of the command,
    // which the group or the unique_ptr below takes over.
    auto record = [&](double y) { return Record([&] { AddStroke(layer, y); }).release(); };
    auto bytesOf = [](UT_Command const* command) {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        DT_Util::StoreCommand(store, command);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    };
    UT_ComplexCommand group;
    group.AddCommand(record(3.0));
    group.AddCommand(record(6.0));
    UT_ComplexCommand single;
    single.AddCommand(record(8.0));
    std::unique_ptr<UT_Command> one(record(9.0));
    const std::vector<UT_Command const*> commands{nullptr, one.get(), &group, &single};
    // Each command is stored, loaded and stored again. The bytes of the two stores are compared,
    // which covers the content of the records without comparing the objects. A null command has to
    // come back as null.
    for (UT_Command const* command : commands) {
        const std::vector<unsigned char> bytes = bytesOf(command);
        DB_MemFile file;
        file.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
        CPersistentStore store(&file, true);
        std::unique_ptr<UT_Command> loaded(DT_Util::LoadCommand(store));
        EXPECT_EQ(loaded == nullptr, command == nullptr);
        EXPECT_EQ(bytesOf(loaded.get()), bytes);
        // Loading must consume exactly what storing wrote. A tool keeps further data behind its
        // slot, and a byte too many or too few would shift the reading of it.
        EXPECT_EQ(file.GetBytesLeft(), 0u);
    }
    EXPECT_EQ(bytesOf(&single), bytesOf(single.GetCommand(0))); // a group of one is its member
}

TEST_F(UndoRecordingTest, a_damaged_command_slot_is_refused)
{
    DB_MemFile file;
    CPersistentStore out(&file, true);
    out << std::int32_t(1) << true << true; // a snapshot announced, then nothing
    CPersistentStore in(&file, true);
    // The delete frees the command should loading succeed after all, so that a failing test does
    // not leak.
    EXPECT_ANY_THROW(delete DT_Util::LoadCommand(in));
}

// A step over two drawings whose first one is then deleted: run in
// recording order backwards, the second drawing's record would go first.
class GoneDrawingTest : public UndoRecordingTest
{
protected:
    // Builds a step with one record in each of two drawings, the first of which then disappears
    // with its level. An ASSERT inside the lambda leaves just the lambda, but its fatal failure
    // still keeps the test body from running.
    void SetUp() override
    {
        UndoRecordingTest::SetUp();
        m_kept = NewSquareLayer(0.0);
        AS_VectorGraphicLevelObj* gone = AddElement("E");
        m_step = Record([&] {
            Select(gone, 0);
            ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
            NewSquareLayer(0.0);
            // Back to the first level before the stroke, so that it is recorded against the
            // drawing that holds m_kept.
            Select(m_level, 0);
            AddStroke(m_kept, 3.0);
        });
        ASSERT_EQ(m_step->GetRecords().size(), 2u);
        m_scene->DeleteLevel(gone->GetLevelId(), false);
    }
    // Expects one filed entry and calls undo once. A partial undo would take the stroke out of the
    // kept drawing before reaching the missing one, and the bytes would then differ from those
    // drawn. The entry must stay on the undo side, with nothing for redo and a single message.
    void ExpectRefused(std::vector<unsigned char> const& drawn)
    {
        EXPECT_FALSE(Undo().Undo());
        EXPECT_EQ(Bytes(), drawn);
        EXPECT_EQ(Undo().GetUndoCount(), 1u);
        EXPECT_EQ(Undo().GetRedoCount(), 0u);
        ASSERT_EQ(m_handler.shown.size(), 1u);
        EXPECT_EQ(m_handler.shown.back(), "DT_VectorDrawingCommand::GetDrawingWithInfo invalid level");
    }

    DT_RecordingHandler m_handler;
    // Declared after the handler whose address it takes: members are destroyed in reverse order,
    // so the setter goes while the handler still exists.
    UT_MsgHandlerSetter m_setter{&m_handler};
    GR_Layer* m_kept = nullptr;
    std::unique_ptr<DT_VectorDrawingCommand> m_step;
};

TEST_F(GoneDrawingTest, the_step_changes_nothing_keeps_its_entry_and_says_why)
{
    const std::vector<unsigned char> drawn = Bytes();
    Undo().AddUndo(m_step.release(), UT_String("IDS_DT_BRUSH_TOOL"));
    ExpectRefused(drawn);
}

// Undoing the group runs the later command first, and it succeeds by removing the stroke at 6.0.
// Then the older one refuses, so the group has to put that stroke back to end where it began.
TEST_F(GoneDrawingTest, within_a_group_the_commands_run_before_it_are_taken_back)
{
    auto later = Record([&] { AddStroke(m_kept, 6.0); });
    const std::vector<unsigned char> drawn = Bytes();
    Undo().OpenUndoMark();
    Undo().AddUndo(m_step.release(), UT_String());
    Undo().AddUndo(later.release(), UT_String());
    // The mark joins both commands into one entry under this label, which is why the members are
    // filed with empty labels and the undo count stays 1.
    Undo().CloseUndoMark(UT_String("IDS_DT_BRUSH_TOOL"));
    ExpectRefused(drawn);
}

} // namespace
