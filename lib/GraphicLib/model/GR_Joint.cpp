#include "GR_Joint.h"

#include <algorithm>

unsigned int GR_Joint::GetJointDegree() const
{
    if (IsEmpty())
        return 0;
    return m_ends.empty() ? m_first.GetJointDegree() : static_cast<unsigned int>(m_ends.size());
}

std::vector<GR_StrokeAccess> GR_Joint::WalkRing() const
{
    std::vector<GR_StrokeAccess> ends;
    WalkRing(ends);
    return ends;
}

void GR_Joint::WalkRing(std::vector<GR_StrokeAccess>& ends) const
{
    ends.clear();
    GR_StrokeAccess end = m_first;
    do {
        ends.push_back(end);
        end = end.GetRightTurn();
    } while (end != m_first && !end.IsEmpty());
}

namespace {
// Links the end in before ends[i] (after the last one when i is their number)
// and puts it there.
void LinkInto(std::vector<GR_StrokeAccess>& ends, std::size_t i, GR_StrokeAccess const& added)
{
    std::size_t const n = ends.size();
    ends[(i + n - 1) % n].SetRightTurn(added);
    added.SetRightTurn(ends[i % n]);
    ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(i), added);
}
} // namespace

void GR_Joint::InsertStroke(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity) const
{
    GR_StrokeAccess const added(stroke, extremity);
    if (m_first.IsEmpty() || m_first == added) {
        m_first = added;
        added.SetRightTurn(added);
        m_ends.clear();
        return;
    }
    // Before the first end it does not follow, or last.
    GR_StrokeAccess::StrokeAccessLessAngle const less;
    if (!m_ends.empty()) {
        // The ring is sorted from its first end. Where inexact angles leave
        // it out of order, halving still lands inside it.
        auto const at = std::upper_bound(m_ends.begin(), m_ends.end(), added, less);
        LinkInto(m_ends, static_cast<std::size_t>(at - m_ends.begin()), added);
        m_first = m_ends.front();
        return;
    }
    // The ring of a joint of few ends is walked into one list kept for the
    // thread: a merge inserts hundreds of thousands of ends.
    static thread_local std::vector<GR_StrokeAccess> ends;
    WalkRing(ends);
    auto const at =
        std::find_if(ends.begin(), ends.end(), [&](GR_StrokeAccess const& end) { return less(added, end); });
    LinkInto(ends, static_cast<std::size_t>(at - ends.begin()), added);
    m_first = ends.front();
    if (ends.size() > kIndexedDegree)
        m_ends = ends;
}

void GR_Joint::InsertStrokes(std::vector<GR_StrokeAccess> ends) const
{
    // A joint just made holds its first end without a link: that end is not
    // in the ring yet.
    if (!m_first.IsEmpty() && !m_first.GetRightTurn().IsEmpty()) {
        std::vector<GR_StrokeAccess> const ring = WalkRing();
        ends.insert(ends.end(), ring.begin(), ring.end());
    }
    if (ends.empty())
        return;
    // A stable sort stays within bounds even where angles compare inexactly.
    std::stable_sort(ends.begin(), ends.end(), GR_StrokeAccess::StrokeAccessLessAngle());
    for (std::size_t i = 0; i < ends.size(); ++i)
        ends[i].SetRightTurn(ends[(i + 1) % ends.size()]);
    m_first = ends.front();
    m_ends.clear();
    if (ends.size() > kIndexedDegree)
        m_ends = std::move(ends);
}

void GR_Joint::RemoveStroke(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity) const
{
    GR_StrokeAccess const removed(stroke, extremity);
    GR_StrokeAccess const right = removed.GetRightTurn();
    if (right == removed || right.IsEmpty()) {
        m_first = GR_StrokeAccess();
        m_ends.clear();
        removed.SetRightTurn(GR_StrokeAccess());
        return;
    }
    auto at =
        std::lower_bound(m_ends.begin(), m_ends.end(), removed, GR_StrokeAccess::StrokeAccessLessAngle());
    // Inexact angles may hide it from halving.
    if (at == m_ends.end() || *at != removed)
        at = std::find(m_ends.begin(), m_ends.end(), removed);
    if (at != m_ends.end()) {
        std::size_t const i = static_cast<std::size_t>(at - m_ends.begin());
        std::size_t const n = m_ends.size();
        m_ends[(i + n - 1) % n].SetRightTurn(right);
        m_ends.erase(at);
        m_first = m_ends.front();
        if (m_ends.size() <= kIndexedDegree / 2)
            m_ends.clear();
    } else {
        m_ends.clear();
        GR_StrokeAccess const left = removed.GetLeftTurn();
        left.SetRightTurn(right);
        if (m_first == removed)
            m_first = GR_StrokeAccess::StrokeAccessLessAngle()(left, right) ? left : right;
    }
    removed.SetRightTurn(GR_StrokeAccess());
}
