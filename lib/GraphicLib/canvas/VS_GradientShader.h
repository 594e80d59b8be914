#pragma once
// Paints a palette gradient into a region with ordinary primitives (strips
// and fans with one colour per vertex, smooth shading), so it works on every
// back end that draws primitives. The region is in the gradient's own space:
// a linear gradient runs along x (position t at x = t), a radial one from the
// origin (position t at distance t).

#include "CM_StyleId.h"
#include "VS_RGBA.h"
#include "VS_Shader.h"

class CM_Color;
class VS_CanvasObjBuilder;

class VS_GradientShader : public VS_Shader
{
public:
    // The colour is not owned.
    explicit VS_GradientShader(CM_Color* colour);

    // Smooth shading on, the gradient for the region, smooth shading off.
    void Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
              VS_Vector const& max, unsigned char flags) override;
    // Linear: the region widened to cover the whole ramp in x; radial: the
    // square of the farthest corner's distance.
    bool GetStencilRegion(VS_Vector const& min, VS_Vector const& max, VS_Vector& outMin,
                          VS_Vector& outMax) const override;
    unsigned UsedMemory() const override { return 100; }

    void DrawLinearGradient(CGraphicOps& ops, VS_ColorTransform* transform, VS_Vector const& min,
                            VS_Vector const& max);
    void DrawCircularGradient(CGraphicOps& ops, VS_ColorTransform* transform, VS_Vector const& min,
                              VS_Vector const& max);
    // A disc (innerRadius 0) or ring of 256 points blending inner into outer.
    static void DrawCircle(VS_CanvasObjBuilder& builder, float innerRadius, float outerRadius, VS_RGBA inner,
                           VS_RGBA outer);

private:
    bool IsLinear() const;
    // The style the context resolves for the colour's id.
    CM_StyleId StyleFor(CGraphicOps const& ops) const;

    CM_Color* m_colour; // not owned
};
