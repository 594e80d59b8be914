/*
 * Turns fans and polylines into set bits of a one-bit bitmap. RenderVertices projects the vertices
 * of the current array with the combined matrix and passes whole pixels to the scan converter,
 * whose callbacks set the bits through FillSpan or singly. The vertex array is only pointed to, so
 * it must stay alive until the draw call is done. Changing either matrix invalidates both the
 * combined matrix and the cached depth.
 */
#include "VS_VectorizationCanvas.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Marks the depth cache as empty. Computed depths come from a float, whose finite range ends far
// below this value, so none can be mistaken for it.
constexpr double kDepthUnknown = std::numeric_limits<double>::max();

} // namespace

VS_VectorizationCanvas::VS_VectorizationCanvas(long width, long height) : m_projectedDepth(kDepthUnknown)
{
    for (unsigned s = 0; s < 8; ++s)
        for (unsigned e = s; e < 8; ++e)
            m_masks[s][e] = static_cast<std::uint8_t>(((1u << (e - s + 1)) - 1) << (7 - e));
    // Sizes are capped one past the limit before narrowing, so an oversized long cannot wrap to a
    // small valid value: 40000 becomes 32768, which Create refuses, leaving an empty bitmap.
    Create(width > 0 ? static_cast<unsigned>(std::min<long>(width, kMaxSide + 1L)) : 0u,
           height > 0 ? static_cast<unsigned>(std::min<long>(height, kMaxSide + 1L)) : 0u, 1);
}

bool VS_VectorizationCanvas::Create(unsigned width, unsigned height, unsigned)
{
    m_scan.Clear();
    bool made = width <= kMaxSide && height <= kMaxSide;
    if (!made)
        width = height = 0;
    try {
        m_bitmap.Reconstruct(width, height);
    } catch (std::bad_alloc const&) {
        // A failed allocation ends in the same state as a refused size, an empty bitmap that the
        // other methods accept.
        m_bitmap.Reconstruct(0, 0);
        made = false;
    }
    return made;
}

bool VS_VectorizationCanvas::BeginDraw(bool, bool clear, bool)
{
    // One memset clears all rows, which relies on them lying in one block from row 0. An empty
    // bitmap has no row 0 to ask for.
    if (clear && m_bitmap.GetWidth() > 0 && m_bitmap.GetHeight() > 0)
        std::memset(m_bitmap.GetRow(0), 0, std::size_t(m_bitmap.GetRowBytes()) * m_bitmap.GetHeight());
    ++m_drawCount;
    return true;
}

void VS_VectorizationCanvas::GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const
{
    x = 0;
    y = 0;
    width = m_bitmap.GetWidth();
    height = m_bitmap.GetHeight();
}

VS_RGBA VS_VectorizationCanvas::GetPixel(unsigned x, unsigned y)
{
    if (x >= m_bitmap.GetWidth() || y >= m_bitmap.GetHeight() || m_bitmap.GetPixelAt(x, y).value == 0)
        return VS_RGBA(0, 0, 0, 255);
    return VS_RGBA(1, 1, 1, 255);
}

void VS_VectorizationCanvas::SetProjectionMatrixImpl(VS_Matrix const& m)
{
    m_projection = m;
    InvalidateWorld2NormalizedDevice();
    m_projectedDepth = kDepthUnknown;
}

void VS_VectorizationCanvas::SetModelMatrixImpl(VS_Matrix const& m)
{
    m_model = m;
    InvalidateWorld2NormalizedDevice();
    m_projectedDepth = kDepthUnknown;
}

double VS_VectorizationCanvas::GetZProjected()
{
    // The depth is that of the model origin, computed on the first request after a matrix change;
    // 0 stands in if the origin cannot be transformed.
    if (m_projectedDepth == kDepthUnknown) {
        VS_Matrix const& toDevice = GetWorld2NormalizedDeviceMatrix();
        VS_Vector const origin;
        m_projectedDepth =
            toDevice.TransformVectorWouldFail(origin) ? 0.0 : toDevice.TransformVector(origin).z;
    }
    return m_projectedDepth;
}

VS_ScanConverter::Pixel VS_VectorizationCanvas::Project(VS_Vector const& v)
{
    VS_Matrix const& toPixels = GetWorld2NormalizedDeviceMatrix();
    // A vertex that cannot be transformed still yields a pixel, far up and left of the bitmap, so
    // the primitive keeps its number of corners.
    if (toPixels.TransformVectorWouldFail(v))
        return {-VS_ScanConverter::kCoordinateLimit, -VS_ScanConverter::kCoordinateLimit};
    VS_Vector const p = toPixels.TransformVector(v);
    return {VS_ScanConverter::ToPixel(p.x), VS_ScanConverter::ToPixel(p.y)};
}

void VS_VectorizationCanvas::RenderVertices(unsigned kind, unsigned count, unsigned first,
                                            VS_TextureCoord const*, VS_CanvasTextureObj const*)
{
    if (!m_vertices || count == 0)
        return;
    unsigned const end = first + count;
    int const width = static_cast<int>(m_bitmap.GetWidth());
    int const height = static_cast<int>(m_bitmap.GetHeight());
    if (kind == TriangleFan) {
        VS_ScanConverter::Pixel const centre = Project(m_vertices[first]);
        // Five vertices give three triangles, each joining the centre to two neighbouring rim
        // vertices; fewer than three give none. Overlaps do no harm, since bits are only ever
        // switched on.
        for (unsigned i = first + 2; i < end; ++i)
            m_scan.FillTriangle(centre, Project(m_vertices[i - 1]), Project(m_vertices[i]), height,
                                [this](int y, int xa, int xb) { FillSpan(y, xa, xb); });
    } else if (kind == Polyline) {
        // DrawLine reports only pixels inside width and height, so the bit can be set without
        // another check.
        for (unsigned i = first + 1; i < end; ++i)
            VS_ScanConverter::DrawLine(Project(m_vertices[i - 1]), Project(m_vertices[i]), width, height,
                                       [this](int x, int y) { SetBitInBitmap(x, y, m_bitmap); });
    }
}

void VS_VectorizationCanvas::FillSpan(int y, int xa, int xb)
{
    if (xb < xa)
        std::swap(xa, xb);
    int const width = static_cast<int>(m_bitmap.GetWidth());
    // The triangle scan is not cut at row 0 here, so rows above the bitmap do arrive and are
    // dropped at this point.
    if (y < 0 || y >= static_cast<int>(m_bitmap.GetHeight()) || xa < 0 || xa >= width)
        return;
    xb = std::min(xb, width - 1);
    std::uint8_t* row = m_bitmap.GetRow(static_cast<std::uint32_t>(y));
    int const firstByte = xa / 8;
    int const lastByte = xb / 8;
    int const startBit = xa % 8;
    int const endBit = xb % 8;
    // A span within one byte needs a single mask; the code below would treat its two ends as
    // separate bytes and set too many bits.
    if (firstByte == lastByte) {
        row[firstByte] |= m_masks[startBit][endBit];
        return;
    }
    int from = firstByte;
    if (startBit != 0)
        row[from++] |= m_masks[startBit][7];
    int to = lastByte;
    if (endBit != 7)
        row[to--] |= m_masks[0][endBit];
    // Columns 3 to 20 set bits 3 to 7 of byte 0 and bits 0 to 4 of byte 2, leaving byte 1 to be
    // filled whole. For columns 5 to 10 the masks cover both bytes and this range is empty.
    std::fill(row + from, row + to + 1, std::uint8_t(0xFF));
}
