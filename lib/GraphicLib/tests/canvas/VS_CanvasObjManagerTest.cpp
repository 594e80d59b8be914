/*
 * Tests the shader that paints a bitmap over a region, and the cache that keeps shaders under ids.
 * A canvas that turns each bitmap into a textured square makes tiles and texture loads countable.
 * The bitmap's hook supplies the id under which its shader is cached, and a change notice travels
 * through that id to the shader and drops its texture. The remaining tests cover the id counter,
 * passes over the whole cache and removal through an iterator. Several tests use the one shared
 * cache instance, so they remove what they add.
 */
#include "VS_CanvasObjManager.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_ShareTextureData.h"
#include "CanvasTestUtil.h"
#include "VS_CanvasObj.h"
#include "VS_ColorTransform.h"
#include "VS_TextureShader.h"
#include "VS_ZQVBitmapHook.h"

#include <gtest/gtest.h>

#include <memory>

using canvastest::RecordingCanvas;

namespace {

// A back end that turns a bitmap into one textured unit square.
class TexturingCanvas : public RecordingCanvas
{
public:
    struct Texture : VS_CanvasTextureObj
    {
    };
    void AddBitmapImpl(BM_Bitmap const&, int maxTextureSize) override
    {
        ++loads;
        lastMaxSize = maxTextureSize;
        VS_CanvasObjBuilder& b = Builder();
        b.AddColor(VS_RGBA(255, 255, 255, 255));
        b.BeginTriangleFan();
        b.AddTexture(VS_CanvasTextureHandle(std::make_shared<Texture>()));
        // The square is centred on the origin, so a tile's model translation equals the tile's
        // centre, which TileCentres relies on. Adding 0.5 to each position gives texture
        // coordinates from 0 to 1.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f}) {
                b.AddVertice(VS_Vector(x, y, 0));
                b.AddTextureCoord(VS_TextureCoord{x + 0.5f, y + 0.5f});
            }
        b.EndObject();
    }
    int loads = 0;
    int lastMaxSize = 0;
};

// Lets a test choose the two texture answers independently of each other.
class Shading : public VS_ColorTransform
{
public:
    Shading(bool shade, bool draw) : m_shade(shade), m_draw(draw) {}
    bool ShadeTexture() const override { return m_shade; }
    bool DrawTexture() const override { return m_draw; }
    void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) override
    {
        std::copy(first, last, out);
    }
    // Drops green and blue, so a colour that went through this form can be told from an untouched
    // one; the range form above copies its input unchanged.
    VS_RGBA ApplyColorTransform(VS_RGBA const& c) override { return VS_RGBA(c.r, 0, 0, c.a); }
    bool NeedReference() override { return false; }
    void SetReference(unsigned int) override {}
    CM_ColorId_t GetColorId() override { return CM_ColorId_t(0); }

private:
    bool m_shade;
    bool m_draw;
};

class TextureShader : public ::testing::Test
{
protected:
    TextureShader() { m_ops.SetVisualCanvas(&m_canvas); }

    // Lists the textured primitives in drawing order by the translation they were drawn under,
    // leaving out plain fills.
    std::vector<VS_Vector> TileCentres() const
    {
        std::vector<VS_Vector> centres;
        for (auto const& p : m_canvas.primitives)
            if (p.textured)
                centres.push_back(p.model.GetTranslation());
        return centres;
    }

    BM_PixelMap<BM_PixelGray8> m_bitmap{4, 4};
    TexturingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
    // Holds a pointer to m_bitmap, which is declared first and therefore destroyed later.
    VS_TextureShader m_shader{&m_bitmap};
};

