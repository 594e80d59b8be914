// Centre lines made through the editing access. Triangulations may differ in
// the order and choice of their diagonals, so the lines are checked as
// geometry: where their points lie and what stretch of the shape they cover.

#include "GR_CenterLineExtractor.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using namespace vectortest;

namespace {

// The closed rectangle (x0, y0)-(x1, y1) with a point every step along its
// sides, counter-clockwise from its lower left corner.
GR_BezierPath2d Rectangle(double x0, double y0, double x1, double y1, double step = 5.0)
{
    // Each side adds its start and the points between, not its end, so no corner is doubled; the
    // last Append repeats the first point to close the path. A 100 by 10 rectangle at step 5 has
    // 20 + 2 + 20 + 2 + 1 = 45 points.
    GR_BezierPath2d path;
    auto side = [&path, step](GR_Point2d const& from, GR_Point2d const& to) {
        int const n = std::max(1, static_cast<int>(std::lround(from.GetDistance(to) / step)));
        for (int i = 0; i < n; ++i)
            path.Append(from + (to - from) * (double(i) / n), true);
    };
    side({x0, y0}, {x1, y0});
    side({x1, y0}, {x1, y1});
    side({x1, y1}, {x0, y1});
    side({x0, y1}, {x0, y0});
    path.Append({x0, y0}, true);
    return path;
}

double CenterLineDistanceToSegment(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b)
{
    GR_Vector2d const ab = b - a;
    double const lengthSq = ab.x * ab.x + ab.y * ab.y;
    // t is the place of p's foot on the segment, 0 at a and 1 at b. Between (0, 0) and (10, 0), p
    // = (12, 0) gives 1.2, held to 1, and a distance of 2. A segment of no length would divide by
    // zero, so it is measured from a.
    double t = lengthSq == 0.0 ? 0.0 : ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSq;
    t = std::clamp(t, 0.0, 1.0);
    return p.GetDistance(a + ab * t);
}

// Distance from p to the polyline through the points.
double CenterLineDistanceToPolyline(GR_Point2d const& p, std::vector<GR_Point2d> const& line)
{
    // A line of fewer than two points has no segment and returns this maximum, which exceeds the
    // tolerances used here.
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, CenterLineDistanceToSegment(p, line[i], line[i + 1]));
    return best;
}

// Points along the stroke: its on-curve points and eight samples a segment,
// so that fitted curves are checked between their ends too.
std::vector<GR_Point2d> Samples(GR_VectorStroke const* stroke)
{
    GR_BezierPath2d const& path = stroke->GetPath();
    std::vector<GR_Point2d> out;
    unsigned int const n = path.GetNumPointsOnCurve();
    // Written as k + 1 < n because n is unsigned and n - 1 would wrap round for an empty path. The
    // samples of a segment stop at 7/8, so the final point is added after the loop: three on-curve
    // points give 17 samples.
    for (unsigned int k = 0; k + 1 < n; ++k)
        for (int i = 0; i < 8; ++i)
            out.push_back(path.Evaluate(k + i / 8.0));
    if (n > 0)
        out.push_back(path.GetToPoint());
    return out;
}

class CenterLineAccess : public testing::Test
{
protected:
    CenterLineAccess() { m_access.SetCurrentDrawing(&m_drawing); }

    // A new layer on top holding the outlines as visible lines, without fill.
    GR_Layer* Layer(std::vector<GR_BezierPath2d> const& outlines)
    {
        // The layer and its strokes are made inside one bracket of operations. The listener stays
        // attached through EndOperations, so an erasure of the layer there is seen as the last
        // event and null is returned instead of its pointer.
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = m_access.CreateLayerAbove(GR_Layer::Default, nullptr);
        GR_DrawingAccess::GR_LayerListener listener(*layer);
        m_access.AddListener(&listener);
        for (GR_BezierPath2d const& outline : outlines) {
            GR_StrokeData data = Data(outline);
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
            m_access.Insert(data, layer);
        }
        m_access.EndOperations(true);
        m_access.RemoveListener(&listener);
        return listener.m_lastEvent.type == GR_DrawingAccess::Event::Erase ? nullptr : layer;
    }

