// Feeds arbitrary bytes to the engine's readers: the first byte picks the
// model definition reader, the network grammar, the bigram or the model list,
// and the rest is that stream. Every damaged input must end in the engine's
// error exception inside its memory scope: no crash, hang or leak.

#include "LS_Bigram.h"
#include "LS_Error.h"
#include "LS_HModel.h"
#include "LS_Network.h"
#include "LS_PhoneInstance.h"
#include "LS_TestStreams.h"
#include "LipsyncMemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace lipsync;

namespace {

std::FILE* s_fuzzSink = nullptr;

void ScoreEveryState(HMMList* list)
{
    for (int p = 1; p <= list->numPhysical; ++p) {
        HMMDef* def = list->physical[p];
        Streams o;
        MakeStreams(&o, def->swidth);
        for (int s = 1; s <= o.numStreams; ++s)
            for (int i = 1; i <= o.fv[s]->Size(); ++i)
                (*o.fv[s])[i] = 0.5f * static_cast<float>(i % 3);
        for (int j = 2; j < def->numStates; ++j)
            OutP(o, def, j);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_fuzzSink = std::fopen("/dev/null", "w");
    SetReportStreams(s_fuzzSink, s_fuzzSink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string const bytes(reinterpret_cast<char const*>(data) + 1, size - 1);
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    try {
        InitLabel();
        switch (data[0] % 4) {
        case 0: {
            streams.Set("reclist", "A\n");
            streams.Set("A", bytes);
            HMMList* list = CreateHMMList("reclist", streams);
            LoadHMMDefs(list, streams, nullptr);
            ScoreEveryState(list);
            break;
        }
        case 1:
            streams.Set("network", bytes);
            ParseNetwork("network", streams);
            break;
        case 2: {
            GetLabId("ENTER", true);
            GetLabId("EXIT", true);
            Network* net = ParseNetwork("network", streams);
            LS_AttachTestInstances(net);
            streams.Set("bigram", bytes);
            LoadBigram("bigram", streams, net);
            break;
        }
        default: {
            streams.Set("reclist", bytes);
            HMMList* list = CreateHMMList("reclist", streams);
            LoadHMMDefs(list, streams, nullptr);
            ScoreEveryState(list);
            break;
        }
        }
    } catch (LS_EngineError const&) {
        // The expected end of damaged input; the scope frees everything.
    }
    return 0;
}
