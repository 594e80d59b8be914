/*
 * Paints coloured masks into one pixel row, front layer first, and writes the finished row into
 * 4-byte target pixels. Opaque adds with no translucent lists and no flatten group go straight to
 * the pixel or the direct row; the others work on a copy of the mask, drop the samples already
 * taken and hand the rest to AddOpaque or AddTransparent. A full pixel lives either in m_pixels or
 * in the direct row: m_full and m_fullPixels cover both, m_direct tells which. A row starts with
 * Reset, then SetDirectRow if wanted, then the adds, then composing.
 */
#include "SR_Sampling.h"

#include <algorithm>

// Exact transparency needs the pool for its list nodes, so without one the row falls back to
// dithering. A negative width gives an empty row.
SR_Sampling::SR_Sampling(int width, int row, bool exactTransparency, bool antialiasCoverage,
                         SR_TSP_MemoryPool* pool)
    : m_exactTransparency(exactTransparency && pool != nullptr), m_antialiasCoverage(antialiasCoverage),
      m_width(width > 0 ? width : 0), m_row(row), m_pixels(static_cast<std::size_t>(m_width)),
      m_maskLine(m_width), m_secondMaskLine(m_width), m_pool(pool),
      m_flatten(static_cast<std::size_t>(m_width)), m_colours(static_cast<std::size_t>(m_width)),
      m_words(static_cast<std::size_t>(m_width)), m_full(static_cast<std::size_t>(m_width)),
      m_direct(static_cast<std::size_t>(m_width))
{
    Reset(row);
}

void SR_Sampling::Reset(int row)
{
    // Pixels of the direct row never widened this range, and m_pixels holds nothing of them to
    // clear. On an unwritten row the range runs from INT_MAX to INT_MIN and the loop does not run.
    for (int x = m_writtenLeft; x <= m_writtenRight; ++x)
        m_pixels[static_cast<std::size_t>(x)].Reset();
    m_writtenLeft = INT_MAX;
    m_writtenRight = INT_MIN;
    // Direct flags are set only through a direct row, so a row that had none skips the fill. The
    // pointer is dropped too: SetDirectRow has to follow each Reset, not precede it.
    if (m_directRow) {
        std::fill(m_direct.begin(), m_direct.end(), std::uint8_t(0));
        m_directRow = nullptr;
    }
    // The old pointers stay in m_lists. Nothing reads them while this is false, and AddTransparent
    // nulls them all before it sets it again.
    m_transparencyActive = false;
    if (m_pool)
        m_pool->Reset();
    m_clipping.clear();
    m_rowFull = false;
    m_rowEmpty = true;
    m_fullPixels = 0;
    std::fill(m_full.begin(), m_full.end(), std::uint8_t(0));
    m_row = row;
}

void SR_Sampling::SetDirectRow(unsigned char* row)
{
#if defined(__SSE2__)
    // Without SSE2 there is no direct row at all, and every colour is kept in m_pixels until
    // composing.
    m_directRow = m_exactTransparency ? nullptr : row;
#else
    (void)row;
#endif
}

bool SR_Sampling::ArePixelsFull(int first, int last) const
{
    // A row partly behind something opaque is mostly open at one end; the
    // rest is read eight flags at a time.
    std::uint8_t const* flags = m_full.data();
    if (!flags[first] || !flags[last])
        return false;
    int x = first;
    // A flag is 0 or 1, so eight full pixels read as one fixed word. For pixels 3 to 14 one word
    // covers 3 to 10 and the loop below takes 11 to 14.
    for (; x + 8 <= last + 1; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, flags + x, sizeof word);
        if (word != 0x0101010101010101ull)
            return false;
    }
    for (; x <= last; ++x)
        if (!flags[x])
            return false;
    return true;
}

