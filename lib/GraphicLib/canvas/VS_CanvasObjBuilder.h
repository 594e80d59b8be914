#pragma once
// The one drawing interface of the program. Drawing code emits its geometry
// and state changes here. Without an open object (immediate mode) each
// operation goes at once to a virtual implementation operation that a back
// end overrides; between Begin and End every operation is recorded into a
// VS_CanvasObj instead, to be replayed later. The builder itself draws
// nothing: its implementation operations are empty or give fixed defaults.

#include "VS_ArrayType.h"
#include "VS_CanvasObjId.h"
#include "VS_CanvasTextureObj.h"
#include "VS_ColorRef.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"
#include "VS_TextureCoord.h"
#include "VS_Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class BM_Bitmap;
class CGraphicOps;
class GR_Point2d;
class VS_CanvasObj;
class VS_ColorTransform;

class VS_CanvasObjBuilder
{
public:
    // As OpenGL's depth functions.
    enum DepthMode : int { Nearer = 0, NearerOrEqual = 1, Equal = 2, Farther = 3, Always = 4, Never = 5 };
    enum BlendMode : int {
        Normal = 0,           // colour channels blended, alpha kept
        ReplaceAlpha = 1,     // alpha channel only
        DestinationAlpha = 2, // colour channels blended by the destination's alpha
        MultiplyAlpha = 3     // destination alpha times source alpha, colours kept
    };
    // Primitive kinds, as given to the back end and stored in records.
    enum Kind : unsigned {
        IndexedTriangleSet = 23,
        IndexedTriangleFan = 24,
        IndexedTriangleStrip = 25,
        IndexedLineSet = 26,
        IndexedPolyline = 27,
        TriangleList = 28,
        TriangleFan = 29,
        TriangleStrip = 30,
        LineList = 31,
        Polyline = 32,
        PointList = 33,
        PointColors = 34,
        PathKind = 37,
        SubPathKind = 38
    };

    // One entry of the graphic state stack.
    struct GraphicState
    {
        DepthMode depthTest = NearerOrEqual;
        bool matricesOnly = true;
        bool depthMode = false;
        bool depthClipping = false;
        bool transparency = true;
        bool smoothing = false;
        VS_Matrix model;
        VS_Matrix projection;
    };

    VS_CanvasObjBuilder();
    VS_CanvasObjBuilder(VS_CanvasObjBuilder const&) = delete;
    VS_CanvasObjBuilder& operator=(VS_CanvasObjBuilder const&) = delete;
    // Deletes an object still open.
    virtual ~VS_CanvasObjBuilder();

