/*
 * Composes scenes whose link levels show another scene, that of a media, and checks the resulting
 * rendering lists. The fixture makes its project the current one and loads a media from a template
 * of ten frames. Compose leaves its result in the shared render data, where the entry of a link
 * carries a nested list for the media's scene. ComposeDM is checked as the second way in, driven
 * by a cell iterator.
 */
#include "AS_CellIterator.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SoundCol.h"
#include "AS_TestTemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "GR_BezierPath2d.h"
#include "SP_Cube.h"
#include "render/AS_TestRenderScene.h"

#include <gtest/gtest.h>

namespace {

using LevelInfo = AS_DopeSheetRenderData::LevelInfo;

class MediaComposition : public testing::Test, public AS_TestRenderScene
{
protected:
    MediaComposition()
    {
        // The current project is a global, so it is set before the media is made and cleared in
        // the destructor, before the project itself is destroyed.
        CAnimationSetObj::s_pAS = &m_project;
        m_scene.SetMediaManager(m_project.GetMediaManager());
        m_item = m_library.Item(UT_Id(11), u"Walk", 10, m_project.GetMediaManager());
        m_media = m_project.GetMediaManager()->FindOrAddTemplate(*m_item);
        EXPECT_TRUE(m_media->Load());
    }
    ~MediaComposition() override { CAnimationSetObj::s_pAS = nullptr; }

    // Takes the scene as a parameter because a link is also placed in the media's own scene.
    AS_MediaLinkLevelObj* Link(CDopeSheetObj& scene)
    {
        auto* link = AS_MediaLinkLevelObj::BuildLevel(u"Link", scene.GetNextLevelId());
        scene.AddLevel(link);
        return link;
    }
    // The list returned belongs to the shared render data, so a later call replaces what an
    // earlier reference shows.
    const AS_DopeSheetRenderData::RenderingList& Compose(int frame)
    {
        m_compositor.Compose(&m_data, &Order(), frame, DopeSheetLevelId(-1), nullptr, {});
        return m_data.GetRenderingList();
    }

    AS_TestTemplateLibrary m_library;
    CAnimationSetObj m_project;
    TB_TemplateNode* m_item = nullptr;
    AS_MediaObj* m_media = nullptr;
    AS_DopeSheetCompositor m_compositor;
    AS_DopeSheetRenderData m_data;
};

} // namespace

TEST_F(MediaComposition, a_link_lists_the_media_frame_flattened_in_a_nested_list_with_the_medias_palettes)
{
    AS_MediaLinkLevelObj* link = Link(m_scene);
    // Media frame 3 is shown at link frame 2, for one frame. That is why frame 0 composes to
    // nothing and frame 2 gives a nested list at frame 3.
    link->SetCellName(m_media, 3, 2, 1);
    link->SetElementOffsetEW(100.0);
    EXPECT_TRUE(Compose(0).empty()); // no media frame under frame 0
    const auto& list = Compose(2);
    ASSERT_EQ(list.size(), 1u);
    const LevelInfo& entry = *list.begin();
    EXPECT_EQ(entry.level, link);
    ASSERT_NE(entry.renderData, nullptr);
    EXPECT_EQ(entry.renderData->GetPaletteList(), m_media->GetPaletteList());
    EXPECT_EQ(entry.renderData->GetDopeSheetId(), m_media->GetDopeSheetId());
    EXPECT_EQ(entry.renderData->GetFrame(), 3);
    ASSERT_EQ(entry.renderData->GetRenderingList().size(), 1u);
    EXPECT_EQ(entry.renderData->GetRenderingList().begin()->index, 0);
    // The top-level box holds the media's drawing moved by the link.
    SP_Cube box;
    m_data.GetBoundingCube(box);
    VS_Vector min;
    VS_Vector max;
    box.GetMinCorner(min);
    box.GetMaxCorner(max);
    // The drawing lies around the origin, so after the shift by 100 its box must reach to both
    // sides of x = 100.
    EXPECT_GT(max.x, 100.0f);
    EXPECT_LT(min.x, 100.0f);
}

TEST_F(MediaComposition, a_media_scene_that_links_to_itself_is_composed_drawn_and_picked_once)
{
    // The media's own scene shows the media: composing it would never end.
    AS_MediaLinkLevelObj* inner = Link(*m_media->GetDopeSheet());
    inner->SetCellName(m_media, 0, 0, 1);
    AS_MediaLinkLevelObj* outer = Link(m_scene);
    outer->SetCellName(m_media, 0, 0, 1);

    const auto& list = Compose(0);
    ASSERT_EQ(list.size(), 1u);
    const AS_DopeSheetRenderData* content = list.begin()->renderData;
    ASSERT_NE(content, nullptr);
    // The drawing of the media; the repeated link lists nothing.
    ASSERT_EQ(content->GetRenderingList().size(), 1u);
    EXPECT_NE(content->GetRenderingList().begin()->level, inner);

    // Picking, the bounding box and drawing go into the media's scene as well, so each of them has
    // to stop at the repeated link too.
    GR_BezierPath2d path;
    path.Append(GR_Point2d(0.0, 0.0), true);
    EXPECT_TRUE(outer->IsIntersecting(0, path));
    EXPECT_FALSE(outer->GetBBox(0).IsEmpty());
    CGraphicOps ops(nullptr);
    outer->Draw(ops, 0);
    // The loop is cut only while walking the scene; the inner link still holds its sequence and
    // its media.
    EXPECT_EQ(inner->GetMediaSequenceUnderSeq(0, 1)->GetMediaObj(), m_media);
}

TEST_F(MediaComposition, the_flat_composition_resolves_links_and_skips_those_without_a_media_frame)
{
    AS_MediaLinkLevelObj* shown = Link(m_scene);
    shown->SetCellName(m_media, 0, 0, 1);
    // This second link gets no media, so the list must hold one entry and not two.
    Link(m_scene);
    AS_CellIterator iterator(&m_scene, &Order());
    // The iteration is started here, before the compositor is given the iterator.
    iterator.BeginFullIteration(true);
    m_compositor.ComposeDM(&m_data, &iterator, 0);
    ASSERT_EQ(m_data.GetRenderingList().size(), 1u);
    const LevelInfo& entry = *m_data.GetRenderingList().begin();
    EXPECT_EQ(entry.level, shown);
    ASSERT_NE(entry.renderData, nullptr);
    EXPECT_EQ(entry.renderData->GetRenderingList().size(), 1u);
}
