// What a real application object builds around an open project and takes
// down again: the editor and tool windows of the layout mode, the drop-down
// menus, the titles, the start page; project folders, recent files, the
// editor buttons and the gathered repaint of the editors.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingKey.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCanvasView.h"
#include "CDopeSheetObj.h"
#include "CDrawingView.h"
#include "CFunctionEditor2.h"
#include "CScrollDrawView.h"
#include "DC_CreateLevelCommand.h"
#include "DS_StaticLightTableControl.h"
#include "FocusSniffer.h"
#include "GUT_Action.h"
#include "IXRVLayoutManager.h"
#include "SPO_SettingsMgr.h"
#include "SUI_FunctionEditorWnd.h"
#include "SU_ProjectWizard.h"
#include "TL_PallixLayerList.h"
#include "TL_PallixTimeline.h"
#include "UI_Accelerators.h"
#include "UI_DropDownMenu.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "XRVApplicationFixture.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRVMainWindow.h"
#include "XRV_RecentFileList.h"

#include <QDockWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// Leaves the project's content as it is; passing through the undo manager makes the project count
// as changed, so that closing it asks.
class WindowsTestChange : public UT_Command
{
public:
    // A new object for the same reason as in any command run from the stack: the executed one dies
    // with its caller's scope.
    UT_Command* Execute() override { return new WindowsTestChange; }
};

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    // Watches through an event filter, so the widget needs no subclass. Qt drops the filter by
    // itself when the counter is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Open to the cases, which set it back to 0 between two measurements.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts paint events delivered to the watched widget itself; those of its children do not
        // pass through this filter.
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints and behaves as it would unwatched.
        return false;
    }
};

class ApplicationWindows : public XRVApplicationFixture
{
protected:
    XRVDocument* Document() const { return m_application->GetWorkingDoc(); }
    IXRVLayoutManager* Layout() const { return m_application->GetLayoutManager(); }
    // Collects the ids the layout manager holds now. A set makes the comparison independent of the
    // order in which the windows were created.
    std::set<int> WindowIds() const
    {
        std::set<int> ids;
        for (auto window = Layout()->BeginWindow(); window != Layout()->EndWindow(); ++window)
            ids.insert(window->first);
        return ids;
    }
    // Keeps the application's own order, so a comparison also checks the sequence of the menus.
    QStringList DropDownNames() const
    {
        QStringList names;
        for (UI_DropDownMenu* menu : m_application->GetDropDownMenus())
            names << menu->objectName();
        return names;
    }
    // The editor window the layout manager keeps under the id.
    CScrollDrawView* EditorWindow(int id) const
    {
        // Null both for an unknown id and for a window whose content is not an editor, so callers
        // assert before they dereference.
        XRVWindow* window = Layout()->GetWindow(id);
        return window ? qobject_cast<CScrollDrawView*>(window->internalWidget()) : nullptr;
    }
    QString WindowTitle(int id) const
    {
        XRVWindow* window = Layout()->GetWindow(id);
        // An empty title for a missing window makes the comparison fail instead of crashing the
        // run.
        return window ? window->GetWindowTitle().ToQString() : QString();
    }
    // Read afresh for each expected title rather than written out, so the cases do not depend on
    // the name a new scene gets. Needs an open project.
    QString SceneName() const
    {
        return Document()->GetAnimationSet()->GetCurrentDopeSheet()->GetName().ToQString();
    }
    // Needs an open project, and leaves one undo step behind.
    void Change() const
    {
        WindowsTestChange change;
        Document()->GetAnimationSet()->GetUndoRedoManager()->ExecuteCommand(&change, UT_String("Paint"));
    }
    // A project saved in the home folder under the name, then closed.
    PL_FileSpec SavedProject(const QString& name)
    {
        // The document exists as soon as this returns, whereas OnFileNew() waits for the event
        // loop.
        m_application->OnFileNewIndirect();
        EXPECT_TRUE(Document()->SaveAsInto(PL_FileSpec(UT_String(Home(name).toStdString()))));
        EXPECT_TRUE(m_application->CloseWorkingDoc(false));
        return PL_FileSpec(UT_String(Home(name + ".qzpd/" + name + ".qzp").toStdString()));
    }
    // Finds a button by its tool tip, looked up in the string table under the same id, so no
    // displayed text is written into the cases.
    QToolButton* EditorButton(CScrollDrawView* window, const char* nameId) const
    {
        const QString tip = UT_LoadString(UT_String(nameId), nullptr).ToQString();
        for (QToolButton* button : window->findChildren<QToolButton*>())
            if (button->toolTip() == tip)
                return button;
        // No button has that tip; the caller checks for null before clicking.
        return nullptr;
    }
};

