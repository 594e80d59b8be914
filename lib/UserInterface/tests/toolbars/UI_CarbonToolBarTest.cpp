// The window toolbar built from its definition file: the items it allows and
// shows, their validation, the show/hide and customise commands, and the
// visibility and arrangement kept across restarts.

#include "UI_CarbonToolBar.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "RM_ActionDefinitions.h"
#include "RM_ToolBarDefinitions.h"
#include "TToolbarItem.h"
#include "UI_Accelerators.h"
#include "UI_IconButton.h"
#include "UI_TestResources.h"
#include "UI_ToolBarCustomizeDialog.h"
#include "UI_ToolResponder.h"
#include "UserSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Gives each test its own settings folders, action table and responder. The toolbar belongs to the
// test and the window to the fixture, so a toolbar held in a test's local variable goes before its
// window does.
class ToolBarTest : public ::testing::Test
{
protected:
    ToolBarTest()
    {
        // Points the settings at a temporary folder before a toolbar exists, so that a test starts
        // with nothing saved and leaves the real settings alone.
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        RM_LoadActions(UT_String("toolbar_actions.xml"), m_table, &m_actionParent);
    }
    // This body runs before the members are destroyed, so the settings have left the temporary
    // folders when m_store deletes them.
    ~ToolBarTest() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    // A toolbar loaded from the test file and attached to a fresh window.
    std::unique_ptr<UI_CarbonToolBar> MakeToolBar(const char* file = "tool_bar.xml")
    {
        // The name is the same at each call, so a second toolbar finds what the first one saved;
        // calling this again is how the tests play a restart.
        auto toolbar = std::make_unique<UI_CarbonToolBar>(nullptr, "MainWindow carbon toolbar");
        RM_LoadToolBars(toolbar.get(), UT_String(file), m_table);
        // Replacing the window destroys the one from an earlier call, including for a toolbar that
        // is still alive.
        m_window = std::make_unique<QMainWindow>();
        toolbar->AddToWindow(m_window.get());
        return toolbar;
    }

