// The editor windows and tool windows of the open document: each is wrapped
// in a managed window the layout manager places; the editor windows switch
// editors, and drawing changes repaint the other editors once, a second
// after the last one.
#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "CCanvasView.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "CDrawingView.h"
#include "CFunctionEditor2.h"
#include "CPropertyBar.h"
#include "CPropertyTabsWindow.h"
#include "CScrollDrawView.h"
#include "CUI_ColorDlg.h"
#include "DS_ElementInfoTabDlg.h"
#include "DUI_PenStyleEditor.h"
#include "FUI_FontTabDlg.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_MainWindowTabBar.h"
#include "IXRVLayoutManager.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "SQ_SceneListDlg.h"
#include "SUI_FunctionEditorWnd.h"
#include "TB_Frame.h"
#include "TL_DockWindow.h"
#include "TL_DockWindowQT.h"
#include "TL_PallixTimeline.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"
#include "UI_WidgetFactory.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "XRVApplication.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"

#include <QTimer>

#include <utility>

namespace {
constexpr int kGatheredRefreshMs = 1000;

// The managed window of each editor, by its environment's name.
XRVWindow::XRVWindow_t EditorWindowId(const XRVEditorEnvironment& environment)
{
    if (environment.IsNamed("IDS_WINDOWNAME_CAMERAVIEW"))
        return XRVWindow::eCameraView;
    if (environment.IsNamed("IDS_WINDOWNAME_TOPVIEW"))
        return XRVWindow::eTopView;
    if (environment.IsNamed("IDS_WINDOWNAME_SIDEVIEW"))
        return XRVWindow::eSideView;
    // Any other name falls to the drawing window, so a new editor needs its own test above.
    return XRVWindow::eDrawingView;
}
} // namespace

// Makes the scroll view and its managed window for one environment. The window id and the window
// type both follow from the environment's name at this moment, although OnSwitchToEditor can later
// put another environment into the same window.
void XRVApplication::CreateEditorsView(XRVEditorEnvironment* environment)
{
    if (!m_workingDoc || !environment || !m_layoutManager)
        return;
    const XRVWindow::XRVWindow_t id = EditorWindowId(*environment);
    const char* internalName = XRVWindow::InternalName(id);
    auto* view = new CScrollDrawView(nullptr, internalName);
    auto* window = new XRVWindow(
        UT_String(internalName), environment->m_name, view,
        id == XRVWindow::eDrawingView ? XRVWindow::eDrawingViewWindow : XRVWindow::eToolWindow, id);
    // This map is what DeleteEditorsView and OnSwitchToEditor search, so a window left out of it
    // could be neither switched nor deleted by them.
    m_editorWindows[window] = view;
    view->SetEditorEnvironment(environment);
    m_layoutManager->AddWindows(window);
}

// Finds the window by the environment its view holds now, not by the one it was created with,
// since the two may have been exchanged. A null environment matches nothing.
void XRVApplication::DeleteEditorsView(XRVEditorEnvironment* environment)
{
    for (auto entry = m_editorWindows.begin(); entry != m_editorWindows.end(); ++entry) {
        if (!environment || entry->second->GetEditorEnvironment() != environment)
            continue;
        // This call must leave the window alive, because it is deleted below; RemoveToolWindow
        // passes true instead and deletes nothing itself.
        if (m_layoutManager)
            m_layoutManager->RemoveWindows(entry->first, false);
        // The view goes first, inside its frame: a window that still holds it
        // would take it out and restyle its whole tree only for it to go.
        delete entry->second;
        delete entry->first;
        // Erasing makes the iterator invalid, so the function returns at once instead of going on
        // with the loop.
        m_editorWindows.erase(entry);
        return;
    }
}

