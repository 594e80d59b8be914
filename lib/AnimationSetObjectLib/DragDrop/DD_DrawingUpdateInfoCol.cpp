/*
 * Keeps the affected drawings in a sorted set and answers whether an update may touch a given one.
 * Entries are added first, decisions are then written over them, and the lookups scan the set
 * under the matching switches. With both switches off, every authorisation lookup answers false.
 */
#include "DD_DrawingUpdateInfoCol.h"

void DD_DrawingUpdateInfoCol::AddInfo(const DD_DrawingUpdateInfo& info)
{
    // Set elements are const, so an equivalent entry is erased and inserted anew; erase returns
    // the following position, which serves as the hint. Iterators to the old entry become invalid.
    const auto [it, added] = m_infos.insert(info);
    if (!added) {
        const auto hint = m_infos.erase(it);
        m_infos.insert(hint, info);
    }
}

// Only the key fields of info matter; the other values are kept from the stored entry. An unknown
// entry is ignored, not added.
void DD_DrawingUpdateInfoCol::SetAuthorisation(const DD_DrawingUpdateInfo& info, bool authorised)
{
    const auto it = m_infos.find(info);
    if (it == m_infos.end())
        return;
    DD_DrawingUpdateInfo changed = *it;
    changed.SetAuthorised(authorised);
    AddInfo(changed);
}

bool DD_DrawingUpdateInfoCol::GetAuthorisation(AS_CommonLevelId common, DopeSheetDrawingId drawing,
                                               const UT_String& name) const
{
    if (!m_matchIds && !m_matchNames)
        return false;
    // A switch that is off counts as a match. By default an entry for drawing 7 named "A" answers
    // for 7 and "a" but not for 7 and "B"; with ids alone it answers for both.
    for (const DD_DrawingUpdateInfo& info : m_infos)
        if ((!m_matchIds || info.IsEqual(common, drawing)) && (!m_matchNames || info.IsEqual(common, name)))
            return info.IsAuthorised();
    return false;
}

bool DD_DrawingUpdateInfoCol::GetAuthorisation(AS_CommonLevelId common, const UT_Id& templateId,
                                               const UT_Id& templateDrawingId) const
{
    if (!m_matchIds && !m_matchNames)
        return false;
    if (!m_matchIds)
        return !m_infos.empty() && m_infos.begin()->IsAuthorised();
    for (const DD_DrawingUpdateInfo& info : m_infos)
        if (info.IsEqual(common, templateId, templateDrawingId))
            return info.IsAuthorised();
    return false;
}

// When nothing matches, elementName is left untouched, so read it only after a true result.
bool DD_DrawingUpdateInfoCol::IsElementName(AS_CommonLevelId common, const UT_Id& templateId,
                                            bool& elementName) const
{
    for (const DD_DrawingUpdateInfo& info : m_infos)
        if (info.GetCommonLevelId() == common && info.GetTemplateId() == templateId) {
            elementName = info.IsSameName();
            return true;
        }
    return false;
}

bool DD_DrawingUpdateInfoCol::IsElementReference(AS_CommonLevelId common, const UT_Id& templateId) const
{
    bool unused = false;
    return IsElementName(common, templateId, unused);
}

void DD_DrawingUpdateInfoCol::DeleteAllReference(AS_CommonLevelId common, const UT_Id& templateId)
{
    std::erase_if(m_infos, [&](const DD_DrawingUpdateInfo& info) {
        return info.GetCommonLevelId() == common && info.GetTemplateId() == templateId;
    });
}
