/*
 * Checks the settings store by writing through the free functions and reading back through them.
 * The fixture points both scopes at a fresh temporary folder before each of its tests and takes
 * the redirection away afterwards, so no test sees the user's real settings or another test's
 * values. Its helpers fill in the header and pick defaults that the tests do not store, which is
 * how a missing value is told from a stored one. Later tests look at the files on disk as well, to
 * cover batches, failed writes and damaged content.
 */
#include "UserSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const UT_String kCompany("Software/Test");
// Stands for "no entry": a read or write then means the value kept directly under the section, and
// a delete means the whole section.
const UT_String kNoEntry;

class UserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a valid folder the store would be pointed at meaningless paths, so the test
        // stops before redirecting it.
        ASSERT_TRUE(m_folders.isValid());
        UserSettings::SetStoreFolders(UT_String(m_folders.filePath("user")),
                                      UT_String(m_folders.filePath("machine")));
    }
    // The store folders are static state that outlives the fixture, while m_folders is deleted
    // with it; the redirection must not stay behind for the next test.
    void TearDown() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    // The default of -1 marks "nothing usable found", so a test that stores -1 would need another
    // default to prove anything.
    static int ReadInt(const char* section, const char* entry, int def = -1,
                       UserSettings::hKey scope = UserSettings::kUser)
    {
        return PL_ReadUserSetting(scope, kCompany, UT_String(section), UT_String(entry), def);
    }
    static UT_String ReadText(const char* section, const char* entry, const char* def = "default")
    {
        return PL_ReadUserSetting(UserSettings::kUser, kCompany, UT_String(section), UT_String(entry),
                                  UT_String(def));
    }
    static bool WriteInt(const char* section, const char* entry, int value,
                         UserSettings::hKey scope = UserSettings::kUser)
    {
        return PL_WriteUserSetting(scope, kCompany, UT_String(section), UT_String(entry), value);
    }
    static bool WriteText(const char* section, const char* entry, const char* value)
    {
        return PL_WriteUserSetting(UserSettings::kUser, kCompany, UT_String(section), UT_String(entry),
                                   UT_String(value));
    }

    QTemporaryDir m_folders;
};

TEST_F(UserSettingsTest, values_read_back_by_kind_and_other_kinds_give_the_default)
{
    EXPECT_TRUE(WriteInt("Animation", "frameRate", -24));
    EXPECT_TRUE(WriteText("General", "StyleSheet", "12"));
    // Quotes, a comma, an equals sign, a percent sign, an accented letter and a character outside
    // the basic Unicode plane: each could be lost if the store's escaping or encoding were
    // incomplete.
    EXPECT_TRUE(WriteText("Template", "name", "O'Brien, \"Ann\" = 100%; é 😀"));
    EXPECT_TRUE(WriteText("Template", "empty", ""));

    EXPECT_EQ(ReadInt("Animation", "frameRate"), -24);
    EXPECT_EQ(ReadText("General", "StyleSheet"), UT_String("12"));
    EXPECT_EQ(ReadText("Template", "name"), UT_String("O'Brien, \"Ann\" = 100%; é 😀"));
    // A stored empty text is a value. Were it treated as missing, this would read "default".
    EXPECT_EQ(ReadText("Template", "empty"), UT_String());

    // A text that looks like a number is still a text, and the reverse.
    EXPECT_EQ(ReadInt("General", "StyleSheet"), -1);
    // Kinds are kept apart in this direction too: the stored integer -24 does not come back as the
    // text "-24".
    EXPECT_EQ(ReadText("Animation", "frameRate"), UT_String("default"));
    // Missing sections and entries.
    EXPECT_EQ(ReadInt("Animation", "cameraWidth", 500), 500);
    EXPECT_EQ(ReadInt("Nowhere", "frameRate", 7), 7);
}

TEST_F(UserSettingsTest, a_section_holds_either_a_value_or_a_dictionary)
{
    // Top-level value, then an entry: the text is replaced by a dictionary with B only.
    ASSERT_TRUE(WriteText("S", "", "plain"));
    EXPECT_EQ(ReadText("S", ""), UT_String("plain"));
    // While the section holds a plain value it has no entries, so asking for one gives the
    // default.
    EXPECT_EQ(ReadText("S", "B"), UT_String("default"));
    ASSERT_TRUE(WriteInt("S", "B", 3));
    EXPECT_EQ(ReadText("S", ""), UT_String("default"));
    EXPECT_EQ(ReadInt("S", "B"), 3);

    // And back: a value under the section key drops the dictionary.
    ASSERT_TRUE(WriteInt("S", "", 9));
    EXPECT_EQ(ReadInt("S", ""), 9);
    EXPECT_EQ(ReadInt("S", "B"), -1);
}

