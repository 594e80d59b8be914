// The scene tools in the real program on a display of its own (a virtual X
// server), driven with real pointer and key input as a person does: a
// brush stroke in the drawing view, the camera view opened from the Window
// menu, the scene hand chosen from the Tools menu and the static transform
// tool from the scene tool palette; a click on the element shows its box,
// handles and pivot (compared with a checked-in image within a tolerance;
// CELVANE_UPDATE_GOLDEN=1 rewrites it), a drag of it moves it and Undo puts
// it back. Screenshots are kept in the build folder
// ("screenshots/scene-tools-*.png").
#include "XRV_SceneToolsUser.h"

#include <cstdlib>

namespace {

class SceneToolsUser : public XRV_SceneToolsUser
{
};

TEST_F(SceneToolsUser, the_static_transform_tool_shows_the_clicked_elements_box_and_moves_it)
{
    // A brush stroke across the middle of the drawing view (the brush is
    // the drawing tool at start).
    Drag(InDrawing(0.25, 0.35), InDrawing(0.7, 0.6));
    // Window > Camera View: Minimize, Workspaces, then Camera View.
    Choose(kXrvWindowTitle, 3);
    const QRect camera = m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000);
    ASSERT_FALSE(camera.isEmpty()) << "no camera view";
    // Tools > Scene Hand Tool, after the 23 drawing tools (the other scene
    // tools stay off while the drawing view has the keys).
    Choose(kXrvToolsTitle, 24);
    const QRect view = camera.adjusted(4, 24, -20, -20);
    const QImage before = m_user.Settled(view);
    const QPoint stroke = XRV_DarkNearMiddle(before);
    ASSERT_NE(stroke, QPoint(-1, -1)) << "the stroke does not show in the camera view";
    const QPoint onStroke = view.topLeft() + stroke;
    // A grip on the stroke away from the pivot, which the middle becomes.
    const QPoint grip = XRV_DarkNearMiddle(before, QPoint(-35, -20));
    ASSERT_NE(grip, QPoint(-1, -1));
    // A click with the hand moves nothing and hands the keys to the view.
    ASSERT_NO_FATAL_FAILURE(SelectWithStaticTransform(view, before, onStroke));
    const QImage selected = m_user.Settled(view);
    XRV_SaveSceneShot(selected, QStringLiteral("selected"));
    // The box, eight handles and the rotation arm: much more dark than the stroke alone.
    EXPECT_GT(XRV_DarkPixels(selected), XRV_DarkPixels(before) + 150);
    QImage const shot = selected.convertToFormat(QImage::Format_RGB32);
    const QString golden = QStringLiteral(CELVANE_TEST_DATA "/program_camera_view_transform_box.png");
    if (std::getenv("CELVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.save(golden, "PNG"));
    } else {
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), shot.size()) << golden.toStdString();
        int differing = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb a = shot.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                differing += std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                                     std::abs(qBlue(a) - qBlue(b)) > 24
                                 ? 1
                                 : 0;
            }
        EXPECT_LE(differing, shot.width() * shot.height() / 50);
    }
    // A drag from the element moves it; Undo puts it back.
    Drag(view.topLeft() + grip, view.topLeft() + grip + QPoint(40, 25));
    const QImage moved = m_user.Settled(view);
    XRV_SaveSceneShot(moved, QStringLiteral("moved"));
    EXPECT_GT(XRV_DesktopUser::Changed(selected, moved), 300) << "the element did not move";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.Settled(view);
    EXPECT_LT(XRV_DesktopUser::Changed(selected, undone), XRV_DesktopUser::Changed(selected, moved) / 4)
        << "undo did not put the element back";
}

} // namespace
