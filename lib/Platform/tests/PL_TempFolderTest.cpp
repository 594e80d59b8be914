/*
 * Checks the folder that hands out names for temporary files. Each PL_TempFolder works in a run
 * folder of its own below CelvaneTempDir in the data folder it was given, and that run folder does
 * not exist for callers until the first NewFile. That is also when leftovers of ended runs have
 * been cleared, so the cases look at the disk after NewFile, not after construction. The last case
 * uses the instance shared by the whole process, and the user's special folders.
 */
#include "PL_TempFolder.h"
#include "PL_TestTree.h"

#include <QStandardPaths>

namespace {

TEST(PL_TempFolder, the_first_names_count_up_and_taken_names_are_skipped)
{
    PL_TestTree tree;
    PL_TempFolder temp(tree.Spec("data"));
    EXPECT_FALSE(temp.Folder().IsValid());
    PL_FileSpec first, second, third;
    ASSERT_EQ(temp.NewFile(first), 0);
    // The first file has not been created yet, and still the second name is 2: names are counted,
    // not just looked up on disk.
    ASSERT_EQ(temp.NewFile(second), 0);
    EXPECT_EQ(first.GetName(true), UT_String("tmpfs_1.tmp"));
    EXPECT_EQ(second.GetName(true), UT_String("tmpfs_2.tmp"));
    EXPECT_FALSE(first.IsFile()); // the caller creates it

    PL_FileSpec folder = temp.Folder();
    EXPECT_TRUE(folder.IsFolder());
    // Up() changes the spec itself, so it is applied to a copy of the run folder.
    folder.Up();
    EXPECT_EQ(folder.GetFilePath(), tree.Spec("data/CelvaneTempDir").GetFilePath());

    // Another writer takes the next number; NewFile has to step over it from 3 to 4 rather than
    // return a name in use.
    std::ofstream(temp.Folder().GetUTF8Path() + "/tmpfs_3.tmp") << "taken";
    ASSERT_EQ(temp.NewFile(third), 0);
    EXPECT_EQ(third.GetName(true), UT_String("tmpfs_4.tmp"));
}

TEST(PL_TempFolder, leftovers_of_ended_runs_go_and_a_live_run_keeps_its_files)
{
    PL_TestTree tree;
    // Two kinds of leftover: a run folder with nested content, which needs a recursive removal,
    // and a loose file directly in CelvaneTempDir.
    tree.MakeFolder("data/CelvaneTempDir/run-old/sub");
    tree.MakeFile("data/CelvaneTempDir/run-old/sub/x");
    tree.MakeFile("data/CelvaneTempDir/tmpfs_1.tmp");

    PL_TempFolder live(tree.Spec("data"));
    PL_FileSpec liveFile;
    ASSERT_EQ(live.NewFile(liveFile), 0);
    std::ofstream(liveFile.GetUTF8Path()) << "in use";
    EXPECT_FALSE(tree.Exists("data/CelvaneTempDir/run-old"));
    EXPECT_FALSE(tree.Exists("data/CelvaneTempDir/tmpfs_1.tmp"));

    {
        // A second folder on the same data, while the first is still alive, does its own clearing.
        // It has to recognise the first one's run folder as in use, or liveFile would be deleted.
        PL_TempFolder other(tree.Spec("data"));
        PL_FileSpec otherFile;
        ASSERT_EQ(other.NewFile(otherFile), 0);
        // Counting starts anew in each run folder, so the names are equal and only the paths
        // differ.
        EXPECT_EQ(otherFile.GetName(true), UT_String("tmpfs_1.tmp"));
        EXPECT_NE(otherFile, liveFile);
        EXPECT_TRUE(liveFile.IsFile());
    }
    // Checked again after the block, because the end of the second object must not take the first
    // one's files with it.
    EXPECT_TRUE(liveFile.IsFile());
}

TEST(PL_TempFolder, a_data_folder_that_cannot_be_made_is_an_error)
{
    PL_TestTree tree;
    tree.MakeFile("file");
    // A plain file stands where a parent folder is needed, so creation fails even for the
    // superuser, whom permissions would not stop.
    PL_TempFolder temp(tree.Spec("file/data"));
    PL_FileSpec file(UT_String("/x"));
    EXPECT_NE(temp.NewFile(file), 0);
    EXPECT_FALSE(file.IsValid());
}

TEST(PL_TempFolder, temporary_files_and_special_folders_live_in_the_users_folders)
{
    PL_TestTree tree;
    PL_ScopedEnv home("HOME", tree.Path("home"));
    // A user-dirs.dirs file in the configuration folder can rename the desktop, music and other
    // folders. Pointing to a place without one leaves the default names expected below.
    PL_ScopedEnv config("XDG_CONFIG_HOME", tree.Path("home/.config"));
    PL_ScopedEnv data("XDG_DATA_HOME", tree.Path("home/.local/share"));

    // Temporary files go into the process's one temporary folder, placed in
    // the user's data folder by whichever case first wants a file: where it
    // goes is asked of the location, so that no earlier case changes it.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
              tree.Path("home/.local/share"));
    PL_FileSpec spec;
    ASSERT_EQ(spec.IFileSpec(PL_FileSpec::kTempFile), 0);
    // The number is left out of the comparison, since earlier cases in the process may already
    // have taken names from the shared instance.
    EXPECT_EQ(spec.GetName(true).substr(0, 6), UT_String("tmpfs_"));
    spec.Up();
    const PL_FileSpec run = PL_TempFolder::Instance().Folder();
    EXPECT_EQ(spec.GetFilePath(), run.GetFilePath());
    PL_FileSpec all = run;
    all.Up();
    EXPECT_EQ(all.GetName(true), UT_String("CelvaneTempDir"));

    struct Case
    {
        PL_FileSpec::SpecialFolderType type;
        const char* folder;
    } const cases[] = {{PL_FileSpec::kDesktopFolder, "home/Desktop"},
                       {PL_FileSpec::kDocumentsFolder, "home/Documents"},
                       {PL_FileSpec::kPicturesFolder, "home/Pictures"},
                       {PL_FileSpec::kMusicFolder, "home/Music"},
                       {PL_FileSpec::kMoviesFolder, "home/Videos"}};
    for (Case const& c : cases) {
        EXPECT_EQ(spec.IFileSpec(c.type), 0) << c.folder;
        EXPECT_EQ(spec.GetFilePath(), tree.Spec(c.folder).GetFilePath());
        // Nothing in this case makes these folders beforehand, so their existence shows that
        // asking for one also creates it.
        EXPECT_TRUE(spec.IsFolder()) << c.folder;
    }
    EXPECT_EQ(spec.InitUserDocumentsFolder(), 0);
    EXPECT_EQ(spec.GetFilePath(), tree.Spec("home/Documents").GetFilePath());
    // A value outside the folders listed above is refused, and the spec loses the Documents path
    // it held.
    EXPECT_EQ(spec.IFileSpec(static_cast<PL_FileSpec::SpecialFolderType>(7)), -1);
    EXPECT_FALSE(spec.IsValid());
}

} // namespace
