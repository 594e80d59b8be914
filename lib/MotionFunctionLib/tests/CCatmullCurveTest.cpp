/*
 * Checks the motion path: its curve through the keys, the timing its velocity function gives it,
 * and the rebuild that turns both into samples. Edits mark a path dirty. Asking for a position
 * rebuilds it when samples are needed, while tests that look at the samples or at re-timed free
 * keys call DiscretizeCurve themselves first. Most tests share one velocity box, whose function is
 * set before the path is sampled. Expected positions come from the Hermite formula or from plain
 * proportions of distance and time.
 */
#include "CCatmullCurve.h"
#include "CCatmullPoint.h"
#include "CFunctionBox.h"
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
// One key of a test path. Keys are locked in time unless a test says otherwise, so the free ones
// stand out in the lists.
struct PathKey
{
    double frame;
    C3DPoint position;
    bool locked = true;
};

// Motion paths timed by a velocity function that rises linearly from 0 at
// frame 0 to 100 at the last frame given; new keys get tension 1.
class CatmullFixture : public ::testing::Test
{
protected:
    void SetVelocity(short lastFrame)
    {
        // Replaces the function inside the box. Paths are given the box's address, so the box
        // itself must stay in place and outlive them.
        m_velocity.SetFunction(std::make_unique<CInterpolation>(0.f, 0, 0.0, lastFrame, 100.0));
    }

    std::unique_ptr<CCatmullCurve> MakePath(const std::vector<PathKey>& keys, CFunctionBox* velocity)
    {
        auto path = std::make_unique<CCatmullCurve>(C3DPoint(), velocity);
        for (const PathKey& k : keys) {
            short n = -1;
            // The tolerance check is off, so a key is not skipped for lying on the path so far.
            // Its number is not needed here.
            path->AddPoint(false, k.position, k.frame, n, k.locked, false, 0.0);
        }
        return path;
    }

    CCatmullPoint* Key(CCatmullCurve& path, size_t i)
    {
        // Holds as long as the path's keys are CCatmullPoint objects, which the cast itself does
        // not check.
        return static_cast<CCatmullPoint*>(path.GetPointList().at(i));
    }

    C3DCurvePoint CurvePoint(CCatmullCurve& path, int i)
    {
        C3DCurvePoint p;
        // A missing sample fails the test but does not stop it, since a function that returns a
        // value cannot use the ASSERT form.
        EXPECT_TRUE(path.GetDiscretizedCurve().GetCurvePoint(i, p)) << "curve point " << i;
        return p;
    }

    // Supplies tension 1 to new keys. Tests that need curved segments have to set another tension
    // on the keys.
    TCBPreferences m_tcb{1.f, 0.f, 0.f};
    CFunctionBox m_velocity;
};

void ExpectNear(const C3DPoint& actual, const C3DPoint& expected, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
    EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}
} // namespace

TEST_F(CatmullFixture, end_tangents_are_zero_and_a_linear_velocity_follows_the_arc_length)
{
    SetVelocity(10);
    // With both end tangents zero, tension has nothing to scale, so the three values must give the
    // same curve.
    for (float tension : {-1.f, 0.f, 0.5f}) {
        auto path = MakePath({{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(10, 0, 0)}}, &m_velocity);
        Key(*path, 0)->SetTension(tension);
        Key(*path, 1)->SetTension(tension);
        path->DiscretizeCurve(false);
        // n = min(2 x 10, 40) = 20 steps: 19 inner samples and the end key.
        ASSERT_EQ(path->GetDiscretizedCurve().GetCurvePointCount(), 21);
        for (int j = 1; j < 20; ++j) {
            const double s = j / 20.0;
            // With zero tangents the Hermite curve reduces to 3s² - 2s³. At s = 0.25 that is
            // 0.1875 - 0.03125 = 0.15625, so x is 1.5625.
            EXPECT_NEAR(CurvePoint(*path, j).position.GetX(), 10 * (3 * s * s - 2 * s * s * s), 1e-4);
        }
        // One entry per whole frame from 0 to 10. The samples bunch up near the ends, but timing
        // by distance still puts frame 3 at x = 3.
        EXPECT_EQ(path->GetDiscretizedCurve().GetFramePointCount(), 11);
        for (int frame = 0; frame <= 10; ++frame)
            ExpectNear(path->ValueAt(frame), C3DPoint(float(frame), 0, 0), 1e-3);
        ExpectNear(path->ValueAt(2.5), C3DPoint(2.5f, 0, 0), 1e-3);
    }
}

