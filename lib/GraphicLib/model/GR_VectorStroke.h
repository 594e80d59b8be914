#pragma once
// One stroke of a layer: a path shared through its drawing's registry, a line
// style, a fill colour on each side, and the ring links of its two ends.

#include "GR_Box2d.h"
#include "GR_Color.h"
#include "GR_LineStyle.h"
#include "GR_StrokeAccess.h"
#include "GR_Vector2d.h"
#include "GR_VectorDrawingObj.h"
#include "UT_List.h"
#include "UT_SharedPtr.h"

#include <cstdint>
#include <memory>
#include <set>

class CPersistentStore;
class GR_BezierPath2d;
class GR_Contour;
class GR_Layer;
class GR_StrokeData;

class GR_VectorStroke : public UT_List<GR_VectorStroke*>::Node
{
public:
    enum StrokeSide : std::uint32_t { Side0 = 0, Side1 = 1 };
    enum Flags : std::uint16_t {
        NewPath = 0x01,
        IntersectionVisit = 0x02,
        HeadMark = 0x04,
        TailMark = 0x08,
        VisitedMark = 0x10,
        GapMark = 0x20,
        IndexMark = 0x40,     // taken by one query of the grid index
        TopologyVisit = 0x80, // taken by one walk of a component while it is made
        EraseMark = 0x100,    // taken by one clean-up of a layer's strokes
    };
    struct Vector
    {
        Vector() = default;
        // Narrowed to single precision.
        explicit Vector(GR_Vector2d const& v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}
        float x = 0.0f;
        float y = 0.0f;
    };
    using SharingIterator = GR_VectorDrawingObj::SharingStrokes::const_iterator;

    // Registers the data's path with the layer's drawing (rounded, shared with
    // equal paths). The layer must belong to a drawing.
    GR_VectorStroke(GR_StrokeData const& data, GR_Layer* layer);
    // The data's attributes on the given path, registered as above (the
    // data's own path is not read; the given one is left empty when its
    // contents start a new registry entry).
    GR_VectorStroke(GR_StrokeData const& attributes, GR_Layer* layer, GR_BezierPath2d&& path);
    // The data's attributes on the path of pathSource, a stroke of the same
    // drawing: joins that path without comparing or copying it.
    GR_VectorStroke(GR_StrokeData const& attributes, GR_Layer* layer, GR_VectorStroke const& pathSource);
    // Joins the source's path; not in any list, no links.
    GR_VectorStroke(GR_VectorStroke const& source);
    GR_VectorStroke& operator=(GR_VectorStroke const&) = delete;
    // Leaves its layer when still in it, and its path record; the last stroke
    // out deletes the path.
    ~GR_VectorStroke() override;

    // An empty path while the stroke has lost its drawing's registry.
    GR_BezierPath2d const& GetPath() const { return m_sharedPath ? m_sharedPath->path : NoPath(); }

    void ComputeTangents();
    bool IsDegenerate() const;
    GR_Vector2d GetTangent(GR_StrokeAccess::StrokeExtremity extremity) const;
    GR_Point2d Head() const { return GetPath().GetFromPoint(); }
    GR_Point2d Tail() const { return GetPath().GetToPoint(); }
    GR_Box2d GetBox() const;
    GR_Box2d GetInnerBox() const;
    bool GetClosestPoint(GR_Point2d const& p, double& distanceSq, double& parameter) const;

    UT_SharedPtr<GR_Color> const& GetColor(StrokeSide side) const { return m_colors[side == Side0 ? 0 : 1]; }
    // Side 0 for side value 0, side 1 for any other.
    void SetColor(UT_SharedPtr<GR_Color> const& color, StrokeSide side);
    GR_LineStyle const& GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(GR_LineStyle const& style);
    bool IsStartByCutter() const { return m_startByCutter; }
    bool IsEndByCutter() const { return m_endByCutter; }
    void SetStartByCutter(bool value) { m_startByCutter = value; }
    void SetEndByCutter(bool value) { m_endByCutter = value; }

    // Creation order, unique in the process (a copy is a new stroke). Work
    // over several strokes whose order shows in the result goes by it, never
    // by address, so that every run and every build gives the same drawing.
    std::uint64_t GetSerial() const { return m_serial; }
    struct SerialLess
    {
        bool operator()(GR_VectorStroke const* a, GR_VectorStroke const* b) const
        {
            return a->GetSerial() < b->GetSerial();
        }
    };

