// The toolkit's small drawn controls: image button, check box, collapse
// triangle, drag selector, ruler and zoom slider.

#include "TL_BasicWindow.h"
#include "TL_Bitmap.h"
#include "TL_CollapseExpandControl.h"
#include "TL_DragSelector.h"
#include "TL_GraphicToolbox.h"
#include "TL_ImageButton.h"
#include "TL_IndexMapper.h"
#include "TL_RadioButton.h"
#include "TL_Ruler.h"
#include "TL_ScaleFactorSelector.h"
#include "UI_QuorrelStyle.h"
#include "UT_TimeUnits.h"

#include <algorithm>

namespace {

// The coordinates are the control's own, so its position plays no part. The right and bottom edges
// are outside: a control 20 wide accepts x from 0 to 19.
bool TL_InsideControl(const TL_VisualControl& control, int x, int y)
{
    return x >= 0 && x < control.GetWidth() && y >= 0 && y < control.GetHeight();
}

} // namespace

TL_VisualControl* TL_ImageButton::OnLeftButtonDown(int x, int y, Flags)
{
    if (TL_InsideControl(*this, x, y)) {
        // The state flips before listeners are told, so one that reads it while being notified
        // sees the new value.
        m_state = !m_state;
        Refresh();
        NotifyListeners(0);
    }
    // No control is returned, so a press captures nothing and the click is complete as soon as the
    // button goes down.
    return nullptr;
}

void TL_ImageButton::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int, int)
{
    const int x = originX + GetPositionX();
    const int y = originY + GetPositionY();
    const unsigned long dark = toolbox->GetDarkShadowColor();
    const unsigned long light = toolbox->GetHilightColor();
    // The two edge colours change places with the state, which is what makes the on and off looks
    // differ.
    toolbox->DrawBox(x, y, GetWidth(), GetHeight(), m_state ? dark : light, toolbox->GetFaceColor(),
                     m_state ? light : dark, true, true, true, true, 0);
    // The bitmap is centred: 16 pixels wide in a button of 20, it starts 2 pixels in. One larger
    // than the button gets a negative offset and overhangs on both sides.
    if (m_bitmap && m_bitmap->GetImplementation())
        toolbox->DrawBitmap(x + (GetWidth() - m_bitmap->GetImplementation()->GetWidth()) / 2,
                            y + (GetHeight() - m_bitmap->GetImplementation()->GetHeight()) / 2, *m_bitmap);
}

TL_RadioButton::TL_RadioButton(TL_VisualControl* parent) : TL_GenericVisualControl(parent)
{
    // The style is asked for the size once, here, and the control does not ask again.
    const QSize size = UI_QuorrelStyle::CheckBoxSizeHint();
    SetSize(size.width(), size.height());
}

// Every press that arrives flips the state. The coordinates are not looked at, so whoever forwards
// the press decides whether the box was hit.
TL_VisualControl* TL_RadioButton::OnLeftButtonDown(int, int, Flags)
{
    m_state = !m_state;
    Refresh();
    NotifyListeners(0);
    return nullptr;
}

void TL_RadioButton::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int, int)
{
    toolbox->DrawCheckBox(originX + GetPositionX(), originY + GetPositionY(), GetWidth(), GetHeight(), true,
                          m_state);
}

TL_CollapseExpandControl::TL_CollapseExpandControl(TL_VisualControl* parent) : TL_GenericVisualControl(parent)
{
    SetSize(kSize, kSize);
}

// Takes parent coordinates, unlike the mouse callbacks, since the control's position is part of
// the test. A control in state eNoChildren is never hit, just as Draw paints nothing for it.
bool TL_CollapseExpandControl::TestCollapseControlHit(int x, int y) const
{
    return m_state != eNoChildren && x >= GetPositionX() && x < GetPositionX() + kSize &&
           y >= GetPositionY() && y < GetPositionY() + kSize;
}

