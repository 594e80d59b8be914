#pragma once
// The pieces one curve is halved into by the subdivision rule of the curve
// queries, made on first use and kept. A curve met by many others (a segment
// of a path crossed with every segment of another) is then split once rather
// than once per meeting; the pieces are the very ones a fresh split makes, so
// results do not change.

#include "GR_Bezier2d.h"
#include "GR_Segment2d.h"

#include <cstddef>
#include <cstdint>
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

    // What a search reads of a piece it does not split: its chord and the
    // parameters of its ends on the whole curve.
    struct Leaf
    {
        explicit Leaf(GR_Bezier2d const& c)
            : chord(c.GetChord()), from(c.GetFromParameter()), to(c.GetToParameter())
        {
        }
        GR_Segment2d chord;
        double from;
        double to;
    };

    // Node 0 is the whole curve. A reference lasts until the next GetHalves.
    GR_Bezier2d const& GetCurve(int node) const { return m_curves[node]; }
    Leaf const& GetLeaf(int node) const { return m_leaves[node]; }
    // Whether the boxes of two nodes meet (GR_Box2d::IsIntersecting).
    bool IsMeeting(int node, GR_BezierHalving const& other, int otherNode) const
    {
        return m_nodes[node].IsMeeting(other.m_nodes[otherNode]);
    }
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
    // only to split them and the leaves: the box in 40 bytes, so that the
    // walk stays in fewer cache lines.
    struct Node
    {
        Node(GR_Bezier2d const& c, double parentPerimeter);
        // GR_Box2d::IsIntersecting over the same values.
        bool IsMeeting(Node const& o) const
        {
            if (empty || o.empty)
                return false;
            auto overlap = [](double lo, bool loClosed, double hi, bool hiClosed) {
                return lo < hi || (lo == hi && loClosed && hiClosed);
            };
            return overlap(minX, Closed(MinXBit), o.maxX, o.Closed(MaxXBit)) &&
                   overlap(o.minX, o.Closed(MinXBit), maxX, Closed(MaxXBit)) &&
                   overlap(minY, Closed(MinYBit), o.maxY, o.Closed(MaxYBit)) &&
                   overlap(o.minY, o.Closed(MinYBit), maxY, Closed(MaxYBit));
        }
        bool Closed(std::uint8_t bit) const { return (closedSides & bit) != 0; }

        static constexpr std::uint8_t MinXBit = 1, MinYBit = 2, MaxXBit = 4, MaxYBit = 8;
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
        bool empty = true;
        std::uint8_t closedSides = 0;
        bool splittable;
        int halves = Unmade;
    };

public:
    // About the bytes one node takes: its curve, its box, its leaf and its links.
    static constexpr std::size_t NodeBytes = sizeof(GR_Bezier2d) + sizeof(Node) + sizeof(Leaf);

private:
    void Add(GR_Bezier2d const& curve, double parentPerimeter);

    std::vector<Node> m_nodes;
    std::vector<GR_Bezier2d> m_curves;
    std::vector<Leaf> m_leaves;
    std::size_t* m_tally = nullptr;
};