// Brings an environment to the user from the view that asked. If no editor window shows the
// environment, the view simply takes it; if a visible window shows it, that window is raised; if a
// hidden window holds it, the two views trade environments.
void XRVApplication::OnSwitchToEditor(CScrollDrawView* view, XRVEditorEnvironment* environment)
{
    if (!m_workingDoc || !view || !environment || !m_layoutManager)
        return;
    if (!environment->m_editorWindow) {
        view->SetEditorEnvironment(environment);
        m_layoutManager->UpdateEditorWindowID();
        return;
    }
    XRVWindow* asking = nullptr;
    XRVWindow* showing = nullptr;
    // Here "asking" becomes the window holding the view and "showing" the one holding the
    // environment. If either is missing, or both are the same window, there is nothing to switch.
    for (const auto& [window, scrollView] : m_editorWindows) {
        if (scrollView == view)
            asking = window;
        if (scrollView->GetEditorEnvironment() == environment)
            showing = window;
    }
    if (!asking || !showing || asking == showing)
        return;
    CScrollDrawView* other = m_editorWindows[showing];
    // A visible editor stays where it is and the asking view keeps its own environment; a
    // minimised window is restored first so that raising it has an effect.
    if (other->isVisible()) {
        QWidget* top = other->window();
        if (top->isMinimized())
            top->showNormal();
        top->raise();
        top->activateWindow();
        return;
    }
    XRVEditorEnvironment* previous = view->GetEditorEnvironment();
    // The other view is emptied first, so that no environment sits in two views at once. With the
    // drawing in the asking view and the camera in the hidden one, the hidden view goes to null,
    // the asking view takes the camera, and the hidden view then takes the drawing.
    other->SetEditorEnvironment(nullptr);
    view->SetEditorEnvironment(environment);
    other->SetEditorEnvironment(previous);
    // The ids were chosen from the environments when the windows were made, so the layout manager
    // has to catch up after each exchange.
    m_layoutManager->UpdateEditorWindowID();
    view->setFocus(Qt::ActiveWindowFocusReason);
}

// This and the next three slots rely on the fixed order of m_environments: drawing 0, camera 1,
// top 2, side 3. A change of that order has to be made here too.
void XRVApplication::switchToDrawing(CScrollDrawView* view)
{
    OnSwitchToEditor(view, m_environments[0]);
}

void XRVApplication::switchToCamera(CScrollDrawView* view)
{
    OnSwitchToEditor(view, m_environments[1]);
}

void XRVApplication::switchToTop(CScrollDrawView* view)
{
    OnSwitchToEditor(view, m_environments[2]);
}

void XRVApplication::switchToSide(CScrollDrawView* view)
{
    OnSwitchToEditor(view, m_environments[3]);
}

// A content moved into its dock widget's frame once built would have its whole
// styled tree restyled; built inside the frame, it is styled once.
QWidget* XRVApplication::ToolWindowFrame(XRVWindow::XRVWindow_t id)
{
    // A dock left from an earlier call that no AddToolWindow took up is dropped, so at most one
    // waits at a time.
    delete m_readyDock.data();
    // Null means that no dock is prepared: outside docking mode, and for the window at the centre
    // of the layout. The content is then built without this frame as its parent.
    if (!m_layoutManager || !m_layoutManager->IsDockingMode() ||
        id == m_layoutManager->currentLayout().centralWindow())
        return nullptr;
    m_readyDock = new GUT_MainWindowDockWidget(UT_String(XRVWindow::InternalName(id)),
                                               UT_LoadString(UT_String(XRVWindow::TitleId(id)), nullptr),
                                               m_layoutManager->mainWindow());
    // The dock waits in m_readyDock for the next AddToolWindow, so a caller has to build its
    // content and add it before it asks for another frame.
    return m_readyDock->ContentFrame();
}

