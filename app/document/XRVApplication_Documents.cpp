// Creating, opening and closing the working document, what is built around
// an open one (the editors, the tool windows, the drop-down menus, the
// observers), and the start page that stands in for it while none is open.
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "CDrawingView.h"
#include "CFunctionEditor2.h"
#include "CGraphicOps.h"
#include "CInteractivePlaybackControl.h"
#include "CMainSceneView.h"
#include "CSceneView.h"
#include "CScrollDrawView.h"
#include "CUI_ColorPickerCtrl.h"
#include "DT_DrawingToolManager.h"
#include "GR_PenStyleManager.h"
#include "GTL_SceneDropDownhandler.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_FileDialog.h"
#include "GUT_KeyPressValidator.h"
#include "GUT_NullTarget.h"
#include "IXRVLayoutManager.h"
#include "PL_FileSpec.h"
#include "PR_Config.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "SUI_FunctionEditorWnd.h"
#include "SU_AboutDlg.h"
#include "SU_ProjectWizard.h"
#include "SU_Tutorial.h"
#include "TB_Frame.h"
#include "TL_PallixTimeline.h"
#include "TL_TimelineCommandQT.h"
#include "UI_Accelerators.h"
#include "UI_DropDownMenu.h"
#include "UT_LoadString.h"
#include "UserSettings.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_SideView.h"
#include "VL_TopView.h"
#include "XRVApplication.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRVMainWindow.h"
#include "XRV_NewProjectDlg.h"
#include "XRV_RecentFileList.h"

#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {
// The toolkit's private request to bring the native menu bar up to date.
constexpr QEvent::Type kUpdateMenuBarEvent = static_cast<QEvent::Type>(QEvent::User + 0x100);
constexpr int kWorldSize = 5000;
} // namespace

// Returns true when no document is left open, which callers take as leave to start another. False
// means CanCloseDocument refused, through a cancelled question or a save that did not succeed, and
// the document stays open.
bool XRVApplication::CloseWorkingDoc(bool quitting)
{
    if (!m_workingDoc)
        return true;
    if (!m_workingDoc->CanCloseDocument(quitting))
        return false;
    // postEvent takes ownership of the event and delivers it later from the event loop, not in the
    // middle of the teardown below.
    if (QMenuBar* bar = m_menus.MenuBar())
        postEvent(bar, new QEvent(kUpdateMenuBarEvent));
    // m_workingDoc must still point at the document while it is deleted: the destructor calls
    // OnCloseDocument, which returns at once when m_workingDoc is null and would leave editors and
    // observers behind. The assignment after the delete covers a document without a project, whose
    // destructor skips OnCloseDocument.
    XRVDocument* closing = m_workingDoc;
    delete closing;
    m_workingDoc = nullptr;
    SetupMainWindowTitle();
    return true;
}

// Takes the start page off the screen but keeps the object, so that it can be shown again once no
// document is open. Without a start page only the cursor changes.
void XRVApplication::LeaveStartPage()
{
    if (m_startPage) {
        m_startPage->hide();
        if (QWidget* parent = m_startPage->parentWidget()) {
            if (QLayout* layout = parent->layout())
                layout->removeWidget(m_startPage);
            // OnOpenProjectWizard lays the page out only when it has no parent, so it has to be
            // detached here to be embedded again. Being no longer a child, it is also not deleted
            // along with the workspace.
            m_startPage->setParent(nullptr);
        }
    }
    // The wait cursor lasts until OnNewDocument, fileOpen or CreateDocument unsets it, so a caller
    // must go on to open or create a document.
    if (m_mainWindow)
        m_mainWindow->setCursor(Qt::WaitCursor);
}

