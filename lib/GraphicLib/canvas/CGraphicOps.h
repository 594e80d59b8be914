#pragma once
// The drawing context handed to every Draw: the geometry of one view
// (projection, view and model matrices, the window rectangle in device
// pixels), the canvas drawn into, the renderer that draws layers, images and
// text, the palettes that resolve colour ids, and the mode flags the drawing
// code sets around a piece of drawing. A plain value: copies share the canvas,
// view, palettes and renderer (never owned).

#include "AS_DopeSheetId.h"
#include "CM_ColorId_t.h"
#include "CM_StylizedColor.h"
#include "GR_Box2d.h"
#include "GR_Point2d.h"
#include "UT_Rect.h"
#include "VS_Matrix.h"

class CM_PaletteList;
class GR_Matrix2x3;
class GR_RendererAdaptor;
class VS_Canvas;
class VS_CanvasObjBuilder;

class CGraphicOps
{
public:
    // None is allowed only for contexts that never draw layers, images or text.
    explicit CGraphicOps(GR_RendererAdaptor* renderer);

    // Window in device pixels (y grows downward).
    void SetWindowCoord(UT_Rect const& rect) { m_window = rect; }
    void SetWindowCoord(int left, int top, int right, int bottom)
    {
        m_window = UT_Rect(left, top, right, bottom);
    }
    UT_Rect const& GetWindowCoord() const { return m_window; }

    void SetProjectionMatrix(VS_Matrix const& m);
    void SetViewMatrix(VS_Matrix const& m);
    // The attached canvas is given the new matrices as well.
    void SetModelMatrix(VS_Matrix const& m);
    // A drawing transform applied before the current model matrix. Callers
    // save the model matrix and put it back when done.
    void TransformModel(GR_Matrix2x3 const& m);
    VS_Matrix const& GetProjectionMatrix() const { return m_projection; }
    VS_Matrix const& GetViewMatrix() const { return m_view; }
    VS_Matrix const& GetModelMatrix() const { return m_model; }

    // Normalised device [-1, 1] to the window: x = -1 left, y = +1 top.
    VS_Matrix GetViewportMatrix() const;
    // World to device: view · projection · viewport.
    VS_Matrix GetMatrix() const;

    void WorldToDevice(GR_Point2d const& in, GR_Point2d& out) const;
    // The box holding the four converted corners.
    void WorldToDevice(GR_Box2d const& in, GR_Box2d& out) const;
    // Lengths: d times the length of the image of the diagonal unit vector.
    double ModelToDevice(double d) const;
    double DeviceToModel(double d) const;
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

    void SetRenderMode(bool drawingMode) { m_drawingMode = drawingMode; }
    bool IsInDrawingMode() const { return m_drawingMode; }

    // Plain flags their users set and restore around a piece of drawing.
    int m_drawKind = 0;
    int m_pickingMode = 0; // 0 normal, 1 scene picking, 2 drawing picking
    bool m_outlineMode = false;
    bool m_flattening = false;
    bool m_shadowPass = false;
    bool m_gradientsAndTextures = true;

private:
    bool m_drawingMode = true;
    UT_Rect m_window{-100, -100, 100, 100};
    VS_Matrix m_projection = VS_Matrix::CreateIdentity();
    VS_Matrix m_view = VS_Matrix::CreateIdentity();
    VS_Matrix m_model = VS_Matrix::CreateIdentity();
    VS_Canvas* m_canvas = nullptr;              // not owned
    CM_PaletteList const* m_palettes = nullptr; // not owned
    AS_DopeSheetId m_scene;
    GR_RendererAdaptor* m_renderer = nullptr; // not owned
};
