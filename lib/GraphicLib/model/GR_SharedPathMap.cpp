/*
 * Finds, adds and removes paths by their geometry and keeps, for each, the strokes lying on it. A
 * path is hashed into a GR_PathKey; the upper half of the hash is the tag that picks a bucket, and
 * the bucket names a slot whose pointer leads to the entry. Entries sit in blocks that do not
 * move, so growing the slots or the index leaves their addresses valid. An erased entry's place
 * joins a free chain that NewPlace uses up before making another. Adding makes room first, because
 * a failed search ends only at an empty bucket.
 */
#include "GR_SharedPathMap.h"

#include "GR_VectorStroke.h"

#include <algorithm>
#include <bit>
#include <new>

bool GR_StrokeSerialLess::operator()(GR_VectorStroke const* a, GR_VectorStroke const* b) const
{
    return GR_VectorStroke::SerialLess()(a, b);
}

void GR_SharingStrokes::insert(GR_VectorStroke* stroke)
{
    if (!m_one && m_more.empty()) {
        m_one = stroke;
    } else if (m_one) {
        if (m_one == stroke)
            return;
        m_more = {m_one, stroke};
        m_one = nullptr;
    } else {
        m_more.insert(stroke);
    }
}

void GR_SharingStrokes::erase(GR_VectorStroke* stroke)
{
    if (m_one) {
        if (m_one == stroke)
            m_one = nullptr;
        return;
    }
    auto const at = m_more.find(stroke);
    // The set compares creation order, so find could return another pointer of equal rank; only
    // the very stroke asked for is removed.
    if (at == m_more.end() || *at != stroke)
        return;
    m_more.erase(at);
    if (m_more.size() == 1) {
        // Back to the single form, which begin and end choose by m_more being empty. The pointer
        // is read before clear destroys the node holding it.
        m_one = *m_more.begin();
        m_more.clear();
    }
}

namespace {
// A point's two coordinates as one word. Adding zero makes a negative zero
// positive: points equal as floats hash alike.
std::uint64_t PointBits(GR_BezierPath2d::Point const& p)
{
    // x takes the high half and y the low: (1, -0) gives 0x3F800000 and 0, hence
    // 0x3F80000000000000, the same word as for (1, 0).
    return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(p.x + 0.0f)) << 32 |
           std::bit_cast<std::uint32_t>(p.y + 0.0f);
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v, std::uint64_t factor)
{
    h = (h ^ v) * factor;
    return h ^ (h >> 29);
}
} // namespace

GR_PathKey::GR_PathKey(GR_BezierPath2d const& path)
{
    std::vector<GR_BezierPath2d::Point> const& points = path.GetPoints();
    std::uint64_t even =
        0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(points.size()) << 20) ^ path.GetNumSegments();
    std::uint64_t odd = 0x2545F4914F6CDD1Dull;
    // Two chains, even and odd points, so that one multiplication waits
    // for the other only every second point.
    std::size_t i = 0;
    for (; i + 2 <= points.size(); i += 2) {
        even = Mix(even, PointBits(points[i]), 0xBF58476D1CE4E5B9ull);
        odd = Mix(odd, PointBits(points[i + 1]), 0x94D049BB133111EBull);
    }
    // The last point of an odd count is mixed in here: of five points the even chain takes 0, 2
    // and 4, the odd chain 1 and 3.
    if (i < points.size())
        even = Mix(even, PointBits(points[i]), 0xBF58476D1CE4E5B9ull);
    std::uint64_t h = even ^ (odd << 31 | odd >> 33);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    hash = h;
}

bool GR_PathKey::Same(GR_BezierPath2d const& a, GR_BezierPath2d const& b)
{
    if (&a == &b)
        return true;
    if (a.GetNumPoints() != b.GetNumPoints())
        return false;
    // As many points of one uniform degree make as many segments of it.
    bool const sameLayout = a.GetUniformDegree() != 0 && a.GetUniformDegree() == b.GetUniformDegree();
    unsigned int const segments = a.GetNumSegments();
    if (!sameLayout && segments != b.GetNumSegments())
        return false;
    // Whatever this comparison calls equal must also hash alike, or one geometry could get two
    // entries.
    if (!(a.GetPoints() == b.GetPoints()))
        return false;
    if (sameLayout)
        return true;
    for (unsigned int k = 0; k < segments; ++k)
        if (a.GetDegree(k) != b.GetDegree(k))
            return false;
    return true;
}

GR_SharedPathMap::const_iterator GR_SharedPathMap::find(GR_PathProbe const& probe) const
{
    if (m_buckets.empty())
        return end();
    std::uint32_t const tag = Tag(probe.key.hash);
    std::size_t const mask = m_buckets.size() - 1;
    // The search starts at the tag's low bits and wraps at the end of the index. A miss needs an
    // empty bucket to stop at, which the three-quarters limit guarantees.
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        Bucket const& bucket = m_buckets[i];
        if (bucket.slot == 0)
            return end();
        if (bucket.tag != tag)
            continue;
        GR_SharedPath const* entry = m_slots[bucket.slot - 1].entry;
        if (entry->key.hash == probe.key.hash && GR_PathKey::Same(entry->path, probe.path))
            return {this, bucket.slot - 1};
    }
}

GR_SharedPath const& GR_SharedPathMap::Add(GR_BezierPath2d& path, GR_PathKey const& key)
{
    MakeRoomForOne();
    std::size_t const mask = m_buckets.size() - 1;
    std::size_t i = Tag(key.hash) & mask;
    while (m_buckets[i].slot != 0)
        i = (i + 1) & mask;
    return AddAt(i, path, key);
}

