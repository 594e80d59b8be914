#pragma once
// A canvas that rasterizes into a one-bit bitmap, for tracing a freshly drawn
// stroke into contours: triangle fans and polylines only, each pixel covered
// or not. Shares the scan conversion of the picking canvas, without cutting
// at row 0 and without a device matrix: the caller's matrices map straight
// to pixel columns and rows. Spans that start left of column 0 are dropped.

#include "BM_PixelMap.h"
#include "VS_Canvas.h"
#include "VS_ScanConverter.h"

#include <array>
#include <cstdint>

class VS_VectorizationCanvas : public VS_Canvas
{
public:
    // Larger sizes are refused by Create.
    static constexpr unsigned kMaxSide = 32767;

    VS_VectorizationCanvas(long width, long height);

    // Replaces the bitmap; false (and an empty bitmap) for a size past kMaxSide.
    bool Create(unsigned width, unsigned height, unsigned depth) override;
    using VS_Canvas::Create;
    // Still owned by the canvas; the leftmost pixel in the highest bit of a byte.
    BM_PixelMap<BM_Pixel1>& GetBitmap() { return m_bitmap; }

    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void EndDraw(bool) override {}
    void SetWindowPos(int, int, unsigned, unsigned) override {}
    void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const override;
    // A covered pixel reads (1, 1, 1, 255); an empty one or one outside opaque black.
    VS_RGBA GetPixel(unsigned x, unsigned y) override;
    VS_RGBA GetBackground() override { return VS_RGBA(0, 0, 0, 255); }
    bool IsDepthModeEnabled() const override { return false; }
    bool IsDepthClippingEnabled() const override { return false; }
    void CopyOverlay() override {}
    bool RestoreOverlay() override { return false; }

    void SetProjectionMatrixImpl(VS_Matrix const& m) override;
    void SetModelMatrixImpl(VS_Matrix const& m) override;
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    double GetZProjected() override;

    void SetArrays(VS_Vector const* vertices, VS_RGBA const*) override { m_vertices = vertices; }
    void SetArray(VS_Vector const* vertices, unsigned long, VS_RGBA) override { m_vertices = vertices; }
    void ClearArrays() override { m_vertices = nullptr; }
    // Triangle fans and polylines; every other primitive draws nothing.
    void RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const* coords,
                        VS_CanvasTextureObj const* texture) override;

    // The drawing interface, for owners that draw without a context.
    using VS_Canvas::GetBuilder;

    // Sets the bits of columns xa to xb of row y, within the rules above.
    void FillSpan(int y, int xa, int xb);

private:
    VS_ScanConverter::Pixel Project(VS_Vector const& v);

    VS_Vector const* m_vertices = nullptr;
    BM_PixelMap<BM_Pixel1> m_bitmap;
    VS_Matrix m_projection;
    VS_Matrix m_model;
    double m_projectedDepth;
    VS_ScanConverter m_scan{false};
    // m_masks[s][e]: the bits s to e of a byte, bit 0 leftmost.
    std::array<std::array<std::uint8_t, 8>, 8> m_masks{};
};
