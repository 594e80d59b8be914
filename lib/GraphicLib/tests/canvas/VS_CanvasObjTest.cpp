/*
 * Records shapes into canvas objects and replays them through a graphics context onto a recording
 * canvas, then compares the primitives, colours and state that arrive. A replay walks the record
 * stream, applies recorded state and skips flat objects by category flags, view or culling box.
 * Colours can change for one replay through a transform, or lastingly in the object through
 * ChangeColors, which finds flat objects by key. Objects can also refer to other shaders by their
 * id in the shared cache, so tests that add entries there remove them at the end.
 */
#include "VS_CanvasObj.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "VS_CanvasObjManager.h"
#include "VS_ColorTransform.h"

#include <gtest/gtest.h>

#include <memory>

using canvastest::RecordingCanvas;

namespace {

VS_RGBA const kObjRed(255, 0, 0, 255);
VS_RGBA const kObjGreen(0, 255, 0, 255);
VS_RGBA const kObjBlue(0, 0, 255, 255);
VS_RGBA const kGrey(128, 128, 128, 255);

// Inverts colours; with references, paints each flat object's key into red.
class Inverting : public VS_ColorTransform
{
public:
    explicit Inverting(bool byReference) : m_byReference(byReference) {}
    bool ShadeTexture() const override { return false; }
    bool DrawTexture() const override { return true; }
    void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) override
    {
        // Counts batches, so a test can see whether the colours were transformed in one go or one
        // by one.
        ++rangeCalls;
        for (; first != last; ++first, ++out)
            *out = ApplyColorTransform(*first);
    }
    // Ignores the colour passed in when working by reference and answers with the last key set;
    // otherwise it inverts the three channels and keeps alpha.
    VS_RGBA ApplyColorTransform(VS_RGBA const& c) override
    {
        if (m_byReference)
            return VS_RGBA(static_cast<std::uint8_t>(m_key), 0, 0, 255);
        return VS_RGBA(255 - c.r, 255 - c.g, 255 - c.b, c.a);
    }
    bool NeedReference() override { return m_byReference; }
    // Keeps the key for the colours that follow until the next call replaces it.
    void SetReference(unsigned int key) override
    {
        m_key = key;
        references.push_back(key);
    }
    CM_ColorId_t GetColorId() override { return CM_ColorId_t(static_cast<int>(m_key)); }

    int rangeCalls = 0;
    std::vector<unsigned> references;

private:
    bool m_byReference;
    unsigned m_key = 0;
};

class CanvasObj : public ::testing::Test
{
protected:
    // The view shows -100..100 on both axes.
    CanvasObj()
    {
        m_ops.SetVisualCanvas(&m_canvas);
        // A coordinate of 100 lands on 1, the edge of the view, while 500 lands on 5, far outside
        // it.
        m_ops.SetProjectionMatrix(VS_Matrix::CreateScale(VS_Vector(0.01f, 0.01f, 1)));
    }

    // A triangle at x offset dx in one colour, as a flat object when key > 0.
    void Shape(float dx, VS_RGBA colour, unsigned key = 0, unsigned char category = 1)
    {
        if (key)
            m_b.BeginFlatObject(VS_Vector(dx, 0, 0), VS_Vector(dx + 1, 1, 0), key, category);
        m_b.BeginTriangleList();
        m_b.AddColor(colour);
        m_b.AddVertice(VS_Vector(dx, 0, 0));
        m_b.AddVertice(VS_Vector(dx + 1, 0, 0));
        m_b.AddVertice(VS_Vector(dx, 1, 0));
        m_b.EndObject();
        if (key)
            m_b.EndFlatObject();
    }

    // Clears only the primitives. Fills and stencil brackets pile up over several replays, so a
    // test that compares them again has to clear them itself. The default flags of 0xFF admit any
    // category bit.
    void Replay(VS_CanvasObj& object, VS_ColorTransform* transform = nullptr, bool cull = false,
                unsigned char flags = 0xFF)
    {
        m_canvas.primitives.clear();
        object.Draw(m_ops, transform, cull, VS_Vector(-100, -100, 0), VS_Vector(100, 100, 0), flags);
    }

