// The function editor's model over a small project, shown by a view in code
// that keeps the curve's selection as the canvas does: which function it
// chooses for the current level, its units, its edits as undo steps, and
// what it asks of its window.

#include "SUI_FunctionEditorModel.h"

#include "AS_CellIteratorObservable.h"
#include "C3DFunctionAdapter.h"
#include "DC_TestScene.h"
#include "DC_UpdatePegCommand.h"
#include "PR_TestStore.h"
#include "SUI_FunctionEditorView.h"
#include "SUI_PlaybackLink.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A window without widgets: what the model asked, and a selection that
// lands on a key where the function has one at the chosen frame.
class SUI_TestView : public SUI_FunctionEditorView
{
public:
    explicit SUI_TestView(SUI_FunctionEditorModel& model) : m_model(model) {}

    // The overrides from here on record what the model asked for, so a test can check requests to
    // the window without any widgets. The counters keep rising for the whole test, so a check on
    // them either starts from zero or compares with a value taken before.
    void OfferFunctions(int set, bool proportional) override
    {
        offeredSet = set;
        offeredProportional = proportional;
    }
    void ShowFunction(bool resetFrames, bool resetValues) override
    {
        shown.push_back({resetFrames, resetValues});
        // The adapter is fetched before the selection is made, because SelectOnCurve looks keys up
        // in it. Selecting first would search the function shown before.
        adapter = m_model.GetWorkingAdapter();
        SelectOnCurve(m_model.GetResetFrame(), 0, false);
    }
    void ForgetAdapter(CFunctionBase* gone) override
    {
        // Forgets the adapter just when it is the one held; an announcement about a different
        // adapter leaves the current one in place.
        if (adapter == gone)
            adapter = nullptr;
    }
    void RefreshCurve() override { ++curveRefreshes; }
    void RefreshControls() override { ++controlRefreshes; }
    void ShowSelection() override { ++selectionShows; }
    void ShowTitle(const UT_String& text) override { title = text.utf8(); }
    void Refuse() override { ++refusals; }
    SUI_CurveSelection GetCurveSelection() const override { return selection; }
    void SelectOnCurve(double frame, double, bool) override
    {
        // Starts from an empty selection, so with no function shown nothing stays selected from
        // the one before.
        selection = SUI_CurveSelection();
        if (!adapter)
            return;
        selection.absoluteFrame = int(frame);
        // The incoming frame is absolute and the function's frames begin at the level's start:
        // with a start of 10, absolute frame 15 is function frame 5. Keys are looked up by the
        // function frame.
        selection.relativeFrame = int(frame) - m_model.GetStartFrame();
        const short key = adapter->GetKeyPointNumber(selection.relativeFrame);
        // A negative key number means that the function has no key at this frame; the selection is
        // then a plain frame and its point stays negative.
        selection.type = key >= 0 ? SUI_CurveSelection::kKeyPoint : SUI_CurveSelection::kFrame;
        selection.point = key;
    }

    struct Reset
    {
        bool frames, values;
        // Defaulted so that single entries and whole vectors of them can be compared in the
        // expectations.
        bool operator==(const Reset&) const = default;
    };
    std::vector<Reset> shown;
    int offeredSet = -1;
    bool offeredProportional = false;
    std::string title;
    int curveRefreshes = 0, controlRefreshes = 0, selectionShows = 0, refusals = 0;
    SUI_CurveSelection selection;
    CFunctionBase* adapter = nullptr;

private:
    SUI_FunctionEditorModel& m_model;
};

// Stands in for the application's playback. It takes effect once a test installs it through
// UT_Link; until then playback counts as not running.
class SUI_TestPlayback : public SUI_PlaybackLink
{
public:
    bool IsInteractivePlaybackRunning() const override { return running; }
    bool running = false;
};

