// The vectorizer's preview: outlines traced where the grey is darker than
// the threshold, or the image itself with texture.

#include "IM_BmpVectorize.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "IM_ImportTestKit.h"

#include "AS_CellIterator.h"
#include "GUT_ProgressWnd.h"
#include "MMX_RenderUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "VS_RGBA.h"

#include <QImage>

#include <QPixmap>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A white 40 x 20 bitmap with a grey square of that value from (10, 5) to (20, 15).
BM_PixelMap<BM_PixelBgra32> Square(unsigned char grey)
{
    BM_PixelMap<BM_PixelBgra32> map(40, 20);
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 40; ++x) {
            const bool in = x >= 10 && x < 20 && y >= 5 && y < 15;
            const unsigned char v = in ? grey : 255;
            map.SetPixelAt(x, y, BM_PixelBgra32{v, v, v, 255});
        }
    return map;
}

class BmpVectorizePreview : public ImportScene
{
protected:
    QImage Preview(IM_BmpVectorize& vectorizer, const BM_PixelMap<BM_PixelBgra32>& map,
                   unsigned char threshold, unsigned filter, unsigned type,
                   UT_Rect area = UT_Rect(0, 0, 200, 100), GUT_ProgressWnd* progress = nullptr)
    {
        vectorizer.Init(&map);
        QPixmap picture;
        vectorizer.GetPreview(picture, area, threshold, filter, type, progress);
        return picture.toImage();
    }
};

// The traced drawing is rendered fitted into the area: the square's middle
// lands in the area's middle.
TEST_F(BmpVectorizePreview,
       a_square_darker_than_the_threshold_is_rendered_black_on_white_leaving_the_palettes)
{
    struct Case
    {
        unsigned char grey, threshold;
        unsigned filter;
        bool black;
    };
    const Case cases[] = {
        {100, 178, IM_BmpVectorize::kNoFilter, true}, {200, 178, IM_BmpVectorize::kNoFilter, false},
        {1, 0, IM_BmpVectorize::kNoFilter, false},    {0, 250, IM_BmpVectorize::kMean9, true},
        {0, 128, IM_BmpVectorize::kSharpening, true}, {0, 128, IM_BmpVectorize::kMean5, true},
        {100, 178, IM_BmpVectorize::kHighPass, true},
    };
    // One preview object for every case, as the dialog keeps one.
    IM_BmpVectorize vectorizer(cell, &project);
    const std::size_t steps = project.GetUndoRedoManager()->GetUndoCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.grey) << " " << int(c.threshold) << " " << c.filter);
        const BM_PixelMap<BM_PixelBgra32> square = Square(c.grey);
        const QImage image =
            Preview(vectorizer, square, c.threshold, c.filter, IM_BmpVectorize::eBlackAndWhite);
        ASSERT_EQ(image.size(), QSize(200, 100));
        EXPECT_EQ(QColor(image.pixel(100, 50)), c.black ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(197, 97)), QColor(Qt::white));
        EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore) << "a preview leaves no palette";
    }
    EXPECT_EQ(project.GetUndoRedoManager()->GetUndoCount(), steps);
    EXPECT_EQ(DrawingAt(element, 0), nullptr) << "a preview makes no cell";
}

TEST_F(BmpVectorizePreview, with_texture_the_image_itself_fills_what_it_covers)
{
    IM_BmpVectorize vectorizer(cell, &project);
    const BM_PixelMap<BM_PixelBgra32> square = Square(100);
    const QImage image =
        Preview(vectorizer, square, 178, IM_BmpVectorize::kNoFilter, IM_BmpVectorize::eWithTexture);
    ASSERT_EQ(image.size(), QSize(200, 100));
    // The whole opaque image is outlined: its grey square and white rest.
    int darkest = 255;
    int darkestAt = -1;
    for (int x = 0; x < image.width(); ++x)
        if (const int red = QColor(image.pixel(x, 50)).red(); red < darkest) {
            darkest = red;
            darkestAt = x;
        }
    EXPECT_LT(darkest, 140) << "the square's grey does not show";
    EXPECT_GT(darkestAt, 20);
    EXPECT_LT(darkestAt, 100) << "the square is in the image's left half";
    EXPECT_EQ(QColor(image.pixel(150, 50)), QColor(Qt::white));
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore);
}

