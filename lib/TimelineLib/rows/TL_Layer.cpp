/*
 * Draws one row of the timeline, both its header with buttons, icon and name and its track of
 * cells, and handles clicks on the header. Draw stores the origin it was given, and the click
 * handlers rely on it to match the scrolled picture. DrawTrack paints the bar and the selection
 * first, the symbols over them and the drag ghost last. The drag methods only set the ghost and
 * the drop methods clear it, so the bar in m_track does not move here. The bar and the ghost are
 * kept in frames and become columns through the mapper.
 */
#include "TL_Layer.h"

#include "AS_CellIteratorObservable.h"
#include "GUT_Action.h"
#include "TL_BasicWindow.h"
#include "TL_Bitmap.h"
#include "TL_FrameSymbol.h"
#include "TL_GraphicToolbox.h"
#include "TL_TimelineMapper.h"
#include "UI_Accelerators.h"

#include <QWidget>

#include <algorithm>

namespace {

// Colours keep red in the low byte and blue in the high one: 0x000094DD has 0xDD = 221 red, 0x94 =
// 148 green and no blue.
constexpr unsigned long kOrangeFace = 0x000094DD;        // (221, 148, 0)
constexpr unsigned long kChildSelectedFace = 0x00A5E09C; // (156, 224, 165)
constexpr unsigned long kSelectedCellsGrey = 0x00A0A0A0; // (160, 160, 160)
constexpr int kNoteImage = 17;

// Works channel by channel so that a bright one stops at 255 instead of carrying into its
// neighbour. Raising 0x00F0A000 by 32 gives 0x00FFC020: 240 stops at 255, 160 becomes 192 and 0
// becomes 32.
unsigned long TL_RaiseChannels(unsigned long colour, int by)
{
    unsigned long result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel = std::min(255, int((colour >> shift) & 0xFF) + by);
        result |= static_cast<unsigned long>(channel) << shift;
    }
    return result;
}

} // namespace

TL_Layer::TL_Layer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
                   bool collapsed, bool childrenShown, int trackStart, int trackFrames, int,
                   unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                   const UT_String& annotation, bool special, bool excluded, bool locked)
    : TL_GenericVisualControl(parent), m_name(name), m_depth(depth), m_locked(locked),
      m_track(trackStart, trackFrames, barColor, hasBackground, backgroundColor), m_visibility(nullptr),
      m_collapse(nullptr), m_annotation(annotation), m_special(special), m_excluded(excluded)
{
    m_visibility.SetState(visible);
    m_collapse.SetState(!hasChildren ? TL_CollapseExpandControl::eNoChildren
                        : collapsed  ? TL_CollapseExpandControl::eCollapsed
                                     : TL_CollapseExpandControl::eExpanded);
    m_collapse.SetShowChildState(childrenShown ? TL_CollapseExpandControl::eChildrenShown
                                               : TL_CollapseExpandControl::eChildrenHidden);
    // The base SetSize is named because the row's own would also place the controls, which is done
    // once at the end. The height has to be set first, since PlaceInnerControls centres them in
    // it.
    TL_GenericVisualControl::SetSize(0, TL_LAYER_HEIGHT);
    m_visibility.SetParent(this);
    m_collapse.SetParent(this);
    PlaceInnerControls();
}

TL_Layer::~TL_Layer()
{
    delete m_renameField.data();
}

// The collapse button moves right by one TL_LAYER_INDENT per level below the first, so depth 1 has
// no indent and depth 3 has two steps. A change of depth or height has to run this again, as
// SetDepth and SetSize do.
void TL_Layer::PlaceInnerControls()
{
    const int height = GetHeight();
    m_visibility.SetPosition(10, (height - m_visibility.GetHeight()) / 2);
    m_collapse.SetPosition((m_depth * TL_LAYER_INDENT - TL_LAYER_INDENT) + GetButtonWidth() + 17,
                           (height - m_collapse.GetHeight()) / 2);
}

void TL_Layer::SetDepth(int depth)
{
    m_depth = depth;
    PlaceInnerControls();
}

