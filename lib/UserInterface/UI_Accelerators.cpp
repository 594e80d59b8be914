/*
 * Keeps the actions by id and moves their shortcuts between the actions, key maps and the user's
 * preferences. The current shortcut lives in the GUT_Action alone; an entry holds only the
 * default, taken when Add runs. Lookups by key, GetKeySequenceMap and SaveSettings therefore read
 * the action each time. Add must come before LoadSettings, which goes through the entries present
 * and would otherwise change the shortcut that Add records as the default.
 */
#include "UI_Accelerators.h"

#include "GUT_Action.h"
#include "PR_Preferences.h"
#include "UserSettings.h"

namespace {
const UT_String kSection("Shortcut");

QString ShortcutText(const GUT_Action* action)
{
    return action->accel().toString(QKeySequence::NativeText);
}
} // namespace

UI_Accelerators::UI_Accelerators() = default;
UI_Accelerators::~UI_Accelerators() = default;

void UI_Accelerators::Add(const QString& id, Mode mode, const QString& category, const QString& description,
                          GUT_Action* action)
{
    // Replacing an entry frees the old ActionInfo, so pointers obtained earlier from GetActionInfo
    // for this id become invalid. The old action itself is not deleted.
    m_actions[id] =
        std::make_unique<ActionInfo>(ActionInfo{mode, category, description, action->accel(), action});
}

const UI_Accelerators::ActionInfo* UI_Accelerators::GetActionInfo(const QString& id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second.get();
}

GUT_Action* UI_Accelerators::GetAction(const QString& id) const
{
    const ActionInfo* info = GetActionInfo(id);
    return info ? info->action : nullptr;
}

// For an unknown id the result is false and mode keeps the value the caller gave it.
bool UI_Accelerators::GetActionMode(const QString& id, Mode& mode) const
{
    const ActionInfo* info = GetActionInfo(id);
    if (info)
        mode = info->mode;
    return info != nullptr;
}

bool UI_Accelerators::GetActionDescription(const QString& id, QString& description) const
{
    const ActionInfo* info = GetActionInfo(id);
    if (info)
        description = info->description;
    return info != nullptr;
}

// Scans the whole table and compares current shortcuts, not defaults. An empty sequence matches
// the first action that has no shortcut.
const UI_Accelerators::ActionInfo* UI_Accelerators::GetActionInfo(const QKeySequence& keys) const
{
    for (const auto& [id, info] : m_actions)
        if (info->action->accel() == keys)
            return info.get();
    return nullptr;
}

void UI_Accelerators::GetCategories(Mode mode, std::set<QString>& categories) const
{
    categories.clear();
    for (const auto& [id, info] : m_actions)
        if (info->mode == mode)
            categories.insert(info->category);
}

void UI_Accelerators::GetActionIds(Mode mode, const QString& category, std::set<QString>& ids) const
{
    ids.clear();
    for (const auto& [id, info] : m_actions)
        if (info->mode == mode && info->category == category)
            ids.insert(id);
}

void UI_Accelerators::GetKeySequenceMap(KeySequenceMap& keys) const
{
    keys.clear();
    for (const auto& [id, info] : m_actions)
        keys[id] = {info->action->accel(), info->mode};
}

// Overwrites entries with the same id and keeps the others. The actions do not change until the
// map is passed to LoadFromKeySequenceMap.
void UI_Accelerators::LoadFromDefaults(KeySequenceMap& keys) const
{
    for (const auto& [id, info] : m_actions)
        keys[id] = {info->defaultShortcut, info->mode};
}

void UI_Accelerators::LoadFromKeySequenceMap(const KeySequenceMap& keys)
{
    for (const auto& [id, entry] : keys)
        if (GUT_Action* action = GetAction(id))
            action->setAccel(entry.first);
}

bool UI_Accelerators::IsProhibited(const QKeySequence& keys)
{
    static const QKeySequence prohibited[] = {
        QKeySequence(Qt::Key_Up),           QKeySequence(Qt::Key_Down),
        QKeySequence(Qt::Key_Left),         QKeySequence(Qt::Key_Right),
        QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_Comma),
    };
    // Whole sequences are compared, so plain Up is refused while Ctrl+Up, or a sequence of several
    // strokes that includes Up, is not.
    for (const QKeySequence& reserved : prohibited)
        if (keys == reserved)
            return true;
    return false;
}

void UI_Accelerators::LoadSettings()
{
    // One opening of the settings file for every action, not one each.
    UserSettings::Batch batch(UserSettings::kUser);
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    for (const auto& [id, info] : m_actions) {
        const UT_String stored =
            prefs.LoadUserPref(kSection, UT_String(id), UT_String(ShortcutText(info->action)));
        // Must parse the same NativeText format that ShortcutText writes, or stored shortcuts
        // would be misread. Empty text becomes an empty sequence, which leaves the action without
        // a shortcut.
        info->action->setAccel(QKeySequence(stored.ToQString(), QKeySequence::NativeText));
    }
}

void UI_Accelerators::SaveSettings() const
{
    // Written once for every action: a write of its own for each rewrote the
    // whole file hundreds of times and held up quitting for seconds.
    UserSettings::Batch batch(UserSettings::kUser);
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // An action without a shortcut is stored as empty text rather than skipped, so a shortcut the
    // user removed is recorded too.
    for (const auto& [id, info] : m_actions)
        prefs.StoreUserPref(kSection, UT_String(id), UT_String(ShortcutText(info->action)));
}

namespace {
// Not owned. Whoever installs a table must set this back to null before destroying it, as
// UI_DialogController::SetDialog reads through it for each dialog.
UI_Accelerators* s_applicationTable = nullptr;
} // namespace

UI_Accelerators* UI_Accelerators::GetApplicationTable()
{
    return s_applicationTable;
}

void UI_Accelerators::SetApplicationTable(UI_Accelerators* table)
{
    s_applicationTable = table;
}
