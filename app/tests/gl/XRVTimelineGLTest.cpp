// The timeline in the real program on a display of its own, driven with
// real pointer and key input: a click on its frame ruler moves the current
// frame, the program's next-frame key moves its marker, the button of the
// second view shows and hides the extra tracks view, which shows the same
// frame; after a save and a reopen the timeline is there again. The new
// project's rows show, the current element selected. The row headers'
// context menu locks the selected row: its name turns red, and stays so
// after a save and a reopen. The element's bar dragged along its row starts
// later, and stays so after a save and a reopen. A cell's exposure added
// from the track area's context menu lengthens the bar; Ctrl+Z takes it back.
// A cell cut from the same menu leaves the row without its bar and is on
// the clipboard: pasted further on it shows there; both are undone.
// Played in a loop, a scene of twelve frames moves the marker along the
// ruler with the frames shown, not only when playback stops. An element
// added from the timeline's button puts the marker on frame 1, and the
// timeline's title says frame 1 again.
// Screenshots are kept in the build folder ("screenshots/timeline-*.png").
#include "XRV_ProgramUser.h"
#include "XRV_SavedFilm.h"

#include "AS_DopeSheetLevelObj.h"
#include "CDopeSheetObj.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// The timeline docked at the bottom of the main window: the band of its
// frame rulers, and the main tracks view's button at the band's right.
const QRect kTimelineRulers(240, 515, 470, 35);
const QPoint kTimelineOtherViewButton(689, 532);
// The row headers, under the band of buttons.
const QRect kTimelineHeaders(0, 545, 235, 40);
constexpr int kTimelineCellWidth = 8;
// The Library's tab at the right, its tree and its item list.
const QPoint kLibraryTab(1009, 264);
const QRect kLibraryTreeArea(710, 262, 106, 176);
const QRect kLibraryListArea(868, 116, 124, 334);
// The title bar of the docked timeline, and its add-element button.
const QRect kTimelineTitle(0, 496, 235, 18);
const QPoint kTimelineAddElement(82, 533);
// The Play menu's title, and its Play/Stop and Loop items (Downs from its top).
const QPoint kTimelinePlayTitle(140, 8);
constexpr int kTimelinePlayStop = 1;
constexpr int kTimelineLoop = 6;

// Pixels of the selected row's highlight.
int HighlightPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > 150 && qRed(p) < 100 ? 1 : 0;
        }
    return count;
}

bool IsMarkerRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// The columns of the rulers holding the red current-frame marker, as
// runs of neighbouring columns: the middle of each run.
QList<int> Markers(const QImage& rulers)
{
    QList<int> middles;
    int runStart = -1;
    for (int x = 0; x <= rulers.width(); ++x) {
        bool red = false;
        for (int y = 0; x < rulers.width() && y < rulers.height() && !red; ++y)
            red = IsMarkerRed(rulers.pixel(x, y));
        if (red && runStart < 0)
            runStart = x;
        if (!red && runStart >= 0) {
            middles << (runStart + x - 1) / 2;
            runStart = -1;
        }
    }
    return middles;
}

void SaveTimelineShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/timeline-%1.png").arg(QLatin1String(name)));
}

// Pixels of a locked row's red name.
int LockedNamePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > 200 && qGreen(p) > 30 && qGreen(p) < 110 && qBlue(p) > 30 && qBlue(p) < 110;
        }
    return count;
}

// Whether a column of a row's strip shows its bar's cells (dark while
// selected, green otherwise; the red current-frame marker is not one).
bool ColumnShowsBar(const QImage& strip, int x)
{
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb p = strip.pixel(x, y);
        const bool dark = qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
        const bool green = qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
        if (dark || green)
            return true;
    }
    return false;
}

// The first column of a row's strip showing its bar: where it starts; -1
// for none.
int BarStart(const QImage& strip)
{
    for (int x = 0; x < strip.width(); ++x)
        if (ColumnShowsBar(strip, x))
            return x;
    return -1;
}

