/*
 * Drives a real application object from its command line to its destruction and checks what
 * start-up, menus, style sheets, quitting, opening and keyboard input leave behind. A case writes
 * preferences to the store, resets the process-wide preference object and calls Start(), since the
 * application loads them from the store. Start-up schedules its last step on the event loop, so
 * cases call Settle() before they look at the start page or a project opened at launch. Questions
 * to the user are answered from the fixture's scripted messages, so an answer is set before the
 * call that asks.
 */
#include "CAnimationSetObj.h"
#include "CScrollDrawView.h"
#include "IXRVLayoutManager.h"
#include "LipSyncAlgorithm.h"
#include "SU_ProjectWizard.h"
#include "UI_StyleSheetEditor.h"
#include "UT_Command.h"
#include "UT_UndoRedoManager.h"
#include "XRVApplicationFixture.h"
#include "XRVDocument.h"
#include "XRVInstanceChannel.h"
#include "XRVMacMenuTranslator.h"
#include "XRVMainWindow.h"
#include "XRV_RecentFileList.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {
// An edit without content. Running it through the undo manager is enough to make the document
// count as modified, which the save questions depend on.
class ApplicationTestChange : public UT_Command
{
public:
    // The result is a separate heap object, because the command that Change() executes lives on
    // the stack and is gone when Change() returns.
    UT_Command* Execute() override { return new ApplicationTestChange; }
};

class XRVApplicationTest : public XRVApplicationFixture
{
protected:
    // Null while no project is open; the cases use this to tell an open project from a closed one.
    XRVDocument* Document() const { return m_application->GetWorkingDoc(); }
    // Needs an open project, as the document is dereferenced unchecked.
    void Change() const
    {
        ApplicationTestChange change;
        Document()->GetAnimationSet()->GetUndoRedoManager()->ExecuteCommand(&change, UT_String("Paint"));
    }
    // Lists the titles in menu bar order and marks disabled ones, so a single comparison covers
    // text, order and enabled state.
    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* action : m_application->GetMenuBar()->actions())
            titles << action->text() + (action->isEnabled() ? "" : " (disabled)");
        return titles;
    }
    // A project saved in the home folder, then closed.
    PL_FileSpec SavedProject(const QString& name)
    {
        // This variant has made the document by the time it returns, so the next line can use it
        // without running the event loop.
        m_application->OnFileNewIndirect();
        // The path has no extension. Saving "Walk" creates the folder Walk.qzpd with Walk.qzp in
        // it.
        EXPECT_TRUE(Document()->SaveAsInto(PL_FileSpec(UT_String(Home(name).toStdString()))));
        // Nothing has changed since the save, so this close asks nothing; a later case relies on
        // that when it counts its questions.
        EXPECT_TRUE(m_application->CloseWorkingDoc(false));
        // Built from the name rather than read back from the document, so comparing it with the
        // recent list also checks where the save went.
        return PL_FileSpec(UT_String(Home(name + ".qzpd/" + name + ".qzp").toStdString()));
    }
};

// "layouts" and "Layout" are there to show that neither a longer word nor another case of the
// letters switches the mode.
TEST_F(XRVApplicationTest, only_the_exact_first_arguments_layout_and_style_switch_their_modes)
{
    struct Case
    {
        const char* argument;
        bool layout;
        bool style;
    };
    for (const Case& c : {Case{"layout", true, false}, Case{"layouts", false, false},
                          Case{"Layout", false, false}, Case{"style", false, true}}) {
        SCOPED_TRACE(c.argument);
        // The preference object outlives each application; without the reset, the layout mode set
        // by the first row would still be on in the second.
        PR_Preferences::GetInstance() = PR_Preferences();
        Start({c.argument});
        EXPECT_EQ(PR_Preferences::GetInstance().EditSystemLayoutMode(), c.layout);
        EXPECT_EQ(m_application->GetStyleSheetEditor()->IsVisible(), c.style);
        // Start() constructs the new application before the old pointer is released, and Qt allows
        // one application object at a time, so the old one must go first.
        m_application.reset();
    }
}

