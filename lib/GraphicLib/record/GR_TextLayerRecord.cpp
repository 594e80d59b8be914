// The text layer record inside drawing files: the stream byte for byte, the
// edit state, the paragraph format and the transform.

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "GR_DrawingSpace.h"
#include "GR_TextLayer.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void throwDamaged(CPersistentStore const& store)
{
    throw DB_Exception(UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings") + UT_String(" ") +
                       store.GetStreamName());
}

// Bytes of the record after the stream.
constexpr unsigned long long kFixedTail = 127;
// The largest factor of a block's transform, far beyond any the text tool makes.
constexpr double kMaxTextScale = 1.0e3;

} // namespace

void GR_TextLayer::Store(CPersistentStore& store) const
{
    TextSelection const& s = m_selection;
    auto const& bytes = m_stream.bytes();
    store << static_cast<std::int32_t>(bytes.size());
    if (!bytes.empty())
        store.StoreBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()));
    store << static_cast<std::uint32_t>(s.getStreamOffset()) << s.getCharCount() << s.getCharPosition()
          << s.getIndexInRecord() << s.isValid();
    TextCursor::TextCursorState const& f = s.getState();
    store << f.bold << f.italic << f.kerning << f.subscript << f.superscript << f.manualKerning
          << static_cast<long long>(f.fillColor) << f.font << f.size;
    store << s.getSelectionAnchor() << s.getSelectionCnt();
    store << m_fixedWidth << m_textWidth << static_cast<std::int32_t>(m_alignment) << m_leftMargin
          << m_rightMargin << m_indent << m_lineSpacing;
    store << m_transform.m00 << m_transform.m01 << m_transform.m10 << m_transform.m11 << m_transform.tx
          << m_transform.ty;
}

void GR_TextLayer::Load(CPersistentStore& store)
{
    std::int32_t length = 0;
    store >> length;
    if (length < 0 || static_cast<unsigned long long>(length) + kFixedTail > store.GetBytesLeft())
        throwDamaged(store);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    if (length > 0)
        store.LoadBuffer(bytes.data(), static_cast<unsigned int>(length));

    std::uint32_t offset = 0;
    std::int32_t count = 0;
    std::int32_t position = 0;
    std::int32_t index = 0;
    bool valid = false;
    TextCursor::TextCursorState f;
    long long color = 0;
    store >> offset >> count >> position >> index >> valid;
    store >> f.bold >> f.italic >> f.kerning >> f.subscript >> f.superscript >> f.manualKerning >> color >>
        f.font >> f.size;
    f.fillColor = color;
    std::int32_t anchor = 0;
    std::int32_t selected = 0;
    store >> anchor >> selected;
    std::int32_t alignment = 0;
    store >> m_fixedWidth >> m_textWidth >> alignment >> m_leftMargin >> m_rightMargin >> m_indent >>
        m_lineSpacing;
    store >> m_transform.m00 >> m_transform.m01 >> m_transform.m10 >> m_transform.m11 >> m_transform.tx >>
        m_transform.ty;
    // Counts that no stream of this length can hold are damage, not something to repair.
    if (count < 0 || count > length / iCharSize || offset > static_cast<std::uint32_t>(length))
        throwDamaged(store);
    // The block's place and width lie in the drawing space, and its transform
    // scales by a bounded factor.
    for (double value : {m_transform.m00, m_transform.m01, m_transform.m10, m_transform.m11})
        if (!(std::abs(value) <= kMaxTextScale))
            throwDamaged(store);
    if (!GR_IsDrawingCoordinate(m_transform.tx) || !GR_IsDrawingCoordinate(m_transform.ty) ||
        !GR_IsDrawingCoordinate(m_textWidth))
        throwDamaged(store);
    m_alignment = static_cast<BlockFormatStyle_>(alignment);

    m_stream.bytes() = std::move(bytes);
    m_stream.bytes().reserve(16);
    TextSelection& s = m_selection;
    s.setStream(&m_stream);
    s.setStreamOffset(offset);
    s.setCharCount(count);
    s.setCharPosition(position);
    s.setIndexInRecord(index);
    s.setValid(valid);
    s.state() = f;
    s.setSelection(anchor, selected);

    // A stream that cannot be walked keeps its readable prefix; a cursor that disagrees
    // with the stream is re-sought before its first use.
    s.repairDamage();
    std::int32_t const actual = s.assessCharCnt();
    if (actual != count || position < 0 || position > actual || !s.isConsistent()) {
        s.setCharCount(actual);
        s.setCharPosition(std::clamp(position, 0, actual));
        s.setValid(false);
    }
    // The selection is clamped to the text, in 64 bits so that hostile values cannot overflow.
    std::int64_t const total = actual;
    std::int64_t const lo = std::clamp<std::int64_t>(std::int64_t{anchor} + std::min(selected, 0), 0, total);
    std::int64_t const hi = std::clamp<std::int64_t>(std::int64_t{anchor} + std::max(selected, 0), lo, total);
    auto const clampedAnchor = static_cast<std::int32_t>(std::clamp<std::int64_t>(anchor, lo, hi));
    auto const clampedCount =
        static_cast<std::int32_t>(selected < 0 ? lo - clampedAnchor : hi - clampedAnchor);
    if (clampedAnchor != anchor || clampedCount != selected)
        s.setSelection(clampedAnchor, clampedCount);
    SetDirty();
}
