/*
 * Keeps a drawing as a stream of records of differing sizes and replays it on the builder of a
 * canvas. Shape records hold only starts and counts into shared arrays of vertices, colours,
 * indices and textures, so both replay and recolouring walk the stream and look up the rest there.
 * Positions are byte offsets that must fall on the start of a record: NextPrimitive steps from one
 * to the next and MatchingEnd jumps over a flat object. Draw leaves the recording as it is and
 * transforms a copy of the colours, while ChangeColors and Recolour overwrite colours in place
 * without moving a record.
 */
#include "VS_CanvasObj.h"

#include "CGraphicOps.h"
#include "VS_Canvas.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_CanvasObjManager.h"
#include "VS_ColorTransform.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

using namespace VS_Record;

// Both range tests rely on the shape codes standing together in the enumeration, the end codes
// included.
bool IsIndexedShape(std::uint32_t code)
{
    return code >= FirstIndexedShape && code <= LastIndexedShape;
}

bool IsShape(std::uint32_t code)
{
    return code >= FirstShape && code <= LastShape;
}

// Swapping twice restores the array, which TransformedColours uses to go to the other channel
// order and back.
void SwapRedBlue(VS_ArrayType<VS_RGBA>& colours)
{
    for (VS_RGBA& c : colours)
        std::swap(c.r, c.b);
}

// The colour range of a shape record, as (start, count).
std::pair<std::uint32_t, std::uint32_t> ColourRange(VS_CanvasObj const& object, std::size_t position)
{
    // The code decides which layout the record is read with, so the position must be that of a
    // shape record; other codes would be read as a plain Shape.
    std::uint32_t const code = object.CodeAt(position);
    if (IsIndexedShape(code)) {
        auto const shape = object.Read<IndexedShape>(position);
        return {shape.colourStart, shape.colourCount};
    }
    auto const shape = object.Read<Shape>(position);
    return {shape.colourStart, shape.colourCount};
}

} // namespace

VS_CanvasObj::VS_CanvasObj(bool colourPerVertex) : m_colourPerVertex(colourPerVertex) {}

// Appends one record and returns its byte offset. The record must not lie inside m_stream itself,
// since growing may move the bytes before they are copied.
std::size_t VS_CanvasObj::AddPrimitiveBytes(void const* record, std::size_t size)
{
    std::size_t const position = m_stream.size();
    // The key index lists the flat objects found so far and would miss one added now; ChangeColors
    // builds it anew when it is empty.
    m_flatObjectsByKey.clear();
    // Capacity doubles so that many small records cost few reallocations. With 500 bytes used of
    // 512, a record of 12 already doubles it to 1024; a record larger than the doubled room is
    // left to resize.
    if (position + size >= m_stream.capacity())
        m_stream.reserve(m_stream.capacity() == 0 ? 512 : m_stream.capacity() * 2);
    m_stream.resize(position + size);
    std::memcpy(m_stream.data() + position, record, size);
    return position;
}

// At or past the end the answer is the end again, so a loop may step on from a position that
// MatchingEnd has set to the end.
std::size_t VS_CanvasObj::NextPrimitive(std::size_t position) const
{
    if (position >= PrimitiveEnd())
        return PrimitiveEnd();
    std::uint32_t const code = CodeAt(position);
    // No record has an unknown code; a stray one ends the walk.
    if (code >= CodeCount)
        return PrimitiveEnd();
    return position + s_primitiveSizeTable[code];
}

std::size_t VS_CanvasObj::MatchingEnd(std::size_t flatObject) const
{
    // An end at or before the start cannot be real: a flat object at 96 with an end of 0 yields
    // PrimitiveEnd.
    std::size_t const end = Read<FlatObject>(flatObject).endPosition;
    // A flat object never closed ends the walk.
    return end > flatObject && end < PrimitiveEnd() ? end : PrimitiveEnd();
}

