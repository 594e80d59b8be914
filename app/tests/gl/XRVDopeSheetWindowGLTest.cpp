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
// answered once its window shows): the cell shows the new drawing and the
// camera view shows it about the field's centre.
// The element's name double-clicked in its header is renamed in place: the
// name typed and Return show in the header as one undo step (Ctrl+Z gives
// the old name back, Ctrl+Shift+Z the new one), and after a save and a
// reopen the header shows the new name.
// File > Export Movie… with the file it offers first writes into the Movies
// folder, which a new home folder lacks: the QuickTime movie of a scene of
// twelve frames and one second of imported sound has that second of sound
// under its second of pictures, the AVI is the camera's 500 x 375, and both files are readable
// as any new file of the user's (ffprobe reads them).
// Played in a loop, a scene of ten frames moves the sheet's chosen cell
// down the column with the frames shown, not only when playback stops.
// A sound imported in the sheet shows its waveform on the timeline's sound
// row as soon as the timeline's tab is chosen, with nothing edited or saved.
// Screenshots are kept in the build folder ("screenshots/exposure-sheet-*.png").
#include "MMX_TestWave.h"
#include "PL_NewFilePermissions.h"
#include "XRV_ProgramUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>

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
// In the sound element editor: a place on the first clip, the clips view and
// the selected clip's view below it.
const QPoint kSoundEditorClip(200, 85);
const QRect kSoundEditorClips(40, 50, 320, 70);
const QRect kSoundEditorSelectedClip(14, 228, 320, 88);
// Edit Sound, Import Sound and Show Lip-Sync in a sound cell's menu, from the pointer.
const QPoint kSoundMenuEdit(73, -77);
const QPoint kSoundMenuImport(73, -55);
const QPoint kSoundMenuShowLipSync(73, -33);
// The Play menu's title, and its Play/Stop and Loop items (Downs from its top).
const QPoint kSheetPlayTitle(140, 8);
constexpr int kSheetPlayStop = 1;
constexpr int kSheetLoop = 6;
constexpr int kSheetRowHeight = 20;
// File > Export Movie…, and in the export dialog its format list, the box
// that opens the movie in the player, and OK.
const QPoint kSheetFileTitle(18, 8);
const QPoint kSheetExportMovieItem(80, 278);
const QPoint kExportFormatList(234, 47);
const QPoint kExportOpenInPlayer(18, 251);
constexpr int kExportOkFromBottom = 20;
// The timeline's tab under the sheet, and the track of its first row right
// of the current-frame marker and above the bar's dark lower edge.
const QPoint kSheetTimelineTab(90, 804);
const QRect kTimelineFirstTrack(270, 550, 400, 10);
// The first column's header, where its element's name shows.
const QRect kSheetFirstHeader(40, 562, 88, 16);
// The column of cells, and the rows once they show thumbnails.
const QRect kSheetColumn(36, 580, 96, 240);
constexpr int kSheetThumbnailRowTop = 580;
constexpr int kSheetThumbnailRow = 79;

void SaveSheetShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image,
                 QStringLiteral(CELVANE_SCREENSHOTS "/exposure-sheet-%1.png").arg(QLatin1String(name)));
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
    // The camera view's field about its centre, on the screen.
    QRect CameraView() const { return QRect(142, 137, 400, 280).translated(m_main.topLeft()); }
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
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetMenuItem));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    }
    // Waits up to 20 s for the thumbnail of the row `drawn` to show the
    // stroke and that of the row `empty` to show none (the sheet's refresh
    // tick paints the pictures a while after the cells), then for the column
    // to settle; what it shows then, which the caller still checks.
    QImage PicturedIn(int drawn, int empty) const
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QImage column = m_user.Look(Column());
            if ((CountPixels(column, PictureOfRow(drawn), IsInk) > 20 &&
                 CountPixels(column, PictureOfRow(empty), IsInk) < 5) ||
                clock.elapsed() > 20000)
                return m_user.Settled(Column());
            XRV_DesktopUser::Pause(100);
        }
    }
    // The program started on a new project, its exposure sheet shown.
    void StartOnTheSheet()
    {
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
        ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
        m_user.Settled(m_main);
        ASSERT_NO_FATAL_FAILURE(OpenSheet());
    }
    // The cell's menu, and its item `up` places from its bottom (a menu
    // opened with nothing chosen takes Up to its last enabled item). The
    // program takes the click and the right click in their order.
    void ChooseFromCellMenu(QPoint cell, int up, const char* shot)
    {
        ASSERT_TRUE(m_user.Click(cell));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        const QRect menu = m_user.WaitForMenus(1);
        ASSERT_FALSE(menu.isEmpty()) << "the right button showed no menu";
        for (int i = 0; i < up; ++i)
            ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
        m_user.Settled(menu);
        SaveSheetShot(m_user.Look(), shot);
        ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    }
    // Waits for the window of the title, looks at it and answers it with
    // Return; fails when it never shows or stays.
    void AnswerWithReturn(const QString& title, const char* shot)
    {
        const QRect window = m_user.WaitForWindow(title, 30000);
        ASSERT_FALSE(window.isEmpty()) << qPrintable(title) << " never showed";
        m_user.Settled(window);
        SaveSheetShot(m_user.Look(), shot);
        ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
        ASSERT_TRUE(m_user.WaitForWindowGone(title, 30000)) << qPrintable(title) << " stayed";
    }
    // The item of the Play menu, `downs` from its top.
    void ChoosePlay(int downs)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetPlayTitle));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the Play menu did not open";
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), downs, QStringLiteral("Return"))));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    }
    // The row of the column's highlighted cell (a row mostly of the
    // highlight: the marks of empty cells are thin lines of it), -1 for none.
    static int HighlightedRow(const QImage& column)
    {
        for (int row = 0; (row + 1) * kSheetRowHeight <= column.height(); ++row) {
            const QRect cell(0, row * kSheetRowHeight + 4, column.width(), kSheetRowHeight - 8);
            if (CountPixels(column, cell, IsHighlight) > cell.width() * cell.height() / 2)
                return row;
        }
        return -1;
    }
    // A wave file of the seconds of sound (8000 per second) in the home folder.
    QString WriteWave(const char* name, double seconds, int channels = 1)
    {
        const QString path = m_home.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string wave = MMX_MakeWave(seconds, 8000, channels);
        file.write(wave.data(), static_cast<qint64>(wave.size()));
        return path;
    }
    // There is no window manager to give the main window the keyboard back
    // once a dialog has closed: the person clicks it.
    void FocusTheMainWindow()
    {
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("search"), QStringLiteral("--name"),
                                QString::fromLatin1(kUntitled), QStringLiteral("windowfocus")}));
        ASSERT_TRUE(m_user.WaitForFocus(QString::fromLatin1(kUntitled)))
            << "the main window did not take the keys";
    }
    // A sound element added from the element menu of the empty area (its
    // fourth item: it comes in front, as the first column), and the sound
    // file imported into it from its cell's menu (Import Sound is the menu's
    // third item from the bottom, the menu opening upwards near the
    // screen's bottom). The column before the sound came, and with it.
    void AddSoundElementWith(const QString& sound, QImage& added, QImage& imported)
    {
        const QImage before = m_user.Settled(Column());
        ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + kSheetEmptyArea));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), 4, QStringLiteral("Return"))));
        added = m_user.ChangedFrom(Column(), before);
        SaveSheetShot(m_user.Look(m_main), "sound-added");
        const QPoint cell = m_main.topLeft() + kSheetFirstCell;
        ASSERT_TRUE(m_user.Click(cell));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
        SaveSheetShot(m_user.Look(), "sound-menu");
        ASSERT_TRUE(m_user.Click(cell + kSoundMenuImport));
        // The cells are looked at once the dialog has gone: it greys the sheet.
        ASSERT_TRUE(m_user.OpenInFileDialog(sound)) << "Import Sound took no file";
        imported = m_user.ChangedFrom(Column(), added);
        SaveSheetShot(m_user.Look(m_main), "sound-imported");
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
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetThumbnailButton));
    const QImage pictured = PicturedIn(0, 1);
    SaveSheetShot(m_user.Look(m_main), "thumbnails");
    EXPECT_NE(pictured, opened);
    EXPECT_GT(CountPixels(pictured, PictureOfRow(0), IsInk), 20) << "no thumbnail of the stroke";
    EXPECT_LT(CountPixels(pictured, PictureOfRow(1), IsInk), 5);

    // The cell dragged one row down moves there.
    const QPoint cell(m_main.x() + kSheetFirstCell.x(),
                      m_main.y() + kSheetThumbnailRowTop + kSheetThumbnailRow / 2);
    ASSERT_TRUE(m_user.Click(cell));
    QElapsedTimer sinceClick;
    sinceClick.start();
    XRV_DesktopUser::WaitOutDoubleClick(sinceClick);
    ASSERT_TRUE(m_user.Drag(cell, cell + QPoint(0, kSheetThumbnailRow)));
    const QImage moved = m_user.ChangedFrom(Column(), pictured);
    const QImage movedPictured = PicturedIn(1, 0);
    SaveSheetShot(m_user.Look(m_main), "moved");
    EXPECT_LT(CountPixels(movedPictured, PictureOfRow(0), IsInk), 5) << "the first cell kept its drawing";
    EXPECT_GT(CountPixels(movedPictured, PictureOfRow(1), IsInk), 20) << "the drawing did not land below";
    EXPECT_NE(moved, pictured);

    // Undo brings it back.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetUndoButton));
    m_user.ChangedFrom(Column(), movedPictured);
    const QImage undone = PicturedIn(0, 1);
    SaveSheetShot(m_user.Look(m_main), "undone");
    EXPECT_GT(CountPixels(undone, PictureOfRow(0), IsInk), 20) << "Undo did not bring the cell back";
    EXPECT_LT(CountPixels(undone, PictureOfRow(1), IsInk), 5);

    // Saved and opened again, the sheet shows the cell at frame 1.
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("sheet"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("sheet"), file));
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    const QImage reopened = PicturedIn(0, 1);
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
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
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
    const QString voice = WriteWave("voice.wav", 2.0);
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    QImage added;
    QImage imported;
    ASSERT_NO_FATAL_FAILURE(AddSoundElementWith(voice, added, imported));
    const QPoint cell = m_main.topLeft() + kSheetFirstCell;
    // Two seconds of sound fill the column's cells from frame 1 down.
    EXPECT_GT(XRV_DesktopUser::Changed(added, imported), 300) << "the sound's cells do not show";

    // Its lip-sync shown from the same menu: the cells change again.
    ASSERT_NO_FATAL_FAILURE(FocusTheMainWindow());
    ASSERT_TRUE(m_user.Click(cell));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
    SaveSheetShot(m_user.Look(), "sound-menu-with-sound");
    // The mouths are detected under a dialog of their own, the main window's
    // buttons off meanwhile: done once the Undo button, on again, names
    // another step.
    const QRect undo(m_main.topLeft() + kSheetUndoButton - QPoint(67, 22), QSize(134, 46));
    const QImage undoingTheImport = m_user.Look(undo);
    ASSERT_TRUE(m_user.Click(cell + kSoundMenuShowLipSync));
    QElapsedTimer detecting;
    detecting.start();
    for (QImage now = m_user.Look(undo); (CountPixels(now, now.rect(), IsDark) < 20 ||
                                          XRV_DesktopUser::Changed(undoingTheImport, now) < 20) &&
                                         detecting.elapsed() < 60000;
         now = m_user.Look(undo))
        XRV_DesktopUser::Pause(100);
    const QImage mouths = m_user.Settled(Column());
    SaveSheetShot(m_user.Look(m_main), "lip-sync-shown");
    EXPECT_GT(XRV_DesktopUser::Changed(imported, mouths), 300) << "the lip-sync does not show";

    // Undo twice: the lip-sync goes, then the sound. Each undo's picture is
    // waited for until it shows what the sheet showed before that step (the
    // mouths may still have been drawing in when they were looked at). The
    // program is let go idle first, so that the click comes once the
    // detection's step is done (its dialog closed, the sheet redrawn).
    m_user.Idle(m_main);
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
                   "0 0 0 1 k\n160 250 m\n460 250 L\n460 540 L\nf\n"
                   "LB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n");
    }
    ASSERT_NO_FATAL_FAILURE(StartOnTheSheet());
    const QImage before = m_user.Settled(Column());
    const QRect camera = CameraView();
    const QImage emptyCamera = m_user.Settled(camera);

    // The drawing cell's menu: the plug-in import is the third enabled item
    // from its bottom (Scan Images serves image columns only).
    ASSERT_NO_FATAL_FAILURE(ChooseFromCellMenu(m_main.topLeft() + kSheetFirstCell, 3, "drawing-menu"));
    ASSERT_TRUE(m_user.OpenInFileDialog(art)) << "the plug-in import took no file";
    // The hint that plug-in files come in as one layer, answered once it shows.
    ASSERT_NO_FATAL_FAILURE(AnswerWithReturn(QStringLiteral("^Celvane 4.0$"), "plug-in-hint"));

    // The new drawing's name shows in the cell, which was empty.
    const QImage imported = m_user.ChangedFrom(Column(), before);
    SaveSheetShot(m_user.Look(m_main), "plug-in-imported");
    // The current cell is highlighted: its name is written in white on it.
    const QRect nameArea(8, 4, kSheetColumn.width() - 16, 12);
    EXPECT_GT(CountPixels(before, nameArea, IsHighlight), 600) << "the cell is not the current one";
    EXPECT_LT(CountPixels(before, nameArea, IsPaper), 5) << "the cell was not empty";
    EXPECT_GT(CountPixels(imported, nameArea, IsPaper), 20)
        << "the imported drawing does not show in the cell";

    // The camera view at frame 1 shows the black triangle about its middle.
    const QImage shown = m_user.ChangedFrom(camera, emptyCamera);
    SaveSheetShot(shown, "plug-in-camera");
    const QRect whole(QPoint(), camera.size());
    EXPECT_LT(CountPixels(emptyCamera, whole, IsDark), 300) << "the camera view was not empty";
    EXPECT_GT(CountPixels(shown, whole, IsDark), 4000) << "the camera view shows none of the triangle";
    const QRect middle(camera.width() / 2 - 40, camera.height() / 2 - 40, 80, 80);
    EXPECT_GT(CountPixels(shown, middle, IsDark), 1500) << "the triangle is not about the middle";
}

