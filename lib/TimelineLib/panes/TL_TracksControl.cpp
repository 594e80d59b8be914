/*
 * Shows one row per layer with its bars over a grid of frame cells, and turns mouse input into
 * selections, bar stretches and drags of the layer list. OnLeftButtonDown decides what a press
 * means and leaves it in flags such as m_stretching and m_selectingCells; OnMouseMove and Release
 * read them, so a new kind of gesture touches all three. A press that may go on returns this
 * control, which comes back as capture. Drags over the control, its own included, run through
 * OnContinueMouseOperation, ExternalMove and ExternalDrop. The selection itself belongs to the
 * layer list; this class changes it and keeps the selected look of the layers in step.
 */
#include "TL_TracksControl.h"

#include "AS_CellIteratorObservable.h"
#include "PR_Preferences.h"
#include "TL_BasicWindow.h"
#include "TL_EffectLayer.h"
#include "TL_GraphicToolbox.h"
#include "TL_Layer.h"
#include "TL_LayerList.h"
#include "TL_PallixLayerList.h"
#include "TL_TimelineMapper.h"
#include "UT_TimeUnits.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kEdgeSlack = 2;
constexpr unsigned long kOddRowColour = 0x00FEF3ED;
constexpr unsigned long kEvenRowColour = 0x00FFFFFF;
constexpr unsigned long kCurrentFrameColour = 0x000000FF;

bool NearEdge(int x, int edge)
{
    // -1 stands for no edge. An edge at 40 is hit from 38 to 42.
    return edge != -1 && std::abs(x - edge) <= kEdgeSlack;
}

bool OldTimelineSelection()
{
    return PR_Preferences::GetInstance().m_oldTimelineSelection;
}

PL_Keyboard::Flags NoFlags()
{
    // For asking the layer list whether bars can be dragged without the keys now held having a
    // say.
    return PL_Keyboard::Flags::FromBits(0);
}

} // namespace

TL_TracksControl::TL_TracksControl(TL_VisualControl* parent, int cellWidth)
    : TL_GenericVisualControl(parent), m_cellWidth(cellWidth)
{
}

void TL_TracksControl::SetLayerList(TL_LayerList* layers)
{
    m_layers = layers;
    // Selection changes made elsewhere then reach OnNotified, which repaints the control.
    if (m_layers)
        m_layers->AddSelectionListener(*this);
}

void TL_TracksControl::SetCellWidth(int cellWidth)
{
    m_cellWidth = cellWidth;
    // The width runs to the right side of the last frame's cell: 48 frames without a mapper at
    // width 8 give 8 * (47 + 1) = 384.
    if (m_layers)
        SetSize(m_cellWidth * (CellOf(m_layers->GetNumberOfFrames(true) - 1) + 1), GetHeight());
}

int TL_TracksControl::RowCount() const
{
    return m_layers ? m_layers->GetNumberOfLayers() : 0;
}

int TL_TracksControl::CellOf(int frame) const
{
    return m_mapper ? m_mapper->GetMappedIndex(frame) : frame;
}

int TL_TracksControl::FrameOf(int cell) const
{
    return m_mapper ? m_mapper->GetReverseMappedIndex(cell) : cell;
}

int TL_TracksControl::GetMinimalHeight() const
{
    return RowCount() * TL_Layer::GetLayerHeight();
}

int TL_TracksControl::GetMinimalWidth() const
{
    const int frames = m_layers ? CellOf(m_layers->GetNumberOfFrames(true) - 1) + 1 : 0;
    // The current frame may lie beyond the last one and must still fit: 48 frames with current
    // frame 59 at width 8 need 480.
    return m_cellWidth * std::max(frames, CellOf(m_currentFrame) + 1);
}

void TL_TracksControl::InvalidateClipped(const UT_Rect& rect)
{
    TL_BasicWindow* window = GetBasicWindow();
    if (!window)
        return;
    // Cut first to the control and then to its visible part, and converted to base coordinates
    // last, because both cuts work in the control's own coordinates. An empty result at either
    // stage invalidates nothing.
    const UT_Rect own(std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, GetWidth()),
                      std::min(rect.bottom, GetHeight()));
    if (own.right <= own.left || own.bottom <= own.top)
        return;
    const UT_Rect visible = GetVisibleRectangle(own);
    if (visible.right <= visible.left || visible.bottom <= visible.top)
        return;
    window->Invalidate(GetBaseVisibleRectangle(visible));
}

void TL_TracksControl::InvalidateColumn(int frame)
{
    const int x = CellOf(frame) * m_cellWidth;
    InvalidateClipped(UT_Rect(x, 0, x + m_cellWidth, GetHeight()));
}

