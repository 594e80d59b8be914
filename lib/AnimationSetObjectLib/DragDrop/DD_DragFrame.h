#pragma once
// One dragged cell: its drawing's name (label), the cell's annotation, the
// drawing's template links and the stored drawing (normally a
// DD_DragDataStore; none for a cell taken without drawing data).

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "UT_Id.h"
#include "UT_String.h"

class DD_DragFrame : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragFrame;

    DD_DragFrame() = default;
    DD_DragFrame(CPersistentObjBase* data, bool owned, const UT_String& label, const UT_Id& drawingId,
                 const UT_Id& templateId, const UT_Id& templateVersionId, const UT_String& annotation);
    ~DD_DragFrame() override;
    DD_DragFrame(const DD_DragFrame&) = delete;
    DD_DragFrame& operator=(const DD_DragFrame&) = delete;

    // The data frame's presence and the data as a typed object, label and
    // annotation. The ids travel only in template stores (versions above
    // 10001 and from 10004); they are written by none of this program's
    // streams.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    CPersistentObjBase* GetDataFrame() const { return m_data; }
    const UT_String& GetLabel() const { return m_label; }
    const UT_String& GetAnnotation() const { return m_annotation; }
    const UT_Id& GetDrawingId() const { return m_drawingId; }
    const UT_Id& GetTemplateId() const { return m_templateId; }
    const UT_Id& GetTemplateVersionId() const { return m_templateVersionId; }

private:
    void ReleaseData();

    CPersistentObjBase* m_data = nullptr;
    bool m_ownsData = false;
    UT_String m_label;
    UT_String m_annotation;
    UT_Id m_drawingId = UT_Id(0);
    UT_Id m_templateId = UT_Id(0);
    UT_Id m_templateVersionId = UT_Id(0);
};
