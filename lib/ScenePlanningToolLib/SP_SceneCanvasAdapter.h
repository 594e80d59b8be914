#pragma once
// The canvas object through which a camera, top or side view draws the scene
// of the current frame: it composes the frame (with the onion-skin frames in
// the camera view), fits the view geometry to it, has the levels drawn in
// order with their highlights (the selected ones on top in the top and side
// views), and draws the current scene-planning tool's widgets. It draws for
// display and for picking alike. It records the matrix of the current level
// (identity when the current level is not in the scene), which the view
// reads to draw the drawing tools' work in place.

#include "AS_DopeSheetRenderer.h"
#include "AS_LevelIds.h"
#include "CCanvasObj.h"
#include "VS_Matrix.h"

#include <map>

class AS_BaseLevelElement;
class AS_CameraLevelObj;
class AS_DopeSheetLevelObj;
class AS_DopeSheetRenderData;
class AS_DrawingLevelObj;
class AS_EffectLevel;
class AS_MediaLinkLevelObj;
class DT_DrawingToolManager;
class GR_Rect2d;
class SPO_SettingsMgr;
class SP_Cube;
class SP_CanvasTool;
class SP_OnionSkinRange;
class SP_ScenePlanningToolManager;
class VL_View;

// Pictures of the artwork of frames (what the context's renderer draws:
// elements, media links, effects), kept by the view: drawing one stands for
// drawing the artwork.
class SP_ScenePictures
{
public:
    virtual ~SP_ScenePictures() = default;
    // Draws the frame's artwork from a picture that still shows it; false,
    // nothing drawn, without one.
    virtual bool DrawPicture(CGraphicOps& ops, int frame) = 0;
};

class SP_SceneCanvasAdapter : public CCanvasObj
{
public:
    // The display switches of one draw.
    struct DisplayPrefs
    {
        bool smoothPegs = false;
        bool smoothDrawings = false;
        bool smoothTools = false;
        bool cameraTransparency = true;
        bool boxHighlighting = true;
    };

    // All borrowed; the onion-skin range is the camera view's, none elsewhere.
    SP_SceneCanvasAdapter(SP_ScenePlanningToolManager* scenePlanning, DT_DrawingToolManager* drawing,
                          SPO_SettingsMgr* settings, VL_View* view, SP_OnionSkinRange* onionSkin);

    void Draw(CGraphicOps& ops) override;
    // The current drawing on top of the scene, or in its place in the
    // composition (while a drawing tool works in the camera view).
    void SetCurrentDrawingOnTop(bool onTop) { m_currentDrawingOnTop = onTop; }
    bool IsCurrentDrawingOnTop() const { return m_currentDrawingOnTop; }
    VS_Matrix const& GetCurrentLevelMatrix() const { return m_currentLevelMatrix; }
    SP_OnionSkinRange* GetOnionSkinControl() const { return m_onionSkin; }
    // What the last draw used.
    SP_CanvasTool* GetCurrentTool() const { return m_currentTool; }
    DisplayPrefs const& GetLastDisplayPrefs() const { return m_prefs; }

    // How the frame renderer draws the current vector drawing: 0 the view's
    // objects on top, 2 the view's objects in its place (a drawing tool works
    // in the camera view), else 1 through its level.
    int CurrentDrawingMode() const;
    // The preferences in effect; smoothing is dropped under the full-scene
    // antialiasing of an OpenGL start-up.
    static DisplayPrefs GetDisplayPrefs();

    // The camera view's pictures (not owned; none: every frame is drawn).
    void SetPictures(SP_ScenePictures* pictures) { m_pictures = pictures; }
    SP_ScenePictures* GetPictures() const { return m_pictures; }
    // The artwork of a frame of the camera view as its display draws it,
    // through the context's renderer, the view geometry given (a copy of the
    // view's, fitted to that frame here) and no scene-planning drawing.
    void DrawArtwork(CGraphicOps& ops, VL_View& view, int frame) const;
    // Whether display draws take the artwork from a picture that holds:
    // pictures are set, this is the camera view, no onion skin shows and no
    // drawing is edited in place.
    bool UsesPictures() const;
    // Whether the last display draw took the artwork from a picture.
    bool DrewPicture() const { return m_drewPicture; }

private:
    using FrameInfos = std::map<unsigned int, AS_DopeSheetRenderer::RenderFrameInfo>;