    // Gives the text of the fault, or "no error" when the file loads, so an accepted file fails
    // the comparison instead of passing unseen.
    std::string LoadError(const char* file)
    {
        UI_CarbonToolBar toolbar(nullptr, "faulty");
        try {
            RM_LoadToolBars(&toolbar, UT_String(file), m_table);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    // Looks among the items on show and compares the end of the identifier. The dot belongs to the
    // comparison: "tA" matches "org.celvane.toolbar.TestBar.tA" but not a longer name that merely
    // ends in tA. An item not shown gives null.
    static TToolbarItem* Item(UI_CarbonToolBar& toolbar, const char* name)
    {
        for (TToolbarItem* item : toolbar.GetItems())
            if (item->GetIdentifier().endsWith(QLatin1Char('.') + QLatin1String(name)))
                return item;
        return nullptr;
    }

    UI_TestResources m_resources{CELVANE_TEST_RESOURCES};
    QTemporaryDir m_store;
    UI_Accelerators m_table;
    QObject m_actionParent;
    UI_ToolResponder m_responder;
    // Declared last and therefore destroyed first, while the responder and the actions still
    // exist.
    std::unique_ptr<QMainWindow> m_window;
};

TEST_F(ToolBarTest, the_file_declares_the_allowed_items_and_the_default_set)
{
    auto toolbar = MakeToolBar();
    EXPECT_EQ(toolbar->GetIdentifier(), QStringLiteral("org.celvane.toolbar.TestBar"));
    const QString id = toolbar->GetIdentifier();
    // Four standard identifiers come first, then the elements of the file prefixed with the
    // toolbar's identifier. The customise dialog lists its available items in this order.
    EXPECT_EQ(toolbar->GetAllowedIdentifiers(),
              QStringList({"standard.customize", "standard.separator", "standard.space",
                           "standard.flexible_space", id + ".tA", id + ".tToggle", id + ".abc"}));
    // The default set is kept as written: "nowhere" stays in it although it is not among the
    // allowed identifiers.
    EXPECT_EQ(toolbar->GetDefaultIdentifiers(),
              QStringList({id + ".tA", "standard.separator", id + ".tToggle", id + ".abc", id + ".nowhere",
                           "standard.flexible_space", "standard.customize"}));
    // The std::string overload takes the bare element name, without the toolbar's identifier in
    // front.
    const UI_CarbonToolBar::CarbonToolBarElement* group = toolbar->FindItemByIdetifier(std::string("abc"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label, UT_String("Copy"));
    ASSERT_EQ(group->actions.size(), 3u);
    EXPECT_EQ(group->actions[2], m_table.GetAction(QStringLiteral("tC")));
    // A toggle action brings its toggle icon name as a second name.
    EXPECT_EQ(toolbar->FindItemByIdetifier(std::string("tToggle"))->iconNames.size(), 2u);
}

TEST_F(ToolBarTest, the_default_set_is_shown_and_unknown_names_show_nothing)
{
    auto toolbar = MakeToolBar();
    QToolBar* bar = toolbar->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), m_window.get());
    const std::vector<TToolbarItem*> items = toolbar->GetItems();
    // The default set has seven names. The separator, the flexible space and the customise button
    // are not counted as items, and "nowhere" shows nothing, which leaves three.
    ASSERT_EQ(items.size(), 3u);
    // Three items, a separator, a flexible space and the customise button.
    EXPECT_EQ(bar->actions().size(), 6);
    EXPECT_TRUE(bar->actions()[1]->isSeparator());
    // The customise button is found as a tool button by its object name, since GetItems does not
    // include it.
    EXPECT_NE(bar->findChild<QToolButton*>(QStringLiteral("standard.customize")), nullptr);

    TToolbarItem* push = Item(*toolbar, "tA");
    EXPECT_EQ(push->GetLabel(), QStringLiteral("Cut")); // the definition's label until validated
    EXPECT_EQ(push->GetView()->toolTip(), QStringLiteral("Runs tool A"));
    EXPECT_FALSE(push->GetView()->isCheckable());
    // A toggle action makes its button checkable, unlike the plain action above.
    EXPECT_TRUE(Item(*toolbar, "tToggle")->GetView()->isCheckable());
    TToolbarItem* group = Item(*toolbar, "abc");
    EXPECT_TRUE(group->IsMenuButton());
    EXPECT_EQ(group->GetView()->size(), QSize(34, 32));
    EXPECT_EQ(group->GetView()->text(), QStringLiteral("Copy"));
}

TEST_F(ToolBarTest, items_are_made_only_for_known_elements_with_matching_icons)
{
    UI_CarbonToolBar toolbar(nullptr, "bar");
    GUT_Action* a = m_table.GetAction(QStringLiteral("tA"));
    GUT_Action* b = m_table.GetAction(QStringLiteral("tB"));
    // Two actions but one icon name: the element is accepted when added, and the mismatch tells
    // when an item is to be made from it.
    toolbar.AddAllowedElement({"pair", UT_String(), {a, b}, {UT_String("one.png")}});
    toolbar.AddAllowedElement({"empty", UT_String(), {}, {}});
    toolbar.Create(UT_String("bar"));
    QWidget parent;
    const QString id = toolbar.GetIdentifier();
    // A group of two actions with only one icon name gives no item.
    EXPECT_EQ(toolbar.CreateItem(id + ".pair", &parent), nullptr);
    EXPECT_EQ(toolbar.CreateItem(id + ".empty", &parent), nullptr);
    // An identifier needs a toolbar part and an element part; a bare name or an empty first part
    // gives no item.
    EXPECT_EQ(toolbar.CreateItem(QStringLiteral("pair"), &parent), nullptr);
    EXPECT_EQ(toolbar.CreateItem(QStringLiteral(".pair"), &parent), nullptr);
    EXPECT_EQ(toolbar.CreateItem(id + ".missing", &parent), nullptr);
    // A name of 300 characters that matches no element is simply not found.
    EXPECT_EQ(toolbar.FindItemByIdetifier(QStringLiteral("x.") + QString(300, QLatin1Char('a'))), nullptr);
    // This overload takes a full identifier and goes by the part after the dot, so the part before
    // it need not name this toolbar.
    EXPECT_NE(toolbar.FindItemByIdetifier(QStringLiteral("anything.pair")), nullptr);
}

TEST_F(ToolBarTest, faults_of_a_toolbar_file_give_their_fixed_texts)
{
    // Pairs of a file and the exact text its fault must give. Some faults share a text, as an
    // undefined action does inside and outside a group.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.xml", "cannot open toolbar definition file"},
        {"faulty/not_xml.xml", "error while parsing toolbar definition file"},
        {"faulty/toolbar_wrong_root.xml",
         "error while parsing toolbar definition file, invalid root element"},
        {"faulty/toolbar_no_id.xml", "toolbar with no id"},
        {"faulty/toolbar_element_no_action.xml", "toolbar element with no action"},
        {"faulty/toolbar_undefined.xml", "toolbar element with undefined action"},
        {"faulty/toolbar_group_no_id.xml", "group_tool with no id"},
        {"faulty/toolbar_group_undefined.xml", "toolbar element with undefined action"},
        {"faulty/toolbar_bad_child.xml", "error while parsing menu definition file, invalid element"},
        {"faulty/toolbar_two_bars.xml", "error while parsing toolbar definition file, invalid element"},
        {"faulty/toolbar_default_no_name.xml", "default toolbar element with no name"},
    };
    for (const auto& [file, text] : cases)
        EXPECT_EQ(LoadError(file), text) << file;
}

