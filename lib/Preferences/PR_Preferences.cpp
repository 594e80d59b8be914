/*
 * Moves the user's preferences between the settings store and the members of one shared object. A
 * table ties each preference's section and key to a member, a fallback and a way of keeping it;
 * LoadGroup and StoreGroup walk the rows of one group and let the member's type choose the
 * conversion. Single values pass through the LoadUser and StoreUser calls, which add the user
 * scope and the header. LoadAllPreferences fills the object once, and StoreAllPreferences writes
 * everything back as one batch. Language and the first-run flag stand outside the table and have
 * their own code.
 */
#include "PR_Preferences.h"

#include "PR_Config.h"
#include "UT_LoadString.h"
#include "UserSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include <QStandardPaths>

#include <unistd.h>

namespace {

// Passed as the entry for values kept directly under their section key, such as "lang", "FirstRun"
// and the older template keys.
const UT_String kNoEntry;

// Rounds instead of cutting off: 0.29f is slightly below 0.29, so times 100 it is about 28.999999,
// which a plain cast would turn into 28 and lround turns into 29.
int ToHundredths(float value)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * 100.0));
}

// The user's documents folder, named but not made: it is made when first
// written to, not at start-up before the user has saved anything.
PL_FileSpec DocumentsFolder()
{
    return PL_FileSpec(UT_String(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

// These preferences name folders; a reference that now resolves to a file
// (an unrelated item that took the place of a deleted one) is no better than none.
bool IsExistingFolder(const PL_FileSpec& file)
{
    return file.IsValid() && file.IsFolder();
}

// sysconf gives -1 for a value it cannot tell; 0 is then returned for "unknown", which
// TextureMemoryForPhysicalMemory passes on as 0.
std::int64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Both factors are widened before multiplying. Where long has 32 bits, 1048576 pages of 4096
    // bytes would otherwise overflow.
    return static_cast<std::int64_t>(pages) * static_cast<std::int64_t>(pageSize);
}

using P = PR_Preferences;

// The load and store functions that handle a preference.
enum class Group { Anim, Rendering, Scene, Colours, OnionSkin, Template, SoftwareRenderer, Preset, General };

// How a value is kept beyond its plain form.
enum class Form {
    Plain,
    StrictFlag, // only an exact 1 reads as set
    Hundredths, // a float kept as integer hundredths
    StoredOnly, // written, but every load gives the fallback
    Template    // when missing (texts: empty; folders: no existing folder), the older top-level key
};

struct KeepValue // nothing stored: the member keeps its value
{
};

// What a preference takes when nothing usable is stored.
template <class T> using Fallback = std::variant<KeepValue, T, T P::*, T (*)()>;

template <class T> struct Slot
{
    // A pointer to the member, not its value: the table is shared and static, and the object is
    // supplied at each load or store.
    T P::*member;
    // Resolved at every load. A fallback that names another member therefore gives what that
    // member holds at that moment, not what it held when the table was built.
    Fallback<T> fallback;
};

// One preference: where it is kept, the member that holds it and its fallback.
struct Preference
{
    Group group;
    const char* section;
    const char* key;
    // The alternative held here fixes the value's type, and with it the branch that LoadValue and
    // StoreValue take. A preference of a new type needs an alternative here and a branch in both.
    std::variant<Slot<int>, Slot<bool>, Slot<P::Color>, Slot<float>, Slot<UT_String>, Slot<PL_FileSpec>> slot;
    Form form = Form::Plain;
    // Must be set for each Form::Template row and for each folder row: LoadValue sends folders to
    // TemplateFolder whatever their form, and that reads this key.
    const char* olderKey = nullptr; // Form::Template
};

// T is deduced from the member pointer alone. The table writes each fallback in braces, which
// takes no part in deduction, so {13} can become the right alternative of the variant; a bare 13
// would not compile.
template <class T>
Preference Pref(Group group, const char* section, const char* key, T P::*member, Fallback<T> fallback,
                Form form = Form::Plain, const char* olderKey = nullptr)
{
    return Preference{group, section, key, Slot<T>{member, std::move(fallback)}, form, olderKey};
}

// Built on the first call and shared from then on. A row serves loading and storing alike, so
// adding one to an existing group is enough to have the preference read and written. The group,
// not the section, decides which function handles a row: "Animation" holds rows of both Anim and
// Preset.
const std::vector<Preference>& Preferences()
{
    using G = Group;
    const KeepValue keep;
    // A row reads: group, section, key, member, fallback, then the form if it is not plain.
    // Changing a section or key string leaves values already stored under the old name unread, and
    // the fallback is used instead.
    static const std::vector<Preference> table{
        Pref(G::Anim, "Animation", "frameRate", &P::m_frameRate, {&P::m_defaultFrameRate}),
        Pref(G::Anim, "Animation", "cameraWidth", &P::m_cameraWidth, {&P::m_defaultCameraWidth}),
        Pref(G::Anim, "Animation", "cameraHeight", &P::m_cameraHeight, {&P::m_defaultCameraHeight}),

        Pref(G::Rendering, "Renderer", "Type", &P::m_rendererType, {13}),
        Pref(G::Rendering, "Renderer", "OpenGLFSAA", &P::m_openGLFSAA, {false}, Form::StrictFlag),
        Pref(G::Rendering, "Renderer", "smoothPegs", &P::m_smoothPegs, {true}, Form::StrictFlag),
        Pref(G::Rendering, "Renderer", "smoothDrawings", &P::m_smoothDrawings, {false}, Form::StoredOnly),
        Pref(G::Rendering, "Renderer", "smoothTools", &P::m_smoothTools, {true}, Form::StrictFlag),
        Pref(G::Rendering, "Renderer", "smoothTextures", &P::m_smoothTextures, {true}, Form::StrictFlag),
        Pref(G::Rendering, "Renderer", "textureReductionSize", &P::m_textureReductionSize, {2048}),
        Pref(G::Rendering, "Renderer", "conservativeTextureManagement", &P::m_conservativeTextureManagement,
             {true}, Form::StrictFlag),
        Pref(G::Rendering, "Renderer", "polygonCacheMemory", &P::m_polygonCacheMemory, {64}),

        // Built-in values, not the members: after a first load the members hold
        // 1.0 and 0.0, and a second load of an empty store must not give 0.01.
        Pref(G::Scene, "Scene", "Tension", &P::m_tension, {1.0f}, Form::Hundredths),
        Pref(G::Scene, "Scene", "Continuity", &P::m_continuity, {0.0f}, Form::Hundredths),
        Pref(G::Scene, "Scene", "Bias", &P::m_bias, {0.0f}, Form::Hundredths),
        Pref(G::Scene, "Scene", "CreateConstantKeyFrame", &P::m_createConstantKeyFrame, {keep}),
        Pref(G::Scene, "Scene", "ShouldSnapLastFrame", &P::m_shouldSnapLastFrame, {keep}),
        Pref(G::Scene, "UIUnits", "angleUnit", &P::m_angleUnit, {keep}),
        Pref(G::Scene, "UIUnits", "coordinateUnit", &P::m_coordinateUnit, {keep}),
        Pref(G::Scene, "UIUnits", "showUnits", &P::m_showUnits, {true}),
        Pref(G::Scene, "Scene", "useBoxHiliting", &P::m_useBoxHiliting, {true}),
        Pref(G::Scene, "Scene", "useLinearSpline", &P::m_useLinearSpline, {true}),
        Pref(G::Scene, "Scene", "selectionAlwaysVisible", &P::m_selectionAlwaysVisible, {true}),

        Pref(G::Colours, "UIColors", "pegColor", &P::m_pegColor, {&P::m_defaultPegColor}),
        Pref(G::Colours, "UIColors", "effectColor", &P::m_effectColor, {&P::m_defaultEffectColor}),
        Pref(G::Colours, "UIColors", "paramGroupColor", &P::m_paramGroupColor,
             {&P::m_defaultParamGroupColor}),
        Pref(G::Colours, "UIColors", "cameraColor", &P::m_cameraColor, {&P::m_defaultCameraColor}),
        Pref(G::Colours, "UIColors", "soundColor", &P::m_soundColor, {&P::m_defaultSoundColor}),
        Pref(G::Colours, "UIColors", "drawingColor", &P::m_drawingColor, {&P::m_defaultDrawingColor}),
        Pref(G::Colours, "UIColors", "imageColor", &P::m_imageColor, {&P::m_defaultImageColor}),
        Pref(G::Colours, "UIColors", "mediaColor", &P::m_mediaColor, {&P::m_defaultMediaColor}),
        Pref(G::Colours, "UIColors", "timelineBGColor", &P::m_timelineBGColor,
             {&P::m_defaultTimelineBGColor}),
        Pref(G::Colours, "UIColors", "drawingViewBGColor", &P::m_drawingViewBGColor,
             {&P::m_defaultDrawingViewBGColor}),
        Pref(G::Colours, "UIColors", "useSceneBGColor", &P::m_useSceneBGColor, {true}),
        Pref(G::Colours, "UIColors", "useSceneBGColorInSV", &P::m_useSceneBGColorInSV, {false}),
        Pref(G::Colours, "UIColors", "timeMeasurementUnit", &P::m_timeMeasurementUnit, {1}),

        Pref(G::OnionSkin, "OnionSkinColor", "colorBefore", &P::m_colorBefore, {&P::m_defaultColorBefore}),
        Pref(G::OnionSkin, "OnionSkinColor", "colorAfter", &P::m_colorAfter, {&P::m_defaultColorAfter}),
        Pref(G::OnionSkin, "OnionSkinColor", "enableOSShade", &P::m_enableOSShade, {true}),
        Pref(G::OnionSkin, "OnionSkinColor", "enableOSTransparency", &P::m_enableOSTransparency, {true}),
        Pref(G::OnionSkin, "OnionSkinColor", "enableSLTShade", &P::m_enableSLTShade, {true}),
        Pref(G::OnionSkin, "OnionSkinColor", "enableALTShade", &P::m_enableALTShade, {true}),

        Pref(G::Template, "Template", "name", &P::m_templateName, {&P::m_defaultTemplateName}, Form::Template,
             "UserName"),
        Pref(G::Template, "Template", "copyright", &P::m_templateCopyright, {&P::m_defaultTemplateCopyright},
             Form::Template, "CompanyName"),
        Pref(G::Template, "Template", "globaltemplatepath", &P::m_globalTemplatePath,
             {&P::m_defaultGlobalTemplatePath}, Form::Template, "globaltemplatepath"),
        Pref(G::Template, "Template", "ExportDir", &P::m_exportDir, {&P::m_defaultExportDir}, Form::Template,
             "ExportDir"),
        Pref(G::Template, "Template", "ProjectDir", &P::m_projectDir, {&P::m_defaultProjectDir},
             Form::Template, "ProjectDir"),

        Pref(G::SoftwareRenderer, "SoftRender", "TextureMemory", &P::m_textureMemory,
             {&P::GetDefaultTextureMemoryBufferSize}),

        Pref(G::Preset, "Animation", "LastUsedPresetName", &P::m_lastUsedPresetName, {UT_String()}),
        Pref(G::Preset, "Animation", "LastUsedPresetDesc", &P::m_lastUsedPresetDesc, {UT_String()}),
        Pref(G::Preset, "Animation", "LastUsedPresetFrameRate", &P::m_lastUsedPresetFrameRate, {0}),
        Pref(G::Preset, "Animation", "LastUsedPresetCamWidth", &P::m_lastUsedPresetCamWidth, {0}),
        Pref(G::Preset, "Animation", "LastUsedPresetCamHeight", &P::m_lastUsedPresetCamHeight, {0}),

        Pref(G::General, "General", "OldTimelineSelection", &P::m_oldTimelineSelection, {false}),
        Pref(G::General, "General", "OutlineOnSelection", &P::m_outlineOnSelection, {false}),
        Pref(G::General, "General", "OutlineOnOnionSkin", &P::m_outlineOnOnionSkin, {false}),
        Pref(G::General, "General", "StartupBehavior", &P::m_startupBehavior, {0}),
        Pref(G::General, "General", "LayoutMode", &P::m_layoutMode, {0}),
        Pref(G::General, "General", "MacToolBarMode", &P::m_macToolBarMode, {0}),
        Pref(G::General, "General", "StartingLayout", &P::m_startingLayout, {0}),
        Pref(G::General, "General", "StyleSheet", &P::m_styleSheet, {UT_String("Default")}),
        Pref(G::General, "General", "InverseTabletPCPortraitCoordinates",
             &P::m_inverseTabletPCPortraitCoordinates, {false}),
    };
    return table;
}

// Turns a row's fallback into a value of the member's type. The frameRate row, for instance,
// yields the current m_defaultFrameRate, while the TextureMemory row calls its function.
template <class T> T FallbackValue(const P& prefs, const Slot<T>& slot)
{
    return std::visit(
        [&](const auto& fallback) -> T {
            using F = std::decay_t<decltype(fallback)>;
            // The tests must be made at compile time: for each alternative only one branch is
            // valid code, and calling an int or reading a member through a text would not compile.
            if constexpr (std::is_same_v<F, KeepValue>)
                return prefs.*slot.member;
            else if constexpr (std::is_same_v<F, T>)
                return fallback;
            else if constexpr (std::is_same_v<F, T P::*>)
                return prefs.*fallback;
            else
                return fallback();
        },
        slot.fallback);
}

// A folder of "Template", or when that names no existing folder, the older
// top-level key (kept whether it exists or not).
PL_FileSpec TemplateFolder(const P& prefs, const Preference& pref, const PL_FileSpec& builtIn)
{
    // An empty spec is the default, so a missing entry fails IsExistingFolder just as a reference
    // to a deleted folder does.
    const PL_FileSpec stored =
        prefs.LoadUserPathPref(UT_String(pref.section), UT_String(pref.key), PL_FileSpec());
    if (IsExistingFolder(stored))
        return stored;
    // For ExportDir the order is "Template"/"ExportDir", then the top-level "ExportDir", then
    // m_defaultExportDir. The last two are not checked here, so the result may name a folder that
    // does not exist.
    return prefs.LoadUserPathPref(UT_String(pref.olderKey), kNoEntry, builtIn);
}

// The template text, or when empty the older top-level key.
UT_String TemplateText(const P& prefs, const Preference& pref, const UT_String& builtIn)
{
    // Missing and stored as empty look the same here, so a text saved as empty comes back as the
    // older key's text or the built-in one.
    const UT_String stored = prefs.LoadUserPref(UT_String(pref.section), UT_String(pref.key), UT_String());
    if (!stored.empty())
        return stored;
    return prefs.LoadUserPref(UT_String(pref.olderKey), kNoEntry, builtIn);
}

// Reads one row, with the conversion picked by T. The fallback arrives already resolved and goes
// to the store as its default, in the stored form: a flag as 0 or 1, a float in hundredths.
template <class T> T LoadValue(const P& prefs, const Preference& pref, const T& fallback)
{
    const UT_String section(pref.section), key(pref.key);
    // Tested before any read, so whatever the store holds for such a row has no effect.
    if (pref.form == Form::StoredOnly)
        return fallback;
    if constexpr (std::is_same_v<T, int>) {
        return prefs.LoadUserPref(section, key, fallback);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Flags are kept as integers. A stored 2 reads as set for a plain flag but as not set for
        // a strict one, which accepts only 1.
        const int stored = prefs.LoadUserPref(section, key, fallback ? 1 : 0);
        return pref.form == Form::StrictFlag ? stored == 1 : stored != 0;
    } else if constexpr (std::is_same_v<T, P::Color>) {
        return static_cast<P::Color>(prefs.LoadUserPref(section, key, static_cast<int>(fallback)));
    } else if constexpr (std::is_same_v<T, float>) {
        // The fallback is converted to hundredths as well, so both ways end in the same division:
        // a Tension of 1.0 goes in as 100 and comes out as 1.0, and a stored 50 gives 0.5. Finer
        // steps than 0.01 are lost.
        return static_cast<float>(prefs.LoadUserPref(section, key, ToHundredths(fallback))) / 100.0f;
    } else if constexpr (std::is_same_v<T, UT_String>) {
        return pref.form == Form::Template ? TemplateText(prefs, pref, fallback)
                                           : prefs.LoadUserPref(section, key, fallback);
    } else {
        return TemplateFolder(prefs, pref, fallback);
    }
}

// The counterpart of LoadValue, with the same conversions in the other direction. It ignores the
// row's form: a StoredOnly value is written like any other, and template values go only to their
// "Template" entry, never to the older key.
template <class T> bool StoreValue(P& prefs, const Preference& pref, const T& value)
{
    const UT_String section(pref.section), key(pref.key);
    if constexpr (std::is_same_v<T, int>)
        return prefs.StoreUserPref(section, key, value);
    else if constexpr (std::is_same_v<T, bool>)
        return prefs.StoreUserPref(section, key, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, P::Color>)
        return prefs.StoreUserPref(section, key, static_cast<int>(value));
    else if constexpr (std::is_same_v<T, float>)
        return prefs.StoreUserPref(section, key, ToHundredths(value));
    else if constexpr (std::is_same_v<T, UT_String>)
        return prefs.StoreUserPref(section, key, value);
    else
        return prefs.StoreUserPathPref(section, key, value);
}

void LoadGroup(P& prefs, Group group)
{
    // Within LoadAllPreferences this batch is nested in the one opened there.
    UserSettings::Batch batch(UserSettings::kUser);
    for (const Preference& pref : Preferences())
        if (pref.group == group)
            std::visit(
                [&](const auto& slot) {
                    // The fallback is worked out first, even when a stored value will replace it,
                    // and before the member is assigned, which a KeepValue row relies on.
                    prefs.*slot.member = LoadValue(prefs, pref, FallbackValue(prefs, slot));
                },
                pref.slot);
}

// False when a value did not reach the store.
bool StoreGroup(P& prefs, Group group)
{
    UserSettings::Batch batch(UserSettings::kUser);
    // Results are gathered with &=, which does not stop early, so one failed value does not keep
    // the rest of the group from being written.
    bool ok = true;
    for (const Preference& pref : Preferences())
        if (pref.group == group)
            std::visit([&](const auto& slot) { ok &= StoreValue(prefs, pref, prefs.*slot.member); },
                       pref.slot);
    // Commit stands first so that it runs even when a value failed; the other way round, && would
    // skip it. When the batch is nested, its success only means that the outer batch now has the
    // values.
    return batch.Commit() && ok;
}

// The header is built on first use and handed out by reference, so the many calls below do not
// make the string anew.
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
        // Only the animation settings are read here. The other groups keep their initial values
        // until LoadAllPreferences or their own load function runs.
        instance->LoadAnimSettings();
    }
    return *instance;
}

