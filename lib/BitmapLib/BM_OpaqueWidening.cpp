// Three-byte rows widened to four-byte opaque pixels: a portable word loop
// and byte shuffles (four pixels a 16-byte store with SSSE3, eight a 32-byte
// store with AVX2), chosen at run time. Every version reads only the row's
// own bytes (the last row may end a buffer) and writes the same bytes.

#include "BM_ConversionKernels.h"
#include "BM_Cpu.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CELVANE_WIDENING_SIMD 1
#endif

namespace {

// Four pixels at a time as three words in and four out: byte by byte the
// loop does not vectorise and runs several times slower than a copy.
void WidenRowWords(unsigned char* out, const unsigned char* in, std::uint32_t width)
{
    std::uint32_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint32_t opaque = 0xFF000000u;
        for (; x + 4 <= width; x += 4, in += 12, out += 16) {
            std::uint32_t w[3];
            std::memcpy(w, in, sizeof w);
            const std::uint32_t o[4] = {w[0] | opaque, (w[0] >> 24) | (w[1] << 8) | opaque,
                                        (w[1] >> 16) | (w[2] << 16) | opaque, (w[2] >> 8) | opaque};
            std::memcpy(out, o, sizeof o);
        }
    }
    for (; x < width; ++x, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
    }
}

template <void (*Row)(unsigned char*, const unsigned char*, std::uint32_t)>
void WidenRows(unsigned char* out, std::size_t outRowBytes, const unsigned char* in, std::size_t inRowBytes,
               std::uint32_t width, std::uint32_t height)
{
    for (std::uint32_t y = 0; y < height; ++y, out += outRowBytes, in += inRowBytes)
        Row(out, in, width);
}

#ifdef CELVANE_WIDENING_SIMD
#define CELVANE_SSSE3 __attribute__((target("ssse3")))
#define CELVANE_AVX2 __attribute__((target("avx2")))

// The twelve bytes of four pixels at the bottom of a register, each pixel
// moved to its own 32-bit lane with a zero top byte, which the alpha fills.
CELVANE_SSSE3 inline void StoreFourPixels(unsigned char* out, __m128i pixels)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_shuffle_epi8(pixels, spread), opaque));
}

// Sixteen pixels from three loads of exactly their 48 bytes; four at a time
// from exactly twelve bytes; the last three or fewer by the word loop.
CELVANE_SSSE3 void WidenRowSsse3(unsigned char* out, const unsigned char* in, std::uint32_t width)
{
    std::uint32_t x = 0;
    for (; x + 16 <= width; x += 16, in += 48, out += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
        StoreFourPixels(out, a);
        StoreFourPixels(out + 16, _mm_alignr_epi8(b, a, 12));
        StoreFourPixels(out + 32, _mm_alignr_epi8(c, b, 8));
        StoreFourPixels(out + 48, _mm_srli_si128(c, 4));
    }
    for (; x + 4 <= width; x += 4, in += 12, out += 16) {
        std::int32_t last;
        std::memcpy(&last, in + 8, sizeof last);
        StoreFourPixels(out, _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in)),
                                                _mm_cvtsi32_si128(last)));
    }
    WidenRowWords(out, in, width - x);
}

// Eight pixels from exactly their 24 bytes, in two 16-byte loads that
// overlap, one a 128-bit half (vpshufb shuffles within halves): the second
// half's four pixels start at its fifth byte.
CELVANE_AVX2 inline void StoreEightPixels(unsigned char* out, const unsigned char* in)
{
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4, 5, 6, -1,
                                            7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i pixels =
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(in + 8), reinterpret_cast<const __m128i*>(in));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_or_si256(_mm256_shuffle_epi8(pixels, spread), opaque));
}