TEST_F(UserSettingsTest, names_holding_slashes_stay_single_sections_and_entries)
{
    // The same entry under "UserPosition/" and "UserPosition". If the trailing slash were trimmed,
    // the second write would replace "a" with "b".
    ASSERT_TRUE(WriteText("UserPosition/", "My Layout", "a"));
    ASSERT_TRUE(WriteText("UserPosition", "My Layout", "b"));
    ASSERT_TRUE(WriteText("Recent Files List", "File1", "/x/a.qzp"));
    // Joined with a bare slash, "A/B" + "C" and "A" + "B/C" would both become A/B/C. The differing
    // values show that the two addresses stay distinct.
    ASSERT_TRUE(WriteText("A/B", "C", "abc"));
    ASSERT_TRUE(WriteText("A", "B/C", "a-bc"));
    // The entry name already looks like an escaped slash, so escaping must be undone exactly once
    // for it to be found again.
    ASSERT_TRUE(WriteText("A\\B", "%2F", "escaped"));
    ASSERT_TRUE(WriteText("General", "", "top"));

    EXPECT_EQ(ReadText("UserPosition/", "My Layout"), UT_String("a"));
    EXPECT_EQ(ReadText("UserPosition", "My Layout"), UT_String("b"));
    EXPECT_EQ(ReadText("Recent Files List", "File1"), UT_String("/x/a.qzp"));
    EXPECT_EQ(ReadText("A/B", "C"), UT_String("abc"));
    EXPECT_EQ(ReadText("A", "B/C"), UT_String("a-bc"));
    EXPECT_EQ(ReadText("A\\B", "%2F"), UT_String("escaped"));
    // The entry "B/C" must not make an entry "B" appear in section "A" as an intermediate level.
    EXPECT_EQ(ReadText("A", "B"), UT_String("default"));
    EXPECT_EQ(ReadText("General", ""), UT_String("top"));

    // Deleting "UserPosition/" leaves "UserPosition" alone.
    ASSERT_TRUE(PL_DeleteUserSetting(UserSettings::kUser, kCompany, UT_String("UserPosition/"), kNoEntry));
    EXPECT_EQ(ReadText("UserPosition/", "My Layout"), UT_String("default"));
    EXPECT_EQ(ReadText("UserPosition", "My Layout"), UT_String("b"));
}

TEST_F(UserSettingsTest, deleting_removes_an_entry_or_a_whole_section)
{
    ASSERT_TRUE(WriteInt("AnnoyingMessage", "IDS_A", 1));
    ASSERT_TRUE(WriteInt("AnnoyingMessage", "IDS_B", 1));
    ASSERT_TRUE(WriteText("Plain", "", "x"));

    // Deleting an entry that does not exist counts as success and leaves its neighbours alone.
    EXPECT_TRUE(PL_DeleteUserSetting(UserSettings::kUser, kCompany, UT_String("AnnoyingMessage"),
                                     UT_String("IDS_MISSING")));
    EXPECT_EQ(ReadInt("AnnoyingMessage", "IDS_A"), 1);
    EXPECT_EQ(ReadInt("AnnoyingMessage", "IDS_B"), 1);

    EXPECT_TRUE(PL_DeleteUserSetting(UserSettings::kUser, kCompany, UT_String("AnnoyingMessage"),
                                     UT_String("IDS_A")));
    EXPECT_EQ(ReadInt("AnnoyingMessage", "IDS_A"), -1);
    EXPECT_EQ(ReadInt("AnnoyingMessage", "IDS_B"), 1);

    // An entry of a plain value is left alone.
    EXPECT_TRUE(PL_DeleteUserSetting(UserSettings::kUser, kCompany, UT_String("Plain"), UT_String("x")));
    EXPECT_EQ(ReadText("Plain", ""), UT_String("x"));

    // With no entry named, the whole section goes, including IDS_B, which the earlier delete of
    // IDS_A had spared.
    EXPECT_TRUE(PL_DeleteUserSetting(UserSettings::kUser, kCompany, UT_String("AnnoyingMessage"), kNoEntry));
    EXPECT_EQ(ReadInt("AnnoyingMessage", "IDS_B"), -1);

    // An empty section deletes nothing.
    EXPECT_FALSE(PL_DeleteUserSetting(UserSettings::kUser, kCompany, UT_String(), kNoEntry));
    EXPECT_EQ(ReadText("Plain", ""), UT_String("x"));
}

