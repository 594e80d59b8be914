#pragma once
// The canvas object through which a camera, top or side view draws the scene
// of the current frame: it composes the frame, fits the view geometry to it
// and has the frame renderer draw the levels. While drawing it records the
// matrix of the current element (identity when the current level is not in
// the scene), which the view reads to draw the drawing tools' work in place.

#include "CCanvasObj.h"
#include "VS_Matrix.h"

class AS_DopeSheetRenderData;
class COnionSkinControl;
class DT_DrawingToolManager;
class SPO_SettingsMgr;
class SP_ScenePlanningToolManager;
class VL_View;

class SP_SceneCanvasAdapter : public CCanvasObj
{
public:
    // All borrowed; the onion-skin control may be none.
    SP_SceneCanvasAdapter(SP_ScenePlanningToolManager* scenePlanning, DT_DrawingToolManager* drawing,
                          SPO_SettingsMgr* settings, VL_View* view, COnionSkinControl* onionSkin);

    void Draw(CGraphicOps& ops) override;
    // The current drawing on top of the scene, or in its place in the
    // composition.
    void SetCurrentDrawingOnTop(bool onTop) { m_currentDrawingOnTop = onTop; }
    bool IsCurrentDrawingOnTop() const { return m_currentDrawingOnTop; }
    VS_Matrix const& GetCurrentLevelMatrix() const { return m_currentLevelMatrix; }
    COnionSkinControl* GetOnionSkinControl() const { return m_onionSkin; }

    // How the frame renderer draws the current vector drawing: 0 the
    // view's objects on top, 2 the view's objects in its place (a drawing
    // tool works in the camera view), else 1 through its level.
    int CurrentDrawingMode() const;

private:
    // Fits the view geometry to the composed frame and sets up the context.
    void MatrixSetup(CGraphicOps& ops, int frame, AS_DopeSheetRenderData& data);

    SP_ScenePlanningToolManager* m_scenePlanning;
    DT_DrawingToolManager* m_drawing;
    SPO_SettingsMgr* m_settings;
    VL_View* m_view;
    COnionSkinControl* m_onionSkin;
    VS_Matrix m_currentLevelMatrix;
    bool m_currentDrawingOnTop = true;
};
