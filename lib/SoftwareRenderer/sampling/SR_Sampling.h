#pragma once
// The coloured coverage of one pixel row, shaded front to back: every add
// first drops the samples already painted, so the first layer to cover a
// sample owns it. Translucent coverage is dithered into the samples, or kept
// exactly in per-pixel lists; flatten groups and stencil clipping masks
// restrict which samples may still be painted. Compose writes the finished
// row into a target row.

#include "SR_ColourBytes.h"
#include "SR_MaskLine.h"
#include "SR_Options.h"
#include "SR_SubPixel.h"
#include "SR_TSP_MemoryPool.h"
#include "VS_RGBA.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class SR_Sampling
{
public:
    // The pool is not owned; none without exact transparency.
    SR_Sampling(int width, int row, bool exactTransparency, bool antialiasCoverage, SR_TSP_MemoryPool* pool);

    static SR_TSP_MemoryPool* CreatePool(int width) { return new SR_TSP_MemoryPool(width); }
    static void DeletePool(SR_TSP_MemoryPool* pool) { delete pool; }

    // A new row: nothing painted, no list, no clipping masks, no direct row.
    void Reset(int row);
    // The target row of 4-byte blue-green-red pixels (fourth byte kept)
    // that Compose is given next, with options under which it writes such
    // pixels itself: an opaque colour that takes a whole pixel nothing has
    // painted is written there at once, not kept in the pixel. None with
    // exact transparency, whose lists Compose sums.
    void SetDirectRow(unsigned char* row);
    int GetWidth() const { return m_width; }
    int GetRow() const { return m_row; }
    bool IsExactTransparency() const { return m_exactTransparency; }
    bool IsAntialiasCoverage() const { return m_antialiasCoverage; }

    // Scratch lines: the first for scan lines and stencils, the second for
    // outlines; a colour per pixel for shaders.
    SR_MaskLine& GetMaskLine() { return m_maskLine; }
    SR_MaskLine& GetSecondMaskLine() { return m_secondMaskLine; }
    // Sample column ranges of aliased spans.
    std::vector<SR_ColumnRange>& GetColumnRanges() { return m_columnRanges; }
    SR_Colour* GetColourLine() { return m_colours.data(); }

    // Clipping masks hold the samples to remove.
    void PushMask(SR_MaskLine const* mask) { m_clipping.push_back(mask); }
    void PopMask() { m_clipping.pop_back(); }
    bool HasClippingMasks() const { return !m_clipping.empty(); }
    // Removes from mask, at pixel x, every pushed mask's samples; outside a
    // mask's touched range nothing survives.
    void ClipWithClippingPlane(int x, SR_SamplingMask& mask) const;

    // Turning it on empties every flatten mask.
    void SetFlattenActive(bool on);
    bool IsFlattenActive() const { return m_flattenActive; }

    // Every pixel of the row is opaque (remembered once found).
    bool Full();
    bool IsRowEmpty() const { return m_rowEmpty; }
    // Read from one byte a pixel, so that walking a row for opaque pixels
    // stays within a few cache lines.
    bool IsPixelFull(int x) const { return m_full[static_cast<std::size_t>(x)] != 0; }
    // Every pixel from first to last (first <= last) is opaque.
    bool ArePixelsFull(int first, int last) const;
    // The first pixel from x to last that is not opaque, or that is; last
    // + 1 when there is none. Read eight flags at a time.
    int NextOpenPixel(int x, int last) const { return NextFlag(x, last, 0x0101010101010101ull); }
    int NextFullPixel(int x, int last) const { return NextFlag(x, last, 0); }

    // Nothing changes a pixel already opaque.
    void AddNoAlpha(int x, SR_SamplingMask const& mask, SR_Colour const& colour)
    {
        if (IsPixelFull(x))
            return;
        if (!m_transparencyActive && !m_flattenActive) {
            if (mask.IsFull() && IsPixelEmpty(x))
                Take(x, colour);
            else
                Paint(x, mask, colour);
        } else if (!(mask.IsFull() && TakeWhole(x, colour)))
            AddNoAlphaMasked(x, mask, colour);
    }
    void AddWithAlpha(int x, SR_SamplingMask const& mask, SR_Colour const& colour)
    {
        // An opaque colour adds as AddNoAlpha does.
        if (colour.alpha >= 1.0f)
            AddNoAlpha(x, mask, colour);
        else if (!IsPixelFull(x))
            AddWithAlphaMasked(x, mask, colour);
    }
    // Every touched, non-empty mask of line added in one colour. The line is
    // left empty and untouched: its masks are emptied as they are read, so
    // that its next reset has nothing to do.
    void AddLine(SR_MaskLine& line, SR_Colour const& colour);
    // Full masks over the runs' pixels in one colour, as AddLine of a line
    // holding them would add.
    void AddRuns(std::vector<SR_PixelRun> const& runs, SR_Colour const& colour);
    // Full masks over pixels [x, end) in the opaque colours from
    // colours[x] on, as AddNoAlpha adds them one by one.
    void AddFullSpan(int x, int end, SR_Colour const* colours);
    // Whether AddFullSpanWords writes its words straight to the target row:
    // a direct row, nothing translucent or flattened.
    bool TakesDirectWords() const { return m_directRow && !m_transparencyActive && !m_flattenActive; }
    // Full masks over pixels [x, end) in the colours from colours[x] on, as
    // AddWithAlpha adds them one by one, words[x] on being their words for
    // the direct row (kSR_NotOpaqueWord for alpha below 1).
    void AddFullSpanWords(int x, int end, SR_Colour const* colours, std::uint32_t const* words);
    // A word per pixel for shaders.
    std::uint32_t* GetWordLine() { return m_words.data(); }
    // Scratch runs of full pixels.
    std::vector<SR_PixelRun>& GetPixelRuns() { return m_pixelRuns; }

    // Pixels written to the direct row keep nothing here.
    SR_SubPixel const& GetSubPixel(int x) const { return m_pixels[static_cast<std::size_t>(x)]; }
    bool IsTransparencyActive() const { return m_transparencyActive; }
    SR_TransparencySubPixel const* GetTransparencyList(int x) const
    {
        return m_transparencyActive ? m_lists[static_cast<std::size_t>(x)] : nullptr;
    }
    // The pixel's final premultiplied colour: its own plus its list's.
    SR_Colour GetPixelColour(int x) const;

    // Writes the row into a target row of 8-bit (unsigned char) or 16-bit
    // (short) channels; alphaIndex 255 means no alpha channel.
    template <class Channel>
    void Compose(SR_Options const& options, Channel* row, int pixelSize, int red, int green, int blue,
                 int alphaIndex) const;
    // Fills a whole image with a colour; 16-bit channels get component x
    // 32767 / 255.
    template <class Channel>
    static void FillBitmap(unsigned char* pixels, int width, int height, int rowBytes, int pixelSize, int red,
                           int green, int blue, int alphaIndex, VS_RGBA const& colour);

private:
    // An opaque full mask over a pixel nothing has painted, with nothing
    // translucent or flattened, only gives the pixel the colour: what the
    // general add would do, without copying and clipping a mask.
    bool TakeWhole(int x, SR_Colour const& colour)
    {
        if (m_transparencyActive || m_flattenActive || !IsPixelEmpty(x))
            return false;
        Take(x, colour);
        return true;
    }
    // Pixels outside the range written since the reset are as it left them.
    bool IsPixelEmpty(int x) const
    {
        return x < m_writtenLeft || x > m_writtenRight ||
               m_pixels[static_cast<std::size_t>(x)].mask.IsEmpty();
    }
    // The pixel, about to be written.
    SR_SubPixel& Write(int x)
    {
        if (x < m_writtenLeft)
            m_writtenLeft = x;
        if (x > m_writtenRight)
            m_writtenRight = x;
        return m_pixels[static_cast<std::size_t>(x)];
    }
    // An empty pixel takes an opaque colour whole.
    void Take(int x, SR_Colour const& colour)
    {
#if defined(__SSE2__)
        if (m_directRow) {
            WriteDirect(x, SR_BlueGreenRedWord(colour));
            return;
        }
#endif
        SR_SubPixel& pixel = Write(x);
        pixel.colour = colour;
        pixel.mask.SetFull();
        MarkFull(x);
        m_rowEmpty = false;
    }
    void MarkFull(int x)
    {
        m_full[static_cast<std::size_t>(x)] = 1;
        ++m_fullPixels;
    }
    // An opaque add to a pixel not yet full, with nothing translucent or
    // flattened: the general add's clipping, coverage and union in one pass,
    // without copying the mask.
    void Paint(int x, SR_SamplingMask const& mask, SR_Colour const& colour);
    // A partial pixel under an opaque full mask takes the colour over its
    // open samples and is full.
    static void Complete(SR_SubPixel& pixel, SR_Colour const& colour)
    {
        int const area = 256 - pixel.mask.Area();
        if (area != 0)
            AddScaled(pixel.colour, colour, area * (1.0f / 256.0f));
        pixel.mask.SetFull();
    }
#if defined(__SSE2__)
    // The direct row's pixel x gets the channels of word, its fourth byte
    // kept, and the pixel is full.
    void WriteDirect(int x, std::uint32_t word)
    {
        unsigned char* const p = m_directRow + static_cast<std::size_t>(x) * 4;
        std::uint32_t target;
        std::memcpy(&target, p, 4);
        target = (target & 0xFF000000u) | word;
        std::memcpy(p, &target, 4);
        m_direct[static_cast<std::size_t>(x)] = 1;
        MarkFull(x);
        m_rowEmpty = false;
    }
    // Whether pixels first to last may go to the direct row as a whole:
    // nothing was written to them, and nothing translucent or flattened is
    // painted.
    bool IsDirectSpan(int first, int last) const
    {
        return m_directRow && !m_transparencyActive && !m_flattenActive &&
               (last < m_writtenLeft || first > m_writtenRight);
    }
    // The open pixels among four at x, as a lane of all ones each, with
    // their flags set; word(x) gives the four pixels' blue-green-red words.
    template <class Words> void WriteDirectFour(int x, Words&& words);
    // Compose's usual row into 4-byte pixels of blue, green and red in that
    // order: each pixel read, blended and written as one word, its fourth
    // byte kept.
    void ComposeBlueGreenRed(unsigned char* row) const;
#endif
    // The first pixel from x to last whose flag differs from the byte of
    // others, else last + 1.
    int NextFlag(int x, int last, std::uint64_t others) const
    {
        static_assert(std::endian::native == std::endian::little, "a word's first flag in its lowest byte");
        std::uint8_t const* const flags = m_full.data();
        for (; x + 8 <= last + 1; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, flags + x, sizeof word);
            if (word != others)
                return x + (__builtin_ctzll(word ^ others) >> 3);
        }
        for (; x <= last; ++x)
            if (flags[x] != (others & 1u))
                return x;
        return last + 1;
    }
    // Marks pixels first to last full, counted already.
    void SetFullFlags(int first, int last)
    {
        std::memset(m_full.data() + first, 1, static_cast<std::size_t>(last - first + 1));
    }
    void AddNoAlphaMasked(int x, SR_SamplingMask mask, SR_Colour const& colour);
    void AddWithAlphaMasked(int x, SR_SamplingMask mask, SR_Colour const& colour);
    void AddOpaque(int x, SR_SamplingMask& mask, SR_Colour const& colour);
    void AddTransparent(int x, SR_SamplingMask& mask, SR_Colour const& colour);
    void AddToPixel(int x, SR_SamplingMask const& mask, SR_Colour const& colour);
    // Drops painted samples (and, in a flatten group, samples the group has
    // painted); false when nothing is left.
    bool Prepare(int x, SR_SamplingMask& mask) const;
    // Books the prepared mask (the row is painted, the flatten group holds
    // it) before the add narrows it, so no copy of it is needed.
    void FinishAdd(int x, SR_SamplingMask const& mask);

    bool m_exactTransparency;
    bool m_antialiasCoverage;
    int m_width;
    int m_row;
    std::vector<SR_SubPixel> m_pixels;
    SR_MaskLine m_maskLine;
    SR_MaskLine m_secondMaskLine;
    std::vector<SR_ColumnRange> m_columnRanges;
    std::vector<SR_PixelRun> m_pixelRuns;
    bool m_transparencyActive = false;
    std::vector<SR_TransparencySubPixel*> m_lists;
    SR_TSP_MemoryPool* m_pool;
    std::vector<SR_MaskLine const*> m_clipping;
    bool m_rowFull = false;
    bool m_rowEmpty = true;
    bool m_flattenActive = false;
    std::vector<SR_SamplingMask> m_flatten;
    std::vector<SR_Colour> m_colours;
    std::vector<std::uint32_t> m_words;
    int m_fullPixels = 0;
    std::vector<std::uint8_t> m_full;
    // The pixels written since the reset lie in [m_writtenLeft,
    // m_writtenRight]; the others are as Reset left them.
    int m_writtenLeft = INT_MAX;
    int m_writtenRight = INT_MIN;
    unsigned char* m_directRow = nullptr;
    std::vector<std::uint8_t> m_direct; // a byte a pixel: written to the direct row
};

