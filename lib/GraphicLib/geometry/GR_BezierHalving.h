#pragma once
// The pieces one curve is halved into by the subdivision rule of the curve
// queries, made on first use and kept. A curve met by many others (a segment
// of a path crossed with every segment of another) is then split once rather
// than once per meeting; the pieces are the very ones a fresh split makes, so
// results do not change.

#include "GR_Bezier2d.h"

#include <cstddef>
#include <limits>
#include <vector>

class GR_BezierHalving
{
public:
    // A piece of a larger curve halves only while its box is smaller than
    // its parent's, whose perimeter is given.
    explicit GR_BezierHalving(GR_Bezier2d const& curve,
                              double parentPerimeter = std::numeric_limits<double>::infinity());
    // As above, adding every node made to the tally, so that a keeper of
    // many halvings knows their size without visiting them.
    GR_BezierHalving(GR_Bezier2d const& curve, std::size_t& nodeTally);

    // About the bytes one node takes: its curve, its box and its links.
    static constexpr std::size_t NodeBytes = sizeof(GR_Bezier2d) + sizeof(GR_Box2d) + 2 * sizeof(int);

    // Node 0 is the whole curve. A reference lasts until the next GetHalves.
    GR_Bezier2d const& GetCurve(int node) const { return m_curves[node]; }
    GR_Box2d const& GetBox(int node) const { return m_nodes[node].box; }
    // Whether the rule halves the node: a large curve whose box shrank from
    // its parent's (a piece that no longer shrinks is taken as a leaf).
    bool IsSplittable(int node) const { return m_nodes[node].splittable; }
    // The first of the node's two halves (the second follows it), made on
    // first call; only for a splittable node.
    int GetHalves(int node);

    // All crossings with other's curve, as GR_Bezier2d::GetIntersections
    // finds them (same records, same order, same halving budget).
    int GetIntersections(GR_BezierHalving& other, std::vector<GR_Segment2d::Intersection>& out);

private:
    static constexpr int Unmade = -1;

    // What the search reads at every visit, apart from the curves it reads
    // only to split them or at the leaves: the walk stays in fewer cache lines.
    struct Node
    {
        Node(GR_Bezier2d const& c, double parentPerimeter);
        GR_Box2d box;
        bool splittable;
        int halves = Unmade;
    };

    void Add(GR_Bezier2d const& curve, double parentPerimeter);

    std::vector<Node> m_nodes;
    std::vector<GR_Bezier2d> m_curves;
    std::size_t* m_tally = nullptr;
};
