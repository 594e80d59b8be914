/*
 * Lays out the rows of a TL_LayerList as a column and turns mouse input on them into changes of
 * selection, visibility, collapse state and order. Rows share one height, so dividing y by it
 * finds the row. A press either changes the selection at once, noted in m_selectedAtPress, or
 * leaves the change to the release. During a drag, DragOver records the target in m_dropRow and in
 * the line modes of the layers, and Drop reads it back from there, so a drop does nothing without
 * an earlier DragOver.
 */
#include "TL_LayersControl.h"

#include "TL_BasicWindow.h"
#include "TL_GraphicToolbox.h"
#include "TL_Layer.h"
#include "TL_LayerList.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pixels by which the drop marker moves right for each level of depth.
constexpr int kDepthStep = 20;

// Negative positions need their own case: integer division rounds towards zero, so a y just above
// the column would otherwise count as row 0. The upper end is not checked, so callers compare the
// result with RowCount.
int RowAt(int y)
{
    return y >= 0 ? y / TL_Layer::GetLayerHeight() : -1;
}

} // namespace

// Gives 0 without a list, so the loops over rows need no null check of their own.
int TL_LayersControl::RowCount() const
{
    return m_layers ? m_layers->GetNumberOfLayers() : 0;
}

// A null list only clears the pointer, after which the control behaves as if it had no rows.
void TL_LayersControl::SetLayerList(TL_LayerList* layers)
{
    m_layers = layers;
    if (!m_layers)
        return;
    m_layers->AddSelectionListener(*this);
    UpdateData(true);
}

// Stacks the layers from the top and ties each one to this control and its window. The mouse
// handlers subtract a layer's position from y, so this has to run again whenever rows are added,
// removed or reordered.
void TL_LayersControl::UpdateFromList()
{
    int y = 0;
    for (int row = 0; row < RowCount(); ++row) {
        TL_Layer* layer = m_layers->GetLayer(row);
        layer->SetBasicWindow(GetBasicWindow());
        layer->SetParent(this);
        layer->SetSize(GetWidth(), TL_Layer::GetLayerHeight());
        layer->SetPosition(0, y);
        y += layer->GetHeight();
    }
}

// Leaves at most one layer current, and none when the index is -1. Only layers whose state differs
// are touched: when the current row goes from 2 to 5, just these two are changed and refreshed.
void TL_LayersControl::UpdateCurrentSelectedLayer(bool refresh)
{
    const int current = RowCount() > 0 ? m_layers->GetSelection().GetCurrentSelectedLayer() : -1;
    for (int row = 0; row < RowCount(); ++row) {
        TL_Layer* layer = m_layers->GetLayer(row);
        const bool wanted = row == current;
        if (layer->IsCurrent() == wanted)
            continue;
        layer->SetCurrentMode(wanted);
        if (refresh)
            layer->Refresh();
    }
}

void TL_LayersControl::UpdateData(bool refresh)
{
    UpdateFromList();
    UpdateCurrentSelectedLayer(refresh);
}

int TL_LayersControl::GetMinimalHeight() const
{
    return RowCount() * TL_Layer::GetLayerHeight();
}

int TL_LayersControl::GetMinimalWidth() const
{
    int width = 0;
    for (int row = 0; row < RowCount(); ++row)
        width = std::max(width, m_layers->GetLayer(row)->GetMinimalWidth());
    return width;
}

// Only the width is handed on, and each layer keeps its height, so the positions set by
// UpdateFromList stay valid.
void TL_LayersControl::SetSize(int width, int height)
{
    TL_GenericVisualControl::SetSize(width, height);
    for (int row = 0; row < RowCount(); ++row) {
        TL_Layer* layer = m_layers->GetLayer(row);
        layer->SetSize(width, layer->GetHeight());
    }
}

void TL_LayersControl::FillMenu(TL_Menu& menu, int, int)
{
    if (m_layers)
        m_layers->FillMenuForLayerSelection(menu);
}

void TL_LayersControl::ExecuteMenuCommand(int id)
{
    // The window is tested before the call because it is passed by reference. The control repaints
    // only if the list returns true.
    if (m_layers && GetBasicWindow() && m_layers->ExecuteMenuCommand(id, *GetBasicWindow()))
        Refresh();
}

