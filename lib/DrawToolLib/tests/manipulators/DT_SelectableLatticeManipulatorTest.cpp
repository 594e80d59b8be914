// The perspective lattice on a selected square (0, 0)..(100, 100) seen at one
// drawing unit a pixel (corner 0 on the pixel (100, 0), corner 2 on (200, 100)): set up on the selection it
// maps every point to itself; corners and side middles are found by distance; picked corners follow the
// pointer from the press, a side mirrors about its middle; the map is bilinear between the reference and the
// current quadrilateral; a collapsed reference maps everything to corner 0; snapshots carry both
// quadrilaterals.
//
//   corner 0 (0, 100) ---- 3 (100, 100)
//        |                  |
//   corner 1 (0, 0) ------ 2 (100, 0)

#include "DT_SelectableLatticeManipulator.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DT_CanvasTestView.h"
#include "DT_DrawingFixture.h"
#include "manipulators/DT_ManipulatorOps.h"

#include <cmath>

namespace {

using Lattice = DT_SelectableLatticeManipulator;
using vectortest::Square;

// Exercises the perspective lattice on its own, without a tool or mouse input. Initialize lays a
// reference and a current quadrilateral round the selection, Select picks the corners of a
// numbered handle, MoveSelection shifts those corners in the current one, and TransformPoint
// carries a point from the reference to the current one. The expected values follow from these
// bilinear weights and from the rounding of results to 1/1024 of a unit. Snapshots are written to
// memory files and read back, some of them assembled by hand to reach states that dragging would
// not produce.
class LatticeTest : public DT_DrawingFixture
{
protected:
    // The selection has to be filled before Initialize, which takes the corners from its box. A
    // failed assertion here keeps the test body from running on a missing lattice.
    void SetUp() override
    {
        DT_DrawingFixture::SetUp();
        ASSERT_TRUE(m_selection.AddToSelection(*FilledLayer({Square(0, 0, 100)}, true)));
        m_lattice.Initialize(m_ops, m_selection);
    }
    // The default tolerance leaves room for the rounding to 1/1024, which moves a coordinate by up
    // to about 0.0005.
    static void ExpectNear(GR_Point2d const& a, GR_Point2d const& b, double tolerance = 1e-3)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
    // The snapshot with the given corners written after the (empty) strokes.
    std::unique_ptr<DB_MemFile> Snapshot(std::vector<GR_Point2d> const& current,
                                         std::vector<GR_Point2d> const& reference)
    {
        // The order must match what RestoreSelection reads: strokes, the two counts, the current
        // corners, then the reference ones. The counts come from the vectors themselves, so a test
        // can write a wrong number of corners.
        auto file = std::make_unique<DB_MemFile>();
        CPersistentStore store(file.get(), true);
        DT_DrawingSelection::StoreStrokes(Context(), store, DT_SelectionManipulator::StrokeMap());
        store << static_cast<std::uint32_t>(current.size()) << static_cast<std::uint32_t>(reference.size());
        for (auto const* corners : {&current, &reference})
            for (GR_Point2d const& p : *corners)
                store << p.x << p.y;
        return file;
    }
    // The file is rewound first because writing leaves it at its end. The restored selection is
    // thrown away; these tests look at the quadrilaterals.
    bool Restore(Lattice& lattice, DB_MemFile& file)
    {
        file.Reset();
        CPersistentStore store(&file, true);
        DT_DrawingSelection selection;
        return lattice.RestoreSelection(store, selection, Context());
    }

    CGraphicOps m_ops = DT_ManipulatorOps(1.0);
    DT_DrawingSelection m_selection;
    Lattice m_lattice;
};

TEST_F(LatticeTest, set_up_on_the_selection_it_maps_every_point_to_itself)
{
    const std::vector<GR_Point2d> corners = m_lattice.GetCurrentLattice();
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0], GR_Point2d(0, 100));
    ExpectNear(corners[1], GR_Point2d(0, 0));
    ExpectNear(corners[2], GR_Point2d(100, 0));
    ExpectNear(corners[3], GR_Point2d(100, 100));
    EXPECT_EQ(m_lattice.GetReferenceLattice(), corners);
    for (GR_Point2d const p :
         {GR_Point2d(0, 0), GR_Point2d(37.3, 12.9), GR_Point2d(150, -20), GR_Point2d(99.9, 0.1)}) {
        // The expected point is rounded to the same grid as the result: 37.3 becomes 38195/1024,
        // about 37.2998. The point (150, -20) lies outside the square and shows that the map goes
        // on beyond it.
        GR_Point2d snapped = p;
        snapped.Round(1.0 / 1024);
        ExpectNear(m_lattice.TransformPoint(p), snapped, 1.0 / 1024);
    }
}