// The caller must have checked IsPixelFull. A pixel written to the direct row still looks empty in
// m_pixels, so painting it again would count it twice and could put a colour from further back
// over the front one.
void SR_Sampling::Paint(int x, SR_SamplingMask const& mask, SR_Colour const& colour)
{
    if (mask.IsEmpty())
        return;
    bool const pixelEmpty = IsPixelEmpty(x);
    if (mask.IsFull() && pixelEmpty) {
        Take(x, colour);
        return;
    }
    SR_SubPixel& pixel = Write(x);
    // The pixel is partly painted here, since an empty one was taken above; the colour gets only
    // the samples still open.
    if (mask.IsFull()) {
        m_rowEmpty = false;
        Complete(pixel, colour);
        MarkFull(x);
        return;
    }
    m_rowEmpty = false;
#if defined(__SSE2__)
    // The samples the pixel holds (none when empty, whatever its stale
    // bits), the mask's samples still open, and their union.
    auto const* words = reinterpret_cast<__m128i const*>(mask.Words());
    auto* held = reinterpret_cast<__m128i*>(&pixel.mask.Word(0));
    __m128i const heldLow = pixelEmpty ? _mm_setzero_si128() : _mm_loadu_si128(held);
    __m128i const heldHigh = pixelEmpty ? _mm_setzero_si128() : _mm_loadu_si128(held + 1);
    __m128i const openLow = _mm_andnot_si128(heldLow, _mm_loadu_si128(words));
    __m128i const openHigh = _mm_andnot_si128(heldHigh, _mm_loadu_si128(words + 1));
    __m128i const unitedLow = _mm_or_si128(openLow, heldLow);
    __m128i const unitedHigh = _mm_or_si128(openHigh, heldHigh);
    bool const all = _mm_movemask_epi8(
                         _mm_cmpeq_epi32(_mm_and_si128(unitedLow, unitedHigh), _mm_set1_epi32(-1))) == 0xFFFF;
    int const area = SR_CountBits8(openLow, openHigh);
#else
    std::uint32_t open[SR_SamplingMask::kWords];
    bool all = true;
    for (int i = 0; i < SR_SamplingMask::kWords; ++i) {
        open[i] = pixelEmpty ? mask.Word(i) : mask.Word(i) & ~pixel.mask.Word(i);
        all = all && (open[i] | (pixelEmpty ? 0u : pixel.mask.Word(i))) == SR_SamplingMask::kAllBits;
    }
    int const area = SR_CountBits8(open);
#endif
    // The colour is weighted by the samples it newly wins out of 256: 64 open samples add a
    // quarter of it. Samples held before keep the colour of the layer in front.
    if (area != 0)
        AddScaled(pixel.colour, colour, area * (1.0f / 256.0f));
    // The full state replaces the stored bits, and MarkFull runs once for this pixel because later
    // adds stop at its flag.
    if (all) {
        pixel.mask.SetFull();
        MarkFull(x);
        return;
    }
    // Nothing new was covered. An empty pixel must stay empty here, not become a partial one
    // without samples.
    if (area == 0)
        return;
#if defined(__SSE2__)
    _mm_storeu_si128(held, unitedLow);
    _mm_storeu_si128(held + 1, unitedHigh);
#else
    for (int i = 0; i < SR_SamplingMask::kWords; ++i)
        pixel.mask.Word(i) = pixelEmpty ? open[i] : open[i] | pixel.mask.Word(i);
#endif
    // The words were stored directly, so the state has to follow: a pixel that was empty would
    // otherwise still be taken for empty and its samples painted again.
    pixel.mask.SetPartial();
}

void SR_Sampling::ClipWithClippingPlane(int x, SR_SamplingMask& mask) const
{
    // With no mask pushed the loop leaves the mask as it is. A pushed line that was never touched
    // has its left end at INT_MAX, so it removes everything at each pixel.
    for (SR_MaskLine const* line : m_clipping) {
        if (x < line->GetLeft() || x > line->GetRight()) {
            mask.SetEmpty();
            return;
        }
        mask.ClipWith((*line)[x]);
    }
}

