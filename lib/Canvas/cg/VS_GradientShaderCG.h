#pragma once
// A palette gradient drawn as one native QPainter gradient on the QPainter
// back end: axial from (0, 0) to (1, 0) or radial from radius 0 to 1 about
// the origin, padded beyond both ends. Its colours are the palette colour's
// at 256 positions, through the colour transform of the draw. Other canvases
// get the generic strips and rings.

#include "VS_GradientShader.h"

#include <QGradient>

#include <memory>

class VS_GradientShaderCG : public VS_GradientShader
{
public:
    // The colour is not owned.
    explicit VS_GradientShaderCG(CM_Color* colour);

    void Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
              VS_Vector const& max, unsigned char flags) override;

    // The gradient of the last draw; none before it or after a colour change.
    QGradient const* GetShading() const { return m_shading.get(); }

private:
    CM_Color* m_colour; // not owned
    std::unique_ptr<QGradient> m_shading;
};