TEST_F(UserSettingsTest, the_two_scopes_are_separate_files)
{
    ASSERT_TRUE(WriteInt("FirstRun", "", 0, UserSettings::kMachine));
    // The default is 1 and the stored value 0, so reading 0 proves that the value was found. The
    // user scope below gives its default of 1 because it never saw the write.
    EXPECT_EQ(ReadInt("FirstRun", "", 1, UserSettings::kMachine), 0);
    EXPECT_EQ(ReadInt("FirstRun", "", 1, UserSettings::kUser), 1);
    EXPECT_TRUE(QFile::exists(UserSettings::StoreFile(UserSettings::kMachine).ToQString()));
    // Reading the user scope just above must not have created its file.
    EXPECT_FALSE(QFile::exists(UserSettings::StoreFile(UserSettings::kUser).ToQString()));
    EXPECT_TRUE(
        UserSettings::StoreFile(UserSettings::kUser).ToQString().startsWith(m_folders.filePath("user")));
}

TEST_F(UserSettingsTest, a_write_that_cannot_reach_the_disk_returns_false)
{
    // A plain file where the store's folder should be: no user, not even the
    // superuser, can create the settings file below it.
    const QString blocked = m_folders.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked));
    // The obstacle bears the name of the subfolder the store would make below the folder it is
    // given, so that making it fails.
    QFile obstacle(blocked + "/Celvane");
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    // Both scopes get the blocked folder, because the writes below try the user's and the
    // machine's.
    UserSettings::SetStoreFolders(UT_String(blocked), UT_String(blocked));

    EXPECT_FALSE(WriteInt("Animation", "frameRate", 24));
    EXPECT_FALSE(WriteText("Animation", "", "x"));
    EXPECT_FALSE(PL_WriteUserBinarySetting(UserSettings::kMachine, kCompany, UT_String("B"), UT_String("b"),
                                           std::string("\x01", 1)));
    // The refused 24 must not linger in memory: the read gives the default 12, as if the write had
    // never been tried.
    EXPECT_EQ(ReadInt("Animation", "frameRate", 12), 12);
}

TEST_F(UserSettingsTest, a_batch_writes_its_scope_once_when_it_ends)
{
    const QString file = UserSettings::StoreFile(UserSettings::kUser).ToQString();
    {
        UserSettings::Batch batch(UserSettings::kUser);
        {
            UserSettings::Batch nested(UserSettings::kUser);
            EXPECT_TRUE(WriteInt("Animation", "frameRate", 24));
            // A nested Commit reports success although nothing has reached the disk yet; only the
            // outer batch can tell whether the write worked.
            EXPECT_TRUE(nested.Commit()); // left to the outer batch
        }
        EXPECT_TRUE(WriteText("General", "StyleSheet", "Dark"));
        // Values waiting in a batch are already visible to reads, even though the file does not
        // exist yet.
        EXPECT_EQ(ReadInt("Animation", "frameRate"), 24);
        EXPECT_FALSE(QFile::exists(file));
        // The other scope is not held.
        EXPECT_TRUE(WriteInt("Scanner", "dpi", 300, UserSettings::kMachine));
        EXPECT_TRUE(QFile::exists(UserSettings::StoreFile(UserSettings::kMachine).ToQString()));
    }
    // Nobody called Commit on the outer batch; the end of its scope did the writing.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ReadInt("Animation", "frameRate"), 24);
    EXPECT_EQ(ReadText("General", "StyleSheet"), UT_String("Dark"));
}

TEST_F(UserSettingsTest, a_batch_that_cannot_reach_the_disk_reports_it_on_commit)
{
    // Here the user folder itself is a plain file, so no settings file can be made below it.
    QFile obstacle(m_folders.filePath("user"));
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    UserSettings::Batch batch(UserSettings::kUser);
    // Inside a batch a write that will never reach the disk still returns true. Code that needs to
    // know must ask Commit, which gives false here.
    EXPECT_TRUE(WriteInt("Animation", "frameRate", 24));
    EXPECT_FALSE(batch.Commit());
}

