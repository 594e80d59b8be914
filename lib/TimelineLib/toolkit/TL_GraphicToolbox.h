#pragma once
// The one drawing interface of the timeline's controls, for one paint event:
// integer window coordinates, colours packed as 0x00BBGGRR, single-line text
// and the predefined images, all onto the paint event's painter.

#include "UT_String.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include <optional>

class QPainter;
class QWidget;
class TL_Bitmap;

// A rectangle whose edges stay inside the coordinates the platform's drawing
// accepts.
class QSafeRect : public QRect
{
public:
    QSafeRect(int x, int y, int width, int height);
    static int ClipCoordinate(int value);
};

class TL_GraphicToolbox
{
public:
    // Text style bits.
    static constexpr unsigned long kBold = 1;
    static constexpr unsigned long kItalic = 2;

    // Neither is owned.
    TL_GraphicToolbox(QPainter* painter, QWidget* widget) : m_painter(painter), m_widget(widget) {}

    void DrawSolidRectangle(int x, int y, int width, int height, unsigned long colour);
    // The last argument has no effect.
    void DrawLine(int x1, int y1, int x2, int y2, unsigned long colour, int);
    void DrawSolidPolygon(int points[][2], int count, unsigned long colour);
    void DrawBox(int x, int y, int width, int height, unsigned long light, unsigned long fill,
                 unsigned long dark, bool leftEdge, bool rightEdge, bool solidTop, bool solidBottom,
                 int tickSpacing);
    void DrawCheckBox(int x, int y, int width, int height, bool enabled, bool on);
    // The platform's small horizontal slider with a plain thumb, at value in
    // min ... max.
    void DrawMiniSlider(int x, int y, int width, int height, int min, int max, int value);
    void DrawInvertTracker(int x, int y, int width, int height);
    void DrawBitmap(int x, int y, const TL_Bitmap& bitmap);
    void ComputeTextDimensions(int pointSize, const UT_String& text, int& width, int& height,
                               unsigned long style);
    void DrawText(int x, int y, int pointSize, const UT_String& text, unsigned long colour,
                  unsigned long style);

    unsigned long GetHilightColor() const;
    unsigned long GetFaceColor() const;
    unsigned long GetShadowColor() const;
    unsigned long GetDarkShadowColor() const;
    unsigned long GetSelectionColor() const;
    unsigned long GetSelectedTextColor() const;
    unsigned long GetTextColor() const;

    static unsigned long CreateLighterColor(unsigned long colour);
    static unsigned long CreateDarkerColor(unsigned long colour);

private:
    unsigned long PaletteColour(int role) const;
    // The font of a size and style, made once while they stay the same.
    const QFontMetrics& Metrics(int pointSize, unsigned long style);

    QPainter* m_painter;
    QWidget* m_widget;
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    int m_fontPointSize = 0;
    unsigned long m_fontStyle = 0;
};
