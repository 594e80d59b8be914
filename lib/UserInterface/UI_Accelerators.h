#pragma once
// The application's one table of actions: every action of the action file
// under its id, with its shortcut mode, category, description and the
// shortcut the file gave it. Menus, toolbars and windows find actions here,
// the shortcut dispatcher finds the action of a key sequence, and the
// shortcut page of the preferences lists, edits, resets and saves shortcuts.
// The user's shortcuts live in the preferences section "Shortcut".

#include <QKeySequence>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <utility>

class GUT_Action;

class UI_Accelerators
{
public:
    enum Mode { Global = 0, DrawingMode = 1, ScenePlanningMode = 2, Other = 3 };

    struct ActionInfo
    {
        Mode mode;
        QString category;
        QString description;
        QKeySequence defaultShortcut;
        GUT_Action* action; // not owned
    };

    using KeySequenceMap = std::map<QString, std::pair<QKeySequence, Mode>>;

    UI_Accelerators();
    ~UI_Accelerators();
    UI_Accelerators(const UI_Accelerators&) = delete;
    UI_Accelerators& operator=(const UI_Accelerators&) = delete;

    // The action's current shortcut becomes its default. Replaces an earlier
    // entry under the same id.
    void Add(const QString& id, Mode mode, const QString& category, const QString& description,
             GUT_Action* action);

    const ActionInfo* GetActionInfo(const QString& id) const;
    GUT_Action* GetAction(const QString& id) const;
    bool GetActionMode(const QString& id, Mode& mode) const;
    bool GetActionDescription(const QString& id, QString& description) const;
    // The first action in id order whose current shortcut is keys.
    const ActionInfo* GetActionInfo(const QKeySequence& keys) const;

    void GetCategories(Mode mode, std::set<QString>& categories) const;
    void GetActionIds(Mode mode, const QString& category, std::set<QString>& ids) const;

    void GetKeySequenceMap(KeySequenceMap& keys) const;
    // Adds the defaults without clearing the map first.
    void LoadFromDefaults(KeySequenceMap& keys) const;
    // Ids not in the table are passed over; the modes are not used.
    void LoadFromKeySequenceMap(const KeySequenceMap& keys);

    // Sequences the user may not assign: the plain arrow keys, Ctrl+Q and Ctrl+comma.
    static bool IsProhibited(const QKeySequence& keys);

    // The application's table, which the application installs at start-up
    // (not owned); null before. Dialogs take the window-closing key from it.
    static UI_Accelerators* GetApplicationTable();
    static void SetApplicationTable(UI_Accelerators* table);

    void LoadSettings();
    void SaveSettings() const;

    std::size_t size() const { return m_actions.size(); }
    const std::map<QString, std::unique_ptr<ActionInfo>>& GetActions() const { return m_actions; }

private:
    std::map<QString, std::unique_ptr<ActionInfo>> m_actions;
};
