// The switchable list view: one set of items in three presentations, kept
// together across switches, with renaming, context menus and sorting in each.

#include "UI_MultipleListView.h"
#include "GUT_CmdUI.h"
#include "IconView.h"
#include "IconViewItem.h"
#include "ListView.h"
#include "ListViewItem.h"
#include "UI_MultipleListViewItem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Sorts by the number its text holds, as a subclass of the library would.
class NumberItem : public UI_MultipleListViewItem
{
public:
    using UI_MultipleListViewItem::UI_MultipleListViewItem;
    // Both the column and the direction flag go unnamed and unused, so the result is in ascending
    // order whichever way the list is being sorted. The sign of the difference decides: 9 against
    // 10 gives -1 and puts 9 first, where comparing the texts would put "10" first. Text that is
    // not a number counts as 0.
    int compare(const UI_MultipleListViewItem* other, int, bool) const override
    {
        return text(0).toInt() - other->text(0).toInt();
    }
};

QPixmap Square(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::red);
    return pixmap;
}

// Takes the width of the first size the icon offers, or 0 for an icon without pixmaps. The tests
// give the small and the large pixmap different sides, so the number tells which of the two the
// icon view is showing.
int IconSide(const UI_MultipleListViewItem* item)
{
    const QList<QSize> sizes = item->GetIconViewItem()->icon().availableSizes();
    return sizes.isEmpty() ? 0 : sizes.front().width();
}

