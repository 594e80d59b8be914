// The exposure-sheet window: the panes its controller builds in it, the
// gathered selection refresh, the pane preferences, the thumbnail timer,
// the element note, the scenes, pinning drawings on the light table it is
// given, and stepping the program's selection through the element columns.

#include "CDopeSheetView.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingKey.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_GradientData.h"
#include "CM_SingleVersionColor.h"
#include "CThumbnail.h"
#include "CUI_ColorPickerCtrl.h"
#include "CZQVListBox.h"
#include "DS_ButtonBar.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_RefreshThumbSys.h"
#include "DS_StaticLightTableControl.h"
#include "GR_VectorDrawingObj.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "MMX_MediaSoundPlayer.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "PR_UserColorSettings.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Counts what the cell iterator tells.
class IteratorLog : public AS_CellIteratorObserverInterface
{
public:
    // The iterator observable is global and outlives this object, so the destructor has to take
    // the log out again. Otherwise the next notification would go to a destroyed observer.
    IteratorLog() { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~IteratorLog() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override
    {
        // One entry per call, in order, so a test can check both how many notifications came and
        // of which kind.
        kinds.push_back(data.kind);
    }
    std::vector<int> kinds;
};

// Records the scene notifications of the project's hub.
class SceneLog : public AS_DopeSheetObserverInterface
{
public:
    // The hub is fetched once and kept, so the destructor deregisters from the same hub it
    // registered with. The project must outlive the log.
    explicit SceneLog(CAnimationSetObj& project) : m_hub(project.GetDopeSheetNotifProxy())
    {
        m_hub->AddObserver(this);
    }
    ~SceneLog() override { m_hub->RemoveObserver(this); }
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        // Other subjects are dropped, so an empty list means that no scene notification came. It
        // does not mean that the hub was silent.
        if (data.subject == AS_DopeSheetUpdateData::eSceneSubject)
            kinds.push_back(data.kind);
    }
    std::vector<int> kinds;

private:
    AS_DopeSheetNotifProxy* m_hub;
};

// Gives each test a current project whose scene has two vector levels, the global cell iterator
// set on that scene, and a window that is built but not shown. Tests that depend on visibility,
// scrolling or focus call show() themselves.
class DopeSheetView : public PR_TestStore
{
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so the project and the window live
        // entirely inside what it provides.
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        for (const char* name : {"A", "B"}) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
            m_scene->AddLevel(level);
            // CreateDrawing returns the id of the new drawing, which is then exposed in the
            // level's cells. Without this step the drawing would exist but no cell would refer to
            // it.
            level->SetCellDrawingId(level->CreateDrawing(), 0, 3);
            m_levels.push_back(level);
        }
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        // The iterator is shared by the whole test program and would otherwise still refer to the
        // scene of an earlier test. It is set after the levels are added and before a window is
        // built on it.
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        m_view = MakeView();
    }
    void TearDown() override
    {
        // The window goes while its project is still the current one, the reverse of the order in
        // SetUp. Tests that have already reset the pointer do no harm here, since resetting an
        // empty unique_ptr does nothing.
        m_view.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }
    static std::unique_ptr<CDopeSheetView> MakeView()
    {
        auto view = std::make_unique<CDopeSheetView>(nullptr);
        // The size matters to the tests: at this height row 80 is out of view until the grid
        // scrolls, and the resize test needs a start size different from its 640 by 420.
        view->resize(600, 400);
        return view;
    }
    // Reads through m_view, so neither this nor Grid() may be called once a test has reset the
    // window.
    DS_DopeSheetViewImpl& Controller() const { return *m_view->GetController(); }
    DS_DopeSheetGrid& Grid() const { return *Controller().GetGrid(); }
    // Only puts the ids together and does not check that the drawing exists, which lets a test
    // build a key for an unknown drawing.
    AS_DrawingKey KeyOf(AS_VectorGraphicLevelObj* level, DopeSheetDrawingId drawing) const
    {
        return AS_DrawingKey{m_scene->GetDopeSheetId(), level->GetLevelId(), drawing};
    }
    int SelectedColumn() const
    {
        // The index counts visible columns in the exposure-sheet order, the same numbering that
        // the grid's columns use.
        return AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eDopeSheet).index;
    }
    // The program's current cell, set without telling anybody.
    void PlaceProgramAt(int frame, int column) const
    {
        // Emptying the selection first leaves just a position, so no range from an earlier step
        // mixes with it. As the window is not told, a test sees the grid move only after asking
        // for a refresh.
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, AS_COVisIdx(AS_COVisIdx::eDopeSheet, column));
    }
    static int PreferenceOf(const char* section)
    {
        // The default of -1 differs from both stored values, 0 and 1, so a preference that was
        // never written cannot pass for one that is switched off.
        return PR_Preferences::GetInstance().LoadUserPref(UT_String(section), UT_String(), -1);
    }
    GUT_CmdUI Update(void (CDopeSheetView::*handler)(GUT_CmdUI*)) const
    {
        GUT_CmdUI ui;
        // Starts enabled, so a disabled result must come from the handler. The object is new on
        // each call and carries no check mark or text over from an earlier query.
        ui.SetEnabled(true);
        (m_view.get()->*handler)(&ui);
        return ui;
    }

    // Members are destroyed in reverse order, so the project, declared first, outlives the window,
    // declared last. The scene and level pointers are plain references that the fixture never
    // deletes.
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::vector<AS_VectorGraphicLevelObj*> m_levels;
    std::unique_ptr<CDopeSheetView> m_view;
};

