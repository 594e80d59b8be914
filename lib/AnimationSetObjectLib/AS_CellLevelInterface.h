#pragma once
// What a level with cells offers whoever edits cells without knowing the
// level's kind: making empty cells and removing them.

class AS_CellLevelInterface
{
public:
    virtual ~AS_CellLevelInterface() = default;

    // count empty cells at frame, inserted (later cells move down) or
    // written over.
    virtual void CreateCells(int frame, bool insert, int count) = 0;
};
