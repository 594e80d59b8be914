#pragma once
// The element list beside the exposure grid: every element the dope sheet
// can show, hidden ones too, in composition order, each with its visibility
// box. Clicks and drags raise grid events; the controller fills the list.

#include "DS_PallixGrid.h"

#include <QListWidget>
#include <QStyledItemDelegate>

class DS_DopeSheetGrid;

class DS_ElementListItem : public QListWidgetItem
{
public:
    DS_ElementListItem(int nodeIndex, const QString& name, bool visible);
    int GetNodeIndex() const { return m_node; }
    const QString& GetName() const { return m_name; }
    bool IsVisible() const { return m_visible; }
    // Whether a point of the list's viewport lies in the item's box.
    bool OnVisibilityPixmap(const QListWidget* list, const QPoint& viewportPoint) const;
    static QRect CheckBoxRect(const QWidget* list, const QRect& itemRect);

private:
    int m_node;
    QString m_name;
    bool m_visible;
};

class CZQVListBox : public QListWidget, public DS_PallixGridObservable
{
    Q_OBJECT
public:
    CZQVListBox(bool, DS_DopeSheetGrid* grid, QWidget* parent = nullptr);

    // Adds a row at the top: the controller adds from the last node on.
    void AddLevel(int nodeIndex, const UT_String& name, bool visible);
    void Clear() { clear(); }
    int GetVisibleLevelCount() const;
    DS_ElementListItem* GetElementItem(int row) const;
    // The drop mark while a row is dragged: the row it goes before (the row
    // count: after the last), or -1 when the move is refused or no drag runs.
    int GetDropMark() const { return m_mark; }

public Q_SLOTS:
    void OnItemMoved(int from, int to);
    void OnClicked(QListWidgetItem* item, const QPoint& viewportPoint);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The dragged row and drop place mapped to the grid's columns.
    bool MoveToNodes(int from, int to, int& fromNode, int& toNode) const;
    int DropPlace(const QPoint& viewportPoint) const;

    DS_DopeSheetGrid* m_grid;
    int m_mark = -1;
};

class DS_ElementListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
