#pragma once
// Deforms a drawing selection through a four-corner lattice: the selection's
// box becomes a quadrilateral whose corners and side middles can be pulled,
// and every point follows by bilinear interpolation between the
// quadrilateral it started in (the reference) and the current one. The
// tools decide when to pick, move and commit; the lattice's handles are
// found geometrically, not by picking.
//
// Corners 0 to 3 go round the quadrilateral (from a device rectangle: top
// left, bottom left, bottom right, top right). Handle 2i+1 is corner i,
// handle 2i+2 the middle of the side from corner i to corner i+1.

#include "DT_SelectionManipulator.h"
#include "GR_Point2d.h"
#include "GR_Vector2d.h"

#include <set>
#include <utility>
#include <vector>

class DT_SelectableLatticeManipulator : public DT_SelectionManipulator
{
public:
    using Manipulator = unsigned int;
    static constexpr Manipulator kNone = 0;

    DT_SelectableLatticeManipulator();
    ~DT_SelectableLatticeManipulator() override;

    // The base's snapshot, then the current and reference corners.
    bool StoreSelection(CPersistentStore& store, DT_DrawingSelection const& selection,
                        DT_ToolContext& context) const override;
    bool RestoreSelection(CPersistentStore& store, DT_DrawingSelection& selection,
                          DT_ToolContext& context) override;
    // The bilinear deformation, snapped to 1/1024.
    GR_Point2d TransformPoint(GR_Point2d const& point) const override;

    // The lattice on the selection's box, widened to its minimum on screen;
    // it maps every point to itself until a corner moves.
    void Initialize(CGraphicOps const& ops, DT_DrawingSelection const& selection);
    void Reset();
    Manipulator IsOverAManipulator(CGraphicOps const& ops, UT_Point const& devicePoint) const;
    // Picks the corners of a handle; false for none.
    bool Select(Manipulator handle);
    void FlushSelection();
    // The picked corners follow the pointer's displacement since the press;
    // with mirror a side's ends turn symmetric about their middle. False,
    // changing nothing, with nothing picked or no lattice.
    bool MoveSelection(GR_Vector2d const& offset, bool mirror);
    void BackupCurrentLattice() { m_backup = m_current; }
    void SwapBackupWithCurrentLattice() { m_backup.swap(m_current); }
    // The lattice coordinates of a point in the reference quadrilateral.
    void CalculateVAndU(GR_Point2d const& point, double& v, double& u) const;

    void Draw(CGraphicOps& ops) const { DrawManipulators(ops); }
    void DrawManipulators(CGraphicOps& ops) const;
    // Every stroke of the map as an open blue path: the deformed preview.
    void DrawStrokes(CGraphicOps& ops, StrokeMap const& strokes) const;

    std::vector<GR_Point2d> const& GetCurrentLattice() const { return m_current; }
    std::vector<GR_Point2d> const& GetReferenceLattice() const { return m_reference; }
    std::vector<GR_Point2d> const& GetBackupLattice() const { return m_backup; }
    // A picked corner and the displacement it has had in the current drag.
    using Picked = std::pair<unsigned int, GR_Vector2d>;
    // One entry per corner.
    struct PickedLess
    {
        bool operator()(Picked const& a, Picked const& b) const { return a.first < b.first; }
    };
    using PickedSet = std::set<Picked, PickedLess>;
    PickedSet const& GetPickedPoints() const { return m_picked; }

private:
    std::vector<GR_Point2d> m_current;
    std::vector<GR_Point2d> m_backup;
    std::vector<GR_Point2d> m_reference;
    PickedSet m_picked;
};
