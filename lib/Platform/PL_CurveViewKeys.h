/*
 * Turns modifier key states into answers for curve editing. The rules for adding, deleting,
 * zooming and forced moving want an exact set of modifiers, so one extra key makes them false.
 */
#pragma once
// Key rules of the function editor's curve view.

#include "PL_Keyboard.h"

inline bool PL_IsOnlyOptionPressed(PL_Keyboard::Flags flags)
{
    return flags.IsAlternatePressed() && !flags.IsShiftPressed() && !flags.IsControlPressed() &&
           !flags.IsCommandPressed();
}

inline bool key_addKeyPoint(PL_Keyboard::Flags flags)
{
    return PL_IsOnlyOptionPressed(flags);
}

inline bool key_deleteKeyPoint(PL_Keyboard::Flags flags)
{
    return flags.IsShiftPressed() && flags.IsAlternatePressed() && !flags.IsControlPressed() &&
           !flags.IsCommandPressed();
}

// The same keys as adding a key point.
inline bool key_zoomOut(PL_Keyboard::Flags flags)
{
    return PL_IsOnlyOptionPressed(flags);
}

inline bool key_forceMovePoint(PL_Keyboard::Flags flags)
{
    return flags.IsCommandPressed() && !flags.IsShiftPressed() && !flags.IsControlPressed() &&
           !flags.IsAlternatePressed();
}

inline bool key_givePriorityToKeyPoint(PL_Keyboard::Flags flags)
{
    // False for Shift and Option together, whatever the other two are, so it is false whenever
    // key_deleteKeyPoint is true.
    return !(flags.IsShiftPressed() && flags.IsAlternatePressed());
}
