// Drawings as SWF shapes: one shape of every layer, the layers merged into
// one style group before they are written;
// gradient fills keep their first 8 stops; hairlines are written 0 wide and
// thick lines at the movie's scale; the palette information names the
// colours used when the movie keeps it; a texture becomes a bitmap fill of
// its picture stored once, and one whose picture cannot be stored a
// semi-transparent black.

#include "FL_ExportDrawing.h"

#include "AS_DopeSheetDrawingObj.h"
#include "BM_PixelMap.h"
#include "CM_Color.h"
#include "CM_Texture.h"
#include "EX_FlashDrawingMovie.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "GR_LineStyle.h"
#include "GR_VectorStroke.h"
#include "flaColor.h"
#include "flaColorXForm.h"
#include "flaDump.h"
#include "flaFrame.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaPalette.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace extest;

namespace {

// Drawings carry only these ids; the colour behind an id comes from the project's palette. A test
// therefore adds a colour or texture under the same id before it exports a drawing that uses it.
const CM_ColorId_t kDrawingGradient(301);
const CM_ColorId_t kDrawingLine(302);
const CM_ColorId_t kDrawingTexture(303);
const CM_ColorId_t kDrawingLostTexture(304);

// A square filled with a linear gradient of ten stops on one layer, an open
// hairline and a thick line on a second.
GR_VectorDrawingObj* TwoLayerDrawing()
{
    auto* drawing = new GR_VectorDrawingObj;
    GR_Layer& fills = vectortest::AddLayer(*drawing);
    // The square runs from -500 to 500 both ways, so (0, 0) is its centre and finds its contour
    // for the fill.
    vectortest::AddStroke(fills, vectortest::Square(-500.0, -500.0, 1000.0));
    fills.FindContainingContour({0.0, 0.0})->SetContourColor(GR_Color::CreateWith(kDrawingGradient));
    GR_Layer& lines = vectortest::AddLayer(*drawing);
    GR_VectorStroke* hair =
        vectortest::AddStroke(lines, vectortest::Polyline({{-900.0, 800.0}, {900.0, 800.0}}));
    // This width of 1 must not reach the movie: a device-width line is exported as 0, while the 10
    // of the thick line below is scaled.
    hair->SetLineStyle(GR_LineStyle(GR_LineStyle::DeviceWidthLine, kDrawingLine, 1.0f));
    GR_VectorStroke* thick =
        vectortest::AddStroke(lines, vectortest::Polyline({{-900.0, -800.0}, {900.0, -800.0}}));
    thick->SetLineStyle(GR_LineStyle(GR_LineStyle::ThickLine, kDrawingLine, 10.0f));
    return drawing;
}

} // namespace

