// Frames of scenes, cells, drawings and media drawn off screen.

#include "MMX_FrameRenderer.h"
#include "MMX_RenderUtil.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SceneExportIterator.h"
#include "AS_TestTemplateLibrary.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "EX_TestProject.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_VectorDrawingObj.h"
#include "SP_StartUpLinks.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "UT_Coordinate.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_StartUpLinks.h"
#include "VectorModelTestUtil.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace extest;

// Draws frames into an off-screen canvas and judges them by where red or blue pixels land, not by
// stored pictures. A renderer is used in the order Setup, SetRenderScene, Render;
// MMX_BitmapExporter and the MMX_RenderUtil functions are tried on the same canvas. Each render
// replaces what the shared canvas held, so Image() has to be read before the next one.
// ColouredColumns then turns the picture into a pair of columns that the tests compare with widths
// and centres worked out from the project's units.
class FrameRendererTest : public ::testing::Test
{
protected:
    // The conversion to plain ARGB32 lets pixels be compared with qRgba values whatever format the
    // canvas keeps.
    QImage Image() { return m_canvas.GetImage()->convertToFormat(QImage::Format_ARGB32); }

    TestProject m_test;
    // This reference and the pointers below are initialised from m_test, so m_test has to stay
    // declared before them.
    CAnimationSetObj& m_project = m_test.project;
    CDopeSheetObj* m_first = m_test.first;
    CDopeSheetObj* m_second = m_test.second;
    AS_VectorGraphicLevelObj* m_firstLevel = m_test.firstLevel;
    SR_BitMapRenderer m_renderer{true, true, false, false, true, true, false};
    SR_BitMapCanvasQImage m_canvas;
};

// Columns of the image's middle row that are mostly red (or blue).
std::pair<int, int> ColouredColumns(const QImage& image, bool red)
{
    // Both stay -1 when no column matches, and callers test the first value to ask whether the
    // colour appears at all.
    int first = -1;
    int last = -1;
    // The squares of the test project are centred on height 0, so the middle row crosses them at
    // every frame.
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // The limits leave out blended edge pixels: red half covering white is about (255, 128,
        // 128) and does not count. Measured widths can therefore fall a little short, which the
        // tolerances in the tests allow for.
        const bool hit = red ? qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60
                             : qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
        if (hit) {
            if (first < 0)
                first = x;
            // Gaps are not noticed: the result is the outermost pair of matching columns.
            last = x;
        }
    }
    return {first, last};
}

TEST_F(FrameRendererTest, setup_sizes_the_canvas_and_makes_the_view_of_its_mode)
{
    MMX_FrameRenderer renderer;
    EXPECT_EQ(renderer.GetCanvasSize(), (std::pair<unsigned, unsigned>(0, 0)));
    renderer.Setup(false, 320, 240, &m_canvas, nullptr, &m_renderer, 32);
    EXPECT_EQ(renderer.GetCanvasSize(), (std::pair<unsigned, unsigned>(320, 240)));
    auto* drawing = dynamic_cast<VL_DrawingView*>(renderer.GetView());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetWorldSize(), 5000);
    // The expected value is divided as float and then widened, like the stored ratio; a division
    // in double would differ by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(drawing->GetAspectRatio(), double(320.0f / 240.0f));
    EXPECT_TRUE(renderer.GetGraphicOps()->IsInDrawingMode());
    CGraphicOps* ops = renderer.GetGraphicOps();

    // A later setup keeps the context and replaces the view it made.
    renderer.Setup(true, 64, 48, &m_canvas, nullptr, nullptr, 32);
    EXPECT_EQ(renderer.GetGraphicOps(), ops);
    // The second setup passed a null renderer, which leaves the earlier one in place.
    EXPECT_EQ(ops->GetRenderer(), &m_renderer);
    EXPECT_NE(dynamic_cast<VL_CameraView*>(renderer.GetView()), nullptr);
    EXPECT_FALSE(ops->IsInDrawingMode());
    EXPECT_EQ(renderer.GetCanvasSize(), (std::pair<unsigned, unsigned>(64, 48)));

    // A given view is used and kept by its owner.
    VL_DrawingView mine;
    // This view lives on the stack, so the renderer may neither delete it here nor when it is
    // destroyed itself.
    renderer.Setup(false, 10, 20, &m_canvas, &mine, nullptr, 32);
    EXPECT_EQ(renderer.GetView(), &mine);
    EXPECT_DOUBLE_EQ(mine.GetAspectRatio(), 0.5);
}

