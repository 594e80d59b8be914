// Drawing a render list: what is drawn, in which state, through which
// brackets of the canvas, and what the scene-planning interface receives.

#include "AS_DopeSheetRenderer.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_TestRenderScene.h"
#include "CanvasTestUtil.h"
#include "GR_PickingColorTransform.h"
#include "GR_RendererAdaptor.h"
#include "UT_Link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LevelInfo = AS_DopeSheetRenderData::LevelInfo;

// Brackets reach the canvas; nothing else is drawn.
class BracketRenderer : public GR_RendererAdaptor
{
public:
    void DrawVector(CGraphicOps&, GR_Layer const*) override {}
    void DrawImage(CGraphicOps&, BM_ZQVBitmap*) override {}
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    void DrawText(CGraphicOps&, GR_TextLayer const*) override {}
};

// Records the pegs and cameras handed over.
class RecordingSPRendering : public AS_DopeSheetRenderer::SPRendering
{
public:
    // Pegs and cameras go into one list, so a test can check the order in which the two kinds
    // arrive.
    void DrawPeg(AS_DopeSheetRenderer&, const LevelInfo& entry) override { drawn.push_back(entry.level); }
    void DrawCamera(AS_DopeSheetRenderer&, const LevelInfo& entry) override { drawn.push_back(entry.level); }
    std::vector<const AS_DopeSheetLevelObj*> drawn;
};

// Joins the scene helpers to a canvas, a compositor and a renderer. A test builds its levels
// first, then calls Compose and passes the result to Draw. A level changed after Compose needs
// another Compose before the next Draw.
class Renderer : public testing::Test, public AS_TestRenderScene
{
protected:
    Renderer()
    {
        // The canvas records the brackets that the drawing opens and closes, which the clip and
        // shadow tests compare.
        m_ops.SetVisualCanvas(&m_canvas);
        m_ops.SetRenderMode(false);
    }

    // Fills the shared m_data and returns a reference to it, so a second call changes what an
    // earlier result refers to. A test that needs two lists at once must keep its own second
    // object.
    AS_DopeSheetRenderData& Compose(AS_DopeSheetLevelObj* activeCamera = nullptr, int frame = 0)
    {
        m_compositor.Compose(&m_data, &Order(), frame, DopeSheetLevelId(-1), activeCamera,
                             {.includeScenePlanning = true});
        return m_data;
    }
    // Reduces the log to level ids in drawing order. An element drawn twice appears twice, as the
    // shadow test expects.
    std::vector<int> DrawnIds() const
    {
        std::vector<int> ids;
        for (const AS_TestDraw& draw : draws)
            ids.push_back(draw.level.GetValue());
        return ids;
    }

    // Declaration order matters from here on: m_ops takes the address of m_renderer and m_spLink
    // that of m_sp. Members are destroyed in reverse, so both users go before what they point to.
    BracketRenderer m_renderer;
    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{&m_renderer};
    RecordingSPRendering m_sp;
    UT_Link<AS_DopeSheetRenderer::SPRendering>::Scope m_spLink{&m_sp};
    AS_DopeSheetCompositor m_compositor;
    AS_DopeSheetRenderData m_data;
    AS_DopeSheetRenderer m_drawer;
};

