/*
 * Checks the store that keeps a project's sounds: import from a file, creation from bytes,
 * reopening by stored name, naming, saving and dropping. Sounds are shared by content, and the
 * handles still held outside decide what a save keeps. A save writes or removes files in the Sound
 * folder under the root directory, and AfterStoreCompleted then takes unused sounds off the list,
 * so the tests call the two in that order.
 */
#include "AS_SoundFileManager.h"
#include "DB_TempFolder.h"
#include "MMX_TestWave.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class SoundFileManagerTest : public ::testing::Test
{
protected:
    // m_folder is declared before m_sounds, so the folder exists when its path is handed over
    // here, and it outlives the manager.
    SoundFileManagerTest() { m_sounds.SetRootDirectory(m_folder.Spec()); }

    // The bytes need not be a wave: the naming test passes plain text and its names still count as
    // taken.
    UT_SharedPtr<MMX_SoundData> FromBytes(const std::string& name, const std::string& bytes)
    {
        return m_sounds.CreateWithPtr(UT_String(name), reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<unsigned long>(bytes.size()));
    }
    std::string Name(const UT_SharedPtr<MMX_SoundData>& sound) const { return sound->GetName().utf8(); }

    DB_TempFolder m_folder;
    AS_SoundFileManager m_sounds;
};

} // namespace

TEST_F(SoundFileManagerTest, a_file_imported_twice_is_one_sound_stored_once_byte_identical)
{
    const std::string wave = MMX_MakeWave(0.5);
    m_folder.Write("import/voice.wav", wave);
    auto first = m_sounds.CreateImportedFile(m_folder.Spec("import/voice.wav"));
    auto second = m_sounds.CreateImportedFile(m_folder.Spec("import/voice.wav"));
    ASSERT_TRUE(first);
    // This compares handles, not content: the second import must return the very object made by
    // the first.
    EXPECT_EQ(first, second);
    EXPECT_EQ(m_sounds.GetSounds().size(), 1u);

    m_sounds.SaveAllSoundFiles();
    EXPECT_EQ(m_folder.Read("Sound/voice.wav"), wave);
    // No waveform was computed: no cache is written.
    EXPECT_EQ(m_folder.List(),
              (std::vector<std::string>{"Sound/", "Sound/voice.wav", "import/", "import/voice.wav"}));
}

TEST_F(SoundFileManagerTest, equal_bytes_under_any_name_give_the_sound_already_there)
{
    const std::string wave = MMX_MakeWave(0.25);
    auto sound = FromBytes("a.wav", wave);
    EXPECT_EQ(FromBytes("b.wav", wave), sound);
    EXPECT_EQ(Name(sound), "a.wav");
    // Same name but different bytes, so a second sound is made and the number goes in before the
    // extension.
    auto other = FromBytes("a.wav", MMX_MakeWave(0.3));
    EXPECT_NE(other, sound);
    EXPECT_EQ(Name(other), "a 1.wav");
}

TEST_F(SoundFileManagerTest, names_taken_or_unfit_for_a_file_are_made_unique_inside_the_folder)
{
    struct Case
    {
        std::string asked, given;
    };
    // The returned handles are dropped at once, yet the names stay taken, because an unused sound
    // remains listed until a save has completed. "Sound" is taken too, so the fallback for unfit
    // names shows up with a number.
    for (const std::string taken : {"voice.wav", "voice 1.wav", "noext", ".hidden", "Sound"})
        FromBytes(taken, taken); // distinct bytes each
    for (const Case& c : {Case{"voice.wav", "voice 2.wav"}, Case{"noext", "noext 1"},
                          Case{".hidden", ".hidden 1"}, Case{"new.aiff", "new.aiff"}, Case{".", "Sound 1"},
                          Case{"..", "Sound 1"}, Case{"../../escape.wav", "Sound 1"}, Case{"", "Sound 1"}}) {
        UT_String name = UT_String(c.asked);
        // The argument is rewritten in place and nothing is reserved, which is why several cases
        // in a row can get "Sound 1". For voice.wav the plain name and number 1 are taken, which
        // leaves 2. The leading dot of .hidden does not start an extension, so its number goes at
        // the end.
        m_sounds.FindUniqueName(name);
        EXPECT_EQ(name.utf8(), c.given) << c.asked;
    }
}

