// Resizing: the area-weighted filter and the box average of thumbnails.

#include "BM_Util.h"

#include "BM_Cpu.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12's AVX-512 header starts vectors of undefined contents from
// themselves, which its own warning then reports wherever they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#elif defined(__SSE2__)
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

// The same passes with a pixel's four channels side by side in vector
// registers of doubles: each channel takes the same products and sums in the
// same order, without fused multiply-adds, so the pixels are those of the
// rule above to the bit. SSE2 holds two channels a register, AVX2 four.
#if defined(__SSE2__)
inline __m128i PixelWord(const BM_PixelRgba32& p)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &p, sizeof word);
    return _mm_cvtsi32_si128(static_cast<int>(word));
}

// Red and green, blue and alpha.
struct ChannelPairs
{
    __m128d low, high;
};

inline ChannelPairs LoadPairs(const BM_PixelRgba32& p)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi16(_mm_unpacklo_epi8(PixelWord(p), zero), zero);
    return {_mm_cvtepi32_pd(words), _mm_cvtepi32_pd(_mm_srli_si128(words, 8))};
}

inline void StorePairs(const ChannelPairs& sum, double inverse, BM_PixelRgba32& target)
{
    const __m128d by = _mm_set1_pd(inverse), zero = _mm_setzero_pd(), top = _mm_set1_pd(255.0);
    __m128d low = _mm_add_pd(_mm_div_pd(sum.low, by), _mm_setr_pd(kBias[0], kBias[1]));
    __m128d high = _mm_add_pd(_mm_div_pd(sum.high, by), _mm_setr_pd(kBias[2], kBias[3]));
    low = _mm_min_pd(_mm_max_pd(low, zero), top);
    high = _mm_min_pd(_mm_max_pd(high, zero), top);
    const __m128i words = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
    const auto word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(&target, &word, sizeof word);
}

template <class Tap> void FilterPixelSse2(const Filter& f, std::uint32_t d, BM_PixelRgba32& target, Tap tap)
{
    const Span& span = f.spans[d - f.first];
    if (span.copy) {
        target = tap(span.index);
        return;
    }
    const double* w = &f.weights[std::size_t(d - f.first) * f.taps];
    ChannelPairs sum{_mm_setzero_pd(), _mm_setzero_pd()};
    for (unsigned k = 0; k < f.taps; ++k) {
        if (w[k] == 0.0)
            continue;
        const ChannelPairs p = LoadPairs(tap(span.index + k));
        const __m128d weight = _mm_set1_pd(w[k]);
        sum.low = _mm_add_pd(sum.low, _mm_mul_pd(p.low, weight));
        sum.high = _mm_add_pd(sum.high, _mm_mul_pd(p.high, weight));
    }
    StorePairs(sum, f.inverse, target);
}

void FilterRowSse2(const Filter& f, const BM_PixelRgba32* in, BM_PixelRgba32* out)
{
    for (std::uint32_t d = f.first; d < f.last; ++d)
        FilterPixelSse2(f, d, out[d], [in](std::uint32_t i) -> const BM_PixelRgba32& { return in[i]; });
}

void FilterColumnsSse2(const Filter& f, const BM_PixelRgba32* columns, std::uint32_t width,
                       BM_PixelMap<BM_PixelRgba32>& dst)
{
    for (std::uint32_t d = f.first; d < f.last; ++d) {
        BM_PixelRgba32* out = dst.GetRowPixels(d);
        for (std::uint32_t x = 0; x < width; ++x)
            FilterPixelSse2(f, d, out[x], [columns, width, x](std::uint32_t i) -> const BM_PixelRgba32& {
                return columns[std::size_t(i) * width + x];
            });
    }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define CELVANE_AVX2_ONLY __attribute__((target("avx2")))

CELVANE_AVX2_ONLY inline __m256d LoadChannels(const BM_PixelRgba32& p)
{
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(PixelWord(p)));
}

CELVANE_AVX2_ONLY inline void StoreChannels(__m256d sum, double inverse, BM_PixelRgba32& target)
{
    __m256d v = _mm256_add_pd(_mm256_div_pd(sum, _mm256_set1_pd(inverse)),
                              _mm256_setr_pd(kBias[0], kBias[1], kBias[2], kBias[3]));
    v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0));
    const __m128i words = _mm256_cvttpd_epi32(v);
    const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(words, words), words);
    const auto word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(&target, &word, sizeof word);
}

template <class Tap>
CELVANE_AVX2_ONLY void FilterPixelAvx2(const Filter& f, std::uint32_t d, BM_PixelRgba32& target, Tap tap)
{
    const Span& span = f.spans[d - f.first];
    if (span.copy) {
        target = tap(span.index);
        return;
    }
    const double* w = &f.weights[std::size_t(d - f.first) * f.taps];
    __m256d sum = _mm256_setzero_pd();
    for (unsigned k = 0; k < f.taps; ++k) {
        if (w[k] == 0.0)
            continue;
        sum = _mm256_add_pd(sum, _mm256_mul_pd(LoadChannels(tap(span.index + k)), _mm256_set1_pd(w[k])));
    }
    StoreChannels(sum, f.inverse, target);
}

CELVANE_AVX2_ONLY void FilterRowAvx2(const Filter& f, const BM_PixelRgba32* in, BM_PixelRgba32* out)
{
    for (std::uint32_t d = f.first; d < f.last; ++d)
        FilterPixelAvx2(f, d, out[d], [in](std::uint32_t i) -> const BM_PixelRgba32& { return in[i]; });
    _mm256_zeroupper();
}

CELVANE_AVX2_ONLY void FilterColumnsAvx2(const Filter& f, const BM_PixelRgba32* columns, std::uint32_t width,
                                         BM_PixelMap<BM_PixelRgba32>& dst)
{
    for (std::uint32_t d = f.first; d < f.last; ++d) {
        BM_PixelRgba32* out = dst.GetRowPixels(d);
        for (std::uint32_t x = 0; x < width; ++x)
            FilterPixelAvx2(f, d, out[x], [columns, width, x](std::uint32_t i) -> const BM_PixelRgba32& {
                return columns[std::size_t(i) * width + x];
            });
    }
    _mm256_zeroupper();
}
#endif

// The two passes of one version of the filter.
struct FilterPasses
{
    void (*row)(const Filter&, const BM_PixelRgba32*, BM_PixelRgba32*);
    void (*columns)(const Filter&, const BM_PixelRgba32*, std::uint32_t, BM_PixelMap<BM_PixelRgba32>&);
};

constexpr FilterPasses kRulePasses{FilterRow, FilterColumns};
#if defined(__SSE2__)
constexpr FilterPasses kSse2Passes{FilterRowSse2, FilterColumnsSse2};
#endif
#if defined(__x86_64__) && defined(__GNUC__)
constexpr FilterPasses kAvx2Passes{FilterRowAvx2, FilterColumnsAvx2};
#endif

// The passes of the processor: AVX2, SSE2 (every x86-64), else the rule.
const FilterPasses& BestPasses()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (BM_Cpu::UseAvx2())
        return kAvx2Passes;
