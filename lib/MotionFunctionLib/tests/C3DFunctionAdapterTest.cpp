/*
 * Checks that one axis of a 3D path can be read and edited as if it were a 1D function. The
 * adapter holds no keys of its own: edits made through it are checked on the path, and path keys
 * are checked through its point list. The fixture supplies a two-key path whose end values differ
 * per axis, 10, 20 and 30, so reading the wrong axis shows up at once.
 */
#include "C3DFunctionAdapter.h"
#include "C3DFunctionBox.h"
#include "CAdapted3DPoint.h"
#include "CCatmullCurve.h"
#include "CDiscretized3DCurveAdapter.h"
#include "CFunctionBox.h"
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A motion path (0, 0, 0) at frame 0 to (10, 20, 30) at frame 10, timed by
// a velocity function rising linearly over the same frames.
class PathAxisFixture : public ::testing::Test
{
protected:
    // The path receives the address of the velocity box. The box is declared before it, so it is
    // built first and destroyed last.
    PathAxisFixture()
        : m_velocity(std::make_unique<CInterpolation>(0.f, 0, 0.0, 10, 100.0)),
          m_path(std::make_unique<CCatmullCurve>(C3DPoint(), 0, C3DPoint(0, 0, 0), 10, C3DPoint(10, 20, 30),
                                                 &m_velocity, false))
    {
    }

    C3DFunction& Path() { return *m_path.GetFunction(); }

    // No test names these two. They are declared ahead of the path, so they exist while its keys
    // are made.
    TCBPreferences m_tcb{1.f, 0.f, 0.f};
    KeyPreferences m_keys{true, false};
    CFunctionBox m_velocity;
    C3DFunctionBox m_path;
};
} // namespace

TEST_F(PathAxisFixture, keys_show_the_axis_coordinate_of_the_path_keys)
{
    C3DFunctionAdapter ns(&m_path, false, C3DFunctionAdapter::kNorthSouth);
    ASSERT_EQ(ns.GetPointList().size(), 2u);
    EXPECT_EQ(Values(ns), (std::vector<double>{0, 20}));
    EXPECT_EQ(Frames(ns), (std::vector<double>{0, 10}));
    ASSERT_NE(dynamic_cast<CAdapted3DPoint*>(ns.GetPointList()[1]), nullptr);
    EXPECT_EQ(ns.GetPointList()[1]->GetLeftControlPointID(), -1);
    // The duration counts frames from 0, so a last key at frame 10 gives 11.
    EXPECT_EQ(ns.GetDuration(), 11);
    EXPECT_EQ(ns.GetFunctionPoint(1), ns.GetPointList()[1]);
    EXPECT_NEAR(ns.ValueAt(5), Path().ValueAt(5).GetY(), 1e-6);
    EXPECT_TRUE(ns.IsKeyPoint(10));

    ns.SetAxis(C3DFunctionAdapter::kFrontBack);
    EXPECT_EQ(Values(ns), (std::vector<double>{0, 30}));
    // A value outside the named axes is accepted and reads as 0, for the keys and for the sampled
    // value alike.
    ns.SetAxis(C3DFunctionAdapter::eAxis(5));
    EXPECT_EQ(Values(ns), (std::vector<double>{0, 0}));
    EXPECT_EQ(ns.ValueAt(10), 0.0);
}

