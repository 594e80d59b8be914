// The show-strokes display built from the current cell's drawing: which
// joints it marks (free ends, junctions of every layer together, once each),
// which it leaves out, and what the manager's call draws.

#include "DT_ShowStroke.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "DT_DrawingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vectortest::Polyline;

VS_RGBA const kLine(64, 128, 255, 255);
VS_RGBA const kRedFill(128, 0, 0, 255);
VS_RGBA const kGreenFill(0, 64, 0, 255);

class ShowStrokeTest : public DT_DrawingFixture
{
protected:
    void AddLayer(std::vector<GR_StrokeData> strokes)
    {
        Batch([&](GR_DrawingAccess& access) {
            GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
            for (GR_StrokeData& data : strokes)
                access.Insert(data, layer);
        });
    }
    // Interest points as (free ends, junctions), counting the uncoloured only
    // when asked.
    std::pair<int, int> Marks(bool uncolouredOnly = false) const
    {
        int ends = 0;
        int junctions = 0;
        for (DT_ShowStroke::InterestPoint const& point : m_overlay.GetInterestPoints()) {
            if (uncolouredOnly && point.second)
                continue;
            (point.third ? junctions : ends)++;
        }
        return {ends, junctions};
    }
    int CountFilled(VS_RGBA const& colour) const
    {
        return static_cast<int>(std::count_if(m_canvas.primitives.begin(), m_canvas.primitives.end(),
                                              [&](auto const& p) { return p.colour == colour; }));
    }

    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
    DT_ShowStroke m_overlay;
};

TEST_F(ShowStrokeTest, AnOpenStrokeShowsItsLineAndTwoFreeEnds)
{
    AddLayer({Line(Polyline({{0, 0}, {10, 0}}))});
    m_overlay.Build(m_ops);
    ASSERT_EQ(m_overlay.GetPaths().size(), 1u);
    EXPECT_FALSE(m_overlay.GetPaths()[0].second);
    EXPECT_EQ(Marks(), std::make_pair(2, 0));

    m_ops.SetVisualCanvas(&m_canvas);
    m_overlay.Draw(m_ops, true, false);
    EXPECT_GT(CountFilled(kLine), 0);
    EXPECT_EQ(CountFilled(kRedFill), 2);
    EXPECT_EQ(CountFilled(kGreenFill), 0);
}

// Strokes of different layers count together once merged, and the
// junction is reached from each of its three ends but kept once.
TEST_F(ShowStrokeTest, ThreeStrokesOfTwoLayersMeetingAtOnePointGiveOneJunction)
{
    AddLayer({Line(Polyline({{0, 0}, {10, 0}})), Line(Polyline({{0, 0}, {0, 10}}))});
    AddLayer({Line(Polyline({{0, 0}, {-10, -10}}))});
    const std::vector<unsigned char> before = Bytes();
    m_overlay.Build(m_ops);
    EXPECT_EQ(m_overlay.GetPaths().size(), 3u);
    EXPECT_EQ(Marks(), std::make_pair(3, 1));
    auto const& junction =
        *std::find_if(m_overlay.GetInterestPoints().begin(), m_overlay.GetInterestPoints().end(),
                      [](auto const& p) { return p.third; });
    EXPECT_NEAR(junction.first.x, 0.0, 1e-9);
    EXPECT_NEAR(junction.first.y, 0.0, 1e-9);
    // The cell's drawing is left as it was.
    EXPECT_EQ(Bytes(), before);

    m_ops.SetVisualCanvas(&m_canvas);
    m_overlay.Draw(m_ops, true, false);
    EXPECT_EQ(CountFilled(kGreenFill), 1);
}

TEST_F(ShowStrokeTest, AClosedLoopHasNoMark)
{
    AddLayer({Line(vectortest::Square(0, 0, 10))});
    m_overlay.Build(m_ops);
    EXPECT_EQ(m_overlay.GetPaths().size(), 1u);
    EXPECT_TRUE(m_overlay.GetInterestPoints().empty());
}

// Inside a zone painted on both of its sides a free end is coloured: the
// manager's call leaves its mark out, the full call draws it.
TEST_F(ShowStrokeTest, AFreeEndInsideAPaintedZoneIsMarkedOnlyWhenAllPointsAreAsked)
{
    FilledLayer({vectortest::Square(0, 0, 20)}, true);
    AddLayer({Line(Polyline({{5, 5}, {10, 10}}))});
    Batch([](GR_DrawingAccess&) {});
    m_overlay.Build(m_ops);
    ASSERT_EQ(Marks(), std::make_pair(2, 0));
    EXPECT_EQ(Marks(true), std::make_pair(0, 0));

    m_ops.SetVisualCanvas(&m_canvas);
    m_overlay.Draw(m_ops, false, false);
    EXPECT_EQ(CountFilled(kRedFill), 0);
    m_canvas.primitives.clear();
    m_overlay.Draw(m_ops, false, true);
    EXPECT_EQ(CountFilled(kRedFill), 2);
}

TEST_F(ShowStrokeTest, ACellWithoutADrawingGivesAnEmptyOverlay)
{
    AddLayer({Line(Polyline({{0, 0}, {10, 0}}))});
    m_overlay.Build(m_ops);
    ASSERT_FALSE(m_overlay.GetPaths().empty());
    Select(m_level, 7); // past the exposed frames: an empty cell
    m_overlay.Build(m_ops);
    EXPECT_TRUE(m_overlay.GetPaths().empty());
    EXPECT_TRUE(m_overlay.GetInterestPoints().empty());
}

} // namespace
