/*
 * Tests conversions between packed colours and HSV or HLS, alpha blending and the choice of two
 * contrasting greys. Packed colours hold red in the low byte, so 0x0000FF is red and 0xFF0000
 * blue. Outputs often start at a value that differs from the expected one, so that a function
 * which writes nothing fails.
 */
#include "UT_ColorMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(UT_ColorMath, primary_and_grey_colours_convert_to_hsv)
{
    struct Case
    {
        unsigned long rgb;
        float hue, saturation, value;
    };
    const Case cases[] = {
        {0x0000FF, 0.0f, 1.0f, 1.0f},   // red (red is the low byte)
        {0x00FF00, 120.0f, 1.0f, 1.0f}, // green
        {0xFF0000, 240.0f, 1.0f, 1.0f}, // blue
        {0xFF00FF, 300.0f, 1.0f, 1.0f}, // magenta: negative sector wraps
        {0x000000, 0.0f, 0.0f, 0.0f},
        {0xFFFFFF, 0.0f, 0.0f, 1.0f},
        {0xFF808080, 0.0f, 0.0f, 128.0f / 255.0f}, // the top byte is ignored
    };
    for (const Case& c : cases) {
        HSV hsv;
        RGBtoHSV(c.rgb, hsv);
        EXPECT_NEAR(hsv.hue, c.hue, 1e-4) << std::hex << c.rgb;
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-6) << std::hex << c.rgb;
        EXPECT_NEAR(hsv.value, c.value, 1e-6) << std::hex << c.rgb;
    }
}

TEST(UT_ColorMath, hsv_converts_back_to_the_same_packed_colour)
{
    EXPECT_EQ(
        [] {
            unsigned long rgb = 1;
            HSVtoRGB(HSV{0, 0, 1}, rgb);
            return rgb;
        }(),
        0xFFFFFFul);
    // The round trip must be exact, so a channel that loses a single step to rounding fails, even
    // in the very dark 0x010203.
    for (unsigned long rgb : {0x0000FFul, 0x123456ul, 0xFEDCBAul, 0x808080ul, 0x00FF7Ful, 0x010203ul}) {
        HSV hsv;
        RGBtoHSV(rgb, hsv);
        unsigned long back = 0;
        HSVtoRGB(hsv, back);
        EXPECT_EQ(back, rgb) << std::hex << rgb;
    }
}

TEST(UT_ColorMath, hues_outside_the_sectors_give_black)
{
    // With 60 degrees to a sector, 420 falls in sector 7, one past the last accepted, and -61 lies
    // more than a sector below 0. 1e30 and NaN have no int value to serve as a sector number.
    for (float hue : {-61.0f, 420.0f, 1e30f, std::nanf("")}) {
        unsigned long rgb = 0x123456;
        HSVtoRGB(HSV{hue, 1.0f, 1.0f}, rgb);
        EXPECT_EQ(rgb, 0ul) << hue;
    }
    unsigned long rgb = 0;
    HSVtoRGB(HSV{360.0f, 1.0f, 1.0f}, rgb); // sector 6 is red again
    EXPECT_EQ(rgb, 0x0000FFul);
}

TEST(UT_ColorMath, hls_of_light_and_dark_colours)
{
    HLS hls;
    RGBtoHLS(0x0000FF, hls);
    EXPECT_FLOAT_EQ(hls.hue, 0.0f);
    // Lightness is the mean of the largest and smallest channel, here (1 + 0) / 2.
    EXPECT_FLOAT_EQ(hls.lightness, 0.5f);
    EXPECT_FLOAT_EQ(hls.saturation, 1.0f);
    RGBtoHLS(0xFFFF80, hls); // light cyan-ish: lightness above one half
    EXPECT_NEAR(hls.hue, 180.0f, 1e-3);
    EXPECT_NEAR(hls.lightness, (1.0f + 128.0f / 255.0f) / 2.0f, 1e-6);
    // Above one half the divisor is 2 - max - min. With max 1 and min 128/255 that is 127/255, the
    // same as the spread, so the saturation comes to about 1.
    EXPECT_NEAR(hls.saturation, (127.0f / 255.0f) / (2.0f - 1.0f - 128.0f / 255.0f), 1e-6);
    RGBtoHLS(0x404040, hls);
    EXPECT_FLOAT_EQ(hls.saturation, 0.0f);
    EXPECT_FLOAT_EQ(hls.hue, 0.0f);
}

TEST(UT_ColorMath, blending_mixes_each_channel_by_alpha)
{
    unsigned long result = 0;
    BlendColor(0xFF00FF00ul, CM_Rgba(255, 0, 0, 255), result);
    EXPECT_EQ(result, 0x0000FFul);
    BlendColor(0xFF00FF00ul, CM_Rgba(255, 0, 0, 0), result);
    EXPECT_EQ(result, 0x00FF00ul); // the top byte is dropped
    // Half cover: 255 * (127/255) is 127 in single precision, 200 * (128/255) truncates to 100.
    BlendColor(0x0000FFul, CM_Rgba(0, 200, 0, 128), result);
    EXPECT_EQ(result & 0xFF, 127ul);
    EXPECT_EQ((result >> 8) & 0xFF, 100ul);
    // Shifted without a mask, so this also checks that nothing lands above the blue byte.
    EXPECT_EQ(result >> 16, 0ul);
}

TEST(UT_ColorMath, contrast_greys_stand_out_on_the_colour)
{
    unsigned long first = 1, second = 1;
    // Mid grey gets the two extremes, black and white.
    ExtractTwoGrayIntensity(0x808080, first, second);
    EXPECT_EQ(first, 0x000000ul);
    EXPECT_EQ(second, 0xFFFFFFul);
    ExtractTwoGrayIntensity(0x000000, first, second); // 1 - v = 1: grey 1, grey 0.6
    EXPECT_EQ(first, 0xFFFFFFul);
    // 0.6 of 255 is 153, or 0x99; in the white case below, 0.4 of 255 is 102, or 0x66.
    EXPECT_EQ(second, 0x999999ul);
    ExtractTwoGrayIntensity(0xFFFFFF, first, second); // 1 - v = 0: grey 0, grey 0.4
    EXPECT_EQ(first, 0x000000ul);
    EXPECT_EQ(second, 0x666666ul);
}

} // namespace
