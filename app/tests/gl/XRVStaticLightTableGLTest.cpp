// The static light table in a real drawing editor window on a display (a
// virtual X server), through both back ends: a pinned drawing shows in the
// view when the edited cell is empty, washed out while "enableSLTShade" is
// on, in its own colours when it is off, and not at all once hidden.

#include "XRV_SceneEditorsGL.h"

#include "AS_DopeSheetDrawingObj.h"
#include "CM_ColorId_t.h"
#include "DS_StaticLightTableControl.h"
#include "PR_Preferences.h"
#include "VS_CGWindowSurface.h"
#include "VS_Canvas.h"

#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class StaticLightTableView : public XRV_SceneEditorsGL
{
protected:
    void SetUpEditors() override
    {
        m_savedShade = PR_Preferences::GetInstance().m_enableSLTShade;
        PR_Preferences::GetInstance().m_drawingViewBGColor = 0x00FFFFFF;
        DrawingView(200, 150);
        ASSERT_TRUE(ShowAndPaint(kDrawing));
        m_carrier = Window(kDrawing)->GetWidget();
        // The square is the drawing of frames 0 to 4; it is pinned and the
        // view edits frame 6, an empty cell.
        PaintSquareUnderTheView(CM_ColorId_t(900051));
        const DopeSheetDrawingId id = m_drawing->GetCellDrawingId(0);
        Table().Add_Element(m_drawing->GetDrawing(id),
                            AS_DrawingKey{m_scene->GetDopeSheetId(), m_drawing->GetLevelId(), id},
                            UT_String("pinned"), 0xFFFFFF, m_project.GetCurrentPaletteList(), true);
        Select(m_drawing, 6);
    }
    void TearDown() override
    {
        PR_Preferences::GetInstance().m_enableSLTShade = m_savedShade;
        XRV_SceneEditorsGL::TearDown();
    }
    DS_StaticLightTableControl& Table() { return *DrawingView()->GetStaticLightTableControl(); }
    // The view's centre after a repaint, read where the back end keeps its
    // picture: the OpenGL framebuffer or the window's QPainter surface.
    QColor Centre()
    {
        DrawingView()->InvalidateCanvas();
        QTest::qWait(100);
        const QPoint at(m_carrier->width() / 2, m_carrier->height() / 2);
        if (OpenGL()) {
            const VS_RGBA p = Window(kDrawing)->GetVisualCanvas()->GetPixel(
                static_cast<unsigned>(at.x()), static_cast<unsigned>(m_carrier->height() - 1 - at.y()));
            return QColor(p.r, p.g, p.b);
        }
        VS_CGWindowSurface* surface = VS_CGWindowSurface::For(m_carrier);
        return surface ? surface->GetImage().pixelColor(m_carrier->mapTo(m_carrier->window(), at)) : QColor();
    }

    QWidget* m_carrier = nullptr;
    bool m_savedShade = true;
};

TEST_P(StaticLightTableView, a_pinned_drawing_shows_washed_unless_the_shade_is_off_and_not_when_hidden)
{
    PR_Preferences::GetInstance().m_enableSLTShade = false;
    const QColor own = Centre();
    EXPECT_GT(own.red(), 180);
    EXPECT_LT(own.green(), 80) << "the square's own red";
    EXPECT_LT(own.blue(), 80);

    PR_Preferences::GetInstance().m_enableSLTShade = true;
    const QColor washed = Centre();
    EXPECT_GT(washed.red(), 200);
    EXPECT_GT(washed.green(), 140) << "washed out towards white";
    EXPECT_GT(washed.blue(), 140);
    EXPECT_LT(washed.green(), 250) << "still a tint of the red";

    Table().ShowHideAll(false);
    const QColor hidden = Centre();
    EXPECT_LT(std::abs(hidden.red() - hidden.green()), 12) << "the view's own grey or white, no red";
    EXPECT_LT(std::abs(hidden.red() - hidden.blue()), 12);
    EXPECT_NE(hidden, washed);

    Table().ShowHideAll(true);
    Table().OverUnderLayAll(true);
    EXPECT_EQ(Centre(), washed) << "over the empty cell the side makes no difference";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StaticLightTableView, testing::Values(false, true));

} // namespace