TEST_F(ApplicationWindows, a_new_project_builds_the_editors_and_docked_tools_and_closing_takes_them_down)
{
    Start();
    Settle();
    EXPECT_EQ(m_application->GetMainWindow()->windowTitle(), QStringLiteral("Celvane 4.0"));
    // Queues the work, so the document must still be missing on the next line and be there after
    // Settle().
    m_application->OnFileNew();
    EXPECT_EQ(Document(), nullptr) << "the command waits for the event loop";
    Settle();
    ASSERT_NE(Document(), nullptr);

    // Docking mode: the property bar and the docked panels, no property tabs.
    EXPECT_EQ(WindowIds(), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Ids 2 to 5 are the four editor windows; the remaining ids are tools.
    for (int id = 2; id <= 5; ++id) {
        ASSERT_NE(EditorWindow(id), nullptr) << id;
        EXPECT_EQ(EditorWindow(id)->objectName(), QString::fromLatin1(XRVWindow::InternalName(id)));
    }
    // Environments count from 0 and the editor windows from 2, so the window with id 3 shows
    // environment 1 at the start.
    EXPECT_EQ(EditorWindow(2)->GetEditorEnvironment(), m_application->GetEditorEnvironment(0));
    EXPECT_EQ(EditorWindow(3)->GetEditorEnvironment(), m_application->GetEditorEnvironment(1));
    EXPECT_EQ(EditorWindow(4)->GetEditorEnvironment(), m_application->GetEditorEnvironment(2));
    EXPECT_EQ(EditorWindow(5)->GetEditorEnvironment(), m_application->GetEditorEnvironment(3));
    EXPECT_EQ(Layout()->GetWindow(2)->windowType(), XRVWindow::eDrawingViewWindow);
    // Of the editors, the drawing view has a window type of its own; the camera view with id 3
    // counts as a tool window.
    EXPECT_EQ(Layout()->GetWindow(3)->windowType(), XRVWindow::eToolWindow);
    EXPECT_NE(m_application->GetPropertyBar(), nullptr);
    // The property bar and the property tabs exclude each other: this mode has the bar, the
    // floating one the tabs.
    EXPECT_EQ(m_application->GetPropertyTabsWindow(), nullptr);
    EXPECT_NE(m_application->GetFontWindow(), nullptr);
    EXPECT_EQ(DropDownNames(), (QStringList{QStringLiteral("cameraDropDown"), QStringLiteral("sceneDropDown"),
                                            QStringLiteral("workspaceDropDown")}));
    EXPECT_EQ(m_application->GetMainWindow()->windowTitle(),
              QStringLiteral("Celvane 4.0 - ") +
                  Document()->GetAnimationSet()->Get_AnimationSet_Name().ToQString());
    EXPECT_FALSE(m_application->GetStartPage()->isVisible());
    EXPECT_TRUE(m_application->GetMainWindow()->isVisible());
    EXPECT_EQ(WindowTitle(6), QStringLiteral("Exposure Sheet - ") + SceneName());
    // The title counts frames from 1, the program from 0.
    EXPECT_EQ(WindowTitle(10), QStringLiteral("Timeline - ") + SceneName() + QStringLiteral(" - Frame 1"));

    m_application->OnFileClose();
    Settle();
    EXPECT_EQ(Document(), nullptr);
    // Closing must empty the layout manager, the editor list and the drop-down menus, and make the
    // getters return null; a pointer left behind would refer to a destroyed window.
    EXPECT_TRUE(WindowIds().empty());
    EXPECT_TRUE(m_application->GetEditorWindows().empty());
    EXPECT_TRUE(m_application->GetDropDownMenus().empty());
    EXPECT_EQ(m_application->GetEditorEnvironment(0), nullptr);
    EXPECT_EQ(m_application->GetTimeline(), nullptr);
    EXPECT_EQ(m_application->GetDopeSheetView(), nullptr);
    EXPECT_EQ(m_application->GetMainWindow()->windowTitle(), QStringLiteral("Celvane 4.0"));
    EXPECT_TRUE(m_application->GetStartPage()->isVisible());

    // A second project builds them again.
    m_application->OnFileNewIndirect();
    // The same fourteen ids as above, 2 to 15, which shows that the first closing left nothing
    // that gets in the way of building again.
    EXPECT_EQ(WindowIds().size(), 14u);
}

TEST_F(ApplicationWindows, the_floating_mode_has_property_tabs_and_no_docked_panels)
{
    // The mode has to be in the store before Start(), which loads it together with the other
    // preferences.
    StorePreferences([](PR_Preferences& prefs) { prefs.SetLayoutMode(1); });
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    // Compared with docking mode, ids 11 to 15 are gone and 16 has come in.
    EXPECT_EQ(WindowIds(), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 16}));
    EXPECT_EQ(m_application->GetPropertyBar(), nullptr);
    EXPECT_NE(m_application->GetPropertyTabsWindow(), nullptr);
    // The getters of the panels left out return null here, so code that uses them has to expect
    // that.
    EXPECT_EQ(m_application->GetFontWindow(), nullptr);
    EXPECT_EQ(m_application->GetColorWindow(), nullptr);
    EXPECT_EQ(m_application->GetElementCellWindow(), nullptr);
    EXPECT_EQ(m_application->GetPenWindow(), nullptr);
    // The editors carry the project's name in place of the main window.
    const QString name = Document()->GetAnimationSet()->Get_AnimationSet_Name().ToQString();
    // In docking mode the project's name stands in the main window's title instead.
    EXPECT_EQ(EditorWindow(2)->windowTitle(), QStringLiteral("Drawing View - ") + name);
    EXPECT_TRUE(m_application->CloseWorkingDoc(false));
    EXPECT_TRUE(WindowIds().empty());
}

