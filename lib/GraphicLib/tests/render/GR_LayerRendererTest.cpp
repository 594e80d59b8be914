/*
 * Drives a layer renderer through a canvas that keeps every primitive it is given, so the tests
 * can compare geometry, colours, keys and caching without a screen. A layer takes one of two paths
 * here: Build makes a recording directly and the test reads its records, while Drawn goes through
 * the shared cache of recordings and the test reads what reached the canvas. Layers are set up by
 * adding strokes first and painting afterwards, because a region exists only where strokes enclose
 * it. Picking mode, draw window, canvas, colour transform and palettes are state on one shared
 * operations object, so helpers and tests put back what they change before the next draw.
 */
#include "GR_LayerRenderer.h"
#include "CanvasTestUtil.h"
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_LineStyle.h"
#include "GR_PickingColorTransform.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "PaletteTestUtil.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace palettetest;
using namespace vectortest;
using canvastest::RecordingCanvas;

namespace {

GR_LineStyle const kHairline(GR_LineStyle::DeviceWidthLine, kRed, 0.0f);
GR_LineStyle const kThick(GR_LineStyle::ThickLine, kRed, 2.0f);
// Drawn in picking passes but not in normal ones, so a test can tell from this style whether a
// line was left out or merely hidden. Strokes that come straight from AddStroke, with no style
// set, yield no line records at all in these tests.
GR_LineStyle const kZeroWidth(GR_LineStyle::ZeroWidthLine, kRed, 0.0f);

// Returns null when AddStroke does, which is why callers wrap it in ASSERT_NE. The style is set
// after the stroke has joined the layer, so the stroke is already part of the layer when its look
// changes.
GR_VectorStroke* AddStyled(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style)
{
    GR_VectorStroke* stroke = AddStroke(layer, path);
    if (stroke)
        stroke->SetLineStyle(style);
    return stroke;
}

// Colours the region around a point. The strokes that enclose the point must be in the layer
// already, or the lookup yields null. The ASSERT then leaves only this helper: the failure is
// recorded, but the calling test goes on with an unpainted region.
void Paint(GR_Layer& layer, GR_Point2d const& inside, CM_ColorId_t const& id)
{
    GR_Contour* contour = layer.FindContainingContour(inside);
    ASSERT_NE(contour, nullptr);
    contour->SetContourColor(GR_Color::CreateWith(id));
}

// The two fields of a flat object record that the tests compare. The key ties the record to a
// contour or stroke group; the category decides in which kinds of pass it is replayed.
struct Flat
{
    unsigned key;
    unsigned category;
};

// The flat objects of a recording, in order.
std::vector<Flat> FlatObjects(VS_CanvasObj const& object)
{
    std::vector<Flat> flats;
    // p is a position in the recording rather than a running count. NextPrimitive moves it from
    // the start of one record to the start of the next, so adding one instead could read a code
    // from the middle of a record.
    for (std::size_t p = 0; p < object.PrimitiveEnd(); p = object.NextPrimitive(p))
        if (object.CodeAt(p) == VS_Record::BeginFlatObject) {
            auto const r = object.Read<VS_Record::FlatObject>(p);
            flats.push_back({r.key, r.category});
        }
    return flats;
}

// Keeps recording order, so a test can check what comes before or after a given record as well as
// how often it occurs.
std::vector<std::uint32_t> Codes(VS_CanvasObj const& object)
{
    std::vector<std::uint32_t> codes;
    for (std::size_t p = 0; p < object.PrimitiveEnd(); p = object.NextPrimitive(p))
        codes.push_back(object.CodeAt(p));
    return codes;
}

// Reads the vertices three at a time as separate triangles and adds half of each cross product.
// The absolute value makes winding irrelevant: (0,0), (20,0), (0,20) gives |20 * 20 - 0 * 0| / 2 =
// 200 in either direction. Overlapping triangles would be counted twice. Writing the bound as i +
// 2 < size keeps an empty list from wrapping below zero, and one or two leftover vertices are
// ignored.
double PolygonArea(std::vector<VS_Vector> const& v)
{
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                          (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                2.0;
    return area;
}

class LayerRendering : public testing::Test
{
protected:
    LayerRendering()
    {
        m_ops.SetVisualCanvas(&m_canvas);
        SetPixelsPerUnit(1.0);
    }

    // The window is 200 pixels wide: 100 units each side of the origin at one
    // pixel a unit, so the layer scale is 1 in drawing mode.
    void SetPixelsPerUnit(double k)
    {
        // The view spans -1 to 1 over 200 pixels, so one unit must become k / 100 of that range to
        // cover k pixels. At k = 2 a unit maps to 0.02, and 0.02 * 100 pixels is 2 pixels. The
        // matrix is replaced rather than multiplied, so successive calls don't accumulate.
        VS_Matrix m = VS_Matrix::CreateIdentity();
        m.Scale(static_cast<float>(k / 100.0), static_cast<float>(k / 100.0), 1.0f);
        m_ops.SetViewMatrix(m);
    }

    // Asks the renderer for a fresh recording and owns the result, without a cache lookup of its
    // own. The flags leave out contours or strokes, which lets a test look at one kind alone.
    std::unique_ptr<VS_CanvasObj> Build(GR_Layer const& layer, bool contours = true, bool strokes = true)
    {
        return std::unique_ptr<VS_CanvasObj>(
            m_renderer.BuildCanvasObj(m_ops, &layer, contours, strokes, 2.0));
    }

    // Looks up the recording made at layer scale 1 for triangle back ends, and is empty when there
    // is none. Recordings at another scale, or for path back ends, have to be asked for from the
    // manager directly.
    SmPtr<VS_Shader> Cached(GR_Layer const& layer) const
    {
        return VS_CanvasObjManager::Instance().GetCanvasObj(layer.GetCanvasObjId(), 1.0f, 1.0f);
    }

    // Goes through Draw and therefore through the cache, unlike Build. Clearing first limits the
    // result to this one draw, and returning a copy lets a test hold an earlier result while it
    // draws again.
    std::vector<RecordingCanvas::Primitive> Drawn(GR_Layer const& layer)
    {
        m_canvas.primitives.clear();
        m_renderer.Draw(m_ops, &layer);
        return m_canvas.primitives;
    }
    // A drawing picking pass through the transform.
    std::vector<RecordingCanvas::Primitive> DrawnForPicking(GR_Layer const& layer,
                                                            GR_PickingColorTransform& picking)
    {
        // The transform and the mode belong together: the transform hands out the codes and mode 2
        // selects the drawing kind of picking pass. Both are undone before returning, since m_ops
        // is shared and a later Drawn would otherwise still produce codes. The pickables stay in
        // the caller's transform, where picking.At can look them up.
        m_ops.SetColorTransform(&picking);
        m_ops.m_pickingMode = 2;
        auto const picked = Drawn(layer);
        m_ops.m_pickingMode = 0;
        m_ops.SetColorTransform(CGraphicOps::DefaultColorTransform());
        return picked;
    }

    Palettes m_palettes{CGraphicOps::DefaultRenderer()};
    // An alias for the operations object inside m_palettes, not a second one. It has to stay
    // declared after m_palettes, because members are initialised in declaration order and the
    // reference needs an existing object to bind to.
    CGraphicOps& m_ops = m_palettes.ops;
    RecordingCanvas m_canvas;
    GR_VectorDrawingObj m_drawing;
    GR_LayerRenderer m_renderer;
};

// Draws one capsule of half width 1 with the four-cornered circle, whose points are exact, so the
// expected vertices can be compared without a tolerance.
std::vector<VS_Vector> Fan(RecordingCanvas& canvas, GR_LayerRenderer const& renderer, GR_Point2d a,
                           GR_Point2d b, bool skipStartCap)
{
    canvas.primitives.clear();
    renderer.DrawStrokeSegment(&canvas.Builder(), GR_LayerRenderer::CircleTable(1), a, b, 1.0f, 0.0f,
                               skipStartCap);
    // EXPECT is needed here because the fatal ASSERT macros work only in functions returning void.
    // With no primitive the empty vector makes the caller's comparison fail instead of reading
    // past the end.
    EXPECT_EQ(canvas.primitives.size(), 1u);
    return canvas.primitives.empty() ? std::vector<VS_Vector>() : canvas.primitives[0].vertices;
}

} // namespace

TEST_F(LayerRendering, the_circle_tables_run_counter_clockwise_from_the_x_axis)
{
    // Table k holds k + 3 corners: a triangle for 0, a square for 1 and 27 corners for 24.
    // Neighbouring corners are 2 * pi / (k + 3) apart.
    for (int k : {0, 1, 24}) {
        std::vector<GR_Vector2d> const& table = GR_LayerRenderer::CircleTable(k);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(k + 3));
        EXPECT_EQ(table[0], GR_Vector2d(1.0, 0.0));
        double const a = 2.0 * M_PI / (k + 3);
        EXPECT_NEAR(table[1].x, std::cos(a), 1e-12);
        EXPECT_NEAR(table[1].y, std::sin(a), 1e-12);
    }
    // The loop above must allow a tolerance, as std::cos(M_PI / 2) is about 6e-17 and not zero.
    // The table is held to the exact (0, 1), and the capsule tests rely on that when they compare
    // whole vertex lists with ==.
    EXPECT_EQ(GR_LayerRenderer::CircleTable(1)[1], GR_Vector2d(0.0, 1.0)) << "quarter turns are exact";
}