// Shows a dialog holding the list, with three items in the order Walk, Run, Jump, so that
// m_items[0] to m_items[2] match the positions in the view. The view starts in the compact list,
// and a test that needs another presentation switches to it first.
class ListViewTest : public ::testing::Test
{
protected:
    ListViewTest()
    {
        // The dialog is the parent and deletes the view, the layout and the button; the plain
        // pointers kept here own nothing.
        m_view = new UI_MultipleListView(&m_dialog, "library list");
        auto* layout = new QVBoxLayout(&m_dialog);
        layout->addWidget(m_view);
        m_default = new QPushButton(QStringLiteral("OK"), &m_dialog);
        // Return in a dialog presses the default button. With this one connected to accept(), a
        // Return that escaped from a name editor would close the dialog, which the renaming test
        // looks for.
        m_default->setDefault(true);
        layout->addWidget(m_default);
        QObject::connect(m_default, &QPushButton::clicked, &m_dialog, &QDialog::accept);
        m_view->addColumn(QStringLiteral("Name"), 120);
        m_view->addColumn(QStringLiteral("Kind"), 80);
        for (const char* name : {"Walk", "Run", "Jump"}) {
            auto* item = new UI_MultipleListViewItem(m_view);
            item->setText(0, QLatin1String(name));
            item->setText(1, QStringLiteral("Template"));
            // Sides of 16 and 64 let IconSide tell the two pixmaps apart.
            item->setPixmaps(Square(16), Square(64));
            item->setRenameEnabled(0, true);
            m_items.push_back(item);
        }
        // Connected after the items are filled, because setting pixmaps also emits itemRenamed and
        // those reports would otherwise land in m_renamed.
        QObject::connect(
            m_view, &UI_MultipleListView::itemRenamed, m_view,
            [this](UI_MultipleListViewItem* item, int, QString text) { m_renamed.emplace_back(item, text); });
        m_dialog.resize(400, 400);
        m_dialog.show();
        // Item rectangles and simulated clicks need a window that is laid out and on screen. A
        // constructor cannot use the ASSERT macros, so a failure is recorded here and the test
        // goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }

    // The point is in the coordinates of the icon view's viewport, so it suits the two icon
    // presentations and not the rows of the details.
    QPoint CentreOf(UI_MultipleListViewItem* item) const
    {
        return m_view->GetIconView()->visualItemRect(item->GetIconViewItem()).center();
    }
    // Item views receive their mouse events on the viewport, so the click is sent there and not to
    // the view itself.
    void Click(UI_MultipleListViewItem* item)
    {
        QTest::mouseClick(m_view->GetIconView()->viewport(), Qt::LeftButton, {}, CentreOf(item));
    }

    QDialog m_dialog;
    UI_MultipleListView* m_view;
    QPushButton* m_default;
    std::vector<UI_MultipleListViewItem*> m_items;
    // Pairs of the reported item and its text, oldest first; the column of the signal is dropped.
    std::vector<std::pair<UI_MultipleListViewItem*, QString>> m_renamed;
};

TEST_F(ListViewTest, switching_presentations_keeps_the_items_the_selection_and_the_current_item)
{
    EXPECT_EQ(m_view->mode(), UI_MultipleListView::CompactList);
    // Two items are selected below, which needs a mode that permits more than one.
    m_view->setSelectionMode(UI_MultipleListView::Extended);
    // The current item is set apart from the selection: with items 1 and 2 both selected,
    // selectedItem() is expected to give item 1, the current one, and not the one selected last.
    m_view->setCurrentItem(m_items[1]);
    m_view->setSelected(m_items[1], true);
    m_view->setSelected(m_items[2], true);
    // Starting from the compact list, the round passes through the other two presentations and
    // ends where it began, so leaving and entering the details are both covered.
    for (UI_MultipleListView::Mode mode :
         {UI_MultipleListView::Icons, UI_MultipleListView::Details, UI_MultipleListView::CompactList}) {
        m_view->setMode(mode);
        EXPECT_EQ(m_view->count(), 3);
        EXPECT_EQ(m_view->selectedItem(), m_items[1]) << mode;
        // Both widgets are checked in each mode, since the one out of sight must hold the same two
        // selected items for the next switch to show them.
        EXPECT_EQ(m_view->GetIconView()->selectedItems().size(), 2) << mode;
        EXPECT_EQ(m_view->GetListView()->selectedItems().size(), 2) << mode;
        EXPECT_EQ(m_view->itemAt(2)->text(0), QStringLiteral("Jump"));
        EXPECT_EQ(m_items[0]->GetListViewItem()->text(1), QStringLiteral("Template"));
    }
    // The loop ended in the compact list. It shares the icon view with the large icons; the
    // details have a widget of their own.
    EXPECT_EQ(m_view->currentWidget(), m_view->GetIconView());
    m_view->setMode(UI_MultipleListView::Details);
    EXPECT_EQ(m_view->currentWidget(), m_view->GetListView());
    // The viewport follows the mode, so a viewport pointer fetched before a switch can belong to
    // the hidden widget afterwards.
    EXPECT_EQ(m_view->viewport(), m_view->GetListView()->viewport());
    m_view->clearSelection();
    EXPECT_TRUE(m_view->GetIconView()->selectedItems().isEmpty());
    EXPECT_TRUE(m_view->GetListView()->selectedItems().isEmpty());
}

TEST_F(ListViewTest, icons_change_once_per_switch_between_the_icon_presentations_only)
{
    std::vector<UI_MultipleListView::Mode> modes;
    QObject::connect(m_view, &UI_MultipleListView::modeChanged, m_view,
                     [&](UI_MultipleListView::Mode mode) { modes.push_back(mode); });
    EXPECT_EQ(IconSide(m_items[0]), 16);
    // Emptied so that the count after the switch covers the switch alone: one report for each of
    // the three items.
    m_renamed.clear();
    m_view->setMode(UI_MultipleListView::Icons);
    EXPECT_EQ(IconSide(m_items[0]), 64);
    EXPECT_EQ(m_view->GetIconView()->gridSize(), QSize(110, 130));
    EXPECT_EQ(m_view->GetIconView()->iconSize(), QSize(100, 100));
    // Each icon changed once, which reports the unchanged name.
    ASSERT_EQ(m_renamed.size(), 3u);
    EXPECT_EQ(m_renamed[0].second, QStringLiteral("Walk"));
    m_renamed.clear();
    // Going through the details and back leaves the icons at their large size, so there is nothing
    // to change and no report is expected.
    m_view->setMode(UI_MultipleListView::Details);
    m_view->setMode(UI_MultipleListView::Icons);
    EXPECT_TRUE(m_renamed.empty());
    // The current mode again emits nothing.
    m_view->setMode(UI_MultipleListView::Icons);
    // Four calls of setMode since the connection, but three entries: the last call asked for the
    // mode already set.
    EXPECT_EQ(modes,
              (std::vector<UI_MultipleListView::Mode>{
                  UI_MultipleListView::Icons, UI_MultipleListView::Details, UI_MultipleListView::Icons}));
    // The compact list brings back the small pixmap, 16 wide, in an icon area of 20 x 20.
    m_view->setMode(UI_MultipleListView::CompactList);
    EXPECT_EQ(IconSide(m_items[2]), 16);
    EXPECT_EQ(m_view->GetIconView()->iconSize(), QSize(20, 20));
}

TEST_F(ListViewTest, pixmaps_set_in_the_details_are_large_when_the_icons_come_back)
{
    m_view->setMode(UI_MultipleListView::Icons);
    m_view->setMode(UI_MultipleListView::Details);
    // Set while the rows are showing. A side of 48 differs from the earlier 64 and from the small
    // 16, so the final check accepts neither the old large pixmap nor the new small one.
    m_items[0]->setPixmaps(Square(16), Square(48));
    m_view->setMode(UI_MultipleListView::Icons);
    EXPECT_EQ(IconSide(m_items[0]), 48);
}

TEST_F(ListViewTest, new_pixmaps_report_the_item_with_its_unchanged_text)
{
    // Drops earlier reports, so that whatever is found below comes from setPixmaps. How many
    // reports arrive is left open; the last one must name item 1 with its old text.
    m_renamed.clear();
    m_items[1]->setPixmaps(Square(8), Square(32));
    ASSERT_FALSE(m_renamed.empty());
    EXPECT_EQ(m_renamed.back().first, m_items[1]);
    EXPECT_EQ(m_renamed.back().second, QStringLiteral("Run"));
}

TEST_F(ListViewTest, a_slow_second_click_on_the_single_selected_item_opens_its_editor)
{
    IconView* icons = m_view->GetIconView();
    // The first click selects the item and must not schedule a rename, because the item was not
    // selected when it was pressed.
    Click(m_items[0]);
    EXPECT_FALSE(icons->IsRenameScheduled());
    // Waits out the double-click interval, so that the second click counts as a single click of
    // its own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    Click(m_items[0]);
    // The click starts a delay and the editor opens when it has run out, which is why a rename is
    // scheduled here while no editing is going on yet.
    EXPECT_TRUE(icons->IsRenameScheduled());
    EXPECT_FALSE(icons->IsEditing());
    // The extra 100 ms leave room for the timer to fire and the editor to appear.
    QTest::qWait(IconView::kRenameDelayMs + 100);
    EXPECT_TRUE(icons->IsEditing());
    EXPECT_NE(icons->findChild<QLineEdit*>(), nullptr);
}

TEST_F(ListViewTest, a_click_on_an_unselected_item_or_among_several_selected_does_not_rename)
{
    IconView* icons = m_view->GetIconView();
    Click(m_items[0]);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Item 0 is the selected one at this moment, so the click selects item 1 and goes no further.
    Click(m_items[1]);
    EXPECT_FALSE(icons->IsRenameScheduled());

    m_view->setSelectionMode(UI_MultipleListView::Multi);
    // Selecting item 0 beside the item clicked above gives the case of several selected items,
    // where a slow click on one of them must not open an editor.
    m_view->setSelected(m_items[0], true);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    Click(m_items[1]);
    EXPECT_FALSE(icons->IsRenameScheduled());
}

TEST_F(ListViewTest, a_double_click_opens_the_item_without_renaming_it)
{
    std::vector<UI_MultipleListViewItem*> opened;
    QObject::connect(m_view, &UI_MultipleListView::doubleClicked, m_view,
                     [&](UI_MultipleListViewItem* item, QPoint, int column) {
                         opened.push_back(item);
                         // The icon view has no columns to tell apart, so the signal is expected
                         // to carry column 0.
                         EXPECT_EQ(column, 0);
                     });
    // Selects the item first, so that the double click falls on an item where a single click would
    // schedule a rename.
    Click(m_items[2]);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(m_view->GetIconView()->viewport(), Qt::LeftButton, {}, CentreOf(m_items[2]));
    EXPECT_EQ(opened, std::vector<UI_MultipleListViewItem*>{m_items[2]});
    // Waits past the rename delay; a rename left pending by the double click would have opened its
    // editor by then.
    QTest::qWait(IconView::kRenameDelayMs + 100);
    EXPECT_FALSE(m_view->GetIconView()->IsEditing());
}

TEST_F(ListViewTest, return_commits_a_name_without_closing_the_dialog_in_both_views)
{
    // The two modes use different widgets with editors of their own. Each pass types another name,
    // "Dash" and then "Sprint", so text left from the first pass cannot satisfy the second.
    for (UI_MultipleListView::Mode mode : {UI_MultipleListView::CompactList, UI_MultipleListView::Details}) {
        m_view->setMode(mode);
        m_items[1]->rename(0);
        QLineEdit* editor = m_view->currentWidget()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << mode;
        // The typed characters replace the selected text; without this they could be added to the
        // old name.
        editor->selectAll();
        const QString name =
            mode == UI_MultipleListView::Details ? QStringLiteral("Sprint") : QStringLiteral("Dash");
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets queued work of the editor finish before the checks, both the commit and a possible
        // press of the default button.
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_dialog.isVisible()) << mode;
        EXPECT_NE(m_dialog.result(), QDialog::Accepted) << mode;
        EXPECT_EQ(m_items[1]->text(0), name) << mode;
        ASSERT_FALSE(m_renamed.empty());
        EXPECT_EQ(m_renamed.back().first, m_items[1]);
        EXPECT_EQ(m_renamed.back().second, name);
    }
}

