// What the curve canvas makes of the mouse and the keys: hit tests,
// selection, the select, zoom and grabber tools, and the drags that move,
// duplicate and re-time key points and turn handles.

#include "CViewArea.h"

#include "SUI_Pixel.h"

#include "C3DFunction.h"
#include "C3DFunctionAdapter.h"
#include "C3DFunctionBox.h"
#include "CFunctionAdapter.h"
#include "CFunctionBase.h"
#include "CFunctionBox.h"
#include "CFunctionEditor2.h"
#include "RM_CursorManager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

namespace {
// Ids of the cursor manager's table.
constexpr int kCursorArrow = 1;
constexpr int kCursorHandClose = 11;
constexpr int kCursorHandOpen = 12;
constexpr int kCursorZoomOut = 43;
constexpr int kCursorZoomIn = 44;
constexpr int kCursorAddKey = 64;
constexpr int kCursorDeleteKey = 65;

// The limit applies after DtoF, so it bounds the value in function units, not the displayed one.
constexpr double kValueLimit = 700000.0;
} // namespace

// The keys are read afresh on each call, so two tests within one handler are two separate
// readings.
PL_Keyboard::Flags CViewArea::Keys() const
{
    return m_keyReader ? m_keyReader() : PL_Keyboard::Flags(true);
}

// Option alone (Alt); Shift with Option (Shift+Alt); Command alone (Ctrl).
bool CViewArea::AddKeysHeld() const
{
    const auto k = Keys();
    return k.IsAlternatePressed() && !k.IsShiftPressed() && !k.IsControlPressed() && !k.IsCommandPressed();
}

// Differs from AddKeysHeld in Shift alone. Together with ForceMoveKeysHeld, which excludes Option,
// at most one of the three holds for a given state of the keys.
bool CViewArea::DeleteKeysHeld() const
{
    const auto k = Keys();
    return k.IsAlternatePressed() && k.IsShiftPressed() && !k.IsControlPressed() && !k.IsCommandPressed();
}

bool CViewArea::ForceMoveKeysHeld() const
{
    const auto k = Keys();
    return k.IsCommandPressed() && !k.IsShiftPressed() && !k.IsControlPressed() && !k.IsAlternatePressed();
}

// Decides who wins when a key point and a handle lie under the same press: the key point normally,
// the handle while Shift and Option are both down.
bool CViewArea::PriorityKeysHeld() const
{
    const auto k = Keys();
    return !(k.IsShiftPressed() && k.IsAlternatePressed());
}

bool CViewArea::Is3D() const
{
    return dynamic_cast<C3DFunctionAdapter*>(m_adapter) != nullptr;
}

// Searches in two stages: first the nearest key within the tolerance in pixels, then a key on the
// frame nearest to p, at whatever height. The second stage returns a key number with found still
// false, so callers must check found to know whether the pointer is really near the key. Without
// an adapter found is not written, so callers initialise it.
int CViewArea::hitTestKeyPoint(VS_Vector p, int tolerance, bool& found)
{
    if (!m_adapter)
        return -1;
    auto const& keys = m_adapter->GetPointList();
    found = false;
    int result = -1;
    double best = tolerance;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const VS_Vector d = WtoD(m_startFrame + keys[i]->GetFrame(), FtoD(keys[i]->GetValue()));
        const double distance = std::hypot(double(d.x) - p.x, double(d.y) - p.y);
        // The comparison is strict: of two keys equally far away the earlier one wins, and a
        // tolerance of 0 never matches here, which leaves the frame match below.
        if (distance < best) {
            best = distance;
            result = int(i);
            found = true;
        }
    }
    if (found)
        return result;
    // Key frames count from the function's start. With a start frame of 10 and scene frame 15
    // nearest, a key at 5 matches, but one at 5.5 does not.
    const int frame = findNearestFrame(p.x) - m_startFrame;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i]->GetFrame() == double(frame))
            return int(i);
    }
    return -1;
}

int CViewArea::hitTestKeyPoint(QPoint p, int tolerance, bool& found)
{
    return hitTestKeyPoint(VS_Vector(float(p.x()), float(p.y()), 0.f), tolerance, found);
}

