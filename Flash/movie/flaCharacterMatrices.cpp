/*
 * Gathers pointers to placement matrices per character, descending into sprites one level deeper;
 * the matrices stay owned by their frames.
 */
#include "flaCharacterMatrices.h"

#include "flaSprite.h"

void flaCharacterMatrices::Add(flaCharacter* character, flaMatrix* matrix, int level)
{
    if (character->IsSprite() && !m_matrices.count(character)) {
        // The empty entry marks the sprite as gathered before the descent, so a sprite that
        // contains itself does not recurse without end.
        m_matrices[character];
        static_cast<flaSprite*>(character)->AssociateCharacterMatrices(*this, level + 1);
    }
    m_matrices[character].push_back({matrix, level});
}

flaMatrices* flaCharacterMatrices::Find(flaCharacter const* character)
{
    auto const found = m_matrices.find(character);
    return found == m_matrices.end() ? nullptr : &found->second;
}
