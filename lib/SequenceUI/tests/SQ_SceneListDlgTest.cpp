// The scene manager window, driven as the user drives it: buttons, clicks on
// rows and check boxes, drags reported by the list, the properties dialog.

#include "SQ_SceneListDlg.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_RecordingMessageHandler.h"
#include "DC_SceneCommands.h"
#include "FocusSniffer.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "GUT_PopupMenu.h"
#include "PR_TestStore.h"
#include "RM_ActionDefinitions.h"
#include "SQ_SceneListItem.h"
#include "SQ_TimelineLink.h"
#include "UI_Accelerators.h"
#include "UI_ColorLabel.h"
#include "UI_DragListBox.h"
#include "UI_OKCancelButtons.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_ResourceFolder.h"
#include "UT_UndoRedoManager.h"
#include "VS_RGBA.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Data = AS_DopeSheetUpdateData;

// Keeps the scene notifications in the order they arrive, so a test can compare the whole sequence
// and catch an extra, missing or misplaced one. A test clears kinds first when earlier steps have
// already announced something.
class Recorder : public AS_DopeSheetObserverInterface
{
public:
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        if (data.subject == Data::eSceneSubject)
            kinds.push_back(data.kind);
    }
    std::vector<int> kinds;
};

// A row list standing in for the timeline's: counts its updates.
class LayerList : public QObject
{
    Q_OBJECT
public:
    int updates = 0;
public Q_SLOTS:
    // The list is handed to the window as a plain QObject, so this slot can only be reached by
    // name through the meta-object. That is why the class needs Q_OBJECT and the .moc include at
    // the end of the file.
    void Update() { ++updates; }
};

class Timeline : public SQ_TimelineLink
{
public:
    QObject* GetTimelineLayerList() const override { return layers; }
    // Not owned. A test sets it to null when its row list is destroyed, while the link itself
    // stays installed.
    QObject* layers = nullptr;
};

