#pragma once
// A texture sampled at the nearest texel of its source. Sources that are not
// uncompressed images of full grey range are converted once into an owned
// grey copy (booked with the manager) and stretched to 0..255.

#include "SR_PixelReader.h"
#include "SR_TextureBitMap.h"

class BM_UncompressedBitmap;

class SR_TextureUnfiltered : public SR_TextureBitMap
{
public:
    SR_TextureUnfiltered(SR_TextureManager& manager, SR_TextureKey const& key, BM_Bitmap* source, bool tiled);
    ~SR_TextureUnfiltered() override;

    Kind GetKind() const override { return kUnfiltered; }
    std::size_t FreeMemory() override;
    std::size_t UsedMemory() const override;
    void SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out) override;
    void SetSource(BM_Bitmap* source) override;

    // The image sampled, built on first use; null when the source cannot be
    // read.
    BM_UncompressedBitmap* GetUncompressedBitmap();
    SR_PixelReader const& GetReader() const { return m_reader; }

private:
    void DropConverted();

    SR_PixelReader m_reader;
    BM_UncompressedBitmap* m_uncompressed = nullptr; // the source, or an owned copy
};