#endif
#if defined(__SSE2__)
    return kSse2Passes;
#else
    return kRulePasses;
#endif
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

namespace {

void ResizeWith(const FilterPasses& passes, const BM_PixelMap<BM_PixelRgba32>* src, std::uint32_t width,
                std::uint32_t height, BM_PixelMap<BM_PixelRgba32>* dst)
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
            passes.row(horizontal, src->GetRowPixels(y), columns.data() + std::size_t(y) * width);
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
    passes.columns(vertical, columns.data(), width, *dst);
}

template <const FilterPasses& Passes>
void ResizeVersion(const BM_PixelMap<BM_PixelRgba32>* src, std::uint32_t width, std::uint32_t height,
                   BM_PixelMap<BM_PixelRgba32>* dst)
{
    ResizeWith(Passes, src, width, height, dst);
}

} // namespace

std::vector<BM_ResizeKernels::Version> BM_ResizeKernels::FilteredVersions()
{
    std::vector<Version> versions{{"rule", ResizeVersion<kRulePasses>}};
#if defined(__SSE2__)
    versions.push_back({"sse2", ResizeVersion<kSse2Passes>});
#endif
#if defined(__x86_64__) && defined(__GNUC__)
    if (BM_Cpu::UseAvx2())
        versions.push_back({"avx2", ResizeVersion<kAvx2Passes>});
#endif
    return versions;
}

void BM_Util::Resize(const BM_PixelMap<BM_PixelRgba32>* src, std::uint32_t width, std::uint32_t height,
                     BM_PixelMap<BM_PixelRgba32>* dst)
{
    ResizeWith(BestPasses(), src, width, height, dst);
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

// Where each destination cell starts along one axis, plus the source size
// at the end: cell k takes source indices starts[k] .. starts[k + 1] - 1.
// Every cell gets at least one index (the boundaries are held back).
std::vector<std::uint32_t> CellStarts(std::uint32_t sourceSize, std::uint32_t newSize)
{
    const Boundaries boundaries(sourceSize, newSize);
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

std::uint32_t LargestCell(const std::vector<std::uint32_t>& starts)
{
    std::uint32_t largest = 0;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k)
        largest = std::max(largest, starts[k + 1] - starts[k]);
    return largest;
}

// 257 rows of 255 still fit a 16-bit sum.
constexpr std::uint32_t kMaxBandRows = 257;
// Rows summed side by side in one sweep over the columns.
constexpr std::uint32_t kRowsPerSweep = 8;

// Fetches the next band's rows into the cache a few lines a step while this
// band is summed and averaged. Straight from memory, rows read side by side
// come at half the speed of rows read one after the other, and the memory
// would idle while the cells are averaged.
class RowPrefetch
{
public:
    RowPrefetch() = default;
    // Evenly: spread over all the steps (the AVX-512 averaging, which steps
    // only while cells are added up); else a whole line more a step, done
    // before the band is.
    RowPrefetch(const unsigned char* first, const unsigned char* end, std::size_t steps, bool evenly)
        : m_next(first), m_end(end)
    {
        const std::size_t lines = std::size_t(end - first) / 64, each = std::max<std::size_t>(steps, 1);
        m_perStep = evenly ? lines * 256 / each + 1 : (lines / each + 1) * 256;
    }
    // The AVX code reaches the lines soon enough to take them into the first
    // level cache; the slower baseline code takes them into the second, as
    // the first would lose them before they are read.
    template <bool Baseline = false> void Step()
    {
#if defined(__SSE2__)
        m_credit += m_perStep;
        for (; m_credit >= 256 && m_next < m_end; m_credit -= 256, m_next += 64)
            _mm_prefetch(reinterpret_cast<const char*>(m_next), Baseline ? _MM_HINT_T1 : _MM_HINT_T0);
#endif
    }
    // The same lines fetched non-temporally, as the running totals below
    // take them: with the first or second level cache as the target the
    // baseline code read the bands a fifth slower.
    void StepNta()
    {
#if defined(__SSE2__)
        m_credit += m_perStep;
        for (; m_credit >= 256 && m_next < m_end; m_credit -= 256, m_next += 64)
            _mm_prefetch(reinterpret_cast<const char*>(m_next), _MM_HINT_NTA);
#endif
    }

private:
    const unsigned char* m_next = nullptr;
    const unsigned char* m_end = nullptr;
    std::size_t m_perStep = 0; // in 1/256 lines
    std::size_t m_credit = 0;
};

// Sums count rows, stride bytes apart, byte by byte into 16-bit sums from
// byte `from` on; the
// first rows of a band are stored, later ones added. ahead steps once every
// 16 bytes.
void SumRowsBaseline(const unsigned char* rows, std::size_t stride, std::uint32_t count, std::size_t from,
                     std::size_t bytes, std::uint16_t* sums, bool add, RowPrefetch& ahead)
{
    RowPrefetch next = ahead; // a local copy stays in registers
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes; i += 16) {
        next.Step<true>();
        auto* out = reinterpret_cast<__m128i*>(sums + i);
        __m128i low = add ? _mm_loadu_si128(out) : zero;
        __m128i high = add ? _mm_loadu_si128(out + 1) : zero;
        const unsigned char* row = rows + i;
        for (std::uint32_t r = 0; r < count; ++r, row += stride) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(in, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(in, zero));
        }
        _mm_storeu_si128(out, low);
        _mm_storeu_si128(out + 1, high);
    }
#endif
    for (; i < bytes; ++i) {
        unsigned sum = add ? sums[i] : 0u;
        for (std::uint32_t r = 0; r < count; ++r)
            sum += rows[r * stride + i];
        sums[i] = static_cast<std::uint16_t>(sum);
    }
    ahead = next;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same, 32 bytes a step.
__attribute__((target("avx2"))) void SumRowsAvx2(const unsigned char* rows, std::size_t stride,
                                                 std::uint32_t count, std::size_t from, std::size_t bytes,
                                                 std::uint16_t* sums, bool add, RowPrefetch& ahead)
{
    RowPrefetch next = ahead;
    std::size_t i = from;
    for (; i + 32 <= bytes; i += 32) {
        next.Step();
        auto* out = reinterpret_cast<__m256i*>(sums + i);
        __m256i low = add ? _mm256_loadu_si256(out) : _mm256_setzero_si256();
        __m256i high = add ? _mm256_loadu_si256(out + 1) : _mm256_setzero_si256();
        const unsigned char* row = rows + i;
        for (std::uint32_t r = 0; r < count; ++r, row += stride) {
            const auto* in = reinterpret_cast<const __m128i*>(row);
            low = _mm256_add_epi16(low, _mm256_cvtepu8_epi16(_mm_loadu_si128(in)));
            high = _mm256_add_epi16(high, _mm256_cvtepu8_epi16(_mm_loadu_si128(in + 1)));
        }
        _mm256_storeu_si256(out, low);
        _mm256_storeu_si256(out + 1, high);
    }
    // GCC leaves the upper halves dirty before a tail call into SSE code,
    // which then runs several times slower.
    _mm256_zeroupper();
    SumRowsBaseline(rows, stride, count, i, bytes, sums, add, next);
    ahead = next;
}

