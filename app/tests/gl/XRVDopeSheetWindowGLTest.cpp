// The exposure sheet in the real program on a display of its own, driven
// with real pointer input: after a brush stroke, Window > Exposure Sheet
// (chosen twice: the sheet starts as a tab behind the timeline, which the
// first choice hides) shows the grid with the drawing element's column and
// its cell at frame 1; the sheet's thumbnail button shows the stroke in the
// cell; the cell dragged one row down moves there, and Undo brings it back.
// After a save and a reopen the sheet shows the cell where it was left.
// A drawing element added from the sheet's own menu (a right click in the
// grid's empty area) shows as a second column, and Undo takes it away.
// A sound element added the same way takes a sound file through its cell
// menu's Import Sound (the file typed into the file dialog): the cells show
// the sound; Show Lip-Sync from the same menu shows the mouths in them; Undo
// takes the lip-sync and then the sound away.
// An Illustrator file comes into a drawing cell through its menu's plug-in
// import (the file typed into the file dialog, the hint about layers
// answered): the cell shows the new drawing.
// Screenshots are kept in the build folder ("screenshots/exposure-sheet-*.png").
#include "MMX_TestWave.h"
#include "XRV_ProgramUser.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <string>

namespace {

// In the main window: the Window menu's title and its Exposure Sheet item,
// the first cell of the sheet's first column, its button bar's thumbnail
// button and the program's Undo button.
const QPoint kSheetWindowTitle(296, 8);
const QPoint kSheetMenuItem(368, 190);
const QPoint kSheetFirstCell(84, 589);
const QPoint kSheetThumbnailButton(161, 541);
const QPoint kSheetUndoButton(279, 52);
// An empty place of the grid, right of its columns, and the place of the
// second column.
const QPoint kSheetEmptyArea(520, 700);
const QRect kSheetSecondColumn(136, 560, 92, 200);
// Import Sound and Show Lip-Sync in a sound cell's menu, from the pointer.
const QPoint kSoundMenuImport(73, -55);
const QPoint kSoundMenuShowLipSync(73, -33);
// The column of cells, and the rows once they show thumbnails.
const QRect kSheetColumn(36, 580, 96, 240);
constexpr int kSheetThumbnailRowTop = 580;
constexpr int kSheetThumbnailRow = 79;

void SaveSheetShot(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
    image.save(QStringLiteral(CELVANE_SCREENSHOTS "/exposure-sheet-%1.png").arg(QLatin1String(name)));
}

int CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb))
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    return count;
}

bool IsDark(QRgb p)
{
    return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
}

// The thin stroke of a thumbnail: grey, not the cell's white or blue.
bool IsInk(QRgb p)
{
    return qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200 && std::abs(qRed(p) - qBlue(p)) < 30;
}

bool IsPaper(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

bool IsHighlight(QRgb p)
{
    return qBlue(p) > 150 && qRed(p) < 100;
}

class ExposureSheetUser : public XRV_ProgramUser
{
protected:
    QRect Column() const { return kSheetColumn.translated(m_main.topLeft()); }
    // The picture part of a thumbnail row (its name is written below), in
    // the column's own picture.
    static QRect PictureOfRow(int row)
    {
        return QRect(4, kSheetThumbnailRowTop - kSheetColumn.top() + row * kSheetThumbnailRow + 4,
                     kSheetColumn.width() - 8, 50);
    }
    void ChooseSheetFromMenu()
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetWindowTitle));
        QTest::qWait(800);
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetMenuItem));
        QTest::qWait(1000);
    }
    void OpenSheet()
    {
        const QImage before = m_user.Settled(Column());
        ASSERT_NO_FATAL_FAILURE(ChooseSheetFromMenu());
        ASSERT_NO_FATAL_FAILURE(ChooseSheetFromMenu());
        m_user.ChangedFrom(Column(), before);
    }
};

