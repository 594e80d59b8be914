// Loading costs in proportion to the drawing: the self-merge of strokes
// crowded into a few cells of the index, a grid cut at every crossing and
// many strokes on one path. Work is counted, not timed.

#include "DB_Exception.h"
#include "GR_Contour.h"
#include "LoadScalingDrawings.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <vector>

using namespace loadscaling;

namespace {

struct MergeOutcome
{
    GR_DrawingAccess::SearchWork work;
    std::size_t strokes = 0;
    std::size_t contours = 0;
};

// Loads the body with its merge left pending, then merges it through an
// access whose work can be read.
MergeOutcome LoadAndMerge(Bytes const& body)
{
    GR_VectorDrawingObj drawing;
    Load(drawing, body, false);
    EXPECT_NE(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    CM_PaletteList palettes(false);
    palettes.AddNewScene(kLoadScene);
    CGraphicOps ops(nullptr);
    ops.AttachPalettes(&palettes, kLoadScene);
    GR_DrawingAccess access(&ops);
    access.SetCurrentDrawing(&drawing);
    EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    EXPECT_FALSE(access.WasCuttingStopped());
    MergeOutcome outcome;
    outcome.work = access.GetSearchWork();
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer()) {
            outcome.strokes += layer->GetStrokeCount();
            outcome.contours += layer->GetNumContours();
        }
    return outcome;
}

std::uint64_t Total(GR_DrawingAccess::SearchWork const& work)
{
    return work.cellEntries + work.boxTests + work.pathPairs;
}

// Restores the cut limit however the test ends.
struct CutLimitScope
{
    explicit CutLimitScope(std::size_t cuts) : previous(GR_DrawingAccess::GetCutLimit())
    {
        GR_DrawingAccess::SetCutLimit(cuts);
    }
    ~CutLimitScope() { GR_DrawingAccess::SetCutLimit(previous); }
    std::size_t previous;
};

} // namespace

// Every segment of one zigzag crosses two of the other, and all of them lie
// in one column of cells: the search read every entry of every cell for
// every segment (a thousand million for 2,048 points), and kept them all
// before dropping repeats.
TEST(GR_LoadScaling, zigzags_in_one_column_of_cells_merge_with_work_in_proportion_to_their_points)
{
    std::vector<int> const sizes = {480, 1024, 2048};
    std::vector<MergeOutcome> outcomes;
    for (int const n : sizes) {
        SCOPED_TRACE(n);
        outcomes.push_back(LoadAndMerge(Body({Zigzags(n)}, GR_VectorDrawingObj::SelfMergeKeepColors)));
        // What the merge made before its search was bounded: the regions
        // between the crossings, coloured, bounded by the coloured zigzag's
        // pieces (the other one's separate nothing and go).
        EXPECT_EQ(outcomes.back().strokes, static_cast<std::size_t>(n - 4));
        EXPECT_EQ(outcomes.back().contours, static_cast<std::size_t>(n - 4));
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        double const perPoint = static_cast<double>(Total(outcomes[i].work)) / sizes[i];
        EXPECT_LT(perPoint, 2000.0) << "cell entries " << outcomes[i].work.cellEntries << ", boxes "
                                    << outcomes[i].work.boxTests << ", pairs " << outcomes[i].work.pathPairs;
        // Pairs of paths crossed: each stroke meets its few neighbours.
        EXPECT_LT(outcomes[i].work.pathPairs, 16u * static_cast<unsigned>(sizes[i]));
    }
}

TEST(GR_LoadScaling, a_grid_merges_with_work_in_proportion_to_its_crossings)
{
    std::vector<int> const sizes = {10, 20, 40};
    for (int const n : sizes) {
        SCOPED_TRACE(n);
        MergeOutcome const outcome = LoadAndMerge(Body({Grid(n)}, GR_VectorDrawingObj::SelfMergeKeepColors));
        double const perCrossing = static_cast<double>(Total(outcome.work)) / (n * n);
        EXPECT_LT(perCrossing, 400.0) << "cell entries " << outcome.work.cellEntries << ", boxes "
                                      << outcome.work.boxTests << ", pairs " << outcome.work.pathPairs;
        // Of the pieces meeting at an inner crossing, the three pairs not
        // both ending there cannot cross and are not searched.
        EXPECT_GE(outcome.work.endPairs, 3u * (n - 2) * (n - 2));
    }
}

TEST(GR_LoadScaling, a_merge_that_would_cut_past_the_limit_is_refused_with_a_message)
{
    Bytes const body = Body({Grid(30)}, GR_VectorDrawingObj::SelfMergeKeepColors);
    {
        // 900 crossings, two cuts each.
        CutLimitScope const limit(1000);
        GR_VectorDrawingObj drawing;
        try {
            Load(drawing, body);
            ADD_FAILURE() << "the merge cut past its limit";
        } catch (DB_Exception const& e) {
            EXPECT_EQ(e.GetMessage(), UT_LoadString(UT_String("IDS_GR_DRAWING_TOO_COMPLEX"), "GR_Strings"));
            EXPECT_NE(e.GetMessage(), UT_String("IDS_GR_DRAWING_TOO_COMPLEX")) << "from the string table";
        }
        EXPECT_EQ(drawing.GetRootnode(), nullptr);
    }
    {
        CutLimitScope const limit(1800);
        GR_VectorDrawingObj drawing;
        Load(drawing, body);
        EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    }
}

// A batch stopped at the limit keeps every stroke it was given, uncut.
TEST(GR_LoadScaling, a_batch_stopped_at_the_limit_keeps_its_strokes_whole)
{
    for (std::size_t const cuts : {std::size_t(10), GR_DrawingAccess::GetCutLimit()}) {
        SCOPED_TRACE(cuts);
        CutLimitScope const limit(cuts);
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = vectortest::AddLayer(drawing);
        CGraphicOps ops(nullptr);
        GR_DrawingAccess access(&ops);
        access.SetCurrentDrawing(&drawing);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (int i = 0; i < 6; ++i) {
            GR_StrokeData across, down;
            across.m_path = vectortest::Polyline({{0, 10.0 * i}, {50, 10.0 * i}});
            down.m_path = vectortest::Polyline({{10.0 * i, 0}, {10.0 * i, 50}});
            access.Insert(across, &layer);
            access.Insert(down, &layer);
        }
        access.EndOperations(false);
        EXPECT_EQ(access.WasCuttingStopped(), cuts == 10);
        if (cuts == 10)
            EXPECT_EQ(layer.GetStrokeCount(), 12u) << "nothing cut";
        else
            EXPECT_GT(layer.GetStrokeCount(), 40u);
    }
}

// 1,600 strokes on one 2,000-point path: each contour between two of them
// asked the path for its box of on-curve points, and the outline search
// crossed every stroke's copy of it with a line.
TEST(GR_LoadScaling, strokes_sharing_one_path_build_their_topology)
{
    for (bool const closed : {false, true}) {
        SCOPED_TRACE(closed);
        GR_VectorDrawingObj drawing;
        Load(drawing, Body({SharedPath(1600, 2000, closed)}, GR_VectorDrawingObj::NoSelfMerge));
        GR_Layer const* layer = drawing.GetBottomLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetStrokeCount(), 1600u);
        EXPECT_EQ(layer->GetNumContours(), closed ? 1601u : 1600u);
        EXPECT_EQ(drawing.GetSharedPaths().size(), 1u);
    }
}
