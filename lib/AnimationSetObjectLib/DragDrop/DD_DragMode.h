#pragma once
// How much a drag of cells takes.

class DD_DragMode
{
public:
    DD_DragMode() = default;
    // forUndo: an undoable command's own snapshot. Levels then store their
    // frames without drawing data and mark their sequences with the undo
    // offset instead of their real start.
    explicit DD_DragMode(bool forUndo) : m_forUndo(forUndo) {}

    // Drawing elements also store the drawings no dragged cell shows.
    void SetAllDrawings(bool all) { m_allDrawings = all; }
    // With forUndo, sequences keep their real start offset.
    void SetRealOffset(bool real) { m_realOffset = real; }

    bool IsForUndo() const { return m_forUndo; }
    bool IsAllDrawings() const { return m_allDrawings; }
    bool IsRealOffset() const { return m_realOffset; }
    // The start offset a level marks its sequence with is the undo offset.
    bool MarksUndoOffset() const { return m_forUndo && !m_realOffset; }

private:
    bool m_forUndo = false;
    bool m_allDrawings = false;
    bool m_realOffset = false;
};
