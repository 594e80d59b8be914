#pragma once
// The current scene of the current project, as the GUI framework sees it. The
// scene model installs the one implementation while a project is open; with
// none installed there is no project and nothing to restore.

#include "AS_DopeSheetId.h"

class GUT_CurrentScene
{
public:
    virtual ~GUT_CurrentScene() = default;

    virtual AS_DopeSheetId GetCurrentSceneId() const = 0;
    // Makes the scene current and announces the change of current scene
    // through the project's notification hub, with no sender.
    virtual void MakeSceneCurrent(AS_DopeSheetId scene) = 0;

    static GUT_CurrentScene* Get();
    // Not owned; null when the project closes.
    static void Install(GUT_CurrentScene* scene);
};
