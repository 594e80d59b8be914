// Extract Centre Line on the current drawing: which zones it uses and
// empties, the centre-line layer it makes with the current pen, the
// selection it leaves, and the one step (or none) it records.

#include "DT_CenterLineExtractor.h"
#include "CGraphicOps.h"
#include "DT_DrawingFixture.h"
#include "DT_Selection.h"
#include "GR_LayerNode.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the centre-line command on drawings of one or two squares and compares layers, fills,
// selection and undo list before and after. The tests build layers through the inherited fixture,
// select one where a selection matters, then run the command on Context(). What it produced is
// found by elimination: a layer pointer that was not known before counts as new. The pen and
// graphics ops are put into the context after the base SetUp, so each test starts with the same
// pen.
class CenterLineExtractorTest : public DT_DrawingFixture
{
protected:
    void SetUp() override
    {
        DT_DrawingFixture::SetUp();
        // A member of the fixture and not a local, so the address stays good after SetUp returns.
        Context().SetGrOps(&m_ops);
        // A local copy: the changes reach the context only through SetPenStyle at the end.
        CPenStyle pen = Context().GetPenStyle();
        pen.SetColor(CM_ColorId_t(9));
        pen.SetMaximumSize(6);
        pen.SetSmoothing(0);
        Context().SetPenStyle(pen);
    }
    DT_DrawingSelection& Selection() { return Context().GetSelection().GetPaintedZoneSelection(); }

    std::vector<GR_Layer*> Layers() const
    {
        std::vector<GR_Layer*> layers;
        // Nodes without a layer are skipped, so callers can dereference each result without a null
        // test.
        for (GR_LayerNode* node = Drawing().LayerBegin(); node; node = node->GetNextLayerNode())
            if (node->GetLayer())
                layers.push_back(node->GetLayer());
        return layers;
    }
    // The layers the command made: all but the given ones.
    std::vector<GR_Layer*> LayersBesides(std::vector<GR_Layer*> const& old) const
    {
        // Compared by address: with {first, second} as the old layers, a replacement for second
        // would count as new even with equal content.
        std::vector<GR_Layer*> layers;
        for (GR_Layer* layer : Layers())
            if (std::find(old.begin(), old.end(), layer) == old.end())
                layers.push_back(layer);
        return layers;
    }
    static std::vector<GR_VectorStroke*> StrokesOf(std::vector<GR_Layer*> const& layers)
    {
        std::vector<GR_VectorStroke*> strokes;
        for (GR_Layer* layer : layers)
            strokes.insert(strokes.end(), layer->GetStrokes().begin(), layer->GetStrokes().end());
        return strokes;
    }
    static int PaintedStrokes(GR_Layer* layer)
    {
        int painted = 0;
        // The || yields 0 or 1, so a stroke with colour on both sides adds 1, not 2. A fill lives
        // in these side colours, so a total of 0 means the layer has no fill.
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            painted += stroke->GetColor(GR_VectorStroke::Side0) || stroke->GetColor(GR_VectorStroke::Side1);
        return painted;
    }
    std::string UndoLabel() { return Undo().GetUndoLabel().ToQString().toStdString(); }
    static std::string Label()
    {
        return UT_LoadString(UT_String("IDS_DT_EXTRACT_CENTER_LINE"), "DT_Strings").ToQString().toStdString();
    }

    CGraphicOps m_ops{nullptr};
};