void TL_Layer::SetBasicWindow(TL_BasicWindow* window)
{
    m_visibility.SetBasicWindow(window);
    m_collapse.SetBasicWindow(window);
    if (m_renameField) {
        auto* native = window && window->GetImplementation()
                           ? static_cast<QWidget*>(window->GetImplementation()->GetNativeWindow())
                           : nullptr;
        // Qt deletes a widget's children with it, so the field moves to the new window's widget,
        // or to no parent when there is none, instead of staying tied to the old one.
        m_renameField->setParent(native);
    }
    TL_GenericVisualControl::SetBasicWindow(window);
}

void TL_Layer::SetSize(int width, int height)
{
    TL_GenericVisualControl::SetSize(width, height);
    PlaceInnerControls();
}

void TL_Layer::SetCollapsed(bool collapsed)
{
    m_collapse.SetState(collapsed ? TL_CollapseExpandControl::eCollapsed
                                  : TL_CollapseExpandControl::eExpanded);
}

void TL_Layer::SetShowChildElements(bool shown)
{
    m_collapse.SetShowChildState(shown ? TL_CollapseExpandControl::eChildrenShown
                                       : TL_CollapseExpandControl::eChildrenHidden);
}

void TL_Layer::SetHasChildsAndCollapsed(bool hasChildren, bool collapsed, bool hasChildToggle,
                                        bool childrenShown)
{
    m_collapse.SetState(!hasChildren ? TL_CollapseExpandControl::eNoChildren
                        : collapsed  ? TL_CollapseExpandControl::eCollapsed
                                     : TL_CollapseExpandControl::eExpanded);
    m_collapse.SetShowChildState(!hasChildToggle ? TL_CollapseExpandControl::eNoChildState
                                 : childrenShown ? TL_CollapseExpandControl::eChildrenShown
                                                 : TL_CollapseExpandControl::eChildrenHidden);
}

// Makes the image on first use and keeps it in the slot, which owns it, so callers must not delete
// the result. Null comes back while the row has no window, and the next call tries again.
TL_Bitmap* TL_Layer::SharedImage(std::unique_ptr<TL_Bitmap>& slot, int id) const
{
    if (slot)
        return slot.get();
    TL_BasicWindow* window = GetBasicWindow();
    TL_BasicWindowImplementation* implementation = window ? window->GetBasicImplementation() : nullptr;
    if (!implementation)
        return nullptr;
    // A window that cannot make the image leaves the slot for the next one.
    TL_BitmapImplementation* picture = implementation->CreateBitmapImplementation(id);
    if (!picture)
        return nullptr;
    slot = std::make_unique<TL_Bitmap>(picture);
    return slot.get();
}

TL_Bitmap* TL_Layer::GetNoteImage() const
{
    // One static slot serves all rows: the first row able to make the image makes it for the
    // others.
    static std::unique_ptr<TL_Bitmap> image;
    return SharedImage(image, kNoteImage);
}

namespace {

int TL_WidthOf(const TL_Bitmap* bitmap)
{
    return bitmap ? bitmap->GetWidth() : 0;
}

int TL_HeightOf(const TL_Bitmap* bitmap)
{
    return bitmap ? bitmap->GetHeight() : 0;
}

} // namespace

// The name's left edge, counted from the row's left. It has to equal the offset at which Draw puts
// the text, or double clicks would miss the name and the rename field would open beside it.
int TL_Layer::NameX() const
{
    return GetButtonWidth() + 12 + (m_depth * TL_LAYER_INDENT - TL_LAYER_INDENT) + m_collapse.GetWidth() +
           TL_WidthOf(GetLayerImage()) + 14;
}

