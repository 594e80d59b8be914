/*
 * Drives the layout commands, the workspace list, the window menu and the hiding of tools through
 * a real manager, and checks what they leave behind in the layout lists, the menu texts and the
 * state of real Qt windows. A test starts the manager through the fixture, arranges some windows,
 * runs a command and compares the result with literal lists of ids or texts. Commands that ask for
 * a name run a modal dialog, so the answers have to be queued before the command is called.
 * Whether a project counts as open comes from the fixture's m_projectOpen, which the manager asks
 * about through the application link.
 */
#include "GUT_CmdUI.h"
#include "GUT_ModalDriver.h"
#include "LayoutTestFixture.h"
#include "UI_CarbonFloatingToolBar.h"
#include "UI_MessageLog.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>

namespace {

// The expected values rest on how ids are dealt out: the built-in docking layout is 2, user
// layouts take 5, then 6, in order of creation, and a layout read from a file keeps the id stored
// there, such as 20.
class LayoutCommandsTest : public LayoutTestFixture
{
protected:
    // The texts of a menu, "-" for a separator, "*" after a checked item and
    // "(off)" after a disabled one.
    static QStringList Texts(const QMenu& menu)
    {
        QStringList texts;
        // The marks are appended in a fixed order, so a checked and disabled item reads
        // "Default*(off)" and never the other way round; the expected lists depend on that.
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                texts.push_back(QStringLiteral("-"));
                continue;
            }
            QString text = action->text();
            if (action->isChecked())
                text += '*';
            if (!action->isEnabled())
                text += QStringLiteral("(off)");
            texts.push_back(text);
        }
        return texts;
    }

    QStringList WorkspaceList()
    {
        // A new menu for each call, so the texts show the manager's state at that moment and
        // nothing from an earlier fill.
        QMenu menu;
        m_manager->PopulateWorkspace(&menu);
        return Texts(menu);
    }

    // Keeps the order of the mode list, so a comparison such as {2, 5} also checks that the
    // built-in layout comes before the user's.
    std::vector<int> ModeListIds() const
    {
        std::vector<int> ids;
        for (const XRVLayout& layout : m_manager->GetModeList())
            ids.push_back(layout.GetID());
        return ids;
    }

    // A layout file holding one docking layout (id 20) named by a string id.
    QString FileWithOneLayout()
    {
        // The string id as a name lets a test tell the two uses apart: the workspace list shows it
        // translated, as "Pen", while the restore command's text carries the raw id.
        XRVLayout layout(20);
        layout.CopyLayoutInfo(XRVLayout::DefaultDockingLayout());
        layout.SetName(QStringLiteral("IDS_WINDOWNAME_PEN"));
        const QString path = QDir(m_store.path()).filePath(QStringLiteral("layouts.bin"));
        // A separate manager that is never initialised does the writing, so the file exists before
        // the manager under test starts and reads it.
        XRVLayoutManagerMacImpl writer;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_TRUE(writer.SavePresetLayoutInFile(UT_String(path), {layout}));
        return path;
    }

    // Answers the next name dialogs with these texts, in order, each
    // after checking the text it starts from.
    void AnswerNames(std::vector<std::pair<QString, QString>> answers)
    {
        if (answers.empty())
            return;
        // The pair is copied out, so erasing the front element cannot touch it, and the lambda
        // takes its own copies because it runs after this function has returned.
        const auto [expectedStart, answer] = answers.front();
        answers.erase(answers.begin());
        WhenModalShows([this, expectedStart, answer, answers](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("value"));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), expectedStart);
            EXPECT_NE(qobject_cast<const QRegularExpressionValidator*>(field->validator()), nullptr);
            // setText does not consult the validator, so even an empty name reaches the command;
            // that is why the validator's presence is checked separately above.
            field->setText(answer);
            // The next answer is queued before OK is clicked, since the click lets the command go
            // on and it may open its next dialog straight away.
            AnswerNames(answers);
            ButtonNamed(dialog, QStringLiteral("OK"))->click();
        });
    }

    void WriteToolBarFiles()
    {
        // The actions named here are ones that the fixture's SetUp registers. The files must be
        // written before LoadToolBars is called.
        WriteResource("drawing_tool_bar.xml",
                      "<toolbar-def><toolbar id=\"drawing_toolbar\"><element action=\"newLayout\"/>"
                      "</toolbar></toolbar-def>");
        WriteResource("scene_tool_bar.xml",
                      "<toolbar-def><toolbar id=\"scene-operation_toolbar\"><element action=\"saveLayout\"/>"
                      "</toolbar></toolbar-def>");
    }

    UI_MessageLog m_messages;
};

