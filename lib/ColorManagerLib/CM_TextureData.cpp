/*
 * Pairs a tiling flag with a shared image and passes each change of the flag on to that image.
 * Copies share the image but hold their own m_tile, so the image follows whichever value set it
 * last.
 */
#include "CM_TextureData.h"

#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"

CM_TextureData::CM_TextureData(BM_Bitmap* image, bool tile)
    : m_image(new CM_ShareTextureData(image)), m_tile(tile)
{
    m_image->SetTile(tile);
}

CM_TextureData::CM_TextureData(const PL_FileSpec& file, bool tile)
    : m_image(new CM_ShareTextureData(file)), m_tile(tile)
{
    m_image->SetTile(tile);
}

void CM_TextureData::SetTiling(bool tile)
{
    m_tile = tile;
    if (m_image)
        m_image->SetTile(tile);
}

void CM_TextureData::ChangeTexture(const PL_FileSpec& file)
{
    // Replaces this value's reference only; copies made earlier go on showing the old image.
    m_image = new CM_ShareTextureData(file);
    // A new image starts untiled, so the kept flag has to be handed over.
    m_image->SetTile(m_tile);
}

CPersistentStore& operator<<(CPersistentStore& store, const CM_TextureData& value)
{
    return store << static_cast<unsigned char>(value.m_tile ? 1 : 0) << value.m_image;
}

CPersistentStore& operator>>(CPersistentStore& store, CM_TextureData& value)
{
    unsigned char tile = 0;
    store >> tile >> value.m_image;
    value.m_tile = tile != 0;
    if (value.m_image)
        value.m_image->SetTile(value.m_tile);
    return store;
}
