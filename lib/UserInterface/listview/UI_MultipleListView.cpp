/*
 * Keeps one set of items in two child views, an icon view and a tree of rows, and shows one of
 * them at a time. Signals of both views run through slots that turn a view item into its owner and
 * send out one common signal; icon items have no columns, so column 0 stands in. Counts and
 * indices go by the icon view whatever the mode, while text searches go by the rows. Selection,
 * current item and sorting are passed to both views, and a rename of the name in one is copied to
 * the other.
 */
#include "UI_MultipleListView.h"

#include "IconView.h"
#include "IconViewItem.h"
#include "ListView.h"
#include "ListViewItem.h"
#include "UI_MultipleListViewItem.h"

#include <QCursor>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Overloads on the view's item type let the slots for both views read alike; nullptr or an item of
// another kind gives nullptr, which the signals then carry.
UI_MultipleListViewItem* Owner(const QListWidgetItem* item)
{
    return IconViewItem::OwnerOf(item);
}

UI_MultipleListViewItem* Owner(const QTreeWidgetItem* item)
{
    return ListViewItem::OwnerOf(item);
}

} // namespace

UI_MultipleListView::UI_MultipleListView(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QStackedWidget(parent)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    if (flags)
        setWindowFlags(flags);
    m_iconView = new IconView(this);
    m_iconView->setObjectName(QStringLiteral("icon view"));
    m_listView = new ListView(this);
    m_listView->setObjectName(QStringLiteral("list view"));
    addWidget(m_iconView);
    addWidget(m_listView);
    m_iconMode = Icons;
    // A new view starts in the compact list.
    setMode(CompactList);
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setMovement(QListView::Static);
    // setMovement(Static) switches dragging off as a side effect, so the drag setting has to
    // follow it.
    m_iconView->setDragEnabled(true);
    m_iconView->setDropIndicatorShown(true);
    m_iconView->setTextElideMode(Qt::ElideRight);
    m_iconView->setEditTriggers(QAbstractItemView::EditKeyPressed);
    ConnectViews();
}

UI_MultipleListView::~UI_MultipleListView()
{
    // Must run here, while both views still exist; the base class deletes the child widgets only
    // after this body.
    clear();
}

