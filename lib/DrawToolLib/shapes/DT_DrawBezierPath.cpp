/*
 * Draws its own copy of a path through a temporary layer renderer, so the source path may change
 * afterwards.
 */
#include "DT_DrawBezierPath.h"

#include "GR_LayerRenderer.h"
#include "VS_RGBA.h"

namespace DT_Util {

DT_DrawBezierPath::DT_DrawBezierPath(GR_BezierPath2d const& path) : m_path(path) {}

void DT_DrawBezierPath::Draw(CGraphicOps& ops)
{
    GR_LayerRenderer renderer;
    renderer.DrawBezierPath(ops, m_path, VS_RGBA(64, 128, 255, 255), false, 0.0f, 1.0f);
}

} // namespace DT_Util
