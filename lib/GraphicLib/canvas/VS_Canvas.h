#pragma once
// The drawing surface: a view's window or an off-screen bitmap on which the
// builder's operations take effect. Adds to the builder the target, the
// frame brackets, the background, pixel read-back, the depth buffer, a stack
// of stencil layers (clipping masks, colour references, flatten groups),
// bordered points, logic operations and the overlay hooks. Back ends derive
// from it. The builder is a non-public base: drawing code receives the
// builder from the drawing context, owners of a canvas use this interface.

#include "SmPtr.h"
#include "UT_Rect.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_CanvasObjId.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

class CGraphicOps;
class PL_Window;
class QImage;
class VS_Shader;

class VS_Canvas : protected VS_CanvasObjBuilder
{
public:
    // Raster operations applied when pixels are written.
    enum LogicOp : int {
        Clear = 0,
        Copy = 1, // logic operations off
        Noop = 2,
        Set = 3,
        CopyInverted = 4,
        Invert = 5,
        AndReverse = 6,
        OrReverse = 7,
        And = 8,
        Or = 9,
        Nand = 10,
        Nor = 11,
        Xor = 12,
        Equiv = 13,
        AndInverted = 14,
        OrInverted = 15
    };
    // States of a stencil layer.
    enum StencilLayer : int {
        Shown = 1,
        Hidden = 2,
        Closed = 3 // in use as a mask
    };

    // Out of line, where VS_Shader is complete: the drawn recordings it
    // deletes would otherwise lose their destructors.
    VS_Canvas();
    ~VS_Canvas() override;

    // The drawing interface of this canvas.
    VS_CanvasObjBuilder& GetBuilder() { return *this; }

