// The placement manipulators on their own: deleted through their base,
// the handle geometry of the unit square at (0, 0) to (100, 100), and which
// handle wins where two lie within the hit distance on the screen.

#include "DT_LinearGradientManipulator.h"
#include "DT_RadialGradientManipulator.h"
#include "DT_TextureManipulator.h"
#include "UT_Point.h"
#include "paint/DT_PaintToolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using Id = DT_TransformManipulator::Id;
using Pickable = DT_TransformManipulator::Pickable;

// Deleting a derived object through a base pointer is undefined behaviour unless the base
// destructor is virtual. This stops the build in that case, where the run-time count below could
// still come out right by chance.
static_assert(std::has_virtual_destructor_v<DT_TransformManipulator>);

// Counts its destruction, as a manipulator holding resources would free them.
template <class Base> class Counted : public Base
{
public:
    // The matrix goes on to the wrapped manipulator, so one template serves all three types that
    // take a placement alone.
    Counted(GR_Matrix2x3 const& m, int& destroyed) : Base(m), m_destroyed(destroyed) {}
    ~Counted() override { ++m_destroyed; }

private:
    // A reference to the test's counter, since the count is read after the object is gone. The
    // counter must outlive the object.
    int& m_destroyed;
};

// Each manipulator type is wrapped in Counted and held as a base pointer. A destructor that
// stopped at the base would leave the count below 3.
TEST(TransformManipulatorTest, every_manipulator_is_destroyed_whole_through_its_base)
{
    int destroyed = 0;
    {
        // The inner block ends the array's life before the count is checked.
        std::unique_ptr<DT_TransformManipulator> owned[] = {
            std::make_unique<Counted<DT_TextureManipulator>>(GR_Matrix2x3(), destroyed),
            std::make_unique<Counted<DT_RadialGradientManipulator>>(GR_Matrix2x3(), destroyed),
            std::make_unique<Counted<DT_LinearGradientManipulator>>(GR_Matrix2x3(), destroyed)};
    }
    EXPECT_EQ(destroyed, 3);
}

// The arguments are the x axis, the y axis and the origin, so (1, 1) maps to (100, 100), the
// corner handle.
GR_Matrix2x3 UnitSquare()
{
    return GR_Matrix2x3(GR_Vector2d(100, 0), GR_Vector2d(0, 100), GR_Point2d(0, 0));
}

// A handle dragged between two points, and the axes and origin it gives.
struct Case
{
    char const* name;
    Id handle;
    GR_Point2d from, to;
    GR_Vector2d x, y;
    GR_Point2d origin;
};

// The matrix holds the axes as rows: m00 and m01 are the x axis, m10 and m11 the y axis, tx and ty
// the origin. The tolerance takes up the rounding of the rotated cases, whose zeros need not come
// out exact.
void ExpectMatrix(GR_Matrix2x3 const& m, GR_Vector2d const& x, GR_Vector2d const& y, GR_Point2d const& o)
{
    EXPECT_NEAR(m.m00, x.x, 1e-9);
    EXPECT_NEAR(m.m01, x.y, 1e-9);
    EXPECT_NEAR(m.m10, y.x, 1e-9);
    EXPECT_NEAR(m.m11, y.y, 1e-9);
    EXPECT_NEAR(m.tx, o.x, 1e-9);
    EXPECT_NEAR(m.ty, o.y, 1e-9);
}

