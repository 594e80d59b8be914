#pragma once
// Turns a layer of a vector drawing into a recorded canvas object and draws
// it: the filled regions (triangulated, or as paths on back ends that fill
// paths) in the order of their colour ids, then the visible lines (round
// capped and joined triangle fans, or polylines when thin). The object is
// kept in the canvas object cache under the layer's id and layer scale,
// recoloured in place for palette changes and picking passes, and replayed
// through the context's colour transform. Also draws the single paths and
// outlines that tools and the outline mode show.
//
// Not reentrant: the fields are scratch space shared by every operation, and
// one renderer must not run two builds, or an outline inside a build, at once.

#include "GR_BezierPathDiscretizer.h"
#include "GR_Box2d.h"
#include "GR_LayerDrawOrder.h"
#include "GR_Point2d.h"
#include "GR_QZTriangulation.h"
#include "GR_Vector2d.h"
#include "VS_ColorTransform.h"
#include "VS_RGBA.h"

#include <map>
#include <memory>
#include <vector>

class CGraphicOps;
class GR_BezierPath2d;
class GR_Color;
class GR_Contour;
class GR_GraphicOpsColorTransform;
class GR_Layer;
class GR_LayerRendererColorRefData;
class GR_LineStyle;
class GR_TextLayer;
class GR_VectorStroke;
class VS_CanvasObj;
class VS_CanvasObjBuilder;
class VS_Shader;

class GR_LayerRenderer
{
public:
    // Where a flattened stroke lies in the vertex pool.
    struct DiscretizedVectorStrokeInfo
    {
        unsigned first = 0;
        unsigned count = 0;
    };
    // A drawable contour and the key of its flat object.
    using ContourElem = GR_LayerDrawOrder::Contour;
    using ContourCol = std::vector<ContourElem>;

    // Replays a recorded layer through the context's colour transform.
    class ColorTransform : public VS_ColorTransform
    {
    public:
        explicit ColorTransform(GR_GraphicOpsColorTransform* transform) : m_transform(transform) {}
        bool ShadeTexture() const override;
        bool DrawTexture() const override;
        void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) override;
        VS_RGBA ApplyColorTransform(VS_RGBA const& colour) override;
        bool NeedReference() override { return false; }
        void SetReference(unsigned int) override {}
        CM_ColorId_t GetColorId() override { return CM_ColorId_t(0); }