// Builds the four editing contexts of a document: tool managers, a view and its geometry for each.
// It reads the project and settings from m_workingDoc, so both must exist before it runs.
void XRVApplication::CreateEditorEnvironments()
{
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    SPO_SettingsMgr* settings = m_workingDoc->GetSettingsMgr();
    // One drawing tool manager is shared by all four environments, and one scene planning manager
    // by the camera, top and side ones. The environments hold them through SmPtr, so raw pointers
    // taken from them hold only until OnCloseDocument deletes the environments.
    SmPtr<DT_DrawingToolManager> drawing(new DT_DrawingToolManager(project));
    SmPtr<SP_ScenePlanningToolManager> scene(new SP_ScenePlanningToolManager(project, settings));

    auto* drawingView = new CDrawingView(project, "DrawingView");
    auto* drawingGeometry = new VL_DrawingView;
    // Slot 0 is the drawing editor and gets no scene planning manager; slots 1 to 3 are the
    // camera, top and side editors.
    m_environments[0] = new XRVEditorEnvironment(UT_LoadString("IDS_WINDOWNAME_DRAWINGVIEW"), drawing,
                                                 drawingGeometry, drawingView);
    auto* cameraView = new CMainSceneView(project, settings, true, "CameraView");
    auto* cameraGeometry = new VL_CameraView;
    m_environments[1] = new XRVEditorEnvironment(UT_LoadString("IDS_WINDOWNAME_CAMERAVIEW"), drawing, scene,
                                                 cameraGeometry, cameraView);
    auto* topView = new CSceneView(project, settings, false, "TopView");
    auto* topGeometry = new VL_TopView;
    m_environments[2] = new XRVEditorEnvironment(UT_LoadString("IDS_WINDOWNAME_TOPVIEW"), drawing, scene,
                                                 topGeometry, topView);
    auto* sideView = new CSceneView(project, settings, false, "SideView");
    auto* sideGeometry = new VL_SideView;
    m_environments[3] = new XRVEditorEnvironment(UT_LoadString("IDS_WINDOWNAME_SIDEVIEW"), drawing, scene,
                                                 sideGeometry, sideView);

    CDopeSheetObj* current = project->GetCurrentDopeSheet();
    // The cast yields null both without a current scene or camera and when the camera is not an
    // AS_CameraLevelObj; the three geometries are then left without one.
    if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(current ? current->GetCurrentCamera() : nullptr)) {
        cameraGeometry->SetCamera(camera);
        topGeometry->SetCamera(camera);
        sideGeometry->SetCamera(camera);
    }
    scene->SetCameraView(cameraView);
    scene->SetTopView(topView);
    scene->SetSideView(sideView);
    // The environment takes its view in its constructor, so the link back from view to environment
    // can only be made once both exist.
    for (XRVEditorEnvironment* environment : m_environments)
        environment->m_canvasView->SetEnvironment(environment);
    drawingGeometry->SetWorldSize(kWorldSize);
    // OnCloseDocument unregisters this target before it deletes the environments; the two calls
    // must stay paired, or the list would keep a view whose document is closed.
    GUT_ActionTargetList::GetInstance().RegisterTarget(drawingView);
    drawing->SetDrawingView(drawingView);
}

// Makes the camera, scene and workspace menus, each tied to the handler that serves it.
// OnNewDocument calls this after the environments and the timeline are made, and OnCloseDocument
// deletes the menus.
void XRVApplication::CreateDropDownMenus()
{
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    auto* cameras = new UI_DropDownMenu(m_mainWindow, QStringLiteral("cameraDropDown"));
    if (XRVEditorEnvironment* environment = CameraEnvironment())
        if (SP_ScenePlanningToolManager* scene = environment->m_scenePlanningToolManager.get()) {
            if (UI_Accelerators* table = GetAccelerators())
                scene->SetAddCameraAction(table->GetAction(QStringLiteral("addCameraElementDropDown")));
            cameras->SetHandler(SP_ScenePlanningToolManager::kCameraDropDown, scene);
        }
    m_dropDownMenus.push_back(cameras);
    auto* scenes = new UI_DropDownMenu(m_mainWindow, QStringLiteral("sceneDropDown"));
    auto* sceneHandler = new GTL_SceneDropDownhandler(scenes, project);
    // The layer list is looked up at each call instead of being stored, so the handler gets null,
    // not a stale pointer, while m_timeline is null.
    sceneHandler->SetLayerListLookup(
        [this]() -> QObject* { return m_timeline ? m_timeline->GetLayerList() : nullptr; });
    scenes->SetHandler(GTL_SceneDropDownhandler::kSceneDropDown, sceneHandler);
    m_dropDownMenus.push_back(scenes);
    auto* workspaces = new UI_DropDownMenu(m_mainWindow, QStringLiteral("workspaceDropDown"));
    workspaces->SetHandler(IXRVLayoutManager::kWorkspaceList, m_layoutManager.get());
    m_dropDownMenus.push_back(workspaces);
}

