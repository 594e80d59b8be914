// The scene-planning tool manager driven as the scene views drive it: its
// start state, the override keys held on the keyboard, the drag threshold,
// the shadow tool that follows an effect selection, the rotate cycle, the
// tool commands and their update handlers, playback and the observers.

#include "SP_ScenePlanningToolManager.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_EffectLevel.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestRenderScene.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DT_ApplicationLink.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_NullTarget.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_CameraBuilder.h"
#include "SP_PickableHandle.h"
#include "SP_ToolContext.h"
#include "SP_ToolTestKit.h"
#include "UT_Link.h"
#include "UT_UndoRedoManager.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_TopView.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Tool = SP_Tool;

// Fixture that drives one manager over a project with a drawing level and an effect level, seen
// through a camera view and a top view. The recording maker builds tools that write each call to
// m_log as "id:event", for example "3:enter", so most tests read the log to see which tool was
// told what and in which order.
class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PL_Keyboard::IsSpacePressed(); // the key monitor follows the keys from here on
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        m_drawing = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_drawing);
        m_drawing->SetCellDrawingId(m_drawing->CreateDrawing(), 0, 5);
        m_effect = AS_EffectLevel::BuildLevel(UT_String("E"), m_scene->GetNextLevelId(),
                                              new AS_TestEffect(FX_Base::kDropShadowType));
        m_scene->AddLevel(m_effect);
        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        // The drawing is selected before the manager is built, so the manager starts from a
        // selection that is not an effect and the static transform tool is the one in place.
        Select(m_drawing);
        m_manager = std::make_unique<SP_ScenePlanningToolManager>(&m_project, m_settings.get(), &m_maker);
        // The two managers are linked in both directions, because making one of them current has
        // to take that state away from the other. Several tests make the twin current first to
        // check this.
        m_manager->SetTwinToolManager(&m_twin);
        m_twin.SetTwinToolManager(m_manager.get());
        m_manager->SetCurrentToolManager(true);
        m_manager->SetCameraView(&m_camera);
        m_manager->SetTopView(&m_top);
        m_keys.show();
        // The key presses are simulated on this window, so it has to be exposed first. A failed
        // assertion here leaves SetUp early and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
        m_manager->SetCurrentView(&m_camera);
        // Building the tools and entering the first one has already filled the log. It is emptied
        // last so that a test sees only the calls it causes itself.
        m_log.clear();
    }
    void TearDown() override
    {
        // The key state outlives the fixture, so a test that ends with keys held must not pass
        // them on to the next one. This comes before the reset because Release also tells the
        // manager.
        Release();
        // The views and their geometries are declared after the manager and would be destroyed
        // before it. Resetting it here lets it go while everything it was given still exists.
        m_manager.reset();
        // The iterator is global and still points at this project's scene, which dies with the
        // fixture, so it is detached here.
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
    }

    // Selects a level the way the program announces it: the global iterator is pointed at the
    // scene, the selection is set and the observers are told. The update names no sender, so the
    // manager hears it as well.
    void Select(AS_DopeSheetLevelObj* level)
    {
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        AS_GlobalCellIteratorObservable.SetSelection(level);
        AS_CellIteratorObserverData data;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    }
    // Modifiers are held as the keyboard reports them.
    void Hold(Qt::KeyboardModifiers modifiers, bool space = false)
    {
        // The Shift key event is only a carrier: what counts is the modifier set sent with it,
        // which may not contain Shift at all. Space is no modifier, so it needs a key press of its
        // own that the key monitor can follow.
        QTest::keyPress(&m_keys, Qt::Key_Shift, modifiers);
        if (space)
            QTest::keyPress(&m_keys, Qt::Key_Space, modifiers);
        // The key widget is not connected to the manager, so the manager is told separately. It
        // has to come after the presses, since it is on this call that the manager looks at the
        // keys now held.
        m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Shift), false, UT_String());
    }
    void Release()
    {
        // The keys go up before the manager is told, so that it finds nothing held and drops the
        // override. Space is released only if it is down, which lets TearDown call this after a
        // test that held nothing.
        if (PL_Keyboard::IsSpacePressed())
            QTest::keyRelease(&m_keys, Qt::Key_Space, Qt::NoModifier);
        QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
        if (m_manager)
            m_manager->OnKeyUp(PL_Keyboard::Key(Qt::Key_Shift));
    }
    // Sends one point with no modifiers and a fixed pressure of 0.5, which is why the expected log
    // lines end in 0.500000. The window passed is the camera view's, whichever view is current.
    bool Send(DT_ToolManager::DrawingViewToolMessage msg, int x, int y)
    {
        UT_Point const point(x, y);
        float pressure = 0.5f;
        return m_manager->HandleToolMessage(msg, PL_Keyboard::Flags(false), &point, &pressure, 1,
                                            PL_Window(&m_camera));
    }
    // Finds the id of the tool that is really at work by comparing pointers. GetCurrentToolID
    // cannot serve for this, because it keeps answering the selected tool while an override holds.
    // The result is 0 when there is no current tool.
    int Current() const
    {
        auto* tool = m_manager->GetCurrentTool();
        for (int id = 1; id <= 10; ++id)
            if (tool && tool == m_manager->GetTool(static_cast<Tool::Id>(id)))
                return id;
        return 0;
    }
    // Looks for a whole line anywhere in the log and says nothing about order or repetition. Tests
    // that depend on the order compare m_log as a whole instead.
    bool Logged(std::string const& line) const
    {
        return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
    }
    // The template parameter hides the file's Tool alias, so the id type is written as
    // SP_Tool::Id. The cast is to a reference and throws std::bad_cast if the maker built another
    // type for that id.
    template <class Tool> Tool& Recorder(SP_Tool::Id id) const
    {
        return dynamic_cast<Tool&>(*m_manager->GetTool(id));
    }

    // Declared first and therefore destroyed last, because the settings and the manager are given
    // its address.
    CAnimationSetObj m_project;
    // These three are plain pointers, filled in SetUp and not deleted by the fixture.
    CDopeSheetObj* m_scene = nullptr;
    AS_VectorGraphicLevelObj* m_drawing = nullptr;
    AS_EffectLevel* m_effect = nullptr;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    // Has to stay above m_maker, whose initializer takes it.
    SP_ToolLog m_log;
    SP_RecordingMaker m_maker{m_log};
    DT_ToolManager m_twin{"DrawingToolManager"};
    std::unique_ptr<SP_ScenePlanningToolManager> m_manager;
    VL_CameraView m_cameraGeometry;
    VL_TopView m_topGeometry;
    SP_TestSceneView m_camera{&m_cameraGeometry};
    SP_TestSceneView m_top{&m_topGeometry};
    QWidget m_keys;
};

