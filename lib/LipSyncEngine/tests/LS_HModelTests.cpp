#include "LS_Error.h"
#include "LS_HModel.h"
#include "LS_TestReport.h"
#include "LS_TestStreams.h"
#include "test_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace lipsync;

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;

HMMDef* LoadOne(LS_TestStreams& streams, std::string const& bytes)
{
    streams.Set("reclist", "A\n");
    streams.Set("A", bytes);
    HMMList* list = CreateHMMList("reclist", streams);
    LoadHMMDefs(list, streams, nullptr);
    return list->entries[1].def;
}

LS_TokenEncoder Head(int n = 3, int dims = 2, LS_Keyword cov = DIAGCSYM)
{
    LS_TokenEncoder t;
    t << BEGINHMM << NUMSTATES << static_cast<float>(n) << VECSIZE << static_cast<float>(dims) << PARMKIND
      << cov;
    return t;
}

void DiagState(LS_TokenEncoder& t, int j, std::vector<float> const& mean = {0, 0},
               std::vector<float> const& var = {1, 1})
{
    t << STATE << static_cast<float>(j);
    t.Sized(MEAN, mean).Sized(VARIANCE, var);
}

void Tail(LS_TokenEncoder& t, std::vector<float> const& trans = {0, 1, 0, 0, 0.6f, 0.4f, 0, 0, 0})
{
    int const n = static_cast<int>(std::lround(std::sqrt(trans.size())));
    t << TRANSP << static_cast<float>(n);
    t.Values(trans);
    t << ENDHMM << EODATA;
}

std::string Simple()
{
    LS_TokenEncoder t = Head();
    DiagState(t, 2);
    Tail(t);
    return t.Bytes();
}

// ln sum_m c_m N(x; mu_m, diag var_m), directly in long double.
long double DirectDiag(std::vector<float> const& x, LS_TestState const& mixes)
{
    long double sum = 0;
    for (LS_TestMix const& mix : mixes) {
        long double exponent = 0;
        long double logDet = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            long double const d = static_cast<long double>(x[i]) - mix.mean[i];
            exponent += d * d / mix.cov[i];
            logDet += std::log(static_cast<long double>(mix.cov[i]));
        }
        long double const density = -0.5L * (x.size() * std::log(kTwoPi) + logDet + exponent);
        sum += mix.weight * std::exp(density);
    }
    return std::log(sum);
}

LS_TestMix RandomDiagMix(std::mt19937& random, int dims, float weight)
{
    std::uniform_real_distribution<float> mean(-2, 2);
    std::uniform_real_distribution<float> var(0.2f, 3);
    LS_TestMix mix{weight, {}, {}};
    for (int i = 0; i < dims; ++i) {
        mix.mean.push_back(mean(random));
        mix.cov.push_back(var(random));
    }
    return mix;
}

Streams OneStream(std::vector<float> const& x)
{
    Streams o;
    short const widths[] = {1, static_cast<short>(x.size())};
    MakeStreams(&o, widths);
    for (std::size_t i = 0; i < x.size(); ++i)
        (*o.fv[1])[static_cast<int>(i) + 1] = x[i];
    return o;
}

} // namespace

TEST(LipsyncModels, the_built_in_set_has_eight_letters_of_27_mfcc_e_d_a_components)
{
    LipsyncMemoryManager scope;
    LipSyncConfigAdaptor config;
    HMMList* list = CreateHMMList("reclist", config);
    ASSERT_EQ(list->numLogical, 8);
    EXPECT_EQ(list->numPhysical, 8);
    LoadHMMDefs(list, config, nullptr);
    std::string const letters = "ABCDEFGX";
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(list->entries[i].logical->name, std::string(1, letters[i - 1]));
        EXPECT_EQ(list->entries[i].physical, list->entries[i].logical);
        HMMDef const* def = list->entries[i].def;
        EXPECT_EQ(def->vecSize, 27);
        EXPECT_EQ(def->pkind, kKindMFCC_E_D_A);
        EXPECT_EQ(def->swidth[0], 1);
        EXPECT_EQ(def->swidth[1], 27);
        EXPECT_EQ(def->ckind, list->entries[1].def->ckind);
        EXPECT_EQ(def->nUse, 0);
    }
    EXPECT_EQ(GetHSKind(list), 0);
}

