/*
 * Turns a layer into a recording of keyed flat objects and replays it. Draw looks for a kept
 * recording, has BuildCanvasObj make one if none fits, lets RefreshColors put palette colours
 * back, then replays it in picking codes or through the context's transform. Recording and
 * recolouring take their keys from the same GR_LayerDrawOrder, contours first and then groups of
 * strokes; if the two differed, colours would land on the wrong objects. Flattened strokes live in
 * m_pool and are referred to by index, so those indices hold only while that pool stands.
 */
#include "GR_LayerRenderer.h"

#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_ShareTextureData.h"
#include "CM_Texture.h"
#include "GR_Color.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_Component.h"
#include "GR_ConnectedLineStyles.h"
#include "GR_Contour.h"
#include "GR_GraphicNormalColorTransform.h"
#include "GR_Layer.h"
#include "GR_LayerRendererColorRefData.h"
#include "GR_LineStyle.h"
#include "GR_PickingColorTransform.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerGlyphSink.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VS_Canvas.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"
#include "VS_Framework.h"
#include "VS_TextureShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <set>

namespace {

// Lines that are not shown in a colour of their own.
VS_RGBA const kUnresolvedLine(64, 128, 255, 255);
VS_RGBA const kOpaqueBlack(0, 0, 0, 255);
// Smallest area, in square device pixels, of a hole or nested region worth recording.
constexpr double kMinContourArea = 2.0;
// Categories of flat objects: normal passes draw bit 1, picking passes bit 2.
constexpr unsigned kFilledCategory = 7;
// Without bit 1 an object is recorded but not shown: fills with no colour and zero-width lines use
// this, so that they can still be picked.
constexpr unsigned kPickOnlyCategory = 2;
constexpr unsigned kLineCategory = 3;
constexpr unsigned kPathCategory = 1;
// Replay flags: 1 normal categories, 2 picking categories, 4 through a
// transform, 16 colour references filled with their shaders.
constexpr unsigned char kDrawNormal = 1;
constexpr unsigned char kDrawPicking = 2;
constexpr unsigned char kDrawTransformed = 4;
constexpr unsigned char kDrawShaders = 16;
// Lines up to this width in pixels are polylines.
constexpr float kThinLine = 1.2f;
constexpr int kCircleTables = 25;
// World units the unit square of a default fill spans.
constexpr double kFillWidth = 5000.0;
constexpr double kFillHeight = 3500.0;

VS_RGBA ToCanvas(CM_Rgba const& c)
{
    return VS_RGBA(c.r, c.g, c.b, c.a);
}

VS_Vector ToCanvas(GR_Point2d const& p)
{
    return VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

// Red goes in the low byte and alpha is dropped: (1, 2, 3) gives 0x030201. Callers that need the
// alpha add it again themselves.
unsigned long Packed(VS_RGBA const& c)
{
    return static_cast<unsigned long>(c.r) | static_cast<unsigned long>(c.g) << 8 |
           static_cast<unsigned long>(c.b) << 16;
}

bool IsNoColor(CM_ColorId_t const& id)
{
    return id == CM_ColorId_t(-1);
}

// The colour of the pickable being drawn (the transformed black otherwise).
VS_RGBA PickingColour(CGraphicOps& ops)
{
    return ops.ApplyColor(0ul);
}

VS_CanvasObj* Recorded(VS_Shader* shader)
{
    return dynamic_cast<VS_CanvasObj*>(shader);
}

// A quarter turn counterclockwise with y up: (1, 0) gives (0, 1). Right gives the opposite vector,
// and the stroke code relies on the two being exact negatives.
GR_Vector2d Left(GR_Vector2d const& u)
{
    return GR_Vector2d(-u.y, u.x);
}

GR_Vector2d Right(GR_Vector2d const& u)
{
    return GR_Vector2d(u.y, -u.x);
}

// A negative r lands on the opposite side of p, which the bare rectangle of DrawInnerStrokeSegment
// uses to reach the left side with a right-hand vector.
GR_Point2d Along(GR_Point2d const& p, double r, GR_Vector2d const& t)
{
    return GR_Point2d(p.x + r * t.x, p.y + r * t.y);
}

void Vertex(VS_CanvasObjBuilder* builder, GR_Point2d const& p, float z)
{
    builder->AddVertice(VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), z));
}

// The fill's placement: the colour's own, or the shader's unit square
// stretched over the default fill size from the box's minimum corner.
GR_Matrix2x3 FillMatrix(GR_Color const* colour, GR_Box2d const& box)
{
    if (colour && colour->IsMatrixInitialized())
        return colour->GetMatrix();
    // Scaling comes before moving, so the box's corner is not scaled. For a minimum corner of
    // (100, 200) the unit square runs from there to (5100, 3700).
    GR_Matrix2x3 m;
    m.Identity();
    m.Scale(GR_Vector2d(kFillWidth, kFillHeight));
    m.Translate(GR_Vector2d(box.GetMin().x, box.GetMin().y));
    return m;
}

// The shader id and flat colour a fill of the palette entry shows: a
// texture's shader in black, a colour's own colour with its shader unless it
// is solid. False for an entry that is neither colour nor texture.
// A texture value read without its image shows the shared placeholder, which
// registers no shader of its own: without one its fills would stay empty. The
// first fill of such a value caches the placeholder's shader (its image lives
// as long as the process), so it draws the red and transparent checkerboard of
// a missing image on every back end, as the software renderer does.
void CacheMissingTextureImageShader(VS_CanvasObjId id)
{
    CM_ShareTextureData& placeholder = CM_ShareTextureData::GetPlaceholder();
    // Any other id belongs to a texture with an image of its own and is left alone; 0 stands for
    // no shader.
    if (id == 0 || id != static_cast<VS_CanvasObjId>(placeholder.GetCanvasId()))
        return;
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_Framework* framework = VS_Framework::Instance();
    if (!framework || cache.GetCanvasObj(id, 0.0f, 2.0f))
        return;
    VS_Shader* made = framework->CreateTextureShader(placeholder.GetBitmap());
    if (!made)
        return;
    if (auto* texture = dynamic_cast<VS_TextureShader*>(made))
        texture->SetTile(placeholder.IsTile());
    cache.AddCanvasObj(id, SmPtr<VS_Shader>(made), 0.0f);
}

bool PaletteFill(CM_StylizedColor const& entry, VS_CanvasObjId& id, VS_RGBA& colour)
{
    // Both results are set before any test, so they hold values even when false is returned.
    // MakeFillReference ignores the returned flag and relies on this: a missing entry fills in
    // opaque black with no shader.
    id = 0;
    colour = kOpaqueBlack;
    if (auto const* texture = dynamic_cast<CM_Texture const*>(entry.m_color)) {
        id = static_cast<VS_CanvasObjId>(texture->GetCanvasObjId(entry.m_style));
        CacheMissingTextureImageShader(id);
        return true;
    }
    if (auto const* solid = dynamic_cast<CM_Color const*>(entry.m_color)) {
        colour = ToCanvas(solid->GetColor(entry.m_style));
        // A solid colour keeps id 0, so its fill is the flat colour alone; other colour types also
        // name a shader, and their flat colour remains for passes that do not use shaders.
        if (solid->GetColorType() != CM_Color::kSolid)
            id = static_cast<VS_CanvasObjId>(solid->GetCanvasObjId());
        return true;
    }
    return false;
}

// What a colour reference of a filled contour carries: its shader's region,
// the canvas matrix of the fill, the shader id and the palette colour.
struct FillReference
{
    VS_Vector min, max;
    VS_Matrix matrix;
    VS_CanvasObjId id = 0;
    VS_RGBA colour{0, 0, 0, 255};
};

// Gathers what one fill needs to be drawn flat or with a shader. The region is the contour's box
// carried back into the shader's own space, while the matrix leads from that space to the layer. A
// null colour gives an entry without a palette object, hence opaque black.
FillReference MakeFillReference(CGraphicOps& ops, GR_Color const* insideColour, GR_Box2d const& box)
{
    FillReference ref;
    CM_StylizedColor const entry =
        insideColour ? ops.GetColor(insideColour->GetColorID()) : CM_StylizedColor(nullptr, CM_StyleId());
    GR_Matrix2x3 const m = FillMatrix(insideColour, box);
    GR_Matrix2x3 inverse;
    GR_Box2d region;
    // A matrix that cannot be inverted leaves the region empty, and min and max then keep their
    // default values instead of being read from an empty box.
    if (inverse.MatrixInverse(m)) {
        GR_Box2d grown = box;
        grown.Enlarge(0.1);
        GR_Point2d const& lo = grown.GetMin();
        GR_Point2d const& hi = grown.GetMax();
        // Two opposite corners would not do once the matrix rotates. Turned by 45 degrees, (0, 0)
        // and (1, 1) of a unit box fall on one axis and span no height; the other two corners add
        // 0.707 on either side.
        for (GR_Point2d const& corner : {lo, GR_Point2d(hi.x, lo.y), hi, GR_Point2d(lo.x, hi.y)})
            region.AddClosed(inverse.Transform(corner));
    }
    if (!region.IsEmpty()) {
        ref.min = ToCanvas(region.GetMin());
        ref.max = ToCanvas(region.GetMax());
    }
    ref.matrix = VS_Matrix::CreateFrom2x3(m);
    PaletteFill(entry, ref.id, ref.colour);
    return ref;
}

