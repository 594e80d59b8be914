// The selection manipulator base on drawings built through the editing
// access: a selection as free stroke data (zone boundaries carrying only
// their fill, lines carrying only their line), placements of gradients and
// textures following a transform, one matrix applied with shared fills,
// removal and recreation of the selected geometry, moved text blocks as undo
// entries, the tool-state snapshot and the minimum frame on screen.

#include "DT_SelectionManipulator.h"
#include "DT_DrawingFixture.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_TextNode.h"
#include "manipulators/DT_ManipulatorOps.h"

#include <cmath>

namespace {

using Manipulator = DT_SelectionManipulator;
using vectortest::Polyline;
using vectortest::Position;
using vectortest::Square;

// x' = 2x + 1, y' = 3y - 2.
class AffineManipulator : public DT_SelectionManipulator
{
public:
    // Each axis has its own scale and offset, so swapped axes or a dropped offset change the
    // result: (10, 0) goes to (21, -2) and (10, 10) to (21, 28).
    GR_Point2d TransformPoint(GR_Point2d const& p) const override
    {
        return GR_Point2d(2 * p.x + 1, 3 * p.y - 2);
    }
};

// Tests select through the manager's shared selection, let a manipulator fill m_map and read the
// stroke data back. The map holds plain pointers to that data, so what is left in it has to be
// released through ClearContainer; a map local to a test is cleared by that test.
class SelectionManipulatorTest : public DT_DrawingFixture
{
protected:
    // The stroke data goes first, while the drawing and manager of the base fixture are still
    // there.
    void TearDown() override
    {
        Manipulator::ClearContainer(m_map);
        DT_DrawingFixture::TearDown();
    }
    // This is a reference to the manager's own selection, not a copy. A test that edits the
    // drawing and needs the selection during or after the edit copies it first.
    DT_DrawingSelection& Selection() { return m_manager->GetSelection().GetPaintedZoneSelection(); }
    // The fatal assertion leaves only this helper; the calling test goes on with the failure
    // recorded.
    void SelectLayer(GR_Layer* layer) { ASSERT_TRUE(Selection().AddToSelection(*layer)); }
    // Entries are keyed by node position, so a test that selects a single layer gets a single
    // container here. Fetch it again after each call that refills the map.
    Manipulator::StrokeDataContainer& Only()
    {
        EXPECT_EQ(m_map.size(), 1u);
        return m_map.begin()->second;
    }
    // The layer's strokes as filled boundaries, lines hidden, one colour
    // object on the given side of each.
    GR_Layer* ZoneLayer(std::vector<std::pair<GR_BezierPath2d, int>> const& sides,
                        UT_SharedPtr<GR_Color> const& colour)
    {
        GR_Layer* layer = nullptr;
        Batch([&](GR_DrawingAccess& access) {
            layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
            for (auto const& [path, side] : sides) {
                GR_StrokeData data = vectortest::Data(path);
                // Side 1 lies to the left of the path and side 0 to the right: a counter-clockwise
                // square filled inside uses 1, one filled around its outside uses 0. The shared
                // pointer is stored as it is, so the strokes start out with the same colour
                // object.
                data.m_colors[side] = colour;
                access.Insert(data, layer);
            }
        });
        return layer;
    }
    // The side of the drawing's stroke on this path that carries a fill.
    static int FilledSide(GR_Layer* layer, GR_BezierPath2d const& path)
    {
        // The stroke is found by exact path, so pass the path as the drawing holds it, not a
        // transformed one. Only side 0 is examined and 1 is the answer whenever it is empty;
        // callers therefore still check that the side returned has a colour.
        for (GR_VectorStroke const* stroke : layer->GetStrokes())
            if (stroke->GetPath() == path)
                return stroke->GetColor(GR_VectorStroke::Side0) ? 0 : 1;
        ADD_FAILURE() << "no stroke on the path";
        return 0;
    }
    // The layer's filled zone takes colour 5 without a placement.
    static void PlainFill(GR_Layer* layer)
    {
        // The probe point fixes which layers this works for: a zone must cover (5, 5), as the
        // square from (0, 0) to (10, 10) does.
        GR_Contour* zone = layer->FindContainingContour(GR_Point2d(5, 5));
        ASSERT_NE(zone, nullptr);
        zone->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(5)));
    }
    std::size_t LayerCount() const
    {
        std::size_t count = 0;
        for (GR_LayerNode* node = Drawing().GetBottomLayerNode(); node; node = node->GetNextLayerNode())
            ++count;
        return count;
    }

    // With no override of TransformPoint the paths stay where they are, so this object serves for
    // reading original strokes and for moves made by a matrix alone.
    Manipulator m_identity;
    Manipulator::StrokeMap m_map;
};