TEST_F(DopeSheetView, is_a_main_window_holding_the_controllers_panes_and_a_command_target)
{
    EXPECT_EQ(m_view->objectName(), QStringLiteral("DopeSheetView"));
    auto* vertical = m_view->findChild<QSplitter*>(QStringLiteral("verticalSplitter"));
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(m_view->centralWidget(), vertical);
    // window() climbs to the top-level widget, so this accepts the grid at any depth inside the
    // splitters. The button bar is held to a stricter test below: the window must be its direct
    // parent.
    EXPECT_EQ(Grid().window(), m_view.get());
    EXPECT_EQ(Grid().numCols(), m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet));
    EXPECT_EQ(Controller().GetButtonBar()->parentWidget(), m_view.get());
    EXPECT_EQ(Controller().GetMainWindow(), m_view.get());
    EXPECT_TRUE(Controller().IsRegistered());
    EXPECT_EQ(m_view->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(GUT_ActionTargetList::GetInstance().IsRegistred(m_view.get()));
    EXPECT_FALSE(m_view->IsDoDrag());

    // The address is kept only as a value to look up in the target list. It must not be
    // dereferenced after the reset.
    CDopeSheetView* gone = m_view.get();
    m_view.reset();
    EXPECT_FALSE(GUT_ActionTargetList::GetInstance().IsRegistred(gone));
}

TEST_F(DopeSheetView, selection_refreshes_asked_in_one_pass_become_one_full_if_any_is_full)
{
    m_view->show();
    // Lets the events caused by showing the window run first, so that the scroll position of 0 is
    // a settled starting point.
    QCoreApplication::processEvents();
    ASSERT_EQ(Grid().verticalScrollBar()->value(), 0);
    PlaceProgramAt(80, 1);
    m_view->UpdateSelection_deferred(false);
    // The full request stands between two plain ones, so the result can depend neither on the
    // first request nor on the last. One full request among the three must be enough.
    m_view->UpdateSelection_deferred(true);
    m_view->UpdateSelection_deferred(false);
    EXPECT_TRUE(m_view->IsSelectionUpdatePending());
    EXPECT_NE(Grid().currentIndex().row(), 80) << "nothing before the event loop runs";
    // Waiting runs the event loop, and only there does the gathered refresh take place. Until then
    // the requests have just set the pending state.
    QTest::qWait(30);
    EXPECT_FALSE(m_view->IsSelectionUpdatePending());
    EXPECT_EQ(Grid().currentIndex().row(), 80);
    EXPECT_EQ(Grid().currentIndex().column(), 1);
    EXPECT_GT(Grid().verticalScrollBar()->value(), 0) << "a full refresh brings the current cell into view";

    // The full mark fell with that refresh: a plain one keeps the scroll.
    Grid().verticalScrollBar()->setValue(0);
    // Row 90 is out of view too once the bar is back at 0, so a full mark left over from the first
    // refresh would show as a scroll. The current index must still move.
    PlaceProgramAt(90, 0);
    m_view->UpdateSelection_deferred(false);
    QTest::qWait(30);
    EXPECT_EQ(Grid().currentIndex().row(), 90);
    EXPECT_EQ(Grid().verticalScrollBar()->value(), 0);
}

