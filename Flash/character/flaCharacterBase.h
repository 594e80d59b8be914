#pragma once
// The base of shapes and texts (sprites derive from flaCharacter directly).

#include "flaCharacter.h"

class flaCharacterBase : public flaCharacter
{
public:
    using flaCharacter::flaCharacter;
};
