// Settling a layer when a batch closes: fill colours are resolved from the
// stroke sides, strokes that no longer separate anything go, and every region
// gets a colour object of its own.

#include "CGraphicOps.h"
#include "CM_Color.h"
#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_GeometricHashTable.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// The eraser paints nothing.
CM_ColorId_t const kEraserColorId(1);

// A null layer gives the empty position, so callers can compare positions without testing the
// layer first.
UT_NodePosition LayerPosition(GR_Layer const* layer)
{
    return layer ? UT_NodePosition(layer->GetLayerNode()) : UT_NodePosition();
}

// The accesses of a contour from the given one round to it again.
template <class F> void WalkContourFrom(GR_StrokeAccess const& start, F f)
{
    // The test comes after the call, so the starting access is handed to f first, even on a
    // contour of one end. An empty next access stops the walk early.
    GR_StrokeAccess end = start;
    do {
        f(end);
        end = GR_Contour::GetNext(end);
    } while (end != start && !end.IsEmpty());
}

// A line that is not drawn but still borders a region. CleanUpStrokes removes such a stroke once
// both its sides look the same.
GR_LineStyle HiddenLine()
{
    return GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f);
}

} // namespace

// layerOrder and colourOrder are not set here. InsertColor fills them in before the element is
// looked up or stored, since operator< reads them.
GR_DrawingAccess::ColorElement::ColorElement(GR_Layer* l, UT_SharedPtr<GR_Color> c, std::int32_t n)
    : layer(l), colour(std::move(c)), count(n), position(LayerPosition(l))
{
}

// Sorts by layer position first and then by the colour's first vote, so the last element belongs
// to the topmost layer and is the colour that came newest to the vote. The count is left out on
// purpose: an element with any count finds the existing tally of the same layer and colour.
bool GR_DrawingAccess::ColorElement::operator<(ColorElement const& other) const
{
    if (layer != other.layer) {
        // Layers without a node share the empty position: the order of their
        // first votes keeps their tallies apart.
        if (position != other.position)
            return position < other.position;
        return layerOrder < other.layerOrder;
    }
    return colourOrder < other.colourOrder;
}

// The order maps go together with the tallies, because vote numbers start again at zero and old
// entries would clash with new ones.
void GR_DrawingAccess::ClearColorVotes()
{
    m_colorVotes.clear();
    m_layerVoteOrder.clear();
    m_colourVoteOrder.clear();
    m_nextVoteOrder = 0;
}

// Adds votes to the tally of one colour on one layer; a negative number takes votes back. A tally
// that reaches zero is removed, so +1 followed by -1 leaves the set as it was. Null colours cast
// no vote.
void GR_DrawingAccess::InsertColor(GR_Layer* layer, UT_SharedPtr<GR_Color> const& color, int votes)
{
    if (votes == 0 || !color)
        return;
    ColorElement element(layer, color, votes);
    // Competing colours are told apart by when they first voted, never by
    // where they live: the newest wins a last-vote fill.
    element.layerOrder = m_layerVoteOrder.try_emplace(layer, m_nextVoteOrder).first->second;
    // The map entry keeps a reference to the colour as well as its number. The key is a bare
    // address, and the reference stops that address from being reused by another colour while the
    // votes last. A colour whose tally vanished and returns gets its first number again.
    element.colourOrder =
        m_colourVoteOrder.try_emplace(color.get(), m_nextVoteOrder, color).first->second.first;
    ++m_nextVoteOrder;
    auto found = m_colorVotes.find(element);
    if (found != m_colorVotes.end()) {
        // The stored tally is replaced, not edited: its count is added to the new element, the old
        // one goes, and the sum is inserted unless it is zero.
        element.count += found->count;
        m_colorVotes.erase(found);
    }
    if (element.count != 0)
        m_colorVotes.insert(std::move(element));
}

