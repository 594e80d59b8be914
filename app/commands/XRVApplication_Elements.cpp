// New elements made from the application's menus when no view that makes
// them has the focus.

#include "XRVApplication.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "FX_Factory.h"
#include "GUT_CmdUI.h"
#include "IM_GeneralFileImporter.h"
#include "UT_LoadString.h"
#include "XRVDocument.h"

namespace {
// A scene holds at most this many elements.
constexpr int kElementMenuMaxElements = 10000;
// The length in frames a new effect gives its functions.
constexpr int kElementMenuEffectLength = 20;

CDopeSheetObj* ElementMenuScene(XRVDocument* document)
{
    CAnimationSetObj* project = document ? document->GetAnimationSet() : nullptr;
    return project && project == CAnimationSetObj::s_pAS ? project->GetCurrentDopeSheet() : nullptr;
}

// Deleted elements stay in the list, for undo; only the others count.
bool ElementMenuHasRoom(const CDopeSheetObj& scene)
{
    int live = 0;
    for (const CDopeSheetObj::LevelListElem& entry : scene.GetLevelList())
        live += entry.deleted ? 0 : 1;
    return live < kElementMenuMaxElements;
}
} // namespace

void XRVApplication::OnAddDropShadowFxElement()
{
    CDopeSheetObj* scene = ElementMenuScene(m_workingDoc);
    if (!scene || !ElementMenuHasRoom(*scene))
        return;
    const UT_String name =
        scene->UniqLevelName(UT_LoadString(UT_String("IDS_AS_EFFECT_BASE_NAME"), "AS_Strings"));
    IM_GeneralFileImporter::GetInstance().AddElement(1, name, FX_Factory::kDropShadow,
                                                     kElementMenuEffectLength, true, nullptr, true);
}

void XRVApplication::OnUpdateAddDropShadowFxElement(GUT_CmdUI* cmd)
{
    const CDopeSheetObj* scene = ElementMenuScene(m_workingDoc);
    cmd->SetEnabled(scene && ElementMenuHasRoom(*scene));
}
