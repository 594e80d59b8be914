// The drawing record: byte layouts, round trips, drawing files, older
// versions, damaged data, and paths too long for the record.

#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "DrawingRecordTestUtil.h"
#include "GR_DrawingAccess.h"
#include "GR_DrawingFileWalker.h"
#include "GR_StrokeSplitter.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

using namespace vectortest;

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the body alone, without a file header. The returned vector copies the bytes while the
// memory file still exists.
Bytes StoreBody(GR_VectorDrawingObj const& drawing, CM_PaletteList* palettes = nullptr)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    store.SetColorContext(palettes, AS_DopeSheetId());
    drawing.Store(store);
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

// The bytes come by value, so the buffer handed to the file lives until the load is done. The
// version has to be set before Load. The check at the end catches a reader that stops early, which
// the drawing's content alone might not show.
void LoadBody(GR_VectorDrawingObj& drawing, Bytes bytes, int version = CPersistentStore::kCurrentVersion,
              CM_PaletteList* palettes = nullptr)
{
    DB_BufferFile file;
    file.SetBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()), false);
    CPersistentStore store(file, true);
    store.SetFileVersion(version);
    store.SetColorContext(palettes, AS_DopeSheetId());
    drawing.Load(store);
    EXPECT_EQ(file.GetBytesLeft(), 0u) << "the whole body is read";
}

GR_LineStyle Thick(long long colour, float thickness)
{
    return GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(static_cast<int>(colour)), thickness);
}

// Sets the start flag and leaves the end flag as Data gave it, so a reader that swaps the two is
// noticed by tests that look at both.
GR_VectorStroke* AddStyledStroke(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style,
                                 UT_SharedPtr<GR_Color> const& side0, UT_SharedPtr<GR_Color> const& side1)
{
    GR_StrokeData data = Data(path);
    data.m_lineStyle = style;
    data.m_colors[0] = side0;
    data.m_colors[1] = side1;
    data.m_startByCutter = true;
    auto* stroke = new GR_VectorStroke(data, &layer);
    EXPECT_TRUE(layer.Insert(stroke));
    return stroke;
}

// Root
// ├── group ── layer "brush" (kind 2), layer "pen" (kind 3)
// └── layer "plain" (kind 0)
// and two text blocks. Colours are shared between strokes and sides, and
// one geometry lies in two layers.
void BuildRichDrawing(GR_VectorDrawingObj& drawing)
{
    // The group has to be there first: the positions {0, 0, 0} and {0, 0, 1} below lie inside it.
    drawing.InsertNodeAt(Position({0, 0}), *new UT_Node);
    GR_Layer& brush = AddLayerAt(drawing, {0, 0, 0}, GR_Layer::Brush);
    GR_Layer& pen = AddLayerAt(drawing, {0, 0, 1}, GR_Layer::Pen);
    GR_Layer& plain = AddLayerAt(drawing, {0, 1}, GR_Layer::Default);

    // Red gets a matrix and blue does not, so both states of the matrix flag are written.
    GR_Matrix2x3 placement = GR_Color::CalculateMatrixFrom2Point(GR_Point2d(1, 2), GR_Point2d(5, 2));
    UT_SharedPtr<GR_Color> red = GR_Color::CreateWith(CM_ColorId_t(11), placement);
    UT_SharedPtr<GR_Color> blue = GR_Color::CreateWith(CM_ColorId_t(12));
    // Used for a brush stroke and a pen stroke. With the curve and the polyline below, four
    // strokes lie on three geometries.
    GR_BezierPath2d const square = Square(0, 0, 10);
    AddStyledStroke(brush, square, Thick(21, 2.5f), red, blue);
    // One cubic piece from (20, 0) to (27, 0) and a straight one to (30, 1): five points, three of
    // them on the curve.
    GR_BezierPath2d curve;
    curve.Append(GR_Point2d(20, 0), true);
    curve.Append(GR_Point2d(22, 5), false);
    curve.Append(GR_Point2d(25, 5), false);
    curve.Append(GR_Point2d(27, 0), true);
    curve.Append(GR_Point2d(30, 1), true);
    AddStyledStroke(brush, curve, GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(22), 1.0f), blue,
                    UT_SharedPtr<GR_Color>());
    AddStyledStroke(pen, square, GR_LineStyle(), red, red);
    // Nine points, one more than a byte of on-curve flags holds, so this path needs a second flag
    // byte.
    AddStroke(plain,
              Polyline({{0, 50}, {1, 51}, {2, 50}, {3, 51}, {4, 50}, {5, 51}, {6, 50}, {7, 51}, {8, 50}}));

    for (char const* words : {"Hello", "world"}) {
        auto* text = new GR_TextLayer;
        text->insertString(UT_String(words));
        // The next free place under the text root: 0 while there is no root yet, then 1.
        unsigned const count =
            drawing.GetTextRootnode() ? drawing.GetTextRootnode()->CountImmediateChildren() : 0;
        drawing.InsertTextNodeAt(Position({0, count}), *new GR_TextNode(text));
    }
    drawing.SetSelfMergeMode(GR_VectorDrawingObj::SelfMergeImported);
}

