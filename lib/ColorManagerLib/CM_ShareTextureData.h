#pragma once
// The image of a texture, shared by every value (of any style, entry or undo
// record) that shows it and written once per stream.

#include "BM_ZQVBitmap.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "UT_ShareBase.h"

#include <cstdint>

class BM_Bitmap;
class PL_FileSpec;

class CM_ShareTextureData : public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_ShareTextureData;
    using CanvasObjId = std::uint64_t;

    // No image.
    CM_ShareTextureData();
    // Takes the bitmap.
    explicit CM_ShareTextureData(BM_Bitmap* image);
    // Reads the file; one that cannot be read gives a red and transparent
    // checkerboard instead.
    explicit CM_ShareTextureData(const PL_FileSpec& file);
    ~CM_ShareTextureData() override;

    // The persistent bitmap record alone.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // Without a canvas the flag is only recorded.
    void SetTile(bool tile) { m_tile = tile; }
    bool IsTile() const { return m_tile; }
    BM_Bitmap* GetBitmap() const { return m_image.GetBitmap(); }
    const BM_ZQVBitmap& GetImage() const { return m_image; }
    CanvasObjId GetCanvasId() const { return m_canvasObjId; }

    // The 32 by 32 image shown when a texture file cannot be read.
    static BM_Bitmap* MakePlaceholder();

private:
    BM_ZQVBitmap m_image;
    CanvasObjId m_canvasObjId;
    bool m_tile = false;
};
