/*
 * Tests the shader cache VS_CanvasObjManager and its use by GR_Layer. Entries are keyed by id,
 * scale and builder kind, and a lookup may accept a near scale within a tolerance factor. A layer
 * takes an id from the shared cache when first asked for it, and its entries go when the layer is
 * destroyed. CountedShader makes this visible: its tag tells which entry answered, and its live
 * count tells when the last handle was dropped.
 */
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "VS_CanvasObjManager.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vectortest;

namespace {

// A shader that counts the live instances, so that a test sees when the cache
// lets one go.
class CountedShader : public VS_Shader
{
public:
    // The count goes up here and down in the destructor, so it follows the handles: a shader dies
    // when the last SmPtr to it goes.
    explicit CountedShader(float tag = 0.0f) : tag(tag) { ++s_alive; }
    ~CountedShader() override { --s_alive; }
    void Draw(CGraphicOps&, VS_ColorTransform*, bool, VS_Vector const&, VS_Vector const&,
              unsigned char) override
    {
    }
    unsigned UsedMemory() const override { return 0; }

    float tag;
    // Shared by all tests in the process, so a test that checks the count sets it to 0 first.
    static inline int s_alive = 0;
};

// Gives NaN for an empty handle. NaN equals nothing, so an EXPECT_EQ against a tag fails when the
// lookup found no entry. The cast requires that the handle holds a CountedShader.
float TagOf(SmPtr<VS_Shader> const& shader)
{
    return shader ? static_cast<CountedShader*>(shader.get())->tag : NAN;
}

TEST(VS_CanvasObjManager, ids_start_at_one_and_grow)
{
    VS_CanvasObjManager cache;
    // Ids begin at 1, which leaves 0 free to mean that none was taken; the layer test below relies
    // on that.
    EXPECT_EQ(cache.GetUniqueId(), 1);
    EXPECT_EQ(cache.GetUniqueId(), 2);
    EXPECT_EQ(cache.GetUniqueId(), 3);
}

TEST(VS_CanvasObjManager, adding_an_existing_id_and_scale_keeps_the_first_entry)
{
    CountedShader::s_alive = 0;
    VS_CanvasObjManager cache;
    EXPECT_TRUE(cache.AddCanvasObj(5, SmPtr<VS_Shader>(new CountedShader(1.0f)), 1.0f));
    EXPECT_FALSE(cache.AddCanvasObj(5, SmPtr<VS_Shader>(new CountedShader(2.0f)), 1.0f));
    EXPECT_EQ(TagOf(cache.GetCanvasObj(5, 1.0f, 1.0f)), 1.0f);
    EXPECT_EQ(CountedShader::s_alive, 1); // the refused shader died with its handle
}

TEST(VS_CanvasObjManager, the_builder_kinds_keep_apart_entries_of_one_id_and_scale)
{
    CountedShader::s_alive = 0;
    {
        VS_CanvasObjManager cache;
        EXPECT_TRUE(cache.AddCanvasObj(5, SmPtr<VS_Shader>(new CountedShader(1.0f)), 1.0f));
        // Same id and scale as the entry above, but another kind, so it is accepted as a separate
        // entry instead of being refused.
        EXPECT_TRUE(cache.AddCanvasObj(5, SmPtr<VS_Shader>(new CountedShader(2.0f)), 1.0f,
                                       VS_CanvasObjManager::kPaths));
        EXPECT_TRUE(cache.AddCanvasObj(6, SmPtr<VS_Shader>(new CountedShader(3.0f)), 1.5f,
                                       VS_CanvasObjManager::kPaths));
        EXPECT_EQ(TagOf(cache.GetCanvasObj(5, 1.0f, 1.0f)), 1.0f);
        EXPECT_EQ(TagOf(cache.GetCanvasObj(5, 1.0f, 1.0f, VS_CanvasObjManager::kPaths)), 2.0f);
        // A near scale of the other kind is not served.
        EXPECT_FALSE(cache.GetCanvasObj(6, 1.2f, 3.0f));
        // 1.5 is 1.25 times the wanted 1.2 and so within the factor 3; the same lookup without the
        // kind found nothing.
        EXPECT_EQ(TagOf(cache.GetCanvasObj(6, 1.2f, 3.0f, VS_CanvasObjManager::kPaths)), 3.0f);
        // Destroying goes by id alone and takes both kinds with it, which leaves the single entry
        // of id 6.
        cache.DestroyAllCanvasObj(5);
        EXPECT_FALSE(cache.GetCanvasObj(5, 1.0f, 1.0f));
        EXPECT_FALSE(cache.GetCanvasObj(5, 1.0f, 1.0f, VS_CanvasObjManager::kPaths));
        EXPECT_EQ(cache.GetCount(), 1u);
        EXPECT_EQ(CountedShader::s_alive, 1);
    }
    EXPECT_EQ(CountedShader::s_alive, 0);
}

// Entries under one id at several scales; a lookup asks for a scale and a
// tolerance factor.
struct Lookup
{
    std::vector<float> stored;
    float scale;
    // A factor, not a difference: with scale 4 and tolerance 3 the lowest scale accepted is 4 / 3,
    // so an entry at 1 is out of reach. At 1 the scale has to match exactly.
    float tolerance;
    float expected; // NaN: nothing found
};

class CanvasObjLookup : public ::testing::TestWithParam<Lookup>
{
};

TEST_P(CanvasObjLookup, finds_the_nearest_scale_within_the_tolerance)
{
    Lookup const& c = GetParam();
    VS_CanvasObjManager cache;
    // Neighbouring ids hold entries at every scale: they must never answer.
    for (VS_CanvasObjId id : {6, 8})
        for (float scale : {0.0f, 1.5f, 2.0f, 3.0f})
            cache.AddCanvasObj(id, SmPtr<VS_Shader>(new CountedShader(-1.0f)), scale);
    // Each shader carries its own scale as tag, so the tag found names the entry chosen. An answer
    // from a neighbouring id would show up as -1.
    for (float scale : c.stored)
        cache.AddCanvasObj(7, SmPtr<VS_Shader>(new CountedShader(scale)), scale);
    float const found = TagOf(cache.GetCanvasObj(7, c.scale, c.tolerance));
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(found)) << found;
    else
        EXPECT_EQ(found, c.expected);
}

