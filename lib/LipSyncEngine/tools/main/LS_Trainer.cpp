// Trains the built-in mouth models: speaks the training sentences in several
// voices and speeds, labels every 10 ms frame with the mouth of its phoneme,
// fits one left-to-right model per mouth letter by Viterbi re-estimation on
// these known segments, counts the bigram of the letter sequences, and writes
// the token streams that the library embeds. It uses no random numbers: the
// same sentences and tools give the same bytes.
//
// Usage: LipSyncTrainer <sentences.txt> <models folder> [pocketsphinx model]
// With pocketsphinx's en-us model folder, its phone decoding of the held-out
// sentences is reported beside the new models'.

#include "LS_Evaluation.h"
#include "LS_FrontEnd.h"
#include "LS_PhoneDecoder.h"
#include "LS_SpeechCorpus.h"
#include "LS_TestStreams.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns sentences into labelled feature frames and fits eight mixture models to them. Each
// utterance gives main two products: segments, pooled for Reestimate, and a letter sequence, kept
// apart for EncodeBigram. Models are found by their letter's place in kLetters, which also orders
// the bigram. Training alternates rounds of Reestimate with SplitMixtures; Reestimate aligns
// frames with the models of the pass before, then overwrites those models. The results are written
// to disk first and afterwards served from memory to the decoder for scoring on the held-out
// sentences.
constexpr int kDims = 27;
constexpr int kEmitting = 3;
constexpr int kStates = kEmitting + 2;
constexpr int kIterations = 6;
// Each doubles the mixtures of every state.
constexpr int kSplits = 3;
// A state starts with one component, so three doublings give 8. LogOut sizes its fixed array by
// this, and it follows kSplits by itself.
constexpr std::size_t kMostMixes = std::size_t{1} << kSplits;
constexpr double kVarianceFloor = 0.05; // of the data's variance
// The position is the model index: 'A' is 0, 'X' is 7. One more than the index is the mouth code
// that LS_CodeLetter reads. The loops and tables over letters use a literal 8, so a new letter
// means changing those too.
constexpr char kLetters[] = "ABCDEFGX";

using Frame = std::array<float, kDims>;

// Segments opens a run together with its first frame, so frames holds at least one. Align depends
// on that when it reads the first and last frame.
struct Segment
{
    char letter;
    std::vector<Frame> frames;
};

// The zero variances are placeholders until the first pass has set them. That pass does not score
// with them: it splits segments uniformly, and BestMix returns early for a single component.
struct TrainMix
{
    double weight = 1.0;
    std::array<double, kDims> mean{};
    std::array<double, kDims> var{};
    // The logarithms of weight and var, taken once a pass (PrepareLogs):
    // they cost most of the training's time when taken for every frame.
    double logWeight = 0.0;
    std::array<double, kDims> logVar{};
};

struct TrainState
{
    std::vector<TrainMix> mixes{TrainMix{}};
};

struct TrainModel
{
    std::array<TrainState, kEmitting> states;
    // Row and column 0 are the entry, 1 to 3 the emitting states and 4 the exit, so states[k]
    // belongs to row k + 1.
    double a[kStates][kStates] = {}; // probabilities
};

// Keeps just enough to get a mean, sum / count, and a variance, squares / count less the mean
// squared, without storing frames.
struct Accumulator
{
    std::array<double, kDims> sum{};
    std::array<double, kDims> squares{};
    double count = 0;
    void Add(Frame const& x)
    {
        for (int i = 0; i < kDims; ++i) {
            sum[i] += x[i];
            // Widened before multiplying, so that the square is not rounded to a float.
            squares[i] += static_cast<double>(x[i]) * x[i];
        }
        ++count;
    }
};

// The letter has to be one of kLetters, as the result is used unchecked as an index.
// LS_PhonemeLetter and LetterAt give no others.
int LetterIndex(char letter)
{
    return static_cast<int>(std::string(kLetters).find(letter));
}

