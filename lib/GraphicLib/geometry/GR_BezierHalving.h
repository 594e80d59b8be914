#pragma once
// The pieces one curve is halved into by the subdivision rule of the curve
// queries, made on first use and kept. A curve met by many others (a segment
// of a path crossed with every segment of another) is then split once rather
// than once per meeting; the pieces are the very ones a fresh split makes, so
// results do not change.

#include "GR_Bezier2d.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

class GR_BezierHalving
{
public:
    // The corners of a node's box, all the search reads of most nodes it
    // meets. Whether a side is closed matters only where two sides touch;
    // the node's curve knows it then.
    struct Corners
    {
        double lo[2]; // x, y
        double hi[2];
    };
    // What the search reads of a node the rule does not halve when it meets
    // another such node: its chord and the parameters of the chord's ends.
    struct Tip
    {
        GR_Segment2d chord;
        double from;
        double to;
    };

    // A piece of a larger curve halves only while its box is smaller than
    // its parent's, whose perimeter is given.
    explicit GR_BezierHalving(GR_Bezier2d const& curve,
                              double parentPerimeter = std::numeric_limits<double>::infinity());
    // As above, adding every node made to the tally, so that a keeper of
    // many halvings knows their size without visiting them.
    GR_BezierHalving(GR_Bezier2d const& curve, std::size_t& nodeTally);

    // About the bytes one node takes: its curve, its corners and its links.
    static constexpr std::size_t NodeBytes =
        sizeof(GR_Bezier2d) + sizeof(Corners) + 3 * sizeof(int) + sizeof(Tip);

    // Node 0 is the whole curve. Curves stay in place while the halving lives.
    GR_Bezier2d const& GetCurve(int node) const
    {
        return node == 0 ? m_root : m_pieces[(node - 1) / PieceBlock][(node - 1) % PieceBlock];
    }
    Corners const& GetCorners(int node) const { return m_corners[(node + 1) / 2].node[(node + 1) % 2]; }
    // Whether the rule halves the node: a large curve whose box shrank from
    // its parent's (a piece that no longer shrinks is taken as a leaf).
    bool IsSplittable(int node) const { return m_links[node].splittable; }
    // The tip of a node the rule does not halve; null for the others.
    Tip const* GetTip(int node) const
    {
        int const tip = m_links[node].tip;
        return tip >= 0 ? &m_tips[static_cast<std::size_t>(tip)] : nullptr;
    }
    // Whether every side of the node's box is closed: then boxes touching
    // at a side meet.
    bool IsClosed(int node) const { return m_links[node].closed; }
    // The first of the node's two halves (the second follows it), made on
    // first call; only for a splittable node.
    int GetHalves(int node)
    {
        int const halves = m_links[node].halves;
        return halves != Unmade ? halves : MakeHalves(node);
    }

    // All crossings with other's curve, as GR_Bezier2d::GetIntersections
    // finds them (same records, same order, same halving budget).
    int GetIntersections(GR_BezierHalving& other, std::vector<GR_Segment2d::Intersection>& out);

private:
    static constexpr int Unmade = -1;
    static constexpr int PieceBlock = 32;

    // The two halves of a node lie in one cache line: node n is in pair
    // (n + 1) / 2, the root alone in pair 0.
    struct alignas(64) CornerPair
    {
        Corners node[2];
    };
    struct Link
    {
        int halves = Unmade;
        int tip = -1;
        bool splittable = false;
        bool closed = false;
    };

    void Add(GR_Bezier2d const& curve, double parentPerimeter);
    int MakeHalves(int node);

    GR_Bezier2d m_root;
    // Halves in blocks that never move, so that no curve is copied as the
    // halving grows.
    std::vector<std::unique_ptr<GR_Bezier2d[]>> m_pieces;
    std::vector<CornerPair> m_corners;
    std::vector<Link> m_links;
    std::vector<Tip> m_tips;
    std::size_t* m_tally = nullptr;
};
