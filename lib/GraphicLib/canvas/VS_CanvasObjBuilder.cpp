/*
 * Gathers vertices, colours, indices and textures in shared builder arrays and turns them, at
 * EndObject, into either one record of the open object or immediate calls on the back end. State
 * operations try AppendRecord first and call their implementation operation only when it answers
 * false, meaning that no object is open. A primitive runs from StartPrimitive, which notes where
 * its data begins in the arrays, through the Add calls to EndObject, which measures what was added
 * since. Records hold offsets into these arrays, so they grow until End copies them into the
 * object, whereas immediate drawing empties them after each primitive.
 */
#include "VS_CanvasObjBuilder.h"

#include "GR_Point2d.h"
#include "PR_Preferences.h"
#include "VS_CanvasObj.h"

#include <cstdio>
#include <utility>

namespace {

// Hands back ends a null pointer for an array without elements, so the pointer alone tells whether
// there is data.
template <class T> T const* DataOrNull(VS_ArrayType<T> const& array)
{
    return array.empty() ? nullptr : array.data();
}

VS_RGBA SwappedRedBlue(VS_RGBA c)
{
    std::swap(c.r, c.b);
    return c;
}

// Out-codes of a point in normalised device coordinates.
unsigned OutCode(VS_Vector const& p)
{
    // Bits are 1 for left, 2 for right, 4 for above and 8 for below, so the point (-2, 3) gives 5.
    // The comparisons are strict: a point exactly on an edge counts as inside. Depth is not looked
    // at.
    unsigned code = 0;
    if (p.x < -1.0f)
        code |= 1;
    if (p.x > 1.0f)
        code |= 2;
    if (p.y > 1.0f)
        code |= 4;
    if (p.y < -1.0f)
        code |= 8;
    return code;
}

} // namespace

VS_CanvasObjBuilder::VS_CanvasObjBuilder()
{
    // Slot 0 holds an empty handle, so that texture index 0 in a Shape record can mean no texture;
    // the first texture added to an object gets index 1.
    m_textures.emplace_back();
}

VS_CanvasObjBuilder::~VS_CanvasObjBuilder() = default;

bool VS_CanvasObjBuilder::AppendRecordBytes(void const* record, std::size_t size)
{
    // This false is what sends the state operations to their immediate branch, so it must mean
    // only that no object is open.
    if (!m_object)
        return false;
    m_object->AddPrimitiveBytes(record, size);
    return true;
}

// State operations

void VS_CanvasObjBuilder::SetTransparency(bool transparency)
{
    // The trailing braces zero the record's remaining member, so that equal settings give equal
    // bytes; VS_CanvasObj::DrawsAlike compares records byte by byte.
    if (!AppendRecord(VS_Record::Bool{VS_Record::SetTransparency, transparency, {}}))
        SetTransparencyImpl(transparency);
}

void VS_CanvasObjBuilder::SetSmoothing(bool smoothing)
{
    if (!AppendRecord(VS_Record::Bool{VS_Record::SetSmoothing, smoothing, {}}))
        SetSmoothingImpl(smoothing);
}

void VS_CanvasObjBuilder::SetDepth(bool depth)
{
    if (!AppendRecord(VS_Record::Bool{VS_Record::SetDepth, depth, {}}))
        SetDepthImpl(depth);
}

void VS_CanvasObjBuilder::SetDepthTest(DepthMode mode)
{
    if (!AppendRecord(VS_Record::Int{VS_Record::SetDepthTest, mode}))
        SetDepthTestImpl(mode);
}

void VS_CanvasObjBuilder::SetBlendMode(BlendMode mode)
{
    if (!AppendRecord(VS_Record::Int{VS_Record::SetBlendMode, mode}))
        SetBlendModeImpl(mode);
}

void VS_CanvasObjBuilder::SetLineWidth(float width)
{
    if (!AppendRecord(VS_Record::Float{VS_Record::SetLineWidth, width}))
        SetLineWidthImpl(width);
}

