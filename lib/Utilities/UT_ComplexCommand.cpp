/*
 * Keeps a group's members in the order added and runs them backwards, gathering the reverses into
 * a new group, so that undo and redo alternate by executing the group last returned.
 */
#include "UT_ComplexCommand.h"

UT_ComplexCommand::UT_ComplexCommand() = default;

UT_ComplexCommand::~UT_ComplexCommand() = default;

void UT_ComplexCommand::AddCommand(UT_Command* command)
{
    if (command)
        m_commands.emplace_back(command);
}

void UT_ComplexCommand::SetUpdateCommand(UT_Command* update)
{
    m_update.reset(update);
}

UT_Command* UT_ComplexCommand::Execute()
{
    auto reverse = std::make_unique<UT_ComplexCommand>();
    try {
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
            (*it)->RestoreContext();
            // Members A, B, C run as C, B, A and their reverses are stored in that order, so the
            // returned group starts with the reverse of A.
            reverse->AddCommand((*it)->Execute());
        }
    } catch (...) {
        // A member that fails changes nothing; the members run before it
        // are taken back, so that the group changes nothing either.
        std::unique_ptr<UT_Command> rollback(reverse->Execute());
        throw;
    }
    if (m_update)
        reverse->SetUpdateCommand(m_update->Execute());
    return reverse.release();
}

unsigned int UT_ComplexCommand::GetSize()
{
    unsigned int size = 0;
    for (const auto& command : m_commands)
        size += command->GetSize();
    if (m_update)
        size += m_update->GetSize();
    return size;
}