TEST_F(SelectionManipulatorTest, a_plain_fill_becomes_boundary_data_with_the_fill_inside_and_no_matrix)
{
    // Passing false hides the lines, so the zone's boundary is the only thing to turn into stroke
    // data; with true the same square gives two.
    GR_Layer* layer = FilledLayer({Square(0, 0, 10)}, false);
    PlainFill(layer);
    SelectLayer(layer);
    m_identity.GetOriginalStrokes(Selection(), m_map);
    // The key is the position of the layer's node in the drawing, not the layer pointer.
    ASSERT_EQ(m_map.count(UT_NodePosition(layer->GetLayerNode())), 1u);
    Manipulator::StrokeDataContainer& container = Only();
    ASSERT_EQ(container.strokes.size(), 1u);
    // A region is a set of indexes into container.strokes with a flag that is true for a line and
    // false for a zone. Here stroke 0 alone bounds the zone.
    EXPECT_EQ(container.regions, (std::set<DT_DrawingSelection::Region>{{{0}, false}}));
    GR_StrokeData const& data = *container.strokes[0];
    EXPECT_EQ(data.m_path, Square(0, 0, 10));
    EXPECT_FALSE(data.m_lineStyle.IsLine());
    // The fill on the side the zone lies, as in the drawing, nothing outside.
    const int side = FilledSide(layer, data.m_path);
    ASSERT_TRUE(data.m_colors[side]);
    EXPECT_FALSE(data.m_colors[1 - side]);
    EXPECT_EQ(data.m_colors[side]->GetColorID(), CM_ColorId_t(5));
    EXPECT_FALSE(data.m_colors[side]->IsMatrixInitialized());
    // A colour of its own, not the drawing's.
    EXPECT_NE(data.m_colors[side].get(),
              layer->GetStrokes().front()->GetColor(static_cast<GR_VectorStroke::StrokeSide>(side)).get());
}

TEST_F(SelectionManipulatorTest, a_placed_fill_follows_the_transform_at_its_origin_and_unit_points)
{
    // The columns are the images of the unit axes, (2, 0) and (0, 2), and the last point is the
    // image of the origin.
    const GR_Matrix2x3 placement(GR_Vector2d(2, 0), GR_Vector2d(0, 2), GR_Point2d(3, 4));
    GR_Layer* layer = ZoneLayer({{Square(0, 0, 10), 1}}, GR_Color::CreateWith(CM_ColorId_t(5), placement));
    SelectLayer(layer);
    AffineManipulator affine;
    affine.GetTransformedStrokes(Selection(), m_map);
    Manipulator::StrokeDataContainer& container = Only();
    ASSERT_EQ(container.strokes.size(), 1u);
    GR_StrokeData const& data = *container.strokes[0];
    // Point 1 of the square is (10, 0), so x is 2 * 10 + 1 = 21 and y is 3 * 0 - 2 = -2.
    EXPECT_EQ(data.m_path.GetPoint(1), GR_Point2d(21, -2));
    const int side = FilledSide(layer, Square(0, 0, 10));
    ASSERT_TRUE(data.m_colors[side]);
    ASSERT_TRUE(data.m_colors[side]->IsMatrixInitialized());
    // Origin (3, 4) -> (7, 10); (5, 4) -> (11, 10); (3, 6) -> (7, 16).
    EXPECT_EQ(data.m_colors[side]->GetMatrix(),
              GR_Matrix2x3(GR_Vector2d(4, 0), GR_Vector2d(0, 6), GR_Point2d(7, 10)));

    // Untransformed, the placement stays as it was.
    m_identity.GetOriginalStrokes(Selection(), m_map);
    EXPECT_EQ(Only().strokes[0]->m_colors[side]->GetMatrix(), placement);
}