TEST_F(DopeSheetView, pane_toggles_show_the_pane_and_survive_a_new_window_through_the_preferences)
{
    m_view->show();
    CZQVListBox* list = Controller().GetElementList();
    ASSERT_TRUE(list->isHidden()) << "hidden by default";
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateHideZQVListBox).IsChecked());
    // The handler toggles, whatever its name says: called on a hidden pane, it shows it.
    m_view->OnHideZQVListBox();
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateHideZQVListBox).IsCheckedInMenus());
    // The preference is written by the toggle itself, not when the window closes. The next part of
    // the test relies on that.
    EXPECT_EQ(PreferenceOf("ShowElementList"), 1);

    m_view->OnHideStaticLigthTable();
    EXPECT_EQ(PreferenceOf("ShowSLT"), 1);
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateHideStaticLigthTable).IsChecked());

    // A window made later (the next start) shows the panes as left.
    m_view = MakeView();
    // In the assignment the new window is built before the unique_ptr destroys the old one, so it
    // could only read what the toggles had already stored.
    m_view->show();
    EXPECT_FALSE(Controller().GetElementList()->isHidden());
    EXPECT_TRUE(Controller().GetShowStaticLightTable());

    // Twice gives the former value back.
    m_view->OnHideStaticLigthTable();
    // The stored value goes from 1 to 0 and back to 1, so a handler that merely set the value
    // would not pass both this check and the one for the element list.
    m_view->OnHideStaticLigthTable();
    EXPECT_EQ(PreferenceOf("ShowSLT"), 1);
    m_view->OnHideZQVListBox();
    EXPECT_TRUE(Controller().GetElementList()->isHidden());
    EXPECT_EQ(PreferenceOf("ShowElementList"), 0);
}

TEST_F(DopeSheetView, display_items_check_as_the_controller_shows_and_the_timer_paints_listed_cells)
{
    m_view->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateDopeSheetShowBmp).IsChecked());
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateUpdateallthumbnails).IsEnabled());
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateDopeSheetShowLevelName).IsChecked());
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateToggleAnnotation).IsChecked());
    // The starting value is read, not assumed, and the later checks are relative to it.
    const bool bars = Controller().GetShowTimingAsBar();
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateDopeSheetExposureWithText).IsChecked(), bars);

    m_view->OnDopeSheetShowLevelName();
    m_view->OnDopeSheetExposureWithText();
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateDopeSheetShowLevelName).IsChecked());
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateDopeSheetExposureWithText).IsChecked(), !bars);
    // The project stores the opposite sense: text instead of bars. If bars was true, the toggle
    // makes the controller show no bars and the setting for timing text becomes true, which equals
    // the old value of bars.
    EXPECT_EQ(m_project.GetTimelineSettings()->GetShowTimingText(), bars) << "kept with the project";

    m_view->OnDopeSheetShowBmp();
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateDopeSheetShowBmp).IsChecked());
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateUpdateallthumbnails).IsEnabled());
    EXPECT_TRUE(Controller().GetThumbnailTimer()->isActive());
    // The controller's timer reaches the window's tick, which renders the
    // current cell's drawing again (these drawings have no content, so
    // they are never up to date).
    AS_VectorGraphicLevelObj* level = m_levels[0];
    // The column is looked up from the level's id, so the test does not depend on where the order
    // places the level among the scene's other columns.
    PlaceProgramAt(1, m_scene->GetSPCompositionOrder()
                          ->GetVisIdxFromLevelId(AS_COVisIdx::eDopeSheet, level->GetLevelId())
                          .index);
    const std::size_t renders = Controller().GetThumbnailManager()->GetRenderCount();
    // Calling start on a running timer restarts it with the new interval, here 1 ms, so several
    // ticks fit in the 50 ms wait. Their exact number varies, hence the check for more renders and
    // not for a fixed count.
    Controller().GetThumbnailTimer()->start(1);
    QTest::qWait(50);
    EXPECT_GT(Controller().GetThumbnailManager()->GetRenderCount(), renders);
    m_view->OnDopeSheetShowBmp();
    EXPECT_FALSE(Controller().GetThumbnailTimer()->isActive());
}

