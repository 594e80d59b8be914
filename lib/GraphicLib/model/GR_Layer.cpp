/*
 * Keeps a layer's stroke list, the joint rings at the stroke ends and the topology cached from
 * them in step as strokes come and go. Inserting lists a stroke and links both its ends into
 * rings; erasing takes it out of both. While components are kept, each change also tells the
 * topology which of them it breaks and which strokes are loose, then drops the traversal lists.
 * The lookups at the end read the strokes, rings and contours.
 */
#include "GR_Layer.h"

#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_LayerDrawOrder.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"
#include "VS_CanvasObjManager.h"

#include <algorithm>
#include <utility>

namespace {
GR_Point2d EndPoint(GR_VectorStroke const* stroke, GR_StrokeAccess::StrokeExtremity extremity)
{
    return extremity == GR_StrokeAccess::Head ? stroke->Head() : stroke->Tail();
}

constexpr GR_StrokeAccess::StrokeExtremity kEnds[] = {GR_StrokeAccess::Head, GR_StrokeAccess::Tail};
} // namespace

GR_Layer::GR_Layer(GR_VectorDrawingObj* drawing, LayerType type) : m_drawing(drawing), m_type(type) {}

GR_Layer::~GR_Layer()
{
    FreeStrokes();
    if (m_canvasObjId != 0) {
        VS_CanvasObjManager::Instance().DestroyAllCanvasObj(m_canvasObjId);
        GR_LayerDrawOrder::Forget(m_canvasObjId);
    }
    m_layerNode = nullptr;
}

std::uint32_t GR_Layer::GetCanvasObjId() const
{
    if (m_canvasObjId == 0)
        m_canvasObjId = VS_CanvasObjManager::Instance().GetUniqueId();
    return m_canvasObjId;
}

void GR_Layer::MarkCanvasObjDirty() const
{
    // Counted even when no canvas id was ever taken, since GetChangeCount serves holders that
    // don't use the canvas cache.
    ++m_changes;
    if (m_canvasObjId == 0)
        return;
    VS_CanvasObjManager::Instance().MarkAllCanvasObjAsDirty(m_canvasObjId);
    GR_LayerDrawOrder::Forget(m_canvasObjId);
}

void GR_Layer::SetSettled(bool settled, SettleContext const& context)
{
    m_settled = settled;
    m_settleContext = context;
}

GR_Joint const* GR_Layer::FindJoint(GR_Point2d const& p) const
{
    return m_joints.find(p);
}

bool GR_Layer::Insert(GR_VectorStroke* stroke)
{
    if (!stroke || stroke->IsDegenerate())
        return false;
    m_strokes.push_back(stroke);
    // Erase never gives a number back: after places 0 to 4, erasing the stroke at 3 still makes
    // the next one 5, so sorting by place keeps insertion order.
    stroke->m_placeInLayer = m_nextPlace++;
    if (m_componentsKept) {
        // Has to come before FixJoint, while the rings at both points are still those the kept
        // components were built from.
        BeforeJointChange(stroke->Head());
        BeforeJointChange(stroke->Tail());
    }
    FixJoint(stroke);
    if (m_componentsKept) {
        AddLoose(stroke);
        LimitLoose();
    }
    DropTraversal();
    return true;
}

void GR_Layer::InsertAll(std::vector<GR_VectorStroke*> const& strokes, std::vector<GR_VectorStroke*>& refused)
{
    std::vector<std::pair<GR_Point2d, GR_StrokeAccess>> ends;
    ends.reserve(2 * strokes.size());
    for (GR_VectorStroke* stroke : strokes) {
        if (!stroke || stroke->IsDegenerate()) {
            // A null goes to refused as well, which is harmless to a caller that deletes them all.
            refused.push_back(stroke);
            continue;
        }
        m_strokes.push_back(stroke);
        stroke->m_placeInLayer = m_nextPlace++;
        GR_BezierPath2d const& path = stroke->GetPath();
        ends.emplace_back(path.GetFromPoint(), GR_StrokeAccess(stroke, GR_StrokeAccess::Head));
        ends.emplace_back(path.GetToPoint(), GR_StrokeAccess(stroke, GR_StrokeAccess::Tail));
    }
    // Every point is announced before InsertEnds alters the first ring, the same order as in
    // Insert.
    if (m_componentsKept)
        for (auto const& [point, end] : ends)
            BeforeJointChange(point);
    m_joints.InsertEnds(ends);
    if (m_componentsKept) {
        // There are two entries per stroke, so AddLoose gets each stroke twice and has to accept
        // the repeat.
        for (auto const& [point, end] : ends)
            AddLoose(end.GetStroke());
        LimitLoose();
    }
    DropTraversal();
}

