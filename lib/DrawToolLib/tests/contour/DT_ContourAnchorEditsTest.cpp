// Inserting, deleting and smoothing anchors with the contour editor: the
// curve an inserted anchor keeps, the segments that join the neighbours of
// deleted anchors, the refit between corners, the reversed strokes an edit
// never adds, and the invisible copies that keep a shared path shared only
// where it was.

#include "GR_Color.h"
#include "GR_Component.h"
#include "contour/DT_ContourEditorFixture.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Most tests click through the editor as a user would; two hand their changes straight to
// UpdateEachLayer(), where the rules for reversed strokes and invisible copies can be seen without
// a mouse. Results are read back from the drawing, either as paths or, where layers and styles
// matter, as the text of Contents(). Positions are given in view pixels and compared on the
// drawing's grid.
class ContourAnchorEditsTest : public DT_ContourEditorFixture
{
protected:
    // The paths are copies, so those taken before an edit stay usable after it has replaced the
    // strokes.
    std::vector<GR_BezierPath2d> Paths() const
    {
        std::vector<GR_BezierPath2d> paths;
        for (GR_VectorStroke* stroke : AllStrokes())
            paths.push_back(stroke->GetPath());
        return paths;
    }
    // The layers from the bottom up, each as its strokes in order: "line",
    // "invisible" or "invisible filled", then the view pixels of the path.
    std::vector<std::vector<std::string>> Contents() const
    {
        std::vector<std::vector<std::string>> contents;
        for (GR_Layer* layer : Layers()) {
            std::vector<std::string>& held = contents.emplace_back();
            for (GR_VectorStroke* stroke : Strokes(layer)) {
                std::string text = stroke->GetLineStyle().IsLine() ? "line" : "invisible";
                if (stroke->GetColor(GR_VectorStroke::Side0) || stroke->GetColor(GR_VectorStroke::Side1))
                    text += " filled";
                GR_BezierPath2d const& path = stroke->GetPath();
                for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
                    const QPoint pixel = Pixel(path.GetPoint(i));
                    text += " " + std::to_string(pixel.x()) + "," + std::to_string(pixel.y());
                }
                held.push_back(text);
            }
            // Sorting makes the result independent of the order of strokes inside a layer. The
            // order of the layers is kept, as it is part of what is tested.
            std::sort(held.begin(), held.end());
        }
        return contents;
    }
    void DeleteAnchorAt(QPoint pixel)
    {
        // The anchor is selected by a click on it, and the assertion makes sure that the click hit
        // it and not just the curve.
        Click(pixel);
        ASSERT_TRUE(IsAnchorSelected(pixel));
        const std::size_t steps = Undo().GetUndoCount();
        // The label passed in is not the one recorded: the undo step carries the label of contour
        // editing whatever the caller says.
        Editor().DeleteSelection(UT_String("any"));
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CONTOUR_EDITING"));
    }
};

TEST_F(ContourAnchorEditsTest, alt_click_inserts_an_anchor_on_the_curve_without_changing_it)
{
    AddLayer({Path({{QPoint(30, 100), true},
                    {QPoint(50, 50), false},
                    {QPoint(110, 50), false},
                    {QPoint(130, 100), true}})});
    const GR_BezierPath2d original = Paths().front();
    // The point at t = 0.4 is rounded to a whole pixel, so the click falls near the curve and not
    // exactly on it.
    const QPoint on = Pixel(original.Evaluate(0.4));
    // A plain click comes first, because it selects the stroke and shows its two end anchors. The
    // same click with Alt held then inserts.
    Click(on);
    ASSERT_EQ(Editor().GetAnchors().size(), 2u);
    const std::size_t steps = Undo().GetUndoCount();
    Hold(Qt::AltModifier);
    EXPECT_EQ(Editor().GetCursor(UT_Point(on.x(), on.y())), 41);
    Click(on);
    Release();
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    ASSERT_EQ(Paths().size(), 1u);
    const GR_BezierPath2d path = Paths().front();
    ASSERT_EQ(path.GetNumPointsOnCurve(), 3u);
    // GetPoint counts the handles as well, so the index of the second anchor has to be looked up.
    const GR_Point2d inserted = path.GetPoint(path.GetOnCurveIndex(1));
    // A new anchor has to lie on the grid. The rounding is done on a copy, and it must change
    // nothing.
    EXPECT_EQ(inserted, GR_Point2d(inserted).Round(GR_GridStep));
    // 21 points of the old curve are measured against the new path. The small tolerance leaves
    // room for the rounding of the split to the grid.
    for (int i = 0; i <= 20; ++i) {
        double distance = 1e9;
        double t = 0.0;
        ASSERT_TRUE(path.GetClosestPoint(original.Evaluate(i / 20.0), distance, t));
        EXPECT_LT(distance, 1e-4) << "the curve keeps its shape at " << i;
    }
    EXPECT_EQ(Editor().GetAnchors().size(), 3u);
    ASSERT_EQ(Editor().GetAnchors().count(inserted), 1u);
    // The new anchor is shown with the others but is not selected by the insertion.
    EXPECT_FALSE(Editor().GetAnchors().at(inserted).IsSelected());
}

