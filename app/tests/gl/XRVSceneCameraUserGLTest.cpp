// The scene's camera, on no peg, placed in the real program on a display of
// its own with real pointer and key input: chosen in the timeline, its
// frame dragged with the static transform tool in the camera view moves
// the camera (the stroke seen through it moves the other way), as one undo
// step; the top view, zoomed out with Ctrl+minus until the camera shows,
// drags it there too, and the side view zooms with the same keys.
// Screenshots are kept in the build folder ("screenshots/scene-tools-camera-*.png").
#include "XRV_SceneToolsUser.h"

#include <cmath>

namespace {

// The camera's row in the timeline docked under the drawing view.
const QPoint kCameraRow(120, 573);
// Window > Side View and Top View, as Downs from the menu's top.
constexpr int kSideViewDowns = 4;
constexpr int kTopViewDowns = 5;

// The lines of a camera in the top and side views: dark, or red while chosen.
bool IsCameraLine(QRgb p)
{
    return (qRed(p) < 90 && qGreen(p) < 40 && qBlue(p) < 40) ||
           (qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80);
}

// The lowest point of the camera's lines: the eye at the tip of its cone,
// or (-1, -1) when none shows.
QPoint CameraTip(const QImage& view)
{
    for (int y = view.height() - 1; y >= 0; --y)
        for (int x = 0; x < view.width(); ++x)
            if (IsCameraLine(view.pixel(x, y)))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

class SceneCameraUser : public XRV_SceneToolsUser
{
protected:
    void Shot(const QImage& image, const char* name)
    {
        XRV_SaveSceneShot(image, QStringLiteral("camera-%1").arg(QLatin1String(name)));
    }
    // Ctrl+minus in the view until the camera's tip shows, at most ten
    // times, each a picture that changes; the view then.
    QImage ZoomOutUntilTheCameraShows(const QRect& view)
    {
        QImage seen = m_user.Settled(view);
        for (int step = 0; step < 10 && CameraTip(seen).y() >= view.height() - 8; ++step) {
            EXPECT_TRUE(m_user.Key(QStringLiteral("ctrl+minus")));
            const QImage zoomed = m_user.ChangedFrom(view, seen, 5000);
            EXPECT_GT(XRV_DesktopUser::Changed(seen, zoomed), 0) << "Ctrl+minus did not zoom the view out";
            if (zoomed == seen)
                break;
            seen = zoomed;
        }
        return seen;
    }
};

TEST_F(SceneCameraUser, the_camera_on_no_peg_is_dragged_in_the_camera_and_top_views_and_they_zoom)
{
    Drag(InDrawing(0.25, 0.35), InDrawing(0.55, 0.6));
    // Window > Camera View: Minimize, Workspaces, then Camera View.
    Choose(kXrvWindowTitle, 3);
    const QRect camera = MoveCameraView(QPoint(20, 40));
    ASSERT_FALSE(camera.isEmpty());
    const QImage plain = m_user.Settled(camera);
    const double strokeX = XRV_DarkMeanX(plain);
    ASSERT_GT(strokeX, 0.0) << "the stroke does not show in the camera view";

    // The camera chosen in the timeline shows its frame chosen; its frame
    // dragged right and down moves the camera, so the stroke goes left.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kCameraRow));
    const QImage chosen = m_user.ChangedFrom(camera, plain);
    Shot(chosen, "chosen");
    const int frameX = [&] {
        for (int x = 0; x < chosen.width(); ++x)
            if (qRed(chosen.pixel(x, chosen.height() / 2)) > 200 &&
                qGreen(chosen.pixel(x, chosen.height() / 2)) < 80)
                return x;
        return -1;
    }();
    ASSERT_GE(frameX, 0) << "the camera's frame does not show chosen";
    const QPoint edge = camera.topLeft() + QPoint(frameX + 1, chosen.height() / 2);
    Drag(edge, edge + QPoint(60, 40), 16);
    const QImage moved = m_user.Settled(camera);
    Shot(moved, "dragged");
    EXPECT_LT(XRV_DarkMeanX(moved), strokeX - 10) << "the camera did not move";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    EXPECT_NEAR(XRV_DarkMeanX(m_user.ChangedFrom(camera, moved)), strokeX, 2.0)
        << "one undo step did not put the camera back";

    // The top view, zoomed out until it shows the camera's tip, which a drag moves.
    Choose(kXrvWindowTitle, kTopViewDowns);
    const QRect top = MoveView(QStringLiteral("^Top View$"), QPoint(450, 40));
    ASSERT_FALSE(top.isEmpty());
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kCameraRow));
    // A click on an empty corner hands the keys to the view.
    ASSERT_TRUE(m_user.Click(top.topLeft() + QPoint(10, 10)));
    const QImage shown = ZoomOutUntilTheCameraShows(top);
    Shot(shown, "top-zoomed-out");
    const QPoint tip = CameraTip(shown);
    ASSERT_LT(tip.y(), top.height() - 8) << "the top view never showed the camera";
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kCameraRow));
    m_user.Settled(top);
    Drag(top.topLeft() + tip, top.topLeft() + tip + QPoint(50, -30), 16);
    const QImage draggedTop = m_user.Settled(top);
    Shot(draggedTop, "top-dragged");
    const QPoint movedTip = CameraTip(draggedTop);
    EXPECT_NEAR(movedTip.x() - tip.x(), 50, 8) << "the camera did not follow the drag in the top view";
    EXPECT_NEAR(movedTip.y() - tip.y(), -30, 8);

    // The side view zooms out and in with the keys.
    Choose(kXrvWindowTitle, kSideViewDowns);
    const QRect side = MoveView(QStringLiteral("^Side View$"), QPoint(450, 380));
    ASSERT_FALSE(side.isEmpty());
    ASSERT_TRUE(m_user.Click(side.topLeft() + QPoint(10, 10)));
    const QImage sideBefore = m_user.Settled(side);
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+minus")));
    const QImage sideOut = m_user.ChangedFrom(side, sideBefore, 5000);
    Shot(sideOut, "side-zoomed-out");
    EXPECT_GT(XRV_DesktopUser::Changed(sideBefore, sideOut), 100) << "Ctrl+minus did not zoom the side view";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+equal")));
    EXPECT_LT(XRV_DesktopUser::Changed(sideBefore, m_user.BackTo(side, sideBefore, 50)), 50)
        << "Ctrl+= did not zoom the side view back in";
}

} // namespace