TEST_F(ApplicationWindows,
       the_colour_window_scene_manager_exposure_sheet_and_timeline_take_their_menu_commands_anywhere)
{
    Start();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    // Drawing in the drawing view: the Colour window's own menu and Tools >
    // Palette, and Element > New Scene, still reach their windows.
    FocusSniffer::Take(EditorWindow(2)->GetWidget());
    UI_Accelerators* actions = m_application->GetAccelerators();
    ASSERT_NE(actions, nullptr);
    // Runs a menu command as the user would: it brings the enabled state up to date first and
    // triggers only what is enabled. False means the action is missing or disabled.
    auto run = [&](const char* id) {
        GUT_Action* action = actions->GetAction(QString::fromLatin1(id));
        EXPECT_NE(action, nullptr) << id;
        // EXPECT_NE records the failure but goes on, so the null pointer has to be caught here.
        if (!action)
            return false;
        // The enabled state is worked out on demand; without this call the test below would see an
        // old one.
        action->validateAction();
        if (!action->GetQAction()->isEnabled())
            return false;
        action->GetQAction()->trigger();
        return true;
    };
    UT_UndoRedoManager* undo = Document()->GetAnimationSet()->GetUndoRedoManager();
    // Taken as a starting value, since creating the project may have left steps of its own.
    const auto steps = undo->GetUndoCount();
    EXPECT_TRUE(run("addColor"));
    // One step and no more, so that a single undo takes the new colour away.
    EXPECT_EQ(undo->GetUndoCount(), steps + 1) << "Add Colour made no step";
    // Counted before the command, so the check holds however many scenes a new project starts
    // with.
    const auto scenes = Document()->GetAnimationSet()->GetDopeSheetOrder().size();
    EXPECT_TRUE(run("ndNewscene"));
    EXPECT_EQ(Document()->GetAnimationSet()->GetDopeSheetOrder().size(), scenes + 1);
    // The exposure sheet's import, scan and sound items of the menu bar and
    // the timeline follow the sheet's rules for the current element: a
    // drawing element's one cell takes a vectorized import, not an image.
    GUT_Action* vectorize = actions->GetAction(QStringLiteral("importFromFile"));
    ASSERT_NE(vectorize, nullptr);
    vectorize->validateAction();
    EXPECT_TRUE(vectorize->GetQAction()->isEnabled());
    GUT_Action* images = actions->GetAction(QStringLiteral("dopesheetImportImages"));
    ASSERT_NE(images, nullptr);
    images->validateAction();
    // The counterpart of the check above: for the same cell one import is offered and the other is
    // not.
    EXPECT_FALSE(images->GetQAction()->isEnabled());
    EXPECT_TRUE(run("stopAllSnd"));
    // The timeline's program-wide items: File > Import, the sound toggles,
    // the waveforms and the playback range.
    TL_PallixTimeline* timeline = m_application->GetTimeline();
    ASSERT_NE(timeline, nullptr);
    // The toggles are compared with their value before the command, so the case does not depend on
    // their defaults.
    const bool sound = timeline->GetSoundPlayback();
    EXPECT_TRUE(run("soundPlayback"));
    EXPECT_NE(timeline->GetSoundPlayback(), sound);
    const bool waveforms = timeline->GetLayerList()->MustDrawSoundWaveforms();
    EXPECT_TRUE(run("showsoundwaveforms"));
    EXPECT_NE(timeline->GetLayerList()->MustDrawSoundWaveforms(), waveforms);
    // Frees the playback range, which the two actions for its start and end frame need in order to
    // be enabled below.
    EXPECT_TRUE(run("playbackRangeFree"));
    // Scrubbing goes with sound playback; the range's ends can be typed once it is free.
    const std::map<const char*, bool> enabled = {{"fileImport", true},
                                                 {"changeCurrentFrame", true},
                                                 {"changePlaybackStartFrame", true},
                                                 {"changePlaybackEndFrame", true},
                                                 {"soundScrubbing", timeline->GetSoundPlayback()}};
    // The expected value for scrubbing was read after the sound toggle above, so it matches
    // whichever way that toggle went.
    for (const auto& [id, on] : enabled) {
        GUT_Action* action = actions->GetAction(QString::fromLatin1(id));
        ASSERT_NE(action, nullptr) << id;
        action->validateAction();
        EXPECT_EQ(action->GetQAction()->isEnabled(), on) << id;
    }
    // Lets go of the editor's widget, which is destroyed with the application after this case.
    FocusSniffer::Take(nullptr);
}

