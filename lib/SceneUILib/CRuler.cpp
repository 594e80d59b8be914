/*
 * Paints a ruler along one axis or both, with ticks at whole and half steps, labels and a title.
 * The world position of a tick comes from the inverse matrix and its pixel from the forward one,
 * so SetMatrices must supply a matching pair. Steps, offsets and titles are stored per axis under
 * the keys 0 and 1. The setters do not ask for a repaint, so the caller has to do so. InitArea
 * must have run for the current size before painting, because the tick methods read m_area.
 */
#include "CRuler.h"

#include "SUI_Pixel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {
QString ToQ(UT_String const& s)
{
    return QString::fromStdU16String(s);
}

// Half away from zero.
long long RoundHalfAway(double v)
{
    return SUI_Whole(std::round(v));
}
} // namespace

CRuler::CRuler(eAxisDirection direction, QWidget* parent, char const* name)
    : QWidget(parent), m_direction(direction)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    // Mouse events pass through the ruler as if it were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int axis : {0, 1}) {
        if (direction == eBoth || direction == axis) {
            m_negPos[axis] = false;
            m_step[axis] = 0.0;
            m_pegOffset[axis] = 0.0;
        }
    }
    m_titleFont = QApplication::font(this);
    m_tickFont = m_titleFont;
    // A font sized in pixels reports a point size of -1; like a very small font it keeps its size,
    // since setPointSize needs a value above zero. A 12-point title gives 9-point tick labels.
    if (m_tickFont.pointSize() > 3)
        m_tickFont.setPointSize(m_tickFont.pointSize() - 3);
    switch (direction) {
    case eVertical:
        setMinimumSize(50, 50);
        setFixedWidth(50);
        break;
    case eHorizontal:
        setMinimumSize(50, 35);
        setFixedHeight(35);
        break;
    case eBoth:
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        break;
    }
}

CRuler::~CRuler() = default;

template <class F> void CRuler::ForAxes(eAxisDirection axis, F&& f)
{
    if (axis == eBoth) {
        f(0);
        f(1);
    } else {
        f(int(axis));
    }
}

void CRuler::SetMatrices(VS_Matrix const& inverse, VS_Matrix const& forward)
{
    m_inverse = inverse;
    m_forward = forward;
}

void CRuler::SetStep(eAxisDirection axis, double step)
{
    ForAxes(axis, [&](int a) { m_step[a] = step; });
}

void CRuler::SetPegOffset(eAxisDirection axis, double offset)
{
    ForAxes(axis, [&](int a) { m_pegOffset[a] = offset; });
}

void CRuler::SetText(eAxisDirection axis, UT_String const& text)
{
    ForAxes(axis, [&](int a) { m_title[a] = text; });
    m_titleDirty = true;
}

void CRuler::SetNegPosLabel(eAxisDirection axis, bool enabled, UT_String const& negative,
                            UT_String const& positive)
{
    ForAxes(axis, [&](int a) {
        m_negPos[a] = enabled;
        m_negative[a] = negative;
        m_positive[a] = positive;
    });
}

// An axis without an entry has step 0.0, which the tick methods take as no ticks at all.
double CRuler::GetStep(eAxisDirection axis) const
{
    auto it = m_step.find(axis);
    return it == m_step.end() ? 0.0 : it->second;
}

double CRuler::GetPegOffset(eAxisDirection axis) const
{
    auto it = m_pegOffset.find(axis);
    return it == m_pegOffset.end() ? 0.0 : it->second;
}

UT_String CRuler::GetText(eAxisDirection axis) const
{
    auto it = m_title.find(axis);
    return it == m_title.end() ? UT_String() : it->second;
}

// Insets the area by 10 pixels at both ends of the ruler's own axis; a vertical ruler 100 pixels
// high gets an area 80 high. A ruler for both axes uses the full rectangle.
void CRuler::InitArea()
{
    m_area = rect();
    if (m_direction == eVertical)
        m_area.adjust(0, 10, 0, -10);
    else if (m_direction == eHorizontal)
        m_area.adjust(10, 0, -10, 0);
}

VS_Vector CRuler::DtoW(double x, double y) const
{
    return m_inverse.TransformVector(VS_Vector(float(x), float(y), 0.f));
}