TEST(LipsyncModels, unit_variances_in_27_dimensions_give_27_ln_2pi)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    HMMDef* def = LoadOne(
        streams, LS_EncodeModel(27, {{{1.0f, std::vector<float>(27, 0.5f), std::vector<float>(27, 1.0f)}}}));
    float const gConst = def->svec[2].info->pdf[1].spdf[1].mpdf->gConst;
    EXPECT_NEAR(gConst, 27 * std::log(2 * M_PI), 1e-4);
    EXPECT_NEAR(gConst, 49.62, 0.01);
}

TEST(LipsyncModels, transitions_become_logs_with_the_last_row_log_zero)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    HMMDef* def = LoadOne(streams, Simple());
    SMatrix const& a = *def->transP;
    EXPECT_EQ(a[1][1], static_cast<float>(kLogZero));
    EXPECT_EQ(a[1][2], 0.0f);
    EXPECT_FLOAT_EQ(a[2][2], std::log(0.6f));
    EXPECT_FLOAT_EQ(a[2][3], std::log(0.4f));
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(a[3][j], static_cast<float>(kLogZero));
}

TEST(LipsyncModels, a_row_summing_to_0_995_is_accepted_and_to_0_985_refused)
{
    LS_CapturedReports reports;
    {
        LipsyncMemoryManager scope;
        LS_TestStreams streams;
        LS_TokenEncoder t = Head();
        DiagState(t, 2);
        Tail(t, {0, 1, 0, 0, 0.6f, 0.395f, 0, 0, 0});
        EXPECT_EQ(LS_ErrorCode([&] { LoadOne(streams, t.Bytes()); }), 0);
    }
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    LS_TokenEncoder t = Head();
    DiagState(t, 2);
    Tail(t, {0, 1, 0, 0, 0.6f, 0.385f, 0, 0, 0});
    std::string text;
    EXPECT_EQ(LS_ErrorCode([&] { LoadOne(streams, t.Bytes()); }, &text), 10);
    EXPECT_EQ(text, "GetTransMat: Bad Trans Mat Sum in Row 2\n");
}

TEST(LipsyncModels, diagonal_states_of_one_and_four_mixtures_score_as_a_direct_computation)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-3, 3);
    for (int mixes : {1, 4}) {
        LipsyncMemoryManager scope;
        LS_TestStreams streams;
        std::vector<LS_TestState> states(3);
        for (LS_TestState& state : states) {
            float const weights[4] = {0.1f, 0.2f, 0.3f, 0.4f};
            for (int m = 0; m < mixes; ++m)
                state.push_back(RandomDiagMix(random, 27, mixes == 1 ? 1.0f : weights[m]));
        }
        HMMDef* def = LoadOne(streams, LS_EncodeModel(27, states));
        for (int trial = 0; trial < 5; ++trial) {
            std::vector<float> x;
            for (int i = 0; i < 27; ++i)
                x.push_back(value(random));
            Streams o = OneStream(x);
            for (int j = 2; j <= 4; ++j) {
                long double const expected = DirectDiag(x, states[j - 2]);
                float const got = OutP(o, def, j);
                EXPECT_NEAR(got, static_cast<double>(expected),
                            2e-5 * std::fabs(static_cast<double>(expected)) + 1e-4)
                    << mixes << " mixtures, state " << j;
            }
        }
    }
}

