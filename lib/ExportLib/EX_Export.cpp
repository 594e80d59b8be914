/*
 * Answers each export by clearing the caller's results and then reporting that exporting is
 * unavailable. The file is emptied first, so a path left from an earlier call cannot pass for a
 * written file.
 */
#include "EX_Export.h"

#include "EX_Unavailable.h"

// No export format is built in: each export says so and writes nothing.

void EX_Export::DoUserExport(CAnimationSetObj*, VL_DrawingView*, PL_FileSpec& file, bool& play, UT_String&,
                             QWidget*)
{
    file = PL_FileSpec();
    play = false;
    EX_ReportExportUnavailable();
}

void EX_Export::DoSnapshotExport(CAnimationSetObj*, VL_DrawingView*, PL_FileSpec& file, UT_String&, QWidget*)
{
    file = PL_FileSpec();
    EX_ReportExportUnavailable();
}

void EX_Export::DoPdfExport(CAnimationSetObj*, VL_DrawingView*, PL_FileSpec& file, bool& play, UT_String&,
                            QWidget*)
{
    file = PL_FileSpec();
    play = false;
    EX_ReportExportUnavailable();
}
