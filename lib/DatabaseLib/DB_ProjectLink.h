#pragma once
// What the libraries below the scene model ask of the open project: its
// current scene, its undo manager, its scene records, and making a scene
// current again before a command runs from the history. The scene model
// implements it and installs the current project's link through
// UT_Link<DB_ProjectLink>; without one there is no project: no current
// scene (-1), no undo recording, nothing to restore.

#include "AS_DopeSheetId.h"
#include "UT_Link.h"

class DB_SceneObserver;
class UT_UndoRedoManager;

class DB_ProjectLink
{
public:
    virtual ~DB_ProjectLink();

    virtual AS_DopeSheetId GetCurrentSceneId() const = 0;
    virtual UT_UndoRedoManager* GetUndoRedoManager() = 0;
    // Makes the scene current and announces the change through the
    // project's notification hub, with no sender; nothing when it is current.
    virtual void RestoreScene(const AS_DopeSheetId& scene) = 0;
    // The observer hears the project's scene records until it is removed;
    // it must be removed before it is destroyed.
    virtual void AddSceneObserver(DB_SceneObserver* observer) = 0;
    virtual void RemoveSceneObserver(DB_SceneObserver* observer) = 0;

    // The current scene of the installed link's project; -1 without one.
    static AS_DopeSheetId CurrentSceneId();
    // The undo manager of the installed link's project, or null.
    static UT_UndoRedoManager* CurrentUndoManager();
};