// Palette colours for a scope: no colour transform, no picking codes; the
// context's transform and picking mode come back at its end.
class PaletteColours
{
public:
    // The old picking mode is read in the initialiser list, before the body overwrites it.
    // Recording and recolouring run inside such a scope, because a transform or a picking code
    // active at that moment would otherwise be stored as if it were the palette colour.
    explicit PaletteColours(CGraphicOps& ops) : m_ops(ops), m_setter(ops), m_savedPicking(ops.m_pickingMode)
    {
        m_setter.Set(&m_identity);
        ops.m_pickingMode = CGraphicOps::kNoPicking;
    }
    ~PaletteColours() { m_ops.m_pickingMode = m_savedPicking; }
    PaletteColours(PaletteColours const&) = delete;
    PaletteColours& operator=(PaletteColours const&) = delete;

private:
    CGraphicOps& m_ops;
    // Must stay declared before m_setter. Members are destroyed in reverse order, so the setter
    // takes this transform out of the context while it still exists.
    GR_GraphicNormalColorTransform m_identity;
    GR_ColorTransformAutoSetter m_setter;
    int m_savedPicking;
};

} // namespace

// This adapter forwards the questions and colours of a replay to the context's transform, so the
// overrides of that transform decide what is drawn.
bool GR_LayerRenderer::ColorTransform::ShadeTexture() const
{
    return m_transform->ShadeTextures();
}

bool GR_LayerRenderer::ColorTransform::DrawTexture() const
{
    return m_transform->DrawTextures();
}

void GR_LayerRenderer::ColorTransform::ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last,
                                                           VS_RGBA* out)
{
    m_transform->ApplyColorTransform(first, last, out);
}

VS_RGBA GR_LayerRenderer::ColorTransform::ApplyColorTransform(VS_RGBA const& colour)
{
    return m_transform->ApplyColorTransform(colour);
}

GR_LayerRenderer::GR_LayerRenderer() : m_discretizer(0.1) {}

GR_LayerRenderer::~GR_LayerRenderer() = default;

// Table k holds k + 3 directions, counterclockwise from (1, 0), and k is clamped to the tables
// there are: 5 gives 8 directions, 50 gives the last table with 27. The tables are shared by all
// renderers, so callers must not change the one they get.
std::vector<GR_Vector2d>& GR_LayerRenderer::CircleTable(int k)
{
    // Built on first use and kept until the program ends.
    static std::vector<std::vector<GR_Vector2d>>* const s_tables = [] {
        auto* tables = new std::vector<std::vector<GR_Vector2d>>(kCircleTables);
        for (int t = 0; t < kCircleTables; ++t) {
            int const size = t + 3;
            // Quarter turns come out exact, so that vectors along the axes
            // fall on the side of a boundary the sweeps of the caps expect.
            auto exact = [](double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; };
            for (int i = 0; i < size; ++i) {
                double const a = static_cast<double>(i) / size * 2.0 * std::numbers::pi;
                (*tables)[t].emplace_back(exact(std::cos(a)), exact(std::sin(a)));
            }
        }
        return tables;
    }();
    return (*s_tables)[std::clamp(k, 0, kCircleTables - 1)];
}

float GR_LayerRenderer::GetDiscretizationScale(CGraphicOps& ops) const
{
    float scale = static_cast<float>(ops.GetDiscretizationScale());
    if (!ops.IsInDrawingMode())
        scale *= 0.8f;
    // Keep sign and exponent: the largest power of two not above the value.
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(scale) & 0xFF800000u);
}

// Starts a recording. The stroke map holds index ranges into the pool, so both are emptied
// together, and the scale is fixed here so that strokes shared by several objects are flattened
// alike.
void GR_LayerRenderer::Init(CGraphicOps& ops)
{
    m_triangulation = std::make_unique<GR_QZTriangulation>();
    m_pool.clear();
    m_strokeMap.clear();
    m_layerScale = GetDiscretizationScale(ops);
}

void GR_LayerRenderer::DiscretizeBezierPath(double scale, std::vector<GR_Point2d>& points,
                                            GR_BezierPath2d const& path)
{
    m_discretizer.SetScale(scale);
    m_discretizer.Discretize(path, points);
}

// Flattens a stroke on first request and answers later ones from the map, so two contours on
// either side of a stroke, and the line drawn on it, use the very same points. The range is kept
// as indices because the pool may move in memory as it grows.
GR_LayerRenderer::DiscretizedVectorStrokeInfo
GR_LayerRenderer::GetDiscretizedStrokeInfo(GR_VectorStroke* stroke)
{
    auto const found = m_strokeMap.find(stroke);
    if (found != m_strokeMap.end())
        return found->second;
    DiscretizedVectorStrokeInfo info;
    // Flattening appends to the pool, so the range is the growth: with 10 points present and 5
    // added, first is 10 and count is 5.
    info.first = static_cast<unsigned>(m_pool.size());
    DiscretizeBezierPath(m_layerScale, m_pool, stroke->GetPath());
    info.count = static_cast<unsigned>(m_pool.size()) - info.first;
    m_strokeMap.emplace(stroke, info);
    return info;
}

// Keys are handed out in the layer's order and then travel with their contours through the sort.
// If A has colour 9 and B colour 4, A gets key 1 and B key 2, and the list reads B, A. Contours
// that are skipped use up no key. The counter is raised from its value on entry, so it must start
// at 0.
void GR_LayerRenderer::GetSortedDrawableContours(GR_Layer const* layer, ContourCol& list, unsigned& counter)
{
    list.clear();
    for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
        if (!(*it)->IsOutlineContour() && (*it)->GetInsideColor())
            list.push_back({*it, ++counter});
    // High words compare signed, low words unsigned: the order of the signed 64-bit value.
    std::stable_sort(list.begin(), list.end(), [](ContourElem const& a, ContourElem const& b) {
        return a.contour->GetInsideColor()->GetColorID().AsInt64() <
               b.contour->GetInsideColor()->GetColorID().AsInt64();
    });
}

// A contour that is not nested passes whatever its size. Outline contours and those inside another
// must cover more than minArea in device pixels. With 0.1 pixel per unit, an area of 300 counts as
// 3 and passes a limit of 2, while 150 counts as 1.5 and does not.
bool GR_LayerRenderer::ContourIsInteresting(CGraphicOps& ops, GR_Contour const* contour, double minArea) const
{
    if (!contour)
        return false;
    GR_Component const* component = contour->GetComponent();
    if (!contour->IsOutlineContour() && (!component || !component->GetParentContour()))
        return true;
    double const k = ops.ModelToDevice(1.0);
    return contour->GetBox().GetArea() * k * k > minArea;
}

void GR_LayerRenderer::FeedContourPointsToCollection(GR_Contour const* contour)
{
    // A ring of at most two distinct points is no region.
    unsigned points = 0;
    bool region = false;
    // This walk only counts and stops as soon as the answer is known. Neighbouring strokes share a
    // point, so each adds one less than it has: two straight strokes there and back make 1 + 1 = 2
    // points and no region.
    GR_StrokeAccess end = contour->GetStart();
    do {
        DiscretizedVectorStrokeInfo const info = GetDiscretizedStrokeInfo(end.GetStroke());
        if (info.count > 0)
            points += info.count - 1;
        if (points > 2) {
            region = true;
            break;
        }
        end = GR_Contour::GetNext(end);
    } while (end != contour->GetStart() && !end.IsEmpty());
    if (!region)
        return;

    // Each ring element is the end the walk arrives at: every stroke adds its
    // points but that one, where the next stroke starts.
    GR_TriangulationPointCollection& collection = m_triangulation->m_points;
    collection.BeginPath();
    contour->ForEachEnd([&](GR_StrokeAccess const& arrived) {
        DiscretizedVectorStrokeInfo const info = GetDiscretizedStrokeInfo(arrived.GetStroke());
        if (info.count == 0)
            return;
        // A point that repeats the one before is not added and takes no entry.
        auto add = [&](unsigned poolIndex) {
            // Comparing sizes tells whether the point was taken. Entry i of m_indexMap must name
            // the pool index of point i of the collection; an entry for a rejected point would
            // shift all later ones and bend the triangles.
            std::int32_t const before = collection.GetSize();
            collection.AddPoint(m_pool[poolIndex]);
            if (collection.GetSize() > before)
                m_indexMap.push_back(static_cast<int>(poolIndex));
        };
        // Arriving at the tail means the stroke is walked forwards. With first 10 and count 4 this
        // adds 10, 11, 12, and the other direction adds 13, 12, 11; the end left out comes from
        // the next stroke.
        if (arrived.GetExtremity() == GR_StrokeAccess::Tail)
            for (unsigned i = info.first; i + 1 < info.first + info.count; ++i)
                add(i);
        else
            for (unsigned i = info.first + info.count - 1; i > info.first; --i)
                add(i);
    });
    collection.EndPath();
}