TEST_F(DopeSheetView, the_grids_note_request_edits_the_element_note_as_one_undo_step)
{
    PlaceProgramAt(0, 1);
    AS_DopeSheetLevelObj* current = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    ASSERT_NE(current, nullptr);
    const std::string insert = UT_LoadString(UT_String("IDS_INSERT_ANNOT"), "DS_Strings").utf8();
    // While the element has no note the item carries the insert text. After the edit below the
    // text must differ, so the same item also serves for changing a note.
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateInsertLevelAnnotation).GetText().utf8(), insert);

    // The dialog shows; the person types a note and presses OK.
    bool typed = false;
    // The timer has to be set before the request, because the dialog blocks the caller in its own
    // event loop. The callback runs inside that loop and is what closes the dialog.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* field = dialog ? dialog->findChild<QPlainTextEdit*>() : nullptr;
        if (!dialog || !field)
            return;
        // The extra spaces are deliberate: those at the start and end are dropped and the three in
        // the middle become one, giving "walk cycle".
        field->setPlainText(QStringLiteral("  walk   cycle "));
        typed = true;
        dialog->accept();
    });
    Q_EMIT Grid().EditAnnotationRequested();
    ASSERT_TRUE(typed) << "no note dialog";
    EXPECT_EQ(current->GetAnnotation().utf8(), "walk cycle");
    EXPECT_NE(Update(&CDopeSheetView::OnUpdateInsertLevelAnnotation).GetText().utf8(), insert);

    m_project.GetUndoRedoManager()->Undo();
    EXPECT_TRUE(current->GetAnnotation().empty());

    // A cancelled dialog changes nothing and files nothing.
    m_project.GetUndoRedoManager()->Redo();
    QTimer::singleShot(50, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    m_view->OnInsertLevelAnnotation();
    EXPECT_EQ(current->GetAnnotation().utf8(), "walk cycle");
    // The last filed step should still be the accepted note, so one undo clears it. Had the cancel
    // filed a step, this undo would take back that one and the note would remain.
    m_project.GetUndoRedoManager()->Undo();
    EXPECT_TRUE(current->GetAnnotation().empty()) << "the cancel filed a step";
}

TEST_F(DopeSheetView, the_scene_menus_choice_makes_a_scene_current_and_the_current_one_changes_nothing)
{
    auto* second = new CDopeSheetObj;
    second->Initialize(m_project.GetNextDopeSheetId(), UT_String("Second"), m_project.GetMainPaletteList());
    second->AddDefaultLevelsForNewScene(500, 375);
    // With -1 as position the scene goes to the end: the first scene keeps index 0 and the new one
    // gets index 1.
    m_project.AddDopeSheet(second, -1);
    ASSERT_EQ(m_view->GetNumberOfScenes(), 2);
    EXPECT_EQ(m_view->GetSceneName(1), QStringLiteral("Second"));
    // Valid indices are 0 and 1 here, and an index past the end gives an empty name.
    EXPECT_TRUE(m_view->GetSceneName(2).isEmpty());
    EXPECT_EQ(m_view->GetCurrentScene(), 0);

    // The log starts only after the scene has been added, so notifications from adding it cannot
    // be mistaken for a change of scene.
    SceneLog log(m_project);
    // The current index, a negative one and one past the end are all ignored without any
    // notification.
    m_view->SetCurrentScene(0);
    m_view->SetCurrentScene(-1);
    m_view->SetCurrentScene(5);
    EXPECT_TRUE(log.kinds.empty());
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), m_scene);

    m_view->SetCurrentScene(1);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), second);
    EXPECT_TRUE(m_project.IsCurrDSaScene());
    // Only this kind is counted, so other scene notifications may accompany the change, but the
    // change itself must be told exactly once.
    EXPECT_EQ(
        std::count(log.kinds.begin(), log.kinds.end(), int(AS_DopeSheetUpdateData::eCurrentDopeSheetChanged)),
        1);
    EXPECT_EQ(m_view->GetCurrentScene(), 1);
    EXPECT_EQ(Grid().numCols(), second->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet))
        << "the grid follows the current scene";
}

