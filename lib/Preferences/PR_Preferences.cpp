#include "PR_Preferences.h"

#include "PR_Config.h"
#include "UT_LoadString.h"
#include "UserSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <unistd.h>

namespace {

const UT_String kNoEntry;

// Built-in hundredths of the motion-path defaults (1.0, 0.0, 0.0).
constexpr int kDefaultTensionHundredths = 100;
constexpr int kDefaultContinuityHundredths = 0;
constexpr int kDefaultBiasHundredths = 0;

int ToHundredths(float value)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * 100.0));
}

PL_FileSpec DocumentsFolder()
{
    PL_FileSpec folder;
    folder.InitUserDocumentsFolder();
    return folder;
}

// These preferences name folders; a reference that now resolves to a file
// (an unrelated item that took the place of a deleted one) is no better than none.
bool IsExistingFolder(const PL_FileSpec& file)
{
    return file.IsValid() && file.IsFolder();
}

std::int64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::int64_t>(pages) * static_cast<std::int64_t>(pageSize);
}

// Reads and writes of one section of the user's scope, with the flag and
// colour conventions of the preferences. Stores remember whether every write
// reached the disk.
class Section
{
public:
    Section(PR_Preferences& prefs, const char* name) : m_prefs(prefs), m_name(name) {}

    int Int(const char* entry, int defaultValue) const
    {
        return m_prefs.LoadUserPref(m_name, UT_String(entry), defaultValue);
    }
    bool Flag(const char* entry, bool defaultValue) const { return Int(entry, defaultValue ? 1 : 0) != 0; }
    // Renderer flags: only an exact 1 is set.
    bool StrictFlag(const char* entry, bool defaultValue) const
    {
        return Int(entry, defaultValue ? 1 : 0) == 1;
    }
    PR_Preferences::Color Colour(const char* entry, PR_Preferences::Color defaultValue) const
    {
        return static_cast<PR_Preferences::Color>(Int(entry, static_cast<int>(defaultValue)));
    }
    UT_String Text(const char* entry, const UT_String& defaultValue) const
    {
        return m_prefs.LoadUserPref(m_name, UT_String(entry), defaultValue);
    }
    PL_FileSpec Path(const char* entry, const PL_FileSpec& defaultValue) const
    {
        return m_prefs.LoadUserPathPref(m_name, UT_String(entry), defaultValue);
    }

    Section& Put(const char* entry, int value)
    {
        m_ok &= m_prefs.StoreUserPref(m_name, UT_String(entry), value);
        return *this;
    }
    Section& Put(const char* entry, bool value) { return Put(entry, value ? 1 : 0); }
    Section& Put(const char* entry, PR_Preferences::Color value)
    {
        return Put(entry, static_cast<int>(value));
    }
    Section& Put(const char* entry, const UT_String& value)
    {
        m_ok &= m_prefs.StoreUserPref(m_name, UT_String(entry), value);
        return *this;
    }
    Section& Put(const char* entry, const PL_FileSpec& value)
    {
        m_ok &= m_prefs.StoreUserPathPref(m_name, UT_String(entry), value);
        return *this;
    }
    bool Ok() const { return m_ok; }

private:
    PR_Preferences& m_prefs;
    UT_String m_name;
    bool m_ok = true;
};

// A folder of "Template", or when that names no existing folder, the older
// top-level key of the same name (kept whether it exists or not).
PL_FileSpec TemplateFolder(PR_Preferences& prefs, const char* entry, const PL_FileSpec& builtIn)
{
    const PL_FileSpec stored = Section(prefs, "Template").Path(entry, PL_FileSpec());
    if (IsExistingFolder(stored))
        return stored;
    return prefs.LoadUserPathPref(UT_String(entry), kNoEntry, builtIn);
}

// The template text, or when empty the older top-level key.
UT_String TemplateText(PR_Preferences& prefs, const char* entry, const char* topLevelKey,
                       const UT_String& builtIn)
{
    const UT_String stored = Section(prefs, "Template").Text(entry, UT_String());
    if (!stored.empty())
        return stored;
    return prefs.LoadUserPref(UT_String(topLevelKey), kNoEntry, builtIn);
}

const UT_String& Header()
{
    static const UT_String header = config::GetRegistryHeader();
    return header;
}

} // namespace

PR_Preferences& PR_Preferences::GetInstance()
{
    static std::unique_ptr<PR_Preferences> instance;
    if (!instance) {
        instance = std::make_unique<PR_Preferences>();
        instance->LoadAnimSettings();
    }
    return *instance;
}