TEST_F(CatmullFixture, zero_tension_continuity_and_bias_on_even_keys_give_catmull_rom_tangents)
{
    SetVelocity(20);
    auto path =
        MakePath({{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(10, 0, 0)}, {20, C3DPoint(10, 10, 0)}}, &m_velocity);
    // Replaces the fixture's tension 1, under which the tangents would vanish and the path would
    // run straight.
    for (size_t i = 0; i < 3; ++i)
        Key(*path, i)->SetTCB(0.f, 0.f, 0.f);
    // At s = 0.5 the Hermite weights are 1/2 for each key, 1/8 for R1 and -1/8 for R2. Segment 0
    // gives x = 5 - 5/8 = 4.375 and y = -5/8. Segment 1 gives x = 10 + 5/8 and y = 5 + 5/8.
    path->DiscretizeCurve(false);
    // Segment 0: R1 = 0 (first key), R2 = (key 2 - key 0) / 2 = (5, 5, 0);
    // the Hermite point at s = 0.5 is sample 10 of 20.
    ExpectNear(CurvePoint(*path, 10).position, C3DPoint(4.375f, -0.625f, 0));
    // Segment 1 at s = 0.5: R1 = (5, 5, 0), R2 = 0.
    ExpectNear(CurvePoint(*path, 30).position, C3DPoint(10.625f, 5.625f, 0));
}

TEST_F(CatmullFixture, a_late_first_key_holds_its_position_from_frame_zero)
{
    SetVelocity(14);
    auto path = MakePath({{4, C3DPoint(1, 2, 3)}, {14, C3DPoint(11, 2, 3)}}, &m_velocity);
    // Covers whole and half frames, since the two are read from the frame table in different ways.
    for (double frame : {0.0, 1.0, 2.5, 3.0, 4.0})
        EXPECT_EQ(path->ValueAt(frame), C3DPoint(1, 2, 3)) << "frame " << frame;
    path->DiscretizeCurve(false);
    C3DCurvePoint leadIn = CurvePoint(*path, 0);
    // The point at time 0 is marked as held, so nothing is blended between it and the key at frame
    // 4.
    EXPECT_TRUE(leadIn.constantFollows);
    EXPECT_EQ(leadIn.time, 0.0);
    EXPECT_EQ(path->ValueAt(14), C3DPoint(11, 2, 3));
    EXPECT_GT(path->ValueAt(9).GetX(), 1.f);
}

TEST_F(CatmullFixture, a_constant_interval_holds_until_the_next_locked_key)
{
    SetVelocity(30);
    auto path = MakePath(
        {{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(5, 5, 0)}, {20, C3DPoint(9, 9, 9)}, {30, C3DPoint(20, 0, 0)}},
        &m_velocity);
    // The key is chosen by its number, 1. The hold then covers frames 10 up to, but not including,
    // 20.
    path->SetConstantInterval(1, 0.0, true);
    // Exact equality is intended: a held frame must return the key's own position, not a blend
    // that comes close to it.
    for (int frame = 10; frame < 20; ++frame)
        EXPECT_EQ(path->ValueAt(frame), C3DPoint(5, 5, 0)) << "frame " << frame;
    EXPECT_EQ(path->ValueAt(15.5), C3DPoint(5, 5, 0));
    EXPECT_EQ(path->ValueAt(20), C3DPoint(9, 9, 9));
    // The hold belongs to key 1 alone, so the path moves again after frame 20.
    EXPECT_NE(path->ValueAt(25), C3DPoint(9, 9, 9));
}