// Tests the handles of the key point that is already selected. The return value is that key's
// number, not the handle's; the handle's id goes to m_selectedControlPoint, which is cleared first
// so that a miss leaves -1 there.
int CViewArea::hitTestControlPoint(QPoint p)
{
    m_selectedControlPoint = -1;
    if (!m_adapter || m_selectedKeyPoint < 0)
        return -1;
    CFunctionPoint* key = m_adapter->GetKeyPoint(short(m_selectedKeyPoint));
    if (!key)
        return -1;
    const int count = int(m_adapter->GetPointList().size());
    // QRect includes both corner points. This one spans p - 5 to p + 7 and the handle's spans h -
    // 6 to h + 8, so they meet when pointer and handle are at most 13 pixels apart on each axis.
    const QRect mouse(QPoint(p.x() - 5, p.y() - 5), QPoint(p.x() + 7, p.y() + 7));
    auto hits = [&](CUIControlPoint const* handle) {
        if (!handle)
            return false;
        const VS_Vector d = WtoD(m_startFrame + handle->GetEW(), FtoD(handle->GetNS()));
        const int hx = SUI_Pixel(d.x);
        const int hy = SUI_Pixel(d.y);
        if (!QRect(QPoint(hx - 6, hy - 6), QPoint(hx + 8, hy + 8)).intersects(mouse))
            return false;
        m_selectedControlPoint = handle->GetControlPointID();
        return true;
    };
    // The left handle is tested first and so wins where the two overlap.
    if (m_selectedKeyPoint != 0 && hits(key->GetLeftControlPoint()))
        return m_selectedKeyPoint;
    if (m_selectedKeyPoint != count - 1 && hits(key->GetRightControlPoint()))
        return m_selectedKeyPoint;
    return -1;
}

// Sets m_selectionType and m_keyPointProximity, and the type says how to read the result: a key
// number for a key point, the owning key's number for a handle, an absolute scene frame otherwise.
int CViewArea::hitTest(VS_Vector p, int tolerance, bool priority)
{
    bool found = false;
    const int k = hitTestKeyPoint(p, tolerance, found);
    m_keyPointProximity = found;
    const int h = m_1DEditor ? -1 : hitTestControlPoint(QPoint(SUI_Pixel(p.x), SUI_Pixel(p.y)));
    if (k != -1 && h != -1) {
        // A key matched merely by its frame loses to a handle under the pointer, even with
        // priority.
        if (m_keyPointProximity && priority) {
            m_selectionType = kSelKeyPoint;
            return k;
        }
        // Proximity is also set for handles, since mouseMoveEvent and mouseReleaseEvent require it
        // before they treat the gesture as a drag.
        m_keyPointProximity = true;
        m_selectionType = kSelControlPoint;
        return h;
    }
    // Proximity may be false here, when the key was matched by frame. The key is then selected,
    // but a press on it starts no interactive mode and a move scrubs.
    if (k != -1) {
        m_selectionType = kSelKeyPoint;
        return k;
    }
    if (h != -1) {
        m_keyPointProximity = true;
        m_selectionType = kSelControlPoint;
        return h;
    }
    m_selectionType = kSelFrame;
    return findNearestFrame(p.x);
}

int CViewArea::hitTest(QPoint p, int tolerance, bool priority)
{
    return hitTest(VS_Vector(float(p.x()), float(p.y()), 0.f), tolerance, priority);
}

// Reads m_selectionType, so hitTest must have run just before, and uses m_adapter unchecked, so
// callers test it first.
void CViewArea::ApplySelection(int result, bool scrubbing)
{
    switch (m_selectionType) {
    case kSelKeyPoint:
        m_selectedKeyPoint = result;
        if (CFunctionPoint* key = m_adapter->GetKeyPoint(short(result)))
            m_selectedFrame = int(m_startFrame + key->GetFrame());
        update();
        break;
    case kSelFrame:
        m_selectedFrame = result;
        m_selectedKeyPoint = -1;
        update();
        break;
    case kSelControlPoint:
        // The selected key stays as it is, because the handle belongs to it. A press marks the
        // drag as begun at once; scrubbing across a handle must not.
        if (!scrubbing)
            m_dragging = true;
        break;
    default:
        break;
    }
}

