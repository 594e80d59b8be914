// The scene tools in the real program on a display of its own (a virtual X
// server), driven with real pointer and key input as a person does: a
// brush stroke in the drawing view, the camera view opened from the Window
// menu, the scene hand chosen from the Tools menu and the static transform
// tool from the scene tool palette; a click on the element shows its box,
// handles and pivot (compared with a checked-in image within a tolerance;
// CELVANE_UPDATE_GOLDEN=1 rewrites it), a drag of it moves it and Undo puts
// it back. Screenshots are kept in the build folder
// ("screenshots/scene-tools-*.png").
#include "PR_Preferences.h"
#include "UserSettings.h"
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kUntitledProject = "^Celvane 4.0 - Untitled$";
// Where the menu bar's titles sit in the main window.
const QPoint kToolsTitle(243, 8);
const QPoint kWindowTitle(296, 8);
// The scene tool palette's buttons, from the top.
constexpr int kStaticTransformButton = 2;

void SaveSceneShot(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
    image.save(QStringLiteral(CELVANE_SCREENSHOTS "/scene-tools-%1.png").arg(QLatin1String(name)));
}

bool Dark(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The dark pixel nearest the middle of the picture moved by the offset, or (-1, -1).
QPoint DarkNearMiddle(const QImage& image, QPoint offset = QPoint())
{
    const QPoint middle = QPoint(image.width() / 2, image.height() / 2) + offset;
    QPoint best(-1, -1);
    int bestDistance = 1 << 30;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            const int d = (x - middle.x()) * (x - middle.x()) + (y - middle.y()) * (y - middle.y());
            if (Dark(image.pixel(x, y)) && d < bestDistance) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

int DarkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Dark(image.pixel(x, y)) ? 1 : 0;
    return count;
}

class SceneToolsUser : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        // The program starts with a new project, as the preference asks.
        XRV_PreferNewProjectAtStart(m_home);
        XRV_StartProgram(m_program, m_home, QStringList(), m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_main = m_user.WaitForWindow(QString::fromLatin1(kUntitledProject), 120000);
        ASSERT_FALSE(m_main.isEmpty());
        m_scenePalette = m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$"));
        ASSERT_FALSE(m_scenePalette.isEmpty()) << "no scene tool palette";
        m_user.Settled(m_main);
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }

    QPoint InDrawing(double fx, double fy) const
    {
        const QRect canvas(m_main.x() + 150, m_main.y() + 140, 420, 280);
        return QPoint(canvas.x() + int(fx * canvas.width()), canvas.y() + int(fy * canvas.height()));
    }
    void Choose(QPoint title, int downs)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + title));
        QTest::qWait(500);
        for (int i = 0; i < downs; ++i)
            ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
        ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
        QTest::qWait(500);
    }
    QPoint PaletteButton(int index) const
    {
        return QPoint(m_scenePalette.x() + 20, m_scenePalette.y() + 20 + 40 * index);
    }
    void Drag(QPoint from, QPoint to)
    {
        ASSERT_TRUE(m_user.Press(from));
        for (int i = 1; i <= 12; ++i) {
            m_user.MoveTo(from + (to - from) * i / 12);
            QTest::qWait(30);
        }
        ASSERT_TRUE(m_user.Release());
        QTest::qWait(300);
    }

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_main;
    QRect m_scenePalette;
};

TEST_F(SceneToolsUser, the_static_transform_tool_shows_the_clicked_elements_box_and_moves_it)
{
    // A brush stroke across the middle of the drawing view (the brush is
    // the drawing tool at start).
    Drag(InDrawing(0.25, 0.35), InDrawing(0.7, 0.6));
    // Window > Camera View: Minimize, Workspaces, then Camera View.
    Choose(kWindowTitle, 3);
    const QRect camera = m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000);
    ASSERT_FALSE(camera.isEmpty()) << "no camera view";
    // Tools > Scene Hand Tool, after the 23 drawing tools (the other scene
    // tools stay off while the drawing view has the keys).
    Choose(kToolsTitle, 24);
    const QRect view = camera.adjusted(4, 24, -20, -20);
    const QImage before = m_user.Settled(view);
    const QPoint stroke = DarkNearMiddle(before);
    ASSERT_NE(stroke, QPoint(-1, -1)) << "the stroke does not show in the camera view";
    const QPoint onStroke = view.topLeft() + stroke;
    // A grip on the stroke away from the pivot, which the middle becomes.
    const QPoint grip = DarkNearMiddle(before, QPoint(-35, -20));
    ASSERT_NE(grip, QPoint(-1, -1));
    // A click with the hand moves nothing and hands the keys to the view.
    ASSERT_TRUE(m_user.Click(onStroke));
    QTest::qWait(300);
    ASSERT_TRUE(m_user.Click(PaletteButton(kStaticTransformButton)));
    QTest::qWait(300);
    ASSERT_TRUE(m_user.Click(onStroke));
    const QImage selected = m_user.Settled(view);
    SaveSceneShot(selected, "selected");
    // The box, eight handles and the rotation arm: much more dark than the stroke alone.
    EXPECT_GT(DarkPixels(selected), DarkPixels(before) + 150);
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
    SaveSceneShot(moved, "moved");
    EXPECT_GT(XRV_DesktopUser::Changed(selected, moved), 300) << "the element did not move";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.Settled(view);
    EXPECT_LT(XRV_DesktopUser::Changed(selected, undone), XRV_DesktopUser::Changed(selected, moved) / 4)
        << "undo did not put the element back";
}

} // namespace