TEST_F(ApplicationWindows, a_project_folder_opens_its_own_project_file_or_the_first_it_holds)
{
    Start();
    Settle();
    const PL_FileSpec walk = SavedProject("Walk");
    // Given the folder, the application looks for the project file named after it, here Walk.qzp.
    m_application->fileOpen(PL_FileSpec(UT_String(Home("Walk.qzpd").toStdString())));
    ASSERT_NE(Document(), nullptr);
    // The list records the file found and not the folder passed in, so both ways of opening give
    // the same entry.
    EXPECT_EQ(m_application->GetRecentFileList()->GetFileSpec(0), walk);
    ASSERT_TRUE(m_application->CloseWorkingDoc(false));

    // A folder whose project file has another name.
    SavedProject("Run");
    // The folder is now Jump.qzpd but still holds Run.qzp, so the search by the folder's name
    // finds nothing and the first project file is taken.
    ASSERT_TRUE(QDir().rename(Home("Run.qzpd"), Home("Jump.qzpd")));
    m_application->fileOpen(PL_FileSpec(UT_String(Home("Jump.qzpd").toStdString())));
    ASSERT_NE(Document(), nullptr);
    // Proves which file was chosen, since an open document alone would not tell.
    EXPECT_EQ(m_application->GetRecentFileList()->GetFileSpec(0).GetFilePath().ToQString(),
              Home("Jump.qzpd/Run.qzp"));
    ASSERT_TRUE(m_application->CloseWorkingDoc(false));

    // A folder without one is handed on, and the document says it is missing.
    QDir().mkpath(Home("Empty.qzpd"));
    // Drops earlier messages, so that a box found below must come from this opening.
    m_messages.boxes.clear();
    m_application->fileOpen(PL_FileSpec(UT_String(Home("Empty.qzpd").toStdString())));
    Settle();
    EXPECT_EQ(Document(), nullptr);
    EXPECT_FALSE(m_messages.boxes.empty());
    EXPECT_TRUE(m_application->GetStartPage()->isVisible());
    // The failed opening must not leave half of a project's windows standing.
    EXPECT_TRUE(WindowIds().empty());
}

TEST_F(ApplicationWindows, a_recent_project_deleted_meanwhile_does_nothing_and_keeps_the_open_one)
{
    Start();
    Settle();
    const PL_FileSpec walk = SavedProject("Walk");
    // The entry must be in the list before the folder goes, or OpenRecent(0) would have nothing to
    // refuse.
    ASSERT_EQ(m_application->GetRecentFileList()->GetFileSpec(0), walk);
    m_application->OnFileNewIndirect();
    // Kept to compare identity: the same document has to stay open, not be closed and replaced by
    // another.
    XRVDocument* open = Document();
    ASSERT_TRUE(QDir(Home("Walk.qzpd")).removeRecursively());
    // The entry's file is gone, so the call must give up before it closes the open project.
    m_application->OpenRecent(0);
    Settle();
    EXPECT_EQ(Document(), open);

    // Cancel in the save question keeps the project and the start page's values go.
    Change();
    // Answer 0 cancels the question that OnCreateNewProject() raises about the change made above.
    m_messages.saveAnswers = {0};
    m_application->OnCreateNewProject();
    Settle();
    EXPECT_EQ(Document(), open);
    // All windows of docking mode are still there, so the cancelled command had not begun to take
    // them down.
    EXPECT_EQ(WindowIds().size(), 14u);
    // The project is still changed when the fixture takes the application down; this answer lets a
    // question asked then pass without cancelling.
    m_messages.saveAnswers = {2};
}

