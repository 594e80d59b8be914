#pragma once
// The bitmap vectorizer: turns bitmaps into outlines with the bitmap tracer.
// The preview form shows one bitmap for the import and vectorize dialog; the
// import form makes one drawing of filled outlines per image, each in a new
// cell from the position on, filled with one new entry of a palette of its
// own (black, or the image as a texture), the whole import one undo step.

#include "AS_CellIterator.h"
#include "IVectorizedBitmapProvider.h"
#include "PL_FileSpec.h"

#include <memory>
#include <vector>

class BM_Bitmap;
class CAnimationSetObj;
class GR_StrokeData;
class GR_VectorDrawingObj;
class IM_ColorPalette;
template <class T> class BM_PixelMap;
struct BM_Pixel1;
struct BM_PixelGray8;

class IM_BmpVectorize : public IVectorizedBitmapProvider
{
public:
    enum eVectorizationType { eBlackAndWhite = 0, eWithTexture = 1 };
    enum eFilter : unsigned { kNoFilter = 1, kMean5 = 2, kMean9 = 4, kHighPass = 32, kSharpening = 128 };

    // The preview form, for the cells where the result would go.
    IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project);
    // The import forms: copies of the images, or the images of the files
    // (one that cannot be read is skipped). The textured kind thresholds at
    // 254 whatever it is given.
    IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project,
                    const std::vector<const BM_Bitmap*>& images, unsigned char threshold, unsigned filterMask,
                    eVectorizationType kind);
    IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project,
                    const std::vector<PL_FileSpec>& files, unsigned char threshold, unsigned filterMask,
                    eVectorizationType kind);
    ~IM_BmpVectorize() override;
    IM_BmpVectorize(const IM_BmpVectorize&) = delete;
    IM_BmpVectorize& operator=(const IM_BmpVectorize&) = delete;

    // Imports every image into a new cell of the position's element, from
    // its frame on; always true. One undo step when something came in; none,
    // and no palette, otherwise. A cancel through the progress window stops
    // before the next image.
    bool VectorizeBmp();
    int GetImportedCount() const { return m_imported; }
    // Where the position's next cell goes.
    const AS_CellIterator& GetPosition() const { return m_position; }

    // The filters of the mask in the order they apply: 2, 4, 32, 128, 1.
    static std::vector<unsigned> CreateFilterList(unsigned mask);
    // One filter's 3 x 3 kernel from source into target (grey maps of one
    // size): each result stands at the top-left of its window, clamped to
    // 0..255; the last two rows and columns keep what target held.
    static void Convolution(unsigned filter, const BM_PixelMap<BM_PixelGray8>& source,
                            BM_PixelMap<BM_PixelGray8>& target);

    void Init(const BM_Bitmap* bitmap) override;
    bool GetPreview(QPixmap& picture, UT_Rect area, unsigned char threshold, unsigned filter, unsigned type,
                    GUT_ProgressWnd* progress) override;

private:
    bool Prepare(const BM_Bitmap& image);
    bool MakeFill(const BM_Bitmap& image, bool announce);
    void Vectorize();
    // A new drawing of one vectorization layer holding the strokes.
    GR_VectorDrawingObj* BuildDrawing() const;
    void InsertIntoCell();

    const BM_Bitmap* m_bitmap = nullptr;
    AS_CellIterator m_position;
    CAnimationSetObj* m_project = nullptr;
    unsigned char m_threshold = 127;
    unsigned m_filterMask = 0;
    eVectorizationType m_kind = eBlackAndWhite;
    std::vector<std::unique_ptr<BM_Bitmap>> m_images;
    std::unique_ptr<BM_PixelMap<BM_Pixel1>> m_bits;
    std::vector<std::unique_ptr<GR_StrokeData>> m_strokes;
    std::unique_ptr<IM_ColorPalette> m_palette;
    std::unique_ptr<class CColorList> m_colours;
    double m_pixelScale = 1.0;
    int m_imported = 0;
};
