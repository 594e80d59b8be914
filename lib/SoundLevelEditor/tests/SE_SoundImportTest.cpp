// Sounds imported into the current project land between clips as clips with
// their waveform, and the mouths of a clip are detected frame by frame.

#include "CAnimationSetObj.h"
#include "MMX_SoundBuffer.h"
#include "PL_FileSpec.h"
#include "PR_TestStore.h"
#include "SE_TestClips.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SoundEditorImport : public PR_TestStore
{
protected:
    void SetUp() override
    {
        // The store is set up before the project and torn down after it, so the project is current
        // only while the store is there.
        PR_TestStore::SetUp();
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
    }
    void TearDown() override
    {
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }

    // Writes a mono sound of the given length into the temporary folder. It returns a value, so it
    // can only use EXPECT: ASSERT needs a void function.
    PL_FileSpec WaveFile(const char* name, float seconds)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = SE_TestWaveBytes(seconds, 1);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Closing flushes the bytes to disk before the import opens the file.
        file.close();
        PL_FileSpec spec;
        spec.IFileSpec(UT_String(path));
        return spec;
    }

    QTemporaryDir folder;
    CAnimationSetObj project;
};

TEST_F(SoundEditorImport,
       an_imported_sound_lands_between_clips_shortened_before_the_next_one_with_its_waveform)
{
    SE_TestClips clips;
    clips.Add(20, 30);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    SE_TestSpy spy;
    model.AddObserver(&spy);
    // One second needs more than the five frames free before the clip at 20, so the new clip is
    // cut to 15 to 20.
    model.ImportSoundFile(15, WaveFile("voice.wav", 1.0f), nullptr);
    ASSERT_EQ(model.GetNbOfBuffer(), 2);
    EXPECT_EQ(std::pair(model.GetStartFrame(0), model.GetStopFrame(0)), std::pair(15L, 20L));
    EXPECT_TRUE(model.GetSoundBuffer(0)->IsDisplayable());
    UT_String name;
    model.GetFileName(0, name);
    EXPECT_EQ(name, UT_String("voice.wav"));
    // Nothing follows frame 40, so the clip keeps its full length: 2 s at 24 frames are 48, and
    // the model adds one more.
    model.ImportSoundFile(40, WaveFile("long.wav", 2.0f), nullptr);
    ASSERT_EQ(model.GetNbOfBuffer(), 3);
    EXPECT_EQ(std::pair(model.GetStartFrame(2), model.GetStopFrame(2)), std::pair(40L, 40L + 49));
    // Observers hear of a successful import exactly once. The failed import below must send
    // nothing.
    EXPECT_EQ(spy.bits, (std::vector<std::uint32_t>{4, 4}));

    // A file that is no sound ends the import without a word.
    spy.bits.clear();
    const QString junk = folder.filePath("junk.wav");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a sound");
    file.close();
    PL_FileSpec spec;
    spec.IFileSpec(UT_String(junk));
    model.ImportSoundFile(100, spec, nullptr);
    EXPECT_EQ(model.GetNbOfBuffer(), 3);
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{});
}

TEST_F(SoundEditorImport, the_mouths_of_a_clip_are_detected_one_per_frame)
{
    SE_TestClips clips;
    clips.Add(10, 34, 1.0f);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    EXPECT_FALSE(model.LipSyncExistAtFrame(12));
    model.ComputeLipSync(0, nullptr);
    EXPECT_TRUE(model.LipSyncExistAtFrame(12));
    // Frames 10 to 33 make 24 codes. The stop frame 34 is exclusive and has none, as the last
    // check shows.
    EXPECT_EQ(clips.cells[0].CountLipSyncCodes(), 24u);
    UT_String name;
    int code = 0;
    ASSERT_TRUE(model.GetLipSyncInfo(33, name, code));
    // The detected mouth may vary with the sound, so the test asks only for a code in the range 1
    // to 8.
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 8);
    EXPECT_TRUE(clips.cells[0].LipSyncIsValid()) << "the engine's own codes";
    EXPECT_FALSE(model.GetLipSyncInfo(34, name, code));
}

} // namespace
