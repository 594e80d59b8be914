/*
 * Checks the camera access against a real project instead of a fake. The fixture builds a scene,
 * hangs its camera under a moved and turned peg, and gives the camera an offset; the tests then
 * read position, angle and parent matrix through the access, and finally through a VL_CameraView
 * once the start-up links are installed.
 */
#include "VL_SceneCameraAccess.h"

#include "AS_CameraLevelObj.h"
#include "AS_CompositionOrder.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_StartUpLinks.h"
#include "SP_Utils.h"
#include "VL_CameraView.h"
#include "VL_StartUpLinks.h"
#include "VS_Matrix.h"

#include <gtest/gtest.h>

namespace {

// The tolerance suits float positions near 1500, where neighbouring values already lie about
// 0.0001 apart.
void ExpectNear(VS_Vector const& a, VS_Vector const& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

void ExpectNear(VS_Matrix const& a, VS_Matrix const& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4f) << "entry " << i;
}

// A project whose scene's camera hangs under a peg that is moved 10 east
// and turned a quarter at every frame.
class SceneCameraAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scene and its camera are fetched from the project only after this call has set it
        // up.
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        m_camera = dynamic_cast<AS_CameraLevelObj*>(m_scene->GetCurrentCamera());
        ASSERT_NE(m_camera, nullptr);
        m_peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), m_scene->GetNextLevelId(), 10);
        // The peg must be in the scene before ChangeParent, which takes indices looked up from
        // level ids. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(m_scene->AddLevel(m_peg));
        AS_SPCompositionOrder& order = Order();
        ASSERT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(m_camera->GetLevelId()),
                                       order.GetIdxFromLevelId(m_peg->GetLevelId())));
        m_peg->SetOffsetEW(10.0);
        m_peg->SetPegStaticRotation(90.0);
        // Three different offsets, so that swapped axes would show.
        m_camera->SetOffsetEW(1.0);
        m_camera->SetOffsetNS(2.0);
        m_camera->SetOffsetFB(1500.0);
    }
    AS_SPCompositionOrder& Order() { return *m_scene->GetSPCompositionOrder(); }

    // Declared before the project, so the links are made first and outlive it.
    SP_StartUpLinks m_modelLinks;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_CameraLevelObj* m_camera = nullptr;
    AS_PegLevelObj* m_peg = nullptr;
    VL_SceneCameraAccess m_access;
};

TEST_F(SceneCameraAccessTest, the_eye_is_the_cameras_offset_and_the_angle_is_clipped)
{
    double x = 0.0, y = 0.0, z = 0.0;
    m_access.GetPosition(*m_camera, x, y, z);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
    EXPECT_DOUBLE_EQ(z, 1500.0);

    m_camera->SetStaticAngle(45.0);
    EXPECT_DOUBLE_EQ(m_access.GetFOVValueAt(*m_camera, 3.0), 45.0);
    // An angle of 400 is beyond the limit and reads back as kMaxFOV.
    m_camera->SetStaticAngle(400.0);
    EXPECT_DOUBLE_EQ(m_access.GetFOVValueAt(*m_camera, 3.0), AS_CameraLevelObj::kMaxFOV);
}

TEST_F(SceneCameraAccessTest, the_parent_matrix_undoes_the_peg_above_the_camera)
{
    VS_Matrix parents;
    ASSERT_TRUE(m_access.GetParentMatrix(Order(), 4, *m_camera, parents));
    // The peg's origin, (10, 0) in the world, is the origin of its space.
    ExpectNear(parents.TransformVector(VS_Vector(10.0f, 0.0f, 0.0f)), VS_Vector(0.0f, 0.0f, 0.0f));
    // The origin alone would not reveal a wrong rotation; the forward matrix times the inverse
    // must give the identity in all 16 entries.
    VS_Matrix forward;
    SP_Utils::GetParentMatrix(&Order(), 4, m_camera->GetLevelId(), SP_Utils::kTranslationRotation, forward,
                              DopeSheetLevelId(-1));
    ExpectNear(forward * parents, VS_Matrix());

    // Once at the top of the tree the camera has no pegs to undo.
    AS_SPCompositionOrder& order = Order();
    // A parent index of -1 puts the camera at the top of the tree.
    ASSERT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(m_camera->GetLevelId()), -1));
    ASSERT_TRUE(m_access.GetParentMatrix(Order(), 4, *m_camera, parents));
    ExpectNear(parents, VS_Matrix());
}

TEST_F(SceneCameraAccessTest, an_order_outside_scene_planning_leaves_the_matrix_untouched)
{
    // The base class fails the dynamic_cast in GetParentMatrix, which gives the false return.
    AS_CompositionOrder plain(m_scene);
    VS_Matrix out;
    // A matrix other than the identity, so that a reset would be noticed as well as an overwrite.
    out.TranslateMatrix(5.0f, 6.0f, 7.0f);
    VS_Matrix const before = out;
    EXPECT_FALSE(m_access.GetParentMatrix(plain, 0, *m_camera, out));
    ExpectNear(out, before);
}

TEST_F(SceneCameraAccessTest, the_installed_links_let_the_camera_view_look_through_the_real_camera)
{
    VL_CameraView view;
    view.SetCamera(m_camera);
    view.SetCompositionOrder(&Order());
    m_camera->SetStaticAngle(50.0);
    {
        // The inner scope bounds the installation: the link is set while links lives and empty
        // again after the closing brace.
        VL_StartUpLinks links;
        ASSERT_NE(UT_Link<VL_CameraAccess>::Get(), nullptr);
        EXPECT_DOUBLE_EQ(view.GetFieldOfView(0.0), 50.0);
        // The peg's origin lies on the camera's axis after the camera's own
        // offset: 1 east, 2 north and 1500 in front of the eye.
        ExpectNear(view.GetViewMatrix(0.0).TransformVector(VS_Vector(10.0f, 0.0f, 0.0f)),
                   VS_Vector(-1.0f, -2.0f, -1500.0f));
    }
    EXPECT_EQ(UT_Link<VL_CameraAccess>::Get(), nullptr);
}

} // namespace
