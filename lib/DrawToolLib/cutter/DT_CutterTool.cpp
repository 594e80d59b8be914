/*
 * Cuts a piece out of the current vector drawing along a rectangle or lasso path and lets the user
 * drag, scale, rotate or distort it. A press either hits the existing piece or starts a recorder;
 * the release turns the recorded path into a cut or commits the drag. The piece is held as a
 * drawing of its own plus the positions of its layers, from which the selection, the bounding box
 * and the lattice are derived and must be refreshed after each change. The lattice state carries
 * the progress from idle through fresh, pressed and moved to committed, and decides what a release
 * does. Snapshots save the cutting path, and for a committed piece its layers and cut lines too.
 */
#include "DT_CutterTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_CopyObject.h"
#include "DB_UtilityEncodings.h"
#include "DT_CanvasView.h"
#include "DT_LassoRecorder.h"
#include "DT_Picking.h"
#include "DT_RectRecorder.h"
#include "DT_ToolServices.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2dRecord.h"
#include "GR_Contour.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_RendererAdaptor.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "VS_Matrix.h"

#include <cstdlib>

namespace {

constexpr RM_CursorManager::Cursor kNoCursor = 0;
constexpr RM_CursorManager::Cursor kSelectCursor = 2;     // "select.png"
constexpr RM_CursorManager::Cursor kDragCursor = 3;       // "drag.png"
constexpr RM_CursorManager::Cursor kDragCopyCursor = 4;   // "drag_copy.png"
constexpr RM_CursorManager::Cursor kRectangleCursor = 27; // "persp.png"
constexpr RM_CursorManager::Cursor kLassoCursor = 48;     // "select_lasso.png"
const VS_RGBA kOutlineColour{64, 128, 255, 255};
constexpr float kWash = 0.65f;

// The projection the lattice was last laid out for, one for every cutter.
VS_Matrix& LatticeProjection()
{
    static VS_Matrix projection;
    return projection;
}

// A range test, which relies on the scaling modes being contiguous in the enumeration, from
// kScaleHorizontal to kScaleBoth.
bool IsScaling(DT_SelectableObjectManipulator::Mode mode)
{
    return mode >= DT_SelectableObjectManipulator::kScaleHorizontal &&
           mode <= DT_SelectableObjectManipulator::kScaleBoth;
}

} // namespace

// The comparison is exact and ignores the offset, so the identity passes too, while a factor of
// 1.0001 does not.
bool IsTranslationMatrixOnly(GR_Matrix2x3 const& matrix)
{
    return matrix.m00 == 1.0 && matrix.m01 == 0.0 && matrix.m10 == 0.0 && matrix.m11 == 1.0;
}

DT_CutterTool::DT_CutterTool(DT_ToolContext& context) : DT_BaseSelectionTool(context) {}

DT_CutterTool::~DT_CutterTool()
{
    // The qualified name states which version runs: a virtual call made in a destructor does not
    // reach a further derived class.
    DT_CutterTool::ResetTool();
}

bool DT_CutterTool::IsLassoKeyDown() const
{
    return PL_Keyboard::Flags(true).IsLassoKeyPressed();
}

// True only when no requested bit lies outside the three own ones. kDelete together with kPaste
// passes, but either of them combined with another feature fails as a whole.
bool DT_CutterTool::IsSupportingFeature(Feature feature) const
{
    constexpr unsigned kOwn = kDelete | kPaste | kOwnSelection;
    return (static_cast<unsigned>(feature) & ~kOwn) == 0;
}

// Drops the recorder, the piece and everything derived from it, so later calls find no piece and
// the cached box is computed afresh.
void DT_CutterTool::ResetTool()
{
    DT_BaseSelectionTool::ResetTool();
    m_recorder.reset();
    SetLatticeState(kLatticeIdle);
    m_piece.reset();
    m_pieceLayers.clear();
    m_pieceBox = GR_Box2d();
    m_cutLines.clear();
    m_cuttingPath.Clear();
    DT_BaseSelectionTool::ResetTool();
    m_pieceSelection.Clear();
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    m_moved = false;
}

