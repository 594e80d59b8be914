// Pencil lines into brush outlines: the manager's command on the selection
// with undo, and the whole-drawing conversion without.

#include "DT_PencilToBrush.h"
#include "CM_Color.h"
#include "CM_GradientData.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "DT_BrushFixture.h"
#include "DT_Selection.h"
#include "GR_LayerNode.h"
#include "GUT_CmdUI.h"

#include <initializer_list>

namespace {

using Tool = DT_ToolEnum;

// Two colours of a palette of the project's.
CM_ColorId_t const kPencilRed(910001);
CM_ColorId_t const kPencilBlue(910002);

// A line as a test describes it, in view pixels. Lines() turns it into a stroke in model units.
// The type defaults to a thick line, so a test names a type just for the hairline and the
// zero-width line.
struct PencilLine
{
    std::vector<UT_Point> points; // view pixels
    CM_ColorId_t colour;
    GR_LineStyle::LineType type = GR_LineStyle::ThickLine;
};

// Tests build pencil layers with Lines(), select them, run the conversion and then look at the
// layers by index, box and fill colour. Lines() goes straight to the drawing access and selects
// nothing, so a test decides itself what the command gets to see.
class PencilToBrushTest : public DT_BrushFixture
{
protected:
    void SetUp() override
    {
        DT_BrushFixture::SetUp();
        // Undo reaches the manager through the application, as in the program.
        m_application.manager = m_manager.get();
        m_application.drawingViewInFocus = true;
        // The palettes resolve the lines' colours, as the drawing view's do.
        CM_Palette* palette =
            m_project.GetCurrentPaletteList()->CreateNewPalette(UT_String("P"), UT_String("A"));
        AddSolid(*palette, kPencilRed, CM_Rgba(220, 30, 30, 255));
        AddSolid(*palette, kPencilBlue, CM_Rgba(30, 30, 220, 255));
        Context().GetGrOps()->AttachPalettes(m_project.GetCurrentPaletteList(), m_scene->GetDopeSheetId());
        // A fatal failure here also keeps the test body from running, so the tests may use the
        // drawing without asking again.
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    }
    void TearDown() override
    {
        // The application lets go of the manager before the base is torn down, so it keeps no
        // pointer to it beyond that.
        m_application.manager = nullptr;
        DT_BrushFixture::TearDown();
    }

    // A new layer on top holding the lines, 2 x halfWidth view pixels wide.
    GR_Layer* Lines(std::initializer_list<PencilLine> lines, double halfWidth = 4.0,
                    GR_Layer::LayerType kind = GR_Layer::Pen)
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
        // The layer and its strokes are made inside one bracket of operations, which EndOperations
        // closes before the layer is handed to the test.
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = access.CreateLayerAbove(kind, nullptr);
        for (PencilLine const& line : lines) {
            GR_StrokeData data;
            for (UT_Point const& point : line.points) {
                GR_Point2d model;
                m_view->SetUp().DeviceToModel(point, model);
                data.m_path.Append(model, true);
            }
            // The thickness stored in the style is the half width, turned from view pixels into
            // model units and rounded to a whole number. With the default of 4.0, a line at y = 75
            // covers about 71 to 79.
            data.m_lineStyle =
                GR_LineStyle(line.type, line.colour, static_cast<float>(std::lround(halfWidth * m_pixel)));
            access.Insert(data, layer);
        }
        access.EndOperations(true);
        return layer;
    }
    DT_DrawingSelection& Selection() const { return Context().GetSelection().GetPaintedZoneSelection(); }
    void SelectLayer(GR_Layer* layer) const { Selection().AddToSelection(*layer); }
    bool Enabled() const
    {
        GUT_CmdUI cmd;
        // The command starts out enabled, so a false result can come from nothing but the
        // manager's update.
        cmd.SetEnabled(true);
        m_manager->OnUpdateCommandPencilToBrush(&cmd);
        return cmd.IsEnabled();
    }
    static void AddSolid(CM_Palette& palette, CM_ColorId_t const& id, CM_Rgba const& rgba)
    {
        CM_StyleId const style = palette.GetCurrentStyleId();
        auto* colour = new CM_Color(style, UT_String("c"), CM_Color::kSolid, id, true);
        // The colour gets its one marker for the palette's current style, the same style it was
        // made with, before it goes into the palette. It is not deleted here.
        colour->AddColorMarker(style, CM_GradientData(0.0, rgba, 0));
        palette.AddColor(colour);
    }