    // Binds the canvas to a window; back ends keep the widget.
    virtual bool Create(PL_Window const& window);
    // The viewport in pixels.
    virtual void SetWindowPos(int x, int y, unsigned width, unsigned height) {}
    virtual void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const {}
    // An off-screen bitmap target; false when unsupported.
    virtual bool Create(unsigned width, unsigned height, unsigned depth) { return false; }
    // Starts a frame; false when the canvas cannot draw now, and then the
    // caller draws nothing and does not call EndDraw.
    virtual bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) { return false; }
    virtual void EndDraw(bool) {}
    // Limits the frames begun from now on to a rectangle of window pixels
    // (y down, right and bottom edges outside): clearing and drawing touch it
    // alone and the rest keeps its picture. An empty rectangle lifts the
    // limit. A canvas that cannot keep its picture outside answers false and
    // goes on drawing whole frames.
    virtual bool SetDamage(UT_Rect const& rect) { return rect.IsEmpty(); }
    virtual void SetBackground(VS_RGBA const& colour) {}
    virtual VS_RGBA GetBackground() { return VS_RGBA(0, 0, 0, 255); }
    // True interpolates per-vertex colours across a primitive.
    virtual void SetSmoothShading(bool smooth) {}
    // Depth of the model origin after model and projection; what lies outside
    // -1..1 is not visible.
    virtual double GetZProjected() = 0;
    virtual void SetSmoothing(bool smoothing) { VS_CanvasObjBuilder::SetSmoothing(smoothing); }
    virtual VS_RGBA GetPixel(unsigned x, unsigned y) { return VS_RGBA(0, 0, 0, 0); }
    virtual void ClearDepthBuffer() {}
    virtual bool IsBackEqFront() { return false; }
    // Stencil layers, strictly nested inside one frame.
    virtual void BeginStencil(bool hidden, VS_Shader* shader, VS_Vector const& min, VS_Vector const& max) {}
    virtual void EndStencil() {}
    virtual void ClearStencil() {}
    // A flatten group paints each pixel once; while it is open the drawing
    // context is marked flattening.
    virtual void BeginFlatten(CGraphicOps& ops, bool flag);
    virtual void EndFlatten(CGraphicOps& ops, bool flag, VS_RGBA const& colour);
    virtual void CopyOverlay() {}
    virtual bool RestoreOverlay() { return false; }
    // In a frame, lays a picture of the whole viewport (32-bit, opaque, rows
    // from the top) over it pixel for pixel, whatever the matrices; false,
    // nothing drawn, when the canvas cannot or the picture is not the
    // viewport's size.
    virtual bool DrawPicture(QImage const& picture) { return false; }
    virtual void SetLogicOp(LogicOp op) {}

    // What a recorded layer's picture depends on besides the canvas's own
    // state (matrices, viewport, smoothing): the layer, its recording's
    // serial, the replay flags and the colour transform (channels, wash).
    struct LayerPictureKey
    {
        VS_CanvasObjId layer = 0;
        unsigned long long serial = 0;
        unsigned char flags = 0;
        float multipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float offsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // What a wash paints the layer with beyond the channels (light
        // tables, onion skins, highlights): its kind (0 for none), factor,
        // alpha factor and colour.
        unsigned char washKind = 0;
        float wash = 0.0f;
        float washAlpha = 1.0f;
        unsigned long washColour = 0;
        // The centre lines of the layer's strokes drawn in its place (an
        // onion skin's outline): their colour and the scale they were
        // flattened at; 0 for the layer drawn.
        unsigned long outlineColour = 0;
        float outlineScale = 0.0f;
        // The recording itself, whose extent a new picture may keep to.
        VS_Shader const* recording = nullptr;
        // The key of a recording (a VS_Shader) replayed with these flags
        // under no colour transform.
        template <class Recording>
        static LayerPictureKey Of(VS_CanvasObjId layer, Recording const& recording, unsigned char flags)
        {
            LayerPictureKey key;
            key.layer = layer;
            key.serial = recording.GetSerial();
            key.flags = flags;
            key.recording = &recording;
            return key;
        }
        // Alike but for the recording's address.
        bool operator==(LayerPictureKey const& other) const
        {
            return layer == other.layer && serial == other.serial && flags == other.flags &&
                   std::memcmp(multipliers, other.multipliers, sizeof multipliers) == 0 &&
                   std::memcmp(offsets, other.offsets, sizeof offsets) == 0 && washKind == other.washKind &&
                   wash == other.wash && washAlpha == other.washAlpha && washColour == other.washColour &&
                   outlineColour == other.outlineColour && outlineScale == other.outlineScale;
        }
    };
    // Canvases that keep the pictures of layers between frames, so that a
    // frame redraws only the layers that changed. DrawLayerPicture draws the
    // kept picture of the key and answers true, or answers false and then
    // the caller replays the layer; BeginLayerPicture before that replay
    // answers true when the canvas takes the replay into a new picture,
    // which EndLayerPicture draws and keeps. Both answer false by default.
    virtual bool DrawLayerPicture(LayerPictureKey const& key) { return false; }
    virtual bool BeginLayerPicture(LayerPictureKey const& key) { return false; }
    virtual void EndLayerPicture() {}
    // Between the replay and EndLayerPicture of a layer over a mark:
    // BeginLayerPictureOverMark answers true when the canvas wants the
    // replay once more, drawn with the layers since the mark on their own,
    // so that the picture can be laid over the mark wherever it moves;
    // EndLayerPictureOverMark closes it. False by default.
    virtual bool BeginLayerPictureOverMark() { return false; }
    virtual void EndLayerPictureOverMark() {}
    // The layer from its kept picture, else drawn by draw() and kept when
    // the canvas can. While an object is being recorded the layer goes into
    // it.
    template <class Draw> void DrawAsLayerPicture(LayerPictureKey const& key, Draw&& draw)
    {
        if (IsRecording()) {
            draw();
            return;
        }
        if (DrawLayerPicture(key))
            return;
        bool const picture = BeginLayerPicture(key);
        draw();
        if (!picture)
            return;
        if (BeginLayerPictureOverMark()) {
            draw();
            EndLayerPictureOverMark();
        }
        EndLayerPicture();
    }
    // A mark (a peg's current-frame mark or its ghosts, several a frame),
    // drawn in its place every frame while the pictures of the layers over
    // it stay: BeginLayerMark answers true when the canvas keeps its run
    // through the mark, which EndLayerMark closes. Both false by default.
    virtual bool BeginLayerMark(LayerPictureKey const& key) { return false; }
    virtual void EndLayerMark() {}
    // Drawing made on the fly that changes frame after frame but covers
    // little, drawn in its place: the layers over it keep coming from their
    // pictures as long as none of them reaches where it drew.
    template <class Draw> void DrawAsLayerMark(Draw&& draw)
    {
        if (!KeepsLayerPictures() || IsRecording()) {
            draw();
            return;
        }
        bool const mark = BeginLayerMark(MarkKey());
        draw();
        if (mark)
            EndLayerMark();
    }
    // True while a frame is open on a canvas that keeps layer pictures.
    virtual bool KeepsLayerPictures() const { return false; }
    // Drawing made on the fly between layers (the box of a text layer's or
    // a bitmap's outline) as a layer picture keyed by what it draws: each
    // frame records it, and the n-th such drawing of a frame keeps the
    // recording of the n-th of the frame before when the two came out alike,
    // and with it the serial its picture's key compares. Drawn directly on a
    // canvas that keeps no pictures.
    template <class Draw> void DrawRecordedAsLayerPicture(CGraphicOps& ops, Draw&& draw)
    {
        if (!KeepsLayerPictures() || IsRecording() || !Begin(false)) {
            draw();
            return;
        }
        draw();
        LayerPictureKey key;
        if (VS_Shader* recording = KeepDrawnRecording(End(), key))
            DrawAsLayerPicture(key, [&] { ReplayDrawn(ops, *recording); });
    }

    // Builder operations a canvas answers itself.
    void SetDepthMode(bool depthMode, bool depthClipping) override {}
    // Records a reference to a cached shader; only while recording.
    void CanvasObjRef(VS_CanvasObjId const& id, VS_Vector const& min, VS_Vector const& max) override;
    // Bordered points: an outer square in each point's first colour and an
    // inner one, two pixels smaller, in its second.
    void Points2Colors(unsigned count, VS_Vector const* vertices, VS_RGBA const* colours) override;
    bool GetSmoothing() const override { return m_smoothing; }
    bool GetTransparency() const override { return m_transparency; }
    void BeginClippingMaskImpl(bool hidden) override;
    void EndClippingMaskImpl() override;
    void ClearClippingMaskImpl() override;
    void BeginColorRefImpl(VS_ColorTransform* transform, unsigned flags, VS_CanvasObjId const& id,
                           VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                           VS_Matrix const& matrix) override;
    void EndColorRefImpl(VS_ColorTransform* transform, unsigned flags, CGraphicOps& ops) override;

    // Width and height from GetWindowPos.
    std::pair<unsigned, unsigned> GetDimension() const;
    // Stencil bits of the open layers; layer i owns bit 1 << i.
    unsigned GetStencilWriteMask() const;
    unsigned GetStencilFunctionMask() const;
    unsigned GetStencilFunctionValue() const;

    int GetDrawCount() const { return m_drawCount; }
    // A picking canvas takes the draw count of the canvas it pictures, so
    // that its image is known to match that canvas's frame.
    void SetDrawCount(int count) { m_drawCount = count; }
    bool IsCreated() const { return m_created; }
    float GetPointSize() const { return m_pointSize; }
    std::deque<int> const& GetStencilLayers() const { return m_stencilLayers; }
    VS_CanvasObjId GetReferenceId() const { return m_referenceId; }
    VS_RGBA GetReferenceColor() const { return m_referenceColour; }

