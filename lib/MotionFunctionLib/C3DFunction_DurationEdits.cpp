// Duration changes, end locking and range copies of C3DFunction.

#include "C3DFunction.h"
#include "CFunctionFrameRange.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "UT_LoadString.h"
#include "UT_MessageBox.h"

// Moves the keys at or after start by delta. With a negative delta, keys that would land before
// start are removed. For start 5 and delta -3, keys at 5 and 7 would reach 2 and 4 and are
// dropped, while a key at 9 moves to 6.
void C3DFunction::OffsetPoints(int start, int delta)
{
    const size_t first = LowerBoundFrame(start);
    size_t last = first;
    while (last < m_points.size() && m_points[last]->GetFrame() + delta < start)
        ++last;
    for (size_t i = last; i < m_points.size(); ++i)
        m_points[i]->SetFrame(m_points[i]->GetFrame() + delta);
    // Erasing after the shift keeps the indices used by the loop above valid.
    ErasePoints(first, last);
    MakeDirty();
}

// Adds or removes frames at one end without scaling the rest. An empty path is left alone, as
// there is no end position to hold.
void C3DFunction::ExtendDuration(short duration, bool atStart)
{
    if (m_points.empty())
        return;
    const int delta = duration - GetDuration();
    // At the start, shifting begins one frame after the first key, so a first key on a whole frame
    // stays in place.
    int start = int(m_points.front()->GetFrame() + 1.0);
    if (!atStart) {
        // When shrinking from 20 to 15, delta is -5 and start is 14: a key at 19 moves to 14, and
        // one at 16 would reach 11 and is dropped. When growing, start is the old last frame, so
        // the end key moves out.
        start = GetDuration() - 1 + (delta < 0 ? delta : 0);
        if (start < 0 || start > GetDuration() - 1)
            return;
    }
    OffsetPoints(start, delta);
    if (delta > 0 && !m_points.empty()) {
        short n = -1;
        // The path holds its end position over the new frames.
        if (atStart)
            MakeKeyPoint(m_points.front()->GetPosition(), delta, n, true, true, 0.01);
        else
            MakeKeyPoint(m_points.back()->GetPosition(), GetDuration() - delta - 1, n, true, true, 0.01);
    }
    Resequence();
    MakeDirty();
}

// Scales frames about origin. The loop starts at index 1, so the first key keeps its frame. Keys
// locked in time are rounded to whole steps from origin, while free keys may take fractional
// frames. A factor of 1, zero, a negative number, NaN or infinity changes nothing.
void C3DFunction::StretchDuration(double factor, int origin)
{
    if (factor == 1.0 || !(factor > 0.0) || !std::isfinite(factor))
        return;
    size_t previousLocked = 0;
    for (size_t i = 1; i < m_points.size();) {
        C3DFunctionPoint* p = m_points[i];
        const double scaled = (p->GetFrame() - origin) * factor;
        if (!p->GetLockedInTime()) {
            p->SetFrame(scaled + origin);
            ++i;
            continue;
        }
        p->SetFrame(std::trunc(scaled + 0.5) + origin);
        if (p->GetFrame() == m_points[previousLocked]->GetFrame()) {
            // Index 0 is the fixed first key, so the key that rounded onto it is dropped. With
            // factor 0.25 and origin 0, a locked key at 1 becomes trunc(0.75) = 0 and is erased if
            // the first key is at 0.
            if (previousLocked == 0) {
                ErasePoints(i, i + 1);
                continue;
            }
            ErasePoints(previousLocked, previousLocked + 1);
            // Erasing the earlier key moved the current one down by one index.
            --i;
        }
        previousLocked = i;
        ++i;
    }
    // Rounding the locked keys can carry a free key past one of them.
    SortAndDropCollisions();
}

// Restores strictly rising frames. The sort is stable, so when neither lock decides between two
// keys on one frame, the one earlier in the list stays.
void C3DFunction::SortAndDropCollisions()
{
    std::stable_sort(
        m_points.begin(), m_points.end(),
        [](const C3DFunctionPoint* a, const C3DFunctionPoint* b) { return a->GetFrame() < b->GetFrame(); });
    for (size_t i = 1; i < m_points.size();) {
        if (m_points[i]->GetFrame() != m_points[i - 1]->GetFrame()) {
            ++i;
            continue;
        }
        // Of two keys on one frame the one locked in time stays.
        const bool dropEarlier = !m_points[i - 1]->GetLockedInTime() && m_points[i]->GetLockedInTime();
        const size_t drop = dropEarlier ? i - 1 : i;
        // The index does not advance after an erase, so a third key on the same frame is compared
        // too.
        ErasePoints(drop, drop + 1);
    }
}

void C3DFunction::StretchDuration(short duration)
{
    if (m_points.size() < 2 || duration < 2)
        return;
    const int last = int(m_points.back()->GetFrame());
    // A path that ends before frame 1 has no length to scale.
    if (last <= 0)
        return;
    // The last frame of a path of this duration is duration - 1. For a last key at 20 and a
    // duration of 11 the factor is 10 / 20 = 0.5, so keys at 0, 10 and 20 go to 0, 5 and 10.
    StretchDuration(double(duration - 1) / last, 0);
    Resequence();
}

void C3DFunction::ChangeDuration(short duration, bool stretch, bool atStart)
{
    if (stretch)
        StretchDuration(duration);
    else
        ExtendDuration(duration, atStart);
    MakeDirty();
}

