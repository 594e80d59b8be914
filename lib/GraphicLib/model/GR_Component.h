#pragma once
// A connected set of strokes with its contours: the outline runs around the
// outside, each inner contour encloses one face. A component inside a face of
// another hangs from that face's contour.

#include "GR_Box2d.h"
#include "GR_Segment2d.h"
#include "GR_StrokeSet.h"

#include <cstdint>
#include <set>
#include <vector>

class GR_Contour;
class GR_Layer;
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

    // The creation order of the component's first stroke: components are
    // made and nested in this order.
    std::uint64_t GetFirstSerial() const { return m_firstSerial; }
    // Whether a stroke of the component, or its place in the nesting, changed
    // since the layer's journal of changes was last taken.
    bool IsChanged() const { return m_changed; }
    // Whether a change of strokes took the component apart (it goes at the
    // layer's next update).
    bool IsDissolved() const { return m_dissolved; }
    // Enters the component in its layer's journal of changes.
    void NoteChange();

private:
    // The layer keeps its components across changes of other components
    // (GR_LayerTopology.cpp).
    friend class GR_Layer;

    std::vector<GR_Contour*> m_contours;
    GR_Contour* m_outline = nullptr;
    GR_Contour* m_parent = nullptr;
    GR_Box2d m_box;
    GR_Box2d m_innerBox;
    GR_Layer const* m_layer = nullptr;
    std::uint64_t m_firstSerial = 0;
    double m_parentNearest = 0.0; // the nearest crossing that chose the parent contour
    std::size_t m_liveIndex = 0;  // among the layer's components
    bool m_dissolved = false;     // its strokes left it; deleted at the next update
    bool m_changed = false;
};