void TL_TracksControl::SetCurrentFrame(int frame, bool redraw)
{
    // The old column is invalidated before the frame changes and the new one after; without the
    // first, the old line would stay on screen.
    if (redraw)
        InvalidateColumn(m_currentFrame);
    m_currentFrame = frame;
    if (redraw)
        InvalidateColumn(m_currentFrame);
}

void TL_TracksControl::InvalidateTrack(int row, int firstFrame, int lastFrame)
{
    const int x = CellOf(firstFrame) * m_cellWidth;
    const int y = row * TL_Layer::GetLayerHeight();
    // Both frames are included: frames 10 to 14 at width 8 give 5 * 8 = 40 pixels.
    InvalidateClipped(
        UT_Rect(x, y, x + (lastFrame - firstFrame + 1) * m_cellWidth, y + TL_Layer::GetLayerHeight()));
}

void TL_TracksControl::OnNotified(TL_Notifier*)
{
    Refresh();
}

void TL_TracksControl::FillMenu(TL_Menu& menu, int, int)
{
    if (m_layers)
        m_layers->FillMenuForTrackSelection(menu);
}

void TL_TracksControl::ExecuteMenuCommand(int id)
{
    // Listeners hear of a command when the layer list reports it as handled.
    if (m_layers && GetBasicWindow() && m_layers->ExecuteMenuCommand(id, *GetBasicWindow()))
        NotifyListeners(0);
}

void TL_TracksControl::OnExternalDrop(unsigned long effect)
{
    TL_BasicWindow* window = GetBasicWindow();
    // After a move that began in this control, the source content is deleted; a copy or link
    // leaves it in place.
    if (m_layers && window && window->GetCaptureControl() == this && effect == TL_DropKind::kMove)
        m_layers->DeleteSelectionContent(false);
}

// Gives the x positions of a row's edges, with each end at the right side of its last cell. Start
// 10 with 5 frames at width 8 gives 80 and (14 + 1) * 8 = 120. Without a mapper, a track of 0
// frames has equal start and end, which callers take as no bar. The layer list must be set and the
// row must exist.
TL_TracksControl::Edges TL_TracksControl::EdgesOf(int row) const
{
    Edges edges;
    TL_Layer* layer = m_layers->GetLayer(row);
    const TL_Track& track = layer->GetTrack();
    const int start = track.GetStartFrame();
    const int count = track.GetNumberOfFrames();
    edges.barStart = CellOf(start) * m_cellWidth;
    edges.barEnd = (CellOf(start + count - 1) + 1) * m_cellWidth;
    if (const auto* project = dynamic_cast<const TL_PallixLayerList*>(m_layers)) {
        edges.childStart = CellOf(project->GetChildsStartFrame(row)) * m_cellWidth;
        edges.childEnd = (CellOf(project->GetChildsEndFrame(row)) + 1) * m_cellWidth;
    }
    // The handle frame counts from 1 at the track's start: handle 3 on a track starting at 10 lies
    // after frame 12, at 13 * 8 = 104 for width 8.
    if (layer->GetHandleFrame() != -1)
        edges.handle = (CellOf(start + layer->GetHandleFrame() - 1) + 1) * m_cellWidth;
    return edges;
}

// The order of the tests settles edges that coincide: bar before child bar, end before start, the
// handle last. A handle on the last frame of a bar has the same x as the bar's end, so the stretch
// wins if the layer allows it.
TL_TracksControl::Hit TL_TracksControl::HitTest(int row, int x, bool withHandle) const
{
    const Edges e = EdgesOf(row);
    const TL_Layer* layer = m_layers->GetLayer(row);
    const bool bar = e.barStart != e.barEnd;
    const bool child = e.childStart != e.childEnd;
    if (bar && layer->CanStretchBarFromEnd() && NearEdge(x, e.barEnd))
        return Hit::kBarEnd;
    if (bar && layer->CanStretchBarFromStart() && NearEdge(x, e.barStart))
        return Hit::kBarStart;
    if (child && layer->CanStretchChildBarFromEnd() && NearEdge(x, e.childEnd))
        return Hit::kChildEnd;
    if (child && layer->CanStretchChildBarFromStart() && NearEdge(x, e.childStart))
        return Hit::kChildStart;
    if (withHandle && bar && NearEdge(x, e.handle))
        return Hit::kHandle;
    return Hit::kNone;
}