TEST_F(ContourAnchorEditsTest, deleting_the_middle_anchor_of_two_cubics_keeps_their_outer_handles)
{
    // Two cubics meet at (80, 80). Without that anchor, its own handles (60, 60) and (100, 100)
    // have to go, while (40, 60) and (120, 100) stay with the outer anchors and shape the joining
    // curve.
    AddLayer({Path({{QPoint(30, 80), true},
                    {QPoint(40, 60), false},
                    {QPoint(60, 60), false},
                    {QPoint(80, 80), true},
                    {QPoint(100, 100), false},
                    {QPoint(120, 100), false},
                    {QPoint(130, 80), true}})});
    DeleteAnchorAt(QPoint(80, 80));
    std::vector<GR_BezierPath2d> paths = Paths();
    ASSERT_EQ(paths.size(), 1u) << "one joining stroke, walked from both sides of the open stroke";
    GR_BezierPath2d expected = Path({{QPoint(30, 80), true},
                                     {QPoint(40, 60), false},
                                     {QPoint(120, 100), false},
                                     {QPoint(130, 80), true}});
    EXPECT_TRUE(paths.front() == expected);
    // The neighbours stay selected components' anchors.
    EXPECT_EQ(Editor().GetAnchors().size(), 2u);
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 1u);

    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths().front().GetNumPointsOnCurve(), 3u);
    // Undo brings back the selection as well as the anchor.
    EXPECT_TRUE(IsAnchorSelected(QPoint(80, 80)));
}

TEST_F(ContourAnchorEditsTest,
       deleting_between_straight_segments_joins_straight_and_beside_a_curve_with_a_cubic)
{
    // The first stroke has two straight segments. The second has a straight one up to (80, 100)
    // and a cubic from there on, so its deleted anchor has a handle on one side only.
    AddLayer({Polyline({QPoint(30, 40), QPoint(80, 40), QPoint(130, 40)}), Path({{QPoint(30, 100), true},
                                                                                 {QPoint(80, 100), true},
                                                                                 {QPoint(100, 120), false},
                                                                                 {QPoint(120, 120), false},
                                                                                 {QPoint(130, 100), true}})});
    DeleteAnchorAt(QPoint(80, 40));
    DeleteAnchorAt(QPoint(80, 100));
    std::vector<GR_BezierPath2d> paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    // The order in which the strokes come back is not part of the test. The straight join has 2
    // points and the cubic 4, so sorting by that number tells them apart.
    std::sort(paths.begin(), paths.end(), [](GR_BezierPath2d const& a, GR_BezierPath2d const& b) {
        return a.GetNumPoints() < b.GetNumPoints();
    });
    EXPECT_TRUE(paths[0] == Polyline({QPoint(30, 40), QPoint(130, 40)})) << "a straight join";
    // The handle on the straight side sits at the deleted anchor.
    EXPECT_TRUE(paths[1] == Path({{QPoint(30, 100), true},
                                  {QPoint(80, 100), false},
                                  {QPoint(120, 120), false},
                                  {QPoint(130, 100), true}}));
}