namespace SR_SamplingDetail {

// 1 or more: the maximum; 0 or less: 0; else value x maximum, truncated.
template <class Channel> inline Channel ClampValue(float value)
{
    constexpr float kMax = sizeof(Channel) == 1 ? 255.0f : 32767.0f;
    if (value >= 1.0f)
        return static_cast<Channel>(kMax);
    if (!(value > 0.0f))
        return 0;
    return static_cast<Channel>(value * kMax);
}

#if defined(__SSE2__)
// The three colour channels as ClampValue<unsigned char> of each / 255
// gives them, all at once: the same divisions, products and truncations.
inline void PutBytes(SR_Colour const& c, unsigned char* p, int red, int green, int blue)
{
    static_assert(sizeof(SR_Colour) == 4 * sizeof(float), "blue, green, red and alpha side by side");
    __m128i const bytes = SR_ClampBytes(_mm_div_ps(_mm_loadu_ps(&c.blue), _mm_set1_ps(255.0f)));
    alignas(16) std::int32_t out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), bytes);
    p[blue] = static_cast<unsigned char>(out[0]);
    p[green] = static_cast<unsigned char>(out[1]);
    p[red] = static_cast<unsigned char>(out[2]);
}
#endif

} // namespace SR_SamplingDetail

template <class Channel>
void SR_Sampling::Compose(SR_Options const& options, Channel* row, int pixelSize, int red, int green,
                          int blue, int alphaIndex) const
{
    using SR_SamplingDetail::ClampValue;
    if (m_rowEmpty)
        return;
#if defined(__SSE2__)
    if constexpr (sizeof(Channel) == 1) {
        if (!options.writeAlpha && !m_transparencyActive && pixelSize == 4 && blue == 0 && green == 1 &&
            red == 2) {
            ComposeBlueGreenRed(row);
            return;
        }
    }
#endif
    constexpr float kTargetMax = sizeof(Channel) == 1 ? 255.0f : 32767.0f;
    bool const writeAlpha = options.writeAlpha && pixelSize == 4 && alphaIndex != 255;
    // A pixel without alpha: whole (or opaque) pixels replace the target,
    // translucent ones blend over it.
    auto const put = [&](Channel* p, SR_Colour const& c, bool whole) {
        if (whole || c.alpha >= 1.0f) {
#if defined(__SSE2__)
            if constexpr (sizeof(Channel) == 1) {
                SR_SamplingDetail::PutBytes(c, p, red, green, blue);
                return;
            }
#endif
            p[red] = ClampValue<Channel>(c.red / 255.0f);
            p[green] = ClampValue<Channel>(c.green / 255.0f);
            p[blue] = ClampValue<Channel>(c.blue / 255.0f);
        } else if (c.alpha > 0.0f) {
            float const k = 1.0f - c.alpha;
            p[red] = ClampValue<Channel>((p[red] / kTargetMax * k) + c.red / 255.0f);
            p[green] = ClampValue<Channel>((p[green] / kTargetMax * k) + c.green / 255.0f);
            p[blue] = ClampValue<Channel>((p[blue] / kTargetMax * k) + c.blue / 255.0f);
        }
    };
    if (!writeAlpha && !m_transparencyActive) {
        // The usual row: no lists to sum and no alpha to write. A pixel that
        // replaces the target with the colour of the last one that did takes
        // that one's channels, not converted again.
        Channel const* last = nullptr;
        SR_Colour lastColour;
        for (int x = 0; x < m_width; ++x) {
            SR_SubPixel const& pixel = m_pixels[static_cast<std::size_t>(x)];
            Channel* p = row + static_cast<std::size_t>(x) * pixelSize;
            SR_Colour const& c = pixel.colour;
            if (!(pixel.mask.IsFull() || c.alpha >= 1.0f)) {
                put(p, c, false);
                continue;
            }
            if (last && std::memcmp(&c, &lastColour, sizeof(SR_Colour)) == 0) {
                p[red] = last[red];
                p[green] = last[green];
                p[blue] = last[blue];
                continue;
            }
            put(p, c, true);
            last = p;
            lastColour = c;
        }
        return;
    }
    for (int x = 0; x < m_width; ++x) {
        SR_SubPixel const& pixel = m_pixels[static_cast<std::size_t>(x)];
        bool const hasList = m_transparencyActive && m_lists[static_cast<std::size_t>(x)] != nullptr;
        SR_Colour const c = hasList && !pixel.mask.IsFull() ? GetPixelColour(x) : pixel.colour;
        Channel* p = row + static_cast<std::size_t>(x) * pixelSize;
        if (writeAlpha) {
            if (c.alpha <= 0.0f) {
                p[alphaIndex] = 0;
            } else if (c.alpha >= 1.0f) {
                p[red] = ClampValue<Channel>(c.red / 255.0f);
                p[green] = ClampValue<Channel>(c.green / 255.0f);
                p[blue] = ClampValue<Channel>(c.blue / 255.0f);
                p[alphaIndex] = ClampValue<Channel>(1.0f);
            } else {
                p[alphaIndex] = ClampValue<Channel>(c.alpha);
                p[red] = ClampValue<Channel>(c.red / c.alpha / 255.0f);
                p[green] = ClampValue<Channel>(c.green / c.alpha / 255.0f);
                p[blue] = ClampValue<Channel>(c.blue / c.alpha / 255.0f);
            }
            continue;
        }
        put(p, c, pixel.mask.IsFull() && !hasList);
    }
}

