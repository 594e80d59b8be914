// The Library window's collection of entries: ids, lookups by library id,
// the kinds an entry stands for and what it finds in the project.
#include "TB_ItemCol.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "TB_CatalogRootNode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Ids are handed out in rising order, and removing an entry does not free its id, so an id kept
// elsewhere cannot come to mean another entry.
TEST(TB_ItemCollection, ids_start_at_two_and_are_never_given_twice)
{
    TB_ItemCol items;
    TB_CatalogRootNode root(UT_String("Local"));
    EXPECT_EQ(items.Add(TB_ItemElem(&root)), 2);
    EXPECT_EQ(items.Add(TB_ItemElem(&root)), 3);
    items.RemoveItem(2);
    // Removing an id that was never given changes nothing.
    items.RemoveItem(99);
    // The result is 4 although 2 is free again; the entries left are 3 and 4.
    EXPECT_EQ(items.Add(TB_ItemElem()), 4);
    EXPECT_EQ(items.Size(), 2u);
    // The node was added twice: the smaller id remaining is found.
    EXPECT_EQ(items.Find(root.GetId()), 3);
    // An empty id finds nothing, and 0 stands for that because real ids start at 2.
    EXPECT_EQ(items.Find(UT_Id()), 0);
    EXPECT_EQ(items.At(3).GetCatalogNode(), &root);

    // Id 2 was removed. At still returns a reference, to a blank entry that is of no kind, is
    // locked and finds no objects.
    const TB_ItemElem& unknown = items.At(2);
    EXPECT_FALSE(unknown.IsMedia() || unknown.IsDopeSheet() || unknown.IsLevel() || unknown.IsDrawing());
    EXPECT_TRUE(unknown.IsLocked());
    EXPECT_EQ(unknown.GetCatalogNode(), nullptr);
    EXPECT_EQ(unknown.GetDopeSheet(), nullptr);
    // A project entry's id equals nothing, not even its own next answer.
    EXPECT_FALSE(unknown.GetGuid() == unknown.GetGuid());
    EXPECT_EQ(items.Find(unknown.GetGuid()), 0);
}

class TB_ProjectItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        scene = project.GetCurrentDopeSheet();
        // The element takes its id from the scene before it is added there, and the drawing is
        // created after that.
        level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Walk"), scene->GetNextLevelId());
        scene->AddLevel(level);
        drawing = level->CreateDrawing();
    }
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_VectorGraphicLevelObj* level = nullptr;
    DopeSheetDrawingId drawing;
};

TEST_F(TB_ProjectItems, kinds_follow_the_fields_and_find_their_objects)
{
    const AS_DopeSheetId id = scene->GetDopeSheetId();
    // The three entries share project and scene. A media id of zero makes a scene entry, a nonzero
    // one a media entry, and a common level id an element entry.
    const TB_ItemElem sceneItem(&project, id, UT_Id(0));
    const TB_ItemElem mediaItem(&project, id, UT_Id(77));
    const TB_ItemElem levelItem(&project, id, level->GetCommonLevelId());
    const TB_ItemElem drawingItem(levelItem, drawing);
    struct Case
    {
        const TB_ItemElem* item;
        bool media, dopeSheet, isLevel, isDrawing;
    } const cases[] = {{&sceneItem, false, true, false, false},
                       {&mediaItem, true, false, false, false},
                       {&levelItem, false, false, true, false},
                       {&drawingItem, false, false, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->IsMedia(), c.media);
        EXPECT_EQ(c.item->IsDopeSheet(), c.dopeSheet);
        EXPECT_EQ(c.item->IsLevel(), c.isLevel);
        EXPECT_EQ(c.item->IsDrawing(), c.isDrawing);
        EXPECT_TRUE(c.item->IsLocked());
    }
    EXPECT_EQ(sceneItem.GetDopeSheet(), scene);
    // No media object has that id.
    EXPECT_EQ(mediaItem.GetMediaObj(), nullptr);
    // A media entry does not fall back to the scene whose id it carries.
    EXPECT_EQ(mediaItem.GetDopeSheet(), nullptr);
    EXPECT_EQ(levelItem.GetLevel(), level);
    EXPECT_EQ(levelItem.GetDrawingLevel(), level);
    EXPECT_EQ(levelItem.GetDrawingObj(), nullptr);
    EXPECT_EQ(drawingItem.GetDrawingObj(), level->GetDrawing(drawing));
    // The comparison above would also hold if both sides were null, so this check is needed.
    EXPECT_NE(drawingItem.GetDrawingObj(), nullptr);

    // A drawing of an element of a media scene looks its scene up in the project.
    TB_ItemElem mediaLevel(&project, id, level->GetCommonLevelId());
    // The drawing entry is made from a media entry, but the drawing decides its kind, so it is no
    // longer media.
    const TB_ItemElem mediaDrawing(TB_ItemElem(&project, id, UT_Id(77)), drawing);
    EXPECT_FALSE(mediaDrawing.IsMedia());
    EXPECT_EQ(mediaDrawing.GetDopeSheet(), scene);

    // Equal ignores the media id and the tree entry.
    mediaLevel.SetTreeItem(reinterpret_cast<TB_LeftTreeCtrlItem*>(&mediaLevel));
    EXPECT_TRUE(mediaLevel.Equal(levelItem));
    // The two differ only in the media id, 77 against 0.
    EXPECT_TRUE(mediaItem.Equal(sceneItem));
    EXPECT_FALSE(drawingItem.Equal(levelItem));
}

TEST_F(TB_ProjectItems, predicates_tell_scene_entries_from_their_elements)
{
    const AS_DopeSheetId id = scene->GetDopeSheetId();
    TB_ItemCol items;
    TB_CatalogRootNode root(UT_String("Local"));
    // The element and the drawing come before the scene entry and carry the same scene id. A
    // predicate that compared the scene id alone would stop at the element.
    const TB_ItemId levelId = items.Add(TB_ItemElem(&project, id, level->GetCommonLevelId()));
    const TB_ItemId drawingId = items.Add(TB_ItemElem(items.At(levelId), drawing));
    const TB_ItemId sceneId = items.Add(TB_ItemElem(&project, id, UT_Id(0)));
    const TB_ItemId rootId = items.Add(TB_ItemElem(&root));
    // The search runs in id order and returns 0 for no match, which cannot be mistaken for an
    // entry.
    auto find = [&](auto predicate) {
        auto it = std::find_if(items.Begin(), items.End(), predicate);
        return it == items.End() ? 0 : it->first;
    };
    EXPECT_EQ(find(TB_EqualSceneId(id)), sceneId);
    EXPECT_EQ(find(TB_EqualLevelId(id, level->GetCommonLevelId())), levelId);
    // The entry compared is built anew, so the match rests on its fields and not on its address.
    EXPECT_EQ(find(TB_EqualAllId(TB_ItemElem(items.At(levelId), drawing))), drawingId);
    EXPECT_EQ(find(TB_EqualGUID(root.GetId())), rootId);
    EXPECT_EQ(find(TB_EqualSceneId(AS_DopeSheetId(12345))), 0);
}

} // namespace
