// Drawings built to cost much from few bytes: far coordinates, grids and
// stars that the load-time self-merge cuts, paths shared by many strokes,
// many layers. Each one loads or is refused; none may hang or exhaust memory.

#include "CGraphicOps.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "GR_DrawingAccess.h"
#include "GR_DrawingSpace.h"
#include "LoadScalingDrawings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <utility>

using namespace vectortest;
using namespace loadscaling;

namespace {

AS_DopeSheetId const kHostileScene = kLoadScene;
using HostileLayer = LayerBody;

// Making the drawing current carries out a merge the load left pending (a
// drawing whose colours already agree is merged when first edited).
void MakeCurrent(GR_VectorDrawingObj& drawing)
{
    CM_PaletteList palettes(false);
    palettes.AddNewScene(kHostileScene);
    CGraphicOps ops(nullptr);
    ops.AttachPalettes(&palettes, kHostileScene);
    GR_DrawingAccess access(&ops);
    access.SetCurrentDrawing(&drawing);
}

std::size_t StrokeCount(GR_VectorDrawingObj const& drawing)
{
    std::size_t count = 0;
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            count += node->GetLayer()->GetStrokeCount();
    return count;
}

GR_BezierPath2d StraightPath(GR_Point2d const& a, GR_Point2d const& b)
{
    return Polyline({a, b});
}

// Two lines crossing in an X, and a closed cubic loop, all at the scale given;
// one side coloured, so that the self-merge has colours to settle.
HostileLayer FarShapes(double at)
{
    HostileLayer layer;
    layer.strokes.colouredStroke(StraightPath({-at, -at}, {at, at}), 5)
        .stroke(StraightPath({-at, at}, {at, -at}));
    GR_BezierPath2d loop;
    loop.Append(GR_Point2d(-at, 0), true);
    loop.Append(GR_Point2d(-at, at), false);
    loop.Append(GR_Point2d(at, at), false);
    loop.Append(GR_Point2d(at, 0), true);
    loop.Append(GR_Point2d(at, -at), false);
    loop.Append(GR_Point2d(-at, -at), false);
    loop.Append(GR_Point2d(-at, 0), true);
    layer.strokes.stroke(loop);
    layer.count = 3;
    return layer;
}

// n strokes from the origin, all meeting at one joint.
HostileLayer Star(int n)
{
    HostileLayer layer;
    for (int i = 0; i < n; ++i) {
        double const a = 2.0 * std::numbers::pi * i / n;
        layer.strokes.stroke(
            StraightPath({0, 0}, {std::round(1000.0 * std::cos(a)), std::round(1000.0 * std::sin(a))}));
    }
    layer.count = n;
    return layer;
}

// n copies of one S-shaped cubic, each moved up by `apart` from the last: every
// pair is closer than the halving's resolution along its whole length. The
// first copy is coloured, so that the self-merge runs.
HostileLayer NearParallel(int n, double apart)
{
    HostileLayer layer;
    for (int i = 0; i < n; ++i) {
        double const dy = apart * i;
        GR_BezierPath2d s;
        s.Append(GR_Point2d(0, dy), true);
        s.Append(GR_Point2d(100, 300 + dy), false);
        s.Append(GR_Point2d(200, -300 + dy), false);
        s.Append(GR_Point2d(300, dy), true);
        if (i == 0)
            layer.strokes.colouredStroke(s, 5);
        else
            layer.strokes.stroke(s);
    }
    layer.count = n;
    return layer;
}

// n strokes along one zigzag of lines, each starting one corner after the
// last and running `length` segments: every pair of neighbours overlaps along
// most of its length, and the first is coloured so that the self-merge runs.
HostileLayer AlongEachOther(int n, int length)
{
    HostileLayer layer;
    for (int i = 0; i < n; ++i) {
        GR_BezierPath2d path;
        for (int k = i; k <= i + length; ++k)
            path.Append(GR_Point2d(10.0 * k, 10.0 * (k % 2)), true);
        if (i == 0)
            layer.strokes.colouredStroke(path, 5);
        else
            layer.strokes.stroke(path);
    }
    layer.count = n;
    return layer;
}

// A cubic whose far control point makes it fold back along itself, its two
// legs nearly one on the other for about a third of `depth` units, over a
// coloured box drawn twice.
HostileLayer Fold(double depth)
{
    HostileLayer layer;
    GR_BezierPath2d const box = Polyline({{0, 0}, {27, 0}, {10, 10}, {0, 10}, {0, 0}});
    layer.strokes.colouredStroke(box, 5).stroke(box);
    GR_BezierPath2d fold;
    fold.Append(GR_Point2d(8.0390625, 0), true);
    fold.Append(GR_Point2d(22, -depth), false);
    fold.Append(GR_Point2d(0, 5), false);
    fold.Append(GR_Point2d(27, 0), true);
    fold.Append(GR_Point2d(30, 1), true);
    layer.strokes.stroke(fold);
    layer.count = 3;
    return layer;
}

// A cubic that runs out `length` units along a line and the line back over it,
// in one stroke, drawn twice: the cubic's far end lies on the line for most of
// its length, so its pieces meet the line's all along.
HostileLayer FoldOntoLine(double length)
{
    HostileLayer layer;
    GR_BezierPath2d fold;
    fold.Append(GR_Point2d(0, 0), true);
    fold.Append(GR_Point2d(22, 5), false);
    fold.Append(GR_Point2d(25, 0), false);
    fold.Append(GR_Point2d(length, 0), true);
    fold.Append(GR_Point2d(30, 0), true);
    GR_BezierPath2d const box = Polyline({{0, 8}, {0, 0}, {10, 10}, {0, 10}, {0, 0}});
    layer.strokes.colouredStroke(box, 5).stroke(fold).stroke(box).stroke(fold);
    layer.count = 4;
    return layer;
}

} // namespace