// Builds everything that surrounds an open document. XRVDocument::StartProject calls it once the
// project is filled and the global cell iterator is set, and OnCloseDocument undoes it.
// m_workingDoc must be assigned before the document is initialised, or this returns without
// building anything.
void XRVApplication::OnNewDocument()
{
    if (!m_workingDoc || !m_workingDoc->GetAnimationSet())
        return;
    GUT_NullTarget::SetActiveDocument(m_workingDoc);
    SetupMainWindowTitle();
    LeaveStartPage();
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    m_playbackControl = new CInteractivePlaybackControl(this, m_workingDoc->GetSettingsMgr());
    GR_GlobalPenStyleManager.InitPenStyles();
    // Both observers registered here, on the project's hub and on the global iterator, are removed
    // in OnCloseDocument while the project still exists.
    if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
        hub->AddObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);

    // The environments come first, since the editor views, tool managers and windows below are
    // built from them.
    CreateEditorEnvironments();
    for (XRVEditorEnvironment* environment : m_environments)
        CreateEditorsView(environment);
    DT_DrawingToolManager* drawing = GetDrawingToolManager();
    SP_ScenePlanningToolManager* scene = CameraEnvironment()->m_scenePlanningToolManager.get();
    // Each manager gets to know the other, so the link must be made in both directions before one
    // of them is made current.
    drawing->SetTwinToolManager(scene);
    scene->SetTwinToolManager(drawing);
    drawing->SetCurrentToolManager(true);

    CreateTemplateBrowser();
    CreateFctEditor();
    m_functionEditor->editor()->AddObservers();
    CreateTimelineView();
    m_timeline->OnSceneModeSwitch();
    m_timeline->SetSPToolManager(scene);
    // The timeline's keyframe edits key what the current tool edits.
    m_timeline->GetLayerList()->SetToolHints(
        {[scene](bool& motion, bool& scale, bool& rotation, bool& skew) {
             scene->HintApplyOnFunction(motion, scale, rotation, skew);
         },
         [scene] { return static_cast<int>(scene->GetCurrentToolID()); }});
    UpdateTimelineTitle();
    CreateDopeSheetView();
    CreatePropertyTabsWindow();
    CreatePropertiesWnd();
    CreateFontWnd();
    CreateColorWnd();
    CreateElementCellWnd();
    CreatePenWnd();
    CreateSceneListDlg();
    m_layoutManager->LoadToolBars();

    // The iterator is validated only after the editors and windows exist, and the observers are
    // then told twice: first that a new document is bound, then that position or selection
    // changed. This object listens too, so the second notice also fills the status bar.
    project->ValidateIterator(AS_GlobalCellIteratorObservable, false);
    for (const int kind : {AS_CellIteratorObserverData::eBoundToNewDocument,
                           AS_CellIteratorObserverData::ePositionOrSelectionChanged}) {
        AS_CellIteratorObserverData data;
        data.kind = kind;
        data.value = -1;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(this, data);
    }
    CreateDropDownMenus();
    // Drawing keys gathered for an earlier document, or while this one was being built, do not
    // carry over.
    m_sltQueue.clear();
    m_layoutManager->UpdateLayout();
    if (m_mainWindow) {
        // In docking mode the main window is shown only now, with its contents in place.
        if (m_layoutManager->IsDockingMode())
            m_mainWindow->show();
        m_mainWindow->unsetCursor();
    }
}