// Wraps a content in its managed window and settles the dock that ToolWindowFrame may have left
// waiting. The exchange empties the member at once, so the same dock cannot be taken twice or
// deleted by the next ToolWindowFrame.
void XRVApplication::AddToolWindow(XRVWindow::XRVWindow_t id, QWidget* content)
{
    auto* window = new XRVWindow(UT_String(XRVWindow::InternalName(id)),
                                 UT_LoadString(UT_String(XRVWindow::TitleId(id)), nullptr), content,
                                 XRVWindow::eToolWindow, id);
    if (GUT_MainWindowDockWidget* dock = std::exchange(m_readyDock, nullptr)) {
        // The parent tells whether the waiting dock was made for this content. The scene list and
        // the timeline, for instance, are built without asking for a frame, so a dock still
        // waiting then is deleted rather than taken.
        if (content && content->parentWidget() == dock->ContentFrame())
            window->TakeReadyDock(dock);
        else
            delete dock;
    }
    m_layoutManager->AddWindows(window);
}

// A content that goes with its window is deleted first, inside its frame:
// taken out of the frame, its whole tree would be restyled only to go.
void XRVApplication::RemoveToolWindow(XRVWindow::XRVWindow_t id)
{
    if (m_layoutManager)
        m_layoutManager->RemoveWindows(id, true);
}

// Sets the title on the managed window and on the widget inside it. A window the layout manager
// does not hold is passed over, so titles must be set after AddToolWindow.
void XRVApplication::SetTopLevelTitle(XRVWindow::XRVWindow_t id, const UT_String& title)
{
    if (XRVWindow* window = m_layoutManager ? m_layoutManager->GetWindow(id) : nullptr) {
        window->SetWindowTitle(title);
        if (QWidget* content = window->internalWidget())
            content->setWindowTitle(title.ToQString());
    }
}

void XRVApplication::AddToStaticLightTable(const AS_DrawingKey& key)
{
    if (!m_workingDoc)
        return;
    // Without an exposure sheet the key is queued, and CreateDopeSheetView adds it later.
    if (m_dopeSheetView)
        m_dopeSheetView->Add2Slt(key);
    else
        m_sltQueue.insert(key);
}

void XRVApplication::CreateDopeSheetView()
{
    if (!m_workingDoc || m_dopeSheetView)
        return;
    m_dopeSheetView = new CDopeSheetView(ToolWindowFrame(XRVWindow::eDopeSheet));
    // The cast gives null when the environment has no view or another kind of view; the sheet then
    // starts without a light table control.
    if (auto* drawing =
            DrawingEnvironment() ? dynamic_cast<CDrawingView*>(DrawingEnvironment()->m_canvasView) : nullptr)
        m_dopeSheetView->SetLightTableCtrl(drawing->GetStaticLightTableControl());
    for (const AS_DrawingKey& key : m_sltQueue)
        m_dopeSheetView->Add2Slt(key);
    // Emptied after the replay, so that a sheet created later does not add the same drawings
    // again.
    m_sltQueue.clear();
    AddToolWindow(XRVWindow::eDopeSheet, m_dopeSheetView);
    // Comes after AddToolWindow, because the title is set through the window the layout manager
    // holds.
    UpdateExposureSheetTitle();
}

void XRVApplication::DeleteDopeSheetView()
{
    if (!m_dopeSheetView)
        return;
    delete m_dopeSheetView;
    // From here on AddToStaticLightTable queues its keys again and title updates return early.
    m_dopeSheetView = nullptr;
    RemoveToolWindow(XRVWindow::eDopeSheet);
}

void XRVApplication::CreateTemplateBrowser()
{
    if (!m_workingDoc)
        return;
    // An existing browser is torn down and rebuilt, unlike the exposure sheet, where a second call
    // changes nothing. The new one is connected to the animation set of the present document.
    DeleteTemplateBrowser();
    m_templateBrowser = new TB_Frame(ToolWindowFrame(XRVWindow::eTemplateBrowser));
    m_templateBrowser->setCaption(
        UT_LoadString(UT_String(XRVWindow::TitleId(XRVWindow::eTemplateBrowser)), nullptr).ToQString());
    m_templateBrowser->ConnectToAnimationSet(m_workingDoc->GetAnimationSet());
    if (PR_Preferences::CheckForFirstRun(true))
        m_templateBrowser->ReloadXRVTemplates();
    AddToolWindow(XRVWindow::eTemplateBrowser, m_templateBrowser);
}