VS_Vector CRuler::WtoD(double x, double y) const
{
    return m_forward.TransformVector(VS_Vector(float(x), float(y), 0.f));
}

// Frames count from 0 inside and from 1 on the label, so frame 0 reads "1" and 11.5 rounds to 12
// and reads "13".
QString CRuler::FrameLabel(double frame)
{
    return QString::number(RoundHalfAway(frame) + 1);
}

// Replaces the sign with a suffix when the option is on: with "W" as the negative text, -12 reads
// "12W". The value is rounded first, so -0.4 is a plain "0" without a suffix. SetNegPosLabel
// stores the flag together with both texts, so the at(0) lookups find an entry whenever the flag
// is on.
QString CRuler::ValueLabel(double value) const
{
    const long long n = RoundHalfAway(value);
    auto flag = m_negPos.find(0);
    if (flag == m_negPos.end() || !flag->second)
        return QString::number(n);
    if (n < 0)
        return QString::number(-n) + ToQ(m_negative.at(0));
    if (n > 0)
        return QString::number(n) + ToQ(m_positive.at(0));
    return QStringLiteral("0");
}

QColor CRuler::BoxColour() const
{
    return palette().color(QPalette::Window);
}

void CRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // Qt does not support exceptions leaving an event handler, so one thrown while drawing ends
    // this paint early and goes no further.
    try {
        switch (m_direction) {
        case eVertical:
            // The ticks start to the right of the title, so a changed title has to be measured
            // before they are drawn. It is drawn again afterwards, on top of them.
            if (m_titleDirty)
                DrawVerticalTitle(painter, r);
            DrawVerticalTicks(painter, r);
            DrawVerticalTitle(painter, r);
            break;
        case eHorizontal:
            DrawHorizontalTicks(painter, r);
            DrawHorizontalTitle(painter, r);
            break;
        case eBoth:
            if (m_titleDirty)
                DrawVerticalTitle(painter, r);
            DrawHorizontalTicks(painter, r);
            DrawVerticalTicks(painter, r);
            DrawVerticalTitle(painter, r);
            DrawHorizontalTitle(painter, r);
            break;
        }
    } catch (...) {
    }
}

void CRuler::DrawHorizontalTicks(QPainter& painter, QRect const& rect)
{
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    const double step = GetStep(eHorizontal);
    if (step <= 0.0)
        return;
    const double x0 = DtoW(m_area.left(), m_area.bottom()).x;
    const double last = DtoW(rect.right(), m_area.bottom()).x;
    // Starts at the multiple of the step at or before the left edge. With step 10 and a visible
    // range from 23 to 52, first is 20 and half is 5, count is floor(6.4) = 6, and the ticks run
    // 20, 25 and so on to 50.
    const double first = std::floor(x0 / step) * step;
    painter.setFont(m_tickFont);
    const QFontMetrics metrics(m_tickFont);
    const double half = step / 2.0;
    // The small addend keeps the last tick when rounding error leaves the quotient just under a
    // whole number.
    const long long count = SUI_Whole(std::floor((last - first) / half + 1e-9));
    // The upper limit bounds the work when the step is tiny against the visible range.
    for (long long i = 0; i <= count && i < 100000; ++i) {
        const double t = first + double(i) * half;
        const int x = SUI_Pixel(WtoD(t, 0.0).x);
        // Even ticks lie on whole steps and get a long mark and a label; odd ones lie halfway and
        // get a short mark only.
        if (i % 2 == 0) {
            painter.drawLine(x, m_area.top() + 1, x, m_area.top() + 8);
            const QString label = FrameLabel(t);
            const QSize size = metrics.size(0, label);
            const int tx = int(x - size.width() / 2.0);
            const int baseline = m_area.top() + 9 + size.height();
            // The box behind the text clears what is already painted there, such as a neighbouring
            // label that reaches this far.
            painter.fillRect(tx - 1, baseline - (size.height() - 1), size.width() + 2, size.height(),
                             BoxColour());
            painter.drawText(tx, baseline, label);
        } else {
            painter.drawLine(x, m_area.top() + 1, x, m_area.top() + 5);
        }
    }
}

