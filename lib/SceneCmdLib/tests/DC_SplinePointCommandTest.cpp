// The motion-path point commands and the key command of the rotation,
// pivot and scale functions: each change and its undo, exactly, point
// numbers included; indexes out of range change nothing.

#include "DC_AddSplinePointCommand.h"
#include "DC_DeleteSplinePointCommand.h"
#include "DC_TestScene.h"
#include "DC_UpdateSplineCommand.h"
#include "DC_UpdateSplinePointCommand.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <memory>

using PointCmd = DC_UpdateSplinePointCommand;
using PointData = DC_UpdateSplinePointCommand::splinePointData_t;
using KeyCmd = DC_UpdateSplineCommand;
using KeyData = DC_UpdateSplineCommand::unSplineData_t;
using Notif = AS_DopeSheetUpdateData;

// Frames given to the commands count from the start of the scene, while the peg's functions count
// from the peg's own start at 10: command frame 14 is path frame 4. The motion path starts with
// points 0, 1 and 2 at path frames 0, 8 and 19.
class DC_SplinePoints : public ::testing::Test
{
protected:
    AS_PegLevelObj& Peg() { return *m_scene.peg; }
    // Looked up again on each call, so a test does not hold on to a function object that a command
    // may replace.
    C3DFunction& Path() { return *Peg().GetPegMotionPath(); }
    UT_String Text(const char* id) { return UT_LoadString(UT_String(id), "SceneCmd_Strings"); }
    // Executes through the undo manager; the last announcement's kind.
    int RunAndAnnounced(UT_Command& command, const UT_String& label)
    {
        m_scene.hub.records.clear();
        EXPECT_TRUE(m_scene.Undo().ExecuteCommand(&command, label));
        EXPECT_EQ(m_scene.hub.records.size(), 1u);
        // A non-void function cannot use the ASSERT macros, so the empty list is handled here; -1
        // then fails the caller's comparison with the expected kind.
        return m_scene.hub.records.empty() ? -1 : m_scene.hub.records.back().kind;
    }

    DC_TestScene m_scene;
};

TEST_F(DC_SplinePoints, adding_a_point_and_undoing_restores_path_and_velocity_exactly)
{
    const std::vector<DC_PathKeyDump> path = DC_PathKeys(&Path());
    // Velocity is dumped beside the path, since an undo that restored only the path would leave
    // the two out of step.
    const std::vector<DC_KeyDump> velocity = DC_Keys(Peg().GetPegVelocity());
    DC_AddSplinePointCommand add(&m_scene.project, Peg().GetLevelId(), C3DPoint(50.f, 10.f, 0.f), 14.0, true,
                                 m_scene.SceneId(), false, true, false);
    EXPECT_EQ(add.GetLabel(), Text("IDS_SC_ADD_POINT"));
    EXPECT_EQ(RunAndAnnounced(add, add.GetLabel()), Notif::eMotionPointChanged);
    EXPECT_EQ(add.GetIndex(), 1);
    // The new point at path frame 4 becomes number 1 and pushes the one at frame 8 from 1 to 2.
    // The dumps hold these numbers, so undo has to renumber as well.
    EXPECT_EQ(Path().GetKeyPointNumber(4), 1);
    EXPECT_EQ(Path().GetKeyPointNumber(8), 2);
    const std::vector<DC_PathKeyDump> added = DC_PathKeys(&Path());

    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(DC_PathKeys(&Path()), path);
    EXPECT_EQ(DC_Keys(Peg().GetPegVelocity()), velocity);
    ASSERT_TRUE(m_scene.Undo().Redo());
    EXPECT_EQ(DC_PathKeys(&Path()), added);
}

TEST_F(DC_SplinePoints, deleting_the_last_point_and_undoing_restores_the_path_from_its_copy)
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    const bool saved = prefs.m_shouldSnapLastFrame;
    prefs.m_shouldSnapLastFrame = true;
    const std::vector<DC_PathKeyDump> path = DC_PathKeys(&Path());
    const std::vector<DC_KeyDump> velocity = DC_Keys(Peg().GetPegVelocity());
    DC_DeleteSplinePointCommand remove(&m_scene.project, Peg().GetLevelId(), 2, m_scene.SceneId(), false);
    EXPECT_EQ(remove.GetLabel(), Text("IDS_SC_REMOVE_POINT"));
    EXPECT_EQ(RunAndAnnounced(remove, remove.GetLabel()), Notif::eMotionPointDeleted);
    EXPECT_EQ(Path().GetPointList().size(), 2u);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(DC_PathKeys(&Path()), path);
    EXPECT_EQ(DC_Keys(Peg().GetPegVelocity()), velocity);
    ASSERT_TRUE(m_scene.Undo().Redo());
    EXPECT_EQ(Path().GetPointList().size(), 2u);
    prefs.m_shouldSnapLastFrame = saved;

    // After the redo the path has points 0 and 1 only, so 2, valid at the start of the test, is
    // now the first index past the end.
    for (const short index : {short(2), short(-1), short(100)}) {
        DC_DeleteSplinePointCommand outside(&m_scene.project, Peg().GetLevelId(), index, m_scene.SceneId(),
                                            false);
        EXPECT_EQ(outside.Execute(), nullptr) << index;
    }
}