TEST_F(LatticeTest, a_moved_corner_leaves_the_opposite_corner_and_the_far_sides_in_place)
{
    ASSERT_TRUE(m_lattice.Select(1)); // corner 0
    ASSERT_TRUE(m_lattice.MoveSelection(GR_Vector2d(10, 5), false));
    ExpectNear(m_lattice.GetCurrentLattice()[0], GR_Point2d(10, 105));
    ExpectNear(m_lattice.TransformPoint(GR_Point2d(0, 100)), GR_Point2d(10, 105));
    // These points lie on the two sides that do not touch corner 0, where its weight is zero, so
    // moving it cannot shift them. At the centre each corner weighs a quarter, and (10, 5) becomes
    // (2.5, 1.25).
    for (GR_Point2d const p : {GR_Point2d(100, 0), GR_Point2d(30, 0), GR_Point2d(100, 40)})
        ExpectNear(m_lattice.TransformPoint(p), p);
    // The middle moves by a quarter: bilinear.
    ExpectNear(m_lattice.TransformPoint(GR_Point2d(50, 50)), GR_Point2d(52.5, 51.25));
    // The offset counts from the press: a second motion does not add up.
    ASSERT_TRUE(m_lattice.MoveSelection(GR_Vector2d(12, 5), false));
    // Adding up would have given (22, 110). The offset is applied to the corner as it was when
    // picked.
    ExpectNear(m_lattice.GetCurrentLattice()[0], GR_Point2d(12, 105));
}

TEST_F(LatticeTest, a_side_moves_both_ends_or_with_mirror_turns_them_symmetric_along_the_drag)
{
    ASSERT_TRUE(m_lattice.Select(2)); // the side from corner 0 to corner 1
    ASSERT_TRUE(m_lattice.MoveSelection(GR_Vector2d(4, 0), false));
    ExpectNear(m_lattice.GetCurrentLattice()[0], GR_Point2d(4, 100));
    ExpectNear(m_lattice.GetCurrentLattice()[1], GR_Point2d(4, 0));

    // Sets the lattice up on the square again and drops the picked corners, so that the mirror
    // drag does not build on the side moved above.
    m_lattice.Initialize(m_ops, m_selection);
    m_lattice.FlushSelection();
    ASSERT_TRUE(m_lattice.Select(2));
    ASSERT_TRUE(m_lattice.MoveSelection(GR_Vector2d(0, 10), true));
    // Middle (0, 50), displacement 10 upwards: corner 1 first at +90 degrees.
    ExpectNear(m_lattice.GetCurrentLattice()[1], GR_Point2d(0, 60));
    // The ends are set to the middle plus and minus the displacement, whatever their distance
    // before: a side 100 units long is now 20 long, and corner 1, once the lower end, is the upper
    // one.
    ExpectNear(m_lattice.GetCurrentLattice()[0], GR_Point2d(0, 40));
    ExpectNear(m_lattice.GetCurrentLattice()[2], GR_Point2d(100, 0));
}

TEST_F(LatticeTest, handles_are_found_by_distance_the_highest_corner_and_its_side_first)
{
    // A pointer pixel and the handle expected there; 0 stands for none. The pixel 6 to the right
    // of corner 0 still finds it, the one 8 to the right does not.
    struct Case
    {
        int x;
        int y;
        Lattice::Manipulator handle;
    };
    // Corner i at 2i + 1, the side after it at 2i + 2; 7 pixels reach.
    for (Case const c : {Case{100, 0, 1}, Case{100, 100, 3}, Case{200, 100, 5}, Case{200, 0, 7},
                         Case{100, 50, 2}, Case{150, 100, 4}, Case{200, 50, 6}, Case{150, 0, 8},
                         Case{106, 0, 1}, Case{108, 0, 0}, Case{150, 50, 0}})
        EXPECT_EQ(m_lattice.IsOverAManipulator(m_ops, UT_Point(c.x, c.y)), c.handle) << c.x << "," << c.y;

    // A lattice of 5 pixels: every handle is under the pointer, the side
    // after the last corner wins.
    const CGraphicOps close = DT_ManipulatorOps(0.01);
    // At 0.01 units a pixel a square of 0.05 units measures 5 pixels, so its corners are about 3.5
    // pixels from its centre and its side middles 2.5, all within reach.
    DT_DrawingSelection tiny;
    ASSERT_TRUE(tiny.AddToSelection(*FilledLayer({Square(300, 300, 0.05)}, true)));
    Lattice small;
    small.Initialize(close, tiny);
    // The centre lies far outside the 200 pixel window, which does not matter for finding handles.
    // Cutting it to whole pixels moves it by less than one pixel each way, too little to bring a
    // handle out of reach.
    GR_Point2d centre;
    close.ModelToDevice(GR_Point2d(300.025, 300.025), centre);
    EXPECT_EQ(
        small.IsOverAManipulator(close, UT_Point(static_cast<int>(centre.x), static_cast<int>(centre.y))),
        8u);
}

