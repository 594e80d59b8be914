// The scene canvas adapter drawing onto a recording canvas: the order of the
// top view (selected levels last), the current level drawn again on top for
// picking, the highlights of the elements under a selected peg, the
// onion-skin frames of the camera view, the display switches and when the
// tool's widgets are drawn.

#include "SP_SceneCanvasAdapter.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestElement.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GR_PickingColorTransform.h"
#include "GR_VectorDrawingObj.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_OnionSkinRange.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolTestKit.h"
#include "VL_CameraView.h"
#include "VL_SideView.h"
#include "VL_TopView.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// An element that notes the frames it is drawn at.
class FramedElement : public AS_TestElement
{
public:
    // Writes into the caller's vector, which must therefore outlive the element.
    FramedElement(DopeSheetLevelId id, std::vector<int>& frames) : AS_TestElement(id), m_frames(frames) {}
    long Range() const override { return 10; }
    long LastFrame() const override { return 9; }
    // Puts nothing on the canvas; the frame number is the only trace of the call.
    void Draw(CGraphicOps&, int frame) override { m_frames.push_back(frame); }

private:
    std::vector<int>& m_frames;
};

struct OnionSkin : SP_OnionSkinRange
{
    bool IsOnionSkinShown() const override { return shown; }
    int GetOnionSkinPreviousFrames() const override { return previous; }
    int GetOnionSkinNextFrames() const override { return next; }
    // The fields are read at each call, so a test can change them after the adapter has been
    // built.
    bool shown = true;
    int previous = 0;
    int next = 0;
};

// Three square drawings side by side, the third under a peg, with a manager of recording tools.
// Their x ranges, -600 to -200, 300 to 800 and 1000 to 1200, do not meet, so a vertical edge is
// enough to tell whose outline a polyline is.
class AdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        // The preferences are one object for the whole process. The order here must match the
        // std::tie in TearDown: seven of the values are bools, so two swapped ones would compile
        // and be restored into each other's place.
        m_saved = {prefs.m_outlineOnSelection, prefs.m_smoothPegs,          prefs.m_smoothDrawings,
                   prefs.m_smoothTools,        prefs.m_useBoxHiliting,      prefs.m_startupOpenGLFSAA,
                   prefs.m_openGLFSAA,         prefs.m_startupRendererType, prefs.m_rendererType};
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        m_manager = std::make_unique<SP_ScenePlanningToolManager>(&m_project, m_settings.get(), &m_maker);
        m_left = AddVector(-600.0, 400.0);
        m_right = AddVector(300.0, 500.0);
        m_peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), m_scene->GetNextLevelId(), 10);
        m_scene->AddLevel(m_peg);
        m_child = AddVector(1000.0, 200.0);
        AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
        // The highlight and matrix tests rest on this parenting, so a failure stops the set-up
        // here.
        ASSERT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(m_child->GetLevelId()),
                                       order.GetIdxFromLevelId(m_peg->GetLevelId())));
        AS_GlobalCellIteratorObservable.Initialize(m_scene, &order);
    }
    void TearDown() override
    {
        // Lets go of the scene while m_project, which holds it, still exists.
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        std::tie(prefs.m_outlineOnSelection, prefs.m_smoothPegs, prefs.m_smoothDrawings, prefs.m_smoothTools,
                 prefs.m_useBoxHiliting, prefs.m_startupOpenGLFSAA, prefs.m_openGLFSAA,
                 prefs.m_startupRendererType, prefs.m_rendererType) = m_saved;
    }

    // Adds an element with one drawing: a square of the given size whose left edge is at x and
    // whose lower edge is at y = 0.
    AS_VectorGraphicLevelObj* AddVector(double x, double size)
    {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), m_scene->GetNextLevelId());
        m_scene->AddLevel(level);
        DopeSheetDrawingId const id = level->CreateDrawing();
        level->SetCellDrawingId(id, 0, 5);
        auto* drawing = new GR_VectorDrawingObj;
        vectortest::AddStroke(vectortest::AddLayer(*drawing), vectortest::Square(x, 0.0, size));
        level->GetDrawing(id)->SetDrawingObj(drawing);
        return level;
    }
    void SelectOnly(AS_DopeSheetLevelObj* level) { AS_GlobalCellIteratorObservable.SetSelection(level); }
    // The polylines whose first vertex lies on the element's square.
    static std::vector<std::size_t> OutlinesAt(canvastest::RecordingCanvas const& canvas, double x)
    {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < canvas.primitives.size(); ++i) {
            auto const& p = canvas.primitives[i];
            if (p.kind != "polyline" || p.vertices.empty())
                continue;
            // One vertex within 1.0 of x is enough, so either vertical edge finds the square: 300
            // and 800 both name m_right.
            bool const onSquare = std::any_of(p.vertices.begin(), p.vertices.end(),
                                              [x](VS_Vector const& v) { return std::abs(v.x - x) < 1.0; });
            if (onSquare)
                found.push_back(i);
        }
        return found;
    }

    // The members are destroyed from the last to the first, so the project outlives the settings
    // and the manager that point to it, and the log outlives the maker that writes to it.
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    SP_ToolLog m_log;
    SP_RecordingMaker m_maker{m_log};
    std::unique_ptr<SP_ScenePlanningToolManager> m_manager;
    AS_VectorGraphicLevelObj* m_left = nullptr;
    AS_VectorGraphicLevelObj* m_right = nullptr;
    AS_VectorGraphicLevelObj* m_child = nullptr;
    AS_PegLevelObj* m_peg = nullptr;
    std::tuple<bool, bool, bool, bool, bool, bool, bool, int, int> m_saved;
};

