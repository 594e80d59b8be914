/*
 * Drives function adapters over a CFunctionBox that holds a Bezier function, and checks how edits
 * are limited on their way to the keys. A test fills the box with SplineWith, points an adapter at
 * it, edits through the adapter and reads keys and handles back. An adapter works on whatever
 * function the box holds at the time of the call, so replacing that function redirects later
 * edits, and key pointers taken before belong to the old one. Handle numbers follow from the key
 * number: key k has handle 2k on its left and 2k + 1 on its right.
 */
#include "CFOVFunctionAdapter.h"
#include "CFunctionBox.h"
#include "CRotationFunctionAdapter.h"
#include "CScaleFunctionAdapter.h"
#include "CShearingFunctionAdapter.h"
#include "CVelocityBased.h"
#include "CVelocityFunctionAdapter.h"
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A Bezier function in a box, keys at frames 0, 10, 20, ... with the values.
std::unique_ptr<CSpline> SplineWith(const std::vector<double>& values)
{
    auto f = std::make_unique<CSpline>();
    for (size_t i = 0; i < values.size(); ++i)
        f->AddPoint(false, false, 10.0 * i, values[i], true);
    return f;
}

// Returns the value the key ends up with, which can differ from the value asked for. The lookup
// with at() throws when the key is missing, so a box without a function has to be tested by
// calling MovePoint directly.
double Move(CFunctionAdapter& adapter, short number, double value)
{
    double frame = 0.0;
    adapter.MovePoint(number, value, frame);
    return adapter.GetPointList().at(size_t(number))->GetValue();
}
} // namespace

// One box serves three adapters in turn, so key 1 still holds the last adapter's value when the
// next one starts. That does no harm, because a move sets an absolute value instead of adding to
// the old one.
TEST(FunctionAdapter, key_moves_are_kept_in_the_range_of_the_kind)
{
    CFunctionBox box(SplineWith({0, 30, 60}));
    CRotationFunctionAdapter rotation(&box);
    EXPECT_EQ(Move(rotation, 1, 20000), 10000.0);
    EXPECT_EQ(Move(rotation, 1, -25), -25.0);
    CShearingFunctionAdapter skew(&box);
    EXPECT_EQ(Move(skew, 1, -20000), -10000.0);
    // The key's handles are clipped with it.
    const CUIControlPoint* left = box.GetFunction()->GetPointList()[1]->GetLeftControlPoint();
    EXPECT_GE(left->GetNS(), -10000.0);

    // The field-of-view range is 10 to 150, so 5 is raised to 10 and 200 is lowered to 150. Key 1
    // still holds -10000 from the shearing move when this adapter takes over.
    CFOVFunctionAdapter fov(&box);
    EXPECT_EQ(Move(fov, 1, 5), 10.0);
    EXPECT_EQ(Move(fov, 1, 200), 150.0);
    EXPECT_EQ(fov.GetClipMin(), 10.0);
    // A field-of-view handle is kept within the range before the move.
    EXPECT_EQ(fov.MoveControlPoint(3, CFunctionBase::kPointModeG0, 12, 400).GetNS(), 150.0);
    EXPECT_TRUE(fov.AllowReshapeConstant());
    EXPECT_EQ(fov.GetCurveType(), kSPCurveBezier);
}

// The adapter is created once and outlives two changes of the boxed function, so a function
// pointer cached inside it would fail here.
TEST(FunctionAdapter, operations_reach_the_function_the_box_holds_now)
{
    CFunctionBox box(SplineWith({0, 30}));
    CRotationFunctionAdapter adapter(&box);
    // The duration counts frames from 0, so a last key at frame 10 gives 11.
    EXPECT_EQ(adapter.GetDuration(), 11);
    EXPECT_EQ(adapter.ValueAt(10), 30.0);
    EXPECT_TRUE(adapter.AllowReshape());
    EXPECT_EQ(adapter.GetSegmentKeyPoint(5), box.GetFunction()->GetPointList()[0]);
    EXPECT_TRUE(adapter.IsKeyPoint(10));
    adapter.AddPoint(true, false, 5, 7, false);
    EXPECT_EQ(adapter.GetKeyPointNumber(5), 1);
    // The key added at frame 5 made the list 0, 5, 10, so a key at frame 15 becomes number 3. Its
    // value passes through the same limit as a move: 20000 is stored as 10000.
    EXPECT_EQ(adapter.MakeKeyPoint(15, 20000, false, 0.0, true), 3);
    EXPECT_EQ(adapter.GetPointList()[3]->GetValue(), 10000.0);
    adapter.SetConstantKeyFrame(0, true);
    EXPECT_TRUE(box.GetFunction()->GetPointList()[0]->IsConstantKeyFrame());

    box.SetFunction(SplineWith({4, 8}));
    EXPECT_EQ(adapter.ValueAt(10), 8.0);
    adapter.ChangeDuration(short(21));
    EXPECT_EQ(box.GetFunction()->GetDuration(), 21);

    // With no function in the box the calls do nothing and return neutral results: 0, an empty
    // list, a null copy, or (-1, -1) for a handle. MovePoint leaves the frame at the -1 it was
    // given.
    box.SetFunction(nullptr);
    double value = 3.0;
    double frame = -1.0;
    adapter.MovePoint(0, value, frame);
    EXPECT_EQ(frame, -1.0);
    EXPECT_EQ(adapter.ValueAt(4), 0.0);
    EXPECT_TRUE(adapter.GetPointList().empty());
    EXPECT_EQ(adapter.Duplicate(true), nullptr);
    EXPECT_EQ(adapter.MoveControlPoint(1, CFunctionBase::kPointModeG0, 1, 1), C2DPoint(-1, -1));
}

