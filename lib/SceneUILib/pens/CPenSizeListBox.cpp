/*
 * Draws the pen rows and renames pens in place. The rows hold no pen data: painting asks the box
 * for the list's pen at the row's index, so rows and pens must stay in the same number and order,
 * which SetWorkingDoc, OnAdd and OnRemove see to. A rename opens one shared text field over the
 * name column, and Return, loss of focus or a change of row all end in OnNewName. That checks the
 * name and changes the pen through an undoable command, not directly.
 */
#include "CPenSizeListBox.h"

#include "CPenStyleList.h"
#include "DC_Command.h"
#include "GR_PenStyleManager.h"
#include "GTL_BrushShapePreview.h"
#include "GUT_LineEdit.h"
#include "PenStyleCommand.h"
#include "RM_Image.h"
#include "SUI_PanelSupport.h"
#include "UT_ColorMath.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_Rect.h"
#include "UT_UndoRedoManager.h"

#include <QPainter>
#include <QScrollBar>

PenListBoxItem::PenListBoxItem(CPenSizeListBox* box) : m_box(box)
{
    setSizeHint(QSize(box->viewport()->width(), kHeight));
}

// Adjoining columns, with the name taking what width is left. For a rectangle 300 wide and 15 high
// at 0, 0: preview 4 to 33, minimum 38 to 62, maximum 63 to 87, smoothing 88 to 112, name 113 to
// 265, brush mark 266 to 280, eraser mark 281 to 295. The preview alone is taller than the row,
// from y -7 to 21. Painting and the rename field both take their columns from here, so they move
// together.
void PenListBoxItem::GetRect(const QRect& item, QRect& name, QRect& minimum, QRect& maximum, QRect& smoothing,
                             QRect& preview, QRect& brushMarker, QRect& eraserMarker)
{
    const int h = item.height();
    const int w = item.width();
    const int left = item.left();
    auto column = [&](int from, int to) {
        return QRect(QPoint(left + from, item.top()), QPoint(left + to, item.bottom()));
    };
    preview = QRect(QPoint(left + 4, item.top() - h / 2), QPoint(left + 2 * h + 3, item.bottom() + h / 2));
    minimum = column(2 * (h - 1) + 10, 2 * (h - 1) + 34);
    maximum = column(2 * (h - 1) + 35, 2 * (h - 1) + 59);
    smoothing = column(2 * (h - 1) + 60, 2 * (h - 1) + 84);
    name = column(2 * (h - 1) + 85, w - 2 * h - 5);
    brushMarker = column(w - 2 * h - 4, w - h - 5);
    eraserMarker = column(w - h - 4, w - 5);
}

void PenListBoxItem::paint(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const int row = m_box->row(this);
    const CPenStyle* pen = m_box->GetPenStyle(row);
    if (!pen)
        return;
    // One pixel less than the row, so that the grey line drawn at bottom() + 1 falls on y 15,
    // still inside the 16 pixels.
    const QRect item(0, 0, m_box->viewport()->width(), kHeight - 1);
    QRect name, minimum, maximum, smoothing, preview, brush, eraser;
    GetRect(item, name, minimum, maximum, smoothing, preview, brush, eraser);

    const QPalette& colours = m_box->palette();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (selected)
        painter->fillRect(item, colours.color(QPalette::Highlight));
    const QColor text = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->setPen(text);
    if (m_box->currentRow() == row)
        painter->drawRect(item.adjusted(0, 0, -1, -1));

    // The preview in the two greys derived from (170, 170, 170).
    unsigned long first = 0, second = 0;
    ExtractTwoGrayIntensity(0xAAAAAA, first, second);
    {
        painter->save();
        // The preview area reaches above and below the row; without the clip a thick pen would
        // paint over its neighbours.
        painter->setClipRect(item);
        UT_Rect area(preview.left(), preview.top(), preview.right(), preview.bottom());
        GTL_DrawPenPreview(*painter, *pen, area, first, second);
        painter->restore();
    }
    painter->setPen(text);
    const auto number = [&](const QRect& column, unsigned value) {
        painter->drawText(column, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                          QString::number(value));
    };
    number(minimum, pen->GetMinimumSize());
    number(maximum, pen->GetMaximumSize());
    number(smoothing, pen->GetSmoothing());
    painter->drawText(name.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      pen->GetName().ToQString());
    if (GR_GlobalPenStyleManager.isBrushPenStyle(*pen))
        painter->drawPixmap(brush.topLeft(), RM_LoadPixmap(UT_String("icons/brush_penstyle.png")));
    if (GR_GlobalPenStyleManager.isEraserPenStyle(*pen))
        painter->drawPixmap(eraser.topLeft(), RM_LoadPixmap(UT_String("icons/eraser_penstyle.png")));

    painter->setPen(QColor(128, 128, 128));
    const int below = item.bottom() + 1;
    painter->drawLine(item.left(), item.top(), item.left(), below);
    painter->drawLine(item.left(), below, item.right(), below);
    painter->drawLine(item.right(), item.top(), item.right(), below);
    for (const QRect* column : {&minimum, &maximum, &smoothing, &name})
        painter->drawLine(column->left(), item.top(), column->left(), below);
}

