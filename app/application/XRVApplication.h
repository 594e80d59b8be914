#pragma once
// The program's one application object. It brings up every service the
// editing windows need (messages, the media check, preferences, the canvas
// back end, recent files, actions, shortcuts, menus, the style sheet), embeds
// the start page, runs one start action, routes application-wide events, owns
// the open document and its windows, and at the end stores the user's
// settings and tears the windows down. It is the application link of the
// views and of the drawing tools.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
// The moc cannot read the standard library's concepts the key pulls in.
#ifndef Q_MOC_RUN
#include "AS_DrawingKey.h"
#endif
#include "CUI_ColorPickerQt.h"
#include "DC_StartUpLinks.h"
#include "DT_ApplicationLink.h"
#include "LipSyncAlgorithm.h"
#include "PL_FileSpec.h"
#include "RM_ActionDefinitions.h"
#include "SP_StartUpLinks.h"
#include "SP_ToolPickableMaker.h"
#include "SUI_PlaybackLink.h"
#include "SUI_PointPasteSpecialAsker.h"
#include "UI_Accelerators.h"
#include "UT_Link.h"
#include "UT_String.h"
#include "VL_StartUpLinks.h"
#include "XRVApplicationLink.h"
#include "XRVEffectTiming.h"
#include "XRVMainWindow.h"
#include "XRVSceneListTimeline.h"
#include "XRVWindow.h"
#include "XRV_GlobalNavigation.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DD_FlashImportHook;
class FL_FlashImportHook;

class AS_SceneExportIterator;
class CCanvasView;
class CDopeSheetView;
class DS_StartUpLinks;
class TB_TemplateLibrary;
class CInteractivePlaybackControl;
class CPropertyBar;
class CPropertyTabsWindow;
class CScrollDrawView;
class GUT_MainWindowDockWidget;
class GUT_PropertyPanel;
class SQ_SceneListDlg;
class SUI_FunctionEditorWnd;
class TB_Frame;
class TL_DockWindow;
class TL_PallixTimeline;
class TL_TimelineCommandQT;
class UI_DropDownMenu;
class DT_DrawingToolManager;
class DT_ToolManager;
class GUT_CmdUI;
class IXRVLayoutManager;
class QMainWindow;
class QLabel;
class QMenuBar;
class QSplashScreen;
class QStatusBar;
class QTabletEvent;
class QTimer;
class SP_ScenePlanningToolManager;
class SU_ProjectWizard;
class UI_StyleSheetEditor;
class XRV_HelpWindow;
class XRVDocument;
class XRVEditorEnvironment;
class XRVInstanceChannel;
class XRV_AcceleratorHandler;
class XRV_RecentFileList;