// Feeds a contour and its holes as separate paths and returns the inside colour, or null when
// there is nothing to draw. The points stay behind in m_triangulation and the matching pool
// indices in m_indexMap, so the caller must use both before the next contour is fed. The category
// is set before the later tests and means something only when the result is not null.
GR_Color* GR_LayerRenderer::FeedRegion(CGraphicOps& ops, GR_Contour const* contour, double minArea,
                                       unsigned& category)
{
    if (!ContourIsInteresting(ops, contour, minArea) || !contour->GetInsideColor())
        return nullptr;
    GR_Color* inside = contour->GetInsideColor().get();
    category = IsNoColor(inside->GetColorID()) ? kPickOnlyCategory : kFilledCategory;
    // A fresh sweep for every contour: nothing of the last one's state leaks in.
    m_triangulation = std::make_unique<GR_QZTriangulation>();
    m_indexMap.clear();
    FeedContourPointsToCollection(contour);
    // The outer ring was rejected or collapsed, so its holes are not fed; they would otherwise be
    // taken for regions of their own.
    if (m_triangulation->m_points.GetSize() <= 2)
        return nullptr;
    // Holes are the outline contours of the child components. One too small to matter on the
    // device is left out, and the fill then simply covers it.
    for (GR_Component const* child : contour->GetChildren())
        if (!child->GetContours().empty() && ContourIsInteresting(ops, child->GetOutlineContour(), minArea))
            FeedContourPointsToCollection(child->GetOutlineContour());
    return inside;
}

// Records a fill as triangles. The triangles name pool points by index, and the points themselves
// are sent once, by BuildCanvasObj, after the last contour. This lets contours share the points of
// a common stroke.
void GR_LayerRenderer::DrawContour(CGraphicOps& ops, GR_Contour const* contour, unsigned key, bool,
                                   double minArea)
{
    unsigned category = 0;
    GR_Color* inside = FeedRegion(ops, contour, minArea, category);
    if (!inside)
        return;
    m_triangulation->Triangulate();
    // The points the triangulation added come last; they join the pool.
    GR_TriangulationPointCollection const& collection = m_triangulation->m_points;
    // With 12 points of which 2 were added, this visits 10 and 11. They have no pool index yet, so
    // each is pushed to the map and to the pool, in this order, since the pool's size before the
    // push is the new index.
    for (std::int32_t i = collection.GetSize() - m_triangulation->GetAddedPointCount();
         i < collection.GetSize(); ++i) {
        m_indexMap.push_back(static_cast<int>(m_pool.size()));
        m_pool.push_back(collection[i].point);
    }
    if (m_triangulation->m_triangles.empty())
        return;
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    GR_Box2d const& box = contour->GetBox();
    // When the builder refuses the object nothing was opened, so the return leaves no unmatched
    // end call.
    if (!builder->BeginFlatObject(ToCanvas(box.GetMin()), ToCanvas(box.GetMax()), key,
                                  static_cast<unsigned char>(category)))
        return;
    DrawTrianglesOfTheContour(ops, inside, box, m_triangulation->m_triangles, key);
    builder->EndFlatObject();
}

void GR_LayerRenderer::DrawTrianglesOfTheContour(CGraphicOps& ops, GR_Color* insideColour,
                                                 GR_Box2d const& box,
                                                 std::vector<GR_QZTriangulation::Triangle> const& triangles,
                                                 unsigned)
{
    if (!m_triangulation || m_triangulation->m_points.GetSize() == 0 || triangles.empty())
        return;
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    FillReference const ref = MakeFillReference(ops, insideColour, box);
    builder->AddColor(ref.colour);
    // The reference carries the same colour that is set just before it, so a replay without
    // shaders has a flat colour to fall back on. Its key is that of the surrounding flat object,
    // by which UpdateColors and RecolourWith later find it.
    builder->BeginColorRef(ref.min, ref.max, ref.id, ref.colour, ref.matrix);
    RenderTriangles(builder, triangles, ref.colour);
    builder->EndColorRef();
}

void GR_LayerRenderer::RenderTriangles(VS_CanvasObjBuilder* builder,
                                       std::vector<GR_QZTriangulation::Triangle> const& triangles,
                                       VS_RGBA colour)
{
    builder->BeginIndexedTriangleSet();
    builder->ReserveVerticeSpace(m_triangulation ? m_triangulation->m_points.GetSize() : 0);
    builder->AddColor(colour);
    // The triangles count points within this contour's collection, and m_indexMap turns those
    // numbers into places in the shared pool. The map must therefore still be that of the contour
    // being drawn.
    for (GR_QZTriangulation::Triangle const& t : triangles)
        for (std::int32_t i : {t.a, t.b, t.c})
            builder->AddIndex(m_indexMap[static_cast<std::size_t>(i)]);
    builder->EndObject();
}

// The counterpart of DrawContour for builders that fill paths themselves: the same feeding and the
// same reference, but the points go out as vertices and nothing is triangulated.
void GR_LayerRenderer::DrawHighLevelContour(CGraphicOps& ops, GR_Contour const* contour, unsigned key, bool,
                                            double minArea)
{
    unsigned category = 0;
    GR_Color* inside = FeedRegion(ops, contour, minArea, category);
    if (!inside)
        return;
    GR_TriangulationPointCollection const& collection = m_triangulation->m_points;
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    GR_Box2d const& box = contour->GetBox();
    if (!builder->BeginFlatObject(ToCanvas(box.GetMin()), ToCanvas(box.GetMax()), key,
                                  static_cast<unsigned char>(category)))
        return;
    FillReference const ref = MakeFillReference(ops, inside, box);
    builder->AddColor(ref.colour);
    builder->BeginColorRef(ref.min, ref.max, ref.id, ref.colour, ref.matrix);
    // The ring and each hole are sub-paths of one path.
    builder->BeginPath();
    std::int32_t const size = collection.GetSize();
    for (std::int32_t i = 0; i < size; ++i) {
        builder->AddVertice(ToCanvas(collection[i].point));
        // A link back to a lower index marks the last point of a path. With a ring at 0 to 3 and a
        // hole at 4 to 6, point 3 links back, so the ring ends and a sub-path begins. Point 6 is
        // the last of all, and the call after the loop ends its path.
        if (collection[i].m_nextOnPath < i && i + 1 < size) {
            builder->EndObject();
            builder->BeginSubPath();
        }
    }
    builder->EndObject();
    builder->SetFillColor(ref.colour);
    builder->FillPath();
    builder->EndColorRef();
    builder->EndFlatObject();
}

// Works out how a line style is drawn and returns whether it shows. The results are set even when
// it does not, since some callers draw the stroke anyway. The width of a thick line is used as a
// radius by the drawing code, so the line comes out twice as wide.
bool GR_LayerRenderer::GetStrokeRenderingParameter(CGraphicOps& ops, GR_LineStyle const& style,
                                                   VS_RGBA& colour, bool& hairline, float& width) const
{
    hairline = false;
    // The default for styles without a thickness is one device pixel in model units.
    width = static_cast<float>(ops.DeviceToModel(1.0));
    bool visible = false;
    switch (style.GetLineType()) {
    case GR_LineStyle::DeviceWidthLine:
        hairline = true;
        visible = true;
        break;
    case GR_LineStyle::ThickLine:
        width = style.GetThickness();
        visible = true;
        break;
    default:
        break;
    }
    colour = kUnresolvedLine;
    // Tested before visibility, so that an invisible line also gets the code of its pickable
    // although the result is false. StrokeTakesReference relies on this for zero-width lines.
    if (ops.m_pickingMode == CGraphicOps::kDrawingPicking) {
        colour = PickingColour(ops);
        return visible;
    }
    if (!visible)
        return false;
    CM_StylizedColor const entry = ops.GetColor(style.GetColorID());
    // The style names no palette entry: the line still shows, in kUnresolvedLine.
    if (!entry.m_color)
        return true;
    auto const* solid = dynamic_cast<CM_Color const*>(entry.m_color);
    if (entry.m_color->GetKindOfColor() != CM_BaseColorObj::kColor || !solid) {
        // A line has no way to show a texture, so it takes black through the current transform and
        // is made opaque.
        colour = ops.ApplyColor(0ul);
        colour.a = 255;
    } else if (solid->GetColorType() == CM_Color::kSolid) {
        colour = ops.ApplyColor(style.GetColorID());
    } else {
        // A gradient on a line is reduced to its colour at position 0. Packing drops the alpha, so
        // the entry's own is put back after the conversion.
        CM_Rgba const first = solid->GetColor(entry.m_style, 0.0);
        colour = ops.ApplyColor(Packed(ToCanvas(first)));
        colour.a = first.a;
    }
    return true;
}

