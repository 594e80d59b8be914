// The timeline window: three panes over one row list, kept in step (the
// vertical scroll, the current frame, the playback range), the extra view
// shown and hidden by the main view's button, the rows rebuilt before a
// paint and a fitted range fitted again when the rows change. The
// project-bound timeline carries frame and range to the program.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_CmdUI.h"
#include "GUT_NullTarget.h"
#include "PR_TestStore.h"
#include "SPO_SettingsMgr.h"
#include "TL_FakeWindow.h"
#include "TL_NativeControlsQT.h"
#include "TL_PallixTimeline.h"
#include "TL_RowFixture.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"

#include <QCoreApplication>
#include <QList>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using Flags = PL_Keyboard::Flags;

// A splitter whose panes are fake windows; it records what is shown.
class FakeSplitter : public TL_SplitterWindowImplementation
{
public:
    // The list index is the pane index, because panes are appended in the order the timeline asks
    // for them. The raw pointers let a test look at a pane; this class does not delete them.
    TL_BasicWindowImplementation* CreateBasicWindowImplementation() override
    {
        panes.push_back(new FakeWindowImplementation);
        return panes.back();
    }
    void SetVisible(bool on) override { visible = on; }
    // Shows are logged as the index and hides as -1 minus the index, so that pane 0 stays
    // distinct: showing pane 1 logs 1, hiding it logs -2, hiding pane 0 logs -1.
    void ShowBasicWindow(int index, bool show) override { shown << (show ? index : -1 - index); }

    std::vector<FakeWindowImplementation*> panes;
    QList<int> shown;
    bool visible = true;
};

// Rows that log requests to rebuild instead of rebuilding, so the rows a test adds by hand stay
// put. The effective range is fixed at start 3 with a settable length, 20 frames giving 3 to 22.
class CountingRows : public TL_TestRows
{
public:
    void Update(bool restore) override { updates << restore; }
    int GetEffectiveStartFrame() const override { return 3; }
    int GetEffectiveNumberOfFrames(bool) const override { return frames; }
    QList<bool> updates;
    int frames = 20;
};

// The window without a program: a fitted range is the rows' range.
class TestTimeline : public TL_Timeline
{
public:
    explicit TestTimeline(TL_SplitterWindowImplementation* splitter) : TL_Timeline(splitter) {}
    // Counts before looking for rows, so a call without a list counts too. The end is inclusive:
    // start 3 and 20 frames end at 3 + 20 - 1 = 22.
    void AdjustPlaybackRange(bool redraw) override
    {
        ++adjusts;
        if (TL_LayerList* rows = GetLayerList()) {
            // The start is set without a repaint and the end passes on the caller's flag, so both
            // changes share one repaint.
            SetPlaybackStartFrame(rows->GetEffectiveStartFrame(), false);
            SetPlaybackEndFrame(rows->GetEffectiveStartFrame() + rows->GetEffectiveNumberOfFrames(true) - 1,
                                redraw);
        }
    }
    // The start and stop of a cursor drag are logged as two ids in one list, which lets a test
    // check their order as well as their number.
    void StartDragCurrentFrame() override { drags << 9898; }
    void StopDragCurrentFrame() override { drags << 9899; }
    int adjusts = 0;
    QList<int> drags;
};

// The unbound timeline over 30 rows and fake panes. Declaration order matters: the splitter is
// made before the timeline that takes it, and the rows are destroyed after the timeline that
// points at them.
class TimelineWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 30; ++i)
            m_rows.Add(new TL_PlainRow(UT_String("r"), 0, i, 10));
        m_timeline.SetLayerList(&m_rows);
        m_timeline.Update();
    }
    FakeWindowImplementation* Pane(int i) { return m_splitter->panes[std::size_t(i)]; }
    TL_LayersView& Layers() { return *m_timeline.GetLayersView(); }
    TL_TracksView& Main() { return *m_timeline.GetTracksView(); }
    TL_TracksView& Extra() { return *m_timeline.GetExtraTracksView(); }
    // A click on the main view's button, top right.
    void PressButton()
    {
        // The press returns the control that took it, and the release has to carry that same
        // control for the click to finish there.
        TL_VisualControl* capture = Main().OnLeftButtonDown(392, 10, Flags::FromBits(0));
        Main().OnLeftButtonUp(392, 10, Flags::FromBits(0), capture);
    }
    // A click on a view's ruler at a cell (8 pixels a cell).
    static void ClickRuler(TL_TracksView& view, int cell)
    {
        // Four pixels in is the middle of the cell: cell 12 gives x = 100, and 100 / 8 is 12
        // again.
        TL_VisualControl* capture = view.OnLeftButtonDown(cell * 8 + 4, 10, Flags::FromBits(0));
        view.OnLeftButtonUp(cell * 8 + 4, 10, Flags::FromBits(0), capture);
    }

    CountingRows m_rows;
    FakeSplitter* m_splitter = new FakeSplitter;
    TestTimeline m_timeline{m_splitter};
};