// Gives each test a real project with one scene and a shown window on it. Tests act through the
// window and then check the project, the rows, the undo list and the recorded notifications
// against each other.
class SceneManager : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        UT_ResourceFolder::SetPath(std::string());
        RM_LoadActions(UT_String("actions.xml"), m_actions, &m_actionOwner);
        UI_Accelerators::SetApplicationTable(&m_actions);
        project.InitializeEmptyAnim(UT_String("P"));
        // Added once the empty project is built, so nothing announced while building it is
        // recorded, and the first test can compare kinds without clearing it.
        project.GetDopeSheetNotifProxy()->AddObserver(&others);
        window = std::make_unique<SQ_SceneListDlg>(nullptr);
        window->resize(250, 300);
        window->FinishCreate();
        // Fills the list from the project, which is why a test starts with one row before it adds
        // any scene.
        window->SetAnimationSet(&project);
        window->show();
        // The clicks are aimed at row rectangles, which are reliable only once the window has been
        // laid out and exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the project it was given and the action table still exist.
        window.reset();
        // The recorder is declared after the project and so destroyed before it; left registered,
        // the project's proxy would hold a dangling observer.
        project.GetDopeSheetNotifProxy()->RemoveObserver(&others);
        // The table points at a member of this fixture, which does not outlive the test.
        UI_Accelerators::SetApplicationTable(nullptr);
        PR_TestStore::TearDown();
    }

    UI_DragListBox& List() const { return *window->GetList(); }
    // The scene names in the project's own order. Comparing them with Rows() shows whether the
    // list has followed the model.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CDopeSheetObj* scene : project.GetDopeSheetOrder())
            names.push_back(scene->GetName().utf8());
        return names;
    }
    // The rows as the window shows them.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < List().count(); ++i)
            rows.push_back(window->Row(i)->GetDopeSheet()->GetName().utf8());
        return rows;
    }
    // Builds the expected name from the same string resource and number, so the tests do not
    // depend on the wording of the resource.
    static std::string Scene(int n)
    {
        return UT_FormatMessage(UT_LoadString(UT_String("IDS_SQ_SCENE"), "SQ_Strings"), n).utf8();
    }
    // Clicks the real button, so each scene is an undo step of its own: AddScenes(3) on a fresh
    // project leaves four scenes and three steps.
    void AddScenes(int count)
    {
        for (int i = 0; i < count; ++i)
            QTest::mouseClick(window->GetAddButton(), Qt::LeftButton);
    }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }
    // The point is in viewport coordinates, as visualItemRect gives them, so the events must be
    // sent to List().viewport(). CheckBoxRect is relative to the row and needs the row's top left
    // added. The other point lies 10 pixels in from the right edge at mid height, away from the
    // check box.
    QPoint RowPoint(int row, bool onCheckBox) const
    {
        const QRect rect = List().visualItemRect(List().item(row));
        if (onCheckBox)
            return rect.topLeft() + window->Row(row)->CheckBoxRect(rect.height()).center();
        return QPoint(rect.right() - 10, rect.center().y());
    }
    // A press and release, then the second press the toolkit reports as a double click.
    void DoubleClick(int row)
    {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(row, false));
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, RowPoint(row, false));
    }
    std::string Current() const { return project.GetCurrentDopeSheet()->GetName().utf8(); }
    // Acts on each modal dialog as it opens, in turn.
    void WhenDialogsOpen(std::vector<std::function<void(QDialog&)>> steps)
    {
        m_steps = std::move(steps);
        m_step = 0;
        Poll();
    }
    void Poll()
    {
        // The window is the timer's context object, so a poll still pending when the window is
        // destroyed is dropped and does not run on a dead fixture.
        QTimer::singleShot(10, window.get(), [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible() && m_step < m_steps.size()) {
                // The index moves on before the step runs, so the test below already sees the
                // number of steps used up: with one step it is 1 and polling stops.
                m_steps[m_step++](*dialog);
                if (m_step == m_steps.size())
                    return;
                // Wait for this one to close before the next opens.
                QTimer::singleShot(50, window.get(), [this] { Poll(); });
                return;
            }
            Poll();
        });
    }
    // Widgets in the dialog are found by object name and dereferenced at once, so renaming
    // m_OKCancelButtons, m_nameEdit or m_backgroundColorPixmap in the dialog breaks these tests.
    static void Ok(QDialog& dialog)
    {
        dialog.findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"))->getOKButton()->click();
    }
    static void Cancel(QDialog& dialog)
    {
        dialog.findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"))
            ->getCancelButton()
            ->click();
    }
    static QLineEdit& NameField(QDialog& dialog)
    {
        return *dialog.findChild<QLineEdit*>(QStringLiteral("m_nameEdit"));
    }

    UI_Accelerators m_actions;
    QObject m_actionOwner;
    CAnimationSetObj project;
    Recorder others;
    std::unique_ptr<SQ_SceneListDlg> window;
    std::vector<std::function<void(QDialog&)>> m_steps;
    std::size_t m_step = 0;
};

TEST_F(SceneManager, new_scenes_take_the_first_free_number_as_one_step_each)
{
    ASSERT_EQ(List().count(), 1);
    EXPECT_FALSE(window->GetEraseButton()->isEnabled()) << "the only scene cannot be erased";
    AddScenes(2);
    // The first name is compared with itself, since it comes from creating the project; only the
    // two added names are really checked here.
    EXPECT_EQ(Names(), (std::vector<std::string>{Names()[0], Scene(2), Scene(3)}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_TRUE(window->GetEraseButton()->isEnabled());
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), "Add Scene");
    // Every scene gets the project's camera settings and a drawing element.
    EXPECT_FALSE(project.GetDopeSheetOrder()[1]->GetLevelList().empty());
    // One notification for each click, and nothing else about scenes.
    EXPECT_EQ(others.kinds, (std::vector<int>{Data::eDopeSheetAdded, Data::eDopeSheetAdded}));

    // A free number below the others is taken first.
    project.GetDopeSheetOrder()[1]->Rename(UT_String("Intro"));
    QTest::mouseClick(window->GetAddButton(), Qt::LeftButton);
    EXPECT_EQ(Names().back(), Scene(2));

    // Undo removes the row: the window learns it from the deletion.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(List().count(), 1);
    EXPECT_FALSE(window->GetEraseButton()->isEnabled());
}