// A drawing cell's menu offers the scanner: Select Source chooses SANE's
// test device, Scan and Vectorize opens its scan dialog (Scan, then Close)
// and the vectorizing dialog; the scanned grid lands in the cell as a
// drawing and shows in the camera view.
TEST_F(ExposureSheetUser, a_page_scanned_and_vectorized_from_a_drawing_cells_menu_lands_in_the_cell)
{
    // SANE sees only its test backend, whose page is a black grid on white.
    const QString sane = m_home.filePath(QStringLiteral("sane"));
    ASSERT_TRUE(QDir().mkpath(sane));
    for (const auto& [name, text] : {std::pair<const char*, const char*>{"dll.conf", "test\n"},
                                     {"test.conf", "number_of_devices 1\ntest-picture Grid\n"}}) {
        QFile file(QDir(sane).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    qputenv("SANE_CONFIG_DIR", sane.toLocal8Bit());
    StartOnTheSheet();
    qunsetenv("SANE_CONFIG_DIR");
    if (HasFatalFailure())
        return;
    const QImage before = m_user.Settled(Column());
    const QRect camera = CameraView();
    const QImage emptyCamera = m_user.Settled(camera);
    const QPoint cell = m_main.topLeft() + kSheetFirstCell;

    // Select Source is the menu's last item; its list holds the test device.
    ASSERT_NO_FATAL_FAILURE(ChooseFromCellMenu(cell, 1, "scan-menu"));
    ASSERT_NO_FATAL_FAILURE(AnswerWithReturn(QStringLiteral("^Select Scanner$"), "scan-source"));

    // Scan and Vectorize, the item above it.
    ASSERT_NO_FATAL_FAILURE(FocusTheMainWindow());
    ASSERT_NO_FATAL_FAILURE(ChooseFromCellMenu(cell, 2, "scan-vectorize-menu"));
    const QRect scanner = m_user.WaitForWindow(QStringLiteral("^test:0$"), 30000);
    ASSERT_FALSE(scanner.isEmpty()) << "no scan dialog";
    m_user.Settled(scanner);
    SaveSheetShot(m_user.Look(), "scan-dialog");
    // The resolution (third field from the top; this backend starts at a
    // fraction of a dot) typed as 50 dots per inch.
    ASSERT_TRUE(m_user.Click(QPoint(scanner.right() - 60, scanner.top() + 77)));
    ASSERT_TRUE(m_user.WaitForFocus(QStringLiteral("^test:0$"))) << "the scan dialog did not take the keys";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(m_user.Type(QStringLiteral("50")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Tab")));
    const QImage typed = m_user.Settled(scanner);
    SaveSheetShot(m_user.Look(), "scan-resolution");
    // Scan (left of Close at the dialog's bottom right), then Close. The
    // click scans before the dialog draws again (with the focus on Scan),
    // and Close comes after it.
    ASSERT_TRUE(m_user.Click(QPoint(scanner.right() - 137, scanner.bottom() - 23)));
    m_user.ChangedFrom(scanner, typed);
    SaveSheetShot(m_user.Look(), "scan-scanned");
    ASSERT_TRUE(m_user.Click(QPoint(scanner.right() - 51, scanner.bottom() - 23)));
    ASSERT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^test:0$"), 30000)) << "the scan dialog stayed";

    // The vectorizing dialog, its choices as they come.
    ASSERT_NO_FATAL_FAILURE(AnswerWithReturn(QStringLiteral("^Import and Vectorize$"), "scan-vectorize"));

    // The cell holds the new drawing, and the camera view shows the grid:
    // black lines with white between them.
    const QImage scanned = m_user.ChangedFrom(Column(), before);
    const QImage shown = m_user.ChangedFrom(camera, emptyCamera);
    SaveSheetShot(m_user.Look(m_main), "scan-imported");
    const QRect nameArea(8, 4, kSheetColumn.width() - 16, 12);
    EXPECT_LT(CountPixels(before, nameArea, IsPaper), 5) << "the cell was not empty";
    EXPECT_GT(CountPixels(scanned, nameArea, IsPaper), 20) << "the scanned drawing does not show in the cell";
    const QRect whole(QPoint(), camera.size());
    EXPECT_LT(CountPixels(emptyCamera, whole, IsDark), 300) << "the camera view was not empty";
    EXPECT_GT(CountPixels(shown, whole, IsDark), 5000) << "the camera view shows none of the scan";
    EXPECT_GT(CountPixels(shown, whole, IsPaper), 5000) << "the scan is not a grid";

    // One undo step takes the scanned drawing away again.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetUndoButton));
    const QImage undone = m_user.BackTo(camera, emptyCamera, 300);
    SaveSheetShot(m_user.Look(m_main), "scan-undone");
    EXPECT_LT(XRV_DesktopUser::Changed(emptyCamera, undone), 300) << "Undo left the scanned drawing";
}

TEST_F(ExposureSheetUser, the_name_typed_in_a_header_renames_the_element_as_one_undo_step_kept_by_a_save)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheSheet());
    const QRect header = kSheetFirstHeader.translated(m_main.topLeft());
    const QImage named = m_user.Settled(header);
    EXPECT_GT(CountPixels(named, QRect(QPoint(), header.size()), IsDark), 20) << "the header shows no name";

    // A double-click on the name opens the field over it, the name chosen.
    ASSERT_TRUE(m_user.MoveTo(header.center()));
    ASSERT_TRUE(m_user.Xdo(
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    const QImage editing = m_user.ChangedFrom(header, named);
    ASSERT_TRUE(m_user.Type(QStringLiteral("Hero")));
    const QImage typed = m_user.ChangedFrom(header, editing);
    SaveSheetShot(m_user.Look(m_main), "rename-typed");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage renamed = m_user.ChangedFrom(header, typed);
    SaveSheetShot(m_user.Look(m_main), "renamed");
    EXPECT_GT(XRV_DesktopUser::Changed(named, renamed), 20) << "the header went back to the old name";

    // One undo step gives the old name back, redo the new one.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    EXPECT_LT(XRV_DesktopUser::Changed(named, m_user.BackTo(header, named, 5)), 5)
        << "Undo did not give the old name back";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
    EXPECT_LT(XRV_DesktopUser::Changed(renamed, m_user.BackTo(header, renamed, 5)), 5)
        << "Redo did not give the new name back";

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("renamed"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("renamed"), file));
    ASSERT_NO_FATAL_FAILURE(OpenSheet());
    const QImage reopened = m_user.BackTo(header, renamed, 5);
    SaveSheetShot(m_user.Look(m_main), "renamed-reopened");
    EXPECT_LT(XRV_DesktopUser::Changed(renamed, reopened), 5) << "the reopened sheet shows another name";
}

TEST_F(ExposureSheetUser, the_chosen_cell_follows_the_frames_as_they_play)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheSheet());
    // Strokes on frames 1 and 10: the scene plays ten frames.
    const QRect drawing(m_main.x() + 150, m_main.y() + 140, 420, 280);
    ASSERT_TRUE(m_user.Drag(drawing.topLeft() + QPoint(100, 100), drawing.topLeft() + QPoint(300, 180)));
    ASSERT_TRUE(
        m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("period"), 8, QStringLiteral("period"))));
    ASSERT_TRUE(m_user.Drag(drawing.topLeft() + QPoint(100, 200), drawing.topLeft() + QPoint(300, 240)));
    ASSERT_EQ(HighlightedRow(m_user.Settled(Column())), 9) << "the keys did not reach frame 10";

    ASSERT_NO_FATAL_FAILURE(ChoosePlay(kSheetLoop));
    ASSERT_NO_FATAL_FAILURE(ChoosePlay(kSheetPlayStop));
    // Twelve frames a second: pictures a fifth of a second apart see the
    // chosen cell on several rows.
    QList<int> seen;
    QImage column;
    for (int shot = 0; shot < 12; ++shot) {
        XRV_DesktopUser::Pause(200);
        const int row = HighlightedRow(m_user.Read(Column(), column));
        if (row >= 0 && !seen.contains(row))
            seen << row;
    }
    SaveSheetShot(m_user.Look(m_main), "playing");
    ASSERT_NO_FATAL_FAILURE(ChoosePlay(kSheetPlayStop));
    EXPECT_GE(seen.size(), 3) << "the sheet stayed on one frame while the frames played";
}

