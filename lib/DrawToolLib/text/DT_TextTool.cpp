/*
 * Runs a state machine over mouse and keys: OnLButtonDown picks a state from where the press
 * lands, OnMouseMove adjusts the frame or feeds the text engine, and OnLButtonUp commits the
 * result and goes back to typing. m_corners is a working copy of the current block's box, going
 * round the frame with 0 to 1 as the top edge and 2 as the handle; a drag may run ahead of the
 * engine's box until the release. StartTyping and StopTyping pair the keyboard grab with the blink
 * timer, and ResetTool returns everything to idle.
 */
#include "DT_TextTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPenStyle.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "DT_CanvasView.h"
#include "DT_HandleStyle.h"
#include "DT_OverlayWindow.h"
#include "DT_TextAccess.h"
#include "DT_TextFormat.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "GR_GraphicOpsCanvas.h"
#include "GR_PenStyleObservable.h"
#include "OB_FontPropUpdateData.h"
#include "OB_PenStyleUpdateData.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "VS_CanvasObjBuilder.h"
#include "VU_Utils.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace {

constexpr double kHandleReach = 40.0;
constexpr double kBorderReach = 20.0;
constexpr double kMinimumWidth = 100.0;

constexpr RM_CursorManager::Cursor kWidthCursor = 63;   // "tl_left_right.png"
constexpr RM_CursorManager::Cursor kTextMoveCursor = 3; // "drag.png"
constexpr RM_CursorManager::Cursor kEditCursor = 67;    // "text_edit.png"
constexpr RM_CursorManager::Cursor kAddCursor = 66;     // "text_add.png"

const VS_RGBA kEditingFrame(0, 200, 255, 255);

double Dot(GR_Vector2d const& a, GR_Vector2d const& b)
{
    return a.x * b.x + a.y * b.y;
}

// Projects p onto the segment and clamps the result to its ends. For a = (0, 0), b = (100, 0) and
// p = (130, 40), t is 1.3, clamped to 1, and the distance to b is 50. A segment of no length keeps
// t at 0 and measures to a, which avoids a division by zero.
double DistanceToSegment(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b)
{
    const GR_Vector2d ab = b - a;
    const double length = Dot(ab, ab);
    double t = length > 0.0 ? Dot(p - a, ab) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p.GetDistance(a + ab * t);
}

// Qt's flash time covers a shown and a hidden phase together, so half of it is one phase: 1000 ms
// gives 500.
int BlinkPeriod()
{
    return QApplication::cursorFlashTime() / 2;
}

} // namespace

// The timer is a child of the tool, so Qt deletes it with the tool and the destructor has nothing
// to do.
DT_TextTool::DT_TextTool(DT_ToolContext& context) : CDrawTool(context), m_blinkTimer(new QTimer(this))
{
    connect(m_blinkTimer, &QTimer::timeout, this, &DT_TextTool::OnBlinkTimeout);
}

DT_TextTool::~DT_TextTool() = default;

// Gives a default point when there are no graphic ops to convert with.
GR_Point2d DT_TextTool::Model(UT_Point const& point) const
{
    GR_Point2d model;
    if (CGraphicOps* ops = GetCurrentGrOps())
        ops->DeviceToModel(point, model);
    return model;
}

// In a context that is not a vector one, m_access keeps its earlier value, and that is what is
// returned.
DT_TextAccess* DT_TextTool::TakeAccess()
{
    if (auto* context = dynamic_cast<DT_VectorToolContext*>(&GetCurrentToolContext()))
        m_access = &context->GetCurrentTextAccess();
    return m_access;
}

void DT_TextTool::TakeCurrentBox()
{
    if (m_access)
        m_access->GetCurrentBox(m_corners);
}

void DT_TextTool::InvalidateCanvas() const
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

// ---- typing and the caret

void DT_TextTool::StartTyping()
{
    // DrawTextCursor draws in this state alone, so it is set before the timer can fire.
    m_state = kTyping;
    GetCurrentToolContext().GetManager().grabKeyboard();
    // A flash time of 0 asks for a caret that does not blink.
    if (BlinkPeriod() > 0)
        m_blinkTimer->start(BlinkPeriod());
}

void DT_TextTool::StopTyping()
{
    m_blinkTimer->stop();
    GetCurrentToolContext().GetManager().releaseKeyboard();
    m_state = kIdle;
}

