#pragma once
// The selected timeline rows, each whole or with one run of frames, in the
// order they were added, with a walk position and the current row. A plain
// value: every holder works on its own copy.

#include "TL_CellsSelection.h"

#include <unordered_set>
#include <vector>

class TL_Selection
{
public:
    TL_Selection() = default;
    explicit TL_Selection(int row);
    TL_Selection(const TL_Selection& other);
    TL_Selection& operator=(const TL_Selection& other);
    virtual ~TL_Selection() = default;

    int GetNumberOfLayers() const { return static_cast<int>(m_layers.size()); }
    void AddLayer(int row);
    void AddLayer(int row, const TL_CellsSelection& cells);
    void RemoveLayer(int row);
    bool IsLayerIncluded(int row) const { return m_members.count(row) != 0; }
    bool IsCellIncluded(int row, int frame) const;
    bool HasCellSelected() const;
    int GetMinLayer() const;

    int GetFirstLayer();
    int GetNextLayer();
    bool GotoLayer(int row);
    // The entry at the walk position; a whole-row entry of nothing when the
    // walk position is on no entry.
    const TL_CellsSelection& GetCells() const;

    int GetCurrentSelectedLayer() const { return m_currentLayer; }
    void SetCurrentSelectedLayer(int row) { m_currentLayer = row; }

    void AscendOrder();

private:
    int IndexOf(int row) const;

    std::vector<int> m_layers;
    std::vector<TL_CellsSelection> m_cells;
    // The selected rows again, so that adding every row stays linear.
    std::unordered_set<int> m_members;
    int m_walk = 0;
    int m_currentLayer = -1;
};
