/*
 * Holds selected rows in two parallel vectors, rows and their cell runs, with a set of the same
 * rows for quick membership tests. Each edit must change all three together. GetFirstLayer,
 * GetNextLayer and GotoLayer move one walk position stored in the object, and GetCells reads the
 * run at that position, so nested walks need separate copies.
 */
#include "TL_Selection.h"

#include <algorithm>
#include <climits>
#include <numeric>

TL_Selection::TL_Selection(int row)
{
    AddLayer(row);
}

// The walk position is not copied: m_walk takes its initializer 0, and the new object starts at
// its first entry.
TL_Selection::TL_Selection(const TL_Selection& other)
    : m_layers(other.m_layers), m_cells(other.m_cells), m_members(other.m_members),
      m_currentLayer(other.m_currentLayer)
{
}

TL_Selection& TL_Selection::operator=(const TL_Selection& other)
{
    // Self-assignment changes nothing, so a walk in progress keeps its place.
    if (this != &other) {
        m_layers = other.m_layers;
        m_cells = other.m_cells;
        m_members = other.m_members;
        m_currentLayer = other.m_currentLayer;
        m_walk = 0;
    }
    return *this;
}

int TL_Selection::IndexOf(int row) const
{
    const auto found = std::find(m_layers.begin(), m_layers.end(), row);
    return found == m_layers.end() ? -1 : static_cast<int>(found - m_layers.begin());
}

void TL_Selection::AddLayer(int row)
{
    AddLayer(row, TL_CellsSelection());
}

void TL_Selection::AddLayer(int row, const TL_CellsSelection& cells)
{
    // A row added twice keeps its first cell run; the later run is ignored.
    if (!m_members.insert(row).second)
        return;
    m_layers.push_back(row);
    m_cells.push_back(cells);
}

void TL_Selection::RemoveLayer(int row)
{
    if (m_members.erase(row) == 0)
        return;
    // The set held the row, so the index is valid here and both erases hit the same entry.
    const int index = IndexOf(row);
    m_layers.erase(m_layers.begin() + index);
    m_cells.erase(m_cells.begin() + index);
}

bool TL_Selection::IsCellIncluded(int row, int frame) const
{
    if (!IsLayerIncluded(row))
        return false;
    const int index = IndexOf(row);
    if (index < 0)
        return false;
    const TL_CellsSelection& cells = m_cells[static_cast<size_t>(index)];
    // An entry without a run stands for the whole row and so includes any frame.
    return !cells.IsCell() || cells.IsCellIncluded(frame);
}

bool TL_Selection::HasCellSelected() const
{
    return std::any_of(m_cells.begin(), m_cells.end(), [](const TL_CellsSelection& c) { return c.IsCell(); });
}

int TL_Selection::GetMinLayer() const
{
    // An empty selection returns INT_MAX, so callers must not take the result for a row unchecked.
    int smallest = INT_MAX;
    for (int row : m_layers)
        smallest = std::min(smallest, row);
    return smallest;
}

int TL_Selection::GetFirstLayer()
{
    m_walk = 0;
    return m_layers.empty() ? -1 : m_layers.front();
}

int TL_Selection::GetNextLayer()
{
    // Held at one past the last entry, so that further calls keep giving -1.
    m_walk = std::min(m_walk + 1, GetNumberOfLayers());
    return m_walk < GetNumberOfLayers() ? m_layers[static_cast<size_t>(m_walk)] : -1;
}

bool TL_Selection::GotoLayer(int row)
{
    const int index = IndexOf(row);
    // A row that is not selected parks the walk past the end, where GetCells gives the empty run
    // and GetNextLayer gives -1.
    m_walk = index >= 0 ? index : GetNumberOfLayers();
    return index >= 0;
}

const TL_CellsSelection& TL_Selection::GetCells() const
{
    // Static, because a reference to it is returned.
    static const TL_CellsSelection none;
    if (m_walk < 0 || m_walk >= GetNumberOfLayers())
        return none;
    return m_cells[static_cast<size_t>(m_walk)];
}

void TL_Selection::AscendOrder()
{
    // Rows never repeat, so a stable sort by row gives the order a repeated
    // smallest-first pick would, without its quadratic cost.
    std::vector<size_t> order(m_layers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts positions rather than rows so that each run can follow its row: rows 5, 2, 8 give the
    // order 1, 0, 2. m_walk keeps its number, so begin a new walk after sorting.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_layers[a] < m_layers[b]; });
    std::vector<int> layers;
    std::vector<TL_CellsSelection> cells;
    layers.reserve(order.size());
    cells.reserve(order.size());
    for (size_t index : order) {
        layers.push_back(m_layers[index]);
        cells.push_back(m_cells[index]);
    }
    m_layers = std::move(layers);
    m_cells = std::move(cells);
}
