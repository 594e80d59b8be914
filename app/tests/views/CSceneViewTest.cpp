// The camera, top and side views in real editor windows (QPainter back
// end): their scroll model, the choice of tool manager for input, picking
// by priority, what makes them redraw, and the camera view's context menus
// and commands.

#include "XRV_SceneEditors.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CGridControl.h"
#include "DT_ToolsSettings.h"
#include "FocusSniffer.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "RM_ActionDefinitions.h"
#include "SPO_SettingsUpdateData.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_PickableSplinePointObj.h"
#include "SP_SceneCanvasAdapter.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"
#include "VL_View.h"
#include "VS_Canvas.h"
#include "VS_CanvasCG.h"
#include "VectorModelTestUtil.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using canvastest::RecordingToolManager;
using canvastest::SendMouse;

class SceneViewTest : public XRV_SceneEditors
{
protected:
    // Paints pending on the editor's carrier, then how many frames the
    // visual canvas has drawn.
    int DrawsAfterEvents(Editor editor)
    {
        // The wait lets requested paints happen first. The total keeps growing, so a test needs a
        // reading from before its action to compare with.
        QTest::qWait(50);
        return Window(editor)->GetVisualCanvas()->GetDrawCount();
    }
    // Choosing a tool and making the drawing tools the current manager are separate steps; the
    // camera view sends input to them after the second one, so tests that need drawing input use
    // this to do both.
    void ChooseDrawingTool()
    {
        m_drawingTools->SelectTool(DT_ToolEnum::kBrush);
        m_drawingTools->SetCurrentToolManager(true);
    }
};

TEST_F(SceneViewTest, the_world_range_is_plus_or_minus_56100_whatever_the_zoom)
{
    CSceneView* view = View(kTop);
    // The range is read at three zoom levels, since the view zooms in at the end of each pass.
    for (int step = 0; step < 3; ++step) {
        int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
        view->GetWorldHorizontalMinMaxRange(hMin, hMax);
        view->GetWorldVerticalMinMaxRange(vMin, vMax);
        EXPECT_EQ(hMin, -56100);
        EXPECT_EQ(hMax, 56100);
        EXPECT_EQ(vMin, -56100);
        EXPECT_EQ(vMax, 56100);
        view->OnCanvasZoomIn();
    }
    // The scroll bars must have taken over the same limits, not just the view's own getters.
    EXPECT_EQ(Window(kTop)->GetHorizontalScrollBar()->minimum(), -56100);
    EXPECT_EQ(Window(kTop)->GetVerticalScrollBar()->maximum(), 56100);
}

TEST_F(SceneViewTest, the_canvas_dimension_gives_the_longer_side_the_zoomed_range)
{
    CSceneView* view = View(kTop);
    view->GetGrOps()->SetWindowCoord(0, 0, 800, 400);
    double const zoom = view->GetViewParameters()->GetCurrentZoomFactor();
    // The constant is (4/3) to the power 14, about 56.12, and the zoom divides it. At a zoom of
    // 0.01 the longer side is 5612 and, in this window of two to one, the height 2806.
    float const d = static_cast<float>(std::pow(1.3333333333333333, 14.0) / zoom);
    int width = 0, height = 0;
    view->GetCanvasDimension(width, height);
    EXPECT_EQ(width, static_cast<int>(d));
    EXPECT_EQ(height, static_cast<int>(d * 400 / 800));
    // The same rule as in the drawing view: 200 divided by the zoom, truncated, and at least 1.
    EXPECT_EQ(view->GetHorizontalUnitIncrement(), std::max(1, static_cast<int>(1.0 / zoom * 200.0)));
}

TEST_F(SceneViewTest, positions_survive_a_quarter_turn_of_the_view_up_to_truncation)
{
    CSceneView* view = View(kCamera);
    // With the view turned, each screen axis maps to the other world axis, so setting and reading
    // have to apply opposite rotations to agree.
    view->GetViewParameters()->SetRotation(90.0);
    view->SetCanvasPosition(1200, -700);
    int x = 0, y = 0;
    view->GetCanvasPosition(x, y);
    EXPECT_NEAR(x, 1200, 1);
    EXPECT_NEAR(y, -700, 1);
    // Setting one axis alone must keep the other. In a turned view this is easy to break, because
    // the horizontal position is held in the offset's other component; the vertical one stays at
    // -700.
    view->SetHorizontalCanvasPosition(300);
    view->GetCanvasPosition(x, y);
    EXPECT_NEAR(x, 300, 1);
    EXPECT_NEAR(y, -700, 1);
}