// Draws one flattened stroke as one flat object, as a polyline when thin and otherwise as a chain
// of fans. The width is a radius in model units, and the object's box is also added to
// m_strokeBox, from which StrokeLines later clears the clipping mask.
void GR_LayerRenderer::DrawStroke(CGraphicOps& ops, DiscretizedVectorStrokeInfo& info, VS_RGBA colour,
                                  bool hairline, float width, unsigned key, unsigned category)
{
    if (info.count == 0)
        return;
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    float pixels = 1.0f;
    // For a hairline the width now serves the box alone; pixels stays 1, below kThinLine, so the
    // polyline branch is taken. For others the radius is doubled and scaled: radius 3 at scale 0.5
    // is 3 pixels wide.
    if (hairline)
        width = 1.0f;
    else
        pixels = std::fabs(static_cast<float>(2.0 * m_layerScale * width));
    GR_Point2d const* points = m_pool.data() + info.first;
    unsigned const n = info.count;
    GR_Box2d box;
    for (unsigned i = 0; i < n; ++i)
        box.AddClosed(points[i]);
    box.Enlarge(2.0 * width);
    m_strokeBox.Add(box);
    builder->BeginFlatObject(ToCanvas(box.GetMin()), ToCanvas(box.GetMax()), key,
                             static_cast<unsigned char>(category));
    builder->AddColor(colour);
    if (pixels > kThinLine) {
        // Wider lines get rounder caps: 3 pixels use table 0 with 3 directions, 20 pixels use
        // table 5 with 8.
        std::vector<GR_Vector2d>& circle = CircleTable(static_cast<int>(pixels * 0.25f));
        if (n >= 2)
            DrawStrokeSegment(builder, circle, points[0], points[1], width, 0.0f, false);
        // The inner pieces each draw one segment and the join at its far end. With points 0 to 4,
        // the first call draws 0-1, this loop draws 1-2 and 2-3, and the last call draws 3-4. With
        // two points the first call is all there is.
        for (unsigned i = 2; i + 2 <= n; ++i)
            DrawInnerStrokeSegment(builder, circle, points[i - 1], points[i], points[i + 1], width, 0.0f);
        if (n >= 3)
            DrawStrokeSegment(builder, circle, points[n - 2], points[n - 1], width, 0.0f, true);
    } else {
        builder->BeginPolyline();
        for (unsigned i = 0; i < n; ++i)
            builder->AddVertice(ToCanvas(points[i]));
        builder->EndObject();
    }
    builder->EndFlatObject();
}

// Draws a segment with round ends as a single fan, walking once round its outline
// counterclockwise. Table directions on the forward side are placed about b and those on the
// backward side about a, with the four corners of the straight sides put in where the walk changes
// over.
void GR_LayerRenderer::DrawStrokeSegment(VS_CanvasObjBuilder* builder, std::vector<GR_Vector2d>& circle,
                                         GR_Point2d const& a, GR_Point2d const& b, float radius, float z,
                                         bool skipStartCap) const
{
    double const r = radius;
    builder->BeginTriangleFan();
    GR_Vector2d const d = b - a;
    double const length = d.GetLength();
    // No direction can be derived from equal points, and the division below would fail; a full
    // disc is drawn instead.
    if (length == 0.0) {
        for (GR_Vector2d const& t : circle)
            Vertex(builder, Along(b, r, t), z);
        builder->EndObject();
        return;
    }
    GR_Vector2d const u(d.x / length, d.y / length);
    GR_Vector2d const left = Left(u);
    GR_Vector2d const right = Right(u);
    // A direction is ahead when it lies between right and left going counterclockwise, that is on
    // b's side. For a segment along +x that is the half with positive x.
    auto ahead = [&](GR_Vector2d const& t) { return GR_Vector2d::VectorInBetweenAngle(right, t, left); };
    auto behind = [&](GR_Vector2d const& t) { return GR_Vector2d::VectorInBetweenAngle(left, t, right); };
    std::size_t i = 0;
    std::size_t const size = circle.size();
    // The table starts at angle 0, which may fall within either end's half circle. That end is
    // then split between the beginning and the end of the walk. Here it is b: the walk starts and
    // finishes there, passing a in the middle.
    if (size > 0 && ahead(circle[0])) {
        for (; i < size && ahead(circle[i]); ++i)
            Vertex(builder, Along(b, r, circle[i]), z);
        Vertex(builder, Along(b, r, left), z);
        Vertex(builder, Along(a, r, left), z);
        // With skipStartCap the directions about a add no vertices here, but the index still moves
        // on, so the last loop resumes at the rest of b's half circle.
        for (; i < size && behind(circle[i]); ++i)
            if (!skipStartCap)
                Vertex(builder, Along(a, r, circle[i]), z);
        Vertex(builder, Along(a, r, right), z);
        Vertex(builder, Along(b, r, right), z);
        for (; i < size; ++i)
            Vertex(builder, Along(b, r, circle[i]), z);
    } else {
        // Angle 0 points backwards, so it is a's half circle that is split, and b is passed in the
        // middle.
        for (; i < size && behind(circle[i]); ++i)
            Vertex(builder, Along(a, r, circle[i]), z);
        Vertex(builder, Along(a, r, right), z);
        Vertex(builder, Along(b, r, right), z);
        for (; i < size && ahead(circle[i]); ++i)
            Vertex(builder, Along(b, r, circle[i]), z);
        Vertex(builder, Along(b, r, left), z);
        Vertex(builder, Along(a, r, left), z);
        for (; i < size; ++i)
            Vertex(builder, Along(a, r, circle[i]), z);
    }
    builder->EndObject();
}

// Draws the segment from p to c and fills the wedge that opens at c on the outer side of the turn
// towards n. The segment from c to n is left to the next call, which is why n is used for its
// direction alone.
void GR_LayerRenderer::DrawInnerStrokeSegment(VS_CanvasObjBuilder* builder, std::vector<GR_Vector2d>& circle,
                                              GR_Point2d const& p, GR_Point2d const& c, GR_Point2d const& n,
                                              float radius, float z) const
{
    GR_Vector2d const dc = c - p;
    double const lc = dc.GetLength();
    if (lc == 0.0) {
        DrawStrokeSegment(builder, circle, p, c, radius, z, false);
        return;
    }
    double const r = radius;
    GR_Vector2d const u(dc.x / lc, dc.y / lc);
    GR_Vector2d const dn = n - c;
    double const ln = dn.GetLength();
    // A next point equal to c has no direction. The zero vector avoids the division, and since the
    // cross and dot products are then both 0, the bare rectangle below is drawn.
    GR_Vector2d const v = ln == 0.0 ? GR_Vector2d(0.0, 0.0) : GR_Vector2d(dn.x / ln, dn.y / ln);
    GR_Vector2d const A = p - c;
    GR_Vector2d const B = n - c;
    // The sign gives the turn. For p (0, 0), c (1, 0) and n (1, -1), A is (-1, 0) and B is (0,
    // -1), so the cross product is 1: a clockwise turn, with the gap on the left.
    double const cross = A.x * B.y - A.y * B.x;
    double const step = circle.empty() ? 0.0 : 2.0 * std::numbers::pi / static_cast<double>(circle.size());
    // Adds the points of the arc about c strictly after the start, one table step apart, as long
    // as they lie before the end; the two end points are placed by the fan itself. The bound on k
    // stops the loop after one full turn whatever the angle test says.
    auto arc = [&](GR_Vector2d from, GR_Vector2d const& to) {
        GR_Vector2d w = from.GetRotatedVector(step);
        for (std::size_t k = 0; k < circle.size() && GR_Vector2d::VectorInBetweenAngle(from, w, to); ++k) {
            Vertex(builder, Along(c, r, w), z);
            w.Rotate(step);
        }
    };
    if (cross > 0.0) {
        // A clockwise turn: the join lies on the left.
        builder->BeginTriangleFan();
        Vertex(builder, Along(c, r, Left(u)), z);
        Vertex(builder, Along(p, r, Left(u)), z);
        Vertex(builder, Along(p, r, Right(u)), z);
        Vertex(builder, Along(c, r, Right(u)), z);
        Vertex(builder, Along(c, r, Left(v)), z);
        arc(Left(v), Left(u));
        builder->EndObject();
    } else if (cross < 0.0) {
        // A counterclockwise turn opens on the right, so the arc runs from the right side of this
        // segment to the right side of the next. The fan starts at the next segment's corner,
        // which closes the wedge.
        builder->BeginTriangleFan();
        Vertex(builder, Along(c, r, Right(v)), z);
        Vertex(builder, Along(c, r, Left(u)), z);
        Vertex(builder, Along(p, r, Left(u)), z);
        Vertex(builder, Along(p, r, Right(u)), z);
        Vertex(builder, Along(c, r, Right(u)), z);
        arc(Right(u), Right(v));
        builder->EndObject();
    } else if (A.x * B.x + A.y * B.y >= 0.0) {
        // Folding back (or no next point): a bare rectangle.
        builder->BeginTriangleFan();
        Vertex(builder, Along(c, r, Right(u)), z);
        Vertex(builder, Along(p, r, Right(u)), z);
        // The negative radius gives the left-hand corners.
        Vertex(builder, Along(p, -r, Right(u)), z);
        Vertex(builder, Along(c, -r, Right(u)), z);
        builder->EndObject();
    } else {
        // The path goes straight on, so there is no wedge; the round end at c meets the next
        // segment.
        DrawStrokeSegment(builder, circle, p, c, radius, z, true);
    }
}

