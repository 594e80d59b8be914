/*
 * Samples a source image at the nearest texel, either through its own pixels or through a grey
 * copy made on first use. GetUncompressedBitmap chooses between the two and sets the reader that
 * SampleSpan and MakeTable read. SampleSpanWords reads only the table, so MakeTable must have
 * succeeded before it. The copy and the table are booked with the manager when made, while
 * DropConverted leaves the count alone: whoever calls FreeMemory takes the returned bytes off.
 */
#include "SR_TextureUnfiltered.h"

#include "BM_PixelValueAnnotation.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_Util.h"
#include "SR_ColourBytes.h"
#include "SR_TextureManager.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// The texel of a coordinate in [0, 1] along a side of size texels, as
// SampleSpan places it.
std::uint32_t SR_TexelOf(float t, std::uint32_t size)
{
    // Tested before the conversion, since a float too large for the integer type may not be
    // converted. Coordinates do not wrap here: anything from 1 up gives the last texel.
    if (t >= 1.0f)
        return size - 1;
    // Written as a negation so that NaN, which fails every comparison, also gives texel 0.
    if (!(t > 0.0f))
        return 0u;
    // Truncation picks the texel: 0.6 along 4 texels is 2.4, hence texel 2.
    return std::min(static_cast<std::uint32_t>(t * float(size)), size - 1);
}

} // namespace

SR_TextureUnfiltered::SR_TextureUnfiltered(SR_TextureManager& manager, SR_TextureKey const& key,
                                           BM_Bitmap* source, bool tiled)
    : SR_TextureBitMap(manager, key, source, tiled)
{
}

SR_TextureUnfiltered::~SR_TextureUnfiltered()
{
    DropConverted();
}

void SR_TextureUnfiltered::DropConverted()
{
    // A borrowed source belongs to someone else and must not be deleted; only a converted copy is.
    if (m_ownsConverted)
        delete m_uncompressed;
    m_uncompressed = nullptr;
    m_ownsConverted = false;
    // The reader was built over the bitmap let go above, so it is reset together with it.
    m_reader = SR_PixelReader();
    DropTable();
}

void SR_TextureUnfiltered::DropTable()
{
    m_table = {};
    m_tableImage = 0;
}

std::size_t SR_TextureUnfiltered::UsedMemory() const
{
    // A borrowed source counts as nothing. The table counts by capacity, the same measure
    // MakeTable books.
    std::size_t const copy = m_ownsConverted && m_uncompressed ? m_uncompressed->GetSize() : 0;
    return copy + m_table.capacity() * sizeof(TableTexel);
}

std::size_t SR_TextureUnfiltered::FreeMemory()
{
    // Measured before DropConverted deletes the copy being measured. When the result is 0 a
    // borrowed image and its reader stay in place, as dropping them would gain nothing.
    std::size_t const freed = UsedMemory();
    if (freed != 0)
        DropConverted();
    return freed;
}

void SR_TextureUnfiltered::SetSource(BM_Bitmap* source)
{
    if (source == m_source)
        return;
    // A copy of the old image is of no use any more.
    m_manager.ReturnMemory(FreeMemory());
    // FreeMemory leaves a borrowed image alone when it has nothing to free, so the pointer to the
    // old source is cleared here in any case.
    DropConverted();
    SR_Texture::SetSource(source);
}

BM_UncompressedBitmap* SR_TextureUnfiltered::GetUncompressedBitmap()
{
    if (m_uncompressed || !m_source)
        return m_uncompressed;
    unsigned const low =
        BM_PixelValueAnnotation<unsigned char, BM_Bitmap::kMinGrayLevel>(*m_source, 0).GetValue();
    unsigned const high =
        BM_PixelValueAnnotation<unsigned char, BM_Bitmap::kMaxGrayLevel>(*m_source, 255).GetValue();
    // An uncompressed source with levels 16 to 235, say, still needs a copy, because its values
    // have to be stretched.
    bool const fullRange = low == 0 && high == 255;
    auto* uncompressed = dynamic_cast<BM_UncompressedBitmap*>(m_source);
    if (uncompressed && fullRange) {
        m_uncompressed = uncompressed;
    } else {
        try {
            // Held by a unique_ptr until finished, so a failed conversion or an exception frees
            // the partial copy.
            auto grey = std::make_unique<BM_PixelMap<BM_PixelGray8>>();
            if (auto const* rle = dynamic_cast<BM_RLECompressedGray8Bitmap const*>(m_source))
                BM_Util::Convert(*grey, *rle);
            else if (!BM_Util::Convert(*grey, *m_source))
                return nullptr;
            if (!fullRange)
                BM_Util::AdjustMinMaxScale(grey.get(), static_cast<unsigned char>(low),
                                           static_cast<unsigned char>(high), 0, 255);
            m_uncompressed = grey.release();
        } catch (std::bad_alloc const&) {
            // m_uncompressed is still null at this point, so the next call tries the conversion
            // again.
            return nullptr;
        }
        m_ownsConverted = true;
        // The copy is memory the budget counts, like a resized copy.
        m_manager.AllocateMemory(m_uncompressed->GetSize());
    }
    m_reader = SR_PixelReader(m_uncompressed);
    return m_uncompressed;
}