class XRVApplication : public QApplication,
                       public AS_CellIteratorObserverInterface,
                       public AS_DopeSheetObserverInterface,
                       public XRVApplicationLink,
                       public DT_ApplicationLink,
                       public SUI_PlaybackLink
{
    Q_OBJECT
public:
    // The eight menus of the menu bar, in order; each is also its title's id.
    static const std::vector<const char*>& MenuNames();
    // Layout modes handed to the layout manager.
    static constexpr int kFloatingMode = 2;
    static constexpr int kDockingMode = 4;

    // Whether the media libraries (movies, sounds, image compression) can be
    // used: 0 when present, else the id of the message that says what is
    // missing. Tests replace it.
    using MediaCheck = std::function<const char*()>;
    static MediaCheck& MediaCheckForStartUp();
    // The local socket through which a second launch hands over its path;
    // tests give their own.
    static QString& InstanceChannelName();
    // Whether the canvas will draw with OpenGL, from the stored renderer as
    // the start reads it; needs no application object.
    static bool StoredRendererUsesOpenGL();

    // Throws std::runtime_error("no quicktime") when the media libraries are
    // missing. When a project path was given and another copy of the program
    // runs, the path is handed to it and nothing else is built.
    XRVApplication(int& argc, char** argv);
    ~XRVApplication() override;

    // The running application object, or none.
    static XRVApplication* Instance();

    // True when the command line's path went to the copy already running.
    bool HandedOverToRunningCopy() const { return m_handedOver; }

    XRVDocument* GetWorkingDoc() const { return m_workingDoc; }
    // The editing windows of the open document; none without one.
    TB_Frame* GetTemplateBrowser() const { return m_templateBrowser; }
    CDopeSheetView* GetDopeSheetView() const { return m_dopeSheetView; }
    SQ_SceneListDlg* GetSceneList() const { return m_sceneList; }
    SUI_FunctionEditorWnd* GetFunctionEditor() const { return m_functionEditor; }
    TL_PallixTimeline* GetTimeline() const { return m_timeline; }
    TL_TimelineCommandQT* GetTimelineCommandHandler() const { return m_timelineCommand; }
    TL_DockWindow* GetTimelineDockWindow() const { return m_timelineDockWindow; }
    CPropertyBar* GetPropertyBar() const { return m_propertyBar; }
    CPropertyTabsWindow* GetPropertyTabsWindow() const { return m_propertyTabs; }
    QWidget* GetFontWindow() const { return m_fontPanel; }
    GUT_PropertyPanel* GetColorWindow() const { return m_colorPanel; }
    GUT_PropertyPanel* GetElementCellWindow() const { return m_cellsPanel; }
    GUT_PropertyPanel* GetPenWindow() const { return m_penPanel; }
    // 0 drawing, 1 camera, 2 top, 3 side.
    XRVEditorEnvironment* GetEditorEnvironment(int index) const { return m_environments[index]; }
    const std::map<XRVWindow*, CScrollDrawView*>& GetEditorWindows() const { return m_editorWindows; }
    const std::vector<UI_DropDownMenu*>& GetDropDownMenus() const { return m_dropDownMenus; }
    CInteractivePlaybackControl* GetInteractivePlaybackControl() const { return m_playbackControl; }
    // Drawings to pin on the static light table once the exposure sheet exists.
    void AddToStaticLightTable(AS_DrawingKey const& key);
    const std::set<AS_DrawingKey>& GetStaticLightTableQueue() const { return m_sltQueue; }
    UI_Accelerators* GetAccelerators() { return m_actionsLoaded ? &m_accelerators : nullptr; }
    XRV_RecentFileList* GetRecentFileList() const { return m_recentFiles; }
    DT_DrawingToolManager* GetDrawingToolManager() const;
    DT_ToolServices* GetDrawingToolServices() const override;
    DT_ToolManager* GetCurrentToolManager() const;
    bool DrawingViewInFocus() const override;
    bool XSheetInFocus() const override;
    bool DoScrollDrawViewHaveToolBar() const override;
    bool GetPreventShortcuts() const;
    // A modal dialog or a pop-up is up: the main window takes no keys.
    bool IsModalOrPopupActive() const;
    bool ShouldHideFloatingWindow() const;

    XRVMainWindow* GetMainWindow() const override { return m_mainWindow; }
    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // Made when first asked for.
    SU_ProjectWizard* GetStartPage() { return StartPage(); }
    UI_StyleSheetEditor* GetStyleSheetEditor();
    const std::map<UT_String, tMenuBarElem>& GetMenuBarElements() const { return m_menuBarElements; }
    const std::string& GetInterfaceLanguage() const { return m_language; }
    bool IsStartUpFinished() const { return m_startUpFinished; }
    const PL_FileSpec& GetFileToOpen() const { return m_fileToOpen; }
    // A floating editor window carries the menus itself.
    void GiveMenuBarTo(QMainWindow* window);

    // XRVApplicationLink.
    bool HasWorkingDocument() const override { return m_workingDoc != nullptr; }
    bool DoesWidgetHaveSheets(const QWidget* widget) const override;
    IXRVLayoutManager* GetLayoutManager() const override;
    bool IsOnionSkinOn() const override { return m_onionSkin; }
    int GetOnionSkinPreviousDrawings() const override { return m_onionPrevious; }
    int GetOnionSkinNextDrawings() const override { return m_onionNext; }
    bool IsAutoLightTableOn() const override { return m_autoLightTable; }
    bool IsInteractivePlaybackRunning() const override { return m_interactivePlaybackRunning; }
    void OnInteractivePlaybackStart() override;
    void OnInteractivePlaybackStop() override;
    // The timeline's playback sound and the camera editor's pictures.
    double GetPlaybackSoundTime() const override;
    XRV_PlaybackFrames* GetPlaybackFrames() const override;

    // DT_ApplicationLink.
    DT_CanvasView* GetCanvasViewWithFocus() const override;
    // Repaints the shown editors but the requester a second after the last
    // request; when two views asked, every shown editor.
    void RefreshAllEditors(DT_CanvasView* requester) override;
    void switchToDrawing(CScrollDrawView* view) override;
    void switchToCamera(CScrollDrawView* view) override;
    void switchToSide(CScrollDrawView* view) override;
    void switchToTop(CScrollDrawView* view) override;
    void OnSwitchToEditor(CScrollDrawView* view, XRVEditorEnvironment* environment);

    // Model notifications.
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override;
    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data) override;

    void HideWidgetSheets(QWidget* widget);
    // A tablet's proximity goes to the canvas view under the pointer.
    bool RouteTabletProximity(QTabletEvent* event);
    // A project handed over by the desktop or by a second launch.
    void DoOpenDocument(const PL_FileSpec& file);

    // Menus, actions and style sheets.
    void LoadActions(const UT_String& fileName);
    void BuildMenus();
    void ApplyStyleSheet(const UT_String& name);
    void GetStyleList(std::list<UT_String>& names) const;
    void ShowStyleSheetEditor();

    // The document's life.
    bool CloseWorkingDoc(bool quitting);
    void OnNewDocument();
    void OnCloseDocument();
    void SetupMainWindowTitle() override;
    void fileOpen(const PL_FileSpec& file);
    // A new project with the name, frame rate and camera size given.
    void NewProject(const UT_String& name, int frameRate, int width, int height);

    bool eventFilter(QObject* object, QEvent* event) override;

