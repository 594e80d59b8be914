/*
 * Draws a horizontal value scale and, when the range is on, a bar with two markers that can be
 * dragged. Drawing and dragging both convert between pixels and values with the numbers given to
 * SetRulerData. A press near a marker chooses the drag mode and starts the pulse; the pulses then
 * read the cursor, write the changed range into the model and scroll the superview, until the
 * release ends the drag.
 */
#include "SE_Ruler.h"

#include "PL_DeviceContext.h"
#include "SE_SoundLevelDlgData.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Within this many pixels (exclusive) a press takes a range marker.
constexpr int kRulerGrabDistance = 12;

} // namespace

SE_Ruler::SE_Ruler(SE_SoundLevelDlgData* model) : m_model(model)
{
    SetId(kId);
}

void SE_Ruler::SetRulerData(float origin, float maximum, float pixelsPerUnit, float valuePerUnit,
                            int decimals)
{
    m_origin = origin;
    m_maximum = maximum;
    m_pixelsPerUnit = pixelsPerUnit;
    m_valuePerUnit = valuePerUnit;
    m_decimals = decimals;
}

// Truncates toward zero. With origin 1, 10 pixels per unit and 1 value per unit, the value 5 lies
// at 40. CalcValue is the way back, without rounding.
int SE_Ruler::GetValuePosition(float value) const
{
    if (m_valuePerUnit == 0.0f)
        return 0;
    return static_cast<int>(std::trunc((value - m_origin) * m_pixelsPerUnit / m_valuePerUnit));
}

float SE_Ruler::CalcValue(int x) const
{
    if (m_pixelsPerUnit == 0.0f)
        return m_origin;
    return static_cast<float>(x) / m_pixelsPerUnit * m_valuePerUnit + m_origin;
}

void SE_Ruler::EnableRange(bool on)
{
    m_rangeShown = on;
    Refresh(true);
}

void SE_Ruler::CalcRulerDivision(float& pixelStep, float& valueStep, long& majorEvery) const
{
    long units = 1;
    majorEvery = 1;
    // The number of units needed to cover at least 40 pixels, which decides how dense ticks and
    // labels are. At 3 pixels per unit it is 14, so ticks stand 5 units or 15 pixels apart and
    // each fourth one, 60 pixels on, has a label.
    const double n = m_pixelsPerUnit > 0.0f ? std::ceil(40.0 / m_pixelsPerUnit) : 1.0;
    if (n > 1000) {
        units = 2500;
        majorEvery = 4;
    } else if (n > 500) {
        units = 250;
        majorEvery = 4;
    } else if (n > 100) {
        units = 50;
        majorEvery = 10;
    } else if (n > 50) {
        units = 25;
        majorEvery = 4;
    } else if (n > 20) {
        units = 10;
        majorEvery = 5;
    } else if (n > 10) {
        units = 5;
        majorEvery = 4;
    } else if (n > 5) {
        majorEvery = 10;
    } else if (n == 3) {
        majorEvery = 4;
    } else {
        // Here a tick stands at each unit and the label step is n itself: 8 pixels per unit gives
        // n = 5 and labels 40 pixels apart.
        majorEvery = std::max(1L, static_cast<long>(n));
    }
    pixelStep = m_pixelsPerUnit * static_cast<float>(units);
    valueStep = m_valuePerUnit * static_cast<float>(units);
}

void SE_Ruler::OnCreateInit()
{
    if (SE_View* super = GetSuperView()) {
        MoveViewTo(0, 0);
        // Takes the width of the superview's image, not of its frame, so the ruler spans the whole
        // scrollable content.
        ResizeViewTo(super->GetImageSize().w, kHeight);
    }
}