void VS_CanvasObjBuilder::SetPointSize(float size)
{
    if (!AppendRecord(VS_Record::Float{VS_Record::SetPointSize, size}))
        SetPointSizeImpl(size);
}

void VS_CanvasObjBuilder::SetProjectionMatrix(VS_Matrix const& m)
{
    // While recording, the back end's own matrix stays as it is, so the cached product remains
    // valid and is not invalidated.
    if (AppendRecord(VS_Record::Matrix{VS_Record::SetProjectionMatrix, m}))
        return;
    SetProjectionMatrixImpl(m);
    InvalidateWorld2NormalizedDevice();
}

void VS_CanvasObjBuilder::SetModelMatrix(VS_Matrix const& m)
{
    if (AppendRecord(VS_Record::Matrix{VS_Record::SetModelMatrix, m}))
        return;
    SetModelMatrixImpl(m);
    InvalidateWorld2NormalizedDevice();
}

void VS_CanvasObjBuilder::AddModelMatrix(VS_Matrix const& m)
{
    if (AppendRecord(VS_Record::Matrix{VS_Record::AddModelMatrix, m}))
        return;
    VS_Matrix current;
    GetModelMatrix(current);
    // The left factor acts first, as in model * projection, so m stands on the left here and on
    // the right in AddPostProjectionMatrix. Swapping the operands would apply m in the wrong
    // space.
    SetModelMatrixImpl(m * current);
    InvalidateWorld2NormalizedDevice();
}

void VS_CanvasObjBuilder::AddPostProjectionMatrix(VS_Matrix const& m)
{
    if (AppendRecord(VS_Record::Matrix{VS_Record::AddPostProjectionMatrix, m}))
        return;
    VS_Matrix current;
    GetProjectionMatrix(current);
    SetProjectionMatrixImpl(current * m);
    InvalidateWorld2NormalizedDevice();
}

void VS_CanvasObjBuilder::PushState(bool matricesOnly)
{
    // Reached only without an open object. The values come from the back end's getters rather than
    // from builder members, so the entry holds whatever the back end reports at this moment. A
    // matrices-only entry leaves the other fields at their defaults, which ApplyState never reads.
    GraphicState state;
    state.matricesOnly = matricesOnly;
    GetModelMatrix(state.model);
    GetProjectionMatrix(state.projection);
    if (!matricesOnly) {
        state.depthMode = IsDepthModeEnabled();
        state.depthClipping = IsDepthClippingEnabled();
        state.transparency = GetTransparency();
        state.depthTest = GetDepthTest();
        state.smoothing = GetSmoothing();
    }
    m_states.push_back(state);
}

void VS_CanvasObjBuilder::ApplyState(GraphicState const& state)
{
    // Goes through the public setters so that the cached matrix product is invalidated too. They
    // apply at once instead of recording, because PopState is called only when no object is open.
    SetModelMatrix(state.model);
    SetProjectionMatrix(state.projection);
    if (state.matricesOnly)
        return;
    SetDepthMode(state.depthMode, state.depthClipping);
    SetTransparency(state.transparency);
    SetDepthTest(state.depthTest);
    SetSmoothing(state.smoothing);
}

void VS_CanvasObjBuilder::PopState()
{
    // An unbalanced restore finds nothing to apply and changes nothing.
    if (m_states.empty())
        return;
    // Copied before the pop, since a reference to the top entry would dangle once it is removed.
    GraphicState const state = m_states.back();
    m_states.pop_back();
    ApplyState(state);
}

void VS_CanvasObjBuilder::PushMatrix()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::PushMatrix}))
        PushState(true);
}

void VS_CanvasObjBuilder::PopMatrix()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::PopMatrix}))
        PopState();
}

void VS_CanvasObjBuilder::SaveGraphicState()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::SaveGraphicState}))
        PushState(false);
}

void VS_CanvasObjBuilder::RestoreGraphicState()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::RestoreGraphicState}))
        PopState();
}