// Sets up the defaults that have to be computed: texts from the string table, the documents folder
// and a share of this machine's memory. Nothing is read from the settings store yet.
PR_Preferences::PR_Preferences()
{
    m_defaultTemplateName = UT_LoadString(UT_String("IDS_PR_DEFAULT_NAME"), "PR_Strings");
    m_defaultTemplateCopyright = UT_LoadString(UT_String("IDS_PR_DEFAULT_COPYRIGHT"), "PR_Strings");
    // The current values start equal to the defaults, so the template members are usable even
    // before LoadTemplateSettings has run.
    m_templateName = m_defaultTemplateName;
    m_templateCopyright = m_defaultTemplateCopyright;
    // Must come before the five lines below, which copy it; all three folders start out as the
    // documents folder.
    m_defaultGlobalTemplatePath = DocumentsFolder();
    m_defaultExportDir = m_defaultGlobalTemplatePath;
    m_defaultProjectDir = m_defaultGlobalTemplatePath;
    m_globalTemplatePath = m_defaultGlobalTemplatePath;
    m_exportDir = m_defaultGlobalTemplatePath;
    m_projectDir = m_defaultGlobalTemplatePath;
    m_textureMemory = GetDefaultTextureMemoryBufferSize();
}

PR_Preferences::~PR_Preferences() = default;

