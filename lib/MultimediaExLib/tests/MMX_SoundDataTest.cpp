/*
 * Follows a sound's bytes from import or a stored file, through comparison and the waveform cache,
 * to saving and removal, and checks how clips are built over them. Files go into a temporary
 * folder for each test, and expected bytes are compared directly or against ffmpeg. A save takes
 * three steps in order: DoSave records the work in the journal shared through CDatabaseManager,
 * Execute carries it out, and CommitSave then marks the sound as stored. Reading is lazy and tried
 * once, so several tests depend on when a file appears on disk.
 */
#include "MMX_SoundData.h"
#include "CDatabaseManager.h"
#include "MMX_OutsideTools.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Read(const QString& path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the caller goes on.
void Write(const QString& path, const std::string& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

PL_FileSpec Spec(const QString& path)
{
    return PL_FileSpec(UT_String(path.toStdString()));
}

// A save: the journal is shared while the sounds are stored, then carried out.
bool Save(MMX_SoundData& sound, const QString& folder)
{
    bool saved = false;
    {
        // Both logs are held across DoSave and Execute, so that what DoSave records, and an abort
        // it signals, reach the journal examined here.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        saved = sound.DoSave(Spec(folder));
        // An aborted journal must not be executed, so its flag is tested first. The result of
        // DoSave comes last, so it does not keep the journal from running.
        saved = !journal->GetAbortFlag() && journal->Execute() && saved;
    }
    // Only after the journal has run are the files really there; committing earlier would mark a
    // sound as stored that is not.
    if (saved)
        sound.CommitSave();
    return saved;
}

// Gives the bytes to the cache reader as a file positioned at its start. The caller owns the
// returned waveform; bytes of neither known form give null.
MMX_SoundData::WaveForm* ReadCache(const std::string& bytes)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    MMX_SoundData::WaveForm* waveform = MMX_SoundData::ReadWaveForm(file);
    std::fclose(file);
    return waveform;
}

} // namespace

// The extension is what follows the last dot, in its own case, and the cache name puts wff in its
// place: a.b.wav gives a.b.wff. A name without a dot gets .wff added, and a name that is all
// extension leaves just .wff.
TEST(MMX_SoundData, names_give_the_extension_and_the_cache_file)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* cache;
    };
    for (const Case& c : {Case{"a.b.wav", "wav", "a.b.wff"}, Case{"sound", "", "sound.wff"},
                          Case{".wav", "wav", ".wff"}, Case{"voice.MP3", "MP3", "voice.wff"}}) {
        auto sound = MMX_SoundOf("x", c.name);
        EXPECT_EQ(sound->GetExtension().utf8(), c.extension);
        EXPECT_EQ(sound->GetWffFileName().utf8(), c.cache);
        EXPECT_EQ(sound->GetType(), 0);
    }
}

