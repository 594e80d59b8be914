// The topology of a layer: contours, components, their nesting and order.
//
// Components are kept across changes: a stroke inserted or erased dissolves
// only the components meeting at its joints; their strokes wait, loose, for
// the next query, which makes components of them again (as a whole build
// would: each component is a function of its strokes alone) and nests the
// new components and those whose parent went, by the rule the whole build's
// sweep applies. The contour and component lists are then walked again.

#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <utility>

namespace {

// Past this many loose strokes, and half the layer, a whole build is cheaper
// than keeping the rest.
constexpr std::size_t kMaxLooseStrokes = 1024;
// Past this many components or contours to place anew, one sweep nests all.
constexpr std::size_t kMaxSingleNestings = 8;

std::size_t EndIndex(GR_StrokeAccess const& end)
{
    return end.GetExtremity() == GR_StrokeAccess::Head ? 0 : 1;
}

// Pending ends while walking a component: by stroke creation order, then
// extremity (the greatest on top of the heap is the least of these).
// Contours start at the first pending end, so the order decides where each
// ring starts and in which order rings and components are made; heap
// addresses must not.
struct StrokeAccessGreater
{
    bool operator()(GR_StrokeAccess const& a, GR_StrokeAccess const& b) const
    {
        if (a.GetStroke() != b.GetStroke())
            return GR_VectorStroke::SerialLess()(b.GetStroke(), a.GetStroke());
        return a.GetExtremity() > b.GetExtremity();
    }
};

// The place of a corner of the nesting sweep: the point, x then y, then the
// order the whole build lists its events in (components in creation order,
// each with its own event and then the two of each inner contour).
struct SweepKey
{
    GR_Point2d point;
    std::uint64_t serial = 0;
    std::size_t sub = 0;

    bool operator<(SweepKey const& other) const
    {
        GR_Point2d::PointLessXY const less;
        if (less(point, other.point))
            return true;
        if (less(other.point, point))
            return false;
        return serial != other.serial ? serial < other.serial : sub < other.sub;
    }
};

SweepKey ComponentKey(GR_Component const* component)
{
    return {component->GetInnerBox().GetMax(), component->GetFirstSerial(), 0};
}

// Nesting lists are ordered by the components' own sweep events.
bool NestingLess(GR_Component const* a, GR_Component const* b)
{
    return ComponentKey(a) < ComponentKey(b);
}

struct SweepEvent
{
    GR_Point2d point;
    GR_Component* component = nullptr; // a component event
    GR_Contour* contour = nullptr;     // a contour event
    std::size_t order = 0;             // of the contour, in the order contours were made
};

// A contour that may hold a component, and how near: the sweep's rule. The
// contour is the index-th inner contour of its component.
struct Candidate
{
    GR_Contour* contour = nullptr;
    double nearest = 0.0;
    std::uint64_t serial = 0;
    std::size_t index = 0;

    // The nearer wins; of equally near ones the first made.
    bool Beats(Candidate const& other) const
    {
        if (!other.contour)
            return true;
        if (nearest != other.nearest)
            return nearest < other.nearest;
        return serial != other.serial ? serial < other.serial : index < other.index;
    }
};

// Whether the sweep would have the index-th inner contour of its component
// active at the component's event, containing it.
bool Holds(GR_Contour* contour, std::size_t index, GR_Component const* component, SweepKey const& at,
           GR_Point2d const& p, double& nearest)
{
    GR_Component const* owner = contour->GetComponent();
    if (owner == component)
        return false;
    SweepKey const opened{contour->GetBox().GetMin(), owner->GetFirstSerial(), 1 + 2 * index};
    SweepKey const closed{contour->GetBox().GetMax(), owner->GetFirstSerial(), 2 + 2 * index};
    if (!(opened < at) || !(at < closed))
        return false;
    if (!contour->GetBox().IsContaining(component->GetInnerBox()))
        return false;
    return contour->IsContaining(p, GR_Constants::NonZero, &nearest);
}

GR_Point2d PointOn(GR_Component const* component)
{
    GR_Point2d p;
    component->GetPointOnComponent(p);
    return p;
}

std::size_t IndexOf(GR_Contour const* contour)
{
    std::vector<GR_Contour*> const& contours = contour->GetComponent()->GetContours();
    return static_cast<std::size_t>(std::find(contours.begin(), contours.end(), contour) - contours.begin());
}

} // namespace

