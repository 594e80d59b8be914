// The application's navigation, onion-skin, preview, export and other
// commands as the menus and shortcuts reach them: through the chain of
// command of a real application object, enabled, checked and labelled by
// their update handlers.

#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "FX_DropShadow.h"
#include "GUT_CmdUI.h"
#include "GUT_NullTarget.h"
#include "PR_Preferences.h"
#include "QT_MovieErrors.h"
#include "SPO_SettingsMgr.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"
#include "UT_ResourceFolder.h"
#include "UT_UndoRedoManager.h"
#include "XRVApplicationFixture.h"
#include "XRVDocument.h"
#include "XRV_HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <string>

namespace {

// Records what the desktop is asked to open instead of opening it.
QWidget* FindTopLevel(const QString& name)
{
    // Qt lists hidden top-level windows too, so a match need not be on screen; a caller that cares
    // checks isVisible() as well. The first window of that name wins, and null means there is
    // none.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// While an object of this class lives, QDesktopServices::openUrl() for the three schemes ends in
// Open(), so a test can read the URLs and no browser starts. Qt keeps one handler per scheme for
// the whole process, so keep one such object alive at a time.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls()
    {
        // Qt calls the handler by its name through the meta-object. Open() must therefore stay a
        // slot taking a QUrl, and the class needs Q_OBJECT and the .moc include further down; a
        // renamed slot would still compile.
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~OpenedUrls() override
    {
        // Gives the schemes back to the desktop, so that later cases do not depend on an object
        // that is gone.
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void Open(const QUrl& url) { urls << url; }
};

// Commands are addressed by slot signature, such as "OnAppExport()". A case asks Validate() for
// the state of the menu item, runs the command with Perform(), and then asks again or reads the
// application, the preferences or the recorded message boxes.
class ApplicationCommands : public XRVApplicationFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the application starts. No project is open afterwards,
        // so a case that needs one calls OnFileNewIndirect() itself.
        XRVApplicationFixture::SetUp();
        Start();
        Settle();
    }
    // The command as its menu item would show it now.
    GUT_CmdUI Validate(const char* slot) const
    {
        // Qt's SLOT() macro marks a slot by a leading "1". The signatures here are run-time
        // strings, so the mark is added by hand: "OnPlayMovie()" becomes "1OnPlayMovie()".
        const std::string name = std::string("1") + slot;
        // A fresh object for each question, so nothing remains from an earlier one. The result is
        // a snapshot: after a Perform() the command has to be validated again.
        GUT_CmdUI cmd;
        GUT_NullTarget::ValidateAction(m_application.get(), name,
                                       GUT_NullTarget::GenerateUpdateSlotName(name), cmd);
        return cmd;
    }
    // Gives no result back, so a case proves the effect by what changed. A command that opens a
    // modal dialog returns only once that dialog is closed, so whatever closes it must be
    // scheduled before the call.
    void Perform(const char* slot) const
    {
        GUT_NullTarget::PerformAction(m_application.get(), std::string("1") + slot);
    }
    // Asked anew each time, because creating a project changes the answer. Use the result only
    // after OnFileNewIndirect().
    XRVDocument* Document() const { return m_application->GetWorkingDoc(); }
};

TEST_F(ApplicationCommands, without_a_project_the_project_commands_are_disabled_and_do_nothing)
{
    // The slot is streamed into each check, since a failure inside the loop would otherwise not
    // tell which command it was about.
    for (const char* slot :
         {"OnPreviousDrawingOne()", "OnNextDrawingCycle()", "OnPlayMovie()", "OnDMPlaySceneSelection()",
          "OnAppExport()", "OnSnapshotExport()", "OnQuickFlashExport()", "OnFileImportMovieClip()",
          "OnTurnOnOffOnionMenu()", "OnShowOutlineOnSelection()", "OnShowAnimProperties()",
          "OnEditVelocity()", "OnShowStatusBar()"})
        EXPECT_FALSE(Validate(slot).IsEnabled()) << slot;
    // A disabled menu item does not prove that the command itself holds back, so three of them are
    // also run directly. An unchanged depth of 0 and no message box show that they did nothing.
    Perform("OnNextDrawingCycle()");
    Perform("OnPlayMovie()");
    Perform("OnAppExport()");
    EXPECT_EQ(m_application->GetOnionSkinNextDrawings(), 0);
    EXPECT_TRUE(m_messages.boxes.empty());
}

TEST_F(ApplicationCommands, the_onion_skin_depth_cycles_and_shows_its_value_checked)
{
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    std::vector<int> seen;
    // Five presses are one more than a full round, so the wrap is seen from both sides: 0 goes to
    // 1, 2, 3, back to 0 and then to 1 again.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Validate("OnNextDrawingCycle()").IsEnabled());
        Perform("OnNextDrawingCycle()");
        seen.push_back(m_application->GetOnionSkinNextDrawings());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));

    // The previous and next depths are separate values. This one is set directly to 3, the top of
    // the cycle, so that a single cycle press must wrap it to 0.
    Perform("OnPreviousDrawingThree()");
    EXPECT_EQ(m_application->GetOnionSkinPreviousDrawings(), 3);
    EXPECT_TRUE(Validate("OnPreviousDrawingThree()").IsCheckedInMenus());
    EXPECT_FALSE(Validate("OnPreviousDrawingTwo()").IsChecked());
    Perform("OnPreviousDrawingCycle()");
    EXPECT_EQ(m_application->GetOnionSkinPreviousDrawings(), 0);
    EXPECT_TRUE(Validate("OnPreviousDrawingNone()").IsChecked());
}