TEST(GR_HostileDrawing, coordinates_outside_the_drawing_space_are_refused)
{
    for (double const at : {1.0e30, 3.0e38, 2.0 * kGR_MaxCoordinate}) {
        SCOPED_TRACE(at);
        GR_VectorDrawingObj drawing;
        EXPECT_THROW(Load(drawing, Body({FarShapes(at)}, GR_VectorDrawingObj::SelfMergeKeepColors)),
                     DB_Exception);
        EXPECT_EQ(drawing.GetRootnode(), nullptr);
    }
}

TEST(GR_HostileDrawing, a_drawing_file_refused_for_its_coordinates_is_named_in_the_message)
{
    QTemporaryDir dir;
    QString const path = dir.filePath("far.qzd");
    GR_VectorDrawingObj written;
    AddStroke(AddLayer(written), StraightPath({7, 0}, {9, 0}));
    DB_FileIO::StoreTaggedFile(PL_FileSpec(UT_String(path)), &written, DB_FileIO::kVectorDrawingFile,
                               kHostileScene, nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    float const near = 7.0f, far = 1.0e30f;
    qsizetype const at = bytes.indexOf(QByteArray(reinterpret_cast<char const*>(&near), sizeof near));
    ASSERT_GE(at, 0);
    bytes.replace(at, sizeof far, QByteArray(reinterpret_cast<char const*>(&far), sizeof far));
    file.seek(0);
    file.write(bytes);
    file.close();

    GR_VectorDrawingObj read;
    try {
        DB_FileIO::LoadTaggedFile(PL_FileSpec(UT_String(path)), &read, DB_FileIO::kVectorDrawingFile,
                                  nullptr);
        ADD_FAILURE() << "the far point was taken";
    } catch (DB_Exception const& e) {
        EXPECT_TRUE(e.GetMessage().ToQString().contains("far.qzd"))
            << e.GetMessage().ToQString().toStdString();
    }
    EXPECT_EQ(read.GetRootnode(), nullptr);
}

TEST(GR_HostileDrawing, shapes_at_the_edge_of_the_drawing_space_load_and_merge)
{
    GR_VectorDrawingObj drawing;
    Load(drawing, Body({FarShapes(kGR_MaxCoordinate)}, GR_VectorDrawingObj::SelfMergeKeepColors));
    EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    // The coloured line is cut where the other line and the loop cross it;
    // the uncoloured line separates nothing and goes.
    ASSERT_NE(drawing.GetBottomLayer(), nullptr);
    GR_Joint const* centre = drawing.GetBottomLayer()->FindJoint(GR_Point2d(0, 0));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetJointDegree(), 2u);
    EXPECT_EQ(StrokeCount(drawing), 4u);
}

