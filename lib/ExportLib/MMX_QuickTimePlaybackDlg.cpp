/*
 * Answers a playback request with the export-unavailable report and plays nothing.
 */
#include "MMX_QuickTimePlaybackDlg.h"

#include "EX_Unavailable.h"

void MMX_QuickTimePlaybackDlg::DoPlayBack(PL_FileSpec const&, bool, bool, UT_String const*, QWidget*)
{
    EX_ReportExportUnavailable();
}
