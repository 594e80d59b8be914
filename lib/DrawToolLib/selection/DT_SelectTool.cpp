/*
 * Turns pointer and key events into changes of the selection and of the frame and lattice laid
 * over it. A press decides the gesture: grabbing a handle or an object hands it to the frame,
 * otherwise a rubber band recorder starts. The frame's mode carries that decision to the moves and
 * to the release, which commits the frame's matrix, the deformed lattice or the recorded path. The
 * lattice and the stroke cache are derived from the selection and go stale when it changes. The
 * backup of the selection is what activation restores from.
 */
#include "DT_SelectTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DT_CanvasView.h"
#include "DT_DrawingSelection.h"
#include "DT_LassoRecorder.h"
#include "DT_RectRecorder.h"
#include "DT_Selection.h"
#include "DT_TextFormat.h"
#include "DT_ToolServices.h"
#include "DT_VectorToolContext.h"
#include "FUI_FontPropObservable.h"
#include "GR_BezierPath2d.h"
#include "GR_PenStyleObservable.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "OB_FontPropUpdateData.h"
#include "OB_PenStyleUpdateData.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr RM_CursorManager::Cursor kSelectToolCursor = 2; // "select.png"
constexpr RM_CursorManager::Cursor kLassoCursor = 48;     // "select_lasso.png"

// The projection the lattice was last laid out for, one for the program.
VS_Matrix& LatticeProjection()
{
    static VS_Matrix projection;
    return projection;
}

// Even-odd test: counts the edges crossed by a ray from p towards greater x, and an odd count
// means inside. For the square (0,0) (4,0) (4,4) (0,4) and p = (1,2), the left edge is met at x =
// 0 and does not count, the right one at x = 4 does, so the answer is true.
bool Inside(std::vector<GR_Point2d> const& polygon, GR_Point2d const& p)
{
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too. For an
    // empty polygon the body is not entered.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        GR_Point2d const& a = polygon[i];
        GR_Point2d const& b = polygon[j];
        // The two ends must lie on different sides of p.y, so a horizontal edge drops out before
        // the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The text blocks whose frames the closed path meets: a corner of the frame
// inside the path, or a point of the path inside the frame.
std::vector<GR_TextLayer*> IntersectingTextLayers(GR_VectorDrawingObj const& drawing,
                                                  GR_BezierPath2d const& path)
{
    std::vector<GR_TextLayer*> found;
    std::vector<GR_Point2d> polygon;
    for (std::size_t i = 0; i < path.GetNumPoints(); ++i)
        polygon.push_back(path.GetPoint(static_cast<unsigned>(i)));
    if (polygon.size() < 3)
        return found;
    for (GR_TextNode* node = drawing.GetBottomTextNode(); node;
         node = dynamic_cast<GR_TextNode*>(node->GetNext())) {
        GR_TextLayer* layer = node->GetTextLayer();
        if (!layer)
            continue;
        std::vector<GR_Point2d> frame(4);
        layer->getTransfoBox(frame.data());
        bool meets =
            std::any_of(frame.begin(), frame.end(), [&](auto const& c) { return Inside(polygon, c); });
        // Catches a path drawn wholly within a large text frame, which has no corner of the frame
        // inside it.
        meets = meets ||
                std::any_of(polygon.begin(), polygon.end(), [&](auto const& p) { return Inside(frame, p); });
        if (meets)
            found.push_back(layer);
    }
    return found;
}

} // namespace

// The selection is held by reference and not owned: it must outlive the tool, and changes made to
// it elsewhere show here.
DT_SelectTool::DT_SelectTool(DT_DrawingSelection& selection, DT_ToolContext& context)
    : DT_BaseSelectionTool(context), m_selection(selection)
{
}

// A bracket still open goes with the manager's undo recording, which the
// manager ends itself.
DT_SelectTool::~DT_SelectTool() = default;

DT_Selection* DT_SelectTool::SharedSelection() const
{
    DT_VectorToolContext* context = VectorContext();
    return context ? &context->GetSelection() : nullptr;
}

