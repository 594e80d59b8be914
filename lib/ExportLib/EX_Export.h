#pragma once
// The user's exports with their dialogs: the movie and image export, the
// snapshot of the current frame and the PDF of one drawing. Each leaves the
// file empty when nothing was written; the movie export also says whether
// the result should be played and gives its title.

#include "PL_FileSpec.h"
#include "UT_String.h"

class CAnimationSetObj;
class QWidget;
class VL_DrawingView;

class EX_Export
{
public:
    static void DoUserExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file, bool& play,
                             UT_String& title, QWidget* parent);
    static void DoSnapshotExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file,
                                 UT_String& title, QWidget* parent);
    static void DoPdfExport(CAnimationSetObj* project, VL_DrawingView* view, PL_FileSpec& file, bool& play,
                            UT_String& title, QWidget* parent);
};
