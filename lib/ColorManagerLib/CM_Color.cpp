/*
 * Keeps a colour entry as one list of gradient markers per palette style and works out colours
 * from it. Editing goes through marker ids, drawn from a counter that is pushed past the ids of
 * loaded or copied markers, so that new ids do not repeat old ones. Lookup by position walks a
 * style's list in order and therefore needs it sorted. An entry also registers itself with the
 * canvas link for its gradient shader and streams a table of corrections keyed by a float.
 */
#include "CM_Color.h"

#include "CM_ColorStreams.h"
#include "CM_GradientCanvasLink.h"
#include "CPersistentType.h"
#include "VS_CanvasObjId.h"

#include <algorithm>
#include <climits>

namespace {

CPersistentType<CM_Color> s_colorType("CM_Color");

// The id under which the canvas keeps the entry's gradient shader, from the
// counter that layers and textures share.
CM_Color::CanvasObjId NewCanvasObjId()
{
    return static_cast<CM_Color::CanvasObjId>(VS_CanvasObjIdCounter::Shared().Next());
}

// lower + (upper - lower) x f per channel, truncated, low 8 bits.
unsigned char Mix(unsigned char lower, unsigned char upper, double f)
{
    const double value = lower + (static_cast<double>(upper) - lower) * f;
    // Converting a double outside the int range is undefined, and the negated test catches NaN as
    // well. Halfway from 0 to 255 gives 127.5, cut to 127; a value of 300 would wrap to 44.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<unsigned char>(static_cast<unsigned int>(static_cast<int>(value)) & 0xFFu);
}

const CM_Rgba kOpaqueBlack(0, 0, 0, 255);

} // namespace

CM_Color::CM_Color() : CM_Color(CM_StyleId(), UT_String(), kSolid, CM_ColorId_t(-1), true) {}

CM_Color::CM_Color(const CM_StyleId& style, const UT_String& name, enColorType type, const CM_ColorId_t& id,
                   bool keepId)
    : CM_ColorVersion(name, id, keepId), m_colorType(type), m_canvasObjId(NewCanvasObjId())
{
    // operator[] creates the style with an empty marker list, so the entry has its style before
    // any marker is added.
    m_values[style];
    if (CM_GradientCanvasLink* link = UT_Link<CM_GradientCanvasLink>::Get()) {
        link->AddGradientShader(m_canvasObjId, this);
        // Remembered so that the destructor removes only a shader that was registered. It looks
        // the link up again, since the link may have gone in the meantime.
        m_shaderCached = true;
    }
}

CM_Color::~CM_Color()
{
    CM_GradientCanvasLink* link = UT_Link<CM_GradientCanvasLink>::Get();
    if (link && m_shaderCached)
        link->DestroyAllCanvasObj(m_canvasObjId);
}

// Begin and End of an unknown style must come from the same list to compare equal, so both use
// this one shared instance.
const CM_GradientList& CM_Color::EmptyList()
{
    static const CM_GradientList s_empty;
    return s_empty;
}

int CM_Color::NextMarkerId()
{
    // Saturates rather than overflow on a hostile file's huge ids.
    if (m_markerIdCounter < INT_MAX)
        ++m_markerIdCounter;
    return m_markerIdCounter;
}

void CM_Color::TakeCounterFrom(const CM_Color& source)
{
    if (source.m_markerIdCounter > m_markerIdCounter)
        m_markerIdCounter = source.m_markerIdCounter < INT_MAX ? source.m_markerIdCounter + 1 : INT_MAX;
}

void CM_Color::LoadTypeAndValues(CPersistentStore& store)
{
    int type = 0;
    store >> type;
    m_colorType = static_cast<enColorType>(type);
    CM_ColorVersion::Load(store);
}

void CM_Color::StoreTypeAndValues(CPersistentStore& store) const
{
    store << static_cast<int>(m_colorType);
    CM_ColorVersion::Store(store);
}

