/*
 * Drives the OpenGL canvas on a real shown widget and judges it by pixels read back, by GL state
 * and by the canvas's own flags. A test gets a fresh 32 x 32 window; its shapes go through the
 * canvas's builder, which paints them at once when no recording is open, so pixels can be read
 * before the frame ends. Painting belongs between BeginDraw and EndDraw, and BeginDraw may refuse.
 * The static members of VS_CanvasGL and the canvas object cache outlive a fixture, so tests that
 * depend on them reset or clean them up themselves.
 */
#include "GLTestWindow.h"

#include "BM_PixelMap.h"
#include "CGraphicOps.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"
#include "VS_TestFloodShader.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using gltest::GLWindow;

namespace {

// The channels are all 0 or 255, so pixels can be compared exactly, with no allowance for
// rounding.
VS_RGBA const kWhite(255, 255, 255, 255);
VS_RGBA const kRed(255, 0, 0, 255);
VS_RGBA const kBlue(0, 0, 255, 255);

// A 32 x 32 GL window; pixels are read with rows from the bottom.
class GLCanvas : public testing::Test
{
protected:
    GLCanvas() : window(32, 32) { canvas().SetBackground(kWhite); }
    // The check sits here because a fatal assertion cannot be used in a constructor; failing in
    // SetUp also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(window.exposed) << "no OpenGL window"; }

    VS_CanvasGLQt& canvas() { return window.canvas; }
    VS_CanvasObjBuilder& B() { return window.canvas.GetBuilder(); }
    // Normalised device coordinates of the pixel corner (x, y), rows from the bottom.
    static VS_Vector At(float x, float y) { return VS_Vector(x / 16.0f - 1.0f, y / 16.0f - 1.0f, 0.0f); }
    // Takes one colour for the whole fan, set before the points. Outside a recording it paints
    // immediately, or marks the stencil while a mask or colour reference is open.
    void Fan(std::vector<VS_Vector> const& points, VS_RGBA colour)
    {
        B().BeginTriangleFan();
        B().AddColor(colour);
        for (VS_Vector const& p : points)
            B().AddVertice(p);
        B().EndObject();
    }
    // Corners are pixel corners, so the upper bounds are exclusive: Square(0, 0, 8, 8) runs from
    // -1 to 8 / 16 - 1 = -0.5 on both axes and covers pixels 0 to 7.
    void Square(float x0, float y0, float x1, float y1, VS_RGBA colour)
    {
        Fan({At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)}, colour);
    }
    VS_RGBA Pixel(unsigned x, unsigned y) { return canvas().GetPixel(x, y); }

    GLWindow window;
};

} // namespace

