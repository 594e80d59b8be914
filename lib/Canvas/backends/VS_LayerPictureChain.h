#pragma once

#include "VS_LayerPictureMisses.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// The cells of the view a drawing reached: the view cut into at most
// kCells x kCells cells, widened by a margin, so that a long thin stroke
// reaches only the cells along it.
class VS_LayerPictureReach
{
public:
    static constexpr int kCells = 64;
    // The view's corner and its cells' size, in the back end's pixels.
    struct Grid
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
        static Grid Of(float x, float y, float viewWidth, float viewHeight)
        {
            return {x, y, std::max(1.0f, viewWidth) / kCells, std::max(1.0f, viewHeight) / kCells};
        }
    };

    bool Empty() const { return !m_any; }
    bool Meets(VS_LayerPictureReach const& other) const
    {
        return m_any && other.m_any && (m_cells & other.m_cells).any();
    }
    bool Reaches(int column, int row) const
    {
        return m_cells.test(static_cast<std::size_t>(row * kCells + column));
    }
    void Take(VS_LayerPictureReach const& other)
    {
        m_cells |= other.m_cells;
        m_any = m_any || other.m_any;
    }
    // Takes the cells both reach.
    void TakeCommon(VS_LayerPictureReach const& one, VS_LayerPictureReach const& other)
    {
        if (!one.Meets(other))
            return;
        m_cells |= one.m_cells & other.m_cells;
        m_any = true;
    }
    void TakeAll()
    {
        m_cells.set();
        m_any = true;
    }
    // box(x, y, width, height) for each cell reached, in the grid's pixels.
    template <class Box> void ForEachCell(Grid const& grid, Box&& box) const
    {
        if (!m_any)
            return;
        for (int row = 0; row < kCells; ++row)
            for (int column = 0; column < kCells; ++column)
                if (Reaches(column, row))
                    box(grid.x + column * grid.width, grid.y + row * grid.height, grid.width, grid.height);
    }
    // The points (x, y pairs) as a closed shape (its inside too) or as a
    // line through them, widened by margin: each row of cells takes the
    // span of the edges crossing it.
    void TakeShape(Grid const& grid, float const* xy, int count, bool closed, float margin)
    {
        if (count <= 0)
            return;
        float low = xy[1];
        float high = xy[1];
        for (int i = 0; i < count; ++i) {
            if (!std::isfinite(xy[2 * i]) || !std::isfinite(xy[2 * i + 1]) || !std::isfinite(margin)) {
                TakeAll();
                return;
            }
            low = std::min(low, xy[2 * i + 1]);
            high = std::max(high, xy[2 * i + 1]);
        }
        int const edges = count == 1 ? 1 : closed ? count : count - 1;
        for (int r = Cell(low - margin, grid.y, grid.height), r1 = Cell(high + margin, grid.y, grid.height);
             r <= r1; ++r) {
            // The row widened by the margin; its first and last rows reach
            // past the view, where the shape may lie too.
            float const b0 = r == 0 ? -1.0e30f : grid.y + r * grid.height - margin;
            float const b1 = r == kCells - 1 ? 1.0e30f : grid.y + (r + 1) * grid.height + margin;
            float left = 1.0e30f;
            float right = -1.0e30f;
            for (int e = 0; e < edges; ++e) {
                float const ax = xy[2 * e];
                float const ay = xy[2 * e + 1];
                int const n = (e + 1) % count;
                float const bx = xy[2 * n];
                float const by = xy[2 * n + 1];
                if (std::max(ay, by) < b0 || std::min(ay, by) > b1)
                    continue;
                // The part of the edge inside the row.
                float x0 = ax;
                float x1 = bx;
                if (ay != by) {
                    float const t0 = std::clamp((b0 - ay) / (by - ay), 0.0f, 1.0f);
                    float const t1 = std::clamp((b1 - ay) / (by - ay), 0.0f, 1.0f);
                    x0 = ax + (bx - ax) * t0;
                    x1 = ax + (bx - ax) * t1;
                }
                left = std::min({left, x0, x1});
                right = std::max({right, x0, x1});
            }
            if (left <= right)
                TakeRow(r, Cell(left - margin, grid.x, grid.width), Cell(right + margin, grid.x, grid.width));
        }
    }