TEST_F(ApplicationWindows, an_editor_button_raises_a_shown_editor_or_exchanges_a_hidden_one)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    // The two pointers name windows, not editors. They stay valid through the exchange, while the
    // ids move between them.
    CScrollDrawView* drawing = EditorWindow(2);
    CScrollDrawView* camera = EditorWindow(3);
    // Both are shown explicitly, because what the button does depends on whether the other editor
    // is visible.
    Layout()->GetWindow(2)->Show();
    Layout()->GetWindow(3)->Show();
    ASSERT_TRUE(drawing->isVisible());
    ASSERT_TRUE(camera->isVisible());

    // Shown: the windows keep their editors.
    QToolButton* cameraButton = EditorButton(drawing, "IDS_WINDOWNAME_CAMERAVIEW");
    ASSERT_NE(cameraButton, nullptr);
    // With the camera view on screen the click raises it, so each window must still have its first
    // environment.
    QTest::mouseClick(cameraButton, Qt::LeftButton);
    EXPECT_EQ(drawing->GetEditorEnvironment(), m_application->GetEditorEnvironment(0));
    EXPECT_EQ(camera->GetEditorEnvironment(), m_application->GetEditorEnvironment(1));

    // Hidden: they exchange editors and the ids follow the editors.
    Layout()->GetWindow(3)->Hide();
    ASSERT_FALSE(camera->isVisible());
    // The same button in the same window now takes the other path, because the camera view is
    // hidden.
    QTest::mouseClick(cameraButton, Qt::LeftButton);
    // The visible window has the camera's environment 1 and the hidden one has taken the drawing
    // view's 0, so no editor is lost or shown twice.
    EXPECT_EQ(drawing->GetEditorEnvironment(), m_application->GetEditorEnvironment(1));
    EXPECT_EQ(camera->GetEditorEnvironment(), m_application->GetEditorEnvironment(0));
    // Looking up id 3 now yields the window that had id 2, so code that asks for the camera view
    // by id still gets the right editor.
    EXPECT_EQ(EditorWindow(3), drawing);
    EXPECT_EQ(EditorWindow(2), camera);
    // The title moves along with the editor as well.
    EXPECT_EQ(WindowTitle(3), UT_LoadString("IDS_WINDOWNAME_CAMERAVIEW").ToQString());

    // Closing takes every editor window down whatever it shows.
    EXPECT_TRUE(m_application->CloseWorkingDoc(false));
    // Done after the exchange on purpose: the closing must not rely on each window still having
    // the editor it was made with.
    EXPECT_TRUE(m_application->GetEditorWindows().empty());
}

TEST_F(ApplicationWindows, a_burst_of_drawing_changes_repaints_the_other_editors_once_a_second_later)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    // Held by pointer because a QObject can be neither copied nor moved.
    std::map<int, std::unique_ptr<PaintCounter>> counters;
    for (int id = 2; id <= 5; ++id) {
        Layout()->GetWindow(id)->Show();
        // A window not yet exposed gets no paint events, and its count would stay 0 for the wrong
        // reason.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(EditorWindow(id)->window()));
        // The filter goes on the inner widget, where the drawing is painted, and not on the frame
        // around it.
        counters[id] = std::make_unique<PaintCounter>(EditorWindow(id)->GetWidget());
    }
    // Lets the paints caused by showing the windows run out before the counting starts.
    QTest::qWait(300);
    auto reset = [&] {
        for (auto& [id, counter] : counters)
            counter->paints = 0;
    };
    reset();

    // RefreshAllEditors() takes the view that caused the change, which has already drawn it and is
    // left out of the repaint.
    CCanvasView* drawingView = m_application->GetEditorEnvironment(0)->m_canvasView;
    // Five requests 100 ms apart take about half a second, so the whole burst lies within the
    // second of waiting.
    for (int change = 0; change < 5; ++change) {
        m_application->RefreshAllEditors(drawingView);
        QTest::qWait(100);
    }
    // No editor may have painted yet; a count here would mean that requests are carried out one by
    // one.
    for (auto& [id, counter] : counters)
        EXPECT_EQ(counter->paints, 0) << id << " repainted before the second was over";
    // Five seconds is an upper limit for slow machines; the wait ends with the first repaint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counters[3]->paints > 0; }, 5000));
    // Leaves time for a second, unwanted repaint to show up before the counts are read.
    QTest::qWait(300);
    EXPECT_EQ(counters[2]->paints, 0) << "the drawing view asked; it is not repainted";
    // One paint for five requests: the burst has been gathered.
    for (int id = 3; id <= 5; ++id)
        EXPECT_EQ(counters[id]->paints, 1) << id;

    // Two views asked: every shown editor repaints.
    reset();
    m_application->RefreshAllEditors(drawingView);
    // A second asking view within the same wait. Neither can be left out now, as each lacks the
    // other's change.
    m_application->RefreshAllEditors(m_application->GetEditorEnvironment(1)->m_canvasView);
    // Waits for window 2, the one left out in the first round.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counters[2]->paints > 0; }, 5000));
    QTest::qWait(300);
    for (int id = 2; id <= 5; ++id)
        EXPECT_EQ(counters[id]->paints, 1) << id;
}

