// The cutter's changes of the drawing: the frame and lattice commits and
// the deletion of the piece, each one undo step in which the drawing's
// layers are replaced with the piece drawing's; and the clipboard's two
// ends, in the select tool's payload.

#include "CCanvas.h"
#include "CPersistentStore.h"
#include "DB_CopyObject.h"
#include "DT_CutterTool.h"
#include "DT_SelectTool.h"
#include "DT_SelectToolClipboard.h"
#include "DT_SelectionManipulator.h"
#include "DT_ToolServices.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "UT_LoadString.h"
#include "VS_CanvasObjManager.h"

#include <vector>

namespace {

// Each commit edits the private piece drawing first and then writes it over the user's drawing
// inside an undo step, so the two hold the same layers afterwards. The frame commit rewrites
// strokes in their own layers and keeps the piece positions, while the lattice commit builds new
// layers and has to collect positions anew. Copying works on a throwaway drawing stripped down to
// the piece. Pasting runs the other way: strokes enter the user's drawing first, and the piece
// drawing is copied from the result.
UT_String CutterLabel(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

// The pointers are collected up front because callers erase and insert strokes in the same layer,
// which would change the list under a running loop.
std::vector<GR_VectorStroke*> StrokesOf(GR_Layer& layer)
{
    std::vector<GR_VectorStroke*> strokes;
    for (GR_VectorStroke* stroke : layer.GetStrokes())
        strokes.push_back(stroke);
    return strokes;
}

// Every layer position of the drawing, nested ones included, in order.
void CollectLayerPositions(UT_Node const* node, UT_NodePosition const& at, std::vector<UT_NodePosition>& out)
{
    unsigned index = 0;
    for (UT_Node const* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNext()) {
        UT_NodePosition position = at;
        // The index counts every child, layer or not, because a position addresses a node among
        // all its siblings: with a layer, another node and a layer, the results end in 0 and 2.
        position.Append(index++);
        if (dynamic_cast<GR_LayerNode const*>(child))
            out.push_back(position);
        // Descending after the push puts a parent ahead of its nested layers, so a backward walk
        // over the list reaches the children first.
        CollectLayerPositions(child, position, out);
    }
}

} // namespace

// Callers open the undo step, make sure there is a piece drawing and close its batch of operations
// beforehand. The piece drawing is only the source here and stays with the tool for the next
// commit.
void DT_CutterTool::ReplaceDrawingWithPiece()
{
    GR_DrawingAccess& access = GetDrawingAccess();
    access.Clear();
    // Layers only: the text blocks the drawing keeps are not doubled.
    access.Paste(m_piece.get());
}

void DT_CutterTool::ModifySelectionPermenantly(GR_Matrix2x3 const& matrix, bool)
{
    DT_VectorToolContext* context = VectorContext();
    if (!m_piece || !context || context->IsLocked() || !CurrentVectorDrawing())
        return;
    context->BeginUndo(CutterLabel("IDS_DT_CUTTER_TOOL"));
    GR_DrawingAccess piece(GetCurrentGrOps());
    piece.SetCurrentDrawing(m_piece.get());
    piece.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // Two corners are enough for a pure shift: a box from (10, 20) to (30, 50) moved by (5, -5)
    // becomes (15, 15) to (35, 45). Under a rotation they are not: the box (0, 0) to (10, 10)
    // turned by 45 degrees would collapse to zero width, so the box is emptied instead.
    if (IsTranslationMatrixOnly(matrix) && !m_pieceBox.IsEmpty()) {
        GR_Box2d moved;
        moved.AddClosed(matrix.Transform(m_pieceBox.GetMin()));
        moved.AddClosed(matrix.Transform(m_pieceBox.GetMax()));
        m_pieceBox = moved;
    } else {
        m_pieceBox = GR_Box2d();
    }
    for (UT_NodePosition const& position : m_pieceLayers) {
        GR_Layer* layer = m_piece->GetLayerAt(position);
        if (!layer)
            continue;
        // Texture and gradient placements follow the fills.
        for (auto contour = layer->GetContourBegin(); contour != layer->GetContourEnd(); ++contour) {
            UT_SharedPtr<GR_Color> const& inside = (*contour)->GetInsideColor();
            if ((*contour)->IsOutlineContour() || !inside)
                continue;
            UT_SharedPtr<GR_Color> placed =
                GR_Color::CreateWith(inside->GetColorID(), inside->GetMatrix() * matrix);
            piece.SetContourAndChildrenColor(*contour, placed);
        }
        // Each stroke is replaced by one with the same attributes and a transformed path in the
        // same layer, which is why the piece positions are not collected again here.
        for (GR_VectorStroke* stroke : StrokesOf(*layer)) {
            GR_StrokeData data;
            stroke->CopyAttributes(data);
            data.m_path = stroke->GetPath();
            data.m_path *= matrix;
            piece.Erase(stroke);
            piece.Insert(data, layer);
        }
        if (context->GetCanvas())
            VS_CanvasObjManager::Instance().RemoveCanvasObj(layer->GetCanvasObjId());
    }
    piece.EndOperations(true);
    TransformCuttingPaths(matrix);
    // The pivot offset is carried across the reset, so that a further rotation of the floating
    // piece turns about the same pivot setting.
    const GR_Vector2d pivot = GetFrame().GetPivotOffset();
    GetFrame().ResetManipulator();
    GetFrame().SetPivotOffset(pivot);
    UpdateSelection();
    // The batch on the piece drawing has ended by now, so the paste reads the finished strokes; it
    // still lies inside the undo step.
    ReplaceDrawingWithPiece();
    piece.SetCurrentDrawing(nullptr);
    context->EndUndo();
    // A nudge of a fresh piece commits it too.
    if (GetLatticeState() == kFreshPiece)
        SetLatticeState(kLatticeCommitted);
}

void DT_CutterTool::ModifyLatticeSelectionPermenantly(DT_DrawingSelection& selection)
{
    DT_VectorToolContext* context = VectorContext();
    if (!context || context->IsLocked() || !CurrentVectorDrawing())
        return;
    DT_SelectionManipulator::StrokeMap& cache = GetStrokeCache();
    // Strokes already cached are the undeformed originals of this gesture and are used as they
    // are; the selection is read only when there are none.
    if (cache.empty())
        GetLattice().GetOriginalStrokes(selection, cache);
    DT_SelectionManipulator::StrokeMap transformed;
    GetLattice().GetTransformedStrokes(cache, transformed);
    // Nothing has been changed and no undo step opened at this point, so leaving only has to
    // release the transformed strokes, which this method owns.
    if (!m_piece || transformed.empty()) {
        DT_SelectionManipulator::ClearContainer(transformed);
        return;
    }
    GR_DrawingAccess piece(GetCurrentGrOps());
    piece.SetCurrentDrawing(m_piece.get());
    GR_DrawingAccess::GR_ChangeListener listener;
    // The listener has to be attached before the first layer is created, since its record of new
    // layers later becomes the piece's positions.
    piece.AddListener(&listener);
    context->BeginUndo(CutterLabel("IDS_DT_LATICE_TOOL"));
    GetLattice().SwapBackupWithCurrentLattice();
    std::vector<GR_Layer*> sources;
    // Going from the last position keeps the earlier ones valid. With layers at 1 and 3, a new
    // layer made at 1 first would push the other to 4, and looking up 3 would miss it.
    for (auto entry = transformed.rbegin(); entry != transformed.rend(); ++entry) {
        GR_Layer* layer = m_piece->GetLayerAt(entry->first);
        if (!layer)
            continue;
        // The source layers are remembered by pointer, because the new layers shift positions and
        // the old strokes are deleted only after all copies exist.
        sources.push_back(layer);
        piece.CreateLayerAbove(entry->second.strokes, layer->GetLayerType(), layer);
    }
    piece.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_Layer* layer : sources)
        DT_SelectionManipulator::DeleteSelection(piece, selection, *layer);
    piece.EndOperations(true);
    selection.Clear();
    // The second swap cancels the first, so the cutting path and cut lines below go through the
    // same lattice that deformed the strokes.
    GetLattice().SwapBackupWithCurrentLattice();

