/*
 * Runs a press-and-drag state machine that builds a chain of cubic curves. The first press and
 * release place the start anchor and its outgoing handle (kIdle, kPlacingStart, kWaiting); the
 * next pair places an end anchor and its handles, then commits the curve (kPlacingNext,
 * kCommitting). m_curve holds the run being placed, and m_segments the committed ones. Snapping
 * compares the pointer with the chain first and the drawing second, and leaves a mark in m_flags
 * that lasts until the release. The whole state can be written to a store and read back.
 */
#include "DT_PolylineTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_DrawAnchorPoint.h"
#include "DT_DrawingSelection.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_ToolsSettings.h"
#include "DT_Util.h"
#include "DT_VectorDrawingCommand.h"
#include "GR_BezierPath2dRecord.h"
#include "GR_ComplexCanvasObj.h"
#include "GR_DrawingAccess.h"
#include "GR_VectorDrawingObj.h"
#include "UT_Command.h"
#include "VU_Utils.h"

#include <cmath>
#include <cstdint>

namespace {

// Reach in screen pixels for the chain's own anchors and lines; the drawing's strokes get the
// slightly smaller one below.
constexpr double kAnchorPixels = 6.0;
constexpr double kDrawingPixels = 5.0;
constexpr double kAlignDegrees = 5.0;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The angle of a vector in degrees.
double Degrees(GR_Vector2d const& v)
{
    return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

// Into -180 ... 180.
double Normalised(double degrees)
{
    // The difference of two atan2 angles lies within -360 and 360, so one turn is enough: 350
    // becomes -10, and 180 stays.
    while (degrees > 180.0)
        degrees -= 360.0;
    while (degrees < -180.0)
        degrees += 360.0;
    return degrees;
}

GR_Point2d PolylineOnGrid(GR_Point2d p)
{
    return p.Round(GR_GridStep);
}

void StorePoint(CPersistentStore& store, GR_Point2d const& p)
{
    store << p.x << p.y;
}

// Reads x before y, the order in which StorePoint writes them; change the two together.
GR_Point2d LoadPoint(CPersistentStore& store)
{
    GR_Point2d p;
    store >> p.x >> p.y;
    return p;
}

} // namespace

// The cubic has four points: 0 is the start anchor, 1 its outgoing handle, 2 the incoming handle
// of the new anchor and 3 the new anchor. The new anchor's outgoing handle has no place in it and
// is kept in m_nextHandle.
DT_PolylineTool::DT_PolylineTool(DT_ToolContext& context) : CDrawTool(context), m_curve(3) {}

DT_PolylineTool::~DT_PolylineTool()
{
    ResetTool();
}

// Forgets the chain without repainting; the Escape handler invalidates the canvas itself.
void DT_PolylineTool::ResetTool()
{
    m_reverse.reset();
    m_segments.clear();
    m_snapshot.reset();
    m_curve = GR_Bezier2d(3);
    m_nextHandle = GR_Point2d();
    m_state = kIdle;
    m_flags = 0;
}

GR_Point2d DT_PolylineTool::ToDrawing(UT_Point const& point) const
{
    GR_Point2d p;
    if (CGraphicOps* ops = GetCurrentGrOps())
        ops->DeviceToModel(point, p);
    return PolylineOnGrid(p);
}

// Gives a length that depends on the current view, so it is worked out for each search and not
// kept.
double DT_PolylineTool::ScreenToWorld(double pixels) const
{
    CGraphicOps* ops = GetCurrentGrOps();
    return ops ? VU_Utils::ScreenSizeToWorld(*ops, pixels) : 0.0;
}

double DT_PolylineTool::GetScreenDelta(GR_Point2d const& a, GR_Point2d const& b) const
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return 0.0;
    // The tool's points are model points, as the pointer was converted.
    GR_Point2d da;
    GR_Point2d db;
    // Measuring in device space keeps the pixel limits the same at every zoom.
    ops->ModelToDevice(a, da);
    ops->ModelToDevice(b, db);
    return da.GetDistance(db);
}

// ---- snapping