// Builds a scene, a model and a view for one test, with the peg current at frame 0 and the model
// already following the program. The cell iterator observable is global, so it has to be pointed
// at this scene and released again around each test.
class FunctionEditorModel : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_scene = std::make_unique<DC_TestScene>();
        AS_GlobalCellIteratorObservable.Initialize(m_scene->scene, m_scene->scene->GetSPCompositionOrder());
        // The peg is made current before the model exists, so this announcement does not reach the
        // model. It gets its first level from InitForLevel below.
        Select(m_scene->peg, 0);
        m_model = std::make_unique<SUI_FunctionEditorModel>(&m_scene->project, nullptr);
        m_view = std::make_unique<SUI_TestView>(*m_model);
        // The view must be set before InitForLevel so that the first function shown lands in it
        // and gives the test a selection. Observing starts last, when the model has its level.
        m_model->SetView(m_view.get());
        m_model->InitForLevel(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
        m_model->AddObservers();
    }
    void TearDown() override
    {
        // The model goes first, while the view it points to, the scene and the preferences are
        // still there; its destructor stores the synchronise setting. The global observable lets
        // go of the scene before the scene is destroyed, and the base class closes the store last.
        // A test that already reset the model is fine, since resetting an empty pointer does
        // nothing.
        m_model.reset();
        m_view.reset();
        AS_GlobalCellIteratorObservable.InitializeOnlyCompOrder(nullptr, nullptr);
        m_scene.reset();
        PR_TestStore::TearDown();
    }

    // Makes the level current at the frame and tells the program's observers.
    void Select(AS_DopeSheetLevelObj* level, int frame)
    {
        // Level and frame are both in place before the observers are told, so they hear of one
        // change and do not see the new level with the old frame.
        AS_GlobalCellIteratorObservable.SetSelection(level);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        AS_CellIteratorObserverData data;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    }
    // The shown frame as the fields show it (from 1, the start counted in).
    void SelectShownFrame(double shown) { m_model->Edits().TypeFrame(shown); }
    static void SetPref(const char* section, const char* entry, int value)
    {
        PR_Preferences::GetInstance().StoreUserPref(UT_String(section), UT_String(entry), value);
    }
    static UT_String PegLabel(DC_UpdatePegCommand::enPegDataType kind)
    {
        // A throwaway command built just to read its label; it is not executed. Comparing with the
        // command's own text keeps the test independent of the wording.
        return DC_UpdatePegCommand(nullptr, DopeSheetLevelId(), kind, {}, AS_DopeSheetId()).GetLabel();
    }
    UT_UndoRedoManager& Undo() const { return m_scene->Undo(); }

    // Left to themselves these would be destroyed in reverse order, the view before the model.
    // TearDown resets them explicitly to have the model go first.
    std::unique_ptr<DC_TestScene> m_scene;
    std::unique_ptr<SUI_FunctionEditorModel> m_model;
    std::unique_ptr<SUI_TestView> m_view;
};

// Choosing the function -------------------------------------------------------------------

TEST_F(FunctionEditorModel, each_level_offers_its_functions_and_shows_the_last_kind_it_has)
{
    struct Case
    {
        AS_DopeSheetLevelObj* level;
        int set;
        enSPFunctionType kind;
        const char* title;
        int startFrame;
        // Whether the row moves to another level than the one before it; both reset flags are
        // expected to equal it.
        bool newLevel;
    };
    // The rows depend on their order, since the last kind shown carries over. Rotation passes from
    // peg to element, the camera has none and falls to its field of view, and the sound has no
    // functions at all. The first row is the level SetUp already chose, hence not a new one.
    m_model->ChooseKind(SP_ROTATION);
    const Case cases[] = {
        {m_scene->peg, SUI_FunctionEditorModel::kPegFunctions, SP_ROTATION, "Rotation of Peg", 10, false},
        {m_scene->element, SUI_FunctionEditorModel::kElementFunctions, SP_ROTATION, "Rotation of Element", 0,
         true},
        {m_scene->camera, SUI_FunctionEditorModel::kCameraFunctions, SP_FIELD_OF_VIEW, "Field of View of Cam",
         int(m_scene->camera->FirstFrame()), true},
        {m_scene->sound, SUI_FunctionEditorModel::kNoFunctions, SP_NO_FUNCTION, nullptr, 0, true},
        // The field of view was the last kind shown: a peg shows its motion path.
        {m_scene->peg, SUI_FunctionEditorModel::kPegFunctions, SP_MOTION_PATH, "Motion Path of Peg", 10,
         true},
    };
    for (const Case& c : cases) {
        Select(c.level, 0);
        EXPECT_EQ(m_view->offeredSet, c.set) << c.level->GetLevelName().utf8();
        EXPECT_EQ(m_model->GetCurrentCurve(), c.kind) << c.level->GetLevelName().utf8();
        EXPECT_EQ(m_model->GetSpec().level, c.level);
        EXPECT_EQ(m_model->GetStartFrame(), c.startFrame);
        // A null title marks the level without functions, where the window shows the localised
        // text of the empty editor.
        if (c.title)
            EXPECT_EQ(m_view->title, c.title);
        else
            EXPECT_EQ(m_view->title,
                      UT_LoadString(UT_String("IDS_SUI_EMPTY_FUNCTION_EDITOR_DLG_TITLE"), "SceneUI_Strings")
                          .utf8());
        // A new level fits the view; the same one keeps it.
        EXPECT_EQ(m_view->shown.back(), (SUI_TestView::Reset{c.newLevel, c.newLevel}));
    }
    EXPECT_EQ(m_model->GetWorkingAdapter(), m_view->adapter);
    // The fallback to the motion path has itself become the last kind; rotation, chosen at the
    // start, is no longer remembered.
    EXPECT_EQ(m_model->GetLastChosenKind(), SP_MOTION_PATH);
}

