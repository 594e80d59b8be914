// The eraser and the brush selection driven through the drawing tool manager.

#include "DT_BrushSelectionTool.h"
#include "AS_CellIteratorObservable.h"
#include "DT_BrushFixture.h"
#include "GR_PenStyleManager.h"
#include "PR_Preferences.h"

namespace {

using Tool = DT_ToolEnum;

// The tests paint bands with the brush, switch tools and then compare the layers of the drawing
// loaded in SetUp. The switch must come after the last band, because Band selects the brush
// itself.
class EraserTest : public DT_BrushFixture
{
protected:
    void SetUp() override
    {
        DT_BrushFixture::SetUp();
        // The cast gives null both when there is no drawing and when it is of another kind, so the
        // one check below covers both.
        m_drawingObj = dynamic_cast<GR_VectorDrawingObj*>(Context().LoadDrawingObj(nullptr));
        ASSERT_NE(m_drawingObj, nullptr);
    }
    // A horizontal brush stroke at full pressure.
    void Band(int y)
    {
        m_manager->SelectTool(Tool::kBrush);
        Stroke({UT_Point(30, y), UT_Point(100, y), UT_Point(170, y)}, {1.0f, 1.0f, 1.0f});
    }
    // Counts by layer index. Two results can be compared entry by entry as long as the layers
    // present before keep their indexes.
    std::vector<std::uint32_t> StrokeCounts() const
    {
        std::vector<std::uint32_t> counts;
        for (unsigned i = 0; i < m_drawingObj->GetLayerCount(); ++i)
            counts.push_back(m_drawingObj->GetLayerAt(i)->GetStrokeCount());
        return counts;
    }
    // Fetches a tool by its id without making it current. The cast to a reference throws if the
    // tool is of another class.
    DT_BrushSelectionTool& BrushSelection(Tool id) const
    {
        return dynamic_cast<DT_BrushSelectionTool&>(
            *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, id));
    }

    GR_VectorDrawingObj* m_drawingObj = nullptr;
};

// One class serves both tools, so the cast alone cannot tell them apart; the kind and the cursor
// do.
TEST_F(EraserTest, the_eraser_is_tool_6_and_the_brush_selection_tool_16_each_of_its_kind)
{
    auto& eraser = dynamic_cast<DT_BrushSelectionTool&>(
        *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, Tool::kEraser));
    auto& selection = dynamic_cast<DT_BrushSelectionTool&>(
        *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, Tool::kBrushSelection));
    EXPECT_EQ(eraser.GetKind(), DT_BrushSelectionTool::kEraser);
    EXPECT_EQ(eraser.GetCursor(UT_Point()), 46);
    EXPECT_EQ(selection.GetKind(), DT_BrushSelectionTool::kBrushSelection);
    EXPECT_EQ(selection.GetCursor(UT_Point()), 47);
}

