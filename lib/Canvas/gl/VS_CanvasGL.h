#pragma once
// The OpenGL back end of the canvas interface: canvas operations and the
// replay of recorded objects become fixed-function OpenGL 1.x calls on a
// compatibility context. State set while no frame is open is stored and
// pushed to GL by the next BeginDraw; GL is touched only inside a frame or
// after making this canvas current. Window binding (which context, which
// framebuffer) belongs to the derived class. Bitmaps are cut into textured
// tiles (VS_BitmapRenderGL) recorded into the object being built.

#include "VS_Canvas.h"

#include <cstdint>
#include <memory>

class VS_CanvasGL : public VS_Canvas
{
public:
    VS_CanvasGL();
    ~VS_CanvasGL() override;

    // This back end has no off-screen canvas.
    static VS_Canvas* CreateBitmapCanvas() { return nullptr; }

    // Makes the canvas's GL context current; false when it cannot.
    virtual bool Current() = 0;

    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void EndDraw(bool swap) override;
    // Kept by the scissor test of the frames begun from now on.
    bool SetDamage(UT_Rect const& rect) override;
    void SetWindowPos(int x, int y, unsigned width, unsigned height) override;
    void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const override;
    void SetBackground(VS_RGBA const& colour) override { m_background = colour; }
    VS_RGBA GetBackground() override { return m_background; }
    void SetSmoothShading(bool smooth) override;
    double GetZProjected() override;
    // Rows count from the bottom, as GL reads them.
    VS_RGBA GetPixel(unsigned x, unsigned y) override;
    void ClearDepthBuffer() override;
    void BeginStencil(bool hidden, VS_Shader* shader, VS_Vector const& min, VS_Vector const& max) override;
    void EndStencil() override;
    void ClearStencil() override;
    void CopyOverlay() override;
    bool RestoreOverlay() override;
    void SetLogicOp(LogicOp op) override;

    void SetDepthMode(bool depthMode, bool depthClipping) override;
    bool IsDepthModeEnabled() const override { return m_depthEnabled; }
    bool IsDepthClippingEnabled() const override { return m_depthClipping; }
    void SetProjectionMatrixImpl(VS_Matrix const& m) override;
    void SetModelMatrixImpl(VS_Matrix const& m) override;
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    void SetDepthTestImpl(DepthMode mode) override;
    DepthMode GetDepthTest() override;
    void SetBlendModeImpl(BlendMode mode) override;
    void SetSmoothingImpl(bool smoothing) override;
    void SetTransparencyImpl(bool transparency) override;
    void SetDepthImpl(bool) override {}
    void SetLineWidthImpl(float width) override;
    void SetPointSizeImpl(float size) override;

    void SetArrays(VS_Vector const* vertices, VS_RGBA const* colours) override;
    void SetArray(VS_Vector const* vertices, unsigned long count, VS_RGBA colour) override;
    void SetColor(VS_RGBA colour) override;
    void ClearArrays() override;
    void RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const* coords,
                        VS_CanvasTextureObj const* texture) override;
    void RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices) override;
    void Points(unsigned count, unsigned colourCount, VS_Vector const* vertices,
                VS_RGBA const* colours) override;
    // Records the bitmap as textured tiles no larger than the driver's limit
    // (and than maxTextureSize when it is positive).
    void AddBitmapImpl(BM_Bitmap const& bitmap, int maxTextureSize) override;

    // A new texture name bound to GL_TEXTURE_2D; EndTexture unbinds it and
    // hands it over as a canvas texture.
    void BeginTexture();
    VS_CanvasTextureObj* EndTexture();
    // One texture of level 0 from pixels whose rows start on 4-byte
    // boundaries; the bitmap upload's only way to GL.
    virtual VS_CanvasTextureObj* UploadTexture(unsigned width, unsigned height, int internalFormat,
                                               unsigned format, void const* pixels);
    // One textured quad into the object being built: texture coordinates
    // (s0, t0)-(s1, t1) over the image fractions (x0, y0)-(x1, y1), first row
    // at the top of the unit square centred on the origin.
    virtual void RenderOneTile(VS_CanvasTextureObj* texture, float s0, float t0, float s1, float t1, float x0,
                               float y0, float x1, float y1);

    // Window pixels into bytes (RGBA or RGB, rows padded to 4 bytes), and back
    // at the lower left corner of the window.
    void GetBuffer(int x, int y, unsigned width, unsigned height, bool alpha, void* bytes);
    void PutBuffer(int x, int y, unsigned width, unsigned height, bool alpha, void const* bytes);

    bool IsDrawing() const { return m_drawing; }
    bool HasOverlay() const { return static_cast<bool>(m_overlay); }
    // The owners' drawing interface, for code that draws without a context.
    using VS_Canvas::GetBuilder;

    static bool s_openGLBugsChecked;
    // True: colour writes are switched with the colour mask; false: with the
    // draw buffer.
    static bool s_alternateDisableBackBuffer;
    static VS_CanvasGL* m_pCurrentCanvas;

protected:
    // Where colour goes: the bound framebuffer object's colour attachment,
    // or the window's back buffer.
    static unsigned DrawTarget();
    // The front buffer's equivalent for reading.
    static unsigned FrontTarget();
    void MakeCurrentIfNeeded();
    void CheckForOpenGLBugs();
    void CopyFrontToBackBuffer();

private:
    void ColourWrites(bool on);
    void ApplyStencilMasks();
    void ApplyDepthFunction();
    void ForgetArrays();
    void ApplyDamage();

    std::unique_ptr<unsigned char[]> m_overlay;
    VS_Matrix m_projection;
    VS_Matrix m_model;
    VS_RGBA m_background{0, 0, 0, 0};
    UT_Rect m_damage;
    bool m_depthEnabled = false;
    bool m_depthClipping = true;
    bool m_drawing = false;
    bool m_colourWritesOn = true;
    int m_x = 0;
    int m_y = 0;
    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_textureName = 0;
    double m_projectedDepth;
    VS_Vector const* m_lastVertices = nullptr;
    VS_RGBA const* m_lastColours = nullptr;
    bool m_vertexArrayOn = false;
    bool m_colourArrayOn = false;
};