TEST_F(CatmullFixture, free_keys_are_retimed_on_every_rebuild_and_locked_keys_stay)
{
    SetVelocity(20);
    // The middle key is entered at frame 3, but that is a provisional value, as the key is free.
    auto path = MakePath({{0, C3DPoint(0, 0, 0)}, {3, C3DPoint(10, 0, 0), false}, {20, C3DPoint(20, 0, 0)}},
                         &m_velocity);
    path->DiscretizeCurve(false);
    // The key lies 10 along a path of length 20, half the distance, and the linear velocity
    // reaches half at frame 10. The small tolerance allows for timing read from samples.
    EXPECT_NEAR(path->GetPointList()[1]->GetFrame(), 10.0, 0.05);

    double frame = 0.0;
    // Now the key is 5 along the same 20, a quarter of the distance, so the next rebuild should
    // time it at frame 5.
    path->MovePoint(1, C3DPoint(5, 0, 0), frame);
    path->DiscretizeCurve(false);
    EXPECT_NEAR(path->GetPointList()[1]->GetFrame(), 5.0, 0.05);
    EXPECT_EQ(Frames(*path).front(), 0.0);
    EXPECT_EQ(Frames(*path).back(), 20.0);
    ExpectNear(path->ValueAt(5), C3DPoint(5, 0, 0), 0.05);
}

TEST_F(CatmullFixture, constant_z_keeps_the_depth_of_each_segments_first_key)
{
    SetVelocity(10);
    auto path = MakePath({{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(10, 0, 10)}}, &m_velocity);
    path->SetConstantZ(true);
    // Between the keys the depth stays at the first key's 0. The second key's depth of 10 appears
    // on its own frame.
    for (int frame = 1; frame < 10; ++frame)
        EXPECT_EQ(path->ValueAt(frame).GetZ(), 0.f) << "frame " << frame;
    EXPECT_EQ(path->ValueAt(10).GetZ(), 10.f);
    path->SetConstantZ(false);
    // Switching the setting back has to reach the samples too, or frame 5 would still show depth
    // 0.
    EXPECT_GT(path->ValueAt(5).GetZ(), 0.f);
}

TEST_F(CatmullFixture, a_flat_velocity_function_steps_through_the_samples)
{
    // The function stays at 50, so it has no rise that could turn a frame into a share of the
    // distance.
    m_velocity.SetFunction(std::make_unique<CInterpolation>(0.f, 0, 50.0, 10, 50.0));
    auto path = MakePath({{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(10, 0, 0)}}, &m_velocity);
    path->DiscretizeCurve(false);
    const CDiscretized3DCurve& curve = path->GetDiscretizedCurve();
    for (int frame = 0; frame <= 10; ++frame) {
        // The sample at or last before the frame, not a blend of two.
        int at = 0;
        // Later matches overwrite earlier ones, so of several samples at the same time the last
        // one counts.
        for (int c = 0; c < curve.GetCurvePointCount(); ++c)
            if (CurvePoint(*path, c).time <= frame)
                at = c;
        EXPECT_EQ(path->ValueAt(frame), CurvePoint(*path, at).position) << "frame " << frame;
    }
}

TEST_F(CatmullFixture, a_path_without_a_velocity_function_is_timed_by_arc_length)
{
    CFunctionBox empty;
    // No box at all and a box without a function must behave alike.
    for (CFunctionBox* box : {static_cast<CFunctionBox*>(nullptr), &empty}) {
        auto path =
            MakePath({{0, C3DPoint(0, 0, 0)}, {3, C3DPoint(10, 0, 0), false}, {20, C3DPoint(20, 0, 0)}}, box);
        // Length 20 over 20 frames means one unit per frame, so x equals the frame number, at half
        // frames as well.
        ExpectNear(path->ValueAt(5), C3DPoint(5, 0, 0), 1e-3);
        ExpectNear(path->ValueAt(12.5), C3DPoint(12.5f, 0, 0), 1e-3);
        EXPECT_NEAR(path->GetPointList()[1]->GetFrame(), 10.0, 0.05);
        EXPECT_EQ(path->GetVelocity(), nullptr);
    }
}