TEST_F(PathAxisFixture, adding_on_one_axis_keeps_the_path_position_on_the_others)
{
    C3DFunctionAdapter ns(&m_path, false, C3DFunctionAdapter::kNorthSouth);
    // Taken before the key is added, because it is the reference for the two coordinates that must
    // not change.
    const C3DPoint before = Path().ValueAt(5);
    ns.AddPoint(false, false, 5, 5, false);
    ASSERT_EQ(Path().GetPointList().size(), 3u);
    const C3DFunctionPoint* key = Path().GetPointList()[1];
    EXPECT_EQ(key->GetFrame(), 5.0);
    EXPECT_TRUE(key->GetLockedInTime());
    EXPECT_EQ(key->GetX(), before.GetX());
    EXPECT_EQ(key->GetZ(), before.GetZ());
    EXPECT_EQ(key->GetY(), 5.f);
    EXPECT_EQ(Values(ns), (std::vector<double>{0, 5, 20}));

    double value = 8.0;
    // The frame is an output here: -1 goes in and the key's own frame 5 comes back, while the key
    // moves in value alone.
    double frame = -1.0;
    ns.MovePoint(1, value, frame);
    EXPECT_EQ(frame, 5.0);
    EXPECT_EQ(Path().GetPointList()[1]->GetY(), 8.f);
    EXPECT_EQ(Path().GetPointList()[1]->GetX(), before.GetX());
    // There is no key 9. The call must be harmless, which the final value list confirms.
    ns.MovePoint(9, value, frame);

    ns.RemovePoint(1);
    EXPECT_EQ(Values(ns), (std::vector<double>{0, 20}));
}

TEST_F(PathAxisFixture, locks_constant_flags_and_offsets_go_to_the_path)
{
    C3DFunctionAdapter ew(&m_path, false, C3DFunctionAdapter::kEastWest);
    // Clearing the lock at the key's own frame leaves the path not dirty.
    ew.SetLockedInTime(1, 10, false);
    EXPECT_FALSE(ew.GetLockedInTime(1));
    EXPECT_FALSE(Path().IsDirty());
    ew.SetLockedInTime(1, 10.6, true);
    EXPECT_TRUE(ew.GetLockedInTime(1));
    // An unknown key number answers false.
    EXPECT_FALSE(ew.GetLockedInTime(4));
    ew.SetLockedInSpace(0, 0, true);
    EXPECT_TRUE(Path().GetPointList()[0]->GetLockedInSpace());

    ew.SetConstantKeyFrame(0, true);
    EXPECT_TRUE(Path().GetPointList()[0]->GetConstantInterval());
    EXPECT_TRUE(Path().IsDirty());
    EXPECT_TRUE(ew.GetPointList()[0]->IsConstantKeyFrame());
    // There is no key 6, so this must pass without effect.
    ew.SetConstantKeyFrame(6, true);

    ew.OffsetFunction(2.5);
    // Only the east-west coordinate takes the shift: 10 + 2.5 = 12.5, with 20 and 30 untouched.
    EXPECT_EQ(Path().GetPointList()[1]->GetPosition(), C3DPoint(12.5f, 20, 30));
    EXPECT_EQ(Values(ew), (std::vector<double>{2.5, 12.5}));
}

TEST_F(PathAxisFixture, duplicating_through_an_axis_copies_the_axis_value_to_a_locked_key)
{
    C3DFunctionAdapter ns(&m_path, false, C3DFunctionAdapter::kNorthSouth);
    // Sampled first, since the duplication adds keys to the path being measured.
    const double source = ns.ValueAt(4);
    int n = -1;
    // Neither frame 4 nor frame 8 has a key yet, so both are made. In the order 0, 4, 8, 10 the
    // copy is number 2, and n reports it.
    ns.DuplicatePoint(4, 8, true, n);
    EXPECT_EQ(Frames(Path()), (std::vector<double>{0, 4, 8, 10}));
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(Path().GetPointList()[2]->GetY(), source, 1e-5);
    EXPECT_TRUE(Path().GetPointList()[1]->GetLockedInTime());
    EXPECT_TRUE(Path().GetPointList()[2]->GetLockedInTime());
    EXPECT_TRUE(Path().IsDirty());
    // Onto an existing key it takes the source key's constant flag.
    Path().GetPointList()[1]->SetConstantInterval(true);
    // Frame 10 already has a key, so none is added and its number 3 is returned.
    EXPECT_EQ(ns.DuplicatePoint(4, 10, false), 3);
    EXPECT_TRUE(Path().GetPointList()[3]->GetConstantInterval());
    EXPECT_NEAR(Path().GetPointList()[3]->GetY(), source, 1e-5);
}

