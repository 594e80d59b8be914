#pragma once
// A drag of the drawings of one drawing element: one dragged element,
// named after it, whose one sequence holds the drawing given, or what the
// element stores for a drag of its drawings when none is given. The
// Library window drags drawings into the library with it.

#include "DD_CellItrDragAdapter.h"

class AS_DopeSheetDrawingObj;
class AS_DrawingLevelObj;
class CDopeSheetObj;
class DD_DragLevel;
class DD_DragLevelDescriptor;

class DD_DrawingDragAdapter : public DD_CellItrDragAdapter
{
public:
    DD_DrawingDragAdapter(CDopeSheetObj* scene, AS_DrawingLevelObj* element, AS_DopeSheetDrawingObj* drawing);
    DD_DrawingDragAdapter(CDopeSheetObj* scene, AS_DrawingLevelObj* element);

private:
    // Makes the lists the adapter holds, with the element's drag level and
    // descriptor in them; false (and nothing made) without a scene or an
    // element of a known kind.
    bool InitForDrawingLevel(CDopeSheetObj* scene, AS_DrawingLevelObj* element, DD_DragLevel*& level,
                             DD_DragLevelDescriptor*& descriptor);
    void Build(CDopeSheetObj* scene, AS_DrawingLevelObj* element, AS_DopeSheetDrawingObj* drawing);
};
