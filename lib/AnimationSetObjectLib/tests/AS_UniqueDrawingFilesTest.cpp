// Two elements of a scene never share a drawing file: the file is named after
// the element and the drawing, so a scene keeps its elements' names apart
// (a newcomer takes the unique variant, a rename to a held name is refused),
// and a save whose drawings would still meet in one file fails instead of
// writing one over the other.
#include "AS_DopeSheetDrawingObj.h"
#include "AS_TestSave.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "DB_TempFolder.h"
#include "GR_VectorDrawingObj.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

UT_String FileNameText(const char* text)
{
    return UT_String(text);
}

class UniqueDrawingFilesTest : public testing::Test
{
protected:
    UniqueDrawingFilesTest()
    {
        project.InitializeEmptyAnim(FileNameText("Film"));
        project.Set_AnimationSet_Name(FileNameText("Film"));
        scene = project.GetCurrentDopeSheet();
    }

    AS_VectorGraphicLevelObj* AddElement(const char* name)
    {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(FileNameText(name), scene->GetNextLevelId());
        scene->AddLevel(level);
        return level;
    }
    // A drawing told apart by its number of layers.
    static void Draw(AS_VectorGraphicLevelObj& level, const char* suffix, unsigned layers)
    {
        AS_DopeSheetDrawingObj& drawing = *level.GetDrawingCommon()->CreateDrawing();
        drawing.SetNameSuffix(FileNameText(suffix));
        auto* content = new GR_VectorDrawingObj();
        for (unsigned i = 0; i < layers; ++i)
            vectortest::AddStroke(vectortest::AddLayer(*content), vectortest::Square(i * 10.0, 0, 5));
        drawing.SetDrawingObj(content);
    }
    bool Save(std::vector<UT_String>& messages)
    {
        return AS_SaveProject(folder.Spec("Film.qzpd"), project, messages);
    }
    // Layer counts of every drawing of each live element of the reopened
    // project, by element name.
    std::map<std::string, std::vector<unsigned>> Reopen()
    {
        CAnimationSetObj read;
        read.SetRootDirectory(folder.Spec("Film.qzpd"));
        EXPECT_TRUE(CDatabaseManager::LoadAnimationSet(folder.Spec("Film.qzpd/Film.qzp"), &read));
        std::map<std::string, std::vector<unsigned>> drawings;
        CDopeSheetObj& readScene = *read.GetCurrentDopeSheet();
        for (const auto& entry : readScene.GetLevelList()) {
            auto* level = dynamic_cast<AS_VectorGraphicLevelObj*>(entry.GetLevel());
            if (!level || readScene.IsLevelDeleted(level->GetLevelId()))
                continue;
            auto& counts = drawings[level->GetLevelName().utf8()];
            for (auto it = level->BeginDrawing(); it != level->EndDrawing(); ++it) {
                const auto* content = dynamic_cast<const GR_VectorDrawingObj*>(it->second.GetDrawingObj());
                counts.push_back(content ? content->GetLayerCount() : 0);
            }
        }
        return drawings;
    }

    DB_TempFolder folder;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
};

TEST_F(UniqueDrawingFilesTest, elements_given_a_held_name_take_their_own_and_reopen_with_their_own_drawings)
{
    // Built and added under one name, in another case, and duplicated.
    struct Way
    {
        const char* what;
        std::function<AS_VectorGraphicLevelObj*()> make;
    };
    AS_VectorGraphicLevelObj* walk = AddElement("Walk");
    Draw(*walk, "1", 1);
    const std::vector<Way> ways = {
        {"the same name", [&] { return AddElement("Walk"); }},
        {"the name in other case", [&] { return AddElement("WALK"); }},
        {"a duplicate",
         [&] {
             const DopeSheetLevelId id =
                 scene->DuplicateLevel(walk->GetLevelId(), DopeSheetLevelId(-1), false);
             return dynamic_cast<AS_VectorGraphicLevelObj*>(scene->GetLevelPtr(id));
         }},
    };
    unsigned layers = 1;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        AS_VectorGraphicLevelObj* other = way.make();
        ASSERT_TRUE(other);
        EXPECT_NE(UT_CompareNoCase(other->GetLevelName(), walk->GetLevelName()), 0)
            << other->GetLevelName().utf8();
        Draw(*other, "1", ++layers);
    }
    std::vector<UT_String> messages;
    ASSERT_TRUE(Save(messages));
    const auto drawings = Reopen();
    EXPECT_EQ(drawings.at("Walk"), std::vector<unsigned>{1});
    std::vector<unsigned> others;
    for (const auto& [name, counts] : drawings)
        if (name != "Walk")
            others.insert(others.end(), counts.begin(), counts.end());
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<unsigned>{2, 3, 4}));
}

