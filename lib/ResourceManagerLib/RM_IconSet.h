#pragma once
// Icon sets of the resources. A faded icon holds three recoloured copies of a
// grey image (active, normal, disabled); a 32 x 32 image brings its ".small"
// companion ("x.small.png") for small toolbars when there is one. All return
// an empty icon when the main image is missing, and read their files anew
// on every call.

#include "UT_String.h"

#include <QIcon>

// A plain action.
QIcon RM_LoadFadeWhiteIconSet(const UT_String& name);
// A toggle action with its own checked image; empty when either image is missing.
QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name, const UT_String& nameToggle);
// A toggle action whose checked look is the image under the toggle shadow.
QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name);
// The image's own colours when normal, a faded copy when disabled, and the
// "_on" image (when there is one) when checked.
QIcon RM_LoadIconSet(const UT_String& name);

// Forms with a background colour, for callers that pass one: the colour is
// accepted and the fade levels decide the look.
QIcon RM_LoadFadeWhiteIconSet(const UT_String& name, const unsigned int& colour);
QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name, const unsigned int& colour);
QIcon RM_LoadFadeToggleWhiteIconSet(const UT_String& name, const UT_String& nameToggle,
                                    const unsigned int& colour);
QIcon RM_LoadIconSet(const UT_String& name, const unsigned int& colour);