void DT_TextTool::OnBlinkTimeout()
{
    DT_ToolContext& context = GetCurrentToolContext();
    CCanvas* canvas = context.GetCanvas();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!canvas || !ops)
        return;
    // Lives to the end of the function and so spans the caret drawing below.
    GR_GraphicOpsCanvas attached(*ops, canvas->GetCanvas());
    if (DT_CanvasView* view = context.GetManager().GetDrawingView())
        if (DT_OverlayWindow* overlay = view->CreateOverlayWindow())
            DrawTextCursor(*overlay);
}

// Each call flips the caret: a hidden one is drawn, a shown one erased, so two calls in a row
// leave it as it was. When not typing, it returns before touching m_caretHidden.
void DT_TextTool::DrawTextCursor(DT_OverlayWindow& overlay)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (m_state != kTyping || !m_access || !ops)
        return;
    GR_Point2d top;
    GR_Point2d bottom;
    m_access->GetTextCursorWPos(top, bottom);
    UT_Point deviceTop;
    UT_Point deviceBottom;
    ops->ModelToDevice(top, deviceTop);
    ops->ModelToDevice(bottom, deviceBottom);
    if (m_caretHidden) {
        overlay.DrawTextCursor(*ops, deviceTop, deviceBottom);
        m_caretHidden = false;
    } else {
        overlay.EraseTextCursor(*ops, deviceTop, deviceBottom);
        m_caretHidden = true;
    }
}

void DT_TextTool::BlinkNow()
{
    DT_ToolContext& context = GetCurrentToolContext();
    CCanvas* canvas = context.GetCanvas();
    if (!context.GetManager().GetDrawingView() || !canvas || !canvas->GetCanvas())
        return;
    // Flips the caret through the timer's own slot, then starts the timer anew, so the next flip
    // is a full period away and not whatever was left of the old one.
    OnBlinkTimeout();
    if (m_state == kTyping && BlinkPeriod() > 0)
        m_blinkTimer->start(BlinkPeriod());
}

// ---- hit tests

bool DT_TextTool::PointIsOnHandle(GR_Point2d const& point) const
{
    return point.GetDistance(m_corners[2]) <= kHandleReach;
}

bool DT_TextTool::PointIsOnBorder(GR_Point2d const& point) const
{
    // The remainder closes the frame: for i = 3 the side runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(point, m_corners[i], m_corners[(i + 1) % 4]) <= kBorderReach)
            return true;
    return false;
}

// ---- the mouse

void DT_TextTool::StartHighlighting(GR_Point2d const& point)
{
    // Callers have already checked m_access. The engine is given the point before the box is
    // taken, so that the frame belongs to the block that was hit.
    m_access->StartHighlighting(point);
    m_state = kHighlighting;
    TakeCurrentBox();
}

// Loads the drawing and makes the block inside one undo mark, so a drawing created on the way
// belongs to the same step. The access is taken after LoadDrawingObj, so that the engine works on
// the drawing just loaded. On failure the state returns to idle, where the mouse move that follows
// changes nothing.
void DT_TextTool::Create(GR_Point2d const& point)
{
    DT_ToolContext& context = GetCurrentToolContext();
    m_state = kCreating;
    m_start = point;
    UT_UndoRedoManager* undo = context.GetUndoRedoManager();
    if (undo)
        undo->OpenUndoMark();
    bool existed = false;
    context.LoadDrawingObj(&existed);
    TakeAccess();
    const bool made =
        m_access && m_access->CreateNewTextObject(point, point, existed, nullptr, GR_Vector2d(0.0, 0.0));
    if (undo)
        undo->CloseUndoMark(UT_LoadString(
            UT_String(existed ? "IDS_DT_NEW_TEXT_OBJECT" : "IDS_DT_CREATE_DRAWING"), "DT_Strings"));
    if (!made) {
        // No drawing to put a block in.
        m_state = kIdle;
        return;
    }
    TakeCurrentBox();
    // Measures from the box's own corner from here on, not from the press point, so the width set
    // on release matches the frame.
    m_start = m_corners[0];
    m_end = m_corners[2];
}

