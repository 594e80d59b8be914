/*
 * Checks how a tutorials XML file becomes a list of entries: which elements are kept, how target
 * variables, the language attribute, tooltips and icons are handled, and how an entry's id and
 * kind are set. The list cases write their XML through the fixture into the temporary resource
 * folder, so a $RES name resolves to a file the case itself controls. The last two cases build
 * entries directly, without a file. The interface language comes from Qt's default locale, which
 * is shared by the whole process.
 */
#include "SU_Tutorials.h"
#include "RM_ResourcePath.h"
#include "SU_TestFolder.h"

#include <QDir>
#include <QImage>
#include <QLocale>

namespace {

class TutorialsTest : public SU_TestFolder
{
protected:
    void TearDown() override
    {
        // The default locale outlives a test, so it is put back here. Otherwise French set by the
        // language case would still hold in the next one.
        QLocale::setDefault(QLocale(QLocale::English));
        SU_TestFolder::TearDown();
    }

    // A tutorials file below the resource folder; returns its path.
    UT_String Tutorials(const QByteArray& body)
    {
        // Each call replaces the file written by the one before, so a list has to be built before
        // the next body is written.
        WriteResource("xrv_tutorials.xml", "<?xml version=\"1.0\"?><tutorials>" + body + "</tutorials>");
        return UT_String(ResourcePath("xrv_tutorials.xml"));
    }

    void WriteImage(const char* name, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(ResourcePath(name)));
    }
};

TEST_F(TutorialsTest, web_addresses_are_kept_without_a_file_test_and_get_the_web_page_icon)
{
    const SU_Tutorials tutorials(Tutorials("<tutorial><caption>Online</caption>"
                                           "<target>https://example.org/lesson</target></tutorial>"));
    ASSERT_EQ(tutorials.count(), 1);
    const SU_Tutorial* entry = tutorials.tutorial(0);
    EXPECT_EQ(entry->caption(), UT_String("Online"));
    EXPECT_TRUE(entry->isTargetURL());
    EXPECT_EQ(entry->tooltip(), UT_String("https://example.org/lesson")) << "without a tooltip, the target";
    EXPECT_FALSE(entry->icon().isNull());
    // An index just past the last entry gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(tutorials.tutorial(1), nullptr);
}

TEST_F(TutorialsTest, file_targets_are_kept_only_when_the_file_exists)
{
    // One byte is enough, since the entry is kept because the file exists and not for what it
    // holds.
    WriteResource("lesson1.qzp", "x");
    // Three elements give one entry: "Gone" is dropped because its file is missing, and the last
    // because it is not a tutorial element.
    const SU_Tutorials tutorials(
        Tutorials("<tutorial><caption>Here</caption><target>$RESlesson1.qzp</target>"
                  "<application>Celvane</application></tutorial>"
                  "<tutorial><caption>Gone</caption><target>$RESgone.qzp</target></tutorial>"
                  "<other><caption>Not a tutorial</caption></other>"));
    ASSERT_EQ(tutorials.count(), 1);
    EXPECT_EQ(tutorials.tutorial(0)->caption(), UT_String("Here"));
    EXPECT_EQ(tutorials.tutorial(0)->target(), UT_String(ResourcePath("lesson1.qzp")));
    EXPECT_EQ(tutorials.tutorial(0)->application(), UT_String("Celvane"));
    EXPECT_TRUE(tutorials.tutorial(0)->isTargetAppFile());
}

TEST_F(TutorialsTest, tutorial_path_and_help_variables_are_resolved)
{
    // The variable is replaced as plain text with no separator added, so the tutorial path has to
    // end with its own. This case writes no intro/a.qzp, yet the path comes back, while $RES with
    // a missing file gives an empty string.
    EXPECT_EQ(SU_Tutorial::ResolveVariables(UT_String("$TUTOintro/a.qzp")),
              RM_TutorialPath() + UT_String("intro/a.qzp"));
    EXPECT_TRUE(SU_Tutorial::ResolveVariables(UT_String("$HELPwhatever")).empty())
        << "the help folder is not in this resource folder";
    EXPECT_TRUE(SU_Tutorial::ResolveVariables(UT_String("$RESmissing.qzp")).empty());
}