// Reset touches neither this switch nor the masks, so a group that starts on a new row needs its
// own call with true. Turning it off leaves the masks stale, which does no harm as they are read
// only while it is on.
void SR_Sampling::SetFlattenActive(bool on)
{
    m_flattenActive = on;
    if (on)
        for (SR_SamplingMask& m : m_flatten)
            m.SetEmpty();
}

// The count is right only because each pixel is added once, on its change to full; counting one
// twice would report a full row with pixels still open. A row of width 0 is never painted and
// answers false.
bool SR_Sampling::Full()
{
    if (m_rowEmpty)
        return false;
    if (m_rowFull)
        return true;
    // Pixels are counted as they fill, so the answer costs nothing per call.
    m_rowFull = m_fullPixels >= m_width;
    return m_rowFull;
}

bool SR_Sampling::Prepare(int x, SR_SamplingMask& mask) const
{
    if (mask.IsEmpty())
        return false;
    SR_SubPixel const& pixel = m_pixels[static_cast<std::size_t>(x)];
    if (pixel.mask.IsFull())
        return false;
    mask.ClipWith(pixel.mask);
    // The pixel's own mask knows only samples painted as opaque. Samples that a translucent layer
    // of the group put in a list, or that dithering left out, are recorded in m_flatten alone, and
    // without this step the group would paint them twice.
    if (m_flattenActive)
        mask.ClipWith(m_flatten[static_cast<std::size_t>(x)]);
    return !mask.IsEmpty();
}

void SR_Sampling::FinishAdd(int x, SR_SamplingMask const& mask)
{
    m_rowEmpty = false;
    if (m_flattenActive)
        m_flatten[static_cast<std::size_t>(x)].Add(mask);
}

void SR_Sampling::AddToPixel(int x, SR_SamplingMask const& mask, SR_Colour const& colour)
{
    SR_SubPixel& pixel = Write(x);
    // Taken before the add, because MarkFull raises the count at every call and must see only the
    // change from open to full.
    bool const wasFull = pixel.mask.IsFull();
    pixel.Add(mask, colour);
    if (!wasFull && pixel.mask.MakeFullIfComplete())
        MarkFull(x);
}

void SR_Sampling::AddNoAlphaMasked(int x, SR_SamplingMask mask, SR_Colour const& colour)
{
    if (!Prepare(x, mask))
        return;
    FinishAdd(x, mask);
    AddOpaque(x, mask, colour);
}

void SR_Sampling::AddWithAlphaMasked(int x, SR_SamplingMask mask, SR_Colour const& colour)
{
    // A colour of alpha 0 or less leaves before FinishAdd, so it neither marks the row as painted
    // nor uses up samples of the flatten group. It also keeps zero from the division by alpha in
    // AddTransparent.
    if (colour.alpha <= 0.0f || !Prepare(x, mask))
        return;
    FinishAdd(x, mask);
    if (colour.alpha < 1.0f)
        AddTransparent(x, mask, colour);
    else
        AddOpaque(x, mask, colour);
}

void SR_Sampling::AddLine(SR_MaskLine& line, SR_Colour const& colour)
{
    bool const opaque = colour.alpha >= 1.0f;
    // Tested once for the line: opaque adds turn neither switch on, so the answer holds for every
    // pixel of the loop.
    if (opaque && !m_transparencyActive && !m_flattenActive) {
        for (int x = line.GetLeft(); x <= line.GetRight(); ++x) {
            SR_SamplingMask& mask = line[x];
            if (mask.IsEmpty())
                continue;
            // A mask over a full pixel is skipped but still emptied below. Untouch forgets the
            // range without clearing, so a mask left filled would leak into the line's next use.
            if (!IsPixelFull(x))
                Paint(x, mask, colour);
            mask.SetEmpty();
        }
        line.Untouch();
        return;
    }
    for (int x = line.GetLeft(); x <= line.GetRight(); ++x) {
        SR_SamplingMask& mask = line[x];
        if (mask.IsEmpty())
            continue;
        if (opaque)
            AddNoAlpha(x, mask, colour);
        else
            AddWithAlpha(x, mask, colour);
        mask.SetEmpty();
    }
    line.Untouch();
}

