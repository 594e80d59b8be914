/*
 * Lets one gesture transform the whole current drawing and repeats the change in the other
 * drawings met while stepping through the frames. A press picks a frame handle, a lattice handle
 * or the drawing itself, motions past a threshold preview the change, and the release commits the
 * frame's matrix or the lattice's deformation. Both commits go through CommitToEveryDrawing, which
 * gathers the drawings, wraps the work in one undo step and runs a callback per drawing. Strokes
 * are replaced by new layers, whereas text layers are changed in place. After a commit the lattice
 * must be laid out again around the new strokes.
 */
#include "DT_RepositionAllDrawingTool.h"

#include "AS_CellIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_UndoMark.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_Matrix2x3.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"

#include <memory>
#include <set>

namespace {

constexpr RM_CursorManager::Cursor kArrowCursor = 2; // "select.png"
VS_RGBA const kDrawingOutline(255, 128, 0, 255);

UT_String RepositionLabel()
{
    return UT_LoadString(UT_String("IDS_DT_REPOSITION_TOOL"), "DT_Strings");
}

// The projection the lattice was last laid out for, one for the program.
VS_Matrix& RepositionLatticeProjection()
{
    static VS_Matrix projection;
    return projection;
}

// The manager's undo bracket, closed however the edit ends.
class RepositionUndoBracket
{
public:
    RepositionUndoBracket(DT_VectorToolContext& context, UT_String const& label) : m_context(&context)
    {
        context.BeginUndo(label);
    }
    // Can be called twice: the pointer is cleared, so the destructor after an explicit Close does
    // not end the bracket again.
    void Close()
    {
        if (m_context)
            m_context->EndUndo();
        m_context = nullptr;
    }
    ~RepositionUndoBracket() { Close(); }

    RepositionUndoBracket(RepositionUndoBracket const&) = delete;
    RepositionUndoBracket& operator=(RepositionUndoBracket const&) = delete;

private:
    DT_VectorToolContext* m_context;
};

// A snapshot of the nodes, so that callers can add and erase layers while looping without walking
// into the new ones.
std::vector<GR_LayerNode*> BottomUpLayerNodes(GR_VectorDrawingObj const& drawing)
{
    std::vector<GR_LayerNode*> nodes;
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        nodes.push_back(node);
    return nodes;
}

} // namespace

using Frame = DT_SelectableObjectManipulator;

DT_RepositionAllDrawingTool::DT_RepositionAllDrawingTool(DT_ToolContext& context)
    : DT_BaseSelectionTool(context)
{
}

DT_RepositionAllDrawingTool::~DT_RepositionAllDrawingTool()
{
    DT_BaseSelectionTool::ResetTool();
}

// Rebuilt from the current drawing at each call and returned as a reference to m_selection. Code
// that reads m_selection directly relies on a GetSelection call just before it, and a further call
// changes what an earlier reference shows.
DT_DrawingSelection& DT_RepositionAllDrawingTool::GetSelection()
{
    m_selection.Clear();
    if (GR_VectorDrawingObj* drawing = CurrentVectorDrawing())
        for (GR_LayerNode* node : BottomUpLayerNodes(*drawing))
            if (GR_Layer* layer = node->GetLayer())
                m_selection.AddToSelection(*layer);
    return m_selection;
}

bool DT_RepositionAllDrawingTool::IsSelectionEmpty() const
{
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    if (!drawing)
        return true;
    if (drawing->GetBottomTextNode())
        return false;
    GR_Layer* bottom = drawing->GetBottomLayer();
    return !bottom || bottom->GetStrokeCount() == 0;
}

GR_Box2d DT_RepositionAllDrawingTool::GetSelectionBoundingBox() const
{
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    return drawing ? drawing->GetBox() : GR_Box2d();
}

void DT_RepositionAllDrawingTool::DrawSelectionOutline(CGraphicOps& ops)
{
    if (GR_VectorDrawingObj* drawing = CurrentVectorDrawing())
        drawing->DrawOutline(ops, kDrawingOutline);
}

void DT_RepositionAllDrawingTool::InitializeLattice(CGraphicOps const& ops)
{
    DT_DrawingSelection const& selection = GetSelection();
    if (selection.IsEmpty())
        GetLattice().Reset();
    else
        GetLattice().Initialize(ops, selection);
}

void DT_RepositionAllDrawingTool::ActivateTool()
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (ops)
        InitializeLattice(*ops);
    else
        GetLattice().Reset();
}

void DT_RepositionAllDrawingTool::Draw(CGraphicOps& ops)
{
    if (PerspectiveMode())
        DrawPerspectiveTransform(ops);
    else
        DT_BaseSelectionTool::Draw(ops);
}

