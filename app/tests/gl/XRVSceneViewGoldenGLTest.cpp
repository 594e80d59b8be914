// Screenshots of the camera and drawing views of a small scene on a real display (a virtual
// X server), through both back ends, compared with checked-in images within
// a tolerance (software OpenGL and QPainter may round edges differently).
// CELVANE_UPDATE_GOLDEN=1 rewrites the images.

#include "XRV_SceneEditorsGL.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CM_Color.h"
#include "CM_GradientData.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_VectorDrawingObj.h"
#include "PR_Preferences.h"
#include "SP_CanvasTransformTool.h"
#include "SP_ToolPickableMaker.h"
#include "VectorModelTestUtil.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace {

class SceneViewGolden : public XRV_SceneEditorsGL
{
protected:
    void SetUpEditors() override
    {
        // Both views on the scene's own background, whatever other tests left.
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        m_savedPrefs = {prefs.m_useSceneBGColor, prefs.m_useSceneBGColorInSV};
        m_savedOnionSkin = {prefs.m_outlineOnOnionSkin, prefs.m_colorBefore, prefs.m_enableOSShade,
                            prefs.m_enableOSTransparency};
        prefs.m_useSceneBGColor = false;
        prefs.m_useSceneBGColorInSV = false;
        // The element's drawing: a red and a half-transparent blue square.
        CM_Palette* palette =
            m_project.GetCurrentPaletteList()->CreateNewPalette(UT_String("P"), UT_String("A"));
        CM_ColorId_t const red(900001);
        CM_ColorId_t const blue = m_blue;
        AddSolid(*palette, red, CM_Rgba(220, 30, 30, 255));
        AddSolid(*palette, blue, CM_Rgba(30, 30, 220, 160));
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        vectortest::AddStroke(layer, vectortest::Square(-600, -400, 800));
        vectortest::AddStroke(layer, vectortest::Square(300, 100, 500));
        layer.FindContainingContour({-200, 0})->SetContourColor(GR_Color::CreateWith(red));
        layer.FindContainingContour({550, 350})->SetContourColor(GR_Color::CreateWith(blue));
        m_drawing->GetDrawing(m_drawing->GetCellDrawingId(0))->SetDrawingObj(drawing);
    }

    void TearDown() override
    {
        XRV_SceneEditors::TearDown();
        PR_Preferences::GetInstance().m_useSceneBGColor = m_savedPrefs.first;
        PR_Preferences::GetInstance().m_useSceneBGColorInSV = m_savedPrefs.second;
        std::tie(PR_Preferences::GetInstance().m_outlineOnOnionSkin,
                 PR_Preferences::GetInstance().m_colorBefore, PR_Preferences::GetInstance().m_enableOSShade,
                 PR_Preferences::GetInstance().m_enableOSTransparency) = m_savedOnionSkin;
    }

    CM_ColorId_t const m_blue{900002};
    std::pair<bool, bool> m_savedPrefs{true, false};
    std::tuple<bool, PR_Preferences::Color, bool, bool> m_savedOnionSkin;

    // Frames 2 to 4 show a second drawing, a small blue square; frame 2
    // becomes current.
    void SelectSecondDrawing()
    {
        DopeSheetDrawingId const second = m_drawing->CreateDrawing();
        m_drawing->SetCellDrawingId(second, 2, 3);
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        vectortest::AddStroke(layer, vectortest::Square(-1500, 500, 700));
        layer.FindContainingContour({-1200, 800})->SetContourColor(GR_Color::CreateWith(m_blue));
        m_drawing->GetDrawing(second)->SetDrawingObj(drawing);
        Select(m_drawing, 2);
    }

    static void AddSolid(CM_Palette& palette, CM_ColorId_t const& id, CM_Rgba const& rgba)
    {
        CM_StyleId const style = palette.GetCurrentStyleId();
        auto* color = new CM_Color(style, UT_String("c"), CM_Color::kSolid, id, true);
        color->AddColorMarker(style, CM_GradientData(0.0, rgba, 0));
        palette.AddColor(color);
    }

    QImage Shoot(Editor editor)
    {
        if (!ShowAndPaint(editor))
            return QImage();
        EditorView(editor)->InvalidateCanvas();
        QTest::qWait(100);
        QWidget* carrier = Window(editor)->GetWidget();
        if (auto* gl = dynamic_cast<XRVCanvasGL*>(carrier))
            return gl->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        return carrier->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Pixels whose channels differ by more than a few levels; at most one in
    // a hundred may.
    static void ExpectLike(QImage const& image, char const* name)
    {
        QString const path = QString(CELVANE_TEST_DATA) + "/" + name;
        if (std::getenv("CELVANE_UPDATE_GOLDEN")) {
            ASSERT_TRUE(image.save(path, "PNG"));
            return;
        }
        QImage const golden = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(golden.isNull()) << path.toStdString();
        ASSERT_EQ(golden.size(), image.size());
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb const a = image.pixel(x, y);
                QRgb const b = golden.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                    std::abs(qBlue(a) - qBlue(b)) > 24)
                    ++differing;
            }
        EXPECT_LE(differing, image.width() * image.height() / 100) << name;
    }

    // Pixels within a few levels of the colour.
    static int CountNear(QImage const& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb const p = image.pixel(x, y);
                count += std::abs(qRed(p) - qRed(colour)) <= 12 &&
                                 std::abs(qGreen(p) - qGreen(colour)) <= 12 &&
                                 std::abs(qBlue(p) - qBlue(colour)) <= 12
                             ? 1
                             : 0;
            }
        return count;
    }
    // The colours the palette gives, whatever the golden image holds: the
    // opaque red as it is, the blue of alpha 160 over white, never opaque.
    static constexpr QRgb kGoldenRed = qRgb(220, 30, 30);
    static constexpr QRgb kGoldenBlueOverWhite = qRgb(114, 114, 233);
    static constexpr QRgb kGoldenOpaqueBlue = qRgb(30, 30, 220);
};