// The tests run from handle to border to text, and the order matters: the handle's corner lies on
// the border, so with the border first a press there would move the block instead of changing its
// width. A press beside the block while typing just ends the editing; the next one, made when
// idle, can create a block.
void DT_TextTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure)
{
    m_pressed = true;
    if (!m_access)
        TakeAccess();
    const GR_Point2d p = Model(point);
    if (m_state == kTyping && m_access) {
        TakeCurrentBox();
        if (PointIsOnHandle(p)) {
            m_state = kWidthDrag;
            m_start = m_corners[0];
            m_end = m_corners[2];
            m_last = m_corners[2];
        } else if (PointIsOnBorder(p)) {
            m_state = kMoving;
            m_last = p;
            m_start = m_corners[0];
            m_end = m_corners[2];
            m_access->BeginMove();
        } else if (m_access->PointIsOnText(p, false)) {
            StartHighlighting(p);
        } else {
            StopTyping();
            m_access->StopEditing();
            ResetTool();
        }
    } else if (m_access && m_access->PointIsOnText(p, false)) {
        StartHighlighting(p);
    } else {
        Create(p);
    }
    // Runs the new state once with the press point itself. A move gets a zero step, while a
    // creation gets its minimum width at once.
    OnMouseMove(flags, &point, &pressure, 1);
}

void DT_TextTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count)
{
    if (count == 0)
        return;
    const GR_Point2d p = Model(points[count - 1]);
    switch (m_state) {
    case kCreating:
        // With m_start.x at 200, a pointer at 250 gives 300 and one at 350 gives 350. Both right
        // corners follow; the left side stays.
        m_end.x = std::max(p.x, m_start.x + kMinimumWidth);
        m_corners[1].x = m_end.x;
        m_corners[2].x = m_end.x;
        break;
    case kWidthDrag: {
        // Along the top edge only; never narrower than the minimum, never flipped.
        const GR_Vector2d edge = m_corners[1] - m_corners[0];
        const double length = Dot(edge, edge);
        // Keeps the part of the pointer's step that lies along the top edge, which also works for
        // a rotated block. For an edge of (200, 0) and a step of (30, 15), the factor is 6000 /
        // 40000 = 0.15 and d is (30, 0).
        const GR_Vector2d d = length > 0.0 ? edge * (Dot(p - m_last, edge) / length) : GR_Vector2d(0.0, 0.0);
        const GR_Point2d q = m_corners[1] + d;
        // The distance alone would accept a corner dragged 100 or more past the opposite side; the
        // sign of the product rules that out. m_last advances only with an accepted step, so after
        // an overshoot the edge waits until the pointer has come back to it.
        if (m_corners[0].GetDistance(q) >= kMinimumWidth && Dot(q - m_corners[0], edge) >= 0.0) {
            m_corners[1] = m_corners[1] + d;
            m_corners[2] = m_corners[2] + d;
            m_last = p;
        }
        break;
    }
    case kHighlighting:
        if (m_access)
            m_access->ContinueHighlighting(p);
        break;
    case kMoving: {
        // The step since the last move, not since the press: corners and block are both shifted by
        // it, so frame and text stay together.
        const GR_Vector2d d = p - m_last;
        m_last = p;
        for (GR_Point2d& corner : m_corners)
            corner = corner + d;
        if (m_access)
            m_access->MoveTextObject(d);
        break;
    }
    default:
        break;
    }
    InvalidateCanvas();
}

void DT_TextTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    if (m_pressed) {
        m_pressed = false;
        switch (m_state) {
        case kWidthDrag:
            // The engine first learns the new width here; during the drag only the corners
            // changed.
            if (m_access)
                m_access->SetCurrentTextBlockWidth(m_corners[0].GetDistance(m_corners[1]));
            StartTyping();
            break;
        case kCreating:
            // Strictly greater, so a plain click sets no width: starting at 200 it leaves m_end.x
            // at 300, and 100 is not above 100. A drag to 350 sets 150.
            if (m_end.x - m_start.x > kMinimumWidth && m_access)
                m_access->SetCurrentTextBlockWidth(m_end.x - m_start.x);
            StartTyping();
            break;
        case kHighlighting:
            if (m_access)
                m_access->StopHighlighting(Model(point));
            StartTyping();
            break;
        case kMoving:
            StartTyping();
            if (m_access)
                m_access->EndMove();
            break;
        // Reached when the press left the tool idle, either by ending the editing or because no
        // block could be made.
        default:
            StopTyping();
            break;
        }
    }
    InvalidateCanvas();
    BlinkNow();
}

