/*
 * Moves frames from a sample iterator to the output that the subclass drives. Ordinary play,
 * scrubbing and frame mode read the same iterator, so seeks and fills are made under m_fillLock;
 * the subclass pulls through FillNextPlayerBuffer, which turns to the loop filler while one
 * exists. The streaming thread already holds the player's lock when it takes m_fillLock, so the
 * code here does not call the _impl methods with m_fillLock held. Clip players sit in a static
 * table with its own mutex and are taken out of it before they are deleted.
 */
#include "MMX_SoundPlayer.h"

#include "MMX_SoundBuffer.h"
#include "MMX_SoundBufferDataIterator.h"
#include "MMX_SoundPlayerCarbon.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

std::map<MMX_SoundBuffer*, MMX_SoundPlayer::Entry> MMX_SoundPlayer::s_freePlayerList;
std::mutex MMX_SoundPlayer::s_freePlayerListMutex;
// Starts at 1 because generation 0 marks a player that is not in the table.
std::uint64_t MMX_SoundPlayer::s_nextGeneration = 1;

MMX_SoundPlayer::MMX_SoundPlayer(MMX_SoundDataIteratorInterface* iterator) : m_iterator(iterator) {}

// The subclass destructor has stopped and joined the streaming thread by now, so no fill still
// reads the iterator.
MMX_SoundPlayer::~MMX_SoundPlayer()
{
    delete m_iterator;
}

MMX_SoundPlayer* MMX_SoundPlayer::CreateSoundPlayer(MMX_SoundDataIteratorInterface* iterator)
{
    return CreateSoundPlayer(iterator, nullptr);
}

MMX_SoundPlayer* MMX_SoundPlayer::CreateSoundPlayer(MMX_SoundDataIteratorInterface* iterator,
                                                    MMX_SoundOutput* output)
{
    // Both are owned from here on, whatever happens.
    std::unique_ptr<MMX_SoundOutput> ownedOutput(output);
    std::unique_ptr<MMX_SoundDataIteratorInterface> owned(iterator);
    std::unique_ptr<MMX_SoundPlayer> player(
        new MMX_SoundPlayerCarbon(owned.release(), ownedOutput.release()));
    // The raw pointer is still valid, as the player owns the iterator now. If Begin throws, the
    // unique_ptr deletes the player and the iterator with it.
    iterator->Begin(kRate, 16, 2);
    // A virtual call, so it has to wait until the subclass is fully constructed.
    player->Init_impl();
    return player.release();
}

bool MMX_SoundPlayer::IsScrubbing() const
{
    std::lock_guard<std::mutex> guard(m_fillLock);
    return m_loopFiller != nullptr;
}

void MMX_SoundPlayer::Play()
{
    if (!IsScrubbing())
        Play_impl();
}

void MMX_SoundPlayer::Stop()
{
    if (!IsScrubbing())
        Stop_impl();
}

bool MMX_SoundPlayer::IsPlaying() const
{
    return !IsScrubbing() && IsPlaying_impl();
}

void MMX_SoundPlayer::Seek(float seconds)
{
    // Asked before m_fillLock is taken: the streaming thread locks in the order player's lock,
    // then m_fillLock, and the opposite order here could deadlock.
    if (IsPlaying_impl())
        return;
    std::lock_guard<std::mutex> guard(m_fillLock);
    if (m_loopFiller)
        return;
    m_iterator->Seek(seconds);
    // Kept as the base for GetCurrentPlayTime, because the output counts from the start of
    // playing, not of the sound.
    m_startTime = seconds;
}

float MMX_SoundPlayer::GetCurrentPlayTime() const
{
    if (!IsPlaying_impl())
        return -1.0f;
    const auto rate = static_cast<float>(m_iterator->GetOutputRate());
    {
        std::lock_guard<std::mutex> guard(m_fillLock);
        if (m_loopFiller)
            return static_cast<float>(m_scrubTarget) / rate;
    }
    // Sought to 2 s and with 11025 frames played, this gives 2 + 11025 / 22050 = 2.5 s.
    return m_startTime + static_cast<float>(GetCurrentSample_impl()) / rate;
}

