/*
 * Deforms selected vector strokes by dragging the handles of a lattice. A press grabs a handle,
 * changes the selection or starts a lasso or rectangle recorder; motion moves the lattice with an
 * overlay preview; the release selects through the recorder or commits through DT_LatticeCommit.
 * After a commit m_cache keeps the undeformed strokes and m_keptCommand the means to take that
 * commit back, so the next drag replaces it instead of deforming its result. A change of selection
 * has to drop both, or the next commit would work on the old strokes.
 */
#include "DT_LatticeTool.h"

#include "AS_DrawingKey.h"
#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DT_CanvasView.h"
#include "DT_LassoRecorder.h"
#include "DT_LatticeCommit.h"
#include "DT_RectRecorder.h"
#include "DT_Selection.h"
#include "DT_ToolServices.h"
#include "DT_Util.h"
#include "DT_VectorDrawingCommand.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2d.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "UT_Command.h"

#include <set>

namespace {

constexpr RM_CursorManager::Cursor kPerspectiveCursor = 27;   // "persp.png"
constexpr RM_CursorManager::Cursor kMirrorCursor = 28;        // "pers_rst.png"
constexpr RM_CursorManager::Cursor kDraggingCursor = 29;      // "pers_act.png"
constexpr RM_CursorManager::Cursor kPerspectiveOnCursor = 30; // "persp_on.png"
constexpr RM_CursorManager::Cursor kLatticeLassoCursor = 48;  // "select_lasso.png"

using Handle = DT_SelectableLatticeManipulator::Manipulator;
constexpr Handle kLastHandle = 8;

// True for the even handles 2, 4, 6 and 8; the odd ones, and those above kLastHandle, are refused.
bool IsSideHandle(Handle handle)
{
    return handle != DT_SelectableLatticeManipulator::kNone && handle <= kLastHandle && handle % 2 == 0;
}

} // namespace

DT_LatticeTool::DT_LatticeTool(DT_ToolContext& context) : CDrawTool(context) {}

DT_LatticeTool::~DT_LatticeTool()
{
    // The call is qualified because virtual dispatch in a destructor stops at this class anyway.
    // It is needed to free the stroke data, which m_cache holds by raw pointer.
    DT_LatticeTool::ResetTool();
}

void DT_LatticeTool::ResetTool()
{
    m_lattice.Reset();
    m_selection.Clear();
    DT_SelectionManipulator::ClearContainer(m_cache);
    m_keptCommand.reset();
    m_recorder.reset();
    m_state = kIdle;
}

void DT_LatticeTool::SetEmptySelection()
{
    ResetTool();
}

bool DT_LatticeTool::SelectionExist() const
{
    return !m_selection.IsEmpty();
}

bool DT_LatticeTool::IsSupportingFeature(Feature feature) const
{
    // Treats the feature as a bit set: no bits, or kOwnSelection alone, gives true, and one other
    // bit is enough for false.
    return (static_cast<unsigned>(feature) & ~static_cast<unsigned>(kOwnSelection)) == 0;
}

// Starts from a full reset, so an earlier commit stays in the drawing as it is and can no longer
// be adjusted. Nodes that give no layer are passed over. False means that there is no vector
// drawing or that nothing was selected; the old selection is gone in both cases.
bool DT_LatticeTool::SelectAll()
{
    ResetTool();
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(GetCurrentToolContext().GetDrawingObj());
    if (!drawing)
        return false;
    for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer())
            m_selection.AddToSelection(*layer);
    if (m_selection.IsEmpty())
        return false;
    InitializeLattice();
    return true;
}

// To be called after each change to m_selection that should move the lattice. Without graphic ops
// or with an empty selection the lattice is reset, so no handles stay around strokes that are no
// longer selected.
void DT_LatticeTool::InitializeLattice()
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (ops && !m_selection.IsEmpty())
        m_lattice.Initialize(*ops, m_selection);
    else
        m_lattice.Reset();
}

// Ends the series of drags that refine one commit. The committed layers stay, and the next drag
// reads its strokes from the selection and reverts nothing.
void DT_LatticeTool::DropAdjustment()
{
    m_state = kIdle;
    DT_SelectionManipulator::ClearContainer(m_cache);
    m_keptCommand.reset();
}

void DT_LatticeTool::InvalidateCanvas() const
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