TEST_F(ApplicationCommands, with_the_onion_skin_off_the_depth_commands_are_disabled_without_a_check_mark)
{
    m_application->OnFileNewIndirect();
    // Sets the next depth to 1 first, so that this command has a check mark to lose when the onion
    // skin goes off.
    Perform("OnNextDrawingOne()");
    // Two commands drive the same switch: the menu one tells its state by its label, the other by
    // its check mark.
    const GUT_CmdUI on = Validate("OnTurnOnOffOnionMenu()");
    EXPECT_EQ(on.GetText().ToQString(), QStringLiteral("Turn Off Onion Skin"));
    EXPECT_FALSE(on.IsChecked()) << "the menu item never shows a mark";
    EXPECT_TRUE(Validate("OnTurnOnOffOnion()").IsChecked()) << "the tool bar button does";

    Perform("OnTurnOnOffOnionMenu()");
    EXPECT_FALSE(m_application->IsOnionSkinOn());
    EXPECT_EQ(Validate("OnTurnOnOffOnionMenu()").GetText().ToQString(), QStringLiteral("Turn On Onion Skin"));
    EXPECT_FALSE(Validate("OnTurnOnOffOnion()").IsChecked());
    // The first slot is the depth in force, the second the cycle command and the third a depth of
    // the other direction. Enabled and checked are separate properties, so both are tested.
    for (const char* slot : {"OnNextDrawingOne()", "OnNextDrawingCycle()", "OnPreviousDrawingNone()"}) {
        const GUT_CmdUI cmd = Validate(slot);
        EXPECT_FALSE(cmd.IsEnabled()) << slot;
        EXPECT_FALSE(cmd.IsChecked()) << slot;
    }
    // The depth outlives the switch.
    Perform("OnTurnOnOffOnionMenu()");
    // The depth of 1 chosen before the switch went off is marked again, although no depth command
    // ran in between.
    EXPECT_TRUE(Validate("OnNextDrawingOne()").IsChecked());
}

