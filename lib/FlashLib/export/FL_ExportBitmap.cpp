#include "FL_ExportBitmap.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_StoredBitmap.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "flaBits.h"
#include "flaMovie.h"

#include <zlib.h>

#include <cstring>
#include <memory>

namespace {

// A copy of a 32-bit map over a width rounded up to 4, colour premultiplied
// by alpha; the added columns stay clear.
template <class Pixel> std::unique_ptr<BM_PixelMap<Pixel>> Premultiplied(BM_Bitmap const& source)
{
    auto const& map = static_cast<BM_PixelMap<Pixel> const&>(source);
    std::uint32_t const width = (source.GetWidth() + 3u) & ~3u;
    auto copy = std::make_unique<BM_PixelMap<Pixel>>(width, source.GetHeight());
    for (std::uint32_t y = 0; y < source.GetHeight(); ++y) {
        auto const* in =
            reinterpret_cast<Pixel const*>(const_cast<BM_PixelMap<Pixel>&>(map).GetPixelAddressAt(0, y));
        auto* out = reinterpret_cast<Pixel*>(copy->GetPixelAddressAt(0, y));
        for (std::uint32_t x = 0; x < source.GetWidth(); ++x) {
            Pixel p = in[x];
            unsigned const a = p.alpha + 1u;
            p.red = static_cast<unsigned char>((p.red * a + 128u) >> 8);
            p.green = static_cast<unsigned char>((p.green * a + 128u) >> 8);
            p.blue = static_cast<unsigned char>((p.blue * a + 128u) >> 8);
            out[x] = p;
        }
    }
    return copy;
}

template <class Pixel> std::vector<unsigned char> AlphaPlane(BM_PixelMap<Pixel> const& map)
{
    BM_PixelMap<BM_Pixel8> alpha(map.GetWidth(), map.GetHeight());
    BM_Util::GetAlpha(alpha, 0, 0, map.GetWidth(), map.GetHeight(), map, 0, 0);
    std::vector<unsigned char> plane(std::size_t(map.GetWidth()) * map.GetHeight());
    for (std::uint32_t y = 0; y < map.GetHeight(); ++y)
        std::memcpy(plane.data() + std::size_t(y) * map.GetWidth(), alpha.GetPixelAddressAt(0, y),
                    map.GetWidth());
    return plane;
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

FL_ExportBitmap::FL_ExportBitmap(flaMovie& movie, unsigned jpegQuality, VS_Matrix const& m12,
                                 FL_SizeReporter* sizeReporter)
    : m_movie(movie), m_jpegQuality(jpegQuality), m_m12(m12), m_sizeReporter(sizeReporter)
{
}

bool FL_ExportBitmap::MakeJpegData(BM_Bitmap const& bitmap, unsigned quality,
                                   std::vector<unsigned char>& data, bool& withAlpha)
{
    data.clear();
    withAlpha = false;
    std::unique_ptr<BM_Bitmap> premultiplied;
    std::vector<unsigned char> plane;
    unsigned const format = bitmap.GetPixelFormat();
    if (format == BM_PixelBgra32::kFormat) {
        auto copy = Premultiplied<BM_PixelBgra32>(bitmap);
        plane = AlphaPlane(*copy);
        premultiplied = std::move(copy);
    } else if (format == BM_PixelRgba32::kFormat) {
        auto copy = Premultiplied<BM_PixelRgba32>(bitmap);
        plane = AlphaPlane(*copy);
        premultiplied = std::move(copy);
    }
    BM_StoredBitmap stored("jpg");
    if (!BM_System::Store(premultiplied ? *premultiplied : bitmap, quality, stored) ||
        stored.GetBufferSize() == 0)
        return false;

    std::vector<unsigned char> packed;
    if (!plane.empty()) {
        // Sized by zlib's own bound: a plane that does not shrink still fits.
        uLongf packedSize = compressBound(static_cast<uLong>(plane.size()));
        packed.resize(packedSize);
        if (compress(packed.data(), &packedSize, plane.data(), static_cast<uLong>(plane.size())) == Z_OK)
            packed.resize(packedSize);
        else
            packed.clear();
    }
    unsigned char const* jpeg = stored.GetBuffer();
    std::uint32_t const jpegSize = stored.GetBufferSize();
    if (!packed.empty()) {
        withAlpha = true;
        data.reserve(4u + jpegSize + packed.size());
        PutU32(data, jpegSize);
        data.insert(data.end(), jpeg, jpeg + jpegSize);
        data.insert(data.end(), packed.begin(), packed.end());
    } else {
        data = {0xFF, 0xD9, 0xFF, 0xD8};
        data.insert(data.end(), jpeg, jpeg + jpegSize);
    }
    return true;
}

int FL_ExportBitmap::AddBitmapToMovie(BM_Bitmap const& bitmap, unsigned costCode)
{
    if (auto found = m_ids.find(&bitmap); found != m_ids.end())
        return found->second;
    std::vector<unsigned char> data;
    bool withAlpha = false;
    if (!MakeJpegData(bitmap, m_jpegQuality, data, withAlpha))
        return -1;
    int const id = m_movie.GetNewCharacterId();
    char* bytes = new char[data.size()];
    std::memcpy(bytes, data.data(), data.size());
    flaBitsJpegBase* character = nullptr;
    if (withAlpha)
        character = new flaBitsJpeg3(static_cast<unsigned>(id), bytes, static_cast<unsigned>(data.size()));
    else
        character = new flaBitsJpeg2(static_cast<unsigned>(id), bytes, static_cast<unsigned>(data.size()));
    character->SetCostCode(costCode);
    m_movie.AddJPEG(character);
    m_ids[&bitmap] = id;
    return id;
}
