/*
 * Samples a span bilinearly through the reader that the base class's GetUncompressedBitmap sets
 * up; when no valid reader results, the whole span comes out opaque black.
 */
#include "SR_TextureInterpolated.h"

#include "SR_Bilinear.h"

void SR_TextureInterpolated::SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out)
{
    GetUncompressedBitmap();
    SR_PixelReader const& source = GetReader();
    if (!source.IsValid()) {
        for (int i = 0; i < count; ++i)
            out[i] = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    std::uint32_t const w = source.GetWidth(), h = source.GetHeight();
    source.Visit([&](auto reader) {
        for (int i = 0; i < count; ++i)
            SR_Bilinear(uv[2 * i], uv[2 * i + 1], w, h, m_tiled).Sample(reader, out[i]);
    });
}
