/*
 * Draws the band above the tracks and lets the user drag the current frame and the two edges of
 * the playback range. TL_TimelineRuler stores frames, while its children work in cells: the
 * setters convert with CellOf on the way down, and OnNotified converts back with FrameOf when a
 * child reports a drag. A press is offered to one child, and the control that it returns comes
 * back as the capture argument, by which later moves and the release are routed. The children
 * share the band's full size, so mouse positions are handed to them unshifted.
 */
#include "TL_TimelineRuler.h"

#include "TL_BasicWindow.h"
#include "TL_GraphicToolbox.h"
#include "TL_TimelineMapper.h"

#include <algorithm>

namespace {

constexpr unsigned long kMarkerRed = 0x000000FF;
constexpr unsigned long kMarkerLight = 0x00C4C4FF;
constexpr unsigned long kMarkerDark = 0x00000080;
constexpr unsigned long kDiamondBlack = 0x00000000;

// Each of red, green and blue moved by delta, held within 0 ... 255.
unsigned long ShiftColour(unsigned long colour, int delta)
{
    unsigned long out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Clamping per component keeps a carry out of the neighbouring byte: 250 + 13 becomes 255,
        // and 20 - 27 becomes 0.
        const int component = std::clamp(int((colour >> shift) & 0xFF) + delta, 0, 255);
        out |= static_cast<unsigned long>(component) << shift;
    }
    return out;
}

int LetterHeight(TL_GraphicToolbox* toolbox)
{
    int width = 0;
    int height = 0;
    toolbox->ComputeTextDimensions(12, UT_String("A"), width, height, 0);
    return height;
}

} // namespace

int TL_RangeBar::HalfZone() const
{
    // Half the cell at most, so the grips of a one-cell range do not overlap: with 5-pixel cells
    // the half zone is 2, and the grips cover -2 to 1 and 3 to 6 around edges 0 and 5.
    return std::min(m_cellWidth / 2, 4);
}

bool TL_RangeBar::OverEnd(int x, int y) const
{
    // The end edge is the right side of the last cell: cell 9 at width 8 gives 80, gripped from 76
    // to 83. The cast comes before the + 1 and the product, so neither can overflow int.
    const long long edge = (static_cast<long long>(m_maxCell) + 1) * m_cellWidth;
    return !m_locked && y >= 0 && y < GetHeight() && x >= edge - HalfZone() && x < edge + HalfZone();
}

bool TL_RangeBar::OverStart(int x, int y) const
{
    const long long edge = static_cast<long long>(m_minCell) * m_cellWidth;
    return !m_locked && y >= 0 && y < GetHeight() && x >= edge - HalfZone() && x < edge + HalfZone();
}

bool TL_RangeBar::TestIfOverSelector(int x, int y) const
{
    return OverEnd(x, y) || OverStart(x, y);
}

void TL_RangeBar::ShowStretchCursor()
{
    if (TL_BasicWindow* window = GetBasicWindow())
        window->ChangeCursor(TL_BasicWindow::Cursor::kLeftRightCursor);
}

TL_VisualControl* TL_RangeBar::OnLeftButtonDown(int x, int y, Flags)
{
    if (m_locked)
        return nullptr;
    if (!OverEnd(x, y) && !OverStart(x, y))
        return nullptr;
    // The end is asked first and wins where both grips match. The choice is stored here and holds
    // for the whole drag, even when the pointer crosses the other edge.
    m_draggingEnd = OverEnd(x, y);
    ShowStretchCursor();
    if (GetBasicWindow())
        GetBasicWindow()->StartMouseCapture();
    return this;
}

void TL_RangeBar::MoveDragged(int x)
{
    const int cellWidth = std::max(m_cellWidth, 1);
    // The end is held to the last pixel of the bar and the start to pixel 0; MoveEnd and MoveStart
    // then keep the two edges from passing each other.
    if (m_draggingEnd)
        MoveEnd(std::min(x, GetWidth() - 1) / cellWidth);
    else
        MoveStart(std::max(x, 0) / cellWidth);
}