void GR_Component::NoteChange()
{
    if (!m_changed && m_layer)
        m_layer->NoteChangedComponent(this);
}

void GR_Layer::NoteChangedComponent(GR_Component* component) const
{
    if (component->m_changed || component->m_dissolved)
        return;
    component->m_changed = true;
    m_changed.push_back(component);
}

GR_Box2d GR_Layer::GetBox() const
{
    UpdateComponents();
    if (!m_boxValid) {
        m_box = GR_Box2d();
        for (GR_Box2d const& box : m_liveBoxes)
            m_box.Add(box);
        m_boxValid = true;
    }
    return m_box;
}

std::vector<GR_Component*> GR_Layer::TakeChangedComponents() const
{
    UpdateComponents();
    std::vector<GR_Component*> changed;
    changed.swap(m_changed);
    for (GR_Component* component : changed)
        component->m_changed = false;
    return changed;
}

void GR_Layer::UpdateTopology() const
{
    UpdateComponents();
    if (m_topologyBuilt)
        return;
    // First, so that queries made while walking do not start again.
    m_topologyBuilt = true;
    TraverseTopology();
}

void GR_Layer::UpdateComponents() const
{
    if (!m_componentsKept) {
        m_componentsKept = true;
        StrokeList& all = const_cast<StrokeList&>(m_strokes);
        std::vector<GR_VectorStroke*> strokes(all.begin(), all.end());
        std::sort(strokes.begin(), strokes.end(), GR_VectorStroke::SerialLess());
        BuildComponents(strokes);
        NestAll();
        return;
    }
    if (m_dissolved.empty() && m_loose.empty() && m_orphans.empty())
        return;
    DeleteDissolved();
    std::vector<GR_VectorStroke*> strokes;
    strokes.swap(m_loose);
    for (GR_VectorStroke* stroke : strokes)
        stroke->m_topologySlot = GR_VectorStroke::kNoTopologySlot;
    std::sort(strokes.begin(), strokes.end(), GR_VectorStroke::SerialLess());
    NestChanged(BuildComponents(strokes));
}

void GR_Layer::ResetTopology() const
{
    DropTraversal();
    for (GR_Component* component : m_dissolved)
        m_live.push_back(component);
    for (GR_Component* component : m_live) {
        if (component->GetOutlineContour())
            delete component->GetOutlineContour();
        for (GR_Contour* contour : component->GetContours())
            delete contour;
        delete component;
    }
    m_live.clear();
    m_liveBoxes.clear();
    m_liveInnerBoxes.clear();
    m_dissolved.clear();
    m_orphans.clear();
    m_changed.clear();
    m_topLevelComponents.clear();
    m_loose.clear();
    for (GR_VectorStroke* stroke : const_cast<StrokeList&>(m_strokes)) {
        stroke->m_ringContours[0] = stroke->m_ringContours[1] = nullptr;
        stroke->m_topologySlot = GR_VectorStroke::kNoTopologySlot;
    }
    m_componentsKept = false;
    m_boxValid = false;
}

void GR_Layer::DropTraversal() const
{
    // Its strokes changed: what was recorded from them is stale.
    MarkCanvasObjDirty();
    m_topologyBuilt = false;
    m_components.clear();
    m_contours.clear();
}

void GR_Layer::BeforeJointChange(GR_Point2d const& at) const
{
    GR_Joint const* joint = m_joints.find(at);
    if (!joint || joint->IsEmpty())
        return;
    GR_StrokeAccess end = joint->GetFirst();
    do {
        if (GR_Contour* contour = end.GetStroke()->m_ringContours[EndIndex(end)])
            Dissolve(contour->GetComponent());
        end = end.GetRightTurn();
    } while (end != joint->GetFirst() && !end.IsEmpty());
}

