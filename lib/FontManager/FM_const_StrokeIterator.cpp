/*
 * Walks the flat records of an outline, taking the length of each from its type; decode copies the
 * coordinates out, and ++ steps on and clears the decoded type, so decode is needed again after
 * each step.
 */
#include "FM_const_StrokeIterator.h"

#include <cstdio>

int FM_const_StrokeIterator::recordLength(std::int32_t type)
{
    switch (type) {
    case Move:
    case Line:
        return 3;
    case Conic:
        return 5;
    case Cubic:
        return 7;
    default:
        return 0;
    }
}

int FM_const_StrokeIterator::pointCount() const
{
    // Without the type, two integers make a point: a cubic gives (7 - 1) / 2 = 3.
    return m_type == Undecoded ? 0 : (recordLength(m_type) - 1) / 2;
}

int FM_const_StrokeIterator::decode()
{
    m_type = Undecoded;
    if (!m_record || m_record >= m_end)
        return m_type;
    int const length = recordLength(*m_record);
    // A record cut short by the end is refused, which keeps the copy below inside the outline.
    if (length == 0 || m_end - m_record < length)
        return m_type;
    m_type = *m_record;
    for (int i = 1; i < length; ++i)
        m_coords[i - 1] = m_record[i];
    return m_type;
}

FM_const_StrokeIterator& FM_const_StrokeIterator::operator++()
{
    if (!m_record || m_record >= m_end)
        return *this;
    int const length = recordLength(*m_record);
    if (length == 0 || m_end - m_record < length) {
        std::fputs("FM_const_StrokeIterator::operator ++: BAD StrokeType\n", stderr);
        // Jumping to the end makes the position equal to strokeEnd, so loops stop.
        m_record = m_end;
    } else {
        m_record += length;
    }
    m_type = Undecoded;
    return *this;
}
