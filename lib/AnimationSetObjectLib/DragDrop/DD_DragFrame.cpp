/*
 * Carries one dragged cell to and from a stream: optional drawing data, then label and annotation.
 * The data may be borrowed or owned, and m_ownsData decides whether ReleaseData deletes them. Data
 * read by Load are owned.
 */
#include "DD_DragFrame.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_UtilityEncodings.h"
#include "DD_PresenceFlag.h"

namespace {
CPersistentType<DD_DragFrame> s_dragFrameType("DragFrame");

// Template stores of these versions carry the drawing's ids.
constexpr int kFirstVersionWithDrawingId = 10002;
constexpr int kFirstFrameVersionWithTemplateIds = 10004;
} // namespace

// Without the owned flag the caller keeps the data, which must then outlive their use here; null
// data are never marked as owned.
DD_DragFrame::DD_DragFrame(CPersistentObjBase* data, bool owned, const UT_String& label,
                           const UT_Id& drawingId, const UT_Id& templateId, const UT_Id& templateVersionId,
                           const UT_String& annotation)
    : m_data(data), m_ownsData(data && owned), m_label(label), m_annotation(annotation),
      m_drawingId(drawingId), m_templateId(templateId), m_templateVersionId(templateVersionId)
{
}

DD_DragFrame::~DD_DragFrame()
{
    ReleaseData();
}

void DD_DragFrame::ReleaseData()
{
    if (m_ownsData)
        delete m_data;
    m_data = nullptr;
    m_ownsData = false;
}

void DD_DragFrame::Store(CPersistentStore& store) const
{
    DD_StoreOptional(store, m_data);
    store << m_label << m_annotation;
}

void DD_DragFrame::Load(CPersistentStore& store)
{
    ReleaseData();
    m_data = DD_LoadOptional(store).release();
    m_ownsData = m_data != nullptr;
    store >> m_label >> m_annotation;
    const int v = store.GetFileVersion();
    // Version 10003 brings the drawing id alone, 10004 all three ids; below 10002 the ids keep
    // their values.
    if (v >= kFirstVersionWithDrawingId)
        store >> m_drawingId;
    if (v >= kFirstFrameVersionWithTemplateIds)
        store >> m_templateId >> m_templateVersionId;
}