// Tells whether a press selects whole rows or cells. Effect layers take rows regardless of keys.
// With the old preference rows are the rule and Alternate gives cells. Otherwise cells are the
// rule and Alternate gives rows, except on an already selected cell without Shift.
bool TL_TracksControl::IsRowMode(int row, int frame, Flags flags) const
{
    if (dynamic_cast<const TL_EffectLayer*>(m_layers->GetLayer(row)))
        return true;
    if (OldTimelineSelection())
        return !flags.IsAlternatePressed();
    if (!flags.IsAlternatePressed())
        return false;
    const bool inside = m_layers->GetSelection().IsCellIncluded(row, frame);
    return !(inside && !flags.IsShiftPressed());
}

bool TL_TracksControl::CanPrepareBarDrag(int row) const
{
    if (!m_layers->CanDragSelectionBars(NoFlags()))
        return false;
    TL_Layer* layer = m_layers->GetLayer(row);
    // A row without frames of its own can still be dragged when it is collapsed in a project list
    // and its children span a range.
    if (layer->GetTrack().GetNumberOfFrames() > 0)
        return true;
    const auto* project = dynamic_cast<const TL_PallixLayerList*>(m_layers);
    return project && layer->HasChild() && layer->IsCollapsed() &&
           project->GetChildsStartFrame(row) != project->GetChildsEndFrame(row);
}

void TL_TracksControl::PrepareBarDrag(int row, int cell, int frame)
{
    // Remembers where in the selection it was gripped. Gripping frame 14 of a selection from frame
    // 10 gives 4, so a drop at frame 30 puts the start at 26. The start goes through its cell and
    // back so that, like the pointer's frame, it is one that a cell maps to.
    m_frameOffset = frame - FrameOf(CellOf(m_layers->GetSelectionStartFrame()));
    // Gripping row 3 of rows 2 to 4 gives 1, which later leads back to row 2 as the target.
    m_rowOffset = row - m_layers->GetSelection().GetMinLayer();
    m_barDragRow = row;
    m_anchorRow = row;
    m_anchorCell = cell;
    m_barDragPrepared = true;
}

// Sets the look of the rows in the list's current selection and leaves the selection as it is. It
// therefore has to run with false before the selection is replaced and with true after; in the
// other order the old rows would stay marked.
void TL_TracksControl::SetSelectionLooks(bool selected)
{
    TL_Selection selection = m_layers->GetSelection();
    const int rows = RowCount();
    for (int row = selection.GetFirstLayer(); row >= 0; row = selection.GetNextLayer()) {
        // A selected row number can be beyond the present layers; it is passed over.
        if (row >= rows)
            continue;
        TL_Layer* layer = m_layers->GetLayer(row);
        layer->SetSelectedMode(selected);
        layer->Refresh();
    }
}

void TL_TracksControl::SelectRowAlone(int row)
{
    SetSelectionLooks(false);
    m_layers->GetLayer(row)->SetSelectedMode(true);
    m_layers->GetLayer(row)->Refresh();
    // The looks are set before the list is told, so listeners find both in agreement.
    m_layers->SetSelection(TL_Selection(row));
    m_layers->NotifySelectionListeners();
}

void TL_TracksControl::EmptySelection()
{
    SetSelectionLooks(false);
    m_layers->SetSelection(TL_Selection());
    m_layers->NotifySelectionListeners();
}

void TL_TracksControl::SetIteratorFrame(int frame)
{
    // This frame is global, shared with whatever else uses the observable, and not kept in this
    // control.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
}

// Starts a cell selection with one cell. The pressed cell becomes the anchor that
// MoveCellSelection extends from, and also the last cell seen, so nothing is recomputed until the
// pointer leaves it.
void TL_TracksControl::SelectCells(int row, int cell)
{
    const int frame = FrameOf(cell);
    m_anchorRow = row;
    m_anchorCell = cell;
    SetSelectionLooks(false);
    m_layers->SetFramesSelection(row, frame, row, frame);
    SetSelectionLooks(true);
    for (int r = 0; r < RowCount(); ++r) {
        TL_Layer* layer = m_layers->GetLayer(r);
        if (layer->IsChildSelected()) {
            layer->SetChildSelectedMode(false);
            layer->Refresh();
            break;
        }
    }
    SetIteratorFrame(frame);
    m_layers->NotifySelectionListeners();
    m_selectingCells = true;
    m_lastCell = m_anchorCell;
    m_lastRow = m_anchorRow;
}

