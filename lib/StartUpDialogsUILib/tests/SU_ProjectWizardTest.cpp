/*
 * Tests the whole start page: the recent and tutorial lists, the new-project form, the check box
 * and the web buttons. SetUp writes a preset file and an empty tutorial file; a test then changes
 * these, the recent paths or the preferences, and calls Page(), which builds the page once and
 * refills it on later calls. Picks and create requests are watched through the page's signals,
 * opened addresses through UrlCatcher, and user messages through the message log. Changes to the
 * input must come before Page(), which reads them.
 */
#include "SU_ProjectWizard.h"
#include "SU_FileLabelWidget.h"
#include "SU_FileListWidget.h"
#include "SU_LoadForm.h"
#include "SU_NewProjectWidget.h"
#include "SU_RecentFiles.h"
#include "SU_TestFolder.h"
#include "SU_WebButtonWidget.h"
#include "UI_MessageLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// A recent-files list kept in memory, which the tests fill through paths. An index past the end
// throws, because at() checks it.
class RecentPaths : public SU_RecentFiles
{
public:
    unsigned long GetSize() const override { return paths.size(); }
    PL_FileSpec GetFileSpec(unsigned long index) const override
    {
        return PL_FileSpec(UT_String(paths.at(index)));
    }
    std::vector<QString> paths;
};

// Receives the addresses the page would open in the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name given as text, so Open must remain a slot of this
    // exact name and the class needs its moc code, included at the end.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    }
    // The handlers are registered for the whole process, so they are taken back before this object
    // goes; otherwise a later openUrl would still be directed to it.
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }
};

class ProjectWizardTest : public SU_TestFolder
{
protected:
    void SetUp() override
    {
        SU_TestFolder::SetUp();
        // Two presets in a fixed order: the one from PresetA comes first and is applied at the
        // start, and "fast" at index 1 has a frame rate that the page refuses.
        WritePresets(PresetA() + "<preset><id>fast</id><text>Fast</text><frameRate>150</frameRate>"
                                 "<width>640</width><height>480</height></preset>");
        WriteTutorials(0);
    }
    void TearDown() override
    {
        // Destroys the page before the base class tidies up; left to the member's destructor, it
        // would go only afterwards.
        m_page.reset();
        SU_TestFolder::TearDown();
    }

    // A count of 0 still writes a well-formed file with an empty root, so that having no tutorials
    // isn't reported as a fault.
    void WriteTutorials(int count)
    {
        QByteArray body = "<tutorials>";
        for (int i = 0; i < count; ++i)
            body += "<tutorial><caption>T" + QByteArray::number(i) + "</caption><target>https://t/" +
                    QByteArray::number(i) + "</target></tutorial>";
        WriteResource("xrv_tutorials.xml", body + "</tutorials>");
    }

    // Writes a real file for each path, so the recent entries point to something that exists.
    void SetRecent(int count)
    {
        m_recent.paths.clear();
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("p%1.qzp").arg(i);
            WriteResource(name.toUtf8().constData(), "x");
            m_recent.paths.push_back(ResourcePath(name.toUtf8().constData()));
        }
    }

    // The page is made and shown once, then refilled from m_recent on each call, so a test can
    // change its input and call again. The result is null when the form can't be loaded or its
    // root isn't an SU_ProjectWizard.
    SU_ProjectWizard* Page()
    {
        if (!m_page) {
            m_page.reset(qobject_cast<SU_ProjectWizard*>(SU_LoadForm("forms/SU_ProjectWizard.ui", nullptr)));
            if (!m_page)
                return nullptr;
            m_page->FinishCreate();
            m_page->show();
        }
        m_page->InitializeContents(m_recent);
        return m_page.get();
    }

    static std::vector<SU_FileLabelWidget*> Lines(SU_FileListWidget* list)
    {
        return {list->GetLines().begin(), list->GetLines().end()};
    }

    UI_MessageLog m_messages;
    RecentPaths m_recent;
    std::unique_ptr<SU_ProjectWizard> m_page;
};