public Q_SLOTS:
    void OnQuit();
    void OnLastWindowClosed();
    void OnContextHelp();
    void OnFileOpenRegistered();
    void OnOpenProjectWizard();
    void OpenLastDocuement();
    void OnFileOpen();
    void OnFileNewWizard();
    void OnFileNew();
    void OnFileClose();
    void OpenRecent(int index);
    void OnOpenExistingFile();
    void OnCreateNewProject();
    void OnSaveGlobalTemplates();
    void OnUpdateSaveGlobalTemplates(GUT_CmdUI* cmd);
    void OnReloadXRVTemplates();
    void OnAppAbout();
    void OnFileNewIndirect();
    void OnFileNewWizardIndirect();
    void OnFileOpenIndirect();
    void CloseActiveWindow();

    // The editing windows (windows/).
public:
    void CreateEditorsView(XRVEditorEnvironment* environment);
    void DeleteEditorsView(XRVEditorEnvironment* environment);
    void CreateDopeSheetView();
    void DeleteDopeSheetView();
    void CreateTemplateBrowser();
    void DeleteTemplateBrowser();
    void CreateSceneListDlg();
    void DeleteSceneListDlg();
    void CreateFctEditor();
    void DeleteFctEditor();
    void CreateTimelineView();
    void DeleteTimelineView();
    void CreatePropertiesWnd();
    void DeletePropertiesWnd();
    void CreatePropertyTabsWindow();
    void DeletePropertyTabsWindow();
    void CreateFontWnd();
    void DeleteFontWnd();
    void CreateColorWnd();
    void DeleteColorWnd();
    void CreateElementCellWnd();
    void DeleteElementCellWnd();
    void CreatePenWnd();
    void DeletePenWnd();
    void UpdateExposureSheetTitle();
    void UpdateTimelineTitle();
    void ShowHide(QWidget* widget);
private Q_SLOTS:
    void RefreshAllEditorsDelayed();

private Q_SLOTS:
    void TopLevelWindowActivated(XRVWindow::XRVWindow_t id);

    // Navigation and onion-skin depth (navigation/).
