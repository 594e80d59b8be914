#pragma once
// The QPainter back end of the canvas interface (the program's "CoreGraphics"
// renderer, type 13): every operation becomes QPainter paths on a raster
// image. A window canvas draws into the picture of its widget's window
// (VS_CGWindowSurface) through the shared window context that a
// SetCurrentCGContext scope opens; a bitmap canvas owns its image and its
// painter. Points go model -> projection -> viewport into window pixels
// counted from the bottom left, and the painter flips y once.
//
// One colour per primitive: per-vertex colours, depth, blend modes, logic
// operations and point lists keep the empty defaults. Filled shapes arrive
// as paths (SupportHighLevelContour), so clipping masks, flatten groups and
// colour references work by path clipping.

#include "VS_Canvas.h"
#include "VS_LayerPictureChain.h"

#include <QImage>
#include <QPainterPath>
#include <QPointer>

#include <memory>
#include <vector>

class QGradient;
class QPainter;
class QWidget;

// Everything a layer's picture depends on.
struct VS_CGPictureKey
{
    VS_Canvas::LayerPictureKey layer;
    float matrix[16];
    QRect area; // device pixels, y down
    bool smoothing;
    bool transparency;
    bool antialias;
    float lineWidth;
    bool operator==(VS_CGPictureKey const& other) const;
};
struct VS_CGPicture
{
    VS_CGPictureKey key;
    QImage image; // the viewport after the layer
    std::size_t bytes = 0;
    VS_RGBA current, fill, stroke;
    float lineWidth = 1.0f;
    // Where the layer drew and where the marks below it reached, in window
    // pixels counted from the bottom.
    VS_LayerPictureReach reach;
    VS_LayerPictureReach under;
    // Over a mark: the layers since the mark drawn on their own over a
    // see-through viewport, and the cells two of their shapes reached, where
    // laying it over other pixels may come out apart from drawing them.
    QImage alone;
    VS_LayerPictureReach crowded;
    // A mark's entry, without a picture.
    bool mark = false;
    // Where the layers over the last mark below began in the run.
    std::size_t floor = 0;
};

class VS_CanvasCG : public VS_Canvas, private VS_LayerPictureStore<VS_CGPicture>
{
    using Pictures = VS_LayerPictureChain<VS_CGPictureKey, VS_CGPicture>;

public:
    // A window canvas; Create(PL_Window) gives it its widget.
    VS_CanvasCG();
    // A bitmap canvas of that size (premultiplied RGBA).
    VS_CanvasCG(long width, long height, bool antialias);
    ~VS_CanvasCG() override;

    // The shared window context: open only inside a SetCurrentCGContext scope.
    static QPainter* s_context;
    // A painter on the image with y flipped (origin at the bottom left);
    // none when the image cannot be painted.
    static QPainter* BeginContext(QImage& image);
    static void EndContext(QPainter* context);

    bool Create(PL_Window const& window) override;
    // (Re)makes the bitmap; the depth is ignored. The viewport becomes the
    // bitmap.
    bool Create(unsigned width, unsigned height, unsigned depth) override;
    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void EndDraw(bool) override;
    bool SetDamage(UT_Rect const& rect) override;
    void SetBackground(VS_RGBA const& colour) override { m_background = colour; }
    VS_RGBA GetBackground() override { return m_background; }
    void SetWindowPos(int x, int y, unsigned width, unsigned height) override;
    void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const override;
    double GetZProjected() override;
    // The premultiplied pixel at column x of row y, rows from the top;
    // opaque black outside the bitmap or on a window canvas.
    VS_RGBA GetPixel(unsigned x, unsigned y) override;
    bool DrawPicture(QImage const& picture) override;
    bool SupportHighLevelContour() const override { return true; }