TEST_F(AdapterTest, the_top_and_side_views_draw_a_selected_element_after_every_unselected_level)
{
    VL_TopView top;
    VL_SideView side;
    for (VL_View* geometry : std::initializer_list<VL_View*>{&top, &side}) {
        SP_TestSceneView view(geometry);
        SP_SceneCanvasAdapter adapter(m_manager.get(), nullptr, m_settings.get(), geometry, nullptr);
        // Each element is selected in turn. A fixed drawing order could satisfy one of the two
        // rounds but not both.
        for (AS_VectorGraphicLevelObj* selected : {m_left, m_right}) {
            SelectOnly(selected);
            view.backEnd.primitives.clear();
            adapter.Draw(view.ops);
            std::vector<std::size_t> const left = OutlinesAt(view.backEnd, -600.0);
            // The right edge of m_right: 300 + 500.
            std::vector<std::size_t> const right = OutlinesAt(view.backEnd, 800.0);
            // Exactly one outline each: this guards the [0] below and shows that the selected
            // element is moved to the end, not drawn a second time.
            ASSERT_EQ(left.size(), 1u);
            ASSERT_EQ(right.size(), 1u);
            if (selected == m_left)
                EXPECT_GT(left[0], right[0]);
            else
                EXPECT_GT(right[0], left[0]);
        }
        // Drawing leaves the context set to the type of the view it was drawn for.
        EXPECT_EQ(view.ops.CurrentViewType(), geometry->GetViewType());
    }
}

TEST_F(AdapterTest, picking_in_the_side_view_draws_the_current_level_once_more_on_top)
{
    VL_SideView geometry;
    SP_TestSceneView view(&geometry);
    SP_SceneCanvasAdapter adapter(m_manager.get(), nullptr, m_settings.get(), &geometry, nullptr);
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(
                                                         AS_COVisIdx::eTimeline, m_right->GetLevelId()));
    // Emptied after the position is set: m_right stays current without being selected, so a second
    // outline cannot come from a selection.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), m_right);
    GR_PickingColorTransform picking;
    view.ops.SetColorTransform(&picking);
    view.ops.m_pickingMode = CGraphicOps::kScenePicking;
    adapter.Draw(view.ops);
    view.ops.m_pickingMode = CGraphicOps::kNoPicking;
    // The transform is destroyed before the view, so the context must drop its pointer first.
    view.ops.SetColorTransform(nullptr);
    // Once in its turn and once on top; the other element only in its turn.
    EXPECT_EQ(OutlinesAt(view.backEnd, 800.0).size(), 2u);
    EXPECT_EQ(OutlinesAt(view.backEnd, -600.0).size(), 1u);
    // Each outline picks its element.
    std::set<AS_DopeSheetLevelObj*> picked;
    // Looks each recorded colour up as a picking code. The set folds the two outlines of m_right
    // into one entry, and colours that lead to no level are passed over.
    for (auto const& p : view.backEnd.primitives)
        if (auto* target = dynamic_cast<SP_PickableLevelObj*>(picking.At(p.colour)))
            picked.insert(target->GetLevelObj());
    EXPECT_TRUE(picked.count(m_right));
    EXPECT_TRUE(picked.count(m_left));
}

