// The exposure grid and the element list, offscreen: sizes and rows, the
// column width floor, keys and the cell editor, right-click selection,
// painting, exposure drags, column moves and the list's boxes and moves.
// Every gesture raises a grid event and leaves the scene as it was.

#include "DS_DopeSheetGrid.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CThumbnail.h"
#include "CZQVListBox.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragMessage.h"
#include "DD_DragObject.h"
#include "DS_DialogFixture.h"
#include "DS_TableHeaderHack.h"
#include "DS_TestElements.h"
#include "GUT_Action.h"
#include "GUT_RenameLineEdit.h"
#include "MMX_TestWave.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"

#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

#include <algorithm>

#include <memory>

namespace {

// Keeps a copy of each event in order of arrival. The grid and the element list can both report to
// the same recorder, so a test sees their events in one sequence.
class Recorder : public DS_PallixGridObserverInterface
{
public:
    void OnUpdatePallixGrid(const DS_PallixGridUpdateData& data) override { events.push_back(data); }
    int Count(int kind) const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(),
                          [kind](const DS_PallixGridUpdateData& e) { return e.kind == kind; }));
    }
    // Searches from the newest event backwards. The result points into the vector, so it holds
    // only until the next event arrives or the vector is cleared; tests fetch it again after each
    // gesture. Null means that no event of that kind was recorded.
    const DS_PallixGridUpdateData* Last(int kind) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }
    // Tests clear this between gestures, so that a count covers only the gesture that follows.
    std::vector<DS_PallixGridUpdateData> events;
};

class Grid : public DS_DialogFixture
{
protected:
    // The base fixture has to provide the scene first. Its elements are then removed, so that
    // column numbers depend only on what a test adds.
    void SetUp() override
    {
        DS_DialogFixture::SetUp();
        DS_RemoveAllElements(m_scene);
    }
    // An element whose cells show the named drawings, "" an empty cell.
    AS_VectorGraphicLevelObj* Element(const char* name, std::initializer_list<const char*> cells)
    {
        return DS_AddTestElement(m_scene, name, cells, false);
    }
    // Call this after adding the elements and setting their visibility, because the column count
    // is read from the scene once, here. The observer is attached after the sizes are set, so the
    // events of that set-up are not recorded.
    void Show(int rows = 10)
    {
        m_grid = std::make_unique<DS_DopeSheetGrid>(100, 1, &m_thumbnails);
        m_grid->SetScene(m_scene);
        m_grid->SetNumRows(rows);
        m_grid->SetNumCols(m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet));
        m_grid->resize(500, 400);
        m_grid->AddObserver(&m_events);
        m_grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
    }
    // The rectangle is in viewport coordinates, so mouse events at these points go to Viewport()
    // and not to the grid itself.
    QRect Cell(int row, int column) const
    {
        return m_grid->visualRect(m_grid->GetModel()->index(row, column));
    }
    QWidget* Viewport() const { return m_grid->viewport(); }
    // Finds the open cell editor by its object name. A closed editor can remain a child until Qt
    // deletes it, so only a visible one counts; null means that no cell is being edited.
    QLineEdit* Editor() const
    {
        for (auto* edit : m_grid->findChildren<QLineEdit*>(QStringLiteral("cell editor")))
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    // Declared before the grid, which is given a pointer to it, and therefore destroyed after it.
    CThumbnailDrawingMgr m_thumbnails;
    std::unique_ptr<DS_DopeSheetGrid> m_grid;
    Recorder m_events;
};

TEST_F(Grid, columns_rows_heights_and_the_width_floor)
{
    // The element added last becomes column 0, so adding B and then A gives the columns A, B.
    Element("B", {"1"});
    Element("A", {"1"});
    Show(16000);
    EXPECT_EQ(m_grid->numCols(), 2);
    EXPECT_EQ(m_grid->numRows(), 16000);
    // Row 15999 is the last of the 16000. Checking it as well as row 0 shows that a height change
    // reaches rows far outside the visible part.
    EXPECT_EQ(m_grid->rowHeight(15999), 20);
    EXPECT_EQ(m_grid->GetModel()->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
    EXPECT_EQ(m_grid->GetModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("A"));
    m_grid->SetShowThumbnail(true);
    m_grid->AdjustAllRows();
    EXPECT_EQ(m_grid->rowHeight(0), 80);
    EXPECT_EQ(m_grid->rowHeight(15999), 80);

    // 39 is one below the floor, so the column ends at 40. For this kind of event targetRow
    // carries the width, and it is the corrected 40 rather than the 39 asked for.
    m_grid->setColumnWidth(1, 39);
    EXPECT_EQ(m_grid->columnWidth(1), 40);
    const DS_PallixGridUpdateData* resize = m_events.Last(DS_PallixGridUpdateData::eChangeColumnSize);
    ASSERT_NE(resize, nullptr);
    EXPECT_EQ(resize->targetRow, 40);
    EXPECT_EQ(resize->targetColumn, AS_COVisIdx(AS_COVisIdx::eDopeSheet, 1));
    m_events.events.clear();
    // Resetting raises one event for each of the two columns, including column 0, which the test
    // never resized, and takes column 1 from 40 back to 100.
    m_grid->AdjustAllCols();
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eChangeColumnSize), 2);
    EXPECT_EQ(m_grid->columnWidth(1), 100);
}

