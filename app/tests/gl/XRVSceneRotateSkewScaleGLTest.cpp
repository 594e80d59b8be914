// The rotate, skew, scale and motion tools in the real program on a display of its
// own, as a person uses them: a brush stroke, the camera view from the
// Window menu, the stroke's element selected, then the tool chosen from the
// scene tool palette (skew from the rotate button's group), its handle found
// in the view's pixels and dragged with the real pointer; the element
// changes, Undo puts it back, Redo changes it again, and the project saved,
// closed and opened again shows it changed. Screenshots are kept in the
// build folder ("screenshots/scene-tools-<tool>-*.png").
#include "XRV_SceneToolsUser.h"

#include <cmath>

namespace {

constexpr int kRotateGroupPlace = 3;
constexpr int kScalePlace = 4;
constexpr int kMotionPlace = 5;
constexpr int kGrabberPlace = 6;

bool Black(QRgb pixel)
{
    return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

bool Green(QRgb pixel)
{
    return qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel) + 40;
}

// The box of the pixels that pass the test, within the inner area.
template <class Test> QRect PixelsBox(const QImage& image, Test test, QRect inner = QRect())
{
    if (inner.isEmpty())
        inner = image.rect();
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (test(image.pixel(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Drawn by the tool: inked with its cues where the view without them is
// blank (the stroke and the camera's frame are in both).
bool CueAt(const QImage& cues, const QImage& plain, QPoint p)
{
    if (!cues.rect().contains(p))
        return false;
    const QRgb c = cues.pixel(p);
    const QRgb b = plain.pixel(p);
    return std::max({qRed(c), qGreen(c), qBlue(c)}) < 150 && std::min({qRed(b), qGreen(b), qBlue(b)}) > 200;
}

class SceneRotateSkewScale : public XRV_SceneToolsUser
{
protected:
    // A stroke and the camera view; m_plain the view with the stroke alone;
    // then the stroke's element selected with the static transform tool.
    void PrepareElement()
    {
        Drag(InDrawing(0.3, 0.4), InDrawing(0.62, 0.58));
        ASSERT_NO_FATAL_FAILURE(ShowCameraView());
        // Tools > Scene Hand Tool, after the 23 drawing tools: the camera
        // view takes the keys.
        Choose(kXrvToolsTitle, 24);
        m_plain = m_user.Settled(m_view);
        const QPoint stroke = XRV_DarkNearMiddle(m_plain);
        ASSERT_NE(stroke, QPoint(-1, -1)) << "the stroke does not show in the camera view";
        ASSERT_NO_FATAL_FAILURE(SelectWithStaticTransform(m_view, m_plain, m_view.topLeft() + stroke));
    }
    void ShowCameraView()
    {
        // A reopened project's layout may bring it back by itself: it shows
        // by the time the Window menu has opened and closed after the open
        // (SaveQuitAndOpen).
        QRect camera = m_user.FindWindow(QStringLiteral("^Camera View$"));
        if (camera.isEmpty()) {
            // Window > Camera View: Minimize, Workspaces, then Camera View.
            Choose(kXrvWindowTitle, 3);
            camera = m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000);
        }
        if (camera.isEmpty())
            XRV_SaveSceneShot(m_user.Look(), QStringLiteral("no-camera-view"));
        ASSERT_FALSE(camera.isEmpty()) << "no camera view";
        m_view = camera.adjusted(4, 24, -20, -20);
    }
    // The view with nothing selected and no tool cues: a static transform
    // click below the camera's frame, then the grabber, which draws none.
    QImage Plain()
    {
        EXPECT_NO_FATAL_FAILURE(ClickPalette(kXrvStaticTransformPlace));
        EXPECT_TRUE(m_user.Click(m_view.topLeft() + QPoint(m_view.width() / 2, m_view.height() - 8)));
        // The grabber's button shows it chosen once the clicks before it
        // have been taken too.
        EXPECT_NO_FATAL_FAILURE(ClickPalette(kGrabberPlace));
        return m_user.Settled(m_view);
    }
    // The tool chosen from the palette; the view with its cues.
    QImage ChooseTool(int place, bool fromGroup)
    {
        const QImage selected = m_user.Settled(m_view);
        if (fromGroup) {
            // Held until the group's menu opens; its second item.
            EXPECT_FALSE(m_user.HoldForMenu(PaletteButton(place)).isEmpty())
                << "the group's menu did not open";
            EXPECT_TRUE(
                m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), 2, QStringLiteral("Return"))));
            EXPECT_TRUE(m_user.WaitForMenusGone()) << "the group's menu stayed open";
        } else {
            EXPECT_TRUE(m_user.Click(PaletteButton(place)));
        }
        // The tool's cues replace the selection's.
        return m_user.ChangedFrom(m_view, selected, 10000);
    }
    // The middle of the green pivot mark (and circle) of the cues.
    QRect GreenBox(const QImage& cues) { return PixelsBox(cues, Green); }
    // Drags along the view points; then the changed, undone and redone
    // views compared; the result seen with nothing selected.
    QImage DragAndUndo(const QString& tool, const QImage& cues, const std::vector<QPoint>& path)
    {
        std::vector<QPoint> onScreen;
        for (const QPoint& p : path)
            onScreen.push_back(m_view.topLeft() + p);
        EXPECT_TRUE(m_user.DragAlong(onScreen));
        const QImage changed = m_user.Settled(m_view);
        XRV_SaveSceneShot(changed, tool + QStringLiteral("-dragged"));
        const int moved = XRV_DesktopUser::Changed(cues, changed);
        EXPECT_GT(moved, 300) << tool.toStdString() << ": the drag changed nothing";
        EXPECT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
        const QImage undone = m_user.Settled(m_view);
        XRV_SaveSceneShot(undone, tool + QStringLiteral("-undone"));
        EXPECT_LT(XRV_DesktopUser::Changed(cues, undone), moved / 4)
            << tool.toStdString() << ": undo did not put the element back";
        EXPECT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
        const QImage redone = m_user.Settled(m_view);
        EXPECT_LT(XRV_DesktopUser::Changed(changed, redone), moved / 4)
            << tool.toStdString() << ": redo did not change the element again";
        const QImage result = Plain();
        XRV_SaveSceneShot(result, tool + QStringLiteral("-result"));
        EXPECT_GT(XRV_DesktopUser::Changed(m_plain, result), 200)
            << tool.toStdString() << ": nothing changed";
        return result;
    }
    // Saved as the name and opened again; the reopened view, like the
    // result, shows the change.
    void SaveAndReopen(const QString& name, const QImage& result)
    {
        ASSERT_NO_FATAL_FAILURE(SaveQuitAndOpen(name));
        ASSERT_NO_FATAL_FAILURE(ShowCameraView());
        Choose(kXrvToolsTitle, 24);
        const QImage reopened = Plain();
        XRV_SaveSceneShot(reopened, name + QStringLiteral("-reopened"));
        EXPECT_LT(XRV_DesktopUser::Changed(result, reopened), XRV_DesktopUser::Changed(m_plain, result) / 4)
            << name.toStdString() << ": the reopened project does not show the change";
    }

    QRect m_view;
    QImage m_plain;
};

TEST_F(SceneRotateSkewScale, the_rotate_tool_turns_the_element_by_its_arm)
{
    ASSERT_NO_FATAL_FAILURE(PrepareElement());
    const QImage cues = ChooseTool(kRotateGroupPlace, false);
    XRV_SaveSceneShot(cues, QStringLiteral("rotate-cues"));
    // The circle about the pivot; the arm's square sits on it.
    const QRect circle = GreenBox(cues);
    ASSERT_GT(circle.width(), 60) << "no rotation circle";
    const QPointF centre = QRectF(circle).center();
    const double r = circle.width() / 2.0;
    double armAngle = 1000.0;
    for (int degrees = 0; degrees < 360 && armAngle > 999.0; degrees += 2) {
        const double t = degrees * M_PI / 180.0;
        // The arm's square: black just outside the circle (whose own
        // pixels are green), either side of the arm's line through it.
        bool square = true;
        for (double side : {-2.0, 2.0}) {
            const QPoint p(int(std::lround(centre.x() + (r + 4.0) * std::cos(t) - side * std::sin(t))),
                           int(std::lround(centre.y() + (r + 4.0) * std::sin(t) + side * std::cos(t))));
            square = square && CueAt(cues, m_plain, p) && Black(cues.pixel(p));
        }
        if (square)
            armAngle = t;
    }
    ASSERT_LT(armAngle, 999.0) << "no rotation arm about " << centre.x() << "," << centre.y() << " r " << r;
    // A quarter turn clockwise on the screen, in steps along the circle.
    std::vector<QPoint> path;
    for (int i = 0; i <= 16; ++i) {
        const double t = armAngle + (M_PI / 2.0) * i / 16.0;
        path.emplace_back(int(std::lround(centre.x() + (r + 4.0) * std::cos(t))),
                          int(std::lround(centre.y() + (r + 4.0) * std::sin(t))));
    }
    const QImage result = DragAndUndo(QStringLiteral("rotate"), cues, path);
    // The stroke, longer across than up before, stands up after the turn.
    const QRect before =
        PixelsBox(m_plain, XRV_Dark, m_view.translated(-m_view.topLeft()).adjusted(40, 40, -40, -40));
    const QRect after =
        PixelsBox(result, XRV_Dark, m_view.translated(-m_view.topLeft()).adjusted(40, 40, -40, -40));
    EXPECT_GT(before.width(), before.height());
    EXPECT_GT(after.height(), after.width());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("Turned"), result));
}

