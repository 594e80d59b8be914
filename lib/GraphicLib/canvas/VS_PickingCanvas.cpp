/*
 * Rasterizes triangles, lines and points into an in-memory pixel map, in flat colours that can be
 * read back exactly. Vertices pass through m_full, the product of model, projection and device
 * matrices, and become integer pixels; the scan converter then calls back into Span or Plot, which
 * apply the damage rectangle and the stencil. The arrays must be set before a render call, while
 * Points brings its own. Clip levels nest: BeginStencil, draw the clip shape, EndStencil, draw the
 * contents, ClearStencil.
 */
#include "VS_PickingCanvas.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// A pixel's value: red in the low byte, so its bytes lie red, green, blue,
// alpha in memory.
std::uint32_t PackedPickColour(VS_RGBA colour)
{
    // Red 1, green 2, blue 3 and alpha 255 give 0xFF030201. The casts keep the shifts unsigned, so
    // alpha can reach the top bit.
    return colour.r | (std::uint32_t(colour.g) << 8) | (std::uint32_t(colour.b) << 16) |
           (std::uint32_t(colour.a) << 24);
}

VS_RGBA Unpacked(std::uint32_t value)
{
    return VS_RGBA(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, value >> 24);
}

// Marks the cached depth as not yet computed; GetZProjected compares against it exactly.
constexpr double kPickingDepthUnknown = std::numeric_limits<double>::max();

} // namespace

VS_PickingCanvas::VS_PickingCanvas(long width, long height, bool swapRedBlue)
    : m_swapOnReadBack(swapRedBlue), m_projectedDepth(kPickingDepthUnknown)
{
    // Negative sizes become 0. Large ones are cut to one past the limit before narrowing, so that
    // they cannot wrap to a small valid size: 40000 becomes 32768, which Create still refuses.
    Create(width > 0 ? static_cast<unsigned>(std::min<long>(width, kMaxSide + 1L)) : 0u,
           height > 0 ? static_cast<unsigned>(std::min<long>(height, kMaxSide + 1L)) : 0u, 32);
}

bool VS_PickingCanvas::Create(unsigned width, unsigned height, unsigned)
{
    m_scan.Clear();
    bool made = width <= kMaxSide && height <= kMaxSide;
    if (!made)
        width = height = 0;
    try {
        // The map is rebuilt before the members take the new size, so after a failed allocation
        // both end up describing an empty map.
        m_pixels.Reconstruct(width, height);
    } catch (std::bad_alloc const&) {
        m_pixels.Reconstruct(0, 0);
        width = height = 0;
        made = false;
    }
    m_width = width;
    m_height = height;
    // Open clip levels keep a stencil of the new size, empty.
    if (!m_stencil.empty())
        m_stencil.assign(std::size_t(width) * height, 0);
    // Normalized device x -1..1 to columns 0..width, y 1..-1 to rows 0..height.
    m_device = VS_Matrix::CreateScale(VS_Vector(width / 2.0f, -(height / 2.0f), 1.0f)) *
               VS_Matrix::CreateTranslate(VS_Vector(width / 2.0f, height / 2.0f, 0.0f));
    // m_full contains m_device, so it must be rebuilt after every resize. For a 200 by 100 map,
    // the normalized point (0.5, 0.5) lands on column 150, row 25.
    RebuildFullMatrix();
    return made;
}

// Limits the clear in BeginDraw as well as later drawing, so it has to be set before the frame
// begins. An empty rectangle lifts the limit.
bool VS_PickingCanvas::SetDamage(UT_Rect const& rect)
{
    m_damage = rect;
    m_damage.NormalizeRect();
    return true;
}

UT_Rect VS_PickingCanvas::WritableRect() const
{
    UT_Rect const map(0, 0, static_cast<int>(m_width), static_cast<int>(m_height));
    if (m_damage.IsEmpty())
        return map;
    UT_Rect const inside = m_damage.Intersect(map);
    // A damage wholly outside the map writes nothing.
    return inside.Width() > 0 && inside.Height() > 0 ? inside : UT_Rect();
}