void DT_CutterTool::SetEmptySelection()
{
    ResetTool();
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

// The box is a cache filled on first use, although the method is const. Code that changes the
// piece must set m_pieceBox back to an empty box, or the frame keeps the old extent. Positions
// that no longer lead to a layer are skipped, and without a piece the box stays empty.
GR_Box2d DT_CutterTool::GetSelectionBoundingBox() const
{
    if (m_pieceBox.IsEmpty() && m_piece)
        for (UT_NodePosition const& position : m_pieceLayers)
            if (GR_Layer const* layer = m_piece->GetLayerAt(position))
                m_pieceBox.Add(layer->GetBox());
    return m_pieceBox;
}

GR_Matrix2x3 DT_CutterTool::GetCurrentTransformMatrix()
{
    return GetFrame().GetMatrix();
}

void DT_CutterTool::UpdateSelection()
{
    // The selection is rebuilt from scratch because it refers to layers of m_piece, which a new
    // cut or a restore replaces.
    m_pieceSelection.Clear();
    if (!m_piece)
        return;
    for (UT_NodePosition const& position : m_pieceLayers)
        if (GR_Layer const* layer = m_piece->GetLayerAt(position))
            m_pieceSelection.AddToSelection(*layer);
}

// The cutting path and the cut lines must take the same matrix, since both are stored with a
// committed piece and have to keep fitting each other.
void DT_CutterTool::TransformCuttingPaths(GR_Matrix2x3 const& matrix)
{
    m_cuttingPath *= matrix;
    for (GR_BezierPath2d& path : m_cutLines)
        path *= matrix;
}

void DT_CutterTool::InitializeLattice()
{
    // The reset comes before the checks, so a lattice from an earlier piece does not linger when
    // there is no selection or no graphics.
    GetLattice().Reset();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops || m_pieceSelection.IsEmpty())
        return;
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    GetLattice().Initialize(*ops, m_pieceSelection);
}

// Needs m_cuttingPath to be set. The order matters: the cut fills the piece and its layers, the
// selection is built from those, and the lattice is laid out from the selection. A cut that yields
// no layers leaves the state as it was.
void DT_CutterTool::CutAndFloat()
{
    CutCurrentDrawing(m_piece, m_pieceLayers);
    m_pieceBox = GR_Box2d();
    UpdateSelection();
    InitializeLattice();
    if (!m_pieceLayers.empty())
        SetLatticeState(kFreshPiece);
}

bool DT_CutterTool::SelectAll()
{
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    if (!drawing)
        return false;
    // The earlier piece is dropped before the drawing is measured. An empty drawing then gets no
    // cut, yet the call still returns true; false means there is no vector drawing.
    ResetTool();
    GR_Box2d box = drawing->GetBox();
    if (!box.IsEmpty()) {
        // Just outside everything: a cut along the very outline would run
        // over the outermost strokes instead of around them.
        box.Enlarge(1.0);
        GR_Point2d const& a = box.GetMin();
        GR_Point2d const& b = box.GetMax();
        // The first corner is appended again at the end, so five points make four sides and the
        // path is closed.
        for (GR_Point2d const& corner :
             {GR_Point2d(a.x, a.y), GR_Point2d(a.x, b.y), GR_Point2d(b.x, b.y), GR_Point2d(b.x, a.y), a})
            m_cuttingPath.Append(corner, true);
        CutAndFloat();
    }
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
    return true;
}

// ---- pointer

bool DT_CutterTool::HitsPiece(UT_Point const& point)
{
    DT_ToolContext& context = GetCurrentToolContext();
    DT_Picking picking;
    if (!picking.Begin(context))
        return false;
    DT_Picking::Pass pass(picking, context);
    // Drawing in a picking pass leaves out the text and the layers outside the piece, so a hit can
    // only come from the piece itself.
    DrawCurrentDrawing(picking.GetGrOps());
    pass.End();
    return picking.PickAt(point) != nullptr;
}

