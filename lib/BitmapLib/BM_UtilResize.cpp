// Resizing: the area-weighted filter and the box average of thumbnails.

#include "BM_Util.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The source span of one destination column (or row): its first source
// index and one weight per tap; copy marks a column that takes one source
// pixel unchanged.
struct Span
{
    std::uint32_t index = 0;
    bool copy = false;
};

struct Filter
{
    std::uint32_t first = 0, last = 0; // destination columns first .. last - 1 are computed
    unsigned taps = 0;
    double inverse = 1.0;
    std::vector<Span> spans;     // one per destination column from first
    std::vector<double> weights; // taps per span
};

Filter MakeFilter(std::uint32_t sourceSize, std::uint32_t newSize)
{
    Filter f;
    const double ns = newSize, ss = sourceSize;
    const double scale = ns / ss;
    const double inv = 1.0 / scale;
    const double cs = ss * 0.5, cd = ns * 0.5;
    f.inverse = inv;
    f.taps = scale >= 1.0 ? 2u : static_cast<unsigned>(std::ceil(inv + 1.0));
    f.first = static_cast<std::uint32_t>(std::max(0.0, std::floor((0.0 - cs) * scale + cd)));
    f.last = static_cast<std::uint32_t>(std::min(ns, std::ceil((ss - cs) * scale + cd)));
    f.first = std::min(f.first, f.last);
    f.spans.resize(f.last - f.first);
    f.weights.assign(std::size_t(f.last - f.first) * f.taps, 0.0);

    for (std::uint32_t d = f.first; d < f.last; ++d) {
        Span& span = f.spans[d - f.first];
        double* w = &f.weights[std::size_t(d - f.first) * f.taps];
        double a = cs + inv * (double(d) - cd);
        const double b = cs + inv * (double(d) + 1.0 - cd);
        if (scale >= 1.0) {
            std::uint32_t i = 0;
            if (a < 0)
                a = 0;
            else
                i = static_cast<std::uint32_t>(a);
            const double bb = std::min(b, ss);
            if (std::floor(a) == std::floor(bb) || std::floor(bb) >= ss) {
                w[0] = bb - a;
            } else {
                w[0] = std::floor(a + 1) - a;
                w[1] = bb - std::floor(bb);
            }
            span.index = i;
            span.copy = w[1] == 0.0;
        } else {
            double next = a + 1;
            if (a < 0)
                a = 0, next = 1;
            const double bb = std::min(b, ss);
            span.index = static_cast<std::uint32_t>(std::floor(a));
            if (bb - a <= 0) { // rounding left no interval: take the nearest pixel
                span.copy = true;
            } else {
                const double scaleW = inv / (bb - a);
                double fl = std::floor(next);
                w[0] = bb <= fl ? inv : (fl - a) * scaleW;
                for (unsigned k = 1; k < f.taps && fl < bb; ++k, fl += 1)
                    w[k] = fl + 1 <= bb ? scaleW : (bb - fl) * scaleW;
            }
        }
        // Keep every tap inside the source, whatever the rounding did.
        if (span.index >= sourceSize)
            span.index = sourceSize - 1, span.copy = true;
        for (unsigned k = 1; k < f.taps; ++k)
            if (span.index + k >= sourceSize)
                w[k] = 0;
    }
    return f;
}

constexpr double kBias[4] = {0.49, 0.52, 0.49, 0.5};

unsigned char Channel(double value)
{
    return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
}

// One destination pixel: the weighted taps, each channel scaled back and
// biased. Taps of zero weight are skipped (they may lie past the source).
template <class Tap> void FilterPixel(const Filter& f, std::uint32_t d, BM_PixelRgba32& target, Tap tap)
{
    const Span& span = f.spans[d - f.first];
    if (span.copy) {
        target = tap(span.index);
        return;
    }
    const double* w = &f.weights[std::size_t(d - f.first) * f.taps];
    double sum[4] = {};
    for (unsigned k = 0; k < f.taps; ++k) {
        if (w[k] == 0.0)
            continue;
        const BM_PixelRgba32& p = tap(span.index + k);
        sum[0] += p.red * w[k];
        sum[1] += p.green * w[k];
        sum[2] += p.blue * w[k];
        sum[3] += p.alpha * w[k];
    }
    target.red = Channel(sum[0] / f.inverse + kBias[0]);
    target.green = Channel(sum[1] / f.inverse + kBias[1]);
    target.blue = Channel(sum[2] / f.inverse + kBias[2]);
    target.alpha = Channel(sum[3] / f.inverse + kBias[3]);
}

