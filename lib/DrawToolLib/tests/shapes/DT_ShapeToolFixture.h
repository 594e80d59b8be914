#pragma once
// The drawing tool manager with the program's tools serving a canvas view
// of 200 x 150 pixels with the real drawing-view geometry, the application
// link pointing at it (undo steps give the tool its state back), and a pen
// drawing thick lines of colour 5. Helpers read the current cell's drawing.

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "DT_CanvasTestView.h"
#include "DT_DrawingToolManager.h"
#include "DT_SceneFixture.h"
#include "DT_TestTools.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PenStyleObservable.h"
#include "GR_PenStyleObserverInterface.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PR_TestStore.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QTest>

#include <memory>
#include <vector>

class DT_ShapeToolFixture : public DT_SceneFixture
{
protected:
    void SetUp() override
    {
        DT_SceneFixture::SetUp();
        m_pen.SetColor(CM_ColorId_t(5));
        GR_GlobalPenStyleObservable.SetCurrentPenStyle(&m_pen);
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project);
        m_application.manager = m_manager.get();
        m_application.drawingViewInFocus = true;
        m_view = std::make_unique<DT_CanvasTestView>(*m_manager);
        m_manager->SetDrawingView(m_view.get());
        m_manager->SetCurrentToolManager(true);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void TearDown() override
    {
        Release();
        m_view.reset();
        m_manager.reset();
        GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
        PR_TestStore::TearDown();
    }

    QWindow* Window() const override { return m_view->windowHandle(); }
    void Press(QPoint at) { QTest::mousePress(Window(), Qt::LeftButton, m_held, at); }
    void MoveTo(QPoint at) { QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, m_held, at); }
    void ReleaseAt(QPoint at) { QTest::mouseRelease(Window(), Qt::LeftButton, m_held, at); }
    void Drag(std::vector<QPoint> const& path)
    {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            MoveTo(path[i]);
        ReleaseAt(path.back());
    }
    void Click(QPoint at) { Drag({at, at}); }
    // A modifier key going down or up, as the view hands it on.
    void KeyDown(Qt::KeyboardModifiers held, Qt::Key key)
    {
        Hold(held);
        m_manager->OnKeyDown(PL_Keyboard::Key(key), false, UT_String());
    }
    void KeyUp(Qt::Key key)
    {
        Release();
        m_manager->OnKeyUp(PL_Keyboard::Key(key));
    }
    // The pen changes, as the pen panel announces it.
    void SetPenColour(int colour)
    {
        m_pen.SetColor(CM_ColorId_t(colour));
        m_manager->OnUpdatePenstyleEditor(OB_PenStyleUpdateData());
    }

    // The drawing point under a pixel, and a pixel point as the tools round it.
    GR_Point2d Under(QPoint at) const
    {
        GR_Point2d model;
        m_view->SetUp().DeviceToModel(UT_Point(at.x(), at.y()), model);
        return model;
    }
    GR_Point2d OnGrid(QPoint at) const
    {
        GR_Point2d p = Under(at);
        return p.Round(GR_GridStep);
    }

    GR_VectorDrawingObj* Drawing() const
    {
        return dynamic_cast<GR_VectorDrawingObj*>(m_manager->GetDrawingObj());
    }
    // The layers from the bottom up.
    std::vector<GR_Layer*> Layers() const
    {
        std::vector<GR_Layer*> layers;
        if (GR_VectorDrawingObj* drawing = Drawing())
            for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
                layers.push_back(node->GetLayer());
        return layers;
    }
    static std::vector<GR_VectorStroke*> Strokes(GR_Layer* layer)
    {
        std::vector<GR_VectorStroke*> strokes;
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            strokes.push_back(stroke);
        return strokes;
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    static UT_String Label(char const* id) { return UT_LoadString(UT_String(id), "DT_Strings"); }
    static void ExpectNear(GR_Point2d const& a, GR_Point2d const& b, double tolerance = 1e-3)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }

    CPenStyle m_pen;
    DT_TestApplication m_application;
    std::unique_ptr<DT_DrawingToolManager> m_manager;
    std::unique_ptr<DT_CanvasTestView> m_view;
};
