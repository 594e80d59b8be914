#pragma once
// One list shown in one of three presentations the user switches between:
// large icons on a grid, a compact list of small icons with names, and rows
// with columns. Both underlying views hold every item at all times, so the
// items, the selection, the current item and the texts carry over from one
// presentation to the other; the program sees only UI_MultipleListViewItems
// and one set of signals, whichever view is raised.

#include <QPoint>
#include <QStackedWidget>

class IconView;
class ListView;
class QDrag;
class QListWidgetItem;
class QTreeWidgetItem;
class UI_MultipleListViewItem;

class UI_MultipleListView : public QStackedWidget
{
    Q_OBJECT
public:
    enum Mode { Icons = 0, CompactList = 1, Details = 2 };
    enum SelectionMode { Single = 0, Multi = 1, Extended = 2, NoSelection = 3 };

    UI_MultipleListView(QWidget* parent, const char* name = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());
    // Deletes every item, first to last, before the views go.
    ~UI_MultipleListView() override;

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // The mode for which the icon view's icons were last chosen.
    Mode iconMode() const { return m_iconMode; }
    void setSelectionMode(SelectionMode mode);

    int count() const;
    UI_MultipleListViewItem* itemAt(int index) const;
    // The item under a point of the raised view's viewport.
    UI_MultipleListViewItem* itemAt(const QPoint& point) const;
    int index(const UI_MultipleListViewItem* item) const;
    UI_MultipleListViewItem* selectedItem() const;
    void setCurrentItem(UI_MultipleListViewItem* item);
    void setSelected(UI_MultipleListViewItem* item, bool selected);
    void clearSelection();
    // Deletes every item.
    void clear();
    UI_MultipleListViewItem* findItem(const QString& text, int column,
                                      Qt::MatchFlags flags = Qt::MatchExactly) const;
    void sort(int column, bool ascending);
    void addColumn(const QString& label, int width = -1);
    void setColumnAlignment(int column, int alignment);
    QWidget* viewport() const;

    IconView* GetIconView() const { return m_iconView; }
    ListView* GetListView() const { return m_listView; }

    // The drag payload of the detail view; none here.
    virtual QDrag* dragObject() { return nullptr; }
    // The drag of the icon views; nothing here.
    virtual void startDrag(Qt::DropActions) {}

Q_SIGNALS:
    void horizontalSliderPressed();
    void horizontalSliderReleased();
    void verticalSliderPressed();
    void verticalSliderReleased();
    void selectionChanged();
    void selectionChanged(UI_MultipleListViewItem* item);
    void currentChanged(UI_MultipleListViewItem* item);
    void clicked(UI_MultipleListViewItem* item);
    void pressed(UI_MultipleListViewItem* item);
    void doubleClicked(UI_MultipleListViewItem* item, QPoint point, int column);
    void returnPressed(UI_MultipleListViewItem* item);
    void rightButtonPressed(UI_MultipleListViewItem* item, QPoint point, int column);
    void mouseButtonPressed(int button, UI_MultipleListViewItem* item, QPoint point, int column);
    void contextMenuRequested(UI_MultipleListViewItem* item, QPoint point, int column);
    void onItem(UI_MultipleListViewItem* item);
    void itemRenamed(UI_MultipleListViewItem* item, int column, QString text);
    void modeChanged(UI_MultipleListView::Mode mode);
    void onViewport();

protected Q_SLOTS:
    void onSelectionChanged();
    void onSelectionChanged(QListWidgetItem* item);
    void onSelectionChanged(QTreeWidgetItem* item);
    void onCurrentChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onCurrentChanged(QTreeWidgetItem* item);
    void onClicked(QListWidgetItem* item);
    void onClicked(QTreeWidgetItem* item);
    void onPressed(QListWidgetItem* item);
    void onPressed(QTreeWidgetItem* item);
    void onDoubleClicked(QListWidgetItem* item);
    void onDoubleClicked(QTreeWidgetItem* item, QPoint point, int column);
    void onReturnPressed(QListWidgetItem* item);
    void onReturnPressed(QTreeWidgetItem* item);
    void onRightButtonPressed(QListWidgetItem* item, QPoint point);
    void onRightButtonPressed(QTreeWidgetItem* item, QPoint point, int column);
    void onMouseButtonPressed(int button, QListWidgetItem* item, QPoint point);
    void onMouseButtonPressed(int button, QTreeWidgetItem* item, QPoint point, int column);
    void onContextMenuRequested(QListWidgetItem* item, QPoint point);
    void onContextMenuRequested(QTreeWidgetItem* item, QPoint point, int column);
    void onItemRenamed(QListWidgetItem* item, QString text);
    void onItemRenamed(QTreeWidgetItem* item, int column, QString text);

private:
    void ConnectViews();

    IconView* m_iconView;
    ListView* m_listView;
    Mode m_mode = Icons;
    Mode m_iconMode = Icons;
};
