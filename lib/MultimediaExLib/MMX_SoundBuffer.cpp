/*
 * Keeps a register of living clips and fills in, on demand, what their sounds lack: a format and a
 * waveform. Both are stored in the MMX_SoundData that clips can share, so work done through one
 * clip serves the others. The Create calls refuse a null sound and pass the description through
 * SetProperties, whose limits MMX_SoundBufferDataIterator builds on. GetWaveFormAmplitude decodes
 * nothing itself, so a sound without a cached waveform needs ComputeWaveForm first.
 */
#include "MMX_SoundBuffer.h"

#include "MMX_SoundDecoder.h"
#include "MMX_Util.h"
#include "QT_Exception.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The decoder's source format becomes the sound's.
void MeasureFormat(MMX_SoundData& sound, const MMX_SoundDataIterator& decoder)
{
    MMX_SoundData::SoundFormat format;
    format.sampleRate = static_cast<unsigned int>(decoder.GetSourceRate());
    format.sampleSize = static_cast<short>(decoder.GetSourceBits());
    format.channels = static_cast<short>(decoder.GetSourceChannels());
    format.duration = decoder.GetPlayTime();
    format.sampleCount = static_cast<unsigned int>(decoder.GetSourceSampleCount());
    sound.SetSoundFormat(format);
}

} // namespace

std::list<MMX_SoundBuffer*> MMX_SoundBuffer::sSoundBufferList;

MMX_SoundBuffer::MMX_SoundBuffer(UT_SharedPtr<MMX_SoundData> sound) : m_sound(std::move(sound))
{
    sSoundBufferList.push_back(this);
}

MMX_SoundBuffer::~MMX_SoundBuffer()
{
    sSoundBufferList.remove(this);
}

MMX_SoundBuffer* MMX_SoundBuffer::GetSoundBuffer(const UT_String& name)
{
    for (MMX_SoundBuffer* clip : sSoundBufferList)
        if (clip->GetSoundName() == name)
            return clip;
    return nullptr;
}