TEST_F(ContourAnchorEditsTest, deleting_every_anchor_of_a_closed_contour_removes_it_without_a_join)
{
    // The last point repeats the first, which closes the contour.
    AddLayer({Polyline({QPoint(30, 30), QPoint(90, 30), QPoint(60, 90), QPoint(30, 30)})});
    AddLayer({Polyline({QPoint(120, 30), QPoint(160, 30)})});
    Click(QPoint(60, 30));
    // The click selects the contour alone; SelectAll() then takes in the line of the other layer
    // too, which makes two components.
    ASSERT_TRUE(Editor().SelectAll());
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 2u);
    // Every anchor is selected, so no neighbour is left that a joining stroke could reach.
    Editor().DeleteSelection(UT_String());
    EXPECT_TRUE(Paths().empty());
    EXPECT_FALSE(Editor().SelectionExist());
}

TEST_F(ContourAnchorEditsTest, deleting_a_junction_of_an_outline_joins_its_neighbours_invisibly)
{
    // Three strokes start at (100, 80), so the deleted anchor has three neighbours instead of two.
    AddLayer({Polyline({QPoint(100, 80), QPoint(60, 80)}), Polyline({QPoint(100, 80), QPoint(100, 30)}),
              Polyline({QPoint(100, 80), QPoint(140, 100)})});
    DeleteAnchorAt(QPoint(100, 80));
    // Stroke ends lie on the grid, so the junction is put there too before it is compared exactly.
    const GR_Point2d junction = OnGrid(QPoint(100, 80));
    for (GR_VectorStroke* stroke : AllStrokes()) {
        EXPECT_EQ(stroke->GetLineStyle().GetLineType(), GR_LineStyle::NoLine);
        EXPECT_NE(stroke->Head(), junction);
        EXPECT_NE(stroke->Tail(), junction);
    }
}

TEST_F(ContourAnchorEditsTest, no_anchor_selected_deletes_nothing)
{
    AddLayer({Polyline({QPoint(30, 80), QPoint(80, 80), QPoint(130, 80)})});
    // The click falls between two anchors. It selects the stroke and shows its three anchors, but
    // none of them is selected, and that is the state under test.
    Click(QPoint(55, 80));
    ASSERT_EQ(Editor().GetAnchors().size(), 3u);
    const std::size_t steps = Undo().GetUndoCount();
    Editor().DeleteSelection(UT_String());
    // Nothing was deleted, so no empty undo step may be left behind either.
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(Paths().front().GetNumPointsOnCurve(), 3u);
}

TEST_F(ContourAnchorEditsTest, smoothing_refits_a_stroke_without_corners_between_its_ends)
{
    std::vector<QPoint> arc;
    // The points lie on a flat bowl from (30, 78) to (150, 78). The division is one of whole
    // numbers: at i = 3 it gives 9 / 2 = 4, so y is 64. No point turns sharply enough to count as
    // a corner.
    for (int i = 0; i <= 12; ++i)
        arc.push_back(QPoint(30 + 10 * i, 60 + (i - 6) * (i - 6) / 2));
    AddLayer({Polyline(arc)});
    const GR_BezierPath2d original = Paths().front();
    // This is the first point of the arc, as (0 - 6) squared over 2 is 18 and 60 + 18 is 78.
    Click(QPoint(30, 78));
    ASSERT_EQ(Editor().GetAnchors().size(), 13u);
    const std::size_t steps = Undo().GetUndoCount();
    Editor().SmoothSelection();
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CONTOUR_EDITING"));
    std::vector<GR_BezierPath2d> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    // The refit may choose new points in between, but the ends have to stay where they were.
    ExpectNear(paths.front().GetFromPoint(), OnGrid(arc.front()), 1e-2);
    ExpectNear(paths.front().GetToPoint(), OnGrid(arc.back()), 1e-2);
    EXPECT_FALSE(paths.front() == original) << "refitted";
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 1u);
    // The stroke stays selected as a component, while its anchors are new and none of them is
    // selected.
    for (auto const& [position, anchor] : Editor().GetAnchors())
        EXPECT_FALSE(anchor.IsSelected());
}

