/*
 * Finds placements by scanning from the oldest, so the first entry at a depth wins.
 */
#include "flaDisplayList.h"

flaDisplayList::List::iterator flaDisplayList::FindIter(int depth)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->GetDepth() == depth)
            return it;
    return m_entries.end();
}

flaCharacterInfo* flaDisplayList::Get(int depth)
{
    auto const it = FindIter(depth);
    return it == m_entries.end() ? nullptr : &*it;
}

void flaDisplayList::Remove(int depth)
{
    // One entry goes per call; another at the same depth then becomes the one found.
    auto const it = FindIter(depth);
    if (it != m_entries.end())
        m_entries.erase(it);
}