TEST_F(DC_SplinePoints, every_point_change_undoes_exactly)
{
    struct Case
    {
        PointCmd::enSplinePointDataType kind;
        bool allPoints;
        const char* label;
    };
    const Case cases[] = {
        {PointCmd::eSplinePointPosition, false, "IDS_SC_MOVE_POINT"},
        {PointCmd::eSplinePointBias, false, "IDS_SC_CHANGE_BIAS"},
        {PointCmd::eSplinePointTension, true, "IDS_SC_CHANGE_TENSION"},
        {PointCmd::eSplinePointContinuity, false, "IDS_SC_CHANGE_CONTINUITY"},
        {PointCmd::eSplinePointLockInTime, false, "IDS_SC_LOCK_IN_TIME"},
        {PointCmd::eSplinePointConstantInterval, false, "IDS_SC_CONSTANT_INTERVAL"},
    };
    for (const Case& c : cases) {
        const std::vector<DC_PathKeyDump> before = DC_PathKeys(&Path());
        // One record with its members filled in serves all six rows. The value a row applies has
        // to differ from what the path starts with, or the check that something changed would
        // fail: point 1 starts locked, for example, so lock is false here.
        PointData data;
        data.pointIndex = 1;
        data.position = C3DPoint(11.f, 22.f, 33.f);
        data.value = 0.5f;
        data.frame = 15;
        data.lock = false;
        data.constantInterval = true;
        data.points = {{0, 0.25f}, {1, 0.5f}, {2, 0.75f}};
        PointCmd command(&m_scene.project, Peg().GetLevelId(), c.kind, c.allPoints, data, m_scene.SceneId());
        EXPECT_EQ(command.GetLabel(), Text(c.label));
        EXPECT_EQ(RunAndAnnounced(command, command.GetLabel()), Notif::eMotionPointChanged) << c.label;
        const std::vector<DC_PathKeyDump> after = DC_PathKeys(&Path());
        // Without this, a command that did nothing would pass the undo and redo checks below.
        EXPECT_NE(after, before) << c.label;
        ASSERT_TRUE(m_scene.Undo().Undo());
        EXPECT_EQ(DC_PathKeys(&Path()), before) << c.label;
        ASSERT_TRUE(m_scene.Undo().Redo());
        EXPECT_EQ(DC_PathKeys(&Path()), after) << c.label;
        // Puts the original path back, so that the next row starts from it and not from this row's
        // result.
        ASSERT_TRUE(m_scene.Undo().Undo());
    }
}

TEST_F(DC_SplinePoints, locking_a_locked_point_is_undone_to_the_lock_it_had)
{
    ASSERT_TRUE(Path().GetPointList()[1]->GetLockedInTime());
    const std::vector<DC_PathKeyDump> before = DC_PathKeys(&Path());
    PointData data;
    data.pointIndex = 1;
    data.frame = 16;
    data.lock = true;
    PointCmd command(&m_scene.project, Peg().GetLevelId(), PointCmd::eSplinePointLockInTime, false, data,
                     m_scene.SceneId());
    std::unique_ptr<UT_Command> undo(command.Execute());
    // Command frame 16 minus the peg's start of 10 is path frame 6, so the point moves there from
    // 8 although it was locked already.
    EXPECT_EQ(Path().GetPointList()[1]->GetFrame(), 6.0);
    // Undo must bring back frame 8 and the lock together; a reverse that merely cleared the lock
    // would leave the point unlocked, which it was not before.
    std::unique_ptr<UT_Command>(undo->Execute());
    EXPECT_EQ(DC_PathKeys(&Path()), before);
    EXPECT_TRUE(Path().GetPointList()[1]->GetLockedInTime());
}

