/*
 * Resolves what a Library window entry stands for and keeps the entries under numeric ids. An
 * element stores ids of a scene, level, drawing or media object and looks the object up in the
 * project on each call, each getter building on the one before it. A link that cannot be found
 * gives null, so callers must check the result.
 */
#include "TB_ItemCol.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "TB_CatalogNode.h"
#include "TB_Node.h"

#include <algorithm>

TB_ItemElem::TB_ItemElem(TB_ItemElem const& element, DopeSheetDrawingId drawingId)
    : m_project(element.m_project), m_sceneId(element.m_sceneId), m_levelId(element.m_levelId),
      m_drawingId(drawingId)
{
}

// An element without a library node counts as locked.
bool TB_ItemElem::IsLocked() const
{
    return !m_node || m_node->IsLocked();
}

TB_CatalogNode* TB_ItemElem::GetCatalogNode() const
{
    return m_node && m_node->IsCatalog() ? static_cast<TB_CatalogNode*>(m_node) : nullptr;
}

UT_Id TB_ItemElem::GetGuid() const
{
    return m_node ? m_node->GetId() : UT_Id();
}

AS_MediaObj* TB_ItemElem::GetMediaObj() const
{
    if (!m_project || !IsMedia() || !m_project->GetMediaManager())
        return nullptr;
    return m_project->GetMediaManager()->Find(m_mediaId);
}

CDopeSheetObj* TB_ItemElem::GetDopeSheet() const
{
    if (!m_project)
        return nullptr;
    // A scene is found by its own id; a media element first needs its media object, which then
    // supplies the scene.
    if (!IsMedia())
        return m_project->GetDopeSheet(m_sceneId);
    AS_MediaObj* media = GetMediaObj();
    return media ? media->GetDopeSheet() : nullptr;
}

AS_DopeSheetLevelObj* TB_ItemElem::GetLevel() const
{
    CDopeSheetObj* scene = m_levelId == kNoLevelId ? nullptr : GetDopeSheet();
    return scene ? scene->GetLevelPtr(m_levelId) : nullptr;
}

AS_DrawingLevelObj* TB_ItemElem::GetDrawingLevel() const
{
    return dynamic_cast<AS_DrawingLevelObj*>(GetLevel());
}

AS_DopeSheetDrawingObj* TB_ItemElem::GetDrawingObj() const
{
    AS_DrawingLevelObj* level = GetDrawingLevel();
    return level ? level->GetDrawing(m_drawingId) : nullptr;
}

bool TB_ItemElem::Equal(TB_ItemElem const& other) const
{
    return m_node == other.m_node && m_project == other.m_project && m_sceneId == other.m_sceneId &&
           m_levelId == other.m_levelId && m_drawingId == other.m_drawingId;
}

// One shared element stands in for every unknown id. Writing to it would change what all later
// failed lookups return.
TB_ItemElem const& TB_ItemElem::Empty()
{
    static const TB_ItemElem empty;
    return empty;
}

TB_ItemId TB_ItemCol::Add(TB_ItemElem const& element)
{
    // The counter rises before each insertion and is not lowered on removal, so an id is not
    // handed out twice.
    m_items.emplace(++m_lastId, element);
    return m_lastId;
}

TB_ItemElem& TB_ItemCol::At(TB_ItemId const& id)
{
    auto it = m_items.find(id);
    // Callers only read the empty element.
    return it != m_items.end() ? it->second : const_cast<TB_ItemElem&>(TB_ItemElem::Empty());
}

TB_ItemElem const& TB_ItemCol::At(TB_ItemId const& id) const
{
    auto it = m_items.find(id);
    return it != m_items.end() ? it->second : TB_ItemElem::Empty();
}

void TB_ItemCol::RemoveItem(TB_ItemId const& id)
{
    m_items.erase(id);
}

// Walks the entries one by one; 0 means that none matched.
TB_ItemId TB_ItemCol::Find(UT_Id const& guid) const
{
    auto it = std::find_if(m_items.begin(), m_items.end(), TB_EqualGUID(guid));
    return it != m_items.end() ? it->first : 0;
}

bool TB_EqualGUID::operator()(TB_ItemEntry const& entry) const
{
    // Entries without a node never match, even when an empty id is searched for.
    return entry.second.GetNode() && entry.second.GetNode()->GetId() == m_id;
}
