/*
 * Exercises a table of actions that is looked up by id, mode, category or key sequence, and that
 * saves and restores shortcuts. The fixture first points the settings store at a temporary folder,
 * then creates four actions and enters each in the table. Tests change a shortcut on the action
 * itself and then ask the table what it finds, lists, saves or loads. The store folders are shared
 * state outside the fixture, so they are set before the first action and reset after each test.
 */
#include "UI_Accelerators.h"
#include "GUT_Action.h"
#include "PR_Preferences.h"
#include "UserSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The table is given plain pointers to actions that m_actions owns. Members are destroyed in
// reverse order, so the table goes before the actions, and the temporary folder goes last.
class Accelerators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends the set-up and skips the test body, so no test runs against a
        // store that is not there.
        ASSERT_TRUE(m_store.isValid());
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        Add("Cut", UI_Accelerators::Global, "Edit", QKeySequence(Qt::CTRL | Qt::Key_X));
        Add("Copy", UI_Accelerators::Global, "Edit", QKeySequence(Qt::CTRL | Qt::Key_C));
        Add("Brush", UI_Accelerators::DrawingMode, "Tools", QKeySequence(Qt::Key_B));
        // Pencil starts without a shortcut, so a test can tell that one arrived from the saved
        // settings.
        Add("Pencil", UI_Accelerators::DrawingMode, "Tools", QKeySequence());
    }
    void TearDown() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    // The vector only grows, so adding an id a second time keeps the earlier action alive while
    // the table already answers with the later one.
    GUT_Action* Add(const char* id, UI_Accelerators::Mode mode, const char* category, QKeySequence keys)
    {
        m_actions.push_back(std::make_unique<GUT_Action>(QString::fromUtf8(id), keys, nullptr, id));
        m_table.Add(QString::fromUtf8(id), mode, QString::fromUtf8(category), QStringLiteral("about ") + id,
                    m_actions.back().get());
        return m_actions.back().get();
    }
    // The result of the lookup is used without a check, so the id must be one that was added.
    QKeySequence Keys(const char* id) const { return m_table.GetAction(QString::fromUtf8(id))->accel(); }

    QTemporaryDir m_store;
    std::vector<std::unique_ptr<GUT_Action>> m_actions;
    UI_Accelerators m_table;
};

TEST_F(Accelerators, lookups_by_id_answer_none_for_unknown_ids)
{
    EXPECT_EQ(m_table.GetAction(QStringLiteral("Nothing")), nullptr);
    // Starts at a mode Brush does not have, so the later comparison proves that the lookup wrote
    // its answer.
    UI_Accelerators::Mode mode = UI_Accelerators::Other;
    EXPECT_FALSE(m_table.GetActionMode(QStringLiteral("Nothing"), mode));
    EXPECT_TRUE(m_table.GetActionMode(QStringLiteral("Brush"), mode));
    EXPECT_EQ(mode, UI_Accelerators::DrawingMode);
    QString description;
    EXPECT_TRUE(m_table.GetActionDescription(QStringLiteral("Cut"), description));
    EXPECT_EQ(description, QStringLiteral("about Cut"));
}

TEST_F(Accelerators, a_shared_sequence_finds_the_id_that_sorts_first)
{
    // Cut now has the same Ctrl+C as Copy. "Copy" sorts before "Cut", so Copy is the answer
    // although Cut was added first.
    m_table.GetAction(QStringLiteral("Cut"))->setAccel(QKeySequence(Qt::CTRL | Qt::Key_C));
    const UI_Accelerators::ActionInfo* info = m_table.GetActionInfo(QKeySequence(Qt::CTRL | Qt::Key_C));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->action->objectName(), QStringLiteral("Copy"));
    EXPECT_EQ(m_table.GetActionInfo(QKeySequence(Qt::Key_F9)), nullptr);
}

