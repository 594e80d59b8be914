/*
 * Builds small drawings of squares and lines, one stroke per layer, and checks how GR_Merge sorts
 * the layers into levels and then rebuilds the drawing with one layer per level. The level cases
 * stop before the rebuild, so the expected lists can name the very layers the test added. The
 * other cases run Merge() to its end and read the new layers back from the bottom upwards. The
 * helpers share one drawing and one access, which is pointed at the drawing before a merge is
 * built.
 */
#include "GR_Merge.h"
#include "GR_Color.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "PaletteTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace palettetest;
using namespace vectortest;

namespace {

GR_LineStyle const kInk(GR_LineStyle::ThickLine, CM_ColorId_t(7), 1.0f);
GR_LineStyle const kOtherInk(GR_LineStyle::ThickLine, CM_ColorId_t(8), 1.0f);

class Merging : public testing::Test
{
protected:
    // A layer on top holding one stroke: a filled square, or a line.
    GR_Layer& Filled(double x, CM_ColorId_t const& fill = kRed)
    {
        GR_Layer& layer = AddLayer(m_drawing);
        Add(layer, Square(x, 0, 10), GR_LineStyle(), GR_Color::CreateWith(fill));
        return layer;
    }
    GR_Layer& Line(double x, GR_LineStyle const& style = kInk)
    {
        GR_Layer& layer = AddLayer(m_drawing);
        Add(layer, Polyline({{x, 5}, {x + 10, 5}}), style, UT_SharedPtr<GR_Color>());
        return layer;
    }
    static GR_VectorStroke* Add(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style,
                                UT_SharedPtr<GR_Color> const& fill)
    {
        GR_StrokeData data = Data(path);
        data.m_lineStyle = style;
        data.m_colors[0] = fill; // inside a counter-clockwise square

        GR_VectorStroke* stroke = new GR_VectorStroke(data, &layer);
        EXPECT_TRUE(layer.Insert(stroke));
        return stroke;
    }
    // Runs the merge as far as the levels and not the rebuild, so the pointers returned still name
    // layers of m_drawing. A new GR_Merge per call lets a test add a layer and ask again.
    std::vector<std::vector<GR_Layer*>> Levels()
    {
        m_access.SetCurrentDrawing(&m_drawing);
        GR_Merge merge(m_access);
        merge.InitializeConstraintGraph();
        merge.BuildConstraintGraph();
        merge.FindMinimalGeometry();
        return merge.GetLevels();
    }
    // Has to return void for ASSERT_EQ to compile. A failure there leaves Reset() but not the test
    // that called it.
    void Reset()
    {
        m_access.SetCurrentDrawing(&m_drawing);
        m_access.Clear();
        ASSERT_EQ(m_drawing.LayerBegin(), nullptr);
    }
    std::vector<GR_Layer*> LayersUpwards() const
    {
        std::vector<GR_Layer*> layers;
        for (GR_LayerNode* node = m_drawing.LayerBegin(); node; node = node->GetNextLayerNode())
            layers.push_back(node->GetLayer());
        return layers;
    }

    // m_access is built with the address of m_palettes.ops, so m_palettes has to stand before it:
    // members are built in this order and destroyed in reverse.
    Palettes m_palettes;
    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access{&m_palettes.ops};
};

using LevelList = std::vector<std::vector<GR_Layer*>>;

// Replaces every stroke by the same path drawn in another ink.
class Reinking : public GR_Merge::StrokeMap
{
public:
    GR_StrokeData Convert(GR_VectorStroke* stroke) override
    {
        GR_StrokeData data;
        stroke->GetStrokeData(data);
        data.m_lineStyle = kOtherInk;
        ++converted;
        return data;
    }
    int converted = 0;
};

} // namespace

