/*
 * Draws rubber bands, lassos and the text caret along one of two paths. With an image and a
 * surface widget, a shape is painted into m_image and Show has the surface copy the changed part;
 * otherwise it is built from vertices in the visual canvas of the given CGraphicOps. The surface
 * reads m_image by reference, so the two are made together and dropped together, the surface
 * first. A resize of the canvas widget arrives in eventFilter, which remakes both and so loses
 * what was drawn.
 */
#include "DT_OverlayWindow.h"

#include "CGraphicOps.h"
#include "GR_Point2d.h"
#include "VS_Canvas.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace {

// The alpha values come to 56 for the fill and 153 for the stroke, so the drawing shows through
// both.
QColor const kRubberBandFill(0, 0, 255, qRound(0.22 * 255));
QColor const kRubberBandStroke(0, 0, 255, qRound(0.6 * 255));

// The surface: lets clicks through and shows the overlay's image.
class OverlaySurface : public QWidget
{
public:
    // Keeps a reference, not a copy, so later painting into the image appears at the next paint
    // event. The image must outlive this widget.
    OverlaySurface(QWidget* canvas, QImage const& image) : QWidget(canvas), m_image(image)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Image and widget have the same size and origin, so the dirty rectangle serves as both
        // target and source.
        painter.drawImage(event->rect(), m_image, event->rect());
    }

private:
    QImage const& m_image;
};

VS_RGBA Rgba(QColor const& colour)
{
    return VS_RGBA(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.alpha()));
}

VS_Vector OverlayModel(CGraphicOps const& ops, int x, int y)
{
    GR_Point2d model;
    // Vertices are in model coordinates, while tools pass device points, so each point is
    // converted with the same context that draws it.
    ops.DeviceToModel(UT_Point(x, y), model);
    return VS_Vector(static_cast<float>(model.x), static_cast<float>(model.y), 0.0f);
}

// Draws into the canvas of the drawing context between BeginDraw and EndDraw;
// nothing when the canvas refuses.
template <class Build> void DrawOnCanvas(CGraphicOps const& ops, bool restoreFrame, Build build)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!canvas || !builder)
        return;
    // Bringing back the stored frame removes the previous shape. Callers that add to what is
    // already shown pass false.
    if (restoreFrame && !canvas->RestoreOverlay())
        return;
    if (!canvas->BeginDraw(true, false, false))
        return;
    build(*builder);
    canvas->EndDraw(true);
}

// The last count + 1 points of the polyline, or none when nothing is to be drawn.
std::pair<std::size_t, std::size_t> LassoRange(std::vector<UT_Point> const& points, int count)
{
    if (points.size() < 2 || count <= 0)
        return {0, 0};
    // A polyline of n points has n - 1 segments. With 5 points and a count of 2 the range is {2,
    // 5}, three points; with a count of 10 it is cut to 4 segments and the range is {0, 5}.
    const std::size_t segments = std::min<std::size_t>(static_cast<std::size_t>(count), points.size() - 1);
    return {points.size() - segments - 1, points.size()};
}

} // namespace

DT_OverlayWindow::DT_OverlayWindow(QWidget* canvas) : m_canvas(canvas)
{
    // The filter is set before the first attempt to create the surface, so a canvas that is still
    // empty gets its overlay on a later resize.
    if (m_canvas)
        m_canvas->installEventFilter(this);
    CreateOverlayWindow();
}

DT_OverlayWindow::~DT_OverlayWindow()
{
    if (m_canvas)
        m_canvas->removeEventFilter(this);
    DestroyOverlayWindow();
}

QWidget* DT_OverlayWindow::GetOverlayWidget() const
{
    return m_surface;
}