TEST_F(ManagerTest, the_static_transform_tool_is_selected_and_current_at_start_with_all_ten_tools_made)
{
    // A separate log and maker keep this manager's start apart from that of the fixture's own
    // manager, which is alive at the same time.
    SP_ToolLog log;
    SP_RecordingMaker maker(log);
    SP_ScenePlanningToolManager manager(&m_project, m_settings.get(), &maker);
    EXPECT_EQ(manager.objectName(), QString("ScenePlanningToolManager"));
    EXPECT_EQ(manager.GetCurrentToolID(), Tool::kStaticTransform);
    EXPECT_EQ(manager.GetCurrentTool(), manager.GetTool(Tool::kStaticTransform));
    EXPECT_FALSE(manager.IsOverrideActive());
    // The tools are made in a fixed order that is not the order of their ids: 10 comes right after
    // 3, and 9 before 8. Only the first ten entries are compared, since entering the start tool is
    // logged after them.
    std::vector<std::string> const made(log.begin(), log.begin() + 10);
    EXPECT_EQ(made, (std::vector<std::string>{"make 1", "make 2", "make 3", "make 10", "make 4", "make 5",
                                              "make 6", "make 7", "make 9", "make 8"}));
    // Tool 3, the static transform tool, is entered after all the tools have been made.
    EXPECT_EQ(log.back(), "3:enter");
    // The context knows the project, its undo manager, the settings and the manager.
    SP_ToolContext& context = manager.GetToolContext();
    EXPECT_EQ(context.GetAnimationSet(), &m_project);
    EXPECT_EQ(context.GetUndoRedoManager(), m_project.GetUndoRedoManager());
    EXPECT_EQ(context.GetSettingsMgr(), m_settings.get());
    EXPECT_EQ(context.GetToolManager(), &manager);
    EXPECT_EQ(manager.GetCurrentTool()->GetSettingsMgr(), m_settings.get());
    // A command target under its name: the tool commands reach it.
    EXPECT_TRUE(GUT_NullTarget::RespondsToSlot(&manager, "1OnCycleRotate()"));
    // The program's own tools without a maker.
    SP_ScenePlanningToolManager predefined(&m_project, m_settings.get());
    for (int id = 1; id <= 10; ++id)
        EXPECT_NE(predefined.GetTool(static_cast<Tool::Id>(id)), nullptr) << id;
    // Checking the class is not enough to tell that this is the static variant, so its mode is
    // checked as well.
    EXPECT_NE(dynamic_cast<SP_CanvasTransformTool*>(predefined.GetCurrentTool()), nullptr);
    EXPECT_TRUE(dynamic_cast<SP_CanvasTransformTool&>(*predefined.GetCurrentTool()).IsStaticMode());
}

// The managers share one object name, and here the older one is destroyed after the newer has been
// built. Its destructor may therefore take back only a registration that is still its own, or the
// commands would lose the newer manager.
TEST_F(ManagerTest, a_manager_going_leaves_the_command_target_of_a_newer_one_in_place)
{
    auto older = std::make_unique<SP_ScenePlanningToolManager>(&m_project, m_settings.get(), &m_maker);
    SP_ScenePlanningToolManager newer(&m_project, m_settings.get(), &m_maker);
    older.reset();
    EXPECT_TRUE(GUT_ActionTargetList::GetInstance().IsRegistred(&newer));
}

TEST_F(ManagerTest, a_tool_the_maker_did_not_make_is_refused_but_its_id_stays_selected)
{
    // Has to be set before the manager is built, because the tools are made in its constructor.
    m_maker.missing = {int(Tool::kScale)};
    SP_ScenePlanningToolManager manager(&m_project, m_settings.get(), &m_maker);
    EXPECT_FALSE(manager.ToolShouldBeActive(Tool::kScale));
    // SelectTool answers true although there is no such tool. Its result tells that the id was
    // taken, not that a tool is ready, so callers of GetCurrentTool have to expect null.
    EXPECT_TRUE(manager.SelectTool(Tool::kScale));
    EXPECT_EQ(manager.GetCurrentToolID(), Tool::kScale);
    EXPECT_EQ(manager.GetCurrentTool(), nullptr);
    UT_Point const point(1, 1);
    // With no current tool the message is answered with false instead of being passed on.
    EXPECT_FALSE(manager.HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                           nullptr, 1, {}));
}