TEST_F(SceneRotateSkewScale, the_skew_tool_chosen_from_the_rotate_group_skews_the_element_by_its_top_handle)
{
    ASSERT_NO_FATAL_FAILURE(PrepareElement());
    const QImage cues = ChooseTool(kRotateGroupPlace, true);
    XRV_SaveSceneShot(cues, QStringLiteral("skew-cues"));
    const QRect mark = GreenBox(cues);
    ASSERT_FALSE(mark.isEmpty()) << "no pivot mark";
    ASSERT_LT(mark.width(), 30) << "the rotate tool's circle, not the skew tool's cues";
    const QPoint pivot = mark.center();
    // Up the pivot's column from just above its circle: the frame's top edge
    // and the handle on it (the edge may lie close above the circle when
    // the stroke, and so the frame, is small).
    int top = -1, bottom = -1;
    for (int y = pivot.y() - mark.height() / 2 - 2; y > 0; --y)
        if (CueAt(cues, m_plain, QPoint(pivot.x(), y))) {
            bottom = bottom < 0 ? y : bottom;
            top = y;
        }
    ASSERT_GT(bottom, 0) << "no skew frame above the pivot";
    const QPoint handle(pivot.x(), (top + bottom) / 2);
    std::vector<QPoint> path;
    for (int i = 0; i <= 16; ++i)
        path.push_back(handle + QPoint(45 * i / 16, 0));
    const QImage result = DragAndUndo(QStringLiteral("skew"), cues, path);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("Skewed"), result));
}

