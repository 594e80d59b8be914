#pragma once
// The user's look of one project's element columns: a colour and width per
// dope-sheet column, a background colour per timeline row, and four display
// switches of the dope sheet. Elements without a setting of their own take
// the element colours of the preferences.

#include "AS_DopeSheetId.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"

#include <cstdint>
#include <map>

class AS_DopeSheetLevelObj;
class PR_ColorSettingsProject;

class PR_UserColorSettings : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kPR_UserColorSettings;
    static constexpr std::uint32_t kDefaultWidth = 100;

    struct ColumnSettings
    {
        std::uint32_t width = kDefaultWidth;
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;

        friend bool operator==(const ColumnSettings&, const ColumnSettings&) = default;
    };

    // An element: the id of the scene it was keyed in and its own id.
    struct LevelKey
    {
        AS_DopeSheetId scene;
        int level = -1;

        friend auto operator<=>(const LevelKey&, const LevelKey&) = default;
    };
    using SettingsMap = std::map<LevelKey, ColumnSettings>;

    PR_UserColorSettings() = default;

    void Load(CPersistentStore& store) override;
    // Drops the entries of scenes and elements that are gone, then writes.
    void Store(CPersistentStore& store) const override;

    // The project (a CAnimationSetObj) passes its link.
    void SetAnimationSet(PR_ColorSettingsProject* project) { m_project = project; }
    bool IsModified() const { return m_modified; }

    ColumnSettings GetSettingForLevelObj(const AS_DopeSheetLevelObj& level) const;
    void SetSettingForLevelObj(const AS_DopeSheetLevelObj& level, const ColumnSettings& setting);
    void ResetSettingForLevelObj(const AS_DopeSheetLevelObj& level);

    std::uint32_t GetColumnWidth(const AS_DopeSheetLevelObj& level) const;
    void SetColumnWidth(const AS_DopeSheetLevelObj& level, std::uint32_t width);
    void ResetColumnWidth();

    ColumnSettings GetBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level) const;
    void SetBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level, const ColumnSettings& setting);
    void ResetBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level);
    bool HasBackgroundColorForLevelObj(const AS_DopeSheetLevelObj& level) const;
    static ColumnSettings GetTimelineDefaultBackgroundColor();

    void CleanData();

    // The dope sheet's display switches; changing one marks the settings modified.
    bool GetShowNames() const { return m_showNames; }
    void SetShowNames(bool on) { SetSwitch(m_showNames, on); }
    bool GetShowTimingText() const { return m_showTimingText; }
    void SetShowTimingText(bool on) { SetSwitch(m_showTimingText, on); }
    bool GetShowNotes() const { return m_showNotes; }
    void SetShowNotes(bool on) { SetSwitch(m_showNotes, on); }
    bool GetShowThumbnails() const { return m_showThumbnails; }
    void SetShowThumbnails(bool on) { SetSwitch(m_showThumbnails, on); }

    const SettingsMap& GetColumnSettings() const { return m_columns; }
    const SettingsMap& GetBackgroundColors() const { return m_backgrounds; }

    // A preference colour 0x00BBGGRR (red in the low byte) with the default width.
    static ColumnSettings FromColorRef(std::uint32_t colour);

private:
    LevelKey KeyOf(const AS_DopeSheetLevelObj& level) const;
    ColumnSettings DefaultSettingFor(const AS_DopeSheetLevelObj& level) const;
    void SetSwitch(bool& value, bool on)
    {
        value = on;
        m_modified = true;
    }

    bool m_showNames = true;
    bool m_showTimingText = true;
    bool m_showNotes = true;
    bool m_showThumbnails = false;
    SettingsMap m_columns;
    SettingsMap m_backgrounds;
    mutable bool m_modified = false;
    PR_ColorSettingsProject* m_project = nullptr;
};
