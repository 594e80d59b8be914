#pragma once
// A texture over a source image: it may hold alpha when the source has more
// than 15 bits a pixel.

#include "BM_Bitmap.h"
#include "SR_Texture.h"

class SR_TextureBitMap : public SR_Texture
{
public:
    bool MayContainsAlpha() const override { return m_source && m_source->GetDepth() > 15; }

protected:
    using SR_Texture::SR_Texture;
};
