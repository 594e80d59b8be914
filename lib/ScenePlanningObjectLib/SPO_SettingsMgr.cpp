/*
 * Creates the playback range that the manager owns and its playback methods forward to.
 */
#include "SPO_SettingsMgr.h"

SPO_SettingsMgr::SPO_SettingsMgr(CAnimationSetObj* project)
    : m_playback(std::make_unique<SPO_Settings>(project, AS_DopeSheetId(-1)))
{
}
