// The application's remaining commands: the onion-skin and light-table
// switches, preferences toggled from the menus, the zoom and grabber tools
// of both tool managers, velocity editing, the settings and preferences
// dialogs, help and web pages, and window commands.

#include "XRVApplication.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CCanvasView.h"
#include "CFunctionEditor2.h"
#include "DC_ChangeASPropertiesCommand.h"
#include "DT_DrawingToolManager.h"
#include "DT_ToolEnum.h"
#include "GUT_CmdUI.h"
#include "GUT_NullTarget.h"
#include "IXRVLayoutManager.h"
#include "PR_AnimationSettingsUI.h"
#include "PR_Preferences.h"
#include "PR_PreferencesDlg.h"
#include "RM_ResourcePath.h"
#include "SP_ScenePlanningToolManager.h"
#include "SUI_FunctionEditorWnd.h"
#include "TB_CatalogRootNode.h"
#include "TB_TemplateMgr.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_TimeUnits.h"
#include "UT_UndoRedoManager.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRV_HelpWindow.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
// Scene-planning tool ids the zoom group keeps in step with the drawing tools.
constexpr int kSceneGrabberTool = 8;
constexpr int kSceneZoomTool = 9;

// These strings have the form Qt's SLOT() macro yields, a 1 followed by the signature. The
// compiler does not check them against the manager, so renaming a slot there means changing its
// string here too.
const char* const kSceneZoomSlot = "1OnSceneZoomTool()";
const char* const kSceneGrabberSlot = "1OnSceneGrabberTool()";
const char* const kSceneZoomUpdateSlot = "1OnUpdateSceneZoomTool(GUT_CmdUI*)";
const char* const kSceneGrabberUpdateSlot = "1OnUpdateSceneGrabberTool(GUT_CmdUI*)";

// The scene-planning manager's command slot, when it offers it.
void PerformSceneToolSlot(SP_ScenePlanningToolManager* scene, const char* slot)
{
    if (scene && GUT_NullTarget::RespondsToSlot(scene, slot))
        GUT_NullTarget::PerformSlot(scene, slot);
}
} // namespace

// Null when there is no camera environment or it has no manager. The environment keeps ownership,
// so callers use the pointer at once and do not store it.
SP_ScenePlanningToolManager* XRVApplication::GetCameraScenePlanningToolManager() const
{
    XRVEditorEnvironment* camera = CameraEnvironment();
    return camera ? camera->m_scenePlanningToolManager.get() : nullptr;
}

// Onion skin and automatic light table ---------------------------------------

void XRVApplication::InvalidateEditors(bool camera) const
{
    // The drawing editor is always considered, the camera editor only on request. A null entry, or
    // an editor whose window is missing or not visible, is skipped.
    for (XRVEditorEnvironment* environment : {DrawingEnvironment(), camera ? CameraEnvironment() : nullptr}) {
        if (environment && environment->m_canvasView && environment->m_editorWindow &&
            environment->m_editorWindow->isVisible())
            environment->m_canvasView->InvalidateCanvas();
    }
}

// Shared by the plain and the menu updates. With the switch on, both get the "off" wording, but
// only a caller passing checked as true also gets a check mark; the menu versions pass false and
// rely on the text alone. Without a document the item is disabled and its text and check are left
// as they were.
void XRVApplication::UpdateSwitch(GUT_CmdUI* cmd, char const* nameId, bool on, bool checked) const
{
    cmd->SetEnabled(m_workingDoc != nullptr);
    if (!m_workingDoc)
        return;
    // The item offers the opposite of the switch's state.
    const UT_String format =
        UT_LoadString(UT_String(on ? "IDS_COMMON_TURNONOFF_OFF" : "IDS_COMMON_TURNONOFF_ON"), nullptr);
    cmd->SetText(UT_FormatMessage(format, UT_LoadString(UT_String(nameId), nullptr)));
    cmd->SetCheck(checked && on);
}

void XRVApplication::OnTurnOnOffOnion()
{
    // The switch flips even with no document open; only the redraw depends on one.
    m_onionSkin = !m_onionSkin;
    if (m_workingDoc)
        InvalidateEditors(true);
}

void XRVApplication::OnTurnOnOffOnionMenu()
{
    OnTurnOnOffOnion();
}

void XRVApplication::OnAutoLightTable()
{
    m_autoLightTable = !m_autoLightTable;
    // Passing false limits the redraw to the drawing editor, whereas the onion skin switch redraws
    // the camera editor as well.
    if (m_workingDoc)
        InvalidateEditors(false);
}