TEST_P(SceneViewGolden, the_camera_view_of_a_small_scene_matches_its_golden_image)
{
    View(kCamera, 160, 120);
    QImage const image = Shoot(kCamera);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(CountNear(image, kGoldenRed), 100);
    EXPECT_GT(CountNear(image, kGoldenBlueOverWhite), 20);
    EXPECT_EQ(CountNear(image, kGoldenOpaqueBlue), 0);
    ExpectLike(image, GetParam() ? "camera_view_gl.png" : "camera_view_qpainter.png");
}

TEST_P(SceneViewGolden, the_drawing_view_shows_the_current_drawing_flat_over_the_grid)
{
    // Drawn flat, without the camera.
    SelectSecondDrawing();
    DrawingView(160, 120);
    QImage const image = Shoot(kDrawing);
    ASSERT_FALSE(image.isNull());
    // Only the current drawing: its blue square, none of the other's red.
    EXPECT_GT(CountNear(image, kGoldenBlueOverWhite), 20);
    EXPECT_EQ(CountNear(image, kGoldenRed), 0);
    ExpectLike(image, GetParam() ? "drawing_view_gl.png" : "drawing_view_qpainter.png");
}

TEST_P(SceneViewGolden, the_drawing_view_washes_and_tints_the_previous_drawing_behind_the_current_one)
{
    SelectSecondDrawing();
    // The stored onion-skin defaults: red before, tinted and transparent, filled.
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    prefs.m_outlineOnOnionSkin = false;
    prefs.m_colorBefore = 0x0000FF;
    prefs.m_enableOSShade = true;
    prefs.m_enableOSTransparency = true;
    m_link.previous = 1;
    DrawingView(160, 120);
    QImage const image = Shoot(kDrawing);
    ASSERT_FALSE(image.isNull());
    // The current drawing as it is; the previous one washed out: never its
    // own red, yet reddish where it lies.
    EXPECT_GT(CountNear(image, kGoldenBlueOverWhite), 20);
    EXPECT_EQ(CountNear(image, kGoldenRed), 0);
    int washed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb const p = image.pixel(x, y);
            washed += qRed(p) > qBlue(p) + 30 && qGreen(p) > 100 ? 1 : 0;
        }
    EXPECT_GT(washed, 50);
    ExpectLike(image, GetParam() ? "drawing_view_onion_gl.png" : "drawing_view_onion_qpainter.png");
}

TEST_P(SceneViewGolden, the_camera_view_shows_a_selected_peg_with_its_path_and_the_outline_of_its_element)
{
    // The element rides a peg from the lower left to the upper right over
    // frames 0 to 9; the peg is selected at frame 4.
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), m_scene->GetNextLevelId(), 10);
    m_scene->AddLevel(peg);
    short number = 0;
    C3DFunction* path = peg->GetPegMotionPath();
    ASSERT_NE(path, nullptr);
    path->MakeKeyPoint(C3DPoint(-1500.0f, -900.0f, 0.0f), 0.0, number, false, false, 0.0);
    path->MakeKeyPoint(C3DPoint(1500.0f, 900.0f, 0.0f), 9.0, number, false, false, 0.0);
    path->MakeDirty();
    AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
    ASSERT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(m_drawing->GetLevelId()),
                                   order.GetIdxFromLevelId(peg->GetLevelId())));
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    bool const outline = prefs.m_outlineOnSelection;
    prefs.m_outlineOnSelection = true;
    Select(peg, 4);
    m_sceneTools->SetCurrentToolManager(true);
    View(kCamera, 320, 240);
    QImage const image = Shoot(kCamera);
    prefs.m_outlineOnSelection = outline;
    ASSERT_FALSE(image.isNull());
    ExpectLike(image, GetParam() ? "camera_view_peg_gl.png" : "camera_view_peg_qpainter.png");
}

TEST_P(SceneViewGolden, a_click_with_the_static_transform_tool_shows_the_box_handles_and_pivot_of_the_element)
{
    // What the application installs: the drawn objects become pick targets.
    SP_ToolPickableMaker pickables;
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    m_sceneTools->SetCurrentToolManager(true);
    ASSERT_NE(dynamic_cast<SP_CanvasTransformTool*>(m_sceneTools->GetCurrentTool()), nullptr);
    View(kCamera, 320, 240);
    ASSERT_TRUE(ShowAndPaint(kCamera));
    QWidget* widget = Window(kCamera)->GetWidget();
    // The picking image follows the first paint; the red square lies left of the middle.
    QTest::qWait(50);
    QPoint const red(widget->width() / 2 - 20, widget->height() / 2 + 5);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, red);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, red);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(m_drawing->GetLevelId()));
    EXPECT_TRUE(m_project.GetUndoRedoManager()->IsUndoListEmpty());
    QImage const image = Shoot(kCamera);
    ASSERT_FALSE(image.isNull());
    ExpectLike(image,
               GetParam() ? "camera_view_transform_box_gl.png" : "camera_view_transform_box_qpainter.png");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SceneViewGolden, testing::Values(false, true));

} // namespace