// Takes the samples by value because the encoder gets a writable pointer to them; the caller's
// utterance stays as it was. The encoder is told the length in bytes, two per sample.
std::vector<Frame> Features(std::vector<short> samples)
{
    lipsync::LipsyncMemoryManager scope;
    lipsync::DataFile data;
    lipsync::LipSyncEnc(samples.data(), static_cast<int>(samples.size() * 2), &data);
    lipsync::SpOp(&data);
    std::vector<Frame> frames(static_cast<std::size_t>(data.nSamples));
    for (int t = 0; t < data.nSamples; ++t)
        lipsync::GetSample(&data, t, frames[static_cast<std::size_t>(t)].data());
    return frames;
}

// Runs of frames of one mouth; a frame's mouth is that at its window's centre.
std::vector<Segment> Segments(lipsync::LS_Utterance const& utterance)
{
    std::vector<Frame> const frames = Features(utterance.samples);
    std::vector<Segment> segments;
    for (std::size_t t = 0; t < frames.size(); ++t) {
        // Frames start 80 samples apart, and the centre lies 100 samples after the start. Frame 10
        // is thus labelled by the mouth at (800 + 100) / 8000 = 0.1125 s.
        char const letter = utterance.LetterAt((t * 80.0 + 100.0) / 8000.0);
        if (segments.empty() || segments.back().letter != letter)
            segments.push_back({letter, {}});
        segments.back().frames.push_back(frames[t]);
    }
    return segments;
}

// Has to run after any change to a weight or variance and before LogMix, which reads the stored
// logarithms and would otherwise mix old logarithms with new variances.
void PrepareLogs(std::vector<TrainModel>& models)
{
    for (TrainModel& model : models)
        for (TrainState& state : model.states)
            for (TrainMix& m : state.mixes) {
                m.logWeight = std::log(m.weight);
                for (int i = 0; i < kDims; ++i)
                    m.logVar[i] = std::log(m.var[i]);
            }
}

// The constant term of a Gaussian for all 27 dimensions together, so LogMix adds it once.
double const kLogTwoPi = kDims * std::log(2.0 * 3.14159265358979323846);

// The log of weight times a Gaussian with diagonal covariance. Dimensions count as independent, so
// their terms simply add up.
double LogMix(TrainMix const& m, Frame const& x)
{
    double sum = kLogTwoPi;
    for (int i = 0; i < kDims; ++i) {
        double const d = x[i] - m.mean[i];
        sum += m.logVar[i] + d * d / m.var[i];
    }
    return m.logWeight - 0.5 * sum;
}

// Adds the components' densities while staying in logarithms. Densities over 27 dimensions can be
// too small for a double, so the largest is factored out first: logs of -1000 and -1001 give -1000
// + ln(1 + 0.368) = -999.69, where exp(-1000) alone would be 0.
double LogOut(TrainState const& s, Frame const& x)
{
    double best = -1e300;
    double sum = 0.0;
    std::array<double, kMostMixes> logs;
    std::size_t const n = s.mixes.size();
    for (std::size_t k = 0; k < n; ++k) {
        logs[k] = LogMix(s.mixes[k], x);
        best = std::max(best, logs[k]);
    }
    for (std::size_t k = 0; k < n; ++k)
        sum += std::exp(logs[k] - best);
    return best + std::log(sum);
}

// The component that explains the frame best (the first of equals).
std::size_t BestMix(TrainState const& s, Frame const& x)
{
    std::size_t best = 0;
    // With one component there is nothing to compare, which also lets the first pass run before
    // the variances are set.
    if (s.mixes.size() < 2)
        return best;
    double bestLog = LogMix(s.mixes[0], x);
    for (std::size_t k = 1; k < s.mixes.size(); ++k) {
        double const l = LogMix(s.mixes[k], x);
        if (l > bestLog) {
            best = k;
            bestLog = l;
        }
    }
    return best;
}

