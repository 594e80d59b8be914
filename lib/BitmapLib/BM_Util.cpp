/*
 * Converts bitmaps between pixel types, moves alpha between maps, and edits images in place:
 * inverting, flipping, remapping grey levels and reducing grey to one bit. Most conversions go to
 * the Sg_ kernels, after a run-time search for the destination's pixel type when only its base
 * class is known. Thresholding is the one long path: it inverts the grey image, marks and grows
 * dark pixels, shrinks the marks and inverts the result, and each step relies on the one before.
 */
#include "BM_Util.h"

#include "BM_ConversionKernels.h"
#include "BM_RLECompressedGray8Bitmap.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// An empty object that carries types, so that ConvertInto can deduce D from its argument.
template <class... Types> struct PixelTypeList
{
};

// Destination types in the order the dispatch tests them.
using Destinations = PixelTypeList<BM_PixelBgra32, BM_PixelRgba32, BM_PixelArgb32, BM_PixelGbar32,
                                   BM_PixelHsva32, BM_PixelBgr24, BM_PixelRgb24, BM_PixelHsv24,
                                   BM_PixelBgra16, BM_PixelArgb16, BM_Pixel8, BM_PixelGray8>;

// The fold stops at the first type that dst turns out to be. A destination outside the list, such
// as a BM_Pixel1 map, gives false and is left untouched.
template <class... D> bool ConvertInto(BM_Bitmap& dst, const BM_Bitmap& src, PixelTypeList<D...>)
{
    bool filled = false;
    // Returns whether dst is a map of T; the outcome of the conversion goes to filled. A failed
    // conversion therefore still ends the search.
    auto tryOne = [&]<class T>() {
        auto* map = dynamic_cast<BM_PixelMap<T>*>(&dst);
        if (map == nullptr)
            return false;
        filled = Sg_Convert(*map, src);
        return true;
    };
    (tryOne.template operator()<D>() || ...);
    return filled;
}

} // namespace

bool BM_Util::Convert(BM_Bitmap& dst, const BM_Bitmap& src)
{
    return ConvertInto(dst, src, Destinations());
}

// With the destination type known at compile time, the run-time search is skipped.
bool BM_Util::Convert(BM_PixelMap<BM_PixelRgb24>& dst, const BM_Bitmap& src)
{
    return Sg_Convert(dst, src);
}

bool BM_Util::Convert(BM_PixelMap<BM_PixelArgb32>& dst, const BM_Bitmap& src)
{
    return Sg_Convert(dst, src);
}

bool BM_Util::Convert(BM_PixelMap<BM_PixelBgra32>& dst, const BM_Bitmap& src)
{
    return Sg_Convert(dst, src);
}

void BM_Util::Convert(BM_PixelMap<BM_PixelRgb24>& dst, const BM_PixelMap<BM_PixelBgra32>& src)
{
    Sg_Convert(dst, src);
}

void BM_Util::Convert(BM_PixelMap<BM_PixelRgb24>& dst, const BM_PixelMap<BM_PixelBgr24>& src)
{
    Sg_Convert(dst, src);
}

void BM_Util::Convert(BM_PixelMap<BM_PixelGray8>& dst, const BM_RLECompressedGray8Bitmap& src)
{
    BM_RLECompressedGray8Bitmap::Convert(dst, src);
}

void BM_Util::GetAlpha(BM_PixelMap<BM_Pixel8>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                       std::uint32_t height, const BM_PixelMap<BM_PixelBgra32>& src, std::uint32_t sx,
                       std::uint32_t sy)
{
    Sg_GetAlpha(dst, dx, dy, width, height, src, sx, sy);
}

void BM_Util::GetAlpha(BM_PixelMap<BM_Pixel8>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                       std::uint32_t height, const BM_PixelMap<BM_PixelRgba32>& src, std::uint32_t sx,
                       std::uint32_t sy)
{
    Sg_GetAlpha(dst, dx, dy, width, height, src, sx, sy);
}

