#pragma once
// Every placement matrix of every character of a movie, gathered after
// reading; a sprite's frames are gathered once, at its first placement.

#include "flaMatrices.h"

#include <unordered_map>

class flaCharacter;

class flaCharacterMatrices
{
public:
    void Add(flaCharacter* character, flaMatrix* matrix, int level);
    // The matrices of a character, none when it was never placed.
    flaMatrices* Find(flaCharacter const* character);

private:
    // Looked up only; never walked, so no order depends on addresses.
    std::unordered_map<flaCharacter const*, flaMatrices> m_matrices;
};
