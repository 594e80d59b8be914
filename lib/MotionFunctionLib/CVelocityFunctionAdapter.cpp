/*
 * Wraps edits of a velocity function so that its values do not fall from one key to the next. Each
 * edit finds the key and its two neighbours, limits the requested value by theirs, and pulls in
 * handles that would make the curve overshoot. Handle moves and new keys are passed on to the
 * function itself, with the neighbouring handles adjusted afterwards, whereas a key move is only
 * validated here and the caller gets the permitted value back.
 */
#include "CVelocityFunctionAdapter.h"

#include <algorithm>
#include <cmath>

namespace {
// Clamps into [lo, hi], the upper bound winning when they cross.
double Between(double value, double lo, double hi)
{
    return std::min(std::max(value, lo), hi);
}
} // namespace

CVelocityFunctionAdapter::CVelocityFunctionAdapter(CFunctionBox* box) : CFunctionAdapter(box)
{
    CVelocityFunctionAdapter::SetClippingValues();
}

void CVelocityFunctionAdapter::SetClippingValues()
{
    SetClipRange(kMinProgress, kMaxProgress);
}

CVelocityFunctionAdapter::Neighbours CVelocityFunctionAdapter::NeighboursOf(const CFunctionPoint* key) const
{
    Neighbours n;
    const CFunctionBase* f = GetFunction();
    if (!f || !key)
        return n;
    const PointList& points = f->GetPointList();
    // The key is matched by address. If it is not in the list all three pointers stay null, so
    // callers need only test the key.
    const auto it = std::find(points.begin(), points.end(), key);
    if (it == points.end())
        return n;
    n.key = *it;
    if (it != points.begin())
        n.previous = *(it - 1);
    if (it + 1 != points.end())
        n.next = *(it + 1);
    return n;
}

void CVelocityFunctionAdapter::ValidateKeyPointMove(short number, double& value)
{
    const CFunctionBase* f = GetFunction();
    const Neighbours n = NeighboursOf(f ? f->GetFunctionPoint(number) : nullptr);
    if (!n.key)
        return;
    // This test comes first, so a lone key takes the minimum.
    if (!n.previous) {
        value = GetClipMin();
        return;
    }
    if (!n.next) {
        value = GetClipMax();
        return;
    }
    value = Between(value, GetClipMin() + kInnerMargin, GetClipMax() - kInnerMargin);
    value = std::min(value, n.next->GetValue());
    CUIControlPoint* nextLeft = n.next->GetLeftControlPoint();
    if (nextLeft && value > nextLeft->GetNS())
        nextLeft->SetNS(value);
    // The previous key's limit is applied last and wins if the neighbours' values are out of
    // order.
    value = std::max(value, n.previous->GetValue());
    CUIControlPoint* previousRight = n.previous->GetRightControlPoint();
    if (previousRight && previousRight->GetNS() > value)
        previousRight->SetNS(value);
    // The key's handles travel with it; keep them between the neighbours.
    const double keyValue = n.key->GetValue();
    CUIControlPoint* left = n.key->GetLeftControlPoint();
    // The key still has its old value, so the limit is stored relative to it. Moving a key from 50
    // to 40 above a previous key at 25 would carry a left handle from 30 to 20; it is set to 35
    // and lands on 25.
    if (left && n.previous->GetValue() > left->GetNS() - keyValue + value)
        left->SetNS(n.previous->GetValue() - value + keyValue);
    CUIControlPoint* right = n.key->GetRightControlPoint();
    if (right && right->GetNS() - keyValue + value > n.next->GetValue())
        right->SetNS(n.next->GetValue() - value + keyValue);
}

C2DPoint CVelocityFunctionAdapter::MoveControlPoint(short id, enPointMode mode, double frame, double value)
{
    CFunctionBase* f = GetFunction();
    const Neighbours n = NeighboursOf(KeyOwningHandle(id));
    if (!f || !n.key)
        return C2DPoint(-1.0, -1.0);
    const double keyValue = n.key->GetValue();
    // A missing neighbour leaves the range as the bound.
    if (id % 2 != 0)
        value = Between(value, keyValue, n.next ? n.next->GetValue() : GetClipMax());
    else
        value = Between(value, n.previous ? n.previous->GetValue() : GetClipMin(), keyValue);
    const C2DPoint moved = f->MoveControlPoint(id, mode, frame, value);
    // Revalidating at the key's present value trims the handles around an inner key, including an
    // opposite handle the mode has just turned. The scratch variable absorbs any clamping, so the
    // key does not change.
    double scratch = keyValue;
    ValidateKeyPointMove(n.key->GetPointNumber(), scratch);
    return moved;
}

void CVelocityFunctionAdapter::AddPoint(bool useLinearSpline, bool, double frame, double value, bool)
{
    CFunctionBase* f = GetFunction();
    if (!f)
        return;
    f->AddPoint(useLinearSpline, false, frame, value, true);
    // The new key is looked up by nearest whole frame: 12.4 and 12 both give 12.
    const double target = std::trunc(frame + 0.5);
    const PointList& points = f->GetPointList();
    const auto it = std::find_if(points.begin(), points.end(), [target](const CFunctionPoint* p) {
        return std::trunc(p->GetFrame() + 0.5) == target;
    });
    const Neighbours n = NeighboursOf(it == points.end() ? nullptr : *it);
    if (!n.key)
        return;
    if (n.previous) {
        if (CUIControlPoint* left = n.key->GetLeftControlPoint())
            left->SetNS(Between(left->GetNS(), n.previous->GetValue(), value));
        CUIControlPoint* previousRight = n.previous->GetRightControlPoint();
        if (previousRight && previousRight->GetNS() > value)
            previousRight->SetNS(value);
    }
    if (n.next) {
        if (CUIControlPoint* right = n.key->GetRightControlPoint())
            right->SetNS(Between(right->GetNS(), value, n.next->GetValue()));
        CUIControlPoint* nextLeft = n.next->GetLeftControlPoint();
        if (nextLeft && nextLeft->GetNS() < value)
            nextLeft->SetNS(value);
    }
}
