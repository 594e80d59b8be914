#pragma once
// A canvas that draws by itself into a 32-bit pixel map, for colour-code
// picking: every primitive flat in one colour, no smoothing, blending or
// depth; triangles by scan conversion (bottom row left out), lines one pixel
// wide, points as squares, and clip levels through one stencil byte per
// pixel (one bit a level, so at most 8 levels; a deeper level is refused and
// draws nothing until it is cleared).

#include "BM_PixelMap.h"
#include "VS_Canvas.h"
#include "VS_ScanConverter.h"

#include <cstdint>
#include <deque>
#include <vector>

class VS_PickingCanvas : public VS_Canvas
{
public:
    static constexpr int kMaxStencilLevels = 8;
    // Larger sizes are refused by Create.
    static constexpr unsigned kMaxSide = 32767;

    enum StencilMode : std::int32_t {
        kDraw = 0,
        kWriteMask = 1,
        kClipped = 3,
        kRefused = 4, // inside a level past the eighth: nothing is drawn
    };

    VS_PickingCanvas(long width, long height, bool swapRedBlue);

    // Replaces the pixel map; false (and an empty map) for a size past kMaxSide.
    bool Create(unsigned width, unsigned height, unsigned depth) override;
    using VS_Canvas::Create;
    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void EndDraw(bool) override {}
    bool SetDamage(UT_Rect const& rect) override;
    // Red in the low byte; opaque black outside the map.
    VS_RGBA GetPixel(unsigned x, unsigned y) override;
    void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const override;
    VS_RGBA GetBackground() override { return VS_RGBA(0, 0, 0, 255); }
    bool IsDepthModeEnabled() const override { return false; }
    bool IsDepthClippingEnabled() const override { return false; }
    void ClearDepthBuffer() override {}
    void CopyOverlay() override {}
    bool RestoreOverlay() override { return false; }

    void SetProjectionMatrixImpl(VS_Matrix const& m) override;
    void SetModelMatrixImpl(VS_Matrix const& m) override;
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    double GetZProjected() override;
    void SetPointSizeImpl(float size) override { m_pointSize = size; }
    // Kept for those who save and restore them; drawing stays flat.
    void SetSmoothingImpl(bool smoothing) override { m_smoothing = smoothing; }
    void SetTransparencyImpl(bool transparency) override { m_transparency = transparency; }

    void SetArrays(VS_Vector const* vertices, VS_RGBA const* colours) override;
    void SetArray(VS_Vector const* vertices, unsigned long count, VS_RGBA colour) override;
    void SetColor(VS_RGBA colour) override { m_singleColour = colour; }
    void ClearArrays() override;
    void RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const* coords,
                        VS_CanvasTextureObj const* texture) override;
    void RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices) override;
    void Points(unsigned count, unsigned colourCount, VS_Vector const* vertices,
                VS_RGBA const* colours) override;

    void BeginStencil(bool colourLess, VS_Shader*, VS_Vector const&, VS_Vector const&) override;
    void EndStencil() override;
    void ClearStencil() override;

    int GetStencilLevel() const { return m_stencilLevel; }
    StencilMode GetStencilMode() const { return m_stencilMode; }
    // The drawing interface, for owners that draw without a context.
    using VS_Canvas::GetBuilder;

private:
    VS_ScanConverter::Pixel Project(VS_Vector const& v) const;
    VS_ScanConverter::Pixel VertexAt(unsigned index) const { return Project(m_vertices[index]); }
    void Triangle(VS_ScanConverter::Pixel a, VS_ScanConverter::Pixel b, VS_ScanConverter::Pixel c);
    void Line(VS_ScanConverter::Pixel a, VS_ScanConverter::Pixel b);
    void Span(int y, int xa, int xb);
    void Plot(int x, int y);
    void WritePixel(std::uint32_t* pixel, std::uint8_t* stencil);
    void RebuildFullMatrix();
    // The damaged rectangle within the map, or the whole map.
    UT_Rect WritableRect() const;

    bool m_swapOnReadBack;
    VS_Vector const* m_vertices = nullptr;
    VS_RGBA const* m_colours = nullptr;
    VS_RGBA m_singleColour{0, 0, 0, 255};
    std::uint32_t m_current = 0;
    int m_stencilLevel = 0;
    StencilMode m_stencilMode = kDraw;
    std::deque<StencilMode> m_savedModes;
    int m_refusedLevels = 0;
    BM_PixelMap<BM_PixelRgba32> m_pixels;
    unsigned m_width = 0;
    unsigned m_height = 0;
    // Pixels a frame may write, right and bottom edges outside; empty for
    // the whole map.
    UT_Rect m_damage;
    VS_Matrix m_projection;
    VS_Matrix m_model;
    VS_Matrix m_device;
    VS_Matrix m_full;
    double m_projectedDepth;
    std::vector<std::uint8_t> m_stencil; // made on first use
    std::uint8_t m_stencilReference = 0;
    std::uint8_t m_stencilMask = 0;
    bool m_colourLessClip = false;
    VS_ScanConverter m_scan{true};
};