// The order is typical of the tool windows: let go of the document's data, delete the content,
// clear the member, then remove the managed window.
void XRVApplication::DeleteTemplateBrowser()
{
    if (!m_templateBrowser)
        return;
    m_templateBrowser->ConnectToAnimationSet(nullptr);
    delete m_templateBrowser;
    m_templateBrowser = nullptr;
    RemoveToolWindow(XRVWindow::eTemplateBrowser);
}

void XRVApplication::CreateSceneListDlg()
{
    if (!m_workingDoc)
        return;
    // One dialog is kept and reused. A second call only hands it the current animation set, and
    // the window is added only when the layout manager has none, so calling again makes no
    // duplicate.
    if (!m_sceneList) {
        m_sceneList = new SQ_SceneListDlg(m_mainWindow);
        m_sceneList->FinishCreate();
    }
    m_sceneList->SetAnimationSet(m_workingDoc->GetAnimationSet());
    if (!m_layoutManager->GetWindow(XRVWindow::eSceneList))
        AddToolWindow(XRVWindow::eSceneList, m_sceneList);
}

void XRVApplication::DeleteSceneListDlg()
{
    if (!m_sceneList)
        return;
    m_sceneList->SetAnimationSet(nullptr);
    delete m_sceneList;
    m_sceneList = nullptr;
    RemoveToolWindow(XRVWindow::eSceneList);
}

void XRVApplication::CreateFctEditor()
{
    if (!m_workingDoc || m_functionEditor)
        return;
    m_functionEditor =
        new SUI_FunctionEditorWnd(m_workingDoc->GetAnimationSet(), m_workingDoc->GetSettingsMgr(),
                                  ToolWindowFrame(XRVWindow::eFunctionEditor));
    AddToolWindow(XRVWindow::eFunctionEditor, m_functionEditor);
}

void XRVApplication::DeleteFctEditor()
{
    if (!m_functionEditor)
        return;
    // The observers are removed while the editor is still whole, before its destructor runs.
    m_functionEditor->editor()->RemoveObservers();
    delete m_functionEditor;
    m_functionEditor = nullptr;
    RemoveToolWindow(XRVWindow::eFunctionEditor);
}

void XRVApplication::CreateTimelineView()
{
    if (!m_workingDoc)
        return;
    // Rebuilt on each call, so the timeline is connected to the present document's data.
    DeleteTimelineView();
    m_timelineCommand = new TL_TimelineCommandQT;
    m_timeline = new TL_PallixTimeline(new TL_SplitterWindowQT(m_timelineCommand));
    // The command object has to exist before the splitter window and the dock window, which are
    // both built with it, so its own link to the timeline can only be filled in afterwards.
    m_timelineCommand->SetTimeline(m_timeline);
    m_timelineDockWindow = new TL_DockWindow(new TL_DockWindowQT(m_timelineCommand, nullptr));
    m_timelineDockWindow->SetReference(m_timeline);
    m_timelineDockWindow->Create();
    m_timeline->ConnectToDataSet(m_workingDoc->GetAnimationSet(), &AS_GlobalCellIteratorObservable,
                                 m_workingDoc->GetSettingsMgr());
    m_timelineCommand->SetDopeSheet(m_workingDoc->GetAnimationSet()->GetCurrentDopeSheet());
    // The cast is unchecked: the native window of the implementation has to be a Qt widget.
    AddToolWindow(XRVWindow::eTimeLine,
                  static_cast<QWidget*>(m_timelineDockWindow->GetImplementation()->GetNativeWindow()));
}