TEST_F(TimelineWindow, panes_are_made_left_to_right_and_the_extra_view_starts_hidden)
{
    ASSERT_EQ(m_splitter->panes.size(), 3u);
    EXPECT_EQ(Layers().GetImplementation(), Pane(TL_Timeline::kLayersPane));
    EXPECT_EQ(Extra().GetImplementation(), Pane(TL_Timeline::kExtraTracksPane));
    EXPECT_EQ(Main().GetImplementation(), Pane(TL_Timeline::kTracksPane));
    // -2 stands for pane 1 hidden, the one call logged while the timeline was set up.
    EXPECT_EQ(m_splitter->shown, QList<int>({-2}));
    EXPECT_FALSE(m_timeline.IsExtraTracksViewShown());
    EXPECT_NE(Main().GetButton(), nullptr);
    EXPECT_EQ(Extra().GetButton(), nullptr);
    EXPECT_EQ(m_rows.GetLayersView(), &Layers());
    EXPECT_EQ(m_rows.GetTracksView(), &Main());
    EXPECT_EQ(Extra().GetTracksControl().GetHeight(), 30 * 19);

    // Another list takes the views; the first one is told nothing more.
    CountingRows other;
    m_timeline.SetLayerList(&other);
    EXPECT_EQ(m_rows.GetLayersView(), nullptr);
    EXPECT_EQ(other.GetTracksView(), &Main());
    const int adjusts = m_timeline.adjusts;
    m_rows.NotifyListeners(0);
    EXPECT_EQ(m_timeline.adjusts, adjusts);
    // other is a local and is destroyed before the fixture's timeline, so it is taken off first;
    // this also shows that null clears the old list's views.
    m_timeline.SetLayerList(nullptr);
    EXPECT_EQ(other.GetLayersView(), nullptr);
}

// Creates the timeline's window 220 pixels high (under 12 rows) and shows it.
QWidget* ShowTimelineWindow(TL_Timeline& timeline)
{
    timeline.Create();
    auto* splitter = static_cast<QWidget*>(timeline.GetImplementation()->GetNativeWindow());
    if (splitter) {
        splitter->resize(1200, 220);
        splitter->show();
        // Layout and scroll ranges settle through posted events, so these are run before a test
        // reads a scroll bar.
        QCoreApplication::processEvents();
    }
    return splitter;
}

// The user scrolls with the panes' real scroll bars.
TEST(TimelineWindowOnScreen, scrolling_one_pane_scrolls_the_other_two)
{
    // Declared before the timeline, so the rows outlive it.
    CountingRows rows;
    for (int i = 0; i < 30; ++i)
        rows.Add(new TL_PlainRow(UT_String("r"), 0, i, 10));
    TestTimeline timeline(new TL_SplitterWindowQT(nullptr));
    timeline.SetLayerList(&rows);
    ASSERT_NE(ShowTimelineWindow(timeline), nullptr);
    timeline.Update();
    // Reaches the QScrollBar beneath the toolkit-neutral bar. Setting its value emits
    // valueChanged, the same signal that a drag by the user ends in.
    const auto bar = [](TL_ScrollVisualControl& scroll) {
        return static_cast<TL_ScrollBarQT*>(scroll.GetVerticalBar().GetImplementation())->GetScrollBar();
    };
    TL_LayersView& layers = *timeline.GetLayersView();
    TL_TracksView& main = *timeline.GetTracksView();
    TL_TracksView& extra = *timeline.GetExtraTracksView();
    // setValue cuts values off at the maximum, so a shorter range would make the steps below fail
    // for the wrong reason. They are whole rows of 19 pixels: 57 is three, 114 six and 19 one.
    ASSERT_GE(bar(layers.GetScrollArea())->maximum(), 114);

    bar(layers.GetScrollArea())->setValue(57);
    EXPECT_EQ(main.GetYScrollPosition(), 57);
    EXPECT_EQ(extra.GetYScrollPosition(), 57);
    EXPECT_EQ(bar(main.GetScrollArea())->value(), 57);

    // The extra pane is still hidden, yet moving its bar has to carry the other two along.
    bar(extra.GetScrollArea())->setValue(114);
    EXPECT_EQ(layers.GetYScrollPosition(), 114);
    EXPECT_EQ(main.GetYScrollPosition(), 114);

    bar(main.GetScrollArea())->setValue(19);
    EXPECT_EQ(layers.GetYScrollPosition(), 19);
    EXPECT_EQ(extra.GetYScrollPosition(), 19);
    EXPECT_EQ(bar(layers.GetScrollArea())->value(), 19);
}