// Start-up has two stages: the constructor builds the windows and menus, and the event loop then
// runs the start action that shows them.
TEST_F(XRVApplicationTest,
       start_up_builds_the_main_window_menus_and_a_hidden_start_page_then_runs_the_start_action)
{
    Start();
    ASSERT_NE(m_application->GetStartPage(), nullptr);
    // The page exists already but stays hidden, since the start action may open a project instead.
    EXPECT_FALSE(m_application->GetStartPage()->isVisible());
    EXPECT_TRUE(m_application->IsStartUpFinished());
    EXPECT_EQ(m_application->GetMainWindow()->windowTitle(), QStringLiteral("Celvane 4.0"));
    EXPECT_EQ(m_application->GetMainWindow()->menuBar(), m_application->GetMenuBar());
    EXPECT_EQ(m_application->GetInterfaceLanguage(), "English");
    // Both links lead other code to the one application object while it lives.
    EXPECT_EQ(UT_Link<XRVApplicationLink>::Get(), m_application.get());
    EXPECT_EQ(UT_Link<DT_ApplicationLink>::Get(), m_application.get());
    // The link holds the interface type; the cast proves which engine is behind it.
    EXPECT_NE(dynamic_cast<LipSyncAlgorithm*>(UT_Link<AS_LipSyncEngine>::Get()), nullptr);
    Settle();
    EXPECT_TRUE(m_application->GetStartPage()->isVisible());
    EXPECT_TRUE(m_application->GetMainWindow()->isVisible());
    m_application.reset();
    // The links must be cleared with the application, or later users would follow a pointer to a
    // destroyed object.
    EXPECT_EQ(UT_Link<XRVApplicationLink>::Get(), nullptr);
    EXPECT_EQ(UT_Link<AS_LipSyncEngine>::Get(), nullptr);
}

TEST_F(XRVApplicationTest, the_preferred_start_up_chooses_the_start_action)
{
    struct Case
    {
        int behaviour;
        bool startPage;
        bool project;
    };
    // Behaviours 0 and 1 lead to the start page, 4 to a new project and 7 to neither.
    for (const Case& c :
         {Case{0, true, false}, Case{1, true, false}, Case{4, false, true}, Case{7, false, false}}) {
        SCOPED_TRACE(c.behaviour);
        StorePreferences([&](PR_Preferences& prefs) { prefs.SetPreferredStartup(c.behaviour); });
        // Back to defaults in memory, so the behaviour seen after Start() can have come from the
        // store alone.
        PR_Preferences::GetInstance() = PR_Preferences();
        Start();
        Settle();
        EXPECT_EQ(m_application->GetStartPage()->isVisible(), c.startPage);
        EXPECT_EQ(Document() != nullptr, c.project);
        m_application.reset();
    }
}

// A start that opens a project has not shown the start page: closing the
// project shows it in the same place and size as a start that shows it first.
TEST_F(XRVApplicationTest, the_start_page_first_shown_after_a_project_is_placed_as_at_start)
{
    Start();
    Settle();
    SU_ProjectWizard* first = m_application->GetStartPage();
    ASSERT_TRUE(first->isVisible());
    const QWidget* workspace = m_application->GetLayoutManager()->workspace();
    // Geometry is relative to the parent, so the two rectangles compare only if both pages sit in
    // the workspace.
    ASSERT_EQ(first->parentWidget(), workspace);
    const QRect atStart = first->geometry();
    m_application.reset();

    // Start-up behaviour 4 opens a project, so this application reaches its start page by closing
    // that project.
    StorePreferences([](PR_Preferences& prefs) { prefs.SetPreferredStartup(4); });
    PR_Preferences::GetInstance() = PR_Preferences();
    Start();
    Settle();
    ASSERT_NE(Document(), nullptr);
    // The close is finished from the event loop, hence the Settle() that follows.
    m_application->OnFileClose();
    Settle();
    EXPECT_EQ(Document(), nullptr);
    SU_ProjectWizard* later = m_application->GetStartPage();
    EXPECT_TRUE(later->isVisible());
    EXPECT_EQ(later->parentWidget(), m_application->GetLayoutManager()->workspace());
    EXPECT_EQ(later->geometry(), atStart);
    // It opens a new project as the one made at start does.
    Q_EMIT later->CreateNewProject();
    Settle();
    EXPECT_NE(Document(), nullptr);
    EXPECT_FALSE(later->isVisible());
}