// Removes the dragged rows after they were moved elsewhere. The capture test limits this to a drag
// that began in this control, and a copy or a link leaves the rows in place.
void TL_LayersControl::OnExternalDrop(unsigned long effect)
{
    TL_BasicWindow* window = GetBasicWindow();
    if (m_layers && window && window->GetCaptureControl() == this && effect == TL_DropKind::kMove &&
        m_layers->IsSelectionCanBeDeleted())
        m_layers->DeleteSelection();
}

void TL_LayersControl::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top,
                            int width, int height)
{
    if (!m_layers || width <= 0 || height <= 0)
        return;
    const int rows = RowCount();
    // Only rows that meet the asked-for strip are drawn. With 20-pixel rows, a top of 30 and a
    // height of 50 give rows 1 to 3. The -1 below keeps out a row that would start exactly at the
    // lower edge.
    const int first = std::max(top, 0) / TL_Layer::GetLayerHeight();
    const int last = std::min((top + height - 1) / TL_Layer::GetLayerHeight(), rows - 1);
    const TL_Selection selection = m_layers->GetSelection();
    const int x = originX + GetPositionX();
    const int y = originY + GetPositionY();
    for (int row = first; row <= last; ++row) {
        TL_Layer* layer = m_layers->GetLayer(row);
        // A collapsed layer hides its children, so it is marked itself when one of them is
        // selected.
        layer->SetChildSelectedMode(layer->IsCollapsed() && layer->HasChild() &&
                                    m_layers->ChildIsSelected(row));
        layer->SetSelectedMode(selection.IsLayerIncluded(row));
        layer->Draw(toolbox, x, y, 0, 0, width, TL_Layer::GetLayerHeight());
    }
    // The marker is drawn only while a drag has a target that was accepted.
    if (m_dropRow < 0 || !m_dropAllowed || rows == 0)
        return;
    TL_BasicWindow* window = GetBasicWindow();
    const UT_Rect visible = GetVisibleRectangle(UT_Rect(0, 0, GetWidth(), GetHeight()));
    const int extent = m_layers->GetLayer(0)->GetRadioButtonExtent();
    UT_Rect saved;
    if (window) {
        // The mask keeps the marker off the radio buttons at the left and within the visible part.
        // The window's former mask is put back after the marker is drawn.
        saved = window->GetRectangleMask();
        const int clipLeft = x + visible.left + extent;
        window->SetRectangleMask(UT_Rect(clipLeft, y + visible.top,
                                         clipLeft + (visible.right - visible.left) - kDepthStep - 2,
                                         y + visible.bottom));
    }
    // Depth -1 puts the marker at x + 2, and depth 1 at x + 42.
    toolbox->DrawInvertTracker(x + 2 + (m_markerDepth + 1) * kDepthStep, y, 2,
                               rows * TL_Layer::GetLayerHeight());
    if (window)
        window->SetRectangleMask(saved);
}

// Repaints the whole control, as the rows that lose their selection can be anywhere.
void TL_LayersControl::SelectAlone(int row)
{
    m_layers->SetSelection(TL_Selection(row));
    m_layers->NotifySelectionListeners();
    Refresh();
}