TEST_F(FrameRendererTest, the_scene_background_reaches_the_canvas_with_alpha_zero)
{
    m_first->SetBackgroundColor(VS_RGBA(10, 200, 30, 255));
    MMX_FrameRenderer renderer;
    renderer.Setup(true, 40, 30, &m_canvas, nullptr, &m_renderer, 32);
    renderer.SetRenderScene(m_first);
    const VS_RGBA background = m_canvas.GetBackground();
    // The parts are widened to int so that a failure prints numbers, not characters. The scene's
    // alpha of 255 arrives as 0 while the three colour values pass unchanged.
    EXPECT_EQ(std::vector<int>({background.r, background.g, background.b, background.a}),
              std::vector<int>({10, 200, 30, 0}));
}

TEST_F(FrameRendererTest, drawing_mode_draws_the_exposed_drawing_of_the_frame_in_the_whole_field)
{
    MMX_FrameRenderer renderer;
    renderer.Setup(false, 100, 100, &m_canvas, nullptr, &m_renderer, 32);
    renderer.SetRenderScene(m_first);
    renderer.Render(0);
    QImage image = Image();
    // 1000 of the 5000 units, at the base zoom of the drawing view.
    auto [left, right] = ColouredColumns(image, true);
    // The square takes a fifth of the field at a zoom of 0.94: 100 * 0.94 / 5 = 18.8 pixels, give
    // or take the blended edges.
    EXPECT_NEAR(right - left + 1, 100 * 0.94 / 5, 2);
    // The columns run from 0 to 99, so their centre is 49.5.
    EXPECT_NEAR((left + right) / 2.0, 49.5, 1.5);
    // Frame 8 is moved 400 units: 7.5 pixels to the right.
    renderer.Render(8);
    image = Image();
    const auto [left8, right8] = ColouredColumns(image, true);
    // Left edges are compared because the square keeps its size: 8 frames * 50 units = 400 units,
    // and 400 * 0.94 * 100 / 5000 = 7.52 pixels.
    EXPECT_NEAR(left8 - left, 400 * 0.94 * 100 / 5000, 1.5);
    // A frame where nothing is exposed keeps only the background.
    renderer.Render(30);
    // The level has drawings on frames 0 to 9 only, so at frame 30 neither column is found.
    EXPECT_EQ(ColouredColumns(Image(), true).first, -1);
}

TEST_F(FrameRendererTest, camera_mode_draws_through_the_scene_camera_and_copies_the_order_once)
{
    MMX_FrameRenderer renderer;
    renderer.Setup(true, 64, 48, &m_canvas, nullptr, &m_renderer, 32);
    renderer.SetRenderScene(m_first);
    renderer.Render(0);
    const QImage image = Image();
    const auto [left, right] = ColouredColumns(image, true);
    ASSERT_GE(left, 0);
    // With 64 columns, 0 to 63, the centre is 31.5.
    EXPECT_NEAR((left + right) / 2.0, 31.5, 1.5);
    // The corners stay the background.
    EXPECT_GT(qGreen(image.pixel(0, 0)), 200);
    // A square filling the whole row would give 63 - 0 = 63, so a smaller difference means some
    // background is left beside it.
    EXPECT_LT(right - left, 63);
    EXPECT_EQ(renderer.GetView()->GetCamera(), m_first->GetCurrentCamera());
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_first->GetCurrentCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(float(renderer.GetView()->GetTargetAspectRatio()),
                    float(camera->GetWidth()) / float(camera->GetHeight()));

    // A level hidden after the scene was set stays drawn: the order was copied.
    AS_SPCompositionOrder& order = *m_first->GetSPCompositionOrder();
    // The scene's own order is changed here, after the renderer took its copy.
    order.SetSceneVisible(order.GetIdxFromLevelId(m_firstLevel->GetLevelId()), false);
    // Setting the scene that is already set does not refresh the copy, so the hidden level is
    // still drawn below.
    renderer.SetRenderScene(m_first);
    renderer.Render(0);
    EXPECT_GE(ColouredColumns(Image(), true).first, 0);
    // Setting the scene anew copies the order again.
    renderer.SetRenderScene(nullptr);
    // Going through null makes this count as a new scene, and the order is copied with the level
    // now hidden.
    renderer.SetRenderScene(m_first);
    renderer.Render(0);
    EXPECT_EQ(ColouredColumns(Image(), true).first, -1);
}