    GR_BezierPath2d path;
    GetLattice().TransformBezierPath(path, m_cuttingPath);
    m_cuttingPath = path;
    for (GR_BezierPath2d& line : m_cutLines) {
        GetLattice().TransformBezierPath(path, line);
        line = path;
    }
    m_pieceBox = GR_Box2d();
    GetFrame().ResetManipulator();
    // The deformed copies are the piece now, wherever the emptied layers went.
    PieceLayers created;
    listener.GetAllNewLayerPosition(created);
    m_pieceLayers = created;
    UpdateSelection();
    ReplaceDrawingWithPiece();
    piece.RemoveListener(&listener);
    piece.SetCurrentDrawing(nullptr);
    context->EndUndo();
    DT_SelectionManipulator::ClearContainer(transformed);
}

// The piece is erased from the private drawing outside the undo step; only the replacement of the
// user's layers is recorded.
void DT_CutterTool::DeleteSelection(UT_String const&)
{
    DT_VectorToolContext* context = VectorContext();
    if (!m_piece || m_pieceLayers.empty() || !context || context->IsLocked() || !CurrentVectorDrawing())
        return;
    {
        GR_DrawingAccess piece(GetCurrentGrOps());
        piece.SetCurrentDrawing(m_piece.get());
        // Erasing backwards keeps the remaining positions true: of layers 2 and 4, removing 2
        // first would move the other to 3.
        for (auto position = m_pieceLayers.rbegin(); position != m_pieceLayers.rend(); ++position)
            if (GR_Layer* layer = m_piece->GetLayerAt(*position))
                piece.Erase(layer);
        piece.SetCurrentDrawing(nullptr);
    }
    m_pieceBox = GR_Box2d();
    context->BeginUndo(CutterLabel("IDS_DT_CUTTER_TOOL"));
    ReplaceDrawingWithPiece();
    context->EndUndo();
    // The reset waits until the replacement is done, because that still reads the piece drawing.
    ResetTool();
    if (CCanvas* canvas = context->GetCanvas())
        canvas->Invalidate();
}