// The last column of a row's strip showing its bar's cells; -1 for none.
int BarEnd(const QImage& strip)
{
    for (int x = strip.width() - 1; x >= 0; --x)
        if (ColumnShowsBar(strip, x))
            return x;
    return -1;
}

// The columns of a toolbar's strip holding dark label text: the first and
// the last, -1 for none.
std::pair<int, int> TextExtent(const QImage& strip)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < strip.height(); ++y)
            if (qGray(strip.pixel(x, y)) < 90) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// The box of the picture's ink (an item's icon and name in a list).
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 140)
                box |= QRect(x, y, 1, 1);
    return box;
}

class TimelineUser : public XRV_ProgramUser
{
protected:
    QRect Rulers() const { return kTimelineRulers.translated(m_main.topLeft()); }
    // On a busy machine the timeline may be drawn a while after the main
    // window shows: wait for its marker.
    QList<int> MarkersNow()
    {
        QElapsedTimer clock;
        clock.start();
        QList<int> markers;
        do
            markers = Markers(m_user.Settled(Rulers()));
        while (markers.isEmpty() && clock.elapsed() < 20000);
        return markers;
    }
    // Does something and waits for the rulers to show it.
    QList<int> MarkersAfter(const std::function<bool()>& act)
    {
        const QImage before = m_user.Look(Rulers());
        if (!act())
            return {};
        return Markers(m_user.ChangedFrom(Rulers(), before));
    }
    // Starts the program and draws a stroke, which gives the drawing
    // element its first cell: the first row's track from frame 0 on, as
    // `strip`, and frame 0's place on the screen.
    void StartWithADrawnCell(QRect& strip, int& frame0)
    {
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
        const QList<int> start = MarkersNow();
        ASSERT_EQ(start.size(), 1) << "the timeline did not draw";
        ASSERT_TRUE(m_user.Drag(m_main.topLeft() + QPoint(250, 200), m_main.topLeft() + QPoint(420, 320)));
        frame0 = Rulers().left() + start[0];
        strip = QRect(frame0 - 2, m_main.top() + 552, 300, 7);
    }
    // Starts as above, then opens the track area's menu on the one drawn
    // cell (its shot kept as `shot`); the row's strip before, as `before`.
    void OpenTheDrawnCellsMenu(QRect& strip, int& frame0, QImage& before, const char* shot)
    {
        ASSERT_NO_FATAL_FAILURE(StartWithADrawnCell(strip, frame0));
        before = m_user.Settled(strip);
        ASSERT_GE(BarEnd(before), 0) << "no bar on the first row";
        ASSERT_LE(BarEnd(before), 2 * kTimelineCellWidth) << "the bar is longer than its one cell";
        OpenMenuAt(QPoint(frame0 + 2, strip.center().y()), m_main, shot);
    }
    // The item of the Play menu, `downs` from its top.
    void ChoosePlay(int downs)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kTimelinePlayTitle));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the Play menu did not open";
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), downs, QStringLiteral("Return"))));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    }
    // Cells travel as a payload: the drag of the toolkit needs a pause after
    // the press and moves spread out in time, as a hand makes them.
    bool CellsDrag(QPoint from, QPoint to)
    {
        const auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
        QStringList steps{QStringLiteral("mousemove")};
        steps << at(from) << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousedown")
              << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.2");
        for (int i = 1; i <= 8; ++i)
            steps << QStringLiteral("mousemove") << at(from + (to - from) * i / 8) << QStringLiteral("sleep")
                  << QStringLiteral("0.15");
        steps << QStringLiteral("mousemove") << at(to + QPoint(1, 1)) << QStringLiteral("sleep")
              << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
        return m_user.Xdo(steps);
    }
    // Keys pressed one after the other, as a person moves through a menu.
    void Keys(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys) {
            ASSERT_TRUE(m_user.Key(QString::fromLatin1(key)));
            XRV_DesktopUser::Pause(250);
        }
    }
    // Chooses what is at the point, then opens its menu with a right click;
    // answers the window with the menu open.
    QImage OpenMenuAt(QPoint at, const QRect& settle, const char* shot)
    {
        EXPECT_TRUE(m_user.Click(at));
        m_user.Settled(settle);
        const QImage window = m_user.Look(m_main);
        EXPECT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        m_user.ChangedFrom(m_main, window);
        const QImage opened = m_user.Look(m_main);
        SaveTimelineShot(opened, shot);
        EXPECT_GT(XRV_DesktopUser::Changed(window, opened), 2000) << "no menu opened";
        return opened;
    }
    // Chooses the cell, then Add Exposure from the track area's menu on it;
    // answers the strip once it changed.
    QImage AddExposureFromTheMenu(QPoint cell, const QRect& strip, const char* shot)
    {
        const QImage before = m_user.Settled(strip);
        OpenMenuAt(cell, m_main, shot);
        // Insert Cells, Insert Blank Frame, then into Exposure, its first
        // entry Add Exposure.
        for (const char* key : {"Down", "Down", "Down", "Right"}) {
            EXPECT_TRUE(m_user.Key(QString::fromLatin1(key)));
            XRV_DesktopUser::Pause(250);
        }
        EXPECT_TRUE(m_user.Key(QStringLiteral("Return")));
        return m_user.ChangedFrom(strip, before);
    }
};