void TL_CollapseExpandControl::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int, int)
{
    const int x0 = originX + GetPositionX();
    const int y0 = originY + GetPositionY();
    const unsigned long dark = toolbox->GetDarkShadowColor();
    const unsigned long light = toolbox->GetHilightColor();
    if (m_state == eExpanded) {
        // The flat edge is on top and the tip at (x0 + 6, y0 + 10), so the triangle points down;
        // the collapsed one has its flat edge on the left and points right.
        int points[3][2] = {{x0, y0 + 3}, {x0 + 13, y0 + 3}, {x0 + 6, y0 + 10}};
        toolbox->DrawSolidPolygon(points, 3, toolbox->GetSelectionColor());
        toolbox->DrawLine(x0, y0 + 3, x0 + 13, y0 + 3, dark, 0);
        toolbox->DrawLine(x0, y0 + 4, x0 + 7, y0 + 11, dark, 0);
        toolbox->DrawLine(x0 + 13, y0 + 3, x0 + 7, y0 + 9, light, 0);
    } else if (m_state == eCollapsed) {
        int points[3][2] = {{x0 + 3, y0}, {x0 + 3, y0 + 13}, {x0 + 10, y0 + 6}};
        toolbox->DrawSolidPolygon(points, 3, toolbox->GetSelectionColor());
        toolbox->DrawLine(x0 + 3, y0, x0 + 3, y0 + 13, dark, 0);
        toolbox->DrawLine(x0 + 4, y0, x0 + 11, y0 + 7, dark, 0);
        toolbox->DrawLine(x0 + 4, y0 + 12, x0 + 10, y0 + 6, light, 0);
    }
}

// A press moves the cursor at once. If that changes the cell, listeners get kPositionChanged
// before kDragStarted. The returned pointer is what OnMouseMove and OnLeftButtonUp expect back as
// the capture; with any other capture they do nothing.
TL_VisualControl* TL_DragSelector::OnLeftButtonDown(int x, int y, Flags)
{
    if (!TL_InsideControl(*this, x, y))
        return nullptr;
    SetNewVisualPos(x);
    if (GetBasicWindow())
        GetBasicWindow()->StartMouseCapture();
    NotifyListeners(kDragStarted);
    return this;
}

void TL_DragSelector::OnMouseMove(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture == this)
        SetNewVisualPos(x);
}

void TL_DragSelector::OnLeftButtonUp(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture != this)
        return;
    NotifyListeners(kDragEnded);
    SetNewVisualPos(x);
}

bool TL_DragSelector::toSelect(int x, int y)
{
    return TestIfOverSelector(x, y);
}

bool TL_DragSelector::TestIfOverSelector(int x, int y) const
{
    // Widened before multiplying, because a far cell can pass the range of int: cell 100000 at
    // 30000 pixels each starts at 3000000000.
    const long long start = static_cast<long long>(m_cursor) * m_cellWidth;
    return x >= start && x < start + m_cellWidth && y >= 0 && y < GetHeight();
}

// Turns a pixel into a cell and keeps it within m_minCell and m_maxCell. With cells 10 wide, x =
// 57 gives cell 5, and a minimum of 8 raises that to 8. Returns false, without repainting or
// notifying, when the cell stays the same, so moving the mouse inside one cell is silent.
bool TL_DragSelector::SetNewVisualPos(int x)
{
    // A cell width of 0 or less would divide by zero: such cells are one pixel.
    int cell = std::max(x, 0) / std::max(m_cellWidth, 1);
    cell = std::max(cell, m_minCell);
    // The upper limit is applied last, so it wins if the two limits ever cross.
    cell = std::min(cell, m_maxCell);
    if (cell == m_cursor)
        return false;
    SetCursorPosition(cell, true);
    NotifyListeners(kPositionChanged);
    return true;
}

