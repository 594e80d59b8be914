// Duration and range edits of CFunctionBase: they work on any kind of function
// through the point interface, moving handles along where a point has them.

#include "CFunctionBase.h"
#include "CFunctionFrameRange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {
short ToShortFrame(double frame)
{
    // Narrowed like a 16-bit frame, but clamped instead of wrapped.
    const double t = std::trunc(frame);
    // The clamp comes before the cast because converting a double outside the range of short is
    // undefined; 40000.7 gives 32767.
    return short(
        std::clamp(t, double(std::numeric_limits<short>::min()), double(std::numeric_limits<short>::max())));
}

double Limit(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

// Remaps a handle's value when the values of its segment change.
void clacNewVelocityHandle(C2DPoint& handle, const C2DPoint& oldStart, const C2DPoint& oldEnd,
                           const C2DPoint& newStart, const C2DPoint& newEnd)
{
    // The handle keeps its share of the segment's rise: when values 0 to 50 become 0 to 100, a
    // handle at 25 goes to 50. A segment that was flat or falling has no such share, so the handle
    // goes on the straight line between the new keys at its own frame. Without a run or a new rise
    // it takes the new start value.
    const double oldRun = oldEnd.GetEW() - oldStart.GetEW();
    const double newRise = newEnd.GetNS() - newStart.GetNS();
    const double oldRise = oldEnd.GetNS() - oldStart.GetNS();
    if (oldRun <= 0.0 || newRise <= 0.0) {
        handle.SetNS(newStart.GetNS());
    } else if (oldRise <= 0.0) {
        handle.SetNS(newStart.GetNS() + newRise * (handle.GetEW() - oldStart.GetEW()) / oldRun);
    } else {
        const double v = newStart.GetNS() + (handle.GetNS() - oldStart.GetNS()) / oldRise * newRise;
        handle.SetNS(std::max(std::min(v, newEnd.GetNS()), newStart.GetNS()));
    }
}
} // namespace

void CFunctionBase::shiftAllKeyFrames(int shift)
{
    if (shift == 0)
        return;
    for (CFunctionPoint* p : m_points)
        p->Offset(shift, 0.0, 1.0);
}

void CFunctionBase::StretchDuration(double factor, int origin)
{
    // The negated test also rejects NaN; zero or a negative factor would collapse the keys or
    // reverse their order.
    if (factor == 1.0 || !(factor > 0.0) || !std::isfinite(factor))
        return;
    for (size_t i = 0; i < m_points.size();) {
        CFunctionPoint* p = m_points[i];
        CUIControlPoint* left = p->GetLeftControlPoint();
        CUIControlPoint* right = p->GetRightControlPoint();
        // Handle distances are read before SetFrame, which moves the key alone; afterwards the old
        // distance would be lost.
        const double leftOffset = left ? factor * (p->GetFrame() - left->GetEW()) : 0.0;
        const double rightOffset = right ? factor * (right->GetEW() - p->GetFrame()) : 0.0;
        // Adding 0.5 before the truncation rounds: with origin 0 and factor 1.5, frame 5 becomes
        // 7.5 and lands on 8.
        const double frame = ToShortFrame(origin + (p->GetFrame() - origin) * factor + 0.5);
        p->SetFrame(frame);
        if (left)
            left->SetEW(frame - leftOffset);
        if (right)
            right->SetEW(frame + rightOffset);
        // The earlier of two keys that land on one frame survives.
        if (i > 0 && int(frame + 0.5) == int(m_points[i - 1]->GetFrame() + 0.5)) {
            // The key is erased here if RemovePoint left it at i, and i does not advance because
            // the next key now stands there. With origin 0 and factor 0.5, keys on 3 and 4 both
            // land on 2 and the second one goes.
            RemovePoint(p->GetPointNumber());
            if (i < m_points.size() && m_points[i] == p)
                ErasePoints(i, i + 1);
            continue;
        }
        ++i;
    }
}

