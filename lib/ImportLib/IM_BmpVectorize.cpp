/*
 * Traces bitmaps into vector drawings, either importing them into successive frames of one column
 * as a single undo step or rendering one of them as a preview. For each image MakeFill puts its
 * colour or texture into a palette, Prepare turns it into a one-bit picture in m_bits, Vectorize
 * traces that into m_strokes, and BuildDrawing copies the strokes into a new drawing. The stages
 * pass their results through members, so they must run in this order. Drawings are 5000 units wide
 * whatever the size of the image.
 */
#include "IM_BmpVectorize.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "CAnimationSetObj.h"
#include "CColorList.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_BezierPath2dFitter.h"
#include "GR_BezierPath2dOperator.h"
#include "GR_Bitmap2Vector.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_Matrix2x3.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GUT_ProgressWnd.h"
#include "IM_ColorPalette.h"
#include "IM_DrawingFactoryImpl.h"
#include "MMX_RenderUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "VS_RGBA.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The 3 x 3 kernels, rows from the top; null for no filter.
const float* VectorizeKernel(unsigned filter)
{
    // The weights of each kernel add up to 1, for sharpening (37 - 32 + 4) / 9, so an even area
    // keeps its grey level. The arrays are static because a pointer to them is returned.
    static constexpr float kMean9Kernel[9] = {1.0f / 9, 1.0f / 9, 1.0f / 9, 1.0f / 9, 1.0f / 9,
                                              1.0f / 9, 1.0f / 9, 1.0f / 9, 1.0f / 9};
    static constexpr float kMean5Kernel[9] = {0, 0.2f, 0, 0.2f, 0.2f, 0.2f, 0, 0.2f, 0};
    static constexpr float kHighPassKernel[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    static constexpr float kSharpeningKernel[9] = {1.0f / 9,  -8.0f / 9, 1.0f / 9,  -8.0f / 9, 37.0f / 9,
                                                   -8.0f / 9, 1.0f / 9,  -8.0f / 9, 1.0f / 9};
    switch (filter) {
    case IM_BmpVectorize::kMean5:
        return kMean5Kernel;
    case IM_BmpVectorize::kMean9:
        return kMean9Kernel;
    case IM_BmpVectorize::kHighPass:
        return kHighPassKernel;
    case IM_BmpVectorize::kSharpening:
        return kSharpeningKernel;
    default:
        return nullptr;
    }
}

// The kernel over rows of w x h grey bytes, each sum at its window's top-left.
void VectorizeConvolve(const float* kernel, const unsigned char* source, unsigned char* target, int w, int h,
                       std::size_t sourceRow, std::size_t targetRow)
{
    // Only whole windows are summed. In a 5 x 5 picture the results fill columns and rows 0 to 2,
    // and the last two of each keep what the target held before. A picture under 3 pixels in
    // either direction is left alone.
    for (int y = 0; y + 2 < h; ++y)
        for (int x = 0; x + 2 < w; ++x) {
            float sum = 0.0f;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    sum += kernel[j * 3 + i] *
                           float(source[std::size_t(y + j) * sourceRow + std::size_t(x + i)]);
            // Clamped before the cast, as a float outside the byte range has no defined
            // conversion: the high-pass kernel can reach 5 * 255 = 1275 or -1020. Fractions are
            // cut off, so 99.9 becomes 99.
            target[std::size_t(y) * targetRow + std::size_t(x)] = sum < 0.0f ? 0
                                                                  : sum > 255.0f
                                                                      ? 255
                                                                      : static_cast<unsigned char>(sum);
        }
}

} // namespace

// The other constructors delegate to this one, so m_colours exists in all cases. Without images
// VectorizeBmp does nothing, but GetPreview works once Init has given a bitmap.
IM_BmpVectorize::IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project)
    : m_position(cells), m_project(project), m_colours(std::make_unique<CColorList>())
{
}