    std::vector<VS_RGBA> DrawnColours() const
    {
        std::vector<VS_RGBA> colours;
        for (auto const& p : m_canvas.primitives)
            colours.push_back(p.colour);
        return colours;
    }

    RecordingCanvas m_canvas;
    // Has to follow m_canvas, from which the reference is taken during initialisation.
    VS_CanvasObjBuilder& m_b = m_canvas.Builder();
    CGraphicOps m_ops{nullptr};
};

TEST_F(CanvasObj, replay_draws_each_shape_in_its_first_colour)
{
    m_b.Begin(false);
    Shape(0, kObjRed);
    Shape(2, kObjGreen);
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    // A second pass shows that replaying does not use up or alter the object.
    for (int pass = 0; pass < 2; ++pass) {
        Replay(*object);
        EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjRed, kObjGreen}));
        ASSERT_EQ(m_canvas.primitives.size(), 2u);
        EXPECT_EQ(m_canvas.primitives[1].vertices[0], VS_Vector(2, 0, 0));
    }
    // Six vertices of 12 bytes, two colours of 4 and a fixed 4 bytes, 84 in all.
    EXPECT_EQ(object->UsedMemory(), 6u * 12 + 2 * 4 + 4);
}

TEST_F(CanvasObj, replay_applies_recorded_state_on_the_target)
{
    VS_Matrix moved;
    moved.TranslateMatrix(5, 0, 0);
    m_b.Begin(false);
    m_b.PushMatrix();
    m_b.AddModelMatrix(moved);
    m_b.SetLineWidth(3.0f);
    Shape(0, kObjRed);
    m_b.PopMatrix();
    Shape(1, kObjBlue);
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    Replay(*object);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    // The matrix is kept as a record and takes effect during the replay; the pop then gives the
    // second shape the identity again.
    EXPECT_EQ(m_canvas.primitives[0].model, moved);
    EXPECT_EQ(m_canvas.primitives[0].lineWidth, 3.0f);
    EXPECT_EQ(m_canvas.primitives[1].model, VS_Matrix());
}

TEST_F(CanvasObj, a_transform_changes_the_colours_of_the_replay_not_of_the_object)
{
    m_b.Begin(false);
    Shape(0, kObjRed, 3);
    Shape(2, kObjGreen, 9);
    Shape(4, kObjBlue);
    std::unique_ptr<VS_CanvasObj> object(m_b.End());

    Inverting whole(false);
    Replay(*object, &whole);
    // A transform that needs no reference handles the whole colour array in one call instead of
    // being asked shape by shape.
    EXPECT_EQ(whole.rangeCalls, 1);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{VS_RGBA(0, 255, 255, 255), VS_RGBA(255, 0, 255, 255),
                                                    VS_RGBA(255, 255, 0, 255)}));
    Inverting byKey(true);
    // The third shape is in no flat object and comes after key 9, yet its red is 0, so the
    // reference does not linger once a flat object has ended.
    Replay(*object, &byKey);
    EXPECT_EQ(DrawnColours(),
              (std::vector<VS_RGBA>{VS_RGBA(3, 0, 0, 255), VS_RGBA(9, 0, 0, 255), VS_RGBA(0, 0, 0, 255)}));
    // The transformed colours were used for those replays only; the stored ones are unchanged.
    Replay(*object);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjRed, kObjGreen, kObjBlue}));
}