template <class Channel>
void SR_Sampling::FillBitmap(unsigned char* pixels, int width, int height, int rowBytes, int pixelSize,
                             int red, int green, int blue, int alphaIndex, VS_RGBA const& colour)
{
    auto const value = [](unsigned c) {
        return static_cast<Channel>(sizeof(Channel) == 1 ? c : c * 32767u / 255u);
    };
    // When the channels written make up whole pixels, every row is a copy of
    // the first.
    auto const channel = [pixelSize](int i) { return i >= 0 && i < pixelSize ? 1u << i : 0u; };
    unsigned written = channel(red) | channel(green) | channel(blue);
    if (pixelSize == 4 && alphaIndex != 255)
        written |= channel(alphaIndex);
    bool const wholePixels = (pixelSize == 3 || pixelSize == 4) && written == (1u << pixelSize) - 1u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Channel*>(pixels + static_cast<std::size_t>(y) * rowBytes);
        if (wholePixels && y > 0 && width > 0) {
            std::memcpy(row, pixels, static_cast<std::size_t>(width) * pixelSize * sizeof(Channel));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            Channel* p = row + static_cast<std::size_t>(x) * pixelSize;
            p[red] = value(colour.r);
            p[green] = value(colour.g);
            p[blue] = value(colour.b);
            if (pixelSize == 4 && alphaIndex != 255)
                p[alphaIndex] = value(colour.a);
        }
    }
}