// Sorts a press in this order: outside the rows, inside the selection, on an edge, on a row, and
// last on cells. Returns this when a drag or a release has more to do, and nullptr when the press
// is finished.
TL_VisualControl* TL_TracksControl::OnLeftButtonDown(int x, int y, Flags flags)
{
    if (!m_layers)
        return nullptr;
    m_barDragPrepared = false;
    const int rows = RowCount();
    // Negative y is caught before the division, which rounds towards zero and would make a press
    // just above the control hit row 0.
    const int row = y >= 0 ? y / TL_Layer::GetLayerHeight() : -1;
    if (row < 0 || row >= rows || x < 0 || x >= GetWidth() || m_cellWidth <= 0) {
        EmptySelection();
        return nullptr;
    }
    const int cell = x / m_cellWidth;
    const int frame = FrameOf(cell);
    const bool shift = flags.IsShiftPressed();
    const bool option = flags.IsAlternatePressed();
    const bool command = flags.IsCommandPressed();
    // Tested without the handle, so a press on the handle of an already selected cell counts as a
    // press inside the selection.
    const bool onEdge = HitTest(row, x, false) != Hit::kNone;
    const TL_Selection selection = m_layers->GetSelection();

    // The selection is kept as it is, because the press may start a drag of all of it. If no drag
    // follows, Release cuts it down to what was clicked.
    if (!shift && !option && selection.IsCellIncluded(row, frame) && !onEdge) {
        if (CanPrepareBarDrag(row))
            PrepareBarDrag(row, cell, frame);
        return this;
    }

    const Hit hit = HitTest(row, x, true);
    if (hit != Hit::kNone) {
        m_anchorRow = row;
        m_anchorCell = cell;
        m_stretching = true;
        // These three flags choose between the Drag and Drop calls of the layer list during the
        // stretch and at its end.
        m_fromStart = hit == Hit::kBarStart || hit == Hit::kChildStart;
        m_childBar = hit == Hit::kChildStart || hit == Hit::kChildEnd;
        m_handle = hit == Hit::kHandle;
        if (TL_BasicWindow* window = GetBasicWindow())
            window->ChangeCursor(TL_BasicWindow::Cursor::kLeftRightCursor);
    }

    TL_Layer* layer = m_layers->GetLayer(row);
    const TL_Track& track = layer->GetTrack();
    const bool rowMode = IsRowMode(row, frame, flags);
    if (m_stretching || (rowMode && !command && !shift)) {
        // If the anchor row now has cells selected, a press outside this row's bar leaves that
        // selection alone; inside the bar, the row replaces it.
        bool alone = true;
        if (!m_stretching && m_anchorRow >= 0) {
            TL_Selection walk = selection;
            if (walk.GotoLayer(m_anchorRow) && walk.GetCells().IsCell())
                alone = frame >= track.GetStartFrame() &&
                        static_cast<long long>(frame) - track.GetStartFrame() < track.GetNumberOfFrames();
        }
        if (alone)
            SelectRowAlone(row);
        // Choosing a row also moves the shared current frame to the pressed one, and listeners are
        // told again because of it.
        if (frame != AS_GlobalCellIteratorObservable.GetCurrentFrame()) {
            SetIteratorFrame(frame);
            m_layers->NotifySelectionListeners();
        }
        if (m_stretching) {
            // The keys held at the press count for the whole stretch, whatever is held later.
            m_savedFlags = flags;
            return this;
        }
        const int first = CellOf(track.GetStartFrame());
        const int end = CellOf(track.GetStartFrame() + track.GetNumberOfFrames() - 1) + 1;
        // A press on the bar may become a drag. Beside the bar the row stays selected and the
        // press ends there.
        if (track.GetNumberOfFrames() > 0 && cell >= first && cell < end) {
            if (m_layers->CanDragSelectionBars(NoFlags()))
                PrepareBarDrag(row, cell, frame);
            return this;
        }
        return nullptr;
    }

    if (rowMode && shift) {
        TL_Selection walk = selection;
        // Extends from the first selected row, or from the anchor if none is: with row 2 first and
        // a press on row 5, rows 2 to 5 are selected.
        int anchor = walk.GetNumberOfLayers() > 0 ? walk.GetFirstLayer() : m_anchorRow;
        if (anchor < 0 || anchor >= rows)
            anchor = row; // nothing to extend from: the row alone
        SetSelectionLooks(false);
        TL_Selection extended(anchor);
        for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
            extended.AddLayer(r);
        for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) {
            m_layers->GetLayer(r)->SetSelectedMode(true);
            m_layers->GetLayer(r)->Refresh();
        }
        m_layers->SetSelection(extended);
        m_layers->NotifySelectionListeners();
        m_pressChangedSelection = true;
        return nullptr;
    }

    if (rowMode) { // with Command
        // Command adds a row here; taking a row away happens in Release.
        if (!selection.IsLayerIncluded(row)) {
            TL_Selection added = selection;
            added.AddLayer(row);
            layer->SetSelectedMode(true);
            layer->Refresh();
            m_layers->SetSelection(added);
            m_layers->NotifySelectionListeners();
        }
        m_pressChangedSelection = true;
        return nullptr;
    }

    // Without Shift, or without an anchor row that still exists, a new cell selection begins,
    // provided that the layer allows selecting cells.
    if (!shift || m_anchorRow < 0 || m_anchorRow >= rows) {
        if (!layer->DoCellsSelection())
            return nullptr;
        SelectCells(row, cell);
        return this;
    }

    m_selectingCells = true;
    // Shift extends from the stored anchor in one step. The nullptr returned afterwards means that
    // no drag follows.
    MoveCellSelection(x, y);
    m_selectingCells = false;
    return nullptr;
}

