#pragma once
// The colour model of one project: its palettes, the built-in colours
// ("NoColor", "EraserColor", "DefaultColor") and, for every scene, the style
// it shows of each palette. Every colour id of the program resolves through
// GetColor. Changes made by the palette commands are told to the observers.

#include "AS_DopeSheetId.h"
#include "CM_ColorMap.h"
#include "CM_ColorRecoveryInfo.h"
#include "CM_Palette.h"
#include "CM_PaletteListData.h"
#include "CM_Rgba.h"
#include "CM_StylizedColor.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "DB_SceneObserver.h"
#include "OB_Observable.h"

#include <map>
#include <vector>

class DB_ProjectLink;

class CM_PaletteList : public CPersistentObjBase,
                       public OB_Observable<CM_PaletteListObserverInterface, CM_PaletteListData,
                                            &CM_PaletteListObserverInterface::OnUpdatePaletteList>,
                       public DB_SceneObserver
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_PaletteList;

    // Fixed ids of the built-in entries.
    static const CM_ColorId_t kNoColorId;
    static const CM_ColorId_t kEraserColorId;
    static const CM_ColorId_t kDefaultColorId;

    using StyleMap = std::map<CM_ColorId_t, CM_StyleId>; // palette id to style
    using SceneStyles = std::map<AS_DopeSheetId, StyleMap>;
    using RecoveryMap = std::map<CM_ColorId_t, CM_ColorRecoveryInfo>;

    // The project records undo steps of recoveries; template media do not.
    explicit CM_PaletteList(bool undoRecording = true);
    ~CM_PaletteList() override;

    CM_PaletteList(const CM_PaletteList&) = delete;
    CM_PaletteList& operator=(const CM_PaletteList&) = delete;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // Palettes.
    std::size_t GetPaletteCount() const { return m_palettes.size(); }
    // Null past the end.
    CM_Palette* GetPalette(unsigned int index) const;
    CM_Palette* GetPalette(const CM_ColorId_t& id) const;
    CM_Palette* GetPaletteByName(const UT_String& name) const;
    bool DoesNameExist(const UT_String& name) const;
    UT_String GetUniqueName(const UT_String& base) const;
    CM_Palette* GetPaletteForColor(const CM_ColorId_t& color) const;
    // False, null and -1 when no palette holds the colour.
    bool WhereIsColor(const CM_ColorId_t& color, CM_Palette*& palette, int& position) const;
    const std::vector<CM_Palette*>& GetPalettes() const { return m_palettes; }

    CM_Palette* CreateNewPalette(const UT_String& name, const UT_String& styleName);
    CM_Palette* CreateCopy(const CM_Palette& palette);
    CM_Palette* CreateDefaultPalette();
    // Takes the palette; false (the caller keeps it) when its id is in the list.
    bool Insert(CM_Palette* palette, unsigned int index);
    void RemovePalette(const CM_ColorId_t& id);
    void RemovePaletteClone(CM_Palette& palette, const CM_StyleId& style);
    void OnAddNewPalette(const CM_Palette& palette);
    void OnRemovePaletteStyle(const CM_Palette& palette, const CM_StyleId& style);

    // Colour resolution. Never null: an unknown id gives "NoColor".
    CM_StylizedColor GetColor(const AS_DopeSheetId& scene, const CM_ColorId_t& color) const;
    // The palette entry (null when no palette holds it) without built-in fallback.
    CM_StylizedColor GetRealColor(const AS_DopeSheetId& scene, const CM_ColorId_t& color) const;
    // Scenes or palettes not recorded fall back to the palette's current style.
    CM_StyleId GetPaletteStyleFor(const AS_DopeSheetId& scene, const CM_ColorId_t& palette) const;
    void SetPaletteStyleFor(const AS_DopeSheetId& scene, const CM_ColorId_t& palette,
                            const CM_StyleId& style);
    const CM_ColorMap& GetBuiltInColors() const { return m_builtIn; }
    const CM_StyleId& GetBuiltInStyle() const { return m_builtInStyle; }
    const SceneStyles& GetSceneStyles() const { return m_sceneStyles; }
    const SceneStyles& GetRemovedSceneStyles() const { return m_removedSceneStyles; }
    // Both tables as a palette command captured them.
    void SetSceneStyles(const SceneStyles& styles, const SceneStyles& removed)
    {
        m_sceneStyles = styles;
        m_removedSceneStyles = removed;
    }

    void SetCurrentPalette(int index) { m_currentPalette = index; }
    int GetCurrentPalette() const { return m_currentPalette; }
    // Returns the previous value.
    bool SetAutomaticColorUpdate(bool on);
    bool GetAutomaticColorUpdate() const { return m_automaticUpdate; }
    bool IsUndoRecording() const { return m_undoRecording; }
    void ClearModifiedFlag(bool flag);

    // Scenes.
    void AddNewScene(const AS_DopeSheetId& scene);
    void RemoveScene(const AS_DopeSheetId& scene);
    void CurrentSceneChange(const AS_DopeSheetId& scene);
    // A scene notification: kind 0 scene added, 1 removed, 5 current scene changed.
    void OnUpdateDopeSheetObj(const AS_DopeSheetId& scene, int kind);
    // The project's scene records, heard through the project link.
    void OnSceneRecord(const AS_DopeSheetId& scene, int kind) override { OnUpdateDopeSheetObj(scene, kind); }
    void CheckIntegrity(const std::vector<AS_DopeSheetId>& scenes);

    // Puts back colours the records carry and no palette holds (consuming the
    // records' entries); with automatic update, also overwrites held colours.
    void RecoverPalette(RecoveryMap& records, const AS_DopeSheetId& scene);

    void Notify(CM_PaletteListData::PaletteListNotif_t kind, const CM_ColorId_t& palette);

private:
    void AddBuiltIn(const char* name, const CM_ColorId_t& id, const CM_Rgba& colour);
    void ObserveProject();
    void DeletePalette(std::size_t index);
    // The palette holding the colour in its lookup, first in list order.
    CM_Palette* LookupPalette(const CM_ColorId_t& color) const;

    std::vector<CM_Palette*> m_palettes;
    CM_ColorMap m_builtIn;
    CM_StyleId m_builtInStyle;
    bool m_recoveryEnabled = true;
    bool m_automaticUpdate = false;
    bool m_undoRecording;
    int m_currentPalette = 0;
    SceneStyles m_sceneStyles;
    SceneStyles m_removedSceneStyles;
    StyleMap m_legacyStyles;
    // Must outlive this list, which leaves its observers when destroyed.
    DB_ProjectLink* m_observedProject = nullptr;
};