#define CELVANE_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// The same, 64 bytes a step.
CELVANE_AVX512 void SumRowsAvx512(const unsigned char* rows, std::size_t stride, std::uint32_t count,
                                  std::size_t bytes, std::uint16_t* sums, bool add, RowPrefetch& ahead)
{
    RowPrefetch next = ahead;
    std::size_t i = 0;
    for (; i + 64 <= bytes; i += 64) {
        next.Step();
        std::uint16_t* out = sums + i;
        __m512i low = add ? _mm512_loadu_si512(out) : _mm512_setzero_si512();
        __m512i high = add ? _mm512_loadu_si512(out + 32) : _mm512_setzero_si512();
        const unsigned char* row = rows + i;
        for (std::uint32_t r = 0; r < count; ++r, row += stride) {
            const auto* in = reinterpret_cast<const __m256i*>(row);
            low = _mm512_add_epi16(low, _mm512_cvtepu8_epi16(_mm256_loadu_si256(in)));
            high = _mm512_add_epi16(high, _mm512_cvtepu8_epi16(_mm256_loadu_si256(in + 1)));
        }
        _mm512_storeu_si512(out, low);
        _mm512_storeu_si512(out + 32, high);
    }
    SumRowsAvx2(rows, stride, count, i, bytes, sums, add, next);
    ahead = next;
}
#endif

using BM_Cpu::UseAvx2;
using BM_Cpu::UseAvx512;

#if defined(__SSE2__)
// The sums of columns first .. last - 1 (at most 65536) of a band, one 32-bit
// lane a byte of the source pixel (for three-byte pixels the fourth lane is
// left over).
template <class Src> __m128i CellLanes(const std::uint16_t* sums, std::uint32_t first, std::uint32_t last)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;
    const std::uint16_t* pixel = sums + std::size_t(first) * sizeof(Src);
    for (std::uint32_t x = first; x < last; ++x, pixel += sizeof(Src)) {
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
        lanes = _mm_add_epi32(lanes, _mm_unpacklo_epi16(p, zero));
    }
    return lanes;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same, two four-byte pixels a step.
template <class Src>
__attribute__((target("avx2"))) __m128i CellLanesAvx2(const std::uint16_t* sums, std::uint32_t first,
                                                      std::uint32_t last)
{
    const std::uint16_t* pixel = sums + std::size_t(first) * sizeof(Src);
    std::uint32_t n = last - first;
    __m128i lanes = _mm_setzero_si128();
    if constexpr (sizeof(Src) == 4) {
        __m256i pairs = _mm256_setzero_si256();
        for (; n >= 2; n -= 2, pixel += 8) {
            const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
            pairs = _mm256_add_epi32(pairs, _mm256_cvtepu16_epi32(two));
        }
        // The odd pixel, if any, without a branch (the band is padded).
        const __m128i odd = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel)));
        lanes = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
        return _mm_add_epi32(lanes, _mm_and_si128(odd, _mm_set1_epi32(-int(n))));
    }
    for (; n > 0; --n, pixel += sizeof(Src)) {
        const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
        lanes = _mm_add_epi32(lanes, _mm_cvtepu16_epi32(one));
    }
    return lanes;
}
#endif

// The column sums of one band of source rows, byte by byte of the source
// pixels, in 16-bit sums (a band is at most kMaxBandRows rows).
template <class Src> class BandSums
{
public:
    // The padding lets cells be read past their end (four sums, or a whole
    // vector under a mask).
    explicit BandSums(std::uint32_t sourceWidth)
        : m_bytes(std::size_t(sourceWidth) * sizeof(Src)), m_storage(m_bytes + kPadding + 32, 0),
          m_avx2(UseAvx2()), m_avx512(UseAvx512())
    {
        // Aligned to cache lines, so that no vector of sums straddles two.
        void* start = m_storage.data();
        std::size_t space = m_storage.size() * sizeof(std::uint16_t);
        m_sums = static_cast<std::uint16_t*>(std::align(64, (m_bytes + kPadding) * 2, start, space));
    }
    static constexpr std::size_t kPadding = 64;

    // Sums source rows first .. last - 1, stepping ahead on the way.
    void Sum(const BM_PixelMap<Src>& src, std::uint32_t first, std::uint32_t last, RowPrefetch& ahead)
    {
        for (std::uint32_t y = first; y < last; y += kRowsPerSweep) {
            const std::uint32_t count = std::min(kRowsPerSweep, last - y);
            const auto* rows = reinterpret_cast<const unsigned char*>(src.GetRowPixels(y));
#if defined(__x86_64__) && defined(__GNUC__)
            if (m_avx512) {
                SumRowsAvx512(rows, src.GetRowBytes(), count, m_bytes, m_sums, y != first, ahead);
                continue;
            }
            if (m_avx2) {
                SumRowsAvx2(rows, src.GetRowBytes(), count, 0, m_bytes, m_sums, y != first, ahead);
                continue;
            }
#endif
            SumRowsBaseline(rows, src.GetRowBytes(), count, 0, m_bytes, m_sums, y != first, ahead);
        }
    }
    // Prefetches source rows first .. last - 1 over the steps of summing a
    // band of `rows` rows (0: the sums do not step) and the averaging's
    // cellSteps, unless the rows lie far apart.
    RowPrefetch Ahead(const BM_PixelMap<Src>& src, std::uint32_t first, std::uint32_t last,
                      std::uint32_t rows, std::size_t cellSteps, bool evenly = false) const
    {
        if (first >= last || src.GetRowBytes() > m_bytes + 64)
            return {};
        const std::size_t sweeps = (rows + kRowsPerSweep - 1) / kRowsPerSweep;
        const std::size_t steps = sweeps * (m_bytes / (m_avx512 ? 64 : m_avx2 ? 32 : 16)) + cellSteps;
        const auto* row = reinterpret_cast<const unsigned char*>(src.GetRowPixels(first));
        return RowPrefetch(row, row + std::size_t(last - first) * src.GetRowBytes(), steps, evenly);
    }

    const std::uint16_t* Sums() const
    {
        return m_sums;
    }
    bool UsesAvx2() const
    {
        return m_avx2;
    }
    bool UsesAvx512() const
    {
        return m_avx512;
    }

    // Adds the sums of columns first .. last - 1 to totals, one a byte of the
    // source pixel.
    void AddCell(std::uint32_t first, std::uint32_t last, std::uint64_t* totals) const
    {
#if defined(__SSE2__)
        for (std::uint32_t x = first; x < last;) {
            const std::uint32_t end = last - x > 65536 ? x + 65536 : last;
            alignas(16) std::uint32_t lanes[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), CellLanes<Src>(m_sums, x, end));
            for (std::size_t k = 0; k < sizeof(Src); ++k)
                totals[k] += lanes[k];
            x = end;
        }
#else
        for (std::uint32_t x = first; x < last; ++x)
            for (std::size_t k = 0; k < sizeof(Src); ++k)
                totals[k] += m_sums[std::size_t(x) * sizeof(Src) + k];
#endif
    }

