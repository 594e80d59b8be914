// Cutting with the scissor tool: a rectangle or a Ctrl lasso splits every
// layer whose box it meets in a deep copy of the drawing, the inside going
// to a new layer just above with both fills closed along the cut; the
// user's drawing and the undo list never change.

#include "DT_CutterToolFixture.h"
#include "GR_LineStyle.h"
#include "VectorModelTestUtil.h"

#include <cmath>

namespace {

class CutterCutTest : public DT_CutterToolFixture
{
protected:
    // The layer's one filled zone spans x0 .. x1 and A's height.
    void ExpectZone(GR_Layer const* layer, double x0, double x1) const
    {
        const GR_Box2d zone = Zone(layer);
        EXPECT_NEAR(zone.GetMin().x, x0, 0.5);
        EXPECT_NEAR(zone.GetMax().x, x1, 0.5);
        EXPECT_NEAR(zone.GetMin().y, 20, 0.5);
        EXPECT_NEAR(zone.GetMax().y, 60, 0.5);
    }
};

struct Gesture
{
    char const* name;
    Qt::KeyboardModifiers held;
    std::vector<QPoint> path;
};

TEST_F(CutterCutTest,
       a_rectangle_or_lasso_through_a_filled_square_splits_it_with_both_fills_closed_along_the_cut)
{
    // Each covers A from x = 40 rightwards and misses B.
    const Gesture gestures[] = {
        {"rectangle", Qt::NoModifier, {{40, 10}, {60, 40}, {80, 70}}},
        {"rectangle drawn backwards", Qt::NoModifier, {{80, 70}, {60, 40}, {40, 10}}},
        {"lasso", Qt::ControlModifier, {{40, 10}, {80, 10}, {80, 70}, {40, 70}, {40, 12}}},
        {"lasso drawn backwards", Qt::ControlModifier, {{40, 10}, {40, 70}, {80, 70}, {80, 10}, {42, 10}}},
    };
    const std::vector<unsigned char> before = Bytes();
    for (Gesture const& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        Cutter().SetEmptySelection();
        Hold(gesture.held);
        Drag(gesture.path);
        Release();
        EXPECT_EQ(Bytes(), before) << "the user's drawing is never cut";
        EXPECT_TRUE(Undo().IsUndoListEmpty());
        ASSERT_TRUE(Cutter().SelectionExist());
        EXPECT_EQ(Cutter().GetLatticeState(), DT_CutterTool::kFreshPiece);
        // A's outside part, its inside part just above it, then B untouched.
        const std::vector<GR_Layer*> layers = PieceDrawingLayers();
        ASSERT_EQ(layers.size(), 3u);
        EXPECT_EQ(Cutter().GetPieceLayers(),
                  (DT_CutterTool::PieceLayers{UT_NodePosition(layers[1]->GetLayerNode())}));
        ExpectZone(layers[0], 20, 40);
        ExpectZone(layers[1], 40, 60);
        EXPECT_EQ(layers[2]->GetStrokeCount(), static_cast<unsigned>(m_bStrokes));
        EXPECT_EQ(FilledZones(layers[2]).size(), 1u);
        // The pieces of the cutting line are kept for the piece.
        EXPECT_FALSE(Cutter().GetCutLinePaths().empty());
    }
}

TEST_F(CutterCutTest, a_path_meeting_no_layer_box_yields_no_piece_and_changes_nothing)
{
    const std::vector<unsigned char> before = Bytes();
    Drag({{75, 125}, {85, 135}, {95, 145}});
    EXPECT_FALSE(Cutter().SelectionExist());
    EXPECT_EQ(Cutter().GetPieceDrawing(), nullptr);
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // A path round A alone takes all of A's layer, which goes, and leaves
    // B's layer without a twin.
    CutA();
    ASSERT_TRUE(Cutter().SelectionExist());
    const std::vector<GR_Layer*> layers = PieceDrawingLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(Cutter().GetPieceLayers(),
              (DT_CutterTool::PieceLayers{UT_NodePosition(layers[0]->GetLayerNode())}));
    ExpectZone(layers[0], 20, 60);
    EXPECT_EQ(layers[1]->GetStrokeCount(), static_cast<unsigned>(m_bStrokes));
}

TEST_F(CutterCutTest, strokes_go_by_the_side_of_their_first_segment_and_a_crossing_one_is_split_at_the_cut)
{
    auto line = [&](QPoint a, QPoint b) {
        const GR_Point2d p = Model(a.x(), a.y());
        const GR_Point2d q = Model(b.x(), b.y());
        GR_StrokeData data = vectortest::Data(vectortest::Polyline({{p.x, p.y}, {q.x, q.y}}));
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        return data;
    };
    // Inside, outside and across the band x = 80 .. 110.
    GR_Layer* lines =
        AddLayer({line({90, 130}, {100, 140}), line({20, 130}, {30, 140}), line({70, 100}, {100, 100})});
    ASSERT_EQ(StrokeCount(lines), 3);
    Drag({{80, 90}, {95, 110}, {110, 145}});
    ASSERT_TRUE(Cutter().SelectionExist());
    const std::vector<GR_Layer*> layers = PieceDrawingLayers();
    ASSERT_EQ(layers.size(), 4u); // A, B, the lines' outside, their inside
    auto spans = [&](GR_Layer* layer) {
        std::vector<std::pair<double, double>> found;
        for (GR_VectorStroke const* stroke : layer->GetStrokes()) {
            if (stroke->GetLineStyle().GetLineType() != GR_LineStyle::DeviceWidthLine)
                continue;
            const GR_Box2d box = stroke->GetPath().GetBox();
            found.emplace_back(std::round(Device(box.GetMin()).x), std::round(Device(box.GetMax()).x));
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(spans(layers[2]), (std::vector<std::pair<double, double>>{{20, 30}, {70, 80}}));
    EXPECT_EQ(spans(layers[3]), (std::vector<std::pair<double, double>>{{80, 100}, {90, 100}}));
}

} // namespace
