/*
 * Gives the key-frame commands of a colour transform their lookup and their notification: the
 * element is found again by its level id at each use, so no element or effect pointer is kept
 * between executions.
 */
#include "DC_ColorTransformPointCommand.h"

#include "FX_ColorTransform.h"
#include "FX_CommandTarget.h"
#include "SPO_SettingsMgr.h"

DC_ColorTransformPointCommand::DC_ColorTransformPointCommand(CAnimationSetObj* project,
                                                             SPO_SettingsMgr* settings,
                                                             DopeSheetLevelId element, int frame,
                                                             const AS_DopeSheetId& scene)
    : m_frame(frame), m_element(element), m_project(project), m_context(scene), m_settings(settings)
{
}

FX_ColorTransform* DC_ColorTransformPointCommand::FindEffect(AS_EffectLevel*& level) const
{
    // The level is handed back too, because the caller passes it to Announce after the change.
    level = FX_CommandTarget::FindLevel(m_project, m_element);
    return FX_CommandTarget::FindEffect<FX_ColorTransform>(level);
}

void DC_ColorTransformPointCommand::Announce(AS_EffectLevel* level) const
{
    // The settings may be null; then only the project is told.
    if (m_settings) {
        // Any code but the playback-range ones: the scene views redraw.
        SPO_SettingsUpdateData data;
        m_settings->UpdateAllObserver(nullptr, data);
    }
    FX_CommandTarget::Announce(m_project, AS_DopeSheetUpdateData::eColorTransformPointChanged,
                               AS_DopeSheetUpdateData::eEffectSubject, level);
}