TEST(MMX_SoundData, cache_files_are_read_in_both_forms_and_nothing_else)
{
    // The four-letter tag alone is a valid cache with no pairs, which differs from the null of an
    // unknown file.
    std::unique_ptr<MMX_SoundData::WaveForm> empty(ReadCache("BINW"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    // After the tag, each byte is one signed level, left then right: ff is -1 and 80 is -128.
    std::unique_ptr<MMX_SoundData::WaveForm> binary(ReadCache(std::string("BINW\x01\xff\x7f\x80", 8)));
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(*binary, (MMX_SoundData::WaveForm{{1, -1}, {127, -128}}));
    // Text numbers are read as C literals and cut to a signed byte: 300 - 256 = 44, 0x10 is 16 and
    // 010 is octal 8. The 7 at the end has no partner and is dropped.
    std::unique_ptr<MMX_SoundData::WaveForm> text(ReadCache("TXTW 1 -1\n300 2 0x10 010 7"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, (MMX_SoundData::WaveForm{{1, -1}, {44, 2}, {16, 8}}));
    // Another tag, a tag cut short and an empty file.
    for (const std::string& other : {std::string("WAVE1234"), std::string("BIN"), std::string()})
        EXPECT_EQ(ReadCache(other), nullptr) << other;

    auto sound = MMX_SoundOf("x");
    sound->SetWFFData(new MMX_SoundData::WaveForm{{3, -4}, {-128, 127}});
    std::FILE* file = std::tmpfile();
    sound->WriteWaveForm(file);
    std::rewind(file);
    char bytes[16] = {};
    // Asks for 16 bytes so that anything written beyond the tag and the two pairs would be
    // counted.
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 8u);
    std::fclose(file);
    EXPECT_EQ(std::string(bytes, 8), std::string("BINW\x03\xfc\x80\x7f", 8));
}

// The order of the writes is the point here: the sound is opened while its folder is still empty,
// and the files appear only afterwards.
TEST(MMX_SoundData, a_stored_sound_reads_its_bytes_and_cache_when_first_needed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string wave = MMX_MakeWave(0.2);
    MMX_SoundData sound;
    // Succeeds without the file, because it only notes the name and the folder.
    ASSERT_TRUE(sound.OpenFile_priv(UT_String("late.wav"), Spec(folder.path())));
    PL_FileSpec stored;
    ASSERT_TRUE(sound.GetFileSpec(stored));
    EXPECT_EQ(stored.GetName(true).utf8(), "late.wav");
    // Nothing is read before the bytes are asked for.
    Write(folder.filePath("late.wav"), wave);
    // The cache holds levels that the wave itself would not give, so finding them shows that they
    // came from the file.
    Write(folder.filePath("late.wff"), "TXTW 5 6 7 8");
    EXPECT_TRUE(sound.IsSameSound(wave.data(), static_cast<unsigned long>(wave.size())));
    const MMX_SoundData::WaveForm* waveform = sound.LoadWFFData();
    ASSERT_NE(waveform, nullptr);
    EXPECT_EQ(*waveform, (MMX_SoundData::WaveForm{{5, 6}, {7, 8}}));

    // An empty cache file is not read at all; nor is the former "<name>.wfc".
    MMX_SoundData other;
    // Here the cache is empty and the former file holds a valid pair, so a null result shows that
    // neither was used.
    other.OpenFile_priv(UT_String("other.wav"), Spec(folder.path()));
    Write(folder.filePath("other.wav"), wave);
    Write(folder.filePath("other.wff"), "");
    Write(folder.filePath("other.wav.wfc"), "BINW\x01\x02");
    EXPECT_EQ(other.LoadWFFData(), nullptr);
    MMX_SoundData none;
    EXPECT_EQ(none.LoadWFFData(), nullptr);
}

// The first attempt to read settles the matter for the life of the object, whether or not bytes
// came, so a file that turns up later cannot change what the sound holds.
TEST(MMX_SoundData, a_failed_read_is_never_tried_again)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string root = folder.path().toStdString();
    ASSERT_EQ(mkfifo((root + "/pipe.wav").c_str(), 0600), 0);
    // A pipe cannot be read as a file: the read was tried, no bytes came.
    MMX_SoundData pipe;
    EXPECT_TRUE(pipe.ReadFile(PL_FileSpec(UT_String(root + "/pipe.wav"))));
    // Starts at 1 so that the 0 below must have been written by the call.
    unsigned long count = 1;
    EXPECT_EQ(pipe.GetSoundDataHandle(count), nullptr);
    EXPECT_EQ(count, 0u);
    Write(folder.filePath("real.wav"), MMX_MakeWave(0.1));
    // The file is good, so the refusal can only come from the earlier attempt.
    EXPECT_FALSE(pipe.ReadFile(Spec(folder.filePath("real.wav"))));

    // A missing or empty stored file: no bytes, and the later file is not read.
    MMX_SoundData missing;
    missing.OpenFile_priv(UT_String("missing.wav"), Spec(folder.path()));
    // This call is the first read, and it fails; the file written next comes too late for the
    // second call.
    EXPECT_EQ(missing.GetSoundDataHandle(count), nullptr);
    Write(folder.filePath("missing.wav"), MMX_MakeWave(0.1));
    EXPECT_EQ(missing.GetSoundDataHandle(count), nullptr);
    Write(folder.filePath("empty.wav"), "");
    MMX_SoundData empty;
    // An empty file uses up the attempt as well, and importing is refused after it just as reading
    // is.
    EXPECT_FALSE(empty.ReadFile(Spec(folder.filePath("empty.wav"))));
    EXPECT_FALSE(empty.ImportFile_priv(Spec(folder.filePath("real.wav")), UT_String("real.wav")));
}

// A pipe named as a sound would block for ever, /dev/zero never ends and a
// folder cannot be read: each is refused at once, and a real wave file loads.
TEST(MMX_SoundData, only_a_regular_file_is_imported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string root = folder.path().toStdString();
    ASSERT_EQ(mkfifo((root + "/pipe.wav").c_str(), 0600), 0);
    // The folder bears a sound's extension, so its name alone cannot be the reason it is refused.
    ASSERT_EQ(mkdir((root + "/folder.wav").c_str(), 0700), 0);
    const std::string wave = MMX_MakeWave(0.1);
    std::ofstream(root + "/tone.wav", std::ios::binary) << wave;

    for (const std::string& path :
         {root + "/pipe.wav", std::string("/dev/zero"), root + "/folder.wav", root + "/missing.wav"}) {
        SCOPED_TRACE(path);
        // A new sound for each path: a failed read is not repeated, so a shared one would refuse
        // the later paths for the wrong reason.
        MMX_SoundData sound;
        EXPECT_FALSE(sound.ImportFile_priv(PL_FileSpec(UT_String(path)), UT_String("s.wav")));
    }
    MMX_SoundData sound;
    EXPECT_TRUE(sound.ImportFile_priv(PL_FileSpec(UT_String(root + "/tone.wav")), UT_String("tone.wav")));
    unsigned long count = 0;
    EXPECT_NE(sound.GetSoundDataPtr(count), nullptr);
    EXPECT_EQ(count, wave.size());
    // Taking the pointer to the bytes leaves the sound locked.
    EXPECT_TRUE(sound.IsLocked());
}

// Equality means the same length and the same bytes. Appending needs bytes to append to, and a
// sound without any stays empty.
TEST(MMX_SoundData, bytes_are_compared_and_appended_only_to_bytes_there)
{
    const std::string wave = MMX_MakeWave(0.25);
    auto sound = MMX_SoundOf(wave);
    EXPECT_TRUE(sound->IsSameSound(wave.data(), static_cast<unsigned long>(wave.size())));
    std::string other = wave;
    // Changes a single bit in the last byte, so a comparison that stopped early or looked only at
    // the length would miss it.
    other.back() ^= 1;
    EXPECT_FALSE(sound->IsSameSound(other.data(), static_cast<unsigned long>(other.size())));
    EXPECT_FALSE(sound->IsSameSound(wave.data(), static_cast<unsigned long>(wave.size() - 1)));
    sound->AddData("more", 4);
    EXPECT_TRUE(sound->IsSameSound((wave + "more").data(), static_cast<unsigned long>(wave.size() + 4)));

    MMX_SoundData none;
    none.AddData("more", 4);
    unsigned long count = 0;
    EXPECT_EQ(none.GetSoundDataHandle(count), nullptr);
    MMX_SoundData::SoundFormat format;
    // There is no format until one is set or measured, and the call reports that by its result.
    EXPECT_FALSE(none.GetSoundFormat(format));
    format.sampleRate = 8000;
    none.SetSoundFormat(format);
    EXPECT_TRUE(none.GetSoundFormat(format));
    EXPECT_EQ(format.sampleRate, 8000u);
}

// The waveform is the top byte of each sample at 1500 frames a second, as
// ffmpeg resamples the file; it is saved once beside the sound.
TEST(MMX_SoundData, a_sound_is_saved_once_with_its_waveform_cache)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ifstream file(std::string(MMX_SOUND_FIXTURES) + "/tone.wav", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    auto sound = MMX_SoundOf(bytes, "voice.take.wav");
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, MMX_SoundBufferDesc()));
    // Must run before the save: it measures the format and builds the waveform that the save
    // writes as the cache.
    ASSERT_TRUE(clip->ComputeWaveForm());
    MMX_SoundData::SoundFormat format;
    ASSERT_TRUE(sound->GetSoundFormat(format));
    EXPECT_EQ(format.sampleRate, 44100u);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleSize, 16);
    // 1.5 s × 44100 frames; channels are not counted separately.
    EXPECT_EQ(format.sampleCount, 66150u);
    EXPECT_FLOAT_EQ(format.duration, 1.5f);

    ASSERT_TRUE(Save(*sound, folder.path()));
    EXPECT_TRUE(sound->IsOpened());
    EXPECT_EQ(Read(folder.filePath("voice.take.wav")), bytes);
    const std::string cache = Read(folder.filePath("voice.take.wff"));
    ASSERT_EQ(cache.substr(0, 4), "BINW");
    const std::vector<std::int16_t> theirs =
        MMX_DecodeWithFFmpeg(std::string(MMX_SOUND_FIXTURES) + "/tone.wav", 1500, 2);
    // After the 4-byte tag, each frame takes one byte per channel, so a pair is one frame: 1.5 s ×
    // 1500 = 2250.
    const std::size_t pairs = (cache.size() - 4) / 2;
    EXPECT_NEAR(double(pairs), 2250.0, 2.0);
    // The loop below stops two pairs before the end, so this is enough to keep its index into
    // ffmpeg's samples within range.
    ASSERT_GE(theirs.size() / 2, pairs - 2);
    // The lowest and highest level of the left channel, then of the right. They catch a wrong
    // scale or swapped channels, which would be harder to read from single differences.
    int extremes[4] = {0, 0, 0, 0};
    int theirExtremes[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i + 2 < pairs; ++i) {
        for (int ch = 0; ch < 2; ++ch) {
            const int ours = static_cast<signed char>(cache[4 + 2 * i + ch]);
            // The shift keeps the top byte of the 16-bit sample with its sign.
            const int reference = theirs[2 * i + ch] >> 8;
            EXPECT_NEAR(ours, reference, 2) << i << " " << ch;
            extremes[2 * ch] = std::min(extremes[2 * ch], ours);
            extremes[2 * ch + 1] = std::max(extremes[2 * ch + 1], ours);
            theirExtremes[2 * ch] = std::min(theirExtremes[2 * ch], reference);
            theirExtremes[2 * ch + 1] = std::max(theirExtremes[2 * ch + 1], reference);
        }
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(extremes[k], theirExtremes[k], 1) << k;
    // Left at half the full scale, right at a quarter.
    EXPECT_NEAR(extremes[1], 63, 2);
    // A quarter of 127 is about 31, and half of it about 63.
    EXPECT_NEAR(extremes[3], 31, 2);

    // Saving again rewrites neither file.
    Write(folder.filePath("voice.take.wff"), "BINW");
    // The cache was just cut to its bare tag; had this save written it again, the levels would be
    // back.
    ASSERT_TRUE(Save(*sound, folder.path()));
    EXPECT_EQ(Read(folder.filePath("voice.take.wff")), "BINW");
    // Also shows that saving leaves no temporary files behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"voice.take.wav", "voice.take.wff"}));
}

