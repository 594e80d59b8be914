/*
 * Every step takes the same path: refuse while a drawing tool is in use, move the iterator, adjust
 * the selection where needed, then announce. When the iterator does not move, the step returns
 * false before the selection, the callback or the observers are touched. The frame and drawing
 * steps judge the selection before moving, since the rule depends on how it lay at the old
 * position.
 */
#include "XRV_GlobalNavigation.h"

#include "AS_CellIteratorObservable.h"
#include "DS_ElementStep.h"
#include "DT_DrawingToolManager.h"

XRV_GlobalNavigation::XRV_GlobalNavigation(AS_CellIteratorObservable& iterator,
                                           DT_DrawingToolManager const* drawingTools,
                                           AS_CellIteratorObserverInterface* sender,
                                           std::function<void()> moved)
    : m_iterator(iterator), m_drawingTools(drawingTools), m_sender(sender), m_moved(std::move(moved))
{
}

bool XRV_GlobalNavigation::ToolInUse() const
{
    return m_drawingTools && m_drawingTools->ToolInUse();
}

// Runs the callback first, so its work is done when observers are told. The kind tells them
// whether the selection changed too or only the frame.
void XRV_GlobalNavigation::Announce(bool selectionMoved)
{
    if (m_moved)
        m_moved();
    AS_CellIteratorObserverData data;
    data.kind = selectionMoved ? AS_CellIteratorObserverData::ePositionOrSelectionChanged
                               : AS_CellIteratorObserverData::eFrameChanged;
    data.value = -1;
    m_iterator.UpdateAllObserver(m_sender, data);
}

bool XRV_GlobalNavigation::StepFrame(bool forward)
{
    if (ToolInUse())
        return false;
    // Whole elements stay selected; a range of frames becomes the new cell.
    const bool keepSelection = m_iterator.IsWholeLevels();
    // Tested after the selection was judged; a move that fails must leave that selection as it
    // was.
    if (!(forward ? m_iterator.NextFrameUnbounded() : m_iterator.PreviousFrameUnbounded()))
        return false;
    if (!keepSelection)
        m_iterator.SetSelectionToCurrentPos();
    Announce(!keepSelection);
    return true;
}

bool XRV_GlobalNavigation::StepDrawing(bool forward)
{
    if (ToolInUse())
        return false;
    // Only a single cell under the position travels with it.
    const bool moveSelection = m_iterator.IsOneCellSelection() && m_iterator.IsAtTopLeft();
    if (!(forward ? m_iterator.NextDrawingUnbounded() : m_iterator.PreviousDrawingUnbounded()))
        return false;
    if (moveSelection)
        m_iterator.SetSelectionToCurrentPos();
    // A larger selection, or one whose top left is not the position, stays behind and is announced
    // as a frame change only.
    Announce(moveSelection);
    return true;
}

bool XRV_GlobalNavigation::StepElement(AS_COVisIdx::eVisGroup group, bool forward)
{
    // The tool test comes first and short-circuits, so DS_StepElement() never runs during a
    // stroke.
    if (ToolInUse() || !DS_StepElement(m_iterator, group, forward))
        return false;
    Announce(true);
    return true;
}
