#pragma once
// The perspective tool: selects objects of the current vector drawing by
// clicking them or dragging a rectangle (a lasso with Ctrl), puts the
// four-corner lattice around the selection and deforms the selection by
// dragging the lattice's corners and side middles, previewing the deformed
// strokes in blue. Each release after a drag is one undo step. The tool
// keeps the untransformed strokes and the command that takes its last commit
// back, so that every drag deforms the untransformed selection from the
// same reference lattice and its commit first reverts the previous one.
// A drag of a side started with Ctrl stays a mirror drag until the release.

#include "CDrawTool.h"
#include "DT_DrawingSelection.h"
#include "DT_SelectableLatticeManipulator.h"
#include "DT_SelectionManipulator.h"

#include <cstdint>
#include <memory>

class DT_BezierPathRecorder;
class UT_Command;

class DT_LatticeTool : public CDrawTool
{
public:
    // What the current or last drag did to the lattice.
    enum DragState : std::int32_t { kIdle = 0, kPlainDrag = 1, kMirrorDrag = 2, kCommitted = 3 };

    explicit DT_LatticeTool(DT_ToolContext& context);
    ~DT_LatticeTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    // Escape drops the selection and the lattice.
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    // The deformed selection in blue, then the lattice.
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    bool SelectionExist() const override;
    void SetEmptySelection() override;
    // Every layer of the current drawing; false without one or when it is empty.
    bool SelectAll() override;
    bool IsSupportingFeature(Feature feature) const override;
    // The drawing key, the drag state, the untransformed strokes, the command
    // that reverts the last commit and the lattice with the selection.
    bool StoreSelection(CPersistentStore& store) override;
    // False, leaving the tool reset, when the snapshot is of another drawing.
    bool RestoreSelection(CPersistentStore& store) override;

    // Commits the lattice's deformation of the untransformed strokes as one
    // undo step, after reverting the previous commit within it.
    void ModifySelectionPermenantly();

    DT_DrawingSelection const& GetSelection() const { return m_selection; }
    DT_SelectableLatticeManipulator const& GetLattice() const { return m_lattice; }
    DT_SelectionManipulator::StrokeMap const& GetStrokeCache() const { return m_cache; }
    UT_Command const* GetKeptCommand() const { return m_keptCommand.get(); }
    std::int32_t GetDragState() const { return m_state; }

private:
    // A press beside the lattice's handles; true when the selection changed.
    bool SelectAt(PL_Keyboard::Flags flags, UT_Point const& point, CGraphicOps const& ops);
    // The selection grows by what the rectangle or lasso meets.
    void SelectWithRecorder(UT_Point const& point, CGraphicOps const& ops);
    void InitializeLattice();
    // The last commit becomes final: the next drag starts from the selection.
    void DropAdjustment();
    void InvalidateCanvas() const;

    DT_DrawingSelection m_selection;
    DT_SelectionManipulator::StrokeMap m_cache;
    std::unique_ptr<UT_Command> m_keptCommand;
    DT_SelectableLatticeManipulator m_lattice;
    std::unique_ptr<DT_BezierPathRecorder> m_recorder;
    std::int32_t m_state = kIdle;
};
