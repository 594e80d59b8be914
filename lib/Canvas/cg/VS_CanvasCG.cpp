/*
 * Draws canvas shapes with QPainter into a QImage, either the canvas's own bitmap or the window
 * picture behind the shared s_context. BeginDraw picks the painter, clips and clears; shapes then
 * pass through the final matrix and are painted at once or gathered in m_path until a fill, stroke
 * or clip uses it up; EndDraw undoes the saves still open. Along the way the drawing calls report
 * where they reach through the Touch methods. From that, m_pictures can keep images of finished
 * layers and lay them down in later frames instead of drawing the layers again.
 */
#include "VS_CanvasCG.h"

#include "CGraphicOps.h"
#include "PL_Window.h"
#include "VS_CanvasObjManager.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Colour references that fill their shapes with the referenced shader.
constexpr unsigned kShaderFill = 16;
// Marks m_projectedDepth as not yet worked out; GetZProjected compares with exactly this value.
constexpr double kDepthUnknown = std::numeric_limits<double>::max();

} // namespace

// Borrowed by canvases that have no painter of their own. SetCurrentCGContext opens and ends it,
// so a canvas must not delete it or hold on to it after EndDraw.
QPainter* VS_CanvasCG::s_context = nullptr;

// Returns a painter the caller owns and must end before the image is replaced or destroyed, or
// null when the image is null or cannot be painted on. Its transform turns y over: on an image 768
// high, y = 10 is drawn at 768 - 10 = 758 from the top.
QPainter* VS_CanvasCG::BeginContext(QImage& image)
{
    if (image.isNull())
        return nullptr;
    auto* painter = new QPainter;
    if (!painter->begin(&image)) {
        delete painter;
        return nullptr;
    }
    // Window pixels count from the bottom left.
    painter->setWorldTransform(QTransform(1.0, 0.0, 0.0, -1.0, 0.0, image.height()));
    return painter;
}

void VS_CanvasCG::EndContext(QPainter* context)
{
    if (!context)
        return;
    context->end();
    delete context;
}

VS_CanvasCG::VS_CanvasCG() : m_projectedDepth(kDepthUnknown) {}

// Sizes of zero or less become 0, for which Create ends up with a null bitmap and no painter of
// its own.
VS_CanvasCG::VS_CanvasCG(long width, long height, bool antialias)
    : m_antialias(antialias), m_projectedDepth(kDepthUnknown)
{
    Create(width > 0 ? static_cast<unsigned>(width) : 0u, height > 0 ? static_cast<unsigned>(height) : 0u,
           32);
}

VS_CanvasCG::~VS_CanvasCG()
{
    // The painter is ended by hand while m_bitmap still exists, so the order in which the members
    // are destroyed does not matter.
    DropPictures();
    if (m_ownContext)
        m_ownContext->end();
}

bool VS_CanvasCG::Create(PL_Window const& window)
{
    // A window canvas only remembers its widget here. Its painter comes from s_context at each
    // BeginDraw, and its viewport from SetWindowPos.
    m_widget = window.GetQWidget();
    return true;
}

bool VS_CanvasCG::Create(unsigned width, unsigned height, unsigned)
{
    // The old painter still paints on m_bitmap, so it has to end before the bitmap is replaced
    // below. m_context may point to that same painter and is cleared with it.
    if (m_ownContext) {
        m_ownContext->end();
        m_ownContext.reset();
    }
    m_context = nullptr;
    m_drawing = false;
    m_saved = 0;
    DropPictures();
    m_bitmap = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (m_bitmap.isNull())
        m_bitmap = QImage();
    else
        m_bitmap.fill(Qt::transparent);
    m_ownContext.reset(BeginContext(m_bitmap));
    m_x = 0;
    m_y = 0;
    // A bitmap that could not be made counts as 0 by 0, so the viewport does not promise pixels
    // that are not there.
    m_width = m_bitmap.isNull() ? 0 : width;
    m_height = m_bitmap.isNull() ? 0 : height;
    m_viewportRect = QRectF(0, 0, m_width, m_height);
    SetViewportMatrix();
    return true;
}

// Keeps the position as given for GetWindowPos and works out the viewport in painter units, which
// count up from the bottom of the top-level window. With a window 600 high and a widget 400 high
// placed 50 below its top, y = 0 gives bottom = (600 - 400) - (0 + 50) = 150, and y = 10 gives
// 140.
void VS_CanvasCG::SetWindowPos(int x, int y, unsigned width, unsigned height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    double left = x;
    double bottom = y;
    if (m_widget) {
        QPoint const offset = m_widget->mapTo(m_widget->window(), QPoint(0, 0));
        left += offset.x();
        bottom = (m_widget->window()->height() - m_widget->height()) - (y + offset.y());
    }
    m_viewportRect = QRectF(left, bottom, width, height);
    SetViewportMatrix();
}

// Takes -1..1 to the viewport's pixels: at a width of 1024 and x = 0, -1 becomes -512 + 512 = 0
// and 1 becomes 1024. The factors apply from left to right, so the scale must come before the
// shifts. Depth passes through unchanged.
void VS_CanvasCG::SetViewportMatrix()
{
    float const w = static_cast<float>(m_viewportRect.width());
    float const h = static_cast<float>(m_viewportRect.height());
    m_viewport = VS_Matrix::CreateScale(VS_Vector(w / 2.0f, h / 2.0f, 1.0f)) *
                 VS_Matrix::CreateTranslate(VS_Vector(w / 2.0f, h / 2.0f, 0.0f)) *
                 VS_Matrix::CreateTranslate(VS_Vector(static_cast<float>(m_viewportRect.x()),
                                                      static_cast<float>(m_viewportRect.y()), 0.0f));
    m_finalValid = false;
}