TEST_F(TimelineUser, the_ruler_the_next_frame_key_and_the_second_view_keep_one_current_frame)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    SaveTimelineShot(m_user.Look(m_main), "opened");
    const QList<int> start = MarkersNow();
    ASSERT_EQ(start.size(), 1) << "no current-frame marker on the timeline's ruler";
    // The new project's drawing element is the current one: its row shows selected.
    EXPECT_GT(HighlightPixels(m_user.Look(kTimelineHeaders.translated(m_main.topLeft()))), 500)
        << "the timeline shows no selected row";

    // A click ten cells further on: the current frame goes there.
    const int y = Rulers().top() + Rulers().height() / 2;
    const QList<int> clicked = MarkersAfter(
        [&] { return m_user.Click(QPoint(Rulers().left() + start[0] + 10 * kTimelineCellWidth, y)); });
    SaveTimelineShot(m_user.Look(m_main), "clicked");
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_NEAR(clicked[0] - start[0], 10 * kTimelineCellWidth, 2);

    // The program's next-frame key: the marker follows the program.
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(400, 300)));
    const QList<int> stepped = MarkersAfter([&] { return m_user.Key(QStringLiteral("period")); });
    SaveTimelineShot(m_user.Look(m_main), "stepped");
    ASSERT_EQ(stepped.size(), 1);
    EXPECT_NEAR(stepped[0] - clicked[0], kTimelineCellWidth, 2);

    // The button shows the second view, with its own marker at the same frame.
    const QList<int> both =
        MarkersAfter([&] { return m_user.Click(m_main.topLeft() + kTimelineOtherViewButton); });
    SaveTimelineShot(m_user.Look(m_main), "second-view");
    ASSERT_EQ(both.size(), 2) << "the second view did not show";
    // A click on the second view's ruler moves both markers.
    const QList<int> moved = MarkersAfter(
        [&] { return m_user.Click(QPoint(Rulers().left() + both[0] + 5 * kTimelineCellWidth, y)); });
    SaveTimelineShot(m_user.Look(m_main), "second-view-clicked");
    ASSERT_EQ(moved.size(), 2);
    EXPECT_NEAR(moved[0] - both[0], 5 * kTimelineCellWidth, 2);
    EXPECT_NEAR(moved[1] - both[1], 5 * kTimelineCellWidth, 2);
    const QList<int> hidden =
        MarkersAfter([&] { return m_user.Click(m_main.topLeft() + kTimelineOtherViewButton); });
    SaveTimelineShot(m_user.Look(m_main), "second-view-hidden");
    EXPECT_EQ(hidden.size(), 1) << "the second view did not hide";

    // Saved, quit and opened again: the timeline is there with its marker.
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Frames"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Frames"), file));
    m_user.Settled(m_main);
    QList<int> reopened = MarkersNow();
    for (int wait = 0; wait < 20 && reopened.size() != 1; ++wait) {
        XRV_DesktopUser::Pause(500);
        reopened = MarkersNow();
    }
    SaveTimelineShot(m_user.Look(m_main), "reopened");
    EXPECT_EQ(reopened.size(), 1) << "the reopened project shows no timeline";
}