TEST_F(FrameRendererTest, an_export_of_two_scenes_lays_their_frames_end_to_end)
{
    for (bool camera : {true, false}) {
        SCOPED_TRACE(camera);
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_project);
        // The whole project is seen through the camera; the drawing mode is
        // asked by a scene export iterator without scene planning.
        if (!camera)
            scenes.InitIterator(&m_project, false, -1, 0);
        // The canvas is given its size here, before the exporter that draws into it is built.
        m_canvas.Create(64, 48, 32);
        MMX_BitmapExporter exporter(&m_renderer, &m_canvas, scenes, nullptr);
        EXPECT_EQ(exporter.GetFrameRenderer().IsCameraMode(), camera);
        if (camera) {
            // The scenes have 10 and 5 frames, so indexes 0 to 9 are red frames of the first and
            // 10 to 14 blue frames of the second; index 12, for example, is frame 2 of the second
            // scene.
            for (int index = 0; index < 15; ++index) {
                SCOPED_TRACE(index);
                ASSERT_TRUE(exporter.RenderFrame(index));
                EXPECT_EQ(exporter.GetFrameRenderer().GetRenderScene(), index < 10 ? m_first : m_second);
                EXPECT_GE(ColouredColumns(Image(), index < 10).first, 0);
            }
            // Index 15 is one past the last frame; it and a negative index are refused rather than
            // moved to the nearest frame.
            EXPECT_FALSE(exporter.RenderFrame(15));
            EXPECT_FALSE(exporter.RenderFrame(-1));
        } else {
            ASSERT_TRUE(exporter.RenderFrame(3));
            EXPECT_EQ(exporter.GetFrameRenderer().GetRenderScene(), m_first);
            EXPECT_GE(ColouredColumns(Image(), true).first, 0);
        }
    }
}

TEST_F(FrameRendererTest, the_sample_image_is_frame_zero_of_the_current_scene_through_its_camera)
{
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&m_project);
    m_canvas.Create(64, 48, 32);
    MMX_BitmapExporter::GetSampleImage(scenes, &m_renderer, &m_canvas);
    // The sample has to be read now, because the exporter below draws into the same canvas.
    const QImage sample = Image();
    MMX_BitmapExporter exporter(&m_renderer, &m_canvas, scenes, nullptr);
    ASSERT_TRUE(exporter.RenderFrame(0));
    // Both pictures must match in each pixel, so the sample and the export have to share camera,
    // size and background.
    EXPECT_EQ(Image(), sample);
    EXPECT_GE(ColouredColumns(sample, true).first, 0);
}

TEST_F(FrameRendererTest, render_drawing_fits_the_box_grown_by_a_hundred_units)
{
    // 200 wide and 50 high: the view shows 400 units across the 100 pixels
    // at the drawing view's base zoom.
    std::unique_ptr<GR_VectorDrawingObj> wide(new GR_VectorDrawingObj);
    GR_Layer& wideLayer = vectortest::AddLayer(*wide);
    vectortest::AddStroke(
        wideLayer,
        vectortest::Polyline({{1000, 1000}, {1200, 1000}, {1200, 1050}, {1000, 1050}, {1000, 1000}}));
    // The point lies in the middle of the rectangle; it only serves to find the closed contour
    // that is to be filled.
    wideLayer.FindContainingContour({1100, 1025})->SetContourColor(GR_Color::CreateWith(kFrameRed));

    m_canvas.Create(100, 100, 32);
    m_canvas.SetWindowPos(0, 0, 100, 100);
    ASSERT_TRUE(
        MMX_RenderUtil::RenderDrawing(wide.get(), m_first, &m_canvas, VS_RGBA(0, 255, 0, 255), &m_renderer));
    const QImage image = Image();
    const auto [left, right] = ColouredColumns(image, true);
    // The box is 200 units wide and grows by 100 on each side to 400, so the rectangle covers 200
    // / 400 of the width: 100 * 0.94 / 2 = 47 pixels.
    EXPECT_NEAR(right - left + 1, 100 * 0.94 / 2, 2);
    // The drawing lies around x = 1100, far from the origin, yet it is centred, so the view
    // follows the box.
    EXPECT_NEAR((left + right) / 2.0, 49.5, 1.5);
    // Unlike a scene's background, the colour given here reaches the picture with its alpha of
    // 255.
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 255, 0, 255));

    // An empty cell clears to the canvas's own background, not the one given.
    m_canvas.SetBackground(VS_RGBA(0, 0, 255, 255));
    // The cast picks the overload that takes a cell; a bare nullptr would fit the one for a
    // drawing as well.
    EXPECT_FALSE(MMX_RenderUtil::RenderDrawing(static_cast<AS_DopeSheetDrawingObj*>(nullptr), m_first,
                                               &m_canvas, VS_RGBA(0, 255, 0, 255), &m_renderer));
    // The call reports false but has still cleared the canvas, so no earlier picture remains.
    EXPECT_EQ(Image().pixel(50, 50), qRgba(0, 0, 255, 255));

    // The drawing of a cell.
    AS_DopeSheetDrawingObj* cell = m_firstLevel->GetDrawing(0u);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(
        MMX_RenderUtil::RenderDrawing(cell, m_first, &m_canvas, VS_RGBA(0, 255, 0, 255), &m_renderer));
    EXPECT_GE(ColouredColumns(Image(), true).first, 0);
}