TEST_F(Grid, letters_are_ignored_f2_edits_down_commits_and_moves_on)
{
    Element("E", {"1", "2", ""});
    Show(3);
    m_grid->setFocus();
    m_grid->SelectCell(0, 0);
    QTest::keyClicks(m_grid.get(), "ab");
    EXPECT_EQ(Editor(), nullptr);
    QTest::keyClick(m_grid.get(), Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    // Selecting the old text makes the typed letters replace the "1" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "x.y");
    EXPECT_EQ(editor->text(), QStringLiteral("xy")); // the full stop is refused
    // Down commits the text and opens an editor on the next row. The editor pointer is fetched
    // again after every such key, since the earlier one belongs to the row just left.
    QTest::keyClick(editor, Qt::Key_Down);
    const DS_PallixGridUpdateData* rename = m_events.Last(DS_PallixGridUpdateData::eRenameCell);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->text, UT_String(u"xy"));
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(m_grid->currentIndex().row(), 1);
    QTest::keyClick(editor, Qt::Key_Down);
    editor = Editor();
    ASSERT_NE(editor, nullptr); // the empty cell opens an empty editor
    EXPECT_EQ(editor->text(), QString());
    EXPECT_EQ(m_grid->currentIndex().row(), 2);
    m_events.events.clear();
    // Committing the untouched empty cell still raises one rename event. Row 2 is the last of
    // three, so no further editor opens.
    QTest::keyClick(editor, Qt::Key_Down); // the last row: only commits
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eRenameCell), 1);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet), 1);
    EXPECT_EQ(
        dynamic_cast<AS_DrawingLevelObj*>(m_grid->GetModel()->GetElement(0))->GetDrawing(0u)->GetNameSuffix(),
        UT_String(u"1")); // the grid renames nothing itself
}

TEST_F(Grid, right_click_selects_an_unselected_cell_alone)
{
    Element("E", {"1", "1", "1", "1"});
    Show(4);
    // Selects rows 0 and 1 of column 0. The first right click falls on row 1, inside that
    // selection, and has to keep both cells; the second, on row 3, has to replace them.
    m_grid->SelectCells(0, 0, 1, 0);
    const QPoint inside = Cell(1, 0).center();
    // The event is sent straight to the viewport and needs both positions: the local one to find
    // the cell, the global one for anything placed on the screen.
    QContextMenuEvent onSelected(QContextMenuEvent::Mouse, inside, Viewport()->mapToGlobal(inside));
    QApplication::sendEvent(Viewport(), &onSelected);
    EXPECT_TRUE(m_grid->IsSelected(0, 0));
    EXPECT_TRUE(m_grid->IsSelected(1, 0));
    const QPoint outside = Cell(3, 0).center();
    QContextMenuEvent onOther(QContextMenuEvent::Mouse, outside, Viewport()->mapToGlobal(outside));
    QApplication::sendEvent(Viewport(), &onOther);
    EXPECT_FALSE(m_grid->IsSelected(0, 0));
    EXPECT_TRUE(m_grid->IsSelected(3, 0));
    EXPECT_EQ(m_grid->currentIndex().row(), 3);
    EXPECT_GT(m_events.Count(DS_PallixGridUpdateData::eSelectionChange), 0);
}

TEST_F(Grid, cells_paint_row_colours_current_cell_and_timing_bars)
{
    Element("E", {"1", "1", "1", "2", ""});
    Show(5);
    // Clearing the selection leaves the current cell where it is, so row 4 is current without
    // being selected. Its highlight further down can then only come from being current.
    m_grid->SelectCell(4, 0);
    m_grid->clearSelection();
    // Rows 0 to 2 hold the same drawing: the first shows its name and the other two a bar. Row 3
    // starts a new drawing and shows a name again. With the bars off, row 2 repeats "E-1", and
    // without the element name just "1".
    EXPECT_EQ(m_grid->GetItem()->GetCellText(0, 0), UT_String(u"E-1"));
    EXPECT_EQ(m_grid->GetItem()->GetCellText(1, 0), UT_String(u"|"));
    EXPECT_EQ(m_grid->GetItem()->GetCellText(2, 0), UT_String(u"|"));
    EXPECT_EQ(m_grid->GetItem()->GetCellText(3, 0), UT_String(u"E-2"));
    EXPECT_EQ(m_grid->GetItem()->GetCellText(4, 0), UT_String());
    m_grid->SetShowTimingAsBar(false);
    EXPECT_EQ(m_grid->GetItem()->GetCellText(2, 0), UT_String(u"E-1"));
    m_grid->SetShowLevelName(false);
    EXPECT_EQ(m_grid->GetItem()->GetCellText(2, 0), UT_String(u"1"));

    const QImage image = Viewport()->grab().toImage();
    // Samples a cell near its right edge at mid height, away from the strip on the left. Cell
    // positions serve directly as image positions, which holds while the display has a pixel ratio
    // of 1.
    const auto at = [&](int row) {
        return QColor(image.pixel(Cell(row, 0).right() - 3, Cell(row, 0).center().y()));
    };
    // Rows alternate between white and the pale tint, starting with white. By that rule row 4
    // would be white, so the highlight expected there has to come from the current cell.
    EXPECT_EQ(at(0), QColor(Qt::white));
    EXPECT_EQ(at(1), QColor(237, 243, 254));
    EXPECT_EQ(at(2), QColor(Qt::white));
    EXPECT_EQ(at(4), m_grid->palette().color(QPalette::Highlight)); // current, not selected
    // The element's strip at x = 3.
    EXPECT_NE(QColor(image.pixel(Cell(0, 0).left() + 3, Cell(0, 0).center().y())), QColor(Qt::white));
    // Right of the last column: the button colour.
    EXPECT_EQ(QColor(image.pixel(Cell(0, 0).right() + 20, 5)), m_grid->palette().color(QPalette::Button));
}

