/*
 * Makes one program item out of a pair, an icon view item and a list view item, both created in
 * the constructor and deleted in the destructor. The setters carry a change to both halves, but an
 * icon has no columns, so it takes part for column 0 only. The list view item holds the text of
 * every column and answers text(). Renaming and comparing ask the owner for its mode and use the
 * half that is raised.
 */
#include "UI_MultipleListViewItem.h"

#include "IconView.h"
#include "IconViewItem.h"
#include "ListView.h"
#include "ListViewItem.h"
#include "UI_MultipleListView.h"

UI_MultipleListViewItem::UI_MultipleListViewItem(UI_MultipleListView* owner)
    : m_iconItem(new IconViewItem(owner ? owner->GetIconView() : nullptr, this)),
      m_listItem(new ListViewItem(owner ? owner->GetListView() : nullptr, this)), m_owner(owner)
{
}

UI_MultipleListViewItem::~UI_MultipleListViewItem()
{
    // Each view item leaves its view as it goes.
    delete m_iconItem;
    delete m_listItem;
}

void UI_MultipleListViewItem::setText(int column, const QString& text)
{
    if (column == 0)
        m_iconItem->setText(text);
    m_listItem->setText(column, text);
    // The alignment is read from the list view at each call, so without an owner the text keeps
    // the alignment the item already has.
    if (m_owner)
        m_listItem->setTextAlignment(column, Qt::Alignment(m_owner->GetListView()->columnAlignment(column)));
}

QString UI_MultipleListViewItem::text(int column) const
{
    return m_listItem->text(column);
}

void UI_MultipleListViewItem::setPixmaps(const QPixmap& small, const QPixmap& large)
{
    m_small = small.copy();
    m_large = large.copy();
    updateIconViewIcon();
    m_listItem->setIcon(0, QIcon(m_small));
}

void UI_MultipleListViewItem::updateIconViewIcon()
{
    // By the mode the icons were last chosen for, not the raised one: set in
    // the details, a pixmap must still be the large one when the icons return.
    const bool large = m_owner && m_owner->iconMode() == UI_MultipleListView::Icons;
    m_iconItem->setIcon(QIcon(large ? m_large : m_small));
}

void UI_MultipleListViewItem::setDragEnabled(bool enabled)
{
    m_iconItem->setFlags(m_iconItem->flags().setFlag(Qt::ItemIsDragEnabled, enabled));
    m_listItem->setFlags(m_listItem->flags().setFlag(Qt::ItemIsDragEnabled, enabled));
}

void UI_MultipleListViewItem::setRenameEnabled(int column, bool enabled)
{
    if (column == 0)
        m_iconItem->setFlags(m_iconItem->flags().setFlag(Qt::ItemIsEditable, enabled));
    m_listItem->SetRenameEnabled(column, enabled);
}

void UI_MultipleListViewItem::rename(int column)
{
    if (!m_owner)
        return;
    // The icon views show just the text of column 0, so outside the details a rename of another
    // column does nothing.
    if (m_owner->mode() == UI_MultipleListView::Details) {
        m_owner->GetListView()->editItem(m_listItem, column);
    } else if (column == 0) {
        m_owner->GetIconView()->StartEditing(m_iconItem);
    }
}

int UI_MultipleListViewItem::compare(const UI_MultipleListViewItem* other, int column, bool) const
{
    // Without an owner there is no mode to pick a text by, so the items count as equal. The sort
    // direction is ignored: the result is the same for both.
    if (!other || !m_owner)
        return 0;
    switch (m_owner->mode()) {
    case UI_MultipleListView::Icons:
    case UI_MultipleListView::CompactList:
        return m_iconItem->text().localeAwareCompare(other->m_iconItem->text());
    case UI_MultipleListView::Details:
        return m_listItem->text(column).localeAwareCompare(other->m_listItem->text(column));
    }
    return 0;
}