TEST_F(SceneViewTest, setting_the_canvas_position_moves_the_view_without_a_redraw)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    int const before = DrawsAfterEvents(kTop);
    GR_Point2d const offset = View(kTop)->GetViewParameters()->GetViewOffset();
    // This changes the view's offset and asks for no paint, so a caller that wants the move to be
    // seen must invalidate the canvas itself, as done below.
    View(kTop)->SetCanvasPosition(5000, 5000);
    EXPECT_NE(View(kTop)->GetViewParameters()->GetViewOffset().x, offset.x);
    EXPECT_EQ(DrawsAfterEvents(kTop), before);
    View(kTop)->InvalidateCanvas();
    EXPECT_GT(DrawsAfterEvents(kTop), before);
}

TEST_F(SceneViewTest, validating_the_position_pulls_it_back_into_the_world_range)
{
    CSceneView* view = View(kSide);
    // A small fixed window gives known proportions; the width and height read next are how much of
    // the world it covers at the present zoom.
    view->GetGrOps()->SetWindowCoord(0, 0, 200, 150);
    int width = 0, height = 0;
    view->GetCanvasDimension(width, height);
    struct Case
    {
        int x, y, wantX, wantY;
    };
    // The position is the low edge of what is visible, so its upper limit is the range's end less
    // the visible extent: x = 56100 is pulled back to 56100 - width. At the low end the limit is
    // the range itself, so -60000 becomes -56100. The first case is already inside and must stay.
    Case const cases[] = {{100, -200, 100, -200},
                          {56100, 0, 56100 - width, 0},
                          {-60000, 0, -56100, 0},
                          {0, 70000, 0, 56100 - height}};
    for (Case const& c : cases) {
        view->SetCanvasPosition(c.x, c.y);
        GR_Point2d const before = view->GetViewParameters()->GetViewOffset();
        view->ValidatePosition();
        int x = 0, y = 0;
        view->GetCanvasPosition(x, y);
        EXPECT_NEAR(x, c.wantX, 1) << c.x;
        EXPECT_NEAR(y, c.wantY, 1) << c.y;
        // For a position already in range the offset is compared exactly. Setting it again through
        // whole numbers could shift it by a fraction, which the tolerance of 1 above would hide.
        if (c.x == c.wantX && c.y == c.wantY) {
            EXPECT_EQ(view->GetViewParameters()->GetViewOffset().x, before.x) << "nothing set";
        }
    }
}

TEST_F(SceneViewTest,
       with_a_drawing_tool_chosen_the_camera_view_sends_input_to_the_drawing_tools_and_the_top_view_does_not)
{
    AS_DopeSheetLevelObj* camera = m_scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    Select(camera, 0); // not a drawing: no drawing feedback, but the press still goes to the drawing tools
    ChooseDrawingTool();
    EXPECT_EQ(View(kCamera)->GetToolManager(), m_drawingTools.get());
    EXPECT_FALSE(View(kCamera)->IsValidDrawingContext());
    // Asking a scene view for its tool manager also makes that view the scene tools' current view,
    // as the next check shows, so the getter has an effect and the order of these calls matters.
    EXPECT_EQ(View(kTop)->GetToolManager(), m_sceneTools.get());
    EXPECT_EQ(m_sceneTools->GetCurrentView(), View(kTop));

    Select(m_drawing, 0);
    // A valid drawing context takes both a drawing as the selection and the drawing tools as
    // current manager. The camera selected above failed the first condition; switching the manager
    // off below fails the second.
    ChooseDrawingTool();
    EXPECT_TRUE(View(kCamera)->IsValidDrawingContext());
    m_drawingTools->SetCurrentToolManager(false);
    EXPECT_EQ(View(kCamera)->GetToolManager(), m_sceneTools.get());
    // The current view has moved from the top view to the camera view, because the camera view was
    // the last to be asked.
    EXPECT_EQ(m_sceneTools->GetCurrentView(), View(kCamera));
    EXPECT_FALSE(View(kCamera)->IsValidDrawingContext());
}

TEST_F(SceneViewTest, the_target_aspect_ratio_is_the_cameras_frame)
{
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_scene->GetCurrentCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_DOUBLE_EQ(View(kCamera)->GetTargetAspectRatio(), camera->GetWidth() / camera->GetHeight());
    // Without a camera there is no frame to measure, and the ratio falls back to 1.
    View(kCamera)->GetViewParameters()->SetCamera(nullptr);
    EXPECT_DOUBLE_EQ(View(kCamera)->GetTargetAspectRatio(), 1.0);
}