// Each component becomes two, moved apart by a fifth of a deviation.
void SplitMixtures(std::vector<TrainModel>& models)
{
    for (TrainModel& model : models)
        for (TrainState& state : model.states) {
            std::vector<TrainMix> split;
            for (TrainMix const& m : state.mixes)
                for (double side : {-0.2, 0.2}) {
                    // The copy keeps the variance, and its stored logarithms are renewed at the
                    // start of the next Reestimate. Only the means differ: a variance of 4 moves
                    // them by 0.4 either way. Without that shift the halves would score the same
                    // and BestMix would give every frame to the first.
                    TrainMix half = m;
                    half.weight = m.weight / 2;
                    for (int i = 0; i < kDims; ++i)
                        half.mean[i] += side * std::sqrt(m.var[i]);
                    split.push_back(half);
                }
            state.mixes = split;
        }
}

// A forbidden step costs a huge but finite amount, so scores stay comparable and still rank above
// the -1e30 that marks an unreachable state.
double LogOf(double p)
{
    return p > 0 ? std::log(p) : -1e10;
}

// The state (0-based among the emitting ones) of each frame on the best path.
std::vector<int> Align(TrainModel const& m, std::vector<Frame> const& x)
{
    std::size_t const n = x.size();
    // Only the first state can be entered, so a lone frame belongs there. Its step straight to the
    // exit is outside the range Reestimate reads back, so it leaves the transitions alone.
    if (n == 1)
        return {0};
    std::vector<std::array<double, kEmitting>> score(n);
    std::vector<std::array<int, kEmitting>> from(n);
    // A path has to begin in the first emitting state; the others start as unreachable.
    for (int k = 0; k < kEmitting; ++k)
        score[0][k] = k == 0 ? LogOf(m.a[0][1]) + LogOut(m.states[0], x[0]) : -1e30;
    for (std::size_t t = 1; t < n; ++t)
        for (int k = 0; k < kEmitting; ++k) {
            double best = -1e30;
            int arg = 0;
            // The predecessors are the state itself, the one before and the one before that, the
            // same steps that Reestimate gives a probability.
            for (int j = std::max(0, k - 2); j <= k; ++j) {
                double const s = score[t - 1][j] + LogOf(m.a[j + 1][k + 1]);
                if (s > best) {
                    best = s;
                    arg = j;
                }
            }
            score[t][k] = best + LogOut(m.states[k], x[t]);
            from[t][k] = arg;
        }
    double best = -1e30;
    int last = kEmitting - 1;
    // Leaving for the exit is part of the path's score. The first state has no step to the exit,
    // so ending there costs the 1e10 of LogOf(0).
    for (int k = 0; k < kEmitting; ++k) {
        double const s = score[n - 1][k] + LogOf(m.a[k + 1][kStates - 1]);
        if (s > best) {
            best = s;
            last = k;
        }
    }
    std::vector<int> path(n);
    path[n - 1] = last;
    // Walks back from the last frame; from[0] has no predecessor and is not read.
    for (std::size_t t = n - 1; t > 0; --t)
        path[t - 1] = from[t][path[t]];
    return path;
}

// The spread of each dimension over all letters together. Reestimate takes its variance floor from
// this, so the floor suits the scale of each dimension.
std::array<double, kDims> GlobalVariance(std::vector<Segment> const& segments)
{
    Accumulator all;
    for (Segment const& s : segments)
        for (Frame const& x : s.frames)
            all.Add(x);
    std::array<double, kDims> var{};
    for (int i = 0; i < kDims; ++i) {
        double const mean = all.sum[i] / all.count;
        var[i] = all.squares[i] / all.count - mean * mean;
    }
    return var;
}