TEST_F(ToolBarTest, a_fault_keeps_what_was_declared_and_creates_nothing)
{
    UI_CarbonToolBar toolbar(nullptr, "faulty");
    EXPECT_THROW(RM_LoadToolBars(&toolbar, UT_String("faulty/toolbar_undefined.xml"), m_table),
                 std::runtime_error);
    // Elements read before the fault stay declared; loading does not roll them back. A caller that
    // catches the error therefore has a partly filled toolbar.
    EXPECT_NE(toolbar.FindItemByIdetifier(std::string("tA")), nullptr);
    // The widget is not built when loading fails.
    EXPECT_EQ(toolbar.GetToolBar(), nullptr);
    // The same missing file throws when there is a toolbar to fill, so the null toolbar must be
    // dealt with before the file is opened.
    EXPECT_NO_THROW(RM_LoadToolBars(nullptr, UT_String("missing.xml"), m_table));
}

TEST_F(ToolBarTest, a_default_toolbar_before_any_named_one_is_an_ordinary_toolbar)
{
    auto toolbar = MakeToolBar("default_first_tool_bar.xml");
    // Without a named toolbar ahead of it, the one called default supplies the identifier itself
    // instead of the default set of another.
    EXPECT_EQ(toolbar->GetIdentifier(), QStringLiteral("org.celvane.toolbar.default"));
    EXPECT_NE(toolbar->FindItemByIdetifier(std::string("tB")), nullptr);
    // Its elements are known, but no default set has been declared, so nothing is on show.
    EXPECT_TRUE(toolbar->GetItems().empty());
}

TEST_F(ToolBarTest, a_toolbar_never_saved_is_shown_and_one_hidden_stays_hidden_after_a_restart)
{
    {
        // The inner scope destroys the first toolbar before the next is made, as ending the
        // program would.
        auto toolbar = MakeToolBar();
        EXPECT_FALSE(toolbar->GetToolBar()->isHidden());
        toolbar->OnShowHideToolbar();
        EXPECT_TRUE(toolbar->GetToolBar()->isHidden());
        toolbar->SaveState();
    }
    // The hidden state can come from the store alone, since both the toolbar and the window are
    // new.
    auto again = MakeToolBar();
    EXPECT_TRUE(again->GetToolBar()->isHidden());
    // Switches back to shown and saves again, so that the third toolbar proves the saved value can
    // change both ways.
    again->OnShowHideToolbar();
    again->SaveState();
    auto third = MakeToolBar();
    EXPECT_FALSE(third->GetToolBar()->isHidden());
}