// The outer square counter-clockwise (fill on its left), the hole's square
// counter-clockwise too (fill on its right, outside it):
//
//   +-----------+
//   |   +---+   |
//   |   |   |   |
//   |   +---+   |
//   +-----------+
TEST_F(SelectionManipulatorTest, a_zone_with_a_hole_gives_one_region_per_boundary_sharing_one_fill)
{
    const UT_SharedPtr<GR_Color> colour = GR_Color::CreateWith(CM_ColorId_t(5));
    GR_Layer* layer = ZoneLayer({{Square(0, 0, 30), 1}, {Square(10, 10, 10), 0}}, colour);
    SelectLayer(layer);
    // Both boundaries belong to one selected zone, which is why two regions below are not simply
    // two zones.
    ASSERT_EQ(Selection().GetLayers().at(layer).first.size(), 1u);
    m_identity.GetOriginalStrokes(Selection(), m_map);
    Manipulator::StrokeDataContainer& container = Only();
    ASSERT_EQ(container.strokes.size(), 2u);
    EXPECT_EQ(container.regions, (std::set<DT_DrawingSelection::Region>{{{0}, false}, {{1}, false}}));
    GR_Color const* fill = nullptr;
    for (GR_StrokeData const* data : container.strokes) {
        const int side = FilledSide(layer, data->m_path);
        GR_Color const* inside = data->m_colors[side].get();
        ASSERT_NE(inside, nullptr);
        EXPECT_FALSE(data->m_colors[1 - side]);
        // The first pass finds no earlier fill and accepts its own; the second has to meet the
        // same address, so two equal but separate colours would fail.
        EXPECT_TRUE(fill == nullptr || fill == inside);
        fill = inside;
    }
    EXPECT_NE(fill, colour.get());
}

TEST_F(SelectionManipulatorTest, a_selected_line_on_a_selected_zones_boundary_gives_two_stroke_data)
{
    GR_Layer* layer = FilledLayer({Square(0, 0, 10)}, true);
    SelectLayer(layer);
    m_identity.GetOriginalStrokes(Selection(), m_map);
    Manipulator::StrokeDataContainer& container = Only();
    ASSERT_EQ(container.strokes.size(), 2u);
    // Zone data comes before line data in the container: index 0 is the boundary and index 1,
    // flagged true, is the line. The two accesses below rely on that order.
    EXPECT_EQ(container.regions, (std::set<DT_DrawingSelection::Region>{{{0}, false}, {{1}, true}}));
    GR_StrokeData const& boundary = *container.strokes[0];
    GR_StrokeData const& line = *container.strokes[1];
    EXPECT_FALSE(boundary.m_lineStyle.IsLine());
    EXPECT_TRUE(boundary.m_colors[FilledSide(layer, boundary.m_path)]);
    EXPECT_TRUE(line.m_lineStyle.IsLine());
    EXPECT_FALSE(line.m_colors[0]);
    EXPECT_FALSE(line.m_colors[1]);
    // One stroke of the drawing appears twice with the same path, so fill and line can be handled
    // separately.
    EXPECT_EQ(boundary.m_path, line.m_path);
}

TEST_F(SelectionManipulatorTest, one_matrix_moves_the_paths_and_makes_one_placed_colour_per_fill)
{
    // Four strokes laid end to end bound one square, all running counter-clockwise. The fill is
    // therefore on the same side of each, and the side found for the first holds for all four.
    GR_Layer* layer = FilledLayer({Polyline({{0, 0}, {10, 0}}), Polyline({{10, 0}, {10, 10}}),
                                   Polyline({{10, 10}, {0, 10}}), Polyline({{0, 10}, {0, 0}})},
                                  false);
    PlainFill(layer);
    SelectLayer(layer);
    // The new placement is the fill's followed by the matrix, also for a fill without one.
    const GR_Matrix2x3 m = GR_Matrix2x3::CreateTranslate(GR_Vector2d(5, -1));
    m_identity.GetTransformedStrokes(Selection(), m_map, m);
    Manipulator::StrokeDataContainer& container = Only();
    ASSERT_EQ(container.strokes.size(), 4u);
    // The lookup uses the path before the move, because the drawing is unchanged while the
    // container's paths are already shifted by (5, -1).
    const int side = FilledSide(layer, Polyline({{0, 0}, {10, 0}}));
    GR_Color const* fill = container.strokes[0]->m_colors[side].get();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->IsMatrixInitialized());
    // A fill without a placement counts as the identity, and the identity followed by m is m
    // itself.
    EXPECT_EQ(fill->GetMatrix(), m);
    for (GR_StrokeData const* data : container.strokes) {
        EXPECT_EQ(data->m_colors[side].get(), fill);
        const GR_Point2d start = data->m_path.GetPoint(0);
        // The corners move from 0 and 10 to 5 and 15 in x, and to -1 and 9 in y: (10, 10) becomes
        // (15, 9).
        EXPECT_TRUE(start.x == 5 || start.x == 15) << start.x;
        EXPECT_TRUE(start.y == -1 || start.y == 9) << start.y;
    }
}