std::vector<GR_VectorStroke*> RecordedStrokesOf(GR_Layer* layer)
{
    std::vector<GR_VectorStroke*> strokes;
    for (GR_VectorStroke* stroke : layer->GetStrokes())
        strokes.push_back(stroke);
    return strokes;
}

void ExpectLoadFails(Bytes const& body, int version = CPersistentStore::kCurrentVersion)
{
    // The drawing is filled before the load. The null roots and the empty path list below
    // therefore show that a failed load also removes what was there before, not just that nothing
    // was added.
    GR_VectorDrawingObj drawing;
    BuildRichDrawing(drawing);
    DB_BufferFile file;
    Bytes copy = body;
    file.SetBuffer(copy.data(), static_cast<unsigned int>(copy.size()), false);
    CPersistentStore store(file, true);
    store.SetFileVersion(version);
    EXPECT_THROW(drawing.Load(store), DB_Exception);
    EXPECT_EQ(drawing.GetRootnode(), nullptr);
    EXPECT_EQ(drawing.GetTextRootnode(), nullptr);
    EXPECT_TRUE(drawing.GetSharedPaths().empty());
}

// A version 57 body: one layer node holding the given stroke records.
Bytes OneLayerBody(Fixture strokes, int strokeCount)
{
    // The count is given apart from the records, so a caller can claim more strokes than it
    // supplies.
    Fixture f;
    f.u8(0).u8(1).i32(1).u32(1);                               // root group with one child
    f.i32(2).u8(1).i16(0).i32(strokeCount).raw(strokes.bytes); // layer node
    f.u32(0).u8(0).u32(0);                                     // no children, no text graph, no colours
    return f.bytes;
}

} // namespace

// The seven bytes are the self-merge mode (1), a flag for each of the two graphs (1 + 1) and the
// colour count (4). The drawing that reads them is filled beforehand, so the load has to replace
// its content.
TEST(GR_DrawingRecord, an_empty_drawing_writes_seven_bytes_and_reads_back_empty)
{
    GR_VectorDrawingObj drawing;
    Bytes const body = StoreBody(drawing);
    EXPECT_EQ(body, (Bytes{0, 0, 0, 0, 0, 0, 0}));
    GR_VectorDrawingObj read;
    BuildRichDrawing(read);
    LoadBody(read, body);
    EXPECT_EQ(read.GetRootnode(), nullptr);
    EXPECT_EQ(read.GetTextRootnode(), nullptr);
    EXPECT_EQ(read.GetSelfMergeMode(), 0);
}

// The sum: 10 bytes for mode, graph flag and root group, 11 for the layer node up to its stroke
// count, 13 for the line style, 12 for two null colours, 3 for cutter and path flags, 19 for the
// path (count 2, flags 1, points 16), and 9 for the child count, text flag and colour count. That
// makes 77.
TEST(GR_DrawingRecord, a_one_stroke_drawing_writes_the_documented_77_bytes)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    GR_StrokeData data = Data(Polyline({{0, 0}, {10, 0}}));
    data.m_lineStyle = Thick(7, 2.0f);
    ASSERT_TRUE(layer.Insert(data));

    Fixture expected;
    expected.u8(0).u8(1).i32(1).u32(1).i32(2).u8(1).i16(0).i32(1);
    expected.style(4, 2.0f, 7).noColour().noColour().u8(0).u8(0).u8(0).path({{0, 0}, {10, 0}});
    expected.u32(0).u8(0).u32(0);
    Bytes const body = StoreBody(drawing);
    EXPECT_EQ(body.size(), 77u);
    EXPECT_EQ(body, expected.bytes);
}

TEST(GR_DrawingRecord, a_rich_drawing_survives_a_round_trip_byte_for_byte)
{
    GR_VectorDrawingObj drawing;
    BuildRichDrawing(drawing);
    Bytes const first = StoreBody(drawing);

    GR_VectorDrawingObj read;
    LoadBody(read, first);
    // In the shape text G is a group, L a layer and T a text node, each with its children in
    // brackets. The root itself is the outer G2.
    EXPECT_EQ(Shape(read.GetRootnode()), "G2(G2(L0()L0())L0())");
    EXPECT_EQ(Shape(read.GetTextRootnode()), "G2(T0()T0())");
    EXPECT_EQ(read.GetSelfMergeMode(), GR_VectorDrawingObj::SelfMergeImported);
    ASSERT_EQ(read.GetLayerCount(), 3u);
    EXPECT_EQ(read.GetLayerAt(0u)->GetLayerType(), GR_Layer::Brush);
    EXPECT_EQ(read.GetLayerAt(1u)->GetLayerType(), GR_Layer::Pen);
    EXPECT_EQ(read.GetLayerAt(2u)->GetLayerType(), GR_Layer::Default);

    auto const brush = RecordedStrokesOf(read.GetLayerAt(0u));
    auto const pen = RecordedStrokesOf(read.GetLayerAt(1u));
    // Assertions that stop the test, because the lines below index into both vectors.
    ASSERT_EQ(brush.size(), 2u);
    ASSERT_EQ(pen.size(), 1u);
    // Shared geometry and shared colours come back shared.
    EXPECT_EQ(read.GetSharedPaths().size(), 3u);
    // These compare addresses, not values: two equal copies would fail. A reader that made a new
    // object for each reference would lose the sharing.
    EXPECT_EQ(&brush[0]->GetPath(), &pen[0]->GetPath());
    EXPECT_EQ(brush[0]->GetColor(GR_VectorStroke::Side0).get(),
              pen[0]->GetColor(GR_VectorStroke::Side0).get());
    EXPECT_EQ(pen[0]->GetColor(GR_VectorStroke::Side0).get(), pen[0]->GetColor(GR_VectorStroke::Side1).get());
    EXPECT_EQ(brush[0]->GetColor(GR_VectorStroke::Side1).get(),
              brush[1]->GetColor(GR_VectorStroke::Side0).get());
    EXPECT_EQ(brush[1]->GetColor(GR_VectorStroke::Side1).get(), nullptr);
    GR_Color const* red = brush[0]->GetColor(GR_VectorStroke::Side0).get();
    EXPECT_EQ(red->GetColorID(), CM_ColorId_t(11));
    EXPECT_TRUE(red->IsMatrixInitialized());
    EXPECT_EQ(brush[0]->GetLineStyle(), Thick(21, 2.5f));
    EXPECT_TRUE(brush[0]->IsStartByCutter());
    EXPECT_FALSE(brush[0]->IsEndByCutter());
    EXPECT_EQ(brush[1]->GetPath().GetNumPointsOnCurve(), 3u);
    EXPECT_FALSE(brush[1]->GetPath().IsOnCurve(1));

    // Writing the drawing again and comparing all bytes also covers what is not looked at above,
    // such as the text content and the matrix entries.
    EXPECT_EQ(StoreBody(read), first);
}