// Takes down what OnNewDocument built. The document's destructor calls it while the project is
// still alive, because the windows, views and observer lists below still refer to it. A null
// m_workingDoc makes it do nothing.
void XRVApplication::OnCloseDocument()
{
    if (!m_workingDoc)
        return;
    // The windows store their places and settings as they go: the settings
    // file is read and written once for them all, not once for each.
    UserSettings::Batch settings(UserSettings::kUser);
    CUI_ColorPickerCtrl::GetInstance().Hide();
    m_layoutManager->ClosingApplication();
    // Views and windows go before the environments further down, since they were created from them
    // and the timeline's hints point at the scene planning manager.
    DeleteDopeSheetView();
    for (XRVEditorEnvironment* environment : m_environments)
        DeleteEditorsView(environment);
    DeleteFctEditor();
    DeleteTemplateBrowser();
    DeleteTimelineView();
    DeletePropertyTabsWindow();
    DeletePropertiesWnd();
    DeleteFontWnd();
    DeleteColorWnd();
    DeleteElementCellWnd();
    DeletePenWnd();
    DeleteSceneListDlg();
    ClearStatusBar();
    m_layoutManager->DeleteToolBars();
    // A pending gathered refresh has no editors left to repaint.
    delete m_refreshTimer;
    m_refreshTimer = nullptr;
    // The requester is forgotten along with the timer, so nothing still refers to a refresh that
    // will not come.
    m_refreshRequester = nullptr;
    if (DrawingEnvironment())
        GUT_ActionTargetList::GetInstance().UnregisterTarget(DrawingEnvironment()->m_canvasView);
    // The slots are taken by reference so that each pointer is also cleared; a plain copy would
    // leave the array pointing at deleted environments.
    for (XRVEditorEnvironment*& environment : m_environments) {
        delete environment;
        environment = nullptr;
    }
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    // The hub is reached through m_workingDoc, so this has to come before that pointer is cleared.
    if (CAnimationSetObj* project = m_workingDoc->GetAnimationSet())
        if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
            hub->RemoveObserver(this);
    m_workingDoc = nullptr;
    GUT_NullTarget::SetActiveDocument(nullptr);
    delete m_playbackControl;
    m_playbackControl = nullptr;
    m_interactivePlaybackRunning = false;
    for (UI_DropDownMenu* menu : m_dropDownMenus)
        delete menu;
    m_dropDownMenus.clear();
    m_sltQueue.clear();
}

// Shows the project's name in the window titles. In docking mode, or without a layout manager, a
// project called Demo gives the application name followed by " - Demo", and no project gives the
// application name alone.
void XRVApplication::SetupMainWindowTitle()
{
    const UT_String name = m_workingDoc && m_workingDoc->GetAnimationSet()
                               ? m_workingDoc->GetAnimationSet()->Get_AnimationSet_Name()
                               : UT_String();
    if (!m_layoutManager || m_layoutManager->IsDockingMode()) {
        if (!m_mainWindow)
            return;
        UT_String title = UT_LoadString("IDS_APPLICATION_NAME");
        if (!name.empty())
            title = title + " - " + name;
        m_mainWindow->setWindowTitle(title.ToQString());
        return;
    }
    // Floating: the drawing and camera editors carry the project's name.
    for (const auto& [window, view] : m_editorWindows) {
        XRVEditorEnvironment* shown = view->GetEditorEnvironment();
        for (const char* nameId : {"IDS_WINDOWNAME_DRAWINGVIEW", "IDS_WINDOWNAME_CAMERAVIEW"}) {
            if (shown && shown->IsNamed(nameId))
                view->setWindowTitle((UT_LoadString(UT_String(nameId), nullptr) + " - " + name).ToQString());
        }
    }
}

// Opens a project file or project folder in place of the current document. If closing is refused
// the current document stays, and only the cursor that LeaveStartPage may have set is restored.
void XRVApplication::fileOpen(const PL_FileSpec& file)
{
    if (CloseWorkingDoc(false)) {
        // Assigned before InitDocument runs, because InitDocument ends in OnNewDocument, which
        // reads m_workingDoc.
        m_workingDoc = new XRVDocument(this);
        try {
            PL_FileSpec project = file;
            const QFileInfo info(file.GetFilePath().ToQString());
            // A project folder is resolved to the project file inside it. For a folder Cat with
            // the folder extension, the file Cat with the project extension is tried first;
            // failing that, the first project file listed is taken, in no particular order. When
            // neither exists the folder's path is passed on as it is.
            if (info.isDir() && file.HasExtension(config::GetProjectDirExtension())) {
                PL_FileSpec candidate(UT_String(info.filePath() + QLatin1Char('/') + info.completeBaseName() +
                                                QLatin1Char('.') +
                                                config::GetProjectExtension().ToQString()));
                if (QFileInfo(candidate.GetFilePath().ToQString()).isFile()) {
                    project = candidate;
                } else {
                    const QStringList found =
                        QDir(info.filePath())
                            .entryList({QStringLiteral("*.") + config::GetProjectExtension().ToQString()},
                                       QDir::Files, QDir::Unsorted);
                    if (!found.isEmpty())
                        project = PL_FileSpec(UT_String(info.filePath() + QLatin1Char('/') + found.front()));
                }
            }
            m_workingDoc->InitDocument(project);
            // Added only after InitDocument returned, so a project that did not load is not
            // entered here.
            if (m_recentFiles)
                m_recentFiles->Add(project);
        } catch (const std::exception&) {
            // The document has told the user; the project leaves the list.
            if (m_recentFiles) {
                const unsigned long index = m_recentFiles->GetFileSpecIndex(file);
                // The index type is unsigned, so "not in the list" comes back as -1 converted to
                // unsigned long.
                if (index != static_cast<unsigned long>(-1))
                    m_recentFiles->Remove(index);
            }
            XRVDocument* failed = m_workingDoc;
            // A load that failed has already released its project, so the destructor finds none
            // and does not call OnCloseDocument; m_workingDoc therefore has to be cleared here.
            m_workingDoc = nullptr;
            delete failed;
            // The start page is brought back from the event loop, after this method has returned
            // and the cursor is restored.
            QTimer::singleShot(0, this, SLOT(OnOpenProjectWizard()));
        }
    }
    if (m_mainWindow)
        m_mainWindow->unsetCursor();
}