bool VS_PickingCanvas::BeginDraw(bool, bool clear, bool)
{
    if (clear && m_width > 0 && m_height > 0) {
        UT_Rect const rect = WritableRect();
        // Full-width rows are cleared in one block, which relies on them lying GetRowBytes apart
        // in memory. A narrower damage must spare the pixels beside it and goes row by row.
        // Cleared pixels are 0 in all four channels, unlike the opaque black that GetPixel returns
        // outside the map.
        if (rect.left == 0 && rect.Width() == static_cast<int>(m_width)) {
            if (rect.Height() > 0)
                std::memset(m_pixels.GetRow(static_cast<std::uint32_t>(rect.top)), 0,
                            std::size_t(m_pixels.GetRowBytes()) * std::size_t(rect.Height()));
        } else {
            for (int y = rect.top; y < rect.bottom; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(m_pixels.GetRow(static_cast<std::uint32_t>(y)));
                std::fill(row + rect.left, row + rect.right, 0u);
            }
        }
    }
    ++m_drawCount;
    return true;
}

VS_RGBA VS_PickingCanvas::GetPixel(unsigned x, unsigned y)
{
    if (x >= m_width || y >= m_height)
        return VS_RGBA(0, 0, 0, 255);
    VS_RGBA colour = Unpacked(reinterpret_cast<std::uint32_t const*>(m_pixels.GetRow(y))[x]);
    // Pixels are stored unswapped; red and blue change places only in the returned copy.
    if (m_swapOnReadBack)
        std::swap(colour.r, colour.b);
    return colour;
}

void VS_PickingCanvas::GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const
{
    x = 0;
    y = 0;
    width = m_width;
    height = m_height;
}

void VS_PickingCanvas::SetProjectionMatrixImpl(VS_Matrix const& m)
{
    m_projection = m;
    RebuildFullMatrix();
}

void VS_PickingCanvas::SetModelMatrixImpl(VS_Matrix const& m)
{
    m_model = m;
    RebuildFullMatrix();
}

void VS_PickingCanvas::RebuildFullMatrix()
{
    InvalidateWorld2NormalizedDevice();
    // With row vectors the leftmost matrix applies first: model, projection, then pixels. The
    // cached depth depends on the first two, so it is dropped here as well.
    m_full = m_model * m_projection * m_device;
    m_projectedDepth = kPickingDepthUnknown;
}

// Depth of the model's origin after projection, computed on the first request after a matrix
// change and then reused. An origin with w = 0 yields 0.
double VS_PickingCanvas::GetZProjected()
{
    if (m_projectedDepth == kPickingDepthUnknown) {
        VS_Matrix const toDevice = m_model * m_projection;
        VS_Vector const origin;
        m_projectedDepth =
            toDevice.TransformVectorWouldFail(origin) ? 0.0 : toDevice.TransformVector(origin).z;
    }
    return m_projectedDepth;
}

// Only the pointers are kept, so both arrays must stay alive until they are replaced or cleared,
// and must cover every vertex a render call names.
void VS_PickingCanvas::SetArrays(VS_Vector const* vertices, VS_RGBA const* colours)
{
    m_vertices = vertices;
    m_colours = colours;
}

void VS_PickingCanvas::SetArray(VS_Vector const* vertices, unsigned long, VS_RGBA colour)
{
    m_vertices = vertices;
    // Without a colour array the render calls fall back on m_singleColour, which a later SetColor
    // can still change.
    m_colours = nullptr;
    m_singleColour = colour;
}

void VS_PickingCanvas::ClearArrays()
{
    m_vertices = nullptr;
    m_colours = nullptr;
}

VS_ScanConverter::Pixel VS_PickingCanvas::Project(VS_Vector const& v) const
{
    // A vertex with w = 0 has no image, so it gets a fixed corner position instead of a division
    // by zero.
    if (m_full.TransformVectorWouldFail(v))
        return {-VS_ScanConverter::kCoordinateLimit, -VS_ScanConverter::kCoordinateLimit};
    VS_Vector const p = m_full.TransformVector(v);
    return {VS_ScanConverter::ToPixel(p.x), VS_ScanConverter::ToPixel(p.y)};
}

void VS_PickingCanvas::RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const*,
                                      VS_CanvasTextureObj const*)
{
    if (!m_vertices || count == 0)
        return;
    // The whole call is drawn in the colour of its first vertex; the colours of the others are not
    // read.
    m_current = PackedPickColour(m_colours ? m_colours[first] : m_singleColour);
    unsigned const end = first + count;
    switch (kind) {
    case TriangleList:
        // Leftover vertices are ignored: with first = 0 and count = 7, triangles start at 0 and 3,
        // and vertex 6 is dropped.
        for (unsigned i = first; i + 2 < end; i += 3)
            Triangle(VertexAt(i), VertexAt(i + 1), VertexAt(i + 2));
        break;
    case TriangleFan:
        for (unsigned i = first + 2; i < end; ++i)
            Triangle(VertexAt(first), VertexAt(i - 1), VertexAt(i));
        break;
    case TriangleStrip:
        for (unsigned i = first + 2; i < end; ++i)
            Triangle(VertexAt(i - 2), VertexAt(i - 1), VertexAt(i));
        break;
    case LineList:
        for (unsigned i = first; i + 1 < end; i += 2)
            Line(VertexAt(i), VertexAt(i + 1));
        break;
    case Polyline:
        // The line is left open: 4 vertices give 3 segments.
        for (unsigned i = first + 1; i < end; ++i)
            Line(VertexAt(i - 1), VertexAt(i));
        break;
    default:
        break;
    }
}

