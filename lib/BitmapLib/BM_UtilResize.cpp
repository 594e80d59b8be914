// Resizing: the area-weighted filter and the box average of thumbnails.

#include "BM_Util.h"

#include <cmath>
#include <memory>
#include <vector>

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

// One pass of the filter: count lines of src, each of f's source size
// pixels spaced step pixels apart, lines lineStride apart, into dst likewise.
void FilterPass(const Filter& f, const BM_PixelRgba32* src, std::size_t srcStep, std::size_t srcLine,
                BM_PixelRgba32* dst, std::size_t dstStep, std::size_t dstLine, std::uint32_t count)
{
    for (std::uint32_t line = 0; line < count; ++line) {
        const BM_PixelRgba32* in = src + line * srcLine;
        BM_PixelRgba32* out = dst + line * dstLine;
        for (std::uint32_t d = f.first; d < f.last; ++d) {
            const Span& span = f.spans[d - f.first];
            BM_PixelRgba32& target = out[d * dstStep];
            if (span.copy) {
                target = in[span.index * srcStep];
                continue;
            }
            const double* w = &f.weights[std::size_t(d - f.first) * f.taps];
            double sum[4] = {};
            for (unsigned k = 0; k < f.taps; ++k) {
                if (w[k] == 0.0)
                    continue;
                const BM_PixelRgba32& p = in[(span.index + k) * srcStep];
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
    // Packed copies keep the arithmetic independent of row padding and make
    // resizing a map into itself safe.
    const std::vector<BM_PixelRgba32> source = PackedPixels(*src);
    std::vector<BM_PixelRgba32> intermediate;
    const BM_PixelRgba32* columns = source.data();
    if (width != sw) {
        intermediate.assign(std::size_t(width) * sh, BM_PixelRgba32{});
        FilterPass(MakeFilter(sw, width), source.data(), 1, sw, intermediate.data(), 1, width, sh);
        columns = intermediate.data();
    }
    if (dst->GetWidth() != width || dst->GetHeight() != height)
        dst->Reconstruct(width, height);
    std::vector<BM_PixelRgba32> result(std::size_t(width) * height, BM_PixelRgba32{});
    if (height != sh)
        FilterPass(MakeFilter(sh, height), columns, width, 1, result.data(), width, 1, width);
    else
        std::copy_n(columns, result.size(), result.begin());
    for (std::uint32_t y = 0; y < height; ++y)
        std::copy_n(result.begin() + std::ptrdiff_t(y) * width, width, dst->GetRowPixels(y));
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
    for (std::uint32_t x = 0; x < count; ++x) {
        std::uint64_t* s = &sums[std::size_t(x) * 4];
        const std::uint64_t n = counts[x] > 0 ? std::uint64_t(counts[x]) : 1;
        row[x].red = static_cast<unsigned char>(s[0] / n);
        row[x].green = static_cast<unsigned char>(s[1] / n);
        row[x].blue = static_cast<unsigned char>(s[2] / n);
        row[x].alpha = opaque ? 255 : static_cast<unsigned char>(s[3] / n);
        s[0] = s[1] = s[2] = s[3] = 0;
        counts[x] = 0;
    }
}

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

    const Boundaries columns(sw, width), rows(sh, height);
    std::uint32_t r = 0;
    std::uint64_t rowBoundary = rows.After(0);
    for (std::uint32_t y = 0; y < sh; ++y) {
        if (y >= rowBoundary) {
            Sg_FeedLine(dst.GetRowPixels(r), width, sums, counts, opaque);
            ++r;
            rowBoundary = rows.After(r);
        }
        const Src* in = src.GetRowPixels(y);
        std::uint32_t column = 0;
        std::uint64_t columnBoundary = columns.After(0);
        for (std::uint32_t x = 0; x < sw; ++x) {
            if (x >= columnBoundary) {
                ++column;
                columnBoundary = columns.After(column);
            }
            std::uint64_t* s = &sums[std::size_t(column) * 4];
            s[0] += in[x].red;
            s[1] += in[x].green;
            s[2] += in[x].blue;
            if constexpr (Sg_RgbaPixel<Src>)
                s[3] += in[x].alpha;
            ++counts[column];
        }
    }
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