TEST_F(BmpVectorizePreview, no_bitmap_no_area_or_no_project_gives_no_picture)
{
    IM_BmpVectorize vectorizer(cell, &project);
    QPixmap picture(4, 4);
    EXPECT_FALSE(vectorizer.GetPreview(picture, UT_Rect(0, 0, 10, 10), 128, 1, 0, nullptr));
    EXPECT_TRUE(picture.isNull());
    const BM_PixelMap<BM_PixelBgra32> square = Square(0);
    EXPECT_TRUE(Preview(vectorizer, square, 128, 1, 0, UT_Rect(0, 0, 0, 10)).isNull());
    IM_BmpVectorize detached(AS_CellIterator(), nullptr);
    EXPECT_TRUE(Preview(detached, square, 128, 1, 0).isNull());
}

// A progress window whose person presses Cancel at the given pump (from 1;
// 0 never): the window pumps on showing, before the tracing and after it.
class ScriptedPreviewProgress : public GUT_ProgressWnd
{
public:
    explicit ScriptedPreviewProgress(int cancelAt)
        : GUT_ProgressWnd(nullptr, "Preview", true), m_cancelAt(cancelAt)
    {
        // Kept full at the end, so the last value can be read.
        setAutoReset(false);
    }
    void PeekAndPump() override
    {
        GUT_ProgressWnd::PeekAndPump();
        shown.push_back(isVisible());
        values.push_back(value());
        if (++pumps == m_cancelAt)
            cancel();
    }
    int pumps = 0;
    std::vector<bool> shown;
    std::vector<int> values;

private:
    int m_cancelAt;
};

TEST_F(BmpVectorizePreview,
       the_progress_window_runs_through_the_tracing_and_a_cancel_at_each_pump_draws_nothing)
{
    const BM_PixelMap<BM_PixelBgra32> square = Square(0);
    const std::size_t steps = project.GetUndoRedoManager()->GetUndoCount();
    // One preview object throughout, as the dialog keeps one: a cancelled
    // preview leaves it ready for the next.
    IM_BmpVectorize vectorizer(cell, &project);
    vectorizer.Init(&square);
    for (const unsigned type : {0u, 1u})
        for (const int cancelAt : {1, 2, 3, 0}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " cancel at " << cancelAt);
            ScriptedPreviewProgress progress(cancelAt);
            QPixmap picture(4, 4);
            EXPECT_TRUE(vectorizer.GetPreview(picture, UT_Rect(0, 0, 200, 100), 128,
                                              IM_BmpVectorize::kNoFilter, type, &progress));
            EXPECT_EQ(progress.windowTitle(), QStringLiteral("Preview"));
            EXPECT_EQ(progress.labelText(), QStringLiteral("Preview"));
            EXPECT_EQ(progress.minimum(), 0);
            EXPECT_EQ(progress.maximum(), 100);
            EXPECT_EQ(progress.shown, std::vector<bool>(std::size_t(progress.pumps), true));
            // Pumped on showing, before the tracing and after it, a step each side.
            const std::vector<int> values{0, 0, 100};
            EXPECT_EQ(progress.values,
                      std::vector<int>(values.begin(), values.begin() + (cancelAt == 0 ? 3 : cancelAt)));
            EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore);
            EXPECT_EQ(project.GetUndoRedoManager()->GetUndoCount(), steps);
            EXPECT_EQ(DrawingAt(element, 0), nullptr);
            if (cancelAt == 0) {
                EXPECT_EQ(progress.pumps, 3);
                ASSERT_FALSE(picture.isNull());
                // Drawn black, or its texture sampled near black: inside the
                // square, whose right side runs along x = 100 (the texture is
                // sampled at pixel centres, so the pixel past it blends).
                EXPECT_LT(QColor(picture.toImage().pixel(92, 50)).red(), 40) << "the black square shows";
            } else {
                EXPECT_EQ(progress.pumps, cancelAt) << "the preview stops at the cancel";
                EXPECT_TRUE(picture.isNull()) << "a cancelled preview draws nothing";
            }
        }
}