void DT_TextTool::OnLButtonDblClk(PL_Keyboard::Flags, UT_Point const& point)
{
    const GR_Point2d p = Model(point);
    // The second press of the double click has begun a drag: the double
    // click takes its place, and the release that follows ends nothing.
    m_pressed = false;
    // Drops the drag that the second press began. A width drag has sent nothing to the engine yet
    // and needs just the state change, while a highlight or a move has been started there and must
    // be ended or cancelled.
    switch (m_state) {
    case kWidthDrag:
        m_state = kTyping;
        break;
    case kHighlighting:
        if (m_access)
            m_access->StopHighlighting(p);
        m_state = kTyping;
        break;
    case kMoving:
        if (m_access)
            m_access->CancelMove();
        m_state = kTyping;
        break;
    default:
        break;
    }
    if (m_state == kTyping && m_access) {
        // Fetched again because a dropped width drag may have left the corners away from the
        // block's real box.
        TakeCurrentBox();
        if (PointIsOnHandle(p) && m_access->IsCurrentInFixedWidthMode())
            m_access->SetFixedWidthMode(false);
    }
    if (m_access && m_access->PointIsOnText(p, true)) {
        m_access->SelectAll();
        // Selecting from idle still needs the keyboard grab and the caret, which StartTyping
        // brings.
        if (m_state == kIdle)
            StartTyping();
    }
    InvalidateCanvas();
}

// ---- keys

bool DT_TextTool::OnKeyDown(PL_Keyboard::Key key, bool repeat)
{
    return OnKeyDown(key, repeat, UT_String());
}

bool DT_TextTool::OnKeyDown(PL_Keyboard::Key key, bool, UT_String const& text)
{
    if (m_state == kIdle) {
        InvalidateCanvas();
    } else if (m_state == kTyping) {
        // Escape ends the editing and is not passed on to the engine. In the drag states neither
        // branch applies, so keys are ignored until the release.
        if (key.escapeKey()) {
            StopTyping();
            if (m_access)
                m_access->StopEditing();
            ResetTool();
        } else if (m_access) {
            m_access->ManageKeyboardInput(key, text);
        }
        InvalidateCanvas();
        // Redraws the caret straight after the key instead of waiting for the timer.
        BlinkNow();
    }
    return false;
}

// ---- drawing and pointer

void DT_TextTool::DrawFrame(CGraphicOps& ops, bool editing) const
{
    if (VS_CanvasObjBuilder* builder = ops.GetVisualBuilder()) {
        builder->SetLineWidth(1.0f);
        builder->BeginPolyline();
        builder->AddColor(editing ? kEditingFrame : DT_HandleStyle::kOutline);
        // Corner 0 comes twice to close the outline.
        for (int i : {0, 1, 2, 3, 0})
            builder->AddVertice(DT_HandleStyle::Vertex(m_corners[i]));
        builder->EndObject();
    }
}

void DT_TextTool::Draw(CGraphicOps& ops)
{
    switch (m_state) {
    case kIdle:
        return;
    case kTyping:
        if (!m_access)
            return;
        m_access->DrawCurrentWithSelection(ops);
        // Fetched at each paint, so the frame follows the text as it grows. The drag states below
        // draw the corners as they stand, since fetching the box there would discard the width
        // being previewed.
        TakeCurrentBox();
        DrawFrame(ops, true);
        // The handle's shape shows the mode: a square for a fixed width, a circle for an automatic
        // one.
        if (m_access->IsCurrentInFixedWidthMode())
            VU_Utils::DrawFixedSizeFilledSquare(ops, DT_HandleStyle::Vertex(m_corners[2]), 0.0,
                                                DT_HandleStyle::kOutline, DT_HandleStyle::kFill, 7.0);
        else
            VU_Utils::DrawFixedSizeFilledCircle(ops, DT_HandleStyle::Vertex(m_corners[2]),
                                                DT_HandleStyle::kOutline, DT_HandleStyle::kFill, 8.0);
        return;
    case kHighlighting:
        if (m_access)
            m_access->DrawCurrentWithSelection(ops);
        DrawFrame(ops, false);
        return;
    default:
        DrawFrame(ops, false);
        return;
    }
}

