#pragma once
// The base of the tools that select parts of a vector drawing and transform
// them with a frame (select, cutter, reposition-all): it holds the frame
// (move, scale, rotate) and the perspective lattice used while Option is
// held, chooses the pointer shape, previews drags on the canvas overlay,
// re-runs a drag at once when a modifier key changes, nudges the selection
// with the arrow keys and draws the frame. What the selection is, how it is
// drawn and how a transform is committed are the derived tool's.
//
// The tool's anchor is its last point: the derived tools set it at the press
// and, in perspective mode, back to the press point before each motion, so
// that the lattice gets the whole displacement since the press.

#include "CCanvasObj.h"
#include "CDrawTool.h"
#include "DT_SelectableLatticeManipulator.h"
#include "DT_SelectableObjectManipulator.h"
#include "DT_SelectionManipulator.h"
#include "GR_Box2d.h"

#include <cstdint>

class DT_DrawingSelection;
class GR_Matrix2x3;
class VS_Matrix;

class DT_BaseSelectionTool : public CDrawTool
{
public:
    // What the lattice did in the current gesture; the cutter adds 4 and 5.
    enum LatticeState : std::int32_t { kLatticeIdle = 0, kLatticeMoved = 1, kLatticeCommitted = 3 };

    // The frame, drawn for one picking pass.
    class DrawManipulator : public CCanvasObj
    {
    public:
        DrawManipulator(DT_SelectableObjectManipulator const& frame, GR_Box2d const& box)
            : m_frame(frame), m_box(box)
        {
        }
        void Draw(CGraphicOps& ops) override { m_frame.Draw(ops, m_box); }

    private:
        DT_SelectableObjectManipulator const& m_frame;
        GR_Box2d m_box;
    };

    explicit DT_BaseSelectionTool(DT_ToolContext& context);
    ~DT_BaseSelectionTool() override;

    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    // The selection's outline and the idle frame around it.
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;

    virtual bool IsSelectionEmpty() const = 0;
    virtual GR_Box2d GetSelectionBoundingBox() const = 0;
    virtual void DrawSelectionOutline(CGraphicOps& ops) = 0;
    virtual void DrawPerspectiveTransform(CGraphicOps& ops) = 0;
    // Commits a frame transform; move is false when a copy is made.
    virtual void ModifySelectionPermenantly(GR_Matrix2x3 const& m, bool move) = 0;
    virtual void ModifyLatticeSelectionPermenantly(DT_DrawingSelection& selection) = 0;
    // Option held (live) outside an override, the frame idle or scaling: the
    // drag works on the lattice.
    virtual bool PerspectiveMode() const;

    // The overlay of a drag in progress.
    void DrawOnMouseMove(CGraphicOps& ops);
    // A modifier key pressed or released with the frame idle redraws the
    // canvas: the frame and the lattice swap places with Alt.
    void RedrawForModifier(PL_Keyboard::Key key);
    // The lattice's deformed strokes (from the stroke cache when it holds
    // any, else from the selection) and its handles. A projection other than
    // the last one seen (a zoom, a pan) lays the lattice out again first.
    void DrawLatticePreview(CGraphicOps& ops, DT_DrawingSelection const& selection,
                            VS_Matrix& lastProjection);
    // Option without Command, or Option alone when the tool is an override.
    bool IsDragCopyKeyPressed(PL_Keyboard::Flags flags) const;

    DT_SelectableObjectManipulator& GetFrame() { return m_frame; }
    DT_SelectableLatticeManipulator& GetLattice() { return m_lattice; }
    std::int32_t GetLatticeState() const { return m_latticeState; }
    void SetLatticeState(std::int32_t state) { m_latticeState = state; }
    DT_SelectionManipulator::StrokeMap& GetStrokeCache() { return m_strokeCache; }

private:
    bool MoveSelectionByKey(GR_Vector2d const& direction);

    RM_CursorManager::Cursor m_cursor = 0;
    DT_SelectableObjectManipulator m_frame;
    DT_SelectableLatticeManipulator m_lattice;
    std::int32_t m_latticeState = kLatticeIdle;
    DT_SelectionManipulator::StrokeMap m_strokeCache;
};