PR_Preferences::PR_Preferences()
{
    m_defaultTemplateName = UT_LoadString(UT_String("IDS_PR_DEFAULT_NAME"), "PR_Strings");
    m_defaultTemplateCopyright = UT_LoadString(UT_String("IDS_PR_DEFAULT_COPYRIGHT"), "PR_Strings");
    m_templateName = m_defaultTemplateName;
    m_templateCopyright = m_defaultTemplateCopyright;
    m_defaultGlobalTemplatePath = DocumentsFolder();
    m_defaultExportDir = m_defaultGlobalTemplatePath;
    m_defaultProjectDir = m_defaultGlobalTemplatePath;
    m_globalTemplatePath = m_defaultGlobalTemplatePath;
    m_exportDir = m_defaultGlobalTemplatePath;
    m_projectDir = m_defaultGlobalTemplatePath;
    m_textureMemory = GetDefaultTextureMemoryBufferSize();
}

PR_Preferences::~PR_Preferences() = default;

bool PR_Preferences::LoadAllPreferences()
{
    if (m_loaded)
        return true;
    m_loaded = true;

    LoadAnimSettings();
    LoadRenderingSettings();
    LoadSceneSettings();
    LoadColorSettings();
    LoadOnionSkinSettings();
    LoadTemplateSettings();
    LoadSoftwareRendererSettings();
    LoadFirstRunSettings();
    LoadProjectPresetSetting();
    m_language = GetPreferredLanguage();

    const Section general(*this, "General");
    m_oldTimelineSelection = general.Flag("OldTimelineSelection", false);
    m_outlineOnSelection = general.Flag("OutlineOnSelection", false);
    m_outlineOnOnionSkin = general.Flag("OutlineOnOnionSkin", false);
    m_startupBehavior = general.Int("StartupBehavior", 0);
    m_layoutMode = general.Int("LayoutMode", 0);
    m_macToolBarMode = general.Int("MacToolBarMode", 0);
    m_startingLayout = general.Int("StartingLayout", 0);
    m_styleSheet = general.Text("StyleSheet", UT_String("Default"));
    m_inverseTabletPCPortraitCoordinates = general.Flag("InverseTabletPCPortraitCoordinates", false);

    SetStartupDisplaySettings();
    return true;
}

bool PR_Preferences::StoreAllPreferences()
{
    bool ok = StoreAnimSettings();
    ok &= StoreRenderingSettings();
    ok &= StoreSceneSettings();
    ok &= StoreColorSettings();
    ok &= StoreOnionSkinSettings();
    ok &= StoreTemplateSettings();
    ok &= StoreSoftwareRendererSettings();
    ok &= StoreFirstRunSettings();
    ok &= StoreProjectPresetSetting();
    ok &= StoreUserPref(UT_String("lang"), kNoEntry, m_language);

    Section general(*this, "General");
    general.Put("OldTimelineSelection", m_oldTimelineSelection)
        .Put("OutlineOnSelection", m_outlineOnSelection)
        .Put("OutlineOnOnionSkin", m_outlineOnOnionSkin)
        .Put("StartupBehavior", m_startupBehavior)
        .Put("LayoutMode", m_layoutMode)
        .Put("MacToolBarMode", m_macToolBarMode)
        .Put("StyleSheet", m_styleSheet)
        .Put("StartingLayout", m_startingLayout)
        .Put("InverseTabletPCPortraitCoordinates", m_inverseTabletPCPortraitCoordinates);
    return ok && general.Ok();
}

void PR_Preferences::LoadAnimSettings()
{
    const Section anim(*this, "Animation");
    m_frameRate = anim.Int("frameRate", m_defaultFrameRate);
    m_cameraWidth = anim.Int("cameraWidth", m_defaultCameraWidth);
    m_cameraHeight = anim.Int("cameraHeight", m_defaultCameraHeight);
}

bool PR_Preferences::StoreAnimSettings()
{
    Section anim(*this, "Animation");
    anim.Put("frameRate", m_frameRate).Put("cameraWidth", m_cameraWidth).Put("cameraHeight", m_cameraHeight);
    return anim.Ok();
}

void PR_Preferences::LoadRenderingSettings()
{
    const Section renderer(*this, "Renderer");
    m_rendererType = renderer.Int("Type", 13);
    m_openGLFSAA = renderer.StrictFlag("OpenGLFSAA", false);
    m_smoothPegs = renderer.StrictFlag("smoothPegs", true);
    m_smoothDrawings = false;
    m_smoothTools = renderer.StrictFlag("smoothTools", true);
    m_smoothTextures = renderer.StrictFlag("smoothTextures", true);
    m_textureReductionSize = renderer.Int("textureReductionSize", 2048);
    m_conservativeTextureManagement = renderer.StrictFlag("conservativeTextureManagement", true);
    m_polygonCacheMemory = renderer.Int("polygonCacheMemory", 64);
}

