#pragma once
// The camera view: a scene view with the grid and onion-skin controls, the
// context menus "camera" and "drawing" of "canvas_popup_menus.xml", and the
// commands of the scene background and of the current drawing on top.

#include "CSceneView.h"

class GUT_CmdUI;
class QMenu;

class CMainSceneView : public CSceneView
{
    Q_OBJECT
public:
    CMainSceneView(CAnimationSetObj* project, SPO_SettingsMgr* settings, bool useSceneBackground,
                   char const* name);
    ~CMainSceneView() override;

    QMenu* GetCameraMenu() const { return m_cameraMenu; }
    QMenu* GetDrawingMenu() const { return m_drawingMenu; }

public Q_SLOTS:
    void OnShowSceneBGColor();
    void OnUpdateShowSceneBGColor(GUT_CmdUI* cmd);
    void OnShowCurrentDrawingOnTop();
    void OnUpdateShowCurrentDrawingOnTop(GUT_CmdUI* cmd);

protected:
    // The "drawing" menu in a valid drawing context, else "camera".
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* m_cameraMenu = nullptr;
    QMenu* m_drawingMenu = nullptr;
};
