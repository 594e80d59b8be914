// Composition of one frame: listing, matrices through pegs, colour
// transforms, effect groups, drawing order, merging and media flattening.

#include "AS_DopeSheetCompositor.h"
#include "AS_TestRenderScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LevelInfo = AS_DopeSheetRenderData::LevelInfo;

// Joins the test base with a scene that the tests fill through helpers such as Peg, Element,
// Effect and Hide. One compositor and one render data serve all Compose calls of a test, so
// settings made on the compositor stay in force until they are changed.
class Compositor : public testing::Test, public AS_TestRenderScene
{
protected:
    // The list composed at frame 0.
    const AS_DopeSheetRenderData::RenderingList& Compose(bool scenePlanning = true, bool hiddenPegs = false,
                                                         bool noEffects = false,
                                                         DopeSheetLevelId current = DopeSheetLevelId(-1))
    {
        // The result lands in m_data and replaces the previous list. The returned reference
        // therefore shows the newest composition, and entry pointers taken from an earlier one
        // must not be used after another call.
        m_compositor.Compose(&m_data, &Order(), 0, current, nullptr,
                             {.includeScenePlanning = scenePlanning,
                              .showHiddenPegs = hiddenPegs,
                              .disableEffects = noEffects});
        return m_data.GetRenderingList();
    }
    static std::vector<const AS_DopeSheetLevelObj*> Levels(const AS_DopeSheetRenderData::RenderingList& list)
    {
        std::vector<const AS_DopeSheetLevelObj*> levels;
        for (const LevelInfo& info : list)
            levels.push_back(info.level);
        return levels;
    }
    // Searches one list only and does not descend into the nested render data of a group. The
    // result is null when the level is not listed.
    static const LevelInfo* Find(const AS_DopeSheetRenderData::RenderingList& list,
                                 const AS_DopeSheetLevelObj* level)
    {
        for (const LevelInfo& info : list)
            if (info.level == level)
                return &info;
        return nullptr;
    }

    AS_DopeSheetCompositor m_compositor;
    AS_DopeSheetRenderData m_data;
};

// Builds a list entry by hand. Element 14 of the matrix is the depth that the list sorts by.
LevelInfo Entry(AS_DopeSheetLevelObj* level, int index, float z = 0.0f, int groupDepth = 0)
{
    LevelInfo info;
    info.level = level;
    info.index = index;
    info.matrix[14] = z;
    info.groupDepth = groupDepth;
    return info;
}

TEST(RenderListOrder, background_first_then_normal_elements_back_to_front_pegs_cameras_foreground_and_sounds)
{
    AS_TestElement back(DopeSheetLevelId(2001));
    back.SetElementType(AS_BaseLevelElement::kBackground);
    AS_TestElement front(DopeSheetLevelId(2002));
    front.SetElementType(AS_BaseLevelElement::kForeground);
    AS_TestElement near(DopeSheetLevelId(2003));
    AS_TestElement far(DopeSheetLevelId(2004));
    AS_TestElement tie(DopeSheetLevelId(2005));
    AS_TestLevel peg(AS_PEG_LEVEL, DopeSheetLevelId(2006));
    AS_TestLevel camera(AS_CAMERA_LEVEL, DopeSheetLevelId(2007));
    AS_TestLevel sound(AS_SOUND_LEVEL, DopeSheetLevelId(2008));
    AS_TestElement matte(DopeSheetLevelId(2009));

    AS_DopeSheetRenderData::RenderingList list;
    // The entries go in scrambled, so the order comes from sorting alone. The matte leads through
    // its group depth despite z 50, and the background follows despite z 100. Among the normal
    // elements -5 comes before 5, and the two at 5 go by descending index, 6 before 4.
    for (const LevelInfo& info :
         {Entry(&sound, 0), Entry(&front, 1), Entry(&camera, 2), Entry(&peg, 3), Entry(&near, 4, 5.0f),
          Entry(&far, 5, -5.0f), Entry(&tie, 6, 5.0f), Entry(&back, 7, 100.0f), Entry(&matte, 8, 50.0f, 1)})
        list.insert(info);
    const std::vector<const AS_DopeSheetLevelObj*> expected = {&matte, &back,   &far,   &tie,  &near,
                                                               &peg,   &camera, &front, &sound};
    std::vector<const AS_DopeSheetLevelObj*> order;
    for (const LevelInfo& info : list)
        order.push_back(info.level);
    EXPECT_EQ(order, expected);
    // Depths equal to 1/1024 tie and fall back to the descending index.
    EXPECT_TRUE(Entry(&near, 9, 1.0001f) < Entry(&near, 4, 1.0f));
    // Two entries alike in everything collapse into one.
    list.insert(Entry(&far, 5, -5.0f));
    // Still nine: the tenth insert matched an existing entry.
    EXPECT_EQ(list.size(), 9u);
}