// Returns a transformed copy of the colours. A transform that needs no reference takes the whole
// array in one call; one that does depends on the flat object around a shape, so the stream is
// walked and the key announced before its shapes are reached.
VS_ArrayType<VS_RGBA> VS_CanvasObj::TransformedColours(VS_ColorTransform& transform, bool swapRedBlue) const
{
    VS_ArrayType<VS_RGBA> colours = m_colours;
    if (!transform.NeedReference()) {
        if (swapRedBlue)
            SwapRedBlue(colours);
        if (!colours.empty())
            transform.ApplyColorTransform(colours.data(), colours.data() + colours.size(), colours.data());
        if (swapRedBlue)
            SwapRedBlue(colours);
        return colours;
    }
    for (std::size_t p = 0; p < PrimitiveEnd(); p = NextPrimitive(p)) {
        std::uint32_t const code = CodeAt(p);
        if (code == BeginFlatObject)
            transform.SetReference(Read<FlatObject>(p).key);
        else if (code == EndFlatObject)
            transform.SetReference(0);
        else if (IsIndexedShape(code) || IsShape(code)) {
            auto const [start, count] = ColourRange(*this, p);
            if (count == 0 || start >= colours.size())
                continue;
            // The first colour of the range stands for the whole shape. With start 4, count 3 and
            // 6 colours, colour 4 is transformed and written to 4 and 5.
            VS_RGBA const c = transform.ApplyColorTransform(colours[start]);
            std::fill_n(colours.begin() + start, std::min<std::size_t>(count, colours.size() - start), c);
        }
    }
    return colours;
}