TEST_F(CatmullFixture, adding_keys_refuses_taken_frames_and_points_already_on_the_path)
{
    SetVelocity(10);
    auto path = MakePath({{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(10, 0, 0)}}, &m_velocity);
    // As a marker, 99 shows whether a refused key wrote its number.
    short n = 99;
    path->AddPoint(false, C3DPoint(3, 3, 3), 10, n, true, false, 0.0);
    EXPECT_EQ(n, 99);
    // By symmetry the path is at x = 5 on frame 5, so this point is 0.001 away and within
    // tolerance.
    path->AddPoint(false, C3DPoint(5.001f, 0, 0), 5, n, true, true, 0.01);
    EXPECT_EQ(path->GetPointList().size(), 2u);

    // Four units off the path, so the tolerance no longer stops it. It asks for a held, free key.
    path->AddPoint(true, C3DPoint(5, 4, 0), 5, n, false, true, 0.01);
    EXPECT_EQ(n, 1);
    // Numbers must match positions in the list after an insertion in the middle.
    for (short i = 0; i < 3; ++i)
        EXPECT_EQ(path->GetPointList()[size_t(i)]->GetPointNumber(), i);
    const CCatmullPoint* added = Key(*path, 1);
    // The lock argument is respected here, whereas the linear path locks such a key anyway.
    EXPECT_FALSE(added->GetLockedInTime());
    EXPECT_TRUE(added->GetConstantInterval());
    EXPECT_EQ(added->GetTension(), 1.f);
    EXPECT_TRUE(path->IsDirty());

    // No lower bound on the frame.
    path->AddPoint(false, C3DPoint(-1, 0, 0), -4, n, true, false, 0.0);
    // The new key sorts before the one at frame 0 and becomes number 0.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(path->ValueAt(-10), C3DPoint(-1, 0, 0));
    EXPECT_EQ(path->ValueAt(-4), C3DPoint(-1, 0, 0));
    const float x = path->ValueAt(-2).GetX();
    // Between the keys at -4 and 0 the test asks only that x lies strictly between their values,
    // not for an exact position.
    EXPECT_TRUE(x > -1.f && x < 0.f) << x;
    EXPECT_EQ(path->ValueAt(0), C3DPoint(0, 0, 0));
}

TEST_F(CatmullFixture, positions_outside_the_keys_fill_before_and_after)
{
    SetVelocity(10);
    // The neighbours start at 9, so a call that fails to fill them is noticed.
    C3DPoint before(9, 9, 9);
    C3DPoint after(9, 9, 9);
    CCatmullCurve empty(C3DPoint(1, 2, 3), &m_velocity);
    EXPECT_EQ(empty.ValueAt(4, false, &before, &after), C3DPoint(1, 2, 3));
    // Without keys the neighbours are set to the origin, not to the path's default position (1, 2,
    // 3).
    EXPECT_EQ(before, C3DPoint());
    EXPECT_EQ(after, C3DPoint());

    CCatmullCurve path(C3DPoint(), 2, C3DPoint(1, 1, 1), 8, C3DPoint(5, 5, 5), &m_velocity, true);
    EXPECT_EQ(path.ValueAt(0, false, &before, &after), C3DPoint(1, 1, 1));
    // Ahead of the first key there is no earlier one, so that key stands in as its own neighbour.
    // The last key does the same past the end.
    EXPECT_EQ(before, C3DPoint(1, 1, 1));
    EXPECT_EQ(path.ValueAt(30, false, &before, &after), C3DPoint(5, 5, 5));
    EXPECT_EQ(after, C3DPoint(5, 5, 5));
    EXPECT_TRUE(path.IsDepthLocked());
}

TEST_F(CatmullFixture, a_stale_path_answers_locked_key_frames_without_rebuilding)
{
    SetVelocity(20);
    auto path =
        MakePath({{0, C3DPoint(0, 0, 0)}, {10, C3DPoint(4, 0, 0)}, {20, C3DPoint(20, 0, 0)}}, &m_velocity);
    // Frame 10 has a locked key, whose position no rebuild can change, so it is answered from the
    // key and the path stays dirty.
    EXPECT_EQ(path->ValueAt(10), C3DPoint(4, 0, 0));
    EXPECT_TRUE(path->IsDirty());
    // No key sits on frame 5, so samples are needed. The call is made for the rebuild it triggers,
    // and its result is ignored.
    path->ValueAt(5);
    EXPECT_FALSE(path->IsDirty());
}