// The drag starts from the pressed cell wherever the pointer has gone when
// the table starts it: a quick drag out of the grid (to the library, say),
// or a busy program, takes it away before the first move arrives.
TEST_F(Grid, a_press_on_selected_cells_and_a_move_drags_them_from_the_start)
{
    Element("E", {"1", "1", "2", ""});
    Show(4);
    const QPoint from = Cell(1, 0).center();
    const QPoint to = Cell(3, 0).center();
    const QPoint outside = Viewport()->rect().bottomRight() + QPoint(400, 300);
    // Both cases make the same gesture from row 1. The pointer goes once to row 3 and once 400
    // pixels right of and 300 below the viewport's corner.
    for (const QPoint pointer : {to, outside}) {
        SCOPED_TRACE(pointer == to ? "the pointer over a cell" : "the pointer gone from the grid");
        // A drag starts only from a cell that is already selected, so a complete click selects it
        // first. The events of that click are then cleared.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        ASSERT_TRUE(m_grid->selectionModel()->isSelected(m_grid->GetModel()->index(1, 0)));
        m_events.events.clear();
        // The real cursor is moved to the target before the press. Code that asked for the cursor
        // position, instead of using the pressed point, would pick the wrong cell or none.
        QCursor::setPos(Viewport()->mapToGlobal(pointer));
        // The wait of 500 milliseconds keeps this press apart from the click before it, so that
        // the two do not count as a double click.
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from, 500);
        // The first move goes only 2 pixels, under Qt's usual start distance for drags, and the
        // second goes all the way. The events are built by hand so that they report the left
        // button as held, without which the table sees no drag.
        for (const QPoint at : {from + QPoint(0, 2), pointer}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), Viewport()->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &move);
        }
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, pointer);
        EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eStartDrag), 1) << "no drag from the selected cell";
        EXPECT_FALSE(m_grid->selectionModel()->isSelected(m_grid->GetModel()->index(3, 0)))
            << "the press selected instead of dragging";
    }
}

TEST_F(Grid, dragging_an_exposure_end_raises_the_new_end)
{
    Element("E", {"1", "1", "1", "2", "", "", "", ""});
    Show(8);
    // Rows 0 to 2 are one exposure and row 3 is another. Row 1 has no handle, because its drawing
    // goes on below. Row 2 has one, but only close to its bottom edge: one pixel above the edge
    // counts and four pixels above does not.
    EXPECT_FALSE(m_grid->GetItem()->IsDragExposureZone(QPoint(10, Cell(1, 0).bottom() - 1), 1, 0));
    EXPECT_FALSE(m_grid->GetItem()->IsDragExposureZone(QPoint(10, Cell(2, 0).bottom() - 4), 2, 0));
    EXPECT_TRUE(m_grid->GetItem()->IsDragExposureZone(QPoint(10, Cell(2, 0).bottom() - 1), 2, 0));
    EXPECT_TRUE(m_grid->GetItem()->IsDragExposureZone(QPoint(10, Cell(3, 0).bottom()), 3, 0));
    EXPECT_EQ(m_grid->GetItem()->GetStartOfGroup(2, 0), 0);

    // A point inside the handle of the first exposure, at the bottom of row 2. It stays valid for
    // all three gestures, because the grid only raises events and the exposure keeps its length in
    // the scene.
    const QPoint handle(Cell(2, 0).center().x(), Cell(2, 0).bottom() - 1);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_TRUE(m_grid->IsExposureDragging());
    // Auto-scrolling runs for as long as the exposure is dragged, and the release has to stop
    // both.
    EXPECT_TRUE(m_grid->IsAutoScrolling());
    QMouseEvent move(QEvent::MouseMove, QPointF(Cell(5, 0).center()),
                     Viewport()->mapToGlobal(QPointF(Cell(5, 0).center())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Cell(5, 0).center());
    EXPECT_FALSE(m_grid->IsExposureDragging());
    EXPECT_FALSE(m_grid->IsAutoScrolling());
    const DS_PallixGridUpdateData* drag = m_events.Last(DS_PallixGridUpdateData::eUpdateDragExposure);
    ASSERT_NE(drag, nullptr);
    // The source is the first row of the exposure, not the pressed row 2. The target is its new
    // last row, so 0 and 5 describe an exposure of six rows where there were three.
    EXPECT_EQ(drag->sourceRow, 0);
    EXPECT_EQ(drag->targetRow, 5);
    EXPECT_EQ(drag->targetColumn, AS_COVisIdx(AS_COVisIdx::eDopeSheet, 0));

    // Upward past the first row stops there; ending where it began raises nothing.
    m_events.events.clear();
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, handle);
    m_grid->verticalScrollBar();
    QMouseEvent up(QEvent::MouseMove, QPointF(Cell(0, 0).center()),
                   Viewport()->mapToGlobal(QPointF(Cell(0, 0).center())), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &up);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Cell(0, 0).center());
    drag = m_events.Last(DS_PallixGridUpdateData::eUpdateDragExposure);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->targetRow, 0);
    m_events.events.clear();
    // A press and release on the handle leaves the end at row 2, so there is no change to report.
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eUpdateDragExposure), 0);
}

