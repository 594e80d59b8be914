/*
 * Keeps the children of a node as a doubly linked list of which the parent holds only the first.
 * Insertions link the node in and then renumber from it to the end of the list; removal does the
 * same from the following sibling on. The links must therefore be right before Renumber runs, and
 * the indexes before the starting node are taken as correct.
 */
#include "UT_Node.h"

UT_Node::~UT_Node()
{
    // Unlinking comes first, while the parent and siblings are still linked. Each child then runs
    // this destructor for its own subtree, so recursion goes as deep as the tree.
    DetachFromGraph();
    DeleteChildren();
}

void UT_Node::Renumber(UT_Node* from)
{
    // Put a node between siblings 0 and 1: it takes 0 + 1 = 1 from its predecessor and the old 1
    // becomes 2. Null does nothing.
    for (UT_Node* node = from; node; node = node->m_next)
        node->m_index = node->m_previous ? node->m_previous->m_index + 1 : 0;
}

void UT_Node::AppendChild(UT_Node& node)
{
    node.m_parent = this;
    // Finding the last child walks the whole list, so appending slows as children are added.
    if (UT_Node* last = GetLastChild()) {
        last->m_next = &node;
        node.m_previous = last;
    } else {
        m_firstChild = &node;
    }
    Renumber(&node);
}

void UT_Node::PreAppendChild(UT_Node& node)
{
    node.m_parent = this;
    node.m_next = m_firstChild;
    if (m_firstChild)
        m_firstChild->m_previous = &node;
    m_firstChild = &node;
    Renumber(&node);
}

void UT_Node::AddAfter(UT_Node& node)
{
    node.m_parent = m_parent;
    node.m_previous = this;
    node.m_next = m_next;
    if (m_next)
        m_next->m_previous = &node;
    m_next = &node;
    Renumber(&node);
}

void UT_Node::AddBefore(UT_Node& node)
{
    node.m_parent = m_parent;
    node.m_next = this;
    node.m_previous = m_previous;
    // Without a previous sibling this node was the first child, so the parent must point at the
    // new one.
    if (m_previous)
        m_previous->m_next = &node;
    else if (m_parent)
        m_parent->m_firstChild = &node;
    m_previous = &node;
    Renumber(&node);
}

void UT_Node::DetachFromGraph()
{
    // Kept because m_next is cleared below, while the siblings after this node still have to move
    // down by one.
    UT_Node* follower = m_next;
    if (m_parent && m_parent->m_firstChild == this)
        m_parent->m_firstChild = m_next;
    if (m_previous)
        m_previous->m_next = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    m_parent = m_next = m_previous = nullptr;
    m_index = 0;
    Renumber(follower);
}

void UT_Node::DeleteChildren()
{
    // Each child leaves the list before it goes: deleting a listed first child
    // would renumber all the others, every time.
    while (UT_Node* child = m_firstChild) {
        m_firstChild = child->m_next;
        if (m_firstChild)
            m_firstChild->m_previous = nullptr;
        // With these cleared, the child's destructor has no list to mend and renumbers nothing.
        child->m_parent = child->m_next = nullptr;
        delete child;
    }
}

UT_Node* UT_Node::GetRootnode()
{
    return const_cast<UT_Node*>(static_cast<const UT_Node*>(this)->GetRootnode());
}

const UT_Node* UT_Node::GetRootnode() const
{
    const UT_Node* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

UT_Node* UT_Node::GetLastNext()
{
    return const_cast<UT_Node*>(static_cast<const UT_Node*>(this)->GetLastNext());
}

const UT_Node* UT_Node::GetLastNext() const
{
    const UT_Node* node = this;
    while (node->m_next)
        node = node->m_next;
    return node;
}

UT_Node* UT_Node::GetLastChild()
{
    return const_cast<UT_Node*>(static_cast<const UT_Node*>(this)->GetLastChild());
}

const UT_Node* UT_Node::GetLastChild() const
{
    return m_firstChild ? m_firstChild->GetLastNext() : nullptr;
}

UT_Node* UT_Node::GetChildAt(unsigned index)
{
    return const_cast<UT_Node*>(static_cast<const UT_Node*>(this)->GetChildAt(index));
}

const UT_Node* UT_Node::GetChildAt(unsigned index) const
{
    const UT_Node* child = m_firstChild;
    for (; child && index > 0; --index)
        child = child->m_next;
    return child;
}

unsigned UT_Node::CountImmediateChildren() const
{
    unsigned count = 0;
    for (const UT_Node* child = m_firstChild; child; child = child->m_next)
        ++count;
    return count;
}

UT_Node* UT_Node::GetNextLeaf()
{
    return const_cast<UT_Node*>(static_cast<const UT_Node*>(this)->GetNextLeaf());
}

const UT_Node* UT_Node::GetNextLeaf() const
{
    const UT_Node* node = this;
    // A node with children skips the climb: its next leaf is the first one inside its own subtree.
    // A leaf climbs until a node on the way up has a next sibling; running out of parents means it
    // was the last leaf.
    if (!node->m_firstChild) {
        while (node && !node->m_next)
            node = node->m_parent;
        if (!node)
            return nullptr;
        node = node->m_next;
    }
    while (node->m_firstChild)
        node = node->m_firstChild;
    return node;
}

UT_Node* UT_Node::GetPreviousLeaf()
{
    return const_cast<UT_Node*>(static_cast<const UT_Node*>(this)->GetPreviousLeaf());
}

const UT_Node* UT_Node::GetPreviousLeaf() const
{
    const UT_Node* node = this;
    // The mirror of GetNextLeaf: a node with children yields the last leaf of its own subtree.
    if (!node->m_firstChild) {
        while (node && !node->m_previous)
            node = node->m_parent;
        if (!node)
            return nullptr;
        node = node->m_previous;
    }
    while (const UT_Node* last = node->GetLastChild())
        node = last;
    return node;
}