TEST_F(ApplicationCommands, the_light_table_and_outline_switches_toggle_and_label_themselves)
{
    m_application->OnFileNewIndirect();
    EXPECT_EQ(Validate("OnAutoLightTableMenu()").GetText().ToQString(),
              QStringLiteral("Turn On Auto Light Table"));
    Perform("OnAutoLightTableMenu()");
    EXPECT_TRUE(m_application->IsAutoLightTableOn());
    EXPECT_EQ(Validate("OnAutoLightTableMenu()").GetText().ToQString(),
              QStringLiteral("Turn Off Auto Light Table"));

    // Pointers to members let one loop run the same test on three preferences. A further plain
    // on/off command needs just another row here.
    const struct
    {
        const char* slot;
        bool PR_Preferences::*preference;
    } toggles[] = {{"OnShowOutlineOnSelection()", &PR_Preferences::m_outlineOnSelection},
                   {"OnShowOutlineOnOnionSkin()", &PR_Preferences::m_outlineOnOnionSkin},
                   {"OnSnapLastKeyFrame()", &PR_Preferences::m_shouldSnapLastFrame}};
    for (const auto& toggle : toggles) {
        // The old value is read instead of assumed, so the test holds whatever the default is:
        // true must become false, and false must become true.
        const bool before = PR_Preferences::GetInstance().*toggle.preference;
        EXPECT_EQ(Validate(toggle.slot).IsChecked(), before) << toggle.slot;
        Perform(toggle.slot);
        EXPECT_EQ(PR_Preferences::GetInstance().*toggle.preference, !before) << toggle.slot;
        EXPECT_EQ(Validate(toggle.slot).IsChecked(), !before) << toggle.slot;
    }
}

TEST_F(ApplicationCommands, accepted_project_settings_change_the_project_as_one_undo_step_and_cancel_keeps_it)
{
    m_application->OnFileNewIndirect();
    CAnimationSetObj* project = Document()->GetAnimationSet();
    const int rate = project->GetFrameRate();
    EXPECT_TRUE(Validate("OnShowAnimProperties()").IsEnabled());
    // Answers the modal dialog: the frame rate given, then OK or cancel.
    auto answer = [](const char* frameRate, bool accept) {
        // The dialog blocks Perform() in its own event loop, so the answer is queued beforehand
        // and runs once that loop turns. The lambda captures by copy because answer() has returned
        // by then; the copied pointer stays valid since the callers pass string literals.
        QTimer::singleShot(0, [=] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Inside the lambda a failed assertion leaves only the lambda, not the test case.
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("m_frameRateEdit"))
                ->setText(QString::fromLatin1(frameRate));
            UI_OKCancelButtons* buttons = dialog->findChild<UI_OKCancelButtons*>();
            (accept ? buttons->getOKButton() : buttons->getCancelButton())->click();
        });
    };
    // The field is edited before cancelling, so this proves that a typed value is dropped, not
    // merely that an untouched dialog changes nothing. The empty undo list shows that no step was
    // recorded either.
    answer("7", false);
    Perform("OnShowAnimProperties()");
    EXPECT_EQ(project->GetFrameRate(), rate);
    EXPECT_TRUE(project->GetUndoRedoManager()->IsUndoListEmpty());

    answer("7", true);
    Perform("OnShowAnimProperties()");
    EXPECT_EQ(project->GetFrameRate(), 7);
    // A single Undo() must bring the old rate back, which it could not do if the dialog had
    // recorded several steps.
    project->GetUndoRedoManager()->Undo();
    EXPECT_EQ(project->GetFrameRate(), rate);
}

TEST_F(ApplicationCommands, frame_commands_move_the_current_position_of_the_open_project)
{
    m_application->OnFileNewIndirect();
    // The position lives in a global object, so the checks are relative to where it stands now:
    // two steps forward give start + 2, and one back gives start + 1.
    const int start = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    Perform("OnGlobalNextFrame()");
    Perform("OnGlobalNextFrame()");
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), start + 2);
    Perform("OnGlobalPrevFrame()");
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), start + 1);
}

