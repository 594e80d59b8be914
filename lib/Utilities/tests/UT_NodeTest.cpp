/*
 * Builds small trees of named nodes and checks sibling indexes, detaching, ownership, leaf walks
 * and the positions that name a node by its path. A parent owns its children, so deleting a node
 * deletes its subtree, while a detached node belongs to the test until it is attached again. The
 * string helpers turn a row of siblings into a short text or a list of indexes that can be
 * compared at once.
 */
#include "UT_Node.h"
#include "UT_NodePosition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class Named : public UT_Node
{
public:
    explicit Named(std::string n, std::vector<std::string>* log = nullptr) : name(std::move(n)), deaths(log)
    {
    }
    ~Named() override
    {
        // This body runs before the base destructor, which is where the children go, so a parent
        // is logged ahead of its children.
        if (deaths)
            deaths->push_back(name);
    }
    std::string name;
    std::vector<std::string>* deaths;
};

std::string NameOf(const UT_Node* node)
{
    // The cast is valid because every node these tests create is a Named.
    return node ? static_cast<const Named*>(node)->name : "null";
}

std::vector<unsigned> Indexes(const UT_Node& parent)
{
    // Collects the index each node reports instead of counting along, so a missed renumbering
    // shows up.
    std::vector<unsigned> list;
    for (const UT_Node* c = parent.GetFirstChild(); c; c = c->GetNext())
        list.push_back(c->GetIndex());
    return list;
}

std::string Children(const UT_Node& parent)
{
    std::string list;
    for (const UT_Node* c = parent.GetFirstChild(); c; c = c->GetNext())
        list += NameOf(c);
    return list;
}

//        r        (depth 0)
//      / | \      (depth 1)
//     a  b  c
//    / \     \    (depth 2)
//   d   e     f
//       |         (depth 3)
//       g
struct Tree
{
    // The member initialisers have already created all eight nodes when this body runs. The order
    // of the appends fixes the indexes: a is 0, b is 1 and c is 2.
    Tree()
    {
        for (Named* n : {a, b, c})
            r->AppendChild(*n);
        a->AppendChild(*d);
        a->AppendChild(*e);
        e->AppendChild(*g);
        c->AppendChild(*f);
    }
    // Frees everything still attached to r; a test that leaves a node detached must delete it
    // itself.
    ~Tree() { delete r; }
    Named* r = new Named("r");
    Named* a = new Named("a");
    Named* b = new Named("b");
    Named* c = new Named("c");
    Named* d = new Named("d");
    Named* e = new Named("e");
    Named* f = new Named("f");
    Named* g = new Named("g");
};