    static void Fill(GR_Layer* layer, GR_Point2d const& p, int colour)
    {
        GR_Contour* face = layer->FindContainingContour(p);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(face, nullptr);
        face->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(colour)));
    }

    void Extract(GR_Layer const* colourLayer, GR_Layer const* shapeLayer, int fitMode = 3)
    {
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // Passes m_style itself; the extraction can write a measured thickness into it, which a
        // test reads afterwards.
        GR_CenterLineExtractor().ExtractCenterLine(colourLayer, shapeLayer, nullptr, m_style, m_access, 1.0,
                                                   fitMode, nullptr);
        m_access.EndOperations(true);
    }

    // The strokes of every layer of the kind.
    std::vector<GR_VectorStroke*> StrokesOfKind(GR_Layer::LayerType kind) const
    {
        std::vector<GR_VectorStroke*> out;
        for (unsigned int i = 0; i < m_drawing.GetLayerCount(); ++i) {
            GR_Layer* layer = m_drawing.GetLayerAt(i);
            if (layer && layer->GetLayerType() == kind)
                out.insert(out.end(), layer->GetStrokes().begin(), layer->GetStrokes().end());
        }
        return out;
    }

    // Every point of the strokes lies within the tolerance of the expected
    // line, and each checkpoint of that line has a stroke point near it.
    static void ExpectCovers(std::vector<GR_VectorStroke*> const& strokes,
                             std::vector<GR_Point2d> const& expected, double tolerance,
                             std::vector<GR_Point2d> const& checkpoints)
    {
        // The two checks complement each other: the tolerance catches points straying from the
        // line, the checkpoints a line that is too short or lacks a stretch. With no strokes the
        // first would pass without testing anything, so emptiness is ruled out before.
        ASSERT_FALSE(strokes.empty());
        std::vector<GR_Point2d> all;
        for (GR_VectorStroke const* stroke : strokes)
            for (GR_Point2d const& p : Samples(stroke)) {
                EXPECT_LE(CenterLineDistanceToPolyline(p, expected), tolerance) << p.x << ", " << p.y;
                all.push_back(p);
            }
        for (GR_Point2d const& c : checkpoints) {
            double nearest = std::numeric_limits<double>::max();
            for (GR_Point2d const& p : all)
                nearest = std::min(nearest, p.GetDistance(c));
            EXPECT_LE(nearest, 3.0) << "nothing near " << c.x << ", " << c.y;
        }
    }

    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access;
    // Thickness 2 and colour 5 differ from what the bar test expects, about 5 and -1, so a value
    // left over from here would show.
    GR_LineStyle m_style{GR_LineStyle::ThickLine, CM_ColorId_t(5), 2.0f};
};

} // namespace

TEST_F(CenterLineAccess, a_filled_rectangle_gets_one_centre_line_layer_along_its_middle)
{
    GR_Layer* shape = Layer({Rectangle(0, 0, 100, 10)});
    Fill(shape, {50, 5}, 9);
    Extract(nullptr, shape);

    std::vector<GR_VectorStroke*> const lines = StrokesOfKind(GR_Layer::CenterLine);
    // The checkpoints stop at 15 and 85 and leave open how close the line comes to the short ends
    // of the bar.
    ExpectCovers(lines, {{0, 5}, {100, 5}}, 1.0, {{15, 5}, {50, 5}, {85, 5}});
    for (GR_VectorStroke const* stroke : lines) {
        EXPECT_EQ(stroke->GetLineStyle().GetLineType(), GR_LineStyle::ThickLine);
        EXPECT_EQ(stroke->GetLineStyle().GetColorID(), CM_ColorId_t(-1)) << "no colour phase, no colour";
    }
    // Half the width of the bar, as the mean width left after hair removal.
    EXPECT_NEAR(m_style.GetThickness(), 5.0f, 1.0f);
    EXPECT_EQ(m_drawing.GetLayerCount(), 2u);
}

