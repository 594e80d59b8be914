// The drawing selection on drawings built through the editing access: what
// selecting a layer, a picked object or strokes takes, grouping, the counts
// the commands use, and the stored form read back after undo rebuilt the
// strokes or on another drawing.

#include "DT_DrawingSelection.h"
#include "DT_DrawingFixture.h"
#include "DT_Selection.h"
#include "GR_Contour.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
#include "GR_TextNode.h"
#include "UT_UndoRedoManager.h"

namespace {

using vectortest::Polyline;
using vectortest::Position;
using vectortest::Square;

// Selections are made on real layers and checked through the number of zones and lines each layer
// has in the selection's map.
class SelectionTest : public DT_DrawingFixture
{
protected:
    DT_DrawingSelection& Selection() { return m_manager->GetSelection().GetPaintedZoneSelection(); }

    GR_Layer* FilledSquare(double x, bool drawn = true) { return FilledLayer({Square(x, 0.0, 10.0)}, drawn); }
    // The square's four sides as strokes of their own.
    static std::vector<GR_BezierPath2d> Sides(double x)
    {
        // The sides run end to end counter-clockwise, so the left side of each faces the inside
        // and Filled colours the same area from all four.
        return {Polyline({{x, 0.0}, {x + 10.0, 0.0}}), Polyline({{x + 10.0, 0.0}, {x + 10.0, 10.0}}),
                Polyline({{x + 10.0, 10.0}, {x, 10.0}}), Polyline({{x, 10.0}, {x, 0.0}})};
    }
    static GR_VectorStroke* FirstStroke(GR_Layer* layer) { return *layer->GetStrokes().begin(); }
    GR_Layer* Layer(UT_NodePosition const& at) const { return Drawing().GetLayerAt(at); }
    // A layer without an entry counts as 0; the test with count() comes first because at() throws
    // on a missing key. The pair holds the zones first and the lines second.
    size_t Zones(GR_Layer* layer)
    {
        return Selection().GetLayers().count(layer) ? Selection().GetLayers().at(layer).first.size() : 0;
    }
    size_t Lines(GR_Layer* layer)
    {
        return Selection().GetLayers().count(layer) ? Selection().GetLayers().at(layer).second.size() : 0;
    }

