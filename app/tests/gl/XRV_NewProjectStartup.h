#pragma once
// Makes the program started with this home folder open a new project at
// once, as the preference asks (no start page).

#include "PR_Preferences.h"
#include "UserSettings.h"

#include <QTemporaryDir>

inline void XRV_StartWithNewProject(const QTemporaryDir& home)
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
