/*
 * Scans the pixel map row by row for a set pixel meeting an unset one, then follows that boundary
 * crack by crack until it closes, and stores the crack midpoints as a stroke's path. A crack is
 * the edge between two neighbouring pixels, and the mark map records which cracks have been
 * walked, so that no loop is traced twice. Vectorize fixes the area first, then clears the marks
 * and the frame, and only then searches; the later steps all rely on m_area.
 */
#include "GR_Bitmap2Vector.h"

#include "CColorList.h"
#include "GR_Constants.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

// Indexed by Direction. Adding 1 modulo 4 turns from left to down to right to up, adding 3 turns
// the other way, and adding 2 reverses.
constexpr int kStepX[4] = {-1, 0, 1, 0};
constexpr int kStepY[4] = {0, 1, 0, -1};
// Also indexed by Direction; the values match the bits that GetFlag assembles.
constexpr unsigned int kCrackMask[4] = {4, 2, 1, 8};
// Below this the cleared frame leaves nothing to trace.
constexpr int kMinAreaSide = 5;

// Guards every single-pixel read and write: off the map, pixels read as unset, marks as untraced,
// and writes are dropped. The walk can therefore look at neighbours without checks of its own.
bool IsOnMap(BM_Bitmap const& map, int x, int y)
{
    return x >= 0 && y >= 0 && x < static_cast<int>(map.GetWidth()) && y < static_cast<int>(map.GetHeight());
}

} // namespace

// Both maps are borrowed and must outlive this object. Vectorize writes to both of them.
GR_Bitmap2Vector<BM_Pixel1>::GR_Bitmap2Vector(BM_PixelMap<BM_Pixel1>& pixels, BM_PixelMap<BM_Pixel2>& marks,
                                              UT_Rect const& rect)
    : m_pixels(pixels), m_ownsMarks(false), m_marks(&marks), m_useRect(true), m_rect(rect)
{
}

GR_Bitmap2Vector<BM_Pixel1>::GR_Bitmap2Vector(BM_PixelMap<BM_Pixel1>& pixels)
    : m_pixels(pixels), m_ownsMarks(true),
      m_marks(new BM_PixelMap<BM_Pixel2>(pixels.GetWidth(), pixels.GetHeight())), m_useRect(false)
{
}

GR_Bitmap2Vector<BM_Pixel1>::~GR_Bitmap2Vector()
{
    if (m_ownsMarks)
        delete m_marks;
}

bool GR_Bitmap2Vector<BM_Pixel1>::GetIterationRect(UT_Rect& rect)
{
    int const width = static_cast<int>(m_pixels.GetWidth());
    int const height = static_cast<int>(m_pixels.GetHeight());
    if (!m_useRect) {
        rect = UT_Rect(0, 0, width - 1, height - 1);
    } else {
        m_rect.left = std::max(m_rect.left, 0);
        m_rect.top = std::max(m_rect.top, 0);
        m_rect.right = std::max(m_rect.right, 0);
        m_rect.bottom = std::max(m_rect.bottom, 0);
        // Grown by the frame, and clipped to the map on every side: a
        // rectangle beyond the map must not lead the frame outside it.
        auto const clip = [](long long v, int limit) {
            // The sums are made in long long, so a coordinate near the int limit cannot overflow
            // when 2 is added.
            return static_cast<int>(std::clamp<long long>(v, 0, limit));
        };
        // The bounds are inclusive. On a map 12 pixels wide, left 3 and right 10 become 1 and 11,
        // the 12 being clipped.
        rect = UT_Rect(clip(m_rect.left - 2LL, width - 1), clip(m_rect.top - 2LL, height - 1),
                       clip(m_rect.right + 2LL, width - 1), clip(m_rect.bottom + 2LL, height - 1));
    }
    return width > 0 && height > 0 && rect.left <= rect.right && rect.top <= rect.bottom;
}

bool GR_Bitmap2Vector<BM_Pixel1>::GetData(int x, int y) const
{
    if (!IsOnMap(m_pixels, x, y))
        return false;
    // The leftmost pixel is the highest bit of its byte: x = 10 is in the second byte, shifted
    // down by 5.
    return (*m_pixels.GetPixelAddressAt(x, y) >> (7 - (x & 7))) & 1;
}

void GR_Bitmap2Vector<BM_Pixel1>::SetData(int x, int y, bool bit)
{
    if (!IsOnMap(m_pixels, x, y))
        return;
    unsigned char& byte = *m_pixels.GetPixelAddressAt(x, y);
    unsigned char const mask = static_cast<unsigned char>(0x80 >> (x & 7));
    byte = bit ? static_cast<unsigned char>(byte | mask) : static_cast<unsigned char>(byte & ~mask);
}

