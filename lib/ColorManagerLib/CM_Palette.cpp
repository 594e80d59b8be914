/*
 * Keeps a palette's entries, its styles and an id lookup in step with each other. The palette owns
 * its entries through raw pointers, while the lookup only refers to them. Entries arrive through
 * InsertImpl or Load, and both conform them to the palette's styles and put them in the lookup.
 * They are deleted by RemoveColor or DeleteEntries. Clone and RemoveStyle change the style list
 * and the values of all entries together.
 */
#include "CM_Palette.h"

#include "CM_Color.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_DynamicContainers.h"
#include "DB_UtilityEncodings.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

CPersistentType<CM_Palette> s_paletteType("CM_Palette");

// The default palette's colours as 0xRRGGBB.
constexpr std::array<std::uint32_t, 120> kDefaultColors = {
    0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xf3d4b5, 0xf3c291, 0xffffff, 0xffff00, 0x00ffff, 0xff00ff,
    0xe6c8aa, 0xd9ae82, 0x212121, 0xf69679, 0xf26c4f, 0xed1c24, 0x9e0b0e, 0x790000, 0x2d2d2d, 0xf9ad81,
    0xf68e56, 0xf26522, 0xa0410d, 0x7b2e00, 0x393939, 0xfdc689, 0xfbaf5d, 0xf7941d, 0xa36209, 0x7d4900,
    0x464646, 0xfff799, 0xfff568, 0xfff200, 0xaba000, 0x827b00, 0x525252, 0xc4df9b, 0xacd373, 0x8dc63f,
    0x598527, 0x406618, 0x5e5e5e, 0xa3d39c, 0x7cc576, 0x39b54a, 0x197b30, 0x005e20, 0x6a6a6a, 0x82ca9c,
    0x3cb878, 0x00a651, 0x007236, 0x005826, 0x767676, 0x7accc8, 0x1cbbb4, 0x00a99d, 0x00746b, 0x005952,
    0x828282, 0x6dcff6, 0x00bff3, 0x00aeef, 0x0076a3, 0x005b7f, 0x8f8f8f, 0x7da7d9, 0x448ccb, 0x0072bc,
    0x004a80, 0x003663, 0x9b9b9b, 0x8393ca, 0x5674b9, 0x0054a6, 0x003471, 0x002157, 0xa7a7a7, 0x8781bd,
    0x605ca8, 0x2e3192, 0x1b1464, 0x0d004c, 0xb3b3b3, 0xa186be, 0x8560a8, 0x662d91, 0x440e62, 0x32004b,
    0xbfbfbf, 0xbd8cbf, 0xa864a8, 0x92278f, 0x630460, 0x4b0049, 0xcbcbcb, 0xf49ac1, 0xf06eaa, 0xec008c,
    0x9e005d, 0x7b0046, 0xd8d8d8, 0xf5989d, 0xf26d7d, 0xed145b, 0x9e0039, 0x7a0026, 0xe4e4e4, 0xc7b29a,
    0x998675, 0x736357, 0x534741, 0x362f2d, 0xf0f0f0, 0xc69c6d, 0xa67c52, 0x8c6239, 0x754c24, 0x603913,
};

// The most styles a palette may have; far beyond any made by hand.
constexpr std::size_t kMaxStyles = 1024;
// Bytes of values that loading may copy beyond what a record pays for.
constexpr std::uint64_t kFreeCopiedBytes = 1 << 20;