// Gathers the strokes that are recorded at all into connected groups. Each group becomes one key,
// so strokes that belong together are recoloured and picked under one number. If the first and
// third of four strokes are connected and the others are alone, the groups are {0, 2}, {1} and
// {3}.
void GR_LayerRenderer::FillAndSortStrokeCol(std::vector<std::vector<GR_VectorStroke*>>& groups,
                                            GR_Layer const* layer)
{
    groups.clear();
    std::vector<GR_VectorStroke*> remaining;
    for (GR_VectorStroke* stroke : const_cast<GR_Layer*>(layer)->GetStrokes()) {
        auto const type = stroke->GetLineStyle().GetLineType();
        if (type == GR_LineStyle::ZeroWidthLine || type == GR_LineStyle::DeviceWidthLine ||
            type == GR_LineStyle::ThickLine)
            remaining.push_back(stroke);
    }
    // Groups come in the order of their earliest stroke; inside a group they
    // keep the layer's order. Positions are looked up, so that a layer of
    // many small groups is not walked once per group.
    std::map<GR_VectorStroke*, std::size_t> position;
    for (std::size_t i = 0; i < remaining.size(); ++i)
        position.emplace(remaining[i], i);
    std::vector<bool> grouped(remaining.size(), false);
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        if (grouped[i])
            continue;
        std::set<GR_VectorStroke*> connected;
        GR_ConnectedLineStyles::Find(remaining[i], connected);
        std::vector<std::size_t> members;
        for (GR_VectorStroke* member : connected) {
            auto const found = position.find(member);
            // Connected strokes may have been left out by the line type test above, and those have
            // no position. The grouped flag keeps a stroke from entering two groups, and so from
            // having two keys.
            if (found != position.end() && !grouped[found->second]) {
                grouped[found->second] = true;
                members.push_back(found->second);
            }
        }
        // The set is ordered by address, which differs from run to run; sorting the positions
        // brings back the layer's order.
        std::sort(members.begin(), members.end());
        std::vector<GR_VectorStroke*> group;
        group.reserve(members.size());
        for (std::size_t k : members)
            group.push_back(remaining[k]);
        groups.push_back(std::move(group));
    }
}

// Records a layer and keeps the draw order that its keys follow. The result is null when there is
// no builder or layer, or when the builder does not begin; the order kept before is then
// untouched. The caller owns what is returned, as Draw does by putting it into a smart pointer.
VS_CanvasObj* GR_LayerRenderer::BuildCanvasObj(CGraphicOps& ops, GR_Layer const* layer, bool contours,
                                               bool strokes, double minArea)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder || !layer)
        return nullptr;
    PaletteColours const palette(ops);
    if (!builder->Begin(false))
        return nullptr;
    Init(ops);
    // The order is worked out again with every recording, so that the
    // recolouring of this one follows the keys it records.
    std::unique_ptr<GR_LayerDrawOrder> order = ComputeDrawOrder(layer);
    ContourCol const& list = order->contours;
    unsigned const counter = order->contourKeys;
    if (contours) {
        builder->SetBlendMode(VS_CanvasObjBuilder::Normal);
        // The builder decides the form: paths that it fills itself, or triangles. RecordingKind
        // asks the same question, so the cache does not offer one form to a builder of the other.
        if (builder->SupportHighLevelContour()) {
            for (ContourElem const& e : list)
                DrawHighLevelContour(ops, e.contour, e.key, false, minArea);
        } else {
            builder->BeginGroupOfIndexedPrimitives();
            for (ContourElem const& e : list)
                DrawContour(ops, e.contour, e.key, false, minArea);
            // The vertices follow the triangles because the pool grows while contours are drawn:
            // strokes are flattened on demand and the triangulation adds points. All of this must
            // stay inside the group for the indices to refer to these vertices.
            if (!m_pool.empty())
                builder->AddVertices(m_pool.data(), static_cast<int>(m_pool.size()));
            builder->EndGroupOfIndexedPrimitives();
        }
    }
    if (strokes) {
        // Starts empty for each recording; otherwise the mask would be cleared over strokes of an
        // earlier layer too.
        m_strokeBox = GR_Box2d();
        std::vector<std::vector<GR_VectorStroke*>> const& groups = order->strokeGroups;
        if (builder->SupportHighLevelContour())
            StrokePaths(ops, groups, counter);
        else
            StrokeLines(ops, groups, counter);
    }
    // Kept last: list and groups refer into the order. Moving the pointer leaves the object in
    // place, but a later Keep for this id destroys it.
    GR_LayerDrawOrder::Keep(layer->GetCanvasObjId(), std::move(order));
    return builder->End();
}

// Records the strokes one by one as flat objects. The key rises once per group and not once per
// stroke, so all strokes of a group answer to one colour reference.
void GR_LayerRenderer::StrokeLines(CGraphicOps& ops, std::vector<std::vector<GR_VectorStroke*>> const& groups,
                                   unsigned counter)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    bool clipping = false;
    unsigned key = counter;
    for (auto const& group : groups) {
        ++key;
        for (GR_VectorStroke* stroke : group) {
            GR_LineStyle const& style = stroke->GetLineStyle();
            VS_RGBA colour;
            bool hairline = false;
            float width = 0.0f;
            bool const visible = GetStrokeRenderingParameter(ops, style, colour, hairline, width);
            if (visible) {
                // Thick lines overlap where they join: the mask paints each pixel once.
                if (!clipping && style.GetLineType() == GR_LineStyle::ThickLine) {
                    // The mask is begun at the first thick line and stays on for all strokes after
                    // it, so it is begun at most once and a layer of thin lines does without it.
                    builder->BeginClippingMask(false);
                    clipping = true;
                }
                DiscretizedVectorStrokeInfo info = GetDiscretizedStrokeInfo(stroke);
                // A visible stroke carries both the normal and the picking bit.
                DrawStroke(ops, info, colour, hairline, width, key, kLineCategory);
            } else if (style.GetLineType() == GR_LineStyle::ZeroWidthLine) {
                DiscretizedVectorStrokeInfo info = GetDiscretizedStrokeInfo(stroke);
                // Reached for lines that do not show. They are drawn all the same, in the picking
                // category alone, so that a pass for picking can hit them.
                DrawStroke(ops, info, colour, hairline, width, key, kPickOnlyCategory);
            }
        }
    }
    if (clipping) {
        builder->EndClippingMask();
        // The box holds every stroke drawn since BuildCanvasObj emptied it, so nothing of this
        // layer's mask remains for what is drawn next.
        builder->ClearClippingMask(ToCanvas(m_strokeBox.GetMin()), ToCanvas(m_strokeBox.GetMax()));
    }
}