// Two failures at different points: first DoSave itself cannot write, then DoSave succeeds and the
// journal is aborted. In both the sound must not count as stored, and a later save must still
// work.
TEST(MMX_SoundData, a_save_that_cannot_write_fails_and_the_sound_stays_unsaved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The "folder" is a file: nothing can be written inside it.
    const QString blocked = folder.filePath("Sound");
    Write(blocked, "not a folder");
    auto sound = MMX_SoundOf(MMX_MakeWave(0.1));
    bool saved = true;
    {
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        saved = sound->DoSave(Spec(blocked));
        // The failure is reported in three ways: the result, the journal's abort flag and an entry
        // in the error log.
        EXPECT_TRUE(journal->GetAbortFlag());
        EXPECT_FALSE(errors->IsEmpty());
        journal->SetAbortFlag(false);
    }
    EXPECT_FALSE(saved);
    // Committing after a failed DoSave must change nothing.
    sound->CommitSave();
    EXPECT_FALSE(sound->IsOpened());
    EXPECT_EQ(Read(blocked), "not a folder");

    // A journal that fails after DoSave leaves the sound unsaved too.
    const QString real = folder.filePath("Real");
    QDir().mkdir(real);
    {
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        EXPECT_TRUE(sound->DoSave(Spec(real)));
        journal->SetAbortFlag(true);
        // An aborted journal refuses to run, so the helper's rule is followed here too: no
        // CommitSave after it.
        EXPECT_FALSE(journal->Execute());
    }
    EXPECT_FALSE(sound->IsOpened());
    // The same sound saves normally now, so the failed attempts left nothing behind that blocks
    // it.
    EXPECT_TRUE(Save(*sound, real));
    EXPECT_TRUE(sound->IsOpened());
}