// Axis and corner handles keep the directions of the axes and change their lengths. The middle
// handles add the drag to one axis: top middle moves by (30, 20), so the y axis (0, 100) becomes
// (30, 120). The knob uses the direction alone: from (115, 0) to (0, 30) is a quarter turn,
// although the distance shrinks from 115 to 30.
TEST(TransformManipulatorTest, texture_handles_of_the_unit_square_at_100_units)
{
    // Two cases expect the placement back unchanged: no handle, and an x axis dragged to (0, 40),
    // whose length along the axis would be 0 and would leave a matrix without an inverse.
    for (Case const& c : {
             // The corner goes from (100, 100) to (50, 200), which scales x by 0.5 and y by 2,
             // each axis on its own.
             Case{"corner scales along the axes",
                  DT_TransformManipulator::kCorner,
                  {100, 100},
                  {50, 200},
                  {50, 0},
                  {0, 200},
                  {0, 0}},
             Case{"x axis flips",
                  DT_TransformManipulator::kXAxis,
                  {100, 0},
                  {-50, 30},
                  {-50, 0},
                  {0, 100},
                  {0, 0}},
             Case{"y axis", DT_TransformManipulator::kYAxis, {0, 100}, {40, 250}, {100, 0}, {0, 250}, {0, 0}},
             Case{"top middle skews",
                  DT_TransformManipulator::kTopMiddle,
                  {50, 100},
                  {80, 120},
                  {100, 0},
                  {30, 120},
                  {0, 0}},
             Case{"right middle skews",
                  DT_TransformManipulator::kRightMiddle,
                  {100, 50},
                  {130, 70},
                  {130, 20},
                  {0, 100},
                  {0, 0}},
             Case{"move", DT_TransformManipulator::kMove, {0, 0}, {7, -3}, {100, 0}, {0, 100}, {7, -3}},
             Case{"knob turns about the origin",
                  DT_TransformManipulator::kRotate,
                  {115, 0},
                  {0, 30},
                  {0, 100},
                  {-100, 0},
                  {0, 0}},
             Case{"no handle",
                  DT_TransformManipulator::kNoHandle,
                  {0, 0},
                  {50, 50},
                  {100, 0},
                  {0, 100},
                  {0, 0}},
             Case{"x axis squashed to nothing",
                  DT_TransformManipulator::kXAxis,
                  {100, 0},
                  {0, 40},
                  {100, 0},
                  {0, 100},
                  {0, 0}},
         }) {
        // Names the case in a failure message, as all the cases share the same checks.
        SCOPED_TRACE(c.name);
        // A new manipulator for each case, so no case starts from another's result.
        DT_TextureManipulator texture(UnitSquare());
        ExpectMatrix(texture.MoveManipulator(Pickable(c.handle), c.from, c.to), c.x, c.y, c.origin);
        // The manipulator itself keeps its placement.
        EXPECT_EQ(texture.GetMatrix(), UnitSquare());
        // A radial gradient's handles are the texture's.
        DT_RadialGradientManipulator radial(UnitSquare());
        // The same expected values serve both types, so a change to one type's handles alone fails
        // here.
        ExpectMatrix(radial.MoveManipulator(Pickable(c.handle), c.from, c.to), c.x, c.y, c.origin);
    }
}