IM_BmpVectorize::IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project,
                                 const std::vector<const BM_Bitmap*>& images, unsigned char threshold,
                                 unsigned filterMask, eVectorizationType kind)
    : IM_BmpVectorize(cells, project)
{
    // The caller's threshold is ignored for textures. Prepare then fills the grey picture with 255
    // - alpha, and 254 lies just below the value of a fully transparent pixel.
    m_threshold = kind == eWithTexture ? 254 : threshold;
    m_filterMask = filterMask;
    m_kind = kind;
    // The object keeps duplicates, so the caller's images may go away. A null entry stays in the
    // list and is skipped during the import.
    for (const BM_Bitmap* image : images)
        m_images.emplace_back(image ? image->Duplicate() : nullptr);
    // Points into m_images without owning, and gives GetPreview its picture.
    if (!m_images.empty())
        m_bitmap = m_images.front().get();
}

IM_BmpVectorize::IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project,
                                 const std::vector<PL_FileSpec>& files, unsigned char threshold,
                                 unsigned filterMask, eVectorizationType kind)
    : IM_BmpVectorize(cells, project)
{
    m_threshold = kind == eWithTexture ? 254 : threshold;
    m_filterMask = filterMask;
    m_kind = kind;
    // The list keeps one entry per file; VectorizeBmp passes over an entry that is null.
    for (const PL_FileSpec& file : files)
        m_images.emplace_back(BM_System::Load(file, 0));
    if (!m_images.empty())
        m_bitmap = m_images.front().get();
}

IM_BmpVectorize::~IM_BmpVectorize() = default;

std::vector<unsigned> IM_BmpVectorize::CreateFilterList(unsigned mask)
{
    std::vector<unsigned> list;
    // The order of this list, not that of the mask, decides the order of filtering: kMean5 and
    // kHighPass together smooth first and sharpen the result. Each filter works on the output of
    // the one before.
    for (const unsigned filter : {kMean5, kMean9, kHighPass, kSharpening, kNoFilter})
        if (mask & filter)
            list.push_back(filter);
    return list;
}

void IM_BmpVectorize::Convolution(unsigned filter, const BM_PixelMap<BM_PixelGray8>& source,
                                  BM_PixelMap<BM_PixelGray8>& target)
{
    // Without a kernel, or with maps of different size, the target is left as it is. Prepare
    // relies on this and copies the picture into the target beforehand.
    const float* kernel = VectorizeKernel(filter);
    if (!kernel || source.GetWidth() != target.GetWidth() || source.GetHeight() != target.GetHeight())
        return;
    VectorizeConvolve(kernel, source.GetBuffer(), target.GetBuffer(), int(source.GetWidth()),
                      int(source.GetHeight()), source.GetRowBytes(), target.GetRowBytes());
}

bool IM_BmpVectorize::Prepare(const BM_Bitmap& image)
{
    // Also keeps the division by the width at the end away from zero.
    if (image.GetWidth() == 0 || image.GetHeight() == 0)
        return false;
    BM_PixelMap<BM_PixelGray8> grey(image.GetWidth(), image.GetHeight());
    if (m_kind == eWithTexture) {
        // The outline of what the image covers: its alpha, ink where opaque.
        BM_PixelMap<BM_PixelBgra32> colour(image.GetWidth(), image.GetHeight());
        if (!BM_Util::Convert(colour, image))
            return false;
        // Alpha 255 becomes 0, which is ink, alpha 0 becomes 255, and alpha 200 becomes 55. The
        // colours themselves play no part in the outline.
        for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
            const BM_PixelBgra32* from = colour.GetRowPixels(y);
            BM_PixelGray8* to = grey.GetRowPixels(y);
            for (std::uint32_t x = 0; x < image.GetWidth(); ++x)
                to[x].value = static_cast<unsigned char>(255 - from[x].alpha);
        }
    } else if (!BM_Util::Convert(grey, image)) {
        return false;
    }
    // Two buffers that change roles, so no filter allocates.
    BM_PixelMap<BM_PixelGray8> other(grey);
    BM_PixelMap<BM_PixelGray8>* current = &grey;
    BM_PixelMap<BM_PixelGray8>* next = &other;
    // The copy comes before the convolution because the last two rows and columns are not written
    // by it; they would otherwise show an older stage. After the swap, current is the newest
    // result, also when no filter ran.
    for (const unsigned filter : CreateFilterList(m_filterMask)) {
        *next = *current;
        Convolution(filter, *current, *next);
        std::swap(current, next);
    }
    m_bits = std::make_unique<BM_PixelMap<BM_Pixel1>>(image.GetWidth(), image.GetHeight());
    if (m_kind == eWithTexture)
        BM_Util::ThresholdImage(current, m_bits.get(), m_threshold, 3, 3);
    else
        BM_Util::ThresholdImage(current, m_bits.get(), m_threshold, 0, 0);
    // Units per pixel, used for both directions so that the proportions stay: an image 2000 pixels
    // wide gets 2.5.
    m_pixelScale = 5000.0 / double(image.GetWidth());
    return true;
}