// Reads everything once. Later calls return at the top, so values changed in the store meanwhile
// are not picked up, nor are unsaved changes in the members overwritten. The result is true in
// both cases.
bool PR_Preferences::LoadAllPreferences()
{
    if (m_loaded)
        return true;
    m_loaded = true;

    UserSettings::Batch batch(UserSettings::kUser);
    LoadAnimSettings();
    LoadRenderingSettings();
    LoadSceneSettings();
    LoadColorSettings();
    LoadOnionSkinSettings();
    LoadTemplateSettings();
    LoadSoftwareRendererSettings();
    // The answer is dropped here; the call matters because it clears m_firstRun for the next
    // store.
    LoadFirstRunSettings();
    LoadProjectPresetSetting();
    m_language = GetPreferredLanguage();
    LoadGroup(*this, Group::General);

    // Has to follow LoadRenderingSettings, because it copies the renderer values that were loaded
    // there.
    SetStartupDisplaySettings();
    return true;
}

bool PR_Preferences::StoreAllPreferences()
{
    // The groups below open batches of their own, which leave their writing to this one; the
    // user's file is written at the end and not once for each group.
    UserSettings::Batch batch(UserSettings::kUser);
    // From here on &= makes every group run even after one has failed, and the caller gets a
    // single answer for all of them.
    bool ok = StoreAnimSettings();
    ok &= StoreRenderingSettings();
    ok &= StoreSceneSettings();
    ok &= StoreColorSettings();
    ok &= StoreOnionSkinSettings();
    ok &= StoreTemplateSettings();
    ok &= StoreSoftwareRendererSettings();
    ok &= StoreFirstRunSettings();
    ok &= StoreProjectPresetSetting();
    // The language has no row in the table, so it is written here by hand, under the same key that
    // GetPreferredLanguage reads.
    ok &= StoreUserPref(UT_String("lang"), kNoEntry, m_language);
    ok &= StoreGroup(*this, Group::General);
    // This Commit is the one that tells whether the user's file could be written, so it must be
    // called whatever ok says.
    return batch.Commit() && ok;
}

