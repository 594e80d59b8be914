#pragma once
// What the colour model asks of the open project, which lives in a library
// above this one: the current scene, the undo manager, scene notifications
// and restoring the scene a command was made in. The project installs its
// link while it is the current project; without one the colour model works
// on its own (no current scene, no undo recording).

#include "AS_DopeSheetId.h"

class CM_PaletteList;
class UT_UndoRedoManager;

class CM_ProjectLink
{
public:
    virtual ~CM_ProjectLink();

    virtual AS_DopeSheetId GetCurrentSceneId() const = 0;
    virtual UT_UndoRedoManager* GetUndoRedoManager() = 0;
    // The list is told of scene changes through CM_PaletteList::OnUpdateDopeSheetObj
    // until it is removed; it removes itself when destroyed, so the link
    // must outlive the lists it observes.
    virtual void AddSceneObserver(CM_PaletteList* palettes) = 0;
    virtual void RemoveSceneObserver(CM_PaletteList* palettes) = 0;
    // Makes the scene current again before a command runs from the history.
    virtual void RestoreScene(const AS_DopeSheetId& scene) = 0;

    // The link of the current project, or null.
    static CM_ProjectLink* GetCurrent();
    static void SetCurrent(CM_ProjectLink* link);
    // The current project's current scene; -1 without a project.
    static AS_DopeSheetId CurrentSceneId();
};
