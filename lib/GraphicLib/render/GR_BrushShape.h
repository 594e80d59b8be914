#pragma once
// One tip shape of the pens: a shape builder with its angle (degrees) and
// length-to-width ratio. Draws the swept area of a stroke segment and the
// tip's preview.

#include "GR_Point2d.h"
#include "UT_Rect.h"

class CGraphicOps;
class GR_AbstractShapeBuilder;
class QPainter;

class GR_BrushShape
{
public:
    // The builder is not owned.
    explicit GR_BrushShape(GR_AbstractShapeBuilder* builder, double angle = 0.0, double ratio = 1.0)
        : m_builder(builder), m_angle(angle), m_ratio(ratio)
    {
    }

    // Draws the segment once into the context's canvas, colours as recorded.
    void draw(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1) const;
    void drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour, unsigned long innerColour,
                     float innerInset, float outerInset) const;

    GR_AbstractShapeBuilder* GetBuilder() const { return m_builder; }
    double GetAngle() const { return m_angle; }
    double GetRatio() const { return m_ratio; }

private:
    GR_AbstractShapeBuilder* m_builder; // not owned
    double m_angle;
    double m_ratio;
};