TEST_F(CenterLineAccess, an_l_shape_gets_a_line_along_both_arms)
{
    GR_BezierPath2d l;
    for (GR_Point2d const& p :
         std::vector<GR_Point2d>{{0, 0}, {60, 0}, {60, 10}, {10, 10}, {10, 60}, {0, 60}}) {
        // The first corner has no predecessor. For the others the previous corner is already in
        // the path, so the loop adds just the points strictly between the two.
        if (l.GetNumPoints() > 0) {
            GR_Point2d const from = l.GetToPoint();
            int const n = static_cast<int>(std::lround(from.GetDistance(p) / 5.0));
            for (int i = 1; i < n; ++i)
                l.Append(from + (p - from) * (double(i) / n), true);
        }
        l.Append(p, true);
    }
    // Walks the last side, 60 long, back from (0, 60) in 12 steps of 5; step 12 lands on the
    // starting corner (0, 0) and closes the path.
    for (int i = 1; i <= 12; ++i)
        l.Append({0, 60 - 5.0 * i}, true);
    GR_Layer* shape = Layer({l});
    Fill(shape, {5, 30}, 9);
    Extract(nullptr, shape);

    // The corner of the elbow may keep a short spur towards the outer corner.
    ExpectCovers(StrokesOfKind(GR_Layer::CenterLine), {{5, 60}, {5, 5}, {60, 5}, {5, 5}, {0, 0}}, 1.5,
                 {{5, 45}, {5, 25}, {25, 5}, {45, 5}});
}

TEST_F(CenterLineAccess, a_ring_gets_a_closed_line_around_its_hole)
{
    GR_Layer* shape = Layer({Rectangle(0, 0, 60, 60), Rectangle(20, 20, 40, 40)});
    Fill(shape, {5, 30}, 9);
    // The hole is a face of its own and must stay uncoloured, otherwise it would count as part of
    // the shape and no line would have to go round it.
    ASSERT_EQ(shape->FindContainingContour({30, 30})->GetInsideColor(), nullptr);
    Extract(nullptr, shape);

    // The expected polyline walks the loop halfway between the outline and the hole, at 10 and 50,
    // and steps out to the outer corners for the spurs. Going over a stretch twice does no harm,
    // because just the distance to the nearest segment counts.
    std::vector<GR_VectorStroke*> const lines = StrokesOfKind(GR_Layer::CenterLine);
    // Spurs may run from the loop's corners towards the outer corners.
    ExpectCovers(lines,
                 {{10, 10},
                  {50, 10},
                  {50, 50},
                  {10, 50},
                  {10, 10},
                  {0, 0},
                  {10, 10},
                  {50, 10},
                  {60, 0},
                  {50, 10},
                  {50, 50},
                  {60, 60},
                  {50, 50},
                  {10, 50},
                  {0, 60}},
                 2.0, {{30, 10}, {50, 30}, {30, 50}, {10, 30}});
    // Nothing runs across the hole.
    for (GR_VectorStroke const* stroke : lines)
        for (GR_Point2d const& p : Samples(stroke))
            EXPECT_FALSE(p.x > 21 && p.x < 39 && p.y > 21 && p.y < 39) << p.x << ", " << p.y;
}

TEST_F(CenterLineAccess, regions_of_two_colours_give_strokes_of_their_colours_in_a_new_layer)
{
    GR_Layer* shape = Layer({Rectangle(0, 0, 100, 10), Rectangle(0, 30, 100, 40)});
    Fill(shape, {50, 5}, 3);
    Fill(shape, {50, 35}, 4);
    // Both passes work on the same drawing and the layers of the first remain: the count goes from
    // 1 to 3 and then to 5, two layers for each extraction.
    for (int fitMode : {1, 3}) {
        SCOPED_TRACE(fitMode);
        Extract(shape, shape, fitMode);
        std::vector<GR_VectorStroke*> const lines = StrokesOfKind(GR_Layer::Default);
        // The shape layer and the one layer of each region's coloured lines.
        ASSERT_EQ(m_drawing.GetLayerCount(), fitMode == 1 ? 3u : 5u);
        EXPECT_TRUE(StrokesOfKind(GR_Layer::CenterLine).empty()) << "emptied into the ordered layers";
        std::set<int> colours;
        for (GR_VectorStroke const* stroke : lines) {
            if (stroke->GetLayer() == shape)
                continue;
            GR_Point2d const p = stroke->Head();
            // y = 20 lies in the gap between the bars, one ending at 10 and the other starting at
            // 30.
            int const expected = p.y < 20 ? 3 : 4;
            EXPECT_EQ(stroke->GetLineStyle().GetColorID(), CM_ColorId_t(expected));
            EXPECT_EQ(stroke->GetLineStyle().GetLineType(), GR_LineStyle::ThickLine);
            colours.insert(expected);
        }
        EXPECT_EQ(colours, (std::set<int>{3, 4}));
    }
}

