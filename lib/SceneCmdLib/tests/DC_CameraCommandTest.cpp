// The camera commands: each kind and its reverse over a keyed camera, the
// clamped field of view kept in one function object, and the current
// camera of a scene announced only in the current scene.

#include "DC_SetCurrentCameraCommand.h"
#include "DC_TestScene.h"
#include "DC_UpdateCameraCommand.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using CameraCmd = DC_UpdateCameraCommand;
using CameraData = DC_UpdateCameraCommand::stCAMERA_DATA_t;
using Notif = AS_DopeSheetUpdateData;

// One row of the table test. The data is built by a function, not stored, since some kinds need a
// copy of the FOV function of the very camera under test, which exists only once the fixture is
// built.
struct DC_CameraCase
{
    const char* name;
    CameraCmd::enCameraDataType kind;
    std::function<CameraData(AS_CameraLevelObj&)> data;
    std::function<void(AS_CameraLevelObj&)> check;
    // String id of the expected label; an empty string means the command must have an empty label.
    const char* label;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DC_CameraCase. Without it a failure message would not show the case's name.
void PrintTo(const DC_CameraCase& c, std::ostream* os)
{
    *os << c.name;
}

namespace {

// A snapshot by value, so it can still be compared after the camera has changed. The defaulted
// comparison is exact, doubles included: an undo has to bring back the same numbers, not close
// ones.
struct CameraState
{
    double offsetEW, offsetNS, offsetFB, angle;
    bool staticFOV;
    int start, duration;
    std::vector<DC_KeyDump> fov;
    bool operator==(const CameraState&) const = default;
};

CameraState CameraStateOf(const AS_CameraLevelObj& c)
{
    // The order must follow the member declarations. The first four are all doubles, so swapping
    // two would still compile.
    return {c.GetOffsetEW(), c.GetOffsetNS(),   c.GetOffsetFB(), c.GetStaticAngle(),
            c.IsStaticFOV(), c.GetStartFrame(), c.GetDuration(), DC_Keys(c.GetFOVFunction())};
}

// Sets the key on a duplicate, so the camera's own function is untouched until a command runs. The
// result is a raw pointer that the cases hand on in the command's data.
CFunctionBase* FOVKeyed(const AS_CameraLevelObj& c, int frame, double value)
{
    CFunctionBase* copy = c.GetFOVFunction()->Duplicate(true);
    DC_SetKey(*copy, frame, value);
    return copy;
}

const DC_CameraCase kCameraCases[] = {
    {"offsets", CameraCmd::eCameraOffset,
     [](AS_CameraLevelObj&) {
         CameraData d;
         d.offset = {10.0, 20.0, 30.0};
         return d;
     },
     [](AS_CameraLevelObj& c) {
         EXPECT_EQ(c.GetOffsetEW(), 10.0);
         EXPECT_EQ(c.GetOffsetNS(), 20.0);
         EXPECT_EQ(c.GetOffsetFB(), 30.0);
     },
     "IDS_SC_MOVE_CAMERA"},
    {"field_of_view", CameraCmd::eCameraFOV,
     [](AS_CameraLevelObj& c) {
         CameraData d;
         // 55 lies within the 10 to 150 limits, so the check can expect it back unchanged.
         d.value = 55.0;
         d.flag1 = true;
         d.function = FOVKeyed(c, 4, 60.0);
         return d;
     },
     [](AS_CameraLevelObj& c) {
         EXPECT_EQ(c.GetStaticAngle(), 55.0);
         EXPECT_TRUE(c.IsStaticFOV());
         EXPECT_TRUE(c.GetFOVFunction()->IsKeyPoint(4));
     },
     "IDS_SC_ZOOM_CAMERA"},
    {"first_frame", CameraCmd::eCameraFirstFrame,
     [](AS_CameraLevelObj&) {
         CameraData d;
         // For this kind the new start frame travels in the duration field, not in firstFrame: 7
         // here comes back from GetStartFrame.
         d.duration = 7;
         return d;
     },
     [](AS_CameraLevelObj& c) { EXPECT_EQ(c.GetStartFrame(), 7); }, ""},
    {"duration_stretched", CameraCmd::eCameraDuration,
     [](AS_CameraLevelObj&) {
         CameraData d;
         d.firstFrame = 3;
         d.duration = 19;
         d.flag1 = true;
         return d;
     },
     [](AS_CameraLevelObj& c) {
         EXPECT_EQ(c.GetStartFrame(), 3);
         EXPECT_EQ(c.GetDuration(), 19);
         // 18 is 19 - 1, the last frame counted from 0 at the camera's start; the start frame of 3
         // is not added.
         EXPECT_TRUE(c.GetFOVFunction()->IsKeyPoint(18));
     },
     "IDS_SC_CHANGE_DURATION"},
    {"duration_restored", CameraCmd::eCameraDurationRestore,
     [](AS_CameraLevelObj& c) {
         CameraData d;
         d.firstFrame = 2;
         d.duration = 5;
         // Unlike the stretching kind, this one is given its keys ready-made, along with the
         // frames.
         d.function = FOVKeyed(c, 2, 20.0);
         return d;
     },
     [](AS_CameraLevelObj& c) {
         EXPECT_EQ(c.GetDuration(), 5);
         EXPECT_TRUE(c.GetFOVFunction()->IsKeyPoint(2));
     },
     "IDS_SC_CHANGE_DURATION"},
};

} // namespace

class DC_CameraKinds : public ::testing::TestWithParam<DC_CameraCase>
{
protected:
    DC_TestScene m_scene;
};

// Each case gets a fresh scene, as GoogleTest builds a new fixture per test. The FOV function's
// address is taken before the command exists and compared after the undo, because CameraState
// holds only keys and would not notice that the object had been exchanged.
TEST_P(DC_CameraKinds, execute_then_undo_gives_the_camera_back_in_its_own_function_object)
{
    const DC_CameraCase& c = GetParam();
    AS_CameraLevelObj& camera = *m_scene.camera;
    const CFunctionBase* fov = camera.GetFOVFunction();
    CameraCmd command(&m_scene.project, camera.GetLevelId(), c.kind, c.data(camera), m_scene.SceneId());
    EXPECT_EQ(command.GetLabel(),
              *c.label ? UT_LoadString(UT_String(c.label), "SceneCmd_Strings") : UT_String());
    DC_ExpectExactUndo(
        m_scene, command, command.GetLabel(), [&] { return CameraStateOf(camera); }, [&] { c.check(camera); },
        Notif::eCameraChanged, &camera);
    EXPECT_EQ(camera.GetFOVFunction(), fov);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DC_CameraKinds, ::testing::ValuesIn(kCameraCases),
                         [](const ::testing::TestParamInfo<DC_CameraCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // no duplicates, so new table rows must be named accordingly.
                             return std::string(info.param.name);
                         });

class DC_CameraCommand : public ::testing::Test
{
protected:
    // Runs a command and returns its reverse, or null when it was refused. kNoLevelId selects the
    // scene's camera; with any other id m_scene.camera is not read, so the call still works once
    // that camera has been removed.
    std::unique_ptr<UT_Command> Run(CameraCmd::enCameraDataType kind, const CameraData& data,
                                    DopeSheetLevelId level = DopeSheetLevelId())
    {
        return m_scene.Run<CameraCmd>(level == kNoLevelId ? m_scene.camera->GetLevelId() : level, kind, data);
    }