void VS_CanvasObjBuilder::BeginClippingMask(bool hidden)
{
    if (!AppendRecord(VS_Record::Bool{VS_Record::BeginClippingMask, hidden, {}}))
        BeginClippingMaskImpl(hidden);
}

void VS_CanvasObjBuilder::EndClippingMask()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::EndClippingMask}))
        EndClippingMaskImpl();
}

void VS_CanvasObjBuilder::ClearClippingMask(VS_Vector const&, VS_Vector const&)
{
    // The box is dropped in both modes: neither the record nor the implementation operation
    // carries it.
    if (!AppendRecord(VS_Record::Plain{VS_Record::ClearClippingMask}))
        ClearClippingMaskImpl();
}

void VS_CanvasObjBuilder::FillPath()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::FillPath}))
        FillPathImpl();
}

void VS_CanvasObjBuilder::StrokePath()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::StrokePath}))
        StrokePathImpl();
}

void VS_CanvasObjBuilder::FillAndStrokePath()
{
    if (!AppendRecord(VS_Record::Plain{VS_Record::FillAndStrokePath}))
        FillAndStrokePathImpl();
}

void VS_CanvasObjBuilder::SetFillColor(VS_RGBA const& colour)
{
    if (!AppendRecord(VS_Record::Colour{VS_Record::SetFillColor, colour}))
        SetFillColorImpl(colour);
}

void VS_CanvasObjBuilder::SetStrokeColor(VS_RGBA const& colour)
{
    if (!AppendRecord(VS_Record::Colour{VS_Record::SetStrokeColor, colour}))
        SetStrokeColorImpl(colour);
}

void VS_CanvasObjBuilder::AddEllipse(VS_Vector const& min, VS_Vector const& max)
{
    if (!AppendRecord(VS_Record::Box{VS_Record::Ellipse, min, max}))
        AddEllipseImpl(min, max);
}

bool VS_CanvasObjBuilder::BoxVisible(VS_Vector const& min, VS_Vector const& max)
{
    VS_Matrix const& toDevice = GetWorld2NormalizedDeviceMatrix();
    // The box is taken as lying in the plane z = 0; only its x and y extents are tested.
    VS_Vector const corners[4] = {
        {min.x, min.y, 0.0f}, {min.x, max.y, 0.0f}, {max.x, min.y, 0.0f}, {max.x, max.y, 0.0f}};
    // Starts with all four side bits set; each corner clears the sides it is not beyond. A box
    // wholly to the left gives 1 at every corner, so 1 remains and it is rejected.
    unsigned shared = 15;
    for (VS_Vector const& corner : corners) {
        VS_Vector const p = toDevice.TransformVector(corner);
        unsigned const code = OutCode(p);
        if (code == 0)
            return true;
        shared &= code;
    }
    // No corner is inside, but no single side excludes them all. A box covering the whole view has
    // codes 9, 5, 10 and 6, which share nothing, so it counts as visible. The test errs towards
    // visible: a rotated box passing a corner of the view may be accepted although it misses it.
    return shared == 0;
}

bool VS_CanvasObjBuilder::BeginFlatObject(VS_Vector const& min, VS_Vector const& max, unsigned int key,
                                          unsigned char category)
{
    if (!m_object)
        return BoxVisible(min, max);
    // The end of the stream is where the next record will land, so the position must be taken
    // before appending. The stack lets flat objects nest; the end position is written as 0 until
    // EndFlatObject fills it in.
    m_flatObjects.push_back(static_cast<std::uint32_t>(m_object->PrimitiveEnd()));
    AppendRecord(VS_Record::FlatObject{VS_Record::BeginFlatObject, min, max, key, category, {}, 0});
    return true;
}

