#pragma once
// The scene that was current when an undoable command was made, so that undo
// and redo can bring that scene back before they change it.

#include "AS_DopeSheetId.h"

class GUT_CommandContext
{
public:
    explicit GUT_CommandContext(AS_DopeSheetId scene) : m_sceneId(scene) {}

    AS_DopeSheetId GetSceneId() const { return m_sceneId; }
    // Makes the stored scene current again; announces nothing when it already is.
    void Restore() const;

private:
    AS_DopeSheetId m_sceneId;
};
