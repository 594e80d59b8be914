/*
 * Delivers a clip as one run of output frames: the part of the sound between its in and out
 * points, repeated for each loop, cut where the scene frames end, and scaled by envelope and
 * volume. Begin sets the output format and rewinds; FillNextBuffer is then called until it returns
 * false, with Seek to jump in between. m_position counts output frames over all loops, while the
 * source keeps its own position within the sound. GetSampleCount sets the limit for both Seek and
 * FillNextBuffer.
 */
#include "MMX_SoundBufferDataIterator.h"

#include "MMX_SoundBuffer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// rate × seconds in single precision, negative giving 0, truncated.
unsigned long ClipFrameAt(unsigned long rate, float seconds)
{
    const float frame = static_cast<float>(rate) * seconds;
    return frame > 0.0f ? static_cast<unsigned long>(frame) : 0;
}

// An envelope point in output frames, counted from the start of the clip's output, with the volume
// already multiplied into both levels.
struct EnvelopeVertex
{
    unsigned long frame;
    double left;
    double right;
};

} // namespace

MMX_SoundBufferDataIterator::MMX_SoundBufferDataIterator(const MMX_SoundBuffer* clip, int frameRate)
    : MMX_SoundBufferDataIterator(clip ? clip->GetSoundData() : UT_SharedPtr<MMX_SoundData>(),
                                  clip ? clip->GetProperties() : MMX_SoundBufferDesc(), frameRate)
{
}

MMX_SoundBufferDataIterator::MMX_SoundBufferDataIterator(UT_SharedPtr<MMX_SoundData> sound,
                                                         const MMX_SoundBufferDesc& desc, int frameRate)
    : m_desc(desc), m_frameRate(frameRate)
{
    if (sound)
        m_source.reset(MMX_SoundDataIterator::CreateSoundIterator(std::move(sound)));
    if (!m_source)
        throw std::runtime_error("nil pointer");
    // Until Begin is called, frame counts are in the source's own rate.
    m_outputRate = m_source->GetSourceRate();
    m_outputChannels = m_source->GetSourceChannels();
    m_outputBits = m_source->GetSourceBits();
}

MMX_SoundBufferDataIterator::~MMX_SoundBufferDataIterator() = default;

unsigned long MMX_SoundBufferDataIterator::StartFrame() const
{
    return ClipFrameAt(m_outputRate, m_desc.in);
}

unsigned long MMX_SoundBufferDataIterator::StopFrame() const
{
    return ClipFrameAt(m_outputRate, m_desc.out);
}

void MMX_SoundBufferDataIterator::Begin(unsigned long rate, int bits, int channels)
{
    m_outputRate = rate;
    m_outputBits = static_cast<unsigned long>(bits);
    m_outputChannels = static_cast<unsigned long>(channels);
    m_source->Begin(rate, bits, channels);
    m_source->Seek(m_desc.in);
    m_position = 0;
    m_loopIndex = 0;
    m_finished = false;
}

unsigned long MMX_SoundBufferDataIterator::GetSampleCount() const
{
    const unsigned long startF = StartFrame();
    const unsigned long stopF = StopFrame();
    const unsigned long len = stopF > startF ? stopF - startF : 0;
    auto count = static_cast<std::uint32_t>(len * m_desc.loopCount);
    // The part from 1 s to 3 s at 44100, played twice, is 176400 frames. Scene frames 0 to 48 at
    // 24 a second allow 48 × 44100 / 24 = 88200, so that wins. With a frame rate below 1 the scene
    // sets no limit.
    if (m_frameRate >= 1) {
        const std::uint32_t frames = m_desc.stop - m_desc.start;
        const std::uint32_t limit =
            frames * static_cast<std::uint32_t>(m_outputRate) / static_cast<std::uint32_t>(m_frameRate);
        count = std::min(count, limit);
    }
    return count;
}

void MMX_SoundBufferDataIterator::Seek(unsigned long frame)
{
    if (frame >= GetSampleCount()) {
        m_finished = true;
        return;
    }
    const unsigned long startF = StartFrame();
    const unsigned long len = StopFrame() - startF; // not 0: the count is above frame
    m_position = frame;
    // With a part of 1000 frames starting at 500, frame 2300 lies in loop 2 and the source goes to
    // 2300 + 500 - 2000 = 800.
    m_loopIndex = frame / len;
    m_source->Seek(frame + startF - m_loopIndex * len);
    m_finished = false;
}

