#pragma once
// One drawing a library-template update would replace (drawing id of the
// element's drawing) or add (drawing id -1), with the user's authorisation.

#include "AS_LevelIds.h"
#include "UT_Id.h"
#include "UT_String.h"

class DD_DrawingUpdateInfo
{
public:
    DD_DrawingUpdateInfo(AS_CommonLevelId common, DopeSheetDrawingId drawing, const UT_Id& templateId,
                         const UT_Id& templateVersionId, const UT_String& name, const UT_String& templateName,
                         const UT_Id& templateDrawingId, bool modifiedSinceCreated, bool isNew,
                         bool sameName);

    // By shared data, then drawing id; two new drawings by their template name.
    bool operator<(const DD_DrawingUpdateInfo& other) const;

    bool IsEqual(AS_CommonLevelId common, const UT_Id& templateId, const UT_Id& templateDrawingId) const;
    bool IsEqual(AS_CommonLevelId common, DopeSheetDrawingId drawing) const;
    // Names compared without regard to case.
    bool IsEqual(AS_CommonLevelId common, const UT_String& name) const;

    AS_CommonLevelId GetCommonLevelId() const { return m_common; }
    DopeSheetDrawingId GetDrawingId() const { return m_drawing; }
    const UT_Id& GetTemplateDrawingId() const { return m_templateDrawingId; }
    const UT_Id& GetTemplateId() const { return m_templateId; }
    const UT_Id& GetTemplateVersionId() const { return m_templateVersionId; }
    const UT_String& GetName() const { return m_name; }
    const UT_String& GetTemplateName() const { return m_templateName; }
    bool IsModifiedSinceCreated() const { return m_modified; }
    bool IsNew() const { return m_new; }
    bool IsSameName() const { return m_sameName; }
    bool IsAuthorised() const { return m_authorised; }
    void SetAuthorised(bool authorised) { m_authorised = authorised; }

private:
    AS_CommonLevelId m_common;
    DopeSheetDrawingId m_drawing;
    UT_Id m_templateDrawingId;
    UT_Id m_templateId;
    UT_Id m_templateVersionId;
    UT_String m_name;
    UT_String m_templateName;
    bool m_modified;
    bool m_new;
    bool m_authorised = true;
    bool m_sameName;
};
