/*
 * Builds a repeatable scene and draws it in three ways, so that speed and pixels can be compared
 * like for like. MakeScene adds polygons and polylines in pairs, and each draw function walks both
 * lists with one index, so the lists must be equally long and no shape may be without points.
 * DrawSoftware gathers the pairs into layers and rasterises them in one call, while DrawQPainter
 * and DrawCairo paint each polygon and then its line straight onto the target. The checker is
 * written once for each renderer and placed through the shared texture matrix, so a change to one
 * copy has to be made in all.
 */
#pragma once
// The frame of the renderer benchmark and its test: filled polygons (a third
// solid, a third gradient, a third textured with a checker) and stroked
// polylines, drawn by the software renderer, by QPainter's raster engine
// (ARGB32 premultiplied) and by Cairo from the same flattened paths, with
// antialiasing on or off. Every renderer gets the same texture placement:
// the texture matrix carries model points (here pixels) into the texture's
// unit square, whose v runs upwards from the texture's last row to its first.

#include "BM_PixelMap.h"
#include "SR_BitMapCanvasBitmap.h"
#include "SR_BitMapRenderer.h"
#include "SR_BitMapShader.h"
#include "SR_ConstantShader.h"
#include "SR_DrawingLayer.h"
#include "SR_GradientShaderDual.h"
#include "SR_LayerContainer.h"
#include "SR_TextureManager.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace srframe {

// Serves both lists: a polygon uses kind and the two colours, a polyline uses colour and
// halfWidth. A polygon's first point is not repeated at its end.
struct Shape
{
    std::vector<SR_Point> points;
    int kind = 0; // 0 solid, 1 gradient, 2 texture
    VS_RGBA colour;
    VS_RGBA second;
    float halfWidth = 0.0f;
};

struct Scene
{
    int width = 0;
    int height = 0;
    std::vector<Shape> polygons;
    std::vector<Shape> polylines;
};

