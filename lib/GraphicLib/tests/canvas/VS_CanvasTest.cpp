/*
 * Checks the base canvas through a RecordingCanvas, which keeps the stencil brackets and
 * primitives it receives so that a test can compare them afterwards. Calls go in through the
 * builder or straight to the canvas; matrices, stencil layers and recorded lists are then read
 * back. The second half covers how VS_Framework picks a back end: installers are registered per
 * type, a Create call runs the matching one, and that installer makes its own framework current.
 * The registered installers and the current instance are static state, so the fixture has to empty
 * them after a test.
 */
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "VS_Framework.h"
#include "VS_TextureShader.h"

#include <gtest/gtest.h>

#include <memory>

using canvastest::RecordingCanvas;

namespace {

// Layer n, counted from 0 at the oldest, owns bit n of the three expected numbers.
struct StencilCase
{
    std::vector<int> layers; // oldest first: 1 shown, 2 hidden, 3 closed
    unsigned value, write, function;
};

class StencilMasks : public ::testing::TestWithParam<StencilCase>
{
};

TEST_P(StencilMasks, follow_the_layer_states)
{
    StencilCase const& c = GetParam();
    RecordingCanvas canvas;
    // A closed layer is begun as a shown one and ended at once, before the next begins, so
    // EndStencil meets its own layer as the newest.
    for (int state : c.layers) {
        canvas.BeginStencil(state == 2, nullptr, VS_Vector(), VS_Vector());
        if (state == 3)
            canvas.EndStencil();
    }
    EXPECT_EQ(canvas.GetStencilFunctionValue(), c.value);
    EXPECT_EQ(canvas.GetStencilWriteMask(), c.write);
    EXPECT_EQ(canvas.GetStencilFunctionMask(), c.function);
}

// With {3, 3, 2} the two closed layers give the value 1 + 2 = 3, the open third one is written
// through bit 4, and the function mask is 3 + 4 = 7. With {1, 2, 1} the shown layer under the
// hidden one adds no bit, so both masks are 2 + 4 = 6 rather than 7.
INSTANTIATE_TEST_SUITE_P(VS_Canvas, StencilMasks,
                         ::testing::Values(StencilCase{{3, 1}, 1, 2, 3}, StencilCase{{1, 2, 1}, 0, 6, 6},
                                           StencilCase{{2, 1}, 0, 3, 3}, StencilCase{{}, 0, 0, 0},
                                           StencilCase{{3, 3, 2}, 3, 4, 7}, StencilCase{{1, 1}, 0, 3, 3}));

TEST(VS_Canvas, clipping_masks_save_the_state_and_stencil_hidden_or_shown)
{
    RecordingCanvas canvas;
    VS_CanvasObjBuilder& b = canvas.Builder();
    b.BeginClippingMask(true);
    VS_Matrix moved;
    moved.TranslateMatrix(3, 0, 0);
    b.SetModelMatrix(moved);
    b.EndClippingMask();
    // Ending keeps the layer, now in state 3. ClearClippingMask below is what removes it, so this
    // check has to come first.
    EXPECT_EQ(canvas.GetStencilLayers(), (std::deque<int>{3}));
    b.ClearClippingMask(VS_Vector(), VS_Vector());
    EXPECT_EQ(canvas.brackets, (std::vector<std::string>{"begin hidden", "end", "clear"}));
    EXPECT_EQ(canvas.Model(), VS_Matrix()); // restored
    EXPECT_TRUE(canvas.GetStencilLayers().empty());
}

// A point takes two consecutive colours, the outer square's and then the inner one's. A skipped
// point still uses up its pair, so the point at index 2 reads entries 4 and 5.
TEST(VS_Canvas, bordered_points_draw_two_squares_and_skip_points_behind_the_eye)
{
    RecordingCanvas canvas;
    // Device coordinates span 2 units over the window, so 6 pixels are 12 / 100 wide and half of
    // that is 0.06; in y the half is 6 / 50 = 0.12.
    canvas.SetWindowPos(0, 0, 100, 50);
    VS_CanvasObjBuilder& b = canvas.Builder();
    b.SetPointSize(6.0f);
    VS_Matrix model;
    model.TranslateMatrix(0.5f, 0, 0);
    b.SetModelMatrix(model);
    VS_Vector const points[3] = {{0, 0, 0}, {0, 0, 5}, {0.25f, 0, 0}};
    VS_RGBA const colours[6] = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255},
                                {4, 0, 0, 255}, {5, 0, 0, 255}, {6, 0, 0, 255}};
    b.Points2Colors(3, points, colours);
    ASSERT_EQ(canvas.primitives.size(), 4u);
    // The first point: outer square of half size 6 / 100 by 6 / 50 in its
    // first colour, inner square two pixels smaller in its second.
    EXPECT_EQ(canvas.primitives[0].kind, "fan");
    EXPECT_EQ(canvas.primitives[0].colour.r, 1);
    EXPECT_NEAR(canvas.primitives[0].vertices[0].x, 0.5f - 0.06f, 1e-6f);
    EXPECT_NEAR(canvas.primitives[0].vertices[2].y, 0.12f, 1e-6f);
    EXPECT_EQ(canvas.primitives[1].colour.r, 2);
    // (6 - 2) / 100 = 0.04 to the left of the model's 0.5.
    EXPECT_NEAR(canvas.primitives[1].vertices[0].x, 0.5f - 0.04f, 1e-6f);
    // The second point lies at depth 5, outside the view; the third keeps
    // its own colours.
    EXPECT_EQ(canvas.primitives[2].colour.r, 5);
    EXPECT_EQ(canvas.primitives[3].colour.r, 6);
    // The matrices are back.
    EXPECT_EQ(canvas.Model(), model);
}

