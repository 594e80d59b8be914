// The curve canvas: its mapping and view changes, its painting read back
// from an image, and what presses and drags select and change.

#include "C3DFunctionAdapter.h"
#include "C3DFunctionBox.h"
#include "C3DInterpolation.h"
#include "CInterpolation.h"
#include "SUI_CanvasFixture.h"

#include <QRubberBand>
#include <QSignalSpy>

#include <array>

#include <gtest/gtest.h>

namespace {
using Flags = PL_Keyboard::Flags;

QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// Whether a pixel of the colour lies within two pixels of p.
bool ColourNear(QImage const& image, QPoint p, QRgb colour, int reach = 2)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            // A reach of 2 searches a square of 5 by 5 pixels. Those outside the image are
            // skipped, so p may lie on or beyond its border, and the mask drops the alpha byte so
            // that only red, green and blue count.
            if (image.rect().contains(q) && (image.pixel(q) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    return false;
}

// qRgb() sets full alpha, so these can be compared directly with what image.pixel() returns for an
// opaque pixel.
const QRgb kBackground = qRgb(255, 255, 224);
const QRgb kCurve = qRgb(0, 192, 0);
const QRgb kKey = qRgb(128, 0, 0);
const QRgb kSelected = qRgb(255, 0, 255);
const QRgb kHandle = qRgb(0, 128, 0);
const QRgb kIndicator = qRgb(0, 0, 192);
} // namespace

using CanvasGeometry = SUI_CanvasFixture;

TEST_F(CanvasGeometry, the_window_fills_the_area_from_thirty_pixels_inside_and_maps_back)
{
    // Area: the widget inset by 10; the window starts 30 pixels inside it.
    EXPECT_EQ(m_canvas->GetAreaRect(), QRect(10, 10, 400, 300));
    // The 20 frames span 370 pixels, 18.5 each, and the 60 units of value span 270, 4.5 each.
    // Device y grows downwards, so value 60 is at the top.
    EXPECT_EQ(Device(0, 60), QPoint(40, 40));
    EXPECT_EQ(Device(20, 0), QPoint(410, 310));
    // Pixel (225, 175) is the window's centre: (225 - 40) / 18.5 = 10 frames and (310 - 175) / 4.5
    // = 30 units.
    const VS_Vector w = m_canvas->DtoW(225, 175);
    EXPECT_NEAR(w.x, 10.0, 1e-3);
    EXPECT_NEAR(w.y, 30.0, 1e-3);
    // Five pixels are less than half of the 18.5 that one frame takes, so frame 7 is still the
    // nearest.
    EXPECT_EQ(m_canvas->findNearestFrame(Device(7, 0).x() + 5), 7);

    // Scale and translation about the window's centre.
    m_canvas->SetScale(2, 1);
    // Frame 10 is the centre and stays put. Frame 15 is 5 frames away, which at twice the scale is
    // 5 * 18.5 * 2 = 185 pixels.
    EXPECT_EQ(Device(10, 30).x(), 225);
    EXPECT_EQ(Device(15, 30).x(), 225 + 185);
    m_canvas->SetTranslate(5, 0);
    // The translation is in frames: moving by 5 brings frame 5 to where frame 10 was.
    EXPECT_EQ(Device(5, 30).x(), 225);

    // The left edge asked for, -5, is held at -0.25, while the lower edge is taken as given.
    m_canvas->SetWindowPosition(-5, 1, 2, 3);
    double x, y, ww, h;
    m_canvas->GetWindowPosition(x, y, ww, h);
    EXPECT_EQ(x, -0.25);
    EXPECT_EQ(y, 1.0);
}

TEST_F(CanvasGeometry, fitting_takes_the_samples_widened_to_four_by_four_and_resets_the_view)
{
    // Two keys of equal value give samples 2 frames wide and 0 high, so both directions have to be
    // widened.
    auto keys = std::make_unique<CInterpolation>();
    keys->AddPoint(false, false, 0, 5.0, true);
    keys->AddPoint(false, false, 2, 5.0, true);
    CFunctionBox box(std::move(keys));
    CFunctionAdapter flat(&box);
    Show(&flat, 0, 0, 100, 100);
    // Scale and translation are set off their defaults first, or their reset below would go
    // unnoticed.
    m_canvas->SetScale(3, 3);
    m_canvas->SetTranslate(4, 4);
    QSignalSpy expand(m_canvas, &CViewArea::ViewAreaExpand);
    double x, y, w, h;
    m_canvas->ResetTransform(x, y, w, h);
    // The widening is about the middle: frames 0 to 2 become -1 to 3, and the single value 5
    // becomes 3 to 7.
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_DOUBLE_EQ(w, 4.0);
    EXPECT_DOUBLE_EQ(y, 3.0);
    EXPECT_DOUBLE_EQ(h, 4.0);
    double sx, sy, tx, ty;
    m_canvas->GetScale(sx, sy);
    m_canvas->GetTranslate(tx, ty);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(tx, 0.0);
    EXPECT_EQ(expand.count(), 1);

    // A function starting late fits with its start frame; the fit is not clamped at -0.25.
    m_canvas->SetStartFrame(-20);
    m_canvas->ResetTransform(x, y, w, h);
    // The samples now cover frames -20 to -18, and 4 frames about their middle, -19, start at -21.
    EXPECT_DOUBLE_EQ(x, -21.0);

    // Growing to fit only widens the window.
    m_canvas->SetStartFrame(0);
    // This window covers frames 1 to 1.5 and values 0 to 2. Joined with samples at frames 0 to 2
    // and value 5, it becomes 0 to 2 by 0 to 5, without the widening to 4 that a fit does.
    m_canvas->SetWindowPosition(1, 0, 0.5, 2);
    m_canvas->AdjustWindowPosition();
    m_canvas->GetWindowPosition(x, y, w, h);
    EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(w, 2.0);
    EXPECT_DOUBLE_EQ(h, 5.0);
    // This window already contains the samples, so growing leaves it as it is.
    m_canvas->SetWindowPosition(-0.25, -1, 10, 10);
    m_canvas->AdjustWindowPosition();
    m_canvas->GetWindowPosition(x, y, w, h);
    EXPECT_EQ(x, -0.25);
    EXPECT_DOUBLE_EQ(w, 10.0);

    // Without an adapter nothing changes.
    m_canvas->SetAdapter(nullptr);
    m_canvas->ResetTransform(x, y, w, h);
    // The two fits above account for both signals; the call without an adapter adds none.
    EXPECT_EQ(expand.count(), 2);
}

TEST_F(CanvasGeometry, zoom_limits_apply_to_both_scales_and_a_refused_zoom_still_reports)
{
    struct Case
    {
        double sx, sy;
        bool out;
        double ex, ey;
    };
    // One step multiplies by 1.25 or by 0.8. 24 would become 30 and is refused, 23 becomes 28.75
    // and passes; 0.04 would become 0.032 and is refused, 0.05 becomes 0.04 and passes. In the
    // refused cases only sx breaks the limit, yet sy stays too, so the two scales keep their
    // ratio.
    const Case cases[] = {{24, 1, false, 24, 1},
                          {23, 23, false, 28.75, 28.75},
                          {0.04, 2, true, 0.04, 2},
                          {0.05, 2, true, 0.04, 1.6}};
    for (Case const& c : cases) {
        m_canvas->SetScale(c.sx, c.sy);
        // A new spy for each case, made after SetScale(), counts only what Zoom() emits.
        QSignalSpy expand(m_canvas, &CViewArea::ViewAreaExpand);
        m_canvas->Zoom(c.out, true);
        double sx, sy;
        m_canvas->GetScale(sx, sy);
        EXPECT_NEAR(sx, c.ex, 1e-12) << c.sx;
        EXPECT_NEAR(sy, c.ey, 1e-12) << c.sy;
        EXPECT_EQ(expand.count(), 1);
    }
}

TEST_F(CanvasGeometry, steps_respect_the_minimum_and_the_angle_ladder)
{
    // 110 frames across the whole widget: at least 10 per step.
    m_canvas->SetWindowPosition(0, 0, 110.0 * 370.0 / 419.0, 60);
    // The window's 370 pixels hold 110 * 370 / 419 frames, so one pixel is 110 / 419 of a frame
    // and columns 0 to 419 span 110.
    const VS_Vector left = m_canvas->DtoW(0, 319);
    const VS_Vector right = m_canvas->DtoW(419, 319);
    ASSERT_NEAR(right.x - left.x, 110.0, 1e-3);
    EXPECT_EQ(m_canvas->GetHStep(), 10.0);
    // The ruler has to agree with the canvas, or its marks would not meet the grid.
    EXPECT_EQ(m_ruler->GetStep(CRuler::eHorizontal), 10.0);

    m_canvas->SetWindowPosition(0, 0, 20, 3000);
    EXPECT_EQ(m_canvas->GetVStep(), 500.0);
    m_canvas->m_angleAxis = true;
    // The field is set directly, not through a setter, so the matrices are recomputed by hand
    // before the step is read.
    m_canvas->computeMatrices();
    EXPECT_EQ(m_canvas->GetVStep(), 360.0);
    m_canvas->SetWindowPosition(0, 0, 20, 1e6);
    // On an angle axis the steps are whole turns here: 360 is one and 11520 is 32 of them.
    EXPECT_EQ(m_canvas->GetVStep(), 11520.0);
}

TEST_F(CanvasGeometry, a_grab_moves_the_content_with_the_mouse)
{
    m_canvas->SetTool(SUI_FECommon::kGrabber);
    QSignalSpy expand(m_canvas, &CViewArea::ViewAreaExpand);
    const QPoint from = Device(10, 30);
    Drag(from, {from + QPoint(37, 0)});
    // 37 pixels are two frames. Frame 10 has to be found that much further right, give or take one
    // pixel of rounding.
    EXPECT_NEAR(Device(10, 30).x(), from.x() + 37, 1);
    EXPECT_GE(expand.count(), 1);
}

using CanvasZoomTool = SUI_CanvasFixture;

TEST_F(CanvasZoomTool, a_click_zooms_about_the_press_point_and_option_zooms_out)
{
    m_canvas->SetTool(SUI_FECommon::kZoom);
    const QPoint p = Device(5, 45);
    Drag(p, {p + QPoint(13, 13)}); // within 14 x 14: still a click
    double sx, sy;
    m_canvas->GetScale(sx, sy);
    // The click enlarges by 1.25, and the frame under the press point remains 5 because the zoom
    // is about that point, not the window's centre.
    EXPECT_EQ(sx, 1.25);
    EXPECT_NEAR(m_canvas->DtoW(p.x(), p.y()).x, 5.0, 0.1);

    m_keys = Flags::kOption;
    // The view is reset so that the zoom out starts from 1 and gives exactly 0.8.
    m_canvas->SetScale(1, 1);
    m_canvas->SetTranslate(0, 0);
    Drag(p, {}); // no movement: a click
    m_canvas->GetScale(sx, sy);
    EXPECT_EQ(sx, 0.8);
    EXPECT_EQ(m_canvas->GetCursorId(), 43);
}

TEST_F(CanvasZoomTool, a_band_zooms_into_it_even_drawn_up_and_left_but_not_when_flat_or_with_option)
{
    m_canvas->SetTool(SUI_FECommon::kZoom);
    const QPoint a = Device(5, 45);
    const QPoint b = Device(10, 30);
    // The press is at the lower right corner and the release at the upper left, so the band has to
    // be normalised before its size is used.
    Press(b);
    Move(a);
    ASSERT_NE(m_canvas->GetRubberBand(), nullptr);
    EXPECT_TRUE(m_canvas->GetRubberBand()->isVisible());
    Release(a);
    EXPECT_FALSE(m_canvas->GetRubberBand()->isVisible());
    double sx, sy;
    m_canvas->GetScale(sx, sy);
    // The band covers 5 of the 20 frames and 15 of the 60 units, a quarter each way, hence the
    // scale of 4. Its middle, frame 7.5 and value 37.5, moves to the centre. The tolerances allow
    // for corners rounded to whole pixels.
    EXPECT_NEAR(sx, 4.0, 0.1);
    EXPECT_NEAR(sy, 4.0, 0.1);
    const VS_Vector centre = m_canvas->DtoW(225, 175);
    EXPECT_NEAR(centre.x, 7.5, 0.2);
    EXPECT_NEAR(centre.y, 37.5, 0.5);

    m_canvas->SetScale(1, 1);
    m_canvas->SetTranslate(0, 0);
    // The 13 frames of width rule out a click, and a band without height has no vertical scale to
    // offer, so the view must stay as it is.
    Drag(Device(2, 30), {Device(15, 30)}); // zero height
    m_canvas->GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0);

