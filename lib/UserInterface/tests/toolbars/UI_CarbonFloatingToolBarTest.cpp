// Floating tool palettes: one column of 40 x 40 buttons built from a
// definition file, plain buttons that run their action at once, group
// buttons that open their menu when held, and the palette's own window.

#include "UI_CarbonFloatingToolBar.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "RM_ActionDefinitions.h"
#include "RM_ToolBarDefinitions.h"
#include "UI_Accelerators.h"
#include "UI_BevelToolButton.h"
#include "UI_IconButton.h"
#include "UI_TestResources.h"
#include "UI_ToolResponder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class FloatingToolBarTest : public ::testing::Test
{
protected:
    // Loading runs in the body, when the resources and the action table have already been
    // constructed.
    FloatingToolBarTest() { RM_LoadActions(UT_String("toolbar_actions.xml"), m_table, &m_actionParent); }

    // The caller owns the palette, while its window is a child of m_parent. The result is null for
    // a file without a toolbar, and a faulty file throws std::runtime_error.
    std::unique_ptr<UI_CarbonFloatingToolBar> Load(const char* file = "floating_tool_bar.xml")
    {
        return std::unique_ptr<UI_CarbonFloatingToolBar>(
            RM_LoadFloatingToolBar(&m_parent, m_table, UT_String(file)));
    }

    GUT_Action* Action(const char* id) { return m_table.GetAction(QLatin1String(id)); }

    // Declared first, so it is set up before the other members and outlives them.
    UI_TestResources m_resources{CELVANE_TEST_RESOURCES};
    UI_Accelerators m_table;
    QObject m_actionParent;
    QWidget m_parent;
    // Stands in for the program's command handling: tests set which commands are on or disabled,
    // and it records the ones that run.
    UI_ToolResponder m_responder;
};

TEST_F(FloatingToolBarTest, the_first_toolbar_of_the_file_becomes_one_column_of_buttons)
{
    auto palette = Load();
    ASSERT_NE(palette, nullptr);
    // The lite palette is filtered out and the second toolbar is not read.
    EXPECT_EQ(palette->objectName(), QStringLiteral("IDS_PALETTE"));
    QWidget* window = palette->GetWindow();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(window->parentWidget(), &m_parent);
    // Two plain buttons, a group and a group of one; the empty group adds no cell.
    ASSERT_EQ(palette->GetButtons().size(), 4u);
    // Four cells of 40 make the height of 160; the last button starts at 120.
    EXPECT_EQ(window->size(), QSize(40, 160));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(palette->GetButtons()[i]->GetControl()->geometry(), QRect(0, 40 * i, 40, 40)) << i;
    EXPECT_FALSE(palette->GetButtons()[0]->IsGroup());
    EXPECT_TRUE(palette->GetButtons()[2]->IsGroup());
    EXPECT_EQ(palette->GetButtons()[2]->GetCurrentAction(), Action("tA"));
    // A group with a single action behaves as a plain button showing that action.
    EXPECT_FALSE(palette->GetButtons()[3]->IsGroup());
    EXPECT_EQ(palette->GetButtons()[3]->GetCurrentAction(), Action("tB"));
    EXPECT_EQ(palette->GetButtons()[0]->GetControl()->toolTip(), QStringLiteral("Runs tool A"));
    // A new palette is hidden until shown.
    EXPECT_FALSE(palette->IsVisible());
}