void VS_CanvasObjBuilder::EndFlatObject()
{
    if (!m_object || m_flatObjects.empty())
        return;
    // Taken before the append, so endPosition is the position of the EndFlatObject record itself,
    // not of the record after it.
    auto const end = static_cast<std::uint32_t>(m_object->PrimitiveEnd());
    AppendRecord(VS_Record::Plain{VS_Record::EndFlatObject});
    std::size_t const begin = m_flatObjects.back();
    m_flatObjects.pop_back();
    // The opening record is copied out, patched and written back, because the stream is plain
    // bytes accessed through memcpy.
    auto record = m_object->Read<VS_Record::FlatObject>(begin);
    record.endPosition = end;
    m_object->Write(begin, record);
}

void VS_CanvasObjBuilder::BeginColorRef(VS_Vector const& min, VS_Vector const& max, VS_CanvasObjId const& id,
                                        VS_RGBA const&, VS_Matrix const& matrix)
{
    // Stores the index the next added colour will get, which is where the colours of the enclosed
    // shapes begin. The colour argument is not recorded, and without an open object the call has
    // no effect.
    AppendRecord(VS_Record::ColorRef{VS_Record::BeginColorRef, min, max, id,
                                     static_cast<std::uint32_t>(m_colours.size()), matrix});
}

void VS_CanvasObjBuilder::EndColorRef()
{
    AppendRecord(VS_Record::Plain{VS_Record::EndColorRef});
}

// Recording

bool VS_CanvasObjBuilder::Begin(bool colourPerVertex)
{
    if (m_object) {
        std::fputs("Error... nested canvas obj...\n", stdout);
        std::fflush(stdout);
    }
    m_object = std::make_unique<VS_CanvasObj>(colourPerVertex);
    ClearBuilderArrays();
    m_kind = 0;
    return true;
}

VS_CanvasObj* VS_CanvasObjBuilder::End()
{
    if (!m_object)
        return nullptr;
    // Exact sizes: an object lives long in the cache.
    m_object->m_vertices.assign(m_vertices.begin(), m_vertices.end());
    m_object->m_colours.assign(m_colours.begin(), m_colours.end());
    m_object->m_indices.assign(m_indices.begin(), m_indices.end());
    m_object->m_textureCoords.assign(m_textureCoords.begin(), m_textureCoords.end());
    m_object->m_textures.assign(m_textures.begin(), m_textures.end());
    ClearBuilderArrays();
    m_kind = 0;
    // Ownership passes to the caller and m_object becomes null, which puts the builder back into
    // immediate mode.
    return m_object.release();
}

void VS_CanvasObjBuilder::ClearBuilderArrays()
{
    m_vertices.clear();
    m_colours.clear();
    m_textureCoords.clear();
    m_indices.clear();
    // Drops the handles of all textures but keeps the empty slot 0 that index 0 relies on. The
    // current colour is not touched and carries over into the next object.
    m_textures.resize(1);
    m_textures[0].reset();
}

// Primitives

void VS_CanvasObjBuilder::StartPrimitive(unsigned kind)
{
    m_kind = kind;
    m_colourStart = static_cast<unsigned>(m_colours.size());
    m_textureCoordStart = static_cast<unsigned>(m_textureCoords.size());
    m_textureStart = static_cast<unsigned>(m_textures.size());
    m_indexStart = static_cast<unsigned>(m_indices.size());
    bool const indexed = kind >= IndexedTriangleSet && kind <= IndexedLineSet;
    // Inside a group the vertex offset comes from m_groupBase, so the start is 0 here to keep
    // AddIndex from adding it twice. With 100 vertices present, index 2 becomes 102 either way:
    // 100 + 0 outside a group, 0 + 100 inside.
    m_vertexStart = indexed && m_groupOpen ? 0 : static_cast<unsigned>(m_vertices.size());
}

void VS_CanvasObjBuilder::BeginPolyline()
{
    StartPrimitive(Polyline);
}

void VS_CanvasObjBuilder::BeginLineList()
{
    StartPrimitive(LineList);
}

void VS_CanvasObjBuilder::BeginPointList()
{
    StartPrimitive(PointList);
}

void VS_CanvasObjBuilder::BeginTriangleList()
{
    StartPrimitive(TriangleList);
}