TEST(GR_DrawingRecord, a_drawing_file_walks_field_by_field_and_reads_back)
{
    QTemporaryDir dir;
    PL_FileSpec const file(UT_String(dir.filePath("drawing.qzd")));
    GR_VectorDrawingObj drawing;
    BuildRichDrawing(drawing);
    DB_FileIO::StoreTaggedFile(file, &drawing, DB_FileIO::kVectorDrawingFile, AS_DopeSheetId(), nullptr);

    QFile qfile(dir.filePath("drawing.qzd"));
    ASSERT_TRUE(qfile.open(QIODevice::ReadOnly));
    QByteArray const all = qfile.readAll();
    walker::DrawingFileWalker walk(Bytes(all.begin(), all.end()));
    walker::Summary const summary = walk.WalkFile();
    // The layer root, the group inside it and the text root.
    EXPECT_EQ(summary.groups, 3);
    EXPECT_EQ(summary.layers, 3);
    EXPECT_EQ(summary.layerKinds, (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(summary.textLayers, 2);
    EXPECT_EQ(summary.strokes, 4);
    EXPECT_EQ(summary.pathsWritten, 3);
    EXPECT_EQ(summary.pathsReferred, 1);
    // Red and blue are written with the first brush stroke. The second brush stroke refers to blue
    // once, the pen stroke to red twice, which makes 3. Null are one side of the second brush
    // stroke and both sides of the plain one, also 3. Together 8, two for each of the 4 strokes.
    EXPECT_EQ(summary.coloursWritten, 2);
    EXPECT_EQ(summary.coloursReferred, 3);
    EXPECT_EQ(summary.nullColours, 3);

    GR_VectorDrawingObj read;
    DB_FileIO::LoadTaggedFile(file, &read, DB_FileIO::kVectorDrawingFile, nullptr);
    EXPECT_EQ(StoreBody(read), StoreBody(drawing));
}

// The two polylines are built separately and are equal only in their points. The second stroke
// ends in flag 1 and number 1: null colours take no number, so the first path is the first
// numbered object.
TEST(GR_DrawingRecord, strokes_on_one_geometry_write_the_path_once_then_its_number)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& below = AddLayer(drawing);
    GR_Layer& above = AddLayer(drawing);
    AddStroke(below, Polyline({{0, 0}, {4, 0}}));
    AddStroke(above, Polyline({{0, 0}, {4, 0}}));

    Fixture expected;
    expected.u8(0).u8(1).i32(1).u32(2);
    expected.i32(2).u8(1).i16(0).i32(1).stroke({{0, 0}, {4, 0}}).u32(0);
    expected.i32(2)
        .u8(1)
        .i16(0)
        .i32(1)
        .style(0, 1.0f, 0)
        .noColour()
        .noColour()
        .u8(0)
        .u8(0)
        .u8(1)
        .u32(1)
        .u32(0);
    expected.u8(0).u32(0);
    EXPECT_EQ(StoreBody(drawing), expected.bytes);
}

TEST(GR_DrawingRecord, one_node_with_its_subtree_travels_alone_into_another_drawing)
{
    GR_VectorDrawingObj drawing;
    BuildRichDrawing(drawing);
    UT_Node const& group = *drawing.GetRootnode()->GetFirstChild();
    DB_MemFile file;
    CPersistentStore out(file, true);
    drawing.StoreNode(out, group);

    GR_VectorDrawingObj other;
    // Back to the start of the file. Reading goes through a store of its own, so its list of
    // numbered objects begins empty, as it did for writing.
    file.Reset();
    CPersistentStore in(file, true);
    std::vector<GR_VectorStroke*> refused;
    // The loaded node belongs to the caller until InsertNodeAt takes it over, hence the release
    // below. Strokes that cannot be taken in would be listed in refused.
    std::unique_ptr<UT_Node> node(other.LoadNode(in, refused));
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(file.GetBytesLeft(), 0u);
    EXPECT_EQ(Shape(node.get()), "G2(L0()L0())");
    ASSERT_TRUE(other.InsertNodeAt(Position({0, 0}), *node.release()));
    // Two paths, the square and the curve. The polyline of the plain layer lies outside the group
    // and does not travel.
    EXPECT_EQ(other.GetSharedPaths().size(), 2u) << "the square is shared by both layers";
    EXPECT_EQ(&other.GetLayerAt(0u)->GetStrokes().front()->GetPath(),
              &other.GetLayerAt(1u)->GetStrokes().front()->GetPath());
}

TEST(GR_DrawingRecord, a_path_the_record_cannot_count_fails_the_save_and_leaves_no_file)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    // The record holds the point count in 16 bits, at most 65535, so 65536 points are one too
    // many. Cut to 16 bits the count would be 0.
    GR_BezierPath2d tooLong;
    for (int i = 0; i < 65536; ++i)
        tooLong.Append(GR_Point2d(i, i % 2), true);
    // Past the editing access, straight into the layer.
    GR_StrokeData data = Data(tooLong);
    ASSERT_TRUE(layer.Insert(data));
    // Makes sure that the layer took the path whole. Had it been cut or refused, the save below
    // would have no reason to fail.
    ASSERT_EQ(layer.GetStrokes().front()->GetPath().GetNumPoints(), 65536u);

    QTemporaryDir dir;
    PL_FileSpec const file(UT_String(dir.filePath("long.qzd")));
    EXPECT_THROW(
        DB_FileIO::StoreTaggedFile(file, &drawing, DB_FileIO::kVectorDrawingFile, AS_DopeSheetId(), nullptr),
        DB_Exception);
    EXPECT_FALSE(QFile::exists(dir.filePath("long.qzd")));
}

