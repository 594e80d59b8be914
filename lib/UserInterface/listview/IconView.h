#pragma once
// The icon and compact-list presentations of a UI_MultipleListView. Beside
// the list widget's own signals it reports presses, Return and context menus
// with the item that was current before the event, renames an item by a
// slow second click or the edit key, keeps Return to its editor while
// renaming, and leaves drags to its owner.

#include <QListWidget>
#include <QTimer>

class GUT_CmdUI;

class IconView : public QListWidget
{
    Q_OBJECT
public:
    // The pause between the second click on the selected item and the editor.
    static constexpr int kRenameDelayMs = 850;

    explicit IconView(QWidget* parent);

    bool IsEditing() const { return m_editing; }
    bool IsRenamePending() const { return m_renamePending; }
    bool IsRenameScheduled() const { return m_renameTimer.isActive(); }
    QListWidgetItem* GetLastSelectedItem() const { return m_lastSelected; }
    // Marks the view as editing and opens the editor on item.
    void StartEditing(QListWidgetItem* item);

Q_SIGNALS:
    void contextMenuRequested(QListWidgetItem* item, QPoint globalPos);
    void returnPressed(QListWidgetItem* item);
    void rightButtonPressed(QListWidgetItem* item, QPoint globalPos);
    void mouseButtonPressed(int button, QListWidgetItem* item, QPoint globalPos);
    void itemRenamed(QListWidgetItem* item, QString text);

public Q_SLOTS:
    void selectAll() override;
    void updateSelectAll(GUT_CmdUI* cmdUI);
    void OnStartRename();

protected Q_SLOTS:
    void onItemChange(QListWidgetItem* item);
    void onAddItem(QModelIndex, int, int) {}
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QListWidgetItem* SingleSelectedItem() const;
    void UpdateLastSelected();

    bool m_editing = false;
    bool m_renamePending = false;
    QListWidgetItem* m_lastSelected = nullptr;
    QTimer m_renameTimer;
};