TEST(EX_FlashDrawing, layers_gradients_and_lines_become_the_shape_and_the_palette_names_them)
{
    TestProject test(12, 640, 480);
    auto* gradient = new CM_Color(test.palette->GetCurrentStyleId(), UT_String("Sky"),
                                  CM_Color::kLinearGradient, kDrawingGradient, true);
    // Stop i sits at i / 9 with red 25 * i, so each stop has a colour of its own and the test can
    // tell which of the ten were kept.
    for (int i = 0; i < 10; ++i)
        gradient->AddColorMarker(test.palette->GetCurrentStyleId(),
                                 CM_GradientData(i / 9.0, CM_Rgba(25 * i, 0, 255 - 25 * i, 255), i));
    test.palette->AddColor(gradient);
    AddColour(*test.palette, kDrawingLine, CM_Rgba(0, 128, 0, 255));
    AS_DopeSheetDrawingObj* cell = test.firstLevel->GetDrawing(test.firstLevel->GetCellDrawingId(0));
    cell->SetDrawingObj(TwoLayerDrawing());

    // The last argument turns the palette information on; without it there would be none to look
    // at below.
    FlashDrawingMovie out(test, 3, true);
    flaMovie& movie = out.movie;
    FL_ExportDrawing& drawings = *out.drawings;
    for (int f = 0; f < 3; ++f) {
        unsigned depth = 1;
        // depth goes in as the next free depth and comes back advanced. One step for the whole
        // drawing, from 1 to 2, means that both layers were placed as a single character.
        ASSERT_TRUE(drawings.ExportDrawing(*movie.GetFrame(f), depth, UT_String("Sky"), cell, flaMatrix(), 0,
                                           flaColorXForm(), 0, 1.0f, false));
        EXPECT_EQ(depth, 2u);
    }
    // Made once, placed three times.
    ASSERT_EQ(movie.GetCharacters().size(), 1u);
    auto const* shape = dynamic_cast<flaGeometry const*>(movie.GetCharacters()[0]);
    ASSERT_NE(shape, nullptr);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(movie.GetFrame(f)->GetPlacements().begin()->second.GetCharacter(), shape);
    // Fills and lines come from different layers but share this one group, so both are read from
    // group 0 below.
    ASSERT_EQ(shape->GetGroups().size(), 1u);

    flaSubGeometry const& fills = *shape->GetGroups()[0];
    ASSERT_EQ(fills.GetFills().size(), 1u);
    flaColor const& sky = *fills.GetFills()[0];
    EXPECT_EQ(sky.type, flaColor::eLinearGradient);
    ASSERT_EQ(sky.steps.count, 8u);
    for (unsigned i = 0; i < 8; ++i) {
        // The stops keep their places and are not stretched over the full range: the last one
        // kept, stop 7, has the ratio 255.9999 * 7 / 9 cut to 199 and red 175, although the
        // gradient went on to 255.
        EXPECT_EQ(sky.steps.ratios[i], static_cast<unsigned char>(255.9999 * (i / 9.0))) << i;
        EXPECT_EQ(sky.steps.colors[i].r, 25 * i) << i;
    }

    flaSubGeometry const& lines = *shape->GetGroups()[0];
    std::vector<float> widths;
    for (flaColor const* line : lines.GetLines())
        widths.push_back(line->width);
    // The order of the line styles is not part of what is tested, so the widths are sorted: the
    // hairline's 0 comes first, then the thick line's 2 * 10 / 5000 = 0.004, in units where the
    // movie is 1 wide.
    std::sort(widths.begin(), widths.end());
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0], 0.0f);
    EXPECT_NEAR(widths[1], 2.0f * 10.0f / 5000.0f, 1e-6f);

    // The palette information names the gradient and the line's colour.
    flaPalette const* information = movie.GetExistingPaletteInformation();
    ASSERT_NE(information, nullptr);
    std::vector<long long> named;
    for (auto const& [key, colour] : information->GetKeys())
        named.push_back(information->GetColourInformation(key)->colourId);
    // Several keys may name the same colour. unique drops only neighbours that are equal, so the
    // ids have to be sorted first.
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    EXPECT_EQ(named, (std::vector<long long>{kDrawingGradient.AsInt64(), kDrawingLine.AsInt64()}));
}