TEST_F(TimelineWindow, the_current_frame_moved_in_any_view_reaches_the_others)
{
    // The click goes to the extra view while it is hidden, and lands in the ruler at x = 12 * 8 +
    // 4 = 100.
    ClickRuler(Extra(), 12);
    EXPECT_EQ(Extra().GetCurrentFrame(), 12);
    EXPECT_EQ(Main().GetCurrentFrame(), 12);
    EXPECT_EQ(Main().GetTracksControl().GetCurrentFrame(), 12);
    EXPECT_EQ(Layers().GetCurrentFrame(), 12);
    EXPECT_EQ(m_timeline.drags, QList<int>({9898, 9899})) << "a cursor drag begins and ends";

    ClickRuler(Main(), 7);
    EXPECT_EQ(Extra().GetCurrentFrame(), 7);
    EXPECT_EQ(Layers().GetCurrentFrame(), 7);

    // A frame typed into the main view's dialog too.
    Pane(TL_Timeline::kTracksPane)->answer = 31;
    // The dialog counts frames from 1 and the views from 0, so the typed 31 becomes frame 30.
    Main().ChangeCurrentFrame();
    EXPECT_EQ(Extra().GetCurrentFrame(), 30);
    EXPECT_EQ(Layers().GetCurrentFrame(), 30);
}

TEST_F(TimelineWindow, the_button_shows_and_hides_the_extra_view_which_follows_unseen)
{
    PressButton();
    EXPECT_TRUE(m_timeline.IsExtraTracksViewShown());
    EXPECT_EQ(m_splitter->shown, QList<int>({-2, 1}));
    PressButton();
    EXPECT_FALSE(m_timeline.IsExtraTracksViewShown());
    EXPECT_EQ(m_splitter->shown, QList<int>({-2, 1, -2}));

    // Hidden, it takes every range and frame change without painting.
    FakeWindowImplementation* extra = Pane(TL_Timeline::kExtraTracksPane);
    // Emptied first so that it holds just the repaints asked for from here on.
    extra->invalidated.clear();
    // The setters ask for a repaint with true, so an empty list below means the hidden pane
    // suppressed it, not that nobody asked.
    m_timeline.SetPlaybackFreeRange(true, true);
    m_timeline.SetPlaybackStartFrame(4, true);
    m_timeline.SetPlaybackEndFrame(40, true);
    m_timeline.SetCurrentFrame(25, true);
    m_timeline.Update();
    EXPECT_TRUE(Extra().IsPlaybackRangeFree());
    EXPECT_EQ(Extra().GetStartFrameRange(), 4);
    EXPECT_EQ(Extra().GetEndFrameRange(), 40);
    EXPECT_EQ(Extra().GetCurrentFrame(), 25);
    EXPECT_TRUE(extra->invalidated.empty());
    EXPECT_EQ(Main().GetEndFrameRange(), 40);
    // The visible pane was repainted by the same calls, which is the control for the empty list
    // above.
    EXPECT_FALSE(Pane(TL_Timeline::kTracksPane)->invalidated.empty());

    PressButton();
    EXPECT_FALSE(extra->invalidated.empty()) << "shown, it is painted";
}

TEST_F(TimelineWindow, range_changes_in_one_tracks_view_reach_the_other)
{
    // Switching to a free range runs the refit once, so the free range begins at the rows' own 3
    // to 22.
    Main().PlaybackRangeFree();
    EXPECT_TRUE(Extra().IsPlaybackRangeFree());
    EXPECT_EQ(m_timeline.adjusts, 1);

    // The typed frames are counted from 1: 9 becomes 8 in the other view, and 50 becomes 49.
    Pane(TL_Timeline::kExtraTracksPane)->answer = 9;
    Extra().ChangePlaybackStartFrame();
    EXPECT_EQ(Main().GetStartFrameRange(), 8);
    Pane(TL_Timeline::kTracksPane)->answer = 50;
    Main().ChangePlaybackEndFrame();
    EXPECT_EQ(Extra().GetEndFrameRange(), 49);

    // Back to a fitted range from the extra view: both fit the rows.
    Extra().PlaybackRangeAutomaticFit();
    // The edits 8 and 49 are dropped for the rows' range, 3 to 3 + 20 - 1 = 22, in both views.
    EXPECT_FALSE(Main().IsPlaybackRangeFree());
    EXPECT_EQ(Main().GetStartFrameRange(), 3);
    EXPECT_EQ(Main().GetEndFrameRange(), 22);
    EXPECT_EQ(Extra().GetEndFrameRange(), 22);
}

