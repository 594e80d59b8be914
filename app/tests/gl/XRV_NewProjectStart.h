#pragma once
// Makes the real program, started with this home folder, open a new project
// at start (the start-up preference), so that no start page comes first.

#include "PR_Preferences.h"
#include "UserSettings.h"

#include <QTemporaryDir>

inline void XRV_PreferNewProjectAtStart(const QTemporaryDir& home)
{
    UserSettings::SetStoreFolders(UT_String(home.filePath(QStringLiteral(".config"))), UT_String());
    {
        PR_Preferences prefs;
        prefs.LoadAllPreferences();
        prefs.SetPreferredStartup(4);
        prefs.StoreAllPreferences();
    }
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}
