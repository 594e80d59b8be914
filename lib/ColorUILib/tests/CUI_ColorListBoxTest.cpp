/*
 * Drives the colour list box over a small palette and checks its rows, its drag moves, its
 * in-place renaming and its painted pixels. Clicks and keys are simulated on the widgets, while
 * drops are built by hand and given directly to the list. Edits made in the list must reach the
 * palette and leave one undo step, or none when nothing changed. The painting tests read single
 * pixels from a grab of the viewport.
 */
#include "CUI_ColorListBox.h"
#include "CUI_TestSupport.h"
#include "GUT_LineEdit.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QDropEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using cuitest::PaletteCommands;

// The list with drops from itself, as a real drag would deliver them.
class SwatchList : public CUI_ColorListBox
{
public:
    // The fixed size and the early show give the items a layout, which the click points and pixel
    // checks depend on.
    SwatchList() : CUI_ColorListBox(nullptr, "colorListBox")
    {
        resize(200, 300);
        show();
    }

    // Drops row `source` onto `row`, or below the rows for -1.
    void DropOn(int source, int row)
    {
        UI_DragListBox::DragObject drag(source, this, "drag");
        // For -1 the point lies two pixels above the bottom of the viewport, which is below the
        // rows only while they do not fill the list.
        const QPoint at =
            row >= 0 ? visualItemRect(item(row)).center() : QPoint(50, viewport()->height() - 2);
        // The event borrows the mime data from drag, so drag has to stay alive until dropEvent
        // returns.
        QDropEvent event(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
    }
    QPoint CellCentre(int row) const { return visualItemRect(item(row)).center(); }
    using CUI_ColorListBox::mouseDoubleClickEvent;

protected:
    // An event built by hand belongs to no running drag, so Qt would report no source for it.
    // Naming the list itself makes the drop count as an internal move.
    QObject* DragSourceOf(const QDropEvent*) const override { return const_cast<SwatchList*>(this); }
};

// The base class also has a member called list, which the widget here hides; the palette list is
// therefore written as PaletteCommands::list. The undo manager is declared before the widget so
// that it outlives it.
class ColorListBoxTest : public PaletteCommands
{
protected:
    ColorListBoxTest()
    {
        list.SetUndoManager(&undo);
        list.SetPalette(&this->PaletteCommands::list, palette->GetId());
    }

    // Reads the ids from the widget, not from the palette, so a comparison with Ids() tests what
    // is really shown.
    std::vector<CM_ColorId_t> Rows() const
    {
        std::vector<CM_ColorId_t> ids;
        for (int i = 0; i < list.GetNumItems(); ++i)
            ids.push_back(list.GetColorID(i));
        return ids;
    }
    void DoubleClick(QPoint at)
    {
        // Qt delivers a double click after an ordinary first click, so both are sent.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }

    UT_UndoRedoManager undo;
    SwatchList list;
};

TEST_F(ColorListBoxTest, rows_show_the_palette_in_order_without_corrected_colours)
{
    std::vector<CM_ColorId_t> expected = Ids();
    expected.pop_back(); // the corrected colour
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(list.GetIndex(corrected->m_id), -1);
    // Ids are safe to ask for one step outside the range at either end; the answer is the id -1.
    EXPECT_EQ(list.GetColorID(-1), CM_ColorId_t(-1));
    EXPECT_EQ(list.GetColorID(list.GetNumItems()), CM_ColorId_t(-1));
    EXPECT_EQ(list.GetCurrentColorID(), CM_ColorId_t(-1)) << "no row is current";
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 16);
}

TEST_F(ColorListBoxTest, a_drop_in_place_moves_nothing_and_pushes_nothing)
{
    const auto before = Ids();
    list.DropOn(1, 1);
    // A dropped row goes in front of the row it lands on. Row 1 already sits in front of row 2, so
    // this changes nothing, and neither does 2 onto 3 below.
    list.DropOn(1, 2);
    list.Dropped(2, 3);
    EXPECT_EQ(Ids(), before);
    EXPECT_TRUE(undo.IsUndoListEmpty());
}

TEST_F(ColorListBoxTest, dragging_the_first_row_below_the_last_moves_it_to_the_end_and_undo_puts_it_back)
{
    const auto before = Ids();
    const auto bytes = Bytes();
    list.DropOn(0, -1);
    // The end means the end of the palette, not just of the rows: the moved colour also passes the
    // hidden corrected colour that was last before.
    EXPECT_EQ(palette->GetEntries().back()->m_id, before[0]);
    EXPECT_EQ(list.GetColorID(list.GetNumItems() - 1), before[0]);
    EXPECT_EQ(list.currentRow(), list.GetNumItems() - 1) << "the moved row is selected";
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(undo.GetUndoLabel(), UT_String("Move Colour"));
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(Bytes(), bytes);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(palette->GetEntries().back()->m_id, before[0]);
}

TEST_F(ColorListBoxTest, a_move_is_undone_right_when_a_hidden_corrected_colour_sits_before_the_rows)
{
    // The palette holds the corrected colour first; the rows do not show it.
    palette->Dropped(corrected->m_id, palette->GetEntries()[0]->m_id);
    // The palette was changed behind the widget's back, so the rows are loaded again.
    list.SetPalette(&this->PaletteCommands::list, palette->GetId());
    const auto before = Ids();
    list.DropOn(2, 0);
    // The hidden entry shifts palette positions by one: row 2 is palette entry 3, hence before[3].
    // Mixing up the two countings would make undo put the colour back in the wrong place.
    EXPECT_EQ(list.GetColorID(0), before[3]);
    EXPECT_EQ(list.currentRow(), 0);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Ids(), before);
}