    m_keys = Flags::kOption;
    Press(b);
    Move(a);
    EXPECT_FALSE(m_canvas->GetRubberBand()->isVisible());
    Release(a);
    // Unused, the band leaves a click, which Option makes a zoom out.
    m_canvas->GetScale(sx, sy);
    // The flat band left the scale at 1, so one zoom out gives 0.8.
    EXPECT_EQ(sx, 0.8);
}

using CanvasDrawing = SUI_CanvasFixture;

TEST_F(CanvasDrawing, curve_keys_and_flat_ends_in_their_colours)
{
    // The keys at relative frames 0, 10 and 20 are now drawn at 20, 30 and 40, which leaves room
    // in the window for a flat stretch on either side.
    m_canvas->SetStartFrame(20);
    m_canvas->SetWindowPosition(0, -10, 60, 80);
    const QImage image = Paint();
    EXPECT_EQ(image.pixel(2, 2), kBackground);
    // Flat from frame 0 to the first key, and after the last key to the right edge.
    EXPECT_TRUE(ColourNear(image, Device(10, 0), kCurve));
    // Column 415 is right of the area, which ends at 410, but still within the widget: the flat
    // end runs through the margin too.
    EXPECT_TRUE(ColourNear(image, QPoint(415, Device(50, 60).y()), kCurve));
    // At frame 10 the flat start is at value 0, so there is no curve at 30.
    EXPECT_FALSE(ColourNear(image, Device(10, 30), kCurve));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(image.pixel(Key(i)), kKey) << i;
    // The key square runs from 4 left and above to 3 right and below.
    EXPECT_EQ(image.pixel(Key(1) + QPoint(-4, -4)), kKey);
    // Together with the corner above this pins a square of 8 by 8 pixels that is not centred on
    // the key.
    EXPECT_EQ(image.pixel(Key(1) + QPoint(3, 3)), kKey);
    EXPECT_NE(image.pixel(Key(1) + QPoint(4, 4)), kKey);
    // Nothing is selected yet, so no indicator may stand near the key.
    EXPECT_FALSE(ColourNear(image, Key(1), kIndicator, 6));
}