void SR_Sampling::AddRuns(std::vector<SR_PixelRun> const& runs, SR_Colour const& colour)
{
    SR_SamplingMask full;
    full.SetFull();
    bool const opaque = colour.alpha >= 1.0f;
    if (opaque && !m_transparencyActive && !m_flattenActive) {
        // TakeWhole's case, decided once for all the runs: every pixel of
        // a run ends full.
#if defined(__SSE2__)
        if (m_directRow) {
            std::uint32_t const word = SR_BlueGreenRedWord(colour);
            __m128i const words = _mm_set1_epi32(static_cast<int>(word));
            for (SR_PixelRun const& run : runs) {
                int x = run.first;
                // Away from the pixels written, four at a time.
                if (IsDirectSpan(run.first, run.last))
                    for (; x + 4 <= run.last + 1; x += 4)
                        WriteDirectFour(x, [words](int) { return words; });
                // Takes the one to three pixels left after the fours, or the whole run if it meets
                // the written range. A run from 5 to 14 goes as 5 to 8, 9 to 12, then 13 and 14
                // singly.
                for (; x <= run.last; ++x) {
                    // Fullness comes first, since a pixel already in the direct row passes the
                    // test for empty as well.
                    if (IsPixelFull(x))
                        continue;
                    if (IsPixelEmpty(x)) {
                        WriteDirect(x, word);
                    } else {
                        Complete(Write(x), colour);
                        MarkFull(x);
                    }
                }
            }
            return;
        }
#endif
        for (SR_PixelRun const& run : runs) {
            // Widened once per run in place of a Write for each pixel. Reset clears by this range,
            // so it must cover the run.
            if (run.first < m_writtenLeft)
                m_writtenLeft = run.first;
            if (run.last > m_writtenRight)
                m_writtenRight = run.last;
            for (int x = run.first; x <= run.last; ++x) {
                SR_SubPixel& pixel = m_pixels[static_cast<std::size_t>(x)];
                // There is no direct row on this path, so a full pixel always shows it in its
                // mask. Skipping it keeps it out of the count, while the flags are set for the
                // whole run afterwards.
                if (pixel.mask.IsFull())
                    continue;
                if (pixel.mask.IsEmpty()) {
                    pixel.colour = colour;
                    pixel.mask.SetFull();
                } else {
                    Complete(pixel, colour);
                }
                ++m_fullPixels;
            }
            SetFullFlags(run.first, run.last);
            m_rowEmpty = false;
        }
        return;
    }
    for (SR_PixelRun const& run : runs)
        for (int x = run.first; x <= run.last; ++x) {
            if (opaque)
                AddNoAlpha(x, full, colour);
            else
                AddWithAlpha(x, full, colour);
        }
}

#if defined(__SSE2__)
// The flags know only full and not full, so a partly painted pixel would be overwritten whole.
// Callers first check with IsDirectSpan that the span lies outside the written range. The words
// must have a zero fourth byte, as they are joined to the target's by OR.
template <class Words> void SR_Sampling::WriteDirectFour(int x, Words&& words)
{
    std::uint32_t flags;
    std::memcpy(&flags, m_full.data() + x, sizeof flags);
    if (flags == 0x01010101u)
        return;
    __m128i const zero = _mm_setzero_si128();
    // Each flag byte is widened to a 32-bit lane and compared with zero, which gives all ones for
    // an open pixel. The blend below then writes full pixels back unchanged.
    __m128i const open = _mm_cmpeq_epi32(
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(flags)), zero), zero), zero);
    auto* p = reinterpret_cast<__m128i*>(m_directRow + static_cast<std::size_t>(x) * 4);
    __m128i const target = _mm_loadu_si128(p);
    __m128i const fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i const written = _mm_or_si128(_mm_and_si128(target, fourth), words(x));
    _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(open, written), _mm_andnot_si128(open, target)));
    // With flags 0x00010001 the first and third pixels are full, so this is 0x01000100 and the
    // count grows by 2. Only these get a direct flag.
    std::uint32_t const opened = ~flags & 0x01010101u;
    std::uint32_t direct;
    std::memcpy(&direct, m_direct.data() + x, sizeof direct);
    direct |= opened;
    std::memcpy(m_direct.data() + x, &direct, sizeof direct);
    flags = 0x01010101u;
    std::memcpy(m_full.data() + x, &flags, sizeof flags);
    // One byte each: their sum lands in the top byte.
    m_fullPixels += static_cast<int>((opened * 0x01010101u) >> 24);
    m_rowEmpty = false;
}
#endif