// Pick targets drawn one pixel each into the picking image, in order.
class PickTargets : public CCanvasObj
{
public:
    // Draws in the scene picking pass alone, so the targets never show in the ordinary picture.
    // The colours are applied between the begin and end calls of each target, which is how the
    // image is tied to the objects.
    void Draw(CGraphicOps& ops) override
    {
        if (ops.m_pickingMode != CGraphicOps::kScenePicking || !ops.GetPickingTransform())
            return;
        // With default matrices on all three levels the vertices can be given straight in
        // normalised device coordinates, free of the view's zoom and offset.
        ops.SetProjectionMatrix(VS_Matrix());
        ops.SetViewMatrix(VS_Matrix());
        ops.SetModelMatrix(VS_Matrix());
        ops.GetVisualCanvas()->SetDepthMode(false, true);
        for (auto const& [make, x, y] : targets) {
            // The maker runs again on each pass, so the transform is given a new object every time
            // the image is drawn. The context returned here must go back to the matching end call.
            auto context = ops.GetPickingTransform()->BeginPickableObj(make());
            VS_CanvasObjBuilder& builder = *ops.GetVisualBuilder();
            // Turns pixels, counted from the top left, into coordinates from -1 to 1 with y
            // upwards. In a widget of 200 by 150, the corner (50, 50) becomes x = 100/200 - 1 =
            // -0.5 and y = 1 - 100/150, about 0.33.
            auto ndc = [this](float px, float py) {
                return VS_Vector(px * 2.0f / width - 1.0f, 1.0f - py * 2.0f / height, 0.0f);
            };
            // Two triangles covering the pixel.
            builder.BeginTriangleList();
            builder.AddColor(ops.ApplyColor(0x00FF00ul));
            // The two triangles share the diagonal from (x, y) to (x + 1, y + 1). The first entry
            // names std::pair so that the list's element type can be deduced; the bare braces
            // after it can't supply one.
            for (auto const& [px, py] :
                 {std::pair{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y}, {x + 1, y + 1}, {x, y + 1}})
                builder.AddVertice(ndc(float(px), float(py)));
            builder.EndObject();
            ops.GetPickingTransform()->EndPickableObj(context);
        }
    }
    struct Maker
    {
        // A function and not a finished object, because one target is needed anew for each picking
        // pass.
        std::function<SP_PickableObject*()> make;
        int x, y;
    };
    std::vector<Maker> targets;
    // These must be set to the widget's size before the first draw, or the targets land on other
    // pixels than the tests ask for.
    int width = 1;
    int height = 1;
};

class ScenePickingTest : public SceneViewTest
{
protected:
    // The top view shown, with the targets drawn into its picking image;
    // none when the window never showed.
    CSceneView* TopViewPicking(std::vector<PickTargets::Maker> list)
    {
        // Returns null instead of asserting, since GoogleTest's fatal assertions work in void
        // functions alone; each caller asserts on the result.
        if (!ShowAndPaint(kTop))
            return nullptr;
        CSceneView* view = View(kTop);
        auto* targets = new PickTargets;
        // The size is read after the window has been shown, when the layout has settled it.
        targets->width = view->GetWidget()->width();
        targets->height = view->GetWidget()->height();
        targets->targets = std::move(list);
        view->GetCanvas()->AddCanvasObj(targets);
        // The targets joined the canvas after the first paint, so the view is told that its
        // picture is out of date and given time to draw.
        view->InvalidateCanvas();
        QTest::qWait(50);
        return view;
    }
};