TEST_F(ManagerTest, held_keys_put_a_tool_in_place_of_the_selected_one_while_they_are_held)
{
    // One row of the key table: the tool selected, the keys held and the id expected to be at work
    // meanwhile. Where current equals selected, the keys must cause no override.
    struct Case
    {
        Tool::Id selected;
        Qt::KeyboardModifiers keys;
        bool space;
        int current;
    };
    // The rows give these rules. Command brings the select tool, also with Shift and Option,
    // unless a transform tool is selected. Space alone brings the grabber, and with Control the
    // zoom tool, where Option may be added but Shift prevents it. Space with Command, or with
    // Option alone, changes nothing. For example, with rotate selected, Control and space put zoom
    // to work, while GetCurrentToolID still answers rotate.
    Qt::KeyboardModifiers const none = Qt::NoModifier;
    // Command is Ctrl, Option is Alt, Control is the Super (Meta) key.
    for (Case c : {Case{Tool::kRotate, Qt::ControlModifier, false, Tool::kSelect},
                   Case{Tool::kRotate, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, false,
                        Tool::kSelect},
                   Case{Tool::kTransform, Qt::ControlModifier, false, Tool::kTransform},
                   Case{Tool::kStaticTransform, Qt::ControlModifier, false, Tool::kStaticTransform},
                   Case{Tool::kRotate, none, true, Tool::kGrabber},
                   Case{Tool::kRotate, Qt::AltModifier, true, Tool::kRotate},
                   Case{Tool::kRotate, Qt::MetaModifier, true, Tool::kZoom},
                   Case{Tool::kRotate, Qt::MetaModifier | Qt::AltModifier, true, Tool::kZoom},
                   Case{Tool::kRotate, Qt::MetaModifier | Qt::ShiftModifier, true, Tool::kRotate},
                   Case{Tool::kRotate, Qt::ControlModifier, true, Tool::kRotate},
                   Case{Tool::kGrabber, none, true, Tool::kGrabber}}) {
        std::string const what = std::to_string(c.selected) + " -> " + std::to_string(c.current);
        m_manager->SelectTool(c.selected);
        // Selecting the tool writes to the log too, so it is emptied before the keys go down.
        m_log.clear();
        Hold(c.keys, c.space);
        EXPECT_EQ(Current(), c.current) << what;
        // The last row matters here: when the grabber is already selected, space asks for the same
        // tool, and that does not count as an override.
        EXPECT_EQ(m_manager->IsOverrideActive(), c.current != c.selected) << what;
        EXPECT_EQ(m_manager->GetCurrentToolID(), c.selected) << what;
        if (c.current != c.selected) {
            // It is the selected tool that is told of the override, not the one that replaces it.
            // With rotate selected the line is "4:enter override".
            EXPECT_TRUE(Logged(std::to_string(c.selected) + ":enter override")) << what;
        }
        Release();
        EXPECT_EQ(Current(), c.selected) << what;
        EXPECT_FALSE(m_manager->IsOverrideActive()) << what;
        if (c.current != c.selected) {
            EXPECT_TRUE(Logged(std::to_string(c.selected) + ":exit override")) << what;
        }
    }
}

TEST_F(ManagerTest,
       space_then_control_space_moves_the_override_to_zoom_and_release_returns_to_the_selected_tool)
{
    m_manager->SelectTool(Tool::kScale);
    Hold(Qt::NoModifier, true);
    EXPECT_EQ(Current(), Tool::kGrabber);
    // Space is still down, so this turns space into Control and space. The second OnKeyDown makes
    // the manager look again, and the override moves from grabber to zoom with no release in
    // between.
    QTest::keyPress(&m_keys, Qt::Key_Meta, Qt::MetaModifier);
    m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Meta), false, UT_String());
    EXPECT_EQ(Current(), Tool::kZoom);
    // The manager is not told of this release. It hears only from the call in Release, when both
    // keys are up, and so goes from zoom straight back to scale without passing through the
    // grabber.
    QTest::keyRelease(&m_keys, Qt::Key_Meta, Qt::NoModifier);
    Release();
    EXPECT_EQ(Current(), Tool::kScale);
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kScale);
}

TEST_F(ManagerTest, an_override_key_pressed_during_a_drag_takes_effect_at_the_button_up)
{
    m_manager->SelectTool(Tool::kRotate);
    auto& rotate = Recorder<SP_RecordingTool<SP_PlainCanvasTool>>(Tool::kRotate);
    // Makes the recording tool treat the press as the start of an interactive drag, the state in
    // which an override has to wait.
    rotate.interactiveDrags = true;
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 10, 10));
    // Without the drag this would bring the select tool at once. It is held back so that the tool
    // that got the button down also gets the moves and the button up.
    Hold(Qt::ControlModifier);
    EXPECT_EQ(Current(), Tool::kRotate);
    EXPECT_TRUE(Send(DT_ToolManager::kMouseMove, 30, 30));
    EXPECT_EQ(Current(), Tool::kRotate);
    // The button up goes to rotate first, as the "4:up" line shows, and only then does the waiting
    // override put the select tool in place.
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonUp, 30, 30));
    EXPECT_EQ(Current(), Tool::kSelect);
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kRotate);
    EXPECT_TRUE(Logged("4:down 10,10 0.500000"));
    EXPECT_TRUE(Logged("4:move 30,30 x1 0.500000"));
    EXPECT_TRUE(Logged("4:up 30,30"));
}