    // Composes the frame (and the onion skin), fits the view geometry to it
    // and sets up the context.
    void MatrixSetup(CGraphicOps& ops, int frame, DopeSheetLevelId const& levelId,
                     AS_DopeSheetRenderData& data, FrameInfos& frames);
    // The frame composed for the view, in the box that holds it.
    void ComposeFrame(CGraphicOps const& ops, VL_View& view, int frame, DopeSheetLevelId const& levelId,
                      AS_DopeSheetRenderData& data, SP_Cube& box) const;
    // The camera view's frame renderer, as its display draws with it.
    void ConfigureRenderer(AS_DopeSheetRenderer& renderer, VL_View const& view, int mode,
                           DisplayPrefs const& prefs) const;
    // The camera view's onion-skin range, or none.
    bool OnionSkinApplies(CGraphicOps const& ops, int& previous, int& next) const;
    // The current level's entry, for its redraw and the tool widgets.
    void RememberCurrent(AS_DopeSheetRenderData::LevelInfo const& entry);
    void DrawLevel(CGraphicOps& ops, AS_DopeSheetLevelObj* level, bool current, VS_Matrix const& matrix,
                   VS_Matrix const& secondMatrix, AS_DopeSheetRenderData* nested);
    void DrawElement(CGraphicOps& ops, AS_DrawingLevelObj* element, bool current, bool highlighted,
                     VS_Matrix const& matrix);
    void DrawLinkLevel(CGraphicOps& ops, AS_MediaLinkLevelObj* link, bool current, bool highlighted,
                       VS_Matrix const& matrix, AS_DopeSheetRenderData* nested);
    void DrawClipEffectLevel(CGraphicOps& ops, AS_EffectLevel* effect, bool current, VS_Matrix const& matrix,
                             AS_DopeSheetRenderData* nested);
    void DrawPeg(CGraphicOps& ops, AS_DopeSheetLevelObj* level, bool current, VS_Matrix const& matrix);
    void DrawCamera(CGraphicOps& ops, AS_CameraLevelObj* camera, bool current, VS_Matrix const& matrix);
    void DrawBoundingBoxHilite(CGraphicOps& ops, AS_BaseLevelElement* element, VS_Matrix const& matrix,
                               bool grey);
    void DrawSelectionOutline(CGraphicOps& ops, AS_BaseLevelElement* element, VS_Matrix const& matrix,
                              bool grey);
    // The element's box seen in the top or side view.
    void DrawBox(CGraphicOps& ops, AS_BaseLevelElement* element, GR_Rect2d const& box, bool current,
                 bool highlighted, VS_Matrix const& matrix);

    SP_CanvasTool* m_currentTool = nullptr;
    SP_ScenePlanningToolManager* m_scenePlanning;
    DT_DrawingToolManager* m_drawing;
    SPO_SettingsMgr* m_settings;
    VL_View* m_view;
    AS_CameraLevelObj* m_viewCamera = nullptr;
    AS_DopeSheetLevelObj* m_defaultCamera = nullptr;
    VS_Matrix m_currentLevelMatrix;
    VS_Matrix m_currentLevelSecondMatrix;
    AS_DopeSheetRenderData* m_currentNested = nullptr;
    bool m_currentRemembered = false;
    bool m_currentNeedsDepthClipping = false;
    DisplayPrefs m_prefs;
    bool m_drawMotionPoints = false;
    bool m_currentDrawingOnTop = true;
    SP_OnionSkinRange* m_onionSkin;
    int m_frame = 0;
    SP_ScenePictures* m_pictures = nullptr;
    bool m_drewPicture = false;
};
