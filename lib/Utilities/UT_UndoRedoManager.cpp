/*
 * Keeps two stacks of reverse commands and moves steps between them: running a step's command
 * yields the reverse that goes onto the other stack. New steps enter through AddUndoToList, singly
 * or as the group an undo mark gathered, which trims old entries and empties the redo list. Saved
 * states are remembered as lengths of the undo list, so entries must leave its front through
 * ClipUndo, which shifts the markers along.
 */
#include "UT_UndoRedoManager.h"

#include "UT_ComplexCommand.h"
#include "UT_MessageBox.h"

#include <algorithm>
#include <exception>

UT_UndoRedoManager::UT_UndoRedoManager() = default;

UT_UndoRedoManager::~UT_UndoRedoManager() = default;

bool UT_UndoRedoManager::ExecuteCommand(UT_Command* command, const UT_String& label)
{
    // An exception from Execute passes to the caller before either list is touched.
    UT_Command* reverse = command->Execute();
    if (!reverse) {
        ClearUndoList();
        m_redo.clear();
        return false;
    }
    AddUndo(reverse, label);
    return true;
}

void UT_UndoRedoManager::AddUndo(UT_Command* reverse, const UT_String& label)
{
    if (!reverse)
        return;
    if (m_openMark)
        m_openMark->AddCommand(reverse);
    else
        AddUndoToList(reverse, label);
}

void UT_UndoRedoManager::AddUndo(std::unique_ptr<UT_Command> reverse, const UT_String& label)
{
    AddUndo(reverse.release(), label);
}

// Files a step even while a mark is open. With the default limit of 1000, an add that finds 1001
// entries drops the oldest 200 and leaves 802 with the new one.
void UT_UndoRedoManager::AddUndoToList(UT_Command* reverse, const UT_String& label)
{
    if (!reverse)
        return;
    Entry entry{SmPtr<UT_Command>(reverse), label};
    m_sizeTotal += entry.command->GetSize();

    // Tested before the new entry goes in, so the list may hold limit + 1.
    if (m_undo.size() > m_entryLimit && m_entryLimit / 5 > 0)
        ClipUndo(m_entryLimit / 5);

    if (m_sizeTotal > m_byteLimit) {
        // The oldest entries go until their sizes pass a fifth of the limit, the one that crosses
        // it included: with a share of 4000000, three entries of 1500000 are dropped.
        const std::uint64_t share = m_byteLimit / 5;
        std::uint64_t sum = 0;
        unsigned int count = 0;
        for (const Entry& old : m_undo) {
            ++count;
            sum += old.command->GetSize();
            if (sum > share)
                break;
        }
        ClipUndo(count);
    }

    // A saved state beyond the current length is lost with the redo list.
    if (m_projectMarker > static_cast<std::int64_t>(m_undo.size()))
        m_projectMarker = -1;
    // Otherwise a save at length 5, two undos and two new steps would reach length 5 again and
    // pass for the saved state.
    if (m_templatesMarker > static_cast<std::int64_t>(m_undo.size()))
        m_templatesMarker = -1;

    m_undo.push_back(std::move(entry));
    m_redo.clear();
}

bool UT_UndoRedoManager::Undo()
{
    return UndoRedo(m_undo, m_redo);
}

bool UT_UndoRedoManager::Redo()
{
    return UndoRedo(m_redo, m_undo);
}

bool UT_UndoRedoManager::UndoRedo(List& from, List& to)
{
    if (from.empty())
        return false;
    Entry entry = std::move(from.back());
    from.pop_back();

    UT_Command* result = nullptr;
    try {
        entry.command->RestoreContext();
        result = entry.command->Execute();
    } catch (const std::exception& error) {
        // The command changed nothing: it stays where it was, to be tried again.
        from.push_back(std::move(entry));
        UT_ErrorMessage(UT_String(error.what()));
        return false;
    }
    // Without a reverse the step cannot be taken back, so the opposite list goes. ClipUndo(0)
    // drops nothing and only recounts the bytes.
    if (!result) {
        to.clear();
        ClipUndo(0);
        return true;
    }
    to.push_back(Entry{SmPtr<UT_Command>(result), std::move(entry.label)});
    return true;
}

