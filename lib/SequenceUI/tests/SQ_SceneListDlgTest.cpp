// The scene manager window lists the scenes of the project it is given.

#include "SQ_SceneListDlg.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "PR_TestStore.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class SceneList : public PR_TestStore
{
};

TEST_F(SceneList, the_scenes_are_listed_in_the_projects_order_and_none_empties_the_list)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("P"));
    auto* second = new CDopeSheetObj;
    second->Initialize(project.GetNextDopeSheetId(), UT_String("Two"), project.GetMainPaletteList());
    project.AddDopeSheet(second, -1);

    SQ_SceneListDlg window(nullptr);
    window.SetAnimationSet(&project);
    EXPECT_EQ(window.GetList(), nullptr) << "built by FinishCreate";
    window.FinishCreate();
    window.SetAnimationSet(&project);
    ASSERT_EQ(window.GetList()->count(), 2);
    EXPECT_EQ(window.GetList()->item(0)->text(), project.GetCurrentDopeSheet()->GetName().ToQString());
    EXPECT_EQ(window.GetList()->item(1)->text(), QStringLiteral("Two"));
    window.SetAnimationSet(nullptr);
    EXPECT_EQ(window.GetList()->count(), 0);
    EXPECT_EQ(window.GetAnimationSet(), nullptr);
}

} // namespace
