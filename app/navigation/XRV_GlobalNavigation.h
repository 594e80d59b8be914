#pragma once
// Moves the program's current position from anywhere: a frame, a drawing or
// an element forward or back. While a drawing tool is between press and
// release nothing moves, so that a stroke ends on the cell it began on.
// Every move that took place is announced to the cell iterator's observers,
// all but the sender.

#include "AS_COVisIdx.h"

#include <functional>

class AS_CellIteratorObservable;
class AS_CellIteratorObserverInterface;
class DT_DrawingToolManager;

class XRV_GlobalNavigation
{
public:
    // drawingTools: the drawing editor's tool manager, none without one;
    // sender: the observer not told (none tells every observer); moved runs
    // after a move and before the announcement.
    XRV_GlobalNavigation(AS_CellIteratorObservable& iterator, DT_DrawingToolManager const* drawingTools,
                         AS_CellIteratorObserverInterface* sender, std::function<void()> moved = {});

    // Each answers whether the position moved.
    bool StepFrame(bool forward);
    bool StepDrawing(bool forward);
    // The next or previous element in the order of a group (timeline or dope
    // sheet), selected whole; the first one when nothing was selected.
    bool StepElement(AS_COVisIdx::eVisGroup group, bool forward);

private:
    bool ToolInUse() const;
    void Announce(bool selectionMoved);

    AS_CellIteratorObservable& m_iterator;
    DT_DrawingToolManager const* m_drawingTools;
    AS_CellIteratorObserverInterface* m_sender;
    std::function<void()> m_moved;
};