void TL_Layer::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int width, int)
{
    const int rowLeft = originX + GetPositionX();
    const int rowTop = originY + GetPositionY();
    const int H = GetHeight();
    const int W = GetWidth();
    const int indent = m_depth * TL_LAYER_INDENT - TL_LAYER_INDENT;
    const int buttonWidth = GetButtonWidth();

    // The visibility column stays at the left of what shows of the row.
    int L = rowLeft;
    if (GetParent()) {
        const UT_Rect visible = GetBaseVisibleRectangle(UT_Rect(0, 0, W, H));
        // A row scrolled to rowLeft -40 with visible.left 0 gets L = 0, so the column is pinned
        // while the rest of the row slides under it. An empty visible rectangle is ignored and
        // leaves L at the row's edge.
        if (visible.right > visible.left)
            L = std::max(rowLeft, visible.left);
    }

    // An open rename field is a separate widget, so it is moved along with each repaint. It keeps
    // its left edge and height: with rowLeft 0, width 300 and left 100 it becomes 198 wide, ending
    // 2 pixels early.
    if (m_renameField && m_renameField->IsActive()) {
        const QRect geometry = m_renameField->geometry();
        m_renameField->setGeometry(geometry.left(), rowTop, rowLeft + width - 2 - geometry.left(),
                                   geometry.height());
    }

    unsigned long text;
    unsigned long face;
    // The locked colour wins over the other text colours. Orange marks a selected row that is not
    // the current one, and the lighter face of an excluded row shows only while it is not
    // selected.
    if (m_selected) {
        text = m_locked ? kLockedTextColor : toolbox->GetSelectedTextColor();
        face = m_current ? toolbox->GetSelectionColor() : kOrangeFace;
    } else {
        face = m_childSelected ? kChildSelectedFace : toolbox->GetFaceColor();
        if (m_excluded)
            face = TL_RaiseChannels(face, 32);
        text = m_locked ? kLockedTextColor : toolbox->GetTextColor();
    }
    const unsigned long light = toolbox->GetHilightColor();
    const unsigned long shadow = toolbox->GetShadowColor();

    toolbox->DrawBox(rowLeft, rowTop, W, H, light, face, shadow, true, true, true, true, 0);
    m_collapse.Draw(toolbox, rowLeft, rowTop, 0, 0, m_collapse.GetWidth(), m_collapse.GetHeight());

    const int afterCollapse = rowLeft + (buttonWidth + 12) + indent + m_collapse.GetWidth();
    TL_Bitmap* icon = GetLayerImage();
    if (icon)
        toolbox->DrawBitmap(afterCollapse + 7, rowTop + (H - icon->GetHeight()) / 2, *icon);
    toolbox->DrawText(afterCollapse + TL_WidthOf(icon) + 14, rowTop + 2, H - 8, m_name, text,
                      m_special ? TL_GraphicToolbox::kItalic : 0);

    const int V = buttonWidth + 12;
    // Drawn after the name and the collapse button so that it covers what has scrolled under it.
    toolbox->DrawBox(L, rowTop, V, H, light, face, shadow, true, true, true, true, 0);
    // Paints over the box's right border; the two short lines then carry the light and dark edges
    // across the gap, so the column joins the row without a vertical seam.
    toolbox->DrawSolidRectangle(L + V - 1, rowTop, 1, H, face);
    toolbox->DrawLine(L + V - 1, rowTop, L + V, rowTop, light, 0);
    toolbox->DrawLine(L + V - 2, rowTop + H - 1, L + V, rowTop + H - 1, shadow, 0);
    m_visibility.Draw(toolbox, L, rowTop, 0, 0, m_visibility.GetWidth(), m_visibility.GetHeight());

    if (!m_annotation.empty()) {
        if (TL_Bitmap* note = GetNoteImage())
            toolbox->DrawBitmap(L + buttonWidth + 2, rowTop + (H - note->GetHeight()) / 2, *note);
    }

    if (m_lineMode == eLineTop)
        toolbox->DrawLine(rowLeft, rowTop, rowLeft + W, rowTop, toolbox->GetSelectionColor(), 0);
    else if (m_lineMode == eLineBottom)
        toolbox->DrawLine(rowLeft, rowTop + H - 1, rowLeft + W, rowTop + H - 1, toolbox->GetSelectionColor(),
                          0);

    m_lastDrawX = originX;
    m_lastDrawY = originY;
}

