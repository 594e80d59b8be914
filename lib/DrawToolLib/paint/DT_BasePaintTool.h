#pragma once
// The paint and unpaint tools. A click on a zone fills it with the current
// colour (the unpaint tool clears its fill); with a gradient or texture the
// user drags instead and the drag places it in the zone. A click on a line
// recolours every stroke of that line (the unpaint tool hides them, keeping
// their colour). Small gaps between stroke ends are bridged by the paint
// bucket as the gap-closing setting says. With Shift and Alt one click paints
// the same spot in every unlocked drawing of the current element. Each click
// or drag is one undo step.
//
// The static routines are also the paint-unpainted tool's way of painting.

#include "CCanvasObj.h"
#include "CDrawTool.h"
#include "GR_Box2d.h"
#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"
#include "UT_Rect.h"

class CM_BaseColorObj;
class DT_ToolContext;
class GR_Contour;
class GR_DrawingObj;
class GR_VectorStroke;

class DT_BasePaintTool : public CDrawTool
{
public:
    enum PaintTool { kPaint = 0, kUnpaint = 1 };

    // The drag feedback: a line from the press to the pointer with a handle
    // square of 6 pixels at each end, in drawing coordinates.
    class RadiusCanvasObj : public CCanvasObj
    {
    public:
        void Draw(CGraphicOps& ops) override;

        GR_Point2d from;
        GR_Point2d to;
    };

    DT_BasePaintTool(PaintTool type, DT_ToolContext& context);

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override { return false; }
    void Draw(CGraphicOps& ops) override {}
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;

    // The paint action of one click or drag ending at the release point.
    void OnLButtonUpIntern(PL_Keyboard::Flags flags, UT_Point const& release);

    // What lies under the press point (view pixels) in the drawing, painted.
    static void PaintRegionAt(DT_ToolContext& context, GR_DrawingObj& drawing, UT_Point const& press,
                              UT_Point const& release, PaintTool type);
    // The zone around a drawing point of the current drawing painted as a
    // click of the paint tool would, without gap closing when asked.
    static void PaintRegionAt(DT_ToolContext& context, GR_Point2d const& point, bool forceNoAutogapClosing);
    // Fills or clears the zone around the press point, searching the picked
    // zone's layer (all layers without one).
    static void PaintContour(DT_ToolContext& context, GR_DrawingObj& drawing, GR_Contour* picked,
                             GR_Point2d const& press, GR_Point2d const& release, PaintTool type);
    // Recolours or hides the strokes forming one line with the picked one.
    static void PaintLineStyle(DT_ToolContext& context, GR_DrawingObj& drawing, GR_VectorStroke* picked,
                               PaintTool type);
    // The placement of a new fill of the current colour in the zone, from the
    // press and release points in drawing coordinates.
    static GR_Matrix2x3 ComputeGradientMatrix(DT_ToolContext& context, GR_Contour const* zone,
                                              GR_Point2d const& press, GR_Point2d const& release);
    // Whether the colour is placed by a drag: a texture or a gradient.
    static bool IsPlacedByDrag(CM_BaseColorObj const* color);
    // The gap distance of a gap-closing setting in drawing units: 2, 4 or 8
    // view pixels at the view's zoom, at most 100.
    static double GapDistance(CGraphicOps const& ops, int gapSetting);

    // The view pixels (y down) a change of drawing units may have touched,
    // with a margin for smoothed edges; empty for no change.
    static UT_Rect DamagedPixels(CGraphicOps const& ops, GR_Box2d const& damaged);

    PaintTool GetType() const { return m_type; }
    bool IsDragging() const { return m_dragging; }
    UT_Point const& GetPressPoint() const { return m_pressPoint; }

    // Rewritten before every zone search.
    static double m_minGapArea;
    static double m_epsilon;
    static bool m_useLineThickness;
    static bool m_forceNoAutogapClosing;
    // What the paints since the last reset changed, in drawing units; the
    // click's repaint is limited to it.
    static GR_Box2d m_damaged;

private:
    // The drag point, snapped to 15-degree steps from the press with Shift.
    UT_Point Constrained(PL_Keyboard::Flags flags, UT_Point const& point) const;
    void DrawFeedback(UT_Point const& to);

    UT_Point m_pressPoint;
    bool m_dragging = false;
    PaintTool m_type;
};