void GR_Layer::Dissolve(GR_Component* component) const
{
    if (!component || component->m_dissolved)
        return;
    component->m_dissolved = true;
    m_dissolved.push_back(component);
    // The layer's box holds on while what goes lies inside it.
    if (m_boxValid) {
        GR_Box2d const& box = component->GetBox();
        m_boxValid = m_box.GetMin().x < box.GetMin().x && m_box.GetMin().y < box.GetMin().y &&
                     box.GetMax().x < m_box.GetMax().x && box.GetMax().y < m_box.GetMax().y;
    }
    std::size_t const at = component->m_liveIndex;
    GR_Component* last = m_live.back();
    m_live[at] = last;
    m_liveBoxes[at] = m_liveBoxes.back();
    m_liveInnerBoxes[at] = m_liveInnerBoxes.back();
    last->m_liveIndex = at;
    m_live.pop_back();
    m_liveBoxes.pop_back();
    m_liveInnerBoxes.pop_back();
    auto loosen = [this](GR_StrokeAccess const& end) {
        GR_VectorStroke* stroke = end.GetStroke();
        if (stroke->m_ringContours[0] || stroke->m_ringContours[1]) {
            stroke->m_ringContours[0] = stroke->m_ringContours[1] = nullptr;
            AddLoose(stroke);
        }
    };
    if (GR_Contour* outline = component->GetOutlineContour())
        outline->ForEachEnd(loosen);
    for (GR_Contour* contour : component->GetContours()) {
        contour->ForEachEnd(loosen);
        for (GR_Component* child : contour->GetChildren())
            if (!child->m_dissolved) {
                child->m_parent = nullptr;
                m_orphans.push_back(child);
            }
    }
    DropTraversal();
}

void GR_Layer::AddLoose(GR_VectorStroke* stroke) const
{
    if (stroke->m_topologySlot != GR_VectorStroke::kNoTopologySlot)
        return;
    stroke->m_topologySlot = static_cast<std::uint32_t>(m_loose.size());
    m_loose.push_back(stroke);
}

void GR_Layer::LimitLoose() const
{
    if (m_loose.size() > kMaxLooseStrokes && 2 * m_loose.size() > m_strokes.size())
        ResetTopology();
}

void GR_Layer::RemoveLoose(GR_VectorStroke* stroke) const
{
    std::uint32_t const slot = stroke->m_topologySlot;
    if (slot == GR_VectorStroke::kNoTopologySlot)
        return;
    GR_VectorStroke* last = m_loose.back();
    m_loose[slot] = last;
    last->m_topologySlot = slot;
    m_loose.pop_back();
    stroke->m_topologySlot = GR_VectorStroke::kNoTopologySlot;
}

void GR_Layer::DeleteDissolved() const
{
    auto dissolved = [](GR_Component const* c) { return c->m_dissolved; };
    m_orphans.erase(std::remove_if(m_orphans.begin(), m_orphans.end(), dissolved), m_orphans.end());
    m_changed.erase(std::remove_if(m_changed.begin(), m_changed.end(), dissolved), m_changed.end());
    // Out of the lists that outlive them, found by their place in the order.
    for (GR_Component* component : m_dissolved) {
        GR_Contour* parent = component->GetParentContour();
        if (!parent || !parent->GetComponent()->m_dissolved)
            Detach(component);
    }
    for (GR_Component* component : m_dissolved) {
        if (component->GetOutlineContour())
            delete component->GetOutlineContour();
        for (GR_Contour* contour : component->GetContours())
            delete contour;
        delete component;
    }
    m_dissolved.clear();
}

std::vector<GR_Component*> GR_Layer::BuildComponents(std::vector<GR_VectorStroke*>& strokes) const
{
    std::vector<GR_Component*> made;
    auto seen = [](GR_VectorStroke const* s) { return s->m_ringContours[0] || s->m_ringContours[1]; };
    std::priority_queue<GR_StrokeAccess, std::vector<GR_StrokeAccess>, StrokeAccessGreater> pending;
    for (GR_VectorStroke* first : strokes) {
        if (seen(first))
            continue;
        auto* component = new GR_Component;
        component->m_layer = this;
        component->m_firstSerial = first->GetSerial();
        made.push_back(component);
        pending.push(GR_StrokeAccess(first, GR_StrokeAccess::Head));
        while (!pending.empty()) {
            GR_StrokeAccess const start = pending.top();
            pending.pop();
            if (start.GetStroke()->m_ringContours[EndIndex(start)])
                continue; // walked on a ring already
            auto* contour = new GR_Contour(start);
            GR_StrokeAccess end = start;
            do {
                GR_VectorStroke* s = end.GetStroke();
                bool const newStroke = !seen(s);
                s->m_ringContours[EndIndex(end)] = contour;
                if (newStroke)
                    pending.push(end.GetOtherEnd());
                end = GR_Contour::GetNext(end);
            } while (end != start && !end.IsEmpty());
            component->InsertContour(contour);
            contour->SetComponent(component);
        }
        component->FindOutlineContour();
        AddLive(component);
        NoteChangedComponent(component);
    }
    return made;
}