// Makes an empty document and then applies the caller's choices. It does not close an open
// document: callers must have had true from CloseWorkingDoc first, or m_workingDoc would be
// overwritten.
void XRVApplication::CreateDocument(const UT_String& name, int frameRate, int width, int height)
{
    if (m_mainWindow)
        m_mainWindow->setCursor(Qt::WaitCursor);
    m_workingDoc = new XRVDocument(this);
    m_workingDoc->InitDocument();
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    // The settings are applied only when all three are positive; 25, 1920, 0 would leave the
    // project's defaults untouched, as the zeros from OnFileNewIndirect do. An empty name likewise
    // keeps the default one.
    if (frameRate > 0 && width > 0 && height > 0)
        project->SettingsChanged(frameRate, width, height);
    if (!name.empty())
        project->Set_AnimationSet_Name(name);
    // OnNewDocument already set a title during InitDocument, but with the default name; this one
    // picks up the name set above.
    SetupMainWindowTitle();
    if (m_mainWindow)
        m_mainWindow->unsetCursor();
}

void XRVApplication::NewProject(const UT_String& name, int frameRate, int width, int height)
{
    if (CloseWorkingDoc(false))
        CreateDocument(name, frameRate, width, height);
}

// Second half of an open request: the slot has no parameter, so the file travels in m_fileToOpen.
void XRVApplication::OnFileOpenRegistered()
{
    // The request is copied and cleared before opening, so the same file is not opened again by a
    // later call and a request made meanwhile is not wiped out.
    const PL_FileSpec file = m_fileToOpen;
    m_fileToOpen = PL_FileSpec();
    fileOpen(file);
}