// Returning this asks for the capture, which a later drag or click needs. A press that misses the
// rows, or that switches a layer's visibility or collapse state, returns null, so neither can
// follow from it.
TL_VisualControl* TL_LayersControl::OnLeftButtonDown(int x, int y, Flags flags)
{
    if (!m_layers)
        return nullptr;
    m_pressPoint = UT_Point(x, y);
    m_lastFlags = flags;
    m_dragging = false;
    const int row = RowAt(y);
    if (row < 0 || row >= RowCount()) {
        Refresh();
        m_layers->SetSelection(TL_Selection());
        m_layers->NotifySelectionListeners();
        return nullptr;
    }
    TL_Layer* layer = m_layers->GetLayer(row);
    const int rowY = y - layer->GetPositionY();
    // The layer handles the press itself, and comparing its state before and after tells whether
    // its show control was hit. In that case the list is informed and the selection stays as it
    // was.
    const bool shown = layer->IsShown();
    layer->OnLeftButtonDown(x, rowY, flags);
    if (layer->IsShown() != shown) {
        m_layers->UpdateLayerShowState(row);
        layer->Refresh();
        return nullptr;
    }
    if (layer->HasChild() && layer->TestCollapseControlHit(x, rowY)) {
        if (layer->IsCollapsed())
            m_layers->ExpandLayer(row);
        else
            m_layers->CollapseLayer(row);
        return nullptr;
    }
    TL_Selection selection = m_layers->GetSelection();
    if (flags.IsCommandPressed()) {
        // A row that is already selected is left alone here. OnLeftButtonUp takes it out, so the
        // whole selection can still be dragged with the command key held.
        if (!selection.IsLayerIncluded(row)) {
            selection.AddLayer(row);
            m_layers->SetSelection(selection);
            layer->Refresh();
            m_layers->NotifySelectionListeners();
            m_selectedAtPress = true;
        }
    } else if (flags.IsShiftPressed()) {
        // The range runs from the first layer of the selection, or from the pressed row if nothing
        // is selected. With a first layer of 5 and a press on row 2, rows 2 to 5 are selected, and
        // 5 is put in first.
        const int anchor = selection.GetNumberOfLayers() > 0 ? selection.GetFirstLayer() : row;
        TL_Selection extended(anchor);
        for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
            extended.AddLayer(r);
        m_layers->SetSelection(extended);
        m_layers->NotifySelectionListeners();
        Refresh();
        m_selectedAtPress = true;
    } else if (flags.IsAlternatePressed()) {
        m_layers->SetSelectionWithChilds(TL_Selection(row));
        m_layers->SetSelection(m_layers->GetSelection());
        m_layers->NotifySelectionListeners();
        Refresh();
        m_selectedAtPress = true;
    } else if (!selection.IsLayerIncluded(row)) {
        SelectAlone(row);
        m_selectedAtPress = true;
    }
    return this;
}

void TL_LayersControl::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (!m_layers)
        return;
    TL_BasicWindow* window = GetBasicWindow();
    // An external drag counts only while the window still holds its payload. It needs no capture,
    // unlike a drag of the control's own rows.
    const bool external = m_externalDrag && window && window->GetDragObject();
    if (external || (m_dragging && capture == this)) {
        Drop(flags, !external);
        m_externalDrag = false;
        m_selectedAtPress = false;
        return;
    }
    const int row = RowAt(y);
    // Handles a click whose selection change was put off at the press. It must end on a row of
    // this control, and m_selectedAtPress stops a row just added from being removed again.
    if (capture == this && !m_selectedAtPress && row >= 0 && row < RowCount() && x >= 0 && x < GetWidth()) {
        TL_Selection selection = m_layers->GetSelection();
        if (flags.IsCommandPressed()) {
            // At least two rows must be selected, so a command click never empties the selection.
            if (selection.GetNumberOfLayers() >= 2 && selection.IsLayerIncluded(row)) {
                selection.RemoveLayer(row);
                m_layers->SetSelection(selection);
                m_layers->GetLayer(row)->Refresh();
                m_layers->NotifySelectionListeners();
            }
        } else if (!flags.IsShiftPressed() && !flags.IsAlternatePressed()) {
            SelectAlone(row);
        }
    }
    m_externalDrag = false;
    m_selectedAtPress = false;
}

void TL_LayersControl::OnLeftDoubleClick(int x, int y, Flags flags)
{
    const int row = RowAt(y);
    if (row < 0 || row >= RowCount())
        return;
    TL_Layer* layer = m_layers->GetLayer(row);
    layer->OnLeftDoubleClick(x, y - layer->GetPositionY(), flags);
}

// A right press on a selected row keeps the selection, so the menu can act on several rows. On
// another row it selects that row alone, and outside the rows it clears the selection.
void TL_LayersControl::OnRightButtonDown(int, int y, Flags)
{
    if (!m_layers)
        return;
    const int row = RowAt(y);
    if (row < 0 || row >= RowCount()) {
        m_layers->SetSelection(TL_Selection());
        m_layers->NotifySelectionListeners();
        Refresh();
        return;
    }
    if (!m_layers->GetSelection().IsLayerIncluded(row))
        SelectAlone(row);
}

