/*
 * Compares searches that reuse kept halvings of paths with searches on the paths alone.
 * CachedSearchPaths supplies the inputs, and ExpectSameRecords demands equal values in equal
 * order, without tolerance. The tests cover the records themselves, the bytes a cache holds once
 * it is past its bound, and the boxes asked straight from the halvings of one path.
 */
#include "GR_PathHalvingsCache.h"
#include "GR_PathHalvings.h"

#include "GR_BezierPath2d.h"

#include "GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = GR_Point2d;
using I = GR_Segment2d::Intersection;
using Path = GR_BezierPath2d;

// Random paths, paths ending where others end (crossings without ends), and
// copies of one S-shaped curve a thousandth apart, whose halvings go deep.
std::vector<Path> CachedSearchPaths()
{
    GeometryRandom random(28);
    std::vector<Path> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(random.Path(random.Integer(1, 12), 0, 100.0));
    // Runs from the end of path 0 to the start of path 1, so it shares an end with each of them.
    Path joined;
    joined.Append(paths[0].GetToPoint(), true);
    joined.Append(P(40, -70), true);
    joined.Append(paths[1].GetFromPoint(), true);
    paths.push_back(joined);
    // These two take indices 5 and 6, which the test of the bound names directly; a path inserted
    // before them would shift that test onto other inputs.
    for (int i = 0; i < 2; ++i) {
        double const dy = 0.001 * i;
        Path s;
        s.Append(P(0, dy), true);
        s.Append(P(100, 300 + dy), false);
        s.Append(P(200, -300 + dy), false);
        s.Append(P(300, dy), true);
        s.Append(P(150, 40 + dy), true);
        paths.push_back(s);
    }
    return paths;
}

void ExpectSameRecords(std::vector<I> const& actual, std::vector<I> const& expected)
{
    // A failed ASSERT leaves just this function, so the caller's loops go on with the next pair.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(actual[k].thisSide.ratio, expected[k].thisSide.ratio);
        EXPECT_EQ(actual[k].otherSide.ratio, expected[k].otherSide.ratio);
        EXPECT_EQ(actual[k].thisSide.point, expected[k].thisSide.point);
        EXPECT_EQ(actual[k].otherSide.point, expected[k].otherSide.point);
    }
}

} // namespace

TEST(GR_PathHalvingsCache, searches_through_the_cache_give_the_records_of_fresh_searches_in_order)
{
    std::vector<Path> const paths = CachedSearchPaths();
    // The default bound keeps every path; a bound of one byte starts afresh
    // before every search.
    for (std::size_t const bound : {GR_PathHalvingsCache::DefaultMaxBytes, std::size_t{1}}) {
        SCOPED_TRACE(bound);
        // One cache serves all 98 searches of a bound, so later pairs meet paths that earlier ones
        // have halved, on either side and also paired with themselves.
        GR_PathHalvingsCache cache(bound);
        for (bool const withEnds : {false, true})
            for (std::size_t i = 0; i < paths.size(); ++i)
                for (std::size_t j = 0; j < paths.size(); ++j) {
                    SCOPED_TRACE(testing::Message() << withEnds << " " << i << " " << j);
                    std::vector<I> fresh, cached;
                    int const n = paths[i].GetIntersections(paths[j], withEnds, fresh);
                    EXPECT_EQ(cache.GetIntersections(paths[i], paths[j], withEnds, cached), n);
                    ExpectSameRecords(cached, fresh);
                }
    }
}

TEST(GR_PathHalvingsCache, past_its_bound_the_cache_keeps_only_the_paths_of_the_last_search)
{
    std::vector<Path> const paths = CachedSearchPaths();
    GR_PathHalvingsCache bounded(1);
    std::vector<I> records;
    for (std::size_t i = 1; i < paths.size(); ++i)
        bounded.GetIntersections(paths[i - 1], paths[i], false, records);
    // A cache that has seen nothing but the last pair shows the size to expect of the bounded one.
    GR_PathHalvingsCache last;
    last.GetIntersections(paths[paths.size() - 2], paths.back(), false, records);
    // Without this, two caches that count nothing would agree at zero and pass.
    EXPECT_GT(last.GetBytes(), 0u);
    EXPECT_EQ(bounded.GetBytes(), last.GetBytes());

    // Kept, the halvings of a path met again grow no more.
    GR_PathHalvingsCache kept;
    kept.GetIntersections(paths[5], paths[6], false, records);
    std::size_t const once = kept.GetBytes();
    kept.GetIntersections(paths[5], paths[6], false, records);
    EXPECT_EQ(kept.GetBytes(), once);
}

// The first few boxes are kept apart from the rest: asked in any order and
// again, past that few and back, each is the path's own box of its interval.
TEST(GR_PathHalvingsCache, kept_interval_boxes_are_the_paths_own_however_many_are_asked)
{
    GeometryRandom random(31);
    Path const path = random.Path(12, 0, 100.0);
    GR_PathHalvings halvings(path);
    std::vector<GR_BezierPath2d::Interval> intervals;
    unsigned int const ends = path.GetNumPointsOnCurve();
    for (unsigned int span : {1u, 2u, 5u})
        for (unsigned int k = 0; k + span < ends; ++k)
            for (auto from : {GR_Constants::Closed, GR_Constants::Open})
                intervals.emplace_back(k, k + span, from, GR_Constants::Closed);
    // The list must be longer than the few boxes kept apart, or the switch to the rest would go
    // untested.
    ASSERT_GT(intervals.size(), 8u);
    // The second pass returns to the first intervals after all the others have been asked.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << " interval " << i);
            GR_Box2d const expected = path.GetBox(intervals[i]);
            GR_Box2d const& kept = halvings.GetBox(intervals[i]);
            EXPECT_EQ(kept.GetMin(), expected.GetMin());
            EXPECT_EQ(kept.GetMax(), expected.GetMax());
        }
}
