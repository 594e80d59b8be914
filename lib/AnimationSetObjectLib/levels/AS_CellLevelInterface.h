#pragma once
// What a level with cells offers whoever edits cells without knowing the
// level's kind: making empty cells and removing cells.

class DD_DropMode;

class AS_CellLevelInterface
{
public:
    virtual ~AS_CellLevelInterface() = default;

    // count empty cells at frame, inserted (later cells move down) or
    // written over.
    virtual void CreateCells(int frame, bool insert, int count) = 0;
    virtual void DeleteCells(int frame, int count, const DD_DropMode& mode) = 0;
    // Leaves the cells alone when the mode's removal mode is to leave them.
    virtual void DeleteCells(int frame, int count, const DD_DropMode& mode, int target);
    // How many frames a removal of count frames at frame takes.
    virtual int ComputeDeleteCellsRange(int frame, int count, const DD_DropMode& mode, int target);
    // The cells the level stores, empty ones after its last exposure
    // included; -1 for a level that keeps no list of cells.
    virtual long StoredCellCount() const { return -1; }
    // Drops the empty cells stored from `count` on, up to the last cell in
    // use: what writing cells back past the level's end left there.
    virtual void DropEmptyCellsFrom(long) {}
};