void SR_TextureUnfiltered::SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out)
{
    // The reader is valid only after this call, which costs next to nothing once the image exists.
    GetUncompressedBitmap();
    if (!m_reader.IsValid()) {
        for (int i = 0; i < count; ++i)
            out[i] = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    std::uint32_t const w = m_reader.GetWidth(), h = m_reader.GetHeight();
    m_reader.Visit([&](auto reader) {
        for (int i = 0; i < count; ++i)
            reader(SR_TexelOf(uv[2 * i], w), SR_TexelOf(uv[2 * i + 1], h), out[i]);
    });
}

bool SR_TextureUnfiltered::MakeTable()
{
    std::uint64_t const image = m_manager.GetImage();
    // The manager's image numbers start at 1, so the 0 left by DropTable matches none and forces a
    // new table. An empty table under the current number records a refusal already made for this
    // image.
    if (m_tableImage == image)
        return !m_table.empty();
    GetUncompressedBitmap();
    std::size_t const texels = std::size_t(m_reader.GetWidth()) * m_reader.GetHeight();
    std::size_t const before = m_table.capacity() * sizeof(TableTexel);
    // Set before the checks below, so that a source too large or unreadable is not examined again
    // for each span of the same image.
    m_tableImage = image;
    if (!m_reader.IsValid() || texels == 0 || texels > kMostTableTexels) {
        m_table = {};
        m_manager.ReturnMemory(before);
        return false;
    }
    m_table.resize(texels);
    std::uint32_t const w = m_reader.GetWidth();
    m_reader.Visit([&](auto reader) {
        for (std::size_t i = 0; i < texels; ++i) {
            SR_ColourNonPreMul straight;
            // Row by row: with a width of 4, entry 6 is x = 2, y = 1. SampleSpanWords computes its
            // index in the same order.
            reader(std::uint32_t(i % w), std::uint32_t(i / w), straight);
            // As a shader without a colour transform premultiplies it, and as
            // composition writes it when it replaces the target.
            SR_Colour const colour(straight);
            // Opaque pure blue gives the word 0x000000FF; the same blue at alpha 0.5 is stored as
            // 127.5 with kSR_NotOpaqueWord.
            m_table[i] = {colour, colour.alpha >= 1.0f ? SR_BlueGreenRedWord(colour) : kSR_NotOpaqueWord};
        }
    });
    // Only the change in capacity is booked, since the earlier capacity was counted when it was
    // allocated.
    std::size_t const after = m_table.capacity() * sizeof(TableTexel);
    if (after > before)
        m_manager.AllocateMemory(after - before);
    else
        m_manager.ReturnMemory(before - after);
    return true;
}

void SR_TextureUnfiltered::SampleSpanWords(float const* uv, int count, SR_Colour* colours,
                                           std::uint32_t* words)
{
    std::uint32_t const w = m_reader.GetWidth(), h = m_reader.GetHeight();
    TableTexel const* const table = m_table.data();
    auto const put = [&](int i, std::uint32_t x, std::uint32_t y) {
        TableTexel const& texel = table[std::size_t(y) * w + x];
        colours[i] = texel.colour;
        words[i] = texel.word;
    };
    int i = 0;
#if defined(__SSE2__)
    // Two points a step, each coordinate placed as SR_TexelOf places it
    // (the table holds at most 65536 texels: the products fit an int).
    __m128 const sizes = _mm_setr_ps(float(w), float(h), float(w), float(h));
    // The last valid x and y, alternating in the order of the u, v, u, v lanes.
    __m128i const lasts = _mm_setr_epi32(int(w - 1), int(h - 1), int(w - 1), int(h - 1));
    for (; i + 2 <= count; i += 2) {
        __m128 const t = _mm_loadu_ps(uv + 2 * i);
        __m128i texel = _mm_cvttps_epi32(_mm_mul_ps(t, sizes));
        __m128i const over = _mm_cmpgt_epi32(texel, lasts);
        texel = _mm_or_si128(_mm_and_si128(over, lasts), _mm_andnot_si128(over, texel));
        // Needed besides the clamp above: a product too large for an int converts to the most
        // negative one, which the greater-than test misses.
        __m128i const whole = _mm_castps_si128(_mm_cmpge_ps(t, _mm_set1_ps(1.0f)));
        texel = _mm_or_si128(_mm_and_si128(whole, lasts), _mm_andnot_si128(whole, texel));
        // Clears the lanes whose coordinate is zero, negative or NaN, giving texel 0 as SR_TexelOf
        // does.
        texel = _mm_and_si128(texel, _mm_castps_si128(_mm_cmpgt_ps(t, _mm_setzero_ps())));
        alignas(16) std::uint32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), texel);
        put(i, at[0], at[1]);
        put(i + 1, at[2], at[3]);
    }
#endif
    // Takes the odd last point, or the whole span where SSE2 is not available.
    for (; i < count; ++i)
        put(i, SR_TexelOf(uv[2 * i], w), SR_TexelOf(uv[2 * i + 1], h));
}
