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
