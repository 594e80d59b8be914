/*
 * Turns bitmap drawings into SWF characters and places them in frames. ExportBitmap is the way in:
 * on the first use of a drawing it has ExportStroke build a rectangle filled with the image, which
 * in turn has AddBitmapToMovie store the JPEG data made by MakeJpegData. Two caches keyed by
 * address, m_ids for images and m_shapes for drawings, let later uses share the same characters,
 * so those objects must stay alive and unchanged while the exporter is in use.
 */
#include "FL_ExportBitmap.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_StoredBitmap.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "BM_ZQVBitmap.h"
#include "FL_SizeReporter.h"
#include "GR_BitmapDrawingObj.h"
#include "GR_Box2d.h"
#include "flaBits.h"
#include "flaCharacterInfo.h"
#include "flaFrame.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaStroke.h"
#include "flaStyle.h"
#include "flaSubGeometry.h"

#include <zlib.h>

#include <cstring>
#include <iterator>
#include <memory>

namespace {

// A copy of a 32-bit map over a width rounded up to 4, colour premultiplied
// by alpha; the added columns stay clear.
template <class Pixel> std::unique_ptr<BM_PixelMap<Pixel>> Premultiplied(BM_Bitmap const& source)
{
    // The cast is unchecked: the caller must have matched Pixel to the bitmap's format, as
    // MakeJpegData does.
    auto const& map = static_cast<BM_PixelMap<Pixel> const&>(source);
    // A width of 5 becomes 8, and 8 stays 8.
    std::uint32_t const width = (source.GetWidth() + 3u) & ~3u;
    auto copy = std::make_unique<BM_PixelMap<Pixel>>(width, source.GetHeight());
    for (std::uint32_t y = 0; y < source.GetHeight(); ++y) {
        auto const* in =
            reinterpret_cast<Pixel const*>(const_cast<BM_PixelMap<Pixel>&>(map).GetPixelAddressAt(0, y));
        auto* out = reinterpret_cast<Pixel*>(copy->GetPixelAddressAt(0, y));
        for (std::uint32_t x = 0; x < source.GetWidth(); ++x) {
            Pixel p = in[x];
            // Adding 1 lets the shift by 8 stand in for a division by 255. Alpha 255 multiplies by
            // 256 and leaves the colour exact; alpha 127 turns 200 into (200 * 128 + 128) >> 8 =
            // 100.
            unsigned const a = p.alpha + 1u;
            p.red = static_cast<unsigned char>((p.red * a + 128u) >> 8);
            p.green = static_cast<unsigned char>((p.green * a + 128u) >> 8);
            p.blue = static_cast<unsigned char>((p.blue * a + 128u) >> 8);
            out[x] = p;
        }
    }
    return copy;
}

// Copies row by row through each row's address, so the plane holds exactly width times height
// bytes whatever the spacing of the map's rows. It must be given the widened copy, because the
// alpha has to match the JPEG's dimensions.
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

// Writes the low byte first on any machine: 0x0102 becomes 02 01 00 00.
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

// Only the two 32-bit formats yield an alpha plane; other bitmaps are stored as they are. On
// failure it returns false with data empty and withAlpha false.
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
        // compress takes packedSize as the room available and sets it to the bytes used, hence the
        // second resize. If it fails, the empty vector selects the layout without alpha below.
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
        // The length comes first so that a reader can find where the alpha begins: a JPEG of 1000
        // bytes with 50 bytes of packed alpha makes 1054 bytes.
        data.reserve(4u + jpegSize + packed.size());
        PutU32(data, jpegSize);
        data.insert(data.end(), jpeg, jpeg + jpegSize);
        data.insert(data.end(), packed.begin(), packed.end());
    } else {
        // The stream once, after the FF D9 FF D8 header that JPEG2 data
        // carries by the format's old habit; readers skip it.
        static constexpr unsigned char kJpeg2Header[4] = {0xFF, 0xD9, 0xFF, 0xD8};
        data.assign(std::begin(kJpeg2Header), std::end(kJpeg2Header));
        data.insert(data.end(), jpeg, jpeg + jpegSize);
    }
    return true;
}

// Returns the character id, or -1 if the image could not be encoded. A failure is not cached, so a
// later call tries again. The cost code of the first caller stays with a shared image.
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