TEST_F(LayoutCommandsTest, without_a_project_every_layout_command_and_workspace_item_is_disabled)
{
    // Only the manager is started: no windows are added and m_projectOpen stays false.
    StartManager(XRVLayout::eDocking);
    using Update = void (IXRVLayoutManager::*)(GUT_CmdUI*);
    for (Update update :
         {&IXRVLayoutManager::OnUpdateNewLayout, &IXRVLayoutManager::OnUpdateSaveCurrentLayout,
          &IXRVLayoutManager::OnUpdateRenameCurrentLayout, &IXRVLayoutManager::OnUpdateDeleteCurrentLayout,
          &IXRVLayoutManager::OnUpdateRestoreCurrentLayout,
          &IXRVLayoutManager::OnUpdateToggleSideDockPriority,
          &IXRVLayoutManager::OnUpdateShowFloatingTools}) {
        GUT_CmdUI cmdUI;
        // Enabled beforehand, so the check below passes only if the handler itself switches the
        // command off.
        cmdUI.SetEnabled(true);
        (m_manager.get()->*update)(&cmdUI);
        EXPECT_FALSE(cmdUI.IsEnabled());
    }
    // The built-in layout keeps its check mark while disabled. The fixture registers its actions
    // with empty menu texts, so newLayout appears under its id.
    EXPECT_EQ(WorkspaceList(),
              (QStringList{"Default*(off)", "-", "newLayout(off)", "Save Layout(off)", "Rename Layout(off)",
                           "Restore Layout(off)", "Delete Layout(off)"}));
}

TEST_F(LayoutCommandsTest, a_new_layout_asks_again_after_an_empty_name_and_becomes_current_unapplied)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    Dock(14)->setFloating(true);
    // The second dialog starts again from "My Layout", not from the rejected empty text, and no
    // message is logged; renaming behaves differently on both points.
    AnswerNames({{"My Layout", ""}, {"My Layout", "Tall"}});
    m_manager->OnNewLayout();
    ASSERT_EQ(m_manager->GetUserLayouts().size(), 1u);
    const XRVLayout& created = m_manager->GetUserLayouts()[0];
    EXPECT_EQ(created.GetID(), 5);
    EXPECT_EQ(created.GetName(), QStringLiteral("Tall"));
    // -1 marks a layout that stands in for no other, which is why Restore is disabled for it
    // further down.
    EXPECT_EQ(created.GetOverWritedLayout(), -1);
    EXPECT_FALSE(created.GetMainWindowState().isEmpty());
    EXPECT_EQ(m_manager->currentLayout().GetID(), 5);
    // The window is still floating because creating a layout records the present arrangement
    // instead of applying another one.
    EXPECT_TRUE(Dock(14)->isFloating());
    EXPECT_EQ(ModeListIds(), (std::vector<int>{2, 5}));
    EXPECT_EQ(WorkspaceList(),
              (QStringList{"Default", "-", "Tall*", "-", "newLayout", "Save Layout “Tall”",
                           "Rename Layout “Tall”…", "Restore Layout(off)", "Delete Layout “Tall”"}));
    EXPECT_TRUE(m_messages.texts.isEmpty());

    GUT_CmdUI save, rename, remove, restore;
    m_manager->OnUpdateSaveCurrentLayout(&save);
    m_manager->OnUpdateRenameCurrentLayout(&rename);
    m_manager->OnUpdateDeleteCurrentLayout(&remove);
    m_manager->OnUpdateRestoreCurrentLayout(&restore);
    EXPECT_TRUE(save.IsEnabled());
    EXPECT_EQ(save.GetText().ToQString(), QStringLiteral("Save Layout “Tall”"));
    EXPECT_EQ(rename.GetText().ToQString(), QStringLiteral("Rename Layout “Tall”…"));
    EXPECT_TRUE(remove.IsEnabled());
    EXPECT_FALSE(restore.IsEnabled());
    EXPECT_EQ(restore.GetText().ToQString(), QStringLiteral("Restore Layout"));

    // Cancelling creates nothing.
    WhenModalShows([](QWidget* dialog) { ButtonNamed(dialog, QStringLiteral("Cancel"))->click(); });
    m_manager->OnNewLayout();
    EXPECT_EQ(m_manager->GetUserLayouts().size(), 1u);
}