    DC_TestScene m_scene;
};

// The cases run one after another on the same camera: 5 is stored as 10, then 170 as 150, then 90
// as it is. A clamped angle still counts as a change, so a reverse is expected each time.
TEST_F(DC_CameraCommand, the_field_of_view_stays_between_10_and_150_degrees)
{
    const std::pair<double, double> cases[] = {{5.0, 10.0}, {170.0, 150.0}, {90.0, 90.0}};
    for (const auto& [angle, stored] : cases) {
        CameraData data;
        data.value = angle;
        data.flag1 = true;
        ASSERT_NE(Run(CameraCmd::eCameraFOV, data), nullptr);
        EXPECT_EQ(m_scene.camera->GetStaticAngle(), stored) << angle;
    }
}

TEST_F(DC_CameraCommand, undoing_a_duration_change_gives_back_frames_and_keys_exactly)
{
    AS_CameraLevelObj& camera = *m_scene.camera;
    const CameraState before = CameraStateOf(camera);
    CameraData data;
    data.firstFrame = 4;
    data.duration = 4;
    std::unique_ptr<UT_Command> undo = Run(CameraCmd::eCameraDuration, data);
    ASSERT_NE(undo, nullptr);
    // Makes sure the shorter duration really altered the keys; otherwise the comparison after the
    // undo would prove nothing about them.
    EXPECT_NE(DC_Keys(camera.GetFOVFunction()), before.fov);
    // The temporary pointer deletes the command that the undo returns.
    std::unique_ptr<UT_Command>(undo->Execute());
    EXPECT_EQ(CameraStateOf(camera), before);
}

TEST_F(DC_CameraCommand, other_kinds_levels_and_gone_cameras_change_nothing)
{
    const CameraState before = CameraStateOf(*m_scene.camera);
    CameraData data;
    data.offset.x = 1.0;
    for (const int kind : {1, 2, 3, 6, 7, 10, -1})
        EXPECT_EQ(Run(CameraCmd::enCameraDataType(kind), data), nullptr) << kind;
    // The peg's id exists in the scene but does not name a camera, so the camera command must
    // refuse it.
    EXPECT_EQ(Run(CameraCmd::eCameraOffset, data, m_scene.peg->GetLevelId()), nullptr);
    // Has to precede the last command of this test, which succeeds.
    EXPECT_TRUE(m_scene.hub.records.empty());
    EXPECT_EQ(CameraStateOf(*m_scene.camera), before);

    CameraCmd command(&m_scene.project, m_scene.camera->GetLevelId(), CameraCmd::eCameraOffset, data,
                      m_scene.SceneId());
    DC_ExpectUndoAfterRemovalDoesNothing(m_scene, command, command.GetLabel(), m_scene.camera->GetLevelId());

    // The default camera is found by its id too.
    AS_DopeSheetLevelObj* standard = m_scene.scene->GetDefaultCamera();
    EXPECT_NE(Run(CameraCmd::eCameraOffset, data, standard->GetLevelId()), nullptr);
}

class DC_CurrentCamera : public ::testing::Test
{
protected:
    DC_CurrentCamera()
    {
        second = static_cast<AS_CameraLevelObj*>(
            m_builder.BuildCamera(UT_String("Cam2"), m_scene.scene->GetNextLevelId(), 10, 640, 480));
        m_scene.scene->AddLevel(second);
        // Fixes the starting point explicitly, so the tests do not depend on which camera is
        // current after the level was added.
        m_scene.scene->SetCurrentCamera(m_scene.camera);
    }