TEST(LipsyncModels, full_covariance_states_score_as_a_direct_computation)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-1, 1);
    int const n = 6;
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    // A positive definite inverse covariance: B'B + I.
    std::vector<std::vector<long double>> b(n, std::vector<long double>(n));
    for (auto& row : b)
        for (long double& v : row)
            v = value(random);
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k)
                a[i][j] += b[k][i] * b[k][j];
            a[i][j] += i == j;
        }
    LS_TestMix mix{1.0f, {}, {}};
    for (int i = 0; i < n; ++i) {
        mix.mean.push_back(value(random));
        for (int j = 0; j < n; ++j)
            mix.cov.push_back(static_cast<float>(a[i][j]));
    }
    // Read back what the floats hold.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = mix.cov[static_cast<std::size_t>(std::min(i, j)) * n + std::max(i, j)];
    HMMDef* def = LoadOne(streams, LS_EncodeModel(n, {{mix}}, true));
    EXPECT_EQ(def->ckind, FULLC);
    float const gConst = def->svec[2].info->pdf[1].spdf[1].mpdf->gConst;
    long double const logDetSigma = -LS_DirectLogDet(a);
    EXPECT_NEAR(gConst, static_cast<double>(n * std::log(kTwoPi) + logDetSigma), 1e-4);
    for (int trial = 0; trial < 5; ++trial) {
        std::vector<float> x;
        for (int i = 0; i < n; ++i)
            x.push_back(3 * value(random));
        long double quad = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                quad += (x[i] - static_cast<long double>(mix.mean[i])) * a[i][j] *
                        (x[j] - static_cast<long double>(mix.mean[j]));
        long double const expected = -0.5L * (n * std::log(kTwoPi) + logDetSigma + quad);
        Streams o = OneStream(x);
        EXPECT_NEAR(OutP(o, def, 2), static_cast<double>(expected),
                    1e-4 * std::fabs(static_cast<double>(expected)) + 1e-4);
    }
}

TEST(LipsyncModels, streams_are_weighted_and_transforms_project_the_difference)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    // Two streams of widths 2 and 1, weights 0.5 and 2.
    LS_TokenEncoder t;
    t << BEGINHMM << NUMSTATES << 3.0f << VECSIZE << 3.0f << STREAMINFO << 2.0f << 2.0f << 1.0f << PARMKIND
      << DIAGCSYM;
    t << STATE << 2.0f;
    t.Sized(SWEIGHTS, {0.5f, 2.0f});
    t << STREAM << 1.0f;
    t.Sized(MEAN, {1, 2}).Sized(VARIANCE, {1, 4});
    t << STREAM << 2.0f;
    t.Sized(MEAN, {-1}).Sized(VARIANCE, {0.5f});
    Tail(t);
    HMMDef* def = LoadOne(streams, t.Bytes());
    Streams o;
    MakeStreams(&o, def->swidth);
    (*o.fv[1])[1] = 0;
    (*o.fv[1])[2] = 0;
    (*o.fv[2])[1] = 1;
    long double const s1 = -0.5L * (2 * std::log(kTwoPi) + std::log(4.0L) + 1 + 1);
    long double const s2 = -0.5L * (std::log(kTwoPi) + std::log(0.5L) + 4 / 0.5L);
    EXPECT_NEAR(OutP(o, def, 2), static_cast<double>(0.5L * s1 + 2 * s2), 1e-5);

    LipsyncMemoryManager::Current();
    LS_TestStreams other;
    LS_TokenEncoder x = Head(3, 2, XFORMCSYM);
    x << STATE << 2.0f;
    x.Sized(MEAN, {1, 1});
    x << XFORM << 1.0f << 2.0f << 2.0f << -1.0f << GCONST << 3.0f;
    Tail(x);
    HMMDef* xform = LoadOne(other, x.Bytes());
    Streams p = OneStream({2, 3});
    // y = 2 * 1 - 1 * 2 = 0; then x = (0, 0): y = -2 + 1 = -1.
    EXPECT_FLOAT_EQ(OutP(p, xform, 2), -1.5f);
    Streams q = OneStream({0, 0});
    EXPECT_FLOAT_EQ(OutP(q, xform, 2), -0.5f * (3 + 1));
}

TEST(LipsyncModels, mixtures_left_out_get_the_streams_empty_density)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    LS_TokenEncoder t = Head();
    t << STATE << 2.0f << NUMMIXES << 3.0f << MIXTURE << 2.0f << 1.0f;
    t.Sized(MEAN, {0.5f, 0.5f}).Sized(VARIANCE, {2, 2});
    Tail(t);
    HMMDef* def = LoadOne(streams, t.Bytes());
    StreamElem const& se = def->svec[2].info->pdf[1];
    ASSERT_EQ(se.nMix, 3);
    EXPECT_EQ(se.spdf[1].weight, 0.0f);
    EXPECT_EQ(se.spdf[1].mpdf, se.spdf[3].mpdf);
    EXPECT_EQ((*se.spdf[1].mpdf->cov.var)[2], 1.0f);
    EXPECT_EQ((*se.spdf[1].mpdf->mean)[1], 0.0f);
    // Weights at or below the floor do not count in the score.
    Streams o = OneStream({0.5f, 0.5f});
    EXPECT_NEAR(OutP(o, def, 2), -0.5 * (2 * std::log(2 * M_PI) + 2 * std::log(2.0)), 1e-5);
}

