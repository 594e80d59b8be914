/*
 * Drives the canvas object builder in its two modes and compares what comes out. Outside Begin and
 * End, finished primitives go straight to a recording canvas, which lists them with their colours,
 * vertices and state. Between Begin and End, the same calls are written as records into an object
 * that End hands to the caller. Further checks cover the matrix and state stack, the visibility
 * answer for flat objects and the byte layout of the record stream.
 */
#include "CanvasTestUtil.h"
#include "GR_Point2d.h"
#include "VS_CanvasObj.h"

#include <gtest/gtest.h>

#include <memory>

using canvastest::RecordingCanvas;

namespace {

VS_RGBA const kBuilderBlack(0, 0, 0, 255);
VS_RGBA const kBuilderRed(255, 0, 0, 255);
VS_RGBA const kBuilderGreen(0, 255, 0, 255);
VS_RGBA const kBuilderBlue(0, 0, 255, 255);

class Builder : public ::testing::Test
{
protected:
    // Sets no colour of its own, so the triangle shows whichever colour was current before the
    // call.
    void Triangle(VS_CanvasObjBuilder& b)
    {
        b.BeginTriangleList();
        b.AddVertice(VS_Vector(0, 0, 0));
        b.AddVertice(VS_Vector(1, 0, 0));
        b.AddVertice(VS_Vector(0, 1, 0));
        b.EndObject();
    }

