/*
 * Samples a copy of the image resized to the target size. SampleSpan makes the copy when it is
 * missing, through ReCreateBitmap, which reads the unfiltered texture's pixels and books the bytes
 * with the manager. FreeMemory and a changed source drop the copy, and the next sample rebuilds
 * it.
 */
#include "SR_TextureFiltered.h"

#include "BM_Util.h"
#include "SR_Bilinear.h"
#include "SR_PixelReader.h"
#include "SR_TextureManager.h"
#include "SR_TextureUnfiltered.h"

#include <exception>

SR_TextureFiltered::SR_TextureFiltered(SR_TextureManager& manager, SR_TextureKey const& key,
                                       BM_Bitmap* source, bool tiled, SR_TextureUnfiltered* unfiltered,
                                       std::uint32_t width, std::uint32_t height)
    : SR_TextureBitMap(manager, key, source, tiled), m_unfiltered(unfiltered), m_width(width),
      m_height(height)
{
    // Held until the destructor, so the manager keeps the unfiltered texture as long as this one
    // exists.
    m_unfiltered->AddReference();
}

SR_TextureFiltered::~SR_TextureFiltered()
{
    m_unfiltered->Release();
}

std::size_t SR_TextureFiltered::UsedMemory() const
{
    return m_resized ? m_resized->GetSize() : 0;
}

std::size_t SR_TextureFiltered::FreeMemory()
{
    // Read before the reset, after which UsedMemory gives 0.
    std::size_t const own = UsedMemory();
    m_resized.reset();
    return own + m_unfiltered->FreeMemory();
}

void SR_TextureFiltered::SetSource(BM_Bitmap* source)
{
    if (source != m_source) {
        m_manager.ReturnMemory(UsedMemory());
        m_resized.reset();
    }
    SR_Texture::SetSource(source);
    m_unfiltered->SetSource(source);
}

bool SR_TextureFiltered::ReCreateBitmap()
{
    std::size_t const bytes = std::size_t(m_width) * m_height * 4;
    // Reserving can free other textures' bitmaps, so it comes before the source pointer is
    // fetched.
    m_manager.ReserveMemory(bytes);
    BM_UncompressedBitmap* source = m_unfiltered->GetUncompressedBitmap();
    if (!source)
        return false;
    try {
        auto resized = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(m_width, m_height);
        BM_Util::Resize(*source, m_width, m_height, *resized);
        m_resized = std::move(resized);
    } catch (std::exception const&) {
        return false;
    }
    // Booked only after success, so a failed resize leaves nothing to return.
    m_manager.AllocateMemory(m_resized->GetSize());
    return true;
}

void SR_TextureFiltered::SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out)
{
    if (!m_resized && !ReCreateBitmap()) {
        // Without a bitmap the whole span becomes opaque red, so the output is still filled.
        for (int i = 0; i < count; ++i)
            out[i] = {0.0f, 0.0f, 255.0f, 1.0f};
        return;
    }
    SR_PixelReader const source(m_resized.get());
    source.Visit([&](auto reader) {
        for (int i = 0; i < count; ++i)
            SR_Bilinear(uv[2 * i], uv[2 * i + 1], m_width, m_height, m_tiled).Sample(reader, out[i]);
    });
}