void XRVApplication::OnAutoLightTableMenu()
{
    OnAutoLightTable();
}

void XRVApplication::OnUpdateTurnOnOffOnion(GUT_CmdUI* cmd)
{
    UpdateSwitch(cmd, "IDS_ONION_SKIN", m_onionSkin, true);
}

void XRVApplication::OnUpdateTurnOnOffOnionMenu(GUT_CmdUI* cmd)
{
    UpdateSwitch(cmd, "IDS_ONION_SKIN", m_onionSkin, false);
}

void XRVApplication::OnUpdateAutoLightTable(GUT_CmdUI* cmd)
{
    UpdateSwitch(cmd, "IDS_AUTOLIGHTTABLE_TURNONOFF", m_autoLightTable, true);
}

void XRVApplication::OnUpdateAutoLightTableMenu(GUT_CmdUI* cmd)
{
    UpdateSwitch(cmd, "IDS_AUTOLIGHTTABLE_TURNONOFF", m_autoLightTable, false);
}

// Preferences toggled from the menus -----------------------------------------

void XRVApplication::UpdateToggledPreference(GUT_CmdUI* cmd, bool value) const
{
    cmd->SetEnabled(m_workingDoc != nullptr);
    cmd->SetCheck(m_workingDoc && value);
}

void XRVApplication::OnShowOutlineOnSelection()
{
    // A reference, so the flip below writes straight into the shared preferences.
    bool& outline = PR_Preferences::GetInstance().m_outlineOnSelection;
    outline = !outline;
}

void XRVApplication::OnShowOutlineOnOnionSkin()
{
    bool& outline = PR_Preferences::GetInstance().m_outlineOnOnionSkin;
    outline = !outline;
    if (m_workingDoc)
        InvalidateEditors(true);
}

void XRVApplication::OnSnapLastKeyFrame()
{
    bool& snap = PR_Preferences::GetInstance().m_shouldSnapLastFrame;
    snap = !snap;
}

void XRVApplication::OnUpdateShowOutlineOnSelection(GUT_CmdUI* cmd)
{
    UpdateToggledPreference(cmd, PR_Preferences::GetInstance().m_outlineOnSelection);
}

void XRVApplication::OnUpdateShowOutlineOnOnionSkin(GUT_CmdUI* cmd)
{
    UpdateToggledPreference(cmd, PR_Preferences::GetInstance().m_outlineOnOnionSkin);
}

void XRVApplication::OnUpdateSnapLastKeyFrame(GUT_CmdUI* cmd)
{
    UpdateToggledPreference(cmd, PR_Preferences::GetInstance().m_shouldSnapLastFrame);
}

// Zoom and grabber tools of both managers ------------------------------------

void XRVApplication::SelectSharedTool(bool zoom)
{
    DT_DrawingToolManager* drawing = GetDrawingToolManager();
    SP_ScenePlanningToolManager* scene = GetCameraScenePlanningToolManager();
    // Read before either manager is given the tool, because the end of the method decides by the
    // state the command found, not by what selecting the tools may have left behind.
    const bool drawingWasCurrent = drawing && drawing->IsCurrentToolManager();
    if (drawing) {
        if (zoom)
            drawing->OnZoomTool();
        else
            drawing->OnGrabberTool();
    }
    PerformSceneToolSlot(scene, zoom ? kSceneZoomSlot : kSceneGrabberSlot);
    // If the drawing manager was not current, or does not exist, the scene manager is made
    // current, provided there is one.
    if (drawingWasCurrent)
        drawing->SetCurrentToolManager(true);
    else if (scene)
        scene->SetCurrentToolManager(true);
}

void XRVApplication::OnZoomTool()
{
    SelectSharedTool(true);
}

void XRVApplication::OnGrabberTool()
{
    SelectSharedTool(false);
}

void XRVApplication::UpdateSharedTool(GUT_CmdUI* cmd, bool zoom) const
{
    // Each manager answers in its own command UI; either one enables or checks.
    GUT_CmdUI drawingUI, sceneUI;
    if (DT_DrawingToolManager* drawing = GetDrawingToolManager()) {
        // Enabled first, so the item stays available unless the manager's own update turns it off.
        // The same is done for the scene manager below.
        drawingUI.SetEnabled(true);
        if (zoom)
            drawing->OnUpdateZoomTool(&drawingUI);
        else
            drawing->OnUpdateGrabberTool(&drawingUI);
    }
    SP_ScenePlanningToolManager* scene = GetCameraScenePlanningToolManager();
    const char* const update = zoom ? kSceneZoomUpdateSlot : kSceneGrabberUpdateSlot;
    if (scene && GUT_NullTarget::RespondsToSlot(scene, update)) {
        sceneUI.SetEnabled(true);
        // The slot is called by name with an untyped argument, so the pointer must be to the
        // GUT_CmdUI its signature declares.
        GUT_NullTarget::PerformSlotWithArg(scene, update, static_cast<void*>(&sceneUI));
    }
    cmd->SetEnabled(drawingUI.IsEnabled() || sceneUI.IsEnabled());
    cmd->SetCheck(drawingUI.IsChecked() || sceneUI.IsChecked());
}

