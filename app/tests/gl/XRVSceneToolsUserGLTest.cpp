// The scene tools in the real program on a display of its own (a virtual X
// server), driven with real pointer and key input as a person does: a
// brush stroke in the drawing view, the camera view opened from the Window
// menu, the scene hand chosen from the Tools menu and the static transform
// tool from the scene tool palette; a click on the element shows its box,
// handles and pivot (compared with a checked-in image within a tolerance;
// CELVANE_UPDATE_GOLDEN=1 rewrites it), a drag of it moves it and Undo puts
// it back. In the top and side views the element, seen edge on, is chosen
// and dragged with the same tool: the top view moves it east-west and
// front-back, the side view north-south, as the saved project tells.
// Screenshots are kept in the build folder ("screenshots/scene-tools-*.png").
#include "XRV_SavedFilm.h"
#include "XRV_SceneToolsUser.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"

#include <cstdlib>

namespace {

// An element seen edge on in the top and side views: a light green line.
bool IsEdgeOnElement(QRgb p)
{
    return qGreen(p) > 180 && qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
}

// The middle of the picture's edge-on element, or (-1, -1).
QPoint EdgeOnElement(const QImage& image)
{
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsEdgeOnElement(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n > 5 ? QPoint(int(sx / n), int(sy / n)) : QPoint(-1, -1);
}

class SceneToolsUser : public XRV_SceneToolsUser
{
protected:
    // The element chosen in the view with the static transform tool by a
    // click on its edge-on line, then dragged by `by`; where its line is
    // before and after.
    std::pair<QPoint, QPoint> ChooseAndDrag(const QRect& view, QPoint by, const QString& shot)
    {
        const QImage before = m_user.Settled(view);
        const QPoint element = EdgeOnElement(before);
        EXPECT_NE(element, QPoint(-1, -1)) << "the view shows no element edge on";
        if (element == QPoint(-1, -1))
            return {element, element};
        EXPECT_TRUE(m_user.Click(view.topLeft() + element));
        QElapsedTimer sinceClick;
        sinceClick.start();
        const QImage chosen = m_user.ChangedFrom(view, before, 5000);
        XRV_DesktopUser::WaitOutDoubleClick(sinceClick);
        Drag(view.topLeft() + element, view.topLeft() + element + by);
        const QImage moved = m_user.ChangedFrom(view, chosen);
        XRV_SaveSceneShot(moved, shot);
        return {element, EdgeOnElement(moved)};
    }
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

TEST_F(SceneToolsUser, the_static_transform_tool_drags_the_element_in_the_top_and_side_views)
{
    Drag(InDrawing(0.25, 0.35), InDrawing(0.7, 0.6));
    // Window > Top View and Side View: Minimize, Workspaces, Camera View,
    // Side View, Top View (the drawing view, shown, is greyed).
    Choose(kXrvWindowTitle, 5);
    const QRect top = MoveView(QStringLiteral("^Top View$"), QPoint(172, 78));
    ASSERT_FALSE(top.isEmpty());
    const auto [topFrom, topTo] = ChooseAndDrag(top, QPoint(60, 40), QStringLiteral("top-view-dragged"));
    EXPECT_NEAR(topTo.x() - topFrom.x(), 60, 8) << "the element did not follow east in the top view";
    EXPECT_NEAR(topTo.y() - topFrom.y(), 40, 8) << "the element did not follow the drag down the top view";

    Choose(kXrvWindowTitle, 4);
    const QRect side = MoveView(QStringLiteral("^Side View$"), QPoint(172, 78));
    ASSERT_FALSE(side.isEmpty());
    const auto [sideFrom, sideTo] = ChooseAndDrag(side, QPoint(0, -50), QStringLiteral("side-view-dragged"));
    EXPECT_NEAR(sideTo.y() - sideFrom.y(), -50, 8) << "the element did not follow up the side view";

    // Saved: the static offsets the drags gave, east and north, and a
    // front-back one from the top view.
    const QString name = QStringLiteral("Placed");
    QString file;
    const QString failed = m_user.SaveProjectAs(
        m_home.filePath(name), file, QStringLiteral(CELVANE_SCREENSHOTS "/scene-tools-placed-no-file.png"));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    m_user.Idle(m_main);
    XRV_SavedFilm saved(file);
    ASSERT_TRUE(saved.IsRead());
    AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(*saved.Scene(0), QStringLiteral("Drawing"));
    auto* element = dynamic_cast<AS_PegLevelBase*>(drawing);
    ASSERT_NE(element, nullptr);
    EXPECT_GT(element->GetOffsetEW(), 100.0) << "no offset east from the top view";
    EXPECT_GT(std::abs(element->GetOffsetFB()), 100.0) << "no offset front-back from the top view";
    EXPECT_GT(element->GetOffsetNS(), 100.0) << "no offset north from the side view";
}

} // namespace