void CViewArea::CheckSelection(QPoint p, int tolerance, bool priority, bool scrubbing)
{
    if (!m_adapter)
        return;
    ApplySelection(hitTest(p, tolerance, priority), scrubbing);
    Q_EMIT ViewAreaSelChanged(m_selectionType);
}

void CViewArea::CheckSelection(VS_Vector p, int tolerance, bool priority, bool scrubbing)
{
    if (!m_adapter)
        return;
    const int r = hitTest(p, tolerance, priority);
    // Unlike the QPoint overload, a result of -1 here leaves the selected frame and key alone and
    // emits nothing.
    if (r == -1)
        return;
    ApplySelection(r, scrubbing);
    if (m_selectedFrame >= 0)
        Q_EMIT ViewAreaSelChanged(m_selectionType);
}

void CViewArea::SetSelection(double frame, double value, bool useValue)
{
    if (!m_adapter)
        return;
    // The canvas runs in scene frames, the function in its own.
    const double shown = useValue ? value : FtoD(m_adapter->ValueAt(frame - m_startFrame));
    const VS_Vector d = WtoD(frame, shown);
    // With no key selected, hitTestControlPoint gives up at once, so this call cannot land on a
    // handle. With a tolerance of 0 a key is selected when its frame matches, and
    // m_keyPointProximity ends up false.
    m_selectedKeyPoint = -1;
    m_selectedControlPoint = -1;
    CheckSelection(d, 0, true, false);
}

// Turns a press into an action, using the selection type and proximity that CheckSelection has
// just set. On a nearby key point the keys choose between duplicating, re-timing and plain moving;
// away from one, the add keys press the editor's add tool instead. The delete keys act in either
// case.
void CViewArea::CheckSelectionModifier()
{
    if (!m_adapter || m_selectedFrame < 0)
        return;
    const bool onKey = m_selectionType == kSelKeyPoint && m_keyPointProximity;
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_adapter);
    // In a 3D path a key must be locked in time before it can be duplicated or re-timed. Plain
    // moving does not ask for this.
    const bool startable = !path || path->GetLockedInTime(short(m_selectedKeyPoint));
    if (AddKeysHeld()) {
        if (onKey) {
            if (startable)
                StartInteractiveDuplicateMode();
        } else if (m_editor) {
            m_editor->OnToolBtnClicked(SUI_FECommon::kAdd);
        }
    } else if (ForceMoveKeysHeld()) {
        if (onKey && startable)
            StartInteractiveTimingMode();
    } else if (DeleteKeysHeld()) {
        if (m_editor)
            m_editor->OnToolBtnClicked(SUI_FECommon::kDelete);
    } else if (onKey) {
        StartInteractiveMoveMode();
    }
}

// Copies the whole function before the first drag step, so that RestoreBackup can return to it.
// The copy goes to m_backup3D for a path and to m_backup1D otherwise, and RestoreBackup picks by
// the same adapter tests in the same order.
void CViewArea::StartInteractiveMoveMode()
{
    if (!m_adapter)
        return;
    m_moveMode = true;
    if (auto* path = dynamic_cast<C3DFunctionAdapter*>(m_adapter)) {
        if (C3DFunction* f = path->GetFunction())
            m_backup3D.reset(f->Duplicate(true));
    } else if (auto* adapter = dynamic_cast<CFunctionAdapter*>(m_adapter)) {
        if (CFunctionBase* f = adapter->GetFunction())
            m_backup1D.reset(f->Duplicate(true));
    } else {
        m_backup1D.reset(m_adapter->Duplicate(true));
    }
}

void CViewArea::StartInteractiveDuplicateMode()
{
    if (!m_adapter)
        return;
    // Called for its backup; the move flag it sets is cleared again so that one mode alone is
    // active.
    StartInteractiveMoveMode();
    m_moveMode = false;
    m_duplicateMode = true;
    // The selected frame must already be that of the pressed key, as it is the source of the later
    // copies. Setting the last frame to the same value makes handleArrowTool ignore pointer moves
    // until another frame is reached.
    m_dragStartFrame = m_lastDragFrame = m_selectedFrame;
}

void CViewArea::StartInteractiveTimingMode()
{
    if (!m_adapter)
        return;
    StartInteractiveMoveMode();
    m_moveMode = false;
    m_timingMode = true;
    m_dragStartFrame = m_lastDragFrame = m_selectedFrame;
}

