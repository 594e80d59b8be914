#pragma once
// A texture prefiltered once to about one texel per screen pixel: the
// source (through the unfiltered texture of the same key) resized to a
// target size, then sampled bilinearly. The resized copy is booked with the
// manager and freed under memory pressure.

#include "BM_PixelMap.h"
#include "SR_TextureBitMap.h"

#include <cstdint>
#include <memory>

class SR_TextureUnfiltered;

class SR_TextureFiltered : public SR_TextureBitMap
{
public:
    // Holds a reference on the unfiltered texture.
    SR_TextureFiltered(SR_TextureManager& manager, SR_TextureKey const& key, BM_Bitmap* source, bool tiled,
                       SR_TextureUnfiltered* unfiltered, std::uint32_t width, std::uint32_t height);
    ~SR_TextureFiltered() override;

    Kind GetKind() const override { return kFiltered; }
    std::size_t FreeMemory() override;
    std::size_t UsedMemory() const override;
    // Opaque red when the resized copy cannot be made.
    void SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out) override;
    void SetSource(BM_Bitmap* source) override;

    std::uint32_t GetTargetWidth() const { return m_width; }
    std::uint32_t GetTargetHeight() const { return m_height; }
    bool HasResizedBitmap() const { return m_resized != nullptr; }
    // Makes the resized copy; false when it cannot be made.
    bool ReCreateBitmap();

private:
    SR_TextureUnfiltered* m_unfiltered; // referenced
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> m_resized;
};