void VS_PickingCanvas::RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices)
{
    if (!m_vertices || !indices || count == 0)
        return;
    m_current = PackedPickColour(m_colours ? m_colours[indices[0]] : m_singleColour);
    // The loops below count positions in the index list; this turns a position into the projected
    // vertex it names. Each index must lie within the current vertex array.
    auto at = [&](unsigned i) { return VertexAt(indices[i]); };
    switch (kind) {
    case IndexedTriangleSet:
        for (unsigned i = 0; i + 2 < count; i += 3)
            Triangle(at(i), at(i + 1), at(i + 2));
        break;
    case IndexedTriangleFan:
        for (unsigned i = 2; i < count; ++i)
            Triangle(at(0), at(i - 1), at(i));
        break;
    case IndexedTriangleStrip:
        for (unsigned i = 2; i < count; ++i)
            Triangle(at(i - 2), at(i - 1), at(i));
        break;
    case IndexedLineSet:
        for (unsigned i = 0; i + 1 < count; i += 2)
            Line(at(i), at(i + 1));
        break;
    case IndexedPolyline:
        for (unsigned i = 1; i < count; ++i)
            Line(at(i - 1), at(i));
        break;
    default:
        break;
    }
}

void VS_PickingCanvas::Points(unsigned count, unsigned colourCount, VS_Vector const* vertices,
                              VS_RGBA const* colours)
{
    if (!vertices || m_pointSize < 2.0f)
        return;
    // Half the side, rounded down: size 5 gives 2, so the corners lie 2 pixels either side of the
    // centre. Sizes below 2 would give 0 and have already returned.
    int const h = static_cast<int>(m_pointSize / 2.0f);
    for (unsigned i = 0; i < count; ++i) {
        VS_RGBA colour = m_singleColour;
        // Points beyond the supplied colours take the first one.
        if (colours && colourCount > 0)
            colour = colours[i < colourCount ? i : 0];
        m_current = PackedPickColour(colour);
        VS_ScanConverter::Pixel const p = Project(vertices[i]);
        // The two triangles share the diagonal from (x - h, y - h) to (x + h, y + h) and together
        // make the square.
        Triangle({p.x - h, p.y + h}, {p.x - h, p.y - h}, {p.x + h, p.y + h});
        Triangle({p.x - h, p.y - h}, {p.x + h, p.y + h}, {p.x + h, p.y - h});
    }
}

void VS_PickingCanvas::Triangle(VS_ScanConverter::Pixel a, VS_ScanConverter::Pixel b,
                                VS_ScanConverter::Pixel c)
{
    if (m_stencilMode == kRefused)
        return;
    // Only the height is passed on; Span does the clipping in x.
    m_scan.FillTriangle(a, b, c, static_cast<int>(m_height),
                        [this](int y, int xa, int xb) { Span(y, xa, xb); });
}

void VS_PickingCanvas::Line(VS_ScanConverter::Pixel a, VS_ScanConverter::Pixel b)
{
    if (m_stencilMode == kRefused)
        return;
    VS_ScanConverter::DrawLine(a, b, static_cast<int>(m_width), static_cast<int>(m_height),
                               [this](int x, int y) { Plot(x, y); });
}

void VS_PickingCanvas::Span(int y, int xa, int xb)
{
    if (xb < xa)
        std::swap(xa, xb);
    UT_Rect const rect = WritableRect();
    if (y < rect.top || y >= rect.bottom || xb < rect.left || xa >= rect.right)
        return;
    // Both ends of a span are inclusive while rect.right is exclusive: a span 5..25 in a rectangle
    // 10..20 fills 10..19.
    xa = std::max(xa, rect.left);
    xb = std::min(xb, rect.right - 1);
    auto* row = reinterpret_cast<std::uint32_t*>(m_pixels.GetRow(static_cast<std::uint32_t>(y)));
    if (m_stencilMode == kDraw) {
        std::fill(row + xa, row + xb + 1, m_current);
        return;
    }
    std::uint8_t* stencil = m_stencil.data() + std::size_t(y) * m_width;
    for (int x = xa; x <= xb; ++x)
        WritePixel(row + x, stencil + x);
}