TEST_F(SceneManager, erasing_selects_a_neighbour_and_the_last_scene_stays)
{
    AddScenes(3); // S1 S2 S3 S4
    const std::vector<std::string> all = Names();
    List().setCurrentRow(1);
    QTest::mouseClick(window->GetEraseButton(), Qt::LeftButton);
    EXPECT_EQ(Names(), (std::vector<std::string>{all[0], all[2], all[3]}));
    EXPECT_EQ(Rows(), Names());
    // Row 1 held all[1]; once it is gone all[2] has moved up to row 1, so the index stays and the
    // scene under it changes.
    EXPECT_EQ(List().currentRow(), 1) << "the row that took its place";
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), "Delete Scene");

    List().setCurrentRow(2);
    QTest::mouseClick(window->GetEraseButton(), Qt::LeftButton);
    EXPECT_EQ(Names(), (std::vector<std::string>{all[0], all[2]}));
    // Row 2 was the last of three, so no row moves up into its place and the selection steps back
    // to row 1.
    EXPECT_EQ(List().currentRow(), 1) << "the new last row";

    // The menu command deletes the current row just as the button does, leaving one scene.
    window->OnDeleteScene();
    EXPECT_EQ(Names(), (std::vector<std::string>{all[0]}));
    GUT_CmdUI update;
    window->OnUpdateDeleteScene(&update);
    EXPECT_FALSE(update.IsEnabled());
    EXPECT_FALSE(window->GetEraseButton()->isEnabled());
    // Called in spite of the disabled state: the command itself must also refuse the last scene,
    // because disabling the button and the menu item does not stop a direct call. The undo count
    // below shows that no empty step was recorded either.
    window->OnDeleteScene();
    QTest::mouseClick(window->GetEraseButton(), Qt::LeftButton);
    EXPECT_EQ(Names().size(), 1u);
    EXPECT_EQ(Undo().GetUndoCount(), 6u) << "three adds and three deletes";

    // Undo brings the scenes back at their places, rows and all.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Names(), all);
    EXPECT_EQ(Rows(), all);
}

TEST_F(SceneManager, the_check_box_toggles_visibility_and_the_name_only_selects)
{
    AddScenes(1);
    CDopeSheetObj* second = project.GetDopeSheetOrder()[1];
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(1, false));
    // Runs the event loop briefly so that a toggle handled after the click would show up. Without
    // the wait, the checks that nothing changed could pass too early.
    QTest::qWait(20);
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_TRUE(second->IsVisible());
    // The one step is the added scene; selecting a row records nothing.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);

    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(1, true));
    QTest::qWait(20);
    EXPECT_FALSE(second->IsVisible());
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), "Hide Scene");
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(1, true));
    QTest::qWait(20);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), "Show Scene");
    // Undoing Show Scene leaves the scene hidden, so a toggle by the right button would make it
    // visible and fail the last check.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(second->IsVisible());
    // The right button does not toggle.
    QTest::mouseClick(List().viewport(), Qt::RightButton, {}, RowPoint(1, true));
    QTest::qWait(20);
    EXPECT_FALSE(second->IsVisible());
}

TEST_F(SceneManager, a_drag_reorders_as_one_step_and_keeps_the_scroll)
{
    // Fifteen rows in a window 120 pixels high, enough to make the list scroll.
    AddScenes(14);
    window->resize(200, 120);
    QTest::qWait(20);
    QScrollBar* scroll = List().verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the list must scroll for this case";
    // Halfway down, so that a list rebuilt and left at its top or its end would be noticed.
    scroll->setValue(scroll->maximum() / 2);
    const int kept = scroll->value();
    const std::vector<std::string> before = Names();
    others.kinds.clear();

    // The signal is emitted directly in place of a real drag. The second number is an insertion
    // place counted before the row is taken out: moving row 0 to place 3 puts it in front of the
    // old row 3, so A B C D becomes B C A D and the scene ends at index 2.
    Q_EMIT List().ItemMoved(0, 3);
    std::vector<std::string> moved = {before[1], before[2], before[0]};
    moved.insert(moved.end(), before.begin() + 3, before.end());
    EXPECT_EQ(Names(), moved);
    EXPECT_EQ(Rows(), moved);
    EXPECT_EQ(scroll->value(), kept);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), "Reorder Scenes");
    // A single move, not a deletion followed by an addition, which observers would take for a
    // different scene.
    EXPECT_EQ(others.kinds, (std::vector<int>{Data::eDopeSheetMoved}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Rows(), before);
}