// The streams of the movie as ffprobe reads them.
QJsonArray ProbedStreams(const QString& movie)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_type,codec_name,width,height,duration"), QStringLiteral("-of"),
                 QStringLiteral("json"), movie});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray();
}

QJsonObject ProbedStream(const QJsonArray& streams, const char* type)
{
    for (const QJsonValue& stream : streams)
        if (stream.toObject().value("codec_type").toString() == QLatin1String(type))
            return stream.toObject();
    return {};
}

class MovieExportFromTheSheetUser : public ExposureSheetUser
{
protected:
    // File > Export Movie…, the format `downs` below the list's first,
    // the player's box cleared, OK; the file once it is written (the
    // export writes it under another name and renames it at its end).
    void ExportMovie(int downs, const QString& movie)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetFileTitle));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the File menu did not open";
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetExportMovieItem));
        ASSERT_TRUE(m_user.WaitForDialog(QStringLiteral("^Export$"))) << "no export dialog";
        const QRect dialog = m_user.FindWindow(QStringLiteral("^Export$"));
        ASSERT_TRUE(m_user.Click(dialog.topLeft() + kExportFormatList));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the format list did not open";
        ASSERT_TRUE(m_user.Key(QStringLiteral("Home")));
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), downs, QStringLiteral("Return"))));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the format list stayed open";
        const QImage chosen = m_user.Settled(dialog);
        ASSERT_TRUE(m_user.Click(dialog.topLeft() + kExportOpenInPlayer));
        m_user.ChangedFrom(dialog, chosen);
        SaveSheetShot(m_user.Look(), "export-dialog");
        ASSERT_TRUE(m_user.Click(QPoint(dialog.left() + 130, dialog.bottom() - kExportOkFromBottom)));
        ASSERT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^Export$"), 30000))
            << "the export dialog stayed (the screen: " CELVANE_SCREENSHOTS
               "/exposure-sheet-export-refused.png)";
        const bool written = XRV_DesktopUser::WaitForFile(movie, 120000);
        if (!written)
            SaveSheetShot(m_user.Look(), "export-refused");
        ASSERT_TRUE(written) << movie.toStdString() << " was not written";
        m_user.Idle(m_main);
    }
};