TEST_F(ExposureSheetUser, shows_the_drawn_cell_with_its_thumbnail_and_a_dragged_cell_is_one_undo_step)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    const QRect drawing(m_main.x() + 150, m_main.y() + 140, 420, 280);
    ASSERT_TRUE(m_user.Drag(drawing.topLeft() + QPoint(100, 100), drawing.topLeft() + QPoint(300, 180)));
    ASSERT_GT(CountPixels(m_user.Settled(drawing), QRect(QPoint(), drawing.size()), IsDark), 200)
        << "no stroke";

    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    const QImage opened = m_user.Settled(Column());
    SaveSheetShot(m_user.Look(m_main), "opened");
    // The drawing element's first cell is the current one, highlighted, with
    // the drawing's name; the cells below are empty.
    const QRect firstCell(0, 2, kSheetColumn.width(), 16);
    EXPECT_GT(CountPixels(opened, firstCell, IsHighlight), 800) << "no current cell at frame 1";
    EXPECT_LT(CountPixels(opened, QRect(10, 25, kSheetColumn.width() - 10, 180), IsDark), 10);

    // The sheet's own button shows thumbnails: the stroke in the cell.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetFirstCell));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetThumbnailButton));
    const QImage thumbnails = m_user.ChangedFrom(Column(), m_user.Look(Column()));
    QTest::qWait(1500); // the refresh tick paints the pictures
    const QImage pictured = m_user.Settled(Column());
    SaveSheetShot(m_user.Look(m_main), "thumbnails");
    EXPECT_NE(thumbnails, opened);
    EXPECT_GT(CountPixels(pictured, PictureOfRow(0), IsInk), 20) << "no thumbnail of the stroke";
    EXPECT_LT(CountPixels(pictured, PictureOfRow(1), IsInk), 5);

    // The cell dragged one row down moves there.
    const QPoint cell(m_main.x() + kSheetFirstCell.x(),
                      m_main.y() + kSheetThumbnailRowTop + kSheetThumbnailRow / 2);
    ASSERT_TRUE(m_user.Click(cell));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Drag(cell, cell + QPoint(0, kSheetThumbnailRow)));
    const QImage moved = m_user.ChangedFrom(Column(), pictured);
    QTest::qWait(1500);
    const QImage movedPictured = m_user.Settled(Column());
    SaveSheetShot(m_user.Look(m_main), "moved");
    EXPECT_LT(CountPixels(movedPictured, PictureOfRow(0), IsInk), 5) << "the first cell kept its drawing";
    EXPECT_GT(CountPixels(movedPictured, PictureOfRow(1), IsInk), 20) << "the drawing did not land below";
    EXPECT_NE(moved, pictured);

    // Undo brings it back.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetUndoButton));
    m_user.ChangedFrom(Column(), movedPictured);
    QTest::qWait(1500);
    const QImage undone = m_user.Settled(Column());
    SaveSheetShot(m_user.Look(m_main), "undone");
    EXPECT_GT(CountPixels(undone, PictureOfRow(0), IsInk), 20) << "Undo did not bring the cell back";
    EXPECT_LT(CountPixels(undone, PictureOfRow(1), IsInk), 5);

    // Saved and opened again, the sheet shows the cell at frame 1.
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("sheet"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("sheet"), file));
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    QTest::qWait(1500);
    const QImage reopened = m_user.Settled(Column());
    SaveSheetShot(m_user.Look(m_main), "reopened");
    EXPECT_GT(CountPixels(reopened, PictureOfRow(0), IsInk), 20) << "the reopened sheet lost the cell";
    EXPECT_LT(CountPixels(reopened, PictureOfRow(1), IsInk), 5);
}

TEST_F(ExposureSheetUser, a_drawing_element_added_from_the_sheets_menu_shows_as_a_column_and_undo_removes_it)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    const QRect second = kSheetSecondColumn.translated(m_main.topLeft());
    const QImage before = m_user.Settled(second);
    SaveSheetShot(m_user.Look(m_main), "before-add");

    // The element menu of the empty area: its second item adds a drawing
    // element at once.
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + kSheetEmptyArea));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    QTest::qWait(800);
    SaveSheetShot(m_user.Look(m_main), "element-menu");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Down")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage added = m_user.ChangedFrom(second, before);
    SaveSheetShot(m_user.Look(m_main), "added");
    EXPECT_GT(XRV_DesktopUser::Changed(before, added), 2000) << "no second column";

    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetUndoButton));
    const QImage undone = m_user.ChangedFrom(second, added);
    SaveSheetShot(m_user.Look(m_main), "add-undone");
    EXPECT_LT(XRV_DesktopUser::Changed(before, undone), 200) << "Undo left the new column";
}