TEST_F(XRVApplicationTest, the_renderer_preference_chooses_painter_or_opengl_carriers)
{
    for (int type : {13, 14}) {
        SCOPED_TRACE(type);
        StorePreferences([&](PR_Preferences& prefs) { prefs.SetRendererType(type); });
        // Forces the type to be read from the store, both by the static function below and by the
        // start.
        PR_Preferences::GetInstance() = PR_Preferences();
        // Read before the application object exists, to leave OpenGL out.
        const bool readBeforeStart = XRVApplication::StoredRendererUsesOpenGL();
        Start();
        // Type 13 must give the painter, so the flag is false; type 14 must give true.
        EXPECT_EQ(CScrollDrawView::s_useOpenGL, type != 13);
        // The early reading and the one made during start-up have to agree, or the process would
        // be prepared for the other renderer.
        EXPECT_EQ(readBeforeStart, CScrollDrawView::s_useOpenGL);
        m_application.reset();
    }
}

TEST_F(XRVApplicationTest, missing_media_libraries_are_reported_and_start_up_fails)
{
    // A check returns null when all is present, otherwise the id of the message to show.
    // TearDown() puts the saved check back.
    XRVApplication::MediaCheckForStartUp() = [] { return "ID_QUICKTIME_NOT_FULL"; };
    // The exception leaves the constructor, so m_application stays null. It is caught by hand
    // because its text is checked too.
    try {
        Start();
        FAIL() << "start-up went on";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "no quicktime");
    }
    // An assertion that stops the case, because the next lines index the first box.
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    EXPECT_EQ(m_messages.boxes[0].type, UT_MessageHandler::Error);
    EXPECT_TRUE(m_messages.boxes[0].text.contains(QStringLiteral("Celvane cannot start")));
}

TEST_F(XRVApplicationTest, the_real_media_libraries_are_found)
{
    // The first call fetches the stored check and the second runs it.
    EXPECT_EQ(XRVApplication::MediaCheckForStartUp()(), nullptr);
}

TEST_F(XRVApplicationTest, the_menu_bar_holds_the_eight_menus_in_order)
{
    Start();
    EXPECT_EQ(MenuTitles(),
              (QStringList{"File", "Edit", "View", "Play", "Element", "Tools", "Window", "Help"}));
    // Ids count from 0 in menu bar order, so Play, the fourth menu, has 3.
    EXPECT_EQ(m_application->GetMenuBarElements().at(UT_String("Play")).id, 3);
    // Building again must replace the menus; appending them would give sixteen.
    m_application->BuildMenus();
    EXPECT_EQ(MenuTitles().size(), 8);
}

TEST_F(XRVApplicationTest, a_menu_the_definition_file_lacks_shows_its_title_disabled_in_its_place)
{
    // Defines File and a menu outside the standard eight. The first must work, the second must not
    // appear, and the other seven remain as disabled titles.
    WriteResource("default_menu_bar.xml", "<?xml version=\"1.0\"?><menu-def>"
                                          "<menu text=\"File\"><element action=\"fileNew\"/>"
                                          "<menu text=\"Recent Files\"/></menu>"
                                          "<menu text=\"Extra\"><element action=\"fileOpen\"/></menu>"
                                          "</menu-def>");
    Start();
    EXPECT_EQ(MenuTitles(), (QStringList{"File", "Edit (disabled)", "View (disabled)", "Play (disabled)",
                                         "Element (disabled)", "Tools (disabled)", "Window (disabled)",
                                         "Help (disabled)"}));
}

TEST_F(XRVApplicationTest, a_missing_style_sheet_falls_back_to_default_and_the_preference_follows)
{
    // The sheet carries its name in a metadata block inside a style sheet comment, after one
    // harmless rule.
    const auto sheet = [](const char* name) {
        return QByteArray("QWidget { color: #123456; }\n/* <XRV_METADATA><META name=\"Name\" content=\"") +
               name + "\"/></XRV_METADATA> */\n";
    };
    WriteResource("Theme/Blue/Blue.qss", sheet("Blue"));
    WriteResource("Theme/Dark/Dark.qss", sheet("Dark"));
    StorePreferences([](PR_Preferences& prefs) { prefs.SetStyleSheet(UT_String("Dark")); });
    PR_Preferences::GetInstance() = PR_Preferences();
    Start();
    EXPECT_EQ(PR_Preferences::GetInstance().StyleSheet(), UT_String("Dark"));
    std::list<UT_String> names;
    m_application->GetStyleList(names);
    // The two sheets written above and one more.
    EXPECT_EQ(names.size(), 3u);

    // No sheet has this name, so the call ends on Default and rewrites the preference to match.
    m_application->ApplyStyleSheet(UT_String("Gone"));
    EXPECT_EQ(PR_Preferences::GetInstance().StyleSheet(), UT_String("Default"));
    // Looks into the applied text, since the preference alone would not show that the sheet itself
    // changed.
    EXPECT_TRUE(m_application->styleSheet().contains(QStringLiteral("QMainWindow::separator")));
}

