/*
 * Turns a JPEG picture of a movie into a texture. ImportJpeg finds and decodes it and, where the
 * movie holds a separate alpha plane, inflates that plane and merges it pixel by pixel through
 * Unpremultiply. Both ImportBitmap forms wrap the result and pass on null when there is no
 * picture.
 */
#include "FL_FlashImportBitmap.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_StoredBitmap.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "CM_Texture.h"
#include "flaMovie.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <vector>

// Divides the colours by the alpha in rgba[3], in place. With alpha 127, a colour of 64 becomes 64
// * 256 / 128 = 128. Full alpha changes nothing, and zero alpha clears the colours.
void FL_FlashImportBitmap::Unpremultiply(unsigned char* rgba)
{
    const unsigned a = rgba[3];
    if (a == 255)
        return;
    if (a == 0) {
        rgba[0] = rgba[1] = rgba[2] = 0;
        return;
    }
    unsigned c[3];
    unsigned largest = 0;
    for (int i = 0; i < 3; ++i) {
        c[i] = (rgba[i] * 256u) / (a + 1u);
        largest = std::max(largest, c[i]);
    }
    // A colour above its alpha would exceed 255, so all three are scaled by the largest, which
    // keeps their ratio: 400, 200, 100 become 255, 127, 63.
    for (int i = 0; i < 3; ++i)
        rgba[i] = static_cast<unsigned char>(
            largest > 255
                ? static_cast<unsigned>(static_cast<float>(c[i]) / static_cast<float>(largest) * 255.0f)
                : c[i]);
}

// The bitmap returned is the caller's. Null means a negative or unknown id, or data that cannot be
// prepared, decoded or converted.
BM_Bitmap* FL_FlashImportBitmap::ImportJpeg(flaMovie const& movie, int bitmapId)
{
    if (bitmapId < 0)
        return nullptr;
    flaBitsJpegBase const* jpeg = movie.GetJPEGs().Find(static_cast<unsigned>(bitmapId));
    if (!jpeg)
        return nullptr;
    flaBitsJpegBase::JPEGData data;
    if (!jpeg->InitJpegData(data) || !data.jpeg)
        return nullptr;
    // Frees the JPEG bytes on every way out, but only when InitJpegData marked them as owned.
    std::unique_ptr<unsigned char[]> owned(data.owned ? data.jpeg : nullptr);
    BM_StoredBitmap stored("jpg");
    stored.Allocate(data.jpegSize);
    stored.CopyBuffer(data.jpeg, data.jpegSize);
    const bool alpha = data.alpha != nullptr;
    std::unique_ptr<BM_Bitmap> decoded(BM_System::Load(stored, alpha ? 32u : 0u));
    if (!decoded || !alpha)
        return decoded.release();

    using Rgba = BM_PixelMap<BM_PixelRgba32>;
    std::unique_ptr<BM_Bitmap> rgba;
    // The loader was asked for 32 bits, but the format is still checked, since the loop below
    // writes four bytes per pixel.
    if (decoded->GetPixelFormat() == BM_PixelRgba32::kFormat) {
        rgba = std::move(decoded);
    } else {
        auto converted = std::make_unique<Rgba>(decoded->GetWidth(), decoded->GetHeight());
        if (!BM_Util::Convert(*converted, *decoded))
            return nullptr;
        rgba = std::move(converted);
    }
    const std::uint32_t width = rgba->GetWidth();
    const std::uint32_t height = rgba->GetHeight();
    std::vector<unsigned char> plane(static_cast<std::size_t>(width) * height);
    uLongf planeSize = static_cast<uLongf>(plane.size());
    // A plane that does not inflate, or comes short, leaves the picture opaque.
    if (plane.empty() || uncompress(plane.data(), &planeSize, data.alpha, data.alphaSize) != Z_OK ||
        planeSize != plane.size())
        return rgba.release();
    auto& pixels = static_cast<Rgba&>(*rgba);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Picture rows are stepped by their own byte length, while the plane is packed with
        // exactly width bytes per row.
        unsigned char* row = pixels.GetBuffer() + static_cast<std::size_t>(y) * pixels.GetRowBytes();
        for (std::uint32_t x = 0; x < width; ++x) {
            unsigned char* pixel = row + 4 * static_cast<std::size_t>(x);
            // The alpha must be in place first, as Unpremultiply reads it from the pixel.
            pixel[3] = plane[static_cast<std::size_t>(y) * width + x];
            Unpremultiply(pixel);
        }
    }
    return rgba.release();
}

CM_Texture* FL_FlashImportBitmap::ImportBitmap(flaMovie const& movie, int bitmapId, const UT_String& name,
                                               const CM_StyleId& style)
{
    BM_Bitmap* bitmap = ImportJpeg(movie, bitmapId);
    return bitmap ? new CM_Texture(style, name, bitmap, true) : nullptr;
}

// Differs from the form above in giving the texture the caller's colour id.
CM_Texture* FL_FlashImportBitmap::ImportBitmap(flaMovie const& movie, int bitmapId, const UT_String& name,
                                               const CM_StyleId& style, const CM_ColorId_t& id)
{
    BM_Bitmap* bitmap = ImportJpeg(movie, bitmapId);
    return bitmap ? new CM_Texture(style, name, bitmap, false, id) : nullptr;
}
