// How the curve canvas paints: grid, frame indicator, curve, handles and key
// points, in that order, into a pixmap copied onto the widget.

#include "CViewArea.h"

#include "SUI_Pixel.h"

#include "C2DPoint.h"
#include "C3DFunctionAdapter.h"
#include "CDiscretizedCurve.h"
#include "CFunctionBase.h"
#include "VS_RGBA.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <cmath>

namespace {
// Colours as the program writes them (0x00BBGGRR).
constexpr unsigned long kFrameGridColour = 0x00C0C0C0;
constexpr unsigned long kValueGridColour = 0x00606060;
// Blue sits in the high byte, so this value is blue C0, green 0, red 0: the indicator comes out
// blue, while kKeyColour, with 80 in the low byte, is a dark red.
constexpr unsigned long kFrameIndicatorColour = 0x00C00000;
constexpr unsigned long kCurveColour = 0x0000C000;
constexpr unsigned long kHandleColour = 0x00008000;
constexpr unsigned long kFreeKeyColour = 0x00008000;
constexpr unsigned long kKeyColour = 0x00000080;
constexpr unsigned long kSelectedKeyColour = 0x00FF00FF;

// A width of 0 gives Qt's cosmetic pen, which stays one pixel wide under any painter transform;
// the grid, handles and key points use it, the curve and the frame indicator use 2.
QPen CanvasPen(unsigned long colour, int width, Qt::PenStyle style)
{
    QPen pen(VS_RGBA::COLORREFToQColor(colour));
    pen.setWidth(width);
    pen.setStyle(style);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// Puts the painter's pen back when a drawing step ends.
class SavedPen
{
public:
    // The brush is saved along with the pen. The painter is held by reference, so a SavedPen has
    // to go out of scope before its painter does.
    explicit SavedPen(QPainter& painter) : m_painter(painter), m_pen(painter.pen()), m_brush(painter.brush())
    {
    }
    ~SavedPen()
    {
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_brush);
    }
    SavedPen(SavedPen const&) = delete;
    SavedPen& operator=(SavedPen const&) = delete;

private:
    QPainter& m_painter;
    QPen m_pen;
    QBrush m_brush;
};

// Points left of the widget are dropped; a segment that comes back into it
// starts where it crosses the left edge.
void clipPolygon(QPolygon& polygon)
{
    QPolygon kept;
    kept.reserve(polygon.size());
    for (int i = 0; i < polygon.size(); ++i) {
        const QPoint p = polygon[i];
        if (p.x() >= 0) {
            kept.append(p);
            continue;
        }
        // The next point must lie strictly right of the edge, which also keeps the divisor below
        // positive. A next point at exactly x = 0 needs no crossing, because the loop keeps that
        // point itself.
        if (i + 1 < polygon.size() && polygon[i + 1].x() > 0) {
            const QPoint q = polygon[i + 1];
            const C2DPoint a(p.x(), p.y());
            const C2DPoint b(q.x(), q.y());
            C2DPoint crossing;
            // From (-10, 0) to (10, 20) the fraction is 10 / 20 = 0.5, so the kept line starts at
            // (0, 10).
            crossing.Interpolate(&a, &b, double(-p.x()) / (double(q.x()) - double(p.x())));
            kept.append(QPoint(SUI_Pixel(crossing.GetEW()), SUI_Pixel(crossing.GetNS())));
        }
    }
    polygon = kept;
}
} // namespace

void CViewArea::paintEvent(QPaintEvent*)
{
    QPixmap pixmap(size());
    // A new QPixmap holds undefined pixels, so it has to be filled before the steps below draw on
    // parts of it.
    pixmap.fill(palette().color(QPalette::Window));
    {
        // The inner block ends this painter before the pixmap is copied to the widget.
        QPainter painter(&pixmap);
        // An exception in one step skips the steps after it, but does not leave the paint event:
        // whatever was drawn up to then is still copied to the widget.
        try {
            if (m_grid) {
                drawXGrid(painter);
                drawYGrid(painter);
            }
            drawFrameIndicator(painter);
            drawCurve(painter);
            if (m_selectionType != kSelFrame && !m_1DEditor)
                drawControlPoint(painter);
            drawKeyPoints(painter);
        } catch (...) {
        }
    }
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(rect(), pixmap);
}

