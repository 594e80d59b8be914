#pragma once
// The mixers: a collection of clips placed on scene frames pulled as one
// stream of PCM frames. The sound track follows scene time and can be sought;
// the frame track mixes whatever clips sound at the frames the user shows.

#include "AS_SoundCol.h"
#include "MMX_SoundBufferDataIterator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// What both mixers share: the clips filed by their first scene frame, the
// clips sounding now, and saturating sums in a reused work buffer.
class MMX_SoundMixerBase : public MMX_SoundDataIteratorInterface
{
public:
    // Silence: 128 for 8-bit samples, 0 for 16-bit; other sizes untouched.
    void ClearSoundBuffer(void* buffer, unsigned long frames) const;
    // Adds source into destination with saturation.
    void MixSoundBuffer(void* destination, const void* source, unsigned long frames) const;
    void ResizeWorkBuffer(unsigned long frames);
    unsigned long GetSampleCount() const override;

protected:
    struct Track
    {
        long long key = 0;  // first scene frame
        long long len = 0;  // scene frames it covers
        long long skip = 0; // scene frames of the clip skipped at its start
        std::size_t order = 0;
        std::unique_ptr<MMX_SoundBufferDataIterator> clip;
    };

    MMX_SoundMixerBase(unsigned long rate, int bits, int channels, int frameRate);
    void AddCollection(const AS_SoundCol& collection);
    // Makes, begins and files a clip iterator per element; throws as a clip
    // iterator does for a sound that cannot be decoded.
    void FileClips(unsigned long rate, int bits, int channels);
    // Output frames of a scene frame count (64-bit: no wrap on long scenes).
    long long FramesOf(long long sceneFrames) const;
    // Positions the clip offset output frames into its play, and makes it
    // sound when that lies inside it.
    void StartAt(Track& track, long long offset);
    // Mixes up to frames of every sounding clip into out; clips that run dry
    // stop sounding. The largest delivery.
    unsigned long MixActive(unsigned char* out, unsigned long frames);
    unsigned long FrameSize() const { return m_outputChannels * (m_outputBits / 8); }

    std::multimap<long long, Track> m_clips;
    // Sounding clips in the collection's order, so sums clip alike every run.
    std::map<std::size_t, Track*> m_active;
    AS_SoundCol m_collection;
    int m_frameRate;
    long long m_lastFrame = 0;
    std::vector<unsigned char> m_work;
};

class MMX_SoundTrackDataIterator : public MMX_SoundMixerBase
{
public:
    // continuous: silence between clips plays on up to the stop frame;
    // otherwise a stretch without sound ends the data.
    MMX_SoundTrackDataIterator(bool continuous, unsigned long rate, int bits, int channels, int frameRate);

    void AddBuffers(const AS_SoundCol& collection);
    void SetStopFrame(unsigned long frame) { m_stopFrame = static_cast<long long>(frame); }

    void Begin(unsigned long rate, int bits, int channels) override;
    void SeekToFrame(unsigned long frame);
    void Seek(unsigned long position) override;
    using MMX_SoundDataIteratorInterface::Seek;
    bool FillNextBuffer(void* buffer, unsigned long& frames) override;
    // The first clip start at or after the current frame, to jump silence.
    bool GetNextInterrestingFrame(unsigned long& frame) const;

    long GetCurrentFrame() const { return static_cast<long>(m_currentFrame); }

private:
    void PositionClips(long long frame);

    bool m_continuous;
    long long m_currentFrame = 0;
    long long m_lastTriggered = -1;
    long long m_stopFrame = 0;
};

class MMX_FrameTrackDataIterator : public MMX_SoundMixerBase
{
public:
    MMX_FrameTrackDataIterator(unsigned long rate, int bits, int channels, int frameRate);

    void AddBuffers(const AS_SoundCol& collection);
    void Begin(unsigned long rate, int bits, int channels) override;
    void Seek(unsigned long position) override;
    using MMX_SoundDataIteratorInterface::Seek;
    // For each newly shown frame (GUI thread): forward, the sounding clips go
    // on; after a jump back every clip covering the frame is repositioned.
    void TriggerFrame(unsigned long frame);
    // Never ends: silence when no clip sounds.
    bool FillNextBuffer(void* buffer, unsigned long& frames) override;

private:
    std::mutex m_lock;
    std::uint32_t m_lastTriggered = 0xFFFFFFFFu;
};
