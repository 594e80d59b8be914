#pragma once
// The main of the export benchmarks: a GUI application (fonts go through the
// font database), with the settings the exports store kept in a folder of
// the run's own.

#include "AS_GuiBenchmarkMain.h"
#include "PR_TestHome.h"
#include "UserSettings.h"

#include <QTemporaryDir>

inline int EX_RunExportBenchmarks(int argc, char** argv)
{
    QTemporaryDir folder;
    PR_TestHome home(folder.filePath(QStringLiteral("home")));
    UserSettings::SetStoreFolders(UT_String(folder.filePath(QStringLiteral("user"))),
                                  UT_String(folder.filePath(QStringLiteral("machine"))));
    const int result = AS_RunBenchmarksWithGui(argc, argv);
    UserSettings::SetStoreFolders(UT_String(), UT_String());
    return result;
}