TEST_F(DopeSheetView, the_media_sound_player_is_made_on_each_play_and_dropped_on_stop)
{
    EXPECT_EQ(Controller().GetMediaSoundPlayer(), nullptr);
    m_view->OnPlayMediaSound();
    ASSERT_NE(Controller().GetMediaSoundPlayer(), nullptr);
    // The player is created even when there is nothing to play, so its presence does not mean that
    // sound is running.
    EXPECT_FALSE(Controller().GetMediaSoundPlayer()->IsPlaying()) << "no media link under the position";
    m_view->OnPlayMediaSound();
    EXPECT_NE(Controller().GetMediaSoundPlayer(), nullptr);
    m_view->OnStopMediaSound();
    EXPECT_EQ(Controller().GetMediaSoundPlayer(), nullptr);
    // Stopping with no player present must be harmless.
    m_view->OnStopMediaSound();
    EXPECT_EQ(Controller().GetMediaSoundPlayer(), nullptr);
    m_view->OnPlayMediaSound(); // the window's end stops it
}

TEST_F(DopeSheetView, the_focus_goes_to_the_grid_and_a_resize_lists_the_cells_shown)
{
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    // A widget reports focus only while its window is the active one, so the window must be
    // exposed and activated before focus can be checked.
    QApplication::setActiveWindow(m_view.get());
    // Focus is first put elsewhere, so that finding it on the grid afterwards proves that the
    // window's handler passed it on.
    Controller().GetButtonBar()->setFocus();
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(m_view.get(), &focus);
    EXPECT_TRUE(Grid().hasFocus());

    for (AS_VectorGraphicLevelObj* level : m_levels)
        level->GetDrawing(0u)->SetDrawingObj(new GR_VectorDrawingObj);
    m_view->OnDopeSheetShowBmp();
    PlaceProgramAt(0, 0);
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eDopeSheet, 0, 0, 3, 0);
    // Each of the two levels' four cells is reported with false and the current entry is reset,
    // which leaves the queue empty. Whatever is in it later was listed by the resize.
    DS_RefreshThumbSys& refresh = *Controller().GetRefreshList();
    for (const AS_VectorGraphicLevelObj* level : m_levels)
        for (long frame = 0; frame < 4; ++frame)
            refresh.UpdateGlobal(level->GetLevelId(), frame, false);
    refresh.ResetCurrent();
    ASSERT_TRUE(refresh.GetQueue().empty());
    // The size must differ from the current one, since Qt sends no resize event for an unchanged
    // size.
    m_view->resize(640, 420);
    QCoreApplication::processEvents();
    EXPECT_FALSE(refresh.GetQueue().empty()) << "the resize did not list the cells shown";
}