// Records a whole group as one path, so overlapping joins are painted once without a mask. The
// first stroke's style gives colour, width and category for all of them.
void GR_LayerRenderer::StrokePaths(CGraphicOps& ops, std::vector<std::vector<GR_VectorStroke*>> const& groups,
                                   unsigned counter)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    unsigned key = counter;
    for (auto const& group : groups) {
        ++key;
        // An empty group has already used its key. ForEachStrokeKey counts in the same way, so the
        // keys of later groups agree.
        if (group.empty())
            continue;
        GR_LineStyle const& style = group.front()->GetLineStyle();
        VS_RGBA colour;
        bool hairline = false;
        float width = 0.0f;
        GetStrokeRenderingParameter(ops, style, colour, hairline, width);
        unsigned const category =
            style.GetLineType() == GR_LineStyle::ZeroWidthLine ? kPickOnlyCategory : kLineCategory;
        float lineWidth = 1.0f;
        if (hairline)
            width = 1.0f;
        else
            lineWidth = std::fabs(static_cast<float>(2.0 * m_layerScale * width));
        GR_Box2d box;
        std::vector<DiscretizedVectorStrokeInfo> paths;
        for (GR_VectorStroke* stroke : group) {
            DiscretizedVectorStrokeInfo const info = GetDiscretizedStrokeInfo(stroke);
            if (info.count == 0)
                continue;
            for (unsigned i = info.first; i < info.first + info.count; ++i)
                box.AddClosed(m_pool[i]);
            box.Enlarge(2.0 * width);
            paths.push_back(info);
        }
        builder->BeginFlatObject(ToCanvas(box.GetMin()), ToCanvas(box.GetMax()), key,
                                 static_cast<unsigned char>(category));
        builder->AddColor(colour);
        builder->SetLineWidth(lineWidth);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            if (k == 0)
                builder->BeginPath();
            else
                builder->BeginSubPath();
            for (unsigned i = paths[k].first; i < paths[k].first + paths[k].count; ++i)
                builder->AddVertice(ToCanvas(m_pool[i]));
            builder->EndObject();
        }
        builder->SetStrokeColor(colour);
        builder->StrokePath();
        builder->EndFlatObject();
        // The builder keeps its line width, so it is set back for objects drawn later.
        builder->SetLineWidth(1.0f);
    }
}

// Tells whether a stroke was recorded under its key and thus has a colour to replace, and gives
// that colour. It must agree with what StrokeLines records: visible lines and zero-width ones.
bool GR_LayerRenderer::StrokeTakesReference(CGraphicOps& ops, GR_VectorStroke const* stroke,
                                            VS_RGBA& colour) const
{
    bool hairline = false;
    float width = 0.0f;
    GR_LineStyle const& style = stroke->GetLineStyle();
    if (GetStrokeRenderingParameter(ops, style, colour, hairline, width))
        return true;
    // Zero-width lines are recorded for picking alone: whatever their colour,
    // they take the code of their pickable.
    return style.GetLineType() == GR_LineStyle::ZeroWidthLine;
}

std::unique_ptr<GR_LayerDrawOrder> GR_LayerRenderer::ComputeDrawOrder(GR_Layer const* layer)
{
    auto order = std::make_unique<GR_LayerDrawOrder>();
    GetSortedDrawableContours(layer, order->contours, order->contourKeys);
    // The index stores places in the list, so it has to be made after the sort.
    order->IndexContourKeys();
    FillAndSortStrokeCol(order->strokeGroups, layer);
    return order;
}

// Returns the order kept with the recording, or works it out and keeps it. The reference stays
// good until the order of this id is replaced or forgotten, so it must not be held across a new
// recording of the layer.
GR_LayerDrawOrder const& GR_LayerRenderer::DrawOrderOf(GR_Layer const* layer)
{
    if (GR_LayerDrawOrder const* kept = GR_LayerDrawOrder::Find(layer->GetCanvasObjId()))
        return *kept;
    return GR_LayerDrawOrder::Keep(layer->GetCanvasObjId(), ComputeDrawOrder(layer));
}

// Visits strokes with the keys the recording gave them, which go on from the last contour key:
// after 7 contours, three groups have keys 8, 9 and 10. StrokeLines and StrokePaths count alike,
// and a change to one has to be made in all three.
template <class Visit> void GR_LayerRenderer::ForEachStrokeKey(GR_LayerDrawOrder const& order, Visit visit)
{
    unsigned key = order.contourKeys;
    for (auto const& group : order.strokeGroups) {
        ++key;
        for (GR_VectorStroke* stroke : group)
            visit(stroke, key);
    }
}

// Visits contours and strokes with their keys, either all of them or those named. Keys outside the
// order are passed over. Stroke keys are taken in the order given, with only neighbouring repeats
// dropped, so the list has to be ascending for the visits to match those over the whole order.
template <class Contour, class Stroke>
void GR_LayerRenderer::ForEachKeyed(GR_LayerDrawOrder const& order, std::vector<unsigned> const* keys,
                                    Contour contour, Stroke stroke)
{
    if (!keys) {
        for (ContourElem const& e : order.contours)
            contour(e);
        ForEachStrokeKey(order, stroke);
        return;
    }
    // The same visits as over the whole order, in its order, for the keys
    // alone: the pickables of a pass are numbered as they come.
    std::vector<std::uint32_t> places;
    for (unsigned key : *keys)
        if (key < order.contourOfKey.size() && order.contourOfKey[key] < order.contours.size())
            places.push_back(order.contourOfKey[key]);
    // Contours lie in the list by colour, not by key, so sorting their places gives the sequence a
    // full pass has, and equal neighbours can then be removed.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (std::uint32_t place : places)
        contour(order.contours[place]);
    unsigned previous = 0;
    for (unsigned key : *keys) {
        if (key <= order.contourKeys || key == previous ||
            key - order.contourKeys > order.strokeGroups.size())
            continue;
        previous = key;
        // With 7 contour keys, key 9 is the group at index 1.
        for (GR_VectorStroke* s : order.strokeGroups[key - order.contourKeys - 1])
            stroke(s, key);
    }
}

// Without keys the whole layer is recoloured.
void GR_LayerRenderer::UpdateColors(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader)
{
    UpdateColors(ops, layer, shader, nullptr);
}

// Replaces the colours in a recording by those of the palette, leaving its shapes alone. Stroke
// colours go through the context's transform and picking mode, so the caller must have set up
// palette colours first, as RefreshColors does. A shader that is not a recording is ignored.
void GR_LayerRenderer::UpdateColors(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader,
                                    std::vector<unsigned> const* keys)
{
    VS_CanvasObj* object = Recorded(shader);
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!object || !builder || !layer)
        return;
    GR_LayerDrawOrder const& order = DrawOrderOf(layer);
    VS_ArrayType<VS_ColorRef> refs;
    ForEachKeyed(
        order, keys,
        [&](ContourElem const& e) {
            VS_ColorRef ref(e.key);
            // Other entries keep their recorded colour.
            if (PaletteFill(ops.GetColor(e.contour->GetInsideColor()->GetColorID()), ref.id, ref.colour))
                refs.push_back(ref);
        },
        [&](GR_VectorStroke* stroke, unsigned key) {
            VS_ColorRef ref(key);
            if (StrokeTakesReference(ops, stroke, ref.colour))
                refs.push_back(ref);
        });
    builder->ChangeColors(object, refs);
    // Only a full pass proves that no picking code is left, so it alone clears the flag and takes
    // the stray keys off. After a pass over some keys the flag stays as it was.
    if (!keys) {
        object->SetColorDirty(false);
        object->TakeStrayKeys();
    }
}

// Brings back palette colours before a replay, at the least cost. A dirty flag means anything may
// be wrong and recolours the whole layer; it is tested first because that covers stray keys too.
// With neither, the recording is left as it is.
void GR_LayerRenderer::RefreshColors(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader)
{
    if (!shader)
        return;
    VS_CanvasObj* object = Recorded(shader);
    if (shader->IsColorDirty()) {
        PaletteColours const palette(ops);
        UpdateColors(ops, layer, shader, nullptr);
    } else if (object && object->HasStrayKeys()) {
        // Only what a picking pass of a few pixels recoloured.
        std::vector<unsigned> const keys = object->TakeStrayKeys();
        PaletteColours const palette(ops);
        UpdateColors(ops, layer, shader, &keys);
    }
}

namespace {

// The box, in the layer's own units, of the device pixels a pass needs (a
// pick's pixel, a repaint's damage), widened by two pixels so that a hairline
// just outside still reaches them; false when the pass needs the whole view.
bool DrawWindowInModel(CGraphicOps const& ops, VS_Vector& min, VS_Vector& max)
{
    // An empty window stands for no limit. The caller then replays everything, and min and max are
    // not set.
    if (ops.m_drawWindow.IsEmpty())
        return false;
    GR_Box2d window = ops.m_drawWindow;
    window.Enlarge(2.0);
    // All four corners are converted, since under a rotation two of them would not span the window
    // in the layer's units.
    GR_Box2d model;
    for (GR_Point2d const& corner :
         {window.GetMin(), window.GetMax(), GR_Point2d(window.GetMin().x, window.GetMax().y),
          GR_Point2d(window.GetMax().x, window.GetMin().y)}) {
        GR_Point2d point;
        ops.DeviceToModel(corner, point);
        model.AddClosed(point);
    }
    min = VS_Vector(static_cast<float>(model.GetMin().x), static_cast<float>(model.GetMin().y), 0.0f);
    max = VS_Vector(static_cast<float>(model.GetMax().x), static_cast<float>(model.GetMax().y), 0.0f);
    return true;
}

} // namespace

