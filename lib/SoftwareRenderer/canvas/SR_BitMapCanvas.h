#pragma once
// An off-screen canvas of the software renderer: it keeps the window, the
// matrices and the background the drawing context gives it, and writes each
// finished row of samples into its target (Compose). The renderer, not the
// canvas, draws; the builder operations of the canvas do nothing here.

#include "VS_Canvas.h"

class SR_Sampling;
struct SR_Options;

class SR_BitMapCanvas : public VS_Canvas
{
public:
    SR_BitMapCanvas() = default;

    void SetProjectionMatrixImpl(VS_Matrix const& m) override { m_projection = m; }
    void SetModelMatrixImpl(VS_Matrix const& m) override { m_model = m; }
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    VS_Matrix const& GetModelMatrix() const { return m_model; }
    void SetWindowPos(int x, int y, unsigned width, unsigned height) override;
    void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const override;
    // Stores the size; depth 24 gives 3 components, 32 or 64 give 4; any other
    // depth keeps 3 components and returns false.
    bool Create(unsigned width, unsigned height, unsigned depth) override;
    using VS_Canvas::Create;
    void SetBackground(VS_RGBA const& colour) override { m_background = colour; }
    VS_RGBA GetBackground() override { return m_background; }
    double GetZProjected() override { return 0.0; }
    void EndDraw(bool) override {}
    void ClearDepthBuffer() override {}
    void SetBlendModeImpl(BlendMode) override {}

    // Writes one finished row of samples into the target.
    virtual void Compose(SR_Options const& options, int row, SR_Sampling const& sampling) = 0;
    // The target row when Compose writes it with these options as 4-byte
    // blue-green-red pixels, the sampling's direct row; else none.
    virtual unsigned char* GetBlueGreenRedRow(SR_Options const&, int) { return nullptr; }

    int GetWidth() const { return static_cast<int>(m_width); }
    int GetHeight() const { return static_cast<int>(m_height); }
    int GetComponents() const { return m_components; }

private:
    int m_x = 0;
    int m_y = 0;
    unsigned m_width = 0;
    unsigned m_height = 0;
    int m_components = 3;
    VS_Matrix m_projection;
    VS_Matrix m_model;
    VS_RGBA m_background{0, 0, 0, 0};
};