TEST_F(ListViewTest, context_menus_carry_the_item_under_the_pointer_in_details_and_the_current_one_in_icons)
{
    std::vector<UI_MultipleListViewItem*> requested;
    QObject::connect(m_view, &UI_MultipleListView::contextMenuRequested, m_view,
                     [&](UI_MultipleListViewItem* item, QPoint, int) { requested.push_back(item); });
    m_view->setCurrentItem(m_items[1]);
    // A point near the left edge and below the three items, so that neither view has an item under
    // it.
    const QPoint empty(5, 380);
    QContextMenuEvent iconsEvent(QContextMenuEvent::Mouse, empty, m_view->mapToGlobal(empty));
    // sendEvent delivers at once, so the request is recorded before the mode changes.
    QApplication::sendEvent(m_view->GetIconView()->viewport(), &iconsEvent);
    m_view->setMode(UI_MultipleListView::Details);
    QContextMenuEvent rowsEvent(QContextMenuEvent::Mouse, empty, m_view->mapToGlobal(empty));
    QApplication::sendEvent(m_view->GetListView()->viewport(), &rowsEvent);
    // The same empty spot gives two answers: the icon view reports the current item 1, the rows
    // report no item. A receiver must therefore be ready for a null item.
    EXPECT_EQ(requested, (std::vector<UI_MultipleListViewItem*>{m_items[1], nullptr}));
}

