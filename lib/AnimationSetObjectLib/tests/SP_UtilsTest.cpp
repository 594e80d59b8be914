/*
 * Checks the geometry helpers of SP_Utils in three groups. The first composes, inverts and takes
 * apart the standard matrix of translation, rotation, skew and scale about two pivots. The second
 * builds a small scene of nested pegs and follows parent matrices, offsets and pivots through its
 * composition order. The third draws markers on a recording canvas and measures the vertices that
 * arrive. Expected values are mostly small enough to be worked out by hand.
 */
#include "SP_Utils.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestElement.h"
#include "AS_TestLevels.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_VectorDrawingObj.h"
#include "VS_Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const VS_Vector kOrigin(0.0f, 0.0f, 0.0f);

void ExpectVectorNear(const VS_Vector& a, const VS_Vector& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Overload for matrices, compared element by element; the index in the message tells which of the
// 16 differs.
void ExpectVectorNear(const VS_Matrix& a, const VS_Matrix& b, float tolerance = 1e-4f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

// Returns the composed matrix by value so that it can stand inside an expression. With the default
// pivots, scaling and rotation both happen about the origin.
VS_Matrix Standard(VS_Vector t, double rotation, double skew, VS_Vector scale, VS_Vector scalePivot = kOrigin,
                   VS_Vector rotationPivot = kOrigin)
{
    VS_Matrix m;
    SP_Utils::ComposeStandardMatrix(m, t, rotation, skew, scale, scalePivot, rotationPivot);
    return m;
}

// The fields stand in the order of the ComposeStandardMatrix arguments, and the brace lists in the
// test below rely on that order.
struct Placement
{
    VS_Vector t;
    double rotation;
    double skew;
    VS_Vector scale;
    VS_Vector scalePivot;
    VS_Vector rotationPivot;
};

TEST(SP_Utils, the_inverse_undoes_the_standard_matrix_even_with_a_zero_scale)
{
    // From simple to awkward: a plain identity, a general placement with two different pivots,
    // angles beyond a full turn with a zero x scale, and both scales zero.
    const Placement cases[] = {
        {{0, 0, 0}, 0, 0, {1, 1, 0}, kOrigin, kOrigin},
        {{3, -2, 5}, 30, 10, {2, 0.5f, 0}, {1, 2, 0}, {-3, 4, 0}},
        {{1, 1, 1}, -400, 725, {0, 3, 0}, {2, 2, 0}, {2, -1, 0}},
        {{-7, 0, 2}, 90, 0, {0, 0, 0}, kOrigin, {5, 0, 0}},
    };
    for (const Placement& c : cases) {
        VS_Matrix inverse;
        SP_Utils::ComposeStandardMatrixInverse(inverse, c.t, c.rotation, c.skew, c.scale, c.scalePivot,
                                               c.rotationPivot);
        const VS_Matrix m = Standard(c.t, c.rotation, c.skew, c.scale, c.scalePivot, c.rotationPivot);
        // A default VS_Matrix is the identity. The tolerance is wider than usual because a zero
        // scale enters as 0.001 and its inverse as 1000, which magnifies float rounding.
        ExpectVectorNear(m * inverse, VS_Matrix(), 2e-3f);
    }
    // A zero scale composes as 0.001, not as a collapse.
    const VS_Matrix flat = Standard(kOrigin, 0, 0, {0, 2, 0});
    // Elements 0 and 5 are the x and y scale on the diagonal when there is no rotation or skew.
    EXPECT_FLOAT_EQ(flat[0], 0.001f);
    EXPECT_FLOAT_EQ(flat[5], 2.0f);
}

// Covers an angle above a full turn (370 equals 10), a negative one (-90 equals 270) and the skew,
// which wraps in the same way (365 equals 5).
TEST(SP_Utils, angles_are_taken_modulo_a_full_turn)
{
    ExpectVectorNear(Standard(kOrigin, 370, 0, {1, 1, 0}), Standard(kOrigin, 10, 0, {1, 1, 0}));
    ExpectVectorNear(Standard(kOrigin, -90, 0, {1, 1, 0}), Standard(kOrigin, 270, 0, {1, 1, 0}));
    ExpectVectorNear(Standard(kOrigin, 0, 365, {1, 1, 0}), Standard(kOrigin, 0, 5, {1, 1, 0}));
}

TEST(SP_Utils, a_positive_rotation_turns_the_x_axis_towards_minus_y_before_the_translation)
{
    ExpectVectorNear(Standard(kOrigin, 90, 0, {1, 1, 0}).TransformVector({1, 0, 0}), {0, -1, 0});
    // The turn takes (1, 0, 0) to (0, -1, 0), and adding (10, 20, 3) gives (10, 19, 3).
    // Translating first would have swung the offset round as well.
    ExpectVectorNear(Standard({10, 20, 3}, 90, 0, {1, 1, 0}).TransformVector({1, 0, 0}), {10, 19, 3});
}

TEST(SP_Utils, scaling_keeps_the_scale_pivot_and_rotation_keeps_the_rotation_pivot)
{
    const VS_Vector scalePivot(4, 2, 0);
    const VS_Vector rotationPivot(-3, 1, 0);
    // The two pivots differ, so the scale pivot stays put only if scaling really uses its own.
    ExpectVectorNear(
        Standard(kOrigin, 0, 0, {3, 0.5f, 0}, scalePivot, rotationPivot).TransformVector(scalePivot),
        scalePivot);
    // With unit scale the scale pivot has no effect, which leaves rotation and skew about the
    // rotation pivot.
    ExpectVectorNear(
        Standard(kOrigin, 75, 20, {1, 1, 0}, scalePivot, rotationPivot).TransformVector(rotationPivot),
        rotationPivot);
    // Skew keeps the length of the y axis.
    const VS_Vector y = Standard(kOrigin, 0, 30, {1, 1, 0}).TransformVector({0, 1, 0});
    EXPECT_NEAR(std::hypot(y.x, y.y), 1.0, 1e-6);
    // The y axis leans towards positive x by the skew angle: sin 30 is 0.5 and cos 30 about 0.866,
    // which together keep the length at 1.
    EXPECT_NEAR(y.x, 0.5, 1e-6);
}

TEST(SP_Utils, extracting_components_reverses_the_standard_composition)
{
    // Starting values that no check below expects, so an output left unwritten is noticed.
    double rotation = -1;
    double skew = -1;
    VS_Vector scale(-1, -1, -1);
    SP_Utils::ExtractComponents(VS_Matrix(), false, false, rotation, skew, scale);
    EXPECT_NEAR(rotation, 0.0, 1e-9);
    EXPECT_NEAR(skew, 0.0, 1e-9);
    // The z scale reads back as 0, matching the 0 that the compositions here pass in for z.
    ExpectVectorNear(scale, {1, 1, 0});

    // An all-zero matrix has no direction to measure an angle from; rotation and skew must come
    // out as exactly 0 rather than as not-a-number.
    float zeros[16] = {};
    SP_Utils::ExtractComponents(VS_Matrix(zeros), false, false, rotation, skew, scale);
    EXPECT_EQ(rotation, 0.0);
    EXPECT_EQ(skew, 0.0);
    ExpectVectorNear(scale, {0, 0, 0});

    // The translation (5, 6, 0) is there to show that it does not disturb the other components.
    SP_Utils::ExtractComponents(Standard({5, 6, 0}, 30, 15, {2, 3, 0}), false, false, rotation, skew, scale);
    EXPECT_NEAR(rotation, 30.0, 1e-3);
    EXPECT_NEAR(skew, 15.0, 1e-3);
    ExpectVectorNear(scale, {2, 3, 0});

    // A mirrored x axis reads back as a negative scale with the flip.
    SP_Utils::ExtractComponents(Standard(kOrigin, 0, 0, {-2, 1, 0}), true, false, rotation, skew, scale);
    ExpectVectorNear(scale, {-2, 1, 0});
    // Folds a whole turn in either direction to zero: both -360 and 360 end as 0.
    EXPECT_NEAR(std::fmod(rotation + 360.0, 360.0), 0.0, 1e-3);
}

// Rotation, skew and scale carry the current values in and the changes out. Rotation is a
// difference, 30 - 10 = 20, and scale is a factor, 2 / 1 = 2, with 1 for z, which leaves z as it
// is. The position change is (5, 6) less the current (1, 1), so (4, 5).
TEST(SP_Utils, the_equivalent_transform_gives_the_changes_that_reach_the_target)
{
    CGraphicOps ops(nullptr);
    const VS_Matrix target = Standard({5, 6, 0}, 30, 0, {2, 2, 0});
    VS_Vector position;
    double rotation = 10;
    double skew = 0;
    VS_Vector scale(1, 1, 0);
    SP_Utils::GetEquivalentTransform(ops, VS_Matrix(), VS_Matrix(), {1, 1, 0}, kOrigin, kOrigin, false, false,
                                     target, position, rotation, skew, scale);
    EXPECT_NEAR(rotation, 20.0, 1e-3);
    EXPECT_NEAR(skew, 0.0, 1e-3);
    ExpectVectorNear(scale, {2, 2, 1});
    ExpectVectorNear(position, {4, 5, 0});
}

// A scene: peg A at the root, peg B under A, a drawing element under B, and
// a sound level at the root.
class ParentMatrixTest : public ::testing::Test
{
protected:
    // The levels must be in the scene before Attach can find their indices. Peg A then moves 10
    // along x and turns by 90 degrees; peg B moves 2 along y and scales x by 3. These four values
    // are the source of the numbers in the tests below.
    void SetUp() override
    {
        m_scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
        m_sound = new AS_TestLevel(AS_SOUND_LEVEL, DopeSheetLevelId(3000));
        m_scene.AddLevel(m_sound);
        m_drawing = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Drawing"), m_scene.GetNextLevelId());
        m_scene.AddLevel(m_drawing);
        m_b = AS_PegLevelObj::BuildPeg(UT_String("B"), m_scene.GetNextLevelId(), 10);
        m_scene.AddLevel(m_b);
        m_a = AS_PegLevelObj::BuildPeg(UT_String("A"), m_scene.GetNextLevelId(), 10);
        m_scene.AddLevel(m_a);
        Attach(m_b, m_a);
        Attach(m_drawing, m_b);
        m_a->SetOffsetEW(10);
        m_a->SetPegStaticRotation(90);
        m_b->SetOffsetNS(2);
        m_b->SetPegStaticScaleEW(3);
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. Indices are looked
    // up from the level ids on each call, so none is kept across a change of parent.
    void Attach(AS_DopeSheetLevelObj* child, AS_DopeSheetLevelObj* parent)
    {
        AS_SPCompositionOrder& order = Order();
        ASSERT_TRUE(order.ChangeParent(order.GetIdxFromLevelId(child->GetLevelId()),
                                       order.GetIdxFromLevelId(parent->GetLevelId())));
    }
    AS_SPCompositionOrder& Order() { return *m_scene.GetSPCompositionOrder(); }
    // Evaluates at frame 0. The default stop of -1 matches no level of the scene, so the walk runs
    // up to the root; a real stop level still contributes its own matrix.
    VS_Matrix Parent(DopeSheetLevelId level, int kind, DopeSheetLevelId stop = DopeSheetLevelId(-1))
    {
        VS_Matrix m;
        SP_Utils::GetParentMatrix(&Order(), 0, level, kind, m, stop);
        return m;
    }

    // Holds the levels added in SetUp; the pointers below merely refer to them, and the fixture
    // never deletes them.
    CDopeSheetObj m_scene;
    AS_PegLevelObj* m_a = nullptr;
    AS_PegLevelObj* m_b = nullptr;
    AS_VectorGraphicLevelObj* m_drawing = nullptr;
    AS_TestLevel* m_sound = nullptr;
};

// Peg A has an offset and a rotation of its own, yet the answer is the identity: a level's own
// transform is no part of its parent matrix.
TEST_F(ParentMatrixTest, a_level_at_the_root_has_the_identity_for_every_kind)
{
    for (int kind = 0; kind <= 7; ++kind) {
        ExpectVectorNear(Parent(m_a->GetLevelId(), kind), VS_Matrix());
        ExpectVectorNear(Parent(m_sound->GetLevelId(), kind), VS_Matrix());
    }
}

TEST_F(ParentMatrixTest, the_nearest_parent_applies_first)
{
    VS_Matrix a;
    VS_Matrix b;
    m_a->GetMatrix(a, 0);
    m_b->GetMatrix(b, 0);
    // The left factor acts on a vector first, so B, the nearer parent, stands before A.
    ExpectVectorNear(Parent(m_drawing->GetLevelId(), SP_Utils::kFullMatrix), b * a);
    // (1, 0): scaled by B to (3, 0), moved to (3, 2), turned by A to (2, -3), moved to (12, -3).
    ExpectVectorNear(Parent(m_drawing->GetLevelId(), SP_Utils::kFullMatrix).TransformVector({1, 0, 0}),
                     {12, -3, 0});
    // Stopping at the direct parent gives its own matrix alone.
    ExpectVectorNear(Parent(m_drawing->GetLevelId(), SP_Utils::kFullMatrix, m_b->GetLevelId()), b);
}

TEST_F(ParentMatrixTest, the_inverse_chain_undoes_the_translation_and_rotation_chain)
{
    const VS_Matrix forward = Parent(m_drawing->GetLevelId(), SP_Utils::kTranslationRotation);
    const VS_Matrix inverse = Parent(m_drawing->GetLevelId(), SP_Utils::kInvTranslationRotation);
    ExpectVectorNear(forward * inverse, VS_Matrix());
    // Translation and rotation only: B's scale does not enter.
    ExpectVectorNear(forward.TransformVector({1, 0, 0}), {12, -1, 0});
    // Translations alone.
    ExpectVectorNear(Parent(m_drawing->GetLevelId(), SP_Utils::kTranslationOnly).TransformVector(kOrigin),
                     {10, 2, 0});
}

TEST_F(ParentMatrixTest, static_offsets_are_answered_for_pegs_elements_and_cameras_only)
{
    // A recognisable value, checked after the two refusals to show that a failed call leaves the
    // output as it was.
    C3DPoint offset(7, 7, 7);
    EXPECT_FALSE(SP_Utils::GetObjectOffset(m_sound, offset));
    EXPECT_FALSE(SP_Utils::GetObjectOffset(nullptr, offset));
    EXPECT_EQ(offset, C3DPoint(7, 7, 7));
    ASSERT_TRUE(SP_Utils::GetObjectOffset(m_a, offset));
    EXPECT_EQ(offset, C3DPoint(10, 0, 0));

    AS_TestElement element;
    element.SetElementOffsetFB(-4);
    ASSERT_TRUE(SP_Utils::GetObjectOffset(&element, offset));
    // The front-back offset is the z component.
    EXPECT_EQ(offset, C3DPoint(0, 0, -4));

    AS_TestCameraBuilder cameras;
    // This camera never enters the scene, so the test has to own it.
    std::unique_ptr<AS_DopeSheetLevelObj> camera(
        cameras.BuildCamera(UT_String("Camera"), DopeSheetLevelId(4000), 10, 640, 480));
    static_cast<AS_TestCamera&>(*camera).offset = C3DPoint(1, 2, 12);
    ASSERT_TRUE(SP_Utils::GetObjectOffset(camera.get(), offset));
    EXPECT_EQ(offset, C3DPoint(1, 2, 12));
}

TEST_F(ParentMatrixTest, the_first_vector_drawing_is_found_among_the_immediate_children_only)
{
    EXPECT_EQ(SP_Utils::GetFirstVectorDrawingChild(&Order(), m_b->GetLevelId()), m_drawing);
    // A's one child is peg B; the drawing lies a level deeper and does not count.
    EXPECT_EQ(SP_Utils::GetFirstVectorDrawingChild(&Order(), m_a->GetLevelId()), nullptr);
    EXPECT_EQ(SP_Utils::GetFirstVectorDrawingChild(nullptr, m_b->GetLevelId()), nullptr);

    // Preset to the opposite of what the next call should write. The call at the end asks about B,
    // whose parent A does not use a drawing pivot, and is refused even though B itself has the
    // setting on.
    bool first = true;
    EXPECT_FALSE(SP_Utils::HasPivotLinkedParent(&Order(), m_drawing, first));
    EXPECT_FALSE(first);
    m_b->SetUseDrawingPivot(true);
    EXPECT_TRUE(SP_Utils::HasPivotLinkedParent(&Order(), m_drawing, first));
    EXPECT_TRUE(first);
    EXPECT_FALSE(SP_Utils::HasPivotLinkedParent(&Order(), m_b, first));
}

TEST_F(ParentMatrixTest, a_peg_borrows_the_pivot_of_the_drawing_shown_below_it)
{
    C3DPoint pivot;
    m_drawing->SetRotationPivot(C3DPoint(3, 1, 0));
    m_drawing->SetElementOffsetEW(2);
    ASSERT_TRUE(SP_Utils::GetChildPivot(&Order(), m_b->GetLevelId(), 0, pivot));
    // The drawing's pivot (3, 1) plus its element offset of 2 along x gives (5, 1).
    EXPECT_EQ(pivot, C3DPoint(5, 1, 0));
    EXPECT_FALSE(SP_Utils::GetChildPivot(&Order(), m_a->GetLevelId(), 0, pivot));
    EXPECT_FALSE(SP_Utils::GetChildPivot(nullptr, m_b->GetLevelId(), 0, pivot));

    // A vector drawing with a pivot of its own, shown at frame 0 only.
    const DopeSheetDrawingId id = m_drawing->CreateDrawing(UT_String("1"));
    // Fills a single cell, so frame 1 stays empty and keeps testing the fallback.
    m_drawing->SetCellDrawingId(id, 0);
    auto* vector = dynamic_cast<GR_VectorDrawingObj*>(m_drawing->GetDrawing(0u)->CreateDrawing());
    ASSERT_NE(vector, nullptr);
    vector->SetPivot(7, 4);
    ASSERT_TRUE(SP_Utils::GetChildPivot(&Order(), m_b->GetLevelId(), 0, pivot));
    // At frame 0 the drawing's own pivot takes the place of the element's: (7, 4) plus the offset
    // of 2 is (9, 4). Frame 1 shows no drawing and falls back to (5, 1).
    EXPECT_EQ(pivot, C3DPoint(9, 4, 0));
    ASSERT_TRUE(SP_Utils::GetChildPivot(&Order(), m_b->GetLevelId(), 1, pivot));
    EXPECT_EQ(pivot, C3DPoint(5, 1, 0));

    // The peg's pivot follows it only when asked to.
    EXPECT_EQ(m_b->GetPegPivotPointValueAt(0, false), C3DPoint(0, 0, 0));
    m_b->SetUseDrawingPivot(true);
    EXPECT_EQ(m_b->GetPegPivotPointValueAt(0, false), C3DPoint(9, 4, 0));
    // Passing true gives the peg's own pivot even while the setting is on.
    EXPECT_EQ(m_b->GetPegPivotPointValueAt(0, true), C3DPoint(0, 0, 0));
}

} // namespace

namespace {

// Markers drawn at one pixel a world unit over a window 200 pixels wide.
class Markers : public testing::Test
{
protected:
    Markers()
    {
        m_ops.SetVisualCanvas(&m_canvas);
        VS_Matrix m = VS_Matrix::CreateIdentity();
        // The view spans -1 to 1 over 200 pixels, so 100 pixels a unit; scaling by 0.01 makes one
        // world unit one pixel, and sizes in pixels can be read straight from the vertices.
        m.Scale(0.01f, 0.01f, 1.0f);
        m_ops.SetViewMatrix(m);
    }

    // Declared before the graphics object that is pointed at it, so it is destroyed later.
    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
    VS_Vector m_point{10.0f, 20.0f, 0.0f};
};

float Distance(const VS_Vector& a, const VS_Vector& b)
{
    return (a - b).Magnitude();
}

} // namespace

TEST_F(Markers, a_pivot_point_is_a_disc_or_a_ring_round_a_smaller_disc_of_five_diagonal_pixels)
{
    const VS_RGBA colour(10, 20, 30, 255);
    // The diagonal of a square of 5 pixels, about 7.07.
    const float radius = 5.0f * std::sqrt(2.0f);
    SP_Utils::DrawPivotPoint(m_ops, m_point, colour, 0.0, true);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    const auto& disc = m_canvas.primitives[0];
    EXPECT_EQ(disc.kind, "fan");
    EXPECT_EQ(disc.colour, colour);
    ASSERT_EQ(disc.vertices.size(), 66u); // the centre, 64 rim points, the first again
    EXPECT_EQ(disc.vertices[0], m_point);
    EXPECT_NEAR(Distance(disc.vertices[1], m_point), radius, 1e-3);

    // The canvas collects what is drawn, so it is emptied between the two forms. The reference to
    // the disc points into this list and must not be used afterwards.
    m_canvas.primitives.clear();
    SP_Utils::DrawPivotPoint(m_ops, m_point, colour, 0.0, false);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    const auto& ring = m_canvas.primitives[0];
    EXPECT_EQ(ring.kind, "strip");
    // The strip alternates outer and inner points: 64 pairs and the first pair again to close the
    // ring, 65 times 2.
    ASSERT_EQ(ring.vertices.size(), 130u);
    // The ring's edges lie a sixth of the radius to either side of it, at about 8.25 and 5.89; the
    // inner disc has a third of the radius, about 2.36.
    EXPECT_NEAR(Distance(ring.vertices[0], m_point), radius * 7.0f / 6.0f, 1e-3);
    EXPECT_NEAR(Distance(ring.vertices[1], m_point), radius * 5.0f / 6.0f, 1e-3);
    EXPECT_NEAR(Distance(m_canvas.primitives[1].vertices[1], m_point), radius / 3.0f, 1e-3);
}

TEST_F(Markers, an_anchor_is_an_upright_triangle_eight_pixels_wide_in_black)
{
    SP_Utils::DrawAnchor(m_ops, m_point);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    const auto& triangle = m_canvas.primitives[0];
    EXPECT_EQ(triangle.kind, "strip");
    EXPECT_EQ(triangle.colour, VS_RGBA(0, 0, 0, 255));
    // The distance from the centre to a side of an equilateral triangle with side 8, about 2.31.
    // The top corner lies twice as far away, which puts the triangle's centre on the marked point.
    const float h = 8.0f * std::sqrt(3.0f) / 6.0f;
    ASSERT_EQ(triangle.vertices.size(), 3u);
    ExpectVectorNear(triangle.vertices[0], m_point + VS_Vector(0.0f, 2.0f * h, 0.0f));
    ExpectVectorNear(triangle.vertices[1], m_point + VS_Vector(4.0f, -h, 0.0f));
    ExpectVectorNear(triangle.vertices[2], m_point + VS_Vector(-4.0f, -h, 0.0f));
    EXPECT_NEAR(Distance(triangle.vertices[1], triangle.vertices[2]), 8.0f, 1e-3);
    EXPECT_NEAR(Distance(triangle.vertices[0], triangle.vertices[1]), 8.0f, 1e-3);
}

TEST_F(Markers, a_square_marker_takes_its_turn_and_pixels_in_the_drawing_utilities_order)
{
    VS_Vector size;
    SP_Utils::ScreenSizeToWorld(m_ops, m_point, 5, 5, size);
    ExpectVectorNear(size, VS_Vector(5.0f, -5.0f, 0.0f)); // device rows grow downward

    const VS_RGBA colour(1, 2, 3, 255);
    // The turn, 0.0, comes before the colour and the size in pixels, 8.0, after it. Both are plain
    // numbers, so exchanging them would still compile.
    SP_Utils::DrawFixedSizeFilledSquare(m_ops, m_point, 0.0, colour, 8.0);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    EXPECT_EQ(m_canvas.primitives[0].colour, colour);
    EXPECT_EQ(m_canvas.primitives[1].colour, colour);
    const auto& fill = m_canvas.primitives[0].vertices;
    ASSERT_EQ(fill.size(), 4u);
    // Vertices 0 and 2 are opposite corners; for an upright square they differ by the full side in
    // both x and y.
    EXPECT_NEAR(fill[2].x - fill[0].x, 8.0f, 1e-3) << "8 pixels, not turned";
    EXPECT_NEAR(fill[2].y - fill[0].y, 8.0f, 1e-3);
    // Whatever the marker does to the model matrix while drawing has to be undone, or later
    // drawing would be displaced.
    EXPECT_EQ(m_ops.GetModelMatrix(), VS_Matrix::CreateIdentity());
}