TL_VisualControl* TL_Layer::OnLeftButtonDown(int x, int y, Flags flags)
{
    // x counts from the row's left while the column is drawn at the visible left, so the scroll is
    // taken off: with m_lastDrawX = -40 and the button at 10, the hit range begins at 50.
    const int left = m_visibility.GetPositionX() - m_lastDrawX;
    const int right = m_visibility.GetPositionX() + GetButtonWidth() - m_lastDrawX - 10;
    const int top = m_visibility.GetPositionY();
    if (x >= left && x < right && y >= top && y < top + m_visibility.GetHeight())
        m_visibility.OnLeftButtonDown(x, y, flags);
    return nullptr;
}

void TL_Layer::OnLeftDoubleClick(int x, int y, Flags)
{
    const int H = GetHeight();
    TL_Bitmap* note = GetNoteImage();
    const int noteWidth = TL_WidthOf(note);
    const int noteHeight = TL_HeightOf(note);
    const int nx = NameX();
    if (x >= nx && x < GetWidth() - noteWidth - 10) {
        if (!m_renameField) {
            TL_BasicWindow* window = GetBasicWindow();
            auto* native = window && window->GetImplementation()
                               ? static_cast<QWidget*>(window->GetImplementation()->GetNativeWindow())
                               : nullptr;
            m_renameField = new GUT_RenameLineEdit(native, QStringLiteral("TL_LayerRename"));
        }
        // The field opens with the current level's name from the global iterator, not with m_name.
        m_renameField->Activate(AS_GlobalCellIteratorObservable.GetCurrentLevelName());
        const UT_Rect visible = GetVisibleRectangle(UT_Rect(0, 0, GetWidth(), H));
        const int left = m_lastDrawX + GetPositionX() + nx;
        m_renameField->setGeometry(left, m_lastDrawY + GetPositionY(), (visible.right - visible.left) - left,
                                   H - 1);
        return;
    }
    const int buttonRight = m_visibility.GetPositionX() + GetButtonWidth() - m_lastDrawX;
    // Starts where Draw puts the note: PlaceInnerControls sets the button at x = 10, so
    // buttonRight - 8 is the button width plus 2, shifted by the scroll. Only an annotated row is
    // tested, since the note is drawn only there.
    if (!m_annotation.empty() && x >= buttonRight - 8 && x < buttonRight + noteWidth - 10 &&
        y >= (H - noteHeight) / 2 && y < (H + noteHeight) / 2) {
        UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
        GUT_Action* action = table ? table->GetAction(QStringLiteral("insertElementAnnotation")) : nullptr;
        if (action) {
            action->validateAction();
            if (action->isEnabled())
                action->activateAction();
        }
    }
}

int TL_Layer::GetMinimalWidth() const
{
    // Measured 4 points larger than the drawn name, which leaves it room.
    TL_GraphicToolbox measure(nullptr, nullptr);
    int nameWidth = 0;
    int nameHeight = 0;
    measure.ComputeTextDimensions(GetHeight() - 4, m_name, nameWidth, nameHeight,
                                  m_special ? TL_GraphicToolbox::kItalic : 0);
    // Adds the same parts as NameX with 5 pixels more before the name (31 against 12 + 14), then
    // the note and a margin. The note's width is counted without looking at m_annotation, so
    // adding an annotation does not change the result.
    return (m_depth * TL_LAYER_INDENT - TL_LAYER_INDENT) + GetButtonWidth() + m_collapse.GetWidth() +
           TL_WidthOf(GetLayerImage()) + 31 + nameWidth + TL_WidthOf(GetNoteImage()) + 17;
}

void TL_Layer::SetGhost(int start, int count, unsigned long color)
{
    m_ghostStart = start;
    m_ghostCount = count;
    m_ghostColor = color;
}