void VS_CanvasObjBuilder::BeginTriangleStrip()
{
    StartPrimitive(TriangleStrip);
}

void VS_CanvasObjBuilder::BeginTriangleFan()
{
    StartPrimitive(TriangleFan);
}

void VS_CanvasObjBuilder::BeginIndexedTriangleSet()
{
    StartPrimitive(IndexedTriangleSet);
}

void VS_CanvasObjBuilder::BeginPath()
{
    StartPrimitive(PathKind);
}

void VS_CanvasObjBuilder::BeginSubPath()
{
    StartPrimitive(SubPathKind);
}

void VS_CanvasObjBuilder::AddVertice(VS_Vector const& vertex)
{
    m_vertices.push_back(vertex);
}

void VS_CanvasObjBuilder::AddVertices(GR_Point2d const* points, int count)
{
    for (int i = 0; i < count; ++i)
        m_vertices.emplace_back(static_cast<float>(points[i].x), static_cast<float>(points[i].y), 0.0f);
}

void VS_CanvasObjBuilder::AddColor(VS_RGBA const& colour)
{
    // Swapped once on entry, so m_colour is already in storage order and EndObject can append it
    // as it is.
    m_colour = m_swapRedBlue ? SwappedRedBlue(colour) : colour;
    // Outside a primitive the call only sets the current colour; appending would put a stray
    // colour between the ranges of two primitives.
    if (m_kind != 0)
        m_colours.push_back(m_colour);
}

void VS_CanvasObjBuilder::AddTextureCoord(VS_TextureCoord const& coord)
{
    m_textureCoords.push_back(coord);
}

void VS_CanvasObjBuilder::AddTexture(VS_CanvasTextureObj const* texture)
{
    // The handle takes the texture: it dies with the last object holding it.
    m_textures.emplace_back(texture);
}

void VS_CanvasObjBuilder::AddTexture(VS_CanvasTextureHandle const& texture)
{
    m_textures.push_back(texture);
}

void VS_CanvasObjBuilder::AddIndex(int index)
{
    // Indices are stored relative to the whole vertex array, not to the primitive, so an
    // IndexedShape record needs no vertex offset.
    m_indices.push_back(static_cast<std::uint32_t>(index) + m_vertexStart + m_groupBase);
}

void VS_CanvasObjBuilder::BeginGroupOfIndexedPrimitives()
{
    // Groups do not nest: an inner call keeps the first base, and the first
    // EndGroupOfIndexedPrimitives closes the group.
    if (m_groupOpen)
        return;
    m_groupOpen = true;
    m_groupBase = static_cast<unsigned>(m_vertices.size());
}

void VS_CanvasObjBuilder::EndGroupOfIndexedPrimitives()
{
    if (!m_groupOpen)
        return;
    m_groupOpen = false;
    m_groupBase = 0;
}