void TL_RangeBar::MoveStart(int cell)
{
    // The start stops at the end cell, so a dragged range keeps at least one cell.
    m_minCell = std::min(std::max(cell, 0), m_maxCell);
    Refresh();
    NotifyListeners(kRangeMoved);
}

void TL_RangeBar::MoveEnd(int cell)
{
    if (cell == m_maxCell)
        return;
    m_maxCell = std::max(cell, m_minCell);
    Refresh();
    NotifyListeners(kRangeMoved);
}

void TL_RangeBar::OnMouseMove(int x, int y, Flags, TL_VisualControl* capture)
{
    if (capture == this) {
        ShowStretchCursor();
        MoveDragged(x);
    }
    if (!m_locked && TestIfOverSelector(x, y))
        ShowStretchCursor();
}

void TL_RangeBar::OnLeftButtonUp(int x, int, Flags, TL_VisualControl* capture)
{
    // The release counts as a last drag step, so the edge ends at the release position even if no
    // move event came for it.
    if (capture == this)
        MoveDragged(x);
}

void TL_RangeBar::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int, int width, int)
{
    const int x0 = originX + GetPositionX();
    const int top = originY + GetPositionY();
    const int h = GetHeight();
    const int from = x0 + std::max(left, 0);
    const unsigned long face = toolbox->GetFaceColor();
    toolbox->DrawSolidRectangle(from, top + 1, width, h - 3, face);
    toolbox->DrawLine(from, top, from + width - 1, top, toolbox->GetHilightColor(), 1);
    toolbox->DrawLine(from, top + h - 1, from + width - 1, top + h - 1, toolbox->GetDarkShadowColor(), 1);
    toolbox->DrawLine(from, top + h - 2, from + width - 1, top + h - 2, toolbox->GetShadowColor(), 1);
    // The part after the scene is painted over the face, beginning at the last cell or at the
    // drawn strip, whichever is further right.
    const int shadeFrom = std::max(x0 + m_lastCell * m_cellWidth, from);
    if (shadeFrom < from + width)
        toolbox->DrawSolidRectangle(shadeFrom, top + 1, from + width - shadeFrom, h - 3,
                                    ShiftColour(face, -27));

    const int t = LetterHeight(toolbox);
    // A box that runs out of the strip is cut one pixel beyond it on either side, so that the
    // border of the cut side is not seen inside the strip.
    const int boxLeft = std::max(x0 + m_minCell * m_cellWidth, from - 1);
    const int boxRight = std::min(x0 + (m_maxCell + 1) * m_cellWidth, from + width + 1);
    if (boxRight > boxLeft)
        toolbox->DrawBox(boxLeft, top + h - 7 - t, boxRight - boxLeft, t, toolbox->GetHilightColor(),
                         ShiftColour(face, 13), toolbox->GetShadowColor(), true, true, true, true, 0);
    if (m_locked)
        return;
    // The diamonds fill the middle half of the box's height. With t = 12 the box runs from h - 19
    // to h - 7 and the diamonds from h - 16 to h - 10, 3 pixels to each side of the edge.
    const int y0 = top + h - 7 - (t * 3) / 4;
    for (int edge : {m_minCell * m_cellWidth, (m_maxCell + 1) * m_cellWidth}) {
        const int cx = x0 + edge;
        int diamond[4][2] = {{cx, y0}, {cx + t / 4, y0 + t / 4}, {cx, y0 + t / 2}, {cx - t / 4, y0 + t / 4}};
        toolbox->DrawSolidPolygon(diamond, 4, kDiamondBlack);
    }
}

TL_VisualControl* TL_CurrentFrameSelector::OnLeftButtonDown(int x, int y, Flags)
{
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return nullptr;
    const int cell = std::clamp(x / std::max(GetCellWidth(), 1), GetMinCellIndex(), GetMaxCellIndex());
    if (cell != GetCursorPosition())
        SetCursorPosition(cell, true);
    if (GetBasicWindow())
        GetBasicWindow()->StartMouseCapture();
    // Sent after the cursor has its new cell, and sent even if the cell is the same, so a plain
    // click is also reported as a drag start and a position.
    NotifyListeners(kDragStarted);
    NotifyListeners(kPositionChanged);
    return this;
}

