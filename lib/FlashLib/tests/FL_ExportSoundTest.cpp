// The streamed sound of an exported movie: the streamed clips of a scene's
// range, mixed and written one ADPCM block per movie frame where they sound,
// each clip from its exact first sample; the movie decoded back by ffmpeg.

#include "FL_ExportSound.h"
#include "AS_CellIterator.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "FL_Adpcm.h"
#include "FL_AvSwfDecoder.h"
#include "FL_FfmpegStream.h"
#include "MMX_SoundBufferDataIterator.h"
#include "MMX_TestWave.h"
#include "PL_FileSpec.h"
#include "flaDump.h"
#include "flaMovie.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A project at 12 frames a second whose scene has a streamed sound element
// with a clip on frames 5 to 15 and an ordinary one with a clip on 0 to 30.
class StreamedSoundTest : public testing::Test
{
protected:
    StreamedSoundTest()
    {
        m_project.InitializeEmptyAnim(UT_String());
        CAnimationSetObj::s_pAS = &m_project;
        m_scene = m_project.GetCurrentDopeSheet();
        m_streamed = Level(u"Voice", MMX_MakeWave(2.0, 22050, 2, 440.0, 0.4), 5, 15);
        m_streamed->SetStreamed(true);
        m_event = Level(u"Music", MMX_MakeWave(3.0, 22050, 2, 220.0, 0.4), 0, 30);
    }
    ~StreamedSoundTest() override { CAnimationSetObj::s_pAS = nullptr; }

    AS_SoundLevel* Level(const char16_t* name, const std::string& wave, std::uint32_t start,
                         std::uint32_t stop)
    {
        AS_SoundLevel* level = AS_SoundLevel::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
        m_scene->AddLevel(level);
        auto sound = m_project.GetSoundFileManager()->CreateWithPtr(
            UT_String(name) + u".wav", reinterpret_cast<const unsigned char*>(wave.data()),
            static_cast<unsigned long>(wave.size()));
        MMX_SoundBufferDesc desc;
        desc.out = static_cast<float>(stop - start) / 12.0f;
        desc.start = start;
        desc.stop = stop;
        level->Import(sound, desc);
        return level;
    }
    AS_CellIterator Range(int top, int bottom)
    {
        AS_CellIterator iterator(m_scene, m_scene->GetSPCompositionOrder());
        iterator.BeginFullIteration(true);
        iterator.SetSelection(iterator.GetSelectionGroup(), top, 0, bottom, 0);
        return iterator;
    }
    // The streamed clip alone, as the player's format gives it.
    std::vector<short> Expected(unsigned frames)
    {
        MMX_SoundBufferDataIterator clip(m_streamed->GetBufferAt(5), 12);
        clip.Begin(22050, 16, 2);
        std::vector<short> samples(2u * frames);
        unsigned long got = frames;
        unsigned long total = 0;
        while (total < frames && clip.FillNextBuffer(samples.data() + 2 * total, got = frames - total))
            total += got;
        samples.resize(2u * total);
        return samples;
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_SoundLevel* m_streamed = nullptr;
    AS_SoundLevel* m_event = nullptr;
};

} // namespace

TEST(FL_ExportSound, a_short_block_is_padded_with_silence_to_its_frame)
{
    std::vector<short> samples;
    for (int i = 0; i < 100; ++i) {
        samples.push_back(static_cast<short>(8000 * std::sin(i * 0.1)));
        samples.push_back(static_cast<short>(-5000 * std::sin(i * 0.07)));
    }
    flaBuffer block;
    MakeADPCMBuffer(samples.data(), 100, 918, 2, block);
    ASSERT_GT(block.GetSize(), 0u);
    const std::vector<short> theirs =
        FL_AvDecodeSwfAdpcm(block.GetData(), static_cast<int>(block.GetSize()), 2);
    ASSERT_GE(theirs.size(), 2u * 918);
    EXPECT_LT(FL_RmsError(samples, theirs, samples.size()), 300.0);
    std::vector<short> tail(theirs.begin() + 2 * 150, theirs.begin() + 2 * 918);
    EXPECT_LT(FL_RmsError(std::vector<short>(tail.size(), 0), tail, tail.size()), 50.0) << "silence";
}

TEST_F(StreamedSoundTest, streamed_clips_of_a_range_sound_on_their_own_movie_frames)
{
    // Frames 2 to 29 after a two-frame preloader: scene frame f is movie
    // frame f - 2 + 2.
    flaMovie movie;
    movie.SetFrameSize(100, 100);
    movie.SetFrameRate(12);
    FL_ExportSound exporter(movie, 2);
    exporter.CollectStreamedSounds(Range(2, 29), 2, false);
    EXPECT_EQ(exporter.GetFirstFrame(), 2u);
    ASSERT_EQ(exporter.GetStreamColumn().size(), 1u);
    EXPECT_TRUE(exporter.AlreadyExportAsStream(m_streamed->GetBufferAt(5)));
    EXPECT_FALSE(exporter.AlreadyExportAsStream(m_event->GetBufferAt(0))) << "not streamed";

    exporter.ExportAllStreams(28);
    ASSERT_EQ(movie.GetFrameCount(), 30);
    constexpr unsigned kPerFrame = 22050 / 12;
    std::vector<int> sounding;
    for (int f = 0; f < movie.GetFrameCount(); ++f)
        if (const flaBuffer* block = movie.GetFrame(f)->GetStreamedSound()) {
            sounding.push_back(f);
            EXPECT_EQ(block->GetSampleCount(), kPerFrame);
        }
    // 18375 frames of clip in blocks of 1837: the eleventh holds the last 5,
    // padded with silence.
    ASSERT_EQ(sounding.size(), 11u);
    EXPECT_EQ(sounding.front(), 5);
    EXPECT_EQ(sounding.back(), 15);

    // The first block starts on the clip's first sample.
    const flaBuffer* first = movie.GetFrame(5)->GetStreamedSound();
    const std::vector<short> theirs =
        FL_AvDecodeSwfAdpcm(first->GetData(), static_cast<int>(first->GetSize()), 2);
    const std::vector<short> expected = Expected(kPerFrame);
    ASSERT_GE(theirs.size(), expected.size());
    EXPECT_LT(FL_RmsError(expected, theirs, expected.size()), 300.0);

    // ffmpeg reads the written movie's stream: the whole clip, then silence.
    QTemporaryDir folder;
    std::vector<short> decoded;
    ASSERT_NO_FATAL_FAILURE(
        FL_FfmpegDecodeStream(movie, folder.filePath(QStringLiteral("stream.swf")), decoded));
    std::vector<short> whole = Expected(11 * kPerFrame);
    ASSERT_EQ(whole.size(), 2u * 18375);
    whole.resize(2u * 11 * kPerFrame, 0);
    ASSERT_GE(decoded.size(), whole.size());
    EXPECT_LT(FL_RmsError(whole, decoded, whole.size()), 300.0);
}

TEST_F(StreamedSoundTest, a_scene_without_streamed_sound_writes_no_stream)
{
    m_streamed->SetStreamed(false);
    flaMovie movie;
    movie.SetFrameRate(12);
    FL_ExportSound exporter(movie, 0);
    exporter.CollectStreamedSounds(Range(0, 29), 0, false);
    EXPECT_TRUE(exporter.GetStreamColumn().empty());
    exporter.ExportAllStreams(30);
    EXPECT_EQ(movie.GetFrameCount(), 0) << "nothing to stream, no frames made";
}
