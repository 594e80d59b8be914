/*
 * Sets up a complete project in the constructor and then listens to its hub, so a test sees just
 * the announcements its own commands cause. The recorder is attached last, after both elements are
 * added, and detached in the destructor before the members go away.
 */
#pragma once
// A project whose current scene holds a colour-transform element (start
// frame 10, keys at effect frames 0 and 19) and a drop-shadow element, with
// a recorder of what the project's hub announces.

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_EffectLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "FX_ColorTransform.h"
#include "FX_DropShadow.h"
#include "UT_UndoRedoManager.h"

#include <vector>

class FX_HubRecorder : public AS_DopeSheetObserverInterface
{
public:
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        // Keeps the level as a bare pointer, meant for comparing with tint or shadow.
        records.push_back({data.subject, data.kind, data.level});
    }
    struct Record
    {
        int subject;
        int kind;
        const AS_DopeSheetLevelObj* level;
    };
    std::vector<Record> records;
};

class FX_EffectScene
{
public:
    FX_EffectScene()
    {
        project.InitializeEmptyAnim(UT_String("Project"));
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        tint = AS_EffectLevel::BuildLevel(UT_String("Tint"), scene->GetNextLevelId(), new FX_ColorTransform);
        tint->SetStartFrame(10);
        scene->AddLevel(tint);
        // The next id is asked for only after the tint element was added, so that the two ids
        // differ.
        shadow = AS_EffectLevel::BuildLevel(UT_String("Shadow"), scene->GetNextLevelId(), new FX_DropShadow);
        scene->AddLevel(shadow);
        project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    }
    ~FX_EffectScene() { project.GetDopeSheetNotifProxy()->RemoveObserver(&hub); }

    // The cast relies on the constructor having given tint an FX_ColorTransform; Shadow relies on
    // its element in the same way.
    FX_ColorTransform& Colour() const { return *static_cast<FX_ColorTransform*>(tint->GetEffect()); }
    FX_DropShadow& Shadow() const { return *static_cast<FX_DropShadow*>(shadow->GetEffect()); }
    AS_DopeSheetId SceneId() const { return project.GetCurrentDopeSheet()->GetDopeSheetId(); }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }

    CAnimationSetObj project;
    AS_EffectLevel* tint = nullptr;
    AS_EffectLevel* shadow = nullptr;
    FX_HubRecorder hub;
};