TEST_F(SoundFileManagerTest, a_stored_name_that_leaves_the_sound_folder_is_refused)
{
    // These names are dot entries, contain a separator or are empty; each gives a null handle and
    // leaves no entry in the list.
    for (const char* name : {"..", ".", "../project.qzp", "a/b.wav", ""})
        EXPECT_FALSE(m_sounds.CreateOpenFile(UT_String(name))) << name;
    EXPECT_TRUE(m_sounds.GetSounds().empty());
}

TEST_F(SoundFileManagerTest, a_stored_sound_is_read_from_its_file_when_its_bytes_are_first_needed)
{
    const std::string wave = MMX_MakeWave(0.2);
    m_folder.Write("Sound/kept.wav", wave);
    auto sound = m_sounds.CreateOpenFile(UT_String("kept.wav"));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->IsOpened());
    // Asking again by name gives the same object, not a second sound on the same file.
    EXPECT_EQ(m_sounds.CreateOpenFile(UT_String("kept.wav")), sound);
    unsigned long count = 0;
    const unsigned char* bytes = sound->GetSoundDataPtr(count);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), count), wave);
}

TEST_F(SoundFileManagerTest, a_sound_nothing_uses_loses_its_files_on_save_and_leaves_the_list_after)
{
    auto kept = FromBytes("kept.wav", MMX_MakeWave(0.2));
    {
        // Saved while a clip held it.
        auto dropped = FromBytes("dropped.wav", MMX_MakeWave(0.3));
        EXPECT_TRUE(m_sounds.SaveAllSoundFiles());
        m_sounds.AfterStoreCompleted();
        // The three entries are the Sound folder itself and the two waves.
        ASSERT_EQ(m_folder.List().size(), 3u);
    }
    m_folder.Write("Sound/dropped.wff", "BINW");
    m_folder.Write("Sound/dropped.wav.wfc", "old cache");
    // The handle ended with the block above, so this save deletes the wave together with both side
    // files, one named after "dropped" and one after "dropped.wav".
    EXPECT_TRUE(m_sounds.SaveAllSoundFiles());
    m_sounds.AfterStoreCompleted();
    EXPECT_EQ(m_folder.List(), (std::vector<std::string>{"Sound/", "Sound/kept.wav"}));
    ASSERT_EQ(m_sounds.GetSounds().size(), 1u);
    EXPECT_EQ(m_sounds.GetSounds().front(), kept);
}

TEST_F(SoundFileManagerTest, a_file_that_cannot_be_read_as_a_sound_adds_nothing)
{
    m_folder.Write("junk.wav", "not a sound");
    // Unreadable content and an absent file are reported alike, by a null handle.
    EXPECT_FALSE(m_sounds.CreateImportedFile(m_folder.Spec("junk.wav")));
    EXPECT_FALSE(m_sounds.CreateImportedFile(m_folder.Spec("missing.wav")));
    EXPECT_TRUE(m_sounds.GetSounds().empty());
}

TEST(SoundFileManagerWithoutFolder, a_project_without_a_folder_writes_no_sound_anywhere)
{
    // Named for this process, so that a sound written where an empty
    // folder leads (the top of the file system) shows whatever was there.
    const std::string name = "unsaved-" + std::to_string(QCoreApplication::applicationPid()) + ".wav";
    const QString written = QStringLiteral("/Sound/") + QString::fromStdString(name);
    AS_SoundFileManager sounds;
    EXPECT_TRUE(sounds.SaveAllSoundFiles());
    const std::string wave = MMX_MakeWave(0.2);
    auto held = sounds.CreateWithPtr(UT_String(name), reinterpret_cast<const unsigned char*>(wave.data()),
                                     static_cast<unsigned long>(wave.size()));
    ASSERT_TRUE(held);
    EXPECT_FALSE(sounds.SaveAllSoundFiles()) << "a sound in use has nowhere to go";
    EXPECT_FALSE(QFileInfo::exists(written));
    // With its last handle gone the sound no longer has to be stored, so a save succeeds again
    // even without a folder.
    held.reset();
    EXPECT_TRUE(sounds.SaveAllSoundFiles());
}
