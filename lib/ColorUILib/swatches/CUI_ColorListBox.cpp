/*
 * Keeps a list of rows in step with one palette and turns drags and in-place renames into palette
 * changes with undo commands. Row i and m_colorIds[i] belong together, and colours are looked up
 * by that id rather than through the row. SetPalette rebuilds the rows, also after a drop. The
 * name editor is shared by all rows; m_editIndex names the row being renamed and is -1 when a
 * commit must do nothing.
 */
#include "CUI_ColorListBox.h"

#include "CM_PaletteList.h"
#include "CUI_CurrentScene.h"
#include "CUI_DragColorCommand.h"
#include "CUI_EditColorCommand.h"
#include "ColorListBoxItem.h"
#include "GUT_LineEdit.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "signalBlockerHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Rows paint themselves; the delegate only places the painter and sizes cells.
class ColorListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit ColorListBoxDelegate(CUI_ColorListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cast relies on Add putting nothing but ColorListBoxItem rows into the list.
        const auto* row = static_cast<const ColorListBoxItem*>(m_list->item(index.row()));
        if (!row)
            return;
        painter->save();
        // Rows paint from their own top left corner, so the origin is moved to the cell and
        // restored afterwards.
        painter->translate(option.rect.topLeft());
        row->paint(painter, option.state & QStyle::State_Selected, index.row() == m_list->currentRow());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const auto* row = static_cast<const ColorListBoxItem*>(m_list->item(index.row()));
        return row ? QSize(row->width(), row->height()) : QSize();
    }

private:
    CUI_ColorListBox* m_list;
};

const CM_ColorId_t kNone(-1);

} // namespace

CUI_ColorListBox::CUI_ColorListBox(QWidget* parent, const char* name) : UI_DragListBox(parent, name)
{
    setItemDelegate(new ColorListBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view may then measure one row and use its size for the others, so rows must not differ
    // in size.
    setUniformItemSizes(true);
    setSpacing(0);
    ShowText(true);
    connect(this, &UI_DragListBox::ItemMoved, this, &CUI_ColorListBox::Dropped);
    connect(this, &QListWidget::itemSelectionChanged, this, &CUI_ColorListBox::OnListSelectionChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT doubleClicked(); });
}

void CUI_ColorListBox::SetPalette(CM_PaletteList* list, const CM_ColorId_t& palette)
{
    m_paletteList = list;
    m_palette = list ? list->GetPalette(palette) : nullptr;
    // Done before the test below, so a null list or an unknown palette leaves the box empty rather
    // than showing old rows.
    UnloadColor();
    if (!m_palette)
        return;
    // Skipping corrected colours makes rows and palette positions differ: with entries A,
    // corrected B and C, C is row 1 but palette position 2.
    for (const CM_BaseColorObj* entry : m_palette->GetEntries())
        if (!entry->IsCorrection())
            Add(entry);
}

void CUI_ColorListBox::UnloadColor()
{
    HideEditor();
    // Without the blocker, clearing could report a selection change while m_colorIds still holds
    // the old ids.
    const signalBlockerHelper<QListWidget> blocker(this);
    clear();
    m_colorIds.clear();
}

int CUI_ColorListBox::Add(const CM_BaseColorObj* colour)
{
    HideEditor();
    addItem(new ColorListBoxItem(this));
    m_colorIds.push_back(colour->m_id);
    return GetNumItems() - 1;
}

void CUI_ColorListBox::RemoveItem(int index)
{
    HideEditor();
    if (index < 0 || index >= GetNumItems())
        return;
    // takeItem hands the item over to the caller, so it is deleted here; the id at the same index
    // goes with it to keep both lists aligned.
    delete takeItem(index);
    m_colorIds.erase(m_colorIds.begin() + index);
}

int CUI_ColorListBox::GetIndex(const CM_ColorId_t& id) const
{
    for (int i = 0; i < GetNumItems(); ++i)
        if (m_colorIds[static_cast<std::size_t>(i)] == id)
            return i;
    return -1;
}

CM_ColorId_t CUI_ColorListBox::GetColorID(int index) const
{
    if (index < 0 || index >= GetNumItems())
        return kNone;
    return m_colorIds[static_cast<std::size_t>(index)];
}

CM_ColorId_t CUI_ColorListBox::GetCurrentColorID() const
{
    return GetColorID(currentRow());
}

void CUI_ColorListBox::ShowText(bool show)
{
    m_showText = show;
    setFlow(QListView::TopToBottom);
    // Hidden names: 16-pixel cells fill the height, column after column.
    setWrapping(!show);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    doItemsLayout();
    viewport()->update();
}

void CUI_ColorListBox::resizeEvent(QResizeEvent* event)
{
    UI_DragListBox::resizeEvent(event);
    // Rows as wide as the list follow its width.
    if (m_showText)
        doItemsLayout();
}

