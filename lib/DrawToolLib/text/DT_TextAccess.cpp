/*
 * Resolves, hit-tests and edits one text block of a vector drawing at a time. m_position is the
 * lasting name of the block and m_current a pointer looked up from it, so the block is looked up
 * again before an edit touches it. Keys, cut and paste go through Edit, which hands a private copy
 * to the key handlers and lets their KeyResult decide whether the copy is dropped, assigned by
 * Apply or recorded by Record. Recorded changes end in EndUndo, which builds the swap command
 * before it overwrites the block. m_typing tells whether further characters belong to the step
 * already recorded.
 */
#include "DT_TextAccess.h"

#include "DB_MemFile.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "GR_BezierPath2d.h"
#include "GR_Box2d.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

GR_Box2d BoundingBox(GR_Point2d const* corners)
{
    GR_Box2d box;
    for (int i = 0; i < 4; ++i)
        box.AddClosed(corners[i]);
    return box;
}

double TextCross(GR_Vector2d const& a, GR_Vector2d const& b)
{
    return a.x * b.y - a.y * b.x;
}

// Whether the segments a-b and c-d meet; colinear segments do not count.
bool Crosses(GR_Point2d const& a, GR_Point2d const& b, GR_Point2d const& c, GR_Point2d const& d)
{
    // Solves a + t*r = c + u*s; the segments meet when t and u both lie in 0..1, ends included.
    // For (3,1)-(3,5) against (10,4)-(0,4) the denominator is 40, t = 30/40 = 0.75 and u = 28/40 =
    // 0.7, so they cross.
    const GR_Vector2d r = b - a;
    const GR_Vector2d s = d - c;
    const double denominator = TextCross(r, s);
    if (denominator == 0.0)
        return false;
    const double t = TextCross(c - a, s) / denominator;
    const double u = TextCross(c - a, r) / denominator;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

} // namespace

// Keeps only a pointer to the context, which must therefore outlive this object.
DT_TextAccess::DT_TextAccess(DT_ToolContext& context) : m_context(&context) {}

// Defined here, where GR_TextLayer is a complete type, because m_moveSnapshot has to delete one
// and the class header only forward-declares it.
DT_TextAccess::~DT_TextAccess() = default;

// ---- the current block

void DT_TextAccess::SetCurrentDrawing(GR_VectorDrawingObj* drawing)
{
    // Setting the same drawing again keeps the edited block and the open typing step.
    if (drawing != m_drawing) {
        m_current = nullptr;
        m_typing = false;
    }
    m_drawing = drawing;
}

void DT_TextAccess::SetCurrentTextLayer(GR_TextLayer const* layer)
{
    if (!layer || !layer->GetTextNode()) {
        m_current = nullptr;
        // Keys after this belong to a new step (undo and redo replace the
        // node and come back here).
        m_typing = false;
        return;
    }
    m_position = UT_NodePosition(layer->GetTextNode());
    UpdateCurrentTextLayer(true);
}

void DT_TextAccess::SetCurrentPosition(UT_NodePosition const& position)
{
    m_position = position;
    UpdateCurrentTextLayer(true);
}

void DT_TextAccess::UpdateCurrentTextLayer(bool force)
{
    // Without force a cleared block stays cleared: m_position is kept after editing ends, and
    // looking it up here would bring the old block back.
    if (!m_current && !force)
        return;
    if (!m_drawing) {
        m_current = nullptr;
        return;
    }
    if (m_position.empty())
        return;
    if (auto* node = dynamic_cast<GR_TextNode*>(m_drawing->GetTextNodeAt(m_position))) {
        m_current = node->GetTextLayer();
        return;
    }
    // No block at the position: the one edited stays only while the drawing
    // still holds it (compared, never read: it may be gone).
    if (!m_current)
        return;
    for (GR_TextNode* node = m_drawing->GetBottomTextNode(); node; node = node->GetNextTextNode())
        if (node->GetTextLayer() == m_current)
            return;
    m_current = nullptr;
    m_typing = false;
}

void DT_TextAccess::GetCurrentBox(GR_Point2d* corners) const
{
    if (!m_current) {
        std::fill(corners, corners + 4, GR_Point2d(0.0, 0.0));
        return;
    }
    m_current->getTransfoBox(corners);
}

