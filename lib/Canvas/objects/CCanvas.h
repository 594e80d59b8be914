#pragma once
// A view's ordered list of drawable objects, bound to its window and to the
// canvas drawn into. A frame is every object drawn in order with the view's
// drawing context. Drawing tools redraw the list when they change the
// drawing; while a layer is edited live they redraw that layer alone and then
// the objects from the overlay start index on (the tool feedback). The frame
// renderer draws the objects after the first in place of the current drawing
// while a drawing tool works in the camera view (AS_EditingCanvas).

#include "AS_EditingCanvas.h"
#include "PL_Window.h"
#include "UT_Rect.h"

#include <vector>

class CCanvasObj;
class CGraphicOps;
class VS_Canvas;

class CCanvas : public AS_EditingCanvas
{
public:
    CCanvas() = default;
    ~CCanvas() override;

    CCanvas(CCanvas const&) = delete;
    CCanvas& operator=(CCanvas const&) = delete;

    // The canvas is not owned.
    void SetWindow(PL_Window const& window, VS_Canvas* canvas);
    PL_Window& GetWindow() { return m_window; }
    VS_Canvas* GetCanvas() const { return m_canvas; }

    // Asks the window to be repainted.
    void Invalidate();
    // A tool drew the newest piece of its feedback over the picture, which is
    // therefore whole: the window's next paint only has to show it, unless a
    // repaint is asked for meanwhile. Taking the mark clears it.
    void MarkPictureWhole() { m_pictureWhole = true; }
    bool TakePictureWhole()
    {
        bool const whole = m_pictureWhole;
        m_pictureWhole = false;
        return whole;
    }
    void InvalidateBuffers() {}
    void SetViewport(unsigned x, unsigned y, unsigned width, unsigned height);

    // Owned from now on; none is allowed and skipped.
    void AddCanvasObj(CCanvasObj* object);
    std::vector<CCanvasObj*> const& GetObjects() const { return m_objects; }
    int GetOverlayStartIndex() const { return m_overlayStartIndex; }
    void SetOverlayStartIndex(int index) { m_overlayStartIndex = index; }

    // The objects from position `from` on, inside a frame the caller opened.
    void DrawAllCanvasObj(CGraphicOps& ops, unsigned from) override;
    // A whole frame, cleared first.
    void Draw(CGraphicOps& ops) { DrawFrom(ops, 0); }
    // A frame of the objects from position `from` on; only 0 clears the
    // picture, later positions draw over it.
    void DrawFrom(CGraphicOps& ops, unsigned from);
    // A frame limited to a damaged rectangle of window pixels (y down): what
    // lies outside keeps its picture and layers skip what misses it. An
    // empty rectangle, or a canvas that cannot keep its picture, gets a
    // whole frame. True when a limited frame was drawn.
    bool DrawRegion(CGraphicOps& ops, UT_Rect const& damage);
    // A whole frame with one more object on top.
    void Draw(CGraphicOps& ops, CCanvasObj& extra);
    // Redraws after obj changed; inList tells that obj is one of the list.
    // A window canvas whose back buffer is its front buffer gets obj alone
    // over its picture; any other canvas a whole frame.
    void DrawObject(CGraphicOps& ops, CCanvasObj& obj, bool inList);
    // A whole frame: the list with ops, then obj with its own context.
    void DrawOverlay(CGraphicOps& ops, CGraphicOps& overlayOps, CCanvasObj& obj, bool inList);

    // Bracket a tool's interactive overlay drawing; nothing to do.
    bool BeginOverlay() { return true; }
    bool EndOverlay() { return true; }

private:
    // Every drawing call first opens its frame; a canvas that cannot draw now
    // refuses, and nothing is drawn.
    bool BeginFrame(bool clear);

    std::vector<CCanvasObj*> m_objects;
    PL_Window m_window;
    VS_Canvas* m_canvas = nullptr; // not owned
    int m_overlayStartIndex = 0;
    bool m_pictureWhole = false;
};