protected:
    // Stencil layer bookkeeping for back ends: push 1 or 2, close the top,
    // pop it.
    void PushStencilLayer(bool hidden) { m_stencilLayers.push_back(hidden ? Hidden : Shown); }
    void CloseStencilLayer();
    void PopStencilLayer();

    float m_pointSize = 1.0f;
    int m_drawCount = 0;
    bool m_created = false;
    bool m_smoothing = false;
    bool m_transparency = true;
    int m_stencilState = 0;
    std::deque<int> m_stencilLayers;

private:
    friend class CGraphicOps;

    // The recording of this frame's next drawing made on the fly, or the
    // one kept from the frame before when alike; none for an empty one.
    VS_Shader* KeepDrawnRecording(VS_CanvasObj* made, LayerPictureKey& key);
    static void ReplayDrawn(CGraphicOps& ops, VS_Shader& recording);
    // Marks stand in a run by their kind alone: one key for all.
    LayerPictureKey MarkKey();

    // The recordings of the frame before's drawings made on the fly, in
    // order, each under an id of its own.
    std::vector<std::pair<VS_CanvasObjId, SmPtr<VS_Shader>>> m_drawn;
    int m_drawnFrame = -1;
    std::size_t m_drawnNext = 0;
    VS_CanvasObjId m_markId = 0;
    VS_CanvasObjId m_referenceId = 0;
    VS_RGBA m_referenceColour{0, 0, 0, 255};
    VS_Vector m_referenceMin;
    VS_Vector m_referenceMax;
    VS_Matrix m_referenceMatrix;
};
