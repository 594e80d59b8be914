#pragma once
// The camera view: a scene view with the grid and onion-skin controls, the
// context menus "camera" and "drawing" of "canvas_popup_menus.xml", the
// commands of the scene background and of the current drawing on top, and
// the pictures of frames that playback draws ahead.

#include "CSceneView.h"

#include <memory>

class GUT_CmdUI;
class QMenu;
class XRV_PlaybackPictures;

class CMainSceneView : public CSceneView
{
    Q_OBJECT
public:
    CMainSceneView(CAnimationSetObj* project, SPO_SettingsMgr* settings, bool useSceneBackground,
                   char const* name);
    ~CMainSceneView() override;

    QMenu* GetCameraMenu() const { return m_cameraMenu; }
    QMenu* GetDrawingMenu() const { return m_drawingMenu; }
    XRV_PlaybackPictures* GetPictures() const { return m_pictures.get(); }

    void OnInitialUpdate() override;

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
    std::unique_ptr<XRV_PlaybackPictures> m_pictures;
};