TEST_F(CanvasObj, flat_objects_outside_the_flags_or_the_view_are_skipped_whole)
{
    m_b.Begin(false);
    // Category 2 shares no bit with flags 1, so this object is skipped along with its contents,
    // including the nested one whose own category 1 would pass. Flags 3 contain both bits and let
    // everything in it through.
    m_b.BeginFlatObject(VS_Vector(0, 0, 0), VS_Vector(1, 1, 0), 1, 2);
    Shape(0, kObjRed, 5, 1); // nested
    Shape(0.2f, kObjGreen);
    m_b.EndFlatObject();
    Shape(0, kObjBlue);
    m_b.BeginFlatObject(VS_Vector(500, 50, 0), VS_Vector(600, 60, 0), 1, 1); // out of the view
    Shape(500, kGrey);
    m_b.EndFlatObject();
    std::unique_ptr<VS_CanvasObj> object(m_b.End());

    // Culling is off in both replays, yet the flat object at x = 500 stays away, so the view test
    // does not depend on the cull argument.
    Replay(*object, nullptr, false, 1);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjBlue}));
    Replay(*object, nullptr, false, 3);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjRed, kObjGreen, kObjBlue}));
}

TEST_F(CanvasObj, culling_skips_shapes_outside_the_box)
{
    m_b.Begin(false);
    Shape(0, kObjRed);
    Shape(10, kObjGreen);
    // A flat object goes by its own box, whatever it holds.
    m_b.BeginFlatObject(VS_Vector(20, 0, 0), VS_Vector(21, 1, 0), 7, 1);
    Shape(0, kObjBlue);
    m_b.EndFlatObject();
    m_b.BeginFlatObject(VS_Vector(0, 0, 0), VS_Vector(1, 1, 0), 8, 1);
    Shape(0, kGrey);
    m_b.EndFlatObject();
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    m_canvas.primitives.clear();
    // Called directly because Replay passes a fixed box of -100 to 100. With the box -1 to 1, the
    // first shape at x 0..1 stays and the second at 10..11 goes. The blue shape lies inside the
    // box but disappears with its flat object, which declares x 20..21.
    object->Draw(m_ops, nullptr, true, VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0), 0xFF);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjRed, kGrey}));
    // Touching boxes meet; empty ranges never do.
    EXPECT_TRUE(object->BoxOverlapShape(3, 3, VS_Vector(11, 1, 0), VS_Vector(20, 2, 0)));
    // A count of zero vertices gives no extent to compare, however large the box is.
    EXPECT_FALSE(object->BoxOverlapShape(3, 0, VS_Vector(-100, -100, 0), VS_Vector(100, 100, 0)));
    // Vertices 3 to 5 form the green triangle, which ends at x = 11, so a box starting at 11.5
    // misses it.
    EXPECT_FALSE(object->BoxOverlapShape(3, 3, VS_Vector(11.5f, 0, 0), VS_Vector(20, 2, 0)));
}

TEST_F(CanvasObj, recolouring_by_key_changes_every_flat_object_of_the_key)
{
    m_b.Begin(false);
    Shape(0, kObjRed, 4);
    Shape(2, kObjRed, 6);
    m_b.BeginFlatObject(VS_Vector(4, 0, 0), VS_Vector(5, 1, 0), 4, 1);
    Shape(4, kGrey, 6); // nested: takes the outer colour
    m_b.SetFillColor(kGrey);
    m_b.EndFlatObject();
    std::unique_ptr<VS_CanvasObj> object(m_b.End());

    // Given out of order on purpose: 99 has no flat object, and the call sorts the list in place,
    // so the caller's entries change position.
    VS_ArrayType<VS_ColorRef> refs{VS_ColorRef(99), VS_ColorRef(4)};
    refs[1].colour = kObjBlue;
    refs[0].colour = kObjGreen;
    EXPECT_TRUE(m_b.ChangeColors(object.get(), refs));
    EXPECT_EQ(refs[0].key, 4u); // sorted by key
    Replay(*object);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjBlue, kObjRed, kObjBlue}));
    // A fill colour recorded inside the flat object is recoloured as well, from grey to blue.
    EXPECT_EQ(m_canvas.fills, (std::vector<VS_RGBA>{kObjBlue}));

    // A key without a flat object changes nothing and still succeeds.
    VS_ArrayType<VS_ColorRef> none{VS_ColorRef(42)};
    EXPECT_TRUE(object->ChangeColors(none, false));
    Replay(*object);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjBlue, kObjRed, kObjBlue}));
}

