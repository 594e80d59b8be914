#pragma once
// Bitmaps of bitmap fills as textures: JPEG characters, with their alpha
// plane when they carry one. Lossless bitmaps give none.

#include "CM_ColorId_t.h"
#include "CM_StyleId.h"
#include "UT_String.h"

class BM_Bitmap;
class CM_Texture;
class flaMovie;

class FL_FlashImportBitmap
{
public:
    // A tiled texture with a new id, or none.
    static CM_Texture* ImportBitmap(flaMovie const& movie, int bitmapId, const UT_String& name,
                                    const CM_StyleId& style);
    // A texture that is not tiled and carries the given id, or none.
    static CM_Texture* ImportBitmap(flaMovie const& movie, int bitmapId, const UT_String& name,
                                    const CM_StyleId& style, const CM_ColorId_t& id);
    // The decoded JPEG character, straight (not premultiplied) when it has
    // alpha; none when there is no such JPEG or it does not decode.
    static BM_Bitmap* ImportJpeg(flaMovie const& movie, int bitmapId);
    // Undoes the premultiplication of one RGBA pixel, keeping its hue when
    // a colour would pass 255.
    static void Unpremultiply(unsigned char* rgba);
};
