/*
 * Checks how a drawing keeps its tree of layers, its tree of text blocks and the registry of paths
 * that strokes share. The tests build a small drawing in code, change it, and read the result back
 * by tree position, by index or by walking from node to node. Erasing a stroke from its layer
 * hands it back to the caller, and deleting it then takes it off its path, so the sharing tests do
 * the two in that order. The last group shares a fixture of two nested filled squares for point
 * lookup, colour coherence, intersection and boxes.
 */
#include "GR_Contour.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vectortest;

namespace {

TEST(GR_DrawingObjModif, stamps_strictly_increase)
{
    GR_DrawingObjModif const first;
    GR_DrawingObjModif const second;
    EXPECT_LT(first.GetValue(), second.GetValue());
    // A copy keeps the stamp of its source, so this one starts below second and only Renew can
    // lift it above.
    GR_DrawingObjModif renewed = first;
    renewed.Renew();
    EXPECT_GT(renewed.GetValue(), second.GetValue());
}

// Every change of the graph renews the stamp and sets the modified flag.
TEST(GR_VectorDrawingObj, every_structural_change_renews_the_stamp)
{
    GR_VectorDrawingObj drawing;
    EXPECT_FALSE(drawing.IsDrawingModified());
    std::uint64_t last = drawing.GetModificationStamp().GetValue();
    // Each check takes the new stamp as the next lower bound and clears the flag, so every step
    // has to renew both by itself and cannot pass on the work of the step before.
    auto expectRenewed = [&](char const* what) {
        EXPECT_GT(drawing.GetModificationStamp().GetValue(), last) << what;
        EXPECT_TRUE(drawing.IsDrawingModified()) << what;
        last = drawing.GetModificationStamp().GetValue();
        drawing.SetDrawingModified(false);
    };
    // Clearing counts as a change even when there is nothing to remove.
    drawing.ClearContent();
    expectRenewed("clearing an empty drawing");
    GR_Layer& layer = AddLayer(drawing);
    expectRenewed("inserting a node");
    auto* text = new GR_TextNode(new GR_TextLayer);
    ASSERT_TRUE(drawing.InsertTextNodeAt(Position({0, 0}), *text));
    expectRenewed("inserting a text node");
    ASSERT_TRUE(drawing.Erase(layer.GetLayerNode()));
    expectRenewed("erasing a node");
    // The path registry does not touch the stamp.
    GR_Layer& other = AddLayer(drawing);
    // Adding the layer has just renewed the stamp, so it is read again here; against the older
    // value the comparison below would fail for the layer and not for the stroke.
    last = drawing.GetModificationStamp().GetValue();
    AddStroke(other, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
    EXPECT_EQ(drawing.GetModificationStamp().GetValue(), last);
}

TEST(GR_VectorDrawingObj, erasing_the_root_s_only_child_deletes_the_root)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    // Erase refuses a null node and a node that is not in the tree by returning false, and the
    // layer must still be there for the real erase that follows.
    EXPECT_FALSE(drawing.Erase(static_cast<UT_Node*>(nullptr)));
    UT_Node stranger;
    EXPECT_FALSE(drawing.Erase(&stranger));
    EXPECT_TRUE(drawing.Erase(layer.GetLayerNode()));
    // No empty root stays behind, so the next insertion meets a drawing without any tree.
    EXPECT_EQ(drawing.GetRootnode(), nullptr);
    EXPECT_FALSE(drawing.HasAnyLayer());

    // Only [0, 0] makes a new root.
    auto* node = new GR_LayerNode(new GR_Layer(&drawing, GR_Layer::Pen));
    // A refused insertion leaves the node with the caller, which is why the same node can be
    // offered three times.
    EXPECT_FALSE(drawing.InsertNodeAt(Position({0, 1}), *node));
    EXPECT_FALSE(drawing.InsertNodeAt(UT_NodePosition(), *node));
    EXPECT_TRUE(drawing.InsertNodeAt(Position({0, 0}), *node));
    EXPECT_EQ(drawing.GetLayerCount(), 1u);
    EXPECT_EQ(drawing.GetLayerAt(Position({0, 0}))->GetLayerType(), GR_Layer::Pen);
}

//  root
//   +- group A (empty)
//   +- layer 0
//   +- group B
//   |   +- layer 1
//   |   +- group C (empty)
//   +- layer 2
TEST(GR_VectorDrawingObj, walks_skip_groups_without_layers)
{
    GR_VectorDrawingObj drawing;
    GR_Layer* layers[3];
    for (auto& layer : layers)
        layer = new GR_Layer(&drawing, GR_Layer::Default);
    ASSERT_TRUE(drawing.InsertNodeAt(Position({0, 0}), *new UT_Node));
    ASSERT_TRUE(drawing.InsertNodeAt(Position({0, 1}), *new GR_LayerNode(layers[0])));
    ASSERT_TRUE(drawing.InsertNodeAt(Position({0, 2}), *new UT_Node));
    ASSERT_TRUE(drawing.InsertNodeAt(Position({0, 2, 0}), *new GR_LayerNode(layers[1])));
    ASSERT_TRUE(drawing.InsertNodeAt(Position({0, 2, 1}), *new UT_Node));
    ASSERT_TRUE(drawing.InsertNodeAt(Position({0, 3}), *new GR_LayerNode(layers[2])));
    // This node lives on the stack, which works only because both insertions must fail: the root
    // has children 0 to 3, so index 9 leaves a gap, and [0, 7, 0] names a parent that does not
    // exist.
    UT_Node unplaced;
    EXPECT_FALSE(drawing.InsertNodeAt(Position({0, 9}), unplaced));
    EXPECT_FALSE(drawing.InsertNodeAt(Position({0, 7, 0}), unplaced));

    EXPECT_EQ(drawing.GetLayerCount(), 3u);
    EXPECT_EQ(drawing.GetBottomLayer(), layers[0]);
    EXPECT_EQ(drawing.GetTopLayer(), layers[2]);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(drawing.GetLayerAt(i), layers[i]);
    // An index past the last layer gives null, so a loop over indices can also end on that.
    EXPECT_EQ(drawing.GetLayerAt(3u), nullptr);
    // Going back from layer 2 the walk enters group B from its end, passes over the empty group C
    // and stops at layer 1.
    EXPECT_EQ(drawing.GetTopLayerNode()->GetPreviousLayerNode()->GetLayer(), layers[1]);
    // Three steps from layer 0: into group B for layer 1, out past group C to layer 2, then off
    // the end.
    EXPECT_EQ(drawing.GetBottomLayerNode()->GetNextLayerNode()->GetNextLayerNode()->GetNextLayerNode(),
              nullptr);
    EXPECT_EQ(drawing.GetLayerAt(Position({0, 2, 0})), layers[1]);
    // The position is valid but holds a group, so asking for a layer there gives null.
    EXPECT_EQ(drawing.GetLayerAt(Position({0, 2})), nullptr);
    EXPECT_EQ(drawing.GetNodeAt(UT_NodePosition()), nullptr);
    // Text nodes have a tree of their own, so [0, 0] finds nothing here although group A sits at
    // that position among the layers.
    EXPECT_EQ(drawing.GetTextNodeAt(Position({0, 0})), nullptr);
}

TEST(GR_VectorDrawingObj, a_drawing_of_text_only_has_layers_but_no_layer_count)
{
    GR_VectorDrawingObj drawing;
    auto* text = new GR_TextLayer;
    auto* node = new GR_TextNode(text);
    // The node sets the back pointer of its text layer on construction, before it belongs to a
    // drawing.
    EXPECT_EQ(text->GetTextNode(), node);
    ASSERT_TRUE(drawing.InsertTextNodeAt(Position({0, 0}), *node));
    EXPECT_TRUE(drawing.HasAnyLayer());
    // The layer count leaves text blocks out while HasAnyLayer takes them in, so a count of zero
    // does not mean an empty drawing.
    EXPECT_EQ(drawing.GetLayerCount(), 0u);
    EXPECT_EQ(drawing.GetTopTextNode(), node);
    EXPECT_EQ(drawing.TextLayerBegin(), node);
    EXPECT_EQ(drawing.GetTextNodeAt(Position({0, 0})), node);
}

TEST(GR_VectorDrawingObj, text_blocks_count_in_the_box_and_in_intersections)
{
    GR_VectorDrawingObj drawing;
    AddStroke(AddLayer(drawing), Polyline({{0.0, 0.0}, {1.0, 1.0}}));
    auto* text = new GR_TextLayer;
    // Moved away from the stroke, whose box ends at (1, 1), so the corners can lie in the
    // drawing's box only if the text block was counted.
    text->setTransform(GR_Matrix2x3::CreateTranslate(GR_Vector2d(50.0, 20.0)));
    ASSERT_TRUE(drawing.InsertTextNodeAt(Position({0, 0}), *new GR_TextNode(text)));
    GR_Point2d corners[4];
    text->getTransfoBox(corners);
    GR_Box2d const box = drawing.GetBox();
    for (GR_Point2d const& corner : corners)
        EXPECT_TRUE(box.IsContaining(corner));
    EXPECT_EQ(box.GetMin(), GR_Point2d(0.0, 0.0));

    GR_Box2d textBox;
    for (GR_Point2d const& corner : corners)
        textBox.AddClosed(corner);
    GR_Point2d const centre = textBox.GetCenter();
    // The line reaches more than a full box size to each side of the centre. The added 1.0 keeps
    // it from shrinking to a point should the text box have no extent.
    GR_Vector2d const across(textBox.GetWidth() + 1.0, textBox.GetHeight() + 1.0);
    EXPECT_TRUE(drawing.IsIntersecting(Polyline({centre - across, centre + across})));
    EXPECT_FALSE(drawing.IsIntersecting(Polyline({{-10.0, 5.0}, {-5.0, 5.0}})));
}

TEST(GR_LayerNode, replacing_the_layer_deletes_the_old_one_and_moves_the_back_pointer)
{
    GR_VectorDrawingObj drawing;
    auto* first = new GR_Layer(&drawing, GR_Layer::Default);
    GR_LayerNode node(first);
    EXPECT_EQ(first->GetLayerNode(), &node);
    auto* second = new GR_Layer(&drawing, GR_Layer::Brush);
    // This stroke registers a path in the drawing, so the empty registry after SetLayer shows that
    // the old layer went together with its strokes.
    AddStroke(*first, Polyline({{0.0, 0.0}, {1.0, 1.0}}));
    node.SetLayer(second);
    EXPECT_EQ(second->GetLayerNode(), &node);
    EXPECT_TRUE(drawing.GetSharedPaths().empty());
    // Setting the layer the node already has must not delete it, or the node would be left with a
    // dangling pointer.
    node.SetLayer(second);
    EXPECT_EQ(node.GetLayer(), second);
}

// Paths are shared by equal geometry after rounding, across layers, and
// freed with their last stroke.
TEST(GR_VectorDrawingObj, equal_paths_are_registered_once_and_freed_with_their_last_user)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& bottom = AddLayer(drawing);
    GR_Layer& top = AddLayer(drawing);
    GR_VectorStroke* a = AddStroke(bottom, Polyline({{0.0, 0.0}, {3.0, 1.0}}));
    // Rounds onto the same 1/1024 grid points.
    GR_VectorStroke* b = AddStroke(top, Polyline({{0.0001, 0.0}, {3.0, 1.0002}}));
    // On the 1/1024 grid 1.01 is 1034.24 and rounds to 1034, while 1.0002 above is 1024.2 and
    // rounds to 1024 as 1.0 does. So this path stays apart and the other two become one.
    GR_VectorStroke* c = AddStroke(top, Polyline({{0.0, 0.0}, {3.0, 1.01}}));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(drawing.GetSharedPaths().size(), 2u);
    EXPECT_EQ(&a->GetPath(), &b->GetPath());
    EXPECT_NE(&a->GetPath(), &c->GetPath());
    std::set<GR_VectorStroke*> sharing;
    a->GetSharingStrokes(sharing);
    EXPECT_EQ(sharing, (std::set<GR_VectorStroke*>{a, b}));

