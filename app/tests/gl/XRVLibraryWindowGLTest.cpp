// The Library window in the real program on a display of its own: opened
// from the Window menu, the project's scene and element chosen in its tree
// with real keys, the item list and the preview following, and the window
// shown again once the saved project is reopened.
// A template of the shipped library dragged onto a drawing cell of the
// exposure sheet goes into the column from that frame, copied with Ctrl+C
// and pasted with Ctrl+V in a cell further down it goes in there, and
// dragged right of the last column it comes in as an element of its own;
// each is one undo step, and the cells stay after a save and a reopen.
// Screenshots are kept in the build folder ("screenshots/library-*.png").
#include "XRV_ProgramUser.h"

#include "PR_Preferences.h"
#include "UserSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QPoint kLibraryWindowMenu(296, 8);
const QPoint kLibraryMenuItem(317, 347);
// The tree and the item list of the window docked at the right.
const QRect kLibraryTree(710, 262, 160, 176);
const QRect kLibraryList(884, 116, 108, 334);
// The preview's picture above the tree, and the shipped image's icon in the
// list of large icons.
const QRect kLibraryPreview(714, 121, 100, 100);
const QPoint kShippedImageIcon(935, 293);
// The shipped template's icon above it, and its thumbnail's square.
const QPoint kShippedTemplateIcon(935, 163);
const QRect kShippedTemplateThumbnail(900, 128, 70, 70);
// The shipped template in the list of small icons.
const QPoint kShippedTemplateItem(936, 123);
// The exposure sheet's tab beside the timeline's, the middle of its first
// column's cells (20 pixels a frame from frame 1 at the top), the first
// column of cells from frame 2 down, and the place right of the last column.
const QPoint kLibrarySheetTab(268, 804);
constexpr int kLibrarySheetColumnX = 84;
constexpr int kLibrarySheetFrame1Y = 590;
constexpr int kLibrarySheetFrameHeight = 20;
const QRect kLibrarySheetFirstColumn(36, 601, 96, 200);
const QRect kLibrarySheetSecondColumn(136, 562, 92, 240);
const QPoint kLibrarySheetRightOfColumns(300, 612);
// The drawing view, which shows the current cell.
const QRect kLibraryDrawingView(100, 80, 560, 360);

void SaveLibraryShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/library-%1.png").arg(QLatin1String(name)));
}

// Highlighted pixels (the selected row's blue).
bool IsLibraryHighlight(QRgb p)
{
    return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) > 100 && qGreen(p) < 180;
}

// The middle row of the highlighted band, or -1.
int LibraryHighlightRow(const QImage& image)
{
    long sum = 0, count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsLibraryHighlight(image.pixel(x, y))) {
                sum += y;
                ++count;
            }
    return count > 50 ? int(sum / count) : -1;
}

// The rows of the tree, from one root to the next.
constexpr int kLibraryTreeRow = 18;

// The rightmost column of dark text in the tree's row about `row`, or -1.
int RightmostInk(const QImage& tree, int row)
{
    int rightmost = -1;
    for (int y = std::max(0, row - 5); y <= std::min(tree.height() - 1, row + 5); ++y)
        for (int x = 0; x < tree.width(); ++x)
            if (qGray(tree.pixel(x, y)) < 100)
                rightmost = std::max(rightmost, x);
    return rightmost;
}

// Pixels clearly darker than the list's white background.
int LibraryInkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return count;
}

// The orange of the shipped image.
bool IsShippedDotColour(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) > 70 && qGreen(p) < 170 && qBlue(p) < 90;
}

// The dark red the shipped template's eye is filled with.
bool IsShippedEyeColour(QRgb p)
{
    return qRed(p) > 120 && qGreen(p) < 70 && qBlue(p) < 70;
}

