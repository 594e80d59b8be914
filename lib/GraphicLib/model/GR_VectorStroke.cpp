/*
 * Keeps a stroke tied to two outside structures: the path registry of its drawing, which holds the
 * geometry, and the joint rings of its layer, which hold its ends. Construction joins a path
 * record first and then caches the end tangents from it; destruction leaves the rings first and
 * the record last. Geometry queries pass through to the shared path, so a stroke without a record
 * answers from one static empty path. Colour and line style belong to the stroke, and changing
 * them notifies its component.
 */
#include "GR_VectorStroke.h"

#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_StrokeData.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {
// Throws for a null layer or a layer without a drawing. Inside a constructor this happens before
// the stroke has joined any record, and as the destructor does not run then, nothing has to be
// undone.
GR_VectorDrawingObj& DrawingOf(GR_Layer* layer)
{
    GR_VectorDrawingObj* drawing = layer ? layer->GetDrawing() : nullptr;
    if (!drawing)
        throw std::invalid_argument("a stroke needs a layer of a drawing");
    return *drawing;
}

std::uint64_t NextSerial()
{
    // Atomic, so strokes made on several threads still get different serials; the first one is 1.
    static std::atomic<std::uint64_t> s_next{0};
    return ++s_next;
}

// What a stroke that lost its registry shares its path with.
GR_VectorDrawingObj::SharingStrokes const& NoStrokes()
{
    // One static set serves both the begin and the end call, because iterators may be compared
    // only when they come from the same container.
    static GR_VectorDrawingObj::SharingStrokes const s_none;
    return s_none;
}
} // namespace

GR_VectorStroke::GR_VectorStroke(GR_StrokeData const& data, GR_Layer* layer)
    : m_originLayer(layer), m_layer(layer), m_serial(NextSerial()), m_startByCutter(data.m_startByCutter),
      m_endByCutter(data.m_endByCutter), m_colors{data.m_colors[0], data.m_colors[1]},
      m_lineStyle(data.m_lineStyle)
{
    DrawingOf(layer).Insert(this, data);
    // Has to follow Insert: until the stroke has a record, GetPath() gives the empty path.
    ComputeTangents();
}

GR_VectorStroke::GR_VectorStroke(GR_StrokeData const& attributes, GR_Layer* layer, GR_BezierPath2d&& path)
    : m_originLayer(layer), m_layer(layer), m_serial(NextSerial()),
      m_startByCutter(attributes.m_startByCutter),
      m_endByCutter(attributes.m_endByCutter), m_colors{attributes.m_colors[0], attributes.m_colors[1]},
      m_lineStyle(attributes.m_lineStyle)
{
    DrawingOf(layer).Insert(this, std::move(path));
    ComputeTangents();
}

GR_VectorStroke::GR_VectorStroke(GR_StrokeData const& attributes, GR_Layer* layer,
                                 GR_VectorStroke const& pathSource)
    : m_originLayer(layer), m_layer(layer), m_serial(NextSerial()),
      m_startByCutter(attributes.m_startByCutter),
      m_endByCutter(attributes.m_endByCutter), m_colors{attributes.m_colors[0], attributes.m_colors[1]},
      m_lineStyle(attributes.m_lineStyle)
{
    DrawingOf(layer).Copy(this, &pathSource);
    ComputeTangents();
}

// The paint run is copied along with the flags, since a copied paint mark counts only together
// with the run that set it. Links, ring contours, topology slot and place in the layer keep their
// defaults.
GR_VectorStroke::GR_VectorStroke(GR_VectorStroke const& source)
    : UT_List<GR_VectorStroke*>::Node(), m_originLayer(source.m_originLayer), m_layer(source.m_layer),
      m_serial(NextSerial()), m_flags(source.m_flags), m_startByCutter(source.m_startByCutter),
      m_endByCutter(source.m_endByCutter),
      m_paintRun(source.m_paintRun), m_colors{source.m_colors[0], source.m_colors[1]},
      m_lineStyle(source.m_lineStyle)
{
    DrawingOf(m_layer).Copy(this, &source);
    ComputeTangents();
}

GR_VectorStroke::~GR_VectorStroke()
{
    // A stroke deleted while still in its layer would leave its ends in the
    // joint rings: take it out first.
    if (IsLinked())
        if (GR_Layer* layer = RingLayer())
            layer->Erase(this);
    // Comes after the layer clean-up because RingLayer() looks up the joint by Head(), which reads
    // the shared path.
    if (m_pathOwner)
        m_pathOwner->Erase(this);
}

GR_Layer* GR_VectorStroke::RingLayer() const
{
    // Inside a batch the stroke is listed in the layer it came from until the
    // batch moves it to its current layer; the joint at its head tells which.
    GR_StrokeAccess const head(const_cast<GR_VectorStroke*>(this), GR_StrokeAccess::Head);
    for (GR_Layer* layer : {m_layer, m_originLayer}) {
        GR_Joint const* joint = layer ? layer->FindJoint(Head()) : nullptr;
        if (!joint || joint->IsEmpty())
            continue;
        // Walks the ring by right turns until it is back at the first end or meets an empty link.
        // The match is on stroke and extremity, so another stroke's end at the same point does not
        // count.
        GR_StrokeAccess end = joint->GetFirst();
        do {
            if (end == head)
                return layer;
            end = end.GetRightTurn();
        } while (end != joint->GetFirst() && !end.IsEmpty());
    }
    return nullptr;
}