// Shows the start page, embedded in the workspace in docking mode and as a window of its own
// otherwise.
void XRVApplication::OnOpenProjectWizard()
{
    if (!StartPage())
        return;
    m_startPage->hide();
    QWidget* workspace =
        m_layoutManager && m_layoutManager->IsDockingMode() ? m_layoutManager->workspace() : nullptr;
    // A page that still has a parent is already laid out and is only refreshed and shown.
    // LeaveStartPage removes the parent, which brings the page back through this block.
    if (!m_startPage->parentWidget() && workspace) {
        m_startPage->setParent(workspace);
        auto* layout = qobject_cast<QVBoxLayout*>(workspace->layout());
        if (!layout) {
            // A widget accepts a new layout only when it has none, so a layout of another kind is
            // deleted first.
            delete workspace->layout();
            layout = new QVBoxLayout(workspace);
        }
        // Deleting the items taken from the layout frees the layout's entries, not the widgets
        // they stand for. The stretches added above and below then keep the page centred
        // vertically.
        while (layout->count() > 0)
            delete layout->takeAt(0);
        layout->addStretch();
        layout->addWidget(m_startPage, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        layout->addStretch();
    }
    if (m_recentFiles)
        m_startPage->InitializeContents(*m_recentFiles);
    if (workspace && m_mainWindow)
        m_mainWindow->show();
    m_startPage->show();
    m_startPage->raise();
    GUT_KeyPressValidator::GetInstance().OnValidate();
}

void XRVApplication::OpenLastDocuement()
{
    // Without a last project to open the start page stands in.
    const PL_FileSpec last = m_recentFiles ? m_recentFiles->GetFileSpec(0) : PL_FileSpec();
    // A result of 0 from TestAccess means the file can be reached. OpenRecent repeats the test,
    // since it is also called with other indexes.
    if (last.IsValid() && last.TestAccess(false) == 0)
        OpenRecent(0);
    else
        OnOpenProjectWizard();
}

// The zero timer lets the handling of the menu or key finish before a dialog opens or the
// document's windows are torn down; the other two commands below work the same way.
void XRVApplication::OnFileOpen()
{
    QTimer::singleShot(0, this, SLOT(OnFileOpenIndirect()));
}

void XRVApplication::OnFileNewWizard()
{
    QTimer::singleShot(0, this, SLOT(OnFileNewWizardIndirect()));
}

void XRVApplication::OnFileNew()
{
    QTimer::singleShot(0, this, SLOT(OnFileNewIndirect()));
}

// Asks for a file and queues it. The current document is not closed here but in fileOpen, so
// cancelling the dialog changes nothing.
void XRVApplication::OnFileOpenIndirect()
{
    PL_FileSpec documents;
    documents.IFileSpec(PL_FileSpec::kDocumentsFolder);
    const std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(false, documents, UT_LoadString("IDS_XRV_DOCUMENT_FILTER"),
                                        m_mainWindow, "OpenSaveDoc", UT_LoadString("IDS_ZQV_OPEN_PROJECT"));
    if (files.empty())
        return;
    m_fileToOpen = files.front();
    LeaveStartPage();
    QTimer::singleShot(0, this, SLOT(OnFileOpenRegistered()));
}

void XRVApplication::OnFileNewIndirect()
{
    // The empty name and zeros make CreateDocument keep the defaults of an empty project.
    NewProject(UT_String(), 0, 0, 0);
}

void XRVApplication::OnFileNewWizardIndirect()
{
    if (IsModalOrPopupActive())
        return;
    XRV_NewProjectDlg dialog(m_mainWindow);
    // The order matters: the document is closed only after the dialog was accepted, so a cancelled
    // dialog does not cost the user the open project.
    if (dialog.Exec() != 1 || !CloseWorkingDoc(false))
        return;
    UT_String name;
    int frameRate = 0, width = 0, height = 0;
    dialog.GetNewProjectParams(name, frameRate, width, height);
    CreateDocument(name, frameRate, width, height);
}

void XRVApplication::OnFileClose()
{
    if (CloseWorkingDoc(false))
        QTimer::singleShot(0, this, SLOT(OnOpenProjectWizard()));
}

// Opens an entry of the recent list; negative indexes and entries that are invalid or out of reach
// are ignored.
void XRVApplication::OpenRecent(int index)
{
    if (!m_recentFiles || index < 0)
        return;
    const PL_FileSpec file = m_recentFiles->GetFileSpec(static_cast<unsigned long>(index));
    // The file is tested before the current document is closed, so a project that has gone missing
    // leaves the open one alone. When fileOpen runs later it finds no document and goes straight
    // on.
    if (!file.IsValid() || file.TestAccess(false) != 0 || !CloseWorkingDoc(false))
        return;
    m_fileToOpen = file;
    LeaveStartPage();
    QTimer::singleShot(0, this, SLOT(OnFileOpenRegistered()));
}

// Acts on the start page's selected entry by its target: a web address goes to ShowURL, a project
// file or folder is opened here, and anything else is passed to OpenExternFile.
void XRVApplication::OnOpenExistingFile()
{
    SU_Tutorial entry;
    if (!m_startPage || !m_startPage->GetSelectedFile(entry))
        return;
    const UT_String target = entry.target();
    const QString path = target.ToQString();
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
        ShowURL(target);
        return;
    }
    const PL_FileSpec file(target);
    if (file.HasExtension(config::GetProjectExtension()) ||
        file.HasExtension(config::GetProjectDirExtension())) {
        m_fileToOpen = file;
        // Before start-up has finished the project is only remembered in m_fileToOpen; no open is
        // queued from here.
        if (m_startUpFinished) {
            LeaveStartPage();
            QTimer::singleShot(0, this, SLOT(OnFileOpenRegistered()));
        }
        return;
    }
    OpenExternFile(target);
}

// Creates a project from the values entered on the start page, provided the open document, if
// there is one, agrees to close.
void XRVApplication::OnCreateNewProject()
{
    if (!m_startPage || !CloseWorkingDoc(false))
        return;
    UT_String name;
    int frameRate = 0, width = 0, height = 0;
    m_startPage->GetNewProjectParams(name, frameRate, width, height);
    LeaveStartPage();
    CreateDocument(name, frameRate, width, height);
}

void XRVApplication::OnSaveGlobalTemplates()
{
    // The first argument limits the save to the global templates; the project itself is not
    // written.
    if (m_templateBrowser && m_workingDoc)
        m_workingDoc->DoFileSave(true, false);
}

