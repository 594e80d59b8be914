// Feeds arbitrary bytes to the image loader as the encoded image of a file
// or a stored image: the input's first line names the encoding (its
// extension: "png", "jpg", "bmp", ...), the rest is the file. An image that
// loads is stored again as a PNG. Damaged input must end in a null image:
// no crash, hang, leak or huge allocation.
//
// With CELVANE_FUZZ_SEEDS set, the seeds (small images of each pixel format
// the program writes and a picture like a rendered frame, in every encoding
// it writes) are written into that folder, and it exits.

#include "BM_StoredBitmap.h"
#include "BM_System.h"
#include "BM_TestImages.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

void WriteBMImageFileSeed(const std::string& folder, const std::string& extension, const std::string& name,
                          const BM_Bitmap& image)
{
    BM_StoredBitmap stored(extension.c_str());
    if (!BM_System::Store(image, 80, stored))
        return;
    std::ofstream out(folder + "/" + extension + "_" + name, std::ios::binary);
    out << extension << '\n';
    out.write(reinterpret_cast<const char*>(stored.GetBuffer()),
              static_cast<std::streamsize>(stored.GetBufferSize()));
}

// A picture like a rendered frame, 64 by 48: smooth gradients behind a
// disc whose edge fades into them, as antialiasing leaves it, with alpha.
BM_PixelMap<BM_PixelRgba32> MakeBMFrame()
{
    constexpr std::uint32_t kWidth = 64;
    constexpr std::uint32_t kHeight = 48;
    BM_PixelMap<BM_PixelRgba32> frame(kWidth, kHeight);
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<BM_PixelRgba32*>(frame.GetRow(y));
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const double dx = x - 30.5;
            const double dy = y - 22.5;
            const double inside = std::clamp(15.0 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            const double red = x * 4.0;
            const double blue = y * 5.0;
            row[x] = {static_cast<unsigned char>(red + (255 - red) * inside),
                      static_cast<unsigned char>(128 * (1 - inside) + 32 * inside),
                      static_cast<unsigned char>(blue * (1 - inside)),
                      static_cast<unsigned char>(255 - (x + y) % 32 * (1 - inside))};
        }
    }
    return frame;
}

void WriteBMImageFileSeeds(const std::string& folder)
{
    const auto frame = MakeBMFrame();
    const auto rgb = MakePattern<BM_PixelRgb24>(7, 5);
    const auto rgba = MakePattern<BM_PixelRgba32>(4, 9);
    const auto grey = MakePattern<BM_PixelGray8>(16, 3);
    for (const char* extension : {"png", "jpg", "bmp", "ppm", "pgm", "pbm", "xpm", "xbm", "tif", "webp",
                                  "ico", "gif", "wbmp", "icns"}) {
        WriteBMImageFileSeed(folder, extension, "rgb", rgb);
        WriteBMImageFileSeed(folder, extension, "rgba", rgba);
        WriteBMImageFileSeed(folder, extension, "grey", grey);
        WriteBMImageFileSeed(folder, extension, "frame", frame);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteBMImageFileSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, '\n', size < 9 ? size : 9));
    if (!end)
        return 0;
    const std::string extension(reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data));
    // The TGA decoder has a target of its own.
    if (extension.empty() || extension == "tga")
        return 0;
    const std::size_t count = size - static_cast<std::size_t>(end + 1 - data);
    BM_StoredBitmap stored(extension.c_str());
    stored.Allocate(static_cast<std::uint32_t>(count));
    stored.CopyBuffer(end + 1, static_cast<std::uint32_t>(count));
    for (unsigned bits : {0u, 24u}) {
        std::unique_ptr<BM_Bitmap> image(BM_System::Load(stored, bits));
        if (!image)
            return 0;
        BM_StoredBitmap again("png");
        BM_System::Store(*image, 80, again);
    }
    return 0;
}