// The text of the cells' drawing names.
bool IsLibraryCellText(QRgb p)
{
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

int LibraryCellTextPixels(const QImage& image)
{
    return XRV_DesktopUser::CountPixels(image, image.rect(), IsLibraryCellText);
}

class LibraryWindowUser : public XRV_ProgramUser
{
protected:
    QRect Tree() const { return kLibraryTree.translated(m_main.topLeft()); }
    QRect List() const { return kLibraryList.translated(m_main.topLeft()); }
    QRect Preview() const { return kLibraryPreview.translated(m_main.topLeft()); }

    // Waits up to `ms` for the tree to show its selected row, then for the
    // window to settle; whether it shows.
    bool WaitForLibraryRows(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (LibraryHighlightRow(m_user.Look(Tree())) < 0 && clock.elapsed() < ms)
            XRV_DesktopUser::Pause(100);
        m_user.Settled(m_main);
        return LibraryHighlightRow(m_user.Look(Tree())) >= 0;
    }

    // Window > Library until the tree shows the selected project row: the
    // window starts as a side tab that the first choice hides (its tree
    // then never shows, and the next choice shows it).
    void ShowLibrary()
    {
        for (int attempt = 0; attempt < 3 && LibraryHighlightRow(m_user.Look(Tree())) < 0; ++attempt) {
            ASSERT_TRUE(m_user.Click(m_main.topLeft() + kLibraryWindowMenu));
            ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
            SaveLibraryShot(m_user.Look(), "window-menu");
            ASSERT_TRUE(m_user.Click(m_main.topLeft() + kLibraryMenuItem));
            ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
            WaitForLibraryRows(1500);
        }
        ASSERT_GE(LibraryHighlightRow(m_user.Look(Tree())), 0) << "the Window menu did not show the Library";
    }

    // The right button's menu at the point, and its first entry chosen with
    // the keys; the open menu is kept as a screenshot. Back once the menu
    // has closed, the entry's action run.
    void ChooseFirstMenuEntry(QPoint at, const char* shot)
    {
        ASSERT_TRUE(m_user.MoveTo(at));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the right button showed no menu";
        SaveLibraryShot(m_user.Look(), shot);
        ASSERT_TRUE(m_user.Keys({QStringLiteral("Down"), QStringLiteral("Return")}));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    }

    // The keys one after the other in the tree, each once the tree shows
    // the one before (a row opened or the selection moved).
    void KeysInTree(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys) {
            const QImage before = m_user.Look(Tree());
            ASSERT_TRUE(m_user.Key(QString::fromLatin1(key)));
            m_user.ChangedFrom(Tree(), before, 3000);
        }
    }

    // A click on the project's row, then the keys down to its first element.
    void ChooseElement(int projectRow)
    {
        ASSERT_TRUE(m_user.Click(Tree().topLeft() + QPoint(40, projectRow)));
        ASSERT_NO_FATAL_FAILURE(KeysInTree({"Right", "Down", "Right", "Down"}));
    }
    // Waits up to 20 s for the area to show more than `least` pixels that
    // the predicate accepts (pictures are drawn a while after their items),
    // then for it to settle; what it shows.
    QImage WaitForPixels(const QRect& area, bool (*wanted)(QRgb), int least)
    {
        QElapsedTimer clock;
        clock.start();
        while (XRV_DesktopUser::CountPixels(m_user.Look(area), QRect(QPoint(), area.size()), wanted) <=
                   least &&
               clock.elapsed() < 20000)
            XRV_DesktopUser::Pause(100);
        return m_user.Settled(area);
    }
};

