#pragma once
// The sampled form of a 3D path: curve points in time order, and one frame
// point per whole frame naming the curve points around it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "C3DCurvePoint.h"

class CDiscretized3DCurve
{
public:
    struct FramePoint
    {
        C3DPoint position;
        uint32_t before = 0;
        uint32_t after = 0;
    };

    CDiscretized3DCurve() = default;
    CDiscretized3DCurve(const CDiscretized3DCurve&) = default;
    CDiscretized3DCurve& operator=(const CDiscretized3DCurve&) = default;
    virtual ~CDiscretized3DCurve() = default;

    void Prepare(int curveCount, int frameCount);
    void AppendCurvePoint(const C3DCurvePoint& point) { m_curve.push_back(point); }
    void AppendFramePoint(const C3DPoint& position, unsigned before, unsigned after);
    int GetCurvePointCount() const { return int(m_curve.size()); }
    int GetFramePointCount() const { return int(m_frames.size()); }
    // The curve point itself; the index must lie within the curve.
    C3DCurvePoint& PointAt(int index) { return m_curve.at(std::size_t(index)); }
    bool GetCurvePoint(int index, C3DCurvePoint& point) const;
    unsigned GetFramePointBefore(short frame) const;
    unsigned GetFramePointAfter(short frame) const;
    // Frames are clamped into the sampled range; false when nothing is sampled.
    bool GetFramePoint(short frame, C3DPoint& point) const;
    bool GetFramePointBrackets(short frame, C3DPoint& before, C3DPoint& after) const;
    void ClearAll();
    void MakeCopy(const CDiscretized3DCurve* other);
    // Memory held, in bytes.
    virtual int GetSize() const;

private:
    const FramePoint* FrameEntry(short frame) const;

    std::vector<C3DCurvePoint> m_curve;
    std::vector<FramePoint> m_frames;
};