// Reads the palette's entries. Each must then get a value in every style of
// the palette, copied from one of its own; a file holds every value it keeps,
// so a record whose entries lack values and would copy far more bytes than it
// holds is refused before copying.
std::vector<CM_BaseColorObj*> LoadEntries(CPersistentStore& store, std::size_t styleCount,
                                          unsigned long long recordStart)
{
    std::vector<CM_BaseColorObj*> read;
    // Estimate of what ConformStyles will later duplicate for these entries.
    std::uint64_t copiedBytes = 0;
    try {
        const std::size_t count = store.ReadCount();
        for (std::size_t i = 0; i < count; ++i) {
            // The drop in bytes left across LoadDynamic is taken as the size of this entry.
            const unsigned long long before = store.GetBytesLeft();
            CPersistentObjBase* object = store.LoadDynamic();
            auto* entry = dynamic_cast<CM_BaseColorObj*>(object);
            if (!entry) {
                store.GetRegisterObjList().Discard(object); // shared objects inside may still be referred to
                continue;
            }
            read.push_back(entry);
            // At least 1, so that an entry without values cannot cause a division by zero. An
            // entry of 600 bytes with 2 values in a palette of 5 styles adds 600 / 2 * 3 = 900
            // bytes.
            const std::size_t values = std::max<std::size_t>(entry->GetStyles().size(), 1);
            if (values < styleCount)
                copiedBytes += (before - store.GetBytesLeft()) / values * (styleCount - values);
        }
        // The allowance grows with the record, measured from the start of the palette's own
        // fields: a record of 1,000,000 bytes may lead to 4,000,000 + 1,048,576 copied bytes.
        if (copiedBytes > 4 * (recordStart - store.GetBytesLeft()) + kFreeCopiedBytes)
            store.ThrowUnexpectedData();
    } catch (...) {
        // The caller owns the entries only once they are returned, so a failure frees those read
        // so far.
        for (CM_BaseColorObj* entry : read)
            delete entry;
        throw;
    }
    return read;
}

} // namespace

CM_Palette::CM_Palette() = default;

CM_Palette::CM_Palette(const UT_String& name, const UT_String& styleName)
    : m_name(name), m_lookup(std::make_unique<CM_ColorMap>())
{
    m_styles.push_back(CM_PaletteType{0, styleName, CM_StyleId()});
}

CM_Palette::~CM_Palette()
{
    DeleteEntries();
}

// The lookup points at the deleted entries, so it goes with them; InsertImpl or BuildColorMap
// makes a new one when needed. The styles stay.
void CM_Palette::DeleteEntries()
{
    for (CM_BaseColorObj* entry : m_entries)
        delete entry;
    m_entries.clear();
    m_lookup.reset();
}

// An unknown id gives the current index, so a caller cannot tell a miss from a hit. With no styles
// the result is not a usable index, which is why GetStyleName checks the range again.
unsigned int CM_Palette::GetStyleNdx(const CM_StyleId& style) const
{
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i].m_id == style)
            return static_cast<unsigned int>(i);
    return m_currentStyle;
}

CM_StyleId CM_Palette::GetStyleFromNdx(unsigned int index) const
{
    return index < m_styles.size() ? m_styles[index].m_id : GetCurrentStyleId();
}

// A palette without styles, as the default constructor leaves it, yields CM_StyleId(-1).
CM_StyleId CM_Palette::GetCurrentStyleId() const
{
    return m_currentStyle < m_styles.size() ? m_styles[m_currentStyle].m_id : CM_StyleId(-1);
}

void CM_Palette::SetCurrentType(unsigned int index)
{
    if (index < m_styles.size())
        m_currentStyle = index;
}

// An unknown id leaves the current style as it was.
void CM_Palette::SetCurrentStyle(const CM_StyleId& style)
{
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i].m_id == style)
            m_currentStyle = static_cast<unsigned int>(i);
}

UT_String CM_Palette::GetStyleName(const CM_StyleId& style) const
{
    const unsigned int index = GetStyleNdx(style);
    return index < m_styles.size() ? m_styles[index].m_name : UT_String();
}

void CM_Palette::SetStyleName(const UT_String& name)
{
    if (m_currentStyle < m_styles.size())
        m_styles[m_currentStyle].m_name = name;
}

bool CM_Palette::DoesStyleExist(const UT_String& name) const
{
    return std::any_of(m_styles.begin(), m_styles.end(),
                       [&](const CM_PaletteType& s) { return s.m_name == name; });
}

std::vector<CM_StyleId> CM_Palette::GetStyleIds() const
{
    std::vector<CM_StyleId> ids;
    for (const CM_PaletteType& style : m_styles)
        ids.push_back(style.m_id);
    return ids;
}

void CM_Palette::Clone(const UT_String& styleName)
{
    const CM_StyleId current = GetCurrentStyleId();
    // The size before the push is the position the new style will take: with two styles present it
    // gets index 2. The id is made once here, so the style list and the entries' new values share
    // it.
    const CM_PaletteType added{static_cast<unsigned int>(m_styles.size()), styleName, CM_StyleId()};
    m_styles.push_back(added);
    for (CM_BaseColorObj* entry : m_entries)
        entry->DuplicateStyle(current, added.m_id);
    m_currentStyle = added.m_index;
}