// The horizontal pass: one source row into one row of f's destination size.
void FilterRow(const Filter& f, const BM_PixelRgba32* in, BM_PixelRgba32* out)
{
    for (std::uint32_t d = f.first; d < f.last; ++d)
        FilterPixel(f, d, out[d], [in](std::uint32_t i) -> const BM_PixelRgba32& { return in[i]; });
}

// The vertical pass, walked row by row so that every tap reads along a
// row: columns is width pixels a row, dst receives the computed rows.
void FilterColumns(const Filter& f, const BM_PixelRgba32* columns, std::uint32_t width,
                   BM_PixelMap<BM_PixelRgba32>& dst)
{
    for (std::uint32_t d = f.first; d < f.last; ++d) {
        BM_PixelRgba32* out = dst.GetRowPixels(d);
        for (std::uint32_t x = 0; x < width; ++x)
            FilterPixel(f, d, out[x], [columns, width, x](std::uint32_t i) -> const BM_PixelRgba32& {
                return columns[std::size_t(i) * width + x];
            });
    }
}

// The source's pixels as one block of width x height (rows packed).
std::vector<BM_PixelRgba32> PackedPixels(const BM_PixelMap<BM_PixelRgba32>& map)
{
    std::vector<BM_PixelRgba32> pixels(std::size_t(map.GetWidth()) * map.GetHeight());
    for (std::uint32_t y = 0; y < map.GetHeight(); ++y)
        std::copy_n(map.GetRowPixels(y), map.GetWidth(), pixels.begin() + std::ptrdiff_t(y) * map.GetWidth());
    return pixels;
}

} // namespace

void BM_Util::Resize(const BM_PixelMap<BM_PixelRgba32>* src, std::uint32_t width, std::uint32_t height,
                     BM_PixelMap<BM_PixelRgba32>* dst)
{
    if (src == nullptr || dst == nullptr)
        return;
    const std::uint32_t sw = src->GetWidth(), sh = src->GetHeight();
    if (sw == 0 || sh == 0 || width == 0 || height == 0) {
        dst->Reconstruct(width, height); // nothing to sample: a cleared image
        return;
    }
    // The horizontal pass reads the source before the destination is
    // rebuilt, so resizing a map into itself is safe; without that pass the
    // source is copied first.
    std::vector<BM_PixelRgba32> columns;
    if (width != sw) {
        columns.assign(std::size_t(width) * sh, BM_PixelRgba32{});
        const Filter horizontal = MakeFilter(sw, width);
        for (std::uint32_t y = 0; y < sh; ++y)
            FilterRow(horizontal, src->GetRowPixels(y), columns.data() + std::size_t(y) * width);
    } else {
        columns = PackedPixels(*src);
    }
    if (dst->GetWidth() != width || dst->GetHeight() != height)
        dst->Reconstruct(width, height);
    if (height == sh) {
        for (std::uint32_t y = 0; y < height; ++y)
            std::copy_n(columns.begin() + std::ptrdiff_t(y) * width, width, dst->GetRowPixels(y));
        return;
    }
    const Filter vertical = MakeFilter(sh, height);
    // Rows the filter does not reach are cleared.
    for (std::uint32_t y = 0; y < height; ++y)
        if (y < vertical.first || y >= vertical.last)
            std::fill_n(dst->GetRowPixels(y), width, BM_PixelRgba32{});
    FilterColumns(vertical, columns.data(), width, *dst);
}

