#pragma once
// The scene fixture's drawing shown in a 200 x 150 drawing view with a
// picking canvas of its size, the manager's select tool being the test
// selection tool, keys forwarded to the manager as the views do, and
// helpers that place filled and drawn rectangles at view pixels.

#include "DT_CanvasTestView.h"
#include "DT_DrawingToolManager.h"
#include "DT_PredefinedTools.h"
#include "DT_SceneFixture.h"
#include "DT_TestSelectionTool.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "UT_UndoRedoManager.h"
#include "VS_PickingCanvas.h"
#include "VectorModelTestUtil.h"

#include <QKeyEvent>
#include <QTest>

#include <memory>

// The program's tools, the select tool being the test one.
class DT_SelectionTestMaker : public DT_PredefinedTools
{
public:
    std::unique_ptr<CDrawTool> MakeTool(DT_ToolEnum id, DT_ToolContext& context) const override
    {
        if (id == DT_ToolEnum::kSelect && dynamic_cast<DT_VectorToolContext*>(&context))
            return std::make_unique<DT_TestSelectionTool>(context);
        return DT_PredefinedTools::MakeTool(id, context);
    }
};

// The canvas test view with its keys going to the manager.
class DT_SelectionTestView : public DT_CanvasTestView
{
public:
    explicit DT_SelectionTestView(DT_DrawingToolManager& manager)
        : DT_CanvasTestView(manager), m_manager(manager)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        m_manager.OnKeyDown(PL_Keyboard::Key(event->key()), event->isAutoRepeat(), UT_String(event->text()));
    }
    void keyReleaseEvent(QKeyEvent* event) override { m_manager.OnKeyUp(PL_Keyboard::Key(event->key())); }

private:
    DT_DrawingToolManager& m_manager;
};

class DT_SelectionToolFixture : public DT_SceneFixture
{
protected:
    void SetUp() override
    {
        DT_SceneFixture::SetUp();
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project, &Maker());
        m_view = std::make_unique<DT_SelectionTestView>(*m_manager);
        m_view->pickingCanvas = &m_pickingCanvas;
        m_manager->SetDrawingView(m_view.get());
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->setFocus();
        m_manager->SelectTool(DT_ToolEnum::kSelect);
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    }
    void TearDown() override
    {
        Release();
        m_view.reset();
        m_manager.reset();
        PR_TestStore::TearDown();
    }

    // The tools of the manager; the select tool is the test one here.
    virtual DT_ToolMaker const& Maker() const { return m_maker; }
    QWindow* Window() const override { return m_view->windowHandle(); }
    void Hover(QPoint at) { QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, m_held, at); }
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
    void Key(Qt::Key key) { QTest::keyClick(Window(), key, m_held); }

    DT_VectorToolContext& Context() const { return m_manager->GetVectorToolContext(); }
    DT_TestSelectionTool& Tool() const
    {
        return dynamic_cast<DT_TestSelectionTool&>(*m_manager->GetDrawingTool());
    }
    GR_VectorDrawingObj& Drawing() const
    {
        return dynamic_cast<GR_VectorDrawingObj&>(*Context().GetDrawingObj());
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    CGraphicOps& Ops() const { return m_view->SetUp(); }

    GR_Point2d Model(double x, double y) const
    {
        GR_Point2d model;
        Ops().DeviceToModel(GR_Point2d(x, y), model);
        return model;
    }
    GR_Point2d Device(GR_Point2d const& model) const
    {
        GR_Point2d device;
        Ops().ModelToDevice(model, device);
        return device;
    }
    // The rectangle between two view pixels, drawn counter-clockwise in the
    // drawing, its inside filled with colour 5 and its line drawn or hidden.
    GR_StrokeData Rectangle(QPoint a, QPoint b, bool drawn, bool filled = true) const
    {
        const GR_Point2d p = Model(a.x(), a.y());
        const GR_Point2d q = Model(b.x(), b.y());
        const double x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
        const double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
        GR_StrokeData data =
            vectortest::Data(vectortest::Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}));
        if (drawn)
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        if (filled)
            data.m_colors[1] = GR_Color::CreateWith(CM_ColorId_t(5));
        return data;
    }
    // A new top layer holding the strokes.
    GR_Layer* AddLayer(std::vector<GR_StrokeData> const& strokes)
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
        for (GR_StrokeData const& data : strokes)
            access.Insert(data, layer);
        access.EndOperations(true);
        m_manager->FlushSelection();
        return layer;
    }

    DT_SelectionTestMaker m_maker;
    VS_PickingCanvas m_pickingCanvas{200, 150, false};
    std::unique_ptr<DT_DrawingToolManager> m_manager;
    std::unique_ptr<DT_SelectionTestView> m_view;
};