TEST_F(AdapterTest, the_elements_under_a_selected_peg_show_an_outline_or_a_box_as_the_preference_says)
{
    VL_CameraView geometry;
    SP_TestSceneView view(&geometry);
    SP_SceneCanvasAdapter adapter(m_manager.get(), nullptr, m_settings.get(), &geometry, nullptr);
    SelectOnly(m_peg);
    VS_RGBA const blue(0, 0, 255, 255);
    VS_RGBA const grey(200, 200, 200, 255);
    // Matches colour and width exactly: blue at 1.0 is the outline, grey at 2.0 the box.
    auto count = [&](VS_RGBA colour, float width) {
        return std::count_if(view.backEnd.primitives.begin(), view.backEnd.primitives.end(),
                             [&](auto const& p) { return p.colour == colour && p.lineWidth == width; });
    };
    PR_Preferences::GetInstance().m_outlineOnSelection = true;
    // The adapter was given only the geometry; the view itself is made known through the manager.
    m_manager->SetCameraView(&view);
    adapter.Draw(view.ops);
    // Without a drawing tool at work the view draws nothing of its own
    // inside the scene, and may afterwards.
    EXPECT_EQ(view.validDrawingContexts, (std::vector<bool>{false, true}));
    EXPECT_EQ(adapter.CurrentDrawingMode(), 1);
    EXPECT_GT(count(blue, 1.0f), 0);
    EXPECT_EQ(count(grey, 2.0f), 0);
    view.backEnd.primitives.clear();
    // Changed under an adapter that already exists, so the preference has to be read at each draw.
    PR_Preferences::GetInstance().m_outlineOnSelection = false;
    adapter.Draw(view.ops);
    EXPECT_EQ(count(blue, 1.0f), 0);
    // The box of the one element under the peg.
    ASSERT_EQ(count(grey, 2.0f), 1);
    auto box = std::find_if(view.backEnd.primitives.begin(), view.backEnd.primitives.end(),
                            [&](auto const& p) { return p.colour == grey && p.lineWidth == 2.0f; });
    // Opposite corners of the square of m_child: from (1000, 0) to 1000 + 200 and 0 + 200.
    EXPECT_EQ(box->vertices[0], VS_Vector(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(box->vertices[2], VS_Vector(1200.0f, 200.0f, 0.0f));
}

TEST_F(AdapterTest, the_camera_view_onion_skin_composes_no_frame_before_the_first)
{
    // Declared before the scene, so it outlives the element that writes to it.
    std::vector<int> frames;
    CDopeSheetObj scene;
    // A scene of its own, with the noting element as the one level added.
    scene.Initialize(AS_DopeSheetId(7), UT_String("S"), nullptr);
    scene.AddLevel(new FramedElement(scene.GetNextLevelId(), frames));
    AS_GlobalCellIteratorObservable.Initialize(&scene, scene.GetSPCompositionOrder());
    AS_GlobalCellIteratorObservable.SetCurrentFrame(1);
    VL_CameraView geometry;
    SP_TestSceneView view(&geometry);
    OnionSkin onion;
    // From frame 1, two frames back are 0 and -1 and one ahead is 2. Frame -1 is dropped, which
    // leaves 0, 1 and 2.
    onion.previous = 2;
    onion.next = 1;
    SP_SceneCanvasAdapter adapter(m_manager.get(), nullptr, m_settings.get(), &geometry, &onion);
    adapter.Draw(view.ops);
    // The order in which the frames are composed is not tested, only that each is drawn exactly
    // once.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    // Nothing around the frame while the onion skin is off, nor in the top view.
    frames.clear();
    onion.shown = false;
    adapter.Draw(view.ops);
    EXPECT_EQ(frames, (std::vector<int>{1}));
    // Switched on again, so the empty result below is due to the top view and not to the switch.
    // There the element is not drawn at any frame, not even the current one.
    onion.shown = true;
    VL_TopView top;
    SP_TestSceneView topView(&top);
    SP_SceneCanvasAdapter topAdapter(m_manager.get(), nullptr, m_settings.get(), &top, &onion);
    frames.clear();
    topAdapter.Draw(topView.ops);
    EXPECT_TRUE(frames.empty());
    // The scene is local and is destroyed before TearDown runs, so the global observable must drop
    // it here.
    AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
}

TEST_F(AdapterTest, full_scene_antialiasing_of_an_opengl_start_drops_every_smoothing)
{
    struct Case
    {
        int renderer;
        bool fsaa;
        bool smooth;
    };
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // All three are on, so a false below can only come from the antialiasing rule.
    prefs.m_smoothPegs = true;
    prefs.m_smoothDrawings = true;
    prefs.m_smoothTools = true;
    prefs.m_useBoxHiliting = false;
    // Smoothing goes only when both conditions hold: 14 without the antialiasing keeps it, and so
    // does 13 with it.
    for (Case c : {Case{14, true, false}, Case{14, false, true}, Case{13, true, true}}) {
        prefs.m_startupRendererType = c.renderer;
        prefs.m_startupOpenGLFSAA = c.fsaa;
        SP_SceneCanvasAdapter::DisplayPrefs const shown = SP_SceneCanvasAdapter::GetDisplayPrefs();
        EXPECT_EQ(shown.smoothPegs, c.smooth) << c.renderer << c.fsaa;
        EXPECT_EQ(shown.smoothDrawings, c.smooth) << c.renderer << c.fsaa;
        EXPECT_EQ(shown.smoothTools, c.smooth) << c.renderer << c.fsaa;
        // Expected in each case, whatever the renderer and the antialiasing.
        EXPECT_TRUE(shown.cameraTransparency);
        EXPECT_FALSE(shown.boxHighlighting);
    }
    // The switches in effect from start-up count, not the ones chosen since.
    prefs.m_startupRendererType = 14;
    prefs.m_startupOpenGLFSAA = true;
    // These later choices, 13 without antialiasing, would keep the smoothing if they were the ones
    // read; the result must still be false.
    prefs.m_rendererType = 13;
    prefs.m_openGLFSAA = false;
    EXPECT_FALSE(SP_SceneCanvasAdapter::GetDisplayPrefs().smoothPegs);
}

TEST_F(AdapterTest, the_tools_widgets_are_drawn_only_with_a_current_level_or_for_the_zoom_and_transform_tools)
{
    VL_TopView geometry;
    SP_TestSceneView view(&geometry);
    SP_SceneCanvasAdapter adapter(m_manager.get(), nullptr, m_settings.get(), &geometry, nullptr);
    // Selects the tool, draws once and looks for that tool's own entry, its id followed by
    // ":draw". The log is cleared after the selection, so just what the draw causes is searched.
    auto drew = [&](SP_Tool::Id id) {
        m_manager->SelectTool(id);
        m_log.clear();
        adapter.Draw(view.ops);
        return std::find(m_log.begin(), m_log.end(), std::to_string(int(id)) + ":draw") != m_log.end();
    };
    // The first half needs a current level; the fixture's scene provides one.
    ASSERT_NE(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), nullptr);
    EXPECT_TRUE(drew(SP_Tool::kScale));
    EXPECT_EQ(adapter.GetCurrentTool(), m_manager->GetTool(SP_Tool::kScale));
    // No current level.
    CDopeSheetObj empty;
    empty.Initialize(AS_DopeSheetId(8), UT_String("E"), nullptr);
    // A scene without levels has no current level to offer.
    AS_GlobalCellIteratorObservable.Initialize(&empty, empty.GetSPCompositionOrder());
    EXPECT_FALSE(drew(SP_Tool::kScale));
    EXPECT_FALSE(drew(SP_Tool::kMotion));
    EXPECT_TRUE(drew(SP_Tool::kZoom));
    EXPECT_TRUE(drew(SP_Tool::kTransform));
    EXPECT_TRUE(drew(SP_Tool::kStaticTransform));
    // None while the drawing tools are the current manager.
    DT_ToolManager twin("DrawingToolManager");
    // The two managers are linked both ways before the twin is made the current one.
    m_manager->SetTwinToolManager(&twin);
    twin.SetTwinToolManager(m_manager.get());
    twin.SetCurrentToolManager(true);
    // The zoom tool was drawn in this same empty scene a moment ago, so only the change of manager
    // can have stopped it.
    EXPECT_FALSE(drew(SP_Tool::kZoom));
    EXPECT_EQ(adapter.GetCurrentTool(), nullptr);
    // The twin is local and the manager belongs to the fixture, so the link must go before the
    // twin does.
    m_manager->SetTwinToolManager(nullptr);
    AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
}

TEST_F(AdapterTest,
       a_tool_that_asks_for_motion_points_has_them_drawn_and_the_current_matrix_reaches_the_widgets)
{
    VL_TopView geometry;
    SP_TestSceneView view(&geometry);
    SP_SceneCanvasAdapter adapter(m_manager.get(), nullptr, m_settings.get(), &geometry, nullptr);
    // The offset is on the peg while the child becomes the current level, so 250 can reach the
    // matrix only through the parent.
    m_peg->SetOffsetEW(250.0);
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(
                                                         AS_COVisIdx::eTimeline, m_child->GetLevelId()));
    m_manager->SelectTool(SP_Tool::kRotate);
    // A cast to a reference throws when the type differs, so a wrong kind of tool fails the test
    // here.
    auto& rotate = dynamic_cast<SP_RecordingTool<SP_PlainCanvasTool>&>(*m_manager->GetTool(SP_Tool::kRotate));
    adapter.Draw(view.ops);
    EXPECT_NEAR(adapter.GetCurrentLevelMatrix().GetTranslation().x, 250.0f, 1e-3);
    // The tool must have been handed the same matrix the adapter reports, not one without the
    // peg's offset.
    EXPECT_NEAR(rotate.drawnWithModel.GetTranslation().x, 250.0f, 1e-3);
    EXPECT_EQ(rotate.GetSettingsMgr(), m_settings.get());
}

} // namespace
