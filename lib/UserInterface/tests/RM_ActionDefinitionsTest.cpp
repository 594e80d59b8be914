/*
 * Checks the loaders for action and menu definitions against small test files, some valid and some
 * with one fault each. The fixture first fills a table from the valid action file; the menu tests
 * then resolve their items against that table. Faults reach the tests as std::runtime_error, whose
 * text is compared word for word. The remaining tests follow attributes into the actions, the
 * table, the menu bar and the map of menus, including who owns the results.
 */
#include "RM_ActionDefinitions.h"
#include "GUT_Action.h"
#include "GUT_PopupMenu.h"
#include "UI_Accelerators.h"
#include "UI_TestResources.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class DefinitionFiles : public ::testing::Test
{
protected:
    // Runs after the members are constructed, so m_resources is already in place when the file
    // name is resolved.
    void SetUp() override { RM_LoadActions(UT_String("actions.xml"), m_table, &m_parent); }

    // Loads into a table and parent of its own, so a file that fails halfway leaves m_table
    // untouched. Only std::runtime_error is turned into text; any other exception escapes and
    // fails the test.
    std::string ActionError(const char* file)
    {
        UI_Accelerators table;
        QObject parent;
        try {
            RM_LoadActions(UT_String(file), table, &parent);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }
    // Uses the shared m_table, because menu items are resolved by action id and an empty table
    // would report undefined actions instead of the fault under test.
    std::string MenuError(const char* file)
    {
        QMenuBar bar;
        try {
            RM_LoadMenus(UT_String(file), m_table, &bar, nullptr);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    // First member, so it is built before the table and the parent and destroyed after both.
    UI_TestResources m_resources{CELVANE_TEST_RESOURCES};
    UI_Accelerators m_table;
    // Owns the loaded actions. It is declared after m_table and therefore destroyed first, while
    // the table still exists.
    QObject m_parent;
};

TEST_F(DefinitionFiles, actions_carry_their_attributes_into_the_table)
{
    GUT_Action* cut = m_table.GetAction(QStringLiteral("Cut"));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->parent(), &m_parent);
    EXPECT_EQ(cut->text(), QStringLiteral("Cut"));
    EXPECT_EQ(cut->accel(), QKeySequence(Qt::CTRL | Qt::Key_X));
    // The leading 1 is the code Qt's SLOT() macro puts before a signature, so the stored string
    // can go straight to a string-based connect.
    EXPECT_EQ(cut->GetSlot(), "1OnCut()");
    EXPECT_EQ(cut->GetUpdateSlot(), "1OnUpdateCut(GUT_CmdUI*)");
    EXPECT_EQ(cut->toolTip(), QStringLiteral("Cut the selection"));
    EXPECT_EQ(cut->statusTip(), QStringLiteral("Removes the selection and puts it on the clipboard"));
    EXPECT_EQ(cut->whatsThis(), QStringLiteral("Cut help"));
    const UI_Accelerators::ActionInfo* info = m_table.GetActionInfo(QStringLiteral("Cut"));
    EXPECT_EQ(info->mode, UI_Accelerators::Global);
    EXPECT_EQ(info->category, QStringLiteral("Editing"));
    // One string serves as both the description in the table and the status tip of the action.
    EXPECT_EQ(info->description, cut->statusTip());
    EXPECT_EQ(m_table.GetAction(QStringLiteral("Closer"))->GetTarget().GetName(), "qApp");
}

TEST_F(DefinitionFiles, descriptions_fall_back_to_the_text_only_for_unknown_help_ids)
{
    QString description;
    // The call succeeds although the description is empty: true does not mean there is a text to
    // show.
    ASSERT_TRUE(m_table.GetActionDescription(QStringLiteral("Grid"), description));
    EXPECT_TRUE(description.isEmpty());
    EXPECT_TRUE(m_table.GetAction(QStringLiteral("Grid"))->statusTip().isEmpty());
}

TEST_F(DefinitionFiles, only_an_exact_true_makes_a_toggle_action)
{
    EXPECT_TRUE(m_table.GetAction(QStringLiteral("Grid"))->isToggleAction());
    EXPECT_FALSE(m_table.GetAction(QStringLiteral("Loud"))->isToggleAction());
}

TEST_F(DefinitionFiles, platform_and_product_filters_skip_whole_elements)
{
    // A filtered element leaves no entry at all, so callers must expect null for ids that exist in
    // the file.
    EXPECT_EQ(m_table.GetAction(QStringLiteral("MacOnly")), nullptr);
    EXPECT_EQ(m_table.GetAction(QStringLiteral("Lite")), nullptr);
    EXPECT_NE(m_table.GetAction(QStringLiteral("Full")), nullptr);
    // The invalid mode "bogus" is Mac-only and never checked.
    EXPECT_NE(m_table.GetAction(QStringLiteral("Brush")), nullptr);
}

TEST_F(DefinitionFiles, a_later_action_with_the_same_id_is_the_one_found)
{
    GUT_Action* copy = m_table.GetAction(QStringLiteral("Copy"));
    EXPECT_EQ(copy->GetSlot(), "1OnCopyAgain()");
    // The earlier action is not deleted: both stay children of the parent under the same object
    // name, and just the table entry moves to the later one.
    EXPECT_EQ(m_parent.findChildren<GUT_Action*>(QStringLiteral("Copy")).size(), 2);
    UI_Accelerators::Mode mode;
    // mode has no value until the call succeeds, hence the ASSERT before it is read.
    ASSERT_TRUE(m_table.GetActionMode(QStringLiteral("Copy"), mode));
    EXPECT_EQ(mode, UI_Accelerators::DrawingMode);
}

TEST_F(DefinitionFiles, faults_of_the_action_file_give_their_fixed_texts)
{
    // Pairs a faulty file with the full text it must produce, so rewording a message means
    // changing its row. Some faults share one text, which is why the file name is added to a
    // failure.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.xml", "cannot open action definition file"},
        {"faulty/not_xml.xml", "error while parsing action definition file"},
        {"faulty/wrong_root.xml", "error while parsing action definition file, invalid root element"},
        {"faulty/root_child.xml", "error while parsing action definition file, invalid element"},
        {"faulty/mode_no_id.xml", "error while parsing action definition file, mode with no id"},
        {"faulty/mode_bad_id.xml", "error while parsing action definition file, mode with invalid id"},
        {"faulty/mode_child.xml", "error while parsing menu definition file, invalid element"},
        {"faulty/category_no_text.xml", "error while parsing action definition file, mode with no id"},
        {"faulty/category_child.xml", "error while parsing menu definition file, invalid element"},
        {"faulty/action_empty.xml", "action with no id"},
        {"faulty/action_no_slot.xml", "action with no slot"},
        {"faulty/action_no_text.xml", "action with no text"},
    };
    for (const auto& [file, text] : cases)
        EXPECT_EQ(ActionError(file), text) << file;
}

TEST_F(DefinitionFiles, faults_of_a_menu_file_give_their_fixed_texts)
{
    // Same scheme for menus. An undefined action is the one row whose text quotes the offending
    // id; inline items need a slot and a text of their own.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.xml", "cannot open menu definition file"},
        {"faulty/not_xml.xml", "error while parsing menu definition file"},
        {"faulty/menu_wrong_root.xml", "error while parsing menu definition file, invalid root element"},
        {"faulty/menu_root_separator.xml", "error while parsing menu definition file, invalid element"},
        {"faulty/menu_no_text.xml", "menu with no text"},
        {"faulty/menu_undefined.xml", "menu element with undefined action \"Nowhere\""},
        {"faulty/menu_item_no_slot.xml", "action with no slot"},
        {"faulty/menu_item_no_text.xml", "action with no text"},
        {"faulty/menu_sub_no_text.xml", "menu with no text"},
        {"faulty/menu_bad_child.xml", "error while parsing menu definition file, invalid element"},
    };
    for (const auto& [file, text] : cases)
        EXPECT_EQ(MenuError(file), text) << file;
}