    DT_TestApplication m_application;
    unsigned IndexOf(GR_Layer const* layer) const
    {
        // This compares addresses and never follows the pointer, so it can also be asked about a
        // layer that has left the drawing. The answer is then ~0u, which is no valid index.
        for (unsigned i = 0; i < Drawing()->GetLayerCount(); ++i)
            if (Drawing()->GetLayerAt(i) == layer)
                return i;
        return ~0u;
    }
    // The box of a layer in view pixels.
    GR_Box2d DeviceBox(GR_Layer const& layer) const
    {
        GR_Box2d device;
        m_view->SetUp().ModelToDevice(layer.GetBox(), device);
        return device;
    }
    // The visible lines of the drawing.
    int VisibleLines() const
    {
        int count = 0;
        // The count is of strokes whose style is a line. A zero-width line counts as well, while
        // brush contours and converted pencil lines do not.
        for (unsigned i = 0; i < Drawing()->GetLayerCount(); ++i)
            for (GR_VectorStroke* stroke : Drawing()->GetLayerAt(i)->GetStrokes())
                count += stroke->GetLineStyle().IsLine() ? 1 : 0;
        return count;
    }
    // The fill colours of a layer's strokes.
    static std::set<CM_ColorId_t> Fills(GR_Layer& layer)
    {
        std::set<CM_ColorId_t> fills;
        // Both sides are looked at, since a fill may lie on either one, and a side without a
        // colour is skipped. The set folds repeats, so its size is the number of different fills.
        for (GR_VectorStroke* stroke : layer.GetStrokes())
            for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1})
                if (stroke->GetColor(side))
                    fills.insert(stroke->GetColor(side)->GetColorID());
        return fills;
    }

    static PencilLine Horizontal(int y, CM_ColorId_t colour = kPencilRed)
    {
        // The line spans x = 40 to 160. The boxes expected further down are worked out from these
        // ends.
        return {{UT_Point(40, y), UT_Point(100, y), UT_Point(160, y)}, colour};
    }
    static PencilLine Vertical(int x, CM_ColorId_t colour = kPencilRed)
    {
        // The line spans y = 20 to 130, so it crosses a horizontal one when that lies between
        // these heights and x is between 40 and 160.
        return {{UT_Point(x, 20), UT_Point(x, 130)}, colour};
    }
};

TEST_F(PencilToBrushTest, the_command_is_enabled_only_by_a_selected_visible_pencil_line)
{
    EXPECT_FALSE(Enabled()) << "nothing selected";

    // The line is selected and has a colour, so its type is what keeps the command off.
    GR_Layer* zeroWidth = Lines({{Horizontal(30).points, kPencilRed, GR_LineStyle::ZeroWidthLine}});
    SelectLayer(zeroWidth);
    EXPECT_FALSE(Enabled()) << "a zero-width line";

    // The selection is emptied first, so that the brush contours are judged alone.
    Selection().Clear();
    m_manager->SelectTool(Tool::kBrush);
    Stroke({UT_Point(40, 60), UT_Point(160, 60)}, {1.0f, 1.0f});
    SelectLayer(Drawing()->GetTopLayer());
    EXPECT_FALSE(Enabled()) << "brush contours";

    // The brush layer is still the one selected here. The new pencil layer is in the drawing but
    // not in the selection, which must not be enough.
    GR_Layer* thick = Lines({Horizontal(90)});
    EXPECT_FALSE(Enabled()) << "a pencil line outside the selection";
    SelectLayer(thick);
    EXPECT_TRUE(Enabled()) << "a thick line";

    Selection().Clear();
    GR_Layer* hairline = Lines({{Horizontal(120).points, kPencilRed, GR_LineStyle::DeviceWidthLine}});
    SelectLayer(hairline);
    EXPECT_TRUE(Enabled()) << "a hairline";

    // The hairline is still selected and was accepted a moment ago, so the lock alone makes the
    // difference.
    m_drawing->GetDrawing(0u)->LockDrawing(true);
    EXPECT_FALSE(Enabled()) << "a locked drawing";
    std::vector<unsigned char> const before = Bytes();
    // The command is called although it is disabled: it has to refuse a locked drawing by itself,
    // not rely on the state of the menu.
    m_manager->OnCommandPencilToBrush();
    EXPECT_EQ(Bytes(), before);
    m_drawing->GetDrawing(0u)->LockDrawing(false);
}