// ---- scrubbing

namespace {

// Frames of a target in seconds at the player's rate, truncated.
unsigned long ScrubFrames(float seconds)
{
    // Negative seconds become frame 0, and huge ones are capped before the cast, which is
    // undefined for a float out of range. 1.5 s gives 33075.
    const float frames = std::max(seconds, 0.0f) * static_cast<float>(MMX_SoundPlayer::kRate);
    return frames >= 4294967295.0f ? 4294967295ul : static_cast<unsigned long>(frames);
}

} // namespace

void MMX_SoundPlayer::StartScrubbing(float seconds, float loopLength)
{
    if (IsPlaying_impl())
        return;
    {
        std::lock_guard<std::mutex> guard(m_fillLock);
        if (m_loopFiller)
            return;
        // At least one frame, so that a pass always plays something.
        m_loopLength = std::max(ScrubFrames(std::min(loopLength, 3.0f)), 1ul);
        m_scrubTarget = std::min(ScrubFrames(seconds), m_iterator->GetSampleCount());
        m_loopFiller = std::make_unique<LoopFiller>(m_iterator, m_loopLength);
        m_iterator->Seek(m_scrubTarget);
        m_targetChanged = false;
    }
    // Called with m_fillLock released, because Play_impl fills its first buffers on this thread
    // and FillNextPlayerBuffer takes that lock again.
    Play_impl();
}

void MMX_SoundPlayer::DoScrubbing(float seconds)
{
    const unsigned long target = ScrubFrames(seconds);
    std::lock_guard<std::mutex> guard(m_fillLock);
    if (!m_loopFiller)
        return;
    // Compared once limited: dragging on past the end keeps the loop going.
    const unsigned long limited = std::min(target, m_iterator->GetSampleCount());
    if (limited == m_scrubTarget)
        return;
    m_scrubTarget = limited;
    // The iterator is not moved here: the next fill shortens the current pass, and the seek
    // follows once that pass has faded out.
    m_targetChanged = true;
}

void MMX_SoundPlayer::StopScrubbing()
{
    // The thread goes first, while the loop filler still exists; with the filler reset earlier, a
    // remaining fill would run on as ordinary playback.
    Stop_impl();
    std::lock_guard<std::mutex> guard(m_fillLock);
    m_loopFiller.reset();
}

void MMX_SoundPlayer::FillNextPlayerBufferForScrubbing(void* buffer, unsigned long& frames)
{
    // Several moves between two fills cause a single Abort, and the latest target is the one the
    // next pass starts from.
    if (m_targetChanged) {
        m_loopFiller->Abort();
        m_targetChanged = false;
    }
    const unsigned long want = frames;
    auto* out = static_cast<std::int16_t*>(buffer);
    frames = 0;
    while (frames < want) {
        const unsigned long asked = want - frames;
        const unsigned long got = m_loopFiller->FillBuffer(out + 2 * frames, asked);
        frames += got;
        // A short count means the pass is over, so the rest comes from a new one. With 1000 frames
        // wanted and 300 left, 300 are written and then 700 from the target, if the loop is that
        // long. A new pass has at least one frame, so this always advances.
        if (got < asked) {
            m_iterator->Seek(m_scrubTarget);
            m_loopFiller->Restart(m_loopLength);
        }
    }
}

