#pragma once
// A recorded display object: the primitives and state changes a builder
// received between Begin and End, as a stream of fixed-length records plus
// the arrays they refer to. Replayed as often as needed onto any canvas,
// through an optional colour transform, and recoloured in place by key.

#include "VS_ArrayType.h"
#include "VS_CanvasObjRecords.h"
#include "VS_CanvasTextureObj.h"
#include "VS_ColorRef.h"
#include "VS_Shader.h"
#include "VS_TextureCoord.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

class VS_CanvasObjBuilder;

class VS_CanvasObj : public VS_Shader
{
public:
    explicit VS_CanvasObj(bool colourPerVertex);

    // Replays onto the context's canvas. With cull, shapes whose vertices'
    // box misses (min, max), and flat objects whose own box does, are
    // skipped; flags select the categories of flat objects drawn, and 16
    // turns colour references into shader fills.
    void Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
              VS_Vector const& max, unsigned char flags) override;
    // 12 bytes a vertex, 8 a texture coordinate, 4 a colour, 2 an index, plus
    // 4; computed once, kept until SetDirty.
    unsigned UsedMemory() const override;
    // Whatever the value, frees all geometry and records.
    void SetDirty(bool dirty) override;

    // Recolours the flat objects whose key has a reference (sorted here by
    // key), with nested flat objects; true.
    bool ChangeColors(VS_ArrayType<VS_ColorRef>& refs, bool swapRedBlue);
    // The keys of the flat objects a replay culled to (min, max) with the
    // flags enters, nested ones included, in stream order.
    void KeysMeeting(VS_Vector const& min, VS_Vector const& max, unsigned char flags,
                     std::vector<unsigned>& keys) const;
    // Keys recoloured apart from the rest (a picking pass of a few pixels):
    // their palette colours are due again before the next normal replay.
    // Kept sorted, without repeats, until taken or the object is rebuilt.
    void AddStrayKeys(std::vector<unsigned> const& keys);
    std::vector<unsigned> TakeStrayKeys();
    bool HasStrayKeys() const { return !m_strayKeys.empty(); }

    // Records, arrays and colour mode alike to the byte, and the same
    // textures: a replay of either draws the same.
    bool DrawsAlike(VS_CanvasObj const& other) const;

    // Whether the 2D box of vertices first .. first + count - 1 meets the box
    // (min, max); touching counts, an empty range never meets.
    bool BoxOverlapShape(int first, int count, VS_Vector const& min, VS_Vector const& max) const;

    // Steps through the stream.
    std::size_t PrimitiveEnd() const { return m_stream.size(); }
    std::size_t NextPrimitive(std::size_t position) const;
    std::uint32_t CodeAt(std::size_t position) const { return Read<VS_Record::Plain>(position).code; }
    template <class R> R Read(std::size_t position) const
    {
        R record;
        std::memcpy(static_cast<void*>(&record), m_stream.data() + position, sizeof record);
        return record;
    }
    // Appends a record, doubling the stream's capacity (512 bytes at first)
    // when it would fill; returns the record's position.
    template <class R> std::size_t AddPrimitive(R const& record)
    {
        return AddPrimitiveBytes(&record, sizeof record);
    }
    std::size_t StreamCapacity() const { return m_stream.capacity(); }

    bool IsColorPerVertex() const { return m_colourPerVertex; }
    VS_ArrayType<VS_Vector> const& GetVertices() const { return m_vertices; }
    VS_ArrayType<VS_RGBA> const& GetColors() const { return m_colours; }
    VS_ArrayType<std::uint32_t> const& GetIndices() const { return m_indices; }
    VS_ArrayType<VS_TextureCoord> const& GetTextureCoords() const { return m_textureCoords; }
    VS_ArrayType<VS_CanvasTextureHandle> const& GetTextures() const { return m_textures; }

private:
    friend class VS_CanvasObjBuilder;

    std::size_t AddPrimitiveBytes(void const* record, std::size_t size);
    template <class R> void Write(std::size_t position, R const& record)
    {
        std::memcpy(m_stream.data() + position, static_cast<void const*>(&record), sizeof record);
    }
    std::size_t MatchingEnd(std::size_t flatObject) const;
    VS_ArrayType<VS_RGBA> TransformedColours(VS_ColorTransform& transform, bool swapRedBlue) const;
    void Recolour(std::size_t first, std::size_t end, VS_RGBA colour, VS_CanvasObjId id);

    VS_ArrayType<VS_Vector> m_vertices;
    VS_ArrayType<VS_RGBA> m_colours;
    VS_ArrayType<std::uint32_t> m_indices;
    VS_ArrayType<VS_TextureCoord> m_textureCoords;
    VS_ArrayType<VS_CanvasTextureHandle> m_textures;
    bool m_colourPerVertex;
    VS_ArrayType<unsigned char> m_stream;
    std::vector<unsigned> m_strayKeys;
    // Every flat object's (key, position), by key then position; made by the
    // first recolouring after recording, so that a few keys are found
    // without walking the stream.
    std::vector<std::pair<unsigned, std::size_t>> m_flatObjectsByKey;
    mutable unsigned m_usedMemory = 0;
};