void SR_Sampling::AddFullSpan(int x, int end, SR_Colour const* colours)
{
    SR_SamplingMask full;
    full.SetFull();
#if defined(__SSE2__)
    // The test for an empty span comes first, as end - 1 would then lie before x. Colours are
    // indexed by pixel of the row, not from the start of the span.
    if (end > x && IsDirectSpan(x, end - 1)) {
        __m128 const max = _mm_set1_ps(255.0f);
        auto const lanes = [colours, max](int i) {
            return SR_ClampBytes(_mm_div_ps(_mm_loadu_ps(&colours[i].blue), max));
        };
        // The four words as Compose packs four full pixels.
        auto const words = [&lanes](int i) {
            return _mm_and_si128(_mm_packus_epi16(_mm_packs_epi32(lanes(i), lanes(i + 1)),
                                                  _mm_packs_epi32(lanes(i + 2), lanes(i + 3))),
                                 _mm_set1_epi32(0x00FFFFFF));
        };
        for (; x + 4 <= end; x += 4)
            WriteDirectFour(x, words);
    }
#endif
    for (; x < end; ++x)
        AddNoAlpha(x, full, colours[x]);
}

void SR_Sampling::AddFullSpanWords(int x, int end, SR_Colour const* colours, std::uint32_t const* words)
{
#if defined(__SSE2__)
    // Opaque fours away from the pixels written go to the direct row
    // together; from the first translucent pixel on, one by one.
    if (end > x && TakesDirectWords() && IsDirectSpan(x, end - 1))
        for (; x + 4 <= end; x += 4) {
            // A translucent pixel's word is kSR_NotOpaqueWord itself, so its lane stays non-zero
            // after the AND and ends the fours.
            __m128i const four = _mm_loadu_si128(reinterpret_cast<__m128i const*>(words + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, _mm_set1_epi32(int(kSR_NotOpaqueWord))),
                                                  _mm_setzero_si128())) != 0xFFFF)
                break;
            WriteDirectFour(x, [four](int) { return four; });
        }
#endif
    SR_SamplingMask full;
    full.SetFull();
    // Goes on from where the fours stopped. Over a partly painted pixel the ready word is of no
    // use, because the colour may fill only the open samples, so AddWithAlpha mixes it from
    // colours.
    for (; x < end; ++x) {
#if defined(__SSE2__)
        // What Take would write for an opaque colour over an empty pixel.
        if (words[x] != kSR_NotOpaqueWord && TakesDirectWords() && !IsPixelFull(x) && IsPixelEmpty(x)) {
            WriteDirect(x, words[x]);
            continue;
        }
#endif
        AddWithAlpha(x, full, colours[x]);
    }
}

