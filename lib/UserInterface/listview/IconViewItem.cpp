/*
 * Icon items sort by their owner's comparison on column 0, or by Qt's own order without an owner.
 */
#include "IconViewItem.h"

#include "UI_MultipleListViewItem.h"

bool IconViewItem::operator<(const QListWidgetItem& other) const
{
    if (!m_owner)
        return QListWidgetItem::operator<(other);
    return m_owner->compare(OwnerOf(&other), 0, true) < 0;
}