unsigned long MMX_SoundPlayer::LoopFiller::FillBuffer(void* buffer, unsigned long frames)
{
    if (m_position >= m_end)
        return 0;
    const unsigned long n = std::min(m_end - m_position, frames);
    auto* samples = static_cast<std::int16_t*>(buffer);
    unsigned long read = 0;
    while (read < n) {
        unsigned long got = n - read;
        // A source may deliver in pieces, so it is asked again until it ends. What is then missing
        // is filled with silence, which keeps the pass at its full length.
        if (!m_iterator->FillNextBuffer(samples + 2 * read, got) || got == 0)
            break;
        read += got;
    }
    std::memset(samples + 2 * read, 0, (n - read) * 2 * sizeof(std::int16_t));
    // Fades judged frame by frame, so that a fill that runs into the pass's
    // last 400 frames fades out too.
    for (unsigned long k = 0; k < n; ++k) {
        const unsigned long at = m_position + k;
        // The step 0.0025 is 1/400. In a pass of 2000 frames, frame 100 gets 0.25, frame 1600
        // still 1.0, and frame 1900 gets 1 - 300 * 0.0025 = 0.25.
        double gain = 1.0;
        if (at < kFadeFrames)
            gain = static_cast<double>(at) * 0.0025;
        else if (at + kFadeFrames > m_end)
            gain = 1.0 - static_cast<double>(at + kFadeFrames - m_end) * 0.0025;
        gain = std::clamp(gain, 0.0, 1.0);
        if (gain < 1.0) {
            samples[2 * k] = static_cast<std::int16_t>(samples[2 * k] * gain);
            samples[2 * k + 1] = static_cast<std::int16_t>(samples[2 * k + 1] * gain);
        }
    }
    m_position += n;
    // Unlike m_position, this runs on over repeated passes until one is aborted.
    m_played += n;
    return n;
}

void MMX_SoundPlayer::LoopFiller::Abort()
{
    constexpr unsigned long kSettle = 4410;
    // After more than 4410 played frames only a fade-out is left: at position 6000 the pass ends
    // by 6400. Before that it may run up to 4410 frames more, so a steady drag gives audible
    // stretches instead of a string of fades.
    const unsigned long within = m_played > kSettle ? kFadeFrames : kSettle;
    m_end = std::min(m_end, m_position + within);
    m_aborted = true;
}

void MMX_SoundPlayer::LoopFiller::Restart(unsigned long end)
{
    m_position = 0;
    m_end = end;
    // Only an aborted pass clears the count, so the first move after long looping cuts in quickly
    // and a move right after it gets the longer stretch.
    if (m_aborted) {
        m_played = 0;
        m_aborted = false;
    }
}

void MMX_SoundPlayer::StartFrameMode()
{
    // Stands for no previous frame, so the first DoFrameMode seeks whatever frame it is given.
    m_lastFrame = std::numeric_limits<int>::min();
    StartFrameMode_impl();
}

void MMX_SoundPlayer::DoFrameMode(int frame, float frameRate)
{
    if (frameRate <= 0.0f)
        return;
    const auto rate = static_cast<float>(m_iterator->GetOutputRate());
    unsigned long got = 0;
    {
        // Released before the output is handed the frames: the streaming
        // thread takes the player's lock first, then this one.
        std::lock_guard<std::mutex> guard(m_fillLock);
        // A frame that follows the last one reads on without a seek. Otherwise frame 50 at 25
        // frames per second seeks to 44100.
        if (m_lastFrame == std::numeric_limits<int>::min() || frame != m_lastFrame + 1) {
            const float at = static_cast<float>(frame) / frameRate * rate;
            m_iterator->Seek(at > 0.0f ? static_cast<unsigned long>(at) : 0ul);
        }
        m_lastFrame = frame;
        // At 25 frames per second each shown frame gets 882 frames of sound; a fraction is
        // dropped.
        const auto n = static_cast<unsigned long>(rate / frameRate);
        const unsigned long channels = m_iterator->GetOutputChannels();
        if (m_frameBuffer.size() < n * channels)
            m_frameBuffer.assign(n * channels, 0);
        got = n;
        if (!m_iterator->FillNextBuffer(m_frameBuffer.data(), got))
            got = 0;
    }
    if (got > 0)
        DoFrameMode_impl(frame, m_frameBuffer.data(), got);
}