TEST_F(ListViewTest, positions_out_of_range_and_no_item_give_none)
{
    EXPECT_EQ(m_view->itemAt(-1), nullptr);
    // With three items the valid positions are 0 to 2, so count() itself is already outside.
    EXPECT_EQ(m_view->itemAt(m_view->count()), nullptr);
    EXPECT_EQ(m_view->index(nullptr), -1);
    EXPECT_EQ(m_view->index(m_items[2]), 2);
    // This overload takes a point in the viewport instead of a position.
    EXPECT_EQ(m_view->itemAt(CentreOf(m_items[1])), m_items[1]);
    EXPECT_EQ(m_view->findItem(QStringLiteral("Jump"), 0), m_items[2]);
    EXPECT_EQ(m_view->findItem(QStringLiteral("Nothing"), 0), nullptr);
}

TEST_F(ListViewTest, in_details_the_selected_item_is_the_rows_current_item)
{
    // The current items are set on the two widgets directly, past m_view, so that they differ:
    // item 0 in the icons, item 2 in the rows.
    m_view->GetIconView()->setCurrentItem(m_items[0]->GetIconViewItem());
    m_view->GetListView()->setCurrentItem(m_items[2]->GetListViewItem());
    EXPECT_EQ(m_view->selectedItem(), m_items[0]);
    m_view->setMode(UI_MultipleListView::Details);
    // The answer comes from the widget on show, and the switch has left the rows' own current item
    // in place.
    EXPECT_EQ(m_view->selectedItem(), m_items[2]);
}