TEST_F(LayerRendering, a_capsule_lists_its_outline_in_order_with_the_start_cap_left_out_on_request)
{
    // (0, 1) is behind the segment, (0, -1) is not: it is emitted at b.
    std::vector<VS_Vector> const full = {{11, 0, 0}, {10, 1, 0}, {0, 1, 0},   {0, 1, 0},
                                         {-1, 0, 0}, {0, -1, 0}, {10, -1, 0}, {10, -1, 0}};
    // The eight vertices are the four circle corners plus the four corners of the rectangle. In
    // order: corner 0 at b, the rectangle's left side from b back to a, corners 1 and 2 at a, the
    // right side from a to b, then corner 3 at b. Corner 1 falls on a rectangle corner, hence the
    // repeated (0, 1), and corner 3 likewise repeats (10, -1).
    EXPECT_EQ(Fan(m_canvas, m_renderer, {0, 0}, {10, 0}, false), full);
    std::vector<VS_Vector> const skipped = {{11, 0, 0}, {10, 1, 0},  {0, 1, 0},
                                            {0, -1, 0}, {10, -1, 0}, {10, -1, 0}};
    // Leaving out the start cap removes exactly the two circle corners placed at a, (0, 1) and
    // (-1, 0). The rectangle's own corners at a remain, so eight vertices become six.
    EXPECT_EQ(Fan(m_canvas, m_renderer, {0, 0}, {10, 0}, true), skipped);
    // A zero-length segment is a disc about the point.
    std::vector<VS_Vector> const disc = {{6, 5, 0}, {5, 6, 0}, {4, 5, 0}, {5, 4, 0}};
    // Without a direction there are no rectangle corners to add, which leaves just the four circle
    // corners around (5, 5).
    EXPECT_EQ(Fan(m_canvas, m_renderer, {5, 5}, {5, 5}, false), disc);
}

