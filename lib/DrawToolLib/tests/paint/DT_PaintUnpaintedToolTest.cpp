/*
 * Drags with the paint-unpainted tool over a small drawing, then reads back fill ids and the undo
 * count to see which zones took the pen colour. The fixture draws one filled and two unpainted
 * zones and chooses the tool before each test, so a test starts with a drag or with a drawing of
 * its own. An unpainted zone reads as id -1. The last test leaves the mouse out and checks the
 * tool's point search directly on the layer's contours.
 */
#include "DT_PaintUnpaintedTool.h"
#include "DT_ToolsSettings.h"
#include "GR_Layer.h"
#include "paint/DT_PaintToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace palettetest;

namespace {

// A large unpainted zone (10, 10) to (190, 140) holding an unpainted island
// (30, 30) to (80, 120) and an island (110, 30) to (170, 120) filled with
// another colour.
const QPoint kLarge(20, 20);
const QPoint kIsland(50, 75);
const QPoint kFilled(140, 75);

class PaintUnpaintedTest : public DT_PaintToolFixture
{
protected:
    void SetUp() override
    {
        DT_PaintToolFixture::SetUp();
        SetPenColour(static_cast<int>(kRed.AsInt64()));
        AddLayer({Box(QPoint(10, 10), QPoint(190, 140)), Box(QPoint(30, 30), QPoint(80, 120)),
                  Box(QPoint(110, 30), QPoint(170, 120), kOtherRed)});
        Choose(DT_ToolEnum::kPaintUnpainted);
    }
};

} // namespace

TEST_F(PaintUnpaintedTest, a_rectangle_inside_a_zone_paints_that_zone_only)
{
    struct Case
    {
        char const* what;
        QPoint from, to;
        CM_ColorId_t large, island;
    };
    const Case cases[] = {
        {"in the large zone", QPoint(15, 15), QPoint(25, 25), kRed, CM_ColorId_t(-1)},
        {"in the island", QPoint(40, 60), QPoint(60, 90), CM_ColorId_t(-1), kRed},
    };
    for (Case const& c : cases) {
        const int steps = Undo().GetUndoCount();
        // The path has a third point on the rectangle's far edge, (20, 25) in the first case, so
        // the drag is more than a press and a release.
        Drag({c.from, QPoint((c.from.x() + c.to.x()) / 2, c.to.y()), c.to});
        EXPECT_EQ(FillIdAt(kLarge), c.large) << c.what;
        EXPECT_EQ(FillIdAt(kIsland), c.island) << c.what;
        EXPECT_EQ(FillIdAt(kFilled), kOtherRed) << c.what;
        ASSERT_EQ(Undo().GetUndoCount(), steps + 1) << c.what;
        EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_PAINT_UNPAINT_TOOL"));
        // Gives both zones back unpainted, which the second case relies on: it expects -1 in the
        // large zone that the first case has painted.
        ASSERT_TRUE(Undo().Undo());
    }
}

TEST_F(PaintUnpaintedTest, an_alt_lasso_across_zones_paints_every_unpainted_one_in_one_step)
{
    const int steps = Undo().GetUndoCount();
    Hold(Qt::AltModifier);
    // From the large zone across the island into the filled island.
    Drag({QPoint(20, 60), QPoint(50, 62), QPoint(100, 64), QPoint(140, 66), QPoint(140, 90), QPoint(20, 90)});
    Release();

    EXPECT_EQ(FillIdAt(kLarge), kRed);
    EXPECT_EQ(FillIdAt(kIsland), kRed);
    EXPECT_EQ(FillIdAt(kFilled), kOtherRed);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);

    // A single undo must clear both zones, which shows they were painted within the same step.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(FillIdAt(kLarge), CM_ColorId_t(-1));
    EXPECT_EQ(FillIdAt(kIsland), CM_ColorId_t(-1));
}

TEST_F(PaintUnpaintedTest, zones_are_found_without_gap_closing)
{
    m_manager->GrabToolSettings().SetGapValue(DT_ToolsSettings::kGapLarge);
    const GR_Point2d a = OnGrid(QPoint(60, 40)), b = OnGrid(QPoint(140, 110));
    // Sorting makes (x0, y0) the lower corner whichever way the drawing's axes run against the
    // pixels.
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double middle = (y0 + y1) / 2;
    // A square alone in a drawing of its own, closed or with an opening of
    // 2 pixels in its left side.
    for (double const opening : {0.0, 2.0}) {
        Select(m_drawing, opening == 0.0 ? 6 : 8);
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
        // With opening 0 the polyline starts and ends at the same point, so the square is closed;
        // with 2 its ends lie one pixel to either side of the left edge's middle.
        const double half = Units(opening / 2);
        AddLayer({Hairline(vectortest::Polyline(
            {{x0, middle - half}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, middle + half}}))});
        const int steps = Undo().GetUndoCount();

        Drag({QPoint(90, 60), QPoint(100, 70), QPoint(110, 80)});

        EXPECT_EQ(FillIdAt(QPoint(100, 75)), opening == 0.0 ? kRed : CM_ColorId_t(-1)) << opening;
        // A drag that finds no zone must not leave an empty undo step behind.
        EXPECT_EQ(Undo().GetUndoCount(), steps + (opening == 0.0 ? 1 : 0)) << opening;
    }
}

TEST_F(PaintUnpaintedTest, a_point_inside_lies_between_the_first_two_crossings_of_a_line_through_the_zone)
{
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(m_manager->GetDrawingObj());
    ASSERT_NE(drawing, nullptr);
    GR_Layer* layer = drawing->GetTopLayer();
    const GR_Point2d island = Under(kIsland);
    for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it) {
        if ((*it)->IsOutlineContour())
            continue;
        const GR_Point2d p = DT_PaintUnpaintedTool::FindPointInside(**it);
        EXPECT_TRUE((*it)->IsContaining(p, GR_Constants::NonZero));
        // The point found in the contour around the island must lead back to that same contour
        // when the layer looks it up.
        if ((*it)->IsContaining(island, GR_Constants::NonZero))
            EXPECT_FALSE(layer->FindContainingContour(p) != *it);
    }
}
