/*
 * Paints one cell of the swatch list, looking its colour up afresh by row on each paint, so a
 * changed palette needs no update of the item. With names shown the cell is a small swatch, a grid
 * line and the name; without them the swatch fills the cell.
 */
#include "ColorListBoxItem.h"

#include "CM_PaletteList.h"
#include "CUI_ColorListBox.h"
#include "CUI_CurrentScene.h"
#include "CUI_DrawHelperQt.h"

#include <QPainter>

ColorListBoxItem::ColorListBoxItem(CUI_ColorListBox* list) : m_list(list) {}

int ColorListBoxItem::width() const
{
    return m_list->IsTextShown() ? m_list->viewport()->width() : kSwatchWidth;
}

void ColorListBoxItem::paint(QPainter* painter, bool selected, bool current) const
{
    // Drag images and other devices get nothing.
    if (painter->device() != m_list->viewport() || !m_list->GetPaletteList())
        return;
    const CM_ColorId_t id = m_list->GetColorID(listWidget()->row(this));
    const CM_StylizedColor colour = m_list->GetPaletteList()->GetRealColor(CUI_CurrentScene(), id);
    if (!colour.m_color)
        return;
    const int w = width();
    const int h = height();
    // The last row of pixels is left out for the grid line drawn at h - 1.
    const QRect cell(0, 0, w, h - 1); // (0, 0) to (w - 1, h - 2)
    const QPalette& palette = m_list->palette();
    const QPen pen = painter->pen();
    if (m_list->IsTextShown()) {
        if (selected)
            painter->fillRect(cell, palette.highlight());
        if (current) {
            painter->setPen(palette.color(QPalette::Text));
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        CUI_DrawHelperQt::DrawColorRect(QRect(0, 0, 15, h - 1), *painter, colour, false);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(18, 0, w, h - 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          colour.m_color->m_name.ToQString());
    } else {
        QRect swatch = cell;
        if (selected) {
            painter->fillRect(cell, palette.highlight());
            // The highlight stays visible as a border: a 16 by 15 cell leaves a 10 by 9 swatch.
            swatch = cell.adjusted(3, 3, -3, -3);
        }
        CUI_DrawHelperQt::DrawColorRect(swatch, *painter, colour, false);
    }
    painter->setPen(QColor(0, 0, 0, 255));
    painter->drawPolyline(QPolygon({QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, 0)}));
    // Column 15 is the first one right of the swatch, which covers columns 0 to 14.
    if (m_list->IsTextShown())
        painter->drawLine(15, 0, 15, h - 1);
    // The painter belongs to the caller, so its pen is put back after the changes above.
    painter->setPen(pen);
}