// Thirty-two pixels a step, then eight at a time, the rest by the SSSE3 loop.
CELVANE_AVX2 void WidenRowAvx2(unsigned char* out, const unsigned char* in, std::uint32_t width)
{
    std::uint32_t x = 0;
    for (; x + 32 <= width; x += 32, in += 96, out += 128) {
        StoreEightPixels(out, in);
        StoreEightPixels(out + 32, in + 24);
        StoreEightPixels(out + 64, in + 48);
        StoreEightPixels(out + 96, in + 72);
    }
    for (; x + 8 <= width; x += 8, in += 24, out += 32)
        StoreEightPixels(out, in);
    // GCC leaves the upper halves dirty before a tail call into SSE code,
    // which then runs several times slower.
    _mm256_zeroupper();
    WidenRowSsse3(out, in, width - x);
}
#endif

decltype(&BM_Kernels::WidenOpaqueRows) ChosenWidening()
{
#ifdef CELVANE_WIDENING_SIMD
    if (BM_Cpu::UseAvx2())
        return WidenRows<WidenRowAvx2>;
    if (BM_Cpu::UseSsse3())
        return WidenRows<WidenRowSsse3>;
#endif
    return WidenRows<WidenRowWords>;
}

} // namespace

void BM_Kernels::WidenOpaqueRows(unsigned char* out, std::size_t outRowBytes, const unsigned char* in,
                                 std::size_t inRowBytes, std::uint32_t width, std::uint32_t height)
{
    static const auto widen = ChosenWidening();
    widen(out, outRowBytes, in, inRowBytes, width, height);
}

std::vector<BM_Kernels::OpaqueWidening> BM_Kernels::OpaqueWideningPaths()
{
    std::vector<OpaqueWidening> paths{{"words", WidenRows<WidenRowWords>}};
#ifdef CELVANE_WIDENING_SIMD
    if (BM_Cpu::UseSsse3())
        paths.push_back({"ssse3", WidenRows<WidenRowSsse3>});
    if (BM_Cpu::UseAvx2())
        paths.push_back({"avx2", WidenRows<WidenRowAvx2>});
#endif
    return paths;
}

// Four-byte colours narrowed to three bytes: four pixels a shuffle, stored
// 16 bytes at a time, the last four overwritten by the next store; the
// stores stop six pixels before the row's end, whose pixels the word rule
// writes, so that nothing past the row's own bytes is touched.
namespace {
#ifdef CELVANE_WIDENING_SIMD
CELVANE_SSSE3 void NarrowRowSsse3(unsigned char* out, const unsigned char* in, std::uint32_t width,
                                  const unsigned char order[3], std::uint32_t& done)
{
    alignas(16) signed char lanes[16];
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 3; ++c)
            lanes[3 * p + c] = static_cast<signed char>(4 * p + order[c]);
    for (int i = 12; i < 16; ++i)
        lanes[i] = -1;
    const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    std::uint32_t x = 0;
    for (; x + 6 <= width; x += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + 3 * std::size_t(x)),
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * std::size_t(x))),
                             shuffle));
    done = x;
}
#endif
} // namespace

bool BM_Kernels::NarrowColourRowsSsse3(unsigned char* out, std::size_t outRowBytes, const unsigned char* in,
                                       std::size_t inRowBytes, std::uint32_t width, std::uint32_t height,
                                       const unsigned char order[3],
                                       void (*tail)(unsigned char*, const unsigned char*, std::uint32_t))
{
#ifdef CELVANE_WIDENING_SIMD
    if (!BM_Cpu::UseSsse3() || !NarrowingShufflesOn())
        return false;
    for (std::uint32_t y = 0; y < height; ++y, out += outRowBytes, in += inRowBytes) {
        std::uint32_t done = 0;
        NarrowRowSsse3(out, in, width, order, done);
        tail(out + 3 * std::size_t(done), in + 4 * std::size_t(done), width - done);
    }
    return true;
#else
    (void)out, (void)outRowBytes, (void)in, (void)inRowBytes, (void)width, (void)height, (void)order,
        (void)tail;
    return false;
#endif
}

namespace {
bool s_narrowingShuffles = true;
} // namespace

bool BM_Kernels::NarrowingShufflesOn()
{
    return s_narrowingShuffles;
}

void BM_Kernels::SetNarrowingShuffles(bool on)
{
    s_narrowingShuffles = on;
}
