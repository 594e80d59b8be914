// The graphic toolbox drawing into an image: clamped rectangles, boxes and
// their ticks, lines, polygons, texts, the palette's colours, and the
// predefined images loaded once and shared.

#include "TL_GraphicToolbox.h"
#include "RM_Image.h"
#include "TL_BasicWindowQT.h"
#include "TL_Bitmap.h"
#include "TL_BitmapQT.h"
#include "UT_ResourceFolder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Draws through a toolbox whose painter targets a small in-memory image, then reads single pixels
// or counts them to see what was painted. A fixture test issues its drawing calls first and then
// calls Result(), which ends the painter before the pixels are read. Where another canvas is
// needed, a temporary toolbox is built over a local painter in a scope of its own. The
// predefined-image tests do without the fixture and depend on the folder path held statically by
// UT_ResourceFolder, so each sets it before loading.
constexpr unsigned long kRed = 0x0000ff;
// Red sits in the low byte: 0xff0000 here reads back from the image as QColor(0, 0, 255), and
// kRed's 0x0000ff as QColor(255, 0, 0).
constexpr unsigned long kBlue = 0xff0000;
constexpr unsigned long kGreen = 0x00ff00;

// The image starts all white, so a pixel that is still white was not painted; the edge checks rest
// on that.
class Toolbox : public ::testing::Test
{
protected:
    Toolbox() : image(80, 60, QImage::Format_RGB32), widget(&implementation, nullptr)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    // After Result() the painter is already inactive and there is nothing left to finish; for a
    // test that never called it, the drawing is closed here.
    ~Toolbox() override { painter.end(); }
    // Nothing can be painted through toolbox after this call. Measuring still works: the polygon
    // test calls ComputeTextDimensions() afterwards.
    QImage Result()
    {
        painter.end();
        return image;
    }
    // Counts exact matches only. A smoothed glyph pixel that mixes red with white is not counted,
    // so the text checks ask for more than zero or for none, not for a fixed number.
    static int Count(const QImage& image, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }

    QImage image;
    QPainter painter;
    // Must stay above widget, which is constructed with its address; toolbox in turn needs both
    // painter and widget declared before it.
    TL_BasicWindowQT implementation;
    TL_QTWindowWidget widget;
    TL_GraphicToolbox toolbox{&painter, &widget};
};

