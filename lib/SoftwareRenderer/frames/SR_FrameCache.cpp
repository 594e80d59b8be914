/*
 * Keeps one entry for each frame number, with two indexes back to the frames: by recording hash,
 * to find equal frames, and by job ticket, to deliver pictures. Assign shares an equal entry or
 * queues a job, and Collect later hands the finished picture to the frames waiting on its ticket;
 * ticket 0 means the entry waits for nothing. A change to the entries must also update the indexes
 * and m_changes, on which the byte count relies. Assign does not look at the budget, so MakeRoom
 * has to be called before it.
 */
#include "SR_FrameCache.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <vector>

namespace {

template <class Map, class Key> void EraseOne(Map& map, Key const& key, int frame)
{
    // Several frames can stand under one key, so only the pair with this frame goes. Erasing ends
    // the iterator, hence the return at once.
    auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second == frame) {
            map.erase(it);
            return;
        }
}

// What a picture of the recording takes.
std::size_t PictureBytes(SR_FrameRecording const& recording)
{
    // Widened before multiplying, so large sizes do not overflow int: 1920 by 1080 gives 8294400
    // bytes. Negative sizes count as 0.
    return std::size_t(std::max(0, recording.settings.width)) *
           std::size_t(std::max(0, recording.settings.height)) * 4;
}

} // namespace

SR_FrameCache::SR_FrameCache(std::size_t budget, int workers)
    : m_workers(std::max(1, workers)), m_budget(budget)
{
}

SR_FrameCache::~SR_FrameCache()
{
    // The workers end before the recordings they draw.
    m_pool.reset();
}

SR_FrameRenderPool& SR_FrameCache::Pool()
{
    if (!m_pool)
        m_pool = std::make_unique<SR_FrameRenderPool>(m_workers);
    return *m_pool;
}

void SR_FrameCache::SetWorkerCount(int workers)
{
    workers = std::max(1, workers);
    if (workers == m_workers)
        return;
    m_workers = workers;
    if (!m_pool)
        return;
    // Copied out first, because Forget erases from the map this loop walks.
    std::vector<int> waiting;
    for (auto const& [ticket, frame] : m_framesOfTicket)
        waiting.push_back(frame);
    for (int frame : waiting)
        Forget(frame);
    // Waits for the jobs being drawn. The next pool numbers its tickets from 1 again, so no entry
    // may still hold an old ticket here; it could receive another frame's picture.
    m_pool.reset();
}

SR_FrameCache::Entry const* SR_FrameCache::FindAlike(SR_FrameRecording const& recording,
                                                     std::size_t hash) const
{
    auto [first, last] = m_framesOfHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Entry const& entry = m_frames.at(it->second);
        // Unequal recordings may share a hash, so the full comparison decides.
        if (*entry.recording == recording)
            return &entry;
    }
    return nullptr;
}

bool SR_FrameCache::Assign(int frame, std::shared_ptr<SR_FrameRecording const> recording)
{
    // Clears the frame's old index pairs. It also drops a picture no other frame shares, even if
    // the new recording equals the old one, so ask Shows first to avoid drawing it again.
    Forget(frame);
    Entry entry;
    entry.hash = recording->Hash();
    bool ready = false;
    if (Entry const* alike = FindAlike(*recording, entry.hash)) {
        // Sharing the pointer itself, not an equal copy, lets GetBytes count the recording once.
        entry.recording = alike->recording;
        entry.picture = alike->picture;
        entry.ticket = alike->ticket;
        ready = entry.ticket == 0;
    } else if (recording->readsModel) {
        // The recording tells when the frame changes; the caller draws it.
        entry.recording = std::make_shared<SR_FrameRecording const>(recording->WithoutGeometry());
        ready = true;
    } else if (!recording->HasGeometry()) {
        return false;
    } else {
        // Copied before the move below, since entry and job both hold the recording.
        entry.recording = recording;
        entry.ticket = Pool().Submit(std::move(recording));
    }
    if (entry.ticket != 0)
        m_framesOfTicket.emplace(entry.ticket, frame);
    m_framesOfHash.emplace(entry.hash, frame);
    m_frames.emplace(frame, std::move(entry));
    ++m_changes;
    return ready;
}

bool SR_FrameCache::Shows(int frame, SR_FrameRecording const& recording) const
{
    auto const it = m_frames.find(frame);
    return it != m_frames.end() && *it->second.recording == recording;
}

bool SR_FrameCache::IsPending(int frame) const
{
    auto const it = m_frames.find(frame);
    return it != m_frames.end() && it->second.ticket != 0;
}

QImage const* SR_FrameCache::GetPicture(int frame) const
{
    auto const it = m_frames.find(frame);
    return it != m_frames.end() && !it->second.picture.isNull() ? &it->second.picture : nullptr;
}