// Translucent samples listed earlier lie in front of this colour. Where they overlap, the two
// merge into one opaque colour that moves to the pixel; only the rest of the mask is painted
// plain.
void SR_Sampling::AddOpaque(int x, SR_SamplingMask& mask, SR_Colour const& colour)
{
    if (m_transparencyActive) {
        for (SR_TransparencySubPixel* t = m_lists[static_cast<std::size_t>(x)]; t && !mask.IsEmpty();
             t = t->next) {
            SR_SamplingMask common = t->mask;
            common.Intersect(mask);
            // A mask in the partial state can hold no sample at all, so the count is asked as
            // well.
            if (common.IsEmpty() || common.Area() == 0)
                continue;
            float const k = 1.0f - t->colour.alpha;
            // List colours are premultiplied, so only the new colour is scaled: red 40 at alpha
            // 0.25 over opaque red 200 gives 40 + 0.75 x 200 = 190.
            SR_Colour const behind(t->colour.blue + k * colour.blue, t->colour.green + k * colour.green,
                                   t->colour.red + k * colour.red, 1.0f);
            AddToPixel(x, common, behind);
            // The merged samples leave both sides. Kept in mask, they would be painted again by a
            // later node or the final add; kept in the node, GetPixelColour would add its colour a
            // second time.
            mask.ClipWith(common);
            t->mask.ClipWith(common);
        }
        if (mask.IsEmpty())
            return;
    }
    AddToPixel(x, mask, colour);
}

// Dithering keeps part of the samples and paints them as opaque, which closes them to layers
// behind. The exact way leaves the pixel's mask alone, so its samples stay open until an opaque
// colour arrives.
void SR_Sampling::AddTransparent(int x, SR_SamplingMask& mask, SR_Colour const& colour)
{
    if (!m_exactTransparency) {
        mask.SetTransparancy(colour.alpha);
        if (mask.IsEmpty())
            return;
        int const area = mask.Area();
        if (area == 0)
            return;
        // The kept samples count as opaque in the straight colour.
        float const weight = (mask.IsFull() ? 1.0f : area / 256.0f) / colour.alpha;
        SR_SubPixel& pixel = Write(x);
        // Dividing by alpha undoes the premultiplication: red 100 at alpha 0.5 with 128 samples
        // kept has weight 0.5 / 0.5 = 1 and adds red 100 and alpha 0.5.
        AddScaled(pixel.colour, colour, weight);
        bool const wasFull = pixel.mask.IsFull();
        pixel.mask.Add(mask);
        if (!wasFull && pixel.mask.MakeFullIfComplete())
            MarkFull(x);
        return;
    }
    if (!m_transparencyActive) {
        // Done at the row's first translucent add, so rows without one pay nothing. It also drops
        // the pointers of earlier rows, whose nodes went back with the pool's reset.
        m_lists.assign(static_cast<std::size_t>(m_width), nullptr);
        m_transparencyActive = true;
    }
    SR_TransparencySubPixel*& head = m_lists[static_cast<std::size_t>(x)];
    if (!head)
        head = m_pool->Allocate(mask, colour);
    else
        head->ClipAndAdd(mask, colour, *m_pool);
}

// A node counts by its share of the 256 samples, so one with 64 left adds a quarter of its colour,
// and one emptied by AddOpaque adds nothing.
SR_Colour SR_Sampling::GetPixelColour(int x) const
{
    SR_Colour c = m_pixels[static_cast<std::size_t>(x)].colour;
    if (!m_transparencyActive)
        return c;
    for (SR_TransparencySubPixel const* t = m_lists[static_cast<std::size_t>(x)]; t; t = t->next) {
        AddScaled(c, t->colour, t->mask.IsFull() ? 1.0f : t->mask.Area() / 256.0f);
    }
    return c;
}