void VS_CanvasCG::GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const
{
    x = m_x;
    y = m_y;
    width = m_width;
    height = m_height;
}

// Takes effect at the next BeginDraw, which limits both clip and clearing to it. An empty
// rectangle stands for the whole viewport.
bool VS_CanvasCG::SetDamage(UT_Rect const& rect)
{
    m_damage = rect;
    m_damage.NormalizeRect();
    return true;
}

// Returns false, with nothing changed on a painter, when a frame is already open or no painter can
// be had. A window canvas therefore needs an open SetCurrentCGContext scope.
bool VS_CanvasCG::BeginDraw(bool, bool clear, bool)
{
    if (m_drawing)
        return false;
    m_context = m_ownContext ? m_ownContext.get() : s_context;
    if (!m_context)
        return false;
    ++m_drawCount;
    // This save lets EndDraw take back the clip and hints set below. It also makes m_saved == 1
    // the ground level of a frame, which the layer picture code tests for.
    Save();
    QRectF area = m_viewportRect;
    // In a viewport 768 high at y = 0, damage from row 100 to row 300 becomes y = 768 - 300 = 468
    // with a height of 200.
    if (!m_damage.IsEmpty()) {
        // The painter counts rows from the bottom, the damage from the top.
        QRectF const damage(m_viewportRect.x() + m_damage.left,
                            m_viewportRect.y() + m_viewportRect.height() - m_damage.bottom, m_damage.Width(),
                            m_damage.Height());
        area = damage.intersected(m_viewportRect);
    }
    // The canvas's own bitmap needs no clip for a full frame, since the image's edges end the
    // drawing. The window picture is shared, so there the clip keeps this canvas off its
    // neighbours.
    if (!m_ownContext || !m_damage.IsEmpty())
        m_context->setClipRect(area);
    m_context->setRenderHint(QPainter::Antialiasing, m_antialias);
    m_context->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (clear) {
        // Source mode replaces the pixels, alpha included. With the usual mode a translucent
        // background would let the last frame show through.
        QPainter::CompositionMode const mode = m_context->compositionMode();
        m_context->setCompositionMode(QPainter::CompositionMode_Source);
        m_context->fillRect(area, QColor(m_background.r, m_background.g, m_background.b, m_background.a));
        m_context->setCompositionMode(mode);
    }
    m_drawing = true;
    // A whole frame cleared as the chain's first was follows the chain.
    m_pictures.BeginFrame();
    QPaintDevice const* device = m_context->device();
    // Kept pictures hold whole finished frames, so only a cleared, undamaged frame on an image can
    // use or extend them. Other frames skip the chain but leave it in place.
    if (m_keepPictures && clear && m_damage.IsEmpty() && m_saved == 1 && device &&
        device->devType() == QInternal::Image) {
        int const height = device->height();
        QRect const cleared =
            QRect(static_cast<int>(area.x()), height - static_cast<int>(area.y() + area.height()),
                  static_cast<int>(area.width()), static_cast<int>(area.height()))
                .intersected(QRect(0, 0, device->width(), height));
        // The pictures include the background and fit one image and one area, so a change in any
        // of the three makes the whole chain useless.
        bool const fresh =
            device != m_chainDevice || cleared != m_chainArea || !(m_background == m_chainBackground);
        if (fresh) {
            DropPictures();
            m_chainDevice = device;
            m_chainArea = cleared;
            m_chainBackground = m_background;
        }
        m_pictures.Follow(fresh, !cleared.isEmpty());
    }
    return true;
}

void VS_CanvasCG::EndDraw(bool)
{
    if (!m_drawing)
        return;
    // The chain is closed while m_context and the frame's first save still stand, because
    // LayDownPicture does nothing without a painter.
    m_pictures.EndFrame();
    ReleasePath();
    // Clips, stencils or flattening left open by the drawing are undone here too, so they cannot
    // leak into the next frame or, through the shared painter, into another canvas.
    while (m_saved > 0)
        Restore();
    m_stencilPaths.clear();
    m_flattening = false;
    m_colourRefId = 0;
    // The shared painter may be deleted once its scope ends, so the pointer is dropped; the
    // canvas's own painter lives on between frames.
    if (!m_ownContext)
        m_context = nullptr;
    m_drawing = false;
}

void VS_CanvasCG::Save()
{
    if (!m_context)
        return;
    m_context->save();
    ++m_saved;
}

// m_saved counts only the saves of this canvas, so a surplus call cannot pop a state that someone
// else put on the shared painter.
void VS_CanvasCG::Restore()
{
    if (!m_context || m_saved == 0)
        return;
    m_context->restore();
    --m_saved;
}

// Reads the canvas's own bitmap with y counted from the top; a window canvas, or a place outside
// the bitmap, gives opaque black. Pictures not yet laid down are painted first, or the pixel could
// be out of date.
VS_RGBA VS_CanvasCG::GetPixel(unsigned x, unsigned y)
{
    m_pictures.LayDownPending();
    if (m_bitmap.isNull() || x >= static_cast<unsigned>(m_bitmap.width()) ||
        y >= static_cast<unsigned>(m_bitmap.height()))
        return VS_RGBA(0, 0, 0, 255);
    // The channels are stored multiplied by alpha and are returned that way: half-transparent pure
    // red reads as about 128, 0, 0, 128.
    QRgb const p = reinterpret_cast<QRgb const*>(m_bitmap.constScanLine(static_cast<int>(y)))[x];
    return VS_RGBA(qRed(p), qGreen(p), qBlue(p), qAlpha(p));
}

