#pragma once
// The value of a texture in one style: a shared image and a tiling flag.
// Copies share the image.

#include "CM_ShareTextureData.h"
#include "UT_SharedPtr.h"

class CPersistentStore;

class CM_TextureData
{
public:
    CM_TextureData() = default;
    CM_TextureData(BM_Bitmap* image, bool tile);
    CM_TextureData(const PL_FileSpec& file, bool tile);

    void SetTiling(bool tile);
    bool IsTile() const { return m_tile; }
    // A new shared image read from the file; the flag stays.
    void ChangeTexture(const PL_FileSpec& file);
    // Null without an image.
    BM_Bitmap* GetBitmap() const { return m_image ? m_image->GetBitmap() : nullptr; }
    CM_ShareTextureData::CanvasObjId GetCanvasId() const { return m_image ? m_image->GetCanvasId() : 0; }
    const UT_SharedPtr<CM_ShareTextureData>& GetImage() const { return m_image; }

    UT_SharedPtr<CM_ShareTextureData> m_image;
    bool m_tile = false;
};

// u8 tile flag, then the image as a shared object.
CPersistentStore& operator<<(CPersistentStore& store, const CM_TextureData& value);
CPersistentStore& operator>>(CPersistentStore& store, CM_TextureData& value);