private:
    std::size_t m_bytes;
    std::vector<std::uint16_t> m_storage;
    std::uint16_t* m_sums;
    bool m_avx2, m_avx512;
};

// The source byte of each destination byte, for a shuffle of 32-bit lanes.
template <class Src, class Dst> constexpr int LaneOrder()
{
    int lane[4] = {};
    lane[offsetof(Dst, red)] = offsetof(Src, red);
    lane[offsetof(Dst, green)] = offsetof(Src, green);
    lane[offsetof(Dst, blue)] = offsetof(Src, blue);
    if constexpr (Sg_RgbaPixel<Src>)
        lane[offsetof(Dst, alpha)] = offsetof(Src, alpha);
    return lane[0] | lane[1] << 2 | lane[2] << 4 | lane[3] << 6;
}

// Three-byte sources are opaque; a four-byte source's alpha is averaged.
template <class Src, class Dst> void PutAverage(const unsigned char* quotients, Dst& out)
{
    out.red = quotients[offsetof(Src, red)];
    out.green = quotients[offsetof(Src, green)];
    out.blue = quotients[offsetof(Src, blue)];
    if constexpr (Sg_RgbaPixel<Src>)
        out.alpha = quotients[offsetof(Src, alpha)];
    else
        out.alpha = 255;
}

// Cells of at most this many pixels take the vector division below.
constexpr std::uint32_t kMaxSmallCell = 8192;

#if defined(__SSE2__)
// floor(sums / count) lane by lane, exactly, for count <= kMaxSmallCell:
// sums (below 2^21) and count are exact floats. inverse is 1 / count with
// at most three roundings; with the product's, the quotient (below 256)
// comes out within 2^-14 of the exact one. A quotient that is not whole
// lies at least 1 / count >= 2^-13 from the next integer, so truncating
// gives the floor, except that a whole quotient may come out one short,
// which the check (q + 1) * count <= sum puts right (exact: below 2^22).
template <class Src, class Dst> void PutAverage(__m128i sums, float count, float inverse, Dst& out)
{
    const __m128 sum = _mm_cvtepi32_ps(sums);
    __m128i q = _mm_cvttps_epi32(_mm_mul_ps(sum, _mm_set1_ps(inverse)));
    const __m128 next = _mm_cvtepi32_ps(_mm_add_epi32(q, _mm_set1_epi32(1)));
    q = _mm_sub_epi32(q, _mm_castps_si128(_mm_cmple_ps(_mm_mul_ps(next, _mm_set1_ps(count)), sum)));
    q = _mm_shuffle_epi32(q, (LaneOrder<Src, Dst>()));
    q = _mm_packs_epi32(q, q);
    auto word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
    if constexpr (!Sg_RgbaPixel<Src>)
        word |= 0xFFu << (8 * offsetof(Dst, alpha));
    std::memcpy(&out, &word, sizeof(word));
}
#endif

// One cell along the rows: its source columns and, for the division, its
// width and the width's reciprocal.
struct ColumnCell
{
    std::uint32_t first = 0, last = 0;
    float width = 0, inverse = 0;
};

#if defined(__SSE2__)
// A band's cells averaged into a destination row, for cells of at most
// kMaxSmallCell pixels; next steps once a cell.
template <class Src, class Dst>
void AverageBand(const std::uint16_t* sums, const std::vector<ColumnCell>& cells, std::uint32_t rows,
                 Dst* out, RowPrefetch next)
{
    const auto height = float(rows);
    const float inverse = 1.0f / height;
    for (const ColumnCell& cell : cells) {
        next.Step<true>();
        PutAverage<Src>(CellLanes<Src>(sums, cell.first, cell.last), cell.width * height,
                        cell.inverse * inverse, *out++);
    }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same, two cells at a time.
template <class Src, class Dst>
__attribute__((target("avx2"))) void AverageBandAvx2(const std::uint16_t* sums,
                                                     const std::vector<ColumnCell>& cells, std::uint32_t rows,
                                                     Dst* out, RowPrefetch next)
{
    static_assert(sizeof(ColumnCell) == 16 && sizeof(Dst) == 4);
    const auto height = float(rows);
    const float inverse = 1.0f / height;
    const __m256 heights = _mm256_set1_ps(height), inverses = _mm256_set1_ps(inverse);
    const __m256i widthLanes = _mm256_setr_epi32(2, 2, 2, 2, 6, 6, 6, 6);
    const __m256i inverseLanes = _mm256_setr_epi32(3, 3, 3, 3, 7, 7, 7, 7);
    const __m256i one = _mm256_set1_epi32(1), firstWords = _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0);
    const std::size_t count = cells.size(); // out's stores could alias the vector
    std::size_t x = 0;
    for (; x + 2 <= count; x += 2, out += 2) {
        next.Step();
        next.Step();
        const ColumnCell* pair = &cells[x];
        const __m256 params = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair)));
        const __m256 counts = _mm256_mul_ps(_mm256_permutevar8x32_ps(params, widthLanes), heights);
        const __m256 reciprocals = _mm256_mul_ps(_mm256_permutevar8x32_ps(params, inverseLanes), inverses);
        const __m256 sum =
            _mm256_cvtepi32_ps(_mm256_set_m128i(CellLanesAvx2<Src>(sums, pair[1].first, pair[1].last),
                                                CellLanesAvx2<Src>(sums, pair[0].first, pair[0].last)));
        // As PutAverage, which shows why the result is exact.
        __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(sum, reciprocals));
        const __m256 up = _mm256_cvtepi32_ps(_mm256_add_epi32(q, one));
        q = _mm256_sub_epi32(q,
                             _mm256_castps_si256(_mm256_cmp_ps(_mm256_mul_ps(up, counts), sum, _CMP_LE_OQ)));
        q = _mm256_shuffle_epi32(q, (LaneOrder<Src, Dst>()));
        q = _mm256_packs_epi32(q, q);
        q = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(q, q), firstWords);
        __m128i words = _mm256_castsi256_si128(q);
        if constexpr (!Sg_RgbaPixel<Src>)
            words = _mm_or_si128(words, _mm_set1_epi32(int(0xFFu << (8 * offsetof(Dst, alpha)))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), words);
    }
    if (x < count) {
        next.Step();
        PutAverage<Src>(CellLanesAvx2<Src>(sums, cells[x].first, cells[x].last), cells[x].width * height,
                        cells[x].inverse * inverse, *out);
    }
}
#endif

// Cells of at most this many pixels and this wide take the AVX-512 averaging:
// their sums fit 16 bits.
constexpr std::uint32_t kMaxWordCell = 257;
constexpr std::uint32_t kMaxWordCellWidth = 16;