// One pass: the states of every segment (a uniform split on the first pass,
// the best path after), then means, variances and transitions from them.
void Reestimate(std::vector<TrainModel>& models, std::vector<Segment> const& segments,
                std::array<double, kDims> const& globalVar, bool first)
{
    // The models have changed since the logarithms were last taken, by the previous pass or by a
    // split.
    PrepareLogs(models);
    // One accumulator for each component, in the same order as mixes, so that the index from
    // BestMix fits both.
    std::vector<std::array<std::vector<Accumulator>, kEmitting>> acc(models.size());
    for (std::size_t m = 0; m < models.size(); ++m)
        for (int k = 0; k < kEmitting; ++k)
            acc[m][static_cast<std::size_t>(k)].resize(
                models[m].states[static_cast<std::size_t>(k)].mixes.size());
    std::vector<std::array<std::array<double, kStates>, kStates>> counts(models.size());
    for (Segment const& s : segments) {
        int const m = LetterIndex(s.letter);
        std::size_t const n = s.frames.size();
        std::vector<int> path(n);
        // The uniform split cuts a segment into thirds by integer division: five frames get the
        // states 0, 0, 1, 1, 2.
        if (first)
            for (std::size_t t = 0; t < n; ++t)
                path[t] = static_cast<int>(t * kEmitting / n);
        else
            path = Align(models[static_cast<std::size_t>(m)], s.frames);
        auto& c = counts[static_cast<std::size_t>(m)];
        c[0][1] += 1;
        for (std::size_t t = 0; t < n; ++t) {
            TrainState const& st =
                models[static_cast<std::size_t>(m)].states[static_cast<std::size_t>(path[t])];
            // A frame counts wholly towards one component, the best of its state, and is not
            // shared by probability.
            acc[static_cast<std::size_t>(m)][static_cast<std::size_t>(path[t])][BestMix(st, s.frames[t])].Add(
                s.frames[t]);
            // Path states are 0-based, while the rows of a start with the entry, hence the + 1. A
            // path 0, 0, 1, 2 counts the steps 1 to 1, 1 to 2, 2 to 3 and 3 to 4, the exit.
            int const next = t + 1 < n ? path[t + 1] + 1 : kStates - 1;
            c[static_cast<std::size_t>(path[t] + 1)][static_cast<std::size_t>(next)] += 1;
        }
    }
    for (std::size_t m = 0; m < models.size(); ++m) {
        TrainModel& model = models[m];
        for (int k = 0; k < kEmitting; ++k) {
            TrainState& state = model.states[static_cast<std::size_t>(k)];
            double total = 0;
            for (Accumulator const& a : acc[m][static_cast<std::size_t>(k)])
                total += a.count;
            for (std::size_t c = 0; c < state.mixes.size(); ++c) {
                Accumulator const& a = acc[m][static_cast<std::size_t>(k)][c];
                // One frame has no spread to estimate, so such a component keeps its old mean,
                // variance and weight.
                if (a.count < 2)
                    continue;
                TrainMix& mix = state.mixes[c];
                mix.weight = a.count / total;
                for (int i = 0; i < kDims; ++i) {
                    double const mean = a.sum[i] / a.count;
                    mix.mean[i] = mean;
                    // The floor stops a component fitted to nearly equal frames from shrinking to
                    // a spike that rejects everything else. With a global variance of 2 it is 0.1.
                    // It also lifts a difference that rounding has pushed below zero.
                    mix.var[i] =
                        std::max(a.squares[i] / a.count - mean * mean, kVarianceFloor * globalVar[i]);
                }
            }
            // Weights of the components that took no frames are shared out.
            double sum = 0;
            // Components skipped above still carry their old weight, so the sum can exceed 1. New
            // 0.9 beside a kept 0.5 becomes 0.643 and 0.357.
            for (TrainMix const& mix : state.mixes)
                sum += mix.weight;
            for (TrainMix& mix : state.mixes)
                mix.weight /= sum;
        }
        // Each emitting state stays, moves on or skips one; counts are
        // smoothed so that every path of the topology stays possible.
        std::fill(&model.a[0][0], &model.a[0][0] + kStates * kStates, 0.0);
        // Set after the fill, which clears this entry too.
        model.a[0][1] = 1.0;
        // Half a count is added to each allowed step. Counts 8, 1 and 0 become 8.5, 1.5 and 0.5 of
        // 10.5, so the unseen skip keeps a probability of 0.048. The last emitting state has two
        // targets, itself and the exit.
        for (int i = 1; i <= kEmitting; ++i) {
            double total = 0;
            for (int j = i; j <= std::min(i + 2, kStates - 1); ++j)
                total += counts[m][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] + 0.5;
            for (int j = i; j <= std::min(i + 2, kStates - 1); ++j)
                model.a[i][j] =
                    (counts[m][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] + 0.5) / total;
        }
    }
}

