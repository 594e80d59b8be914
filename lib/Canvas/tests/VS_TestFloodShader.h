#pragma once
// A shader that paints the whole view in one colour: what a colour reference
// fills its shapes with in the back ends' tests.

#include "CGraphicOps.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_Matrix.h"
#include "VS_Shader.h"

class VS_TestFloodShader : public VS_Shader
{
public:
    explicit VS_TestFloodShader(VS_RGBA colour) : m_colour(colour) {}

    void Draw(CGraphicOps& ops, VS_ColorTransform*, bool, VS_Vector const&, VS_Vector const&,
              unsigned char) override
    {
        VS_CanvasObjBuilder& b = *ops.GetVisualBuilder();
        b.PushMatrix();
        b.SetModelMatrix(VS_Matrix());
        b.BeginTriangleFan();
        b.AddColor(m_colour);
        for (VS_Vector const& p :
             {VS_Vector(-1, -1, 0), VS_Vector(1, -1, 0), VS_Vector(1, 1, 0), VS_Vector(-1, 1, 0)})
            b.AddVertice(p);
        b.EndObject();
        b.PopMatrix();
    }
    unsigned UsedMemory() const override { return 0; }

private:
    VS_RGBA m_colour;
};
