#include "SR_PolyLineStore.h"
#include "SR_EdgeScan.h"
#include "SR_MaskCompare.h"
#include "SR_PolyLine.h"
#include "SR_Sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStoreSize = 40;
SR_Colour const kStoreOpaque(0, 255, 0, 1.0f);

struct SR_StoreCase
{
    std::string name;
    float halfWidth;
    std::vector<SR_Point> points;
};

// Strokes whose rows reach furthest through their crossings, their edge
// pieces or both: caps, sharp joins, shallow hairlines, strokes leaving the
// canvas on either side.
std::vector<SR_StoreCase> SR_StoreCases()
{
    std::vector<SR_StoreCase> cases = {
        {"a wide stroke with round caps", 5.0f, {{8, 12}, {31, 27}}},
        {"a sharp zigzag", 2.5f, {{3, 5}, {36, 9}, {4, 15}, {37, 22}, {5, 33}}},
        {"a hairline at a shallow angle", 0.3f, {{1, 18.2f}, {39, 21.7f}}},
        {"a steep hairline", 0.2f, {{19.3f, 1}, {21.9f, 38}}},
        {"leaving the canvas on both sides", 3.0f, {{-6, 4}, {46, 13}, {-8, 30}}},
        {"a tight wide turn", 7.0f, {{12, 8}, {20, 30}, {28, 9}}},
        {"edges on pixel and sample lines", 2.0f, {{4, 10}, {36, 10}, {36, 30.5f}, {4.0625f, 30.5f}}},
    };
    // More pieces than one word of a row's piece bits holds.
    SR_StoreCase zigzag{"a zigzag of 99 segments", 0.6f, {}};
    for (int k = 0; k < 100; ++k)
        zigzag.points.emplace_back(1.0f + 0.38f * float(k), k % 2 == 0 ? 6.5f + 0.2f * float(k) : 33.25f);
    cases.push_back(std::move(zigzag));
    return cases;
}

SR_Options SR_StoreOptions(bool antialias, SR_PolyLineStore* store = nullptr)
{
    SR_Options o;
    o.antialiasEdges = antialias;
    o.polyLineStore = store;
    return o;
}

std::unique_ptr<SR_PolyLine> SR_LineOf(SR_StoreCase const& c)
{
    auto line = std::make_unique<SR_PolyLine>(c.halfWidth);
    for (SR_Point const& p : c.points)
        line->Add(p);
    return line;
}

// The line's coverage of row in s's second mask line, s reset to row first
// with every pixel but open painted opaque (all of them open when open is
// negative).
SR_MaskLine const& SR_RowCoverage(SR_PolyLine const& line, SR_Sampling& s, int row, int open)
{
    s.Reset(row);
    if (open >= 0) {
        SR_SamplingMask full;
        full.SetFull();
        for (int x = 0; x < s.GetWidth(); ++x)
            if (x != open)
                s.AddNoAlpha(x, full, kStoreOpaque);
    }
    SR_MaskLine& masks = s.GetSecondMaskLine();
    masks.Reset(row);
    line.CalcCoverage(masks, s);
    return masks;
}

} // namespace

// A stroke's row is passed over when every pixel it reaches is opaque: a
// single open pixel anywhere, even one only an edge piece or a crossing at
// the row's very end reaches, still gets all it gets in an open row.
TEST(SR_PolyLineStore, one_open_pixel_in_a_row_gets_what_it_gets_in_an_open_row)
{
    for (bool const antialias : {true, false}) {
        for (SR_StoreCase const& c : SR_StoreCases()) {
            SCOPED_TRACE(c.name + (antialias ? ", antialiased" : ", aliased"));
            auto const line = SR_LineOf(c);
            ASSERT_TRUE(line->Prepare(kStoreSize, kStoreSize, SR_StoreOptions(antialias)));
            SR_Sampling open(kStoreSize, 0, false, true, nullptr),
                painted(kStoreSize, 0, false, true, nullptr);
            int covered = 0;
            for (int row = 0; row < kStoreSize; ++row) {
                SR_MaskLine const& expected = SR_RowCoverage(*line, open, row, -1);
                for (int x = 0; x < kStoreSize; ++x) {
                    SR_SamplingMask const want = srtest::MaskAt(expected, x);
                    if (want.IsEmpty())
                        continue;
                    ++covered;
                    SR_MaskLine const& masks = SR_RowCoverage(*line, painted, row, x);
                    EXPECT_TRUE(srtest::SameSamples(srtest::MaskAt(masks, x), want))
                        << "row " << row << " pixel " << x;
                }
            }
            EXPECT_GT(covered, 20);
        }
    }
}