// Replaces the colours in a recording by picking codes. Returns true when only the objects near
// the window were recoloured and noted as stray; false means that the whole layer was, or that
// there was nothing to work on, and the caller has to mark the colours dirty.
bool GR_LayerRenderer::RecolourWith(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader,
                                    bool pickables)
{
    VS_CanvasObj* object = Recorded(shader);
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!object || !builder || !layer)
        return false;
    GR_PickingColorTransform* picking = pickables ? ops.GetPickingTransform() : nullptr;
    auto* const target = const_cast<GR_Layer*>(layer);
    GR_LayerDrawOrder const& order = DrawOrderOf(layer);
    // A pass limited to a window (a pick's pixel) makes pickables for what
    // may reach it alone; the rest keeps the open code, as no pixel of it is
    // read. The flat objects its replay passes over keep their colours.
    VS_Vector min;
    VS_Vector max;
    // A window is used only where pickables are made, since the test on picking comes first.
    // Without it every key is recoloured.
    bool const windowed = picking && DrawWindowInModel(ops, min, max);
    GR_Box2d window;
    std::vector<unsigned> drawn;
    if (windowed) {
        window.SetPoints(GR_Point2d(min.x, min.y), GR_Point2d(max.x, max.y));
        object->KeysMeeting(min, max, kDrawPicking, drawn);
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    }
    // Without a window everything is within reach.
    auto reaches = [&](GR_Box2d const& box) { return !windowed || box.IsIntersecting(window); };
    VS_ArrayType<VS_ColorRef> refs;
    // Each reference takes the code current while it is made: the code of its
    // own pickable in drawing picking, the element's in scene picking.
    auto code = [&](GR_PickableObj* pickable, unsigned key) {
        VS_ColorRef ref(key);
        if (picking && pickable) {
            GR_PickingColorTransform::Context context = picking->BeginPickableObj(pickable);
            // The colour has to be read between the two calls, because the code belongs to the
            // pickable only while it is current.
            ref.colour = PickingColour(ops);
            picking->EndPickableObj(context);
        } else {
            // No picking transform takes this pickable over, so it is freed here; deleting null
            // does nothing.
            delete pickable;
            ref.colour = PickingColour(ops);
        }
        refs.push_back(ref);
    };
    ForEachKeyed(
        order, windowed ? &drawn : nullptr,
        [&](ContourElem const& e) {
            code(pickables && reaches(e.contour->GetBox())
                     ? new GR_SolidContourData(const_cast<GR_Contour*>(e.contour), target)
                     : nullptr,
                 e.key);
        },
        [&](GR_VectorStroke* stroke, unsigned key) {
            VS_RGBA colour;
            if (!StrokeTakesReference(ops, stroke, colour))
                return;
            // Starts as whether pickables are wanted at all. The box test follows only for a
            // windowed pass, where it spares making pickables for strokes that cannot be hit.
            bool near = pickables;
            if (near && windowed) {
                GR_Box2d box = stroke->GetBox();
                box.Enlarge(stroke->GetLineStyle().GetThickness());
                near = reaches(box);
            }
            code(near ? new GR_StyledStrokeData(stroke, target) : nullptr, key);
        });
    builder->ChangeColors(object, refs);
    // Remembers which objects now hold codes, so that the next RefreshColors restores these and
    // not the whole layer.
    if (windowed)
        object->AddStrayKeys(drawn);
    return windowed;
}

void GR_LayerRenderer::ApplyDrawingPicking(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader)
{
    RecolourWith(ops, layer, shader, true);
}

// Without pickables every reference takes the code current on entry, so the whole layer answers as
// one. Such a pass is never windowed.
void GR_LayerRenderer::ApplySPPicking(CGraphicOps& ops, GR_Layer const* layer, VS_Shader* shader)
{
    RecolourWith(ops, layer, shader, false);
}

// Lists the colour id under each key, in the numbering of the recording. Strokes of one group
// share a key, so they are set on it one after another. A null layer leaves the data empty.
void GR_LayerRenderer::InitColorRefDataForLayer(CGraphicOps&, GR_Layer const* layer,
                                                GR_LayerRendererColorRefData& data)
{
    data.Clear();
    if (!layer)
        return;
    GR_LayerDrawOrder const& order = DrawOrderOf(layer);
    for (ContourElem const& e : order.contours)
        data.Set(e.key, e.contour->GetInsideColor()->GetColorID());
    ForEachStrokeKey(order, [&](GR_VectorStroke* stroke, unsigned key) {
        data.Set(key, stroke->GetLineStyle().GetColorID());
    });
}

namespace {

// A recording replays only on the kind of builder that made it.
int RecordingKind(CGraphicOps& ops)
{
    VS_CanvasObjBuilder const* builder = ops.GetVisualBuilder();
    return builder && builder->SupportHighLevelContour() ? VS_CanvasObjManager::kPaths
                                                         : VS_CanvasObjManager::kTriangles;
}

// The layer's kept recording for the context's scale and builder, or none.
SmPtr<VS_Shader> KeptRecording(GR_LayerRenderer const& renderer, CGraphicOps& ops, VS_CanvasObjId id)
{
    // Drawing views want a recording of exactly their scale; scene views take
    // the nearest within a factor 3.
    float const tolerance = ops.IsInDrawingMode() ? 1.0f : 3.0f;
    return VS_CanvasObjManager::Instance().GetCanvasObj(id, renderer.GetDiscretizationScale(ops), tolerance,
                                                        RecordingKind(ops));
}

} // namespace

// Shows a layer from its recording, which is made first if none fits. The order of steps matters:
// the recording is checked for changed shapes, then for changed colours, and only then recoloured
// for picking or replayed. Most frames pass straight through to the picture kept by the canvas.
void GR_LayerRenderer::Draw(CGraphicOps& ops, GR_Layer const* layer)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas || !layer)
        return;
    double const z = canvas->GetZProjected();
    if (z < -1.0 || z > 1.0)
        return;
    if (ops.m_drawKind == CGraphicOps::kMatteDrawKind && layer->GetLayerType() == GR_Layer::Pen)
        return;
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = layer->GetCanvasObjId();
    float const scale = GetDiscretizationScale(ops);
    SmPtr<VS_Shader> shader = KeptRecording(*this, ops, id);
    if (shader && shader->IsDirty()) {
        // Recordings at other scales hold the same old shapes, so all of them go and not just the
        // one found.
        cache.DestroyAllCanvasObj(id);
        shader = SmPtr<VS_Shader>();
    }
    if (!shader) {
        VS_CanvasObj* built = BuildCanvasObj(ops, layer, true, true, kMinContourArea);
        if (!built)
            return;
        shader = SmPtr<VS_Shader>(built);
        // Stored under the rounded scale and the builder's kind, the two things KeptRecording asks
        // for.
        cache.AddCanvasObj(id, shader, scale, RecordingKind(ops));
    }
    // Runs before picking too, so that codes left from an earlier pass do not stay on objects that
    // this one passes over.
    RefreshColors(ops, layer, shader.get());
    if (ops.m_pickingMode == CGraphicOps::kDrawingPicking ||
        ops.m_pickingMode == CGraphicOps::kScenePicking) {
        // The next normal draw puts the palette colours back: those of the
        // flat objects a windowed pass recoloured, or all.
        if (!RecolourWith(ops, layer, shader.get(), ops.m_pickingMode == CGraphicOps::kDrawingPicking))
            shader->SetColorDirty(true);
        VS_Vector min;
        VS_Vector max;
        // The same window that RecolourWith used: objects outside it may still have palette
        // colours, which would be read as codes if they were drawn.
        bool const cull = DrawWindowInModel(ops, min, max);
        shader->Draw(ops, nullptr, cull, min, max, kDrawPicking);
        return;
    }
    // Gradients and textures show as their flat colour in shadows and mattes.
    unsigned char const base =
        ops.m_shadowPass || ops.m_drawKind == CGraphicOps::kMatteDrawKind ? 0 : kDrawShaders;
    // A repaint of a damaged rectangle draws only what can reach it.
    VS_Vector min;
    VS_Vector max;
    bool const cull = DrawWindowInModel(ops, min, max);
    GR_GraphicOpsColorTransform* transform = ops.GetColorTransform();
    bool const identity = transform->IsIdentityColorTransform();
    // An identity transform is left out of the flags and the replay alike, so recorded colours are
    // used without a conversion per colour.
    unsigned char const flags = identity ? base | kDrawNormal : base | kDrawNormal | kDrawTransformed;
    // Captures by reference and is run before this method returns, either directly or by
    // DrawAsLayerPicture, so the adapter need not outlive the call.
    auto replay = [&] {
        if (identity) {
            shader->Draw(ops, nullptr, cull, min, max, flags);
        } else {
            ColorTransform adapter(transform);
            shader->Draw(ops, &adapter, cull, min, max, flags);
        }
    };
    // Views keep what a layer drew while nothing it depends on changes; a
    // frame then draws the picture in place of the replay. Light tables and
    // onion skins wash the layers they show, pale, tinted or see-through.
    GR_GraphicOpsColorTransform::WashKey wash;
    bool const channels = transform->IsChannelTransform();
    // These passes are not kept as pictures. GetWashKey is asked only if the channels do not
    // describe the transform, so wash otherwise keeps its defaults; if it returns false, nothing
    // could tell two such transforms apart in the key.
    if (ops.m_shadowPass || ops.m_flattening || ops.m_outlineMode ||
        ops.m_drawKind == CGraphicOps::kMatteDrawKind || (!channels && !transform->GetWashKey(wash))) {
        replay();
        return;
    }
    // Two draws may share a picture only if everything that affects it is in the key. Besides the
    // recording and the flags, that is the four factors and offsets and the wash.
    auto key = VS_Canvas::LayerPictureKey::Of(id, *shader, flags);
    for (int k = 0; k < 4; ++k) {
        key.multipliers[k] = transform->GetMultipliers()[k];
        key.offsets[k] = transform->GetOffsets()[k];
    }
    key.washKind = wash.kind;
    key.wash = wash.factor;
    key.washAlpha = wash.alpha;
    key.washColour = wash.colour;
    canvas->DrawAsLayerPicture(key, replay);
}