    RecordingCanvas m_canvas;
    // Must stay below m_canvas: members are initialised in declaration order, and this reference
    // is taken from the canvas.
    VS_CanvasObjBuilder& m_b = m_canvas.Builder();
};

TEST_F(Builder, a_primitive_without_colours_takes_the_current_colour)
{
    Triangle(m_b);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_EQ(m_canvas.primitives[0].colour, kBuilderBlack);
    EXPECT_EQ(m_canvas.primitives[0].kind, "triangles");
    EXPECT_EQ(m_canvas.primitives[0].vertices.size(), 3u);

    // Outside a primitive a colour is only remembered.
    m_b.AddColor(kBuilderRed);
    Triangle(m_b);
    EXPECT_EQ(m_canvas.primitives[1].colour, kBuilderRed);
    // One colour for the whole primitive leaves the per-vertex list empty; the next test shows
    // when that list is filled.
    EXPECT_TRUE(m_canvas.primitives[1].colours.empty());
}

TEST_F(Builder, three_colours_in_a_triangle_give_one_per_vertex)
{
    m_b.BeginTriangleFan();
    for (VS_RGBA c : {kBuilderRed, kBuilderGreen, kBuilderBlue}) {
        m_b.AddColor(c);
        m_b.AddVertice(VS_Vector(c.r, c.g, 0));
    }
    m_b.EndObject();
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_EQ(m_canvas.primitives[0].colours,
              (std::vector<VS_RGBA>{kBuilderRed, kBuilderGreen, kBuilderBlue}));
    // The last colour added inside a primitive stays current after it ends.
    EXPECT_EQ(m_b.GetCurrentColor(), kBuilderBlue);
}

TEST_F(Builder, indices_are_offset_by_the_primitive_start_or_the_group_base)
{
    ASSERT_TRUE(m_b.Begin(false));
    for (int i = 0; i < 7; ++i)
        m_b.AddVertice(VS_Vector(i, 0, 0));
    // Seven vertices precede the set, so index 4 is stored as 7 + 4 = 11.
    m_b.BeginIndexedTriangleSet();
    m_b.AddIndex(4);
    m_b.EndObject();
    std::unique_ptr<VS_CanvasObj> outside(m_b.End());
    EXPECT_EQ(outside->GetIndices(), (std::vector<std::uint32_t>{11}));

    m_b.Begin(false);
    for (int i = 0; i < 10; ++i)
        m_b.AddVertice(VS_Vector(i, 0, 0));
    // The group fixes its base at the ten vertices present now. Indices 0, 1 and 2 therefore
    // become 10, 11 and 12, although the vertices they name are added only after the index set has
    // ended.
    m_b.BeginGroupOfIndexedPrimitives();
    m_b.BeginGroupOfIndexedPrimitives(); // already open: no new base
    m_b.BeginIndexedTriangleSet();
    for (int i : {0, 1, 2})
        m_b.AddIndex(i);
    m_b.EndObject();
    for (int i = 0; i < 3; ++i)
        m_b.AddVertice(VS_Vector(100 + i, 0, 0));
    m_b.EndGroupOfIndexedPrimitives();
    std::unique_ptr<VS_CanvasObj> grouped(m_b.End());
    EXPECT_EQ(grouped->GetIndices(), (std::vector<std::uint32_t>{10, 11, 12}));
    EXPECT_EQ(grouped->GetVertices()[10].x, 100.0f);
}

TEST_F(Builder, colour_per_vertex_objects_pad_with_the_current_colour)
{
    // With true, the object stores a colour for each vertex, so the two colours given for five
    // vertices must be filled up. The last one, blue, covers vertices three to five; red, set
    // before the polyline, is no longer current by then and does not appear.
    m_b.Begin(true);
    m_b.AddColor(kBuilderRed);
    m_b.BeginPolyline();
    m_b.AddColor(kBuilderGreen);
    m_b.AddColor(kBuilderBlue);
    for (int i = 0; i < 5; ++i)
        m_b.AddVertice(VS_Vector(i, 0, 0));
    m_b.EndObject();
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    EXPECT_EQ(object->GetColors(),
              (std::vector<VS_RGBA>{kBuilderGreen, kBuilderBlue, kBuilderBlue, kBuilderBlue, kBuilderBlue}));
    // The colour set before the polyline wrote no record, so the shape sits at position 0.
    auto const shape = object->Read<VS_Record::Shape>(0);
    EXPECT_EQ(shape.code, 32u);
    EXPECT_EQ(shape.vertexCount, 5u);
    EXPECT_EQ(shape.colourCount, 5u);
}

TEST_F(Builder, push_and_pop_restore_only_the_matrices)
{
    VS_Matrix before;
    before.TranslateMatrix(1, 2, 3);
    m_b.SetModelMatrix(before);
    m_b.SetTransparency(true);
    m_b.PushMatrix();
    VS_Matrix moved;
    moved.ScaleMatrix(4);
    m_b.SetModelMatrix(moved);
    m_b.SetTransparency(false);
    // Emptied here so that the list afterwards holds only what the pop itself sends to the canvas.
    m_canvas.calls.clear();
    m_b.PopMatrix();
    EXPECT_EQ(m_canvas.Model(), before);
    EXPECT_TRUE(m_canvas.calls.empty()); // transparency untouched
    EXPECT_FALSE(m_canvas.GetTransparency());

    // A pop after a save restores everything.
    m_b.SaveGraphicState();
    m_b.SetTransparency(true);
    m_b.SetModelMatrix(moved);
    // What was stored last decides how much a pop brings back: a matrix push returns matrices
    // alone, whereas the saved state also returns transparency to false.
    m_b.PopMatrix();
    EXPECT_FALSE(m_canvas.GetTransparency());
    EXPECT_EQ(m_canvas.Model(), before);
    // Both entries are gone, so the restore below meets an empty stack.
    EXPECT_EQ(m_b.GetGraphicStateDepth(), 0u);
    m_b.RestoreGraphicState(); // nothing to restore: no change
    EXPECT_EQ(m_canvas.Model(), before);
}

TEST_F(Builder, added_matrices_apply_first_and_post_projection_after)
{
    VS_Matrix model;
    model.TranslateMatrix(10, 0, 0);
    m_b.SetModelMatrix(model);
    VS_Matrix scale;
    scale.ScaleMatrix(2);
    m_b.AddModelMatrix(scale);
    // The scale acts on the point before the existing translation: 1 * 2 + 10 = 12. The opposite
    // order would give (1 + 10) * 2 = 22.
    EXPECT_EQ(m_canvas.Model().TransformVector(VS_Vector(1, 0, 0)).x, 12.0f);
    m_b.AddPostProjectionMatrix(scale);
    // The post-projection scale works on the finished result, 12 * 2 = 24.
    EXPECT_EQ(m_b.GetWorld2NormalizedDeviceMatrix().TransformVector(VS_Vector(1, 0, 0)).x, 24.0f);
}

// A box for BeginFlatObject and the answer expected from it.
struct FlatCase
{
    VS_Vector min, max;
    bool visible;
};

class FlatVisibility : public ::testing::TestWithParam<FlatCase>
{
};

TEST_P(FlatVisibility, a_box_is_visible_unless_all_its_corners_lie_beyond_one_edge)
{
    RecordingCanvas canvas;
    FlatCase const& c = GetParam();
    EXPECT_EQ(canvas.Builder().BeginFlatObject(c.min, c.max, 1, 1), c.visible);
}

// The matrices are left at their defaults, so the view spans -1 to 1 on both axes. A box is
// rejected only if a single edge has all corners on its outer side. The box from -5 to 5 has every
// corner outside, but beyond different edges, so it counts as visible.
INSTANTIATE_TEST_SUITE_P(
    VS_CanvasObjBuilder, FlatVisibility,
    ::testing::Values(FlatCase{{-5, -0.5f, 0}, {-2, 0.5f, 0}, false}, // left of the view
                      FlatCase{{-5, -0.5f, 0}, {0, 0.5f, 0}, true},   // straddles the left edge
                      FlatCase{{-5, 2, 0}, {5, 3, 0}, false},         // left-above to right-above
                      FlatCase{{-5, -5, 0}, {5, 5, 0}, true},         // around the view
                      FlatCase{{-3, -3, 0}, {-2, 3, 0}, false}));     // left, above and below

TEST_F(Builder, recording_writes_records_of_their_fixed_lengths)
{
    m_b.Begin(false);
    m_b.BeginFlatObject(VS_Vector(0, 0, 0), VS_Vector(1, 1, 0), 7, 2);
    m_b.SetTransparency(true);
    m_b.SetModelMatrix(VS_Matrix());
    Triangle(m_b);
    m_b.BeginIndexedTriangleSet();
    m_b.AddIndex(0);
    m_b.EndObject();
    m_b.BeginColorRef(VS_Vector(), VS_Vector(1, 1, 0), 5, kBuilderRed, VS_Matrix());
    m_b.EndColorRef();
    m_b.BeginPath();
    m_b.EndObject();
    m_b.SetFillColor(kBuilderRed);
    m_b.AddEllipse(VS_Vector(), VS_Vector(1, 1, 0));
    m_b.EndFlatObject();
    std::unique_ptr<VS_CanvasObj> object(m_b.End());

    std::vector<std::uint32_t> codes;
    std::vector<std::size_t> positions;
    // Walks the stream as a reader does: NextPrimitive steps from one record's start to the next,
    // and PrimitiveEnd is the first position past the last record.
    for (std::size_t p = 0; p < object->PrimitiveEnd(); p = object->NextPrimitive(p)) {
        codes.push_back(object->CodeAt(p));
        positions.push_back(p);
    }
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{1, 12, 6, 28, 23, 35, 36, 37, 45, 39, 2}));
    // Differences between neighbours are the record lengths: 40 bytes for the flat object, 68 for
    // a matrix (a 4-byte code and sixteen floats), 28 for a shape and 4 for a plain end record.
    EXPECT_EQ(positions, (std::vector<std::size_t>{0, 40, 48, 116, 144, 172, 272, 276, 288, 296, 324}));
    auto const flat = object->Read<VS_Record::FlatObject>(0);
    // Points at the record that closes the flat object, so a reader can jump over the contents
    // without walking them.
    EXPECT_EQ(flat.endPosition, 324u);
    EXPECT_EQ(flat.key, 7u);
    EXPECT_EQ(flat.category, 2u);
    auto const ref = object->Read<VS_Record::ColorRef>(172);
    EXPECT_EQ(ref.id, 5);
    // The triangle list and the indexed set before it occupy colour slots 0 and 1.
    EXPECT_EQ(ref.colourIndex, 2u); // the next primitive's colour
    EXPECT_EQ(object->PrimitiveEnd(), 328u);
    // Nothing reached the canvas while recording.
    EXPECT_TRUE(m_canvas.primitives.empty());
    EXPECT_TRUE(m_canvas.calls.empty());
}

