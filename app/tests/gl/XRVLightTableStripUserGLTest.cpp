// The exposure sheet's light table strip in the real program on a display
// of its own, driven with real pointer input: after a brush stroke on frame
// 1, the sheet's button bar shows the strip; the drawing cell's menu sends
// the cell to the light table, and the strip shows the drawing's thumbnail;
// on the empty frame 2 the drawing view shows the pinned stroke washed out.
// The strip's item menu removes it again (the strip and the view empty),
// and the cell dragged from the grid into the strip pins it once more (the
// cell stays on frame 1; an empty frame shows it washed out again).
// Screenshots are kept in the build folder ("screenshots/light-table-*.png").
#include "XRV_ProgramUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

// In the main window: the Window menu and its Exposure Sheet item, the
// sheet's first cell and the cell below it, its button bar's light table
// button.
const QPoint kSltWindowMenu(296, 8);
const QPoint kSltSheetItem(368, 190);
const QPoint kSltFirstCell(84, 589);
const QPoint kSltSecondCell(84, 605);
const QPoint kSltToggleButton(195, 541);
// The strip, below the grid, once shown, the picture of its first item and
// a place on that item; the drawing view's area.
const QRect kSltStrip(3, 652, 690, 128);
const QRect kSltThumbnail(6, 683, 64, 50);
const QPoint kSltItem(70, 750);
const QRect kSltDrawingView(150, 140, 420, 280);
// The sheet's first column of cells.
const QRect kSltColumn(36, 580, 96, 240);
const QPoint kSltStrokeFrom(100, 100);
const QPoint kSltStrokeTo(300, 180);
// "Send to Light Table" in a drawing cell's menu, and "Remove" in the
// strip item's menu, from the pointer.
const QPoint kSltSendItem(85, -166);
const QPoint kSltRemoveItem(102, -33);

void SaveStripShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/light-table-%1.png").arg(QLatin1String(name)));
}

bool IsStrokeInk(QRgb p)
{
    return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
}

// The washed stroke: light grey, neither the paper's white nor black.
bool IsWashedInk(QRgb p)
{
    const int grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
    return grey > 90 && grey < 235 && std::abs(qRed(p) - qBlue(p)) < 30;
}

// The thumbnail's thin stroke: grey, not the strip's white or blue.
bool IsThumbInk(QRgb p)
{
    return qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200 && std::abs(qRed(p) - qBlue(p)) < 30;
}

class LightTableStripUser : public XRV_ProgramUser
{
protected:
    QRect Strip() const { return kSltStrip.translated(m_main.topLeft()); }
    QRect View() const { return kSltDrawingView.translated(m_main.topLeft()); }
    // Back once the sheet's column shows: the sheet starts as a tab behind
    // the timeline, which the first choice hides. Each choice has run once
    // its menu has closed.
    void OpenSheetTwice()
    {
        const QRect column = kSltColumn.translated(m_main.topLeft());
        const QImage before = m_user.Settled(column);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSltWindowMenu));
            ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
            ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSltSheetItem));
            ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
        }
        m_user.ChangedFrom(column, before);
    }
    // Waits up to 20 s for the strip to show a thumbnail with the stroke
    // (the strip paints its pictures a while after its items), as StripInk
    // counts it.
    void WaitForStripInk() const
    {
        QElapsedTimer clock;
        clock.start();
        while (StripInk() <= 20 && clock.elapsed() < 20000)
            XRV_DesktopUser::Pause(100);
    }
    void RightClick(QPoint at)
    {
        ASSERT_TRUE(m_user.MoveTo(at));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
    }
    int StripInk() const
    {
        const QImage strip = m_user.Settled(Strip());
        return XRV_DesktopUser::CountPixels(strip, kSltThumbnail.translated(-kSltStrip.topLeft()),
                                            IsThumbInk);
    }
    // Of 100 points along the stroke's path, those with washed ink near
    // them (the view's grid lines cross the path at a few).
    int PathInk() const
    {
        const QImage view = m_user.Settled(View());
        int points = 0;
        for (int i = 0; i < 100; ++i) {
            const QPoint at = kSltStrokeFrom + (kSltStrokeTo - kSltStrokeFrom) * i / 100;
            points +=
                XRV_DesktopUser::CountPixels(view, QRect(at - QPoint(1, 1), QSize(3, 3)), IsWashedInk) > 0;
        }
        return points;
    }
    int ViewInk(bool (*wanted)(QRgb)) const
    {
        const QImage view = m_user.Settled(View());
        return XRV_DesktopUser::CountPixels(view, QRect(QPoint(), view.size()), wanted);
    }
};