TEST_F(TextureShader, tiles_cover_the_region_in_whole_units)
{
    // The region grows to whole units: x from 0.2..2.5 to 0..3 and y from 0.2..1.0 to 0..2. An
    // upper bound that already lies on a whole number still gains another row, so this makes three
    // columns by two rows, with x running fastest.
    m_shader.Draw(m_ops, nullptr, false, VS_Vector(0.2f, 0.2f, 0), VS_Vector(2.5f, 1.0f, 0), 0);
    EXPECT_EQ(TileCentres(), (std::vector<VS_Vector>{{0.5f, 0.5f, 0},
                                                     {1.5f, 0.5f, 0},
                                                     {2.5f, 0.5f, 0},
                                                     {0.5f, 1.5f, 0},
                                                     {1.5f, 1.5f, 0},
                                                     {2.5f, 1.5f, 0}}));
    // All six tiles share one load.
    EXPECT_EQ(m_canvas.loads, 1);
    EXPECT_GT(m_canvas.lastMaxSize, 0);
    // Each tile moves the model matrix, so the drawing has to put it back when it is done.
    EXPECT_EQ(m_canvas.Model(), VS_Matrix());

    VS_Vector low, high;
    EXPECT_TRUE(m_shader.GetStencilRegion(VS_Vector(0.2f, 0.2f, 0), VS_Vector(2.5f, 1.0f, 0), low, high));
    EXPECT_EQ(low, VS_Vector(0, 0, 0));
    EXPECT_EQ(high, VS_Vector(3, 2, 0));
}

TEST_F(TextureShader, without_tiling_one_cell_is_drawn_and_the_texture_is_loaded_once)
{
    m_shader.SetTile(false);
    // With tiling off, the size of the region does not matter: only the cell from 0 to 1 is drawn,
    // and the second call reuses the texture of the first.
    m_shader.Draw(m_ops, nullptr, false, VS_Vector(-5, -5, 0), VS_Vector(5, 5, 0), 0);
    m_shader.Draw(m_ops, nullptr, false, VS_Vector(-5, -5, 0), VS_Vector(5, 5, 0), 0);
    EXPECT_EQ(TileCentres(), (std::vector<VS_Vector>{{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}));
    EXPECT_EQ(m_canvas.loads, 1);
    EXPECT_EQ(m_shader.UsedMemory(), 100u);
}

TEST_F(TextureShader, a_shading_transform_covers_the_region_and_a_matte_draws_no_image)
{
    m_shader.SetTile(false);
    Shading shadeOnly(true, false);
    // Shading without an image fills the exact region with one plain fan; the transform's colour
    // keeps red and alpha at 128 and loses the rest.
    m_shader.Draw(m_ops, &shadeOnly, false, VS_Vector(0, 0, 0), VS_Vector(2, 3, 0), 0);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_EQ(m_canvas.primitives[0].kind, "fan");
    EXPECT_EQ(m_canvas.primitives[0].colour, VS_RGBA(128, 0, 0, 128));
    EXPECT_EQ(m_canvas.primitives[0].vertices,
              (std::vector<VS_Vector>{{0, 0, 0}, {0, 3, 0}, {2, 3, 0}, {2, 0, 0}}));

    m_canvas.primitives.clear();
    m_ops.m_drawKind = CGraphicOps::kMatteDrawKind;
    Shading neither(false, true);
    // The transform asks for the image here, but the matte draw kind takes precedence: one plain
    // primitive appears. The load count of 0 below holds for both draws.
    m_shader.Draw(m_ops, &neither, false, VS_Vector(0, 0, 0), VS_Vector(2, 3, 0), 0);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_FALSE(m_canvas.primitives[0].textured);
    EXPECT_EQ(m_canvas.loads, 0);
}

TEST_F(TextureShader, a_changed_bitmap_drops_its_cached_texture)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    auto* hook = new VS_ZQVBitmapHook;
    BM_ZQVBitmap bitmap(new BM_PixelMap<BM_PixelGray8>(2, 2));
    bitmap.SetHook(hook);
    auto* shader = new VS_TextureShader(bitmap.GetBitmap());
    // From here on the handle keeps the shader alive; the raw pointer is only for looking at it.
    SmPtr<VS_Shader> handle(shader);
    // Entering the shader under the hook's id is what connects it to the bitmap. Without this
    // entry the change notice would find no shader to mark.
    ASSERT_TRUE(cache.AddCanvasObj(hook->GetCanvasObjId(), handle, 0.0f));

    shader->Draw(m_ops, nullptr, false, VS_Vector(), VS_Vector(1, 1, 0), 0);
    EXPECT_TRUE(shader->HasTexture());
    bitmap.NotifyChange();
    EXPECT_TRUE(shader->IsDirty());
    EXPECT_FALSE(shader->HasTexture());
    // The dropped texture has to be loaded again, which raises the count to 2.
    shader->Draw(m_ops, nullptr, false, VS_Vector(), VS_Vector(1, 1, 0), 0);
    EXPECT_EQ(m_canvas.loads, 2);

    cache.FlushAllTextures();
    EXPECT_FALSE(shader->HasTexture());
    cache.RemoveCanvasObj(hook->GetCanvasObjId());
}

