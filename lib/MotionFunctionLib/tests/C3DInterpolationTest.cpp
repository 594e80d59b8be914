/*
 * Checks the linear 3D path together with the key handling of its C3DFunction base: adding,
 * moving, locking, duplicating and removing keys, changing the length and repairing loose ends.
 * The tests build a path from frame and x pairs, act on it, then compare frames, positions and key
 * numbers. Unlike the motion path, a linear path needs no rebuild after a key is added. Warnings
 * raised during a repair are caught by a recorder installed for that one test.
 */
#include "C3DInterpolationPoint.h"
#include "SPO_TestSupport.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <gtest/gtest.h>

namespace {
// Collects the text of warnings so a test can count them. Other message types are dropped, and
// each message is answered with 1.
class WarningRecorder : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType type, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        if (type == Warning)
            warnings.push_back(text);
        return 1;
    }
    std::vector<UT_String> warnings;
};

void Unlock(C3DFunction& f, size_t i)
{
    // Clears the lock flag alone, with no new frame given. An index out of range throws instead of
    // reading past the list.
    f.GetPointList().at(i)->SetLockInTime(false);
}
} // namespace

TEST(C3DPoint, distance_and_interpolation_work_in_double_precision)
{
    const C3DPoint a(0, 0, 0);
    const C3DPoint b(3, 4, 12);
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_DOUBLE_EQ(a.Distance(&b), 13.0);
    C3DPoint mid;
    mid.Interpolate(&a, &b, 0.25);
    // A quarter of (3, 4, 12). These values are exact in float, so plain equality is enough.
    EXPECT_EQ(mid, C3DPoint(0.75f, 1.f, 3.f));
    C3DPoint p(1, 1, 1);
    p.Offset(b);
    p.Subtract(C3DPoint(1, 1, 1));
    EXPECT_EQ(p, b);
}

