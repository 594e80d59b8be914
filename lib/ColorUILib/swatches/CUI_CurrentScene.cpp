/*
 * Gives the id of the scene current in the global project, or a default-constructed id when either
 * is absent.
 */
#include "CUI_CurrentScene.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

AS_DopeSheetId CUI_CurrentScene()
{
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project || !project->GetCurrentDopeSheet())
        return AS_DopeSheetId();
    return project->GetCurrentDopeSheet()->GetDopeSheetId();
}