std::string EncodeModel(TrainModel const& m)
{
    std::vector<lipsync::LS_TestState> states;
    for (TrainState const& s : m.states) {
        lipsync::LS_TestState state;
        float sum = 0;
        // This m is a component and hides the model of the same name until the loop ends; the
        // transitions below read the model again.
        for (TrainMix const& m : s.mixes) {
            lipsync::LS_TestMix mix{static_cast<float>(m.weight), {}, {}};
            for (int i = 0; i < kDims; ++i) {
                mix.mean.push_back(static_cast<float>(m.mean[i]));
                mix.cov.push_back(static_cast<float>(m.var[i]));
            }
            sum += mix.weight;
            state.push_back(mix);
        }
        // Rounding to float can move the sum off 1, so the weights are scaled again in the
        // precision they are written in.
        for (lipsync::LS_TestMix& mix : state)
            mix.weight /= sum;
        states.push_back(state);
    }
    std::vector<float> trans;
    for (int i = 0; i < kStates; ++i)
        for (int j = 0; j < kStates; ++j)
            trans.push_back(static_cast<float>(m.a[i][j]));
    // The rows are written as floats: bring each back to a sum of 1.
    for (int i = 0; i < kStates - 1; ++i) {
        // The loop leaves out the exit row: it is all zeros, and scaling it would divide zero by
        // zero.
        float sum = 0;
        for (int j = 0; j < kStates; ++j)
            sum += trans[static_cast<std::size_t>(i * kStates + j)];
        for (int j = 0; j < kStates; ++j)
            trans[static_cast<std::size_t>(i * kStates + j)] /= sum;
    }
    // Passing false makes the encoder write cov as variances. The matrix is given explicitly,
    // since an empty one would be replaced by a default.
    return lipsync::LS_EncodeModel(kDims, states, false, trans);
}

// Letter to letter over the sequences of segments, smoothed.
std::string EncodeBigram(std::vector<std::vector<char>> const& sequences)
{
    double counts[8][8] = {};
    // Pairs are counted within one utterance, so the end of one is not joined to the start of the
    // next. Neighbouring segments differ in letter, so a letter followed by itself gets nothing
    // but the smoothing count.
    for (auto const& seq : sequences)
        for (std::size_t i = 1; i < seq.size(); ++i)
            counts[LetterIndex(seq[i - 1])][LetterIndex(seq[i])] += 1;
    lipsync::LS_TokenEncoder out;
    out << 8.0f;
    for (int r = 0; r < 8; ++r) {
        // A row is headed by the letter's character code as a float, followed by its eight
        // probabilities in kLetters order.
        out << static_cast<float>(kLetters[r]);
        // One is added to each of the eight counts. If a letter was followed 12 times, the total
        // is 20: a successor seen 6 times gets 0.35, an unseen one 0.05.
        double total = 0;
        for (double c : counts[r])
            total += c + 1.0;
        std::vector<float> row;
        for (double c : counts[r])
            row.push_back(static_cast<float>((c + 1.0) / total));
        out.Values(row);
    }
    return out.Bytes();
}