TEST_F(Merging, layers_go_up_a_level_only_where_what_they_show_must_stay_above)
{
    {
        SCOPED_TRACE("apart: one level");
        GR_Layer& a = Filled(0);
        GR_Layer& b = Filled(100);
        EXPECT_EQ(Levels(), (LevelList{{&a, &b}}));
        Reset();
    }
    {
        SCOPED_TRACE("a fill over a line below: one level up");
        GR_Layer& line = Line(0);
        GR_Layer& fill = Filled(0);
        EXPECT_EQ(Levels(), (LevelList{{&line}, {&fill}}));
        Reset();
    }
    {
        SCOPED_TRACE("lines of one single colour: one level; of two colours: two");
        GR_Layer& low = Line(0);
        GR_Layer& high = Line(2);
        EXPECT_EQ(Levels(), (LevelList{{&low, &high}}));
        // Runs from x = 4 to 14 and so overlaps both lines below, 0 to 10 and 2 to 12. The second
        // colour has to stay above them.
        GR_Layer& other = Line(4, kOtherInk);
        EXPECT_EQ(Levels(), (LevelList{{&low, &high}, {&other}}));
        Reset();
    }
    {
        SCOPED_TRACE("a semi-transparent fill over a fill: one level up; an opaque one may share it");
        GR_Layer& base = Filled(0);
        GR_Layer& veil = Filled(5, kHalfBlue);
        EXPECT_EQ(Levels(), (LevelList{{&base}, {&veil}}));
        Reset();
        GR_Layer& under = Filled(0);
        GR_Layer& over = Filled(5, kOtherRed);
        EXPECT_EQ(Levels(), (LevelList{{&under, &over}}));
        Reset();
    }
    {
        SCOPED_TRACE("a chain of three");
        GR_Layer& line = Line(0);
        GR_Layer& fill = Filled(0);
        GR_Layer& veil = Filled(0, kHalfBlue);
        EXPECT_EQ(Levels(), (LevelList{{&line}, {&fill}, {&veil}}));
    }
}

TEST_F(Merging, a_merge_rebuilds_the_layers_one_per_level_moving_the_strokes)
{
    // From the bottom: a line, a square far off, a square over the line. The last has to keep
    // covering the line and takes the second level, while the square at 100 overlaps neither and
    // joins the line on the first.
    Line(0);
    Filled(100);
    Filled(0);
    m_access.SetCurrentDrawing(&m_drawing);
    GR_Merge merge(m_access);
    merge.Merge(nullptr);

    // Strokes by the lower left corners of their boxes, layer by layer.
    std::vector<std::vector<GR_Point2d>> corners;
    for (GR_Layer* layer : LayersUpwards()) {
        corners.emplace_back();
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            corners.back().push_back(stroke->GetBox().GetMin());
        // Sorted so that the comparison does not depend on the order in which a layer lists its
        // strokes.
        std::sort(corners.back().begin(), corners.back().end(), GR_Point2d::PointLessXY());
    }
    EXPECT_EQ(corners, (std::vector<std::vector<GR_Point2d>>{{{0, 5}, {100, 0}}, {{0, 0}}}));
    EXPECT_TRUE(merge.GetLevels().empty());
    EXPECT_TRUE(merge.GetGraph().GetNodes().empty());

    // One layer is rebuilt as one new layer with the same stroke.
    Reset();
    GR_Layer& only = Line(0);
    // The same GR_Merge can run again because the first run left its levels and graph empty, as
    // checked above.
    merge.Merge(nullptr);
    ASSERT_EQ(LayersUpwards().size(), 1u);
    EXPECT_NE(LayersUpwards()[0], &only);
    EXPECT_EQ(LayersUpwards()[0]->GetStrokeCount(), 1u);
    EXPECT_EQ((*LayersUpwards()[0]->GetStrokes().begin())->GetLineStyle(), kInk);
}

TEST_F(Merging, a_stroke_map_replaces_every_stroke_by_its_converted_data)
{
    Line(0);
    Line(0);
    Reinking reinking;
    m_access.SetCurrentDrawing(&m_drawing);
    GR_Merge(m_access).Merge(&reinking);
    // Conversion is counted per source stroke, so two are expected although a single stroke is
    // left in the merged layer.
    EXPECT_EQ(reinking.converted, 2);
    std::vector<GR_Layer*> const layers = LayersUpwards();
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0]->GetStrokeCount(), 1u) << "the two equal lines settle into one";
    for (GR_VectorStroke* stroke : layers[0]->GetStrokes())
        EXPECT_EQ(stroke->GetLineStyle(), kOtherInk);
}