// The cells along a row for the AVX-512 averaging: where each starts in the
// band's sums and masks of the sums of its pixels, the first eight pixels and
// the rest. Padded with empty cells to whole groups of eight.
class WordCells
{
public:
    explicit WordCells(const std::vector<std::uint32_t>& starts)
    {
        const std::size_t count = starts.size() - 1, padded = (count + 7) / 8 * 8;
        m_firsts.assign(padded, 0);
        m_low.assign(padded, 0);
        m_high.assign(padded, 0);
        m_widths.assign(padded, 1.0f);
        m_inverses.assign(padded, 1.0f);
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t width = starts[k + 1] - starts[k];
            m_firsts[k] = starts[k] * 4;
            m_low[k] = width >= 8 ? ~0u : (1u << (4 * width)) - 1;
            m_high[k] = width <= 8 ? 0u : width >= 16 ? ~0u : (1u << (4 * (width - 8))) - 1;
            m_widths[k] = float(width);
            m_inverses[k] = 1.0f / m_widths[k];
        }
    }

    std::size_t Padded() const { return m_firsts.size(); }
    // The index of each cell's first sum.
    const std::uint32_t* Firsts() const { return m_firsts.data(); }
    const std::uint32_t* Low() const { return m_low.data(); }
    const std::uint32_t* High() const { return m_high.data(); }
    const float* Widths() const { return m_widths.data(); }
    const float* Inverses() const { return m_inverses.data(); }

private:
    std::vector<std::uint32_t> m_firsts, m_low, m_high;
    std::vector<float> m_widths, m_inverses;
};

#if defined(__x86_64__) && defined(__GNUC__)
// Adds the 64-bit lanes of each of eight vectors, four 16-bit sums a lane:
// lane k of the result is the total of v[k].
CELVANE_AVX512 inline __m512i AddLanesOfEight(const __m512i* v)
{
    __m512i pairs[4];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
        pairs[i] = _mm512_add_epi16(_mm512_unpacklo_epi64(v[2 * i], v[2 * i + 1]),
                                    _mm512_unpackhi_epi64(v[2 * i], v[2 * i + 1]));
    // Each 128-bit lane of pairs[i] holds partial totals of v[2i] and v[2i + 1].
    const __m512i low = _mm512_add_epi16(_mm512_shuffle_i64x2(pairs[0], pairs[1], _MM_SHUFFLE(2, 0, 2, 0)),
                                         _mm512_shuffle_i64x2(pairs[0], pairs[1], _MM_SHUFFLE(3, 1, 3, 1)));
    const __m512i high = _mm512_add_epi16(_mm512_shuffle_i64x2(pairs[2], pairs[3], _MM_SHUFFLE(2, 0, 2, 0)),
                                          _mm512_shuffle_i64x2(pairs[2], pairs[3], _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm512_add_epi16(_mm512_shuffle_i64x2(low, high, _MM_SHUFFLE(2, 0, 2, 0)),
                            _mm512_shuffle_i64x2(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
}

// The sums of a band's cells of four-byte pixels, four 16-bit sums a cell,
// into out (whole groups of eight): each cell's pixels are read under its
// masks and eight cells are added up side by side. Wide is for cells over
// eight pixels. next steps once a cell.
template <bool Wide>
CELVANE_AVX512 void WordCellSumsAvx512(const std::uint16_t* sums, const WordCells& cells, std::uint16_t* out,
                                       RowPrefetch next)
{
    const std::uint32_t* firsts = cells.Firsts();
    const std::uint32_t* low = cells.Low();
    const std::uint32_t* high = cells.High();
    for (std::size_t k = 0; k < cells.Padded(); k += 8) {
        for (int i = 0; i < 8; ++i)
            next.Step();
        __m512i v[8];
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            const std::uint16_t* first = sums + firsts[k + i];
            v[i] = _mm512_maskz_loadu_epi16(low[k + i], first);
            if constexpr (Wide)
                v[i] = _mm512_add_epi16(v[i], _mm512_maskz_loadu_epi16(high[k + i], first + 32));
        }
        _mm512_storeu_si512(out + 4 * k, AddLanesOfEight(v));
    }
}

// The cells' sums divided by their pixel counts into a destination row of
// `count` pixels, four cells a step, exactly as PutAverage.
template <class Src, class Dst>
CELVANE_AVX512 void DivideWordCellsAvx512(const std::uint16_t* sums, const WordCells& cells,
                                          std::uint32_t rows, Dst* out, std::uint32_t count)
{
    static_assert(sizeof(Src) == 4 && sizeof(Dst) == 4);
    const __m512 heights = _mm512_set1_ps(float(rows)), inverses = _mm512_set1_ps(1.0f / float(rows));
    const __m512i spread = _mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m512i one = _mm512_set1_epi32(1);
    for (std::uint32_t k = 0; k < count; k += 4, sums += 16) {
        const __m512 sum = _mm512_cvtepi32_ps(
            _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums))));
        const __m512 counts = _mm512_mul_ps(
            _mm512_permutexvar_ps(spread, _mm512_castps128_ps512(_mm_loadu_ps(cells.Widths() + k))), heights);
        const __m512 reciprocals = _mm512_mul_ps(
            _mm512_permutexvar_ps(spread, _mm512_castps128_ps512(_mm_loadu_ps(cells.Inverses() + k))),
            inverses);
        __m512i q = _mm512_cvttps_epi32(_mm512_mul_ps(sum, reciprocals));
        const __m512 up = _mm512_cvtepi32_ps(_mm512_add_epi32(q, one));
        q = _mm512_mask_add_epi32(q, _mm512_cmp_ps_mask(_mm512_mul_ps(up, counts), sum, _CMP_LE_OQ), q, one);
        const __m128i bytes =
            _mm512_cvtepi32_epi8(_mm512_shuffle_epi32(q, _MM_PERM_ENUM(LaneOrder<Src, Dst>())));
        if (count - k >= 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), bytes);
        else
            _mm_mask_storeu_epi32(out + k, __mmask8((1u << (count - k)) - 1), bytes);
    }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// Cells of at most this many pixels wide take the AVX2 form of the word
// cells: two masked loads of four pixels each.
constexpr std::uint32_t kMaxAvx2WordCellWidth = 8;

// The word cells' sums with AVX2, four cells side by side: each cell's
// pixels read by two masked loads of four pixels (32-bit halves of the
// 16-bit sums), the four pixels of each load added up across lanes. Without
// it the cells were added pixel by pixel, two at a time, slower than the
// rows they come from took to sum.
__attribute__((target("avx2"))) void WordCellSumsAvx2(const std::uint16_t* sums, const WordCells& cells,
                                                      std::uint16_t* out, RowPrefetch next)
{
    const std::uint32_t* firsts = cells.Firsts();
    const float* widths = cells.Widths();
    const __m256i halves = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (std::size_t k = 0; k < cells.Padded(); k += 4) {
        __m256i v[4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            next.Step();
            const int halvesUsed = 2 * static_cast<int>(widths[k + i]);
            const auto* first = reinterpret_cast<const int*>(sums + firsts[k + i]);
            const __m256i low =
                _mm256_maskload_epi32(first, _mm256_cmpgt_epi32(_mm256_set1_epi32(halvesUsed), halves));
            const __m256i high = _mm256_maskload_epi32(
                first + 8, _mm256_cmpgt_epi32(_mm256_set1_epi32(halvesUsed - 8), halves));
            v[i] = _mm256_add_epi16(low, high);
        }
        // Each lane pair holds two cells' partial totals; the lanes meet.
        const __m256i t01 =
            _mm256_add_epi16(_mm256_unpacklo_epi64(v[0], v[1]), _mm256_unpackhi_epi64(v[0], v[1]));
        const __m256i t23 =
            _mm256_add_epi16(_mm256_unpacklo_epi64(v[2], v[3]), _mm256_unpackhi_epi64(v[2], v[3]));
        const __m256i all = _mm256_add_epi16(_mm256_permute2x128_si256(t01, t23, 0x20),
                                             _mm256_permute2x128_si256(t01, t23, 0x31));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * k), all);
    }
}