TEST_F(FloatingToolBarTest, a_file_without_a_toolbar_gives_no_palette_and_a_fault_leaves_none_behind)
{
    // A file that simply has no toolbar is no fault: the result is null and nothing is thrown.
    EXPECT_EQ(Load("empty_floating_tool_bar.xml"), nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"missing.xml", "cannot open toolbar definition file"},
        {"faulty/toolbar_wrong_root.xml",
         "error while parsing toolbar definition file, invalid root element"},
        {"faulty/toolbar_no_id.xml", "toolbar with no id"},
        {"faulty/toolbar_element_no_action.xml", "toolbar element with no action"},
        {"faulty/toolbar_undefined.xml", "toolbar element with undefined action"},
        {"faulty/toolbar_group_undefined.xml", "toolbar element with undefined action"},
    };
    for (const auto& [file, text] : cases) {
        // Stays in place if the load does not throw, so a faulty file that is accepted shows up as
        // a mismatch.
        std::string error = "no error";
        try {
            Load(file);
        } catch (const std::runtime_error& fault) {
            error = fault.what();
        }
        EXPECT_EQ(error, text) << file;
        // The palette begun before the fault went with it.
        EXPECT_TRUE(m_parent.findChildren<QWidget*>().isEmpty()) << file;
    }
}

TEST_F(FloatingToolBarTest, adding_no_actions_adds_no_cell)
{
    UI_CarbonFloatingToolBar palette("palette");
    palette.AddActions({});
    EXPECT_TRUE(palette.GetButtons().empty());
    // An empty palette is 20 high. The first button makes it 40 and not 60, so the empty height is
    // replaced and not added to.
    EXPECT_EQ(palette.GetWindow()->size(), QSize(40, 20));
    palette.AddAction(Action("tA"));
    EXPECT_EQ(palette.GetWindow()->size(), QSize(40, 40));
}

TEST_F(FloatingToolBarTest, clicking_a_plain_button_runs_its_action_at_once_and_revalidates_it)
{
    auto palette = Load();
    UI_IconButton* toggle = palette->GetButtons()[1]->GetControl();
    // A new palette is hidden, and the button must be on screen to be clicked; restoring a visible
    // state shows it.
    palette->RestoreState(10, 10, true);
    // Set before the click, so that the validation following the action finds the command on and
    // the button takes that value.
    m_responder.on["Toggle"] = true;
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The check comes straight after the click with no event processing in between, so the action
    // must have run within the click itself.
    EXPECT_EQ(m_responder.calls, std::vector<std::string>{"Toggle"});
    EXPECT_TRUE(toggle->GetValue());

    m_responder.disabled["A"] = true;
    // Changing the responder does not touch the buttons; they take on the new state when
    // validated.
    palette->GetButtons()[0]->validate();
    EXPECT_FALSE(palette->GetButtons()[0]->GetControl()->isEnabled());
    m_responder.disabled["A"] = false;
    m_responder.on["Toggle"] = false;
    palette->GetButtons()[0]->validate();
    palette->GetButtons()[1]->validate();
    EXPECT_TRUE(palette->GetButtons()[0]->GetControl()->isEnabled());
    EXPECT_FALSE(toggle->GetValue());
}

TEST_F(FloatingToolBarTest, holding_a_group_button_opens_its_menu_and_the_chosen_action_becomes_current)
{
    auto palette = Load();
    palette->RestoreState(10, 10, true);
    // The third button holds the group of tool A, tool B and tool C, and its menu lists them in
    // that order.
    UI_BevelToolButton* group = palette->GetButtons()[2];
    UI_IconButton* control = group->GetControl();
    QMenu* menu = control->GetOwnedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(control->GetMenuDelay(), 500);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[0]->isChecked());

    // The press is not released. The menu must stay closed at first and open once the 500 ms delay
    // has passed, for which the wait of 700 ms leaves a margin.
    QTest::mousePress(control, Qt::LeftButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::qWait(700);
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    // Validation at idle time disables the button under its open menu; the
    // menu and its items stay choosable.
    group->validate();
    EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(menu->isEnabled());
    for (QAction* item : menu->actions())
        EXPECT_TRUE(item->isEnabled() && item->isVisible());
    // Switched on before the entry is triggered, so that a validation after the action finds tool
    // C on and keeps it current.
    m_responder.on["C"] = true;
    menu->actions()[2]->trigger();
    menu->close();
    EXPECT_EQ(m_responder.calls, std::vector<std::string>{"C"});
    EXPECT_EQ(group->GetCurrentAction(), Action("tC"));
    EXPECT_TRUE(menu->actions()[2]->isChecked());
    EXPECT_EQ(control->text(), QStringLiteral("Tool C"));

    // A click runs the current action.
    QTest::mouseClick(control, Qt::LeftButton);
    // Validation had disabled the button under its open menu, so this second call also shows that
    // it accepts clicks again once the menu is closed.
    EXPECT_EQ(m_responder.calls, (std::vector<std::string>{"C", "C"}));
}