// Drops the backup without restoring it, so the function stays as the last drag step left it.
void CViewArea::EndInteractiveMode()
{
    if (m_moveMode) {
        m_moveMode = false;
        m_backup1D.reset();
        m_backup3D.reset();
    } else if (m_duplicateMode || m_timingMode) {
        m_duplicateMode = false;
        m_timingMode = false;
        m_backup1D.reset();
        m_backup3D.reset();
        m_dragStartFrame = m_lastDragFrame = -1;
    }
}

void CViewArea::RestoreBackup()
{
    if (auto* path = dynamic_cast<C3DFunctionAdapter*>(m_adapter)) {
        if (m_backup3D && path->GetBox()) {
            // A copy of the backup is handed over, because the box takes ownership and the next
            // mouse step needs the backup again.
            path->GetBox()->SetFunction(std::unique_ptr<C3DFunction>(m_backup3D->Duplicate(true)));
            // The keys are read through the adapter's point list, which has to be rebuilt from the
            // function just put back.
            path->RebuildPointList();
        }
    } else if (auto* adapter = dynamic_cast<CFunctionAdapter*>(m_adapter)) {
        if (m_backup1D && adapter->GetBox())
            adapter->GetBox()->SetFunction(std::unique_ptr<CFunctionBase>(m_backup1D->Duplicate(true)));
    } else if (m_backup1D) {
        m_adapter->MakeCopy(m_backup1D.get(), true);
    }
}

// One step of a drag, given the pointer's scene frame and display value. Key point steps first
// restore the function from the start of the drag and then apply the whole change to it, so steps
// do not pile up and passing over other frames leaves nothing behind. Handles are set directly to
// the new position.
void CViewArea::handleArrowTool(double frame, double value)
{
    if (!m_adapter)
        return;
    const double r = frame - m_startFrame;
    double v = std::clamp(DtoF(value), -kValueLimit, kValueLimit);
    double scratch = 0.0;
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_adapter);
    auto* adapter = dynamic_cast<CFunctionAdapter*>(m_adapter);
    auto duplicateTo = [&](int from, int to) {
        if (path) {
            int number = -1;
            path->DuplicatePoint(from, to, true, number);
            return number;
        }
        return m_adapter->DuplicatePoint(from, to, true);
    };
    // Only a plain function adapter validates. ValidateKeyPointMove may change w, and the key is
    // moved again if it did.
    auto validateAt = [&](int n) {
        if (!adapter)
            return;
        double w = adapter->ValueAt(n);
        adapter->ValidateKeyPointMove(short(m_selectedKeyPoint), w);
        if (adapter->ValueAt(n) != w)
            adapter->MovePoint(short(m_selectedKeyPoint), w, scratch);
    };
    if (m_selectionType == kSelKeyPoint) {
        // Rounds to the nearest frame: 4.6 gives trunc(5.1) = 5. Truncation goes towards zero, so
        // -1.4 gives trunc(-0.9) = 0, and the pointer must be 1.5 frames before the start to yield
        // a negative frame, which is refused below.
        const int n = SUI_Pixel(std::trunc(r + 0.5));
        const int a = n + m_startFrame;
        // Used by the timing and duplicate modes alone; in move mode m_dragStartFrame is not set.
        const int o = m_dragStartFrame - m_startFrame;
        if (m_timingMode) {
            if (n < 0 || a == m_lastDragFrame)
                return;
            RestoreBackup();
            if (n != o) {
                if (m_editor)
                    m_editor->ViewAreaSelectionWillMove(true);
                // Re-timing is a copy to the new frame followed by removal of the original, so the
                // copy must come first.
                m_selectedKeyPoint = duplicateTo(o, n);
                m_adapter->RemovePoint(m_adapter->GetKeyPointNumber(o));
                // Removing an earlier key shifts the later numbers down. With keys at 0, 5 and 10,
                // dragging 5 to 12 makes the copy number 3, and removing number 1 turns it into 2.
                // Dragged to 3, the copy is number 1 and the removal behind it changes nothing.
                if (n > o)
                    --m_selectedKeyPoint;
                validateAt(n);
                if (m_editor)
                    m_editor->ViewAreaSelectionHasMoved(true);
            } else {
                // Back where it started: the key is the one at its first frame again.
                m_selectedKeyPoint = m_adapter->GetKeyPointNumber(o);
            }
            m_lastDragFrame = a;
            m_selectedFrame = a;
        } else if (m_duplicateMode) {
            if (n < 0 || a == m_lastDragFrame)
                return;
            RestoreBackup();
            if (m_editor)
                m_editor->ViewAreaSelectionWillMove(false);
            m_selectedKeyPoint = duplicateTo(o, n);
            validateAt(n);
            if (m_editor)
                m_editor->ViewAreaSelectionHasMoved(false);
            m_lastDragFrame = a;
        } else if (m_moveMode) {
            // There is no early return for an unchanged frame here, since the value can change
            // within one frame. The frame is not passed on: a plain move changes the key's value,
            // not its time.
            RestoreBackup();
            if (m_editor)
                m_editor->ViewAreaSelectionWillMove(true);
            m_adapter->MovePoint(short(m_selectedKeyPoint), v, scratch);
            if (m_editor)
                m_editor->ViewAreaSelectionHasMoved(true);
        } else {
            // Reached when a key is selected but no mode was started, such as a path key not
            // locked in time pressed with the add keys.
            return;
        }
    } else {
        if (m_editor)
            m_editor->ViewAreaSelectionWillMove(true);
        // The keys are read at each step, so pressing or releasing Command in mid-drag switches
        // the mode. The frame r goes in unrounded, so a handle can rest between frames.
        const auto mode = ForceMoveKeysHeld() ? CFunctionBase::kPointModeC1 : CFunctionBase::kPointModeG0;
        m_adapter->MoveControlPoint(short(m_selectedControlPoint), mode, r, v);
        if (m_editor)
            m_editor->ViewAreaSelectionHasMoved(true);
    }
    update();
}