void PR_Preferences::LoadAnimSettings()
{
    LoadGroup(*this, Group::Anim);
}

bool PR_Preferences::StoreAnimSettings()
{
    return StoreGroup(*this, Group::Anim);
}

void PR_Preferences::LoadRenderingSettings()
{
    LoadGroup(*this, Group::Rendering);
}

bool PR_Preferences::StoreRenderingSettings()
{
    return StoreGroup(*this, Group::Rendering);
}

// Four rows of this group have no fallback value of their own: with nothing stored,
// CreateConstantKeyFrame, ShouldSnapLastFrame, angleUnit and coordinateUnit keep what the members
// hold at the time.
void PR_Preferences::LoadSceneSettings()
{
    LoadGroup(*this, Group::Scene);
}

bool PR_Preferences::StoreSceneSettings()
{
    return StoreGroup(*this, Group::Scene);
}

void PR_Preferences::LoadColorSettings()
{
    LoadGroup(*this, Group::Colours);
}

bool PR_Preferences::StoreColorSettings()
{
    return StoreGroup(*this, Group::Colours);
}

void PR_Preferences::LoadOnionSkinSettings()
{
    LoadGroup(*this, Group::OnionSkin);
}

bool PR_Preferences::StoreOnionSkinSettings()
{
    return StoreGroup(*this, Group::OnionSkin);
}