bool IM_BmpVectorize::MakeFill(const BM_Bitmap& image, bool announce)
{
    CM_PaletteList* palettes = m_project ? m_project->GetCurrentPaletteList() : nullptr;
    if (!palettes)
        return false;
    // One palette serves all images of an import. It is made on first use, and again if the
    // earlier one has been deleted, as after a preview.
    if (!m_palette || !m_palette->GetPalette())
        m_palette =
            std::make_unique<IM_ColorPalette>(UT_LoadString(UT_String("IDS_IM_BMP_IMPORT"), "IM_Strings"),
                                              palettes, m_project->GetUndoRedoManager(), nullptr);
    m_colours->clear();
    if (m_kind == eWithTexture) {
        const auto [entry, id] = m_palette->InsertTextureIntoPalette(image);
        if (!entry)
            return false;
        GR_Matrix2x3 matrix;
        // Same scale and offset as the outlines get in Vectorize, so that the texture lies exactly
        // under them. An image of 2000 x 1500 covers 5000 x 3750 units, centred on the origin; for
        // other proportions the lower edge stays at -1875. The factor 5000.0 comes first to keep
        // the division out of integers.
        matrix.Scale(GR_Vector2d(5000.0, 5000.0 * image.GetHeight() / image.GetWidth()));
        matrix.Translate(GR_Vector2d(-2500.0, -1875.0));
        m_colours->AddColor(GR_Color::CreateWith(id, matrix));
    } else {
        const CM_Rgba black(0, 0, 0, 255);
        const auto [entry, id] = m_palette->InsertIntoPalette(&black);
        if (!entry)
            return false;
        m_colours->AddColor(GR_Color::CreateWith(id));
    }
    // A preview passes false here, so it leaves no undo command behind.
    if (announce && m_palette->UpdatePaletteList())
        m_palette->AddUndoCommand();
    return true;
}

void IM_BmpVectorize::Vectorize()
{
    // Cleared before the check, so strokes of the previous image cannot end up in this one's
    // drawing.
    m_strokes.clear();
    if (!m_bits)
        return;
    // Ink as set bits, rows from the bottom: the drawing's y grows upwards.
    BM_PixelMap<BM_Pixel1> ink(*m_bits);
    BM_Util::HorizontalFlipBitmap(ink);
    BM_Util::Invert(ink);
    std::vector<GR_StrokeData*> traced;
    try {
        GR_Bitmap2Vector<BM_Pixel1>(ink).Vectorize(traced, *m_colours);
    } catch (const GR_PathLimitError&) {
        // The outlines traced before stay.
    }
    // Fitting happens while the points are still in pixels. Scaling them first would change what
    // the fixed settings mean, by a factor of 2.5 for an image 2000 pixels wide.
    GR_BezierPath2dFitter fitter(
        1.0, 3, GR_BezierPath2dFitter::Method(0), GR_BezierPath2dFitter::Parametrization(1),
        GR_BezierPath2dFitter::CornerDetection(1), GR_BezierPath2dFitter::LinearInterpolation(1),
        GR_BezierPath2dFitter::TangentOptimization(0), 3, 100.0);
    for (GR_StrokeData* raw : traced) {
        // Takes over the raw pointer at once, and the stroke then moves on into m_strokes.
        std::unique_ptr<GR_StrokeData> stroke(raw);
        GR_BezierPath2d& path = stroke->m_path;
        GR_BezierPath2dOperator::Smooth(path, 1);
        try {
            fitter.Fit(path, path, false);
        } catch (const GR_PathLimitError&) {
            // The smoothed outline is kept unfitted.
        }
        // At 2.5 units per pixel, the point (1000, 750) of a 2000 x 1500 image lands on (0, 0).
        for (unsigned int i = 0; i < path.GetNumPoints(); ++i) {
            const GR_Point2d p = path.GetPoint(i);
            path.SetPoint(i, GR_Point2d(p.x * m_pixelScale - 2500.0, p.y * m_pixelScale - 1875.0));
        }
        m_strokes.push_back(std::move(stroke));
    }
}