TEST_F(TimelineUser, the_row_menu_locks_the_selected_row)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(MarkersNow().isEmpty()) << "the timeline did not draw";
    const QRect headers = kTimelineHeaders.translated(m_main.topLeft());
    const QImage before = m_user.Settled(headers);
    ASSERT_GT(HighlightPixels(before), 500) << "the current element's row is not selected";
    EXPECT_LT(LockedNamePixels(before), 5);

    // A right click on the selected row: its menu opens over the window.
    const QPoint row = headers.topLeft() + QPoint(120, 10);
    ASSERT_TRUE(m_user.Click(row));
    m_user.Settled(headers);
    const QImage window = m_user.Look(m_main);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    m_user.ChangedFrom(m_main, window);
    const QImage opened = m_user.Look(m_main);
    SaveTimelineShot(opened, "row-menu");
    EXPECT_GT(XRV_DesktopUser::Changed(window, opened), 2000) << "no menu opened";

    // Arrange, Display, Lock: into the lock submenu, its first entry.
    for (const char* key : {"Down", "Down", "Down", "Right"}) {
        ASSERT_TRUE(m_user.Key(QString::fromLatin1(key)));
        XRV_DesktopUser::Pause(250);
    }
    SaveTimelineShot(m_user.Look(m_main), "row-menu-lock");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage locked = m_user.ChangedFrom(headers, before);
    SaveTimelineShot(m_user.Look(m_main), "row-locked");
    EXPECT_GT(LockedNamePixels(locked), 20) << "the row's name is not shown locked";

    // Saved, quit and opened again: the element is still locked.
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Locked"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Locked"), file));
    ASSERT_FALSE(MarkersNow().isEmpty());
    const QImage reopened = m_user.Settled(headers);
    SaveTimelineShot(m_user.Look(m_main), "row-locked-reopened");
    EXPECT_GT(LockedNamePixels(reopened), 20) << "the lock was not kept";
}

TEST_F(TimelineUser, the_elements_bar_dragged_along_its_row_starts_later)
{
    QRect strip;
    int frame0 = 0;
    ASSERT_NO_FATAL_FAILURE(StartWithADrawnCell(strip, frame0));
    const QImage before = m_user.Settled(strip);
    const int bar = BarStart(before);
    ASSERT_GE(bar, 0) << "no bar on the first row";
    ASSERT_LE(bar, kTimelineCellWidth) << "the bar does not start at frame 0";
    SaveTimelineShot(m_user.Look(m_main), "bar-before");

    // Taken in its first cell and dropped ten cells later.
    const QPoint from(frame0 + 2, strip.center().y());
    ASSERT_TRUE(m_user.Drag(from, from + QPoint(10 * kTimelineCellWidth, 0), 20));
    const QImage after = m_user.ChangedFrom(strip, before);
    SaveTimelineShot(m_user.Look(m_main), "bar-dragged");
    EXPECT_NEAR(BarStart(after) - bar, 10 * kTimelineCellWidth, 3) << "the bar did not move ten frames";

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Dragged"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Dragged"), file));
    ASSERT_FALSE(MarkersNow().isEmpty());
    const QImage reopened = m_user.Settled(strip);
    SaveTimelineShot(m_user.Look(m_main), "bar-reopened");
    EXPECT_NEAR(BarStart(reopened) - bar, 10 * kTimelineCellWidth, 3) << "the move was not kept";
}

