#pragma once
// The project's copy of one library item (a template or a Flash movie kept
// in the library) loaded into a scene of its own with palettes of its own.
// It knows its item by id and loads the scene on first demand; media-link
// elements show frames of that scene. Shared by reference count.

#include "AS_DopeSheetId.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "UT_Id.h"
#include "UT_ShareBase.h"
#include "UT_String.h"

#include <memory>
#include <vector>

class AS_CellIterator;
class AS_DopeSheetRenderData;
class CDopeSheetObj;
class CGraphicOps;
class CM_PaletteList;
class DD_CellItrDragAdapter;
class GR_BezierPath2d;
class MMX_SoundBuffer;
class SP_Cube;
class TB_TemplateNode;

class AS_MediaObj : public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_MediaObj;
    // The fixed camera media scenes are seen through: 2500 / tan(15 degrees).
    static float CameraDistance();

    AS_MediaObj();
    AS_MediaObj(const TB_TemplateNode& node, AS_DopeSheetId sceneId);
    // Template node, template id, scene id and stored name; not loaded.
    AS_MediaObj(const AS_MediaObj& other);
    AS_MediaObj& operator=(const AS_MediaObj&) = delete;
    ~AS_MediaObj() override;

    // Template id and name; the scene id in memory streams only.
    void Store(CPersistentStore& store) const override;
    void Load(CPersistentStore& store) override;

    void SetGuid(const UT_Id& id) { m_templateId = id; }
    const UT_Id& GetGuid() const { return m_templateId; }
    void SetDopeSheetId(AS_DopeSheetId id) { m_sceneId = id; }
    AS_DopeSheetId GetDopeSheetId() const { return m_sceneId; }
    void SetTemplateNode(TB_TemplateNode* node) { m_node = node; }
    TB_TemplateNode* GetTemplateNode() const { return m_node; }
    bool IsEdited() const { return m_edited; }
    bool IsLoaded() const { return m_scene != nullptr; }
    bool IsLoadFailed() const { return m_loadFailed; }
    // The scene once loaded, or null (no load is tried).
    CDopeSheetObj* GetDopeSheet() const { return m_scene.get(); }

    // The node's name when the node is known (kept as the stored name), else
    // the stored name.
    UT_String GetName() const;
    void GetFullPath(UT_String& path) const;
    void GetCompatibilityURL(UT_String& path, bool& local) const;

    void LoadMedia(const TB_TemplateNode& node) const;
    void LoadFirstTime() const;
    bool Load() const;
    CM_PaletteList* GetPaletteList() const;
    bool GetCellIterator(AS_CellIterator& iterator) const;
    // Frames of the media: the last frame of its visible top-level elements
    // plus one; 0 when it cannot load.
    int GetLength() const;

    void Draw(CGraphicOps& ops, unsigned int frame);
    bool IsIntersecting(int frame, const GR_BezierPath2d& path) const;
    void GetBoundingCube(unsigned int frame, SP_Cube& cube);
    void GetSoundBuffers(std::vector<MMX_SoundBuffer*>& clips, bool onlyStreamed);
    // The whole media scene, every drawing of every element (owned by the
    // caller); null when not loaded or no library is installed.
    DD_CellItrDragAdapter* GetDragObject();

    // Gives an empty palette list its default palette, once.
    void Edit();
    void NotifyNodeDeleted();
    void NotifyNodeRenamed();
    void ClearDopeSheet();

private:
    // One frame of the media scene as the media operations see it (no
    // camera, no scene planning); false when the media cannot load or is
    // being composed already.
    bool ComposeFrame(AS_DopeSheetRenderData& data, int frame, bool flatten) const;

    bool m_compatibility = false;
    bool m_edited = false;
    AS_DopeSheetId m_sceneId = -1;
    UT_Id m_templateId;
    mutable UT_String m_storedName;
    TB_TemplateNode* m_node = nullptr;
    mutable std::unique_ptr<CDopeSheetObj> m_scene;
    mutable std::unique_ptr<CM_PaletteList> m_palettes;
    mutable int m_length = -1;
    mutable bool m_loadFailed = false;
};