// Selects the block between the anchor and the cell under the pointer. Positions outside the
// control are pulled to its nearest row and cell, so dragging past an edge holds the selection
// there.
void TL_TracksControl::MoveCellSelection(int x, int y)
{
    const int rows = RowCount();
    if (rows == 0 || m_cellWidth <= 0)
        return;
    const int row = std::clamp(y / TL_Layer::GetLayerHeight(), 0, rows - 1);
    const int cell = std::clamp(x, 0, std::max(GetWidth() - 1, 0)) / m_cellWidth;
    // Without this test, each mouse move within one cell would rebuild the selection and notify
    // listeners.
    if (row == m_lastRow && cell == m_lastCell)
        return;
    SetSelectionLooks(false);
    m_layers->SetFramesSelection(m_anchorRow, FrameOf(m_anchorCell), row, FrameOf(cell));
    SetSelectionLooks(true);
    // The shared current frame stays at the anchor while the other corner moves.
    SetIteratorFrame(FrameOf(m_anchorCell));
    m_layers->NotifySelectionListeners();
    m_lastRow = row;
    m_lastCell = cell;
}

void TL_TracksControl::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (!m_layers || m_cellWidth <= 0)
        return;
    TL_BasicWindow* window = GetBasicWindow();
    // Has to come before the capture tests: while a drag is over the control, this control may
    // hold the capture itself.
    if (m_externalDragOver) {
        ExternalMove(x, y, flags);
        return;
    }
    // Nothing held by this control means hovering, which sets the pointer and the tool tip. It is
    // left out while another control has the capture or a drag is running.
    if (capture != this) {
        if (capture || !window || window->GetDragObject())
            return;
        const int row = y >= 0 ? y / TL_Layer::GetLayerHeight() : -1;
        if (row < 0 || row >= RowCount() || x < 0 || x >= GetWidth())
            return;
        const Edges e = EdgesOf(row);
        const TL_Layer* layer = m_layers->GetLayer(row);
        const bool bar = e.barStart != e.barEnd;
        const bool child = e.childStart != e.childEnd;
        // Follows the conditions of HitTest with the handle included, so that the pointer
        // announces what a press would grip; keep the two alike.
        const bool stretch =
            (bar && ((layer->CanStretchBarFromStart() && NearEdge(x, e.barStart)) ||
                     (layer->CanStretchBarFromEnd() && NearEdge(x, e.barEnd)) || NearEdge(x, e.handle))) ||
            (child && ((layer->CanStretchChildBarFromEnd() && NearEdge(x, e.childEnd)) ||
                       (layer->CanStretchChildBarFromStart() && NearEdge(x, e.childStart))));
        if (stretch)
            window->ChangeCursor(TL_BasicWindow::Cursor::kLeftRightCursor);
        // The tool tip is asked for a frame of the scene, from 0 to the maximum number of frames
        // minus 1, even where the control is wider.
        const int frame =
            std::clamp(FrameOf(x / m_cellWidth), 0, std::max(m_layers->GetMaxNumberOfFrames() - 1, 0));
        UT_String tip;
        if (layer->GetToolTip(frame, tip))
            window->ShowToolTip(&tip);
        return;
    }
    if (m_stretching) {
        const int frame = FrameOf(std::clamp(x, 0, std::max(GetWidth() - 1, 0)) / m_cellWidth);
        if (window)
            window->ChangeCursor(TL_BasicWindow::Cursor::kLeftRightCursor);
        if (m_handle)
            m_layers->DragHandle(frame, m_savedFlags);
        else if (m_fromStart)
            m_layers->DragStretchSelectionFromStart(frame, m_savedFlags, m_childBar);
        else
            m_layers->DragStretchSelectionFromEnd(frame, m_savedFlags, m_childBar);
        NotifyListeners(0);
        return;
    }
    if (m_selectingCells) {
        MoveCellSelection(x, y);
        return;
    }
    // What remains is a press inside a selection or on a bar: the first move starts a drag, if the
    // selection can be dragged as a whole and none is running.
    if (!window || window->GetDragObject() || !m_layers->IsSelectionComplete())
        return;
    TL_Selection selection = m_layers->GetSelection();
    // Moving is offered for whole rows; a selection with cells starts without a supported effect,
    // and ExternalMove sets one when a target accepts it.
    const bool move = !selection.HasCellSelected() && m_layers->CanDragSelectionBars(NoFlags());
    window->SetDragSupport(move ? TL_DropKind::kMove : 0);
    // Calls to ExternalMove and ExternalDrop that come before StartDrag returns see this flag and
    // know that the dragged content is from here. The offset is cleared afterwards so that it does
    // not shift a later drag.
    m_internalDrag = true;
    window->StartDrag(m_layers->CreateSelectionDragObject(false, false));
    m_internalDrag = false;
    m_frameOffset = 0;
}