RM_CursorManager::Cursor DT_RepositionAllDrawingTool::GetCursor(UT_Point const& point)
{
    // Away from the frame's handles the pointer is the select tool's arrow.
    const RM_CursorManager::Cursor cursor = DT_BaseSelectionTool::GetCursor(point);
    return cursor == 0 ? kArrowCursor : cursor;
}

bool DT_RepositionAllDrawingTool::OnKeyDown(PL_Keyboard::Key key, bool repeat)
{
    RedrawForModifier(key);
    const bool result = DT_BaseSelectionTool::OnKeyDown(key, repeat);
    // The lattice follows a nudged drawing.
    if (!key.modifierKey())
        if (CGraphicOps* ops = GetCurrentGrOps(); ops && !GetSelection().IsEmpty()) {
            // The cached strokes hold the shape from before the key and would be preferred by the
            // preview. GetSelection in the condition above has just refilled m_selection.
            DT_SelectionManipulator::ClearContainer(GetStrokeCache());
            GetLattice().Initialize(*ops, m_selection);
        }
    return result;
}

bool DT_RepositionAllDrawingTool::OnKeyUp(PL_Keyboard::Key key)
{
    RedrawForModifier(key);
    return DT_BaseSelectionTool::OnKeyUp(key);
}

// ---- pointer

void DT_RepositionAllDrawingTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    SetAnchor(point);
    m_press = point;
    m_moved = false;
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    // Asked before the picking, which sets the frame's mode: once a rotation area is hit, the mode
    // is kRotate and PerspectiveMode would answer false, so the test below could not succeed.
    const bool perspective = PerspectiveMode();
    bool hit = GetFrame().GeometricPicking(point, *ops, GetSelectionBoundingBox());
    // In perspective mode the rotation areas and the pivot are no handles.
    const Frame::Mode picked = GetFrame().GetMode();
    if ((picked == Frame::kRotate || picked == Frame::kMovePivot) && perspective) {
        GetFrame().SetMode(Frame::kIdle);
        hit = false;
    }
    GetLattice().FlushSelection();
    GetLattice().Select(GetLattice().IsOverAManipulator(*ops, point));
    if (!hit) {
        // Any selectable stroke or text of the drawing grabs the whole drawing.
        DrawManipulator frame(GetFrame(), GetSelectionBoundingBox());
        GR_ManipulableObj* object = GetFrame().GetFrontMostObject(point, GetCurrentToolContext(), frame);
        hit = object && DT_DrawingSelection::IsSelectable(object);
    }
    if (hit) {
        GetFrame().OnButtonDown(point, GetCanvas(), *ops, IsSelectionEmpty());
        // A locked drawing can be pressed but not dragged: with the mode idle again, motions and
        // the release find no frame drag to run.
        if (GetCurrentToolContext().IsLocked())
            GetFrame().SetMode(Frame::kIdle);
    }
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    SetLatticeState(kLatticeIdle);
    GetFrame().FlushPicking();
    GetCanvas().BeginOverlay();
}

// Once the threshold is passed, m_moved holds for the rest of the gesture, so coming back near the
// press still updates the drag. In perspective mode the base is given the press point as anchor
// every time: pressed at x 10, motions to 20 and 35 yield displacements of 10 and 25, not 10 and
// 15.
void DT_RepositionAllDrawingTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points,
                                              float const* pressures, unsigned count)
{
    if (!points || count == 0)
        return;
    // A motion within the drag threshold of the press is no drag.
    if (!m_moved) {
        if (!TestDelta(points[count - 1]))
            return;
        m_moved = true;
    }
    // The lattice moves by the whole displacement since the press.
    if (PerspectiveMode())
        SetAnchor(m_press);
    DT_BaseSelectionTool::OnMouseMove(flags, points, pressures, count);
}

void DT_RepositionAllDrawingTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    SetAnchor(point);
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    if (canvas)
        canvas->EndOverlay();
    if (GetCurrentToolContext().GetDrawingObj()) {
        const bool perspective = PerspectiveMode();
        // An identity matrix means the drag changed nothing, so a plain click commits nothing and
        // leaves no undo step.
        if (GetFrame().GetMode() != Frame::kIdle && !GetFrame().GetMatrix().IsIdentity() && !perspective) {
            ModifySelectionPermenantly(GetFrame().GetMatrix(), true);
            // Comes after the commit, so that the box handed to the frame is that of the
            // transformed drawing.
            GetFrame().OnButtonUp(GetSelectionBoundingBox());
        } else if (perspective && GetLatticeState() == kLatticeMoved) {
            SetLatticeState(kLatticeCommitted);
            DT_DrawingSelection copy = GetSelection();
            ModifyLatticeSelectionPermenantly(copy);
        }
    }
    GetLattice().Reset();
    GetLattice().FlushSelection();
    if (CGraphicOps* ops = GetCurrentGrOps(); ops && !GetSelection().IsEmpty()) {
        // DeformDrawing leaves the strokes it worked on in the cache; unless cleared, they would
        // be previewed in place of the current drawing's.
        DT_SelectionManipulator::ClearContainer(GetStrokeCache());
        GetLattice().Initialize(*ops, m_selection);
    }
    GetFrame().SetMode(Frame::kIdle);
    if (canvas)
        canvas->Invalidate();
}

