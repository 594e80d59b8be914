/*
 * Runs the recogniser on a chunk of samples and turns its segments into frame codes. DecodeSound
 * creates the singleton on first use, encodes the samples, and lets MatchData fill the mouths;
 * TimeList2FrameList then works on that list alone. The loaded engine stays for later chunks until
 * Dispose.
 */
#include "DozOduver.h"

#include "LS_Decoder.h"
#include "LS_Error.h"
#include "LS_FrontEnd.h"
#include "LipSyncConfigAdaptor.h"

#include <cerrno>

DozOduver* DozOduver::s_instance = nullptr;
lipsync::LipSyncConfigAdaptor* DozOduver::s_streams = nullptr;

DozOduver::DozOduver(lipsync::LipSyncConfigAdaptor& config)
{
    char name[] = "nul";
    char* argv[] = {name, nullptr};
    lipsync::InitShell(1, argv);
    lipsync::InitDecoder(config);
}

void DozOduver::Init(lipsync::LipSyncConfigAdaptor& config)
{
    if (!s_instance)
        s_instance = new DozOduver(config);
}

void DozOduver::Dispose()
{
    delete s_instance;
    s_instance = nullptr;
}

int DozOduver::DecodeSound(short* samples, unsigned long byteCount, std::vector<OneMouth_t>& mouths,
                           CLipSyncProgressCallBack* progress)
{
    errno = 0;
    lipsync::LipSyncConfigAdaptor builtIns;
    // The streams matter only when no instance exists; a living one keeps the models it was loaded
    // with.
    Init(s_streams ? *s_streams : builtIns);
    lipsync::DataFile data;
    // Declared after data, so it is destroyed first, and it cleans up on an exception too.
    struct ChunkEnd
    {
        lipsync::DataFile& data;
        ~ChunkEnd()
        {
            lipsync::SpClose(&data);
            lipsync::DisposePLR();
        }
    } chunkEnd{data};
    lipsync::LipSyncEnc(samples, static_cast<int>(byteCount), &data);
    mouths.clear();
    return lipsync::MatchData(&data, mouths, progress);
}

// At 25 fps, 'A' and 'B' of 1100000 units each end at 2.75 and 5.5, giving 1, 1, 2, 2, 2.
void DozOduver::TimeList2FrameList(std::vector<OneMouth_t> const& mouths, float fps, std::vector<int>& frames)
{
    std::int32_t t = 0;
    long prevStart = -1;
    long prevEnd = -1;
    int prevCode = 0;
    auto appendPrevious = [&]() {
        for (long i = prevStart; i < prevEnd; ++i)
            frames.push_back(prevCode);
    };
    for (OneMouth_t const& mouth : mouths) {
        std::int32_t const t2 = t + mouth.duration;
        long const start = static_cast<long>(t * 1e-7 * fps);
        long const end = static_cast<long>(fps * (t2 * 1e-7));
        int code = 0;
        if (mouth.letter == 'X')
            code = 8;
        else if (mouth.letter - 64 < 9)
            code = mouth.letter - 64;
        // A segment starting on the same frame as the previous one replaces it.
        if (start != prevStart && end >= 1)
            appendPrevious();
        prevStart = start;
        prevEnd = end;
        prevCode = code;
        t = t2;
    }
    appendPrevious();
}