void BM_Util::SetAlpha(BM_PixelMap<BM_PixelRgba32>& dst, std::uint32_t dx, std::uint32_t dy,
                       std::uint32_t width, std::uint32_t height, const BM_PixelMap<BM_Pixel8>& src,
                       std::uint32_t sx, std::uint32_t sy)
{
    Sg_SetAlpha(dst, dx, dy, width, height, src, sx, sy);
}

// Works on raw bytes whatever the pixel type, so alpha is inverted as well. A second call restores
// the image.
void BM_Util::Invert(BM_Bitmap& image)
{
    unsigned char* bytes = image.GetBuffer();
    for (std::uint32_t i = 0; i < image.GetImageSize(); ++i)
        bytes[i] = static_cast<unsigned char>(~bytes[i]);
}

// Reverses the order of the rows; pixels within a row keep their column. With 5 rows, 0 and 4 then
// 1 and 3 change places, and row 2 stays.
void BM_Util::HorizontalFlipBitmap(BM_UncompressedBitmap& image)
{
    const std::uint32_t height = image.GetHeight();
    const std::uint32_t rowBytes = image.GetRowBytes();
    // The height test also covers 0, where height - 1 would wrap. The 64-bit product keeps an
    // image whose rows do not fit its buffer from passing.
    if (height < 2 || rowBytes == 0 || std::uint64_t(rowBytes) * height > image.GetImageSize())
        return;
    for (std::uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.GetRow(top), image.GetRow(top) + rowBytes, image.GetRow(bottom));
}

// Builds a table of all 256 levels first, so each pixel costs one lookup. Levels below inMin
// become 0.
void BM_Util::AdjustMinMaxScale(BM_PixelMap<BM_PixelGray8>* map, unsigned char inMin, unsigned char inMax,
                                unsigned char outMin, unsigned char outMax)
{
    if (map == nullptr)
        return;
    unsigned char table[256] = {};
    if (inMin != 255) {
        const int outRange = int(outMax) - int(outMin);
        const int inRange = int(inMax) - int(inMin);
        const int half = outRange / 2;
        // The body runs only when inMin < inMax, so inRange is never zero where it divides.
        for (int v = inMin; v < inMax; ++v) {
            const int level = ((v - inMin) * outRange + half) / inRange + outMin;
            table[v] = static_cast<unsigned char>(level > 255 || level < 0 ? 255 : level);
        }
        for (int v = inMax; v < 256; ++v)
            table[v] = 255;
    }
    for (std::uint32_t y = 0; y < map->GetHeight(); ++y) {
        BM_PixelGray8* row = map->GetRowPixels(y);
        for (std::uint32_t x = 0; x < map->GetWidth(); ++x)
            row[x].value = table[row[x].value];
    }
}

namespace {

bool BitAt(const BM_PixelMap<BM_Pixel1>& map, std::uint32_t x, std::uint32_t y)
{
    return map.GetPixelAt(x, y).value != 0;
}

// Shrinks the marked area of out by k steps: every marked pixel closer than k
// steps (4-connected, from the top-left sweep) to an unmarked one is cleared.
void Erode(BM_PixelMap<BM_Pixel1>& out, unsigned k)
{
    const std::uint32_t width = out.GetWidth(), height = out.GetHeight();
    // One above the highest distance written below, so unreached pixels stay distinct. It must fit
    // a byte; ThresholdImage passes a k of at most 15.
    const auto marked = static_cast<unsigned char>(k + 1);
    std::vector<unsigned char> work(std::size_t(width) * height, 0);
    auto cell = [&](std::uint32_t x, std::uint32_t y) -> unsigned char& {
        return work[std::size_t(y) * width + x];
    };
    // Row 0 and column 0 keep 0 and count as unmarked, which lets the passes read x - 1 and y - 1
    // without a bounds test.
    for (std::uint32_t y = 1; y < height; ++y)
        for (std::uint32_t x = 1; x < width; ++x)
            cell(x, y) = BitAt(out, x, y) ? marked : 0;
    // Each pass writes level + 1 into marked cells beside a cell of value level. The tests work in
    // both directions, so one sweep covers all four neighbours, and a cell set in this pass cannot
    // spread further in it. With k = 2, a row cut through a tall band five cells wide goes from 3
    // 3 3 3 3 to 1 3 3 3 1 to 1 2 3 2 1, and only the middle stays marked.
    for (unsigned level = 0; level < k; ++level) {
        const auto next = static_cast<unsigned char>(level + 1);
        for (std::uint32_t y = 1; y < height; ++y) {
            for (std::uint32_t x = 1; x < width; ++x) {
                if ((cell(x - 1, y) == level && cell(x, y) == marked) ||
                    (cell(x, y - 1) == level && cell(x, y) == marked))
                    cell(x, y) = next;
                if (cell(x - 1, y) == marked && cell(x, y) == level)
                    cell(x - 1, y) = next;
                if (cell(x, y - 1) == marked && cell(x, y) == level)
                    cell(x, y - 1) = next;
            }
        }
    }
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            out.SetPixelAt(x, y, BM_Pixel1{static_cast<unsigned char>(cell(x, y) == marked ? 1 : 0)});
}

} // namespace