TEST(GR_StrokeSplitter, long_strokes_are_cut_at_on_curve_points_within_the_limit)
{
    // A cubic chain: on-curve points at 0, 3, 6, ... 30.
    GR_StrokeData data;
    // 31 points, of which every third is on the curve. Only these may become cut points, since a
    // cut between them would tear a cubic piece apart.
    for (int i = 0; i <= 30; ++i)
        data.m_path.Append(GR_Point2d(i, (i * 7) % 5), i % 3 == 0);
    data.m_startByCutter = data.m_endByCutter = true;
    data.m_colors[0] = GR_Color::CreateWith(CM_ColorId_t(3));

    struct Case
    {
        std::size_t limit;
        std::vector<std::size_t> pieceSizes;
    };
    // A piece ends at the last on-curve point within the limit, and the next one starts at that
    // same point. Limit 10 gives points 0-9, 9-18, 18-27 and 27-30, so 10, 10, 10 and 4. With
    // limit 8 the eighth point, 7, is off the curve, the cut falls back to point 6, and each piece
    // has 7 points.
    for (Case const& c : {Case{31, {31}}, Case{10, {10, 10, 10, 4}}, Case{8, {7, 7, 7, 7, 7}},
                          Case{4, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}}) {
        std::vector<GR_StrokeData> const pieces = GR_SplitLongStroke(data, c.limit);
        std::vector<std::size_t> sizes;
        GR_BezierPath2d joined;
        for (GR_StrokeData const& piece : pieces) {
            sizes.push_back(piece.m_path.GetNumPoints());
            EXPECT_TRUE(piece.m_path.IsFirstPointOnCurve());
            EXPECT_TRUE(piece.m_path.IsLastPointOnCurve());
            EXPECT_EQ(piece.m_colors[0].get(), data.m_colors[0].get());
            // Joining must give the old path again, so the doubled cut points have to merge: four
            // pieces of 34 points in total come back to 31.
            joined.Append(piece.m_path);
        }
        EXPECT_EQ(sizes, c.pieceSizes) << "limit " << c.limit;
        EXPECT_TRUE(joined == data.m_path) << "limit " << c.limit;
        EXPECT_TRUE(pieces.front().m_startByCutter);
        EXPECT_TRUE(pieces.back().m_endByCutter);
        // A lone piece keeps both cutter flags. Once the stroke is cut, the flags belong to its
        // outer ends only, because no cutter made the new ends between the pieces.
        if (pieces.size() > 1) {
            EXPECT_FALSE(pieces.front().m_endByCutter);
            EXPECT_FALSE(pieces.back().m_startByCutter);
        }
    }
}

TEST(GR_StrokeSplitter, a_stroke_past_the_record_limit_enters_the_drawing_in_pieces_that_save)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    GR_StrokeData data;
    for (int i = 0; i < 65536; ++i)
        data.m_path.Append(GR_Point2d(i, i % 2), true);

    GR_DrawingAccess access;
    access.SetCurrentDrawing(&drawing);
    // The insertion has to stand between BeginOperations and EndOperations. This is the way in
    // that divides long strokes; inserting into the layer directly does not.
    access.BeginOperations(GR_DrawingAccess::NoFill);
    EXPECT_NE(access.Insert(data, &layer), nullptr);
    access.EndOperations(false);

    std::size_t points = 0;
    for (auto const& record : drawing.GetSharedPaths()) {
        EXPECT_LE(record.path.GetNumPoints(), kGR_MaxRecordPoints);
        points += record.path.GetNumPoints();
    }
    EXPECT_EQ(drawing.GetSharedPaths().size(), 2u);
    EXPECT_EQ(points, 65537u); // the cut point ends one piece and starts the next
    GR_VectorDrawingObj read;
    // Storing would throw if one of the pieces were still too long for the record.
    LoadBody(read, StoreBody(drawing));
    EXPECT_EQ(read.GetLayerAt(0u)->GetStrokeCount(), 2u);
}

