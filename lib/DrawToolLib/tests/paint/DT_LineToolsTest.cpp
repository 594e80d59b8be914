/*
 * Drives the close-gap, stroke and cutter tools with simulated pointer drags and checks the
 * drawing they leave. A test builds its strokes from widget pixels, chooses a tool, traces a path
 * and then reads back layers, strokes, undo entries and shown messages. Expected points are
 * converted from pixels to drawing units and compared with a tolerance of a pixel or so. The
 * show-strokes setting matters throughout: while it is off, the tools that add strokes tell the
 * user that the result is not visible. A last test covers the tools' cursors.
 */
#include "DT_CloseGapTool.h"
#include "DT_StrokeTool.h"
#include "DT_ToolsSettings.h"
#include "GR_Layer.h"
#include "GR_VectorStroke.h"
#include "PR_AnnoyingMessages.h"
#include "UT_LoadString.h"
#include "UT_MsgHandlerSetter.h"
#include "paint/DT_PaintToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace palettetest;

namespace {

class LineToolsTest : public DT_PaintToolFixture
{
protected:
    // The pen takes kRed, the colour id that the tests later expect in painted zones and on drawn
    // strokes.
    void SetUp() override
    {
        DT_PaintToolFixture::SetUp();
        SetPenColour(static_cast<int>(kRed.AsInt64()));
    }
    // A drag through the points, the pointer moving one pixel at a time.
    void Trace(std::vector<QPoint> const& corners)
    {
        Press(corners.front());
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const QPoint from = corners[i - 1], to = corners[i];
            // The longer axis sets the number of steps, so neither coordinate jumps by more than
            // one pixel. From (150, 110) to (82, 108) there are 68 steps, and y reaches 109 at
            // step 34 and 108 at step 68. Equal neighbouring corners give 0 steps, which skips the
            // loop and its division.
            const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
            for (int s = 1; s <= steps; ++s)
                MoveTo(QPoint(from.x() + (to.x() - from.x()) * s / steps,
                              from.y() + (to.y() - from.y()) * s / steps));
        }
        // The last step has already arrived at this corner, so the release adds no further
        // movement.
        ReleaseAt(corners.back());
    }
    std::size_t CountOf(std::string const& text) const
    {
        std::size_t n = 0;
        for (std::string const& shown : m_handler.shown)
            n += shown == text ? 1 : 0;
        return n;
    }
    static UT_String Default(char const* id) { return UT_LoadString(UT_String(id), nullptr); }
    std::string HiddenMessage() const
    {
        return Default("IDS_DT_ADDED_STROKE_NOT_VISIBLE_WITHOUT_SHOW_STROKE").ToQString().toStdString();
    }

    // The setter below holds this object's address. Members are destroyed in reverse order, so the
    // handler has to be declared first to outlive it.
    DT_RecordingHandler m_handler;
    UT_MsgHandlerSetter m_setter{&m_handler};
};

} // namespace