void CViewArea::handleSingleZoomTool()
{
    Zoom(Keys().IsAlternatePressed(), false);
}

void CViewArea::handleRubberBandZoomTool(bool stillDragging, QPoint const& position)
{
    if (Keys().IsAlternatePressed())
        return;
    // Normalizing lets the user drag the band in any direction. It is rebuilt from the release
    // position, which may differ from the last move.
    m_band = QRect(m_bandAnchor, position).normalized();
    if (!stillDragging)
        ZoomToBand(m_band);
}

void CViewArea::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Set before UpdateCursor, which shows the closed hand for the grabber while the button is
    // down.
    m_buttonDown = true;
    m_clickOnly = true;
    m_lastPress = event->position().toPoint();
    UpdateCursor();
    switch (m_tool) {
    case SUI_FECommon::kSelect:
        // The margin of 5 pixels lets a key point on the very edge of the area still be picked.
        if (m_area.adjusted(-5, -5, 5, 5).contains(m_lastPress)) {
            // Must come before CheckSelectionModifier, which acts on the selection made here.
            CheckSelection(m_lastPress, 6, PriorityKeysHeld(), false);
            CheckSelectionModifier();
        }
        break;
    case SUI_FECommon::kZoom:
        m_bandAnchor = m_lastPress;
        m_band = QRect(m_lastPress, m_lastPress);
        // Created once and reused; as a child of this widget it is deleted by Qt along with it.
        if (!m_rubberBand)
            m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        break;
    default:
        break;
    }
}

void CViewArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint position = event->position().toPoint();
    switch (m_tool) {
    case SUI_FECommon::kZoom: {
        const bool option = Keys().IsAlternatePressed();
        if (!option) {
            m_band = QRect(m_bandAnchor, position).normalized();
            // Up to 14 pixels both ways still counts as a click, so a slightly shaky click zooms
            // by a step: 10 by 14 is a click, 10 by 20 a band. It is worked out again at each
            // move, so shrinking the band turns it back into a click.
            m_clickOnly = m_band.width() <= 14 && m_band.height() <= 14;
            if ((m_band.width() > 1 || m_band.height() > 1) && m_rubberBand) {
                m_rubberBand->setGeometry(m_band);
                if (m_rubberBand->isHidden())
                    m_rubberBand->show();
            }
        }
        if (option && m_rubberBand)
            m_rubberBand->hide();
        break;
    }
    case SUI_FECommon::kGrabber:
        m_dragging = true;
        handleGrabberTool(position.x(), position.y());
        break;
    case SUI_FECommon::kSelect:
        // Either drags the selected key point or handle, or scrubs through the frames. Once
        // scrubbing has begun it lasts until the release, so crossing a key on the way does not
        // pick it up.
        if (!m_scrubbing && m_selectedFrame >= 0 && m_selectionType != kSelFrame && m_keyPointProximity) {
            const VS_Vector w = DtoW(position.x(), position.y());
            // The display value is rounded to hundredths, so 3.14159 becomes 3.14.
            const double y = std::round(double(w.y) / 0.01) * 0.01;
            if (m_selectionType == kSelKeyPoint && !m_dragging) {
                bool found = false;
                // A key drag begins only while the pointer is still within 10 pixels of the
                // selected key. The test of found rules out a key matched by its frame alone.
                // After the first step m_dragging skips this, and the pointer may move away
                // freely.
                if (hitTestKeyPoint(position, 10, found) != m_selectedKeyPoint || !found)
                    return;
            }
            m_dragging = true;
            handleArrowTool(w.x, y);
        } else {
            m_lastPress = position;
            CheckSelection(position, 6, true, true);
            update();
            m_scrubbing = true;
        }
        break;
    default:
        break;
    }
}

void CViewArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_rubberBand)
        m_rubberBand->hide();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_dragging)
        update();
    // Both flags are cleared before UpdateCursor so that the grabber's hand opens again.
    m_dragging = false;
    m_buttonDown = false;
    UpdateCursor();
    const QPoint position = event->position().toPoint();
    switch (m_tool) {
    case SUI_FECommon::kSelect:
        // The same condition as for a drag in mouseMoveEvent, but without m_dragging: a click on a
        // key point that moved nothing also ends its mode here.
        if (!m_scrubbing && m_selectedFrame >= 0 && m_selectionType != kSelFrame && m_keyPointProximity) {
            // The editor is told first, because EndInteractiveMode clears the m_moveMode passed to
            // it.
            if (m_editor)
                m_editor->ViewAreaSelectionEndMove(m_moveMode);
            EndInteractiveMode();
        }
        break;
    case SUI_FECommon::kZoom:
        if (m_clickOnly)
            handleSingleZoomTool();
        else
            handleRubberBandZoomTool(false, position);
        break;
    default:
        break;
    }
    // Reset last, since the select case above still needs to know whether this was a scrub.
    m_scrubbing = false;
}

// Picks the cursor from the tool, the modifier keys and the button, so it has to run after any of
// these change. For a tool not listed here the previous cursor and id remain.
void CViewArea::UpdateCursor()
{
    int cursor = 0;
    switch (m_tool) {
    case SUI_FECommon::kSelect:
        if (m_mouseInside && AddKeysHeld())
            cursor = kCursorAddKey;
        else if (m_mouseInside && DeleteKeysHeld())
            cursor = kCursorDeleteKey;
        else
            cursor = kCursorArrow;
        break;
    case SUI_FECommon::kZoom:
        cursor = AddKeysHeld() ? kCursorZoomOut : kCursorZoomIn;
        break;
    case SUI_FECommon::kGrabber:
        cursor = m_buttonDown ? kCursorHandClose : kCursorHandOpen;
        break;
    default:
        return;
    }
    m_cursorId = cursor;
    RM_CursorManager::Instance()->ChangeCursor(cursor, this);
}

void CViewArea::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat of a held key brings no new state, so it is skipped.
    if (!event->isAutoRepeat())
        UpdateCursor();
    // Ignoring the event passes it on to the parent widget, so the canvas does not swallow key
    // presses meant for it.
    event->ignore();
}

void CViewArea::keyReleaseEvent(QKeyEvent* event)
{
    UpdateCursor();
    event->ignore();
}

void CViewArea::enterEvent(QEnterEvent*)
{
    // Only the flag changes here, not the cursor; UpdateCursor reads it for the select tool's add
    // and delete cursors.
    m_mouseInside = true;
}

void CViewArea::leaveEvent(QEvent*)
{
    m_mouseInside = false;
}