// Each stored row of a piece holds, in ascending order, the crossings of
// its top line with the piece's outline that walking each edge alone gives,
// and their least and greatest within its extent; rows no edge crosses
// hold none. Without edge pieces the rows are filled edge by edge, with them row
// by row: both are held to the same crossings.
TEST(SR_PolyLineStore, a_pieces_rows_hold_the_sorted_crossings_of_its_edges)
{
    int allCrossings = 0;
    for (bool const antialias : {true, false}) {
        for (SR_StoreCase const& c : SR_StoreCases()) {
            SCOPED_TRACE(c.name + (antialias ? ", antialiased" : ", aliased"));
            SR_PolyLineStore store;
            SR_Options const options = SR_StoreOptions(antialias, &store);
            auto const line = SR_LineOf(c);
            ASSERT_TRUE(line->Prepare(kStoreSize, kStoreSize, options));
            ASSERT_EQ(store.pieces.size(), std::size_t(line->GetPieceCount()));
            int crossings = 0;
            for (int j = 0; j < line->GetPieceCount(); ++j) {
                SCOPED_TRACE("piece " + std::to_string(j));
                std::span<SR_Point const> const outline = line->GetPieceOutline(j);
                std::vector<std::vector<float>> expected(kStoreSize);
                std::vector<SR_PartialSegmentInfo> infos;
                for (std::size_t k = 0; k < outline.size(); ++k)
                    SR_ScanEdge(
                        outline[k], outline[(k + 1) % outline.size()], kStoreSize, kStoreSize, options, infos,
                        [&](int row, float x) { expected[std::size_t(row)].push_back(x); },
                        [](int, float, float, int) {});
                SR_PolyLineStore::Piece const& piece = store.pieces[std::size_t(j)];
                for (int row = 0; row < kStoreSize; ++row) {
                    std::vector<float>& want = expected[std::size_t(row)];
                    std::sort(want.begin(), want.end());
                    if (row < piece.first || row >= piece.first + piece.rowCount) {
                        EXPECT_TRUE(want.empty()) << "row " << row;
                        continue;
                    }
                    SR_PolyLineStore::RowStart const* at = store.rowStarts.data() + (piece.rowBase + row);
                    std::vector<float> const got(store.tops.data() + at[0].top,
                                                 store.tops.data() + at[1].top);
                    EXPECT_EQ(got, want) << "row " << row;
                    crossings += int(got.size());
                    if (want.empty())
                        continue;
                    // Edge pieces may reach further than the crossings.
                    if (antialias) {
                        EXPECT_LE(at[0].left, want.front()) << "row " << row;
                        EXPECT_GE(at[0].right, want.back()) << "row " << row;
                    } else {
                        EXPECT_EQ(at[0].left, want.front()) << "row " << row;
                        EXPECT_EQ(at[0].right, want.back()) << "row " << row;
                    }
                }
            }
            EXPECT_GT(crossings, 4);
            allCrossings += crossings;
        }
    }
    EXPECT_GT(allCrossings, 1000);
}

// Strokes prepared one after another into one store, which grows and moves
// its arrays many times over, cover exactly what each covers prepared into
// a store of its own, and give the same aliased column ranges.
TEST(SR_PolyLineStore, strokes_sharing_a_growing_store_cover_what_each_covers_alone)
{
    for (bool const antialias : {true, false}) {
        SCOPED_TRACE(antialias ? "antialiased" : "aliased");
        SR_PolyLineStore shared;
        std::vector<std::unique_ptr<SR_PolyLine>> together;
        std::vector<SR_StoreCase> const cases = SR_StoreCases();
        for (int round = 0; round < 6; ++round)
            for (SR_StoreCase const& c : cases) {
                together.push_back(SR_LineOf(c));
                ASSERT_TRUE(
                    together.back()->Prepare(kStoreSize, kStoreSize, SR_StoreOptions(antialias, &shared)));
            }
        ASSERT_GT(shared.tops.size(), 4096u);
        for (std::size_t i = 0; i < together.size(); ++i) {
            SR_StoreCase const& c = cases[i % cases.size()];
            SCOPED_TRACE(c.name + ", stroke " + std::to_string(i));
            auto const alone = SR_LineOf(c);
            ASSERT_TRUE(alone->Prepare(kStoreSize, kStoreSize, SR_StoreOptions(antialias)));
            ASSERT_EQ(alone->GetPieceCount(), together[i]->GetPieceCount());
            SR_Sampling a(kStoreSize, 0, false, true, nullptr), b(kStoreSize, 0, false, true, nullptr);
            int differences = 0;
            for (int row = 0; row < kStoreSize; ++row) {
                SR_MaskLine const& ma = SR_RowCoverage(*alone, a, row, -1);
                SR_MaskLine const& mb = SR_RowCoverage(*together[i], b, row, -1);
                for (int x = 0; x < kStoreSize; ++x)
                    if (!srtest::SameSamples(srtest::MaskAt(ma, x), srtest::MaskAt(mb, x)))
                        ++differences;
                std::vector<SR_ColumnRange> ra, rb;
                EXPECT_EQ(alone->AddColumnRanges(row, kStoreSize, ra),
                          together[i]->AddColumnRanges(row, kStoreSize, rb));
                ASSERT_EQ(ra.size(), rb.size()) << "row " << row;
                for (std::size_t k = 0; k < ra.size(); ++k) {
                    EXPECT_EQ(ra[k].begin, rb[k].begin) << "row " << row;
                    EXPECT_EQ(ra[k].end, rb[k].end) << "row " << row;
                }
            }
            EXPECT_EQ(differences, 0);
        }
    }
}