// What the preview shows is the drawing the import would put in the cell.
TEST_F(BmpVectorizePreview, a_preview_run_to_the_end_equals_the_render_of_the_imported_drawing)
{
    const BM_PixelMap<BM_PixelBgra32> square = Square(60);
    for (const unsigned filter : {unsigned(IM_BmpVectorize::kNoFilter), unsigned(IM_BmpVectorize::kMean9)}) {
        SCOPED_TRACE(filter);
        IM_BmpVectorize vectorizer(cell, &project);
        ScriptedPreviewProgress progress(0);
        const QImage preview = Preview(vectorizer, square, 128, filter, IM_BmpVectorize::eBlackAndWhite,
                                       UT_Rect(0, 0, 160, 80), &progress);
        ASSERT_EQ(preview.size(), QSize(160, 80));

        IM_BmpVectorize import(At(0), &project, std::vector<const BM_Bitmap*>{&square}, 128, filter,
                               IM_BmpVectorize::eBlackAndWhite);
        ASSERT_TRUE(import.VectorizeBmp());
        GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
        ASSERT_TRUE(drawing);
        SR_BitMapCanvasQImage canvas;
        const VS_RGBA white(255, 255, 255, 255);
        ASSERT_TRUE(canvas.Create(160, 80, 32));
        canvas.SetBackground(white);
        SR_BitMapRenderer renderer(true, true, true, true, true, true, false);
        MMX_RenderUtil::RenderDrawing(drawing, scene, &canvas, white, &renderer);
        ASSERT_TRUE(canvas.GetImage());
        const QImage imported = canvas.GetImage()->convertToFormat(QImage::Format_RGB32);
        int black = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) {
                ASSERT_EQ(preview.pixel(x, y), imported.pixel(x, y)) << x << "," << y;
                black += QColor(preview.pixel(x, y)) == QColor(Qt::black);
            }
        EXPECT_GT(black, 100) << "the square shows";
        Undo().Undo();
        ASSERT_EQ(DrawingAt(element, 0), nullptr);
    }
}

} // namespace