TEST_F(CanvasDrawing, a_selected_key_shows_its_handles_and_the_frame_indicator)
{
    CSplinePoint* key = static_cast<CSplinePoint*>(Spline()->GetPointList()[1]);
    // The handles are set well off the key and off each other, so that the pixel read at each
    // can't be the key's square.
    key->GetLeftControlPoint()->SetPoint(7, 20);
    key->GetRightControlPoint()->SetPoint(13, 40);
    Press(Key(1));
    Release(Key(1));
    ASSERT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelKeyPoint);
    QImage image = Paint();
    EXPECT_EQ(image.pixel(Key(1)), kSelected);
    EXPECT_EQ(image.pixel(Device(7, 20)), kHandle);
    EXPECT_EQ(image.pixel(Device(13, 40)), kHandle);
    // Row 20 is in the top margin, far above the key, so the colour found there belongs to the
    // indicator alone.
    EXPECT_TRUE(ColourNear(image, QPoint(Key(1).x(), 20), kIndicator, 1));

    // The first key offers only its right handle.
    CSplinePoint* first = static_cast<CSplinePoint*>(Spline()->GetPointList()[0]);
    // The left handle gets a place of its own to the left of the key, so its absence can be told
    // from being hidden under something else.
    first->GetLeftControlPoint()->SetPoint(-1, 10);
    first->GetRightControlPoint()->SetPoint(3, 10);
    Press(Key(0));
    Release(Key(0));
    image = Paint();
    EXPECT_EQ(image.pixel(Device(3, 10)), kHandle);
    EXPECT_NE(image.pixel(Device(-1, 10)), kHandle);

    // A selected frame draws no handles; the indicator stands at the frame.
    Press(Device(15, 55));
    // Frame 15 is 5 frames, about 92 pixels, from the nearest keys, so the press picks the frame
    // and drops the key selection.
    Release(Device(15, 55));
    ASSERT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelFrame);
    EXPECT_EQ(m_canvas->GetAbsoluteFrameNumber(), 15);
    image = Paint();
    EXPECT_NE(image.pixel(Device(3, 10)), kHandle);
    EXPECT_TRUE(ColourNear(image, QPoint(Device(15, 0).x(), 20), kIndicator, 1));

    // In 1D editor mode no handles either.
    Press(Key(0));
    Release(Key(0));
    m_canvas->Set1DEditor(true);
    // The first key is selected again, so its right handle would show here but for the mode.
    EXPECT_NE(Paint().pixel(Device(3, 10)), kHandle);
}