// Each value may come from the "Template" section or from an older top-level key; a later
// StoreTemplateSettings writes what was found into "Template".
void PR_Preferences::LoadTemplateSettings()
{
    LoadGroup(*this, Group::Template);
}

bool PR_Preferences::StoreTemplateSettings()
{
    return StoreGroup(*this, Group::Template);
}

void PR_Preferences::LoadSoftwareRendererSettings()
{
    LoadGroup(*this, Group::SoftwareRenderer);
}

bool PR_Preferences::StoreSoftwareRendererSettings()
{
    return StoreGroup(*this, Group::SoftwareRenderer);
}

// Returns whether the user's store still counts as never run, while the member is already cleared.
// With an empty store this returns true; StoreFirstRunSettings then writes 0, and the next load
// returns false.
bool PR_Preferences::LoadFirstRunSettings()
{
    m_firstRun = false;
    return CheckForFirstRun(true);
}

bool PR_Preferences::StoreFirstRunSettings()
{
    // Only this write decides the result. The machine's flag is touched just while it still reads
    // as a first run, and a missing flag does, so a cleared one is not written again.
    const bool ok = StoreUserPref(UT_String("FirstRun"), kNoEntry, m_firstRun ? 1 : 0);
    // The machine's scope is often not writable by the user: clearing it is
    // best effort and never makes the user's store fail.
    if (CheckForFirstRun(false))
        PL_WriteUserSetting(UserSettings::kMachine, Header(), UT_String("FirstRun"), kNoEntry, 0);
    return ok;
}