// A job already queued goes on; if no other frame waits on its ticket, Collect discards the
// result.
void SR_FrameCache::Forget(int frame)
{
    auto const it = m_frames.find(frame);
    if (it == m_frames.end())
        return;
    EraseOne(m_framesOfHash, it->second.hash, frame);
    if (it->second.ticket != 0)
        EraseOne(m_framesOfTicket, it->second.ticket, frame);
    m_frames.erase(it);
    ++m_changes;
}

void SR_FrameCache::Collect()
{
    if (!m_pool)
        return;
    std::vector<SR_FrameRenderPool::Result> results;
    m_pool->TakeFinished(results);
    for (SR_FrameRenderPool::Result& result : results) {
        auto [first, last] = m_framesOfTicket.equal_range(result.ticket);
        if (first == last)
            continue;
        // The geometry was for drawing only.
        auto const recording = std::make_shared<SR_FrameRecording const>(result.recording->WithoutGeometry());
        // The copies of a QImage share their pixels and cache key, so GetBytes counts them as one
        // picture.
        for (auto it = first; it != last; ++it) {
            Entry& entry = m_frames.at(it->second);
            entry.ticket = 0;
            entry.picture = result.image;
            entry.recording = recording;
        }
        m_framesOfTicket.erase(first, last);
        ++m_drawn;
        ++m_changes;
    }
}

// With frames 1 to 10 and the play head at 8, frame 9 is 1 away. Frame 3 is -5 + 10 = 5 away when
// looping and INT_MAX - 1 when not, which still ranks it before frames outside the run at INT_MAX.
int SR_FrameCache::Distance(int frame, int playHead, Order const& order)
{
    int const length = order.end - order.start + 1;
    if (frame < order.start || frame > order.end || length <= 0)
        return INT_MAX;
    int distance = frame - playHead;
    if (distance < 0)
        distance = order.loop ? distance + length : INT_MAX - 1;
    return distance;
}

bool SR_FrameCache::MakeRoom(int frame, std::size_t bytes, int playHead, Order const& order)
{
    int const wanted = Distance(frame, playHead, order);
    while (GetBytes() + bytes > m_budget) {
        int worst = 0;
        int worstDistance = -1;
        for (auto const& [kept, entry] : m_frames) {
            int const distance = Distance(kept, playHead, order);
            // Frames still being drawn are passed over: forgetting them would not stop a started
            // job.
            if (entry.ticket == 0 && distance > worstDistance) {
                worst = kept;
                worstDistance = distance;
            }
        }
        // Only a frame needed strictly later gives way, so equally distant frames do not push each
        // other out. The -1 left when nothing can be dropped ends the loop here too.
        if (worstDistance <= wanted)
            return false;
        // May free little when other frames share the picture; the loop then counts again and
        // drops the next.
        Forget(worst);
    }
    return true;
}

void SR_FrameCache::CancelWaiting()
{
    if (!m_pool)
        return;
    for (std::uint64_t ticket : m_pool->CancelWaiting()) {
        std::vector<int> frames;
        auto [first, last] = m_framesOfTicket.equal_range(ticket);
        for (auto it = first; it != last; ++it)
            frames.push_back(it->second);
        for (int frame : frames)
            Forget(frame);
    }
}

// Jobs already started run to their end, and Collect finds no frame for their tickets. The pool
// stays, so those tickets are not given out again.
void SR_FrameCache::Clear()
{
    CancelWaiting();
    m_frames.clear();
    m_framesOfHash.clear();
    m_framesOfTicket.clear();
    ++m_changes;
}

std::size_t SR_FrameCache::GetBytes() const
{
    // Counted again only after a change; MakeRoom asks on each round. The initial UINT64_MAX
    // matches no early change count, so the first call counts.
    if (m_bytesCounted == m_changes)
        return m_bytes;
    std::size_t bytes = 0;
    std::unordered_set<qint64> pictures;
    std::unordered_set<std::uint64_t> tickets;
    std::unordered_set<SR_FrameRecording const*> recordings;
    for (auto const& [frame, entry] : m_frames) {
        if (!entry.picture.isNull() && pictures.insert(entry.picture.cacheKey()).second)
            bytes += static_cast<std::size_t>(entry.picture.sizeInBytes());
        // A picture being drawn is charged its future size, so queued jobs cannot overrun the
        // budget unnoticed.
        if (entry.ticket != 0 && tickets.insert(entry.ticket).second)
            bytes += PictureBytes(*entry.recording);
        if (recordings.insert(entry.recording.get()).second)
            bytes += entry.recording->Bytes();
    }
    m_bytes = bytes;
    m_bytesCounted = m_changes;
    return bytes;
}

int SR_FrameCache::GetPictureCount() const
{
    return static_cast<int>(std::count_if(m_frames.begin(), m_frames.end(),
                                          [](auto const& entry) { return !entry.second.picture.isNull(); }));
}

bool SR_FrameCache::WaitForPicture(int ms)
{
    // A finished picture not yet taken ends the wait at once, so call Collect between waits.
    return m_pool && m_pool->GetPending() > 0 && m_pool->WaitForFinished(ms);
}