void VS_CanvasObjBuilder::EndObject()
{
    if (m_kind == 0)
        return;
    auto const vertexCount = static_cast<unsigned>(m_vertices.size() - m_vertexStart);
    auto const indexCount = static_cast<unsigned>(m_indices.size() - m_indexStart);
    // With a colour per vertex, missing colours are filled up with the current one: four vertices
    // after a single AddColor end with four equal colours. Otherwise one colour is added only if
    // the primitive received none, so even an uncoloured primitive has one.
    if (m_object && m_object->IsColorPerVertex()) {
        while (m_colours.size() - m_colourStart < vertexCount)
            m_colours.push_back(m_colour);
    } else if (m_colours.size() == m_colourStart) {
        m_colours.push_back(m_colour);
    }
    auto const colourCount = static_cast<unsigned>(m_colours.size() - m_colourStart);
    // Only the first texture added since StartPrimitive is used by the primitive.
    bool const addedTexture = m_textures.size() > m_textureStart;

    if (m_object) {
        if (m_kind >= IndexedTriangleSet && m_kind <= IndexedLineSet)
            m_object->AddPrimitive(VS_Record::IndexedShape{
                m_kind, indexCount, m_indexStart, m_colourStart, colourCount, {0, 0}});
        else if (m_kind >= TriangleList && m_kind <= PointList)
            m_object->AddPrimitive(VS_Record::Shape{m_kind, vertexCount, m_vertexStart, m_textureCoordStart,
                                                    addedTexture ? m_textureStart : 0u, m_colourStart,
                                                    colourCount});
        else if (m_kind == PointColors)
            m_object->AddPrimitive(
                VS_Record::PointColorList{m_kind, vertexCount, m_vertexStart, m_colourStart});
        else
            m_object->AddPrimitive(VS_Record::PathPart{m_kind, vertexCount, m_vertexStart});
        // The arrays are kept, because the record just added refers to them by offset and later
        // primitives append behind it.
        m_kind = 0;
        return;
    }

    // A borrowed pointer, kept alive by the handle in m_textures; the render call has to come
    // before ClearBuilderArrays.
    VS_CanvasTextureObj const* texture = addedTexture ? m_textures[m_textureStart].get() : nullptr;
    // The array holds at least one colour here, since one was added above if the primitive had
    // none, so front() is valid.
    if (m_colours.size() < 2)
        SetArray(DataOrNull(m_vertices), static_cast<unsigned long>(m_vertices.size()), m_colours.front());
    else
        SetArrays(DataOrNull(m_vertices), DataOrNull(m_colours));
    if (m_kind >= IndexedTriangleSet && m_kind <= IndexedLineSet)
        RenderIndexVertices(m_kind, indexCount,
                            m_indices.empty() ? nullptr : m_indices.data() + m_indexStart);
    else if ((m_kind >= TriangleList && m_kind <= Polyline) || m_kind == PathKind || m_kind == SubPathKind)
        RenderVertices(m_kind, vertexCount, 0, DataOrNull(m_textureCoords), texture);
    else if (m_kind == PointList)
        Points(vertexCount, colourCount, DataOrNull(m_vertices), DataOrNull(m_colours));
    else if (m_kind == PointColors)
        Points2Colors(vertexCount, DataOrNull(m_vertices), DataOrNull(m_colours));
    // The back end was given pointers into the builder arrays, so it has to let go of them before
    // the arrays are emptied.
    ClearArrays();
    ClearBuilderArrays();
    m_kind = 0;
}

void VS_CanvasObjBuilder::AddBitmap(BM_Bitmap const& bitmap)
{
    int const maxTextureSize = PR_Preferences::GetInstance().LoadUserPref(
        UT_String("Renderer"), UT_String("textureReductionSize"), 2048);
    if (m_object) {
        AddBitmapImpl(bitmap, maxTextureSize);
        return;
    }
    // Nothing draws a bitmap outside an object: record it into one that is
    // thrown away.
    Begin(true);
    // Begin and End both clear the builder arrays and the current kind, so a bitmap must not be
    // added in the middle of an immediate primitive.
    AddBitmapImpl(bitmap, maxTextureSize);
    delete End();
}

bool VS_CanvasObjBuilder::ChangeColors(VS_CanvasObj* object, VS_ArrayType<VS_ColorRef>& refs)
{
    // Passes on the builder's colour order so that the new colours match those AddColor stored. A
    // null object gives false.
    return object ? object->ChangeColors(refs, m_swapRedBlue) : false;
}

VS_Matrix const& VS_CanvasObjBuilder::GetWorld2NormalizedDeviceMatrix()
{
    // Computed on demand from the back end's matrices. A back end that changes one without calling
    // InvalidateWorld2NormalizedDevice would leave BoxVisible testing against the old view.
    if (!m_world2DeviceValid) {
        VS_Matrix model;
        VS_Matrix projection;
        GetModelMatrix(model);
        GetProjectionMatrix(projection);
        m_world2Device = model * projection;
        m_world2DeviceValid = true;
    }
    return m_world2Device;
}