void BM_Util::Resize(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_Bitmap& dst)
{
    if (src.GetWidth() == width && src.GetHeight() == height) {
        Convert(dst, src);
        return;
    }
    const auto* rgba = dynamic_cast<const BM_PixelMap<BM_PixelRgba32>*>(&src);
    BM_PixelMap<BM_PixelRgba32> converted;
    if (rgba == nullptr) {
        Convert(converted, src); // an unknown source stays empty: a cleared result
        rgba = &converted;
    }
    if (auto* target = dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(&dst)) {
        Resize(rgba, width, height, target);
        return;
    }
    BM_PixelMap<BM_PixelRgba32> scaled;
    Resize(rgba, width, height, &scaled);
    Convert(dst, scaled);
}

namespace {

// Work arrays shared by every box average: four sums and one count a column.
std::vector<std::uint64_t>& SharedSums()
{
    static std::vector<std::uint64_t> sums;
    return sums;
}

std::vector<std::int32_t>& SharedCounts()
{
    static std::vector<std::int32_t> counts;
    return counts;
}

// Boundaries between destination cells along one axis, in fixed point of
// 1/512 pixel. Each boundary is held back so that every later cell keeps at
// least one source pixel, and the last cell takes what is left.
class Boundaries
{
public:
    Boundaries(std::uint32_t sourceSize, std::uint32_t newSize) : m_source(sourceSize), m_new(newSize)
    {
        const float factor = float(sourceSize) / float(newSize);
        const float whole = std::floor(factor);
        m_step = std::uint64_t(whole) * 512 + std::uint64_t((factor - whole) * 512.0f + 0.5f);
        m_first = std::uint64_t(whole);
    }
    // Where cell k + 1 starts.
    std::uint64_t After(std::uint32_t k) const
    {
        if (k + 1 >= m_new)
            return UINT64_MAX;
        const std::uint64_t natural = k == 0 ? m_first : ((std::uint64_t(k) + 1) * m_step) >> 9;
        return std::min<std::uint64_t>(natural, m_source - (m_new - 1 - k));
    }

private:
    std::uint64_t m_source, m_new, m_step = 512, m_first = 1;
};

template <class T>
void Sg_FeedLine(T* row, std::uint32_t count, std::vector<std::uint64_t>& sums,
                 std::vector<std::int32_t>& counts, bool opaque)
{
    // Cells mostly share one count: its reciprocal is kept.
    std::int64_t n = 1;
    double inverse = 1.0;
    for (std::uint32_t x = 0; x < count; ++x) {
        std::uint64_t* s = &sums[std::size_t(x) * 4];
        const std::int64_t cellCount = counts[x] > 0 ? counts[x] : 1;
        if (cellCount != n)
            n = cellCount, inverse = 1.0 / double(n);
        // The whole quotient sum / n, by a multiplication: sums stay below
        // 2^40 and quotients below 256, so the product lies within 2^-40 of
        // the exact quotient. A quotient that is not whole lies at least
        // 1 / n (over 2^-31) from the next integer, so only a whole quotient
        // can come out one short, which the check puts right.
        auto average = [n, inverse](std::uint64_t sum) {
            const auto exact = static_cast<std::int64_t>(sum);
            std::int64_t quotient = static_cast<std::int64_t>(double(exact) * inverse);
            if ((quotient + 1) * n <= exact)
                ++quotient;
            return static_cast<unsigned char>(quotient);
        };
        row[x].red = average(s[0]);
        row[x].green = average(s[1]);
        row[x].blue = average(s[2]);
        row[x].alpha = opaque ? 255 : average(s[3]);
        s[0] = s[1] = s[2] = s[3] = 0;
        counts[x] = 0;
    }
}

// Where each destination cell starts along one axis, plus the source size
// at the end: cell k takes source indices starts[k] .. starts[k + 1] - 1.
std::vector<std::uint32_t> CellStarts(const Boundaries& boundaries, std::uint32_t sourceSize,
                                      std::uint32_t newSize)
{
    std::vector<std::uint32_t> starts(std::size_t(newSize) + 1, sourceSize);
    starts[0] = 0;
    std::uint32_t cell = 0;
    std::uint64_t boundary = boundaries.After(0);
    for (std::uint32_t i = 0; i < sourceSize; ++i) {
        if (i >= boundary) {
            ++cell;
            boundary = boundaries.After(cell);
            starts[cell] = i;
        }
    }
    return starts;
}

// Source rows of one destination row summed byte by byte, then folded into
// the cells' sums when the row ends. The first row of a band is stored, so
// the band needs no clearing.
template <class Src> class BandSums
{
public:
    explicit BandSums(std::uint32_t sourceWidth) : m_bytes(std::size_t(sourceWidth) * sizeof(Src), 0) {}

    void AddRow(const Src* row)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(row);
        std::uint16_t* sums = m_bytes.data();
        const std::size_t size = m_bytes.size();
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= size; i += 16) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            __m128i* out = reinterpret_cast<__m128i*>(sums + i);
            __m128i low = _mm_unpacklo_epi8(in, zero), high = _mm_unpackhi_epi8(in, zero);
            if (m_rows != 0) {
                low = _mm_add_epi16(low, _mm_loadu_si128(out));
                high = _mm_add_epi16(high, _mm_loadu_si128(out + 1));
            }
            _mm_storeu_si128(out, low);
            _mm_storeu_si128(out + 1, high);
        }