private:
    static int Cell(float at, float origin, float size)
    {
        float const cell = std::floor((at - origin) / size);
        return cell < 0.0f ? 0 : cell >= float(kCells - 1) ? kCells - 1 : static_cast<int>(cell);
    }
    void TakeRow(int row, int from, int to)
    {
        for (int c = from; c <= to; ++c)
            m_cells.set(static_cast<std::size_t>(row * kCells + c));
        m_any = true;
    }

    std::bitset<kCells * kCells> m_cells;
    bool m_any = false;
};

// What a back end does with the pictures its chain keeps.
template <class Shot> class VS_LayerPictureStore
{
public:
    // Puts the picture of the run's last layer into the frame in place of
    // drawing the layers from the one at from: the pictures of the frame's
    // layers from its first, in order, for a back end whose pictures hold
    // only what their layer changed. Past a mark (from > 0) the frame holds
    // the layers below from and the marks drawn this frame, which reached
    // mark; each picture's `under` tells where the marks of its own frame
    // reached, and neither may be laid over.
    virtual void LayDownPicture(Shot const* run, std::size_t from, std::size_t count,
                                VS_LayerPictureReach const& mark) = 0;
    // Frees what the picture holds outside itself (a device's buffers).
    virtual void FreePicture(Shot const&) {}
    // True when the picture of a layer over a mark can be laid over the
    // marks where its layers reach them, in the same pixels as drawing
    // those layers over them would give.
    virtual bool LaysOver(Shot const&, VS_LayerPictureReach const& marks) const { return false; }

protected:
    ~VS_LayerPictureStore() = default;
};