TEST_F(Grid, header_moves_follow_the_rule_and_leave_the_columns)
{
    Element("C", {"1"});
    Element("B", {"1"});
    Element("A", {"1"});
    Show(3);
    QHeaderView* header = m_grid->horizontalHeader();
    // Moving the section in code makes the header report the move as a mouse drag would. The grid
    // then moves the section back, and that second move must not be reported: it would otherwise
    // be the last event, in place of 0 to 2.
    header->moveSection(0, 2);            // A after C
    EXPECT_EQ(header->visualIndex(0), 0); // put back: the scene decides
    const DS_PallixGridUpdateData* move = m_events.Last(DS_PallixGridUpdateData::eGridReOrder);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->firstIndex, 0);
    EXPECT_EQ(move->secondIndex, 2);
    // Column 2, where the element is to land, is selected from the first row to the last, although
    // the columns have not changed.
    EXPECT_TRUE(m_grid->IsSelected(0, 2));
    EXPECT_TRUE(m_grid->IsSelected(2, 2));
    EXPECT_EQ(m_grid->GetModel()->GetElement(0)->GetLevelName(), UT_String(u"A"));
}

TEST(HeaderInsertionLine, nearest_boundary_under_the_pointer)
{
    const std::vector<std::pair<int, int>> sections{{0, 100}, {100, 100}, {200, 60}};
    const struct
    {
        int x;
        int line;
    } cases[] = {{-5, 0},  {0, 0},   {50, 0},  {51, 1},  {99, 1},  {100, 1}, {150, 1},
                 {151, 2}, {230, 2}, {231, 3}, {259, 3}, {260, 3}, {900, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(DS_HeaderInsertionLine(c.x, sections), c.line) << c.x;
    // Without sections the only possible line is 0.
    EXPECT_EQ(DS_HeaderInsertionLine(10, {}), 0);
}

TEST_F(Grid, a_refused_header_move_shows_a_red_crossed_box)
{
    // P > A, then B at the top: A cannot leave its peg for after B; B can go first.
    Element("B", {"1"});
    AS_VectorGraphicLevelObj* child = Element("A", {"1"});
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), m_scene->GetNextLevelId(), 10);
    m_scene->AddLevel(peg);
    AS_SPCompositionOrder* order = m_scene->GetSPCompositionOrder();
    // Levels are looked up by id at the moment of the call, since their indexes in the order shift
    // as levels are added.
    ASSERT_TRUE(order->ChangeParent(order->GetIdxFromLevelId(child->GetLevelId()),
                                    order->GetIdxFromLevelId(peg->GetLevelId())));
    Show(3);
    // Three levels give two columns, because the peg has none. A is column 0 and B is column 1.
    ASSERT_EQ(m_grid->numCols(), 2);
    ASSERT_EQ(m_grid->GetModel()->GetElement(0), child);
    QHeaderView* header = m_grid->horizontalHeader();
    QWidget* headerView = header->viewport();
    const int y = header->height() / 2;
    // Leaves the button pressed, so the feedback can be examined in the middle of the move. The
    // caller has to send the release.
    const auto drag = [&](int fromX, int toX) {
        QTest::mousePress(headerView, Qt::LeftButton, Qt::NoModifier, QPoint(fromX, y));
        for (const int x : {fromX + (toX - fromX) / 2, toX}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), headerView->mapToGlobal(QPointF(x, y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(headerView, &move);
        }
    };
    // Counts clearly red pixels in a strip of seven columns around x. Positions outside the image
    // are clamped to its edge, so near the border the same column is counted several times; the
    // result serves to tell none from many, not as an exact figure.
    const auto redAt = [&](int x) {
        const QImage image = headerView->grab().toImage();
        int red = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int row = 2; row < header->height() - 2; ++row) {
                const QColor colour = image.pixelColor(std::clamp(x + dx, 0, image.width() - 1), row);
                red += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
            }
        return red;
    };
    const int end = header->sectionViewportPosition(1) + header->sectionSize(1);
    EXPECT_EQ(redAt(end), 0);

    // Five pixels before the right edge of B is past its middle, so the line is 2, after the last
    // column. Placing A there would take it out from under its peg, and the move is refused.
    drag(header->sectionViewportPosition(0) + 50, end - 5); // A after B: refused
    DS_TableHeaderHack* feedback = m_grid->GetHeaderMoveFeedback();
    ASSERT_TRUE(feedback->IsMoving());
    EXPECT_EQ(feedback->GetMoveLine(), 2);
    EXPECT_TRUE(feedback->IsRefused());
    EXPECT_GT(redAt(end), 10);
    // Releasing a refused move raises no event, leaves the header order alone and removes the red
    // mark.
    QTest::mouseRelease(headerView, Qt::LeftButton, Qt::NoModifier, QPoint(end - 5, y));
    EXPECT_FALSE(feedback->IsMoving());
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eGridReOrder), 0);
    EXPECT_EQ(header->visualIndex(0), 0);
    EXPECT_EQ(redAt(end), 0);

    drag(header->sectionViewportPosition(1) + 50, 5); // B first: allowed, the header's own mark
    EXPECT_EQ(feedback->GetMoveLine(), 0);
    EXPECT_FALSE(feedback->IsRefused());
    EXPECT_EQ(redAt(0), 0);
    QTest::mouseRelease(headerView, Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eGridReOrder), 1);
}