TEST(EX_FlashDrawing, a_texture_is_a_bitmap_fill_of_its_picture_stored_once_and_outside_tools_read_it)
{
    TestProject test(12, 640, 480);
    // The left half is red and the right half blue, which shows later whether the picture was
    // decoded the right way round. Its sides differ, so a mix-up of the x and y scales shows in
    // the matrix.
    auto* picture = new BM_PixelMap<BM_PixelRgb24>(40, 20);
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 40; ++x) {
            unsigned char* p = picture->GetPixelAddressAt(x, y);
            p[0] = x < 20 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 20 ? 0 : 255;
        }
    CM_StyleId const style = test.palette->GetCurrentStyleId();
    test.palette->AddColor(new CM_Texture(style, UT_String("Check"), picture, true, kDrawingTexture));
    // A texture that lost its picture in the current style has none to store.
    auto* lostTexture = new CM_Texture(style, UT_String("Lost"), new BM_PixelMap<BM_PixelRgb24>(4, 4), true,
                                       kDrawingLostTexture);
    test.palette->AddColor(lostTexture);
    // Another version goes in before the current style's one is removed, so the texture is at no
    // time without any version.
    lostTexture->AddNewVersion(CM_StyleId(), CM_TextureData(new BM_PixelMap<BM_PixelRgb24>(4, 4), true));
    lostTexture->RemoveVersion(style);
    ASSERT_FALSE(lostTexture->HasStyle(style));
    // Two squares of the picture and one of the texture without one.
    auto* drawing = new GR_VectorDrawingObj;
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    // The squares span x from -1500 to -500, 0 to 1000 and 1500 to 2000. Each point used below to
    // find a contour is the centre of its square, so no two squares can be confused.
    vectortest::AddStroke(layer, vectortest::Square(-1500.0, -500.0, 1000.0));
    vectortest::AddStroke(layer, vectortest::Square(0.0, -500.0, 1000.0));
    vectortest::AddStroke(layer, vectortest::Square(1500.0, -500.0, 500.0));
    layer.FindContainingContour({-1000.0, 0.0})->SetContourColor(GR_Color::CreateWith(kDrawingTexture));
    layer.FindContainingContour({500.0, 0.0})->SetContourColor(GR_Color::CreateWith(kDrawingTexture));
    layer.FindContainingContour({1750.0, -250.0})->SetContourColor(GR_Color::CreateWith(kDrawingLostTexture));
    AS_DopeSheetDrawingObj* cell = test.firstLevel->GetDrawing(test.firstLevel->GetCellDrawingId(0));
    cell->SetDrawingObj(drawing);

    FlashDrawingMovie out(test, 1);
    flaMovie& movie = out.movie;
    FL_ExportDrawing& drawings = *out.drawings;
    unsigned depth = 1;
    ASSERT_TRUE(drawings.ExportDrawing(*movie.GetFrame(0), depth, UT_String("Check"), cell, flaMatrix(), 0,
                                       flaColorXForm(), 0, 1.0f, false));
    ASSERT_EQ(movie.GetJPEGs().size(), 1u) << "the picture is stored once for both squares";
    ASSERT_EQ(movie.GetCharacters().size(), 1u);
    auto const* shape = dynamic_cast<flaGeometry const*>(movie.GetCharacters()[0]);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetGroups().size(), 1u);
    flaColor const* textured = nullptr;
    flaColor const* lost = nullptr;
    // The type alone tells the two fills apart. Both must have been found, or the checks after the
    // loop stop the test.
    for (flaColor const* fill : shape->GetGroups()[0]->GetFills()) {
        if (fill->type == flaColor::eBitmap)
            textured = fill;
        else
            lost = fill;
    }
    ASSERT_NE(textured, nullptr);
    ASSERT_NE(lost, nullptr);
    EXPECT_NE(movie.GetJPEGs().Find(static_cast<unsigned>(textured->bitmapId)), nullptr);
    EXPECT_TRUE(textured->tiled);
    // Twenty twips a pixel over the picture's size, then scene units to the
    // movie's: (20 * 640 / 40, -20 * 640 / 20) from (0, 1), through M12.
    EXPECT_NEAR(textured->matrix.sx, 20.0f * 640.0f / 40.0f / 5000.0f, 1e-5f);
    // M12 turns y over: the scale of -640 comes out as 640 / 5000 = 0.128, and the offset of 1 is
    // taken from the 0.375 of the frame's centre. The x scale is 320 / 5000 = 0.064.
    EXPECT_NEAR(textured->matrix.sy, 20.0f * 640.0f / 20.0f / 5000.0f, 1e-5f);
    EXPECT_NEAR(textured->matrix.tx, 0.5f, 1e-5f);
    EXPECT_NEAR(textured->matrix.ty, -1.0f / 5000.0f + 0.375f, 1e-5f);
    EXPECT_EQ(lost->type, flaColor::eSolid);
    EXPECT_EQ(lost->color.r, 0);
    EXPECT_EQ(lost->color.g, 0);
    EXPECT_EQ(lost->color.b, 0);
    // Half of 255, rounded up: the shape stays visible where its picture is missing.
    EXPECT_EQ(lost->color.a, 128);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("texture.swf");
    flaDump dump(640, nullptr);
    bool compress = false;
    ASSERT_TRUE(movie.DumpMovieToFile(PL_FileSpec(UT_String(file)), dump, compress));
    const ToolRun run = RunTool(QStringLiteral(EX_SWFPARSER), {"-t", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString listing = QString::fromUtf8(run.out);
    // One shape tag and one picture tag in the written file confirm that the three squares share a
    // shape and the two textured ones a picture.
    EXPECT_EQ(listing.count("DefineShape3("), 1) << listing.toStdString();
    EXPECT_EQ(listing.count("name=DefineBitsJPEG2"), 1) << listing.toStdString();
    EXPECT_FALSE(listing.contains("Traceback")) << listing.toStdString();
    // ffmpeg's SWF reader decodes the stored picture at its size.
    const QString png = folder.filePath("texture.png");
    const ToolRun decoded =
        RunTool(QStringLiteral(EX_FFMPEG), {"-v", "error", "-i", file, "-frames:v", "1", "-y", png});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err.toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(40, 20));
    // Both points lie 15 pixels or so from the seam at x = 20. JPEG is lossy, so the colours are
    // only asked to be strong, not exactly 255.
    EXPECT_GT(qRed(image.pixel(5, 10)), 200);
    EXPECT_GT(qBlue(image.pixel(35, 10)), 200);
}
