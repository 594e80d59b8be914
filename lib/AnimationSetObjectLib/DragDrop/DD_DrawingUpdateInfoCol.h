#pragma once
// The drawings a library-template update affects, between the query, the
// user's authorisations and the update, and how entries are matched with
// drawings (by drawing id, by drawing name; both by default).

#include "DD_DrawingUpdateInfo.h"

#include <set>

class DD_DrawingUpdateInfoCol
{
public:
    using Set = std::set<DD_DrawingUpdateInfo>;

    // An equal entry is overwritten.
    void AddInfo(const DD_DrawingUpdateInfo& info);
    Set::iterator Begin() { return m_infos.begin(); }
    Set::iterator End() { return m_infos.end(); }
    Set::const_iterator Begin() const { return m_infos.begin(); }
    Set::const_iterator End() const { return m_infos.end(); }
    std::size_t Count() const { return m_infos.size(); }
    // The user's decision on one entry.
    void SetAuthorisation(const DD_DrawingUpdateInfo& info, bool authorised);

    void SetTemplateLevelName(const UT_String& name) { m_templateLevelName = name; }
    const UT_String& GetTemplateLevelName() const { return m_templateLevelName; }
    void SetMatching(bool byName, bool byId)
    {
        m_matchNames = byName;
        m_matchIds = byId;
    }
    bool IsDrawingName() const { return m_matchNames; }
    bool IsDrawingId() const { return m_matchIds; }

    bool GetAuthorisation(AS_CommonLevelId common, DopeSheetDrawingId drawing, const UT_String& name) const;
    bool GetAuthorisation(AS_CommonLevelId common, const UT_Id& templateId,
                          const UT_Id& templateDrawingId) const;
    // The first entry of the shared data and template gives its same-name flag.
    bool IsElementName(AS_CommonLevelId common, const UT_Id& templateId, bool& elementName) const;
    bool IsElementReference(AS_CommonLevelId common, const UT_Id& templateId) const;
    void DeleteAllReference(AS_CommonLevelId common, const UT_Id& templateId);

private:
    Set m_infos;
    UT_String m_templateLevelName;
    bool m_matchNames = true;
    bool m_matchIds = true;
};
