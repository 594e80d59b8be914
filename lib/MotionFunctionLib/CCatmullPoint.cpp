/*
 * Copies tension, continuity and bias from the shared preferences into a key, so later preference
 * changes leave existing keys as they are.
 */
#include "CCatmullPoint.h"

#include "PR_Preferences.h"

CCatmullPoint::CCatmullPoint()
{
    SetPreferenceTCB();
}

CCatmullPoint::CCatmullPoint(bool lockedInSpace, bool lockedInTime)
    : C3DFunctionPoint(lockedInSpace, lockedInTime)
{
    SetPreferenceTCB();
}

void CCatmullPoint::SetPreferenceTCB()
{
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    SetTCB(prefs.m_tension, prefs.m_continuity, prefs.m_bias);
}