TEST_F(DefinitionFiles, menus_are_built_into_the_menu_bar_and_the_map)
{
    QMenuBar bar;
    std::map<UT_String, tMenuBarElem> menus;
    // Left in the map to prove that loading replaces earlier content: with two menus in the file,
    // the size must be 2, not 3.
    menus[UT_String("stale")] = tMenuBarElem();
    RM_LoadMenus(UT_String("menus.xml"), m_table, &bar, &menus);
    ASSERT_EQ(menus.size(), 2u);
    // The map is keyed by the string id from the file, while the title is the text that id stands
    // for.
    GUT_PopupMenu* edit = menus.at(UT_String("IDS_MENU_EDIT")).menu;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), QStringLiteral("Edit"));
    // Ids count from 0 in bar order, so the second menu has id 1.
    EXPECT_EQ(menus.at(UT_String("IDS_MENU_VIEW")).id, 1);
    EXPECT_EQ(bar.actions().size(), 2);

    const QList<QAction*> items = edit->actions();
    // Cut, Copy, separator, two inline items, the submenu.
    ASSERT_EQ(items.size(), 6);
    // The menu shows the table's own QAction, not a copy, so a change to the action is seen in the
    // menu as well.
    EXPECT_EQ(items[0], m_table.GetAction(QStringLiteral("Cut"))->GetQAction());
    EXPECT_TRUE(items[2]->isSeparator());
    // Qt menus show what follows the tab in the shortcut column.
    EXPECT_EQ(items[3]->text(), QStringLiteral("Inline\tCtrl+I"));
    // GetItem looks up by item id, which need not be the position: 42 finds the fourth entry,
    // while 5 finds the one at index 5, the submenu.
    EXPECT_EQ(edit->GetItem(42), items[3]);
    EXPECT_EQ(edit->GetItem(5), items[5]);
    EXPECT_EQ(GUT_PopupMenu::FindItem(&bar, QStringLiteral("Recent Files")), items[5]->menu());
    EXPECT_EQ(edit->GetInvokers().size(), 2u);
}

TEST_F(DefinitionFiles, without_owner_or_map_nothing_is_built)
{
    EXPECT_NO_THROW(RM_LoadMenus(UT_String("menus.xml"), m_table, nullptr, nullptr));
    std::map<UT_String, tMenuBarElem> menus;
    // With a map but no owner the menus are still created and handed over through the map.
    RM_LoadMenus(UT_String("menus.xml"), m_table, nullptr, &menus);
    ASSERT_EQ(menus.size(), 2u);
    for (auto& [name, entry] : menus) {
        // No bar, no position: -1 marks that.
        EXPECT_EQ(entry.id, -1);
        // Without an owner the menus have no parent to delete them, so the caller must.
        delete entry.menu;
    }
}

} // namespace
