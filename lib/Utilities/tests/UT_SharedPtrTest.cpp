/*
 * Checks two kinds of counted pointer: UT_SharedPtr, which uses the count inside the object, and
 * SmPtr, whose handles share a separate control block and either own the object or merely watch
 * it. A global count of live objects shows when one is really deleted, and the fixture checks
 * after each test that it is back at zero.
 */
#include "UT_SharedPtr.h"
#include "SmPtr.h"
#include "UT_ShareBase.h"

#include <gtest/gtest.h>

namespace {

int g_alive = 0;

class Shared : public UT_ShareBase
{
public:
    Shared() { ++g_alive; }
    // Has to count as well: a generated copy constructor would skip the increment, and the
    // destructor would take the count below zero.
    Shared(const Shared& other) : UT_ShareBase(other) { ++g_alive; }
    ~Shared() override { --g_alive; }
};

class Derived : public Shared
{
};

class SharedPtrTest : public ::testing::Test
{
protected:
    SharedPtrTest() { g_alive = 0; }
    // Runs after the test body, when the pointers local to it have already let go.
    ~SharedPtrTest() override { EXPECT_EQ(g_alive, 0) << "leaked or double-deleted"; }
};

TEST_F(SharedPtrTest, the_object_lives_while_a_pointer_refers_to_it)
{
    UT_SharedPtr<Shared> first(new Shared);
    EXPECT_EQ(first->GetShareCount(), 1u);
    {
        UT_SharedPtr<Shared> second = first;
        EXPECT_EQ(first->GetShareCount(), 2u);
        EXPECT_EQ(second, first);
    }
    EXPECT_EQ(first->GetShareCount(), 1u);
    // The new object replaces the old one, whose last reference goes, so one object is alive and
    // not two.
    first = new Shared;
    EXPECT_EQ(g_alive, 1);
    first.reset();
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(first, nullptr);
}

TEST_F(SharedPtrTest, assigning_an_object_to_its_own_pointer_keeps_it_alive)
{
    UT_SharedPtr<Shared> p(new Shared);
    // The pointer already holds this object with a count of 1. Releasing it before taking it again
    // would reach 0 and delete it.
    p = p.get();
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(p->GetShareCount(), 1u);
    auto& alias = p;
    p = alias;
    EXPECT_EQ(p->GetShareCount(), 1u);
    p = std::move(alias);
    EXPECT_EQ(g_alive, 1);
}

TEST_F(SharedPtrTest, a_copied_object_starts_uncounted)
{
    UT_SharedPtr<Shared> original(new Shared);
    // The copied object must not take over the original's count of 1; with its own pointer it
    // would then stand at 2 and never be freed.
    UT_SharedPtr<Shared> copy(new Shared(*original));
    EXPECT_EQ(copy->GetShareCount(), 1u);
    UT_SharedPtr<Shared> base = UT_SharedPtr<Derived>(new Derived); // converts to a base pointer
    EXPECT_EQ(base->GetShareCount(), 1u);
}

TEST_F(SharedPtrTest, owning_handles_keep_the_object_and_a_watcher_sees_it_go)
{
    SmPtr<Shared> owner(new Shared);
    SmPtr<Shared> secondOwner;
    secondOwner = owner;
    SmPtr<Shared> watcher;
    // With false the handle only watches: it reads the same object but does not keep it alive.
    watcher.Assign(owner, false);
    EXPECT_FALSE(watcher.IsOwning());
    EXPECT_EQ(watcher.get(), owner.get());

    owner.Dec();
    EXPECT_EQ(g_alive, 1);
    EXPECT_TRUE(watcher);
    // The last owner lets go and the object is deleted. The block stays, which is how the watcher
    // can still be asked and reads null.
    secondOwner.Dec();
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(watcher.get(), nullptr);
    watcher.Dec(); // frees the control block (AddressSanitizer reports a leak otherwise)
    EXPECT_FALSE(watcher);
}

TEST_F(SharedPtrTest, handles_that_share_a_block_change_nothing_on_assignment)
{
    SmPtr<Shared> owner(new Shared);
    SmPtr<Shared> watcher;
    watcher.Assign(owner, false);
    watcher.Assign(owner, true); // same block: stays a watcher
    EXPECT_FALSE(watcher.IsOwning());
    owner = owner;
    owner.Assign(watcher, true);
    EXPECT_TRUE(owner.IsOwning());
    EXPECT_EQ(g_alive, 1);

    SmPtr<Shared> other(new Shared);
    // This handle was the first object's only owner, so that object goes. The watcher stays with
    // the old block and reads null.
    owner = other; // drops the first object
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(watcher.get(), nullptr);
    SmPtr<Shared> empty(nullptr);
    // The second object survives this because owner still holds it; the next line releases it.
    other = empty;
    owner = SmPtr<Shared>();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(SharedPtrTest, copies_and_moves_keep_the_counts_right)
{
    SmPtr<const Shared> owner(new Shared);
    SmPtr<const Shared> copy(owner);
    SmPtr<const Shared> moved(std::move(owner));
    EXPECT_FALSE(owner);
    EXPECT_EQ(copy, moved);
    // Both handles refer to the same object. It has to survive the assignment, and the fixture
    // then checks that no share is left over.
    copy = std::move(moved);
    EXPECT_EQ(g_alive, 1);
}

} // namespace
