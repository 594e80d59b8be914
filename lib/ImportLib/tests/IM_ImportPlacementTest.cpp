// Where imported art lands: an Illustrator page's points come onto the
// field about the page's middle, so a drawing near the page's centre sits
// inside the camera's field and shows in the frame the camera takes.

#include "IM_ImportTestKit.h"

#include "BM_PixelMap.h"
#include "IM_BmpVectorize.h"
#include "IM_GeneralFileImporter.h"
#include "MMX_FrameRenderer.h"
#include "SP_StartUpLinks.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "UT_Coordinate.h"
#include "VL_StartUpLinks.h"

#include <QImage>

namespace {

// A black triangle drawn about the middle of a letter page, the way the
// real-display case writes it.
const char* const kPlacedTriangle = "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%EndSetup\n"
                                    "%AI5_BeginLayer\n1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n"
                                    "0 0 0 1 k\n160 250 m\n460 250 L\n460 540 L\nf\n"
                                    "LB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n";

class ImportPlacement : public ImportScene
{
protected:
    // The camera's frame of the scene at frame, rendered off screen.
    QImage CameraFrame(int frame)
    {
        MMX_FrameRenderer renderer;
        renderer.Setup(true, 240, 180, &canvas, nullptr, &softRenderer, 32);
        renderer.SetRenderScene(scene);
        renderer.Render(frame);
        return canvas.GetImage()->convertToFormat(QImage::Format_ARGB32);
    }
    // The box of the picture's dark pixels; empty when there are none.
    static QRect DarkBox(const QImage& image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60 && qAlpha(p) > 200)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }

    SP_StartUpLinks modelLinks;
    VL_StartUpLinks viewLinks;
    SR_BitMapRenderer softRenderer{true, true, false, false, true, true, false};
    SR_BitMapCanvasQImage canvas;
};

TEST_F(ImportPlacement,
       an_illustrator_page_lands_about_its_middle_inside_the_camera_field_and_shows_in_the_frame)
{
    ASSERT_NE(scene->GetCurrentCamera(), nullptr);
    const QImage empty = CameraFrame(0);
    EXPECT_TRUE(DarkBox(empty).isEmpty()) << "the empty scene is not blank";

    const PL_FileSpec file = Write("placed.ai", kPlacedTriangle);
    At(0);
    ASSERT_TRUE(IM_GeneralFileImporter::GetInstance().ImportIllustratorFile(
        {file}, AS_GlobalCellIteratorObservable, false));
    const GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
    ASSERT_NE(drawing, nullptr);
    // The open path and the stroke closing it.
    ASSERT_EQ(StrokeCount(drawing), 2u);

    // The page's point (308.5, 394.5) is the field's centre, a point 4.8
    // units: the triangle spans (-148.5, -144.5) to (151.5, 145.5) points.
    const GR_Box2d box = drawing->GetWorldBBox();
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_NEAR(box.GetMin().x, -148.5 * 4.8, 1.0);
    EXPECT_NEAR(box.GetMin().y, -144.5 * 4.8, 1.0);
    EXPECT_NEAR(box.GetMax().x, 151.5 * 4.8, 1.0);
    EXPECT_NEAR(box.GetMax().y, 145.5 * 4.8, 1.0);
    // The camera's 12-field frame: 12 fields east and west, 12 north and south.
    const double halfWidth = 12.0 * UT_COORDINATE_WORLD_SIZE / 24.0;
    const double halfHeight = 0.75 * halfWidth;
    EXPECT_GT(box.GetMin().x, -halfWidth);
    EXPECT_LT(box.GetMax().x, halfWidth);
    EXPECT_GT(box.GetMin().y, -halfHeight);
    EXPECT_LT(box.GetMax().y, halfHeight);

    // The camera takes it: a dark triangle about the frame's centre, clear of
    // its edges, wider than tall by the page's 300 by 290 points.
    const QImage taken = CameraFrame(0);
    const QRect dark = DarkBox(taken);
    ASSERT_FALSE(dark.isEmpty()) << "the camera's frame shows none of the drawing";
    EXPECT_NEAR(dark.center().x(), taken.width() / 2.0, 4.0);
    EXPECT_NEAR(dark.center().y(), taken.height() / 2.0, 4.0);
    EXPECT_GT(dark.left(), 10);
    EXPECT_GT(dark.top(), 10);
    EXPECT_LT(dark.right(), taken.width() - 10);
    EXPECT_LT(dark.bottom(), taken.height() - 10);
    EXPECT_GT(dark.width(), 30);
    // The right angle is at the bottom right (y up on the page, down in the
    // picture): the bottom-right corner of the box is dark, the top-left one
    // is not.
    const QRgb bottomRight = taken.pixel(dark.right() - 2, dark.bottom() - 2);
    const QRgb topLeft = taken.pixel(dark.left() + 2, dark.top() + 2);
    EXPECT_LT(qRed(bottomRight), 60);
    EXPECT_GT(qRed(topLeft), 200);
}

// A scanned page, a checkerboard taller than wide as SANE's test device
// gives it, vectorized into the cell: the camera takes black squares with
// white between them.
TEST_F(ImportPlacement, a_vectorized_page_shows_in_the_frame_the_camera_takes)
{
    BM_PixelMap<BM_PixelGray8> page(157, 196);
    for (std::uint32_t y = 0; y < page.GetHeight(); ++y)
        for (std::uint32_t x = 0; x < page.GetWidth(); ++x)
            page.GetRowPixels(y)[x].value = ((x / 16 + y / 16) % 2) ? 255 : 0;
    IM_BmpVectorize import(At(0), &project, std::vector<const BM_Bitmap*>{&page}, 70,
                           IM_BmpVectorize::kNoFilter, IM_BmpVectorize::eBlackAndWhite);
    ASSERT_TRUE(import.VectorizeBmp());
    const GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
    ASSERT_NE(drawing, nullptr);
    const GR_Box2d box = drawing->GetWorldBBox();
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_NEAR(box.GetMin().x, -2500.0, 60.0);
    EXPECT_NEAR(box.GetMax().x, 2500.0, 60.0);

    const QImage taken = CameraFrame(0);
    int dark = 0;
    int light = 0;
    for (int y = 0; y < taken.height(); ++y)
        for (int x = 0; x < taken.width(); ++x) {
            const QRgb p = taken.pixel(x, y);
            dark += qRed(p) < 60 && qAlpha(p) > 200;
            light += qRed(p) > 200 || qAlpha(p) < 50;
        }
    EXPECT_GT(dark, taken.width() * taken.height() / 4) << "the camera takes none of the page";
    EXPECT_GT(light, taken.width() * taken.height() / 4) << "the page's white squares are filled";
}

} // namespace
