/*
 * Exercises a square grid of cells that indexes the segments of strokes, from single cell walks up
 * to whole candidate searches. A query first turns a segment, path or box into records, each
 * naming a cell and a half-open run of segments; a second step looks those cells up and gives the
 * strokes found there with their own runs. Expected cells for the small fixture grid are worked
 * out by hand, while the candidate search is compared with a slower reference built on a set, over
 * pseudo-random zigzags.
 */
#include "GR_GeometricHashTable.h"
#include "GR_Segment2d.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

using namespace vectortest;

namespace {

using Records = std::vector<GR_GeometricHashTable::IndexStrokeSegment>;

// Keeps the order of the walk and any repeated cell, so a comparison also catches a wrong turn or
// a cell recorded twice.
std::vector<int> Cells(Records const& records)
{
    std::vector<int> cells;
    for (auto const& record : records)
        cells.push_back(record.cell);
    return cells;
}

GR_Box2d PointBox(double x, double y)
{
    GR_Box2d box;
    box.AddClosed({x, y});
    return box;
}

// A 4 x 4 grid of cells of size 4 from (0, 0) to (16, 16).
class SmallGrid : public testing::Test
{
protected:
    // The side is 4 * 4.0 = 16, so 8 to either side of the centre (8, 8) gives 0 to 16 on both
    // axes.
    GR_GeometricHashTable m_table{PointBox(8.0, 8.0), 4, 4.0};
};

TEST_F(SmallGrid, the_grid_is_centred_on_the_box)
{
    EXPECT_EQ(m_table.GetRegion().GetMin(), GR_Point2d(0.0, 0.0));
    EXPECT_EQ(m_table.GetRegion().GetMax(), GR_Point2d(16.0, 16.0));
    EXPECT_EQ(m_table.GetCellWidth(), 4.0);
}

TEST_F(SmallGrid, a_segment_walk_records_the_cells_it_crosses)
{
    struct Case
    {
        GR_Point2d from, to;
        std::vector<int> cells;
    };
    // Cells are numbered row by row, column + 4 * row: (2, 6) is column 0, row 1, so cell 4. In
    // the last case the line passes x = 4 at y = 2, stays in row 0 and meets cells 0 and 1.
    Case const cases[] = {
        {{0.5, 0.5}, {10.5, 0.5}, {0, 1, 2}},
        {{2.0, 2.0}, {6.0, 6.0}, {0, 5}},    // through a corner, same signs: diagonal
        {{2.0, 6.0}, {6.0, 2.0}, {4, 5, 1}}, // through a corner towards +x: x first
        {{6.0, 2.0}, {2.0, 6.0}, {1, 5, 4}}, // towards -x: y first
        {{-6.0, 2.0}, {2.0, 2.0}, {0}},      // cells outside the grid are not recorded
        {{3.0, 1.0}, {5.0, 3.0}, {0, 1}},
    };
    for (Case const& c : cases) {
        Records records;
        m_table.RangeQuery(GR_Segment2d(c.from, c.to), records, 0);
        EXPECT_EQ(Cells(records), c.cells)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST_F(SmallGrid, box_queries_truncate_toward_zero)
{
    // x / 4 runs from -0.75 to -0.25 and truncates to column 0 at both ends; y / 4 runs from 0.25
    // to 1.25, so rows 0 and 1 give cells 0 and 4.
    GR_Box2d box;
    box.AddClosed({-3.0, 1.0});
    box.AddClosed({-1.0, 5.0});
    Records records;
    m_table.RangeQuery(box, records, 0);
    EXPECT_EQ(Cells(records), (std::vector<int>{0, 4})) << "less than a cell left of the grid meets column 0";
    records.clear();
    // Here x / 4 runs from -2.25 to -1.25 and truncates to columns -2 and -1, both outside the
    // grid.
    box = GR_Box2d();
    box.AddClosed({-9.0, 1.0});
    box.AddClosed({-5.0, 2.0});
    m_table.RangeQuery(box, records, 0);
    EXPECT_TRUE(records.empty());
}

TEST(GR_GeometricHashTable, runs_of_segments_share_a_record_per_cell_visit)
{
    // The arguments are segment, then cell. A record grows only while the last one has the same
    // cell, so the return to cell 3 opens a third record: cell 3 with [0, 2), cell 4 with [2, 3),
    // cell 3 with [3, 4).
    Records records;
    GR_GeometricHashTable::AddIndex(records, 0, 3);
    GR_GeometricHashTable::AddIndex(records, 1, 3);
    GR_GeometricHashTable::AddIndex(records, 2, 4);
    GR_GeometricHashTable::AddIndex(records, 3, 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].endSegment, 2);
    EXPECT_EQ(records[2].firstSegment, 3);
}

TEST(GR_GeometricHashTable, growing_keeps_every_stroke_and_triples_the_side)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    GR_VectorStroke* near = AddStroke(layer, Polyline({{0.0, 0.0}, {10.0, 0.0}}));
    GR_VectorStroke* far = AddStroke(layer, Polyline({{5000.0, 0.0}, {5001.0, 0.0}}));
    // Centred on x = 5, the side of 128 * 64 = 8192 reaches x = 4101. The far stroke at 5000 lies
    // beyond it, and one tripling reaches 5 + 12288, which is enough.
    GR_GeometricHashTable table(near->GetBox(), 128, 64.0);
    EXPECT_EQ(table.GetRegion().GetWidth(), 8192.0);
    table.Insert(near);
    table.Insert(far);
    EXPECT_EQ(table.GetRegion().GetWidth(), 3.0 * 8192.0);
    std::set<GR_VectorStroke*> found;
    // Both overloads add to the same set, so the second query must not drop what the first one
    // found.
    table.RangeQuery(near->GetBox(), found);
    table.RangeQuery(far->GetPath(), found);
    EXPECT_EQ(found, (std::set<GR_VectorStroke*>{near, far}));

    table.Erase(near);
    table.Erase(near); // a stroke no longer indexed changes nothing
    found.clear();
    table.RangeQuery(near->GetPath(), 1.0, found);
    EXPECT_TRUE(found.empty());
}

TEST(GR_GeometricHashTable, candidates_keep_to_the_layers_asked_for)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& a = AddLayer(drawing);
    GR_Layer& b = AddLayer(drawing);
    // Segment 0 runs along y = 0 and segment 1 climbs at x = 1000. The query at x = 50 is near
    // segment 0 only, and although it crosses inB too, that stroke is on the layer not asked for.
    GR_VectorStroke* inA = AddStroke(a, Polyline({{0.0, 0.0}, {1000.0, 0.0}, {1000.0, 1000.0}}));
    GR_VectorStroke* inB = AddStroke(b, Polyline({{0.0, 1.0}, {100.0, 1.0}}));
    GR_GeometricHashTable table(drawing.GetBox(), 128, 64.0);
    table.Insert(inA);
    table.Insert(inB);
    Records query, ranges;
    table.RangeQuery(Polyline({{50.0, -5.0}, {50.0, 5.0}}), query);
    std::vector<GR_GeometricHashTable::StrokeIntersection> out;
    table.RangeQuery(query, ranges, out, {&a});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.begin()->stroke, inA);
    EXPECT_EQ(out.begin()->firstSegment, 0);
    EXPECT_EQ(out.begin()->endSegment, 1) << "only the run of the cell queried";
    EXPECT_FALSE(ranges.empty());
}