TEST_F(CatmullFixture, held_and_coincident_free_keys_keep_rising_frames_and_reload)
{
    SetVelocity(30);
    // Two free keys after a constant key, and two free keys on one spot.
    auto path = MakePath({{0, C3DPoint(0, 0, 0)},
                          {1, C3DPoint(1, 0, 0), false},
                          {2, C3DPoint(2, 0, 0), false},
                          {10, C3DPoint(5, 0, 0)},
                          {11, C3DPoint(7, 0, 0), false},
                          {12, C3DPoint(7, 0, 0), false},
                          {30, C3DPoint(20, 0, 0)}},
                         &m_velocity);
    path->SetConstantInterval(0, 0.0, true);
    path->DiscretizeCurve(false);
    const std::vector<double> frames = Frames(*path);
    // Strictly rising frames are required even where timing alone would give equal ones: inside
    // the held stretch and for the two keys on one spot.
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_LT(frames[i - 1], frames[i]) << "key " << i;
    // The first free key in the held stretch sits almost on the held key's frame 0, yet above it
    // by the check before.
    EXPECT_NEAR(frames[1], 0.0, 1e-9);
    EXPECT_EQ(path->ValueAt(5), C3DPoint(0, 0, 0));

    DB_MemFile file;
    CPersistentStore writer(file, true);
    ASSERT_TRUE(path->StoreObject(writer));
    // Goes back to the start of the file so the reader finds what was just written.
    file.Reset();
    CPersistentStore reader(file, true);
    // The loaded object belongs to the caller, so it is owned here, and the cast below only
    // borrows it.
    std::unique_ptr<CPersistentObjBase> read(reader.LoadDynamic());
    auto* copy = dynamic_cast<CCatmullCurve*>(read.get());
    ASSERT_NE(copy, nullptr);
    // Compared exactly: rounding on the way through the file could make the tightly packed frames
    // equal.
    EXPECT_EQ(Frames(*copy), frames);
}

TEST_F(CatmullFixture, copies_from_points_make_a_catmull_rom_spline_with_preference_ends)
{
    // Built with neither keys nor a velocity box, so whatever is checked below comes from the copy
    // call.
    CCatmullCurve path;
    const std::vector<C3DPoint> positions{C3DPoint(0, 0, 0), C3DPoint(1, 0, 0), C3DPoint(2, 1, 0),
                                          C3DPoint(3, 1, 0)};
    path.MakeCopyFromPoints(positions, 5, 10, &m_velocity);
    ASSERT_EQ(path.GetPointList().size(), 4u);
    // The four positions are placed one frame apart from frame 5 on.
    EXPECT_EQ(Frames(path), (std::vector<double>{5, 6, 7, 8}));
    // The end keys take tension 1 from the fixture's preferences, while the inner ones get 0,
    // which gives them Catmull-Rom tangents.
    EXPECT_EQ(Key(path, 0)->GetTension(), 1.f);
    EXPECT_EQ(Key(path, 1)->GetTension(), 0.f);
    EXPECT_EQ(Key(path, 2)->GetTension(), 0.f);
    EXPECT_EQ(Key(path, 3)->GetTension(), 1.f);
    EXPECT_TRUE(Key(path, 2)->GetLockedInTime());
    EXPECT_TRUE(Key(path, 2)->GetLockedInSpace());
    EXPECT_EQ(path.GetVelocityBox(), &m_velocity);
    EXPECT_TRUE(path.IsDirty());
}