TEST(FunctionAdapter, handle_moves_clip_their_key_only_for_known_handles)
{
    CFunctionBox box(SplineWith({0, 9000, 0}));
    CRotationFunctionAdapter adapter(&box);
    CFunctionPoint* key = box.GetFunction()->GetPointList()[1];
    // Setting the value on the key itself bypasses the adapter's limit, which leaves an
    // out-of-range key for the handle moves to find.
    key->SetValue(12000);
    // Handle 41 would belong to key 20, which does not exist, so the call reports (-1, -1) and
    // must leave the key at 12000. Handle 2 is the left one of key 1: its move clips the handle
    // from 30000 to 10000 and brings the key down to 10000 as well.
    EXPECT_EQ(adapter.MoveControlPoint(41, CFunctionBase::kPointModeG0, 8, 0), C2DPoint(-1, -1));
    EXPECT_EQ(key->GetValue(), 12000.0);
    const C2DPoint moved = adapter.MoveControlPoint(2, CFunctionBase::kPointModeG0, 8, 30000);
    EXPECT_EQ(moved, C2DPoint(8, 10000));
    EXPECT_EQ(key->GetValue(), 10000.0);
}

// In these cases a key stops 0.01 short of an end key at 0 or 100, but may meet an inner neighbour
// exactly: 70 becomes 60 beside a key at 60. The first and last keys ignore the value asked for.
TEST(VelocityFunctionAdapter, inner_keys_stay_between_their_neighbours_and_the_ends_are_fixed)
{
    const struct
    {
        std::vector<double> values;
        short key;
        double asked, expected;
    } cases[] = {
        {{0, 40, 100}, 1, 120, 99.99}, {{0, 40, 100}, 1, -5, 0.01}, {{0, 40, 60, 100}, 1, 70, 60},
        {{0, 40, 60, 100}, 2, 30, 40}, {{0, 40, 100}, 0, 55, 0},    {{0, 40, 100}, 2, 55, 100},
    };
    for (const auto& c : cases) {
        // A new box per case keeps one move from changing the neighbours of the next.
        CFunctionBox box(SplineWith(c.values));
        CVelocityFunctionAdapter adapter(&box);
        EXPECT_NEAR(Move(adapter, c.key, c.asked), c.expected, 1e-12) << "key " << c.key << " to " << c.asked;
    }
}

TEST(VelocityFunctionAdapter, handles_follow_a_key_move_between_the_neighbours)
{
    CFunctionBox box(SplineWith({0, 40, 60, 100}));
    CVelocityFunctionAdapter adapter(&box);
    CFunctionBase& f = *box.GetFunction();
    // Moving key 1 from 40 to 50 carries both handles up by 10, so the left one goes from 35 to
    // 45.
    SetHandles(f, 1, {7, 35}, {13, 58});
    Move(adapter, 1, 50);
    // The right handle would rise to 68, past the next key: it stays at 60.
    EXPECT_EQ(SplineKey(f, 1)->GetRightControlPoint()->GetNS(), 60.0);
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetNS(), 45.0);
    for (const CFunctionPoint* p : f.GetPointList())
        for (const CUIControlPoint* h : {p->GetLeftControlPoint(), p->GetRightControlPoint()})
            EXPECT_TRUE(h->GetNS() >= 0.0 && h->GetNS() <= 100.0);
}