    std::unique_ptr<DB_MemFile> Stored()
    {
        // The file is on the heap and handed to the caller because the stored bytes must last
        // through later edits until Restore reads them.
        auto file = std::make_unique<DB_MemFile>();
        CPersistentStore store(file.get(), true);
        Selection().Store(Context(), store);
        return file;
    }
    bool Restore(DB_MemFile& file)
    {
        // The file was last used for writing, so it is reset before the store reads from it.
        file.Reset();
        CPersistentStore store(&file, true);
        return Selection().Restore(Context(), store, nullptr);
    }
};

TEST_F(SelectionTest, a_layer_gives_its_drawn_lines_and_filled_zones_only)
{
    GR_Layer* drawn = FilledSquare(0.0);
    GR_Layer* hidden = FilledSquare(50.0, false);
    // This stroke gets neither a line style nor a fill colour from the test, so there is nothing
    // in its layer to take: AddToSelection answers false and no entry for the layer is left
    // behind.
    GR_Layer& bare = vectortest::AddLayer(Drawing());
    vectortest::AddStroke(bare, Polyline({{0.0, 50.0}, {10.0, 50.0}}));

    EXPECT_TRUE(Selection().AddToSelection(*drawn));
    EXPECT_EQ(Zones(drawn), 1u);
    EXPECT_EQ(Lines(drawn), 1u);
    EXPECT_TRUE(Selection().AddToSelection(*hidden));
    EXPECT_EQ(Zones(hidden), 1u);
    EXPECT_EQ(Lines(hidden), 0u);
    EXPECT_FALSE(Selection().AddToSelection(bare));
    EXPECT_FALSE(Selection().FindLayer(bare));
    EXPECT_FALSE(Selection().DetermineIfHasGroups());
}

TEST_F(SelectionTest, picking_inside_a_group_selects_the_whole_top_level_group)
{
    // This layer takes position 0,0 and stays outside the group made next at 0,1, whose two layers
    // then sit at 0,1,0 and 0,1,1.
    FilledSquare(100.0);
    Batch([&](GR_DrawingAccess& access) { access.CreateGroupNodeAt(Position({0, 1})); });
    GR_Layer* inner = FilledLayer({Square(0.0, 0.0, 10.0)}, true, Position({0, 1, 0}));
    GR_Layer* beside = FilledLayer({Square(50.0, 0.0, 10.0)}, true, Position({0, 1, 1}));
    ASSERT_TRUE(inner && beside);

    // Only the stroke in the inner layer is picked, yet the layer beside it must come along, since
    // both belong to the same top-level group.
    GR_StyledStrokeData picked(FirstStroke(inner), inner);
    EXPECT_TRUE(Selection().AddToSelection(Access(), &picked));
    EXPECT_EQ(Zones(inner), 1u);
    EXPECT_EQ(Zones(beside), 1u);
    EXPECT_EQ(Lines(beside), 1u);
    EXPECT_TRUE(Selection().DetermineIfHasGroups());
    EXPECT_EQ(Selection().CountPrimaryObjects(), 1); // a group counts once whatever it holds

    // Removal works on the whole group as well: a zone of the second layer is named, and the inner
    // layer, through which the group was selected, goes too.
    GR_SolidContourData zone(*Layer(Position({0, 1, 1}))->GetContourBegin(), beside);
    EXPECT_TRUE(Selection().RemoveFromSelection(Access(), &zone));
    EXPECT_TRUE(Selection().IsEmpty());
}

TEST_F(SelectionTest, counts_and_strokes_follow_lines_and_zones_of_top_level_layers)
{
    GR_Layer* drawn = FilledSquare(0.0);
    GR_Layer* hidden = FilledSquare(50.0, false);
    // A drawn stroke takes its line and the zone it bounds; a hidden one the zone only.
    Selection().AddStrokesToSelection(Access(), GR_StrokeSet{FirstStroke(drawn)});
    EXPECT_EQ(Zones(drawn), 1u);
    EXPECT_EQ(Lines(drawn), 1u);
    // One line and one zone make 2; the hidden square below adds its zone alone and brings the
    // count to 3.
    EXPECT_EQ(Selection().CountPrimaryObjects(), 2);
    Selection().AddStrokesToSelection(Access(), GR_StrokeSet{FirstStroke(hidden)});
    EXPECT_EQ(Zones(hidden), 1u);
    EXPECT_EQ(Lines(hidden), 0u);
    EXPECT_EQ(Selection().CountPrimaryObjects(), 3);
    EXPECT_TRUE(Selection().IsInSelection(FirstStroke(hidden))); // on a selected zone's border

    // The start value 99 cannot be mistaken for a result, so the 0 below must come from the
    // selected zero-width line.
    unsigned int width = 99;
    EXPECT_TRUE(Selection().GetLineWidth(width));
    EXPECT_EQ(width, 0u);
    // Taking the lines out leaves the two zones, hence a count of 2.
    Selection().RemoveStyledStrokeFromSelection();
    EXPECT_EQ(Lines(drawn), 0u);
    EXPECT_EQ(Selection().CountPrimaryObjects(), 2);

    Selection().Clear();
    // A picked line added through AddToSelection takes the line alone, unlike
    // AddStrokesToSelection above, which also took the zone it bounds.
    GR_StyledStrokeData line(FirstStroke(drawn), drawn);
    Selection().AddToSelection(Access(), &line);
    Selection().RemoveStyledStrokeFromSelection();
    EXPECT_TRUE(Selection().IsEmpty()); // lines only: nothing is left
}

TEST_F(SelectionTest, the_stored_selection_comes_back_after_undo_rebuilt_the_strokes)
{
    FilledSquare(0.0);
    FilledSquare(50.0);
    GR_TextLayer* text = nullptr;
    Batch([&](GR_DrawingAccess& access) {
        text = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    });
    ASSERT_NE(text, nullptr);
    Selection().AddToSelection(*Layer(Position({0, 1})));
    Selection().AddToSelection(*text);
    std::unique_ptr<DB_MemFile> stored = Stored();

    // The added stroke lies clear of the square, which spans 50 to 60 by 0 to 10. Its only purpose
    // is to give undo something to take back, so that the layer's contents are rebuilt before the
    // selection is restored.
    Step("IDS_DT_BRUSH_TOOL", [&] {
        Batch([&](GR_DrawingAccess& access) {
            access.Insert(Line(Polyline({{60.0, 30.0}, {70.0, 30.0}})), Layer(Position({0, 1})));
        });
    });
    ASSERT_TRUE(Undo().Undo());
    Selection().Clear();
    ASSERT_TRUE(Restore(*stored));
    // The layer is looked up by position again, as a pointer taken before the undo may no longer
    // name the layer in the drawing.
    GR_Layer* rebuilt = Layer(Position({0, 1}));
    EXPECT_EQ(Zones(rebuilt), 1u);
    EXPECT_EQ(Lines(rebuilt), 1u);
    EXPECT_EQ(Selection().GetLayers().size(), 1u);
    ASSERT_EQ(Selection().GetTextLayers().size(), 1u);
    EXPECT_EQ(Selection().GetTextLayers()[0], Drawing().GetTopTextNode()->GetTextLayer());
    // Nothing may be left over, or whatever a caller had stored behind the selection would be read
    // from the wrong place.
    EXPECT_EQ(stored->GetBytesLeft(), 0u);
}

TEST_F(SelectionTest, the_shared_selection_is_back_after_undo_and_redo_of_an_edit)
{
    GR_Layer* layer = FilledSquare(0.0);
    Selection().AddToSelection(*layer);
    // The backup has to be made before the edit, because the edit empties the selection and
    // RestoreSelection would otherwise have nothing to give back.
    m_manager->GetSelection().Backup(Context());
    Step("IDS_DT_BRUSH_TOOL", [&] { NewSquareLayer(50.0); });
    EXPECT_TRUE(Selection().IsEmpty()); // put aside while the drawing changed
    ASSERT_TRUE(Undo().Undo());
    m_manager->RestoreSelection();
    EXPECT_EQ(Zones(Layer(Position({0, 0}))), 1u);
    EXPECT_EQ(Lines(Layer(Position({0, 0}))), 1u);
}

TEST_F(SelectionTest, another_drawing_selects_nothing_but_reads_the_whole_stored_form)
{
    Selection().AddToSelection(*FilledSquare(0.0));
    std::unique_ptr<DB_MemFile> stored = Stored();
    // From here the context works on the new element's drawing, while the stored record still
    // belongs to the first one.
    Select(AddElement("E"), 0);
    ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    FilledSquare(0.0); // the same geometry, in another drawing
    Selection().Clear();
    // Restore succeeds although it selects nothing: a record of another drawing is no error, and
    // it is still read to its last byte.
    EXPECT_TRUE(Restore(*stored));
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_EQ(stored->GetBytesLeft(), 0u);
}

TEST_F(SelectionTest, a_zone_that_lost_a_boundary_stroke_is_dropped_while_the_other_lines_come_back)
{
    GR_Layer* layer = FilledLayer(Sides(0.0), true);
    ASSERT_EQ(layer->GetStrokeCount(), 4u);
    Selection().AddToSelection(*layer);
    ASSERT_EQ(Zones(layer), 1u);
    std::unique_ptr<DB_MemFile> stored = Stored();

    Batch([&](GR_DrawingAccess& access) {
        // Two sides touch the origin, the bottom and the left one. Equal y at both ends singles
        // out the bottom, from 0,0 to 10,0. The loop is left right after the erase, so it does not
        // go on over strokes that have just changed.
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            if (stroke->Head() == GR_Point2d(0.0, 0.0) || stroke->Tail() == GR_Point2d(0.0, 0.0))
                if (stroke->Head().y == stroke->Tail().y) {
                    access.Erase(stroke);
                    break;
                }
        // The bent line closes the outline again, so the layer has a filled area once more, but
        // not one bounded by the four stored strokes.
        access.Insert(Filled(Polyline({{0.0, 0.0}, {5.0, -3.0}, {10.0, 0.0}}), true), layer);
    });
    Selection().Clear();
    ASSERT_TRUE(Restore(*stored));
    EXPECT_EQ(Zones(layer), 0u);
    // Of the four stored lines the three untouched ones return; the new bent line was never in the
    // record and stays out.
    EXPECT_EQ(Lines(layer), 3u);
}

} // namespace

