/*
 * Passes text and list to QListWidgetItem and stores the action id.
 */
#include "PR_CommandListItem.h"

PR_CommandListItem::PR_CommandListItem(QListWidget* list, const QString& id, const QString& text)
    : QListWidgetItem(text, list), m_id(id)
{
}