    // Implementation operations: a back end overrides what it supports.
    // A back end answering true receives filled contours as paths.
    virtual bool SupportHighLevelContour() const { return false; }
    virtual void SetDepthMode(bool depthMode, bool depthClipping) = 0;
    virtual void CanvasObjRef(VS_CanvasObjId const& id, VS_Vector const& min, VS_Vector const& max) = 0;
    virtual void AddBitmapImpl(BM_Bitmap const& bitmap, int maxTextureSize) {}
    // Binds vertices with one colour per vertex.
    virtual void SetArrays(VS_Vector const* vertices, VS_RGBA const* colours) {}
    // Binds vertices with one colour.
    virtual void SetArray(VS_Vector const* vertices, unsigned long count, VS_RGBA colour) {}
    // Colour of the next primitive when colours are not per vertex.
    virtual void SetColor(VS_RGBA colour) {}
    virtual void ClearArrays() {}
    virtual void RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const* coords,
                                VS_CanvasTextureObj const* texture)
    {
    }
    virtual void RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices) {}
    // Pairs of colours per point: a bordered point.
    virtual void Points2Colors(unsigned count, VS_Vector const* vertices, VS_RGBA const* colours) = 0;
    virtual void Points(unsigned count, unsigned colourCount, VS_Vector const* vertices,
                        VS_RGBA const* colours)
    {
    }
    virtual void SetProjectionMatrixImpl(VS_Matrix const& m) = 0;
    virtual void SetModelMatrixImpl(VS_Matrix const& m) = 0;
    virtual void SetDepthTestImpl(DepthMode mode) {}
    virtual void SetBlendModeImpl(BlendMode mode) {}
    virtual void SetSmoothingImpl(bool smoothing) {}
    virtual void SetTransparencyImpl(bool transparency) {}
    virtual void SetDepthImpl(bool depth) {}
    virtual void SetLineWidthImpl(float width) {}
    virtual void SetPointSizeImpl(float size) {}
    virtual void GetProjectionMatrix(VS_Matrix& m) const {}
    virtual void GetModelMatrix(VS_Matrix& m) const {}
    virtual bool IsDepthModeEnabled() const { return false; }
    virtual bool IsDepthClippingEnabled() const { return false; }
    virtual bool GetSmoothing() const { return false; }
    virtual bool GetTransparency() const { return true; }
    virtual DepthMode GetDepthTest() { return Never; }
    virtual void BeginClippingMaskImpl(bool hidden) {}
    virtual void EndClippingMaskImpl() {}
    virtual void ClearClippingMaskImpl() {}
    virtual void BeginColorRefImpl(VS_ColorTransform* transform, unsigned flags, VS_CanvasObjId const& id,
                                   VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                                   VS_Matrix const& matrix)
    {
    }
    virtual void EndColorRefImpl(VS_ColorTransform* transform, unsigned flags, CGraphicOps& ops) {}
    virtual void FillPathImpl() {}
    virtual void StrokePathImpl() {}
    virtual void SetClippingPathImpl() {}
    virtual void ClearClippingPathImpl() {}
    virtual void FillAndStrokePathImpl() {}
    virtual void SetFillColorImpl(VS_RGBA const& colour) {}
    virtual void SetStrokeColorImpl(VS_RGBA const& colour) {}
    virtual void AddEllipseImpl(VS_Vector const& min, VS_Vector const& max) {}

    // State operations: recorded while an object is open, applied otherwise.
    void SetTransparency(bool transparency);
    void SetSmoothing(bool smoothing);
    void SetDepth(bool depth);
    void SetDepthTest(DepthMode mode);
    void SetBlendMode(BlendMode mode);
    void SetLineWidth(float width);
    void SetPointSize(float size);
    void SetProjectionMatrix(VS_Matrix const& m);
    void SetModelMatrix(VS_Matrix const& m);
    // m applies first, in the object's own space.
    void AddModelMatrix(VS_Matrix const& m);
    // m applies after the projection.
    void AddPostProjectionMatrix(VS_Matrix const& m);
    // Matrices only.
    void PushMatrix();
    void PopMatrix();
    // Matrices, depth settings, transparency and smoothing.
    void SaveGraphicState();
    // The top entry is applied and popped, whichever operation pushed it.
    void RestoreGraphicState();
    void BeginClippingMask(bool hidden);
    void EndClippingMask();
    void ClearClippingMask(VS_Vector const& min, VS_Vector const& max);
    void FillPath();
    void StrokePath();
    void FillAndStrokePath();
    void SetFillColor(VS_RGBA const& colour);
    void SetStrokeColor(VS_RGBA const& colour);
    // The ellipse inscribed in the box joins the current path.
    void AddEllipse(VS_Vector const& min, VS_Vector const& max);
    // Immediate: whether the box can be visible in the view. Recording: opens
    // a flat object that a replay skips when out of view or not in its
    // categories, and that recolouring finds by key; true.
    bool BeginFlatObject(VS_Vector const& min, VS_Vector const& max, unsigned int key,
                         unsigned char category);
    void EndFlatObject();
    // While recording only: the shapes up to EndColorRef are filled with the
    // shader of the id (flag 16 of a replay) or drawn in their own colours.
    void BeginColorRef(VS_Vector const& min, VS_Vector const& max, VS_CanvasObjId const& id,
                       VS_RGBA const& colour, VS_Matrix const& matrix);
    void EndColorRef();

    // Recording. A nested Begin reports on standard output and discards the
    // unfinished object.
    bool Begin(bool colourPerVertex);
    // The recorded object; the caller owns it.
    VS_CanvasObj* End();
    bool IsRecording() const { return m_object != nullptr; }

    // Primitives: Begin..., vertices, colours, indices, EndObject.
    void BeginPolyline();
    void BeginLineList();
    void BeginPointList();
    void BeginTriangleList();
    void BeginTriangleStrip();
    void BeginTriangleFan();
    void BeginIndexedTriangleSet();
    void BeginPath();
    void BeginSubPath();
    void AddVertice(VS_Vector const& vertex);
    void AddVertices(GR_Point2d const* points, int count);
    // Becomes the current colour; inside a primitive it is also appended, so
    // several calls give one colour per vertex.
    void AddColor(VS_RGBA const& colour);
    void AddTextureCoord(VS_TextureCoord const& coord);
    // Takes the texture; the recorded object shares it from then on.
    void AddTexture(VS_CanvasTextureObj const* texture);
    void AddTexture(VS_CanvasTextureHandle const& texture);
    void AddIndex(int index);
    // Indexed primitives of a group share vertices added once, after their
    // indices.
    void BeginGroupOfIndexedPrimitives();
    void EndGroupOfIndexedPrimitives();
    void ReserveVerticeSpace(int) {}
    void EndObject();
    // Into the open object, as textures no larger than the preference
    // "Renderer"/"textureReductionSize".
    void AddBitmap(BM_Bitmap const& bitmap);

    // Recolours a recorded object in place (this builder's colour order).
    bool ChangeColors(VS_CanvasObj* object, VS_ArrayType<VS_ColorRef>& refs);

    // Model matrix * projection matrix, cached until a matrix changes.
    VS_Matrix const& GetWorld2NormalizedDeviceMatrix();

    VS_RGBA GetCurrentColor() const { return m_colour; }
    bool SwapsRedBlue() const { return m_swapRedBlue; }
    std::size_t GetGraphicStateDepth() const { return m_states.size(); }

