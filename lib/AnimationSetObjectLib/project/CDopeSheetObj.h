#pragma once
// A scene: its levels (in creation order and by id), its composition order,
// cameras, name, visibility and background colour. Deleted levels stay until
// the scene is stored to a file, so that an undo can bring the same id back.

#include "AS_DopeSheetId.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_LevelIds.h"
#include "AS_LevelNameIndex.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "PL_FileSpec.h"
#include "UT_String.h"
#include "VS_RGBA.h"

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class AS_ClonableLevel;
class AS_DopeSheetLevelObj;
class AS_MediaManager;
class AS_SPCompositionOrder;
class CM_PaletteList;

class CDopeSheetObj : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCDopeSheetObj;
    static constexpr DopeSheetLevelId kFirstLastLevelId = 2000;
    // What one scene may hold, far past what a person makes: reading refuses
    // a scene past these, so nothing may make one.
    static constexpr int kMaxElements = 20000;
    static constexpr int kMaxCameras = 1000;
    static constexpr int kMaxSounds = 5000;

    struct LevelListElem
    {
        AS_DopeSheetLevelObj* GetLevel() const { return level.get(); }

        std::unique_ptr<AS_DopeSheetLevelObj> level;
        bool deleted = false;
        bool deleteFiles = false;
    };

    CDopeSheetObj();
    ~CDopeSheetObj() override;

    CDopeSheetObj(const CDopeSheetObj&) = delete;
    CDopeSheetObj& operator=(const CDopeSheetObj&) = delete;

    void Load(CPersistentStore& store) override;
    // To a file stream the deleted levels are dropped first (their files
    // scheduled for deletion when asked); to a memory stream they are kept.
    void Store(CPersistentStore& store) const override;

    void Initialize(const AS_DopeSheetId& id, const UT_String& name, CM_PaletteList* palettes);

    AS_DopeSheetId GetDopeSheetId() const { return m_id; }
    const UT_String& GetName() const { return m_name; }
    void Rename(const UT_String& name) { m_name = name; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    VS_RGBA GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(const VS_RGBA& colour) { m_background = colour; }
    AS_SPCompositionOrder* GetSPCompositionOrder() { return m_order.get(); }
    const AS_SPCompositionOrder* GetSPCompositionOrder() const { return m_order.get(); }
    CM_PaletteList* GetPalList() const { return m_palettes; }
    // Also handed to every media-link element of the scene.
    void SetMediaManager(AS_MediaManager* manager);
    AS_MediaManager* GetMediaManager() const { return m_mediaManager; }

    // The last frame of the scene, -1 without frames.
    int GetDSMaxRange();
    void InvalidateFrameRange();

    // Cameras are levels of type 4.
    AS_DopeSheetLevelObj* GetCurrentCamera() const { return m_currentCamera; }
    void SetCurrentCamera(AS_DopeSheetLevelObj* camera) { m_currentCamera = camera; }
    AS_DopeSheetLevelObj* GetDefaultCamera() const { return m_defaultCamera.get(); }
    void AddDefaultCamera(int width, int height);
    void UpdateCameraSettings(unsigned int width, unsigned int height);
    AS_DopeSheetLevelObj* FindCamera(DopeSheetLevelId id) const;

    DopeSheetLevelId GetNextLevelId() { return m_lastLevelId = m_lastLevelId + 1; }
    DopeSheetLevelId GetLastLevelId() const { return m_lastLevelId; }
    bool IsLevelIdExist(DopeSheetLevelId id) const { return m_levelMap.count(id) != 0; }
    // Deleted levels included; null for an unknown id.
    AS_DopeSheetLevelObj* GetLevelPtr(DopeSheetLevelId id) const;
    // The first live level on that shared data, or null.
    AS_DopeSheetLevelObj* GetLevelPtr(AS_CommonLevelId id) const;
    int GetNumberOfLevel() const { return static_cast<int>(m_levels.size()); }
    // The levels not deleted.
    int GetLiveLevelCount() const { return m_liveLevels; }
    const std::vector<LevelListElem>& GetLevelList() const { return m_levels; }
    bool IsLevelDeleted(DopeSheetLevelId id) const;
    int CountLiveLevels(const AS_DopeSheetLevelType& type) const;

    // Takes the level (a new object, never one the scene holds already).
    bool AddLevel(AS_DopeSheetLevelObj* level);
    void DeleteLevel(DopeSheetLevelId id, bool deleteFiles);
    // Both answer the new level id, or -1.
    DopeSheetLevelId DuplicateLevel(DopeSheetLevelId source, DopeSheetLevelId newId, bool copyData);
    DopeSheetLevelId CloneLevel(DopeSheetLevelId source, DopeSheetLevelId newId, bool copyData);
    AS_ClonableLevel* FindCloneBrotherLevel(DopeSheetLevelId id,
                                            const std::vector<DopeSheetLevelId>& excluded) const;
    // Whether a cell element would remain after deleting these levels.
    bool CanDeleteLevelList(const std::vector<DopeSheetLevelId>& ids) const;
    bool CheckLevelName(const UT_String& name) const;
    // Whether a live level other than this one and its clones has the name,
    // without regard to case: the two would share their drawing files.
    bool IsNameTakenByOther(const UT_String& name, const AS_DopeSheetLevelObj& level) const;
    // Renames a live level (and its clones); refuses an empty name and one
    // another level holds.
    bool RenameLevel(DopeSheetLevelId id, const UT_String& name);
    UT_String UniqLevelName(const UT_String& name) const;
    void AddDefaultLevels(int width, int height);
    void AddDefaultLevelsForNewScene(int width, int height);
    void PurgeForDelete();
    void ClearModifiedFlag(bool flag);

    // The scene folder: the project folder plus "Scene-%03d".
    PL_FileSpec GetRootDir() const;
    void SetRootDir(const PL_FileSpec& projectFolder);
    bool CreateDirectories();
    void DeleteAllFiles();

private:
    void CheckDrawingFileNames() const;
    void CompactForFile();
    void BindLevel(AS_DopeSheetLevelObj& level);
    void ReadCompositionOrder(CPersistentStore& store);
    bool HasDrawingLevelInOrder() const;
    // The index of the live levels' names, made again when names changed.
    AS_LevelNameIndex& Names() const;

    std::vector<LevelListElem> m_levels;
    std::map<DopeSheetLevelId, AS_DopeSheetLevelObj*> m_levelMap;
    DopeSheetLevelId m_lastLevelId = kFirstLastLevelId;
    AS_DopeSheetId m_id;
    UT_String m_name;
    bool m_visible = true;
    std::unique_ptr<AS_SPCompositionOrder> m_order;
    PL_FileSpec m_rootDir;
    AS_DopeSheetLevelObj* m_currentCamera = nullptr;
    std::unique_ptr<AS_DopeSheetLevelObj> m_defaultCamera;
    CM_PaletteList* m_palettes = nullptr;
    AS_MediaManager* m_mediaManager = nullptr;
    VS_RGBA m_background{255, 255, 255, 255};
    mutable AS_LevelNameIndex m_names;
    int m_liveLevels = 0;
    // The ids whose level is deleted (kept until the next save to a file).
    std::unordered_set<int> m_deletedIds;
};
