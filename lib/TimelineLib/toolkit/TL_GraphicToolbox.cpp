/*
 * Draws the timeline's shapes, style-drawn controls, images and text through one QPainter, which
 * must be set before any drawing call. Colours travel as packed numbers with red in the lowest
 * byte, and coordinates are clipped to a range that fits 16 bits before they reach the painter.
 * Text drawing depends on text measuring: measuring fills a cached font and its metrics, and
 * drawing then applies that font. The style and palette come from the widget if there is one, else
 * from the application.
 */
#include "TL_GraphicToolbox.h"

#include "TL_Bitmap.h"
#include "TL_BitmapQT.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kLowestCoordinate = -32768;
constexpr int kHighestCoordinate = 32766;

// Red is the lowest byte, the reverse of Qt's own packed order: 0x102030 gives red 0x30, green
// 0x20 and blue 0x10.
QColor ColourOf(unsigned long colour)
{
    return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

// The inverse of ColourOf for the three channels; the alpha value is dropped.
unsigned long PackColour(const QColor& colour)
{
    return (unsigned long)(colour.red()) | ((unsigned long)(colour.green()) << 8) |
           ((unsigned long)(colour.blue()) << 16);
}

// Each channel is clamped on its own, so none carries into its neighbour. Adding 64 to 0xF01020
// gives 0xFF5060: blue stops at 255, while green and red rise by the full amount. Bits above the
// third byte are dropped.
unsigned long ShiftChannels(unsigned long colour, int by)
{
    unsigned long packed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = std::clamp(int((colour >> shift) & 0xff) + by, 0, 255);
        packed |= (unsigned long)(channel) << shift;
    }
    return packed;
}

QPen OnePixelPen(unsigned long colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(ColourOf(colour), 1, style, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// A point size of zero or less keeps the size of the application's font; family and other
// attributes come from that font too.
QFont TextFont(int pointSize, unsigned long style)
{
    QFont font = QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight((style & TL_GraphicToolbox::kBold) ? QFont::Bold : QFont::Normal);
    font.setItalic((style & TL_GraphicToolbox::kItalic) != 0);
    return font;
}

} // namespace

int QSafeRect::ClipCoordinate(int value)
{
    return std::clamp(value, kLowestCoordinate, kHighestCoordinate);
}

// Clips the two edges and not the width, so an edge that is in range stays where it belongs. With
// x = -40000 and width = 50000 the left edge becomes -32768 and the right one stays at 10000.
QSafeRect::QSafeRect(int x, int y, int width, int height)
{
    // Past-the-edge values are computed wide: x + width may overflow an int.
    const auto clip = [](long long value) {
        return int(std::clamp<long long>(value, kLowestCoordinate, kHighestCoordinate));
    };
    const int left = clip(x);
    const int top = clip(y);
    const int right = clip((long long)(x) + width);
    const int bottom = clip((long long)(y) + height);
    // QRect's right and bottom are the last pixels inside, hence the minus one: x = 10 and width =
    // 5 give 10 to 14. A zero width puts right before left, which makes the rectangle invalid, and
    // callers test for that.
    setCoords(left, top, right - 1, bottom - 1);
}

void TL_GraphicToolbox::DrawSolidRectangle(int x, int y, int width, int height, unsigned long colour)
{
    const QSafeRect rect(x, y, width, height);
    if (rect.isValid())
        m_painter->fillRect(rect, ColourOf(colour));
}

void TL_GraphicToolbox::DrawLine(int x1, int y1, int x2, int y2, unsigned long colour, int)
{
    m_painter->setPen(OnePixelPen(colour));
    m_painter->drawLine(QSafeRect::ClipCoordinate(x1), QSafeRect::ClipCoordinate(y1),
                        QSafeRect::ClipCoordinate(x2), QSafeRect::ClipCoordinate(y2));
}

void TL_GraphicToolbox::DrawSolidPolygon(int points[][2], int count, unsigned long colour)
{
    // The path below starts from the first point, so an empty list must stop here.
    if (count <= 0)
        return;
    QPainterPath path(
        QPointF(QSafeRect::ClipCoordinate(points[0][0]), QSafeRect::ClipCoordinate(points[0][1])));
    for (int i = 1; i < count; ++i)
        path.lineTo(QSafeRect::ClipCoordinate(points[i][0]), QSafeRect::ClipCoordinate(points[i][1]));
    // Filling treats the path as closed; the stroke then follows the edges from the first point to
    // the last in the same colour.
    m_painter->fillPath(path, ColourOf(colour));
    m_painter->strokePath(path, OnePixelPen(colour));
}

void TL_GraphicToolbox::DrawBox(int x, int y, int width, int height, unsigned long light, unsigned long fill,
                                unsigned long dark, bool leftEdge, bool rightEdge, bool solidTop,
                                bool solidBottom, int tickSpacing)
{
    const QSafeRect rect(x, y, width, height);
    // Below three pixels in either direction nothing is drawn, not even the fill.
    if (rect.width() < 3 || rect.height() < 3)
        return;
    m_painter->fillRect(rect, ColourOf(fill));
    // The order of the lines decides the corners: with solid lines the top's light colour covers
    // the upper right corner, and the bottom's dark colour covers both lower ones.
    if (leftEdge) {
        m_painter->setPen(OnePixelPen(light));
        m_painter->drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    }
    if (rightEdge) {
        m_painter->setPen(OnePixelPen(dark));
        m_painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    }
    m_painter->setPen(OnePixelPen(light, solidTop ? Qt::SolidLine : Qt::DashLine));
    m_painter->drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    const QPen bottomPen = OnePixelPen(dark, solidBottom ? Qt::SolidLine : Qt::DashLine);
    m_painter->setPen(bottomPen);
    m_painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    // Zero means no ticks and must leave before the division below.
    if (tickSpacing == 0)
        return;
    // Ticks rise two pixels above the bottom line, in the bottom line's pen, which is still set. A
    // width of 40 with a spacing of 8 gives offsets 0, 8, 16, 24 and 32; a left edge already marks
    // offset 0, so the loop then starts at 8.
    for (int i = leftEdge ? 1 : 0; i < width / tickSpacing; ++i) {
        const int tickX = rect.left() + i * tickSpacing;
        if (tickX > 0)
            m_painter->drawLine(tickX, rect.bottom(), tickX, rect.bottom() - 2);
    }
}

void TL_GraphicToolbox::DrawCheckBox(int x, int y, int width, int height, bool enabled, bool on)
{
    QStyleOptionButton option;
    if (m_widget)
        option.initFrom(m_widget);
    option.rect = QSafeRect(x, y, width, height);
    // Assigned and not added, so focus or hover states that initFrom copied from the widget do not
    // show on the check box.
    option.state =
        (enabled ? QStyle::State_Enabled : QStyle::State_None) | (on ? QStyle::State_On : QStyle::State_Off);
    QStyle* style = m_widget ? m_widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_CheckBox, &option, m_painter, m_widget);
}