void DT_SelectTool::BackupSelection() const
{
    if (DT_Selection* shared = SharedSelection())
        shared->Backup(GetCurrentToolContext());
}

// Builds its own Flags instead of taking an event's, because GetCursor has none to pass. In
// override mode the key does not count and the band is a rectangle.
bool DT_SelectTool::IsLassoKeyDown() const
{
    return PL_Keyboard::Flags(true).IsLassoKeyPressed() && !GetCurrentToolContext().IsInOverrideMode();
}

void DT_SelectTool::ResetLattice()
{
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    GetLattice().Reset();
}

// Lays the lattice over the present selection, or resets it when the selection is empty or there
// are no graphics. The stroke cache is left alone: callers whose strokes may have changed clear it
// themselves.
void DT_SelectTool::InitializeLattice()
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (ops && !m_selection.IsEmpty())
        GetLattice().Initialize(*ops, m_selection);
    else
        GetLattice().Reset();
}

bool DT_SelectTool::IsSelectionEmpty() const
{
    return m_selection.IsEmpty();
}

bool DT_SelectTool::SelectionExist() const
{
    return !m_selection.IsEmpty();
}

GR_Box2d DT_SelectTool::GetSelectionBoundingBox() const
{
    return m_selection.GetBoundingBox();
}

void DT_SelectTool::DrawSelectionOutline(CGraphicOps& ops)
{
    m_selection.Draw(ops);
}

// True when no requested bit falls outside the tool's own set. kDelete | kSmooth gives true, and
// adding one bit from outside the set gives false.
bool DT_SelectTool::IsSupportingFeature(Feature feature) const
{
    constexpr unsigned kOwn = kDelete | kSmooth | kPaste | kOwnSelection | kObjectCommands;
    return (static_cast<unsigned>(feature) & ~kOwn) == 0;
}

// The empty selection is backed up too; otherwise ActivateTool, which restores into an empty
// selection, would bring the old one back.
void DT_SelectTool::SetEmptySelection()
{
    m_selection.Clear();
    BackupSelection();
}

// Restores the backup only into an empty shared selection, so a live one is kept. The lattice and
// the pen panel are worked out from the selection and so come after.
void DT_SelectTool::ActivateTool()
{
    DT_Selection* shared = SharedSelection();
    if (shared && shared->Empty())
        shared->Restore(GetCurrentToolContext());
    InitializeLattice();
    UpdatePenEditor();
}

void DT_SelectTool::ResetTool()
{
    // A series of pen style changes cut short still becomes its one step.
    EndPenStyleSeries();
    DT_BaseSelectionTool::ResetTool();
    UpdatePenEditor();
    m_recorder.reset();
}

// The pivot goes in front of the base class's data as two floats, x then y. RestoreSelection reads
// in the same order, so the two must change together.
bool DT_SelectTool::StoreSelection(CPersistentStore& store)
{
    const GR_Vector2d pivot = GetFrame().GetPivotOffset();
    store << static_cast<float>(pivot.x) << static_cast<float>(pivot.y);
    return CDrawTool::StoreSelection(store);
}

bool DT_SelectTool::RestoreSelection(CPersistentStore& store)
{
    float x = 0.0f;
    float y = 0.0f;
    store >> x >> y;
    GetFrame().SetPivotOffset(GR_Vector2d(x, y));
    UpdatePenEditor();
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    InitializeLattice();
    return CDrawTool::RestoreSelection(store);
}

// ---- pointer