TEST_F(LibraryWindowUser, the_tree_chooses_the_scene_and_element_and_the_window_comes_back_after_reopening)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    // A brush stroke gives the scene's element its first drawing.
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Drawing Tools$")).isEmpty());
    m_user.Settled(m_main);
    // The program takes the key and the drag in their order.
    ASSERT_TRUE(m_user.Key(QStringLiteral("b")));
    ASSERT_TRUE(m_user.Drag(m_main.topLeft() + QPoint(250, 220), m_main.topLeft() + QPoint(480, 360)));
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(ShowLibrary());
    SaveLibraryShot(m_user.Look(m_main), "opened");
    const int projectRow = LibraryHighlightRow(m_user.Look(Tree()));
    EXPECT_LT(projectRow, 40) << "the project item is the first row and selected";
    EXPECT_GT(LibraryInkPixels(m_user.Look(Tree())), 100) << "the tree shows its rows";

    // Into the project, to its scene and the scene's drawing element.
    ASSERT_NO_FATAL_FAILURE(ChooseElement(projectRow));
    const QImage chosen = m_user.Settled(Tree());
    SaveLibraryShot(m_user.Look(m_main), "element");
    const int elementRow = LibraryHighlightRow(chosen);
    EXPECT_GT(elementRow, projectRow + 25) << "the selection moved two rows down";
    EXPECT_GT(LibraryInkPixels(m_user.Look(List())), 30) << "the element's drawings are listed";

    // Back on the project: its list is empty again.
    const QImage listed = m_user.Look(List());
    ASSERT_TRUE(m_user.Key(QStringLiteral("Home")));
    EXPECT_LT(LibraryInkPixels(m_user.ChangedFrom(List(), listed)), 30);

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("library"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("library"), file));
    // The reopened layout may show the Library by itself.
    WaitForLibraryRows(1500);
    ASSERT_NO_FATAL_FAILURE(ShowLibrary());
    SaveLibraryShot(m_user.Look(m_main), "reopened");
    const int reopenedRow = LibraryHighlightRow(m_user.Look(Tree()));
    EXPECT_LT(reopenedRow, 40) << "the reopened project is shown and selected";
    ASSERT_NO_FATAL_FAILURE(ChooseElement(reopenedRow));
    m_user.Settled(Tree());
    SaveLibraryShot(m_user.Look(m_main), "reopened-element");
    EXPECT_GT(LibraryInkPixels(m_user.Look(List())), 30) << "the saved drawing is listed again";
}

// The tree's context menu, opened with the real right button on the
// project's local library: its first entry makes a catalog inside it, which
// the user names at once.
TEST_F(LibraryWindowUser, the_tree_menu_makes_a_catalog_in_the_local_library)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(ShowLibrary());
    const int projectRow = LibraryHighlightRow(m_user.Look(Tree()));
    ASSERT_GE(projectRow, 0);
    const int before = LibraryInkPixels(m_user.Look(Tree()));
    // The local library is the row below the project's.
    const QPoint local = Tree().topLeft() + QPoint(50, projectRow + 18);
    const QImage unmade = m_user.Look(Tree());
    ASSERT_NO_FATAL_FAILURE(ChooseFirstMenuEntry(local, "tree-menu"));
    // The new catalog's name is being edited: the user keeps it.
    const QImage editing = m_user.ChangedFrom(Tree(), unmade);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    const QImage after = m_user.ChangedFrom(Tree(), editing, 5000);
    SaveLibraryShot(m_user.Look(m_main), "new-catalog");
    EXPECT_GT(LibraryHighlightRow(after), projectRow + 25)
        << "the new catalog, below the library, is selected";
    EXPECT_GT(LibraryInkPixels(after), before + 30) << "one more row";
}

// On a first run the program opens the library shipped with it: its catalog
// chosen in the tree lists the shipped items with their pictures, and the
// item clicked shows in the preview above the tree.
class ShippedLibraryUser : public LibraryWindowUser
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LibraryWindowUser::SetUp());
        // Stored preferences count as a later run: the mark goes back.
        UserSettings::SetStoreFolders(UT_String(m_home.filePath(QStringLiteral(".config"))), UT_String());
        {
            PR_Preferences prefs;
            ASSERT_TRUE(prefs.StoreUserPref(UT_String("FirstRun"), UT_String(), 1));
        }
        UserSettings::SetStoreFolders(UT_String(), UT_String());
    }
};