TEST_F(SelectionManipulatorTest, a_stroke_map_is_transformed_again_without_the_drawing)
{
    SelectLayer(FilledLayer({Square(0, 0, 10)}, true));
    Manipulator::StrokeMap original;
    m_identity.GetOriginalStrokes(Selection(), original);
    m_identity.GetOriginalStrokes(Selection(), m_map); // freed by the next call
    // This overload reads the first map instead of a selection and writes its results to the
    // second, carrying node positions and regions over unchanged.
    AffineManipulator().GetTransformedStrokes(original, m_map);
    ASSERT_EQ(m_map.size(), 1u);
    auto const& [position, container] = *m_map.begin();
    EXPECT_EQ(position, original.begin()->first);
    EXPECT_EQ(container.regions, original.begin()->second.regions);
    ASSERT_EQ(container.strokes.size(), 2u);
    // Point 2 is (10, 10), which gives (2 * 10 + 1, 3 * 10 - 2) = (21, 28). The source map must
    // still hold (10, 10) afterwards.
    EXPECT_EQ(container.strokes[0]->m_path.GetPoint(2), GR_Point2d(21, 28));
    EXPECT_EQ(original.begin()->second.strokes[0]->m_path.GetPoint(2), GR_Point2d(10, 10));
    // TearDown clears m_map only, so this local map is released here.
    Manipulator::ClearContainer(original);
}

TEST_F(SelectionManipulatorTest, deleting_removes_only_the_selected_layers_geometry_in_one_step)
{
    GR_Layer* kept = FilledLayer({Square(20, 0, 10)}, true);
    GR_Layer* selected = FilledLayer({Square(0, 0, 10)}, true);
    SelectLayer(selected);
    const std::vector<unsigned char> before = Bytes();
    // The layer argument limits the deletion to that layer. This one is not part of the selection,
    // so the drawing must stay the same byte for byte.
    Batch([&](GR_DrawingAccess& access) { Manipulator::DeleteSelection(access, Selection(), *kept); });
    EXPECT_EQ(Bytes(), before);

    // Deleting is an edit and may clear the shared selection while it is being read, so the call
    // works from a copy.
    const DT_DrawingSelection selection = Selection();
    Step("Delete",
         [&] { Batch([&](GR_DrawingAccess& access) { Manipulator::DeleteSelection(access, selection); }); });
    ASSERT_EQ(LayerCount(), 1u);
    EXPECT_EQ(Drawing().GetTopLayer(), kept);
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(SelectionManipulatorTest, layer_and_text_nodes_are_recreated_from_the_selection)
{
    GR_Layer* layer = FilledLayer({Square(0, 0, 10)}, true);
    GR_TextLayer* text = NewText("Hello");
    SelectLayer(layer);
    ASSERT_TRUE(Selection().AddToSelection(*text));
    const DT_DrawingSelection selection = Selection(); // edits clear the shared one
    Batch([&](GR_DrawingAccess& access) {
        // Layers and text nodes are looked up through separate calls, so both copies can take
        // index 1, each next to its original at index 0.
        EXPECT_NE(Manipulator::CreateLayerNodeAt(Position({0, 1}), *layer, selection, access), nullptr);
        EXPECT_NE(Manipulator::CreateTextLayerNodeAt(Position({0, 1}), *text, selection, access), nullptr);
    });
    GR_Layer* copy = Drawing().GetLayerAt(Position({0, 1}));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, layer);
    ASSERT_EQ(copy->GetStrokes().size(), 1u);
    EXPECT_EQ(copy->GetStrokes().front()->GetPath(), Square(0, 0, 10));
    EXPECT_TRUE(copy->GetStrokes().front()->GetLineStyle().IsLine());
    EXPECT_NE(copy->FindContainingContour(GR_Point2d(5, 5)), nullptr);
    auto const* node = dynamic_cast<GR_TextNode const*>(Drawing().GetTextNodeAt(Position({0, 1})));
    ASSERT_NE(node, nullptr);
    // The text is read through the selection, so everything is selected first to get the whole
    // string.
    node->GetTextLayer()->selectAll();
    EXPECT_EQ(node->GetTextLayer()->getSelectedText().ToQString(), "Hello");

    Batch([&](GR_DrawingAccess& access) { Manipulator::DeleteSelection(access, selection, *text); });
    // Only the original text goes. The copy then moves down from index 1 to index 0, which leaves
    // index 1 empty.
    EXPECT_EQ(Drawing().GetTextNodeAt(Position({0, 1})), nullptr);
    EXPECT_NE(Drawing().GetTextNodeAt(Position({0, 0})), nullptr);
}