void TL_GraphicToolbox::DrawMiniSlider(int x, int y, int width, int height, int min, int max, int value)
{
    QStyleOptionSlider option;
    if (m_widget)
        option.initFrom(m_widget);
    option.rect = QSafeRect(x, y, width, height);
    option.orientation = Qt::Horizontal;
    option.minimum = min;
    option.maximum = max;
    // The handle stays on the groove for a value outside the range; min must not exceed max, as
    // std::clamp requires.
    option.sliderPosition = std::clamp(value, min, max);
    option.sliderValue = option.sliderPosition;
    option.tickPosition = QSlider::NoTicks;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    // Added to the widget's state here, so the slider is drawn enabled even in a disabled widget,
    // and keeps states such as focus.
    option.state |= QStyle::State_Enabled | QStyle::State_Horizontal | QStyle::State_Mini;
    QStyle* style = m_widget ? m_widget->style() : QApplication::style();
    style->drawComplexControl(QStyle::CC_Slider, &option, m_painter, m_widget);
}

void TL_GraphicToolbox::DrawInvertTracker(int x, int y, int width, int height)
{
    const QSafeRect rect(x, y, width, height);
    // The pattern blackens about half of the pixels and, with the painter's default transparent
    // background, leaves the others as they were.
    if (rect.isValid())
        m_painter->fillRect(rect, QBrush(Qt::black, Qt::Dense4Pattern));
}

void TL_GraphicToolbox::DrawBitmap(int x, int y, const TL_Bitmap& bitmap)
{
    // Bitmaps with no implementation, or with one of another kind, draw nothing.
    auto* image = dynamic_cast<const TL_BitmapQT*>(bitmap.GetImplementation());
    if (!image)
        return;
    const QPixmap pixmap = image->GetPixmap();
    if (!pixmap.isNull())
        m_painter->drawPixmap(QSafeRect::ClipCoordinate(x), QSafeRect::ClipCoordinate(y), pixmap);
}