TEST_F(SceneManager, properties_refuse_a_duplicate_name_and_reopen_with_it)
{
    AddScenes(1);
    CDopeSheetObj* first = project.GetDopeSheetOrder()[0];
    const std::string firstName = first->GetName().utf8();
    // Set without a command, so it adds no undo step and gives the later undo a known colour to
    // return to.
    first->SetBackgroundColor(VS_RGBA(0x11, 0x22, 0x33, 255));
    List().setCurrentRow(0);
    // Message boxes are collected in messages.boxes, so the refusals need no step of their own in
    // WhenDialogsOpen.
    DB_RecordingMessageHandler messages;

    // Cancelled: nothing changes, the change is still announced.
    others.kinds.clear();
    WhenDialogsOpen({[](QDialog& d) { Cancel(d); }});
    window->OnProperties();
    EXPECT_EQ(first->GetName().utf8(), firstName);
    EXPECT_TRUE(Undo().IsUndoListEmpty() || Undo().GetUndoLabel().utf8() == "Add Scene");
    EXPECT_EQ(others.kinds, (std::vector<int>{Data::eDopeSheetPropertiesChanged}));
    // The baseline for the next part: however many dialogs that takes, it may add only one step.
    const std::size_t steps = Undo().GetUndoCount();

    // The other scene's name, then an invalid one, then a new colour only.
    std::string reopenedWith;
    // One call of OnProperties runs all three steps, because each refused name brings the dialog
    // up again.
    WhenDialogsOpen({
        [](QDialog& d) {
            NameField(d).setText(QString::fromStdString(Scene(2)));
            Ok(d);
        },
        [&](QDialog& d) {
            // Read before it is overwritten: the reopened dialog must hold the refused text, not
            // the name the scene still has.
            reopenedWith = NameField(d).text().toStdString();
            NameField(d).setText(QStringLiteral("a/b"));
            Ok(d);
        },
        [&](QDialog& d) {
            // The scene's own name must not count as a duplicate of itself, so this input is
            // accepted and only the colour changes.
            NameField(d).setText(QString::fromStdString(firstName));
            d.findChild<UI_ColorLabel*>(QStringLiteral("m_backgroundColorPixmap"))
                ->SetColor(QColor(200, 100, 50));
            Ok(d);
        },
    });
    window->OnProperties();
    EXPECT_EQ(reopenedWith, Scene(2));
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text.utf8(),
              UT_LoadString(UT_String("IDS_SQ_NAME_ALREADY_EXIST"), "SQ_Strings").utf8());
    EXPECT_EQ(messages.boxes[1].text.utf8(),
              UT_LoadString(UT_String("IDS_SQ_INVALID_CHAR"), "SQ_Strings").utf8());
    EXPECT_EQ(messages.boxes[0].title.utf8(), "Error");
    EXPECT_EQ(first->GetName().utf8(), firstName);
    EXPECT_EQ(first->GetBackgroundColor(), VS_RGBA(200, 100, 50, 255));
    // Two refusals and one acceptance make a single step.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), "Change Scene Properties");
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(first->GetBackgroundColor(), VS_RGBA(0x11, 0x22, 0x33, 255));

    // A new name is taken and shown.
    WhenDialogsOpen({[](QDialog& d) {
        NameField(d).setText(QStringLiteral("Opening"));
        Ok(d);
    }});
    window->OnProperties();
    EXPECT_EQ(first->GetName().utf8(), "Opening");
    EXPECT_EQ(Rows()[0], "Opening");
}

