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
#include <new>
#include <vector>

class GR_BezierHalving
{
public:
    // The corners of a node's box, all the search reads of most nodes it
    // meets. Whether a side is closed matters only where two sides touch.
    struct Corners
    {
        double lo[2]; // x, y
        double hi[2];
    };

    // A piece of a larger curve halves only while its box is smaller than
    // its parent's, whose perimeter is given.
    explicit GR_BezierHalving(GR_Bezier2d const& curve,
                              double parentPerimeter = std::numeric_limits<double>::infinity());
    // As above, adding every node made to the tally, so that a keeper of
    // many halvings knows their size without visiting them.
    GR_BezierHalving(GR_Bezier2d const& curve, std::size_t& nodeTally);

    // About the bytes one node takes: its corners, its links, and for about
    // half the nodes (those halved) its curve.
    static constexpr std::size_t NodeBytes = sizeof(Corners) + 3 * sizeof(int) + sizeof(GR_Bezier2d) / 2;

    // Node 0 is the whole curve, whose parameters run from..to.
    double GetFromParameter() const { return m_from; }
    double GetToParameter() const { return m_to; }
    Corners const& GetCorners(int node) const { return m_corners[static_cast<std::size_t>(node) + 1]; }
    // The node's box, sides and all.
    GR_Box2d GetBox(int node) const;
    // Whether every side of the node's box is closed: then boxes touching
    // at a side meet.
    bool IsClosed(int node) const { return m_links[node].closedSides == AllSides; }
    // Whether every side of both halves' boxes is closed; only once made.
    bool AreHalvesClosed(int node) const { return m_links[node].halvesClosed; }
    // Whether the rule halves the node: a large curve whose box shrank from
    // its parent's (a piece that no longer shrinks is taken as a leaf).
    bool IsSplittable(int node) const { return m_links[node].splittable; }
    // The segment a node stands for at a leaf of the search: the chord of
    // its curve. Most small pieces run between opposite corners of their
    // box, and their chord is read from the corners.
    GR_Segment2d GetChord(int node) const
    {
        unsigned const c = m_links[node].cornerChord;
        if (c == 0)
            return GetKeptChord(node);
        Corners const& k = GetCorners(node);
        int const sx = c >> 1 & 1, sy = c >> 2 & 1;
        return {GR_Point2d(sx ? k.hi[0] : k.lo[0], sy ? k.hi[1] : k.lo[1]),
                c >> 3 & 1 ? GR_Constants::Closed : GR_Constants::Open,
                GR_Point2d(sx ? k.lo[0] : k.hi[0], sy ? k.lo[1] : k.hi[1]),
                c >> 4 & 1 ? GR_Constants::Closed : GR_Constants::Open};
    }
    // The first of the node's two halves (the second follows it), made on
    // first call; only for a splittable node.
    int GetHalves(int node)
    {
        int const halves = m_links[node].halves;
        return halves != Unmade ? halves : MakeHalves(node);
    }

    // Asks the memory for what a search reads next of a node whose box met
    // another: its halves' corners when made, or its kept chord.
    void Prefetch(int node) const
    {
        Link const& link = m_links[node];
        if (link.halves != Unmade)
            __builtin_prefetch(&GetCorners(link.halves));
        else if (!link.splittable && link.cornerChord == 0)
            __builtin_prefetch(&m_chords[static_cast<std::size_t>(link.item)]);
    }

    // All crossings with other's curve, as GR_Bezier2d::GetIntersections
    // finds them (same records, same order, same halving budget).
    int GetIntersections(GR_BezierHalving& other, std::vector<GR_Segment2d::Intersection>& out);

private:
    static constexpr int Unmade = -1;
    static constexpr int PieceBlock = 32;
    static constexpr unsigned AllSides = 15;

    // Storage on cache line boundaries.
    template <class T> struct LineAllocator
    {
        using value_type = T;
        static constexpr std::align_val_t Line{64};
        LineAllocator() = default;
        template <class U> LineAllocator(LineAllocator<U> const&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), Line)); }
        void deallocate(T* p, std::size_t) { ::operator delete(p, Line); }
        bool operator==(LineAllocator const&) const = default;
    };
    struct Link
    {
        int halves = Unmade;
        int item = -1;                 // its curve when splittable, else its kept chord if any
        unsigned char closedSides = 0; // bit per GR_Box2d::Side
        // Bit 0: the chord runs between opposite corners; 1, 2: it starts
        // at the high x, high y side; 3, 4: its start, its end closed.
        unsigned char cornerChord = 0;
        bool splittable = false;
        bool halvesClosed = false;
    };

    GR_Bezier2d const& GetCurve(int item) const { return m_curves[item / PieceBlock][item % PieceBlock]; }
    GR_Segment2d GetKeptChord(int node) const;
    void Add(GR_Bezier2d const& curve, double parentPerimeter);
    int MakeHalves(int node);

    // Only the nodes the rule halves keep their curves, in blocks that never
    // move, so that no curve is copied as the halving grows.
    std::vector<std::unique_ptr<GR_Bezier2d[]>> m_curves;
    int m_curveCount = 0;
    // Node n's corners at n + 1: the two halves of a node (odd and even
    // numbers from 1) share a cache line.
    std::vector<Corners, LineAllocator<Corners>> m_corners;
    std::vector<Link> m_links;
    std::vector<GR_Segment2d> m_chords;
    std::size_t* m_tally = nullptr;
    double m_from = 0.0;
    double m_to = 1.0;
};