TEST(C3DInterpolation, positions_run_straight_between_keys_and_hold_after_constant_ones)
{
    auto path = MakePath({{10, 0}, {20, 10}});
    // Halfway between the keys gives half of 10. Outside them the nearest key's position holds,
    // and on a key its own position is returned.
    const struct
    {
        double frame;
        float x;
    } cases[] = {{15, 5}, {5, 0}, {25, 10}, {10, 0}, {20, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(path->ValueAt(c.frame).GetX(), c.x) << "frame " << c.frame;

    path->GetPointList()[0]->SetConstantInterval(true);
    // The hold lasts right up to the next key's frame, where the position jumps.
    EXPECT_EQ(path->ValueAt(19.99).GetX(), 0.f);
    EXPECT_EQ(path->ValueAt(20).GetX(), 10.f);

    C3DInterpolation empty(C3DPoint(1, 2, 3));
    // Without keys the default position given at construction is the answer.
    EXPECT_EQ(empty.ValueAt(4), C3DPoint(1, 2, 3));
}

TEST(C3DInterpolation, keys_are_refused_before_frame_zero_and_on_existing_frames)
{
    auto path = MakePath({{0, 0}, {10, 10}});
    // The 99 is a marker: a refused key must leave the number untouched.
    short n = 99;
    path->AddPoint(false, C3DPoint(1, 1, 1), -1, n, false, false, 0);
    path->AddPoint(false, C3DPoint(1, 1, 1), 10, n, false, false, 0);
    EXPECT_EQ(n, 99);
    EXPECT_EQ(Frames(*path), (std::vector<double>{0, 10}));

    // Close enough to the path: skipped.
    path->AddPoint(false, C3DPoint(5.005f, 0, 0), 5, n, false, true, 0.01);
    // The path is at x = 5 on frame 5, so the offered point is 0.005 away, inside the tolerance of
    // 0.01.
    EXPECT_EQ(path->GetPointList().size(), 2u);

    // This point is 4 away from the path, so it is added. Its lock argument is false, yet the key
    // must come out locked, as the checks below show.
    path->AddPoint(true, C3DPoint(9, 0, 0), 5, n, false, true, 0.01);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Frames(*path), (std::vector<double>{0, 5, 10}));
    // The key behind the inserted one has to be renumbered from 1 to 2.
    EXPECT_EQ(path->GetPointList()[2]->GetPointNumber(), 2);
    EXPECT_TRUE(path->GetPointList()[1]->GetLockedInTime());
    EXPECT_TRUE(path->GetPointList()[1]->GetConstantInterval());
    EXPECT_FALSE(path->IsDirty());
}

TEST(C3DInterpolation, moving_an_unknown_key_reports_frame_minus_one)
{
    auto path = MakePath({{0, 0}, {10, 10}});
    double frame = 3;
    path->MovePoint(7, C3DPoint(), frame);
    // The frame argument carries the result: -1 for an unknown key, otherwise the key's frame.
    EXPECT_EQ(frame, -1.0);
    path->MovePoint(1, C3DPoint(4, 4, 4), frame);
    EXPECT_EQ(frame, 10.0);
    EXPECT_EQ(path->ValueAt(10), C3DPoint(4, 4, 4));
}

TEST(C3DInterpolation, a_new_length_rescales_inner_keys_and_drops_collisions)
{
    auto path = MakePath({{0, 0}, {5, 1}, {10, 2}});
    // Length 6 puts the last key at frame 5, a scale of 5 / 10. The inner key goes from 5 to 2.5
    // and is rounded to 3.
    EXPECT_EQ(path->ChangeDuration(6), 6);
    EXPECT_EQ(Frames(*path), (std::vector<double>{0, 3, 5}));

    auto crowded = MakePath({{0, 0}, {1, 1}, {2, 2}, {10, 3}});
    // The last key goes to frame 2, a scale of 0.2. Frames 1 and 2 become 0.2 and 0.4, both round
    // to 0 and collide with the first key, so they are dropped.
    crowded->ChangeDuration(3);
    EXPECT_EQ(Frames(*crowded), (std::vector<double>{0, 2}));
    EXPECT_EQ(Xs(*crowded), (std::vector<float>{0, 3}));

    // A late first key keeps its frame; keys folded before it go.
    auto late = MakePath({{8, 0}, {9, 1}, {20, 2}});
    // The last key goes to 10, a scale of 0.5. The inner key would land near 4.5, before the first
    // key at 8, and is removed.
    late->ChangeDuration(11);
    EXPECT_EQ(Frames(*late), (std::vector<double>{8, 10}));

    auto one = MakePath({{4, 0}});
    // One key leaves no span to rescale, and the result is 0.
    EXPECT_EQ(one->ChangeDuration(9), 0);
    EXPECT_EQ(path->ChangeDuration(6), 6);
}

TEST(C3DInterpolation, sampling_gives_one_curve_point_per_key_with_a_lead_in)
{
    auto path = MakePath({{4, 1}, {8, 2}});
    path->DiscretizeCurve(false);
    const CDiscretized3DCurve& curve = path->GetDiscretizedCurve();
    // Two keys and a lead-in at frame 0, which carries the first key's position, make three
    // points.
    ASSERT_EQ(curve.GetCurvePointCount(), 3);
    ASSERT_EQ(curve.GetFramePointCount(), 3);
    C3DCurvePoint lead;
    curve.GetCurvePoint(0, lead);
    EXPECT_EQ(lead.time, 0.0);
    EXPECT_EQ(lead.position.GetX(), 1.f);
    EXPECT_EQ(curve.GetFramePointBefore(2), 1u);
    // The index is clamped: of three points the last is 2, so nothing lies after it.
    EXPECT_EQ(curve.GetFramePointAfter(2), 2u);
    C3DPoint p;
    C3DPoint before;
    C3DPoint after;
    // Frame 50 is past the last key, so the last position is returned, with the key before it as
    // the earlier neighbour.
    path->GetBracketedFramePoint(50, p, before, after);
    EXPECT_EQ(p.GetX(), 2.f);
    EXPECT_EQ(before.GetX(), 1.f);
}

TEST(C3DFunction, key_lookups_follow_frames_locks_and_numbers)
{
    auto path = MakePath({{0, 0}, {4, 1}, {9, 2}});
    // Frees the middle key, so the segment lookups below can tell free keys from locked ones.
    Unlock(*path, 1);
    EXPECT_EQ(path->GetKeyPointNumber(4), 1);
    EXPECT_EQ(path->GetKeyPointNumber(4.5), -1);
    // The free key at 4 is passed over, so the segment begins at key 0. Asking for frame 4 itself
    // still finds that key.
    EXPECT_EQ(path->GetSegmentKeyPoint(6), path->GetPointList()[0]);
    EXPECT_EQ(path->GetSegmentKeyPoint(4), path->GetPointList()[1]);
    EXPECT_EQ(path->GetSegmentKeyPoint(-1), nullptr);
    EXPECT_EQ(path->GetNextPoint(4), 2);
    EXPECT_EQ(path->GetPreviousPoint(4), 1);
    EXPECT_EQ(path->GetPreviousPoint(9), -1);
    EXPECT_EQ(path->GetFunctionPoint(3), nullptr);
    EXPECT_EQ(path->GetDuration(), 10);
}

TEST(C3DFunction, locking_in_time_floors_the_frame_and_locking_in_space_keeps_it)
{
    auto path = MakePath({{0, 0}, {5, 1}, {10, 2}});
    path->SetLockedInTime(1, 7.8, false);
    EXPECT_FALSE(path->GetPointList()[1]->GetLockedInTime());
    // The floored frame is an integer, 7.8 to 7, whereas the space lock further down stores 7.8 as
    // given.
    path->SetLockedInTime(1, 7.8, true);
    EXPECT_EQ(path->GetPointList()[1]->GetFrame(), 7.0);
    path->SetLockedInSpace(1, 7.8, true);
    EXPECT_EQ(path->GetPointList()[1]->GetFrame(), 7.8);
    EXPECT_TRUE(path->GetPointList()[1]->GetLockedInSpace());
    EXPECT_TRUE(path->IsDirty());
}

TEST(C3DFunction, making_a_key_moves_an_existing_one_or_declines_on_the_path)
{
    KeyPreferences prefs(true, false);
    auto path = MakePath({{0, 0}, {10, 10}});
    short n = -1;
    // The point lies on the path and frame 5 has no key, so no key is made and -1 is returned.
    EXPECT_EQ(path->MakeKeyPoint(C3DPoint(5, 0, 0), 5, n, true, true, 0.01), -1);
    // Frame 10 has a key, so that key is moved and its number is returned.
    EXPECT_EQ(path->MakeKeyPoint(C3DPoint(7, 0, 0), 10, n, true, true, 0.01), 1);
    EXPECT_EQ(path->ValueAt(10).GetX(), 7.f);
    EXPECT_EQ(path->MakeKeyPoint(C3DPoint(1, 2, 3), 4, n, true, false, 0), 1);
    EXPECT_EQ(path->ValueAt(4), C3DPoint(1, 2, 3));
}

TEST(C3DFunction, duplicating_a_key_copies_the_source_position_to_a_locked_key)
{
    KeyPreferences prefs(true, false);
    auto path = MakePath({{0, 0}, {10, 10}});
    // Frames 4 and 20 both gain a key, which makes the copy number 3. It carries the position x =
    // 4 found at frame 4.
    EXPECT_EQ(path->DuplicatePoint(4, 20, true), 3);
    EXPECT_EQ(Frames(*path), (std::vector<double>{0, 4, 10, 20}));
    EXPECT_EQ(path->ValueAt(20).GetX(), 4.f);
    EXPECT_TRUE(path->GetPointList()[3]->GetLockedInTime());
}

TEST(C3DFunction, removing_keys_renumbers_and_clears_ranges)
{
    auto path = MakePath({{0, 0}, {3, 1}, {5, 2}, {8, 3}});
    // No key has number 9, so the list stays as it is.
    path->RemovePoint(9);
    path->RemovePoint(1);
    EXPECT_EQ(Frames(*path), (std::vector<double>{0, 5, 8}));
    EXPECT_EQ(path->GetPointList()[2]->GetPointNumber(), 2);
    EXPECT_FALSE(path->ClearKeyPoint(6));
    EXPECT_EQ(path->ClearPoints(4, 0), 9);
    // The range starts at 4 and is 4 frames long. It takes the key at 5 but not the one at 8, so
    // its end is exclusive. The result 9 is one past the last key's frame.
    EXPECT_EQ(path->ClearPoints(4, 4), 9);
    EXPECT_EQ(Frames(*path), (std::vector<double>{0, 8}));
}

TEST(C3DFunction, locking_loose_ends_warns_once_and_reports_the_last_frame)
{
    WarningRecorder recorder;
    // The recorder is declared before the setter, so it outlives the handler's installation.
    UT_MsgHandlerSetter setter(&recorder);
    auto path = MakePath({{0, 0}, {10.4, 1}});
    int last = 0;
    EXPECT_FALSE(path->fixMotionPathLooseKeys(last, 0));
    // Both keys are locked, so nothing is repaired and 10.4 is reported as the whole frame 10.
    EXPECT_EQ(last, 10);
    EXPECT_TRUE(recorder.warnings.empty());

    auto loose = MakePath({{0.5, 0}, {10.4, 1}});
    Unlock(*loose, 0);
    Unlock(*loose, 1);
    EXPECT_TRUE(loose->fixMotionPathLooseKeys(last, 0));
    // The ends move outwards to whole frames, the first from 0.5 down to 0 and the last from 10.4
    // up to 11. One warning covers both.
    EXPECT_EQ(Frames(*loose), (std::vector<double>{0, 11}));
    EXPECT_EQ(last, 11);
    EXPECT_EQ(recorder.warnings.size(), 1u);
}

TEST(C3DFunction, fixing_the_ends_adds_locked_copies_in_frame_order)
{
    auto path = MakePath({{1.5, 1}, {4, 2}, {12.5, 3}});
    Unlock(*path, 0);
    Unlock(*path, 2);
    // The free end keys stay where they are. Locked copies go on the whole frames outside them, 1
    // before 1.5 and 13 after 12.5.
    path->FixFunctionEnds(20);
    EXPECT_EQ(Frames(*path), (std::vector<double>{1, 1.5, 4, 12.5, 13}));
    EXPECT_TRUE(path->GetPointList().front()->GetLockedInTime());
    EXPECT_EQ(path->GetPointList().back()->GetX(), 3.f);

    // A scene that ends before the last key: the copy goes to its place.
    auto longer = MakePath({{0, 1}, {4, 2}, {12.5, 3}});
    Unlock(*longer, 2);
    longer->FixFunctionEnds(9);
    // Nine frames end at frame 8, so the copy is inserted there, ahead of the free key at 12.5.
    EXPECT_EQ(Frames(*longer), (std::vector<double>{0, 4, 8, 12.5}));
    auto onKey = MakePath({{0, 1}, {8, 2}, {12.5, 3}});
    Unlock(*onKey, 2);
    onKey->FixFunctionEnds(9);
    // Frame 8 already has a key, so no copy is made.
    EXPECT_EQ(Frames(*onKey), (std::vector<double>{0, 8, 12.5}));
}
