/*
 * Checks that colours and texture images have a shader in the shared VS_CanvasObjManager, stored
 * under their own canvas id, while a VS_ColorModelLinks is alive and a framework is current. The
 * shader is there once the object's id has been read, and destroying the object takes it out. The
 * tests therefore keep the id and look it up again after the object is gone.
 */
#include "VS_ColorModelLinks.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CM_Color.h"
#include "CM_ShareTextureData.h"
#include "VS_CanvasObjManager.h"
#include "VS_Framework.h"
#include "VS_GradientShader.h"
#include "VS_TextureShader.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Minimal : public VS_Framework
{
public:
    VS_Canvas* CreateCanvas() override { return nullptr; }
    VS_Canvas* CreateBitmapCanvas() override { return nullptr; }
    void DestroyCanvas(VS_Canvas*) override {}
};

// The colour model's shaders with a framework current and the links installed.
class ColourModelLinks : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the framework exists when it becomes current.
    // The destructor's body likewise runs before m_framework dies, so the instance never points to
    // a dead object.
    ColourModelLinks() { VS_Framework::SetInstance(&m_framework); }
    ~ColourModelLinks() override { VS_Framework::SetInstance(nullptr); }

    static SmPtr<VS_Shader> Cached(std::uint64_t id)
    {
        // A missing entry comes back as a null pointer.
        return VS_CanvasObjManager::Instance().GetCanvasObj(static_cast<VS_CanvasObjId>(id), 0.0f, 1.0f);
    }

    static std::unique_ptr<CM_Color> NewColour()
    {
        return std::make_unique<CM_Color>(CM_StyleId(1), UT_String("c"), CM_Color::kLinearGradient,
                                          CM_ColorId_t(9), true);
    }

    Minimal m_framework;
    VS_ColorModelLinks m_links;
};

} // namespace

TEST_F(ColourModelLinks, a_colour_caches_its_gradient_shader_at_scale_0_for_its_lifetime)
{
    auto colour = NewColour();
    std::uint64_t const id = colour->GetCanvasObjId();
    EXPECT_NE(dynamic_cast<VS_GradientShader*>(Cached(id).get()), nullptr);
    colour.reset();
    EXPECT_FALSE(Cached(id));
}

TEST_F(ColourModelLinks, without_a_framework_a_colour_has_no_shader)
{
    // Has to come before NewColour, since the framework is needed when the shader is made.
    VS_Framework::SetInstance(nullptr);
    auto colour = NewColour();
    EXPECT_FALSE(Cached(colour->GetCanvasObjId()));
}

TEST_F(ColourModelLinks, a_texture_image_caches_its_texture_shader_and_follows_its_tiling)
{
    UT_SharedPtr<CM_ShareTextureData> image(new CM_ShareTextureData(new BM_PixelMap<BM_PixelRgba32>(4, 4)));
    std::uint64_t const id = image->GetCanvasId();
    // The SmPtr is a temporary, so the raw pointer relies on the cache's reference and must not be
    // used after image.reset().
    auto* texture = dynamic_cast<VS_TextureShader*>(Cached(id).get());
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->GetTile());
    image->SetTile(true);
    EXPECT_TRUE(texture->GetTile());
    image.reset();
    EXPECT_FALSE(Cached(id));
}

TEST(ColourModelLinksScope, the_links_are_installed_for_the_holders_lifetime)
{
    {
        // No fixture is used, because its m_links would outlast this inner scope.
        VS_ColorModelLinks links;
        EXPECT_NE(UT_Link<CM_GradientCanvasLink>::Get(), nullptr);
        EXPECT_NE(UT_Link<CM_TextureCanvasLink>::Get(), nullptr);
    }
    EXPECT_EQ(UT_Link<CM_GradientCanvasLink>::Get(), nullptr);
    EXPECT_EQ(UT_Link<CM_TextureCanvasLink>::Get(), nullptr);
}
