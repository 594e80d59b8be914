/*
 * Keeps per-element colours and widths in one map and row backgrounds in another, both keyed by
 * scene id and element id. Getters look an element up and, when it has no entry, work the answer
 * out from the current preferences, so an untouched element follows later preference changes.
 * Setters and resets edit the maps and raise the modified flag, which both saving and loading
 * clear. The project link supplies the ids and element kinds, and saving uses it to drop entries
 * of vanished elements. The stream's file version decides whether widths and display switches are
 * written or read.
 */
#include "PR_UserColorSettings.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "PR_ColorSettingsProject.h"
#include "PR_Preferences.h"

namespace {
CPersistentType<PR_UserColorSettings> s_userColorSettingsType("TL_UISettings");

// Files of version 31 and older carry no width and no switches.
constexpr int kFirstVersionWithWidth = 32;
} // namespace

using Settings = PR_UserColorSettings::ColumnSettings;
using Key = PR_UserColorSettings::LevelKey;

// Outside the unnamed namespace, so that the stream's map operators find them.
static CPersistentStore& operator<<(CPersistentStore& store, const Key& key)
{
    return store << key.scene << key.level;
}

// Reads in the order the writer above uses, scene before level; the two must change together.
static CPersistentStore& operator>>(CPersistentStore& store, Key& key)
{
    return store >> key.scene >> key.level;
}

static CPersistentStore& operator<<(CPersistentStore& store, const Settings& setting)
{
    store << setting.red << setting.green << setting.blue;
    if (store.GetFileVersion() >= kFirstVersionWithWidth)
        store << setting.width;
    return store;
}

// The width is set before the version test, so an entry from a version 31 stream ends up with 100
// and one from version 32 with its stored value.
static CPersistentStore& operator>>(CPersistentStore& store, Settings& setting)
{
    store >> setting.red >> setting.green >> setting.blue;
    setting.width = PR_UserColorSettings::kDefaultWidth;
    if (store.GetFileVersion() >= kFirstVersionWithWidth)
        store >> setting.width;
    return store;
}

namespace {
// Kinds without a case, such as 6 or the -1 passed when there is no project, give a mid grey.
std::uint32_t ColorOfKind(int kind)
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    switch (kind) {
    case 0:
        return preferences.m_drawingColor;
    case 1:
        return preferences.m_imageColor;
    case 2:
        return preferences.m_soundColor;
    case 3:
        return preferences.m_pegColor;
    case 4:
        return preferences.m_cameraColor;
    case 5:
        return preferences.m_mediaColor;
    case 7:
        return preferences.m_effectColor;
    case 8:
        return preferences.m_paramGroupColor;
    default:
        return 0x808080;
    }
}
} // namespace

// Red comes from the low byte: 0x3480C4 gives red 0xC4, green 0x80 and blue 0x34. The width keeps
// its initial 100.
Settings PR_UserColorSettings::FromColorRef(std::uint32_t colour)
{
    Settings setting;
    setting.red = static_cast<std::uint8_t>(colour & 0xFF);
    setting.green = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    setting.blue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
    return setting;
}

// The scene part is the project's current scene, so the result depends on which scene is current
// at the call. Without a project, every element gets the same default key.
Key PR_UserColorSettings::KeyOf(const AS_DopeSheetLevelObj& level) const
{
    if (!m_project)
        return Key{};
    return Key{m_project->GetCurrentSceneId(), m_project->GetColorSettingsLevelId(level)};
}

Settings PR_UserColorSettings::DefaultSettingFor(const AS_DopeSheetLevelObj& level) const
{
    return FromColorRef(ColorOfKind(m_project ? m_project->GetColorSettingsLevelType(level) : -1));
}

Settings PR_UserColorSettings::GetSettingForLevelObj(const AS_DopeSheetLevelObj& level) const
{
    const auto it = m_columns.find(KeyOf(level));
    return it != m_columns.end() ? it->second : DefaultSettingFor(level);
}