// The cells' sums divided into a destination row of `count` pixels, two
// cells a step, exactly as PutAverage.
template <class Src, class Dst>
__attribute__((target("avx2"))) void DivideWordCellsAvx2(const std::uint16_t* sums, const WordCells& cells,
                                                         std::uint32_t rows, Dst* out, std::uint32_t count)
{
    static_assert(sizeof(Src) == 4 && sizeof(Dst) == 4);
    const __m256 heights = _mm256_set1_ps(float(rows)), inverses = _mm256_set1_ps(1.0f / float(rows));
    const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    const __m256i one = _mm256_set1_epi32(1), firstWords = _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0);
    for (std::uint32_t k = 0; k < count; k += 2, sums += 8) {
        const __m256 sum = _mm256_cvtepi32_ps(
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums))));
        const __m128 twoWidths =
            _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(cells.Widths() + k)));
        const __m128 twoInverses =
            _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(cells.Inverses() + k)));
        const __m256 counts =
            _mm256_mul_ps(_mm256_permutevar8x32_ps(_mm256_castps128_ps256(twoWidths), spread), heights);
        const __m256 reciprocals =
            _mm256_mul_ps(_mm256_permutevar8x32_ps(_mm256_castps128_ps256(twoInverses), spread), inverses);
        // As PutAverage, which shows why the result is exact.
        __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(sum, reciprocals));
        const __m256 up = _mm256_cvtepi32_ps(_mm256_add_epi32(q, one));
        q = _mm256_sub_epi32(q,
                             _mm256_castps_si256(_mm256_cmp_ps(_mm256_mul_ps(up, counts), sum, _CMP_LE_OQ)));
        q = _mm256_shuffle_epi32(q, (LaneOrder<Src, Dst>()));
        q = _mm256_packs_epi32(q, q);
        q = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(q, q), firstWords);
        const __m128i words = _mm256_castsi256_si128(q);
        if (count - k >= 2)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), words);
        else
            _mm_storeu_si32(out + k, words);
    }
    _mm256_zeroupper();
}
#endif

#if defined(__SSE2__)
// Four-byte pixels whose cells' sums fit 16 bits (at most 257 pixels a cell),
// on the baseline, and with AVX2 for cells too wide for its word cells: a
// band's column sums become running totals along the row, 16-bit and
// wrapping, so that a cell of any width is the difference of the totals at
// its two ends (right whenever the sum itself fits 16 bits), and the
// division is exact in 16-bit lanes.

// A row's bytes added to two 16-bit sums a pair of bytes: of the pairs as
// they are, wrapping, and of their upper bytes. The lower bytes' sum is the
// difference (both fit 16 bits for at most 257 rows): one shift and two adds
// a vector a row, where widening both bytes took four operations.
template <int Rows>
inline void AddRowPairs(const unsigned char* at, std::size_t stride, std::uint32_t count, __m128i& pairs,
                        __m128i& uppers)
{
    const std::uint32_t n = Rows > 0 ? std::uint32_t(Rows) : count;
    for (std::uint32_t r = 0; r < n; ++r, at += stride) {
        __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Read once: left to itself, GCC reads each row twice, once a sum.
        __asm__("" : "+x"(in));
        pairs = _mm_add_epi16(pairs, in);
        uppers = _mm_add_epi16(uppers, _mm_srli_epi16(in, 8));
    }
}

// Four pixels' column sums, given as above, added to the running total
// (carry, in both halves) and written out pixel by pixel, one 16-bit total
// a byte.
inline void StoreRunningTotals(__m128i pairs, __m128i uppers, __m128i& carry, std::uint16_t* out)
{
    const __m128i lowers = _mm_sub_epi16(pairs, _mm_slli_epi16(uppers, 8));
    __m128i first = _mm_unpacklo_epi16(lowers, uppers);  // pixels 0 and 1
    __m128i second = _mm_unpackhi_epi16(lowers, uppers); // pixels 2 and 3
    first = _mm_add_epi16(_mm_add_epi16(first, _mm_slli_si128(first, 8)), carry);
    carry = _mm_unpackhi_epi64(first, first);
    second = _mm_add_epi16(_mm_add_epi16(second, _mm_slli_si128(second, 8)), carry);
    carry = _mm_unpackhi_epi64(second, second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), second);
}

// The pixels of the row past the last whole vector, byte by byte: totals
// holds the total before pixel p at 4 p (zero before the first).
inline void AddTailTotals(const unsigned char* rows, std::size_t stride, std::uint32_t count,
                          std::size_t from, std::size_t bytes, std::uint16_t* totals)
{
    for (std::size_t i = from; i < bytes; ++i) {
        unsigned sum = 0;
        for (std::uint32_t r = 0; r < count; ++r)
            sum += rows[r * stride + i];
        totals[i + 4] = static_cast<std::uint16_t>(totals[i] + sum);
    }
}

// The running totals of count rows, stride bytes apart (totals[4 p] is the
// total before pixel p); ahead steps once a vector.
template <int Rows>
void RunningTotalsSse2(const unsigned char* rows, std::size_t stride, std::uint32_t count, std::size_t bytes,
                       std::uint16_t* totals, RowPrefetch& ahead)
{
    RowPrefetch next = ahead;
    __m128i carry = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        next.StepNta();
        __m128i pairs = _mm_setzero_si128(), uppers = _mm_setzero_si128();
        AddRowPairs<Rows>(rows + i, stride, count, pairs, uppers);
        StoreRunningTotals(pairs, uppers, carry, totals + 4 + i);
    }
    AddTailTotals(rows, stride, count, i, bytes, totals);
    ahead = next;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same, 32 bytes a step.
template <int Rows>
__attribute__((target("avx2"))) void RunningTotalsAvx2(const unsigned char* rows, std::size_t stride,
                                                       std::uint32_t count, std::size_t bytes,
                                                       std::uint16_t* totals, RowPrefetch& ahead)
{
    RowPrefetch next = ahead;
    __m128i carry = _mm_setzero_si128();
    const std::uint32_t n = Rows > 0 ? std::uint32_t(Rows) : count;
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        next.StepNta();
        __m256i pairs = _mm256_setzero_si256(), uppers = _mm256_setzero_si256();
        const unsigned char* at = rows + i;
        for (std::uint32_t r = 0; r < n; ++r, at += stride) {
            __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            __asm__("" : "+x"(in));
            pairs = _mm256_add_epi16(pairs, in);
            uppers = _mm256_add_epi16(uppers, _mm256_srli_epi16(in, 8));
        }
        StoreRunningTotals(_mm256_castsi256_si128(pairs), _mm256_castsi256_si128(uppers), carry,
                           totals + 4 + i);
        StoreRunningTotals(_mm256_extracti128_si256(pairs, 1), _mm256_extracti128_si256(uppers, 1), carry,
                           totals + 4 + i + 16);
    }
    _mm256_zeroupper();
    for (; i + 16 <= bytes; i += 16) {
        __m128i pairs = _mm_setzero_si128(), uppers = _mm_setzero_si128();
        AddRowPairs<Rows>(rows + i, stride, count, pairs, uppers);
        StoreRunningTotals(pairs, uppers, carry, totals + 4 + i);
    }
    AddTailTotals(rows, stride, count, i, bytes, totals);
    ahead = next;
}
#endif