TEST_F(ScenePickingTest, picking_prefers_a_strictly_higher_priority_within_two_pixels)
{
    AS_DopeSheetLevelObj* level = m_drawing;
    CSceneView* view = TopViewPicking(
        {{[level] { return new SP_PickablePegLevelObj(level, false); }, 50, 50},  // priority 2 at the point
         {[level] { return new SP_PickablePegLevelObj(level, true); }, 50, 49},   // priority 2 next to it
         {[level] { return new SP_PickableSplinePointObj(level, 7); }, 52, 50},   // priority 3 two away
         {[] { return new SP_PickableCameraLevelObj(nullptr); }, 20, 20},         // priority 1 alone
         {[level] { return new SP_PickablePegLevelObj(level, true); }, 21, 20}}); // priority 2 next to it
    ASSERT_NE(view, nullptr);

    // With false as second argument just the pixel itself counts. The flag tells which peg was
    // found: the one at (50, 50) was made with false, its neighbour at (50, 49) with true.
    SP_PickableObject* atPoint = view->PerformPicking(UT_Point(50, 50), false);
    ASSERT_NE(dynamic_cast<SP_PickablePegLevelObj*>(atPoint), nullptr);
    EXPECT_FALSE(static_cast<SP_PickablePegLevelObj*>(atPoint)->IsPivotPath());
    // With true the neighbourhood is searched as well: the spline point at (52, 50) is two pixels
    // away, yet its priority 3 beats the peg's 2 under the pointer.
    auto* near = dynamic_cast<SP_PickableSplinePointObj*>(view->PerformPicking(UT_Point(50, 50), true));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->GetPointNumber(), 7);
    // The camera at the point has priority 1 and loses to the peg beside it at (21, 20), which has
    // 2.
    auto* tieBreak = dynamic_cast<SP_PickablePegLevelObj*>(view->PerformPicking(UT_Point(20, 20), true));
    ASSERT_NE(tieBreak, nullptr) << "a higher priority next to a lower one wins";
    // Nothing was drawn near this point, so even the wider search must return null.
    EXPECT_EQ(view->PerformPicking(UT_Point(120, 120), true), nullptr);
}

TEST_F(ScenePickingTest, a_tie_keeps_the_object_at_the_point)
{
    AS_DopeSheetLevelObj* level = m_drawing;
    CSceneView* view =
        TopViewPicking({{[level] { return new SP_PickablePegLevelObj(level, false); }, 30, 30},
                        {[level] { return new SP_PickablePegLevelObj(level, true); }, 31, 30}});
    ASSERT_NE(view, nullptr);
    // Both pegs have the same priority, so the neighbour may not replace the one at the point; the
    // flag given to the maker shows which of them came back.
    auto* kept = dynamic_cast<SP_PickablePegLevelObj*>(view->PerformPicking(UT_Point(30, 30), true));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->IsPivotPath());
}

TEST_F(ScenePickingTest, another_pass_into_the_shared_picking_canvas_makes_the_view_draw_its_image_again)
{
    AS_DopeSheetLevelObj* level = m_drawing;
    CSceneView* view =
        TopViewPicking({{[level] { return new SP_PickablePegLevelObj(level, false); }, 40, 40}});
    ASSERT_NE(view, nullptr);
    // The first pick leaves the view with a valid picking image, so the next one could be tempted
    // to reuse it.
    ASSERT_NE(view->PerformPicking(UT_Point(40, 40), false), nullptr);

    // A drawing tool's pass clears the shared canvas to its own codes; the
    // picture the view shows has not changed.
    VS_Canvas* shared = view->GetPickingCanvas();
    // An empty pass by another user wipes the codes from the shared canvas. The pick below finds
    // its target again just if the view notices this and redraws its image, though nothing in its
    // own scene changed.
    ASSERT_TRUE(shared->BeginDraw(true, true, false));
    shared->EndDraw(false);
    EXPECT_NE(view->PerformPicking(UT_Point(40, 40), false), nullptr);
}

TEST_F(SceneViewTest, cell_iterator_changes_of_kinds_0_to_5_redraw_and_others_do_not)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    // Two kinds past the limit are tried too, so the cut-off between 5 and 6 is checked from both
    // sides.
    for (int kind = 0; kind <= 7; ++kind) {
        int const before = DrawsAfterEvents(kTop);
        AS_CellIteratorObserverData data;
        data.kind = kind;
        View(kTop)->OnUpdateCellIterator(data);
        if (kind <= 5)
            EXPECT_GT(DrawsAfterEvents(kTop), before) << kind;
        else
            EXPECT_EQ(DrawsAfterEvents(kTop), before) << kind;
    }
}

TEST_F(SceneViewTest, playback_range_settings_do_not_redraw_and_other_settings_do)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    // Code 1 comes last as a control: its redraw proves that the view does listen to the settings,
    // so the stillness after 6, 7 and 8 is a choice and not a missing connection.
    for (int code : {6, 7, 8, 1}) {
        int const before = DrawsAfterEvents(kTop);
        SPO_SettingsUpdateData data;
        data.code = code;
        m_settings->UpdateAllObserver(nullptr, data);
        if (code == 1)
            EXPECT_GT(DrawsAfterEvents(kTop), before);
        else
            EXPECT_EQ(DrawsAfterEvents(kTop), before) << code;
    }
}