TEST_F(FrameRendererTest, a_media_frame_renders_through_the_default_camera_which_is_put_back)
{
    AS_TestTemplateLibrary library;
    TB_TemplateNode* item = library.Item(UT_Id(11), u"Walk", 10, m_project.GetMediaManager());
    AS_MediaObj* media = m_project.GetMediaManager()->FindOrAddTemplate(*item);
    ASSERT_NE(media, nullptr);
    MMX_FrameRenderer renderer;
    renderer.Setup(true, 64, 48, &m_canvas, nullptr, &m_renderer, 32);
    // A null media is refused before anything is drawn.
    EXPECT_FALSE(MMX_RenderUtil::RenderMedia(renderer, nullptr, 0));
    // The media is loaded before its scene is asked for.
    ASSERT_TRUE(media->Load());
    CDopeSheetObj* scene = media->GetDopeSheet();
    ASSERT_NE(scene, nullptr);
    // The item's element shows a red square.
    AS_CellIterator cells;
    ASSERT_TRUE(media->GetCellIterator(cells));
    auto* element = dynamic_cast<AS_VectorGraphicLevelObj*>(cells.GetCurrentLevelPtr());
    ASSERT_NE(element, nullptr);
    // The square is 3000 units wide, from -1500 to 1500, in place of the usual 1000.
    element->GetDrawing(0u)->SetDrawingObj(SquareDrawing(0.0, kFrameRed, 3000.0));
    // These levels include the default camera that is looked up next.
    scene->AddDefaultLevels(m_project.GetCameraWidth(), m_project.GetCameraHeight());
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(scene->GetDefaultCamera());
    ASSERT_NE(camera, nullptr);
    const double width = camera->GetWidth();
    const double height = camera->GetHeight();
    // The camera's size and the current camera are noted before the render, to be compared with
    // what the scene holds afterwards.
    AS_DopeSheetLevelObj* current = scene->GetCurrentCamera();
    EXPECT_TRUE(MMX_RenderUtil::RenderMediaAsSceneOrDrawing(nullptr, VS_RGBA(), nullptr, renderer, media, 2));
    EXPECT_EQ(scene->GetCurrentCamera(), current);
    EXPECT_EQ(camera->GetWidth(), width);
    EXPECT_EQ(camera->GetHeight(), height);
    // The renderer lets go of the media's scene when it is done, so it keeps no pointer to it.
    EXPECT_EQ(renderer.GetRenderScene(), nullptr);
    // The drawing of the item is drawn: the image is no longer one colour.
    const QImage image = Image();
    bool varied = false;
    // Each pixel is compared with the corner one, and the first that differs ends both loops. An
    // evenly coloured picture leaves the flag false.
    for (int y = 0; y < image.height() && !varied; ++y)
        for (int x = 0; x < image.width() && !varied; ++x)
            varied = image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_TRUE(varied);
}

TEST_F(FrameRendererTest, soft_render_texture_option_is_on)
{
    EXPECT_EQ(MMX_SoftRenderOptions_TextureUseAA(), 1);
}

} // namespace