void XRVApplication::DeleteTimelineView()
{
    // Goes on if even one of the three objects exists; each is tested or deleted separately below,
    // where deleting null does nothing.
    if (!m_timeline && !m_timelineDockWindow && !m_timelineCommand)
        return;
    // The managed window goes before its content here, the reverse of the other tool windows. Its
    // content is the native window of m_timelineDockWindow, which is deleted further down.
    RemoveToolWindow(XRVWindow::eTimeLine);
    if (m_timeline)
        m_timeline->ConnectToDataSet(nullptr, nullptr, nullptr);
    if (m_timelineCommand)
        m_timelineCommand->SetDopeSheet(nullptr);
    delete m_timeline;
    m_timeline = nullptr;
    delete m_timelineDockWindow;
    m_timelineDockWindow = nullptr;
    // Deleted last, because the timeline's splitter and the dock window were built with a pointer
    // to it.
    delete m_timelineCommand;
    m_timelineCommand = nullptr;
}

void XRVApplication::CreatePropertiesWnd()
{
    // The properties window exists only in docking mode and the property tabs only outside it, so
    // for a given mode just one of the two creators does anything.
    if (!m_workingDoc || m_propertyBar || !m_layoutManager->IsDockingMode())
        return;
    // The frame is null when this window is the central one; the main window then serves as the
    // parent.
    QWidget* frame = ToolWindowFrame(XRVWindow::eElementProperties);
    m_propertyBar = new CPropertyBar(frame ? frame : m_mainWindow, nullptr);
    m_propertyBar->Initialize(m_workingDoc);
    AddToolWindow(XRVWindow::eElementProperties, m_propertyBar);
}

void XRVApplication::DeletePropertiesWnd()
{
    if (!m_propertyBar)
        return;
    m_propertyBar->Initialize(nullptr);
    delete m_propertyBar;
    m_propertyBar = nullptr;
    RemoveToolWindow(XRVWindow::eElementProperties);
}

void XRVApplication::CreatePropertyTabsWindow()
{
    if (!m_workingDoc || m_propertyTabs || m_layoutManager->IsDockingMode())
        return;
    m_propertyTabs = new CPropertyTabsWindow(m_mainWindow, nullptr);
    m_propertyTabs->SetWorkingDoc(m_workingDoc);
    AddToolWindow(XRVWindow::ePropertyTabs, m_propertyTabs);
}

void XRVApplication::DeletePropertyTabsWindow()
{
    if (!m_propertyTabs)
        return;
    m_propertyTabs->SetWorkingDoc(nullptr);
    delete m_propertyTabs;
    m_propertyTabs = nullptr;
    RemoveToolWindow(XRVWindow::ePropertyTabs);
}

// Loads a form and returns it hidden, or returns null when the load gives nothing. Only a form
// whose root is a GUT_BasePanelDlg gets FinishCreate; the cast of a null panel is null as well, so
// a failed load passes through both tests.
QWidget* XRVApplication::LoadPanel(const char* form, QWidget* parent)
{
    QWidget* panel = UI_WidgetFactory::LoadForm(form, parent);
    if (auto* properties = qobject_cast<GUT_BasePanelDlg*>(panel))
        properties->FinishCreate();
    if (panel)
        panel->hide();
    return panel;
}

void XRVApplication::CreateFontWnd()
{
    if (!m_workingDoc || m_fontPanel || !m_layoutManager->IsDockingMode())
        return;
    // Registered before LoadPanel, which builds the form through the same widget factory.
    FUI_FontTabDlg::RegisterWithWidgetFactory();
    // A form that cannot be read leaves the window out.
    m_fontPanel = LoadPanel("forms/FUI_FontDlgForm.ui", ToolWindowFrame(XRVWindow::eFont));
    // ToolWindowFrame has already made a dock by now, and only AddToolWindow would take it up, so
    // without a panel it is deleted here.
    if (m_fontPanel)
        AddToolWindow(XRVWindow::eFont, m_fontPanel);
    else
        delete m_readyDock.data();
}

