#pragma once
// Every user preference of the application, held in memory as public members
// that the whole program reads (and, for a few toggles, writes). Loaded once at
// start-up from the settings store, stored back once at shutdown. Its generic
// operations let other parts keep sections of their own ("Shortcut",
// "AnnoyingMessage", "UserFilePath", "UserPosition/", "Recent Files List"...).
//
// Stored forms: flags as 0 or 1 (a "Renderer" flag reads as set only for an
// exact 1, any other flag for anything but 0); colours as 0x00BBGGRR; the
// motion-path "Tension", "Continuity" and "Bias" as integer hundredths.
// GUI thread only.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <cstdint>
#include <string>

class PR_Preferences
{
public:
    using Color = std::uint32_t; // 0x00BBGGRR, red in the low byte

    // The program's one object, created on first use with its animation group
    // already loaded. Tests may construct their own.
    static PR_Preferences& GetInstance();

    PR_Preferences();
    virtual ~PR_Preferences();

    // Every group, once per object (later calls change nothing); true.
    bool LoadAllPreferences();
    // Every group; false when a value of the user's scope could not be written.
    bool StoreAllPreferences();

    void LoadAnimSettings();
    void LoadRenderingSettings();
    void LoadSceneSettings();
    void LoadColorSettings();
    void LoadOnionSkinSettings();
    void LoadTemplateSettings();
    void LoadSoftwareRendererSettings();
    // Clears m_firstRun; whether this is the user's first run.
    bool LoadFirstRunSettings();
    void LoadProjectPresetSetting();

    // Each returns false when a write did not reach the store.
    bool StoreAnimSettings();
    bool StoreRenderingSettings();
    bool StoreSceneSettings();
    bool StoreColorSettings();
    bool StoreOnionSkinSettings();
    bool StoreTemplateSettings();
    bool StoreSoftwareRendererSettings();
    bool StoreFirstRunSettings();
    bool StoreProjectPresetSetting();

    // The display settings in force until the next start.
    void SetStartupDisplaySettings();

    unsigned int GetAnimFrameRate() const { return static_cast<unsigned int>(m_frameRate); }
    void SetAnimFrameRate(unsigned int rate) { m_frameRate = static_cast<int>(rate); }
    int GetAnimCameraWidth() const { return m_cameraWidth; }
    int GetAnimCameraHeight() const { return m_cameraHeight; }
    int RendererType() const { return m_rendererType; }
    void SetRendererType(int type) { m_rendererType = type; }
    int GetTextureMemoryBufferSize() const { return m_textureMemory; }
    int PreferredStartup() const { return m_startupBehavior; }
    void SetPreferredStartup(int behavior) { m_startupBehavior = behavior; }
    int LayoutMode() const { return m_layoutMode; }
    void SetLayoutMode(int mode) { m_layoutMode = mode; }
    int GetSartingLayoutID() const { return m_startingLayout; }
    void SetSartingLayoutID(int id) { m_startingLayout = id; }
    bool EditSystemLayoutMode() const { return m_editSystemLayoutMode; }
    void SetEditLayoutMode(bool on) { m_editSystemLayoutMode = on; }
    bool InverseTabletPCPortraitCoordinates() const { return m_inverseTabletPCPortraitCoordinates; }
    void SetInverseTabletPCPortraitCoordinates(bool on) { m_inverseTabletPCPortraitCoordinates = on; }
    UT_String StyleSheet() const { return m_styleSheet; }
    void SetStyleSheet(const UT_String& name) { m_styleSheet = name; }

    // m_language, read from the store first when it is empty.
    UT_String PreferredLanguage();
    // The top-level "lang" of the user's scope; "en" when absent.
    static UT_String GetPreferredLanguage();
    // Whether the stored "FirstRun" of the user's (true) or the machine's
    // (false) scope is still set.
    static bool CheckForFirstRun(bool userScope);
    // 40% of the physical memory in bytes, at most the largest int.
    static int GetDefaultTextureMemoryBufferSize();
    static int TextureMemoryForPhysicalMemory(std::int64_t physicalBytes);

    // Generic values of the user's scope; an empty entry addresses the
    // section's key itself. Loads give the default when nothing usable is
    // stored; stores write at once and return false when that failed.
    int LoadUserPref(const UT_String& section, const UT_String& entry, int defaultValue) const;
    UT_String LoadUserPref(const UT_String& section, const UT_String& entry,
                           const UT_String& defaultValue) const;
    PL_FileSpec LoadUserPathPref(const UT_String& section, const UT_String& entry,
                                 const PL_FileSpec& defaultValue) const;
    std::string LoadUserBinaryPref(const UT_String& section, const UT_String& entry) const;
    bool StoreUserPref(const UT_String& section, const UT_String& entry, int value);
    bool StoreUserPref(const UT_String& section, const UT_String& entry, const UT_String& value);
    bool StoreUserPathPref(const UT_String& section, const UT_String& entry, const PL_FileSpec& file);
    bool StoreUserBinaryPref(const UT_String& section, const UT_String& entry, const std::string& bytes);
    // Without an entry the whole section goes.
    bool DeleteUserPref(const UT_String& section, const UT_String& entry = UT_String());