void DT_SelectTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    SetAnchor(point);
    // Kept for the whole gesture: the lattice measures its displacement from here, and OnLButtonUp
    // compares the release point with it.
    m_press = point;
    m_moved = false;
    const bool lasso = IsLassoKeyDown();
    const bool perspective = PerspectiveMode();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    const GR_Box2d box = GetSelectionBoundingBox();
    bool hit = !IsSelectionEmpty() && GetFrame().GeometricPicking(point, *ops, box);
    const DT_SelectableObjectManipulator::Mode picked = GetFrame().GetMode();
    // In perspective mode the rotation areas and the pivot are no handles.
    if ((picked == DT_SelectableObjectManipulator::kRotate ||
         picked == DT_SelectableObjectManipulator::kMovePivot) &&
        perspective) {
        GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
        hit = false;
    }
    GetLattice().FlushSelection();
    GetLattice().Select(GetLattice().IsOverAManipulator(*ops, point));

    bool move = hit;
    if (!hit) {
        DrawManipulator frame(GetFrame(), box);
        GR_ManipulableObj* object = GetFrame().GetFrontMostObject(point, GetCurrentToolContext(), frame);
        if (object && !DT_DrawingSelection::IsSelectable(object)) {
            move = true;
        } else if (object) {
            bool changed = false;
            // On a selected object Shift takes it out, and the drag then moves what remains;
            // without Shift the whole selection is dragged. On an unselected one Shift adds and a
            // plain press replaces. With the lasso key down an unselected object is passed over,
            // so a lasso can start on top of it.
            if (m_selection.IsInSelection(object)) {
                if (flags.IsShiftPressed()) {
                    m_selection.RemoveFromSelection(GetDrawingAccess(), object);
                    if (m_selection.IsEmpty())
                        ResetLattice();
                    else
                        InitializeLattice();
                    changed = true;
                }
                move = true;
            } else if (!lasso) {
                if (!flags.IsShiftPressed()) {
                    GetFrame().ResetManipulator();
                    m_selection.Clear();
                    ResetLattice();
                }
                m_selection.AddToSelection(GetDrawingAccess(), object);
                InitializeLattice();
                changed = true;
                move = true;
            }
            if (changed) {
                if (m_selection.HasText())
                    UpdateFontTab();
                BackupSelection();
            }
        }
    }
    if (move) {
        GetFrame().OnButtonDown(point, GetCanvas(), *ops, IsSelectionEmpty());
        // Objects of a locked drawing can still be selected, but an idle frame makes OnLButtonUp
        // skip the commit.
        if (GetCurrentToolContext().IsLocked())
            GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
        GetCanvas().Draw(*ops);
    } else {
        GetFrame().SetMode(DT_SelectableObjectManipulator::kRubberBand);
        if (lasso)
            m_recorder = std::make_unique<DT_LassoRecorder>();
        else
            m_recorder = std::make_unique<DT_RectRecorder>();
        m_recorder->OnLButtonDown(point);
    }
    DT_SelectionManipulator::ClearContainer(GetStrokeCache());
    SetLatticeState(kLatticeIdle);
    // This deletes the picked objects, so the object pointer from above must not be used after it.
    GetFrame().FlushPicking();
    GetCanvas().BeginOverlay();
}

void DT_SelectTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                                unsigned count)
{
    if (!points || count == 0)
        return;
    const UT_Point last = points[count - 1];
    // Moves are ignored until TestDelta accepts one. After that m_moved stays true for the
    // gesture, even if the pointer comes back to the press.
    if (!m_moved) {
        if (!TestDelta(last))
            return;
        m_moved = true;
    }
    if (GetFrame().GetMode() == DT_SelectableObjectManipulator::kRubberBand) {
        SetAnchor(last);
        if (!m_recorder)
            return;
        m_recorder->OnMouseMove(points, count);
        DT_CanvasView* view = GetCurrentToolContext().GetManager().GetDrawingView();
        DT_OverlayWindow* overlay = view ? view->CreateTemporaryOverlayWindow() : nullptr;
        if (CGraphicOps* ops = GetCurrentGrOps(); overlay && ops)
            m_recorder->Draw(*ops, *overlay);
        return;
    }
    // The lattice moves by the whole displacement since the press.
    if (PerspectiveMode())
        SetAnchor(m_press);
    DT_BaseSelectionTool::OnMouseMove(flags, points, pressures, count);
}

