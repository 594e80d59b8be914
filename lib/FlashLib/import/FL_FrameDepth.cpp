/*
 * Spreads the objects of each frame over a fixed row of elements. Every frame is first reduced to
 * a list of character ids sorted by position. BuildMasterDepth scores the lists of the frames that
 * fill the row exactly and keeps the best; PrepareFrameDepth compares one frame with that master
 * and fills m_frameMap, which both Find methods read. The calls must therefore come in that order,
 * with a new PrepareFrameDepth for each frame.
 */
#include "FL_FrameDepth.h"

#include "flaMovie.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct SortDepth
{
    bool operator()(FL_FrameDepthObjects::ObjectDepthTag const& a,
                    FL_FrameDepthObjects::ObjectDepthTag const& b) const
    {
        return a.position < b.position;
    }
};

} // namespace

void BuildFrameDepth(std::vector<unsigned>& depth, flaFrame const&,
                     std::vector<FL_FrameDepthObjects::ObjectDepthTag>& tags)
{
    // The caller's tags come back sorted, and PrepareFrameDepth depends on it: its tags[i] and
    // ids[i] must describe the same object. Tags with equal positions keep their order.
    std::stable_sort(tags.begin(), tags.end(), SortDepth());
    depth.clear();
    depth.reserve(tags.size());
    for (auto const& tag : tags)
        depth.push_back(tag.id);
}

// Holds a reference, so the vector must outlive this object, and elements added to it later are
// seen here.
FL_FrameDepth::FL_FrameDepth(std::vector<DopeSheetLevelId> const& elements) : m_elements(elements) {}

// A candidate's score counts, over every candidate (itself included), the
// indexes at which both hold the same character: the sum, index by index, of
// how many candidates hold its character there. Counting each index once
// keeps a movie of many busy frames linear in its frames.
std::vector<unsigned> FL_FrameDepth::ScoreCandidates(std::vector<std::vector<unsigned>> const& candidates,
                                                     std::size_t length)
{
    std::size_t longest = 0;
    for (auto const& candidate : candidates)
        longest = std::max(longest, std::min(length, candidate.size()));
    std::vector<std::unordered_map<unsigned, unsigned>> holders(longest);
    for (auto const& candidate : candidates)
        for (std::size_t i = 0; i < std::min(length, candidate.size()); ++i)
            ++holders[i][candidate[i]];
    // For the candidates {1, 2}, {1, 3} and {1, 2}, index 0 has three holders of 1, and index 1
    // has two of 2 and one of 3. The scores are 5, 4 and 5, and the first candidate becomes the
    // master.
    std::vector<unsigned> scores(candidates.size(), 0u);
    for (std::size_t c = 0; c < candidates.size(); ++c)
        for (std::size_t i = 0; i < std::min(length, candidates[c].size()); ++i)
            scores[c] += holders[i][candidates[c][i]];
    return scores;
}

void FL_FrameDepth::BuildMasterDepth(flaMovie const& movie, FL_FrameDepthObjects const& objects)
{
    const std::size_t n = m_elements.size();
    std::vector<std::vector<unsigned>> candidates;
    std::vector<FL_FrameDepthObjects::ObjectDepthTag> tags;
    for (int f = 0; f < movie.GetFrameCount(); ++f) {
        flaFrame const* frame = movie.GetFrame(f);
        // Needs the final element list: a frame votes when its object count equals the number of
        // elements, neither fewer nor more.
        if (!frame || objects.ObjectCount(*frame) != n)
            continue;
        tags.clear();
        objects.ListObjects(tags, *frame);
        std::vector<unsigned> depth;
        BuildFrameDepth(depth, *frame, tags);
        candidates.push_back(std::move(depth));
    }
    const std::vector<unsigned> scores = ScoreCandidates(candidates, n);
    m_master.clear();
    unsigned bestScore = 0;
    // The first candidate is taken even with a score of 0, and ties keep the earlier frame.
    // Without candidates the master stays empty, and frames are then laid out without gaps.
    for (std::size_t c = 0; c < candidates.size(); ++c)
        if (c == 0 || scores[c] > bestScore) {
            bestScore = scores[c];
            m_master = candidates[c];
        }
}

void FL_FrameDepth::PrepareFrameDepth(flaFrame const& frame, FL_FrameDepthObjects const& objects)
{
    m_frameMap.clear();
    std::vector<FL_FrameDepthObjects::ObjectDepthTag> tags;
    objects.ListObjects(tags, frame);
    std::vector<unsigned> ids;
    BuildFrameDepth(ids, frame, tags);

    const long long n = static_cast<long long>(m_elements.size());
    // The number of elements this frame leaves free; zero or less means that no object may be
    // moved up.
    long long spare = n - static_cast<long long>(ids.size());
    long long shift = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        long long k = shift + static_cast<long long>(i);
        // With master {10, 20, 30} and a frame {10, 30}, spare is 1. Object 10 stays on element 0;
        // 30 is at index 1 but at 2 in the master, so it moves one up and element 1 stays free.
        // The shift carries over to later objects, which keeps the stacking order, and the steps
        // never add up to more than spare, so a frame that fits is shown whole.
        if (spare > 0) {
            const auto found = std::find(m_master.begin(), m_master.end(), ids[i]);
            const long long d = found - m_master.begin();
            if (found != m_master.end() && static_cast<long long>(i) < d) {
                const long long step = std::min(d - static_cast<long long>(i), spare);
                k += step;
                shift += step;
                spare -= step;
            }
        }
        // More objects than elements (some could not be made): those past
        // the last element are not shown.
        if (k < n)
            m_frameMap[static_cast<unsigned>(tags[i].position)] = m_elements[static_cast<std::size_t>(k)];
    }
}

DopeSheetLevelId FL_FrameDepth::FindDepthLevel(int position) const
{
    const auto found = m_frameMap.find(static_cast<unsigned>(position));
    return found == m_frameMap.end() ? DopeSheetLevelId() : found->second;
}

int FL_FrameDepth::FindLevelIndex(int position) const
{
    const auto found = m_frameMap.find(static_cast<unsigned>(position));
    if (found == m_frameMap.end())
        return -1;
    // Translates the id back to its index in the element list, where 0 is the main element.
    const auto at = std::find(m_elements.begin(), m_elements.end(), found->second);
    return at == m_elements.end() ? -1 : static_cast<int>(at - m_elements.begin());
}