TEST_F(TimelineWindow, changed_rows_refit_a_fitted_range_and_paints_rebuild_marked_rows)
{
    m_rows.frames = 60;
    // A row notification makes a fitted timeline refit: 60 frames from 3 end at 62.
    m_rows.NotifyListeners(0);
    EXPECT_EQ(m_timeline.adjusts, 1);
    EXPECT_EQ(Main().GetEndFrameRange(), 62);
    EXPECT_EQ(Extra().GetEndFrameRange(), 62);

    // Turning the flag on directly does not refit, unlike the view's own command, so the count
    // stays at 1.
    m_timeline.SetPlaybackFreeRange(true, false);
    m_rows.frames = 5;
    m_rows.NotifyListeners(0);
    EXPECT_EQ(m_timeline.adjusts, 1) << "a free range stays where the user put it";
    EXPECT_EQ(Main().GetEndFrameRange(), 62);

    m_rows.updates.clear();
    TL_Picture picture(400, 200);
    Main().OnPaint(&picture.Toolbox(), UT_Rect(0, 0, 400, 200));
    Layers().OnPaint(&picture.Toolbox(), UT_Rect(0, 0, 400, 200));
    // Each of the two paints asks the rows for one update, with the restore flag off.
    EXPECT_EQ(m_rows.updates, QList<bool>({false, false}));
}

// The project-bound timeline over a project, its settings and the program's
// position.
class BoundTimeline : public PR_TestStore,
                      public SPO_SettingsObserverInterface,
                      public AS_CellIteratorObserverInterface
{
protected:
    void SetUp() override
    {
        // The store's SetUp runs first and its TearDown last, so the project and the observers are
        // handled while the store is in place.
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("A"), scene->GetNextLevelId()));
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        // The fixture itself counts as one observer of the settings, which is why the tests expect
        // 2 with a timeline bound and 1 without.
        m_settings->AddObserver(this);
        AS_GlobalCellIteratorObservable.AddObserver(this);
        // The observable is global and keeps its frame from test to test, so each test starts it
        // at 0.
        AS_GlobalCellIteratorObservable.SetCurrentFrame(0);
    }
    void TearDown() override
    {
        // The global observable outlives the fixture; a registration left behind would have it
        // call a destroyed object in a later test.
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
        m_settings->RemoveObserver(this);
        PR_TestStore::TearDown();
    }
    void OnUpdateSPSettings(const SPO_SettingsUpdateData& data) override { m_codes << data.code; }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override { m_kinds << data.kind; }

    // Made before the settings and destroyed after them, since the settings manager was given its
    // address.
    CAnimationSetObj m_project;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    QList<int> m_codes;
    QList<int> m_kinds;
};

TEST_F(BoundTimeline, the_range_is_the_settings_range_either_way)
{
    TL_PallixTimeline timeline(new FakeSplitter);
    // Counted with the timeline made but not yet bound, so the two extra observers come from
    // ConnectToDataSet.
    const std::size_t before = AS_GlobalCellIteratorObservable.CountObservers();
    // The settings' setters store without announcing: m_codes is still empty after them although
    // the fixture is listening.
    m_settings->SetPlaybackFreeRange(true);
    m_settings->SetPlaybackStartFrame(2);
    m_settings->SetPlaybackEndFrame(30);
    timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, m_settings.get());
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), before + 2) << "the timeline and its rows";
    EXPECT_EQ(m_settings->CountObservers(), 2u);
    EXPECT_TRUE(timeline.GetTracksView()->IsPlaybackRangeFree());
    EXPECT_EQ(timeline.GetTracksView()->GetStartFrameRange(), 2);
    EXPECT_EQ(timeline.GetExtraTracksView()->GetEndFrameRange(), 30);
    EXPECT_TRUE(m_codes.isEmpty()) << "taking the settings' values announces nothing";

    // The same project again changes nothing, even with other settings.
    SPO_SettingsMgr other(&m_project);
    timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, &other);
    EXPECT_EQ(timeline.GetSettings(), m_settings.get());

    // 2 is the start already, and an equal value is not announced.
    timeline.SetPlaybackStartFrame(2, true);
    EXPECT_TRUE(m_codes.isEmpty());
    timeline.SetPlaybackStartFrame(5, true);
    timeline.SetPlaybackEndFrame(12, true);
    EXPECT_EQ(m_settings->GetPlaybackStartFrame(), 5);
    EXPECT_EQ(m_settings->GetPlaybackEndFrame(), 12);
    // Code 6 stands for the start frame and 7 for the end frame, each sent once.
    EXPECT_EQ(m_codes, QList<int>({6, 7}));

    // Changes made elsewhere move the markers, but for the free flag.
    m_settings->SetPlaybackStartFrame(7);
    SPO_SettingsUpdateData data;
    data.code = SPO_SettingsUpdateData::kPlaybackStartFrame;
    // A change from elsewhere takes two steps, the silent setter and this announcement, whose code
    // says which value to read again.
    m_settings->UpdateAllObserver(nullptr, data);
    EXPECT_EQ(timeline.GetTracksView()->GetStartFrameRange(), 7);
    EXPECT_EQ(timeline.GetExtraTracksView()->GetStartFrameRange(), 7);
    m_settings->SetPlaybackFreeRange(false);
    data.code = SPO_SettingsUpdateData::kPlaybackFreeRange;
    m_settings->UpdateAllObserver(nullptr, data);
    EXPECT_TRUE(timeline.GetTracksView()->IsPlaybackRangeFree());

    timeline.ConnectToDataSet(nullptr, nullptr, nullptr);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), before);
    EXPECT_EQ(m_settings->CountObservers(), 1u);
}