// Recolourings one after another on one object find their flat objects by
// key: an outer flat object's colour covers the nested ones whatever their
// own keys ask, a key may stand for several, and a key of none changes nothing.
TEST_F(CanvasObj, successive_recolourings_by_key_treat_nested_and_repeated_keys_as_a_walk_would)
{
    m_b.Begin(false);
    m_b.BeginFlatObject(VS_Vector(0, 0, 0), VS_Vector(3, 1, 0), 1, 1);
    Shape(0, kObjRed);
    Shape(2, kObjRed, 2); // nested in key 1
    m_b.EndFlatObject();
    Shape(4, kObjRed, 2);
    Shape(6, kObjRed, 3);
    Shape(8, kObjRed); // in no flat object
    std::unique_ptr<VS_CanvasObj> object(m_b.End());

    // Pairs the recolourings to apply with the colours expected from the five shapes in recording
    // order.
    struct Case
    {
        std::vector<std::pair<unsigned, VS_RGBA>> refs;
        std::vector<VS_RGBA> drawn;
    };
    // With keys 2 and 1 together, the nested shape takes blue from the outer key 1, though its own
    // key asks for green; the separate shape with key 2 does turn green.
    std::vector<Case> const cases = {
        {{{1, kObjBlue}}, {kObjBlue, kObjBlue, kObjRed, kObjRed, kObjRed}},
        {{{2, kObjGreen}}, {kObjRed, kObjGreen, kObjGreen, kObjRed, kObjRed}},
        {{{2, kObjGreen}, {1, kObjBlue}}, {kObjBlue, kObjBlue, kObjGreen, kObjRed, kObjRed}},
        {{{3, kGrey}, {3, kObjBlue}}, {kObjRed, kObjRed, kObjRed, kGrey, kObjRed}}, // the first of a key
        {{{42, kObjBlue}}, {kObjRed, kObjRed, kObjRed, kObjRed, kObjRed}},
        {{}, {kObjRed, kObjRed, kObjRed, kObjRed, kObjRed}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Recolouring is lasting, so each case first turns keys 1 to 3 back to red. The fifth
        // shape needs no reset, since no key reaches it.
        VS_ArrayType<VS_ColorRef> back;
        for (unsigned key : {1u, 2u, 3u}) {
            back.push_back(VS_ColorRef(key));
            back.back().colour = kObjRed;
        }
        ASSERT_TRUE(object->ChangeColors(back, false));
        VS_ArrayType<VS_ColorRef> refs;
        for (auto const& [key, colour] : cases[i].refs) {
            refs.push_back(VS_ColorRef(key));
            refs.back().colour = colour;
        }
        EXPECT_TRUE(object->ChangeColors(refs, false));
        Replay(*object);
        EXPECT_EQ(DrawnColours(), cases[i].drawn);
    }
}

TEST_F(CanvasObj, a_dirty_object_draws_nothing_and_is_empty)
{
    m_b.Begin(false);
    Shape(0, kObjRed);
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    EXPECT_GT(object->UsedMemory(), 4u);
    // Marking the object dirty discards its contents at once, which leaves only the fixed 4 bytes
    // in the memory count.
    object->SetDirty(true);
    EXPECT_TRUE(object->IsDirty());
    Replay(*object);
    EXPECT_TRUE(m_canvas.primitives.empty());
    EXPECT_EQ(object->UsedMemory(), 4u);
    object->SetDirty(false);
    EXPECT_FALSE(object->IsDirty());
}

TEST_F(CanvasObj, an_object_reference_draws_the_cached_shader_and_a_missing_one_nothing)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = cache.GetUniqueId();
    m_b.Begin(false);
    Shape(7, kObjGreen);
    // The handle takes over the object from End, so no unique_ptr is needed here.
    cache.AddCanvasObj(id, SmPtr<VS_Shader>(m_b.End()), 0.0f);

    // This id is drawn but no shader is added under it, so its reference has nothing to draw and
    // the shapes after it must still appear.
    VS_CanvasObjId const missing = cache.GetUniqueId();
    m_b.Begin(false);
    // The call goes to the canvas while its builder is recording, so the reference becomes part of
    // the object and is drawn in recorded order.
    m_canvas.CanvasObjRef(id, VS_Vector(-100, -100, 0), VS_Vector(100, 100, 0));
    m_canvas.CanvasObjRef(missing, VS_Vector(-100, -100, 0), VS_Vector(100, 100, 0));
    Shape(0, kObjRed);
    std::unique_ptr<VS_CanvasObj> object(m_b.End());
    Replay(*object);
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjGreen, kObjRed}));
    cache.RemoveCanvasObj(id);
}