TEST_F(LayerRendering, an_inner_segment_puts_its_join_on_the_outer_side_of_the_turn)
{
    // The 27-cornered table puts several corners within a quarter turn, so the join has arc points
    // to look at. The four-cornered table used below would have none strictly inside the quadrant.
    std::vector<GR_Vector2d>& circle = GR_LayerRenderer::CircleTable(24);
    struct Case
    {
        GR_Point2d next;
        double signY; // the side of the arc points
        std::size_t firstArc;
    };
    // From (-1, 0) through the origin: turning down puts the join upper
    // right, turning up puts it lower right.
    Case const cases[] = {{{0, -1}, +1.0, 5}, {{0, 1}, -1.0, 5}};
    for (Case const& c : cases) {
        m_canvas.primitives.clear();
        m_renderer.DrawInnerStrokeSegment(&m_canvas.Builder(), circle, {-1, 0}, {0, 0}, c.next, 1.0f, 0.0f);
        ASSERT_EQ(m_canvas.primitives.size(), 1u);
        std::vector<VS_Vector> const& fan = m_canvas.primitives[0].vertices;
        ASSERT_GT(fan.size(), c.firstArc) << "the join has arc points";
        // The segment ends at the origin with half width 1, so every arc point must lie at
        // distance 1 from it. Requiring x > 0 and the sign of y places the point in the outer
        // quadrant: for a turn down to (0, -1) that is x > 0 and y > 0.
        for (std::size_t i = c.firstArc; i < fan.size(); ++i) {
            EXPECT_GT(fan[i].x, 0.0f) << i;
            EXPECT_GT(fan[i].y * c.signY, 0.0f) << i;
            EXPECT_NEAR(std::hypot(fan[i].x, fan[i].y), 1.0, 1e-5) << i;
        }
    }
    // Straight on: a capsule without its start cap; folding back: a bare rectangle.
    m_canvas.primitives.clear();
    m_renderer.DrawInnerStrokeSegment(&m_canvas.Builder(), GR_LayerRenderer::CircleTable(1), {0, 0}, {10, 0},
                                      {20, 0}, 1.0f, 0.0f);
    // The next point (5, 0) lies back along the segment, so neither side is the outer one and no
    // arc is added. What remains is the four rectangle corners, with (10, -1) and (10, 1) at the
    // end point.
    m_renderer.DrawInnerStrokeSegment(&m_canvas.Builder(), GR_LayerRenderer::CircleTable(1), {0, 0}, {10, 0},
                                      {5, 0}, 1.0f, 0.0f);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    EXPECT_EQ(m_canvas.primitives[0].vertices.size(), 6u);
    std::vector<VS_Vector> const rectangle = {{10, -1, 0}, {0, -1, 0}, {0, 1, 0}, {10, 1, 0}};
    EXPECT_EQ(m_canvas.primitives[1].vertices, rectangle);
}

TEST_F(LayerRendering, a_thick_line_is_capsules_and_joins_with_caps_as_round_as_its_width)
{
    struct Case
    {
        float halfWidth;     // at one pixel a unit the line is twice as many pixels wide
        std::size_t corners; // of the circle table
    };
    // The circle gets finer with the width on screen: 2 pixels use 3 corners, 10 pixels use 5 and
    // 200 pixels use 27. A single segment is a full capsule, so the fans have 7, 9 and 31
    // vertices, the corner count plus the rectangle's four.
    Case const cases[] = {{1.0f, 3}, {5.0f, 5}, {100.0f, 27}};
    for (Case const& c : cases) {
        m_canvas.primitives.clear();
        m_renderer.DrawBezierPath(m_ops, Polyline({{0, 0}, {30, 0}}), VS_RGBA(1, 2, 3, 255), false,
                                  c.halfWidth, 1.0f);
        ASSERT_EQ(m_canvas.primitives.size(), 1u) << c.halfWidth;
        EXPECT_EQ(m_canvas.primitives[0].kind, "fan");
        EXPECT_EQ(m_canvas.primitives[0].vertices.size(), c.corners + 4) << c.halfWidth;
        EXPECT_EQ(m_canvas.primitives[0].colour, VS_RGBA(1, 2, 3, 255));
    }
    struct Count
    {
        GR_BezierPath2d path;
        std::size_t fans;
    };
    // One fan is drawn per segment, so three points give two fans and four points give three. A
    // join is part of the fan of the segment leading into it and adds no primitive of its own.
    Count const counts[] = {{Polyline({{0, 0}, {10, 0}, {10, 10}}), 2},
                            {Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 3}};
    for (Count const& c : counts) {
        m_canvas.primitives.clear();
        m_renderer.DrawBezierPath(m_ops, c.path, VS_RGBA(), false, 2.0f, 1.0f);
        EXPECT_EQ(m_canvas.primitives.size(), c.fans);
    }
    // Up to 1.2 pixels a line is one polyline; a hairline always.
    m_canvas.primitives.clear();
    m_renderer.DrawBezierPath(m_ops, Polyline({{0, 0}, {10, 0}, {10, 10}}), VS_RGBA(), false, 0.5f, 1.0f);
    m_renderer.DrawBezierPath(m_ops, Polyline({{0, 0}, {10, 0}}), VS_RGBA(), true, 50.0f, 1.0f);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    EXPECT_EQ(m_canvas.primitives[0].kind, "polyline");
    EXPECT_EQ(m_canvas.primitives[1].kind, "polyline");
}

TEST_F(LayerRendering, contours_are_recorded_in_colour_id_order_keyed_in_layer_order)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(layer, Square(0, 0, 10)), nullptr);
    ASSERT_NE(AddStroke(layer, Square(20, 0, 10)), nullptr);
    ASSERT_NE(AddStroke(layer, Square(40, 0, 10)), nullptr);
    // The ids are given out of order, 5, -1, 3, so that layer order and colour order differ and a
    // missing sort would show.
    Paint(layer, {5, 5}, CM_ColorId_t(5));
    Paint(layer, {25, 5}, CM_ColorId_t(-1));
    Paint(layer, {45, 5}, CM_ColorId_t(3));

    GR_LayerRenderer::ContourCol list;
    unsigned counter = 0;
    // The counter is passed by reference and ends at the last key handed out. Stroke groups
    // continue from it, so it has to start at 0 for the first contour to get key 1.
    m_renderer.GetSortedDrawableContours(&layer, list, counter);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(counter, 3u);
    EXPECT_EQ(list[0].contour->GetInsideColor()->GetColorID(), CM_ColorId_t(-1));
    EXPECT_EQ(list[1].contour->GetInsideColor()->GetColorID(), CM_ColorId_t(3));
    EXPECT_EQ(list[2].contour->GetInsideColor()->GetColorID(), CM_ColorId_t(5));
    // Keys were given before sorting: each of 1, 2, 3 once.
    EXPECT_EQ(list[0].key + list[1].key + list[2].key, 6u);
    // Sum and product together pin down the set: among positive whole numbers only 1, 2, 3 have
    // both equal to 6. For instance 2, 2, 2 has the sum but a product of 8, and 1, 1, 4 has a
    // product of 4.
    EXPECT_EQ(list[0].key * list[1].key * list[2].key, 6u);

    auto const object = Build(layer);
    ASSERT_NE(object, nullptr);
    std::vector<Flat> const flats = FlatObjects(*object);
    // Strokes are recorded here too, yet just the three contours appear, because the squares were
    // added without a line style.
    ASSERT_EQ(flats.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(flats[i].key, list[i].key);
    EXPECT_EQ(flats[0].category, 2u) << "no colour: picking passes only";
    EXPECT_EQ(flats[1].category, 7u);
    EXPECT_EQ(flats[2].category, 7u);
}

