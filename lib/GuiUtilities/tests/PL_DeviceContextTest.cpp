/*
 * Paints through the device context into small images and bitmaps and reads single pixels back,
 * which pins down origins, inclusive edges and the limits of -16384 to 16383. The fixture joins
 * image, painter and context: Start must come first, and reading the first pixel ends the
 * painting. Clipping is also tested directly on segments, without a painter. The remaining tests
 * cover lifetime: which handle frees a pixmap, when a context ends its own painter, and what a
 * window does once its widget is gone.
 */
#include "PL_DeviceContext.h"
#include "PL_Bitmap.h"
#include "PL_Window.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The red byte is the lowest here, while QRgb has blue lowest. Pixels are therefore compared with
// qRgb() values and not with these constants.
constexpr unsigned long kRed = 0x0000ff; // 0x00BBGGRR
constexpr unsigned long kBlue = 0xff0000;
const QRgb kWhite = qRgb(255, 255, 255);

// A white image painted through a context; `shift` moves the context's
// coordinates so that the device's edge (-16384) lands inside the image.
class PL_DeviceContextDrawing : public ::testing::Test
{
protected:
    void Start(int width, int height, QPoint shift = QPoint())
    {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(kWhite);
        painter.begin(&image);
        painter.translate(shift);
        dc.SetPainter(&painter);
    }
    // Ends the painter so that all drawing has reached the image. Nothing more can be drawn after
    // the first call, so a test must finish painting, and any look at the painter's state, before
    // it.
    QRgb At(int x, int y)
    {
        if (painter.isActive())
            painter.end();
        return image.pixel(x, y);
    }

    // The order matters on destruction: the context goes first, then the painter, then the image
    // it paints on.
    QImage image;
    QPainter painter;
    PL_DeviceContext dc;
};

} // namespace