RM_CursorManager::Cursor DT_TextTool::GetCursor(UT_Point const& point)
{
    const GR_Point2d p = Model(point);
    switch (m_state) {
    case kWidthDrag:
        return kWidthCursor;
    case kHighlighting:
        return kEditCursor;
    case kMoving:
        return kTextMoveCursor;
    case kTyping:
        TakeCurrentBox();
        // Same order of tests as in OnLButtonDown, so the pointer announces what a press at this
        // place would do.
        if (PointIsOnHandle(p))
            return kWidthCursor;
        if (PointIsOnBorder(p))
            return kTextMoveCursor;
        break;
    default:
        break;
    }
    return m_access && m_access->PointIsOnText(p, false) ? kEditCursor : kAddCursor;
}

// ---- reset, properties and selection

void DT_TextTool::ResetTool()
{
    // The block is let go first, as TakeAccess may replace m_access. Without a canvas the engine
    // is not fetched again.
    if (m_access)
        m_access->SetCurrentTextLayer(nullptr);
    if (GetCurrentToolContext().GetCanvas())
        TakeAccess();
    StopTyping();
    if (DT_CanvasView* view = GetCurrentToolContext().GetManager().GetDrawingView())
        view->ReleaseOverlayWindow();
    // The overlay has been released, so the next DrawTextCursor must begin by drawing the caret,
    // not erasing it.
    m_caretHidden = true;
}

void DT_TextTool::SetFontProperties(OB_FontPropUpdateData const& update)
{
    if (!m_access)
        return;
    m_access->SetFontProperties(update, true);
    InvalidateCanvas();
}

void DT_TextTool::SetPenStyle(CPenStyle const&, OB_PenStyleUpdateData const& update) const
{
    if (update.m_status != OB_PenStyleUpdateData::kColorChanged)
        return;
    // Stored before the engine is called, because the update below names the changed property but
    // holds no colour.
    if (CPenStyle const* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
        DT_TextFormat::SetCurrentColourId(pen->GetColor());
    if (m_access) {
        // The user's colour change: an undo step.
        OB_FontPropUpdateData colour;
        colour.property = OB_FontPropUpdateData::PenStyle;
        colour.fromPanel = true;
        m_access->SetFontProperties(colour, true);
    }
    InvalidateCanvas();
}

bool DT_TextTool::SelectionExist() const
{
    if (m_access)
        // The cell's drawing may have gone since the tool last looked.
        if (auto* context = dynamic_cast<DT_VectorToolContext*>(&GetCurrentToolContext()))
            context->GetCurrentTextAccess();
    // False while a highlighting drag is still running; a selection counts once the release has
    // brought the tool back to typing.
    return m_access && m_state == kTyping && m_access->HasSelection();
}

bool DT_TextTool::SelectAll()
{
    if (!m_access)
        return false;
    m_access->SelectAll();
    return true;
}

bool DT_TextTool::IsSupportingFeature(Feature feature) const
{
    // True when no bit outside kOwnSelection is set, so asking for that feature together with
    // another one gives false.
    return (feature & ~static_cast<unsigned>(kOwnSelection)) == 0;
}

bool DT_TextTool::StoreSelection(CPersistentStore& store)
{
    // The state comes first and a position follows for kTyping alone. RestoreSelection reads in
    // this order, so the two must change together.
    store << static_cast<std::int32_t>(m_state);
    if (m_state == kTyping)
        store << (m_access ? m_access->GetCurrentPosition() : UT_NodePosition());
    return true;
}

bool DT_TextTool::RestoreSelection(CPersistentStore& store)
{
    std::int32_t state = kIdle;
    store >> state;
    // No position was stored for these states, so none is read. A tool stored in the middle of a
    // drag comes back idle.
    if (state != kTyping) {
        if (m_access)
            m_access->SetCurrentTextLayer(nullptr);
        ResetTool();
        return true;
    }
    UT_NodePosition position;
    store >> position;
    StartTyping();
    // No block to return to: ResetTool also takes back the StartTyping just above, releasing the
    // keyboard and stopping the timer.
    if (position.empty()) {
        if (m_access)
            m_access->SetCurrentTextLayer(nullptr);
        ResetTool();
    } else if (m_access) {
        m_access->SetCurrentPosition(position);
    }
    return true;
}