// The candidates as a set of them gives them: each key once, the first met,
// then touching runs of one stroke in one query range merged.
std::vector<GR_GeometricHashTable::StrokeIntersection> CandidatesBySet(GR_GeometricHashTable const& table,
                                                                       Records const& query, GR_Layer* layer)
{
    std::set<GR_GeometricHashTable::StrokeIntersection> set;
    Records ranges;
    for (auto const& record : query) {
        auto const* head = table.GetCell(record.cell);
        if (!head)
            continue;
        // A range grows while the next occupied record starts at or after its end: [0, 2) then [2,
        // 3) gives [0, 3). A following [2, 4) starts before 3, because segment 2 spans several
        // cells, and opens a new range.
        if (!ranges.empty() && ranges.back().endSegment <= record.firstSegment)
            ranges.back().endSegment = record.endSegment;
        else
            ranges.push_back(record);
        int const range = static_cast<int>(ranges.size()) - 1;
        for (auto const* entry = head; entry; entry = entry->next)
            if (entry->stroke->GetLayer() == layer)
                set.insert({entry->stroke, entry->firstSegment, entry->endSegment, range});
    }
    std::vector<GR_GeometricHashTable::StrokeIntersection> out;
    // Each run is compared with the last one put out, so this relies on the set's order placing
    // runs of one stroke and range side by side. [0, 2) and [2, 5) become [0, 5), and the maximum
    // keeps [0, 6) whole when [2, 4) follows.
    for (auto const& candidate : set) {
        if (!out.empty() && out.back().stroke == candidate.stroke &&
            out.back().queryRange == candidate.queryRange && out.back().endSegment >= candidate.firstSegment)
            out.back().endSegment = std::max(out.back().endSegment, candidate.endSegment);
        else
            out.push_back(candidate);
    }
    return out;
}