TEST_F(MovieExportFromTheSheetUser,
       export_movie_writes_the_whole_sound_and_the_cameras_size_into_a_new_movies_folder)
{
    const QString voice = WriteWave("voice.wav", 1.0);
    const QString movies = m_home.filePath(QStringLiteral("Videos"));
    ASSERT_FALSE(QFileInfo::exists(movies));
    ASSERT_NO_FATAL_FAILURE(StartOnTheSheet());
    // Strokes on frames 1 and 12, the sound under them.
    const QRect drawing(m_main.x() + 150, m_main.y() + 140, 420, 280);
    ASSERT_TRUE(m_user.Drag(drawing.topLeft() + QPoint(100, 100), drawing.topLeft() + QPoint(300, 180)));
    ASSERT_TRUE(
        m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("period"), 10, QStringLiteral("period"))));
    ASSERT_TRUE(m_user.Drag(drawing.topLeft() + QPoint(100, 200), drawing.topLeft() + QPoint(300, 240)));
    m_user.Settled(m_main);
    QImage added;
    QImage imported;
    ASSERT_NO_FATAL_FAILURE(AddSoundElementWith(voice, added, imported));
    ASSERT_NO_FATAL_FAILURE(FocusTheMainWindow());

    // The QuickTime movie, second in the list.
    const QString movie = QDir(movies).filePath(QStringLiteral("output.mov"));
    ASSERT_NO_FATAL_FAILURE(ExportMovie(1, movie));
    const QJsonArray streams = ProbedStreams(movie);
    const QJsonObject pictures = ProbedStream(streams, "video");
    const QJsonObject sound = ProbedStream(streams, "audio");
    ASSERT_FALSE(pictures.isEmpty()) << "ffprobe read no pictures in " << movie.toStdString();
    ASSERT_FALSE(sound.isEmpty()) << "ffprobe read no sound in " << movie.toStdString();
    EXPECT_EQ(pictures.value("codec_name").toString(), QStringLiteral("qtrle"));
    EXPECT_EQ(pictures.value("width").toInt(), 500);
    EXPECT_EQ(pictures.value("height").toInt(), 375);
    EXPECT_NEAR(pictures.value("duration").toString().toDouble(), 1.0, 0.001);
    EXPECT_NEAR(sound.value("duration").toString().toDouble(), 1.0, 0.002)
        << "the sound stops short of the pictures";
    EXPECT_EQ(QFileInfo(movie).permissions(), PL_NewFilePermissions())
        << "the movie is not readable as a new file is";

    // The AVI, last in the list.
    const QString avi = QDir(movies).filePath(QStringLiteral("output.avi"));
    ASSERT_NO_FATAL_FAILURE(ExportMovie(4, avi));
    const QJsonObject aviPictures = ProbedStream(ProbedStreams(avi), "video");
    EXPECT_EQ(aviPictures.value("codec_name").toString(), QStringLiteral("cinepak"));
    EXPECT_EQ(aviPictures.value("width").toInt(), 500);
    EXPECT_EQ(aviPictures.value("height").toInt(), 375) << "the AVI is not the camera's size";
    EXPECT_EQ(QFileInfo(avi).permissions(), PL_NewFilePermissions())
        << "the AVI is not readable as a new file is";
}

