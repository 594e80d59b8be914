/*
 * Exercises CVelocityBased, whose values between two keys advance by the share of change that a
 * reference function makes over the same frames. The reference is reached through a CFunctionBox,
 * so it can be replaced or emptied while the function keeps its pointer to the box. The fixture
 * links the two, adds two keys and leaves the box empty until a test calls SetReference. Where no
 * usable reference exists, values run in a straight line between keys.
 */
#include "CVelocityBased.h"
#include "CFunctionBox.h"
#include "CVelocityBasedPoint.h"
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Keys (0, 100) and (10, 200) following a reference held in a box.
class VelocityBasedFixture : public ::testing::Test
{
protected:
    VelocityBasedFixture()
    {
        m_function.SetReferenceFunction(&m_reference);
        m_function.AddPoint(false, false, 0, 100, false);
        m_function.AddPoint(false, false, 10, 200, false);
    }

    // The box takes ownership of the new function, which replaces the previous one.
    void SetReference(const std::vector<Key>& keys)
    {
        m_reference.SetFunction(MakeFunction<CInterpolation>(keys));
    }

    // The box is declared before the function that points to it, so it is destroyed after it.
    CFunctionBox m_reference;
    CVelocityBased m_function;
};
} // namespace

TEST_F(VelocityBasedFixture, values_follow_the_share_the_reference_covers)
{
    SetReference({{0, 0}, {5, 10}, {10, 50}});
    // By frame 5 the reference has covered 10 of its 50, a share of 0.2, so the value is 100 + 0.2
    // * 100 = 120. By time alone it would be 150.
    EXPECT_DOUBLE_EQ(m_function.ValueAt(5), 120.0);
    EXPECT_DOUBLE_EQ(m_function.ValueAt(10), 200.0);
    EXPECT_DOUBLE_EQ(m_function.ValueAt(-3), 100.0);

    // A reference flat over the keys' frames, or none at all, gives a line.
    SetReference({{0, 7}, {10, 7}});
    EXPECT_DOUBLE_EQ(m_function.ValueAt(5), 150.0);
    m_reference.SetFunction(nullptr);
    EXPECT_DOUBLE_EQ(m_function.ValueAt(5), 150.0);
    // An empty box and a missing box are separate cases, and both lead to the straight line.
    m_function.SetReferenceFunction(nullptr);
    EXPECT_DOUBLE_EQ(m_function.ValueAt(2.5), 125.0);
}

TEST_F(VelocityBasedFixture, a_function_referring_to_itself_is_read_as_linear)
{
    CFunctionBox self;
    auto own = std::make_unique<CVelocityBased>();
    // The raw pointer is kept because ownership moves into the box below.
    CVelocityBased* function = own.get();
    function->AddPoint(false, false, 0, 0, false);
    function->AddPoint(false, false, 10, 10, false);
    function->SetReferenceFunction(&self);
    self.SetFunction(std::move(own));
    // Asking the reference for its value would lead back into this same function without end. Read
    // as linear, frame 4 of 10 gives 4.
    EXPECT_DOUBLE_EQ(function->ValueAt(4), 4.0);
}

TEST_F(VelocityBasedFixture, curve_value_of_empty_single_and_outer_segments)
{
    CVelocityBased empty;
    empty.setDefaultValue(3.f);
    EXPECT_EQ(empty.CurveValue(0, 1, 5), 3.0);
    CVelocityBased single;
    single.setDefaultValue(3.f);
    single.AddPoint(false, false, 4, 9, false);
    // The same number twice makes no segment and gives the default value. With 0 and 1 the second
    // lies past the end, so the only key's value is returned.
    EXPECT_EQ(single.CurveValue(0, 0, 5), 3.0);
    EXPECT_EQ(single.CurveValue(0, 1, 5), 9.0);
    // Indices past the keys come back to the last key.
    SetReference({{0, 0}, {10, 10}});
    // The second number is brought back to key 1, so both ends are the same key and the value is
    // 200, although frame 5 lies before it.
    EXPECT_EQ(m_function.CurveValue(1, 2, 5), 200.0);
}