TEST_F(ManagerTest, moves_reach_the_tool_only_once_the_pointer_is_more_than_three_pixels_away)
{
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 10, 10));
    EXPECT_FALSE(m_manager->IsDragging());
    // The squared distance from the press is compared with 9. Here it is 3*3 + 0 = 9, so the move
    // is held back, yet it is still reported as handled. At 13,11 it is 9 + 1 = 10 and the move
    // goes through.
    EXPECT_TRUE(Send(DT_ToolManager::kMouseMove, 13, 10)); // 9: not beyond
    EXPECT_FALSE(Logged("3:move 13,10 x1 0.500000"));
    EXPECT_FALSE(m_manager->IsDragging());
    EXPECT_TRUE(Send(DT_ToolManager::kMouseMove, 13, 11)); // 10
    EXPECT_TRUE(Logged("3:move 13,11 x1 0.500000"));
    // The threshold is needed only to begin the drag. This point is one pixel from the press and
    // still reaches the tool, because the state lasts until the button goes up.
    EXPECT_TRUE(Send(DT_ToolManager::kMouseMove, 11, 10)); // within, but the drag has begun
    EXPECT_TRUE(Logged("3:move 11,10 x1 0.500000"));
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonUp, 11, 10));
    // The next press starts over; the last of several points is measured.
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 50, 50));
    // The first point is far from the press at 50,50, but the last is only 1*1 + 1*1 = 2 away in
    // squared distance. Measuring the last one keeps the whole move from the tool.
    UT_Point const points[2] = {UT_Point(60, 60), UT_Point(51, 51)};
    float pressures[2] = {0.25f, 0.5f};
    EXPECT_TRUE(m_manager->HandleToolMessage(DT_ToolManager::kMouseMove, PL_Keyboard::Flags(false), points,
                                             pressures, 2, {}));
    EXPECT_FALSE(Logged("3:move 51,51 x2 0.250000"));
    // The other messages reach the tool at their first point.
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDblClk, 5, 6));
    EXPECT_TRUE(Send(DT_ToolManager::kRButtonUp, 7, 8));
    EXPECT_TRUE(Logged("3:double 5,6"));
    EXPECT_TRUE(Logged("3:right 7,8"));
    EXPECT_TRUE(Send(static_cast<DT_ToolManager::DrawingViewToolMessage>(9), 1, 1));
}

TEST_F(ManagerTest, a_message_without_points_or_during_playback_is_refused_and_reaches_no_tool)
{
    float pressure = 1.0f;
    UT_Point const point(4, 4);
    EXPECT_FALSE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false),
                                              nullptr, &pressure, 1, {}));
    // A count of zero or less is refused even though the point itself is valid, and so is a
    // missing point array with a count of one.
    EXPECT_FALSE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                              &pressure, 0, {}));
    EXPECT_FALSE(m_manager->HandleToolMessage(DT_ToolManager::kMouseMove, PL_Keyboard::Flags(false), &point,
                                              &pressure, -3, {}));
    EXPECT_TRUE(m_log.empty());
    // Missing pressures read as a full press.
    EXPECT_TRUE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                             nullptr, 1, {}));
    EXPECT_TRUE(Logged("3:down 4,4 1.000000"));

    m_log.clear();
    m_manager->OnInteractivePlaybackStart();
    EXPECT_FALSE(Send(DT_ToolManager::kLButtonDown, 10, 10));
    // This call returns nothing, so the refusal shows in two other ways: no tool is asked for a
    // cursor, and the view keeps its arrow.
    m_manager->SetCurrentCursor(UT_Point(10, 10));
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_camera.cursor().shape(), Qt::ArrowCursor);
    m_manager->OnInteractivePlaybackStop();
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 10, 10));
}

TEST_F(ManagerTest,
       the_tool_works_in_the_current_views_canvas_and_all_views_are_redrawn_but_for_grabber_moves)
{
    SP_ToolContext& context = m_manager->GetToolContext();
    EXPECT_EQ(context.GetCanvas(), m_camera.GetCanvas());
    EXPECT_EQ(context.GetGrOps(), &m_camera.ops);
    EXPECT_EQ(context.GetViewParameters(), &m_cameraGeometry);
    EXPECT_EQ(context.GetViewType(), 1);
    m_manager->SetCurrentView(&m_top);
    EXPECT_EQ(context.GetViewType(), 3);
    EXPECT_EQ(m_manager->GetCurrentViewType(), 3);
    EXPECT_EQ(context.GetGrOps(), &m_top.ops);
    // Without a view the drawing context is taken away, but the view type stays at that of the
    // last view, here 3 for the top view.
    m_manager->SetCurrentView(nullptr);
    EXPECT_EQ(context.GetGrOps(), nullptr);
    EXPECT_EQ(context.GetViewType(), 3);
    m_manager->SetCurrentView(&m_camera);

    int const before = m_camera.invalidations;
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 10, 10));
    EXPECT_EQ(m_camera.invalidations, before + 1);
    // An absolute count: neither the set-up nor the switching of views above has redrawn the top
    // view, and one message to the camera view redraws both views once.
    EXPECT_EQ(m_top.invalidations, 1);
    // The context's drawing context draws on the view's canvas during the call.
    EXPECT_EQ(m_camera.ops.GetVisualCanvas(), &m_camera.backEnd);

    m_manager->SelectTool(Tool::kGrabber);
    // Taken after the tool change, so that a redraw caused by selecting the grabber would not be
    // counted.
    int const grabbing = m_camera.invalidations;
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 10, 10));
    EXPECT_TRUE(Send(DT_ToolManager::kMouseMove, 40, 40));
    // The button down accounts for this one redraw and the move adds none. The button up below
    // brings the second.
    EXPECT_EQ(m_camera.invalidations, grabbing + 1);
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonUp, 40, 40));
    EXPECT_EQ(m_camera.invalidations, grabbing + 2);
}