TEST_F(ApplicationWindows, the_timeline_title_shows_the_playback_range_while_playback_runs)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    const QString frame1 = QStringLiteral("Timeline - ") + SceneName() + QStringLiteral(" - Frame 1");
    // The starting title, which must come back unchanged after playback stops.
    EXPECT_EQ(WindowTitle(10), frame1);
    SPO_SettingsMgr* settings = Document()->GetSettingsMgr();
    m_application->OnInteractivePlaybackStart();
    // The settings count frames from 0 and the title from 1: a range starting at frame 0 reads as
    // "Playing frames 1 to".
    EXPECT_EQ(WindowTitle(10), QStringLiteral("Timeline - %1 - Playing frames %2 to %3")
                                   .arg(SceneName())
                                   .arg(settings->GetPlaybackStartFrame() + 1)
                                   .arg(settings->GetPlaybackEndFrame() + 1));
    // Stopping must restore the frame title by itself; the case sends no other notice.
    m_application->OnInteractivePlaybackStop();
    EXPECT_EQ(WindowTitle(10), frame1);
}

// A new element puts the program on its frame 0 and tells only the hub:
// the timeline's title follows.
TEST_F(ApplicationWindows, the_timeline_title_follows_the_frame_a_new_element_places_the_program_on)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    // Moves away from frame 0 first, otherwise the return to it would change nothing. Frame 12
    // reads as "Frame 13" in the title.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(12);
    // Setting the frame is followed by a notice to the observers, and the title is expected to
    // change on it.
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
    EXPECT_EQ(WindowTitle(10), QStringLiteral("Timeline - ") + SceneName() + QStringLiteral(" - Frame 13"));
    CAnimationSetObj* project = Document()->GetAnimationSet();
    CDopeSheetObj* scene = project->GetCurrentDopeSheet();
    DC_CreateLevelCommand create(project, true, 1, UT_String("New"), AS_VECTOR_LEVEL,
                                 AS_GlobalCellIteratorObservable.GetCurrentPos().GetVisIdx(), 10,
                                 scene->GetDopeSheetId(), true);
    // The command is on the stack and the undo manager runs it during this call, so the new
    // element exists on return.
    ASSERT_TRUE(project->GetUndoRedoManager()->ExecuteCommand(&create, UT_String("Add")));
    // The premise of the last check: the command itself has placed the program on frame 0.
    ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 0);
    // The case sends no notice after the command, so the title can have followed only what the
    // command told.
    EXPECT_EQ(WindowTitle(10), QStringLiteral("Timeline - ") + SceneName() + QStringLiteral(" - Frame 1"));
}

TEST_F(ApplicationWindows, drawings_queued_for_the_light_table_are_pinned_when_the_exposure_sheet_comes)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    CDopeSheetObj* scene = Document()->GetAnimationSet()->GetCurrentDopeSheet();
    // The element needs an id that is free in this scene, hence the request to the scene just
    // before it is added.
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), scene->GetNextLevelId());
    scene->AddLevel(level);
    // Each key calls CreateDrawing() anew, so the two keys name different drawings of one element.
    const AS_DrawingKey first{scene->GetDopeSheetId(), level->GetLevelId(), level->CreateDrawing()};
    const AS_DrawingKey second{scene->GetDopeSheetId(), level->GetLevelId(), level->CreateDrawing()};

    // Without the exposure sheet a drawing cannot be pinned yet, so the two calls below have to
    // queue it.
    m_application->DeleteDopeSheetView();
    EXPECT_FALSE(Layout()->GetWindow(6));
    m_application->AddToStaticLightTable(first);
    m_application->AddToStaticLightTable(second);
    EXPECT_EQ(m_application->GetStaticLightTableQueue().size(), 2u);
    // Creating the view empties the queue into the light table; the order matters, since the keys
    // were added before the view existed.
    m_application->CreateDopeSheetView();
    EXPECT_TRUE(m_application->GetStaticLightTableQueue().empty());
    // Environment 0 belongs to the drawing view, which is what allows the static cast.
    auto* drawingView = static_cast<CDrawingView*>(m_application->GetEditorEnvironment(0)->m_canvasView);
    // Both drawings have arrived, so emptying the queue did not just drop them.
    EXPECT_EQ(drawingView->GetStaticLightTableControl()->GetElements().size(), 2u);

    // Closing forgets what still waits.
    m_application->DeleteDopeSheetView();
    // Queues a drawing again while the view is missing, so that closing has something to forget.
    // Kept, its key would refer to a project that is gone.
    m_application->AddToStaticLightTable(first);
    EXPECT_TRUE(m_application->CloseWorkingDoc(false));
    EXPECT_TRUE(m_application->GetStaticLightTableQueue().empty());
}