// A small deterministic generator: the same scene on every run.
class Random
{
public:
    float Next()
    {
        // The unsigned state wraps on overflow, as intended. Bits 40 to 63 give a 24-bit number,
        // which a float holds exactly, so the result can be 0 but stays below 1.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return float((m_state >> 40) & 0xFFFFFF) / float(0x1000000);
    }
    float In(float lo, float hi) { return lo + (hi - lo) * Next(); }
    // The upper end lies below 256, so the cut to a byte gives 0 to 255 and cannot overflow.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(In(0.0f, 255.99f)); }

private:
    std::uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

inline Scene MakeScene(int width, int height, int count)
{
    Scene scene{width, height, {}, {}};
    Random random;
    // Sizes follow the frame width: at 192 pixels the scale is 0.1 and radii run from 1 to 8
    // pixels. Line widths are not scaled.
    float const scale = width / 1920.0f;
    for (int i = 0; i < count; ++i) {
        Shape polygon;
        // The kinds take turns, so 1,000 polygons give 334 solid, 333 gradient and 333 textured
        // ones.
        polygon.kind = i % 3;
        polygon.colour = VS_RGBA(random.Byte(), random.Byte(), random.Byte(), 255);
        polygon.second = VS_RGBA(random.Byte(), random.Byte(), random.Byte(), 255);
        // Each draw advances the generator, so adding, removing or moving one changes all the
        // shapes that follow.
        float const cx = random.In(0, float(width)), cy = random.In(0, float(height));
        float const radius = random.In(10, 80) * scale;
        // Gives 8 to 23 corners, since the random part is cut down to 0 to 15.
        int const corners = 8 + int(random.In(0, 16));
        // A star-shaped, simple outline, clockwise on screen.
        for (int k = 0; k < corners; ++k) {
            float const angle = 6.2831853f * k / corners;
            float const r = radius * random.In(0.6f, 1.0f);
            polygon.points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        scene.polygons.push_back(std::move(polygon));

        Shape line;
        line.colour = VS_RGBA(random.Byte(), random.Byte(), random.Byte(), 255);
        line.halfWidth = random.In(0.5f, 3.0f);
        float x = random.In(0, float(width)), y = random.In(0, float(height));
        // Gives 20 to 49 points, so the first point the draw functions read is there.
        int const points = 20 + int(random.In(0, 30));
        for (int k = 0; k < points; ++k) {
            line.points.emplace_back(x, y);
            x += random.In(-15, 15) * scale;
            y += random.In(-15, 15) * scale;
        }
        scene.polylines.push_back(std::move(line));
    }
    return scene;
}

// A 64 x 64 checker texture.
inline std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> MakeTexture()
{
    auto map = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(64, 64);
    for (std::uint32_t y = 0; y < 64; ++y)
        for (std::uint32_t x = 0; x < 64; ++x) {
            // Squares are 8 texels wide: texel (8, 0) sums to 1 and gets 230, texel (8, 8) sums to
            // 2 and gets 40.
            std::uint8_t const v = ((x / 8 + y / 8) % 2) ? 230 : 40;
            // The bytes go in as blue, green, red and alpha; QTexture and CairoTexture must
            // produce the same colour in their own order.
            map->SetPixelAt(x, y, BM_PixelBgra32{v, std::uint8_t(255 - v), 128, 255});
        }
    return map;
}

constexpr int kLayers = 100;
// MakeTexture writes its 64 out by itself, so the two have to change together.
constexpr int kTextureSide = 64;

// Model to texture: one texture across 64 pixels, as all three are given.
inline GR_Matrix2x3 TextureMatrix()
{
    GR_Matrix2x3 matrix;
    // Only the scale is set; the other entries keep what the default constructor gives them.
    matrix.m00 = matrix.m11 = 1.0 / kTextureSide;
    return matrix;
}

// Pixels to texture pixels of the matrix's placement: u across, v up from
// the texture's last row. QPainter's brush takes the inverse, Cairo's
// pattern this.
inline QTransform PixelsToTexels(GR_Matrix2x3 const& m)
{
    double const side = kTextureSide;
    // The texel row is side * (1 - v), which turns the signs of the v terms and moves the origin
    // to the bottom edge. With the scale of 1/64 and no offset, pixel (16, 16) lands on texel (16,
    // 48).
    return QTransform(side * m.m00, -side * m.m01, side * m.m10, -side * m.m11, side * m.tx,
                      side * (1.0 - m.ty));
}

// The software renderer's frame into target (cleared to white); buffers kept
// between frames, as the renderer keeps its own.
inline void DrawSoftware(Scene const& scene, bool antialias, BM_PixelMap<BM_PixelBgra32> const& texture,
                         SR_TextureManager& textures, SR_RasterBuffers& buffers,
                         BM_PixelMap<BM_PixelBgra32>& target)
{
    // A new image, as the renderer starts one.
    textures.StartImage();
    SR_BitMapCanvasBitmap canvas;
    canvas.SetRenderTarget(target);
    canvas.SetBackground(VS_RGBA(255, 255, 255, 255));
    SR_Options options;
    options.antialiasEdges = antialias;
    GR_Matrix2x3 const textureMatrix = TextureMatrix();
    canvas.BeginDraw(false, true, false);
    SR_LayerContainer root;
    // Rounded up so that at most 100 layers arise: 1,000 polygons give 10 in each, 250 give 3 in
    // each and 84 layers. An empty scene gives 0, but then the loop does not run.
    std::size_t const perLayer = (scene.polygons.size() + kLayers - 1) / kLayers;
    for (std::size_t first = 0; first < scene.polygons.size(); first += perLayer) {
        auto* layer = new SR_DrawingLayer();
        for (std::size_t i = first; i < std::min(first + perLayer, scene.polygons.size()); ++i) {
            Shape const& s = scene.polygons[i];
            SR_Shader* shader = nullptr;
            if (s.kind == 0) {
                shader = new SR_ConstantShader(SR_Colour(s.colour));
            } else if (s.kind == 1) {
                GR_Matrix2x3 gradient;
                gradient.m00 = 1.0 / 100.0;
                // Centres a ramp of 100 pixels on the first point. With that point at x 300 the
                // offset is -2.5, so x 250 gives 0 and x 350 gives 1, the same ends as the other
                // two renderers use.
                gradient.tx = -s.points[0].x / 100.0 + 0.5;
                shader = new SR_GradientShaderDual(
                    false, {{SR_ColourNonPreMul(s.colour), 0.0f}, {SR_ColourNonPreMul(s.second), 1.0f}},
                    gradient, SR_Matrix());
            } else {
                auto* bitmap = const_cast<BM_PixelMap<BM_PixelBgra32>*>(&texture);
                // The same pixel map and id form the key for each textured polygon, so they all
                // name one texture.
                shader = new SR_BitMapShader(textureMatrix, SR_Matrix(), SR_TextureKey{bitmap, UT_Id(0)},
                                             bitmap, true, false, textures);
            }
            auto* polygon = new SR_Polygon(false, shader);
            polygon->OpenOutline();
            polygon->ReserveOutline(s.points.size());
            for (SR_Point const& p : s.points)
                polygon->Add(p);
            polygon->CloseOutline();
            layer->GetFills().Add(polygon);
            Shape const& l = scene.polylines[i];
            auto* line = new SR_PolyLine(l.halfWidth);
            line->Reserve(l.points.size());
            for (SR_Point const& p : l.points)
                line->Add(p);
            // The index goes along with the colour, so lines that happen to share a colour are
            // still asked for under different numbers.
            layer->GetOutlines(std::uint32_t(i), SR_Colour(l.colour)).Add(line);
        }
        root.Add(layer);
    }
    // Runs once all layers are in the container. The antialiasing choice goes in twice, through
    // the options and as an argument, and both must agree.
    SR_BitMapRenderer::Rasterise(root, canvas, options, false, antialias, buffers);
}

inline QColor ToQColor(VS_RGBA const& c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

// The checker as a QImage of the same pixels.
inline QImage QTexture()
{
    QImage texture(kTextureSide, kTextureSide, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kTextureSide; ++y)
        for (int x = 0; x < kTextureSide; ++x) {
            int const v = ((x / 8 + y / 8) % 2) ? 230 : 40;
            // The arguments run red, green, blue, the reverse of MakeTexture's bytes. The pixels
            // are opaque, so premultiplying leaves them unchanged.
            texture.setPixel(x, y, qRgb(128, 255 - v, v));
        }
    return texture;
}

inline void DrawQPainter(Scene const& scene, bool antialias, QImage const& texture, QImage& target)
{
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    QBrush textureBrush(texture);
    // A brush transform leads from texels to pixels, hence the inverse; the brush then repeats the
    // checker over the whole plane.
    textureBrush.setTransform(PixelsToTexels(TextureMatrix()).inverted());
    for (std::size_t i = 0; i < scene.polygons.size(); ++i) {
        Shape const& s = scene.polygons[i];
        QPainterPath path;
        path.moveTo(s.points[0].x, s.points[0].y);
        // The loop visits the first point again, a step of no length that leaves the fill as it
        // is.
        for (SR_Point const& p : s.points)
            path.lineTo(p.x, p.y);
        path.closeSubpath();
        if (s.kind == 0) {
            painter.fillPath(path, ToQColor(s.colour));
        } else if (s.kind == 1) {
            // Only the x values differ, so the ramp runs across; beyond its ends the end colours
            // continue.
            QLinearGradient gradient(s.points[0].x - 50, 0, s.points[0].x + 50, 0);
            gradient.setColorAt(0, ToQColor(s.colour));
            gradient.setColorAt(1, ToQColor(s.second));
            painter.fillPath(path, gradient);
        } else {
            painter.fillPath(path, textureBrush);
        }
        Shape const& l = scene.polylines[i];
        // A pen takes the full width, so a half width of 1.5 becomes 3 pixels.
        QPen pen(ToQColor(l.colour), 2.0 * l.halfWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPolygonF line;
        for (SR_Point const& p : l.points)
            line << QPointF(p.x, p.y);
        painter.drawPolyline(line);
    }
    painter.end();
}

// The checker as a repeating Cairo pattern placed by the texture matrix.
class CairoTexture
{
public:
    CairoTexture()
    {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTextureSide, kTextureSide);
        unsigned char* texels = cairo_image_surface_get_data(m_surface);
        // Cairo may pad its rows, so they are stepped by the stride and not by 4 * 64 bytes.
        int const stride = cairo_image_surface_get_stride(m_surface);
        for (int y = 0; y < kTextureSide; ++y)
            for (int x = 0; x < kTextureSide; ++x) {
                // Cairo's pixel is one native 32-bit word with alpha on top, so shifts place the
                // channels whatever the byte order; 230 gives 0xFF8019E6.
                std::uint32_t const v = ((x / 8 + y / 8) % 2) ? 230 : 40;
                *reinterpret_cast<std::uint32_t*>(texels + y * stride + 4 * x) =
                    0xFF000000u | (128u << 16) | ((255 - v) << 8) | v;
            }
        // Cairo has to be told that the pixels were written behind its back before it uses the
        // surface again.
        cairo_surface_mark_dirty(m_surface);
        m_pattern = cairo_pattern_create_for_surface(m_surface);
        cairo_pattern_set_extend(m_pattern, CAIRO_EXTEND_REPEAT);
        // Takes the nearest texel, as QPainter does without its smooth transform hint, so the
        // checker's edges stay hard.
        cairo_pattern_set_filter(m_pattern, CAIRO_FILTER_NEAREST);
        QTransform const t = PixelsToTexels(TextureMatrix());
        cairo_matrix_t matrix;
        // A pattern matrix leads from user space to the pattern, so it goes in without inverting,
        // and the six values stand in the order both libraries share.
        cairo_matrix_init(&matrix, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
        cairo_pattern_set_matrix(m_pattern, &matrix);
    }
    ~CairoTexture()
    {
        cairo_pattern_destroy(m_pattern);
        cairo_surface_destroy(m_surface);
    }
    // A copy would hold the same two handles and release them a second time.
    CairoTexture(CairoTexture const&) = delete;
    CairoTexture& operator=(CairoTexture const&) = delete;
    cairo_pattern_t* Pattern() const { return m_pattern; }

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_pattern_t* m_pattern = nullptr;
};

inline void DrawCairo(Scene const& scene, bool antialias, CairoTexture const& texture,
                      cairo_surface_t* target)
{
    cairo_t* cr = cairo_create(target);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Painting white covers the previous frame, since the caller may pass the same surface again.
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < scene.polygons.size(); ++i) {
        Shape const& s = scene.polygons[i];
        cairo_move_to(cr, s.points[0].x, s.points[0].y);
        for (SR_Point const& p : s.points)
            cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
        // Set only for a gradient polygon, which makes its own pattern and drops it after the
        // fill; the checker pattern belongs to CairoTexture and is not destroyed here.
        cairo_pattern_t* gradient = nullptr;
        if (s.kind == 0) {
            cairo_set_source_rgb(cr, s.colour.r / 255.0, s.colour.g / 255.0, s.colour.b / 255.0);
        } else if (s.kind == 1) {
            gradient = cairo_pattern_create_linear(s.points[0].x - 50, 0, s.points[0].x + 50, 0);
            cairo_pattern_add_color_stop_rgb(gradient, 0, s.colour.r / 255.0, s.colour.g / 255.0,
                                             s.colour.b / 255.0);
            cairo_pattern_add_color_stop_rgb(gradient, 1, s.second.r / 255.0, s.second.g / 255.0,
                                             s.second.b / 255.0);
            cairo_set_source(cr, gradient);
        } else {
            cairo_set_source(cr, texture.Pattern());
        }
        // Cairo fills by winding and Qt's path by odd-even unless told otherwise; both cover the
        // same area because the outlines do not cross themselves.
        cairo_fill(cr);
        if (gradient)
            cairo_pattern_destroy(gradient);
        Shape const& l = scene.polylines[i];
        // The polygon's colour or pattern is still the source, so the line has to set its own.
        cairo_set_source_rgb(cr, l.colour.r / 255.0, l.colour.g / 255.0, l.colour.b / 255.0);
        cairo_set_line_width(cr, 2.0 * l.halfWidth);
        cairo_move_to(cr, l.points[0].x, l.points[0].y);
        for (SR_Point const& p : l.points)
            cairo_line_to(cr, p.x, p.y);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before the caller reads them directly.
    cairo_surface_flush(target);
}

} // namespace srframe