void CUI_ColorListBox::StartEdit()
{
    m_editIndex = currentRow();
    if (m_editIndex < 0 || m_editIndex >= GetNumItems() || !m_paletteList) {
        m_editIndex = -1;
        return;
    }
    // The editor is made on first use and then kept. As a child of the viewport it shares the
    // coordinates that visualItemRect returns.
    if (!m_nameEditor) {
        m_nameEditor = new GUT_LineEdit(viewport(), QStringLiteral("colorNameEditor"));
        connect(m_nameEditor, &QLineEdit::editingFinished, this, &CUI_ColorListBox::OnColorNewName);
    }
    const QRect rect = visualItemRect(item(m_editIndex));
    m_nameEditor->setGeometry(QRect(QPoint(rect.left() + 18, rect.top() + 2),
                                    QPoint(rect.left() + viewport()->width() + 1, rect.bottom() + 1)));
    const CM_StylizedColor colour = m_paletteList->GetRealColor(CUI_CurrentScene(), GetColorID(m_editIndex));
    m_nameEditor->setText(colour.m_color ? colour.m_color->m_name.ToQString() : QString());
    m_nameEditor->show();
    m_nameEditor->setFocus();
    m_nameEditor->selectAll();
}

void CUI_ColorListBox::OnColorNewName()
{
    // Reached from the editor and from each selection change, so having no edit open is an
    // ordinary case.
    if (m_editIndex < 0 || m_editIndex >= GetNumItems() || !m_nameEditor) {
        HideEditor();
        return;
    }
    const int index = m_editIndex;
    // Hiding the editor takes its focus, which must not commit a second time.
    m_editIndex = -1;
    const UT_String text(m_nameEditor->text());
    m_nameEditor->hide();
    const AS_DopeSheetId scene = CUI_CurrentScene();
    const CM_StylizedColor colour = m_paletteList->GetRealColor(scene, GetColorID(index));
    // A colour that is gone or a name left as it was adds no undo step.
    if (!colour.m_color || !m_palette || colour.m_color->m_name == text)
        return;
    // The command is built before the name is written, while the colour still carries the old one.
    if (m_undoManager)
        m_undoManager->AddUndo(new CUI_EditColorCommand(m_paletteList, m_palette->GetId(), colour, scene),
                               UT_LoadString(UT_String("IDS_CUI_EDIT_COLOR"), "CUI_Strings"));
    colour.m_color->m_name = text;
    viewport()->update();
    Q_EMIT ColorSelectionChanged();
}

void CUI_ColorListBox::OnListSelectionChanged()
{
    // An open rename is committed first, so listeners to the signal below already see the new
    // name.
    OnColorNewName();
    Q_EMIT ColorSelectionChanged();
}

void CUI_ColorListBox::HideEditor()
{
    // Cleared before hiding: the loss of focus can end the edit, and OnColorNewName must then find
    // no row to rename.
    m_editIndex = -1;
    if (m_nameEditor)
        m_nameEditor->hide();
}

int CUI_ColorListBox::PalettePosition(const CM_ColorId_t& id) const
{
    const auto& entries = m_palette->GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->m_id == id)
            return static_cast<int>(i);
    // An id not found counts as the place after the last entry, which is what a drop below the
    // last row needs.
    return static_cast<int>(entries.size());
}

void CUI_ColorListBox::Dropped(int i_src, int i_dest)
{
    // i_dest is the row the colour is dropped in front of, so for row 2 both 2 and 3 mean it stays
    // where it is.
    if (!m_palette || i_dest == i_src || i_dest == i_src + 1 || i_src < 0 || i_src >= GetNumItems())
        return;
    const CM_ColorId_t moved = GetColorID(i_src);
    // Below the last row there is no such colour; GetColorID then gives kNone.
    const CM_ColorId_t before = GetColorID(i_dest);
    // The command counts in the palette, where corrected colours take places too.
    const int from = PalettePosition(moved);
    const int to = PalettePosition(before);
    // Both positions are read before this call, because it changes the order they are counted in.
    m_palette->Dropped(moved, before);
    if (m_undoManager)
        m_undoManager->AddUndo(
            new CUI_DragColorCommand(m_paletteList, m_palette->GetId(), from, to, CUI_CurrentScene()),
            UT_LoadString(UT_String("IDS_CUI_MOVE_COLOR"), "CUI_Strings"));
    // Taking the row out moves later rows up by one: dragging row 1 in front of row 4 leaves it at
    // 3, while dragging row 3 in front of row 1 leaves it at 1.
    const int newIndex = i_src < i_dest ? i_dest - 1 : i_dest;
    // SetPalette empties and refills the list, so the scroll position is saved and put back around
    // it.
    const int scroll = verticalScrollBar()->value();
    const int scrollX = horizontalScrollBar()->value();
    SetPalette(m_paletteList, m_palette->GetId());
    verticalScrollBar()->setValue(scroll);
    horizontalScrollBar()->setValue(scrollX);
    // The moved colour is selected again silently, since only its row has changed.
    const signalBlockerHelper<QListWidget> blocker(this);
    setCurrentRow(newIndex);
}

void CUI_ColorListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_showText && event->position().x() >= ColorListBoxItem::kSwatchWidth &&
        itemAt(event->position().toPoint())) {
        StartEdit();
        return;
    }
    // The base class handling leads to itemDoubleClicked, which the constructor forwards as
    // doubleClicked; a rename returns before that.
    UI_DragListBox::mouseDoubleClickEvent(event);
}