TEST_F(ToolBarTest, the_show_hide_command_is_labelled_and_disabled_while_a_sheet_shows)
{
    GUT_CmdUI none;
    UI_CarbonToolBar empty(nullptr, "empty");
    // Starts out enabled, so that the disabled state found below must have been set by the update
    // handler. A toolbar without a widget has nothing to show or hide.
    none.SetEnabled(true);
    empty.OnUpdateShowHideToolbar(&none);
    EXPECT_FALSE(none.IsEnabled());
    empty.OnUpdateCustomizeToolbar(&none);
    EXPECT_FALSE(none.IsEnabled());

    auto toolbar = MakeToolBar();
    m_window->show();
    GUT_CmdUI shown;
    toolbar->OnUpdateShowHideToolbar(&shown);
    EXPECT_TRUE(shown.IsEnabled());
    EXPECT_TRUE(shown.IsChecked());
    // The text names what the command would do next, while the check mark tells the present state.
    EXPECT_EQ(shown.GetText(), UT_String("Hide Toolbar"));
    toolbar->OnShowHideToolbar();
    GUT_CmdUI hidden;
    toolbar->OnUpdateShowHideToolbar(&hidden);
    EXPECT_FALSE(hidden.IsChecked());
    EXPECT_EQ(hidden.GetText(), UT_String("Show Toolbar"));

    // Returns while the dialog is still open, so the test can look at the commands under the
    // sheet.
    toolbar->OnCustomizeToolbar();
    ASSERT_NE(toolbar->GetCustomizeDialog(), nullptr);
    EXPECT_EQ(toolbar->GetCustomizeDialog()->windowModality(), Qt::WindowModal);
    GUT_CmdUI sheet;
    toolbar->OnUpdateShowHideToolbar(&sheet);
    // The show/hide command is off while the sheet is open, but the customise command below stays
    // enabled.
    EXPECT_FALSE(sheet.IsEnabled());
    GUT_CmdUI customize;
    toolbar->OnUpdateCustomizeToolbar(&customize);
    EXPECT_TRUE(customize.IsEnabled());
    toolbar->GetCustomizeDialog()->reject();
}

TEST_F(ToolBarTest, clicking_a_push_item_runs_its_action_after_the_event)
{
    auto toolbar = MakeToolBar();
    m_window->show();
    TToolbarItem* push = Item(*toolbar, "tA");
    QTest::mouseClick(push->GetView(), Qt::LeftButton);
    // The click puts the action in the event queue, so nothing has run yet. This differs from the
    // buttons of the floating palettes, which run their action within the click.
    EXPECT_TRUE(m_responder.calls.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_responder.calls, std::vector<std::string>{"A"});
}

TEST_F(ToolBarTest, a_push_item_clicked_in_whats_this_mode_does_not_run_its_action)
{
    auto toolbar = MakeToolBar();
    m_window->show();
    QWhatsThis::enterWhatsThisMode();
    // click() works on the button directly, without a mouse event that the What's This mode could
    // take for itself.
    Item(*toolbar, "tA")->GetView()->click();
    // A push item runs its action from the event queue, so without this the empty list below would
    // prove nothing.
    QCoreApplication::processEvents();
    // The mode and its text window belong to the whole application and would otherwise reach into
    // later tests.
    QWhatsThis::leaveWhatsThisMode();
    QWhatsThis::hideText();
    EXPECT_TRUE(m_responder.calls.empty());
}

