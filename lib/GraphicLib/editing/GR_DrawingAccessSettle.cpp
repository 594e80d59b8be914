// Settling a touched layer when a batch closes: fill colours, stroke clean-up
// and colour clean-up, over the whole layer or over what changed.
//
// A settle leaves every region of a layer painted alike on all its sides,
// every stroke of the layer as its layer of origin, no strokes on top of each
// other and no separator that separates nothing: run again, it would change
// nothing. So when the layer was settled last time and every change since is
// in its journal, settling the changed components and what they hold gives
// what settling the whole layer gives. The votes reaching a changed component
// nested in a face that did not change are the face's own colour, once;
// where two colours of one layer compete, the winner depends on the order
// the whole walk met them in, and the whole layer is settled instead.

#include "CGraphicOps.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

bool s_wholeSettling = false;

GR_Layer::SettleContext ContextOf(CGraphicOps const* ops)
{
    GR_Layer::SettleContext context;
    if (ops) {
        context.withContext = true;
        context.palettes = ops->GetPalettes();
        context.scene = ops->GetSceneId();
    }
    return context;
}

bool FirstMadeFirst(GR_Component const* a, GR_Component const* b)
{
    return a->GetFirstSerial() < b->GetFirstSerial();
}

// The component and every component nested in it, at any depth.
void CollectHeld(GR_Component* component, std::vector<GR_Component*>& out)
{
    std::vector<GR_Component*> stack{component};
    while (!stack.empty()) {
        GR_Component* c = stack.back();
        stack.pop_back();
        out.push_back(c);
        for (GR_Contour* contour : c->GetContours())
            for (GR_Component* child : contour->GetChildren())
                stack.push_back(child);
    }
}

template <class F> void ForEachContour(GR_Component const* component, F f)
{
    if (GR_Contour* outline = component->GetOutlineContour())
        f(outline);
    for (GR_Contour* contour : component->GetContours())
        f(contour);
}

// The components of the set not nested in another of the set, first made first.
std::vector<GR_Component*> Outermost(std::vector<GR_Component*> const& components,
                                     std::unordered_set<GR_Component const*> const& set)
{
    std::vector<GR_Component*> roots;
    for (GR_Component* component : components) {
        bool held = false;
        for (GR_Contour* up = component->GetParentContour(); up && !held;
             up = up->GetComponent()->GetParentContour())
            held = set.count(up->GetComponent()) != 0;
        if (!held)
            roots.push_back(component);
    }
    std::sort(roots.begin(), roots.end(), FirstMadeFirst);
    return roots;
}

// The side colours and line styles of strokes, to be put back.
struct StrokeLook
{
    GR_VectorStroke* stroke;
    UT_SharedPtr<GR_Color> sides[2];
    GR_LineStyle style;
};

} // namespace

void GR_DrawingAccess::SetWholeSettling(bool whole)
{
    s_wholeSettling = whole;
}

bool GR_DrawingAccess::IsWholeSettling()
{
    return s_wholeSettling;
}

void GR_DrawingAccess::SettleLayer(GR_Layer* layer, bool cleanUp)
{
    GR_Layer::SettleContext const context = ContextOf(m_ops);
    // What leaves a layer settled as the changes-only settle expects it.
    bool const settles = cleanUp && (m_fillType == TopologicalLastVote || m_fillType == TopologicalMostVotes);
    if (settles && !s_wholeSettling && layer->IsSettledUnder(context) && SettleChanges(layer)) {
        ++m_settleWork.changedLayers;
        layer->SetSettled(true, context);
        return;
    }
    ++m_settleWork.wholeLayers;
    ResolveColors(layer);
    // The clean-ups' own changes stay in the journal: the next settle goes
    // over them again, as settling the whole layer again would.
    layer->TakeChangedComponents();
    CleanUpStrokes(layer, cleanUp); // also resets every stroke's layer of origin
    CleanUpColors(layer);
    layer->SetSettled(settles, context);
}