TEST(GR_DrawingRecordFaults, damaged_records_raise_DB_Exception_and_leave_the_drawing_empty)
{
    Fixture const plain = Fixture().stroke({{0, 0}, {4, 0}});
    struct Case
    {
        char const* what;
        Bytes body;
    };
    Fixture unknownTag, groupInTextGraph, layerWithoutLayer, textWithoutText, textNodeInLayers, pathUnknown,
        pathIsColour, pathZero, hugeStrokes, hugeChildren, deep, mapWithoutColourModel;
    // Each body below is well formed but for one thing, so that the load fails for the reason
    // named in its case. Tag 4 is neither a group nor a leaf.
    unknownTag.u8(0).u8(1).i32(4).u32(0).u8(0).u32(0);
    layerWithoutLayer.u8(0).u8(1).i32(2).u8(0).u32(0).u8(0).u32(0);
    textWithoutText.u8(0).u8(0).u8(1).i32(3).u8(0).u32(0).u32(0);
    // Tag 3 is a proper text node, but it stands in the first graph, where only groups and layers
    // may be.
    textNodeInLayers.u8(0).u8(1).i32(1).u32(1).i32(3).u8(1);
    // The first stroke writes path number 1 and nothing else is numbered, so number 2 does not
    // exist.
    pathUnknown.raw(OneLayerBody(
        Fixture().raw(plain.bytes).style(0, 1, 0).noColour().noColour().u8(0).u8(0).u8(1).u32(2), 2));
    // A stroke with a new colour on side 0 and its path by number.
    auto colouredStroke = [](unsigned pathNumber) {
        // Line style, then side 0 as a new colour: marker 1, type id 205, matrix flag off, the six
        // entries of an identity matrix and colour id 5.
        Fixture f;
        f.style(0, 1, 0).i16(1).u16(205).u8(0).f64(1).f64(0).f64(0).f64(1).f64(0).f64(0).i64(5);
        f.noColour().u8(0).u8(0).u8(1).u32(pathNumber);
        return f;
    };
    // Number 1 is the colour the stroke itself wrote.
    pathIsColour.raw(OneLayerBody(colouredStroke(1), 1));
    // For a colour the number 0 means none. A path has no such case, so 0 must be refused here.
    pathZero.raw(OneLayerBody(Fixture().style(0, 1, 0).noColour().noColour().u8(0).u8(0).u8(1).u32(0), 1));
    // More than two thousand million strokes are announced and none follows. The load has to fail
    // on this without first reserving room for them.
    hugeStrokes.raw(OneLayerBody(Fixture(), 0x7FFFFFFF));
    hugeChildren.u8(0).u8(1).i32(1).u32(0x10000000).u8(0).u32(0);
    // 2000 groups inside one another and an empty one at the bottom. All counts are true, so only
    // the depth can make the load fail; following it without a limit would use up the stack.
    deep.u8(0).u8(1);
    for (int i = 0; i < 2000; ++i)
        deep.i32(1).u32(1);
    deep.i32(1).u32(0).u8(0).u32(0);
    // After the colour id come 40 zero bytes. They read as an empty palette name and then type id
    // 0, which is no palette entry.
    mapWithoutColourModel.u8(0).u8(0).u8(0).u32(1).i64(5).raw(Bytes(40, 0));

    // The same records read well where number 1 is a path.
    Fixture colouredByNumber = Fixture().raw(plain.bytes).raw(colouredStroke(1).bytes);
    // The counterpart to the case of the path number that names a colour: the same stroke record
    // comes second here, so number 1 is a path, its own colour becomes number 2, and the load
    // succeeds. This shows that the failing case fails by its number and not by its record.
    GR_VectorDrawingObj control;
    LoadBody(control, OneLayerBody(colouredByNumber, 2));
    ASSERT_EQ(control.GetBottomLayer()->GetStrokeCount(), 2u);
    EXPECT_EQ(control.GetBottomLayer()->GetStrokes().back()->GetColor(GR_VectorStroke::Side0)->GetColorID(),
              CM_ColorId_t(5));

    for (Case const& c :
         {Case{"unknown node tag", unknownTag.bytes},
          Case{"layer node without its layer", layerWithoutLayer.bytes},
          Case{"text node without its text layer", textWithoutText.bytes},
          Case{"text node in the layer graph", textNodeInLayers.bytes},
          Case{"unknown shared path number", pathUnknown.bytes},
          Case{"path number of a colour", pathIsColour.bytes}, Case{"path number 0", pathZero.bytes},
          Case{"stroke count past the data", hugeStrokes.bytes},
          Case{"child count past the data", hugeChildren.bytes}, Case{"nesting past any drawing", deep.bytes},
          Case{"recovery record without a palette entry", mapWithoutColourModel.bytes}}) {
        // Names the case in the output when a check inside the helper fails.
        SCOPED_TRACE(c.what);
        ExpectLoadFails(c.body);
    }
    // Counts of the older layouts.
    ExpectLoadFails(Fixture().i32(0x7FFFFFF0).bytes, 31);
    // The older colour count is a signed number, so a negative one can occur. Both counts here
    // stand at the very end of the data, with no entry behind them.
    ExpectLoadFails(Fixture().u8(0).u8(0).u8(0).i32(-1).bytes, 53);
    ExpectLoadFails(Fixture().u8(0).u8(0).u8(0).i32(0x10000000).bytes, 53);
    // Versions this program does not know.
    ExpectLoadFails(Bytes{0, 0, 0, 0, 0, 0, 0}, 58);
}

