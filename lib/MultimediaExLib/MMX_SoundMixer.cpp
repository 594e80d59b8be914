/*
 * Mixes the clips of a sound collection into one stream of output samples, converting between
 * scene frames and sample positions as it goes. A Begin call files each clip under the scene frame
 * it starts on; after that StartAt moves a clip into the active set and MixActive adds the active
 * clips together, dropping those that run out. The sound track finds its own start frames while it
 * fills buffers, whereas the frame track waits for TriggerFrame to tell it which frame is shown.
 * Collections have to be added before Begin, because that is when they are turned into tracks.
 */
#include "MMX_SoundMixer.h"

#include "MMX_SoundBuffer.h"

#include <algorithm>
#include <cstring>

// A frame rate below 1 is raised to 1, since FramesOf divides by it.
MMX_SoundMixerBase::MMX_SoundMixerBase(unsigned long rate, int bits, int channels, int frameRate)
    : m_frameRate(std::max(frameRate, 1))
{
    m_outputRate = rate;
    m_outputBits = static_cast<unsigned long>(bits);
    m_outputChannels = static_cast<unsigned long>(channels);
}

void MMX_SoundMixerBase::AddCollection(const AS_SoundCol& collection)
{
    m_collection.Merge(collection);
    m_lastFrame = m_collection.GetLastFrame();
}

unsigned long MMX_SoundMixerBase::GetSampleCount() const
{
    return static_cast<unsigned long>(FramesOf(m_lastFrame));
}

// Multiplies before dividing and drops the fraction: at 22050 Hz and 24 frames a second, scene
// frame 1 gives 918, not 918.75.
long long MMX_SoundMixerBase::FramesOf(long long sceneFrames) const
{
    return sceneFrames * static_cast<long long>(m_outputRate) / m_frameRate;
}

void MMX_SoundMixerBase::FileClips(unsigned long rate, int bits, int channels)
{
    m_outputRate = rate;
    m_outputBits = static_cast<unsigned long>(bits);
    m_outputChannels = static_cast<unsigned long>(channels);
    m_position = 0;
    // The active set points at tracks held in m_clips, so both are emptied together and no pointer
    // outlives its track.
    m_active.clear();
    m_clips.clear();
    std::size_t order = 0;
    for (const AS_SoundColElem& element : m_collection) {
        if (!element.clip)
            continue;
        Track track;
        // The key is the scene frame after the offset, while the length ignores it: start 10, stop
        // 34 and offset 100 give key 110 and length 24, covering frames 110 to 133. A key may be
        // negative.
        track.key = static_cast<long long>(element.start) + element.offset;
        track.len = static_cast<long long>(element.stop) - element.start;
        track.skip = element.skip;
        track.order = order++;
        track.clip = std::make_unique<MMX_SoundBufferDataIterator>(element.clip, m_frameRate);
        track.clip->Begin(rate, bits, channels);
        m_clips.emplace(track.key, std::move(track));
    }
    ResizeWorkBuffer(rate);
}

// The offset counts output samples from the clip's start, and a negative one counts as 0. The skip
// is in scene frames and is converted before it is added. A clip whose samples end before that
// point is not activated. Starting an active track again only seeks it, as its order number is its
// one slot.
void MMX_SoundMixerBase::StartAt(Track& track, long long offset)
{
    offset = std::max(0ll, offset) + FramesOf(track.skip);
    if (offset < static_cast<long long>(track.clip->GetSampleCount())) {
        track.clip->Seek(static_cast<unsigned long>(offset));
        m_active[track.order] = &track;
    }
}

// Adds to what is already in the buffer, so callers clear it first. Returns the most frames that
// one clip delivered, 0 when none sounded.
unsigned long MMX_SoundMixerBase::MixActive(unsigned char* out, unsigned long frames)
{
    ResizeWorkBuffer(frames);
    unsigned long largest = 0;
    for (auto at = m_active.begin(); at != m_active.end();) {
        // Reset for each clip, because the fill replaces the request with the count delivered. A
        // clip that delivers fewer stays active until a later fill returns false.
        unsigned long got = frames;
        if (!at->second->clip->FillNextBuffer(m_work.data(), got)) {
            at = m_active.erase(at);
            continue;
        }
        MixSoundBuffer(out, m_work.data(), got);
        largest = std::max(largest, got);
        ++at;
    }
    return largest;
}

void MMX_SoundMixerBase::ClearSoundBuffer(void* buffer, unsigned long frames) const
{
    const std::size_t samples = frames * m_outputChannels;
    if (m_outputBits == 8)
        std::memset(buffer, 128, samples);
    else if (m_outputBits == 16)
        std::memset(buffer, 0, samples * 2);
}