void CViewArea::drawXGrid(QPainter& painter)
{
    // The step starts out as 0 and is a divisor below, so no grid is drawn until a positive one
    // has been found.
    if (m_hStep <= 0.0)
        return;
    SavedPen saved(painter);
    painter.setPen(CanvasPen(kFrameGridColour, 0, Qt::DashLine));
    const double x0 = DtoW(m_area.left(), m_area.bottom()).x;
    const double last = DtoW(rect().right(), m_area.bottom()).x;
    // The first line is the multiple of the step at or before the left edge. With x0 = 7, last =
    // 23 and a step of 5, first is 5 and count is floor(3.6) = 3, which gives lines at 5, 10, 15
    // and 20.
    const double first = std::floor(x0 / m_hStep) * m_hStep;
    // The small addend keeps a line that falls exactly on the last frame from being lost to
    // rounding.
    const long long count = SUI_Whole(std::floor((last - first) / m_hStep + 1e-9));
    // Positions are computed from the index rather than summed up, so rounding errors do not build
    // up. The second limit bounds the work of one paint when the step is tiny against the visible
    // range.
    for (long long i = 0; i <= count && i < 100000; ++i) {
        const int x = SUI_Pixel(WtoD(first + double(i) * m_hStep, 0.0).x);
        painter.drawLine(x, rect().top(), x, rect().bottom());
    }
}

void CViewArea::drawYGrid(QPainter& painter)
{
    if (m_vStep <= 0.0)
        return;
    SavedPen saved(painter);
    painter.setPen(CanvasPen(kValueGridColour, 0, Qt::DashLine));
    // Values grow upwards while device y grows downwards, so the range starts at the bottom of the
    // area and ends at the top of the widget.
    const double y0 = DtoW(m_area.left(), m_area.bottom()).y;
    const double last = DtoW(m_area.left(), rect().top()).y;
    const double first = std::floor(y0 / m_vStep) * m_vStep;
    const long long count = SUI_Whole(std::floor((last - first) / m_vStep + 1e-9));
    for (long long i = 0; i <= count && i < 100000; ++i) {
        const int y = SUI_Pixel(WtoD(0.0, first + double(i) * m_vStep).y);
        painter.drawLine(rect().left(), y, rect().right(), y);
    }
}

void CViewArea::drawFrameIndicator(QPainter& painter)
{
    if (!m_adapter || m_selectedFrame < 0)
        return;
    double frame = m_selectedFrame;
    // With a key point or handle selected, the line follows the key's own frame. This matters in a
    // duplicate drag, which changes m_selectedKeyPoint but leaves m_selectedFrame alone. A key at
    // function frame 5 with a start frame of 10 is drawn at 15.
    if (m_selectionType != kSelFrame) {
        if (CFunctionPoint* key = m_adapter->GetKeyPoint(short(m_selectedKeyPoint)))
            frame = m_startFrame + key->GetFrame();
    }
    SavedPen saved(painter);
    painter.setPen(CanvasPen(kFrameIndicatorColour, 2, Qt::SolidLine));
    const int x = SUI_Pixel(WtoD(frame, 0.0).x);
    const VS_Vector topLeft = DtoW(rect().left(), rect().top());
    const int top = SUI_Pixel(WtoD(topLeft.x, topLeft.y).y);
    painter.drawLine(x, top, x, top + height());
}

