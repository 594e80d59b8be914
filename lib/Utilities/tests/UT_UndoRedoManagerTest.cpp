#include "UT_UndoRedoManager.h"
#include "UT_ComplexCommand.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_RecordingCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Lines = std::vector<std::string>;

class UndoRedoManagerTest : public ::testing::Test
{
protected:
    // Runs a command named `name` and files its reverse under the same label.
    bool Do(const std::string& name, unsigned int size = 500)
    {
        UT_RecordingCommand command(log, name, size);
        return manager.ExecuteCommand(&command, UT_String(name));
    }
    void DoMany(int count, unsigned int size = 500)
    {
        for (int i = 0; i < count; ++i)
            Do("c" + std::to_string(i), size);
    }

    UT_CommandLog log;
    UT_UndoRedoManager manager;
};

TEST_F(UndoRedoManagerTest, undo_and_redo_move_the_newest_entry_between_lists_with_its_label)
{
    EXPECT_TRUE(manager.IsUndoListEmpty());
    EXPECT_EQ(manager.GetUndoLabel(), UT_String());
    EXPECT_EQ(manager.GetRedoLabel(), UT_String());
    EXPECT_FALSE(manager.Undo());
    EXPECT_FALSE(manager.Redo());

    EXPECT_TRUE(Do("move"));
    EXPECT_TRUE(Do("paint"));
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("paint"));

    log.lines.clear();
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(log.lines, (Lines{"ctx:~paint", "~paint"}));
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("move"));
    EXPECT_EQ(manager.GetRedoLabel(), UT_String("paint"));

    log.lines.clear();
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(log.lines, (Lines{"ctx:paint", "paint"}));
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("paint"));
    EXPECT_TRUE(manager.IsRedoListEmpty());

    // Filing a new step forgets what could be redone.
    manager.Undo();
    EXPECT_FALSE(manager.IsRedoListEmpty());
    Do("erase");
    EXPECT_TRUE(manager.IsRedoListEmpty());
    EXPECT_EQ(manager.GetUndoCount(), 2u);
}

TEST_F(UndoRedoManagerTest, a_command_without_reverse_empties_both_lists_and_marks_everything_modified)
{
    DoMany(3);
    manager.SetAnimationSetUnmodifiedMarker();
    manager.SetGlobalTemplatesUnmodifiedMarker();
    manager.Undo();

    UT_RecordingCommand once(log, "once", 500, false);
    EXPECT_FALSE(manager.ExecuteCommand(&once, UT_String("once")));
    EXPECT_TRUE(manager.IsUndoListEmpty());
    EXPECT_TRUE(manager.IsRedoListEmpty());
    EXPECT_TRUE(manager.IsModified(true));
    EXPECT_TRUE(manager.IsModified(false));
    EXPECT_EQ(log.alive, 1); // only the caller's command is left
}

TEST_F(UndoRedoManagerTest, a_reverse_without_reverse_drops_its_entry_and_the_opposite_list)
{
    Do("a");
    manager.AddUndo(new UT_RecordingCommand(log, "last", 500, false), UT_String("last"));
    Do("b");
    manager.Undo(); // b goes to the redo list
    EXPECT_FALSE(manager.IsRedoListEmpty());

    EXPECT_TRUE(manager.Undo()); // "last" has no reverse
    EXPECT_TRUE(manager.IsRedoListEmpty());
    EXPECT_EQ(manager.GetUndoCount(), 1u);
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("a"));
}

TEST_F(UndoRedoManagerTest, modified_state_follows_the_undo_list_length)
{
    manager.SetAnimationSetUnmodifiedMarker();
    manager.SetGlobalTemplatesUnmodifiedMarker();
    EXPECT_FALSE(manager.IsModified(false));

    DoMany(5);
    manager.SetAnimationSetUnmodifiedMarker();
    // The templates were saved at length 0, the project at 5.
    EXPECT_TRUE(manager.IsModified(true));
    EXPECT_TRUE(manager.IsModified(false));
    manager.SetGlobalTemplatesUnmodifiedMarker();
    EXPECT_FALSE(manager.IsModified(false));

    manager.Undo();
    manager.Undo();
    EXPECT_TRUE(manager.IsModified(false));
    manager.Redo();
    manager.Redo();
    EXPECT_FALSE(manager.IsModified(false));

    // Undo twice and do something new: the saved state cannot be reached again.
    manager.Undo();
    manager.Undo();
    Do("new");
    manager.Undo();
    manager.Undo();
    manager.Redo();
    manager.Redo();
    manager.Undo();
    EXPECT_EQ(manager.GetUndoCount(), 3u);
    EXPECT_TRUE(manager.IsModified(false));
    manager.Redo();
    manager.Redo();
    manager.Redo();
    EXPECT_TRUE(manager.IsModified(true));
}

