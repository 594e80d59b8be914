/*
 * Draws through a painter that is either the caller's or one the context made for a target or
 * bitmap. Points pass through Device, which adds the origin, and are then clamped, clipped or
 * rejected before the painter sees them. Without a painter the drawing calls do nothing, though
 * LineTo still moves the position. Starting on a new device, setting another painter and
 * destruction all go through EndOwnedPainter, which keeps the ownership flag and the pointer in
 * step.
 */
#include "PL_DeviceContext.h"

#include "PL_Bitmap.h"
#include "PL_PaintTarget.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor Colour(unsigned long packed)
{
    return QColor(int(packed & 0xff), int((packed >> 8) & 0xff), int((packed >> 16) & 0xff));
}

bool InRange(const UT_Point& p)
{
    return p.x >= PL_DeviceContext::kMinCoordinate && p.x <= PL_DeviceContext::kMaxCoordinate &&
           p.y >= PL_DeviceContext::kMinCoordinate && p.y <= PL_DeviceContext::kMaxCoordinate;
}

int Clamp(int v)
{
    return std::clamp(v, PL_DeviceContext::kMinCoordinate, PL_DeviceContext::kMaxCoordinate);
}

// The painter's font, or the application's; no metrics without a GUI application.
std::optional<QFontMetrics> Metrics(const QPainter* painter)
{
    if (painter)
        return QFontMetrics(painter->font());
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QFontMetrics(QGuiApplication::font());
    return std::nullopt;
}

// Built from two corners, because QRect then counts both as inside.
QRect InclusiveRect(const UT_Rect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// Clips one axis of a-b (the axis chosen by the member pointer) to the limits,
// moving each end beyond a limit along the segment.
bool ClipAxis(UT_Point& a, UT_Point& b, std::int32_t UT_Point::*along, std::int32_t UT_Point::*across)
{
    const int lo = PL_DeviceContext::kMinCoordinate, hi = PL_DeviceContext::kMaxCoordinate;
    // Past this test, an end beyond a limit has its partner not beyond that limit, so the two
    // differ along the axis and the division in moveTo cannot be by zero.
    if ((a.*along < lo && b.*along < lo) || (a.*along > hi && b.*along > hi))
        return false;
    // Both moves are measured on the unmoved segment; using an end already moved and rounded would
    // bend the line.
    const UT_Point a0 = a, b0 = b;
    auto moveTo = [&](UT_Point& end, int limit) {
        // The share of the way to the limit: from (0, 0) to (32766, 100) the x limit 16383 gives t
        // = 0.5, so the end becomes (16383, 50).
        const double t = double(limit - a0.*along) / double(b0.*along - a0.*along);
        end.*across = int(std::lround(a0.*across + t * (b0.*across - a0.*across)));
        end.*along = limit;
    };
    for (UT_Point* end : {&a, &b}) {
        if (end->*along < lo)
            moveTo(*end, lo);
        else if (end->*along > hi)
            moveTo(*end, hi);
    }
    return true;
}

} // namespace

PL_DeviceContext::~PL_DeviceContext()
{
    EndOwnedPainter();
}

void PL_DeviceContext::EndOwnedPainter()
{
    // A painter given by the caller is only forgotten, not deleted.
    if (m_ownsPainter)
        delete m_painter;
    m_painter = nullptr;
    m_ownsPainter = false;
}

void PL_DeviceContext::StartPainting(QPaintDevice* device)
{
    // The old painter must end first, since a device takes one painter at a time. If starting
    // fails, the context is left with none.
    EndOwnedPainter();
    if (!device)
        return;
    auto* painter = new QPainter;
    if (!painter->begin(device)) {
        delete painter;
        return;
    }
    m_painter = painter;
    m_ownsPainter = true;
}

bool PL_DeviceContext::Create(const PL_PaintTarget& target)
{
    StartPainting(target.GetPaintDevice());
    return m_painter != nullptr;
}

bool PL_DeviceContext::Create(const PL_Bitmap& bitmap)
{
    QPixmap* pixmap = bitmap.GetQPixmap();
    // A null pixmap is treated like a missing one, so painting is not tried on it.
    StartPainting(pixmap && !pixmap->isNull() ? pixmap : nullptr);
    return m_painter != nullptr;
}

void PL_DeviceContext::SetPainter(QPainter* painter)
{
    EndOwnedPainter();
    m_painter = painter;
}

UT_Point PL_DeviceContext::Device(const UT_Point& point) const
{
    return UT_Point(point.x + m_origin.x, point.y + m_origin.y);
}