// What each scene notification does to the rows, the selection, the solo
// mode and the current frame.
TEST_F(BoundTimeline, scene_notifications_rebuild_the_rows_now_later_or_not_at_all)
{
    CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
    for (const char* name : {"B", "C"})
        scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    TL_PallixTimeline timeline(new FakeSplitter);
    timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, m_settings.get());
    TL_PallixLayerList& rows = *timeline.GetLayerList();
    const int all = order->GetSize();
    ASSERT_EQ(rows.GetNumberOfInternalLayers(), all);
    // Sends a notification the way the program does, through the project's proxy. The scene stays
    // null unless a case needs it, and null counts as not being the current scene.
    auto tell = [&](AS_DopeSheetUpdateData::enSubject subject, AS_DopeSheetUpdateData::enNotifKind kind,
                    CDopeSheetObj* about = nullptr) {
        AS_DopeSheetUpdateData data;
        data.subject = subject;
        data.kind = kind;
        data.scene = about;
        m_project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
    };
    auto selectRow = [&](int node) {
        TL_Selection one;
        one.AddLayer(node);
        one.SetCurrentSelectedLayer(node);
        rows.SetInternalSelection(one);
    };
    using Data = AS_DopeSheetUpdateData;

    // Kind 6 is ignored whole: not even the program's frame is taken.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(7);
    // The program stands at 7 while the view still shows 0, so a frame of 0 afterwards proves the
    // notification was skipped.
    tell(Data::eSceneSubject, Data::eBeforeCurrentDopeSheetChanged);
    EXPECT_EQ(timeline.GetTracksView()->GetCurrentFrame(), 0);
    tell(Data::eDrawingSubject, Data::eDrawingNameChanged);
    EXPECT_EQ(timeline.GetTracksView()->GetCurrentFrame(), 7) << "others end by taking the frame";

    // A level removed the way of kind 17 waits for the next update; one of
    // kind 9 rebuilds at once, the selection kept.
    const DopeSheetLevelId b = order->GetLevelId(1);
    // Levels are remembered by id, since indexes shift when one is removed.
    const DopeSheetLevelId c = order->GetLevelId(0);
    selectRow(order->GetIdxFromLevelId(c));
    // The scene is already one level short here, but the rows learn of it from the notifications
    // alone.
    order->DeleteLevel(order->GetIdxFromLevelId(b), false);
    tell(Data::eLevelSubject, Data::eLevelsRemoved);
    EXPECT_EQ(rows.GetNumberOfInternalLayers(), all) << "kind 17 leaves the rows";
    tell(Data::eLevelSubject, Data::eLevelRemoved);
    ASSERT_EQ(rows.GetNumberOfInternalLayers(), all - 1);
    EXPECT_EQ(rows.FindInternalLayerIndexFromLevelId(b), -1);
    TL_Selection kept = rows.GetInternalSelection();
    ASSERT_EQ(kept.GetNumberOfLayers(), 1);
    EXPECT_EQ(kept.GetFirstLayer(), rows.FindInternalLayerIndexFromLevelId(c));

    // The scene shown afresh: rows made new, the program's selection taken,
    // solo mode off.
    rows.SetSoloMode(true);
    // Kept to compare addresses; the rebuild replaces the row, so it must not be dereferenced
    // afterwards.
    TL_Layer* before = rows.GetInternalLayer(0);
    // The program's selection is emptied while the rows still have c selected, so a count of 0
    // shows which of the two was taken.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    timeline.OnSceneModeSwitch();
    EXPECT_TRUE(timeline.IsInSceneMode());
    EXPECT_FALSE(rows.IsInSoloMode());
    EXPECT_EQ(rows.GetInternalSelection().GetNumberOfLayers(), 0) << "not restored";
    ASSERT_EQ(rows.GetNumberOfInternalLayers(), all - 1);
    EXPECT_NE(rows.GetInternalLayer(0), before) << "the rows were made again";

    // The current scene about to go: everything is emptied and rebuilt at
    // the next update; another scene about to go keeps the selection.
    selectRow(0);
    tell(Data::eSceneSubject, Data::eDopeSheetAboutToBeDeleted, nullptr);
    EXPECT_EQ(rows.GetInternalSelection().GetNumberOfLayers(), 1) << "not the current scene";
    rows.SetSoloMode(true);
    // The notification comes before the deletion, so the rows have to let go of the scene's levels
    // at once.
    tell(Data::eSceneSubject, Data::eDopeSheetAboutToBeDeleted, scene);
    EXPECT_EQ(rows.GetNumberOfInternalLayers(), 0);
    EXPECT_EQ(rows.GetInternalSelection().GetNumberOfLayers(), 0);
    EXPECT_FALSE(rows.IsInSoloMode());
    // Nothing has deleted the scene here, so the next update finds its levels and makes the all -
    // 1 rows again.
    rows.Update(true);
    EXPECT_EQ(rows.GetNumberOfInternalLayers(), all - 1);

    // A motion point moved: the views repaint, the rows stay as they are.
    TL_Layer* row = rows.GetInternalLayer(0);
    tell(Data::eScenePlanningSubject, Data::eMotionPointChanged);
    EXPECT_EQ(rows.GetInternalLayer(0), row);
    timeline.ConnectToDataSet(nullptr, nullptr, nullptr);
}