void TL_Layer::DragBar(int from, int to, const TL_CellsSelection& cells, Flags)
{
    // The ghost starts at to - from, so from acts as the grab point inside the dragged run:
    // grabbed 3 frames in and moved to 10, it starts at 7. Without selected cells it takes the
    // length of the whole bar.
    SetGhost(to - from,
             cells.GetNumberOfCells() != 0 ? cells.GetNumberOfCells() : m_track.GetNumberOfFrames(),
             kGhostColor);
}

void TL_Layer::DropBar(int, int, const TL_CellsSelection&, Flags)
{
    CancelGhostSelection();
}

bool TL_Layer::CanDragBar(const TL_CellsSelection& cells, Flags) const
{
    return cells.GetNumberOfCells() >= 1;
}

void TL_Layer::DragStretchBarFromStart(int delta, Flags, int start, int count)
{
    // The ghost's last frame stays at start + count - 1 while its first moves by delta. With start
    // 0, count 10 and delta -3 it covers frames 6 to 9; with delta 0 it is frame 9 alone, and a
    // positive delta gives a count of zero or less.
    SetGhost(count + start + delta - 1, 1 - delta, kGhostColor);
}

void TL_Layer::DragStretchBarFromEnd(int delta, Flags, int start)
{
    // Both ends count, hence the + 1: delta 0 covers the start frame alone and delta 4 covers five
    // frames.
    SetGhost(start, delta + 1, kGhostColor);
}

void TL_Layer::DropStretchBarFromStart(int, Flags)
{
    CancelGhostSelection();
}

void TL_Layer::DropStretchBarFromEnd(int, Flags)
{
    CancelGhostSelection();
}

void TL_Layer::DragOverwrite(int start, int count)
{
    SetGhost(start, count, kGhostColor);
}

void TL_Layer::ClearOverwrite()
{
    CancelGhostSelection();
}

void TL_Layer::DragHandle(int delta, Flags)
{
    SetGhost(m_track.GetStartFrame(), delta + 1, kHandleGhostColor);
}

void TL_Layer::DropHandle(int, Flags)
{
    CancelGhostSelection();
}

int TL_Layer::GetMaximumFrame(bool withGhost) const
{
    // This is the last frame itself, not the one after: start 5 with 10 frames gives 14, and a
    // ghost from 12 of 6 frames raises the result to 17. An empty bar gives the frame before its
    // start.
    const int last = m_track.GetStartFrame() + m_track.GetNumberOfFrames() - 1;
    // A ghost of no frames previews nothing.
    if (withGhost && m_ghostCount > 0)
        return std::max(last, m_ghostStart + m_ghostCount - 1);
    return last;
}

void TL_Layer::CancelGhostSelection()
{
    m_ghostStart = 0;
    // A count of zero is what marks no ghost, so the colour can stay as it was.
    m_ghostCount = 0;
}

void TL_Layer::DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                         bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                         const TL_TimelineMapper& mapper)
{
    // The visible range stands for the children's span, in frames.
    const int spanStart = mapper.GetReverseMappedIndex(firstCell);
    const int spanFrames = mapper.GetReverseMappedIndex(firstCell + cellCount) - spanStart;
    DrawBackgroundTrack(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper,
                        spanStart, spanFrames);
    DrawTrackSymbols(toolbox, control, x, y, cellWidth, selected, cells, firstCell, cellCount, mapper);
    if (dragging)
        DrawTrackGhost(toolbox, x, y, cellWidth, mapper);
}

// Gives the visible part of the bar as columns from first up to but not including end. A bar over
// columns 4 to 9, seen from column 6 with 10 columns, gives 6 and 10. For a bar of no frames the
// outputs are left as they were.
bool TL_Layer::CutToBar(int firstCell, int cellCount, const TL_TimelineMapper& mapper, int& first,
                        int& end) const
{
    if (m_track.GetNumberOfFrames() <= 0)
        return false;
    const int s = mapper.GetMappedIndex(m_track.GetStartFrame());
    // Mapped from the last frame, with one added afterwards. With several frames a column, the
    // frame past the end could still fall in the last column, and using that as the end would cut
    // the column off.
    const int e = mapper.GetMappedIndex(m_track.GetStartFrame() + m_track.GetNumberOfFrames() - 1);
    first = std::max(firstCell, s);
    end = std::min(firstCell + cellCount, e + 1);
    return first < end;
}