// Sums are held at the limits instead of wrapping: 30000 + 10000 becomes 32767. In 8 bits the
// centre of 128 is taken off first, so 200 and 228 add as 72 + 100, are held at 127 and stored as
// 255.
void MMX_SoundMixerBase::MixSoundBuffer(void* destination, const void* source, unsigned long frames) const
{
    const std::size_t samples = frames * m_outputChannels;
    if (m_outputBits == 16) {
        auto* d = static_cast<short*>(destination);
        const auto* s = static_cast<const short*>(source);
        for (std::size_t i = 0; i < samples; ++i)
            d[i] = static_cast<short>(std::clamp(int(d[i]) + int(s[i]), -32768, 32767));
    } else if (m_outputBits == 8) {
        auto* d = static_cast<unsigned char*>(destination);
        const auto* s = static_cast<const unsigned char*>(source);
        for (std::size_t i = 0; i < samples; ++i)
            d[i] = static_cast<unsigned char>(std::clamp((int(d[i]) - 128) + (int(s[i]) - 128), -128, 127) +
                                              128);
    }
}

void MMX_SoundMixerBase::ResizeWorkBuffer(unsigned long frames)
{
    const std::size_t bytes = frames * FrameSize();
    // Only grows, so later fills of the same size or smaller allocate nothing.
    if (m_work.size() < bytes)
        m_work.assign(bytes, 0);
}

// Sound track ------------------------------------------------------------------

MMX_SoundTrackDataIterator::MMX_SoundTrackDataIterator(bool continuous, unsigned long rate, int bits,
                                                       int channels, int frameRate)
    : MMX_SoundMixerBase(rate, bits, channels, frameRate), m_continuous(continuous)
{
}

void MMX_SoundTrackDataIterator::AddBuffers(const AS_SoundCol& collection)
{
    AddCollection(collection);
    m_stopFrame = m_lastFrame;
}

void MMX_SoundTrackDataIterator::Begin(unsigned long rate, int bits, int channels)
{
    m_currentFrame = 0;
    m_lastTriggered = -1;
    FileClips(rate, bits, channels);
    SeekToFrame(0);
}

void MMX_SoundTrackDataIterator::PositionClips(long long frame)
{
    m_active.clear();
    m_lastTriggered = -1;
    const long long position = static_cast<long long>(m_position);
    for (auto& [key, track] : m_clips) {
        // Clips starting exactly on this frame are left out, because the next fill starts them:
        // m_lastTriggered is -1 here and so differs from the current frame.
        if (!(key < frame && frame < key + track.len))
            continue;
        // Clips with a negative key can only start here, as fills look up frames from 0 on. With
        // key -12 and frame 0, at 22050 Hz and 24 frames a second, the clip starts 11025 samples
        // in.
        const long long offset = key < 0 ? FramesOf(frame - key) : position - FramesOf(key);
        StartAt(track, offset);
    }
}

void MMX_SoundTrackDataIterator::SeekToFrame(unsigned long frame)
{
    m_currentFrame = static_cast<long long>(frame);
    m_position = static_cast<unsigned long>(FramesOf(m_currentFrame));
    PositionClips(m_currentFrame);
}

void MMX_SoundTrackDataIterator::Seek(unsigned long position)
{
    m_position = position;
    m_currentFrame = static_cast<long long>(position) * m_frameRate / static_cast<long long>(m_outputRate);
    PositionClips(m_currentFrame);
}

// On entry frames is the room in the buffer, on return the count produced. A stretch in which no
// clip sounded still moves the position and reports its frames, but returns true only for a
// continuous track.
bool MMX_SoundTrackDataIterator::FillNextBuffer(void* buffer, unsigned long& frames)
{
    if (m_currentFrame >= m_stopFrame) {
        frames = 0;
        return false;
    }
    const long long end = FramesOf(m_stopFrame);
    const unsigned long want = frames;
    auto* out = static_cast<unsigned char*>(buffer);
    ClearSoundBuffer(out, want);
    frames = 0;
    unsigned long sounded = 0;
    const long long rate = static_cast<long long>(m_outputRate);
    while (end > static_cast<long long>(m_position) && frames < want && m_currentFrame < m_stopFrame) {
        // A scene frame may be spread over several fills; this check keeps its clips from starting
        // again in each of them.
        if (m_currentFrame != m_lastTriggered) {
            const auto [first, last] = m_clips.equal_range(m_currentFrame);
            for (auto at = first; at != last; ++at)
                StartAt(at->second, 0);
            m_lastTriggered = m_currentFrame;
        }
        // Chunks end on frame boundaries, so clips start on their exact
        // first sample.
        const long long next = ((m_currentFrame + 1) * rate + m_frameRate - 1) / m_frameRate;
        const long long n = std::max(0ll, next - static_cast<long long>(m_position));
        unsigned long chunk;
        if (n <= static_cast<long long>(want - frames)) {
            chunk = static_cast<unsigned long>(n);
            ++m_currentFrame;
        } else {
            chunk = want - frames;
        }
        if (chunk)
            sounded = std::max(sounded, MixActive(out + frames * FrameSize(), chunk));
        m_position += chunk;
        frames += chunk;
    }
    if (frames != 0)
        return m_continuous || sounded > 0;
    m_currentFrame = m_stopFrame;
    return false;
}