TEST_F(Renderer, the_active_camera_is_kept_back_and_the_current_level_reported_but_not_drawn_when_asked)
{
    AS_TestLevel* active = Level(AS_CAMERA_LEVEL);
    AS_TestLevel* other = Level(AS_CAMERA_LEVEL);
    AS_PegLevelObj* peg = Peg();
    // The current element is a child of this peg, so the offset of 3 must come back as the x
    // translation, out[12], although the element itself is not drawn.
    peg->SetOffsetEW(3);
    AS_DrawnElement* current = Element(peg);
    AS_DrawnElement* plain = Element();
    AS_DopeSheetRenderData& data = Compose(active);
    // An entry whose level is gone is passed over.
    data.GetRenderingList().insert(LevelInfo());

    m_drawer.m_activeCamera = active;
    // The element is named as current while its drawing is switched off. Draw must then leave it
    // out of the log but still write its matrix to out.
    m_drawer.m_currentLevel = current;
    m_drawer.m_drawCurrentLevel = false;
    VS_Matrix out = VS_Matrix::CreateIdentity();
    m_drawer.Draw(m_ops, data, &out);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{plain->GetLevelId()}));
    EXPECT_FLOAT_EQ(out[12], 3.0f);
    EXPECT_EQ(m_drawer.GetCameraInfo().level, active);
    // The active camera is missing from this list because it is reported through GetCameraInfo
    // instead. The peg must come before the other camera.
    EXPECT_EQ(m_sp.drawn, (std::vector<const AS_DopeSheetLevelObj*>{peg, other}));
    // Every canvas setting made for the list is put back.
    EXPECT_EQ(m_ops.GetModelMatrix(), VS_Matrix::CreateIdentity());
}

TEST_F(Renderer, an_element_is_drawn_at_its_matrix_through_its_colour_transform_and_the_context_is_restored)
{
    auto* effect = new AS_TestEffect(FX_Base::kColorTransformType);
    // Offsets count in colour steps of 0 to 255, while multipliers are factors. Black (0, 0, 0,
    // 255) becomes red 0 + 40 = 40 and alpha 255 * 0.5 = 127.5, cut to 127.
    effect->offsets[0] = 40.0f;
    effect->multipliers[3] = 0.5f;
    AS_DrawnElement* element = Element(Effect(effect));
    element->SetOffsetNS(-2);
    // The pointer is kept so that the check after drawing proves the same transform object is
    // installed again, not merely an equal one.
    GR_GraphicOpsColorTransform* before = m_ops.GetColorTransform();
    m_drawer.Draw(m_ops, Compose(), nullptr);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].model[13], -2.0f);
    EXPECT_EQ(draws[0].black, VS_RGBA(40, 0, 0, 127));
    // Ordinary drawing runs with a draw kind of 1, and the context goes back to 0 once Draw
    // returns.
    EXPECT_EQ(draws[0].pass, 1);
    EXPECT_EQ(m_ops.GetColorTransform(), before);
    EXPECT_EQ(m_ops.m_drawKind, 0);
}

TEST_F(Renderer, a_clip_draws_its_matte_into_a_hidden_stencil_then_the_content_through_it)
{
    AS_EffectLevel* clip = Effect(new AS_TestEffect(FX_Base::kClipType));
    // The group is added before the content, and a new child goes last, so the matte part is the
    // first child of the clip.
    AS_ParamGroupLevel* mattes = Group(clip);
    AS_DrawnElement* matte = Element(mattes);
    AS_DrawnElement* second = Element(mattes);
    AS_DrawnElement* content = Element(clip);
    m_drawer.Draw(m_ops, Compose(), nullptr);
    // Only the first drawing of the matte part clips; the second is not drawn.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{matte->GetLevelId(), content->GetLevelId()}));
    // The draw kind tells the two steps apart: 4 while the matte is drawn, 1 for the content seen
    // through it.
    EXPECT_EQ(draws[0].pass, 4);
    EXPECT_EQ(draws[0].black.a, 0); // the matte itself does not show
    EXPECT_EQ(draws[1].pass, 1);
    EXPECT_EQ(m_canvas.brackets, (std::vector<std::string>{"begin hidden", "end", "clear"}));
    (void)second;

    // A matte whose origin projects outside the depth range draws nothing.
    draws.clear();
    // Both logs grow from one Draw to the next, so they are emptied before the second run is
    // checked.
    m_canvas.brackets.clear();
    matte->SetOffsetFB(5.0f);
    m_drawer.Draw(m_ops, Compose(), nullptr);
    // The content disappears together with its matte, and the second matte element does not step
    // in for the first. No bracket is opened either.
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(m_canvas.brackets.empty());
}