TEST_F(LayoutCommandsTest, saving_a_file_layout_makes_a_copy_in_its_place_that_restore_removes)
{
    OpenProject(XRVLayout::eDocking, FileWithOneLayout());
    m_mainWindow->show();
    m_manager->OnWorkspaceActivated(20);
    ASSERT_EQ(m_manager->currentLayout().GetID(), 20);
    EXPECT_EQ(WorkspaceList().mid(0, 3), (QStringList{"Default", "Pen*", "-"}));
    GUT_CmdUI renameFile;
    m_manager->OnUpdateRenameCurrentLayout(&renameFile);
    // A layout that came from a file cannot be renamed; the user's own layouts can.
    EXPECT_FALSE(renameFile.IsEnabled());

    Dock(14)->setFloating(true);
    m_manager->OnSaveCurrentLayout();
    ASSERT_EQ(m_manager->GetUserLayouts().size(), 1u);
    // The copy gets id 5 and remembers 20 as the layout it covers. The mode list then shows 5
    // where 20 was, and the workspace list still reads "Pen", so the user sees one entry, not two.
    EXPECT_EQ(m_manager->GetUserLayouts()[0].GetOverWritedLayout(), 20);
    EXPECT_EQ(m_manager->currentLayout().GetID(), 5);
    EXPECT_EQ(ModeListIds(), (std::vector<int>{2, 5}));
    EXPECT_EQ(WorkspaceList().mid(0, 3), (QStringList{"Default", "Pen*", "-"}));
    GUT_CmdUI restore, remove;
    m_manager->OnUpdateRestoreCurrentLayout(&restore);
    m_manager->OnUpdateDeleteCurrentLayout(&remove);
    EXPECT_TRUE(restore.IsEnabled());
    EXPECT_EQ(restore.GetText().ToQString(), QStringLiteral("Restore Layout “IDS_WINDOWNAME_PEN”"));
    EXPECT_FALSE(remove.IsEnabled());

    // Called directly although its update handler disables it: the command itself must also leave
    // a covering copy alone, as only Restore may remove it.
    m_manager->OnDeleteCurrentLayout();
    EXPECT_EQ(m_manager->GetUserLayouts().size(), 1u);
    m_manager->OnRestoreCurrentLayout();
    EXPECT_TRUE(m_manager->GetUserLayouts().empty());
    EXPECT_EQ(m_manager->currentLayout().GetID(), 20);
    EXPECT_EQ(ModeListIds(), (std::vector<int>{2, 20}));
    // Restoring applies the file's layout as well as selecting it, so the window floated before
    // the save is docked again.
    EXPECT_FALSE(Dock(14)->isFloating());
}