// Turns the duration into a factor around the first key, which keeps its frame. Keys on 0 and 10
// with duration 21 give 20 / 10 = 2, so the last key lands on 20.
void CFunctionBase::StretchDuration(short duration)
{
    if (duration <= 1) {
        const size_t keep = duration == 1 ? 1 : 0;
        // Keys go from the front, so for duration 1 the last key is the one left, and it is then
        // put on frame 0.
        while (m_points.size() > keep) {
            CFunctionPoint* front = m_points.front();
            RemovePoint(front->GetPointNumber());
            if (!m_points.empty() && m_points.front() == front)
                ErasePoints(0, 1);
        }
    }
    if (m_points.size() == 1) {
        m_points.front()->SetFrame(duration - 1);
        return;
    }
    if (m_points.size() < 2)
        return;
    const short first = ToShortFrame(m_points.front()->GetFrame());
    const short last = ToShortFrame(m_points.back()->GetFrame());
    // Keys that all lie within one frame have no length to scale.
    if (last == first)
        return;
    StretchDuration(double(duration - 1) / double(last - first), first);
}

// Callers may use delta and cut only with Shift, since an earlier return can leave them unset. An
// unchanged duration is Refused, while an empty function or a lone key that was moved is Done;
// callers report these as false and true.
CFunctionBase::ShiftPlan CFunctionBase::PlanShift(short duration, bool atStart, int& delta, int& cut)
{
    if (m_points.empty())
        return ShiftPlan::Done;
    delta = duration - GetDuration();
    if (delta == 0)
        return ShiftPlan::Refused;
    if (m_points.size() == 1) {
        m_points.front()->Offset(delta, 0.0, 1.0);
        return ShiftPlan::Done;
    }
    // At the start every key after the first moves; at the end the keys of
    // the frames cut off go.
    cut = atStart ? int(m_points.front()->GetFrame() + 1.0) : GetDuration() - 1 + (delta < 0 ? delta : 0);
    // Going from 10 frames to 6 at the end gives delta -4 and cut 5: keys on 5 to 8 are dropped
    // and the one on 9 moves to 5. Growing to 15 gives cut 9, and that key moves to 14. Shrinking
    // to 0 would put the cut at -1 and is refused.
    if (cut < 0 || cut > GetDuration() - 1)
        return ShiftPlan::Refused;
    return ShiftPlan::Shift;
}

bool CFunctionBase::ExtendDuration(short duration, bool atStart)
{
    int delta = 0;
    int cut = 0;
    const ShiftPlan plan = PlanShift(duration, atStart, delta, cut);
    if (plan != ShiftPlan::Shift)
        return plan == ShiftPlan::Done;
    OffsetPoints(cut, delta);
    // Renumbering comes before the hold step, which looks its new key up by number; OffsetPoints
    // may have erased keys.
    Resequence();
    if (delta > 0)
        ExtendHoldingEndValue(delta, atStart);
    return true;
}

// After a shift that opened delta frames, a key at the old end frame keeps
// the end value over the new frames; its handles continue the old shape.
void CFunctionBase::ExtendHoldingEndValue(int delta, bool atStart)
{
    CFunctionPoint* end = atStart ? m_points.front() : m_points.back();
    const CUIControlPoint* endHandle = atStart ? end->GetRightControlPoint() : end->GetLeftControlPoint();
    // A copy, not a pointer, so it still holds the end handle's position after the new key is made
    // and the handles are rewritten.
    const C2DPoint remembered = endHandle ? C2DPoint(*endHandle) : C2DPoint();
    // The shift is already done, so GetDuration is the new duration: growing from 10 to 15 at the
    // end gives 15 - 5 - 1 = 9, the old last frame.
    const int frame = atStart ? delta : GetDuration() - delta - 1;
    const int k = MakeKeyPoint(frame, end->GetValue(), true, 0.01, false);
    if (k < 0)
        return;
    CFunctionPoint* key = GetKeyPoint(short(k));
    if (!key || !key->GetLeftControlPoint() || !key->GetRightControlPoint() || !endHandle)
        return;
    // The handle towards the old curve takes the remembered position, moved by delta to fit the
    // new key. The two handles that face each other across the new frames get the held value, so
    // that stretch stays flat.
    if (atStart) {
        SetHandle(key->GetRightControlPoint(), remembered.GetEW() + delta, remembered.GetNS());
        SetHandleValue(key->GetLeftControlPoint(), key->GetValue());
        SetHandleValue(end->GetRightControlPoint(), end->GetValue());
    } else {
        SetHandle(key->GetLeftControlPoint(), remembered.GetEW() - delta, remembered.GetNS());
        SetHandleValue(key->GetRightControlPoint(), key->GetValue());
        SetHandleValue(end->GetLeftControlPoint(), end->GetValue());
    }
}