// The context menus' actions reach the rows through the command handler's
// slots, as the program routes them by name.
TEST_F(BoundTimeline, the_menu_actions_reach_the_rows_through_the_command_slots)
{
    TL_TimelineCommandQT commands;
    TL_PallixTimeline timeline(new FakeSplitter);
    commands.SetTimeline(&timeline);
    timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, m_settings.get());
    TL_PallixLayerList& rows = *timeline.GetLayerList();
    AS_SPCompositionOrder* order = m_project.GetCurrentDopeSheet()->GetSPCompositionOrder();
    const int a = order->GetIdxFromLevelId(order->GetLevelId(0));
    // The leading 1 is what Qt's SLOT() macro puts before a signature; these strings have to be
    // written that way to name a slot.
    for (const char* slot : {"1OnLock()", "1OnUnlockAll()", "1OnAddPegReparent()",
                             "1OnDopeSheetDeleteElement()", "1OnDetachFromParent()", "1OnSelectChildren()",
                             "1OnShowSoundWaveforms()", "1OnSoundPlayback()", "1OnElementBringToFront()",
                             "1OnElementBringForward()", "1OnElementSendBackward()", "1OnElementSendToBack()",
                             "1OnAttachToNextObject()", "1OnCollapseExpand()", "1OnShowEffectParameters()"})
        EXPECT_TRUE(GUT_NullTarget::RespondsToSlot(&commands, slot)) << slot;

    rows.SetInternalSelection(TL_Selection(a));
    // Setting the selection and announcing it are separate steps; listeners hear of it here.
    rows.NotifySelectionListeners();
    // The first row: nothing in front of it, something behind it.
    auto enabled = [&](const char* slot) {
        // A fresh GUT_CmdUI for each question, so no answer carries over. The update slot's name
        // is derived from the action's.
        GUT_CmdUI cmd;
        GUT_NullTarget::ValidateAction(&commands, slot, GUT_NullTarget::GenerateUpdateSlotName(slot), cmd);
        return cmd.IsEnabled();
    };
    // The four checks below hold for the first row, so this is made certain beforehand.
    ASSERT_EQ(a, 0);
    EXPECT_FALSE(enabled("1OnElementBringForward()"));
    EXPECT_FALSE(enabled("1OnElementBringToFront()"));
    EXPECT_TRUE(enabled("1OnElementSendBackward()"));
    EXPECT_TRUE(enabled("1OnElementSendToBack()"));
    EXPECT_FALSE(enabled("1OnChangeNumberOfLoops()")) << "a drawing has no loops";
    EXPECT_FALSE(enabled("1OnChangeDuration()")) << "a drawing's cells time it";
    GUT_CmdUI collapse;
    GUT_NullTarget::ValidateAction(&commands, "1OnCollapseExpand()", "1OnUpdateCollapseExpand(GUT_CmdUI*)",
                                   collapse);
    EXPECT_TRUE(collapse.IsEnabled());
    // Locks the selected row's level, read back from the composition order and not from the row,
    // so the whole way to the scene is covered.
    GUT_NullTarget::PerformAction(&commands, "1OnLock()");
    EXPECT_TRUE(order->GetLevelPtr(unsigned(a))->IsScenePlanningLocked());
    GUT_NullTarget::PerformAction(&commands, "1OnUnlockAll()");
    EXPECT_FALSE(order->GetLevelPtr(unsigned(a))->IsScenePlanningLocked());

    GUT_CmdUI waveforms;
    GUT_NullTarget::ValidateAction(&commands, "1OnShowSoundWaveforms()",
                                   "1OnUpdateShowSoundWaveforms(GUT_CmdUI*)", waveforms);
    // The mark tells the present state and the text the next action, so a checked item reads Hide
    // and an unchecked one Show.
    EXPECT_TRUE(waveforms.IsChecked());
    EXPECT_EQ(waveforms.GetText().ToQString(), "Hide Sound Waveforms");
    GUT_NullTarget::PerformAction(&commands, "1OnShowSoundWaveforms()");
    EXPECT_FALSE(rows.MustDrawSoundWaveforms());
    GUT_CmdUI hidden;
    GUT_NullTarget::ValidateAction(&commands, "1OnShowSoundWaveforms()",
                                   "1OnUpdateShowSoundWaveforms(GUT_CmdUI*)", hidden);
    EXPECT_FALSE(hidden.IsChecked());
    EXPECT_EQ(hidden.GetText().ToQString(), "Show Sound Waveforms");

    // The sound toggles say what choosing them does.
    auto validate = [&](const char* slot, const char* update) {
        GUT_CmdUI cmd;
        GUT_NullTarget::ValidateAction(&commands, slot, update, cmd);
        return cmd;
    };
    GUT_CmdUI playing = validate("1OnSoundPlayback()", "1OnUpdateSoundPlayback(GUT_CmdUI*)");
    EXPECT_TRUE(playing.IsChecked());
    EXPECT_EQ(playing.GetText().ToQString(), "Turn Off Sound Playback");
    GUT_CmdUI scrubbingOn = validate("1OnSoundScrubbing()", "1OnUpdateSoundScrubbing(GUT_CmdUI*)");
    EXPECT_TRUE(scrubbingOn.IsEnabled());
    EXPECT_EQ(scrubbingOn.GetText().ToQString(), "Turn Off Sound Scrubbing");
    GUT_NullTarget::PerformAction(&commands, "1OnSoundPlayback()");
    EXPECT_FALSE(timeline.GetSoundPlayback());
    GUT_CmdUI silent = validate("1OnSoundPlayback()", "1OnUpdateSoundPlayback(GUT_CmdUI*)");
    EXPECT_FALSE(silent.IsChecked());
    EXPECT_EQ(silent.GetText().ToQString(), "Turn On Sound Playback");
    GUT_CmdUI scrubbing = validate("1OnSoundScrubbing()", "1OnUpdateSoundScrubbing(GUT_CmdUI*)");
    EXPECT_FALSE(scrubbing.IsEnabled()) << "no scrubbing without sound";
    // Scrubbing keeps its own setting: playback off disables the item but leaves its mark.
    EXPECT_TRUE(scrubbing.IsChecked());
    // PerformAction calls the slot even though the item is disabled, and scrubbing's setting
    // flips, as the changed text shows.
    GUT_NullTarget::PerformAction(&commands, "1OnSoundScrubbing()");
    EXPECT_EQ(validate("1OnSoundScrubbing()", "1OnUpdateSoundScrubbing(GUT_CmdUI*)").GetText().ToQString(),
              "Turn On Sound Scrubbing");

    // No effect row selected: the effect-parameters item is off and unmarked.
    GUT_CmdUI parameters = validate("1OnShowEffectParameters()", "1OnUpdateShowEffectParameters(GUT_CmdUI*)");
    EXPECT_FALSE(parameters.IsEnabled());
    EXPECT_FALSE(parameters.IsChecked());

    GUT_CmdUI remove;
    GUT_NullTarget::ValidateAction(&commands, "1OnDopeSheetDeleteElement()",
                                   "1OnUpdateDopeSheetDeleteElement(GUT_CmdUI*)", remove);
    EXPECT_TRUE(remove.IsEnabled());
    const int size = order->GetSize();
    GUT_NullTarget::PerformAction(&commands, "1OnDopeSheetDeleteElement()");
    EXPECT_EQ(order->GetSize(), size - 1);
    timeline.ConnectToDataSet(nullptr, nullptr, nullptr);
}