TEST(UT_Node, insertions_keep_sibling_indexes_in_order)
{
    Named parent("p");
    Named* x = new Named("x");
    Named* y = new Named("y");
    Named* z = new Named("z");
    for (Named* n : {x, y, z})
        parent.AppendChild(*n);
    EXPECT_EQ(Indexes(parent), (std::vector<unsigned>{0, 1, 2}));

    Named* w = new Named("w");
    parent.PreAppendChild(*w);
    EXPECT_EQ(Children(parent), "wxyz");
    EXPECT_EQ(Indexes(parent), (std::vector<unsigned>{0, 1, 2, 3}));

    // Starting from wxyz, the three insertions give 0wx1yz9. The new nodes go to the parent, which
    // deletes them when it leaves the test.
    x->AddAfter(*new Named("1"));
    w->AddBefore(*new Named("0"));
    z->AddAfter(*new Named("9"));
    EXPECT_EQ(Children(parent), "0wx1yz9");
    EXPECT_EQ(Indexes(parent), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(parent.CountImmediateChildren(), 7u);
    EXPECT_EQ(NameOf(parent.GetChildAt(3)), "1");
    // Seven children have the indexes 0 to 6, so 7 is the first one past the end and gives null.
    EXPECT_EQ(parent.GetChildAt(7), nullptr);
    EXPECT_EQ(NameOf(parent.GetFirstChild()->GetLastNext()), "9");
    EXPECT_EQ(NameOf(z->GetParent()), "p");
}

TEST(UT_Node, detaching_renumbers_the_followers_and_keeps_the_subtree)
{
    Tree t;
    // Removing index 0 moves b and c from 1 and 2 down to 0 and 1. The detached node loses its
    // parent and sibling links but keeps d and e.
    t.a->DetachFromGraph();
    EXPECT_EQ(Children(*t.r), "bc");
    EXPECT_EQ(Indexes(*t.r), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(t.a->GetParent(), nullptr);
    EXPECT_EQ(t.a->GetNext(), nullptr);
    EXPECT_EQ(t.a->GetIndex(), 0u);
    EXPECT_EQ(Children(*t.a), "de");
    // Attaching it again also hands it back to r, so the tree's destructor frees it.
    t.r->AppendChild(*t.a);
    EXPECT_EQ(Indexes(*t.r), (std::vector<unsigned>{0, 1, 2}));

    t.c->DetachFromGraph(); // the middle one now
    EXPECT_EQ(Children(*t.r), "ba");
    EXPECT_EQ(Indexes(*t.r), (std::vector<unsigned>{0, 1}));
    // The tree's destructor no longer reaches this node. Deleting it takes its child f along.
    delete t.c;
}

TEST(UT_Node, destroying_a_node_destroys_its_subtree_and_unhooks_it)
{
    std::vector<std::string> deaths;
    Named root("root");
    Named* a = new Named("a", &deaths);
    Named* b = new Named("b", &deaths);
    root.AppendChild(*a);
    root.AppendChild(*b);
    a->AppendChild(*new Named("a1", &deaths));
    a->AppendChild(*new Named("a2", &deaths));
    // The node must unhook itself from root first: b then moves from index 1 to 0, and root does
    // not delete the same node again later.
    delete a;
    EXPECT_EQ(deaths, (std::vector<std::string>{"a", "a1", "a2"}));
    EXPECT_EQ(Children(root), "b");
    EXPECT_EQ(b->GetIndex(), 0u);
    root.DeleteChildren();
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    EXPECT_EQ(deaths.back(), "b");
}

TEST(UT_Node, leaves_are_walked_in_depth_first_order)
{
    Tree t;
    // Leaves in order: d g b f.
    std::string forward;
    // The root is no leaf, so the first step goes down to d. The next passes through e to its
    // child g, then come b, a leaf directly below the root, and f.
    for (const UT_Node* n = t.r->GetNextLeaf(); n; n = n->GetNextLeaf())
        forward += NameOf(n);
    EXPECT_EQ(forward, "dgbf");
    std::string backward;
    for (const UT_Node* n = t.r->GetPreviousLeaf(); n; n = n->GetPreviousLeaf())
        backward += NameOf(n);
    EXPECT_EQ(backward, "fbgd");
    EXPECT_EQ(NameOf(t.a->GetNextLeaf()), "d"); // an inner node gives its own first leaf
    // Backwards, an inner node gives the last leaf of its own subtree: a leads through e to g.
    EXPECT_EQ(NameOf(t.a->GetPreviousLeaf()), "g");
    EXPECT_EQ(t.f->GetNextLeaf(), nullptr);
    EXPECT_EQ(t.d->GetPreviousLeaf(), nullptr);
    EXPECT_EQ(NameOf(t.g->GetRootnode()), "r");
}

TEST(UT_Node, a_copy_of_a_node_starts_detached)
{
    Tree t;
    // Copies the name but no links. Sharing the child links would give d and e two owners, and
    // both would delete them.
    const Named copy(*t.a);
    EXPECT_EQ(copy.name, "a");
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetFirstChild(), nullptr);
    EXPECT_EQ(copy.GetNext(), nullptr);
}

TEST(UT_NodePosition, names_a_node_by_its_path_of_indexes)
{
    Tree t;
    // A path begins with the root's own index, so the root is {0} and not the empty position.
    EXPECT_EQ(UT_NodePosition(t.r), UT_NodePosition(0));
    const UT_NodePosition ofE(t.e);
    // The levels are r at 0, a at 0 and e at 1.
    EXPECT_EQ(std::vector<unsigned>(ofE.begin(), ofE.end()), (std::vector<unsigned>{0, 0, 1}));
    EXPECT_TRUE(UT_NodePosition(static_cast<const UT_Node*>(nullptr)).empty());

    // The same position finds the corresponding node of another copy of the tree.
    Tree copy;
    EXPECT_EQ(ofE.GetNode(*copy.r), copy.e);
    const UT_Node& constRoot = *copy.r;
    EXPECT_EQ(ofE.GetNode(constRoot), copy.e);
    // Only d is left below a, at index 0, so the last level of the path, 1, finds nothing.
    delete copy.e;
    EXPECT_EQ(ofE.GetNode(*copy.r), nullptr);

    UT_NodePosition deep(t.g);
    // Set replaces the old path: {0, 0, 1, 0} for g becomes {0, 2, 0} for f.
    deep.Set(*t.f);
    EXPECT_EQ(deep.GetNode(*t.r), t.f);
    // An empty position names no node, not even the root.
    EXPECT_EQ(UT_NodePosition().GetNode(*t.r), nullptr);
    UT_NodePosition beyond(0);
    beyond.Append(7);
    EXPECT_EQ(beyond.GetNode(*t.r), nullptr);
}

TEST(UT_NodePosition, positions_sort_lexicographically)
{
    const auto position = [](std::initializer_list<unsigned> levels) {
        UT_NodePosition p;
        for (unsigned l : levels)
            p.Append(l);
        return p;
    };
    EXPECT_LT(position({0, 1}), position({0, 1, 0}));
    EXPECT_LT(position({0, 1, 0}), position({0, 2}));
    EXPECT_GT(position({0, 2}), position({0, 1, 9}));
    // Read as a signed number, the last level would be -1 and sort first.
    EXPECT_LT(position({0, 1}), position({0, 0xFFFFFFFFu})); // unsigned
    EXPECT_NE(position({0, 1}), position({0, 1, 0}));
    // Counts the equal levels from the front: 0 and 1 match, 5 and 7 do not, giving 2. A shorter
    // path ends the count as well, and a difference at the first level gives 0.
    EXPECT_EQ(position({0, 1, 5}).EqualityLevel(position({0, 1, 7})), 2u);
    EXPECT_EQ(position({0, 1}).EqualityLevel(position({0, 1, 7})), 2u);
    EXPECT_EQ(position({1}).EqualityLevel(position({0, 1})), 0u);

    // Filled out of order on purpose; the values come out as 0, 1, 2 only if the keys sort
    // correctly.
    std::map<UT_NodePosition, int> keyed{{position({0, 2}), 2}, {position({0, 1, 0}), 1}, {position({0}), 0}};
    int expected = 0;
    for (const auto& [p, v] : keyed)
        EXPECT_EQ(v, expected++);
}

} // namespace