    // Copying a stroke adds a user to the path and makes no second path; deleting the copy must
    // leave the other users in place.
    GR_VectorStroke* copy = new GR_VectorStroke(*a);
    EXPECT_EQ(&copy->GetPath(), &a->GetPath());
    delete copy;

    // Erase only takes the stroke out of the layer. Its path loses the user when the stroke is
    // deleted, and the path itself stays as long as b uses it.
    bottom.Erase(a);
    delete a;
    EXPECT_EQ(drawing.GetSharedPaths().size(), 2u);
    EXPECT_EQ(std::distance(b->GetSharingStrokesBegin(), b->GetSharingStrokesEnd()), 1);
    top.Erase(b);
    delete b;
    EXPECT_EQ(drawing.GetSharedPaths().size(), 1u);
}

// Work over the strokes of one path goes by creation order, whatever their
// addresses, as the list grows from one stroke to several and shrinks back.
TEST(GR_VectorDrawingObj, strokes_sharing_a_path_are_listed_in_creation_order)
{
    GR_VectorDrawingObj drawing;
    GR_BezierPath2d const path = Polyline({{0.0, 0.0}, {4.0, 2.0}});
    std::vector<GR_Layer*> layers;
    std::vector<GR_VectorStroke*> made;
    for (int i = 0; i < 5; ++i) {
        layers.push_back(&AddLayer(drawing));
        made.push_back(AddStroke(*layers.back(), path));
        ASSERT_NE(made.back(), nullptr);
    }
    auto listed = [](GR_VectorStroke const* stroke) {
        return std::vector<GR_VectorStroke*>(stroke->GetSharingStrokesBegin(),
                                             stroke->GetSharingStrokesEnd());
    };
    auto remove = [&](int i) {
        layers[static_cast<std::size_t>(i)]->Erase(made[static_cast<std::size_t>(i)]);
        delete made[static_cast<std::size_t>(i)];
    };
    // Any of the sharing strokes gives the whole list, itself included.
    EXPECT_EQ(listed(made[4]), made);
    // One removal from the middle, then one from the front, so that both ways of closing the gap
    // are covered.
    remove(1);
    remove(0);
    EXPECT_EQ(listed(made[2]), (std::vector<GR_VectorStroke*>{made[2], made[3], made[4]}));
    EXPECT_EQ(made[4]->GetFirstSharingStroke(), made[2]);
    remove(2);
    remove(3);
    EXPECT_EQ(listed(made[4]), (std::vector<GR_VectorStroke*>{made[4]}));
    EXPECT_EQ(made[4]->GetFirstSharingStroke(), made[4]);
    // The new stroke goes on the layer added first and still comes after made[4], so the order
    // follows creation and not the layers.
    GR_VectorStroke* later = AddStroke(*layers[0], path);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(listed(later), (std::vector<GR_VectorStroke*>{made[4], later}));
    EXPECT_EQ(drawing.GetSharedPaths().size(), 1u);
}

