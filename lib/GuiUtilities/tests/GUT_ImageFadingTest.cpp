/*
 * Checks the pixel arithmetic of GUT_FadeImage and GUT_BlendImage on one-pixel images, with
 * expected values worked out by hand. Both functions change the image in place, so the helpers
 * build an image, pass it through and read the pixel back. Images that a function does not handle,
 * such as 8-bit greyscale ones or a mask of another size, must come back unchanged.
 */
#include "GUT_BlendImage.h"
#include "GUT_FadeImage.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The pixel is set in ARGB32, which holds a QRgb with its alpha exactly, and is converted to the
// wanted format afterwards.
QImage OnePixel(QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, colour);
    return image.convertToFormat(format);
}

QImage Mask(int width, int height, int value)
{
    QImage mask(width, height, QImage::Format_Grayscale8);
    mask.fill(value);
    return mask;
}

// The shades are written as 0xRRGGBB.
QRgb Faded(QRgb colour, unsigned dark, unsigned light)
{
    QImage image = OnePixel(colour);
    GUT_FadeImage(image, dark, light);
    return image.pixel(0, 0);
}

QRgb Blended(QRgb colour, int maskValue)
{
    QImage image = OnePixel(colour);
    GUT_BlendImage(image, Mask(1, 1, maskValue));
    return image.pixel(0, 0);
}

} // namespace

TEST(GUT_FadeImage, greys_follow_the_ramp_through_the_two_shades)
{
    // The ramp runs in straight lines through 0 to 0, 64 to dark, 191 to light and 255 to 255.
    // Grey 128 between black and white shades gives floor((128 - 64) * 255 / 127 + 0.5) = 129. The
    // last case shows that the top byte of a shade has no effect.
    struct Case
    {
        int grey;
        unsigned dark, light;
        int expected;
    } const cases[] = {
        {255, 0x000000, 0xffffff, 255},                                     // white stays white
        {0, 0x6e6e6e, 0xd0d0d0, 0},                                         // black stays black
        {128, 0x000000, 0xffffff, 129},     {64, 0x6e6e6e, 0xd0d0d0, 0x6e}, // the dark shade sits at 64
        {191, 0x6e6e6e, 0xd0d0d0, 0xd0},                                    // the light shade at 191
        {32, 0x424242, 0x676767, 33},                                       // floor(66 * 32 / 64 + 0.5)
        {255, 0xff424242, 0xff676767, 255},
    };
    for (const Case& c : cases) {
        // An alpha of 77 differs from both 0 and 255, so a lost or reset alpha would show.
        const QRgb out = Faded(qRgba(c.grey, c.grey, c.grey, 77), c.dark, c.light);
        EXPECT_EQ(qRed(out), c.expected) << "grey " << c.grey;
        EXPECT_EQ(qGreen(out), c.expected) << "grey " << c.grey;
        EXPECT_EQ(qBlue(out), c.expected) << "grey " << c.grey;
        EXPECT_EQ(qAlpha(out), 77) << "alpha is kept";
    }
}

TEST(GUT_FadeImage, each_channel_uses_its_own_shade_and_colour_scales_into_the_headroom)
{
    // Pure red: m = 0, so every channel's ramp gives 0 and only red has colour,
    // kept whole: e * (255 - 0) / (255 - 0).
    EXPECT_EQ(Faded(qRgb(255, 0, 0), 0x102030, 0x405060), qRgb(255, 0, 0));
    // m = 64 maps to the dark shade per channel; red's colour part 64 becomes
    // floor(64 * (255 - 0x10) / 191 + 0.5) = 80, so red = 0x10 + 80.
    EXPECT_EQ(Faded(qRgb(128, 64, 64), 0x102030, 0x405060), qRgb(0x10 + 80, 0x20, 0x30));
}

TEST(GUT_FadeImage, other_formats_are_faded_in_their_own_layout_and_others_left_alone)
{
    QImage rgba = OnePixel(qRgb(128, 128, 128), QImage::Format_RGBA8888);
    GUT_FadeImage(rgba, 0x000000, 0xffffff);
    EXPECT_EQ(rgba.format(), QImage::Format_RGBA8888);
    // pixel() converts from any layout to QRgb, so the 128 to 129 step of the ramp can be checked
    // here too.
    EXPECT_EQ(rgba.pixel(0, 0), qRgb(129, 129, 129));

    QImage grey = OnePixel(qRgb(128, 128, 128), QImage::Format_Grayscale8);
    GUT_FadeImage(grey, 0x000000, 0xffffff);
    // A fade would have given 129, so 128 proves that the image was skipped.
    EXPECT_EQ(grey.pixel(0, 0), qRgb(128, 128, 128));

    QImage null;
    GUT_FadeImage(null, 0, 0);
    EXPECT_TRUE(null.isNull());
}

TEST(GUT_BlendImage, mask_values_lighten_above_the_middle_and_darken_below)
{
    // The expected values fit a factor of 2 * mask / 255. Below the middle it scales the channel:
    // 255 under 60 gives 255 * 120 / 255 = 120. Above it, the part over 1 scales the distance to
    // white: 0 under 200 gives 255 * 145 / 255 = 145.
    struct Case
    {
        int channel, maskValue, expected;
    } const cases[] = {
        {200, 128, 200}, {200, 127, 199}, {200, 0, 0},   {200, 255, 255},
        {0, 200, 145},   {255, 60, 120},  {100, 64, 50},
    };
    for (const Case& c : cases) {
        const QRgb out = Blended(qRgba(c.channel, c.channel, c.channel, 40), c.maskValue);
        EXPECT_EQ(out, qRgba(c.expected, c.expected, c.expected, 40))
            << c.channel << " under " << c.maskValue;
    }
    // Each channel is blended by itself: 200 * 254 / 255 rounds to 199, 0 stays 0 and 255 becomes
    // 254.
    EXPECT_EQ(Blended(qRgb(200, 0, 255), 127), qRgb(199, 0, 254));
}

TEST(GUT_BlendImage, mismatched_images_are_left_unchanged)
{
    const QRgb colour = qRgb(10, 20, 30);
    QImage image = OnePixel(colour);
    // The masks here are black, which would turn the pixel black if it were applied, so an
    // unchanged colour means the call was refused.
    GUT_BlendImage(image, Mask(2, 1, 0));           // other size
    GUT_BlendImage(image, OnePixel(qRgb(0, 0, 0))); // 32-bit mask
    GUT_BlendImage(image, QImage());
    EXPECT_EQ(image.pixel(0, 0), colour);

    QImage grey = OnePixel(colour, QImage::Format_Grayscale8);
    // Read after the conversion, because turning the colour into grey has already changed it.
    const QRgb before = grey.pixel(0, 0);
    GUT_BlendImage(grey, Mask(1, 1, 0)); // 8-bit image
    EXPECT_EQ(grey.pixel(0, 0), before);
}
