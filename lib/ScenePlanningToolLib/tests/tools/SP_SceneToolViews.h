#pragma once
// The scene of the scene-command tests seen through a camera and a top view
// of real geometry over recording canvases, with a tool manager whose tool
// is chosen by the test, mouse messages sent to it in device points, and
// Shift and Option held on a window of the test's own (read live by the
// tools).

#include "DC_SelectDragScene.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolTestKit.h"
#include "VL_CameraView.h"
#include "VL_TopView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class SP_SceneToolViews : public ::testing::Test
{
public:
    using Msg = DT_ToolManager::DrawingViewToolMessage;

protected:
    // Both levels 500 units in front of the camera; the peg's pivot applies
    // to scaling or to rotation.
    void ShowTool(SP_Tool::Id tool, bool pivotScales)
    {
        PL_Keyboard::IsSpacePressed();
        s.peg->SetOffsetFB(-500.0);
        s.ghosted->SetOffsetFB(-500.0);
        s.peg->SetPivotAppliesToScaling(pivotScales);
        m_camera.SetCamera(s.camera);
        m_top.SetCamera(s.camera);
        s.scene->SetCurrentCamera(s.camera);
        m_manager = std::make_unique<SP_ScenePlanningToolManager>(&s.project, &m_settings);
        m_manager->SetCurrentToolManager(true);
        m_manager->SetCameraView(&m_cameraView);
        m_manager->SetTopView(&m_topView);
        m_keys.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
        m_manager->SelectTool(tool);
        AS_GlobalCellIteratorObservable.SetSelection(s.peg);
        Use(m_cameraView, m_camera);
    }
    void TearDown() override
    {
        QTest::keyRelease(&m_keys, Qt::Key_Alt, Qt::NoModifier);
        QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
        m_manager.reset();
    }
    void Use(SP_TestSceneView& view, VL_View& geometry)
    {
        geometry.SetupGraphicOps(view.ops, AS_GlobalCellIteratorObservable.GetCurrentFrame());
        m_manager->SetCurrentView(&view);
        m_view = &view;
    }
    void Send(Msg msg, VS_Vector const& device)
    {
        UT_Point const point(int(std::lround(device.x)), int(std::lround(device.y)));
        float pressure = 1.0f;
        m_manager->HandleToolMessage(msg, PL_Keyboard::Flags::FromBits(0), &point, &pressure, 1,
                                     PL_Window(m_view));
    }
    void Hold(Qt::Key key, Qt::KeyboardModifier modifier, bool down)
    {
        if (down)
            QTest::keyPress(&m_keys, key, modifier);
        else
            QTest::keyRelease(&m_keys, key, Qt::NoModifier);
    }
    void Option(bool down) { Hold(Qt::Key_Alt, Qt::AltModifier, down); }
    void Shift(bool down) { Hold(Qt::Key_Shift, Qt::ShiftModifier, down); }

    DC_SelectDragScene s;
    SPO_SettingsMgr m_settings{nullptr};
    SP_TestFocusLink m_focus;
    VL_CameraView m_camera;
    VL_TopView m_top;
    SP_TestSceneView m_cameraView{&m_camera};
    SP_TestSceneView m_topView{&m_top};
    SP_TestSceneView* m_view = nullptr;
    std::unique_ptr<SP_ScenePlanningToolManager> m_manager;
    QWidget m_keys;
};
