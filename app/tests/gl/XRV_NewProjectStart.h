#pragma once
// Makes the real program, started with this home folder, open a new project
// at start (the start-up preference), so that no start page comes first;
// other preferences are set the same way before the program starts.

#include "PR_Preferences.h"
#include "UserSettings.h"

#include <QTemporaryDir>

// Stores the preferences of the home folder as the change leaves them.
template <class Change> void XRV_ChangePreferences(const QTemporaryDir& home, Change change)
{
    UserSettings::SetStoreFolders(UT_String(home.filePath(QStringLiteral(".config"))), UT_String());
    {
        PR_Preferences prefs;
        prefs.LoadAllPreferences();
        change(prefs);
        prefs.StoreAllPreferences();
    }
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}

inline void XRV_PreferNewProjectAtStart(const QTemporaryDir& home)
{
    XRV_ChangePreferences(home, [](PR_Preferences& prefs) { prefs.SetPreferredStartup(4); });
}
