#pragma once
// What a path keeps between queries: its box, the box of its on-curve
// points and its segment index, made on
// demand by const queries and dropped by every edit. Const queries may run on
// several threads at once, so each part is published by one atomic exchange;
// an edit never runs beside a query of the same path. A copy starts empty.

#include "GR_Box2d.h"
#include "GR_PathSegmentIndex.h"

#include <atomic>
#include <memory>

class GR_BezierPathCache
{
public:
    GR_BezierPathCache() = default;
    GR_BezierPathCache(GR_BezierPathCache const&) {}
    GR_BezierPathCache& operator=(GR_BezierPathCache const&);
    ~GR_BezierPathCache() { Drop(); }

    // Every edit of the path calls this: cheap while nothing is kept.
    void Drop()
    {
        if (m_box.load(std::memory_order_relaxed) || m_innerBox.load(std::memory_order_relaxed) ||
            m_index.load(std::memory_order_relaxed) || m_asked.load(std::memory_order_relaxed))
            Release();
    }

    // Null until kept.
    GR_Box2d const* GetBox() const { return m_box.load(std::memory_order_acquire); }
    // Keeps box unless another thread kept one first; returns the kept one.
    GR_Box2d const& KeepBox(GR_Box2d const& box) const;
    // The same for the box of the on-curve points: a path shared by many
    // strokes is asked it once for each contour they form.
    GR_Box2d const* GetInnerBox() const { return m_innerBox.load(std::memory_order_acquire); }
    GR_Box2d const& KeepInnerBox(GR_Box2d const& box) const;

    // The index is made on the second request after an edit: a path asked
    // once is not worth it.
    bool WantsIndex() const;
    GR_PathSegmentIndex const* GetIndex() const { return m_index.load(std::memory_order_acquire); }
    GR_PathSegmentIndex const& KeepIndex(std::unique_ptr<GR_PathSegmentIndex> index) const;

private:
    void Release();

    mutable std::atomic<GR_Box2d*> m_box{nullptr};
    mutable std::atomic<GR_Box2d*> m_innerBox{nullptr};
    mutable std::atomic<GR_PathSegmentIndex*> m_index{nullptr};
    mutable std::atomic<bool> m_asked{false};
};