void XRVApplication::OnUpdateZoomTool(GUT_CmdUI* cmd)
{
    UpdateSharedTool(cmd, true);
}

void XRVApplication::OnUpdateGrabberTool(GUT_CmdUI* cmd)
{
    UpdateSharedTool(cmd, false);
}

// The drawing manager does the cycling and the scene manager is then brought to the same tool.
// Without a drawing manager nothing happens, even if a scene manager exists.
void XRVApplication::OnCycleZoom()
{
    DT_DrawingToolManager* drawing = GetDrawingToolManager();
    if (!drawing)
        return;
    SP_ScenePlanningToolManager* scene = GetCameraScenePlanningToolManager();
    const bool drawingWasCurrent = drawing->IsCurrentToolManager();
    // When the scene manager holds the zoom or grabber tool, the drawing manager is made current
    // before it cycles. This is why the earlier state was saved above: the last step needs it to
    // hand control back.
    if (scene &&
        (scene->GetCurrentToolID() == kSceneZoomTool || scene->GetCurrentToolID() == kSceneGrabberTool))
        drawing->SetCurrentToolManager(true);
    drawing->OnCycleZoom();
    // The tool is asked for after the cycle, so the scene manager gets the new one. If the result
    // is neither zoom nor grabber, the scene manager keeps its tool.
    if (drawing->GetDrawingToolID() == DT_ToolEnum::kZoom)
        PerformSceneToolSlot(scene, kSceneZoomSlot);
    else if (drawing->GetDrawingToolID() == DT_ToolEnum::kGrabber)
        PerformSceneToolSlot(scene, kSceneGrabberSlot);
    if (drawingWasCurrent)
        drawing->SetCurrentToolManager(true);
    else if (scene)
        scene->SetCurrentToolManager(true);
}

// Velocity, settings and preferences -----------------------------------------

void XRVApplication::OnEditVelocity()
{
    XRVWindow* window = m_layoutManager ? m_layoutManager->GetWindow(XRVWindow::eFunctionEditor) : nullptr;
    if (!window || !m_functionEditor)
        return;
    // The curve is switched while the window is hidden, and the window is shown again afterwards.
    window->Hide();
    m_functionEditor->editor()->OnCurveChanged(SP_VELOCITY);
    window->Show();
    // The editor may sit inside another top-level window; if that one is minimized, showing the
    // editor alone would not bring it into view.
    if (QWidget* outer = window->window(); outer && outer->isMinimized())
        outer->showNormal();
}

void XRVApplication::OnUpdateEditVelocity(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc && AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr());
}

void XRVApplication::OnShowAnimProperties()
{
    if (!m_workingDoc)
        return;
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    PR_AnimationSettingsUI dialog(PR_Preferences::GetInstance(), m_mainWindow);
    dialog.SetFrameRate(project->GetFrameRate());
    dialog.SetCameraHeight(project->GetCameraHeight());
    dialog.SetCameraWidth(project->GetCameraWidth());
    // Any result but 1 leaves the project untouched. The dialog only holds copies of the values,
    // and the change itself goes through the undo manager.
    if (dialog.Exec() != 1)
        return;
    // The command takes the width before the height, the reverse of the order in which the dialog
    // was filled; swapping them would still compile.
    DC_ChangeASPropertiesCommand change(project, dialog.GetFrameRate(), dialog.GetCameraWidth(),
                                        dialog.GetCameraHeight());
    project->GetUndoRedoManager()->ExecuteCommand(&change, UT_LoadString("IDS_CHANGE_AS_PROPERTIES"));
}

void XRVApplication::OnUpdateShowAnimProperties(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(m_workingDoc != nullptr);
}