// Removal goes through the journal like a save: RemoveFile records it and Execute carries it out.
// The files are the sound, its .wff and the former .wav.wfc; another sound in the folder stays.
TEST(MMX_SoundData, removing_a_stored_sound_deletes_its_file_and_both_caches)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string wave = MMX_MakeWave(0.1);
    Write(folder.filePath("gone.wav"), wave);
    Write(folder.filePath("gone.wff"), "BINW");
    Write(folder.filePath("gone.wav.wfc"), "old");
    Write(folder.filePath("kept.wav"), wave);
    MMX_SoundData sound;
    sound.OpenFile_priv(UT_String("gone.wav"), Spec(folder.path()));
    {
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        EXPECT_TRUE(sound.RemoveFile(Spec(folder.path())));
        EXPECT_TRUE(journal->Execute());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.wav"});
    // Its bytes were read before the file went.
    EXPECT_TRUE(sound.IsSameSound(wave.data(), static_cast<unsigned long>(wave.size())));
    // The stored file is gone, so a second removal fails, while a sound that was never stored has
    // nothing to delete and succeeds.
    EXPECT_FALSE(sound.RemoveFile(Spec(folder.path())));
    EXPECT_TRUE(MMX_SoundOf(wave)->RemoveFile(Spec(folder.path())));
}