TEST_F(LayerRendering, a_small_nested_region_is_cut_out_only_when_it_covers_more_than_two_pixels)
{
    //  +--------------------+ 20
    //  |        +-+         |   the hole is 1 by 1 units
    //  |        +-+         |
    //  +--------------------+ 0
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(layer, Square(0, 0, 20)), nullptr);
    ASSERT_NE(AddStroke(layer, Square(9, 9, 1)), nullptr);
    // The point (2, 2) is in the ring around the small square, so the ring alone turns red and the
    // hole stays unpainted. Red area therefore measures whether the hole was cut out.
    Paint(layer, {2, 2}, kRed);
    struct Case
    {
        double pixelsPerUnit;
        double area;
    };
    // The hole covers 1 * 1 units. At one pixel a unit that is 1 pixel, too small to matter, and
    // the full 20 * 20 = 400 is filled. At two pixels a unit it covers 4 pixels, so it is cut out
    // and 399 remain. Areas are summed in drawing units, so zoom doesn't change them.
    for (Case const& c : {Case{1.0, 400.0}, Case{2.0, 399.0}}) {
        SetPixelsPerUnit(c.pixelsPerUnit);
        auto const object = Build(layer, true, false);
        ASSERT_NE(object, nullptr);
        m_canvas.primitives.clear();
        // Replays the recording directly, without Draw, so the cache plays no part in the area
        // being measured. The canvas is cleared just before, keeping the previous zoom level out
        // of the sum.
        object->Draw(m_ops, nullptr, false, VS_Vector(), VS_Vector(), 1);
        double area = 0.0;
        for (RecordingCanvas::Primitive const& p : m_canvas.primitives)
            if (p.colour == VS_RGBA(255, 0, 0, 255))
                area += PolygonArea(p.vertices);
        EXPECT_NEAR(area, c.area, 1e-6) << c.pixelsPerUnit;
    }
}

TEST_F(LayerRendering, contours_and_stroke_groups_take_consecutive_keys_whatever_is_recorded)
{
    //  two filled squares; a hairline pair joined at (70, 0); a lone thick line
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Square(20, 0, 10), kThick), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{60, 0}, {70, 0}}), kZeroWidth), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{70, 0}, {80, 0}}), kZeroWidth), nullptr);
    Paint(layer, {5, 5}, kRed);
    Paint(layer, {25, 5}, kHalfBlue);

    std::vector<std::vector<GR_VectorStroke*>> groups;
    GR_LayerRenderer::FillAndSortStrokeCol(groups, &layer);
    ASSERT_EQ(groups.size(), 3u);
    // The two zero-width lines meet at (70, 0) and have equal styles, so they form one group. The
    // squares have different styles and touch nothing, so each is a group of its own.
    EXPECT_EQ(groups[2].size(), 2u) << "joined with an equal style";

    auto const both = Build(layer);
    std::vector<unsigned> keys;
    for (Flat const& f : FlatObjects(*both))
        keys.push_back(f.key);
    // Contours take 1 and 2, then the groups take 3, 4 and 5. On a triangle back end each stroke
    // of a group gets its own flat object, so key 5 appears twice for the joined pair.
    EXPECT_EQ(keys, (std::vector<unsigned>{1, 2, 3, 4, 5, 5}));

    auto const strokesOnly = Build(layer, false, true);
    keys.clear();
    std::vector<unsigned> categories;
    for (Flat const& f : FlatObjects(*strokesOnly)) {
        keys.push_back(f.key);
        categories.push_back(f.category);
    }
    // The two contours still use up keys 1 and 2 although they aren't recorded. If numbering
    // restarted at 1, a stroke's key would depend on what else was recorded and could no longer be
    // matched to the layer's order.
    EXPECT_EQ(keys, (std::vector<unsigned>{3, 4, 5, 5}));
    EXPECT_EQ(categories, (std::vector<unsigned>{3, 3, 2, 2}));
}

TEST_F(LayerRendering, the_clipping_mask_begins_before_the_first_thick_line_and_spans_every_line)
{
    GR_Layer& hairlines = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(hairlines, Polyline({{0, 0}, {10, 0}}), kHairline), nullptr);
    auto const thin = Build(hairlines);
    std::vector<std::uint32_t> const thinCodes = Codes(*thin);
    // A layer of hairlines alone needs no mask, so no mask record may appear. This is the baseline
    // for the mixed layer below.
    EXPECT_EQ(std::count(thinCodes.begin(), thinCodes.end(), VS_Record::BeginClippingMask), 0);

    GR_Layer& mixed = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(mixed, Polyline({{0, 0}, {10, 0}}), kHairline), nullptr);
    ASSERT_NE(AddStyled(mixed, Polyline({{0, 20}, {10, 20}}), kThick), nullptr);
    auto const thick = Build(mixed);
    std::vector<std::uint32_t> const codes = Codes(*thick);
    auto const begin = std::find(codes.begin(), codes.end(), VS_Record::BeginClippingMask);
    ASSERT_NE(begin, codes.end());
    // The hairline's flat object comes first, outside the mask.
    EXPECT_EQ(std::count(codes.begin(), begin, VS_Record::BeginFlatObject), 1);
    // The mask has to be cleared by the very last record, after every line that depends on it.
    EXPECT_EQ(codes.back(), VS_Record::ClearClippingMask);
    GR_Box2d const& box = m_renderer.GetStrokeBox();
    // The lower bound comes from the hairline at y = 0 and the upper one from the thick line at y
    // = 20, so the box must cover both lines and leave room for the stroke width: at most -2 below
    // and at least 24 above.
    EXPECT_LE(box.GetMin().y, -2.0);
    EXPECT_GE(box.GetMax().y, 24.0) << "the thick line's box, enlarged by its width";
}

