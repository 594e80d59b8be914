/*
 * Lays out, paints and hit-tests one scene row. CheckBoxRect() is shared by paint() and
 * OnVisibilityPixmap(), so the box that is drawn is also the one that reacts to clicks. Name,
 * visibility and current mark are read from the scene and project at each paint, so a repaint is
 * enough to show new values, but a longer name also needs a new size. The row owns neither the
 * scene, the project nor the icon, and all three must outlive its use.
 */
#include "SQ_SceneListItem.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "UI_QuorrelStyle.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

QSize SQ_CheckBoxSize(const QListWidget* list)
{
    // The application style's own size wins if it is set; otherwise the size comes from the
    // indicator metrics of the list's style.
    const QSize& hint = UI_QuorrelStyle::CheckBoxSizeHint();
    if (hint.isValid() && !hint.isEmpty())
        return hint;
    const QStyle* style = list ? list->style() : QApplication::style();
    return QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list),
                 style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, list));
}

} // namespace

SQ_SceneListItem::SQ_SceneListItem(QListWidget* list, CAnimationSetObj* project, CDopeSheetObj* scene,
                                   const QPixmap& currentIcon)
    : QListWidgetItem(nullptr, QListWidgetItem::UserType), m_project(project), m_scene(scene),
      m_currentIcon(currentIcon)
{
    if (scene)
        setText(scene->GetName().ToQString()); // for accessibility and keyboard search
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Added last, so the list receives the row with its text and flags already set. From here on
    // the list owns it.
    if (list)
        list->addItem(this);
}

QRect SQ_SceneListItem::CheckBoxRect(int rowHeight) const
{
    const QSize box = SQ_CheckBoxSize(listWidget());
    // With a 16 pixel icon and a 14 pixel box in a row 20 high, the box starts at x = 16 + 6 = 22
    // and y = (20 - 14) / 2 = 3.
    return QRect(QPoint(m_currentIcon.width() + 6, (rowHeight - box.height()) / 2), box);
}

int SQ_SceneListItem::width() const
{
    const QListWidget* list = listWidget();
    // The 12 covers the gaps: 3 before the icon, 3 between icon and box, 3 before the name and 3
    // after it. Change it together with the offsets in CheckBoxRect() and paint().
    int w = m_currentIcon.width() + SQ_CheckBoxSize(list).width() + 12;
    if (m_scene && !m_scene->GetName().empty() && list)
        w += list->fontMetrics().horizontalAdvance(m_scene->GetName().ToQString());
    return w;
}

int SQ_SceneListItem::height() const
{
    const QListWidget* list = listWidget();
    const int lines = list ? list->fontMetrics().lineSpacing() + 2 : 0;
    return std::max({m_currentIcon.height(), SQ_CheckBoxSize(list).height(), lines});
}

void SQ_SceneListItem::paint(QPainter* painter, const QRect& rect, bool selected) const
{
    const QListWidget* list = listWidget();
    const int h = rect.height();
    painter->save();
    // From here on coordinates are relative to the row's corner, as CheckBoxRect() expects.
    painter->translate(rect.topLeft());
    if (m_project && m_scene && m_project->GetCurrentDopeSheet() == m_scene)
        painter->drawPixmap(3, (h - m_currentIcon.height()) / 2, m_currentIcon);

    QStyleOptionButton box;
    if (list)
        box.initFrom(list);
    box.rect = CheckBoxRect(h);
    box.state |= QStyle::State_Enabled;
    // initFrom() copies the list's focus state, which would otherwise mark every row's box as
    // focused.
    box.state &= ~QStyle::State_HasFocus;
    box.state |= (m_project && m_scene && m_scene->IsVisible()) ? QStyle::State_On : QStyle::State_Off;
    const QStyle* style = list ? list->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, list);

    if (m_scene && !m_scene->GetName().empty() && list) {
        const QPen pen = painter->pen();
        const QPalette& palette = list->palette();
        painter->setPen(
            palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(list->font());
        const QFontMetrics metrics(list->font());
        const int x = m_currentIcon.width() + box.rect.width() + 9;
        // drawText() takes the baseline, not the top: with h = 20, a font height of 16 and an
        // ascent of 12, y is 2 + 12 = 14.
        painter->drawText(x, (h - metrics.height()) / 2 + metrics.ascent(), m_scene->GetName().ToQString());
        painter->setPen(pen);
    }
    painter->restore();
}

bool SQ_SceneListItem::OnVisibilityPixmap(const QPoint& globalPos) const
{
    const QListWidget* list = listWidget();
    if (!list)
        return false;
    const QRect row = list->visualItemRect(this);
    const QPoint local = list->viewport()->mapFromGlobal(globalPos) - row.topLeft();
    return CheckBoxRect(row.height()).contains(local);
}