TEST_F(ApplicationCommands, exports_open_their_dialogs_and_previews_play_in_the_player_leaving_no_file)
{
    m_application->OnFileNewIndirect();
    EXPECT_TRUE(Validate("OnAppExport()").IsEnabled());
    EXPECT_TRUE(Validate("OnPdfDrawingExport()").IsEnabled());
    EXPECT_TRUE(Validate("OnSnapshotExport()").IsEnabled());
    EXPECT_TRUE(Validate("OnPlayMovie()").IsEnabled());
    // Taken before any preview runs and compared after all of them, so a movie left directly in
    // the home folder shows up as an extra name. Files inside subfolders are not compared.
    const QStringList before = QDir(Home(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // The new project's cell is empty: the PDF export says so.
    m_messages.boxes.clear();
    Perform("OnPdfDrawingExport()");
    EXPECT_EQ(m_messages.boxes.size(), 1u);
    // The export and snapshot commands open their dialogs; cancelled, they
    // say nothing. The previews write a movie and play it in the player,
    // which is closed here; they say nothing either.
    for (const auto& [slot, form] :
         {std::pair{"OnAppExport()", "Export"}, std::pair{"OnSnapshotExport()", "ExportSnapshotDlg"},
          std::pair{"OnPlayMovie()", "MMX_QuickTimePlaybackDlg"},
          std::pair{"OnDMPlaySceneAll()", "MMX_QuickTimePlaybackDlg"},
          std::pair{"OnSPPlayScene()", "MMX_QuickTimePlaybackDlg"}}) {
        // Emptied on every pass, so that a box from one command is not blamed on the next.
        m_messages.boxes.clear();
        bool shown = false;
        // A preview writes its movie under a progress window first.
        QTimer closer;
        // A repeating timer, because a single shot could fire while the progress window is still
        // up and would miss the dialog. It looks every 20 ms until a visible dialog with the
        // expected name appears.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&shown, &closer, form = QString::fromLatin1(form)] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top);
                    dialog && dialog->isVisible() && dialog->objectName() == form) {
                    shown = true;
                    // The timer stops before the dialog is rejected, so no later tick looks for it
                    // again.
                    closer.stop();
                    dialog->reject();
                }
        });
        // Must run before Perform(), which does not return while the dialog is open. The captured
        // references stay valid because the timer is destroyed at the end of this pass.
        closer.start();
        Perform(slot);
        EXPECT_TRUE(shown) << slot;
        EXPECT_TRUE(m_messages.boxes.empty()) << slot;
        EXPECT_FALSE(m_application->IsPreviewBusy()) << slot;
    }
    EXPECT_EQ(QDir(Home(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(ApplicationCommands, a_quick_flash_preview_says_when_there_is_nothing_to_export_and_else_plays_it)
{
    m_application->OnFileNewIndirect();
    SPO_SettingsMgr* settings = Document()->GetSettingsMgr();
    settings->SetPlaybackFreeRange(true);
    const struct
    {
        int start;
        int end;
        bool nothing;
    } cases[] = {{-1, -1, true}, {5, 2, true}, {0, 0, false}, {0, 4, false}};
    for (const auto& c : cases) {
        settings->SetPlaybackStartFrame(c.start);
        settings->SetPlaybackEndFrame(c.end);
        m_messages.boxes.clear();
        // A range with frames: the movie is written and the player opens on
        // it; it is closed here.
        bool shown = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&shown, &closer] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top);
                    dialog && dialog->isVisible() && dialog->objectName() == "MMX_QuickTimePlaybackDlg") {
                    shown = true;
                    closer.stop();
                    dialog->reject();
                }
        });
        closer.start();
        Perform("OnQuickFlashExport()");
        // Checked in both directions: the player must open for a range with frames and must stay
        // away for one without.
        EXPECT_EQ(shown, !c.nothing) << c.start << ".." << c.end;
        if (c.nothing) {
            // An assertion, not an expectation, because the next check reads the first box and
            // must not run on an empty list.
            ASSERT_EQ(m_messages.boxes.size(), 1u) << c.start << ".." << c.end;
            EXPECT_EQ(m_messages.boxes[0].text, QStringLiteral("Nothing to export"))
                << c.start << ".." << c.end;
        } else {
            EXPECT_TRUE(m_messages.boxes.empty()) << c.start << ".." << c.end;
        }
        EXPECT_FALSE(m_application->IsPreviewBusy());
    }
}