// Selects what the finished band meets. Without Shift the old selection is cleared first, so a
// band that meets nothing deselects everything; with Shift the finds are added to it. The caller
// must have checked m_recorder, and it lays out the lattice again afterwards.
void DT_SelectTool::SelectWithRecorder(PL_Keyboard::Flags flags, UT_Point const& point)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    m_recorder->OnLButtonUp(point);
    GR_BezierPath2d path;
    m_recorder->GetPath(*ops, path);
    GR_DrawingAccess& access = GetDrawingAccess();
    GR_StrokeSet strokes;
    access.GetIntersectingVectorStroke(path, strokes, false);
    std::vector<GR_TextLayer*> texts;
    if (GR_VectorDrawingObj* drawing = access.GetCurrentDrawing())
        texts = IntersectingTextLayers(*drawing, path);
    if (!flags.IsShiftPressed()) {
        ResetLattice();
        GetFrame().ResetManipulator();
        m_selection.Clear();
    }
    m_selection.AddStrokesToSelection(access, strokes);
    for (GR_TextLayer* text : texts)
        if (text->GetTextNode())
            m_selection.AddToSelection(*static_cast<UT_Node const*>(text->GetTextNode()));
    UpdateFontTab();
    BackupSelection();
}

void DT_SelectTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    SetAnchor(point);
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas()) {
        canvas->EndOverlay();
        canvas->Invalidate();
    }
    if (GetCurrentToolContext().GetDrawingObj()) {
        if (GetFrame().GetMode() == DT_SelectableObjectManipulator::kRubberBand && m_recorder) {
            SelectWithRecorder(flags, point);
        } else if (PerspectiveMode() && GetLatticeState() == kLatticeMoved) {
            // The commit has to know what to deform, and ClearSelection empties the shared
            // selection that m_selection refers to, so a copy is taken first.
            DT_DrawingSelection copy = m_selection;
            GetCurrentToolContext().GetManager().ClearSelection(true);
            SetLatticeState(kLatticeCommitted);
            ModifyLatticeSelectionPermenantly(copy);
        } else if (GetFrame().GetMode() != DT_SelectableObjectManipulator::kIdle && !(point == m_press)) {
            // The copy key is read at the release, so pressing it midway through a move still
            // leaves a copy. A release at exactly the press point does not get here: a drag from
            // (10,10) to (50,10) and back commits nothing.
            if (IsDragCopyKeyPressed(flags) && GetFrame().GetMode() == DT_SelectableObjectManipulator::kMove)
                GetFrame().SetMode(DT_SelectableObjectManipulator::kMoveCopy);
            const bool move = GetFrame().GetMode() != DT_SelectableObjectManipulator::kMoveCopy;
            if (!GetFrame().GetMatrix().IsIdentity())
                ModifySelectionPermenantly(GetFrame().GetMatrix(), move);
            GetFrame().OnButtonUp(GetSelectionBoundingBox());
        }
    }
    GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
    if (!m_selection.IsEmpty()) {
        DT_SelectionManipulator::ClearContainer(GetStrokeCache());
        InitializeLattice();
    } else {
        GetLattice().Reset();
        GetLattice().FlushSelection();
    }
    m_recorder.reset();
    UpdatePenEditor();
}

void DT_SelectTool::OnLButtonDblClk(PL_Keyboard::Flags flags, UT_Point const& point)
{
    if (!m_selection.HasText())
        return;
    m_selection.Clear();
    DrawManipulator frame(GetFrame(), GetSelectionBoundingBox());
    GR_ManipulableObj* object = GetFrame().GetFrontMostObject(point, GetCurrentToolContext(), frame);
    // Asked before the flush, which deletes the picked objects.
    const bool onText = dynamic_cast<GR_TextLayerData*>(object) != nullptr;
    GetFrame().FlushPicking();
    if (!onText)
        return;
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    // This may replace the current tool, which is why the tool is asked for again afterwards. If
    // it is still this one, the click must not be fed back to it.
    manager.OnTextTool();
    // The text tool places its cursor at the click.
    if (CDrawTool* text = manager.GetDrawingTool(); text && text != this) {
        text->OnLButtonDown(flags, point, 0.0f);
        text->OnLButtonUp(flags, point);
    }
}

// ---- keys, cursor, drawing