TEST_F(BoundTimeline, the_current_frame_is_the_programs_position)
{
    auto* splitter = new FakeSplitter;
    {
        // The block ends with the timeline still bound, so that its destructor has to do the
        // unbinding.
        TL_PallixTimeline timeline(splitter);
        timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, m_settings.get());
        EXPECT_TRUE(splitter->visible);
        m_kinds.clear();
        timeline.SetCurrentFrame(0, true);
        EXPECT_TRUE(m_kinds.isEmpty()) << "the frame the program is at announces nothing";

        // Whole levels stay selected (kind 0); cells move with the frame (kind 1).
        AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, 0));
        // These assertions fix the kind of selection first, since the kind of the announcement
        // follows from it.
        ASSERT_TRUE(AS_GlobalCellIteratorObservable.IsWholeLevels());
        timeline.SetCurrentFrame(4, true);
        EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 4);
        AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eTimeline, 4, 0, 4, 0);
        ASSERT_FALSE(AS_GlobalCellIteratorObservable.IsWholeLevels());
        timeline.SetCurrentFrame(9, true);
        // One entry for each move: frame 4 with whole levels gave 0, frame 9 with cells gave 1.
        EXPECT_EQ(m_kinds, QList<int>({0, 1}));

        // The program moved: the markers follow, and the program hears nothing back.
        m_kinds.clear();
        AS_GlobalCellIteratorObservable.SetCurrentFrame(15);
        AS_CellIteratorObserverData moved;
        moved.kind = AS_CellIteratorObserverData::eFrameChanged;
        // SetCurrentFrame is silent, so the move is announced by hand. This is the one 0 in the
        // log below; an echo from the timeline would add a second entry.
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, moved);
        EXPECT_EQ(timeline.GetTracksView()->GetCurrentFrame(), 15);
        EXPECT_EQ(timeline.GetExtraTracksView()->GetCurrentFrame(), 15);
        EXPECT_EQ(timeline.GetLayersView()->GetCurrentFrame(), 15);
        EXPECT_EQ(m_kinds, QList<int>({0}));

        // A cursor moved in a view moves the program.
        TL_TracksView& view = *timeline.GetTracksView();
        TL_VisualControl* capture = view.OnLeftButtonDown(3 * 8 + 4, 10, Flags::FromBits(0));
        view.OnLeftButtonUp(3 * 8 + 4, 10, Flags::FromBits(0), capture);
        EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 3);
    }
    // Deleted while bound, it leaves no registration behind.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(2);
    AS_CellIteratorObserverData moved;
    moved.kind = AS_CellIteratorObserverData::eFrameChanged;
    // A registration left over would make this call into the destroyed timeline.
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, moved);
    EXPECT_EQ(m_settings->CountObservers(), 1u);
}

