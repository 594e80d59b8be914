#pragma once
// The user's exports with their dialogs: the movie and image export, the
// snapshot of the current frame and the PDF of one drawing. The movie export gives the file last
// chosen, whether the result should be played, and the player's report.

#include "PL_FileSpec.h"
#include "UT_String.h"

class CAnimationSetObj;
class QWidget;
class SPO_SettingsMgr;
class VL_DrawingView;

class EX_Export
{
public:
    // playback: the open document's scene-planning settings (its playback
    // range), or none.
    static void DoUserExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file, bool& play,
                             UT_String& report, QWidget* parent, SPO_SettingsMgr* playback = nullptr);
    static void DoSnapshotExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file,
                                 UT_String& title, QWidget* parent);
    static void DoPdfExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file, bool& play,
                            UT_String& title, QWidget* parent);
};