class ElementList : public Grid
{
protected:
    // New levels go to the front of the composition order, so the names are added backwards and A
    // always ends as node 0. The flags run from node 0: {true, false, true} means A shown, B
    // hidden, C shown. There are four names, so four flags are the most it can take.
    void Fill(std::initializer_list<bool> visible)
    {
        const char* names[] = {"D", "C", "B", "A"};
        for (std::size_t i = 0; i < visible.size(); ++i)
            Element(names[4 - visible.size() + i], {"1"});
        AS_SPCompositionOrder* order = m_scene->GetSPCompositionOrder();
        int node = 0;
        for (bool on : visible)
            order->SetLevelVisible(node++, on);
        // Visibility has to be set before this call, which counts the visible elements to get its
        // columns.
        Show(3);
        m_list = std::make_unique<CZQVListBox>(false, m_grid.get());
        // Adding from the last node to the first leaves node 0 in the top row, so a row in the
        // list and a node in the order have the same number.
        for (int n = order->GetSize() - 1; n >= 0; --n)
            m_list->AddLevel(n, order->GetLevelPtr(static_cast<unsigned>(n))->GetLevelName(),
                             order->IsLevelVisible(n));
        m_list->resize(200, 300);
        m_list->AddObserver(&m_events);
        m_list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_list.get()));
    }
    // The point is worked out from the row's rectangle by the same function that places the box,
    // so the tests follow a change in layout.
    QPoint Box(int row) const
    {
        return DS_ElementListItem::CheckBoxRect(m_list.get(), m_list->visualItemRect(m_list->item(row)))
            .center();
    }
    QPoint Name(int row) const { return m_list->visualItemRect(m_list->item(row)).center(); }
    void Click(const QPoint& at)
    {
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // As a member of the derived fixture the list is destroyed before the grid it was given.
    std::unique_ptr<CZQVListBox> m_list;
};

TEST_F(ElementList, rows_in_order_boxes_and_the_last_visible_element)
{
    Fill({true, false, true});
    ASSERT_EQ(m_list->count(), 3);
    EXPECT_EQ(m_list->GetElementItem(0)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(m_list->GetElementItem(2)->GetName(), QStringLiteral("C"));
    EXPECT_EQ(m_list->GetVisibleLevelCount(), 2);
    // B is hidden, so a click on its box asks for it to be shown. The index in the event is the
    // list row, 1, counting hidden elements.
    Click(Box(1));
    ASSERT_NE(m_events.Last(DS_PallixGridUpdateData::eLevelVisible), nullptr);
    EXPECT_EQ(m_events.Last(DS_PallixGridUpdateData::eLevelVisible)->firstIndex, 1);
    Click(Name(1)); // hidden: nothing
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eScrollToLevel), 0);
    Click(Name(2));
    ASSERT_NE(m_events.Last(DS_PallixGridUpdateData::eScrollToLevel), nullptr);
    EXPECT_EQ(m_events.Last(DS_PallixGridUpdateData::eScrollToLevel)->firstIndex, 2);
    // A may be hidden because C is still visible.
    Click(Box(0));
    ASSERT_NE(m_events.Last(DS_PallixGridUpdateData::eLevelHide), nullptr);
    EXPECT_EQ(m_events.Last(DS_PallixGridUpdateData::eLevelHide)->firstIndex, 0);
}

TEST_F(ElementList, one_visible_element_cannot_be_hidden)
{
    Fill({false, true});
    // Row 1 is B, the only visible element. A click on its box raises nothing, so the sheet cannot
    // end up without columns.
    Click(Box(1));
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eLevelHide), 0);
}

TEST_F(ElementList, moves_map_rows_to_columns_with_hidden_elements)
{
    Fill({true, false, true, true}); // A, hidden B, C, D
    m_list->OnItemMoved(3, 0);       // D to the front
    const DS_PallixGridUpdateData* move = m_events.Last(DS_PallixGridUpdateData::eListReOrder);
    ASSERT_NE(move, nullptr);
    // D is in row 3 but, with B hidden, only in column 2. The 3 in the event therefore counts the
    // hidden element too.
    EXPECT_EQ(move->firstIndex, 3);
    EXPECT_EQ(move->secondIndex, 0);
    EXPECT_EQ(m_list->GetElementItem(0)->GetName(), QStringLiteral("D"));
    m_events.events.clear();
    m_list->OnItemMoved(2, 1); // hidden B's row
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eListReOrder), 0);
    // The rows are now D, A, B, C and the target is the place before row 3. A would pass only the
    // hidden B, the visible order stays D, A, C, and so no event is raised.
    m_list->OnItemMoved(1, 3); // A before C: its column does not move
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eListReOrder), 0);
    EXPECT_EQ(m_list->GetElementItem(1)->GetName(), QStringLiteral("A"));
}

} // namespace