// The item draws from y 0, so the painter is moved to the row's top first: with nothing scrolled,
// the third row is drawn 32 pixels down. Restoring the painter keeps the shift from adding up over
// the rows.
void PenListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const auto* item = static_cast<const PenListBoxItem*>(m_box->item(index.row()));
    if (!item)
        return;
    painter->save();
    painter->translate(0, option.rect.top());
    item->paint(painter, option);
    painter->restore();
}

QSize PenListBoxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(m_box->viewport()->width(), PenListBoxItem::kHeight);
}

CPenSizeListBox::CPenSizeListBox(QWidget* parent, const char* name) : QListWidget(parent)
{
    setObjectName(QString::fromUtf8(name));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new PenListBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A change of row commits an open rename; with none open the slot returns at once. Connected
    // here, it runs before slots that others connect to the same signal later, so the rename is
    // done before they read the new row.
    connect(this, &QListWidget::currentRowChanged, this, &CPenSizeListBox::OnNewName);
    connect(this, &QListWidget::itemDoubleClicked, this, &CPenSizeListBox::OnDoubleClickItem);
}

void CPenSizeListBox::SetWorkingDoc(CPenStyleList* list, UT_UndoRedoManager* undo)
{
    // An open rename is dropped, not committed, since its row index belongs to the old list.
    EndEdit();
    {
        // Clearing changes the current row; blocked, it doesn't reach the listeners while rows and
        // pens are out of step.
        const QSignalBlocker blocker(this);
        clear();
    }
    m_list = list;
    m_undo = undo;
    if (!list)
        return;
    const QSignalBlocker blocker(this);
    for (unsigned int i = 0; i < list->Size(); ++i)
        addItem(new PenListBoxItem(this));
}

CPenStyle* CPenSizeListBox::GetPenStyle(int index) const
{
    if (!m_list)
        return nullptr;
    return m_list->GetPen(index < 0 ? 0u : static_cast<unsigned int>(index));
}

// The pen to leave out is recognised by its address, so it must be the list's own object; a copy
// would clash with its original. With pens Ink and Brush, Brush can't become "ink", but Ink can.
bool CPenSizeListBox::CheckNameExist(const UT_String& name, const CPenStyle* pen) const
{
    if (!m_list)
        return false;
    for (auto it = m_list->Begin(); it != m_list->End(); ++it)
        if (it->get() != pen && UT_CompareNoCase((*it)->GetName(), name) == 0)
            return true;
    return false;
}

void CPenSizeListBox::OnAdd(const CPenStyle&, int index)
{
    EndEdit();
    const QSignalBlocker blocker(this);
    insertItem(index, new PenListBoxItem(this));
}