TEST_F(DC_SplinePoints, points_out_of_range_unused_kinds_and_other_levels_change_nothing)
{
    const std::vector<DC_PathKeyDump> before = DC_PathKeys(&Path());
    PointData data;
    data.value = 0.9f;
    // The path has three points, numbered 0 to 2, so 3 is the first index past the end and -1 the
    // last before the start.
    for (const int index : {-1, 3, 1000}) {
        data.pointIndex = index;
        PointCmd command(&m_scene.project, Peg().GetLevelId(), PointCmd::eSplinePointBias, false, data,
                         m_scene.SceneId());
        EXPECT_EQ(command.Execute(), nullptr) << index;
    }
    // Index 0 is valid, so from here on a null result comes from the kind or the level and not
    // from the index.
    data.pointIndex = 0;
    for (const int kind : {5, 7, -1}) {
        PointCmd command(&m_scene.project, Peg().GetLevelId(), PointCmd::enSplinePointDataType(kind), false,
                         data, m_scene.SceneId());
        EXPECT_EQ(command.Execute(), nullptr) << kind;
    }
    PointCmd onCamera(&m_scene.project, m_scene.camera->GetLevelId(), PointCmd::eSplinePointBias, false, data,
                      m_scene.SceneId());
    EXPECT_EQ(onCamera.Execute(), nullptr);
    DC_AddSplinePointCommand addToSound(&m_scene.project, m_scene.sound->GetLevelId(), C3DPoint(), 3.0, true,
                                        m_scene.SceneId(), false, true, false);
    EXPECT_EQ(addToSound.Execute(), nullptr);
    EXPECT_EQ(DC_PathKeys(&Path()), before);
    EXPECT_TRUE(m_scene.hub.records.empty());
}

TEST_F(DC_SplinePoints, undo_after_the_peg_went_away_changes_nothing)
{
    // The add does take place before the peg is deleted; what is tested is an undo whose level is
    // no longer there.
    DC_AddSplinePointCommand add(&m_scene.project, Peg().GetLevelId(), C3DPoint(50.f, 10.f, 0.f), 14.0, true,
                                 m_scene.SceneId(), false, true, false);
    DC_ExpectUndoAfterRemovalDoesNothing(m_scene, add, add.GetLabel(), Peg().GetLevelId());
}

TEST(DC_SplinePointParams, all_point_lists_copy_apply_only_what_they_have_and_refill)
{
    CCatmullCurve path;
    for (int frame : {0, 5, 9}) {
        short n = -1;
        path.AddPoint(false, C3DPoint(float(frame), 0.f, 0.f), frame, n, true, false, 0.0);
    }
    std::vector<PointCmd::singleSplinePointData_t> list;
    PointCmd::CopyAllPointParams(path.GetPointList(), list, PointCmd::eSplinePointTension);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].pointNumber, 2);

    // Two entries for three points: points 0 and 1 change, and point 2 keeps the tension that the
    // copy above recorded.
    PointCmd::ApplyAllPointParams(path.GetPointList(), {{0, 0.5f}, {1, -0.5f}},
                                  PointCmd::eSplinePointTension);
    const auto tension = [&](int i) {
        return static_cast<CCatmullPoint*>(path.GetPointList()[i])->GetTension();
    };
    EXPECT_EQ(tension(0), 0.5f);
    EXPECT_EQ(tension(1), -0.5f);
    EXPECT_EQ(tension(2), list[2].value);

    std::vector<PointCmd::singleSplinePointData_t> restore = {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}};
    // The list works in both directions here. Its values 0.1, 0.2 and 0.3 go to the bias of points
    // 0, 1 and 2, and each entry is then refilled with 0.7, ready for the next call.
    PointCmd::RestoreAndSetAllPointParams(path.GetPointList(), restore, PointCmd::eSplinePointBias, 0.7f);
    EXPECT_EQ(static_cast<CCatmullPoint*>(path.GetPointList()[2])->GetBias(), 0.3f);
    ASSERT_EQ(restore.size(), 3u);
    for (const auto& entry : restore)
        EXPECT_EQ(entry.value, 0.7f);
}

// Adds nothing to the fixture; the separate name only groups the key-command tests in a suite of
// their own.
class DC_SplineKeys : public DC_SplinePoints
{
};

TEST_F(DC_SplineKeys, both_scale_keys_made_at_a_frame_are_removed_again_by_undo)
{
    const DC_PegState before = DC_StateOf(Peg());
    KeyData data;
    // Peg frame 7, where neither scale has a key: KeyPeg set EW at 10 and NS at 12. Both keys are
    // therefore new, and undo has to remove them, not just reset their values.
    data.frame = 17;
    data.valueNS = 2.0;
    data.valueEW = 3.0;
    KeyCmd command(&m_scene.project, Peg().GetLevelId(), KeyCmd::eSplineScale, data, m_scene.SceneId());
    EXPECT_EQ(command.GetLabel(), Text("IDS_SC_SCALE_PEG"));
    EXPECT_EQ(RunAndAnnounced(command, command.GetLabel()), Notif::ePegMotionChanged);
    EXPECT_EQ(Peg().GetPegScaleNS()->ValueAt(7), 2.0);
    EXPECT_EQ(Peg().GetPegScaleEW()->ValueAt(7), 3.0);
    const DC_PegState after = DC_StateOf(Peg());
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(DC_StateOf(Peg()), before);
    ASSERT_TRUE(m_scene.Undo().Redo());
    EXPECT_EQ(DC_StateOf(Peg()), after);
}