TEST_F(LineToolsTest, close_gap_joins_two_strokes_across_an_opening_with_points_inserted_where_it_attaches)
{
    // The lines lie 31 pixels apart, at rows 40 and 71, and the drag from row 30 to row 80 crosses
    // both.
    GR_Layer* lines = AddLayer({Hairline(Path({QPoint(30, 40), QPoint(170, 40)})),
                                Hairline(Path({QPoint(30, 71), QPoint(170, 71)}))});
    Choose(DT_ToolEnum::kCloseGap);
    const int steps = Undo().GetUndoCount();

    Trace({QPoint(100, 30), QPoint(100, 80)});

    std::vector<GR_Layer*> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    GR_Layer* joins = layers.back();
    EXPECT_EQ(joins->GetLayerType(), GR_Layer::GapClosing);
    std::vector<GR_VectorStroke*> added = Strokes(joins);
    ASSERT_EQ(added.size(), 1u);
    GR_BezierPath2d const& join = added[0]->GetPath();
    ASSERT_EQ(join.GetNumPointsOnCurve(), 2u);
    EXPECT_EQ(added[0]->GetLineStyle(), GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(0), 1.0f));
    EXPECT_EQ(added[0]->GetLineStyle().GetColorID(), CM_ColorId_t(0));
    // The direction of the new stroke is left open, so its ends are sorted by height. Widget rows
    // grow downwards but drawing y grows upwards: the end with the larger y belongs to row 40.
    const GR_Point2d top =
        join.GetFromPoint().y > join.GetToPoint().y ? join.GetFromPoint() : join.GetToPoint();
    const GR_Point2d bottom =
        join.GetFromPoint().y > join.GetToPoint().y ? join.GetToPoint() : join.GetFromPoint();
    ExpectNear(top, OnGrid(QPoint(100, 40)), Units(1.5));
    ExpectNear(bottom, OnGrid(QPoint(100, 71)), Units(1.5));
    // Both lines keep their ends and get an on-curve point at the join.
    std::vector<GR_VectorStroke*> kept = Strokes(lines);
    ASSERT_EQ(kept.size(), 2u);
    for (GR_VectorStroke* stroke : kept) {
        GR_BezierPath2d const& path = stroke->GetPath();
        ASSERT_EQ(path.GetNumPointsOnCurve(), 3u);
        // Whole parameters fall on the on-curve points, so 1.0 is the inserted one, between the
        // ends at 0.0 and 2.0.
        const GR_Point2d middle = path.Evaluate(1.0);
        // The comparison is exact on purpose: the join must share its end points with the two
        // lines, not merely come close to them.
        EXPECT_TRUE(middle == top || middle == bottom);
        EXPECT_EQ(path.GetFromPoint().y, middle.y);
    }
    // The new layer and the points inserted in both lines form one entry, so the single undo below
    // removes the layer and brings each line back to two points.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Default("IDS_DT_CLOSE_GAP_TOOL"));
    EXPECT_EQ(CountOf(HiddenMessage()), 1u);

    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(Layers().size(), 1u);
    for (GR_VectorStroke* stroke : Strokes(Layers()[0]))
        EXPECT_EQ(stroke->GetPath().GetNumPointsOnCurve(), 2u);
}

TEST_F(LineToolsTest, close_gap_across_the_opening_of_one_stroke_makes_the_zone_paintable)
{
    // Three sides of a square in one open stroke.
    AddLayer({Hairline(Path({QPoint(40, 40), QPoint(140, 40), QPoint(140, 120), QPoint(40, 120)}))});
    // With automatic gap closing off, the paint tool can fill the square only if the new stroke
    // really closes it.
    m_manager->GrabToolSettings().SetGapValue(DT_ToolsSettings::kGapDisabled);
    m_manager->GrabToolSettings().SetShowStrokes(true);
    Choose(DT_ToolEnum::kCloseGap);

    // The drag runs down column 40 past both open ends, at (40, 40) and (40, 120).
    Trace({QPoint(40, 25), QPoint(40, 135)});

    ASSERT_EQ(Layers().size(), 2u);
    std::vector<GR_VectorStroke*> joins = Strokes(Layers().back());
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(CountOf(HiddenMessage()), 0u);

    Choose(DT_ToolEnum::kPaint);
    Click(QPoint(90, 80));
    EXPECT_EQ(FillIdAt(QPoint(90, 80)), kRed);
}

TEST_F(LineToolsTest, a_line_near_one_stroke_only_adds_nothing_but_still_tells_strokes_are_hidden)
{
    AddLayer({Hairline(Path({QPoint(30, 40), QPoint(170, 40)}))});
    Choose(DT_ToolEnum::kCloseGap);
    const int steps = Undo().GetUndoCount();

    // The drag crosses the only line near column 90. A single hit has no partner to join, yet the
    // notice about hidden strokes still appears.
    Trace({QPoint(60, 30), QPoint(120, 50)});

    EXPECT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(CountOf(HiddenMessage()), 1u);
}