// The factor sets which entries are in reach, but the nearest is chosen by difference. A scale of
// 0 stays 0 under any factor, so it can match nothing but 0, and a NaN scale matches nothing.
INSTANTIATE_TEST_SUITE_P(
    VS_CanvasObjManager, CanvasObjLookup,
    ::testing::Values(Lookup{{1.0f, 4.0f}, 2.0f, 3.0f, 1.0f},       // nearer by 1 against 2
                      Lookup{{1.0f, 4.0f}, 2.0f, 1.0f, NAN},        // exact scale only
                      Lookup{{1.0f, 3.0f}, 2.0f, 3.0f, 1.0f},       // equally near: the lower scale
                      Lookup{{1.0f, 2.0f, 3.0f}, 2.0f, 3.0f, 2.0f}, // the exact scale at once
                      Lookup{{0.0f, 1.0f}, 0.0f, 2.0f, 0.0f},       // scale 0 finds scale 0
                      Lookup{{0.5f, 1.0f}, 0.0f, 2.0f, NAN},        // and nothing else
                      Lookup{{1.0f}, 4.0f, 3.0f, NAN},              // out of reach
                      Lookup{{1.0f}, 2.0f, 0.5f, NAN},              // a tolerance below 1 finds nothing
                      Lookup{{1.0f}, 2.0f, 0.0f, NAN}, Lookup{{0.0f}, 0.0f, 0.0f, NAN},
                      Lookup{{1.0f}, NAN, 3.0f, NAN}, Lookup{{}, 2.0f, 3.0f, NAN}));

TEST(VS_CanvasObjManager, destroying_an_id_releases_its_shaders_and_keeps_the_others)
{
    CountedShader::s_alive = 0;
    {
        VS_CanvasObjManager cache;
        for (float scale : {0.0f, 1.0f, 2.0f})
            cache.AddCanvasObj(3, SmPtr<VS_Shader>(new CountedShader(scale)), scale);
        cache.AddCanvasObj(4, SmPtr<VS_Shader>(new CountedShader), 1.0f);
        // This second handle outlives the cache entry. After the destruction below two shaders
        // remain: this one and the one under id 4.
        SmPtr<VS_Shader> held = cache.GetCanvasObj(3, 1.0f, 1.0f);

        cache.DestroyAllCanvasObj(3);
        EXPECT_FALSE(cache.GetCanvasObj(3, 0.0f, 1.0f));
        EXPECT_FALSE(cache.GetCanvasObj(3, 2.0f, 1.0f));
        EXPECT_TRUE(cache.GetCanvasObj(4, 1.0f, 1.0f));
        // A handle held elsewhere keeps its shader alive.
        EXPECT_EQ(CountedShader::s_alive, 2);
        EXPECT_EQ(TagOf(held), 1.0f);
    }
    // Leaving the block drops the held handle and then the cache with its last entry.
    EXPECT_EQ(CountedShader::s_alive, 0);
}