TEST_F(CanvasObj, a_colour_reference_with_flag_16_fills_its_stencil_with_the_shader)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = cache.GetUniqueId();
    m_b.Begin(false);
    Shape(7, kObjGreen);
    cache.AddCanvasObj(id, SmPtr<VS_Shader>(m_b.End()), 0.0f);

    VS_Matrix place;
    place.TranslateMatrix(1, 0, 0);
    m_b.Begin(false);
    m_b.BeginColorRef(VS_Vector(), VS_Vector(10, 10, 0), id, kObjRed, place);
    Shape(0, kObjRed);
    m_b.EndColorRef();
    std::unique_ptr<VS_CanvasObj> object(m_b.End());

    // Flag 16 draws in two steps. The bracketed shape first writes the stencil without being
    // shown, then the cached shader is drawn through it and the stencil is cleared.
    Replay(*object, nullptr, false, 16);
    EXPECT_EQ(m_canvas.brackets, (std::vector<std::string>{"begin hidden", "end", "clear"}));
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    EXPECT_EQ(m_canvas.primitives[0].colour, kObjRed); // the shape, writing the stencil
    EXPECT_EQ(m_canvas.primitives[1].colour, kObjGreen);
    // The shader is drawn under the matrix stored with the colour reference; afterwards the model
    // matrix and the reference id must be back at their neutral values, or later shapes would
    // inherit them.
    EXPECT_EQ(m_canvas.primitives[1].model, place);
    EXPECT_EQ(m_canvas.Model(), VS_Matrix());
    EXPECT_EQ(m_canvas.GetReferenceId(), 0);

    // Without the flag the shape draws in its own colour, no stencil.
    m_canvas.brackets.clear();
    Replay(*object, nullptr, false, 1);
    EXPECT_TRUE(m_canvas.brackets.empty());
    EXPECT_EQ(DrawnColours(), (std::vector<VS_RGBA>{kObjRed}));
    EXPECT_EQ(m_canvas.GetReferenceColor(), kObjRed);
    cache.RemoveCanvasObj(id);
}

TEST_F(CanvasObj, unknown_codes_and_unclosed_flat_objects_end_the_walk)
{
    VS_CanvasObj object(false);
    // Written by hand, without the end record that EndFlatObject would add.
    object.AddPrimitive(VS_Record::FlatObject{VS_Record::BeginFlatObject, {}, {}, 1, 0, {}, 0});
    object.AddPrimitive(VS_Record::Plain{99});
    object.AddPrimitive(VS_Record::Plain{VS_Record::PushMatrix});
    // Flags of 0 match no category, so the replay has to skip an object that has no end; it passes
    // if the call returns.
    Replay(object, nullptr, false, 0); // the flat object is skipped to the end
    // Position 40 follows the 40-byte flat object record and holds code 99. An unknown code has no
    // known length, so the walk cannot find the record after it and goes to the end.
    EXPECT_EQ(object.NextPrimitive(40), object.PrimitiveEnd());
    // Asking again at the end stays there, so a loop that runs while the position is below
    // PrimitiveEnd terminates.
    EXPECT_EQ(object.NextPrimitive(object.PrimitiveEnd()), object.PrimitiveEnd());
}

} // namespace
