/*
 * Checks the records by which a file is found again after it was moved, renamed or copied along
 * with its project. GetSavableID turns an existing file into a block of bytes, and IFileSpec turns
 * the block back into a path, with or without a base file to resolve it against. The later cases
 * go below that pair: one fills a PL_SavableRecord by hand to control inode and creation time, the
 * other calls PL_FileLocator directly to see how far its search reaches.
 */
#include "PL_FileLocator.h"
#include "PL_FileSpec.h"
#include "PL_SavableRecord.h"

#include "PL_TestTree.h"

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>

#include <cstring>

namespace {

TEST(PL_SavableID, the_buffer_keeps_a_spare_byte)
{
    PL_FileSpec::SavableID id;
    EXPECT_TRUE(id.empty());
    id.assign("abc", 3);
    EXPECT_EQ(id.size(), 3u);
    // Four bytes are compared though the size is 3: a zero follows the content without being
    // counted. It has to move when the size changes, as the checks after both resizes show.
    EXPECT_EQ(std::memcmp(id.data(), "abc\0", 4), 0);
    id.resize(2);
    EXPECT_EQ(std::memcmp(id.data(), "ab\0", 3), 0);
    id.resize(5);
    EXPECT_EQ(id.size(), 5u);
    EXPECT_EQ(id.data()[5], 0);
    PL_FileSpec::SavableID copy = id;
    EXPECT_TRUE(copy == id);
}

TEST(PL_SavableID, a_record_finds_its_file_where_it_was_moved_or_renamed)
{
    PL_TestTree tree;
    tree.MakeFolder("project/sound");
    tree.MakeFolder("elsewhere/deeper");
    tree.MakeFile("project/sound/voice.wav");
    // The record is written once, at the first place, and never renewed. Each later lookup starts
    // from a path that no longer names the file.
    PL_FileSpec::SavableID id;
    ASSERT_EQ(tree.Spec("project/sound/voice.wav").GetSavableID(id, nullptr), 0);

    PL_FileSpec found;
    EXPECT_EQ(found.IFileSpec(id, nullptr), 0);
    EXPECT_EQ(found, tree.Spec("project/sound/voice.wav"));

    ASSERT_EQ(
        rename(tree.Path("project/sound/voice.wav").c_str(), tree.Path("project/sound/take2.wav").c_str()),
        0);
    EXPECT_EQ(found.IFileSpec(id, nullptr), 0);
    EXPECT_EQ(found, tree.Spec("project/sound/take2.wav"));

    // This move leaves the old folder altogether, so a search of the recorded folder alone would
    // miss the file.
    ASSERT_EQ(
        rename(tree.Path("project/sound/take2.wav").c_str(), tree.Path("elsewhere/deeper/v.wav").c_str()), 0);
    EXPECT_EQ(found.IFileSpec(id, nullptr), 0);
    EXPECT_EQ(found, tree.Spec("elsewhere/deeper/v.wav"));

    ASSERT_EQ(unlink(tree.Path("elsewhere/deeper/v.wav").c_str()), 0);
    // Once the file is gone the lookup gives ENOENT and also clears the spec, which until then
    // held the last place found.
    EXPECT_EQ(found.IFileSpec(id, nullptr), ENOENT);
    EXPECT_FALSE(found.IsValid());
}

// Moving a whole project keeps its files at the same place relative to it.
TEST(PL_SavableID, a_relative_record_follows_the_folder_it_was_made_from)
{
    PL_TestTree tree;
    tree.MakeFolder("a/Walk.qzpd/Sound");
    tree.MakeFile("a/Walk.qzpd/Walk.qzp");
    tree.MakeFile("a/Walk.qzpd/Sound/s.wav");
    const PL_FileSpec project = tree.Spec("a/Walk.qzpd/Walk.qzp");
    PL_FileSpec::SavableID id;
    // With the project file as base, the record can also be resolved by its place beside that
    // file, here Sound/s.wav.
    ASSERT_EQ(tree.Spec("a/Walk.qzpd/Sound/s.wav").GetSavableID(id, &project), 0);

    // A copy of the project elsewhere: its own sound is found, not the original.
    tree.MakeFolder("b/Walk.qzpd/Sound");
    tree.MakeFile("b/Walk.qzpd/Walk.qzp");
    tree.MakeFile("b/Walk.qzpd/Sound/s.wav");
    const PL_FileSpec copy = tree.Spec("b/Walk.qzpd/Walk.qzp");
    PL_FileSpec found;
    // The original still exists, yet the place relative to the given base wins over it. Without a
    // base, the same record leads back to the original under a.
    EXPECT_EQ(found.IFileSpec(id, &copy), 0);
    EXPECT_EQ(found, tree.Spec("b/Walk.qzpd/Sound/s.wav"));
    EXPECT_EQ(found.IFileSpec(id, nullptr), 0);
    EXPECT_EQ(found, tree.Spec("a/Walk.qzpd/Sound/s.wav"));
}

TEST(PL_SavableID, empty_unreadable_or_damaged_records_are_refused)
{
    PL_TestTree tree;
    tree.MakeFile("f");
    PL_FileSpec::SavableID id;
    // Given a path first, so that IsValid() being false shows that a failed lookup clears the
    // spec.
    PL_FileSpec spec(UT_String("/x"));
    EXPECT_EQ(spec.IFileSpec(id, nullptr), -1);
    EXPECT_FALSE(spec.IsValid());
    EXPECT_EQ(tree.Spec("missing").GetSavableID(id, nullptr), -1);

    ASSERT_EQ(tree.Spec("f").GetSavableID(id, nullptr), 0);
    const std::vector<unsigned char> good(id.data(), id.data() + id.size());
    // Tries every length from 0 to one byte short of the whole. Any nonzero answer will do,
    // because a record of no bytes gives -1 rather than an errno value.
    for (unsigned long cut = 0; cut < good.size(); ++cut) {
        PL_FileSpec::SavableID truncated(good.data(), cut);
        EXPECT_NE(spec.IFileSpec(truncated, nullptr), 0) << cut;
    }
    std::vector<unsigned char> huge = good;
    // With all four bytes 0xFF the length reads as 4294967295 in either byte order, far beyond the
    // bytes that follow.
    huge[29] = huge[30] = huge[31] = huge[32] = 0xFF; // path length 4 GiB
    EXPECT_EQ(spec.IFileSpec(PL_FileSpec::SavableID(huge.data(), huge.size()), nullptr), EINVAL);
    std::vector<unsigned char> trailing = good;
    // A complete record with one byte too many is refused as well: the size has to match exactly.
    trailing.push_back(0);
    EXPECT_EQ(spec.IFileSpec(PL_FileSpec::SavableID(trailing.data(), trailing.size()), nullptr), EINVAL);
    EXPECT_EQ(spec.IFileSpec(PL_FileSpec::SavableID("garbage!", 8), nullptr), EINVAL);
}

} // namespace