TEST(GR_DrawingRecordFaults, every_truncation_of_a_drawing_raises_DB_Exception)
{
    GR_VectorDrawingObj drawing;
    BuildRichDrawing(drawing);
    Bytes const body = StoreBody(drawing);
    // The full length is left out, as that body loads. Each shorter one has to end in
    // DB_Exception; another exception type would fail the test too.
    for (std::size_t length = 0; length < body.size(); ++length) {
        GR_VectorDrawingObj read;
        Bytes prefix(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
        DB_BufferFile file;
        file.SetBuffer(prefix.data(), static_cast<unsigned int>(prefix.size()), false);
        CPersistentStore store(file, true);
        EXPECT_THROW(read.Load(store), DB_Exception) << "length " << length;
        EXPECT_EQ(read.GetRootnode(), nullptr);
    }
}

TEST(GR_DrawingRecordVersions, a_version_31_file_reads_layers_bottom_up_with_kind_0_and_self_merge_1)
{
    Fixture f;
    // This layout has no self-merge mode and no groups: a layer count, then for each layer a
    // number and its strokes. The first layer carries 77 there and is still expected as Default.
    f.i32(2);
    f.u32(77).i32(1).style(4, 2.0f, 5);
    f.i16(1).u16(205).f64(1).f64(2).f64(5).f64(2).i64(9); // a colour by its two points
    f.i16(0).u32(1);                                      // the same colour again
    // The path follows the two cutter flags at once; there is no flag for a path by number in this
    // version.
    f.u8(1).u8(0).path({{0, 0}, {3, 0}});
    f.u32(0).i32(1).style(0, 1.0f, 0).noColour().noColour().u8(0).u8(0).path({{0, 9}, {3, 9}});
    f.i32(0); // colour map

    GR_VectorDrawingObj read;
    LoadBody(read, f.bytes, 31);
    EXPECT_EQ(read.GetSelfMergeMode(), GR_VectorDrawingObj::SelfMergeKeepColors);
    EXPECT_EQ(Shape(read.GetRootnode()), "G2(L0()L0())");
    GR_Layer* bottom = read.GetBottomLayer();
    EXPECT_EQ(bottom->GetLayerType(), GR_Layer::Default);
    GR_VectorStroke* first = bottom->GetStrokes().front();
    // The layer written first is the bottom one; the second, whose path starts at (0, 9), is
    // checked as the top layer further down.
    EXPECT_EQ(first->GetPath().GetFromPoint(), GR_Point2d(0, 0));
    EXPECT_EQ(first->GetLineStyle(), Thick(5, 2.0f));
    GR_Color const* colour = first->GetColor(GR_VectorStroke::Side0).get();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour, first->GetColor(GR_VectorStroke::Side1).get());
    EXPECT_EQ(colour->GetColorID(), CM_ColorId_t(9));
    EXPECT_TRUE(colour->IsMatrixInitialized());
    // The matrix is worked out from the two stored points (1, 2) and (5, 2). It takes (1, 0) to
    // the second of them.
    EXPECT_EQ(colour->GetMatrix().Transform(GR_Point2d(1, 0)), GR_Point2d(5, 2));
    EXPECT_TRUE(first->IsStartByCutter());
    EXPECT_EQ(read.GetTopLayer()->GetStrokes().front()->GetPath().GetFromPoint(), GR_Point2d(0, 9));

    // With palettes, a drawing whose colours disagree is merged as it is read.
    CM_PaletteList palettes(false);
    GR_VectorDrawingObj merged;
    LoadBody(merged, f.bytes, 31, &palettes);
    EXPECT_NE(merged.GetLayerCount(), 0u);
}

TEST(GR_DrawingRecordVersions, version_22_line_styles_read_whole_thicknesses)
{
    Fixture f;
    f.i32(1).u32(0).i32(2);
    // Here the thickness is one byte between line type and colour id: 3 becomes 3.0. The second
    // stroke has thickness 0 and must stay a thick line of width 0, not fall back to another type.
    f.u8(4).u8(3).i64(5).noColour().noColour().u8(0).u8(0).path({{0, 0}, {3, 0}});
    f.u8(4).u8(0).i64(5).noColour().noColour().u8(0).u8(0).path({{0, 5}, {3, 5}});
    f.i32(0);
    GR_VectorDrawingObj read;
    LoadBody(read, f.bytes, 22);
    auto const strokes = RecordedStrokesOf(read.GetBottomLayer());
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]->GetLineStyle().GetThickness(), 3.0f);
    EXPECT_EQ(strokes[1]->GetLineStyle().GetLineType(), GR_LineStyle::ThickLine);
    EXPECT_EQ(strokes[1]->GetLineStyle().GetThickness(), 0.0f);
}