TEST(LipsyncModels, every_faulty_definition_is_refused_with_its_code_and_text)
{
    // The engine writes its numbers in the process's locale; these texts are the C one's.
    const TestLocale locale("C");
    struct Case
    {
        char const* what;
        std::string bytes;
        int code;
        char const* text; // for input errors (code 10, "HMError:"), the message
    };
    std::vector<Case> cases;
    auto add = [&](char const* what, LS_TokenEncoder const& t, int code, char const* text) {
        cases.push_back({what, t.Bytes(), code, text});
    };
    {
        LS_TokenEncoder t;
        t << NUMSTATES << 3.0f;
        add("no begin", t, 10, "<BeginHMM> symbol expected");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << MODELNAME;
        add("model name", t, 10, "GetString: String in a binary stream");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << MEAN;
        add("bad option", t, 10, "GetOption: Ilegal Option Symbol");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << 500.0f;
        add("unknown kind", t, 1, "Str2SampKind: Unknown Sample Kind 500");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << STREAMINFO << 5.0f;
        add("streams", t, 10, "Stream limit exceeded");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << VECSIZE << 4.0f << STREAMINFO << 2.0f << 1.0f << 1.0f << STATE;
        add("widths", t, 10, "LoadOptions: Sum of Stream widths 2 != vecSize 4");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << VECSIZE << 1e9f;
        add("huge count", t, 10, "GetOption: count 1000000000 out of range");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << NUMSTATES;
        add("no count", t, 10, "GetFloat: Float Expected");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 3);
        add("state number", t, 10, "State number out of range");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << STATENAME;
        add("state name", t, 10, "GetString: String in a binary stream");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << VARIANCE;
        add("no mean", t, 10, "<Mean> symbol expected in GetMean");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f;
        t.Sized(MEAN, {0, 0});
        t << MEAN;
        add("no variance", t, 10, "<Variance> symbol expected in GetVariance");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << MEAN << 2.0f << 1.0f;
        add("short mean", t, 8, "ReadVector: Reading vector component 2");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << STREAM << 2.0f;
        add("stream index", t, 10, "Stream index out of range");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << NUMMIXES << 2.0f << MIXTURE << 3.0f << 0.5f;
        add("mixture index", t, 10, "Mixture index out of range");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << TMIX;
        add("tied mixture", t, 10, "GetString: String in a binary stream");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f;
        t.Sized(SWEIGHTS, {1, 1});
        add("stream weights", t, 10, "Incorrect number of stream weights");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2);
        t << DURATION;
        add("duration", t, 10, "Duration found when NULLD");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2);
        t << ENDHMM;
        add("no transitions", t, 10, "Transition Matrix Missing");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2);
        t << TRANSP << 4.0f;
        add("transition size", t, 15, "Trans Mat Dimensions not 3 x 3");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2);
        t << TRANSP << 3.0f;
        t.Values({0, 1, 0, 0, 0.6f, 0.4f, 0, 0, 0});
        t << MEAN;
        add("no end", t, 10, "<EndHMM> symbol expected");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2);
        t << TRANSP << 3.0f;
        t.Values({0, 1, 0, 0, 0.6f, 0.4f, 0, 0, 0});
        t << ENDHMM << MEAN;
        add("garbage", t, 10, "Garbage at end of macro file");
    }
    {
        LS_TokenEncoder t = Head(4);
        DiagState(t, 2);
        Tail(t, {0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 0});
        add("null info", t, 15, "CheckHMM: A: state 3 has NULL info");
    }
    {
        LS_TokenEncoder t = Head();
        t << STATE << 2.0f << NUMMIXES << 2.0f << MIXTURE << 1.0f << 0.5f;
        t.Sized(MEAN, {0, 0}).Sized(VARIANCE, {1, 1});
        t << MIXTURE << 2.0f << 0.48f;
        t.Sized(MEAN, {0, 0}).Sized(VARIANCE, {1, 1});
        Tail(t);
        add("mixture weights", t, 15, "CheckStream: A: Mix weights sum 9.800000e-01 in stream 1 state 2");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2, {0, 0, 0});
        Tail(t);
        add("mean size", t, 15, "CheckMix: A: mean for stream 1 state 2 mix 1 has bad vecSize");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2, {0, 0}, {1});
        Tail(t);
        add("variance size", t, 15, "CheckMix: A: var for stream 1 state 2 mix 1 has bad vecSize");
    }
    {
        LS_TokenEncoder t = Head();
        DiagState(t, 2, {0, 0}, {1, 0});
        Tail(t);
        add("zero variance", t, 9, "FixDiagGConst: Numeric Error in log op");
    }
    {
        LS_TokenEncoder t = Head(3, 2, FULLCSYM);
        t << STATE << 2.0f;
        t.Sized(MEAN, {0, 0});
        t << INVCOVAR << 1.0f << 1.0f;
        Tail(t);
        add("inverse size", t, 15, "CheckMix: A: inv for stream 1 state 2 mix 1 has bad dimensions");
    }
    {
        LS_TokenEncoder t = Head(3, 2, FULLCSYM);
        t << STATE << 2.0f;
        t.Sized(MEAN, {0, 0});
        t << INVCOVAR << 2.0f << 1.0f << 1.0f << 1.0f;
        Tail(t);
        add("singular inverse", t, 9, "LUDecompose: Matrix is Singular");
    }
    {
        LS_TokenEncoder t = Head(3, 2, XFORMCSYM);
        t << STATE << 2.0f;
        t.Sized(MEAN, {0, 0});
        t << XFORM << 1.0f << 2.0f << 1.0f << 1.0f;
        Tail(t);
        add("transform without constant", t, 15, "CheckMix: No GConst set for xformc covariance matrix");
    }
    {
        LS_TokenEncoder t = Head(3, 2, XFORMCSYM);
        t << STATE << 2.0f;
        t.Sized(MEAN, {0, 0});
        t << XFORM << 1.0f << 1.0f << 1.0f << GCONST << 1.0f;
        Tail(t);
        add("transform size", t, 15, "CheckMix: A: xform for stream 1 state 2 mix 1 has bad dimensions");
    }
    {
        LS_TokenEncoder t = Head(3, 2, XFORMCSYM);
        t << STATE << 2.0f << NUMMIXES << 2.0f << MIXTURE << 1.0f << 1.0f;
        t.Sized(MEAN, {0, 0});
        t << XFORM << 1.0f << 2.0f << 1.0f << 1.0f << GCONST << 1.0f;
        Tail(t);
        add("empty transform", t, 1000, "EmptyMixPDF: Empty transform component");
    }
    {
        LS_TokenEncoder t = Head();
        t << GDUR;
        DiagState(t, 2);
        Tail(t);
        add("duration vector", t, 15, "CheckState: A: duration vector missing in state 2");
    }
    {
        LS_TokenEncoder t;
        t << BEGINHMM << NUMSTATES << 3.0f << VECSIZE << 3.0f << STREAMINFO << 2.0f << 2.0f << 1.0f
          << PARMKIND << DIAGCSYM << STATE << 2.0f << STREAM << 1.0f;
        t.Sized(MEAN, {0, 0}).Sized(VARIANCE, {1, 1});
        Tail(t);
        add("stream missing", t, 15, "CheckState: A: Stream 2 missing in state 2");
    }
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        LS_CapturedReports reports;
        LS_TestStreams streams;
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { LoadOne(streams, c.bytes); }, &text), c.code) << c.what;
        if (c.code == 10 && text == "HMError:") {
            std::string const err = reports.Err();
            EXPECT_NE(err.find(std::string("\n\n") + c.text + "\n" + std::string(40, '-') + "\n"),
                      std::string::npos)
                << c.what << ": " << err;
            EXPECT_NE(err.find("HModel Input Error - File A [CurSym "), std::string::npos) << c.what;
            EXPECT_NE(err.find(": ERROR HMError:\nABORTED [10]\n"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(text, c.text) << c.what;
        }
    }
}