TEST_F(CanvasDrawing, grid_lines_and_a_curve_cut_at_the_left_edge)
{
    m_canvas->SetGrid(true);
    const QImage image = Paint();
    bool frameLine = false, valueLine = false;
    // One pixel of the line's grey in this column is enough, since the curve or a key may cover
    // part of it. The same holds for the row below.
    for (int y = 0; y < image.height(); ++y)
        frameLine = frameLine || image.pixel(Device(4, 0).x(), y) == Rgb(192, 192, 192);
    for (int x = 0; x < image.width(); ++x)
        valueLine = valueLine || image.pixel(x, Device(0, 10).y()) == Rgb(96, 96, 96);
    EXPECT_TRUE(frameLine);
    EXPECT_TRUE(valueLine);

    // Scrolled far right: the curve is cut at the widget's left edge.
    m_canvas->SetGrid(false);
    m_canvas->SetWindowPosition(15, 0, 20, 60);
    // The widget begins 40 pixels, about 2.2 frames, before the window, so its left edge is near
    // frame 12.8, inside the segment from frame 10 to 20.
    const QImage cut = Paint();
    bool any = false;
    for (int y = 0; y < cut.height(); ++y)
        any = any || ColourNear(cut, QPoint(1, y), kCurve, 1);
    EXPECT_TRUE(any);
    // Entirely left of the widget: no curve at all, only the flat end.
    m_canvas->SetWindowPosition(400, 0, 20, 60);
    const QImage gone = Paint();
    // The scan samples every seventh column and third row. The last key is at frame 20, so a curve
    // pixel found here has to belong to the flat end at value 60.
    for (int x = 0; x < gone.width(); x += 7)
        for (int y = 0; y < gone.height(); y += 3)
            if (gone.pixel(x, y) == kCurve)
                EXPECT_NEAR(y, Device(0, 60).y(), 2);
}

