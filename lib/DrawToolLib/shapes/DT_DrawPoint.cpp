/*
 * Draws one marker at a model position, with its size passed to the fixed-size helpers and its
 * colours picked from the style at each draw.
 */
#include "DT_DrawPoint.h"

#include "CGraphicOps.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"
#include "VU_Utils.h"

namespace {

VS_RGBA const kPointBlue(64, 128, 255, 255);
VS_RGBA const kPointWhite(255, 255, 255, 255);
VS_RGBA const kPointRed(255, 0, 0, 255);

} // namespace

namespace DT_Util {

DT_DrawPoint::DT_DrawPoint(GR_Point2d const& position, Style style, bool circle)
    : m_style(style), m_circle(circle), m_position(position)
{
}

void DT_DrawPoint::Draw(CGraphicOps& ops)
{
    // Squares get 5, or 6 while picking; discs get one more, so 6 or 7.
    const double size = ops.m_pickingMode == CGraphicOps::kDrawingPicking ? 6.0 : 5.0;
    const VS_RGBA outline = m_style == kSelected ? kPointRed : kPointBlue;
    // Only the plain style has a fill that differs from its outline.
    const VS_RGBA fill = m_style == kPlain ? kPointWhite : outline;
    const VS_Vector at(static_cast<float>(m_position.x), static_cast<float>(m_position.y), 0.0f);
    if (m_circle)
        VU_Utils::DrawFixedSizeFilledCircle(ops, at, outline, fill, size + 1.0);
    else
        VU_Utils::DrawFixedSizeFilledSquare(ops, at, 0.0, outline, fill, size);
}

} // namespace DT_Util