// Replays the records in order. The flags choose flat objects by category, and with cull set,
// whatever misses the box in x and y can be passed over. A null transform draws the recorded
// colours; without a canvas or builder nothing is drawn.
void VS_CanvasObj::Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
                        VS_Vector const& max, unsigned char flags)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    VS_CanvasObjBuilder* target = ops.GetVisualBuilder();
    if (!canvas || !target)
        return;
    // Declared out here because the builder is given pointers into it that must stay valid for the
    // whole replay.
    VS_ArrayType<VS_RGBA> transformed;
    if (transform)
        transformed = TransformedColours(*transform, target->SwapsRedBlue());
    VS_ArrayType<VS_RGBA> const& colours = transform ? transformed : m_colours;
    VS_RGBA const* colourData = colours.empty() ? nullptr : colours.data();

    // Hands this recording's arrays to the builder. Without colours per vertex only one colour
    // goes along, and shapes set their own before they are rendered.
    auto bind = [&] {
        if (m_vertices.empty())
            return;
        if (m_colourPerVertex)
            target->SetArrays(m_vertices.data(), colourData);
        else
            target->SetArray(m_vertices.data(), static_cast<unsigned long>(m_vertices.size()),
                             colours.empty() ? VS_RGBA(0, 0, 0, 255) : colours.front());
    };
    // A start outside the array, as in a recording without colours, gives opaque black.
    auto firstColour = [&](std::uint32_t start) {
        return start < colours.size() ? colours[start] : VS_RGBA(0, 0, 0, 255);
    };
    canvas->SetSmoothShading(false);
    bind();

    for (std::size_t p = 0; p < PrimitiveEnd(); p = NextPrimitive(p)) {
        std::uint32_t const code = CodeAt(p);
        switch (code) {
        case BeginFlatObject: {
            auto const r = Read<FlatObject>(p);
            // Boxes that only touch count as meeting, and z plays no part: an object spanning x 0
            // to 10 meets a box that begins at 10.
            bool const meets =
                !cull || (r.min.x <= max.x && min.x <= r.max.x && r.min.y <= max.y && min.y <= r.max.y);
            // The order matters: the builder is asked to begin the flat object only after category
            // and box have passed. With flags 9, a category of 2 is turned away before that.
            bool const inside = (flags & r.category) != 0 && meets &&
                                target->BeginFlatObject(r.min, r.max, r.key, r.category);
            // The colour array is transformed already; the reference set here serves colours
            // transformed during the replay, such as those of fill and stroke records.
            if (transform)
                transform->SetReference(r.key);
            // Everything inside is passed over, nested flat objects and state changes included;
            // the loop then steps on from the record at the end position.
            if (!inside)
                p = MatchingEnd(p);
            break;
        }
        case EndFlatObject:
            if (transform)
                transform->SetReference(0);
            break;
        case PushMatrix:
            target->PushMatrix();
            break;
        case PopMatrix:
            target->PopMatrix();
            break;
        case AddModelMatrix:
            target->AddModelMatrix(Read<Matrix>(p).matrix);
            break;
        case SetModelMatrix:
            target->SetModelMatrix(Read<Matrix>(p).matrix);
            break;
        case AddPostProjectionMatrix:
            target->AddPostProjectionMatrix(Read<Matrix>(p).matrix);
            break;
        case SetProjectionMatrix:
            target->SetProjectionMatrix(Read<Matrix>(p).matrix);
            break;
        case SaveGraphicState:
            target->SaveGraphicState();
            break;
        case RestoreGraphicState:
            target->RestoreGraphicState();
            break;
        case SetDepthTest:
            target->SetDepthTest(static_cast<VS_CanvasObjBuilder::DepthMode>(Read<Int>(p).value));
            break;
        case SetTransparency:
            target->SetTransparency(Read<Bool>(p).value != 0);
            break;
        case SetDepth:
            target->SetDepth(Read<Bool>(p).value != 0);
            break;
        case SetLineWidth:
            target->SetLineWidth(Read<Float>(p).value);
            break;
        case SetPointSize:
            target->SetPointSize(Read<Float>(p).value);
            break;
        case SetSmoothing:
            target->SetSmoothing(Read<Bool>(p).value != 0);
            break;
        case SetBlendMode:
            target->SetBlendMode(static_cast<VS_CanvasObjBuilder::BlendMode>(Read<Int>(p).value));
            break;
        case BeginClippingMask:
            target->BeginClippingMaskImpl(Read<Bool>(p).value != 0);
            break;
        case ClearClippingMask:
            target->ClearClippingMaskImpl();
            break;
        case EndClippingMask:
            target->EndClippingMaskImpl();
            break;
        case CanvasObjRef: {
            auto const r = Read<ObjRef>(p);
            // Looked up by id at each replay, so the recording holds no pointer to the other
            // object. A null result draws nothing.
            SmPtr<VS_Shader> const shader = VS_CanvasObjManager::Instance().GetCanvasObj(r.id, 0.0f, 2.0f);
            // The nested drawing is culled by the box stored in the reference, not by the box
            // given to this call.
            if (shader)
                shader->Draw(ops, transform, true, r.min, r.max, 9);
            // A nested recording binds its own arrays and clears them when it ends, so the shapes
            // that follow here need theirs bound again.
            bind();
            break;
        }
        case PointColors: {
            auto const r = Read<PointColorList>(p);
            if (r.vertexCount > 0 && r.vertexStart < m_vertices.size() && r.colourStart < colours.size())
                target->Points2Colors(r.vertexCount, m_vertices.data() + r.vertexStart,
                                      colourData + r.colourStart);
            bind();
            break;
        }
        case BeginColorRef: {
            auto const r = Read<ColorRef>(p);
            // An index outside the colours passes a null pointer, not a default colour.
            VS_RGBA const* colour = r.colourIndex < colours.size() ? colourData + r.colourIndex : nullptr;
            target->BeginColorRefImpl(transform, flags, r.id, colour, r.min, r.max, r.matrix);
            bind();
            break;
        }
        case EndColorRef:
            target->EndColorRefImpl(transform, flags, ops);
            bind();
            break;
        case Path:
        case SubPath: {
            auto const r = Read<PathPart>(p);
            // A part culled here never reaches the builder, so a fill or stroke record after it
            // works without that part.
            if (!cull ||
                BoxOverlapShape(static_cast<int>(r.vertexStart), static_cast<int>(r.vertexCount), min, max))
                target->RenderVertices(r.code, r.vertexCount, r.vertexStart, nullptr, nullptr);
            break;
        }
        case Ellipse: {
            // Culled by its own box.
            auto const r = Read<Box>(p);
            bool const meets = r.min.x <= max.x && min.x <= r.max.x && r.min.y <= max.y && min.y <= r.max.y;
            if (!cull || meets)
                target->AddEllipseImpl(r.min, r.max);
            break;
        }
        case FillPath:
            target->FillPathImpl();
            break;
        case StrokePath:
            target->StrokePathImpl();
            break;
        case FillAndStrokePath:
            target->FillAndStrokePathImpl();
            break;
        case SetClippingPath:
            target->SetClippingPathImpl();
            break;
        case ClearClippingPath:
            target->ClearClippingPathImpl();
            break;
        case SetFillColor:
        case SetStrokeColor: {
            // Fill and stroke colours sit in the record itself, outside the array transformed at
            // the start, so they are transformed here.
            VS_RGBA colour = Read<Colour>(p).colour;
            if (transform)
                colour = transform->ApplyColorTransform(colour);
            if (code == SetFillColor)
                target->SetFillColorImpl(colour);
            else
                target->SetStrokeColorImpl(colour);
            break;
        }
        default:
            // Indexed shapes are rendered without a cull test of their own; only the flat object
            // around them can keep them out.
            if (IsIndexedShape(code)) {
                auto const r = Read<IndexedShape>(p);
                if (!m_colourPerVertex)
                    target->SetColor(firstColour(r.colourStart));
                if (r.indexStart < m_indices.size())
                    target->RenderIndexVertices(code, r.indexCount, m_indices.data() + r.indexStart);
            } else if (IsShape(code) && code != VS_Record::PointList) {
                auto const r = Read<Shape>(p);
                if (cull && !BoxOverlapShape(static_cast<int>(r.vertexStart), static_cast<int>(r.vertexCount),
                                             min, max))
                    break;
                VS_CanvasTextureObj const* texture = nullptr;
                VS_TextureCoord const* coords = nullptr;
                // Texture index 0 means no texture, so the first entry of m_textures is never
                // drawn with.
                if (r.textureIndex != 0 && r.textureIndex < m_textures.size()) {
                    texture = m_textures[r.textureIndex].get();
                    coords = m_textureCoords.empty() ? nullptr : m_textureCoords.data();
                }
                if (!m_colourPerVertex)
                    target->SetColor(firstColour(r.colourStart));
                target->RenderVertices(code, r.vertexCount, r.vertexStart, coords, texture);
            }
            break;
        }
    }
    // The builder still points into this object's arrays and the local colours, which end with
    // this call.
    target->ClearArrays();
}