// The runs of rows of the picture holding the black of a waveform.
int WaveBands(const QImage& view)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < view.height(); ++y) {
        int black = 0;
        for (int x = 0; x < view.width(); ++x) {
            const QRgb p = view.pixel(x, y);
            black += qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40 ? 1 : 0;
        }
        const bool wave = black > view.width() / 4;
        bands += wave && !inBand ? 1 : 0;
        inBand = wave;
    }
    return bands;
}

// In the sound element editor a mono sound's clip shows in one band around
// the middle of the clips view; the selected clip's view below shows both
// channels of the sound as it plays, in the two bands of their volume
// envelopes.
TEST_F(ExposureSheetUser, a_mono_sound_shows_in_one_band_of_the_clips_and_in_both_channels_below)
{
    const QString voice = WriteWave("mono.wav", 1.0, 1);
    ASSERT_NO_FATAL_FAILURE(StartOnTheSheet());
    QImage added;
    QImage imported;
    ASSERT_NO_FATAL_FAILURE(AddSoundElementWith(voice, added, imported));
    ASSERT_NO_FATAL_FAILURE(FocusTheMainWindow());
    const QPoint cell = m_main.topLeft() + kSheetFirstCell;
    ASSERT_TRUE(m_user.Click(cell));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
    ASSERT_TRUE(m_user.Click(cell + kSoundMenuEdit));
    ASSERT_TRUE(m_user.WaitForDialog(QStringLiteral("^Sound Element Editor$"))) << "no sound editor";
    const QRect editor = m_user.FindWindow(QStringLiteral("^Sound Element Editor$"));
    const QImage shown = m_user.Settled(editor);
    // The clip chosen with a click shows below.
    ASSERT_TRUE(m_user.Click(editor.topLeft() + kSoundEditorClip));
    const QImage selected = m_user.ChangedFrom(editor, shown);
    SaveSheetShot(selected, "sound-editor");
    EXPECT_EQ(WaveBands(selected.copy(kSoundEditorClips)), 1) << "the mono clip is not one band";
    EXPECT_EQ(WaveBands(selected.copy(kSoundEditorSelectedClip)), 2) << "the selected clip's channels";
}

