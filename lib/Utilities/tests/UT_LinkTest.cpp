/*
 * Exercises a per-type slot that holds a plain pointer to one object at a time. An object gets in
 * through Install or a Scope, and a Scope puts the previous object back when its block ends. The
 * base destructor withdraws the object, so the slot never points at something already destroyed.
 * The slot outlives a single test, so the fixture empties it after each one.
 */
#include "UT_Link.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Greeter
{
public:
    virtual ~Greeter() { UT_Link<Greeter>::Withdraw(this); }
    virtual int Greet() const = 0;
};

class Hello : public Greeter
{
public:
    int Greet() const override { return 1; }
};

class Fixture : public ::testing::Test
{
protected:
    ~Fixture() override { UT_Link<Greeter>::Install(nullptr); }
};

TEST_F(Fixture, nothing_is_installed_until_someone_installs_it)
{
    EXPECT_EQ(UT_Link<Greeter>::Get(), nullptr);
    Hello hello;
    EXPECT_EQ(UT_Link<Greeter>::Install(&hello), nullptr);
    EXPECT_EQ(UT_Link<Greeter>::Get(), &hello);
}

TEST_F(Fixture, scopes_nest_and_each_puts_back_the_previous_object)
{
    Hello outer, inner;
    {
        UT_Link<Greeter>::Scope first(&outer);
        {
            UT_Link<Greeter>::Scope second(&inner);
            EXPECT_EQ(UT_Link<Greeter>::Get(), &inner);
        }
        EXPECT_EQ(UT_Link<Greeter>::Get(), &outer);
    }
    EXPECT_EQ(UT_Link<Greeter>::Get(), nullptr);
}

TEST_F(Fixture, destroying_the_installed_object_leaves_no_link)
{
    auto hello = std::make_unique<Hello>();
    UT_Link<Greeter>::Install(hello.get());
    hello.reset();
    EXPECT_EQ(UT_Link<Greeter>::Get(), nullptr);
}

TEST_F(Fixture, a_scope_does_not_put_back_an_object_destroyed_under_it)
{
    auto outer = std::make_unique<Hello>();
    Hello inner;
    UT_Link<Greeter>::Install(outer.get());
    {
        UT_Link<Greeter>::Scope scope(&inner);
        // The object destroyed here is not the installed one but the one the scope has saved. Its
        // withdrawal must reach that saved pointer too, or the end of the block would install a
        // dangling pointer.
        outer.reset();
        EXPECT_EQ(UT_Link<Greeter>::Get(), &inner);
    }
    EXPECT_EQ(UT_Link<Greeter>::Get(), nullptr);
}

TEST_F(Fixture, withdrawing_another_object_keeps_the_installed_one)
{
    Hello installed;
    UT_Link<Greeter>::Scope scope(&installed);
    {
        // This object was never installed, yet its destructor calls Withdraw as well, so only a
        // matching pointer may clear the slot.
        Hello other;
    }
    EXPECT_EQ(UT_Link<Greeter>::Get(), &installed);
    EXPECT_EQ(UT_Link<Greeter>::Get()->Greet(), 1);
}

} // namespace