// Picks the winning tally by fill type and returns false if there is none. With an empty set, out
// is left untouched.
bool GR_DrawingAccess::GetTopColorElement(ColorElement& out) const
{
    if (m_colorVotes.empty())
        return false;
    switch (m_fillType) {
    case TopologicalLastVote:
        out = *m_colorVotes.rbegin();
        return true;
    case TopologicalMostVotes: {
        auto it = m_colorVotes.rbegin();
        out = *it;
        for (++it; it != m_colorVotes.rend(); ++it) {
            // Tallies of one layer lie next to each other, so the search ends at the first tally
            // of another layer. Lower layers do not compete by count.
            if (it->layer != out.layer)
                return true;
            // Only a strictly larger count takes over, and the walk goes from newest to oldest, so
            // a tie goes to the newer colour. Counts of 2, 3 and 3 from newest to oldest select
            // the middle one.
            if (it->count > out.count)
                out = *it;
        }
        return out.count > 0;
    }
    default:
        return false;
    }
}

// Fill types not listed here leave the colours on the stroke sides as they are.
void GR_DrawingAccess::ResolveColors(GR_Layer* layer)
{
    switch (m_fillType) {
    case TopologicalLastVote:
    case TopologicalMostVotes:
        TopologicalResolveColors(layer);
        break;
    case Heuristic:
    case HeuristicAlternative:
        HeuristicResolveColors(layer);
        break;
    default:
        break;
    }
}

// Resolves each top-level component from its outline inwards. The marks steer the walk, so those
// left by an earlier run must be cleared from all contours before the first outline is visited.
void GR_DrawingAccess::TopologicalResolveColors(GR_Layer* layer)
{
    ClearColorVotes();
    for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
        (*it)->ForEachEnd([](GR_StrokeAccess const& end) { end.Unmark(); });
    for (auto it = layer->GetTopLevelComponentBegin(); it != layer->GetTopLevelComponentEnd(); ++it)
        if (GR_Contour* outline = (*it)->GetOutlineContour())
            TopologicalResolveColors(outline);
    // Also drops the colour references held by the vote order map.
    ClearColorVotes();
}

// Walks from region to region without recursion, except into holes, keeping m_colorVotes equal to
// the fills that cover the current region. Crossing a stroke adds the fill beyond it and takes off
// the fill on the near side; going back reverses this. Crossing from unpainted ground into a red
// region gives red a tally of 1, the region is painted red, and on leaving the tally drops to 0
// and disappears.
void GR_DrawingAccess::TopologicalResolveColors(GR_Contour* contour)
{
    std::vector<GR_StrokeAccess> toVisit;
    std::vector<GR_StrokeAccess> crossings;
    auto push = [&toVisit](GR_StrokeAccess const& end) {
        toVisit.push_back(end);
        end.Mark();
    };
    contour->ForEachEnd(push);
    while (!toVisit.empty()) {
        GR_StrokeAccess const a = toVisit.back();
        toVisit.pop_back();
        GR_StrokeAccess const b = a.GetOtherEnd();
        GR_Layer* origin = a.GetStroke()->GetOriginLayer();
        // An unmarked far end means the region beyond has not been entered yet, so this stroke
        // becomes the way in.
        if (!b.IsMarked()) {
            InsertColor(origin, a.GetInsideColor(), -1);
            InsertColor(origin, a.GetOutsideColor(), +1);
            crossings.push_back(b);
            // The entry end b is pushed first and therefore popped last, after the rest of its
            // region and everything reached from there. Meeting b again on the stack is thus the
            // signal to leave the region.
            WalkContourFrom(b, push);
            continue;
        }
        // Both sides are already known. Unless this is the end through which the current region
        // was entered, there is nothing to do.
        if (crossings.empty() || crossings.back() != a)
            continue;
        // Leaving the region entered through b. The side colours are read
        // before painting so that the crossing's votes are undone exactly.
        UT_SharedPtr<GR_Color> const inside = a.GetInsideColor();
        UT_SharedPtr<GR_Color> const outside = a.GetOutsideColor();
        if (GR_Contour* region = a.GetStroke()->GetRingContour(a.GetExtremity())) {
            // Components lying in the region are resolved while its votes still stand, so their
            // outlines start from the fill that surrounds them.
            for (GR_Component* child : region->GetChildren())
                if (GR_Contour* outline = child->GetOutlineContour())
                    TopologicalResolveColors(outline);
            SetContourColorAndLineStyle(region);
        }
        InsertColor(origin, inside, -1);
        InsertColor(origin, outside, +1);
        crossings.pop_back();
    }
    // All crossings have been undone by now, so the starting contour is painted with the votes
    // that stood when the call began. For a top-level outline there are none, and it gets no
    // colour.
    SetContourColorAndLineStyle(contour);
}