TEST_F(CanvasDrawing, a_function_without_samples_paints_only_the_background)
{
    CFunctionBox empty;
    CFunctionAdapter none(&empty);
    Show(&none, 0, 0, 20, 60);
    const QImage image = Paint();
    for (int x = 0; x < image.width(); x += 5)
        for (int y = 0; y < image.height(); y += 5)
            ASSERT_EQ(image.pixel(x, y), kBackground) << x << "," << y;
}

using CanvasEditing = SUI_CanvasFixture;

TEST_F(CanvasEditing, near_presses_select_keys_far_ones_the_column_and_a_column_drag_scrubs)
{
    QSignalSpy selection(m_canvas, &CViewArea::ViewAreaSelChanged);
    // Three pixels to the side still count as on the key, and the frame selected is the key's 10,
    // not one worked out from the pointer.
    Press(Key(1) + QPoint(3, 0));
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelKeyPoint);
    EXPECT_EQ(m_canvas->GetPointNumber(), 1);
    EXPECT_EQ(m_canvas->GetAbsoluteFrameNumber(), 10);
    EXPECT_TRUE(m_canvas->IsNearKeyPoint());
    EXPECT_TRUE(m_canvas->IsMoveMode());
    Release(Key(1) + QPoint(3, 0));
    EXPECT_FALSE(m_canvas->IsMoveMode());
    // Press and release together emit the signal once.
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection[0][0].toUInt(), 1u);

    m_editor.calls.clear();
    // The press is in the key's column but 20 pixels above it, so it takes the frame and not the
    // key. No editor call may follow and the key keeps its value of 30.
    Drag(Key(1) + QPoint(0, -20), {Key(1) + QPoint(0, -40), Key(1) + QPoint(40, -40)});
    EXPECT_EQ(m_editor.calls, std::vector<std::string>{});
    EXPECT_EQ(Spline()->GetPointList()[1]->GetValue(), 30.0);
    // Scrubbing follows the pointer's frame.
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelFrame);
}

