#pragma once
// The OpenGL back end of the canvas interface: canvas operations and the
// replay of recorded objects become fixed-function OpenGL 1.x calls on a
// compatibility context. State set while no frame is open is stored and
// pushed to GL by the next BeginDraw; GL is touched only inside a frame or
// after making this canvas current. Window binding (which context, which
// framebuffer) belongs to the derived class. Bitmaps are cut into textured
// tiles (VS_BitmapRenderGL) recorded into the object being built.

#include "VS_Canvas.h"
#include "VS_LayerPictureChain.h"

#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QOpenGLContext;
class QOpenGLContextGroup;

// Everything a layer's picture depends on.
struct VS_GLPictureKey
{
    VS_Canvas::LayerPictureKey layer;
    float projection[16];
    float model[16];
    int depthTest;
    int blendMode;
    float lineWidth;
    float pointSize;
    bool smoothing;
    bool transparency;
    bool depthEnabled;
    bool depthClipping;
    bool smoothTextures;
    // The depth buffer was cleared since the layer before.
    bool depthCleared;
    bool operator==(VS_GLPictureKey const& other) const;
};
// What the frame's framebuffer held after a layer where the layer drew:
// its drawn bounds in framebuffer pixels (x, y, width, height; empty for a
// layer that drew nothing). Depth and stencil are kept only when the layer
// wrote them; elsewhere they are those of the pictures below.
struct VS_GLPicture
{
    VS_GLPictureKey key;
    int area[4] = {0, 0, 0, 0};
    unsigned colour = 0;
    // The packed depth and stencil buffer too, and then no stencil.
    unsigned depth = 0;
    unsigned stencil = 0;
    bool keepsDepth = false;
    bool keepsStencil = false;
    // The stencil bits the layer wrote, and those it cleared over the
    // whole view.
    unsigned stencilBits = 0;
    unsigned stencilCleared = 0;
    std::size_t bytes = 0;
    // The state the layer's drawing left.
    float current[4];
    float lineWidth = 1.0f;
    // Every recording sets the shading before it draws.
    bool smoothShading = false;
    // Where the layer reached (its area; the whole view when it cleared
    // depth or stencil everywhere) and where the marks below it reached.
    VS_LayerPictureReach reach;
    VS_LayerPictureReach under;
    // A mark's entry, without a picture.
    bool mark = false;
    // Where the layers over the last mark below began in the run.
    std::size_t floor = 0;
};

class VS_CanvasGL : public VS_Canvas, private VS_LayerPictureStore<VS_GLPicture>
{
    using Pictures = VS_LayerPictureChain<VS_GLPictureKey, VS_GLPicture>;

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
    bool DrawPicture(QImage const& picture) override;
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

