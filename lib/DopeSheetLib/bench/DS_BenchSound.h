/*
 * Builds one test wave as a project sound, then fills a new sound level by importing that sound
 * repeatedly, each copy starting at the frame where the previous one ended.
 */
#pragma once
// A sound column for the benchmarks' scenes: two seconds of tone placed end
// to end over the frames.

#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_TestWave.h"

#include <string>

inline UT_SharedPtr<MMX_SoundData> DS_BenchVoice(CAnimationSetObj& project)
{
    const std::string wave = MMX_MakeWave(2.05, 8000, 1, 440.0);
    return project.GetSoundFileManager()->CreateWithPtr(UT_String("Voice.wav"),
                                                        reinterpret_cast<const unsigned char*>(wave.data()),
                                                        static_cast<unsigned long>(wave.size()));
}

inline void DS_BenchAddSoundColumn(CDopeSheetObj& scene, const UT_SharedPtr<MMX_SoundData>& sound, int frames)
{
    auto* voice = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene.GetNextLevelId());
    scene.AddLevel(voice);
    for (long f = 0; f < frames;) {
        const long added = voice->Import(sound, f);
        // An import that adds nothing must end the loop, as f would no longer advance. The last
        // copy may run past the requested frame count.
        if (added <= 0)
            break;
        f += added;
    }
}