void XRVApplication::DeleteFontWnd()
{
    if (!m_fontPanel)
        return;
    delete m_fontPanel;
    m_fontPanel = nullptr;
    RemoveToolWindow(XRVWindow::eFont);
}

// The shared last steps for the colour, cells and pen panels. The panel is used at once and must
// not be null, which is why the cells window tests its loaded form first. RemovePanelWindow is the
// counterpart.
void XRVApplication::AddPanelWindow(XRVWindow::XRVWindow_t id, GUT_PropertyPanel* panel)
{
    panel->FinishCreate();
    panel->hide();
    panel->Initialize(m_workingDoc);
    AddToolWindow(id, panel);
}

// The pointer comes by reference so that the caller's member is cleared too. The creators return
// early while that member is set, so a pointer left behind would keep the panel from being built
// again.
void XRVApplication::RemovePanelWindow(XRVWindow::XRVWindow_t id, GUT_PropertyPanel*& panel)
{
    if (!panel)
        return;
    panel->Initialize(nullptr);
    delete panel;
    panel = nullptr;
    RemoveToolWindow(id);
}

void XRVApplication::CreateColorWnd()
{
    if (!m_workingDoc || m_colorPanel || !m_layoutManager->IsDockingMode())
        return;
    // The colour panel reads its own form when finished.
    // The palette actions name the panel by this name, wherever the focus is.
    m_colorPanel = new CUI_ColorDlg(ToolWindowFrame(XRVWindow::eColor), "ColorDlg");
    AddPanelWindow(XRVWindow::eColor, m_colorPanel);
}

void XRVApplication::DeleteColorWnd()
{
    RemovePanelWindow(XRVWindow::eColor, m_colorPanel);
}

void XRVApplication::CreateElementCellWnd()
{
    if (!m_workingDoc || m_cellsPanel || !m_layoutManager->IsDockingMode())
        return;
    // A form that cannot be read leaves the window out.
    m_cellsPanel = DS_ElementInfoTabDlg::LoadFromForm(ToolWindowFrame(XRVWindow::eCells));
    // As with the font window, the dock prepared for a form that did not load is deleted here.
    if (m_cellsPanel)
        AddPanelWindow(XRVWindow::eCells, m_cellsPanel);
    else
        delete m_readyDock.data();
}

void XRVApplication::DeleteElementCellWnd()
{
    RemovePanelWindow(XRVWindow::eCells, m_cellsPanel);
}

void XRVApplication::CreatePenWnd()
{
    if (!m_workingDoc || m_penPanel || !m_layoutManager->IsDockingMode())
        return;
    m_penPanel = new DUI_PenStyleEditor(ToolWindowFrame(XRVWindow::ePen), "PenStyleEditor");
    AddPanelWindow(XRVWindow::ePen, m_penPanel);
}

void XRVApplication::DeletePenWnd()
{
    RemovePanelWindow(XRVWindow::ePen, m_penPanel);
}

void XRVApplication::UpdateExposureSheetTitle()
{
    CDopeSheetObj* scene = m_workingDoc ? m_workingDoc->GetAnimationSet()->GetCurrentDopeSheet() : nullptr;
    // Either can be missing while a document opens or closes; the title then stays as it was.
    if (!m_dopeSheetView || !scene)
        return;
    SetTopLevelTitle(XRVWindow::eDopeSheet,
                     UT_FormatMessage(UT_LoadString("IDS_ZQV_DOPESHEET_TITLE"), scene->GetName()));
}