// takeItem hands the row over to the caller, hence the delete. The row before it becomes current:
// removing row 3 selects 2, removing row 0 selects the new row 0. Signals are blocked, so the
// caller has to bring its own state up to date.
void CPenSizeListBox::OnRemove(int index)
{
    EndEdit();
    const QSignalBlocker blocker(this);
    delete takeItem(index);
    if (count() > 0)
        setCurrentRow(std::max(0, index - 1));
}

void CPenSizeListBox::EndEdit()
{
    // Cleared before hiding: a focused field loses its focus when hidden, and OnNewName, called
    // for that, must find no rename open.
    m_editedIndex = -1;
    if (m_renameField)
        m_renameField->hide();
}

void CPenSizeListBox::OnDoubleClickItem(QListWidgetItem*)
{
    StartEdit();
}

void CPenSizeListBox::StartEdit()
{
    const CPenStyle* pen = m_list ? GetPenStyle(currentRow()) : nullptr;
    // The row needs its own test, as GetPenStyle turns -1 into pen 0 and would open that pen
    // without a selection.
    if (!pen || currentRow() < 0)
        return;
    m_editedIndex = currentRow();
    // Made at the first rename and reused after that. As a child of the viewport it shares the
    // coordinates of visualItemRect.
    if (!m_renameField) {
        m_renameField = new GUT_LineEdit(viewport(), QStringLiteral("penNameField"));
        connect(m_renameField, &QLineEdit::returnPressed, this, &CPenSizeListBox::OnNewName);
        connect(m_renameField, &GUT_LineEdit::lostFocus, this, &CPenSizeListBox::OnNewName);
    }
    QRect item = visualItemRect(currentItem());
    item.setLeft(0);
    item.setWidth(viewport()->width());
    QRect name, minimum, maximum, smoothing, preview, brush, eraser;
    PenListBoxItem::GetRect(item, name, minimum, maximum, smoothing, preview, brush, eraser);
    m_renameField->setGeometry(name.adjusted(2, 2, 1, 1));
    m_renameField->setText(pen->GetName().ToQString());
    m_renameField->show();
    m_renameField->setFocus();
    m_renameField->selectAll();
}

// The flag stops a nested call: the warning box takes the focus from the field, and the command
// may change the row, and both lead back here. After a refused name the row is selected again and
// the field reopens with the pen's present name, so the typed text is lost.
void CPenSizeListBox::OnNewName()
{
    if (m_editedIndex < 0 || !m_renameField || m_inNewName)
        return;
    m_inNewName = true;
    const int index = m_editedIndex;
    CPenStyle* pen = GetPenStyle(index);
    const UT_String typed(m_renameField->text());
    if (pen && CheckNameExist(typed, pen)) {
        UT_WarningMessage(UT_LoadString("IDS_NAME_ALREADY_EXIST"));
        m_inNewName = false;
        const QSignalBlocker blocker(this);
        setCurrentRow(index);
        StartEdit();
        return;
    }
    EndEdit();
    // At a selection change the editor, told of the rename, selects the
    // renamed pen again; the pen chosen stays chosen.
    const int chosen = currentRow();
    if (pen && m_undo) {
        // The new name goes into a copy, and the list's pen is left to the command. Without an
        // undo manager nothing is renamed.
        CPenStyle renamed = *pen;
        renamed.SetName(typed);
        PenStyleCommand command(renamed, m_list, PenStyleCommand::eRenamePen, index,
                                SUI_Panel::CurrentScene(m_project), 0);
        DC_ExecuteAndAddUndo(command, *m_undo, UT_LoadString("IDS_ZQV_RENAME_PEN_COMMAND"));
    }
    if (currentRow() != chosen) {
        const QSignalBlocker blocker(this);
        setCurrentRow(chosen);
    }
    viewport()->update();
    m_inNewName = false;
}

void CPenSizeListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // The rows' own size hints carry the viewport width, so they're renewed whenever it changes.
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(viewport()->width(), PenListBoxItem::kHeight));
}