void GR_Layer::AddLive(GR_Component* component) const
{
    component->m_liveIndex = m_live.size();
    m_live.push_back(component);
    m_liveBoxes.push_back(component->GetBox());
    m_liveInnerBoxes.push_back(component->GetInnerBox());
    if (m_boxValid)
        m_box.Add(component->GetBox());
}

void GR_Layer::NestAll() const
{
    std::vector<GR_Component*> components(m_live);
    std::sort(components.begin(), components.end(), [](GR_Component const* a, GR_Component const* b) {
        return a->m_firstSerial < b->m_firstSerial;
    });
    m_topLevelComponents.clear();
    for (GR_Component* component : components)
        for (GR_Contour* contour : component->GetContours())
            contour->GetChildList().clear();
    // Stable by insertion order at equal points.
    std::vector<SweepEvent> events;
    std::size_t order = 0;
    for (GR_Component* component : components) {
        events.push_back({component->GetInnerBox().GetMax(), component, nullptr});
        for (GR_Contour* contour : component->GetContours()) {
            events.push_back({contour->GetBox().GetMin(), nullptr, contour, order});
            events.push_back({contour->GetBox().GetMax(), nullptr, contour, order});
            ++order;
        }
    }
    std::stable_sort(events.begin(), events.end(), [](SweepEvent const& a, SweepEvent const& b) {
        return GR_Point2d::PointLessXY()(a.point, b.point);
    });
    // In the order the contours were made: the first of equally near
    // candidates wins.
    std::map<std::size_t, GR_Contour*> active;
    for (SweepEvent const& event : events) {
        if (event.contour) {
            if (active.erase(event.order) == 0)
                active.emplace(event.order, event.contour);
            continue;
        }
        GR_Component* component = event.component;
        GR_Point2d const p = PointOn(component);
        GR_Contour* winner = nullptr;
        double best = 0.0;
        for (auto const& [candidateOrder, candidate] : active) {
            if (candidate->GetComponent() == component ||
                !candidate->GetBox().IsContaining(component->GetInnerBox()))
                continue;
            double nearest = 0.0;
            if (!candidate->IsContaining(p, GR_Constants::NonZero, &nearest))
                continue;
            if (!winner || nearest < best) {
                winner = candidate;
                best = nearest;
            }
        }
        component->m_parent = winner;
        component->m_parentNearest = best;
        if (winner)
            winner->AddChild(component);
        else
            m_topLevelComponents.push_back(component);
    }
}

