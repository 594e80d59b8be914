#pragma once
// The modal window that plays a movie file. This build plays no movie
// format: it says so, and the movie services' error stays clear.

#include "PL_FileSpec.h"

class QWidget;
class UT_String;

class MMX_QuickTimePlaybackDlg
{
public:
    // title may be none; the movie's own name is shown then.
    static void DoPlayBack(PL_FileSpec const& file, bool autoPlay, bool modal, UT_String const* title,
                           QWidget* parent);
};
