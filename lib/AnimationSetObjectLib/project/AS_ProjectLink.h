#pragma once
// One project as the libraries below the scene model see it: its current
// scene, undo manager, scene records (forwarded to the scene observers such as
// the palette lists), restoring a scene, and the elements its user colour
// settings key on. CAnimationSetObj::MakeCurrent installs the link of the
// current project.

#include "PR_ColorSettingsProject.h"

#include <map>
#include <memory>

class AS_DopeSheetObserverInterface;
class CAnimationSetObj;

class AS_ProjectLink : public PR_ColorSettingsProject
{
public:
    explicit AS_ProjectLink(CAnimationSetObj& project);
    ~AS_ProjectLink() override;

    AS_DopeSheetId GetCurrentSceneId() const override;
    UT_UndoRedoManager* GetUndoRedoManager() override;
    void RestoreScene(const AS_DopeSheetId& scene) override;
    void AddSceneObserver(DB_SceneObserver* observer) override;
    void RemoveSceneObserver(DB_SceneObserver* observer) override;

    bool HasColorSettingsLevel(const AS_DopeSheetId& scene, int levelId) const override;
    int GetColorSettingsLevelId(const AS_DopeSheetLevelObj& level) const override;
    int GetColorSettingsLevelType(const AS_DopeSheetLevelObj& level) const override;

private:
    CAnimationSetObj& m_project;
    std::map<DB_SceneObserver*, std::unique_ptr<AS_DopeSheetObserverInterface>> m_observers;
};