TEST_F(VelocityBasedFixture, keys_are_added_in_order_and_removed_by_number)
{
    // Frame 10 already has a key, so the value 999 is dropped.
    m_function.AddPoint(false, true, 10, 999, false);
    EXPECT_EQ(Values(m_function), (std::vector<double>{100, 200}));
    // The flags for linear handles and for keeping the shape do not create handles, since these
    // keys have none.
    m_function.AddPoint(true, true, 5, 130, true);
    EXPECT_EQ(Frames(m_function), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(Numbers(m_function), (std::vector<short>{0, 1, 2}));
    const CFunctionPoint* added = m_function.GetFunctionPoint(1);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsConstantKeyFrame());
    EXPECT_EQ(added->GetLeftControlPoint(), nullptr);
    m_function.AddPoint(false, false, 20, 300, false);
    EXPECT_EQ(Numbers(m_function), (std::vector<short>{0, 1, 2, 3}));

    // There is no key 7, so this changes nothing; the next call takes out the key at 5 and the
    // later numbers move down by one.
    m_function.RemovePoint(7);
    m_function.RemovePoint(1);
    EXPECT_EQ(Frames(m_function), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(Numbers(m_function), (std::vector<short>{0, 1, 2}));
    EXPECT_EQ(m_function.GetFunctionPoint(3), nullptr);
}

TEST_F(VelocityBasedFixture, moving_a_key_changes_only_its_value)
{
    double value = 150.0;
    double frame = -1.0;
    m_function.MovePoint(1, value, frame);
    EXPECT_EQ(frame, 10.0);
    EXPECT_EQ(Values(m_function), (std::vector<double>{100, 150}));
    frame = -1.0;
    // No key has number 5, so the frame is not written.
    m_function.MovePoint(5, value, frame);
    EXPECT_EQ(frame, -1.0);
    m_function.SetConstantKeyFrame(0, true);
    // The constant key holds 100 up to the key at frame 10, ahead of any interpolation.
    EXPECT_EQ(m_function.ValueAt(9), 100.0);
}

TEST_F(VelocityBasedFixture, flattening_whole_or_one_segment)
{
    m_function.AddPoint(false, false, 20, 300, false);
    // Key 2 is the last and closes the list, so only its own value changes.
    m_function.ReshapeConstantOneSegment(2, 7);
    EXPECT_EQ(Values(m_function), (std::vector<double>{100, 200, 7}));
    // A segment is flattened by setting both its ends, keys 0 and 1, to 8. Key 2 keeps its 7.
    m_function.ReshapeConstantOneSegment(0, 8);
    EXPECT_EQ(Values(m_function), (std::vector<double>{8, 8, 7}));
    m_function.ReshapeConstant(5);
    EXPECT_EQ(Values(m_function), (std::vector<double>{5, 5, 5}));
    EXPECT_FALSE(m_function.AllowReshape());
    EXPECT_EQ(m_function.MoveControlPoint(0, CFunctionBase::kPointModeG0, 3, 3), C2DPoint(0, 0));
    EXPECT_EQ(m_function.GetControlPoint(0), nullptr);
}

TEST_F(VelocityBasedFixture, sampling_gives_a_lead_in_the_first_key_and_steps_per_pair)
{
    SetReference({{0, 0}, {10, 10}});
    CVelocityBased f;
    f.SetReferenceFunction(&m_reference);
    f.AddPoint(false, false, 2, 0, false);
    f.AddPoint(false, false, 6, 40, false);
    CDiscretizedCurve curve;
    f.DiscretizeCurve(curve, 35.0);
    // One lead-in at frame 0, the first key and 35 steps for the single pair make 37 samples.
    ASSERT_EQ(curve.GetCurveLength(), 37);
    CCurvePoint p;
    curve.GetCurvePoint(0, p);
    EXPECT_EQ(p.frame, 0.0);
    EXPECT_TRUE(p.constant);
    curve.GetCurvePoint(1, p);
    EXPECT_EQ(p.frame, 2.0);
    curve.GetCurvePoint(2, p);
    // The pair spans 4 frames, so a step is 4 / 35. The reference rises evenly, which spreads the
    // 40 evenly as well: 40 / 35 after the first step.
    EXPECT_DOUBLE_EQ(p.frame, 2 + 4.0 / 35);
    EXPECT_NEAR(p.value, 40.0 / 35, 1e-9);
    curve.GetCurvePoint(36, p);
    EXPECT_EQ(p.frame, 6.0);
    EXPECT_EQ(p.value, 40.0);

    // A constant key holds its value over the pair's samples.
    f.SetConstantKeyFrame(0, true);
    f.DiscretizeCurve(curve, 35.0);
    curve.GetCurvePoint(20, p);
    EXPECT_EQ(p.value, 0.0);
    EXPECT_TRUE(p.constant);
    // The last sample belongs to the closing key, so it has that key's value and flag and not
    // those of the constant key.
    curve.GetCurvePoint(36, p);
    EXPECT_EQ(p.value, 40.0);
    EXPECT_FALSE(p.constant);
}

TEST_F(VelocityBasedFixture, copies_conversions_and_duration_changes)
{
    CSpline spline(1.f, 0, 2.0, 12, 8.0, false);
    // The fixture's keys are replaced by the spline's frames and values, stored as this kind's own
    // key type.
    m_function.Convert(spline);
    EXPECT_EQ(Frames(m_function), (std::vector<double>{0, 12}));
    EXPECT_EQ(Values(m_function), (std::vector<double>{2, 8}));
    ASSERT_NE(dynamic_cast<CVelocityBasedPoint*>(m_function.GetPointList()[1]), nullptr);

    m_function.setDefaultValue(4.f);
    m_function.SetNeverCreateConstantKeyFrame(true);
    std::unique_ptr<CFunctionBase> copy(m_function.Duplicate(true));
    auto* typed = dynamic_cast<CVelocityBased*>(copy.get());
    ASSERT_NE(typed, nullptr);
    // The copy points to the same box, so a new reference put into the box affects both functions.
    EXPECT_EQ(typed->GetReferenceFunction(), &m_reference);
    EXPECT_EQ(typed->getDefaultValue(), 4.f);
    EXPECT_FALSE(typed->CanCreateConstantKeyFrame());
    EXPECT_EQ(Values(*typed), Values(m_function));
    // A source of another kind gives its keys but no reference.
    CVelocityBased other;
    other.MakeCopy(&spline, true);
    EXPECT_EQ(Frames(other), (std::vector<double>{0, 12}));
    EXPECT_EQ(other.GetReferenceFunction(), nullptr);

    SetReference({{0, 0}, {12, 12}});
    // The change reaches the reference through the box: its last key at 12 gave a duration of 13
    // before, and now it answers 20 like the function itself.
    m_function.ChangeDuration(short(20));
    EXPECT_EQ(m_reference.GetFunction()->GetDuration(), 20);
    EXPECT_EQ(m_function.GetDuration(), 20);
}