void CM_Color::Load(CPersistentStore& store)
{
    LoadTypeAndValues(store);
    // A colour is read from its markers: a style without one cannot be drawn.
    for (const auto& [style, markers] : m_values)
        if (markers.empty())
            store.ThrowUnexpectedData();
    // This version limit has to agree with the one in Store, or the reader would take the
    // following record for corrections.
    if (store.GetFileVersion() > 56) {
        m_corrections.clear();
        const std::size_t count = store.ReadCount();
        for (std::size_t i = 0; i < count; ++i) {
            float key = 0.0f;
            CM_ColorId_t id(-1);
            store >> key >> id;
            // A NaN key has no place in an ordered map.
            if (key == key)
                m_corrections.emplace(key, id);
        }
    }
    // Ids read from the store did not pass through NextMarkerId. If the highest is 12, the counter
    // becomes 13 and the next marker gets 14.
    for (const auto& [style, markers] : m_values)
        for (const CM_GradientData& marker : markers)
            if (marker.m_id > m_markerIdCounter)
                m_markerIdCounter = marker.m_id < INT_MAX ? marker.m_id + 1 : INT_MAX;
}

void CM_Color::Store(CPersistentStore& store) const
{
    StoreTypeAndValues(store);
    // Records of version 56 and older have no corrections part.
    if (store.GetFileVersion() <= 56)
        return;
    store.WriteCount(m_corrections.size());
    for (const auto& [key, id] : m_corrections)
        store << key << id;
}

CM_BaseColorObj* CM_Color::NewCopy() const
{
    auto* copy = new CM_Color(GetFirstStyle(), m_name, m_colorType, CM_ColorId_t(), false);
    copy->CopyValues(*this);
    return copy;
}

bool CM_Color::IsOpaque(const CM_StyleId& style) const
{
    // A style that is unknown or has no markers never enters the loop and counts as opaque.
    for (auto it = Begin(style), end = End(style); !(it == end); ++it)
        if ((*it).m_color.a != 255)
            return false;
    return true;
}

void CM_Color::CopyValues(const CM_Color& source)
{
    CopyAllVersion(source);
    TakeCounterFrom(source);
}

int CM_Color::AddColorMarker(const CM_StyleId& style, const CM_GradientData& marker)
{
    CM_GradientList& markers = m_values[style];
    CM_GradientData added = marker;
    // The id the caller passed in is replaced, so the returned id is the one to use for later
    // edits.
    added.m_id = NextMarkerId();
    // A solid colour gets two markers of the same colour, one at the given position and one at
    // 1.0. The id returned is that of the second.
    if (m_colorType == kSolid) {
        markers.push_back(added);
        CM_GradientData end = added;
        end.m_position = 1.0;
        end.m_id = NextMarkerId();
        markers.push_back(end);
        return end.m_id;
    }
    // Insertion goes before the first marker the predicate accepts, which keeps the list ordered
    // only if it was ordered already.
    const auto after =
        std::find_if(markers.begin(), markers.end(), GradientDataGreaterThan{added.m_position});
    markers.insert(after, added);
    return added.m_id;
}

CM_Color::iterator CM_Color::RemoveColorMarker(const CM_StyleId& style, int id)
{
    CM_GradientList& markers = m_values[style];
    const auto it = std::find_if(markers.begin(), markers.end(), GradientDataEqual{id});
    if (it == markers.end())
        return iterator(markers.end());
    // Gives the marker after the erased one, or the list's end if the last was erased. An id that
    // is not found gives the end too.
    return iterator(markers.erase(it));
}

CM_GradientData CM_Color::GetColorMarker(const CM_StyleId& style, int id) const
{
    const auto values = m_values.find(style);
    if (values == m_values.end())
        return CM_GradientData();
    const auto it = std::find_if(values->second.begin(), values->second.end(), GradientDataEqual{id});
    return it == values->second.end() ? CM_GradientData() : *it;
}

void CM_Color::ModifyColorMarker(const CM_StyleId& style, const CM_GradientData& marker, bool /*final*/)
{
    const auto values = m_values.find(style);
    if (values == m_values.end())
        return;
    CM_GradientList& markers = values->second;
    const auto it = std::find_if(markers.begin(), markers.end(), GradientDataEqual{marker.m_id});
    if (it == markers.end())
        return;
    // Compared before the assignment below overwrites the old position; an edit of colour alone
    // then skips the sort.
    const bool moved = it->m_position != marker.m_position;
    *it = marker;
    if (moved)
        markers.sort(GradientDataLessThan());
}

void CM_Color::Sort(const CM_StyleId& style)
{
    const auto values = m_values.find(style);
    if (values != m_values.end())
        values->second.sort(GradientDataLessThan());
}

