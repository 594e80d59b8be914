// Event sounds of an SWF export: sources taken to the SWF rate of their band,
// decoded whole and encoded as ADPCM that libavcodec decodes back to the
// source; a sound that cannot be decoded gives none and says so.

#include "FL_AvSwfDecoder.h"
#include "FL_ExportSound.h"
#include "MMX_SoundData.h"
#include "MMX_TestWave.h"
#include "UI_MessageLog.h"
#include "flaSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(FL_EventSound, RatesGoToTheirSwfBand)
{
    struct Case
    {
        unsigned long source;
        unsigned long swf;
    };
    for (Case c : {Case{8000, 5500}, Case{8250, 5500}, Case{8251, 11025}, Case{12000, 11025},
                   Case{16537, 11025}, Case{16538, 22050}, Case{22050, 22050}, Case{33075, 22050},
                   Case{33076, 44100}, Case{44100, 44100}, Case{48000, 44100}})
        EXPECT_EQ(FL_ExportSound::SwfRate(c.source), c.swf) << c.source;
}

TEST(FL_EventSound, SoundsAreConvertedToAdpcmAtTheirSwfRate)
{
    struct Case
    {
        int rate;
        int channels;
        unsigned swfRate;
    };
    for (Case c :
         {Case{48000, 2, 44100}, Case{8000, 1, 5500}, Case{12000, 1, 11025}, Case{22050, 2, 22050}}) {
        SCOPED_TRACE(c.rate);
        double const seconds = 0.5;
        UT_SharedPtr<MMX_SoundData> const sound =
            MMX_SoundOf(MMX_MakeWave(seconds, c.rate, c.channels, 440.0, 0.5), "tone.wav");
        std::unique_ptr<flaSound> converted(FL_ExportSound::ConvertSoundADPCM(sound));
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(converted->GetCompressFormat(), flaSound::eADPCM);
        EXPECT_EQ(converted->GetSampleRate(), c.swfRate);
        EXPECT_EQ(converted->GetChannels(), c.channels);
        EXPECT_EQ(converted->GetSampleSize(), 16);
        EXPECT_NEAR(converted->GetSampleCount(), seconds * c.swfRate, c.swfRate * 0.01);

        std::vector<short> const decoded = FL_AvDecodeSwfAdpcm(
            converted->GetSamplePtr(), static_cast<int>(converted->GetSize()), c.channels);
        ASSERT_GE(decoded.size(), std::size_t(converted->GetSampleCount()) * c.channels);
        // A 440 Hz tone at half level: the decoded sound is as loud.
        double sumSquares = 0.0;
        std::size_t const n = std::size_t(converted->GetSampleCount()) * c.channels;
        for (std::size_t i = 0; i < n; ++i)
            sumSquares += double(decoded[i]) * decoded[i];
        double const rms = std::sqrt(sumSquares / double(n));
        EXPECT_NEAR(rms, 0.5 * 32767 / std::sqrt(2.0), 1500.0);
    }
}

TEST(FL_EventSound, AnUndecodableSoundGivesNoneAndIsReported)
{
    UI_MessageLog log;
    UT_SharedPtr<MMX_SoundData> const sound = MMX_SoundOf(std::string(200, 'x'), "broken.wav");
    EXPECT_EQ(FL_ExportSound::ConvertSoundADPCM(sound), nullptr);
    ASSERT_FALSE(log.texts.isEmpty()) << "the decoding error is told";
    EXPECT_TRUE(log.texts.front().contains("broken.wav")) << log.texts.front().toStdString();
    log.texts.clear();
    EXPECT_EQ(FL_ExportSound::ConvertSoundADPCM(UT_SharedPtr<MMX_SoundData>()), nullptr);
    EXPECT_TRUE(log.texts.isEmpty());
}