bool DT_PolylineTool::SnapOnAnchor(GR_Point2d& p)
{
    // Before the first commit there are no segments to search, so the start anchor in m_curve is
    // the one candidate.
    if (m_segments.empty() && m_state == kWaiting) {
        if (GetScreenDelta(p, m_curve.GetPoint(0)) >= kAnchorPixels)
            return false;
        p = m_curve.GetPoint(0);
        return true;
    }
    double best = kAnchorPixels;
    bool found = false;
    GR_Point2d taken;
    for (DT_PolylineSegment const& segment : m_segments) {
        GR_BezierPath2d const& path = segment.path;
        for (unsigned int k = 0; k < path.GetNumPointsOnCurve(); ++k) {
            const GR_Point2d anchor = path.GetPoint(path.GetOnCurveIndex(k));
            const double distance = GetScreenDelta(p, anchor);
            // The limit starts at the full reach and the test is strict, so an anchor exactly 6
            // pixels away is not taken.
            if (distance < best) {
                best = distance;
                taken = anchor;
                found = true;
                break;
            }
        }
    }
    // The point is changed on a hit alone, which lets Snap hand the untouched point to the next
    // test.
    if (found)
        p = taken;
    return found;
}

bool DT_PolylineTool::FindLineToSnapOn(GR_Point2d const& p, unsigned int& index, double& parameter) const
{
    // The reach is squared for GetClosestPoint: 6 pixels at 0.5 model units each make 3, passed on
    // as 9. The outputs are written only on a hit, so test the result before using them.
    const double reach = ScreenToWorld(kAnchorPixels);
    double best = reach * reach;
    bool found = false;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        double t = 0.0;
        if (m_segments[i].path.GetClosestPoint(p, best, t)) {
            index = static_cast<unsigned int>(i);
            parameter = t;
            found = true;
        }
    }
    return found;
}

bool DT_PolylineTool::SnapOnLine(GR_Point2d& p)
{
    unsigned int index = 0;
    double t = 0.0;
    if (!FindLineToSnapOn(p, index, t))
        return false;
    p = m_segments[index].path.EvaluateAndRound(t);
    // A side effect beyond moving the point: the mark is set even if the caller drops the snapped
    // position. GetCursor therefore puts the flags back, and the release clears them.
    m_flags |= kSnappedOnOwnLine;
    return true;
}

bool DT_PolylineTool::SnapOnDrawing(GR_Point2d& p) const
{
    if (!CurrentVectorDrawing())
        return false;
    const double reach = ScreenToWorld(kDrawingPixels);
    std::pair<GR_VectorStroke*, double> nearest{nullptr, 0.0};
    // A hit must also name a stroke, since the stroke's path is needed to work out the point.
    if (!GetDrawingAccess().GetClosestPoint(p, reach * reach, nearest) || !nearest.first)
        return false;
    p = nearest.first->GetPath().EvaluateAndRound(nearest.second);
    return true;
}

bool DT_PolylineTool::Snap(GR_Point2d& p)
{
    // The order matters. An anchor lies on its own line, so testing lines first would catch points
    // beside it. The tests stop at the first hit, so the own-line mark is not set when an anchor
    // was found.
    return SnapOnAnchor(p) || SnapOnLine(p) || SnapOnDrawing(p);
}

// ---- input

