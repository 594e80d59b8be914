// One frame of a small scene composed and drawn through the software
// renderer: elements at their depths, a peg moving one of them, a clip
// effect cutting its content to a matte. Compared with a checked-in image.

#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetRenderer.h"
#include "AS_EffectLevel.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "FX_ClipEffect.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_VectorDrawingObj.h"
#include "PaletteTestUtil.h"
#include "SP_StartUpLinks.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "VectorModelTestUtil.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace palettetest;
using namespace vectortest;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Model units are pixels, the origin at the lower left corner, y up.
class SceneFrame : public testing::Test
{
protected:
    SceneFrame()
    {
        m_scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
        m_palettes.ops.SetWindowCoord(0, 0, kWidth, kHeight);
        VS_Matrix projection;
        projection.ScaleMatrix(2.0f / kWidth, 2.0f / kHeight, 1.0f);
        projection.Translate(-1.0f, -1.0f, 0.0f);
        m_palettes.ops.SetProjectionMatrix(projection);
        m_canvas.Create(kWidth, kHeight, 32);
        m_palettes.ops.SetVisualCanvas(&m_canvas);
        m_palettes.ops.SetRenderMode(false);
    }

    // An element showing one filled square at frame 0.
    AS_VectorGraphicLevelObj* Square(double x, double y, double size, const CM_ColorId_t& colour,
                                     AS_DopeSheetLevelObj* parent = nullptr)
    {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene.GetNextLevelId());
        Add(level, parent);
        const DopeSheetDrawingId id = level->CreateDrawing();
        level->SetCellDrawingId(id, 0);
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = AddLayer(*drawing);
        AddStroke(layer, vectortest::Square(x, y, size));
        layer.FindContainingContour({x + size / 2, y + size / 2})
            ->SetContourColor(GR_Color::CreateWith(colour));
        level->GetDrawing(id)->SetDrawingObj(drawing);
        return level;
    }
    template <class Level> Level* Add(Level* level, AS_DopeSheetLevelObj* parent)
    {
        m_scene.AddLevel(level);
        AS_SPCompositionOrder& order = *m_scene.GetSPCompositionOrder();
        if (parent) {
            EXPECT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(level->GetLevelId()),
                                           order.GetIdxFromLevelId(parent->GetLevelId())));
        }
        order.SetSceneVisible(order.GetIdxFromLevelId(level->GetLevelId()), true);
        return level;
    }

    QImage Render()
    {
        AS_DopeSheetRenderData data;
        AS_DopeSheetCompositor compositor;
        compositor.Compose(&data, m_scene.GetSPCompositionOrder(), 0, DopeSheetLevelId(-1), nullptr, {});
        m_renderer.StartNewImage();
        m_canvas.SetBackground(VS_RGBA(255, 255, 255, 255));
        m_canvas.BeginDraw(false, true, false);
        AS_DopeSheetRenderer drawer;
        drawer.Draw(m_palettes.ops, data, nullptr);
        m_renderer.FinishImage();
        return m_canvas.GetImage()->convertToFormat(QImage::Format_RGB32);
    }

    SP_StartUpLinks m_links;
    SR_BitMapRenderer m_renderer{true, true, false, false, true, true, false};
    Palettes m_palettes{&m_renderer};
    SR_BitMapCanvasQImage m_canvas;
    CDopeSheetObj m_scene;
};

QString GoldenPath(const char* name)
{
    return QString(CELVANE_TEST_DATA) + "/" + name;
}

TEST_F(SceneFrame, elements_a_peg_and_a_clip_render_as_the_golden_image)
{
    // Red behind, half-transparent blue in front of it.
    Square(4, 4, 24, kRed)->SetOffsetFB(-0.5);
    Square(16, 12, 20, kHalfBlue)->SetOffsetFB(0.5);
    // A peg moves its element 30 pixels to the right.
    AS_PegLevelObj* peg =
        Add(AS_PegLevelObj::BuildPeg(UT_String("Peg"), m_scene.GetNextLevelId(), 10), nullptr);
    peg->SetOffsetEW(30);
    Square(2, 30, 12, kRed, peg);
    // A clip cuts a red square to the lower half of a matte square.
    AS_EffectLevel* clip = Add(
        AS_EffectLevel::BuildLevel(UT_String("Clip"), m_scene.GetNextLevelId(), new FX_ClipEffect), nullptr);
    AS_ParamGroupLevel* mattes =
        Add(AS_ParamGroupLevel::BuildLevel(UT_String("Matte"), m_scene.GetNextLevelId()), clip);
    Square(44, 2, 16, kRed, mattes);
    Square(40, 6, 24, kHalfBlue, clip);

    const QImage image = Render();
    // Blue in front of red where they overlap.
    EXPECT_GT(qRed(image.pixel(20, kHeight - 1 - 20)), 100);
    EXPECT_GT(qBlue(image.pixel(20, kHeight - 1 - 20)), 100);
    // The peg's element is moved; the clip's content shows only inside the matte.
    EXPECT_EQ(qRed(image.pixel(38, kHeight - 1 - 36)), 255);
    EXPECT_EQ(qGreen(image.pixel(38, kHeight - 1 - 36)), 0);
    EXPECT_EQ(qRed(image.pixel(8, kHeight - 1 - 36)), 255);
    EXPECT_EQ(qGreen(image.pixel(8, kHeight - 1 - 36)), 255);
    EXPECT_EQ(image.pixel(42, kHeight - 1 - 26), QColor(Qt::white).rgb());
    EXPECT_LT(qRed(image.pixel(52, kHeight - 1 - 10)), 200);

    if (std::getenv("CELVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(GoldenPath("scene_frame.png"), "PNG"));
        return;
    }
    QImage golden(GoldenPath("scene_frame.png"));
    ASSERT_FALSE(golden.isNull());
    EXPECT_EQ(golden.convertToFormat(QImage::Format_RGB32), image);
}

} // namespace