TEST(VS_CanvasObjManager, colours_and_textures_draw_their_ids_from_the_shared_counter)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    // Other tests may have drawn ids from the same counter, so the checks compare with a fresh
    // number instead of fixed ones.
    VS_CanvasObjId const before = cache.GetUniqueId();
    CM_Color colour;
    CM_ShareTextureData texture;
    VS_ZQVBitmapHook hook;
    // Ids are consecutive, so colour, texture and hook have to be declared and read in the same
    // order.
    EXPECT_EQ(static_cast<VS_CanvasObjId>(colour.GetCanvasObjId()), before + 1);
    EXPECT_EQ(static_cast<VS_CanvasObjId>(texture.GetCanvasId()), before + 2);
    EXPECT_EQ(hook.GetCanvasObjId(), before + 3);
    EXPECT_EQ(cache.GetUniqueId(), before + 4);
}

TEST(VS_CanvasObjManager, a_cache_of_its_own_draws_from_the_counter_it_is_given)
{
    VS_CanvasObjIdCounter ids;
    // The cache works on the caller's counter itself, not on a copy: after it has drawn 1, the
    // counter continues with 2. The counter is declared first so that it outlives the cache.
    VS_CanvasObjManager cache(ids);
    EXPECT_EQ(cache.GetUniqueId(), 1);
    EXPECT_EQ(ids.Next(), 2);
}

// Counts the calls the cache makes on its shaders.
class Counting : public VS_Shader
{
public:
    void Draw(CGraphicOps&, VS_ColorTransform*, bool, VS_Vector const&, VS_Vector const&,
              unsigned char) override
    {
    }
    unsigned UsedMemory() const override { return 0; }
    void FlushTexture() override { ++flushes; }
    int flushes = 0;
};

TEST(VS_CanvasObjManager, whole_cache_operations_reach_every_entry)
{
    VS_CanvasObjIdCounter ids;
    VS_CanvasObjManager cache(ids);
    auto* a = new Counting;
    auto* b = new Counting;
    cache.AddCanvasObj(1, SmPtr<VS_Shader>(a), 0.0f);
    cache.AddCanvasObj(2, SmPtr<VS_Shader>(b), 3.0f);
    // An entry with an empty handle: passes over the whole cache must step over it rather than
    // call through it.
    cache.AddCanvasObj(3, SmPtr<VS_Shader>(), 1.0f);
    cache.MarkAllCanvasObjColorsDirty();
    cache.FlushAllTextures();
    EXPECT_TRUE(a->IsColorDirty() && b->IsColorDirty());
    EXPECT_EQ(a->flushes + b->flushes, 2);
    // Stale colours are a separate mark and do not make the shader itself dirty.
    EXPECT_FALSE(a->IsDirty());

    auto it = cache.Begin();
    SmPtr<VS_Shader> held = cache.AccessCanvasObj(it);
    EXPECT_EQ(held.get(), a);
    // Removal moves the iterator on to the following entry, so it can still be read below, where
    // it names id 2.
    cache.RemoveCanvasObj(it);
    EXPECT_EQ(it->first.id, 2);
    EXPECT_EQ(cache.GetCount(), 2u);
    EXPECT_EQ(held.get(), a); // kept alive by the handle
}

} // namespace
