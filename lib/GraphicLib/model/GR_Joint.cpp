#include "GR_Joint.h"

#include <algorithm>

void GR_Joint::InsertStroke(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity) const
{
    GR_StrokeAccess const added(stroke, extremity);
    if (m_first.IsEmpty() || m_first == added) {
        m_first = added;
        added.SetRightTurn(added);
        return;
    }
    GR_StrokeAccess::StrokeAccessLessAngle const less;
    GR_StrokeAccess left = m_first.GetLeftTurn();
    GR_StrokeAccess next = m_first;
    for (;;) {
        if (less(added, next))
            break;
        left = left.GetRightTurn();
        next = next.GetRightTurn();
        if (next == m_first)
            break;
    }
    left.SetRightTurn(added);
    added.SetRightTurn(next);
    if (next == m_first && less(added, m_first))
        m_first = added;
}

void GR_Joint::InsertStrokes(std::vector<GR_StrokeAccess> ends) const
{
    // A joint just made holds its first end without a link: that end is not
    // in the ring yet.
    if (!m_first.IsEmpty() && !m_first.GetRightTurn().IsEmpty()) {
        GR_StrokeAccess end = m_first;
        do {
            ends.push_back(end);
            end = end.GetRightTurn();
        } while (end != m_first && !end.IsEmpty());
    }
    if (ends.empty())
        return;
    // A stable sort stays within bounds even where angles compare inexactly.
    std::stable_sort(ends.begin(), ends.end(), GR_StrokeAccess::StrokeAccessLessAngle());
    for (std::size_t i = 0; i < ends.size(); ++i)
        ends[i].SetRightTurn(ends[(i + 1) % ends.size()]);
    m_first = ends.front();
}

void GR_Joint::RemoveStroke(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity) const
{
    GR_StrokeAccess const removed(stroke, extremity);
    GR_StrokeAccess const right = removed.GetRightTurn();
    if (right == removed || right.IsEmpty()) {
        m_first = GR_StrokeAccess();
    } else {
        GR_StrokeAccess const left = removed.GetLeftTurn();
        left.SetRightTurn(right);
        if (m_first == removed)
            m_first = GR_StrokeAccess::StrokeAccessLessAngle()(left, right) ? left : right;
    }
    removed.SetRightTurn(GR_StrokeAccess());
}