void TL_CurrentFrameSelector::OnMouseMove(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture == this)
        SetNewVisualPos(x);
}

void TL_CurrentFrameSelector::OnMouseTimer(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture == this)
        SetNewVisualPos(x);
}

void TL_CurrentFrameSelector::OnLeftButtonUp(int x, int, Flags, TL_VisualControl* capture)
{
    if (capture != this)
        return;
    // Moves to the release position first, so listeners that hear kDragEnded find the cursor where
    // it was let go.
    SetNewVisualPos(x);
    NotifyListeners(kDragEnded);
}

void TL_CurrentFrameSelector::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int, int)
{
    const int cw = GetCellWidth();
    const int cellLeft = originX + GetPositionX() + GetCursorPosition() * cw;
    const int top = originY + GetPositionY();
    const int bottom = top + GetHeight() - 1;
    // Cells wider than 7 pixels get a 7-pixel marker in the middle: at width 20 it covers 6 to 12
    // with its tip at 9. Narrower cells get one pixel less than the cell: at width 5 it covers 0
    // to 3 with its tip at 1.
    const int left = cw > 7 ? cellLeft + (cw - 8) / 2 : cellLeft;
    const int right = left + (cw > 7 ? 7 : cw - 1) - 1;
    const int tip = cellLeft + (cw - 2) / 2;
    int marker[5][2] = {{left, top}, {right, top}, {right, bottom - 6}, {tip, bottom}, {left, bottom - 6}};
    toolbox->DrawSolidPolygon(marker, 5, kMarkerRed);
    toolbox->DrawLine(left, top, right, top, kMarkerLight, 1);
    toolbox->DrawLine(left, top, left, bottom - 6, kMarkerLight, 1);
    toolbox->DrawLine(right, top, right, bottom - 6, kMarkerDark, 1);
    toolbox->DrawLine(right, bottom - 6, tip, bottom, kMarkerDark, 1);
    toolbox->DrawLine(left, bottom - 6, tip, bottom, kMarkerDark, 1);
}

TL_TimelineRuler::TL_TimelineRuler(TL_VisualControl* parent) : TL_GenericVisualControl(parent)
{
    m_rangeBar.AddListener(*this);
    m_cursor.AddListener(*this);
    // The base version sets just the band's own size; the children get theirs from SetSize,
    // usually through SetCellWidth.
    TL_GenericVisualControl::SetSize(0, kHeight);
}

void TL_TimelineRuler::SetMapper(TL_TimelineMapper* mapper)
{
    // Cells already handed to the children keep the old mapping until the frame setters or
    // SetCellWidth run again.
    m_mapper = mapper;
    m_ruler.SetCellMapper(mapper);
}

void TL_TimelineRuler::SetBasicWindow(TL_BasicWindow* window)
{
    TL_GenericVisualControl::SetBasicWindow(window);
    m_rangeBar.SetBasicWindow(window);
    m_ruler.SetBasicWindow(window);
    m_cursor.SetBasicWindow(window);
}

void TL_TimelineRuler::SetSize(int width, int height)
{
    TL_GenericVisualControl::SetSize(width, height);
    m_rangeBar.SetSize(width, height);
    m_ruler.SetSize(width, height);
    m_cursor.SetSize(width, height);
    // Index of the last cell that fits whole: 800 pixels at width 8 give 99.
    m_cursor.SetMaxCellIndex(width / std::max(GetCellWidth(), 1) - 1);
}

void TL_TimelineRuler::SetCellWidth(int cellWidth)
{
    // The widths go first, since SetSize reads the cell width back from m_ruler. The frames are
    // then set again to themselves, which recomputes the children's cells from them.
    m_ruler.SetCellWidth(cellWidth);
    m_rangeBar.SetCellWidth(cellWidth);
    m_cursor.SetCellWidth(cellWidth);
    SetSize(cellWidth * kWidthInCells, kHeight);
    SetCurrentFrame(m_currentFrame, false);
    SetStartFrameRange(m_rangeStart);
    SetEndFrameRange(m_rangeEnd);
    SetLastFrame(m_lastFrame);
}

