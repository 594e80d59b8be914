// The frame renderer's scene-planning hook with the tools' pick targets:
// the highlight of the renderer's current peg, the pick targets of elements,
// effects and cameras, and nothing drawn before the hook is installed.

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetRenderer.h"
#include "AS_TestRenderScene.h"
#include "C3DFunction.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_PickingColorTransform.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_PickableEffectLevelObj.h"
#include "SP_RenderingImpl.h"
#include "SP_ToolPickableMaker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One peg with a two-key motion path and one element under it, drawn onto a canvas that records
// its primitives so that the tests can count them.
class RenderingHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_peg = m_scene.Peg();
        short number = 0;
        m_peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(0.0f, 0.0f, 0.0f), 0.0, number, false, false, 0.0);
        // The second key lies away from the first, (100, 50) against (0, 0), so the path has a
        // length to draw.
        m_peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(100.0f, 50.0f, 0.0f), 9.0, number, false, false,
                                                0.0);
        m_peg->GetPegMotionPath()->MakeDirty();
        m_element = m_scene.Element(m_peg);
        m_ops.SetVisualCanvas(&m_canvas);
        m_ops.SetWindowCoord(0, 0, 200, 150);
        AS_GlobalCellIteratorObservable.Initialize(&m_scene.m_scene, &m_scene.Order());
    }
    // The observable is global and outlives the fixture, so it must let go of the scene before
    // m_scene is destroyed.
    void TearDown() override { AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr); }

    // Sets the level alone; the other fields of the entry keep their defaults.
    AS_DopeSheetRenderData::LevelInfo Entry(AS_DopeSheetLevelObj* level) const
    {
        AS_DopeSheetRenderData::LevelInfo entry;
        entry.level = level;
        return entry;
    }
    // Lines two pixels wide: the highlighted motion path.
    long HighlightedLines() const
    {
        return std::count_if(m_canvas.primitives.begin(), m_canvas.primitives.end(),
                             [](auto const& p) { return p.kind == "polyline" && p.lineWidth == 2.0f; });
    }

    AS_TestRenderScene m_scene;
    AS_PegLevelObj* m_peg = nullptr;
    AS_DrawnElement* m_element = nullptr;
    // Declared before m_ops, which points to it, and so destroyed after it.
    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

TEST_F(RenderingHooks, the_renderers_current_peg_is_highlighted_unless_one_of_its_points_is_selected)
{
    SP_RenderingImpl hook;
    AS_DopeSheetRenderer renderer;
    renderer.Draw(m_ops, *std::make_unique<AS_DopeSheetRenderData>(), nullptr); // binds the context
    // The global position names the peg; the renderer's current level decides.
    AS_GlobalCellIteratorObservable.SetSelection(m_peg);
    // The selection already names the peg here, yet no wide line may appear while the renderer's
    // own current level is the element.
    renderer.m_currentLevel = m_element;
    hook.DrawPeg(renderer, Entry(m_peg));
    EXPECT_EQ(HighlightedLines(), 0);
    renderer.m_currentLevel = m_peg;
    hook.DrawPeg(renderer, Entry(m_peg));
    EXPECT_GT(HighlightedLines(), 0);
    // The recording adds up over draws, so the lines of the last one must go before the next
    // count.
    m_canvas.primitives.clear();
    AS_GlobalCellIteratorObservable.SelectFramePoint(m_peg, 3);
    // The type is a set of bits, hence the mask. Without this check the zero below could pass for
    // some other reason.
    ASSERT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType() & AS_CellIterator::kFramePointBit,
              AS_CellIterator::kFramePointBit);
    hook.DrawPeg(renderer, Entry(m_peg));
    EXPECT_EQ(HighlightedLines(), 0);
    // A level without peg motion draws nothing.
    m_canvas.primitives.clear();
    hook.DrawPeg(renderer, Entry(m_scene.Level(AS_SOUND_LEVEL)));
    EXPECT_TRUE(m_canvas.primitives.empty());
}

TEST_F(RenderingHooks, while_picking_elements_effects_and_cameras_get_their_own_targets)
{
    SP_ToolPickableMaker maker;
    SP_RenderingImpl hook;
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    // Both the transform and the mode are set before a target is made, and both are undone once
    // the last one is drawn.
    m_ops.m_pickingMode = CGraphicOps::kScenePicking;
    AS_EffectLevel* effect = m_scene.Effect(new AS_TestEffect(FX_Base::kClipType));
    AS_CameraLevelObj camera;
    VS_RGBA const element = hook.CreatePickingObject(m_ops, m_element);
    // The hook opens the target and returns its colour; the test closes it itself, with a context
    // rebuilt from that colour, before opening the next.
    GR_PickingColorTransform::Context ended{element};
    picking.EndPickableObj(ended);
    VS_RGBA const effectColour = hook.CreatePickingObject(m_ops, effect);
    GR_PickingColorTransform::Context endedEffect{effectColour};
    picking.EndPickableObj(endedEffect);

    AS_DopeSheetRenderer renderer;
    renderer.Draw(m_ops, *std::make_unique<AS_DopeSheetRenderData>(), nullptr);
    // The camera takes the other way in: its target is made in the course of drawing it, not by a
    // direct call.
    hook.DrawCamera(renderer, Entry(&camera));
    m_ops.m_pickingMode = CGraphicOps::kNoPicking;
    // The context belongs to the fixture and the transform is local, so the pointer must not stay
    // behind.
    m_ops.SetColorTransform(nullptr);

    int elements = 0;
    int effects = 0;
    int cameras = 0;
    // Tries the codes with red from 1 to 7 and green and blue at 0. A code without a target gives
    // a null cast and counts nothing.
    for (VS_RGBA code = VS_RGBA(1, 0, 0, 255); code.r < 8; code.r = std::uint8_t(code.r + 1)) {
        GR_PickableObj* target = picking.At(code);
        // Adds 1 only when the target also holds the very object drawn, so a target of the right
        // type for another level does not count.
        if (auto* e = dynamic_cast<SP_PickableBaseLevelObj*>(target))
            elements += e->GetElement() == m_element;
        if (auto* e = dynamic_cast<SP_PickableEffectLevelObj*>(target))
            effects += e->GetEffect() == effect;
        if (auto* c = dynamic_cast<SP_PickableCameraLevelObj*>(target))
            cameras += c->GetCamera() == &camera;
    }
    EXPECT_EQ(elements, 1);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(cameras, 1);
}

TEST_F(RenderingHooks, until_the_hook_is_installed_pegs_and_cameras_are_not_drawn)
{
    AS_DopeSheetRenderData data;
    // The same entry is drawn in both halves, so the hook is the only thing that differs between
    // them.
    AS_DopeSheetRenderData::LevelInfo entry = Entry(m_peg);
    data.GetRenderingList().insert(entry);
    AS_DopeSheetRenderer renderer;
    renderer.Draw(m_ops, data, nullptr);
    EXPECT_TRUE(m_canvas.primitives.empty());
    {
        SP_RenderingImpl hook;
        // Declared after the hook, so the link is taken down before the hook is destroyed.
        UT_Link<AS_DopeSheetRenderer::SPRendering>::Scope installed(&hook);
        AS_DopeSheetRenderer drawer;
        drawer.Draw(m_ops, data, nullptr);
        EXPECT_FALSE(m_canvas.primitives.empty());
    }
}

} // namespace
