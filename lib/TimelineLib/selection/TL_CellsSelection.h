#pragma once
// One run of frames on a selected timeline row; a run of no frames stands
// for the whole row.

class TL_CellsSelection
{
public:
    TL_CellsSelection() = default;
    TL_CellsSelection(int start, int count) : m_startCell(start), m_numberOfCells(count) {}
    TL_CellsSelection(const TL_CellsSelection&) = default;
    TL_CellsSelection& operator=(const TL_CellsSelection&) = default;
    virtual ~TL_CellsSelection() = default;

    bool IsCell() const { return m_numberOfCells > 0; }
    bool IsCellIncluded(int frame) const
    {
        // Compared as a distance so that a run near the top of the range
        // cannot overflow.
        return IsCell() && frame >= m_startCell &&
               static_cast<long long>(frame) - m_startCell < m_numberOfCells;
    }
    int GetStartCell() const { return m_startCell; }
    int GetNumberOfCells() const { return m_numberOfCells; }

private:
    int m_startCell = 0;
    int m_numberOfCells = 0;
};