// Aliased rows fill, from the ranges a stroke keeps for them, the pixels
// its thresholded coverage fills: on narrow canvases, on the widest whose
// sample columns the stored ranges hold, and on one a pixel wider, where the
// rows take their ranges from the pieces instead. The strokes lie at the
// canvas's right edge, where the columns are greatest.
TEST(SR_PolyLineStore, aliased_rows_fill_from_their_ranges_what_their_coverage_fills)
{
    struct Canvas
    {
        int width;
        bool stored;
    };
    for (Canvas const canvas : {Canvas{kStoreSize, true}, Canvas{4095, true}, Canvas{4096, false}}) {
        int const shift = canvas.width - kStoreSize;
        int full = 0;
        for (SR_StoreCase c : SR_StoreCases()) {
            SCOPED_TRACE(c.name + ", width " + std::to_string(canvas.width));
            for (SR_Point& p : c.points)
                p.x += float(shift);
            SR_PolyLineStore store;
            auto const line = SR_LineOf(c);
            ASSERT_TRUE(line->Prepare(kStoreSize, canvas.width, SR_StoreOptions(false, &store)));
            SR_Sampling s(canvas.width, 0, false, true, nullptr);
            for (int row = 0; row < kStoreSize; ++row) {
                std::vector<SR_PixelRun> runs;
                std::span<SR_ShortColumnRange> stored;
                ASSERT_EQ(line->GetStoredColumnRanges(row, canvas.width, stored), canvas.stored);
                if (canvas.stored) {
                    SR_ThresholdedRuns(stored, runs);
                } else {
                    std::vector<SR_ColumnRange> ranges;
                    ASSERT_TRUE(line->AddColumnRanges(row, canvas.width, ranges));
                    SR_ThresholdedRuns(ranges, runs);
                }
                SR_MaskLine masks = SR_RowCoverage(*line, s, row, -1);
                masks.Threshold(0.5f);
                int const from = std::max(0, shift - 16);
                std::vector<bool> inRun(std::size_t(canvas.width), false);
                for (SR_PixelRun const& run : runs) {
                    ASSERT_GE(run.first, from) << "row " << row;
                    ASSERT_LT(run.last, canvas.width) << "row " << row;
                    for (int x = run.first; x <= run.last; ++x)
                        inRun[std::size_t(x)] = true;
                }
                for (int x = from; x < canvas.width; ++x) {
                    bool const want = srtest::MaskAt(masks, x).IsFull();
                    EXPECT_EQ(inRun[std::size_t(x)], want) << "row " << row << " pixel " << x;
                    full += want ? 1 : 0;
                }
            }
        }
        EXPECT_GT(full, 1000) << "width " << canvas.width;
    }
}

// The buffer keeps what was written into its room through every growth.
TEST(SR_PolyLineStore, a_buffer_keeps_its_entries_as_it_grows)
{
    SR_PolyLineBuffer<SR_PolyLineStore::RowStart> buffer;
    struct Step
    {
        std::size_t room;
        std::size_t written;
    };
    Step const steps[] = {{1, 1}, {300, 0}, {300, 299}, {5000, 17}, {1, 1}, {100000, 100000}, {64, 3}};
    std::uint32_t next = 0;
    for (Step const& step : steps) {
        SR_PolyLineStore::RowStart* at = buffer.Room(step.room);
        for (std::size_t k = 0; k < step.written; ++k, ++next)
            *at++ = {next, 2 * next, float(next), -float(next)};
        buffer.SetEnd(at);
        ASSERT_EQ(buffer.size(), std::size_t(next));
    }
    for (std::uint32_t k = 0; k < next; ++k) {
        ASSERT_EQ(buffer[k].top, k);
        ASSERT_EQ(buffer[k].segment, 2 * k);
        ASSERT_EQ(buffer[k].left, float(k));
        ASSERT_EQ(buffer[k].right, -float(k));
    }
    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
    SR_PolyLineStore::RowStart* at = buffer.Room(1);
    *at++ = {7, 8, 9.0f, 10.0f};
    buffer.SetEnd(at);
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer[0].segment, 8u);
}