TEST(GR_DrawingRecordVersions, versions_51_to_53_read_the_text_graph_from_52_and_drop_foreign_map_entries)
{
    Fixture layers;
    layers.u8(0).u8(1).i32(1).u32(1).i32(2).u8(1).i16(6).i32(1).stroke({{0, 0}, {3, 0}}).u32(0);
    Fixture v51 = layers;
    // In version 51 the colour count follows the layers directly. Version 53 below has the flag of
    // the text graph in between, so reading one by the layout of the other would shift all that
    // follows.
    v51.i32(0);
    Fixture v53 = layers;
    // The map entry holds a drawing colour (type id 205) where a palette entry belongs. It still
    // has to be read to its end, or LoadBody would find bytes left over.
    v53.u8(0).i32(1).i64(12).u16(205).u8(0).f64(1).f64(0).f64(0).f64(1).f64(0).f64(0).i64(12);

    GR_VectorDrawingObj read;
    LoadBody(read, v51.bytes, 51);
    EXPECT_EQ(read.GetBottomLayer()->GetLayerType(), GR_Layer::Polyline);
    EXPECT_EQ(read.GetTextRootnode(), nullptr);
    LoadBody(read, v53.bytes, 53);
    EXPECT_EQ(read.GetBottomLayer()->GetStrokeCount(), 1u);
}

TEST(GR_DrawingRecordVersions, newer_files_carry_17_more_bytes_that_writing_again_drops)
{
    GR_VectorDrawingObj drawing;
    BuildRichDrawing(drawing);
    Bytes const current = StoreBody(drawing);
    Fixture newer;
    // One flag byte and two doubles, 1 + 8 + 8 = 17, in front of an otherwise unchanged body.
    newer.u8(1).f64(1.5).f64(-2.0).raw(current);

    GR_VectorDrawingObj read;
    LoadBody(read, newer.bytes, 10005);
    EXPECT_TRUE(read.GetExtraFlag());
    EXPECT_EQ(read.GetExtraValue(0), 1.5);
    EXPECT_EQ(read.GetExtraValue(1), -2.0);
    EXPECT_EQ(StoreBody(read), current);
}

TEST(GR_DrawingRecordVersions, a_refused_strokes_path_still_serves_later_strokes_by_number)
{
    Fixture strokes;
    strokes.stroke({{1, 1}, {1, 1}});                                         // degenerate: refused
    // Number 1 stays taken although its stroke was refused. Dropping it from the list would make
    // this reference fail and move the number of the next path.
    strokes.style(0, 1.0f, 0).noColour().noColour().u8(0).u8(0).u8(1).u32(1); // its path by number
    strokes.stroke({{0, 0}, {5, 0}});
    GR_VectorDrawingObj read;
    // Three records go in. Two lie on the path whose points coincide and are refused, which leaves
    // the last one.
    LoadBody(read, OneLayerBody(strokes, 3));
    EXPECT_EQ(read.GetBottomLayer()->GetStrokeCount(), 1u);
    EXPECT_EQ(read.GetSharedPaths().size(), 1u) << "refused strokes are gone with their path";
}

// The first of the strokes sharing a path writes it; which one that is goes
// by load order, whatever the heap held.
TEST(GR_DrawingRecordVersions, strokes_read_onto_a_shared_path_take_their_load_order)
{
    // One stroke writes the path and three refer to it as number 1, so all four share it.
    Fixture strokes;
    strokes.stroke({{0, 0}, {5, 0}, {5, 5}});
    for (int i = 0; i < 3; ++i)
        strokes.sharedStroke(1);
    GR_VectorDrawingObj read;
    LoadBody(read, OneLayerBody(strokes, 4));
    std::vector<GR_VectorStroke*> loaded;
    for (GR_VectorStroke* stroke : read.GetBottomLayer()->GetStrokes())
        loaded.push_back(stroke);
    ASSERT_EQ(loaded.size(), 4u);
    for (std::size_t i = 1; i < loaded.size(); ++i) {
        // Strictly rising serials in the layer's own order. The stroke that was read first must
        // therefore be the first one on the shared path for all the others.
        EXPECT_LT(loaded[i - 1]->GetSerial(), loaded[i]->GetSerial());
        EXPECT_EQ(loaded[i]->GetFirstSharingStroke(), loaded[0]);
    }
}

namespace {

AS_DopeSheetId const kRecordScene(1);

CM_ColorId_t AddSolid(CM_Palette& palette, CM_Rgba const& value)
{
    // The id is made here and returned, because the tests find the colour again by it after the
    // palette has taken the object.
    CM_ColorId_t const id;
    auto colour =
        std::make_unique<CM_Color>(palette.GetCurrentStyleId(), UT_String("c"), CM_Color::kSolid, id, true);
    colour->AddColorMarker(palette.GetCurrentStyleId(), CM_GradientData(0.0, value, 0));
    // The palette takes over the colour. Until this call the unique_ptr owns it, so an exception
    // while the marker is added would not leak it.
    palette.AddColor(colour.release());
    return id;
}

// As StoreBody, but with the scene in which the palettes are asked for their colours.
Bytes StoreBodyFor(GR_VectorDrawingObj const& drawing, CM_PaletteList& palettes)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    store.SetColorContext(&palettes, kRecordScene);
    drawing.Store(store);
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

} // namespace