TEST_F(LayoutCommandsTest, saving_a_user_layout_replaces_it_in_place)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    AnswerNames({{"My Layout", "First"}});
    m_manager->OnNewLayout();
    AnswerNames({{"My Layout", "Second"}});
    m_manager->OnNewLayout();
    // Creating "Second" made 6 current, so 5 has to be activated first or the save would go to the
    // wrong layout.
    m_manager->OnWorkspaceActivated(5);
    Dock(15)->setFloating(true);
    m_manager->OnSaveCurrentLayout();
    ASSERT_EQ(m_manager->GetUserLayouts().size(), 2u);
    // Saving keeps both the id and the position: still two layouts, with 5 ahead of 6.
    EXPECT_EQ(m_manager->GetUserLayouts()[0].GetID(), 5);
    EXPECT_EQ(ModeListIds(), (std::vector<int>{2, 5, 6}));
    m_manager->OnWorkspaceActivated(6);
    // Layout 6 was recorded before window 15 was floated, so switching to it docks the window, and
    // going back to 5 floats it again. This shows that the save changed 5 alone.
    EXPECT_FALSE(Dock(15)->isFloating());
    m_manager->OnWorkspaceActivated(5);
    EXPECT_TRUE(Dock(15)->isFloating());
    // An id that no layout has is ignored and the current layout stays.
    m_manager->OnWorkspaceActivated(99);
    EXPECT_EQ(m_manager->currentLayout().GetID(), 5);
}

TEST_F(LayoutCommandsTest, renaming_warns_about_an_empty_name_and_takes_the_next_one)
{
    OpenProject(XRVLayout::eDocking);
    AnswerNames({{"My Layout", "Old"}});
    m_manager->OnNewLayout();
    // The second dialog starts from the rejected empty text, after the warning has been logged.
    AnswerNames({{"Old", ""}, {"", "New name"}});
    m_manager->OnRenameCurrentLayout();
    EXPECT_EQ(m_messages.texts, QStringList{"The name cannot be empty."});
    // The new name has to reach the user list, the current layout and the mode list; each is
    // checked by itself. The user layout is the last in the mode list, after the built-in one.
    EXPECT_EQ(m_manager->GetUserLayouts()[0].GetName(), QStringLiteral("New name"));
    EXPECT_EQ(m_manager->currentLayout().GetName(), QStringLiteral("New name"));
    EXPECT_EQ(m_manager->GetModeList().back().GetName(), QStringLiteral("New name"));
}

TEST_F(LayoutCommandsTest, deleting_a_user_layout_applies_the_built_in_layout)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    Dock(14)->setFloating(true);
    AnswerNames({{"My Layout", "Gone"}});
    m_manager->OnNewLayout();
    m_manager->OnDeleteCurrentLayout();
    EXPECT_TRUE(m_manager->GetUserLayouts().empty());
    EXPECT_EQ(m_manager->currentLayout().GetID(), 2);
    EXPECT_EQ(ModeListIds(), (std::vector<int>{2}));
    // Unlike creating a layout, deleting one applies its successor, so the floating window returns
    // to its dock.
    EXPECT_FALSE(Dock(14)->isFloating());
    // With the built-in layout current there is nothing to delete, and the command changes
    // nothing.
    m_manager->OnDeleteCurrentLayout();
    EXPECT_EQ(m_manager->currentLayout().GetID(), 2);
}

TEST_F(LayoutCommandsTest, side_dock_priority_hands_the_corners_over)
{
    OpenProject(XRVLayout::eDocking);
    GUT_CmdUI before;
    m_manager->OnUpdateToggleSideDockPriority(&before);
    EXPECT_TRUE(before.IsEnabled());
    // Checked means that the left and right areas own the corners. One toggle gives them to the
    // top and bottom, a second gives them back; the two checks after each toggle together cover
    // all four corners.
    EXPECT_TRUE(before.IsCheckedInMenus());
    m_manager->OnToggleSideDockPriority();
    EXPECT_EQ(m_mainWindow->corner(Qt::TopLeftCorner), Qt::TopDockWidgetArea);
    EXPECT_EQ(m_mainWindow->corner(Qt::BottomRightCorner), Qt::BottomDockWidgetArea);
    GUT_CmdUI after;
    m_manager->OnUpdateToggleSideDockPriority(&after);
    EXPECT_FALSE(after.IsChecked());
    m_manager->OnToggleSideDockPriority();
    EXPECT_EQ(m_mainWindow->corner(Qt::TopRightCorner), Qt::RightDockWidgetArea);
    EXPECT_EQ(m_mainWindow->corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea);
}