unsigned int GR_Bitmap2Vector<BM_Pixel1>::GetDataFlag(int x, int y) const
{
    if (!IsOnMap(*m_marks, x, y))
        return 0;
    // Four pixels share a byte, two bits each, leftmost highest: x = 5 is the second pair and is
    // shifted down by 4.
    return (*m_marks->GetPixelAddressAt(x, y) >> (6 - 2 * (x & 3))) & 3;
}

unsigned int GR_Bitmap2Vector<BM_Pixel1>::GetFlag(int x, int y) const
{
    // A pixel stores only its right and lower cracks. Its left crack is the right crack of the
    // pixel to the left, and its upper crack the lower crack of the pixel above.
    unsigned int flags = GetDataFlag(x, y);
    if (GetDataFlag(x - 1, y) & 1)
        flags |= 4;
    if (GetDataFlag(x, y - 1) & 2)
        flags |= 8;
    return flags;
}

bool GR_Bitmap2Vector<BM_Pixel1>::IsMarked(int x, int y, int direction) const
{
    return (GetFlag(x, y) & kCrackMask[direction]) != 0;
}

void GR_Bitmap2Vector<BM_Pixel1>::AddFlag(int x, int y, int direction)
{
    // Left and up are redirected to the neighbour that stores the crack, so marking from either
    // side sets the same bit and IsMarked agrees from both.
    unsigned int bit = 1;
    switch (direction) {
    case Left:
        --x;
        break;
    case Down:
        bit = 2;
        break;
    case Right:
        break;
    default:
        bit = 2;
        --y;
        break;
    }
    if (!IsOnMap(*m_marks, x, y))
        return;
    unsigned char& byte = *m_marks->GetPixelAddressAt(x, y);
    byte = static_cast<unsigned char>(byte | (bit << (6 - 2 * (x & 3))));
}

void GR_Bitmap2Vector<BM_Pixel1>::ClearMarks()
{
    std::uint32_t const width = m_pixels.GetWidth(), height = m_pixels.GetHeight();
    if (m_marks->GetWidth() != width || m_marks->GetHeight() != height || !m_marks->GetBuffer()) {
        m_marks->Reconstruct(width, height);
        return;
    }
    // Every mark the walk can read lies at or above the row below the area.
    unsigned char* const start = m_marks->GetBuffer();
    std::uint32_t const x = static_cast<std::uint32_t>(std::min<int>(width - 1, m_area.right));
    std::uint32_t const y = static_cast<std::uint32_t>(std::min<int>(height - 1, m_area.bottom + 1));
    // The offset of the last byte needed plus one is the byte count; clearing starts at the
    // buffer's first byte, so rows above the area are reset as well.
    std::size_t const end = static_cast<std::size_t>(m_marks->GetPixelAddressAt(x, y) - start) + 1;
    std::memset(start, 0, std::min<std::size_t>(end, std::size_t(m_marks->GetRowBytes()) * height));
}

void GR_Bitmap2Vector<BM_Pixel1>::ClearFrame()
{
    // This changes the caller's pixels. The growth by 2 in GetIterationRect usually puts the frame
    // outside the requested rectangle, but where the map's edge clipped that growth, or the whole
    // map is scanned, image pixels are cleared.
    UT_Rect const& r = m_area;
    for (int x = r.left; x <= r.right; ++x)
        for (int y : {r.top, r.top + 1, r.bottom - 1, r.bottom})
            SetData(x, y, false);
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x : {r.left, r.left + 1, r.right - 1, r.right})
            SetData(x, y, false);
}

void GR_Bitmap2Vector<BM_Pixel1>::Vectorize(std::vector<GR_StrokeData*>& strokes, CColorList const& colours)
{
    if (!GetIterationRect(m_area))
        return;
    // The frame takes two pixels from each side, so a side of 5 leaves just one that can still be
    // set.
    if (m_area.right - m_area.left + 1 < kMinAreaSide || m_area.bottom - m_area.top + 1 < kMinAreaSide)
        return;
    ClearMarks();
    ClearFrame();
    SearchEdge(strokes, colours);
}