TEST_F(CatmullFixture, duplicates_and_copies_keep_keys_settings_and_velocity)
{
    SetVelocity(10);
    CCatmullCurve path(C3DPoint(1, 1, 1), 0, C3DPoint(0, 0, 0), 10, C3DPoint(10, 0, 0), &m_velocity, false);
    // Values that differ from the fixture's defaults, so a copy that merely made new keys would be
    // caught.
    Key(path, 1)->SetTCB(0.25f, 0.5f, -0.5f);
    path.SetFunctionResolution(12);
    path.SetConstantZ(true);
    // Builds the original first, so the dirty flag found on the copy cannot have been carried over
    // from it.
    path.DiscretizeCurve(false);

    std::unique_ptr<C3DFunction> full(path.Duplicate(true));
    auto* copy = dynamic_cast<CCatmullCurve*>(full.get());
    ASSERT_NE(copy, nullptr);
    // The very same function object is expected, so the copy shares the original's timing.
    EXPECT_EQ(copy->GetVelocity(), m_velocity.GetFunction());
    EXPECT_EQ(copy->GetFunctionResolution(), 12);
    EXPECT_TRUE(copy->IsConstantZ());
    EXPECT_TRUE(copy->IsDirty());
    EXPECT_EQ(Key(*copy, 1)->GetBias(), -0.5f);
    EXPECT_EQ(copy->getDefaultValue(), C3DPoint(1, 1, 1));
    ExpectNear(copy->ValueAt(6), path.ValueAt(6));

    // Passing false leaves out the keys and the velocity box, but settings such as constant Z
    // still come along.
    std::unique_ptr<C3DFunction> bare(path.Duplicate(false));
    auto* empty = dynamic_cast<CCatmullCurve*>(bare.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetPointList().empty());
    EXPECT_EQ(empty->GetVelocityBox(), nullptr);
    EXPECT_TRUE(empty->IsConstantZ());

    // Keys of a linear path become motion-path keys.
    C3DInterpolation linear(C3DPoint(), 0, C3DPoint(0, 0, 0), 10, C3DPoint(10, 10, 0), false);
    // The source holds keys of another type, so they are converted, and the tension they lack
    // comes from the preferences. The copy's earlier keys are replaced.
    copy->MakeCopy(&linear);
    ASSERT_EQ(copy->GetPointList().size(), 2u);
    ASSERT_NE(dynamic_cast<CCatmullPoint*>(copy->GetPointList()[1]), nullptr);
    EXPECT_EQ(Key(*copy, 1)->GetTension(), 1.f);
    EXPECT_EQ(copy->ValueAt(10), C3DPoint(10, 10, 0));
}

TEST_F(CatmullFixture, moving_and_holding_keys_by_number)
{
    SetVelocity(10);
    CCatmullCurve path(C3DPoint(), 0, C3DPoint(0, 0, 0), 10, C3DPoint(10, 0, 0), &m_velocity, false);
    // A rebuilt path to start from, so the dirty flag checked below must come from the move.
    path.DiscretizeCurve(false);
    double frame = 0.0;
    path.MovePoint(1, C3DPoint(3, 4, 5), frame);
    // The locked key keeps its frame, which replaces the 0 passed in.
    EXPECT_EQ(frame, 10.0);
    EXPECT_TRUE(path.IsDirty());
    EXPECT_EQ(path.ValueAt(10), C3DPoint(3, 4, 5));
    path.MovePoint(7, C3DPoint(1, 1, 1), frame);
    EXPECT_EQ(frame, -1.0);
    // No key has number 7, so this call must be ignored.
    path.SetConstantInterval(7, 0.0, true);
    path.SetConstantInterval(0, 0.0, true);
    EXPECT_TRUE(path.GetPointList()[0]->GetConstantInterval());
    // Frame 9 is the last whole frame before the next key, and the hold still applies there.
    EXPECT_EQ(path.ValueAt(9), C3DPoint(0, 0, 0));
}

TEST_F(CatmullFixture, a_free_last_key_at_a_fractional_frame_is_reached_at_the_frame_before)
{
    SetVelocity(11);
    // The last key is free and lies between two whole frames, at 10.5.
    auto path = MakePath({{0, C3DPoint(0, 0, 0)}, {10.5, C3DPoint(10, 0, 0), false}}, &m_velocity);
    // Whole frame 10 already shows the end position, and so does the stretch from there to the
    // key's own frame.
    EXPECT_EQ(path->ValueAt(10), C3DPoint(10, 0, 0));
    EXPECT_EQ(path->ValueAt(10.25), C3DPoint(10, 0, 0));
    EXPECT_EQ(path->ValueAt(10.5), C3DPoint(10, 0, 0));
    // Half a frame before 10 the path is still on its way, so the end is not reached any sooner.
    EXPECT_LT(path->ValueAt(9.5).GetX(), 10.f);
}
