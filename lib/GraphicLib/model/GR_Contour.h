#pragma once
// One closed boundary walk of a layer's graph: from a stroke end, take the
// right turn at the joint and run along that stroke to its other end, until
// the start returns. Every stroke end lies on exactly one contour.

#include "GR_Box2d.h"
#include "GR_Color.h"
#include "GR_Constants.h"
#include "GR_Segment2d.h"
#include "GR_StrokeAccess.h"
#include "GR_StrokeSet.h"
#include "UT_SharedPtr.h"

#include <set>
#include <vector>

class GR_BezierPath2d;
class GR_Component;

class GR_Contour
{
public:
    explicit GR_Contour(GR_StrokeAccess start);

    // The element after an end of a ring.
    static GR_StrokeAccess GetNext(GR_StrokeAccess const& end);

    GR_Box2d const& GetBox() const { return m_box; }
    GR_StrokeAccess const& GetStart() const { return m_start; }
    GR_Component* GetComponent() const { return m_component; }
    void SetComponent(GR_Component* component) { m_component = component; }
    std::vector<GR_Component*> const& GetChildren() const { return m_children; }
    void AddChild(GR_Component* child) { m_children.push_back(child); }
    std::vector<GR_Component*>& GetChildList() { return m_children; }

    bool IsOutlineContour() const;
    UT_SharedPtr<GR_Color> const& GetInsideColor() const { return m_start.GetInsideColor(); }
    void SetContourColor(UT_SharedPtr<GR_Color> const& color) const;
    void SetContourAndChildrenColor(UT_SharedPtr<GR_Color> const& color) const;
    // Adds the strokes along the ring (and along the outlines of the children).
    void GetContourStrokes(GR_StrokeSet& strokes) const;
    void GetContourAndChildrenStrokes(GR_StrokeSet& strokes) const;
    GR_Box2d GetInnerBox() const;
    int GetIntersections(GR_Segment2d const& segment, std::vector<GR_Segment2d::Intersection>& out) const;
    bool GetLineThrough(GR_Segment2d& line, bool& vertical) const;
    // A point on the boundary is not contained; nearest receives the x of the
    // nearest crossing of the ray to the right.
    bool IsContaining(GR_Point2d const& p, GR_Constants::FillType fill, double* nearest = nullptr) const;
    bool IsContaining(GR_BezierPath2d const& path, GR_Constants::FillType fill) const;
    bool IsOutside(GR_BezierPath2d const& path, GR_Constants::FillType fill) const;

    // Calls f(end) for every element of the ring from the start.
    template <class F> void ForEachEnd(F f) const
    {
        GR_StrokeAccess end = m_start;
        do {
            f(end);
            end = GetNext(end);
        } while (end != m_start && !end.IsEmpty());
    }

private:
    GR_Box2d m_box;
    GR_StrokeAccess m_start;
    GR_Component* m_component = nullptr;
    std::vector<GR_Component*> m_children;
};