TEST_F(GLCanvas, the_driver_probe_waits_for_a_real_window_and_picks_the_colour_mask_method)
{
    // Frames of earlier tests in the same process may have run the probe already. Both flags start
    // false so that a true one below can only come from this test.
    VS_CanvasGL::s_openGLBugsChecked = false;
    VS_CanvasGL::s_alternateDisableBackBuffer = false;
    VS_CanvasGLQt empty;
    empty.Create(PL_Window(&window.widget));
    // A second canvas on the same widget, but of zero width: its frame begins normally, yet the
    // probe must stay pending.
    empty.SetWindowPos(0, 0, 0, 32);
    ASSERT_TRUE(empty.BeginDraw(true, true, false));
    empty.EndDraw(false);
    EXPECT_FALSE(VS_CanvasGL::s_openGLBugsChecked);

    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    canvas().EndDraw(false);
    EXPECT_TRUE(VS_CanvasGL::s_openGLBugsChecked);
    // A colour-index read is refused on an RGBA framebuffer: the zeroed
    // answer chooses the colour mask.
    EXPECT_TRUE(VS_CanvasGL::s_alternateDisableBackBuffer);
    // GL keeps an error pending until someone reads it, so the refused read must not leave one for
    // later code to find.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLCanvas, a_second_begin_without_an_end_is_refused)
{
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    // Taken after the first begin, so a refused begin that still counted as a frame would show.
    int const count = canvas().GetDrawCount();
    EXPECT_FALSE(canvas().BeginDraw(true, true, false));
    EXPECT_EQ(canvas().GetDrawCount(), count);
    // The refusal leaves the first frame open, and a single EndDraw closes it.
    EXPECT_TRUE(canvas().IsDrawing());
    canvas().EndDraw(false);
    EXPECT_FALSE(canvas().IsDrawing());
    EXPECT_EQ(VS_CanvasGL::m_pCurrentCanvas, nullptr);
}

TEST_F(GLCanvas, a_canvas_without_a_shown_widget_cannot_draw)
{
    VS_CanvasGLQt unbound;
    EXPECT_FALSE(unbound.BeginDraw(true, true, false));
    QOpenGLWidget hidden;
    VS_CanvasGLQt notShown;
    notShown.Create(PL_Window(&hidden));
    // Being created means only being bound to a widget. QOpenGLWidget makes its context when it is
    // first shown, so there is nothing to draw with yet.
    EXPECT_TRUE(notShown.IsCreated());
    EXPECT_FALSE(notShown.BeginDraw(true, true, false));
}

TEST_F(GLCanvas, clearing_fills_with_the_background_and_fans_fill_their_pixels)
{
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    Square(0, 0, 8, 8, kRed);
    canvas().EndDraw(true);
    EXPECT_EQ(Pixel(0, 0), kRed);
    // Pixel 7 is the last one inside the square and pixel 8 the first outside.
    EXPECT_EQ(Pixel(7, 7), kRed);
    EXPECT_EQ(Pixel(8, 8), kWhite);
}

TEST_F(GLCanvas, paths_draw_nothing_and_coordinates_without_a_texture_draw_untextured)
{
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    B().BeginPath();
    B().AddColor(kRed);
    for (VS_Vector const& p : {At(0, 0), At(32, 0), At(32, 32), At(0, 32)})
        B().AddVertice(p);
    B().EndObject();
    // The path runs round the whole view, so any filling of it would reach this pixel.
    EXPECT_EQ(Pixel(16, 16), kWhite);

    VS_Vector const square[4] = {At(0, 0), At(8, 0), At(8, 8), At(0, 8)};
    VS_TextureCoord const coords[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    canvas().SetArray(square, 4, kBlue);
    canvas().RenderVertices(VS_CanvasObjBuilder::TriangleFan, 4, 0, coords, nullptr);
    canvas().ClearArrays();
    EXPECT_EQ(Pixel(4, 4), kBlue);
    canvas().EndDraw(true);
}

TEST_F(GLCanvas, logic_op_one_turns_logic_off_and_unknown_ops_keep_the_function)
{
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    auto mode = [] {
        GLint m = 0;
        glGetIntegerv(GL_LOGIC_OP_MODE, &m);
        return m;
    };
    canvas().SetLogicOp(VS_Canvas::Xor);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_LOGIC_OP));
    EXPECT_EQ(mode(), GL_XOR);
    // This value has no GL function: the call must leave both the enable flag and the mode of the
    // Xor before it.
    canvas().SetLogicOp(static_cast<VS_Canvas::LogicOp>(16));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_LOGIC_OP));
    EXPECT_EQ(mode(), GL_XOR);
    // Copy switches the logic operation off but still sets the mode, so no stale GL_XOR remains.
    canvas().SetLogicOp(VS_Canvas::Copy);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
    EXPECT_EQ(mode(), GL_COPY);
    canvas().EndDraw(false);
}

TEST_F(GLCanvas, depth_modes_map_to_gl_functions_and_back)
{
    canvas().SetDepthMode(true, true);
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    canvas().SetDepthTestImpl(VS_CanvasObjBuilder::Farther);
    EXPECT_EQ(canvas().GetDepthTest(), VS_CanvasObjBuilder::Farther);
    canvas().SetDepthTestImpl(static_cast<VS_CanvasObjBuilder::DepthMode>(6));
    EXPECT_EQ(canvas().GetDepthTest(), VS_CanvasObjBuilder::Farther) << "no function for an unknown mode";
    // With the second argument false the mode reads back as Always, replacing the Farther set
    // above.
    canvas().SetDepthMode(true, false);
    EXPECT_EQ(canvas().GetDepthTest(), VS_CanvasObjBuilder::Always);
    canvas().EndDraw(false);
}

TEST_F(GLCanvas, a_saved_overlay_comes_back_until_the_window_moves)
{
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    Square(0, 0, 32, 32, kRed);
    canvas().EndDraw(true);
    canvas().CopyOverlay();
    ASSERT_TRUE(canvas().HasOverlay());
    // An empty frame clears the window to white, so the red seen later can come only from the
    // saved overlay.
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    canvas().EndDraw(true);
    EXPECT_EQ(Pixel(3, 3), kWhite);
    EXPECT_TRUE(canvas().RestoreOverlay());
    EXPECT_EQ(Pixel(3, 3), kRed);

    // One row less at the same position is enough to drop the saved overlay.
    canvas().SetWindowPos(0, 0, 32, 31);
    EXPECT_FALSE(canvas().HasOverlay());
    EXPECT_FALSE(canvas().RestoreOverlay());
}

