// The scene drop-down and the function editor window as the application
// uses them.

#include "GTL_SceneDropDownhandler.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionEditor2.h"
#include "PR_TestStore.h"
#include "SUI_FunctionEditorWnd.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

// Stands for the timeline's layer list: counts its refreshes.
class SceneUILayerList : public QObject
{
    Q_OBJECT
public:
    int updates = 0;
public Q_SLOTS:
    void Update() { ++updates; }
};

namespace {

class SceneLog : public AS_DopeSheetObserverInterface
{
public:
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override { kinds.push_back(data.kind); }
    std::vector<int> kinds;
};

class SceneUI : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_first = m_project.GetCurrentDopeSheet();
        m_second = new CDopeSheetObj;
        m_second->Initialize(m_project.GetNextDopeSheetId(), UT_String("Two"),
                             m_project.GetMainPaletteList());
        m_project.AddDopeSheet(m_second, -1);
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_first = nullptr;
    CDopeSheetObj* m_second = nullptr;
};

TEST_F(SceneUI, the_scene_menu_lists_the_scenes_and_a_choice_makes_it_current)
{
    QMenu menu;
    auto* handler = new GTL_SceneDropDownhandler(&menu, &m_project);
    handler->PopulateDropDownMenu(GTL_SceneDropDownhandler::kSceneDropDown, &menu);
    // The scenes, then a separator before the new-scene command (absent
    // without the application's table).
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Two"));
    EXPECT_TRUE(menu.actions()[2]->isSeparator());
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[1]->isChecked());

    SceneLog log;
    m_project.GetDopeSheetNotifProxy()->AddObserver(&log);
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 1);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), m_second);
    EXPECT_EQ(log.kinds, (std::vector<int>{AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged,
                                           AS_DopeSheetUpdateData::eCurrentDopeSheetChanged}));
    // The current scene again, or one out of range: nothing.
    log.kinds.clear();
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 1);
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 7);
    EXPECT_TRUE(log.kinds.empty());
    m_project.GetDopeSheetNotifProxy()->RemoveObserver(&log);
}

TEST_F(SceneUI, a_scene_change_refreshes_the_timeline_a_moment_later_and_never_after_it_is_gone)
{
    QMenu menu;
    auto* handler = new GTL_SceneDropDownhandler(&menu, &m_project);
    auto* layers = new SceneUILayerList;
    QPointer<SceneUILayerList> alive(layers);
    handler->SetLayerListLookup([&alive]() -> QObject* { return alive.data(); });

    QElapsedTimer clock;
    clock.start();
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 1);
    EXPECT_EQ(layers->updates, 0); // not before the event loop runs
    QTRY_COMPARE_WITH_TIMEOUT(layers->updates, 1, 2000);
    EXPECT_GE(clock.elapsed(), GTL_SceneDropDownhandler::kDeferredUpdateMs - 5);
    // The current scene again: no refresh.
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 1);
    QTest::qWait(120);
    EXPECT_EQ(layers->updates, 1);

    // The timeline closes before the refresh is due: nothing runs (ASan).
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 0);
    delete layers;
    QTest::qWait(120);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), m_first);
    // Without a timeline the change still happens.
    handler->OnDropDownMenuActivated(GTL_SceneDropDownhandler::kSceneDropDown, 1);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), m_second);
}

} // namespace

#include "GTL_SceneDropDownhandlerTest.moc"
