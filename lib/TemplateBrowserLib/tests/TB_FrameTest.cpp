// The library window as the application uses it, with no libraries yet.

#include "TB_Frame.h"
#include "CAnimationSetObj.h"

#include <gtest/gtest.h>

TEST(TemplateLibraryWindow, it_is_bound_to_the_project_and_has_no_changes_without_libraries)
{
    CAnimationSetObj project;
    TB_Frame frame(nullptr);
    frame.setCaption(QStringLiteral("Library"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Library"));
    frame.ConnectToAnimationSet(&project);
    EXPECT_EQ(frame.GetAnimationSet(), &project);
    EXPECT_FALSE(TB_Frame::AreGlobalsTemplateModified());
    EXPECT_FALSE(TB_Frame::IsSomethingModified());
    frame.ConnectToAnimationSet(nullptr);
    EXPECT_EQ(frame.GetAnimationSet(), nullptr);
}