#endif
        if (m_rows == 0) {
            for (; i < size; ++i)
                sums[i] = bytes[i];
        } else {
            for (; i < size; ++i)
                sums[i] = static_cast<std::uint16_t>(sums[i] + bytes[i]);
        }
        // 257 rows of 255 still fit a 16-bit sum.
        if (++m_rows == 257)
            m_full = true;
    }
    bool IsFull() const
    {
        return m_full;
    }

    void FoldInto(const std::vector<std::uint32_t>& columnStarts, std::vector<std::uint64_t>& sums,
                  std::vector<std::int32_t>& counts)
    {
        if (m_rows == 0)
            return;
        for (std::size_t column = 0; column + 1 < columnStarts.size(); ++column) {
            const std::uint32_t first = columnStarts[column], last = columnStarts[column + 1];
            std::uint64_t cell[4] = {};
            SumCell(first, last, cell);
            std::uint64_t* s = &sums[column * 4];
            for (int k = 0; k < 4; ++k)
                s[k] += cell[k];
            counts[column] += std::int32_t(m_rows * (last - first));
        }
        m_rows = 0;
        m_full = false;
    }

private:
    // The band's sums of source columns first .. last - 1, by channel.
    void SumCell(std::uint32_t first, std::uint32_t last, std::uint64_t cell[4]) const
    {
#if defined(__SSE2__)
        // Four-byte pixels: one 32-bit lane a byte of the pixel, which holds
        // 65536 columns of 16-bit sums.
        if constexpr (sizeof(Src) == 4) {
            if (last - first <= 65536) {
                const __m128i zero = _mm_setzero_si128();
                __m128i lanes = zero;
                const std::uint16_t* pixel = &m_bytes[std::size_t(first) * 4];
                for (std::uint32_t x = first; x < last; ++x, pixel += 4) {
                    const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
                    lanes = _mm_add_epi32(lanes, _mm_unpacklo_epi16(p, zero));
                }
                alignas(16) std::uint32_t bytes[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(bytes), lanes);
                cell[0] = bytes[offsetof(Src, red)];
                cell[1] = bytes[offsetof(Src, green)];
                cell[2] = bytes[offsetof(Src, blue)];
                cell[3] = bytes[offsetof(Src, alpha)];
                return;
            }
        }
#endif
        for (std::uint32_t x = first; x < last; ++x) {
            const std::uint16_t* pixel = &m_bytes[std::size_t(x) * sizeof(Src)];
            cell[0] += pixel[offsetof(Src, red)];
            cell[1] += pixel[offsetof(Src, green)];
            cell[2] += pixel[offsetof(Src, blue)];
            if constexpr (Sg_RgbaPixel<Src>)
                cell[3] += pixel[offsetof(Src, alpha)];
        }
    }

    std::vector<std::uint16_t> m_bytes;
    std::uint32_t m_rows = 0;
    bool m_full = false;
};