// The length in scene frames is rounded up, so the end of the sound is not cut off: 2.05 s × 12 =
// 24.6 gives 25. The out point keeps the exact seconds.
TEST(MMX_SoundBuffer, a_clip_over_a_whole_sound_covers_its_length_in_frames)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(2.05));
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, 12));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetProperties().start, 0u);
    EXPECT_EQ(clip->GetProperties().stop, 25u); // 24.6 frames, the last one partly
    EXPECT_FLOAT_EQ(clip->GetProperties().out, 2.05f);
    // A sound that cannot be decoded, or no sound at all, gives no clip instead of an exception.
    EXPECT_EQ(MMX_SoundBuffer::Create(MMX_SoundOf("junk"), 12), nullptr);
    EXPECT_EQ(MMX_SoundBuffer::Create(nullptr, MMX_SoundBufferDesc()), nullptr);
}

// A clip never holds a description it could not play: the in point is at least 0, stop lies after
// start and there is at least one loop.
TEST(MMX_SoundBuffer, a_description_is_corrected_when_the_clip_takes_it)
{
    struct Case
    {
        float in;
        std::uint32_t start, stop, loops;
        float wantIn;
        std::uint32_t wantStop, wantLoops;
    };
    auto sound = MMX_SoundOf(MMX_MakeWave(1.0));
    // In the first case stop 3 lies before start 5 and becomes 5 + 1 = 6, in point -1 becomes 0
    // and no loops become one. The second is valid and must come through unchanged.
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