TEST_F(TutorialsTest, language_attribute_picks_the_entries_of_the_interface_language)
{
    const QByteArray body =
        "<tutorial lang=\"fr\"><caption>Francais</caption><target>https://a</target></tutorial>"
        "<tutorial lang=\"\"><caption>Tous</caption><target>https://b</target></tutorial>"
        "<tutorial><caption>Toutes</caption><target>https://c</target></tutorial>";
    // An empty lang counts like a missing one and matches both languages. English therefore gets 2
    // entries, and French gets those 2 and the "fr" one.
    const struct
    {
        QLocale::Language language;
        int count;
    } cases[] = {{QLocale::English, 2}, {QLocale::French, 3}};
    for (const auto& c : cases) {
        // Set before the list is built, because the entries are chosen by the locale in force
        // then.
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(SU_Tutorials(Tutorials(body)).count(), c.count)
            << QLocale::languageToString(c.language).toStdString();
    }
}

TEST_F(TutorialsTest, tooltip_keeps_its_markup_in_order)
{
    // Only the white space at the two ends goes; the text before, inside and after the inner
    // element must be joined in document order. The entry has no caption and is still kept.
    const SU_Tutorials tutorials(Tutorials(
        "<tutorial><target>https://a</target><tooltip>\n  Learn <b>bold</b> moves \n</tooltip></tutorial>"));
    ASSERT_EQ(tutorials.count(), 1);
    EXPECT_EQ(tutorials.tutorial(0)->tooltip(), UT_String("Learn <b>bold</b> moves"));
}

TEST_F(TutorialsTest, icons_are_scaled_to_fit_sixteen_pixels_keeping_their_proportions)
{
    // The longer side sets the scale: 32 x 16 is halved to 16 x 8, while 16 x 16 stays as it is.
    WriteImage("wide.png", 32, 16);
    WriteImage("square.png", 16, 16);
    const SU_Tutorials tutorials(
        Tutorials("<tutorial><target>https://a</target><icon>$RESwide.png</icon></tutorial>"
                  "<tutorial><target>https://b</target><icon>$RESsquare.png</icon></tutorial>"
                  "<tutorial><target>https://c</target><icon>$RESnone.png</icon></tutorial>"));
    ASSERT_EQ(tutorials.count(), 3);
    EXPECT_EQ(tutorials.tutorial(0)->icon().size(), QSize(16, 8));
    EXPECT_EQ(tutorials.tutorial(1)->icon().size(), QSize(16, 16));
    // The entry itself stays, as the count of 3 shows. The web page icon stands in only where no
    // icon is named, not where the named one cannot be read.
    EXPECT_TRUE(tutorials.tutorial(2)->icon().isNull()) << "an unreadable icon file gives no icon";
}

TEST_F(TutorialsTest, missing_or_broken_files_give_no_entries)
{
    EXPECT_EQ(SU_Tutorials(UT_String(ResourcePath("absent.xml"))).count(), 0);
    // Neither the tutorial nor the root element is closed, so the complete target before the error
    // must not leak out as an entry.
    WriteResource("broken.xml", "<tutorials><tutorial><target>https://a</target>");
    EXPECT_EQ(SU_Tutorials(UT_String(ResourcePath("broken.xml"))).count(), 0);
}

TEST_F(TutorialsTest, copies_keep_the_id_and_new_entries_get_a_new_one)
{
    const SU_Tutorial first(UT_String("a"), UT_String("https://a"), UT_String(), UT_String(), QPixmap());
    SU_Tutorial copy(first);
    EXPECT_EQ(copy.tutorialID(), first.tutorialID());
    SU_Tutorial assigned;
    assigned = first;
    EXPECT_EQ(assigned.tutorialID(), first.tutorialID());
    // The fields equal those of the first entry, so only the act of construction can make the ids
    // differ.
    const SU_Tutorial again(UT_String("a"), UT_String("https://a"), UT_String(), UT_String(), QPixmap());
    EXPECT_NE(again.tutorialID(), first.tutorialID());
}

TEST_F(TutorialsTest, target_kinds_are_told_apart_case_sensitively)
{
    const struct
    {
        const char* target;
        bool url, appFile;
    } cases[] = {{"http://a", true, false}, {"https://a", true, false}, {"HTTP://a", false, false},
                 {"/p/x.qzp", false, true}, {"/p/x.QZP", false, true},  {"/p/x.Qzp", false, false}};
    for (const auto& c : cases) {
        const SU_Tutorial entry(UT_String(), UT_String(c.target), UT_String(), UT_String(), QPixmap());
        EXPECT_EQ(entry.isTargetURL(), c.url) << c.target;
        EXPECT_EQ(entry.isTargetAppFile(), c.appFile) << c.target;
    }
}

} // namespace