TEST_F(PL_DeviceContextDrawing, rectangles_cover_all_four_edges_and_take_the_origin)
{
    Start(40, 40);
    dc.SetOrigin(UT_Point(10, 20));
    dc.ChangePen(kBlue, 1);
    dc.ChangeBrush(kRed);
    // Right and bottom are part of the rectangle: 0 to 4 is five pixels, and with the origin (10,
    // 20) it covers x 10 to 14 and y 20 to 24. Pixel 15 stays white.
    dc.FillRect(UT_Rect(0, 0, 4, 4));
    dc.FrameRect(UT_Rect(10, 0, 14, 4));
    EXPECT_EQ(At(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(At(14, 24), qRgb(255, 0, 0));
    EXPECT_EQ(At(15, 24), kWhite);
    EXPECT_EQ(At(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(At(24, 24), qRgb(0, 0, 255));
    EXPECT_EQ(At(22, 22), qRgb(255, 0, 0)) << "the brush fills a framed rectangle";
    EXPECT_EQ(At(25, 24), kWhite);
}

TEST_F(PL_DeviceContextDrawing, fill_rect_is_clamped_to_the_device_limits)
{
    Start(40, 40, QPoint(16394, 16394)); // -16384 is pixel 10
    dc.ChangeBrush(kRed);
    // The left and top edges move from -20000 to -16384, pixel 10; the right and bottom edges at
    // -16380 are within the limits and land on pixel 14.
    dc.FillRect(UT_Rect(-20000, -20000, -16380, -16380));
    EXPECT_EQ(At(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(At(14, 14), qRgb(255, 0, 0));
    EXPECT_EQ(At(9, 10), kWhite) << "nothing left of -16384";
    EXPECT_EQ(At(10, 9), kWhite);
}

// (-20000, 0) to (0, 100), seen with -16384 at pixel 4: the line starts at
// the device edge, its first end moved along it to y = 18.
//      x=-16384          x=0
//  y=18  *-----___
//                 ---___ (0, 100)
TEST_F(PL_DeviceContextDrawing, a_line_past_the_device_edge_is_clipped_along_itself)
{
    // The shift puts x = 0 at pixel 16388, so the image must be 16400 wide to hold both ends of
    // the line.
    Start(16400, 110, QPoint(16388, 0));
    dc.ChangePen(kRed, 1);
    dc.MoveTo(UT_Point(-20000, 0));
    dc.LineTo(UT_Point(0, 100));
    // The position is the requested end point, not a clipped one, so that a following LineTo
    // continues from the right place.
    EXPECT_EQ(dc.GetPosition(), UT_Point(0, 100));
    EXPECT_EQ(At(4, 18), qRgb(255, 0, 0));
    EXPECT_EQ(At(3, 18), kWhite);
    EXPECT_EQ(At(16388, 100), qRgb(255, 0, 0));
}

TEST(PL_DeviceContext, segments_are_clipped_in_x_then_in_y)
{
    struct Case
    {
        UT_Point a, b;
        bool kept;
        UT_Point clippedA, clippedB;
    } const cases[] = {
        {{-20000, 0}, {0, 100}, true, {-16384, 18}, {0, 100}},
        {{0, 100}, {20000, 100}, true, {0, 100}, {16383, 100}},
        {{0, -30000}, {0, 30000}, true, {0, -16384}, {0, 16383}},
        {{-20000, 5}, {-17000, 5}, false, {}, {}},
        {{0, 20000}, {10, 17000}, false, {}, {}},
        {{5, 6}, {7, 8}, true, {5, 6}, {7, 8}},
    };
    for (const Case& c : cases) {
        // ClipSegment changes its arguments in place, hence the copies. For a rejected segment
        // only the return value is checked.
        UT_Point a = c.a, b = c.b;
        EXPECT_EQ(PL_DeviceContext::ClipSegment(a, b), c.kept) << c.a.x << "," << c.a.y;
        if (c.kept) {
            EXPECT_EQ(a, c.clippedA) << c.a.x << "," << c.a.y;
            EXPECT_EQ(b, c.clippedB) << c.a.x << "," << c.a.y;
        }
    }
}

TEST_F(PL_DeviceContextDrawing, points_text_and_polygons_outside_the_device_are_skipped)
{
    Start(40, 40);
    dc.SetOrigin(UT_Point(16380, 0));
    dc.ChangePen(kBlue, 3);
    dc.ChangeBrush(kRed);
    dc.DrawPoint(UT_Point(10, 0), kRed); // device x 16390
    dc.DrawText(UT_String("far"), UT_Point(10, 20), kRed);
    // With the origin added, the x values are 0, 10 and 16390. One corner beyond 16383 is enough
    // to drop the whole polygon, although the other two are inside the image.
    dc.FillPolygon({UT_Point(-16380, 0), UT_Point(-16370, 0), UT_Point(10, 10)});
    dc.SetOrigin(UT_Point(0, 0));
    dc.FillPolygon({UT_Point(0, 0), UT_Point(9, 0), UT_Point(9, 9), UT_Point(0, 9)});
    dc.DrawPoint(UT_Point(20, 20), kRed);
    // Read before the first At, which ends the painter.
    EXPECT_EQ(painter.pen().color(), QColor(0, 0, 255)) << "the pen comes back after a point";
    EXPECT_EQ(painter.pen().width(), 3);
    EXPECT_EQ(At(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(At(5, 5), qRgb(255, 0, 0));
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            drawn += image.pixel(x, y) != kWhite;
    // The square spans 0 to 9, and its outline, 3 wide, reaches one pixel further, to 10; the part
    // at -1 falls off the image. That makes at most 11 by 11 pixels, plus one for the point.
    EXPECT_LE(drawn, 11 * 11 + 1) << "only the square and the point";
}

TEST_F(PL_DeviceContextDrawing, text_is_drawn_on_its_baseline_and_measured_in_the_painter_font)
{
    Start(200, 60);
    dc.ChangePen(kBlue, 1);
    int height = 0, descent = 0;
    dc.GetFontInfo(height, descent);
    EXPECT_GT(height, 0);
    EXPECT_GE(descent, 0);
    EXPECT_GT(dc.GetTextSize(UT_String("WWWW")), dc.GetTextSize(UT_String("W")));
    dc.DrawText(UT_String("WWWW"), UT_Point(10, 40), kRed);
    // "W" has no descender: ink above the baseline only.
    int above = 0, below = 0;
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 60; ++y) {
            if (At(x, y) == kWhite)
                continue;
            EXPECT_NE(At(x, y), qRgb(255, 0, 0)) << "the colour argument is not used";
            ++(y < 40 ? above : below);
        }
    }
    EXPECT_GT(above, 0);
    EXPECT_EQ(below, 0);
}

TEST_F(PL_DeviceContextDrawing, the_clip_rectangle_is_the_viewport_less_the_origin)
{
    Start(40, 30);
    dc.SetOrigin(UT_Point(5, 10));
    UT_Rect clip;
    ASSERT_TRUE(dc.GetClipRect(clip));
    // The viewport pixels 0 to 39 and 0 to 29, less the origin (5, 10), give -5 to 34 and -10 to
    // 19, with both ends included.
    EXPECT_EQ(clip, UT_Rect(-5, -10, 34, 19));
    // Sharing the single corner pixel (34, 19) counts as visible; starting at 35, one further,
    // does not.
    EXPECT_TRUE(dc.RectIsVisible(UT_Rect(34, 19, 50, 50)));
    EXPECT_FALSE(dc.RectIsVisible(UT_Rect(35, 0, 50, 10)));
    EXPECT_TRUE(dc.RectIsVisible(UT_Rect(-30000, -30000, -5, -10)));

    PL_DeviceContext none;
    EXPECT_FALSE(none.GetClipRect(clip));
    EXPECT_FALSE(none.RectIsVisible(clip));
    none.LineTo(UT_Point(3, 4)); // nothing to draw with, yet the position moves
    EXPECT_EQ(none.GetPosition(), UT_Point(3, 4));
}

TEST(PL_Bitmap, handles_share_one_part_and_the_last_one_frees_the_pixmap)
{
    EXPECT_FALSE(PL_Bitmap().IsValid());
    EXPECT_FALSE(PL_Bitmap::CreateDisplayBitmap(0, 10, PL_Bitmap::kDisplayDepth).IsValid());
    EXPECT_FALSE(PL_Bitmap::CreateDisplayBitmap(10, 0, PL_Bitmap::kDepth32).IsValid());
    // Each side is legal by itself, but together they make 2^40 pixels, or 4 TiB at 32 bits. The
    // request has to fail with an invalid handle.
    EXPECT_FALSE(PL_Bitmap::CreateDisplayBitmap(1u << 20, 1u << 20, PL_Bitmap::kDepth32).IsValid());

    PL_Bitmap copy;
    {
        PL_Bitmap bitmap = PL_Bitmap::CreateDisplayBitmap(12, 7, PL_Bitmap::kDepth8);
        ASSERT_TRUE(bitmap.IsValid());
        EXPECT_EQ(bitmap.GetQPixmap()->size(), QSize(12, 7));
        // The depth recorded is the one the pixmap really has, which need not be the 8 bits asked
        // for.
        EXPECT_EQ(bitmap.GetShared()->GetDepth(), bitmap.GetQPixmap()->depth());
        copy = bitmap;
        EXPECT_EQ(copy.GetQPixmap(), bitmap.GetQPixmap());
        EXPECT_EQ(bitmap.GetShared()->GetShareCount(), 2u);
    }
    ASSERT_TRUE(copy.IsValid()); // the pixmap outlives the first handle (ASan checks the rest)
    EXPECT_EQ(copy.GetShared()->GetShareCount(), 1u);

    QPixmap borrowed(3, 3);
    {
        // The pixmap lives on the stack, so a handle that took ownership would delete memory that
        // never came from new.
        PL_Bitmap notOwning(&borrowed, false);
        EXPECT_FALSE(notOwning.GetShared()->OwnsPixmap());
    }
    EXPECT_EQ(borrowed.width(), 3) << "a borrowed pixmap stays alive";
    EXPECT_EQ(PL_Bitmap(nullptr, true).GetShared()->GetDepth(), 1);
}

TEST(PL_DeviceContext, a_context_paints_on_a_bitmap_with_a_painter_of_its_own)
{
    PL_Bitmap bitmap = PL_Bitmap::CreateDisplayBitmap(8, 8, PL_Bitmap::kDisplayDepth);
    bitmap.GetQPixmap()->fill(Qt::white);
    {
        // The block limits the life of the context: its painter must end before the pixmap is read
        // below.
        PL_DeviceContext dc;
        ASSERT_TRUE(dc.Create(bitmap));
        dc.ChangeBrush(kRed);
        dc.FillRect(UT_Rect(0, 0, 7, 7));
    } // the owned painter ends here
    EXPECT_EQ(bitmap.GetQPixmap()->toImage().pixel(3, 3), qRgb(255, 0, 0));

    PL_DeviceContext dc;
    EXPECT_FALSE(dc.Create(PL_Bitmap()));
    EXPECT_FALSE(dc.Create(PL_Window()));
    EXPECT_EQ(dc.GetPainter(), nullptr);
    ASSERT_TRUE(dc.Create(bitmap));
    QPainter* owned = dc.GetPainter();
    ASSERT_NE(owned, nullptr);
    dc.SetPainter(nullptr); // ends and deletes the owned painter (ASan would see a leak)
    EXPECT_EQ(dc.GetPainter(), nullptr);
    // Shows that the painter was really ended on the bitmap and not just forgotten by the context.
    EXPECT_FALSE(bitmap.GetQPixmap()->paintingActive());
}

TEST(PL_Window, a_window_reports_its_widget_rectangle_and_forgets_a_deleted_widget)
{
    UT_Rect rect(1, 2, 3, 4);
    PL_Window empty;
    empty.GetClientRect(rect);
    // Without a widget the rectangle is left as it was, so callers must set it beforehand if they
    // rely on its content.
    EXPECT_EQ(rect, UT_Rect(1, 2, 3, 4));
    EXPECT_EQ(empty.GetMouseLocation(), UT_Point(0, 0));
    empty.Invalidate();

    auto* widget = new QWidget;
    widget->resize(30, 20);
    PL_Window window(widget);
    PL_Window copy;
    copy = window;
    EXPECT_EQ(copy.GetQWidget(), widget);
    copy.GetClientRect(rect);
    // Right and bottom are inclusive, so a widget of 30 by 20 gives 29 and 19.
    EXPECT_EQ(rect, UT_Rect(0, 0, 29, 19));
    copy.Invalidate();
    // The widget is deleted behind the back of both windows. The copy has to notice and return
    // null, not a dangling pointer.
    delete widget;
    EXPECT_EQ(copy.GetQWidget(), nullptr);
    EXPECT_EQ(copy.GetMouseLocation(), UT_Point(0, 0));
}