void DT_CutterTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    m_recorder.reset();
    SetAnchor(point);
    m_press = point;
    m_moved = false;
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    const bool perspective = PerspectiveMode();
    const GR_Box2d box = GetSelectionBoundingBox();
    // The frame is tested only when a piece is selected; the cheap geometric test comes first, and
    // the drawn one further down runs only if it misses.
    bool hit = !IsSelectionEmpty() && GetFrame().GeometricPicking(point, *ops, box);
    const DT_SelectableObjectManipulator::Mode picked = GetFrame().GetMode();
    if (perspective && (picked == DT_SelectableObjectManipulator::kRotate ||
                        picked == DT_SelectableObjectManipulator::kMovePivot)) {
        // The lattice has no rotation or pivot: the press does nothing.
        GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
        GetLattice().FlushSelection();
        // The state is recorded on this early return too, because the release compares against it.
        m_pressState = GetLatticeState();
        GetCanvas().BeginOverlay();
        return;
    }
    GetLattice().FlushSelection();
    // At most the handle under the pointer is to be selected for this press, so the earlier
    // selection is flushed first.
    GetLattice().Select(GetLattice().IsOverAManipulator(*ops, point));
    const std::int32_t state = GetLatticeState();
    // A press inside the piece but off the frame's handles still counts as a hit. The drawn test
    // is limited to the two states in which a finished piece is floating.
    if (!hit && (state == kLatticeCommitted || state == kFreshPiece))
        hit = HitsPiece(point);
    // The state before the press is kept so that a release without a commit can return to it. A
    // plain click on a fresh piece goes from kFreshPiece to kPressedPiece and back to kFreshPiece.
    m_pressState = state;

    if (!hit) {
        // A new cutting path; the piece stays until the new cut replaces it.
        GetFrame().ResetManipulator();
        GetFrame().SetMode(DT_SelectableObjectManipulator::kRubberBand);
        if (IsLassoKeyDown())
            m_recorder = std::make_unique<DT_LassoRecorder>();
        else
            m_recorder = std::make_unique<DT_RectRecorder>();
        m_recorder->OnLButtonDown(point);
        SetLatticeState(kLatticeIdle);
    } else {
        GetFrame().OnButtonDown(point, GetCanvas(), *ops, IsSelectionEmpty());
        // In a locked context the idle mode makes frame drags do nothing: the move handler returns
        // early and the release skips the frame's commit.
        if (GetCurrentToolContext().IsLocked())
            GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
        GetCanvas().Draw(*ops);
        if (state == kFreshPiece)
            SetLatticeState(kPressedPiece);
    }
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    GetFrame().FlushPicking();
    GetCanvas().BeginOverlay();
}

