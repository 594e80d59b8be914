#pragma once
// A generic tree node (the layer trees of drawings are built of its
// subclasses). A node owns its children; each keeps its index among its
// siblings up to date through every insertion and removal.

#include <cstdint>

class UT_Node
{
public:
    UT_Node() = default;
    // A copy starts detached: links belong to the tree, not to the node's value.
    UT_Node(const UT_Node&) {}
    UT_Node& operator=(const UT_Node&) { return *this; }
    // Detaches the node from its tree, then destroys its subtree.
    virtual ~UT_Node();

    // Insertions take a detached node (no parent, no siblings); they do not check this.
    void AppendChild(UT_Node& node);
    void PreAppendChild(UT_Node& node);
    void AddAfter(UT_Node& node);
    // This node must have a parent.
    void AddBefore(UT_Node& node);

    // Unlinks the node from its parent and siblings; its subtree stays with it.
    void DetachFromGraph();
    void DeleteChildren();

    UT_Node* GetParent() { return m_parent; }
    const UT_Node* GetParent() const { return m_parent; }
    UT_Node* GetFirstChild() { return m_firstChild; }
    const UT_Node* GetFirstChild() const { return m_firstChild; }
    UT_Node* GetNext() { return m_next; }
    const UT_Node* GetNext() const { return m_next; }
    UT_Node* GetPrevious() { return m_previous; }
    const UT_Node* GetPrevious() const { return m_previous; }
    std::uint32_t GetIndex() const { return m_index; }

    UT_Node* GetRootnode();
    const UT_Node* GetRootnode() const;
    // The last of the node's following siblings, or the node itself.
    UT_Node* GetLastNext();
    const UT_Node* GetLastNext() const;
    UT_Node* GetLastChild();
    const UT_Node* GetLastChild() const;
    // Null when there are fewer children.
    UT_Node* GetChildAt(unsigned index);
    const UT_Node* GetChildAt(unsigned index) const;
    unsigned CountImmediateChildren() const;

    // The next and previous leaves in depth-first order; null past either end.
    UT_Node* GetNextLeaf();
    const UT_Node* GetNextLeaf() const;
    UT_Node* GetPreviousLeaf();
    const UT_Node* GetPreviousLeaf() const;

private:
    // Renumbers from `from` to the last of its siblings.
    static void Renumber(UT_Node* from);

    UT_Node* m_parent = nullptr;
    UT_Node* m_firstChild = nullptr;
    UT_Node* m_next = nullptr;
    UT_Node* m_previous = nullptr;
    std::uint32_t m_index = 0;
};