bool DT_SelectTool::OnKeyDown(PL_Keyboard::Key key, bool repeat)
{
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    if (key.escapeKey() && !manager.IsSelectionEmpty()) {
        manager.FlushSelection();
        if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
            canvas->Invalidate();
    }
    RedrawForModifier(key);
    const bool result = DT_BaseSelectionTool::OnKeyDown(key, repeat);
    // A key such as an arrow may have moved the strokes in the base class, so the cache and the
    // lattice are made again. A modifier alone leaves both as they are.
    if (!key.modifierKey() && !m_selection.IsEmpty()) {
        DT_SelectionManipulator::ClearContainer(GetStrokeCache());
        InitializeLattice();
    }
    return result;
}

bool DT_SelectTool::OnKeyUp(PL_Keyboard::Key key)
{
    RedrawForModifier(key);
    return DT_BaseSelectionTool::OnKeyUp(key);
}

RM_CursorManager::Cursor DT_SelectTool::GetCursor(UT_Point const& point)
{
    RM_CursorManager::Cursor cursor = DT_BaseSelectionTool::GetCursor(point);
    // Other cursors from the base class pass through unchanged. While a band is running its
    // recorder decides, so letting go of the lasso key midway does not change the cursor.
    if (cursor == 0 || cursor == kSelectToolCursor) {
        const bool lasso =
            m_recorder ? dynamic_cast<DT_LassoRecorder*>(m_recorder.get()) != nullptr : IsLassoKeyDown();
        cursor = lasso ? kLassoCursor : kSelectToolCursor;
    }
    return cursor;
}

void DT_SelectTool::Draw(CGraphicOps& ops)
{
    if (PerspectiveMode())
        DrawPerspectiveTransform(ops);
    else
        DT_BaseSelectionTool::Draw(ops);
}

void DT_SelectTool::DrawPerspectiveTransform(CGraphicOps& ops)
{
    DrawLatticePreview(ops, m_selection, LatticeProjection());
}

// ---- select all and the panels

bool DT_SelectTool::SelectAll()
{
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(GetCurrentToolContext().GetDrawingObj());
    if (!drawing)
        return false;
    UT_Node* root = drawing->GetRootnode();
    UT_Node* textRoot = drawing->GetTextRootnode();
    if (!root && !textRoot)
        return false;
    // With strokes and text both present the selection is cleared once, here, and the text blocks
    // join the strokes. The clear further down serves a drawing that has a text root alone.
    if (root) {
        m_selection.Clear();
        for (UT_Node* child = root->GetFirstChild(); child; child = child->GetNext())
            m_selection.AddToSelection(*child);
        UpdatePenEditor();
    }
    if (textRoot) {
        if (!root)
            m_selection.Clear();
        for (UT_Node* child = textRoot->GetFirstChild(); child; child = child->GetNext())
            m_selection.AddToSelection(*child);
        UpdateFontTab();
    }
    BackupSelection();
    return true;
}

// Sends up to two updates: the selection's width, when one is found, and then in either case
// whether there was one, as 0 for found and 1 for not.
void DT_SelectTool::UpdatePenEditor() const
{
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    unsigned int width = 0;
    const bool found = m_selection.GetLineWidth(width);
    CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    if (found && pen) {
        pen->SetMaximumSize(width);
        // Keeps the minimum from exceeding the new maximum: for a width of 5, a minimum of 8
        // becomes 5 and one of 2 stays 2.
        pen->SetMinimumSize(std::min(pen->GetMinimumSize(), width));
        OB_PenStyleUpdateData data;
        data.m_status = OB_PenStyleUpdateData::kTookSelectionSettings;
        data.m_value = 1;
        GR_GlobalPenStyleObservable.UpdateAllObserver(&manager.GetPenStyleObserver(), data);
    }
    OB_PenStyleUpdateData follow;
    follow.m_status = OB_PenStyleUpdateData::kSelectionSettingsFollow;
    follow.m_value = found ? 0 : 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(&manager.GetPenStyleObserver(), follow);
}

void DT_SelectTool::UpdateFontTab() const
{
    if (m_selection.HasText())
        DT_TextFormat::Read(*m_selection.GetTextLayers().front())
            .PublishFont(GetCurrentToolContext().GetManager().GetFontObserver());
}