bool GR_Layer::Insert(GR_StrokeData& data)
{
    auto* stroke = new GR_VectorStroke(data, this);
    if (Insert(stroke))
        return true;
    // Insert refuses before touching the list or a ring, so nothing points to the stroke here.
    delete stroke;
    return false;
}

void GR_Layer::Erase(GR_VectorStroke* stroke)
{
    if (!stroke)
        return;
    if (m_componentsKept) {
        // Either side's contour leads to the component, and either may be null. Dissolving makes
        // the component's strokes loose, this one included, so RemoveLoose must follow it.
        GR_Contour* contour =
            stroke->m_ringContours[0] ? stroke->m_ringContours[0] : stroke->m_ringContours[1];
        if (contour && contour->GetComponent()->m_layer == this)
            Dissolve(contour->GetComponent());
        RemoveLoose(stroke);
    }
    m_strokes.remove(stroke);
    for (auto extremity : kEnds)
        RemoveEnd(stroke, extremity);
    if (m_componentsKept)
        LimitLoose();
    DropTraversal();
}

void GR_Layer::RemoveEnd(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity)
{
    // An end that is in no ring has nothing to leave.
    if (stroke->GetLink(extremity).IsEmpty())
        return;
    GR_Joint const* joint = m_joints.find(EndPoint(stroke, extremity));
    if (!joint)
        return;
    joint->RemoveStroke(stroke, extremity);
    // The set may reuse the place for another joint, so the pointer is dead after this.
    if (joint->IsEmpty())
        m_joints.erase(joint);
}

void GR_Layer::FreeStrokes()
{
    // The topology and the rings point into the strokes: drop them first, so
    // that the layer is left empty and usable.
    ResetTopology();
    m_joints.clear();
    while (!m_strokes.empty()) {
        GR_VectorStroke* stroke = m_strokes.front();
        m_strokes.remove(stroke);
        delete stroke;
    }
}

void GR_Layer::FixJoint(GR_VectorStroke* stroke)
{
    for (auto extremity : kEnds) {
        GR_Joint const* joint = m_joints.emplace(stroke, extremity, EndPoint(stroke, extremity)).first;
        // Needed for a new joint too: emplace only records the end, and this links it into a ring.
        // For a closed stroke the tail finds the joint just made for the head.
        joint->InsertStroke(stroke, extremity);
    }
}

GR_VectorStroke* GR_Layer::FindStroke(GR_VectorStroke const* stroke) const
{
    if (!stroke)
        return nullptr;
    // Equal paths start at the same point, so walking this one ring is enough.
    GR_Joint const* joint = FindJoint(stroke->Head());
    if (!joint || joint->IsEmpty())
        return nullptr;
    GR_StrokeAccess end = joint->GetFirst();
    do {
        if (end.GetStroke()->GetPath() == stroke->GetPath())
            return end.GetStroke();
        // The walk stops on coming round to the first end, or at an empty link.
        end = end.GetRightTurn();
    } while (end != joint->GetFirst() && !end.IsEmpty());
    return nullptr;
}

GR_Box2d GR_Layer::GetLineStyleBox() const
{
    GR_Box2d box;
    for (GR_VectorStroke* stroke : const_cast<StrokeList&>(m_strokes)) {
        GR_LineStyle const& style = stroke->GetLineStyle();
        if (style.GetLineType() == GR_LineStyle::ThickLine) {
            GR_Box2d strokeBox = stroke->GetBox();
            strokeBox.Enlarge(style.GetThickness());
            box.Add(strokeBox);
        } else if (style.GetLineType() == GR_LineStyle::ZeroWidthLine ||
                   style.GetLineType() == GR_LineStyle::DeviceWidthLine) {
            box.Add(stroke->GetBox());
        }
    }
    return box;
}

CM_ColorId_t GR_Layer::GetLineStyleColor() const
{
    CM_ColorId_t const none(-1);
    CM_ColorId_t result = none;
    for (GR_VectorStroke* stroke : const_cast<StrokeList&>(m_strokes)) {
        GR_LineStyle const& style = stroke->GetLineStyle();
        // Strokes without a colour id don't count as different: ids 5, -1, 5 give 5, while 5, 7
        // give -1.
        if (!style.IsLine() || style.GetColorID() == none)
            continue;
        if (result == none)
            result = style.GetColorID();
        else if (result != style.GetColorID())
            return none;
    }
    return result;
}

GR_Box2d GR_Layer::GetColoredContourBox() const
{
    GR_Box2d box;
    // Asking for the contours can build the topology, even though the method is const.
    for (auto it = GetContourBegin(); it != GetContourEnd(); ++it)
        if (!(*it)->IsOutlineContour() && (*it)->GetInsideColor())
            box.Add((*it)->GetBox());
    return box;
}