void MMX_SoundBuffer::GetSoundNameList(std::vector<UT_String>& names)
{
    names.clear();
    for (const MMX_SoundBuffer* clip : sSoundBufferList)
        names.push_back(clip->GetSoundName());
    // The sort comes first because unique drops only equal neighbours.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

MMX_SoundBuffer* MMX_SoundBuffer::Create(UT_SharedPtr<MMX_SoundData> sound, const MMX_SoundBufferDesc& desc)
{
    if (!sound)
        return nullptr;
    auto* clip = new MMX_SoundBuffer(std::move(sound));
    clip->SetProperties(desc);
    return clip;
}

MMX_SoundBuffer* MMX_SoundBuffer::Create(UT_SharedPtr<MMX_SoundData> sound, int framesPerSecond)
{
    if (!sound)
        return nullptr;
    // A clip with default properties is needed to measure the format. When that fails, the
    // unique_ptr deletes it, which also takes it off the list.
    std::unique_ptr<MMX_SoundBuffer> clip(Create(std::move(sound), MMX_SoundBufferDesc()));
    MMX_SoundData::SoundFormat format;
    if (!clip->GetSoundFormat(format))
        return nullptr;
    MMX_SoundBufferDesc desc;
    desc.in = 0.0f;
    desc.out = format.duration;
    desc.start = 0;
    // The frame after the one where the sound ends.
    const float stop = format.duration * static_cast<float>(framesPerSecond) + 1.0f;
    // A sound of 2.5 s at 24 frames a second gives 2.5 × 24 + 1 = 61. The test keeps negative
    // values away from the unsigned cast, where they would be undefined.
    desc.stop = stop > 0.0f ? static_cast<std::uint32_t>(stop) : 0;
    clip->SetProperties(desc);
    return clip.release();
}

MMX_SoundBuffer* MMX_SoundBuffer::Clone(const MMX_SoundBuffer* other)
{
    return other ? Create(other->m_sound, other->m_desc) : nullptr;
}

void MMX_SoundBuffer::SetProperties(const MMX_SoundBufferDesc& desc)
{
    m_desc = desc;
    m_desc.in = std::max(m_desc.in, 0.0f);
    // Keeps stop - start from wrapping where it is taken unsigned: start 10 with stop 4 becomes
    // 11. Equal values stay and span no scene frames.
    if (m_desc.stop < m_desc.start)
        m_desc.stop = m_desc.start + 1;
    if (m_desc.loopCount == 0)
        m_desc.loopCount = 1;
}

bool MMX_SoundBuffer::ComputeFormat()
{
    MMX_SoundData::SoundFormat format;
    if (m_sound->GetSoundFormat(format))
        return true;
    try {
        std::unique_ptr<MMX_SoundDataIterator> decoder(MMX_SoundDataIterator::CreateSoundIterator(m_sound));
        if (!decoder)
            return false;
        MeasureFormat(*m_sound, *decoder);
        return true;
    } catch (...) {
        return false;
    }
}

bool MMX_SoundBuffer::GetSoundFormat(MMX_SoundData::SoundFormat& format)
{
    return ComputeFormat() && m_sound->GetSoundFormat(format);
}

bool MMX_SoundBuffer::IsDisplayable() const
{
    MMX_SoundData::SoundFormat format;
    return m_sound && m_sound->GetWaveForm() && m_sound->GetSoundFormat(format);
}

bool MMX_SoundBuffer::ComputeWaveForm(UT_Progress* progress)
{
    MMX_SoundData::SoundFormat format;
    // A cached waveform does not bring a format with it, so a decoder may still be opened below
    // just to measure one.
    const bool cached = m_sound->LoadWFFData() != nullptr;
    if (cached && m_sound->GetSoundFormat(format))
        return true;
    try {
        std::unique_ptr<MMX_SoundDataIterator> decoder(MMX_SoundDataIterator::CreateSoundIterator(m_sound));
        if (!decoder)
            return false;
        if (!m_sound->GetSoundFormat(format))
            MeasureFormat(*m_sound, *decoder);
        if (cached)
            return true;
        constexpr unsigned long kChunk = 32768;
        decoder->Begin(MMX_SoundDecoder::kWaveformPairsPerSecond, 16, 2);
        if (progress) {
            progress->SetMsg(UT_LoadString("IDS_MMX_WAVE_FORM_SAMPLING", "MMX_Strings"));
            // The shift by 15 divides by kChunk, one step for each full buffer; the two have to
            // change together.
            progress->SetRange(0, static_cast<unsigned>(decoder->GetSampleCount() >> 15), 1);
            progress->SetPos(0);
        }
        std::vector<std::int16_t> samples(kChunk * 2);
        auto pairs = std::make_unique<MMX_SoundData::WaveForm>();
        unsigned long frames = kChunk;
        // The count is set anew on each pass, because the call replaces it with the number of
        // frames delivered.
        while (decoder->FillNextBuffer(samples.data(), frames = kChunk)) {
            // Keeps the high byte of the left and right samples: 12800 becomes 50.
            for (unsigned long i = 0; i < frames; ++i)
                pairs->emplace_back(static_cast<char>(samples[2 * i] >> 8),
                                    static_cast<char>(samples[2 * i + 1] >> 8));
            if (progress) {
                progress->NextStep();
                if (progress->Cancelled())
                    return false;
            }
        }
        // Handed over only when complete; a cancel or a throw above frees the pairs and stores no
        // half-made waveform.
        m_sound->SetWFFData(pairs.release());
        return true;
    } catch (const QT_Exception& exception) {
        MMX_Util::InvalidFormatError(m_sound->GetName(), static_cast<int>(exception.GetCode()));
    } catch (const std::exception&) {
        MMX_Util::InvalidFormatError(m_sound->GetName(), 0);
    } catch (...) {
    }
    return false;
}

void MMX_SoundBuffer::ComputeAllWaveForm(UT_Progress* progress)
{
    // A copy: a message shown on the way may let clips come and go.
    const std::list<MMX_SoundBuffer*> clips = sSoundBufferList;
    // Only the pointer is compared, so a clip deleted meanwhile is passed over without being
    // touched. One clip's failure does not stop the loop.
    for (MMX_SoundBuffer* clip : clips)
        if (std::find(sSoundBufferList.begin(), sSoundBufferList.end(), clip) != sSoundBufferList.end())
            clip->ComputeWaveForm(progress);
}

namespace {

// Pair index of a time: single precision, negative giving 0, truncated.
std::size_t WaveFormIndex(std::size_t count, float time, float duration)
{
    const float at = static_cast<float>(count) * time / duration;
    // Written this way round so that NaN also gives 0. With 3000 pairs over 2 s, a time of 0.5 s
    // gives 750; times at or past the end give count, which becomes the end iterator.
    if (!(at > 0.0f))
        return 0;
    return at >= static_cast<float>(count) ? count : static_cast<std::size_t>(at);
}

} // namespace

bool MMX_SoundBuffer::GetWaveFormAmplitude(range& pairs, float from, float to, float& span,
                                           bool& stereo) const
{
    // Set first, so a false return leaves no old values in these two; pairs stays as it was.
    span = 0.0f;
    stereo = false;
    MMX_SoundData::SoundFormat format;
    const MMX_SoundData::WaveForm* waveform = m_sound ? m_sound->LoadWFFData() : nullptr;
    if (!waveform || !m_sound->GetSoundFormat(format))
        return false;
    const float duration = format.duration;
    const float end = std::min(duration, to);
    // A sound without length has no pairs (the division would give none).
    const std::size_t j = duration > 0.0f ? WaveFormIndex(waveform->size(), end, duration) : 0;
    const std::size_t i = duration > 0.0f ? WaveFormIndex(waveform->size(), from, duration) : 0;
    // A from beyond the end gives an empty range, not a reversed one. The iterators point into the
    // sound's own waveform, so they are valid only while it stays in place unchanged.
    pairs = {waveform->begin() + static_cast<std::ptrdiff_t>(std::min(i, j)),
             waveform->begin() + static_cast<std::ptrdiff_t>(j)};
    span = end - from;
    stereo = format.channels == 2;
    return true;
}