public Q_SLOTS:
    void OnGlobalNextFrame();
    void OnGlobalPrevFrame();
    void OnGlobalNextDrawing();
    void OnGlobalPrevDrawing();
    void OnGlobalNextLevel();
    void OnGlobalPrevLevel();
    void OnGlobalNextDopeSheetLevel();
    void OnGlobalPrevDopeSheetLevel();
    void OnPreviousDrawingNone();
    void OnPreviousDrawingOne();
    void OnPreviousDrawingTwo();
    void OnPreviousDrawingThree();
    void OnPreviousDrawingCycle();
    void OnNextDrawingNone();
    void OnNextDrawingOne();
    void OnNextDrawingTwo();
    void OnNextDrawingThree();
    void OnNextDrawingCycle();
    void OnUpdatePreviousDrawingNone(GUT_CmdUI* cmd);
    void OnUpdatePreviousDrawingOne(GUT_CmdUI* cmd);
    void OnUpdatePreviousDrawingTwo(GUT_CmdUI* cmd);
    void OnUpdatePreviousDrawingThree(GUT_CmdUI* cmd);
    void OnUpdatePreviousDrawingCycle(GUT_CmdUI* cmd);
    void OnUpdateNextDrawingNone(GUT_CmdUI* cmd);
    void OnUpdateNextDrawingOne(GUT_CmdUI* cmd);
    void OnUpdateNextDrawingTwo(GUT_CmdUI* cmd);
    void OnUpdateNextDrawingThree(GUT_CmdUI* cmd);
    void OnUpdateNextDrawingCycle(GUT_CmdUI* cmd);

    // Movie previews (preview/).
public:
    void PlayWithQuickTime(AS_SceneExportIterator const& frames);
    void ShowQuickTimePlayback(PL_FileSpec const& file, UT_String const* title);
    bool IsPreviewBusy() const { return m_previewBusy; }
public Q_SLOTS:
    void OnPlayMovie();
    void OnDMPlaySceneAll();
    void OnDMPlaySceneSelection();
    void OnSPPlayScene();
    void OnUpdatePlayMovie(GUT_CmdUI* cmd);
    void OnUpdateDMPlaySceneAll(GUT_CmdUI* cmd);
    void OnUpdateDMPlaySceneSelection(GUT_CmdUI* cmd);
    void OnUpdateSPPlayScene(GUT_CmdUI* cmd);

    // Exports and the movie clip import (export/).
public Q_SLOTS:
    void OnAppExport();
    void OnSnapshotExport();
    void OnPdfDrawingExport();
    void OnQuickFlashExport();
    void OnFileImportMovieClip();
    void OnUpdateAppExport(GUT_CmdUI* cmd);
    void OnUpdateSnapshotExport(GUT_CmdUI* cmd);
    void OnUpdatePdfDrawingExport(GUT_CmdUI* cmd);
    void OnUpdateQuickFlashExport(GUT_CmdUI* cmd);
    void OnUpdateFileImportMovieClip(GUT_CmdUI* cmd);

    // Switches, tools, dialogs, pages and windows (commands/).
public:
    bool ShowURL(UT_String const& url, UT_String const& title = UT_String());
    void OpenExternFile(UT_String const& path);
public Q_SLOTS:
    void OnTurnOnOffOnion();
    void OnTurnOnOffOnionMenu();
    void OnAutoLightTable();
    void OnAutoLightTableMenu();
    void OnShowOutlineOnSelection();
    void OnShowOutlineOnOnionSkin();
    void OnSnapLastKeyFrame();
    void OnZoomTool();
    void OnGrabberTool();
    void OnCycleZoom();
    void OnEditVelocity();
    void OnShowAnimProperties();
    void OnShowPreferences();
    void OnHelp();
    void OnMoreClipArtPage();
    void OnProductHomePage();
    void OnMinimizeWindow();
    void OnBringAllToFront();
    void OnSwitchFileFormat() {}
    void OnUpdateTurnOnOffOnion(GUT_CmdUI* cmd);
    void OnUpdateTurnOnOffOnionMenu(GUT_CmdUI* cmd);
    void OnUpdateAutoLightTable(GUT_CmdUI* cmd);
    void OnUpdateAutoLightTableMenu(GUT_CmdUI* cmd);
    void OnUpdateShowOutlineOnSelection(GUT_CmdUI* cmd);
    void OnUpdateShowOutlineOnOnionSkin(GUT_CmdUI* cmd);
    void OnUpdateSnapLastKeyFrame(GUT_CmdUI* cmd);
    void OnUpdateZoomTool(GUT_CmdUI* cmd);
    void OnUpdateGrabberTool(GUT_CmdUI* cmd);
    void OnUpdateEditVelocity(GUT_CmdUI* cmd);
    void OnUpdateShowAnimProperties(GUT_CmdUI* cmd);
    void OnUpdateMinimizeWindow(GUT_CmdUI* cmd);

    // The status bar (statusbar/); the standard workspace has none.
