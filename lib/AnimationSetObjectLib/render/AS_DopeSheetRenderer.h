#pragma once
// Draws a render list made by the compositor through a drawing context:
// matrices, the colour transform, depth testing, the selection highlight,
// the picking identity and the three effect groups (a flattened colour
// transform, a clip through a stencil, a drop shadow as a flattened,
// recoloured, projected copy). Pegs and cameras go to the scene-planning
// drawing interface. One renderer per drawing: set the options, Draw, read
// the camera info.

#include "AS_DopeSheetRenderData.h"
#include "GR_GraphicNormalColorTransform.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"

#include <map>

class AS_DopeSheetLevelObj;
class AS_EditingCanvas;
class AS_EffectLevel;
class CGraphicOps;
class FX_Base;
class VS_CanvasObjBuilder;

class AS_DopeSheetRenderer
{
public:
    using LevelInfo = AS_DopeSheetRenderData::LevelInfo;

    // The camera matrices of one frame, for the onion skin.
    struct RenderFrameInfo
    {
        VS_Matrix projection;
        VS_Matrix view;
    };

    // How pegs and cameras are drawn; the scene-planning library installs
    // its own (UT_Link<SPRendering>). This one draws nothing.
    class SPRendering
    {
    public:
        virtual ~SPRendering();
        // Begins a pickable object for the level; the answer goes back to
        // the picking transform's EndPickableObj.
        virtual VS_RGBA CreatePickingObject(CGraphicOps&, AS_DopeSheetLevelObj*)
        {
            return VS_RGBA(0, 0, 0, 0);
        }
        virtual void DrawPeg(AS_DopeSheetRenderer&, const LevelInfo&) {}
        virtual void DrawCamera(AS_DopeSheetRenderer&, const LevelInfo&) {}
    };

    AS_DopeSheetRenderer();
    virtual ~AS_DopeSheetRenderer() = default;
    AS_DopeSheetRenderer(const AS_DopeSheetRenderer&) = delete;
    AS_DopeSheetRenderer& operator=(const AS_DopeSheetRenderer&) = delete;

    // The installed interface, else one that draws nothing.
    static SPRendering* GetSPRenderingImplementation();

    // Draws the list in order; the current level's matrix goes to outMatrix.
    void Draw(CGraphicOps& ops, AS_DopeSheetRenderData& data, VS_Matrix* outMatrix);
    // A list of several merged frames: entries of other frames than the
    // data's are drawn with their frame's camera and washed out.
    void Draw(CGraphicOps& ops, AS_DopeSheetRenderData& data, std::map<unsigned int, RenderFrameInfo>& frames,
              VS_Matrix* outMatrix);
    void DrawLevel(const LevelInfo& entry, VS_Matrix* outMatrix);
    void DrawElement(const LevelInfo& entry);
    void DrawLinkLevel(const LevelInfo& entry, VS_Matrix* outMatrix);
    void DrawClipEffectLevel(const LevelInfo& entry, VS_Matrix* outMatrix);
    void DrawColorTransformEffectLevel(const LevelInfo& entry, VS_Matrix* outMatrix);
    void DrawDropShadowEffectLevel(const LevelInfo& entry, VS_Matrix* outMatrix);
    void DrawShadowForLevel(const LevelInfo& entry, FX_Base* shadow, VS_Matrix* outMatrix);

    CGraphicOps* GetGraphicOps() const { return m_ops; }
    const LevelInfo& GetCameraInfo() const { return m_cameraInfo; }

    // Options, read by the scene-planning drawing too.
    bool m_drawMotionPoints = true;
    bool m_showPivotPath = false;
    bool m_showGhosts = false;
    bool m_showFrameTicks = true;
    AS_DopeSheetLevelObj* m_activeCamera = nullptr;  // never drawn
    AS_DopeSheetLevelObj* m_defaultCamera = nullptr; // the scene's default camera
    AS_DopeSheetLevelObj* m_currentLevel = nullptr;
    bool m_smoothPegs = true;
    bool m_smoothElements = false;
    bool m_transparency = true;
    bool m_boxHighlighting = true;
    // The current vector drawing: 1 through its level, 2 the editing
    // canvas's objects instead, else not at all.
    int m_currentDrawingMode = 1;
    AS_EditingCanvas* m_editingCanvas = nullptr;
    bool m_drawCurrentLevel = true;
    // The two halves of a frame: the artwork (elements, media links,
    // effects: what goes through the context's renderer) and the
    // scene-planning drawing (pegs, cameras). A view showing a picture of the
    // artwork draws the other half over it.
    bool m_drawArtwork = true;
    bool m_drawScenePlanning = true;

private:
    // Resets the per-list state, saves the canvas state and sets up depth;
    // the canvas's builder, or null without a canvas.
    VS_CanvasObjBuilder* BeginList(CGraphicOps& ops, bool onionSkin);
    bool IsPicking() const;
    bool IsCurrent(const LevelInfo& entry) const;
    void Report(const LevelInfo& entry, VS_Matrix* outMatrix) const;
    void UpdateDepthClipping(const LevelInfo& entry);
    void DrawCurrentVectorDrawing(const LevelInfo& entry, VS_Matrix* outMatrix);
    // Content entries of a group: cameras to the camera info, pegs after the
    // rest. skipLocked leaves out levels locked for scene planning while
    // picking; backwards follows the context's reverse-order flag.
    template <class Iterator>
    void DrawGroupEntries(Iterator first, Iterator last, VS_Matrix* outMatrix, bool skipLocked,
                          bool drawPegs);
    void DrawGroupContent(const AS_DopeSheetRenderData& content, VS_Matrix* outMatrix, bool skipLocked,
                          bool followReverseOrder);
    bool SkipLocked(const LevelInfo& entry, bool skipLocked) const;
    // Without the artwork: the pegs and cameras inside an effect's group.
    void DrawGroupScenePlanning(const AS_DopeSheetRenderData& content, VS_Matrix* outMatrix);

    CGraphicOps* m_ops = nullptr;
    LevelInfo m_cameraInfo;
    bool m_inLink = false;
    VS_Matrix m_linkMatrix;
    float m_linkOffsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_linkMultipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int m_flattenDepth = 0;
    bool m_pickingShadow = false;
    AS_EffectLevel* m_shadowLevel = nullptr;
    bool m_shadowPass = false;
    bool m_clipping = false;
    bool m_depthCleared = false;

    // The colours of the entry being drawn, installed on the context.
    class EntryTransform : public GR_GraphicNormalColorTransform
    {
    public:
        void Set(const float multipliers[4], const float offsets[4])
        {
            SetChannelTransform(multipliers, offsets);
        }
        bool IsNormalColorTransform() const override { return false; }
        bool IsChannelTransform() const override { return true; }
    };
    EntryTransform m_entryTransform;
};
