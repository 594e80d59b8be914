/*
 * Exercises a list whose links sit in the Node base of its elements, so it holds objects that live
 * on the stack and does not own them. The tests look at both orders of destruction: the list going
 * before its elements, and an element going while it is still listed.
 */
#include "UT_List.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Stroke : UT_List<Stroke*>::Node
{
    explicit Stroke(int i) : id(i) {}
    int id;
};

std::vector<int> Ids(UT_List<Stroke*>& list)
{
    std::vector<int> ids;
    for (Stroke* s : list)
        ids.push_back(s->id);
    return ids;
}

TEST(UT_List, elements_are_linked_in_order_and_never_deleted)
{
    // Declared outside the block so that they outlive the list, whose destruction has to unlink
    // whatever it still holds.
    Stroke one(1), two(2), three(3);
    {
        UT_List<Stroke*> list;
        EXPECT_TRUE(list.empty());
        list.push_back(&two);
        list.push_back(&three);
        list.push_front(&one);
        EXPECT_EQ(list.size(), 3u);
        EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(list.front(), &one);
        EXPECT_EQ(list.back(), &three);
        list.remove(&two);
        list.remove(&two); // no longer listed: nothing happens
        EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
        EXPECT_EQ(list.size(), 2u);
        EXPECT_FALSE(two.IsLinked());
    }
    // The list has gone; its elements are still here and unlinked.
    EXPECT_FALSE(one.IsLinked());
    EXPECT_FALSE(three.IsLinked());
}

TEST(UT_List, an_element_destroyed_while_listed_unlinks_itself)
{
    UT_List<Stroke*> list;
    Stroke first(1), last(3);
    list.push_back(&first);
    {
        // Dies at the closing brace while it stands between first and last, so its node has to
        // join those two neighbours.
        Stroke middle(2);
        list.push_back(&middle);
        list.push_back(&last);
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
    list.clear(); // also resets the count the destroyed element could not lower
    EXPECT_TRUE(list.empty());
}

} // namespace