void TL_DragSelector::InvalidateCell(int cell)
{
    TL_BasicWindow* window = GetBasicWindow();
    if (!window)
        return;
    UT_Rect rect;
    rect.left = cell * m_cellWidth;
    rect.top = 0;
    rect.right = rect.left + m_cellWidth;
    rect.bottom = GetHeight();
    // The cell is clipped by every ancestor and converted to window coordinates. A cell scrolled
    // out of view comes back empty and causes no repaint.
    const UT_Rect visible = GetBaseVisibleRectangle(rect);
    if (visible.right > visible.left && visible.bottom > visible.top)
        window->Invalidate(visible);
}

// Stores the cell as given, with no limits applied and no listener told; SetNewVisualPos does both
// around this call.
void TL_DragSelector::SetCursorPosition(int cell, bool refresh)
{
    // The old cell has to be invalidated before m_cursor changes, or its highlight would stay on
    // screen.
    if (refresh)
        InvalidateCell(m_cursor);
    m_cursor = cell;
    if (refresh)
        InvalidateCell(m_cursor);
}

TL_Ruler::TL_Ruler(TL_VisualControl* parent) : TL_GenericVisualControl(parent)
{
    SetSize(0, kHeight);
}

void TL_Ruler::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int, int width, int)
{
    // The width is a divisor below, so a ruler without a positive cell width draws nothing.
    if (m_cellWidth <= 0)
        return;
    const int cw = m_cellWidth;
    const int rx = originX + GetPositionX();
    const int ry = originY + GetPositionY();
    const int height = GetHeight();
    const unsigned long shadow = toolbox->GetShadowColor();
    const UT_TimeUnits& units = UT_TimeUnits::GetInstance();
    // Just the cells near the area to repaint are visited. With cells 10 wide, left = 25 and width
    // = 30 give cells 2 to 6; the area ends in cell 5, and the extra one lets a wide label reach
    // back into it.
    const int first = left / cw;
    const int last = (left + width + cw - 1) / cw;
    for (int i = first; i <= last; ++i) {
        const int cellX = rx + i * cw;
        if (units.ShouldLabelCell(i)) {
            // Whether a cell gets a label depends on its own index; the mapper changes just the
            // frame shown in the text.
            const UT_String label(units.GetFrameLabel(m_mapper ? m_mapper->GetMappedFrame(i) : i));
            int labelWidth = 0;
            int labelHeight = 0;
            toolbox->ComputeTextDimensions(10, label, labelWidth, labelHeight, 0);
            // Centred on the cell and free to overhang it: a label 30 wide on a cell 10 wide
            // starts 10 pixels to the left of the cell.
            toolbox->DrawText(cellX + cw / 2 - labelWidth / 2, ry + 1, 10, label, shadow, 0);
        }
        toolbox->DrawLine(cellX + cw - 1, ry + height - 3, cellX + cw - 1, ry + height - 6, shadow, 0);
    }
}

TL_ScaleFactorSelector::TL_ScaleFactorSelector(TL_VisualControl* parent) : TL_GenericVisualControl(parent)
{
    SetSize(61, 16);
}

namespace {

// Converts a control coordinate to an offset along the track. Positions beyond either end stick to
// that end, so a drag may leave the control.
int TL_TrackPosition(int x)
{
    return std::clamp(x - TL_ScaleFactorSelector::kTrackStart, 0, TL_ScaleFactorSelector::kTrackLength);
}

} // namespace

TL_VisualControl* TL_ScaleFactorSelector::OnLeftButtonDown(int x, int y, Flags)
{
    if (x < 0 || x >= GetWidth() || y < 1 || y > 12)
        return nullptr;
    SetNewVisualPos(TL_TrackPosition(x));
    if (GetBasicWindow())
        GetBasicWindow()->StartMouseCapture();
    return this;
}

void TL_ScaleFactorSelector::OnMouseMove(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture == this)
        SetNewVisualPos(TL_TrackPosition(x));
}