TEST_F(UniqueDrawingFilesTest, renaming_to_a_name_another_element_holds_is_refused_but_clones_share_theirs)
{
    AS_VectorGraphicLevelObj* walk = AddElement("Walk");
    AS_VectorGraphicLevelObj* run = AddElement("Run");
    EXPECT_FALSE(scene->RenameLevel(run->GetLevelId(), FileNameText("walk")));
    EXPECT_FALSE(scene->RenameLevel(run->GetLevelId(), UT_String()));
    EXPECT_EQ(run->GetLevelName(), FileNameText("Run"));
    EXPECT_TRUE(scene->RenameLevel(run->GetLevelId(), FileNameText("RUN")));
    EXPECT_TRUE(scene->RenameLevel(run->GetLevelId(), FileNameText("Jog")));

    const DopeSheetLevelId clone = scene->CloneLevel(walk->GetLevelId(), DopeSheetLevelId(-1), false);
    ASSERT_NE(clone, DopeSheetLevelId(-1));
    EXPECT_EQ(scene->GetLevelPtr(clone)->GetLevelName(), FileNameText("Walk"));
    EXPECT_TRUE(scene->RenameLevel(clone, FileNameText("Walk")));
    EXPECT_FALSE(scene->RenameLevel(clone, FileNameText("Jog")));
    // A deleted element's name is free again.
    scene->DeleteLevel(run->GetLevelId(), true);
    EXPECT_TRUE(scene->RenameLevel(clone, FileNameText("Jog")));
    EXPECT_EQ(walk->GetLevelName(), FileNameText("Jog"));
}

// Names that still meet in one file: one given through the level itself, a
// name and a suffix that meet at the "-". The save fails with a message
// naming both, and the project file stays as it was.
TEST_F(UniqueDrawingFilesTest, a_save_whose_drawings_would_share_a_file_fails_and_changes_nothing)
{
    struct Case
    {
        const char* first;
        const char* firstSuffix;
        const char* second;
        const char* secondSuffix;
    };
    for (const Case& c : {Case{"Walk", "1", "Run", "1"}, Case{"Walk", "3-1", "Walk-3", "1"}}) {
        SCOPED_TRACE(std::string(c.second) + "-" + c.secondSuffix);
        std::vector<UT_String> messages;
        ASSERT_TRUE(Save(messages));
        const std::string before = folder.Read("Film.qzpd/Film.qzp");
        AS_VectorGraphicLevelObj* first = AddElement(c.first);
        AS_VectorGraphicLevelObj* second = AddElement(c.second);
        Draw(*first, c.firstSuffix, 1);
        Draw(*second, c.secondSuffix, 2);
        if (std::string(c.second) == "Run")
            second->SetLevelName(first->GetLevelName());
        EXPECT_FALSE(Save(messages));
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.front().utf8().find(first->GetLevelName().utf8()), std::string::npos)
            << messages.front().utf8();
        EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp"), before);
        // Renamed apart, the project saves and both drawings come back.
        ASSERT_TRUE(scene->RenameLevel(second->GetLevelId(), FileNameText("Apart")));
        ASSERT_TRUE(Save(messages));
        const auto drawings = Reopen();
        EXPECT_EQ(drawings.at(first->GetLevelName().utf8()), std::vector<unsigned>{1});
        EXPECT_EQ(drawings.at("Apart"), std::vector<unsigned>{2});
        scene->DeleteLevel(first->GetLevelId(), true);
        scene->DeleteLevel(second->GetLevelId(), true);
    }
}

// A new element may take the name of one deleted since the last save; the
// deleted one's files go with the save, the new one's drawings stay.
TEST_F(UniqueDrawingFilesTest, a_new_element_under_a_deleted_ones_name_keeps_its_drawings)
{
    AS_VectorGraphicLevelObj* old = AddElement("Walk");
    Draw(*old, "1", 1);
    std::vector<UT_String> messages;
    ASSERT_TRUE(Save(messages));
    scene->DeleteLevel(old->GetLevelId(), true);
    AS_VectorGraphicLevelObj* fresh = AddElement("Walk");
    EXPECT_EQ(fresh->GetLevelName(), FileNameText("Walk"));
    Draw(*fresh, "1", 3);
    ASSERT_TRUE(Save(messages));
    EXPECT_EQ(Reopen().at("Walk"), std::vector<unsigned>{3});
}

} // namespace