void TL_TracksControl::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_externalDragOver = true;
    // A drag from elsewhere has no grip in this selection, so its content lands right at the
    // pointer. For a drag from here, the offsets set by PrepareBarDrag stay.
    if (capture != this) {
        m_frameOffset = 0;
        m_rowOffset = 0;
        m_lastCell = 0;
    }
    OnMouseMove(x, y, flags, capture);
}

void TL_TracksControl::OnPauseMouseOperation(TL_VisualControl*)
{
    // The drag has left the control, so the preview on the layer goes and the next move is handled
    // as an ordinary one.
    if (m_layers)
        m_layers->ClearExternalMoveOnLayer();
    NotifyListeners(0);
    m_externalDragOver = false;
}

void TL_TracksControl::ExternalMove(int x, int y, Flags flags)
{
    TL_BasicWindow* window = GetBasicWindow();
    TL_DragObject* payload = window ? window->GetDragObject() : nullptr;
    const int rows = RowCount();
    // A drag from this control stays on the row where it began, so bars slide in time and not
    // between rows.
    const int row = m_internalDrag ? m_barDragRow : (y >= 0 ? y / TL_Layer::GetLayerHeight() : -1);
    const int cell = x >= 0 ? x / m_cellWidth : -1;
    const int max = m_layers->GetMaxNumberOfFrames();
    if (payload && row >= 0 && row < rows && cell >= 0 && cell < GetWidth() / m_cellWidth - 1 && max >= 0) {
        // The grip is taken off the pointer's frame, and the result is held within the scene:
        // pointer at frame 2 with offset 4 gives 0.
        const int frame = std::clamp(FrameOf(cell) - m_frameOffset, 0, std::max(max - 1, 0));
        const int target = std::clamp(row - m_rowOffset, 0, rows - 1);
        DD_DropMode mode;
        // The layer list decides whether it accepts the content and fills in the mode, from which
        // the effect offered to the window follows: move before link, and copy otherwise.
        if (m_layers->TestExternalMoveOnTrack(*payload, mode, target, flags, frame, m_internalDrag)) {
            NotifyListeners(0);
            window->SetDragSupport(mode.m_move   ? TL_DropKind::kMove
                                   : mode.m_link ? TL_DropKind::kLink
                                                 : TL_DropKind::kCopy);
            return;
        }
    }
    // Reached when the pointer is off the rows or the content is refused: the preview is removed
    // and no effect is offered.
    m_layers->ClearExternalMoveOnLayer();
    NotifyListeners(0);
    if (window)
        window->SetDragSupport(0);
}

void TL_TracksControl::ExternalDrop(int x, int y, Flags flags)
{
    m_externalDragOver = false;
    TL_BasicWindow* window = GetBasicWindow();
    TL_DragObject* payload = window ? window->GetDragObject() : nullptr;
    const int rows = RowCount();
    const int row = m_internalDrag ? m_barDragRow : (y >= 0 ? y / TL_Layer::GetLayerHeight() : -1);
    const int cell = x >= 0 ? x / m_cellWidth : -1;
    const int count = payload ? m_layers->GetDragObjectNumberOfFrames(*payload) : 0;
    const int max = m_layers->GetMaxNumberOfFrames();
    // Content longer than the maximum number of frames is not dropped. The window must still hold
    // the drag object at this point, as everything is read from it.
    if (payload && cell >= 0 && cell < GetWidth() / m_cellWidth && row >= 0 && row < rows && count <= max) {
        const int frame = std::clamp(FrameOf(cell) - m_frameOffset, 0, std::max(max - 1, 0));
        const int target = std::clamp(row - m_rowOffset, 0, rows - 1);
        DD_DropMode mode = window->GetDropMode();
        // Besides the target frame, the list gets the distance from the old selection start: a
        // start moved from 10 to 26 gives 16.
        m_layers->ExternalMoveOnTrack(*payload, mode, target, flags, frame,
                                      frame - m_layers->GetSelectionStartFrame(), m_internalDrag);
        m_layers->Update(true);
        InvalidateTrack(target, frame, frame + count);
    }
    // Runs after a refused drop too, so no preview is left behind.
    m_layers->ClearExternalMoveOnLayer();
}

