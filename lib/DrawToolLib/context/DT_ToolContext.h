#pragma once
// What a tool works through: the view's drawing context and canvases, the
// project's undo manager, the current pen style, and the manager's services
// (the current cell's drawing, created when missing; the locked test). One
// per element kind, made by the drawing tool manager; the kind's derived
// class tells the tools which element kind they serve.

#include "AS_DrawingKey.h"
#include "CPenStyle.h"

class CCanvas;
class CGraphicOps;
class DT_ToolServices;
class DT_ToolsSettings;
class GR_DrawingObj;
class UT_UndoRedoManager;
class VS_Canvas;

class DT_ToolContext
{
public:
    DT_ToolContext(DT_ToolServices& manager, DT_ToolsSettings& settings);
    virtual ~DT_ToolContext();

    DT_ToolContext(DT_ToolContext const&) = delete;
    DT_ToolContext& operator=(DT_ToolContext const&) = delete;

    virtual void SetGrOps(CGraphicOps* ops) { m_ops = ops; }
    virtual CGraphicOps* GetGrOps() const { return m_ops; }

    DT_ToolServices& GetManager() const { return m_manager; }
    DT_ToolsSettings& GetSettings() const { return m_settings; }
    CCanvas* GetCanvas() const { return m_canvas; }
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    // The view's off-screen canvas that picking passes draw into.
    VS_Canvas* GetPickingCanvas() const { return m_pickingCanvas; }
    void SetPickingCanvas(VS_Canvas* canvas) { m_pickingCanvas = canvas; }
    UT_UndoRedoManager* GetUndoRedoManager() const { return m_undo; }
    void SetUndoRedoManager(UT_UndoRedoManager* undo) { m_undo = undo; }
    CPenStyle const& GetPenStyle() const { return m_penStyle; }
    void SetPenStyle(CPenStyle const& pen) { m_penStyle = pen; }

    // The current cell's drawing, created when the cell is empty; existed
    // tells whether it was there before.
    GR_DrawingObj* LoadDrawingObj(bool* existed);
    // The drawing object of the current cell's drawing, or none.
    GR_DrawingObj* GetDrawingObj() const;
    // Scene, common level and drawing of the current drawing; empty without one.
    AS_DrawingKey GetCurrentDrawingId() const;
    bool IsInOverrideMode() const;
    bool IsLocked() const;
    // The global current frame, at which the view geometry is set up.
    int GetCurrentFrame() const;

private:
    DT_ToolServices& m_manager;
    DT_ToolsSettings& m_settings;
    CGraphicOps* m_ops = nullptr;
    CCanvas* m_canvas = nullptr;
    VS_Canvas* m_pickingCanvas = nullptr;
    UT_UndoRedoManager* m_undo = nullptr;
    CPenStyle m_penStyle;
};
