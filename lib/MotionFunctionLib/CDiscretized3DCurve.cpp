/*
 * Holds the two results of one sampling pass: a list of curve points and a table of frame entries
 * that refer to it by index. An entry's place in the table is its frame number, so entries have to
 * be appended in frame order from 0. Lookups by frame go through FrameEntry, which clamps, while
 * GetCurvePoint refuses a bad index.
 */
#include "CDiscretized3DCurve.h"

#include <algorithm>

void CDiscretized3DCurve::Prepare(int curveCount, int frameCount)
{
    // A negative count reserves as zero. Reserving changes no size, so samples already present
    // stay.
    m_curve.reserve(size_t(std::max(curveCount, 0)) + 1);
    m_frames.reserve(size_t(std::max(frameCount, 0)) + 1);
}

void CDiscretized3DCurve::AppendFramePoint(const C3DPoint& position, unsigned before, unsigned after)
{
    m_frames.push_back(FramePoint{position, before, after});
}

bool CDiscretized3DCurve::GetCurvePoint(int index, C3DCurvePoint& point) const
{
    if (index < 0 || size_t(index) >= m_curve.size())
        return false;
    point = m_curve[size_t(index)];
    return true;
}

const CDiscretized3DCurve::FramePoint* CDiscretized3DCurve::FrameEntry(short frame) const
{
    if (m_frames.empty())
        return nullptr;
    // With 10 entries, frame -3 reads entry 0 and frame 25 reads entry 9. The empty table must be
    // ruled out first, as the upper bound would be -1.
    const int i = std::clamp(int(frame), 0, int(m_frames.size()) - 1);
    return &m_frames[size_t(i)];
}

unsigned CDiscretized3DCurve::GetFramePointBefore(short frame) const
{
    const FramePoint* entry = FrameEntry(frame);
    // 0 is also a valid index, so this result alone does not reveal an empty table.
    return entry ? entry->before : 0;
}

unsigned CDiscretized3DCurve::GetFramePointAfter(short frame) const
{
    const FramePoint* entry = FrameEntry(frame);
    return entry ? entry->after : 0;
}

bool CDiscretized3DCurve::GetFramePoint(short frame, C3DPoint& point) const
{
    const FramePoint* entry = FrameEntry(frame);
    if (!entry)
        return false;
    point = entry->position;
    return true;
}

bool CDiscretized3DCurve::GetFramePointBrackets(short frame, C3DPoint& before, C3DPoint& after) const
{
    const FramePoint* entry = FrameEntry(frame);
    // Appending does not check the indices against the curve, so they are checked here; on failure
    // both outputs keep their values.
    if (!entry || entry->before >= m_curve.size() || entry->after >= m_curve.size())
        return false;
    before = m_curve[entry->before].position;
    after = m_curve[entry->after].position;
    return true;
}

void CDiscretized3DCurve::ClearAll()
{
    m_curve.clear();
    m_frames.clear();
}

void CDiscretized3DCurve::MakeCopy(const CDiscretized3DCurve* other)
{
    if (other && other != this) {
        m_curve = other->m_curve;
        m_frames = other->m_frames;
    }
}

int CDiscretized3DCurve::GetSize() const
{
    return int(m_frames.size() * sizeof(FramePoint) + m_curve.size() * sizeof(C3DCurvePoint));
}