TEST_F(UndoRedoManagerTest, templates_only_ignores_the_project_marker)
{
    DoMany(2);
    manager.SetGlobalTemplatesUnmodifiedMarker();
    EXPECT_FALSE(manager.IsModified(true));
    EXPECT_TRUE(manager.IsModified(false)); // the project was saved at 0
    manager.SetAnimationSetUnmodifiedMarker();
    EXPECT_FALSE(manager.IsModified(false));
}

TEST_F(UndoRedoManagerTest, clipping_shifts_the_save_markers)
{
    DoMany(900);
    manager.SetAnimationSetUnmodifiedMarker();
    DoMany(50);
    manager.ClipUndo(200);
    EXPECT_EQ(manager.GetUndoCount(), 750u);
    for (int i = 0; i < 50; ++i)
        manager.Undo();
    EXPECT_EQ(manager.GetUndoCount(), 700u);
    manager.SetGlobalTemplatesUnmodifiedMarker();
    EXPECT_FALSE(manager.IsModified(false)); // project marker 900 became 700
}

TEST_F(UndoRedoManagerTest, the_entry_limit_is_tested_before_appending)
{
    DoMany(1000);
    EXPECT_EQ(manager.GetUndoCount(), 1000u);
    Do("1001");
    EXPECT_EQ(manager.GetUndoCount(), 1001u);
    Do("1002");
    EXPECT_EQ(manager.GetUndoCount(), 802u);
    // The oldest went: the first undo entry left is the 201st filed.
    for (int i = 0; i < 801; ++i)
        manager.Undo();
    log.lines.clear();
    manager.Undo();
    EXPECT_EQ(log.lines.back(), "~c200");
    EXPECT_FALSE(manager.Undo());
}

TEST_F(UndoRedoManagerTest, the_byte_limit_drops_the_oldest_fifth_and_counts_what_remains)
{
    // 5,000,000 bytes a step: the fifth step passes 20,000,000 and drops the
    // oldest entry (the first to pass 4,000,000 on its own).
    DoMany(4, 5000000);
    EXPECT_EQ(manager.GetUndoCount(), 4u);
    Do("e", 5000000);
    EXPECT_EQ(manager.GetUndoCount(), 4u);
    // The recount after a trim covers the entries that were there, not the new one.
    Do("f", 5000000);
    EXPECT_EQ(manager.GetUndoCount(), 5u);
    Do("g", 5000000);
    EXPECT_EQ(manager.GetUndoCount(), 5u);

    // Small entries are dropped together until more than 4,000,000 bytes are gone.
    UT_UndoRedoManager small;
    for (int i = 0; i < 21; ++i) {
        UT_RecordingCommand command(log, "s", 990000);
        small.ExecuteCommand(&command, UT_String("s"));
    }
    // 21 x 990,000 = 20,790,000: five entries (4,950,000 bytes) go.
    EXPECT_EQ(small.GetUndoCount(), 16u);
}

TEST_F(UndoRedoManagerTest, a_mark_files_its_reverses_as_one_step)
{
    manager.OpenUndoMark();
    EXPECT_TRUE(manager.IsUndoMarkOpen());
    Do("a");
    Do("b");
    manager.AddUndo(std::make_unique<UT_RecordingCommand>(log, "~c"), UT_String("ignored"));
    manager.AddUndo(nullptr, UT_String("ignored"));
    EXPECT_TRUE(manager.IsUndoListEmpty());
    manager.CloseUndoMark(UT_String("drag"), new UT_RecordingCommand(log, "refresh"));
    EXPECT_FALSE(manager.IsUndoMarkOpen());
    EXPECT_EQ(manager.GetUndoCount(), 1u);
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("drag"));

    log.lines.clear();
    manager.Undo();
    EXPECT_EQ(log.lines, (Lines{"ctx:~c", "~c", "ctx:~b", "~b", "ctx:~a", "~a", "refresh"}));
    log.lines.clear();
    manager.Redo();
    EXPECT_EQ(log.lines, (Lines{"ctx:a", "a", "ctx:b", "b", "ctx:c", "c", "~refresh"}));
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("drag"));
}