namespace {

class GridDrops : public Grid
{
protected:
    // Builds the drag message for a point in viewport coordinates, with or without the key that
    // asks for a link instead of a copy.
    DD_DragMessage At(int x, int y, bool link = false) const
    {
        DD_DragMessage message;
        message.m_x = x;
        message.m_y = y;
        message.m_linkKey = link;
        return message;
    }
};

TEST_F(GridDrops, files_insert_columns_before_a_column_or_after_the_last)
{
    Element("B", {"1"});
    Element("A", {"1"});
    Show(5);
    DD_DragImageFileDescriptor file;
    const QRect second = Cell(2, 1);
    // Nine pixels into column 1 still counts as its left border, so the drop would insert a new
    // column before it. Entering the grid also starts auto-scrolling, which the drop ends.
    DD_DropMode mode = m_grid->DragEnter(At(second.left() + 9, second.center().y()), file);
    EXPECT_TRUE(m_grid->IsAutoScrolling());
    EXPECT_TRUE(m_grid->IsInsertColumnMode());
    EXPECT_EQ(m_grid->GetDropColumn(), 1);
    EXPECT_EQ(m_grid->GetDropRow(), 2);
    EXPECT_TRUE(mode.m_copy);
    EXPECT_EQ(mode.m_pasteMode, DD_DropMode::kInsert);
    EXPECT_EQ(m_grid->GetDropBar().width(), 2);

    // From the tenth pixel on, into cells: files wait for their adapter.
    mode = m_grid->DragOver(At(second.left() + 10, second.center().y()), file);
    EXPECT_FALSE(m_grid->IsInsertColumnMode());
    EXPECT_FALSE(mode.IsDrop());

    // Beyond the last column the drop column equals the number of columns, 2, which means adding
    // at the end. The link key turns the mode from copy to link.
    mode = m_grid->DragOver(At(second.right() + 30, second.center().y(), true), file);
    EXPECT_TRUE(m_grid->IsInsertColumnMode());
    EXPECT_EQ(m_grid->GetDropColumn(), 2);
    EXPECT_TRUE(mode.m_link);
    // With media links disabled a drag that asks for a link is refused; it does not fall back to a
    // copy.
    m_grid->EnableMediaLink(false);
    EXPECT_FALSE(m_grid->DragOver(At(second.right() + 30, second.center().y(), true), file).IsDrop());
    m_grid->EnableMediaLink(true);
    // The drag is repeated to get an accepted mode again. DropObject is given no position, so the
    // row and column of the drop are those of the latest DragOver.
    mode = m_grid->DragOver(At(second.right() + 30, second.center().y(), true), file);

    DD_DragObject object;
    EXPECT_TRUE(m_grid->DropObject(mode, object));
    const DS_PallixGridUpdateData* drop = m_events.Last(DS_PallixGridUpdateData::eDropDrag);
    ASSERT_NE(drop, nullptr);
    // The event carries the address of the caller's object and not a copy, so an observer can use
    // it only while that object exists.
    EXPECT_EQ(drop->dragObject, &object);
    EXPECT_TRUE(drop->insertColumn);
    EXPECT_TRUE(drop->dropMode.m_link);
    EXPECT_EQ(drop->targetColumn, AS_COVisIdx(AS_COVisIdx::eDopeSheet, 2));
    EXPECT_EQ(drop->targetRow, 2);
    EXPECT_FALSE(m_grid->IsAutoScrolling());
    // A default mode stands for no drop: the call returns false and the count of drop events stays
    // at 1.
    EXPECT_FALSE(m_grid->DropObject(DD_DropMode(), object));
    EXPECT_EQ(m_events.Count(DS_PallixGridUpdateData::eDropDrag), 1);
    EXPECT_EQ(m_grid->GetModel()->columnCount(), 2); // nothing was added by the grid
}

} // namespace

namespace {

TEST_F(Grid, header_double_click_renames_or_edits_the_note)
{
    AS_VectorGraphicLevelObj* noted = Element("B", {"1"});
    Element("A", {"1"});
    noted->SetAnnotation(UT_String(u"redo the walk"));
    Show(3);
    QHeaderView* header = m_grid->horizontalHeader();
    QSignalSpy note(m_grid.get(), &DS_DopeSheetGrid::EditAnnotationRequested);
    // Only B has a note. A double click 2 pixels inside its right edge asks for the note to be
    // edited and leaves the rename field closed, while one 30 pixels into A opens the field with
    // the name and leaves the signal count at 1.
    const int right = header->sectionViewportPosition(1) + header->sectionSize(1);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(right - 2, header->height() / 2));
    EXPECT_EQ(note.count(), 1);
    EXPECT_FALSE(m_grid->GetRenameField()->IsActive());
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(header->sectionViewportPosition(0) + 30, header->height() / 2));
    EXPECT_EQ(note.count(), 1);
    EXPECT_TRUE(m_grid->GetRenameField()->IsActive());
    EXPECT_EQ(m_grid->GetRenameField()->text(), QStringLiteral("A"));
}

