// Inserting, deleting and smoothing anchors with the contour editor: the
// curve an inserted anchor keeps, the segments that join the neighbours of
// deleted anchors, the refit between corners, and the reversed strokes an
// edit never adds.

#include "GR_Component.h"
#include "contour/DT_ContourEditorFixture.h"

#include <algorithm>
#include <memory>

namespace {

class ContourAnchorEditsTest : public DT_ContourEditorFixture
{
protected:
    std::vector<GR_BezierPath2d> Paths() const
    {
        std::vector<GR_BezierPath2d> paths;
        for (GR_VectorStroke* stroke : AllStrokes())
            paths.push_back(stroke->GetPath());
        return paths;
    }
    void DeleteAnchorAt(QPoint pixel)
    {
        Click(pixel);
        ASSERT_TRUE(IsAnchorSelected(pixel));
        const std::size_t steps = Undo().GetUndoCount();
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
    const QPoint on = Pixel(original.Evaluate(0.4));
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
    const GR_Point2d inserted = path.GetPoint(path.GetOnCurveIndex(1));
    EXPECT_EQ(inserted, GR_Point2d(inserted).Round(GR_GridStep));
    for (int i = 0; i <= 20; ++i) {
        double distance = 1e9;
        double t = 0.0;
        ASSERT_TRUE(path.GetClosestPoint(original.Evaluate(i / 20.0), distance, t));
        EXPECT_LT(distance, 1e-4) << "the curve keeps its shape at " << i;
    }
    EXPECT_EQ(Editor().GetAnchors().size(), 3u);
    ASSERT_EQ(Editor().GetAnchors().count(inserted), 1u);
    EXPECT_FALSE(Editor().GetAnchors().at(inserted).IsSelected());
}

TEST_F(ContourAnchorEditsTest, deleting_the_middle_anchor_of_two_cubics_keeps_their_outer_handles)
{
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
    EXPECT_TRUE(IsAnchorSelected(QPoint(80, 80)));
}

TEST_F(ContourAnchorEditsTest,
       deleting_between_straight_segments_joins_straight_and_beside_a_curve_with_a_cubic)
{
    AddLayer({Polyline({QPoint(30, 40), QPoint(80, 40), QPoint(130, 40)}), Path({{QPoint(30, 100), true},
                                                                                 {QPoint(80, 100), true},
                                                                                 {QPoint(100, 120), false},
                                                                                 {QPoint(120, 120), false},
                                                                                 {QPoint(130, 100), true}})});
    DeleteAnchorAt(QPoint(80, 40));
    DeleteAnchorAt(QPoint(80, 100));
    std::vector<GR_BezierPath2d> paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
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
    AddLayer({Polyline({QPoint(30, 30), QPoint(90, 30), QPoint(60, 90), QPoint(30, 30)})});
    AddLayer({Polyline({QPoint(120, 30), QPoint(160, 30)})});
    Click(QPoint(60, 30));
    ASSERT_TRUE(Editor().SelectAll());
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 2u);
    Editor().DeleteSelection(UT_String());
    EXPECT_TRUE(Paths().empty());
    EXPECT_FALSE(Editor().SelectionExist());
}

TEST_F(ContourAnchorEditsTest, deleting_a_junction_of_an_outline_joins_its_neighbours_invisibly)
{
    AddLayer({Polyline({QPoint(100, 80), QPoint(60, 80)}), Polyline({QPoint(100, 80), QPoint(100, 30)}),
              Polyline({QPoint(100, 80), QPoint(140, 100)})});
    DeleteAnchorAt(QPoint(100, 80));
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
    Click(QPoint(55, 80));
    ASSERT_EQ(Editor().GetAnchors().size(), 3u);
    const std::size_t steps = Undo().GetUndoCount();
    Editor().DeleteSelection(UT_String());
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(Paths().front().GetNumPointsOnCurve(), 3u);
}

TEST_F(ContourAnchorEditsTest, smoothing_refits_a_stroke_without_corners_between_its_ends)
{
    std::vector<QPoint> arc;
    for (int i = 0; i <= 12; ++i)
        arc.push_back(QPoint(30 + 10 * i, 60 + (i - 6) * (i - 6) / 2));
    AddLayer({Polyline(arc)});
    const GR_BezierPath2d original = Paths().front();
    Click(QPoint(30, 78));
    ASSERT_EQ(Editor().GetAnchors().size(), 13u);
    const std::size_t steps = Undo().GetUndoCount();
    Editor().SmoothSelection();
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CONTOUR_EDITING"));
    std::vector<GR_BezierPath2d> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    ExpectNear(paths.front().GetFromPoint(), OnGrid(arc.front()), 1e-2);
    ExpectNear(paths.front().GetToPoint(), OnGrid(arc.back()), 1e-2);
    EXPECT_FALSE(paths.front() == original) << "refitted";
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 1u);
    for (auto const& [position, anchor] : Editor().GetAnchors())
        EXPECT_FALSE(anchor.IsSelected());
}

TEST_F(ContourAnchorEditsTest, an_edit_never_adds_a_stroke_reversing_one_of_its_layer)
{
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
    back->m_path.Reverse();
    inserts.emplace_back(layer, std::move(twice));
    inserts.emplace_back(layer, std::move(back));
    Editor().UpdateEachLayer({}, inserts);
    EXPECT_EQ(Paths().size(), 2u) << "the original and one of the two new ones";
    EXPECT_TRUE(inserts.empty());
}

} // namespace
