#pragma once
// Steps through the leaves of a node tree, in stacking order, to the nearest
// leaf of one node class; group nodes and leaves of other classes are passed.

#include "UT_Node.h"

template <class Leaf> Leaf* GR_NextLeafOfType(UT_Node const* from)
{
    for (UT_Node const* leaf = from ? from->GetNextLeaf() : nullptr; leaf; leaf = leaf->GetNextLeaf())
        if (auto const* node = dynamic_cast<Leaf const*>(leaf))
            return const_cast<Leaf*>(node);
    return nullptr;
}

template <class Leaf> Leaf* GR_PreviousLeafOfType(UT_Node const* from)
{
    for (UT_Node const* leaf = from ? from->GetPreviousLeaf() : nullptr; leaf; leaf = leaf->GetPreviousLeaf())
        if (auto const* node = dynamic_cast<Leaf const*>(leaf))
            return const_cast<Leaf*>(node);
    return nullptr;
}

// The first leaf of the class in the tree of root (root itself included).
template <class Leaf> Leaf* GR_FirstLeafOfType(UT_Node* root)
{
    if (auto* node = dynamic_cast<Leaf*>(root))
        return node;
    return root ? GR_NextLeafOfType<Leaf>(root) : nullptr;
}

// The last leaf of the class in the tree of root.
template <class Leaf> Leaf* GR_LastLeafOfType(UT_Node* root)
{
    UT_Node* last = root;
    while (last && last->GetLastChild())
        last = last->GetLastChild();
    if (auto* node = dynamic_cast<Leaf*>(last))
        return node;
    return last ? GR_PreviousLeafOfType<Leaf>(last) : nullptr;
}