bool PR_Preferences::StoreRenderingSettings()
{
    Section renderer(*this, "Renderer");
    renderer.Put("Type", m_rendererType)
        .Put("OpenGLFSAA", m_openGLFSAA)
        .Put("smoothPegs", m_smoothPegs)
        .Put("smoothDrawings", m_smoothDrawings)
        .Put("smoothTools", m_smoothTools)
        .Put("smoothTextures", m_smoothTextures)
        .Put("textureReductionSize", m_textureReductionSize)
        .Put("conservativeTextureManagement", m_conservativeTextureManagement)
        .Put("polygonCacheMemory", m_polygonCacheMemory);
    return renderer.Ok();
}

void PR_Preferences::LoadSceneSettings()
{
    // The built-in hundredths, not the members: after a first load the members
    // hold 1.0 and 0.0, and a second load of an empty store must not give 0.01.
    const Section scene(*this, "Scene");
    m_tension = static_cast<float>(scene.Int("Tension", kDefaultTensionHundredths)) / 100.0f;
    m_continuity = static_cast<float>(scene.Int("Continuity", kDefaultContinuityHundredths)) / 100.0f;
    m_bias = static_cast<float>(scene.Int("Bias", kDefaultBiasHundredths)) / 100.0f;
    m_createConstantKeyFrame = scene.Flag("CreateConstantKeyFrame", m_createConstantKeyFrame);
    m_shouldSnapLastFrame = scene.Flag("ShouldSnapLastFrame", m_shouldSnapLastFrame);

    const Section units(*this, "UIUnits");
    m_angleUnit = units.Int("angleUnit", m_angleUnit);
    m_coordinateUnit = units.Int("coordinateUnit", m_coordinateUnit);
    m_showUnits = units.Flag("showUnits", true);

    m_useBoxHiliting = scene.Flag("useBoxHiliting", true);
    m_useLinearSpline = scene.Flag("useLinearSpline", true);
    m_selectionAlwaysVisible = scene.Flag("selectionAlwaysVisible", true);
}

bool PR_Preferences::StoreSceneSettings()
{
    Section scene(*this, "Scene");
    scene.Put("Tension", ToHundredths(m_tension))
        .Put("Continuity", ToHundredths(m_continuity))
        .Put("Bias", ToHundredths(m_bias))
        .Put("CreateConstantKeyFrame", m_createConstantKeyFrame)
        .Put("ShouldSnapLastFrame", m_shouldSnapLastFrame);
    Section units(*this, "UIUnits");
    units.Put("angleUnit", m_angleUnit).Put("coordinateUnit", m_coordinateUnit).Put("showUnits", m_showUnits);
    scene.Put("useBoxHiliting", m_useBoxHiliting)
        .Put("useLinearSpline", m_useLinearSpline)
        .Put("selectionAlwaysVisible", m_selectionAlwaysVisible);
    return scene.Ok() && units.Ok();
}

void PR_Preferences::LoadColorSettings()
{
    const Section colors(*this, "UIColors");
    m_pegColor = colors.Colour("pegColor", m_defaultPegColor);
    m_effectColor = colors.Colour("effectColor", m_defaultEffectColor);
    m_paramGroupColor = colors.Colour("paramGroupColor", m_defaultParamGroupColor);
    m_cameraColor = colors.Colour("cameraColor", m_defaultCameraColor);
    m_soundColor = colors.Colour("soundColor", m_defaultSoundColor);
    m_drawingColor = colors.Colour("drawingColor", m_defaultDrawingColor);
    m_imageColor = colors.Colour("imageColor", m_defaultImageColor);
    m_mediaColor = colors.Colour("mediaColor", m_defaultMediaColor);
    m_timelineBGColor = colors.Colour("timelineBGColor", m_defaultTimelineBGColor);
    m_drawingViewBGColor = colors.Colour("drawingViewBGColor", m_defaultDrawingViewBGColor);
    m_useSceneBGColor = colors.Flag("useSceneBGColor", true);
    m_useSceneBGColorInSV = colors.Flag("useSceneBGColorInSV", false);
    m_timeMeasurementUnit = colors.Int("timeMeasurementUnit", 1);
}