// Compares the box around the shape's vertices, in x and y, so a diagonal line may pass without
// touching the area. An empty or invalid range meets nothing.
bool VS_CanvasObj::BoxOverlapShape(int first, int count, VS_Vector const& min, VS_Vector const& max) const
{
    if (count <= 0 || first < 0 || static_cast<std::size_t>(first) >= m_vertices.size())
        return false;
    // Clamped to the array: first 8 and count 5 with 10 vertices look at 8 and 9 only.
    std::size_t const last = std::min(m_vertices.size(), static_cast<std::size_t>(first) + count);
    VS_Vector low = m_vertices[first];
    VS_Vector high = low;
    for (std::size_t i = first + 1; i < last; ++i) {
        VS_Vector const& v = m_vertices[i];
        low.x = std::min(low.x, v.x);
        low.y = std::min(low.y, v.y);
        high.x = std::max(high.x, v.x);
        high.y = std::max(high.y, v.y);
    }
    return low.x <= max.x && min.x <= high.x && low.y <= max.y && min.y <= high.y;
}

// Compares bytes, not values, so 0.0 and -0.0 differ. True means identical contents; false may
// still be returned for recordings that look the same.
bool VS_CanvasObj::DrawsAlike(VS_CanvasObj const& other) const
{
    auto same = [](auto const& a, auto const& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    // The very same textures, or none.
    return m_textures == other.m_textures && m_colourPerVertex == other.m_colourPerVertex &&
           same(m_stream, other.m_stream) && same(m_vertices, other.m_vertices) &&
           same(m_colours, other.m_colours) && same(m_indices, other.m_indices) &&
           same(m_textureCoords, other.m_textureCoords);
}

unsigned VS_CanvasObj::UsedMemory() const
{
    // 0 means not yet computed, and the added 4 keeps even an empty recording from giving 0. Four
    // vertices and four colours make 48 + 16 + 4 = 68. The stream is not counted.
    if (m_usedMemory == 0)
        m_usedMemory = static_cast<unsigned>(12 * m_vertices.size() + 8 * m_textureCoords.size() +
                                             4 * m_colours.size() + 2 * m_indices.size() + 4);
    return m_usedMemory;
}

// Drops the recorded contents for either value of the argument.
void VS_CanvasObj::SetDirty(bool dirty)
{
    VS_Shader::SetDirty(dirty);
    // Swapping with an empty temporary gives the memory back, where clear would usually keep the
    // capacity.
    VS_ArrayType<VS_Vector>().swap(m_vertices);
    VS_ArrayType<VS_RGBA>().swap(m_colours);
    VS_ArrayType<std::uint32_t>().swap(m_indices);
    VS_ArrayType<VS_TextureCoord>().swap(m_textureCoords);
    VS_ArrayType<VS_CanvasTextureHandle>().swap(m_textures);
    VS_ArrayType<unsigned char>().swap(m_stream);
    std::vector<unsigned>().swap(m_strayKeys);
    std::vector<std::pair<unsigned, std::size_t>>().swap(m_flatObjectsByKey);
    m_usedMemory = 0;
}

// Recolours the records from first up to, but not including, end. The colour must already be in
// the channel order of m_colours. Records are rewritten at the same size, so positions and the key
// index stay valid.
void VS_CanvasObj::Recolour(std::size_t first, std::size_t end, VS_RGBA colour, VS_CanvasObjId id)
{
    for (std::size_t p = first; p < end; p = NextPrimitive(p)) {
        std::uint32_t const code = CodeAt(p);
        if (IsIndexedShape(code) || IsShape(code)) {
            auto const [start, count] = ColourRange(*this, p);
            for (std::size_t i = start; i < start + count && i < m_colours.size(); ++i)
                m_colours[i] = colour;
        } else if (code == BeginColorRef) {
            auto r = Read<ColorRef>(p);
            r.id = id;
            Write(p, r);
            if (r.colourIndex < m_colours.size())
                m_colours[r.colourIndex] = colour;
        } else if (code == SetFillColor || code == SetStrokeColor) {
            auto r = Read<Colour>(p);
            r.colour = colour;
            Write(p, r);
        }
    }
}

// Gives the flat objects of the listed keys new colours and reference ids. The caller's list comes
// back sorted, and the answer is true even when no key is found.
bool VS_CanvasObj::ChangeColors(VS_ArrayType<VS_ColorRef>& refs, bool swapRedBlue)
{
    Touch();
    // Stable, so that of two entries with the same key the one given first is found by the later
    // search.
    std::stable_sort(refs.begin(), refs.end());
    // Built on first need and kept for later calls. The walk goes into flat objects, so nested
    // ones are listed too.
    if (m_flatObjectsByKey.empty()) {
        for (std::size_t p = 0; p < PrimitiveEnd(); p = NextPrimitive(p))
            if (CodeAt(p) == BeginFlatObject)
                m_flatObjectsByKey.emplace_back(Read<FlatObject>(p).key, p);
        std::sort(m_flatObjectsByKey.begin(), m_flatObjectsByKey.end());
    }
    // The flat objects of the keys, in stream order.
    std::vector<std::size_t> starts;
    for (auto ref = refs.begin(); ref != refs.end(); ++ref) {
        if (ref != refs.begin() && std::prev(ref)->key == ref->key)
            continue;
        // Position 0 makes the smallest pair for a key, so the search lands on its first flat
        // object. For key 7 in (3,40), (7,0), (7,120) it finds (7,0).
        auto const first = std::lower_bound(m_flatObjectsByKey.begin(), m_flatObjectsByKey.end(),
                                            std::pair<unsigned, std::size_t>(ref->key, 0));
        for (auto it = first; it != m_flatObjectsByKey.end() && it->first == ref->key; ++it)
            starts.push_back(it->second);
    }
    std::sort(starts.begin(), starts.end());
    // End of the last flat object recoloured. If one runs from 100 to 400, a nested start at 160
    // is skipped and one at 420 is taken.
    std::size_t done = 0;
    for (std::size_t const p : starts) {
        // Nested flat objects took the colour of the one around them.
        if (p < done)
            continue;
        // Always finds an entry, because the starts were collected from the keys in this same
        // list.
        auto const ref = std::lower_bound(refs.begin(), refs.end(), VS_ColorRef(Read<FlatObject>(p).key));
        VS_RGBA colour = ref->colour;
        if (swapRedBlue)
            std::swap(colour.r, colour.b);
        std::size_t const end = MatchingEnd(p);
        Recolour(NextPrimitive(p), end, colour, ref->id);
        done = end;
    }
    return true;
}

// Lists keys in stream order, possibly repeated; nested flat objects are tested only if the outer
// one passes. Draw also asks the builder, so it may draw fewer than are listed here.
void VS_CanvasObj::KeysMeeting(VS_Vector const& min, VS_Vector const& max, unsigned char flags,
                               std::vector<unsigned>& keys) const
{
    keys.clear();
    // The test of Draw with cull: what it passes over keeps any colour.
    for (std::size_t p = 0; p < PrimitiveEnd(); p = NextPrimitive(p)) {
        if (CodeAt(p) != BeginFlatObject)
            continue;
        auto const r = Read<FlatObject>(p);
        bool const meets = r.min.x <= max.x && min.x <= r.max.x && r.min.y <= max.y && min.y <= r.max.y;
        if ((flags & r.category) != 0 && meets)
            keys.push_back(r.key);
        else
            p = MatchingEnd(p);
    }
}

// Both lists must be in ascending order for the union, so a result of KeysMeeting has to be sorted
// first. {2, 5} and {3, 5} merge to {2, 3, 5}.
void VS_CanvasObj::AddStrayKeys(std::vector<unsigned> const& keys)
{
    std::vector<unsigned> merged;
    merged.reserve(m_strayKeys.size() + keys.size());
    std::set_union(m_strayKeys.begin(), m_strayKeys.end(), keys.begin(), keys.end(),
                   std::back_inserter(merged));
    m_strayKeys = std::move(merged);
}

// Hands the keys over and leaves the list empty, so each batch is received once.
std::vector<unsigned> VS_CanvasObj::TakeStrayKeys()
{
    return std::exchange(m_strayKeys, {});
}