TEST_F(CanvasEditing, a_key_drag_moves_its_value_only_and_reaches_the_editor_once)
{
    const QPoint k = Key(1);
    // The first step stays within 10 pixels of the key, which the drag needs to get going. The
    // second is 45 pixels up, 45 / 4.5 = 10 units, so 30 becomes 40; the 5 pixels sideways are
    // ignored.
    Drag(k, {k + QPoint(3, -7), k + QPoint(5, -45)});
    CFunctionPoint* key = Spline()->GetPointList()[1];
    EXPECT_EQ(key->GetFrame(), 10.0);
    EXPECT_NEAR(key->GetValue(), 40.0, 0.01);
    // Each of the two moves is announced before and after the change, but the end is told once, as
    // the last call.
    EXPECT_EQ(m_editor.Count("will1"), 2);
    EXPECT_EQ(m_editor.Count("has1"), 2);
    EXPECT_EQ(m_editor.Count("end1"), 1);
    EXPECT_EQ(m_editor.calls.back(), "end1");
    // Values are quantised to hundredths.
    EXPECT_EQ(std::round(key->GetValue() * 100) / 100, key->GetValue());

    // A drag whose first step lands more than 10 pixels from the key does nothing.
    m_editor.calls.clear();
    // The one step is 30 pixels from the key, so the value stays at 40 and the editor hears of no
    // change.
    Drag(Key(1), {Key(1) + QPoint(0, -30)});
    EXPECT_NEAR(key->GetValue(), 40.0, 0.01);
    EXPECT_EQ(m_editor.Count("will1"), 0);
}

TEST_F(CanvasEditing, handles_win_over_a_key_hit_by_its_column_and_without_priority)
{
    CSplinePoint* key = static_cast<CSplinePoint*>(Spline()->GetPointList()[1]);
    // At 18.5 pixels a frame and 4.5 a unit, this handle is about 2 pixels left of the key and 9
    // above it, close enough for both to be candidates.
    key->GetLeftControlPoint()->SetPoint(9.9, 32);
    key->GetRightControlPoint()->SetPoint(15, 30);
    Press(Key(1));
    Release(Key(1));
    // The key has to be the selected one before its handles are tried, so a failure here ends the
    // test.
    ASSERT_EQ(m_canvas->GetPointNumber(), 1);

    // On the handle, 9 pixels above the key: the key only by its column.
    const QPoint handle = Device(9.9, 32);
    Press(handle);
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelControlPoint);
    EXPECT_EQ(m_canvas->GetControlPointNumber(), key->GetLeftControlPointID());
    EXPECT_TRUE(m_canvas->IsDragging());
    Move(handle + QPoint(0, -9));
    Release(handle + QPoint(0, -9));
    // Nine pixels up are 2 units, so the handle goes from 32 to 34.
    EXPECT_NEAR(key->GetLeftControlPoint()->GetNS(), 34.0, 0.05);
    EXPECT_EQ(m_editor.Count("end0"), 1);

    // On the key itself: the key wins.
    Press(Key(1));
    // The drag left the handle at 34, 18 pixels above the key, so this press is nearer to the key.
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelKeyPoint);
    Release(Key(1));

    // Shift and Option: no priority, the handle wins, then the key is deleted.
    key->GetLeftControlPoint()->SetPoint(9.9, 32);
    // Back at 32, the handle is again 9 pixels from the key, near enough to win a press made
    // exactly on the key once priority is off.
    m_keys = Flags::kShift | Flags::kOption;
    m_editor.calls.clear();
    Press(Key(1));
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelControlPoint);
    // The canvas doesn't delete the key itself here; the only call the editor gets is this one.
    EXPECT_EQ(m_editor.calls, std::vector<std::string>{"tool6"});
    Release(Key(1));
}

