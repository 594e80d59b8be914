#include "MMX_SoundBuffer.h"

#include <algorithm>
#include <cmath>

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
    MMX_SoundData::SoundFormat format;
    if (!sound || framesPerSecond <= 0 || !sound->GetSoundFormat(format))
        return nullptr;
    MMX_SoundBufferDesc desc;
    desc.in = 0.0f;
    desc.out = static_cast<float>(format.duration);
    desc.start = 0;
    desc.stop =
        static_cast<std::uint32_t>(std::max(1.0, std::ceil(format.duration * framesPerSecond - 1e-9)));
    return Create(std::move(sound), desc);
}

MMX_SoundBuffer* MMX_SoundBuffer::Clone(const MMX_SoundBuffer* other)
{
    return other ? Create(other->m_sound, other->m_desc) : nullptr;
}

void MMX_SoundBuffer::SetProperties(const MMX_SoundBufferDesc& desc)
{
    m_desc = desc;
    m_desc.in = std::max(m_desc.in, 0.0f);
    if (m_desc.stop < m_desc.start)
        m_desc.stop = m_desc.start + 1;
    if (m_desc.loopCount == 0)
        m_desc.loopCount = 1;
}

unsigned long MMX_SoundBuffer::GetSize() const
{
    return static_cast<unsigned long>(sizeof(*this) +
                                      m_desc.envelope.GetPoints().size() * sizeof(MMX_EnvelopeDesc::Point));
}

bool MMX_SoundBuffer::GetSoundFormat(MMX_SoundData::SoundFormat& format)
{
    return m_sound->GetSoundFormat(format);
}

bool MMX_SoundBuffer::GetWaveFormAmplitude(range& pairs, float from, float to, float& duration, bool& stereo)
{
    const MMX_SoundData::WaveForm* waveform = m_sound->GetWaveForm();
    MMX_SoundData::SoundFormat format;
    if (!waveform || !m_sound->GetSoundFormat(format) || to < from)
        return false;
    constexpr double perSecond = MMX_SoundDecoder::kWaveformPairsPerSecond;
    const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(from * perSecond)));
    const auto last =
        std::min(waveform->size(), static_cast<std::size_t>(std::max(0.0, std::floor(to * perSecond))));
    pairs.clear();
    if (first < last)
        pairs.assign(waveform->begin() + static_cast<std::ptrdiff_t>(first),
                     waveform->begin() + static_cast<std::ptrdiff_t>(last));
    duration = to - from;
    stereo = format.channels > 1;
    return true;
}
