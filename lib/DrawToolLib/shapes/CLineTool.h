#pragma once
// The line tool: one straight centre-line stroke per drag, in the current
// pen's line style, added as a new line layer on top of the drawing in one
// undo step. Shift turns the line to 15-degree steps (following the key at
// once while dragging); Alt at the press continues from the end of the
// previous line.

#include "CCanvasObj.h"
#include "CDrawTool.h"
#include "GR_BezierPath2d.h"
#include "GR_LineStyle.h"

class CLineTool : public CDrawTool
{
public:
    // The rubber band: the line between two view points in a line style.
    class LineCanvasObj : public CCanvasObj
    {
    public:
        LineCanvasObj(UT_Point const& start, UT_Point const& end, GR_LineStyle const& style);
        void Draw(CGraphicOps& ops) override;

    private:
        UT_Point m_start;
        UT_Point m_end;
        GR_LineStyle m_lineStyle;
    };

    explicit CLineTool(DT_ToolContext& context);
    ~CLineTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    // The rubber band again whenever the view repaints during the drag.
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 14; }

    UT_Point const& GetStartPoint() const { return m_start; }
    UT_Point const& GetEndPoint() const { return m_end; }
    // The end the rubber band shows now: the pointer, turned to 15 degrees with Shift.
    UT_Point const& GetShownEndPoint() const { return m_shownEnd; }
    bool IsDragging() const { return m_dragging; }

private:
    // The pointer went to point: the rubber band follows.
    void Move(PL_Keyboard::Flags flags, UT_Point const& point);
    UT_Point ConstrainedEnd(PL_Keyboard::Flags flags) const;

    GR_BezierPath2d m_path;
    GR_LineStyle m_lineStyle;
    UT_Point m_start;
    // Where the pointer is; the line ends there, or at its 15-degree turn.
    UT_Point m_end;
    UT_Point m_shownEnd;
    bool m_first = true;
    bool m_dragging = false;
};