// On return, out holds 0 at marked pixels and 1 elsewhere, and grey has been changed too: it stays
// inverted. The result is false for a null map, and otherwise tells whether grey held at most two
// different levels.
bool BM_Util::ThresholdImage(BM_PixelMap<BM_PixelGray8>* grey, BM_PixelMap<BM_Pixel1>* out,
                             unsigned char threshold, std::uint32_t closeRadius, std::uint32_t growRadius)
{
    if (grey == nullptr || out == nullptr)
        return false;
    const std::uint32_t width = grey->GetWidth(), height = grey->GetHeight();
    if (out->GetWidth() != width || out->GetHeight() != height)
        out->Reconstruct(width, height);

    Invert(*grey);
    // Inverted dark pixels have high values. With threshold 100, ink is 155: level 100 becomes 155
    // and is marked, 101 becomes 154 and is not.
    const unsigned ink = 255u - threshold;
    const int rg = static_cast<int>(std::min<std::uint32_t>(growRadius, 15));
    const int rc = static_cast<int>(std::min<std::uint32_t>(closeRadius, 15));
    // Marks grow by the larger radius and shrink later by r - rg. Close 5 with grow 2 grows by 5
    // and shrinks by 3, so narrow gaps fill while outlines gain only about 2.
    const int r = std::max(rc, rg);
    const int side = 2 * r + 1;
    std::vector<bool> disc(std::size_t(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            disc[std::size_t(j) * side + i] = (i - r) * (i - r) + (j - r) * (j - r) <= r * r;

    unsigned seen[3] = {};
    unsigned distinct = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        const BM_PixelGray8* row = grey->GetRowPixels(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned value = row[x].value;
            // Comes before the ink test so that light pixels count too; three levels are enough to
            // settle the result.
            if (distinct < 3 && std::find(seen, seen + distinct, value) == seen + distinct)
                seen[distinct++] = value;
            if (value < ink)
                continue;
            if (r == 0) {
                SetBitInBitmap(x, y, *out);
                continue;
            }
            for (int j = 0; j < side; ++j) {
                // Signed, because y - r falls below zero near the top edge.
                const std::int64_t py = std::int64_t(y) - r + j;
                if (py < 0 || py >= height)
                    continue;
                for (int i = 0; i < side; ++i) {
                    const std::int64_t px = std::int64_t(x) - r + i;
                    if (px >= 0 && px < width && disc[std::size_t(j) * side + i])
                        SetBitInBitmap(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py), *out);
                }
            }
        }
    }

    // Blanks grey outside the marks when the close radius exceeds the grow radius by two or more.
    // Must precede Erode, while out still holds the full growth.
    if (r > 1 && rg <= r - 2) {
        for (std::uint32_t y = 0; y < height; ++y) {
            BM_PixelGray8* row = grey->GetRowPixels(y);
            for (std::uint32_t x = 0; x < width; ++x)
                if (!BitAt(*out, x, y))
                    row[x].value = 0;
        }
    }
    if (r - rg > 0)
        Erode(*out, static_cast<unsigned>(r - rg));
    Invert(*out);
    return distinct <= 2;
}
