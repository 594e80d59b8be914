/*
 * Composes an anchor marker from one path and three point markers, all built in the constructor
 * and drawn in a fixed order.
 */
#include "DT_DrawAnchorPoint.h"

#include "Sg_BuilLinkedLine.h"

namespace DT_Util {

DT_DrawAnchorPoint::DT_DrawAnchorPoint(GR_Point2d const& anchor, GR_Point2d const& firstHandle,
                                       GR_Point2d const& secondHandle, Style style)
    : m_handleLine(Sg_BuilLinkedLine(firstHandle, anchor, secondHandle)),
      m_firstHandle(firstHandle, DT_DrawPoint::kHandle, true),
      m_secondHandle(secondHandle, DT_DrawPoint::kHandle, true),
      m_anchor(anchor, style == kCurrent ? DT_DrawPoint::kSelected : DT_DrawPoint::kPlain, false)
{
}

// The order sets the stacking: the discs cover the line's ends, and the square stays visible when
// a handle lies on the anchor.
void DT_DrawAnchorPoint::Draw(CGraphicOps& ops)
{
    m_handleLine.Draw(ops);
    m_firstHandle.Draw(ops);
    m_secondHandle.Draw(ops);
    m_anchor.Draw(ops);
}

} // namespace DT_Util
