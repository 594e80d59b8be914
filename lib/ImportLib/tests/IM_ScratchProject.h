#pragma once
// A project made current with one vector drawing element "Art", for the
// programs that import into it again and again (fuzz target, benchmark).

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"

#include <vector>

// The element's column in the timeline.
inline AS_COVisIdx IM_MakeScratchProject(CAnimationSetObj& project)
{
    project.InitializeEmptyAnim(UT_String("Scratch"));
    CAnimationSetObj::MakeCurrent(&project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> sharedIds;
    DC_CreateLevel(scene, 1, UT_String("Art"), AS_VECTOR_LEVEL, 0, ids, sharedIds);
    return ids.empty() ? AS_COVisIdx()
                       : scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, ids[0]);
}
