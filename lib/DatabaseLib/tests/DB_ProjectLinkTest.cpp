/*
 * Exercises the static accessors of DB_ProjectLink, which answer from whichever project is
 * installed and fall back to scene id -1 and a null undo manager when there is none. A fake
 * project holding scene 12 is installed once through a scope and once directly, to check both ways
 * the link can end.
 */
#include "DB_ProjectLink.h"
#include "DB_SceneObserver.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FakeProject : public DB_ProjectLink
{
public:
    AS_DopeSheetId GetCurrentSceneId() const override { return scene; }
    UT_UndoRedoManager* GetUndoRedoManager() override { return &undo; }
    void RestoreScene(const AS_DopeSheetId& id) override { scene = id; }
    void AddSceneObserver(DB_SceneObserver*) override {}
    void RemoveSceneObserver(DB_SceneObserver*) override {}

    AS_DopeSheetId scene = AS_DopeSheetId(12);
    UT_UndoRedoManager undo;
};

TEST(DB_ProjectLinkTest, the_current_scene_and_undo_manager_come_from_the_installed_project)
{
    EXPECT_EQ(DB_ProjectLink::CurrentSceneId(), AS_DopeSheetId(-1));
    EXPECT_EQ(DB_ProjectLink::CurrentUndoManager(), nullptr);
    FakeProject project;
    {
        UT_Link<DB_ProjectLink>::Scope link(&project);
        EXPECT_EQ(DB_ProjectLink::CurrentSceneId(), AS_DopeSheetId(12));
        EXPECT_EQ(DB_ProjectLink::CurrentUndoManager(), &project.undo);
    }
    EXPECT_EQ(DB_ProjectLink::CurrentSceneId(), AS_DopeSheetId(-1));
}

TEST(DB_ProjectLinkTest, closing_the_installed_project_leaves_no_dangling_link)
{
    auto project = std::make_unique<FakeProject>();
    UT_Link<DB_ProjectLink>::Install(project.get());
    // The project is destroyed while still installed and nothing uninstalls it, so its destruction
    // alone has to clear the link.
    project.reset();
    EXPECT_EQ(UT_Link<DB_ProjectLink>::Get(), nullptr);
    EXPECT_EQ(DB_ProjectLink::CurrentSceneId(), AS_DopeSheetId(-1));
}

} // namespace
