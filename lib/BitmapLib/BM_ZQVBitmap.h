#pragma once
// The image of a bitmap drawing or of a shared texture: one owned image,
// stored as a record of the object stream (persistent type 401) and as a TGA
// file, with an optional hook told of every change.
//
// Record: size (u32, 0 = no image and nothing follows), width, height, depth
// (i32), for depth 8 a run-length flag (i32), size bytes of rows, an end flag
// (bool). Rows are RGB 24-bit (padded to 4 bytes), RGBA 32-bit, grey 8-bit,
// or run-length grey rows followed by annotation blocks; files of version 31
// and below hold BGR 24-bit and ARGB 32-bit rows.

#include "BM_Bitmap.h"
#include "BM_ZQVBitmapHook.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"

#include <cstdint>

class PL_FileSpec;

class BM_ZQVBitmap : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kBM_ZQVBitmap;
    // The last stream version whose rows are BGR and ARGB.
    static constexpr int kLastBgrVersion = 31;

    BM_ZQVBitmap() = default;
    explicit BM_ZQVBitmap(BM_Bitmap* image) : m_bitmap(image) {}
    BM_ZQVBitmap(const BM_ZQVBitmap&) = delete;
    BM_ZQVBitmap& operator=(const BM_ZQVBitmap&) = delete;

    // A record of size 0 empties the bitmap. A record whose size does not
    // match its width, height and depth, or of another depth, or a run-length
    // image of more than 8192 x 8192 pixels, or an image of more pixels than
    // the limit, raises DB_Exception and keeps the current image.
    void Load(CPersistentStore& store) override;
    // The most pixels a record may declare; 0, the default, sets none.
    void SetPixelLimit(std::uint64_t pixels) { m_pixelLimit = pixels; }
    void Store(CPersistentStore& store) const override;
    ~BM_ZQVBitmap() override;
    virtual void NotifyChange();

    // Takes ownership of image (the current one is deleted unless it is the
    // same), then notifies.
    void Assign(BM_Bitmap* image);
    BM_Bitmap* GetBitmap() const { return m_bitmap; }
    std::uint32_t GetSize() const { return m_bitmap ? m_bitmap->GetSize() : 0; }
    std::uint32_t GetWidth() const { return m_bitmap ? m_bitmap->GetWidth() : 0; }
    std::uint32_t GetHeight() const { return m_bitmap ? m_bitmap->GetHeight() : 0; }

    // Reads an image file; false, image kept, when it cannot be read.
    bool Load(const PL_FileSpec& file);
    // Writes the image as a TGA file; false without an image or on failure.
    bool Save(const PL_FileSpec& file) const;

    // Takes ownership of the hook (the previous one is deleted).
    void SetHook(BM_ZQVBitmapHook* hook);
    BM_ZQVBitmapHook* GetHook() const { return m_hook; }

private:
    BM_Bitmap* m_bitmap = nullptr;
    BM_ZQVBitmapHook* m_hook = nullptr;
    std::uint64_t m_pixelLimit = 0;
};