namespace {

BM_PixelMap<BM_PixelGray8> VectorizeGrey(std::uint32_t w, std::uint32_t h, unsigned char fill)
{
    BM_PixelMap<BM_PixelGray8> map(w, h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            map.GetRowPixels(y)[x].value = fill;
    return map;
}

TEST(BmpVectorizeFilters, kernels_keep_flat_grey_spread_a_point_and_leave_small_images)
{
    // High-pass over flat grey 100: its kernel sums to 1.
    const BM_PixelMap<BM_PixelGray8> flat = VectorizeGrey(6, 5, 100);
    BM_PixelMap<BM_PixelGray8> out = VectorizeGrey(6, 5, 7);
    IM_BmpVectorize::Convolution(IM_BmpVectorize::kHighPass, flat, out);
    for (std::uint32_t y = 0; y < 5; ++y)
        for (std::uint32_t x = 0; x < 6; ++x)
            EXPECT_EQ(int(out.GetRowPixels(y)[x].value), x < 4 && y < 3 ? 100 : 7) << x << "," << y;

    // Mean of five over one white pixel at (3, 3) on black: 51 where the
    // window (top-left at the result) holds it under a 0.2 entry.
    BM_PixelMap<BM_PixelGray8> point = VectorizeGrey(7, 7, 0);
    point.GetRowPixels(3)[3].value = 255;
    BM_PixelMap<BM_PixelGray8> spread = VectorizeGrey(7, 7, 0);
    IM_BmpVectorize::Convolution(IM_BmpVectorize::kMean5, point, spread);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const int i = 3 - x, j = 3 - y; // the point's place in the window
            const bool under = i >= 0 && i < 3 && j >= 0 && j < 3 && (i == 1 || j == 1);
            EXPECT_EQ(int(spread.GetRowPixels(std::uint32_t(y))[x].value), under ? 51 : 0) << x << "," << y;
        }

    // A 2 x 2 image holds no whole window.
    const BM_PixelMap<BM_PixelGray8> tiny = VectorizeGrey(2, 2, 80);
    for (const unsigned filter : {IM_BmpVectorize::kMean5, IM_BmpVectorize::kMean9,
                                  IM_BmpVectorize::kHighPass, IM_BmpVectorize::kSharpening}) {
        BM_PixelMap<BM_PixelGray8> kept = VectorizeGrey(2, 2, 9);
        IM_BmpVectorize::Convolution(filter, tiny, kept);
        EXPECT_EQ(int(kept.GetRowPixels(1)[1].value), 9) << filter;
    }
    EXPECT_EQ(IM_BmpVectorize::CreateFilterList(1 | 2 | 4 | 32 | 128),
              (std::vector<unsigned>{2, 4, 32, 128, 1}));
    EXPECT_EQ(IM_BmpVectorize::CreateFilterList(128 | 4), (std::vector<unsigned>{4, 128}));
}

// A white 1000 x 750 image with a black block from (100, 100) to (300, 250),
// rows from the top.
std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> VectorizeBlock()
{
    auto map = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(1000, 750);
    for (std::uint32_t y = 0; y < 750; ++y)
        for (std::uint32_t x = 0; x < 1000; ++x) {
            const bool in = x >= 100 && x < 300 && y >= 100 && y < 250;
            const unsigned char v = in ? 0 : 255;
            map->SetPixelAt(x, y, BM_PixelBgra32{v, v, v, 255});
        }
    return map;
}

class BmpVectorizeImport : public ImportScene
{
};

TEST_F(BmpVectorizeImport, two_images_land_in_consecutive_cells_placed_on_the_field_as_one_step)
{
    const auto block = VectorizeBlock();
    const auto before = Palettes()->GetPaletteCount();
    IM_BmpVectorize import(At(10), &project, std::vector<const BM_Bitmap*>{block.get(), block.get()}, 127,
                           IM_BmpVectorize::kNoFilter, IM_BmpVectorize::eBlackAndWhite);
    EXPECT_TRUE(import.VectorizeBmp());
    EXPECT_EQ(import.GetImportedCount(), 2);
    EXPECT_EQ(import.GetPosition().GetCurrentFrame(), 12);
    for (const unsigned frame : {10u, 11u}) {
        SCOPED_TRACE(frame);
        GR_VectorDrawingObj* drawing = DrawingAt(element, frame);
        ASSERT_TRUE(drawing);
        EXPECT_GE(StrokeCount(drawing), 1u);
        // 5 units a pixel, the image centred, y upwards.
        const GR_Box2d box = drawing->GetBox();
        EXPECT_NEAR(box.GetMin().x, -2000.0, 15.0);
        EXPECT_NEAR(box.GetMax().x, -1000.0, 15.0);
        EXPECT_NEAR(box.GetMin().y, 625.0, 15.0);
        EXPECT_NEAR(box.GetMax().y, 1375.0, 15.0);
    }
    EXPECT_EQ(DrawingAt(element, 12u), nullptr);
    // One new palette: one black entry for each image.
    ASSERT_EQ(Palettes()->GetPaletteCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(DrawingAt(element, 10u), nullptr);
    EXPECT_EQ(Palettes()->GetPaletteCount(), before);
}

TEST_F(BmpVectorizeImport, nothing_readable_imports_nothing_and_leaves_no_palette_and_no_step)
{
    const auto before = Palettes()->GetPaletteCount();
    const PL_FileSpec junk = Write("junk.png", "not an image");
    IM_BmpVectorize import(At(0), &project, std::vector<PL_FileSpec>{junk}, 127, 0,
                           IM_BmpVectorize::eBlackAndWhite);
    EXPECT_TRUE(import.VectorizeBmp());
    EXPECT_EQ(import.GetImportedCount(), 0);
    EXPECT_EQ(Palettes()->GetPaletteCount(), before);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(BmpVectorizeImport, the_textured_kind_outlines_what_the_image_covers_and_fills_it_with_the_image)
{
    // Transparent but for the block, whose colour is white: only the alpha
    // is traced, at 254 whatever the caller asks.
    auto block = VectorizeBlock();
    for (std::uint32_t y = 0; y < 750; ++y)
        for (std::uint32_t x = 0; x < 1000; ++x) {
            const bool in = x >= 100 && x < 300 && y >= 100 && y < 250;
            block->SetPixelAt(x, y, BM_PixelBgra32{255, 255, 255, static_cast<unsigned char>(in ? 255 : 0)});
        }
    IM_BmpVectorize import(At(0), &project, std::vector<const BM_Bitmap*>{block.get()}, 0, 0,
                           IM_BmpVectorize::eWithTexture);
    EXPECT_TRUE(import.VectorizeBmp());
    ASSERT_EQ(import.GetImportedCount(), 1);
    GR_VectorDrawingObj* drawing = DrawingAt(element, 0u);
    ASSERT_TRUE(drawing);
    const GR_Box2d box = drawing->GetBox();
    // Grown and closed by three pixels.
    EXPECT_NEAR(box.GetMin().x, -2000.0, 40.0);
    EXPECT_NEAR(box.GetMax().y, 1375.0, 40.0);
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore + 1);
}

} // namespace
