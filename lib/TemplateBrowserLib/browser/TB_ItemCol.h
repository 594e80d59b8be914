#pragma once
// What the Library window's tree, list and preview refer to: a library node,
// or a scene, element or drawing of the open project. The panes keep only
// the small id under which the window's collection holds the element.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "UT_Id.h"

#include <cstdint>
#include <map>
#include <utility>

class AS_DopeSheetDrawingObj;
class AS_DopeSheetLevelObj;
class AS_DrawingLevelObj;
class AS_MediaObj;
class CAnimationSetObj;
class CDopeSheetObj;
class TB_CatalogNode;
class TB_LeftTreeCtrlItem;
class TB_Node;

using TB_ItemId = std::int32_t;

class TB_ItemElem
{
public:
    TB_ItemElem() = default;
    explicit TB_ItemElem(TB_Node* node) : m_node(node) {}
    // A scene; with a media id, the scene of a template opened as media.
    TB_ItemElem(CAnimationSetObj* project, AS_DopeSheetId sceneId, UT_Id const& mediaId)
        : m_project(project), m_sceneId(sceneId), m_mediaId(mediaId)
    {
    }
    // An element of a scene.
    TB_ItemElem(CAnimationSetObj* project, AS_DopeSheetId sceneId, AS_CommonLevelId levelId)
        : m_project(project), m_sceneId(sceneId), m_levelId(levelId)
    {
    }
    // A drawing of the element; the media id is not carried over.
    TB_ItemElem(TB_ItemElem const& element, DopeSheetDrawingId drawingId);

    bool IsMedia() const { return !(m_mediaId == UT_Id(0)); }
    bool IsDopeSheet() const { return m_sceneId.IsValid() && m_levelId == kNoLevelId && !IsMedia(); }
    bool IsLevel() const { return m_levelId != kNoLevelId && m_drawingId == -1; }
    bool IsDrawing() const { return m_drawingId != -1; }
    // Project entries are never edited from the window.
    bool IsLocked() const;
    TB_CatalogNode* GetCatalogNode() const;
    // A project entry answers an id that equals nothing else.
    UT_Id GetGuid() const;
    AS_MediaObj* GetMediaObj() const;
    CDopeSheetObj* GetDopeSheet() const;
    AS_DopeSheetLevelObj* GetLevel() const;
    AS_DrawingLevelObj* GetDrawingLevel() const;
    AS_DopeSheetDrawingObj* GetDrawingObj() const;
    // The media id and the tree entry are not compared.
    bool Equal(TB_ItemElem const& other) const;

    TB_Node* GetNode() const { return m_node; }
    CAnimationSetObj* GetProject() const { return m_project; }
    AS_DopeSheetId GetSceneId() const { return m_sceneId; }
    UT_Id const& GetMediaId() const { return m_mediaId; }
    AS_CommonLevelId GetLevelId() const { return m_levelId; }
    DopeSheetDrawingId GetDrawingId() const { return m_drawingId; }
    TB_LeftTreeCtrlItem* GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(TB_LeftTreeCtrlItem* item) { m_treeItem = item; }

    // The element every lookup of an unknown id answers.
    static TB_ItemElem const& Empty();

private:
    TB_Node* m_node = nullptr;
    CAnimationSetObj* m_project = nullptr;
    AS_DopeSheetId m_sceneId;
    UT_Id m_mediaId = UT_Id(0);
    AS_CommonLevelId m_levelId;
    DopeSheetDrawingId m_drawingId;
    TB_LeftTreeCtrlItem* m_treeItem = nullptr;
};

// Ids count up from 2 and are never given twice.
class TB_ItemCol
{
public:
    using Map = std::map<TB_ItemId, TB_ItemElem>;
    using const_iterator = Map::const_iterator;
    using iterator = Map::iterator;

    TB_ItemId Add(TB_ItemElem const& element);
    // The empty element for an unknown id; never change what it answers.
    TB_ItemElem& At(TB_ItemId const& id);
    TB_ItemElem const& At(TB_ItemId const& id) const;
    void RemoveItem(TB_ItemId const& id);
    // The first id, in id order, of a library entry with that id, or 0.
    TB_ItemId Find(UT_Id const& guid) const;
    iterator Begin() { return m_items.begin(); }
    iterator End() { return m_items.end(); }
    const_iterator Begin() const { return m_items.begin(); }
    const_iterator End() const { return m_items.end(); }
    std::size_t Size() const { return m_items.size(); }

private:
    Map m_items;
    TB_ItemId m_lastId = 1;
};

using TB_ItemEntry = std::pair<TB_ItemId const, TB_ItemElem>;

struct TB_EqualGUID
{
    explicit TB_EqualGUID(UT_Id const& id) : m_id(id) {}
    bool operator()(TB_ItemEntry const& entry) const;
    UT_Id m_id;
};

struct TB_EqualAllId
{
    explicit TB_EqualAllId(TB_ItemElem const& element) : m_element(element) {}
    bool operator()(TB_ItemEntry const& entry) const { return entry.second.Equal(m_element); }
    TB_ItemElem m_element;
};

// The scene's own entry, not its elements.
struct TB_EqualSceneId
{
    explicit TB_EqualSceneId(AS_DopeSheetId const& id) : m_id(id) {}
    bool operator()(TB_ItemEntry const& entry) const
    {
        return entry.second.GetSceneId() == m_id && entry.second.GetLevelId() == kNoLevelId;
    }
    AS_DopeSheetId m_id;
};

struct TB_EqualLevelId
{
    TB_EqualLevelId(AS_DopeSheetId const& sceneId, AS_CommonLevelId const& levelId)
        : m_sceneId(sceneId), m_levelId(levelId)
    {
    }
    bool operator()(TB_ItemEntry const& entry) const
    {
        return entry.second.GetSceneId() == m_sceneId && entry.second.GetLevelId() == m_levelId;
    }
    AS_DopeSheetId m_sceneId;
    AS_CommonLevelId m_levelId;
};
