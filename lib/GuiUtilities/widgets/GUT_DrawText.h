#pragma once
// Draws a label in a cell; a label taller than the cell shows "..." at the
// right and the text at the left of a cell shortened at the bottom.

class QPainter;
class QPalette;
class QRect;
class QString;
class QStyle;

class GUT_DrawText
{
public:
    static void DrawCenteredTextWithElipsis(QPainter& painter, const QRect& rect, const QString& text);
    static void DrawCenteredTextWithElipsis(const QStyle& style, QPainter& painter, const QRect& rect,
                                            const QPalette& palette, bool enabled, const QString& text);
};