// A linear gradient scales both axes together and turns about the middle of its x axis. Handles it
// does not have, such as the corner and the skews, give the placement back unchanged.
TEST(TransformManipulatorTest, linear_gradient_handles)
{
    for (Case const& c : {
             // The pointer's 40 units off the axis are dropped. The x axis doubles to 200 and the
             // y axis follows to 200. In the knob case the middle is (50, 0); the origin lies at
             // (-50, 0) from it, a quarter turn makes that (0, -50), and the new origin is (50,
             // -50).
             Case{"end keeps the width square",
                  DT_TransformManipulator::kXAxis,
                  {100, 0},
                  {200, 40},
                  {200, 0},
                  {0, 200},
                  {0, 0}},
             Case{"knob turns about the middle",
                  DT_TransformManipulator::kRotate,
                  {115, 0},
                  {50, 30},
                  {0, 100},
                  {-100, 0},
                  {50, -50}},
             Case{"move", DT_TransformManipulator::kMove, {50, 0}, {60, 10}, {100, 0}, {0, 100}, {10, 10}},
             Case{"no corner",
                  DT_TransformManipulator::kCorner,
                  {100, 100},
                  {50, 200},
                  {100, 0},
                  {0, 100},
                  {0, 0}},
             Case{"no skew",
                  DT_TransformManipulator::kTopMiddle,
                  {50, 100},
                  {80, 120},
                  {100, 0},
                  {0, 100},
                  {0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        DT_LinearGradientManipulator linear(UnitSquare());
        ExpectMatrix(linear.MoveManipulator(Pickable(c.handle), c.from, c.to), c.x, c.y, c.origin);
    }
}

class TransformManipulatorViewTest : public DT_PaintToolFixture
{
protected:
    // Builds a placement from three view pixels, so the tests can state handle positions as
    // pixels. The axes are differences from the origin, not end points.
    GR_Matrix2x3 Frame(QPoint origin, QPoint xEnd, QPoint yEnd) const
    {
        const GR_Point2d o = Under(origin);
        return GR_Matrix2x3(Under(xEnd) - o, Under(yEnd) - o, o);
    }
    Id Over(DT_TransformManipulator const& m, int x, int y) const
    {
        return m.IsOverManipulator(UT_Point(x, y), Ops());
    }
};

// The x axis ends at pixel 100, so the knob lies at 115. The hit distance counts per direction: 3
// pixels off both ways still hits, 4 pixels off one way misses, although the first is farther in a
// straight line.
TEST_F(TransformManipulatorViewTest, the_knob_lies_15_pixels_beyond_the_x_axis_and_wins_ties)
{
    // The y axis handle 2 pixels above where the knob lies.
    DT_TextureManipulator texture(Frame(QPoint(60, 100), QPoint(100, 100), QPoint(115, 98)));
    UT_Point knob;
    Ops().ModelToDevice(texture.KnobPosition(texture.Map(0, 0), Ops()), knob);
    EXPECT_EQ(knob.x, 115);
    EXPECT_EQ(knob.y, 100);
    // One pixel from the knob and one from the y axis handle: an exact tie, which the knob takes.
    EXPECT_EQ(Over(texture, 115, 99), DT_TransformManipulator::kRotate);
    // Three pixels from the y axis handle but five from the knob, so the knob is out of reach.
    EXPECT_EQ(Over(texture, 115, 95), DT_TransformManipulator::kYAxis);
    EXPECT_EQ(Over(texture, 103, 103), DT_TransformManipulator::kXAxis);
    EXPECT_EQ(Over(texture, 104, 100), DT_TransformManipulator::kNoHandle);
    EXPECT_EQ(Over(texture, 57, 97), DT_TransformManipulator::kMove);

    // An x axis 2 pixels long: its handle before the move handle.
    DT_TextureManipulator shortAxis(Frame(QPoint(60, 100), QPoint(62, 100), QPoint(60, 60)));
    // Exactly on the origin and 2 pixels from the axis end: the x axis wins although the move
    // handle is nearer. Otherwise so short an axis would be hard to pull longer.
    EXPECT_EQ(Over(shortAxis, 60, 100), DT_TransformManipulator::kXAxis);
    // Four pixels from the axis end and two from the origin, so the move handle alone is within
    // reach.
    EXPECT_EQ(Over(shortAxis, 58, 100), DT_TransformManipulator::kMove);

    // The linear gradient: knob, end, middle; nothing at the texture's corner.
    DT_LinearGradientManipulator linear(Frame(QPoint(60, 100), QPoint(100, 100), QPoint(60, 60)));
    EXPECT_EQ(Over(linear, 115, 100), DT_TransformManipulator::kRotate);
    EXPECT_EQ(Over(linear, 100, 100), DT_TransformManipulator::kXAxis);
    // The move handle lies halfway along the x axis, (60 + 100) / 2 = 80, and not at the origin as
    // on a texture.
    EXPECT_EQ(Over(linear, 80, 100), DT_TransformManipulator::kMove);
    EXPECT_EQ(Over(linear, 100, 60), DT_TransformManipulator::kNoHandle);
}

} // namespace
