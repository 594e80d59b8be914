/*
 * Keeps a shape as style groups, as raw tag bytes, or both, and turns bytes into groups and groups
 * into a tag. BuildBloated reads the kept bytes in order: bounds, first style arrays, then records
 * that ParseShapeRecord gathers into strokes, opening a new group when new arrays appear.
 * DumpCharacterInFile writes the groups and not the kept bytes, so a shape read from a file has to
 * be built first.
 */
#include "flaGeometry.h"

#include <cstring>

#include "flaDump.h"
#include "flaRead.h"
#include "flaRecordFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

flaGeometry::flaGeometry(int id) : flaCharacterBase(id) {}

// Copies the rest of the tag into a reader of its own, so parsing can wait after the file reader
// has moved on. The unit factor goes along because parsing scales coordinates by it.
flaGeometry::flaGeometry(int id, flaRead& reader, bool hasAlpha) : flaCharacterBase(id), m_hasAlpha(hasAlpha)
{
    m_source = std::make_unique<flaRead>(static_cast<int>(reader.BytesLeftInTag()), nullptr);
    reader.ReadRestOfTagData(m_source->GetBuffer());
    m_source->SetUnitFactor(reader.GetUnitFactor());
    m_source->SetVersion(reader.GetVersion());
}

flaGeometry::~flaGeometry() = default;

// Ids are mapped while styles are parsed, so groups already built keep their old ids until the
// next BuildBloated. Without kept bytes the map is dropped.
void flaGeometry::SetBitmapIdMap(std::map<int, int> map)
{
    if (m_source)
        m_source->SetBitmapIdMap(std::move(map));
}

bool flaGeometry::NamesBitmapsOtherThan(std::map<int, int> const& current)
{
    if (!m_source)
        return false;
    // The ids are held by the source reader, so they outlive the groups dropped below. After a
    // read error, the ids met so far are still compared.
    if (!m_bloated) {
        // Damaged records fail where the shape is drawn, not here.
        try {
            BuildBloated();
        } catch (flaRead::readError const&) {
        }
        DestroyBloated();
    }
    // An id absent from a map stands for itself: if the own map turns 3 into 7 and current is
    // empty, 7 and 3 differ and the answer is true.
    auto mapped = [](std::map<int, int> const& map, int id) {
        const auto found = map.find(id);
        return found != map.end() ? found->second : id;
    };
    for (int id : m_source->GetBitmapIdsRead())
        if (mapped(m_source->GetBitmapIdMap(), id) != mapped(current, id))
            return true;
    return false;
}

std::uint32_t flaGeometry::GetSourceSize() const
{
    return m_source ? m_source->GetSize() : 0;
}

// The caller owns the result. Groups and bounding box are not copied, so the new version has no
// strokes until it is built.
flaGeometry* flaGeometry::NewVersion(int id, std::map<int, int> map) const
{
    auto* version = new flaGeometry(id);
    version->m_hasAlpha = m_hasAlpha;
    version->m_transformation = m_transformation;
    version->m_transformationSet = m_transformationSet;
    if (m_source) {
        version->m_source = std::make_unique<flaRead>(static_cast<int>(m_source->GetSize()), nullptr);
        if (m_source->GetSize() > 0)
            std::memcpy(version->m_source->GetBuffer(), m_source->GetData(), m_source->GetSize());
        version->m_source->SetUnitFactor(m_source->GetUnitFactor());
        version->m_source->SetVersion(m_source->GetVersion());
        version->m_source->SetBitmapIdMap(std::move(map));
    }
    return version;
}

flaSubGeometry* flaGeometry::AddChildGeometry()
{
    // Bases number styles across groups: after a group with base 0 and 3 fills, the next starts at
    // 3. They are fixed here, so finish one group's style lists before adding the next.
    int fillBase = 0;
    int lineBase = 0;
    if (!m_groups.empty()) {
        flaSubGeometry const& last = *m_groups.back();
        fillBase = last.GetFillIndexBase() + static_cast<int>(last.GetFills().size());
        lineBase = last.GetLineIndexBase() + static_cast<int>(last.GetLines().size());
    }
    m_groups.push_back(std::make_unique<flaSubGeometry>(this, fillBase, lineBase));
    return m_groups.back().get();
}

// Stored for BuildBloated, which applies it after parsing; groups that already exist stay
// unchanged.
void flaGeometry::SetTransformation(flaMatrix const& m)
{
    m_transformation = m;
    m_transformationSet = true;
}

