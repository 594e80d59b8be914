#include "MMX_SoundData.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

UT_SharedPtr<MMX_SoundData> SoundOf(const std::string& bytes, const char* name = "tone.wav")
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    sound->ImportFile_priv(bytes.data(), static_cast<unsigned long>(bytes.size()), UT_String(name));
    return sound;
}

} // namespace

TEST(MMX_SoundData, a_wave_decodes_to_its_format_and_a_waveform_of_1500_pairs_a_second)
{
    struct Case
    {
        double seconds;
        int rate;
        int channels;
    };
    for (const Case& c : {Case{1.0, 8000, 1}, Case{0.5, 22050, 2}, Case{2.0, 11025, 1}}) {
        SCOPED_TRACE(c.rate);
        auto sound = SoundOf(MMX_MakeWave(c.seconds, c.rate, c.channels));
        MMX_SoundData::SoundFormat format;
        ASSERT_TRUE(sound->GetSoundFormat(format));
        EXPECT_EQ(format.sampleRate, c.rate);
        EXPECT_EQ(format.channels, c.channels);
        EXPECT_NEAR(format.duration, c.seconds, 1e-6);
        ASSERT_NE(sound->GetWaveForm(), nullptr);
        EXPECT_NEAR(double(sound->GetWaveForm()->size()), c.seconds * 1500, 1.0);
        // A sine of half the full scale: its peaks reach 63 or 64 of 127.
        int low = 0, high = 0;
        for (const auto& [min, max] : *sound->GetWaveForm()) {
            low = std::min<int>(low, min);
            high = std::max<int>(high, max);
        }
        EXPECT_NEAR(low, -63, 1);
        EXPECT_NEAR(high, 63, 1);
    }
}

TEST(MMX_SoundData, bytes_that_hold_no_sound_have_no_format_and_no_waveform)
{
    for (const std::string& bytes :
         {std::string(), std::string("not a sound at all"), MMX_MakeWave(1.0).substr(0, 30)}) {
        auto sound = SoundOf(bytes);
        MMX_SoundData::SoundFormat format;
        EXPECT_FALSE(sound->GetSoundFormat(format));
        EXPECT_EQ(sound->GetWaveForm(), nullptr);
    }
}

TEST(MMX_SoundData, equal_bytes_are_the_same_sound_and_any_difference_is_not)
{
    const std::string wave = MMX_MakeWave(0.25);
    auto sound = SoundOf(wave);
    EXPECT_TRUE(sound->IsSameSound(wave.data(), static_cast<unsigned long>(wave.size())));
    std::string other = wave;
    other.back() ^= 1;
    EXPECT_FALSE(sound->IsSameSound(other.data(), static_cast<unsigned long>(other.size())));
    EXPECT_FALSE(sound->IsSameSound(wave.data(), static_cast<unsigned long>(wave.size() - 1)));
}

TEST(MMX_SoundBuffer, a_clip_over_a_whole_sound_covers_its_length_in_frames)
{
    auto sound = SoundOf(MMX_MakeWave(2.05));
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, 12));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetProperties().start, 0u);
    EXPECT_EQ(clip->GetProperties().stop, 25u); // 24.6 frames, the last one partly
    EXPECT_FLOAT_EQ(clip->GetProperties().out, 2.05f);
    EXPECT_EQ(MMX_SoundBuffer::Create(SoundOf("junk"), 12), nullptr);
    EXPECT_EQ(MMX_SoundBuffer::Create(nullptr, MMX_SoundBufferDesc()), nullptr);
}

TEST(MMX_SoundBuffer, a_description_is_corrected_when_the_clip_takes_it)
{
    struct Case
    {
        float in;
        std::uint32_t start, stop, loops;
        float wantIn;
        std::uint32_t wantStop, wantLoops;
    };
    auto sound = SoundOf(MMX_MakeWave(1.0));
    for (const Case& c : {Case{-1.0f, 5, 3, 0, 0.0f, 6, 1}, Case{0.5f, 5, 9, 3, 0.5f, 9, 3}}) {
        MMX_SoundBufferDesc desc;
        desc.in = c.in;
        desc.start = c.start;
        desc.stop = c.stop;
        desc.loopCount = c.loops;
        std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, desc));
        EXPECT_EQ(clip->GetProperties().in, c.wantIn);
        EXPECT_EQ(clip->GetProperties().stop, c.wantStop);
        EXPECT_EQ(clip->GetProperties().loopCount, c.wantLoops);
    }
}

// A pipe named as a sound would block for ever, /dev/zero never ends and a
// folder cannot be read: each is refused at once, and a real wave file loads.
TEST(MMX_SoundData, only_a_regular_file_is_imported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string root = folder.path().toStdString();
    ASSERT_EQ(mkfifo((root + "/pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((root + "/folder.wav").c_str(), 0700), 0);
    const std::string wave = MMX_MakeWave(0.1);
    std::ofstream(root + "/tone.wav", std::ios::binary) << wave;

    for (const std::string& path :
         {root + "/pipe.wav", std::string("/dev/zero"), root + "/folder.wav", root + "/missing.wav"}) {
        SCOPED_TRACE(path);
        MMX_SoundData sound;
        EXPECT_FALSE(sound.ImportFile_priv(PL_FileSpec(UT_String(path)), UT_String("s.wav")));
    }
    MMX_SoundData sound;
    EXPECT_TRUE(sound.ImportFile_priv(PL_FileSpec(UT_String(root + "/tone.wav")), UT_String("tone.wav")));
    unsigned long count = 0;
    sound.GetSoundDataPtr(count);
    EXPECT_EQ(count, wave.size());
}