// The sound toggle on the toolbar, with the focus in the drawing view as the
// program starts: it says what choosing it does and shows its state, as it
// does with the focus anywhere.
TEST_F(TimelineUser, the_sound_playback_toggle_says_what_it_does_and_turns_off)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(MarkersNow().isEmpty()) << "the timeline did not draw";
    // The label under the sound button, in dark text: "Turn Off Sound
    // Playback" is about 145 pixels wide, the greyed "Sound Playback" reads
    // as no text.
    const QRect labels = QRect(740, 60, 230, 16).translated(m_main.topLeft());
    const QImage on = m_user.Settled(labels);
    SaveTimelineShot(m_user.Look(m_main), "sound-toggle-on");
    const std::pair<int, int> text = TextExtent(on);
    EXPECT_GT(text.second - text.first, 120) << "the label does not say what it does";

    // Chosen: the button shows off, its label says it turns sound on.
    const QRect button = QRect(labels.left(), labels.top() - 40, labels.width(), 56);
    const QImage pressed = m_user.Look(button);
    const int middle = labels.left() + text.second - 40;
    ASSERT_TRUE(m_user.Click(QPoint(middle, labels.top() - 18)));
    const QImage released = m_user.ChangedFrom(button, pressed);
    SaveTimelineShot(m_user.Look(m_main), "sound-toggle-off");
    EXPECT_GT(XRV_DesktopUser::Changed(pressed, released), 50) << "the toggle did not change";
    const std::pair<int, int> off = TextExtent(m_user.Settled(labels));
    EXPECT_GT(off.second - off.first, 120) << "the label no longer says what it does";
}

TEST_F(TimelineUser, exposure_added_from_the_cells_menu_lengthens_the_bar_and_is_undone)
{
    QRect strip;
    int frame0 = 0;
    QImage before;
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawnCellsMenu(strip, frame0, before, "cell-menu"));
    const int end = BarEnd(before);
    // Insert Cells, Insert Blank Frame, then into Exposure, its first entry
    // Add Exposure.
    ASSERT_NO_FATAL_FAILURE(Keys({"Down", "Down", "Down", "Right"}));
    SaveTimelineShot(m_user.Look(m_main), "cell-menu-exposure");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage longer = m_user.ChangedFrom(strip, before);
    SaveTimelineShot(m_user.Look(m_main), "cell-exposure-added");
    EXPECT_NEAR(BarEnd(longer) - end, kTimelineCellWidth, 2) << "the bar did not grow by one cell";

    // Undone: the bar has its one cell again.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(strip, longer);
    SaveTimelineShot(m_user.Look(m_main), "cell-exposure-undone");
    EXPECT_NEAR(BarEnd(undone), end, 1) << "Ctrl+Z did not take the exposure back";
}

TEST_F(TimelineUser, a_cell_cut_from_the_cells_menu_goes_to_the_clipboard_and_is_undone)
{
    QRect strip;
    int frame0 = 0;
    QImage before;
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawnCellsMenu(strip, frame0, before, "cut-menu"));
    // From the bottom: Delete, past Paste (greyed: the clipboard holds no
    // cells), Copy Cells, then Cut Cells.
    ASSERT_NO_FATAL_FAILURE(Keys({"Up", "Up", "Up"}));
    SaveTimelineShot(m_user.Look(m_main), "cut-menu-cut");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage cut = m_user.ChangedFrom(strip, before);
    SaveTimelineShot(m_user.Look(m_main), "cut-done");
    EXPECT_LT(BarEnd(cut), kTimelineCellWidth / 2) << "the cell is still drawn";

    // The cut cell pasted five cells on: the bar shows there.
    const QPoint later(frame0 + 5 * kTimelineCellWidth + 2, strip.center().y());
    ASSERT_TRUE(m_user.Click(later));
    m_user.Settled(strip);
    const QImage chosen = m_user.Look(strip);
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+v")));
    const QImage pasted = m_user.ChangedFrom(strip, chosen);
    SaveTimelineShot(m_user.Look(m_main), "cut-pasted");
    EXPECT_NEAR(BarEnd(pasted), 6 * kTimelineCellWidth, 3) << "the cut cell is not on the clipboard";

    // Both undone: the bar has its one cell at frame 0 again.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage unpasted = m_user.ChangedFrom(strip, pasted);
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(strip, unpasted);
    SaveTimelineShot(m_user.Look(m_main), "cut-undone");
    EXPECT_NEAR(BarEnd(undone), BarEnd(before), 1) << "Ctrl+Z did not give the cell back";
    EXPECT_LE(BarStart(undone), kTimelineCellWidth);
}