    void SetProjectionMatrixImpl(VS_Matrix const& m) override;
    void SetModelMatrixImpl(VS_Matrix const& m) override;
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    void SetTransparencyImpl(bool transparency) override { m_transparency = transparency; }
    void SetSmoothingImpl(bool smoothing) override { m_smoothing = smoothing; }
    void SetLineWidthImpl(float width) override { m_lineWidth = width; }
    void SetPointSizeImpl(float size) override { m_pointSize = size; }
    void SetColor(VS_RGBA colour) override;
    void SetArray(VS_Vector const* vertices, unsigned long count, VS_RGBA colour) override;
    // Binds the vertices; each primitive takes the colour of its first vertex.
    void SetArrays(VS_Vector const* vertices, VS_RGBA const* colours) override;
    void ClearArrays() override;
    void SetFillColorImpl(VS_RGBA const& colour) override { m_fill = colour; }
    void SetStrokeColorImpl(VS_RGBA const& colour) override { m_stroke = colour; }

    void RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const* coords,
                        VS_CanvasTextureObj const* texture) override;
    void RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices) override;
    void AddEllipseImpl(VS_Vector const& min, VS_Vector const& max) override;
    void FillPathImpl() override;
    void StrokePathImpl() override;
    void FillAndStrokePathImpl() override;
    void SetClippingPathImpl() override;
    void ClearClippingPathImpl() override;

    void BeginStencil(bool hidden, VS_Shader* shader, VS_Vector const& min, VS_Vector const& max) override;
    void EndStencil() override;
    void ClearStencil() override;
    void BeginFlatten(CGraphicOps& ops, bool on) override;
    void EndFlatten(CGraphicOps& ops, bool on, VS_RGBA const& colour) override;
    void BeginColorRefImpl(VS_ColorTransform* transform, unsigned flags, VS_CanvasObjId const& id,
                           VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                           VS_Matrix const& matrix) override;
    void EndColorRefImpl(VS_ColorTransform* transform, unsigned flags, CGraphicOps& ops) override;

    // Layer pictures. Each full frame that starts alike (cleared to the
    // same background over the same viewport) keeps, after each layer it
    // draws, the picture of the viewport so far, for as long as nothing but
    // layers was drawn. The next frame lays down the picture of the deepest
    // run of layers that came alike (same recording, transform, colours and
    // state) in place of drawing them, and draws the rest: the pixels are
    // those of drawing every layer, and a frame costs what changed and what
    // lies over it.
    bool DrawLayerPicture(LayerPictureKey const& key) override;
    bool BeginLayerPicture(LayerPictureKey const& key) override;
    void EndLayerPicture() override;
    bool BeginLayerMark(LayerPictureKey const& key) override;
    void EndLayerMark() override;
    bool BeginLayerPictureOverMark() override;
    void EndLayerPictureOverMark() override;
    // Layers with a kept picture, and how many layers frames took from them.
    std::size_t GetLayerPictureCount() const { return m_pictures.Size(); }
    long GetLayerPicturesDrawn() const { return m_pictures.Drawn(); }
    // On by default; off draws every layer.
    void SetKeepLayerPictures(bool keep);
    bool KeepsLayerPictures() const override { return m_keepPictures && m_drawing; }
    // All canvases keep at most this many bytes of pictures.
    static constexpr std::size_t kLayerPictureBudget = Pictures::kBudget;

    // For the shaders: the gradient's own space (axial from (0, 0) to (1, 0),
    // radial from the origin to radius 1) laid into the model space over the
    // whole clip; the image into the unit square of the model space.
    void DrawGradient(QGradient const& gradient);
    void DrawTextureImage(QImage const& image);

    // The outline of a triangle strip of count vertices: the odd vertices
    // backwards, then the even ones forwards.
    static std::vector<unsigned> StripOutline(unsigned count);
    // The viewport matrix: normalised device coordinates to window pixels.
    VS_Matrix const& GetViewportMatrix() const { return m_viewport; }
    // Model * projection * viewport.
    VS_Matrix const& GetFinalMatrix();
    bool IsDrawing() const { return m_drawing; }
    // The owners' drawing interface, for code that draws without a context.
    using VS_Canvas::GetBuilder;

