#pragma once
// The undo and redo history of one project: reverse commands with the labels
// shown to the user, undo marks that gather a whole user action into one step,
// and save markers that tell whether the project or the global templates are
// modified. The history is capped by entries and by the bytes its commands keep.

#include "SmPtr.h"
#include "UT_String.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class UT_Command;
class UT_ComplexCommand;

class UT_UndoRedoManager
{
public:
    UT_UndoRedoManager();
    ~UT_UndoRedoManager();

    UT_UndoRedoManager(const UT_UndoRedoManager&) = delete;
    UT_UndoRedoManager& operator=(const UT_UndoRedoManager&) = delete;

    // Runs the command (which stays the caller's) and files its reverse; a
    // command without reverse makes the whole history unreachable: false.
    bool ExecuteCommand(UT_Command* command, const UT_String& label);
    // Files a reverse made elsewhere and takes it; a null reverse is ignored.
    // While a mark is open the reverse joins the mark and the label is unused.
    void AddUndo(UT_Command* reverse, const UT_String& label);
    void AddUndo(std::unique_ptr<UT_Command> reverse, const UT_String& label);
    void AddUndoToList(UT_Command* reverse, const UT_String& label);

    // False when there was nothing to undo or redo, or when the command
    // failed: a command that throws must have changed nothing; its entry
    // stays on its list and the error goes to the message handler.
    bool Undo();
    bool Redo();

    // Marks do not nest: opening one discards the group of an open one.
    void OpenUndoMark();
    // Files what the mark gathered as one step; an empty mark files nothing and
    // `update` then stays the caller's, otherwise the step takes it.
    void CloseUndoMark(const UT_String& label, UT_Command* update = nullptr);
    void CancelUndoMark();
    // Takes back what the open mark gathered, last first, and files nothing:
    // for an action the user cancelled, which leaves no step to redo. False
    // when a command failed (reported).
    bool RevertUndoMark();
    bool IsUndoMarkOpen() const { return m_openMark != nullptr; }

    bool IsUndoListEmpty() const { return m_undo.empty(); }
    bool IsRedoListEmpty() const { return m_redo.empty(); }
    std::size_t GetUndoCount() const { return m_undo.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }
    UT_String GetUndoLabel() const;
    UT_String GetRedoLabel() const;

    void SetAnimationSetUnmodifiedMarker();
    void SetGlobalTemplatesUnmodifiedMarker();
    bool IsModified(bool templatesOnly) const;

    // Drops the n oldest undo entries and shifts both save markers with them.
    void ClipUndo(unsigned int n);
    void ClearUndoList();
    void ClearAll();

    static constexpr std::uint32_t kEntryLimit = 1000;
    static constexpr std::uint32_t kByteLimit = 20000000;

private:
    struct Entry
    {
        SmPtr<UT_Command> command;
        UT_String label;
    };
    using List = std::deque<Entry>;

    bool UndoRedo(List& from, List& to);
    void ShiftMarker(std::int32_t& marker, unsigned int n);

    std::int32_t m_projectMarker = 0;
    std::int32_t m_templatesMarker = 0;
    std::uint32_t m_sizeTotal = 0;
    List m_undo;
    List m_redo;
    std::unique_ptr<UT_ComplexCommand> m_openMark;
    std::uint32_t m_entryLimit = kEntryLimit;
    std::uint32_t m_byteLimit = kByteLimit;
};