bool GR_DrawingAccess::IsTopColorContested() const
{
    // The winner of a tally depends on when its colours first voted only
    // between tallies of one layer, or of layers without a node.
    if (m_colorVotes.size() < 2)
        return false;
    auto it = m_colorVotes.rbegin();
    ColorElement const& first = *it++;
    // Comparing the top two is enough, because the sort order puts tallies of one layer, or of one
    // position, side by side.
    return first.layer == it->layer || first.position == it->position;
}

void GR_DrawingAccess::SetContourColorAndLineStyle(GR_Contour* contour)
{
    // The flag is only raised here and never lowered, so it tells whether any region painted since
    // it was last reset was contested.
    if (m_watchContest && IsTopColorContested())
        m_contested = true;
    ColorElement top;
    bool const voted = GetTopColorElement(top);
    UT_SharedPtr<GR_Color> color = voted ? top.colour : UT_SharedPtr<GR_Color>();
    // An eraser that wins clears the fill but still counts as a vote, so lines of lower layers
    // inside the erased region are hidden below just as under paint.
    if (color && color->GetColorID() == kEraserColorId)
        color = UT_SharedPtr<GR_Color>();
    contour->SetContourColor(color);
    if (!voted)
        return;
    // Lines of lower layers running through a region painted from above vanish.
    contour->ForEachEnd([&top](GR_StrokeAccess const& end) {
        GR_Layer* origin = end.GetStroke()->GetOriginLayer();
        if (origin && origin != top.layer && LayerPosition(origin) < top.position)
            end.GetStroke()->SetLineStyle(HiddenLine());
    });
}

// Weighs each inside colour by the length of the strokes that carry it along the border, and
// returns the heaviest. "No colour" competes like any other, so the result can be null even when
// some strokes are coloured.
UT_SharedPtr<GR_Color> GetBestContourColor(GR_Contour const* contour)
{
    // Colours in the order first met along the border, so that a tie never
    // follows where the colour objects live.
    std::vector<std::pair<double, UT_SharedPtr<GR_Color>>> totals;
    std::unordered_map<GR_Color const*, std::size_t> slotOf;
    contour->ForEachEnd([&](GR_StrokeAccess const& a) {
        GR_Vector2d const tangent = a.GetTangent();
        GR_StrokeAccess b = a;
        do {
            // Other ends at the joint count only if they leave in exactly the same direction,
            // which takes in strokes lying on top of the border stroke.
            if (b.GetTangent() == tangent) {
                UT_SharedPtr<GR_Color> colour = b.GetInsideColor();
                // The map gives the colour's index in totals, so repeated colours add up in one
                // slot while totals keeps the order of meeting.
                auto const [entry, added] = slotOf.try_emplace(colour.get(), totals.size());
                if (added)
                    totals.emplace_back(0.0, std::move(colour));
                totals[entry->second].first += b.GetStroke()->GetPath().GetPolygonLength();
            }
            b = b.GetRightTurn();
        } while (b != a && !b.IsEmpty());
    });
    UT_SharedPtr<GR_Color> best;
    double bestLength = -1.0;
    // With >=, the later of two equal totals wins: red with 4 + 3 and then blue with 7 gives blue.
    for (auto const& [length, colour] : totals)
        if (length >= bestLength) {
            bestLength = length;
            best = colour;
        }
    return best;
}