TEST_F(DC_SplineKeys, keys_set_by_index_or_frame_and_removed_come_back_with_undo)
{
    struct Case
    {
        KeyCmd::enSplineDataType kind;
        KeyData data;
        const char* label;
    };
    // Index 1 is the rotation key at peg frame 5, and frame 15 names the same key once the peg's
    // start of 10 is taken off.
    KeyData rotationByIndex;
    rotationByIndex.index = 1;
    rotationByIndex.frame = 15;
    rotationByIndex.value = -20.0;
    KeyData pivotAtFrame;
    pivotAtFrame.frame = 14;
    pivotAtFrame.point = C3DPoint(1.f, 2.f, 3.f);
    KeyData removeEW;
    // Peg frame 10, where KeyPeg put the EW scale key with the value 2.0.
    removeEW.frame = 20;
    removeEW.removeEW = true;
    KeyData nsByIndex;
    // NS key 1 is the one at peg frame 12, whose value goes from 0.5 to 0.25.
    nsByIndex.indexNS = 1;
    nsByIndex.valueNS = 0.25;
    const Case cases[] = {{KeyCmd::eSplineRotation, rotationByIndex, "IDS_SC_ROTATE_PEG"},
                          {KeyCmd::eSplinePivot, pivotAtFrame, "IDS_SC_MOVE_PIVOT_POINT"},
                          {KeyCmd::eSplineScaleEW, removeEW, "IDS_SC_SCALE_PEG"},
                          {KeyCmd::eSplineScaleNS, nsByIndex, "IDS_SC_SCALE_PEG"}};
    for (const Case& c : cases) {
        const DC_PegState before = DC_StateOf(Peg());
        KeyCmd command(&m_scene.project, Peg().GetLevelId(), c.kind, c.data, m_scene.SceneId());
        EXPECT_EQ(command.GetLabel(), Text(c.label));
        EXPECT_EQ(RunAndAnnounced(command, command.GetLabel()), Notif::ePegMotionChanged);
        EXPECT_NE(DC_StateOf(Peg()), before) << c.label;
        ASSERT_TRUE(m_scene.Undo().Undo());
        // scaleEW is left out here, because DC_KeyDump also compares handles and a removed key
        // returns with new ones. The state before is taken afresh for each row, so those new
        // handles do not upset the row after it.
        EXPECT_EQ(DC_StateOf(Peg()).rotation, before.rotation) << c.label;
        EXPECT_EQ(DC_StateOf(Peg()).pivot, before.pivot) << c.label;
        EXPECT_EQ(DC_StateOf(Peg()).scaleNS, before.scaleNS) << c.label;
    }
    // A removed key comes back with its value (its handles are made anew).
    EXPECT_EQ(Peg().GetPegScaleEW()->ValueAt(10), 2.0);
}

TEST_F(DC_SplineKeys, indexes_out_of_range_missing_levels_and_other_kinds_change_nothing)
{
    const DC_PegState before = DC_StateOf(Peg());
    KeyData data;
    data.index = 3;
    KeyCmd rotation(&m_scene.project, Peg().GetLevelId(), KeyCmd::eSplineRotation, data, m_scene.SceneId());
    EXPECT_EQ(rotation.Execute(), nullptr);
    // The rotation index goes back to -1, so only indexEW is out of range now. The refusal must
    // cover the NS half of the scale as well, or the state compared below would differ.
    data.index = -1;
    data.indexEW = 9;
    KeyCmd scale(&m_scene.project, Peg().GetLevelId(), KeyCmd::eSplineScale, data, m_scene.SceneId());
    EXPECT_EQ(scale.Execute(), nullptr);
    KeyCmd unused(&m_scene.project, Peg().GetLevelId(), KeyCmd::enSplineDataType(5), KeyData(),
                  m_scene.SceneId());
    EXPECT_EQ(unused.GetLabel(), UT_String());
    EXPECT_EQ(unused.Execute(), nullptr);
    KeyCmd onSound(&m_scene.project, m_scene.sound->GetLevelId(), KeyCmd::eSplineRotation, KeyData(),
                   m_scene.SceneId());
    EXPECT_EQ(onSound.Execute(), nullptr);
    EXPECT_EQ(DC_StateOf(Peg()), before);
    EXPECT_TRUE(m_scene.hub.records.empty());
}
