// Event sounds of an SWF export: sources taken to the SWF rate of their band,
// decoded whole and encoded as ADPCM that libavcodec decodes back to the
// source; a sound that cannot be decoded gives none and says so. The start
// records of a level's range: in and out points, loops, a stop when the loops
// outlast the range, the envelope scaled by the volume.

#include "FL_AvSwfDecoder.h"
#include "FL_ExportSound.h"
#include "MMX_EnvelopeDesc.h"
#include "MMX_SoundData.h"
#include "MMX_TestWave.h"
#include "UI_MessageLog.h"
#include "flaSound.h"
#include "flaSoundInfo.h"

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

TEST(FL_EventSound, StartsCarryTheRangeTheLoopsAndTheEnvelope)
{
    // 48 frames at 24 per second: two seconds of the clip from 0.5 s.
    FL_SoundStart start;
    start.soundId = 7;
    start.inPoint = 0.5;
    start.startFrame = 10;
    start.endFrame = 58;
    start.frameRate = 24.0;
    MMX_EnvelopeDesc envelope;
    flaSoundInfo info;
    FL_ExportSound::MakeSoundStart(start, envelope, info);
    EXPECT_EQ(info.GetSoundId(), 7);
    EXPECT_TRUE(info.HasInPoint());
    EXPECT_EQ(info.GetInPoint(), 22050u);
    EXPECT_EQ(info.GetOutPoint(), 2.5 * 44100);
    EXPECT_FALSE(info.HasLoops());
    EXPECT_FALSE(info.HasEnvelope()) << "full volume, no envelope";
    EXPECT_FALSE(FL_ExportSound::NeedsStopAtEnd(start)) << "played once";

    // Played once, the clip's own out point limits the range's.
    start.outPoint = 1.5;
    flaSoundInfo limited;
    FL_ExportSound::MakeSoundStart(start, envelope, limited);
    EXPECT_EQ(limited.GetOutPoint(), 1.5 * 44100);

    // Looping three times, the clip's out point holds; the loops outlast the
    // range (3 x 1 s = 72 frames past 48), so a stop goes at its end.
    start.loops = 3;
    start.outPoint = 1.5;
    flaSoundInfo looping;
    FL_ExportSound::MakeSoundStart(start, envelope, looping);
    EXPECT_EQ(looping.GetOutPoint(), 1.5 * 44100);
    EXPECT_EQ(looping.GetLoopCount(), 3u);
    EXPECT_TRUE(FL_ExportSound::NeedsStopAtEnd(start));
    start.loops = 2;
    start.outPoint = 0.9; // 2 x 0.4 s = 19 frames, within the range
    EXPECT_FALSE(FL_ExportSound::NeedsStopAtEnd(start));

    // Half volume without an envelope: one point at full level, halved.
    start.loops = 1;
    start.outPoint = 0.0;
    start.inPoint = 0.0;
    start.volume = 0.5f;
    flaSoundInfo quiet;
    FL_ExportSound::MakeSoundStart(start, envelope, quiet);
    EXPECT_FALSE(quiet.HasInPoint());
    ASSERT_EQ(quiet.GetEnvelopePointCount(), 1u);
    EXPECT_EQ(quiet.GetEnvelopePoint(0).position, 0u);
    EXPECT_EQ(quiet.GetEnvelopePoint(0).left, 16383);
    EXPECT_EQ(quiet.GetEnvelopePoint(0).right, 16383);

    // An envelope of the clip, scaled by the volume; full level is 32767.
    MMX_EnvelopeDesc ramp(20);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(ramp.AddPoint({0.1f * i, 0.1f * i, 1.0f}));
    start.volume = 1.0f;
    flaSoundInfo ramped;
    FL_ExportSound::MakeSoundStart(start, ramp, ramped);
    ASSERT_EQ(ramped.GetEnvelopePointCount(), 8u) << "at most 8 points";
    EXPECT_EQ(ramped.GetEnvelopePoint(0).right, 32767);
    EXPECT_EQ(ramped.GetEnvelopePoint(5).position, static_cast<unsigned>(0.5f * 44100.0));
    EXPECT_EQ(ramped.GetEnvelopePoint(5).left, static_cast<unsigned short>(std::trunc(0.5f * 32767.0)));
}

TEST(FL_EventSound, SampleCountsClampAtTheirLimits)
{
    EXPECT_EQ(FL_ExportSound::SamplesAt44k(-1.0), 0u);
    EXPECT_EQ(FL_ExportSound::SamplesAt44k(1.0), 44100u);
    EXPECT_EQ(FL_ExportSound::SamplesAt44k(1e9), 4294967295u);
}