void DT_CutterTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                                unsigned count)
{
    if (!points || count == 0)
        return;
    // Only the last point of a batch steers a drag, while the recorder is given all of them.
    const UT_Point last = points[count - 1];
    if (m_recorder) {
        if (!TestDelta(last))
            return;
        m_recorder->OnMouseMove(points, count);
        DT_CanvasView* view = GetCurrentToolContext().GetManager().GetDrawingView();
        DT_OverlayWindow* overlay = view ? view->CreateTemporaryOverlayWindow() : nullptr;
        if (CGraphicOps* ops = GetCurrentGrOps(); overlay && ops)
            m_recorder->Draw(*ops, *overlay);
        return;
    }
    // A pointer that stays within the threshold of the press moves nothing,
    // so that a click on the piece commits nothing.
    if (!m_moved) {
        // Once the threshold is passed, m_moved stays set until the release, so returning close to
        // the press point still counts as a drag.
        if (!BeyondDragThreshold(m_press, last))
            return;
        m_moved = true;
    }
    if (PerspectiveMode()) {
        // The lattice takes the whole displacement since the press.
        SetAnchor(m_press);
        DT_BaseSelectionTool::OnMouseMove(flags, points, pressures, count);
        return;
    }
    SetAnchor(points[0]);
    CGraphicOps* view = GetCurrentGrOps();
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    if (!view || !canvas || GetFrame().GetMode() == DT_SelectableObjectManipulator::kIdle)
        return;
    // The frame works on a copy of the graphics state for its preview, which leaves the view's own
    // object separate.
    CGraphicOps preview(*view);
    // Snapping is switched on just for this call, so the Shift state of one move does not carry
    // over to later uses of the frame.
    GetFrame().SetSnapRotation(flags.IsShiftPressed());
    GetFrame().OnMouseMove(last, *canvas, *view, GetSelectionBoundingBox(), preview);
    GetFrame().SetSnapRotation(false);
    // The piece is drawn through the frame's matrix.
    canvas->Draw(*view);
    // Only a fresh piece that was pressed becomes kLatticeMoved. A committed piece keeps its state
    // during the drag, which is why the release accepts both.
    if (GetLatticeState() == kPressedPiece)
        SetLatticeState(kLatticeMoved);
}

// Ends a press in one of four ways: a new cut, a lattice commit, a frame commit, or a return to
// the state before the press. The selection and lattice are rebuilt afterwards in all cases.
void DT_CutterTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    if (!canvas)
        return;
    canvas->EndOverlay();
    const std::int32_t state = GetLatticeState();
    const bool dragged = m_moved && (state == kLatticeMoved || state == kLatticeCommitted);
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    if (GetFrame().GetMode() == DT_SelectableObjectManipulator::kRubberBand && m_recorder) {
        // The path is taken from the recorder before the recorder is destroyed. An empty path
        // makes no cut.
        m_recorder->OnLButtonUp(point);
        GR_BezierPath2d path;
        if (CGraphicOps* ops = GetCurrentGrOps())
            m_recorder->GetPath(*ops, path);
        m_recorder.reset();
        if (path.GetNumPoints() > 0) {
            m_cuttingPath = path;
            CutAndFloat();
        }
    } else if (PerspectiveMode() && dragged && !GetLattice().GetPickedPoints().empty()) {
        // The copy is taken before the manager's selection is flushed, so the commit works on the
        // piece as it was when the button was released.
        DT_DrawingSelection copy = m_pieceSelection;
        if (!manager.IsSelectionEmpty())
            manager.FlushSelection();
        ModifyLatticeSelectionPermenantly(copy);
        SetLatticeState(kLatticeCommitted);
        GetFrame().ResetManipulator();
    } else if (dragged && GetFrame().GetMode() != DT_SelectableObjectManipulator::kIdle &&
               GetFrame().GetMode() != DT_SelectableObjectManipulator::kMovePivot &&
               !GetFrame().GetMatrix().IsIdentity()) {
        if (!manager.IsSelectionEmpty())
            manager.FlushSelection();
        // Reached only when the matrix differs from the identity, so a drag brought back exactly
        // to its start commits nothing. The matrix is read before the frame is told of the
        // release.
        ModifySelectionPermenantly(GetCurrentTransformMatrix(), true);
        SetLatticeState(kLatticeCommitted);
        GetFrame().OnButtonUp(GetSelectionBoundingBox());
    } else if (state == kPressedPiece || state == kLatticeMoved) {
        // Nothing was committed: the piece is as fresh, or as committed, as
        // it was at the press.
        SetLatticeState(m_pressState == kLatticeCommitted ? kLatticeCommitted : kFreshPiece);
    }
    // Without piece layers, for instance after a cut that caught nothing, the leftover path and
    // state are cleared as well.
    if (m_pieceLayers.empty())
        ResetTool();
    UpdateSelection();
    InitializeLattice();
    // Left until the end because the branches above choose by the frame's mode.
    GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
    m_moved = false;
    canvas->Invalidate();
}

// ---- keys, cursor, drawing

