#include "GR_JointSet.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>

namespace {
// A coordinate as the ordered set compared it: the zeros are one value.
std::uint64_t CoordinateBits(double v)
{
    return std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v);
}

bool SamePosition(GR_Point2d const& a, GR_Point2d const& b)
{
    return CoordinateBits(a.x) == CoordinateBits(b.x) && CoordinateBits(a.y) == CoordinateBits(b.y);
}

std::uint32_t PositionHash(GR_Point2d const& p)
{
    // Points on a coarse grid leave the low bits zero: mix them all down.
    std::uint64_t h = CoordinateBits(p.x) * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl(CoordinateBits(p.y) * 0xC2B2AE3D27D4EB4Full, 31);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// Orders coordinates as < does (the zeros as one), and any other bits too, so
// that the sort is sound whatever the values.
std::uint64_t OrderKey(double v)
{
    std::uint64_t const bits = CoordinateBits(v);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t(1) << 63);
}

// Blocks double from 16 joints to 1,024: small layers stay small, and no
// block is large enough for the heap to map it on its own.
std::size_t BlockSize(std::size_t block)
{
    return std::size_t(16) << std::min<std::size_t>(block, 6);
}

} // namespace

bool GR_JointSet::PositionLess(GR_Joint const* a, GR_Joint const* b)
{
    GR_Point2d const& p = a->GetJointPosition();
    GR_Point2d const& q = b->GetJointPosition();
    std::uint64_t const px = OrderKey(p.x);
    std::uint64_t const qx = OrderKey(q.x);
    return px < qx || (px == qx && OrderKey(p.y) < OrderKey(q.y));
}

GR_JointSet::const_iterator GR_JointSet::begin() const
{
    if (!m_ordered)
        SortOrder();
    return const_iterator(m_order.begin());
}

GR_JointSet::const_iterator GR_JointSet::end() const
{
    if (!m_ordered)
        SortOrder();
    return const_iterator(m_order.end());
}

void GR_JointSet::SortOrder() const
{
    m_order.clear();
    m_order.reserve(m_count);
    for (Bucket const& bucket : m_buckets)
        if (bucket.joint)
            m_order.push_back(bucket.joint);
    std::sort(m_order.begin(), m_order.end(), PositionLess);
    m_ordered = true;
}

std::size_t GR_JointSet::Probe(GR_Point2d const& p, std::uint32_t hash) const
{
    std::size_t const mask = m_buckets.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Bucket const& bucket = m_buckets[i];
        if (!bucket.joint || (bucket.hash == hash && SamePosition(bucket.joint->GetJointPosition(), p)))
            return i;
    }
}

GR_Joint const* GR_JointSet::find(GR_Point2d const& p) const
{
    if (m_count == 0)
        return nullptr;
    return m_buckets[Probe(p, PositionHash(p))].joint;
}

void GR_JointSet::Reserve(std::size_t joints)
{
    std::size_t buckets = m_buckets.empty() ? 16 : m_buckets.size();
    while (buckets < 2 * joints)
        buckets *= 2;
    if (buckets != m_buckets.size())
        Rehash(buckets);
}

void GR_JointSet::Rehash(std::size_t count)
{
    std::vector<Bucket> old(count);
    old.swap(m_buckets);
    std::size_t const mask = count - 1;
    for (Bucket const& bucket : old) {
        if (!bucket.joint)
            continue;
        std::size_t i = bucket.hash & mask;
        while (m_buckets[i].joint)
            i = (i + 1) & mask;
        m_buckets[i] = bucket;
    }
}

std::pair<std::size_t, bool> GR_JointSet::FindOrMake(GR_Point2d const& p, std::uint32_t hash,
                                                     GR_StrokeAccess const& end)
{
    std::size_t const i = Probe(p, hash);
    Bucket& bucket = m_buckets[i];
    if (bucket.joint)
        return {i, false};
    bucket.joint = NewJoint(end, p);
    bucket.hash = hash;
    ++m_count;
    m_ordered = false;
    return {i, true};
}

std::pair<GR_Joint const*, bool>
GR_JointSet::emplace(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity, GR_Point2d const& p)
{
    Reserve(m_count + 1);
    auto const [i, made] = FindOrMake(p, PositionHash(p), GR_StrokeAccess(stroke, extremity));
    return {m_buckets[i].joint, made};
}