TEST_F(FloatingToolBarTest, a_group_whose_actions_are_all_off_keeps_its_current_action)
{
    auto palette = Load();
    UI_BevelToolButton* group = palette->GetButtons()[2];
    // The group takes the action that is on as its current one, here the second instead of the
    // first.
    m_responder.on["B"] = true;
    group->validate();
    EXPECT_EQ(group->GetCurrentAction(), Action("tB"));
    m_responder.on["B"] = false;
    group->validate();
    EXPECT_EQ(group->GetCurrentAction(), Action("tB"));
    // Having no action on does not disable the group. It is disabled below, when its three actions
    // are all disabled.
    EXPECT_TRUE(group->GetControl()->isEnabled());
    m_responder.disabled = {{"A", true}, {"B", true}, {"C", true}};
    group->validate();
    EXPECT_FALSE(group->GetControl()->isEnabled());
}

TEST_F(FloatingToolBarTest, the_close_box_hides_the_palette_and_the_show_command_brings_it_back_in_place)
{
    auto palette = Load();
    palette->RestoreState(120, 80, true);
    int x = 0, y = 0;
    bool visible = false;
    palette->GetState(x, y, visible);
    EXPECT_EQ(QPoint(x, y), QPoint(120, 80));
    EXPECT_TRUE(visible);

    // close() returns false because the window refuses the close event and hides instead, so the
    // palette can be shown again later.
    EXPECT_FALSE(palette->GetWindow()->close());
    EXPECT_FALSE(palette->IsVisible());
    GUT_CmdUI hidden;
    palette->OnUpdateShowToolBar(&hidden);
    EXPECT_TRUE(hidden.IsEnabled());
    EXPECT_FALSE(hidden.IsChecked());
    EXPECT_EQ(hidden.GetText(), UT_String("Show Palette"));

    palette->OnShowToolBar();
    EXPECT_TRUE(palette->IsVisible());
    palette->GetState(x, y, visible);
    // Hiding and showing must not move the window, so the position is still the one restored at
    // the start.
    EXPECT_EQ(QPoint(x, y), QPoint(120, 80));
    GUT_CmdUI shown;
    palette->OnUpdateShowToolBar(&shown);
    EXPECT_TRUE(shown.IsChecked());
    EXPECT_EQ(shown.GetText(), UT_String("Hide Palette"));

    // Restoring an invisible state moves the palette but does not hide it.
    palette->RestoreState(5, 6, false);
    EXPECT_TRUE(palette->IsVisible());
    palette->GetState(x, y, visible);
    EXPECT_EQ(QPoint(x, y), QPoint(5, 6));
}

TEST_F(FloatingToolBarTest, the_show_command_reaches_the_palette_by_name)
{
    auto palette = Load();
    GUT_Action show(QStringLiteral("Show"), QKeySequence(), nullptr, "showPalette");
    // The target is found by the palette's object name, here IDS_PALETTE, and the slot by its
    // signature as text. Neither is checked by the compiler, so renaming one of them calls for the
    // same change here.
    show.Connect(GUT_ActionTarget("IDS_PALETTE"), "OnShowToolBar()");
    show.activateAction();
    // The palette was loaded hidden, so being visible proves that the command arrived.
    EXPECT_TRUE(palette->IsVisible());
}

} // namespace