void DT_PolylineTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    // This is the view point about which OnMove turns a Shift drag.
    SetAnchor(point);
    // Taken before this press touches the curve or the state, so it must stay ahead of the code
    // below.
    m_snapshot.reset(
        DT_VectorDrawingCommand::StoreCurrentToolSelection(GetCurrentToolContext().GetManager()));
    GR_Point2d p = ToDrawing(point);
    // Snapping always runs on a copy, because the Shift removal needs the snapped point even when
    // the contour setting is off. The setting decides only whether the placed point moves there.
    GR_Point2d snapped = p;
    Snap(snapped);
    if (GetCurrentToolContext().GetSettings().GetSnapToContour())
        p = snapped;
    bool removed = false;
    // Without Shift the removal is not even tried. After a removal the state switch is skipped, so
    // the same press does not also place an anchor.
    if (flags.IsShiftPressed() && RemoveAnchorIfCloseEnough(snapped)) {
        ModifyDrawingPermenantly(false);
        if (CGraphicOps* ops = GetCurrentGrOps())
            GetCanvas().Draw(*ops);
        removed = true;
    }
    if (!removed) {
        switch (m_state) {
        case kIdle:
            m_curve.SetPoint(0, p);
            // Handle and anchor start out together, so a click without a drag leaves a handle of
            // zero length.
            m_curve.SetPoint(1, p);
            m_state = kPlacingStart;
            if (CGraphicOps* ops = GetCurrentGrOps())
                GetCanvas().Draw(*ops);
            break;
        case kWaiting:
            if (GetScreenDelta(p, m_curve.GetPoint(0)) < kAnchorPixels) {
                m_state = kIdle; // a press on the start anchor ends the chain
            } else {
                m_curve.SetPoint(3, p);
                // The incoming and outgoing handles both start on the new anchor. The first move
                // then finds no incoming direction to keep and sets the two handles opposite each
                // other.
                m_curve.SetPoint(2, p);
                m_nextHandle = p;
                m_state = kPlacingNext;
            }
            break;
        default:
            break;
        }
    }
    // Reached after a removal and in every state, to pair with the unconditional EndOverlay at the
    // release.
    GetCanvas().BeginOverlay();
    if (m_state == kPlacingNext)
        DrawFeedback();
}

// Chooses the direction that places the incoming handle on the far side of the anchor. Here a is
// the outgoing handle before the move, n the one after it, and b the incoming handle's direction,
// reversed. Returning n makes the incoming handle mirror the pointer; returning b leaves it where
// it is.
GR_Vector2d DT_PolylineTool::CheckColinearityBreak(GR_Vector2d const& a, GR_Vector2d const& b,
                                                   GR_Vector2d const& n) const
{
    // A handle still on the anchor has no angle, so this test comes before the angles and even
    // before the break key.
    if (b.x == 0.0 && b.y == 0.0)
        return n;
    if (PL_Keyboard::Flags(true).ContourEditorBreakHandle())
        return b;
    // Both angles are measured from a and brought back into range, or a move across 180 degrees
    // would look like almost a full turn: from 170 to -170 gives -340, which becomes 20.
    const double t = Normalised(Degrees(n) - Degrees(a));
    const double u = Normalised(Degrees(b) - Degrees(a));
    // The handle follows if its direction lies within the sweep of the move, with 5 degrees to
    // spare at both ends. For a turn of 20 degrees that is -5 to 25, for one of -20 it is -25 to
    // 5; a handle at 40 is treated as broken and stays put.
    if (t >= 0.0 ? (-kAlignDegrees <= u && u <= t + kAlignDegrees)
                 : (t - kAlignDegrees <= u && u <= kAlignDegrees))
        return n;
    return b;
}

// Updates the handles for a pointer position and returns true if they were set, which tells the
// callers to redraw. It never moves an anchor.
bool DT_PolylineTool::OnMove(UT_Point const& point)
{
    if (!TestDelta(point))
        return false;
    UT_Point at = point;
    // The turn is made in view pixels, before the conversion, so the 15-degree steps are those
    // seen on the screen.
    if (PL_Keyboard::Flags(true).IsShiftPressed())
        at = ConstraintLineAt15degrees(GetAnchor(), point);
    GR_Point2d q;
    if (CGraphicOps* ops = GetCurrentGrOps())
        ops->DeviceToModel(at, q);
    switch (m_state) {
    case kPlacingStart:
        m_curve.SetPoint(1, PolylineOnGrid(q));
        return true;
    case kPlacingNext: {
        const GR_Point2d end = m_curve.GetPoint(3);
        // Must run before m_nextHandle is overwritten, since it measures the move from the old
        // handle.
        const GR_Vector2d r = CheckColinearityBreak(m_nextHandle - end, end - m_curve.GetPoint(2), q - end);
        m_nextHandle = PolylineOnGrid(q);
        // With the anchor at (100, 100) and the pointer at (130, 110), a following handle goes to
        // (70, 90) before rounding.
        m_curve.SetPoint(2, PolylineOnGrid(end - r));
        return true;
    }
    default:
        return false;
    }
}