// ---- drawing

void DT_RepositionAllDrawingTool::DrawPerspectiveTransform(CGraphicOps& ops)
{
    const VS_Matrix projection = ops.GetProjectionMatrix();
    if (!(projection == RepositionLatticeProjection())) {
        // Zooming or panning lays the lattice out around the drawing again.
        InitializeLattice(ops);
        RepositionLatticeProjection() = projection;
    }
    DT_SelectionManipulator::StrokeMap transformed;
    if (!GetStrokeCache().empty())
        GetLattice().GetTransformedStrokes(GetStrokeCache(), transformed);
    else
        GetLattice().GetTransformedStrokes(GetSelection(), transformed);
    GetLattice().DrawStrokes(ops, transformed);
    DT_SelectionManipulator::ClearContainer(transformed);
    GetLattice().Draw(ops);
}

// ---- commits

std::vector<GR_VectorDrawingObj*> DT_RepositionAllDrawingTool::GatherDrawings()
{
    std::vector<GR_VectorDrawingObj*> drawings;
    std::set<AS_DopeSheetDrawingObj const*> seen;
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    // Read before BeginVisibleFullIteration and set again after it, so the loop does not depend on
    // where that call leaves the iterator.
    const CSelection current = cells.GetCurrentPos();
    cells.BeginVisibleFullIteration(true);
    cells.SetCurrentPos(current.frame, current.GetVisIdx());
    cells.FirstFrame();
    do {
        AS_DopeSheetDrawingObj* cell = cells.GetDrawing();
        // A drawing shown on several frames is met on each of them and must be changed once: moved
        // by 10 and held for four frames, it would otherwise end up 40 away. In a do loop,
        // continue still evaluates NextFrame, so a skipped cell does not stall the walk.
        if (!cell || cell->IsDrawingLocked() || !seen.insert(cell).second)
            continue;
        if (auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(cell->GetDrawingObj()))
            drawings.push_back(drawing);
    } while (cells.NextFrame());
    return drawings;
}

// Builds a transformed copy of each layer directly above it, then, for a move, erases the original
// nodes. The node list is taken before the first copy, so new layers are neither transformed again
// nor erased.
void DT_RepositionAllDrawingTool::TransformDrawing(DT_VectorToolContext& context,
                                                   GR_VectorDrawingObj& drawing, GR_Matrix2x3 const& matrix,
                                                   bool move)
{
    GR_DrawingAccess& access = SafeCurrentDrawingAccessForDrawing(context, drawing);
    const std::vector<GR_LayerNode*> nodes = BottomUpLayerNodes(drawing);
    for (GR_LayerNode* node : nodes) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        // Per layer, strokes that shared a colour share its moved copy.
        DT_SelectionManipulator::MovedColours moved;
        std::vector<std::unique_ptr<GR_StrokeData>> copies;
        copies.reserve(layer->GetStrokeCount());
        for (GR_VectorStroke* stroke : layer->GetStrokes()) {
            auto data = std::make_unique<GR_StrokeData>();
            stroke->GetStrokeData(*data);
            DT_SelectionManipulator::TransformStrokeData(*data, matrix, moved);
            copies.push_back(std::move(data));
        }
        // An empty layer gets no copy, yet a move still erases its node below.
        if (copies.empty())
            continue;
        // Reserved in advance so that no push_back can throw once the copies have given up
        // ownership; the raw pointers then go to CreateLayerAbove.
        std::vector<GR_StrokeData*> strokes;
        strokes.reserve(copies.size());
        for (auto& copy : copies)
            strokes.push_back(copy.release());
        access.CreateLayerAbove(strokes, layer->GetLayerType(), layer);
    }
    if (move)
        for (GR_LayerNode* node : nodes)
            access.EraseNodeAt(UT_NodePosition(node));
}