void DT_OverlayWindow::CreateOverlayWindow()
{
    // An existing surface is kept, so repeated calls do no harm; a missing or empty canvas leaves
    // the overlay without an image.
    if (m_surface || !m_canvas || m_canvas->width() <= 0 || m_canvas->height() <= 0)
        return;
    m_image = QImage(m_canvas->size(), QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return;
    // A new QImage has undefined content and would show as noise without this.
    m_image.fill(Qt::transparent);
    m_surface = new OverlaySurface(m_canvas, m_image);
    m_surface->setGeometry(m_canvas->rect());
    m_surface->raise();
    m_surface->show();
}

void DT_OverlayWindow::RecreateOverlayWindow()
{
    // When size and place still match, nothing is remade and the drawn content survives; this
    // makes the call cheap enough for each caret draw.
    if (m_surface && m_canvas && m_image.size() == m_canvas->size() &&
        m_surface->geometry() == m_canvas->rect())
        return;
    DestroyOverlayWindow();
    CreateOverlayWindow();
}

void DT_OverlayWindow::DestroyOverlayWindow()
{
    // The surface is a child of the canvas widget: gone with it when the
    // canvas went first.
    delete m_surface.data();
    // The image goes after the surface, which refers to it, and a null image sends later draws
    // down the canvas path.
    m_surface = nullptr;
    m_image = QImage();
}

bool DT_OverlayWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A canvas that had no size when the overlay was asked for gets it here.
    if (watched == m_canvas && event->type() == QEvent::Resize)
        RecreateOverlayWindow();
    // The event is passed on, so the canvas widget still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void DT_OverlayWindow::Show(QRect const& changed, bool flush)
{
    // repaint paints before it returns, while update waits for the event loop and may merge
    // several requests. The surface must exist, which callers check through HasContext.
    if (flush)
        m_surface->repaint(changed);
    else
        m_surface->update(changed);
}

void DT_OverlayWindow::DrawSelectRect(CGraphicOps const& ops, int x1, int y1, int x2, int y2, bool flush)
{
    if (HasContext()) {
        QPainter painter(&m_image);
        painter.setPen(QPen(kRubberBandStroke, 1));
        painter.setBrush(kRubberBandFill);
        // Dragging up or left gives a negative width or height, which normalized() turns into a
        // proper rectangle.
        const QRect rect(QPoint(x1, y1), QSize(x2 - x1, y2 - y1));
        painter.drawRect(rect.normalized());
        // Ended before Show, because a flush makes the surface read the image at once.
        painter.end();
        // For x from 10 to 20 the QRect covers 10 to 19 and the outline reaches 20; the region
        // passed on runs from 9 to 21.
        Show(rect.normalized().adjusted(-1, -1, 2, 2), flush);
        return;
    }
    if (!m_canvas)
        return;
    const QColor highlight = m_canvas->palette().color(QPalette::Active, QPalette::Highlight);
    QColor fill = highlight.darker(120);
    fill.setAlpha(50);
    DrawOnCanvas(ops, true, [&](VS_CanvasObjBuilder& builder) {
        // The corners go in zigzag order, left pair then right pair, so the strip's two triangles
        // cover the whole rectangle.
        builder.BeginTriangleStrip();
        builder.AddColor(Rgba(fill));
        for (auto [x, y] : {std::pair{x1, y1}, {x1, y2}, {x2, y1}, {x2, y2}})
            builder.AddVertice(OverlayModel(ops, x, y));
        builder.EndObject();
        // The outline runs round the corners and repeats the first one to close itself.
        builder.BeginPolyline();
        builder.AddColor(Rgba(QColor(highlight.red(), highlight.green(), highlight.blue())));
        for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
            builder.AddVertice(OverlayModel(ops, x, y));
        builder.EndObject();
    });
}

void DT_OverlayWindow::EraseSelectRect(CGraphicOps const&, int x1, int y1, int x2, int y2, bool flush)
{
    // The canvas path erases nothing: the next draw restores the frame.
    if (!HasContext())
        return;
    // Built from the same corners as in DrawSelectRect, so the caller must pass the values it drew
    // with. For x from 10 to 20 this gives 9 to 20, and the extra pixel below makes it 9 to 21.
    const QRect rect = QRect(QPoint(x1, y1), QSize(x2 - x1, y2 - y1)).normalized().adjusted(-1, -1, 1, 1);
    QPainter painter(&m_image);
    // Clear mode sets the pixels to transparent; with the default mode, filling with a transparent
    // colour would change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // One more pixel than the rectangle covers: the stroke reaches its far edges.
    painter.fillRect(rect.adjusted(0, 0, 1, 1), Qt::transparent);
    painter.end();
    Show(rect.adjusted(0, 0, 1, 1), flush);
}

void DT_OverlayWindow::DrawLassoPath(CGraphicOps const& ops, std::vector<UT_Point> const& points, int count,
                                     bool flush)
{
    const auto [first, end] = LassoRange(points, count);
    // Equal ends mean fewer than two points or a count of zero or less, so points[first] is not
    // read.
    if (first == end)
        return;
    if (HasContext()) {
        QPainterPath path(QPointF(points[first].x, points[first].y));
        for (std::size_t i = first + 1; i < end; ++i)
            path.lineTo(points[i].x, points[i].y);
        QPainter painter(&m_image);
        painter.setPen(QPen(kRubberBandStroke, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.end();
        // The bounding rectangle is in floating point and is rounded outwards, then widened for
        // the pen.
        Show(path.boundingRect().toAlignedRect().adjusted(-1, -1, 2, 2), flush);
        return;
    }
    if (!m_canvas)
        return;
    const QColor light = m_canvas->palette().color(QPalette::Active, QPalette::Highlight).lighter(120);
    // Copies of the range: clang before 16 cannot capture structured bindings.
    DrawOnCanvas(ops, false, [&, from = first, to = end](VS_CanvasObjBuilder& builder) {
        // The frame is not restored here: a call may add just the newest segments, and the earlier
        // ones have to stay visible.
        builder.BeginPolyline();
        builder.AddColor(Rgba(QColor(light.red(), light.green(), light.blue())));
        for (std::size_t i = from; i < to; ++i)
            builder.AddVertice(OverlayModel(ops, points[i].x, points[i].y));
        builder.EndObject();
    });
}

void DT_OverlayWindow::DrawTextCursor(CGraphicOps const& ops, UT_Point const& top, UT_Point const& bottom)
{
    // Brings the surface to the canvas's current size before the caret is drawn at its device
    // points.
    RecreateOverlayWindow();
    if (HasContext()) {
        QPainter painter(&m_image);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(top.x, top.y, bottom.x, bottom.y);
        painter.end();
        // Flushed, so that the caret appears at once; normalized() allows top and bottom in either
        // order.
        Show(QRect(QPoint(top.x, top.y), QPoint(bottom.x, bottom.y)).normalized().adjusted(-1, -1, 2, 2),
             true);
        return;
    }
    // Restoring the frame first takes away the caret drawn before.
    DrawOnCanvas(ops, true, [&](VS_CanvasObjBuilder& builder) {
        builder.SetLineWidth(1.0f);
        builder.BeginLineList();
        builder.AddColor(VS_RGBA(0, 0, 0, 255));
        builder.AddVertice(OverlayModel(ops, top.x, top.y));
        builder.AddVertice(OverlayModel(ops, bottom.x, bottom.y));
        builder.EndObject();
    });
}

void DT_OverlayWindow::EraseTextCursor(CGraphicOps const&, UT_Point const&, UT_Point const&)
{
    // If this remakes the surface, the image is already empty and the clearing below changes
    // nothing.
    RecreateOverlayWindow();
    if (!HasContext())
        return;
    // The caret is the only thing on the overlay while the text tool types.
    m_image.fill(Qt::transparent);
    // The whole image was cleared, so the whole surface is repainted, and the two points are not
    // needed.
    Show(m_surface->rect(), true);
}
