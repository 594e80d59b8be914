#pragma once
// Records a rubber-band rectangle from the press point to the pointer. Each
// draw erases the rectangle drawn before and draws the current one.

#include "DT_BezierPathRecorder.h"

class DT_RectRecorder : public DT_BezierPathRecorder
{
public:
    void Draw(CGraphicOps const& ops, DT_OverlayWindow& overlay) override;
    void OnLButtonDown(UT_Point const& point) override;
    void OnMouseMove(UT_Point const* points, unsigned int count) override;

    // The rectangle as it was last drawn; empty before the first draw.
    std::vector<UT_Point> const& GetDrawnPoints() const { return m_drawnPoints; }

private:
    std::vector<UT_Point> m_drawnPoints;
};