TEST(GR_DrawingRecordColours, a_drawing_puts_its_fill_and_line_colours_back_into_palettes_that_lost_them)
{
    CM_PaletteList source(false);
    CM_Palette* inks = source.CreateNewPalette(UT_String("Inks"), UT_String("Day"));
    CM_ColorId_t const fill = AddSolid(*inks, CM_Rgba(255, 0, 0, 255));
    CM_ColorId_t const line = AddSolid(*inks, CM_Rgba(0, 255, 0, 255));
    CM_ColorId_t const cutter = AddSolid(*inks, CM_Rgba(0, 0, 255, 255));
    CM_ColorId_t const unused = AddSolid(*inks, CM_Rgba(9, 9, 9, 255));
    // A fill drawn with a correction of a colour the drawing uses nowhere else.
    CM_ColorId_t const base = AddSolid(*inks, CM_Rgba(200, 100, 50, 255));
    // The correction is a palette entry with an id of its own that points to the base colour. The
    // drawing uses only the correction's id, so base can reach the target through it alone.
    auto* correction = new CM_CorrectedColor(1.0, 1.0, 1.0, 0.5, inks->GetCurrentStyleId(), &source, base);
    CM_ColorId_t const corrected = correction->m_id;
    inks->AddColor(correction);

    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    UT_SharedPtr<GR_Color> const none;
    AddStyledStroke(layer, Square(0, 0, 10), GR_LineStyle(), GR_Color::CreateWith(fill), none);
    AddStyledStroke(layer, Square(20, 0, 10), GR_LineStyle(), GR_Color::CreateWith(corrected), none);
    AddStyledStroke(layer, Polyline({{50, 0}, {60, 0}}), GR_LineStyle(GR_LineStyle::ThickLine, line, 1.0f),
                    none, none);
    AddStyledStroke(layer, Polyline({{50, 5}, {60, 5}}), GR_LineStyle(GR_LineStyle::Cutter, cutter, 1.0f),
                    none, none);
    Bytes const body = StoreBodyFor(drawing, source);

    // Starts without palettes: whatever is found in it afterwards came out of the drawing's
    // recovery map.
    CM_PaletteList target(false);
    GR_VectorDrawingObj read;
    LoadBody(read, body, CPersistentStore::kCurrentVersion, &target);
    CM_Palette* back = target.GetPaletteByName(UT_String("Inks"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(target.GetPaletteForColor(fill), back);
    EXPECT_EQ(target.GetPaletteForColor(line), back);
    EXPECT_EQ(target.GetPaletteForColor(corrected), back);
    EXPECT_EQ(target.GetPaletteForColor(base), back) << "a correction brings its colour along";
    EXPECT_EQ(target.GetRealColor(kRecordScene, cutter).m_color, nullptr) << "cutters draw nothing";
    EXPECT_EQ(target.GetRealColor(kRecordScene, unused).m_color, nullptr);
    // Without palettes the map is read and let go.
    LoadBody(read, body);
    // The drawing was just read without palettes and still writes the same bytes, so the map is
    // gathered from the given palettes at each save and not kept in the drawing.
    EXPECT_EQ(StoreBodyFor(read, source), body);
}

TEST(GR_DrawingRecordColours, an_older_colour_map_puts_its_palette_entries_back_as_well)
{
    CM_PaletteList source(false);
    CM_Palette* inks = source.CreateNewPalette(UT_String("Inks"), UT_String("Day"));
    CM_ColorId_t const fill = AddSolid(*inks, CM_Rgba(255, 0, 0, 255));
    // The colour as a typed object of version 53, made from the current form
    // (type id, colour type, style count, style, value, name and id, count of
    // corrections): a style index before the count, no style key, no corrections.
    DB_MemFile file;
    CPersistentStore store(file, true);
    ASSERT_TRUE(store.StoreObject(inks->GetColor(fill)));
    Bytes const current(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    Fixture body;
    // Mode 0 and neither graph, then a map of one entry: its signed count and the colour id as
    // key. No stroke uses the colour, yet the entry has to come back.
    body.u8(0).u8(0).u8(0).i32(1).i64(fill.AsInt64());
    // The first 6 bytes are the type id (2) and the colour type (4). The style index of the older
    // form goes in behind them.
    body.raw(Bytes(current.begin(), current.begin() + 6)).u32(0);
    // Bytes 6 to 9 are the style count. The 8 bytes from 10 to 17 hold the style id, which the
    // older form does not have, so the copy goes on at 18. The last 4 bytes, the count of
    // corrections, are left off.
    body.raw(Bytes(current.begin() + 6, current.begin() + 10))
        .raw(Bytes(current.begin() + 18, current.end() - 4));

    CM_PaletteList target(false);
    GR_VectorDrawingObj read;
    LoadBody(read, body.bytes, 53, &target);
    EXPECT_NE(target.GetRealColor(kRecordScene, fill).m_color, nullptr);
}
