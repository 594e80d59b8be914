#pragma once
// Small conversions the interactive commands share.

#include "AS_DopeSheetId.h"
#include "C3DPoint.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_ToolContext.h"
#include "UT_UndoRedoManager.h"
#include "VS_Vector.h"

namespace DC_Interactive {

// The id of the project's current scene.
inline AS_DopeSheetId SceneOf(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// The context's undo manager, else the project's.
inline UT_UndoRedoManager* UndoOf(SP_ToolContext& context, CAnimationSetObj* project)
{
    if (context.GetUndoRedoManager())
        return context.GetUndoRedoManager();
    return project ? project->GetUndoRedoManager() : nullptr;
}

inline VS_Vector ToVector(C3DPoint const& p)
{
    return VS_Vector(p.GetX(), p.GetY(), p.GetZ());
}

inline C3DPoint ToPoint(VS_Vector const& v)
{
    return C3DPoint(v.x, v.y, v.z);
}

} // namespace DC_Interactive
