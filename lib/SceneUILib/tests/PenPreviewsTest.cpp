// The pen window's previews: the current pen in its 75-pixel square and one
// tip shape in a 25-pixel square, both in grey over black.

#include "CPenStyle.h"
#include "CPenStyleEditorView.h"
#include "GR_PenStyleObservable.h"
#include "GTL_BrushShapePreview.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Only the widget's own painting is rendered. Leaving out the flag for the window background keeps
// the white fill wherever paintEvent() draws nothing, and the counts below rely on that.
QImage Picture(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels inside the frame the preview changed from white.
int Painted(QImage const& image, int inset)
{
    // The inset leaves out that many pixels on each side, so 1 skips a one-pixel frame. Each
    // comparison adds 0 or 1 to the count.
    int count = 0;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// The match is exact, so blended edge pixels don't count; the shape needs at least one pixel of
// the pure colour.
bool HasColour(QImage const& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// The current pen is global to the program, while the tests set it to pens on their own stack.
// Saving and restoring it keeps later tests from meeting a pen that no longer exists.
class PenPreviews : public testing::Test
{
protected:
    void SetUp() override { m_previous = GR_GlobalPenStyleObservable.GetCurrentPenStyle(); }
    void TearDown() override { GR_GlobalPenStyleObservable.SetCurrentPenStyle(m_previous); }
    CPenStyle* m_previous = nullptr;
};

TEST_F(PenPreviews, the_pen_window_preview_draws_the_current_pen_in_grey_and_black_inside_its_frame)
{
    CPenStyleEditorView view(nullptr, "penStylePreview");
    EXPECT_EQ(view.objectName(), "penStylePreview");
    EXPECT_EQ(view.size(), QSize(75, 75));

    // Null is a valid setting and means that there is no pen; the view must still draw its frame.
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
    QImage const none = Picture(view);
    EXPECT_EQ(Painted(none, 1), 0) << "no pen: only the frame";
    EXPECT_NE(none.pixel(0, 0), qRgb(255, 255, 255)) << "the frame";

    CPenStyle pen;
    pen.SetMinimumSize(20);
    pen.SetMaximumSize(100);
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
    QImage const wide = Picture(view);
    EXPECT_GT(Painted(wide, 1), 400);
    // Equal counts at insets 1 and 2 mean that the ring just inside the frame is still white, so
    // the drawing never reaches the border.
    EXPECT_EQ(Painted(wide, 1), Painted(wide, 2)) << "the preview stays inside its square";
    EXPECT_TRUE(HasColour(wide, qRgb(150, 150, 150)));
    EXPECT_TRUE(HasColour(wide, qRgb(0, 0, 0)));

    // The pen is changed in place and not announced again, so the next picture is smaller only if
    // the view reads the pen's size anew when it paints.
    pen.SetMaximumSize(30);
    EXPECT_LT(Painted(Picture(view), 1), Painted(wide, 1)) << "a smaller pen draws less";
}

TEST_F(PenPreviews, each_tip_shape_preview_draws_its_own_shape_at_full_size)
{
    GTL_BrushShapePreview disc(CPenStyle::kDefaultDisc, nullptr);
    GTL_BrushShapePreview square(CPenStyle::kSquare, nullptr);
    GTL_BrushShapePreview nib(CPenStyle::kLine0, nullptr);
    EXPECT_EQ(disc.size(), QSize(25, 25));
    EXPECT_EQ(disc.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_TRUE(disc.hasMouseTracking());
    QImage const round = Picture(disc);
    QImage const squared = Picture(square);
    QImage const flat = Picture(nib);
    EXPECT_GT(Painted(round, 0), 100);
    EXPECT_GT(Painted(squared, 0), Painted(round, 0)) << "a square fills its corners";
    EXPECT_LT(Painted(flat, 0), Painted(round, 0)) << "a flat nib is thin";
    // Here the counts agree at insets 0 and 2, so the outer two pixels are untouched and the disc
    // fits in the inner 21 by 21.
    EXPECT_EQ(Painted(round, 0), Painted(round, 2)) << "drawn inside its margin";
}

} // namespace
