#pragma once
// The path registry of a drawing: each stroke path once, with the strokes
// lying on it. Entries stay where they are made (strokes point at them) and
// are found by a hash of their points, so that finding a path reads one
// entry, not a chain of them.

#include "GR_BezierPath2d.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

class GR_VectorStroke;

// Order of strokes by creation (GR_VectorStroke::SerialLess): never by address.
struct GR_StrokeSerialLess
{
    bool operator()(GR_VectorStroke const* a, GR_VectorStroke const* b) const;
};

// The strokes lying on one registered path, earliest made first. Most paths
// carry one stroke, held in place; two or more go to a set.
class GR_SharingStrokes
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GR_VectorStroke*;
        using difference_type = std::ptrdiff_t;
        using pointer = GR_VectorStroke* const*;
        using reference = GR_VectorStroke* const&;

        const_iterator() = default;
        reference operator*() const { return m_single ? *m_single : *m_node; }
        const_iterator& operator++()
        {
            if (m_single)
                ++m_single;
            else
                ++m_node;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const_iterator const& other) const = default;

    private:
        friend class GR_SharingStrokes;
        using NodeIterator = std::set<GR_VectorStroke*, GR_StrokeSerialLess>::const_iterator;
        const_iterator(GR_VectorStroke* const* single, NodeIterator node) : m_single(single), m_node(node) {}
        GR_VectorStroke* const* m_single = nullptr;
        NodeIterator m_node{};
    };

    const_iterator begin() const
    {
        return m_more.empty() ? const_iterator(&m_one, {}) : const_iterator(nullptr, m_more.begin());
    }
    const_iterator end() const
    {
        return m_more.empty() ? const_iterator(&m_one + (m_one ? 1 : 0), {})
                              : const_iterator(nullptr, m_more.end());
    }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    bool empty() const { return !m_one && m_more.empty(); }
    std::size_t size() const { return m_more.empty() ? (m_one ? 1u : 0u) : m_more.size(); }
    void insert(GR_VectorStroke* stroke);
    void erase(GR_VectorStroke* stroke);

private:
    // The only stroke while there is one; null otherwise.
    GR_VectorStroke* m_one = nullptr;
    // Every stroke from two on.
    std::set<GR_VectorStroke*, GR_StrokeSerialLess> m_more;
};

// What the registry knows of a path before reading its points: a hash of the
// points and the segment count, equal for paths of the same geometry.
struct GR_PathKey
{
    explicit GR_PathKey(GR_BezierPath2d const& path);
    std::uint64_t hash = 0;

    // The same geometry: point counts, segment counts, the points as stored
    // (a zero's sign aside) and segment degrees, whatever the layout.
    static bool Same(GR_BezierPath2d const& a, GR_BezierPath2d const& b);
};

// A registry entry: the path itself and the strokes lying on it.
struct GR_SharedPath
{
    // Takes the contents of the given path, which is left empty.
    GR_SharedPath(GR_BezierPath2d& from, GR_PathKey const& k) : key(k) { path.Swap(from); }
    GR_PathKey key;
    GR_BezierPath2d path;
    mutable GR_SharingStrokes strokes;
};

// A path searched for in the registry, with its key.
struct GR_PathProbe
{
    explicit GR_PathProbe(GR_BezierPath2d const& p) : key(p), path(p) {}
    GR_PathKey key;
    GR_BezierPath2d const& path;
};

class GR_SharedPathMap
{
public:
    // Entries in the order of their places: a freed place is taken again by
    // the next new entry.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GR_SharedPath;
        using difference_type = std::ptrdiff_t;
        using pointer = GR_SharedPath const*;
        using reference = GR_SharedPath const&;

        const_iterator() = default;
        reference operator*() const { return *m_map->m_slots[m_index].entry; }
        pointer operator->() const { return m_map->m_slots[m_index].entry; }
        const_iterator& operator++()
        {
            m_index = m_map->NextLive(m_index + 1);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const_iterator const& other) const { return m_index == other.m_index; }