TEST_F(SceneViewTest, scene_views_draw_nothing_until_a_camera_view_is_registered)
{
    // Asked for before the registration is cleared, so that whatever its creation sets up is done
    // by then and can't undo the next line.
    View(kCamera);
    m_sceneTools->SetCameraView(nullptr);
    ASSERT_TRUE(ShowAndPaint(kTop));
    // The window has been shown and painted, yet the visual canvas has not drawn a single frame.
    EXPECT_EQ(DrawsAfterEvents(kTop), 0);
    m_sceneTools->SetCameraView(View(kCamera));
    View(kTop)->InvalidateCanvas();
    EXPECT_GT(DrawsAfterEvents(kTop), 0);
}

TEST_F(SceneViewTest, the_scene_object_comes_first_and_the_tool_feedback_last)
{
    CSceneView* view = View(kTop);
    std::vector<CCanvasObj*> const& objects = view->GetCanvas()->GetObjects();
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.front(), view->GetSceneObject());
    // One object follows the start index, so the tool feedback is the sole overlay: index 3 of
    // four here, and 6 of seven in the camera view.
    EXPECT_EQ(view->GetCanvas()->GetOverlayStartIndex(), static_cast<int>(objects.size()) - 1);
    EXPECT_EQ(objects.size(), 4u) << "scene, current drawing, drawing overlay, drawing tools";
    CSceneView* camera = View(kCamera);
    EXPECT_EQ(camera->GetCanvas()->GetObjects().size(), 7u) << "with the grid and the onion skin";
    EXPECT_EQ(camera->GetCanvas()->GetOverlayStartIndex(), 6);
    EXPECT_NE(camera->GetGridControl(), nullptr);
    // The top view has no grid, so code shared by the scene views must expect null from this
    // getter.
    EXPECT_EQ(view->GetGridControl(), nullptr);
}

TEST_F(SceneViewTest, the_camera_view_tells_the_scene_object_where_the_current_drawing_goes)
{
    ChooseDrawingTool();
    ASSERT_TRUE(ShowAndPaint(kCamera));
    SP_SceneCanvasAdapter* scene = View(kCamera)->GetSceneObject();
    // Changing the setting alone doesn't reach the scene object; the camera view passes it on when
    // it draws, hence the invalidation and the wait before the checks.
    m_drawingTools->GrabToolSettings().SetDrawOnTop(false);
    View(kCamera)->InvalidateCanvas();
    QTest::qWait(50);
    EXPECT_FALSE(scene->IsCurrentDrawingOnTop());
    // Three modes are seen in this test: 2 with the drawing in its place among the levels, 0 with
    // the drawing on top, and 1 in a view that leaves the matter alone.
    EXPECT_EQ(scene->CurrentDrawingMode(), 2);

    auto* camera = static_cast<CMainSceneView*>(View(kCamera));
    GUT_CmdUI onTop;
    camera->OnUpdateShowCurrentDrawingOnTop(&onTop);
    EXPECT_FALSE(onTop.IsChecked());
    camera->OnShowCurrentDrawingOnTop();
    EXPECT_TRUE(m_drawingTools->GrabToolSettings().GetDrawOnTop());
    // No invalidation this time: the command has to ask for the redraw itself.
    QTest::qWait(50);
    EXPECT_TRUE(scene->IsCurrentDrawingOnTop());
    EXPECT_EQ(scene->CurrentDrawingMode(), 0);
    EXPECT_EQ(View(kTop)->GetSceneObject()->CurrentDrawingMode(), 1) << "only the camera view";
}

TEST_F(SceneViewTest, the_scene_background_command_flips_its_preference_and_redraws_every_editor)
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    bool const start = prefs.m_useSceneBGColorInSV;
    ASSERT_TRUE(ShowAndPaint(kTop));
    // The count is taken on the top view while the command runs on the camera view, so a rise
    // shows that the redraw reaches other editors.
    int const before = DrawsAfterEvents(kTop);
    auto* camera = static_cast<CMainSceneView*>(View(kCamera));
    camera->OnShowSceneBGColor();
    EXPECT_NE(prefs.m_useSceneBGColorInSV, start);
    EXPECT_GT(DrawsAfterEvents(kTop), before);
    GUT_CmdUI command;
    camera->OnUpdateShowSceneBGColor(&command);
    EXPECT_EQ(command.IsChecked(), !prefs.m_useSceneBGColorInSV);
    // The menu shows no tick although the command has a checked state; the entry tells its state
    // by its wording, which the next check looks for.
    EXPECT_FALSE(command.IsCheckedInMenus());
    EXPECT_NE(
        command.GetText().ToQString().indexOf(UT_LoadString("IDS_VIEWOPTIONS_BGCOLOR_SHOWHIDE").ToQString()),
        -1);
    // Flipping once more leaves the shared preferences as they were.
    camera->OnShowSceneBGColor();
    EXPECT_EQ(prefs.m_useSceneBGColorInSV, start);
}

