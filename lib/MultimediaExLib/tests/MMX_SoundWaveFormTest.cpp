// Waveforms of clips: the pairs of a time range, computing under a progress
// that can cancel, and every clip's waveform at once, shared sounds decoded
// once.

#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what a computation reports and cancels it on request. The starting 99s differ from every
// value the tests expect, so a range or position of 0 proves that it was really set.
class WaveFormProgress : public UT_Progress
{
public:
    void SetRange(unsigned min, unsigned max, unsigned step) override
    {
        rangeMin = min;
        rangeMax = max;
        rangeStep = step;
    }
    void NextStep() override { ++steps; }
    // A negative cancelAfter never cancels. With 1 the answer turns true after the first NextStep
    // and stays true, since steps only grows.
    bool Cancelled() const override { return cancelAfter >= 0 && steps >= cancelAfter; }
    void SetPos(unsigned pos) override { position = pos; }
    void PeekAndPump() override {}
    void SetMsg(const UT_String& text) override
    {
        message = text;
        ++messages;
    }

    unsigned rangeMin = 99, rangeMax = 99, rangeStep = 99, position = 99;
    int steps = 0;
    int messages = 0;
    int cancelAfter = -1;
    UT_String message;
};

// A sound of 2 seconds whose waveform is pairs (i, -i) for i below 100.
UT_SharedPtr<MMX_SoundData> WaveFormSound(short channels)
{
    // The wave only provides a sound object. The format and pairs set by hand below give 100 pairs
    // over 2 seconds, so a time maps to a pair index by a factor of 50.
    auto sound = MMX_SoundOf(MMX_MakeWave(0.1), "ramp.wav");
    MMX_SoundData::SoundFormat format;
    format.sampleRate = 8000;
    format.sampleSize = 16;
    format.channels = channels;
    format.duration = 2.0f;
    format.sampleCount = 16000;
    sound->SetSoundFormat(format);
    auto* pairs = new MMX_SoundData::WaveForm;
    // Below 100 both i and -i fit a signed char, and each pair carries its own index, so a test
    // can read the position of a range from its values.
    for (int i = 0; i < 100; ++i)
        pairs->emplace_back(static_cast<char>(i), static_cast<char>(-i));
    sound->SetWFFData(pairs);
    return sound;
}

} // namespace

TEST(MMX_SoundWaveForm, the_pairs_of_a_time_range_end_at_the_sound_duration)
{
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(WaveFormSound(1), MMX_SoundBufferDesc()));
    struct Case
    {
        float from, to;
        int first, last;
        float span;
    };
    // Indexes are the time times 50, held within 0 and 100; the span is the end, cut to 2 seconds,
    // minus the start as given. So 1.5 to 5.0 yields pairs 75 to 100 and a span of 0.5, while -1.0
    // to 0.2 yields pairs 0 to 10 but a span of 1.2. A start past the end gives an empty range and
    // a negative span: 3.0 to 4.0 has 2.0 - 3.0 = -1.
    for (const Case& c : {Case{0.5f, 1.0f, 25, 50, 0.5f}, Case{1.5f, 5.0f, 75, 100, 0.5f},
                          Case{-1.0f, 0.2f, 0, 10, 1.2f}, Case{1.8f, 1.0f, 50, 50, -0.8f},
                          Case{0.0f, 2.0f, 0, 100, 2.0f}, Case{3.0f, 4.0f, 100, 100, -1.0f}}) {
        MMX_SoundBuffer::range range;
        // Both results start with wrong values, so the checks pass only if the call writes them.
        float span = 99.0f;
        bool stereo = true;
        ASSERT_TRUE(clip->GetWaveFormAmplitude(range, c.from, c.to, span, stereo)) << c.from;
        ASSERT_EQ(range.second - range.first, c.last - c.first) << c.from << " " << c.to;
        // An empty range has no pair to dereference. Otherwise the end is one past the last pair:
        // for 25 to 50 the last second value is -49.
        if (range.first != range.second) {
            EXPECT_EQ(range.first->first, c.first) << c.from;
            EXPECT_EQ((range.second - 1)->second, -(c.last - 1)) << c.from;
        }
        EXPECT_FLOAT_EQ(span, c.span) << c.from;
        EXPECT_FALSE(stereo);
    }
    std::unique_ptr<MMX_SoundBuffer> stereoClip(
        MMX_SoundBuffer::Create(WaveFormSound(2), MMX_SoundBufferDesc()));
    MMX_SoundBuffer::range range;
    float span = 0.0f;
    bool stereo = false;
    ASSERT_TRUE(stereoClip->GetWaveFormAmplitude(range, 0.0f, 1.0f, span, stereo));
    EXPECT_TRUE(stereo);
    EXPECT_TRUE(stereoClip->IsDisplayable());

    // Without a waveform, or without a known format: nothing, span 0.
    std::unique_ptr<MMX_SoundBuffer> bare(
        MMX_SoundBuffer::Create(MMX_SoundOf(MMX_MakeWave(1.0)), MMX_SoundBufferDesc()));
    span = 5.0f;
    stereo = true;
    EXPECT_FALSE(bare->GetWaveFormAmplitude(range, 0.0f, 1.0f, span, stereo));
    EXPECT_EQ(span, 0.0f);
    EXPECT_FALSE(stereo);
    EXPECT_FALSE(bare->IsDisplayable());
    auto unmeasured = MMX_SoundOf(MMX_MakeWave(1.0));
    // Pairs alone are not enough: no format is set on this sound, so there is no duration to map
    // times to pairs.
    unmeasured->SetWFFData(new MMX_SoundData::WaveForm(10));
    std::unique_ptr<MMX_SoundBuffer> noFormat(MMX_SoundBuffer::Create(unmeasured, MMX_SoundBufferDesc()));
    EXPECT_FALSE(noFormat->GetWaveFormAmplitude(range, 0.0f, 1.0f, span, stereo));
    EXPECT_FALSE(noFormat->IsDisplayable());
}