TEST_F(ProjectWizardTest, the_lists_share_fifteen_lines_and_tutorials_yield_beyond_seven)
{
    // With 10 recent files and 9 tutorials, the tutorials are cut to 7 and the recent files get
    // the other 15 - 7 = 8. Twenty tutorials still show as 7 beside 3 recent files, though lines
    // are left over. With 4 and 5 everything fits. The 1 shown for an empty list is its
    // placeholder line.
    const struct
    {
        int recent, tutorials, recentShown, tutorialsShown;
    } cases[] = {{10, 9, 8, 7}, {3, 20, 3, 7}, {0, 20, 1, 7}, {4, 5, 4, 5}, {10, 0, 10, 1}};
    // The rounds share one page, so this also checks that refilling replaces the old lines instead
    // of adding to them.
    for (const auto& c : cases) {
        SetRecent(c.recent);
        WriteTutorials(c.tutorials);
        SU_ProjectWizard* page = Page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetRecentList()->GetLines().size(), static_cast<std::size_t>(c.recentShown))
            << c.recent << " recent, " << c.tutorials << " tutorials";
        EXPECT_EQ(page->GetTutorialList()->GetLines().size(), static_cast<std::size_t>(c.tutorialsShown))
            << c.recent << " recent, " << c.tutorials << " tutorials";
        EXPECT_EQ(page->GetTutorialList()->GetBrowseLine(), nullptr);
    }
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(ProjectWizardTest, recent_entries_are_named_after_their_files_and_picking_one_is_announced)
{
    SetRecent(2);
    SU_ProjectWizard* page = Page();
    ASSERT_NE(page, nullptr);
    std::vector<SU_FileLabelWidget*> lines = Lines(page->GetRecentList());
    ASSERT_EQ(lines.size(), 2u);
    // The caption leaves out the extension, while the tool tip keeps it.
    EXPECT_EQ(lines[0]->GetCaption(), UT_String("p0"));
    EXPECT_EQ(lines[0]->toolTip(), QStringLiteral("p0.qzp"));

    QSignalSpy picked(page, &SU_ProjectWizard::FileSelected);
    QTest::mouseClick(lines[1], Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    SU_Tutorial entry;
    ASSERT_TRUE(page->GetSelectedFile(entry));
    EXPECT_EQ(entry.target(), UT_String(m_recent.paths[1]));
    EXPECT_TRUE(entry.isTargetAppFile());
    // The entry is handed over once; a second request finds nothing.
    EXPECT_FALSE(page->GetSelectedFile(entry));
}

TEST_F(ProjectWizardTest, picking_a_tutorial_is_announced_with_its_address)
{
    WriteTutorials(2);
    SU_ProjectWizard* page = Page();
    ASSERT_NE(page, nullptr);
    QSignalSpy picked(page, &SU_ProjectWizard::FileSelected);
    QTest::mouseClick(Lines(page->GetTutorialList())[0], Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    SU_Tutorial entry;
    ASSERT_TRUE(page->GetSelectedFile(entry));
    EXPECT_EQ(entry.target(), UT_String("https://t/0"));
    EXPECT_TRUE(entry.isTargetURL());
}

TEST_F(ProjectWizardTest, browsing_starts_in_the_most_recent_project_or_the_documents_folder)
{
    // The first round has no recent file and expects the documents folder; the second has one and
    // expects the folder that file is in.
    for (int recent : {0, 1}) {
        SetRecent(recent);
        SU_ProjectWizard* page = Page();
        ASSERT_NE(page, nullptr);
        SU_FileLabelWidget* browse = page->GetRecentList()->GetBrowseLine();
        ASSERT_NE(browse, nullptr);
        QString folder;
        // Queued before the click, because the click returns only when the modal dialog has
        // closed. If no dialog opens, folder stays empty and the comparison below fails.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                folder = dialog->directory().path();
                dialog->reject();
            }
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        PL_FileSpec documents;
        documents.IFileSpec(PL_FileSpec::kDocumentsFolder);
        EXPECT_EQ(UT_String(folder), recent ? UT_String(m_resources.path()) : documents.GetFilePath());
    }
}

TEST_F(ProjectWizardTest, create_announces_values_within_the_limits_and_remembers_the_preset)
{
    SU_ProjectWizard* page = Page();
    ASSERT_NE(page, nullptr);
    QSignalSpy create(page, &SU_ProjectWizard::CreateNewProject);
    auto* button = page->findChild<QPushButton*>(QStringLiteral("m_btnCreate"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(create.count(), 1);
    EXPECT_EQ(Preferences().m_lastUsedPresetName, UT_String("a"));
    EXPECT_EQ(Preferences().m_lastUsedPresetFrameRate, 24);

    auto* presets = page->findChild<QComboBox*>(QStringLiteral("m_cmbPreset"));
    presets->setCurrentIndex(1);
    // Setting the index alone doesn't emit activated, so the page wouldn't take it for a user's
    // choice.
    Q_EMIT presets->activated(1);
    QTest::mouseClick(button, Qt::LeftButton);
    // The count is still the 1 from the first click. The refusal comes before the preset is
    // remembered, so the stored name is still "a".
    EXPECT_EQ(create.count(), 1) << "a frame rate of 150 is refused silently";
    EXPECT_EQ(Preferences().m_lastUsedPresetName, UT_String("a"));
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(ProjectWizardTest, the_check_box_chooses_the_next_start_action)
{
    // Set before the page is made, so the box starts out checked, and merely showing the page must
    // leave the 2 as it is.
    Preferences().SetPreferredStartup(2);
    SU_ProjectWizard* page = Page();
    ASSERT_NE(page, nullptr);
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("m_dontShowAgain"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked()) << "any start action but the start page";
    EXPECT_EQ(Preferences().PreferredStartup(), 2);
    QTest::mouseClick(box, Qt::LeftButton);
    // Unchecking stores 0, the start page. Checking again stores 4, not the 2 from before, so the
    // earlier choice isn't restored.
    EXPECT_EQ(Preferences().PreferredStartup(), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(Preferences().PreferredStartup(), 4);
}

TEST_F(ProjectWizardTest, web_buttons_open_their_pages_and_links_lose_user_and_port)
{
    // Must exist before the clicks and outlive them, so that the addresses land here and no
    // browser opens.
    UrlCatcher browser;
    SU_ProjectWizard* page = Page();
    ASSERT_NE(page, nullptr);
    const QList<SU_WebButtonWidget*> buttons = page->findChildren<SU_WebButtonWidget*>();
    ASSERT_EQ(buttons.size(), 4);
    for (SU_WebButtonWidget* button : buttons)
        QTest::mouseClick(button, Qt::LeftButton);
    // The order is that of findChildren, so it follows the order of the buttons in the form.
    EXPECT_EQ(browser.opened, (QStringList{"https://www.celvane.org/support", "https://www.celvane.org/learn",
                                           "https://www.celvane.org/", "https://www.celvane.org/forum"}));

    browser.opened.clear();
    // User, password and port are dropped, and so is the slash at the end: "/page/" becomes
    // "/page".
    page->OnHtmlAnchorClicked(QUrl(QStringLiteral("https://user:pw@example.org:8080/page/")));
    EXPECT_EQ(browser.opened, QStringList{"https://example.org/page"});
}

TEST_F(ProjectWizardTest, a_web_button_shows_its_hover_picture_and_the_pointing_hand_while_hovered)
{
    QWidget window;
    window.resize(100, 100);
    QPixmap normal(20, 20), hover(20, 20);
    normal.fill(Qt::white);
    hover.fill(Qt::blue);
    auto* button = new SU_WebButtonWidget(&window);
    button->Initialize(normal, hover, UT_String("Tip"), UT_String("https://example.org"));
    // The window has no layout, so the button is placed by hand. The point (10, 10) lies inside
    // its 30 by 30 area and (90, 90) well outside.
    button->setGeometry(0, 0, 30, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(button->statusTip(), QStringLiteral("https://example.org"));
    QTest::mouseMove(button, QPoint(10, 10));
    // Pixmaps have no comparison of their own, so the images are compared. The test waits because
    // the enter event may arrive after mouseMove returns.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return button->GetShownPicture().toImage() == hover.toImage(); }, 1000));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&window, QPoint(90, 90));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return button->GetShownPicture().toImage() == normal.toImage(); }, 1000));
}

TEST_F(ProjectWizardTest, a_missing_preset_file_is_reported_once_and_the_page_still_offers_a_project)
{
    // SetUp has already written this file, so it must be removed before Page() fills the form.
    QFile::remove(ResourcePath("projects_presets.xml"));
    SU_ProjectWizard* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_messages.texts.size(), 1);
    QSignalSpy create(page, &SU_ProjectWizard::CreateNewProject);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnCreate")), Qt::LeftButton);
    EXPECT_EQ(create.count(), 1) << "the custom preset makes a project";
}

} // namespace

#include "SU_ProjectWizardTest.moc"