void TL_Layer::DrawSelectionBars(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth, int first, int end)
{
    const int left = x + first * cellWidth;
    const int right = x + end * cellWidth - 1;
    // Stops empty or reversed ranges, which the collapsed case in DrawBackgroundTrack passes on
    // unchecked.
    if (right - left < 1)
        return;
    if (ShouldDrawTopSelectionBar())
        for (int i = 0; i < 3; ++i)
            toolbox->DrawLine(left, y + i, right, y + i, 0, 0);
    if (ShouldDrawBottomSelectionBar())
        for (int i = 16; i < 19; ++i)
            toolbox->DrawLine(left, y + i, right, y + i, 0, 0);
}

void TL_Layer::DrawBackgroundTrack(TL_GraphicToolbox* toolbox, TL_VisualControl&, int x, int y, int cellWidth,
                                   bool selected, TL_CellsSelection cells, int firstCell, int cellCount,
                                   const TL_TimelineMapper& mapper, int childStart, int childFrames)
{
    int first = 0;
    int end = 0;
    const bool shows = CutToBar(firstCell, cellCount, mapper, first, end);
    if (shows) {
        const unsigned long bar = m_track.GetBarColor();
        const int s = mapper.GetMappedIndex(m_track.GetStartFrame());
        const int e = mapper.GetMappedIndex(m_track.GetStartFrame() + m_track.GetNumberOfFrames() - 1);
        // The side edges are asked for only where a real end of the bar is in view, so a bar cut
        // by the visible range does not look as if it ended there.
        toolbox->DrawBox(x + first * cellWidth, y, (end - first) * cellWidth, TL_LAYER_HEIGHT,
                         TL_GraphicToolbox::CreateLighterColor(bar), bar,
                         TL_GraphicToolbox::CreateDarkerColor(bar), first == s, end == e + 1, true, true,
                         cellWidth);
    }
    if (!selected)
        return;
    if (cells.IsCell()) {
        DrawTrackSelectedCells(toolbox, x, y, cellWidth, cells, mapper);
        return;
    }
    // DrawTrack passes the visible range as the span, so a collapsed selected row is marked across
    // the view even where its own bar does not show.
    if (IsCollapsed()) {
        // A collapsed row is marked over its children's span.
        if (childFrames <= 0)
            return;
        first = std::max(firstCell, mapper.GetMappedIndex(childStart));
        end = std::min(firstCell + cellCount, mapper.GetMappedIndex(childStart + childFrames - 1) + 1);
    } else if (!shows) {
        return;
    }
    DrawSelectionBars(toolbox, x, y, cellWidth, first, end);
}

void TL_Layer::DrawTrackSelectedCells(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth,
                                      const TL_CellsSelection& cells, const TL_TimelineMapper& mapper)
{
    if (!cells.IsCell())
        return;
    const int a = mapper.GetMappedIndex(cells.GetStartCell());
    const int b = mapper.GetMappedIndex(cells.GetStartCell() + cells.GetNumberOfCells() - 1) + 1;
    const int s = mapper.GetMappedIndex(m_track.GetStartFrame());
    const int t = mapper.GetMappedIndexCeil(m_track.GetStartFrame() + m_track.GetNumberOfFrames());
    auto fill = [&](int from, int to, int top, int height, unsigned long colour) {
        if (from < to)
            toolbox->DrawSolidRectangle(x + from * cellWidth + 1, top, (to - from) * cellWidth - 2, height,
                                        colour);
    };
    // The selection is split at the bar: grey before and after it, full-height black over it. With
    // a = 2, b = 12, s = 4 and t = 10 the pieces are 2 to 4, 4 to 10 and 10 to 12, ends not
    // included. Cells wholly inside the bar leave both grey ranges reversed, which fill skips.
    fill(a, std::min(b, s), y + 2, 14, kSelectedCellsGrey);
    fill(std::max(a, s), std::min(b, t), y, TL_LAYER_HEIGHT, 0);
    fill(std::max(a, t), b, y + 2, 14, kSelectedCellsGrey);
}