void XRVApplication::OnShowPreferences()
{
    if (IsModalOrPopupActive())
        return;
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    PR_PreferencesDlg dialog(prefs, m_menus.AcceleratorTable(), m_mainWindow, nullptr);
    XRVWindow* tabs = m_layoutManager ? m_layoutManager->GetWindow(XRVWindow::ePropertyTabs) : nullptr;
    // Remembered so that the tabs come back after the dialog, whether accepted or cancelled, but
    // only if they were visible before.
    const bool tabsShown = tabs && tabs->window() && tabs->window()->isVisible();
    if (tabsShown)
        tabs->Hide();
    // A copy, not a reference: the dialog works on prefs itself, so the old path could not be
    // compared once it closes.
    const PL_FileSpec oldGlobalPath = prefs.m_globalTemplatePath;
    if (dialog.Exec() == 1) {
        // The default global library of the old path stays open, but is no
        // longer listed among the preferred global libraries.
        if (prefs.m_globalTemplatePath != oldGlobalPath)
            for (TB_CatalogRootNode* root : TB_TemplateMgr::GetInstance().GetRoots()) {
                PL_FileSpec folder;
                // The order of the tests matters, as Up() turns the library's folder into its
                // parent. A library in Old/Lib matches when the old path was Old.
                if (root->IsGlobal() && root->GetTemplateFolder(folder) && folder.Up() == 0 &&
                    folder == oldGlobalPath)
                    root->SetFormerDefault(true);
            }
        // Set before the notification below, so listeners that redraw times find the new
        // numbering. Unit 2 selects feet and frames, any other value plain frames.
        UT_TimeUnits::GetInstance().SetNumberingSystem(
            prefs.m_timeMeasurementUnit == 2 ? UT_TimeUnits::eFeetAndFrames : UT_TimeUnits::eFrames);
        if (m_workingDoc)
            if (AS_DopeSheetNotifProxy* hub = m_workingDoc->GetAnimationSet()->GetDopeSheetNotifProxy())
                hub->NotifyPreferences(nullptr);
    }
    if (tabsShown)
        tabs->Show();
}

// Help, web pages and files --------------------------------------------------

void XRVApplication::OpenResourcePage(char const* path)
{
    // An empty path means the resource was not found, and the call then ends silently; callers
    // that want a message must check first.
    const UT_String file = RM_GetResourcePath(UT_String(path));
    if (!file.empty())
        OpenExternFile(file);
}

void XRVApplication::OnHelp()
{
    const UT_String page = RM_GetResourcePath(UT_String("English.lproj/help/full/wwhelp.htm"));
    if (page.empty()) {
        UT_MessageBox(UT_MessageHandler::Error, UT_String(), UT_LoadString("IDS_HELP_MISSING"), UT_String(),
                      UT_String(), UT_String());
        return;
    }
    // Created on first use, after the page is known to exist, and reused for later requests.
    if (!m_helpWindow)
        m_helpWindow = new XRV_HelpWindow(nullptr);
    m_helpWindow->ShowPage(QUrl::fromLocalFile(page.ToQString()));
}

void XRVApplication::OnMoreClipArtPage()
{
    // No clip art page ships: the command says so instead of doing nothing.
    if (RM_GetResourcePath(UT_String("MoreClipArt/more_clips.html")).empty()) {
        UT_MessageBox(UT_MessageHandler::Information, UT_String(), UT_LoadString("IDS_NO_MORE_CLIP_ART"),
                      UT_String(), UT_String(), UT_String());
        return;
    }
    OpenResourcePage("MoreClipArt/more_clips.html");
}

void XRVApplication::OnProductHomePage()
{
    ShowURL(UT_LoadString("IDS_WEB_PRODUCT_URL"));
}

// The second argument is ignored. The result tells whether Qt could hand the address to the
// desktop.
bool XRVApplication::ShowURL(UT_String const& url, UT_String const&)
{
    return QDesktopServices::openUrl(QUrl(url.ToQString()));
}

void XRVApplication::OpenExternFile(UT_String const& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path.ToQString()));
}

// Windows --------------------------------------------------------------------

void XRVApplication::OnMinimizeWindow()
{
    // activeWindow() is null when no window of the application has the focus. An open popup also
    // blocks the command, and the update below uses the same two conditions.
    if (QWidget* window = activeWindow(); window && !activePopupWidget())
        window->showMinimized();
}

void XRVApplication::OnUpdateMinimizeWindow(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(activeWindow() && !activePopupWidget());
}

void XRVApplication::OnBringAllToFront()
{
    for (QWidget* window : topLevelWidgets()) {
        // Hidden windows are left alone. The main window is activated last, once the raising is
        // done.
        if (window->isVisible())
            window->raise();
    }
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->activateWindow();
}
