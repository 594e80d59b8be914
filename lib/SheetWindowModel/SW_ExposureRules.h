#pragma once
// When the timeline's exposure items apply to the cells its one selected
// row stands for: a cycle needs an element of named cells, editing the
// exposure some cells that are not empty, and a blank frame one cell, inside
// the element's frames to insert, empty to remove. The window works out the
// cells and whether one row is selected.

class AS_CellIterator;

class SW_ExposureRules
{
public:
    // The cells are read at every question, so they outlive the rules.
    explicit SW_ExposureRules(const AS_CellIterator& cells) : m_cells(cells) {}
    explicit SW_ExposureRules(AS_CellIterator&&) = delete;

    bool CanCreateCycle() const;
    bool CanEditExposure() const;
    bool CanInsertBlankFrame() const;
    bool CanRemoveBlankFrame() const;

private:
    const AS_CellIterator& m_cells;
};