void GR_DrawingAccess::HeuristicResolveColors(GR_Layer* layer)
{
    // Stays true only if every top-level outline has a best colour on its outer side. The fills
    // are then taken to lie on the wrong side of the strokes, and all sides are swapped before any
    // contour is painted.
    bool allColoured = true;
    for (auto it = layer->GetTopLevelComponentBegin(); it != layer->GetTopLevelComponentEnd(); ++it)
        if (GR_Contour* outline = (*it)->GetOutlineContour(); outline && !GetBestContourColor(outline))
            allColoured = false;
    if (allColoured)
        for (GR_VectorStroke* stroke : layer->GetStrokes()) {
            // Held by value, since the next line overwrites this side.
            UT_SharedPtr<GR_Color> const side0 = stroke->GetColor(GR_VectorStroke::Side0);
            stroke->SetColor(stroke->GetColor(GR_VectorStroke::Side1), GR_VectorStroke::Side0);
            stroke->SetColor(side0, GR_VectorStroke::Side1);
        }
    for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it) {
        GR_Contour* contour = *it;
        GR_Component* component = contour->GetComponent();
        bool const isOutline = component && component->GetOutlineContour() == contour;
        // The outline of a nested component borders its parent region and gets its colour from
        // there, through SetContourAndChildrenColor below.
        if (isOutline && component->GetParentContour())
            continue;
        if (isOutline) {
            // The unbounded outside of a drawing is never painted.
            contour->ForEachEnd([allColoured](GR_StrokeAccess const& end) {
                // A fill found only on the outer side is moved inwards before the outer side is
                // cleared; otherwise it would be lost. An existing inner fill is kept.
                if (!allColoured && end.GetInsideColor() && !end.GetOutsideColor())
                    end.SetOutsideColor(end.GetInsideColor());
                end.SetInsideColor(UT_SharedPtr<GR_Color>());
            });
            continue;
        }
        contour->SetContourAndChildrenColor(GetBestContourColor(contour));
    }
}

// Two null colours count as the same, while a null and a real colour never do.
bool GR_DrawingAccess::SameColors(UT_SharedPtr<GR_Color> const& a, UT_SharedPtr<GR_Color> const& b) const
{
    if (a.get() == b.get())
        return true;
    if (!a || !b)
        return false;
    // Without palettes only fills placed alike are sure to look the same.
    static CGraphicOps const withoutPalettes(nullptr);
    return a->LookTheSame(*b, m_ops ? *m_ops : withoutPalettes);
}

// Takes lists of the joints and strokes first, because the overload below inserts and deletes
// strokes in the layer while it works.
void GR_DrawingAccess::CleanUpStrokes(GR_Layer* layer, bool cleanUp)
{
    std::vector<GR_Joint const*> joints;
    joints.reserve(layer->GetJoints().size());
    for (GR_Joint const& joint : layer->GetJoints())
        joints.push_back(&joint);
    std::vector<GR_VectorStroke*> strokes(layer->GetStrokes().begin(), layer->GetStrokes().end());
    CleanUpStrokes(layer, cleanUp, joints, strokes);
}

