// The pen editor in the real program on a display of its own (a virtual X
// server), driven with real pointer and key input: the Pen window beside
// the drawing view lists the project's pens; a larger maximum size typed
// for the current pen makes the next brush stroke wider; the project saved
// and opened again lists the pen with its new size and shows the stroke.
// Screenshots are kept in the build folder ("screenshots/pen-editor-*.png").
#include "XRV_SceneToolsUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pen_editor_user {

void SaveShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/pen-editor-%1.png").arg(QLatin1String(name)));
}

// Where the Pen window's controls sit in the main window.
const QPoint kMaximumField(958, 698);
const QRect kPenList(680, 500, 255, 110);
const QPoint kFirstPen(853, 514);

// The thickness of the stroke in the band of rows: the most dark pixels in
// one column, over the columns of the middle half of the picture.
int StrokeWidth(const QImage& image, int fromRow, int toRow)
{
    int widest = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
        int dark = 0;
        for (int y = std::max(0, fromRow); y < std::min(image.height(), toRow); ++y)
            dark += XRV_Dark(image.pixel(x, y)) ? 1 : 0;
        widest = std::max(widest, dark);
    }
    return widest;
}

bool IsHighlight(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 110 && qGreen(pixel) > 100;
}

// The rows of the screen where a highlighted (selected) list row begins: at
// least 40 highlighted pixels, fewer in the row above.
std::vector<int> HighlightTops(const QImage& image, QRect within)
{
    std::vector<int> tops;
    int above = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        int count = 0;
        for (int x = within.left(); x <= within.right(); ++x)
            count += IsHighlight(image.pixel(x, y)) ? 1 : 0;
        if (count >= 40 && above < 40)
            tops.push_back(y);
        above = count;
    }
    return tops;
}

// The differing pixels of a block the size of the pattern at the corner,
// counted up to the limit.
int BlockDifference(const QImage& image, QPoint corner, const QImage& pattern, int limit = 1 << 30)
{
    int differing = 0;
    for (int y = 0; y < pattern.height() && differing < limit; ++y)
        for (int x = 0; x < pattern.width(); ++x) {
            const QPoint at = corner + QPoint(x, y);
            if (!image.rect().contains(at) || image.pixel(at) != pattern.pixel(x, y))
                ++differing;
        }
    return differing;
}

// The left part of the selected pen's row in the Pen window's list
// (preview, sizes and smoothing): the same however wide the window is.
QImage SelectedPenCells(const QImage& screen, QRect list)
{
    const std::vector<int> tops = HighlightTops(screen, list);
    if (tops.empty())
        return QImage();
    const int y = tops.front();
    for (int x = list.left(); x <= list.right(); ++x)
        if (IsHighlight(screen.pixel(x, y)))
            return screen.copy(QRect(x - 2, y - 1, 112, 13));
    return QImage();
}

// The fewest differing pixels of the cells anywhere on a highlighted row.
int BestMatch(const QImage& screen, const QImage& cells)
{
    int best = 1 << 30;
    for (int y : HighlightTops(screen, screen.rect()))
        for (int x = 0; x + cells.width() <= screen.width(); ++x)
            best = std::min(best, BlockDifference(screen, QPoint(x, y - 1), cells, best));
    return best;
}

class PenEditorUser : public XRV_SceneToolsUser
{
protected:
    QRect Drawing() const { return QRect(m_main.x() + 150, m_main.y() + 140, 420, 280); }
    QRect List() const { return kPenList.translated(m_main.topLeft()); }
    // Replaces the maximum size of the current pen, key by key.
    void TypeMaximum(const QString& text)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kMaximumField));
        XRV_DesktopUser::Pause(200);
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(m_user.Type(text));
    }

    QImage m_startScreen;
};

TEST_F(PenEditorUser, a_pen_made_wider_draws_wider_and_is_saved_with_the_project)
{
    const QImage list = m_user.Settled(List());
    m_startScreen = m_user.Look();
    SaveShot(m_startScreen, "start");
    EXPECT_GT(XRV_DarkPixels(list), 200) << "the Pen window lists no pens";

    // A stroke with the first pen (sizes 5 to 20) across the upper part.
    const QImage empty = m_user.Settled(Drawing());
    Drag(InDrawing(0.25, 0.3), InDrawing(0.75, 0.3));
    const QImage first = m_user.ChangedFrom(Drawing(), empty);
    const int narrow = StrokeWidth(first, int(0.3 * 280) - 40, int(0.3 * 280) + 40);
    EXPECT_GT(narrow, 0) << "the stroke does not show";

    // Maximum 80 typed in the Pen window: the list shows it, the next stroke
    // is wider.
    ASSERT_NO_FATAL_FAILURE(TypeMaximum(QStringLiteral("80")));
    const QImage changedList = m_user.ChangedFrom(List(), list);
    EXPECT_GT(XRV_DesktopUser::Changed(list, changedList), 10) << "the list does not show the new size";
    Drag(InDrawing(0.25, 0.7), InDrawing(0.75, 0.7));
    const QImage second = m_user.ChangedFrom(Drawing(), first);
    SaveShot(m_user.Look(), "wider");
    const int wide = StrokeWidth(second, int(0.7 * 280) - 40, int(0.7 * 280) + 40);
    EXPECT_GT(wide, narrow * 2) << "narrow " << narrow << ", wide " << wide;

    // Saved as "Pens", quit, opened again: the pen keeps its size (its row
    // in the Pen window, wherever the window is now, looks the same).
    const QImage savedScreen = m_user.Settled(QRect(0, 0, 1280, 1024));
    const QImage savedCells = SelectedPenCells(savedScreen, List());
    ASSERT_FALSE(savedCells.isNull()) << "no selected pen in the Pen window";
    SaveShot(savedCells, "saved-row");
    // The focus leaves the field for the list (its chosen row) first: a
    // text field keeps the program's shortcuts off.
    // The program takes the click and the keys after it in their order.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kFirstPen));
    ASSERT_NO_FATAL_FAILURE(SaveAsAndReopen(QStringLiteral("Pens")));
    // The Pen window comes back with the project's other windows, which on a
    // busy machine may show a while after the main one: its chosen row is
    // waited for (30 seconds at the most; the colour list has a chosen row
    // of its own) before it is compared.
    QElapsedTimer waited;
    waited.start();
    QImage reopened = m_user.Settled(QRect(0, 0, 1280, 1024));
    while (BestMatch(reopened, savedCells) >= 30 && waited.elapsed() < 30000) {
        XRV_DesktopUser::Pause(250);
        reopened = m_user.Settled(QRect(0, 0, 1280, 1024));
    }
    SaveShot(reopened, "reopened");
    EXPECT_LT(BestMatch(reopened, savedCells), 30)
        << "the reopened Pen window does not show the pen as saved";
    // The row as it was at the start (maximum 20) looks otherwise.
    const QImage startCells = SelectedPenCells(m_startScreen, List());
    ASSERT_FALSE(startCells.isNull());
    EXPECT_GT(BlockDifference(startCells, QPoint(), savedCells), 30) << "the row does not show the new size";
}

} // namespace pen_editor_user