void TL_TracksControl::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (!m_layers || m_cellWidth <= 0)
        return;
    // A release over the control during a drag is a drop and must not also be taken as a click.
    if (m_externalDragOver) {
        ExternalDrop(x, y, flags);
        return;
    }
    if (capture == this)
        Release(x, y, flags);
    m_pressChangedSelection = false;
}

// Finishes what the press began: a stretch, a cell selection, or a click that did not turn into a
// drag.
void TL_TracksControl::Release(int x, int y, Flags flags)
{
    const int rows = RowCount();
    if (m_stretching) {
        const int frame = FrameOf(std::max(x, 0) / m_cellWidth);
        // Uses the same flags and saved keys as the Drag calls in OnMouseMove, so the end matches
        // what was shown during the stretch.
        if (m_handle)
            m_layers->DropHandle(frame, m_savedFlags);
        else if (m_fromStart)
            m_layers->DropStretchSelectionFromStart(frame, m_savedFlags, m_childBar);
        else
            m_layers->DropStretchSelectionFromEnd(frame, m_savedFlags, m_childBar);
        m_stretching = false;
        m_handle = false;
        NotifyListeners(0);
        return;
    }
    if (m_selectingCells) {
        m_selectingCells = false;
        if (rows == 0)
            return;
        const int row = std::clamp(y / TL_Layer::GetLayerHeight(), 0, rows - 1);
        const int cell = std::clamp(x / m_cellWidth, 0, std::max(GetWidth() - 1, 0) / m_cellWidth);
        // Catches a release in a cell for which no move event came; otherwise the selection is
        // already right.
        if (row != m_lastRow || cell != m_lastCell) {
            SetSelectionLooks(false);
            m_layers->SetFramesSelection(m_anchorRow, FrameOf(m_anchorCell), row, FrameOf(cell));
            SetSelectionLooks(true);
            m_layers->NotifySelectionListeners();
        }
        return;
    }
    TL_BasicWindow* window = GetBasicWindow();
    const int row = y >= 0 ? y / TL_Layer::GetLayerHeight() : -1;
    // After a drag the selection has done its work, and a press that has already changed the
    // selection must not change it twice.
    if ((window && window->GetDragObject()) || row < 0 || row >= rows || m_pressChangedSelection)
        return;
    TL_Selection selection = m_layers->GetSelection();
    if (flags.IsCommandPressed()) {
        // Command on a selected row takes it out of the selection, but the last remaining row
        // stays.
        if (selection.GetNumberOfLayers() > 1 && selection.IsLayerIncluded(row)) {
            selection.RemoveLayer(row);
            m_layers->GetLayer(row)->SetSelectedMode(false);
            m_layers->GetLayer(row)->Refresh();
            m_layers->SetSelection(selection);
            m_layers->NotifySelectionListeners();
        }
        return;
    }
    if (flags.IsShiftPressed())
        return;
    // A click into a selection of several rows leaves just the clicked row, now that it is clear
    // that no drag was meant.
    if (OldTimelineSelection() || dynamic_cast<const TL_EffectLayer*>(m_layers->GetLayer(row))) {
        SelectRowAlone(row);
        return;
    }
    if (flags.IsAlternatePressed())
        return;
    // In cell mode the same click leaves the one clicked cell.
    const int cell = std::max(x, 0) / m_cellWidth;
    const int frame = FrameOf(cell);
    SetSelectionLooks(false);
    m_layers->SetFramesSelection(row, frame, row, frame);
    SetSelectionLooks(true);
    SetIteratorFrame(frame);
    m_layers->NotifySelectionListeners();
    m_lastCell = cell;
    m_lastRow = row;
}

void TL_TracksControl::OnLeftDoubleClick(int, int y, Flags flags)
{
    // With the old preference a single click already selects the row, so the double click is left
    // to the other mode.
    if (!m_layers || OldTimelineSelection() || flags.IsAlternatePressed())
        return;
    const int row = y >= 0 ? y / TL_Layer::GetLayerHeight() : -1;
    if (row >= 0 && row < RowCount())
        SelectRowAlone(row);
}

