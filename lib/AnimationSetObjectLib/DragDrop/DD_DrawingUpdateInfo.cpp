/*
 * Describes one drawing affected by a template update and defines how such entries are ordered and
 * looked up. The ordering decides which entries a sorted set treats as the same one, while the
 * IsEqual overloads match on other fields and do not follow it.
 */
#include "DD_DrawingUpdateInfo.h"

DD_DrawingUpdateInfo::DD_DrawingUpdateInfo(AS_CommonLevelId common, DopeSheetDrawingId drawing,
                                           const UT_Id& templateId, const UT_Id& templateVersionId,
                                           const UT_String& name, const UT_String& templateName,
                                           const UT_Id& templateDrawingId, bool modifiedSinceCreated,
                                           bool isNew, bool sameName)
    : m_common(common), m_drawing(drawing), m_templateDrawingId(templateDrawingId), m_templateId(templateId),
      m_templateVersionId(templateVersionId), m_name(name), m_templateName(templateName),
      m_modified(modifiedSinceCreated), m_new(isNew), m_sameName(sameName)
{
}

// Authorisation, names and template ids play no part for an existing drawing, so two entries for
// drawing 1005 of the same shared data are equivalent. New drawings all have id -1, so the
// template name keeps "A1" and "A2" apart.
bool DD_DrawingUpdateInfo::operator<(const DD_DrawingUpdateInfo& other) const
{
    if (m_common != other.m_common)
        return m_common < other.m_common;
    if (m_drawing != other.m_drawing)
        return m_drawing < other.m_drawing;
    if (m_drawing == -1)
        return UT_Compare(m_templateName, other.m_templateName) < 0;
    return false;
}

bool DD_DrawingUpdateInfo::IsEqual(AS_CommonLevelId common, const UT_Id& templateId,
                                   const UT_Id& templateDrawingId) const
{
    return m_common == common && m_templateId == templateId && m_templateDrawingId == templateDrawingId;
}

bool DD_DrawingUpdateInfo::IsEqual(AS_CommonLevelId common, DopeSheetDrawingId drawing) const
{
    return m_common == common && m_drawing == drawing;
}

bool DD_DrawingUpdateInfo::IsEqual(AS_CommonLevelId common, const UT_String& name) const
{
    return m_common == common && UT_CompareNoCase(m_name, name) == 0;
}