void UI_MultipleListView::ConnectViews()
{
    IconView* icons = m_iconView;
    ListView* rows = m_listView;
    using Self = UI_MultipleListView;
    connect(icons, &QListWidget::itemSelectionChanged, this, qOverload<>(&Self::onSelectionChanged));
    connect(rows, qOverload<>(&ListView::selectionChanged), this, qOverload<>(&Self::onSelectionChanged));
    // A click on an icon reports a selection with its item even when nothing changed. It is
    // connected before onClicked, so receivers hear selectionChanged before clicked.
    connect(icons, &QListWidget::itemClicked, this, qOverload<QListWidgetItem*>(&Self::onSelectionChanged));
    connect(rows, qOverload<QTreeWidgetItem*>(&ListView::selectionChanged), this,
            qOverload<QTreeWidgetItem*>(&Self::onSelectionChanged));
    connect(icons, &QListWidget::currentItemChanged, this,
            qOverload<QListWidgetItem*, QListWidgetItem*>(&Self::onCurrentChanged));
    connect(rows, &ListView::currentChanged, this, qOverload<QTreeWidgetItem*>(&Self::onCurrentChanged));
    connect(icons, &QListWidget::itemClicked, this, qOverload<QListWidgetItem*>(&Self::onClicked));
    connect(rows, &ListView::clicked, this, qOverload<QTreeWidgetItem*>(&Self::onClicked));
    connect(icons, &QListWidget::itemPressed, this, qOverload<QListWidgetItem*>(&Self::onPressed));
    connect(rows, &ListView::pressed, this, qOverload<QTreeWidgetItem*>(&Self::onPressed));
    connect(icons, &QListWidget::itemDoubleClicked, this,
            qOverload<QListWidgetItem*>(&Self::onDoubleClicked));
    connect(rows, &ListView::doubleClicked, this,
            qOverload<QTreeWidgetItem*, QPoint, int>(&Self::onDoubleClicked));
    connect(icons, &IconView::returnPressed, this, qOverload<QListWidgetItem*>(&Self::onReturnPressed));
    connect(rows, &ListView::returnPressed, this, qOverload<QTreeWidgetItem*>(&Self::onReturnPressed));
    connect(icons, &IconView::rightButtonPressed, this,
            qOverload<QListWidgetItem*, QPoint>(&Self::onRightButtonPressed));
    connect(rows, &ListView::rightButtonPressed, this,
            qOverload<QTreeWidgetItem*, QPoint, int>(&Self::onRightButtonPressed));
    connect(icons, &IconView::mouseButtonPressed, this,
            qOverload<int, QListWidgetItem*, QPoint>(&Self::onMouseButtonPressed));
    connect(rows, &ListView::mouseButtonPressed, this,
            qOverload<int, QTreeWidgetItem*, QPoint, int>(&Self::onMouseButtonPressed));
    connect(icons, &IconView::contextMenuRequested, this,
            qOverload<QListWidgetItem*, QPoint>(&Self::onContextMenuRequested));
    connect(rows, &ListView::contextMenuRequested, this,
            qOverload<QTreeWidgetItem*, QPoint, int>(&Self::onContextMenuRequested));
    connect(icons, &QListWidget::viewportEntered, this, &Self::onViewport);
    connect(rows, &ListView::onViewport, this, &Self::onViewport);
    connect(icons, &IconView::itemRenamed, this, qOverload<QListWidgetItem*, QString>(&Self::onItemRenamed));
    connect(rows, &ListView::itemRenamed, this,
            qOverload<QTreeWidgetItem*, int, QString>(&Self::onItemRenamed));
    connect(icons->horizontalScrollBar(), &QScrollBar::sliderPressed, this, &Self::horizontalSliderPressed);
    connect(icons->horizontalScrollBar(), &QScrollBar::sliderReleased, this, &Self::horizontalSliderReleased);
    connect(icons->verticalScrollBar(), &QScrollBar::sliderPressed, this, &Self::verticalSliderPressed);
    connect(icons->verticalScrollBar(), &QScrollBar::sliderReleased, this, &Self::verticalSliderReleased);
    connect(rows, &ListView::horizontalSliderPressed, this, &Self::horizontalSliderPressed);
    connect(rows, &ListView::horizontalSliderReleased, this, &Self::horizontalSliderReleased);
    connect(rows, &ListView::verticalSliderPressed, this, &Self::verticalSliderPressed);
    connect(rows, &ListView::verticalSliderReleased, this, &Self::verticalSliderReleased);
}

void UI_MultipleListView::setMode(Mode mode)
{
    // Choosing the present mode again lays out nothing and sends no modeChanged.
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == CompactList) {
        setCurrentWidget(m_iconView);
        m_iconView->setViewMode(QListView::ListMode);
        m_iconView->setDragEnabled(true);
        m_iconView->setAcceptDrops(true);
        m_iconView->setSpacing(1);
        m_iconView->setUniformItemSizes(false);
        // An empty size switches the grid off; without it the 110 by 130 cells of the icon mode
        // would remain and space out the compact rows.
        m_iconView->setGridSize(QSize());
        m_iconView->setIconSize(QSize(20, 20));
    } else if (mode == Icons) {
        setCurrentWidget(m_iconView);
        m_iconView->setViewMode(QListView::IconMode);
        m_iconView->setResizeMode(QListView::Adjust);
        m_iconView->setMovement(QListView::Static);
        // setViewMode and setMovement both reset drag and drop from the movement, and Static turns
        // it off, so these calls have to come after them.
        m_iconView->setDragEnabled(true);
        m_iconView->setAcceptDrops(true);
        m_iconView->setSpacing(5);
        m_iconView->setUniformItemSizes(true);
        // The cell leaves 10 pixels of width and 30 of height beyond a 100 by 100 icon, and the
        // text has to fit in that room.
        m_iconView->setGridSize(QSize(110, 130));
        m_iconView->setIconSize(QSize(100, 100));
    } else {
        setCurrentWidget(m_listView);
    }
    if (mode == Icons || mode == CompactList) {
        m_iconView->setLayoutMode(mode == Icons ? QListView::Batched : QListView::SinglePass);
        // Details does not touch m_iconMode, so Icons, Details, Icons refreshes no item, while
        // Icons, Details, CompactList refreshes each one.
        if (m_iconMode != mode) {
            // Chosen first: the items read it.
            m_iconMode = mode;
            for (int i = 0; i < count(); ++i)
                itemAt(i)->updateIconViewIcon();
        }
    }
    Q_EMIT modeChanged(mode);
}

