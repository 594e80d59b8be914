/*
 * Checks the loaders that make faded images, toggle images, cursors and icon sets out of raster
 * files, comparing pixels and sizes with expected values. Every case writes small one-colour
 * images into the fixture's temporary resource folder and loads them back by relative name. The
 * expected colours come from running GUT_FadeImage and GUT_BlendImage directly, so a case fails
 * when a loader picks other shades or another order of steps. The two fixture aliases stand for
 * one class and only sort the cases into two groups.
 */
#include "RM_IconSet.h"
#include "GUT_BlendImage.h"
#include "GUT_FadeImage.h"
#include "RM_Image.h"
#include "RM_TestResources.h"

#include <QIcon>
#include <QPixmap>

namespace {

// Opaque, and the same value that pixel() returns for an 8-bit grey image filled with 128, so both
// kinds of image can be compared with it.
const QRgb kGrey = qRgb(128, 128, 128);

// The colour of a grey pixel after the fade level (from the level's shades).
QRgb Faded(QRgb colour, unsigned dark, unsigned light)
{
    // A 32-bit format lets setPixel take the colour itself; in an indexed format the value would
    // be a colour table index.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, colour);
    GUT_FadeImage(image, dark, light);
    return image.pixel(0, 0);
}
// The three shades are worked out during static initialisation, before main runs, so GUT_FadeImage
// must not need the application object here.
const QRgb kActive = Faded(kGrey, 0x424242, 0x676767);
const QRgb kNormal = Faded(kGrey, 0x6e6e6e, 0xd0d0d0);
const QRgb kDisabled = Faded(kGrey, 0xbfbfbf, 0xe3e3e3);

// The size should be one the icon holds: QIcon does not enlarge pixmaps, so asking a 16 pixel icon
// for 32 would sample (16, 16), just outside the image.
QRgb Centre(const QIcon& icon, int size, QIcon::Mode mode, QIcon::State state)
{
    return icon.pixmap(QSize(size, size), mode, state).toImage().pixel(size / 2, size / 2);
}

// The sizes are sorted so that a whole list can be compared whatever order the icon reports; width
// is enough because the test images are square.
QList<QSize> Sizes(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes = icon.availableSizes(mode, state);
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

} // namespace

using RM_Images = RM_TestResources;
using RM_IconSets = RM_TestResources;

TEST_F(RM_Images, fade_levels_recolour_with_their_shades_and_others_change_nothing)
{
    QImage grey(2, 2, QImage::Format_Grayscale8); // not 32-bit: converted first
    grey.fill(128);
    // QImage shares its data until one copy is written to, so fading the copy leaves grey as it
    // was for the next level.
    QImage image = grey;
    RM_FadeWhiteImage(image, RM_FadeActive);
    EXPECT_EQ(image.pixel(1, 1), kActive);
    image = grey;
    RM_FadeWhiteImage(image, RM_FadeDisabled);
    EXPECT_EQ(image.pixel(1, 1), kDisabled);
    image = grey;
    // A value without shades must leave the image alone. The format is checked too, because a
    // needless conversion to 32 bits would not show in the pixel.
    RM_FadeWhiteImage(image, RM_Fade(3));
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(image.pixel(1, 1), kGrey);

    WriteImage("icons/tool.png", 24, kGrey);
    EXPECT_EQ(RM_LoadFadeWhiteImage(UT_String("icons/tool.png"), RM_FadeNormal).pixel(3, 3), kNormal);
    // The extra third argument must not alter the result: the pixel is the same as in the call
    // without it.
    EXPECT_EQ(RM_LoadFadeWhiteImage(UT_String("icons/tool.png"), RM_FadeNormal, 0xff00ffu).pixel(3, 3),
              kNormal);
    EXPECT_TRUE(RM_LoadFadeWhiteImage(UT_String("icons/none.png"), RM_FadeNormal).isNull());
}

TEST_F(RM_Images, the_toggle_shadow_covers_only_the_two_toolbar_sizes)
{
    for (int size : {24, 32}) {
        // arg() replaces both %1 marks at once, so 24 gives shadow24x24.png, one of the two files
        // the fixture copies in.
        const QImage shadow = RM_LoadImage(UT_String(QString("shadow%1x%1.png").arg(size)));
        ASSERT_EQ(shadow.depth(), 8);
        QImage expected(size, size, QImage::Format_ARGB32);
        expected.fill(qRgb(200, 100, 50));
        // Taken before the blend, so image still has the plain colour when RM_ToggleImage works on
        // it.
        QImage image = expected;
        GUT_BlendImage(expected, shadow);
        RM_ToggleImage(image);
        EXPECT_EQ(image, expected) << size;
        // Without this check the comparison above would also pass if neither call changed
        // anything.
        EXPECT_NE(image.pixel(0, 0), qRgb(200, 100, 50)) << "the shadow darkens the edge";
    }
    // There is no shadow for 16 pixels, so the image must come back unchanged.
    QImage other(16, 16, QImage::Format_ARGB32);
    other.fill(kGrey);
    RM_ToggleImage(other);
    EXPECT_EQ(other.pixel(0, 0), kGrey);

    WriteImage("t.png", 24, kGrey);
    // The loader fades first and lays the shadow on afterwards; doing the two steps by hand in
    // that order must give an equal image.
    QImage loaded = RM_LoadFadeToggleWhiteImage(UT_String("t.png"), RM_FadeNormal);
    QImage byHand = RM_LoadFadeWhiteImage(UT_String("t.png"), RM_FadeNormal);
    RM_ToggleImage(byHand);
    EXPECT_EQ(loaded, byHand);
}

TEST_F(RM_Images, cursors_come_from_the_cursor_folder_with_their_hot_spot)
{
    WriteImage("cursors/macos/c.png", 16, kGrey);
    // The bare name is looked up under cursors/macos, while RM_LoadPixmap below needs the whole
    // relative name to find the same file.
    const QCursor cursor = RM_LoadCursor(UT_String("c.png"), 3, 5);
    EXPECT_EQ(cursor.pixmap().size(), QSize(16, 16));
    EXPECT_EQ(cursor.hotSpot(), QPoint(3, 5));
    EXPECT_TRUE(RM_LoadCursor(UT_String("none.png"), 1, 1).pixmap().isNull());
    EXPECT_TRUE(RM_LoadPixmap(UT_String("none.png")).isNull());
    EXPECT_FALSE(RM_LoadPixmap(UT_String("cursors/macos/c.png")).isNull());
}

TEST_F(RM_IconSets, a_plain_icon_has_three_shades_and_a_small_companion_only_at_32)
{
    WriteImage("a24.png", 24, kGrey);
    WriteImage("a24.small.png", 16, kGrey); // never looked up
    WriteImage("a32.png", 32, kGrey);
    WriteImage("a32.small.png", 16, kGrey);

    const QIcon icon24 = RM_LoadFadeWhiteIconSet(UT_String("a24.png"));
    EXPECT_EQ(Centre(icon24, 24, QIcon::Active, QIcon::Off), kActive);
    EXPECT_EQ(Centre(icon24, 24, QIcon::Normal, QIcon::Off), kNormal);
    EXPECT_EQ(Centre(icon24, 24, QIcon::Disabled, QIcon::Off), kDisabled);
    // The 24 pixel icon lists one size, although a file with the companion's name lies beside it.
    EXPECT_EQ(Sizes(icon24, QIcon::Normal, QIcon::Off), QList<QSize>{QSize(24, 24)});

    const QIcon icon32 = RM_LoadFadeWhiteIconSet(UT_String("a32.png"), 0x123456u);
    for (QIcon::Mode mode : {QIcon::Active, QIcon::Normal, QIcon::Disabled})
        EXPECT_EQ(Sizes(icon32, mode, QIcon::Off), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // Size 16 is drawn from the small companion, which shows that the companion is faded like the
    // main image.
    EXPECT_EQ(Centre(icon32, 16, QIcon::Disabled, QIcon::Off), kDisabled);

    EXPECT_TRUE(RM_LoadFadeWhiteIconSet(UT_String("none.png")).isNull());
}

TEST_F(RM_IconSets, a_toggle_icon_with_its_own_checked_image_needs_both)
{
    WriteImage("off.png", 32, kGrey);
    WriteImage("on.png", 32, qRgb(255, 255, 255));
    WriteImage("on.small.png", 16, qRgb(255, 255, 255));

    const QIcon icon = RM_LoadFadeToggleWhiteIconSet(UT_String("off.png"), UT_String("on.png"));
    EXPECT_EQ(Centre(icon, 32, QIcon::Normal, QIcon::Off), kNormal);
    // The checked image keeps the white it was written in, while the unchecked one takes the
    // normal shade.
    EXPECT_EQ(Centre(icon, 32, QIcon::Normal, QIcon::On), qRgb(255, 255, 255));
    EXPECT_EQ(Sizes(icon, QIcon::Normal, QIcon::On), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // Only on.png has a small companion, so size 16 exists for the checked state alone.
    EXPECT_EQ(Sizes(icon, QIcon::Normal, QIcon::Off), QList<QSize>{QSize(32, 32)});

    // If either image is missing the whole icon is null, rather than an icon with one state.
    EXPECT_TRUE(RM_LoadFadeToggleWhiteIconSet(UT_String("off.png"), UT_String("none.png")).isNull());
    EXPECT_TRUE(RM_LoadFadeToggleWhiteIconSet(UT_String("none.png"), UT_String("on.png"), 0u).isNull());
}

TEST_F(RM_IconSets, a_toggle_icon_without_a_checked_image_shows_the_shadowed_image_when_checked)
{
    WriteImage("t.png", 24, kGrey);
    const QIcon icon = RM_LoadFadeToggleWhiteIconSet(UT_String("t.png"));
    // The shadow goes on before the fade here (the loaded toggle image fades first).
    QImage checked = RM_LoadImage(UT_String("t.png"));
    RM_ToggleImage(checked);
    RM_FadeWhiteImage(checked, RM_FadeNormal);
    // Both sides are brought to one format because QImage counts images of different formats as
    // unequal, and a pixmap may convert to another format than the loaded file.
    EXPECT_EQ(
        icon.pixmap(QSize(24, 24), QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32),
        checked.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(Centre(icon, 24, QIcon::Normal, QIcon::Off), kNormal);
    EXPECT_NE(checked.pixel(0, 0), kNormal) << "the shadow marks the edge";

    WriteImage("t32.png", 32, kGrey);
    WriteImage("t32.small.png", 16, kGrey);
    const QIcon large = RM_LoadFadeToggleWhiteIconSet(UT_String("t32.png"), 7u);
    // The derived checked state has the small size as well, so the companion serves both states.
    EXPECT_EQ(Sizes(large, QIcon::Disabled, QIcon::On), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_EQ(Sizes(large, QIcon::Disabled, QIcon::Off), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_TRUE(RM_LoadFadeToggleWhiteIconSet(UT_String("none.png")).isNull());
}

TEST_F(RM_IconSets, an_icon_in_its_own_colours_fades_only_when_disabled)
{
    const QRgb red = qRgb(200, 30, 30);
    WriteImage("c.png", 24, red);
    // This file is never named in a call: the loader finds it by putting _on before the extension,
    // c.png giving c_on.png.
    WriteImage("c_on.png", 24, qRgb(0, 0, 255));
    const QIcon icon = RM_LoadIconSet(UT_String("c.png"));
    EXPECT_EQ(Centre(icon, 24, QIcon::Normal, QIcon::Off), red);
    // The disabled look uses the same two shades as kDisabled, applied to the icon's own red.
    EXPECT_EQ(Centre(icon, 24, QIcon::Disabled, QIcon::Off), Faded(red, 0xbfbfbf, 0xe3e3e3));
    EXPECT_EQ(Centre(icon, 24, QIcon::Normal, QIcon::On), qRgb(0, 0, 255));

    WriteImage("d.png", 24, red);
    const QIcon noChecked = RM_LoadIconSet(UT_String("d.png"), 0u);
    // With no d_on.png the checked state gets no pixmap of its own, unlike the toggle loader,
    // which derives one.
    EXPECT_TRUE(noChecked.availableSizes(QIcon::Normal, QIcon::On).isEmpty());
    EXPECT_TRUE(RM_LoadIconSet(UT_String("none.png")).isNull());
}