// A single cell taken from the middle of a bar: a plain click chooses it
// (with Alt held, a click outside the chosen cells takes the whole row),
// and a drag along the row moves it alone: the bar keeps its start, the
// cell lands ten frames later and the drawing left last is exposed up to it
// (the emptied cell holds the drawing before it, as the move's hold option
// says); Undo takes the landed cell and that exposure back.
TEST_F(TimelineUser, a_cell_dragged_along_its_row_moves_alone)
{
    QRect strip;
    int frame0 = 0;
    ASSERT_NO_FATAL_FAILURE(StartWithADrawnCell(strip, frame0));
    const int y = strip.center().y();
    AddExposureFromTheMenu(QPoint(frame0 + 2, y), strip, "cell-drag-menu");
    const QImage three = AddExposureFromTheMenu(QPoint(frame0 + 2, y), strip, "cell-drag-menu-again");
    const int start = BarStart(three);
    const int end = BarEnd(three);
    ASSERT_GE(start, 0) << "no bar on the first row";
    ASSERT_NEAR(end - start, 3 * kTimelineCellWidth, 3) << "the bar does not hold three cells";
    SaveTimelineShot(m_user.Look(m_main), "cell-drag-before");

    // frame0 is the middle of the first cell.
    const QPoint middle(frame0 + kTimelineCellWidth, y);
    ASSERT_TRUE(m_user.Click(middle));
    m_user.Settled(m_main);
    const QImage chosen = m_user.Settled(strip);
    const QPoint to = middle + QPoint(10 * kTimelineCellWidth, 0);
    ASSERT_TRUE(CellsDrag(middle, to));
    const QImage moved = m_user.ChangedFrom(strip, chosen);
    SaveTimelineShot(m_user.Look(m_main), "cell-dragged");
    EXPECT_NEAR(BarStart(moved), start, 2) << "the first cell moved too";
    EXPECT_NEAR(BarEnd(moved) - end, 9 * kTimelineCellWidth, 3) << "the cell did not land ten frames later";
    // The drawing left last is exposed on up to the landed cell.
    const int between = middle.x() - strip.left() + 5 * kTimelineCellWidth;
    EXPECT_TRUE(ColumnShowsBar(moved, between)) << "a gap before the landed cell";

    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(strip, moved);
    SaveTimelineShot(m_user.Look(m_main), "cell-drag-undone");
    EXPECT_NEAR(BarEnd(undone), end, 2) << "Undo did not take the landed cell back";
    EXPECT_NEAR(BarStart(undone), start, 2);
}

TEST_F(TimelineUser, the_marker_follows_the_frames_as_they_play)
{
    QRect strip;
    int frame0 = 0;
    ASSERT_NO_FATAL_FAILURE(StartWithADrawnCell(strip, frame0));
    // A stroke on frame 12 too: the scene plays twelve frames.
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(400, 300)));
    const QList<int> first = MarkersNow();
    ASSERT_EQ(first.size(), 1);
    ASSERT_TRUE(
        m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("period"), 10, QStringLiteral("period"))));
    const QList<int> last = Markers(m_user.ChangedFrom(Rulers(), m_user.Look(Rulers())));
    ASSERT_EQ(last.size(), 1);
    ASSERT_NEAR(last[0] - first[0], 11 * kTimelineCellWidth, 2) << "the keys did not reach frame 12";
    ASSERT_TRUE(m_user.Drag(m_main.topLeft() + QPoint(260, 300), m_main.topLeft() + QPoint(400, 380)));
    m_user.Settled(m_main);

    ASSERT_NO_FATAL_FAILURE(ChoosePlay(kTimelineLoop));
    ASSERT_NO_FATAL_FAILURE(ChoosePlay(kTimelinePlayStop));
    // Twelve frames a second: pictures a fifth of a second apart see the
    // marker at several frames.
    QList<int> seen;
    QImage rulers;
    for (int shot = 0; shot < 12; ++shot) {
        XRV_DesktopUser::Pause(200);
        m_user.Read(Rulers(), rulers);
        const QList<int> markers = Markers(rulers);
        if (markers.size() == 1 && !seen.contains(markers[0] / kTimelineCellWidth))
            seen << markers[0] / kTimelineCellWidth;
    }
    SaveTimelineShot(m_user.Look(m_main), "playing");
    ASSERT_NO_FATAL_FAILURE(ChoosePlay(kTimelinePlayStop));
    EXPECT_GE(seen.size(), 3) << "the marker stayed put while the frames played";
}