TEST_F(LayoutCommandsTest, the_window_menu_lists_the_show_hide_items_the_workspaces_and_the_palettes)
{
    WriteToolBarFiles();
    // The application's Close Window (on a slot the manager has).
    AddAction(QStringLiteral("CloseActiveWindow"), QStringLiteral("XRVLayoutManager"), "OnNewLayout()");
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    QMenu menu;
    m_manager->ConnectToDropDownMenu(IXRVLayoutManager::kWindowMenu, &menu);
    m_manager->PopulateWindowMenu(&menu);
    // Taken before the tool bars are loaded, so it serves as the baseline for the palette entries
    // below.
    const QStringList withoutPalettes = Texts(menu);
    EXPECT_EQ(withoutPalettes, (QStringList{"Turn On Full Screen",
                                            "-",
                                            "Workspaces",
                                            "-",
                                            "Drawing View*(off)",
                                            "Camera View",
                                            "Side View",
                                            "Top View",
                                            "-",
                                            "Timeline*",
                                            "Exposure Sheet*",
                                            "Function Editor*",
                                            "-",
                                            "Pen*",
                                            "Colour*",
                                            "Text*",
                                            "Cells*",
                                            "Properties*",
                                            "-",
                                            "Library*",
                                            "Scene Manager",
                                            "-",
                                            "toggleSideDockPriority*",
                                            "-",
                                            "CloseActiveWindow"}));

    m_manager->LoadToolBars();
    ASSERT_NE(m_manager->GetDrawingToolBar(), nullptr);
    ASSERT_NE(m_manager->GetSceneToolBar(), nullptr);
    m_manager->GetDrawingToolBar()->RestoreState(5, 124, true);
    m_manager->PopulateDropDownMenu(IXRVLayoutManager::kWindowMenu, &menu);
    const QStringList texts = Texts(menu);
    // Two palettes and one separator make the three extra entries. The old list ends in four
    // entries from the separator before toggleSideDockPriority; the new one has seven from the
    // same index, 25 - 4 = 21.
    ASSERT_EQ(texts.size(), withoutPalettes.size() + 3);
    EXPECT_EQ(texts.mid(withoutPalettes.size() - 4, 7),
              (QStringList{"-", "Drawing Tools*", "Scene Planning Tools", "-", "toggleSideDockPriority*", "-",
                           "CloseActiveWindow"}));
    // Choosing a palette item toggles its palette.
    for (QAction* action : menu.actions())
        if (action->data().toInt() == XRVLayoutManagerMacImpl::kSceneToolBarItem)
            action->trigger();
    // The scene palette had no check mark in the list above, so a single trigger must show it.
    EXPECT_TRUE(m_manager->GetSceneToolBar()->IsVisible());

    // The workspace submenu fills as it opens and switches layouts.
    QMenu* workspaces = m_manager->GetWorkspaceSubMenu();
    ASSERT_NE(workspaces, nullptr);
    // Emitted by hand, so the submenu fills without being opened on screen.
    Q_EMIT workspaces->aboutToShow();
    EXPECT_EQ(Texts(*workspaces).front(), QStringLiteral("Default*"));
    m_manager->PopulateWindowMenu(&menu);
    // Each fill of the window menu makes a new submenu, so a pointer obtained earlier must not be
    // used after it.
    EXPECT_NE(m_manager->GetWorkspaceSubMenu(), workspaces);
    m_manager->DeleteToolBars();
    EXPECT_EQ(m_manager->GetDrawingToolBar(), nullptr);
}

