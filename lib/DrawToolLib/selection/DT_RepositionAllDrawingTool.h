#pragma once
// The reposition-all tool: moves, scales and rotates through the frame, or
// deforms through the lattice with Alt held, the whole current vector
// drawing, and on release applies the same change to every unlocked vector
// drawing of the current element, each once however many frames show it, as
// one undo step. Text blocks follow the frame but not the lattice; the
// arrows nudge every drawing.
//
// Its selection is never the user's: it is every stroke layer of the
// current drawing, taken again whenever it is needed.

#include "DT_BaseSelectionTool.h"
#include "DT_DrawingSelection.h"
#include "UT_Point.h"

#include <functional>
#include <vector>

class DT_VectorToolContext;
class GR_VectorDrawingObj;

class DT_RepositionAllDrawingTool : public DT_BaseSelectionTool
{
public:
    explicit DT_RepositionAllDrawingTool(DT_ToolContext& context);
    ~DT_RepositionAllDrawingTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ActivateTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;

    // Empty only when the current drawing has no text block and no stroke
    // in its bottom layer: then nothing is ever committed.
    bool IsSelectionEmpty() const override;
    GR_Box2d GetSelectionBoundingBox() const override;
    void DrawSelectionOutline(CGraphicOps& ops) override;
    void DrawPerspectiveTransform(CGraphicOps& ops) override;
    // Every drawing of the element through the matrix; move is false for a
    // copy beside the originals.
    void ModifySelectionPermenantly(GR_Matrix2x3 const& matrix, bool move) override;
    // Every drawing of the element through the lattice; the argument is not
    // consulted.
    void ModifyLatticeSelectionPermenantly(DT_DrawingSelection& selection) override;

    // Every layer of the current drawing, taken anew.
    DT_DrawingSelection& GetSelection();
    // The unlocked vector drawings the current element shows over all its
    // frames, each once, in the order of their first exposure.
    static std::vector<GR_VectorDrawingObj*> GatherDrawings();

private:
    using DrawingChange = std::function<void(DT_VectorToolContext&, GR_VectorDrawingObj&)>;

    // One undo step: the strokes of every gathered drawing changed inside
    // the manager's bracket, then their text blocks (when given); nothing
    // when the current drawing is empty.
    void CommitToEveryDrawing(DrawingChange const& strokes, DrawingChange const& texts);
    void InitializeLattice(CGraphicOps const& ops);
    void TransformDrawing(DT_VectorToolContext& context, GR_VectorDrawingObj& drawing,
                          GR_Matrix2x3 const& matrix, bool move);
    void DeformDrawing(DT_VectorToolContext& context, GR_VectorDrawingObj& drawing);

    UT_Point m_press;
    bool m_moved = false;
    DT_DrawingSelection m_selection;
};
