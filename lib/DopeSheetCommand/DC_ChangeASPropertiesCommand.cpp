/*
 * Exchanges the project's settings with the command's own and returns a command holding the
 * replaced ones, so undo and redo both run this Execute.
 */
#include "DC_ChangeASPropertiesCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"

DC_ChangeASPropertiesCommand::DC_ChangeASPropertiesCommand(CAnimationSetObj* project, int frameRate,
                                                           int cameraWidth, int cameraHeight)
    : m_project(project), m_frameRate(frameRate), m_cameraWidth(cameraWidth), m_cameraHeight(cameraHeight)
{
}

UT_Command* DC_ChangeASPropertiesCommand::Execute()
{
    if (!m_project)
        return nullptr;
    // Built before SettingsChanged, which replaces the values read here: going from 24 to 30, the
    // reverse must hold 24.
    auto* reverse = new DC_ChangeASPropertiesCommand(
        m_project, m_project->GetFrameRate(), m_project->GetCameraWidth(), m_project->GetCameraHeight());
    m_project->SettingsChanged(m_frameRate, m_cameraWidth, m_cameraHeight);
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->NotifyAnimSettings(nullptr);
    return reverse;
}
