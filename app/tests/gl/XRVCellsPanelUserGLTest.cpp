// The cells panel in the real program on a display of its own, driven with
// real pointer and key input: a brush stroke in the drawing view, then a
// click on the side dock's Cells tab; the panel shows the element, the frame, the drawing's name
// and a preview of the stroke. Sliding to the slider's first place clears
// the cell (the drawing view goes blank) and Undo brings the drawing back. Screenshots
// are kept in the build folder ("screenshots/cells-panel-*.png").
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr const char* kCellsUntitled = "^Celvane 4.0 - Untitled$";
// The lower side dock, in the main window, and its Cells tab below Pen and Text.
const QRect kCellsDock(705, 483, 290, 335);
const QPoint kCellsTab(1009, 582);
// The panel's slider handle on the last drawing, its left end (no
// drawing), and the tool bar's Undo button.
const QPoint kCellsSliderHandle(986, 689);
const QPoint kCellsSliderStart(714, 689);
const QPoint kCellsUndoButton(279, 52);

void SaveCellsShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/cells-panel-%1.png").arg(QLatin1String(name)));
}

int DarkCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    return count;
}

TEST(CellsPanelUser, shows_the_current_drawing_and_relabels_its_cell)
{
    XRV_DesktopUser user;
    ASSERT_TRUE(user.IsReady()) << "no virtual X server";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    XRV_PreferNewProjectAtStart(home);
    QProcess program;
    XRV_StartProgram(program, home, QStringList(), user.Name());
    ASSERT_TRUE(program.waitForStarted());
    const QRect main = user.WaitForWindow(QString::fromLatin1(kCellsUntitled), 120000);
    ASSERT_FALSE(main.isEmpty());
    ASSERT_FALSE(user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    user.Settled(main);

    const QRect drawing(main.x() + 150, main.y() + 140, 420, 280);
    ASSERT_TRUE(user.Drag(drawing.topLeft() + QPoint(100, 100), drawing.topLeft() + QPoint(300, 180)));
    const QImage stroked = user.Settled(drawing);
    SaveCellsShot(user.Look(), "stroke");
    ASSERT_GT(DarkCount(stroked), 200) << "no stroke";

    const QRect dock = kCellsDock.translated(main.topLeft());
    const QImage before = user.Settled(dock);
    ASSERT_TRUE(user.Click(main.topLeft() + kCellsTab));
    const QImage panel = user.ChangedFrom(dock, before);
    SaveCellsShot(user.Look(), "opened");
    EXPECT_GT(XRV_DesktopUser::Changed(before, panel), 2000) << "the Cells panel did not open";
    // Inside the preview's frame (the Pen panel it replaces has dark text
    // of its own): the stroke.
    const QRect preview(8, 57, 115, 115);
    EXPECT_GT(DarkCount(panel.copy(preview)), 100) << "no preview of the stroke";

    // The slider's first place exposes nothing: the cell is cleared, and
    // Undo brings the drawing back.
    ASSERT_TRUE(user.Drag(main.topLeft() + kCellsSliderHandle, main.topLeft() + kCellsSliderStart));
    const QImage cleared = user.ChangedFrom(drawing, stroked);
    SaveCellsShot(user.Look(), "cleared");
    EXPECT_LT(DarkCount(cleared), 20) << "the cell still shows the drawing";
    ASSERT_TRUE(user.Click(main.topLeft() + kCellsUndoButton));
    const QImage undone = user.ChangedFrom(drawing, cleared);
    SaveCellsShot(user.Look(), "undone");
    EXPECT_GT(DarkCount(undone), 200) << "Undo did not bring the drawing back";

    XRV_StopProgram(program);
}

} // namespace