UT_Rect PL_DeviceContext::DeviceRect(const UT_Rect& rect) const
{
    // Each edge is clamped on its own: a rectangle from 20000 to 20010 shrinks to the single
    // column 16383.
    return UT_Rect(Clamp(rect.left + m_origin.x), Clamp(rect.top + m_origin.y),
                   Clamp(rect.right + m_origin.x), Clamp(rect.bottom + m_origin.y));
}

bool PL_DeviceContext::ClipSegment(UT_Point& a, UT_Point& b)
{
    // The second pass works on the ends the first has moved. When it returns false, the points may
    // already be changed.
    return ClipAxis(a, b, &UT_Point::x, &UT_Point::y) && ClipAxis(a, b, &UT_Point::y, &UT_Point::x);
}

void PL_DeviceContext::LineTo(const UT_Point& point)
{
    UT_Point from = Device(m_position), to = Device(point);
    // Moved before the painter test and to the unclipped point, so the next line starts where the
    // caller meant.
    m_position = point;
    if (m_painter && ClipSegment(from, to))
        m_painter->drawLine(from.x, from.y, to.x, to.y);
}

void PL_DeviceContext::FrameRect(const UT_Rect& rect)
{
    if (!m_painter)
        return;
    const UT_Rect r = DeviceRect(rect);
    // A stroked rectangle reaches one pixel past its size.
    m_painter->drawRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void PL_DeviceContext::FillRect(const UT_Rect& rect)
{
    if (m_painter)
        m_painter->fillRect(InclusiveRect(DeviceRect(rect)), m_painter->brush());
}

void PL_DeviceContext::FillPolygon(const std::vector<UT_Point>& points)
{
    if (!m_painter || points.empty())
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const UT_Point& p : points) {
        const UT_Point d = Device(p);
        // One point out of range drops the whole polygon; nothing has been drawn by then.
        if (!InRange(d))
            return;
        polygon.append(QPoint(d.x, d.y));
    }
    m_painter->drawPolygon(polygon);
}

void PL_DeviceContext::DrawPoint(const UT_Point& point, unsigned long colour)
{
    const UT_Point d = Device(point);
    if (!m_painter || !InRange(d))
        return;
    // The pen is put back below, so a single point does not disturb the one chosen with ChangePen.
    const QPen pen = m_painter->pen();
    m_painter->setPen(QPen(Colour(colour), 1));
    m_painter->drawPoint(d.x, d.y);
    m_painter->setPen(pen);
}

void PL_DeviceContext::DrawText(const UT_String& text, const UT_Point& point, unsigned long)
{
    const UT_Point d = Device(point);
    if (m_painter && InRange(d))
        m_painter->drawText(QPoint(d.x, d.y), text.ToQString());
}

void PL_DeviceContext::ChangePen(unsigned long colour, unsigned int width)
{
    if (m_painter)
        m_painter->setPen(
            QPen(QBrush(Colour(colour)), qreal(width), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void PL_DeviceContext::ChangeBrush(unsigned long colour)
{
    if (m_painter)
        m_painter->setBrush(QBrush(Colour(colour)));
}

bool PL_DeviceContext::GetClipRect(UT_Rect& rect) const
{
    if (!m_painter)
        return false;
    const QRect viewport = m_painter->viewport();
    if (viewport.isEmpty())
        return false;
    // Takes the origin off again, the reverse of Device: pixels 0 to 99 with origin 10 become -10
    // to 89, both ends included.
    rect = UT_Rect(viewport.left() - m_origin.x, viewport.top() - m_origin.y, viewport.right() - m_origin.x,
                   viewport.bottom() - m_origin.y);
    return true;
}

bool PL_DeviceContext::RectIsVisible(const UT_Rect& rect) const
{
    if (!m_painter)
        return false;
    UT_Rect r = DeviceRect(rect);
    // Corners given in the wrong order are swapped, so they test the same as ordered ones.
    r.NormalizeRect();
    return InclusiveRect(r).intersects(m_painter->viewport());
}

void PL_DeviceContext::GetFontInfo(int& height, int& descent) const
{
    const std::optional<QFontMetrics> metrics = Metrics(m_painter);
    // Without a painter or a GUI application there are no metrics, and the sizes are 0.
    height = metrics ? metrics->height() : 0;
    descent = metrics ? metrics->descent() : 0;
}

int PL_DeviceContext::GetTextSize(const UT_String& text) const
{
    const std::optional<QFontMetrics> metrics = Metrics(m_painter);
    return metrics ? metrics->horizontalAdvance(text.ToQString()) : 0;
}
