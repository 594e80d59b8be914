#pragma once
// The palettes an operation changed, in the order first changed, each
// announced once with "entries changed" when the operation ends.

#include "CM_ColorId_t.h"
#include "CM_PaletteList.h"

#include <algorithm>
#include <vector>

class CM_TouchedPalettes
{
public:
    void Note(const CM_ColorId_t& palette)
    {
        if (std::find(m_ids.begin(), m_ids.end(), palette) == m_ids.end())
            m_ids.push_back(palette);
    }
    void Forget(const CM_ColorId_t& palette) { std::erase(m_ids, palette); }

    void Announce(CM_PaletteList& list) const
    {
        for (const CM_ColorId_t& id : m_ids)
            list.Notify(CM_PaletteListData::kPaletteChanged, id);
    }

private:
    std::vector<CM_ColorId_t> m_ids;
};
