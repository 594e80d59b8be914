/*
 * Paints swatches into an image in memory and compares single pixels with values worked out by
 * hand. A small helper supplies the painter and the target rectangle, then reads pixels back
 * relative to that rectangle. The cases cover solid colours over the checkerboard, linear and
 * circular gradients, and textures.
 */
#include "CUI_DrawHelperQt.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CM_Color.h"
#include "CM_Texture.h"
#include "PL_Bitmap.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The same default style id is used to build a colour and to draw it, so its markers are found
// again.
const CM_StyleId kStyle;

// A swatch of w by h painted at (2, 3) of a larger image, read back from there.
class Swatch
{
public:
    // Leaves a margin of two pixels at the sides and three above and below; a 15 by 15 swatch gets
    // a 19 by 21 image. The magenta margin shows any painting outside the rectangle.
    Swatch(int w, int h) : m_image(w + 4, h + 6, QImage::Format_ARGB32), m_rect(2, 3, w, h)
    {
        m_image.fill(Qt::magenta);
    }
    // The painter is local, so painting has ended before a pixel is read.
    template <class Painting> Swatch& Paint(Painting paint)
    {
        QPainter painter(&m_image);
        paint(m_rect, painter);
        return *this;
    }
    // Counts from the swatch's corner, so small negative values reach the margin: At(-1, 0) reads
    // image pixel (1, 3).
    QRgb At(int x, int y) const { return m_image.pixel(m_rect.left() + x, m_rect.top() + y); }
    const QRect& Rect() const { return m_rect; }

private:
    QImage m_image;
    QRect m_rect;
};

// Takes red from the lowest byte and blue from the third, the reverse of QRgb, so the channels are
// put in order one by one. For example, 0x0000FF becomes pure red.
QRgb Rgb(unsigned long packed)
{
    return qRgb(int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF));
}

// The caller owns the colour and must keep it alive while a CM_StylizedColor made from its raw
// pointer is drawn.
std::unique_ptr<CM_Color> Gradient(CM_Color::enColorType type, CM_Rgba from, CM_Rgba to)
{
    auto colour = std::make_unique<CM_Color>(kStyle, UT_String("g"), type, CM_ColorId_t(), false);
    colour->AddColorMarker(kStyle, CM_GradientData(0.0, from, 0));
    colour->AddColorMarker(kStyle, CM_GradientData(1.0, to, 0));
    return colour;
}