void flaGeometry::Transform(flaMatrix const& m)
{
    for (auto& group : m_groups)
        group->Transform(m);
}

float flaGeometry::GetMaxLineWidth() const
{
    float width = 0.0f;
    for (auto const& group : m_groups)
        width = group->GetMaxLineWidth(width);
    return width;
}

namespace {

// Damaged data may push the pen far: it stays in range.
int Moved(int from, std::int64_t delta)
{
    return static_cast<int>(std::clamp<std::int64_t>(from + delta, -0x3FFFFFFF, 0x3FFFFFFF));
}

// The sign of the unscaled edge, not of the widened one, decides which way to round: a positive
// edge at 200.6 becomes 201, a negative one at -200.6 becomes -201.
long BoundTwips(double unscaled, double scaled)
{
    const double rounded = unscaled >= 0 ? scaled + 0.5 : scaled - 0.5;
    return static_cast<long>(std::clamp(rounded, -1073741823.0, 1073741823.0));
}

} // namespace

void flaGeometry::DumpCharacterInFile(flaDump& writer) const
{
    const int start = writer.GetCurrentPosition();
    writer.DataU16(2111);
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(GetId()));

    long bounds[4] = {0, 0, 0, 0};
    if (!m_box.IsEmpty()) {
        const double k = 20.0 * writer.GetScale();
        // A line reaches half its width past its points, so the widest one pads the box: at scale
        // 1 a width of 2 gives 20 twips, and xMin 5 becomes 100 - 20 = 80.
        const double half = double(GetMaxLineWidth()) * k / 2.0;
        bounds[0] = BoundTwips(m_box.xMin, m_box.xMin * k - half);
        bounds[1] = BoundTwips(m_box.xMax, m_box.xMax * k + half);
        bounds[2] = BoundTwips(m_box.yMin, m_box.yMin * k - half);
        bounds[3] = BoundTwips(m_box.yMax, m_box.yMax * k + half);
    }
    flaWriteTwipsRect(writer, bounds);

    int fillBits = 1;
    int lineBits = 1;
    if (m_groups.empty()) {
        writer.DataU8(0);
        writer.DataU8(0);
        writer.UBits(1, 4);
        writer.UBits(1, 4);
    }
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        // The first group's arrays belong to the shape header. Later groups bring theirs in a
        // style-change record coded with the previous group's bit widths, which is why the two
        // width variables are shared across the loop.
        if (i == 0) {
            m_groups[0]->DumpFillStyleArray(writer, fillBits, lineBits);
            m_groups[0]->DumpStrokeList(writer, fillBits, lineBits);
        } else {
            m_groups[i]->Dump(writer, fillBits, lineBits);
        }
    }
    writer.UBits(0, 6);
    writer.PadLastByte();
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}

// ---- reading ----

void flaGeometryCurrentParserVariable::NewStroke(int x, int y)
{
    if (!stroke)
        stroke = std::make_unique<flaStroke>();
    stroke->clear();
    stroke->push_back({static_cast<float>(x) * unitFactor, static_cast<float>(y) * unitFactor});
}

void flaGeometryCurrentParserVariable::AddStrokeToGeometry()
{
    if (!stroke)
        return;
    // A lone point draws nothing, so its buffer is emptied and kept for the next NewStroke. A
    // finished stroke passes to the group and leaves the pointer null.
    if (stroke->size() < 2 || !group) {
        stroke->clear();
        return;
    }
    // An index past the group's list (damage) means no style.
    auto pick = [](flaColorList const& list, int index) -> flaColor* {
        return index >= 1 && static_cast<std::size_t>(index) <= list.size()
                   ? list[static_cast<std::size_t>(index) - 1]
                   : nullptr;
    };
    auto* style = new flaStyle{straight, pick(group->GetFills(), fill0), pick(group->GetFills(), fill1),
                               pick(group->GetLines(), line)};
    group->AddStroke(stroke.release(), style);
}