void GR_Layer::NestChanged(std::vector<GR_Component*> const& made) const
{
    std::vector<GR_Component*> placed(made);
    placed.insert(placed.end(), m_orphans.begin(), m_orphans.end());
    m_orphans.clear();
    std::size_t madeContours = 0;
    for (GR_Component* component : made)
        madeContours += component->GetContours().size();
    if (placed.size() > kMaxSingleNestings || madeContours > kMaxSingleNestings) {
        std::vector<std::pair<GR_Component*, GR_Contour*>> parents;
        parents.reserve(m_live.size());
        for (GR_Component* component : m_live)
            parents.emplace_back(component, component->GetParentContour());
        NestAll();
        for (auto const& [component, parent] : parents)
            if (component->GetParentContour() != parent)
                NoteChangedComponent(component);
        for (GR_Component* component : placed)
            NoteChangedComponent(component);
        return;
    }

    // The components kept in place may now lie in a new contour: it holds
    // one when the sweep would have chosen it over the present parent.
    for (GR_Component* component : made)
        component->m_parent = nullptr;
    if (madeContours > 0) {
        std::vector<GR_Component*> held;
        for (std::size_t i = 0; i < m_live.size(); ++i)
            for (GR_Component const* component : made)
                if (component->GetBox().IsContaining(m_liveInnerBoxes[i])) {
                    held.push_back(m_live[i]);
                    break;
                }
        for (GR_Component* kept : held) {
            if (std::find(placed.begin(), placed.end(), kept) != placed.end())
                continue;
            SweepKey const at = ComponentKey(kept);
            GR_Point2d const p = PointOn(kept);
            Candidate best;
            for (GR_Component* component : made) {
                if (!component->GetBox().IsContaining(kept->GetInnerBox()))
                    continue;
                std::vector<GR_Contour*> const& contours = component->GetContours();
                for (std::size_t i = 0; i < contours.size(); ++i) {
                    Candidate c{contours[i], 0.0, component->GetFirstSerial(), i};
                    if (Holds(contours[i], i, kept, at, p, c.nearest) && c.Beats(best))
                        best = c;
                }
            }
            if (!best.contour)
                continue;
            GR_Contour* parent = kept->GetParentContour();
            if (parent) {
                Candidate const present{parent, kept->m_parentNearest,
                                        parent->GetComponent()->GetFirstSerial(), IndexOf(parent)};
                if (!best.Beats(present))
                    continue;
            }
            Detach(kept);
            Attach(kept, best.contour, best.nearest);
            NoteChangedComponent(kept);
        }
    }

    // The new components and those whose parent went: the best of every
    // contour kept or made.
    for (GR_Component* component : placed) {
        SweepKey const at = ComponentKey(component);
        GR_Point2d const p = PointOn(component);
        Candidate best;
        GR_Box2d const inner = component->GetInnerBox();
        for (std::size_t k = 0; k < m_live.size(); ++k) {
            GR_Component* owner = m_live[k];
            if (owner == component || !m_liveBoxes[k].IsContaining(inner))
                continue;
            std::vector<GR_Contour*> const& contours = owner->GetContours();
            for (std::size_t i = 0; i < contours.size(); ++i) {
                Candidate c{contours[i], 0.0, owner->GetFirstSerial(), i};
                if (Holds(contours[i], i, component, at, p, c.nearest) && c.Beats(best))
                    best = c;
            }
        }
        Attach(component, best.contour, best.nearest);
        NoteChangedComponent(component);
    }
}

void GR_Layer::Attach(GR_Component* component, GR_Contour* parent, double nearest) const
{
    component->m_parent = parent;
    component->m_parentNearest = parent ? nearest : 0.0;
    std::vector<GR_Component*>& list = parent ? parent->GetChildList() : m_topLevelComponents;
    list.insert(std::lower_bound(list.begin(), list.end(), component, NestingLess), component);
}

void GR_Layer::Detach(GR_Component* component) const
{
    GR_Contour* parent = component->GetParentContour();
    std::vector<GR_Component*>& list = parent ? parent->GetChildList() : m_topLevelComponents;
    auto const at = std::lower_bound(list.begin(), list.end(), component, NestingLess);
    if (at != list.end() && *at == component)
        list.erase(at);
    component->m_parent = nullptr;
}

void GR_Layer::TraverseTopology() const
{
    m_components.clear();
    m_contours.clear();
    for (GR_Component* component : m_topLevelComponents)
        TraverseTopology(component);
}

void GR_Layer::TraverseTopology(GR_Component* component) const
{
    m_components.push_back(component);
    if (component->GetOutlineContour())
        m_contours.push_back(component->GetOutlineContour());
    for (GR_Contour* contour : component->GetContours()) {
        m_contours.push_back(contour);
        for (GR_Component* child : contour->GetChildren())
            TraverseTopology(child);
    }
}

GR_Layer::ContourIterator GR_Layer::GetContourBegin() const
{
    UpdateTopology();
    return m_contours.cbegin();
}

GR_Layer::ContourIterator GR_Layer::GetContourEnd() const
{
    UpdateTopology();
    return m_contours.cend();
}

GR_Layer::ContourReverseIterator GR_Layer::GetContourReverseBegin() const
{
    UpdateTopology();
    return m_contours.crbegin();
}

GR_Layer::ContourReverseIterator GR_Layer::GetContourReverseEnd() const
{
    UpdateTopology();
    return m_contours.crend();
}

unsigned int GR_Layer::GetNumContours() const
{
    UpdateTopology();
    return static_cast<unsigned int>(m_contours.size());
}

GR_Contour* GR_Layer::GetContourByNdx(unsigned int index) const
{
    return index < m_contours.size() ? m_contours[index] : nullptr;
}

