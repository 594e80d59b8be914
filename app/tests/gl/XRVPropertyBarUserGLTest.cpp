// The property bar in the real program on a display of its own (a virtual
// X server), driven with real pointer and key input: a brush stroke makes a
// drawing element the current level, the Properties tab shows the
// element's panel, a value typed there moves the element in the camera
// view, Undo and Redo (keys and menu) take it back and forth, and the
// project saved and opened again shows it moved. Screenshots
// are kept in the build folder ("screenshots/property-bar-*.png").
#include "XRV_SceneToolsUser.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace property_bar_user {

// The Properties tab of the dock at the upper right.
const QPoint kPropertiesTab(1009, 188);
// In the element panel: the east-west offset.
const QPoint kOffsetEWField(809, 251);
// The Edit menu's title in the menu bar.
const QPoint kEditTitle(56, 8);

void SaveShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/property-bar-%1.png").arg(QLatin1String(name)));
}

bool IsDark(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The dark pixel nearest the middle of the picture, or (-1, -1).
QPoint DarkNearCentre(const QImage& image)
{
    const QPoint middle(image.width() / 2, image.height() / 2);
    QPoint best(-1, -1);
    int bestDistance = 1 << 30;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            const int d = (x - middle.x()) * (x - middle.x()) + (y - middle.y()) * (y - middle.y());
            if (IsDark(image.pixel(x, y)) && d < bestDistance) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

// The shared fixture starts the program with a new project and its tool
// palettes, and gives the canvas, menu and drag helpers.
class PropertyBarUser : public XRV_SceneToolsUser
{
protected:
    void PlaceCameraView()
    {
        m_view = MoveCameraView(QPoint(10, 480));
        ASSERT_FALSE(m_view.isEmpty());
    }
    // Replaces the east-west offset of the element panel and presses Return.
    void TypeOffsetEW(const QString& text)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kOffsetEWField));
        XRV_DesktopUser::Pause(200);
        ASSERT_TRUE(m_user.Key(QStringLiteral("End")));
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(m_user.Key(QStringLiteral("BackSpace")));
        ASSERT_TRUE(m_user.Type(text));
        ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    }

    QRect m_view;
};

TEST_F(PropertyBarUser, a_value_typed_in_the_element_panel_moves_the_element_and_is_saved)
{
    // A brush stroke makes the drawing element the current level; the
    // camera view (Window > Camera View) shows it.
    Drag(InDrawing(0.3, 0.4), InDrawing(0.65, 0.55));
    Choose(kXrvWindowTitle, 3);
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000).isEmpty()) << "no camera view";
    // Floating over the docks at the right: moved out of their way.
    ASSERT_NO_FATAL_FAILURE(PlaceCameraView());
    QImage before = m_user.Settled(m_view);
    for (int wait = 0; wait < 40 && DarkNearCentre(before) == QPoint(-1, -1); ++wait)
        before = m_user.Settled(m_view);
    ASSERT_NE(DarkNearCentre(before), QPoint(-1, -1)) << "the stroke does not show in the camera view";

    // The Properties tab shows the element's panel in place of the colours.
    const QRect dock(m_main.x() + 670, m_main.y() + 95, 330, 330);
    const QImage colours = m_user.Settled(dock);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kPropertiesTab));
    const QImage panel = m_user.ChangedFrom(dock, colours);
    SaveShot(m_user.Look(), "element-panel");
    EXPECT_GT(XRV_DesktopUser::Changed(colours, panel), 2000) << "the Properties tab shows nothing new";

    // Three fields east, typed in the east-west offset: the element moves.
    ASSERT_NO_FATAL_FAILURE(TypeOffsetEW(QStringLiteral("3")));
    const QImage moved = m_user.ChangedFrom(m_view, before);
    SaveShot(moved, "moved");
    const double shift = XRV_DarkMeanX(moved) - XRV_DarkMeanX(before);
    EXPECT_GT(shift, 20.0) << "the element did not move east";

    // Ctrl+Z with the field still focused takes the move back; Edit > Redo
    // (the menu, chosen with the pointer) puts it back again.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(m_view, moved);
    SaveShot(undone, "undone");
    EXPECT_LT(std::abs(XRV_DarkMeanX(undone) - XRV_DarkMeanX(before)), 4.0)
        << "Ctrl+Z did not take the move back";
    ASSERT_NO_FATAL_FAILURE(Choose(kEditTitle, 2));
    const QImage redone = m_user.ChangedFrom(m_view, undone);
    SaveShot(redone, "redone");
    EXPECT_LT(std::abs(XRV_DarkMeanX(redone) - XRV_DarkMeanX(moved)), 4.0)
        << "Edit > Redo did not move it again";
    // Edit > Undo from the menu, then Ctrl+Shift+Z: moved once more.
    ASSERT_NO_FATAL_FAILURE(Choose(kEditTitle, 1));
    const QImage undoneAgain = m_user.ChangedFrom(m_view, redone);
    EXPECT_LT(std::abs(XRV_DarkMeanX(undoneAgain) - XRV_DarkMeanX(before)), 4.0)
        << "Edit > Undo did not take it back";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
    const QImage redoneAgain = m_user.ChangedFrom(m_view, undoneAgain);
    EXPECT_LT(std::abs(XRV_DarkMeanX(redoneAgain) - XRV_DarkMeanX(moved)), 4.0)
        << "Ctrl+Shift+Z did not redo";

    // Saved as "Moved": the project opened again shows the element moved.
    ASSERT_NO_FATAL_FAILURE(SaveAsAndReopen(QStringLiteral("Moved")));
    ASSERT_NO_FATAL_FAILURE(OpenCameraViewOfReopenedProject());
    ASSERT_NO_FATAL_FAILURE(PlaceCameraView());
    SaveShot(m_user.Look(), "reopened-screen");
    const QImage reopened = m_user.Settled(m_view);
    SaveShot(reopened, "reopened");
    EXPECT_LT(std::abs(XRV_DarkMeanX(reopened) - XRV_DarkMeanX(before) - shift), 4.0)
        << "the reopened element is not where the panel put it";
}

} // namespace property_bar_user