TEST(GR_VectorDrawingObj, a_stroke_moved_to_another_drawing_keeps_its_geometry)
{
    // Held by pointer so that it can be destroyed while the target and the moved stroke live on.
    auto source = std::make_unique<GR_VectorDrawingObj>();
    GR_VectorDrawingObj target;
    GR_Layer& from = AddLayer(*source);
    GR_Layer& to = AddLayer(target);
    GR_BezierPath2d const path = Polyline({{0.0, 0.0}, {2.0, 5.0}});
    GR_VectorStroke* resident = AddStroke(to, path);
    GR_VectorStroke* moving = AddStroke(from, path);

    from.Erase(moving);
    // Changing the layer also moves the path: the stroke leaves the registry of the source and
    // joins the equal path of the target. The origin layer is kept until it is set separately.
    moving->SetToLayer(&to);
    EXPECT_EQ(moving->GetLayer(), &to);
    EXPECT_EQ(moving->GetOriginLayer(), &from);
    EXPECT_EQ(&moving->GetPath(), &resident->GetPath());
    EXPECT_TRUE(source->GetSharedPaths().empty());
    // The origin still points into the source drawing, so it has to be changed before that drawing
    // is destroyed.
    moving->SetOriginLayer(&to);
    ASSERT_TRUE(to.Insert(moving));
    // The old drawing can go; the stroke no longer depends on it.
    source.reset();
    EXPECT_EQ(target.GetSharedPaths().size(), 1u);
    EXPECT_EQ(target.GetSharedPaths().begin()->strokes.size(), 2u);
}