void CM_Palette::RemoveStyle(const CM_StyleId& style)
{
    if (m_styles.size() < 2)
        return;
    const unsigned int index = GetStyleNdx(style);
    const CM_StyleId removed = m_styles[index].m_id;
    for (CM_BaseColorObj* entry : m_entries)
        entry->RemoveVersion(removed);
    m_styles.erase(m_styles.begin() + index);
    // An m_index always mirrors the position in the vector, so the styles behind the erased one
    // are renumbered.
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        m_styles[i].m_index = static_cast<unsigned int>(i);
    if (m_currentStyle >= m_styles.size())
        m_currentStyle = static_cast<unsigned int>(m_styles.size() - 1);
}

CM_Palette::iterator CM_Palette::Find(const CM_ColorId_t& id)
{
    return std::find_if(m_entries.begin(), m_entries.end(), CM_ColorEqual{id});
}

CM_Palette::const_iterator CM_Palette::Find(const CM_ColorId_t& id) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), CM_ColorEqual{id});
}

CM_BaseColorObj* CM_Palette::GetColor(const CM_ColorId_t& id) const
{
    return m_lookup ? m_lookup->GetColor(id) : nullptr;
}

// Missing styles are filled from the entry's first value before foreign ones are removed, because
// that first value may itself be foreign. An entry holding only style X, put in a palette with
// styles A and B, gets A and B copied from X and then loses X. Removing first would leave nothing
// to copy.
void CM_Palette::ConformStyles(CM_BaseColorObj& color) const
{
    const CM_StyleId first = color.GetFirstStyle();
    for (const CM_PaletteType& style : m_styles)
        if (!color.HasStyle(style.m_id))
            color.DuplicateStyle(first, style.m_id);
    color.RemoveValuesExcept(GetStyleIds());
}

// Common path of AddColor and InsertColor, taking ownership of the entry. The position must be a
// valid iterator into m_entries, and iterators held by the caller may be invalid afterwards, as
// with any vector insertion. The entry is conformed before it joins the list, so the list holds no
// entry with missing styles.
void CM_Palette::InsertImpl(CM_BaseColorObj* color, iterator position)
{
    if (!color)
        return;
    ConformStyles(*color);
    m_entries.insert(position, color);
    if (!m_lookup)
        m_lookup = std::make_unique<CM_ColorMap>();
    m_lookup->AddColor(color);
}

void CM_Palette::AddColor(CM_BaseColorObj* color)
{
    InsertImpl(color, m_entries.end());
}

void CM_Palette::InsertColor(CM_BaseColorObj* color, iterator position)
{
    InsertImpl(color, position);
}

void CM_Palette::RemoveColor(iterator position)
{
    if (position == m_entries.end())
        return;
    CM_BaseColorObj* entry = *position;
    const CM_ColorId_t id = entry->m_id;
    // Erased before the search below, which would otherwise find the very entry being removed.
    m_entries.erase(position);
    if (m_lookup) {
        m_lookup->RemoveColor(entry);
        // Another entry of that id, if any, becomes reachable again.
        const auto other = Find(id);
        if (other != m_entries.end())
            m_lookup->AddColor(*other);
    }
    delete entry;
}

// An unknown id makes Find return the end, which the other overload ignores.
void CM_Palette::RemoveColor(const CM_ColorId_t& id)
{
    RemoveColor(Find(id));
}

// The target is looked up only after the erase, which invalidates iterators and shifts positions.
// Moving D before B in A B C D leaves A B C, then gives A D B C. The lookup needs no change, since
// the entry's address and id stay the same.
void CM_Palette::Dropped(const CM_ColorId_t& moved, const CM_ColorId_t& before)
{
    const auto from = Find(moved);
    if (from == m_entries.end())
        return;
    CM_BaseColorObj* entry = *from;
    m_entries.erase(from);
    m_entries.insert(Find(before), entry);
}

