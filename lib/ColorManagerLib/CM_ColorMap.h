#pragma once
// Entry id to entry, for a palette's lookups and the built-in entries. The
// map does not own its entries.

#include "CM_BaseColorObj.h"

#include <map>

class CM_ColorMap
{
public:
    using Map = std::map<CM_ColorId_t, CM_BaseColorObj*>;

    // False (the old entry stays) when the id is already present.
    bool AddColor(CM_BaseColorObj* color);
    void RemoveColor(const CM_BaseColorObj* color);
    // Null when absent.
    CM_BaseColorObj* GetColor(const CM_ColorId_t& id) const;

    const Map& GetMap() const { return m_map; }
    Map& GetMap() { return m_map; }

private:
    Map m_map;
};

// Matches an entry of the given id.
struct CM_ColorEqual
{
    CM_ColorId_t id;
    bool operator()(const CM_BaseColorObj* color) const { return color && color->m_id == id; }
};