// Works in a fixed order: overlapping runs are found at the joints, their copies inserted, origin
// layers set, needless strokes marked, and only then is anything deleted. The pointers in the
// lists stay usable until that last step. The stroke list is taken by value because the copies are
// appended to it.
void GR_DrawingAccess::CleanUpStrokes(GR_Layer* layer, bool cleanUp,
                                      std::vector<GR_Joint const*> const& joints,
                                      std::vector<GR_VectorStroke*> strokes)
{
    // Strokes to erase, each marked when first named; erased oldest first.
    std::vector<GR_VectorStroke*> toErase;
    // Returns true only the first time a stroke is named. A stroke can turn up at both its joints,
    // and this keeps it from being deleted twice.
    auto erase = [&toErase](GR_VectorStroke* stroke) {
        if (stroke->HasFlag(GR_VectorStroke::EraseMark))
            return false;
        stroke->SetFlag(GR_VectorStroke::EraseMark);
        toErase.push_back(stroke);
        return true;
    };
    std::vector<GR_VectorStroke*> copies;

    // Strokes leaving a joint on top of each other are replaced by one copy.
    std::vector<GR_StrokeAccess> ring;
    for (GR_Joint const* jointAt : joints) {
        GR_Joint const& joint = *jointAt;
        ring.clear();
        GR_StrokeAccess end = joint.GetFirst();
        do {
            ring.push_back(end);
            end = end.GetRightTurn();
        } while (!end.IsEmpty() && end != joint.GetFirst());
        std::size_t const n = ring.size();
        if (n < 2)
            continue;
        // Indices wrap round the ring, so the last end is also compared with the first. Two ends
        // of the same stroke never form a pair.
        auto joined = [&ring, n](std::size_t i) {
            GR_StrokeAccess const& a = ring[i % n];
            GR_StrokeAccess const& b = ring[(i + 1) % n];
            return a.GetStroke() != b.GetStroke() && a.GetTangent() == b.GetTangent();
        };
        // Start the round where no run goes on across the start.
        std::size_t start = 0;
        // With four ends where the last and the first overlap, start moves to 1 and the round
        // reads 1, 2, 3, 0. The overlapping pair is then found as one run instead of being split.
        while (start < n && joined(start + n - 1))
            ++start;
        if (start == n)
            start = 0; // every end on one tangent: one run from the first
        std::size_t i = 0;
        while (i < n) {
            std::size_t last = i;
            while (last + 1 < n && joined(start + last))
                ++last;
            if (last > i) {
                std::vector<GR_StrokeAccess> run;
                for (std::size_t k = i; k <= last; ++k)
                    run.push_back(ring[(start + k) % n]);
                for (std::size_t k = 0; k + 1 < run.size(); ++k)
                    erase(run[k].GetStroke());
                GR_StrokeAccess const& tail = run.back();
                // If the last stroke was already marked at another joint, no further copy is made
                // for this run.
                if (erase(tail.GetStroke())) {
                    auto* copy = new GR_VectorStroke(*tail.GetStroke());
                    // The copy was taken after its source was marked, so it carries the mark and
                    // would otherwise be treated as already named for erasing.
                    copy->ClearFlag(GR_VectorStroke::EraseMark);
                    // The copy brings the fill on the last member's inner side; the first member
                    // supplies the other. The two outermost fills of the run survive and those in
                    // between go.
                    GR_StrokeAccess(copy, tail.GetExtremity()).SetOutsideColor(run.front().GetOutsideColor());
                    // The last member with a visible line sets the style, so a hidden line does
                    // not blank out a drawn one beneath it. If none is visible, the copy stays
                    // hidden.
                    for (GR_StrokeAccess const& member : run)
                        if (member.GetStroke()->GetLineStyle().GetLineType() != GR_LineStyle::NoLine)
                            copy->SetLineStyle(member.GetStroke()->GetLineStyle());
                    copies.push_back(copy);
                }
            }
            i = last + 1;
        }
    }

    for (GR_VectorStroke* copy : copies) {
        // A copy the layer did not take is still owned here and has to be freed.
        if (!layer->Insert(copy)) {
            delete copy;
            continue;
        }
        if (m_index)
            m_index->Insert(copy);
        // Copies join the list so that they get an origin layer and go through the clean-up below
        // as well.
        strokes.push_back(copy);
    }
    // TopologicalResolveColors tallies votes by origin layer, so from now on the fills of these
    // strokes vote for this layer.
    for (GR_VectorStroke* stroke : strokes)
        stroke->SetOriginLayer(layer);

    if (cleanUp)
        for (GR_VectorStroke* stroke : strokes) {
            UT_SharedPtr<GR_Color> const& side0 = stroke->GetColor(GR_VectorStroke::Side0);
            UT_SharedPtr<GR_Color> const& side1 = stroke->GetColor(GR_VectorStroke::Side1);
            switch (stroke->GetLineStyle().GetLineType()) {
            case GR_LineStyle::NoLine:
                if (SameColors(side0, side1))
                    erase(stroke); // it separates nothing
                break;
            // A cutter with no fill on either side has done its work and goes. One between two
            // different fills must stay as their border, so it only turns into a hidden line.
            case GR_LineStyle::Cutter:
                if (!side0 && !side1)
                    erase(stroke);
                else if (!SameColors(side0, side1))
                    stroke->SetLineStyle(HiddenLine());
                break;
            default:
                break;
            }
        }

    // Sorting by serial makes the order of deletion independent of the order in which the strokes
    // were named.
    std::sort(toErase.begin(), toErase.end(), GR_VectorStroke::SerialLess());
    for (GR_VectorStroke* stroke : toErase)
        DeleteStroke(stroke);
}

