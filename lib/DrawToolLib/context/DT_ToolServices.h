#pragma once
// What the drawing tool manager offers the tools behind their contexts: the
// current cell's drawing (created with the undo step that removes it), the
// undo bracket of a drawing edit, the keeping of the shared drawing
// selection across changes, the view the tools work in and the tool that
// receives input. The tools, their contexts and the drawing commands know
// the manager only through this; the manager implements it.

#include "AS_DrawingKey.h"

class AS_DopeSheetDrawingObj;
class CDrawTool;
class CPersistentStore;
class DT_CanvasView;
class DT_ToolContext;
class DT_UndoRedo;
class FUI_FontPropObserverInterface;
class GR_DrawingAccess;
class GR_DrawingObj;
class GR_PenStyleObserverInterface;
class VL_View;

class DT_ToolServices
{
public:
    // The undo bracket of the manager, bound to the access.
    virtual DT_UndoRedo& GetUndoRedo(GR_DrawingAccess& access) = 0;

    // The current cell's drawing, created when the cell is empty; existed
    // tells whether it was there before.
    virtual GR_DrawingObj* LoadDrawingObj(bool* existed) = 0;
    // asUndo: the removal of the drawing just made becomes an undo step;
    // else the drawing goes at once.
    virtual void UnloadDrawingObj(bool asUndo) = 0;
    virtual GR_DrawingObj* GetDrawingObj() const = 0;
    virtual AS_DopeSheetDrawingObj* GetCurrentDrawing() const = 0;
    virtual AS_DrawingKey GetCurrentDrawingId() const = 0;
    virtual bool IsLocked() const = 0;

    // The shared drawing selection, cleared with a backup across changes and
    // restored lazily; flushed when an edit makes it meaningless.
    virtual void ClearSelection(bool backup) = 0;
    virtual void RestoreSelection() = 0;
    virtual void FlushSelection() = 0;
    virtual bool IsSelectionEmpty() = 0;
    // The selection snapshot of undo steps.
    virtual bool StoreSelection(CPersistentStore& store) = 0;
    virtual bool RestoreSelection(CPersistentStore& store) = 0;

    // The tools and the view they work in.
    virtual CDrawTool* GetDrawingTool() const = 0;
    virtual DT_ToolContext* GetCurrentToolContext() const = 0;
    virtual void ResetCurrentTool() = 0;
    // Whether the drawing tools, not the scene-planning ones, take input.
    virtual bool IsCurrentToolManager() const = 0;
    virtual bool IsInOverrideMode() const = 0;
    virtual DT_CanvasView* GetDrawingView() const = 0;
    virtual VL_View* GetViewParameters() const = 0;
    virtual bool GetShowStroke() const = 0;
    virtual void grabKeyboard() = 0;
    virtual void releaseKeyboard() = 0;
    // The text tool chosen, as the select tool does on a text block.
    virtual void OnTextTool() = 0;
    // The manager as the font panel's and the pen styles' observer: what a
    // tool announces there in its name is not told back to it.
    virtual FUI_FontPropObserverInterface& GetFontObserver() = 0;
    virtual GR_PenStyleObserverInterface& GetPenStyleObserver() = 0;

protected:
    DT_ToolServices() = default;
    DT_ToolServices(const DT_ToolServices&) = default;
    DT_ToolServices& operator=(const DT_ToolServices&) = default;
    ~DT_ToolServices() = default;
};