TEST_F(LayerRendering, a_layer_is_recorded_once_per_scale_and_a_scene_view_reuses_a_near_one)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), kHairline), nullptr);
    Paint(layer, {5, 5}, kRed);
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = layer.GetCanvasObjId();

    // Two primitives: the red fill and the hairline outline.
    EXPECT_EQ(Drawn(layer).size(), 2u);
    SmPtr<VS_Shader> const first = Cached(layer);
    ASSERT_TRUE(first);
    EXPECT_EQ(Drawn(layer).size(), 2u);
    EXPECT_EQ(Cached(layer).get(), first.get()) << "replayed, not recorded again";

    SetPixelsPerUnit(2.0); // layer scale 2
    m_renderer.Draw(m_ops, &layer);
    // Looked up through the manager because Cached asks for scale 1. A drawing view makes a new
    // recording for each scale, so this one must differ from the first.
    SmPtr<VS_Shader> const second = cache.GetCanvasObj(id, 2.0f, 1.0f);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get()) << "a drawing view records each scale";

    GR_Layer& other = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(other, Square(0, 0, 10), kHairline), nullptr);
    SetPixelsPerUnit(1.0);
    m_renderer.Draw(m_ops, &other); // recorded at 1
    // The scale-1 recording of the other layer has to exist before switching to a scene view,
    // since the point is that the scene draw reuses it. Finding nothing at scale 2 afterwards
    // shows that no extra recording was made.
    m_ops.SetRenderMode(false);
    SetPixelsPerUnit(2.5); // a scene view: 0.8 * 3.125 gives 2
    m_renderer.Draw(m_ops, &other);
    EXPECT_FALSE(cache.GetCanvasObj(other.GetCanvasObjId(), 2.0f, 1.0f)) << "the recording at 1 served";

    // An edited layer is recorded again at its next draw.
    m_ops.SetRenderMode(true);
    SetPixelsPerUnit(1.0);
    // Marks the recordings at every scale, but the replacement waits for the next draw. That draw
    // records scale 1 anew and leaves no entry for scale 2.
    cache.MarkAllCanvasObjAsDirty(id);
    m_renderer.Draw(m_ops, &layer);
    EXPECT_TRUE(Cached(layer));
    EXPECT_FALSE(cache.GetCanvasObj(id, 2.0f, 1.0f)) << "every scale of an edited layer is dropped";
}

TEST_F(LayerRendering, a_palette_change_recolours_the_recording_without_recording_again)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), kHairline), nullptr);
    Paint(layer, {5, 5}, kRed);
    auto drawn = Drawn(layer);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].colour, VS_RGBA(255, 0, 0, 255));
    SmPtr<VS_Shader> const recorded = Cached(layer);

    // The same ids, other colours.
    Palettes greens;
    greens.palette->RemoveColor(kRed);
    greens.Add(kRed, CM_Color::kSolid, {CM_Rgba(0, 255, 0, 255)});
    m_ops.AttachPalettes(&greens.list, kScene);
    // The recording holds resolved colours, so it has to be told that they are stale after the
    // palettes are exchanged. Marking colours alone keeps the geometry, which the pointer
    // comparison below confirms.
    VS_CanvasObjManager::Instance().MarkAllCanvasObjColorsDirty();
    drawn = Drawn(layer);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].colour, VS_RGBA(0, 255, 0, 255));
    EXPECT_EQ(drawn[1].colour, VS_RGBA(0, 255, 0, 255));
    EXPECT_EQ(Cached(layer).get(), recorded.get());
    // greens is destroyed at the end of this body while m_ops lives on in the fixture, so the
    // fixture's own palettes are attached again first.
    m_ops.AttachPalettes(&m_palettes.list, kScene);
}

TEST_F(LayerRendering, drawing_picking_codes_each_contour_and_stroke_group_then_normal_colours_return)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{40, 0}, {50, 0}}), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{50, 0}, {60, 0}}), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{0, 40}, {10, 40}}),
                        GR_LineStyle(GR_LineStyle::ZeroWidthLine, kHalfBlue, 0.0f)),
              nullptr);
    ASSERT_NE(AddStroke(layer, Square(20, 20, 10)), nullptr);
    Paint(layer, {5, 5}, kRed);
    Paint(layer, {25, 25}, CM_ColorId_t(-1));
    // The four are the red fill, the closed outline and the two strokes of the joined pair.
    std::size_t const normal = Drawn(layer).size();
    EXPECT_EQ(normal, 4u) << "the uncoloured region and the zero-width line are not shown";

    GR_PickingColorTransform picking;
    auto const picked = DrawnForPicking(layer, picking);
    // The same recording now yields two more: the region painted with id -1 and the zero-width
    // line. Indexes 0 and 1 are the contours, 2 the closed outline, 3 and 4 the joined pair, and 5
    // the zero-width line.
    ASSERT_EQ(picked.size(), 6u);
    // Contours first, in colour-id order: the all-ones id sorts first.
    auto* hidden = dynamic_cast<GR_SolidContourData*>(picking.At(picked[0].colour));
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetContour(), layer.FindContainingContour({25, 25}));
    EXPECT_EQ(hidden->GetLayer(), &layer);
    auto* red = dynamic_cast<GR_SolidContourData*>(picking.At(picked[1].colour));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetContour(), layer.FindContainingContour({5, 5}));
    // The joined pair answers with one code; the zero-width line with its own.
    EXPECT_NE(dynamic_cast<GR_StyledStrokeData*>(picking.At(picked[2].colour)), nullptr);
    EXPECT_EQ(picked[3].colour, picked[4].colour);
    EXPECT_NE(picked[3].colour, picked[2].colour);
    auto* line = dynamic_cast<GR_StyledStrokeData*>(picking.At(picked[5].colour));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStroke()->GetLineStyle().GetLineType(), GR_LineStyle::ZeroWidthLine);

    // The picking pass has written codes over the colours in the cached recording, so this draw
    // checks that they are resolved from the palette again.
    auto const again = Drawn(layer);
    ASSERT_EQ(again.size(), normal);
    EXPECT_EQ(again[0].colour, VS_RGBA(255, 0, 0, 255)) << "palette colours are back";
}

