#pragma once
// Names a node by the path of sibling indexes from the root (the root's own
// index first), so that the node can be found again in another copy of the same
// tree. Positions sort lexicographically, a prefix before its extensions.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

class UT_Node;

class UT_NodePosition
{
public:
    UT_NodePosition() = default;
    // Empty for null.
    explicit UT_NodePosition(const UT_Node* node);
    // A position of one level.
    explicit UT_NodePosition(int first) : m_levels{static_cast<std::uint32_t>(first)} {}

    void Set(const UT_Node& node);
    void Append(unsigned index) { m_levels.push_back(index); }

    // The node at this position in the tree of the given root, or null.
    UT_Node* GetNode(UT_Node& root);
    const UT_Node* GetNode(const UT_Node& root) const;

    // The number of leading levels both positions share.
    std::size_t EqualityLevel(const UT_NodePosition& other) const;

    std::size_t size() const { return m_levels.size(); }
    bool empty() const { return m_levels.empty(); }
    std::uint32_t operator[](std::size_t level) const { return m_levels[level]; }
    auto begin() const { return m_levels.begin(); }
    auto end() const { return m_levels.end(); }

    friend bool operator==(const UT_NodePosition&, const UT_NodePosition&) = default;
    friend auto operator<=>(const UT_NodePosition& a, const UT_NodePosition& b)
    {
        return a.m_levels <=> b.m_levels;
    }

private:
    std::vector<std::uint32_t> m_levels;
};