TEST_F(ExposureSheetUser,
       a_sound_imported_from_a_sound_cells_menu_shows_and_its_lip_sync_shows_mouths_each_one_undo_step)
{
    const QString voice = m_home.filePath(QStringLiteral("voice.wav"));
    {
        QFile file(voice);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string wave = MMX_MakeWave(2.0);
        file.write(wave.data(), static_cast<qint64>(wave.size()));
    }
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    const QImage before = m_user.Settled(Column());

    // A sound element from the element menu of the empty area (its fourth
    // item): it comes in front, as the first column.
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + kSheetEmptyArea));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    QTest::qWait(800);
    ASSERT_TRUE(m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), 4, QStringLiteral("Return"))));
    const QImage added = m_user.ChangedFrom(Column(), before);
    SaveSheetShot(m_user.Look(m_main), "sound-added");

    // The sound column's cell menu opens upwards from the pointer (the
    // grid is near the screen's bottom); Import Sound is its third item
    // from the bottom. The file is typed into the file dialog.
    const QPoint cell = m_main.topLeft() + kSheetFirstCell;
    ASSERT_TRUE(m_user.Click(cell));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    QTest::qWait(800);
    SaveSheetShot(m_user.Look(), "sound-menu");
    ASSERT_TRUE(m_user.Click(cell + kSoundMenuImport));
    // The cells are looked at once the dialog has gone: it greys the sheet.
    ASSERT_TRUE(m_user.OpenInFileDialog(voice)) << "Import Sound took no file";
    const QImage imported = m_user.ChangedFrom(Column(), added);
    SaveSheetShot(m_user.Look(m_main), "sound-imported");
    // Two seconds of sound fill the column's cells from frame 1 down.
    EXPECT_GT(XRV_DesktopUser::Changed(added, imported), 300) << "the sound's cells do not show";

    // Its lip-sync shown from the same menu: the cells change again. There
    // is no window manager here to give the main window the keyboard focus
    // back once the import's dialogs have closed: the person clicks it.
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("search"), QStringLiteral("--name"),
                            QString::fromLatin1(kUntitled), QStringLiteral("windowfocus")}));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Click(cell));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    QTest::qWait(800);
    SaveSheetShot(m_user.Look(), "sound-menu-with-sound");
    ASSERT_TRUE(m_user.Click(cell + kSoundMenuShowLipSync));
    const QImage mouths = m_user.ChangedFrom(Column(), m_user.Look(Column()));
    SaveSheetShot(m_user.Look(m_main), "lip-sync-shown");
    EXPECT_GT(XRV_DesktopUser::Changed(imported, mouths), 300) << "the lip-sync does not show";

    // Undo twice: the lip-sync goes, then the sound. Each undo's picture is
    // waited for until it shows what the sheet showed before that step (the
    // mouths may still have been drawing in when they were looked at).
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetUndoButton));
    const QImage lipSyncUndone = m_user.BackTo(Column(), imported, 200);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetUndoButton));
    const QImage soundUndone = m_user.BackTo(Column(), added, 200);
    SaveSheetShot(m_user.Look(m_main), "sound-undone");
    EXPECT_LT(XRV_DesktopUser::Changed(imported, lipSyncUndone), 200) << "Undo left the lip-sync";
    EXPECT_LT(XRV_DesktopUser::Changed(added, soundUndone), 200) << "Undo left the sound";
}

TEST_F(ExposureSheetUser, an_illustrator_file_imported_through_a_drawing_cells_plug_in_item_shows_in_the_cell)
{
    const QString art = m_home.filePath(QStringLiteral("triangle.ai"));
    {
        QFile file(art);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%EndSetup\n%AI5_BeginLayer\n"
                   "1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n"
                   "0 0 m\n600 0 L\n600 450 L\nf\n"
                   "LB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n");
    }
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    const QImage before = m_user.Settled(Column());

    // The drawing cell's menu: the plug-in import is the third enabled item
    // from its bottom (Scan Images is greyed without a scanner).
    const QPoint cell = m_main.topLeft() + kSheetFirstCell;
    ASSERT_TRUE(m_user.Click(cell));
    QTest::qWait(500);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    QTest::qWait(800);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
    QTest::qWait(300);
    SaveSheetShot(m_user.Look(), "drawing-menu");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_user.OpenInFileDialog(art)) << "the plug-in import took no file";
    // The hint that plug-in files come in as one layer.
    QTest::qWait(2500);
    SaveSheetShot(m_user.Look(), "plug-in-hint");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    QTest::qWait(1000);

    // The new drawing's name shows in the cell, which was empty.
    const QImage imported = m_user.ChangedFrom(Column(), before);
    SaveSheetShot(m_user.Look(m_main), "plug-in-imported");
    // The current cell is highlighted: its name is written in white on it.
    const QRect nameArea(8, 4, kSheetColumn.width() - 16, 12);
    EXPECT_GT(CountPixels(before, nameArea, IsHighlight), 600) << "the cell is not the current one";
    EXPECT_LT(CountPixels(before, nameArea, IsPaper), 5) << "the cell was not empty";
    EXPECT_GT(CountPixels(imported, nameArea, IsPaper), 20)
        << "the imported drawing does not show in the cell";
}

} // namespace
