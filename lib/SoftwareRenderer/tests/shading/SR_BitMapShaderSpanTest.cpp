#include "BM_PixelMap.h"
#include "SR_BitMapShader.h"
#include "SR_TextureManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// An 8 x 4 image whose red is 10 x column and green 10 x row.
std::unique_ptr<BM_PixelMap<BM_PixelRgba32>> SpanRamp()
{
    auto map = std::make_unique<BM_PixelMap<BM_PixelRgba32>>(8, 4);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 8; ++x)
            map->SetPixelAt(x, y, BM_PixelRgba32{std::uint8_t(10 * x), std::uint8_t(10 * y), 0, 255});
    return map;
}

} // namespace

TEST(SR_BitMapShaderSpan, a_long_span_reads_each_pixels_texel_wrapped_or_outside)
{
    // Eight pixels across the texture; a span from left of it to far right,
    // over several wraps and past the 64-pixel chunks, at v = 0.625 (row 1
    // counted from the top).
    auto image = SpanRamp();
    SR_TextureManager manager;
    SR_Matrix toUnit;
    toUnit[0] = 0.125;
    toUnit[5] = 0.25;
    double const first = -20.0, y = 2.5;
    int const count = 160;
    for (bool tiled : {true, false}) {
        SCOPED_TRACE(tiled ? "tiled" : "plain");
        SR_BitMapShader shader(GR_Matrix2x3(), toUnit, SR_TextureKey{nullptr, UT_Id(tiled ? 31 : 32)},
                               image.get(), tiled, false, manager);
        shader.Lock();
        std::vector<SR_Colour> out(static_cast<std::size_t>(count));
        shader.ShadeSpan(first, y, count, out.data());
        shader.Unlock();
        for (int i = 0; i < count; ++i) {
            double const u = (first + i) * 0.125;
            SR_Colour const& c = out[std::size_t(i)];
            if (!tiled && (u < 0.0 || u > 1.0)) {
                EXPECT_EQ(c.alpha, 0.0f) << "pixel " << i;
                continue;
            }
            int const column = std::min(int((u - std::floor(u)) * 8.0), 7);
            int const expectedColumn = !tiled && u == 1.0 ? 7 : column;
            EXPECT_EQ(c.red, 10.0f * expectedColumn) << "pixel " << i;
            EXPECT_EQ(c.green, 10.0f) << "pixel " << i;
            EXPECT_EQ(c.blue, 0.0f) << "pixel " << i;
            EXPECT_EQ(c.alpha, 1.0f) << "pixel " << i;
        }
    }
}