TEST_F(FunctionEditorModel, a_kind_chosen_again_changes_nothing_and_another_resets_only_the_values)
{
    EXPECT_EQ(m_model->GetCurrentCurve(), SP_MOTION_PATH) << "a first peg shows its motion path";
    EXPECT_TRUE(m_model->IsPathAxisMode());
    // Drops the entry recorded during SetUp, so that what follows sees just the effect of the next
    // choice.
    m_view->shown.clear();
    EXPECT_FALSE(m_model->ChooseKind(SP_MOTION_PATH));
    EXPECT_TRUE(m_view->shown.empty());
    EXPECT_TRUE(m_model->ChooseKind(SP_VELOCITY));
    // Another function of the same peg covers the same frames but has its own range of values, so
    // the frame view is kept and the value view is fitted anew.
    EXPECT_EQ(m_view->shown, (std::vector<SUI_TestView::Reset>{{false, true}}));
    EXPECT_EQ(m_model->GetSpec().notification.kind, AS_DopeSheetUpdateData::eMotionPointChanged);
    EXPECT_EQ(m_model->GetSpec().vLabel, UT_String(u"%"));
    ASSERT_NE(m_model->Edits().GetBackup1D(), nullptr);
    EXPECT_EQ(DC_Keys(m_model->Edits().GetBackup1D()), DC_Keys(m_scene->peg->GetPegVelocity()));

    // The same level chosen again keeps the view and the function.
    m_view->shown.clear();
    Select(m_scene->peg, 3);
    EXPECT_EQ(m_view->shown, (std::vector<SUI_TestView::Reset>{{false, false}}));
    EXPECT_EQ(m_model->GetCurrentCurve(), SP_VELOCITY);

    // A proportional peg shows its horizontal scale for the vertical one.
    m_model->ChooseKind(SP_SCALE_NS);
    EXPECT_EQ(m_model->GetCurrentCurve(), SP_SCALE_NS);
    // Set directly on the peg, which tells nobody here; the Select that follows makes the model
    // look at the peg again.
    m_scene->peg->SetProportionalScaling(true);
    Select(m_scene->peg, 2);
    EXPECT_TRUE(m_view->offeredProportional);
    EXPECT_EQ(m_model->GetCurrentCurve(), SP_SCALE_EW);
    // The replacement is remembered too, so the horizontal scale is what the next level would be
    // asked for.
    EXPECT_EQ(m_model->GetLastChosenKind(), SP_SCALE_EW);
}

TEST_F(FunctionEditorModel, the_adapter_of_a_level_announced_as_removed_goes_before_its_function)
{
    m_model->ChooseKind(SP_ROTATION);
    ASSERT_NE(m_view->adapter, nullptr);
    // The removal is only announced, by hand; the peg stays in the scene and can be selected again
    // below.
    AS_DopeSheetUpdateData removed;
    removed.subject = AS_DopeSheetUpdateData::eLevelSubject;
    removed.kind = AS_DopeSheetUpdateData::eLevelsRemoved;
    removed.levelIds.push_back(m_scene->peg->GetLevelId());
    m_scene->project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, removed);
    EXPECT_EQ(m_model->GetCurrentCurve(), SP_NO_FUNCTION);
    EXPECT_EQ(m_model->GetSpec().level, nullptr);
    EXPECT_EQ(m_model->GetWorkingAdapter(), nullptr);
    EXPECT_EQ(m_view->adapter, nullptr) << "the window was told to forget it";

    // Not following any more: a new position changes nothing.
    m_model->RemoveObservers();
    // In the first test a Select like this brings the peg back after a level without functions.
    // Here the level stays null because the model no longer hears of it.
    Select(m_scene->peg, 0);
    EXPECT_EQ(m_model->GetSpec().level, nullptr);
}