TEST_F(ApplicationCommands, a_movie_error_left_by_the_player_becomes_one_warning_and_is_cleared)
{
    m_application->OnFileNewIndirect();
    // The error is one shared value, so it is cleared first and the case starts from a known
    // state.
    ClearMoviesStickyError();
    SetMoviesStickyError(-2048);
    m_messages.boxes.clear();
    m_application->ShowQuickTimePlayback(PL_FileSpec(UT_String(Home("none.mov").toStdString())), nullptr);
    // This call meets both a pending error and a file that cannot be opened, so only the last box
    // is examined. The second call below starts without a pending error and fixes the number at
    // one.
    ASSERT_FALSE(m_messages.boxes.empty());
    EXPECT_EQ(m_messages.boxes.back().type, UT_MessageHandler::Warning);
    // The expected text comes from the string table by its key, so rewording the message does not
    // break the test.
    EXPECT_EQ(m_messages.boxes.back().text,
              UT_LoadString(UT_String("IDS_QUICKTIME_PLAYBACK_ERROR"), "MMX_Strings").ToQString());
    EXPECT_EQ(GetMoviesStickyError(), 0);

    // A file the player cannot open: the same one warning, nothing kept.
    m_messages.boxes.clear();
    m_application->ShowQuickTimePlayback(PL_FileSpec(UT_String(Home("none.mov").toStdString())), nullptr);
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    EXPECT_EQ(m_messages.boxes.back().type, UT_MessageHandler::Warning);
    EXPECT_EQ(GetMoviesStickyError(), 0);
}

TEST_F(ApplicationCommands, the_playback_hooks_count_only_with_an_open_project)
{
    // Without a project the start is ignored. The same call after OnFileNewIndirect() sets the
    // flag, so the project is the only difference between the two.
    m_application->OnInteractivePlaybackStart();
    EXPECT_FALSE(m_application->IsInteractivePlaybackRunning());
    m_application->OnFileNewIndirect();
    m_application->OnInteractivePlaybackStart();
    EXPECT_TRUE(m_application->IsInteractivePlaybackRunning());
    m_application->OnInteractivePlaybackStop();
    EXPECT_FALSE(m_application->IsInteractivePlaybackRunning());
}

TEST_F(ApplicationCommands, without_a_status_bar_its_item_is_disabled_and_offers_to_show_it)
{
    m_application->OnFileNewIndirect();
    const GUT_CmdUI cmd = Validate("OnShowStatusBar()");
    EXPECT_FALSE(cmd.IsEnabled());
    EXPECT_FALSE(cmd.IsChecked());
    EXPECT_EQ(cmd.GetText().ToQString(), QStringLiteral("Show Status Bar"));
    // These calls have no result to compare: the case passes if the application gets through them
    // with no status bar present.
    m_application->RefreshStatusBar();
    m_application->ClearStatusBar();
    m_application->SetStatusBarLongMessage(UT_String("nowhere"));
    Perform("OnShowStatusBar()");
}