void MMX_SoundPlayer::FillNextPlayerBuffer(void* buffer, unsigned long& frames)
{
    std::lock_guard<std::mutex> guard(m_fillLock);
    if (m_loopFiller) {
        FillNextPlayerBufferForScrubbing(buffer, frames);
        return;
    }
    const unsigned long want = frames;
    const unsigned long frameSize = m_iterator->GetOutputChannels() * (m_iterator->GetOutputBits() / 8);
    frames = 0;
    // A source may deliver less than asked before its end.
    while (frames < want) {
        unsigned long got = want - frames;
        if (!m_iterator->FillNextBuffer(static_cast<unsigned char*>(buffer) + frames * frameSize, got) ||
            got == 0)
            break;
        // If the total stays below want, the caller takes this buffer for the last one.
        frames += got;
    }
}

void MMX_SoundPlayer::NotifSoundStopped()
{
    // Called on the streaming thread: the player is deleted on the GUI thread,
    // found by its generation so that a newer player at the same address is
    // never taken for it.
    const std::uint64_t generation = m_generation;
    QCoreApplication* application = QCoreApplication::instance();
    // A player outside the table is left to its owner, and without an application there is no
    // event loop to post to.
    if (generation == 0 || !application)
        return;
    // The delete cannot run here, since the destructor joins this very thread. Only the number is
    // captured: if PlayerStop took the player out first, the search finds nothing and deleting
    // null does nothing.
    QMetaObject::invokeMethod(
        application,
        [generation] {
            MMX_SoundPlayer* ended = nullptr;
            {
                std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
                for (auto at = s_freePlayerList.begin(); at != s_freePlayerList.end(); ++at) {
                    if (at->second.generation == generation) {
                        ended = at->second.player;
                        s_freePlayerList.erase(at);
                        break;
                    }
                }
            }
            delete ended;
        },
        Qt::QueuedConnection);
}

void MMX_SoundPlayer::PlayerStart(MMX_SoundBuffer* clip, int frames, int frameRate, float seconds)
{
    if (!clip)
        return;
    MMX_SoundPlayer* player = nullptr;
    try {
        std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
        if (s_freePlayerList.count(clip))
            return;
        MMX_SoundBufferDesc desc = clip->GetProperties();
        if (frames != -1)
            desc.stop = desc.start + static_cast<std::uint32_t>(frames);
        player = CreateSoundPlayer(new MMX_SoundBufferDataIterator(clip->GetSoundData(), desc, frameRate));
        // Set before Play starts the streaming thread, which reads it in NotifSoundStopped.
        player->m_generation = s_nextGeneration++;
        s_freePlayerList[clip] = {player, player->m_generation};
    } catch (...) {
        return;
    }
    player->Seek(seconds);
    player->Play();
}

void MMX_SoundPlayer::PlayerStop(MMX_SoundBuffer* clip)
{
    MMX_SoundPlayer* player = nullptr;
    {
        std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
        const auto at = s_freePlayerList.find(clip);
        if (at == s_freePlayerList.end())
            return;
        player = at->second.player;
        s_freePlayerList.erase(at);
    }
    // Done outside the table lock, because the destructor waits for the streaming thread and would
    // hold up other users of the table.
    delete player;
}

bool MMX_SoundPlayer::PlayerIsPlaying(MMX_SoundBuffer* clip)
{
    // Held during the IsPlaying call too, so that the player cannot be removed and deleted
    // meanwhile.
    std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
    const auto at = s_freePlayerList.find(clip);
    return at != s_freePlayerList.end() && at->second.player->IsPlaying();
}

void MMX_SoundPlayer::PlayerStopAll()
{
    for (;;) {
        MMX_SoundPlayer* player = nullptr;
        {
            // Locked anew for each player, so the table is free while one is being deleted.
            std::lock_guard<std::mutex> guard(s_freePlayerListMutex);
            if (s_freePlayerList.empty())
                return;
            player = s_freePlayerList.begin()->second.player;
            s_freePlayerList.erase(s_freePlayerList.begin());
        }
        delete player;
    }
}