void WriteFile(std::string const& path, std::string const& bytes)
{
    // Binary mode keeps bytes of the floats that look like line ends unchanged. The folder has to
    // exist, as opening a file does not create it.
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // One test after writing also covers a failed open, which leaves the stream in a failed state.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: LipSyncTrainer <sentences.txt> <models folder> [pocketsphinx model]\n";
        return 2;
    }
    try {
        std::vector<std::string> const sentences = lipsync::LS_Sentences(argv[1], "train");
        std::vector<lipsync::LS_SpeechSettings> const settings = {
            {"en-us", 140, 0.4}, {"en-us", 175, 0.4},    {"en-us", 210, 0.4},    {"en", 150, 0.4},
            {"en", 190, 0.4},    {"en-us+f3", 160, 0.4}, {"en-us+f3", 200, 0.4}, {"en+m3", 170, 0.4},
        };
        lipsync::LS_Speaker speaker;
        std::vector<Segment> segments;
        std::vector<std::vector<char>> sequences;
        for (std::string const& sentence : sentences)
            for (auto const& s : settings) {
                std::vector<Segment> const some = Segments(speaker.Speak(sentence, s));
                std::vector<char> letters;
                for (Segment const& seg : some)
                    letters.push_back(seg.letter);
                sequences.push_back(letters);
                segments.insert(segments.end(), some.begin(), some.end());
            }
        std::array<double, kDims> const globalVar = GlobalVariance(segments);
        // Untrained models cannot align anything yet, which is why pass 0 alone asks for the
        // uniform split.
        std::vector<TrainModel> models(8);
        for (int pass = 0; pass < kIterations; ++pass)
            Reestimate(models, segments, globalVar, pass == 0);
        // Components per state go from 1 to 2, 4 and 8. Each split is followed by a full round of
        // passes, so the halves settle before being split again.
        for (int split = 0; split < kSplits; ++split) {
            SplitMixtures(models);
            for (int pass = 0; pass < kIterations; ++pass)
                Reestimate(models, segments, globalVar, false);
        }
        std::string const folder = argv[2];
        for (int m = 0; m < 8; ++m)
            WriteFile(folder + "/" + kLetters[m] + ".tok", EncodeModel(models[static_cast<std::size_t>(m)]));
        // The files are complete before the evaluation starts, so an error there still leaves the
        // new models on disk.
        WriteFile(folder + "/bigram.tok", EncodeBigram(sequences));
        std::size_t frames = 0;
        for (Segment const& s : segments)
            frames += s.frames.size();
        std::printf("%zu utterances, %zu segments, %zu frames\n", sequences.size(), segments.size(), frames);
        // The held-out sentences, decoded by the program with these models.
        lipsync::LS_TestStreams candidate(true);
        // These eight models and the bigram replace the built-in streams of the same names. Other
        // names, such as the network, still come from the built-in set.
        for (int m = 0; m < 8; ++m)
            candidate.Set(std::string(1, kLetters[m]), EncodeModel(models[static_cast<std::size_t>(m)]));
        candidate.Set("bigram", EncodeBigram(sequences));
        DozOduver::UseStreams(&candidate);
        lipsync::LS_Agreement agreement;
        lipsync::LS_Agreement sphinxAgreement;
        // Stays null without the third argument, and that switches off both its scoring and its
        // report.
        std::unique_ptr<lipsync::LS_PhoneDecoder> sphinx;
        if (argc == 4)
            sphinx = std::make_unique<lipsync::LS_PhoneDecoder>(argv[3]);
        for (std::string const& sentence : lipsync::LS_Sentences(argv[1], "held-out"))
            for (lipsync::LS_SpeechSettings const& s : lipsync::LS_HeldOutSettings()) {
                lipsync::LS_Utterance const u = speaker.Speak(sentence, s);
                // Both decoders are scored on the same utterance and frame rate, so their shares
                // compare directly. The held-out voice and speed pairs do not occur among the
                // training settings.
                lipsync::LS_Score(u, lipsync::LS_DecodeCodes(u.samples, 24.0f), 24.0, agreement);
                if (sphinx)
                    lipsync::LS_Score(u, sphinx->Codes(u.samples, 24.0), 24.0, sphinxAgreement);
            }
        // Ends the use of candidate, a local that is destroyed with this block.
        DozOduver::UseStreams(nullptr);
        char common = 'X';
        // The baseline that a decoder has to beat to be of use. If no frame was scored, common
        // keeps its 'X' and the share is 0.
        double const commonest = agreement.CommonestShare(&common);
        std::printf(
            "held out: %ld frames at 24 fps, letter %.1f%%, rest against speech %.1f%%, always %c %.1f%%\n",
            agreement.frames, 100 * agreement.LetterShare(), 100 * agreement.RestShare(), common,
            100 * commonest);
        if (sphinx)
            std::printf(
                "pocketsphinx's phones on the same frames: letter %.1f%%, rest against speech %.1f%%\n",
                100 * sphinxAgreement.LetterShare(), 100 * sphinxAgreement.RestShare());
    } catch (std::exception const& error) {
        std::cerr << "LipSyncTrainer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