TEST_F(SceneRotateSkewScale, the_scale_tool_scales_the_element_by_its_far_corner)
{
    ASSERT_NO_FATAL_FAILURE(PrepareElement());
    const QImage cues = ChooseTool(kScalePlace, false);
    XRV_SaveSceneShot(cues, QStringLiteral("scale-cues"));
    const QRect mark = GreenBox(cues);
    ASSERT_FALSE(mark.isEmpty()) << "no scaling pivot mark";
    const QPoint pivot = mark.center();
    // The far corner: the cue pixel farthest from the pivot, 4 pixels in
    // from the handle's outer corner.
    QPoint far(-1, -1);
    int farthest = -1;
    for (int y = 0; y < cues.height(); ++y)
        for (int x = 0; x < cues.width(); ++x) {
            const QPoint p(x, y);
            const int d = (p - pivot).manhattanLength();
            if (CueAt(cues, m_plain, p) && d > farthest) {
                farthest = d;
                far = p;
            }
        }
    ASSERT_GT(farthest, 20) << "no scale box";
    const QPoint out((far.x() > pivot.x()) ? 1 : -1, (far.y() > pivot.y()) ? 1 : -1);
    const QPoint corner = far - out * 4;
    std::vector<QPoint> path;
    for (int i = 0; i <= 16; ++i)
        path.push_back(corner + QPoint(out.x() * 50 * i / 16, out.y() * 30 * i / 16));
    const QImage result = DragAndUndo(QStringLiteral("scale"), cues, path);
    // The stroke grew.
    const QRect inner = m_view.translated(-m_view.topLeft()).adjusted(10, 10, -10, -10);
    const QRect before = PixelsBox(m_plain, XRV_Dark, inner.adjusted(30, 30, -30, -30));
    const QRect after = PixelsBox(result, XRV_Dark, inner.adjusted(30, 30, -30, -30));
    EXPECT_GT(after.width(), before.width() + 20);
    EXPECT_GT(after.height(), before.height() + 10);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("Scaled"), result));
}

TEST_F(SceneRotateSkewScale, the_motion_tool_drags_the_element_by_its_motion_path_point)
{
    ASSERT_NO_FATAL_FAILURE(PrepareElement());
    const QImage cues = ChooseTool(kMotionPlace, false);
    XRV_SaveSceneShot(cues, QStringLiteral("motion-cues"));
    const QPoint stroke = XRV_DarkNearMiddle(cues);
    ASSERT_NE(stroke, QPoint(-1, -1)) << "the stroke does not show with the motion tool";
    std::vector<QPoint> path;
    for (int i = 0; i <= 16; ++i)
        path.push_back(stroke + QPoint(70 * i / 16, 40 * i / 16));
    const QImage result = DragAndUndo(QStringLiteral("motion"), cues, path);
    // The stroke moved right and down with its path point.
    EXPECT_GT(XRV_DarkMeanX(result), XRV_DarkMeanX(m_plain) + 20);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("Moved"), result));
}

} // namespace