void UI_MultipleListView::setSelectionMode(SelectionMode mode)
{
    QAbstractItemView::SelectionMode view;
    switch (mode) {
    case Single:
        view = QAbstractItemView::SingleSelection;
        break;
    case Multi:
        view = QAbstractItemView::MultiSelection;
        break;
    case Extended:
        view = QAbstractItemView::ExtendedSelection;
        break;
    case NoSelection:
        view = QAbstractItemView::NoSelection;
        break;
    default:
        return;
    }
    m_iconView->setSelectionMode(view);
    m_listView->setSelectionMode(view);
}

int UI_MultipleListView::count() const
{
    return m_iconView->count();
}

UI_MultipleListViewItem* UI_MultipleListView::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return Owner(m_iconView->item(index));
}

UI_MultipleListViewItem* UI_MultipleListView::itemAt(const QPoint& point) const
{
    // The point is in the coordinates of the shown view's viewport, the one viewport() returns.
    if (m_mode == Details)
        return Owner(m_listView->itemAt(point));
    return Owner(m_iconView->itemAt(point));
}

int UI_MultipleListView::index(const UI_MultipleListViewItem* item) const
{
    if (!item)
        return -1;
    // row() gives -1 for an item that is not in the view, the same answer as for nullptr. A sort
    // can change the result, since it moves the icon items.
    return m_iconView->row(item->GetIconViewItem());
}

UI_MultipleListViewItem* UI_MultipleListView::selectedItem() const
{
    // This is the current item, which need not be selected. If the icon view has none, the answer
    // falls through to the current row of the other view.
    if (m_mode != Details)
        if (QListWidgetItem* current = m_iconView->currentItem())
            return Owner(current);
    return Owner(m_listView->currentItem());
}

void UI_MultipleListView::setCurrentItem(UI_MultipleListViewItem* item)
{
    // Both views get the change, so currentChanged may go out twice for one call, once from each.
    // nullptr clears the current item in both.
    m_iconView->setCurrentItem(item ? item->GetIconViewItem() : nullptr);
    m_listView->setCurrentItem(item ? item->GetListViewItem() : nullptr);
}

void UI_MultipleListView::setSelected(UI_MultipleListViewItem* item, bool selected)
{
    if (!item)
        return;
    item->GetIconViewItem()->setSelected(selected);
    item->GetListViewItem()->setSelected(selected);
}

void UI_MultipleListView::clearSelection()
{
    m_iconView->clearSelection();
    m_listView->clearSelection();
}

// The first item is deleted each time, as the rest move up; the loop ends because each deletion
// lowers count().
void UI_MultipleListView::clear()
{
    // Each item takes its view items out of both views.
    while (count() > 0)
        delete itemAt(0);
}

UI_MultipleListViewItem* UI_MultipleListView::findItem(const QString& text, int column,
                                                       Qt::MatchFlags flags) const
{
    // value(0) gives nullptr when nothing matches, and Owner passes it on; of several matches the
    // first one is returned.
    return Owner(m_listView->findItems(text, flags, column).value(0));
}

void UI_MultipleListView::sort(int column, bool ascending)
{
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The icon items compare on column 0 whatever column is given: with column 2 the rows compare
    // on column 2 and the icons still on column 0. Column -1 leaves the icons in their order.
    if (column != -1)
        m_iconView->sortItems(order);
    // ListViewItem reads column and direction from the header while comparing, so the indicator is
    // set before the sort runs.
    m_listView->header()->setSortIndicator(column, order);
    m_listView->sortItems(column, order);
}

void UI_MultipleListView::addColumn(const QString& label, int width)
{
    m_listView->addColumn(label, width);
}

void UI_MultipleListView::setColumnAlignment(int column, int alignment)
{
    m_listView->setColumnAlignment(column, alignment);
}

QWidget* UI_MultipleListView::viewport() const
{
    if (m_mode == Details)
        return m_listView->viewport();
    return m_iconView->viewport();
}