TEST_F(XRVApplicationTest, quitting_with_changes_asks_and_cancel_keeps_the_project)
{
    Start();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    Change();
    // Answer 0 cancels. It is set before OnQuit(), which asks within the call.
    m_messages.saveAnswers = {0};
    m_application->OnQuit();
    ASSERT_NE(Document(), nullptr);
    EXPECT_TRUE(Document()->IsModified());
    ASSERT_EQ(m_messages.questions.size(), 1);
    // The question names its occasion at the end, which tells quitting from closing a project.
    EXPECT_TRUE(m_messages.questions[0].endsWith(QStringLiteral("|quitting")));

    // Closing the main window asks the same and stays open on cancel.
    m_application->GetMainWindow()->show();
    m_messages.saveAnswers = {0};
    // QWidget::close() returns false when the window refuses the close event.
    EXPECT_FALSE(m_application->GetMainWindow()->close());
    EXPECT_NE(Document(), nullptr);

    // With answer 2 the quit goes through and the changed project is closed.
    m_messages.saveAnswers = {2};
    m_application->OnQuit();
    EXPECT_EQ(Document(), nullptr);
}

TEST_F(XRVApplicationTest, a_project_is_created_saved_reopened_and_closing_asks_about_it)
{
    Start();
    const PL_FileSpec project = SavedProject("Walk");
    // Saving puts the project at the head of the recent list.
    EXPECT_EQ(m_application->GetRecentFileList()->GetFileSpec(0), project);

    m_application->fileOpen(project);
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(m_application->GetMainWindow()->windowTitle(), QStringLiteral("Celvane 4.0 - Walk"));
    EXPECT_FALSE(m_application->GetStartPage()->isVisible());
    Change();
    // Answer 1 lets the close go on after the question.
    m_messages.saveAnswers = {1};
    EXPECT_TRUE(m_application->CloseWorkingDoc(false));
    EXPECT_EQ(m_messages.questions.size(), 1);
    EXPECT_EQ(Document(), nullptr);

    // A damaged project leaves the recent list and the start page comes back.
    QFile damaged(Home("Walk.qzpd/Walk.qzp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a project");
    // Closed here so that the bytes have reached the file before the application reads it.
    damaged.close();
    m_application->fileOpen(project);
    Settle();
    EXPECT_EQ(Document(), nullptr);
    // The list held this one project, so removing it leaves none.
    EXPECT_EQ(m_application->GetRecentFileList()->GetSize(), 0u);
    EXPECT_TRUE(m_application->GetStartPage()->isVisible());
    EXPECT_FALSE(m_messages.boxes.empty());
}

// A project folder received from someone else, holding a record of an
// interrupted save that names files outside it (through "..", and through a
// link in the folder): the project opens as it is, nothing outside changes
// and the user is told that the record was set aside.
TEST_F(XRVApplicationTest, opening_a_project_whose_save_record_names_files_outside_it_changes_nothing_there)
{
    namespace fs = std::filesystem;
    Start();
    const PL_FileSpec project = SavedProject("Walk");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        // A marker instead of an empty result, so a file that has been removed cannot pass for one
        // that was emptied.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    write(Home("victim_dir/a.txt"), "a");
    write(Home("victim_dir/sub/b.txt"), "b");
    write(Home("important.txt"), "important");
    // The link inside the project folder leads to the home folder, so Shared/important.txt is the
    // important.txt written above.
    fs::create_symlink(Home("").toStdString(), Home("Walk.qzpd/Shared").toStdString());
    struct stat folder;
    // The header of the record holds the folder's device and inode numbers, so they are taken from
    // the real folder.
    ASSERT_EQ(::stat(Home("Walk.qzpd").toUtf8().constData(), &folder), 0);
    write(Home("Walk.qzpd/.save-journal"),
          QByteArray("celvane save journal 2\t") + QByteArray::number(qulonglong(folder.st_dev)) + "\t" +
              QByteArray::number(qulonglong(folder.st_ino)) +
              "\t0\nS\t1\t0\t%2E%2E/victim_dir\tWalk.qzp\t\n"
              "S\t1\t0\tShared/important.txt.new\tShared/important.txt\t\nend\n");

    m_application->fileOpen(project);
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(read(Home("victim_dir/a.txt")), "a");
    EXPECT_EQ(read(Home("victim_dir/sub/b.txt")), "b");
    EXPECT_EQ(read(Home("important.txt")), "important");
    // The record is kept under another name and the original name is gone, so the next opening
    // does not meet it again.
    EXPECT_TRUE(QFile::exists(Home("Walk.qzpd/.save-journal.refused")));
    EXPECT_FALSE(QFile::exists(Home("Walk.qzpd/.save-journal")));
    const QStringList texts = m_messages.Texts().filter(QStringLiteral(".save-journal.refused"));
    // One message, not one per refused entry.
    ASSERT_EQ(texts.size(), 1) << m_messages.Texts().join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Walk.qzpd")));
}

TEST_F(XRVApplicationTest, a_project_named_on_the_command_line_opens_in_place_of_the_start_page)
{
    // This first application serves to make the project; the one under test starts below.
    Start();
    const PL_FileSpec project = SavedProject("Walk");
    m_application.reset();
    PR_Preferences::GetInstance() = PR_Preferences();
    Start({Home("Walk.qzpd").toStdString()});
    // The argument names the folder. It is resolved to the project file inside during
    // construction, before the event loop opens it.
    EXPECT_EQ(m_application->GetFileToOpen(), project);
    Settle();
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(Document()->GetAnimationSet()->Get_AnimationSet_Name(), UT_String("Walk"));
    EXPECT_FALSE(m_application->GetStartPage()->isVisible());
}

TEST_F(XRVApplicationTest, a_second_launch_hands_its_project_to_the_running_copy)
{
    Start();
    const PL_FileSpec project = SavedProject("Walk");
    bool taken = false;
    // Runs on a second thread because the running copy takes the project in its event loop, which
    // this thread has to keep turning.
    std::thread launch([&] {
        taken = XRVInstanceChannel(XRVApplication::InstanceChannelName())
                    .HandToRunningCopy(project.GetFilePath().ToQString());
    });
    while (!taken && Document() == nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    launch.join();
    Settle();
    EXPECT_TRUE(taken);
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(Document()->GetAnimationSet()->Get_AnimationSet_Name(), UT_String("Walk"));
}

// Needs no application object, so it does without the fixture.
TEST(XRVInstanceChannelName, a_copy_on_another_display_is_not_this_displays_copy)
{
    // The environment belongs to the whole process, so the value is kept and put back at the end.
    const QByteArray display = qgetenv("DISPLAY");
    const auto nameOn = [](const char* shown) {
        qputenv("DISPLAY", shown);
        return XRVInstanceChannel::DefaultName();
    };
    const QString first = nameOn(":3");
    EXPECT_NE(first, nameOn(":4"));
    // The host is part of the display: ":3" and "host:3" must give different names.
    EXPECT_NE(first, nameOn("host:3"));
    // The same display must give the same name again, or a second launch would not find the
    // running copy.
    EXPECT_EQ(first, nameOn(":3"));
    qputenv("DISPLAY", display);
}

TEST_F(XRVApplicationTest, a_line_edit_gets_its_keys_and_elsewhere_shortcuts_work)
{
    Start();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // Keyboard focus settles only in an active window, so the focus checks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    // In the field Ctrl+N must not reach the fileNew shortcut, while the plain A after it must
    // arrive as text.
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_A);
    // A new project is made from the event loop: let it run.
    QTest::qWait(50);
    EXPECT_EQ(Document(), nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_TRUE(m_application->GetPreventShortcuts());

    other->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), other);
    EXPECT_FALSE(m_application->GetPreventShortcuts());
    QTest::keyClick(other, Qt::Key_N, Qt::ControlModifier); // fileNew
    // Waits instead of checking at once, because the command makes the project from the event
    // loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Document() != nullptr; }));
}

TEST_F(XRVApplicationTest, the_menu_translator_replaces_only_its_texts)
{
    XRVMacMenuTranslator translator(nullptr);
    // QTranslator calls itself empty while it has no messages loaded; this class answers from code
    // and has to say otherwise.
    EXPECT_FALSE(translator.isEmpty());
    EXPECT_EQ(translator.translate("QMenuBar", "Exit"), QStringLiteral("Quit"));
    EXPECT_EQ(translator.translate("QWizard", "&Next >"), QStringLiteral("Next >"));
    // A null string means no translation, and Qt then falls back to the source text. The text must
    // match in case, and the context must match too.
    EXPECT_EQ(translator.translate("QMenuBar", "exit"), QString());
    EXPECT_EQ(translator.translate("QDialog", "Exit"), QString());
}
} // namespace