void SE_Ruler::DrawBackground(PL_DeviceContext& dc, const UT_Size& size)
{
    dc.ChangeBrush(0xC8D0D4);
    dc.ChangePen(0xC8D0D4, 1);
    dc.FillRect(UT_Rect(0, 0, size.w + 1, size.h));
    dc.ChangePen(0xFFFFFF, 1);
    dc.MoveTo(UT_Point(0, 0));
    dc.LineTo(UT_Point(0, size.h - 1));
    dc.ChangePen(0x404040, 1);
    dc.MoveTo(UT_Point(0, size.h - 1));
    dc.LineTo(UT_Point(size.w, size.h - 1));
    dc.ChangePen(0x808080, 1);
    dc.MoveTo(UT_Point(0, size.h - 2));
    dc.LineTo(UT_Point(size.w, size.h - 2));
}

void SE_Ruler::DrawRangeBar(PL_DeviceContext& dc, const UT_Size&)
{
    if (!m_model)
        return;
    float start = 0.0f;
    float stop = 0.0f;
    m_model->GetRange(start, stop);
    dc.ChangeBrush(0xE6EEF2);
    dc.ChangePen(0xE6EEF2, 1);
    dc.FillRect(UT_Rect(GetValuePosition(start) + 1, 4, GetValuePosition(stop) - 2, 14));
}

void SE_Ruler::DrawRangeDiamonds(PL_DeviceContext& dc, const UT_Size&)
{
    if (!m_model)
        return;
    float start = 0.0f;
    float stop = 0.0f;
    m_model->GetRange(start, stop);
    dc.ChangeBrush(0x000000);
    dc.ChangePen(0x000000, 1);
    for (const float value : {start, stop}) {
        const int x = GetValuePosition(value);
        // The diamond reaches 4 pixels to each side of the value, centred at y 8. OnMouseDown
        // accepts presses much further out, so the drawn shape is smaller than the area that takes
        // hold.
        dc.FillPolygon({UT_Point(x, 12), UT_Point(x + 4, 8), UT_Point(x, 4), UT_Point(x - 4, 8)});
    }
}

void SE_Ruler::OnDraw(PL_DeviceContext& dc)
{
    UT_Rect clip;
    if (!dc.GetClipRect(clip))
        return;
    const UT_Size size(std::max(clip.Width(), GetViewSize().w), GetViewSize().h);
    DrawBackground(dc, size);
    // The bar goes under the ticks and the diamonds go over them, so the ticks stay visible across
    // the range and do not cut through the markers.
    if (m_rangeShown)
        DrawRangeBar(dc, size);

    float pixelStep = 0.0f;
    float valueStep = 0.0f;
    long majorEvery = 1;
    CalcRulerDivision(pixelStep, valueStep, majorEvery);
    long first = 0;
    long last = 0;
    // Limits the loops to the ticks around the clip: with 15 pixels per step and a clip from 100
    // to 400 they run from 6 to 26. A step of zero would divide by zero, so then just tick 0 is
    // drawn.
    if (pixelStep > 0.0f) {
        first = static_cast<long>(std::trunc(clip.left / pixelStep));
        last = static_cast<long>(std::trunc(clip.right / pixelStep));
    }
    dc.ChangePen(0x404040, 1);
    const int h = size.h;
    for (long i = first; i <= last; ++i) {
        const auto x = static_cast<int>(std::trunc(static_cast<float>(i) * pixelStep));
        const bool labelled = i % majorEvery == 0;
        dc.MoveTo(UT_Point(x, labelled ? 0 : 3 * h / 4 - 1));
        dc.LineTo(UT_Point(x, h - 1));
    }
    if (m_rangeShown)
        DrawRangeDiamonds(dc, size);

    dc.ChangeFont(PL_DeviceContext::kSmallFont);
    for (long i = first; i <= last; ++i) {
        if (i % majorEvery != 0)
            continue;
        const float x = static_cast<float>(i) * pixelStep;
        // Leaves out a label that would start at the right edge and have no room.
        if (!(x + 5.0f < static_cast<float>(size.w)))
            continue;
        const float value = static_cast<float>(i) * valueStep + m_origin;
        const QString text = QString::asprintf("%.*f", m_decimals, static_cast<double>(value));
        dc.DrawText(UT_String(text), UT_Point(static_cast<int>(std::trunc(x + 2.0f)), h - 8), 0x000000);
    }
}