TEST(VS_CanvasObjManager, marking_an_id_dirty_touches_only_its_shaders)
{
    VS_CanvasObjManager cache;
    SmPtr<VS_Shader> a(new CountedShader), b(new CountedShader), other(new CountedShader);
    cache.AddCanvasObj(9, a, 1.0f);
    cache.AddCanvasObj(9, b, 0.0f);
    cache.AddCanvasObj(10, other, 1.0f);
    cache.AddCanvasObj(9, SmPtr<VS_Shader>(), 2.0f); // an empty entry is passed over

    // Reaches the entries of id 9 at every scale, and must not follow the empty handle stored at
    // scale 2.
    cache.MarkAllCanvasObjAsDirty(9);
    EXPECT_TRUE(a->IsDirty());
    EXPECT_TRUE(b->IsDirty());
    EXPECT_FALSE(other->IsDirty());
    // The colour has a dirty flag of its own, which marking the object does not set.
    EXPECT_FALSE(a->IsColorDirty());
    a->SetColorDirty(true);
    EXPECT_TRUE(a->IsColorDirty());
}

TEST(GR_Layer, canvas_object_id_is_taken_on_first_use_and_kept)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& first = AddLayer(drawing);
    GR_Layer& second = AddLayer(drawing);
    VS_CanvasObjId const id = first.GetCanvasObjId();
    EXPECT_NE(id, 0);
    EXPECT_EQ(first.GetCanvasObjId(), id);
    // The second layer takes its id only here, after the first, so the two must differ.
    EXPECT_NE(second.GetCanvasObjId(), id);
    EXPECT_NE(second.GetCanvasObjId(), 0);
    // Changing the strokes does not change the id.
    AddStroke(first, Polyline({{0, 0}, {10, 0}}));
    EXPECT_EQ(first.GetCanvasObjId(), id);
}

TEST(GR_Layer, destroying_a_layer_releases_its_cached_objects_only)
{
    // Layers release their entries in the shared instance, so a local cache would not show the
    // effect.
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    CountedShader::s_alive = 0;
    GR_VectorDrawingObj drawing;
    GR_Layer& kept = AddLayer(drawing);
    GR_Layer& erased = AddLayer(drawing);
    VS_CanvasObjId const keptId = kept.GetCanvasObjId();
    // The id is copied now because the layer is destroyed by Erase below, and its reference must
    // not be used afterwards.
    VS_CanvasObjId const erasedId = erased.GetCanvasObjId();
    for (float scale : {1.0f, 2.0f})
        cache.AddCanvasObj(erasedId, SmPtr<VS_Shader>(new CountedShader), scale);
    cache.AddCanvasObj(keptId, SmPtr<VS_Shader>(new CountedShader), 1.0f);

    ASSERT_TRUE(drawing.Erase(erased.GetLayerNode()));
    EXPECT_FALSE(cache.GetCanvasObj(erasedId, 1.0f, 1.0f));
    EXPECT_FALSE(cache.GetCanvasObj(erasedId, 2.0f, 1.0f));
    EXPECT_TRUE(cache.GetCanvasObj(keptId, 1.0f, 1.0f));
    EXPECT_EQ(CountedShader::s_alive, 1);

    // Clearing destroys the remaining layer too, and with it the last cached shader.
    drawing.ClearContent();
    EXPECT_EQ(CountedShader::s_alive, 0);
}

TEST(GR_Layer, a_layer_never_asked_for_its_id_takes_none)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    // This call itself uses up one id. If the layer took one as well, the call at the end would
    // give before + 2.
    VS_CanvasObjId const before = cache.GetUniqueId();
    {
        GR_VectorDrawingObj drawing;
        AddLayer(drawing);
    }
    EXPECT_EQ(cache.GetUniqueId(), before + 1);
}

} // namespace
