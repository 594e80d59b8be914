// The twin pairing of the two tool managers and the base edit commands.

#include "DT_ToolManager.h"
#include "GUT_CmdUI.h"
#include "PL_Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Pair
{
    // Both managers already exist here, because the member initializers run before the constructor
    // body. The link is set in both directions, so either side can find its twin.
    Pair()
    {
        first->SetTwinToolManager(second.get());
        second->SetTwinToolManager(first.get());
    }
    std::unique_ptr<DT_ToolManager> first = std::make_unique<DT_ToolManager>("First");
    std::unique_ptr<DT_ToolManager> second = std::make_unique<DT_ToolManager>("Second");
};

TEST(DT_ToolManager, a_new_manager_is_current_and_unpaired_and_keeps_its_name)
{
    DT_ToolManager manager("DrawingToolManager");
    EXPECT_TRUE(manager.IsCurrentToolManager());
    EXPECT_EQ(manager.GetTwinToolManager(), nullptr);
    EXPECT_EQ(manager.objectName(), QString("DrawingToolManager"));
    manager.SetCurrentToolManager(false);
    // With no twin to take over, the manager may stay not current; in a pair the other one would
    // become current.
    EXPECT_FALSE(manager.IsCurrentToolManager()); // a lone manager is left as set
}

TEST(DT_ToolManager, the_first_change_settles_a_pair_that_starts_with_both_current)
{
    struct Case
    {
        bool onFirst;
        bool current;
        bool firstCurrent;
    };
    // Setting one manager moves the other the opposite way. In {true, false, false} the first is
    // told to step down, so the second remains current; in {false, true, false} the second is made
    // current and the first loses the role.
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                   Case{false, false, true}}) {
        Pair pair;
        ASSERT_TRUE(pair.first->IsCurrentToolManager() && pair.second->IsCurrentToolManager());
        (c.onFirst ? pair.first : pair.second)->SetCurrentToolManager(c.current);
        EXPECT_EQ(pair.first->IsCurrentToolManager(), c.firstCurrent);
        // Whatever the call was, exactly one of the two may be current afterwards.
        EXPECT_NE(pair.first->IsCurrentToolManager(), pair.second->IsCurrentToolManager());
    }
}

TEST(DT_ToolManager, making_the_current_manager_current_again_changes_nothing)
{
    Pair pair;
    pair.first->SetCurrentToolManager(true);
    // The repeated call must not work as a toggle that hands the role to the twin.
    pair.first->SetCurrentToolManager(true);
    EXPECT_TRUE(pair.first->IsCurrentToolManager());
    EXPECT_FALSE(pair.second->IsCurrentToolManager());
    pair.first->SetCurrentToolManager(false);
    EXPECT_FALSE(pair.first->IsCurrentToolManager());
    EXPECT_TRUE(pair.second->IsCurrentToolManager());
}

TEST(DT_ToolManager, destroying_either_manager_leaves_the_other_current_and_unpaired)
{
    for (bool destroyCurrent : {true, false}) {
        Pair pair;
        pair.first->SetCurrentToolManager(true);
        // These are references to the pair's own pointers, so the reset below really destroys a
        // member and the pair later cleans up just the survivor. Destroying the current manager
        // has to pass the role on; destroying the other must leave it where it is.
        auto& gone = destroyCurrent ? pair.first : pair.second;
        auto& kept = destroyCurrent ? pair.second : pair.first;
        gone.reset();
        EXPECT_TRUE(kept->IsCurrentToolManager());
        EXPECT_EQ(kept->GetTwinToolManager(), nullptr);
        kept->SetCurrentToolManager(true); // nothing dangles
    }
}

TEST(DT_ToolManager, the_base_edit_commands_are_disabled_and_do_nothing)
{
    DT_ToolManager manager("Manager");
    for (char const* update : {"updateCut", "updateCopy", "updatePaste", "OnUpdateEditPasteSpecial",
                               "OnUpdateClear", "updateSelectAll", "updateDeselect"}) {
        GUT_CmdUI cmd;
        // Starts enabled, so a disabled state afterwards can only come from the update slot.
        cmd.SetEnabled(true);
        // The slots are called by name, and invokeMethod returns false if there is no such slot.
        // Renaming one therefore fails here at run time, not when compiling.
        ASSERT_TRUE(QMetaObject::invokeMethod(&manager, update, Q_ARG(GUT_CmdUI*, &cmd))) << update;
        EXPECT_FALSE(cmd.IsEnabled()) << update;
    }
    for (char const* command :
         {"cut", "copy", "paste", "OnEditPasteSpecial", "OnClear", "selectAll", "deselect"})
        EXPECT_TRUE(QMetaObject::invokeMethod(&manager, command)) << command;
    const UT_Point point(1, 1);
    float pressure = 1.0f;
    // The base manager has no tool to pass input to, so it reports mouse and key input as not
    // handled.
    EXPECT_FALSE(manager.HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                           &pressure, 1, PL_Window()));
    EXPECT_FALSE(manager.OnKeyDown(PL_Keyboard::Key(Qt::Key_A), false, UT_String("a")));
    EXPECT_FALSE(manager.OnKeyUp(PL_Keyboard::Key(Qt::Key_A)));
}

} // namespace