TEST(MMX_SoundWaveForm, computing_shows_its_progress_and_a_cancel_keeps_nothing)
{
    // 50 seconds: 75000 pairs, read in chunks of 32768.
    const std::string wave = MMX_MakeWave(50.0);
    auto sound = MMX_SoundOf(wave);
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, MMX_SoundBufferDesc()));
    WaveFormProgress cancelling;
    cancelling.cancelAfter = 1;
    // The cancel takes effect after the first step, with most of the pairs still to come; the
    // partial result must not reach the sound.
    EXPECT_FALSE(clip->ComputeWaveForm(&cancelling));
    EXPECT_EQ(sound->GetWaveForm(), nullptr);
    EXPECT_FALSE(clip->IsDisplayable());

    WaveFormProgress progress;
    ASSERT_TRUE(clip->ComputeWaveForm(&progress));
    EXPECT_EQ(progress.message, UT_LoadString("IDS_MMX_WAVE_FORM_SAMPLING", "MMX_Strings"));
    EXPECT_EQ(progress.rangeMin, 0u);
    EXPECT_EQ(progress.rangeMax, 2u) << "75000 >> 15";
    EXPECT_EQ(progress.rangeStep, 1u);
    EXPECT_EQ(progress.position, 0u);
    // 75000 pairs make two full chunks of 32768 and a last one of 9464, with one step each. The
    // range's upper end, 2, is thus the index of the last chunk.
    EXPECT_EQ(progress.steps, 3);
    ASSERT_NE(sound->GetWaveForm(), nullptr);
    EXPECT_EQ(sound->GetWaveForm()->size(), 75000u);
    EXPECT_TRUE(clip->IsDisplayable());
}

TEST(MMX_SoundWaveForm, all_waveforms_are_computed_once_per_sound)
{
    auto shared = MMX_SoundOf(MMX_MakeWave(1.0), "shared.wav");
    auto other = MMX_SoundOf(MMX_MakeWave(0.5), "other.wav");
    std::unique_ptr<MMX_SoundBuffer> a(MMX_SoundBuffer::Create(shared, MMX_SoundBufferDesc()));
    std::unique_ptr<MMX_SoundBuffer> b(MMX_SoundBuffer::Create(shared, MMX_SoundBufferDesc()));
    std::unique_ptr<MMX_SoundBuffer> c(MMX_SoundBuffer::Create(other, MMX_SoundBufferDesc()));
    WaveFormProgress progress;
    MMX_SoundBuffer::ComputeAllWaveForm(&progress);
    EXPECT_TRUE(a->IsDisplayable() && b->IsDisplayable() && c->IsDisplayable());
    EXPECT_EQ(progress.messages, 2) << "the shared sound is decoded once";
    // The rate is 1500 pairs a second, the same that gives 75000 for 50 seconds, so half a second
    // gives 750.
    EXPECT_EQ(shared->GetWaveForm()->size(), 1500u);
    EXPECT_EQ(other->GetWaveForm()->size(), 750u);
}