bool MMX_SoundBufferDataIterator::FillNextBuffer(void* buffer, unsigned long& frames)
{
    const unsigned long want = frames;
    frames = 0;
    if (m_finished)
        return false;
    const unsigned long startF = StartFrame();
    const unsigned long stopF = StopFrame();
    const unsigned long len = stopF > startF ? stopF - startF : 0;
    const unsigned long count = GetSampleCount();
    const unsigned long frameSize = m_outputChannels * (m_outputBits / 8);
    bool empty = false;
    while (m_position < count && frames < want) {
        unsigned long avail;
        // A read that gave nothing is treated as the end of a loop, even short of the out point.
        // Each rewind counts one loop, so an exhausted source cannot keep the while running for
        // ever.
        if (m_source->GetPosition() >= stopF || empty) {
            m_source->Seek(m_desc.in);
            if (++m_loopIndex >= m_desc.loopCount) {
                m_finished = true;
                break;
            }
            avail = len;
        } else {
            avail = stopF - m_source->GetPosition();
        }
        // Bounded by the out point, the room left and the clip's length. The source may change n
        // to what it delivered, so the sums below use it only after the call.
        unsigned long n = std::min({avail, want - frames, count - m_position});
        m_source->FillNextBuffer(static_cast<unsigned char*>(buffer) + frames * frameSize, n);
        empty = n == 0;
        frames += n;
        m_position += n;
    }
    // Frames gathered before the last loop ran out still count as success; the next call then
    // gives false.
    if (frames == 0)
        return false;
    // Positions run on across loops, so the envelope covers the whole clip instead of starting
    // again with each loop.
    ApplyEnvelope(buffer, m_position - frames, m_position);
    return true;
}

void MMX_SoundBufferDataIterator::ApplyEnvelope(void* buffer, unsigned long from, unsigned long to) const
{
    const auto& points = m_desc.envelope.GetPoints();
    if (points.empty() && m_desc.volume == 1.0f)
        return;
    std::vector<MMX_EnvelopeDesc::TimeAndLevels> working = points;
    if (working.empty())
        working.push_back({0.0f, 1.0f, 1.0f});
    const double volume = m_desc.volume;
    std::vector<EnvelopeVertex> vertices;
    vertices.reserve(working.size() + 2);
    // The added vertices at frame 0 and at the far end hold the first and last levels flat outside
    // the envelope's own points.
    vertices.push_back({0, working.front().left * volume, working.front().right * volume});
    for (const auto& point : working)
        vertices.push_back(
            {ClipFrameAt(m_outputRate, point.time), point.left * volume, point.right * volume});
    vertices.push_back({0xFFFFFFFFul, working.back().left * volume, working.back().right * volume});

    const bool stereo = m_outputChannels == 2;
    const int stride = stereo ? 2 : 1;
    for (std::size_t k = 0; k + 1 < vertices.size(); ++k) {
        const EnvelopeVertex& a = vertices[k];
        const EnvelopeVertex& b = vertices[k + 1];
        if (a.frame > to)
            break;
        // Passes over segments that end before the buffer and those without length, which would
        // divide by zero below. A first point at time 0 makes such a segment.
        if (b.frame <= a.frame || b.frame < from)
            continue;
        const double span = static_cast<double>(b.frame - a.frame);
        const double stepLeft = (b.left - a.left) / span;
        const double stepRight = (b.right - a.right) / span;
        // skip is how much of the ramp lies before the buffer, first where the ramp starts inside
        // it. For a ramp from 1000 to 3000 and a buffer of 2000 to 2500, skip is 1000, first is 0
        // and 500 frames are scaled; levels 0 to 1 then begin at 0.5.
        const unsigned long skip = a.frame < from ? from - a.frame : 0;
        const unsigned long first = a.frame > from ? a.frame - from : 0;
        const unsigned long available = to - from > first ? to - from - first : 0;
        const unsigned long frames = std::min(available, b.frame - a.frame - skip);
        if (frames == 0)
            continue;
        const double left = a.left + stepLeft * static_cast<double>(skip);
        const double right = a.right + stepRight * static_cast<double>(skip);
        if (m_outputBits == 16) {
            short* samples = static_cast<short*>(buffer) + first * static_cast<unsigned long>(stride);
            // Mono samples take the left level; in stereo the right ones sit one sample further
            // on.
            ApplyRamp16(samples, frames, stepLeft, left, stride);
            if (stereo)
                ApplyRamp16(samples + 1, frames, stepRight, right, stride);
        } else if (m_outputBits == 8) {
            unsigned char* samples =
                static_cast<unsigned char*>(buffer) + first * static_cast<unsigned long>(stride);
            ApplyRamp8(samples, frames, stepLeft, left, stride);
            if (stereo)
                ApplyRamp8(samples + 1, frames, stepRight, right, stride);
        }
    }
}

void MMX_SoundBufferDataIterator::ApplyRamp16(short* samples, unsigned long count, double step, double level,
                                              int stride) const
{
    for (unsigned long i = 0; i < count; ++i, samples += stride, level += step) {
        // Clamped because a level above 1 can leave the range: 30000 × 1.5 stops at 32767.
        const double value = static_cast<double>(*samples) * level;
        *samples = static_cast<short>(std::clamp(value, -32768.0, 32767.0));
    }
}

void MMX_SoundBufferDataIterator::ApplyRamp8(unsigned char* samples, unsigned long count, double step,
                                             double level, int stride) const
{
    for (unsigned long i = 0; i < count; ++i, samples += stride, level += step) {
        // 8-bit samples have silence at 128, so the level scales the distance from there: 192 at
        // level 0.5 gives 64 × 0.5 + 128 = 160.
        const double value = (static_cast<double>(*samples) - 128.0) * level;
        *samples = static_cast<unsigned char>(static_cast<int>(std::clamp(value, -128.0, 127.0)) + 128);
    }
}
