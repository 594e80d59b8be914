#pragma once
// A set of strokes in creation order. The sets the model and the editing
// access hand out are of this kind: their callers act on the strokes in turn
// (selections, undo records, copies), and what they make must not follow
// where the heap put the strokes.

#include "GR_VectorStroke.h"

#include <set>

using GR_StrokeSet = std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess>;
