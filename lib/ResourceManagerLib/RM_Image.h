#pragma once
// Images of the resources and the two looks of the program's icons: grey
// images recoloured into three shades (RM_Fade), and the shadow laid over a
// checked one.

#include "UT_String.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

// Fade levels; any other value leaves an image unchanged.
enum RM_Fade : int {
    RM_FadeActive = 0, // pressed
    RM_FadeNormal = 1,
    RM_FadeDisabled = 2,
};

// Null when the resource is missing or unreadable.
QPixmap RM_LoadPixmap(const UT_String& name);
QImage RM_LoadImage(const UT_String& name);
// A cursor from "cursors/macos/<name>"; a missing image gives a cursor from a
// null pixmap.
QCursor RM_LoadCursor(const UT_String& name, int hotX, int hotY);

// Recolours in place with the level's two shades; an image that is not
// 32-bit is converted first, so grey-scale files fade too.
void RM_FadeWhiteImage(QImage& image, const RM_Fade& fade);
// Lays the checked-state shadow over a 24 x 24 or 32 x 32 image; other sizes
// stay as they are.
void RM_ToggleImage(QImage& image);

QImage RM_LoadFadeWhiteImage(const UT_String& name, const RM_Fade& fade);
// The colour is accepted for callers that pass one; the fade levels decide.
QImage RM_LoadFadeWhiteImage(const UT_String& name, const RM_Fade& fade, const unsigned int& colour);
QImage RM_LoadFadeToggleWhiteImage(const UT_String& name, const RM_Fade& fade);