bool CFunctionBase::ExtendDurationAndScale(short duration, bool atStart)
{
    const int oldDuration = GetDuration();
    int delta = 0;
    int cut = 0;
    const ShiftPlan plan = PlanShift(duration, atStart, delta, cut);
    if (plan != ShiftPlan::Shift)
        return plan == ShiftPlan::Done;
    const double ratio = double(oldDuration) / double(duration);
    OffsetPoints(cut, delta);
    Resequence();
    if (m_points.empty())
        return true;
    const bool shrinking = ratio > 1.0;
    // For positive durations the factor is below 1 both ways: 10 frames to 20 and 20 to 10 each
    // give 0.5, so values are drawn towards the pivot.
    const double factor = shrinking ? 1.0 / ratio : ratio;
    double pivot;
    if (shrinking != atStart) {
        pivot = m_points.back()->GetValue();
        ScalePoint(m_points.back()->GetLeftControlPoint(), pivot, factor);
    } else {
        pivot = m_points.front()->GetValue();
        ScalePoint(m_points.front()->GetRightControlPoint(), pivot, factor);
    }
    // Both end keys keep their values; with pivot 10 and factor 0.5, a value of 30 between them
    // becomes 20.
    for (size_t i = 1; i + 1 < m_points.size(); ++i) {
        CFunctionPoint* p = m_points[i];
        ScalePoint(p, pivot, factor);
        ScalePoint(p->GetLeftControlPoint(), pivot, factor);
        ScalePoint(p->GetRightControlPoint(), pivot, factor);
    }
    return true;
}

void CFunctionBase::OffsetPoints(int fromFrame, int shift)
{
    if (shift == 0)
        return;
    const size_t a = LowerBoundFrame(fromFrame);
    size_t b = a;
    // A key whose shifted frame would fall before fromFrame could pass the keys that stay, so it
    // is marked for deletion. A positive shift marks none.
    while (b < m_points.size() && m_points[b]->GetFrame() + shift < fromFrame)
        ++b;
    if (b < m_points.size()) {
        m_points[b]->Offset(shift, 0.0, 1.0);
        if (shift < 0 && a > 0)
            FixAdjacentControlPoint(m_points[a - 1], m_points[b]);
        for (size_t i = b + 1; i < m_points.size(); ++i)
            m_points[i]->Offset(shift, 0.0, 1.0);
    }
    // Erased last, so that the indexes a and b used above still match the list.
    ErasePoints(a, b);
}

int CFunctionBase::ClearPoints(int startFrame, int count)
{
    if (count >= 1 && !m_points.empty()) {
        // The sum is taken in double so that it cannot overflow int. The range is half-open: start
        // 5 and count 3 clear frames 5, 6 and 7 but keep a key on 8, and later keys do not move up
        // to close the gap.
        const double end = double(startFrame) + count;
        const size_t first = LowerBoundFrame(startFrame);
        size_t last = first;
        while (last < m_points.size() && m_points[last]->GetFrame() < end)
            ++last;
        ErasePoints(first, last);
    }
    return GetDuration();
}

