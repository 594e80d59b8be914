#pragma once
// Bitmaps of an SWF export: each bitmap is encoded once as a JPEG character.
// A bitmap with alpha is premultiplied over a width rounded up to a multiple
// of 4 and carries its alpha plane, zlib-compressed, in a DefineBitsJPEG3;
// others become a DefineBitsJPEG2. The encoder's stream is written once.

#include "VS_Matrix.h"

#include <map>
#include <vector>

class BM_Bitmap;
class FL_SizeReporter;
class flaMovie;

class FL_ExportBitmap
{
public:
    // m12: scene units to movie units, for the bitmaps' rectangles.
    FL_ExportBitmap(flaMovie& movie, unsigned jpegQuality, VS_Matrix const& m12,
                    FL_SizeReporter* sizeReporter);

    // The bitmap's character id, made on first use; -1 when it cannot be
    // encoded.
    int AddBitmapToMovie(BM_Bitmap const& bitmap, unsigned costCode);

    // The character's data: for JPEG3 the stream's length (32 bits, little
    // endian), the stream, the compressed alpha; for JPEG2 FF D9 FF D8 and the
    // stream. False when the bitmap cannot be encoded.
    static bool MakeJpegData(BM_Bitmap const& bitmap, unsigned quality, std::vector<unsigned char>& data,
                             bool& withAlpha);

    flaMovie& GetMovie() const { return m_movie; }
    unsigned GetJpegQuality() const { return m_jpegQuality; }
    VS_Matrix const& Get12FieldMatrix() const { return m_m12; }

private:
    flaMovie& m_movie;
    unsigned m_jpegQuality;
    VS_Matrix m_m12;
    FL_SizeReporter* m_sizeReporter;
    std::map<BM_Bitmap const*, int> m_ids;
};