// The inner size is 2 - 2 = 0, so its vertices fall on the point itself. The primitive is still
// issued, which keeps the count at two for a drawn point.
TEST(VS_Canvas, points_of_size_two_have_empty_inner_squares)
{
    RecordingCanvas canvas;
    canvas.Builder().SetPointSize(2.0f);
    VS_Vector const point(0, 0, 0);
    VS_RGBA const colours[2] = {{1, 0, 0, 255}, {2, 0, 0, 255}};
    canvas.Points2Colors(1, &point, colours);
    ASSERT_EQ(canvas.primitives.size(), 2u);
    for (VS_Vector const& v : canvas.primitives[1].vertices)
        EXPECT_EQ(v, VS_Vector(0, 0, 0));
}

// The colour outlives EndColorRefImpl, while no stencil bracket is opened and no saved graphic
// state is left on the builder's stack.
TEST(VS_Canvas, a_colour_reference_without_an_id_only_sets_the_colour)
{
    RecordingCanvas canvas;
    CGraphicOps ops(nullptr);
    VS_RGBA const colour(9, 8, 7, 255);
    canvas.BeginColorRefImpl(nullptr, 16, 0, &colour, VS_Vector(), VS_Vector(), VS_Matrix());
    canvas.EndColorRefImpl(nullptr, 16, ops);
    EXPECT_EQ(canvas.GetReferenceColor(), colour);
    EXPECT_TRUE(canvas.brackets.empty());
    EXPECT_EQ(canvas.GetBuilder().GetGraphicStateDepth(), 0u);
}

TEST(VS_Canvas, flattening_marks_the_context_and_brackets_a_stencil)
{
    RecordingCanvas canvas;
    CGraphicOps ops(nullptr);
    canvas.BeginFlatten(ops, true);
    EXPECT_TRUE(ops.m_flattening);
    canvas.EndFlatten(ops, true, VS_RGBA());
    // EndFlatten has to lower the flag again, since the context lives on after the bracket.
    EXPECT_FALSE(ops.m_flattening);
    EXPECT_EQ(canvas.brackets, (std::vector<std::string>{"begin", "end", "clear"}));
}

TEST(VS_Canvas, base_defaults_draw_nothing)
{
    RecordingCanvas canvas;
    EXPECT_FALSE(canvas.Create(10, 10, 32));
    EXPECT_FALSE(canvas.BeginDraw(true, true, false));
    // An unset pixel reads as fully transparent black, the background as opaque black; the alpha
    // tells them apart.
    EXPECT_EQ(canvas.GetPixel(0, 0), VS_RGBA(0, 0, 0, 0));
    EXPECT_EQ(canvas.GetBackground(), VS_RGBA(0, 0, 0, 255));
    EXPECT_FALSE(canvas.IsBackEqFront());
    EXPECT_FALSE(canvas.RestoreOverlay());
    EXPECT_EQ(canvas.GetDimension(), (std::pair<unsigned, unsigned>{200, 100}));
    EXPECT_EQ(canvas.GetDrawCount(), 0);
    EXPECT_FALSE(canvas.IsCreated());
    EXPECT_TRUE(canvas.GetTransparency());
    EXPECT_FALSE(canvas.GetSmoothing());
    // Smoothing is a stored setting: it starts off and reads back what was set.
    canvas.SetSmoothing(true);
    EXPECT_TRUE(canvas.GetSmoothing());
}