GR_Layer::ComponentIterator GR_Layer::GetComponentBegin() const
{
    UpdateTopology();
    return m_components.cbegin();
}

GR_Layer::ComponentIterator GR_Layer::GetComponentEnd() const
{
    UpdateTopology();
    return m_components.cend();
}

GR_Layer::ComponentIterator GR_Layer::GetTopLevelComponentBegin() const
{
    UpdateTopology();
    return m_topLevelComponents.cbegin();
}

GR_Layer::ComponentIterator GR_Layer::GetTopLevelComponentEnd() const
{
    UpdateTopology();
    return m_topLevelComponents.cend();
}

GR_Contour* GR_Layer::FindContour(GR_StrokeAccess const& end) const
{
    if (!end.GetStroke() || end.GetStroke()->GetOriginLayer() != this)
        return nullptr;
    UpdateComponents();
    GR_Contour* contour = end.GetStroke()->m_ringContours[EndIndex(end)];
    return contour && contour->GetComponent()->m_layer == this ? contour : nullptr;
}

GR_Component* GR_Layer::FindComponent(GR_VectorStroke const* stroke) const
{
    if (!stroke || stroke->GetOriginLayer() != this)
        return nullptr;
    UpdateComponents();
    GR_Contour const* contour =
        stroke->m_ringContours[0] ? stroke->m_ringContours[0] : stroke->m_ringContours[1];
    return contour && contour->GetComponent()->m_layer == this ? contour->GetComponent() : nullptr;
}

std::vector<std::pair<std::size_t, std::size_t>> GR_Layer::TraversalPlace(GR_Contour const* contour) const
{
    // From the contour up: the place of each component among its siblings
    // and of the contour within it (the outline first, its faces after).
    std::vector<std::pair<std::size_t, std::size_t>> place;
    for (GR_Contour const* at = contour; at;) {
        GR_Component const* component = at->GetComponent();
        std::size_t const slot = at->IsOutlineContour() ? 0 : IndexOf(at) + 1;
        GR_Contour* parent = component->GetParentContour();
        std::vector<GR_Component*> const& list = parent ? parent->GetChildren() : m_topLevelComponents;
        auto const sibling =
            std::lower_bound(list.begin(), list.end(), component, NestingLess) - list.begin();
        place.emplace_back(static_cast<std::size_t>(sibling), slot);
        at = parent;
    }
    std::reverse(place.begin(), place.end());
    return place;
}

GR_Contour* GR_Layer::FindContainingContour(GR_Point2d const& p) const
{
    UpdateComponents();
    if (!GetBox().IsContaining(p))
        return nullptr;
    // The faces holding the point nest in one another: the one the contour
    // list names last, found without making the list.
    GR_Contour* found = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>> foundPlace;
    for (std::size_t k = 0; k < m_live.size(); ++k) {
        if (!m_liveBoxes[k].IsContaining(p))
            continue;
        for (GR_Contour* contour : m_live[k]->GetContours()) {
            if (!contour->IsContaining(p, GR_Constants::NonZero))
                continue;
            auto place = TraversalPlace(contour);
            if (!found || foundPlace < place) {
                found = contour;
                foundPlace = std::move(place);
            }
        }
    }
    return found;
}

void GR_Layer::GetStrokesMeeting(GR_Box2d const& box, std::vector<GR_VectorStroke*>& out) const
{
    UpdateComponents();
    out.clear();
    for (std::size_t k = 0; k < m_live.size(); ++k) {
        if (!m_liveBoxes[k].IsIntersecting(box))
            continue;
        // A stroke met twice (once for each end) is listed once below.
        auto collect = [&](GR_StrokeAccess const& end) {
            if (box.IsIntersecting(end.GetStroke()->GetBox()))
                out.push_back(end.GetStroke());
        };
        GR_Component const* component = m_live[k];
        if (component->GetOutlineContour())
            component->GetOutlineContour()->ForEachEnd(collect);
        for (GR_Contour const* contour : component->GetContours())
            contour->ForEachEnd(collect);
    }
    std::sort(out.begin(), out.end(), [](GR_VectorStroke const* a, GR_VectorStroke const* b) {
        return a->m_placeInLayer < b->m_placeInLayer;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
