#include "GR_Utilities.h"

#include <vector>

namespace {
using Levels = std::vector<std::uint32_t>;

Levels ToLevels(UT_NodePosition const& p)
{
    return Levels(p.begin(), p.end());
}

UT_NodePosition ToPosition(Levels const& levels)
{
    UT_NodePosition p;
    for (std::uint32_t level : levels)
        p.Append(level);
    return p;
}

// How p lies relative to a node position f.
struct Relation
{
    bool equal = false;   // p is f
    bool inside = false;  // p lies below f
    bool atLevel = false; // p runs through f's parent and leaves it beside f
};

Relation Relate(Levels const& f, Levels const& p)
{
    std::size_t common = 0;
    while (common < f.size() && common < p.size() && f[common] == p[common])
        ++common;
    Relation r;
    r.equal = p.size() == f.size() && common == f.size();
    r.inside = common == f.size() && p.size() > f.size();
    r.atLevel = f.size() == common + 1;
    return r;
}

// Nodes after f (and below them) move up by one when a node comes in at f, or
// when an erasure at f is undone. A node below f moves with f's old node.
void ShiftForInsert(Levels const& f, Levels& p)
{
    if (f.empty() || p.size() < f.size())
        return;
    Relation const r = Relate(f, p);
    if (!r.atLevel && !r.equal && !r.inside)
        return;
    std::size_t const at = f.size() - 1;
    if (p[at] >= f[at])
        ++p[at];
}

// The inverse: nodes after f move down by one; what lies below f was made
// with it and did not exist before.
bool UnshiftForInsert(Levels const& f, Levels& p)
{
    if (f.empty() || p.size() < f.size())
        return true;
    Relation const r = Relate(f, p);
    if (r.inside)
        return false;
    if (r.equal)
        return true;
    std::size_t const at = f.size() - 1;
    if (r.atLevel && p[at] > f[at])
        --p[at];
    return true;
}

// Erasing f: what lies at or below f is gone, later siblings move down.
bool ShiftForErase(Levels const& f, Levels& p)
{
    if (f.empty())
        return true;
    Relation const r = Relate(f, p);
    if (r.equal || r.inside)
        return false;
    std::size_t const at = f.size() - 1;
    if (r.atLevel && p.size() >= f.size() && p[at] > f[at])
        --p[at];
    return true;
}

// Replaces the leading part `from` of p by `to`.
Levels Rebase(Levels const& p, Levels const& from, Levels const& to)
{
    Levels result = to;
    result.insert(result.end(), p.begin() + static_cast<std::ptrdiff_t>(from.size()), p.end());
    return result;
}
} // namespace

UT_NodePosition GR_Utilities::TransformForwardWithEvent(Event const& e, UT_NodePosition const& p)
{
    Levels const f = ToLevels(e.from), t = ToLevels(e.to);
    Levels levels = ToLevels(p);
    switch (e.type) {
    case Event::Insert:
        ShiftForInsert(f, levels);
        break;
    case Event::Erase:
        if (!ShiftForErase(f, levels))
            return {};
        break;
    case Event::Move: {
        Relation const r = Relate(f, levels);
        if (r.equal || r.inside)
            return ToPosition(Rebase(levels, f, t));
        ShiftForErase(f, levels);
        ShiftForInsert(t, levels);
        break;
    }
    case Event::Modify:
        break;
    }
    return ToPosition(levels);
}

UT_NodePosition GR_Utilities::TransformBackwardWithEvent(Event const& e, UT_NodePosition const& p)
{
    Levels const f = ToLevels(e.from), t = ToLevels(e.to);
    Levels levels = ToLevels(p);
    switch (e.type) {
    case Event::Insert:
        if (!UnshiftForInsert(f, levels))
            return {};
        break;
    case Event::Erase:
        ShiftForInsert(f, levels); // undoing an erasure makes room again
        break;
    case Event::Move: {
        Relation const r = Relate(t, levels);
        if (r.equal || r.inside)
            return ToPosition(Rebase(levels, t, f));
        UnshiftForInsert(t, levels);
        ShiftForInsert(f, levels); // undoing an erasure makes room again
        break;
    }
    case Event::Modify:
        break;
    }
    return ToPosition(levels);
}

UT_NodePosition GR_Utilities::WalkForward(EventIterator first, EventIterator last, UT_NodePosition const& p)
{
    UT_NodePosition position = p;
    for (auto it = first; it != last && !position.empty(); ++it)
        position = TransformForwardWithEvent(*it, position);
    return position;
}
