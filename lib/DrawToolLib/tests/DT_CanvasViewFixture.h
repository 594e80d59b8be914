#pragma once
// The scene fixture with the manager and the program's tools serving a
// canvas view of 200 x 150 pixels with the real drawing-view geometry.

#include "DT_CanvasTestView.h"
#include "DT_DrawingToolManager.h"
#include "DT_SceneFixture.h"

#include <QTest>

#include <memory>

class DT_CanvasViewFixture : public DT_SceneFixture
{
protected:
    void SetUp() override
    {
        DT_SceneFixture::SetUp();
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project);
        m_view = std::make_unique<DT_CanvasTestView>(*m_manager);
        m_manager->SetDrawingView(m_view.get());
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void TearDown() override
    {
        Release();
        m_view.reset();
        m_manager.reset();
        PR_TestStore::TearDown();
    }

    QWindow* Window() const override { return m_view->windowHandle(); }

    std::unique_ptr<DT_DrawingToolManager> m_manager;
    std::unique_ptr<DT_CanvasTestView> m_view;
};