TEST_F(TimelineUser, an_element_added_puts_the_marker_and_the_title_on_frame_1)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    const QList<int> first = MarkersNow();
    ASSERT_EQ(first.size(), 1) << "the timeline did not draw";
    const QRect title = kTimelineTitle.translated(m_main.topLeft());
    const QImage frame1 = m_user.Settled(title);
    // Frame 13 with the next-frame key.
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(400, 300)));
    ASSERT_TRUE(
        m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("period"), 11, QStringLiteral("period"))));
    const QImage frame13 = m_user.ChangedFrom(title, frame1);
    SaveTimelineShot(m_user.Look(m_main), "title-frame-13");
    ASSERT_GT(XRV_DesktopUser::Changed(frame1, frame13), 10) << "the title did not follow the keys";

    // The timeline's add-element button, its dialog taken as it comes.
    const QImage rows = m_user.Settled(kTimelineHeaders.translated(m_main.topLeft()));
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kTimelineAddElement));
    ASSERT_TRUE(m_user.WaitForDialog(QStringLiteral("^Add Elements$"))) << "no Add Elements dialog";
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^Add Elements$"), 30000));
    m_user.ChangedFrom(kTimelineHeaders.translated(m_main.topLeft()), rows);
    const QList<int> placed = MarkersNow();
    SaveTimelineShot(m_user.Look(m_main), "element-added");
    ASSERT_EQ(placed.size(), 1);
    EXPECT_NEAR(placed[0], first[0], 2) << "the new element did not put the marker on frame 1";
    EXPECT_LT(XRV_DesktopUser::Changed(frame1, m_user.BackTo(title, frame1, 5)), 5)
        << "the title still names frame 13";
}