    std::uint16_t GetFlags() const { return m_flags; }
    void SetFlag(std::uint16_t flag) { m_flags = static_cast<std::uint16_t>(m_flags | flag); }
    void ClearFlag(std::uint16_t flag) { m_flags = static_cast<std::uint16_t>(m_flags & ~flag); }
    bool HasFlag(std::uint16_t flag) const { return (m_flags & flag) != 0; }
    // The marks of one paint-bucket fill (VisitedMark, GapMark) count only in
    // the run that set them, so that a fill drops every stroke's marks at
    // once by starting a run of its own; copies take them as they take flags.
    static void StartPaintRun() { ++s_paintRun; }
    bool HasPaintMark(std::uint16_t marks) const { return m_paintRun == s_paintRun && HasFlag(marks); }
    void SetPaintMark(std::uint16_t mark)
    {
        if (m_paintRun != s_paintRun) {
            ClearFlag(VisitedMark | GapMark);
            m_paintRun = s_paintRun;
        }
        SetFlag(mark);
    }

    GR_Layer* GetLayer() const { return m_layer; }
    GR_Layer* GetOriginLayer() const { return m_originLayer; }
    void SetOriginLayer(GR_Layer* layer) { m_originLayer = layer; }
    // A layer of another drawing takes over the path membership first; the
    // layer of origin stays.
    void SetToLayer(GR_Layer* layer);

    // The contour of the layer's topology an end lies on; null while the
    // layer keeps no component for the stroke.
    GR_Contour* GetRingContour(GR_StrokeAccess::StrokeExtremity extremity) const
    {
        return m_ringContours[extremity == GR_StrokeAccess::Head ? 0 : 1];
    }

    // The ring link stored at each end.
    GR_StrokeAccess const& GetLink(GR_StrokeAccess::StrokeExtremity extremity) const;
    void SetLink(GR_StrokeAccess::StrokeExtremity extremity, GR_StrokeAccess const& next);

    void GetSharingStrokes(std::set<GR_VectorStroke*>& strokes) const;
    SharingIterator GetSharingStrokesBegin() const;
    SharingIterator GetSharingStrokesEnd() const;
    // The earliest made stroke on this stroke's path (itself when alone):
    // the one that stands for the path in queries and cut records.
    GR_VectorStroke* GetFirstSharingStroke();

    void GetStrokeData(GR_StrokeData& data) const;
    void CopyAttributes(GR_StrokeData& data) const;

    // The stroke record (GR_LayerRecord.cpp): attributes, then the path or
    // the number of the path written earlier in the stream. Load returns a
    // new stroke of the layer, not inserted.
    void Store(CPersistentStore& store) const;
    static GR_VectorStroke* Load(CPersistentStore& store, GR_Layer* layer);

private:
    friend class GR_VectorDrawingObj;
    friend class GR_Layer; // keeps the topology fields below
    static constexpr std::uint32_t kNoTopologySlot = ~std::uint32_t(0);
    // A change of colour or line style is a change of the component.
    void NoteChange() const;

    // The layer whose joint rings hold the stroke's ends, or null.
    GR_Layer* RingLayer() const;
    static GR_BezierPath2d const& NoPath();

    GR_StrokeAccess m_headLink;
    GR_StrokeAccess m_tailLink;
    GR_Layer* m_originLayer = nullptr;
    GR_Layer* m_layer = nullptr;
    Vector m_headTangent;
    Vector m_tailTangent;
    std::uint64_t m_serial;
    std::uint16_t m_flags = NewPath;
    bool m_startByCutter = false;
    bool m_endByCutter = false;
    std::uint32_t m_paintRun = 0;
    static inline thread_local std::uint32_t s_paintRun = 1;
    // The registry entry holding the path, and the drawing whose registry it
    // is: the stroke leaves it there even when its layer is gone.
    GR_VectorDrawingObj::SharedPath const* m_sharedPath = nullptr;
    GR_VectorDrawingObj* m_pathOwner = nullptr;
    UT_SharedPtr<GR_Color> m_colors[2];
    GR_LineStyle m_lineStyle;
    // The layer's topology: the contour of each end, or, while the stroke is
    // in no component, its place among the strokes waiting for one. A copy
    // takes neither.
    GR_Contour* m_ringContours[2] = {nullptr, nullptr};
    std::uint32_t m_topologySlot = kNoTopologySlot;
    // The order the stroke entered its layer's list in.
    std::uint64_t m_placeInLayer = 0;
};