TEST_F(LineToolsTest, hits_on_one_stroke_are_a_break_only_across_an_opening)
{
    GR_Layer* layer =
        AddLayer({Hairline(Path({QPoint(20, 20), QPoint(60, 20), QPoint(60, 60), QPoint(20, 60)})),
                  Hairline(Path({QPoint(100, 20), QPoint(140, 20), QPoint(140, 60), QPoint(100, 60),
                                 QPoint(100, 20)}))});
    auto& tool = dynamic_cast<DT_CloseGapTool&>(
        *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kCloseGap));
    std::vector<GR_VectorStroke*> strokes = Strokes(layer);
    ASSERT_EQ(strokes.size(), 2u);
    // The order in which the layer returns the strokes is not assumed. The open one has 4 on-curve
    // points; the closed one has 5, since its starting point is repeated at the end.
    GR_VectorStroke* open = strokes[0]->GetPath().GetNumPointsOnCurve() == 4 ? strokes[0] : strokes[1];
    GR_VectorStroke* closed = open == strokes[0] ? strokes[1] : strokes[0];
    ASSERT_EQ(closed->GetPath().GetNumPointsOnCurve(), 5u);
    struct Case
    {
        char const* what;
        DT_CloseGapTool::Hit a, b;
        bool isBreak;
    };
    // A hit is a stroke with a parameter counted in segments. On the open stroke 0.2 and 1.1 are
    // 0.9 apart, no break, while 0.0 and 3.0 are. On the closed one, of 4 segments, the way round
    // counts too: 0.2 and 3.8 are only 0.4 apart across the closing point, but 0.5 and 3.5 are
    // still 1 apart.
    const Case cases[] = {
        {"two strokes", {open, 0.5}, {closed, 0.5}, true},
        {"within one segment's length", {open, 0.2}, {open, 1.1}, false},
        {"not a number", {open, std::nan("")}, {open, 2.0}, false},
        {"an open stroke's two ends", {open, 0.0}, {open, 3.0}, true},
        {"round a closed stroke", {closed, 0.5}, {closed, 3.5}, true},
        {"both sides of the closing point", {closed, 0.2}, {closed, 3.8}, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(tool.IsABreak(c.a, c.b), c.isBreak) << c.what;
}

TEST_F(LineToolsTest, the_stroke_tool_adds_a_zero_width_stroke_of_the_pen_colour_in_a_layer_of_its_own)
{
    AddLayer({Box(QPoint(20, 20), QPoint(60, 60))});
    Choose(DT_ToolEnum::kStroke);
    const int steps = Undo().GetUndoCount();

    // A lasso-like drag ending near its start stays open.
    Trace({QPoint(80, 40), QPoint(150, 40), QPoint(150, 110), QPoint(82, 108)});
    // The setting changes between the two drags, so the message count below shows which of them
    // was announced.
    m_manager->GrabToolSettings().SetShowStrokes(true);
    Trace({QPoint(90, 130), QPoint(170, 130)});

    std::vector<GR_Layer*> layers = Layers();
    // The box's layer is at index 0, and each drag adds a layer of its own above it.
    ASSERT_EQ(layers.size(), 3u);
    for (GR_Layer* layer : {layers[1], layers[2]}) {
        EXPECT_EQ(layer->GetLayerType(), GR_Layer::Stroke);
        std::vector<GR_VectorStroke*> strokes = Strokes(layer);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0]->GetLineStyle().GetLineType(), GR_LineStyle::ZeroWidthLine);
        EXPECT_EQ(strokes[0]->GetLineStyle().GetColorID(), kRed);
    }
    GR_BezierPath2d const& drawn = Strokes(layers[1])[0]->GetPath();
    EXPECT_FALSE(drawn.GetFromPoint() == drawn.GetToPoint());
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
    EXPECT_EQ(Undo().GetUndoLabel(), Default("IDS_DT_STROKE_TOOL"));
    // Only the stroke drawn while strokes were hidden told so.
    EXPECT_EQ(CountOf(HiddenMessage()), 1u);

    // A click adds nothing.
    Click(QPoint(100, 100));
    // Press and release without a move leave neither a layer nor an undo entry.
    EXPECT_EQ(Layers().size(), 3u);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
}