GR_Rect2d DT_TextAccess::GetCurrentBox() const
{
    // Uses the block as last looked up. The rectangle is built from two opposite corners only, so
    // for a turned block take the four corners from the other overload.
    if (!m_current)
        return GR_Rect2d();
    GR_Point2d corners[4];
    m_current->getTransfoBox(corners);
    return GR_Rect2d(corners[0], corners[2]);
}

bool DT_TextAccess::IsCurrentInFixedWidthMode() const
{
    return m_current && m_current->isFixedWidth();
}

void DT_TextAccess::GetTextCursorWPos(GR_Point2d& top, GR_Point2d& bottom)
{
    UpdateCurrentTextLayer(false);
    GR_Point2d ends[2];
    // The outputs also stay as they were when the layer reports no cursor.
    if (m_current && m_current->compCursor(ends)) {
        top = ends[0];
        bottom = ends[1];
    }
}

bool DT_TextAccess::HasSelection()
{
    UpdateCurrentTextLayer(false);
    return m_current && m_current->getSelectionCnt() != 0;
}

void DT_TextAccess::SelectAll()
{
    UpdateCurrentTextLayer(false);
    if (m_current)
        m_current->selectAll();
}

void DT_TextAccess::DrawCurrentWithSelection(CGraphicOps& ops)
{
    UpdateCurrentTextLayer(false);
    if (m_current && m_drawing && m_current->getSelectionCnt() != 0)
        m_current->DrawSelection(ops);
}

// ---- hit testing and highlighting

bool DT_TextAccess::PointIsInsideBox(GR_Point2d const& point, GR_Point2d const* corners)
{
    // The bounding box test comes first because the crossing count relies on it: from a point
    // within the box's height, a segment as long as that height reaches the top edge or beyond.
    const GR_Box2d box = BoundingBox(corners);
    if (point.x < box.GetMin().x || point.x > box.GetMax().x || point.y < box.GetMin().y ||
        point.y > box.GetMax().y)
        return false;
    const GR_Point2d end(point.x, point.y + box.GetHeight());
    int crossed = 0;
    // In the diamond (5,0), (10,5), (5,10), (0,5), the point (1,5) meets one side, at y = 6, and
    // is inside. The point (1,1) is within the bounding box but meets two sides, at y = 4 and y =
    // 6, and is outside.
    for (int i = 0; i < 4; ++i)
        if (Crosses(point, end, corners[i], corners[(i + 1) % 4]))
            ++crossed;
    return crossed == 1;
}

bool DT_TextAccess::PointIsOnText(GR_Point2d const& point, bool makeCurrent)
{
    if (!m_drawing)
        return false;
    // Walks from the top down and stops at the first hit, which is what makes the upper block win.
    for (GR_TextNode* node = m_drawing->GetTopTextNode(); node; node = node->GetPreviousTextNode()) {
        GR_TextLayer* layer = node->GetTextLayer();
        if (!layer)
            continue;
        GR_Point2d corners[4];
        layer->getTransfoBox(corners);
        if (!PointIsInsideBox(point, corners))
            continue;
        if (makeCurrent) {
            // The position is set first, since the forced update finds the block from it.
            m_position = UT_NodePosition(node);
            UpdateCurrentTextLayer(true);
        }
        return true;
    }
    return false;
}

void DT_TextAccess::StartHighlighting(GR_Point2d const& point)
{
    // The start passes true to the layer and the rest of the drag passes false. A miss leaves the
    // current block as it was.
    if (PointIsOnText(point, true) && m_current)
        m_current->setCursorUnderMouse(point, true);
}

void DT_TextAccess::ContinueHighlighting(GR_Point2d const& point)
{
    UpdateCurrentTextLayer(false);
    if (m_current)
        m_current->setCursorUnderMouse(point, false);
}

void DT_TextAccess::StopHighlighting(GR_Point2d const& point)
{
    UpdateCurrentTextLayer(false);
    if (m_current)
        m_current->setCursorUnderMouse(point, false);
    // The caret now stands elsewhere, so the panel is given the format found there, and the next
    // character starts a new undo step.
    updateFontTab();
    m_typing = false;
}