void XRVApplication::OnUpdateSaveGlobalTemplates(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_templateBrowser && TB_Frame::AreGlobalsTemplateModified());
}

void XRVApplication::OnReloadXRVTemplates()
{
    if (m_templateBrowser)
        m_templateBrowser->ReloadXRVTemplates();
}

void XRVApplication::OnAppAbout()
{
    if (IsModalOrPopupActive())
        return;
    SU_AboutDlg about(nullptr, nullptr, true, Qt::WindowFlags());
    about.exec();
}

// Keeps the status bar and timeline title in step with the global iterator. Only a change of
// position or selection refreshes the status bar; frame changes, playback jumps and stops, and a
// new document touch the title alone.
void XRVApplication::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    if (!m_workingDoc)
        return;
    switch (data.kind) {
    case AS_CellIteratorObserverData::ePositionOrSelectionChanged:
        RefreshStatusBar();
        UpdateTimelineTitle();
        break;
    case AS_CellIteratorObserverData::eFrameChanged:
    case AS_CellIteratorObserverData::eBoundToNewDocument:
    case AS_CellIteratorObserverData::ePlaybackJump:
    case AS_CellIteratorObserverData::ePlaybackStopped:
        UpdateTimelineTitle();
        break;
    default:
        break;
    }
}

// Follows changes to the project's scenes that arrive through the hub: it refreshes titles and
// status, and drops queued drawing keys whose scene, level or drawing is going away.
void XRVApplication::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    // The notice sent before a change of scene is skipped entirely, including the title check at
    // the end, because the current scene is still the old one.
    if (!m_workingDoc || data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged)
        return;
    switch (data.kind) {
    case AS_DopeSheetUpdateData::eDopeSheetDeleted:
    case AS_DopeSheetUpdateData::eNotSent3:
    case AS_DopeSheetUpdateData::eCurrentDopeSheetChanged:
    case AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged: {
        UpdateTimelineTitle();
        if (m_dopeSheetView)
            UpdateExposureSheetTitle();
        RefreshStatusBar();
        CDopeSheetObj* scene = m_workingDoc->GetAnimationSet()->GetCurrentDopeSheet();
        DT_DrawingToolManager* drawing = GetDrawingToolManager();
        auto* view = drawing ? dynamic_cast<CDrawingView*>(drawing->GetDrawingView()) : nullptr;
        // The drawing view gets new palettes only when the current scene itself changed, not for a
        // rename or a deletion, and only if there is a scene and the view has its graphics object.
        if (data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged && scene && view &&
            view->GetGrOps())
            view->GetGrOps()->AttachPalettes(scene->GetPalList(), scene->GetDopeSheetId());
        SetupMainWindowTitle();
        break;
    }
    case AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted:
        if (data.scene) {
            // This arrives while the scene still exists, so its id can be read here; the queue
            // must lose the scene's keys before that.
            const AS_DopeSheetId id = data.scene->GetDopeSheetId();
            std::erase_if(m_sltQueue, [&](const AS_DrawingKey& key) { return key.sceneId == id; });
        }
        break;
    case AS_DopeSheetUpdateData::eLevelsRemoved:
        if (data.scene) {
            const AS_DopeSheetId id = data.scene->GetDopeSheetId();
            // Both ids must match, since level ids are compared within their scene. With keys for
            // levels 4 and 5 of the scene and level 4 removed, the key for level 5 stays, as does
            // one for level 4 of another scene.
            std::erase_if(m_sltQueue, [&](const AS_DrawingKey& key) {
                return key.sceneId == id && std::find(data.levelIds.begin(), data.levelIds.end(),
                                                      key.levelId) != data.levelIds.end();
            });
        }
        break;
    case AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved:
        m_sltQueue.erase(data.drawingKey);
        break;
    case AS_DopeSheetUpdateData::ePegMotionChanged:
        if (data.subject == AS_DopeSheetUpdateData::eScenePlanningSubject)
            RefreshStatusBar();
        break;
    default:
        break;
    }
    // Commands place the program's position with their change (a new
    // element puts it on its frame 0) and tell only the hub: the timeline's
    // title follows the frame it shows.
    if (!m_interactivePlaybackRunning &&
        AS_GlobalCellIteratorObservable.GetCurrentFrame() != m_timelineTitleFrame)
        UpdateTimelineTitle();
}
