#pragma once
// A texture sampled at the nearest texel of its source. Sources that are not
// uncompressed images of full grey range are converted once into an owned
// grey copy (booked with the manager) and stretched to 0..255.

#include "SR_PixelReader.h"
#include "SR_TextureBitMap.h"

#include <cstdint>
#include <vector>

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
    // A table of every texel's colour and word, made once an image for
    // sources of at most kMostTableTexels: a pixel then costs a lookup.
    bool HasTexelWords() override { return MakeTable(); }
    void SampleSpanWords(float const* uv, int count, SR_Colour* colours, std::uint32_t* words) override;
    void SetSource(BM_Bitmap* source) override;
    static constexpr std::size_t kMostTableTexels = 65536;

    // The image sampled, built on first use; null when the source cannot be
    // read.
    BM_UncompressedBitmap* GetUncompressedBitmap();
    SR_PixelReader const& GetReader() const { return m_reader; }

private:
    void DropConverted();
    void DropTable();
    // The table of this image, made when missing; false for sources too
    // large or unreadable.
    bool MakeTable();

    SR_PixelReader m_reader;
    BM_UncompressedBitmap* m_uncompressed = nullptr; // the source, or an owned copy
    struct TableTexel
    {
        SR_Colour colour;
        std::uint32_t word;
    };
    std::vector<TableTexel> m_table;
    std::uint64_t m_tableImage = 0; // the manager's image it was made in
};