TEST_F(ManagerTest, the_cursor_comes_from_a_picking_with_the_extended_search_or_from_the_drag)
{
    // The view returns this handle from its next pickings, so the tool is asked for the cursor of
    // a picked object.
    m_camera.picked = std::make_unique<SP_PickableHandle>(2, 0.0);
    m_manager->SetCurrentCursor(UT_Point(12, 13));
    EXPECT_TRUE(Logged("3:cursor picked"));
    ASSERT_FALSE(m_camera.picks.empty());
    EXPECT_EQ(m_camera.picks.back(), "12,13 extended");

    auto& tool = Recorder<SP_RecordingTool<SP_CanvasTransformTool>>(Tool::kStaticTransform);
    tool.interactiveDrags = true;
    EXPECT_TRUE(Send(DT_ToolManager::kLButtonDown, 10, 10));
    // Emptied so that the check below proves that no picking happened. During an interactive drag
    // the tool is given the pointer position and decides on the cursor by itself.
    m_camera.picks.clear();
    m_manager->SetCurrentCursor(UT_Point(14, 15));
    EXPECT_TRUE(Logged("3:interactive cursor 14,15"));
    EXPECT_TRUE(m_camera.picks.empty());
}

TEST_F(ManagerTest, picking_for_a_tool_selects_what_is_found_or_nothing_and_then_tells_the_selection)
{
    auto& tool = Recorder<SP_RecordingTool<SP_CanvasTransformTool>>(Tool::kStaticTransform);
    m_camera.picked = std::make_unique<SP_PickableHandle>(5, 0.0);
    m_manager->PerformPicking(m_manager->GetToolContext(), &tool, UT_Point(3, 4), false);
    EXPECT_EQ(m_camera.picks.back(), "3,4");
    // The whole log is compared because the order counts: the selection has to be changed before
    // it is announced. The announcement also comes when nothing was found and the selection was
    // emptied.
    EXPECT_EQ(m_log, (SP_ToolLog{"3:handle 5", "3:notify"}));
    m_log.clear();
    m_camera.picked.reset();
    m_manager->PerformPicking(m_manager->GetToolContext(), &tool, UT_Point(3, 4), true);
    EXPECT_EQ(m_camera.picks.back(), "3,4 extended");
    EXPECT_EQ(m_log, (SP_ToolLog{"3:empty selection", "3:notify"}));
}

TEST_F(ManagerTest, an_effect_selection_brings_the_shadow_tool_in_place_of_the_static_transform_tool)
{
    EXPECT_EQ(Current(), Tool::kStaticTransform);
    Select(m_effect);
    // Unlike an override, this changes the selected id itself. Selecting the drawing again brings
    // the static transform tool back.
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kShadow);
    EXPECT_EQ(Current(), Tool::kShadow);
    EXPECT_TRUE(Logged("10:refresh"));
    Select(m_drawing);
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kStaticTransform);
    // The static transform command chooses the shadow tool for an effect.
    Select(m_effect);
    // Scale is selected while the effect still is, so the command starts from another tool and has
    // to look at the selection itself to choose shadow.
    m_manager->SelectTool(Tool::kScale);
    m_manager->OnStaticTransformTool();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kShadow);
    Select(m_drawing);
    m_manager->OnStaticTransformTool();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kStaticTransform);
    // Not while an override holds.
    Hold(Qt::NoModifier, true);
    EXPECT_EQ(Current(), Tool::kGrabber);
    m_log.clear();
    // The exchange is held back while space keeps the grabber in place. The grabber gets an
    // ordinary refresh, and the selected tool beneath it is told that it was refreshed while
    // overridden.
    Select(m_effect);
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kStaticTransform);
    EXPECT_EQ(Current(), Tool::kGrabber);
    EXPECT_TRUE(Logged("8:refresh"));
    EXPECT_TRUE(Logged("3:refresh overridden"));
}

TEST_F(ManagerTest, the_rotate_cycle_alternates_rotate_and_skew_and_its_first_press_selects_rotate)
{
    m_twin.SetCurrentToolManager(true);
    EXPECT_FALSE(m_manager->IsCurrentToolManager());
    // The static transform tool is selected, which is not in the cycle, so the press starts at the
    // first entry. It also makes this manager current again.
    m_manager->OnCycleRotate();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kRotate);
    EXPECT_TRUE(m_manager->IsCurrentToolManager());
    m_manager->OnCycleRotate();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kSkew);
    m_manager->OnCycleRotate();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kRotate);
    // While the twin is current the same tool is selected again.
    m_twin.SetCurrentToolManager(true);
    m_manager->OnCycleRotate();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kRotate);

    SP_ScenePlanningToolManager::SP_ToolGroup const group{Tool::kRotate, Tool::kSkew};
    // Positions past the end wrap round: in a group of two, 3 comes back to 1, which is skew. A
    // tool outside the group has the index -1.
    EXPECT_EQ(group.GetToolAt(3), Tool::kSkew);
    EXPECT_EQ(group.GetToolIndex(Tool::kSkew), 1);
    EXPECT_EQ(group.GetToolIndex(Tool::kZoom), -1);
    ASSERT_EQ(m_manager->GetToolGroups().size(), 1u);
    EXPECT_EQ(m_manager->GetToolGroups()[0].GetToolAt(0), Tool::kRotate);
}