void CViewArea::drawCurve(QPainter& painter)
{
    if (!m_adapter)
        return;
    // The samples are taken anew in each paint, so the curve shows the function as the last drag
    // step left it. m_curve must be set when this returns.
    DiscretizeInto();
    const int n = m_curve->GetCurveLength();
    if (n <= 0)
        return;
    auto const& keys = m_adapter->GetPointList();
    QPolygon polygon;
    polygon.reserve(n + 3);
    CCurvePoint sample;
    m_curve->GetCurvePoint(0, sample);
    auto device = [&](double frame, double value) {
        const VS_Vector d = WtoD(frame, FtoD(value));
        return QPoint(SUI_Pixel(d.x), SUI_Pixel(d.y));
    };
    // The line begins at scene frame 0, not at the function's start, so the first value is drawn
    // flat up to m_startFrame.
    polygon.append(device(0.0, sample.value));
    for (int i = 0; i < n; ++i) {
        m_curve->GetCurvePoint(i, sample);
        polygon.append(device(m_startFrame + sample.frame, sample.value));
    }
    if (!keys.empty())
        polygon.append(device(m_startFrame + keys.back()->GetFrame(), keys.back()->GetValue()));
    // Index 0 is the lead-in point, so sample i sits at i + 1 and polygon[n] is the last sample.
    // With n = 3 the samples are at 1 to 3, and the curve runs on to the right edge at the height
    // of number 3.
    polygon.append(QPoint(rect().right(), polygon[n].y()));
    clipPolygon(polygon);
    if (polygon.isEmpty())
        return;
    SavedPen saved(painter);
    painter.setPen(CanvasPen(kCurveColour, 2, Qt::SolidLine));
    painter.drawPolyline(polygon);
}

void CViewArea::drawControlPoint(QPainter& painter)
{
    if (!m_adapter || m_selectedKeyPoint < 0)
        return;
    CFunctionPoint* key = m_adapter->GetKeyPoint(short(m_selectedKeyPoint));
    if (!key)
        return;
    const int count = int(m_adapter->GetPointList().size());
    SavedPen saved(painter);
    const QPen pen = CanvasPen(kHandleColour, 0, Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(pen.color());
    const VS_Vector k = WtoD(m_startFrame + key->GetFrame(), FtoD(key->GetValue()));
    auto draw = [&](CUIControlPoint const* handle) {
        if (!handle)
            return;
        const VS_Vector d = WtoD(m_startFrame + handle->GetEW(), FtoD(handle->GetNS()));
        const int hx = SUI_Pixel(d.x);
        const int hy = SUI_Pixel(d.y);
        painter.drawLine(SUI_Pixel(k.x), SUI_Pixel(k.y), hx, hy);
        painter.drawRect(hx - 3, hy - 3, 6, 6);
    };
    // The first key has no handle drawn on its left and the last none on its right.
    // hitTestControlPoint applies the same rule; the two must agree, or the user could grab a
    // handle that is not drawn.
    if (m_selectedKeyPoint != 0)
        draw(key->GetLeftControlPoint());
    if (m_selectedKeyPoint != count - 1)
        draw(key->GetRightControlPoint());
}

void CViewArea::drawKeyPoints(QPainter& painter)
{
    if (!m_adapter)
        return;
    auto const& keys = m_adapter->GetPointList();
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_adapter);
    SavedPen saved(painter);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const VS_Vector d = WtoD(m_startFrame + keys[i]->GetFrame(), FtoD(keys[i]->GetValue()));
        const int px = SUI_Pixel(d.x);
        const int py = SUI_Pixel(d.y);
        unsigned long colour = kKeyColour;
        if (int(i) == m_selectedKeyPoint) {
            // While a key point is being dragged, a line across the whole widget marks its height.
            if (m_dragging && m_selectionType == kSelKeyPoint && m_tool == SUI_FECommon::kSelect)
                painter.drawLine(rect().left(), py, rect().right(), py);
            colour = kSelectedKeyColour;
        } else if (path && !path->GetLockedInTime(short(i))) {
            colour = kFreeKeyColour;
        }
        const QPen pen = CanvasPen(colour, 0, Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(pen.color());
        painter.drawRect(px - 4, py - 4, 7, 7);
    }
}
