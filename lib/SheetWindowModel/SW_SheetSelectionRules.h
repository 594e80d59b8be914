#pragma once
// What the exposure sheet's menus and buttons ask of the program's
// selection before they are enabled: the kind of the current element,
// whether the selected cells can be edited, hold drawings, sound or media,
// and whether their drawings agree in their lock. The cells and the scene
// are those of the selection given.

#include "UT_String.h"

class AS_CellIterator;

class SW_SheetSelectionRules
{
public:
    // The selection is read at every question, so it outlives the rules.
    explicit SW_SheetSelectionRules(const AS_CellIterator& selection) : m_selection(selection) {}
    explicit SW_SheetSelectionRules(AS_CellIterator&&) = delete;

    bool SelectionWithCells() const;
    bool OnlyOneCellSelected() const;
    // The elements shown as columns, and all of them.
    int GetVisibleNumber() const;
    int GetNumberOfElements() const;
    // The current element is the last column.
    bool IsLastElement() const;
    bool CanDeleteCurrentElement() const;
    bool CanClone() const;

    // Every selected element, over the selected frames; true for an empty
    // selection.
    bool SelectionIsEditable() const;
    bool IsEmpty() const;
    // False as soon as two drawings of the selected drawing elements differ
    // in their lock; `locked` is the first drawing's (false without one).
    bool CheckLockSelection(bool& locked) const;

    // The current element's kind.
    bool IsSoundColumn() const;
    bool IsCellLevelColumn() const;
    bool IsMediaColumn() const;
    bool IsBitmapColumn() const;
    bool IsVectorColumn() const;
    // At the current frame of the current element.
    bool HasDrawing() const;
    bool IsLipSyncActive() const;
    bool IsLipSyncValid() const;
    bool CellContainsSound() const;
    UT_String GetSelectedSoundName() const;
    // A media sequence lies under the selected frames.
    bool CanExtendMedia() const;

private:
    const AS_CellIterator& m_selection;
};
