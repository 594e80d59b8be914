/*
 * Draws linear and circular gradient colours into a RecordingCanvas and compares the recorded
 * primitives with the marker positions. Make builds a colour, a VS_GradientShader reads it, and
 * its draw calls send strips or fans through m_ops to m_canvas. A linear gradient becomes one
 * strip along x; a circular one becomes a disc around the origin, followed by a ring where the
 * region reaches past the last marker. The shader is given a raw pointer, so a test declares the
 * colour first and it outlives the shader.
 */
#include "VS_GradientShader.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CanvasTestUtil.h"
#include "VS_Framework.h"

#include <gtest/gtest.h>

#include <cmath>

using canvastest::RecordingCanvas;

namespace {

// Without palettes attached the context resolves no style of the colour's:
// its first style is read.
CM_StyleId const kStyle(3);
// The same two colours are kept in both types: CM_Rgba goes into the markers, VS_RGBA is what the
// canvas records.
CM_Rgba const kFirst(10, 0, 0, 255);
CM_Rgba const kLast(20, 0, 0, 255);
VS_RGBA const kFirstV(10, 0, 0, 255);
VS_RGBA const kLastV(20, 0, 0, 255);

class Gradient : public ::testing::Test
{
protected:
    // Ties the context to the canvas, so what a shader draws through m_ops lands in
    // m_canvas.primitives.
    Gradient() { m_ops.SetVisualCanvas(&m_canvas); }

    std::unique_ptr<CM_Color> Make(CM_Color::enColorType type, std::vector<double> positions)
    {
        auto colour = std::make_unique<CM_Color>(kStyle, UT_String("g"), type, CM_ColorId_t(5), true);
        CM_Rgba const colours[] = {kFirst, CM_Rgba(15, 0, 0, 255), kLast};
        // The last marker gets kLast whatever its index, so {0.0, 1.0} yields kFirst and kLast,
        // and a single position yields kLast alone. The table holds three entries, which allows at
        // most four positions. Marker numbers start at 1.
        for (std::size_t i = 0; i < positions.size(); ++i)
            colour->AddColorMarker(kStyle, CM_GradientData(positions[i],
                                                           i + 1 == positions.size() ? kLast : colours[i],
                                                           static_cast<int>(i + 1)));
        return colour;
    }

    RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

TEST_F(Gradient, a_linear_ramp_is_one_strip_extended_to_the_region)
{
    auto colour = Make(CM_Color::kLinearGradient, {0.0, 1.0});
    VS_GradientShader shader(colour.get());
    // Gives four columns of two vertices: region edge -0.5, markers 0 and 1, region edge 1.5. The
    // outer columns repeat the nearest marker's colour, so the extensions are flat.
    shader.Draw(m_ops, nullptr, true, VS_Vector(-0.5f, 0, 0), VS_Vector(1.5f, 2, 0), 0);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    auto const& strip = m_canvas.primitives[0];
    EXPECT_EQ(strip.kind, "strip");
    ASSERT_EQ(strip.vertices.size(), 8u);
    std::vector<float> xs;
    for (VS_Vector const& v : strip.vertices)
        xs.push_back(v.x);
    EXPECT_EQ(xs, (std::vector<float>{-0.5f, -0.5f, 0, 0, 1, 1, 1.5f, 1.5f}));
    EXPECT_EQ(strip.colours,
              (std::vector<VS_RGBA>{kFirstV, kFirstV, kFirstV, kFirstV, kLastV, kLastV, kLastV, kLastV}));

    VS_Vector low, high;
    // In x the range grows from 0.3..0.6 to the full marker range 0..1, since the ramp is drawn
    // whole; y keeps the region's range.
    EXPECT_TRUE(shader.GetStencilRegion(VS_Vector(0.3f, 0.3f, 0), VS_Vector(0.6f, 0.6f, 0), low, high));
    EXPECT_EQ(low, VS_Vector(0, 0.3f, 0));
    EXPECT_EQ(high, VS_Vector(1, 0.6f, 0));
}

TEST_F(Gradient, a_linear_colour_without_markers_draws_only_the_extensions)
{
    auto colour = Make(CM_Color::kLinearGradient, {});
    VS_GradientShader shader(colour.get());
    shader.DrawLinearGradient(m_ops, nullptr, VS_Vector(-1, 0, 0), VS_Vector(1, 1, 0));
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    // No marker columns, just the region's two edges with two vertices each.
    EXPECT_EQ(m_canvas.primitives[0].vertices.size(), 4u);
}

TEST_F(Gradient, a_region_inside_the_first_marker_is_one_disc)
{
    auto colour = Make(CM_Color::kCircularGradient, {0.5, 1.0});
    VS_GradientShader shader(colour.get());
    // The farthest corner, (0.2, 0.1), is about 0.224 from the centre and so short of the first
    // marker at 0.5. One flat disc reaching that corner is enough.
    shader.Draw(m_ops, nullptr, false, VS_Vector(-0.1f, -0.1f, 0), VS_Vector(0.2f, 0.1f, 0), 0);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    auto const& disc = m_canvas.primitives[0];
    EXPECT_EQ(disc.kind, "fan");
    // The centre and 256 rim points.
    ASSERT_EQ(disc.vertices.size(), 257u);
    EXPECT_NEAR(disc.vertices[1].Magnitude(), std::hypot(0.2f, 0.1f), 1e-6f);
    for (VS_RGBA c : disc.colours)
        EXPECT_EQ(c, kFirstV);
}

TEST_F(Gradient, a_region_beyond_the_last_marker_ends_with_a_ring_in_its_colour)
{
    auto colour = Make(CM_Color::kCircularGradient, {0.0, 1.0});
    VS_GradientShader shader(colour.get());
    // The corners lie at sqrt(2), about 1.414, past the last marker at 1: a disc blends from 0 to
    // 1 and a ring fills 1 to 1.414.
    shader.Draw(m_ops, nullptr, false, VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0), 0);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    // From radius 0 the blend is a disc: the centre in the first colour.
    auto const& blend = m_canvas.primitives[0];
    EXPECT_EQ(blend.kind, "fan");
    ASSERT_EQ(blend.vertices.size(), 257u);
    EXPECT_EQ(blend.vertices[0], VS_Vector(0, 0, 0));
    EXPECT_EQ(blend.colours[0], kFirstV);
    EXPECT_EQ(blend.colours[1], kLastV);
    auto const& rest = m_canvas.primitives[1];
    EXPECT_EQ(rest.kind, "strip");
    // 257 pairs of an inner and an outer point: 256 around the circle and one to close it.
    ASSERT_EQ(rest.vertices.size(), 514u);
    EXPECT_NEAR(rest.vertices[0].Magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(rest.vertices[1].Magnitude(), std::sqrt(2.0f), 1e-6f);
    EXPECT_EQ(rest.colours[0], kLastV);
    EXPECT_EQ(rest.colours[1], kLastV);
    // Closed by the pair at angle 0.
    EXPECT_EQ(rest.vertices[512], VS_Vector(1, 0, 0));

    VS_Vector low, high;
    EXPECT_TRUE(shader.GetStencilRegion(VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0), low, high));
    // The result is the square around the outermost circle, hence larger than the rectangle asked
    // for.
    EXPECT_NEAR(high.x, std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(low.y, -std::sqrt(2.0f), 1e-6f);
}

TEST_F(Gradient, circle_points_skip_the_quarter_angles_and_repeat_the_half_turn)
{
    auto colour = Make(CM_Color::kCircularGradient, {1.0});
    VS_GradientShader shader(colour.get());
    // One marker at 1 and corners at about 0.707 give a single disc, whose rim points start at
    // index 1, after the centre.
    shader.Draw(m_ops, nullptr, false, VS_Vector(-0.5f, -0.5f, 0), VS_Vector(0.5f, 0.5f, 0), 0);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    auto const& v = m_canvas.primitives[0].vertices;
    float const r = std::hypot(0.5f, 0.5f);
    EXPECT_NEAR(v[1].x, r, 1e-6f);    // angle 0
    EXPECT_NEAR(v[128].x, -r, 1e-6f); // 180 degrees, last of the second quadrant
    EXPECT_NEAR(v[129].x, -r, 1e-6f); // and first of the third
    // A point at 90 or 270 degrees would have x near 0 and y away from 0. The centre passes
    // because its y is 0 as well.
    for (VS_Vector const& p : v)
        EXPECT_FALSE(std::fabs(p.x) < 1e-7f && std::fabs(p.y) > 0.0f);
}

TEST_F(Gradient, the_framework_makes_gradient_shaders)
{
    // The three overrides just make the class concrete; CreateGradientShader comes from the base
    // class and hands ownership to the caller.
    class Minimal : public VS_Framework
    {
        VS_Canvas* CreateCanvas() override { return nullptr; }
        VS_Canvas* CreateBitmapCanvas() override { return nullptr; }
        void DestroyCanvas(VS_Canvas*) override {}
    } framework;
    auto colour = Make(CM_Color::kLinearGradient, {0.0});
    std::unique_ptr<VS_Shader> shader(framework.CreateGradientShader(colour.get()));
    EXPECT_NE(dynamic_cast<VS_GradientShader*>(shader.get()), nullptr);
    EXPECT_EQ(shader->UsedMemory(), 100u);
}

} // namespace