bool PR_Preferences::StoreColorSettings()
{
    Section colors(*this, "UIColors");
    colors.Put("pegColor", m_pegColor)
        .Put("effectColor", m_effectColor)
        .Put("paramGroupColor", m_paramGroupColor)
        .Put("cameraColor", m_cameraColor)
        .Put("soundColor", m_soundColor)
        .Put("drawingColor", m_drawingColor)
        .Put("imageColor", m_imageColor)
        .Put("mediaColor", m_mediaColor)
        .Put("timelineBGColor", m_timelineBGColor)
        .Put("drawingViewBGColor", m_drawingViewBGColor)
        .Put("useSceneBGColor", m_useSceneBGColor)
        .Put("useSceneBGColorInSV", m_useSceneBGColorInSV)
        .Put("timeMeasurementUnit", m_timeMeasurementUnit);
    return colors.Ok();
}

void PR_Preferences::LoadOnionSkinSettings()
{
    const Section onion(*this, "OnionSkinColor");
    m_colorBefore = onion.Colour("colorBefore", m_defaultColorBefore);
    m_colorAfter = onion.Colour("colorAfter", m_defaultColorAfter);
    m_enableOSShade = onion.Flag("enableOSShade", true);
    m_enableOSTransparency = onion.Flag("enableOSTransparency", true);
    m_enableSLTShade = onion.Flag("enableSLTShade", true);
    m_enableALTShade = onion.Flag("enableALTShade", true);
}

bool PR_Preferences::StoreOnionSkinSettings()
{
    Section onion(*this, "OnionSkinColor");
    onion.Put("colorBefore", m_colorBefore)
        .Put("colorAfter", m_colorAfter)
        .Put("enableOSShade", m_enableOSShade)
        .Put("enableOSTransparency", m_enableOSTransparency)
        .Put("enableSLTShade", m_enableSLTShade)
        .Put("enableALTShade", m_enableALTShade);
    return onion.Ok();
}

void PR_Preferences::LoadTemplateSettings()
{
    m_templateName = TemplateText(*this, "name", "UserName", m_defaultTemplateName);
    m_templateCopyright = TemplateText(*this, "copyright", "CompanyName", m_defaultTemplateCopyright);
    m_globalTemplatePath = TemplateFolder(*this, "globaltemplatepath", m_defaultGlobalTemplatePath);
    m_exportDir = TemplateFolder(*this, "ExportDir", m_defaultExportDir);
    m_projectDir = TemplateFolder(*this, "ProjectDir", m_defaultProjectDir);
}

bool PR_Preferences::StoreTemplateSettings()
{
    Section templ(*this, "Template");
    templ.Put("name", m_templateName)
        .Put("copyright", m_templateCopyright)
        .Put("globaltemplatepath", m_globalTemplatePath)
        .Put("ExportDir", m_exportDir)
        .Put("ProjectDir", m_projectDir);
    return templ.Ok();
}

void PR_Preferences::LoadSoftwareRendererSettings()
{
    m_textureMemory = Section(*this, "SoftRender").Int("TextureMemory", GetDefaultTextureMemoryBufferSize());
}

bool PR_Preferences::StoreSoftwareRendererSettings()
{
    Section soft(*this, "SoftRender");
    soft.Put("TextureMemory", m_textureMemory);
    return soft.Ok();
}

bool PR_Preferences::LoadFirstRunSettings()
{
    m_firstRun = false;
    return CheckForFirstRun(true);
}

bool PR_Preferences::StoreFirstRunSettings()
{
    const bool ok = StoreUserPref(UT_String("FirstRun"), kNoEntry, m_firstRun ? 1 : 0);
    // The machine's scope is often not writable by the user: clearing it is
    // best effort and never makes the user's store fail.
    if (CheckForFirstRun(false))
        PL_WriteUserSetting(UserSettings::kMachine, Header(), UT_String("FirstRun"), kNoEntry, 0);
    return ok;
}

void PR_Preferences::LoadProjectPresetSetting()
{
    const Section anim(*this, "Animation");
    m_lastUsedPresetName = anim.Text("LastUsedPresetName", UT_String());
    m_lastUsedPresetDesc = anim.Text("LastUsedPresetDesc", UT_String());
    m_lastUsedPresetFrameRate = anim.Int("LastUsedPresetFrameRate", 0);
    m_lastUsedPresetCamWidth = anim.Int("LastUsedPresetCamWidth", 0);
    m_lastUsedPresetCamHeight = anim.Int("LastUsedPresetCamHeight", 0);
}

bool PR_Preferences::StoreProjectPresetSetting()
{
    Section anim(*this, "Animation");
    anim.Put("LastUsedPresetName", m_lastUsedPresetName)
        .Put("LastUsedPresetDesc", m_lastUsedPresetDesc)
        .Put("LastUsedPresetFrameRate", m_lastUsedPresetFrameRate)
        .Put("LastUsedPresetCamWidth", m_lastUsedPresetCamWidth)
        .Put("LastUsedPresetCamHeight", m_lastUsedPresetCamHeight);
    return anim.Ok();
}