TEST_F(SceneManager, a_double_click_makes_the_scene_current_and_updates_the_timeline_shortly_after)
{
    AddScenes(1);
    Timeline timeline;
    // Installs the timeline for the rest of the test. The timeline is declared first, so it is
    // still alive when the scope ends.
    UT_Link<SQ_TimelineLink>::Scope link(&timeline);
    auto layers = std::make_unique<LayerList>();
    timeline.layers = layers.get();
    others.kinds.clear();

    DoubleClick(1);
    EXPECT_EQ(Current(), Names()[1]);
    EXPECT_EQ(others.kinds,
              (std::vector<int>{Data::eBeforeCurrentDopeSheetChanged, Data::eCurrentDopeSheetChanged}));
    // The event loop has not run since the clicks, so a delayed update cannot have arrived yet.
    EXPECT_EQ(layers->updates, 0) << "not at once";
    // The extra 100 ms are a margin for a timer that fires late.
    QTest::qWait(SQ_SceneListDlg::kTimelineUpdateDelay + 100);
    EXPECT_EQ(layers->updates, 1);

    // The current scene again: announced again.
    others.kinds.clear();
    DoubleClick(1);
    EXPECT_EQ(others.kinds.back(), Data::eCurrentDopeSheetChanged);
    // The timeline goes before the timer fires: the update is dropped.
    layers.reset();
    timeline.layers = nullptr;
    QTest::qWait(SQ_SceneListDlg::kTimelineUpdateDelay + 100);

    // Make Current is offered for other scenes only.
    GUT_CmdUI update;
    // Row 1 is selected and is already the current scene, so the command is off; selecting row 0
    // turns it on. Each query uses a fresh GUT_CmdUI, so no state carries over from the other.
    window->OnUpdateMakeCurrent(&update);
    EXPECT_FALSE(update.IsEnabled());
    List().setCurrentRow(0);
    GUT_CmdUI other;
    window->OnUpdateMakeCurrent(&other);
    EXPECT_TRUE(other.IsEnabled());
    window->OnMakeCurrent();
    EXPECT_EQ(Current(), Names()[0]);
}

TEST_F(SceneManager, the_context_menu_offers_the_scene_commands_and_none_without_a_project)
{
    ASSERT_NE(window->GetContextMenu(), nullptr);
    std::vector<std::string> ids;
    // Separators are actions too and would otherwise be counted.
    for (QAction* action : window->GetContextMenu()->actions())
        if (!action->isSeparator())
            ids.push_back(action->objectName().toStdString());
    EXPECT_EQ(ids.size(), 4u);

    // Without a project the list empties, and the button and commands must do nothing; the
    // project, still alive, keeps its one scene.
    window->SetAnimationSet(nullptr);
    EXPECT_EQ(List().count(), 0);
    QTest::mouseClick(window->GetAddButton(), Qt::LeftButton);
    window->OnProperties();
    window->OnMakeCurrent();
    EXPECT_EQ(project.GetDopeSheetOrder().size(), 1u);
    // No longer told of the project's changes.
    CDopeSheetObj extra;
    extra.Initialize(project.GetNextDopeSheetId(), UT_String("X"), project.GetMainPaletteList());
    DC_AddSceneCommand add(&project, DC_AddSceneCommand::kLast, &extra, nullptr);
    // The command runs on the project directly while the window is detached. The list staying
    // empty shows that the window no longer follows the project, and attaching it again reads both
    // scenes afresh.
    ASSERT_TRUE(Undo().ExecuteCommand(&add, UT_String("Add")));
    EXPECT_EQ(List().count(), 0);
    window->SetAnimationSet(&project);
    EXPECT_EQ(List().count(), 2);
}

TEST_F(SceneManager, its_menu_commands_reach_it_wherever_the_focus_is)
{
    // Element > New Scene with the focus in another window, the scene
    // manager hidden.
    window->hide();
    QLineEdit elsewhere;
    FocusSniffer::Take(&elsewhere);
    GUT_Action* newScene = m_actions.GetAction(QStringLiteral("ndNewscene"));
    ASSERT_NE(newScene, nullptr);
    // Refreshes the action's enabled state first, since a disabled QAction ignores trigger().
    newScene->validateAction();
    ASSERT_TRUE(newScene->GetQAction()->isEnabled());
    newScene->GetQAction()->trigger();
    EXPECT_EQ(project.GetDopeSheetOrder().size(), 2u);
    // The line edit is a local about to be destroyed, so it must not stay recorded as the focus.
    FocusSniffer::Take(nullptr);
}

} // namespace

#include "SQ_SceneListDlgTest.moc"
