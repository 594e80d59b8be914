// Test-side helpers: a token encoder that writes model definitions and
// bigrams as the engine reads them (little-endian float32), and an adaptor
// that serves named streams in place of (or beside) the built-in ones.
#pragma once

#include "LS_Bigram.h"
#include "LS_HModel.h"
#include "LS_Network.h"
#include "LS_PhoneInstance.h"
#include "LipSyncConfigAdaptor.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace lipsync {

class LS_TokenEncoder
{
public:
    LS_TokenEncoder& operator<<(float value)
    {
        std::uint32_t const bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += static_cast<char>((bits >> shift) & 0xff);
        return *this;
    }
    LS_TokenEncoder& Values(std::vector<float> const& values)
    {
        for (float v : values)
            *this << v;
        return *this;
    }
    // A keyword followed by a count and the values.
    LS_TokenEncoder& Sized(int keyword, std::vector<float> const& values)
    {
        *this << static_cast<float>(keyword) << static_cast<float>(values.size());
        return Values(values);
    }
    std::string const& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

struct LS_TestMix
{
    float weight;
    std::vector<float> mean;
    // Diagonal: the variances. Full: the inverse covariance, n x n row by row.
    std::vector<float> cov;
};

// One emitting state's mixtures.
using LS_TestState = std::vector<LS_TestMix>;

// A left-to-right transition matrix of n states: stay with `stay`, else on.
inline std::vector<float> LS_LeftToRight(int n, float stay)
{
    std::vector<float> a(static_cast<std::size_t>(n) * n, 0.0f);
    a[1] = 1.0f;
    for (int i = 1; i < n - 1; ++i) {
        a[static_cast<std::size_t>(i) * n + i] = stay;
        a[static_cast<std::size_t>(i) * n + i + 1] = 1.0f - stay;
    }
    return a;
}

// A one-stream model of vector size `dims`, kind MFCC_E_D_A, diagonal or full.
inline std::string LS_EncodeModel(int dims, std::vector<LS_TestState> const& states, bool full = false,
                                  std::vector<float> trans = {})
{
    int const n = static_cast<int>(states.size()) + 2;
    if (trans.empty())
        trans = LS_LeftToRight(n, 0.6f);
    LS_TokenEncoder out;
    out << BEGINHMM << NUMSTATES << static_cast<float>(n) << VECSIZE << static_cast<float>(dims) << PARMKIND
        << (full ? FULLCSYM : DIAGCSYM) << NDUR;
    for (std::size_t j = 0; j < states.size(); ++j) {
        out << STATE << static_cast<float>(j + 2);
        LS_TestState const& mixes = states[j];
        if (mixes.size() > 1)
            out << NUMMIXES << static_cast<float>(mixes.size());
        for (std::size_t m = 0; m < mixes.size(); ++m) {
            if (mixes.size() > 1)
                out << MIXTURE << static_cast<float>(m + 1) << mixes[m].weight;
            out.Sized(MEAN, mixes[m].mean);
            if (full) {
                out << INVCOVAR << static_cast<float>(dims);
                for (int r = 0; r < dims; ++r)
                    for (int c = r; c < dims; ++c)
                        out << mixes[m].cov[static_cast<std::size_t>(r) * dims + c];
            } else {
                out.Sized(VARIANCE, mixes[m].cov);
            }
        }
    }
    out << TRANSP << static_cast<float>(n);
    out.Values(trans);
    out << ENDHMM << EODATA;
    return out.Bytes();
}

// What the decoder will do: an instance of kind "model" on every model node.
inline void LS_AttachTestInstances(Network* net)
{
    for (Node* node = net->chain; node; node = node->chain)
        if (node != net->enterNode && node != net->exitNode) {
            auto* inst =
                static_cast<_PhoneInstance*>(LipsyncMemoryManager::calloc(1, sizeof(_PhoneInstance)));
            inst->kind = kModelInstance;
            inst->node = node;
            node->inst = inst;
        }
}

// ln |det a| by Gaussian elimination with partial pivoting, in long double.
inline long double LS_DirectLogDet(std::vector<std::vector<long double>> a)
{
    std::size_t const n = a.size();
    long double sum = 0;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        std::swap(a[c], a[pivot]);
        sum += std::log(std::fabs(a[c][c]));
        for (std::size_t r = c + 1; r < n; ++r) {
            long double const f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    return sum;
}

struct LS_LoadedEngine
{
    HMMList* list;
    Network* net;
};

// What the decoder's set-up will do with the built-in streams: the models,
// the network with its instances, and the bigram.
inline LS_LoadedEngine LS_LoadBuiltIns(LipSyncConfigAdaptor& config)
{
    InitLabel();
    GetLabId("EXIT", true);
    GetLabId("ENTER", true);
    HMMList* list = CreateHMMList("reclist", config);
    LoadHMMDefs(list, config, nullptr);
    Network* net = ParseNetwork("network", config);
    LS_AttachTestInstances(net);
    LoadBigram("bigram", config, net);
    return {list, net};
}

class LS_TestStreams : public LipSyncConfigAdaptor
{
public:
    // Streams served in place of the built-in ones; others fall back to them
    // unless `builtIns` is false.
    explicit LS_TestStreams(bool builtIns = true) : m_builtIns(builtIns) {}
    void Set(std::string const& name, std::string const& bytes) { m_streams[name] = bytes; }
    void get_stream(char const* name, std::istringstream& stream) override
    {
        if (auto found = m_streams.find(name); found != m_streams.end()) {
            stream.str(found->second);
            return;
        }
        if (m_builtIns)
            LipSyncConfigAdaptor::get_stream(name, stream);
    }

private:
    std::map<std::string, std::string> m_streams;
    bool m_builtIns;
};

} // namespace lipsync
