#pragma once
// Records a free lasso from the press point through every pointer position,
// closed on the press point at the release. A draw adds only the segments
// of the points given since the draw before.

#include "DT_BezierPathRecorder.h"

class DT_LassoRecorder : public DT_BezierPathRecorder
{
public:
    void Draw(CGraphicOps const& ops, DT_OverlayWindow& overlay) override;
    void OnLButtonDown(UT_Point const& point) override;
    void OnMouseMove(UT_Point const* points, unsigned int count) override;
    void OnLButtonUp(UT_Point const& point) override;

    // The points given since the last draw, repeated ones included.
    int GetNewPointCount() const { return m_newPoints; }

private:
    int m_newPoints = 0;
};