TEST_F(PencilToBrushTest, each_colour_of_a_layer_is_one_pass_into_a_brush_layer_above_it_as_one_undo_step)
{
    // Two red lines and a blue one make two colours, so two brush layers are expected from this
    // one pencil layer.
    GR_Layer* pencil = Lines({Horizontal(40), Horizontal(110, kPencilBlue), Vertical(70)});
    GR_Layer* other = Lines({Vertical(150)});
    SelectLayer(pencil);
    std::vector<unsigned char> const before = Bytes();
    unsigned const layers = Drawing()->GetLayerCount();
    unsigned const at = IndexOf(pencil);
    std::size_t const steps = Undo().GetUndoCount();
    ASSERT_TRUE(Enabled());
    m_manager->OnCommandPencilToBrush();

    // The pencil layer, left with invisible lines only, goes at the clean-up.
    ASSERT_EQ(Drawing()->GetLayerCount(), layers + 1);
    // Both colours together cost a single undo step, not one for each pass.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_DT_PENCIL_TO_BRUSH"));
    // The other layer stood at at + 1. One layer below it went and two came in its place, which
    // moves it up by one.
    EXPECT_EQ(IndexOf(other), at + 2);
    std::set<CM_ColorId_t> colours;
    for (unsigned i = at; i <= at + 1; ++i) {
        GR_Layer& brush = *Drawing()->GetLayerAt(i);
        EXPECT_EQ(brush.GetLayerType(), GR_Layer::Brush);
        std::set<CM_ColorId_t> const fills = Fills(brush);
        // Each new layer must hold exactly one colour. Collecting them in a set leaves open which
        // colour comes first.
        ASSERT_EQ(fills.size(), 1u) << i;
        colours.insert(*fills.begin());
    }
    EXPECT_EQ(colours, (std::set<CM_ColorId_t>{kPencilRed, kPencilBlue}));
    // The converted lines are no longer drawn; the unselected one is.
    EXPECT_EQ(VisibleLines(), 1);
    EXPECT_FALSE(Enabled());

    ASSERT_TRUE(Undo().Undo());
    // The comparison covers the whole drawing, so undo must bring back the pencil layer with its
    // lines and not just the number of layers.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(PencilToBrushTest, lines_of_one_colour_that_cross_become_one_outline_as_wide_as_they_are_drawn)
{
    // These two lines cross at (100, 75). Their layer lies below the other one, and each layer has
    // one colour, so the results are expected at index at and at + 1.
    GR_Layer* crossing = Lines({Horizontal(75), Vertical(100)});
    GR_Layer* apart = Lines({Horizontal(30), Horizontal(120)}, 2.0);
    SelectLayer(crossing);
    SelectLayer(apart);
    unsigned const at = IndexOf(crossing);
    m_manager->OnCommandPencilToBrush();

    GR_Layer& cross = *Drawing()->GetLayerAt(at);
    // One stroke in the whole layer means that the two lines were merged into a single outline,
    // with no edges left inside the crossing.
    EXPECT_EQ(cross.GetStrokeCount(), 1u);
    // Round caps: the lines' ends grow by their half width.
    GR_Box2d const box = DeviceBox(cross);
    // The half width is 4, so the box runs from 40 - 4 = 36 to 160 + 4 = 164 across and from 20 -
    // 4 = 16 to 130 + 4 = 134 down.
    EXPECT_NEAR(box.GetMin().x, 36.0, 1.5);
    EXPECT_NEAR(box.GetMax().x, 164.0, 1.5);
    EXPECT_NEAR(box.GetMin().y, 16.0, 1.5);
    EXPECT_NEAR(box.GetMax().y, 134.0, 1.5);

    GR_Layer& two = *Drawing()->GetLayerAt(at + 1);
    // Lines that do not touch stay two outlines, even though they share a colour and a layer.
    EXPECT_EQ(two.GetStrokeCount(), 2u);
    GR_Box2d const thin = DeviceBox(two);
    // Here the half width is 2: 30 - 2 = 28 at one end and 120 + 2 = 122 at the other.
    EXPECT_NEAR(thin.GetMin().y, 28.0, 1.5);
    EXPECT_NEAR(thin.GetMax().y, 122.0, 1.5);
}

TEST_F(PencilToBrushTest, a_hairline_becomes_an_outline_one_view_pixel_wide)
{
    // Lines() still writes a half width of 4 pixels into the style. The limits on the height below
    // show that a hairline does not use it, as the outline would then be about 8 pixels high.
    SelectLayer(Lines({{Horizontal(75).points, kPencilRed, GR_LineStyle::DeviceWidthLine}}));
    m_manager->OnCommandPencilToBrush();
    GR_Layer& brush = *Drawing()->GetTopLayer();
    ASSERT_EQ(brush.GetLayerType(), GR_Layer::Brush);
    GR_Box2d const box = DeviceBox(brush);
    EXPECT_NEAR(box.GetMin().x, 40.0, 1.5);
    EXPECT_NEAR(box.GetMax().x, 160.0, 1.5);
    // The height is held between two loose limits around one pixel, since rounding weighs heavily
    // on so thin a shape.
    EXPECT_GT(box.GetMax().y - box.GetMin().y, 0.3);
    EXPECT_LT(box.GetMax().y - box.GetMin().y, 2.5);
}

TEST_F(PencilToBrushTest, the_selection_keeps_its_content_and_gains_the_brush_layers)
{
    // One line of two selected: the pencil layer stays below the new one.
    GR_Layer* pencil = Lines({Horizontal(40), Horizontal(80)});
    // A brush layer above the pencil layer gives the selection something that the command must
    // leave alone but that changes its index.
    m_manager->SelectTool(Tool::kBrush);
    Stroke({UT_Point(40, 120), UT_Point(160, 120)}, {1.0f, 1.0f});
    GR_Layer* brushAbove = Drawing()->GetTopLayer();
    // This selects the first stroke of the pencil layer and leaves the second one unselected.
    Selection().AddStrokesToSelection(SafeCurrentDrawingAccess(Context()),
                                      GR_StrokeSet{*pencil->GetStrokes().begin()});
    SelectLayer(brushAbove);
    unsigned const at = IndexOf(pencil);
    unsigned const above = IndexOf(brushAbove);
    m_manager->OnCommandPencilToBrush();

    ASSERT_EQ(IndexOf(pencil), at);
    GR_Layer* made = Drawing()->GetLayerAt(at + 1);
    EXPECT_EQ(made->GetLayerType(), GR_Layer::Brush);
    // Read back at its new place, one higher.
    ASSERT_EQ(IndexOf(brushAbove), above + 1);
    EXPECT_TRUE(Selection().FindLayer(*brushAbove));
    EXPECT_TRUE(Selection().FindLayer(*made));
    EXPECT_FALSE(Selection().FindLayer(*pencil)) << "its selected line is gone";
    // The line that was not selected is still drawn, which is also why its layer stays.
    EXPECT_EQ(VisibleLines(), 1);
    EXPECT_TRUE(Context().GetSelection().HasBackup());
}

TEST_F(PencilToBrushTest, the_whole_drawing_conversion_takes_every_pencil_line_without_undo)
{
    // The first layer holds two colours and the second one a single colour, so three brush layers
    // come out of them. With the untouched zero-width layer that makes four.
    Lines({Horizontal(30), Horizontal(60, kPencilBlue)});
    Lines({Vertical(100)});
    GR_Layer* zeroWidth = Lines({{Horizontal(120).points, kPencilRed, GR_LineStyle::ZeroWidthLine}});
    std::size_t const steps = Undo().GetUndoCount();

    GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
    // The conversion is called directly with the drawing access and not through the manager.
    // Nothing is selected, and no undo step may be recorded.
    DT_PencilToBrush::ConvertAllPencilsToBrushNoUndo(Drawing(), Context().GetGrOps(), &access);

    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // Two brush layers for the first, one for the second, which are gone.
    ASSERT_EQ(Drawing()->GetLayerCount(), 4u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(Drawing()->GetLayerAt(i)->GetLayerType(), GR_Layer::Brush) << i;
    EXPECT_EQ(Drawing()->GetLayerAt(3), zeroWidth);
    EXPECT_EQ(VisibleLines(), 1);

    // Nothing left to convert: nothing changes.
    std::vector<unsigned char> const before = Bytes();
    // What is left is the zero-width line, which the conversion does not take, so a second run
    // must leave the bytes exactly as they are.
    DT_PencilToBrush::ConvertAllPencilsToBrushNoUndo(Drawing(), Context().GetGrOps(), &access);
    EXPECT_EQ(Bytes(), before);
}

} // namespace