void UT_UndoRedoManager::OpenUndoMark()
{
    m_openMark = std::make_unique<UT_ComplexCommand>();
}

void UT_UndoRedoManager::CloseUndoMark(const UT_String& label, UT_Command* update)
{
    // Moving the group out closes the mark, even when it turns out empty.
    std::unique_ptr<UT_ComplexCommand> group = std::move(m_openMark);
    if (!group || group->IsEmpty())
        return;
    if (update)
        group->SetUpdateCommand(update);
    AddUndoToList(group.release(), label);
}

void UT_UndoRedoManager::CancelUndoMark()
{
    m_openMark.reset();
}

bool UT_UndoRedoManager::RevertUndoMark()
{
    std::unique_ptr<UT_ComplexCommand> group = std::move(m_openMark);
    if (!group || group->IsEmpty())
        return true;
    try {
        group->RestoreContext();
        // The reverse is owned here only so that it is deleted, as this action leaves nothing to
        // redo.
        std::unique_ptr<UT_Command> redo(group->Execute());
    } catch (const std::exception& error) {
        UT_ErrorMessage(UT_String(error.what()));
        return false;
    }
    return true;
}

UT_String UT_UndoRedoManager::GetUndoLabel() const
{
    return m_undo.empty() ? UT_String() : m_undo.back().label;
}

UT_String UT_UndoRedoManager::GetRedoLabel() const
{
    return m_redo.empty() ? UT_String() : m_redo.back().label;
}

void UT_UndoRedoManager::SetAnimationSetUnmodifiedMarker()
{
    m_projectMarker = static_cast<std::int32_t>(m_undo.size());
}

void UT_UndoRedoManager::SetGlobalTemplatesUnmodifiedMarker()
{
    m_templatesMarker = static_cast<std::int32_t>(m_undo.size());
}

bool UT_UndoRedoManager::IsModified(bool templatesOnly) const
{
    const auto length = static_cast<std::int64_t>(m_undo.size());
    // The templates marker counts in both modes. A marker of -1 equals no length, so a lost saved
    // state reads as modified until the marker is set again.
    if (length != m_templatesMarker)
        return true;
    if (templatesOnly)
        return false;
    return length != m_projectMarker;
}

void UT_UndoRedoManager::ClipUndo(unsigned int n)
{
    const std::size_t dropped = std::min<std::size_t>(n, m_undo.size());
    m_undo.erase(m_undo.begin(), m_undo.begin() + static_cast<std::ptrdiff_t>(dropped));

    m_sizeTotal = 0;
    for (const Entry& entry : m_undo)
        m_sizeTotal += entry.command->GetSize();

    // Dropping 200 entries moves a marker from 500 to 300, while one at 150 becomes -1.
    ShiftMarker(m_projectMarker, n);
    ShiftMarker(m_templatesMarker, n);
}

void UT_UndoRedoManager::ShiftMarker(std::int32_t& marker, unsigned int n)
{
    // A marker shifted below zero names a state that is gone, as -1 does; it is
    // held at -1 so repeated clipping never underflows.
    const std::int64_t shifted = static_cast<std::int64_t>(marker) - n;
    marker = shifted < 0 ? -1 : static_cast<std::int32_t>(shifted);
}

void UT_UndoRedoManager::ClearUndoList()
{
    ClipUndo(static_cast<unsigned int>(m_undo.size()));
    // Clipping alone would turn a marker equal to the old length into 0, which matches the emptied
    // list and would read as unmodified.
    m_projectMarker = -1;
    m_templatesMarker = -1;
}

void UT_UndoRedoManager::ClearAll()
{
    ClearUndoList();
    m_redo.clear();
}