// Sound elements with real sounds: the texts, pictures, editors and menus
// of plain and lip-sync cells, with the grid's menus loaded from the file
// the program ships.
class SoundGrid : public Grid
{
protected:
    void SetUp() override
    {
        Grid::SetUp();
        UT_ResourceFolder::SetPath(std::string());
        RM_LoadActions(UT_String("actions.xml"), m_actions, &m_actionOwner);
        // The table has to be registered before Show creates the grid, whose menus are made of its
        // actions.
        UI_Accelerators::SetApplicationTable(&m_actions);
    }
    void TearDown() override
    {
        // Closing one popup can make another the active one, so this repeats until none is left.
        for (QWidget* popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
        // The grid belongs to the base fixture and would otherwise outlive m_actions, a member of
        // this class. It is therefore destroyed here, while the actions and the scene still exist.
        m_grid.reset();
        UI_Accelerators::SetApplicationTable(nullptr);
        Grid::TearDown();
    }
    // 2.05 seconds: 25 frames at 12 frames a second.
    AS_SoundLevel* Sound(const char* name, long frame, double frequency)
    {
        auto* sound = AS_SoundLevel::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
        m_scene->AddLevel(sound);
        const std::string wave = MMX_MakeWave(2.05, 8000, 1, frequency);
        UT_SharedPtr<MMX_SoundData> data = m_project.GetSoundFileManager()->CreateWithPtr(
            UT_String(name) + UT_String(u".wav"), reinterpret_cast<const unsigned char*>(wave.data()),
            static_cast<unsigned long>(wave.size()));
        // 2.05 times 12 is 24.6, and the part frame counts as a whole one. This is an EXPECT
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(sound->Import(data, frame), 25);
        return sound;
    }
    // The menu a right click at that viewport or header point opens.
    QMenu* MenuAt(QWidget* widget, const QPoint& at)
    {
        // The popup is looked up once the event has been handled, so this relies on a menu that
        // opens without blocking. The menu is closed again so that the next call does not find it;
        // null means that none was opened.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu)
            menu->close();
        return menu;
    }

    UI_Accelerators m_actions;
    QObject m_actionOwner;
};

TEST_F(SoundGrid, nine_menus_load_by_id_with_defined_actions)
{
    Show(3);
    for (const char* id : {"element", "elementTop", "soundTop", "lipsyncTop", "drawing", "image", "media",
                           "sound", "lipsync"}) {
        QMenu* menu = m_grid->GetMenu(QString::fromLatin1(id));
        ASSERT_NE(menu, nullptr) << id;
        EXPECT_FALSE(menu->actions().isEmpty()) << id;
    }
    EXPECT_EQ(m_grid->GetElementMenu(), m_grid->GetMenu(QStringLiteral("element")));
    // Compares pointers, so a menu has to hold the application's own action and not a copy. The
    // action must exist in the table even where the menu is expected to lack it.
    const auto has = [&](const char* id, const char* action) {
        const QList<QAction*> actions = m_grid->GetMenu(QString::fromLatin1(id))->actions();
        return std::any_of(actions.begin(), actions.end(), [&](QAction* a) {
            return a == m_actions.GetAction(QString::fromLatin1(action))->GetQAction();
        });
    };
    EXPECT_TRUE(has("lipsync", "dsLipSyncMouthA"));
    EXPECT_FALSE(has("sound", "dsLipSyncMouthA"));
    EXPECT_TRUE(has("lipsyncTop", "dsApplyLipsync"));
    EXPECT_FALSE(has("soundTop", "dsApplyLipsync"));
    // The timeline's own commands, which the sheet does not carry out, are
    // not offered in its menus.
    for (const char* timelineOnly : {"duplicateDrawingSP", "cutSpecial", "pasteSpecialCells"})
        EXPECT_FALSE(has("drawing", timelineOnly)) << timelineOnly;
    EXPECT_FALSE(has("elementTop", "duplicateElementSP"));
    EXPECT_TRUE(has("drawing", "insertBlankFrame"));
    EXPECT_TRUE(has("drawing", "sendSelectionToSLT"));
    EXPECT_TRUE(has("image", "sendSelectionToSLT"));
    EXPECT_FALSE(has("sound", "sendSelectionToSLT"));
    EXPECT_TRUE(has("elementTop", "dopesheetRenameElement"));

    // Without an action table the grid has no menus and a right click opens none.
    UI_Accelerators::SetApplicationTable(nullptr);
    DS_DopeSheetGrid bare(3, 1, &m_thumbnails);
    EXPECT_EQ(bare.GetElementMenu(), nullptr);
}

TEST_F(SoundGrid, plain_and_lip_sync_cells_texts_pictures_editors_and_menus)
{
    Element("D", {"1"});
    AS_SoundLevel* lips = Sound("Lips", 0, 440.0);
    AS_SoundLevel* voice = Sound("Voice", 2, 660.0);
    AS_DopeSheetSoundCell* spoken = lips->GetSoundCellAt(0);
    ASSERT_NE(spoken, nullptr);
    spoken->SetLipSyncMode(true);
    // Every frame gets symbol 0, silence, except frame 3, which gets symbol 3 and then the name
    // "ah". Its cell therefore reads "ah ( C )", the third letter, and the silent ones read "X".
    for (long frame = 0; frame < 25; ++frame)
        spoken->SetLipSyncInfo(frame, frame == 3 ? 3 : 0, false);
    spoken->SetLipSyncInfo(3, UT_String(u"ah"));
    Show(30);
    // Columns in composition order, last added first.
    ASSERT_EQ(m_grid->numCols(), 3);
    ASSERT_EQ(m_grid->GetModel()->GetElement(0), voice);
    ASSERT_EQ(m_grid->GetModel()->GetElement(1), lips);
    DS_DopeSheetGridItem* item = m_grid->GetItem();

    // Voice covers rows 2 to 26, 25 frames from frame 2. Row 1 lies before it and row 27 is the
    // first one after it; the file name stands in its first row.
    EXPECT_EQ(item->GetCellText(1, 0), UT_String());
    EXPECT_EQ(item->GetCellText(2, 0), UT_String(u"Voice.wav"));
    EXPECT_FALSE(item->GetCellText(10, 0).empty());
    EXPECT_EQ(item->GetCellText(27, 0), UT_String());
    EXPECT_EQ(item->GetCellText(0, 1), UT_String(u"X"));
    EXPECT_EQ(item->GetCellText(3, 1), UT_String(u"ah ( C )"));
    EXPECT_EQ(item->GetCellText(26, 1), UT_String()); // past the sound

    // A plain sound cell has no editor; a double click selects the sound's frames.
    // As the display delivers it: press, release, press and double click, release.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Cell(5, 0).center());
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Cell(5, 0).center());
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Cell(5, 0).center());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Cell(5, 0).center());
    EXPECT_EQ(Editor(), nullptr);
    int top = 0, left = 0, bottom = 0, right = 0;
    // One double click on row 5 selects the whole sound, rows 2 to 26, and only in its own column.
    m_grid->GetCellRange(top, left, bottom, right);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(bottom, 26);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // A lip-sync cell edits its name.
    m_grid->SelectCell(3, 1);
    QTest::keyClick(m_grid.get(), Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // The editor holds only the name, without the letter shown beside it in the cell.
    EXPECT_EQ(editor->text(), QStringLiteral("ah"));
    QTest::keyClick(editor, Qt::Key_Escape);

    // Pictures: the plain cell's waveform over the row colour.
    m_grid->clearSelection();
    // Moves the selection and the current cell to the drawing column, away from the sound cells
    // pictured next.
    m_grid->SelectCell(0, 2);
    m_grid->SetShowThumbnail(true);
    const QImage wave = item->GetCellPixmap(5, 0, false).toImage();
    ASSERT_EQ(wave.size(), QSize(64, 50));
    // The top right corner is outside the waveform and shows the background: the tint for odd row
    // 5, white for even row 4, and the highlight when the last argument is true.
    EXPECT_EQ(QColor(wave.pixel(63, 0)), QColor(237, 243, 254));
    EXPECT_EQ(QColor(item->GetCellPixmap(4, 0, false).toImage().pixel(63, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(item->GetCellPixmap(4, 0, true).toImage().pixel(63, 0)),
              m_grid->palette().color(QPalette::Highlight));
    EXPECT_TRUE(item->GetCellPixmap(1, 0, false).isNull()); // no sound there
    m_grid->SetShowThumbnail(false);

    // Menus by element: the cells and the headers.
    EXPECT_EQ(MenuAt(Viewport(), Cell(5, 0).center()), m_grid->GetMenu(QStringLiteral("sound")));
    EXPECT_EQ(MenuAt(Viewport(), Cell(5, 1).center()), m_grid->GetMenu(QStringLiteral("lipsync")));
    EXPECT_EQ(MenuAt(Viewport(), Cell(0, 2).center()), m_grid->GetMenu(QStringLiteral("drawing")));
    QHeaderView* header = m_grid->horizontalHeader();
    const auto headerPoint = [&](int column) {
        return QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2);
    };
    EXPECT_EQ(MenuAt(header->viewport(), headerPoint(0)), m_grid->GetMenu(QStringLiteral("soundTop")));
    EXPECT_EQ(MenuAt(header->viewport(), headerPoint(1)), m_grid->GetMenu(QStringLiteral("lipsyncTop")));
    EXPECT_EQ(MenuAt(header->viewport(), headerPoint(2)), m_grid->GetMenu(QStringLiteral("elementTop")));
    EXPECT_TRUE(m_grid->IsSelected(10, 2)); // the header's column selected whole
    // A point 30 pixels right of the last column belongs to no cell, and there the general element
    // menu opens.
    const QPoint empty(header->sectionViewportPosition(2) + header->sectionSize(2) + 30,
                       Cell(1, 0).center().y());
    EXPECT_EQ(MenuAt(Viewport(), empty), m_grid->GetElementMenu());
}

} // namespace