TEST(PL_SavableID, an_inode_passed_to_another_file_is_not_taken_for_the_lost_one)
{
    PL_TestTree tree;
    tree.MakeFile("newcomer");
    const std::string newcomer = tree.Spec("newcomer").GetUTF8Path();
    struct stat info;
    ASSERT_EQ(lstat(newcomer.c_str(), &info), 0);
    // Inode numbers are reused after a deletion, so the creation time is what tells two holders of
    // one number apart. Zero means the file system gave none, and the case has nothing to compare.
    const std::uint64_t birth = PL_FileLocator::BirthTime(newcomer);
    if (birth == 0)
        GTEST_SKIP() << "this file system keeps no creation times";

    // A record of a deleted item whose inode the newcomer now carries.
    PL_SavableRecord record;
    // Device and inode are the newcomer's, while the path names something never made. That leaves
    // the creation time, one unit off, as the only ground for refusal.
    record.device = info.st_dev;
    record.inode = info.st_ino;
    record.path = tree.Spec("deleted").GetUTF8Path();
    record.birthTime = birth + 1;
    PL_FileSpec::SavableID id;
    record.Write(id);
    PL_FileSpec spec;
    EXPECT_EQ(spec.IFileSpec(id, nullptr), ENOENT);

    record.birthTime = birth; // the same item, moved: found
    record.Write(id);
    EXPECT_EQ(spec.IFileSpec(id, nullptr), 0);
    EXPECT_EQ(spec.GetUTF8Path(), newcomer);
}

// The system's temporary folder is shared with every other program: a lost
// item is looked for among its own entries but not in the trees below them.
// The folder is /tmp itself, not TMPDIR, which a test run points at a folder
// of its own; everything made there goes again.
TEST(PL_SavableID, a_top_level_folder_is_searched_only_among_its_own_entries)
{
    const std::string top = "/tmp";
    QTemporaryDir tree(QString::fromStdString(top + "/PL_SavableID-XXXXXX"));
    ASSERT_TRUE(tree.isValid());
    const std::string root = tree.path().toStdString();
    // The folder's own name without "/tmp/": 4 characters and the slash are cut. Its random ending
    // keeps the names built from it apart from those of other runs.
    const std::string name = root.substr(top.size() + 1);

    ASSERT_TRUE(QDir(tree.path()).mkdir(QStringLiteral("deeper")));
    const std::string lost = root + "/deeper/lost";
    std::ofstream(lost) << "x";
    struct stat info;
    ASSERT_EQ(lstat(lost.c_str(), &info), 0);
    PL_FileLocator below;
    // Neither the hinted file nor its folder exists, so the nearest existing folder is /tmp. The
    // file lies two levels below it and must not be found.
    EXPECT_EQ(below.Find(info.st_dev, info.st_ino, top + "/" + name + "-gone/lost"), "");

    const std::string moved = top + "/" + name + "-moved";
    // A rename within one file system keeps the inode, so the device and inode read before still
    // describe the file, now a direct entry of /tmp.
    ASSERT_EQ(rename(lost.c_str(), moved.c_str()), 0);
    PL_FileLocator beside;
    EXPECT_EQ(beside.Find(info.st_dev, info.st_ino, top + "/" + name + "-lost"), moved);
    // The moved file lies outside the temporary tree, whose removal would not take it along.
    unlink(moved.c_str());
}
