/*
 * Shows the palettes of one list as check box rows and reports which are checked. SetPalette
 * builds the rows, the check methods change them, and getCheckedPaletteIDLst reads the result back
 * from the row widgets, which hold the only record of the checks. Rows are reached through GetRow,
 * so callers skip an item that has no row widget.
 */
#include "CUI_ExportPaletteList.h"

#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "PaletteListBoxItem.h"

CUI_ExportPaletteList::CUI_ExportPaletteList(QWidget* parent, const char* name) : QListWidget(parent)
{
    setObjectName(QString::fromUtf8(name));
    setFrameStyle(QFrame::StyledPanel);
}

void CUI_ExportPaletteList::SetPalette(CM_PaletteList* list)
{
    // Old rows go first, so a null list leaves the widget empty.
    clear();
    m_paletteList = list;
    if (!list)
        return;
    for (CM_Palette* palette : list->GetPalettes()) {
        auto* item = new QListWidgetItem(QString(), this);
        auto* row = new PaletteListBoxItem(nullptr, palette);
        row->FinishCreate();
        // The item has no text of its own, so the list takes the row's height from this hint.
        item->setSizeHint(row->sizeHint());
        // The row was made without a parent; this call hands it to the list, which deletes it with
        // the item.
        setItemWidget(item, row);
    }
}

PaletteListBoxItem* CUI_ExportPaletteList::GetRow(int row) const
{
    return qobject_cast<PaletteListBoxItem*>(itemWidget(item(row)));
}

void CUI_ExportPaletteList::CkeckAll(bool check)
{
    for (int i = 0; i < count(); ++i)
        if (PaletteListBoxItem* row = GetRow(i))
            row->SetChecked(check);
}

// With exclusive set and an id that no row has, every palette ends up unchecked; without it, the
// other rows keep their state.
void CUI_ExportPaletteList::CheckPalette(const CM_ColorId_t& id, bool exclusive)
{
    for (int i = 0; i < count(); ++i) {
        PaletteListBoxItem* row = GetRow(i);
        if (!row || !row->GetPalette())
            continue;
        if (row->GetPalette()->GetId() == id) {
            row->SetChecked(true);
            scrollToItem(item(i));
        } else if (exclusive) {
            row->SetChecked(false);
        }
    }
}

void CUI_ExportPaletteList::getCheckedPaletteIDLst(std::list<CM_ColorId_t>& ids) const
{
    ids.clear();
    for (int i = 0; i < count(); ++i) {
        const PaletteListBoxItem* row = GetRow(i);
        if (row && row->IsChecked() && row->GetPalette())
            ids.push_back(row->GetPalette()->GetId());
    }
}
