#pragma once
// Fills frameCount cells of the column at the position, from the current
// frame, with named drawings walked in order from (fromName, fromDrawing)
// to (toName, toDrawing): each drawing for exposure frames, the last one
// for lastExposure frames, then again from the start, or back and forth
// with pingPong. With insert the cells are inserted, otherwise written over.
// Makes the change at once and answers its reverse, or none (nothing
// changed) when the position has no named cells, the names do not hold
// both drawings or nothing is to be laid out. Drawings given no frames are
// passed over, and the walk stops when a whole pass lays out nothing.

#include "AS_MediaName.h"

#include <vector>

class AS_CellIterator;
class CAnimationSetObj;
class GUT_CommandContext;
class UT_Command;

UT_Command* DC_AdvancedColumnate(CAnimationSetObj* project, const AS_CellIterator& iterator,
                                 const std::vector<AS_MediaName>& names, unsigned int fromName,
                                 unsigned int fromDrawing, unsigned int toName, unsigned int toDrawing,
                                 unsigned int exposure, unsigned int lastExposure, unsigned int frameCount,
                                 unsigned int pingPong, bool insert, const GUT_CommandContext& context);
