/*
 * Checks how relative resource names become full paths in the fixture's temporary folder, which
 * names give an empty path, and where text is inserted into a file name.
 */
#include "RM_ResourcePath.h"
#include "RM_TestResources.h"

#include <QCoreApplication>
#include <QFileInfo>

using RM_ResourcePath = RM_TestResources;

TEST_F(RM_ResourcePath, names_are_found_at_the_top_or_in_their_folder)
{
    WriteImage("top.png", 4, qRgb(0, 0, 0));
    WriteImage("a/b/c.png", 4, qRgb(0, 0, 0));
    // A folder is found by its name just as a file is.
    QDir().mkpath(Path("forms"));

    EXPECT_EQ(RM_GetResourcePath(UT_String("top.png")).ToQString(), Path("top.png"));
    EXPECT_EQ(RM_GetResourcePath(UT_String("a/b/c.png")).ToQString(), Path("a/b/c.png"));
    EXPECT_EQ(RM_GetResourcePath(UT_String("forms")).ToQString(), Path("forms"));
    // A leading slash does not make the name absolute; it still resolves inside the resource
    // folder.
    EXPECT_EQ(RM_GetResourcePath(UT_String("/top.png")).ToQString(), Path("top.png"));
}

TEST_F(RM_ResourcePath, missing_and_escaping_names_give_an_empty_path)
{
    // Only a/c.png exists, so c.png shows that subfolders are not searched, and a/../a/c.png is
    // refused although it would lead back to a real file.
    WriteImage("a/c.png", 4, qRgb(0, 0, 0));
    for (const char* name :
         {"c.png", "a/b/c.png", "a/", "", "../c.png", "a/../a/c.png", "a/..", "/../../etc/passwd"})
        EXPECT_TRUE(RM_GetResourcePath(UT_String(name)).empty()) << name;
}

TEST_F(RM_ResourcePath, folders_of_style_sheets_and_tutorials)
{
    EXPECT_EQ(RM_StyleSheetPath().ToQString(), m_dir.path() + "/Theme/");
    QDir program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir();
    // One level above the program's folder: for /x/bin/prog the expected path is /x/Tutorials/.
    program.cdUp();
    EXPECT_EQ(RM_TutorialPath().ToQString(), program.path() + "/Tutorials/");
}

TEST(RM_InsertBeforeExtension, text_goes_before_the_last_dot_of_the_file_name)
{
    // In a.b/x the dot belongs to the folder, so the text goes at the end of the name.
    struct Case
    {
        const char *name, *insert, *expected;
    } const cases[] = {
        {"x.png", "_on", "x_on.png"},
        {"icons/x.png", ".small", "icons/x.small.png"},
        {"a/x.y.png", ".small", "a/x.y.small.png"},
        {"a.b/x", ".small", "a.b/x.small"},
        {"x", "_on", "x_on"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RM_InsertBeforeExtension(UT_String(c.name), UT_String(c.insert)).utf8(), c.expected);
}
