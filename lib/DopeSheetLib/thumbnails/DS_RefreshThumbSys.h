#pragma once
// The cells whose thumbnails are to be refreshed, one per timer tick, with
// what is known of every cell: true when up to date or queued, false when
// stale and not queued.

#include "AS_LevelIds.h"

#include <list>
#include <map>
#include <utility>
#include <vector>

class AS_CompositionOrder;

struct ColRow
{
    long row = 0;
    DopeSheetLevelId level = kNoLevelId;

    friend bool operator<(const ColRow& a, const ColRow& b)
    {
        if (a.level.GetValue() != b.level.GetValue())
            return a.level.GetValue() < b.level.GetValue();
        return static_cast<std::int32_t>(a.row) < static_cast<std::int32_t>(b.row);
    }
    friend bool operator==(const ColRow& a, const ColRow& b)
    {
        return a.row == b.row && a.level.GetValue() == b.level.GetValue();
    }
};

class DS_RefreshThumbSys
{
public:
    void UpdateGlobal(const DopeSheetLevelId& level, long row, bool state);
    // Queues the cell; staleOnly skips a cell known to be up to date or
    // queued, and one the table does not know.
    void UpdateCurrent(const DopeSheetLevelId& level, long row, bool staleOnly, bool atFront);
    void MakeAllunSynchCurrent();
    bool GetCurrent(ColRow* out) const;
    void SkipCurrent(const ColRow& cell);
    void RemoveCurrent(const DopeSheetLevelId& level, long row);
    void ResetCurrent();
    void ClearAll();
    static int GetIdxFromRow(const ColRow& cell, const AS_CompositionOrder* order);

    const std::list<ColRow>& GetQueue() const { return m_current; }
    const std::map<ColRow, bool>& GetTable() const { return m_table; }

private:
    std::map<ColRow, bool> m_table;
    std::list<ColRow> m_current;
};

// The cells (column, frame) whose thumbnails are due, nearest the current
// cell first, over the region of columns left..right and frames top..bottom
// (the visible cells inside the selection): the current cell when inside,
// else the region's top left one, then the columns at offsets 0, -1, 1, 2,
// -2, -3, 3, ... from it, each column's frames at 0, -1, 1, -2, 2, ... from
// it. The start cell comes once; an empty region gives the start cell only.
std::vector<std::pair<int, int>> DS_ThumbnailRefreshOrder(int top, int left, int bottom, int right,
                                                          int column, int frame);