// A cache of one entry, for the last size and style asked for. The returned reference is good only
// until a call with another size or style replaces the metrics. m_font always changes together
// with them, which DrawText relies on.
const QFontMetrics& TL_GraphicToolbox::Metrics(int pointSize, unsigned long style)
{
    if (!m_metrics || pointSize != m_fontPointSize || style != m_fontStyle) {
        m_font = TextFont(pointSize, style);
        m_metrics.emplace(m_font);
        m_fontPointSize = pointSize;
        m_fontStyle = style;
    }
    return *m_metrics;
}

void TL_GraphicToolbox::ComputeTextDimensions(int pointSize, const UT_String& text, int& width, int& height,
                                              unsigned long style)
{
    const QFontMetrics& metrics = Metrics(pointSize, style);
    QString measured = text.ToQString();
    // The slant of an italic text needs room past its last letter.
    if (style & kItalic)
        measured += QLatin1Char(' ');
    // The layout's rectangle: the ink-only one would drop the trailing space.
    const QRect bounds = metrics.boundingRect(
        QRect(), Qt::AlignLeft | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces, measured);
    // For italic text the width includes the added space, so DrawText's rectangle has that room as
    // well.
    width = bounds.width();
    height = bounds.height();
}

void TL_GraphicToolbox::DrawText(int x, int y, int pointSize, const UT_String& text, unsigned long colour,
                                 unsigned long style)
{
    int width = 0;
    int height = 0;
    // Needed for more than the size: it also leaves m_font set to the font of this size and style,
    // which is read below.
    ComputeTextDimensions(pointSize, text, width, height, style);
    const QFont& current = m_painter->font();
    // The painter's font is replaced only when it differs, so runs of equal text skip setFont.
    // Size, weight and slant are copied onto the painter's own font, whose family is kept.
    if (current.pointSize() != m_font.pointSize() || current.weight() != m_font.weight() ||
        current.italic() != m_font.italic()) {
        QFont font = current;
        font.setPointSize(m_font.pointSize());
        font.setWeight(m_font.weight());
        font.setItalic(m_font.italic());
        m_painter->setFont(font);
    }
    m_painter->setPen(OnePixelPen(colour));
    m_painter->drawText(QRect(QSafeRect::ClipCoordinate(x), QSafeRect::ClipCoordinate(y), width, height),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.ToQString());
}

// The role must be a QPalette::ColorRole value. The palette is read anew on each call, so a
// changed theme shows at the next drawing.
unsigned long TL_GraphicToolbox::PaletteColour(int role) const
{
    const QPalette palette = m_widget ? m_widget->palette() : QApplication::palette();
    return PackColour(palette.color(QPalette::ColorRole(role)));
}

unsigned long TL_GraphicToolbox::GetHilightColor() const
{
    return PaletteColour(QPalette::Light);
}

unsigned long TL_GraphicToolbox::GetFaceColor() const
{
    return PaletteColour(QPalette::Button);
}

unsigned long TL_GraphicToolbox::GetShadowColor() const
{
    return PaletteColour(QPalette::Dark);
}

unsigned long TL_GraphicToolbox::GetDarkShadowColor() const
{
    return PaletteColour(QPalette::Shadow);
}

unsigned long TL_GraphicToolbox::GetSelectionColor() const
{
    return PaletteColour(QPalette::Highlight);
}

unsigned long TL_GraphicToolbox::GetSelectedTextColor() const
{
    return PaletteColour(QPalette::HighlightedText);
}

unsigned long TL_GraphicToolbox::GetTextColor() const
{
    return PaletteColour(QPalette::Text);
}

// Adds 64 to each channel, stopping at 255: 0x808080 becomes 0xC0C0C0.
unsigned long TL_GraphicToolbox::CreateLighterColor(unsigned long colour)
{
    return ShiftChannels(colour, 64);
}

// Takes 64 from each channel, stopping at 0: 0x808080 becomes 0x404040. Lightening does not undo
// it once a channel has stopped: 30 goes to 0 and then to 64.
unsigned long TL_GraphicToolbox::CreateDarkerColor(unsigned long colour)
{
    return ShiftChannels(colour, -64);
}