// These rows share the "Animation" section with the animation settings but not their group, so
// loading one set leaves the other's members alone.
void PR_Preferences::LoadProjectPresetSetting()
{
    LoadGroup(*this, Group::Preset);
}

bool PR_Preferences::StoreProjectPresetSetting()
{
    return StoreGroup(*this, Group::Preset);
}

// Keeps the display settings as they were at start-up, so that later changes to m_openGLFSAA and
// m_rendererType can be told from what the session began with.
void PR_Preferences::SetStartupDisplaySettings()
{
    m_startupOpenGLFSAA = m_openGLFSAA;
    m_startupRendererType = m_rendererType;
}

// Reads the store only while no language is known, so it also works before LoadAllPreferences has
// run. Once filled, the member wins over the store.
UT_String PR_Preferences::PreferredLanguage()
{
    if (m_language.empty())
        m_language = GetPreferredLanguage();
    return m_language;
}

UT_String PR_Preferences::GetPreferredLanguage()
{
    // Asks the store each time and leaves m_language alone; "en" is the answer when no text is
    // stored.
    return PL_ReadUserSetting(UserSettings::kUser, Header(), UT_String("lang"), kNoEntry, UT_String("en"));
}

bool PR_Preferences::CheckForFirstRun(bool userScope)
{
    const auto scope = userScope ? UserSettings::kUser : UserSettings::kMachine;
    // The default of 1 makes a missing flag count as a first run; only a stored 0 ends it.
    return PL_ReadUserSetting(scope, Header(), UT_String("FirstRun"), kNoEntry, 1) != 0;
}