TEST_F(LayerRendering, a_picking_pass_limited_to_a_window_makes_pickables_only_for_what_reaches_it)
{
    GR_Layer& layer = AddLayer(m_drawing);
    // Three painted squares far apart, and a thick line whose box misses the
    // window by less than its thickness.
    for (double x : {-80.0, 0.0, 60.0})
        ASSERT_NE(AddStyled(layer, Square(x, 0, 10), kHairline), nullptr);
    ASSERT_NE(
        AddStyled(layer, Polyline({{-10, 14}, {20, 14}}), GR_LineStyle(GR_LineStyle::ThickLine, kRed, 6.0f)),
        nullptr);
    for (double x : {-75.0, 5.0, 65.0})
        Paint(layer, {x, 5}, kRed);
    auto pickables = [](GR_PickingColorTransform const& picking) {
        std::vector<std::string> made;
        // Pickables are numbered without gaps from 1, so the walk can stop at the first code that
        // has no object. Each is named by the rounded left edge of its box, which is unique within
        // its kind in this layer.
        for (unsigned long k = 1; GR_PickableObj* object = picking.At(GR_PickingColorTransform::CodeOf(k));
             ++k) {
            if (auto* zone = dynamic_cast<GR_SolidContourData*>(object))
                made.push_back("zone " +
                               std::to_string(std::lround(zone->GetContour()->GetBox().GetMin().x)));
            else if (auto* line = dynamic_cast<GR_StyledStrokeData*>(object))
                made.push_back("line " + std::to_string(std::lround(line->GetStroke()->GetBox().GetMin().x)));
        }
        std::sort(made.begin(), made.end());
        return made;
    };
    {
        GR_PickingColorTransform whole;
        DrawnForPicking(layer, whole);
        // Three zones, three outlines and the thick line. With no window set nothing is skipped,
        // so this is the full count the windowed passes are measured against.
        EXPECT_EQ(pickables(whole).size(), 7u) << ::testing::PrintToString(pickables(whole));
    }
    struct Case
    {
        GR_Box2d model; // the window, in drawing units
        std::vector<std::string> expected;
    };
    auto box = [](double x0, double y0, double x1, double y1) {
        GR_Box2d b;
        b.SetPoints(GR_Point2d(x0, y0), GR_Point2d(x1, y1));
        return b;
    };
    std::vector<Case> const cases = {
        {box(3, 3, 4, 4), {"line 0", "zone 0"}},
        {box(-77, 2, -76, 3), {"line -80", "zone -80"}},
        {box(4, 10.5, 5, 10.5), {"line -10", "line 0", "zone 0"}}, // the top edge, the thick line above
        {box(-30, -40, -29, -39), {}},
    };
    for (Case const& c : cases) {
        GR_Box2d window;
        // The draw window is kept in device coordinates, so the case's box must be converted with
        // the view in force at the time of drawing.
        m_ops.ModelToDevice(c.model, window);
        m_ops.m_drawWindow = window;
        GR_PickingColorTransform picking;
        DrawnForPicking(layer, picking);
        // A default box lifts the limit. If it were left set, later draws would still be confined
        // to the old window.
        m_ops.m_drawWindow = GR_Box2d();
        EXPECT_EQ(pickables(picking), c.expected) << c.model.GetMin().x << "," << c.model.GetMin().y;
    }
}

// A picking pass of a few pixels recolours only the flat objects its replay
// draws, and the next normal draw puts back only those: the colours must be
// what recolouring the whole recording gives, after any edits between.
TEST_F(LayerRendering, after_windowed_picking_passes_a_draw_shows_the_colours_a_whole_recolouring_gives)
{
    // What happens between the last picking pass and the next normal draw. Palette changes colours
    // alone, Recolour and NewStroke make the recording itself out of date, and WholePass writes
    // codes over all of it after a partial pass.
    enum class Edit { None, Palette, Recolour, NewStroke, WholePass };
    struct Case
    {
        char const* name;
        std::vector<GR_Point2d> picks; // windows of one unit, in drawing units
        Edit edit;
    };
    std::vector<Case> const cases = {
        {"a zone", {{5, 5}}, Edit::None},
        {"a line", {{0, 5}}, Edit::None},
        {"a zone, then another far from it", {{5, 5}, {65, 5}}, Edit::None},
        {"the same zone twice", {{5, 5}, {5, 5}}, Edit::None},
        {"nothing", {{-30, -40}}, Edit::None},
        {"a zone, then a palette change", {{5, 5}}, Edit::Palette},
        {"a zone, then that zone repainted", {{5, 5}}, Edit::Recolour},
        {"a zone, then another zone repainted", {{5, 5}}, Edit::NewStroke},
        {"a zone, then a whole pass", {{5, 5}}, Edit::WholePass},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own drawing and layer, so no recording or leftover picking colours
        // carry over from the case before.
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        for (double x : {-80.0, 0.0, 60.0})
            ASSERT_NE(AddStyled(layer, Square(x, 0, 10), kHairline), nullptr);
        ASSERT_NE(AddStyled(layer, Polyline({{-10, 14}, {20, 14}}), kThick), nullptr);
        Paint(layer, {-75, 5}, kRed);
        Paint(layer, {5, 5}, kHalfBlue);
        Paint(layer, {65, 5}, kRed);
        // Makes the recording with normal colours first. Without it the picking pass would do the
        // first recording, and there would be no colours to put back.
        Drawn(layer);

        for (GR_Point2d const& at : c.picks) {
            GR_Box2d model;
            model.SetPoints(at, at + GR_Vector2d(1, 1));
            GR_Box2d window;
            m_ops.ModelToDevice(model, window);
            m_ops.m_drawWindow = window;
            GR_PickingColorTransform picking;
            auto const picked = DrawnForPicking(layer, picking);
            m_ops.m_drawWindow = GR_Box2d();
            // What the pass draws is in picking codes: its pickable's or black.
            for (auto const& primitive : picked)
                EXPECT_TRUE(picking.At(primitive.colour) ||
                            (primitive.colour.r == 0 && primitive.colour.g == 0 && primitive.colour.b == 0))
                    << int(primitive.colour.r) << "," << int(primitive.colour.g) << ","
                    << int(primitive.colour.b);
        }
        Palettes greens;
        switch (c.edit) {
        case Edit::None:
            break;
        case Edit::Palette:
            greens.palette->RemoveColor(kRed);
            greens.Add(kRed, CM_Color::kSolid, {CM_Rgba(0, 255, 0, 255)});
            m_ops.AttachPalettes(&greens.list, kScene);
            VS_CanvasObjManager::Instance().MarkAllCanvasObjColorsDirty();
            break;
        case Edit::Recolour:
            Paint(layer, {5, 5}, kRed);
            // The repainted region needs a new recording, so the layer's cached one is marked out
            // of date and the next draw builds it again.
            layer.MarkCanvasObjDirty();
            break;
        case Edit::NewStroke:
            ASSERT_NE(AddStyled(layer, Polyline({{-80, 40}, {-70, 40}}), kHairline), nullptr);
            break;
        case Edit::WholePass: {
            GR_PickingColorTransform picking;
            DrawnForPicking(layer, picking);
            break;
        }
        }
        auto colours = [](std::vector<RecordingCanvas::Primitive> const& primitives) {
            std::vector<std::string> out;
            for (auto const& p : primitives)
                out.push_back(p.kind + " " + std::to_string(p.colour.r) + "," + std::to_string(p.colour.g) +
                              "," + std::to_string(p.colour.b) + "," + std::to_string(p.colour.a));
            return out;
        };
        // This draw must come before the forced one. It shows what the partial restore produces;
        // once everything is recoloured, a code left behind by a picking pass would be gone and
        // the comparison would prove nothing.
        auto const shown = colours(Drawn(layer));
        // Flags every colour in the recording as stale, so the next draw resolves them all from
        // the palettes and serves as the reference.
        Cached(layer)->SetColorDirty(true);
        auto const whole = colours(Drawn(layer));
        EXPECT_EQ(shown, whole);
        // Run for every case, although only the palette edit needs it: greens goes out of scope at
        // the end of this pass of the loop.
        m_ops.AttachPalettes(&m_palettes.list, kScene);
    }
}