bool DT_CutterTool::OnKeyDown(PL_Keyboard::Key key, bool repeat)
{
    RedrawForModifier(key);
    // The base handles the key first, since a nudge has to move the piece before the lattice is
    // laid out around it. Modifier keys alone move nothing and skip that work.
    const bool result = DT_BaseSelectionTool::OnKeyDown(key, repeat);
    // The lattice follows a nudge.
    if (!key.modifierKey() && !m_pieceSelection.IsEmpty())
        InitializeLattice();
    return result;
}

bool DT_CutterTool::OnKeyUp(PL_Keyboard::Key key)
{
    RedrawForModifier(key);
    return DT_BaseSelectionTool::OnKeyUp(key);
}

RM_CursorManager::Cursor DT_CutterTool::GetCursor(UT_Point const& point)
{
    // A specific cursor from the base, such as one for a handle, takes precedence; only the absent
    // and the plain select cursor give way to the cutting cursors.
    const RM_CursorManager::Cursor cursor = DT_BaseSelectionTool::GetCursor(point);
    if (cursor != kNoCursor && cursor != kSelectCursor)
        return cursor == kDragCopyCursor ? kDragCursor : cursor; // the cutter never copies by dragging
    // During a recording the recorder's type decides, not the key, so releasing the lasso key
    // halfway does not change the cursor.
    if (m_recorder)
        return dynamic_cast<DT_LassoRecorder*>(m_recorder.get()) ? kLassoCursor : kRectangleCursor;
    return IsLassoKeyDown() ? kLassoCursor : kRectangleCursor;
}

void DT_CutterTool::Draw(CGraphicOps& ops)
{
    if (IsSelectionEmpty())
        return;
    if (PerspectiveMode())
        DrawPerspectiveTransform(ops);
    else
        GetFrame().Draw(ops, GetSelectionBoundingBox());
}

void DT_CutterTool::DrawPerspectiveTransform(CGraphicOps& ops)
{
    DrawLatticePreview(ops, m_pieceSelection, LatticeProjection());
}

// Draws the piece drawing in place of the current one and returns true; false means there is no
// piece to draw. Layers of the piece get a wash and outlines, the other layers are drawn plainly,
// and text comes last.
bool DT_CutterTool::DrawCurrentDrawing(CGraphicOps& ops)
{
    if (!m_piece || m_pieceLayers.empty())
        return false;
    const bool picking = ops.m_pickingMode == CGraphicOps::kDrawingPicking;
    // While scaling, the base's preview shows the piece's new size.
    const bool throughFrame = !IsScaling(GetFrame().GetMode());
    // Saved once and put back after each piece layer, so that the frame's matrix does not carry
    // over into the next layer.
    const VS_Matrix model = ops.GetModelMatrix();
    // Positions are resolved to layer pointers up front, so the loop below needs only a set lookup
    // for each layer.
    std::set<GR_Layer const*> pieceLayers;
    for (UT_NodePosition const& position : m_pieceLayers)
        if (GR_Layer const* layer = m_piece->GetLayerAt(position))
            pieceLayers.insert(layer);

    GR_RendererAdaptor* renderer = ops.GetRenderer();
    if (!renderer)
        return true;
    GR_GraphicOpsWashColorTransform wash(kWash);
    GR_LayerRenderer outlines;
    for (GR_LayerNode* node = m_piece->LayerBegin(); node; node = node->GetNextLayerNode()) {
        GR_Layer const* layer = node->GetLayer();
        if (!layer)
            continue;
        if (!pieceLayers.count(layer)) {
            if (!picking)
                renderer->DrawVector(ops, layer);
            continue;
        }
        if (throughFrame)
            ops.TransformModel(GetFrame().GetMatrix());
        if (picking) {
            renderer->DrawVector(ops, layer);
        } else {
            // The wash is a local object, so the previous transform must be put back before ops
            // outlives it.
            GR_GraphicOpsColorTransform* previous = ops.SetColorTransform(&wash);
            renderer->DrawVector(ops, layer);
            ops.SetColorTransform(previous);
            for (auto contour = layer->GetContourBegin(); contour != layer->GetContourEnd(); ++contour)
                outlines.DrawContourOutline(ops, *contour, kOutlineColour);
        }
        ops.SetModelMatrix(model);
    }
    if (!picking)
        for (GR_TextNode* node = m_piece->TextLayerBegin(); node; node = node->GetNextTextNode())
            if (node->GetTextLayer())
                renderer->DrawText(ops, node->GetTextLayer());
    return true;
}