void CRuler::DrawVerticalTicks(QPainter& painter, QRect const& rect)
{
    // Leaves room for the title column. DrawVerticalTitle fills exactly this width from the left
    // edge, so the axis line just beyond it stays visible.
    const int tw = m_titleWidth + 4;
    painter.drawLine(rect.left() + tw, rect.top(), rect.left() + tw, rect.bottom());
    const double step = GetStep(eVertical);
    if (step <= 0.0)
        return;
    const double offset = GetPegOffset(eVertical);
    const double b = DtoW(m_area.left(), rect.bottom()).y;
    const double top = DtoW(m_area.left(), rect.top()).y + offset;
    // Moves the scale so that the bottom edge reads b + offset instead of b. With b = -3 and an
    // offset of 10, the value 7 lands on the bottom pixel row; with offset 0 and matching matrices
    // the shift is 0.
    const double shift = rect.bottom() - WtoD(0.0, b + offset).y;
    const double first = std::floor((b + offset) / step) * step;
    const double half = step / 2.0;
    painter.setFont(m_tickFont);
    const QFontMetrics metrics(m_tickFont);
    // World values must grow upwards: if top lies below first, the count is negative and no tick
    // is drawn.
    const long long count = SUI_Whole(std::floor((top - first) / half + 1e-9));
    for (long long i = 0; i <= count && i < 100000; ++i) {
        const double t = first + double(i) * half;
        const double y = WtoD(0.0, t).y + shift;
        const int iy = SUI_Pixel(y);
        if (i % 2 == 0) {
            painter.drawLine(m_area.left() + tw + 1, iy, m_area.left() + tw + 8, iy);
            const QString label = ValueLabel(t);
            const QSize size = metrics.size(0, label);
            // Half the text height below the tick, so that the label is centred on its mark.
            const int ry = SUI_Pixel(y + size.height() / 2.0);
            const int tx = m_area.left() + tw + 11;
            painter.fillRect(tx - 1, ry - size.height(), size.width() + 2, size.height(), BoxColour());
            painter.drawText(tx, ry - 1, label);
        } else {
            painter.drawLine(m_area.left() + tw + 1, iy, m_area.left() + tw + 5, iy);
        }
    }
}

void CRuler::DrawVerticalTitle(QPainter& painter, QRect const& rect)
{
    const QString title = ToQ(GetText(eVertical));
    const QFontMetrics metrics(m_titleFont);
    // The measurements are kept between paints: the height is the sum over the letters, the width
    // that of the widest one. Clearing the flag here saves paintEvent the extra pass next time.
    if (m_titleDirty) {
        m_titleHeight = 0;
        m_titleWidth = 0;
        for (QChar c : title) {
            const QSize size = metrics.size(0, QString(c));
            m_titleHeight += size.height();
            m_titleWidth = std::max(m_titleWidth, size.width());
        }
        m_titleDirty = false;
    }
    // An empty title has no height and paints nothing.
    if (m_titleHeight == 0)
        return;
    painter.fillRect(0, 1, m_titleWidth + 4, rect.height(), BoxColour());
    painter.setFont(m_titleFont);
    // drawText takes the baseline, so the letter's height is added before the letter is drawn. The
    // letters stand upright one below the other, each centred in the column.
    int baseline = 1;
    for (QChar c : title) {
        const QSize size = metrics.size(0, QString(c));
        baseline += size.height();
        painter.drawText((m_titleWidth - size.width()) / 2 + 3, baseline, QString(c));
    }
}

// Sets the title against the right end. paintEvent calls this after the ticks, so the filled box
// hides any labels beneath it, while starting one pixel down spares the axis line along the top.
void CRuler::DrawHorizontalTitle(QPainter& painter, QRect const& rect)
{
    const QString title = ToQ(GetText(eHorizontal));
    if (title.isEmpty())
        return;
    const QFontMetrics metrics(m_titleFont);
    const QSize size = metrics.size(0, title);
    painter.fillRect(rect.right() - size.width() - 4, rect.top() + 1, size.width() + 4, size.height() + 3,
                     BoxColour());
    painter.setFont(m_titleFont);
    painter.drawText(rect.right() - size.width() - 2, rect.top() + size.height(), title);
}