// The picture must have exactly the canvas's size, as it is not scaled; otherwise, or outside a
// frame, nothing is drawn and the result is false.
bool VS_CanvasCG::DrawPicture(QImage const& picture)
{
    if (!m_drawing || !m_context || picture.isNull() || picture.width() != static_cast<int>(m_width) ||
        picture.height() != static_cast<int>(m_height))
        return false;
    TouchEverywhere();
    // The painter counts rows from the bottom, the picture from the top.
    QRectF const device = m_context->worldTransform().mapRect(m_viewportRect);
    // The painter's transform would turn the picture upside down, so it is drawn without one, at
    // the viewport corner already converted to image rows.
    m_context->save();
    m_context->resetTransform();
    m_context->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_context->drawImage(device.topLeft(), picture);
    m_context->restore();
    return true;
}

// The final matrix and the projected depth are both derived from this matrix, so each must be
// marked stale, as in SetModelMatrixImpl. Assigning m_projection directly would leave old values
// in use.
void VS_CanvasCG::SetProjectionMatrixImpl(VS_Matrix const& m)
{
    m_projection = m;
    m_finalValid = false;
    m_projectedDepth = kDepthUnknown;
    InvalidateWorld2NormalizedDevice();
}

void VS_CanvasCG::SetModelMatrixImpl(VS_Matrix const& m)
{
    m_model = m;
    m_finalValid = false;
    m_projectedDepth = kDepthUnknown;
    InvalidateWorld2NormalizedDevice();
}

// Multiplied only when asked for after a change. The order is model, projection, viewport, and the
// result is in painter units counting up; the painter's own transform does the final turn to image
// rows.
VS_Matrix const& VS_CanvasCG::GetFinalMatrix()
{
    if (!m_finalValid) {
        m_final = m_model * m_projection * m_viewport;
        m_finalValid = true;
    }
    return m_final;
}

// Depth after model and projection, without the viewport, kept until either matrix changes. A
// point that cannot be transformed counts as depth 0.
double VS_CanvasCG::GetZProjected()
{
    if (m_projectedDepth == kDepthUnknown) {
        VS_Matrix const toDevice = m_model * m_projection;
        VS_Vector const origin;
        m_projectedDepth =
            toDevice.TransformVectorWouldFail(origin) ? 0.0 : toDevice.TransformVector(origin).z;
    }
    return m_projectedDepth;
}

void VS_CanvasCG::SetColor(VS_RGBA colour)
{
    m_current = m_fill = m_stroke = colour;
}

// Only the pointer is kept, so the vertices must stay alive until the arrays are cleared or
// replaced. Dropping m_colours makes this one colour hold for what is rendered from them.
void VS_CanvasCG::SetArray(VS_Vector const* vertices, unsigned long, VS_RGBA colour)
{
    m_vertices = vertices;
    m_colours = nullptr;
    SetColor(colour);
}

void VS_CanvasCG::SetArrays(VS_Vector const* vertices, VS_RGBA const* colours)
{
    m_vertices = vertices;
    m_colours = colours;
}

void VS_CanvasCG::ClearArrays()
{
    m_vertices = nullptr;
    m_colours = nullptr;
}

QPointF VS_CanvasCG::Device(VS_Vector const& v)
{
    VS_Vector const p = GetFinalMatrix().TransformVector(v);
    return QPointF(p.x, p.y);
}

// With transparency switched off each colour is painted opaque, whatever its alpha.
QColor VS_CanvasCG::Colour(VS_RGBA const& colour) const
{
    return QColor(colour.r, colour.g, colour.b, m_transparency ? colour.a : 255);
}

// For changes such as clips and masks that paint nothing by themselves: the chain is told, but no
// area is added to the layer's reach.
void VS_CanvasCG::Touch()
{
    m_pictures.Touch();
}

// For drawing whose outline is not worked out, such as gradients and whole pictures. Claiming the
// whole grid as both reached and crowded errs towards drawing again.
void VS_CanvasCG::TouchEverywhere()
{
    if (Covering()) {
        m_cover.TakeAll();
        m_coverCrowded.TakeAll();
    }
    m_pictures.Touch();
}

// Laid over the viewport in the same units as Device returns, so shape points go into it without
// conversion.
VS_LayerPictureReach::Grid VS_CanvasCG::ReachGrid() const
{
    return VS_LayerPictureReach::Grid::Of(
        static_cast<float>(m_viewportRect.x()), static_cast<float>(m_viewportRect.y()),
        static_cast<float>(m_viewportRect.width()), static_cast<float>(m_viewportRect.height()));
}

void VS_CanvasCG::Touch(QPointF const* points, int count, bool closed)
{
    if (Covering() && count > 0) {
        // The reach takes x and y in turn as floats. The margin widens the shape on all sides: a
        // pen 3 wide gives 1.5 + 2 = 3.5.
        std::vector<float> xy(2 * static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            xy[2 * i] = static_cast<float>(points[i].x());
            xy[2 * i + 1] = static_cast<float>(points[i].y());
        }
        // Round caps and joins reach half the pen beyond the points,
        // smoothing a pixel more.
        float const margin = m_lineWidth * 0.5f + 2.0f;
        if (!m_pictures.Open() || m_pictures.Floor() == 0) {
            m_cover.TakeShape(ReachGrid(), xy.data(), count, closed, margin);
        } else {
            // Over a mark, where pixels may take two shapes' edges, and the
            // joins of a line about a pixel thin, which the painter draws
            // segment by segment.
            VS_LayerPictureReach shape;
            shape.TakeShape(ReachGrid(), xy.data(), count, closed, margin);
            // The overlap must be taken before the shape joins m_cover. The other way round the
            // shape would meet itself, and each cell it reaches would count as crowded.
            m_coverCrowded.TakeCommon(m_cover, shape);
            // Only inner points are joins: a line of 4 points adds points 1 and 2, and a single
            // segment adds none.
            if (!closed && m_lineWidth < kThickLine)
                for (int i = 1; i + 1 < count; ++i)
                    m_coverCrowded.TakeShape(ReachGrid(), &xy[2 * i], 1, false, margin);
            m_cover.Take(shape);
        }
    }
    m_pictures.Touch();
}

