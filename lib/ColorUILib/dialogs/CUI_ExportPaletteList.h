#pragma once
// The palettes of a palette list, one row each with a check box, for choosing
// which go into a palette exchange file.

#include "CM_ColorId_t.h"

#include <QListWidget>

#include <list>

class CM_PaletteList;
class PaletteListBoxItem;

class CUI_ExportPaletteList : public QListWidget
{
    Q_OBJECT
public:
    CUI_ExportPaletteList(QWidget* parent, const char* name);

    // One row per palette, in list order, all checked.
    void SetPalette(CM_PaletteList* list);
    void CkeckAll(bool check);
    // Checks that palette's row and scrolls it into view; exclusive unchecks the others.
    void CheckPalette(const CM_ColorId_t& id, bool exclusive);
    // The checked palettes' ids in row order; the list is cleared first.
    void getCheckedPaletteIDLst(std::list<CM_ColorId_t>& ids) const;

    PaletteListBoxItem* GetRow(int row) const;

private:
    CM_PaletteList* m_paletteList = nullptr;
};