void DT_PolylineTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count)
{
    // Only the newest point of a batch counts, and nothing is redrawn if it changed nothing.
    if (count > 0 && OnMove(points[count - 1]))
        DrawFeedback();
}

void DT_PolylineTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    CCanvas& canvas = GetCanvas();
    canvas.EndOverlay();
    // Applies the release position first, so the handles are final before the state moves on and
    // the curve is built.
    OnMove(point);
    if (m_state == kPlacingStart) {
        m_state = kWaiting;
    } else if (m_state == kPlacingNext) {
        m_state = kCommitting;
        bool lastOnly = true;
        BuildLastSegment(lastOnly);
        ModifyDrawingPermenantly(lastOnly);
    }
    m_snapshot.reset();
    canvas.Invalidate();
    // Cleared last, because the snap mark set at the press has to last through the building of the
    // segment.
    m_flags = 0;
}

bool DT_PolylineTool::OnKeyDown(PL_Keyboard::Key key, bool)
{
    if (key.escapeKey()) {
        // Escape drops the whole chain held by the tool, not just the run being placed.
        ResetTool();
        if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
            canvas->Invalidate();
    } else if (key.modifierKey()) {
        OnModifier();
    }
    return false;
}

bool DT_PolylineTool::OnKeyUp(PL_Keyboard::Key key)
{
    if (key.modifierKey())
        OnModifier();
    return false;
}

void DT_PolylineTool::OnModifier()
{
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    if (!canvas)
        return;
    // Replays the current mouse position, so a changed modifier takes effect without waiting for a
    // mouse move.
    if (OnMove(canvas->GetWindow().GetMouseLocation()))
        DrawFeedback();
}

// ---- feedback

GR_ComplexCanvasObj* DT_PolylineTool::DrawInteractivePart() const
{
    // The caller owns the returned group and must expect null when idle.
    if (m_state == kIdle)
        return nullptr;
    auto* group = new GR_ComplexCanvasObj;
    const bool placing = m_state == kPlacingNext || m_state == kCommitting;
    // Points 2 and 3 belong to this run only once the next anchor is placed, so the curve and the
    // second anchor are left out until then.
    if (placing) {
        GR_BezierPath2d curve;
        curve.Append(m_curve);
        group->Append(new DT_Util::DT_DrawBezierPath(curve));
    }
    const GR_Point2d start = m_curve.GetPoint(0);
    const GR_Point2d outgoing = m_curve.GetPoint(1);
    // Reflects the outgoing handle for display and stores nothing: start (100, 100) with handle
    // (120, 110) shows the other at (80, 90).
    const GR_Point2d mirrored = start - (outgoing - start);
    group->Append(new DT_Util::DT_DrawAnchorPoint(start, mirrored, outgoing,
                                                  placing ? DT_Util::DT_DrawAnchorPoint::kPlain
                                                          : DT_Util::DT_DrawAnchorPoint::kCurrent));
    if (placing)
        group->Append(new DT_Util::DT_DrawAnchorPoint(m_curve.GetPoint(3), m_curve.GetPoint(2), m_nextHandle,
                                                      DT_Util::DT_DrawAnchorPoint::kCurrent));
    return group;
}

void DT_PolylineTool::DrawFeedback()
{
    CGraphicOps* ops = GetCurrentGrOps();
    // Owned before the tests, so the group is freed even when there are no graphics ops.
    std::unique_ptr<GR_ComplexCanvasObj> feedback(DrawInteractivePart());
    if (!ops || !feedback)
        return;
    GetCanvas().DrawOverlay(*ops, *ops, *feedback, false);
}

void DT_PolylineTool::Draw(CGraphicOps& ops)
{
    for (DT_PolylineSegment const& segment : m_segments)
        DT_Util::DT_DrawBezierPath(segment.path).Draw(ops);
    // A second loop, so that the squares lie above the curves; in a single loop a later curve
    // could cover an earlier anchor.
    for (DT_PolylineSegment const& segment : m_segments) {
        GR_BezierPath2d const& path = segment.path;
        for (unsigned int k = 0; k < path.GetNumPointsOnCurve(); ++k)
            DT_Util::DT_DrawPoint(path.GetPoint(path.GetOnCurveIndex(k)), DT_Util::DT_DrawPoint::kPlain,
                                  false)
                .Draw(ops);
    }
    // While the next anchor is being placed, the interactive part comes from DrawFeedback through
    // the overlay and is not drawn here.
    if (m_state == kIdle || m_state == kPlacingStart || m_state == kWaiting) {
        std::unique_ptr<GR_ComplexCanvasObj> feedback(DrawInteractivePart());
        if (feedback)
            feedback->Draw(ops);
    }
}