TEST(LipsyncModels, the_model_list_reads_lines_and_shares_physical_models)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    LS_TestStreams streams;
    std::string const simple = Simple();
    streams.Set("A", simple);
    streams.Set("B", simple);
    // No final newline: one entry fewer than lines.
    streams.Set("reclist", "A\nB");
    HMMList* list = CreateHMMList("reclist", streams);
    EXPECT_EQ(list->numLogical, 1);
    // A name of 99 characters leaves the rest of its line to the physical name.
    std::string const longName(99, 'q');
    streams.Set(longName, simple);
    streams.Set("reclist", "A\n" + longName + "  \tB\nB\n");
    list = CreateHMMList("reclist", streams);
    ASSERT_EQ(list->numLogical, 3);
    EXPECT_EQ(list->numPhysical, 2);
    EXPECT_EQ(std::string(list->entries[2].logical->name), longName);
    EXPECT_STREQ(list->entries[2].physical->name, "B");
    LoadHMMDefs(list, streams, nullptr);
    EXPECT_EQ(list->entries[2].def, list->entries[3].def);
    EXPECT_EQ(list->entries[3].def->nUse, 2);
    EXPECT_EQ(list->physical[1], list->entries[1].def);
    EXPECT_EQ(list->physical[2], list->entries[2].def);

    struct Case
    {
        std::string text;
        int code;
        char const* message;
    } const cases[] = {
        {"", 3, "CreateHMMList: Cannot open HMM List file reclist"},
        {"A\n\nB\n", 16, "CreateHMMList: Unable to find the 2'th HMM logical name"},
        {std::string(99, 'q') + "  ", 0, ""},
        {"A\n" + std::string(99, 'q') + "  \t\n", 0, ""},
    };
    for (Case const& c : cases) {
        streams.Set("reclist", c.text);
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { CreateHMMList("reclist", streams); }, &text), c.code) << c.text;
        EXPECT_EQ(text, c.message);
    }
    // Blanks after a name of 99 characters: the physical name is the logical one.
    streams.Set("reclist", std::string(99, 'q') + " \t\n");
    list = CreateHMMList("reclist", streams);
    EXPECT_EQ(list->entries[1].physical, list->entries[1].logical);
}

