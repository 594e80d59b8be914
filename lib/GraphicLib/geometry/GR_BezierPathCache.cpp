/*
 * Fills three lazily made slots from const queries with a compare-and-swap, so that threads racing
 * on one slot all get the same object, and empties them when the path is edited.
 */
#include "GR_BezierPathCache.h"

namespace {

template <class T> T const& Publish(std::atomic<T*>& slot, std::unique_ptr<T> made)
{
    T* expected = nullptr;
    // The winner hands ownership to the slot. A loser's exchange stores the winner's pointer in
    // expected, and its own object dies with made.
    if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *expected;
}

} // namespace

GR_BezierPathCache& GR_BezierPathCache::operator=(GR_BezierPathCache const&)
{
    Drop();
    return *this;
}

void GR_BezierPathCache::Release()
{
    delete m_box.exchange(nullptr, std::memory_order_relaxed);
    delete m_innerBox.exchange(nullptr, std::memory_order_relaxed);
    delete m_index.exchange(nullptr, std::memory_order_relaxed);
    m_asked.store(false, std::memory_order_relaxed);
}

GR_Box2d const& GR_BezierPathCache::KeepBox(GR_Box2d const& box) const
{
    return Publish(m_box, std::make_unique<GR_Box2d>(box));
}

GR_Box2d const& GR_BezierPathCache::KeepInnerBox(GR_Box2d const& box) const
{
    return Publish(m_innerBox, std::make_unique<GR_Box2d>(box));
}

bool GR_BezierPathCache::WantsIndex() const
{
    // Returns the previous flag: false on the first call after a Release, true from the second.
    return m_asked.exchange(true, std::memory_order_relaxed);
}

GR_PathSegmentIndex const& GR_BezierPathCache::KeepIndex(std::unique_ptr<GR_PathSegmentIndex> index) const
{
    return Publish(m_index, std::move(index));
}
