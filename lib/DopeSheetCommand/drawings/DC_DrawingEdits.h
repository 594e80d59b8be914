#pragma once
// What the drawing commands share: finding a drawing's element, the options
// that empty the cells of a removed drawing, and the removal of one drawing
// with its cells.

#include "DC_DrawingSelection.h"
#include "DD_DropMode.h"

class AS_DopeSheetNotifProxy;
class AS_DrawingLevelObj;
class CDopeSheetObj;

// The first live drawing element on the key's shared data, or null.
AS_DrawingLevelObj* DC_DrawingElement(CDopeSheetObj* scene, const AS_DrawingKey& key);

// Clear, leaving empty cells; no peg function, so that an element's motion
// never changes with the cells of a drawing.
DD_DropMode DC_CellClearingOptions();

// Announces (with a hub) kinds 24 and 19, gives the drawing its stored
// content back when there is one or deletes it, empties every cell of it
// and announces kind 20. Nothing without the drawing's element.
void DC_RemoveDrawingWithCells(CDopeSheetObj& scene, const DC_DrawingSelection::DrawingInfo& info,
                               AS_DopeSheetNotifProxy* hub, const AS_DopeSheetId& commandScene);