// Units -----------------------------------------------------------------------------------

TEST_F(FunctionEditorModel, angles_show_in_radians_and_path_axes_in_the_coordinate_unit_with_the_peg_offset)
{
    // Preference 1 shows angles in radians and 0 leaves them in the function's own degrees.
    // ConvertForCurve is called after each change, before the conversions are checked.
    SetPref("UIUnits", "angleUnit", 1);
    m_model->ChooseKind(SP_ROTATION);
    m_model->ConvertForCurve();
    EXPECT_TRUE(m_model->IsAngleConversion());
    EXPECT_NEAR(m_model->FtoD(180.0), std::numbers::pi, 1e-12);
    EXPECT_NEAR(m_model->DtoF(std::numbers::pi / 2), 90.0, 1e-9);
    SetPref("UIUnits", "angleUnit", 0);
    m_model->ConvertForCurve();
    EXPECT_FALSE(m_model->IsUnitConversion());
    EXPECT_EQ(m_model->FtoD(180.0), 180.0);

    double v = 250000.0;
    // Limits the value in place: 250000 becomes 100000.
    SUI_FunctionEditorModel::ClipValue(v);
    EXPECT_EQ(v, 100000.0);
    // Angles run clockwise: up and to the right is negative.
    C2DPoint key(0.0, 0.0), up(1.0, 1.0);
    // The point (1, 1) lies 45 degrees counterclockwise from the horizontal as seen from the key,
    // which gives -45 when clockwise is positive.
    EXPECT_NEAR(m_model->Angle(&key, &up), -45.0, 1e-9);
    EXPECT_NEAR(m_model->Distance(&key, &up), std::sqrt(2.0), 1e-12);

    // The motion path: east-west shows the peg's east-west offset of 5 added.
    m_model->ChooseKind(SP_MOTION_PATH);
    struct Axis
    {
        int projection;
        C3DFunctionAdapter::eAxis axis;
        double offset;
    };
    for (const Axis& a :
         {Axis{0, C3DFunctionAdapter::kNorthSouth, 0.0}, Axis{1, C3DFunctionAdapter::kEastWest, 5.0},
          Axis{2, C3DFunctionAdapter::kFrontBack, 0.0}}) {
        // Choosing a projection switches the axis of the path adapter in use, and with it the
        // offset added for display. The offset is thus checked after each choice.
        ASSERT_TRUE(m_model->ChooseProjection(a.projection));
        EXPECT_EQ(dynamic_cast<C3DFunctionAdapter*>(m_model->GetWorkingAdapter())->GetAxis(), a.axis);
        EXPECT_DOUBLE_EQ(m_model->GetPegOffset(), a.offset);
        EXPECT_EQ(m_model->GetFunctionUnit(), 2) << "world units";
    }
    // A pivot path has no depth: a front-back projection falls back.
    m_model->ChooseKind(SP_PIVOT_PATH);
    // The loop above ended on projection 2, front-back, so there is something to correct here; the
    // result is 0, north-south.
    m_model->KeepProjectionOfPath();
    EXPECT_EQ(m_model->GetCurrentProjection(), 0);
    m_model->ChooseKind(SP_ROTATION);
    EXPECT_FALSE(m_model->ChooseProjection(1)) << "a curve has no axes";
}

// Edits -----------------------------------------------------------------------------------