private:
    QPointF Device(VS_Vector const& v);
    QColor Colour(VS_RGBA const& colour) const;
    void FillPolygon(QPointF const* points, int count);
    void StrokePolyline(QPointF const* points, int count);
    QPainterPath& CurrentPath();
    void ReleasePath() { m_path.reset(); }
    void Save();
    void Restore();
    void SetViewportMatrix();
    template <class At> void FillStrip(unsigned count, At at);

    // The key of the layer in the present state; false when pictures do
    // not apply now (a clip, a stencil or a path open, flattening).
    bool PictureKeyFor(LayerPictureKey const& key, VS_CGPictureKey& out);
    void LayDownPicture(VS_CGPicture const* run, std::size_t from, std::size_t count,
                        VS_LayerPictureReach const& mark) override;
    bool LaysOver(VS_CGPicture const& shot, VS_LayerPictureReach const& marks) const override;
    void DropPictures();
    // An operation between layers: a change of state that draws nothing
    // itself (a clip, a stencil), or drawing that reaches anywhere, or only
    // the shape of the points (window pixels from the bottom; closed: its
    // inside too) or the path, with room for the pen and smoothing.
    void Touch();
    void TouchEverywhere();
    void Touch(QPointF const* points, int count, bool closed);
    void Touch(QPainterPath const& path);
    void TouchTwice(QPainterPath const& path);
    // Lines thinner than this the painter draws segment by segment.
    static constexpr float kThickLine = 1.5f;
    bool Covering() const { return !m_overMark && (m_pictures.Open() || m_pictures.MarkOpen()); }
    VS_LayerPictureReach::Grid ReachGrid() const;

    // What the first frame of the chain started from.
    QRect m_chainArea;
    VS_RGBA m_chainBackground;
    QPaintDevice const* m_chainDevice = nullptr;
    Pictures m_pictures{*this};
    bool m_keepPictures = true;
    // Where the open layer picture's layer or the open mark drew so far,
    // and where two of its shapes did.
    VS_LayerPictureReach m_cover;
    VS_LayerPictureReach m_coverCrowded;
    // The state a layer over a mark began in, for its drawing on its own
    // into m_overMarkImage, while m_overMark.
    struct LayerState
    {
        VS_RGBA current, fill, stroke;
        float lineWidth = 1.0f;
        VS_Vector const* vertices = nullptr;
        VS_RGBA const* colours = nullptr;
        VS_Matrix projection, model;
    };
    LayerState m_layerBegun;
    LayerState m_layerEnded;
    bool m_overMark = false;
    bool m_overMarkDrawn = false;
    QImage m_overMarkImage;
    std::unique_ptr<QPainter> m_overMarkContext;
    QPainter* m_frameContext = nullptr;
    LayerState State() const;
    void SetState(LayerState const& state);

    QPointer<QWidget> m_widget;
    QPainter* m_context = nullptr;
    QImage m_bitmap;
    std::unique_ptr<QPainter> m_ownContext;
    std::unique_ptr<QPainterPath> m_path;
    QPainterPath m_flattenPath;
    VS_Vector const* m_vertices = nullptr;
    VS_RGBA const* m_colours = nullptr;
    VS_RGBA m_background{0, 0, 0, 255};
    VS_RGBA m_stroke{0, 0, 0, 255};
    VS_RGBA m_fill{0, 0, 0, 255};
    VS_RGBA m_current{0, 0, 0, 255};
    float m_lineWidth = 1.0f;
    bool m_antialias = true;
    bool m_flattening = false;
    std::vector<QPainterPath> m_stencilPaths;
    int m_x = 0;
    int m_y = 0;
    unsigned m_width = 0;
    unsigned m_height = 0;
    QRectF m_viewportRect;
    // Window pixels of the viewport (y down) a frame is limited to; empty
    // for all of them.
    UT_Rect m_damage;
    VS_Matrix m_projection;
    VS_Matrix m_model;
    VS_Matrix m_viewport;
    VS_Matrix m_final;
    bool m_finalValid = false;
    bool m_drawing = false;
    int m_saved = 0;
    double m_projectedDepth;
    VS_CanvasObjId m_colourRefId = 0;
    VS_Vector m_colourRefMin;
    VS_Vector m_colourRefMax;
    VS_Matrix m_colourRefMatrix;
};