void GR_JointSet::erase(GR_Joint const* joint)
{
    if (!joint || m_count == 0)
        return;
    std::size_t hole = Probe(joint->GetJointPosition(), PositionHash(joint->GetJointPosition()));
    if (m_buckets[hole].joint != joint)
        return;
    FreeJoint(m_buckets[hole].joint);
    m_buckets[hole] = Bucket();
    --m_count;
    m_ordered = false;
    // Backward shift: later buckets of the run move up unless their home lies
    // between the hole and them.
    std::size_t const mask = m_buckets.size() - 1;
    for (std::size_t i = (hole + 1) & mask; m_buckets[i].joint; i = (i + 1) & mask) {
        std::size_t const home = m_buckets[i].hash & mask;
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            m_buckets[hole] = m_buckets[i];
            m_buckets[i] = Bucket();
            hole = i;
        }
    }
}

GR_Joint* GR_JointSet::NewJoint(GR_StrokeAccess const& end, GR_Point2d const& p)
{
    if (!m_free.empty()) {
        GR_Joint* joint = m_free.back();
        m_free.pop_back();
        *joint = GR_Joint(end.GetStroke(), end.GetExtremity(), p);
        return joint;
    }
    if (m_blockUsed == m_blockSize) {
        m_blockSize = BlockSize(m_blocks.size());
        m_blocks.emplace_back(static_cast<GR_Joint*>(::operator new(m_blockSize * sizeof(GR_Joint))));
        m_blockUsed = 0;
    }
    return new (m_blocks.back().get() + m_blockUsed++) GR_Joint(end.GetStroke(), end.GetExtremity(), p);
}

void GR_JointSet::FreeJoint(GR_Joint* joint)
{
    *joint = GR_Joint();
    m_free.push_back(joint);
}

void GR_JointSet::clear()
{
    // The blocks go in memory order: no walk from joint to joint.
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        std::destroy_n(m_blocks[b].get(), b + 1 == m_blocks.size() ? m_blockUsed : BlockSize(b));
    m_blocks = std::vector<Block>();
    m_blockSize = m_blockUsed = 0;
    m_free = std::vector<GR_Joint*>();
    m_buckets = std::vector<Bucket>();
    m_order = std::vector<GR_Joint*>();
    m_ordered = true;
    m_count = 0;
}

void GR_JointSet::InsertEnds(std::vector<std::pair<GR_Point2d, GR_StrokeAccess>> const& ends)
{
    if (ends.empty())
        return;
    // No growth while buckets are held by number below.
    Reserve(m_count + ends.size());
    // The ends by joint, joints in the order first met, each joint's ends
    // chained in the order given. A bucket's group number counts only where
    // that group names the bucket back, so none is cleared afterwards.
    struct Group
    {
        GR_Joint* joint;
        std::uint32_t bucket;
        std::uint32_t first;
        std::uint32_t last;
        std::uint32_t count : 31;
        std::uint32_t made : 1;
    };
    std::vector<Group> groups;
    groups.reserve(ends.size());
    std::unique_ptr<std::uint32_t[]> const next(new std::uint32_t[ends.size()]);
    // Hashes first, so that the buckets a few ends ahead are on their way
    // into the cache while this one is probed.
    std::unique_ptr<std::uint32_t[]> const hashes(new std::uint32_t[ends.size()]);
    for (std::size_t e = 0; e < ends.size(); ++e)
        hashes[e] = PositionHash(ends[e].first);
    std::size_t const mask = m_buckets.size() - 1;
    constexpr std::size_t kAhead = 8;
    for (std::uint32_t e = 0; e < ends.size(); ++e) {
        if (e + kAhead < ends.size())
            __builtin_prefetch(&m_buckets[hashes[e + kAhead] & mask]);
        auto const [i, made] = FindOrMake(ends[e].first, hashes[e], ends[e].second);
        Bucket& bucket = m_buckets[i];
        auto const bucketNumber = static_cast<std::uint32_t>(i);
        if (made || bucket.group >= groups.size() || groups[bucket.group].bucket != bucketNumber) {
            bucket.group = static_cast<std::uint32_t>(groups.size());
            groups.push_back({bucket.joint, bucketNumber, e, e, 1, made});
            continue;
        }
        Group& group = groups[bucket.group];
        next[group.last] = e;
        group.last = e;
        ++group.count;
    }
    for (Group const& group : groups) {
        if (group.made && group.count == 1) {
            // A ring of one end.
            GR_StrokeAccess const& end = ends[group.first].second;
            group.joint->InsertStroke(end.GetStroke(), end.GetExtremity());
            continue;
        }
        std::vector<GR_StrokeAccess> members;
        members.reserve(group.count);
        for (std::uint32_t e = group.first, k = 0; k < group.count; e = next[e], ++k)
            members.push_back(ends[e].second);
        group.joint->InsertStrokes(std::move(members));
    }
}
