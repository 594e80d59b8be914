#pragma once
// A palette entry that fills with an image: per style, a shared image and a
// tiling flag.

#include "CM_ColorVersion.h"
#include "CM_TextureData.h"
#include "DB_PersistentTypeIds.h"

class CM_Texture : public CM_ColorVersion<CM_TextureData>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_Texture;

    // No values, empty name, all-ones id.
    CM_Texture();
    CM_Texture(const CM_StyleId& style, const UT_String& name, const PL_FileSpec& file, bool tile);
    CM_Texture(const CM_StyleId& style, const UT_String& name, BM_Bitmap* image, bool tile);
    CM_Texture(const CM_StyleId& style, const UT_String& name, BM_Bitmap* image, bool tile,
               const CM_ColorId_t& id);

    int GetKindOfColor() const override { return kTexture; }
    bool IsOpaque(const CM_StyleId&) const override { return false; }
    CM_BaseColorObj* NewCopy() const override;

    // Null, false, 0 or an empty bitmap for a style the texture lacks; a
    // style without a readable image shows the placeholder.
    BM_Bitmap* GetBitmap(const CM_StyleId& style) const;
    bool IsTile(const CM_StyleId& style) const;
    CM_ShareTextureData::CanvasObjId GetCanvasObjId(const CM_StyleId& style) const;
    // The swatches of the style's image (64 by 64, and 32 by 32).
    PL_Bitmap GetDisplayBmp64x64(const CM_StyleId& style) const;
    PL_Bitmap GetDisplayBmp16x16(const CM_StyleId& style) const;
    // A missing style gets a default value first.
    void SetTiling(const CM_StyleId& style, bool tile);
    void ChangeTexture(const CM_StyleId& style, const PL_FileSpec& file);
    // The destination value becomes the source's value in its style (sharing its image).
    void ModifyColor(const CM_StyleId& destination, const CM_StyleId& sourceStyle, const CM_Texture& source);
};