bool DT_LatticeTool::OnKeyDown(PL_Keyboard::Key key, bool)
{
    if (!key.escapeKey())
        return false;
    // Escape lets go of the selection and the lattice but does not undo a commit already made.
    ResetTool();
    InvalidateCanvas();
    return true;
}

// ---- pointer

void DT_LatticeTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    m_recorder.reset();
    // The press point stays the anchor of the whole drag.
    SetAnchor(point);
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    m_lattice.FlushSelection();
    // Handles come first: the drawing under the pointer is examined only when no handle was taken.
    // When SelectAt reports a change, the last commit is dropped, because m_cache no longer
    // matches the selection.
    if (!m_lattice.Select(m_lattice.IsOverAManipulator(*ops, point)) && SelectAt(flags, point, *ops)) {
        DropAdjustment();
        GetCanvas().Draw(*ops);
    }
    // Closed by EndOverlay in OnLButtonUp.
    GetCanvas().BeginOverlay();
}

// Answers whether the selection changed. An unselected object replaces the selection, or joins it
// with Shift; a selected one is left alone, or removed with Shift. Empty space, or an unselected
// object with the lasso key down, starts a recorder.
bool DT_LatticeTool::SelectAt(PL_Keyboard::Flags flags, UT_Point const& point, CGraphicOps const&)
{
    const bool lasso = PL_Keyboard::Flags(true).IsLassoKeyPressed();
    const bool shift = flags.IsShiftPressed();
    CCanvasObjAdapter<DT_SelectableLatticeManipulator> overlay(&m_lattice);
    GR_ManipulableObj* object = m_lattice.GetFrontMostObject(point, GetCurrentToolContext(), overlay);
    // The picked objects live until the flush.
    struct Flush
    {
        DT_SelectableLatticeManipulator& lattice;
        ~Flush() { lattice.FlushPicking(); }
    } flush{m_lattice};
    // A hit that cannot be selected ends the press here, with no recorder started and the
    // selection kept.
    if (object && !DT_DrawingSelection::IsSelectable(object))
        return false;
    if (object && m_selection.IsInSelection(object)) {
        if (!shift)
            return false;
        m_selection.RemoveFromSelection(GetDrawingAccess(), object);
        InitializeLattice();
        return true;
    }
    if (object && !lasso) {
        if (!shift)
            m_selection.Clear();
        m_selection.AddToSelection(GetDrawingAccess(), object);
        InitializeLattice();
        return true;
    }
    // With Shift the selection stays and the answer is false, so the last commit can still be
    // adjusted. SelectWithRecorder drops it later, and only if the shape catches strokes.
    bool changed = false;
    if (!shift) {
        changed = true;
        m_selection.Clear();
        m_lattice.Reset();
    }
    if (lasso)
        m_recorder = std::make_unique<DT_LassoRecorder>();
    else
        m_recorder = std::make_unique<DT_RectRecorder>();
    m_recorder->OnLButtonDown(point);
    return changed;
}

void DT_LatticeTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const*,
                                 unsigned count)
{
    if (!points || count == 0)
        return;
    CGraphicOps* ops = GetCurrentGrOps();
    // While a recorder exists the lattice does not move, so one press either selects or drags. The
    // recorder gets every point of the batch, whereas a drag needs just the last.
    if (m_recorder) {
        m_recorder->OnMouseMove(points, count);
        DT_CanvasView* view = GetCurrentToolContext().GetManager().GetDrawingView();
        DT_OverlayWindow* overlay = view ? view->CreateTemporaryOverlayWindow() : nullptr;
        if (overlay && ops)
            m_recorder->Draw(*ops, *overlay);
        return;
    }
    const UT_Point last = points[count - 1];
    if (!ops || !TestDelta(last))
        return;
    // The displacement since the press, snapped to 15 degrees with Shift.
    const GR_Vector2d offset = GetWorldDelta(last);
    // True from kIdle and kCommitted. The backup has to precede MoveSelection, since the commit
    // swaps it in as the lattice of before the drag. If MoveSelection refuses, m_state is
    // unchanged and the next motion takes the backup again.
    const bool first = m_state != kPlainDrag && m_state != kMirrorDrag;
    if (first)
        m_lattice.BackupCurrentLattice();
    // The first motion fixes the kind of drag until the release.
    const bool command = flags.PerspectiveMirrorPoint();
    // Pressing the key midway through a plain drag gives false, and releasing it midway through a
    // mirror drag still gives true.
    const bool mirror = m_state == kMirrorDrag || (command && m_state != kPlainDrag);
    if (!m_lattice.MoveSelection(offset, mirror))
        return;
    if (first)
        m_state = command ? kMirrorDrag : kPlainDrag;
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas()) {
        // The adapter wraps the tool itself, so the preview shows what Draw makes of the lattice's
        // present corners.
        CCanvasObjAdapter<DT_LatticeTool> preview(this);
        canvas->DrawOverlay(*ops, *ops, preview, false);
    }
}

