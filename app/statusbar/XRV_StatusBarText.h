#pragma once
// The status bar's description of a selection: the kind of the selected
// element with its name, or the frame of a selected motion-path point.

#include "UT_String.h"

class AS_CellIterator;

class XRV_StatusBarText
{
public:
    // Empty without a current level or for kinds it does not name.
    static UT_String LongMessage(AS_CellIterator const& iterator);
    // The selected motion-path point of the peg levelName names, with its
    // frame counted from 1; text stays as it was without a selected point.
    static void GetSplinePointPos(AS_CellIterator const& iterator, UT_String& text,
                                  UT_String const& levelName);
    // Whole frames without decimals, others with two.
    static UT_String FrameText(float frame);
};
