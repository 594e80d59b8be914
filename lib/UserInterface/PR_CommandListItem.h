#pragma once
// An entry of the shortcut page's command list: shows an action's text and
// carries its action id.

#include <QListWidgetItem>

class PR_CommandListItem : public QListWidgetItem
{
public:
    // The dialog passes no list and inserts the item itself.
    PR_CommandListItem(QListWidget* list, const QString& id, const QString& text);

    const QString& GetId() const { return m_id; }

private:
    QString m_id;
};