TEST(GR_VectorDrawingObj, clearing_the_drawing_detaches_strokes_kept_outside_it)
{
    GR_VectorStroke* kept = nullptr;
    {
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        kept = AddStroke(layer, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
        AddStroke(layer, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
        // The erased stroke now belongs to the test, but its path is still registered in the
        // drawing and shared with the stroke that stays.
        layer.Erase(kept);
    }
    // The path went with the drawing, and the stroke is left with an empty one in place of a
    // dangling reference.
    EXPECT_EQ(kept->GetPath().GetNumPoints(), 0u);
    delete kept;
}

TEST(GR_VectorDrawingObj, all_data_strokes_come_bottom_up_in_layer_order)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& bottom = AddLayer(drawing);
    GR_Layer& top = AddLayer(drawing);
    // The top layer is filled first, and the heights 0, 1 and 2 give the expected place of each
    // stroke, so a list in creation order would fail.
    AddStroke(top, Polyline({{0.0, 2.0}, {1.0, 2.0}}));
    AddStroke(bottom, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
    AddStroke(bottom, Polyline({{0.0, 1.0}, {1.0, 1.0}}));
    // The list starts with a pointer to an object already deleted. The call has to drop old
    // entries without reading or deleting them, and a size of 3 shows that it did.
    std::vector<GR_StrokeData*> strokes{new GR_StrokeData};
    delete strokes.front();
    drawing.GetAllDataStrokes(strokes);
    ASSERT_EQ(strokes.size(), 3u);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        EXPECT_EQ(strokes[i]->m_path.GetFromPoint().y, double(i));
        // The returned stroke data are owned by the caller.
        delete strokes[i];
    }
}

//  +--------+        outer square 0..10 filled with colour 1
//  |  +--+  |        inner square 4..6 filled with colour 2
//  |  +--+  |
//  +--------+
class FilledSquares : public testing::Test
{
protected:
    void SetUp() override
    {
        m_outer = AddStroke(m_layer, Square(0.0, 0.0, 10.0));
        m_inner = AddStroke(m_layer, Square(4.0, 4.0, 2.0));
        ASSERT_TRUE(m_outer && m_inner);
        Fill({5.0, 5.0}, m_innerColor);
        // Colouring the outer face with its children reaches the outline of the inner square but
        // leaves the inside colour set before.
        Fill({1.0, 1.0}, m_outerColor);
    }

    // Returns nothing because the ASSERT macros of gtest leave the function with a plain return.
    void Fill(GR_Point2d const& p, UT_SharedPtr<GR_Color> const& color)
    {
        GR_Contour* contour = m_layer.FindContainingContour(p);
        ASSERT_NE(contour, nullptr);
        contour->SetContourAndChildrenColor(color);
    }

    GR_VectorDrawingObj m_drawing;
    // Initialised from m_drawing, so it has to be declared after it.
    GR_Layer& m_layer = AddLayer(m_drawing);
    GR_VectorStroke* m_outer = nullptr;
    GR_VectorStroke* m_inner = nullptr;
    UT_SharedPtr<GR_Color> m_outerColor = GR_Color::CreateWith(CM_ColorId_t(1));
    UT_SharedPtr<GR_Color> m_innerColor = GR_Color::CreateWith(CM_ColorId_t(2));
};

TEST_F(FilledSquares, the_filled_contour_under_a_point_is_the_innermost)
{
    EXPECT_EQ(m_drawing.FindContainingContour({5.0, 5.0})->GetInsideColor(), m_innerColor);
    EXPECT_EQ(m_drawing.FindContainingContour({1.0, 5.0})->GetInsideColor(), m_outerColor);
    EXPECT_EQ(m_drawing.FindContainingContour({20.0, 5.0}), nullptr);
    // On a stroke: not inside its faces.
    EXPECT_EQ(m_drawing.FindContainingContour({4.0, 5.0})->GetInsideColor(), m_outerColor);
}

TEST_F(FilledSquares, colour_queries_see_inside_colours)
{
    EXPECT_TRUE(m_drawing.IsColorCoherent());
    EXPECT_TRUE(m_drawing.IsColorUsed(CM_ColorId_t(2)));
    EXPECT_FALSE(m_drawing.IsColorUsed(CM_ColorId_t(3)));
    // The outer face repainted without the outline of the square inside it.
    m_layer.FindContainingContour({1.0, 1.0})->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(1)));
    // The new colour has the same id 1 but is another object, and the inner outline still holds
    // the old one, so equal ids alone do not make the colours coherent.
    EXPECT_FALSE(m_drawing.IsColorCoherent());
}