TEST_F(ApplicationCommands,
       help_shows_its_own_pages_web_pages_open_through_the_desktop_and_missing_pages_say_so)
{
    OpenedUrls opened;
    // Without the shipped help pages.
    QFile::remove(QString::fromStdString(UT_ResourceFolder::File("English.lproj/help/full/wwhelp.htm")));
    m_messages.boxes.clear();
    Perform("OnHelp()");
    Perform("OnMoreClipArtPage()");
    EXPECT_TRUE(opened.urls.isEmpty()) << "neither page ships with these resources";
    ASSERT_EQ(m_messages.boxes.size(), 2u) << "a help command that cannot work says so";

    // Puts a minimal page where the help command looks, so the same command that has just
    // complained now succeeds.
    WriteResource(QStringLiteral("English.lproj/help/full/wwhelp.htm"), "<html><body>Contents</body></html>");
    Perform("OnHelp()");
    EXPECT_TRUE(opened.urls.isEmpty()) << "the pages show in the program's own window";
    auto* help = qobject_cast<XRV_HelpWindow*>(FindTopLevel(QStringLiteral("HelpWindow")));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Only the end of the path is compared, since the folder above it depends on where the
    // resources are.
    EXPECT_TRUE(
        help->CurrentPage().toLocalFile().endsWith(QStringLiteral("English.lproj/help/full/wwhelp.htm")));
    help->close();

    Perform("OnProductHomePage()");
    // An assertion guards the index below. The help window added nothing to the list, so the home
    // page is its first entry.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].scheme(), QStringLiteral("https"));

    // The file is never created: the handler receives just the URL, and toLocalFile() turns that
    // back into the path to compare.
    m_application->OpenExternFile(UT_String(Home("notes.txt").toStdString()));
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[1].toLocalFile(), Home("notes.txt"));
}

// The local links of a shipped help page, as written.
QStringList HelpPageLinks(const QString& file)
{
    QFile page(file);
    // An unreadable page gives an empty list, just like a page without links.
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(page.readAll());
    QStringList links;
    // Neither "#" nor ":" may occur before the closing quote, so links with a scheme and links to
    // anchors are left out: "a.htm" is found, while "mailto:x" and "a.htm#part" are not. Only
    // lower-case href with double quotes is recognised.
    static const QRegularExpression kHelpHref(QStringLiteral("href=\"([^\"#:]+)\""));
    // Each search resumes behind the previous match, so the links come in page order, repeats
    // included, and the loop ends at the last one.
    for (QRegularExpressionMatch match = kHelpHref.match(html); match.hasMatch();
         match = kHelpHref.match(html, match.capturedEnd()))
        links << match.captured(1);
    return links;
}

TEST_F(ApplicationCommands, every_shipped_help_page_is_reached_from_the_contents_and_leads_back_to_them)
{
    OpenedUrls opened;
    Perform("OnHelp()");
    auto* help = qobject_cast<XRV_HelpWindow*>(FindTopLevel(QStringLiteral("HelpWindow")));
    ASSERT_NE(help, nullptr);
    const QString contents = help->CurrentPage().toLocalFile();
    ASSERT_TRUE(contents.endsWith(QStringLiteral("wwhelp.htm")));
    const QDir folder = QFileInfo(contents).dir();

    // Seeded with the contents page, which is in the folder but need not link to itself; the sweep
    // at the end would otherwise report it.
    QSet<QString> reached{QStringLiteral("wwhelp.htm")};
    for (const QString& link : HelpPageLinks(contents)) {
        SCOPED_TRACE(link.toStdString());
        ASSERT_TRUE(folder.exists(link)) << "the contents link to a page that does not ship";
        // Followed as a click on the link would.
        Q_EMIT help->Browser()->anchorClicked(QUrl(link));
        // The page writes a relative link and the window reports a full path, so this also proves
        // that the link was resolved against the help folder.
        EXPECT_EQ(help->CurrentPage().toLocalFile(), folder.filePath(link))
            << "the link did not open its page";
        EXPECT_FALSE(help->Browser()->documentTitle().isEmpty()) << "a page without a title";
        EXPECT_TRUE(HelpPageLinks(folder.filePath(link)).contains(QStringLiteral("wwhelp.htm")))
            << "a page without its way back to the contents";
        // Links found on these pages are only checked for existence, not followed; a page counts
        // as reached only if the contents link to it directly.
        for (const QString& further : HelpPageLinks(folder.filePath(link)))
            EXPECT_TRUE(folder.exists(further)) << further.toStdString() << " does not ship";
        reached.insert(link);
    }
    // The loop above finds links without a page; this one finds pages without a link, so a new
    // help page must be added to the contents.
    for (const QString& page : folder.entryList({QStringLiteral("*.htm")}, QDir::Files))
        EXPECT_TRUE(reached.contains(page)) << page.toStdString() << " is not in the contents";
    EXPECT_TRUE(opened.urls.isEmpty()) << "links between the pages stay in the help window";
    help->close();
}

} // namespace