TEST_F(ApplicationWindows, element_commands_step_through_the_timeline_and_exposure_sheet_rows)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    CDopeSheetObj* scene = Document()->GetAnimationSet()->GetCurrentDopeSheet();
    // Two elements at least, so that one step forward and one back have rows to move between.
    for (const char* name : {"A", "B"}) {
        AS_DopeSheetLevelObj* level =
            AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId());
        // Adds the element to the scene's data; the timeline learns of it through the notice that
        // follows.
        scene->AddLevel(level);
        // As the commands that add elements tell: the timeline's rows follow.
        Document()->GetAnimationSet()->GetDopeSheetNotifProxy()->NotifyLevel(
            nullptr, AS_DopeSheetUpdateData::eLevelCreated, *scene, level);
    }
    // Nothing selected, and the windows told so.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    AS_CellIteratorObserverData emptied;
    // The kind tells observers that position or selection has moved, so that the windows drop
    // their own idea of a current row.
    emptied.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, emptied);
    m_application->OnGlobalNextLevel();
    // With nothing selected, the first step lands on row 0 and does not skip to row 1.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index, 0);
    m_application->OnGlobalNextLevel();
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index, 1);
    m_application->OnGlobalPrevLevel();
    // One step back from row 1 ends on row 0, so forward and backward use the same row order.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index, 0);

    // Cleared again, so that a selection found below must come from the exposure sheet's step.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    m_application->OnGlobalNextDopeSheetLevel();
    // Checks only that a row was chosen; which one depends on the order of the sheet.
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    // Without the exposure sheet its steps do nothing.
    m_application->DeleteDopeSheetView();
    // Emptied after the view is gone, so that a selection left by its removal cannot disturb the
    // check.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    m_application->OnGlobalNextDopeSheetLevel();
    // Still empty, so the command neither chose a row nor used the missing view.
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
}

TEST_F(ApplicationWindows, the_velocity_command_shows_the_function_editor_on_the_velocity_curve)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    ASSERT_NE(Document(), nullptr);
    CFunctionEditor2* editor = m_application->GetFunctionEditor()->editor();
    // The editor already follows the project before the command, which has only to choose the
    // curve and show the window.
    EXPECT_TRUE(editor->IsObserving());
    m_application->OnEditVelocity();
    // Showing the window would not be enough; it must also have switched to the velocity curve.
    EXPECT_EQ(editor->GetCurrentCurve(), SP_VELOCITY);
    EXPECT_TRUE(m_application->GetFunctionEditor()->isVisible());
}

// Where a new project's docking layout puts each tool window, as the
// program placed them before docking became cheaper: area, floating, shown,
// the frame's and the content's rectangles and the tab group. A change of
// how the contents join their frames must leave all of it as it was.
struct DockPlace
{
    // The object name of the dock widget, by which the case finds it in the main window.
    const char* name;
    // For a floating window, the area the main window still keeps for it.
    Qt::DockWidgetArea area;
    bool floating;
    bool visible;
    // Relative to the main window for a docked frame, and in screen coordinates for a floating
    // one, which is a window of its own.
    QRect frame;
    // Relative to the frame's own corner.
    QRect content;
    // The other members of the tab group, sorted by name and joined with commas; empty for a
    // window that shares no tabs.
    const char* tabbedWith;
};

// Short names that keep the rows of the table below readable.
constexpr Qt::DockWidgetArea kLeft = Qt::LeftDockWidgetArea;
constexpr Qt::DockWidgetArea kRight = Qt::RightDockWidgetArea;
constexpr Qt::DockWidgetArea kTop = Qt::TopDockWidgetArea;
constexpr Qt::DockWidgetArea kBottom = Qt::BottomDockWidgetArea;