TEST_F(LightTableStripUser, a_cell_sent_or_dragged_to_the_strip_shows_there_and_in_the_drawing_view)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    ASSERT_TRUE(m_user.Drag(View().topLeft() + kSltStrokeFrom, View().topLeft() + kSltStrokeTo));
    ASSERT_GT(ViewInk(IsStrokeInk), 200) << "no stroke";

    ASSERT_NO_FATAL_FAILURE(OpenSheetTwice());
    SaveStripShot(m_user.Look(), "sheet");
    // The sheet's buttons act once the sheet has the focus.
    const QPoint first = m_main.topLeft() + kSltFirstCell;
    ASSERT_TRUE(m_user.Click(first));
    const QImage hidden = m_user.Settled(Strip());
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSltToggleButton));
    const QImage shown = m_user.ChangedFrom(Strip(), hidden);
    SaveStripShot(m_user.Look(), "strip-shown");
    EXPECT_GT(XRV_DesktopUser::Changed(hidden, shown), 2000) << "the light table button showed no strip";
    EXPECT_LT(StripInk(), 20) << "the strip starts empty";

    // The first cell's menu sends it to the light table (the program takes
    // the click and the right click in their order).
    ASSERT_TRUE(m_user.Click(first));
    ASSERT_NO_FATAL_FAILURE(RightClick(first));
    SaveStripShot(m_user.Look(), "cell-menu");
    const QImage empty = m_user.Settled(Strip());
    ASSERT_TRUE(m_user.Click(first + kSltSendItem));
    m_user.ChangedFrom(Strip(), empty);
    WaitForStripInk();
    SaveStripShot(m_user.Look(), "sent");
    EXPECT_GT(StripInk(), 20) << "the strip shows no thumbnail of the stroke";

    // On the empty frame 2 the view shows the pinned stroke, washed out.
    // Waited for until the view leaves frame 1's stroke (a busy machine
    // switches late), then looked at as before.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSltSecondCell));
    QElapsedTimer clock;
    clock.start();
    while (ViewInk(IsStrokeInk) >= 50 && clock.elapsed() < 20000)
        XRV_DesktopUser::Pause(100);
    SaveStripShot(m_user.Look(), "frame-2");
    EXPECT_LT(ViewInk(IsStrokeInk), 50) << "frame 2 is empty";
    const QImage pinnedView = m_user.Settled(View());
    const int pinnedPath = PathInk();
    EXPECT_GT(pinnedPath, 80) << "the view does not show the pinned drawing";

    // Removed from its item's menu: the strip and the view are empty.
    const QPoint item = m_main.topLeft() + kSltItem;
    ASSERT_NO_FATAL_FAILURE(RightClick(item));
    SaveStripShot(m_user.Look(), "item-menu");
    const QImage pinned = m_user.Settled(Strip());
    ASSERT_TRUE(m_user.Click(item + kSltRemoveItem));
    m_user.ChangedFrom(Strip(), pinned);
    SaveStripShot(m_user.Look(), "removed");
    EXPECT_LT(StripInk(), 20) << "Remove left the drawing in the strip";
    const QImage removedView = m_user.Settled(View());
    EXPECT_LT(PathInk(), 60) << "Remove left the drawing in the view";
    EXPECT_GT(XRV_DesktopUser::Changed(pinnedView, removedView), 150);

    // The first cell dragged into the strip pins it again.
    ASSERT_TRUE(m_user.Click(first));
    QElapsedTimer sinceClick;
    sinceClick.start();
    const QImage removed = m_user.Settled(Strip());
    XRV_DesktopUser::WaitOutDoubleClick(sinceClick);
    ASSERT_TRUE(m_user.Drag(first, Strip().center(), 20));
    m_user.ChangedFrom(Strip(), removed);
    WaitForStripInk();
    SaveStripShot(m_user.Look(), "dropped");
    EXPECT_GT(StripInk(), 20) << "the dragged cell did not land in the strip";
    EXPECT_GT(ViewInk(IsStrokeInk), 200) << "the drop moved the cell off frame 1";
    // The drag scrolled the grid on (the pointer left it at its bottom):
    // the same place is now a later, empty frame.
    const QImage onFrame1 = m_user.Settled(View());
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSltSecondCell));
    m_user.ChangedFrom(View(), onFrame1);
    clock.restart();
    while (PathInk() <= 80 && clock.elapsed() < 20000)
        XRV_DesktopUser::Pause(100);
    SaveStripShot(m_user.Look(), "dropped-frame-2");
    EXPECT_GT(PathInk(), 80) << "the view does not show the dropped drawing";
    EXPECT_GT(XRV_DesktopUser::Changed(removedView, m_user.Settled(View())), 150);
}

} // namespace
