/*
 * Pins down how CSpline places and moves the two handles of a key: segment presets, flattening to
 * a constant, and dragging a handle alone, aligned or mirrored. The tests build small curves,
 * change them through CSpline's own calls and read the handles back through SplineKey.
 * MoveControlPoint names a handle by number: twice the key's index for the left one, plus one for
 * the right, so 2 and 3 belong to key 1.
 */
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
C2DPoint At(const CUIControlPoint* h)
{
    return C2DPoint(h->GetEW(), h->GetNS());
}

void ExpectPoint(const C2DPoint& actual, double frame, double value, const char* what)
{
    EXPECT_NEAR(actual.GetEW(), frame, 1e-9) << what;
    EXPECT_NEAR(actual.GetNS(), value, 1e-9) << what;
}

// Frames and values count as one plane: a handle at (13, 14) on the key (10, 10) has length 5.
double Length(const C2DPoint& handle, const CFunctionPoint* key)
{
    return std::hypot(handle.GetEW() - key->GetFrame(), handle.GetNS() - key->GetValue());
}

// Three keys: (0, 0), (10, 10) and (20, 0). Key 1's handles are given.
std::unique_ptr<CSpline> ThreeKeys(C2DPoint left, C2DPoint right)
{
    // The constructor makes the two end keys. Index 1 is the middle key only after AddPoint, so
    // the handles are set last.
    auto f = std::make_unique<CSpline>(0.f, 0, 0.0, 20, 0.0, true);
    f->AddPoint(true, false, 10, 10, false);
    SetHandles(*f, 1, left, right);
    return f;
}
} // namespace

TEST(SplineHandleEditing, presets_set_the_handles_of_a_segment)
{
    // The segment runs from (0, 0) to (12, 60), so each rule shows in the numbers: preset 0 puts
    // the handles at thirds of the straight line, (4, 20) and (8, 40), while preset 6 keeps them
    // on the keys' own frames at half the rise, 30.
    const struct
    {
        short preset;
        C2DPoint out, in;
    } cases[] = {
        {0, {4, 20}, {8, 40}},   {1, {3, 0}, {9, 60}},   {2, {6, 0}, {6, 60}},   {3, {0, 60}, {1.2, 60}},
        {4, {10.8, 0}, {12, 0}}, {5, {0, 15}, {12, 45}}, {6, {0, 30}, {12, 30}},
    };
    for (const auto& c : cases) {
        CSpline f(0.f, 0, 0.0, 12, 60.0, false);
        f.ReshapeOneSegment(0, c.preset);
        ExpectPoint(At(SplineKey(f, 0)->GetRightControlPoint()), c.out.GetEW(), c.out.GetNS(), "out");
        ExpectPoint(At(SplineKey(f, 1)->GetLeftControlPoint()), c.in.GetEW(), c.in.GetNS(), "in");
        // The outer handles shape nothing and stay.
        ExpectPoint(At(SplineKey(f, 0)->GetLeftControlPoint()), -4, 0, "outer");
    }
}

TEST(SplineHandleEditing, one_segment_presets_find_the_segment_by_key_number)
{
    CSpline f(0.f, 0, 0.0, 12, 60.0, false);
    f.AddPoint(true, false, 24, 0, false);
    // The last key names the segment that ends at it.
    f.ReshapeOneSegment(2, 0);
    ExpectPoint(At(SplineKey(f, 1)->GetRightControlPoint()), 16, 40, "last segment");
    ExpectPoint(At(SplineKey(f, 2)->GetLeftControlPoint()), 20, 20, "last segment");

    const C2DPoint before = At(SplineKey(f, 0)->GetRightControlPoint());
    // Neither an unknown key number nor an unknown preset may change a handle.
    f.ReshapeOneSegment(7, 0);
    f.ReshapeOneSegment(0, 42);
    EXPECT_EQ(At(SplineKey(f, 0)->GetRightControlPoint()), before);

    f.Reshape(6);
    ExpectPoint(At(SplineKey(f, 0)->GetRightControlPoint()), 0, 30, "first");
    ExpectPoint(At(SplineKey(f, 2)->GetLeftControlPoint()), 24, 30, "second");

    CSpline single(0.f, 3, 5.0);
    // A single key has no segment to shape, so its handle stays on the key at (3, 5).
    single.ReshapeOneSegment(0, 0);
    ExpectPoint(At(SplineKey(single, 0)->GetRightControlPoint()), 3, 5, "single");
}

