#pragma once
// The placements in force while a file is read, in the order added; entries
// with equal depths may coexist, the first one counting.

#include "flaCharacterInfo.h"

#include <list>

class flaDisplayList
{
public:
    using List = std::list<flaCharacterInfo>;

    void Add(flaCharacterInfo const& info) { m_entries.push_back(info); }
    List::iterator FindIter(int depth);
    flaCharacterInfo* Get(int depth);
    void Remove(int depth);

    List& GetEntries() { return m_entries; }
    List const& GetEntries() const { return m_entries; }

private:
    List m_entries;
};
