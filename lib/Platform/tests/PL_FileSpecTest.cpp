/*
 * Exercises PL_FileSpec, the name validators and CanDeleteFile, first mostly on path text, then on
 * real items built below the root of a PL_TestTree. The operations tested answer 0 for success, -1
 * for a name or path refused as such, and an errno value when the file system is the obstacle.
 * Permission cases set modes with chmod and run the check through PL_RunUnprivileged, since the
 * superuser is not bound by those bits. Modes are set after the items are made, because a
 * read-only folder would not take new ones.
 */
#include "PL_FileSpec.h"
#include "PL_TestTree.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Sorted, because a folder lists its entries in no set order and the tests compare against a fixed
// list.
std::vector<std::string> Names(PL_FileSpec const& folder)
{
    std::vector<std::string> names;
    for (PL_FileSpec const& item : folder)
        names.push_back(item.GetName(true).utf8());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- Paths and names ---------------------------------------------------------

TEST(PL_FileSpecPaths, text_must_be_absolute_and_loses_its_trailing_slashes)
{
    struct Case
    {
        const char* text;
        int result;
        const char* path;
    } const cases[] = {
        {"/Users/a/", 0, "/Users/a"},
        {"/Users/a//", 0, "/Users/a"},
        {"/Users/a", 0, "/Users/a"},
        {"Users/a", -1, ""},
        {"", -1, ""},
        {"/", -1, ""},
    };
    for (Case const& c : cases) {
        // Starts from a valid path so that a refused text is seen to clear the spec: after
        // "Users/a" the path is empty, not "/old".
        PL_FileSpec spec(UT_String("/old"));
        EXPECT_EQ(spec.IFileSpec(UT_String(c.text)), c.result) << c.text;
        EXPECT_EQ(spec.GetFilePath(), UT_String(c.path)) << c.text;
        EXPECT_EQ(spec.IsValid(), *c.path != 0) << c.text;
    }
}

// From "/Users" the parent would be the root, which a spec cannot hold, so Up answers -1 and
// leaves the path as it was.
TEST(PL_FileSpecPaths, up_stops_before_the_root)
{
    PL_FileSpec spec(UT_String("/Users/a"));
    EXPECT_EQ(spec.Up(), 0);
    EXPECT_EQ(spec.GetFilePath(), UT_String("/Users"));
    EXPECT_EQ(spec.Up(), -1);
    EXPECT_EQ(spec.GetFilePath(), UT_String("/Users"));
    PL_FileSpec empty;
    EXPECT_EQ(empty.Up(), -1);
}

TEST(PL_FileSpecPaths, names_and_extensions_come_from_the_last_component)
{
    // The last dot of the last component splits the name, with two exceptions to watch: a leading
    // dot starts no extension (".profile" is all stem), and a dot in a folder name does not count
    // ("/x.y/a"). A final dot leaves the stem "a" and an empty extension.
    struct Case
    {
        const char* path;
        const char* name;
        const char* stem;
        const char* extension;
    } const cases[] = {
        {"/x/.profile", ".profile", ".profile", ""},
        {"/x/a.b.c", "a.b.c", "a.b", "c"},
        {"/x/a", "a", "a", ""},
        {"/x.y/a", "a", "a", ""},
        {"/x/a.", "a.", "a", ""},
    };
    for (Case const& c : cases) {
        PL_FileSpec spec(UT_String(c.path));
        EXPECT_EQ(spec.GetName(true), UT_String(c.name)) << c.path;
        EXPECT_EQ(spec.GetName(false), UT_String(c.stem)) << c.path;
        EXPECT_EQ(spec.GetExtension(), UT_String(c.extension)) << c.path;
    }
    EXPECT_TRUE(PL_FileSpec(UT_String("/x/a.qzp")).HasExtension(UT_String("qzp")));
    EXPECT_FALSE(PL_FileSpec(UT_String("/x/a.QZP")).HasExtension(UT_String("qzp")));
}

TEST(PL_FileSpecPaths, set_extension_replaces_removes_or_appends_it)
{
    // Follows the same splitting rule: "a.b.c" with "d" changes the last part alone, and
    // ".profile" has no extension to replace, so "x" is appended. An empty extension takes the dot
    // away too.
    struct Case
    {
        const char* path;
        const char* extension;
        const char* result;
    } const cases[] = {
        {"/x/a.txt", "", "/x/a"},      {"/x/a", "qzp", "/x/a.qzp"},
        {"/x/a.b.c", "d", "/x/a.b.d"}, {"/x/.profile", "x", "/x/.profile.x"},
        {"/x.y/a", "z", "/x.y/a.z"},   {"/x/a", "", "/x/a"},
    };
    for (Case const& c : cases) {
        PL_FileSpec spec(UT_String(c.path));
        spec.SetExtension(UT_String(c.extension));
        EXPECT_EQ(spec.GetFilePath(), UT_String(c.result)) << c.path << " " << c.extension;
    }
    PL_FileSpec empty;
    empty.SetExtension(UT_String("qzp"));
    empty.AddExtension(UT_String("qzp"));
    EXPECT_FALSE(empty.IsValid());

    // AddExtension keeps the extension already there, unlike SetExtension, and an empty text adds
    // nothing, not even a dot.
    PL_FileSpec spec(UT_String("/x/Walk.old"));
    spec.AddExtension(UT_String("qzpd"));
    spec.AddExtension(UT_String(""));
    EXPECT_EQ(spec.GetFilePath(), UT_String("/x/Walk.old.qzpd"));
}

TEST(PL_FileSpecPaths, add_appends_only_good_names_to_existing_folders)
{
    PL_TestTree tree;
    tree.MakeFile("file");
    // The two lengths sit on either side of the limit of 255. The letter is one byte in UTF-8, so
    // the count is the same in characters and in bytes.
    const UT_String longest(255, u'n');
    const UT_String tooLong(256, u'n');
    for (UT_String const& bad : {UT_String("a:b"), UT_String("a/b"), UT_String("a\\b"), UT_String("a*"),
                                 UT_String("a?"), UT_String(""), UT_String("."), UT_String(".."), tooLong}) {
        PL_FileSpec folder(UT_String(tree.Root()));
        EXPECT_EQ(folder.Add(bad), -1) << bad.utf8();
        EXPECT_EQ(folder.GetFilePath(), UT_String(tree.Root()));
    }
    PL_FileSpec file = tree.Spec("file");
    EXPECT_EQ(file.Add(UT_String("x")), -1);
    PL_FileSpec missing = tree.Spec("missing");
    EXPECT_EQ(missing.Add(UT_String("x")), -1);

    PL_FileSpec folder(UT_String(tree.Root()));
    // The item does not exist; Add needs the folder on disk but not the thing it names.
    EXPECT_EQ(folder.Add(longest), 0);
    EXPECT_EQ(folder.GetName(true), longest);
}

TEST(PL_FileSpecPaths, specs_order_by_their_path_text)
{
    // "/a/z/" loses its slash and equals "/a/z", so four texts make three specs. Capitals sort
    // first because "B" (66) comes before "a" (97) and "b" (98) by character code.
    std::set<PL_FileSpec> specs{PL_FileSpec(UT_String("/b")), PL_FileSpec(UT_String("/a/z")),
                                PL_FileSpec(UT_String("/B")), PL_FileSpec(UT_String("/a/z/"))};
    ASSERT_EQ(specs.size(), 3u);
    EXPECT_EQ(specs.begin()->GetFilePath(), UT_String("/B"));
    EXPECT_EQ(specs.rbegin()->GetFilePath(), UT_String("/b"));
}

TEST(PL_FileSpecPaths, names_with_forbidden_characters_or_too_long_are_refused)
{
    // An empty name passes this validator, although Add and Rename refuse it.
    EXPECT_TRUE(ValidateXRVName(UT_String("Scene 12 walk")));
    EXPECT_TRUE(ValidateXRVName(UT_String("")));
    EXPECT_TRUE(ValidateXRVName(UT_String(255, u'a')));
    EXPECT_FALSE(ValidateXRVName(UT_String(256, u'a')));
    for (char16_t c : std::u16string(u"\\/:*?\"<>|")) {
        UT_String name = UT_String("ab") + c;
        EXPECT_FALSE(ValidateXRVName(name)) << name.utf8();
        EXPECT_FALSE(ValidateFileName(name)) << name.utf8();
    }
}

TEST(PL_FileSpecPaths, a_path_the_file_system_cannot_carry_has_no_8_bit_form)
{
    // A lone surrogate has no UTF-8 form. The spec is still valid as text, but its 8-bit path is
    // empty, and the calls that need the file system must fail instead of acting on that empty
    // path.
    PL_FileSpec spec(UT_String("/tmp/a") + char16_t(0xD800));
    EXPECT_TRUE(spec.IsValid());
    EXPECT_EQ(spec.GetUTF8Path(), "");
    EXPECT_NE(spec.TestAccess(false), 0);
    EXPECT_EQ(spec.get_fs("rb"), nullptr);
    EXPECT_NE(spec.CreateFolder(), 0);
    EXPECT_EQ(PL_FileSpec(UT_String("/tmp/\u00e9t\u00e9")).GetUTF8Path(), "/tmp/\xc3\xa9t\xc3\xa9");
}

// ---- Files and folders -------------------------------------------------------

TEST(PL_FileSpecFiles, tests_times_and_lengths_describe_the_item)
{
    PL_TestTree tree;
    tree.MakeFile("a.txt", "hello");
    tree.MakeFolder("dir");
    PL_FileSpec file = tree.Spec("a.txt");
    EXPECT_TRUE(file.IsFile());
    EXPECT_FALSE(file.IsFolder());
    EXPECT_TRUE(tree.Spec("dir").IsFolder());
    EXPECT_FALSE(tree.Spec("dir").IsFile());
    EXPECT_EQ(file.TestAccess(true), 0);
    EXPECT_EQ(tree.Spec("missing").TestAccess(false), ENOENT);
    EXPECT_EQ(file.GetFileLength(), 5);
    // A missing item has length 0, as an empty file does, so the length cannot tell them apart;
    // TestAccess can.
    EXPECT_EQ(tree.Spec("missing").GetFileLength(), 0);

    // The first time is the last access, the second the last modification. utimensat cannot set
    // the change time, which the kernel moves to the present, so `changed` has to come out later
    // than the modification time given here.
    const timespec times[2] = {{1000, 0}, {1234567890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tree.Path("a.txt").c_str(), times, 0), 0);
    std::int64_t changed = 0, modified = 0;
    EXPECT_EQ(file.GetFileTime(changed, modified), 0);
    EXPECT_EQ(modified, 1234567890);
    EXPECT_GT(changed, 1234567890);
    EXPECT_EQ(tree.Spec("missing").GetFileTime(changed, modified), ENOENT);
}

TEST(PL_FileSpecFiles, lengths_past_4_gib_are_whole)
{
    PL_TestTree tree;
    tree.MakeFile("big", "");
    // 5 * 2^30 + 7 is 5368709127. Cut to 32 bits it would read 1073741831, so a narrow length
    // anywhere on the way shows up.
    const off_t length = (off_t(5) << 30) + 7;
    ASSERT_EQ(truncate(tree.Path("big").c_str(), length), 0); // sparse: takes no space
    EXPECT_EQ(tree.Spec("big").GetFileLength(), std::int64_t(length));
}

TEST(PL_FileSpecFiles, files_open_through_the_spec)
{
    PL_TestTree tree;
    PL_FileSpec file = tree.Spec("data.bin");
    std::FILE* out = file.get_fs("w+b");
    ASSERT_NE(out, nullptr);
    std::fputs("abc", out);
    // Closing writes out the buffered text; the stream opened below would otherwise find the file
    // still empty.
    std::fclose(out);
    std::ifstream in;
    file.get_fstream(in, std::ios::in | std::ios::binary);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(tree.Spec("missing").get_fs("rb"), nullptr);
    std::ifstream none;
    PL_FileSpec().get_fstream(none, std::ios::in);
    EXPECT_FALSE(none.is_open());
    EXPECT_TRUE(none.fail());
}

TEST(PL_FileSpecFiles, create_folder_makes_the_missing_parents)
{
    PL_TestTree tree;
    EXPECT_EQ(tree.Spec("a/b/c").CreateFolder(), 0);
    EXPECT_TRUE(tree.Spec("a/b/c").IsFolder());
    EXPECT_EQ(tree.Spec("a/b/c").CreateFolder(), 0);
    tree.MakeFile("file");
    // A folder that already exists is success, but a file in the way is ENOTDIR, whether it is the
    // target itself or one of its parents.
    EXPECT_EQ(tree.Spec("file").CreateFolder(), ENOTDIR);
    EXPECT_EQ(tree.Spec("file/x").CreateFolder(), ENOTDIR);
}

TEST(PL_FileSpecFiles, delete_removes_a_whole_tree_and_a_missing_item_is_no_error)
{
    PL_TestTree tree;
    tree.MakeFolder("top/a/b/c");
    tree.MakeFile("top/a/b/c/deep");
    tree.MakeFile("top/a/.hidden");
    tree.MakeFile("top/file");
    EXPECT_EQ(tree.Spec("top").Delete(), 0);
    EXPECT_FALSE(tree.Exists("top"));
    EXPECT_EQ(tree.Spec("top").Delete(), 0);
    // Missing parents and an empty spec count as already deleted too, so a caller need not test
    // for existence first.
    EXPECT_EQ(tree.Spec("nowhere/at/all").Delete(), 0);
    EXPECT_EQ(PL_FileSpec().Delete(), 0);
}

// top/
//   link  -> ../outside      (a folder link)
//   flink -> ../outside/keep (a file link)
// outside/keep
TEST(PL_FileSpecFiles, delete_removes_links_but_never_what_they_point_to)
{
    PL_TestTree tree;
    tree.MakeFolder("top");
    tree.MakeFolder("outside");
    tree.MakeFile("outside/keep");
    // The target is relative to the folder holding the link, so from top/ it reaches outside/. If
    // Delete followed the link while emptying top, outside/keep would be gone at the end.
    ASSERT_EQ(symlink("../outside", tree.Path("top/link").c_str()), 0);
    ASSERT_EQ(symlink("../outside/keep", tree.Path("top/flink").c_str()), 0);
    ASSERT_EQ(symlink("../outside", tree.Path("alias").c_str()), 0);

    EXPECT_EQ(tree.Spec("top").Delete(), 0);
    EXPECT_FALSE(tree.Exists("top"));
    EXPECT_EQ(tree.Spec("alias").Delete(), 0);
    EXPECT_FALSE(tree.Exists("alias"));
    EXPECT_TRUE(tree.Exists("outside/keep"));
}

TEST(PL_FileSpecFiles, delete_reports_the_first_error)
{
    PL_TestTree tree;
    tree.MakeFolder("top/locked");
    tree.MakeFile("top/locked/file");
    // Removing a file needs write permission on the folder that holds it, not on the file. With
    // top open to everyone, locked is the one obstacle, and its EACCES is what Delete has to hand
    // back.
    chmod(tree.Path("top/locked").c_str(), 0555);
    chmod(tree.Path("top").c_str(), 0777);
    const std::string top = tree.Path("top");
    EXPECT_TRUE(PL_RunUnprivileged([&] { return PL_FileSpec(UT_String(top)).Delete() == EACCES; }));
    EXPECT_TRUE(tree.Exists("top/locked/file"));
    chmod(tree.Path("top/locked").c_str(), 0755);

    // Deleting needs no read permission on a file; a folder that cannot be
    // listed is an error, not a success.
    tree.MakeFile("top/secret");
    chmod(tree.Path("top/secret").c_str(), 0);
    tree.MakeFolder("top/unlisted");
    tree.MakeFile("top/unlisted/inner");
    // Mode 0333 allows writing and searching but not listing. The inner file can therefore be
    // deleted by its known path, while deleting the folder fails with EACCES even though it is
    // empty by then. The && chain keeps that order.
    chmod(tree.Path("top/unlisted").c_str(), 0333);
    const std::string secret = tree.Path("top/secret");
    const std::string unlisted = tree.Path("top/unlisted");
    EXPECT_TRUE(PL_RunUnprivileged([&] {
        return PL_FileSpec(UT_String(secret)).Delete() == 0 &&
               PL_FileSpec(UT_String(unlisted + "/inner")).Delete() == 0 &&
               PL_FileSpec(UT_String(unlisted)).Delete() == EACCES;
    }));
    EXPECT_FALSE(tree.Exists("top/secret"));
    EXPECT_TRUE(tree.Exists("top/unlisted"));
}

TEST(PL_FileSpecFiles, rename_stays_in_the_folder_and_the_spec_keeps_its_path)
{
    PL_TestTree tree;
    tree.MakeFile("old.txt", "data");
    PL_FileSpec spec = tree.Spec("old.txt");
    EXPECT_EQ(spec.Rename(UT_String("new.txt")), 0);
    // The spec now names an item that is gone; a caller that wants the renamed item has to build a
    // new spec.
    EXPECT_EQ(spec.GetFilePath(), tree.Spec("old.txt").GetFilePath());
    EXPECT_FALSE(tree.Exists("old.txt"));
    EXPECT_TRUE(tree.Exists("new.txt"));
    tree.MakeFolder("Walk");
    EXPECT_EQ(tree.Spec("Walk").Rename(UT_String("Walk.qzpd")), 0);
    EXPECT_TRUE(tree.Spec("Walk.qzpd").IsFolder());
}

TEST(PL_FileSpecFiles, rename_refuses_bad_names_missing_items_and_taken_names)
{
    PL_TestTree tree;
    tree.MakeFile("a", "first");
    tree.MakeFile("b", "second");
    for (const char* bad : {"", "x:y", "x/y", "x\\y", "x*", "x?"})
        EXPECT_EQ(tree.Spec("a").Rename(UT_String(bad)), -1) << bad;
    EXPECT_EQ(tree.Spec("a").Rename(UT_String(256, u'n')), -1);
    EXPECT_EQ(PL_FileSpec().Rename(UT_String("x")), -1);
    EXPECT_EQ(tree.Spec("missing").Rename(UT_String("x")), ENOENT);
    EXPECT_FALSE(tree.Exists("x"));
    // The system's plain rename would silently replace an existing file, so the taken name must be
    // refused beforehand, and "b" must keep its own content.
    EXPECT_EQ(tree.Spec("a").Rename(UT_String("b")), EEXIST);
    EXPECT_EQ(tree.Read("b"), "second");
    EXPECT_TRUE(tree.Exists("a"));
}

TEST(PL_FileSpecFiles, display_paths_need_at_least_the_folder)
{
    PL_TestTree tree;
    tree.MakeFile("a");
    EXPECT_EQ(tree.Spec("a").GetDisplayFilePath(), tree.Spec("a").GetFilePath());
    // The item itself may be missing as long as its folder exists; without the folder the display
    // path is empty.
    EXPECT_EQ(tree.Spec("b").GetDisplayFilePath(), tree.Spec("b").GetFilePath());
    EXPECT_EQ(tree.Spec("no/b").GetDisplayFilePath(), UT_String());
    EXPECT_EQ(tree.Spec("a").GetDisplayName(), UT_String("a"));
    EXPECT_EQ(tree.Spec("a").GetURL().toLocalFile().toStdString(), tree.Path("a"));
}

TEST(PL_FileSpecFiles, package_folders_are_bundles)
{
    PL_TestTree tree;
    tree.MakeFolder("Walk.qzpd");
    tree.MakeFolder("plain");
    tree.MakeFile("file");
    EXPECT_TRUE(tree.Spec("Walk.qzpd").IsBundle());
    EXPECT_FALSE(tree.Spec("plain").IsBundle());
    PL_FileSpec file = tree.Spec("file");
    EXPECT_FALSE(file.MakeBundle());
    PL_FileSpec plain = tree.Spec("plain");
    // MakeBundle marks the folder through an extended attribute, which some file systems do not
    // keep. The checks above have run by then, so the skip leaves out just the one below, where a
    // fresh spec must find the mark on disk.
    if (!plain.MakeBundle())
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_TRUE(tree.Spec("plain").IsBundle());
}

TEST(PL_FileSpecFiles, platform_records_name_the_folder_and_the_item)
{
    PL_TestTree tree;
    tree.MakeFile("a");
    struct stat folderInfo, itemInfo;
    stat(tree.Root().c_str(), &folderInfo);
    stat(tree.Path("a").c_str(), &itemInfo);

    PL_FileSpec::FSSpec record;
    // A record holds the parent folder and a name, so it can describe an item that does not exist
    // yet.
    EXPECT_EQ(tree.Spec("not-yet").GetFSSpec(record), 0);
    EXPECT_EQ(record.volume, folderInfo.st_dev);
    EXPECT_EQ(record.parentID, folderInfo.st_ino);
    EXPECT_EQ(record.name, "not-yet");
    // When the folder is missing, the record is reset and does not keep the values of the call
    // before.
    EXPECT_EQ(tree.Spec("no/item").GetFSSpec(record), ENOENT);
    EXPECT_EQ(record.volume, 32767u);
    EXPECT_EQ(record.parentID, 0u);
    EXPECT_EQ(record.name, "");

    PL_FileSpec::FSRef ref;
    EXPECT_EQ(tree.Spec("a").GetFSRef(ref), 0);
    EXPECT_EQ(ref.inode, itemInfo.st_ino);
    EXPECT_EQ(PL_FileSpec().GetFSRef(ref), -1);
    UT_String name;
    EXPECT_EQ(tree.Spec("b").GetFSRef(ref, name), 0);
    EXPECT_EQ(ref.inode, folderInfo.st_ino);
    EXPECT_EQ(name, UT_String("b"));

    // The reference was overwritten with the folder's inode above, so it is taken again for the
    // file. A move within one file system keeps the inode, which lets a spec built from the
    // reference find the file under its new path.
    tree.Spec("a").GetFSRef(ref);
    tree.MakeFolder("sub");
    ASSERT_EQ(rename(tree.Path("a").c_str(), tree.Path("sub/a2").c_str()), 0);
    PL_FileSpec found(ref);
    EXPECT_EQ(found.GetFilePath(), tree.Spec("sub/a2").GetFilePath());
}

// ---- Folder iteration --------------------------------------------------------

TEST(PL_FileSpecIteration, every_entry_is_listed_hidden_ones_too)
{
    PL_TestTree tree;
    tree.MakeFolder("f/sub");
    tree.MakeFile("f/a");
    tree.MakeFile("f/.hidden");
    EXPECT_EQ(Names(tree.Spec("f")), (std::vector<std::string>{".hidden", "a", "sub"}));
    for (PL_FileSpec const& item : tree.Spec("f"))
        EXPECT_EQ(item.GetFilePath(), tree.Spec("f/" + item.GetName(true).utf8()).GetFilePath());
    tree.MakeFolder("empty");
    // An empty folder, a missing one and a plain file all give an empty range, so a loop over them
    // needs no check first.
    EXPECT_TRUE(tree.Spec("empty").begin() == tree.Spec("empty").end());
    EXPECT_TRUE(tree.Spec("missing").begin() == tree.Spec("missing").end());
    tree.MakeFile("file");
    EXPECT_TRUE(tree.Spec("file").begin() == tree.Spec("file").end());
}

TEST(PL_FileSpecIteration, a_copy_advances_on_its_own)
{
    PL_TestTree tree;
    tree.MakeFolder("f");
    for (const char* name : {"a", "b", "c", "d"})
        tree.MakeFile(std::string("f/") + name);
    // The spec is a temporary that is gone after this line, so the iterator has to work without
    // it.
    PL_FileSpec::iterator it = tree.Spec("f").begin();
    ++it;
    const UT_String second = it->GetFilePath();
    // Both stand on the second of four entries. Two steps take the copy to the fourth while the
    // original stays put, then two steps bring the original there as well. With a shared reading
    // position the copy would have used up the entries the original still needs.
    PL_FileSpec::iterator copy(it);
    EXPECT_EQ(copy->GetFilePath(), second);
    ++copy;
    ++copy;
    EXPECT_EQ(it->GetFilePath(), second);
    ++it;
    ++it;
    EXPECT_EQ(it->GetFilePath(), copy->GetFilePath());
    EXPECT_FALSE(it == copy); // only two iterators at the end are equal
    ++it;
    EXPECT_TRUE(it == tree.Spec("f").end());
    PL_FileSpec::iterator assigned;
    assigned = copy;
    EXPECT_EQ(assigned->GetFilePath(), copy->GetFilePath());
}

// ---- Deletability ------------------------------------------------------------

TEST(PL_FileSpecCanDelete, a_folder_with_items_needs_recursion)
{
    PL_TestTree tree;
    tree.MakeFolder("full");
    tree.MakeFile("full/a");
    tree.MakeFolder("empty");
    std::set<PL_FileSpec> failures;
    EXPECT_FALSE(CanDeleteFile(tree.Spec("full"), false, &failures));
    EXPECT_EQ(failures, std::set<PL_FileSpec>{tree.Spec("full")});
    EXPECT_TRUE(CanDeleteFile(tree.Spec("full"), true, nullptr));
    EXPECT_TRUE(CanDeleteFile(tree.Spec("empty"), false, nullptr));
    // Differs from Delete, which counts a missing item as success.
    EXPECT_FALSE(CanDeleteFile(tree.Spec("missing"), false, nullptr));
}

// open/       (writable)      closed/ (read-only to the user)
//   closed/   (read-only)       file   -> held by a read-only folder: refused
//     file                    open/file -> held by a writable folder: allowed
TEST(PL_FileSpecCanDelete, the_folder_holding_the_item_decides)
{
    PL_TestTree tree;
    tree.MakeFolder("open/closed");
    tree.MakeFile("open/closed/file");
    tree.MakeFolder("closed/open");
    tree.MakeFile("closed/open/file");
    // Read-only to their owner too, so that the case holds for any user.
    chmod(tree.Path("open").c_str(), 0777);
    // Mode 0555 still lets the path through the folder be followed, so what is tested is write
    // permission alone. It matters on the folder directly above the file, not further up: closed
    // is read-only, yet closed/open/file may go.
    chmod(tree.Path("open/closed").c_str(), 0555);
    chmod(tree.Path("closed").c_str(), 0555);
    chmod(tree.Path("closed/open").c_str(), 0777);
    const PL_FileSpec refused = tree.Spec("open/closed/file");
    const PL_FileSpec allowed = tree.Spec("closed/open/file");
    EXPECT_TRUE(PL_RunUnprivileged(
        [&] { return !CanDeleteFile(refused, false, nullptr) && CanDeleteFile(allowed, false, nullptr); }));
    chmod(tree.Path("open/closed").c_str(), 0755);
    chmod(tree.Path("closed").c_str(), 0755);
}

// sticky/ (mode 1777, not the user's)
//   mine    owned by the user     -> allowed
//   theirs  owned by someone else -> refused
// Without the superuser, the system's sticky temporary folder (not the
// user's) stands in: a file of the user's there may go, an item of someone
// else's there may not.
void ExpectStickyTemporaryFolderRules()
{
    struct stat folder;
    ASSERT_EQ(stat("/tmp", &folder), 0);
    ASSERT_TRUE(folder.st_mode & S_ISVTX) << "/tmp is not sticky";
    // The owner of a sticky folder may remove anything in it, so the rule can be observed just
    // when the folder belongs to someone else.
    ASSERT_NE(folder.st_uid, geteuid());
    // mkstemp writes the final name over the X characters, so this must be an array of its own and
    // not a literal.
    char name[] = "/tmp/celvane-sticky-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_TRUE(CanDeleteFile(PL_FileSpec(UT_String(name)), false, nullptr));
    unlink(name);
    std::string theirs;
    if (DIR* entries = opendir("/tmp")) {
        while (const dirent* entry = readdir(entries)) {
            const std::string entryName = entry->d_name;
            struct stat info;
            const std::string path = "/tmp/" + entryName;
            // lstat reports the owner of a link itself and not of its target, which is what the
            // sticky rule goes by.
            if (entryName != "." && entryName != ".." && lstat(path.c_str(), &info) == 0 &&
                info.st_uid != geteuid()) {
                theirs = path;
                break;
            }
        }
        closedir(entries);
    }
    // If the search found no item of another user, the refusal is not checked.
    if (!theirs.empty())
        EXPECT_FALSE(CanDeleteFile(PL_FileSpec(UT_String(theirs)), false, nullptr)) << theirs;
}

TEST(PL_FileSpecCanDelete, a_sticky_folder_protects_other_users_items)
{
    // Giving a file to another user with chown needs the superuser; other users take the path
    // through /tmp.
    if (geteuid() != 0) {
        ExpectStickyTemporaryFolderRules();
        return;
    }
    PL_TestTree tree;
    tree.MakeFolder("sticky");
    tree.MakeFile("sticky/mine");
    tree.MakeFile("sticky/theirs");
    // Mode 1777 lets everyone write, so without the sticky bit both files could be removed. One
    // file is given to the unprivileged user below, while the other and the folder stay with the
    // superuser.
    chmod(tree.Path("sticky").c_str(), 01777);
    chmod(tree.Path("sticky/mine").c_str(), 0644);
    chmod(tree.Path("sticky/theirs").c_str(), 0644);
    ASSERT_EQ(chown(tree.Path("sticky/mine").c_str(), PL_UnprivilegedUser(), 65534), 0);
    const PL_FileSpec mine = tree.Spec("sticky/mine");
    const PL_FileSpec theirs = tree.Spec("sticky/theirs");
    EXPECT_TRUE(CanDeleteFile(theirs, false, nullptr)); // the superuser may
    EXPECT_TRUE(PL_RunUnprivileged(
        [&] { return CanDeleteFile(mine, false, nullptr) && !CanDeleteFile(theirs, false, nullptr); }));
}

// tree/ (writable)
//   ok
//   locked/ (read-only)
//     stuck
TEST(PL_FileSpecCanDelete, recursion_lists_the_failing_item_and_the_folders_above_it)
{
    PL_TestTree tree;
    tree.MakeFolder("tree/locked");
    tree.MakeFile("tree/ok");
    tree.MakeFile("tree/locked/stuck");
    chmod(tree.Path("tree").c_str(), 0777);
    chmod(tree.Path("tree/locked").c_str(), 0555); // read-only to its owner too
    const PL_FileSpec top = tree.Spec("tree");
    // The file is stuck because locked cannot be written, locked cannot go while it holds the
    // file, and tree cannot go while it holds locked. The sibling "ok" is missing from the set
    // because tree itself is writable.
    const std::set<PL_FileSpec> expected{tree.Spec("tree"), tree.Spec("tree/locked/stuck"),
                                         tree.Spec("tree/locked")};
    EXPECT_TRUE(PL_RunUnprivileged([&] {
        std::set<PL_FileSpec> failures;
        return !CanDeleteFile(top, true, &failures) && failures == expected;
    }));
    chmod(tree.Path("tree/locked").c_str(), 0755);
}

TEST(PL_FileSpecCanDelete, a_link_is_judged_as_itself)
{
    PL_TestTree tree;
    tree.MakeFolder("dir");
    ASSERT_EQ(symlink("/nowhere", tree.Path("dir/dangling").c_str()), 0);
    // Following the link would lead to a missing target, and a missing item is not deletable; the
    // answer has to be about the link, which is there.
    EXPECT_TRUE(CanDeleteFile(tree.Spec("dir/dangling"), false, nullptr));
    EXPECT_TRUE(CanDeleteFile(tree.Spec("dir"), true, nullptr));
}

} // namespace