void VS_CanvasCG::TouchTwice(QPainterPath const& path)
{
    // Its shapes meet themselves: all crowded.
    Touch(path);
    // The second pass finds the first one's shapes already in m_cover, which is what makes them
    // crowded when the layer lies over a mark.
    Touch(path);
}

void VS_CanvasCG::Touch(QPainterPath const& path)
{
    // Curves become polygons here, and open subpaths count as closed, since a fill closes them as
    // well.
    if (Covering())
        for (QPolygonF const& polygon : path.toSubpathPolygons())
            Touch(polygon.constData(), static_cast<int>(polygon.size()), true);
    m_pictures.Touch();
}

// Expects points already passed through Device. The winding rule keeps an outline that crosses
// itself in the same direction free of holes.
void VS_CanvasCG::FillPolygon(QPointF const* points, int count)
{
    Touch(points, count, true);
    m_context->setPen(Qt::NoPen);
    m_context->setBrush(Colour(m_current));
    m_context->drawPolygon(points, count, Qt::WindingFill);
}

// The width is in painter units, which are pixels, because BeginContext's transform only flips and
// shifts. Scaling the model therefore does not thicken lines.
void VS_CanvasCG::StrokePolyline(QPointF const* points, int count)
{
    Touch(points, count, false);
    m_context->setPen(QPen(Colour(m_current), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_context->setBrush(Qt::NoBrush);
    m_context->drawPolyline(points, count);
}

// Turns a triangle strip into one outline: down the odd vertices, then up the even ones. A count
// of 6 gives 5, 3, 1, 0, 2, 4 and a count of 5 gives 3, 1, 0, 2, 4. Filling it as one polygon
// avoids the faint seams that smoothing leaves between neighbouring triangles.
std::vector<unsigned> VS_CanvasCG::StripOutline(unsigned count)
{
    std::vector<unsigned> outline;
    outline.reserve(count);
    for (int i = count % 2 == 0 ? int(count) - 1 : int(count) - 2; i >= 1; i -= 2)
        outline.push_back(static_cast<unsigned>(i));
    for (unsigned i = 0; i < count; i += 2)
        outline.push_back(i);
    return outline;
}

template <class At> void VS_CanvasCG::FillStrip(unsigned count, At at)
{
    std::vector<QPointF> outline;
    for (unsigned i : StripOutline(count))
        outline.push_back(at(i));
    FillPolygon(outline.data(), static_cast<int>(outline.size()));
}

// Draws from the arrays set before; outside a frame or without vertices it does nothing. Vertices
// left over are ignored, so a triangle list of 7 draws two triangles. The texture arguments are
// not used here.
void VS_CanvasCG::RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const*,
                                 VS_CanvasTextureObj const*)
{
    if (!m_drawing || !m_vertices)
        return;
    // One colour serves the whole call, that of its first vertex; colours are not blended between
    // vertices.
    if (m_colours)
        m_current = m_fill = m_stroke = m_colours[first];
    auto at = [&](unsigned i) { return Device(m_vertices[first + i]); };
    switch (kind) {
    case TriangleList:
        for (unsigned i = 0; i + 2 < count; i += 3) {
            QPointF const triangle[3] = {at(i), at(i + 1), at(i + 2)};
            FillPolygon(triangle, 3);
        }
        break;
    case TriangleFan:
        // The whole fan is filled as a single polygon with its vertices in order, so the inner
        // edges never show.
        if (count >= 3) {
            std::vector<QPointF> polygon;
            polygon.reserve(count);
            for (unsigned i = 0; i < count; ++i)
                polygon.push_back(at(i));
            FillPolygon(polygon.data(), static_cast<int>(count));
        }
        break;
    case TriangleStrip:
        if (count >= 3)
            FillStrip(count, at);
        break;
    case LineList:
        for (unsigned i = 0; i + 1 < count; i += 2) {
            QPointF const segment[2] = {at(i), at(i + 1)};
            StrokePolyline(segment, 2);
        }
        break;
    case Polyline:
        if (count >= 2) {
            std::vector<QPointF> line;
            line.reserve(count);
            for (unsigned i = 0; i < count; ++i)
                line.push_back(at(i));
            StrokePolyline(line.data(), static_cast<int>(count));
        }
        break;
    case PathKind:
        // A new path discards what was gathered before and exists even if too few points follow;
        // the fall-through then adds the points as for a subpath. Nothing is painted until a fill,
        // stroke or clip call.
        ReleasePath();
        CurrentPath();
        [[fallthrough]];
    case SubPathKind:
        if (count >= 2) {
            QPainterPath& path = CurrentPath();
            path.moveTo(at(0));
            for (unsigned i = 1; i < count; ++i)
                path.lineTo(at(i));
        }
        break;
    default:
        break;
    }
}

// Works as RenderVertices does, but each position is looked up through the index list, and the
// colour comes from the vertex the first index names. Path kinds are not handled and draw nothing.
void VS_CanvasCG::RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices)
{
    if (!m_drawing || !m_vertices || !indices)
        return;
    if (m_colours && count > 0)
        m_current = m_fill = m_stroke = m_colours[indices[0]];
    auto at = [&](unsigned i) { return Device(m_vertices[indices[i]]); };
    switch (kind) {
    case IndexedTriangleSet:
        for (unsigned i = 0; i + 2 < count; i += 3) {
            QPointF const triangle[3] = {at(i), at(i + 1), at(i + 2)};
            FillPolygon(triangle, 3);
        }
        break;
    case IndexedTriangleFan:
        if (count >= 3) {
            std::vector<QPointF> polygon;
            for (unsigned i = 0; i < count; ++i)
                polygon.push_back(at(i));
            FillPolygon(polygon.data(), static_cast<int>(count));
        }
        break;
    case IndexedTriangleStrip:
        if (count >= 3)
            FillStrip(count, at);
        break;
    case IndexedLineSet:
        for (unsigned i = 0; i + 1 < count; i += 2) {
            QPointF const segment[2] = {at(i), at(i + 1)};
            StrokePolyline(segment, 2);
        }
        break;
    case IndexedPolyline:
        if (count >= 2) {
            std::vector<QPointF> line;
            for (unsigned i = 0; i < count; ++i)
                line.push_back(at(i));
            StrokePolyline(line.data(), static_cast<int>(count));
        }
        break;
    default:
        break;
    }
}