void CM_Color::ModifyColor(const CM_StyleId& destination, const CM_StyleId& sourceStyle,
                           const CM_Color& source)
{
    const auto value = source.m_values.find(sourceStyle);
    if (value != source.m_values.end()) {
        // The copy is finished before operator[] can insert into the map, so this also works when
        // source is this object. If sourceStyle is missing, the markers stay but the type is still
        // taken over.
        CM_GradientList copy = value->second;
        m_values[destination] = std::move(copy);
    }
    m_colorType = source.m_colorType;
    TakeCounterFrom(source);
}

CM_Rgba CM_Color::GetColor(const CM_StyleId& style) const
{
    const const_iterator first = Begin(style);
    if (first == End(style))
        return kOpaqueBlack;
    return (*first).m_color;
}

CM_Rgba CM_Color::GetColor(const CM_StyleId& style, double t) const
{
    const const_iterator begin = Begin(style);
    const const_iterator end = End(style);
    if (begin == end)
        return kOpaqueBlack;
    if (t < 0.0)
        return (*begin).m_color;

    // Walks until the first marker beyond t and blends it with the one before. With markers at 0.2
    // and 0.6, t = 0.4 gives f = 0.5, and t = 0.1 gives the first colour unblended. A t above 1
    // skips blending and ends with the last marker's colour.
    CM_GradientData lower = *begin;
    bool first = true;
    for (const_iterator it = begin; !(it == end); ++it) {
        const CM_GradientData upper = *it;
        if (t <= 1.0 && upper.m_position > t) {
            if (first)
                return upper.m_color;
            const double d = upper.m_position - lower.m_position;
            // Markers that practically coincide would make the division blow up, so the upper
            // colour is taken whole.
            const double f = (d >= -0.000001 && d <= 0.000001) ? 1.0 : (t - lower.m_position) / d;
            return CM_Rgba(Mix(lower.m_color.r, upper.m_color.r, f), Mix(lower.m_color.g, upper.m_color.g, f),
                           Mix(lower.m_color.b, upper.m_color.b, f),
                           Mix(lower.m_color.a, upper.m_color.a, f));
        }
        lower = upper;
        first = false;
    }
    return lower.m_color;
}

CM_Color::iterator CM_Color::Begin(const CM_StyleId& style)
{
    // Unlike the const overload, this adds an unknown style to the map with an empty list.
    return iterator(m_values[style].begin());
}

CM_Color::iterator CM_Color::End(const CM_StyleId& style)
{
    return iterator(m_values[style].end());
}

CM_Color::const_iterator CM_Color::Begin(const CM_StyleId& style) const
{
    const auto values = m_values.find(style);
    return const_iterator(values == m_values.end() ? EmptyList().begin() : values->second.begin());
}

CM_Color::const_iterator CM_Color::End(const CM_StyleId& style) const
{
    const auto values = m_values.find(style);
    return const_iterator(values == m_values.end() ? EmptyList().end() : values->second.end());
}

CM_Color::const_reverse_iterator CM_Color::RBegin(const CM_StyleId& style) const
{
    const auto values = m_values.find(style);
    return values == m_values.end() ? EmptyList().rbegin() : values->second.rbegin();
}

CM_Color::const_reverse_iterator CM_Color::REnd(const CM_StyleId& style) const
{
    const auto values = m_values.find(style);
    return values == m_values.end() ? EmptyList().rend() : values->second.rend();
}

void CM_Color::Clear(const CM_StyleId& style)
{
    // Empties the list but keeps the style in the map, adding it if it was missing.
    m_values[style].clear();
}

std::size_t CM_Color::Size(const CM_StyleId& style) const
{
    const auto values = m_values.find(style);
    return values == m_values.end() ? 0 : values->second.size();
}

bool CM_Color::FindCorrection(float key, CM_ColorId_t& id) const
{
    // The key must match exactly, with no tolerance; id is left untouched when there is no match.
    const auto it = m_corrections.find(key);
    if (it == m_corrections.end())
        return false;
    id = it->second;
    return true;
}

void CM_Color::RemoveCorrection(const CM_ColorId_t& id)
{
    // Ids are the mapped values, so the search is linear in key order and at most one entry goes
    // per call.
    const auto it = std::find_if(m_corrections.begin(), m_corrections.end(),
                                 [&](const auto& entry) { return entry.second == id; });
    if (it != m_corrections.end())
        m_corrections.erase(it);
}
