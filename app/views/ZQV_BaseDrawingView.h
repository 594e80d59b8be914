#pragma once
// The base the drawing view and the scene views share: a canvas view that
// contributes the canvas object drawing the current drawing, the drawing of
// the global cell iterator's current cell (or the drawing tools' live
// version of it), washed out while the tools show strokes.

#include "CCanvasObj.h"
#include "CCanvasView.h"

class DT_DrawingToolManager;

class ZQV_BaseDrawingView : public CCanvasView
{
    Q_OBJECT
public:
    // The current drawing of the cell iterator, for one drawing tool manager.
    class GlobalCellIteratorCanvasAdapter : public CCanvasObj
    {
    public:
        explicit GlobalCellIteratorCanvasAdapter(DT_DrawingToolManager* manager) : m_manager(manager) {}
        void Draw(CGraphicOps& ops) override;

    private:
        DT_DrawingToolManager* m_manager; // not owned
    };

    ZQV_BaseDrawingView(CAnimationSetObj* project, bool useSceneBackground, char const* name);

    // Makes the current-drawing object for the environment's drawing tool
    // manager and keeps it; whoever adds it to a canvas gives it away.
    CCanvasObj* CreateCellIteratorCanvasAdapter();
    GlobalCellIteratorCanvasAdapter* GetCurrentDrawingObject() const { return m_currentDrawing; }

    // Back to plain drawing, the tools told, then a redraw.
    void OnUpdateColorEditor(CM_ColorUpdateData const& data) override;

protected:
    GlobalCellIteratorCanvasAdapter* m_currentDrawing = nullptr;
};
