// The overlay over a canvas widget: rubber bands, lassos and the caret drawn
// on its image, erased by their paired operation, following the widget's
// size and letting every click through.

#include "DT_OverlayWindow.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A canvas widget that counts its clicks.
class Carrier : public QWidget
{
public:
    // At 120 by 80 the carrier holds the points the tests probe before any resize; (250, 170)
    // falls inside only after the resize test has enlarged it.
    Carrier() { resize(120, 80); }
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_carrier.show();
        // A fatal failure in SetUp skips the test body, so no test runs against a window that
        // never appeared. The overlay is built after the carrier is on screen with its size set.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_carrier));
        m_overlay = std::make_unique<DT_OverlayWindow>(&m_carrier);
    }
    // Counts the pixels with any alpha over the whole image, so 0 means fully transparent. A
    // single stray pixel left by an erase makes the count non-zero, wherever it lies.
    int Painted() const
    {
        QImage const& image = m_overlay->GetImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) != 0;
        return count;
    }
    bool PaintedAt(int x, int y) const { return qAlpha(m_overlay->GetImage().pixel(x, y)) != 0; }

    // Members are destroyed in reverse order, so the overlay goes before the carrier it covers.
    // The opposite order is tried separately, with a local carrier.
    Carrier m_carrier;
    CGraphicOps m_ops{nullptr};
    std::unique_ptr<DT_OverlayWindow> m_overlay;
};

