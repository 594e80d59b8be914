/*
 * Adds context menus, scene background commands and playback pictures to the scene view. The
 * constructor creates the pictures, OnInitialUpdate lends them to the scene object the base class
 * has made, and the destructor withdraws them first.
 */
#include "CMainSceneView.h"

#include "DT_DrawingToolManager.h"
#include "DT_ToolsSettings.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "SP_SceneCanvasAdapter.h"
#include "XRVEditorEnvironment.h"
#include "XRV_CanvasPopupMenus.h"
#include "XRV_PlaybackPictures.h"
#include "XRV_SceneBackgroundCommand.h"

#include <QContextMenuEvent>
#include <QMenu>

CMainSceneView::CMainSceneView(CAnimationSetObj* project, SPO_SettingsMgr* settings, bool useSceneBackground,
                               char const* name)
    : CSceneView(project, settings, useSceneBackground, name),
      m_pictures(std::make_unique<XRV_PlaybackPictures>(*this))
{
    InitGridControl();
    InitOnionSkinControl();
    std::map<std::string, QMenu*> menus = XRV_LoadCanvasPopupMenus();
    m_cameraMenu = menus["camera"];
    m_drawingMenu = menus["drawing"];
    for (auto const& [menuName, menu] : menus) {
        if (menu != m_cameraMenu && menu != m_drawingMenu)
            delete menu;
    }
}

CMainSceneView::~CMainSceneView()
{
    // The scene object is given a plain pointer to the pictures, and m_pictures is destroyed after
    // this body, so the link must be cut here.
    if (GetSceneObject())
        GetSceneObject()->SetPictures(nullptr);
    delete m_cameraMenu;
    delete m_drawingMenu;
}

void CMainSceneView::OnInitialUpdate()
{
    // The base call makes the scene object in AttachCanvasObj, so it has to come before
    // SetPictures.
    CSceneView::OnInitialUpdate();
    if (GetSceneObject())
        GetSceneObject()->SetPictures(m_pictures.get());
}

void CMainSceneView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    QMenu* menu = IsValidDrawingContext() ? m_drawingMenu : m_cameraMenu;
    if (menu)
        menu->popup(event->globalPos());
}

void CMainSceneView::OnShowSceneBGColor()
{
    XRV_ToggleSceneBackground(m_project, PR_Preferences::GetInstance().m_useSceneBGColorInSV);
}

void CMainSceneView::OnUpdateShowSceneBGColor(GUT_CmdUI* cmd)
{
    XRV_UpdateSceneBackground(cmd, PR_Preferences::GetInstance().m_useSceneBGColorInSV);
}

void CMainSceneView::OnShowCurrentDrawingOnTop()
{
    DT_DrawingToolManager* drawing =
        GetEnvironment() ? GetEnvironment()->m_drawingToolManager.get() : nullptr;
    if (!drawing)
        return;
    DT_ToolsSettings& settings = drawing->GrabToolSettings();
    // The setting belongs to the drawing tools, not to this view. CSceneView::Draw passes it to
    // the scene object, so the repaint below is what makes the change visible.
    settings.SetDrawOnTop(!settings.GetDrawOnTop());
    InvalidateCanvas();
}

void CMainSceneView::OnUpdateShowCurrentDrawingOnTop(GUT_CmdUI* cmd)
{
    DT_DrawingToolManager* drawing =
        GetEnvironment() ? GetEnvironment()->m_drawingToolManager.get() : nullptr;
    // Without drawing tools the command is left as it is.
    if (!drawing)
        return;
    cmd->SetEnabled(true);
    cmd->SetCheck(drawing->GrabToolSettings().GetDrawOnTop(), true);
}
