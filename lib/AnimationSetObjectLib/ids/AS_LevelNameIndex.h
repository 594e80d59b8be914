#pragma once
// The names of a scene's live levels without regard to case, so that
// naming a level does not compare against every other one. Names change
// through the levels' shared data, which knows nothing of its scene: every
// change of a shared name anywhere moves one program-wide stamp, and an
// index made before the stamp moved is made again on its next use. The
// counting hints of unique names hold only while names are only added.

#include "UT_NoCaseKey.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class AS_LevelNameIndex
{
public:
    // Moved by every change of a level's shared name.
    static void NameChanged() { ++s_stamp; }

    bool IsCurrent() const { return m_current && m_stamp == s_stamp; }
    // Empty, and current until the next name change.
    void Reset();
    void Invalidate() { m_current = false; }
    void Add(const UT_String& name) { m_names.insert(UT_NoCaseKey(name)); }
    bool Has(const UT_String& name) const { return m_names.count(UT_NoCaseKey(name)) != 0; }
    // Where the search for a unique variant of that name may start.
    long long* NextNumber(const UT_String& name) { return &m_next[UT_NoCaseKey(name)]; }

private:
    static inline std::uint64_t s_stamp = 0;

    std::unordered_set<UT_String> m_names;
    std::unordered_map<UT_String, long long> m_next;
    std::uint64_t m_stamp = 0;
    bool m_current = false;
};