// Being static and taking no arguments, this fits the function alternative of Fallback<int>, which
// is how the TextureMemory row uses it.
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
    // Splitting off the last digit avoids multiplying the full size by 4. For 17 bytes it is 1 * 4
    // + 7 * 4 / 10 = 4 + 2 = 6, the same as 6.8 rounded down.
    const std::int64_t share = physicalBytes / 10 * 4 + physicalBytes % 10 * 4 / 10;
    // 4 GiB gives 1717986918, which still fits; 8 GiB would give 3435973836 and is capped at
    // 2147483647. The cap comes before the cast, which would otherwise change the value.
    return static_cast<int>(std::min<std::int64_t>(share, std::numeric_limits<int>::max()));
}

// The default also comes back when the entry holds a text and not an integer, because the store
// keeps the kinds apart.
int PR_Preferences::LoadUserPref(const UT_String& section, const UT_String& entry, int defaultValue) const
{
    return PL_ReadUserSetting(UserSettings::kUser, Header(), section, entry, defaultValue);
}

UT_String PR_Preferences::LoadUserPref(const UT_String& section, const UT_String& entry,
                                       const UT_String& defaultValue) const
{
    return PL_ReadUserSetting(UserSettings::kUser, Header(), section, entry, defaultValue);
}

// The default covers a missing entry only. A stored reference whose file has since been deleted
// gives an empty spec, so callers must test the result, as TemplateFolder does.
PL_FileSpec PR_Preferences::LoadUserPathPref(const UT_String& section, const UT_String& entry,
                                             const PL_FileSpec& defaultValue) const
{
    return PL_ReadUserPathSetting(UserSettings::kUser, Header(), section, entry, defaultValue);
}

