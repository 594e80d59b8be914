/*
 * Gives tests a working set of editors without the application's main window. SetUp makes the
 * project, the settings and the tool managers; an editor is built only when first asked for,
 * through EditorView, which the other accessors go through. Tests then pick a cell with Select,
 * which moves the global cell iterator and tells its observers, and wait for painting with
 * ShowAndPaint. The project and the cell iterator are shared global state, so TearDown takes the
 * fixture's objects apart in a fixed order and clears the current project.
 */
#pragma once
// A document's scene editors as the application builds them: a project
// with one scene (its default camera and a drawing element "D" exposing a
// drawing on frames 0 to 4, current at frame 0), the scene-planning
// settings, both tool managers paired as twins with the drawing tools
// current, and the camera, top and side editors each in an editor window
// of its own (QPainter back end unless the test chose another).

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDrawingView.h"
#include "CMainSceneView.h"
#include "CSceneView.h"
#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "PR_TestStore.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_StartUpLinks.h"
#include "UT_LoadString.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_SideView.h"
#include "VL_StartUpLinks.h"
#include "VL_TopView.h"
#include "XRVEditorEnvironment.h"
#include "XRV_TestApplicationLink.h"
#include "canvas/XRV_CanvasTestKit.h"

#include <QTest>

#include <memory>

