/*
 * Finds the object under a pixel by drawing the view in colour codes and reading pixels back.
 * BeginDrawForPicking sets up canvas and context, EndDraw undoes most of that, and PickAt then
 * reads pixels until EndPicking lets the canvas go. The draw stamp ties the image to one frame, so
 * after IsValid agrees, BeginPicking can reuse it without a new pass.
 */
#include "GR_PickingCanvas.h"

#include "CGraphicOps.h"
#include "VS_Canvas.h"

GR_PickingCanvas::~GR_PickingCanvas()
{
    // The context holds the address of m_transform during a pass, which must not outlast this
    // object.
    if (m_drawing && m_ops)
        m_ops->SetColorTransform(m_savedTransform);
    m_attachment.Detach();
}

void GR_PickingCanvas::RestoreCanvasSettings()
{
    m_canvas->SetBackground(m_savedBackground);
    m_canvas->SetSmoothing(m_savedSmoothing);
    m_canvas->GetBuilder().SetTransparency(m_savedTransparency);
}

bool GR_PickingCanvas::BeginDrawForPicking(VS_Canvas* canvas, CGraphicOps& ops)
{
    if (!canvas)
        return false;
    m_canvas = canvas;
    m_ops = &ops;
    m_savedBackground = canvas->GetBackground();
    m_savedSmoothing = canvas->GetSmoothing();
    m_savedTransparency = canvas->GetTransparency();
    canvas->SetBackground(VS_RGBA(0, 0, 0, 255));
    canvas->SetSmoothing(false);
    canvas->GetBuilder().SetTransparency(false);
    // The old image stops counting as valid once a new pass is tried, even if the frame is then
    // refused.
    m_drawStamp = -1;
    if (!canvas->BeginDraw(true, true, false)) {
        RestoreCanvasSettings();
        m_canvas = nullptr;
        m_ops = nullptr;
        return false;
    }
    // Cleared only after the frame has opened, so a refused pass keeps the earlier pickables.
    m_transform.ClearPickingObjCol();
    AttachCanvas(canvas, ops);
    m_savedTransform = ops.SetColorTransform(&m_transform);
    m_drawing = true;
    return true;
}

void GR_PickingCanvas::EndDraw()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    m_ready = true;
    // An image limited to a pick window is no good for picks elsewhere.
    m_drawStamp = m_ops->m_drawWindow.IsEmpty() ? m_canvas->GetDrawCount() : -1;
    m_ops->SetColorTransform(m_savedTransform);
    m_savedTransform = nullptr;
    m_canvas->EndDraw(false);
    RestoreCanvasSettings();
}

bool GR_PickingCanvas::BeginPicking(VS_Canvas* canvas, CGraphicOps& ops)
{
    // Nothing is drawn here: picks read whatever the canvas holds, decoded with the codes of the
    // last pass.
    m_ready = true;
    AttachCanvas(canvas, ops);
    return true;
}

void GR_PickingCanvas::AttachCanvas(VS_Canvas* canvas, CGraphicOps& ops)
{
    m_canvas = canvas;
    m_ops = &ops;
    // Attach ignores a call while attached, so the earlier canvas has to be given back first.
    m_attachment.Detach();
    m_attachment.Attach(ops, canvas);
    auto const [width, height] = canvas ? canvas->GetDimension() : std::pair<unsigned, unsigned>(0, 0);
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
}

bool GR_PickingCanvas::Inside(int x, int y) const
{
    return m_canvas && x >= 0 && x < m_width && y >= 0 && y < m_height;
}

GR_PickableObj* GR_PickingCanvas::PickPixel(int x, int y, bool& coded)
{
    coded = false;
    if (!Inside(x, y))
        return nullptr;
    VS_RGBA const colour = m_canvas->GetPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    // Black is the background of the pass and means no code; alpha plays no part.
    coded = colour.r != 0 || colour.g != 0 || colour.b != 0;
    return coded ? m_transform.At(colour) : nullptr;
}

GR_PickableObj* GR_PickingCanvas::PickAt(int x, int y, int radius)
{
    if (!Inside(x, y))
        return nullptr;
    bool coded = false;
    GR_PickableObj* const hit = PickPixel(x, y, coded);
    // A coded pixel decides, even when its code names no pickable.
    if (coded)
        return hit;
    // Each ring is a square outline: full top and bottom rows, then the sides without their
    // corners. Around (10, 10), ring 1 reads x 9 to 11 in rows 9 and 11, then columns 9 and 11 in
    // row 10. Pixels outside the canvas yield nothing, and the search goes on.
    for (int r = 1; r <= radius; ++r) {
        for (int i = x - r; i <= x + r; ++i)
            for (int row : {y - r, y + r})
                if (GR_PickableObj* found = PickPixel(i, row, coded))
                    return found;
        for (int w = y - r + 1; w <= y + r - 1; ++w)
            for (int column : {x - r, x + r})
                if (GR_PickableObj* found = PickPixel(column, w, coded))
                    return found;
    }
    return nullptr;
}

void GR_PickingCanvas::EndPicking()
{
    m_ready = false;
    m_canvas = nullptr;
    m_ops = nullptr;
    m_attachment.Detach();
}

bool GR_PickingCanvas::IsValid(VS_Canvas* canvas) const
{
    return canvas && canvas->GetDrawCount() == m_drawStamp;
}