TEST_F(CenterLineExtractorTest, WithNothingSelectedEveryZoneGivesLinesAndKeepsItsFill)
{
    GR_Layer* first = FilledLayer({vectortest::Square(0, 0, 40)}, true);
    GR_Layer* second = FilledLayer({vectortest::Square(100, 0, 20)}, false);
    const std::vector<unsigned char> before = Bytes();

    ASSERT_TRUE(DT_CenterLineExtractor::ExtractCenterLine(Context()));
    // Only the lines are left of what the command made: its working layers
    // are gone.
    const std::vector<GR_Layer*> made = LayersBesides({first, second});
    const std::vector<GR_VectorStroke*> lines = StrokesOf(made);
    // At least one line per square; the exact number is left open.
    ASSERT_GE(lines.size(), 2u);
    // Each line runs inside one of the two squares, and both have lines.
    auto inside = [](GR_Box2d const& box, double x, double size) {
        // Both squares start at y = 0, so one size serves both axes: for (100, 20) the box must
        // lie in x 100 .. 120 and y 0 .. 20, give or take rounding.
        return box.GetMin().x >= x - 1e-6 && box.GetMax().x <= x + size + 1e-6 && box.GetMin().y >= -1e-6 &&
               box.GetMax().y <= size + 1e-6;
    };
    bool overFirst = false;
    bool overSecond = false;
    for (GR_VectorStroke* stroke : lines) {
        const GR_Box2d box = stroke->GetPath().GetBox();
        overFirst = overFirst || inside(box, 0.0, 40.0);
        overSecond = overSecond || inside(box, 100.0, 20.0);
        // A line bridging the gap from x = 40 to 100 fits neither square and fails here.
        EXPECT_TRUE(inside(box, 0.0, 40.0) || inside(box, 100.0, 20.0));
    }
    EXPECT_TRUE(overFirst && overSecond);
    EXPECT_GT(PaintedStrokes(first), 0);
    EXPECT_GT(PaintedStrokes(second), 0);
    // The new layers are what is selected now.
    for (GR_Layer* layer : made)
        EXPECT_TRUE(Selection().FindLayer(*layer));
    EXPECT_EQ(UndoLabel(), Label());
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(CenterLineExtractorTest, OnlyTheSelectedZoneGivesLinesAndLosesItsFill)
{
    GR_Layer* kept = FilledLayer({vectortest::Square(0, 0, 40)}, false);
    GR_Layer* chosen = FilledLayer({vectortest::Square(100, 0, 40)}, false);
    Selection().AddToSelection(*chosen);
    ASSERT_TRUE(DT_CenterLineExtractor::ExtractCenterLine(Context()));
    EXPECT_GT(PaintedStrokes(kept), 0);
    const std::vector<GR_VectorStroke*> lines = StrokesOf(LayersBesides({kept, chosen}));
    // Without this an empty result would pass the loop below unchecked.
    ASSERT_FALSE(lines.empty());
    // Every line lies over the chosen square.
    for (GR_VectorStroke* stroke : lines)
        EXPECT_GE(stroke->GetPath().GetBox().GetMin().x, 99.0);
    // The chosen square's layer lost its fill.
    int paintedLeft = 0;
    // Sums over whatever layers exist now instead of reading chosen, so it holds even if that
    // layer was replaced, and it also shows that the new line layers carry no fill.
    for (GR_Layer* layer : Layers())
        if (layer != kept)
            paintedLeft += PaintedStrokes(layer);
    EXPECT_EQ(paintedLeft, 0);
}

TEST_F(CenterLineExtractorTest, SelectedLinesStaySelectedWithTheNewLayer)
{
    GR_Layer* zone = FilledLayer({vectortest::Square(0, 0, 40)}, true);
    Selection().AddToSelection(*zone);
    // Checked beforehand, so that the same test after the command shows the line style was kept,
    // not gained.
    ASSERT_TRUE(Selection().HasLineStyle());
    ASSERT_TRUE(DT_CenterLineExtractor::ExtractCenterLine(Context()));
    EXPECT_TRUE(Selection().HasLineStyle());
    const std::vector<GR_Layer*> made = LayersBesides({zone});
    ASSERT_FALSE(made.empty());
    for (GR_Layer* layer : made)
        EXPECT_TRUE(Selection().FindLayer(*layer));
}

TEST_F(CenterLineExtractorTest, WithoutAPaintedZoneNothingChangesAndNoStepIsRecorded)
{
    NewSquareLayer(0.0); // a line, no fill
    const std::vector<unsigned char> before = Bytes();
    // Equal bytes alone would not reveal a recorded step that left the drawing as it was; the
    // label can.
    const std::string label = UndoLabel();
    EXPECT_FALSE(DT_CenterLineExtractor::ExtractCenterLine(Context()));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(UndoLabel(), label);
}

} // namespace
