/*
 * Carries a column colour from the project to the picker and back. Open reads the stored colour
 * and passes this object as the receiver; each pick then comes to OnColorPickerChange, which
 * stores it, tells the window and notifies the observers. Project and element are asked for again
 * at each step and not kept, so a pick goes to whatever is the target at that moment.
 */
#include "SW_ColumnColourEdit.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CM_SingleVersionColor.h"
#include "PR_UserColorSettings.h"

SW_ColumnColourEdit::SW_ColumnColourEdit(SW_ColourAsker& asker, AS_DopeSheetObserverInterface* sender)
    : m_asker(asker), m_sender(sender)
{
}

CM_Rgba SW_ColumnColourEdit::ColourOf(const CAnimationSetObj& project, const AS_DopeSheetLevelObj& level,
                                      bool background)
{
    const PR_UserColorSettings* settings = project.GetTimelineSettings();
    // A project without timeline settings shows opaque black.
    if (!settings)
        return CM_Rgba(0, 0, 0, 255);
    const PR_UserColorSettings::ColumnSettings setting =
        background ? settings->GetBackgroundColorForLevelObj(level) : settings->GetSettingForLevelObj(level);
    return CM_Rgba(setting.red, setting.green, setting.blue, 255);
}

bool SW_ColumnColourEdit::Open(bool background)
{
    const CAnimationSetObj* project = m_asker.ColourProject();
    const AS_DopeSheetLevelObj* level = m_asker.ColourTarget();
    if (!project || !level)
        return false;
    // Set before the picker is shown, so a pick that arrives during that call already goes to the
    // right colour.
    m_background = background;
    m_open = true;
    m_asker.ShowColourPicker(ColourOf(*project, *level, background), *this);
    return true;
}

void SW_ColumnColourEdit::OnColorPickerChange(const CM_SingleVersionColor& colour)
{
    CAnimationSetObj* project = m_asker.ColourProject();
    AS_DopeSheetLevelObj* level = m_asker.ColourTarget();
    PR_UserColorSettings* settings = project ? project->GetTimelineSettings() : nullptr;
    if (!level || !settings)
        return;
    const CM_Rgba rgba = colour.GetColor().GetColor(colour.GetStyle());
    // The bar's record also holds the column's width, which a colour keeps.
    PR_UserColorSettings::ColumnSettings setting = m_background
                                                       ? settings->GetBackgroundColorForLevelObj(*level)
                                                       : settings->GetSettingForLevelObj(*level);
    // The pick's alpha is dropped: (10, 20, 30, 128) is stored as 10, 20, 30 and reported to the
    // window as opaque.
    setting.red = rgba.r;
    setting.green = rgba.g;
    setting.blue = rgba.b;
    if (m_background)
        settings->SetBackgroundColorForLevelObj(*level, setting);
    else
        settings->SetSettingForLevelObj(*level, setting);
    m_asker.ColourKept(*level, CM_Rgba(rgba.r, rgba.g, rgba.b, 255), m_background);
    Announce(*project);
}

bool SW_ColumnColourEdit::ResetToDefaults()
{
    CAnimationSetObj* project = m_asker.ColourProject();
    AS_DopeSheetLevelObj* level = m_asker.ColourTarget();
    PR_UserColorSettings* settings = project ? project->GetTimelineSettings() : nullptr;
    if (!level || !settings)
        return false;
    // Both colours are reset, whichever one is being edited. ColourKept is not called, so the
    // caller has only the return value to go by.
    settings->ResetSettingForLevelObj(*level);
    settings->ResetBackgroundColorForLevelObj(*level);
    Announce(*project);
    return true;
}

void SW_ColumnColourEdit::Announce(CAnimationSetObj& project) const
{
    if (AS_DopeSheetNotifProxy* hub = project.GetDopeSheetNotifProxy())
        hub->NotifyPreferences(m_sender);
}