// A back end that counts what it makes.
class CountingFramework : public VS_Framework
{
public:
    VS_Canvas* CreateCanvas() override
    {
        ++made;
        return new RecordingCanvas;
    }
    VS_Canvas* CreateBitmapCanvas() override { return nullptr; }
    void DestroyCanvas(VS_Canvas* canvas) override
    {
        // A null pointer stands for no canvas, so it must not lower the count; deleting null does
        // nothing.
        if (canvas)
            --made;
        delete canvas;
    }
    // Canvases alive at the moment, not the total ever made.
    int made = 0;
};

// The installer lambdas below capture nothing, so the frameworks they hand out need static
// storage.
CountingFramework s_coreGraphics;
CountingFramework s_openGL;
// Result of the OpenGL installer. It is shared by the tests, so one that sets it to false has to
// put it back.
bool s_openGLLoads = true;

class Framework : public ::testing::Test
{
protected:
    // Leftover installers would let a later test find a back end it expects to be missing, and a
    // leftover instance would stay current.
    ~Framework() override
    {
        VS_Framework::RegisterInstaller(VS_Framework::CoreGraphics, nullptr);
        VS_Framework::RegisterInstaller(VS_Framework::OpenGL, nullptr);
        VS_Framework::SetInstance(nullptr);
    }
    void RegisterBoth()
    {
        VS_Framework::RegisterInstaller(VS_Framework::CoreGraphics, [] {
            VS_Framework::SetInstance(&s_coreGraphics);
            return true;
        });
        // The instance is set before the result is returned, so it is replaced even when the
        // answer is false.
        VS_Framework::RegisterInstaller(VS_Framework::OpenGL, [] {
            VS_Framework::SetInstance(&s_openGL);
            return s_openGLLoads;
        });
    }
};

TEST_F(Framework, the_renderer_type_chooses_the_back_end)
{
    RegisterBoth();
    // The flag starts at the opposite of the expected answer, here and in the loop below, so the
    // call has to write it.
    bool usesOpenGL = true;
    EXPECT_TRUE(VS_Framework::CreateForRendererType(13, usesOpenGL));
    EXPECT_FALSE(usesOpenGL);
    EXPECT_EQ(VS_Framework::Instance(), &s_coreGraphics);

    for (int type : {14, 15, 0, 99}) {
        usesOpenGL = false;
        EXPECT_TRUE(VS_Framework::CreateForRendererType(type, usesOpenGL)) << type;
        EXPECT_TRUE(usesOpenGL) << type; // 15 has no back end and falls back to OpenGL
        EXPECT_EQ(VS_Framework::Instance(), &s_openGL) << type;
    }
    // RegisterBoth gives no installer for this back end, which makes the call fail.
    EXPECT_FALSE(VS_Framework::CreateAGGFramework());
    s_openGLLoads = false;
    EXPECT_FALSE(VS_Framework::CreateOpenGLFramework());
    s_openGLLoads = true;
}

// With no installer registered the request fails and nothing becomes current, so a caller has to
// look at the result before using Instance().
TEST_F(Framework, a_back_end_not_built_in_reports_failure)
{
    bool usesOpenGL = false;
    EXPECT_FALSE(VS_Framework::CreateCoreGraphicsFramework());
    EXPECT_FALSE(VS_Framework::CreateForRendererType(13, usesOpenGL));
    EXPECT_EQ(VS_Framework::Instance(), nullptr);
}

TEST_F(Framework, canvases_and_texture_shaders_come_from_the_current_framework)
{
    RegisterBoth();
    ASSERT_TRUE(VS_Framework::CreateOpenGLFramework());
    VS_Framework* framework = VS_Framework::Instance();
    VS_Canvas* canvas = framework->CreateCanvas();
    EXPECT_EQ(s_openGL.made, 1);
    framework->DestroyCanvas(canvas);
    // Destroying null is accepted and leaves the count at 0 instead of -1.
    framework->DestroyCanvas(nullptr);
    EXPECT_EQ(s_openGL.made, 0);
    // The caller owns the new shader, whereas a canvas goes back to the framework that made it.
    std::unique_ptr<VS_Shader> shader(framework->CreateTextureShader(nullptr));
    EXPECT_NE(dynamic_cast<VS_TextureShader*>(shader.get()), nullptr);
}

} // namespace
