#pragma once
// A clip: part of a project sound placed on scene frames by its description.
// It holds a reference to its sound, so a sound lives while a clip plays it.

#include "MMX_SoundBufferDesc.h"
#include "MMX_SoundData.h"
#include "UT_SharedPtr.h"

#include <list>
#include <utility>
#include <vector>

class UT_Progress;

class MMX_SoundBuffer
{
public:
    using iterator = MMX_SoundData::WaveForm::const_iterator;
    using range = std::pair<iterator, iterator>;

    // Null without a sound.
    static MMX_SoundBuffer* Create(UT_SharedPtr<MMX_SoundData> sound, const MMX_SoundBufferDesc& desc);
    // The whole sound from frame 0: null when its format cannot be read.
    static MMX_SoundBuffer* Create(UT_SharedPtr<MMX_SoundData> sound, int framesPerSecond);
    static MMX_SoundBuffer* Clone(const MMX_SoundBuffer* other);

    // Every living clip, in creation order.
    static std::list<MMX_SoundBuffer*> sSoundBufferList;
    // The first clip playing the named sound, or null.
    static MMX_SoundBuffer* GetSoundBuffer(const UT_String& name);
    // The distinct sound names of all clips, sorted.
    static void GetSoundNameList(std::vector<UT_String>& names);

    explicit MMX_SoundBuffer(UT_SharedPtr<MMX_SoundData> sound);
    ~MMX_SoundBuffer();
    MMX_SoundBuffer(const MMX_SoundBuffer&) = delete;
    MMX_SoundBuffer& operator=(const MMX_SoundBuffer&) = delete;

    // The in point stays at 0 or later, a stop before the start becomes
    // start + 1 and a loop count of 0 becomes 1.
    void SetProperties(const MMX_SoundBufferDesc& desc);
    const MMX_SoundBufferDesc& GetProperties() const { return m_desc; }

    const UT_SharedPtr<MMX_SoundData>& GetSoundData() const { return m_sound; }
    UT_String GetSoundName() const { return m_sound ? m_sound->GetName() : UT_String(); }
    // What a sound cell counts for its clip in the size it reports.
    unsigned long GetSize() const { return 60; }

    // Measures the sound's format with a decoder unless it is known; false
    // when the sound cannot be decoded.
    bool ComputeFormat();
    bool GetSoundFormat(MMX_SoundData::SoundFormat& format);
    // A waveform in memory and a known format.
    bool IsDisplayable() const;
    // The sound's waveform from its cache, or decoded at 1500 frames a
    // second with the progress shown (may be null); false, after telling the
    // user, when it cannot be decoded, and false when cancelled, keeping
    // nothing.
    bool ComputeWaveForm(UT_Progress* progress = nullptr);
    // Every clip's, in list order; a shared sound is decoded once.
    static void ComputeAllWaveForm(UT_Progress* progress = nullptr);
    // The waveform's (left, right) pairs between two times of the sound, in
    // seconds, the end lowered to the sound's duration; span is the time
    // they cover. False without a waveform or a known format.
    bool GetWaveFormAmplitude(range& pairs, float from, float to, float& span, bool& stereo) const;

private:
    UT_SharedPtr<MMX_SoundData> m_sound;
    MMX_SoundBufferDesc m_desc;
};
