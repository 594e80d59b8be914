#pragma once
// The palette colour id behind each key of a recorded layer: contours by
// their inside colour, stroke groups by their line style's colour. Read by
// colour transforms that change colours by id.

#include "CM_ColorId_t.h"

#include <map>

class GR_LayerRendererColorRefData
{
public:
    void Clear() { m_ids.clear(); }
    void Set(unsigned key, CM_ColorId_t const& id) { m_ids[key] = id; }
    // The id of a key; the null id for a key nothing was recorded under.
    CM_ColorId_t Get(unsigned key) const
    {
        auto const found = m_ids.find(key);
        return found == m_ids.end() ? CM_ColorId_t(0) : found->second;
    }
    bool IsEmpty() const { return m_ids.empty(); }

private:
    std::map<unsigned, CM_ColorId_t> m_ids;
};