TEST_F(LayoutCommandsTest, a_floating_window_menu_has_no_side_dock_priority_and_misses_unknown_actions)
{
    // With no application table there are no actions to look up. Their items are left out, while
    // the separators and the Workspaces submenu, which need none, remain.
    UI_Accelerators::SetApplicationTable(nullptr);
    OpenProject(XRVLayout::eFloating);
    QMenu menu;
    m_manager->PopulateWindowMenu(&menu);
    EXPECT_EQ(Texts(menu), (QStringList{"-", "Workspaces", "-", "-", "-", "-"}));
}

TEST_F(LayoutCommandsTest, the_floating_tools_command_and_modal_dialogs_hide_with_lists_of_their_own)
{
    OpenProject(XRVLayout::eFloating);
    QWidget* scenes = Outer(8);
    QWidget* properties = Outer(16);
    scenes->show();
    ASSERT_TRUE(properties->isVisible());
    m_manager->OnShowFloatingTools();
    EXPECT_TRUE(m_manager->AreFloatingToolsHidden());
    EXPECT_FALSE(scenes->isVisible());
    EXPECT_FALSE(properties->isVisible());
    // Window 6 is not among the tools this command hides, even in floating mode.
    EXPECT_TRUE(Outer(6)->isVisible());
    GUT_CmdUI checked;
    m_manager->OnUpdateShowFloatingTools(&checked);
    EXPECT_TRUE(checked.IsChecked());

    // A modal dialog hides only what still shows and gives back only that.
    scenes->show();
    m_manager->EnterModalMode(true);
    EXPECT_TRUE(m_manager->IsInModalMode());
    EXPECT_FALSE(scenes->isVisible());
    // Entering again must not rebuild the list of hidden windows: nothing shows by now, so a new
    // list would be empty and window 8 would not come back. Entries are not counted either, as one
    // leave ends the mode.
    m_manager->EnterModalMode(true);
    EXPECT_FALSE(scenes->isVisible());
    m_manager->EnterModalMode(false);
    EXPECT_TRUE(scenes->isVisible());
    // The properties were hidden by the tools command, not by the dialog, so they wait for that
    // command's second call.
    EXPECT_FALSE(properties->isVisible());
    m_manager->EnterModalMode(false);
    EXPECT_TRUE(scenes->isVisible());

    m_manager->OnShowFloatingTools();
    EXPECT_FALSE(m_manager->AreFloatingToolsHidden());
    EXPECT_TRUE(properties->isVisible());

    // With the project closed the command does nothing, so the flag stays false.
    m_projectOpen = false;
    m_manager->OnShowFloatingTools();
    EXPECT_FALSE(m_manager->AreFloatingToolsHidden());
}

TEST_F(LayoutCommandsTest, docked_windows_stay_when_the_floating_tools_hide_outside_full_screen)
{
    OpenProject(XRVLayout::eDocking);
    // A docked window reports itself visible only while its main window is shown, so the checks on
    // 14 depend on this.
    m_mainWindow->show();
    Dock(8)->show();
    Dock(15)->setFloating(true);
    ASSERT_TRUE(Dock(14)->isVisible());
    m_manager->OnShowFloatingTools();
    EXPECT_TRUE(Dock(14)->isVisible());
    EXPECT_FALSE(Dock(15)->isVisible());
    // Window 8 was only shown, never floated here, yet it hides along with 15, while the docked 14
    // stays.
    EXPECT_FALSE(Dock(8)->isVisible());
    EXPECT_TRUE(Outer(2)->isVisible());
    m_manager->OnShowFloatingTools();
    // The second call brings back both windows that the first one hid.
    EXPECT_TRUE(Dock(15)->isVisible());
    EXPECT_TRUE(Dock(8)->isVisible());
}

} // namespace