TEST_F(ManagerTest, a_cycle_skips_refused_tools_and_selects_nothing_when_all_are_refused)
{
    m_maker.missing = {int(Tool::kSkew)};
    SP_ScenePlanningToolManager manager(&m_project, m_settings.get(), &m_maker);
    manager.SelectTool(Tool::kRotate);
    // From rotate the next candidate is skew, which was not made. The search goes on round the
    // group and comes back to rotate.
    manager.OnCycleRotate();
    EXPECT_EQ(manager.GetCurrentToolID(), Tool::kRotate);
    manager.SelectTool(Tool::kScale);
    // The only tool of this group is refused, so the search ends after one round and scale stays.
    // SelectTool differs from this, as it takes the id of a missing tool.
    manager.CycleThroughToolGroupAndSelect(SP_ScenePlanningToolManager::SP_ToolGroup{Tool::kSkew});
    EXPECT_EQ(manager.GetCurrentToolID(), Tool::kScale);
}

TEST_F(ManagerTest, tool_commands_make_the_manager_current_and_their_updates_check_the_selected_tool)
{
    // Pairs a command with its update handler and the tool id that both stand for, so that one
    // loop covers all nine.
    struct Command
    {
        void (SP_ScenePlanningToolManager::*run)();
        void (SP_ScenePlanningToolManager::*update)(GUT_CmdUI*);
        Tool::Id id;
    };
    using M = SP_ScenePlanningToolManager;
    for (Command c :
         {Command{&M::OnSceneSelectTool, &M::OnUpdateSceneSelectTool, Tool::kSelect},
          Command{&M::OnTransformTool, &M::OnUpdateTransformTool, Tool::kTransform},
          Command{&M::OnStaticTransformTool, &M::OnUpdateStaticTransformTool, Tool::kStaticTransform},
          Command{&M::OnRotateTool, &M::OnUpdateRotateTool, Tool::kRotate},
          Command{&M::OnScaleTool, &M::OnUpdateScaleTool, Tool::kScale},
          Command{&M::OnSkewTool, &M::OnUpdateSkewTool, Tool::kSkew},
          Command{&M::OnMotionTool, &M::OnUpdateMotionTool, Tool::kMotion},
          Command{&M::OnSceneGrabberTool, &M::OnUpdateSceneGrabberTool, Tool::kGrabber},
          Command{&M::OnSceneZoomTool, &M::OnUpdateSceneZoomTool, Tool::kZoom}}) {
        // The twin is made current before every command, so each one has to bring this manager
        // back by itself.
        m_twin.SetCurrentToolManager(true);
        (m_manager.get()->*c.run)();
        EXPECT_TRUE(m_manager->IsCurrentToolManager()) << c.id;
        EXPECT_FALSE(m_twin.IsCurrentToolManager()) << c.id;
        EXPECT_EQ(m_manager->GetCurrentToolID(), c.id) << c.id;
        GUT_CmdUI cmd;
        (m_manager.get()->*c.update)(&cmd);
        EXPECT_TRUE(cmd.IsChecked()) << c.id;
        EXPECT_TRUE(cmd.IsCheckedInMenus()) << c.id;
        // The tool id is still the selected one, but the check mark must go, because it belongs to
        // the manager that is current.
        m_twin.SetCurrentToolManager(true);
        GUT_CmdUI twin;
        (m_manager.get()->*c.update)(&twin);
        EXPECT_FALSE(twin.IsChecked()) << c.id;
    }
    // The select command checks nothing while a transform tool stands for it.
    m_manager->SetCurrentToolManager(true);
    // While the transform tool is selected, the select tool is reported as not to be active and
    // its command shows no check mark.
    m_manager->OnTransformTool();
    GUT_CmdUI select;
    m_manager->OnUpdateSceneSelectTool(&select);
    EXPECT_FALSE(select.IsChecked());
    EXPECT_FALSE(m_manager->ToolShouldBeActive(Tool::kSelect));
}

