/*
 * Plays a movie's sound track for a preview, with a volume that can change during playback. Open
 * loads the data and chains a decoder, a volume filter and an output into a player. The other
 * methods pass on to that player, and the volume reaches the filter through a shared atomic value.
 */
#include "MMX_PreviewSound.h"

#include "MMX_SoundData.h"
#include "MMX_SoundDecoder.h"
#include "MMX_SoundOutput.h"
#include "MMX_SoundPlayer.h"
#include "QT_Exception.h"
#include "UT_String.h"

#include <algorithm>
#include <cstdint>

namespace {

// Being local, the static is built on first use. It is returned by reference so that
// SetOutputFactory can replace it.
std::function<MMX_SoundOutput*()>& PreviewOutputFactory()
{
    static std::function<MMX_SoundOutput*()> factory;
    return factory;
}

// Passes a decoder's 16-bit frames on at the movie's volume.
class MMX_PreviewVolumeIterator : public MMX_SoundDataIteratorInterface
{
public:
    // Takes ownership of the source. The volume is shared with the MMX_PreviewSound, so it stays
    // valid whichever of the two goes first.
    MMX_PreviewVolumeIterator(MMX_SoundDataIteratorInterface* source,
                              std::shared_ptr<std::atomic<short>> volume)
        : m_source(source), m_volume(std::move(volume))
    {
    }

    void Begin(unsigned long rate, int bits, int channels) override
    {
        m_source->Begin(rate, bits, channels);
        // Read back after Begin, so the reported format is the one the source settled on;
        // FillNextBuffer depends on it.
        m_outputRate = m_source->GetOutputRate();
        m_outputBits = m_source->GetOutputBits();
        m_outputChannels = m_source->GetOutputChannels();
        m_position = 0;
    }
    void Seek(unsigned long frame) override
    {
        m_source->Seek(frame);
        m_position = m_source->GetPosition();
    }
    using MMX_SoundDataIteratorInterface::Seek;
    bool FillNextBuffer(void* buffer, unsigned long& frames) override
    {
        const bool more = m_source->FillNextBuffer(buffer, frames);
        m_position = m_source->GetPosition();
        if (m_outputBits != 16)
            return more;
        // Loaded once a buffer, so a new volume is heard from the next buffer on. 256 is full
        // level: a sample of 20000 becomes 10000 at 128, while at 512 it would be 40000 and is
        // clamped to 32767. Zero or less gives silence.
        const int volume = m_volume->load();
        if (volume == 256)
            return more;
        auto* samples = static_cast<std::int16_t*>(buffer);
        const unsigned long count = frames * m_outputChannels;
        for (unsigned long i = 0; i < count; ++i)
            samples[i] = volume <= 0 ? std::int16_t(0)
                                     : static_cast<std::int16_t>(std::clamp<long>(
                                           long(samples[i]) * volume / 256, INT16_MIN, INT16_MAX));
        return more;
    }
    unsigned long GetSampleCount() const override { return m_source->GetSampleCount(); }

private:
    std::unique_ptr<MMX_SoundDataIteratorInterface> m_source;
    std::shared_ptr<std::atomic<short>> m_volume;
};

} // namespace

MMX_PreviewSound::~MMX_PreviewSound()
{
    // The player is still null when Open fails after making the object.
    if (m_player)
        m_player->Stop();
}

// Null on failure. The playing methods use m_player untested, so they rely on Open having set it.
std::unique_ptr<MMX_PreviewSound> MMX_PreviewSound::Open(const QString& path)
{
    try {
        UT_SharedPtr<MMX_SoundData> data(new MMX_SoundData);
        // The decoder reads the movie's sound track from the file's bytes.
        if (!data->ImportFile_priv(PL_FileSpec(UT_String(path)), UT_String("movie.mov")))
            return nullptr;
        std::unique_ptr<MMX_PreviewSound> sound(new MMX_PreviewSound);
        auto* iterator = new MMX_PreviewVolumeIterator(new MMX_QTSoundDataIterator(data), sound->m_volume);
        MMX_SoundOutput* output =
            PreviewOutputFactory() ? PreviewOutputFactory()() : MMX_SoundOutput::CreateDefault();
        sound->m_player.reset(MMX_SoundPlayer::CreateSoundPlayer(iterator, output));
        return sound;
    } catch (const QT_Exception&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Restarts from the given time even while playing; a negative time means the beginning.
void MMX_PreviewSound::Play(float seconds)
{
    m_player->Stop();
    m_startTime = std::max(seconds, 0.0f);
    m_player->Seek(m_startTime);
    m_player->Play();
}

void MMX_PreviewSound::Stop()
{
    m_player->Stop();
}

bool MMX_PreviewSound::IsPlaying() const
{
    return m_player->IsPlaying();
}

float MMX_PreviewSound::GetCurrentPlayTime() const
{
    return m_player->GetCurrentPlayTime();
}

void MMX_PreviewSound::SetVolume(short volume)
{
    m_volume->store(volume);
}

// Affects sounds opened afterwards, as Open asks the factory once for each sound. An empty
// function brings back the default output.
void MMX_PreviewSound::SetOutputFactory(std::function<MMX_SoundOutput*()> factory)
{
    PreviewOutputFactory() = std::move(factory);
}
