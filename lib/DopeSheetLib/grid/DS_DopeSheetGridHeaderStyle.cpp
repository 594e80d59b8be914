/*
 * Paints the column headings of the exposure grid on top of the look the header already had. Both
 * styles are proxies built from the name of the header's current style and installed in the
 * constructor. The horizontal one takes over the label request alone: it finds the element behind
 * the section through the grid's model and draws icon, name and annotation mark in place of the
 * default text. Its pixmaps are loaded once, at construction, and reused by each paint.
 */
#include "DS_DopeSheetGridHeaderStyle.h"

#include "AS_DopeSheetLevelObj.h"
#include "DS_DopeSheetGrid.h"
#include "RM_Image.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

DS_VerticalDopeSheetGridHeaderStyle::DS_VerticalDopeSheetGridHeaderStyle(QHeaderView* header)
    : QProxyStyle(header->style()->name())
{
    // QWidget::setStyle takes no ownership, so the header is made the parent and frees the style
    // along with itself.
    setParent(header);
    header->setStyle(this);
}

DS_HorizontalDopeSheetGridHeaderStyle::DS_HorizontalDopeSheetGridHeaderStyle(QHeaderView* header,
                                                                             DS_DopeSheetGrid* grid)
    : DS_VerticalDopeSheetGridHeaderStyle(header), m_grid(grid),
      m_annotation(RM_LoadPixmap(UT_String("icons/cell_annot.png"))),
      m_image(RM_LoadPixmap(UT_String("icons/element/image_element.png"))),
      m_media(RM_LoadPixmap(UT_String("icons/element/media_element.png"))),
      m_sound(RM_LoadPixmap(UT_String("icons/element/sound_element.png"))),
      m_vector(RM_LoadPixmap(UT_String("icons/element/vector_element.png")))
{
}

void DS_HorizontalDopeSheetGridHeaderStyle::drawControl(ControlElement element, const QStyleOption* option,
                                                        QPainter* painter, const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    // The section's frame and background arrive as other control elements and must reach the base
    // style, or the header would lose its look.
    if (element != CE_HeaderLabel || !header || !m_grid) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(header->section);
    // A section with no element behind it gets an empty label.
    if (!level)
        return;
    const QRect r = option->rect;
    const QPixmap* icon = nullptr;
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
        icon = &m_vector;
        break;
    case AS_BITMAP_LEVEL:
        icon = &m_image;
        break;
    case AS_SOUND_LEVEL:
        icon = &m_sound;
        break;
    case AS_MEDIA_LINK_LEVEL:
        icon = &m_media;
        break;
    default:
        break;
    }
    const int iconWidth = icon ? icon->width() : 0;
    if (icon && !icon->isNull())
        painter->drawPixmap(r.left(), r.top() + (r.height() - icon->height()) / 2, *icon);
    const QString name = level->GetDecoratedLevelName().ToQString();
    if (!name.isEmpty()) {
        // The annotation's room is kept free even when the element has none, so a name does not
        // shift when an annotation is added. With a 16 pixel icon, a 10 pixel mark and a section
        // 100 wide, the text starts at 18 and gets 70 pixels.
        const QRect text = r.adjusted(iconWidth + 2, 0, -(m_annotation.width() + 2), 0);
        const QString shown = painter->fontMetrics().elidedText(name, Qt::ElideRight, text.width());
        painter->setPen(header->palette.color(QPalette::Active, QPalette::ButtonText));
        painter->drawText(text, Qt::AlignCenter, shown);
    }
    if (!level->GetAnnotation().empty() && !m_annotation.isNull())
        painter->drawPixmap(r.right() - m_annotation.width(),
                            r.top() + (r.height() - m_annotation.height()) / 2, m_annotation);
}
