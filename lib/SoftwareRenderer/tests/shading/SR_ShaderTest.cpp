/*
 * Checks the colours that constant and gradient shaders return for single points and for spans.
 * Stops are given with straight colours, while shading returns premultiplied ones, so the expected
 * red is the mixed red times the mixed alpha. Most tests leave both transforms at their defaults,
 * which makes x the position along a linear gradient; the radial and the span test each set one
 * transform to show its effect.
 */
#include "SR_ConstantShader.h"
#include "SR_GradientShaderDual.h"
#include "SR_GradientShaderMultiple.h"

#include <gtest/gtest.h>

namespace {

using Stop = SR_GradientShader::ColourPos;

// The red is straight, not premultiplied, so a stop with alpha 0 still carries its colour into the
// mix.
Stop MakeStop(float position, float red, float alpha = 1.0f)
{
    return Stop{SR_ColourNonPreMul(0.0f, 0.0f, red, alpha), position};
}

// Texture space is pixel space: x is the lookup value of linear gradients.
SR_Colour ShadeAt(SR_Shader const& shader, double x, double y = 0.0)
{
    SR_Colour c;
    shader.Shade(GR_Point2d(x, y), c);
    return c;
}

} // namespace

TEST(SR_Shader, constant_shader_is_translucent_only_below_full_alpha)
{
    EXPECT_FALSE(SR_ConstantShader(SR_Colour(0, 0, 255, 1.0f)).MayBeTransparent());
    EXPECT_TRUE(SR_ConstantShader(SR_Colour(0, 0, 100, 0.5f)).MayBeTransparent());
    EXPECT_TRUE(SR_ConstantShader::gDefaultShader.IsConstant());
    // The default shader gives opaque colour, so x = 5 is an arbitrary point.
    EXPECT_EQ(ShadeAt(SR_ConstantShader::gDefaultShader, 5).alpha, 1.0f);
}

TEST(SR_Shader, both_gradient_kinds_take_the_nearest_end_colour_beyond_the_stops)
{
    std::vector<Stop> const stops{MakeStop(10, 0), MakeStop(20, 200)};
    SR_GradientShaderDual const dual(false, stops, GR_Matrix2x3(), SR_Matrix());
    SR_GradientShaderMultiple const multiple(false, stops, GR_Matrix2x3(), SR_Matrix());
    // Both classes must agree on the same two stops. At 15, halfway from 10 to 20, red is 0.5 *
    // 200 = 100; at -50 and 500 the end colours hold and the ramp is not continued.
    for (SR_Shader const* shader :
         {static_cast<SR_Shader const*>(&dual), static_cast<SR_Shader const*>(&multiple)}) {
        EXPECT_FLOAT_EQ(ShadeAt(*shader, -50).red, 0.0f);
        EXPECT_FLOAT_EQ(ShadeAt(*shader, 15).red, 100.0f);
        EXPECT_FLOAT_EQ(ShadeAt(*shader, 500).red, 200.0f);
        EXPECT_FLOAT_EQ(ShadeAt(*shader, 15).alpha, 1.0f);
    }
}

TEST(SR_Shader, two_stops_at_one_place_switch_colour_there_without_blend)
{
    // The stops leave no distance to blend over, so the colour jumps at 10. The probes lie just
    // beside that point, and the colour exactly on it is not pinned.
    SR_GradientShaderDual const shader(false, {MakeStop(10, 50), MakeStop(10, 250)}, GR_Matrix2x3(),
                                       SR_Matrix());
    // The second given stop comes first.
    EXPECT_FLOAT_EQ(ShadeAt(shader, 9.99).red, 250.0f);
    EXPECT_FLOAT_EQ(ShadeAt(shader, 10.01).red, 50.0f);
}

TEST(SR_Shader, multiple_stops_blend_between_their_neighbours)
{
    std::vector<Stop> const stops{MakeStop(0, 0), MakeStop(10, 100), MakeStop(20, 100), MakeStop(30, 250),
                                  MakeStop(40, 0)};
    SR_GradientShaderMultiple const shader(false, stops, GR_Matrix2x3(), SR_Matrix());
    EXPECT_FLOAT_EQ(ShadeAt(shader, 5).red, 50.0f);
    EXPECT_FLOAT_EQ(ShadeAt(shader, 15).red, 100.0f);
    // Halfway from 100 to 250 is 175, and at 35 halfway from 250 to 0 is 125. Equal neighbours, as
    // at 15, must give a flat stretch.
    EXPECT_FLOAT_EQ(ShadeAt(shader, 25).red, 175.0f);
    EXPECT_FLOAT_EQ(ShadeAt(shader, 35).red, 125.0f);
}