// Makes the path on first use. A null m_path means that no path is open, which the fill, stroke
// and picture code test, so call this only to add to the path.
QPainterPath& VS_CanvasCG::CurrentPath()
{
    if (!m_path) {
        m_path = std::make_unique<QPainterPath>();
        m_path->setFillRule(Qt::WindingFill);
    }
    return *m_path;
}

// Maps a unit circle by its centre, right and bottom points, so a rotated or sheared matrix gives
// a properly slanted ellipse. With an identity final matrix, min (0, 0) and max (4, 2) give centre
// (2, 1), a half width of 2 and a half height of 1. The ellipse joins the current path and is not
// painted yet.
void VS_CanvasCG::AddEllipseImpl(VS_Vector const& min, VS_Vector const& max)
{
    float const cx = (min.x + max.x) / 2.0f;
    float const cy = (min.y + max.y) / 2.0f;
    QPointF const centre = Device(VS_Vector(cx, cy, 0.0f));
    QPointF const right = Device(VS_Vector(max.x, cy, 0.0f));
    QPointF const bottom = Device(VS_Vector(cx, min.y, 0.0f));
    QTransform const unitToDevice(right.x() - centre.x(), right.y() - centre.y(), bottom.x() - centre.x(),
                                  bottom.y() - centre.y(), centre.x(), centre.y());
    QPainterPath circle;
    circle.addEllipse(QPointF(0.0, 0.0), 1.0, 1.0);
    CurrentPath().addPath(unitToDevice.map(circle));
}

void VS_CanvasCG::FillPathImpl()
{
    // Inside a colour reference the shapes only gather into the clip.
    if (m_colourRefId != 0 || !m_path || !m_context)
        return;
    Touch(*m_path);
    // While a stencil is being recorded a fill does double duty: it is painted as usual and added
    // to the innermost mask.
    if (!m_stencilPaths.empty())
        m_stencilPaths.back().addPath(*m_path);
    // Flattened shapes are collected and painted once by EndFlatten, so translucent shapes that
    // overlap do not darken each other.
    if (m_flattening) {
        m_flattenPath.addPath(*m_path);
        ReleasePath();
        return;
    }
    m_context->fillPath(*m_path, Colour(m_fill));
    ReleasePath();
}

