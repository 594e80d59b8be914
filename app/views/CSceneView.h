#pragma once
// The camera, top and side views: the whole scene of the current frame,
// drawn by the scene-planning library's scene object, with the grid, the
// current drawing and the drawing tools' feedback around it so that the
// user can draw in the camera view. It builds a picking image for the
// scene-planning tools and chooses for every input message whether the
// drawing tools or the scene-planning tools receive it.

#include "SPO_SettingsObserverInterface.h"
#include "SP_SceneView.h"
#include "ZQV_BaseDrawingView.h"

#include <memory>

class GR_PickingCanvas;
class SPO_SettingsMgr;
class SP_SceneCanvasAdapter;
class SP_ScenePlanningToolManager;

class CSceneView : public ZQV_BaseDrawingView, public SPO_SettingsObserverInterface, public SP_SceneView
{
    Q_OBJECT
public:
    // Observes the settings; the context in scene mode.
    CSceneView(CAnimationSetObj* project, SPO_SettingsMgr* settings, bool useSceneBackground,
               char const* name);
    ~CSceneView() override;

    // The drawing tools in the camera view while they are the current twin
    // and have a tool; otherwise the scene-planning tools, with this view
    // made their current view.
    DT_ToolManager* GetToolManager() override;
    // The current level is a vector drawing, this is the camera view and the
    // drawing tools are current with a tool chosen.
    bool IsValidDrawingContext() const;
    // Width over height of the camera's frame, 1 without a camera.
    double GetTargetAspectRatio() const override;

    // SP_SceneView.
    DT_CanvasView* GetCanvasView() override { return this; }
    bool BuildPickingCanvas() override;
    SP_PickableObject* PerformPicking(UT_Point const& point, bool extended) override;
    void ValidatePosition() override;
    void SetValidDrawingContext(bool valid) override { m_validDrawingContext = valid; }

    void OnInitialUpdate() override;
    void OnDisconnect() override;
    void Draw(CGraphicOps& ops) override;

    // World range -56100 to 56100 whatever the zoom.
    void GetWorldHorizontalMinMaxRange(int& min, int& max) const override;
    void GetWorldVerticalMinMaxRange(int& min, int& max) const override;
    void GetCanvasDimension(int& width, int& height) const override;
    void GetCanvasPosition(int& x, int& y) const override;
    // Moves the view without a redraw.
    void SetCanvasPosition(int x, int y) override;

    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data) override;
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override;
    void OnUpdateSPSettings(SPO_SettingsUpdateData const& data) override;

    SP_SceneCanvasAdapter* GetSceneObject() const { return m_sceneObject; }
    // The project's palettes for the current scene.
    void AttachProjectPalettes(CGraphicOps& ops) const;
    SPO_SettingsMgr* GetSettings() const { return m_settings; }

    // The canvas object callbacks; all but the onion skin draw only in a
    // valid drawing context, with the current element's matrix.
    void DrawGridUnderlay(CGraphicOps& ops);
    void DrawOnionSkin(CGraphicOps& ops);
    void DrawCurrentDrawing(CGraphicOps& ops);
    void DrawToolManagerOverlay(CGraphicOps& ops);
    void DrawGridOverlay(CGraphicOps& ops);
    void DrawToolManager(CGraphicOps& ops);

public Q_SLOTS:
    void OnCenterOnMouse() override;
    // The commands of the scene views that the view does not answer itself
    // (display toggles, flips, motion points, keyframes) go on to the
    // scene-planning tools, whichever tools take the view's input.
    void GetDelegate(QObject** delegate);

private:
    void AttachCanvasObj();
    DT_DrawingToolManager* DrawingTools() const;
    SP_ScenePlanningToolManager* ScenePlanningTools() const;
    // Sets the current element's matrix; false outside a valid drawing
    // context or while the scene object draws the current drawing in place.
    bool BeginDrawingCallback(CGraphicOps& ops) const;
    bool PickingImageIsCurrent() const;

    SPO_SettingsMgr* m_settings; // not owned
    SP_SceneCanvasAdapter* m_sceneObject = nullptr;
    std::unique_ptr<GR_PickingCanvas> m_pickingCanvas;
    int m_pickingImageDrawCount = -1; // the picking canvas's count after our last pass
    bool m_attached = false;
    // Set by the scene object: the current drawing is drawn in place inside
    // the scene, or by this view's objects on top, never both.
    bool m_validDrawingContext = true;
};