RM_CursorManager::Cursor DT_PolylineTool::GetCursor(UT_Point const& point)
{
    if (m_state == kPlacingStart || m_state == kPlacingNext)
        return 19;
    const bool shift = PL_Keyboard::Flags(true).IsShiftPressed();
    const GR_Point2d p = ToDrawing(point);
    // Asking must not change what the next release builds.
    const std::uint32_t flags = m_flags;
    // The snap tests write to their argument, so each works on a copy and p stays the plain
    // pointer position.
    GR_Point2d q = p;
    RM_CursorManager::Cursor cursor = 24;
    if (SnapOnAnchor(q)) {
        if (m_state == kWaiting && q == m_curve.GetPoint(0))
            cursor = shift ? 22 : 20;
        else
            cursor = shift ? 22 : 21;
    } else if (m_state == kWaiting && GetScreenDelta(p, m_curve.GetPoint(0)) < kAnchorPixels) {
        // Needed once segments exist: SnapOnAnchor then searches those alone and does not look at
        // the start anchor in m_curve.
        cursor = 20;
    } else if (GR_Point2d onLine = p; SnapOnLine(onLine) || SnapOnDrawing(onLine)) {
        cursor = 23;
    }
    m_flags = flags;
    return cursor;
}

// ---- tool state in undo steps

bool DT_PolylineTool::StoreSelection(CPersistentStore& store)
{
    // The order and types written here form the layout that RestoreSelection reads, so both must
    // change together. The segment count goes ahead of the segments to tell the reader how many
    // follow.
    DT_DrawingSelection::StoreKey(store, GetCurrentToolContext().GetCurrentDrawingId());
    DT_Util::StoreCommand(store, m_reverse.get());
    store << static_cast<std::uint32_t>(m_segments.size());
    for (DT_PolylineSegment const& segment : m_segments)
        store << segment.path << segment.lineStyle << segment.startSnapped << segment.endSnapped;
    for (unsigned int i = 0; i < 4; ++i)
        StorePoint(store, m_curve.GetPoint(i));
    StorePoint(store, m_nextHandle);
    store << static_cast<std::uint32_t>(m_state) << m_flags;
    return true;
}

bool DT_PolylineTool::RestoreSelection(CPersistentStore& store)
{
    // Starts from an empty chain, since the loaded segments are appended.
    ResetTool();
    try {
        const AS_DrawingKey key = DT_DrawingSelection::LoadKey(store);
        m_reverse.reset(DT_Util::LoadCommand(store));
        std::uint32_t count = 0;
        store >> count;
        for (std::uint32_t i = 0; i < count; ++i) {
            DT_PolylineSegment segment;
            store >> segment.path >> segment.lineStyle >> segment.startSnapped >> segment.endSnapped;
            m_segments.push_back(std::move(segment));
        }
        for (unsigned int i = 0; i < 4; ++i)
            m_curve.SetPoint(i, LoadPoint(store));
        m_nextHandle = LoadPoint(store);
        std::uint32_t state = 0;
        store >> state >> m_flags;
        // Checked before the cast, so a number above the last state is rejected instead of
        // becoming a state no switch knows. This relies on kCommitting staying the highest value.
        if (state > kCommitting)
            store.ThrowUnexpectedData();
        m_state = static_cast<State>(state);
        // Compared only after everything is read, so the store is left past this tool's data even
        // when the state belongs to another drawing and is dropped.
        if (key != GetCurrentToolContext().GetCurrentDrawingId()) {
            ResetTool();
            return false;
        }
    } catch (...) {
        // A read that fails midway would leave part of a chain behind, so the tool is emptied
        // before the error goes on to the caller.
        ResetTool();
        throw;
    }
    return true;
}