namespace {

// Lip-sync cells show the mouth of their letter, each drawn once: X for
// silence (and any symbol past G), A to G for the others.
TEST_F(SoundGrid, lip_sync_cells_show_the_mouth_picture_of_their_letter)
{
    AS_SoundLevel* lips = Sound("Lips", 0, 440.0);
    AS_DopeSheetSoundCell* spoken = lips->GetSoundCellAt(0);
    ASSERT_NE(spoken, nullptr);
    spoken->SetLipSyncMode(true);
    // Each frame gets its own number as symbol, so the row number below is also the symbol number.
    for (long frame = 0; frame < 10; ++frame)
        spoken->SetLipSyncInfo(frame, static_cast<int>(frame), false);
    Show(12);
    m_grid->SetShowThumbnail(true);
    DS_DopeSheetGridItem* item = m_grid->GetItem();
    std::vector<QImage> mouths;
    for (int row = 0; row <= 9; ++row) {
        const QImage mouth = item->GetCellPixmap(row, 0, false).toImage();
        // Stops at the first missing picture, so that an index into mouths always stands for the
        // symbol of the same number.
        ASSERT_FALSE(mouth.isNull()) << "no picture for symbol " << row;
        EXPECT_EQ(mouth.size(), QSize(50, 50));
        // Counts the pixels that are more than half opaque, so an empty or nearly transparent
        // picture fails even though its size is right.
        int drawn = 0;
        for (int y = 0; y < mouth.height(); ++y)
            for (int x = 0; x < mouth.width(); ++x)
                drawn += qAlpha(mouth.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(drawn, 100) << "symbol " << row << " draws almost nothing";
        mouths.push_back(mouth);
    }
    EXPECT_EQ(mouths[8], mouths[0]) << "past G is the silence's X";
    EXPECT_EQ(mouths[9], mouths[0]);
    // Compares each of the eight pictures with the ones after it, 28 pairs in all, so no two
    // letters can share a mouth.
    for (int a = 0; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b)
            EXPECT_NE(mouths[a], mouths[b]) << "symbols " << a << " and " << b << " look alike";
}

} // namespace