class XRV_SceneEditors : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        // The back end is chosen before any editor window exists. If this fails, SetUp stops here
        // and GoogleTest does not run the test body.
        ASSERT_TRUE(canvastest::UseBackEnd(OpenGL()));
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        m_drawing = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_drawing);
        // The last two arguments are the first frame and the number of frames: 0 and 5 cover
        // frames 0 to 4.
        m_drawing->SetCellDrawingId(m_drawing->CreateDrawing(), 0, 5);
        // Needs the level in the scene already, since the row is looked up in the scene's
        // composition order.
        Select(m_drawing, 0);
        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        m_drawingTools = SmPtr<DT_DrawingToolManager>(new DT_DrawingToolManager(&m_project));
        m_sceneTools =
            SmPtr<SP_ScenePlanningToolManager>(new SP_ScenePlanningToolManager(&m_project, m_settings.get()));
        // Each manager is given a plain pointer to the other, so both have to exist before they
        // are paired.
        m_drawingTools->SetTwinToolManager(m_sceneTools.get());
        m_sceneTools->SetTwinToolManager(m_drawingTools.get());
        m_drawingTools->SetCurrentToolManager(true);
    }
    void TearDown() override
    {
        // Users go before what they use: windows were given plain pointers to the environments,
        // and environments to the views and tools. The scene tools in turn were built on the
        // settings, which are released after them.
        for (auto& window : m_windows)
            window.reset();
        for (auto& environment : m_environments)
            environment.reset();
        m_drawingTools = SmPtr<DT_DrawingToolManager>();
        m_sceneTools = SmPtr<SP_ScenePlanningToolManager>();
        m_settings.reset();
        // m_project is a member and dies with the fixture, so the global pointer to it is cleared
        // while it still exists.
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }

    // The values index m_environments and m_windows, so they must stay below the size of both
    // arrays.
    enum Editor { kCamera = 0, kTop = 1, kSide = 2, kDrawing = 3 };

    // Override to run the same tests on OpenGL. It is called from SetUp, not from a constructor,
    // so a derived class's answer is the one used.
    virtual bool OpenGL() const { return false; }

    // Builds the editor and its window (once) and registers it with the
    // scene-planning tools as the application does.
    CCanvasView* EditorView(Editor editor, int width = 200, int height = 150)
    {
        // An existing environment marks the editor as built. The width and height therefore count
        // on the first request only: after Window(kCamera) has made a 200 by 150 window, asking
        // for 240 by 180 does not resize it.
        if (!m_environments[editor]) {
            CCanvasView* view = nullptr;
            if (editor == kDrawing) {
                view = new CDrawingView(&m_project, "DrawingView");
                m_environments[editor] = std::make_unique<XRVEditorEnvironment>(
                    UT_LoadString("IDS_WINDOWNAME_DRAWINGVIEW"), m_drawingTools, new VL_DrawingView, view);
            } else if (editor == kCamera) {
                view = new CMainSceneView(&m_project, m_settings.get(), true, "CameraView");
                auto* geometry = new VL_CameraView;
                geometry->SetCamera(dynamic_cast<AS_CameraLevelObj*>(m_scene->GetCurrentCamera()));
                m_environments[editor] = std::make_unique<XRVEditorEnvironment>(
                    UT_LoadString("IDS_WINDOWNAME_CAMERAVIEW"), m_drawingTools, m_sceneTools, geometry, view);
            } else if (editor == kTop) {
                view = new CSceneView(&m_project, m_settings.get(), false, "TopView");
                m_environments[editor] = std::make_unique<XRVEditorEnvironment>(
                    UT_LoadString("IDS_WINDOWNAME_TOPVIEW"), m_drawingTools, m_sceneTools, new VL_TopView,
                    view);
            } else {
                view = new CSceneView(&m_project, m_settings.get(), false, "SideView");
                m_environments[editor] = std::make_unique<XRVEditorEnvironment>(
                    UT_LoadString("IDS_WINDOWNAME_SIDEVIEW"), m_drawingTools, m_sceneTools, new VL_SideView,
                    view);
            }
            // The link goes both ways: the environment received the view when constructed, and the
            // view now learns its environment, before a window is put on top.
            view->SetEnvironment(m_environments[editor].get());
            if (editor == kCamera)
                m_sceneTools->SetCameraView(static_cast<CSceneView*>(view));
            else if (editor == kTop)
                m_sceneTools->SetTopView(static_cast<CSceneView*>(view));
            else if (editor == kSide)
                m_sceneTools->SetSideView(static_cast<CSceneView*>(view));
            m_windows[editor] = std::make_unique<CScrollDrawView>(nullptr, "EditorWindow");
            m_windows[editor]->resize(width, height);
            m_windows[editor]->SetEditorEnvironment(m_environments[editor].get());
        }
        return m_environments[editor]->m_canvasView;
    }
    CSceneView* View(Editor editor, int width = 200, int height = 150)
    {
        // The cast is unchecked and meant for the camera, top and side editors; kDrawing is built
        // as a CDrawingView and has DrawingView for access.
        return static_cast<CSceneView*>(EditorView(editor, width, height));
    }
    CDrawingView* DrawingView(int width = 200, int height = 150)
    {
        return static_cast<CDrawingView*>(EditorView(kDrawing, width, height));
    }
    CScrollDrawView* Window(Editor editor)
    {
        EditorView(editor);
        return m_windows[editor].get();
    }
    // The scene views draw only once the camera view is registered.
    bool ShowAndPaint(Editor editor)
    {
        // Builds and registers the camera view even when another editor is asked for; its window
        // is not shown by this.
        View(kCamera);
        CScrollDrawView* window = Window(editor);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        // Waits up to five seconds while events are processed, as painting happens in the event
        // loop; false means the view never became ready.
        return QTest::qWaitFor([&] { return EditorView(editor)->IsReady(); }, 5000);
    }
    void Select(AS_DopeSheetLevelObj* level, int frame)
    {
        // The iterator works with timeline rows, not level ids, so the level is mapped to its row
        // first.
        AS_COVisIdx const row = m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                                       level->GetLevelId());
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, row);
        AS_GlobalCellIteratorObservable.SetSelection(frame, row, frame, row);
        // Observers are told last, so they find position and selection already agreeing on the
        // same single cell.
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
    }

    // Members are destroyed in reverse order, so the links, declared first, outlive the project
    // and everything built on it.
    XRV_TestApplicationLink m_link;
    SP_StartUpLinks m_links;
    VL_StartUpLinks m_viewLinks;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_VectorGraphicLevelObj* m_drawing = nullptr;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    SmPtr<DT_DrawingToolManager> m_drawingTools;
    SmPtr<SP_ScenePlanningToolManager> m_sceneTools;
    std::unique_ptr<XRVEditorEnvironment> m_environments[4];
    std::unique_ptr<CScrollDrawView> m_windows[4];
};