TEST_F(CanvasEditing, retiming_a_key_across_another_keeps_it_selected_and_back_restores)
{
    m_keys = Flags::kCommand;
    const QPoint k = Key(1);
    Press(k);
    ASSERT_TRUE(m_canvas->IsTimingMode());
    Move(k + QPoint(3, 0)); // the first step must start near the key
    Move(Device(25, 30));
    auto const& keys = Spline()->GetPointList();
    // ASSERT guards the indexed reads below, and shows that retiming moves the key instead of
    // adding one.
    ASSERT_EQ(keys.size(), 3u);
    // The key from frame 10 passes the one at 20, so the order is now 0, 20, 25 and the selection
    // has to follow it from number 1 to 2.
    EXPECT_EQ(keys[2]->GetFrame(), 25.0);
    EXPECT_EQ(keys[1]->GetFrame(), 20.0);
    EXPECT_EQ(m_canvas->GetPointNumber(), 2);
    EXPECT_EQ(m_canvas->GetAbsoluteFrameNumber(), 25);
    // Left of the function's first frame: ignored.
    Move(Device(-3, 30));
    EXPECT_EQ(Spline()->GetPointList()[2]->GetFrame(), 25.0);
    // Back to the start frame: the function as it was.
    Move(Device(10, 30));
    Release(Device(10, 30));
    std::vector<double> frames;
    for (auto* p : Spline()->GetPointList())
        frames.push_back(p->GetFrame());
    // Going back undoes the crossing as well: the neighbour is at 20 in its old place and the
    // selected key is number 1 again.
    EXPECT_EQ(frames, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(m_canvas->GetPointNumber(), 1);
    EXPECT_FALSE(m_canvas->IsTimingMode());
    // However many moves there were, the gesture ends once for the editor.
    EXPECT_EQ(m_editor.Count("end0"), 1);
}

TEST_F(CanvasEditing, option_duplicates_a_key_or_asks_for_a_new_one_elsewhere)
{
    m_keys = Flags::kOption;
    Press(Key(1));
    ASSERT_TRUE(m_canvas->IsDuplicateMode());
    // As with a plain drag, the first step stays close to the key.
    Move(Key(1) + QPoint(2, 0));
    Move(Device(15, 30));
    Release(Device(15, 30));
    std::vector<double> frames;
    for (auto* p : Spline()->GetPointList())
        frames.push_back(p->GetFrame());
    // The original stays at 10 and the copy goes in at 15, between its neighbours. The copy keeps
    // the original's value of 30 instead of taking the curve's value at that frame.
    EXPECT_EQ(frames, (std::vector<double>{0, 10, 15, 20}));
    EXPECT_EQ(Spline()->GetPointList()[2]->GetValue(), 30.0);
    // Two moves, yet the start of the change is announced once: the duplication is one edit.
    EXPECT_EQ(m_editor.Count("will0"), 1);

    m_editor.calls.clear();
    // Frame 5 is about 92 pixels from the keys on either side, so there is nothing to duplicate.
    Press(Device(5, 50));
    Release(Device(5, 50));
    EXPECT_EQ(m_editor.calls, std::vector<std::string>{"tool5"});
    // The cursor shows the gesture while the mouse is inside.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event is sent by hand because no real pointer enters the widget in a test.
    QApplication::sendEvent(m_canvas, &enter);
    m_canvas->UpdateCursor();
    EXPECT_EQ(m_canvas->GetCursorId(), 64);
    m_keys = Flags::kOption | Flags::kShift;
    m_canvas->UpdateCursor();
    EXPECT_EQ(m_canvas->GetCursorId(), 65);
}

TEST_F(CanvasEditing, a_path_key_not_locked_in_time_starts_no_mode)
{
    C3DFunctionBox box(std::make_unique<C3DInterpolation>());
    short n = -1;
    // The x coordinates 0, 30 and 60 at frames 0, 10 and 20 are the values the axis adapter shows,
    // so the usual window fits.
    box.GetFunction()->AddPoint(false, C3DPoint(0, 0, 0), 0, n, true, false, 0.0);
    box.GetFunction()->AddPoint(false, C3DPoint(30, 0, 0), 10, n, false, false, 0.0);
    box.GetFunction()->AddPoint(false, C3DPoint(60, 0, 0), 20, n, true, false, 0.0);
    C3DFunctionAdapter axis(&box, false, C3DFunctionAdapter::kEastWest);
    axis.SetLockedInTime(1, 10, false);
    m_canvas->Set1DEditor(true);
    Show(&axis, 0, 0, 20, 60);
    // Without this unlocked key the checks below would say nothing, so it is made sure of first.
    ASSERT_FALSE(axis.GetLockedInTime(1));
    const QPoint k = Device(10, axis.GetPointList()[1]->GetValue());
    // Free keys are green, locked ones red.
    EXPECT_EQ(Paint().pixel(k), qRgb(0, 128, 0));
    // On a locked key Option would duplicate and Command would retime. Here the count of 3 and the
    // frame 10 must survive the same drag with either.
    for (std::uint32_t keys : {std::uint32_t(Flags::kOption), std::uint32_t(Flags::kCommand)}) {
        m_keys = keys;
        Press(k);
        EXPECT_FALSE(m_canvas->IsDuplicateMode() || m_canvas->IsTimingMode());
        Move(Device(15, 30));
        Release(Device(15, 30));
        EXPECT_EQ(axis.GetPointList().size(), 3u);
        EXPECT_EQ(axis.GetPointList()[1]->GetFrame(), 10.0);
    }
    // A plain drag moves the axis value through a restored copy of the path.
    m_keys = 0;
    const QPoint locked = Device(20, 60);
    EXPECT_EQ(Paint().pixel(locked), kKey);
    // The last key is locked and at value 60. After a first step of 5 pixels the drag ends 45
    // pixels below the start, 10 units down, which gives 50.
    Drag(locked, {locked + QPoint(0, -5), locked + QPoint(0, 45)});
    EXPECT_NEAR(axis.GetPointList()[2]->GetValue(), 50.0, 0.01);
}

TEST_F(CanvasEditing, programmatic_selection_picks_the_key_at_the_frame_or_the_frame)
{
    m_canvas->SetSelection(10, 0, false);
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelKeyPoint);
    EXPECT_EQ(m_canvas->GetPointNumber(), 1);
    // The key is selected by its frame and no press was made, so it doesn't count as near the
    // pointer.
    EXPECT_FALSE(m_canvas->IsNearKeyPoint());
    m_canvas->SetSelection(13, 5, true);
    // No key is at frame 13, so the selection falls back to the frame. The function starts at
    // frame 0, which makes the absolute and the relative number equal.
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelFrame);
    EXPECT_EQ(m_canvas->GetAbsoluteFrameNumber(), 13);
    EXPECT_EQ(m_canvas->GetRelativeFrameNumber(), 13);
    m_canvas->InitArea(false);
    EXPECT_EQ(m_canvas->GetSelectionType(), CViewArea::kSelNone);
    // With nothing selected the frame number is -1, which can't be mistaken for the valid frame 0.
    EXPECT_EQ(m_canvas->GetAbsoluteFrameNumber(), -1);
}