TEST_F(LatticeTest, picking_nothing_moves_nothing)
{
    EXPECT_FALSE(m_lattice.Select(0));
    // There are eight handles, so 9 picks no corner although the call returns true. A true result
    // alone does not mean that there is something to move.
    EXPECT_TRUE(m_lattice.Select(9));
    EXPECT_TRUE(m_lattice.GetPickedPoints().empty());
    EXPECT_FALSE(m_lattice.MoveSelection(GR_Vector2d(5, 5), false));
    m_lattice.Select(3);
    m_lattice.Reset();
    EXPECT_FALSE(m_lattice.MoveSelection(GR_Vector2d(5, 5), false));
    // After Reset there is no lattice and a point is merely rounded: 0.3 * 1024 is 307.2, and
    // 307/1024 is 0.2998046875. Such fractions are exact in binary, hence the exact comparison.
    EXPECT_EQ(m_lattice.TransformPoint(GR_Point2d(0.3, 0.7)), GR_Point2d(0.2998046875, 0.7001953125));
}

TEST_F(LatticeTest, a_collapsed_reference_maps_every_point_to_corner_zero)
{
    const std::vector<GR_Point2d> current = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    // All four reference corners coincide, so the reference has no width or height to divide by
    // when a point's place in it is worked out.
    auto file = Snapshot(current, std::vector<GR_Point2d>(4, GR_Point2d(5, 5)));
    Lattice collapsed;
    EXPECT_TRUE(Restore(collapsed, *file));
    // Preset to a value that is not expected, so that the zeros checked below must have been
    // written by the call.
    double v = -1;
    double u = -1;
    collapsed.CalculateVAndU(GR_Point2d(40, -3), v, u);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
    for (GR_Point2d const p : {GR_Point2d(40, -3), GR_Point2d(5, 5)})
        EXPECT_EQ(collapsed.TransformPoint(p), GR_Point2d(1, 2));
}

TEST_F(LatticeTest, a_snapshot_during_a_drag_gives_both_quadrilaterals_back_but_no_picked_corners)
{
    // Handle 5 is corner 2, which goes from (100, 0) to (80, 10). The snapshot is taken while it
    // is still picked.
    m_lattice.Select(5);
    m_lattice.MoveSelection(GR_Vector2d(-20, 10), false);
    DB_MemFile file;
    {
        CPersistentStore store(&file, true);
        m_lattice.StoreSelection(store, m_selection, Context());
    }
    Lattice restored;
    // A handle is chosen before the restore, so that the check for picked corners also covers a
    // lattice that had been in use.
    restored.Select(1);
    EXPECT_TRUE(Restore(restored, file));
    EXPECT_EQ(restored.GetCurrentLattice(), m_lattice.GetCurrentLattice());
    EXPECT_EQ(restored.GetReferenceLattice(), m_lattice.GetReferenceLattice());
    EXPECT_TRUE(restored.GetPickedPoints().empty());
    ExpectNear(restored.TransformPoint(GR_Point2d(100, 0)), GR_Point2d(80, 10));
}

TEST_F(LatticeTest, a_damaged_snapshot_is_refused_and_leaves_no_lattice)
{
    // Three current corners against four reference ones: the counts disagree.
    auto file = Snapshot({{1, 2}, {3, 4}, {5, 6}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_THROW(Restore(m_lattice, *file), DB_Exception);
    // The fixture's lattice was complete before the call. It is not kept after the failure, so
    // points pass through unchanged instead of being mapped by half a snapshot.
    EXPECT_TRUE(m_lattice.GetCurrentLattice().empty());
    EXPECT_EQ(m_lattice.TransformPoint(GR_Point2d(3, 4)), GR_Point2d(3, 4));
}

TEST_F(LatticeTest, the_lattice_is_drawn_outside_picking_passes_only)
{
    DT_RecordingCanvas canvas;
    m_ops.SetVisualCanvas(&canvas);
    // In a picking pass drawn shapes would count as hits, while the lattice's handles are found by
    // distance instead.
    m_ops.m_pickingMode = CGraphicOps::kDrawingPicking;
    m_lattice.Draw(m_ops);
    EXPECT_EQ(canvas.primitives, 0);
    m_ops.m_pickingMode = CGraphicOps::kNoPicking;
    m_lattice.Draw(m_ops);
    EXPECT_GT(canvas.primitives, 0);
    // The canvas is local and ends before the fixture's m_ops, which must not go on pointing to
    // it.
    m_ops.SetVisualCanvas(nullptr);
}

} // namespace
