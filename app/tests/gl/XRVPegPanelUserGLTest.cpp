// The peg panel in the real program on a display of its own (a virtual X
// server), driven with real pointer and key input: a brush stroke makes a
// drawing element, the timeline's parent-peg button puts a new peg over
// it, and the Properties tab shows the peg's panel; a rotation typed there
// turns the drawing in the camera view, Ctrl+Z turns it back. Saved and
// opened again, the peg is still there and still turns the drawing.
// Screenshots are kept in the build folder ("screenshots/peg-panel-*.png").
#include "XRV_SceneToolsUser.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace peg_panel_user {

const QPoint kPropertiesTab(1009, 188);
// The timeline's band of buttons over its row headers: the parent-peg one.
const QPoint kParentPegButton(179, 535);
// The peg panel's rotation.
const QPoint kRotationField(948, 250);

void SaveShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/peg-panel-%1.png").arg(QLatin1String(name)));
}

// How much wider than high the dark pixels well inside the picture spread
// (the standard deviations of their columns over their rows); 0 without any.
double DarkSpreadRatio(const QImage& image)
{
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    int n = 0;
    for (int y = image.height() * 15 / 100; y < image.height() * 85 / 100; ++y)
        for (int x = image.width() * 15 / 100; x < image.width() * 85 / 100; ++x)
            if (XRV_Dark(image.pixel(x, y))) {
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                ++n;
            }
    if (n < 20)
        return 0.0;
    const double vx = sxx / n - (sx / n) * (sx / n);
    const double vy = syy / n - (sy / n) * (sy / n);
    return vy > 0 ? std::sqrt(vx / vy) : 100.0;
}

class PegPanelUser : public XRV_SceneToolsUser
{
protected:
    // Window > Camera View, moved over the drawing view, out of the way of
    // the timeline and the docks. A new project shows none; a reopened one
    // shows it once the Window menu has (OpenCameraViewOfReopenedProject).
    void ShowCameraView()
    {
        if (m_user.FindWindow(QStringLiteral("^Camera View$")).isEmpty())
            Choose(kXrvWindowTitle, 3);
        m_view = MoveCameraView(QPoint(150, 90));
        ASSERT_FALSE(m_view.isEmpty());
    }
    void TypeRotation(const QString& text)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kRotationField));
        XRV_DesktopUser::Pause(200);
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(m_user.Type(text));
        ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    }

    QRect m_view;
};

TEST_F(PegPanelUser, a_new_parent_peg_shows_its_panel_and_a_typed_rotation_turns_the_drawing)
{
    // A stroke much wider than high.
    Drag(InDrawing(0.3, 0.45), InDrawing(0.7, 0.5));
    ASSERT_NO_FATAL_FAILURE(ShowCameraView());
    QImage before = m_user.Settled(m_view);
    for (int wait = 0; wait < 40 && DarkSpreadRatio(before) == 0.0; ++wait)
        before = m_user.Settled(m_view);
    SaveShot(m_user.Look(), "start");
    ASSERT_GT(DarkSpreadRatio(before), 2.0) << "the stroke does not show in the camera view";

    // The parent-peg button of the timeline: a peg over the element, its
    // row current; the Properties tab shows the peg's panel.
    const QRect dock(m_main.x() + 670, m_main.y() + 95, 330, 330);
    const QRect timeline(m_main.x(), m_main.y() + 500, 700, 120);
    const QImage rows = m_user.Settled(timeline);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kParentPegButton));
    const QImage withPeg = m_user.ChangedFrom(timeline, rows);
    SaveShot(m_user.Look(), "peg-added");
    EXPECT_GT(XRV_DesktopUser::Changed(rows, withPeg), 200) << "no new row in the timeline";
    const QImage colours = m_user.Settled(dock);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kPropertiesTab));
    const QImage panel = m_user.ChangedFrom(dock, colours);
    SaveShot(m_user.Look(), "panel");
    EXPECT_GT(XRV_DesktopUser::Changed(colours, panel), 2000) << "the Properties tab shows nothing new";

    // A quarter turn typed in the peg's rotation: the drawing stands up.
    ASSERT_NO_FATAL_FAILURE(TypeRotation(QStringLiteral("90")));
    const QImage turned = m_user.ChangedFrom(m_view, before);
    SaveShot(turned, "turned");
    EXPECT_LT(DarkSpreadRatio(turned), 0.8) << "the drawing did not turn with its peg";

    // Ctrl+Z with the field still focused: flat again.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(m_view, turned);
    SaveShot(undone, "undone");
    EXPECT_GT(DarkSpreadRatio(undone), 2.0) << "Ctrl+Z did not turn the peg back";
    EXPECT_LT(std::abs(XRV_DarkMeanX(undone) - XRV_DarkMeanX(before)), 4.0);

    // Turned again, saved as "Turned" and opened: the peg still turns it.
    ASSERT_NO_FATAL_FAILURE(TypeRotation(QStringLiteral("90")));
    const QImage again = m_user.ChangedFrom(m_view, undone);
    ASSERT_LT(DarkSpreadRatio(again), 0.8);
    ASSERT_NO_FATAL_FAILURE(SaveAsAndReopen(QStringLiteral("Turned")));
    ASSERT_NO_FATAL_FAILURE(OpenCameraViewOfReopenedProject());
    ASSERT_NO_FATAL_FAILURE(ShowCameraView());
    const QImage reopened = m_user.Settled(m_view);
    SaveShot(m_user.Look(), "reopened-screen");
    SaveShot(reopened, "reopened");
    EXPECT_LT(DarkSpreadRatio(reopened), 0.8) << "the reopened project lost the peg's rotation";
}

} // namespace peg_panel_user