TEST_F(LineToolsTest, the_stroke_tool_in_an_empty_cell_creates_the_drawing_and_the_cutter_does_nothing)
{
    Select(m_drawing, 7);
    ASSERT_EQ(m_manager->GetDrawingObj(), nullptr);
    // The cutter has to go first, because the stroke tool leaves a drawing behind and the cell
    // would no longer be empty.
    Choose(DT_ToolEnum::kCutter);
    Trace({QPoint(40, 40), QPoint(120, 100)});
    EXPECT_EQ(m_manager->GetDrawingObj(), nullptr);

    Choose(DT_ToolEnum::kStroke);
    Trace({QPoint(40, 40), QPoint(120, 100)});
    ASSERT_NE(m_manager->GetDrawingObj(), nullptr);
    ASSERT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Layers()[0]->GetLayerType(), GR_Layer::Stroke);
    // The entry is named after the creation of the drawing, not after the stroke tool.
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CREATE_DRAWING"));
}

TEST_F(LineToolsTest, the_cutter_line_splits_the_strokes_it_crosses_in_the_layers_whose_box_it_meets)
{
    GR_Layer* crossed = AddLayer({Box(QPoint(40, 40), QPoint(120, 110))});
    GR_Layer* apart = AddLayer({Box(QPoint(150, 100), QPoint(190, 140))});
    ASSERT_EQ(Strokes(crossed).size(), 1u);
    const std::vector<GR_VectorStroke*> before = Strokes(apart);
    // The path is copied by value, so the later comparison does not depend on the stroke object
    // surviving the cut.
    const GR_BezierPath2d apartPath = before[0]->GetPath();
    Choose(DT_ToolEnum::kCutter);
    const int steps = Undo().GetUndoCount();

    Trace({QPoint(80, 20), QPoint(80, 130)});

    // The square is cut where the line crosses its top and its bottom.
    std::vector<GR_Layer*> layers = Layers();
    // The layer itself must still be in the drawing, which is also what allows reading its strokes
    // through the old pointer below.
    ASSERT_EQ(std::count(layers.begin(), layers.end(), crossed), 1);
    const double x = OnGrid(QPoint(80, 20)).x;
    int endsOnTheLine = 0;
    for (GR_VectorStroke* stroke : Strokes(crossed)) {
        // Only strokes with the box's own line type are counted; others that the cut may leave in
        // the layer would distort the number.
        if (stroke->GetLineStyle().GetLineType() != GR_LineStyle::DeviceWidthLine)
            continue;
        for (GR_Point2d const& end : {stroke->GetPath().GetFromPoint(), stroke->GetPath().GetToPoint()})
            endsOnTheLine += std::abs(end.x - x) < Units(1) ? 1 : 0;
    }
    // The line crosses the box at two places, and each cut leaves two stroke ends there, 2 * 2 =
    // 4.
    EXPECT_EQ(endsOnTheLine, 4);
    ASSERT_EQ(Strokes(apart).size(), 1u);
    EXPECT_TRUE(Strokes(apart)[0]->GetPath() == apartPath);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Default("IDS_DT_CUTTER_TOOL"));

    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(Strokes(Layers()[0]).size(), 1u);
}

TEST_F(LineToolsTest, cursors_of_the_line_tools)
{
    auto cursor = [&](DT_ToolEnum id) {
        return m_manager->GetTool(DT_DrawingToolManager::kVectorKind, id)->GetCursor(UT_Point());
    };
    EXPECT_EQ(cursor(DT_ToolEnum::kStroke), 18);
    EXPECT_EQ(cursor(DT_ToolEnum::kCutter), 17);
    EXPECT_EQ(cursor(DT_ToolEnum::kCloseGap), 18);
    EXPECT_EQ(cursor(DT_ToolEnum::kPaintUnpainted), 26);
    // Tool and position are the same as in the check before, so the cursor depends on the modifier
    // held at the time of the call. The key is let go again at the end.
    Hold(Qt::AltModifier);
    EXPECT_EQ(cursor(DT_ToolEnum::kPaintUnpainted), 48);
    Release();
}
