#pragma once
// Finds the pickable object in front at a point of the view: the current
// drawing, then the caller's own objects, are drawn once more into the
// view's picking canvas with a colour code per object, so that what is
// drawn last at a pixel is what the pixel names.
//
// One pick: Begin (false: nothing can be picked), Draw, the caller's own
// objects drawn with GetGrOps(), End, PickAt as often as needed, Terminate.
// The picking canvas is kept from one pick to the next until Flush.

#include "CGraphicOps.h"

#include <memory>

class DT_ToolContext;
class GR_ManipulableObj;
class GR_PickingCanvas;
class UT_Point;

class DT_Picking
{
public:
    // Ends a pass (End, then Terminate) however the drawing into it ends.
    class Pass
    {
    public:
        Pass(DT_Picking& picking, DT_ToolContext& context) : m_picking(picking), m_context(context) {}
        ~Pass()
        {
            if (!m_ended)
                m_picking.End();
            m_picking.Terminate(m_context);
        }
        Pass(Pass const&) = delete;
        Pass& operator=(Pass const&) = delete;

        void End()
        {
            m_picking.End();
            m_ended = true;
        }

    private:
        DT_Picking& m_picking;
        DT_ToolContext& m_context;
        bool m_ended = false;
    };

    // Pixels searched around the point when it hits nothing.
    static constexpr int kTolerance = 5;

    DT_Picking();
    virtual ~DT_Picking();

    DT_Picking(DT_Picking const&) = delete;
    DT_Picking& operator=(DT_Picking const&) = delete;

    // False without a picking canvas in the context or when the pass cannot
    // start; otherwise the context's drawing context, in picking mode, draws
    // colour codes into it.
    bool Begin(DT_ToolContext& context);
    // The passes that follow draw only what can reach the pixels within
    // radius of the device point, for a caller that picks there alone; the
    // image is then not kept for later picks.
    void LimitTo(UT_Point const& point, int radius);
    // The context's current drawing, when there is one.
    virtual void Draw(DT_ToolContext& context) const;
    void End();
    // The object at the device point or nearest within the tolerance, the
    // nearer ring first; none outside the canvas or before a pass. Owned by
    // the pass.
    GR_ManipulableObj* PickAt(UT_Point const& point) const;
    // The same within the given number of pixels; 0 takes the pixel alone.
    GR_ManipulableObj* PickAt(UT_Point const& point, int tolerance) const;
    void Terminate(DT_ToolContext& context);
    void Flush();

    // What the caller draws its own pickable objects with.
    CGraphicOps& GetGrOps() { return m_ops; }

private:
    std::unique_ptr<GR_PickingCanvas> m_canvas;
    CGraphicOps m_ops;
    GR_Box2d m_window; // empty: the whole view
};