    // Layer pictures, as on the QPainter canvas. Each full frame that starts
    // alike (cleared to the same background over the same viewport of the
    // same framebuffer) keeps, after each layer it draws, a copy of the
    // framebuffer where that layer drew (its vertices' bounds on the view,
    // widened by the line width and the smoothing's margin): colour, and
    // the depth and stencil the layer wrote, multisampled as the framebuffer
    // is, for as long as nothing but layers was drawn. The next frame copies
    // back, for the deepest run of layers that came alike (same recording,
    // matrices, colours and state), each pixel from the last picture of the
    // run covering it, in place of drawing them, and draws the rest: its
    // pixels, and what later drawing tests against, are those of drawing
    // every layer.
    bool DrawLayerPicture(LayerPictureKey const& key) override;
    bool BeginLayerPicture(LayerPictureKey const& key) override;
    void EndLayerPicture() override;
    bool BeginLayerMark(LayerPictureKey const& key) override;
    void EndLayerMark() override;
    // Layers with a kept picture, and how many layers frames took from them.
    std::size_t GetLayerPictureCount() const { return m_pictures.Size(); }
    long GetLayerPicturesDrawn() const { return m_pictures.Drawn(); }
    // The bytes the pictures of all OpenGL canvases keep.
    static std::size_t GetLayerPictureBytes() { return Pictures::Bytes(); }
    // On by default; off draws every layer.
    void SetKeepLayerPictures(bool keep);
    bool KeepsLayerPictures() const override { return m_keepPictures && m_drawing; }
    // All OpenGL canvases keep at most this many bytes of pictures.
    static constexpr std::size_t kLayerPictureBudget = Pictures::kBudget;
    // Frees the pictures; their buffers go when a context of the share group
    // is current.
    void DropLayerPictures();
    void BeginColorRefImpl(VS_ColorTransform* transform, unsigned flags, VS_CanvasObjId const& id,
                           VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                           VS_Matrix const& matrix) override;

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
    // Internal formats and samples of the bound framebuffer's buffers.
    struct PictureFormats
    {
        int colour = 0;
        int depth = 0;
        int stencil = 0; // 0 too when the depth buffer holds the stencil
        int samples = 0;
        bool operator==(PictureFormats const& other) const;
    };
    // False when pictures do not apply now (a stencil layer open, a logic
    // operation, no frame).
    bool PictureKeyFor(LayerPictureKey const& key, VS_GLPictureKey& out);
    bool ReadPictureFormats(PictureFormats& out);
    // The bytes of the picture's buffers, of the chain's formats.
    std::size_t PictureBytes(VS_GLPicture const& shot) const;
    // Copies one rectangle of the frame's framebuffer (x, y, width, height)
    // to or from the same place of a picture, of the buffers in mask.
    void BlitPicture(VS_GLPicture const& shot, bool intoPicture, int const* rect, unsigned mask);
    void LayDownPicture(VS_GLPicture const* run, std::size_t from, std::size_t count,
                        VS_LayerPictureReach const& mark) override;
    // The cover so far in whole framebuffer pixels inside the viewport
    // (x0, y0, x1, y1); false when empty.
    bool CoverPixels(int out[4]) const;
    void ResetCover();
    // Widens the drawn bounds of the open picture or mark by vertices under
    // the present matrices (all of them, or those indices) drawn as
    // primitives of that kind, or to the whole viewport; notes the depth
    // and stencil written.
    void Cover(VS_Vector const* vertices, unsigned count, unsigned kind,
               std::uint32_t const* indices = nullptr);
    // The chain's viewport cut into the cells a reach tells.
    VS_LayerPictureReach::Grid ReachGrid() const;
    // The cells the primitives of the points in m_coverPoints reach.
    void CoverCells(unsigned kind, unsigned count, float margin);
    void CoverWhole();
    void CoverView();
    void CoverStencilClear(unsigned bits);
    void FreePicture(VS_GLPicture const& shot) override;
    // At the start of a whole cleared frame: follow the chain when the frame
    // starts as its first did, else start a new one.
    void FollowChain();
    // Lays down the picture standing for the layers not drawn, and a depth
    // clear that came after them, before anything else reaches GL; Touch
    // also counts a drawing operation.
    void LayDownPending();
    void Touch();
    // True when a depth clear comes between layers of the chain and is left
    // for the next drawing.
    bool DeferDepthClear();

    Pictures m_pictures{*this};
    // What the chain's first frame started from.
    // The context the chain was made in, and its share group, which owns
    // the pictures' renderbuffers.
    QPointer<QOpenGLContext> m_chainContext;
    QPointer<QOpenGLContextGroup> m_chainGroup;
    int m_chainFramebuffer = 0;
    int m_chainViewport[4] = {0, 0, 0, 0};
    VS_RGBA m_chainBackground{0, 0, 0, 0};
    PictureFormats m_chainFormats;
    unsigned m_scratchFramebuffer = 0;
    // The open picture's drawn bounds in framebuffer pixels (x0, y0, x1,
    // y1; none while x0 > x1), and whether its layer wrote depth or stencil.
    float m_cover[4] = {0.0f, 0.0f, -1.0f, -1.0f};
    VS_LayerPictureReach m_coverCells;
    std::vector<float> m_coverPoints;
    bool m_coverDepth = false;
    bool m_coverStencil = false;
    unsigned m_coverStencilBits = 0;
    unsigned m_coverStencilCleared = 0;
    bool m_depthClearPending = false;
    bool m_keepPictures = true;
    int m_logicOp = Copy;
    bool m_smoothShading = true;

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