void TL_Layer::DrawTrackSymbols(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                                int cellWidth, bool selected, const TL_CellsSelection& cells, int firstCell,
                                int cellCount, const TL_TimelineMapper& mapper)
{
    const int frames = m_track.GetNumberOfFrames();
    if (frames <= 0)
        return;
    const int start = m_track.GetStartFrame();
    const int s = mapper.GetMappedIndex(start);
    const int last = std::min(mapper.GetMappedIndex(start + frames - 1), firstCell + cellCount - 1);
    TL_BasicWindow* window = control.GetBasicWindow();
    for (int k = std::max(firstCell, s); k <= last; ++k) {
        const int frame = std::max(0, mapper.GetReverseMappedIndex(k));
        // The slot of the first frame of the bar in this column: with several
        // frames a column, the column's offset is not the frame's.
        const int slot = std::max(mapper.GetReverseMappedIndex(k), start) - start;
        const bool cellSelected = selected && cells.IsCellIncluded(frame);
        // One symbol object may serve many cells, so position, size and selection are set anew
        // right before each Draw; a value left out would carry over from the last cell. typed
        // keeps the symbol's own class, since frame and exposure symbols each declare their own
        // SetSelectMode.
        auto draw = [&](TL_VisualControl* symbol, auto* typed) {
            if (!symbol)
                return;
            symbol->SetBasicWindow(window);
            symbol->SetParent(&control);
            symbol->SetPosition(k * cellWidth, 0);
            symbol->SetSize(cellWidth, TL_LAYER_HEIGHT);
            typed->SetSelectMode(cellSelected);
            symbol->Draw(toolbox, x, y, 0, 0, cellWidth, TL_LAYER_HEIGHT);
        };
        TL_ExposureSymbol* exposure = m_track.GetExposureSymbol(slot);
        draw(exposure, exposure);
        TL_FrameSymbol* frameSymbol = m_track.GetFrameSymbol(slot);
        draw(frameSymbol, frameSymbol);
    }
}

void TL_Layer::DrawTrackGhost(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth,
                              const TL_TimelineMapper& mapper)
{
    if (m_ghostCount == 0)
        return;
    const int a = mapper.GetMappedIndex(m_ghostStart);
    const int b = mapper.GetMappedIndex(m_ghostStart + m_ghostCount - 1);
    // A negative count from a stretch can put the last column before the first, and then nothing
    // is drawn.
    if (b < a)
        return;
    // Both end columns are included, hence the + 1: at one frame a column, a ghost from 3 of 4
    // frames fills columns 3 to 6.
    toolbox->DrawSolidRectangle(x + a * cellWidth, y + 2, (b - a + 1) * cellWidth, 17, m_ghostColor);
}

// Draws a six-pixel bar over a span given by the caller; m_track only lends its colour. The span
// is cut to the visible columns as in CutToBar, and a side edge is asked for only where a real end
// is in view.
void TL_Layer::DrawMiniBar(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth, int firstCell,
                           int cellCount, const TL_TimelineMapper& mapper, int spanStart, int spanFrames)
{
    if (spanFrames <= 0)
        return;
    const int s = mapper.GetMappedIndex(spanStart);
    const int e = mapper.GetMappedIndex(spanStart + spanFrames - 1);
    const int first = std::max(firstCell, s);
    const int end = std::min(firstCell + cellCount, e + 1);
    if (first >= end)
        return;
    const unsigned long bar = m_track.GetBarColor();
    toolbox->DrawBox(x + first * cellWidth, y + 6, (end - first) * cellWidth, 6,
                     TL_GraphicToolbox::CreateLighterColor(bar), bar,
                     TL_GraphicToolbox::CreateDarkerColor(bar), first == s, end == e + 1, true, true, 0);
}
