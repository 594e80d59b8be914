#pragma once
// A list whose items the user reorders by dragging them within the list. The
// list only reports the move (ItemMoved); its owner moves the item in its
// model and here, usually with MoveItem. A marker shows where the item would
// land while the drag runs.

#include <QDrag>
#include <QListWidget>

class QMimeData;

class UI_DragListBox : public QListWidget
{
    Q_OBJECT
public:
    // The payload of a drag within one list: the dragged item's index.
    class DragObject : public QDrag
    {
    public:
        static const QString MIME_TYPE;

        DragObject(int index, QWidget* dragSource, const char* name);

        static bool canDecode(const QMimeData* data);
        // False unless the data of the type is exactly four bytes long.
        static bool decode(const QMimeData* data, int& index);
    };

    UI_DragListBox(QWidget* parent, const char* name, Qt::WindowFlags flags = {});

    // Moves the item at src so that it lands before the item that was at dest
    // (last when dest is the count); dest becomes the item's new index.
    void MoveItem(int src, int& dest);

    int GetDropRow() const { return m_dropRow; }
    int GetDropColumn() const { return m_dropColumn; }
    bool IsDragging() const { return m_dragging; }

Q_SIGNALS:
    void ItemMoved(int i_src, int i_dest);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Where a drag comes from (the toolkit's drag source).
    virtual QObject* DragSourceOf(const QDropEvent* event) const;

private:
    // Items side by side in one row rather than stacked in one column.
    bool HasFixedRows() const;
    int RowCount() const;
    void SetDropCell(int row, int column);
    bool IsOwnDrag(const QDropEvent* event) const;

    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_dropRow = -1;
    int m_dropColumn = -1;
};