// Tests only the damage, so x and y must already lie within the map; Line hands the map's size to
// DrawLine for that.
void VS_PickingCanvas::Plot(int x, int y)
{
    if (!m_damage.IsEmpty() &&
        (x < m_damage.left || x >= m_damage.right || y < m_damage.top || y >= m_damage.bottom))
        return;
    auto* pixel = reinterpret_cast<std::uint32_t*>(m_pixels.GetRow(static_cast<std::uint32_t>(y))) + x;
    if (m_stencilMode == kDraw)
        *pixel = m_current;
    else
        WritePixel(pixel, m_stencil.data() + std::size_t(y) * m_width + x);
}

void VS_PickingCanvas::WritePixel(std::uint32_t* pixel, std::uint8_t* stencil)
{
    switch (m_stencilMode) {
    case kDraw:
        *pixel = m_current;
        break;
    case kWriteMask:
        // Passes only pixels that lie inside all outer levels and are not yet marked in this one.
        // At the second level the reference is 1 and the mask 3: a byte of 1 becomes 3, while 0
        // and 3 are left alone. A pixel is therefore coloured at most once while the shape is
        // drawn.
        if ((*stencil & m_stencilMask) != m_stencilReference)
            return;
        *stencil = m_stencilMask;
        if (!m_colourLessClip)
            *pixel = m_current;
        break;
    case kClipped:
        // Every bit up to the current level must be set, so the contents show only where all the
        // nested shapes overlap.
        if ((*stencil & m_stencilMask) == m_stencilMask)
            *pixel = m_current;
        break;
    case kRefused:
        break;
    }
}

void VS_PickingCanvas::BeginStencil(bool colourLess, VS_Shader*, VS_Vector const&, VS_Vector const&)
{
    // Saved even for a refused level, so that each ClearStencil has one entry to pop.
    m_savedModes.push_back(m_stencilMode);
    // A stencil byte holds 8 levels: a deeper one cannot clip, so it draws nothing.
    if (m_refusedLevels > 0 || m_stencilLevel >= kMaxStencilLevels) {
        ++m_refusedLevels;
        m_stencilMode = kRefused;
        return;
    }
    m_stencilMode = kWriteMask;
    m_colourLessClip = colourLess;
    std::size_t const size = std::size_t(m_width) * m_height;
    int const k = m_stencilLevel;
    if (m_stencil.size() != size)
        m_stencil.assign(size, 0);
    else
        for (std::uint8_t& s : m_stencil)
            s = static_cast<std::uint8_t>(s & ~(1u << k));
    // The reference has the bits of the outer levels and the mask adds the new one: for k = 2 they
    // are 3 and 7.
    m_stencilReference = static_cast<std::uint8_t>((1u << k) - 1);
    m_stencilLevel = k + 1;
    m_stencilMask = static_cast<std::uint8_t>((1u << (k + 1)) - 1);
}

void VS_PickingCanvas::EndStencil()
{
    // Inside a refused level the mode stays kRefused, so the contents are not drawn either.
    if (m_refusedLevels > 0 || m_stencilLevel == 0)
        return;
    m_stencilMode = kClipped;
}

void VS_PickingCanvas::ClearStencil()
{
    if (m_savedModes.empty())
        return;
    m_stencilMode = m_savedModes.back();
    m_savedModes.pop_back();
    // A refused level never raised m_stencilLevel, so only its own count goes down.
    if (m_refusedLevels > 0) {
        --m_refusedLevels;
        return;
    }
    --m_stencilLevel;
    // The masks are derived again from the level returned to: going from 2 back to 1 gives mask 1,
    // and reference 0 if that level's shape is still being drawn. In kDraw neither is used.
    if (m_stencilMode == kWriteMask) {
        m_stencilReference = static_cast<std::uint8_t>((1u << (m_stencilLevel - 1)) - 1);
        m_stencilMask = static_cast<std::uint8_t>((1u << m_stencilLevel) - 1);
    } else if (m_stencilMode == kClipped) {
        m_stencilMask = static_cast<std::uint8_t>((1u << m_stencilLevel) - 1);
    }
}