protected:
    // Back ends call this whenever their model or projection matrix changes.
    void InvalidateWorld2NormalizedDevice() { m_world2DeviceValid = false; }
    // Derived canvases that store colours in blue-green-red order.
    void SetSwapRedBlue(bool swap) { m_swapRedBlue = swap; }
    // Appends a record to the open object; false without one.
    template <class R> bool AppendRecord(R const& record)
    {
        return AppendRecordBytes(&record, sizeof record);
    }
    bool AppendRecordBytes(void const* record, std::size_t size);

    DepthMode m_depthTest = NearerOrEqual;
    BlendMode m_blendMode = Normal;

private:
    void StartPrimitive(unsigned kind);
    void ApplyState(GraphicState const& state);
    void PushState(bool matricesOnly);
    void PopState();
    void ClearBuilderArrays();
    bool BoxVisible(VS_Vector const& min, VS_Vector const& max);

    std::unique_ptr<VS_CanvasObj> m_object;
    VS_ArrayType<VS_Vector> m_vertices;
    VS_ArrayType<VS_RGBA> m_colours;
    VS_ArrayType<VS_TextureCoord> m_textureCoords;
    VS_ArrayType<std::uint32_t> m_indices;
    VS_ArrayType<VS_CanvasTextureHandle> m_textures;
    unsigned m_vertexStart = 0;
    unsigned m_colourStart = 0;
    unsigned m_textureCoordStart = 0;
    unsigned m_indexStart = 0;
    unsigned m_textureStart = 0;
    bool m_groupOpen = false;
    unsigned m_groupBase = 0;
    VS_RGBA m_colour{0, 0, 0, 255};
    bool m_swapRedBlue = false;
    unsigned m_kind = 0;
    VS_ArrayType<GraphicState> m_states;
    VS_ArrayType<std::uint32_t> m_flatObjects;
    bool m_world2DeviceValid = false;
    VS_Matrix m_world2Device;
};
