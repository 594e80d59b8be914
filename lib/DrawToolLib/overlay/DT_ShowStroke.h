#pragma once
// The show-strokes display laid over the washed-out current drawing: every
// stroke as a thin blue centre line, invisible ones included, and the
// joints where strokes end freely (red) or three or more meet (green).
// Built once from the current cell's drawing, merged into one layer so that
// the joints of all layers count together, then drawn at every redraw until
// the manager drops it.

#include "GR_BezierPath2d.h"
#include "GR_Point2d.h"
#include "GR_StrokeAccess.h"
#include "Triplet.h"

#include <set>
#include <utility>
#include <vector>

class CGraphicOps;
class GR_Layer;
class GR_VectorStroke;

class DT_ShowStroke
{
public:
    // (joint position, every end there is painted on both sides, more than
    // two ends meet there)
    using InterestPoint = Triplet<GR_Point2d, bool, bool>;

    DT_ShowStroke() = default;
    virtual ~DT_ShowStroke() = default;

    void Build(CGraphicOps& ops);
    // allPaths draws every path, not only those missing a colour on a side;
    // allPoints every mark, not only those of joints missing a colour.
    virtual void Draw(CGraphicOps& ops, bool allPaths, bool allPoints);

    void GetInterestFromLayer(GR_Layer const& layer);
    void CheckForInterestPoint(GR_VectorStroke& stroke, GR_StrokeAccess::StrokeExtremity end);

    std::vector<std::pair<GR_BezierPath2d, bool>> const& GetPaths() const { return m_paths; }
    std::set<InterestPoint> const& GetInterestPoints() const { return m_interestPoints; }

private:
    std::vector<std::pair<GR_BezierPath2d, bool>> m_paths;
    std::set<InterestPoint> m_interestPoints;
};