TEST_F(LayerRendering, scene_picking_paints_the_whole_layer_in_the_open_pickable_code)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{40, 0}, {50, 0}}), kThick), nullptr);
    Paint(layer, {5, 5}, kRed);
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    m_ops.m_pickingMode = 1;
    // In mode 1 the caller opens the pickable and the layer is drawn inside it, unlike mode 2,
    // where the renderer opens one per contour and stroke group. The context returned here has to
    // be passed to EndPickableObj after the draw.
    GR_PickingColorTransform::Context context =
        picking.BeginPickableObj(new GR_SolidContourData(nullptr, &layer));
    auto const picked = Drawn(layer);
    picking.EndPickableObj(context);
    m_ops.m_pickingMode = 0;
    m_ops.SetColorTransform(CGraphicOps::DefaultColorTransform());
    ASSERT_FALSE(picked.empty());
    for (RecordingCanvas::Primitive const& p : picked)
        EXPECT_EQ(p.colour, GR_PickingColorTransform::CodeOf(1));
}

TEST_F(LayerRendering, under_a_matte_a_pen_layer_draws_nothing_and_out_of_depth_no_layer_does)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), kHairline), nullptr);
    m_canvas.z = 1.5;
    EXPECT_TRUE(Drawn(layer).empty());
    // The depth must be put back first, or the empty result for the pen layer would prove nothing
    // about the matte.
    m_canvas.z = 0.0;
    m_ops.m_drawKind = CGraphicOps::kMatteDrawKind;
    layer.SetLayerType(GR_Layer::Pen);
    EXPECT_TRUE(Drawn(layer).empty());
    layer.SetLayerType(GR_Layer::Brush);
    // The single primitive is the outline: the square was not painted. It also shows that the
    // layer type, not the matte alone, caused the empty result above.
    EXPECT_EQ(Drawn(layer).size(), 1u);
    m_ops.m_drawKind = CGraphicOps::kNormalDrawKind;
}

TEST_F(LayerRendering, a_layer_whose_strokes_change_is_recorded_again_at_its_next_draw)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Polyline({{0, 0}, {10, 0}}), kHairline), nullptr);
    EXPECT_EQ(Drawn(layer).size(), 1u);
    SmPtr<VS_Shader> const before = Cached(layer);
    ASSERT_NE(AddStyled(layer, Polyline({{0, 20}, {10, 20}}), kHairline), nullptr);
    // Checked before the next draw: adding a stroke marks the existing recording at once, and the
    // draw then replaces it.
    EXPECT_TRUE(before->IsDirty());
    EXPECT_EQ(Drawn(layer).size(), 2u);
    EXPECT_NE(Cached(layer).get(), before.get());
}