TEST_F(UserSettingsTest, a_damaged_file_reads_as_defaults)
{
    const QString file = UserSettings::StoreFile(UserSettings::kUser).ToQString();
    // The store has written nothing yet, so the folder for its file has to be made by hand.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    static const char kGarbage[] = "\x00\xff[[[=\n[Animation\nframeRate=a,b,c\n=\n\x01\x02";
    // The text starts with a NUL, so its length comes from sizeof, less the closing NUL; strlen
    // would give 0 and an empty file.
    out.write(kGarbage, sizeof kGarbage - 1);
    out.close();

    // The damaged text does contain "frameRate", yet the integer read and the text read must both
    // fall back to their defaults.
    EXPECT_EQ(ReadInt("Animation", "frameRate", 12), 12);
    EXPECT_EQ(ReadText("Animation", "frameRate"), UT_String("default"));
}

TEST_F(UserSettingsTest, binary_values_are_hexadecimal_text)
{
    // The explicit length keeps the leading NUL byte, which would otherwise end the string at
    // once.
    const std::string bytes("\x00\x0A\xFF\x7F", 4);
    ASSERT_TRUE(PL_WriteUserBinarySetting(UserSettings::kUser, kCompany, UT_String("Shortcut"),
                                          UT_String("state"), bytes));
    // Each byte becomes two upper-case digits, so 4 bytes give 8 characters. The result is
    // ordinary text, which is why a text read can see it.
    EXPECT_EQ(ReadText("Shortcut", "state"), UT_String("000AFF7F"));
    EXPECT_EQ(PL_ReadUserBinarySetting(UserSettings::kUser, kCompany, UT_String("Shortcut"),
                                       UT_String("state"), std::string("d")),
              bytes);
    EXPECT_EQ(PL_ReadUserBinarySetting(UserSettings::kUser, kCompany, UT_String("Shortcut"),
                                       UT_String("missing"), std::string("d")),
              std::string("d"));
}

// These conversions need no store, so the test does without the fixture.
TEST(HexTextTest, bytes_and_hex_digits_convert_both_ways)
{
    EXPECT_EQ(ToHex(std::string("\x0A\xFF", 2)), UT_String("0AFF"));
    EXPECT_EQ(ToHex(std::string()), UT_String());
    EXPECT_EQ(FromHex(UT_String("0aff")), std::string("\x0A\xFF", 2));
    EXPECT_EQ(FromHex(UT_String("0AFF")), std::string("\x0A\xFF", 2));
    // Digits are taken in pairs and a last odd one is dropped: "abc" gives the byte AB, and "7"
    // below gives nothing.
    EXPECT_EQ(FromHex(UT_String("abc")), std::string("\xAB", 1));
    EXPECT_EQ(FromHex(UT_String("7")), std::string());
    // Not validated, but never more than one byte per pair.
    EXPECT_EQ(FromHex(UT_String("zz!!")).size(), 2u);
}

TEST_F(UserSettingsTest, a_stored_path_finds_its_file_and_a_deleted_one_reads_as_an_empty_spec)
{
    const QString path = m_folders.filePath("project.qzp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The braces matter: with parentheses this line would declare a function named spec that takes
    // a UT_String.
    const PL_FileSpec spec{UT_String(path)};
    const PL_FileSpec fallback{UT_String("/fallback")};

    ASSERT_TRUE(PL_WriteUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                        UT_String("Open"), spec));
    EXPECT_EQ(PL_ReadUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                     UT_String("Open"), fallback),
              spec);
    // Missing, or not binary data: the default.
    EXPECT_EQ(PL_ReadUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                     UT_String("Other"), fallback),
              fallback);
    // "/x" is stored as text but is not the hexadecimal data a path reference is made of, so the
    // path read gives its fallback.
    ASSERT_TRUE(WriteText("UserFilePath", "Text", "/x"));
    EXPECT_EQ(PL_ReadUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                     UT_String("Text"), fallback),
              fallback);

    // A file that cannot be read is not stored: the earlier value stays.
    EXPECT_TRUE(PL_WriteUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                        UT_String("Open"), PL_FileSpec(UT_String("/no/such/file"))));
    // The write above returned true although it stored nothing, so success does not prove that the
    // new path was taken.
    EXPECT_EQ(PL_ReadUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                     UT_String("Open"), fallback),
              spec);

    // Held open, the removed file's inode cannot pass to a new item that the
    // reference would then find in its place.
    const int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_TRUE(QFile::remove(path));
    // The reference is still stored but its file is gone. The result is an empty spec and not the
    // fallback, so callers have to test a path that was read even when they passed a good default.
    const PL_FileSpec gone = PL_ReadUserPathSetting(UserSettings::kUser, kCompany, UT_String("UserFilePath"),
                                                    UT_String("Open"), fallback);
    ::close(holder);
    EXPECT_FALSE(gone.IsValid());
}

} // namespace