TEST_F(Builder, the_first_record_reserves_512_bytes_and_capacity_doubles)
{
    VS_CanvasObj object(false);
    EXPECT_EQ(object.StreamCapacity(), 0u);
    object.AddPrimitive(VS_Record::Plain{VS_Record::PushMatrix});
    EXPECT_EQ(object.StreamCapacity(), 512u);
    for (int i = 0; i < 7; ++i)
        object.AddPrimitive(VS_Record::Matrix{VS_Record::SetModelMatrix, VS_Matrix()});
    // 4 + 7 * 68 = 480 bytes still fit into 512; one more matrix needs 548 and forces the
    // doubling.
    EXPECT_EQ(object.PrimitiveEnd(), 4u + 7 * 68);
    EXPECT_EQ(object.StreamCapacity(), 512u);
    object.AddPrimitive(VS_Record::Matrix{VS_Record::SetModelMatrix, VS_Matrix()});
    EXPECT_EQ(object.StreamCapacity(), 1024u);
}

TEST_F(Builder, a_nested_begin_reports_and_drops_the_unfinished_object)
{
    m_b.Begin(false);
    Triangle(m_b);
    testing::internal::CaptureStdout();
    // The call still succeeds and starts an empty recording. It does not stack, so one End closes
    // it and a second End returns null.
    EXPECT_TRUE(m_b.Begin(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error... nested canvas obj...\n");
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    EXPECT_EQ(object->PrimitiveEnd(), 0u);
    EXPECT_TRUE(object->GetVertices().empty());
    EXPECT_FALSE(m_b.IsRecording());
    EXPECT_EQ(m_b.End(), nullptr);
}

TEST_F(Builder, points_of_double_precision_become_float_vertices)
{
    GR_Point2d const points[2] = {GR_Point2d(1.5, 2.5), GR_Point2d(-3, 4)};
    // No recording is open, so the polyline reaches the canvas as soon as it ends.
    m_b.BeginPolyline();
    // The points have no z; the vertices get 0 there.
    m_b.AddVertices(points, 2);
    m_b.EndObject();
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_EQ(m_canvas.primitives[0].vertices,
              (std::vector<VS_Vector>{VS_Vector(1.5f, 2.5f, 0), VS_Vector(-3, 4, 0)}));
}

TEST_F(Builder, a_swapping_canvas_stores_colours_blue_first)
{
    m_canvas.SetSwapRedBlue(true);
    m_b.AddColor(VS_RGBA(1, 2, 3, 4));
    // Red 1 and blue 3 have changed places, and the getter returns the stored order without
    // swapping back.
    EXPECT_EQ(m_b.GetCurrentColor(), VS_RGBA(3, 2, 1, 4));
}

} // namespace