TEST_F(UndoRedoManagerTest, an_empty_mark_files_nothing_and_leaves_the_update_command_to_its_caller)
{
    Do("a");
    manager.Undo();
    manager.OpenUndoMark();
    auto update = std::make_unique<UT_RecordingCommand>(log, "refresh");
    manager.CloseUndoMark(UT_String("nothing"), update.get());
    EXPECT_FALSE(manager.IsUndoMarkOpen());
    EXPECT_TRUE(manager.IsUndoListEmpty());
    EXPECT_EQ(manager.GetRedoCount(), 1u);
    // Closing without an open mark is harmless too.
    manager.CloseUndoMark(UT_String("nothing"), update.get());
}

TEST_F(UndoRedoManagerTest, reopening_or_cancelling_a_mark_discards_its_commands)
{
    manager.OpenUndoMark();
    Do("a");
    manager.OpenUndoMark();
    Do("b");
    manager.CloseUndoMark(UT_String("b only"));
    log.lines.clear();
    manager.Undo();
    EXPECT_EQ(log.lines, (Lines{"ctx:~b", "~b"}));

    manager.OpenUndoMark();
    Do("c");
    manager.CancelUndoMark();
    EXPECT_FALSE(manager.IsUndoMarkOpen());
    EXPECT_TRUE(manager.IsUndoListEmpty());
    EXPECT_EQ(manager.GetRedoLabel(), UT_String("b only"));
    EXPECT_EQ(log.alive, 1); // "b" on the redo list
}

TEST_F(UndoRedoManagerTest, reverting_a_mark_takes_back_its_commands_last_first_and_files_nothing)
{
    Do("kept");
    Do("undone");
    manager.Undo();
    manager.OpenUndoMark();
    Do("x");
    Do("y");
    log.lines.clear();
    EXPECT_TRUE(manager.RevertUndoMark());
    EXPECT_EQ(log.lines, (Lines{"ctx:~y", "~y", "ctx:~x", "~x"}));
    EXPECT_FALSE(manager.IsUndoMarkOpen());
    // The history is as it was: nothing to undo for the mark, and what could
    // be redone before still can.
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("kept"));
    EXPECT_EQ(manager.GetRedoLabel(), UT_String("undone"));
    EXPECT_EQ(log.alive, 2);
    // Without an open mark there is nothing to take back.
    log.lines.clear();
    EXPECT_TRUE(manager.RevertUndoMark());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UndoRedoManagerTest, clearing_releases_every_command)
{
    DoMany(3);
    manager.Undo();
    manager.OpenUndoMark();
    Do("open");
    manager.ClearAll();
    EXPECT_TRUE(manager.IsUndoListEmpty());
    EXPECT_TRUE(manager.IsRedoListEmpty());
    EXPECT_TRUE(manager.IsModified(true));
    EXPECT_EQ(log.alive, 1); // the open mark's reverse
    {
        UT_UndoRedoManager other;
        UT_RecordingCommand command(log, "x");
        other.ExecuteCommand(&command, UT_String("x"));
        other.OpenUndoMark();
        other.ExecuteCommand(&command, UT_String("x"));
    }
    EXPECT_EQ(log.alive, 1);
}

} // namespace

namespace {

// A command that cannot run: it throws and changes nothing.
class FailingCommand : public UT_Command
{
public:
    UT_Command* Execute() override { throw std::runtime_error("the drawing is gone"); }
};

class ShownHandler : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        shown.push_back(text);
        return 1;
    }
    std::vector<UT_String> shown;
};

TEST_F(UndoRedoManagerTest, a_command_that_fails_keeps_its_entry_and_reports_through_the_message_handler)
{
    ShownHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    Do("a");
    // In a group, the member that ran before the failing one is taken back.
    manager.OpenUndoMark();
    manager.AddUndo(new FailingCommand, UT_String());
    manager.AddUndo(new UT_RecordingCommand(log, "b"), UT_String());
    manager.CloseUndoMark(UT_String("group"));
    log.lines.clear();

    EXPECT_FALSE(manager.Undo());
    EXPECT_EQ(manager.GetUndoCount(), 2u);
    EXPECT_EQ(manager.GetUndoLabel(), UT_String("group"));
    EXPECT_TRUE(manager.IsRedoListEmpty());
    EXPECT_EQ(log.lines, (Lines{"ctx:b", "b", "ctx:~b", "~b"}));
    ASSERT_EQ(handler.shown.size(), 1u);
    EXPECT_EQ(handler.shown[0], UT_String("the drawing is gone"));
}

} // namespace