namespace {

// Treats the point as a row vector with z = 0, so the translation sits in elements 12 and 13. The
// division by w matters only for a matrix with perspective; w must not be 0.
flaPoint MapPoint(VS_Matrix const& m, double x, double y)
{
    double const w = x * m[3] + y * m[7] + m[15];
    return {static_cast<float>((x * m[0] + y * m[4] + m[12]) / w),
            static_cast<float>((x * m[1] + y * m[5] + m[13]) / w)};
}

} // namespace

// Reports failure by leaving the shape without groups, which ExportBitmap tests for. This happens
// with no image, an empty box or a failed encoding.
void FL_ExportBitmap::ExportStroke(flaGeometry& shape, GR_BitmapDrawingObj const& drawing, unsigned costCode)
{
    BM_Bitmap const* image = drawing.GetBitmap() ? drawing.GetBitmap()->GetBitmap() : nullptr;
    GR_Box2d const box = drawing.GetWorldBBox();
    if (!image || image->GetWidth() == 0 || box.IsEmpty())
        return;
    int const id = AddBitmapToMovie(*image, costCode);
    if (id < 0)
        return;
    double const x0 = box.GetMin().x, y0 = box.GetMin().y, x1 = box.GetMax().x, y1 = box.GetMax().y;
    // Five points for four corners: the first is repeated to close the outline.
    auto* stroke = new flaStroke;
    for (auto [x, y] :
         {std::pair{x1, y1}, std::pair{x1, y0}, std::pair{x0, y0}, std::pair{x0, y1}, std::pair{x1, y1}})
        stroke->push_back(MapPoint(m_m12, x, y));
    int frameWidth = 0, frameHeight = 0;
    m_movie.GetFrameSize(frameWidth, frameHeight);
    // A bitmap fill maps image pixels to twips, 20 to a pixel. With a frame 640 wide and a
    // 500-pixel image across a box 2500 wide, the scale is 20 * 640 * 5 / 5000 = 12.8. The widths
    // alone set it for both axes.
    float const scale = static_cast<float>(20.0 * frameWidth * (box.GetWidth() / image->GetWidth()) / 5000.0);
    // The image starts at the corner with the smallest x and largest y, mapped like the outline so
    // that fill and edge line up.
    flaPoint const origin = MapPoint(m_m12, x0, y1);
    flaSubGeometry* group = shape.AddChildGeometry();
    flaColor* fill =
        group->CreateBitmapColour(false, id, flaMatrix(scale, 0, 0, scale, origin.x, origin.y), 0);
    group->AddStroke(stroke, new flaStyle{1, nullptr, fill, nullptr});
}

// Returns false when the drawing gives nothing to show. The name and costParent count only on the
// first call for a drawing, but every successful call adds a placement of its own.
bool FL_ExportBitmap::ExportBitmap(flaFrame& frame, int depth, UT_String const& name,
                                   GR_BitmapDrawingObj const& drawing, flaMatrix const& matrix,
                                   unsigned costParent, flaColorXForm const& colourTransform, int maskCount)
{
    auto found = m_shapes.find(&drawing);
    if (found == m_shapes.end()) {
        unsigned const item = m_sizeReporter ? m_sizeReporter->AddItem(name, costParent) : 0;
        auto shape = std::make_unique<flaGeometry>(m_movie.GetNewCharacterId());
        shape->SetCostCode(item);
        ExportStroke(*shape, drawing, item);
        flaGeometry* kept = nullptr;
        // The movie receives only a shape with content; otherwise the unique_ptr frees it. The
        // null is cached too, so an empty drawing is not tried again.
        if (!shape->GetGroups().empty()) {
            kept = shape.release();
            m_movie.AddNewCharacter(kept);
        }
        found = m_shapes.emplace(&drawing, kept).first;
    }
    if (!found->second)
        return false;
    flaCharacterInfo info(found->second, depth, matrix, -1);
    info.SetColorTransform(colourTransform);
    // maskCount includes the mask's own depth: at depth 4 a count of 3 gives clip depth 6, so
    // depths 5 and 6 are clipped.
    if (maskCount > 0)
        info.SetClipDepth(depth + maskCount - 1);
    frame.PlaceNewCharacterInFrame(info);
    return true;
}
