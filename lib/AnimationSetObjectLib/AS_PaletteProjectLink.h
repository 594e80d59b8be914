#pragma once
// What the colour model asks of its project, answered by one project: its
// current scene, undo manager, scene notifications (forwarded to the palette
// lists) and restoring the scene a command was made in. Whoever makes the
// project current installs it (CM_ProjectLink::SetCurrent).

#include "CM_ProjectLink.h"

#include <map>
#include <memory>

class AS_DopeSheetObserverInterface;
class CAnimationSetObj;

class AS_PaletteProjectLink : public CM_ProjectLink
{
public:
    explicit AS_PaletteProjectLink(CAnimationSetObj& project);
    ~AS_PaletteProjectLink() override;

    AS_DopeSheetId GetCurrentSceneId() const override;
    UT_UndoRedoManager* GetUndoRedoManager() override;
    void AddSceneObserver(CM_PaletteList* palettes) override;
    void RemoveSceneObserver(CM_PaletteList* palettes) override;
    void RestoreScene(const AS_DopeSheetId& scene) override;

private:
    CAnimationSetObj& m_project;
    std::map<CM_PaletteList*, std::unique_ptr<AS_DopeSheetObserverInterface>> m_observers;
};
