// Handle editing of CSpline: finding handles, moving them under the
// continuity modes without letting a segment loop back in time, and the
// reshape presets of the function editor.

#include "CSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CSplinePoint.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsLeftHandle(short id)
{
    return id % 2 == 0;
}

// The frames a handle may take so that both segments it touches run forward
// in time: a left handle from the previous key's right handle to its key, a
// right handle from its key to the next key's left handle.
struct TimeBounds
{
    double lo = -kInfinity;
    double hi = kInfinity;

    // A missing neighbour, or one without a facing handle, leaves that side infinite, so the outer
    // handle of an end key is held back only by its own key.
    TimeBounds(bool left, const CFunctionPoint* prev, const CFunctionPoint* key, const CFunctionPoint* next)
    {
        if (left) {
            if (prev && prev->GetRightControlPoint())
                lo = prev->GetRightControlPoint()->GetEW();
            hi = key->GetFrame();
        } else {
            lo = key->GetFrame();
            if (next && next->GetLeftControlPoint())
                hi = next->GetLeftControlPoint()->GetEW();
        }
    }

    // The upper bound is tested last and therefore wins if the bounds cross, which can happen when
    // a neighbour's handle already lies beyond the key.
    double Limit(double frame) const
    {
        if (frame < lo)
            frame = lo;
        if (frame > hi)
            frame = hi;
        return frame;
    }

    // Slides a handle along its line through the key until its frame lies
    // within the bounds.
    C2DPoint Slide(const C2DPoint& handle, const CFunctionPoint* key) const
    {
        const double run = handle.GetEW() - key->GetFrame();
        // Moves to the bound at the same slope: with the key at (10, 0), a handle at (20, 10) and
        // an upper bound of 15, the result is (15, 5). A handle straight above or below the key
        // has no slope to follow, so it keeps its value and the division by a zero run is avoided.
        auto onLine = [&](double bound) {
            if (run == 0.0)
                return C2DPoint(bound, handle.GetNS());
            const double rise = handle.GetNS() - key->GetValue();
            return C2DPoint(bound, key->GetValue() + rise * (bound - key->GetFrame()) / run);
        };
        C2DPoint result = handle;
        if (handle.GetEW() < lo)
            result = onLine(lo);
        if (handle.GetEW() > hi)
            result = onLine(hi);
        return result;
    }
};

CUIControlPoint* HandleOf(CFunctionPoint* key, bool left)
{
    return left ? key->GetLeftControlPoint() : key->GetRightControlPoint();
}

} // namespace

// Each preset places the two inner handles as fractions of the segment's run and rise, so the
// shape scales with any pair of keys. The keys themselves and their outer handles stay as they
// are, and a neighbouring segment keeps its curve.
void CSpline::ReshapeOneSegment(short preset, CFunctionPoint* first, CFunctionPoint* second)
{
    const double x0 = first->GetFrame();
    const double y0 = first->GetValue();
    const double x3 = second->GetFrame();
    const double y3 = second->GetValue();
    const double dx = x3 - x0;
    const double dy = y3 - y0;
    C2DPoint out;
    C2DPoint in;
    switch (preset) {
    case 0: // linear
        // Handles at the thirds make the Bezier a straight line with even timing: keys (0, 0) and
        // (30, 60) get (10, 20) and (20, 40).
        out = {x0 + dx / 3, y0 + dy / 3};
        in = {x3 - dx / 3, y3 - dy / 3};
        break;
    case 1: // ease in and out
        out = {x0 + dx / 4, y0};
        in = {x3 - dx / 4, y3};
        break;
    case 2: // extreme ease in and out
        // Both handles meet at the middle frame, the furthest they can reach symmetrically without
        // passing each other in time.
        out = {x0 + dx / 2, y0};
        in = {x3 - dx / 2, y3};
        break;
    case 3: // slow deceleration
        // The value rises at once and then levels off: for keys (0, 0) and (30, 60) the handles
        // are (0, 60) and (3, 60). The next preset is the reverse, with (27, 0) and (30, 0).
        out = {x0, y3};
        in = {0.9 * x0 + 0.1 * x3, y3};
        break;
    case 4: // slow acceleration
        out = {0.1 * x0 + 0.9 * x3, y0};
        in = {x3, y0};
        break;
    case 5: // fast in and out
        out = {x0, y0 + dy / 4};
        in = {x3, y3 - dy / 4};
        break;
    case 6: // extreme fast in and out
        out = {x0, y0 + dy / 2};
        in = {x3, y3 - dy / 2};
        break;
    default: // no such shape: the segment stays as it is
        return;
    }
    SetHandle(first->GetRightControlPoint(), out.GetEW(), out.GetNS());
    SetHandle(second->GetLeftControlPoint(), in.GetEW(), in.GetNS());
}

