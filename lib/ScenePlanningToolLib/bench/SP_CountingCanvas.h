#pragma once
// What the scene-planning benchmarks draw into: a canvas that counts the
// primitives reaching it and a renderer that counts the vector layers, so
// that a run measures the scene's drawing and not a back end's.

#include "GR_RendererAdaptor.h"
#include "VS_Canvas.h"

class SP_CountingCanvas : public VS_Canvas
{
public:
    void SetDepthMode(bool, bool) override {}
    void CanvasObjRef(VS_CanvasObjId const&, VS_Vector const&, VS_Vector const&) override {}
    void Points2Colors(unsigned, VS_Vector const*, VS_RGBA const*) override { ++primitives; }
    void Points(unsigned, unsigned, VS_Vector const*, VS_RGBA const*) override { ++primitives; }
    void RenderVertices(unsigned, unsigned, unsigned, VS_TextureCoord const*,
                        VS_CanvasTextureObj const*) override
    {
        ++primitives;
    }
    void SetProjectionMatrixImpl(VS_Matrix const& m) override { m_projection = m; }
    void SetModelMatrixImpl(VS_Matrix const& m) override { m_model = m; }
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    double GetZProjected() override { return 0.0; }

    long primitives = 0;

private:
    VS_Matrix m_model;
    VS_Matrix m_projection;
};

class SP_CountingRenderer : public GR_RendererAdaptor
{
public:
    void DrawVector(CGraphicOps&, GR_Layer const*) override { ++layers; }
    void DrawImage(CGraphicOps&, BM_ZQVBitmap*) override {}
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    void DrawText(CGraphicOps&, GR_TextLayer const*) override {}

    long layers = 0;
};