// One row per dock widget. In each tab group one window has a real place and the others share the
// rectangle at -623, -530, where Qt moves pages that are not in front; they still count as
// visible. In the first group PenWindow is in front, with CellsWindow and FontWindow behind it.
const DockPlace kDockPlaces[] = {
    {"CameraViewWindow", kTop, true, false, {545, 298, 375, 375}, {0, 0, 640, 480}, ""},
    {"CellsWindow", kRight, false, true, {-623, -530, 123, 30}, {0, 0, 250, 300}, "FontWindow,PenWindow"},
    {"ColorWindow",
     kRight,
     false,
     true,
     {321, 84, 293, 282},
     {0, 0, 287, 300},
     "ElementPropertiesWindow,TemplateBrowserWindow"},
    {"DopeSheetWindow",
     kBottom,
     false,
     true,
     {-623, -530, 123, 30},
     {0, 0, 220, 220},
     "FonctionEditorWindow,TimeLineWindow"},
    {"ElementPropertiesWindow",
     kRight,
     false,
     true,
     {-623, -530, 123, 30},
     {0, 0, 265, 459},
     "ColorWindow,TemplateBrowserWindow"},
    {"FonctionEditorWindow",
     kBottom,
     false,
     true,
     {-623, -530, 123, 30},
     {0, 0, 425, 100},
     "DopeSheetWindow,TimeLineWindow"},
    {"FontWindow", kRight, false, true, {-623, -530, 123, 30}, {0, 0, 250, 300}, "CellsWindow,PenWindow"},
    {"PenWindow", kRight, false, true, {321, 370, 293, 270}, {0, 0, 287, 300}, "CellsWindow,FontWindow"},
    {"SceneListWindow", kRight, true, false, {645, 467, 256, 306}, {0, 0, 250, 300}, ""},
    {"SideViewWindow", kLeft, true, false, {507, 262, 375, 375}, {0, 0, 640, 480}, ""},
    {"TemplateBrowserWindow",
     kRight,
     false,
     true,
     {-623, -530, 123, 30},
     {0, 0, 220, 220},
     "ColorWindow,ElementPropertiesWindow"},
    {"TimeLineWindow",
     kBottom,
     false,
     true,
     {0, 314, 317, 300},
     {0, 0, 425, 268},
     "DopeSheetWindow,FonctionEditorWindow"},
    {"TopViewWindow", kLeft, true, false, {525, 279, 375, 375}, {0, 0, 640, 480}, ""},
};

// Compares exact pixels, so a change in the main window's size or in the contents' size hints
// shows up here as well.
TEST_F(ApplicationWindows, a_new_project_docks_each_tool_window_where_and_as_large_as_before)
{
    Start();
    Settle();
    m_application->OnFileNewIndirect();
    Settle();
    QMainWindow* main = m_application->GetMainWindow();
    // Checked first, because the docked rectangles follow from this size; if it differs, the
    // failures below are a consequence.
    EXPECT_EQ(main->geometry(), QRect(82, 82, 640, 640));
    // Maps each dock's object name to the content the layout manager holds, so that content and
    // frame can be compared although they come from two places.
    std::map<QString, QWidget*> contents;
    for (auto window = Layout()->BeginWindow(); window != Layout()->EndWindow(); ++window)
        if (window->second->windowMode() == XRVWindow::eDocked)
            contents[window->second->window()->objectName()] = window->second->internalWidget();
    const auto docks = main->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The loop below visits the table's rows, so a dock without a row would go unnoticed but for
    // this count.
    ASSERT_EQ(docks.size(), static_cast<qsizetype>(std::size(kDockPlaces)));
    for (const DockPlace& place : kDockPlaces) {
        SCOPED_TRACE(place.name);
        // Direct children only, so that an equally named widget deeper in the window is not picked
        // up.
        auto* dock = main->findChild<QDockWidget*>(QLatin1String(place.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(main->dockWidgetArea(dock), place.area);
        EXPECT_EQ(dock->isFloating(), place.floating);
        EXPECT_EQ(dock->isVisible(), place.visible);
        EXPECT_EQ(dock->geometry(), place.frame);
        QStringList tabs;
        // Qt returns the other docks of the group without the one asked about, so a dock on its
        // own gives an empty list.
        for (QDockWidget* other : main->tabifiedDockWidgets(dock))
            tabs << other->objectName();
        // The list comes in an order that the table does not describe; sorted, FontWindow gives
        // "CellsWindow,PenWindow".
        tabs.sort();
        EXPECT_EQ(tabs.join(QLatin1Char(',')), QLatin1String(place.tabbedWith));
        // An unknown name makes the map return null, which the next line turns into a failure.
        QWidget* content = contents[dock->objectName()];
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->geometry(), place.content);
        // A plain child inside the frame, not a window of its own.
        EXPECT_EQ(content->windowFlags(), Qt::WindowFlags());
        // The content may sit several levels below the frame, so ancestry is checked and not the
        // direct parent.
        EXPECT_TRUE(dock->isAncestorOf(content));
    }
}

} // namespace