// Builds the pasted keys in a list of their own, makes room or picks the keys to replace, then
// hands the new keys to this function. With insert, later keys move right by count and the value
// offset and scale are not used.
void CFunctionBase::InsertFunctionRange(const CFunctionBase* source, int sourceStart, int count,
                                        int destinationStart, bool addBoundaryKeys, bool insert,
                                        float valueOffset, float valueScale)
{
    if (count <= 0 || !source)
        return;
    // Frames are ints: a range that would leave them changes nothing.
    if (!FunctionRangeFitsFrames(sourceStart, count, destinationStart))
        return;
    // Points of another kind are converted: a function holds and streams
    // points of its own kind only.
    const std::unique_ptr<CFunctionPoint> ownKind(MakeNewPointObject());
    auto adopt = [&ownKind](CFunctionPoint* point) {
        std::unique_ptr<CFunctionPoint> taken(point);
        CFunctionPoint const& takenPoint = *taken;
        CFunctionPoint const& ownPoint = *ownKind;
        // A point of the same kind passes through with its handles. For another kind both handles
        // are placed on the converted key itself, so it brings no slope along.
        if (typeid(takenPoint) == typeid(ownPoint))
            return taken;
        std::unique_ptr<CFunctionPoint> converted(ownKind->Clone());
        converted->Convert(*taken);
        if (CUIControlPoint* h = converted->GetLeftControlPoint())
            h->SetPoint(converted->GetFrame(), converted->GetValue());
        if (CUIControlPoint* h = converted->GetRightControlPoint())
            h->SetPoint(converted->GetFrame(), converted->GetValue());
        return converted;
    };

    std::vector<std::unique_ptr<CFunctionPoint>> range;
    const int shift = destinationStart - sourceStart;
    const double sourceEnd = double(sourceStart) + count;
    for (const CFunctionPoint* s : source->GetPointList()) {
        if (s->GetFrame() < sourceStart || s->GetFrame() >= sourceEnd)
            continue;
        std::unique_ptr<CFunctionPoint> clone = adopt(s->Clone());
        if (insert)
            clone->Offset(shift, 0.0, 1.0);
        else
            clone->Offset(shift, valueOffset, valueScale);
        range.push_back(std::move(clone));
    }
    if (addBoundaryKeys) {
        auto boundary = [&](int sourceFrame, int frame) {
            std::unique_ptr<CFunctionPoint> key = adopt(source->MakeNewPointObject());
            key->SetKeyPointValue(frame, source->ValueAt(sourceFrame),
                                  source->GetTangentAtFrame(sourceFrame));
            return key;
        };
        // After this check the range holds at least one key, which back() below relies on.
        // Destination 10 and count 5 put the edge keys on 10 and 14; with count 1 both edges are
        // one frame and one key serves.
        if (range.empty() || range.front()->GetFrame() != destinationStart)
            range.insert(range.begin(), boundary(sourceStart, destinationStart));
        const int lastFrame = destinationStart + count - 1;
        if (range.back()->GetFrame() != lastFrame)
            range.push_back(boundary(sourceStart + count - 1, lastFrame));
    }
    // The range is taken before this function changes, so a function can
    // paste a range of its own.
    const size_t p = LowerBoundFrame(destinationStart);
    size_t q = p;
    if (insert) {
        for (size_t i = p; i < m_points.size(); ++i)
            m_points[i]->Offset(count, 0.0, 1.0);
    } else {
        // Keys from p up to q are the ones replaced, so the next neighbour is q; with insert, q
        // stays equal to p and nothing is erased.
        q = LowerBoundFrame(double(destinationStart) + count);
    }
    if (!range.empty()) {
        if (p > 0)
            FixAdjacentControlPoint(m_points[p - 1], range.front().get());
        const size_t after = insert ? p : q;
        if (after < m_points.size())
            FixAdjacentControlPoint(range.back().get(), m_points[after]);
    }
    ErasePoints(p, q);
    std::vector<CFunctionPoint*> raw;
    // Reserving first means push_back does not allocate while released pointers sit in raw without
    // an owner.
    raw.reserve(range.size());
    for (auto& point : range)
        raw.push_back(point.release());
    m_points.insert(m_points.begin() + std::ptrdiff_t(p), raw.begin(), raw.end());
}