void TL_TracksControl::OnRightButtonDown(int, int y, Flags)
{
    if (!m_layers)
        return;
    const int row = y >= 0 ? y / TL_Layer::GetLayerHeight() : -1;
    if (row < 0 || row >= RowCount()) {
        EmptySelection();
        return;
    }
    // A right press inside the selection keeps all of it, so a menu opened there can act on every
    // selected row.
    if (!m_layers->GetSelection().IsLayerIncluded(row))
        SelectRowAlone(row);
}

void TL_TracksControl::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int x, int y, int width,
                            int height)
{
    TL_BasicWindow* window = GetBasicWindow();
    // The part left of the control is cut off: x -10 with width 100 becomes 0 with width 90.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (!m_layers || width <= 0 || height <= 0 || m_cellWidth <= 0)
        return;
    const int left = originX + GetPositionX();
    const int top = originY + GetPositionY();
    UT_Rect saved;
    if (window) {
        // Whole cells and tracks are drawn below, so the mask keeps them inside the requested
        // area. The old mask is put back at the end; a return added in between would have to
        // restore it too.
        saved = window->GetRectangleMask();
        window->SetRectangleMask(UT_Rect(left + x, top + y, left + x + width, top + y + height));
    }
    const int rowHeight = TL_Layer::GetLayerHeight();
    const int rows = RowCount();
    // With 20-pixel rows, y 30 and height 40 give rows 1 to (30 + 39) / 20 = 3. Without layers
    // both are -1 and the loop draws nothing.
    const int firstRow = std::min(y / rowHeight, rows - 1);
    const int lastRow = std::min((y + height - 1) / rowHeight, rows - 1);
    const unsigned long face = toolbox->GetFaceColor();
    const int controlWidth = GetWidth();
    for (int row = firstRow; row >= 0 && row <= lastRow; ++row) {
        const TL_Track& track = m_layers->GetLayer(row)->GetTrack();
        const unsigned long colour = track.HasBackgroundColor() ? track.GetBackgroundColor()
                                     : row % 2 == 0             ? kEvenRowColour
                                                                : kOddRowColour;
        const int bandTop = top + row * rowHeight;
        toolbox->DrawSolidRectangle(left + x, bandTop, width, rowHeight, colour);
        toolbox->DrawLine(left + x, bandTop + rowHeight - 1, left + x + width - 1, bandTop + rowHeight - 1,
                          face, 1);
    }
    const int maxCell = controlWidth / m_cellWidth + 1;
    const int firstCell = std::min(x / m_cellWidth, maxCell);
    const int cellCount = std::min(maxCell - firstCell + 1, width / m_cellWidth + 1);
    const int rowsBottom = top + rows * rowHeight;
    const UT_TimeUnits& units = UT_TimeUnits::GetInstance();
    for (int c = firstCell; c < firstCell + cellCount; ++c) {
        const int cx = left + c * m_cellWidth;
        // Columns with a colour index of 1 or more are filled over the row bands; the others get a
        // line on their last pixel.
        if (units.GetCellColorIndex(c) >= 1)
            toolbox->DrawSolidRectangle(cx, top, m_cellWidth, rows * rowHeight, face);
        else if (rows > 0)
            toolbox->DrawLine(cx + m_cellWidth - 1, top, cx + m_cellWidth - 1, rowsBottom - 1, face, 1);
    }
    if (rows > 0 && firstRow >= 0) {
        const bool dragging = m_stretching || (window && window->GetDragObject());
        TL_Selection selection = m_layers->GetSelection();
        // DrawTrack takes a mapper by reference, so a default one fills in when none is set.
        TL_TimelineMapper identity;
        const TL_TimelineMapper& mapper = m_mapper ? *m_mapper : identity;
        for (int row = firstRow; row <= lastRow; ++row) {
            // GotoLayer both tells whether the row is selected and moves the selection's position
            // to it, so it has to come before GetCells.
            const bool selected = selection.GotoLayer(row);
            const TL_CellsSelection cells = selected ? selection.GetCells() : TL_CellsSelection();
            m_layers->GetLayer(row)->DrawTrack(toolbox, *this, left, top + row * rowHeight, m_cellWidth,
                                               selected, cells, dragging, firstCell, cellCount, mapper);
        }
        // Same offset in the cell as the tip of the ruler's marker, 3 pixels at width 8, so the
        // line goes on from it. Drawn after the tracks so that bars do not hide it.
        const int lineX = CellOf(m_currentFrame) * m_cellWidth + left + (m_cellWidth - 2) / 2;
        toolbox->DrawLine(lineX, top, lineX, rowsBottom - 1, kCurrentFrameColour, 1);
    }
    if (window)
        window->SetRectangleMask(saved);
}