template <class Src, class Dst>
void Sg_FastResizeImpl(const BM_PixelMap<Src>& src, std::uint32_t width, std::uint32_t height,
                       BM_PixelMap<Dst>& dst, bool opaque)
{
    const std::uint32_t sw = src.GetWidth(), sh = src.GetHeight();
    if (dst.GetWidth() != width || dst.GetHeight() != height)
        dst.Reconstruct(width, height);
    auto& sums = SharedSums();
    auto& counts = SharedCounts();
    sums.assign(std::size_t(width) * 4, 0);
    counts.assign(width, 0);

    const Boundaries rows(sh, height);
    const std::vector<std::uint32_t> columnStarts = CellStarts(Boundaries(sw, width), sw, width);
    BandSums<Src> band(sw);
    std::uint32_t r = 0;
    std::uint64_t rowBoundary = rows.After(0);
    for (std::uint32_t y = 0; y < sh; ++y) {
        if (y >= rowBoundary) {
            band.FoldInto(columnStarts, sums, counts);
            Sg_FeedLine(dst.GetRowPixels(r), width, sums, counts, opaque);
            ++r;
            rowBoundary = rows.After(r);
        }
        band.AddRow(src.GetRowPixels(y));
        if (band.IsFull())
            band.FoldInto(columnStarts, sums, counts);
    }
    band.FoldInto(columnStarts, sums, counts);
    if (r < height)
        Sg_FeedLine(dst.GetRowPixels(r), width, sums, counts, opaque);
}

template <class Dst, class Src>
bool BoxAverageFrom(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_PixelMap<Dst>& dst)
{
    const auto* map = dynamic_cast<const BM_PixelMap<Src>*>(&src);
    if (map == nullptr)
        return false;
    Sg_FastResizeImpl(*map, width, height, dst, Sg_RgbPixel<Src>);
    return true;
}

template <class Dst>
bool BoxAverage(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_PixelMap<Dst>& dst)
{
    return BoxAverageFrom<Dst, BM_PixelRgba32>(src, width, height, dst) ||
           BoxAverageFrom<Dst, BM_PixelBgra32>(src, width, height, dst) ||
           BoxAverageFrom<Dst, BM_PixelRgb24>(src, width, height, dst) ||
           BoxAverageFrom<Dst, BM_PixelBgr24>(src, width, height, dst);
}

bool IsBoxAverageSource(const BM_Bitmap& src)
{
    return dynamic_cast<const BM_PixelMap<BM_PixelRgba32>*>(&src) ||
           dynamic_cast<const BM_PixelMap<BM_PixelBgra32>*>(&src) ||
           dynamic_cast<const BM_PixelMap<BM_PixelRgb24>*>(&src) ||
           dynamic_cast<const BM_PixelMap<BM_PixelBgr24>*>(&src);
}

} // namespace

void BM_Util::FastResize(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_Bitmap& dst)
{
    const std::uint32_t sw = src.GetWidth(), sh = src.GetHeight();
    if (sw == width && sh == height) {
        Convert(dst, src);
        return;
    }
    if (width > sw || height > sh || sw == 0 || sh == 0 || !IsBoxAverageSource(src)) {
        Resize(src, width, height, dst);
        return;
    }
    if (width == 0 || height == 0) {
        BM_PixelMap<BM_PixelBgra32> empty(width, height);
        Convert(dst, empty);
        return;
    }
    // A map averaged into itself would be rebuilt before it is read.
    if (&src != &dst) {
        if (auto* rgba = dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(&dst)) {
            BoxAverage(src, width, height, *rgba);
            return;
        }
        if (auto* bgra = dynamic_cast<BM_PixelMap<BM_PixelBgra32>*>(&dst)) {
            BoxAverage(src, width, height, *bgra);
            return;
        }
    }
    BM_PixelMap<BM_PixelBgra32> averaged;
    BoxAverage(src, width, height, averaged);
    Convert(dst, averaged);
}