void UI_MultipleListView::onSelectionChanged()
{
    Q_EMIT selectionChanged();
}
void UI_MultipleListView::onSelectionChanged(QListWidgetItem* item)
{
    Q_EMIT selectionChanged(Owner(item));
}
void UI_MultipleListView::onSelectionChanged(QTreeWidgetItem* item)
{
    Q_EMIT selectionChanged(Owner(item));
}
void UI_MultipleListView::onCurrentChanged(QListWidgetItem* current, QListWidgetItem*)
{
    Q_EMIT currentChanged(Owner(current));
}
void UI_MultipleListView::onCurrentChanged(QTreeWidgetItem* item)
{
    Q_EMIT currentChanged(Owner(item));
}
void UI_MultipleListView::onClicked(QListWidgetItem* item)
{
    Q_EMIT clicked(Owner(item));
}
void UI_MultipleListView::onClicked(QTreeWidgetItem* item)
{
    Q_EMIT clicked(Owner(item));
}
void UI_MultipleListView::onPressed(QListWidgetItem* item)
{
    Q_EMIT pressed(Owner(item));
}
void UI_MultipleListView::onPressed(QTreeWidgetItem* item)
{
    Q_EMIT pressed(Owner(item));
}
void UI_MultipleListView::onDoubleClicked(QListWidgetItem* item)
{
    // itemDoubleClicked carries no position, so the cursor's present one is used.
    Q_EMIT doubleClicked(Owner(item), QCursor::pos(), 0);
}
void UI_MultipleListView::onDoubleClicked(QTreeWidgetItem* item, QPoint point, int column)
{
    Q_EMIT doubleClicked(Owner(item), point, column);
}
void UI_MultipleListView::onReturnPressed(QListWidgetItem* item)
{
    Q_EMIT returnPressed(Owner(item));
}
void UI_MultipleListView::onReturnPressed(QTreeWidgetItem* item)
{
    Q_EMIT returnPressed(Owner(item));
}
void UI_MultipleListView::onRightButtonPressed(QListWidgetItem* item, QPoint point)
{
    Q_EMIT rightButtonPressed(Owner(item), point, 0);
}
void UI_MultipleListView::onRightButtonPressed(QTreeWidgetItem* item, QPoint point, int column)
{
    Q_EMIT rightButtonPressed(Owner(item), point, column);
}
void UI_MultipleListView::onMouseButtonPressed(int button, QListWidgetItem* item, QPoint point)
{
    Q_EMIT mouseButtonPressed(button, Owner(item), point, 0);
}
void UI_MultipleListView::onMouseButtonPressed(int button, QTreeWidgetItem* item, QPoint point, int column)
{
    Q_EMIT mouseButtonPressed(button, Owner(item), point, column);
}
void UI_MultipleListView::onContextMenuRequested(QListWidgetItem* item, QPoint point)
{
    // The icon view sends its current item, not the one under the cursor, whereas the rows send
    // the item at the point or nullptr.
    Q_EMIT contextMenuRequested(Owner(item), point, 0);
}
void UI_MultipleListView::onContextMenuRequested(QTreeWidgetItem* item, QPoint point, int column)
{
    Q_EMIT contextMenuRequested(Owner(item), point, column);
}
void UI_MultipleListView::onItemRenamed(QListWidgetItem* item, QString text)
{
    // A name committed in one presentation is the name in the other too.
    UI_MultipleListViewItem* owner = Owner(item);
    // Setting the row's text raises no rename from the list, which reports only changes made by
    // its editor. The comparison avoids writing a text that is already there.
    if (owner && owner->GetListViewItem()->text(0) != text)
        owner->GetListViewItem()->setText(0, text);
    Q_EMIT itemRenamed(owner, 0, text);
}
void UI_MultipleListView::onItemRenamed(QTreeWidgetItem* item, int column, QString text)
{
    UI_MultipleListViewItem* owner = Owner(item);
    // Only column 0 has a counterpart among the icons; a rename in column 2 goes straight to the
    // signal.
    if (owner && column == 0 && owner->GetIconViewItem()->text() != text) {
        // The icon view reports every change of an item as a rename, so without the blocker one
        // edit would send itemRenamed twice. The model's own signals are not blocked, so the icon
        // view still repaints.
        const QSignalBlocker blocker(m_iconView);
        owner->GetIconViewItem()->setText(text);
    }
    Q_EMIT itemRenamed(owner, column, text);
}