// Draws the centre lines of a layer's strokes, from a kept picture where possible. No recording is
// made for this: if there is none, or it is dirty, the strokes are drawn directly.
void GR_LayerRenderer::DrawLayerOutline(CGraphicOps& ops, GR_Layer* layer, VS_RGBA colour)
{
    if (!layer)
        return;
    auto draw = [&] {
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            DrawVectorStrokeCenterLine(ops, stroke, colour);
    };
    VS_Canvas* canvas = ops.GetVisualCanvas();
    VS_CanvasObjId const id = layer->GetCanvasObjId();
    // A clean recording of the layer stands for its strokes: a stroke
    // changed makes it dirty, and its rebuild takes a new serial.
    SmPtr<VS_Shader> const recording = canvas && id != 0 && ops.m_pickingMode == CGraphicOps::kNoPicking &&
                                               !ops.m_shadowPass && !ops.m_flattening &&
                                               ops.m_drawKind != CGraphicOps::kMatteDrawKind
                                           ? KeptRecording(*this, ops, id)
                                           : SmPtr<VS_Shader>();
    if (!recording || recording->IsDirty()) {
        draw();
        return;
    }
    // No replay flags: never alike a picture of the layer drawn.
    auto key = VS_Canvas::LayerPictureKey::Of(id, *recording, 0);
    // Packed leaves the alpha out, so it goes into the top byte: (1, 2, 3, 255) gives 0xFF030201.
    key.outlineColour = Packed(colour) | (static_cast<unsigned long>(colour.a) << 24);
    // The recording found may be of another scale, as scene views accept near ones, but the lines
    // are flattened at the current scale, so that one has to be in the key.
    key.outlineScale = GetDiscretizationScale(ops);
    canvas->DrawAsLayerPicture(key, draw);
}

// Leaves the pool with this one path. The ranges in the stroke map would point into points that
// are gone, so they are emptied as well. It must not be called while a recording is being made,
// which still needs both.
void GR_LayerRenderer::FlattenIntoPool(GR_BezierPath2d const& path, double scale)
{
    m_pool.clear();
    m_strokeMap.clear();
    DiscretizeBezierPath(scale, m_pool, path);
}

void GR_LayerRenderer::DrawBezierPath(CGraphicOps& ops, GR_BezierPath2d const& path, VS_RGBA colour,
                                      bool hairline, float width, float factor)
{
    if (!ops.GetVisualBuilder())
        return;
    // DrawStroke derives the pixel width from this scale. The factor is applied to the flattening
    // alone, so a finer curve does not make the line wider.
    m_layerScale = GetDiscretizationScale(ops);
    FlattenIntoPool(path, m_layerScale * factor);
    // The path is the whole pool, so its range starts at 0. The key is 0, which no contour or
    // stroke group uses.
    DiscretizedVectorStrokeInfo info{0, static_cast<unsigned>(m_pool.size())};
    DrawStroke(ops, info, colour, hairline, width, 0, kPathCategory);
}

void GR_LayerRenderer::DrawBezierPath(CGraphicOps& ops, GR_BezierPath2d const& path,
                                      GR_LineStyle const& style, float factor)
{
    VS_RGBA colour;
    bool hairline = false;
    float width = 0.0f;
    // The returned visibility is not used: a style that does not show is drawn as well, in the
    // colour set for it.
    GetStrokeRenderingParameter(ops, style, colour, hairline, width);
    colour.a = 255;
    DrawBezierPath(ops, path, colour, hairline, width, factor);
}

// Draws the pool as one open line; a caller that wants it closed adds the first point again at the
// end.
void GR_LayerRenderer::DrawPoolPolyline(VS_CanvasObjBuilder& builder, VS_RGBA colour)
{
    builder.BeginPolyline();
    builder.AddColor(colour);
    for (GR_Point2d const& p : m_pool)
        builder.AddVertice(ToCanvas(p));
    builder.EndObject();
}

// Draws the colour as given, without the context's transform, unlike DrawSingleContourOutline. The
// pool is overwritten.
void GR_LayerRenderer::DrawVectorStrokeCenterLine(CGraphicOps& ops, GR_VectorStroke const* stroke,
                                                  VS_RGBA colour)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder || !stroke)
        return;
    builder->SetLineWidth(1.0f);
    builder->AddColor(colour);
    FlattenIntoPool(stroke->GetPath(), GetDiscretizationScale(ops));
    DrawPoolPolyline(*builder, colour);
}

void GR_LayerRenderer::DrawSingleContourOutline(CGraphicOps& ops, GR_Contour const* contour, VS_RGBA colour)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder || !contour)
        return;
    builder->SetLineWidth(1.0f);
    // The colour goes through the transform by its packed form, which has no alpha, and the
    // outline is then made opaque.
    VS_RGBA shown = ops.ApplyColor(Packed(colour));
    shown.a = 255;
    builder->AddColor(shown);
    double const scale = GetDiscretizationScale(ops);
    contour->ForEachEnd([&](GR_StrokeAccess const& end) {
        // Each stroke is flattened and drawn before the next one replaces it in the pool, so the
        // outline is a set of separate lines.
        FlattenIntoPool(end.GetStroke()->GetPath(), scale);
        DrawPoolPolyline(*builder, shown);
    });
}

// Outlines the contour itself and the holes in it, whatever their size; components further inside
// are not followed.
void GR_LayerRenderer::DrawContourOutline(CGraphicOps& ops, GR_Contour const* contour, VS_RGBA colour)
{
    if (!contour)
        return;
    DrawSingleContourOutline(ops, contour, colour);
    for (GR_Component const* child : contour->GetChildren())
        if (child->GetOutlineContour())
            DrawSingleContourOutline(ops, child->GetOutlineContour(), colour);
}

// Outlines the glyphs and the text's box. The glyphs are drawn under the text's own transform,
// from the cached drawing if there is one.
void GR_LayerRenderer::DrawTextLayerOutline(CGraphicOps& ops, GR_TextLayer const* textLayer, VS_RGBA colour)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder || !textLayer)
        return;
    auto outline = [&] {
        VS_Matrix const model = ops.GetModelMatrix();
        ops.TransformModel(textLayer->getTransform());
        if (GR_VectorDrawingObj* glyphs = textLayer->getDrawingCache().get()) {
            glyphs->DrawOutline(ops, colour);
        } else {
            // Not drawn yet: lay the glyphs out into a drawing of their own.
            GR_VectorDrawingObj drawing;
            GR_Layer layer(&drawing, GR_Layer::Default);
            GR_TextLayerGlyphSink sink(layer);
            textLayer->buildLayer(sink, nullptr);
            for (GR_VectorStroke* stroke : layer.GetStrokes())
                DrawVectorStrokeCenterLine(ops, stroke, colour);
        }
        // Set back before the box is drawn: its corners are used without the text's transform on
        // the matrix.
        ops.SetModelMatrix(model);

        GR_Point2d corners[4];
        textLayer->getTransfoBox(corners);
        m_pool.assign(std::begin(corners), std::end(corners));
        // The first corner once more, which makes five points and closes the box.
        m_pool.push_back(corners[0]);
        builder->SetLineWidth(1.0f);
        builder->AddColor(colour);
        DrawPoolPolyline(*builder, colour);
    };
    // Among the layers of a view, the glyphs' outlines and the box are kept
    // in their pictures together: either drawn straight would end the run.
    if (VS_Canvas* canvas = ops.GetVisualCanvas())
        canvas->DrawRecordedAsLayerPicture(ops, outline);
    else
        outline();
}
