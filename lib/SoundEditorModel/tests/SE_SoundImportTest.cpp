// Sounds imported into the current project land between clips as clips with
// their waveform, the file being what the window's asker answers, and the
// mouths of a clip are what the asker's engine detects.

#include "MMX_SoundBuffer.h"
#include "PL_FileSpec.h"
#include "SE_TestAsker.h"
#include "SE_TestClips.h"
#include "SE_TestProject.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SoundEditorImport : public SE_TestProject
{
protected:
    // Writes a wave file of the given length into the fixture's temporary folder and returns its
    // spec. The file is closed before the spec is handed out, so the model reads complete bytes.
    PL_FileSpec WaveFile(const char* name, float seconds)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = SE_TestWaveBytes(seconds, 1);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        PL_FileSpec spec;
        spec.IFileSpec(UT_String(path));
        return spec;
    }

    // The folder and what was written into it are removed with the fixture, so no test sees
    // another one's files.
    QTemporaryDir folder;
    SE_TestAsker asker;
};

TEST_F(SoundEditorImport,
       an_imported_sound_lands_between_clips_shortened_before_the_next_one_with_its_waveform)
{
    SE_TestClips clips;
    clips.Add(20, 30);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    SE_TestSpy spy;
    model.AddObserver(&spy);
    // One second is 24 frames and would run past frame 20, where the existing clip starts, so the
    // stop is cut to 20. The new clip starts earlier and takes index 0.
    model.ImportSoundFile(15, WaveFile("voice.wav", 1.0f), asker);
    ASSERT_EQ(model.GetNbOfBuffer(), 2);
    EXPECT_EQ(std::pair(model.GetStartFrame(0), model.GetStopFrame(0)), std::pair(15L, 20L));
    EXPECT_TRUE(model.GetSoundBuffer(0)->IsDisplayable());
    UT_String name;
    model.GetFileName(0, name);
    EXPECT_EQ(name, UT_String("voice.wav"));
    // Frame 40 lies behind the last clip, so nothing shortens this one: two seconds are 48 frames,
    // and the stop is stored 49 frames after the start.
    model.ImportSoundFile(40, WaveFile("long.wav", 2.0f), asker);
    ASSERT_EQ(model.GetNbOfBuffer(), 3);
    EXPECT_EQ(std::pair(model.GetStartFrame(2), model.GetStopFrame(2)), std::pair(40L, 40L + 49));
    EXPECT_EQ(spy.bits, (std::vector<std::uint32_t>{4, 4}));
    EXPECT_EQ(asker.progressTitles.size(), 2u) << "each waveform under a progress window";
    EXPECT_GT(asker.progressSteps, 0) << "the waveform reports where it is";

    // A file that is no sound ends the import without a word.
    spy.bits.clear();
    const QString junk = folder.filePath("junk.wav");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a sound");
    file.close();
    PL_FileSpec spec;
    spec.IFileSpec(UT_String(junk));
    // Frame 100 is free, so it is the content of the file that ends the import and not the place.
    // No observer hears of it, not even with the 4 of a successful import.
    model.ImportSoundFile(100, spec, asker);
    EXPECT_EQ(model.GetNbOfBuffer(), 3);
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{});
}

TEST_F(SoundEditorImport,
       the_file_to_import_is_asked_of_the_window_in_the_music_folder_among_the_sound_formats)
{
    SE_TestClips clips;
    clips.Add(20, 30);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    SE_TestSpy spy;
    model.AddObserver(&spy);

    // Frame 25 is covered by the clip from 20 to 30, and the place is checked before the asker is
    // called.
    model.ImportSoundBuffer(25, asker);
    EXPECT_TRUE(asker.askedFolders.empty()) << "inside a clip nothing is asked";

    // Frame 2 is free, so the asker is called; it has no answer set yet, which counts as a
    // cancelled choice.
    model.ImportSoundBuffer(2, asker);
    ASSERT_EQ(asker.askedFolders.size(), 1u);
    PL_FileSpec music;
    music.IFileSpec(PL_FileSpec::kMusicFolder);
    EXPECT_EQ(asker.askedFolders[0].GetFilePath(), music.GetFilePath());
    EXPECT_NE(asker.askedFilters[0].utf8().find("*.wav"), std::string::npos) << asker.askedFilters[0].utf8();
    EXPECT_EQ(model.GetNbOfBuffer(), 1) << "cancelled: nothing imported";
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{});

    asker.answer = WaveFile("chosen.wav", 1.0f);
    model.ImportSoundBuffer(2, asker);
    ASSERT_EQ(model.GetNbOfBuffer(), 2);
    // A full second from frame 2 would end past 20, so the clip stops where its neighbour starts.
    EXPECT_EQ(std::pair(model.GetStartFrame(0), model.GetStopFrame(0)), std::pair(2L, 20L));
    UT_String name;
    model.GetFileName(0, name);
    EXPECT_EQ(name, UT_String("chosen.wav"));
    // A single 4 for the whole test: neither the refused frame nor the cancelled choice told the
    // observers anything.
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{4});
}

TEST_F(SoundEditorImport, the_mouths_of_a_clip_are_those_the_windows_engine_detects_at_the_projects_rate)
{
    SE_TestClips clips;
    clips.Add(10, 34, 1.0f);
    clips.Add(40, 50, 1.0f);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    EXPECT_FALSE(model.LipSyncExistAtFrame(12));
    // The code the test engine reports; it has to come back unchanged from GetLipSyncInfo below.
    asker.mouth = 5;
    model.ComputeLipSync(0, asker);
    // One entry shows that the engine ran once, for the one clip, and the value is the model's 24
    // frames a second.
    EXPECT_EQ(asker.lipSyncRates, std::vector<double>{24.0});
    EXPECT_TRUE(model.LipSyncExistAtFrame(12));
    EXPECT_FALSE(model.LipSyncExistAtFrame(45)) << "only the clip asked for";
    UT_String name;
    int code = 0;
    // Frame 33 is the last one the clip from 10 to 34 covers. The stop frame itself is outside, so
    // asking at 34 fails.
    ASSERT_TRUE(model.GetLipSyncInfo(33, name, code));
    EXPECT_EQ(code, 5);
    EXPECT_FALSE(model.GetLipSyncInfo(34, name, code));
}

} // namespace