// Needs a live m_recorder and uses it up; the path is fetched before the recorder goes. A shape
// that meets no stroke returns early and leaves the selection and the last commit as they were.
void DT_LatticeTool::SelectWithRecorder(UT_Point const& point, CGraphicOps const& ops)
{
    m_recorder->OnLButtonUp(point);
    GR_BezierPath2d path;
    m_recorder->GetPath(ops, path);
    m_recorder.reset();
    GR_DrawingAccess& access = GetDrawingAccess();
    GR_StrokeSet strokes;
    access.GetIntersectingVectorStroke(path, strokes, false);
    if (strokes.empty())
        return;
    m_selection.AddStrokesToSelection(access, strokes);
    // A selection grown by Shift no longer matches the last commit.
    DropAdjustment();
    InitializeLattice();
}

void DT_LatticeTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->EndOverlay();
    CGraphicOps* ops = GetCurrentGrOps();
    if (m_recorder) {
        if (ops && GetCurrentToolContext().GetDrawingObj())
            SelectWithRecorder(point, *ops);
        // Covers the case where SelectWithRecorder was not called, so that no recorder outlives
        // its press.
        m_recorder.reset();
    } else if (m_state == kPlainDrag || m_state == kMirrorDrag) {
        // This is the selection held by the tool context, not m_selection; it is flushed before
        // the commit edits the drawing.
        if (auto* context = dynamic_cast<DT_VectorToolContext*>(&GetCurrentToolContext());
            context && !context->GetSelection().Empty())
            context->GetManager().FlushSelection();
        // Leaving the drag states makes the next drag take a fresh backup. A press and release
        // without an accepted motion does not come here, so it commits nothing.
        m_state = kCommitted;
        ModifySelectionPermenantly();
    }
    m_lattice.FlushSelection();
    InvalidateCanvas();
}

// ---- commit

void DT_LatticeTool::ModifySelectionPermenantly()
{
    // Makes successive drags act as one deformation. If a first drag moves a handle by 10 and a
    // second by 5, the second commit takes the first back and sends the cached originals through a
    // lattice moved by 15, rather than deforming the first result again.
    auto* context = dynamic_cast<DT_VectorToolContext*>(&GetCurrentToolContext());
    if (!context)
        return;
    DT_Util::UndoListener recorder;
    const std::set<UT_NodePosition> created =
        DT_LatticeCommit::Commit(*context, m_lattice, m_cache, m_selection, m_keptCommand.get(), &recorder);
    // This commit is what the next one takes back.
    if (DT_VectorDrawingCommand* recorded = recorder.Retrieve())
        m_keptCommand.reset(recorded);
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context->GetDrawingObj());
    // Commit left the selection empty, so the new layers are selected in full. The lattice is not
    // initialised again: its corners must stay where the drag put them to match m_cache.
    for (UT_NodePosition const& position : created)
        if (GR_Layer* layer = drawing ? drawing->GetLayerAt(position) : nullptr)
            m_selection.AddToSelection(*layer);
}

// ---- cursor and drawing

RM_CursorManager::Cursor DT_LatticeTool::GetCursor(UT_Point const& point)
{
    // Tested in order of what is under way: a recording, then a drag, then the handle under the
    // pointer. A drag thus keeps its cursor even when the pointer leaves the handle.
    if (m_recorder)
        return dynamic_cast<DT_LassoRecorder*>(m_recorder.get()) ? kLatticeLassoCursor : kPerspectiveCursor;
    if (m_state == kMirrorDrag)
        return kMirrorCursor;
    if (m_state == kPlainDrag)
        return kDraggingCursor;
    const bool command = PL_Keyboard::Flags(true).PerspectiveMirrorPoint();
    if (CGraphicOps* ops = GetCurrentGrOps()) {
        const Handle handle = m_lattice.IsOverAManipulator(*ops, point);
        if (command && IsSideHandle(handle))
            return kMirrorCursor;
        if (handle != DT_SelectableLatticeManipulator::kNone)
            return kPerspectiveOnCursor;
    }
    return command ? kLatticeLassoCursor : kPerspectiveCursor;
}

