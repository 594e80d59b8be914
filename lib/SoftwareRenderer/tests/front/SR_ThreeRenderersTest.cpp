// The benchmark's frame drawn by the software renderer, QPainter and Cairo:
// the same picture within a stated tolerance, antialiased and aliased. The
// renderers differ only along edges (how much of a pixel an edge covers, or
// which side a pixel on it falls), so a small share of pixels may differ
// much and the picture as a whole very little; a texture mirrored or moved by
// a cell, or outlines a pixel off, differ over far more.

#include "SR_FrameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct RendererFrame
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // red, green, blue a pixel
};

RendererFrame SoftwareRendererFrame(srframe::Scene const& scene, bool antialias)
{
    auto texture = srframe::MakeTexture();
    BM_PixelMap<BM_PixelBgra32> target(scene.width, scene.height);
    SR_TextureManager textures;
    SR_RasterBuffers buffers;
    srframe::DrawSoftware(scene, antialias, *texture, textures, buffers, target);
    RendererFrame frame{scene.width, scene.height, {}};
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            BM_PixelBgra32 const& p = target.GetRowPixels(std::uint32_t(y))[x];
            frame.rgb.insert(frame.rgb.end(), {p.red, p.green, p.blue});
        }
    return frame;
}

RendererFrame QPainterRendererFrame(srframe::Scene const& scene, bool antialias)
{
    QImage target(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied);
    srframe::DrawQPainter(scene, antialias, srframe::QTexture(), target);
    RendererFrame frame{scene.width, scene.height, {}};
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            QRgb const p = target.pixel(x, y);
            frame.rgb.insert(frame.rgb.end(),
                             {std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))});
        }
    return frame;
}

RendererFrame CairoRendererFrame(srframe::Scene const& scene, bool antialias)
{
    srframe::CairoTexture const texture;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
    srframe::DrawCairo(scene, antialias, texture, target);
    RendererFrame frame{scene.width, scene.height, {}};
    unsigned char const* data = cairo_image_surface_get_data(target);
    int const stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            std::uint32_t const p = *reinterpret_cast<std::uint32_t const*>(data + y * stride + 4 * x);
            frame.rgb.insert(frame.rgb.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
        }
    cairo_surface_destroy(target);
    return frame;
}

struct FrameDifference
{
    double far = 0.0;  // share of pixels with a channel more than 64 apart
    double mean = 0.0; // mean difference of a channel, on 0 to 255
};

FrameDifference CompareFrames(RendererFrame const& a, RendererFrame const& b)
{
    std::size_t far = 0;
    double total = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            int const d = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            largest = std::max(largest, d);
            total += d;
        }
        far += largest > 64 ? 1 : 0;
    }
    double const pixels = double(a.rgb.size() / 3);
    return {double(far) / pixels, total / double(a.rgb.size())};
}

} // namespace

TEST(SR_ThreeRenderers, draw_the_benchmark_frame_alike_antialiased_and_aliased)
{
    struct Case
    {
        int width, height, objects;
        bool antialias;
        double far, mean; // the tolerance
    };
    // Stated tolerance: at most 2 % of the pixels far apart (edge pixels),
    // and a mean channel difference of at most 3 (of 255). QPainter and
    // Cairo differ from each other by about half as much. (The benchmark's
    // quick frame, a tenth of the full one, is mostly lines thinner than a
    // pixel, which each renderer widens its own way.)
    const Case cases[] = {{480, 270, 250, true, 0.02, 3.0},
                          {480, 270, 250, false, 0.02, 3.0},
                          {960, 540, 500, true, 0.02, 3.0},
                          {960, 540, 500, false, 0.02, 3.0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << (c.antialias ? " antialiased" : " aliased"));
        srframe::Scene const scene = srframe::MakeScene(c.width, c.height, c.objects);
        RendererFrame const ours = SoftwareRendererFrame(scene, c.antialias);
        RendererFrame const painter = QPainterRendererFrame(scene, c.antialias);
        RendererFrame const cairo = CairoRendererFrame(scene, c.antialias);
        for (auto const& [name, other] : {std::pair{"QPainter", &painter}, std::pair{"Cairo", &cairo}}) {
            FrameDifference const d = CompareFrames(ours, *other);
            EXPECT_LE(d.far, c.far) << name;
            EXPECT_LE(d.mean, c.mean) << name;
        }
        // The yardstick: the peers against each other.
        FrameDifference const peers = CompareFrames(painter, cairo);
        EXPECT_LE(peers.far, c.far);
        EXPECT_LE(peers.mean, c.mean);
    }
}
