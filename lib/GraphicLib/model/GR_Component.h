#pragma once
// A connected set of strokes with its contours: the outline runs around the
// outside, each inner contour encloses one face. A component inside a face of
// another hangs from that face's contour.

#include "GR_Box2d.h"
#include "GR_Segment2d.h"
#include "GR_StrokeSet.h"

#include <set>
#include <vector>

class GR_Contour;
class GR_VectorStroke;

class GR_Component
{
public:
    GR_Component() = default;

    std::vector<GR_Contour*> const& GetContours() const { return m_contours; }
    GR_Contour* GetOutlineContour() const { return m_outline; }
    GR_Contour* GetParentContour() const { return m_parent; }
    GR_Box2d const& GetBox() const { return m_box; }
    GR_Box2d const& GetInnerBox() const { return m_innerBox; }

    void InsertContour(GR_Contour* contour);
    void SetParentContour(GR_Contour* contour) { m_parent = contour; }
    void FindOutlineContour();
    bool GetLineThrough(GR_Segment2d& line, bool& vertical) const;
    bool GetPointOnComponent(GR_Point2d& p) const;
    void GetComponentStrokes(GR_StrokeSet& strokes) const;

private:
    std::vector<GR_Contour*> m_contours;
    GR_Contour* m_outline = nullptr;
    GR_Contour* m_parent = nullptr;
    GR_Box2d m_box;
    GR_Box2d m_innerBox;
};