TEST_F(CanvasEditing, far_and_extreme_views_paint_and_hit_test_without_overflow)
{
    double x, y, w, h;
    // The windows pair huge offsets with tiny sizes: a value near 0 seen from 1e15 through a
    // window of 1e-6 is about 1e21 window sizes away, far more than an int can hold as a pixel
    // position.
    for (auto const& window :
         {std::array<double, 4>{1e15, 1e15, 1e-6, 1e-6}, std::array<double, 4>{-1e15, -1e15, 1e15, 1e15},
          std::array<double, 4>{0, 0, 1e-9, 4}}) {
        m_canvas->SetWindowPosition(window[0], window[1], window[2], window[3]);
        m_canvas->SetScale(30, 30);
        m_canvas->SetGrid(true);
        // What the image shows doesn't matter here; the painting has to finish, grid included, and
        // return an image of the full size.
        const QImage image = Paint();
        EXPECT_EQ(image.size(), m_canvas->size());
        // A whole press, move and release runs in each view, since hit-testing maps positions just
        // as painting does.
        Press(QPoint(200, 150));
        Move(QPoint(210, 140));
        Release(QPoint(210, 140));
    }
    m_canvas->GetWindowPosition(x, y, w, h);
    // The last window keeps its width of 1e-9, so the size is neither raised to a minimum nor lost
    // on the way.
    EXPECT_EQ(w, 1e-9);
    // The keys were not moved by presses far from them.
    EXPECT_EQ(Spline()->GetPointList()[1]->GetValue(), 30.0);
}