TEST_F(ShippedLibraryUser, the_shipped_catalog_lists_its_items_and_the_preview_shows_the_one_double_clicked)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    m_user.Settled(m_main);
    ASSERT_NO_FATAL_FAILURE(ShowLibrary());
    const int projectRow = LibraryHighlightRow(m_user.Look(Tree()));
    ASSERT_GE(projectRow, 0);
    EXPECT_LT(LibraryInkPixels(m_user.Look(List())), 30) << "the project lists nothing";
    // The shipped library is the last root: opened, its catalog is below it.
    ASSERT_TRUE(m_user.Click(Tree().topLeft() + QPoint(40, projectRow)));
    ASSERT_NO_FATAL_FAILURE(KeysInTree({"End", "Right", "Down"}));
    const QImage tree = m_user.Settled(Tree());
    SaveLibraryShot(m_user.Look(m_main), "shipped-catalog");
    EXPECT_GT(LibraryHighlightRow(tree), projectRow + 60)
        << "the catalog below the shipped library is chosen";
    // The shipped library's name (the fourth root) shows whole, well past
    // the width at which the column cut it.
    EXPECT_GT(RightmostInk(tree, projectRow + 3 * kLibraryTreeRow), 130) << "the library's name is cut";
    EXPECT_GT(LibraryInkPixels(m_user.Settled(List())), 100) << "the catalog's items are listed";

    // Large icons, the first entry of the list's own menu, draw thumbnails.
    ASSERT_NO_FATAL_FAILURE(ChooseFirstMenuEntry(List().topLeft() + QPoint(80, 300), "shipped-list-menu"));
    const QImage icons = WaitForPixels(List(), IsShippedDotColour, 1000);
    SaveLibraryShot(m_user.Look(m_main), "shipped-icons");
    EXPECT_GT(XRV_DesktopUser::CountPixels(icons, icons.rect(), IsShippedDotColour), 1000)
        << "the image's thumbnail is drawn";
    EXPECT_EQ(XRV_DesktopUser::CountPixels(m_user.Look(Preview()), QRect(0, 0, 102, 102), IsShippedDotColour),
              0)
        << "nothing is previewed yet";

    // A double-click on the image hands it to the preview.
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + kShippedImageIcon));
    ASSERT_TRUE(m_user.Xdo(
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    const QImage preview = WaitForPixels(Preview(), IsShippedDotColour, 1500);
    SaveLibraryShot(m_user.Look(m_main), "shipped-preview");
    EXPECT_GT(XRV_DesktopUser::CountPixels(preview, preview.rect(), IsShippedDotColour), 1500)
        << "the preview shows the image";

    // The template's thumbnail is its eye; a double-click previews its strokes.
    EXPECT_GT(XRV_DesktopUser::CountPixels(
                  icons, kShippedTemplateThumbnail.translated(-kLibraryList.topLeft()), IsShippedEyeColour),
              300)
        << "the template's thumbnail is drawn";
    EXPECT_EQ(XRV_DesktopUser::CountPixels(preview, preview.rect(), IsShippedEyeColour), 0);
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + kShippedTemplateIcon));
    ASSERT_TRUE(m_user.Xdo(
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    const QImage blink = WaitForPixels(Preview(), IsShippedEyeColour, 300);
    SaveLibraryShot(m_user.Look(m_main), "shipped-template-preview");
    EXPECT_GT(XRV_DesktopUser::CountPixels(blink, blink.rect(), IsShippedEyeColour), 300)
        << "the preview shows the template's strokes";
    // Only the eye's soft edges come near the image's orange.
    EXPECT_LT(XRV_DesktopUser::CountPixels(blink, blink.rect(), IsShippedDotColour), 200)
        << "and no longer the image";
}

// The shipped catalog's items listed, the exposure sheet shown beside them.
class TemplateIntoSheetUser : public ShippedLibraryUser
{
protected:
    void StartWithTheCatalogAndTheSheet()
    {
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
        m_user.Settled(m_main);
        ASSERT_NO_FATAL_FAILURE(ShowLibrary());
        const int projectRow = LibraryHighlightRow(m_user.Look(Tree()));
        ASSERT_GE(projectRow, 0);
        ASSERT_TRUE(m_user.Click(Tree().topLeft() + QPoint(40, projectRow)));
        ASSERT_NO_FATAL_FAILURE(KeysInTree({"End", "Right", "Down"}));
        ASSERT_GT(LibraryInkPixels(m_user.Settled(List())), 100) << "the catalog's items are not listed";
        const QImage before = m_user.Look(m_main);
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kLibrarySheetTab));
        m_user.ChangedFrom(m_main, before);
    }
    QPoint Item() const { return m_main.topLeft() + kShippedTemplateItem; }
    QPoint Cell(int frame) const
    {
        return m_main.topLeft() +
               QPoint(kLibrarySheetColumnX, kLibrarySheetFrame1Y + (frame - 1) * kLibrarySheetFrameHeight);
    }
    QRect Column() const { return kLibrarySheetFirstColumn.translated(m_main.topLeft()); }
    QRect Drawing() const { return kLibraryDrawingView.translated(m_main.topLeft()); }
    // Drags the item to the point in small steps, and waits for the area to
    // change.
    void DragItemTo(QPoint to, const QRect& area)
    {
        const QImage before = m_user.Settled(area);
        EXPECT_TRUE(m_user.Drag(Item(), to, 24));
        m_user.ChangedFrom(area, before);
    }
    // The area once the cell of frame 1 is chosen: the cells below show
    // their names dark on the sheet's light rows, none of them selected.
    QImage Unselected(const QRect& area)
    {
        const QImage before = m_user.Settled(area);
        EXPECT_TRUE(m_user.Click(Cell(1)));
        return m_user.ChangedFrom(area, before, 3000);
    }
    int EyePixels()
    {
        return XRV_DesktopUser::CountPixels(m_user.Settled(Drawing()), QRect(QPoint(), Drawing().size()),
                                            IsShippedEyeColour);
    }
};