// Rings start, and equally near candidates are taken, by creation order: the
// merge must not follow where the heap put its strokes.
TEST(GR_HostileDrawing, the_merge_gives_the_same_drawing_wherever_the_heap_puts_strokes)
{
    Bytes const body = Body({FarShapes(kGR_MaxCoordinate)}, GR_VectorDrawingObj::SelfMergeKeepColors);
    // A box drawn twice: its strokes leave every corner side by side, and
    // whether the load finds its colours settled (and merges) follows the
    // order of their ends there.
    Bytes const twice = Body({Fold(327680.0)}, GR_VectorDrawingObj::SelfMergeKeepColors);
    std::optional<std::pair<std::size_t, int>> first;
    std::mt19937 engine(7);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Blocks of the sizes the merge allocates, freed in a shuffled order.
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 600; ++i)
            blocks.emplace_back(new char[16 + 16 * (i % 40)]);
        std::shuffle(blocks.begin(), blocks.end(), engine);
        blocks.clear();
        GR_VectorDrawingObj drawing;
        Load(drawing, body);
        EXPECT_EQ(StrokeCount(drawing), 4u);
        GR_VectorDrawingObj folded;
        Load(folded, twice);
        std::pair<std::size_t, int> const outcome(StrokeCount(folded), folded.GetSelfMergeMode());
        if (!first)
            first = outcome;
        EXPECT_EQ(outcome, *first);
    }
}

TEST(GR_HostileDrawing, a_grid_that_the_self_merge_cuts_into_many_pieces_loads)
{
    int const n = 40;
    GR_VectorDrawingObj drawing;
    Load(drawing, Body({Grid(n)}, GR_VectorDrawingObj::SelfMergeKeepColors));
    EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
}

TEST(GR_HostileDrawing, a_star_of_strokes_meeting_at_one_joint_loads)
{
    GR_VectorDrawingObj drawing;
    int const n = 5000;
    Load(drawing, Body({Star(n)}, GR_VectorDrawingObj::NoSelfMerge));
    EXPECT_EQ(StrokeCount(drawing), static_cast<std::size_t>(n));
}

TEST(GR_HostileDrawing, many_strokes_on_one_shared_path_load)
{
    int const n = 3000;
    for (int const points : {2, 2000}) {
        SCOPED_TRACE(points);
        GR_VectorDrawingObj drawing;
        Load(drawing, Body({SharedPath(n, points)}, GR_VectorDrawingObj::NoSelfMerge));
        EXPECT_EQ(drawing.GetSharedPaths().size(), 1u);
    }
}

TEST(GR_HostileDrawing, many_empty_layers_load)
{
    int const n = 20000;
    std::vector<HostileLayer> layers(n);
    GR_VectorDrawingObj drawing;
    Load(drawing, Body(layers, GR_VectorDrawingObj::NoSelfMerge));
    EXPECT_EQ(drawing.GetLayerCount(), static_cast<std::size_t>(n));
}

TEST(GR_HostileDrawing, many_near_parallel_strokes_merge)
{
    for (double const apart : {0.3, 0.001}) {
        SCOPED_TRACE(apart);
        GR_VectorDrawingObj drawing;
        Load(drawing, Body({NearParallel(100, apart)}, GR_VectorDrawingObj::SelfMergeKeepColors));
        EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    }
}

// A drawing the fuzzer found, eight such strokes, was cut into about 1,400
// pieces in the merge's first round, and its pieces crossed again every round
// (2.5 s a load in the fuzzing build); each pair of segments now gives no more
// cuts than their degrees allow.
TEST(GR_HostileDrawing, a_curve_lying_on_a_line_merges)
{
    GR_VectorDrawingObj drawing;
    Load(drawing, Body({FoldOntoLine(509944.0)}, GR_VectorDrawingObj::SelfMergeKeepColors));
    MakeCurrent(drawing);
    EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    EXPECT_GT(StrokeCount(drawing), 0u);
}

TEST(GR_HostileDrawing, strokes_running_along_each_other_merge)
{
    // Lines overlapping their neighbours, curves lying on one another, and a
    // curve folding back along itself (its legs were cut a few units further
    // along the fold each round, for a thousand rounds).
    std::vector<HostileLayer> const shapes = {
        AlongEachOther(3, 40), AlongEachOther(40, 3), AlongEachOther(30, 30), NearParallel(5, 0.0),
        NearParallel(5, 1e-6), Fold(327680.0),        Fold(kGR_MaxCoordinate)};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        GR_VectorDrawingObj drawing;
        Load(drawing, Body({shapes[i]}, GR_VectorDrawingObj::SelfMergeKeepColors));
        MakeCurrent(drawing);
        EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
    }
}