TEST_F(DopeSheetView, the_element_colour_item_opens_the_picker_whose_choice_colours_the_column)
{
    PlaceProgramAt(0, 1);
    const AS_DopeSheetLevelObj* current = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    ASSERT_NE(current, nullptr);
    m_view->OnChangeElementColor();
    // The picker is a single shared instance that outlives the window, so whoever is its listener
    // has to be released when the window ends.
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    ASSERT_EQ(picker.GetListener(), &Controller().ColumnColour());
    const PR_UserColorSettings::ColumnSettings before =
        m_project.GetTimelineSettings()->GetSettingForLevelObj(*current);
    // The colour is read for the style the picker itself holds. Only red, green and blue are
    // compared, not alpha.
    const CM_Rgba shown = picker.GetColor().GetColor().GetColor(picker.GetColor().GetStyle());
    EXPECT_EQ((std::vector<int>{shown.r, shown.g, shown.b}),
              (std::vector<int>{before.red, before.green, before.blue}))
        << "the picker shows the column's colour";

    CM_SingleVersionColor picked(UT_String("picked"), CM_Color::kSolid, CM_ColorId_t(), false);
    // A single marker at position 0.0 defines the solid colour, and its 90, 80, 70 must arrive
    // unchanged in the column settings.
    picked.GetColor().AddColorMarker(picked.GetStyle(), CM_GradientData(0.0, CM_Rgba(90, 80, 70, 255), 0));
    picker.OnColorChange(picked);
    const PR_UserColorSettings::ColumnSettings after =
        m_project.GetTimelineSettings()->GetSettingForLevelObj(*current);
    EXPECT_EQ((std::vector<int>{after.red, after.green, after.blue}), (std::vector<int>{90, 80, 70}));

    // The window's end lets go of the picker.
    m_view.reset();
    EXPECT_EQ(picker.GetListener(), nullptr);
}

TEST_F(DopeSheetView, drawings_of_the_project_are_pinned_once_and_unknown_keys_are_refused)
{
    const AS_DrawingKey key = KeyOf(m_levels[0], m_levels[0]->GetDrawing(0u)->GetDrawingId());
    // Without a light table the call returns false, even for a key that is valid.
    EXPECT_FALSE(m_view->Add2Slt(key)) << "no light table yet";
    DS_StaticLightTableControl table;
    m_view->SetLightTableCtrl(&table);
    EXPECT_TRUE(m_view->Add2Slt(key));
    EXPECT_FALSE(m_view->Add2Slt(key)) << "already pinned";
    // Level B exists but has no drawing 999, so a known scene and level are not enough to pin.
    EXPECT_FALSE(m_view->Add2Slt(KeyOf(m_levels[1], 999)));
    EXPECT_FALSE(m_view->Add2Slt(AS_DrawingKey{}));
    // Of the five calls only one succeeded, so the refused ones left nothing in the table.
    EXPECT_EQ(table.GetElements().size(), 1u);
}

TEST_F(DopeSheetView, element_steps_select_whole_columns_from_the_first_and_stop_at_the_ends)
{
    // Emptied before the log is attached, so this change is not among the notifications counted
    // below.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    IteratorLog log;
    ASSERT_TRUE(m_view->NextLevel());
    EXPECT_EQ(SelectedColumn(), 0) << "nothing was selected: the first column";
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsWholeLevels());
    const int columns = m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet);
    // Ends because NextLevel returns false at the last column instead of wrapping round to the
    // first.
    while (m_view->NextLevel()) {
    }
    EXPECT_EQ(SelectedColumn(), columns - 1);
    ASSERT_TRUE(m_view->PreviousLevel());
    EXPECT_EQ(SelectedColumn(), columns - 2);
    // With 5 columns, for example, five forward steps select columns 0 to 4, the sixth is refused,
    // and one step back selects column 3. That makes 6 notifications, so a refused step must send
    // none.
    EXPECT_EQ(log.kinds.size(), static_cast<std::size_t>(columns) + 1);
    for (int kind : log.kinds)
        EXPECT_EQ(kind, AS_CellIteratorObserverData::ePositionOrSelectionChanged);
    // The grid shows the whole column the step selected.
    QTest::qWait(30);
    // The grid catches up in the event loop, not during the step, hence the wait before its
    // selection is read.
    EXPECT_TRUE(Grid().selectionModel()->isColumnSelected(columns - 2, QModelIndex()));
}

} // namespace