// The caller becomes the owner of the result: GetPreview deletes it and InsertIntoCell hands it
// on. m_project is used unchecked, so it must not be null; MakeFill has already failed in that
// case.
GR_VectorDrawingObj* IM_BmpVectorize::BuildDrawing() const
{
    auto* drawing = new GR_VectorDrawingObj();
    {
        // The inner block ends the life of the drawing access and its operations before the
        // drawing is handed out.
        CGraphicOps ops(CGraphicOps::DefaultRenderer());
        const AS_DopeSheetId scene =
            m_position.GetDopeSheet() ? m_position.GetDopeSheet()->GetDopeSheetId() : AS_DopeSheetId();
        ops.AttachPalettes(m_project->GetCurrentPaletteList(), scene);
        GR_DrawingAccess access(&ops);
        access.SetCurrentDrawing(drawing);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // If no layer can be made, the strokes are left out, but the operation is still ended and
        // the drawing returned.
        if (GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Vectorization, nullptr))
            for (const auto& stroke : m_strokes)
                access.Insert(*stroke, layer);
        access.EndOperations(true);
        access.SetCurrentDrawing(nullptr);
    }
    return drawing;
}

void IM_BmpVectorize::InsertIntoCell()
{
    IM_DrawingFactoryImpl::InsertDrawingIntoCell(
        m_project, m_position, BuildDrawing(),
        UT_LoadString(UT_String("IDS_IM_BMP_VECTOR_IMPORT"), "IM_Strings"));
}

// Returns true on every path, also after cancelling or when nothing could be read; m_imported
// tells how many images went in.
bool IM_BmpVectorize::VectorizeBmp()
{
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    if (!undo || m_images.empty())
        return true;
    const UT_String label = UT_LoadString(UT_String("IDS_IM_BMP_VECTOR_IMPORT"), "IM_Strings");
    GUT_ProgressWnd progress(nullptr, "Vectorize", true);
    progress.setWindowTitle(UT_LoadString(UT_String("IDS_IM_BMP_IMPORT"), "IM_Strings").ToQString());
    progress.SetRange(0, 100, unsigned(50 / m_images.size()));
    progress.SetMsg(UT_LoadString(UT_String("IDS_IM_IMPORT"), "IM_Strings"));
    progress.PeekAndPump();
    progress.Show();
    // Checked before the undo mark is opened, so there is nothing to close when returning here.
    if (progress.Cancelled())
        return true;
    m_imported = 0;
    // Palette changes and all inserted cells fall under this one mark. The loop is left by break
    // and not by return, because the mark has to be closed or cancelled below.
    undo->OpenUndoMark();
    for (const auto& image : m_images) {
        m_colours->clear();
        // A failing image is passed over without moving the position, so it leaves no gap between
        // the frames.
        if (!image || !MakeFill(*image, true) || !Prepare(*image)) {
            progress.NextStep();
            continue;
        }
        progress.PeekAndPump();
        if (progress.Cancelled())
            break;
        progress.NextStep();
        Vectorize();
        progress.PeekAndPump();
        // The last chance to cancel comes before the insertion: an image is imported whole or not
        // at all, and those already in their cells stay.
        if (progress.Cancelled())
            break;
        // The cell goes in at the position, which then moves to the next frame.
        InsertIntoCell();
        const int frame = m_position.GetCurrentFrame() + 1;
        const AS_COVisIdx column = m_position.GetCurrentPos().GetVisIdx();
        // A selection of a single cell in the same column. Three images starting at frame 10 land
        // in frames 10, 11 and 12.
        m_position.SetSelection(frame, column, frame, column);
        m_position.SetCurrentPos(frame, column);
        ++m_imported;
    }
    if (m_imported == 0) {
        // A palette made for images that then failed goes again. m_palette is null if no image got
        // as far as needing one.
        if (m_palette)
            m_palette->DeletePalette();
        undo->CancelUndoMark();
    } else {
        undo->CloseUndoMark(label);
    }
    return true;
}