TEST_F(CenterLineAccess, a_line_crossing_region_borders_is_cut_and_coloured_piece_by_piece)
{
    GR_Layer* shape = Layer({Rectangle(0, 0, 100, 10)});
    // Colour 9 serves to make the bar a filled region; the strokes take colours 1 and 2 from the
    // other layer.
    Fill(shape, {50, 5}, 9);
    // Left region red, middle region green, the right end outside every region.
    GR_Layer* colours = Layer({Rectangle(-10, -10, 40, 20), Rectangle(40, -10, 70, 20)});
    Fill(colours, {20, 5}, 1);
    Fill(colours, {55, 5}, 2);
    unsigned int const colourStrokes = colours->GetStrokeCount();
    Extract(colours, shape, 1);
    EXPECT_EQ(colours->GetStrokeCount(), colourStrokes) << "the colour layer is only read";
    EXPECT_EQ(colours->FindContainingContour({20, 5})->GetInsideColor()->GetColorID(), CM_ColorId_t(1));

    std::vector<GR_VectorStroke*> lines;
    for (GR_VectorStroke* stroke : StrokesOfKind(GR_Layer::Default))
        if (stroke->GetLayer() != shape && stroke->GetLayer() != colours)
            lines.push_back(stroke);
    ExpectCovers(lines, {{0, 5}, {100, 5}}, 1.0, {{20, 5}, {40, 5}, {55, 5}, {70, 5}, {85, 5}});
    std::set<int> seen;
    for (GR_VectorStroke const* stroke : lines) {
        // The parameter runs from 0 to one less than the number of on-curve points: five points
        // put the middle at 2.0. The middle decides the region because the ends can lie right on a
        // border, at 40 or 70.
        GR_Point2d const middle =
            stroke->GetPath().Evaluate((stroke->GetPath().GetNumPointsOnCurve() - 1) * 0.5);
        GR_LineStyle const& style = stroke->GetLineStyle();
        if (middle.x < 40) {
            EXPECT_EQ(style.GetColorID(), CM_ColorId_t(1));
        } else if (middle.x < 70) {
            EXPECT_EQ(style.GetColorID(), CM_ColorId_t(2));
        } else {
            EXPECT_EQ(style.GetLineType(), GR_LineStyle::ZeroWidthLine) << "outside every region";
        }
        seen.insert(middle.x < 40 ? 0 : middle.x < 70 ? 1 : 2);
        // Every cut lies on a border, never inside a region.
        for (GR_Point2d const& end : {stroke->Head(), stroke->Tail()})
            EXPECT_TRUE(end.x < 20 || end.x > 80 || std::fabs(end.x - 40) < 1e-6 ||
                        std::fabs(end.x - 70) < 1e-6)
                << end.x;
    }
    // Without this the test would also pass if one of the three stretches had no stroke of its
    // own.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(CenterLineAccess, a_layer_without_filled_regions_makes_no_layer)
{
    GR_Layer* unfilled = Layer({Rectangle(0, 0, 100, 10)});
    // Built directly and not added to the drawing, so the expected layer count of 1 is that of
    // unfilled alone.
    GR_Layer empty(&m_drawing, GR_Layer::Default);
    // Each shape runs once without a colour layer and once as its own colour layer; for the null
    // shape both runs are the same.
    for (GR_Layer const* shape : {unfilled, &empty, static_cast<GR_Layer*>(nullptr)}) {
        for (GR_Layer const* colours : {static_cast<GR_Layer const*>(nullptr), shape}) {
            Extract(colours, shape);
            EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
        }
    }
    EXPECT_EQ(m_style.GetThickness(), 2.0f) << "the line style is left alone";
}

TEST_F(CenterLineAccess, the_outline_layer_receives_the_colour_strokes_and_junction_outlines)
{
    // A T: the junction where the bar meets the stem keeps its outline.
    GR_Layer* shape = Layer(
        {Polyline({{0, 50}, {45, 50}, {45, 0}, {55, 0}, {55, 50}, {100, 50}, {100, 60}, {0, 60}, {0, 50}})});
    Fill(shape, {50, 55}, 9);
    // The operations are bracketed here instead of through Extract, because the outline layer has
    // to be made first and the extractor's state is read afterwards.
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* outline = m_access.CreateLayerAbove(GR_Layer::Default, nullptr);
    GR_CenterLineExtractor x;
    x.ExtractCenterLine(shape, shape, nullptr, m_style, m_access, 1.0, 1, outline);
    EXPECT_TRUE(x.m_outlineFlag);
    m_access.EndOperations(true);
    ASSERT_EQ(m_drawing.GetLayerAt(1u), outline);
    // The shape's own strokes, copied.
    EXPECT_GE(outline->GetStrokeCount(), shape->GetStrokeCount());
    // Ties the two together without demanding either: strokes beyond the copied ones appear
    // exactly when junction outlines were kept.
    EXPECT_EQ(x.m_keptOutlines.empty(), outline->GetStrokeCount() == shape->GetStrokeCount());
}

TEST_F(CenterLineAccess, a_short_piece_before_a_branching_joint_takes_the_colour_of_the_line_it_continues)
{
    // A T: the stem's centre line meets the bar's at a junction.
    GR_BezierPath2d t;
    // The first corner is repeated at the end, so the loop below covers all eight sides. Each side
    // adds its start, and the last corner is appended after the loop to close the path.
    std::vector<GR_Point2d> const corners{{45, 0}, {55, 0}, {55, 50}, {100, 50}, {100, 60},
                                          {0, 60}, {0, 50}, {45, 50}, {45, 0}};
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        int const n = static_cast<int>(std::lround(corners[i].GetDistance(corners[i + 1]) / 5.0));
        for (int k = 0; k < n; ++k)
            t.Append(corners[i] + (corners[i + 1] - corners[i]) * (double(k) / n), true);
    }
    t.Append(corners.back(), true);
    GR_Layer* shape = Layer({t});
    Fill(shape, {50, 20}, 9);
    // The border at y = 52 cuts the stem just below the junction, near y = 53.3.
    GR_Layer* colours = Layer({Rectangle(-10, -10, 110, 52), Rectangle(-10, 52, 110, 70)});
    Fill(colours, {50, 20}, 2);
    Fill(colours, {50, 60}, 1);
    Extract(colours, shape, 1);

    GR_Layer* ordered = m_drawing.GetTopLayer();
    ASSERT_NE(ordered, nullptr);
    // Copied in the layer's order, since positions in this list are compared at the end.
    std::vector<GR_VectorStroke*> const lines(ordered->GetStrokes().begin(), ordered->GetStrokes().end());
    // The piece stands upright on x = 50, between the cut at y = 52 and the junction near 53.3;
    // the limits 51.9 and 54 leave a little room on both sides.
    auto isShortPiece = [](GR_VectorStroke const* s) {
        return std::fabs(s->Head().x - 50) < 0.01 && std::fabs(s->Tail().x - 50) < 0.01 &&
               std::min(s->Head().y, s->Tail().y) > 51.9 && std::max(s->Head().y, s->Tail().y) < 54;
    };
    auto const piece = std::find_if(lines.begin(), lines.end(), isShortPiece);
    ASSERT_NE(piece, lines.end());
    GR_Point2d const middle =
        (*piece)->GetPath().Evaluate(((*piece)->GetPath().GetNumPointsOnCurve() - 1) * 0.5);
    ASSERT_GT(middle.y, 52.0) << "its middle lies in the region of colour 1";
    // By its place the piece would get colour 1. It takes 2, that of the stem it continues from
    // below the border.
    EXPECT_EQ((*piece)->GetLineStyle().GetColorID(), CM_ColorId_t(2));
    // It and the stem come before the branches leaving the junction.
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        // A stroke reaching above 54 has gone past the junction, so it counts as a branch and its
        // index must be larger than the piece's.
        if (std::max((*it)->Head().y, (*it)->Tail().y) > 54) {
            EXPECT_GT(it - lines.begin(), piece - lines.begin());
        }
    }
}