TEST_F(Compositor, an_empty_order_gives_an_empty_list_an_empty_box_and_the_frame)
{
    // Called directly because the helper above is fixed to frame 0. The frame has to be recorded
    // even when there is nothing to list.
    m_compositor.Compose(&m_data, &Order(), 12, DopeSheetLevelId(-1), nullptr,
                         {.includeScenePlanning = true});
    EXPECT_TRUE(m_data.GetRenderingList().empty());
    SP_Cube box;
    m_data.GetBoundingCube(box);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(m_data.GetFrame(), 12);
}

TEST_F(Compositor, a_hidden_peg_still_moves_its_children_and_is_listed_only_when_hidden_pegs_show)
{
    AS_PegLevelObj* peg = Peg();
    peg->SetOffsetEW(10);
    AS_DrawnElement* element = Element(peg);
    Hide(peg);
    const auto& list = Compose();
    EXPECT_EQ(Levels(list), (std::vector<const AS_DopeSheetLevelObj*>{element}));
    // The east-west offset of the peg ends up in the x translation, element 12 of the matrix.
    EXPECT_FLOAT_EQ(Find(list, element)->matrix[12], 10.0f);
    EXPECT_EQ(Levels(Compose(true, true)).size(), 2u);
    // Without scene planning the peg is not listed, even with hidden pegs switched on.
    EXPECT_EQ(Levels(Compose(false, true)).size(), 1u);
}

TEST_F(Compositor, a_hidden_element_moves_its_children_and_shows_only_as_the_current_level)
{
    AS_DrawnElement* parent = Element();
    parent->SetOffsetNS(4);
    AS_DrawnElement* child = Element(parent);
    Hide(parent);
    const auto& list = Compose();
    ASSERT_EQ(Levels(list), (std::vector<const AS_DopeSheetLevelObj*>{child}));
    // The north-south offset ends up in the y translation, element 13. The child keeps it although
    // the parent itself is not listed.
    EXPECT_FLOAT_EQ(Find(list, child)->matrix[13], 4.0f);
    // Making the hidden parent the current level brings it back beside its child.
    EXPECT_EQ(Compose(true, false, false, parent->GetLevelId()).size(), 2u);
}

TEST_F(Compositor, colour_transforms_compose_outer_first_and_a_disabled_one_applies_only_as_current_level)
{
    auto* outerEffect = new AS_TestEffect(FX_Base::kColorTransformType);
    outerEffect->multipliers[0] = 0.5f;
    outerEffect->offsets[0] = 10.0f;
    auto* innerEffect = new AS_TestEffect(FX_Base::kColorTransformType);
    innerEffect->multipliers[0] = 2.0f;
    innerEffect->offsets[0] = 1.0f;
    AS_EffectLevel* outer = Effect(outerEffect);
    AS_EffectLevel* inner = Effect(innerEffect, outer);
    AS_DrawnElement* element = Element(inner);

    const LevelInfo* info = Find(Compose(), element);
    ASSERT_NE(info, nullptr);
    // The multipliers combine to 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(info->colorMultipliers[0], 1.0f);
    EXPECT_FLOAT_EQ(info->colorOffsets[0], 21.0f); // (0 * 0.5 + 10) * 2 + 1
    // Colour transforms that are not flattened act on the entries below them and are not listed
    // themselves.
    EXPECT_EQ(Levels(m_data.GetRenderingList()).size(), 1u);

    // With effects disabled the outer transform drops out, while the inner one still applies
    // because it is the current level. What remains is its own multiplier 2 and offset 1. The
    // search is repeated because the new composition replaced the earlier entries.
    info = Find(Compose(true, false, true, inner->GetLevelId()), element);
    EXPECT_FLOAT_EQ(info->colorMultipliers[0], 2.0f);
    EXPECT_FLOAT_EQ(info->colorOffsets[0], 1.0f);
}