// Starts from nothing on each call; without kept bytes it only clears the groups. m_bloated is set
// last, so a read error leaves it false, with partly built groups in place until DestroyBloated.
void flaGeometry::BuildBloated()
{
    DestroyBloated();
    if (!m_source)
        return;
    flaRead& reader = *m_source;
    reader.SetPosition(0);
    reader.ClearBitmapIdsRead();
    SRECT bounds;
    // The rectangle is not used, but reading it brings the reader to the style arrays.
    reader.GetRect(&bounds);
    flaSubGeometry* group = AddChildGeometry();
    group->ParseShapeStyle(m_hasAlpha, reader, GetId());
    flaGeometryCurrentParserVariable state;
    state.geometry = this;
    state.group = group;
    ParseRecords(reader, state, m_hasAlpha);
    if (m_transformationSet)
        Transform(m_transformation);
    m_bloated = true;
}

void flaGeometry::ParseRecords(flaRead& reader, flaGeometryCurrentParserVariable& state, bool hasAlpha)
{
    const unsigned char bits = reader.GetByte();
    // The high half is the fill index width, the low half the line index width: 0x21 means 2 and 1
    // bits.
    state.fillBits = bits >> 4;
    state.lineBits = bits & 0x0F;
    state.unitFactor = reader.GetUnitFactor();
    int x = 0;
    int y = 0;
    while (!ParseShapeRecord(x, y, hasAlpha, reader, state)) {
    }
}

void flaGeometry::DestroyBloated()
{
    m_groups.clear();
    m_bloated = false;
}

bool flaGeometry::ParseShapeRecord(int& x, int& y, bool hasAlpha, flaRead& reader,
                                   flaGeometryCurrentParserVariable& state)
{
    const float f = state.unitFactor;
    if (reader.GetBits(1)) {
        const bool straight = reader.GetBits(1) != 0;
        const long bits = static_cast<long>(reader.GetBits(4)) + 2;
        if (straight) {
            // A stroke holds one kind of edge. The flush must come before straight changes,
            // because it stamps the finished stroke with the old value.
            if (state.straight == 0 || !state.stroke) {
                state.AddStrokeToGeometry();
                state.NewStroke(x, y);
            }
            state.straight = 1;
            int dx = 0;
            int dy = 0;
            if (reader.GetBits(1)) {
                dx = reader.GetSBits(bits);
                dy = reader.GetSBits(bits);
            } else if (reader.GetBits(1)) {
                dy = reader.GetSBits(bits);
            } else {
                dx = reader.GetSBits(bits);
            }
            x = Moved(x, dx);
            y = Moved(y, dy);
            state.stroke->push_back({static_cast<float>(x) * f, static_cast<float>(y) * f});
        } else {
            if (state.straight == 1 || !state.stroke) {
                state.AddStrokeToGeometry();
                state.NewStroke(x, y);
            }
            state.straight = 0;
            const int cx = Moved(x, reader.GetSBits(bits));
            const int cy = Moved(y, reader.GetSBits(bits));
            const int ex = Moved(cx, reader.GetSBits(bits));
            const int ey = Moved(cy, reader.GetSBits(bits));
            // Curves are kept as triples of start, control and end. NewStroke already supplied the
            // first start, so only later curves add one: the size goes 1, 3, 6, 9.
            if (state.stroke->size() > 1)
                state.stroke->push_back({static_cast<float>(x) * f, static_cast<float>(y) * f});
            state.stroke->push_back({static_cast<float>(cx) * f, static_cast<float>(cy) * f});
            state.stroke->push_back({static_cast<float>(ex) * f, static_cast<float>(ey) * f});
            x = ex;
            y = ey;
        }
        return false;
    }
    // Flushes the stroke while the styles it was drawn with are still set.
    state.AddStrokeToGeometry();
    const unsigned flags = reader.GetBits(5);
    if (flags == 0)
        return true;
    if (flags & 1) {
        const long bits = static_cast<long>(reader.GetBits(5));
        // A move gives an absolute position, unlike the deltas of edges.
        x = reader.GetSBits(bits);
        y = reader.GetSBits(bits);
    }
    state.NewStroke(x, y);
    // These indices use the bit widths in force before this record; new arrays and their widths
    // come after them.
    if (flags & 2)
        state.fill0 = static_cast<int>(reader.GetBits(state.fillBits));
    if (flags & 4)
        state.fill1 = static_cast<int>(reader.GetBits(state.fillBits));
    if (flags & 8)
        state.line = static_cast<int>(reader.GetBits(state.lineBits));
    if (flags & 16) {
        state.group = AddChildGeometry();
        state.group->ParseShapeStyle(hasAlpha, reader, GetId());
        const unsigned char bits = reader.GetByte();
        state.fillBits = bits >> 4;
        state.lineBits = bits & 0x0F;
    }
    return false;
}
