#pragma once
// The joints of one layer, found by their position through a hash index.
// Joints sit at fixed places in blocks the set owns (rings and callers hold
// them by pointer) and are never moved; a place freed is reused. Going
// through the set follows positions, x then y, as an ordered set would: the
// order is sorted on the first walk after a change. Emptying the set drops
// the blocks whole, in memory order.

#include "GR_Joint.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class GR_JointSet
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GR_Joint;
        using difference_type = std::ptrdiff_t;
        using pointer = GR_Joint const*;
        using reference = GR_Joint const&;

        const_iterator() = default;
        reference operator*() const { return **m_at; }
        pointer operator->() const { return *m_at; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_at;
            return old;
        }
        friend bool operator==(const_iterator const&, const_iterator const&) = default;

    private:
        friend class GR_JointSet;
        explicit const_iterator(std::vector<GR_Joint*>::const_iterator at) : m_at(at) {}
        std::vector<GR_Joint*>::const_iterator m_at;
    };
    using iterator = const_iterator;

    GR_JointSet() = default;
    GR_JointSet(GR_JointSet const&) = delete;
    GR_JointSet& operator=(GR_JointSet const&) = delete;
    ~GR_JointSet() { clear(); }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // By position, x then y. A change to the set ends a walk.
    const_iterator begin() const;
    const_iterator end() const;
    // The order of that walk, for walks over some of the joints.
    static bool PositionLess(GR_Joint const* a, GR_Joint const* b);

    // The joint at a point, or null.
    GR_Joint const* find(GR_Point2d const& p) const;
    // The joint at p, and whether it was made: a new joint has the end as its
    // first end, linked to nothing yet.
    std::pair<GR_Joint const*, bool> emplace(GR_VectorStroke* stroke,
                                             GR_StrokeAccess::StrokeExtremity extremity, GR_Point2d const& p);
    void erase(GR_Joint const* joint);
    void clear();

    // Puts ends not in any ring yet into the rings at their points, making
    // the joints missing: the ends at one point go in together, in the order
    // given, and each ring is sorted once.
    void InsertEnds(std::vector<std::pair<GR_Point2d, GR_StrokeAccess>> const& ends);

private:
    struct Bucket
    {
        GR_Joint* joint = nullptr;
        std::uint32_t hash = 0;
        // Scratch for InsertEnds: the bucket's group there, if that group
        // names this bucket.
        std::uint32_t group = 0;
    };

    // The bucket holding the joint at p, or the empty one where it would go.
    std::size_t Probe(GR_Point2d const& p, std::uint32_t hash) const;
    // Room for joints in all without growing the index.
    void Reserve(std::size_t joints);
    void Rehash(std::size_t buckets);
    // The bucket of the joint at p, made (with the end as first end) if missing.
    std::pair<std::size_t, bool> FindOrMake(GR_Point2d const& p, std::uint32_t hash,
                                            GR_StrokeAccess const& end);
    void SortOrder() const;
    GR_Joint* NewJoint(GR_StrokeAccess const& end, GR_Point2d const& p);
    void FreeJoint(GR_Joint* joint);

    // Every place made holds a joint, in use or empty (those in m_free).
    struct FreeBlock
    {
        void operator()(GR_Joint* joints) const { ::operator delete(joints); }
    };
    using Block = std::unique_ptr<GR_Joint, FreeBlock>;
    // Joints are made in place: all of every block but the last, and the
    // first m_blockUsed of that.
    std::vector<Block> m_blocks;
    std::size_t m_blockSize = 0;
    std::size_t m_blockUsed = 0;
    std::vector<GR_Joint*> m_free;
    // Open addressing, linear probing, at most half full; size a power of two.
    std::vector<Bucket> m_buckets;
    std::size_t m_count = 0;
    mutable std::vector<GR_Joint*> m_order;
    mutable bool m_ordered = true;
};