TEST_F(GLCanvas, a_front_buffer_frame_leaves_the_back_buffer_equal_to_the_front)
{
    struct Case
    {
        bool backBuffer;
        bool swap;
        // False only for a frame drawn to the back buffer and ended without a swap; a swap, or
        // drawing to the front, makes the buffers equal.
        bool backEqFront;
    };
    for (Case const& c : {Case{false, true, true}, Case{true, false, false}, Case{true, true, true},
                          Case{false, false, true}}) {
        ASSERT_TRUE(canvas().BeginDraw(c.backBuffer, true, false));
        canvas().EndDraw(c.swap);
        EXPECT_EQ(canvas().IsBackEqFront(), c.backEqFront) << c.backBuffer << c.swap;
    }
}

TEST_F(GLCanvas, a_hidden_clipping_mask_paints_nothing_and_clips_what_follows)
{
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    B().BeginClippingMask(true);
    Square(8, 8, 16, 16, kRed);
    B().EndClippingMask();
    EXPECT_EQ(Pixel(12, 12), kWhite) << "the mask itself is not painted";
    // Covers the whole view, but the mask lets only pixels 8 to 15 through on each axis.
    Square(0, 0, 32, 32, kBlue);
    EXPECT_EQ(Pixel(12, 12), kBlue);
    EXPECT_EQ(Pixel(20, 20), kWhite);
    B().ClearClippingMask(VS_Vector(), VS_Vector());
    Square(0, 0, 32, 32, kBlue);
    EXPECT_EQ(Pixel(20, 20), kBlue);
    // No layer may stay behind, or it would go on clipping later shapes.
    EXPECT_TRUE(canvas().GetStencilLayers().empty());
    canvas().EndDraw(true);
}

TEST_F(GLCanvas, a_recorded_bitmap_fills_its_unit_square_first_row_at_the_top)
{
    // Red on the first row, blue on the second.
    BM_PixelMap<BM_PixelRgba32> image(2, 2);
    for (unsigned x = 0; x < 2; ++x) {
        image.SetPixelAt(x, 0u, BM_PixelRgba32{255, 0, 0, 255});
        image.SetPixelAt(x, 1u, BM_PixelRgba32{0, 0, 255, 255});
    }
    // Begin switches the builder from painting to recording, which needs no open frame; End hands
    // over an object that the caller must delete.
    B().Begin(true);
    B().AddBitmap(image);
    std::unique_ptr<VS_CanvasObj> const recorded(B().End());
    ASSERT_TRUE(recorded);

    CGraphicOps ops{nullptr};
    ops.SetVisualCanvas(&canvas());
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    // The unit square centred on the origin fills the view.
    B().SetModelMatrix(VS_Matrix::CreateScale(VS_Vector(2, 2, 1)));
    recorded->Draw(ops, nullptr, false, VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0), 0xFF);
    canvas().EndDraw(true);
    // Rows are read from the bottom, so 28 lies in the upper half, the bitmap's first row. The
    // samples keep away from the seam at row 16, where the two colours meet.
    EXPECT_EQ(Pixel(4, 28), kRed);
    EXPECT_EQ(Pixel(28, 28), kRed);
    EXPECT_EQ(Pixel(4, 4), kBlue);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {

// Paints the whole view blue; its stencil region is the unit square.
class FloodShader : public VS_TestFloodShader
{
public:
    FloodShader() : VS_TestFloodShader(kBlue) {}
    // Gives the whole view whatever bounds are passed in, so only the stencilled shapes can limit
    // the flood.
    bool GetStencilRegion(VS_Vector const&, VS_Vector const&, VS_Vector& outMin,
                          VS_Vector& outMax) const override
    {
        outMin = VS_Vector(-1, -1, 0);
        outMax = VS_Vector(1, 1, 0);
        return true;
    }
};

} // namespace

TEST_F(GLCanvas, a_colour_reference_fills_only_its_shapes_with_the_cached_shader)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = cache.GetUniqueId();
    // The cache shares ownership of the shader, and the colour reference below finds it by this
    // id.
    cache.AddCanvasObj(id, SmPtr<VS_Shader>(new FloodShader), 0.0f);
    CGraphicOps ops{nullptr};
    ops.SetVisualCanvas(&canvas());
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    canvas().BeginColorRefImpl(nullptr, 16, id, nullptr, VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0),
                               VS_Matrix());
    // Between the begin and the end of the reference a shape only marks where the shader will
    // paint; its own red must not appear.
    Square(8, 8, 16, 16, kRed);
    canvas().EndColorRefImpl(nullptr, 16, ops);
    canvas().EndDraw(true);
    // The cache is shared by the whole process, so the entry has to be removed by hand.
    cache.RemoveCanvasObj(id);
    EXPECT_EQ(Pixel(12, 12), kBlue);
    EXPECT_EQ(Pixel(20, 20), kWhite);
    EXPECT_EQ(Pixel(4, 4), kWhite);
    EXPECT_TRUE(canvas().GetStencilLayers().empty());
}