    DC_TestScene m_scene;
    SP_CameraBuilder m_builder;
    AS_CameraLevelObj* second = nullptr;
};

TEST_F(DC_CurrentCamera, a_change_and_its_undo_choose_and_announce_each_camera)
{
    // The ids are the scene, the camera to leave and the camera to choose. The command lives on
    // the stack, so the undo manager must not take ownership of it.
    DC_SetCurrentCameraCommand command(&m_scene.project, m_scene.SceneId(), m_scene.camera->GetLevelId(),
                                       second->GetLevelId());
    EXPECT_EQ(command.GetLabel(), UT_LoadString(UT_String("IDS_SC_CAMERA_CHANGE"), "SceneCmd_Strings"));
    EXPECT_GE(command.GetSize(), sizeof(command));
    ASSERT_TRUE(m_scene.Undo().ExecuteCommand(&command, command.GetLabel()));
    EXPECT_EQ(m_scene.scene->GetCurrentCamera(), second);
    // Exactly one announcement per change; the assertion also guards the indexing below.
    ASSERT_EQ(m_scene.hub.records.size(), 1u);
    EXPECT_EQ(m_scene.hub.records[0].kind, Notif::eCurrentCameraChanged);
    EXPECT_EQ(m_scene.hub.records[0].level, second);

    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(m_scene.scene->GetCurrentCamera(), m_scene.camera);
    // The records were not cleared, so the undo's announcement is the second one, at index 1.
    ASSERT_EQ(m_scene.hub.records.size(), 2u);
    EXPECT_EQ(m_scene.hub.records[1].level, m_scene.camera);
}

TEST_F(DC_CurrentCamera, another_scene_changes_silently_and_a_missing_camera_keeps_the_history)
{
    // A second scene, current; the command names the first.
    auto* other = new CDopeSheetObj;
    other->Initialize(m_scene.project.GetNextDopeSheetId(), UT_String("Other"),
                      m_scene.project.GetMainPaletteList());
    m_scene.project.AddDopeSheet(other, -1);
    m_scene.project.SetCurrentDopeSheet(other, CAnimationSetObj::eProjectScene);
    // Drops whatever adding and switching scenes announced, so that the later checks see only the
    // commands.
    m_scene.hub.records.clear();

    DC_SetCurrentCameraCommand command(&m_scene.project, m_scene.SceneId(), m_scene.camera->GetLevelId(),
                                       second->GetLevelId());
    std::unique_ptr<UT_Command> undo(command.Execute());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(m_scene.scene->GetCurrentCamera(), second);
    EXPECT_TRUE(m_scene.hub.records.empty());

    // No camera has the id 9999. The current camera stays as it is and nothing is announced, yet a
    // reverse is returned, unlike the camera update command, which gives null when refused.
    DC_SetCurrentCameraCommand missing(&m_scene.project, m_scene.SceneId(), second->GetLevelId(),
                                       DopeSheetLevelId(9999));
    std::unique_ptr<UT_Command> reverse(missing.Execute());
    EXPECT_NE(reverse, nullptr);
    EXPECT_EQ(m_scene.scene->GetCurrentCamera(), second);
    EXPECT_TRUE(m_scene.hub.records.empty());
}