void CFunctionBase::mapImage(double low, double high)
{
    const size_t n = m_points.size();
    auto setAll = [](CFunctionPoint* p, double value) {
        p->SetValue(value);
        SetHandleValue(p->GetLeftControlPoint(), value);
        SetHandleValue(p->GetRightControlPoint(), value);
    };
    if (n == 0)
        return;
    if (n <= 2) {
        setAll(m_points.front(), low);
        if (n == 2)
            setAll(m_points.back(), high);
        return;
    }
    double minValue = m_points.front()->GetValue();
    double maxValue = minValue;
    for (const CFunctionPoint* p : m_points) {
        minValue = std::min(minValue, p->GetValue());
        maxValue = std::max(maxValue, p->GetValue());
    }
    const double firstFrame = m_points.front()->GetFrame();
    const double span = m_points.back()->GetFrame() - firstFrame;
    auto byFrame = [&](double frame) {
        return Limit(low + (high - low) * (frame - firstFrame) / span, low, high);
    };
    // Values 2 to 6 mapped to 0 to 100 turn 3 into 25. Handles may lie outside the range of the
    // key values, so the result is limited.
    auto byValue = [&](double value) {
        return Limit((value - minValue) * (high - low) / (maxValue - minValue) + low, low, high);
    };
    for (CFunctionPoint* p : m_points) {
        CUIControlPoint* handles[] = {p->GetLeftControlPoint(), p->GetRightControlPoint()};
        // When all keys share one value there is no value range to divide by, so keys and handles
        // go on a straight line by frame.
        if (minValue == maxValue) {
            p->SetValue(byFrame(p->GetFrame()));
            for (CUIControlPoint* h : handles)
                SetHandleValue(h, h ? byFrame(h->GetEW()) : 0.0);
        } else {
            p->SetValue(byValue(p->GetValue()));
            for (CUIControlPoint* h : handles)
                SetHandleValue(h, h ? byValue(h->GetNS()) : 0.0);
        }
    }
}