// The sound element comes in front: the timeline's first row is its row,
// and its track shows the clip's waveform, black on the bar, without the
// sound having been edited or saved first.
TEST_F(ExposureSheetUser, a_sound_imported_in_the_sheet_shows_its_waveform_on_the_timeline_at_once)
{
    const QString voice = WriteWave("voice.wav", 2.0);
    ASSERT_NO_FATAL_FAILURE(StartOnTheSheet());
    QImage added;
    QImage imported;
    ASSERT_NO_FATAL_FAILURE(AddSoundElementWith(voice, added, imported));
    ASSERT_NO_FATAL_FAILURE(FocusTheMainWindow());
    const QRect track = kTimelineFirstTrack.translated(m_main.topLeft());
    const QImage sheet = m_user.Settled(track);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSheetTimelineTab));
    m_user.ChangedFrom(track, sheet);
    // The waveform is worked out once the timeline has shown the new row.
    QElapsedTimer clock;
    clock.start();
    QImage shown = m_user.Settled(track);
    while (CountPixels(shown, shown.rect(), IsDark) < 200 && clock.elapsed() < 20000) {
        XRV_DesktopUser::Pause(200);
        shown = m_user.Settled(track);
    }
    SaveSheetShot(m_user.Look(m_main), "timeline-waveform");
    EXPECT_GT(CountPixels(shown, shown.rect(), IsDark), 200) << "the sound row shows no waveform";
}

} // namespace
