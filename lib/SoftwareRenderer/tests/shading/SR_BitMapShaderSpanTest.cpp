#include "BM_PixelMap.h"
#include "SR_BitMapShader.h"
#include "SR_ColourBytes.h"
#include "SR_TextureManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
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

namespace {

// A 5 x 3 image of every kind of texel: opaque, translucent and clear.
std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> AlphaImage()
{
    auto map = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(5, 3);
    std::uint8_t const alphas[] = {255, 128, 0, 255, 1};
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
            map->SetPixelAt(x, y,
                            BM_PixelBgra32{std::uint8_t(37 * x + 11), std::uint8_t(250 - 60 * y),
                                           std::uint8_t(3 * x + 90 * y), alphas[(x + y) % 5]});
    return map;
}

// Screen to texture placements: a plain scale, one far from the origin
// (the points lie beyond where whole parts are dropped in vector registers),
// one turned, and one in perspective.
std::vector<std::pair<char const*, SR_Matrix>> Placements()
{
    SR_Matrix scale;
    scale[0] = 0.17;
    scale[5] = 0.29;
    SR_Matrix far = scale;
    far[12] = 3.0e9;
    far[13] = -2.0e9;
    SR_Matrix turned;
    turned[0] = 0.12;
    turned[1] = 0.05;
    turned[4] = -0.07;
    turned[5] = 0.21;
    turned[12] = -0.4;
    SR_Matrix perspective = scale;
    perspective[3] = 0.001;
    return {
        {"scaled", scale}, {"far from the origin", far}, {"turned", turned}, {"in perspective", perspective}};
}

} // namespace

TEST(SR_BitMapShaderSpan, word_spans_give_the_colours_of_the_span_and_the_bytes_composition_writes)
{
    // A texture's table of texels gives what shading each point gives, and
    // for opaque colours the word composition writes; translucent and clear
    // colours are marked. Spans over several chunks, tiled and not.
    auto image = AlphaImage();
    int const count = 150;
    for (auto const& [name, placement] : Placements())
        for (bool const tiled : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (tiled ? ", tiled" : ", plain"));
            SR_TextureManager manager;
            SR_BitMapShader shader(GR_Matrix2x3(), placement, SR_TextureKey{nullptr, UT_Id(7)}, image.get(),
                                   tiled, false, manager);
            shader.Lock();
            std::vector<SR_Colour> expected(count), colours(count);
            std::vector<std::uint32_t> words(count);
            shader.ShadeSpan(-30.5, 2.5, count, expected.data());
            ASSERT_TRUE(shader.ShadeSpanWords(-30.5, 2.5, count, colours.data(), words.data()));
            shader.Unlock();
            int opaque = 0;
            for (int i = 0; i < count; ++i) {
                SR_Colour const& e = expected[std::size_t(i)];
                SR_Colour const& c = colours[std::size_t(i)];
                ASSERT_TRUE(c.blue == e.blue && c.green == e.green && c.red == e.red && c.alpha == e.alpha)
                    << "pixel " << i;
                std::uint32_t const word = e.alpha >= 1.0f ? SR_BlueGreenRedWord(e) : kSR_NotOpaqueWord;
                ASSERT_EQ(words[std::size_t(i)], word) << "pixel " << i;
                opaque += e.alpha >= 1.0f;
            }
            // Tiled spans meet every kind of texel.
            if (tiled) {
                EXPECT_GT(opaque, 0);
                EXPECT_LT(opaque, count);
            }
        }
}

TEST(SR_BitMapShaderSpan, a_new_image_reads_the_texels_again_and_some_shaders_keep_no_words)
{
    auto image = AlphaImage();
    SR_Matrix scale;
    scale[0] = 0.2;
    scale[5] = 1.0 / 3.0;
    SR_TextureManager manager;
    auto const firstWord = [&](SR_Shader const& shader) {
        SR_Colour colour;
        std::uint32_t word = 0;
        EXPECT_TRUE(shader.ShadeSpanWords(0.5, 2.5, 1, &colour, &word));
        return word;
    };
    SR_BitMapShader shader(GR_Matrix2x3(), scale, SR_TextureKey{nullptr, UT_Id(9)}, image.get(), true, false,
                           manager);
    shader.Lock();
    EXPECT_EQ(firstWord(shader), 0x00000Bu | (250u << 8));
    // The top-left texel (row 2 counted from the bottom) changes.
    image->SetPixelAt(0, 0, BM_PixelBgra32{1, 2, 3, 255});
    manager.StartImage();
    EXPECT_EQ(firstWord(shader), 0x030201u);
    shader.Unlock();

    // Colours that a transform changes, and blended texels, have no words.
    SR_BitMapShader transformed(GR_Matrix2x3(), scale, SR_TextureKey{nullptr, UT_Id(10)}, image.get(), true,
                                false, manager);
    transformed.SetMultiplicativeColourTransform(0.5f, 1.0f, 1.0f, 1.0f);
    SR_Colour colour;
    std::uint32_t word = 0;
    EXPECT_FALSE(transformed.ShadeSpanWords(0.5, 2.5, 1, &colour, &word));
    SR_TextureManager budget;
    budget.AdjustMemory(std::size_t(1) << 20);
    SR_BitMapShader blended(GR_Matrix2x3(), scale, SR_TextureKey{nullptr, UT_Id(11)}, image.get(), true, true,
                            budget);
    blended.Lock();
    EXPECT_FALSE(blended.ShadeSpanWords(0.5, 2.5, 1, &colour, &word));
    blended.Unlock();
}