TEST(SR_Shader, one_stop_gives_its_colour_everywhere_and_none_gives_opaque_black)
{
    SR_GradientShaderMultiple const one(false, {MakeStop(3, 80)}, GR_Matrix2x3(), SR_Matrix());
    EXPECT_FLOAT_EQ(ShadeAt(one, -100).red, 80.0f);
    EXPECT_FLOAT_EQ(ShadeAt(one, 100).red, 80.0f);
    // An empty stop list is valid input and still yields a colour.
    SR_GradientShaderMultiple const none(false, {}, GR_Matrix2x3(), SR_Matrix());
    SR_Colour const black = ShadeAt(none, 1);
    EXPECT_EQ(black.red, 0.0f);
    EXPECT_EQ(black.alpha, 1.0f);
}

TEST(SR_Shader, radial_gradient_measures_distance_in_gradient_space)
{
    // x is squeezed by 2: the circle of radius 10 in gradient space is an
    // ellipse 20 wide and 10 high in pixels.
    GR_Matrix2x3 squeeze;
    squeeze.m00 = 0.5;
    // Point (10, 0) maps to (5, 0), at distance 5, and (0, 5) is at distance 5 as well, so both
    // are halfway to 200. Point (12, 16) maps to (6, 16), about 17 away and past the last stop, so
    // it takes the end colour.
    SR_GradientShaderDual const shader(true, {MakeStop(0, 0), MakeStop(10, 200)}, squeeze, SR_Matrix());
    EXPECT_NEAR(ShadeAt(shader, 10, 0).red, 100.0f, 1e-4);
    EXPECT_NEAR(ShadeAt(shader, 0, 5).red, 100.0f, 1e-4);
    EXPECT_NEAR(ShadeAt(shader, 12, 16).red, 200.0f, 1e-4);
}

TEST(SR_Shader, translucent_stops_premultiply_the_mixed_colour)
{
    SR_GradientShaderDual const shader(false, {MakeStop(0, 200, 0.0f), MakeStop(10, 200, 1.0f)},
                                       GR_Matrix2x3(), SR_Matrix());
    EXPECT_TRUE(shader.MayBeTransparent());
    // Alpha mixes to 0.5 and the straight red stays 200, which gives 100 premultiplied.
    // Multiplying by alpha twice would give 50.
    SR_Colour const c = ShadeAt(shader, 5);
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    EXPECT_FLOAT_EQ(c.red, 100.0f);
}

TEST(SR_Shader, multiplicative_alpha_makes_an_opaque_gradient_translucent)
{
    SR_GradientShaderDual shader(false, {MakeStop(0, 200), MakeStop(10, 200)}, GR_Matrix2x3(), SR_Matrix());
    EXPECT_FALSE(shader.MayBeTransparent());
    // The fourth factor scales alpha. It is set after construction, so the answer of
    // MayBeTransparent has to follow the transform and not just the stops. Red drops to 200 * 0.5
    // because the result is premultiplied.
    shader.SetMultiplicativeColourTransform(1.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(shader.MayBeTransparent());
    SR_Colour const c = ShadeAt(shader, 5);
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    EXPECT_FLOAT_EQ(c.red, 100.0f);
}

TEST(SR_Shader, span_shading_matches_point_shading_under_a_rotated_screen_transform)
{
    SR_Matrix screenToModel;
    screenToModel[0] = 0.8;
    screenToModel[1] = 0.6;
    screenToModel[4] = -0.6;
    screenToModel[5] = 0.8;
    screenToModel[12] = 3.0;
    SR_GradientShaderMultiple const shader(false, {MakeStop(0, 0), MakeStop(50, 250), MakeStop(100, 10)},
                                           GR_Matrix2x3(), screenToModel);
    SR_Colour span[130];
    // The lookup value is 0.8x - 0.6y + 3, so it runs from -9.2 at the first pixel to 94 at the
    // last, in steps of 0.8. The span thus starts before the first stop and crosses the middle one
    // at pixel 74. The tolerance lets span and point arithmetic round differently.
    shader.ShadeSpan(-7.0, 11.0, 130, span);
    for (int i = 0; i < 130; ++i)
        EXPECT_NEAR(span[i].red, ShadeAt(shader, -7.0 + i, 11.0).red, 1e-3) << i;
}
