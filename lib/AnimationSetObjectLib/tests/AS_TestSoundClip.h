#pragma once
// A sound level of the tests holding one tone clip placed on scene frames.

#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "MMX_SoundBufferDesc.h"
#include "MMX_TestWave.h"

// The clip plays seconds of a tone of waveSeconds from its start, on frames
// start to stop.
inline void AS_ImportTestClip(CAnimationSetObj& project, AS_SoundLevel& level, int start, int stop,
                              float seconds, double waveSeconds = 2.0)
{
    const std::string wave = MMX_MakeWave(waveSeconds);
    auto sound = project.GetSoundFileManager()->CreateWithPtr(
        UT_String("voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
        static_cast<unsigned long>(wave.size()));
    MMX_SoundBufferDesc desc;
    desc.in = 0.0f;
    desc.out = seconds;
    desc.start = start;
    desc.stop = stop;
    level.Import(sound, desc);
}