// The camera view with onion skins one frame either side, over elements of
// one drawing each on frames 0 to 4, at frame 2: the frames before and after
// show each element washed in the onion skin's colours, see-through.
class CameraViewOnionSkinPictures : public SceneViewTest
{
protected:
    // The fixture's own drawing element plus the two added in the set-up.
    static constexpr int kElements = 3;

    void SetUp() override
    {
        SceneViewTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here before the scene is used.
        if (HasFatalFailure())
            return;
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        // The preferences are shared by the whole test program, so they are kept for the
        // tear-down. The values are listed in the order of the fields of Saved.
        m_saved = {prefs.m_enableOSShade, prefs.m_enableOSTransparency, prefs.m_outlineOnOnionSkin,
                   prefs.m_colorBefore, prefs.m_colorAfter};
        prefs.m_enableOSShade = true;
        prefs.m_enableOSTransparency = true;
        prefs.m_outlineOnOnionSkin = false;
        prefs.m_colorBefore = 0x2020E0;
        prefs.m_colorAfter = 0x20C020;
        m_link.onionSkin = true;
        m_link.previous = 1;
        m_link.next = 1;
        // Index 0 is the fixture's drawing and each added element follows in order, so a test can
        // change one element's layer by its index.
        m_layers.push_back(&Squares(*m_drawing, 0));
        for (int k = 1; k < kElements; ++k) {
            AS_VectorGraphicLevelObj* level = AS_VectorGraphicLevelObj::BuildLevel(
                UT_String(("E" + std::to_string(k)).c_str()), m_scene->GetNextLevelId());
            m_scene->AddLevel(level);
            // One drawing covers all five frames, so stepping to another frame shows the same
            // content and gives no reason to draw a layer anew.
            level->SetCellDrawingId(level->CreateDrawing(), 0, 5);
            m_layers.push_back(&Squares(*level, k));
        }
        m_sceneTools->SetCurrentToolManager(true);
        Select(m_drawing, 2);
    }
    void TearDown() override
    {
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        prefs.m_enableOSShade = m_saved.shade;
        prefs.m_enableOSTransparency = m_saved.transparency;
        prefs.m_outlineOnOnionSkin = m_saved.outline;
        prefs.m_colorBefore = m_saved.before;
        prefs.m_colorAfter = m_saved.after;
        SceneViewTest::TearDown();
    }

