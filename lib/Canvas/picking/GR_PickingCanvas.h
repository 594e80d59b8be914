#pragma once
// Colour-code picking over a canvas: a pass draws a view's content with every
// pickable object flat in its own colour code, then pixels are read back and
// decoded, searching square rings around a pixel that hits nothing. The
// picking image is kept while the canvas it was drawn for shows the same
// frame (its draw count).
//
// Idle -> drawing (BeginDrawForPicking) -> ready (EndDraw) -> idle
// (EndPicking); BeginPicking goes from idle to ready on an image drawn
// before. Pickables live until the next pass or the picking canvas's end.

#include "GR_GraphicOpsCanvas.h"
#include "GR_PickingColorTransform.h"
#include "VS_RGBA.h"

class CGraphicOps;
class GR_GraphicOpsColorTransform;
class GR_PickableObj;
class VS_Canvas;

class GR_PickingCanvas
{
public:
    GR_PickingCanvas() = default;
    GR_PickingCanvas(GR_PickingCanvas const&) = delete;
    GR_PickingCanvas& operator=(GR_PickingCanvas const&) = delete;
    // Gives a context still in a pass its colour transform and canvas back.
    ~GR_PickingCanvas();

    // Starts a pass on the canvas through ops: black background, no
    // smoothing, no transparency, the picking transform installed and the
    // canvas attached. False, with the canvas and ops as they were, when the
    // canvas cannot begin a frame.
    bool BeginDrawForPicking(VS_Canvas* canvas, CGraphicOps& ops);
    // Ends the pass: the image belongs to the canvas's draw count; ops gets
    // its colour transform back, the canvas its settings. The canvas stays
    // attached until EndPicking.
    void EndDraw();
    bool BeginPicking(VS_Canvas* canvas, CGraphicOps& ops);
    // The pickable under the device pixel, else the first found on the rings
    // of radius 1 to radius around it; none outside the canvas.
    GR_PickableObj* PickAt(int x, int y, int radius);
    // Detaches the canvas, giving ops its previous one.
    void EndPicking();
    // True while the image still matches what the canvas shows.
    bool IsValid(VS_Canvas* canvas) const;

    GR_PickingColorTransform& GetPickingTransform() { return m_transform; }
    bool IsReady() const { return m_ready; }
    bool IsDrawing() const { return m_drawing; }
    int GetDrawStamp() const { return m_drawStamp; }

private:
    // coded tells whether the pixel is inside and holds a colour code.
    GR_PickableObj* PickPixel(int x, int y, bool& coded);
    bool Inside(int x, int y) const;
    // Attaches the canvas to ops and takes its size.
    void AttachCanvas(VS_Canvas* canvas, CGraphicOps& ops);
    void RestoreCanvasSettings();

    GR_PickingColorTransform m_transform;
    GR_GraphicOpsColorTransform* m_savedTransform = nullptr;
    VS_Canvas* m_canvas = nullptr; // not owned
    CGraphicOps* m_ops = nullptr;  // not owned
    GR_GraphicOpsCanvas m_attachment;
    VS_RGBA m_savedBackground{0, 0, 0, 255};
    bool m_savedSmoothing = false;
    bool m_savedTransparency = false;
    int m_height = 0;
    int m_width = 0;
    int m_drawStamp = -1;
    bool m_ready = false;
    bool m_drawing = false;
};