bool GR_DrawingAccess::SettleChanges(GR_Layer* layer)
{
    std::vector<GR_Component*> const changed = layer->TakeChangedComponents();
    std::unordered_set<GR_Component const*> const changedSet(changed.begin(), changed.end());
    std::vector<GR_Component*> const roots = Outermost(changed, changedSet);
    std::vector<GR_Component*> domain;
    for (GR_Component* root : roots)
        CollectHeld(root, domain);
    std::vector<GR_VectorStroke*> strokes;
    for (GR_Component const* component : domain)
        ForEachContour(component, [&strokes](GR_Contour const* contour) {
            contour->ForEachEnd(
                [&strokes](GR_StrokeAccess const& end) { strokes.push_back(end.GetStroke()); });
        });
    std::sort(strokes.begin(), strokes.end(), GR_VectorStroke::SerialLess());
    strokes.erase(std::unique(strokes.begin(), strokes.end()), strokes.end());
    // Most of the layer changed: settling it whole costs less.
    if (2 * strokes.size() > layer->GetStrokeCount() && strokes.size() > 64) {
        for (GR_Component* component : changed)
            layer->NoteChangedComponent(component);
        return false;
    }
    m_settleWork.components += domain.size();

    if (m_fillType == TopologicalLastVote || m_fillType == TopologicalMostVotes) {
        std::vector<StrokeLook> looks;
        looks.reserve(strokes.size());
        for (GR_VectorStroke* s : strokes)
            looks.push_back({s,
                             {s->GetColor(GR_VectorStroke::Side0), s->GetColor(GR_VectorStroke::Side1)},
                             s->GetLineStyle()});
        for (GR_Component const* component : domain)
            ForEachContour(component, [](GR_Contour const* contour) {
                contour->ForEachEnd([](GR_StrokeAccess const& end) { end.Unmark(); });
            });
        m_watchContest = true;
        m_contested = false;
        for (GR_Component* root : roots) {
            ClearColorVotes();
            // Reached through faces that did not change, each painted alike
            // on all its sides: one vote for the colour of the face it is in.
            if (GR_Contour* face = root->GetParentContour())
                InsertColor(layer, face->GetInsideColor(), +1);
            if (GR_Contour* outline = root->GetOutlineContour())
                TopologicalResolveColors(outline);
            if (m_contested)
                break;
        }
        ClearColorVotes();
        m_watchContest = false;
        if (m_contested) {
            ++m_settleWork.contested;
            for (StrokeLook const& look : looks) {
                look.stroke->SetColor(look.sides[0], GR_VectorStroke::Side0);
                look.stroke->SetColor(look.sides[1], GR_VectorStroke::Side1);
                look.stroke->SetLineStyle(look.style);
            }
            for (GR_Component* component : changed)
                layer->NoteChangedComponent(component);
            return false;
        }
        layer->TakeChangedComponents(); // what resolving changed is settled
    }

    // Strokes on top of each other meet at joints of the changed strokes; the
    // joints in the order of the whole layer's walk.
    std::vector<GR_Joint const*> joints;
    for (GR_VectorStroke const* s : strokes)
        for (GR_Point2d const& at : {s->Head(), s->Tail()})
            if (GR_Joint const* joint = layer->FindJoint(at))
                joints.push_back(joint);
    std::sort(joints.begin(), joints.end(), GR_JointSet::PositionLess);
    joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
    CleanUpStrokes(layer, true, joints, strokes);

    // The components that kept their strokes, and those the clean-up made.
    std::vector<GR_Component*> kept;
    for (GR_Component* component : domain)
        if (!component->IsDissolved())
            kept.push_back(component);
    std::vector<GR_Component*> const made = layer->TakeChangedComponents();
    std::vector<GR_Component*> cleaned(kept);
    cleaned.insert(cleaned.end(), made.begin(), made.end());
    std::unordered_set<GR_Component const*> const cleanedSet(cleaned.begin(), cleaned.end());
    m_cleanUpDomain = &cleanedSet;
    std::unordered_set<GR_Contour const*> faces;
    for (GR_Component* root : Outermost(cleaned, cleanedSet)) {
        // The face it is in compares its own colour with its children's.
        if (GR_Contour* face = root->GetParentContour(); face && faces.insert(face).second)
            CleanUpContourColor(face);
        CleanUpColors(root);
    }
    m_cleanUpDomain = nullptr;
    // The next settle goes over the clean-ups' work again.
    for (GR_Component* component : made)
        layer->NoteChangedComponent(component);
    return true;
}
