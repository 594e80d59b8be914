#pragma once
// Flattens a whole path segment after segment without repeating the joints,
// all at once or point by point. The path must outlive an iteration.

#include "GR_BezierDiscretizer.h"
#include "GR_BezierPath2d.h"

#include <memory>
#include <vector>

class GR_BezierPathDiscretizer
{
public:
    explicit GR_BezierPathDiscretizer(double scale = 1.0, double const* tuning = nullptr);
    GR_BezierPathDiscretizer(GR_BezierPathDiscretizer const&) = delete;
    GR_BezierPathDiscretizer& operator=(GR_BezierPathDiscretizer const&) = delete;
    ~GR_BezierPathDiscretizer();

    double GetScale() const { return m_scale; }
    // Takes effect from the next Init or Discretize.
    void SetScale(double scale) { m_scale = scale; }

    // Returns how many points were appended; 0 for fewer than two on-curve points.
    int Discretize(GR_BezierPath2d const& path, std::vector<GR_Point2d>& out) const;
    void Init(GR_BezierPath2d const& path);
    bool GetNextPoint(GR_Point2d& p);

private:
    void InitSegment(int segment);

    double m_scale;
    double m_tuning[3];
    GR_BezierPath2d const* m_path = nullptr;
    std::unique_ptr<GR_BezierDiscretizer> m_curve;
    int m_segment = 0;
    int m_numSegments = 0;
    bool m_finished = false;
};