// Handle 3 faces the last key and may lie between 40 and 100; handle 2 faces the first key and may
// lie between 0 and 40. The key's own value is therefore one of the two limits.
TEST(VelocityFunctionAdapter, a_handle_stays_between_its_key_and_the_neighbour_it_faces)
{
    CFunctionBox box(SplineWith({0, 40, 100}));
    CVelocityFunctionAdapter adapter(&box);
    EXPECT_EQ(adapter.MoveControlPoint(3, CFunctionBase::kPointModeG0, 14, 300).GetNS(), 100.0);
    EXPECT_EQ(adapter.MoveControlPoint(2, CFunctionBase::kPointModeG0, 6, 300).GetNS(), 40.0);
    EXPECT_EQ(adapter.MoveControlPoint(2, CFunctionBase::kPointModeG0, 6, -30).GetNS(), 0.0);
    EXPECT_EQ(adapter.MoveControlPoint(99, CFunctionBase::kPointModeG0, 6, 5), C2DPoint(-1, -1));
    EXPECT_FALSE(adapter.AllowReshapeConstant());
    // Both reshape calls must leave the key values alone, in line with AllowReshapeConstant
    // returning false.
    adapter.ReshapeConstant(50);
    adapter.ReshapeConstantOneSegment(0, 50);
    EXPECT_EQ(Values(*box.GetFunction()), (std::vector<double>{0, 40, 100}));
}

TEST(VelocityFunctionAdapter, added_keys_are_never_constant_and_pull_the_handles_next_to_them)
{
    CFunctionBox box(SplineWith({0, 100}));
    CFunctionBase& f = *box.GetFunction();
    // The handles are set so that both would overshoot the new key: 80 lies above its value of 50
    // and 20 below it. Adding the key has to pull them both to 50.
    SetHandles(f, 0, {0, 0}, {3, 80});
    SetHandles(f, 1, {7, 20}, {10, 100});
    CVelocityFunctionAdapter adapter(&box);
    // The second argument asks for a constant key, and this adapter drops the request.
    adapter.AddPoint(true, true, 5, 50, false);
    ASSERT_EQ(f.GetPointList().size(), 3u);
    EXPECT_FALSE(f.GetPointList()[1]->IsConstantKeyFrame());
    EXPECT_EQ(SplineKey(f, 0)->GetRightControlPoint()->GetNS(), 50.0);
    EXPECT_EQ(SplineKey(f, 2)->GetLeftControlPoint()->GetNS(), 50.0);
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetNS(), 50.0);
    EXPECT_EQ(SplineKey(f, 1)->GetRightControlPoint()->GetNS(), 50.0);
}

TEST(ScaleFunctionAdapter, switching_kinds_keeps_the_keys_and_replaces_the_boxed_function)
{
    CFunctionBox reference(SplineWith({0, 100}));
    auto spline = SplineWith({1, 2, 0.5});
    spline->setDefaultValue(1.f);
    spline->SetConstantKeyFrame(1, true);
    CFunctionBox box(std::move(spline));
    CScaleFunctionAdapter adapter(&box, &reference);
    EXPECT_EQ(adapter.GetCurveType(), kSPCurveBezier);

    adapter.ChangeCurveType(kSPCurveVelocityBased);
    // The box owns this object. The pointer is good until the change back to Bezier replaces the
    // function, so it is not read after that.
    auto* switched = dynamic_cast<CVelocityBased*>(box.GetFunction());
    ASSERT_NE(switched, nullptr);
    EXPECT_EQ(adapter.GetCurveType(), kSPCurveVelocityBased);
    EXPECT_EQ(switched->GetReferenceFunction(), &reference);
    EXPECT_EQ(Frames(*switched), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(Values(*switched), (std::vector<double>{1, 2, 0.5}));
    EXPECT_EQ(Numbers(*switched), (std::vector<short>{0, 1, 2}));
    EXPECT_TRUE(switched->GetPointList()[1]->IsConstantKeyFrame());
    // Keys of the velocity-based kind have no handles, so code that walks handles must expect null
    // here.
    EXPECT_EQ(switched->GetPointList()[1]->GetLeftControlPoint(), nullptr);
    EXPECT_EQ(switched->getDefaultValue(), 1.f);

    // A request for kSPCurveOther is ignored: the box keeps the very same object, not an equal
    // copy.
    adapter.ChangeCurveType(kSPCurveOther);
    EXPECT_EQ(box.GetFunction(), switched);
    adapter.ChangeCurveType(kSPCurveBezier);
    ASSERT_NE(dynamic_cast<CSpline*>(box.GetFunction()), nullptr);
    EXPECT_EQ(Values(*box.GetFunction()), (std::vector<double>{1, 2, 0.5}));

    box.SetFunction(std::make_unique<CInterpolation>());
    EXPECT_EQ(adapter.GetCurveType(), kSPCurveOther);
    // An empty box reports the same kind as an unknown function, yet choosing a kind still works
    // and creates a function to fill it.
    CFunctionBox empty;
    CScaleFunctionAdapter emptyAdapter(&empty, &reference);
    EXPECT_EQ(emptyAdapter.GetCurveType(), kSPCurveOther);
    emptyAdapter.ChangeCurveType(kSPCurveBezier);
    ASSERT_NE(dynamic_cast<CSpline*>(empty.GetFunction()), nullptr);
}