// The cells along a row for the running totals: where each cell's totals
// start and end, and for each band height the multipliers and counts of
// the division, four lanes a cell.
class TotalCells
{
public:
    explicit TotalCells(const std::vector<std::uint32_t>& starts) : m_count(starts.size() - 1)
    {
        m_ends.reserve(starts.size());
        for (const std::uint32_t start : starts)
            m_ends.push_back(start * 4);
    }
    // Quotient q0 = sum x floor(65536 / count) >> 16 is the quotient or one
    // short (the sum is below 256 x count, count at most 257: the product
    // falls short by less than one); the remainder tells which. A count of
    // one takes 65535, which leaves every sum one short. Bands come in a
    // few heights: each one's divisors are made once.
    void SetRows(std::uint32_t rows)
    {
        for (std::size_t k = 0; k < m_divisors.size(); ++k)
            if (m_divisors[k].rows == rows) {
                m_current = k;
                return;
            }
        Divisors divisors{rows, {}, {}};
        // A cell past the last (read beside an odd last cell) divides by one.
        divisors.multipliers.assign((m_count + 1) * 4, 65535);
        divisors.counts.assign((m_count + 1) * 4, 1);
        for (std::size_t c = 0; c < m_count; ++c) {
            const std::uint32_t count = (m_ends[c + 1] - m_ends[c]) / 4 * rows;
            const auto multiplier = static_cast<std::uint16_t>(count == 1 ? 65535u : 65536u / count);
            std::fill_n(divisors.multipliers.begin() + std::ptrdiff_t(c) * 4, 4, multiplier);
            std::fill_n(divisors.counts.begin() + std::ptrdiff_t(c) * 4, 4,
                        static_cast<std::uint16_t>(count));
        }
        m_current = m_divisors.size();
        m_divisors.push_back(std::move(divisors));
    }

    // The band's cells into a destination row, two at a time.
    template <class Src, class Dst>
    void Divide(const std::uint16_t* totals, Dst* out, RowPrefetch& ahead) const
    {
        RowPrefetch next = ahead;
        static_assert(sizeof(Src) == 4 && sizeof(Dst) == 4);
        const std::uint32_t* ends = m_ends.data();
        const std::uint16_t* multipliers = m_divisors[m_current].multipliers.data();
        const std::uint16_t* counts = m_divisors[m_current].counts.data();
        const __m128i one = _mm_set1_epi16(1);
        auto const at = [totals](std::uint32_t index) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(totals + index));
        };
        auto const divide = [&](__m128i sums, std::size_t c) {
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(multipliers + 4 * c));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + 4 * c));
            __m128i q = _mm_mulhi_epu16(sums, m);
            const __m128i rest = _mm_sub_epi16(sums, _mm_mullo_epi16(q, d));
            q = _mm_sub_epi16(q, _mm_cmpgt_epi16(rest, _mm_sub_epi16(d, one)));
            q = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q, (LaneOrder<Src, Dst>())), (LaneOrder<Src, Dst>()));
            return _mm_packus_epi16(q, q);
        };
        std::size_t c = 0;
        __m128i start = at(ends[0]);
        for (; c + 2 <= m_count; c += 2) {
            next.StepNta();
            const __m128i middle = at(ends[c + 1]), end = at(ends[c + 2]);
            const __m128i sums = _mm_unpacklo_epi64(_mm_sub_epi16(middle, start), _mm_sub_epi16(end, middle));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c), divide(sums, c));
            start = end;
        }
        if (c < m_count) {
            const auto word = static_cast<std::uint32_t>(
                _mm_cvtsi128_si32(divide(_mm_sub_epi16(at(ends[c + 1]), start), c)));
            std::memcpy(out + c, &word, sizeof word);
        }
        ahead = next;
    }

private:
    std::size_t m_count;
    std::vector<std::uint32_t> m_ends;
    struct Divisors
    {
        std::uint32_t rows;
        std::vector<std::uint16_t> multipliers, counts;
    };
    std::vector<Divisors> m_divisors;
    std::size_t m_current = 0;
};
#endif

#if defined(__SSE2__)
// The running totals of a band of rows, the sweep unrolled for the usual
// band heights.
template <template <int> class Sweep>
void SweepBand(const unsigned char* rows, std::size_t stride, std::uint32_t count, std::size_t bytes,
               std::uint16_t* totals, RowPrefetch& ahead)
{
    static constexpr decltype(&Sweep<0>::Run) kSweeps[] = {Sweep<0>::Run, Sweep<1>::Run, Sweep<2>::Run,
                                                           Sweep<3>::Run, Sweep<4>::Run, Sweep<5>::Run,
                                                           Sweep<6>::Run, Sweep<7>::Run, Sweep<8>::Run};
    kSweeps[count < std::size(kSweeps) ? count : 0](rows, stride, count, bytes, totals, ahead);
}

template <int Rows> struct Sse2Sweep
{
    static void Run(const unsigned char* rows, std::size_t stride, std::uint32_t count, std::size_t bytes,
                    std::uint16_t* totals, RowPrefetch& ahead)
    {
        RunningTotalsSse2<Rows>(rows, stride, count, bytes, totals, ahead);
    }
};
#if defined(__x86_64__) && defined(__GNUC__)
template <int Rows> struct Avx2Sweep
{
    static void Run(const unsigned char* rows, std::size_t stride, std::uint32_t count, std::size_t bytes,
                    std::uint16_t* totals, RowPrefetch& ahead)
    {
        RunningTotalsAvx2<Rows>(rows, stride, count, bytes, totals, ahead);
    }
};
#endif

