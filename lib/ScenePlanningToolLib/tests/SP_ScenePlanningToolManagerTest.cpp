// The scene-planning tool manager as the drawing tools' twin.

#include "SP_ScenePlanningToolManager.h"
#include "GUT_CmdUI.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SP_ScenePlanningToolManager, it_pairs_with_the_drawing_tools_and_stays_current_when_they_go)
{
    auto drawing = std::make_unique<DT_ToolManager>("DrawingToolManager");
    SP_ScenePlanningToolManager scene;
    EXPECT_EQ(scene.objectName(), QString("ScenePlanningToolManager"));
    drawing->SetTwinToolManager(&scene);
    scene.SetTwinToolManager(drawing.get());
    drawing->SetCurrentToolManager(false);
    EXPECT_TRUE(scene.IsCurrentToolManager());
    scene.SetCurrentToolManager(false);
    EXPECT_TRUE(drawing->IsCurrentToolManager());
    drawing.reset();
    EXPECT_TRUE(scene.IsCurrentToolManager());
    EXPECT_EQ(scene.GetTwinToolManager(), nullptr);
    GUT_CmdUI cut;
    cut.SetEnabled(true);
    scene.updateCut(&cut);
    EXPECT_FALSE(cut.IsEnabled());
}

} // namespace