// The centre command scrolls the headers and tracks to the current
// element's row; without a current element nothing moves.
TEST_F(BoundTimeline, centring_scrolls_both_panes_to_the_current_elements_row)
{
    CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
    // With the level from SetUp this makes 41 rows, at 19 pixels about 779, well over the 220
    // pixel window, so there is room to scroll.
    for (int i = 0; i < 40; ++i)
        scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene->GetNextLevelId()));
    TL_TimelineCommandQT commands;
    TL_PallixTimeline timeline(new TL_SplitterWindowQT(&commands));
    commands.SetTimeline(&timeline);
    ASSERT_NE(ShowTimelineWindow(timeline), nullptr);
    timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, m_settings.get());
    // The rows came after the window was shown, so this update gives the bars their range before
    // the test scrolls.
    timeline.Update();
    ASSERT_GE(timeline.GetLayerList()->GetNumberOfLayers(), 41);

    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx());
    GUT_CmdUI none;
    GUT_NullTarget::ValidateAction(&commands, "1OnCenterSelectedLevel()",
                                   "1OnUpdateCenterSelectedLevel(GUT_CmdUI*)", none);
    EXPECT_FALSE(none.IsEnabled());
    // Called although the item is disabled, so the slot itself has to cope with no current
    // element.
    GUT_NullTarget::PerformAction(&commands, "1OnCenterSelectedLevel()");
    EXPECT_EQ(timeline.GetLayersView()->GetYScrollPosition(), 0);

    // Row 15 at 19 pixels a row starts at 285, far enough from the end that the scroll is not cut
    // short: 779 - 220 leaves at least 559.
    const int node = 15;
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, node));
    GUT_CmdUI one;
    GUT_NullTarget::ValidateAction(&commands, "1OnCenterSelectedLevel()",
                                   "1OnUpdateCenterSelectedLevel(GUT_CmdUI*)", one);
    EXPECT_TRUE(one.IsEnabled());
    GUT_NullTarget::PerformAction(&commands, "1OnCenterSelectedLevel()");
    EXPECT_EQ(timeline.GetLayersView()->GetYScrollPosition(), node * TL_Layer::GetLayerHeight());
    EXPECT_EQ(timeline.GetTracksView()->GetYScrollPosition(), node * TL_Layer::GetLayerHeight());
    timeline.ConnectToDataSet(nullptr, nullptr, nullptr);
}

} // namespace
