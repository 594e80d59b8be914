#pragma once
// An anchor of a path with its two tangent handles: the line through the
// first handle, the anchor and the second handle, a blue disc on each
// handle, and the anchor's square on top (red when it is the one being
// placed, white otherwise).

#include "DT_DrawBezierPath.h"
#include "DT_DrawPoint.h"

#include <cstdint>

namespace DT_Util {

class DT_DrawAnchorPoint : public CCanvasObj
{
public:
    enum Style : std::int32_t { kPlain = 0, kCurrent = 1 };

    DT_DrawAnchorPoint(GR_Point2d const& anchor, GR_Point2d const& firstHandle,
                       GR_Point2d const& secondHandle, Style style);

    void Draw(CGraphicOps& ops) override;
    DT_DrawBezierPath const& GetHandleLine() const { return m_handleLine; }
    DT_DrawPoint const& GetAnchorMarker() const { return m_anchor; }

private:
    DT_DrawBezierPath m_handleLine;
    DT_DrawPoint m_firstHandle;
    DT_DrawPoint m_secondHandle;
    DT_DrawPoint m_anchor;
};

} // namespace DT_Util
