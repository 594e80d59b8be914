#pragma once
// The drawing surface: a view's window or an off-screen bitmap. Drawing code
// reaches it through the drawing context and emits primitives into it; the
// back ends draw them. Only the operations the layer renderer and the drawing
// context use so far are declared; the primitives are drawn at once.

#include "VS_Matrix.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

class CGraphicOps;
class VS_Shader;

class VS_Canvas
{
public:
    VS_Canvas() = default;
    VS_Canvas(VS_Canvas const&) = delete;
    VS_Canvas& operator=(VS_Canvas const&) = delete;
    virtual ~VS_Canvas() = default;

    // Primitives: Begin..., vertices and colours, EndObject. A primitive
    // without a colour of its own takes the last colour added.
    virtual void BeginPolyline() = 0;
    virtual void BeginTriangleList() = 0;
    virtual void BeginTriangleFan() = 0;
    virtual void AddVertice(VS_Vector const& vertex) = 0;
    virtual void AddColor(VS_RGBA const& colour) = 0;
    virtual void EndObject() = 0;
    virtual void SetLineWidth(float width) = 0;
    virtual void SetProjectionMatrix(VS_Matrix const& m) = 0;
    virtual void SetModelMatrix(VS_Matrix const& m) = 0;

    // Depth of the model origin after model and projection; what lies outside
    // -1..1 is not visible.
    virtual double GetZProjected() = 0;

    // Stencil layers, strictly nested inside one frame.
    virtual void BeginStencil(bool hidden, VS_Shader* shader, VS_Vector const& min, VS_Vector const& max) {}
    virtual void EndStencil() {}
    virtual void ClearStencil() {}
    // A flatten group paints each pixel once; while it is open the drawing
    // context is marked flattening, so drawings draw their top layers first.
    virtual void BeginFlatten(CGraphicOps& ops, bool flag);
    virtual void EndFlatten(CGraphicOps& ops, bool flag, VS_RGBA const& colour);
};