void DT_TextAccess::GetIntersectingTextLayers(GR_BezierPath2d const& path,
                                              std::vector<GR_TextLayer const*>& result)
{
    if (!m_drawing)
        return;
    const GR_Box2d pathBox = path.GetBox();
    for (GR_TextNode* node = m_drawing->GetBottomTextNode(); node; node = node->GetNextTextNode()) {
        GR_TextLayer const* layer = node->GetTextLayer();
        if (!layer)
            continue;
        GR_Point2d corners[4];
        layer->getTransfoBox(corners);
        // Compares upright bounding boxes, so a turned block can be reported although the path
        // passes beside its outline.
        if (BoundingBox(corners).IsIntersecting(pathBox))
            result.push_back(layer);
    }
}

// ---- keys

DT_TextAccess::KeyResult DT_TextAccess::CommandKey(PL_Keyboard::Key key, GR_TextLayer& copy)
{
    // Works on Edit's copy; a change reaches the drawing only through the returned KeyResult.
    switch (key.code()) {
    case Qt::Key_A:
        if (m_shift)
            return KeyResult::kNone;
        copy.selectAll();
        return KeyResult::kApply;
    case Qt::Key_C:
        CopyText(&copy);
        return KeyResult::kNone;
    case Qt::Key_V:
        return PasteInto(copy);
    case Qt::Key_X:
        return CutInto(copy);
    case Qt::Key_Z:
        if (UT_UndoRedoManager* undo = m_context->GetUndoRedoManager()) {
            if (m_shift)
                undo->Redo();
            else
                undo->Undo();
        }
        // The block was replaced: what is typed next is a step of its own.
        m_typing = false;
        // The copy was taken before the undo or redo ran, so it must be dropped: applying it would
        // overwrite the state just restored.
        return KeyResult::kNone;
    default:
        return KeyResult::kNone;
    }
}

DT_TextAccess::KeyResult DT_TextAccess::PlainKey(PL_Keyboard::Key key, UT_String const& text,
                                                 GR_TextLayer& copy)
{
    const int code = key.code();
    switch (code) {
    case Qt::Key_Tab:
        copy.insertCharacter(9);
        return KeyResult::kEdit;
    case Qt::Key_Backspace:
        copy.backSpace();
        return KeyResult::kEdit;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        copy.insertCharacter(GR_TextLayer::usEol);
        return KeyResult::kEdit;
    case Qt::Key_Delete:
        copy.deleteChar();
        return KeyResult::kEdit;
    case Qt::Key_Home:
        // Both arms of the conditional need the same type, so the result of the caret move is cast
        // away to match the void selection call.
        m_shift ? copy.selectToFirstChar() : static_cast<void>(copy.goToFirstChar());
        break;
    case Qt::Key_End:
        m_shift ? copy.selectToLastChar() : static_cast<void>(copy.goToLastChar());
        break;
    case Qt::Key_Left:
        m_shift ? copy.decrementSelection() : static_cast<void>(copy.goToPrevChar());
        break;
    case Qt::Key_Right:
        m_shift ? copy.incrementSelection() : static_cast<void>(copy.goToNextChar());
        break;
    case Qt::Key_Insert:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Returns ahead of the end of the function, so these keys leave an open typing step open.
        return KeyResult::kNone;
    default:
        if (key.modifierKey())
            return KeyResult::kNone;
        if (text.empty())
            return KeyResult::kNotEdit;
        copy.insertCharacter(static_cast<unsigned short>(text[0]));
        return KeyResult::kEdit;
    }
    // A caret key closes the typing step.
    m_typing = false;
    // The caret and selection live in the layer, so the copy has to be applied for the move to
    // show, though it makes no undo step.
    return KeyResult::kApply;
}

void DT_TextAccess::ManageKeyboardInput(PL_Keyboard::Key key, UT_String const& text)
{
    const PL_Keyboard::Flags keys(true);
    // Stored before Edit runs, because CommandKey and PlainKey read m_shift rather than take it as
    // an argument.
    m_shift = keys.IsShiftPressed();
    m_command = keys.IsCommandPressed();
    m_option = keys.IsAlternatePressed();
    Edit([&](GR_TextLayer& copy) { return m_command ? CommandKey(key, copy) : PlainKey(key, text, copy); });
}