TEST_F(ColorListBoxTest, double_clicking_a_name_renames_the_colour_in_one_undo_step)
{
    const CM_ColorId_t id = list.GetColorID(2);
    // Forty pixels right of the centre is well inside the name part of the row, away from the
    // swatch at the left.
    DoubleClick(list.CellCentre(2) + QPoint(40, 0));
    GUT_LineEdit* editor = list.GetNameEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("c2"));
    // The whole name is selected on opening, so the typed text replaces it instead of being added
    // to it.
    EXPECT_EQ(editor->selectedText(), QStringLiteral("c2"));
    // Created after the double click, so the selection made by the click is not counted and the
    // one signal comes from the rename.
    QSignalSpy changed(&list, &CUI_ColorListBox::ColorSelectionChanged);
    QTest::keyClicks(editor, QStringLiteral("Sea"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(palette->GetColor(id)->m_name, UT_String("Sea"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(undo.GetUndoLabel(), UT_String("Edit Colour"));
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(palette->GetColor(id)->m_name, UT_String("c2"));
}

TEST_F(ColorListBoxTest, a_rename_to_the_same_text_pushes_nothing_and_an_empty_name_is_accepted)
{
    const CM_ColorId_t id = list.GetColorID(1);
    DoubleClick(list.CellCentre(1) + QPoint(40, 0));
    QTest::keyClick(list.GetNameEditor(), Qt::Key_Return);
    EXPECT_TRUE(undo.IsUndoListEmpty());
    DoubleClick(list.CellCentre(1) + QPoint(40, 0));
    // Delete clears the whole name because it is selected when the editor opens.
    QTest::keyClick(list.GetNameEditor(), Qt::Key_Delete);
    QTest::keyClick(list.GetNameEditor(), Qt::Key_Return);
    EXPECT_EQ(palette->GetColor(id)->m_name, UT_String());
    EXPECT_EQ(undo.GetUndoCount(), 1u);
}

TEST_F(ColorListBoxTest, selecting_another_row_commits_the_name_being_edited)
{
    const CM_ColorId_t id = list.GetColorID(0);
    DoubleClick(list.CellCentre(0) + QPoint(40, 0));
    QTest::keyClicks(list.GetNameEditor(), QStringLiteral("Moss"));
    // No Return is sent: the change of row alone has to commit the text and end the editing.
    list.setCurrentRow(3);
    EXPECT_EQ(palette->GetColor(id)->m_name, UT_String("Moss"));
    EXPECT_EQ(list.GetEditIndex(), -1);
}

TEST_F(ColorListBoxTest, double_clicking_the_swatch_or_any_cell_without_names_reports_a_double_click)
{
    QSignalSpy clicked(&list, &CUI_ColorListBox::doubleClicked);
    // The subtraction leaves x at 5, on the swatch, with y still in the middle of the row. With a
    // centre at 100, 100 - 95 = 5.
    DoubleClick(list.CellCentre(1) - QPoint(list.CellCentre(1).x() - 5, 0));
    EXPECT_EQ(clicked.count(), 1);
    // The editor may not exist yet or may be hidden; either means that no renaming started.
    EXPECT_TRUE(!list.GetNameEditor() || !list.GetNameEditor()->isVisible());
    list.ShowText(false);
    DoubleClick(list.CellCentre(1));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_TRUE(!list.GetNameEditor() || !list.GetNameEditor()->isVisible());
}

TEST_F(ColorListBoxTest, hidden_names_make_16_pixel_cells_with_a_highlight_frame_around_a_selected_swatch)
{
    list.ShowText(false);
    const QRect cell = list.visualItemRect(list.item(1));
    EXPECT_EQ(cell.size(), QSize(16, 16));
    EXPECT_EQ(list.visualItemRect(list.item(2)).left(), cell.left()) << "rows fill a column first";
    list.setCurrentRow(1);
    // Widget coordinates are used directly as image pixels, which holds at a device pixel ratio of
    // 1.
    const QImage shown = list.viewport()->grab().toImage();
    const QRgb highlight = list.palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(shown.pixel(cell.left() + 1, cell.top() + 1), highlight);
    EXPECT_EQ(shown.pixel(cell.left() + 7, cell.top() + 4), qRgb(10, 0, 0)) << "the swatch of c1 inside";
    // QRect::right() is the last column inside the cell: 15 for a 16 pixel cell that starts at 0.
    EXPECT_EQ(shown.pixel(cell.right(), cell.top() + 5), qRgb(0, 0, 0)) << "grid line";
    list.ShowText(true);
    EXPECT_EQ(list.visualItemRect(list.item(1)).width(), list.viewport()->width());
}

TEST_F(ColorListBoxTest, rows_paint_the_swatch_the_name_and_the_grid)
{
    const QRect cell = list.visualItemRect(list.item(3));
    const QImage shown = list.viewport()->grab().toImage();
    // The colour c3 has red 30, and two pixels down is still in the upper half, where a swatch is
    // painted opaque.
    EXPECT_EQ(shown.pixel(cell.left() + 4, cell.top() + 2), qRgb(30, 0, 0)) << "opaque upper half of c3";
    EXPECT_EQ(shown.pixel(cell.left() + 15, cell.top() + 5), qRgb(0, 0, 0)) << "line between swatch and name";
    EXPECT_EQ(shown.pixel(cell.left() + 30, cell.bottom()), qRgb(0, 0, 0)) << "line along the bottom";
}

} // namespace