TEST_F(ToolBarTest, validation_follows_the_actions_and_a_modal_dialog_disables_every_item)
{
    auto toolbar = MakeToolBar();
    TToolbarItem* push = Item(*toolbar, "tA");
    TToolbarItem* toggle = Item(*toolbar, "tToggle");
    m_responder.disabled["A"] = true;
    m_responder.on["Toggle"] = true;
    // The new states of the responder reach the items through this call.
    toolbar->validate();
    EXPECT_FALSE(push->GetView()->isEnabled());
    // From the first validation the action's text replaces the definition's label.
    EXPECT_EQ(push->GetLabel(), QStringLiteral("Tool A"));
    EXPECT_TRUE(toggle->GetShownOnState());
    EXPECT_TRUE(toggle->GetView()->isChecked());

    // With the command enabled again, the dialog is what remains to disable the push item during
    // the second validation.
    m_responder.disabled["A"] = false;
    QDialog modal;
    modal.setModal(true);
    // Starts as false, so the test fails if the timer's function is not run while the dialog is
    // open.
    bool allDisabled = false;
    // exec() blocks until the dialog closes, so the check is queued first and runs inside the
    // dialog's own event loop. The reject() at its end is what lets exec() return.
    QTimer::singleShot(0, &modal, [&] {
        toolbar->validate();
        allDisabled = true;
        for (TToolbarItem* item : toolbar->GetItems())
            allDisabled = allDisabled && !item->GetView()->isEnabled();
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(allDisabled);
    // Closing the dialog does not itself bring the items up to date here; a further validation
    // enables them.
    toolbar->validate();
    EXPECT_TRUE(push->GetView()->isEnabled());
}

TEST_F(ToolBarTest, a_menu_button_shows_the_last_action_that_is_on_and_runs_the_chosen_one)
{
    auto toolbar = MakeToolBar();
    m_window->show();
    TToolbarItem* group = Item(*toolbar, "abc");
    m_responder.on["B"] = true;
    toolbar->validate();
    // Counted from 0 among tA, tB and tC, so B being on gives 1.
    EXPECT_EQ(group->GetCurrentIndex(), 1);
    // A menu item's view is a UI_IconButton, which owns the menu; the cast is needed to reach it.
    auto* button = qobject_cast<UI_IconButton*>(group->GetView());
    ASSERT_NE(button, nullptr);
    const QList<QAction*> entries = button->GetOwnedMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_FALSE(entries[0]->isChecked());

    // The press is not released, and the menu is expected at once, where a group button of a
    // floating palette waits for its delay.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(QApplication::activePopupWidget(), button->GetOwnedMenu());
    toolbar->validate();
    // Validating under the open menu disables the button but not the menu, so an entry can still
    // be chosen.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->GetOwnedMenu()->isEnabled());
    entries[2]->trigger();
    button->GetOwnedMenu()->close();
    // The chosen action waits in the event queue like that of a push item, and runs when events
    // are processed.
    EXPECT_TRUE(m_responder.calls.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_responder.calls, std::vector<std::string>{"C"});
}

TEST_F(ToolBarTest, a_menu_button_in_a_small_toolbar_keeps_the_small_size)
{
    auto toolbar = MakeToolBar();
    // Keeps the arrangement and changes the display mode and the small size. The menu button then
    // measures 26 x 24 instead of 34 x 32.
    toolbar->SetArrangement(toolbar->GetArrangement(), UI_CarbonToolBar::IconOnly, true);
    EXPECT_EQ(Item(*toolbar, "abc")->GetView()->size(), QSize(26, 24));
    EXPECT_EQ(toolbar->GetToolBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(ToolBarTest, the_customise_dialog_rearranges_the_items_and_the_choice_survives_a_restart)
{
    auto toolbar = MakeToolBar();
    m_window->show();
    toolbar->OnCustomizeToolbar();
    UI_ToolBarCustomizeDialog* dialog = toolbar->GetCustomizeDialog();
    ASSERT_NE(dialog, nullptr);
    // The lists and buttons are found by object name, so renaming them in the dialog calls for the
    // same change here.
    auto* chosen = dialog->findChild<QListWidget*>(QStringLiteral("m_itemList"));
    auto* available = dialog->findChild<QListWidget*>(QStringLiteral("m_availableList"));
    // One row for each allowed identifier, in the declared order: four standard ones at 0 to 3,
    // then tA at 4, tToggle at 5 and the group at 6.
    ASSERT_EQ(available->count(), 7);
    EXPECT_EQ(available->item(0)->text(), QStringLiteral("IDS_TOOLBAR_ITEM_CUSTOMIZE"));
    EXPECT_EQ(available->item(4)->text(), QStringLiteral("Cut"));
    EXPECT_EQ(available->item(6)->text(), QStringLiteral("Copy"));

    // Remove everything but the first item, then add the group after it.
    chosen->setCurrentRow(1);
    // Removal starts at row 1, which spares tA in row 0. The loop counts on the dialog keeping a
    // later row current after each click, since it ends when one row is left.
    while (chosen->count() > 1)
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_removeButton")), Qt::LeftButton);
    // Adding places the new item after the current row, so the list becomes tA, abc.
    chosen->setCurrentRow(0);
    available->setCurrentRow(6);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_addButton")), Qt::LeftButton);
    // The same action is not placed twice.
    available->setCurrentRow(4);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_addButton")), Qt::LeftButton);
    // Moves the group, still current after the refused second tA, above tA. The order is then abc,
    // tA.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_upButton")), Qt::LeftButton);
    // The third entry is text without icons, which the toolbar reports as LabelOnly further down.
    dialog->findChild<QComboBox*>(QStringLiteral("m_displayCombo"))->setCurrentIndex(2);
    dialog->accept();

    const QString id = toolbar->GetIdentifier();
    const QStringList expected({id + ".abc", id + ".tA"});
    EXPECT_EQ(toolbar->GetArrangement(), expected);
    ASSERT_EQ(toolbar->GetItems().size(), 2u);
    EXPECT_EQ(toolbar->GetToolBar()->toolButtonStyle(), Qt::ToolButtonTextOnly);

    // SaveState is not called in this test, so the choice must have been stored when the dialog
    // was accepted or when the toolbar is destroyed.
    toolbar.reset();
    auto again = MakeToolBar();
    EXPECT_EQ(again->GetArrangement(), expected);
    EXPECT_EQ(again->GetDisplayMode(), UI_CarbonToolBar::LabelOnly);
    // The default set comes back on request.
    again->OnCustomizeToolbar();
    QTest::mouseClick(again->GetCustomizeDialog()->findChild<QPushButton*>(QStringLiteral("m_defaultButton")),
                      Qt::LeftButton);
    again->GetCustomizeDialog()->accept();
    // The arrangement equals the whole default set, so it also holds names that show nothing, such
    // as "nowhere".
    EXPECT_EQ(again->GetArrangement(), again->GetDefaultIdentifiers());
}

TEST_F(ToolBarTest, full_screen_detaches_the_window_filter_and_leaving_it_restores_the_saved_visibility)
{
    auto toolbar = MakeToolBar();
    // Hides the toolbar, so that the state to return to differs from what happens during full
    // screen.
    toolbar->OnShowHideToolbar();
    toolbar->EnterFullScreen();
    // Showing the bar during full screen must not count as the user's choice; leaving full screen
    // has to hide it again.
    toolbar->GetToolBar()->show();
    toolbar->ExitFullScreen();
    EXPECT_TRUE(toolbar->GetToolBar()->isHidden());
    // The list of live toolbars has the newest at its end.
    EXPECT_EQ(UI_CarbonToolBar::GetLiveToolBars().back(), toolbar.get());
}

TEST_F(ToolBarTest, a_window_with_a_layout_carries_the_toolbar_above_its_content)
{
    // A plain widget has no toolbar area like that of QMainWindow, so the toolbar has to find its
    // place in the layout.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* content = new QWidget;
    layout->addWidget(content);
    // Declared after the window, so it is destroyed before the window and its layout.
    UI_CarbonToolBar toolbar(nullptr, "DrawingView carbon toolbar");
    RM_LoadToolBars(&toolbar, UT_String("tool_bar.xml"), m_table);
    toolbar.AddToWindow(content);
    // AddToWindow was given the content widget, and the toolbar works out the window around it.
    EXPECT_EQ(toolbar.GetWindow(), &window);
    // The layout's menu bar place lies above the laid-out widgets, so the toolbar takes no
    // position among them.
    EXPECT_EQ(layout->menuBar(), toolbar.GetToolBar());
    EXPECT_TRUE(window.testAttribute(Qt::WA_CustomWhatsThis));
    EXPECT_EQ(toolbar.GetItems().size(), 3u);
}

} // namespace
