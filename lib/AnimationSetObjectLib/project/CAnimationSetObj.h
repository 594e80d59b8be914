#pragma once
// The project: its scenes (in a map by id and in the user's order), palettes,
// undo manager, notification hub, media and sound file managers, name,
// folder, frame rate and default camera size. Its body is the project file.

#include "AS_DopeSheetId.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "PL_FileSpec.h"
#include "UT_String.h"

#include <map>
#include <memory>
#include <vector>

class AS_CellIterator;
class AS_DopeSheetNotifProxy;
struct AS_ImportPnt;
class AS_MediaManager;
class AS_ProjectLink;
class AS_SoundFileManager;
class CDopeSheetObj;
class CM_PaletteList;
class CPenStyleList;
class CPersistentStore;
class TB_TemplateNode;
class UT_Id;
class PR_UserColorSettings;
class UT_UndoRedoManager;

class CAnimationSetObj : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCAnimationSetObj;

    // 1: the current scene is one of the project's; 0: a library template's.
    enum SceneType : int { eTemplateScene = 0, eProjectScene = 1 };

    struct DopeSheetNode
    {
        std::unique_ptr<CDopeSheetObj> scene;
        bool deleted = false;
        bool deleteFiles = false;
    };

    // The project the program works on; set and cleared by the document
    // through MakeCurrent.
    static inline CAnimationSetObj* s_pAS = nullptr;
    // Makes the project the one the program works on and installs its project
    // link (UT_Link<DB_ProjectLink>); null leaves none.
    static void MakeCurrent(CAnimationSetObj* project);

    CAnimationSetObj();
    ~CAnimationSetObj() override;

    CAnimationSetObj(const CAnimationSetObj&) = delete;
    CAnimationSetObj& operator=(const CAnimationSetObj&) = delete;

    void Load(CPersistentStore& store) override;
    // Drops the deleted scenes and creates the scene folders before writing.
    void Store(CPersistentStore& store) const override;

    void InitializeEmptyAnim(const UT_String& name);
    AS_DopeSheetId GetNextDopeSheetId();
    // Takes the scene; a position past the end (or -1) appends.
    void AddDopeSheet(CDopeSheetObj* scene, int position);
    void DeleteDopeSheet(const AS_DopeSheetId& id, bool deleteFiles);
    void ReorderDopeSheet(unsigned int from, unsigned int to);
    CDopeSheetObj* GetDopeSheet(const AS_DopeSheetId& id) const;
    unsigned int GetDopeSheetPos(const AS_DopeSheetId& id) const;
    const std::vector<CDopeSheetObj*>& GetDopeSheetOrder() const { return m_order; }
    const std::map<AS_DopeSheetId, DopeSheetNode>& GetDopeSheetMap() const { return m_scenes; }
    void SetCurrentDopeSheet(CDopeSheetObj* scene, SceneType type);
    void SetCurrentDopeSheet(const AS_DopeSheetId& id);
    CDopeSheetObj* GetCurrentDopeSheet() const { return m_current; }
    bool IsCurrDSaScene() const { return m_sceneType == eProjectScene; }
    bool IsCurrDSaTemplate() const { return m_sceneType == eTemplateScene; }
    bool ValidateDopeSheetName(const UT_String& name) const;
    // Binds the iterator to the current scene at the nearest valid cell.
    void ValidateIterator(AS_CellIterator& iterator, bool cellLevelsOnly) const;

    void SettingsChanged(int frameRate, int width, int height);
    int GetFrameRate() const { return m_frameRate; }
    int GetCameraWidth() const { return m_cameraWidth; }
    int GetCameraHeight() const { return m_cameraHeight; }
    const UT_String& Get_AnimationSet_Name() const { return m_name; }
    void Set_AnimationSet_Name(const UT_String& name) { m_name = name; }
    const PL_FileSpec& GetRootDirectory() const { return m_rootDir; }
    void SetRootDirectory(const PL_FileSpec& folder);
    bool CreateDirectories() const;

    CM_PaletteList* GetMainPaletteList() const { return m_palettes.get(); }
    CM_PaletteList* GetCurrentPaletteList() const;
    void CreateDefaultPalette();
    void CreateDefaultPenStyles();
    CPenStyleList* GetPenStyles() const { return m_penStyles.get(); }
    PR_UserColorSettings* GetTimelineSettings() const { return m_colorSettings.get(); }
    UT_UndoRedoManager* GetUndoRedoManager() const { return m_undo.get(); }
    AS_DopeSheetNotifProxy* GetDopeSheetNotifProxy() const { return m_hub.get(); }
    AS_MediaManager* GetMediaManager() const { return m_media.get(); }
    AS_SoundFileManager* GetSoundFileManager() const { return m_sounds.get(); }
    AS_ImportPnt* GetImportPnt() const { return m_import.get(); }
    // This project as the libraries below the scene model see it.
    AS_ProjectLink* GetProjectLink() const { return m_link.get(); }
    TB_TemplateNode* FindTemplateNode(const UT_Id& id) const;

    bool IsSomethingModified() const;
    bool IsModifiedFlagSet() const { return m_modified; }
    void SaveWasSuccessfull();
    bool IsValidForVersion() const { return true; }
    int GetFileVersion() const { return m_fileVersion; }
    // The font table of the file read: saved font index to font name. The text
    // layers of the drawings are mapped through it once the file is read.
    const std::map<unsigned int, UT_String>& GetSavedFonts() const { return m_savedFonts; }
    // Saved font index to the index of the same font on this machine.
    const std::map<unsigned int, unsigned int>& GetFontRemap() const { return m_fontRemap; }

private:
    void StoreBody(CPersistentStore& store);
    void DropDeletedScenes();
    void ReadScenes(CPersistentStore& store);
    void ReadSceneOrder(CPersistentStore& store);
    void ReadFontTable(CPersistentStore& store);
    // Every scene of the map, deleted ones included, in id order.
    std::vector<CDopeSheetObj*> SceneList() const;
    bool IsLiveScene(const CDopeSheetObj* scene) const;
    // The global iterator and selection must not outlive the scenes they point into.
    void ReleaseGlobalsOf(const CDopeSheetObj* scene) const;

    AS_DopeSheetId m_nextSceneId{1};
    std::map<AS_DopeSheetId, DopeSheetNode> m_scenes;
    std::vector<CDopeSheetObj*> m_order;
    CDopeSheetObj* m_current = nullptr;
    SceneType m_sceneType = eProjectScene;
    UT_String m_name;
    PL_FileSpec m_rootDir;
    std::unique_ptr<CM_PaletteList> m_palettes;
    std::unique_ptr<CPenStyleList> m_penStyles;
    std::unique_ptr<PR_UserColorSettings> m_colorSettings;
    std::unique_ptr<UT_UndoRedoManager> m_undo;
    std::unique_ptr<AS_DopeSheetNotifProxy> m_hub;
    bool m_modified = false;
    std::unique_ptr<AS_MediaManager> m_media;
    std::unique_ptr<AS_SoundFileManager> m_sounds;
    std::unique_ptr<AS_ImportPnt> m_import;
    std::unique_ptr<AS_ProjectLink> m_link;
    int m_frameRate = 12;
    int m_cameraHeight = 375;
    int m_cameraWidth = 500;
    int m_fileVersion = 57;
    std::map<unsigned int, UT_String> m_savedFonts;
    std::map<unsigned int, unsigned int> m_fontRemap;
};