void C3DFunction::FixFunctionEnds(int duration)
{
    if (m_points.empty())
        return;
    // Never below 1, even for a duration of 0 or 1.
    const int lastAllowed = duration > 1 ? duration - 1 : 1;
    auto lockedCloneAt = [this](const C3DFunctionPoint* p, double frame) {
        C3DFunctionPoint* clone = AdoptPoint(p->Clone());
        clone->SetFrame(frame);
        clone->SetLockInTime(true);
        return clone;
    };
    const C3DFunctionPoint* first = m_points.front();
    if (!first->GetLockedInTime()) {
        const double f = std::floor(first->GetFrame());
        // A key at f can only be the first key itself; otherwise a locked
        // copy goes in front.
        if (GetKeyPointNumber(f) < 0)
            m_points.insert(m_points.begin(), lockedCloneAt(first, f));
        MakeDirty();
    }
    const C3DFunctionPoint* last = m_points.back();
    if (!last->GetLockedInTime()) {
        // With duration 20, a free last key at 17.4 gets a locked copy at 18, and one at 25 gets
        // it at 19. The free key itself stays in the list.
        const double f = std::min(double(lastAllowed), std::ceil(last->GetFrame()));
        // When the scene ends before the last key, the locked copy goes to its
        // place in frame order; a key already at f stays where it is.
        if (GetKeyPointNumber(f) < 0) {
            const size_t at = LowerBoundFrame(f);
            m_points.insert(m_points.begin() + std::ptrdiff_t(at), lockedCloneAt(last, f));
        }
        MakeDirty();
    }
}

// Locks loose end keys on whole frames, rounding outward: a first key at 2.6 is locked at 2 and a
// last key at 17.4 at 18. It warns the user once if either end changed. On an empty path lastFrame
// is not written.
bool C3DFunction::fixMotionPathLooseKeys(int& lastFrame, int)
{
    if (m_points.empty())
        return false;
    bool changed = false;
    if (!m_points.front()->GetLockedInTime()) {
        SetLockedInTime(m_points.front()->GetPointNumber(), std::floor(m_points.front()->GetFrame()), true);
        changed = true;
    }
    if (!m_points.back()->GetLockedInTime()) {
        SetLockedInTime(m_points.back()->GetPointNumber(), std::ceil(m_points.back()->GetFrame()), true);
        changed = true;
    }
    lastFrame = int(m_points.back()->GetFrame());
    if (changed)
        UT_WarningMessage(UT_LoadString(UT_String("IDS_SUI_LOCKING_KEY_MSG"), "SceneUI_Strings"));
    return changed;
}

void C3DFunction::InsertFunctionRange(C3DFunction* source, int sourceStart, int count, int destinationStart,
                                      bool boundaryKeys, bool insert, float dx, float dy, float dz)
{
    if (count < 1 || !source)
        return;
    // Frames are ints: a range that would leave them changes nothing.
    if (!FunctionRangeFitsFrames(sourceStart, count, destinationStart))
        return;
    const int shift = destinationStart - sourceStart;
    // Computed as double so the sum cannot overflow int. The end is exclusive: start 10 and count
    // 5 take keys from 10 up to but not including 15.
    const double sourceEnd = double(sourceStart) + count;
    const C3DPoint offset(dx, dy, dz);
    // The clones are gathered before this path is altered, so source may be this same path. Until
    // they are released below, these pointers own them.
    std::vector<std::unique_ptr<C3DFunctionPoint>> range;
    for (const C3DFunctionPoint* s : source->GetPointList()) {
        if (s->GetFrame() < sourceStart || s->GetFrame() >= sourceEnd)
            continue;
        std::unique_ptr<C3DFunctionPoint> clone(AdoptPoint(s->Clone()));
        if (!insert)
            clone->Offset(offset);
        clone->SetFrame(clone->GetFrame() + shift);
        range.push_back(std::move(clone));
    }
    if (boundaryKeys) {
        auto boundary = [&](int sourceFrame, int frame, bool front) {
            const PointList& from = source->GetPointList();
            C3DFunctionPoint* key = nullptr;
            if (from.empty()) {
                key = source->MakeNewPointObject();
                key->SetLockInTime(true);
            } else {
                key = (front ? from.front() : from.back())->Clone();
            }
            std::unique_ptr<C3DFunctionPoint> own(AdoptPoint(key));
            own->SetPosition(source->ValueAt(sourceFrame));
            own->SetFrame(frame);
            return own;
        };
        if (range.empty() || range.front()->GetFrame() != destinationStart)
            range.insert(range.begin(), boundary(sourceStart, destinationStart, true));
        const int lastFrame = count + destinationStart - 1;
        // The range cannot be empty here, because the step above added a front key if there was
        // none. For destination 30 and count 5 the last frame is 34.
        if (range.back()->GetFrame() != lastFrame)
            range.push_back(boundary(sourceStart + count - 1, lastFrame, false));
    }
    // Stays valid as the insertion index, since both branches change only keys from here on.
    const size_t at = LowerBoundFrame(destinationStart);
    if (insert) {
        for (size_t i = at; i < m_points.size(); ++i)
            m_points[i]->SetFrame(m_points[i]->GetFrame() + count);
    } else {
        ErasePoints(at, LowerBoundFrame(double(count) + destinationStart));
    }
    std::vector<C3DFunctionPoint*> raw;
    // Reserving first means no push_back has to allocate after a key has been released, so none
    // can leak.
    raw.reserve(range.size());
    for (auto& p : range)
        raw.push_back(p.release());
    m_points.insert(m_points.begin() + std::ptrdiff_t(at), raw.begin(), raw.end());
    MakeDirty();
}