TEST(GR_GeometricHashTable, candidates_are_those_a_set_of_them_would_give_however_often_met)
{
    // Zigzags of many short segments over few cells: runs of one stroke meet
    // the query in many cells, with repeated and overlapping keys.
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> coordinate(0.0, 200.0);
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    std::vector<GR_VectorStroke*> strokes;
    for (int i = 0; i < 30; ++i) {
        GR_BezierPath2d path;
        for (int k = 0; k < 12; ++k)
            path.Append(GR_Point2d(coordinate(engine), coordinate(engine)), true);
        strokes.push_back(AddStroke(layer, path));
    }
    // A side of 16 * 16.0 = 256 spans coordinates from 0 to 200 and leaves 30 strokes to crowd
    // into few cells.
    GR_GeometricHashTable table(drawing.GetBox(), 16, 16.0);
    for (GR_VectorStroke* stroke : strokes)
        table.Insert(stroke);
    Records query, ranges;
    std::vector<GR_GeometricHashTable::StrokeIntersection> out;
    std::size_t compared = 0;
    for (GR_VectorStroke* stroke : strokes) {
        query.clear();
        table.RangeQuery(stroke->GetPath(), query);
        table.RangeQuery(query, ranges, out, {&layer}); // reused: replaced, not appended to
        auto const expected = CandidatesBySet(table, query, &layer);
        ASSERT_EQ(out.size(), expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].stroke, expected[i].stroke);
            EXPECT_EQ(out[i].queryRange, expected[i].queryRange);
            EXPECT_EQ(out[i].firstSegment, expected[i].firstSegment);
            EXPECT_EQ(out[i].endSegment, expected[i].endSegment);
        }
        compared += out.size();
    }
    // Two empty results would agree as well; this makes sure the loop really compared candidates,
    // more than one per stroke on average.
    EXPECT_GT(compared, strokes.size());
}

TEST(GR_GeometricHashTable, curves_are_split_until_small_against_the_cells)
{
    GR_GeometricHashTable table(PointBox(0.0, 0.0), 128, 64.0);
    GR_BezierPath2d curve;
    curve.Append({0.0, 0.0}, true);
    curve.Append({0.0, 1000.0}, false);
    curve.Append({1000.0, 1000.0}, false);
    curve.Append({1000.0, 0.0}, true);
    Records records;
    table.RangeQuery(curve, records);
    GR_Box2d box;
    curve.GetBox(0, box);
    Records whole;
    table.RangeQuery(box, whole, 0);
    // The curve's ends are 1000 apart along one row, where a straight line would visit 16 cells of
    // 64. More than 16 records shows the arc itself was followed, and fewer than the box shows it
    // was split.
    EXPECT_LT(records.size(), whole.size()) << "fewer cells than the curve's box";
    EXPECT_GT(records.size(), 16u);
}

TEST(GR_GeometricHashTable, boxes_it_can_never_cover_leave_the_grid_as_it_is)
{
    GR_GeometricHashTable table(PointBox(0.0, 0.0), 1, 0.0);
    EXPECT_GT(table.GetRegion().GetWidth(), 0.0) << "a grid of no extent could never grow";
    GR_Box2d const before = table.GetRegion();
    GR_Box2d endless;
    endless.AddClosed({0.0, 0.0});
    endless.AddClosed({std::numeric_limits<double>::infinity(), 1.0});
    // No number of triplings reaches an infinite edge, so growth has to be given up rather than
    // repeated.
    table.Enlarge(endless);
    EXPECT_EQ(table.GetRegion().GetMax(), before.GetMax());
    Records records;
    // Comparisons with NaN are false, so a walk cannot count on them to see that it has arrived;
    // it still has to end, with one record at most.
    table.RangeQuery(GR_Segment2d(GR_Point2d(std::nan(""), 0.0), GR_Point2d(0.5, 0.5)), records, 0);
    EXPECT_LE(records.size(), 1u);
}

} // namespace