// Recolouring a recording (picking passes, palette changes) reads the order
// of its keys from the layer instead of sorting the whole layer again; an
// edit of the strokes drops it with the recordings.
TEST_F(LayerRendering, the_key_order_is_kept_between_recolourings_and_dropped_with_the_recordings)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Square(20, 0, 10), kHairline), nullptr);
    Paint(layer, {5, 5}, kRed);
    // The order is made while recording, so painting and adding strokes alone must leave none
    // behind.
    EXPECT_EQ(GR_LayerDrawOrder::Find(layer.GetCanvasObjId()), nullptr);
    ASSERT_EQ(Drawn(layer).size(), 3u);
    GR_LayerDrawOrder const* order = GR_LayerDrawOrder::Find(layer.GetCanvasObjId());
    ASSERT_NE(order, nullptr);
    // There are two closed squares but one entry: a region that was never painted is not listed.
    // That differs from one painted with id -1, which is kept so that picking can find it.
    EXPECT_EQ(order->contours.size(), 1u);

    GR_PickingColorTransform picking;
    auto const picked = DrawnForPicking(layer, picking);
    ASSERT_EQ(picked.size(), 3u);
    auto* red = dynamic_cast<GR_SolidContourData*>(picking.At(picked[0].colour));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetContour(), layer.FindContainingContour({5, 5}));
    auto const again = Drawn(layer);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].colour, VS_RGBA(255, 0, 0, 255));
    // The same address after a picking pass and a normal draw shows that neither rebuilt the
    // order.
    EXPECT_EQ(GR_LayerDrawOrder::Find(layer.GetCanvasObjId()), order)
        << "recoloured twice from the kept order";

    // A new stroke: recorded again, in a new order that knows the second fill.
    ASSERT_NE(AddStyled(layer, Polyline({{0, 40}, {10, 40}}), kHairline), nullptr);
    // Adding the stroke drops the order immediately, before any draw. Find returns null, so the
    // pointer held in order must not be used from here on.
    EXPECT_EQ(GR_LayerDrawOrder::Find(layer.GetCanvasObjId()), nullptr);
    Paint(layer, {25, 5}, kHalfBlue);
    auto const edited = Drawn(layer);
    // Two fills and three lines. The red fill is still there without being painted again, so the
    // region kept its colour when the new stroke was added.
    ASSERT_EQ(edited.size(), 5u);
    ASSERT_NE(GR_LayerDrawOrder::Find(layer.GetCanvasObjId()), nullptr);
    EXPECT_EQ(GR_LayerDrawOrder::Find(layer.GetCanvasObjId())->contours.size(), 2u);
    EXPECT_EQ(edited[0].colour, VS_RGBA(255, 0, 0, 255));
    EXPECT_EQ(edited[1].colour.r, 0);
    EXPECT_GT(edited[1].colour.b, 0);
    layer.MarkCanvasObjDirty();
    EXPECT_EQ(GR_LayerDrawOrder::Find(layer.GetCanvasObjId()), nullptr);
}

namespace {

// A back end that fills and strokes paths itself.
class PathCanvas : public RecordingCanvas
{
public:
    bool SupportHighLevelContour() const override { return true; }
    void FillPathImpl() override { calls.push_back("fill path"); }
    void StrokePathImpl() override { calls.push_back("stroke path"); }
};

} // namespace

TEST_F(LayerRendering, a_back_end_of_paths_gets_a_region_with_its_hole_and_a_stroke_group_as_one_path_each)
{
    //  +----------+ 20
    //  |   +--+   |   a 4 by 4 hole at two pixels a unit
    //  |   +--+   |
    //  +----------+ 0      two hairlines joined at (70, 0)
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(layer, Square(0, 0, 20)), nullptr);
    ASSERT_NE(AddStroke(layer, Square(8, 8, 4)), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{60, 0}, {70, 0}}), kHairline), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{70, 0}, {80, 0}}), kHairline), nullptr);
    Paint(layer, {2, 2}, kRed);
    SetPixelsPerUnit(2.0);
    PathCanvas paths;
    // The canvas in place while building decides the form of the recording. The fixture's canvas
    // goes back straight after, as paths is a local that ends before m_ops does.
    m_ops.SetVisualCanvas(&paths);
    auto const object = Build(layer);
    m_ops.SetVisualCanvas(&m_canvas);
    ASSERT_NE(object, nullptr);
    std::vector<Flat> const flats = FlatObjects(*object);
    // One flat object for the region with its hole and one for the whole stroke group. On a
    // triangle back end the joined pair takes two flat objects with the same key.
    ASSERT_EQ(flats.size(), 2u);
    EXPECT_EQ(flats[0].key, 1u);
    EXPECT_EQ(flats[1].key, 2u) << "the joined pair is one flat object";
    std::vector<std::uint32_t> const codes = Codes(*object);
    // The hole covers 4 * 4 units, or 8 * 8 = 64 pixels at this zoom, so it is large enough to be
    // kept. It joins the region's path as a sub-path, and the second hairline joins the first in
    // the same way, giving one fill and one stroke in total.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), VS_Record::SubPath), 2)
        << "the hole, and the second stroke of the group";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), VS_Record::FillPath), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), VS_Record::StrokePath), 1);
    EXPECT_EQ(std::count_if(codes.begin(), codes.end(),
                            [](std::uint32_t c) {
                                return c >= VS_Record::FirstIndexedShape && c <= VS_Record::LastIndexedShape;
                            }),
              0)
        << "no triangles";
}

TEST_F(LayerRendering, a_path_back_end_and_a_triangle_back_end_each_replay_their_own_recording)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(layer, Square(0, 0, 20)), nullptr);
    Paint(layer, {5, 5}, kRed);
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = layer.GetCanvasObjId();
    // First on a back end of paths, as the QPainter canvas is.
    PathCanvas paths;
    m_ops.SetVisualCanvas(&paths);
    m_renderer.Draw(m_ops, &layer);
    m_ops.SetVisualCanvas(&m_canvas);
    EXPECT_EQ(std::count(paths.calls.begin(), paths.calls.end(), "fill path"), 1);
    // Same layer id and same scale as Cached uses; only the kind of back end differs. It has to be
    // part of the cache key, or the triangle canvas would be handed a recording it cannot show.
    SmPtr<VS_Shader> const ofPaths = cache.GetCanvasObj(id, 1.0f, 1.0f, VS_CanvasObjManager::kPaths);
    ASSERT_TRUE(ofPaths);
    EXPECT_FALSE(Cached(layer)) << "no recording for triangle back ends yet";
    // Then at the same scale on a back end of triangles: its own recording,
    // which draws the region.
    std::vector<RecordingCanvas::Primitive> const drawn = Drawn(layer);
    // (The recording of paths would replay here as path calls, no vertices.)
    EXPECT_FALSE(drawn.empty());
    SmPtr<VS_Shader> const ofTriangles = Cached(layer);
    ASSERT_TRUE(ofTriangles);
    EXPECT_NE(ofTriangles.get(), ofPaths.get());
    // Recording for triangles must not displace the recording for paths, so a layer shown on both
    // back ends can keep one of each.
    EXPECT_EQ(cache.GetCanvasObj(id, 1.0f, 1.0f, VS_CanvasObjManager::kPaths).get(), ofPaths.get());
    // Both go when the layer changes.
    cache.DestroyAllCanvasObj(id);
    EXPECT_FALSE(Cached(layer));
    EXPECT_FALSE(cache.GetCanvasObj(id, 1.0f, 1.0f, VS_CanvasObjManager::kPaths));
}