namespace {

TEST_F(SelectionTest, regions_naming_strokes_the_record_does_not_hold_select_nothing)
{
    GR_Layer* layer = FilledSquare(0.0);
    DT_DrawingSelection::ConstStrokeDataContainer container;
    // The record holds one stroke, so 0 is the only index a region can use. Listing a stroke here
    // does not select it, as the empty result shows.
    container.strokes.push_back(FirstStroke(layer));
    // One region mixes the valid index 0 with 7, the other has only 9; a single index out of range
    // is enough to drop a region.
    container.regions.insert(DT_DrawingSelection::Region{{0, 7}, false});
    container.regions.insert(DT_DrawingSelection::Region{{9}, true});
    // The same container is also filed under 0,5, a position where the drawing has no layer, so
    // that entry must be read and passed over.
    std::map<UT_NodePosition, DT_DrawingSelection::ConstStrokeDataContainer> containers{
        {Position({0, 0}), container}, {Position({0, 5}), container}};
    DB_MemFile file;
    CPersistentStore out(&file, true);
    DT_DrawingSelection::StoreStrokes(Context(), out, containers);
    // StoreStrokes writes only its own part of the record. Restore reads this number as well,
    // since no byte is left at the end.
    out << std::uint32_t(0);
    EXPECT_TRUE(Restore(file));
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_EQ(file.GetBytesLeft(), 0u);
}

} // namespace