    // The same in the machine's scope.
    static std::string LoadBinaryMachineSettings(const UT_String& section, const UT_String& entry);
    static UT_String LoadStringMachineSettings(const UT_String& section, const UT_String& entry);
    static bool StoreBinaryMachineSettings(const UT_String& section, const UT_String& entry,
                                           const std::string& bytes);
    static bool StoreStringMachineSettings(const UT_String& section, const UT_String& entry,
                                           const UT_String& value);

    bool m_loaded = false;
    int m_frameRate = 0;
    int m_cameraWidth = 0;
    int m_cameraHeight = 0;
    int m_defaultFrameRate = 12;
    int m_defaultCameraWidth = 500;
    int m_defaultCameraHeight = 375;
    Color m_pegColor = 0;
    Color m_effectColor = 0;
    Color m_paramGroupColor = 0;
    Color m_cameraColor = 0;
    Color m_soundColor = 0;
    Color m_drawingColor = 0;
    Color m_imageColor = 0;
    Color m_mediaColor = 0;
    Color m_timelineBGColor = 0;
    Color m_drawingViewBGColor = 0;
    bool m_useSceneBGColor = true;
    bool m_useSceneBGColorInSV = false;
    bool m_outlineOnSelection = true; // set until loaded; the stored default is clear
    bool m_outlineOnOnionSkin = true; // likewise
    int m_timeMeasurementUnit = 1;    // 1 frames, 2 feet and frames
    Color m_defaultPegColor = 0xFF8080;
    Color m_defaultEffectColor = 0x3480C4;
    Color m_defaultParamGroupColor = 0x003480;
    Color m_defaultCameraColor = 0x8080FF;
    Color m_defaultSoundColor = 0xD6A9B9;
    Color m_defaultDrawingColor = 0xA3FFA3;
    Color m_defaultImageColor = 0xA3FFA3;
    Color m_defaultTimelineBGColor = 0xFFFFFF;
    Color m_defaultDrawingViewBGColor = 0xFFFFFF;
    Color m_defaultMediaColor = 0x348080;
    Color m_defaultColorBefore = 0x0000FF;
    Color m_defaultColorAfter = 0x00FF00;
    Color m_colorBefore = 0;
    Color m_colorAfter = 0;
    bool m_enableOSShade = true;
    bool m_enableOSTransparency = true;
    bool m_enableSLTShade = true;
    bool m_enableALTShade = true;
    int m_rendererType = 13; // 13 Quartz 2D (software painter), 14 OpenGL
    bool m_openGLFSAA = false;
    bool m_smoothPegs = true;
    bool m_smoothDrawings = false; // stored, never loaded
    bool m_smoothTools = true;
    bool m_smoothTextures = false;
    int m_textureReductionSize = 2048;
    bool m_conservativeTextureManagement = true;
    int m_polygonCacheMemory = 0;
    // 1.0 even before the scene group is loaded (stored as hundredths), so
    // motion paths made before start-up finishes get a sane tension.
    float m_tension = 1.0f;
    float m_continuity = 0.0f;
    float m_bias = 0.0f;
    bool m_createConstantKeyFrame = false;
    bool m_shouldSnapLastFrame = false;
    int m_angleUnit = 0;
    int m_coordinateUnit = 3; // fields
    bool m_showUnits = false;
    bool m_useBoxHiliting = true;
    bool m_useLinearSpline = true;
    bool m_selectionAlwaysVisible = false;
    bool m_firstRun = true;
    UT_String m_language;
    bool m_oldTimelineSelection = false;
    UT_String m_templateName;
    UT_String m_templateCopyright;
    PL_FileSpec m_globalTemplatePath;
    PL_FileSpec m_exportDir;
    PL_FileSpec m_projectDir;
    int m_startupBehavior =
        0; // 0 start page, 1 last project, 2 open dialog, 3 new-project dialog, 4 blank project
    int m_layoutMode = 0; // 0 docking, 1 floating windows
    int m_startingLayout = 0;
    int m_macToolBarMode = 0;
    bool m_editSystemLayoutMode = false; // from the command line, never stored
    UT_String m_styleSheet;
    bool m_inverseTabletPCPortraitCoordinates = false;
    UT_String m_defaultTemplateName;
    UT_String m_defaultTemplateCopyright;
    PL_FileSpec m_defaultGlobalTemplatePath;
    PL_FileSpec m_defaultExportDir;
    PL_FileSpec m_defaultProjectDir;
    int m_textureMemory = 0;
    UT_String m_lastUsedPresetName;
    UT_String m_lastUsedPresetDesc;
    int m_lastUsedPresetFrameRate = 0;
    int m_lastUsedPresetCamWidth = 0;
    int m_lastUsedPresetCamHeight = 0;
    bool m_startupOpenGLFSAA = false;
    int m_startupRendererType = 0;
};