// Typing "ab" shows the grouping: "a" finds m_typing false, so kEdit becomes kRecord, which stores
// the state before "a" and sets m_typing; "b" finds it true, so kEdit becomes kApply and adds no
// step. One undo then removes both letters.
void DT_TextAccess::Edit(std::function<KeyResult(GR_TextLayer&)> const& change)
{
    UpdateCurrentTextLayer(false);
    if (m_current) {
        std::unique_ptr<GR_TextLayer> copy(BeginUndo());
        // Read before the change runs, since the key handlers can clear m_typing themselves.
        const bool open = m_typing;
        KeyResult result = change(*copy);
        if (result == KeyResult::kEdit)
            result = open ? KeyResult::kApply : KeyResult::kRecord;
        else if (result == KeyResult::kNotEdit)
            result = open ? KeyResult::kNone : KeyResult::kRecord;
        if (result == KeyResult::kApply)
            Apply(std::move(copy));
        else if (result == KeyResult::kRecord)
            Record(std::move(copy));
    }
    UpdateModificationFlags();
}

DT_TextAccess::KeyResult DT_TextAccess::CutInto(GR_TextLayer& copy)
{
    // With nothing selected the clipboard keeps its content and no step is made.
    if (copy.getSelectionCnt() == 0)
        return KeyResult::kNone;
    // The text must be copied before deleteChar removes the selection. The result is kEdit, so a
    // cut during typing joins the open step.
    CopyText(&copy);
    copy.deleteChar();
    return KeyResult::kEdit;
}

DT_TextAccess::KeyResult DT_TextAccess::PasteInto(GR_TextLayer& copy)
{
    PasteText(&copy);
    // A paste is recorded even while a typing step is open; Record then leaves m_typing set, so
    // characters typed next join the paste's step.
    return KeyResult::kRecord;
}

void DT_TextAccess::Apply(std::unique_ptr<GR_TextLayer> copy)
{
    UpdateCurrentTextLayer(false);
    if (m_current)
        *m_current = *copy;
    updateFontTab();
}

void DT_TextAccess::Record(std::unique_ptr<GR_TextLayer> copy)
{
    EndUndo(copy.release(), UT_LoadString(UT_String("IDS_DT_TEXT_TYPING"), "DT_Strings"),
            DT_SwapTextLayerCommand::kModified);
    m_typing = true;
}

// ---- undo steps

GR_TextLayer* DT_TextAccess::BeginUndo()
{
    UpdateCurrentTextLayer(false);
    // The result is never null: without a current block it is an empty layer.
    auto* copy = new GR_TextLayer;
    if (m_current)
        *copy = *m_current;
    return copy;
}

DB_MemFile* DT_TextAccess::ToolSelection() const
{
    return DT_SwapTextLayerCommand::StoreCurrentToolSelection(m_context->GetManager());
}

void DT_TextAccess::EndUndo(GR_TextLayer* copy, UT_String const& label, DT_SwapTextLayerCommand::Type type)
{
    // Takes ownership at once, so the copy is freed on the early return too.
    std::unique_ptr<GR_TextLayer> owned(copy);
    UpdateCurrentTextLayer(false);
    if (!m_current)
        return;
    GR_TextNode* node = m_current->GetTextNode();
    std::unique_ptr<DT_SwapTextLayerCommand> command;
    // Built before the assignment below, while the node still carries the state that undo has to
    // bring back. Without a node, a drawing or an undo manager the change is still made, but no
    // step is added.
    if (node && m_drawing)
        command = std::make_unique<DT_SwapTextLayerCommand>(*node, m_position, *m_drawing, type,
                                                            ToolSelection(), UT_NodePosition());
    *m_current = *owned;
    owned.reset();
    if (UT_UndoRedoManager* undo = m_context->GetUndoRedoManager(); undo && command)
        undo->AddUndo(std::move(command), label);
    UpdateCurrentTextLayer(false);
}

// The node must hold the state the step is to keep, and m_position must already name the block.
// Does nothing without an undo manager or a drawing.
void DT_TextAccess::AddCommand(GR_TextNode& node, DT_SwapTextLayerCommand::Type type, char const* label)
{
    UT_UndoRedoManager* undo = m_context->GetUndoRedoManager();
    if (!undo || !m_drawing)
        return;
    undo->AddUndo(std::make_unique<DT_SwapTextLayerCommand>(node, m_position, *m_drawing, type,
                                                            ToolSelection(), UT_NodePosition()),
                  UT_String(label));
}

void DT_TextAccess::UpdateModificationFlags() const
{
    if (m_drawing)
        m_drawing->UpdateModificationFlags();
}
