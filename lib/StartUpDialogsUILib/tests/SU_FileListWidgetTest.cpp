/*
 * Tests the file list through real mouse events on its line widgets. A test fills the fixture's
 * list with InitializeContents, takes the lines out as a vector, clicks or hovers them, and then
 * checks the FileSelected signal and the entry that GetSelectedFile hands over. The browse line
 * opens a modal file dialog, which the tests answer from a timer queued before the click.
 */
#include "SU_FileListWidget.h"
#include "SU_FileLabelWidget.h"
#include "SU_TestFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

class FileListTest : public SU_TestFolder
{
protected:
    // The captions count from zero, "Entry 0" to "Entry 4" for a count of 5, so a caption tells
    // the position of its entry. All entries share one target.
    std::list<SU_Tutorial> Entries(int count)
    {
        std::list<SU_Tutorial> entries;
        for (int i = 0; i < count; ++i)
            entries.emplace_back(UT_String("Entry ") + UT_String(QString::number(i)), UT_String("https://e"),
                                 UT_String(), UT_String(), QPixmap());
        return entries;
    }

    // Copies the line pointers so that tests can index them. The copy doesn't follow the list, so
    // call this again after another InitializeContents.
    std::vector<SU_FileLabelWidget*> Lines() const
    {
        return {m_list.GetLines().begin(), m_list.GetLines().end()};
    }

    PL_FileSpec Folder() const { return PL_FileSpec(UT_String(m_resources.path())); }

    // Has no parent, so the fixture alone owns it; each test starts with a new list.
    SU_FileListWidget m_list{nullptr};
};

TEST_F(FileListTest, shows_at_most_max_count_lines_and_numbers_the_browse_line_after_them)
{
    m_list.InitializeContents(Entries(5), UT_String("Browse..."), Folder(), 3);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[2]->GetCaption(), UT_String("Entry 2"));
    ASSERT_NE(m_list.GetBrowseLine(), nullptr);
    // The ID is the number of entries shown plus one: 3 + 1 = 4, though five were given. Without
    // entries it is 1, so the placeholder line doesn't count.
    EXPECT_EQ(m_list.GetBrowseLine()->GetID(), 4);
}

TEST_F(FileListTest, an_empty_list_shows_its_own_line_then_the_browse_line)
{
    m_list.InitializeContents({}, UT_String("Browse..."), Folder(), 3);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->GetCaption(), UT_String("No file available"));
    ASSERT_NE(m_list.GetBrowseLine(), nullptr);
    EXPECT_EQ(m_list.GetBrowseLine()->GetID(), 1);

    QSignalSpy picked(&m_list, &SU_FileListWidget::FileSelected);
    m_list.show();
    QTest::mouseClick(Lines()[0], Qt::LeftButton);
    EXPECT_EQ(picked.count(), 0) << "the empty-list line does nothing";

    m_list.InitializeContents({}, UT_String(), Folder(), 3);
    EXPECT_EQ(m_list.GetBrowseLine(), nullptr) << "no browse text, no browse line";
}

TEST_F(FileListTest, clicking_a_line_picks_its_entry_once)
{
    const std::list<SU_Tutorial> entries = Entries(2);
    m_list.InitializeContents(entries, UT_String(), PL_FileSpec(), 5);
    m_list.show();
    QSignalSpy picked(&m_list, &SU_FileListWidget::FileSelected);
    QTest::mouseClick(Lines()[1], Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    SU_Tutorial entry;
    ASSERT_TRUE(m_list.GetSelectedFile(entry));
    // The list was given a copy of the entries, so the ID shows that the picked entry is the one
    // that was passed in, and not merely one with the same caption.
    EXPECT_EQ(entry.tutorialID(), entries.back().tutorialID());
    EXPECT_EQ(entry.caption(), UT_String("Entry 1"));
    EXPECT_FALSE(m_list.GetSelectedFile(entry)) << "handed over once";
}

TEST_F(FileListTest, long_captions_are_cut_with_dots_and_short_ones_shown_whole)
{
    std::list<SU_Tutorial> entries;
    entries.emplace_back(UT_String("Short"), UT_String("https://e"), UT_String(), UT_String(), QPixmap());
    entries.emplace_back(UT_String(QString(200, QLatin1Char('w'))), UT_String("https://e"), UT_String(),
                         UT_String(), QPixmap());
    // The limit is in place before the lines are built, so the captions are fitted to it: 200
    // letters can't fit in 120 pixels, "Short" can.
    m_list.setMaximumWidth(120);
    m_list.InitializeContents(entries, UT_String(), PL_FileSpec(), 5);
    EXPECT_EQ(Lines()[0]->GetShownText(), QStringLiteral("Short"));
    const QString cut = Lines()[1]->GetShownText();
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    EXPECT_LT(cut.size(), 200);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("www")));
}

TEST_F(FileListTest, hovering_underlines_and_shows_the_pointing_hand_unless_disabled)
{
    m_list.InitializeContents(Entries(2), UT_String(), PL_FileSpec(), 5);
    m_list.resize(200, 100);
    m_list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
    SU_FileLabelWidget* line = Lines()[0];
    // Takes the second label child as the text, so the test depends on the order of the line's
    // children.
    auto* text = line->findChildren<QLabel*>().at(1);
    QTest::mouseMove(line, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->font().underline(); }, 1000));
    EXPECT_EQ(line->cursor().shape(), Qt::PointingHandCursor);
    // The last pixel of the 200 by 100 list, meant to lie clear of the lines so that the first one
    // is left.
    QTest::mouseMove(&m_list, QPoint(199, 99));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text->font().underline(); }, 1000));

    SU_FileLabelWidget* other = Lines()[1];
    other->setEnabled(false);
    auto* otherText = other->findChildren<QLabel*>().at(1);
    QTest::mouseMove(other, QPoint(5, 5));
    // An underline that must not appear can't be polled for, so the test gives the hover events a
    // moment to arrive.
    QTest::qWait(20);
    EXPECT_FALSE(otherText->font().underline());
}

TEST_F(FileListTest, the_browse_line_picks_a_chosen_file_with_an_empty_caption)
{
    WriteResource("chosen.qzp", "x");
    m_list.InitializeContents({}, UT_String("Browse..."), Folder(), 3);
    m_list.show();
    QSignalSpy picked(&m_list, &SU_FileListWidget::FileSelected);
    QString startFolder;
    // The click below doesn't return until the dialog closes, so its answer is queued first and
    // runs in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        startFolder = dialog->directory().path();
        dialog->selectFile(ResourcePath("chosen.qzp"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::mouseClick(m_list.GetBrowseLine(), Qt::LeftButton);
    EXPECT_EQ(startFolder, m_resources.path());
    ASSERT_EQ(picked.count(), 1);
    SU_Tutorial entry;
    ASSERT_TRUE(m_list.GetSelectedFile(entry));
    EXPECT_TRUE(entry.caption().empty());
    EXPECT_EQ(entry.target(), UT_String(ResourcePath("chosen.qzp")));

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTest::mouseClick(m_list.GetBrowseLine(), Qt::LeftButton);
    // The count is still the 1 from the accepted dialog above.
    EXPECT_EQ(picked.count(), 1) << "a cancelled dialog picks nothing";
    EXPECT_FALSE(m_list.GetSelectedFile(entry));
}

} // namespace