// ---- clipboard

void DT_CutterTool::SerializeToStore(CPersistentStore& store)
{
    DT_VectorToolContext* context = VectorContext();
    if (!context)
        return;
    std::unique_ptr<GR_VectorDrawingObj> working;
    PieceLayers layers;
    const std::int32_t state = GetLatticeState();
    // A committed or fresh piece is copied, since the serialization erases layers from the drawing
    // it is given. In the other states the current drawing is cut again along the cutting path,
    // which also refills the cut lines.
    if (m_piece && (state == kLatticeCommitted || state == kFreshPiece)) {
        GR_VectorDrawingObj* copy = nullptr;
        DB_CopyObject(m_piece.get(), copy, nullptr, AS_DopeSheetId());
        working.reset(copy);
        layers = m_pieceLayers;
    } else {
        CutCurrentDrawing(working, layers);
    }
    if (!working)
        return;
    SerializePiece(*working, layers, store);
}

// The working drawing is consumed: every layer not listed is erased from it. The caller must have
// checked that there is a vector context, as it is dereferenced here.
void DT_CutterTool::SerializePiece(GR_VectorDrawingObj& working, PieceLayers const& layers,
                                   CPersistentStore& store)
{
    // Only the piece stays; the layers go from the last, so that the
    // positions before them hold.
    {
        GR_DrawingAccess access(GetCurrentGrOps());
        access.SetCurrentDrawing(&working);
        std::vector<UT_NodePosition> positions;
        CollectLayerPositions(working.GetRootnode(), UT_NodePosition(0), positions);
        for (auto position = positions.rbegin(); position != positions.rend(); ++position)
            if (!layers.count(*position))
                access.EraseNodeAt(*position);
        access.SetCurrentDrawing(nullptr);
    }
    // The payload is written in a fixed sequence: head, colours, strokes, text.
    DT_SelectToolClipboard::StorePayloadHead(*VectorContext(), store);
    GR_DrawingColorRecovery colours(store);
    DT_SelectToolClipboard::BuilSelectionColorMap(working, colours);
    colours.Store(store);

    DT_DrawingSelection all;
    for (UT_Node* node = working.GetRootnode() ? working.GetRootnode()->GetFirstChild() : nullptr; node;
         node = node->GetNext())
        all.AddToSelection(*node);
    DT_SelectionManipulator::StrokeMap strokes;
    DT_SelectionManipulator const identity;
    identity.GetOriginalStrokes(all, strokes);
    // The stroke map owns its strokes, so they are released on a failed write too before the
    // exception goes on.
    try {
        DT_SelectToolClipboard::SerializeDrawingSelectionToStore(strokes, &working, store);
    } catch (...) {
        DT_SelectionManipulator::ClearContainer(strokes);
        throw;
    }
    DT_SelectionManipulator::ClearContainer(strokes);
    // An empty text part is still written, so the payload keeps its full sequence.
    DT_SelectToolClipboard::SerializeTextSelectionToStore({}, store);
}

