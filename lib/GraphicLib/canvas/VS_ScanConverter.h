#pragma once
// The integer scan conversion of the software canvases (picking and
// vectorization): triangles through a table of three edges and two active
// edges, lines by the midpoint method. Pixels are whole device columns and
// rows; the canvases decide what a span or a pixel does.

#include <cstdint>
#include <cstdlib>
#include <utility>

class VS_ScanConverter
{
public:
    struct Pixel
    {
        int x = 0;
        int y = 0;
    };

    // Coordinates are kept within this range, so that edge arithmetic stays
    // in 32 bits and far vertices cost bounded work.
    static constexpr int kCoordinateLimit = 1 << 24;

    // Edges above row 0 are cut there (picking), or entered as they are.
    explicit VS_ScanConverter(bool cutAtRowZero) : m_cutAtRowZero(cutAtRowZero) { Clear(); }

    // A device coordinate truncated toward zero; NaN and far values are
    // held at the limits.
    static int ToPixel(float v)
    {
        if (!(v > -kCoordinateLimit))
            return -kCoordinateLimit;
        if (!(v < kCoordinateLimit))
            return kCoordinateLimit;
        return static_cast<int>(v);
    }

    void Clear();

    // Calls span(y, xa, xb) for every scan line from the triangle's top
    // while y < height; the bottom row is not filled, xa and xb are in no
    // particular order.
    template <class SpanSink> void FillTriangle(Pixel a, Pixel b, Pixel c, int height, SpanSink&& span)
    {
        Clear();
        InsertEdge(a, b);
        InsertEdge(b, c);
        InsertEdge(c, a);
        if (m_maxBottom < 0)
            return;
        if (m_cutAtRowZero && m_minTop >= height - 1)
            return;
        int y = m_cutAtRowZero && m_minTop < 0 ? 0 : m_minTop;
        m_active[0].live = m_active[1].live = false;
        while (y < m_maxBottom && y < height) {
            for (Edge const& edge : m_edges)
                if (edge.dy != kFree && edge.top == y)
                    Activate(edge);
            if (m_active[0].live)
                span(y, m_active[0].x, m_active[1].live ? m_active[1].x : m_active[0].x);
            ++y;
            Advance(y);
        }
    }

    // Calls pixel(x, y) for every pixel of the line inside width x height,
    // from the end with the smaller y, both ends included.
    template <class PixelSink>
    static void DrawLine(Pixel from, Pixel to, int width, int height, PixelSink&& pixel)
    {
        if (to.y < from.y)
            std::swap(from, to);
        int const dx = to.x - from.x;
        int const dy = to.y - from.y;
        int const stepX = dx < 0 ? -1 : 1;
        int const adx = std::abs(dx);
        bool const alongX = adx >= dy;
        int const major = alongX ? adx : dy;
        int const minor = alongX ? dy : adx;
        int decision = 2 * minor - major;
        int x = from.x;
        int y = from.y;
        for (int i = 0; i <= major; ++i) {
            if (x >= 0 && x < width && y >= 0 && y < height)
                pixel(x, y);
            // y never decreases and x moves one way: past the map, nothing more is drawn.
            if (y >= height || (stepX > 0 && x >= width) || ((stepX < 0 || adx == 0) && x < 0))
                return;
            if (alongX)
                x += stepX;
            else
                ++y;
            if (decision > 0) {
                if (alongX)
                    ++y;
                else
                    x += stepX;
                decision += 2 * (minor - major);
            } else {
                decision += 2 * minor;
            }
        }
    }

private:
    static constexpr int kFree = -1;

    struct Edge
    {
        int bottom = 0;
        int xTop = 0;
        int top = 0;
        int dx = 0;
        int dy = kFree;
    };
    struct ActiveEdge
    {
        int bottom = 0;
        int x = 0;
        int error = 0;
        int dx = 0;
        int dy = 0;
        bool live = false;
    };

    void InsertEdge(Pixel a, Pixel b);
    void Activate(Edge const& edge);
    void Advance(int y);

    bool m_cutAtRowZero;
    Edge m_edges[3];
    int m_edgeCount = 0;
    int m_minTop = 0;
    int m_maxBottom = 0;
    ActiveEdge m_active[2];
};
