#pragma once
// The detail presentation of a UI_MultipleListView: rows with columns. It
// reports its items' clicks, presses, renames and context menus the way the
// program's lists expect (a context menu over empty space has no item), keeps
// Return to its editor while renaming, and takes its drag payload from its
// owner.

#include <QTreeWidget>

#include <map>

class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent);

    void addColumn(const QString& label, int width);
    void setColumnAlignment(int column, int alignment);
    int columnAlignment(int column) const;
    bool IsRenaming() const { return m_renaming; }

Q_SIGNALS:
    void selectionChanged();
    void selectionChanged(QTreeWidgetItem* item);
    void currentChanged(QTreeWidgetItem* item);
    void clicked(QTreeWidgetItem* item);
    void pressed(QTreeWidgetItem* item);
    void doubleClicked(QTreeWidgetItem* item, QPoint globalPos, int column);
    void returnPressed(QTreeWidgetItem* item);
    void rightButtonPressed(QTreeWidgetItem* item, QPoint globalPos, int column);
    void mouseButtonPressed(int button, QTreeWidgetItem* item, QPoint globalPos, int column);
    void contextMenuRequested(QTreeWidgetItem* item, QPoint globalPos, int column);
    void onViewport();
    void itemRenamed(QTreeWidgetItem* item, int column, QString text);
    void horizontalSliderPressed();
    void horizontalSliderReleased();
    void verticalSliderPressed();
    void verticalSliderReleased();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    int ColumnAt(const QPoint& viewportPos) const;

    std::map<int, int> m_alignments;
    bool m_renaming = false;
    bool m_committing = false;
};