// Drops on the tracks, through the platform's drag and drop, land where the
// saved project then holds them: a cell dragged inside the timeline moves
// along its own row (into the rows chosen, wherever the pointer is), and a
// drawing dragged in from the Library's item list lands in the row and at
// the frame it is dropped on, as a new drawing of that element.
TEST_F(TimelineUser, cells_dropped_on_the_tracks_land_at_their_row_and_frame)
{
    QRect strip;
    int frame0 = 0;
    ASSERT_NO_FATAL_FAILURE(StartWithADrawnCell(strip, frame0));
    const int y = strip.center().y();
    AddExposureFromTheMenu(QPoint(frame0 + 2, y), strip, "drop-menu");
    const QImage two = AddExposureFromTheMenu(QPoint(frame0 + 2, y), strip, "drop-menu-again");
    ASSERT_NEAR(BarEnd(two) - BarStart(two), 3 * kTimelineCellWidth, 3)
        << "the bar does not hold three cells";

    // The last cell, along its row onto frame 8.
    const QPoint last(frame0 + 2 * kTimelineCellWidth, y);
    ASSERT_TRUE(m_user.Click(last));
    m_user.Settled(m_main);
    const QImage chosen = m_user.Settled(strip);
    ASSERT_TRUE(CellsDrag(last, QPoint(frame0 + 7 * kTimelineCellWidth, y)));
    const QImage moved = m_user.ChangedFrom(strip, chosen);
    SaveTimelineShot(m_user.Look(m_main), "drop-moved");
    EXPECT_NEAR(BarEnd(moved) - BarStart(moved), 8 * kTimelineCellWidth, 3)
        << "the cell did not land at frame 8";

    // A second drawing element, from the Element menu with the first
    // element's row chosen; it comes first.
    ASSERT_TRUE(m_user.Click(kTimelineHeaders.translated(m_main.topLeft()).topLeft() + QPoint(120, 10)));
    m_user.Idle(m_main);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + QPoint(189, 8)));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the Element menu did not open";
    ASSERT_TRUE(m_user.Keys({QStringLiteral("Down"), QStringLiteral("Right")}));
    const QRect submenu = m_user.WaitForMenus(2);
    ASSERT_FALSE(submenu.isEmpty()) << "no New Element submenu";
    ASSERT_TRUE(m_user.Click(submenu.topLeft() + QPoint(60, 12)));
    ASSERT_TRUE(m_user.WaitForMenusGone());
    m_user.Idle(m_main);
    const QRect second = strip;
    ASSERT_LT(BarEnd(m_user.Settled(second)), 0) << "the new element's row, first, shows a bar";

    // The Library's tree on the project's scene and its element with the
    // drawing; its item list shows the drawing.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kLibraryTab));
    m_user.Idle(m_main);
    const QRect tree = kLibraryTreeArea.translated(m_main.topLeft());
    const QRect list = kLibraryListArea.translated(m_main.topLeft());
    ASSERT_TRUE(m_user.Click(tree.topLeft() + QPoint(40, 14)));
    ASSERT_TRUE(m_user.Keys(
        {QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Right"), QStringLiteral("Down")}));
    m_user.Idle(m_main);
    // The element listing a drawing: the first or the next.
    QImage listed = m_user.Settled(list);
    if (InkBox(listed).isEmpty()) {
        ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
        m_user.Idle(m_main);
        listed = m_user.Settled(list);
    }
    SaveTimelineShot(m_user.Look(m_main), "drop-library");
    const QRect item = InkBox(listed);
    ASSERT_FALSE(item.isEmpty()) << "the Library lists no drawing of the element";
    const QImage before = m_user.Settled(second);
    ASSERT_TRUE(CellsDrag(list.topLeft() + item.center(),
                          QPoint(frame0 + 4 * kTimelineCellWidth, second.center().y())));
    const QImage dropped = m_user.ChangedFrom(second, before);
    SaveTimelineShot(m_user.Look(m_main), "drop-from-library");
    EXPECT_NEAR(BarStart(dropped), 4 * kTimelineCellWidth + 2, 4) << "the drawing did not land at frame 5";

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Dropped"), file));
    XRV_SavedFilm saved(file);
    ASSERT_TRUE(saved.IsRead());
    const CDopeSheetObj& scene = *saved.Scene(0);
    const AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(scene, QStringLiteral("Drawing"));
    const AS_DopeSheetLevelObj* other = XRV_SavedFilm::Level(scene, QStringLiteral("Drawing 2"));
    ASSERT_TRUE(drawing && other) << saved.Summary().join('\n').toStdString();
    const QStringList cells = XRV_SavedFilm::CellNames(*drawing, 9);
    EXPECT_FALSE(cells[0].isEmpty()) << cells.join(',').toStdString();
    EXPECT_EQ(cells[7], cells[0]) << "the moved cell is not at frame 8: " << cells.join(',').toStdString();
    const QStringList otherCells = XRV_SavedFilm::CellNames(*other, 9);
    for (int frame = 0; frame < 9; ++frame)
        EXPECT_EQ(otherCells[frame].isEmpty(), frame != 4)
            << "frame " << frame + 1 << " of " << otherCells.join(',').toStdString();
    EXPECT_GT(XRV_SavedFilm::StrokesAt(*other, 4), 0) << "the dropped drawing holds no stroke";
}

} // namespace
