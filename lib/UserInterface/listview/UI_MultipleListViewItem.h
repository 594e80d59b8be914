#pragma once
// One item of a UI_MultipleListView: it owns an item of each presentation
// and keeps their texts, pixmaps and flags together, so the program sees one
// item whichever presentation is raised.

#include <QPixmap>
#include <QString>

class IconViewItem;
class ListViewItem;
class UI_MultipleListView;

class UI_MultipleListViewItem
{
public:
    // Without an owner both view items exist outside any view.
    explicit UI_MultipleListViewItem(UI_MultipleListView* owner);
    virtual ~UI_MultipleListViewItem();
    UI_MultipleListViewItem(const UI_MultipleListViewItem&) = delete;
    UI_MultipleListViewItem& operator=(const UI_MultipleListViewItem&) = delete;

    // Negative, zero or positive, as this item sorts before, with or after
    // other; subclasses sort by their own criteria.
    virtual int compare(const UI_MultipleListViewItem* other, int column, bool ascending) const;

    void setText(int column, const QString& text);
    QString text(int column) const;
    // Keeps copies: the small one for the compact list and the details, the
    // large one for the icons.
    void setPixmaps(const QPixmap& small, const QPixmap& large);
    const QPixmap& smallPixmap() const { return m_small; }
    const QPixmap& largePixmap() const { return m_large; }
    void updateIconViewIcon();
    void setDragEnabled(bool enabled);
    void setRenameEnabled(int column, bool enabled);
    void rename(int column);

    UI_MultipleListView* parent() const { return m_owner; }
    IconViewItem* GetIconViewItem() const { return m_iconItem; }
    ListViewItem* GetListViewItem() const { return m_listItem; }

private:
    QPixmap m_small;
    QPixmap m_large;
    IconViewItem* m_iconItem;
    ListViewItem* m_listItem;
    UI_MultipleListView* m_owner;
};
