/*
 * Simulates playback without sound: each queued buffer gets a finish time on the steady clock,
 * counted on from the one before it, and is reported once that time has passed. One mutex guards
 * the schedule.
 */
#include "MMX_SoundOutput.h"

#include <algorithm>
#include <chrono>

void MMX_ClockSoundOutput::Queue(int buffer, const std::int16_t* frames, unsigned long count)
{
    Played(frames, count);
    const std::uint64_t now = Now();
    // A buffer starts at the later of the previous end and now, so an idle spell is not made up
    // for; 11025 frames add 500,000,000 ns.
    std::lock_guard<std::mutex> guard(m_lock);
    // 22050 frames per 10^9 nanoseconds.
    m_end = std::max(m_end, now) + static_cast<std::uint64_t>(count) * 100000000ull / 2205ull;
    m_queue.push_back({buffer, m_end});
}

void MMX_ClockSoundOutput::Silence()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_queue.clear();
    // With the end at zero, the next buffer starts at once instead of after the dropped ones.
    m_end = 0;
}

void MMX_ClockSoundOutput::TakeFinished(std::vector<int>& buffers)
{
    buffers.clear();
    const std::uint64_t now = Now();
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_queue.empty() && m_queue.front().end <= now) {
        buffers.push_back(m_queue.front().buffer);
        m_lastFinished = m_queue.front().end;
        m_queue.pop_front();
    }
}

std::uint64_t MMX_ClockSoundOutput::LastFinishedAt() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastFinished;
}

std::uint64_t MMX_ClockSoundOutput::Now() const
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

void MMX_ClockSoundOutput::Played(const std::int16_t*, unsigned long) {}