TEST_F(EraserTest, erasing_across_two_layers_cuts_both_as_one_undo_step)
{
    Band(50);
    Band(100);
    unsigned const layers = m_drawingObj->GetLayerCount();
    std::vector<unsigned char> const before = Bytes();
    std::vector<std::uint32_t> const counts = StrokeCounts();
    m_manager->SelectTool(Tool::kEraser);
    // The eraser runs straight down at x 100, through the middle of both bands, which reach from x
    // 30 to 170. Each is cut into a left and a right part.
    Stroke({UT_Point(100, 20), UT_Point(100, 75), UT_Point(100, 130)}, {1.0f, 1.0f, 1.0f});

    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_DT_ERASER_TOOL"));
    // The column is cut out of both bands.
    std::vector<std::uint32_t> const after = StrokeCounts();
    ASSERT_GE(after.size(), layers);
    // The two bands are the last layers made, at layers - 2 and layers - 1. The check on the size
    // above keeps these indexes within the new counts.
    for (unsigned i = layers - 2; i < layers; ++i)
        EXPECT_GT(after[i], counts[i]) << i;
    ASSERT_TRUE(Undo().Undo());
    // A single undo gives back both bands, so the cuts in the two layers were filed together.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(EraserTest, erasing_over_empty_space_leaves_every_layer_as_it_was)
{
    Band(50);
    unsigned const layers = m_drawingObj->GetLayerCount();
    std::vector<std::uint32_t> const counts = StrokeCounts();
    GR_Box2d const box = m_drawingObj->GetLayerAt(layers - 1)->GetBox();
    m_manager->SelectTool(Tool::kEraser);
    // The path runs at y 120, 70 pixels below the band.
    Stroke({UT_Point(40, 120), UT_Point(160, 120)}, {1.0f, 1.0f});
    std::vector<std::uint32_t> after = StrokeCounts();
    // Compares just the layers that existed before the stroke, whatever may have been added above
    // them.
    after.resize(layers);
    EXPECT_EQ(after, counts);
    GR_Box2d const still = m_drawingObj->GetLayerAt(layers - 1)->GetBox();
    // Compared without a tolerance: a layer the eraser does not meet must not even be
    // recalculated.
    EXPECT_EQ(still.GetMin().x, box.GetMin().x);
    EXPECT_EQ(still.GetMax().y, box.GetMax().y);
}

TEST_F(EraserTest, the_eraser_never_creates_a_drawing)
{
    // This cell holds no drawing. The brush would create one here, but the eraser has nothing to
    // erase and must leave both the cell and the undo list alone.
    Select(m_drawing, 7);
    m_manager->SelectTool(Tool::kEraser);
    std::size_t const steps = Undo().GetUndoCount();
    Stroke({UT_Point(40, 60), UT_Point(160, 60)}, {1.0f, 1.0f});
    EXPECT_EQ(Context().GetDrawingObj(), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(EraserTest, the_live_trace_takes_the_background_the_drawing_view_shows)
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // Red is in the lowest byte, so 0x00302010 stands for red 0x10, green 0x20 and blue 0x30. The
    // scene colour is a different one, so the two sources cannot be confused.
    preferences.m_drawingViewBGColor = 0x00302010;
    m_scene->SetBackgroundColor(VS_RGBA(5, 6, 7, 255));
    auto& eraser = BrushSelection(Tool::kEraser);
    m_manager->SelectTool(Tool::kEraser);
    for (bool scene : {false, true}) {
        preferences.m_useSceneBGColor = scene;
        // A single press is enough for the tool to take its colour. It is repeated in each pass so
        // that the changed preference is read again.
        Stroke({UT_Point(40, 120)}, {1.0f});
        EXPECT_EQ(eraser.GetColor(), scene ? VS_RGBA(5, 6, 7, 255) : VS_RGBA(0x10, 0x20, 0x30, 255)) << scene;
    }
}

TEST_F(EraserTest, choosing_the_eraser_makes_its_pen_current_and_leaving_it_brings_the_brush_pen_back)
{
    m_manager->SelectTool(Tool::kEraser);
    // The current pen is global state shared by the tools, so leaving the eraser has to switch it
    // back or the brush would go on with the eraser's pen.
    EXPECT_FALSE(GR_GlobalPenStyleManager.IsBrushMode());
    m_manager->SelectTool(Tool::kBrush);
    EXPECT_TRUE(GR_GlobalPenStyleManager.IsBrushMode());
}

TEST_F(EraserTest, the_brush_selection_shows_a_transparent_trace_and_changes_nothing)
{
    Band(50);
    std::vector<unsigned char> const before = Bytes();
    std::size_t const steps = Undo().GetUndoCount();
    auto& selection = BrushSelection(Tool::kBrushSelection);
    m_manager->SelectTool(Tool::kBrushSelection);
    ASSERT_EQ(m_manager->GetDrawingTool(), &selection);
    // The trace runs from the press through every move.
    Stroke({UT_Point(100, 20), UT_Point(100, 75), UT_Point(100, 130)}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(selection.GetColor(), VS_RGBA(0, 0, 0, 0));
    ASSERT_NE(selection.GetRecorder(), nullptr);
    // The press and the two moves make three points. The recorder is read after the release, so it
    // has to outlive the stroke.
    EXPECT_EQ(selection.GetRecorder()->GetPath().GetNumPoints(), 3u);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

} // namespace
