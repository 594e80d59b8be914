/*
 * Drives a command context against a stub project: without a linked project a restore does
 * nothing, and with one it switches the scene only when another is current.
 */
#include "GUT_CommandContext.h"

#include "DB_ProjectLink.h"

#include <gtest/gtest.h>

namespace {

class FakeScene : public DB_ProjectLink
{
public:
    AS_DopeSheetId GetCurrentSceneId() const override { return current; }
    UT_UndoRedoManager* GetUndoRedoManager() override { return nullptr; }
    void RestoreScene(const AS_DopeSheetId& scene) override
    {
        current = scene;
        ++announcements;
    }
    void AddSceneObserver(DB_SceneObserver*) override {}
    void RemoveSceneObserver(DB_SceneObserver*) override {}
    AS_DopeSheetId current{3};
    int announcements = 0;
};

TEST(CommandContext, restoring_brings_back_the_scene_and_announces_only_a_change)
{
    FakeScene scene;
    GUT_CommandContext context(AS_DopeSheetId(3));
    context.Restore(); // no project: nothing to do
    UT_Link<DB_ProjectLink>::Scope link(&scene);
    // Scene 3 is already current, and the fake counts every RestoreScene call, changed or not, so
    // 0 announcements means the scenes were compared before calling.
    context.Restore();
    EXPECT_EQ(scene.announcements, 0);
    scene.current = AS_DopeSheetId(7);
    context.Restore();
    EXPECT_EQ(scene.current, AS_DopeSheetId(3));
    EXPECT_EQ(scene.announcements, 1);
}

} // namespace