TEST_F(OverlayTest, the_overlay_covers_the_carrier_and_lets_clicks_through)
{
    QWidget* surface = m_overlay->GetOverlayWidget();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->geometry(), m_carrier.rect());
    EXPECT_EQ(m_overlay->GetImage().size(), m_carrier.size());
    EXPECT_TRUE(surface->isVisible());
    // The visible surface covers this point, and childAt passes over widgets that are transparent
    // to the mouse. A null result therefore means the carrier itself is hit.
    EXPECT_EQ(m_carrier.childAt(QPoint(10, 10)), nullptr);
    // The click goes to the native window, not to the widget, so Qt has to look up the receiver
    // itself. Sent straight to the carrier, it would arrive even if the surface blocked clicks.
    QTest::mouseClick(m_carrier.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(m_carrier.clicks, 1);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(OverlayTest, a_rectangle_given_in_any_corner_order_is_drawn_and_erased_completely)
{
    struct Case
    {
        int x1, y1, x2, y2;
    };
    // The four cases name the same rectangle, (10, 10) to (40, 30), from each of its corners. That
    // is why one set of probes serves them all: a corner, the centre (25, 20), and (50, 20) beyond
    // the right edge.
    for (Case c : {Case{10, 10, 40, 30}, Case{40, 30, 10, 10}, Case{40, 10, 10, 30}, Case{10, 30, 40, 10}}) {
        m_overlay->DrawSelectRect(m_ops, c.x1, c.y1, c.x2, c.y2, true);
        EXPECT_TRUE(PaintedAt(10, 10));
        EXPECT_TRUE(PaintedAt(25, 20)); // filled
        EXPECT_FALSE(PaintedAt(50, 20));
        // The last argument differs from the one used for drawing, yet the count must drop to 0:
        // erasing takes the filled interior away as well as the outline.
        m_overlay->EraseSelectRect(m_ops, c.x1, c.y1, c.x2, c.y2, false);
        EXPECT_EQ(Painted(), 0) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST_F(OverlayTest, a_lasso_draws_only_its_last_segments)
{
    // A single point has no segment, and a count of 0 asks for none. Both calls come before the
    // check, so neither may leave a pixel.
    const std::vector<UT_Point> one{{5, 5}};
    m_overlay->DrawLassoPath(m_ops, one, 3, true);
    const std::vector<UT_Point> path{{10, 10}, {50, 10}, {50, 40}};
    m_overlay->DrawLassoPath(m_ops, path, 0, true);
    EXPECT_EQ(Painted(), 0);
    // The last segment runs from (50, 10) to (50, 40) and passes (50, 25). The first one, through
    // (30, 10), must stay undrawn.
    m_overlay->DrawLassoPath(m_ops, path, 1, true);
    EXPECT_FALSE(PaintedAt(30, 10));
    EXPECT_TRUE(PaintedAt(50, 25));
    // A count above the two existing segments is limited to the whole path, so the first segment
    // now appears too.
    m_overlay->DrawLassoPath(m_ops, path, 99, true);
    EXPECT_TRUE(PaintedAt(30, 10));
}

TEST_F(OverlayTest, the_caret_is_drawn_black_and_erased_with_everything_on_the_overlay)
{
    m_overlay->DrawTextCursor(m_ops, UT_Point(20, 5), UT_Point(20, 25));
    // qRgb sets alpha to 255, so this asks for fully opaque black and not just for a painted
    // pixel.
    EXPECT_EQ(m_overlay->GetImage().pixel(20, 15), qRgb(0, 0, 0));
    // Content well away from the caret at x = 20, put there to show that erasing the caret empties
    // the whole overlay and not just the caret's own line.
    m_overlay->DrawSelectRect(m_ops, 50, 50, 60, 60, false);
    m_overlay->Clear(); // the view's invalidation leaves the content
    EXPECT_TRUE(PaintedAt(20, 15));
    m_overlay->EraseTextCursor(m_ops, UT_Point(20, 5), UT_Point(20, 25));
    EXPECT_EQ(Painted(), 0);
}

TEST_F(OverlayTest, the_overlay_follows_a_resized_carrier)
{
    m_overlay->DrawSelectRect(m_ops, 10, 10, 20, 20, true);
    m_carrier.resize(300, 200);
    // Lets pending events run, so work posted by the resize is done before the geometry is
    // checked.
    QTest::qWait(0);
    EXPECT_EQ(m_overlay->GetOverlayWidget()->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(m_overlay->GetImage().size(), QSize(300, 200));
    EXPECT_EQ(m_carrier.findChildren<QWidget*>().size(), 1); // no overlay of the old size remains
    // This caret lies wholly outside the former 120 by 80 image, so it can show up only if drawing
    // uses the enlarged one.
    m_overlay->DrawTextCursor(m_ops, UT_Point(250, 150), UT_Point(250, 190));
    EXPECT_TRUE(PaintedAt(250, 170));
}

TEST_F(OverlayTest, destroying_the_overlay_removes_it_from_the_carrier_and_a_gone_carrier_is_harmless)
{
    m_overlay.reset();
    EXPECT_TRUE(m_carrier.findChildren<QWidget*>().isEmpty());
    auto carrier = std::make_unique<Carrier>();
    DT_OverlayWindow overlay(carrier.get());
    // Deleting a QWidget deletes its children, the surface among them, while the overlay object
    // lives on. It must then report null instead of a stale pointer.
    carrier.reset();
    EXPECT_EQ(overlay.GetOverlayWidget(), nullptr);
    overlay.DrawSelectRect(m_ops, 1, 1, 5, 5, true); // no surface, no canvas: nothing drawn
    overlay.DrawTextCursor(m_ops, UT_Point(1, 1), UT_Point(1, 5));
}

// A canvas that draws when asked, and may or may not hold a saved frame.
class FrameCanvas : public canvastest::RecordingCanvas
{
public:
    // Always agrees to draw, and notes in the shared call list whether clearing was asked for.
    // Together with the "end" and "restore" entries this lets a test check the order of calls.
    bool BeginDraw(bool, bool clear, bool) override
    {
        calls.push_back(clear ? "begin clear" : "begin");
        return true;
    }
    void EndDraw(bool) override { calls.push_back("end"); }
    bool RestoreOverlay() override
    {
        calls.push_back("restore");
        return hasFrame;
    }
    // Decides what RestoreOverlay answers; false plays a canvas that has no saved frame.
    bool hasFrame = true;
};

TEST(DT_OverlayWindow, without_a_surface_the_feedback_goes_into_the_canvas_of_the_drawing_context)
{
    QWidget carrier;
    carrier.resize(0, 0); // nothing to cover: no surface
    DT_OverlayWindow overlay(&carrier);
    ASSERT_EQ(overlay.GetOverlayWidget(), nullptr);
    FrameCanvas canvas;
    CGraphicOps ops(nullptr);
    ops.SetVisualCanvas(&canvas);

    overlay.DrawSelectRect(ops, 1, 2, 30, 40, true);
    // A filled rectangle arrives as two primitives: first a translucent strip of 4 vertices with
    // alpha 50, then an opaque outline over it, whose 5 vertices allow a return to the starting
    // corner.
    ASSERT_EQ(canvas.primitives.size(), 2u);
    EXPECT_EQ(canvas.primitives[0].kind, "strip");
    EXPECT_EQ(canvas.primitives[0].vertices.size(), 4u);
    EXPECT_EQ(canvas.primitives[0].colour.a, 50);
    EXPECT_EQ(canvas.primitives[1].kind, "polyline");
    EXPECT_EQ(canvas.primitives[1].vertices.size(), 5u);
    EXPECT_EQ(canvas.primitives[1].colour.a, 255);
    // The saved frame has to come back before anything else is done, or the previous rubber band
    // would stay visible under the new one.
    EXPECT_EQ(canvas.calls.front(), "restore");

    const std::vector<UT_Point> lasso{{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    canvas.primitives.clear();
    canvas.calls.clear();
    // The last 2 of the 3 segments need 3 vertices: (5, 1), (5, 5) and (1, 5). No restore may
    // happen here, because a lasso adds to what is already drawn.
    overlay.DrawLassoPath(ops, lasso, 2, true);
    ASSERT_EQ(canvas.primitives.size(), 1u);
    EXPECT_EQ(canvas.primitives[0].vertices.size(), 3u);
    EXPECT_EQ(std::count(canvas.calls.begin(), canvas.calls.end(), "restore"), 0);

    canvas.primitives.clear();
    overlay.DrawTextCursor(ops, UT_Point(3, 3), UT_Point(3, 9));
    ASSERT_EQ(canvas.primitives.size(), 1u);
    EXPECT_EQ(canvas.primitives[0].kind, "lines");
    EXPECT_EQ(canvas.primitives[0].colour.r, 0);
    EXPECT_EQ(canvas.primitives[0].colour.a, 255);

    // Without a saved frame to put back there is nothing to draw over.
    canvas.hasFrame = false;
    canvas.primitives.clear();
    overlay.DrawSelectRect(ops, 1, 2, 30, 40, true);
    overlay.EraseSelectRect(ops, 1, 2, 30, 40, true);
    overlay.EraseTextCursor(ops, UT_Point(3, 3), UT_Point(3, 9));
    EXPECT_TRUE(canvas.primitives.empty());
    ops.SetVisualCanvas(nullptr);
}

} // namespace