TEST_F(Compositor, a_flattened_colour_transform_lists_one_group_with_its_content_nested)
{
    auto* effect = new AS_TestEffect(FX_Base::kColorTransformType);
    effect->flatten = true;
    effect->multipliers[3] = 0.5f;
    AS_EffectLevel* group = Effect(effect);
    AS_DrawnElement* element = Element(group, 7.0f);
    const auto& list = Compose();
    ASSERT_EQ(Levels(list), (std::vector<const AS_DopeSheetLevelObj*>{group}));
    const LevelInfo& entry = *list.begin();
    // The group sorts by its first drawing and carries the colours above it.
    EXPECT_FLOAT_EQ(entry.matrix[14], 7.0f);
    EXPECT_FLOAT_EQ(entry.colorMultipliers[3], 1.0f);
    // The group has render data of its own. The 0.5 is applied to the element inside it and not to
    // the group entry, which stays at 1, so the factor is not counted twice.
    ASSERT_NE(entry.renderData, &m_data);
    const LevelInfo* inside = Find(entry.renderData->GetRenderingList(), element);
    ASSERT_NE(inside, nullptr);
    EXPECT_FLOAT_EQ(inside->colorMultipliers[3], 0.5f);
    EXPECT_EQ(inside->renderData, entry.renderData);
}

TEST_F(Compositor, a_clip_lists_its_matte_first_by_group_depth_and_a_disabled_clip_lists_plain_levels)
{
    // Children are appended: the mattes come before the content.
    AS_EffectLevel* clip = Effect(new AS_TestEffect(FX_Base::kClipType));
    AS_ParamGroupLevel* mattes = Group(clip);
    AS_ParamGroupLevel* deeper = Group(mattes);
    AS_DrawnElement* matte = Element(mattes, -3.0f);
    AS_DrawnElement* deepMatte = Element(deeper);
    AS_DrawnElement* content = Element(clip, 9.0f);
    // The helper that builds a group does not replace this step: both matte groups are set visible
    // in the scene before the list is composed.
    Order().SetSceneVisible(Node(mattes), true);
    Order().SetSceneVisible(Node(deeper), true);

    const auto& list = Compose();
    ASSERT_EQ(list.size(), 1u);
    // The clip is the only top-level entry, and its mattes and content are found in its nested
    // list. This reference belongs to the current composition and is not used after the next one.
    const auto& nested = list.begin()->renderData->GetRenderingList();
    ASSERT_EQ(Levels(nested), (std::vector<const AS_DopeSheetLevelObj*>{matte, deepMatte, content}));
    // The depth counts the matte groups above a drawing: one for the matte, two for the deeper
    // matte, none for the content.
    EXPECT_EQ(Find(nested, matte)->groupDepth, 1);
    EXPECT_EQ(Find(nested, deepMatte)->groupDepth, 2);
    EXPECT_EQ(Find(nested, content)->groupDepth, 0);
    EXPECT_FALSE(Find(nested, matte)->showMatte);
    // Mattes are hidden by default. The setting reaches the entries only through a new
    // composition, so the scene is composed again.
    m_compositor.SetHideMattes(false);
    EXPECT_TRUE(Find(Compose().begin()->renderData->GetRenderingList(), matte)->showMatte);

    // With effects disabled there is no nesting: the two mattes and the content stand in the top
    // list as ordinary drawings.
    const auto& plain = Compose(true, false, true);
    EXPECT_EQ(plain.size(), 3u);
    for (const LevelInfo& info : plain)
        EXPECT_EQ(info.groupDepth, 0);
}

TEST_F(Compositor, a_drop_shadow_hands_its_projection_to_the_entries_of_its_group)
{
    auto* effect = new AS_TestEffect(FX_Base::kDropShadowType);
    effect->shadow = VS_Matrix::CreateTranslate(VS_Vector(5.0f, -5.0f, 0.0f));
    AS_PegLevelObj* peg = Peg();
    peg->SetOffsetEW(100);
    AS_EffectLevel* shadow = Effect(effect, peg);
    AS_DrawnElement* element = Element(shadow);
    AS_DrawnElement* outside = Element(peg);
    // Scene planning is off, so the peg is not listed, yet it still moves its children by 100.
    const auto& list = Compose(false);
    const LevelInfo* group = Find(list, shadow);
    ASSERT_NE(group, nullptr);
    const LevelInfo* inside = Find(group->renderData->GetRenderingList(), element);
    ASSERT_NE(inside, nullptr);
    // Applied after the world matrix, it moves the point by the shadow offset.
    const VS_Vector moved = (inside->matrix * inside->effectMatrix).TransformVector(VS_Vector(0, 0, 0));
    EXPECT_NEAR(moved.x, 105.0f, 1e-3);
    EXPECT_NEAR(moved.y, -5.0f, 1e-3);
    // The drawing under the same peg but outside the shadow group keeps the identity, so the
    // projection does not leak to its siblings.
    EXPECT_EQ(Find(list, outside)->effectMatrix, VS_Matrix::CreateIdentity());
    // The scene works with this same effect object, so the change shows in the next composition:
    // the group dissolves, and both drawings are listed at the top level.
    effect->enabled = false;
    EXPECT_EQ(Compose(false).size(), 2u);
}