TEST_F(ContourAnchorEditsTest, an_edit_never_adds_a_stroke_reversing_one_of_its_layer)
{
    // The layer holds one line. The first new stroke runs along it the other way; the other two
    // are new to the layer but reverse each other.
    GR_Layer* layer = AddLayer({Polyline({QPoint(30, 80), QPoint(130, 80)})});
    DT_ContourEditingTool::NewStrokes inserts;
    auto reversed = std::make_unique<GR_StrokeData>();
    reversed->m_path = Polyline({QPoint(130, 80), QPoint(30, 80)});
    reversed->m_lineStyle = Visible();
    inserts.emplace_back(layer, std::move(reversed));
    auto twice = std::make_unique<GR_StrokeData>();
    twice->m_path = Polyline({QPoint(30, 120), QPoint(130, 120)});
    twice->m_lineStyle = Visible();
    auto back = std::make_unique<GR_StrokeData>(*twice);
    // The copy is made before the original is moved into the list, since the pointer to it is
    // empty after that.
    back->m_path.Reverse();
    inserts.emplace_back(layer, std::move(twice));
    inserts.emplace_back(layer, std::move(back));
    // With nothing to erase, what is left is the line from before and one of the new pair: 1 + 1 =
    // 2.
    Editor().UpdateEachLayer({}, inserts);
    EXPECT_EQ(Paths().size(), 2u) << "the original and one of the two new ones";
    // The list is empty afterwards, also of the strokes that were not added.
    EXPECT_TRUE(inserts.empty());
}

// A rectangle drawn as a line in the bottom layer and filled in the layer
// above, side by side along the same four paths, under a third layer whose
// line crosses it. The edit is the one deleting the top right corner: the
// four sides meeting there are erased in both layers, and the joining
// stroke goes to the line's layer alone, while the crossing line is redrawn
// in its own. The fill's layer gets the joining path as an invisible stroke,
// which keeps its fill closed; the crossing line's layer, which shared
// nothing, gets no copy cutting its line, and gives none.
TEST_F(ContourAnchorEditsTest, an_invisible_copy_of_a_new_stroke_goes_only_to_the_layers_that_shared_its_path)
{
    // y grows downwards in the view, so corners[2], at (130, 40), is the top right one that the
    // edit removes.
    const std::vector<QPoint> corners = {QPoint(30, 110), QPoint(130, 110), QPoint(130, 40), QPoint(30, 40)};
    std::vector<GR_BezierPath2d> sides;
    // The remainder closes the ring: for i = 3 the side runs from the last corner back to the
    // first.
    for (std::size_t i = 0; i < corners.size(); ++i)
        sides.push_back(Polyline({corners[i], corners[(i + 1) % corners.size()]}));
    AddLayer(sides);
    AddLayer(sides, GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f),
             GR_Color::CreateWith(CM_ColorId_t(5)));
    AddLayer({Polyline({QPoint(10, 75), QPoint(150, 75)})});
    const std::vector<GR_Layer*> layers = Layers();
    ASSERT_EQ(layers.size(), 3u);
    using Contents_t = std::vector<std::vector<std::string>>;
    // The crossing line is expected as a single stroke although it passes through the rectangle,
    // since lines of separate layers do not cut each other here.
    const Contents_t before = Contents();
    ASSERT_EQ(before, (Contents_t{{"line 130,110 130,40", "line 130,40 30,40", "line 30,110 130,110",
                                   "line 30,40 30,110"},
                                  {"invisible filled 130,110 130,40", "invisible filled 130,40 30,40",
                                   "invisible filled 30,110 130,110", "invisible filled 30,40 30,110"},
                                  {"line 10,75 150,75"}}));
    std::set<GR_VectorStroke*> sharing;
    Strokes(layers[0]).front()->GetSharingStrokes(sharing);
    // The set includes the stroke that was asked, so 2 means one stroke in each of the two layers.
    ASSERT_EQ(sharing.size(), 2u) << "the line and the fill share each side";

    DT_ContourEditingTool::StrokesToErase erase;
    for (GR_Layer* layer : layers)
        for (GR_VectorStroke* stroke : Strokes(layer))
            if (stroke->Head() == OnGrid(corners[2]) || stroke->Tail() == OnGrid(corners[2]) ||
                layer == layers[2])
                erase.insert({layer, stroke});
    // Two sides meet at the corner in each of the two lower layers, and the crossing line is added
    // whole: 2 + 2 + 1 = 5.
    ASSERT_EQ(erase.size(), 5u);
    // There is one new stroke for the line's layer, from (130, 110) to (30, 40), and one for the
    // crossing line, five pixels lower than before. Nothing is given for the fill's layer, so what
    // it gains must come from the edit itself.
    DT_ContourEditingTool::NewStrokes inserts;
    for (auto const& [layer, path] : {std::pair(layers[0], Polyline({corners[1], corners[3]})),
                                      std::pair(layers[2], Polyline({QPoint(10, 80), QPoint(150, 80)}))}) {
        auto data = std::make_unique<GR_StrokeData>();
        data->m_path = path;
        data->m_lineStyle = Visible();
        inserts.emplace_back(layer, std::move(data));
    }
    const std::size_t steps = Undo().GetUndoCount();
    Editor().UpdateEachLayer(erase, inserts);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // The fill's layer got the diagonal without a visible line but with its fill. The new crossing
    // line passes over that diagonal, yet both remain whole, as neither layer received a copy from
    // the other.
    EXPECT_EQ(Contents(), (Contents_t{{"line 130,110 30,40", "line 30,110 130,110", "line 30,40 30,110"},
                                      {"invisible filled 130,110 30,40", "invisible filled 30,110 130,110",
                                       "invisible filled 30,40 30,110"},
                                      {"line 10,80 150,80"}}));

    ASSERT_TRUE(Undo().Undo());
    // One undo has to restore all three layers, the invisible copy included.
    EXPECT_EQ(Contents(), before);
}

