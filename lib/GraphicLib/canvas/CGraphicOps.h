#pragma once
// The drawing context handed to every Draw: the geometry of one view
// (projection, view and model matrices, the window rectangle in device
// pixels), the canvas drawn into, the colour transform every colour passes
// through, the renderer that draws layers, images and text, the palettes that
// resolve colour ids, and the mode flags the drawing code sets around a piece
// of drawing. A plain value: copies share the canvas, view, transform,
// palettes and renderer (never owned) and keep the cached matrices.
//
// Spaces: model (the object drawn) -> world (model matrix) -> eye (view
// matrix) -> normalised device [-1, 1] (projection) -> device pixels, y down
// (viewport). Derived matrices are cached and recomputed only when a
// conversion needs them after a change.

#include "AS_DopeSheetId.h"
#include "CM_ColorId_t.h"
#include "CM_StylizedColor.h"
#include "GR_Box2d.h"
#include "GR_Point2d.h"
#include "GR_Vector2d.h"
#include "UT_Point.h"
#include "UT_Rect.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

#include <cstdint>

class CM_PaletteList;
class GR_GraphicOpsColorTransform;
class GR_Matrix2x3;
class GR_PickingColorTransform;
class GR_RendererAdaptor;
class GR_ViewGeometry;
class VS_Canvas;
class VS_CanvasObjBuilder;

class CGraphicOps
{
public:
    // The cached values, one stale bit each.
    enum StaleBits : std::uint8_t {
        kViewport = 0x01,
        kInvViewport = 0x02,
        kInvModel = 0x04,
        kWorldToDevice = 0x08,
        kDeviceToWorld = 0x10,
        kModelToDevice = 0x20,
        kDeviceToModel = 0x40,
        kDiscretization = 0x80,
    };

    // None is allowed only for contexts that never draw layers, images or text.
    explicit CGraphicOps(GR_RendererAdaptor* renderer);

    // The process-wide renderer of the on-screen views: layers through one
    // layer renderer, bitmaps through one image renderer; made on first use.
    static GR_RendererAdaptor* DefaultRenderer();

    // Window in device pixels (y grows downward).
    void SetWindowCoord(UT_Rect const& rect);
    void SetWindowCoord(int left, int top, int right, int bottom);
    UT_Rect const& GetWindowCoord() const { return m_window; }

    // The attached canvas is given view · projection as its projection.
    void SetProjectionMatrix(VS_Matrix const& m);
    void SetViewMatrix(VS_Matrix const& m);
    // The attached canvas is given the new model matrix as well.
    void SetModelMatrix(VS_Matrix const& m);
    // A drawing transform applied before the current model matrix. Callers
    // save the model matrix and put it back when done.
    void TransformModel(GR_Matrix2x3 const& m);
    VS_Matrix const& GetProjectionMatrix() const { return m_projection; }
    VS_Matrix const& GetViewMatrix() const { return m_view; }
    VS_Matrix const& GetModelMatrix() const { return m_model; }

    // Normalised device [-1, 1] to the window: x = -1 left, y = +1 top.
    VS_Matrix const& GetViewportMatrix() const;
    VS_Matrix const& GetInvViewportMatrix() const;
    VS_Matrix const& GetInvModelMatrix() const;
    // World to device: view · projection · viewport.
    VS_Matrix const& GetMatrix() const;
    // Device to world.
    VS_Matrix const& GetInvMatrix() const;
    VS_Matrix const& GetModelToDeviceMatrix() const;
    VS_Matrix const& GetDeviceToModelMatrix() const;
    // The model origin on the device; its z is the depth device points take
    // on their way back to the model plane.
    VS_Vector const& GetModelOriginOnDevice() const;
    // The values waiting to be recomputed (StaleBits).
    std::uint8_t GetStaleBits() const { return m_stale; }

    // The view geometry that set the matrices; not owned.
    void SetCurrentView(GR_ViewGeometry* view) { m_currentView = view; }
    GR_ViewGeometry* GetCurrentView() const { return m_currentView; }
    // The current view's type, 0 without one.
    int CurrentViewType() const;

    // Points go through their matrix with the perspective divide (z = 0 for
    // 2D points); boxes hold their four converted corners; vectors are the
    // image of their end minus the image of the origin.
    void WorldToDevice(VS_Vector const& in, VS_Vector& out) const;
    void WorldToDevice(GR_Point2d const& in, GR_Point2d& out) const;
    void WorldToDevice(GR_Box2d const& in, GR_Box2d& out) const;
    void DeviceToWorld(VS_Vector const& in, VS_Vector& out) const;
    void DeviceToWorld(UT_Point const& in, GR_Point2d& out) const;
    void DeviceToWorld(GR_Vector2d const& in, GR_Vector2d& out) const;
    void ModelToDevice(GR_Point2d const& in, UT_Point& out) const;
    void ModelToDevice(GR_Point2d const& in, GR_Point2d& out) const;
    void ModelToDevice(GR_Box2d const& in, GR_Box2d& out) const;
    void ModelToDevice(GR_Vector2d const& in, GR_Vector2d& out) const;
    // Device points land on the model plane under the pixel, also under a
    // perspective camera: they take the depth of the model origin.
    void DeviceToModel(UT_Point const& in, GR_Point2d& out) const;
    void DeviceToModel(GR_Point2d const& in, GR_Point2d& out) const;
    void DeviceToModel(GR_Vector2d const& in, GR_Vector2d& out) const;
    // Lengths: d times the length of the image of the diagonal unit vector.
    double DeviceToWorld(double d) const;
    double ModelToDevice(double d) const;
    double DeviceToModel(double d) const;
    // A transformation expressed in device space, expressed in model space.
    void DeviceToModel(GR_Matrix2x3 const& deviceTransform, GR_Matrix2x3& modelTransform) const;
    // A transformation expressed in world space, expressed in model space.
    void WorldToModel(VS_Matrix const& worldTransform, VS_Matrix& modelTransform) const;
    // A device point in the normalised device space of the view before its
    // pan and zoom (the grabber matrix undone). Needs a current view.
    void DeviceToUnzoomedNormalizedDevice(GR_Point2d const& in, GR_Point2d& out) const;
    // Curve flattening scale: 1.25 device lengths of a model unit, at most 4.
    double GetDiscretizationScale() const;