// The box average of four-byte pixels through running totals; every cell
// at most kMaxWordCell pixels.
template <class Src, class Dst>
void RunningTotalAverage(const BM_PixelMap<Src>& src, const std::vector<std::uint32_t>& columnStarts,
                         const std::vector<std::uint32_t>& rowStarts, BM_PixelMap<Dst>& dst)
{
    static_assert(sizeof(Src) == 4);
    const std::size_t bytes = std::size_t(src.GetWidth()) * 4, stride = src.GetRowBytes();
    // The total before pixel p at 4 p; the first is none.
    std::vector<std::uint16_t> totals(bytes + 4, 0);
    TotalCells cells(columnStarts);
    const std::uint32_t height = dst.GetHeight(), sh = src.GetHeight();
#if defined(__x86_64__) && defined(__GNUC__)
    const bool avx2 = UseAvx2();
#else
    const bool avx2 = false;
#endif
    for (std::uint32_t r = 0; r < height; ++r) {
        const std::uint32_t first = rowStarts[r], rows = rowStarts[r + 1] - first;
        // The next band is fetched while this one is summed, unless its rows
        // lie far apart.
        RowPrefetch next;
        const std::uint32_t nextEnd = r + 1 < height ? rowStarts[r + 2] : sh;
        if (rowStarts[r + 1] < nextEnd && stride <= bytes + 64) {
            const auto* from = reinterpret_cast<const unsigned char*>(src.GetRowPixels(rowStarts[r + 1]));
            next = RowPrefetch(from, from + std::size_t(nextEnd - rowStarts[r + 1]) * stride,
                               bytes / (avx2 ? 32 : 16) + columnStarts.size() / 2, true);
        }
        const auto* at = reinterpret_cast<const unsigned char*>(src.GetRowPixels(first));
#if defined(__x86_64__) && defined(__GNUC__)
        if (avx2)
            SweepBand<Avx2Sweep>(at, stride, rows, bytes, totals.data(), next);
        else
#endif
            SweepBand<Sse2Sweep>(at, stride, rows, bytes, totals.data(), next);
        cells.SetRows(rows);
        cells.Divide<Src>(totals.data(), dst.GetRowPixels(r), next);
    }
}
#endif

template <class Src, class Dst>
void Sg_FastResizeImpl(const BM_PixelMap<Src>& src, std::uint32_t width, std::uint32_t height,
                       BM_PixelMap<Dst>& dst)
{
    const std::uint32_t sw = src.GetWidth(), sh = src.GetHeight();
    if (dst.GetWidth() != width || dst.GetHeight() != height)
        dst.Reconstruct(width, height);
    const std::vector<std::uint32_t> columnStarts = CellStarts(sw, width);
    const std::vector<std::uint32_t> rowStarts = CellStarts(sh, height);
    BandSums<Src> band(sw);
#if defined(__SSE2__)
    const std::uint32_t widest = LargestCell(columnStarts), tallest = LargestCell(rowStarts);
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (sizeof(Src) == 4) {
        if (band.UsesAvx512() && widest <= kMaxWordCellWidth && widest * tallest <= kMaxWordCell) {
            const WordCells cells(columnStarts);
            std::vector<std::uint16_t> cellSums(cells.Padded() * 4);
            for (std::uint32_t r = 0; r < height; ++r) {
                const std::uint32_t rows = rowStarts[r + 1] - rowStarts[r];
                // The next band is fetched while cells are added up, a line
                // or so a cell: while rows are summed, the memory is busy.
                RowPrefetch next = band.Ahead(src, rowStarts[r + 1], r + 1 < height ? rowStarts[r + 2] : sh,
                                              0, cells.Padded(), true);
                RowPrefetch none;
                band.Sum(src, rowStarts[r], rowStarts[r + 1], none);
                if (widest > 8)
                    WordCellSumsAvx512<true>(band.Sums(), cells, cellSums.data(), next);
                else
                    WordCellSumsAvx512<false>(band.Sums(), cells, cellSums.data(), next);
                DivideWordCellsAvx512<Src>(cellSums.data(), cells, rows, dst.GetRowPixels(r), width);
            }
            return;
        }
        if (band.UsesAvx2() && widest <= kMaxAvx2WordCellWidth && widest * tallest <= kMaxWordCell) {
            const WordCells cells(columnStarts);
            std::vector<std::uint16_t> cellSums(cells.Padded() * 4);
            for (std::uint32_t r = 0; r < height; ++r) {
                const std::uint32_t rows = rowStarts[r + 1] - rowStarts[r];
                RowPrefetch next = band.Ahead(src, rowStarts[r + 1], r + 1 < height ? rowStarts[r + 2] : sh,
                                              0, cells.Padded(), true);
                RowPrefetch none;
                band.Sum(src, rowStarts[r], rowStarts[r + 1], none);
                WordCellSumsAvx2(band.Sums(), cells, cellSums.data(), next);
                DivideWordCellsAvx2<Src>(cellSums.data(), cells, rows, dst.GetRowPixels(r), width);
            }
            return;
        }
        if (widest * tallest <= kMaxWordCell) {
            RunningTotalAverage(src, columnStarts, rowStarts, dst);
            return;
        }
    }
#endif
    if (tallest <= kMaxBandRows && std::uint64_t(widest) * tallest <= kMaxSmallCell) {
        std::vector<ColumnCell> cells(width);
        for (std::uint32_t x = 0; x < width; ++x) {
            ColumnCell& cell = cells[x];
            cell.first = columnStarts[x];
            cell.last = columnStarts[x + 1];
            cell.width = float(cell.last - cell.first);
            cell.inverse = 1.0f / cell.width;
        }
        for (std::uint32_t r = 0; r < height; ++r) {
            const std::uint32_t rows = rowStarts[r + 1] - rowStarts[r];
            RowPrefetch next = band.Ahead(src, rowStarts[r + 1], r + 1 < height ? rowStarts[r + 2] : sh, rows,
                                          band.UsesAvx2() ? width / 2 : width);
            band.Sum(src, rowStarts[r], rowStarts[r + 1], next);
#if defined(__x86_64__) && defined(__GNUC__)
            if (band.UsesAvx2()) {
                AverageBandAvx2<Src>(band.Sums(), cells, rows, dst.GetRowPixels(r), next);
                continue;
            }
#endif
            AverageBand<Src>(band.Sums(), cells, rows, dst.GetRowPixels(r), next);
        }
        return;
    }
#endif
    // Large cells: 64-bit totals, summed over bands of at most kMaxBandRows rows.
    std::vector<std::uint64_t> totals(std::size_t(width) * 4);
    for (std::uint32_t r = 0; r < height; ++r) {
        std::fill(totals.begin(), totals.end(), 0);
        for (std::uint32_t y = rowStarts[r]; y < rowStarts[r + 1]; y += kMaxBandRows) {
            RowPrefetch none;
            band.Sum(src, y, std::min(rowStarts[r + 1], y + kMaxBandRows), none);
            for (std::uint32_t x = 0; x < width; ++x)
                band.AddCell(columnStarts[x], columnStarts[x + 1], &totals[std::size_t(x) * 4]);
        }
        Dst* out = dst.GetRowPixels(r);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint64_t count =
                std::uint64_t(columnStarts[x + 1] - columnStarts[x]) * (rowStarts[r + 1] - rowStarts[r]);
            unsigned char quotients[4];
            for (int k = 0; k < 4; ++k)
                quotients[k] = static_cast<unsigned char>(totals[std::size_t(x) * 4 + k] / count);
            PutAverage<Src>(quotients, out[x]);
        }
    }
}

template <class Dst, class Src>
bool BoxAverageFrom(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_PixelMap<Dst>& dst)
{
    const auto* map = dynamic_cast<const BM_PixelMap<Src>*>(&src);
    if (map == nullptr)
        return false;
    Sg_FastResizeImpl(*map, width, height, dst);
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