    protected:
        GR_GraphicOpsColorTransform* m_transform; // not owned
    };

    GR_LayerRenderer();
    GR_LayerRenderer(GR_LayerRenderer const&) = delete;
    GR_LayerRenderer& operator=(GR_LayerRenderer const&) = delete;
    virtual ~GR_LayerRenderer();

    // Draws the layer: replays its cached object, recording it first when no
    // object of a near enough scale is cached or the layer changed. Nothing
    // when the layer lies outside the visible depth, or for a pen layer while
    // a clip effect draws its matte.
    void Draw(CGraphicOps& ops, GR_Layer const* layer);
    // Records the layer (contours, lines or both) in palette colours; the
    // caller owns the result; none when the builder cannot record.
    VS_CanvasObj* BuildCanvasObj(CGraphicOps& ops, GR_Layer const* layer, bool contours, bool strokes,
                                 double minArea);
    // Recolour a recorded layer in place: palette colours, the codes of one
    // pickable per contour and stroke group, or the code of the open pickable.
    // Nothing when the shader is not a recorded object.
    void UpdateColors(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader);
    // UpdateColors in palette colours (no transform, no picking) when the
    // recording's colours are marked dirty; nothing otherwise.
    void RefreshColors(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader);
    void ApplyDrawingPicking(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader);
    void ApplySPPicking(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader);
    // The colour id behind each key of the layer's recorded object, for
    // transforms that change colours by id.
    void InitColorRefDataForLayer(CGraphicOps& ops, GR_Layer const* layer,
                                  GR_LayerRendererColorRefData& data);

    // The context's flattening scale (times 0.8 outside drawing mode) rounded
    // down to a power of two, so that nearby zooms share one recording.
    float GetDiscretizationScale(CGraphicOps& ops) const;
    // Empties the scratch fields and takes the layer scale of the context.
    void Init(CGraphicOps& ops);
    void DiscretizeBezierPath(double scale, std::vector<GR_Point2d>& points, GR_BezierPath2d const& path);
    // Flattens the stroke into the vertex pool on first use in a build.
    DiscretizedVectorStrokeInfo GetDiscretizedStrokeInfo(GR_VectorStroke* stroke);
    // The contours with an inside colour that are not outlines, keyed from
    // ++counter in layer order, then sorted by colour id.
    void GetSortedDrawableContours(GR_Layer const* layer, ContourCol& list, unsigned& counter);
    // Inner regions of top-level components always; any other contour only
    // above minArea square device pixels.
    bool ContourIsInteresting(CGraphicOps& ops, GR_Contour const* contour, double minArea) const;
    void FeedContourPointsToCollection(GR_Contour const* contour);
    // One flat object of triangles indexing the vertex pool (the flag is not used).
    void DrawContour(CGraphicOps& ops, GR_Contour const* contour, unsigned key, bool flag, double minArea);
    // One flat object holding one path of the ring and its holes.
    void DrawHighLevelContour(CGraphicOps& ops, GR_Contour const* contour, unsigned key, bool flag,
                              double minArea);
    void DrawTrianglesOfTheContour(CGraphicOps& ops, GR_Color* insideColour, GR_Box2d const& box,
                                   std::vector<GR_QZTriangulation::Triangle> const& triangles, unsigned key);
    void RenderTriangles(VS_CanvasObjBuilder* builder,
                         std::vector<GR_QZTriangulation::Triangle> const& triangles, VS_RGBA colour);
    // Colour, hairline and half width in model units of a line style; false
    // for styles that are not shown (no line, cutter, zero-width line).
    bool GetStrokeRenderingParameter(CGraphicOps& ops, GR_LineStyle const& style, VS_RGBA& colour,
                                     bool& hairline, float& width) const;
    // One flat object: round capped and joined fans for a thick line, a
    // polyline up to 1.2 pixels wide.
    void DrawStroke(CGraphicOps& ops, DiscretizedVectorStrokeInfo& info, VS_RGBA colour, bool hairline,
                    float width, unsigned key, unsigned category);
    // The segment widened by radius with a half disc at each end (the start
    // one left out on request), as one fan.
    void DrawStrokeSegment(VS_CanvasObjBuilder* builder, std::vector<GR_Vector2d>& circle,
                           GR_Point2d const& a, GR_Point2d const& b, float radius, float z,
                           bool skipStartCap) const;
    // The rectangle of previous..current and the round join at current on the
    // outer side of the turn towards next.
    void DrawInnerStrokeSegment(VS_CanvasObjBuilder* builder, std::vector<GR_Vector2d>& circle,
                                GR_Point2d const& previous, GR_Point2d const& current, GR_Point2d const& next,
                                float radius, float z) const;

    // Drawn at once on the context's canvas.
    void DrawBezierPath(CGraphicOps& ops, GR_BezierPath2d const& path, VS_RGBA colour, bool hairline,
                        float width, float factor);
    void DrawBezierPath(CGraphicOps& ops, GR_BezierPath2d const& path, GR_LineStyle const& style,
                        float factor);
    // The stroke's flattened path as one polyline, one pixel wide, in the
    // colour given (not transformed).
    void DrawVectorStrokeCenterLine(CGraphicOps& ops, GR_VectorStroke const* stroke, VS_RGBA colour);
    // The centre lines of every stroke of the layer (an onion skin's
    // outline), kept as a picture while the layer's recording stands.
    void DrawLayerOutline(CGraphicOps& ops, GR_Layer* layer, VS_RGBA colour);
    // The contour's ring, then the outlines of its holes, in the transformed colour.
    void DrawContourOutline(CGraphicOps& ops, GR_Contour const* contour, VS_RGBA colour);
    void DrawSingleContourOutline(CGraphicOps& ops, GR_Contour const* contour, VS_RGBA colour);
    // The outline of the text layer's glyphs placed by its transform, then the
    // frame of its transformed box.
    void DrawTextLayerOutline(CGraphicOps& ops, GR_TextLayer const* textLayer, VS_RGBA colour);

    // The unit vectors round the caps and joins of thick lines: table k has
    // k + 3 of them, counter-clockwise from (1, 0).
    static std::vector<GR_Vector2d>& CircleTable(int k);
    // The layer's lines in groups of strokes connected with an equal line
    // style, in the order of each group's earliest stroke.
    static void FillAndSortStrokeCol(std::vector<std::vector<GR_VectorStroke*>>& groups,
                                     GR_Layer const* layer);

    // The vertex pool and the stroke box, for those who look at a build.
    std::vector<GR_Point2d> const& GetVertexPool() const { return m_pool; }
    GR_Box2d const& GetStrokeBox() const { return m_strokeBox; }
    double GetLayerScale() const { return m_layerScale; }

private:
    // Feeds an interesting contour with an inside colour and its holes into
    // a fresh triangulation; its inside colour, or none when there is no
    // region to draw.
    GR_Color* FeedRegion(CGraphicOps& ops, GR_Contour const* contour, double minArea, unsigned& category);
    // Reference rule of strokes in recolouring: visible ones, and zero-width
    // lines (which only picking passes show).
    bool StrokeTakesReference(CGraphicOps& ops, GR_VectorStroke const* stroke, VS_RGBA& colour) const;
    template <class Visit> static void ForEachStrokeKey(GR_LayerDrawOrder const& order, Visit visit);
    // The contours, then the strokes by group, of the order; only those of
    // the keys when given (sorted).
    template <class Contour, class Stroke>
    static void ForEachKeyed(GR_LayerDrawOrder const& order, std::vector<unsigned> const* keys,
                             Contour contour, Stroke stroke);
    void UpdateColors(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader,
                      std::vector<unsigned> const* keys);
    // The layer's draw order worked out now; the one the layer keeps (worked
    // out and kept when it keeps none).
    std::unique_ptr<GR_LayerDrawOrder> ComputeDrawOrder(GR_Layer const* layer);
    GR_LayerDrawOrder const& DrawOrderOf(GR_Layer const* layer);
    // True when only the flat objects a windowed picking pass draws were
    // recoloured (the object keeps their keys as stray).
    bool RecolourWith(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader, bool pickables);
    void StrokeLines(CGraphicOps& ops, std::vector<std::vector<GR_VectorStroke*>> const& groups,
                     unsigned counter);
    void StrokePaths(CGraphicOps& ops, std::vector<std::vector<GR_VectorStroke*>> const& groups,
                     unsigned counter);
    void DrawPoolPolyline(VS_CanvasObjBuilder& builder, VS_RGBA colour);
    void FlattenIntoPool(GR_BezierPath2d const& path, double scale);

    std::vector<int> m_indexMap;
    std::unique_ptr<GR_QZTriangulation> m_triangulation;
    double m_layerScale = 0.1;
    std::vector<GR_Point2d> m_pool;
    std::map<GR_VectorStroke*, DiscretizedVectorStrokeInfo> m_strokeMap; // looked up only, never walked
    GR_BezierPathDiscretizer m_discretizer;
    GR_Box2d m_strokeBox;
};