    // Null when the window uses another kind of canvas; the test asserts on this before it reads
    // any counters.
    VS_CanvasCG* Canvas() { return dynamic_cast<VS_CanvasCG*>(Window(kCamera)->GetVisualCanvas()); }
    // The frames drawn after a request for a whole new one, and how many
    // layers they took from pictures.
    struct Frames
    {
        // More than one frame may be drawn for a single request, so expected layer counts are
        // multiplied by this number.
        int frames = 0;
        long fromPictures = 0;
    };
    // Both counters are read before the request and subtracted afterwards. The first wait ends
    // once a new frame is drawn, or after five seconds; the short second one lets further frames
    // finish. After a timeout the frame count is 0.
    Frames Redraw()
    {
        long const before = Canvas()->GetLayerPicturesDrawn();
        int const draws = Canvas()->GetDrawCount();
        View(kCamera)->InvalidateCanvas();
        QTest::qWaitFor([&] { return Canvas()->GetDrawCount() > draws; }, 5000);
        QTest::qWait(20);
        return {Canvas()->GetDrawCount() - draws, Canvas()->GetLayerPicturesDrawn() - before};
    }
    // Converted to a format without transparency, so comparing two grabs compares the colours
    // shown.
    QImage Shown() { return Window(kCamera)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::vector<GR_Layer*> m_layers;

private:
    // Squares spread over the middle of the field, one place per element.
    static GR_Layer& Squares(AS_VectorGraphicLevelObj& level, int k)
    {
        // Each element gets three squares 150 apart, closer than their size of 500, so they
        // overlap and see-through drawing has an effect. For k = 1 they start at x = -800, -650
        // and -500, with y = -50.
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        for (int i = 0; i < 3; ++i)
            vectortest::AddStroke(layer, vectortest::Square(-1500 + k * 700 + i * 150, -300 + k * 250, 500));
        level.GetDrawing(level.GetCellDrawingId(0))->SetDrawingObj(drawing);
        return layer;
    }

    struct Saved
    {
        bool shade, transparency, outline;
        unsigned long before, after;
    } m_saved{};
};

TEST_F(CameraViewOnionSkinPictures, still_frames_take_the_onion_skins_from_pictures_and_changes_redraw_them)
{
    ASSERT_TRUE(ShowAndPaint(kCamera));
    ASSERT_NE(Canvas(), nullptr);
    // The result is dropped: this frame gives the canvas the chance to make its pictures, and the
    // next one is measured.
    Redraw();
    // Each element at frame 1 (washed), 2 and 3 (washed), and the selected
    // element's outline.
    long const layers = 3 * kElements + 1;
    Frames still = Redraw();
    ASSERT_GE(still.frames, 1);
    // With three elements there are 3 * 3 + 1 = 10 layers a frame, so two frames must have taken
    // exactly 20 from pictures.
    EXPECT_EQ(still.fromPictures, still.frames * layers) << "every layer from pictures, the onion skins too";
    // Stepping through frames that show the same drawings, as playback does.
    for (int frame : {3, 2, 1, 2}) {
        SCOPED_TRACE(frame);
        // The frames stay between 1 and 3, so the neighbours on both sides lie within 0 to 4 and
        // the number of layers is the same at each step.
        Select(m_drawing, frame);
        Frames const stepped = Redraw();
        EXPECT_EQ(stepped.fromPictures, stepped.frames * layers);
    }

    PR_Preferences& prefs = PR_Preferences::GetInstance();
    struct Change
    {
        char const* name;
        std::function<void()> apply;
    };
    // The changes add up and are not undone in between, so their order counts. Transparency goes
    // off, then the tint, and then transparency returns with the tint still off, which gives the
    // see-through skins without colour.
    Change const changes[] = {
        {"the colour before", [&] { prefs.m_colorBefore = 0xE02020; }},
        {"the colour after", [&] { prefs.m_colorAfter = 0xC0C020; }},
        {"opaque onion skins", [&] { prefs.m_enableOSTransparency = false; }},
        {"untinted onion skins", [&] { prefs.m_enableOSShade = false; }},
        {"see-through alone", [&] { prefs.m_enableOSTransparency = true; }},
        {"a stroke more in an element",
         [&] { vectortest::AddStroke(*m_layers[1], vectortest::Square(0, 0, 400)); }},
        {"outlined onion skins", [&] { prefs.m_outlineOnOnionSkin = true; }},
    };
    for (Change const& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        Frames const changed = Redraw();
        ASSERT_GE(changed.frames, 1);
        // Fewer than all is enough here: layers that the change doesn't touch may still come from
        // pictures.
        EXPECT_LT(changed.fromPictures, changed.frames * layers) << "what changed drawn again";
        still = Redraw();
        EXPECT_EQ(still.fromPictures, still.frames * layers) << "kept again";
        QImage const kept = Shown();
        // With pictures switched off each layer is drawn directly, which gives a reference image
        // of the same scene; the count of 0 confirms that none was used.
        Canvas()->SetKeepLayerPictures(false);
        EXPECT_EQ(Redraw().fromPictures, 0);
        QImage const direct = Shown();
        Canvas()->SetKeepLayerPictures(true);
        // The first frame kept again takes every picture; the next is alike.
        Redraw();
        // Ends each round with the pictures complete again, so that the next change starts from
        // the state in which every layer could be reused.
        Redraw();
        // Two null images would compare equal, so a failed grab has to be ruled out first.
        ASSERT_FALSE(direct.isNull());
        EXPECT_EQ(kept, direct) << "the frame from pictures shows what drawing every layer shows";
    }
}

class SceneViewMenus : public SceneViewTest
{
protected:
    // The string tables are reloaded before the actions are read, and the action table is
    // installed before the base set-up, so that both are ready when the editors and their menus
    // are made.
    void SetUp() override
    {
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
        RM_LoadActions(UT_String("actions.xml"), m_table, &m_actionsOwner);
        m_previousTable = UI_Accelerators::GetApplicationTable();
        UI_Accelerators::SetApplicationTable(&m_table);
        SceneViewTest::SetUp();
    }
    // The editors are torn down while this table is still installed; after that the previous one
    // returns.
    void TearDown() override
    {
        SceneViewTest::TearDown();
        UI_Accelerators::SetApplicationTable(m_previousTable);
    }
    // Comes before the table so that it is destroyed after it.
    QObject m_actionsOwner;
    UI_Accelerators m_table;
    UI_Accelerators* m_previousTable = nullptr;
};

TEST_F(SceneViewMenus, the_camera_view_offers_the_drawing_menu_only_in_a_valid_drawing_context)
{
    auto* camera = static_cast<CMainSceneView*>(View(kCamera));
    ASSERT_NE(camera->GetCameraMenu(), nullptr);
    ASSERT_NE(camera->GetDrawingMenu(), nullptr);
    EXPECT_FALSE(camera->GetDrawingMenu()->actions().isEmpty());
    ASSERT_TRUE(ShowAndPaint(kCamera));
    QWidget* carrier = Window(kCamera)->GetWidget();
    auto open = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                carrier->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(carrier, &event);
    };
    // Without the drawing tools as current manager the context isn't valid, so the camera menu
    // must open, even with a drawing selected.
    m_drawingTools->SetCurrentToolManager(false);
    open();
    EXPECT_TRUE(camera->GetCameraMenu()->isVisible());
    EXPECT_FALSE(camera->GetDrawingMenu()->isVisible());
    // Closed before the second event, so that the two openings don't overlap.
    camera->GetCameraMenu()->close();