// Adds to an existing lookup without clearing it. Load starts from an empty one because
// DeleteEntries has dropped the old.
void CM_Palette::BuildColorMap()
{
    if (!m_lookup)
        m_lookup = std::make_unique<CM_ColorMap>();
    for (CM_BaseColorObj* entry : m_entries)
        m_lookup->AddColor(entry);
}

void CM_Palette::InsertDefaultColor()
{
    const CM_StyleId style = GetCurrentStyleId();
    const UT_String pattern = UT_LoadString(UT_String("IDS_CM_BASE_COLOR_NAME"), "CM_Strings");
    // Counts from 1 because k is also the number put in the colour's name.
    for (std::size_t k = 1; k <= kDefaultColors.size(); ++k) {
        const std::uint32_t rgb = kDefaultColors[k - 1];
        auto* color = new CM_Color(style, UT_FormatMessage(pattern.c_str(), static_cast<int>(k)),
                                   CM_Color::kSolid, CM_ColorId_t(), false);
        // Each cast keeps the low 8 bits after the shift: 0x102030 gives red 16, green 32 and blue
        // 48. The marker is set only in the current style; AddColor then copies it to the
        // palette's other styles.
        color->AddColorMarker(style, CM_GradientData(0.0,
                                                     CM_Rgba(static_cast<unsigned char>(rgb >> 16),
                                                             static_cast<unsigned char>(rgb >> 8),
                                                             static_cast<unsigned char>(rgb), 255),
                                                     0));
        AddColor(color);
    }
}

// Name and palette id are not taken over. The styles keep the source's ids and are set before the
// entries are added, so AddColor finds each copy's values already matching. Copying a palette onto
// itself is refused, as it would grow the list being walked.
void CM_Palette::Copy(const CM_Palette& source)
{
    if (&source == this)
        return;
    m_currentStyle = source.m_currentStyle;
    m_styles = source.m_styles;
    for (const CM_BaseColorObj* entry : source.m_entries)
        if (!entry->IsCorrection())
            AddColor(entry->NewCopy());
}

// The order of fields must match Load. Style ids are always written here, while Load expects them
// only from file version 55 on.
void CM_Palette::Store(CPersistentStore& store) const
{
    store << m_name << m_id << m_currentStyle;
    store.WriteCount(m_styles.size());
    for (const CM_PaletteType& style : m_styles)
        store << style.m_index << style.m_name << style.m_id;
    DB_StoreDynamicVector(store, m_entries);
}

// Replaces the whole content. When reading the entries fails, the palette is left without entries
// or lookup but with the fields and styles already read, so it should then be discarded.
void CM_Palette::Load(CPersistentStore& store)
{
    DeleteEntries();
    m_styles.clear();
    const unsigned long long recordStart = store.GetBytesLeft();
    store >> m_name >> m_id >> m_currentStyle;
    const bool styleIds = store.GetFileVersion() >= 55;
    const std::size_t styleCount = store.ReadCount();
    // Checked before the loop, so a damaged count cannot make the style list grow without bound.
    if (styleCount > kMaxStyles)
        store.ThrowUnexpectedData();
    for (std::size_t i = 0; i < styleCount; ++i) {
        CM_PaletteType style;
        store >> style.m_index >> style.m_name;
        if (styleIds)
            store >> style.m_id;
        m_styles.push_back(style);
    }
    // Every entry keeps a value per style: a palette without one is damaged.
    if (m_styles.empty())
        store.ThrowUnexpectedData();
    if (m_currentStyle >= m_styles.size())
        m_currentStyle = 0;

    // An object that is no palette entry is dropped.
    m_entries = LoadEntries(store, m_styles.size(), recordStart);

    // Indexes are renumbered by position, whatever the file said. Before version 55 entries keyed
    // their values by style index, so those are moved to the id the style received here: values
    // under 2 go to the id of the third style.
    for (CM_PaletteType& style : m_styles) {
        style.m_index = static_cast<unsigned int>(&style - m_styles.data());
        if (!styleIds)
            for (CM_BaseColorObj* entry : m_entries)
                entry->ChangeStyle(CM_StyleId::FromInt64(style.m_index), style.m_id);
    }
    // Must follow the change of ids above. Earlier, no value of an old file would match a style,
    // and all styles would be filled from the first value.
    for (CM_BaseColorObj* entry : m_entries)
        ConformStyles(*entry);
    BuildColorMap();
}
