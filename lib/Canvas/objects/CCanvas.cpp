/*
 * Draws a list of owned objects into a borrowed canvas. The frame-drawing methods open a frame
 * through BeginFrame, draw in list order with the canvas set on the context, and finish with
 * EndDraw(true). DrawRegion wraps Draw in a damage limit, while DrawObject and DrawOverlay attach
 * the canvas only for the drawing itself.
 */
#include "CCanvas.h"

#include "CCanvasObj.h"
#include "CGraphicOps.h"
#include "GR_GraphicOpsCanvas.h"
#include "VS_Canvas.h"

CCanvas::~CCanvas()
{
    for (CCanvasObj* object : m_objects)
        delete object;
}

void CCanvas::SetWindow(PL_Window const& window, VS_Canvas* canvas)
{
    m_window = window;
    m_canvas = canvas;
}

void CCanvas::Invalidate()
{
    // A repaint request outdates the mark, so the next paint cannot settle for showing the picture
    // as it is.
    m_pictureWhole = false;
    m_window.Invalidate();
}

void CCanvas::SetViewport(unsigned x, unsigned y, unsigned width, unsigned height)
{
    if (m_canvas)
        m_canvas->SetWindowPos(static_cast<int>(x), static_cast<int>(y), width, height);
}

void CCanvas::AddCanvasObj(CCanvasObj* object)
{
    m_objects.push_back(object);
}

void CCanvas::DrawAllCanvasObj(CGraphicOps& ops, unsigned from)
{
    for (std::size_t i = from; i < m_objects.size(); ++i)
        if (m_objects[i])
            m_objects[i]->Draw(ops);
}

bool CCanvas::BeginFrame(bool clear)
{
    return m_canvas && m_canvas->BeginDraw(true, clear, false);
}

void CCanvas::DrawFrom(CGraphicOps& ops, unsigned from)
{
    // The canvas stays attached: the view draws with this context again.
    ops.SetVisualCanvas(m_canvas);
    if (!BeginFrame(from == 0))
        return;
    DrawAllCanvasObj(ops, from);
    m_canvas->EndDraw(true);
}

bool CCanvas::DrawRegion(CGraphicOps& ops, UT_Rect const& damage)
{
    if (damage.IsEmpty() || !m_canvas || !m_canvas->SetDamage(damage)) {
        Draw(ops);
        return false;
    }
    // Draw returns nothing, so a changed draw count is what tells a drawn frame from a refused
    // one.
    int const frames = m_canvas->GetDrawCount();
    GR_Box2d const window = ops.m_drawWindow;
    // Damage from (10, 20) to (30, 40) becomes a box with those two corners; the context's own
    // window returns after the drawing.
    ops.m_drawWindow.SetPoints(GR_Point2d(damage.left, damage.top), GR_Point2d(damage.right, damage.bottom));
    Draw(ops);
    ops.m_drawWindow = window;
    // An empty rectangle lifts the limit again for later frames.
    m_canvas->SetDamage(UT_Rect());
    return m_canvas->GetDrawCount() != frames;
}

void CCanvas::Draw(CGraphicOps& ops, CCanvasObj& extra)
{
    ops.SetVisualCanvas(m_canvas);
    if (!BeginFrame(true))
        return;
    DrawAllCanvasObj(ops, 0);
    extra.Draw(ops);
    m_canvas->EndDraw(true);
}

void CCanvas::DrawObject(CGraphicOps& ops, CCanvasObj& obj, bool inList)
{
    // Drawing obj alone builds on the picture already in the back buffer, so that frame is opened
    // without clearing.
    bool const drawAlone = m_canvas && m_canvas->IsCreated() && m_canvas->IsBackEqFront();
    if (!BeginFrame(!drawAlone))
        return;
    {
        GR_GraphicOpsCanvas attached(ops, m_canvas);
        if (drawAlone) {
            obj.Draw(ops);
        } else {
            // The frame was cleared, so the whole list is needed; an obj in the list is drawn by
            // this call and must not be drawn twice.
            DrawAllCanvasObj(ops, 0);
            if (!inList)
                obj.Draw(ops);
        }
    }
    m_canvas->EndDraw(true);
}

void CCanvas::DrawOverlay(CGraphicOps& ops, CGraphicOps& overlayOps, CCanvasObj& obj, bool inList)
{
    if (!BeginFrame(true))
        return;
    {
        GR_GraphicOpsCanvas attached(ops, m_canvas);
        DrawAllCanvasObj(ops, 0);
    }
    // An obj in the list was already drawn with ops, and overlayOps then stays untouched.
    if (!inList) {
        GR_GraphicOpsCanvas attached(overlayOps, m_canvas);
        obj.Draw(overlayOps);
    }
    m_canvas->EndDraw(true);
}
