/*
 * Resolves level ids to levels of the type a command can work on, and sends out the change notice
 * afterwards. The finders narrow step by step, from the scene to the level to a cast, and give
 * null as soon as one step fails.
 */
#include "DC_SceneCommandTarget.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_PegLevelBase.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "UT_LoadString.h"

namespace DC_SceneCommandTarget {

namespace {
CDopeSheetObj* CurrentScene(CAnimationSetObj* project)
{
    return project ? project->GetCurrentDopeSheet() : nullptr;
}

// A removed level stays in the scene's map until the next save.
bool IsLive(const CDopeSheetObj& scene, const AS_DopeSheetLevelObj* level)
{
    return level && !scene.IsLevelDeleted(level->GetLevelId());
}
} // namespace

AS_DopeSheetLevelObj* FindLevel(CAnimationSetObj* project, DopeSheetLevelId id)
{
    CDopeSheetObj* scene = CurrentScene(project);
    if (!scene)
        return nullptr;
    AS_DopeSheetLevelObj* level = scene->GetLevelPtr(id);
    return IsLive(*scene, level) ? level : nullptr;
}

AS_PegLevelBase* FindPeg(CAnimationSetObj* project, DopeSheetLevelId id, AS_DopeSheetLevelObj** level)
{
    AS_DopeSheetLevelObj* found = FindLevel(project, id);
    // The cast gives null for a level of another kind, and for null itself.
    auto* peg = dynamic_cast<AS_PegLevelBase*>(found);
    // A level read from a stream has no motion until its body is read.
    if (!peg || !peg->GetCommonPegLevel())
        return nullptr;
    // Written only on success, so a caller's variable keeps its old value when no peg is found.
    if (level)
        *level = found;
    return peg;
}

AS_BaseLevelElement* FindElement(CAnimationSetObj* project, DopeSheetLevelId id)
{
    auto* element = dynamic_cast<AS_BaseLevelElement*>(FindLevel(project, id));
    return element && element->GetCommonPegLevel() ? element : nullptr;
}

AS_CameraLevelObj* FindCamera(CDopeSheetObj* scene, DopeSheetLevelId id)
{
    if (!scene)
        return nullptr;
    AS_DopeSheetLevelObj* level = scene->FindCamera(id);
    // The default camera skips the deletion check. With neither a match nor a default, null passes
    // here and the cast returns null.
    if (level != scene->GetDefaultCamera() && !IsLive(*scene, level))
        return nullptr;
    return dynamic_cast<AS_CameraLevelObj*>(level);
}

AS_CameraLevelObj* FindCamera(CAnimationSetObj* project, DopeSheetLevelId id)
{
    return FindCamera(CurrentScene(project), id);
}

UT_String Label(const char* id)
{
    if (!id || !*id)
        return UT_String();
    return UT_LoadString(UT_String(id), "SceneCmd_Strings");
}

void Announce(CAnimationSetObj* project, AS_DopeSheetLevelObj* level,
              AS_DopeSheetUpdateData::enNotifKind kind)
{
    // Without a project or proxy no observer is told, but the caller's change stands.
    if (!project || !project->GetDopeSheetNotifProxy())
        return;
    AS_DopeSheetUpdateData data;
    data.scene = project->GetCurrentDopeSheet();
    data.level = level;
    data.kind = kind;
    data.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    project->GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
}

} // namespace DC_SceneCommandTarget