public:
    void SetStatusBarLongMessage(UT_String const& text);
    void SetStatusBarFirstShortMessage(UT_String const& text) override;
    void SetStatusBarSecondShortMessage(UT_String const& text) override;
    void ClearStatusBar();
    void RefreshStatusBar();
    void GetSplinePointPos(UT_String& text, UT_String const& levelName);
public Q_SLOTS:
    void OnShowStatusBar();
    void OnUpdateShowStatusBar(GUT_CmdUI* cmd);

    // Element > New Element > Drop Shadow wherever no view answers it
    // (commands/XRVApplication_Elements.cpp).
public Q_SLOTS:
    void OnAddDropShadowFxElement();
    void OnUpdateAddDropShadowFxElement(GUT_CmdUI* cmd);

private:
    void InitMacApplication();
    void ChooseCanvasBackEnd();
    void ScheduleStartAction();
    void ReadLocalisations();
    // Hides the start page and takes it out of the workspace; the main
    // window waits.
    void LeaveStartPage();
    SU_ProjectWizard* StartPage();
    // A new project with the dialog's or start page's values.
    void CreateDocument(UT_String const& name, int frameRate, int width, int height);
    void CreateEditorEnvironments();
    void CreateDropDownMenus();
    // Wraps a tool window's content and hands it to the layout manager.
    void AddToolWindow(XRVWindow::XRVWindow_t id, QWidget* content);
    // The frame of the dock widget the tool window will have, for its content
    // to be built in; null when the window will not be docked.
    QWidget* ToolWindowFrame(XRVWindow::XRVWindow_t id);
    // Takes a tool window out of the layout manager and deletes the wrapper.
    void RemoveToolWindow(XRVWindow::XRVWindow_t id);
    // A docked property panel: finished, hidden, on the document.
    void AddPanelWindow(XRVWindow::XRVWindow_t id, GUT_PropertyPanel* panel);
    void RemovePanelWindow(XRVWindow::XRVWindow_t id, GUT_PropertyPanel*& panel);
    // A docked panel from its form (built hidden), or none.
    QWidget* LoadPanel(char const* form, QWidget* parent = nullptr);
    void SetTopLevelTitle(XRVWindow::XRVWindow_t id, UT_String const& title);
    XRVEditorEnvironment* DrawingEnvironment() const { return m_environments[0]; }
    XRVEditorEnvironment* CameraEnvironment() const { return m_environments[1]; }

    UI_StyleSheetEditor* m_styleSheetEditor = nullptr;
    XRV_HelpWindow* m_helpWindow = nullptr;
    std::unique_ptr<IXRVLayoutManager> m_layoutManager;
    bool m_previewBusy = false;
    XRVDocument* m_workingDoc = nullptr;
    SQ_SceneListDlg* m_sceneList = nullptr;
    CInteractivePlaybackControl* m_playbackControl = nullptr;
    bool m_interactivePlaybackRunning = false;
    // The frame the timeline's title shows; -1 while it shows the playback range.
    int m_timelineTitleFrame = -1;
    CPropertyTabsWindow* m_propertyTabs = nullptr;
    CPropertyBar* m_propertyBar = nullptr;
    GUT_PropertyPanel* m_cellsPanel = nullptr;
    GUT_PropertyPanel* m_colorPanel = nullptr;
    GUT_PropertyPanel* m_penPanel = nullptr;
    QWidget* m_fontPanel = nullptr;
    std::map<XRVWindow*, CScrollDrawView*> m_editorWindows;
    XRVEditorEnvironment* m_environments[4] = {}; // drawing, camera, top, side
    QTimer* m_refreshTimer = nullptr;
    DT_CanvasView* m_refreshRequester = nullptr;
    TL_TimelineCommandQT* m_timelineCommand = nullptr;
    TL_PallixTimeline* m_timeline = nullptr;
    TL_DockWindow* m_timelineDockWindow = nullptr;
    SUI_FunctionEditorWnd* m_functionEditor = nullptr;
    CDopeSheetView* m_dopeSheetView = nullptr;
    TB_Frame* m_templateBrowser = nullptr;
    std::set<AS_DrawingKey> m_sltQueue;
    int m_onionPrevious = 0;
    int m_onionNext = 0;
    bool m_autoLightTable = false;
    bool m_onionSkin = true;
    UI_Accelerators m_accelerators;
    bool m_actionsLoaded = false;
    std::string m_language = "English";
    std::vector<UT_String> m_localisations;
    bool m_startUpFinished = false;
    PL_FileSpec m_fileToOpen;
    std::map<UT_String, tMenuBarElem> m_menuBarElements;
    QMenuBar* m_menuBar = nullptr;
    XRVMainWindow* m_mainWindow = nullptr;
    XRV_RecentFileList* m_recentFiles = nullptr;
    XRV_AcceleratorHandler* m_acceleratorHandler = nullptr;
    SU_ProjectWizard* m_startPage = nullptr;
    QPointer<GUT_MainWindowDockWidget> m_readyDock;
    QPointer<QWidget> m_windowBeingClosed;

    bool m_layoutArgument = false;
    bool m_styleArgument = false;
    bool m_handedOver = false;
    std::unique_ptr<XRVInstanceChannel> m_instanceChannel;
    // The links of the lower libraries, for the application's lifetime.
    std::unique_ptr<SP_StartUpLinks> m_sceneLinks;
    std::unique_ptr<VL_StartUpLinks> m_viewLinks;
    std::unique_ptr<DC_StartUpLinks> m_commandLinks;
    // The extend-exposure question and the file importer of the commands.
    std::unique_ptr<DS_StartUpLinks> m_dopeSheetLinks;
    std::unique_ptr<TB_TemplateLibrary> m_templateLibrary;
    std::unique_ptr<SP_ToolPickableMaker> m_pickableMaker;
    std::unique_ptr<CUI_ColorPickerQt::Maker> m_colorPickerMaker;
    std::unique_ptr<UT_Link<CUI_ColorPickerInterf::Maker>::Scope> m_colorPickerLink;
    std::unique_ptr<UT_Link<XRVApplicationLink>::Scope> m_applicationLink;
    std::unique_ptr<FL_FlashImportHook> m_flashImport;
    std::unique_ptr<UT_Link<DD_FlashImportHook>::Scope> m_flashImportLink;
    std::unique_ptr<UT_Link<DT_ApplicationLink>::Scope> m_toolsLink;
    std::unique_ptr<UT_Link<SUI_PlaybackLink>::Scope> m_playbackLink;
    std::unique_ptr<LipSyncAlgorithm> m_lipSync;
    std::unique_ptr<UT_Link<AS_LipSyncEngine>::Scope> m_lipSyncLink;
    // The motion-point paste-special dialog of the scene views.
    SUI_PointPasteSpecialAsker m_pointPasteSpecial;
    std::unique_ptr<UT_Link<SP_PointPasteSpecialAsker>::Scope> m_pointPasteSpecialLink;
    // The timeline's effect rows re-timed by the effect commands.
    XRVEffectTiming m_effectTiming;
    std::unique_ptr<UT_Link<TL_EffectTimingLink>::Scope> m_effectTimingLink;
    // The scene manager's way to the timeline's rows.
    XRVSceneListTimeline m_sceneListTimeline{*this};
    std::unique_ptr<UT_Link<SQ_TimelineLink>::Scope> m_sceneListTimelineLink;

    // Navigation, previews and the other commands.
    XRV_GlobalNavigation Navigation() const;
    void SetOnionSkinDepth(int& field, int value);
    void UpdateOnionSkinDepth(GUT_CmdUI* cmd, int field, int value) const;
    void UpdateOnionSkinDepthCycle(GUT_CmdUI* cmd) const;
    bool DrawingToolInUse() const;
    bool CurrentDrawingToolInUse() const;
    bool IterationHasScene() const;
    void InvalidateEditors(bool camera) const;
    void UpdateSwitch(GUT_CmdUI* cmd, char const* nameId, bool on, bool checked) const;
    void OpenResourcePage(char const* path);
    SP_ScenePlanningToolManager* GetCameraScenePlanningToolManager() const;
    void SelectSharedTool(bool zoom);
    void UpdateSharedTool(GUT_CmdUI* cmd, bool zoom) const;
    void SetInteractivePlaybackRunning(bool running);
    void UpdateToggledPreference(GUT_CmdUI* cmd, bool value) const;
    QPointer<QStatusBar> m_statusBar;
    QPointer<QLabel> m_longMessage;
    QPointer<QLabel> m_firstShortMessage;
    QPointer<QLabel> m_secondShortMessage;
    std::vector<UI_DropDownMenu*> m_dropDownMenus;
};