void DT_LatticeTool::Draw(CGraphicOps& ops)
{
    DT_LatticeCommit::OwnedStrokes transformed;
    // After a commit the selected layers are already deformed, so the cached originals go through
    // the lattice instead. With a lattice that doubles the width, an original of 10 gives 20,
    // while the committed 20 would be drawn as 40. The copies are freed when transformed goes out
    // of scope.
    if (!m_cache.empty())
        m_lattice.GetTransformedStrokes(m_cache, transformed.map);
    else
        m_lattice.GetTransformedStrokes(m_selection, transformed.map);
    m_lattice.DrawStrokes(ops, transformed.map);
    m_lattice.Draw(ops);
}

// ---- tool-state snapshot

bool DT_LatticeTool::StoreSelection(CPersistentStore& store)
{
    DT_ToolContext& context = GetCurrentToolContext();
    DT_DrawingSelection::StoreKey(store, context.GetCurrentDrawingId());
    store << m_state << static_cast<std::uint32_t>(m_cache.size());
    for (auto const& [position, container] : m_cache) {
        store << position << static_cast<std::uint32_t>(container.strokes.size());
        for (GR_StrokeData const* data : container.strokes)
            data->Store(store, true);
        DT_DrawingSelection::StoreTopography(store, container.regions);
    }
    DT_Util::StoreCommand(store, m_keptCommand.get());
    return m_lattice.StoreSelection(store, m_selection, context);
}

bool DT_LatticeTool::RestoreSelection(CPersistentStore& store)
{
    DT_ToolContext& context = GetCurrentToolContext();
    DT_SelectionManipulator::ClearContainer(m_cache);
    bool restored = false;
    bool sameDrawing = false;
    try {
        // A different drawing is only noted here; the rest is still read, and the tool is reset at
        // the end.
        sameDrawing = DT_DrawingSelection::LoadKey(store) == context.GetCurrentDrawingId();
        std::int32_t state = kIdle;
        store >> state;
        // Refuses a state outside kIdle to kCommitted before it can reach m_state, where the
        // pointer code branches on it.
        if (state < kIdle || state > kCommitted)
            store.ThrowUnexpectedData();
        // Loaded into locals first, so a read that fails halfway frees the strokes gathered so far
        // and m_cache never holds a partial set.
        DT_LatticeCommit::OwnedStrokes cache;
        const std::size_t entries = store.ReadCount();
        for (std::size_t i = 0; i < entries; ++i) {
            UT_NodePosition position;
            store >> position;
            DT_SelectionManipulator::StrokeDataContainer& container = cache.map[position];
            const std::size_t strokes = store.ReadCount();
            for (std::size_t s = 0; s < strokes; ++s) {
                // The unique_ptr frees the stroke if Load throws; after the release the container
                // owns it.
                auto data = std::make_unique<GR_StrokeData>();
                data->Load(store, true);
                container.strokes.push_back(data.release());
            }
            DT_DrawingSelection::RestoreTopography(store, container.regions);
        }
        std::unique_ptr<UT_Command> kept(DT_Util::LoadCommand(store));
        m_selection.Clear();
        restored = m_lattice.RestoreSelection(store, m_selection, context);
        m_state = state;
        // m_cache was cleared on entry, so the swap leaves the local owner with nothing to free.
        m_cache.swap(cache.map);
        m_keptCommand = std::move(kept);
    } catch (...) {
        // The selection and the lattice are restored in place and may be half filled, so the tool
        // is emptied before the exception goes on to the caller.
        ResetTool();
        throw;
    }
    // A recording in progress is not part of the snapshot and would otherwise go on over the
    // restored selection.
    m_recorder.reset();
    if (!sameDrawing) {
        ResetTool();
        return false;
    }
    return restored;
}