void GR_DrawingAccess::CleanUpColors(GR_Layer* layer)
{
    for (auto it = layer->GetTopLevelComponentBegin(); it != layer->GetTopLevelComponentEnd(); ++it)
        CleanUpColors(*it);
}

void GR_DrawingAccess::CleanUpColors(GR_Component* component)
{
    for (GR_Contour* contour : component->GetContours())
        CleanUpColors(contour);
}

void GR_DrawingAccess::CleanUpColors(GR_Contour* contour)
{
    CleanUpContourColor(contour);
    // Without a domain all children are visited; with one, only the components it contains.
    for (GR_Component* child : contour->GetChildren())
        if (!m_cleanUpDomain || m_cleanUpDomain->count(child))
            CleanUpColors(child);
}

// A region without colour is left alone. So is a colour that is already placed and used alike on
// the contour and the outlines of its holes.
void GR_DrawingAccess::CleanUpContourColor(GR_Contour* contour)
{
    UT_SharedPtr<GR_Color> const color = contour->GetInsideColor();
    // Without graphic operations there is no palette entry, and the colour is handled below as a
    // solid one.
    CM_BaseColorObj const* const entry =
        color && m_ops ? m_ops->GetColor(color->GetColorID()).m_color : nullptr;
    if (entry && entry->GetKindOfColor() != CM_BaseColorObj::kColor) {
        // A texture runs on under the holes: the region shares one object.
        contour->SetContourAndChildrenColor(color);
    } else if (color && !(color->IsMatrixInitialized() && IsContourAndChildrenColorEqual(contour, color))) {
        // A colour or gradient is placed in its own region only.
        auto const* palette = dynamic_cast<CM_Color const*>(entry);
        CM_Color::enColorType const type = palette ? palette->GetColorType() : CM_Color::kSolid;
        // An existing placement is carried over so that a gradient does not shift; only a colour
        // without one is fitted to the box of the region.
        GR_Matrix2x3 const matrix = color->IsMatrixInitialized()
                                        ? color->GetMatrix()
                                        : GR_Color::GetDefaultMatrix(contour->GetBox(), type);
        contour->SetContourAndChildrenColor(GR_Color::CreateWith(color->GetColorID(), matrix));
    }
}

// Listeners are told before the change is made. The layer is taken from the contour's first stroke
// and may be null, in which case nobody is notified.
void GR_DrawingAccess::SetContourColor(GR_Contour* contour, UT_SharedPtr<GR_Color>& color)
{
    GR_Layer* layer = contour->GetStart().GetStroke()->GetLayer();
    if (layer)
        Notify(layer, Event::Modify);
    contour->SetContourColor(color);
}

// Goes through SetContourColor for each outline too, so a separate notice is sent for every
// contour changed.
void GR_DrawingAccess::SetContourAndChildrenColor(GR_Contour* contour, UT_SharedPtr<GR_Color>& color)
{
    SetContourColor(contour, color);
    for (GR_Component* child : contour->GetChildren())
        if (GR_Contour* outline = child->GetOutlineContour())
            SetContourColor(outline, color);
}

// Looks at the inner side of every end. A contour without ends counts as equal.
bool GR_DrawingAccess::IsContourColorEqual(GR_Contour const* contour, UT_SharedPtr<GR_Color> const& color)
{
    bool equal = true;
    contour->ForEachEnd([&](GR_StrokeAccess const& end) { equal = equal && end.GetInsideColor() == color; });
    return equal;
}

bool GR_DrawingAccess::IsContourAndChildrenColorEqual(GR_Contour const* contour,
                                                      UT_SharedPtr<GR_Color> const& color)
{
    if (!IsContourColorEqual(contour, color))
        return false;
    for (GR_Component* child : contour->GetChildren())
        if (GR_Contour* outline = child->GetOutlineContour(); outline && !IsContourColorEqual(outline, color))
            return false;
    return true;
}