// Anchors of two crossing lines of unrelated layers moved together: each
// layer keeps its own line whole, with no copy of the other's cutting it.
TEST_F(ContourAnchorEditsTest, moving_anchors_of_two_unrelated_layers_leaves_each_its_own_line_whole)
{
    // This line crosses the next one at (80, 60), where it has an anchor and the other one has
    // none.
    AddLayer({Polyline({QPoint(30, 60), QPoint(80, 60), QPoint(130, 60)})});
    AddLayer({Polyline({QPoint(80, 30), QPoint(80, 100), QPoint(80, 130)})});
    Click(QPoint(55, 60));
    // The click selected the first line; this adds the anchors of the other layer, so that one
    // drag moves both.
    ASSERT_TRUE(Editor().SelectAll());
    ASSERT_EQ(Editor().GetSelectedComponents().size(), 2u);
    ASSERT_TRUE(IsAnchorSelected(QPoint(80, 130)));
    const std::size_t steps = Undo().GetUndoCount();
    // The drag starts on a selected anchor and ends 10 pixels higher, so every selected anchor
    // moves by (0, -10).
    Drag({QPoint(130, 60), QPoint(130, 55), QPoint(130, 50)});
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    for (GR_Layer* layer : Layers()) {
        const std::vector<GR_VectorStroke*> strokes = Strokes(layer);
        // A copy of the other layer's line would show here as a second stroke, or as this line cut
        // into pieces.
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_TRUE(strokes.front()->GetLineStyle().IsLine());
        EXPECT_EQ(strokes.front()->GetPath().GetNumPointsOnCurve(), 3u);
    }
    // Both moved.
    ExpectNear(Strokes(Layers()[0]).front()->GetPath().GetFromPoint(), OnGrid(QPoint(30, 50)), 2e-3);
    // The start moved from (80, 30) to (80, 20), although the drag took hold of an anchor in the
    // other layer.
    ExpectNear(Strokes(Layers()[1]).front()->GetPath().GetFromPoint(), OnGrid(QPoint(80, 20)), 2e-3);
}

} // namespace