GR_SharedPath const& GR_SharedPathMap::FindOrAdd(GR_PathProbe const& probe, GR_BezierPath2d& path)
{
    // Room first, so that the empty bucket ending the search can take the
    // new entry.
    MakeRoomForOne();
    std::uint32_t const tag = Tag(probe.key.hash);
    std::size_t const mask = m_buckets.size() - 1;
    std::size_t i = tag & mask;
    for (; m_buckets[i].slot != 0; i = (i + 1) & mask) {
        Bucket const& bucket = m_buckets[i];
        if (bucket.tag != tag)
            continue;
        GR_SharedPath const* entry = m_slots[bucket.slot - 1].entry;
        if (entry->key.hash == probe.key.hash && GR_PathKey::Same(entry->path, probe.path))
            return *entry;
    }
    // The probe refers to the same path object, so its path is empty after this call; its key
    // stays valid.
    return AddAt(i, path, probe.key);
}

GR_SharedPath const& GR_SharedPathMap::AddAt(std::size_t bucket, GR_BezierPath2d& path, GR_PathKey const& key)
{
    std::uint32_t const slot = NewPlace();
    // A reused slot still holds the address of its storage, though the entry there was destroyed;
    // the new one is built at that address.
    auto* entry = new (static_cast<void*>(m_slots[slot].entry)) GR_SharedPath(path, key);
    m_slots[slot].entry = entry;
    m_slots[slot].live = true;
    ++m_size;
    m_buckets[bucket] = {Tag(key.hash), slot + 1};
    return *entry;
}

void GR_SharedPathMap::erase(GR_SharedPath const& entry)
{
    std::size_t const mask = m_buckets.size() - 1;
    std::size_t hole = Tag(entry.key.hash) & mask;
    // Entries are told apart by address here, not by geometry. The entry must be live in this map,
    // since nothing else ends the search.
    while (m_buckets[hole].slot == 0 || m_slots[m_buckets[hole].slot - 1].entry != &entry)
        hole = (hole + 1) & mask;
    std::uint32_t const slot = m_buckets[hole].slot - 1;
    // Entries after the hole that may sit there move back, so that no probe
    // stops short of them.
    for (std::size_t j = (hole + 1) & mask; m_buckets[j].slot != 0; j = (j + 1) & mask) {
        std::size_t const home = m_buckets[j].tag & mask;
        // An entry moves unless its home lies after the hole. With mask 15, hole 5 and j 7, home 5
        // gives 2 >= 2 and moves; home 6 gives 1 >= 2 and stays, as a probe starting at 6 does not
        // pass 5 on its way.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            m_buckets[hole] = m_buckets[j];
            hole = j;
        }
    }
    m_buckets[hole] = {};
    Slot& place = m_slots[slot];
    place.entry->~GR_SharedPath();
    place.live = false;
    place.nextFree = m_firstFree;
    m_firstFree = slot + 1;
    --m_size;
}

void GR_SharedPathMap::ReleaseStorage()
{
    // Swapping with empty vectors gives up their capacity too, which clear would keep. m_firstFree
    // must return to 0 with them, or NewPlace would look up a slot that is gone.
    std::vector<Slot>().swap(m_slots);
    std::vector<std::unique_ptr<Storage[]>>().swap(m_blocks);
    std::vector<Bucket>().swap(m_buckets);
    m_blockUsed = m_blockSize = 0;
    m_firstFree = 0;
    m_size = 0;
}

std::size_t GR_SharedPathMap::NextLive(std::size_t index) const
{
    while (index < m_slots.size() && !m_slots[index].live)
        ++index;
    return index;
}

void GR_SharedPathMap::reserve(std::size_t entries)
{
    std::size_t buckets = std::max<std::size_t>(m_buckets.size(), 16);
    // For 100 entries, 16 buckets double up to 256, because 128 would hold only 96 at three
    // quarters.
    while (4 * entries > 3 * buckets)
        buckets *= 2;
    if (buckets != m_buckets.size())
        Rehash(buckets);
    // Readers reserve layer after layer: grow by doubling still.
    if (entries > m_slots.capacity())
        m_slots.reserve(std::max(entries, 2 * m_slots.capacity()));
}

void GR_SharedPathMap::Rehash(std::size_t count)
{
    std::vector<Bucket> buckets(count);
    std::size_t const mask = buckets.size() - 1;
    for (Bucket const& bucket : m_buckets) {
        if (bucket.slot == 0)
            continue;
        // The tag kept in the bucket is enough to place it again, so no entry is read, and slots
        // keep their numbers.
        std::size_t i = bucket.tag & mask;
        while (buckets[i].slot != 0)
            i = (i + 1) & mask;
        buckets[i] = bucket;
    }
    m_buckets = std::move(buckets);
}

std::uint32_t GR_SharedPathMap::NewPlace()
{
    if (m_firstFree != 0) {
        std::uint32_t const slot = m_firstFree - 1;
        m_firstFree = m_slots[slot].nextFree;
        return slot;
    }
    if (m_blockUsed == m_blockSize) {
        // Blocks double up to a bound: small drawings stay small, and no
        // block is large enough for the allocator to map it on its own.
        std::size_t const size = m_blockSize == 0 ? 8 : std::min<std::size_t>(2 * m_blockSize, 256);
        m_blocks.emplace_back(new Storage[size]);
        m_blockSize = size;
        m_blockUsed = 0;
    }
    auto* place = reinterpret_cast<GR_SharedPath*>(&m_blocks.back()[m_blockUsed++]);
    m_slots.push_back({place, false, 0});
    return static_cast<std::uint32_t>(m_slots.size() - 1);
}