TEST_F(FilledSquares, an_outline_with_a_colour_but_no_parent_is_not_coherent)
{
    GR_Contour* outline = *m_layer.GetContourBegin();
    ASSERT_TRUE(outline->IsOutlineContour());
    outline->SetContourColor(m_outerColor);
    EXPECT_FALSE(m_drawing.IsColorCoherent());
}

TEST_F(FilledSquares, paths_intersect_the_drawing_where_they_touch_anything_drawn)
{
    EXPECT_TRUE(m_drawing.IsIntersecting(Polyline({{-5.0, 5.0}, {2.0, 5.0}})));
    // Lies wholly within the outer fill and touches no stroke, so the fill itself must count.
    EXPECT_TRUE(m_drawing.IsIntersecting(Polyline({{1.0, 1.0}, {2.0, 2.0}})));
    // Runs from -20 to 30 around the whole drawing without crossing it; enclosing counts as
    // intersecting.
    EXPECT_TRUE(m_drawing.IsIntersecting(Square(-20.0, -20.0, 50.0)));
    EXPECT_FALSE(m_drawing.IsIntersecting(Polyline({{20.0, 20.0}, {30.0, 30.0}})));
}

TEST_F(FilledSquares, the_box_covers_every_layer)
{
    GR_Layer& other = AddLayer(m_drawing);
    AddStroke(other, Polyline({{20.0, -3.0}, {25.0, 0.0}}));
    GR_Box2d const box = m_drawing.GetBox();
    // The second layer spans (20, -3) to (25, 0), so it gives the lower y and the greater x, while
    // the squares give x 0 and y 10.
    EXPECT_EQ(box.GetMin(), GR_Point2d(0.0, -3.0));
    EXPECT_EQ(box.GetMax(), GR_Point2d(25.0, 10.0));
    EXPECT_EQ(m_layer.GetColoredContourBox().GetMax(), GR_Point2d(10.0, 10.0));
}

} // namespace