    private:
        friend class GR_SharedPathMap;
        const_iterator(GR_SharedPathMap const* map, std::size_t index) : m_map(map), m_index(index) {}
        GR_SharedPathMap const* m_map = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = const_iterator;

    GR_SharedPathMap() = default;
    GR_SharedPathMap(GR_SharedPathMap const&) = delete;
    GR_SharedPathMap& operator=(GR_SharedPathMap const&) = delete;
    ~GR_SharedPathMap() { clear(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const_iterator begin() const { return {this, NextLive(0)}; }
    const_iterator end() const { return {this, m_slots.size()}; }
    // The entry of the path equal to the probe's, or end().
    const_iterator find(GR_PathProbe const& probe) const;
    // A new entry for a path the registry does not hold yet, with its key:
    // the entry takes the path's contents.
    GR_SharedPath const& Add(GR_BezierPath2d& path, GR_PathKey const& key);
    // The entry of the path equal to the probe's, else a new entry taking
    // the contents of the probe's path, given again as path: one search
    // for both.
    GR_SharedPath const& FindOrAdd(GR_PathProbe const& probe, GR_BezierPath2d& path);
    void erase(GR_SharedPath const& entry);
    void clear()
    {
        clear([](GR_SharedPath const&) {});
    }
    // As above, showing each entry to visit just before it goes, in one
    // sweep.
    template <class Visit> void clear(Visit&& visit)
    {
        // In the order the places were made, which is about the order the
        // paths' points were allocated.
        for (Slot& place : m_slots) {
            if (!place.live)
                continue;
            visit(static_cast<GR_SharedPath const&>(*place.entry));
            place.entry->~GR_SharedPath();
            place.live = false;
        }
        ReleaseStorage();
    }
    // Room for this many entries without growing the index.
    void reserve(std::size_t entries);

private:
    // A place for one entry. Freed places are chained by nextFree (slot
    // plus one, 0 ending the chain) and kept for the next new entry.
    struct Slot
    {
        GR_SharedPath* entry = nullptr;
        bool live = false;
        std::uint32_t nextFree = 0;
    };
    // One place of the index: the entry's slot plus one (0 for none) and the
    // high half of its hash, compared before the entry is read.
    struct Bucket
    {
        std::uint32_t tag = 0;
        std::uint32_t slot = 0;
    };
    struct alignas(GR_SharedPath) Storage
    {
        unsigned char bytes[sizeof(GR_SharedPath)];
    };

    std::size_t NextLive(std::size_t index) const;
    // Frees every place and the index; no entry may be live.
    void ReleaseStorage();
    std::size_t Home(std::uint64_t hash) const
    {
        return static_cast<std::size_t>(hash) & (m_buckets.size() - 1);
    }
    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    // The index over this many buckets, a power of two.
    void Rehash(std::size_t buckets);
    // The slot of a place for a new entry (not made yet).
    std::uint32_t NewPlace();
    // A new entry in a new place, listed in the given empty bucket.
    GR_SharedPath const& AddAt(std::size_t bucket, GR_BezierPath2d& path, GR_PathKey const& key);
    // At most three quarters full, so that probes stay short.
    void MakeRoomForOne()
    {
        if (4 * (m_size + 1) > 3 * m_buckets.size())
            Rehash(m_buckets.empty() ? 16 : 2 * m_buckets.size());
    }

    // Places in the order they were made.
    std::vector<Slot> m_slots;
    std::uint32_t m_firstFree = 0;
    // The storage of the places, in blocks that double in size.
    std::vector<std::unique_ptr<Storage[]>> m_blocks;
    std::size_t m_blockUsed = 0;
    std::size_t m_blockSize = 0;
    // Open addressing over a power of two of buckets, linear probing.
    std::vector<Bucket> m_buckets;
    std::size_t m_size = 0;
};
