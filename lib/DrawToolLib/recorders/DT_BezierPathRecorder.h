#pragma once
// Collects the pointer positions of one drag of a selecting or cutting tool
// (a rubber-band rectangle or a free lasso), draws them on the view's
// overlay as they come, and gives them back as a path in drawing
// coordinates, raw or fitted with cubic curves. The owning tool forwards its
// press, moves and release, and asks for a draw when it redraws its feedback.
//
// Points are view pixels (y down); no two consecutive points are equal.

#include "UT_Point.h"

#include <vector>

class CGraphicOps;
class DT_OverlayWindow;
class GR_BezierPath2d;

class DT_BezierPathRecorder
{
public:
    DT_BezierPathRecorder() = default;
    virtual ~DT_BezierPathRecorder() = default;

    DT_BezierPathRecorder(DT_BezierPathRecorder const&) = delete;
    DT_BezierPathRecorder& operator=(DT_BezierPathRecorder const&) = delete;

    virtual void Draw(CGraphicOps const& ops, DT_OverlayWindow& overlay) = 0;
    virtual void OnLButtonDown(UT_Point const& point) {}
    virtual void OnMouseMove(UT_Point const* points, unsigned int count) {}
    virtual void OnLButtonUp(UT_Point const& point) {}

    // Skipped when it equals the last point.
    void AddPoint(UT_Point const& point);
    void AddPoints(UT_Point const* points, unsigned int count);
    // The closed rectangle a, (a.x, b.y), b, (b.x, a.y), a.
    void SetRectPath(UT_Point const& a, UT_Point const& b);

    // The recorded points in drawing coordinates, as a polyline; empty
    // without points.
    void GetPath(CGraphicOps const& ops, GR_BezierPath2d& path) const;
    // The same polyline fitted with cubic curves; the tolerance is in view
    // pixels.
    void GetFittedPath(CGraphicOps const& ops, double tolerance, GR_BezierPath2d& path) const;

    UT_Point const& GetPressPoint() const { return m_pressPoint; }
    std::vector<UT_Point> const& GetPoints() const { return m_points; }

protected:
    void SetPressPoint(UT_Point const& point) { m_pressPoint = point; }
    void ClearPoints() { m_points.clear(); }

private:
    UT_Point m_pressPoint;
    std::vector<UT_Point> m_points;
};
