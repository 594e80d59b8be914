#pragma once
// The list of the project's pens in the pen editor: one 16-pixel row per pen
// with its preview, sizes, smoothing, name and the brush and eraser marks.
// A double click gives the pen a new name in place; a name another pen has
// (in any case) is refused.

#include <QListWidget>
#include <QListWidgetItem>
#include <QStyledItemDelegate>

class CAnimationSetObj;
class CPenStyle;
class CPenStyleList;
class CPenSizeListBox;
class GUT_LineEdit;
class UT_String;
class UT_UndoRedoManager;

// One row. It holds no pen: it draws the list's pen at its own row.
class PenListBoxItem : public QListWidgetItem
{
public:
    static constexpr int kHeight = 16;

    explicit PenListBoxItem(CPenSizeListBox* box);

    // Draws the row into its rectangle (y 0 to 14 in the painter's frame).
    void paint(QPainter* painter, const QStyleOptionViewItem& option) const;
    // The columns of a row rectangle.
    static void GetRect(const QRect& item, QRect& name, QRect& minimum, QRect& maximum, QRect& smoothing,
                        QRect& preview, QRect& brushMarker, QRect& eraserMarker);

private:
    CPenSizeListBox* m_box;
};

class CPenSizeListBox : public QListWidget
{
    Q_OBJECT
public:
    CPenSizeListBox(QWidget* parent, const char* name);

    // Makes one row per pen (none without a list). Neither is owned.
    void SetWorkingDoc(CPenStyleList* list, UT_UndoRedoManager* undo);
    // The project whose current scene a rename's command keeps.
    void SetProject(CAnimationSetObj* project) { m_project = project; }
    CPenStyleList* GetList() const { return m_list; }
    // A negative index gives pen 0; null without such a pen.
    CPenStyle* GetPenStyle(int index) const;
    // Whether a pen other than `pen` has the name, in any case.
    bool CheckNameExist(const UT_String& name, const CPenStyle* pen) const;
    void OnAdd(const CPenStyle& pen, int index);
    void OnRemove(int index);
    void StartEdit();
    // The row being renamed, -1 for none.
    int GetEditedIndex() const { return m_editedIndex; }
    GUT_LineEdit* GetRenameField() const { return m_renameField; }

public Q_SLOTS:
    void OnNewName();
    void OnDoubleClickItem(QListWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void EndEdit();

    CPenStyleList* m_list = nullptr;
    GUT_LineEdit* m_renameField = nullptr;
    int m_editedIndex = -1;
    UT_UndoRedoManager* m_undo = nullptr;
    CAnimationSetObj* m_project = nullptr;
    bool m_inNewName = false;
};

// Paints the rows through their items and gives them their height.
class PenListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit PenListBoxDelegate(CPenSizeListBox* box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CPenSizeListBox* m_box;
};