TEST_F(PathAxisFixture, a_held_stretch_shows_as_a_step_in_the_sampled_axis)
{
    Path().GetPointList()[0]->SetConstantInterval(true);
    // The flag was set on the key itself, so the path is told separately that its samples are
    // stale.
    Path().MakeDirty();
    C3DFunctionAdapter ns(&m_path, false, C3DFunctionAdapter::kNorthSouth);
    CDiscretized3DCurveAdapter axis;
    ns.DiscretizeCurve(axis, 35.0);
    EXPECT_EQ(axis.GetAdaptedCurve(), &Path());
    // Key 0 at frame 0, the held value 0 again at frame 10, then the jump to 20 on that same
    // frame.
    ASSERT_EQ(axis.GetCurveLength(), 3);
    CCurvePoint p;
    axis.GetCurvePoint(1, p);
    EXPECT_EQ(p.frame, 10.0);
    EXPECT_EQ(p.value, 0.0);
    axis.GetCurvePoint(2, p);
    EXPECT_EQ(p.frame, 10.0);
    EXPECT_EQ(p.value, 20.0);
    EXPECT_EQ(axis.GetMin(), 0.0);
    EXPECT_EQ(axis.GetMax(), 20.0);
    // The adapter curve is a view of the path's samples, so appending to it has no effect and it
    // gives no duplicate.
    axis.AppendCurvePoint(CCurvePoint{1, 1, false});
    EXPECT_EQ(axis.GetCurveLength(), 3);
    EXPECT_EQ(axis.Duplicate(), nullptr);

    // Any other curve is filled with the same samples.
    CDiscretizedCurve plain;
    ns.DiscretizeCurve(plain, 35.0);
    ASSERT_EQ(plain.GetCurveLength(), 3);
    plain.GetCurvePoint(2, p);
    EXPECT_EQ(p.value, 20.0);
    // The value 20 is first reached at the jump, hence frame 10.
    EXPECT_EQ(ns.FrameFromValue(plain, 20.0, 0.0), 10.0);

    axis.ClearAll();
    EXPECT_EQ(axis.GetCurveLength(), 0);
    // Clearing the view also leaves the path dirty, so its samples are built anew when next
    // needed.
    EXPECT_TRUE(Path().IsDirty());
}

TEST_F(PathAxisFixture, an_empty_box_and_the_inert_operations_change_nothing)
{
    C3DFunctionBox empty;
    C3DFunctionAdapter none(&empty, false, C3DFunctionAdapter::kEastWest);
    // With no function in the box there is nothing to add to, and the adapter does not create one.
    none.AddPoint(false, false, 3, 3, false);
    EXPECT_TRUE(none.GetPointList().empty());
    EXPECT_EQ(none.ValueAt(3), 0.0);
    CDiscretizedCurve curve;
    none.DiscretizeCurve(curve, 35.0);
    EXPECT_EQ(curve.GetCurveLength(), 0);

    C3DFunctionAdapter ew(&m_path, false, C3DFunctionAdapter::kEastWest);
    EXPECT_FALSE(ew.AllowReshape());
    EXPECT_FALSE(ew.AllowReshapeConstant());
    EXPECT_TRUE(ew.AllowConstantKeyFrame());
    ew.Reshape(0);
    ew.ReshapeConstant(4);
    EXPECT_EQ(ew.MoveControlPoint(0, CFunctionBase::kPointModeG0, 1, 1), C2DPoint(0, 0));
    EXPECT_EQ(ew.GetControlPoint(0), nullptr);
    EXPECT_EQ(ew.Duplicate(true), nullptr);
    // The values still match the fixture, so none of the calls above altered a key.
    EXPECT_EQ(Values(ew), (std::vector<double>{0, 10}));
}
