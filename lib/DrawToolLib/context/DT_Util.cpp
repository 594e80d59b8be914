/*
 * Collects drawing events into a command that its owner can take away, and writes and reads
 * commands as nested slots. StoreCommand picks the form of the slot from the command's type, and
 * LoadSlot rebuilds the command recursively from the leading count.
 */
#include "DT_Util.h"

#include "CPersistentStore.h"
#include "DT_VectorDrawingCommand.h"
#include "UT_ComplexCommand.h"

#include <cstdint>

namespace {

// Deeper nesting than any tool makes is damage, not a group.
constexpr int kMaxDepth = 32;

UT_Command* LoadSlot(CPersistentStore& store, int depth)
{
    // The outermost slot has depth 0, so nesting is accepted down to depth 32 and a slot at depth
    // 33 throws.
    if (depth > kMaxDepth)
        store.ThrowUnexpectedData();
    const std::size_t count = store.ReadCount();
    if (count == 0)
        return nullptr;
    if (count == 1) {
        auto command = std::make_unique<DT_VectorDrawingCommand>();
        command->Load(store);
        return command.release();
    }
    auto group = std::make_unique<UT_ComplexCommand>();
    for (std::size_t i = 0; i < count; ++i)
        group->AddCommand(LoadSlot(store, depth + 1));
    return group.release();
}

} // namespace

namespace DT_Util {

UndoListener::UndoListener() = default;

UndoListener::~UndoListener() = default;

void UndoListener::Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event)
{
    if (!m_command)
        m_command = std::make_unique<DT_VectorDrawingCommand>();
    m_command->AddEvent(drawing, node, event);
}

DT_VectorDrawingCommand* UndoListener::Retrieve()
{
    // Leaves the listener empty, so the next event starts a new command.
    return m_command.release();
}

void StoreCommand(CPersistentStore& store, UT_Command const* command)
{
    if (auto const* drawing = dynamic_cast<DT_VectorDrawingCommand const*>(command)) {
        store << std::int32_t(1);
        drawing->Store(store);
        return;
    }
    auto const* group = dynamic_cast<UT_ComplexCommand const*>(command);
    // A null command also ends here, since both casts of null give null.
    if (!group || group->IsEmpty()) {
        store << std::int32_t(0);
        return;
    }
    // A count of 1 marks a drawing command when read, so a group of one must not write its own
    // count.
    if (group->GetCommandCount() == 1) {
        StoreCommand(store, group->GetCommand(0));
        return;
    }
    store << static_cast<std::uint32_t>(group->GetCommandCount());
    for (std::size_t i = 0; i < group->GetCommandCount(); ++i)
        StoreCommand(store, group->GetCommand(i));
}

UT_Command* LoadCommand(CPersistentStore& store)
{
    return LoadSlot(store, 0);
}

} // namespace DT_Util
