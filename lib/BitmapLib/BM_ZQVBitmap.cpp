#include "BM_ZQVBitmap.h"

#include "BM_ConversionKernels.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_Exception.h"
#include "PL_FileSpec.h"

#include <memory>

static CPersistentType<BM_ZQVBitmap> s_zqvBitmapType("BM_ZQVBitmap");

namespace {

// The most pixels a run-length image of a record may have (8192 x 8192).
constexpr std::uint64_t kMaxRunLengthPixels = std::uint64_t(1) << 26;

// The image as rows of T with the standard row bytes: the map itself when it
// already is one, else a converted copy kept in holder.
template <class T>
const BM_PixelMap<T>* StandardRows(const BM_Bitmap& image, std::unique_ptr<BM_Bitmap>& holder)
{
    const auto* map = dynamic_cast<const BM_PixelMap<T>*>(&image);
    if (map != nullptr && map->GetRowBytes() == BM_PixelMap<T>::ComputeRowBytes(map->GetWidth()))
        return map;
    auto converted = std::make_unique<BM_PixelMap<T>>();
    if (map != nullptr)
        Sg_Convert(*converted, *map); // the walk lays the rows out afresh
    else if (!BM_Util::Convert(*converted, image))
        return nullptr;
    holder = std::move(converted);
    return static_cast<const BM_PixelMap<T>*>(holder.get());
}

template <class T>
void WriteRows(CPersistentStore& store, const BM_PixelMap<T>& map, int depth, const int* runLength)
{
    const std::uint32_t size = BM_PixelMap<T>::ComputeImageSize(map.GetWidth(), map.GetHeight());
    store << size;
    if (size == 0)
        return;
    store << static_cast<int>(map.GetWidth()) << static_cast<int>(map.GetHeight()) << depth;
    if (runLength != nullptr)
        store << *runLength;
    store.StoreBuffer(map.GetBuffer(), size);
    store << false;
}

// The byte count of width x height rows of T, or 0 when it does not fit.
template <class T> std::uint64_t RowsSize(std::uint32_t width, std::uint32_t height)
{
    const std::uint64_t rows = BM_PixelMap<T>::ComputeRowBytes(width) * std::uint64_t(height);
    return rows > BM_Bitmap::kMaxBufferSize ? 0 : rows;
}

template <class T>
BM_Bitmap* WrapRows(std::unique_ptr<unsigned char[]>& buffer, std::uint32_t width, std::uint32_t height)
{
    auto* map = new BM_PixelMap<T>(buffer.get(), width, height, true);
    buffer.release();
    return map;
}

} // namespace

BM_ZQVBitmap::~BM_ZQVBitmap()
{
    delete m_bitmap;
    delete m_hook;
}

void BM_ZQVBitmap::NotifyChange()
{
    if (m_hook != nullptr)
        m_hook->NotifyChange();
}

void BM_ZQVBitmap::Assign(BM_Bitmap* image)
{
    if (image != m_bitmap) {
        delete m_bitmap;
        m_bitmap = image;
    }
    NotifyChange();
}

void BM_ZQVBitmap::SetHook(BM_ZQVBitmapHook* hook)
{
    if (hook != m_hook)
        delete m_hook;
    m_hook = hook;
}

bool BM_ZQVBitmap::Load(const PL_FileSpec& file)
{
    BM_Bitmap* image = BM_System::Load(file, 0);
    if (image == nullptr)
        return false;
    delete m_bitmap;
    m_bitmap = image;
    NotifyChange();
    return true;
}

bool BM_ZQVBitmap::Save(const PL_FileSpec& file) const
{
    return m_bitmap != nullptr && BM_System::Save(file, *m_bitmap, "tga", 0);
}

