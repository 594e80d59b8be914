#include "LS_Evaluation.h"
#include "LS_SpeechCorpus.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace lipsync {
namespace {

TEST(LipsyncAccuracy, held_out_espeak_sentences_get_their_mouths_at_24_fps)
{
    LS_Speaker speaker;
    LS_Agreement agreement;

    std::vector<std::string> const sentences = LS_Sentences(CELVANE_LIPSYNC_SENTENCES, "held-out");
    ASSERT_GE(sentences.size(), 5u);
    for (std::string const& sentence : sentences)
        for (LS_SpeechSettings const& settings : LS_HeldOutSettings()) {
            LS_Utterance const utterance = speaker.Speak(sentence, settings);
            LS_Score(utterance, LS_DecodeCodes(utterance.samples, 24.0f), 24.0, agreement);
        }
    char common = 'X';
    double const commonest = agreement.CommonestShare(&common);
    std::printf("lip-sync accuracy: %ld frames at 24 fps; letter %.1f%%, rest against speech %.1f%%; "
                "always %c %.1f%%\n",
                agreement.frames, 100 * agreement.LetterShare(), 100 * agreement.RestShare(), common,
                100 * commonest);
    RecordProperty("letter_percent", static_cast<int>(100 * agreement.LetterShare()));
    RecordProperty("rest_percent", static_cast<int>(100 * agreement.RestShare()));
    EXPECT_GE(agreement.LetterShare(), 0.60);
    EXPECT_GE(agreement.RestShare(), 0.90);
    EXPECT_GT(agreement.LetterShare(), commonest + 0.2) << "better than always answering " << common;
}

TEST(LipsyncAccuracy, the_phoneme_table_maps_every_kind_of_mouth)
{
    struct Case
    {
        char const* phoneme;
        char letter;
    } const cases[] = {{"p", 'A'},  {"m", 'A'},  {"s", 'B'},  {"i:", 'B'}, {"E", 'C'},
                       {"A:", 'D'}, {"O:", 'E'}, {"u:", 'F'}, {"w", 'F'},  {"f", 'G'},
                       {"v", 'G'},  {"_", 'X'},  {"_:", 'X'}, {"", 'X'},   {"zz", 'B'}};
    for (Case const& c : cases)
        EXPECT_EQ(LS_PhonemeLetter(c.phoneme), c.letter) << c.phoneme;
}

} // namespace
} // namespace lipsync
