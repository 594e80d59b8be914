/*
 * Matches the caller's image against a table of pixel formats and keeps the position of its
 * channels, which the drawing calls then hand to SR_Sampling. SetRenderTarget has to find a format
 * before BeginDraw can clear or Compose can write a row. Without a target both do nothing.
 */
#include "SR_BitMapCanvasBitmap.h"

#include "BM_PixelTypes.h"
#include "BM_UncompressedBitmap.h"
#include "SR_Sampling.h"

namespace {

struct Layout
{
    unsigned format;
    int red, green, blue, alpha, bits;
};

// Positions count channels, not bytes: blue at 2 in a 16-bit format starts at byte 4 of the pixel.
constexpr Layout kLayouts[] = {
    {BM_PixelRgb24::kFormat, 0, 1, 2, SR_BitMapCanvasBitmap::kNoAlpha, 8},
    {BM_PixelBgr24::kFormat, 2, 1, 0, SR_BitMapCanvasBitmap::kNoAlpha, 8},
    {BM_PixelRgba32::kFormat, 0, 1, 2, 3, 8},
    {BM_PixelBgra32::kFormat, 2, 1, 0, 3, 8},
    {BM_PixelRgba64::kFormat, 0, 1, 2, 3, 16},
    {BM_PixelArgb32::kFormat, 1, 2, 3, 0, 8},
    {BM_PixelGbar32::kFormat, 3, 0, 1, 2, 8},
};

} // namespace

void SR_BitMapCanvasBitmap::SetRenderTarget(BM_UncompressedBitmap& target)
{
    // Dropped first, so a format not in the table leaves no target instead of the former one. The
    // channel fields then keep their old values.
    m_target = nullptr;
    for (Layout const& layout : kLayouts) {
        if (layout.format != target.GetPixelFormat())
            continue;
        m_target = &target;
        m_red = layout.red;
        m_green = layout.green;
        m_blue = layout.blue;
        m_alpha = layout.alpha;
        m_bits = layout.bits;
        // Three channels of 8 bits give 24, four of 16 give 64.
        unsigned const depth = (m_alpha == kNoAlpha ? 3u : 4u) * unsigned(m_bits);
        // The base is named because Create is virtual: this class's own only returns false, and
        // SR_BitMapCanvasQImage's calls SetRenderTarget, which would recurse without end.
        SR_BitMapCanvas::Create(target.GetWidth(), target.GetHeight(), depth);
        return;
    }
}

void SR_BitMapCanvasBitmap::SetDepthMode(bool depthMode, bool depthClipping)
{
    m_depthMode = depthMode;
    m_depthClipping = depthClipping;
}

bool SR_BitMapCanvasBitmap::BeginDraw(bool, bool clear, bool)
{
    if (!m_target || !clear || !m_target->GetBuffer())
        return true;
    // In channels as well, so a 64-bit pixel also has size 4; only rowBytes is in bytes.
    int const pixelSize = m_alpha == kNoAlpha ? 3 : 4;
    int const width = static_cast<int>(m_target->GetWidth());
    int const height = static_cast<int>(m_target->GetHeight());
    int const rowBytes = static_cast<int>(m_target->GetRowBytes());
    if (m_bits == 16)
        SR_Sampling::FillBitmap<short>(m_target->GetBuffer(), width, height, rowBytes, pixelSize, m_red,
                                       m_green, m_blue, m_alpha, GetBackground());
    else
        SR_Sampling::FillBitmap<unsigned char>(m_target->GetBuffer(), width, height, rowBytes, pixelSize,
                                               m_red, m_green, m_blue, m_alpha, GetBackground());
    return true;
}

unsigned char* SR_BitMapCanvasBitmap::GetBlueGreenRedRow(SR_Options const& options, int row)
{
    if (!m_target || !m_target->GetBuffer() || row < 0 || row >= static_cast<int>(m_target->GetHeight()))
        return nullptr;
    // The row is given out only when its bytes already lie as blue, green, red, alpha. 24-bit BGR
    // is refused because it has three bytes a pixel.
    if (options.writeAlpha || m_bits != 8 || m_alpha == kNoAlpha || m_blue != 0 || m_green != 1 || m_red != 2)
        return nullptr;
    return m_target->GetRow(static_cast<std::uint32_t>(row));
}

void SR_BitMapCanvasBitmap::Compose(SR_Options const& options, int row, SR_Sampling const& sampling)
{
    // The row is tested while signed; cast first, -1 would become a huge row number.
    if (!m_target || !m_target->GetBuffer() || row < 0 || row >= static_cast<int>(m_target->GetHeight()))
        return;
    int const pixelSize = m_alpha == kNoAlpha ? 3 : 4;
    unsigned char* pixels = m_target->GetRow(static_cast<std::uint32_t>(row));
    if (m_bits == 16)
        sampling.Compose(options, reinterpret_cast<short*>(pixels), pixelSize, m_red, m_green, m_blue,
                         m_alpha);
    else
        sampling.Compose(options, pixels, pixelSize, m_red, m_green, m_blue, m_alpha);
}
