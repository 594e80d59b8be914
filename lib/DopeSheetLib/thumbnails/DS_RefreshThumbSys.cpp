/*
 * Schedules thumbnail refreshes with a queue of cells and a table of flags that are changed
 * together. Cells enter through UpdateCurrent or MakeAllunSynchCurrent, GetCurrent shows the front
 * one, and a cell leaves only by RemoveCurrent, SkipCurrent, ResetCurrent or ClearAll. A separate
 * free function works out the order in which a region's cells are visited.
 */
#include "DS_RefreshThumbSys.h"

#include "AS_CompositionOrder.h"

#include <algorithm>

void DS_RefreshThumbSys::UpdateGlobal(const DopeSheetLevelId& level, long row, bool state)
{
    m_table[ColRow{row, level}] = state;
}

void DS_RefreshThumbSys::UpdateCurrent(const DopeSheetLevelId& level, long row, bool staleOnly, bool atFront)
{
    const ColRow cell{row, level};
    const auto it = m_table.find(cell);
    if (it == m_table.end()) {
        // A cell the table does not know goes to the back whatever atFront says, and gets no table
        // entry here.
        if (!staleOnly)
            m_current.push_back(cell);
        return;
    }
    if (it->second && staleOnly)
        return;
    if (atFront)
        m_current.push_front(cell);
    else
        m_current.push_back(cell);
    it->second = true;
}

void DS_RefreshThumbSys::MakeAllunSynchCurrent()
{
    for (auto& [cell, state] : m_table)
        if (!state) {
            m_current.push_back(cell);
            state = true;
        }
}

bool DS_RefreshThumbSys::GetCurrent(ColRow* out) const
{
    // The cell stays queued, so the caller has to take it out with RemoveCurrent or SkipCurrent to
    // reach the next one.
    if (!out || m_current.empty())
        return false;
    *out = m_current.front();
    return true;
}

void DS_RefreshThumbSys::SkipCurrent(const ColRow& cell)
{
    const auto it = std::find(m_current.begin(), m_current.end(), cell);
    if (it == m_current.end())
        return;
    m_current.erase(it);
    // Marked stale again, so that MakeAllunSynchCurrent can queue it later.
    m_table[cell] = false;
}

void DS_RefreshThumbSys::RemoveCurrent(const DopeSheetLevelId& level, long row)
{
    const ColRow cell{row, level};
    m_table[cell] = true;
    m_current.remove(cell);
}

void DS_RefreshThumbSys::ResetCurrent()
{
    // The flags must be lowered before the queue is emptied; cells left at true would be passed
    // over by staleOnly requests.
    for (const ColRow& cell : m_current)
        m_table[cell] = false;
    m_current.clear();
}

void DS_RefreshThumbSys::ClearAll()
{
    m_table.clear();
    m_current.clear();
}

int DS_RefreshThumbSys::GetIdxFromRow(const ColRow& cell, const AS_CompositionOrder* order)
{
    return order ? order->GetIdxFromLevelId(cell.level) : -1;
}

std::vector<std::pair<int, int>> DS_ThumbnailRefreshOrder(int top, int left, int bottom, int right,
                                                          int column, int frame)
{
    const bool inside = column >= left && column <= right && frame >= top && frame <= bottom;
    const int c0 = inside ? column : left;
    const int f0 = inside ? frame : top;
    std::vector<std::pair<int, int>> cells{{c0, f0}};
    const int steps = std::max(bottom - f0, f0 - top) + 1;
    const auto visitColumn = [&](int c) {
        if (c < left || c > right)
            return;
        for (int d = 0; d < steps; ++d) {
            for (const int f : {f0 + d, f0 - d - 1}) {
                if (f >= top && f <= bottom && !(c == c0 && f == f0))
                    cells.emplace_back(c, f);
            }
        }
    };
    int offset = 0;
    // Pass p visits offsets of size p and p + 1, so one pass per column reaches both edges from
    // any start. With columns 2 to 4 and start 3, it takes 3, 2 and 4 and filters out the rest.
    for (int pass = 0; pass < right - left + 1; ++pass) {
        const int second = offset > 0 ? offset + 1 : offset - 1;
        visitColumn(c0 + offset);
        visitColumn(c0 + second);
        offset = -second;
    }
    return cells;
}
