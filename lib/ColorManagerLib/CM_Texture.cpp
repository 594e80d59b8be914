/*
 * Keeps one texture value per style and leaves image and swatch work to CM_TextureData. The
 * getters check HasStyle before they fetch a value, so asking about an unknown style adds nothing.
 * The setters index m_values instead, so they work on a style that had no value before.
 */
#include "CM_Texture.h"

#include "CPersistentType.h"

namespace {
CPersistentType<CM_Texture> s_textureType("CM_Texture");
}

CM_Texture::CM_Texture() = default;

CM_Texture::CM_Texture(const CM_StyleId& style, const UT_String& name, const PL_FileSpec& file, bool tile)
    : CM_ColorVersion(name, CM_ColorId_t(), false)
{
    m_values.emplace(style, CM_TextureData(file, tile));
}

CM_Texture::CM_Texture(const CM_StyleId& style, const UT_String& name, BM_Bitmap* image, bool tile)
    : CM_ColorVersion(name, CM_ColorId_t(), false)
{
    m_values.emplace(style, CM_TextureData(image, tile));
}

// Passes the caller's id on with the keep flag set, unlike the two constructors above, which pass
// a default id without it.
CM_Texture::CM_Texture(const CM_StyleId& style, const UT_String& name, BM_Bitmap* image, bool tile,
                       const CM_ColorId_t& id)
    : CM_ColorVersion(name, id, true)
{
    m_values.emplace(style, CM_TextureData(image, tile));
}

CM_BaseColorObj* CM_Texture::NewCopy() const
{
    auto* copy = new CM_Texture();
    copy->m_name = m_name;
    // The id is reset rather than copied, so the copy does not pass for this entry.
    copy->m_id = CM_ColorId_t();
    copy->CopyAllVersion(*this);
    return copy;
}

BM_Bitmap* CM_Texture::GetBitmap(const CM_StyleId& style) const
{
    return HasStyle(style) ? GetVersion(style).GetBitmap() : nullptr;
}

bool CM_Texture::IsTile(const CM_StyleId& style) const
{
    return HasStyle(style) && GetVersion(style).IsTile();
}

CM_ShareTextureData::CanvasObjId CM_Texture::GetCanvasObjId(const CM_StyleId& style) const
{
    return HasStyle(style) ? GetVersion(style).GetCanvasId() : 0;
}

PL_Bitmap CM_Texture::GetDisplayBmp64x64(const CM_StyleId& style) const
{
    return HasStyle(style) ? GetVersion(style).GetDisplayBmp64x64() : PL_Bitmap();
}

PL_Bitmap CM_Texture::GetDisplayBmp16x16(const CM_StyleId& style) const
{
    return HasStyle(style) ? GetVersion(style).GetDisplayBmp16x16() : PL_Bitmap();
}

void CM_Texture::SetTiling(const CM_StyleId& style, bool tile)
{
    m_values[style].SetTiling(tile);
}

void CM_Texture::ChangeTexture(const CM_StyleId& style, const PL_FileSpec& file)
{
    m_values[style].ChangeTexture(file);
}

void CM_Texture::ModifyColor(const CM_StyleId& destination, const CM_StyleId& sourceStyle,
                             const CM_Texture& source)
{
    // Without a value in sourceStyle the destination stays as it was, and no value is created for
    // it.
    if (source.HasStyle(sourceStyle)) {
        // Taken by value before m_values is indexed, so the assignment does not depend on the
        // source's storage when source is this same texture.
        CM_TextureData value = source.GetVersion(sourceStyle);
        m_values[destination] = value;
    }
}