// An empty string is the answer for a missing entry, so it cannot be told from stored empty data.
std::string PR_Preferences::LoadUserBinaryPref(const UT_String& section, const UT_String& entry) const
{
    return PL_ReadUserBinarySetting(UserSettings::kUser, Header(), section, entry, std::string());
}

// False means that the write failed. While a batch is open on the user scope, true only means that
// the value is waiting, and the batch's Commit gives the final answer.
bool PR_Preferences::StoreUserPref(const UT_String& section, const UT_String& entry, int value)
{
    return PL_WriteUserSetting(UserSettings::kUser, Header(), section, entry, value);
}

bool PR_Preferences::StoreUserPref(const UT_String& section, const UT_String& entry, const UT_String& value)
{
    return PL_WriteUserSetting(UserSettings::kUser, Header(), section, entry, value);
}

// A file that cannot be read is not stored: the earlier value stays and the call can still return
// true.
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

// An empty entry deletes the whole section, which is how every silenced message is brought back at
// once. An empty section deletes nothing and gives false.
bool PR_Preferences::DeleteUserPref(const UT_String& section, const UT_String& entry)
{
    return PL_DeleteUserSetting(UserSettings::kUser, Header(), section, entry);
}

// This and the three functions below use the machine scope. Batches on the user scope do not hold
// it, so these writes are not delayed by StoreAllPreferences.
std::string PR_Preferences::LoadBinaryMachineSettings(const UT_String& section, const UT_String& entry)
{
    return PL_ReadUserBinarySetting(UserSettings::kMachine, Header(), section, entry, std::string());
}

// Gives an empty text when nothing is stored, leaving the choice of a default to the caller.
UT_String PR_Preferences::LoadStringMachineSettings(const UT_String& section, const UT_String& entry)
{
    return PL_ReadUserSetting(UserSettings::kMachine, Header(), section, entry, UT_String());
}

bool PR_Preferences::StoreBinaryMachineSettings(const UT_String& section, const UT_String& entry,
                                                const std::string& bytes)
{
    return PL_WriteUserBinarySetting(UserSettings::kMachine, Header(), section, entry, bytes);
}

// The result matters more here than for the user's scope, since a user often may not write the
// machine's settings.
bool PR_Preferences::StoreStringMachineSettings(const UT_String& section, const UT_String& entry,
                                                const UT_String& value)
{
    return PL_WriteUserSetting(UserSettings::kMachine, Header(), section, entry, value);
}