// Settles the frames of the end keys first, then sets their values to 0 and 100, and last fits the
// handles, which needs the final key values.
void CFunctionBase::FixFunctionEnds(int duration, bool fix)
{
    if (!fix || duration < 1)
        return;
    const int last = duration - 1 >= 1 ? duration - 1 : 0;
    if (m_points.empty()) {
        m_points.push_back(MakeNewPointObject());
        if (last >= 1) {
            CFunctionPoint* end = MakeNewPointObject();
            end->Offset(last, 0.0, 1.0);
            m_points.push_back(end);
        }
    } else {
        CFunctionPoint* first = m_points.front();
        if (first->GetFrame() != 0.0) {
            // A key after frame 0 with a value other than 0 stays, and a copy goes to frame 0,
            // where its value becomes 0 further down. A key whose value is already 0 is moved
            // instead.
            if (first->GetValue() != 0.0) {
                CFunctionPoint* clone = first->Clone();
                clone->Offset(-first->GetFrame(), 0.0, 1.0);
                InsertPointAt(0, clone);
            } else {
                first->SetFrame(0.0);
                SetHandle(first->GetLeftControlPoint(), 0.0, 0.0);
                SetHandle(first->GetRightControlPoint(), 0.0, 0.0);
            }
            // Keys before frame 0 would now lie behind the first key.
            size_t behind = 1;
            while (behind < m_points.size() && m_points[behind]->GetFrame() <= 0.0)
                ++behind;
            ErasePoints(1, behind);
        }
        CFunctionPoint* end = m_points.back();
        if (last >= 1 && end->GetFrame() != last) {
            // A lone key stays at frame 0 as the start; the end is a copy of it.
            if (end->GetValue() == 100.0 && m_points.size() > 1) {
                end->SetFrame(last);
                SetHandle(end->GetLeftControlPoint(), last, 100.0);
                SetHandle(end->GetRightControlPoint(), last, 100.0);
            } else {
                CFunctionPoint* clone = end->Clone();
                clone->Offset(last - end->GetFrame(), 0.0, 1.0);
                m_points.push_back(clone);
            }
            // Keys past the new end would now lie behind it.
            size_t from = m_points.size() - 1;
            // With last 20, keys on 0, 10 and 25 and a copy on 20 at the back, the key on 25 is
            // erased. The test from > 1 protects the first key.
            while (from > 1 && m_points[from - 1]->GetFrame() >= last)
                --from;
            ErasePoints(from, m_points.size() - 1);
        }
    }
    CFunctionPoint* first = m_points.front();
    if (first->GetValue() != 0.0) {
        first->SetValue(0.0);
        SetHandle(first->GetLeftControlPoint(), 0.0, 0.0);
        SetHandle(first->GetRightControlPoint(), 0.0, 0.0);
    }
    CFunctionPoint* end = m_points.back();
    if (end->GetValue() != 100.0) {
        end->SetValue(100.0);
        SetHandle(end->GetLeftControlPoint(), end->GetFrame(), 100.0);
        SetHandle(end->GetRightControlPoint(), end->GetFrame(), 100.0);
    }
    for (size_t i = 1; i < m_points.size(); ++i) {
        CFunctionPoint* prev = m_points[i - 1];
        CFunctionPoint* cur = m_points[i];
        // Both handles of a segment are held between its two key values; where the values fall,
        // the later key's value wins.
        if (CUIControlPoint* h = cur->GetLeftControlPoint())
            h->SetNS(std::min(std::max(h->GetNS(), prev->GetValue()), cur->GetValue()));
        if (CUIControlPoint* h = prev->GetRightControlPoint())
            h->SetNS(std::min(std::max(h->GetNS(), prev->GetValue()), cur->GetValue()));
    }
}

void CFunctionBase::FixVelocityScale()
{
    if (m_points.empty())
        return;
    auto between = [](const CUIControlPoint* h, double low, double high) {
        return !h || (h->GetNS() >= low && h->GetNS() <= high);
    };
    // A function whose values never fall and whose handles stay within their segment's values is
    // left untouched; equal neighbours pass.
    bool rising = true;
    for (size_t i = 1; i < m_points.size() && rising; ++i) {
        const CFunctionPoint* prev = m_points[i - 1];
        const CFunctionPoint* cur = m_points[i];
        const double low = prev->GetValue();
        const double high = cur->GetValue();
        rising = low <= high && between(prev->GetRightControlPoint(), low, high) &&
                 between(cur->GetLeftControlPoint(), low, high);
    }
    if (rising)
        return;
    const int d = GetDuration();
    // The ramp below divides by d - 1, so a single frame has to stop here.
    if (d <= 1)
        return;
    std::vector<double> oldValues;
    oldValues.reserve(m_points.size());
    // Key values become an even ramp by frame: with 11 frames, frame 5 gets 50. The old values are
    // kept because the handles are remapped afterwards by comparing each old segment with its new
    // one.
    for (CFunctionPoint* p : m_points) {
        oldValues.push_back(p->GetValue());
        p->SetValue(p->GetFrame() / (d - 1) * 100.0);
    }
    for (size_t i = 1; i < m_points.size(); ++i) {
        CFunctionPoint* a = m_points[i - 1];
        CFunctionPoint* b = m_points[i];
        const C2DPoint oldStart(a->GetFrame(), oldValues[i - 1]);
        const C2DPoint oldEnd(b->GetFrame(), oldValues[i]);
        const C2DPoint newStart(a->GetFrame(), a->GetValue());
        const C2DPoint newEnd(b->GetFrame(), b->GetValue());
        for (CUIControlPoint* h : {b->GetLeftControlPoint(), a->GetRightControlPoint()})
            if (h)
                clacNewVelocityHandle(*h, oldStart, oldEnd, newStart, newEnd);
    }
}
