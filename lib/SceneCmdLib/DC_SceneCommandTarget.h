#pragma once
// What every scene command does around its change: find its level in the
// project's current scene as the kind it works on, load its undo label and
// announce the change on the project's hub. A level that is gone (removed,
// or kept only until the next save) or of another kind is not found, so the
// command changes nothing.

#include "AS_DopeSheetUpdateData.h"
#include "AS_LevelIds.h"
#include "UT_String.h"

class AS_BaseLevelElement;
class AS_CameraLevelObj;
class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class CAnimationSetObj;
class CDopeSheetObj;

namespace DC_SceneCommandTarget {

// The level of that id in the project's current scene, null when there is
// none or it was removed.
AS_DopeSheetLevelObj* FindLevel(CAnimationSetObj* project, DopeSheetLevelId id);
// A peg or a placed element: the levels with peg motion.
AS_PegLevelBase* FindPeg(CAnimationSetObj* project, DopeSheetLevelId id,
                         AS_DopeSheetLevelObj** level = nullptr);
AS_BaseLevelElement* FindElement(CAnimationSetObj* project, DopeSheetLevelId id);
// Cameras of the scene, its default camera included.
AS_CameraLevelObj* FindCamera(CDopeSheetObj* scene, DopeSheetLevelId id);
AS_CameraLevelObj* FindCamera(CAnimationSetObj* project, DopeSheetLevelId id);

// The text of a label id of "SceneCmd_Strings"; empty for an empty id.
UT_String Label(const char* id);

// Subject 5 (placement and motion) of the level, to every observer, in the
// project's current scene.
void Announce(CAnimationSetObj* project, AS_DopeSheetLevelObj* level,
              AS_DopeSheetUpdateData::enNotifKind kind);

} // namespace DC_SceneCommandTarget