void DT_RepositionAllDrawingTool::CommitToEveryDrawing(DrawingChange const& strokes,
                                                       DrawingChange const& texts)
{
    DT_VectorToolContext* context = VectorContext();
    // The current drawing decides for all: if it is empty, the others stay unchanged too.
    if (!context || IsSelectionEmpty())
        return;
    const std::vector<GR_VectorDrawingObj*> drawings = GatherDrawings();
    const UT_String label = RepositionLabel();
    // Declared before the bracket, so that on an exception the bracket is ended first and the mark
    // destroyed after it.
    DT_UndoMark mark(*context);
    RepositionUndoBracket bracket(*context, label);
    for (GR_VectorDrawingObj* drawing : drawings)
        strokes(*context, *drawing);
    bracket.Close();
    // Text blocks are recorded apart, each as its own entry of the step.
    if (texts)
        for (GR_VectorDrawingObj* drawing : drawings)
            texts(*context, *drawing);
    mark.Close(label);
    SafeCurrentDrawingAccess(*context);
}

void DT_RepositionAllDrawingTool::ModifySelectionPermenantly(GR_Matrix2x3 const& matrix, bool move)
{
    auto strokes = [&](DT_VectorToolContext& context, GR_VectorDrawingObj& drawing) {
        TransformDrawing(context, drawing, matrix, move);
    };
    auto texts = [&](DT_VectorToolContext& context, GR_VectorDrawingObj& drawing) {
        // TransformTextLayer stands to the left of the "or" below so that it runs for every text
        // layer; with changed first, the loop would stop transforming after the first changed one.
        bool changed = false;
        for (GR_TextNode* node = drawing.GetBottomTextNode(); node; node = node->GetNextTextNode())
            if (GR_TextLayer* text = node->GetTextLayer())
                changed = DT_SelectionManipulator::TransformTextLayer(*text, drawing, matrix,
                                                                      context.GetUndoRedoManager()) ||
                          changed;
        if (changed)
            drawing.UpdateModificationFlags();
    };
    CommitToEveryDrawing(strokes, texts);
}

// The cache receives the original strokes, the lattice deforms them, each result becomes a layer
// above its source, and the source strokes are deleted last, when their layers are no longer
// needed as places.
void DT_RepositionAllDrawingTool::DeformDrawing(DT_VectorToolContext& context, GR_VectorDrawingObj& drawing)
{
    GR_DrawingAccess& access = SafeCurrentDrawingAccessForDrawing(context, drawing);
    DT_DrawingSelection working;
    const std::vector<GR_LayerNode*> nodes = BottomUpLayerNodes(drawing);
    for (GR_LayerNode* node : nodes)
        if (GR_Layer* layer = node->GetLayer())
            working.AddToSelection(*layer);
    // The same deformation in every drawing, in the drawing's own coordinates.
    DT_SelectionManipulator::StrokeMap& cache = GetStrokeCache();
    GetLattice().GetOriginalStrokes(working, cache);
    DT_SelectionManipulator::StrokeMap transformed;
    GetLattice().GetTransformedStrokes(cache, transformed);
    // Paired with the swap at the end. The two must stay balanced, since an exit between them
    // would leave the lattices exchanged for the next drawing.
    GetLattice().SwapBackupWithCurrentLattice();
    std::vector<GR_Layer*> sources;
    // From the highest place down: a new layer never shifts one still to come.
    for (auto entry = transformed.rbegin(); entry != transformed.rend(); ++entry) {
        // The key is the layer's place. With sources at 0 and 2, the copy of 2 lands at 3 and 0
        // keeps its place; starting with 0 would push 2 to 3, and the lookup at 2 would find
        // another layer.
        GR_Layer* layer = drawing.GetLayerAt(entry->first);
        if (!layer)
            continue;
        // Kept as pointers, as the old places no longer identify the sources once layers are
        // added.
        sources.push_back(layer);
        access.CreateLayerAbove(entry->second.strokes, layer->GetLayerType(), layer);
    }
    // The selection of the sources taken again now that the new layers stand
    // beside them.
    working.Clear();
    for (GR_Layer* layer : sources)
        working.AddToSelection(*layer);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_Layer* layer : sources)
        DT_SelectionManipulator::DeleteSelection(access, working, *layer);
    access.EndOperations(true);
    working.Clear();
    DT_SelectionManipulator::ClearContainer(transformed);
    GetLattice().SwapBackupWithCurrentLattice();
}

// The given selection is ignored, because DeformDrawing selects anew in each drawing. The empty
// DrawingChange makes the commit skip its pass over texts.
void DT_RepositionAllDrawingTool::ModifyLatticeSelectionPermenantly(DT_DrawingSelection&)
{
    // Text blocks are not deformed.
    CommitToEveryDrawing([this](DT_VectorToolContext& context,
                                GR_VectorDrawingObj& drawing) { DeformDrawing(context, drawing); },
                         DrawingChange());
}