void XRVApplication::UpdateTimelineTitle()
{
    XRVEditorEnvironment* camera = CameraEnvironment();
    // The camera's tools are only tested for presence: until they exist the title is left alone.
    SP_ScenePlanningToolManager* tools = camera ? camera->m_scenePlanningToolManager.get() : nullptr;
    CDopeSheetObj* scene = m_workingDoc ? m_workingDoc->GetAnimationSet()->GetCurrentDopeSheet() : nullptr;
    SPO_SettingsMgr* settings = m_workingDoc ? m_workingDoc->GetSettingsMgr() : nullptr;
    if (!m_timelineDockWindow || !tools || !scene || !settings)
        return;
    // Frames count from zero inside and from one in the title. Playback from 0 to 23 is shown as 1
    // and 24, and current frame 11 as 12.
    const UT_String frames =
        m_interactivePlaybackRunning
            ? UT_FormatMessage(UT_LoadString("IDS_ZQV_TIMELINE_PLAYBACK_TITLE"),
                               settings->GetPlaybackStartFrame() + 1, settings->GetPlaybackEndFrame() + 1)
            : UT_FormatMessage(UT_LoadString("IDS_ZQV_TIMELINE_FRAME_TITLE"),
                               AS_GlobalCellIteratorObservable.GetCurrentFrame() + 1);
    SetTopLevelTitle(XRVWindow::eTimeLine,
                     UT_FormatMessage(UT_LoadString("IDS_ZQV_TIMELINE_TITLE"), scene->GetName(), frames));
    // Records the frame the title names. During playback it names a range, so -1 is stored, which
    // no zero-based frame equals.
    m_timelineTitleFrame =
        m_interactivePlaybackRunning ? -1 : AS_GlobalCellIteratorObservable.GetCurrentFrame();
}

// Gathers requests into one repaint. The first makes the timer and remembers who asked; each later
// one restarts the wait. Requests at 0, 400 and 900 ms lead to a single repaint at about 1900 ms.
void XRVApplication::RefreshAllEditors(DT_CanvasView* requester)
{
    if (!m_refreshTimer) {
        m_refreshRequester = requester;
        m_refreshTimer = new QTimer(this);
        m_refreshTimer->setSingleShot(true);
        connect(m_refreshTimer, &QTimer::timeout, this, &XRVApplication::RefreshAllEditorsDelayed);
    } else if (requester != m_refreshRequester) {
        // The remembered requester is skipped in the repaint, which is right only while it is the
        // sole one. If A asks and then B, each has to see the other's change, so nobody is
        // skipped. Null stays until the timer fires, even if A asks again.
        m_refreshRequester = nullptr;
    }
    m_refreshTimer->start(kGatheredRefreshMs);
}

void XRVApplication::RefreshAllEditorsDelayed()
{
    for (XRVEditorEnvironment* environment : m_environments) {
        // The requester is only compared and never followed, so a view deleted during the wait is
        // not touched through this pointer.
        if (environment && environment->m_canvasView && environment->m_editorWindow &&
            static_cast<DT_CanvasView*>(environment->m_canvasView) != m_refreshRequester)
            environment->m_canvasView->InvalidateCanvas();
    }
    m_refreshRequester = nullptr;
    // This slot runs from the timer's own signal, so the timer is left for the event loop to
    // delete. Clearing the member makes the next request begin a new gathering with its own
    // requester.
    m_refreshTimer->deleteLater();
    m_refreshTimer = nullptr;
}

// Goes by three states: hidden is shown, minimised is restored, anything else is hidden. A window
// merely covered by others counts as shown, so it is hidden and not raised.
void XRVApplication::ShowHide(QWidget* widget)
{
    if (!widget)
        return;
    if (widget->isHidden()) {
        widget->show();
        widget->raise();
    } else if (widget->isMinimized()) {
        widget->showNormal();
        widget->raise();
    } else {
        widget->hide();
    }
}

// The window closed is the top-level one around the focus, so with the focus in a docked panel it
// is the window the dock sits in, not the panel.
void XRVApplication::CloseActiveWindow()
{
    // A window that holds no focused widget (a palette, the start page) is
    // still the one the user means.
    if (QWidget* focus = focusWidget())
        focus->window()->close();
    else if (QWidget* window = activeWindow())
        window->close();
}
