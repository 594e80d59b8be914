#pragma once
// What every colour command keeps: the palette list it works on and the
// scene it was made in, made current again before it runs from the history.

#include "AS_DopeSheetId.h"

class CM_PaletteList;

class CM_BaseCommand
{
public:
    CM_BaseCommand() = default;
    CM_BaseCommand(CM_PaletteList* palettes, const AS_DopeSheetId& scene)
        : m_paletteList(palettes), m_commandScene(scene)
    {
    }

    // Makes the command's scene current through the project, if any.
    void RestoreSceneContext() const;

protected:
    CM_PaletteList* m_paletteList = nullptr;
    AS_DopeSheetId m_commandScene;
};