TEST(LipsyncModels, sets_must_agree_and_every_stream_must_exist)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    LS_TestStreams streams(false);
    std::istringstream untouched;
    streams.get_stream("missing", untouched);
    EXPECT_TRUE(untouched.str().empty());
    LipSyncConfigAdaptor builtIns;
    builtIns.get_stream("nothing", untouched);
    EXPECT_TRUE(untouched.str().empty());
    builtIns.get_stream("reclist", untouched);
    EXPECT_EQ(untouched.str(), std::string("A\nB\nC\nD\nE\nF\nG\nX\n", 17));

    std::string text;
    streams.Set("reclist", "A\nB\n");
    streams.Set("A", Simple());
    EXPECT_EQ(LS_ErrorCode([&] { LoadHMMDefs(CreateHMMList("reclist", streams), streams, nullptr); }, &text),
              3);
    EXPECT_EQ(text, "HOpen: Cannot open HMM def B");
    struct Case
    {
        std::string second;
        char const* message;
    };
    LS_TokenEncoder wider = Head(3, 3);
    DiagState(wider, 2, {0, 0, 0}, {1, 1, 1});
    Tail(wider);
    LS_TokenEncoder full = Head(3, 2, FULLCSYM);
    full << STATE << 2.0f;
    full.Sized(MEAN, {0, 0});
    full << INVCOVAR << 2.0f << 1.0f << 0.0f << 1.0f;
    Tail(full);
    LS_TokenEncoder plain;
    plain << BEGINHMM << NUMSTATES << 3.0f << VECSIZE << 2.0f << DIAGCSYM;
    DiagState(plain, 2);
    Tail(plain);
    Case const cases[] = {
        {wider.Bytes(), "LoadHMM: HMMs have incompatible vecSizes"},
        {full.Bytes(), "LoadHMM: HMMs have different covariance kinds"},
        {plain.Bytes(), "LoadHMM: HMMs have different sample kinds"},
    };
    for (Case const& c : cases) {
        streams.Set("B", c.second);
        EXPECT_EQ(
            LS_ErrorCode([&] { LoadHMMDefs(CreateHMMList("reclist", streams), streams, nullptr); }, &text),
            17);
        EXPECT_EQ(text, c.message);
    }
}