void TL_LayersControl::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (!m_layers)
        return;
    TL_BasicWindow* window = GetBasicWindow();
    TL_DragObject* payload = window ? window->GetDragObject() : nullptr;
    if (m_externalDrag) {
        DragOver(x, y, flags, false);
        return;
    }
    // With neither capture nor payload the pointer is just hovering, so the annotation of the row
    // is shown, but only inside the visible part.
    if (!capture && !payload) {
        const int row = RowAt(y);
        const UT_Rect visible = GetVisibleRectangle(UT_Rect(0, 0, GetWidth(), GetHeight()));
        if (window && row >= 0 && row < RowCount() && x >= visible.left && x < visible.right &&
            y >= visible.top && y < visible.bottom) {
            const UT_String note = m_layers->GetLayer(row)->GetAnnotation();
            window->ShowToolTip(&note);
        }
        return;
    }
    if (capture != this)
        return;
    if (m_dragging) {
        DragOver(x, y, flags, true);
        return;
    }
    if (!window || payload || !m_layers->IsSelectionComplete())
        return;
    // The drag starts once either axis reaches kDragDistance from the press. Smaller movements
    // still count as a click.
    if (std::abs(x - m_pressPoint.x) < kDragDistance && std::abs(y - m_pressPoint.y) < kDragDistance)
        return;
    // Forgetting the last target keeps DragOver from treating its first call as a repeat.
    m_dropRow = -1;
    m_lastPlaceRow = -1;
    // The flag is set only around StartDrag, so the branches for the control's own drag run just
    // for events that arrive during that call.
    m_dragging = true;
    window->SetDragSupport(0);
    window->StartDrag(m_layers->CreateSelectionDragObject(true, true));
    m_dragging = false;
}

// Turns a place on a row into the row, onto and after values that the list expects. With depths 0,
// 1, 1, 0, below row 0 becomes above row 1, as the depths differ, below row 1 stays after row 1,
// and below the last row becomes row -1, the end of the top level.
TL_LayersControl::Target TL_LayersControl::TargetOf(int row, Place place) const
{
    if (place == Place::kAbove)
        return {row, false, false};
    if (place == Place::kOnto)
        return {row, true, false};
    if (row >= RowCount() - 1)
        return {-1, true, true};
    const int depth = m_layers->GetLayer(row)->GetDepth();
    const int next = m_layers->GetLayer(row + 1)->GetDepth();
    if (next != depth)
        return {row + 1, false, false};
    return {row, false, true};
}

// Covers both neighbours as well, since the line between two rows is set on each of them.
void TL_LayersControl::ResetLines(int row)
{
    for (int r = row - 1; r <= row + 1; ++r) {
        if (r < 0 || r >= RowCount())
            continue;
        m_layers->GetLayer(r)->SetLineMode(TL_Layer::eNoLine);
        m_layers->GetLayer(r)->Refresh();
    }
}

