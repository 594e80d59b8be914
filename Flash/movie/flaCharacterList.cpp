/*
 * Keeps ownership in the vector and lookup in the map, whose plain pointers stay valid only while
 * the vector owns the characters.
 */
#include "flaCharacterList.h"

void flaCharacterList::Add(flaCharacter* character)
{
    if (!character)
        return;
    m_characters.emplace_back(character);
    // A repeated id leaves the first entry in place; the later character is still owned and
    // reachable by index.
    m_firstById.emplace(character->GetId(), character);
}

flaCharacter* flaCharacterList::Find(int id) const
{
    auto const found = m_firstById.find(id);
    return found == m_firstById.end() ? nullptr : found->second;
}

void flaCharacterList::ReleaseAll()
{
    // Released first, because clearing the vector would otherwise delete the characters.
    for (auto& character : m_characters)
        (void)character.release();
    m_characters.clear();
    m_firstById.clear();
}