// The bitmap is not copied and must outlive the calls to GetPreview.
void IM_BmpVectorize::Init(const BM_Bitmap* bitmap)
{
    m_bitmap = bitmap;
}

// False means that there is no bitmap or an empty one. After cancelling, a failed stage or an
// empty area the result is true with a null picture, so callers have to look at the picture too.
bool IM_BmpVectorize::GetPreview(QPixmap& picture, UT_Rect area, unsigned char threshold, unsigned filter,
                                 unsigned type, GUT_ProgressWnd* progress)
{
    picture = QPixmap();
    if (!m_bitmap || m_bitmap->GetWidth() == 0 || m_bitmap->GetHeight() == 0)
        return false;
    if (progress) {
        const UT_String title = UT_LoadString(UT_String("IDS_DS_PREVIEW"), "DS_Strings");
        progress->setWindowTitle(title.ToQString());
        progress->SetMsg(title);
        progress->SetRange(0, 100, 50);
        progress->Show();
        progress->PeekAndPump();
    }
    // Whether the person gave up: events are let through first.
    const auto cancelled = [progress] {
        // Without a progress window there is no way to cancel, so the work runs to its end.
        if (!progress)
            return false;
        progress->PeekAndPump();
        return progress->Cancelled();
    };
    if (progress && progress->Cancelled())
        return true;
    if (!m_project || area.Width() <= 0 || area.Height() <= 0)
        return true;
    // Any type other than eWithTexture counts as black and white. These settings replace the
    // constructor's and stay in force after the preview.
    m_kind = type == eWithTexture ? eWithTexture : eBlackAndWhite;
    m_threshold = m_kind == eWithTexture ? 254 : threshold;
    m_filterMask = filter;
    m_colours->clear();
    // The very drawing an import would make, rendered on white; its palette
    // goes again, so a preview leaves the project as it was.
    if (!MakeFill(*m_bitmap, false) || !Prepare(*m_bitmap)) {
        if (progress)
            progress->NextStep();
    } else if (!cancelled()) {
        if (progress)
            progress->NextStep();
        Vectorize();
        if (progress)
            progress->NextStep();
        if (!cancelled()) {
            // Owned here, since a preview's drawing never enters a cell.
            const std::unique_ptr<GR_VectorDrawingObj> drawing(BuildDrawing());
            SR_BitMapCanvasQImage canvas;
            const VS_RGBA white(255, 255, 255, 255);
            // If the canvas cannot be created, the picture stays null.
            if (canvas.Create(static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()),
                              32)) {
                canvas.SetBackground(white);
                SR_BitMapRenderer renderer(true, true, true, true, true, true, false);
                renderer.FreeTextureMemory();
                MMX_RenderUtil::RenderDrawing(drawing.get(), m_position.GetDopeSheet(), &canvas, white,
                                              &renderer);
                // The pixmap holds its own copy, so it outlives the canvas. RGB32 drops the alpha
                // channel.
                if (canvas.GetImage())
                    picture = QPixmap::fromImage(canvas.GetImage()->convertToFormat(QImage::Format_RGB32));
            }
        }
    }
    // Reached after success, a failed stage and a cancel between stages alike, so no traced data
    // or palette outlasts the preview.
    m_strokes.clear();
    m_bits.reset();
    if (m_palette)
        m_palette->DeletePalette();
    return true;
}