void TL_ScaleFactorSelector::OnLeftButtonUp(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture == this)
        SetNewVisualPos(TL_TrackPosition(x));
}

void TL_ScaleFactorSelector::OnMouseWheel(int, int, int delta, int, Flags flags)
{
    // Without the command key the wheel is ignored here. With it, each event moves one increment,
    // whatever the size of delta.
    if (!flags.IsCommandPressed())
        return;
    if (delta > 0)
        IncrementPosition();
    else if (delta < 0)
        DecrementPosition();
}

// Steps must be given in order from 0. Index 0 starts a new list, the next index appends, and an
// index past the end is dropped.
void TL_ScaleFactorSelector::SetStepValue(int index, int value)
{
    if (index < static_cast<int>(m_stepValues.size()))
        m_stepValues.clear();
    if (index == static_cast<int>(m_stepValues.size()))
        m_stepValues.push_back(value);
}

// Indexes out of range give the nearest end, so with a single stored value Step(1) equals Step(0)
// and the range between them is zero.
int TL_ScaleFactorSelector::Step(int index) const
{
    if (m_stepValues.empty())
        return 0;
    return m_stepValues[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(m_stepValues.size()) - 1))];
}

// Maps a track offset to a value by linear interpolation, over the whole track when continuous and
// otherwise between neighbouring steps, each pair getting an equal stretch of track.
bool TL_ScaleFactorSelector::SetNewVisualPos(int p)
{
    p = std::clamp(p, 0, kTrackLength);
    if (m_continuous) {
        m_value = Step(0) + static_cast<int>((p / double(kTrackLength)) * (Step(1) - Step(0)));
    } else if (m_steps < 2) {
        m_value = Step(0);
    } else {
        // More steps than track pixels would leave segments of no length.
        const int s = std::max(static_cast<int>(double(kTrackLength) / (m_steps - 1)), 1);
        // i is the segment and r the offset in it: with s = 10, p = 25 gives i = 2 and r = 5,
        // halfway from step 2 to step 3.
        const int i = p / s;
        const int r = p % s;
        // Rounding s down can leave pixels at the end of the track, and these all give the last
        // step.
        if (i >= m_steps - 1)
            m_value = Step(m_steps - 1);
        else
            m_value = Step(i) + static_cast<int>((r / double(s)) * (Step(i + 1) - Step(i)));
    }
    Changed();
    return true;
}

// Rounds to the nearer of the two steps around the value, a tie going to the lower: between 10 and
// 20, 15 gives 10 and 16 gives 20. The steps must ascend for a value to fall between two of them.
int TL_ScaleFactorSelector::GetSteppedCurrentValue() const
{
    if (m_continuous)
        return m_value;
    for (int i = 0; i < m_steps - 1; ++i) {
        const int low = Step(i);
        const int high = Step(i + 1);
        if (low <= m_value && m_value < high)
            return (m_value - low) * 2 > high - low ? high : low;
    }
    return Step(m_steps - 1);
}

// Works on the value, not on track pixels, and stops at the last step. Once there, no repaint or
// notification follows.
void TL_ScaleFactorSelector::IncrementPosition()
{
    const int value = std::min(m_value + kIncrement, Step(m_steps - 1));
    if (value == m_value)
        return;
    m_value = value;
    Changed();
}

void TL_ScaleFactorSelector::DecrementPosition()
{
    const int value = std::max(m_value - kIncrement, Step(0));
    if (value == m_value)
        return;
    m_value = value;
    Changed();
}

// Call it after m_value is set, since listeners are told synchronously and may read it.
void TL_ScaleFactorSelector::Changed()
{
    Refresh();
    NotifyListeners(0);
}

void TL_ScaleFactorSelector::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int, int)
{
    if (!GetBasicWindow())
        return;
    toolbox->DrawMiniSlider(originX + GetPositionX(), originY + GetPositionY(), GetWidth() - 3, GetHeight(),
                            0, 100, m_value);
}