void GR_Bitmap2Vector<BM_Pixel1>::SearchEdge(std::vector<GR_StrokeData*>& strokes, CColorList const& colours)
{
    UT_Rect const r = m_area;
    for (int y = r.top; y < r.bottom; ++y) {
        unsigned char const* const row = m_pixels.GetPixelAddressAt(0, static_cast<std::uint32_t>(y));
        for (int x = r.left; x < r.right;) {
            // Only cracks between a pixel and the one below start a walk. A marked one belongs to
            // a loop already traced.
            if (GetData(x, y) != GetData(x, y + 1) && !(GetDataFlag(x, y) & 2))
                Walk(x, y, Down, strokes, colours);
            // Every boundary loop has a crack with a set pixel above it, so
            // empty bytes of the row can be skipped without missing a loop.
            if (++x % 8 == 0)
                while (x < r.right && row[x / 8] == 0)
                    x += 8;
        }
    }
}

void GR_Bitmap2Vector<BM_Pixel1>::Walk(int x, int y, int direction, std::vector<GR_StrokeData*>& strokes,
                                       CColorList const& colours)
{
    int const x2 = x + kStepX[direction], y2 = y + kStepY[direction];
    // The starting crack is marked before the walk, so the walk stops on coming back to it.
    AddFlag(x, y, direction);
    // The stroke stays in a unique_ptr until it is handed over, so it is freed if the walk throws
    // or the path is too short.
    auto stroke = std::make_unique<GR_StrokeData>();
    WalkOneDirection(stroke->m_path, x2, y2, (direction + 2) % 4, false);
    if (stroke->m_path.GetNumPoints() <= 1)
        return;
    // The search starts only where the two pixels differ, so exactly one side gets colour 1 and
    // the other keeps its default.
    if (GetData(x, y))
        stroke->m_colors[0] = colours.GetColorObj(1);
    if (GetData(x2, y2))
        stroke->m_colors[1] = colours.GetColorObj(1);
    strokes.push_back(stroke.release());
}

bool GR_Bitmap2Vector<BM_Pixel1>::WalkOneDirection(GR_BezierPath2d& path, int x, int y, int direction,
                                                   bool forwards)
{
    int px = x, py = y;
    int qx = x + kStepX[direction], qy = y + kStepY[direction];
    bool const nearValue = GetData(px, py);
    bool const farValue = GetData(qx, qy);
    // The walk moves along the crack with the near pixel p on one side and the far pixel q on the
    // other; every turn below keeps q at d + 1.
    int d = (direction + 3) % 4; // the far pixel lies at d + 1
    std::deque<GR_Point2d> points;
    auto add = [&](GR_Point2d const& p) {
        if (forwards)
            points.push_back(p);
        else
            points.push_front(p);
    };
    bool open = false;
    for (;;) {
        // a is the pixel ahead of p and b the one ahead of q. Their values decide between going
        // straight, turning around q, and turning around p.
        int const ax = px + kStepX[d], ay = py + kStepY[d];
        int const bx = qx + kStepX[d], by = qy + kStepY[d];
        bool const a = GetData(ax, ay), b = GetData(bx, by);
        bool const straight = a == nearValue && b == farValue && !IsMarked(ax, ay, (d + 1) % 4);
        bool const ontoB = b == nearValue && !IsMarked(bx, by, (d + 2) % 4);
        bool const ontoA = a == farValue && !IsMarked(ax, ay, (d + 2) % 4);
        // When both turns are possible, the four pixels form a checkerboard. A set near pixel then
        // turns onto b and an unset one onto a, which joins the set pixels across the corner.
        if (ontoB && (!ontoA || nearValue)) {
            d = (d + 1) % 4;
            px = bx;
            py = by;
        } else if (ontoA) {
            d = (d + 3) % 4;
            qx = ax;
            qy = ay;
        } else if (straight) {
            px = ax;
            py = ay;
            qx = bx;
            qy = by;
        } else {
            // Closed: repeat the point at the other end.
            if (!points.empty())
                add(forwards ? points.front() : points.back());
            break;
        }
        // Pixel centres lie at whole coordinates, so a crack between (3, 4) and (3, 3) gives the
        // point (3, 3.5).
        add(GR_Point2d((px + qx) / 2.0, (py + qy) / 2.0));
        // Every step needs an unmarked crack and marks it, which guarantees that the loop ends.
        AddFlag(px, py, (d + 1) % 4);
        if (nearValue == farValue) {
            open = true;
            break;
        }
    }
    // The length is checked before anything is appended, so the path is still untouched when this
    // throws.
    if (points.size() > GR_BezierPath2d::MaxPoints)
        throw GR_PathLimitError();
    for (GR_Point2d p : points)
        path.Append(p.Round(GR_GridStep), true);
    return open;
}