GR_BezierPath2d const& GR_VectorStroke::NoPath()
{
    static GR_BezierPath2d const s_none;
    return s_none;
}

// The tail tangent is negated so that each tangent points from its end into the stroke: if the
// path's tangents are both (1, 0), the head keeps (1, 0) and the tail (-1, 0).
void GR_VectorStroke::ComputeTangents()
{
    m_headTangent = Vector(GetPath().GetFromTangent());
    m_tailTangent = Vector(-GetPath().GetToTangent());
}

// One zero tangent is enough. The test sees the single precision values, so a tangent as small as
// (1e-60, 0) has become zero and counts as degenerate.
bool GR_VectorStroke::IsDegenerate() const
{
    return GetPath().GetNumPointsOnCurve() < 2 || (m_headTangent.x == 0.0f && m_headTangent.y == 0.0f) ||
           (m_tailTangent.x == 0.0f && m_tailTangent.y == 0.0f);
}

GR_Vector2d GR_VectorStroke::GetTangent(GR_StrokeAccess::StrokeExtremity extremity) const
{
    Vector const& t = extremity == GR_StrokeAccess::Head ? m_headTangent : m_tailTangent;
    return {t.x, t.y};
}

GR_Box2d GR_VectorStroke::GetBox() const
{
    return GetPath().GetBox();
}

GR_Box2d GR_VectorStroke::GetInnerBox() const
{
    return GetPath().GetInnerBox();
}

bool GR_VectorStroke::GetClosestPoint(GR_Point2d const& p, double& distanceSq, double& parameter) const
{
    return GetPath().GetClosestPoint(p, distanceSq, parameter);
}

void GR_VectorStroke::SetColor(UT_SharedPtr<GR_Color> const& color, StrokeSide side)
{
    m_colors[side == Side0 ? 0 : 1] = color;
    NoteChange();
}

void GR_VectorStroke::SetLineStyle(GR_LineStyle const& style)
{
    m_lineStyle = style;
    NoteChange();
}

void GR_VectorStroke::NoteChange() const
{
    // A stroke in no component has no ring contour, and its change is then noted nowhere.
    if (m_ringContours[0] && m_ringContours[0]->GetComponent())
        m_ringContours[0]->GetComponent()->NoteChange();
}

void GR_VectorStroke::SetToLayer(GR_Layer* layer)
{
    GR_VectorDrawingObj* target = layer ? layer->GetDrawing() : nullptr;
    GR_VectorDrawingObj* current = m_layer ? m_layer->GetDrawing() : nullptr;
    // Layers of one drawing share a registry, so only the pointer changes between them. A null
    // layer moves nothing either: the stroke stays in the record it has.
    if (target && target != current)
        target->Move(this);
    m_layer = layer;
}

GR_StrokeAccess const& GR_VectorStroke::GetLink(GR_StrokeAccess::StrokeExtremity extremity) const
{
    return extremity == GR_StrokeAccess::Head ? m_headLink : m_tailLink;
}

// Writes this one end only; the caller has to set the neighbouring links so that the ring closes
// again.
void GR_VectorStroke::SetLink(GR_StrokeAccess::StrokeExtremity extremity, GR_StrokeAccess const& next)
{
    (extremity == GR_StrokeAccess::Head ? m_headLink : m_tailLink) = next;
}

// Adds to the caller's set without clearing it. That set is ordered by address, so its order must
// not show in a result.
void GR_VectorStroke::GetSharingStrokes(std::set<GR_VectorStroke*>& strokes) const
{
    strokes.insert(GetSharingStrokesBegin(), GetSharingStrokesEnd());
}

GR_VectorStroke::SharingIterator GR_VectorStroke::GetSharingStrokesBegin() const
{
    return m_sharedPath ? m_sharedPath->strokes.cbegin() : NoStrokes().cbegin();
}

GR_VectorStroke::SharingIterator GR_VectorStroke::GetSharingStrokesEnd() const
{
    return m_sharedPath ? m_sharedPath->strokes.cend() : NoStrokes().cend();
}

GR_VectorStroke* GR_VectorStroke::GetFirstSharingStroke()
{
    auto const begin = GetSharingStrokesBegin();
    auto const end = GetSharingStrokesEnd();
    // The empty case is tested first because min_element would return the end iterator, which must
    // not be dereferenced. With serials 7, 3 and 12 on the path, the stroke with serial 3 is
    // returned.
    return begin == end ? this : *std::min_element(begin, end, SerialLess());
}

void GR_VectorStroke::GetStrokeData(GR_StrokeData& data) const
{
    // Copies the registered path, so later changes to the data do not reach the strokes sharing
    // it.
    data.m_path = GetPath();
    CopyAttributes(data);
}

// Leaves the data's path as it was, for callers that supply the geometry separately.
void GR_VectorStroke::CopyAttributes(GR_StrokeData& data) const
{
    data.m_colors[0] = m_colors[0];
    data.m_colors[1] = m_colors[1];
    data.m_lineStyle = m_lineStyle;
    data.m_startByCutter = m_startByCutter;
    data.m_endByCutter = m_endByCutter;
}