TEST_F(FunctionEditorModel, a_typed_value_is_one_undo_step_of_the_pegs_command_undone_exactly)
{
    m_model->ChooseKind(SP_ROTATION);
    // Empties the history so that the counts below cover just this test's own edits.
    Undo().ClearAll();
    const auto before = DC_Keys(m_scene->peg->GetPegRotationAngle());
    // A shown frame is the function frame plus the start plus 1. 17.5 is rounded to 18, and 18 - 1
    // - 10 gives function frame 7.
    EXPECT_EQ(m_model->Edits().TypeFrame(17.5), 18.0) << "function frame 7 of a peg starting at 10";
    EXPECT_EQ(m_view->selection.relativeFrame, 7);
    // A frame before the peg's start is held at its first one: function frame 0, shown as 11.
    EXPECT_EQ(m_model->Edits().TypeFrame(-3), 11.0);
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    SelectShownFrame(16);
    // Shown frame 16 is function frame 5, where the rotation has its key 1. The typed value below
    // moves the selected key, so the test stops here if no key was hit.
    ASSERT_EQ(m_view->selection.type, SUI_CurveSelection::kKeyPoint);
    ASSERT_EQ(m_view->selection.point, 1);
    // An edit that changes nothing is no step.
    m_model->Edits().ApplyChanges(true);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_EQ(m_model->Edits().TypeValue(60.0), 60.0);
    EXPECT_EQ(m_scene->peg->GetPegRotationAngle()->GetKeyPoint(1)->GetValue(), 60.0);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), PegLabel(DC_UpdatePegCommand::ePegRotation));
    // After the commit the backup is renewed to the new keys, so the next edit is compared with
    // this state and not with the one before 60 was typed.
    EXPECT_EQ(DC_Keys(m_model->Edits().GetBackup1D()), DC_Keys(m_scene->peg->GetPegRotationAngle()));

    m_model->Edits().Undo();
    EXPECT_EQ(DC_Keys(m_scene->peg->GetPegRotationAngle()), before);
    EXPECT_EQ(DC_Keys(m_model->Edits().GetBackup1D()), before);
    // The key was at 45 before 60 was typed. Undo has to reach the level's function, the backup
    // and the adapter shown; an adapter left behind would still read 60.
    EXPECT_EQ(m_model->GetWorkingAdapter()->GetKeyPoint(1)->GetValue(), 45.0) << "shown from the level again";
}

TEST_F(FunctionEditorModel, keys_added_and_removed_are_steps_across_the_pegs_functions)
{
    m_model->ChooseKind(SP_ROTATION);
    Undo().ClearAll();
    // Shown frame 13 is function frame 2, between keys, so the selection is a plain frame and a
    // key can be added there.
    SelectShownFrame(13);
    ASSERT_EQ(m_view->selection.type, SUI_CurveSelection::kFrame);
    m_model->Edits().AddKeyPoint();
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String(u"Add Keyframe"));
    EXPECT_TRUE(m_scene->peg->GetPegRotationAngle()->IsKeyPoint(2));
    // Adding the key also selects it, which is why DeleteKeyPoint can follow without another
    // selection.
    EXPECT_EQ(m_view->selection.type, SUI_CurveSelection::kKeyPoint);

    m_model->Edits().DeleteKeyPoint();
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String(u"Remove Keyframe"));
    EXPECT_FALSE(m_scene->peg->GetPegRotationAngle()->IsKeyPoint(2));

    // Nothing selected on the curve: no key to add or remove.
    m_view->selection = SUI_CurveSelection();
    m_model->Edits().AddKeyPoint();
    m_model->Edits().DeleteKeyPoint();
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
}

TEST_F(FunctionEditorModel, a_path_point_unlocks_and_locks_again_and_the_ends_stay_locked)
{
    m_model->ChooseKind(SP_MOTION_PATH);
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_model->GetWorkingAdapter());
    ASSERT_NE(path, nullptr);
    // With three points, 1 is the sole inner one and 0 and 2 are the ends tested further down.
    ASSERT_EQ(path->GetPointList().size(), 3u);
    Undo().ClearAll();
    m_view->selection = SUI_CurveSelection();
    m_view->selection.type = SUI_CurveSelection::kKeyPoint;
    m_view->selection.point = 1;
    bool locked = true;
    // The flag is written back with the state the path took, so the same variable serves for
    // unlocking and for locking again.
    m_model->Edits().LockInTime(locked);
    EXPECT_FALSE(locked);
    EXPECT_FALSE(path->GetLockedInTime(1));
    m_model->Edits().LockInTime(locked);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(path->GetLockedInTime(1));
    EXPECT_EQ(m_view->refusals, 0);
    EXPECT_EQ(m_view->selectionShows, 2) << "the path's selection shown after each";
    EXPECT_EQ(Undo().GetUndoCount(), 2u);

    // The ends stay locked: nothing changes there.
    for (int end : {0, 2}) {
        m_view->selection.point = end;
        m_model->Edits().LockInTime(locked);
        // The flag goes in as true from the call before and has to come back true; no undo step
        // may be added for an attempt without effect.
        EXPECT_TRUE(locked);
        EXPECT_TRUE(path->GetLockedInTime(short(end)));
    }
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
}