void TL_LayersControl::DragOver(int x, int y, Flags flags, bool own)
{
    const int rows = RowCount();
    TL_BasicWindow* window = GetBasicWindow();
    if (rows == 0 || !window)
        return;
    const int height = TL_Layer::GetLayerHeight();
    // A pointer above or below the column counts as on its first or last row. With three 20-pixel
    // rows, a y of 75 becomes 59, which is row 2 at 19 pixels from its top.
    const int cy = std::clamp(y, 0, rows * height - 1);
    const int row = cy / height;
    const int within = cy % height;
    const Place place = within < kLineZone             ? Place::kAbove
                        : within >= height - kLineZone ? Place::kBelow
                                                       : Place::kOnto;
    // Skips the tests and repaints while nothing has changed. The flags take part because pressing
    // a key can change what the drop would do.
    if (row == m_lastPlaceRow && place == m_lastPlace && flags == m_lastFlags && m_dropRow >= 0)
        return;
    m_lastPlaceRow = row;
    m_lastPlace = place;
    m_lastFlags = flags;

    // The old lines must go before the new ones are set, as the two sets of rows can overlap.
    if (m_dropRow >= 0)
        ResetLines(m_dropRow);
    if (place == Place::kAbove) {
        m_layers->GetLayer(row)->SetLineMode(TL_Layer::eLineTop);
        if (row > 0)
            m_layers->GetLayer(row - 1)->SetLineMode(TL_Layer::eLineBottom);
    } else if (place == Place::kBelow) {
        m_layers->GetLayer(row)->SetLineMode(TL_Layer::eLineBottom);
        if (row + 1 < rows)
            m_layers->GetLayer(row + 1)->SetLineMode(TL_Layer::eLineTop);
    }
    m_layers->GetLayer(row)->Refresh();
    Refresh();
    m_dropRow = row;

    const Target target = TargetOf(row, place);
    // The depth the dropped rows would get: that of the target row, or one more when dropped onto
    // it. Row -1 counts as depth -1 and is always a drop onto, which gives 0, the top level.
    m_markerDepth =
        (target.row >= 0 ? m_layers->GetLayer(target.row)->GetDepth() : -1) + (target.onLayer ? 1 : 0);
    if (!own) {
        TL_DragObject* payload = window->GetDragObject();
        DD_DropMode mode;
        if (!payload || !m_layers->TestExternalMoveOnLayer(*payload, mode, target.row, flags, target.onLayer,
                                                           target.after)) {
            window->SetDragSupport(0);
            m_dropAllowed = false;
            return;
        }
        // Move takes precedence over link, and copy is what remains when neither is set.
        window->SetDragSupport(mode.m_move   ? TL_DropKind::kMove
                               : mode.m_link ? TL_DropKind::kLink
                                             : TL_DropKind::kCopy);
        m_dropAllowed = true;
        return;
    }
    if (m_layers->TestMoveSelectionOnLayer(target.row, target.onLayer, target.after)) {
        window->SetDragSupport(TL_DropKind::kMove);
        m_dropAllowed = true;
        return;
    }
    // Clearing the lines also changes what Drop will do, as a row without a line is read there as
    // a drop onto it. This matches the fallback tried next.
    ResetLines(row);
    // Refused between rows: onto the row under the pointer instead.
    if (place != Place::kOnto && m_layers->TestMoveSelectionOnLayer(row, true, target.after)) {
        window->SetDragSupport(TL_DropKind::kMove);
        m_dropAllowed = true;
        m_markerDepth = m_layers->GetLayer(row)->GetDepth() + 1;
        return;
    }
    window->SetDragSupport(0);
    m_dropAllowed = false;
}

void TL_LayersControl::Drop(Flags flags, bool own)
{
    if (m_dropRow < 0 || m_dropRow >= RowCount())
        return;
    // The line mode is the only record of the place that Drop uses, so it must be read before
    // ResetLines clears it.
    const TL_Layer::LineMode line = m_layers->GetLayer(m_dropRow)->GetLineMode();
    const Place place = line == TL_Layer::eNoLine       ? Place::kOnto
                        : line == TL_Layer::eLineBottom ? Place::kBelow
                                                        : Place::kAbove;
    ResetLines(m_dropRow);
    const Target target = TargetOf(m_dropRow, place);
    if (own) {
        // Tests the move again, because Drop is also reached when the last DragOver refused the
        // target.
        if (m_layers->TestMoveSelectionOnLayer(target.row, target.onLayer, target.after))
            m_layers->MoveSelectionOnLayer(target.row, target.onLayer, target.after);
    } else if (TL_BasicWindow* window = GetBasicWindow(); window && window->GetDragObject()) {
        DD_DropMode mode = window->GetDropMode();
        m_layers->ExternalMoveOnLayer(*window->GetDragObject(), mode, target.row, flags, target.onLayer,
                                      target.after);
    }
    // With no target left, a second Drop returns at once and Draw shows no marker.
    m_dropRow = -1;
    m_lastPlaceRow = -1;
    m_dropAllowed = false;
    Refresh();
}

// A call without capture means the drag came from outside this control. The first such call drops
// any old target, so DragOver judges the new payload from the start.
void TL_LayersControl::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    if (!m_layers)
        return;
    if (!capture) {
        if (!m_externalDrag) {
            m_dropRow = -1;
            m_lastPlaceRow = -1;
        }
        m_externalDrag = true;
        DragOver(x, y, flags, false);
        return;
    }
    if (capture == this && m_dragging)
        DragOver(x, y, flags, true);
}

// Takes all marks away, and a release after this drops nothing. m_dragging is left as it is, so
// the control's own drag can go on with the next OnContinueMouseOperation, while an external one
// starts anew.
void TL_LayersControl::OnPauseMouseOperation(TL_VisualControl*)
{
    if (m_dropRow >= 0)
        ResetLines(m_dropRow);
    m_dropRow = -1;
    m_lastPlaceRow = -1;
    m_dropAllowed = false;
    Refresh();
    m_externalDrag = false;
}