TEST_F(ManagerTest, with_the_drawing_view_focused_rotate_and_skew_do_nothing_and_scene_tools_show_disabled)
{
    // Lets the test decide which view has the focus, without any real window focus.
    SP_TestFocusLink focus;
    VL_DrawingView drawingGeometry;
    SP_TestSceneView drawingView(&drawingGeometry);
    focus.focused = &drawingView;
    EXPECT_FALSE(m_manager->SceneToolShouldBeEnabled());
    // Both commands are ignored because the drawing view has the focus, and the start tool stays
    // selected.
    m_manager->OnRotateTool();
    m_manager->OnSkewTool();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kStaticTransform);
    using M = SP_ScenePlanningToolManager;
    for (auto update :
         {&M::OnUpdateSceneSelectTool, &M::OnUpdateTransformTool, &M::OnUpdateStaticTransformTool,
          &M::OnUpdateRotateTool, &M::OnUpdateScaleTool, &M::OnUpdateSkewTool, &M::OnUpdateMotionTool}) {
        GUT_CmdUI cmd;
        // Set beforehand so that the disabled state found below can only come from the update
        // handler.
        cmd.SetEnabled(true);
        (m_manager.get()->*update)(&cmd);
        EXPECT_FALSE(cmd.IsEnabled());
        EXPECT_FALSE(cmd.IsChecked());
    }
    // The grabber and zoom tools are the exception and stay enabled with the drawing view focused.
    for (auto update : {&M::OnUpdateSceneGrabberTool, &M::OnUpdateSceneZoomTool}) {
        GUT_CmdUI cmd;
        cmd.SetEnabled(true);
        (m_manager.get()->*update)(&cmd);
        EXPECT_TRUE(cmd.IsEnabled());
    }
    // A scene view with the focus enables them.
    focus.focused = &m_top;
    EXPECT_TRUE(m_manager->SceneToolShouldBeEnabled());
    EXPECT_EQ(m_manager->GetViewWithFocus(), &m_top);
    m_manager->OnRotateTool();
    EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kRotate);
    focus.focused = &drawingView;
    // Only the scene views handed to the manager count here. A focused drawing view gives null, as
    // if no view had the focus.
    EXPECT_EQ(m_manager->GetViewWithFocus(), nullptr);
}

TEST_F(ManagerTest, keys_go_to_the_current_tool_and_key_ups_only_to_the_transform_tools)
{
    auto& staticTool = Recorder<SP_RecordingTool<SP_CanvasTransformTool>>(Tool::kStaticTransform);
    // Makes the recording tool report the key as used. The manager passes that answer on and
    // redraws the views once.
    staticTool.usesKeys = true;
    int const before = m_camera.invalidations;
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Left), false, UT_String()));
    EXPECT_EQ(m_camera.invalidations, before + 1);
    EXPECT_TRUE(m_manager->OnKeyUp(PL_Keyboard::Key(Qt::Key_Left)));
    EXPECT_TRUE(Logged("3:key up " + std::to_string(Qt::Key_Left)));
    m_manager->SelectTool(Tool::kScale);
    m_log.clear();
    // The scale tool is not a transform tool, so the key up never reaches it. The key down below
    // does reach it, but the tool does not use it and the answer is false.
    EXPECT_FALSE(m_manager->OnKeyUp(PL_Keyboard::Key(Qt::Key_Left)));
    EXPECT_FALSE(Logged("5:key up " + std::to_string(Qt::Key_Left)));
    EXPECT_FALSE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Left), false, UT_String()));
    EXPECT_TRUE(Logged("5:key down " + std::to_string(Qt::Key_Left)));
}

TEST_F(ManagerTest, selecting_another_tool_resets_and_exits_the_old_one_and_enters_the_new_one)
{
    m_manager->SelectTool(Tool::kMotion);
    // The old tool has to drop its unfinished work and leave before the new one is entered.
    // Selecting the same tool again does none of this, and ResetCurrentTool resets without
    // leaving.
    EXPECT_EQ(m_log, (SP_ToolLog{"3:reset", "3:exit", "7:enter"}));
    m_log.clear();
    m_manager->SelectTool(Tool::kMotion);
    EXPECT_TRUE(m_log.empty());
    m_manager->ResetCurrentTool();
    EXPECT_EQ(m_log, (SP_ToolLog{"7:reset"}));
}

TEST_F(ManagerTest, scene_notifications_refresh_the_tools_and_a_new_current_camera_reaches_every_view)
{
    AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy();
    ASSERT_NE(hub, nullptr);
    AS_DopeSheetUpdateData placement;
    placement.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    placement.kind = AS_DopeSheetUpdateData::ePegMotionChanged;
    hub->UpdateAllObserver(nullptr, placement);
    EXPECT_EQ(m_log, (SP_ToolLog{"3:refresh"}));
    m_log.clear();
    // Subject and level are the same as in the update that caused a refresh. Only the kind
    // differs, so the manager has to look at the kind as well.
    AS_DopeSheetUpdateData ignored = placement;
    ignored.kind = AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged;
    hub->UpdateAllObserver(nullptr, ignored);
    AS_DopeSheetUpdateData name;
    name.subject = AS_DopeSheetUpdateData::eLevelSubject;
    name.kind = AS_DopeSheetUpdateData::eLevelNameChanged;
    hub->UpdateAllObserver(nullptr, name);
    EXPECT_TRUE(m_log.empty());
    AS_DopeSheetUpdateData timing;
    timing.subject = AS_DopeSheetUpdateData::eTimingSubject;
    timing.kind = AS_DopeSheetUpdateData::eCellsRemoved;
    hub->UpdateAllObserver(nullptr, timing);
    EXPECT_EQ(m_log, (SP_ToolLog{"3:refresh"}));

    // This camera is in no scene. The views take it straight from the update, both of them and not
    // just the current one.
    std::unique_ptr<AS_CameraLevelObj> camera(new AS_CameraLevelObj);
    AS_DopeSheetUpdateData changed;
    changed.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    changed.kind = AS_DopeSheetUpdateData::eCurrentCameraChanged;
    changed.level = camera.get();
    int const before = m_top.invalidations;
    hub->UpdateAllObserver(nullptr, changed);
    EXPECT_EQ(m_cameraGeometry.GetCamera(), camera.get());
    EXPECT_EQ(m_topGeometry.GetCamera(), camera.get());
    EXPECT_GT(m_top.invalidations, before);
    // The camera dies at the end of this test, before the views do, so their pointers to it are
    // cleared first.
    m_cameraGeometry.SetCamera(nullptr);
    m_topGeometry.SetCamera(nullptr);
}