void BM_ZQVBitmap::Store(CPersistentStore& store) const
{
    std::unique_ptr<BM_Bitmap> holder;
    const BM_Bitmap* image = m_bitmap;
    if (image == nullptr || image->GetSize() == 0 || image->GetWidth() == 0 || image->GetHeight() == 0) {
        store << 0u;
        return;
    }
    const int plain = 0, runs = 1;
    const unsigned depth = image->GetDepth();
    // Rows the record cannot hold (a 1-bit or run-length image of a few bytes
    // can stand for more than 4 GB of them) fail the save with a message,
    // before any conversion tries to allocate them.
    const std::uint32_t w = image->GetWidth(), h = image->GetHeight();
    const bool grey = depth <= 8 || dynamic_cast<const BM_RLECompressedGray8Bitmap*>(image) != nullptr;
    const std::uint64_t rows = depth == 24 ? RowsSize<BM_PixelRgb24>(w, h)
                               : grey      ? RowsSize<BM_PixelGray8>(w, h)
                                           : RowsSize<BM_PixelRgba32>(w, h);
    if (rows == 0)
        throw DB_Exception(
            UT_String(QString("An image of %1 x %2 pixels is too large to save").arg(w).arg(h)));
    if (const auto* rle = dynamic_cast<const BM_RLECompressedGray8Bitmap*>(image)) {
        // Written afresh so that its rows follow one another, as the reader expects.
        BM_PixelMap<BM_PixelGray8> expanded;
        BM_Util::Convert(expanded, *rle);
        const std::unique_ptr<BM_RLECompressedGray8Bitmap> encoded(
            BM_RLECompressedGray8Bitmap::Encode(expanded));
        store << encoded->GetSize() << static_cast<int>(encoded->GetWidth())
              << static_cast<int>(encoded->GetHeight()) << 8 << runs;
        store.StoreBuffer(encoded->GetBuffer(), encoded->GetSize());
        store << false;
        return;
    }
    const BM_PixelMap<BM_PixelRgb24>* rgb =
        depth == 24 ? StandardRows<BM_PixelRgb24>(*image, holder) : nullptr;
    if (rgb != nullptr)
        return WriteRows(store, *rgb, 24, nullptr);
    // 8-bit and sub-byte images as grey; 16-bit and 32-bit colour with alpha.
    if (depth <= 8) {
        if (const auto* grey = StandardRows<BM_PixelGray8>(*image, holder))
            return WriteRows(store, *grey, 8, &plain);
    } else if (const auto* rgba = StandardRows<BM_PixelRgba32>(*image, holder)) {
        return WriteRows(store, *rgba, 32, nullptr);
    }
    store << 0u; // a pixel type no record can hold
}

void BM_ZQVBitmap::Load(CPersistentStore& store)
{
    unsigned int size = 0;
    store >> size;
    if (size == 0) {
        Assign(nullptr);
        return;
    }
    int width = 0, height = 0, depth = 0, runLength = 0;
    store >> width >> height >> depth;
    if (depth == 8)
        store >> runLength;
    if (width <= 0 || height <= 0 || size > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    const bool old = store.GetFileVersion() <= kLastBgrVersion;

    const bool runs = depth == 8 && runLength == 1;
    std::uint64_t expected = 0;
    if (depth == 24)
        expected = RowsSize<BM_PixelRgb24>(w, h);
    else if (depth == 32)
        expected = RowsSize<BM_PixelRgba32>(w, h);
    else if (depth == 8 && runLength == 0)
        expected = RowsSize<BM_PixelGray8>(w, h);
    // Run-length rows are checked as they are taken over. A few bytes of runs
    // can claim any size, and drawing and saving expand them: their pixels
    // are bounded too.
    if (!runs && (expected == 0 || expected != size))
        store.ThrowUnexpectedData();
    if (runs && std::uint64_t(w) * h > kMaxRunLengthPixels)
        store.ThrowUnexpectedData();
    if (m_pixelLimit != 0 && std::uint64_t(w) * h > m_pixelLimit)
        store.ThrowUnexpectedData();

    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    store.LoadBuffer(buffer.get(), size);
    bool endFlag = false;
    store >> endFlag;

    BM_Bitmap* image = nullptr;
    if (depth == 24) {
        image = old ? WrapRows<BM_PixelBgr24>(buffer, w, h) : WrapRows<BM_PixelRgb24>(buffer, w, h);
    } else if (depth == 32) {
        image = old ? WrapRows<BM_PixelArgb32>(buffer, w, h) : WrapRows<BM_PixelRgba32>(buffer, w, h);
    } else if (!runs) {
        image = WrapRows<BM_PixelGray8>(buffer, w, h);
    } else {
        auto rle = std::make_unique<BM_RLECompressedGray8Bitmap>();
        if (!rle->Adopt(buffer.get(), size, w, h))
            store.ThrowUnexpectedData();
        buffer.release();
        image = rle.release();
    }
    Assign(image);
}
