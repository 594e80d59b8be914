/*
 * Lays out a label through a measuring and a drawing callback, so text drawn by the painter and
 * text drawn by a style follow the same rules.
 */
#include "GUT_DrawText.h"

#include <QPainter>
#include <QStyle>

#include <functional>

namespace {

const int kCentered = Qt::AlignHCenter | Qt::AlignVCenter;
const QString kEllipsis = QStringLiteral("...");

using Measure = std::function<QRect(const QRect&, int, const QString&)>;
using Draw = std::function<void(const QRect&, int, const QString&)>;

void DrawWithElipsis(const Measure& measure, const Draw& draw, const QRect& rect, const QString& text)
{
    if (text.isEmpty())
        return;
    // Height alone decides. A label that is too wide but low enough is still drawn centred and
    // whole.
    if (measure(rect, kCentered, text).height() <= rect.height()) {
        draw(rect, kCentered, text);
        return;
    }
    const QRect ellipsis = measure(rect, kCentered, kEllipsis);
    draw(rect, Qt::AlignRight | Qt::AlignVCenter, kEllipsis);
    QRect shorter = rect;
    // The bottom edge rises by the height of the dots: rows 0 to 29 with dots 13 high leave rows 0
    // to 16 for the text.
    shorter.setBottom(rect.bottom() - ellipsis.height());
    draw(shorter, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

void GUT_DrawText::DrawCenteredTextWithElipsis(QPainter& painter, const QRect& rect, const QString& text)
{
    DrawWithElipsis(
        [&](const QRect& r, int flags, const QString& t) { return painter.boundingRect(r, flags, t); },
        [&](const QRect& r, int flags, const QString& t) { painter.drawText(r, flags, t); }, rect, text);
}

void GUT_DrawText::DrawCenteredTextWithElipsis(const QStyle& style, QPainter& painter, const QRect& rect,
                                               const QPalette& palette, bool enabled, const QString& text)
{
    // Measuring must use the same style and font as drawing, or the height test would judge a
    // different text.
    DrawWithElipsis(
        [&](const QRect& r, int flags, const QString& t) {
            return style.itemTextRect(painter.fontMetrics(), r, flags, enabled, t);
        },
        [&](const QRect& r, int flags, const QString& t) {
            style.drawItemText(&painter, r, flags, palette, enabled, t);
        },
        rect, text);
}
