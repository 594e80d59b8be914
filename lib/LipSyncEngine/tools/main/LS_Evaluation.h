#pragma once
// How well decoded mouths agree with the known ones, frame by frame at a
// scene's frame rate: the letter itself, and rest (X) against speech.

#include "DozOduver.h"
#include "LS_Error.h"
#include "LS_SpeechCorpus.h"
#include "LipsyncMemoryManager.h"

#include <map>
#include <vector>

namespace lipsync {

struct LS_Agreement
{
    long frames = 0;
    long letters = 0; // the same letter
    long rests = 0;   // both X, or both speech
    std::map<char, long> truth;

    double LetterShare() const { return frames ? static_cast<double>(letters) / frames : 0.0; }
    double RestShare() const { return frames ? static_cast<double>(rests) / frames : 0.0; }
    // The share of the commonest true letter: what always answering it gets.
    double CommonestShare(char* letter = nullptr) const
    {
        long best = 0;
        for (auto const& [l, n] : truth)
            if (n > best) {
                best = n;
                if (letter)
                    *letter = l;
            }
        return frames ? static_cast<double>(best) / frames : 0.0;
    }
};

// The voices and speeds of the accuracy tests.
inline std::vector<LS_SpeechSettings> LS_HeldOutSettings()
{
    return {{"en-us", 165, 0.5}, {"en+f2", 185, 0.5}};
}

inline char LS_CodeLetter(int code)
{
    return code == 8 || code == 0 ? 'X' : static_cast<char>('A' + code - 1);
}

// The mouth codes of an utterance of at most 16 s, as the program finds them.
inline std::vector<int> LS_DecodeCodes(std::vector<short> samples, float fps)
{
    std::vector<int> codes;
    LipsyncMemoryManager scope;
    std::vector<DozOduver::OneMouth_t> mouths;
    DozOduver::DecodeSound(samples.data(), samples.size() * 2, mouths, nullptr);
    DozOduver::TimeList2FrameList(mouths, fps, codes);
    DozOduver::Dispose();
    return codes;
}

inline void LS_Score(LS_Utterance const& utterance, std::vector<int> const& codes, double fps,
                     LS_Agreement& a)
{
    auto const frames = static_cast<std::size_t>(utterance.Seconds() * fps);
    for (std::size_t f = 0; f < frames; ++f) {
        char const truth = utterance.LetterAt((f + 0.5) / fps);
        char const found = f < codes.size() ? LS_CodeLetter(codes[f]) : 'X';
        ++a.frames;
        ++a.truth[truth];
        a.letters += truth == found;
        a.rests += (truth == 'X') == (found == 'X');
    }
}

} // namespace lipsync