    GR_RendererAdaptor* GetRenderer() const { return m_renderer; }
    // Returns the canvas attached before; the renderer follows the canvas.
    VS_Canvas* SetVisualCanvas(VS_Canvas* canvas);
    // What drawing code draws through; null without a canvas.
    VS_CanvasObjBuilder* GetVisualBuilder() const;
    VS_Canvas* GetVisualCanvas() const { return m_canvas; }

    // The palette list and scene that resolve colour ids; returns the list
    // attached before.
    CM_PaletteList const* AttachPalettes(CM_PaletteList const* palettes, AS_DopeSheetId const& scene);
    CM_PaletteList const* GetPalettes() const { return m_palettes; }
    AS_DopeSheetId const& GetSceneId() const { return m_scene; }
    // The palette entry of an id and the scene's style of its palette. Never
    // null while palettes are attached (unknown ids give the built-in
    // "NoColor"); without palettes the entry is null.
    CM_StylizedColor GetColor(CM_ColorId_t const& id) const;

    // A palette colour through the colour transform.
    VS_RGBA ApplyColor(CM_ColorId_t const& id) const;
    // A packed colour (red in the low byte; the high byte unused) through the
    // colour transform; while picking, the code of the pickable being drawn.
    VS_RGBA ApplyColor(unsigned long packed) const;
    // Installs a transform (not owned) and returns the one before.
    GR_GraphicOpsColorTransform* SetColorTransform(GR_GraphicOpsColorTransform* transform);
    GR_GraphicOpsColorTransform* GetColorTransform() const { return m_colorTransform; }
    bool IsDefaultColorTransform() const;
    // The installed transform when it hands out picking codes, else null.
    GR_PickingColorTransform* GetPickingTransform() const;
    // The process-wide identity transform every context starts with.
    static GR_GraphicOpsColorTransform* DefaultColorTransform();

    void SetRenderMode(bool drawingMode);
    bool IsInDrawingMode() const { return m_drawingMode; }

    // Values of m_pickingMode: drawing normally; scene picking, where a
    // whole element takes the code of the open pickable; drawing picking,
    // where each contour and stroke group takes the code of its own.
    static constexpr int kNoPicking = 0;
    static constexpr int kScenePicking = 1;
    static constexpr int kDrawingPicking = 2;

    // Values of m_drawKind: drawing normally; an element of the dope sheet;
    // a clip effect drawing its matte, where pen layers and texture shaders
    // take no part.
    static constexpr int kNormalDrawKind = 0;
    static constexpr int kElementDrawKind = 1;
    static constexpr int kMatteDrawKind = 4;

    // Plain flags their users set and restore around a piece of drawing.
    int m_drawKind = kNormalDrawKind;
    int m_pickingMode = kNoPicking;
    bool m_outlineMode = false;
    bool m_flattening = false;
    bool m_shadowPass = false;
    bool m_gradientsAndTextures = true;
    int m_interactionState = 0; // 1 once the drawing tool manager hands a tool a message
    // The device pixels (y down) a pass needs, a pick's or a repaint's:
    // layers skip what lies wholly outside. Empty, the default, draws
    // everything.
    GR_Box2d m_drawWindow;

private:
    bool IsStale(std::uint8_t bit) const { return (m_stale & bit) != 0; }
    void MarkStale(std::uint8_t bits);
    void GiveMatricesTo(VS_Canvas* canvas) const;

    bool m_drawingMode = true;
    mutable std::uint8_t m_stale = 0xFF;
    UT_Rect m_window{-100, -100, 100, 100};
    mutable VS_Matrix m_viewport;
    mutable VS_Matrix m_invViewport;
    VS_Matrix m_projection;
    VS_Matrix m_view;
    VS_Matrix m_model;
    mutable VS_Matrix m_invModel;
    mutable VS_Matrix m_worldToDevice;
    mutable VS_Matrix m_deviceToWorld;
    mutable VS_Matrix m_modelToDevice;
    mutable VS_Matrix m_deviceToModel;
    GR_ViewGeometry* m_currentView = nullptr; // not owned
    VS_Canvas* m_canvas = nullptr;            // not owned
    GR_GraphicOpsColorTransform* m_colorTransform;
    CM_PaletteList const* m_palettes = nullptr; // not owned
    AS_DopeSheetId m_scene;
    GR_RendererAdaptor* m_renderer = nullptr; // not owned
    mutable double m_discretizationScale = 0.0;
    mutable VS_Vector m_modelOriginOnDevice;
};
