#pragma once
// Bitmaps of an SWF export: each bitmap is encoded once as a JPEG character.
// A bitmap with alpha is premultiplied over a width rounded up to a multiple
// of 4 and carries its alpha plane, zlib-compressed, in a DefineBitsJPEG3;
// others become a DefineBitsJPEG2. The encoder's stream is written once
// (JPEG2 data after its FF D9 FF D8 header).

#include "UT_String.h"
#include "VS_Matrix.h"

#include <map>
#include <vector>

class BM_Bitmap;
class FL_SizeReporter;
class GR_BitmapDrawingObj;
class flaColorXForm;
class flaFrame;
class flaGeometry;
class flaMatrix;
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
    // endian), the stream, the compressed alpha; for JPEG2 FF D9 FF D8 and
    // the stream. False when the bitmap cannot be encoded.
    static bool MakeJpegData(BM_Bitmap const& bitmap, unsigned quality, std::vector<unsigned char>& data,
                             bool& withAlpha);

    // The rectangle that shows a bitmap drawing, filled with its bitmap; an
    // image that cannot be encoded adds nothing.
    void ExportStroke(flaGeometry& shape, GR_BitmapDrawingObj const& drawing, unsigned costCode);
    // Places the drawing's shape (made once) at depth; a mask (maskCount above
    // 0) clips the next maskCount - 1 depths. False when the drawing shows
    // nothing (no image).
    bool ExportBitmap(flaFrame& frame, int depth, UT_String const& name, GR_BitmapDrawingObj const& drawing,
                      flaMatrix const& matrix, unsigned costParent, flaColorXForm const& colourTransform,
                      int maskCount);

    flaMovie& GetMovie() const { return m_movie; }
    unsigned GetJpegQuality() const { return m_jpegQuality; }
    VS_Matrix const& Get12FieldMatrix() const { return m_m12; }

private:
    flaMovie& m_movie;
    unsigned m_jpegQuality;
    VS_Matrix m_m12;
    FL_SizeReporter* m_sizeReporter;
    std::map<BM_Bitmap const*, int> m_ids;
    std::map<GR_BitmapDrawingObj const*, flaGeometry*> m_shapes;
};