TEST(SwatchDrawing, a_transparent_colour_shows_its_value_above_and_a_plain_checkerboard_below)
{
    const int w = 15, h = 15;
    Swatch swatch(w, h);
    swatch.Paint([](const QRect& r, QPainter& p) {
        CUI_DrawHelperQt::DrawSolidColorRect(r, p, CM_Rgba(200, 10, 30, 0));
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For h = 15, h >> 1 is 7: rows 0 to 7 show the colour as opaque, although its alpha
            // is 0, and rows 8 to 14 show the bare checkerboard.
            const QRgb expected = y <= (h >> 1) ? qRgb(200, 10, 30) : Rgb(CUI_DrawHelperQt::CheckerAt(x, y));
            ASSERT_EQ(swatch.At(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(swatch.At(-1, 0), QColor(Qt::magenta).rgba()) << "nothing outside the rectangle";
    EXPECT_EQ(swatch.At(0, h), QColor(Qt::magenta).rgba());
}

TEST(SwatchDrawing, an_opaque_colour_is_uniform_and_a_half_transparent_one_blends_with_the_checker)
{
    Swatch opaque(16, 15);
    opaque.Paint([](const QRect& r, QPainter& p) {
        CUI_DrawHelperQt::DrawSolidColorRect(r, p, CM_Rgba(1, 2, 3, 255));
    });
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(opaque.At(x, y), qRgb(1, 2, 3));

    Swatch half(16, 15);
    half.Paint([](const QRect& r, QPainter& p) {
        CUI_DrawHelperQt::DrawSolidColorRect(r, p, CM_Rgba(0, 0, 0, 128));
    });
    // Each channel: trunc(checker x 127/255) + trunc(0 x 128/255).
    EXPECT_EQ(half.At(0, 8), qRgb(127, 127, 127)) << "light cell";
    // The dark checker is 210, and 210 x 127 / 255 = 104.58, cut to 104. Row 8 is the first one
    // below the opaque half.
    EXPECT_EQ(half.At(4, 8), qRgb(104, 104, 104)) << "dark cell";
}

TEST(SwatchDrawing, the_checkerboard_starts_light_at_the_top_left_in_four_pixel_cells)
{
    // A cell is light when x / 4 + y / 4 in whole numbers is even: (4, 0) gives 1 and is dark, (4,
    // 4) gives 2 and is light.
    EXPECT_EQ(CUI_DrawHelperQt::CheckerAt(0, 0), CUI_DrawHelperQt::kLightChecker);
    EXPECT_EQ(CUI_DrawHelperQt::CheckerAt(3, 3), CUI_DrawHelperQt::kLightChecker);
    EXPECT_EQ(CUI_DrawHelperQt::CheckerAt(4, 0), CUI_DrawHelperQt::kDarkChecker);
    EXPECT_EQ(CUI_DrawHelperQt::CheckerAt(0, 4), CUI_DrawHelperQt::kDarkChecker);
    EXPECT_EQ(CUI_DrawHelperQt::CheckerAt(4, 4), CUI_DrawHelperQt::kLightChecker);
    // A transparent gradient has no opaque half: the checkerboard covers it all.
    const auto clear = Gradient(CM_Color::kLinearGradient, CM_Rgba(9, 9, 9, 0), CM_Rgba(9, 9, 9, 0));
    Swatch swatch(12, 12);
    swatch.Paint([&](const QRect& r, QPainter& p) {
        CUI_DrawHelperQt::DrawColorRect(r, p, CM_StylizedColor(clear.get(), kStyle), false);
    });
    EXPECT_EQ(swatch.At(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(swatch.At(5, 1), qRgb(210, 210, 210));
    EXPECT_EQ(swatch.At(5, 5), qRgb(255, 255, 255));
}

TEST(SwatchDrawing, a_circular_gradient_is_zero_at_the_centre_and_one_at_the_top_left)
{
    const auto colour =
        Gradient(CM_Color::kCircularGradient, CM_Rgba(0, 0, 0, 255), CM_Rgba(255, 255, 255, 255));
    // Covers an odd width, an even width and a wide shape. With 16 columns the centre is column 8,
    // which is 8 from the left edge but 7 from the right, so the top left corner is the farthest
    // point.
    for (const auto [w, h] : {std::pair{15, 15}, std::pair{16, 15}, std::pair{40, 20}}) {
        Swatch swatch(w, h);
        swatch.Paint([&](const QRect& r, QPainter& p) {
            CUI_DrawHelperQt::DrawColorRect(r, p, CM_StylizedColor(colour.get(), kStyle), false);
        });
        EXPECT_EQ(swatch.At(w / 2, h / 2), qRgb(0, 0, 0)) << w << "x" << h;
        EXPECT_EQ(swatch.At(0, 0), qRgb(255, 255, 255)) << w << "x" << h;
    }
}

TEST(SwatchDrawing, a_linear_gradient_runs_from_left_to_right_and_force_linear_flattens_a_circular_one)
{
    const auto circular =
        Gradient(CM_Color::kCircularGradient, CM_Rgba(0, 0, 0, 255), CM_Rgba(255, 255, 255, 255));
    Swatch swatch(11, 9);
    swatch.Paint([&](const QRect& r, QPainter& p) {
        // The last argument forces a linear ramp.
        CUI_DrawHelperQt::DrawColorRect(r, p, CM_StylizedColor(circular.get(), kStyle), true);
    });
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(swatch.At(0, y), qRgb(0, 0, 0));
        // The ramp reaches 1 in the last column, w - 1, and not one pixel beyond it.
        EXPECT_EQ(swatch.At(10, y), qRgb(255, 255, 255));
        EXPECT_EQ(swatch.At(5, y), swatch.At(5, 0)) << "every row the same";
    }
}

TEST(SwatchDrawing, a_texture_shows_its_thumbnail_stretched_over_the_rectangle)
{
    // Handed over to the texture below and not deleted here.
    auto* image = new BM_PixelMap<BM_PixelRgba32>(4, 4);
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            image->GetRowPixels(y)[x] = BM_PixelRgba32{0, 0, 255, 255};
    CM_Texture texture(kStyle, UT_String("Sky"), image, true);
    // The expected pixels come from the thumbnail itself, so the test does not depend on how the
    // texture converts its image.
    const QImage thumbnail = texture.GetDisplayBmp16x16(kStyle).GetQPixmap()->toImage();
    Swatch swatch(32, 32);
    swatch.Paint([&](const QRect& r, QPainter& p) {
        CUI_DrawHelperQt::DrawColorRect(r, p, CM_StylizedColor(&texture, kStyle), false);
    });
    // A 16 pixel thumbnail over 32 pixels doubles in size: target 16 shows source 8, and target 31
    // shows source 15.
    EXPECT_EQ(swatch.At(16, 16), thumbnail.pixel(8, 8));
    EXPECT_EQ(swatch.At(31, 31), thumbnail.pixel(15, 15));
}

} // namespace
