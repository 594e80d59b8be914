// Feeds arbitrary bytes to the TGA decoder and to the bitmap record reader;
// the first byte chooses. An image that loads is expanded and written again,
// as drawing and saving do. Damaged input must end in BM_ImageError or
// DB_Exception: no crash, hang, leak or huge allocation.

#include "BM_ImageError.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_TgaCodec.h"
#include "BM_Util.h"
#include "BM_ZQVBitmap.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void DecodeTga(const std::uint8_t* data, std::size_t size)
{
    bool has32Bits = false;
    try {
        auto image = BM_TgaCodec::Decode(data, size, has32Bits);
        if (image)
            BM_TgaCodec::Encode(*image);
    } catch (const BM_ImageError&) {
        // The expected end of damaged input.
    }
}

void ReadBMImageRecord(const std::uint8_t* data, std::size_t size, int version)
{
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(buffer, false);
    store.SetFileVersion(version);
    BM_ZQVBitmap bitmap;
    try {
        bitmap.Load(store);
    } catch (const DB_Exception&) {
        return;
    }
    if (const auto* rle = dynamic_cast<const BM_RLECompressedGray8Bitmap*>(bitmap.GetBitmap())) {
        BM_PixelMap<BM_PixelGray8> expanded;
        BM_Util::Convert(expanded, *rle);
    }
    DB_MemFile file;
    CPersistentStore out(file, false);
    bitmap.Store(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Versions before and after the change of the colour layouts.
    const int version = (data[0] & 2) ? 57 : 31;
    if (data[0] & 1)
        ReadBMImageRecord(data + 1, size - 1, version);
    else
        DecodeTga(data + 1, size - 1);
    return 0;
}
