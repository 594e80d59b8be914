#pragma once
// Adds delta frames of exposure at the iterator's current cell (removes them
// when delta is negative), at once: a named cell's exposure gets longer, an
// empty cell gets one empty cell inserted, cells are removed closing the
// gap, and a peg is lengthened or shortened at the frame. The reverse, or
// none when nothing changed.

class AS_CellIterator;
class CAnimationSetObj;
class UT_Command;
class AS_DopeSheetId;

UT_Command* DC_AddRemoveExposure(CAnimationSetObj* project, bool notify, int delta,
                                 const AS_CellIterator& iterator, const AS_DopeSheetId& scene);