int TL_TimelineRuler::CellOf(int frame) const
{
    return m_mapper ? m_mapper->GetMappedIndex(frame) : frame;
}

int TL_TimelineRuler::FrameOf(int cell) const
{
    return m_mapper ? m_mapper->GetReverseMappedIndex(cell) : cell;
}

void TL_TimelineRuler::SetCurrentFrame(int frame, bool redraw)
{
    m_currentFrame = frame;
    m_cursor.SetCursorPosition(CellOf(frame), redraw);
}

void TL_TimelineRuler::SetStartFrameRange(int frame)
{
    m_rangeStart = frame;
    m_rangeBar.SetMinCellIndex(CellOf(frame));
}

void TL_TimelineRuler::SetEndFrameRange(int frame)
{
    m_rangeEnd = frame;
    m_rangeBar.SetMaxCellIndex(CellOf(frame));
}

void TL_TimelineRuler::SetLastFrame(int frame)
{
    m_lastFrame = frame;
    m_rangeBar.SetLastCell(CellOf(frame));
}

int TL_TimelineRuler::GetMinimalWidth() const
{
    // With the furthest cell at 47 and width 8 this gives 384. The end of the scene is not
    // counted.
    const int cells =
        std::max({m_rangeBar.GetMaxCellIndex(), m_rangeBar.GetMinCellIndex(), m_cursor.GetCursorPosition()});
    // Wide enough for the whole of the last cell.
    return GetCellWidth() * (cells + 1);
}

TL_VisualControl* TL_TimelineRuler::OnLeftButtonDown(int x, int y, Flags flags)
{
    // Where the cursor marker lies on a range edge, the cursor gets the press.
    if (m_rangeBar.TestIfOverSelector(x, y) && !m_cursor.TestIfOverSelector(x, y))
        return m_rangeBar.OnLeftButtonDown(x, y, flags);
    return m_cursor.OnLeftButtonDown(x, y, flags);
}

void TL_TimelineRuler::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (capture == &m_cursor)
        m_cursor.OnLeftButtonUp(x, y, flags, capture);
    else if (capture == &m_rangeBar)
        m_rangeBar.OnLeftButtonUp(x, y, flags, capture);
}

void TL_TimelineRuler::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (capture == &m_cursor) {
        m_cursor.OnMouseMove(x, y, flags, capture);
        return;
    }
    // Over the cursor's cell the range bar is not told of the move, so it shows no stretch cursor
    // there; a range drag in progress is still passed on.
    const bool onCursorCell = std::max(x, 0) / std::max(GetCellWidth(), 1) == m_cursor.GetCursorPosition();
    if (!onCursorCell || capture == &m_rangeBar)
        m_rangeBar.OnMouseMove(x, y, flags, capture);
}

void TL_TimelineRuler::OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (capture == &m_cursor)
        m_cursor.OnMouseTimer(x, y, flags, capture);
}

void TL_TimelineRuler::OnNotified(TL_Notifier* sender, int id)
{
    // The frames are brought up to date before the id is relayed, so listeners can read them from
    // this object. Drag start and end leave m_currentFrame as it is; kPositionChanged carries the
    // change.
    if (sender == &m_cursor && id == TL_DragSelector::kPositionChanged)
        m_currentFrame = FrameOf(m_cursor.GetCursorPosition());
    else if (sender == &m_rangeBar) {
        m_rangeStart = FrameOf(m_rangeBar.GetMinCellIndex());
        m_rangeEnd = FrameOf(m_rangeBar.GetMaxCellIndex());
    }
    NotifyListeners(id);
}

void TL_TimelineRuler::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top,
                            int width, int height)
{
    const int x = originX + GetPositionX();
    const int y = originY + GetPositionY();
    // Back to front: the cursor comes last and lies over the ruler and the range.
    for (TL_VisualControl* child :
         {static_cast<TL_VisualControl*>(&m_rangeBar), static_cast<TL_VisualControl*>(&m_ruler),
          static_cast<TL_VisualControl*>(&m_cursor)})
        child->Draw(toolbox, x, y, left - child->GetPositionX(), top - child->GetPositionY(), width, height);
}
