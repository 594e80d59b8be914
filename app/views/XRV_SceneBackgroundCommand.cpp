/*
 * Flips the flag that hides the scene colour and words the menu command to match, on a preference
 * the caller holds.
 */
#include "XRV_SceneBackgroundCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "GUT_CmdUI.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

void XRV_ToggleSceneBackground(CAnimationSetObj* project, bool& preference)
{
    preference = !preference;
    // The flag is flipped even without a project; then nobody is told.
    if (project && project->GetDopeSheetNotifProxy())
        project->GetDopeSheetNotifProxy()->NotifyPreferences(nullptr);
}

void XRV_UpdateSceneBackground(GUT_CmdUI* cmd, bool preference)
{
    cmd->SetEnabled(true);
    cmd->SetCheck(!preference, false);
    UT_String const format =
        preference ? UT_LoadString("IDS_COMMON_SHOWHIDE_SHOW") : UT_LoadString("IDS_COMMON_SHOWHIDE_HIDE");
    UT_String const what = UT_LoadString("IDS_VIEWOPTIONS_BGCOLOR_SHOWHIDE");
    cmd->SetText(UT_FormatMessage(format.c_str(), what));
}