void CSpline::Reshape(short preset)
{
    PointList& points = GetPointList();
    // Comparing i + 1 with the size, rather than i with size - 1, keeps the unsigned arithmetic
    // from wrapping on an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        ReshapeOneSegment(preset, points[i], points[i + 1]);
}

void CSpline::ReshapeOneSegment(short number, short preset)
{
    PointList& points = GetPointList();
    const int i = FindByWalk(number);
    // Fewer than two keys must be ruled out here, because the subtraction of 2 from the unsigned
    // size below would wrap. With four keys, index 3 is then brought back to 2, the segment
    // between the last two keys.
    if (points.size() < 2 || i < 0)
        return;
    // The last key names the segment that ends at it.
    const size_t first = std::min(size_t(i), points.size() - 2);
    ReshapeOneSegment(preset, points[first], points[first + 1]);
}

void CSpline::ReshapeConstant(double value)
{
    PointList& points = GetPointList();
    for (size_t i = 0; i < points.size(); ++i) {
        points[i]->SetValue(value);
        // The outer handles of the end keys shape no segment and keep theirs.
        if (i > 0)
            SetHandleValue(points[i]->GetLeftControlPoint(), value);
        if (i + 1 < points.size())
            SetHandleValue(points[i]->GetRightControlPoint(), value);
    }
}

void CSpline::ReshapeConstantOneSegment(short number, double value)
{
    PointList& points = GetPointList();
    const int i = FindByWalk(number);
    // Unlike the preset version, the last key names no segment here and the call does nothing.
    if (i < 0 || size_t(i) + 1 >= points.size())
        return;
    CFunctionPoint* first = points[size_t(i)];
    CFunctionPoint* second = points[size_t(i) + 1];
    first->SetValue(value);
    SetHandleValue(first->GetRightControlPoint(), value);
    // The second key is shared with the following segment, so that segment starts from the new
    // value too, while its own handles stay put.
    second->SetValue(value);
    SetHandleValue(second->GetLeftControlPoint(), value);
}

// The presence of a handle is tested before its identifier, so a key without handles is passed
// over whatever number it reports. The caller gets the key's own handle, not a copy, and changes
// through it reshape the curve.
CUIControlPoint* CSpline::GetControlPoint(short id)
{
    for (CFunctionPoint* p : GetPointList()) {
        if (p->GetLeftControlPoint() && p->GetLeftControlPointID() == id)
            return p->GetLeftControlPoint();
        if (p->GetRightControlPoint() && p->GetRightControlPointID() == id)
            return p->GetRightControlPoint();
    }
    return nullptr;
}

short CSpline::GetControlPointID(double frame, double value)
{
    // The hit area is a square reaching 0.1 to each side in frame and in value, edges excluded.
    // Where handles overlap, the earlier key wins, and within a key the left handle.
    auto near = [frame, value](const CUIControlPoint* h) {
        return h && frame - 0.1 < h->GetEW() && h->GetEW() < frame + 0.1 && value - 0.1 < h->GetNS() &&
               h->GetNS() < value + 0.1;
    };
    for (CFunctionPoint* p : GetPointList()) {
        if (near(p->GetLeftControlPoint()))
            return p->GetLeftControlPointID();
        if (near(p->GetRightControlPoint()))
            return p->GetRightControlPointID();
    }
    return 0;
}

C2DPoint CSpline::MoveControlPoint(short id, enPointMode mode, double frame, double value)
{
    PointList& points = GetPointList();
    for (size_t i = 0; i < points.size(); ++i) {
        CFunctionPoint* key = points[i];
        if (key->GetLeftControlPointID() != id && key->GetRightControlPointID() != id)
            continue;
        CFunctionPoint* prev = i > 0 ? points[i - 1] : nullptr;
        CFunctionPoint* next = i + 1 < points.size() ? points[i + 1] : nullptr;
        // Whether a key is an end key is judged by its number, while its neighbours come from its
        // place in the list, so the numbers must run from 0 in list order.
        const short number = key->GetPointNumber();
        const bool inner = number != 0 && number != short(points.size() - 1);
        // The end keys have one handle that shapes a segment: it moves alone.
        if (inner && mode == kPointModeG1)
            MoveControlPointValidateG1(id, frame, value, prev, key, next);
        else if (inner && mode == kPointModeC1)
            MoveControlPointValidateC1(id, frame, value, prev, key, next);
        else
            MoveControlPointValidateG0(id, frame, value, prev, key, next);
        // The helpers take frame and value by reference and write back what the limits allowed, so
        // the caller learns where the handle really went. The pair (-1, -1) below means that no
        // key has the identifier.
        return C2DPoint(frame, value);
    }
    return C2DPoint(-1.0, -1.0);
}

