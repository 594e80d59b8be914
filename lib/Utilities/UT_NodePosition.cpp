/*
 * Turns a node into its path of sibling indexes and walks such a path back down. Only indexes are
 * kept, so inserting or removing earlier siblings can make a path lead elsewhere.
 */
#include "UT_NodePosition.h"

#include "UT_Node.h"

#include <algorithm>

UT_NodePosition::UT_NodePosition(const UT_Node* node)
{
    if (node)
        Set(*node);
}

void UT_NodePosition::Set(const UT_Node& node)
{
    m_levels.clear();
    // Collected from the node upwards, hence the reversal after the loop.
    for (const UT_Node* n = &node; n; n = n->GetParent())
        m_levels.push_back(n->GetIndex());
    std::reverse(m_levels.begin(), m_levels.end());
}

UT_Node* UT_NodePosition::GetNode(UT_Node& root)
{
    return const_cast<UT_Node*>(static_cast<const UT_NodePosition*>(this)->GetNode(root));
}

const UT_Node* UT_NodePosition::GetNode(const UT_Node& root) const
{
    const UT_Node* node = nullptr;
    for (std::size_t level = 0; level < m_levels.size(); ++level) {
        // Path {0, 2, 1} leads to the root, its third child and that child's second child; an
        // empty path gives null.
        node = level == 0 ? &root : node->GetFirstChild();
        for (std::uint32_t step = 0; node && step < m_levels[level]; ++step)
            node = node->GetNext();
        if (!node)
            return nullptr;
    }
    return node;
}

std::size_t UT_NodePosition::EqualityLevel(const UT_NodePosition& other) const
{
    const auto mismatch =
        std::mismatch(m_levels.begin(), m_levels.end(), other.m_levels.begin(), other.m_levels.end());
    // {0, 2, 1} against {0, 2, 4} gives 2.
    return static_cast<std::size_t>(mismatch.first - m_levels.begin());
}
