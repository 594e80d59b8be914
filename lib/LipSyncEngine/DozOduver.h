// The recogniser of one lip-sync run: it turns a chunk of 8000 Hz samples
// into mouth segments, and segments into one mouth code per frame. The
// loaded models and network live in the run's memory scope; the singleton
// stands for them and is disposed of before the scope ends.
#pragma once

#include "LipsyncMemoryManager.h"

#include <cstdint>
#include <vector>

namespace lipsync {
class LipSyncConfigAdaptor;
}

// Progress of the decoder, one step per feature frame of a chunk.
class CLipSyncProgressCallBack
{
public:
    virtual ~CLipSyncProgressCallBack() = default;
    // A chunk of n feature frames begins.
    virtual void SetMax(int n) = 0;
    // Frame i (1 to n) is decoded; false cancels.
    virtual bool StepTo(int i) = 0;
};

class DozOduver : public lipsync::LipsyncMemoryManagerObject
{
public:
    struct OneMouth_t
    {
        std::int32_t letter;   // 'A' to 'G' or 'X'
        std::int32_t duration; // 100 ns units
    };

    // 0 when done, -1 when the progress cancelled. Fatal engine errors throw
    // lipsync::LS_EngineError.
    static int DecodeSound(short* samples, unsigned long byteCount, std::vector<OneMouth_t>& mouths,
                           CLipSyncProgressCallBack* progress);
    // Appends the mouth codes of the segments, one per frame at fps.
    static void TimeList2FrameList(std::vector<OneMouth_t> const& mouths, float fps,
                                   std::vector<int>& frames);
    static void Init(lipsync::LipSyncConfigAdaptor& config);
    static void Dispose();
    static bool Exists() { return s_instance != nullptr; }
    // Streams served in place of the built-in ones from the next run on
    // (candidate models of the trainer, tests); null restores the built-ins.
    static void UseStreams(lipsync::LipSyncConfigAdaptor* streams) { s_streams = streams; }

private:
    explicit DozOduver(lipsync::LipSyncConfigAdaptor& config);
    static DozOduver* s_instance;
    static lipsync::LipSyncConfigAdaptor* s_streams;
};