TEST_F(ListViewTest, clicks_in_either_view_report_the_owner_item)
{
    std::vector<UI_MultipleListViewItem*> clicked;
    QObject::connect(m_view, &UI_MultipleListView::clicked, m_view,
                     [&](UI_MultipleListViewItem* item) { clicked.push_back(item); });
    Click(m_items[1]);
    m_view->setMode(UI_MultipleListView::Details);
    ListView* rows = m_view->GetListView();
    // Keeps the second click from being taken as the second half of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualItemRect(m_items[2]->GetListViewItem()).center());
    EXPECT_EQ(clicked, (std::vector<UI_MultipleListViewItem*>{m_items[1], m_items[2]}));
}

TEST_F(ListViewTest, sorting_goes_through_the_items_compare)
{
    // m_items still holds the old pointers after this, so the rest of the test reaches its items
    // through the view.
    m_view->clear();
    EXPECT_EQ(m_view->count(), 0);
    EXPECT_EQ(m_view->GetListView()->topLevelItemCount(), 0);
    for (const char* number : {"10", "9", "100"})
        (new NumberItem(m_view))->setText(0, QLatin1String(number));
    // By number the order is 9, 10, 100; by text it would be 10, 100, 9. Both widgets must follow
    // the same order.
    m_view->sort(0, true);
    EXPECT_EQ(m_view->itemAt(0)->text(0), QStringLiteral("9"));
    EXPECT_EQ(m_view->itemAt(2)->text(0), QStringLiteral("100"));
    EXPECT_EQ(m_view->GetListView()->topLevelItem(0)->text(0), QStringLiteral("9"));
    // NumberItem ignores the direction, so the reversal has to come from the code that calls
    // compare.
    m_view->sort(0, false);
    EXPECT_EQ(m_view->itemAt(0)->text(0), QStringLiteral("100"));
    EXPECT_EQ(m_view->GetListView()->topLevelItem(0)->text(0), QStringLiteral("100"));
}

TEST_F(ListViewTest, select_all_works_only_where_several_items_may_be_selected)
{
    IconView* icons = m_view->GetIconView();
    // Each mode is paired with the number of the three items that selectAll should leave selected.
    const std::pair<UI_MultipleListView::SelectionMode, int> cases[] = {
        {UI_MultipleListView::Single, 0},
        {UI_MultipleListView::Multi, 3},
        {UI_MultipleListView::Extended, 3},
        {UI_MultipleListView::NoSelection, 0},
    };
    for (const auto& [mode, selected] : cases) {
        m_view->setSelectionMode(mode);
        // Without this the three items selected under Extended could still be selected when
        // NoSelection expects 0.
        m_view->clearSelection();
        icons->selectAll();
        EXPECT_EQ(icons->selectedItems().size(), selected) << mode;
        // A new object for each mode, so that the enabled state of the previous case does not
        // carry over.
        GUT_CmdUI ui;
        icons->updateSelectAll(&ui);
        EXPECT_EQ(ui.IsEnabled(), selected == 3) << mode;
    }
}

TEST_F(ListViewTest, items_without_a_view_and_rows_of_other_kinds_have_no_owner)
{
    // An item made without a view still has both its icon item and its row, though the icon item
    // belongs to no widget.
    UI_MultipleListViewItem loose(nullptr);
    loose.setText(0, QStringLiteral("Loose"));
    EXPECT_EQ(loose.parent(), nullptr);
    EXPECT_EQ(loose.GetIconViewItem()->listWidget(), nullptr);
    QTreeWidgetItem plain;
    // A plain tree item has no owner to give, so callers must expect null for rows that are not
    // list view items.
    EXPECT_EQ(ListViewItem::OwnerOf(&plain), nullptr);
    EXPECT_EQ(ListViewItem::OwnerOf(loose.GetListViewItem()), &loose);
}

} // namespace