TEST(SplineHandleEditing, flattening_keeps_the_outer_handles)
{
    CSpline f(0.f, 0, 0.0, 12, 60.0, false);
    f.AddPoint(false, false, 24, 0, true);
    SetHandles(f, 0, {-3, 7}, {4, 0});
    SplineKey(f, 2)->GetRightControlPoint()->SetPoint(27, -9);
    f.ReshapeConstant(5);
    EXPECT_EQ(Values(f), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(SplineKey(f, 0)->GetLeftControlPoint()->GetNS(), 7);
    EXPECT_EQ(SplineKey(f, 2)->GetRightControlPoint()->GetNS(), -9);
    // The samples cover both segments: an inner handle left at its old height would bend the curve
    // away from 5 even with every key at 5.
    for (double frame : {1.0, 6.5, 13.0, 23.0})
        EXPECT_NEAR(f.ValueAt(frame), 5.0, 1e-9) << "frame " << frame;

    // Keys 1 and 2 and the handles between them go to 8. The left handle of key 1 shapes the
    // segment before it and stays at 5.
    f.ReshapeConstantOneSegment(1, 8);
    EXPECT_EQ(Values(f), (std::vector<double>{5, 8, 8}));
    EXPECT_EQ(SplineKey(f, 1)->GetRightControlPoint()->GetNS(), 8);
    EXPECT_EQ(SplineKey(f, 2)->GetLeftControlPoint()->GetNS(), 8);
    EXPECT_EQ(SplineKey(f, 1)->GetLeftControlPoint()->GetNS(), 5);
    // Here the last key names no segment, unlike in ReshapeOneSegment, so nothing changes.
    f.ReshapeConstantOneSegment(2, 1);
    EXPECT_EQ(Values(f), (std::vector<double>{5, 8, 8}));
}

TEST(SplineHandleEditing, a_handle_moving_alone_stops_at_its_time_bound)
{
    auto owned = ThreeKeys({8, 10}, {12, 10});
    CSpline& f = *owned;
    // Frame 16 becomes the bound for key 1's right handle. Only time is limited: a request for
    // (30, 50) ends at (16, 50).
    SplineKey(f, 2)->GetLeftControlPoint()->SetPoint(16, 0);
    // Right handle of key 1 (id 3) past the next key's left handle.
    ExpectPoint(f.MoveControlPoint(3, CFunctionBase::kPointModeG0, 30, 50), 16, 50, "result");
    ExpectPoint(At(SplineKey(f, 1)->GetRightControlPoint()), 16, 50, "handle");
    ExpectPoint(At(SplineKey(f, 1)->GetLeftControlPoint()), 8, 10, "other");
    // A left handle does not pass its own key.
    ExpectPoint(f.MoveControlPoint(2, CFunctionBase::kPointModeG0, 11, -5), 10, -5, "left");
}

TEST(SplineHandleEditing, an_aligned_move_keeps_both_handles_on_one_line_through_the_key)
{
    auto owned = ThreeKeys({8, 10}, {13, 14});
    CSpline& f = *owned;
    const CFunctionPoint* key = f.GetPointList()[1];
    const double otherLength = Length({13, 14}, key);
    f.MoveControlPoint(2, CFunctionBase::kPointModeG1, 7, 12);
    const C2DPoint left = At(SplineKey(f, 1)->GetLeftControlPoint());
    const C2DPoint right = At(SplineKey(f, 1)->GetRightControlPoint());
    ExpectPoint(left, 7, 12, "moved");
    EXPECT_NEAR(Length(right, key), otherLength, 1e-9);
    // Opposite directions: the cross product is 0 and the dot product negative.
    const double lx = left.GetEW() - 10, ly = left.GetNS() - 10;
    const double rx = right.GetEW() - 10, ry = right.GetNS() - 10;
    EXPECT_NEAR(lx * ry - ly * rx, 0.0, 1e-9);
    EXPECT_LT(lx * rx + ly * ry, 0.0);

    // The time bound of the other handle shortens it along its line.
    SplineKey(f, 2)->GetLeftControlPoint()->SetPoint(11, 0);
    // The left handle now lies (-2, 4) from the key, so the line falls 2 per frame. At its length
    // of 5 the right handle would reach about frame 12.24; the bound at 11 allows one frame, which
    // gives the value 10 - 2 = 8.
    f.MoveControlPoint(2, CFunctionBase::kPointModeG1, 8, 14);
    ExpectPoint(At(SplineKey(f, 1)->GetRightControlPoint()), 11, 8, "slid");
}

TEST(SplineHandleEditing, a_mirrored_move_gives_both_handles_the_shorter_length)
{
    // Handle lengths 2 (left) and 5 (right).
    auto owned = ThreeKeys({8, 10}, {15, 10});
    CSpline& f = *owned;
    // The moved handle becomes 3 long while the other was 5, so the right one shrinks to 3 and
    // lands on frame 13.
    const C2DPoint result = f.MoveControlPoint(2, CFunctionBase::kPointModeC1, 7, 10);
    ExpectPoint(result, 7, 10, "result");
    ExpectPoint(At(SplineKey(f, 1)->GetLeftControlPoint()), 7, 10, "left");
    ExpectPoint(At(SplineKey(f, 1)->GetRightControlPoint()), 13, 10, "right");

    // A mirror image cut short by the next key's handle shortens both.
    SplineKey(f, 2)->GetLeftControlPoint()->SetPoint(12, 0);
    // The mirror image of (6, 6) is (14, 14), past the bound at 12. The right handle stops two
    // frames from the key and the left one comes back to frame 8, so the two frames add up to 20.
    f.MoveControlPoint(2, CFunctionBase::kPointModeC1, 6, 6);
    const C2DPoint left = At(SplineKey(f, 1)->GetLeftControlPoint());
    const C2DPoint right = At(SplineKey(f, 1)->GetRightControlPoint());
    const CFunctionPoint* key = f.GetPointList()[1];
    EXPECT_NEAR(Length(left, key), Length(right, key), 1e-5);
    EXPECT_NEAR(right.GetEW(), 12.0, 1e-5);
    EXPECT_NEAR(left.GetEW() + right.GetEW(), 20.0, 1e-5);
}

TEST(SplineHandleEditing, end_keys_move_their_handles_alone_in_every_mode)
{
    for (auto mode :
         {CFunctionBase::kPointModeG1, CFunctionBase::kPointModeC1, CFunctionBase::enPointMode(7)}) {
        auto owned = ThreeKeys({8, 10}, {12, 10});
        CSpline& f = *owned;
        // This handle is not in line with (4, 4) through the key, so an aligned or mirrored move
        // would turn it.
        SplineKey(f, 0)->GetLeftControlPoint()->SetPoint(-2, 3);
        f.MoveControlPoint(1, mode, 4, 4);
        ExpectPoint(At(SplineKey(f, 0)->GetRightControlPoint()), 4, 4, "moved");
        ExpectPoint(At(SplineKey(f, 0)->GetLeftControlPoint()), -2, 3, "other");
    }
}

TEST(SplineHandleEditing, unknown_identifiers_and_near_misses_find_nothing)
{
    auto owned = ThreeKeys({8, 10}, {12, 10});
    CSpline& f = *owned;
    const std::vector<double> values = Values(f);
    // Three keys have handles 0 to 5, so 17 matches none and the result is (-1, -1).
    EXPECT_EQ(f.MoveControlPoint(17, CFunctionBase::kPointModeC1, 1, 1), C2DPoint(-1, -1));
    EXPECT_EQ(At(SplineKey(f, 1)->GetLeftControlPoint()), C2DPoint(8, 10));
    EXPECT_EQ(Values(f), values);
    // A position 0.05 off on both axes still finds the handle, but 0.1 off on just one does not; 0
    // is the answer for a miss.
    EXPECT_EQ(f.GetControlPointID(12.05, 9.95), 3);
    EXPECT_EQ(f.GetControlPointID(12.1, 10), 0);
    EXPECT_EQ(f.GetControlPointID(12, 9.9), 0);
    EXPECT_EQ(f.GetControlPoint(3), SplineKey(f, 1)->GetRightControlPoint());
}