    ChooseDrawingTool();
    open();
    EXPECT_TRUE(camera->GetDrawingMenu()->isVisible());
    camera->GetDrawingMenu()->close();
}

TEST_F(SceneViewMenus, the_scene_views_reach_the_scene_planning_menu_commands_and_the_drawing_view_does_not)
{
    // Creates the drawing editor, which the helper below needs for its focus.
    DrawingView();
    ASSERT_TRUE(ShowAndPaint(kCamera));
    ASSERT_TRUE(ShowAndPaint(kTop));
    // Reached through the chain of command from the focused editor: their
    // state is what their update rules give there.
    auto enabled = [&](Editor editor, char const* id) {
        // Focus is moved first, because validating the action asks the chain that starts at the
        // focused editor; reading the state without validating would give the answer for the
        // editor used before.
        FocusSniffer::Take(Window(editor)->GetWidget());
        GUT_Action* action = m_table.GetAction(QString::fromLatin1(id));
        // EXPECT goes on after a failure, so the null case is handled below. The false it returns
        // would satisfy the drawing view's check, and this message is what reports the missing
        // action.
        EXPECT_NE(action, nullptr) << id;
        if (!action)
            return false;
        action->validateAction();
        return action->GetQAction()->isEnabled();
    };
    struct Case
    {
        char const* action;
        bool inSceneViews;
    };
    // The toggles and keyframe commands are always enabled, the flips with
    // a drawing element current, the motion-point steps with an element, a
    // peg or a point selected (the drawing's cell is).
    Case const cases[] = {
        {"showAllPegs", true},         {"showPegGhosts", true},     {"showPivotPath", true},
        {"showElementsArms", true},    {"showFrames", true},        {"disableAllEffects", true},
        {"pegOnlyMode", true},         {"addLeftKeyframe", true},   {"addRightKeyframe", true},
        {"addBothKeyframe", true},     {"deleteSplinePoint", true}, {"elementFlipHorizontal", true},
        {"elementFlipVertical", true}, {"navNextSplinePoint", true}};
    for (Case const& entry : cases) {
        EXPECT_EQ(enabled(kCamera, entry.action), entry.inSceneViews)
            << entry.action << " in the camera view";
        EXPECT_EQ(enabled(kTop, entry.action), entry.inSceneViews) << entry.action << " in the top view";
        // The same actions must be disabled here, which shows that the answer depends on the
        // focused editor and not on the scene's state.
        EXPECT_FALSE(enabled(kDrawing, entry.action)) << entry.action << " in the drawing view";
    }
    // And they run there: View > Show All Pegs from the camera view.
    bool const before = m_settings->DisplayAllPegs();
    // The loop ended with the drawing view focused. This call brings the focus back to the camera
    // view, without which the trigger below would not reach the command.
    ASSERT_TRUE(enabled(kCamera, "showAllPegs"));
    m_table.GetAction(QStringLiteral("showAllPegs"))->GetQAction()->trigger();
    EXPECT_NE(m_settings->DisplayAllPegs(), before);
    // Gives up the focus so that none of this fixture's editors holds it while they are torn down.
    FocusSniffer::Take(nullptr);
}

} // namespace