TEST_F(Accelerators, categories_and_ids_are_listed_by_mode)
{
    // The stale entry must vanish: the set is replaced, not added to.
    std::set<QString> categories{QStringLiteral("stale")};
    m_table.GetCategories(UI_Accelerators::DrawingMode, categories);
    EXPECT_EQ(categories, std::set<QString>{QStringLiteral("Tools")});
    // None of the four actions has this mode, so the "Tools" left from the call before must be
    // cleared too.
    m_table.GetCategories(UI_Accelerators::Other, categories);
    EXPECT_TRUE(categories.empty());
    std::set<QString> ids;
    m_table.GetActionIds(UI_Accelerators::Global, QStringLiteral("Edit"), ids);
    EXPECT_EQ(ids, (std::set<QString>{QStringLiteral("Copy"), QStringLiteral("Cut")}));
}

TEST_F(Accelerators, the_defaults_restore_the_shortcuts_of_the_action_file)
{
    UI_Accelerators::KeySequenceMap keys;
    m_table.GetKeySequenceMap(keys);
    keys[QStringLiteral("Cut")].first = QKeySequence(Qt::Key_F5);
    // An id without an action must not upset the load; the change to Cut in the same map still
    // takes effect.
    keys[QStringLiteral("Unknown")] = {QKeySequence(Qt::Key_F6), UI_Accelerators::Global};
    m_table.LoadFromKeySequenceMap(keys);
    EXPECT_EQ(Keys("Cut"), QKeySequence(Qt::Key_F5));

    UI_Accelerators::KeySequenceMap defaults;
    // The defaults arrive as a map of sequence and mode by id, and are then applied like any other
    // map. Cut goes from F5 back to Ctrl+X.
    m_table.LoadFromDefaults(defaults);
    m_table.LoadFromKeySequenceMap(defaults);
    EXPECT_EQ(Keys("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(defaults.at(QStringLiteral("Brush")).second, UI_Accelerators::DrawingMode);
}

TEST_F(Accelerators, reserved_sequences_are_prohibited)
{
    // Modifiers are part of the match: Up alone is reserved, Shift+Up is not.
    const std::pair<QKeySequence, bool> cases[] = {
        {QKeySequence(Qt::Key_Up), true},
        {QKeySequence(Qt::Key_Left), true},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {QKeySequence(Qt::CTRL | Qt::Key_Comma), true},
        {QKeySequence(Qt::SHIFT | Qt::Key_Up), false},
        {QKeySequence(Qt::CTRL | Qt::Key_W), false},
    };
    for (const auto& [keys, prohibited] : cases)
        EXPECT_EQ(UI_Accelerators::IsProhibited(keys), prohibited) << keys.toString().toStdString();
}

TEST_F(Accelerators, saved_shortcuts_come_back_and_empty_ones_clear)
{
    m_table.LoadSettings();
    EXPECT_EQ(Keys("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X)) << "nothing saved keeps the file's shortcut";
    m_table.SaveSettings();
    // A shortcut is stored as its text under the action's id, so Key_B reads back as "B".
    EXPECT_EQ(
        PR_Preferences::GetInstance().LoadUserPref(UT_String("Shortcut"), UT_String("Brush"), UT_String()),
        UT_String("B"));

    // Saves an empty Cut and a filled Pencil, then sets both actions to the opposite, so the load
    // has to change each of them. A saved empty shortcut clears the action, unlike a shortcut that
    // was never saved, which leaves it alone.
    m_table.GetAction(QStringLiteral("Cut"))->setAccel(QKeySequence());
    m_table.GetAction(QStringLiteral("Pencil"))->setAccel(QKeySequence(Qt::SHIFT | Qt::Key_P));
    m_table.SaveSettings();
    m_table.GetAction(QStringLiteral("Cut"))->setAccel(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_table.GetAction(QStringLiteral("Pencil"))->setAccel(QKeySequence());
    m_table.LoadSettings();
    EXPECT_TRUE(Keys("Cut").isEmpty());
    EXPECT_EQ(Keys("Pencil"), QKeySequence(Qt::SHIFT | Qt::Key_P));
}

TEST_F(Accelerators, a_newer_action_under_an_old_id_is_the_one_found)
{
    // The table still holds four entries, because the second "Cut" takes the place of the first.
    GUT_Action* newer = Add("Cut", UI_Accelerators::Other, "Misc", QKeySequence());
    EXPECT_EQ(m_table.GetAction(QStringLiteral("Cut")), newer);
    EXPECT_EQ(m_table.size(), 4u);
}

} // namespace
