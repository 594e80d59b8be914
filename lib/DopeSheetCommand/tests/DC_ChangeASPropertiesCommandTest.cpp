/*
 * Runs the settings command through the project's own undo manager and checks that frame rate and
 * camera size change and go back together, and that redo applies the new frame rate again.
 */
#include "DC_ChangeASPropertiesCommand.h"

#include "CAnimationSetObj.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

namespace {

TEST(DC_ChangeASPropertiesCommand, the_settings_change_as_one_undo_step_and_undo_gives_them_back)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("P"));
    // All three values differ from the new ones, so a setting the undo missed would show.
    project.SettingsChanged(12, 500, 375);
    DC_ChangeASPropertiesCommand change(&project, 24, 720, 540);
    ASSERT_TRUE(project.GetUndoRedoManager()->ExecuteCommand(&change, UT_String("Settings")));
    EXPECT_EQ(project.GetFrameRate(), 24);
    EXPECT_EQ(project.GetCameraWidth(), 720);
    EXPECT_EQ(project.GetCameraHeight(), 540);

    project.GetUndoRedoManager()->Undo();
    EXPECT_EQ(project.GetFrameRate(), 12);
    EXPECT_EQ(project.GetCameraWidth(), 500);
    EXPECT_EQ(project.GetCameraHeight(), 375);
    project.GetUndoRedoManager()->Redo();
    EXPECT_EQ(project.GetFrameRate(), 24);
}

} // namespace
