// The depth analysis on frames described as character lists: the master
// chosen by the busiest frames' agreement, and each frame laid on the
// elements around the gaps the master expects.

#include "FL_FrameDepth.h"

#include "flaMovie.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

enum : unsigned { P = 1, Q, R, S, T, U, X };

// Frames given as their characters in stacking order; positions step by 3
// (sprites leave gaps in a real walk), listed in reverse to check the sort.
class ListedObjects : public FL_FrameDepthObjects
{
public:
    explicit ListedObjects(flaMovie& movie) : m_movie(movie) {}

    void SetFrame(int index, std::vector<unsigned> ids)
    {
        m_movie.CreateFrameUpTo(index + 1);
        m_frames[m_movie.GetFrame(index)] = std::move(ids);
    }
    void ListObjects(std::vector<ObjectDepthTag>& tags, flaFrame const& frame) const override
    {
        auto const& ids = Of(frame);
        for (std::size_t i = ids.size(); i-- > 0;)
            tags.push_back({ids[i], static_cast<int>(3 * i + 1)});
    }
    unsigned ObjectCount(flaFrame const& frame) const override
    {
        return static_cast<unsigned>(Of(frame).size());
    }

private:
    std::vector<unsigned> const& Of(flaFrame const& frame) const
    {
        static const std::vector<unsigned> none;
        auto found = m_frames.find(&frame);
        return found == m_frames.end() ? none : found->second;
    }
    flaMovie& m_movie;
    std::map<flaFrame const*, std::vector<unsigned>> m_frames;
};

std::vector<DopeSheetLevelId> Elements(int n)
{
    std::vector<DopeSheetLevelId> ids;
    for (int i = 0; i < n; ++i)
        ids.emplace_back(2001 + i);
    return ids;
}

// Element index of each object of the frame, in stacking order.
std::vector<int> Layout(FL_FrameDepth& depth, ListedObjects& objects, flaMovie& movie, int frame,
                        std::size_t count)
{
    depth.PrepareFrameDepth(*movie.GetFrame(frame), objects);
    std::vector<int> indexes;
    for (std::size_t i = 0; i < count; ++i)
        indexes.push_back(depth.FindLevelIndex(static_cast<int>(3 * i + 1)));
    return indexes;
}

TEST(FL_FrameDepth, FramesLeaveTheMastersGapsFree)
{
    struct Case
    {
        std::vector<unsigned> master;
        std::vector<unsigned> frame;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{P, Q, R, S}, {Q, S}, {1, 3}},
        // The second gap counts from S's index in the frame.
        {{P, Q, R, S, T, U}, {R, S, U}, {2, 4, 5}},
        {{P, Q, R}, {X, X}, {0, 1}},
        {{P, Q, R}, {R}, {2}},
        {{P, Q, R}, {P, Q, R}, {0, 1, 2}},
        // Once the spare elements are used up the rest follow in order.
        {{P, Q, R, S}, {S, P, Q}, {1, 2, 3}},
    };
    for (Case const& c : cases) {
        flaMovie movie;
        ListedObjects objects(movie);
        objects.SetFrame(0, c.master);
        objects.SetFrame(1, c.frame);
        const auto elements = Elements(static_cast<int>(c.master.size()));
        FL_FrameDepth depth(elements);
        depth.BuildMasterDepth(movie, objects);
        ASSERT_EQ(depth.GetMasterDepth(), c.master);
        EXPECT_EQ(Layout(depth, objects, movie, 1, c.frame.size()), c.expected);
        depth.PrepareFrameDepth(*movie.GetFrame(1), objects);
        EXPECT_EQ(depth.FindDepthLevel(1), elements[static_cast<std::size_t>(c.expected[0])]);
        EXPECT_EQ(depth.FindLevelIndex(2), -1); // no object there
    }
}

// Scores are counted index by index over all candidates at once: they must
// be the pairwise agreements, also for lists shorter or longer than asked.
TEST(FL_FrameDepth, ScoresAreThePairwiseAgreements)
{
    unsigned seed = 5;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    std::vector<std::vector<unsigned>> candidates(60);
    for (auto& candidate : candidates)
        for (unsigned i = 0, n = next(7); i < n; ++i)
            candidate.push_back(next(4));
    constexpr std::size_t kLength = 5;
    std::vector<unsigned> expected;
    for (auto const& scored : candidates) {
        unsigned score = 0;
        for (auto const& other : candidates)
            for (std::size_t i = 0; i < std::min({kLength, scored.size(), other.size()}); ++i)
                score += scored[i] == other[i];
        expected.push_back(score);
    }
    EXPECT_EQ(FL_FrameDepth::ScoreCandidates(candidates, kLength), expected);
    EXPECT_TRUE(FL_FrameDepth::ScoreCandidates({}, 3).empty());
}

TEST(FL_FrameDepth, TheMostTypicalFullFrameIsTheMaster)
{
    flaMovie movie;
    ListedObjects objects(movie);
    objects.SetFrame(0, {P, Q});    // not full: takes no part
    objects.SetFrame(1, {P, Q, R}); // scores 3 + 3 + 1 = 7
    objects.SetFrame(2, {P, Q, R}); // 7
    objects.SetFrame(3, {R, Q, P}); // 1 + 1 + 3 = 5
    const auto elements = Elements(3);
    FL_FrameDepth depth(elements);
    depth.BuildMasterDepth(movie, objects);
    EXPECT_EQ(depth.GetMasterDepth(), (std::vector<unsigned>{P, Q, R}));
    EXPECT_EQ(FL_FrameDepth::ScoreCandidates({{P, Q, R}, {P, Q, R}, {R, Q, P}}, 3),
              (std::vector<unsigned>{7, 7, 5}));

    // A tie goes to the earlier frame; a strictly higher later score wins.
    flaMovie tie;
    ListedObjects tied(tie);
    tied.SetFrame(0, {Q, P});
    tied.SetFrame(1, {P, Q});
    FL_FrameDepth first(Elements(2));
    const auto two = Elements(2);
    FL_FrameDepth tieDepth(two);
    tieDepth.BuildMasterDepth(tie, tied);
    EXPECT_EQ(tieDepth.GetMasterDepth(), (std::vector<unsigned>{Q, P}));
    tied.SetFrame(2, {P, Q});
    tieDepth.BuildMasterDepth(tie, tied);
    EXPECT_EQ(tieDepth.GetMasterDepth(), (std::vector<unsigned>{P, Q}));

    // No full frame: no master, objects take the elements in order.
    flaMovie sparse;
    ListedObjects few(sparse);
    few.SetFrame(0, {P});
    const auto four = Elements(4);
    FL_FrameDepth none(four);
    none.BuildMasterDepth(sparse, few);
    EXPECT_TRUE(none.GetMasterDepth().empty());
    EXPECT_EQ(Layout(none, few, sparse, 0, 1), std::vector<int>{0});
}

TEST(FL_FrameDepth, ObjectsPastTheLastElementGetNone)
{
    flaMovie movie;
    ListedObjects objects(movie);
    objects.SetFrame(0, {P, Q, R});
    const auto elements = Elements(2);
    FL_FrameDepth depth(elements);
    depth.BuildMasterDepth(movie, objects);
    EXPECT_EQ(Layout(depth, objects, movie, 0, 3), (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(static_cast<int>(depth.FindDepthLevel(7)), -1);
}

} // namespace