TEST_F(Toolbox, rectangles_are_clamped_to_the_platforms_coordinate_range)
{
    const QSafeRect far(40000, 0, 10, 10);
    EXPECT_EQ(far.left(), 32766);
    EXPECT_TRUE(far.isEmpty());
    // The right edge comes from the unclamped start: -40000 + 40100 - 1 = 99. Adding the width to
    // the clamped left edge would give 7331.
    const QSafeRect wide(-40000, 0, 40100, 5);
    EXPECT_EQ(wide.left(), -32768);
    EXPECT_EQ(wide.right(), 99);
    EXPECT_EQ(QSafeRect::ClipCoordinate(-32769), -32768);
    EXPECT_EQ(QSafeRect::ClipCoordinate(32767), 32766);

    // -40000 + 40010 = 10, so columns 0 to 9 of rows 2 to 4 are red, and x 10 and y 5 are the
    // first positions outside.
    toolbox.DrawSolidRectangle(-40000, 2, 40010, 3, kRed);
    toolbox.DrawLine(-100000, 20, 100000, 20, kBlue, 7);
    const QImage result = Result();
    EXPECT_EQ(result.pixelColor(9, 2), QColor(255, 0, 0));
    EXPECT_EQ(result.pixelColor(10, 2), QColor(Qt::white)) << "right edge exclusive";
    EXPECT_EQ(result.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(result.pixelColor(0, 20), QColor(0, 0, 255));
    EXPECT_EQ(result.pixelColor(79, 20), QColor(0, 0, 255));
}

TEST_F(Toolbox, a_box_is_filled_framed_and_ticked_and_one_under_three_pixels_draws_nothing)
{
    // Only two pixels wide. The scan below covers columns 55 to 69 at full height, which the
    // second box, ending at column 49, does not reach.
    toolbox.DrawBox(60, 5, 2, 30, kRed, kGreen, kBlue, true, true, true, true, 0);
    toolbox.DrawBox(10, 10, 40, 20, kRed, kGreen, kBlue, true, false, true, true, 8);
    const QImage result = Result();
    for (int y = 0; y < 60; ++y)
        for (int x = 55; x < 70; ++x)
            ASSERT_EQ(result.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    EXPECT_EQ(result.pixelColor(10, 15), QColor(255, 0, 0)) << "left edge in the light colour";
    EXPECT_EQ(result.pixelColor(20, 10), QColor(255, 0, 0)) << "top edge";
    EXPECT_EQ(result.pixelColor(22, 29), QColor(0, 0, 255)) << "bottom edge in the dark colour";
    EXPECT_EQ(result.pixelColor(49, 15), QColor(0, 255, 0)) << "no right edge asked";
    // Ticks stand at 10 + 8i for i from 1 to 4, since 40 / 8 = 5 is excluded. Row 27 is tick and
    // row 26 is still fill, which fixes how high a tick rises above the bottom edge at 29.
    for (int tick : {18, 26, 34, 42}) {
        EXPECT_EQ(result.pixelColor(tick, 27), QColor(0, 0, 255)) << tick;
        EXPECT_EQ(result.pixelColor(tick, 26), QColor(0, 255, 0)) << tick;
    }
    EXPECT_EQ(result.pixelColor(10 + 40, 27), QColor(Qt::white)) << "i stays below width / spacing";
    // Column 22 lies between two ticks, so green here shows that row 27 is not one continuous
    // line.
    EXPECT_EQ(result.pixelColor(22, 27), QColor(0, 255, 0));
}

TEST_F(Toolbox, polygons_trackers_check_boxes_and_texts_paint_where_asked)
{
    int triangle[3][2] = {{0, 40}, {20, 40}, {0, 59}};
    toolbox.DrawSolidPolygon(triangle, 3, kBlue);
    toolbox.DrawInvertTracker(40, 0, 20, 20);
    toolbox.DrawText(30, 30, 10, UT_String("Wg"), kRed, TL_GraphicToolbox::kBold);
    const QImage result = Result();
    EXPECT_EQ(result.pixelColor(4, 44), QColor(0, 0, 255));
    // Inside the triangle's bounding box but beyond its slanted side, so white rules out a filled
    // rectangle.
    EXPECT_EQ(result.pixelColor(19, 58), QColor(Qt::white));
    QImage tracker = result.copy(40, 0, 20, 20);
    // The area has 20 x 20 = 400 pixels, and inverting white gives black; 160 to 240 black pixels
    // pass.
    EXPECT_NEAR(Count(tracker, Qt::black), 200, 40) << "half the pixels";
    int width = 0;
    int height = 0;
    // Size and style must equal those of the DrawText() call, or the measured box would not be the
    // one the text was drawn in.
    toolbox.ComputeTextDimensions(10, UT_String("Wg"), width, height, TL_GraphicToolbox::kBold);
    EXPECT_GT(Count(result.copy(30, 30, width, height), QColor(255, 0, 0)), 0);
    EXPECT_EQ(Count(result.copy(30 + width + 2, 30, 10, height), QColor(255, 0, 0)), 0);

    QImage box(20, 20, QImage::Format_RGB32);
    box.fill(Qt::white);
    {
        // The scope ends this painter before the pixels of box are counted.
        QPainter boxPainter(&box);
        TL_GraphicToolbox(&boxPainter, &widget).DrawCheckBox(2, 2, 16, 16, true, true);
    }
    // 400 is every pixel of the image. The look depends on the widget style, so the test only asks
    // that something was painted.
    EXPECT_LT(Count(box, Qt::white), 400) << "the style drew its check box";
}

TEST_F(Toolbox, italic_text_measures_at_least_a_space_wider_and_colours_pack_as_bgr)
{
    int upright = 0;
    int italic = 0;
    int space = 0;
    int height = 0;
    toolbox.ComputeTextDimensions(12, UT_String("Timeline"), upright, height, 0);
    toolbox.ComputeTextDimensions(12, UT_String("Timeline"), italic, height, TL_GraphicToolbox::kItalic);
    QFont font = QApplication::font();
    font.setPointSize(12);
    font.setItalic(true);
    space = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    // The extra space is measured with the application's own font at the same size, with one pixel
    // of slack.
    EXPECT_GE(italic, upright + space - 1);
    EXPECT_GT(height, 0);

    // Each channel gains 64 and stops at 255: 240 and 200 both reach 255, and 10 becomes 74.
    EXPECT_EQ(TL_GraphicToolbox::CreateLighterColor(240 | (200 << 8) | (10 << 16)),
              255ul | (255 << 8) | (74 << 16));
    // Each channel loses 64 and stops at 0: 64 and 48 both reach 0, and 100 becomes 36.
    EXPECT_EQ(TL_GraphicToolbox::CreateDarkerColor(64 | (48 << 8) | (100 << 16)),
              0ul | (0 << 8) | (36 << 16));
    const QColor base(229, 229, 229);
    EXPECT_EQ(toolbox.GetFaceColor(), 229ul | (229 << 8) | (229ul << 16));
    const QColor light = base.lighter(200);
    EXPECT_EQ(toolbox.GetHilightColor(), unsigned(light.red() | (light.green() << 8) | (light.blue() << 16)));
    const QColor shadow = base.darker(300);
    EXPECT_EQ(toolbox.GetDarkShadowColor(),
              unsigned(shadow.red() | (shadow.green() << 8) | (shadow.blue() << 16)));
    EXPECT_NE(toolbox.GetShadowColor(), toolbox.GetDarkShadowColor());
    EXPECT_EQ(toolbox.GetTextColor() >> 24, 0ul);
}

TEST(PredefinedImages, load_once_per_id_and_are_shared_by_every_bitmap)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath("icons/element");
    QDir(folder.path()).mkpath("timeline");
    // Width and height differ, so a swapped pair would show in the size checks.
    QImage add(6, 4, QImage::Format_RGB32);
    add.fill(Qt::red);
    ASSERT_TRUE(add.save(folder.filePath("icons/element/vector_element.png")));
    QImage radio(5, 5, QImage::Format_RGB32);
    radio.fill(Qt::blue);
    ASSERT_TRUE(radio.save(folder.filePath("timeline/radio_up.bmp")));
    QImage mask(5, 5, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixelColor(0, 0, Qt::white);
    ASSERT_TRUE(mask.save(folder.filePath("timeline/radio_up_mask.bmp")));
    UT_ResourceFolder::SetPath(folder.path().toStdString());

    // No control of the program shows this one: no other test has loaded it.
    constexpr int kUnusedImage = 19;
    TL_BasicWindowQT window;
    TL_Bitmap first(window.CreateBitmapImplementation(kUnusedImage));
    TL_Bitmap second(window.CreateBitmapImplementation(kUnusedImage));
    EXPECT_EQ(first.GetWidth(), 6);
    EXPECT_EQ(second.GetHeight(), 4);
    auto pixmapOf = [](const TL_Bitmap& bitmap) {
        return static_cast<TL_BitmapQT*>(bitmap.GetImplementation())->GetPixmap();
    };
    // Equal cache keys mean that both pixmaps refer to the same pixel data, not merely to equal
    // pictures.
    EXPECT_EQ(pixmapOf(first).cacheKey(), pixmapOf(second).cacheKey()) << "one image for both";
    TL_Bitmap masked(window.CreateBitmapImplementation(26));
    EXPECT_FALSE(pixmapOf(masked).mask().isNull());
    TL_Bitmap none(window.CreateBitmapImplementation(1));
    EXPECT_EQ(none.GetWidth(), 0);
    UT_ResourceFolder::SetPath("");
    // The path no longer names the temporary folder, so the size of 6 has to come from the image
    // loaded earlier.
    TL_Bitmap again(window.CreateBitmapImplementation(kUnusedImage));
    EXPECT_EQ(again.GetWidth(), 6) << "kept after the files are gone";

    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        TL_GraphicToolbox(&painter, nullptr).DrawBitmap(2, 3, first);
        // The empty bitmap must paint nothing: (1, 3) is checked for white, which also lies just
        // left of the bitmap drawn at x 2.
        TL_GraphicToolbox(&painter, nullptr).DrawBitmap(0, 0, none);
    }
    EXPECT_EQ(target.pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(1, 3), QColor(Qt::white));
}

// The images of the timeline drawn with a mask ship with the program: each
// drawn on a transparent surround, which stands for its mask.
TEST(PredefinedImages, the_masked_images_ship_drawn_on_a_transparent_surround)
{
    UT_ResourceFolder::SetPath("");
    for (const char* name : {"timeline/radio_down.bmp", "timeline/radio_up.bmp",
                             "timeline/radio_semi_down.bmp", "timeline/addfx.bmp"}) {
        SCOPED_TRACE(name);
        const QImage image = RM_LoadImage(UT_String(name));
        ASSERT_FALSE(image.isNull()) << "not shipped";
        EXPECT_EQ(image.size(), QSize(16, 16));
        ASSERT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner is not see-through";
        // Nearly opaque pixels are counted, with alpha above 200, so a faint or fully transparent
        // image fails; more than 20 of the 256 are needed.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        EXPECT_GT(drawn, 20) << "nothing is drawn";
    }
    // The radio images differ: unchosen, chosen and half chosen.
    const QImage up = RM_LoadImage(UT_String("timeline/radio_up.bmp"));
    EXPECT_NE(up, RM_LoadImage(UT_String("timeline/radio_down.bmp")));
    EXPECT_NE(up, RM_LoadImage(UT_String("timeline/radio_semi_down.bmp")));
}

} // namespace