bool MMX_SoundTrackDataIterator::GetNextInterrestingFrame(unsigned long& frame) const
{
    if (!m_continuous && m_currentFrame >= m_stopFrame)
        return false;
    // A clip starting on the current frame counts as next.
    const auto at = m_clips.lower_bound(m_currentFrame);
    if (at == m_clips.end())
        return false;
    frame = static_cast<unsigned long>(at->first);
    return true;
}

// Frame track ------------------------------------------------------------------

MMX_FrameTrackDataIterator::MMX_FrameTrackDataIterator(unsigned long rate, int bits, int channels,
                                                       int frameRate)
    : MMX_SoundMixerBase(rate, bits, channels, frameRate)
{
}

void MMX_FrameTrackDataIterator::AddBuffers(const AS_SoundCol& collection)
{
    AddCollection(collection);
}

void MMX_FrameTrackDataIterator::Begin(unsigned long rate, int bits, int channels)
{
    // Every use of the active set in this class holds the lock, so triggering and filling may come
    // from different threads.
    std::lock_guard<std::mutex> guard(m_lock);
    FileClips(rate, bits, channels);
    // Marks that no frame has been shown, which sends the first TriggerFrame to the full rebuild.
    m_lastTriggered = 0xFFFFFFFFu;
}

void MMX_FrameTrackDataIterator::Seek(unsigned long position)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_active.clear();
    m_position = position;
    const long long frame =
        static_cast<long long>(position) * m_frameRate / static_cast<long long>(m_outputRate) + 1;
    for (auto& [key, track] : m_clips)
        if (key <= frame && frame < key + track.len)
            StartAt(track, static_cast<long long>(position) - FramesOf(key));
}

// Moving forward, clips already playing run on without a seek, so their sound has no jump. The
// first frame shown, or a step back, rebuilds the active set from all clips that cover the frame.
void MMX_FrameTrackDataIterator::TriggerFrame(unsigned long frame)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const long long shown = static_cast<long long>(frame);
    if (m_lastTriggered != 0xFFFFFFFFu && m_lastTriggered <= frame) {
        for (auto at = m_active.begin(); at != m_active.end();) {
            if (at->second->key + at->second->len <= shown)
                at = m_active.erase(at);
            else
                ++at;
        }
        // Clips starting on this frame, and those whose start a skipping
        // playback passed since the last frame shown, partway in (they
        // stayed silent to the end).
        const long long previous = static_cast<long long>(m_lastTriggered);
        const long long position = FramesOf(shown);
        // After frame 10, showing 13 looks at keys 11 to 13; at 22050 Hz and 24 frames a second,
        // key 11 starts 11943 - 10106 = 1837 samples in. Showing the same frame again starts its
        // own clips over, since the lower bound then drops to the frame before.
        for (auto at = m_clips.upper_bound(std::min(previous, shown - 1));
             at != m_clips.end() && at->first <= shown; ++at)
            if (shown < at->first + at->second.len)
                StartAt(at->second, position - FramesOf(at->first));
    } else {
        m_active.clear();
        const long long position = FramesOf(shown);
        for (auto& [key, track] : m_clips)
            if (key <= shown && shown < key + track.len)
                StartAt(track, position - FramesOf(key));
    }
    m_lastTriggered = static_cast<std::uint32_t>(frame);
}

// Delivers the full request every time, with silence where no clip plays, so the stream has no end
// of its own.
bool MMX_FrameTrackDataIterator::FillNextBuffer(void* buffer, unsigned long& frames)
{
    const unsigned long want = frames;
    ClearSoundBuffer(buffer, want);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        MixActive(static_cast<unsigned char*>(buffer), want);
    }
    m_position += want;
    frames = want;
    return true;
}