TEST_F(GLCanvas, a_damaged_frame_clears_and_draws_only_inside_the_damage)
{
    // Damage rows count from the top, pixels read from the bottom.
    struct Case
    {
        UT_Rect damage;
        UT_Rect inside; // what the frame may touch, rows from the top
    };
    // Damage is put in order and cut to the window: (20, 24, 50, 60) becomes (20, 24, 32, 32).
    // Damage wholly outside touches nothing, unlike an empty one, which lifts the limit.
    std::vector<Case> const cases = {
        {UT_Rect(2, 3, 10, 9), UT_Rect(2, 3, 10, 9)},
        {UT_Rect(10, 9, 2, 3), UT_Rect(2, 3, 10, 9)}, // corners given the other way round
        {UT_Rect(-5, -5, 4, 6), UT_Rect(0, 0, 4, 6)},
        {UT_Rect(20, 24, 50, 60), UT_Rect(20, 24, 32, 32)},
        {UT_Rect(40, 40, 50, 50), UT_Rect()},
        {UT_Rect(), UT_Rect(0, 0, 32, 32)}, // none: the whole window
    };
    for (Case const& c : cases) {
        // Lifts the previous case's limit first; otherwise the red base picture would be clipped
        // too.
        ASSERT_TRUE(canvas().SetDamage(UT_Rect()));
        ASSERT_TRUE(canvas().BeginDraw(true, true, false));
        Square(0, 0, 32, 32, kRed);
        canvas().EndDraw(true);

        EXPECT_TRUE(canvas().SetDamage(c.damage));
        ASSERT_TRUE(canvas().BeginDraw(true, true, false));
        // Half a window of blue shows both effects inside the damage: blue where the square drew,
        // white where only the clear reached.
        Square(0, 0, 16, 32, kBlue); // the left half only
        canvas().EndDraw(true);
        int wrong = 0;
        for (int row = 0; row < 32; ++row)
            for (int x = 0; x < 32; ++x) {
                bool const inside =
                    x >= c.inside.left && x < c.inside.right && row >= c.inside.top && row < c.inside.bottom;
                // For damage (2, 3, 10, 9), x 2 in row 3 turns blue, while x 10 in that row stays
                // red because right and bottom are exclusive.
                VS_RGBA const expected = !inside ? kRed : x < 16 ? kBlue : kWhite;
                // Turns a row from the top into one from the bottom: row 3 is read at y 28.
                wrong += Pixel(unsigned(x), unsigned(31 - row)) != expected;
            }
        EXPECT_EQ(wrong, 0) << "damage " << c.damage.left << "," << c.damage.top << "," << c.damage.right
                            << "," << c.damage.bottom;
    }
    // Lifted, the limit leaves nothing behind: whole frames again, and the
    // toolkit's own drawing is not clipped.
    ASSERT_TRUE(canvas().SetDamage(UT_Rect()));
    ASSERT_TRUE(canvas().BeginDraw(true, true, false));
    Square(0, 0, 32, 32, kBlue);
    canvas().EndDraw(true);
    EXPECT_EQ(Pixel(0, 0), kBlue);
    EXPECT_EQ(Pixel(31, 31), kBlue);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(GLCanvas, a_widget_that_forgets_its_picture_between_paints_refuses_a_damage)
{
    QOpenGLWidget forgetting;
    // In this mode Qt may discard the widget's picture between paints, so whatever a limited frame
    // left undrawn would be lost.
    forgetting.setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
    VS_CanvasGLQt other;
    other.Create(PL_Window(&forgetting));
    EXPECT_FALSE(other.SetDamage(UT_Rect(0, 0, 4, 4)));
    // An empty damage asks for whole frames, which need no kept picture, so it is accepted even
    // here.
    EXPECT_TRUE(other.SetDamage(UT_Rect()));
    VS_CanvasGLQt unbound;
    EXPECT_FALSE(unbound.SetDamage(UT_Rect(0, 0, 4, 4)));
    // The test window keeps its picture.
    EXPECT_TRUE(canvas().SetDamage(UT_Rect(0, 0, 4, 4)));
    canvas().SetDamage(UT_Rect());
}