TEST_F(TemplateIntoSheetUser, a_template_dropped_or_pasted_on_the_sheets_cells_goes_into_them_one_step_each)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheCatalogAndTheSheet());
    const QImage empty = m_user.Settled(Column());
    SaveLibraryShot(m_user.Look(m_main), "sheet-before-drop");
    EXPECT_LT(LibraryCellTextPixels(empty), 40) << "the column's cells were not empty";
    EXPECT_LT(EyePixels(), 100) << "the drawing view showed the eye before the drop";

    // Dropped on the cell of frame 2: the template's drawings fill the
    // column from there, and the drawing view shows the first of them.
    DragItemTo(Cell(2), Column());
    SaveLibraryShot(m_user.Look(m_main), "sheet-dropped");
    EXPECT_GT(EyePixels(), 1000) << "the drawing view does not show the template's drawing";
    EXPECT_GT(LibraryCellTextPixels(Unselected(Column())), 150)
        << "the cells show no drawings of the template";

    // One step takes it back.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.BackTo(Column(), empty, 50);
    EXPECT_LT(LibraryCellTextPixels(undone), 40) << "Undo left the dropped cells";

    // Copied in the item list and pasted in the cell of frame 5.
    ASSERT_TRUE(m_user.Click(Item()));
    m_user.Settled(List());
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+c")));
    ASSERT_TRUE(m_user.Click(Cell(5)));
    m_user.Settled(Column());
    const QImage chosen = m_user.Look(Column());
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+v")));
    m_user.ChangedFrom(Column(), chosen);
    SaveLibraryShot(m_user.Look(m_main), "sheet-pasted");
    const QImage pasted = Unselected(Column());
    // Frames 2 to 4 stay empty; the drawings start at frame 5.
    EXPECT_LT(LibraryCellTextPixels(pasted.copy(0, 0, pasted.width(), 3 * kLibrarySheetFrameHeight - 2)), 20)
        << "the paste went above the chosen cell";
    EXPECT_GT(LibraryCellTextPixels(pasted), 150) << "the paste put nothing in the cells";

    // Dragged right of the last column: an element of its own.
    const QRect secondColumn = kLibrarySheetSecondColumn.translated(m_main.topLeft());
    DragItemTo(m_main.topLeft() + kLibrarySheetRightOfColumns, secondColumn);
    SaveLibraryShot(m_user.Look(m_main), "sheet-new-element");
    EXPECT_GT(LibraryCellTextPixels(Unselected(secondColumn)), 150) << "no column of the template's element";

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("template-cells"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("template-cells"), file));
    const QImage before = m_user.Look(m_main);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kLibrarySheetTab));
    m_user.ChangedFrom(m_main, before);
    const QImage reopened = WaitForPixels(Column(), IsLibraryCellText, 150);
    SaveLibraryShot(m_user.Look(m_main), "sheet-reopened");
    EXPECT_GT(LibraryCellTextPixels(reopened), 150) << "the pasted cells were not saved";
    EXPECT_GT(LibraryCellTextPixels(m_user.Settled(kLibrarySheetSecondColumn.translated(m_main.topLeft()))),
              150)
        << "the template's element was not saved";
}

} // namespace
