/*
 * Builds a drag object around a cell payload made here, around one that came from a drop, or
 * around a descriptor alone.
 */
#include "TL_DDDragObject.h"

#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "DD_DragObject.h"

TL_DDDragObject::TL_DDDragObject(const CDopeSheetObj& scene, const AS_SPCompositionOrder& order,
                                 const AS_COVisIdxCol& rows, int firstFrame, int lastFrame,
                                 CAnimationSetObj* project)
    : m_project(project)
{
    DD_DragMode mode;
    mode.SetAllDrawings(true);
    m_payload = std::make_unique<DD_CellItrDragAdapter>(scene, order, rows, firstFrame, lastFrame, mode);
    m_descriptor = m_payload->GetDragObjectDescriptor();
}

// The payload must be heap-allocated, since the unique_ptr deletes it; the receiver is only
// pointed to and must outlive its use here.
TL_DDDragObject::TL_DDDragObject(DD_DragObject& payload, const DD_DropReceiver& receiver)
    : m_payload(&payload), m_descriptor(payload.GetDragObjectDescriptor()), m_receiver(&receiver)
{
}

TL_DDDragObject::TL_DDDragObject(const DD_DragObjectDescriptor& descriptor) : m_descriptor(&descriptor) {}

// Defined here because deleting the payload needs the complete DD_DragObject type.
TL_DDDragObject::~TL_DDDragObject() = default;