// The run of layer pictures a canvas keeps, for both back ends: which layers
// of a frame come from pictures, where the run ends, the cap on their bytes
// and the changing-layer rule. Key is the back end's picture key; Shot its
// picture, with members `key` and `bytes`. The chains of one back end share
// the cap. Frames that part at a layer (the first and last frames of a loop
// show one onion skin fewer) keep the pictures past it as branches, taken up
// again when a frame parts the same way, so that looping does not take them
// anew; the branches go first when the cap is reached.
//
// A mark (a peg's current-frame mark or its ghosts) is drawing that changes
// every frame but stands in the chain by its kind alone: it is drawn in its
// place each frame, and the pictures over it stay as long as no layer over
// it reaches where it or a mark below drew, this frame or the frame a
// picture was taken. Shots also
// have `reach` (where their layer drew) and `under` (where the marks below
// reached when they were taken) and `mark` (the entry of a mark).
template <class Key, class Shot> class VS_LayerPictureChain
{
public:
    static constexpr std::size_t kBudget = std::size_t(512) << 20;
    static constexpr std::size_t kMaxBranches = 4;

    explicit VS_LayerPictureChain(VS_LayerPictureStore<Shot>& store) : m_store(store) {}
    ~VS_LayerPictureChain()
    {
        for (Shot const& shot : m_chain)
            s_bytes -= std::min(s_bytes, shot.bytes);
        for (Branch const& branch : m_branches)
            for (Shot const& shot : branch.tail)
                s_bytes -= std::min(s_bytes, shot.bytes);
    }
    VS_LayerPictureChain(VS_LayerPictureChain const&) = delete;
    VS_LayerPictureChain& operator=(VS_LayerPictureChain const&) = delete;

    // The bytes the chains of this back end keep, and their cap (kBudget
    // unless a test lowers it).
    static std::size_t Bytes() { return s_bytes; }
    static std::size_t Budget() { return s_budget; }
    static void SetBudget(std::size_t bytes) { s_budget = bytes; }

    // The pictures kept on the chain (not its marks, which keep none).
    std::size_t Size() const
    {
        return static_cast<std::size_t>(
            std::count_if(m_chain.begin(), m_chain.end(), [](Shot const& shot) { return !shot.mark; }));
    }
    // The pictures of the frame's layers so far while one is open.
    std::vector<Shot> const& Run() const { return m_chain; }
    long Drawn() const { return m_drawn; }
    bool Live() const { return m_live; }
    bool Open() const { return m_open; }
    // Nothing but layers drawn since the chain was followed last.
    bool Untouched() const { return m_drawOps == m_opsAtChain; }
    // A mark is being drawn: where it reaches is the back end's to gather.
    bool MarkOpen() const { return m_markOpen; }
    // Where the layers over this frame's last mark begin in the run (0 before
    // any), and where the next layer stands.
    std::size_t Floor() const { return m_floor; }
    std::size_t At() const { return m_at; }
    // The open layer is drawn in its place, over the marks, for no picture.
    bool InPlace() const { return m_inPlace; }

    // A frame begins; it follows no chain until Follow.
    void BeginFrame()
    {
        m_live = false;
        m_at = 0;
        m_pending = -1;
        m_open = false;
        m_markOpen = false;
        m_inPlace = false;
        m_floor = 0;
        m_mark = VS_LayerPictureReach();
    }
    // A whole cleared frame follows the chain; fresh when it started unlike
    // the chain's first frame (whose pictures were dropped).
    void Follow(bool fresh, bool live)
    {
        if (fresh)
            m_misses.Reset();
        m_misses.BeginFrame();
        ++m_frames;
        m_live = live;
        m_opsAtChain = m_drawOps;
    }
    void EndFrame()
    {
        LayDownPending();
        m_live = false;
    }

    // Lays down the picture standing for the layers not drawn.
    void LayDownPending()
    {
        if (m_pending < 0)
            return;
        std::size_t const count = static_cast<std::size_t>(m_pending) + 1;
        m_pending = -1;
        m_store.LayDownPicture(m_chain.data(), m_floor, count, m_mark);
    }
    // A drawing operation other than a layer's; a mark's keeps the run.
    void Touch()
    {
        LayDownPending();
        if (!m_markOpen)
            ++m_drawOps;
    }
    // A picture of the open layer would miss what it refers to.
    void Spoil() { m_spoilt = true; }

    // Ends the run of this frame: the pictures past it go.
    void Break()
    {
        if (!m_live)
            return;
        LayDownPending();
        m_live = false;
        m_inPlace = false;
        ForgetFrom(m_at);
    }
    void Drop()
    {
        ForgetFrom(0);
        while (!m_branches.empty())
            FreeBranch(0);
        m_live = false;
        m_at = 0;
        m_pending = -1;
        m_markOpen = false;
        m_inPlace = false;
    }

    // The kept picture standing for the layer, or none: then the caller
    // draws it. keyFor(Key&) gives the layer's key in the present state, or
    // false when pictures do not apply now.
    template <class KeyFor> Shot const* Draw(KeyFor&& keyFor)
    {
        if (!m_live || m_markOpen)
            return nullptr;
        Key wanted;
        // Anything but a layer drawn since the chain was followed last ends it.
        if (!Untouched() || !keyFor(wanted)) {
            Break();
            return nullptr;
        }
        if (m_at >= m_chain.size() || !(m_chain[m_at].key == wanted)) {
            // This layer differs: the pictures past it show what lay over
            // the other one; they wait as a branch, unless a branch that
            // parted here goes on with this layer.
            if (!TakeBranch(wanted)) {
                LayDownPending();
                ForgetFrom(m_at);
                m_misses.Missed(m_at, wanted);
                return nullptr;
            }
        }
        // Laid over a mark it would hide it, or show it where it was, unless
        // the back end lays it over the marks. Else it is drawn in its
        // place: it comes out as its picture but where the marks are, and
        // the run goes on over it as over a mark.
        Shot const& kept = m_chain[m_at];
        if (VS_LayerPictureReach const marks = Marks(kept);
            kept.reach.Meets(marks) && !(kept.floor == m_floor && m_store.LaysOver(kept, marks))) {
            LayDownPending();
            m_inPlace = true;
            return nullptr;
        }
        m_pending = static_cast<long>(m_at);
        ++m_at;
        ++m_drawn;
        return &m_chain[static_cast<std::size_t>(m_pending)];
    }
    // True when the layer about to be drawn goes into a new picture of at
    // least bytes; what it draws over is laid down.
    template <class KeyFor> bool Begin(KeyFor&& keyFor, std::size_t bytes)
    {
        if (!m_live || m_open || m_markOpen)
            return false;
        if (m_inPlace) {
            m_open = true;
            m_spoilt = false;
            return true;
        }
        Key wanted;
        bool const wants = !m_misses.Quiet() && Untouched() && keyFor(wanted);
        // Branches make room for the frame being drawn.
        while (wants && s_bytes + bytes > s_budget && !m_branches.empty())
            FreeBranch(OldestBranch());
        if (!wants || s_bytes + bytes > s_budget) {
            Break();
            return false;
        }
        m_open = true;
        m_openKey = std::move(wanted);
        m_spoilt = false;
        LayDownPending();
        return true;
    }
    // Keeps the picture of the layer just drawn: take(Shot&) fills it, false
    // when the copy failed (it is freed and the frame follows no further).
    template <class Take> void End(bool canTake, Take&& take)
    {
        if (!m_open)
            return;
        m_open = false;
        if (m_inPlace) {
            m_inPlace = false;
            if (!m_live || m_spoilt) {
                Break();
                return;
            }
            ++m_at;
            m_floor = m_at;
            m_opsAtChain = m_drawOps;
            return;
        }
        if (!m_live || m_spoilt || !canTake) {
            Break();
            return;
        }
        Shot shot;
        shot.key = m_openKey;
        bool const taken = take(shot);
        shot.under = m_mark;
        shot.floor = m_floor;
        // A picture holding a mark would show it where it no longer is.
        if (taken && shot.reach.Meets(m_mark) && !m_store.LaysOver(shot, m_mark)) {
            m_store.FreePicture(shot);
            Break();
            return;
        }
        // A picture sized by what its layer drew is known only now.
        while (taken && s_bytes + shot.bytes > s_budget && !m_branches.empty())
            FreeBranch(OldestBranch());
        if (taken && s_bytes + shot.bytes > s_budget) {
            m_store.FreePicture(shot);
            Break();
            return;
        }
        s_bytes += shot.bytes;
        m_chain.push_back(std::move(shot));
        if (!taken) {
            m_at = m_chain.size() - 1;
            ForgetFrom(m_at);
            m_live = false;
            return;
        }
        ++m_at;
        m_opsAtChain = m_drawOps;
    }

    // True when the mark about to be drawn stands in the run (keyFor as for
    // Draw): what lies under it is laid down and it is drawn in its place;
    // EndMark then tells where it reached. Else it is drawn as anything
    // else between layers.
    template <class KeyFor> bool BeginMark(KeyFor&& keyFor)
    {
        if (!m_live || m_open || m_markOpen)
            return false;
        Key wanted;
        if (!Untouched() || !keyFor(wanted)) {
            Break();
            return false;
        }
        LayDownPending();
        if (m_at < m_chain.size() && !(m_chain[m_at].key == wanted))
            TakeBranch(wanted);
        if (m_at == m_chain.size()) {
            Shot mark;
            mark.key = std::move(wanted);
            mark.mark = true;
            m_chain.push_back(std::move(mark));
        }
        ++m_at;
        // The pictures below are in the frame now, the mark over them.
        m_floor = m_at;
        m_markOpen = true;
        return true;
    }
    void EndMark(VS_LayerPictureReach const& reach)
    {
        if (!m_markOpen)
            return;
        m_markOpen = false;
        if (m_at == 0 || m_at > m_chain.size())
            return;
        m_chain[m_at - 1].reach = reach;
        m_mark.Take(reach);
        m_opsAtChain = m_drawOps;
    }

private:
    // This frame's marks and those of the frame the picture was taken.
    VS_LayerPictureReach Marks(Shot const& shot) const
    {
        VS_LayerPictureReach marks = m_mark;
        marks.Take(shot.under);
        return marks;
    }

    // The pictures past a layer, kept where frames parted from the chain:
    // they stand on the chain's pictures below depth.
    struct Branch
    {
        std::size_t depth = 0;
        std::vector<Shot> tail;
        long used = 0;
    };

    // Sets the chain's pictures from m_at aside as a branch and continues the
    // chain with the branch parting at m_at whose first layer is wanted, if
    // any; true then.
    bool TakeBranch(Key const& wanted)
    {
        std::size_t found = m_branches.size();
        for (std::size_t b = 0; b < m_branches.size(); ++b)
            if (m_branches[b].depth == m_at && m_branches[b].tail.front().key == wanted)
                found = b;
        // Branches parting deeper stand on the pictures set aside.
        for (std::size_t b = m_branches.size(); b-- > 0;)
            if (m_branches[b].depth > m_at) {
                FreeBranch(b);
                found -= found > b ? 1 : 0;
            }
        Branch aside;
        aside.depth = m_at;
        aside.used = m_frames;
        aside.tail.assign(std::make_move_iterator(m_chain.begin() + static_cast<long>(m_at)),
                          std::make_move_iterator(m_chain.end()));
        m_chain.resize(m_at);
        if (found < m_branches.size()) {
            Branch taken = std::move(m_branches[found]);
            m_branches.erase(m_branches.begin() + static_cast<long>(found));
            for (Shot& shot : taken.tail)
                m_chain.push_back(std::move(shot));
        }
        if (!aside.tail.empty()) {
            m_branches.push_back(std::move(aside));
            if (m_branches.size() > kMaxBranches)
                FreeBranch(OldestBranch());
        }
        return m_chain.size() > m_at;
    }
    std::size_t OldestBranch() const
    {
        std::size_t oldest = 0;
        for (std::size_t b = 1; b < m_branches.size(); ++b)
            if (m_branches[b].used < m_branches[oldest].used)
                oldest = b;
        return oldest;
    }
    void FreeBranch(std::size_t b)
    {
        for (Shot const& shot : m_branches[b].tail) {
            s_bytes -= std::min(s_bytes, shot.bytes);
            m_store.FreePicture(shot);
        }
        m_branches.erase(m_branches.begin() + static_cast<long>(b));
    }

    void ForgetFrom(std::size_t first)
    {
        for (std::size_t b = m_branches.size(); b-- > 0;)
            if (m_branches[b].depth > first)
                FreeBranch(b);
        for (std::size_t k = first; k < m_chain.size(); ++k) {
            s_bytes -= std::min(s_bytes, m_chain[k].bytes);
            m_store.FreePicture(m_chain[k]);
        }
        m_chain.resize(std::min(first, m_chain.size()));
    }

    VS_LayerPictureStore<Shot>& m_store;
    std::vector<Shot> m_chain;
    std::vector<Branch> m_branches;
    long m_frames = 0;
    // This frame follows the chain, and how far.
    bool m_live = false;
    std::size_t m_at = 0;
    // Drawing operations so far, and their count when the chain was
    // followed last.
    long m_drawOps = 0;
    long m_opsAtChain = 0;
    // The chain entry laid down at the next touch, or -1.
    long m_pending = -1;
    VS_LayerPictureMisses<Key> m_misses;
    bool m_open = false;
    Key m_openKey{};
    // A mark being drawn; the layers already in the frame below the last
    // mark drawn; where this frame's marks reached.
    bool m_markOpen = false;
    bool m_inPlace = false;
    std::size_t m_floor = 0;
    VS_LayerPictureReach m_mark;
    bool m_spoilt = false;
    long m_drawn = 0;
    static inline std::size_t s_bytes = 0;
    static inline std::size_t s_budget = kBudget;
};