TEST_F(Renderer, a_drop_shadow_draws_a_moved_recoloured_copy_in_one_flatten_then_the_elements_unless_hidden)
{
    auto* effect = new AS_TestEffect(FX_Base::kDropShadowType);
    effect->shadow = VS_Matrix::CreateTranslate(VS_Vector(5.0f, -5.0f, 0.0f));
    // Zero multipliers remove the element's own colour, so the offsets alone decide the shadow:
    // black turns into (255, 0, 0, 127).
    effect->multipliers[0] = effect->multipliers[1] = effect->multipliers[2] = effect->multipliers[3] = 0.0f;
    effect->offsets[0] = 255.0f;
    effect->offsets[3] = 127.0f;
    AS_DrawnElement* element = Element(Effect(effect));
    m_drawer.Draw(m_ops, Compose(), nullptr);
    // The shadow comes first and the element second, so the element lies on top. Only the first
    // draw carries the shift of 5 and the new colour.
    ASSERT_EQ(DrawnIds(), (std::vector<int>{element->GetLevelId(), element->GetLevelId()}));
    EXPECT_FLOAT_EQ(draws[0].model[12], 5.0f);
    EXPECT_EQ(draws[0].black, VS_RGBA(255, 0, 0, 127));
    EXPECT_FLOAT_EQ(draws[1].model[12], 0.0f);
    EXPECT_EQ(draws[1].black, VS_RGBA(0, 0, 0, 255));
    // The effect's own flatten field is still false here, yet the shadow gets its bracket.
    EXPECT_EQ(m_canvas.brackets, (std::vector<std::string>{"begin", "end", "clear"}));
    EXPECT_FALSE(m_ops.m_shadowPass);

    draws.clear();
    // The level uses the same effect object as this pointer, so the change takes hold at the next
    // Compose.
    effect->hideElements = true;
    m_drawer.Draw(m_ops, Compose(), nullptr);
    EXPECT_EQ(draws.size(), 1u);
}

TEST_F(Renderer, levels_locked_for_scene_planning_cannot_be_picked)
{
    AS_DrawnElement* locked = Element();
    AS_DrawnElement* free = Element();
    locked->SetScenePlanningLock(true);
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    m_ops.m_pickingMode = 1;
    m_drawer.Draw(m_ops, Compose(), nullptr);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{free->GetLevelId()}));
    // The picking transform stays installed, so the return of the locked element depends on the
    // mode alone.
    m_ops.m_pickingMode = 0;
    draws.clear();
    m_drawer.Draw(m_ops, Compose(), nullptr);
    EXPECT_EQ(draws.size(), 2u);
    // The transform is a local object and m_ops outlives the test body, so the pointer must be
    // taken out before it dangles.
    m_ops.SetColorTransform(nullptr);
}

TEST_F(Renderer, onion_skin_frames_are_drawn_washed_as_outlines_and_the_drawn_frame_as_it_is)
{
    AS_DrawnElement* element = Element();
    AS_DopeSheetRenderData& data = Compose(nullptr, 2);
    // Frame 1 needs a list of its own, since the fixture's Compose has already put frame 2 into
    // m_data.
    AS_DopeSheetRenderData before;
    m_compositor.Compose(&before, &Order(), 1, DopeSheetLevelId(-1), nullptr, {});
    data.Merge(before, static_cast<unsigned int>(Order().GetSize()));
    // The map stays empty: the merged frame must be washed even without settings of its own.
    std::map<unsigned int, AS_DopeSheetRenderer::RenderFrameInfo> frames;
    m_drawer.Draw(m_ops, data, frames, nullptr);
    ASSERT_EQ(DrawnIds(), (std::vector<int>{element->GetLevelId(), element->GetLevelId()}));
    // The loop counts washed draws instead of fixing their place, so the test does not depend on
    // which frame is drawn first.
    int washed = 0;
    for (const AS_TestDraw& draw : draws) {
        if (draw.outline) {
            ++washed;
            EXPECT_NE(draw.black, VS_RGBA(0, 0, 0, 255));
        } else {
            EXPECT_EQ(draw.black, VS_RGBA(0, 0, 0, 255));
        }
    }
    EXPECT_EQ(washed, 1);
    EXPECT_FALSE(m_ops.m_outlineMode);
}

} // namespace
