#pragma once
// Drawings in drag payload entries. Every entry of one drag shares the
// drag's table of registered objects, so a drawing shown by several cells is
// written once and read back as one object, provided the entries are read in
// the order they were written, with one table.

#include "AS_DopeSheetId.h"

class CM_PaletteList;
class DB_RegisterObjList;
class DD_DragDataStore;
class DD_DragFrame;
class GR_DrawingObj;

// A new entry holding the drawing, written in the given colour context.
DD_DragDataStore* StoreDrawingToDataStore(DB_RegisterObjList& registered, GR_DrawingObj* drawing,
                                          CM_PaletteList* palettes, const AS_DopeSheetId& scene);
// The drawing of a dragged frame, read in the given colour context with the
// palette list's automatic colour update as asked; null without one or when
// it cannot be read. A drawing read before in this drag comes back as the
// same object; a new one belongs to the caller.
GR_DrawingObj* LoadDrawingFromDataStore(DD_DragFrame* frame, DB_RegisterObjList& registered,
                                        CM_PaletteList* palettes, bool automaticColorUpdate,
                                        const AS_DopeSheetId& scene);