TEST_F(Compositor, a_node_whose_level_is_gone_lists_nothing_and_breaks_nothing)
{
    AS_DrawnElement* element = Element();
    // Adds a node to the order without a level behind its id, so the compositor has to cope with a
    // failed lookup.
    Order().AddLevel(DopeSheetLevelId(9999), true);
    EXPECT_EQ(Levels(Compose()), (std::vector<const AS_DopeSheetLevelObj*>{element}));
}

TEST_F(Compositor, sounds_are_listed_only_with_include_sounds_and_when_visible)
{
    AS_TestLevel* sound = Level(AS_SOUND_LEVEL);
    EXPECT_TRUE(Compose().empty());
    m_compositor.SetIncludeSounds(true);
    EXPECT_EQ(Compose().size(), 1u);
    Hide(sound);
    // Being the current level does not bring back a hidden sound, unlike a hidden element.
    EXPECT_TRUE(Compose(true, false, false, sound->GetLevelId()).empty());
}

TEST_F(Compositor, listed_elements_extend_the_box_at_their_depth)
{
    AS_DrawnElement* element = Element(nullptr, 3.0f);
    // The drawing's box is flat, from (-1, -2) to (4, 6). Its depth comes from the element, so
    // both corners of the cube lie at z = 3.
    element->box.AddClosed(GR_Point2d(-1, -2));
    element->box.AddClosed(GR_Point2d(4, 6));
    Compose();
    SP_Cube box;
    m_data.GetBoundingCube(box);
    VS_Vector low;
    VS_Vector high;
    box.GetMinCorner(low);
    box.GetMaxCorner(high);
    EXPECT_FLOAT_EQ(low.x, -1.0f);
    EXPECT_FLOAT_EQ(high.y, 6.0f);
    EXPECT_FLOAT_EQ(low.z, 3.0f);
    EXPECT_FLOAT_EQ(high.z, 3.0f);
}

TEST(RenderData, merging_keeps_entries_apart_by_the_offset_and_empties_the_other)
{
    AS_TestElement element(DopeSheetLevelId(2001));
    AS_DopeSheetRenderData data;
    AS_DopeSheetRenderData other;
    data.GetRenderingList().insert(Entry(&element, 0));
    other.GetRenderingList().insert(Entry(&element, 0));
    other.CreateNestedRenderData();
    // Both entries have the same level, index and depth and would collapse into one. The offset of
    // 5 sets the merged entry apart, so two remain.
    data.Merge(other, 5);
    EXPECT_EQ(data.GetRenderingList().size(), 2u);
    EXPECT_TRUE(other.GetRenderingList().empty());
    // The other list is already empty, so merging it again adds nothing, even with offset 0.
    data.Merge(other, 0);
    EXPECT_EQ(data.GetRenderingList().size(), 2u);
}

TEST(RenderData, media_flattening_drops_what_lies_behind_the_camera_and_scales_the_rest)
{
    AS_TestElement a(DopeSheetLevelId(2001));
    AS_TestElement b(DopeSheetLevelId(2002));
    AS_TestElement behind(DopeSheetLevelId(2003));
    AS_DopeSheetRenderData data;
    data.GetRenderingList().insert(Entry(&a, 0, 0.0f));
    data.GetRenderingList().insert(Entry(&b, 1, 4665.0635f));
    // The half-way depth of 4665.0635 puts the camera at about 9330.127, so 9330.2 lies just
    // behind it and the entry is dropped.
    data.GetRenderingList().insert(Entry(&behind, 2, 9330.2f));
    AS_DopeSheetCompositor().FlattenAndClipMediaList(&data);
    // Null render data must be accepted and left alone.
    AS_DopeSheetCompositor().FlattenAndClipMediaList(nullptr);
    const auto& list = data.GetRenderingList();
    ASSERT_EQ(list.size(), 2u);
    const LevelInfo& first = *list.begin();
    const LevelInfo& second = *std::next(list.begin());
    // After flattening both entries have depth 0, where descending index would put b first. The
    // element that was further back must still be drawn first, so the order from before the
    // flattening has to survive.
    EXPECT_EQ(first.level, &a);
    EXPECT_EQ(second.level, &b);
    EXPECT_FLOAT_EQ(first.matrix[0], 1.0f);
    EXPECT_NEAR(second.matrix[0], 2.0f, 1e-3); // half way to the camera: twice the size
    EXPECT_FLOAT_EQ(second.matrix[14], 0.0f);
}

} // namespace