void SE_Ruler::OnMouseDown(int x, int y)
{
    // The vertical limits match the band in which the range bar is drawn; the second press of a
    // double click is ignored.
    if (!m_rangeShown || !m_model || sClickCount != 1 || y < 4 || y > 14)
        return;
    float start = 0.0f;
    float stop = 0.0f;
    m_model->GetRange(start, stop);
    // The start marker is tested first and wins when both are in reach: with markers at 100 and
    // 110, a press at 108 takes the start.
    if (std::abs(x - GetValuePosition(start)) < kRulerGrabDistance)
        m_dragMode = 1;
    else if (std::abs(x - GetValuePosition(stop)) < kRulerGrabDistance)
        m_dragMode = 2;
    if (m_dragMode != 0) {
        // Computed the same way as in OnPulse, so a press without movement does not make the
        // marker jump to the cursor.
        m_lastValue = static_cast<int>(std::trunc(CalcValue(x))) + 1;
        StartPulse();
    }
}

void SE_Ruler::OnPulse()
{
    if (m_dragMode == 0 || !m_model) {
        StopPulse();
        return;
    }
    UT_Point cursor;
    if (!GetCursorPosition(cursor))
        return;
    // Keeps the window coordinates, because CWnd2ViewPoint changes its argument in place and the
    // scrolling below needs the original point.
    UT_Point window = cursor;
    CWnd2ViewPoint(cursor);
    int v = static_cast<int>(std::trunc(CalcValue(cursor.x))) + 1;
    bool changed = false;
    if (v != m_lastValue) {
        float start = 0.0f;
        float stop = 0.0f;
        m_model->GetRange(start, stop);
        if (m_dragMode == 2) {
            // Keeps the stop at least 1 above the start and below the maximum. With start 10 and
            // maximum 50, a cursor value of 7 becomes 11 and 50 becomes 49. The maximum is applied
            // last, so it wins if both limits collide.
            if (start >= static_cast<float>(v))
                v = static_cast<int>(std::trunc(start + 1.0f));
            if (static_cast<float>(v) >= m_maximum)
                v = static_cast<int>(std::trunc(m_maximum - 1.0f));
            // Compared after the limits, so a cursor held beyond them does not write the same
            // range again and again.
            if (static_cast<float>(v) != stop) {
                m_model->SetRange(start, static_cast<float>(v));
                m_lastValue = v;
                changed = true;
            }
        } else {
            // The mirror case: the start stays at least 1 below the stop, then at least 1 above
            // the origin.
            if (static_cast<float>(v) >= stop)
                v = static_cast<int>(std::trunc(stop - 1.0f));
            if (m_origin >= static_cast<float>(v))
                v = static_cast<int>(std::trunc(m_origin + 1.0f));
            if (static_cast<float>(v) != start) {
                m_model->SetRange(static_cast<float>(v), stop);
                m_lastValue = v;
                changed = true;
            }
        }
    }
    bool scrolled = false;
    if (SE_View* super = GetSuperView()) {
        // The cursor in the superview's frame coordinates.
        super->CWnd2ViewPoint(window);
        const UT_Point image = super->GetImagePosition();
        // Runs even when the cursor rests. Beyond the frame the image keeps moving under it, so
        // the next pulse finds a new value and the marker follows without a mouse move.
        scrolled = super->AutoScrollImage(UT_Point(window.x - image.x, window.y - image.y));
    }
    if (changed || scrolled)
        Refresh(true);
}

void SE_Ruler::OnMouseUp(int, int)
{
    // Back to no drag, so that a later pulse would stop itself and the next press chooses its
    // marker afresh.
    m_dragMode = 0;
    StopPulse();
}
