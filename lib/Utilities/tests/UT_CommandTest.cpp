/*
 * Tests the default command size and how a group runs, reverses, measures and owns its members and
 * its update command. Recording commands write their name to a log when run and ctx: with the name
 * when their context is restored; a reverse carries a leading ~. The log also counts living
 * commands, so it must be declared before the groups and outlive them.
 */
#include "UT_ComplexCommand.h"
#include "UT_RecordingCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lines = std::vector<std::string>;

TEST(UT_Command, size_defaults_to_five_hundred_bytes)
{
    UT_PlainCommand command;
    EXPECT_EQ(command.GetSize(), 500u);
    std::unique_ptr<UT_Command> reverse(command.Execute());
    ASSERT_NE(reverse, nullptr);
    // Nothing is expected of these two calls except that they return.
    reverse->RestoreContext();
    reverse->Dump();
}

TEST(UT_ComplexCommand, members_run_last_added_first_each_after_its_context)
{
    UT_CommandLog log;
    UT_ComplexCommand group;
    group.AddCommand(new UT_RecordingCommand(log, "a"));
    group.AddCommand(new UT_RecordingCommand(log, "b"));
    group.AddCommand(new UT_RecordingCommand(log, "c"));

    std::unique_ptr<UT_Command> undo(group.Execute());
    EXPECT_EQ(log.lines, (Lines{"ctx:c", "c", "ctx:b", "b", "ctx:a", "a"}));

    // The reverse group undoes the newest change first, so redo runs oldest first.
    log.lines.clear();
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(log.lines, (Lines{"ctx:~a", "~a", "ctx:~b", "~b", "ctx:~c", "~c"}));
    log.lines.clear();
    // Reversing twice gives back the first order and the plain names, so a step can be undone and
    // redone repeatedly.
    std::unique_ptr<UT_Command> undoAgain(redo->Execute());
    EXPECT_EQ(log.lines, (Lines{"ctx:c", "c", "ctx:b", "b", "ctx:a", "a"}));
}

TEST(UT_ComplexCommand, a_member_without_reverse_is_left_out_of_the_result)
{
    UT_CommandLog log;
    UT_ComplexCommand group;
    group.AddCommand(new UT_RecordingCommand(log, "a"));
    // The last argument makes a command that returns no reverse.
    group.AddCommand(new UT_RecordingCommand(log, "b", 500, false));
    group.AddCommand(new UT_RecordingCommand(log, "c"));

    std::unique_ptr<UT_Command> result(group.Execute());
    auto* reverse = dynamic_cast<UT_ComplexCommand*>(result.get());
    ASSERT_NE(reverse, nullptr);
    ASSERT_EQ(reverse->GetCommandCount(), 2u);
    log.lines.clear();
    // c ran first, so its reverse was added first and sits at index 0. Run singly, outside the
    // group, the members log no ctx lines; the temporary pointer deletes each returned reverse at
    // once.
    std::unique_ptr<UT_Command>(reverse->GetCommand(0)->Execute());
    std::unique_ptr<UT_Command>(reverse->GetCommand(1)->Execute());
    EXPECT_EQ(log.lines, (Lines{"~c", "~a"}));
}

TEST(UT_ComplexCommand, an_empty_group_still_runs_its_update_command)
{
    UT_CommandLog log;
    UT_ComplexCommand group;
    EXPECT_TRUE(group.IsEmpty());
    std::unique_ptr<UT_Command> plain(group.Execute());
    auto* empty = dynamic_cast<UT_ComplexCommand*>(plain.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->GetUpdateCommand(), nullptr);

    group.SetUpdateCommand(new UT_RecordingCommand(log, "refresh"));
    // Emptiness goes by the members alone, so a group with nothing but an update command still
    // counts as empty.
    EXPECT_TRUE(group.IsEmpty());
    std::unique_ptr<UT_Command> result(group.Execute());
    // The update command runs without restoring a context.
    EXPECT_EQ(log.lines, Lines{"refresh"});
    auto* reverse = dynamic_cast<UT_ComplexCommand*>(result.get());
    ASSERT_NE(reverse, nullptr);
    ASSERT_NE(reverse->GetUpdateCommand(), nullptr);

    // An update command without reverse leaves the result without one.
    group.SetUpdateCommand(new UT_RecordingCommand(log, "once", 500, false));
    std::unique_ptr<UT_Command> second(group.Execute());
    // A static_cast is enough, as the dynamic_cast above has already shown what type a group
    // returns.
    EXPECT_EQ(static_cast<UT_ComplexCommand*>(second.get())->GetUpdateCommand(), nullptr);
}

TEST(UT_ComplexCommand, size_adds_members_and_update_command)
{
    UT_CommandLog log;
    UT_ComplexCommand group;
    EXPECT_EQ(group.GetSize(), 0u);
    group.AddCommand(new UT_RecordingCommand(log, "a", 100));
    // A null member is ignored: the count below stays at 2 and the size at 100 + 20.
    group.AddCommand(nullptr);
    group.AddCommand(new UT_RecordingCommand(log, "b", 20));
    EXPECT_EQ(group.GetSize(), 120u);
    EXPECT_EQ(group.GetCommandCount(), 2u);
    group.SetUpdateCommand(new UT_RecordingCommand(log, "u", 3));
    EXPECT_EQ(group.GetSize(), 123u);
    group.SetUpdateCommand(new UT_PlainCommand);
    // The new update command counts with its default 500 on top of 120; the 3 of the replaced one
    // is gone.
    EXPECT_EQ(group.GetSize(), 620u);
    // Only a and b remain, since the plain command is not counted by this log.
    EXPECT_EQ(log.alive, 2); // the replaced update command is gone
}

TEST(UT_ComplexCommand, destroying_a_group_deletes_members_and_update_command)
{
    UT_CommandLog log;
    {
        UT_ComplexCommand group;
        group.AddCommand(new UT_RecordingCommand(log, "a"));
        group.AddCommand(new UT_RecordingCommand(log, "b"));
        group.SetUpdateCommand(new UT_RecordingCommand(log, "u"));
        // Checked inside the block, because the group dies at its end while the log lives on.
        EXPECT_EQ(log.alive, 3);
    }
    EXPECT_EQ(log.alive, 0);
}

} // namespace