#if defined(__SSE2__)
// Compose comes here only with no lists in use, so each pixel's own colour is final.
void SR_Sampling::ComposeBlueGreenRed(unsigned char* row) const
{
    // Bytes 0 to 2 of the lanes' low bytes, as Compose's channels give them.
    auto const pack = [](__m128i lanes) {
        __m128i const shorts = _mm_packs_epi32(lanes, lanes);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts))) & 0x00FFFFFFu;
    };
    __m128 const max = _mm_set1_ps(255.0f);
    // A pixel that replaces the target with the colour of the last one that
    // did takes that one's word, not converted again.
    bool haveLast = false;
    __m128i lastColour = _mm_setzero_si128();
    std::uint32_t lastWord = 0;
    // Four full pixels, from their flags.
    auto const fourFull = [this](int x) {
        std::uint32_t flags;
        std::memcpy(&flags, m_full.data() + x, sizeof flags);
        return flags == 0x01010101u;
    };
    auto const lanes = [this, max](int x) {
        return SR_ClampBytes(
            _mm_div_ps(_mm_loadu_ps(&m_pixels[static_cast<std::size_t>(x)].colour.blue), max));
    };
    // Pixels written to the direct row are there already.
    bool const direct = m_directRow != nullptr;
    auto const fourDirect = [this](int x) {
        std::uint32_t flags;
        std::memcpy(&flags, m_direct.data() + x, sizeof flags);
        return flags;
    };
    for (int x = 0; x < m_width; ++x) {
        // Four full pixels replace the target: converted and written
        // together.
        std::uint32_t const written = direct && x + 4 <= m_width ? fourDirect(x) : 0u;
        // All four are in the target already. The loop's own step adds the fourth pixel.
        if (written == 0x01010101u) {
            x += 3;
            continue;
        }
        // The full flags alone are not enough: direct pixels set them too, but have no colour in
        // m_pixels. A group that mixes both kinds is therefore taken pixel by pixel.
        if (written == 0u && x + 4 <= m_width && fourFull(x)) {
            __m128i const bytes = _mm_packus_epi16(_mm_packs_epi32(lanes(x), lanes(x + 1)),
                                                   _mm_packs_epi32(lanes(x + 2), lanes(x + 3)));
            auto* p = reinterpret_cast<__m128i*>(row + static_cast<std::size_t>(x) * 4);
            __m128i const fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            _mm_storeu_si128(
                p, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(p), fourth), _mm_andnot_si128(fourth, bytes)));
            x += 3;
            continue;
        }
        // Pixels nothing wrote are empty; they leave the target.
        if (x < m_writtenLeft || x > m_writtenRight || (direct && m_direct[static_cast<std::size_t>(x)]))
            continue;
        SR_SubPixel const& pixel = m_pixels[static_cast<std::size_t>(x)];
        unsigned char* p = row + static_cast<std::size_t>(x) * 4;
        float const alpha = pixel.colour.alpha;
        std::uint32_t target;
        // A partly covered pixel carries its coverage in its alpha, so the target shows through by
        // what is left.
        if (!(pixel.mask.IsFull() || alpha >= 1.0f)) {
            if (!(alpha > 0.0f))
                continue;
            // Over the target: its channels / 255 x (1 - alpha) plus the
            // colour's / 255.
            std::memcpy(&target, p, 4);
            __m128i const zero = _mm_setzero_si128();
            __m128i const bytes = _mm_unpacklo_epi16(
                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(target)), zero), zero);
            // Target red 100 under a pixel of alpha 0.25 and premultiplied red 60 comes to about
            // 75 + 60 = 135.
            __m128 const behind =
                _mm_mul_ps(_mm_div_ps(_mm_cvtepi32_ps(bytes), max), _mm_set1_ps(1.0f - alpha));
            __m128 const value = _mm_add_ps(behind, _mm_div_ps(_mm_loadu_ps(&pixel.colour.blue), max));
            target = (target & 0xFF000000u) | pack(SR_ClampBytes(value));
            std::memcpy(p, &target, 4);
            continue;
        }
        __m128i const colour = _mm_loadu_si128(reinterpret_cast<__m128i const*>(&pixel.colour.blue));
        // The colours are compared bit by bit, alpha included, so a match is sure to give the same
        // word. Runs of one colour are converted once.
        if (!haveLast || _mm_movemask_epi8(_mm_cmpeq_epi32(colour, lastColour)) != 0xFFFF) {
            lastWord = pack(SR_ClampBytes(_mm_div_ps(_mm_castsi128_ps(colour), max)));
            lastColour = colour;
            haveLast = true;
        }
        std::memcpy(&target, p, 4);
        target = (target & 0xFF000000u) | lastWord;
        std::memcpy(p, &target, 4);
    }
}
#endif
