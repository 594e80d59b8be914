#pragma once
// A canvas that draws nothing and counts the vertices that reach it, for the
// benchmarks of what is recorded and replayed.

#include "VS_Canvas.h"

#include <cstddef>
#include <cstdint>

class CountingCanvas : public VS_Canvas
{
public:
    VS_CanvasObjBuilder& Builder() { return GetBuilder(); }
    void RenderVertices(unsigned, unsigned count, unsigned, VS_TextureCoord const*,
                        VS_CanvasTextureObj const*) override
    {
        vertices += count;
    }
    void RenderIndexVertices(unsigned, unsigned count, std::uint32_t const*) override { vertices += count; }
    void SetProjectionMatrixImpl(VS_Matrix const&) override {}
    void SetModelMatrixImpl(VS_Matrix const&) override {}
    double GetZProjected() override { return 0.0; }

    std::size_t vertices = 0;
};
