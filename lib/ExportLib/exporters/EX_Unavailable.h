#pragma once
// Tells the user that a media export, playback or import cannot be done by
// this build of the program, through the message handler.

// The text of "IDS_EX_NOT_AVAILABLE" in the table "EX_Strings".
void EX_ReportExportUnavailable();
