// The topology of a layer: contours, components, their nesting and order.

#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <map>
#include <set>

namespace {
// Pending ends while walking a component: by stroke creation order, then
// extremity. Contours start at the first pending end, so the order decides
// where each ring starts and in which order rings and components are made;
// heap addresses must not.
struct StrokeAccessLess
{
    bool operator()(GR_StrokeAccess const& a, GR_StrokeAccess const& b) const
    {
        if (a.GetStroke() != b.GetStroke())
            return GR_VectorStroke::SerialLess()(a.GetStroke(), b.GetStroke());
        return a.GetExtremity() < b.GetExtremity();
    }
};

struct SweepEvent
{
    GR_Point2d point;
    GR_Component* component = nullptr; // a component event
    GR_Contour* contour = nullptr;     // a contour event
    std::size_t order = 0;             // of the contour, in the order contours were made
};
} // namespace

void GR_Layer::UpdateTopology() const
{
    if (m_topologyBuilt)
        return;
    // First, so that queries made while building do not start again.
    m_topologyBuilt = true;
    BuildContoursAndComponents();
    BuildTopology();
    TraverseTopology();
    // A query made while building saw only some of the contours.
    m_contourOfEnd.clear();
}

void GR_Layer::ResetTopology() const
{
    // Its strokes changed: what was recorded from them is stale.
    MarkCanvasObjDirty();
    if (!m_topologyBuilt)
        return;
    m_topologyBuilt = false;
    FreeComponents();
    FreeContours();
    m_box = GR_Box2d();
}

void GR_Layer::FreeComponents() const
{
    for (GR_Component* component : m_components)
        delete component;
    m_components.clear();
    m_topLevelComponents.clear();
}

void GR_Layer::FreeContours() const
{
    for (GR_Contour* contour : m_contours)
        delete contour;
    m_contours.clear();
    m_contourOfEnd.clear();
}

void GR_Layer::BuildContoursAndComponents() const
{
    std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess> remaining;
    m_box = GR_Box2d();
    for (GR_VectorStroke* stroke : const_cast<StrokeList&>(m_strokes)) {
        remaining.insert(stroke);
        m_box.Add(stroke->GetBox());
    }
    while (!remaining.empty()) {
        auto* component = new GR_Component;
        m_components.push_back(component);
        std::set<GR_StrokeAccess, StrokeAccessLess> pending;
        pending.insert(GR_StrokeAccess(*remaining.begin(), GR_StrokeAccess::Head));
        while (!pending.empty()) {
            GR_StrokeAccess const start = *pending.begin();
            GR_StrokeAccess end = start;
            do {
                if (remaining.erase(end.GetStroke()) != 0)
                    pending.insert(end.GetOtherEnd());
                pending.erase(end);
                end = GR_Contour::GetNext(end);
            } while (end != start && !end.IsEmpty());
            auto* contour = new GR_Contour(start);
            m_contours.push_back(contour);
            component->InsertContour(contour);
            contour->SetComponent(component);
        }
        component->FindOutlineContour();
    }
}

void GR_Layer::BuildTopology() const
{
    // Stable by insertion order at equal points.
    std::vector<SweepEvent> events;
    std::size_t order = 0;
    for (GR_Component* component : m_components) {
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
        GR_Point2d p;
        component->GetPointOnComponent(p);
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
        if (winner) {
            winner->AddChild(component);
            component->SetParentContour(winner);
        } else {
            m_topLevelComponents.push_back(component);
        }
    }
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
    UpdateTopology();
    if (m_contourOfEnd.empty()) {
        for (GR_Contour* contour : m_contours)
            contour->ForEachEnd([&](GR_StrokeAccess const& e) { m_contourOfEnd.emplace(e, contour); });
    }
    auto const found = m_contourOfEnd.find(end);
    return found == m_contourOfEnd.end() ? nullptr : found->second;
}

GR_Component* GR_Layer::FindComponent(GR_VectorStroke const* stroke) const
{
    if (!stroke || stroke->GetOriginLayer() != this)
        return nullptr;
    UpdateTopology();
    for (GR_Component* component : m_components) {
        GR_StrokeSet strokes;
        component->GetComponentStrokes(strokes);
        if (strokes.count(const_cast<GR_VectorStroke*>(stroke)) != 0)
            return component;
    }
    return nullptr;
}

GR_Contour* GR_Layer::FindContainingContour(GR_Point2d const& p) const
{
    UpdateTopology();
    if (!m_box.IsContaining(p))
        return nullptr;
    for (auto it = m_contours.crbegin(); it != m_contours.crend(); ++it)
        if (!(*it)->IsOutlineContour() && (*it)->IsContaining(p, GR_Constants::NonZero))
            return *it;
    return nullptr;
}
