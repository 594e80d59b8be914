#include "CM_ColorMap.h"

bool CM_ColorMap::AddColor(CM_BaseColorObj* color)
{
    return color && m_map.emplace(color->m_id, color).second;
}

void CM_ColorMap::RemoveColor(const CM_BaseColorObj* color)
{
    if (!color)
        return;
    const auto it = m_map.find(color->m_id);
    // Only the very entry: another of the same id may be the one held.
    if (it != m_map.end() && it->second == color)
        m_map.erase(it);
}

CM_BaseColorObj* CM_ColorMap::GetColor(const CM_ColorId_t& id) const
{
    const auto it = m_map.find(id);
    return it == m_map.end() ? nullptr : it->second;
}