TEST_F(FunctionEditorModel, an_ease_preset_without_a_segment_under_the_selection_is_refused)
{
    m_model->ChooseKind(SP_ROTATION);
    Undo().ClearAll();
    m_view->selection = SUI_CurveSelection();
    m_model->Edits().Reshape(1, false);
    EXPECT_EQ(m_view->refusals, 1);
    // Cleared again so that the second refusal does not depend on anything the first call did to
    // the selection. Preset 0 needs a value to hold, even when it is meant for all segments.
    m_view->selection = SUI_CurveSelection();
    m_model->Edits().Reshape(0, true);
    EXPECT_EQ(m_view->refusals, 2) << "no value to hold constant";
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // Function frame 2 lies before the key at frame 5, so there is a segment to shape: the preset
    // becomes one undo step and the refusals stay at 2.
    SelectShownFrame(13);
    m_model->Edits().Reshape(1, false);
    EXPECT_EQ(m_view->refusals, 2);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

// Following the program ------------------------------------------------------------------

TEST_F(FunctionEditorModel,
       the_chosen_frame_moves_the_programs_position_when_synchronised_never_during_playback)
{
    m_model->ChooseKind(SP_ROTATION);
    m_model->SetSyncFrame(true);
    SelectShownFrame(15);
    m_model->SyncFrame();
    // Shown 15 is function frame 4, and with the start of 10 that is the program's frame 14,
    // counted from 0.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 14);

    SUI_TestPlayback playback;
    // Installs the playback for the rest of the test. Being declared after it, the scope ends
    // first, while the playback still exists.
    UT_Link<SUI_PlaybackLink>::Scope link(&playback);
    playback.running = true;
    SelectShownFrame(18);
    m_model->SyncFrame();
    // Without playback, shown frame 18 would have moved the program to frame 17.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 14);
    playback.running = false;
    // Playback is stopped first, so it is the switch alone that now keeps the program at 14.
    m_model->SetSyncFrame(false);
    m_model->SyncFrame();
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 14);
    // Kept in the settings when the model goes.
    m_model.reset();
    // The default passed is 1, so a 0 can only come from a stored setting.
    EXPECT_EQ(PR_Preferences::GetInstance().LoadUserPref(UT_String("Scene"), UT_String("SyncFrame"), 1), 0);
}

TEST_F(FunctionEditorModel, its_own_commands_announcements_are_ignored_and_another_edit_of_the_peg_refreshes)
{
    m_model->ChooseKind(SP_ROTATION);
    SelectShownFrame(16);
    // Cleared after the selection is made, so anything recorded from here on would come from the
    // commit itself.
    m_view->shown.clear();
    m_model->Edits().TypeValue(70.0);
    EXPECT_TRUE(m_view->shown.empty()) << "the editor re-read its own commit";

    // Another's edit of the shown peg: the function is chosen again and backed up.
    DC_SetKey(*m_scene->peg->GetPegRotationAngle(), 5, 30.0);
    AS_DopeSheetUpdateData changed;
    changed.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    changed.kind = AS_DopeSheetUpdateData::ePegMotionChanged;
    changed.level = m_scene->peg;
    // The counter already holds refreshes from earlier steps, so the check is for a rise above
    // this value.
    const int refreshes = m_view->controlRefreshes;
    m_scene->project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, changed);
    EXPECT_EQ(m_view->shown.size(), 1u);
    EXPECT_GT(m_view->controlRefreshes, refreshes);
    // The backup must take in the foreign edit. A command's reverse holds the backup, so with an
    // old one, undoing the editor's next change would also take back the other edit.
    EXPECT_EQ(DC_Keys(m_model->Edits().GetBackup1D()), DC_Keys(m_scene->peg->GetPegRotationAngle()));
}

} // namespace
