#pragma once
// Several commands that form one undo step, plus an optional update command
// run after them (to refresh views, for instance).

#include "UT_Command.h"

#include <cstddef>
#include <memory>
#include <vector>

class UT_ComplexCommand : public UT_Command
{
public:
    UT_ComplexCommand();
    ~UT_ComplexCommand() override;

    UT_ComplexCommand(const UT_ComplexCommand&) = delete;
    UT_ComplexCommand& operator=(const UT_ComplexCommand&) = delete;

    // Takes ownership; a null command is ignored.
    void AddCommand(UT_Command* command);
    // Deletes the current update command and takes the new one (may be null).
    void SetUpdateCommand(UT_Command* update);
    UT_Command* GetUpdateCommand() const { return m_update.get(); }

    // Whether there are no members; the update command does not count.
    bool IsEmpty() const { return m_commands.empty(); }
    std::size_t GetCommandCount() const { return m_commands.size(); }
    // Members in the order added; index must be below GetCommandCount().
    UT_Command* GetCommand(std::size_t index) const { return m_commands[index].get(); }

    // Runs the members last added first and returns a new group of their
    // reverses, so that the group it returns runs them first added first.
    // When a member throws, the members already run are reversed before the
    // error passes on.
    UT_Command* Execute() override;
    unsigned int GetSize() override;
    // Each member restores its own context when the group runs it.
    void RestoreContext() override {}

private:
    std::vector<std::unique_ptr<UT_Command>> m_commands;
    std::unique_ptr<UT_Command> m_update;
};
