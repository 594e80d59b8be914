#pragma once
// The value of a texture in one style: a shared image and a tiling flag.
// Copies share the image. A value read from a stream whose image reference
// resolved to nothing has no image; it shows the placeholder checkerboard.

#include "CM_ShareTextureData.h"
#include "PL_Bitmap.h"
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
    // Never null; see CM_ShareTextureData::GetBitmap.
    BM_Bitmap* GetBitmap() const { return Shown().GetBitmap(); }
    CM_ShareTextureData::CanvasObjId GetCanvasId() const { return Shown().GetCanvasId(); }
    // The 64 by 64 and 32 by 32 swatches, built on first use.
    PL_Bitmap GetDisplayBmp64x64() const { return Shown().GetDisplayBmp64x64(); }
    PL_Bitmap GetDisplayBmp16x16() const { return Shown().GetDisplayBmp16x16(); }
    // Empty when the value has no image.
    const UT_SharedPtr<CM_ShareTextureData>& GetImage() const { return m_image; }

    UT_SharedPtr<CM_ShareTextureData> m_image;
    bool m_tile = false;

private:
    // The image, or the placeholder without one.
    CM_ShareTextureData& Shown() const { return m_image ? *m_image : CM_ShareTextureData::GetPlaceholder(); }
};

// u8 tile flag, then the image as a shared object.
CPersistentStore& operator<<(CPersistentStore& store, const CM_TextureData& value);
CPersistentStore& operator>>(CPersistentStore& store, CM_TextureData& value);