TEST_F(ManagerTest, the_managers_own_selection_news_reach_every_other_observer_but_itself)
{
    // Counts the updates and keeps the last kind. The start value of -1 lets a missing update show
    // up.
    struct Counter : AS_CellIteratorObserverInterface
    {
        void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override
        {
            ++count;
            kind = data.kind;
        }
        int count = 0;
        int kind = -1;
    } counter;
    AS_GlobalCellIteratorObservable.AddObserver(&counter);
    m_manager->NotifyForNewSelection();
    // The observable is global and the counter lives on the stack, so it has to be removed before
    // the test ends.
    AS_GlobalCellIteratorObservable.RemoveObserver(&counter);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.kind, AS_CellIteratorObserverData::ePositionOrSelectionChanged);
    EXPECT_TRUE(m_log.empty()); // the manager was not told, so its tools were not refreshed
}

} // namespace

// ToolShouldBeActive answers false for the select tool while a transform tool is selected, but an
// explicit choice must win over that. Both transform tools are tried.
TEST_F(ManagerTest, the_select_tool_chosen_while_a_transform_tool_is_selected_becomes_current)
{
    for (Tool::Id from : {Tool::kTransform, Tool::kStaticTransform}) {
        m_manager->SelectTool(from);
        m_manager->OnSceneSelectTool();
        EXPECT_EQ(m_manager->GetCurrentToolID(), Tool::kSelect) << from;
        EXPECT_EQ(Current(), Tool::kSelect) << from;
        GUT_CmdUI select;
        m_manager->OnUpdateSceneSelectTool(&select);
        EXPECT_TRUE(select.IsChecked()) << from;
        // Chosen again, it stays; the transform tool comes back when chosen.
        m_manager->SelectTool(Tool::kSelect);
        EXPECT_EQ(Current(), Tool::kSelect) << from;
        m_manager->SelectTool(from);
        EXPECT_EQ(Current(), from);
    }
}

TEST_F(ManagerTest, the_camera_drop_down_lists_the_cameras_and_makes_the_chosen_one_current_in_one_step)
{
    auto* first = AS_CameraLevelObj::BuildCamera(UT_String("Cam A"), m_scene->GetNextLevelId(), 10, 640, 480);
    m_scene->AddLevel(first);
    auto* second =
        AS_CameraLevelObj::BuildCamera(UT_String("Cam B"), m_scene->GetNextLevelId(), 10, 640, 480);
    m_scene->AddLevel(second);
    Select(m_drawing);
    SP_CameraBuilder builder;
    // The builder is installed before AddDefaultCamera is called, and only for the length of this
    // scope.
    UT_Link<AS_CameraBuilder>::Scope installed(&builder);
    m_scene->AddDefaultCamera(640, 480);
    auto* fallback = dynamic_cast<AS_CameraLevelObj*>(m_scene->GetDefaultCamera());
    ASSERT_NE(fallback, nullptr);
    m_scene->SetCurrentCamera(fallback);

    QMenu menu;
    // An entry already in the menu has to be gone after the filling. The count of four below
    // leaves no room for it.
    menu.addAction(QStringLiteral("left from before"));
    m_manager->PopulateDropDownMenu(SP_ScenePlanningToolManager::kCameraDropDown, &menu);
    QList<QAction*> const items = menu.actions();
    // The default camera, then the scene's cameras from the top (the one
    // added last), then a separator (no add action given).
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), fallback->GetDecoratedLevelName().ToQString());
    EXPECT_EQ(items[1]->text(), second->GetDecoratedLevelName().ToQString());
    EXPECT_EQ(items[2]->text(), first->GetDecoratedLevelName().ToQString());
    // Each entry carries its position in the list, which is the number that
    // OnDropDownMenuActivated takes: 0 for the default camera, 1 for Cam B and 2 for Cam A.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[i]->data().toInt(), i);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[2]->isChecked());
    EXPECT_TRUE(items[3]->isSeparator());

    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    // Building the scene may have left undo steps already, so the later checks are made against
    // this count.
    std::size_t const steps = undo.GetUndoCount();
    // With three cameras the valid positions are 0 to 2, so 3 is the first one outside. Choosing
    // 0, the camera already current, must not leave an empty undo step either.
    for (int ignored : {-1, 3, 99, 0}) // outside the list, or the current camera
        m_manager->OnDropDownMenuActivated(SP_ScenePlanningToolManager::kCameraDropDown, ignored);
    EXPECT_EQ(m_scene->GetCurrentCamera(), fallback);
    EXPECT_EQ(undo.GetUndoCount(), steps);

    // Position 2 is Cam A, the camera added first, because the list runs from the top of the
    // scene. The change is a single undo step, so one Undo brings the default camera back.
    m_manager->OnDropDownMenuActivated(SP_ScenePlanningToolManager::kCameraDropDown, 2);
    EXPECT_EQ(m_scene->GetCurrentCamera(), first);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    m_manager->PopulateDropDownMenu(SP_ScenePlanningToolManager::kCameraDropDown, &menu);
    // The menu is read again because filling it replaces its entries. The list in items still
    // holds the earlier ones.
    EXPECT_TRUE(menu.actions()[2]->isChecked());
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(m_scene->GetCurrentCamera(), fallback);
    m_cameraGeometry.SetCamera(nullptr);
    m_topGeometry.SetCamera(nullptr);
}
