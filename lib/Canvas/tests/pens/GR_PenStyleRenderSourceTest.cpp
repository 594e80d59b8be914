/*
 * Draws a pen tip preview into a small white image and reads single pixels back to see which
 * colour landed where. Preview runs the same path for the tests that look at pixels: pen, render
 * source, then DrawInEditor over the whole 40 x 40 rectangle.
 */
#include "GR_PenStyleRenderSource.h"
#include "CPenStyle.h"
#include "GUT_PenStyleRender.h"
#include "PL_DeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QImage Preview(CPenStyle const& pen)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PL_DeviceContext dc(&painter);
    GR_PenStyleRenderSource const source(pen);
    UT_Rect rect(0, 0, 40, 40);
    GUT_PenStyleRender(&source).DrawInEditor(dc, rect, 0x0000FF, 0xFF0000);
    return image;
}

// Sizes 20 and 80: the outer disc fills the rectangle less 10 %, the inner
// one leaves 40 % on each side.
TEST(PenStyleRenderSource, the_pen_list_preview_paints_the_tip_between_its_two_sizes)
{
    CPenStyle pen;
    pen.SetMinimumSize(20);
    pen.SetMaximumSize(80);
    GR_PenStyleRenderSource const source(pen);
    EXPECT_EQ(source.GetMinimumSize(), 20);
    EXPECT_EQ(source.GetMaximumSize(), 80);
    QImage const image = Preview(pen);
    // The mask drops the alpha byte. With 40 pixels a side the inner disc spans 16 to 24 and the
    // outer 4 to 36, so row 8 meets only the outer disc and row 1 neither.
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0x0000FFu); // inner disc: background colour
    EXPECT_EQ(image.pixel(20, 8) & 0xFFFFFF, 0xFF0000u);  // outer disc: foreground colour
    EXPECT_EQ(image.pixel(20, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PenStyleRenderSource, a_tip_shape_outside_the_list_paints_nothing)
{
    CPenStyle pen;
    pen.SetShape(CPenStyle::PenStyleEnum(12));
    QImage const image = Preview(pen);
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    PL_DeviceContext painterless;
    UT_Rect rect(0, 0, 10, 10);
    GR_PenStyleRenderSource(CPenStyle()).DrawBrushPreview(painterless, rect, 0, 0, 0.5f, 0.0f);
}

} // namespace
