/*
 * Walks and edits the ring of stroke ends around a joint, and reads or sets what belongs to one
 * end of a stroke. The handle holds no state of the joint: links, colours and marks live in the
 * stroke, chosen by the extremity, so copies of a handle see the same values. Only the ring walks
 * accept an empty handle; tangent, position, colour and mark calls need a stroke.
 */
#include "GR_StrokeAccess.h"

#include "GR_VectorStroke.h"

#include <functional>

namespace {
// Ends leaving in the same direction: heads first; heads by increasing and
// tails by decreasing stroke creation order. Never by address: the ring's
// order decides the contours, hence the fills.
bool TieBreakLess(GR_StrokeAccess const& a, GR_StrokeAccess const& b)
{
    // If strokes 3 and 7, numbered by creation, both have their two ends leaving the same way, the
    // order is head 3, head 7, tail 7, tail 3.
    if (a.GetExtremity() != b.GetExtremity())
        return a.GetExtremity() == GR_StrokeAccess::Head;
    GR_VectorStroke::SerialLess const before;
    if (a.GetExtremity() == GR_StrokeAccess::Head)
        return before(a.GetStroke(), b.GetStroke());
    return before(b.GetStroke(), a.GetStroke());
}
} // namespace

GR_StrokeAccess GR_StrokeAccess::GetRightTurn() const
{
    return m_stroke ? m_stroke->GetLink(m_extremity) : GR_StrokeAccess();
}

void GR_StrokeAccess::SetRightTurn(GR_StrokeAccess const& next) const
{
    if (m_stroke)
        m_stroke->SetLink(m_extremity, next);
}

GR_StrokeAccess GR_StrokeAccess::GetLeftTurn() const
{
    GR_StrokeAccess end = *this;
    // Links run one way, so the left neighbour is found by going round: in A, B, C, back to A, the
    // walk from A stops at C. An end linked to itself is its own left turn.
    for (;;) {
        GR_StrokeAccess const next = end.GetRightTurn();
        if (next == *this)
            return end;
        if (next.IsEmpty())
            return GR_StrokeAccess();
        end = next;
    }
}

unsigned int GR_StrokeAccess::GetJointDegree() const
{
    if (!m_stroke)
        return 0;
    unsigned int degree = 1;
    // A broken ring is counted up to the break, this end included.
    for (GR_StrokeAccess end = GetRightTurn(); end != *this && !end.IsEmpty(); end = end.GetRightTurn())
        ++degree;
    return degree;
}

GR_Vector2d GR_StrokeAccess::GetTangent() const
{
    return m_stroke->GetTangent(m_extremity);
}

GR_Point2d GR_StrokeAccess::GetJointPosition() const
{
    return m_extremity == Head ? m_stroke->Head() : m_stroke->Tail();
}

UT_SharedPtr<GR_Color> const& GR_StrokeAccess::GetInsideColor() const
{
    // The two ends see the stroke from opposite sides: the head's inside is Side0, which is the
    // tail's outside.
    return m_stroke->GetColor(m_extremity == Head ? GR_VectorStroke::Side0 : GR_VectorStroke::Side1);
}

UT_SharedPtr<GR_Color> const& GR_StrokeAccess::GetOutsideColor() const
{
    return m_stroke->GetColor(m_extremity == Head ? GR_VectorStroke::Side1 : GR_VectorStroke::Side0);
}

void GR_StrokeAccess::SetInsideColor(UT_SharedPtr<GR_Color> const& color) const
{
    m_stroke->SetColor(color, m_extremity == Head ? GR_VectorStroke::Side0 : GR_VectorStroke::Side1);
}

void GR_StrokeAccess::SetOutsideColor(UT_SharedPtr<GR_Color> const& color) const
{
    m_stroke->SetColor(color, m_extremity == Head ? GR_VectorStroke::Side1 : GR_VectorStroke::Side0);
}

void GR_StrokeAccess::Mark() const
{
    // Each end has its own flag, so marking the head leaves the tail unmarked.
    m_stroke->SetFlag(m_extremity == Head ? GR_VectorStroke::HeadMark : GR_VectorStroke::TailMark);
}

void GR_StrokeAccess::Unmark() const
{
    m_stroke->ClearFlag(m_extremity == Head ? GR_VectorStroke::HeadMark : GR_VectorStroke::TailMark);
}

bool GR_StrokeAccess::IsMarked() const
{
    return m_stroke->HasFlag(m_extremity == Head ? GR_VectorStroke::HeadMark : GR_VectorStroke::TailMark);
}

bool GR_StrokeAccess::StrokeAccessLessAngle::operator()(GR_StrokeAccess const& a,
                                                        GR_StrokeAccess const& b) const
{
    GR_Vector2d const p = a.GetTangent();
    GR_Vector2d const q = b.GetTangent();
    // Without the tie-break, ends leaving in one direction could compare as equal, and a sorted
    // set would keep only one of them.
    if (p.IsAligned(q))
        return TieBreakLess(a, b);
    return GR_Vector2d::VectorLessSignedAngle()(p, q);
}

bool GR_StrokeAccess::StrokeAccessLessColinearAngle::operator()(GR_StrokeAccess const& a,
                                                                GR_StrokeAccess const& b) const
{
    return a.GetTangent().IsAligned(b.GetTangent()) && TieBreakLess(a, b);
}