bool DT_CutterTool::AddFromStore(CPersistentStore& store)
{
    DT_VectorToolContext* context = VectorContext();
    if (!context)
        return false;
    DT_SelectToolClipboard::Payload payload(store);
    // Unreadable and text-only payloads are turned away before the reset, so the current piece
    // survives them.
    if (!DT_SelectToolClipboard::ReadPayload(store, payload))
        return false;
    payload.colours.Recover();
    // Text blocks are not the cutter's.
    if (payload.strokes.empty())
        return false;

    ResetTool();
    context->GetManager().FlushSelection();
    bool existed = false;
    if (!context->LoadDrawingObj(&existed))
        return false;
    // An undo step is opened here only if the drawing was there before the load.
    if (existed)
        context->BeginUndo(CutterLabel("IDS_DT_PASTE_OBJECT"));
    const GR_Vector2d offset =
        DT_SelectToolClipboard::PasteOffset(*context, payload.strokes, payload.pasteId);
    DT_DrawingSelection pasted;
    DT_SelectTool::ReinsertSelectionFromStore(payload.strokes, payload.types, offset, GetDrawingAccess(),
                                              &pasted);
    // The positions are taken from the user's drawing but used in the piece drawing; they fit
    // because the deep copy is made after the insertion and has the same node tree.
    for (auto const& [layer, sets] : pasted.GetLayers())
        if (UT_Node const* node = DT_DrawingSelection::PrimaryNode(*layer))
            m_pieceLayers.insert(UT_NodePosition(node));
    if (existed)
        context->EndUndo();

    // The pasted part floats as a fresh piece over a copy of the drawing.
    m_pieceBox = GR_Box2d();
    GR_VectorDrawingObj* copy = nullptr;
    if (GR_VectorDrawingObj const* drawing = CurrentVectorDrawing())
        DB_CopyObject(drawing, copy, store.GetPalettes(), store.GetDopeSheetId());
    m_piece.reset(copy);
    // Without a copy the positions would refer to nothing; clearing them also makes the state
    // below idle.
    if (!m_piece)
        m_pieceLayers.clear();
    UpdateSelection();
    InitializeLattice();
    SetLatticeState(m_pieceLayers.empty() ? kLatticeIdle : kFreshPiece);
    if (CCanvas* canvas = context->GetCanvas())
        canvas->Invalidate();
    return true;
}