// Only the frame is limited; the value passes through unchanged and the opposite handle is not
// touched.
bool CSpline::MoveControlPointValidateG0(short id, double& frame, double& value, CFunctionPoint* prev,
                                         CFunctionPoint* key, CFunctionPoint* next)
{
    const bool left = IsLeftHandle(id);
    frame = TimeBounds(left, prev, key, next).Limit(frame);
    SetHandle(HandleOf(key, left), frame, value);
    return true;
}

// Turns the opposite handle to point directly away from the moved one while keeping its own
// length, so the curve stays smooth in direction through the key but its speed may differ on each
// side.
bool CSpline::MoveControlPointValidateG1(short id, double& frame, double& value, CFunctionPoint* prev,
                                         CFunctionPoint* key, CFunctionPoint* next)
{
    const bool left = IsLeftHandle(id);
    frame = TimeBounds(left, prev, key, next).Limit(frame);
    CUIControlPoint* other = HandleOf(key, !left);
    if (other) {
        const C2DPoint turned = GetControlPointForG1(frame, value, other->GetEW(), other->GetNS(),
                                                     key->GetFrame(), key->GetValue());
        // Turning can swing the opposite handle past its neighbour in time. Sliding it along the
        // new line keeps the direction, and the length gives way instead.
        const C2DPoint kept = TimeBounds(!left, prev, key, next).Slide(turned, key);
        other->SetPoint(kept.GetEW(), kept.GetNS());
    }
    SetHandle(HandleOf(key, left), frame, value);
    return true;
}

// Mirrors the moved handle through the key, slides the mirror image into its bounds and cuts both
// handles to the shorter length. With the key at (10, 0), the right handle dragged to (16, 3) and
// the previous handle at frame 7, the mirror (4, -3) slides to (7, -1.5), and the dragged handle
// is shortened to (13, 1.5).
bool CSpline::MoveControlPointValidateC1(short id, double& frame, double& value, CFunctionPoint* prev,
                                         CFunctionPoint* key, CFunctionPoint* next)
{
    const bool left = IsLeftHandle(id);
    frame = TimeBounds(left, prev, key, next).Limit(frame);
    const C2DPoint mirrored = GetControlPointForC1(frame, value, key->GetFrame(), key->GetValue());
    const C2DPoint kept = TimeBounds(!left, prev, key, next).Slide(mirrored, key);
    // Both handles take the shorter length, in single precision.
    float ax = float(frame - key->GetFrame());
    float ay = float(value - key->GetValue());
    float bx = float(kept.GetEW() - key->GetFrame());
    float by = float(kept.GetNS() - key->GetValue());
    const float la = std::sqrt(ax * ax + ay * ay);
    const float lb = std::sqrt(bx * bx + by * by);
    const float m = std::min(la, lb);
    // If either handle has no length, both collapse onto the key; this also avoids dividing by a
    // zero length.
    if (m == 0.f) {
        ax = ay = bx = by = 0.f;
    } else {
        ax = ax / la * m;
        ay = ay / la * m;
        bx = bx / lb * m;
        by = by / lb * m;
    }
    frame = key->GetFrame() + ax;
    value = key->GetValue() + ay;
    SetHandle(HandleOf(key, left), frame, value);
    SetHandle(HandleOf(key, !left), key->GetFrame() + bx, key->GetValue() + by);
    return true;
}

C2DPoint CSpline::GetControlPointForG1(double handleFrame, double handleValue, double otherFrame,
                                       double otherValue, double keyFrame, double keyValue)
{
    const double dx = handleFrame - keyFrame;
    const double dy = handleValue - keyValue;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A moved handle lying on the key gives no direction, so the other handle stays where it is.
    if (length == 0.0)
        return C2DPoint(otherFrame, otherValue);
    const double ox = otherFrame - keyFrame;
    const double oy = otherValue - keyValue;
    // With the key at (10, 0), the moved handle at (14, 3) and the other at (0, 0), the lengths
    // are 5 and 10, the scale is 2 and the other handle turns to (2, -6).
    const double scale = std::sqrt(ox * ox + oy * oy) / length;
    return C2DPoint(keyFrame - dx * scale, keyValue - dy * scale);
}

C2DPoint CSpline::GetControlPointForC1(double handleFrame, double handleValue, double keyFrame,
                                       double keyValue)
{
    return C2DPoint(2.0 * keyFrame - handleFrame, 2.0 * keyValue - handleValue);
}