void VS_CanvasCG::StrokePathImpl()
{
    if (!m_path || !m_context)
        return;
    // A thin pen strokes each segment on its own, its joins twice.
    if (m_lineWidth < kThickLine)
        TouchTwice(*m_path);
    else
        Touch(*m_path);
    m_context->strokePath(*m_path,
                          QPen(Colour(m_stroke), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The path is used up by painting, so the next shape starts from an empty one.
    ReleasePath();
}

void VS_CanvasCG::FillAndStrokePathImpl()
{
    if (!m_path || !m_context)
        return;
    // The fill and the stroke both paint the edges.
    TouchTwice(*m_path);
    // Only the filled outline joins the mask; the width of the stroke is not part of it.
    if (!m_stencilPaths.empty())
        m_stencilPaths.back().addPath(*m_path);
    m_context->setPen(QPen(Colour(m_stroke), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_context->setBrush(Colour(m_fill));
    m_context->drawPath(*m_path);
    ReleasePath();
}

void VS_CanvasCG::SetClippingPathImpl()
{
    if (!m_context)
        return;
    Touch();
    // Paired with the Restore in ClearClippingPathImpl, which is how the clip goes away. The new
    // clip is intersected with the one in force, so nested clips can only narrow the area.
    Save();
    QPainterPath const clip = m_path ? *m_path : QPainterPath();
    m_context->setClipPath(clip, Qt::IntersectClip);
    ReleasePath();
}

void VS_CanvasCG::ClearClippingPathImpl()
{
    Touch();
    Restore();
}

void VS_CanvasCG::BeginStencil(bool, VS_Shader*, VS_Vector const&, VS_Vector const&)
{
    Touch();
    QPainterPath mask;
    mask.setFillRule(Qt::WindingFill);
    // Masks form a stack: fills add to the last one, and EndStencil turns that one into a clip.
    m_stencilPaths.push_back(mask);
}

void VS_CanvasCG::EndStencil()
{
    Touch();
    if (m_stencilPaths.empty() || !m_context)
        return;
    // The save belongs to ClearStencil, whose Restore lifts the clip again. Until then m_saved is
    // above 1, so PictureKeyFor accepts no layer.
    Save();
    m_context->setClipPath(m_stencilPaths.back(), Qt::IntersectClip);
    m_stencilPaths.pop_back();
}

void VS_CanvasCG::ClearStencil()
{
    Touch();
    Restore();
}

void VS_CanvasCG::BeginFlatten(CGraphicOps& ops, bool on)
{
    if (!on)
        return;
    Touch();
    // The flag in ops and the one here are set and cleared together. The Save below is matched by
    // the Restore in EndFlatten, so each call with on set needs its partner.
    ops.m_flattening = true;
    Save();
    m_flattenPath = QPainterPath();
    m_flattenPath.setFillRule(Qt::WindingFill);
    m_flattening = true;
}

void VS_CanvasCG::EndFlatten(CGraphicOps& ops, bool on, VS_RGBA const& colour)
{
    if (!on)
        return;
    Touch(m_flattenPath);
    ops.m_flattening = false;
    m_flattening = false;
    // The given alpha is used as it stands; unlike other fills this one does not go through
    // Colour, so the transparency switch has no effect on it.
    if (m_context)
        m_context->fillPath(m_flattenPath, QColor(colour.r, colour.g, colour.b, colour.a));
    m_flattenPath = QPainterPath();
    Restore();
}

void VS_CanvasCG::BeginColorRefImpl(VS_ColorTransform*, unsigned flags, VS_CanvasObjId const& id,
                                    VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                                    VS_Matrix const& matrix)
{
    // Without an id or without the shader bit this is a plain colour change: flags 15 have no bit
    // 16, flags 17 do. m_colourRefId then stays as it was, and when it is 0 EndColorRefImpl has
    // nothing to do.
    if (id == 0 || (flags & kShaderFill) == 0) {
        if (colour)
            SetColor(*colour);
        return;
    }
    // A picture holding another shader would miss that shader's changes.
    m_pictures.Spoil();
    Touch();
    m_colourRefId = id;
    m_colourRefMin = min;
    m_colourRefMax = max;
    m_colourRefMatrix = matrix;
    SetColor(VS_RGBA(0, 0, 0, 255));
    // Bounds the clip that EndColorRefImpl makes from the gathered shapes; the Restore there
    // removes it.
    Save();
}

void VS_CanvasCG::EndColorRefImpl(VS_ColorTransform* transform, unsigned flags, CGraphicOps& ops)
{
    if (m_colourRefId == 0)
        return;
    if (m_context) {
        QPainterPath const clip = m_path ? *m_path : QPainterPath();
        m_context->setClipPath(clip, Qt::IntersectClip);
    }
    ReleasePath();
    SmPtr<VS_Shader> const shader = VS_CanvasObjManager::Instance().GetCanvasObj(m_colourRefId, 0.0f, 2.0f);
    // Cleared before the shader draws, because FillPathImpl ignores fills while an id is set and
    // the shader's own shapes would vanish. The gathered path was released for a like reason: it
    // must not mix with the shader's paths.
    m_colourRefId = 0;
    // If no shader is found nothing is painted, but the Restore below still has to run to lift the
    // clip.
    if (shader) {
        PushMatrix();
        AddModelMatrix(m_colourRefMatrix);
        shader->Draw(ops, transform, true, m_colourRefMin, m_colourRefMax, static_cast<unsigned char>(flags));
        PopMatrix();
    }
    Restore();
}

// The gradient is laid out in model units: the brush transform is built from where the origin and
// the two unit points land. The huge rectangle fills everything, and the clip in force gives the
// visible shape.
void VS_CanvasCG::DrawGradient(QGradient const& gradient)
{
    if (!m_context)
        return;
    TouchEverywhere();
    QPointF const origin = Device(VS_Vector(0.0f, 0.0f, 0.0f));
    QPointF const unitX = Device(VS_Vector(1.0f, 0.0f, 0.0f));
    QPointF const unitY = Device(VS_Vector(0.0f, 1.0f, 0.0f));
    QBrush brush(gradient);
    brush.setTransform(QTransform(unitX.x() - origin.x(), unitX.y() - origin.y(), unitY.x() - origin.x(),
                                  unitY.y() - origin.y(), origin.x(), origin.y()));
    QRectF const everything(-1.0e6, -1.0e6, 2.0e6, 2.0e6);
    m_context->fillRect(everything, brush);
}

void VS_CanvasCG::DrawTextureImage(QImage const& image)
{
    if (!m_context || image.isNull())
        return;
    QPointF const origin = Device(VS_Vector(0.0f, 0.0f, 0.0f));
    QPointF const unitX = Device(VS_Vector(1.0f, 0.0f, 0.0f));
    QPointF const unitY = Device(VS_Vector(0.0f, 1.0f, 0.0f));
    // The third corner is the sum of both edges from the origin, so a rotated or sheared unit
    // square is reported as the parallelogram it becomes.
    QPointF const corners[4] = {origin, unitX, unitX + unitY - origin, unitY};
    Touch(corners, 4, true);
    QTransform const toWindow(unitX.x() - origin.x(), unitX.y() - origin.y(), unitY.x() - origin.x(),
                              unitY.y() - origin.y(), origin.x(), origin.y());
    Save();
    // The image stands upright: its first row at the top of the unit square.
    QTransform const upright(1.0, 0.0, 0.0, -1.0, 0.0, 1.0);
    // Combining puts these steps before the painter's own transform: the image's top left (0, 0)
    // first goes to (0, 1), then to its place in the window, and last through the flip of
    // BeginContext.
    m_context->setWorldTransform(upright * toWindow, true);
    m_context->drawImage(QRectF(0.0, 0.0, 1.0, 1.0), image);
    Restore();
}

bool VS_CGPictureKey::operator==(VS_CGPictureKey const& other) const
{
    // The matrices are compared byte by byte, so 0.0 and -0.0 count as different. That costs no
    // more than a redraw, while a picture is reused only for exactly the same matrix.
    return layer == other.layer && std::memcmp(matrix, other.matrix, sizeof matrix) == 0 &&
           area == other.area && smoothing == other.smoothing && transparency == other.transparency &&
           antialias == other.antialias && lineWidth == other.lineWidth;
}

// Fills in all that a layer's pixels depend on, or returns false when a picture could not stand in
// for the drawing. That is so inside a clip, mask, flattening or colour reference, with a path
// open, or with unusual blending or opacity, since a picture covers the whole viewport and knows
// none of these.
bool VS_CanvasCG::PictureKeyFor(LayerPictureKey const& key, VS_CGPictureKey& out)
{
    if (!m_drawing || !m_context || m_flattening || m_colourRefId != 0 || m_saved != 1 ||
        !m_stencilPaths.empty() || m_path || key.layer == 0)
        return false;
    if (m_context->compositionMode() != QPainter::CompositionMode_SourceOver || m_context->opacity() != 1.0)
        return false;
    out.layer = key;
    // Cleared so that two keys can never differ through this pointer.
    out.layer.recording = nullptr;
    VS_Matrix const& final = GetFinalMatrix();
    for (int k = 0; k < 16; ++k)
        out.matrix[k] = final[k];
    out.area = m_chainArea;
    out.smoothing = m_smoothing;
    out.transparency = m_transparency;
    // Asks the painter itself, as the hint may have been changed since BeginDraw set it.
    out.antialias = m_context->testRenderHint(QPainter::Antialiasing);
    out.lineWidth = m_lineWidth;
    return true;
}

void VS_CanvasCG::LayDownPicture(VS_CGPicture const* run, std::size_t from, std::size_t count,
                                 VS_LayerPictureReach const& mark)
{
    // Each picture holds the whole viewport.
    if (!m_context || count == 0)
        return;
    // Each picture shows the frame up to and including its layer, so laying down the last of the
    // run stands for all of them.
    VS_CGPicture const& shot = run[count - 1];
    m_context->save();
    // Past a mark, where this frame's marks and the picture's own reached
    // stay as the frame has them: no layer over them reached there.
    QRegion keep(m_chainArea);
    if (from > 0) {
        VS_LayerPictureReach marks = mark;
        // The cells to leave out are those reached by this frame's marks and by the marks under
        // the picture when it was taken. Each is rounded outwards to whole pixels, so no pixel
        // partly inside a mark is overwritten.
        marks.Take(shot.under);
        QTransform const toDevice = m_context->worldTransform();
        marks.ForEachCell(ReachGrid(), [&](float x, float y, float width, float height) {
            keep -= toDevice.mapRect(QRectF(x, y, width, height)).toAlignedRect();
        });
    }
    m_context->resetTransform();
    if (from > 0)
        m_context->setClipRegion(keep, Qt::IntersectClip);
    // The picture already holds blended, finished pixels, background included, so it replaces what
    // is there; blending it again would falsify translucent parts.
    m_context->setCompositionMode(QPainter::CompositionMode_Source);
    m_context->drawImage(m_chainArea.topLeft(), shot.image);
    m_context->restore();
    // Where the layers over the mark reach it, they are laid over it on
    // their own, as drawing them over it would.
    if (from == 0 || shot.alone.isNull() || shot.floor != from)
        return;
    VS_LayerPictureReach marks = mark;
    marks.Take(shot.under);
    // If none of the layers laid down reaches a marked cell, the cells left out are already right
    // and the second pass can be skipped.
    if (std::none_of(run + from, run + count,
                     [&](VS_CGPicture const& layer) { return layer.reach.Meets(marks); }))
        return;
    m_context->save();
    m_context->resetTransform();
    // Works on exactly the pixels left out above. There the layers' separate image, transparent
    // where they drew nothing, is blended over this frame's marks.
    m_context->setClipRegion(QRegion(m_chainArea).subtracted(keep), Qt::IntersectClip);
    m_context->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_context->drawImage(m_chainArea.topLeft(), shot.alone);
    m_context->restore();
}

// Says whether the separate image can stand in for drawing over these marks. It must exist, and no
// crowded cell, where shapes met each other, may lie on a mark.
bool VS_CanvasCG::LaysOver(VS_CGPicture const& shot, VS_LayerPictureReach const& marks) const
{
    return !shot.alone.isNull() && !shot.crowded.Meets(marks);
}

bool VS_CanvasCG::DrawLayerPicture(LayerPictureKey const& key)
{
    // A null result means there is no usable picture, and the caller has to draw the layer itself.
    VS_CGPicture const* shot =
        m_pictures.Draw([&](VS_CGPictureKey& wanted) { return PictureKeyFor(key, wanted); });
    if (!shot)
        return false;
    // The state the layer's drawing would have left.
    m_current = shot->current;
    m_fill = shot->fill;
    m_stroke = shot->stroke;
    m_lineWidth = shot->lineWidth;
    return true;
}

bool VS_CanvasCG::BeginLayerPicture(LayerPictureKey const& key)
{
    // Four bytes a pixel, the cost of one picture: an area of 1024 by 768 needs 3,145,728 bytes.
    std::size_t const bytes = std::size_t(m_chainArea.width()) * std::size_t(m_chainArea.height()) * 4;
    if (!m_pictures.Begin([&](VS_CGPictureKey& wanted) { return PictureKeyFor(key, wanted); }, bytes))
        return false;
    m_cover = VS_LayerPictureReach();
    m_coverCrowded = VS_LayerPictureReach();
    m_overMarkDrawn = false;
    // Kept so that BeginLayerPictureOverMark can go back to this point and have the same layer
    // drawn a second time.
    m_layerBegun = State();
    return true;
}

// Holds colours, line width, array pointers and matrices, but not the painter's clips or saves,
// which m_saved guards instead.
VS_CanvasCG::LayerState VS_CanvasCG::State() const
{
    return {m_current, m_fill, m_stroke, m_lineWidth, m_vertices, m_colours, m_projection, m_model};
}

void VS_CanvasCG::SetState(LayerState const& state)
{
    m_current = state.current;
    m_fill = state.fill;
    m_stroke = state.stroke;
    m_lineWidth = state.lineWidth;
    m_vertices = state.vertices;
    m_colours = state.colours;
    // The matrices go through their setters so that the values derived from them are marked stale.
    SetProjectionMatrixImpl(state.projection);
    SetModelMatrixImpl(state.model);
}

// Prepares a second drawing of the layer into a transparent image, apart from the frame, so that
// it can later be laid over a changed mark. After true the caller must draw the layer again and
// then call EndLayerPictureOverMark; after false the drawing still goes to the frame.
bool VS_CanvasCG::BeginLayerPictureOverMark()
{
    if (!m_pictures.Open() || m_pictures.InPlace() || m_pictures.Floor() == 0 || m_saved != 1 || m_overMark ||
        !m_context)
        return false;
    auto const* frame = dynamic_cast<QImage const*>(m_context->device());
    if (!frame)
        return false;
    // The layers since the mark below this one, on their own.
    std::size_t const at = m_pictures.At();
    VS_CGPicture const* below = at > m_pictures.Floor() ? &m_pictures.Run()[at - 1] : nullptr;
    // Separate images build on each other from the mark upwards. If the layer below has none, this
    // one would lack its content, so none is made.
    if (below && below->alone.isNull())
        return false;
    if (m_overMarkImage.size() != frame->size())
        m_overMarkImage = QImage(frame->size(), QImage::Format_ARGB32_Premultiplied);
    if (m_overMarkImage.isNull())
        return false;
    // The image is reused from layer to layer when the size fits, so it still holds the previous
    // layer's drawing.
    m_overMarkImage.fill(Qt::transparent);
    m_overMarkContext = std::make_unique<QPainter>();
    if (!m_overMarkContext->begin(&m_overMarkImage)) {
        m_overMarkContext.reset();
        return false;
    }
    if (below) {
        m_overMarkContext->setCompositionMode(QPainter::CompositionMode_Source);
        m_overMarkContext->drawImage(m_chainArea.topLeft(), below->alone);
        m_overMarkContext->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Drawn as into the frame: the same transform, clip and hints.
    m_overMarkContext->setRenderHints(m_context->renderHints());
    m_overMarkContext->setWorldTransform(m_context->worldTransform());
    if (m_context->hasClipping())
        m_overMarkContext->setClipRegion(m_context->clipRegion());
    // The state after the first drawing is put aside and the one from before it brought back, so
    // the second drawing starts alike; EndLayerPictureOverMark returns to the end state.
    m_layerEnded = State();
    SetState(m_layerBegun);
    // With m_context swapped, the ordinary drawing methods paint into the separate image without
    // knowing it.
    m_frameContext = m_context;
    m_context = m_overMarkContext.get();
    m_overMark = true;
    return true;
}

void VS_CanvasCG::EndLayerPictureOverMark()
{
    if (!m_overMark)
        return;
    m_overMark = false;
    // A layer that left saves open does not count as drawn. The surplus is undone before m_context
    // is switched back, or the restores would hit the frame's painter.
    m_overMarkDrawn = m_saved == 1;
    while (m_saved > 1)
        Restore();
    m_overMarkContext->end();
    m_overMarkContext.reset();
    m_context = m_frameContext;
    m_frameContext = nullptr;
    SetState(m_layerEnded);
}

bool VS_CanvasCG::BeginLayerMark(LayerPictureKey const& key)
{
    if (!m_pictures.BeginMark([&](VS_CGPictureKey& wanted) { return PictureKeyFor(key, wanted); }))
        return false;
    m_cover = VS_LayerPictureReach();
    return true;
}

void VS_CanvasCG::EndLayerMark()
{
    // Hands over the area the mark's drawing reached, gathered since BeginLayerMark emptied
    // m_cover.
    m_pictures.EndMark(m_cover);
}

void VS_CanvasCG::EndLayerPicture()
{
    auto const* image = dynamic_cast<QImage const*>(m_context ? m_context->device() : nullptr);
    // A picture is taken only from an image and only with the saves balanced; a clip left open by
    // the layer would be lost when the picture replaces the drawing.
    m_pictures.End(image && m_saved == 1, [&](VS_CGPicture& shot) {
        // Copies the visible part of the frame as it stands, with the layers beneath included. The
        // colours and line width kept beside it are what DrawLayerPicture puts back for the layers
        // that follow.
        shot.image = image->copy(m_chainArea);
        shot.bytes = static_cast<std::size_t>(shot.image.sizeInBytes());
        shot.current = m_current;
        shot.fill = m_fill;
        shot.stroke = m_stroke;
        shot.lineWidth = m_lineWidth;
        shot.reach = m_cover;
        if (m_overMarkDrawn) {
            shot.alone = m_overMarkImage.copy(m_chainArea);
            shot.bytes += static_cast<std::size_t>(shot.alone.sizeInBytes());
            // Where this layer's shapes met each other or those of the
            // layers since the mark.
            shot.crowded = m_coverCrowded;
            std::vector<VS_CGPicture> const& run = m_pictures.Run();
            // The separate image holds all layers since the mark, so its crowded area adds up
            // theirs and the places where this layer meets one of them.
            for (std::size_t k = m_pictures.Floor(); k < m_pictures.At() && k < run.size(); ++k) {
                shot.crowded.Take(run[k].crowded);
                shot.crowded.TakeCommon(run[k].reach, m_cover);
            }
        }
        // Reset so that the next layer cannot claim this layer's separate image.
        m_overMarkDrawn = false;
        return true;
    });
}

void VS_CanvasCG::DropPictures()
{
    m_pictures.Drop();
}

void VS_CanvasCG::SetKeepLayerPictures(bool keep)
{
    // Switching off frees the kept pictures at once; switching on takes effect at the next
    // BeginDraw that clears an undamaged frame.
    m_keepPictures = keep;
    if (!keep)
        DropPictures();
}