void PR_UserColorSettings::SetSettingForLevelObj(const AS_DopeSheetLevelObj& level, const Settings& setting)
{
    m_columns[KeyOf(level)] = setting;
    m_modified = true;
}

// Erasing the entry discards a custom width along with the colour; the element falls back to the
// preferences.
void PR_UserColorSettings::ResetSettingForLevelObj(const AS_DopeSheetLevelObj& level)
{
    m_columns.erase(KeyOf(level));
    m_modified = true;
}

std::uint32_t PR_UserColorSettings::GetColumnWidth(const AS_DopeSheetLevelObj& level) const
{
    const auto it = m_columns.find(KeyOf(level));
    return it != m_columns.end() ? it->second.width : kDefaultWidth;
}

// An entry holds colour and width together, so a first width change also stores the element's
// present default colour. From then on that column no longer follows the preference colour until
// it is reset.
void PR_UserColorSettings::SetColumnWidth(const AS_DopeSheetLevelObj& level, std::uint32_t width)
{
    const Key key = KeyOf(level);
    auto it = m_columns.find(key);
    if (it == m_columns.end())
        it = m_columns.emplace(key, DefaultSettingFor(level)).first;
    it->second.width = width;
    m_modified = true;
}

// Entries stay in place with their colours; only their widths return to 100.
void PR_UserColorSettings::ResetColumnWidth()
{
    for (auto& [key, setting] : m_columns)
        setting.width = kDefaultWidth;
    m_modified = true;
}

Settings PR_UserColorSettings::GetBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level) const
{
    const auto it = m_backgrounds.find(KeyOf(level));
    return it != m_backgrounds.end() ? it->second : GetTimelineDefaultBackgroundColor();
}

void PR_UserColorSettings::SetBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level,
                                                         const Settings& setting)
{
    m_backgrounds[KeyOf(level)] = setting;
    m_modified = true;
}

void PR_UserColorSettings::ResetBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level)
{
    m_backgrounds.erase(KeyOf(level));
    m_modified = true;
}

bool PR_UserColorSettings::HasBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level) const
{
    return m_backgrounds.count(KeyOf(level)) != 0;
}

Settings PR_UserColorSettings::GetTimelineDefaultBackgroundColor()
{
    return FromColorRef(PR_Preferences::GetInstance().m_timelineBGColor);
}

// Without a project there is nothing to check the keys against, so all entries are kept. The scene
// id comes from each key, so entries of scenes other than the current one are tested too.
void PR_UserColorSettings::CleanData()
{
    if (!m_project)
        return;
    for (SettingsMap* map : {&m_columns, &m_backgrounds})
        std::erase_if(*map, [&](const auto& entry) {
            return !m_project->HasColorSettingsLevel(entry.first.scene, entry.first.level);
        });
}

void PR_UserColorSettings::Store(CPersistentStore& store) const
{
    // Forgetting the entries of deleted elements is the one change a save makes.
    const_cast<PR_UserColorSettings*>(this)->CleanData();
    m_modified = false;
    store << m_columns << m_backgrounds;
    // Streams in an older version are written as those files were.
    if (store.GetFileVersion() >= kFirstVersionWithWidth)
        store << m_showNames << m_showTimingText << m_showNotes << m_showThumbnails;
}

// Both maps are read into locals, and the members are replaced only once all reading is done.
void PR_UserColorSettings::Load(CPersistentStore& store)
{
    SettingsMap columns;
    SettingsMap backgrounds;
    store >> columns >> backgrounds;
    // Streams before version 32 leave these values standing: names, timing text and notes on,
    // thumbnails off, as in a new object. The order matches the one Store writes.
    bool switches[4] = {true, true, true, false};
    if (store.GetFileVersion() >= kFirstVersionWithWidth)
        for (bool& on : switches)
            store >> on;
    m_columns = std::move(columns);
    m_backgrounds = std::move(backgrounds);
    m_showNames = switches[0];
    m_showTimingText = switches[1];
    m_showNotes = switches[2];
    m_showThumbnails = switches[3];
    m_modified = false;
}