// ---- tool-state snapshots

bool DT_CutterTool::StoreSelection(CPersistentStore& store)
{
    DT_DrawingSelection::StoreKey(store, GetCurrentToolContext().GetCurrentDrawingId());
    store << m_cuttingPath;
    const bool committed = GetLatticeState() == kLatticeCommitted;
    store << committed;
    if (committed) {
        store << static_cast<std::uint32_t>(m_pieceLayers.size());
        for (UT_NodePosition const& position : m_pieceLayers)
            store << position;
        store << static_cast<std::uint32_t>(m_cutLines.size());
        for (GR_BezierPath2d const& path : m_cutLines)
            store << path;
    }
    const GR_Vector2d pivot = GetFrame().GetPivotOffset();
    store << static_cast<float>(pivot.x) << static_cast<float>(pivot.y);
    return CDrawTool::StoreSelection(store);
}

// Reads the tool's whole record before acting on any of it, so CDrawTool's part is found at the
// right place even when the snapshot belongs to another drawing.
bool DT_CutterTool::RestoreSelection(CPersistentStore& store)
{
    const AS_DrawingKey key = DT_DrawingSelection::LoadKey(store);
    GR_BezierPath2d path;
    bool committed = false;
    store >> path >> committed;
    PieceLayers layers;
    std::vector<GR_BezierPath2d> cutLines;
    if (committed) {
        std::uint32_t count = 0;
        store >> count;
        for (std::uint32_t i = 0; i < count; ++i) {
            UT_NodePosition position;
            store >> position;
            layers.insert(position);
        }
        store >> count;
        for (std::uint32_t i = 0; i < count; ++i) {
            cutLines.emplace_back();
            store >> cutLines.back();
        }
    }
    float x = 0.0f;
    float y = 0.0f;
    store >> x >> y;

    const bool here = key == GetCurrentToolContext().GetCurrentDrawingId();
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    if (!here || !drawing) {
        ResetTool();
    } else if (committed) {
        // The drawing holds the committed piece: it is the piece drawing.
        GR_VectorDrawingObj* copy = nullptr;
        // The piece gets its own copy of the drawing, and m_piece takes ownership of it. If no
        // copy results, the state falls back to idle.
        DB_CopyObject(drawing, copy, store.GetPalettes(), store.GetDopeSheetId());
        m_piece.reset(copy);
        m_pieceLayers = layers;
        m_cutLines = cutLines;
        m_cuttingPath = path;
        SetLatticeState(m_piece ? kLatticeCommitted : kLatticeIdle);
    } else if (path.GetNumPoints() > 0) {
        m_cuttingPath = path;
        // An uncommitted piece was not stored as layers, so the cut is made again from its path.
        // It counts as fresh only if it yields both piece layers and cut lines.
        CutCurrentDrawing(m_piece, m_pieceLayers);
        SetLatticeState(!m_pieceLayers.empty() && !m_cutLines.empty() ? kFreshPiece : kLatticeIdle);
    }
    GetFrame().SetPivotOffset(GR_Vector2d(x, y));
    m_recorder.reset();
    // The cached box is emptied before the selection and lattice are rebuilt, as it may still
    // describe the piece held before the restore.
    m_pieceBox = GR_Box2d();
    UpdateSelection();
    InitializeLattice();
    return CDrawTool::RestoreSelection(store);
}
