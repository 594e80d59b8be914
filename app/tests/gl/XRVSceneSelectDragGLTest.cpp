// The select tool in the real camera view on a display (a virtual X server,
// no window manager to take Alt-drags): a mouse drag over the drawing
// element picks it, moves it while the button is held and leaves one undo
// step; undo puts it back.

#include "XRV_SceneEditorsGL.h"

#include "AS_SPCompositionOrder.h"
#include "CM_Color.h"
#include "DC_SceneCommandTarget.h"
#include "SP_CanvasTool.h"
#include "SP_ToolEnum.h"
#include "SP_ToolPickableMaker.h"
#include "UT_UndoRedoManager.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class SceneSelectDrag : public XRV_SceneEditorsGL
{
protected:
    void SetUpEditors() override { PaintSquareUnderTheView(CM_ColorId_t(900011)); }

    // What the application installs: the drawn objects become pick targets.
    SP_ToolPickableMaker m_pickables;
};

TEST_P(SceneSelectDrag, a_mouse_drag_in_the_camera_view_moves_the_element_live_as_one_undo_step)
{
    Select(m_drawing, 0);
    m_sceneTools->SetCurrentToolManager(true);
    m_sceneTools->SelectTool(SP_Tool::kRotate);
    m_sceneTools->SelectTool(SP_Tool::kSelect);
    ASSERT_TRUE(ShowAndPaint(kCamera));
    QWidget* widget = View(kCamera)->GetWidget();
    ASSERT_NE(widget, nullptr);
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    undo.ClearAll();
    double const x = m_drawing->GetOffsetEW();
    double const y = m_drawing->GetOffsetNS();
    QPoint const centre(widget->width() / 2, widget->height() / 2);
    // The picking image follows the first paint.
    QTest::qWait(50);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(m_drawing->GetLevelId()));
    EXPECT_TRUE(m_sceneTools->GetCurrentTool()->InInteractiveMode());
    QTest::mouseMove(widget, centre + QPoint(10, 0));
    QTest::mouseMove(widget, centre + QPoint(30, 0));
    // Live while the button is held: east, no step yet.
    EXPECT_GT(m_drawing->GetOffsetEW(), x);
    EXPECT_TRUE(undo.IsUndoListEmpty());
    QTest::mouseMove(widget, centre + QPoint(40, -20));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, -20));
    EXPECT_GT(m_drawing->GetOffsetEW(), x);
    EXPECT_GT(m_drawing->GetOffsetNS(), y);
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(undo.GetUndoLabel(), DC_SceneCommandTarget::Label("IDS_SC_MOVE_DRAWING"));
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(m_drawing->GetOffsetEW(), x);
    EXPECT_EQ(m_drawing->GetOffsetNS(), y);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SceneSelectDrag, testing::Values(true));

} // namespace