TEST_F(SelectionManipulatorTest, each_moved_text_block_is_one_undo_entry_move_text)
{
    GR_TextLayer* first = NewText("One");
    GR_TextLayer* second = NewText("Two");
    ASSERT_TRUE(Selection().AddToSelection(*first));
    ASSERT_TRUE(Selection().AddToSelection(*second));
    const std::size_t entries = Undo().GetUndoCount();
    std::vector<GR_TextLayer*> changed;
    m_identity.TransformTextLayers(Selection(), GR_Matrix2x3::CreateTranslate(GR_Vector2d(10, 0)), Context(),
                                   changed);
    EXPECT_EQ(changed, (std::vector<GR_TextLayer*>{first, second}));
    EXPECT_EQ(Undo().GetUndoCount(), entries + 2);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), "Move Text");
    EXPECT_EQ(first->getTransform().tx, 10);
    // One undo takes back only the latest entry, the move of the second block. The top text is at
    // 0 again, and the next entry to undo is the first block's move.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Drawing().GetTopTextNode()->GetTextLayer()->getTransform().tx, 0);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), "Move Text");
}

TEST_F(SelectionManipulatorTest, the_snapshot_selects_the_same_zones_and_lines_again)
{
    GR_Layer* layer = FilledLayer({Square(0, 0, 10)}, true);
    // This layer stays unselected, so a restore that simply selected everything would not match.
    FilledLayer({Square(20, 0, 10)}, true);
    SelectLayer(layer);
    // The copy survives the Clear() below. Its keys are layer pointers, so the restored selection
    // has to refer to the very same layers and not to equal ones.
    const auto before = Selection().GetLayers();
    DB_MemFile file;
    {
        // The inner block ends the writing store before the file is reset and read through a
        // second one.
        CPersistentStore store(&file, true);
        EXPECT_TRUE(m_identity.StoreSelection(store, Selection(), Context()));
    }
    Selection().Clear();
    file.Reset();
    CPersistentStore store(&file, true);
    EXPECT_TRUE(m_identity.RestoreSelection(store, Selection(), Context()));
    EXPECT_EQ(Selection().GetLayers(), before);
}

struct FrameCase
{
    double unitsPerPixel;
    double boxSide;
};

// A box of the given side about (5, 5): at least 32 pixels in whole drawing
// units, never smaller than it was; so far zoomed in that 32 pixels are less
// than a unit, exactly the box.
TEST(ApropriateBoundingBox, is_the_box_grown_to_32_pixels_in_whole_units_and_never_shrunk)
{
    // With 0.37 units per pixel, 32 pixels are 11.84 units, cut to 11; half of that is 5.5, more
    // than the box's 2, so the frame runs from -0.5 to 10.5. With 1 unit per pixel, a side of 2
    // grows to 32 while a side of 100 stays.
    for (FrameCase const c : {FrameCase{1.0, 2.0}, FrameCase{1.0, 100.0}, FrameCase{10.0, 2.0},
                              FrameCase{0.37, 4.0}, FrameCase{0.01, 0.05}, FrameCase{0.01, 3.0}}) {
        const CGraphicOps ops = DT_ManipulatorOps(c.unitsPerPixel);
        GR_Box2d box;
        box.SetPoints(GR_Point2d(5 - c.boxSide / 2, 5 - c.boxSide / 2),
                      GR_Point2d(5 + c.boxSide / 2, 5 + c.boxSide / 2));
        const GR_Box2d grown = Manipulator::GetApropriateBoundingBox(ops, box);
        // The truncation comes before the halving, so the full side is a whole number and its half
        // may end in .5. When it truncates to 0, the maximum falls back to the box's own half
        // side.
        const double half = std::max(c.boxSide / 2, std::trunc(32.0 * ops.DeviceToModel(1.0)) * 0.5);
        EXPECT_DOUBLE_EQ(grown.GetMin().x, 5 - half) << c.unitsPerPixel << " " << c.boxSide;
        EXPECT_DOUBLE_EQ(grown.GetMax().y, 5 + half) << c.unitsPerPixel << " " << c.boxSide;
    }
    // 32 pixels of 0.01 units: no whole unit, the box itself.
    EXPECT_LT(32.0 * DT_ManipulatorOps(0.01).DeviceToModel(1.0), 1.0);
}

} // namespace
