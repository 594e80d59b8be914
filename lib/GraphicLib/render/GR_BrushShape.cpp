/*
 * A pen tip's angle and ratio are passed on to its shape builder, which does the geometry; without
 * a builder both drawing calls do nothing.
 */
#include "GR_BrushShape.h"

#include "GR_AbstractShapeBuilder.h"
#include "VS_CanvasObj.h"

#include <memory>

namespace {

// The replay flags of a stroke segment.
constexpr unsigned char kSegmentFlags = 9;

} // namespace

void GR_BrushShape::draw(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                         double s1) const
{
    if (!m_builder)
        return;
    // The object serves one drawing and is freed on return; it is null when the context has no
    // canvas to build on.
    std::unique_ptr<VS_CanvasObj> const object(
        m_builder->getCanvasObj(ops, p0, p1, s0, s1, m_angle, m_ratio));
    if (object)
        object->Draw(ops, nullptr, false, VS_Vector(0, 0, 0), VS_Vector(0, 0, 0), kSegmentFlags);
}

void GR_BrushShape::drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour,
                                unsigned long innerColour, float innerInset, float outerInset) const
{
    if (m_builder)
        m_builder->drawPreview(painter, rect, outerColour, innerColour, innerInset, outerInset, m_angle,
                               m_ratio);
}
