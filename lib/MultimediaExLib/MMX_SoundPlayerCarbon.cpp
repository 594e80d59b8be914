/*
 * Keeps sound flowing with two buffers in turn: while one plays, the other waits queued behind it.
 * Play_impl fills both and starts a thread that polls the output, counts finished buffers and
 * refills them until the source ends or Stop_impl asks it to leave. m_lock guards the state, the
 * buffer flags and the play position, and m_condition carries the handshake with Stop_impl. Frame
 * mode uses the same buffers without a thread and can start only while idle.
 */
#include "MMX_SoundPlayerCarbon.h"

#include "MMX_SoundOutput.h"

#include <algorithm>
#include <chrono>
#include <cstring>

MMX_SoundPlayerCarbon::MMX_SoundPlayerCarbon(MMX_SoundDataIteratorInterface* iterator,
                                             MMX_SoundOutput* output)
    : MMX_SoundPlayer(iterator), m_output(output ? output : MMX_SoundOutput::CreateDefault())
{
}

MMX_SoundPlayerCarbon::~MMX_SoundPlayerCarbon()
{
    Stop_impl();
    JoinEndedThread();
}

void MMX_SoundPlayerCarbon::Init_impl()
{
    for (auto& buffer : m_buffers)
        buffer.assign(kBufferFrames * 2, 0);
}

void MMX_SoundPlayerCarbon::JoinEndedThread()
{
    // Only a thread that has left its loop: it no longer needs the lock.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

// Called with m_lock held. A short fill marks the buffer as the last; an empty one queues nothing
// and leaves the flags as they were.
bool MMX_SoundPlayerCarbon::FillAndPlaySoundBuffer(int buffer)
{
    unsigned long frames = kBufferFrames;
    FillNextPlayerBuffer(m_buffers[buffer].data(), frames);
    if (frames == 0)
        return false;
    m_last[buffer] = frames < kBufferFrames;
    m_queued[buffer] = true;
    m_output->Queue(buffer, m_buffers[buffer].data(), frames);
    return true;
}

void MMX_SoundPlayerCarbon::Play_impl()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_state != kIdle)
            return;
    }
    // A thread that has ended stays joinable, and assigning a new one over it would terminate the
    // program.
    JoinEndedThread();
    std::lock_guard<std::mutex> guard(m_lock);
    m_framesPlayed = 0;
    m_startNanos = m_output->Now();
    m_lastFinishedAt = m_startNanos;
    m_queued = {};
    m_last = {};
    // An empty source leaves the state idle and starts no thread.
    if (!FillAndPlaySoundBuffer(0))
        return;
    FillAndPlaySoundBuffer(1);
    m_state = kPlaying;
    // The new thread waits for m_lock until this method returns, so it finds the state and both
    // buffers set up.
    m_thread = std::thread([this] { StreamingThreadFunc(); });
}

void MMX_SoundPlayerCarbon::StreamingThreadFunc()
{
    std::unique_lock<std::mutex> lock(m_lock);
    int next = 0;
    std::vector<int> finished;
    while (m_state == kPlaying) {
        m_output->TakeFinished(finished);
        for (int buffer : finished)
            m_queued[buffer] = false;
        if (!finished.empty())
            m_lastFinishedAt = m_output->LastFinishedAt();
        // Buffers finish in the order they were queued, so only the one whose turn it is gets
        // checked. If both finished at once, the next round handles the second.
        if (!m_queued[next]) {
            m_framesPlayed += kBufferFrames;
            // When it finished, not when this thread saw it: the play
            // position never steps back.
            m_startNanos = m_lastFinishedAt;
            if (m_last[next])
                break;
            const bool refilled = FillAndPlaySoundBuffer(next);
            next = 1 - next;
            // The source ended exactly on a buffer's end.
            if (!refilled && !m_queued[next])
                break;
            continue;
        }
        // The output reports finished buffers when asked; a short wait keeps
        // the next buffer queued well before the playing one ends.
        m_condition.wait_for(lock, std::chrono::milliseconds(2));
    }
    // kPlaying here means the sound ran out, kStopping that Stop_impl ended it.
    const State previous = m_state;
    m_state = kIdle;
    m_condition.notify_all();
    lock.unlock();
    if (previous == kPlaying || previous == kStopping)
        NotifSoundStopped();
}

void MMX_SoundPlayerCarbon::Stop_impl()
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_state == kIdle)
        return;
    m_state = kStopping;
    m_condition.notify_all();
    lock.unlock();
    // No refill can follow this: the thread queues only in state kPlaying, and that was changed
    // under the lock.
    m_output->Silence();
    lock.lock();
    // The predicate also covers a thread that went idle before this wait began.
    m_condition.wait(lock, [this] { return m_state == kIdle; });
    lock.unlock();
    JoinEndedThread();
}

bool MMX_SoundPlayerCarbon::IsPlaying_impl() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_state == kPlaying;
}

unsigned long MMX_SoundPlayerCarbon::GetCurrentSample_impl() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_state != kPlaying)
        return 0;
    const std::uint64_t now = m_output->Now();
    // Time since the last buffer finished, added to the whole buffers counted: 100 ms gives 2205
    // frames. A start later than now counts as 0 instead of wrapping.
    const std::uint64_t since = now > m_startNanos ? now - m_startNanos : 0;
    return m_framesPlayed + static_cast<unsigned long>(since * 2205ull / 100000000ull);
}

void MMX_SoundPlayerCarbon::StartFrameMode_impl()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_state != kIdle)
        return;
    m_frameMode = true;
    // Lets frame 0 count as following on.
    m_lastFrameShown = -1;
    m_queued = {};
    m_last = {};
}

void MMX_SoundPlayerCarbon::StopFrameMode_impl()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_frameMode)
        return;
    m_output->Silence();
    m_frameMode = false;
}

void MMX_SoundPlayerCarbon::DoFrameMode_impl(int frame, const void* frames, unsigned long count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_frameMode)
        return;
    std::vector<int> finished;
    m_output->TakeFinished(finished);
    for (int buffer : finished)
        m_queued[buffer] = false;
    int free = !m_queued[0] ? 0 : !m_queued[1] ? 1 : -1;
    // With both buffers still waiting, or after a jump, the queue is dropped so that the sound
    // stays with the picture: frame 11 after 10 queues behind it, frame 20 after 10 replaces it.
    if (free < 0 || frame != m_lastFrameShown + 1) {
        m_output->Silence();
        m_queued = {};
        free = 0;
    }
    m_lastFrameShown = frame;
    count = std::min(count, kBufferFrames);
    // Four bytes per stereo 16-bit frame; the cap on count keeps the copy inside the buffer.
    std::memcpy(m_buffers[free].data(), frames, count * 4);
    m_queued[free] = true;
    m_output->Queue(free, m_buffers[free].data(), count);
}