#include "XRVApplicationCommandsTest.moc"

namespace {
// The scene's elements that are not deleted.
int LiveElements(const CDopeSheetObj& scene)
{
    // Deleted elements stay in the list with a flag, so the size of the list would count them too.
    int count = 0;
    for (const CDopeSheetObj::LevelListElem& entry : scene.GetLevelList())
        count += entry.deleted ? 0 : 1;
    return count;
}

// The scene's drop-shadow effect elements that are not deleted, in order.
std::vector<AS_EffectLevel*> DropShadowElements(const CDopeSheetObj& scene)
{
    // An element qualifies in two steps: its level must be an effect level, and the effect in it a
    // drop shadow. The pointers are borrowed from the scene, so collect them again after a command
    // or an undo.
    std::vector<AS_EffectLevel*> found;
    for (const CDopeSheetObj::LevelListElem& entry : scene.GetLevelList())
        if (auto* effect = entry.deleted ? nullptr : dynamic_cast<AS_EffectLevel*>(entry.GetLevel()))
            if (dynamic_cast<FX_DropShadow*>(effect->GetEffect()))
                found.push_back(effect);
    return found;
}
} // namespace

TEST_F(ApplicationCommands, new_drop_shadow_adds_one_effect_element_as_one_undoable_step)
{
    EXPECT_FALSE(Validate("OnAddDropShadowFxElement()").IsEnabled()) << "no project";
    Perform("OnAddDropShadowFxElement()");
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    CAnimationSetObj* project = Document()->GetAnimationSet();
    CDopeSheetObj* scene = project->GetCurrentDopeSheet();
    ASSERT_NE(scene, nullptr);
    UT_UndoRedoManager& undo = *project->GetUndoRedoManager();
    // A new scene may already hold elements and the undo list may hold steps, so both are counted
    // first and later checks are relative.
    const int before = LiveElements(*scene);
    const std::size_t steps = undo.GetUndoCount();
    EXPECT_TRUE(Validate("OnAddDropShadowFxElement()").IsEnabled());

    Perform("OnAddDropShadowFxElement()");
    EXPECT_EQ(LiveElements(*scene), before + 1);
    std::vector<AS_EffectLevel*> shadows = DropShadowElements(*scene);
    ASSERT_EQ(shadows.size(), 1U);
    EXPECT_EQ(shadows[0]->GetLevelName().ToQString(), QStringLiteral("Effect"));
    // The element and its effect together must cost the user a single undo.
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_EQ(undo.GetUndoLabel().ToQString(), QStringLiteral("Create Effect"));

    // A second one takes a name of its own.
    Perform("OnAddDropShadowFxElement()");
    shadows = DropShadowElements(*scene);
    ASSERT_EQ(shadows.size(), 2U);
    EXPECT_NE(shadows[0]->GetLevelName(), shadows[1]->GetLevelName());

    // One Undo() for each of the two commands. The element count, the shadows and the undo count
    // must all be back at their starting values.
    ASSERT_TRUE(undo.Undo());
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(LiveElements(*scene), before);
    EXPECT_TRUE(DropShadowElements(*scene).empty());
    EXPECT_EQ(undo.GetUndoCount(), steps);
    // One Redo() brings back one of the two elements, not both, which shows that the commands were
    // kept as separate steps.
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(LiveElements(*scene), before + 1);
    EXPECT_EQ(DropShadowElements(*scene).size(), 1U);
}