void PR_Preferences::SetStartupDisplaySettings()
{
    m_startupOpenGLFSAA = m_openGLFSAA;
    m_startupRendererType = m_rendererType;
}

UT_String PR_Preferences::PreferredLanguage()
{
    if (m_language.empty())
        m_language = GetPreferredLanguage();
    return m_language;
}

UT_String PR_Preferences::GetPreferredLanguage()
{
    return PL_ReadUserSetting(UserSettings::kUser, Header(), UT_String("lang"), kNoEntry, UT_String("en"));
}

bool PR_Preferences::CheckForFirstRun(bool userScope)
{
    const auto scope = userScope ? UserSettings::kUser : UserSettings::kMachine;
    return PL_ReadUserSetting(scope, Header(), UT_String("FirstRun"), kNoEntry, 1) != 0;
}

int PR_Preferences::GetDefaultTextureMemoryBufferSize()
{
    return TextureMemoryForPhysicalMemory(PhysicalMemoryBytes());
}

int PR_Preferences::TextureMemoryForPhysicalMemory(std::int64_t physicalBytes)
{
    // 0.4 of the memory, in 64 bits: any machine over about 5.4 GB would
    // overflow an int, so the result is capped at the largest one.
    if (physicalBytes <= 0)
        return 0;
    const std::int64_t share = physicalBytes / 10 * 4 + physicalBytes % 10 * 4 / 10;
    return static_cast<int>(std::min<std::int64_t>(share, std::numeric_limits<int>::max()));
}

int PR_Preferences::LoadUserPref(const UT_String& section, const UT_String& entry, int defaultValue) const
{
    return PL_ReadUserSetting(UserSettings::kUser, Header(), section, entry, defaultValue);
}

UT_String PR_Preferences::LoadUserPref(const UT_String& section, const UT_String& entry,
                                       const UT_String& defaultValue) const
{
    return PL_ReadUserSetting(UserSettings::kUser, Header(), section, entry, defaultValue);
}

PL_FileSpec PR_Preferences::LoadUserPathPref(const UT_String& section, const UT_String& entry,
                                             const PL_FileSpec& defaultValue) const
{
    return PL_ReadUserPathSetting(UserSettings::kUser, Header(), section, entry, defaultValue);
}

std::string PR_Preferences::LoadUserBinaryPref(const UT_String& section, const UT_String& entry) const
{
    return PL_ReadUserBinarySetting(UserSettings::kUser, Header(), section, entry, std::string());
}

bool PR_Preferences::StoreUserPref(const UT_String& section, const UT_String& entry, int value)
{
    return PL_WriteUserSetting(UserSettings::kUser, Header(), section, entry, value);
}

bool PR_Preferences::StoreUserPref(const UT_String& section, const UT_String& entry, const UT_String& value)
{
    return PL_WriteUserSetting(UserSettings::kUser, Header(), section, entry, value);
}

bool PR_Preferences::StoreUserPathPref(const UT_String& section, const UT_String& entry,
                                       const PL_FileSpec& file)
{
    return PL_WriteUserPathSetting(UserSettings::kUser, Header(), section, entry, file);
}

bool PR_Preferences::StoreUserBinaryPref(const UT_String& section, const UT_String& entry,
                                         const std::string& bytes)
{
    return PL_WriteUserBinarySetting(UserSettings::kUser, Header(), section, entry, bytes);
}

bool PR_Preferences::DeleteUserPref(const UT_String& section, const UT_String& entry)
{
    return PL_DeleteUserSetting(UserSettings::kUser, Header(), section, entry);
}

std::string PR_Preferences::LoadBinaryMachineSettings(const UT_String& section, const UT_String& entry)
{
    return PL_ReadUserBinarySetting(UserSettings::kMachine, Header(), section, entry, std::string());
}

UT_String PR_Preferences::LoadStringMachineSettings(const UT_String& section, const UT_String& entry)
{
    return PL_ReadUserSetting(UserSettings::kMachine, Header(), section, entry, UT_String());
}

bool PR_Preferences::StoreBinaryMachineSettings(const UT_String& section, const UT_String& entry,
                                                const std::string& bytes)
{
    return PL_WriteUserBinarySetting(UserSettings::kMachine, Header(), section, entry, bytes);
}

bool PR_Preferences::StoreStringMachineSettings(const UT_String& section, const UT_String& entry,
                                                const UT_String& value)
{
    return PL_WriteUserSetting(UserSettings::kMachine, Header(), section, entry, value);
}
