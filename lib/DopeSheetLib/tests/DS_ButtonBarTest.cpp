// The exposure sheet's tool bar: the application's actions in their order
// with the separator, its own two actions asking the window, and the
// show-tool-bar update by the window's state.

#include "DS_ButtonBar.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the calls that the bar's own two actions make on their window, so a test can tell which
// slot a trigger reached and how often. Because a Q_OBJECT class sits in a source file, the
// generated .moc has to be included at the end.
class DS_TestSheetWindow : public QMainWindow
{
    Q_OBJECT
public:
    int sceneLists = 0;
    int contextMenus = 0;

public Q_SLOTS:
    void OnShowSceneList() { ++sceneLists; }
    void OnShowContextMenu() { ++contextMenus; }
};

class ButtonBar : public testing::Test
{
protected:
    // The table is filled and made the application-wide one before a test builds a bar, so the
    // bar's entries can be compared with the actions held here.
    void SetUp() override
    {
        UT_ResourceFolder::SetPath(std::string());
        RM_LoadActions(UT_String("actions.xml"), m_actions, &m_owner);
        UI_Accelerators::SetApplicationTable(&m_actions);
    }
    // The registered table is a member of the fixture and dies with it, so the global pointer is
    // cleared first.
    void TearDown() override { UI_Accelerators::SetApplicationTable(nullptr); }
    QAction* Application(const char* id) const
    {
        return m_actions.GetAction(QString::fromLatin1(id))->GetQAction();
    }

    UI_Accelerators m_actions;
    QObject m_owner;
};

TEST_F(ButtonBar, application_actions_then_its_own_two)
{
    DS_TestSheetWindow window;
    window.setCentralWidget(new QWidget(&window));
    auto* bar = new DS_ButtonBar(&window);
    EXPECT_EQ(bar->objectName(), QStringLiteral("xsheet_toolbar"));
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Exposure Sheet Tool Bar"));
    const QList<QAction*> actions = bar->actions();
    // Four add actions, the separator, three view actions and the bar's own two make ten. A wrong
    // size has to end the test here, since the indexing below would run past a shorter list.
    ASSERT_EQ(actions.size(), 10);
    const char* ids[] = {"addVectorElement", "addImageElement", "addSoundElement", "addMediaElement"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(actions[i], Application(ids[i])) << ids[i];
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[5], Application("dopesheetShowBmp"));
    EXPECT_EQ(actions[6], Application("toggleSLT"));
    EXPECT_EQ(actions[7], Application("toggleElementList"));
    EXPECT_EQ(actions[8], bar->GetSceneListAction());
    EXPECT_EQ(actions[9], bar->GetContextMenuAction());
    EXPECT_EQ(bar->GetSceneListAction()->text(), QStringLiteral("Scene List"));
    EXPECT_EQ(bar->GetContextMenuAction()->text(), QStringLiteral("Show Context Menu"));
    EXPECT_TRUE(bar->GetSceneListAction()->shortcut().isEmpty());
    EXPECT_FALSE(bar->GetSceneListAction()->icon().isNull());
    EXPECT_FALSE(bar->GetContextMenuAction()->icon().isNull());

    // The two actions are triggered a different number of times, once and twice, so crossed
    // connections would show in the counters.
    bar->GetSceneListAction()->trigger();
    bar->GetContextMenuAction()->trigger();
    bar->GetContextMenuAction()->trigger();
    EXPECT_EQ(window.sceneLists, 1);
    EXPECT_EQ(window.contextMenus, 2);
}

TEST_F(ButtonBar, show_tool_bar_follows_the_window)
{
    QWidget holder;
    auto* window = new DS_TestSheetWindow;
    // As a child of the holder the window is no longer top-level: it is shown and hidden with the
    // holder, which also deletes it.
    window->setParent(&holder);
    window->setCentralWidget(new QWidget(window));
    auto* bar = new DS_ButtonBar(window);
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    GUT_CmdUI shown;
    bar->OnUpdateShowToolBar(&shown);
    EXPECT_TRUE(shown.IsEnabled());
    EXPECT_TRUE(shown.IsChecked());
    // A hidden bar only loses the check mark; the command stays enabled so that the bar can be
    // brought back. Each state is read into a fresh GUT_CmdUI, so nothing carries over from the
    // one before.
    bar->hide();
    GUT_CmdUI hiddenBar;
    bar->OnUpdateShowToolBar(&hiddenBar);
    EXPECT_TRUE(hiddenBar.IsEnabled());
    EXPECT_FALSE(hiddenBar.IsChecked());
    window->centralWidget()->hide();
    GUT_CmdUI noCentral;
    bar->OnUpdateShowToolBar(&noCentral);
    EXPECT_FALSE(noCentral.IsEnabled());
    // The central widget comes back first, so that the hidden holder alone accounts for the
    // disabled command in the last case.
    window->centralWidget()->show();
    holder.hide();
    GUT_CmdUI hiddenParent;
    bar->OnUpdateShowToolBar(&hiddenParent);
    EXPECT_FALSE(hiddenParent.IsEnabled());
}

} // namespace

#include "DS_ButtonBarTest.moc"
