// Walking and editing the encoded text stream.

#include "GR_TextLayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

using TextCursor = GR_TextLayer::TextCursor;
using State = TextCursor::TextCursorState;

// ---- character format ----

State::TextCursorState(bool b, bool i, bool sub, bool super, bool kern, std::int32_t manual, std::uint32_t sz,
                       std::int64_t color, std::uint32_t f)
    : bold(b), italic(i), subscript(sub), superscript(super), kerning(kern), manualKerning(manual), size(sz),
      fillColor(color), font(f)
{
}

// Tells whether the format already has what the tag would set. Tags that carry a value, such as
// size or font, return false and leave result untouched. Subscript on also asks for superscript
// off, because applying that tag clears it.
bool State::isState(unsigned char token, bool& result) const
{
    switch (token) {
    case GR_TextLayer::tokBoldOn:
        result = bold;
        return true;
    case GR_TextLayer::tokBoldOff:
        result = !bold;
        return true;
    case GR_TextLayer::tokItalicOn:
        result = italic;
        return true;
    case GR_TextLayer::tokItalicOff:
        result = !italic;
        return true;
    case GR_TextLayer::tokSubscriptOn:
        result = subscript && !superscript;
        return true;
    case GR_TextLayer::tokSubscriptOff:
        result = !subscript;
        return true;
    case GR_TextLayer::tokSuperscriptOn:
        result = superscript && !subscript;
        return true;
    case GR_TextLayer::tokSuperscriptOff:
        result = !superscript;
        return true;
    case GR_TextLayer::tokKerningOn:
        result = kerning;
        return true;
    case GR_TextLayer::tokKerningOff:
        result = !kerning;
        return true;
    default:
        return false;
    }
}

TextCursor::TextCursorStateDiff State::getDiff(TextCursorState const& o) const
{
    TextCursorStateDiff d;
    d.bold = bold != o.bold;
    d.italic = italic != o.italic;
    d.subscript = subscript != o.subscript;
    d.superscript = superscript != o.superscript;
    d.kerning = kerning != o.kerning;
    d.manualKerning = manualKerning != o.manualKerning;
    d.size = size != o.size;
    d.fillColor = fillColor != o.fillColor;
    d.font = font != o.font;
    return d;
}

bool State::operator==(TextCursorState const& o) const
{
    return bold == o.bold && italic == o.italic && subscript == o.subscript && superscript == o.superscript &&
           kerning == o.kerning && manualKerning == o.manualKerning && size == o.size &&
           fillColor == o.fillColor && font == o.font;
}

void TextCursor::TextMetrix_::update(TextMetrix_ const& other)
{
    count += other.count;
    width += other.width;
    updateCenders(other);
}

void TextCursor::TextMetrix_::updateCenders(TextMetrix_ const& other)
{
    ascent = std::max(ascent, other.ascent);
    descent = std::max(descent, other.descent);
}

// ---- low-level access ----

std::size_t TextCursor::bufferByteLeft(std::size_t it) const
{
    // An offset past the end gives 0; the bare unsigned subtraction would wrap to a huge number
    // and pass the readers' length checks.
    return it < m_stream->size() ? m_stream->size() - it : 0;
}

// The low byte comes first: 34 12 reads as 0x1234. Like the other readers, it moves the offset
// only when all the bytes are there and otherwise gives 0.
bool TextCursor::readUShort(std::size_t& it, std::uint16_t& value) const
{
    value = 0;
    if (bufferByteLeft(it) < 2)
        return false;
    value = static_cast<std::uint16_t>(buf()[it] | (buf()[it + 1] << 8));
    it += 2;
    return true;
}

bool TextCursor::readUInt(std::size_t& it, std::uint32_t& value) const
{
    value = 0;
    if (bufferByteLeft(it) < 4)
        return false;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | buf()[it + i];
    it += 4;
    return true;
}

bool TextCursor::readInt(std::size_t& it, std::int32_t& value) const
{
    std::uint32_t u = 0;
    bool const ok = readUInt(it, u);
    value = static_cast<std::int32_t>(u);
    return ok;
}

bool TextCursor::readInt64(std::size_t& it, std::int64_t& value) const
{
    value = 0;
    if (bufferByteLeft(it) < 8)
        return false;
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | buf()[it + i];
    value = static_cast<std::int64_t>(u);
    it += 8;
    return true;
}

namespace {
// Bytes from the offset on move up by width, and pointers into the vector may go stale. The offset
// ends behind the new bytes, ready for the next insertion. In four bytes, 300 becomes 2C 01 00 00.
// The width may be at most 8.
void insertLittleEndian(std::vector<unsigned char>& bytes, std::size_t& it, std::uint64_t value, int width)
{
    unsigned char le[8];
    for (int i = 0; i < width; ++i)
        le[i] = static_cast<unsigned char>(value >> (8 * i));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(it), le, le + width);
    it += static_cast<std::size_t>(width);
}
} // namespace

void TextCursor::insertUShort(std::size_t& it, std::uint16_t value)
{
    insertLittleEndian(buf(), it, value, 2);
}

void TextCursor::insertUInt(std::size_t& it, std::uint32_t value)
{
    insertLittleEndian(buf(), it, value, 4);
}

void TextCursor::insertInt(std::size_t& it, std::int32_t value)
{
    insertLittleEndian(buf(), it, static_cast<std::uint32_t>(value), 4);
}

void TextCursor::insertInt64(std::size_t& it, std::int64_t value)
{
    insertLittleEndian(buf(), it, static_cast<std::uint64_t>(value), 8);
}

void TextCursor::overwriteUInt(std::size_t it, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        buf()[it + i] = static_cast<unsigned char>(value >> (8 * i));
}

bool TextCursor::skipBytes(std::size_t n)
{
    if (bufferByteLeft(m_pos) < n)
        return false;
    m_pos += n;
    return true;
}

// A character lies behind one tag byte, four count bytes and two bytes for each character before
// it, so index 3 is 11 bytes into the record. The cursor must be at a data record, and the pointer
// holds only until the stream is next edited.
unsigned char const* TextCursor::getHerAddress() const
{
    return buf().data() + m_pos + 5 + 2 * static_cast<std::size_t>(m_index);
}

// ---- record walking ----

bool TextCursor::recordSize(std::size_t at, std::size_t& size) const
{
    // The size covers the whole record, tag byte included: a data record of 3 characters takes 5 +
    // 6 = 11 bytes. The walks rely on the false result to stop at the end, at an unknown tag and
    // at a record that runs past the stream; size is then not to be used.
    std::size_t const left = bufferByteLeft(at);
    if (left == 0)
        return false;
    unsigned char const token = buf()[at];
    if (token > tokLast)
        return false;
    size = uiParamSize[token];
    if (token == tokData) {
        std::uint32_t count = 0;
        std::size_t it = at + 1;
        if (!readUInt(it, count))
            return false;
        size += 2 * static_cast<std::size_t>(count);
    }
    return size <= left;
}

int TextCursor::getCharCntInCurrentRecord() const
{
    if (!atData() || bufferByteLeft(m_pos) < 5)
        return -1;
    std::size_t it = m_pos + 1;
    std::uint32_t count = 0;
    readUInt(it, count);
    return count > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(count);
}

bool TextCursor::skipDataRecord()
{
    std::size_t size = 0;
    if (!atData() || !recordSize(m_pos, size))
        return false;
    // Only the characters ahead of the index are added: with 5 in the record, index 2 and position
    // 12, the new position is 15. The count is read at m_pos, so this must come before m_pos
    // moves.
    m_charPos += getCharCntInCurrentRecord() - m_index;
    m_index = 0;
    m_pos += size;
    return true;
}

bool TextCursor::skipRecord()
{
    if (atData())
        return skipDataRecord();
    std::size_t size = 0;
    if (!recordSize(m_pos, size))
        return false;
    // Applying the tag before passing it keeps m_state equal to the format in force at m_pos.
    updateStateOnCurrentMarker();
    m_pos += size;
    return true;
}

void TextCursor::updateStateOnCurrentMarker()
{
    if (atEnd())
        return;
    unsigned char const token = buf()[m_pos];
    std::size_t it = m_pos + 1;
    switch (token) {
    case tokBoldOn:
        m_state.bold = true;
        break;
    case tokBoldOff:
        m_state.bold = false;
        break;
    case tokItalicOn:
        m_state.italic = true;
        break;
    case tokItalicOff:
        m_state.italic = false;
        break;
    case tokSubscriptOn:
        m_state.subscript = true;
        // Subscript and superscript exclude each other, so switching one on clears the other; the
        // off tags touch their own flag alone.
        m_state.superscript = false;
        break;
    case tokSubscriptOff:
        m_state.subscript = false;
        break;
    case tokSuperscriptOn:
        m_state.superscript = true;
        m_state.subscript = false;
        break;
    case tokSuperscriptOff:
        m_state.superscript = false;
        break;
    case tokKerningOn:
        m_state.kerning = true;
        break;
    case tokKerningOff:
        m_state.kerning = false;
        break;
    case tokSize: {
        std::uint32_t v;
        if (readUInt(it, v))
            m_state.size = v;
        break;
    }
    case tokFont: {
        std::uint32_t v;
        if (readUInt(it, v))
            m_state.font = v;
        break;
    }
    case tokManualKerning: {
        std::int32_t v;
        if (readInt(it, v))
            m_state.manualKerning = v;
        break;
    }
    case tokFillColor: {
        std::int64_t v;
        if (readInt64(it, v))
            m_state.fillColor = v;
        break;
    }
    default:
        break;
    }
}

// Works from the record sizes, so an 11-byte record gives (11 - 5) / 2 = 3, and stops at the first
// unreadable record. The sum is kept in 64 bits and capped at the largest 32-bit value.
std::int32_t TextCursor::assessCharCnt() const
{
    std::int64_t total = 0;
    std::size_t at = 0;
    std::size_t size = 0;
    while (recordSize(at, size)) {
        if (buf()[at] == tokData)
            total += static_cast<std::int64_t>((size - 5) / 2);
        at += size;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

void TextCursor::reset(bool clear)
{
    m_pos = 0;
    m_state = TextCursorState();
    m_charPos = 0;
    m_index = 0;
    if (clear) {
        m_stream->reset();
        m_charCount = 0;
    }
    buf().reserve(16);
}

// Returns at once for a cursor marked valid and still inside the stream, so editing methods can
// call it first. Otherwise the cursor is sought again from its character position, held within the
// repaired text. If even that fails, the stream is emptied.
void TextCursor::validate()
{
    if (m_valid && m_pos <= m_stream->size())
        return;
    repairDamage();
    m_charCount = assessCharCnt();
    std::int32_t const position = std::clamp(m_charPos, 0, m_charCount);
    if (!setCursor(position))
        reset(true);
    m_valid = true;
}

// ---- moving ----

bool TextCursor::goToFirstChar()
{
    if (m_stream->empty()) {
        // A cursor left inside a stream since emptied (dropped as damaged) returns to its start.
        m_pos = 0;
        m_charPos = 0;
        m_index = 0;
        return true;
    }
    // The walk starts from the default format and applies the tags before the first data record,
    // so m_state ends as the format in force there. An unreadable record ends the walk with false.
    TextCursor const saved = *this;
    m_pos = 0;
    m_state = TextCursorState();
    m_charPos = 0;
    m_index = 0;
    m_valid = true;
    while (!atEnd()) {
        if (atData())
            return true;
        if (!skipRecord())
            return false;
    }
    // No character: the cursor stays, unless damage dropped the part of the
    // stream it was in; then it takes the end, after the formats. Either way
    // it stands before the first character.
    if (saved.m_pos <= m_stream->size()) {
        *this = saved;
        m_charPos = 0;
        m_index = 0;
    }
    m_valid = true;
    return true;
}

// Remembers the end of the latest data record while walking the whole stream, so the cursor stops
// behind the last character and before any tags that follow. With records of 3 and 2 characters
// that is index 2 of the second, position 5.
bool TextCursor::goToLastChar()
{
    if (!goToFirstChar())
        return false;
    if (!atData())
        return true; // no data record
    TextCursor last = *this;
    while (!atEnd()) {
        if (atData()) {
            int const count = getCharCntInCurrentRecord();
            last = *this;
            last.m_charPos += count - m_index;
            last.m_index = count;
        }
        if (!skipRecord())
            return false;
    }
    *this = last;
    return true;
}

// Where two records meet, the cursor stops at the end of the earlier one. With records of 3 and 2
// characters, 3 steps from the start give index 3 of the first, and 4 steps give index 1 of the
// second.
bool TextCursor::advanceNChar(std::int32_t n)
{
    // A step back (a damaged stream's counts can ask for one) must not leave
    // the index before the record.
    if (n < 0)
        return n == std::numeric_limits<std::int32_t>::min() ? false : backupNChar(-n);
    TextCursor const start = *this;
    while (true) {
        // A request to go past the end settles behind the last character and still returns true.
        // The start is put back first because goToLastChar can leave the cursor where it was when
        // there is no data record.
        if (atEnd()) {
            *this = start;
            goToLastChar();
            return true;
        }
        if (atData()) {
            std::size_t size = 0;
            if (!recordSize(m_pos, size))
                return false;
            std::int32_t const remaining = getCharCntInCurrentRecord() - m_index;
            if (n <= remaining) {
                m_index += n;
                m_charPos += n;
                return true;
            }
            n -= remaining;
        }
        if (!skipRecord())
            return false;
    }
}

bool TextCursor::backupNChar(std::int32_t n)
{
    if (n == 0)
        return true;
    // An n equal to the index must not take this shortcut: it would stop at the start of this
    // record, while a walk from the front stops at the end of the earlier one, whose format may
    // differ.
    if (atData() && n < m_index) {
        m_index -= n;
        m_charPos -= n;
        return true;
    }
    return setCursor(std::max(m_charPos - n, 0));
}

bool TextCursor::moveNChar(std::int32_t n)
{
    if (n > 0)
        return advanceNChar(n);
    if (n < 0)
        return backupNChar(-n);
    return true;
}

// Rebuilds position, index and format by walking from the first data record, so the cost grows
// with the distance. Negative positions become 0, and positions past the text end up behind the
// last character.
bool TextCursor::setCursor(std::int32_t position)
{
    if (!goToFirstChar()) {
        // A stream that cannot be walked from its start keeps what precedes the damage.
        repairDamage();
        if (!goToFirstChar())
            reset(true);
    }
    return moveNChar(std::max(position, 0));
}

bool TextCursor::goToNextChar()
{
    validate();
    return moveNChar(1);
}

bool TextCursor::goToPrevChar()
{
    validate();
    return moveNChar(-1);
}

// At the end of a record there is no character at the index, so this passes on, through any tags,
// to the record that holds the next one. The character position stays the same, but m_state takes
// on that character's format.
bool TextCursor::seekCharacterRecord()
{
    while (!atEnd()) {
        if (atData()) {
            std::size_t size = 0;
            if (!recordSize(m_pos, size))
                return false;
            if (m_index < getCharCntInCurrentRecord())
                return true;
        }
        if (!skipRecord())
            return false;
    }
    return false;
}

bool TextCursor::getCharacter(std::int32_t position, unsigned short& ch) const
{
    TextCursor walker = *this;
    walker.validate();
    if (position < 0 || position >= walker.m_charCount)
        return false;
    // setCursor finds a record boundary at the end of the earlier record, so the second call is
    // needed to reach the character: position 3 in records of 3 and 2 characters is index 0 of the
    // second.
    if (!walker.setCursor(position) || !walker.seekCharacterRecord())
        return false;
    std::size_t it = walker.m_pos + 5 + 2 * static_cast<std::size_t>(walker.m_index);
    std::uint16_t value = 0;
    walker.readUShort(it, value);
    ch = value;
    return true;
}

// ---- editing ----

void TextCursor::insertEmptyDataRecord()
{
    // The five zero bytes serve as a data tag and a count of 0, which relies on tokData being 0.
    buf().insert(buf().begin() + static_cast<std::ptrdiff_t>(m_pos), 5, 0);
    m_index = 0;
}

// Prepares a place for tags without changing the character position. At index 0 the record's start
// already serves, and at its end the cursor passes it. In between the record is split: 5
// characters at index 2 become records of 2 and 3, with the cursor before the second.
bool TextCursor::breakUpDataRecord()
{
    if (!atData())
        return false;
    std::size_t size = 0;
    if (!recordSize(m_pos, size))
        return false;
    int const count = getCharCntInCurrentRecord();
    if (m_index == 0)
        return true;
    if (m_index < 0 || count < 0)
        return false;
    if (m_index >= count)
        return skipRecord();
    overwriteUInt(m_pos + 1, static_cast<std::uint32_t>(m_index));
    std::size_t at = m_pos + 5 + 2 * static_cast<std::size_t>(m_index);
    std::size_t const header = at;
    buf().insert(buf().begin() + static_cast<std::ptrdiff_t>(at), tokData);
    ++at;
    insertUInt(at, static_cast<std::uint32_t>(count - m_index));
    m_pos = header;
    m_index = 0;
    return true;
}

void TextCursor::insertTag(CharFormatToken_ token)
{
    buf().insert(buf().begin() + static_cast<std::ptrdiff_t>(m_pos), token);
    ++m_pos;
}

void TextCursor::insertTag(CharFormatToken_ token, std::int64_t value)
{
    insertTag(token);
    // The width has to match what updateStateOnCurrentMarker reads: eight bytes for the colour,
    // four for the rest. Negative manual kerning survives the unsigned cast because readInt takes
    // the same bits as signed.
    if (token == tokFillColor)
        insertInt64(m_pos, value);
    else
        insertUInt(m_pos, static_cast<std::uint32_t>(value));
}

// With the cursor left between the tags, text typed next has the new format and the text behind
// keeps the old one. Setting bold at ab|cd gives ab, bold on, cursor, bold off, cd.
void TextCursor::toggleMarkerPair(CharFormatToken_ on, CharFormatToken_ off)
{
    insertTag(on);
    std::size_t const between = m_pos;
    insertTag(off);
    m_pos = between;
}

void TextCursor::toggleMarkerPair(CharFormatToken_ token, std::int64_t newValue, std::int64_t oldValue)
{
    insertTag(token, newValue);
    std::size_t const between = m_pos;
    insertTag(token, oldValue);
    m_pos = between;
}

namespace {
// Whether the cursor's index lies within the record it stands at (0 off data
// records).
bool IndexFitsRecord(TextCursor const& cursor)
{
    std::int32_t const index = cursor.getIndexInRecord();
    int const count = cursor.getCharCntInCurrentRecord();
    return index >= 0 && (count < 0 ? index == 0 : index <= count);
}

// A cursor whose index disagrees with its record (a state damage can leave)
// is sought again from its position before it edits; false when it still
// disagrees.
bool ReseekIfAstray(TextCursor& cursor)
{
    if (IndexFitsRecord(cursor))
        return true;
    cursor.setValid(false);
    cursor.validate();
    return IndexFitsRecord(cursor);
}
} // namespace

// Typing at the end of a record extends that record and so takes its format. Away from a data
// record, as between a fresh pair of tags, an empty one is made first to receive the character.
bool TextCursor::insertCharacter(unsigned short ch)
{
    validate();
    if (!ReseekIfAstray(*this))
        return false;
    if (!atData())
        insertEmptyDataRecord();
    std::size_t size = 0;
    if (!recordSize(m_pos, size))
        return false;
    int const count = getCharCntInCurrentRecord();
    std::size_t at = m_pos + 5 + 2 * static_cast<std::size_t>(m_index);
    int inserted = 1;
    // A tab is stored as four spaces and so counts as four characters in the index, the position
    // and the total; a line feed is stored as usEol.
    if (ch == 9) {
        inserted = 4;
        for (int i = 0; i < 4; ++i)
            insertUShort(at, 32);
    } else {
        insertUShort(at, ch == 10 ? usEol : ch);
    }
    m_index += inserted;
    overwriteUInt(m_pos + 1, static_cast<std::uint32_t>(count + inserted));
    m_charCount += inserted;
    m_charPos += inserted;
    return true;
}

bool TextCursor::insertString(UT_String const& s)
{
    for (char16_t c : s)
        if (!insertCharacter(static_cast<unsigned short>(c)))
            return false;
    return true;
}

bool TextCursor::deleteChar()
{
    validate();
    if (m_charPos >= m_charCount || !ReseekIfAstray(*this))
        return false;
    if (!seekCharacterRecord()) {
        if (atEnd())
            goToLastChar();
        return false;
    }
    int const count = getCharCntInCurrentRecord();
    std::size_t const at = m_pos + 5 + 2 * static_cast<std::size_t>(m_index);
    buf().erase(buf().begin() + static_cast<std::ptrdiff_t>(at),
                buf().begin() + static_cast<std::ptrdiff_t>(at + 2));
    overwriteUInt(m_pos + 1, static_cast<std::uint32_t>(count - 1));
    --m_charCount;
    // The count in the header is already lowered, so a record that lost its last character goes
    // with a count of 0 and m_charCount is not reduced twice.
    deleteDataRecord(true);
    if (m_index != 0 || m_charPos == 0)
        return true;
    // At index 0 the cursor would stay at the start of the later record; seeking takes it to the
    // end of the earlier one, as other moves do. With records ab and cd, deleting c at position 2
    // ends behind b.
    setCursor(m_charPos);
    return true;
}

// Steps back and deletes forward from there, one stored character at a time, so a typed tab takes
// four calls.
bool TextCursor::backSpace()
{
    validate();
    if (m_charPos == 0 || !ReseekIfAstray(*this))
        return false;
    backupNChar(1);
    return deleteChar();
}

bool TextCursor::deleteDataRecord(bool onlyIfEmpty)
{
    std::size_t size = 0;
    if (!atData() || !recordSize(m_pos, size))
        return false;
    int const count = getCharCntInCurrentRecord();
    if (onlyIfEmpty && count != 0)
        return false;
    buf().erase(buf().begin() + static_cast<std::ptrdiff_t>(m_pos),
                buf().begin() + static_cast<std::ptrdiff_t>(m_pos + size));
    // The cursor takes the position of the record's first character: with 5 characters, index 2
    // and position 12, the total drops by 5 and the position becomes 10.
    m_charCount -= count;
    m_charPos -= m_index;
    m_index = 0;
    return true;
}

bool TextCursor::deleteRecord(bool onlyIfEmpty)
{
    if (atData())
        return deleteDataRecord(onlyIfEmpty);
    std::size_t size = 0;
    if (!recordSize(m_pos, size))
        return false;
    buf().erase(buf().begin() + static_cast<std::ptrdiff_t>(m_pos),
                buf().begin() + static_cast<std::ptrdiff_t>(m_pos + size));
    return true;
}

// ---- format setters ----

bool TextCursor::setFlag(bool TextCursorState::*member, bool b, CharFormatToken_ on, CharFormatToken_ off)
{
    validate();
    if (m_state.*member == b)
        return true;
    // The split comes first because it can move the cursor. m_state is then set by hand, since the
    // new tag is written and not walked over.
    breakUpDataRecord();
    toggleMarkerPair(b ? on : off, b ? off : on);
    m_state.*member = b;
    return true;
}

// Leaves m_state to its callers. They must pass the value from before the change as current, since
// it goes into the restoring tag, and run validate() before reading it, because that can rebuild
// m_state.
bool TextCursor::setValue(CharFormatToken_ token, std::int64_t current, std::int64_t value)
{
    if (current == value)
        return true;
    breakUpDataRecord();
    toggleMarkerPair(token, value, current);
    return true;
}

bool TextCursor::setBold(bool b)
{
    return setFlag(&TextCursorState::bold, b, tokBoldOn, tokBoldOff);
}

bool TextCursor::setItalic(bool b)
{
    return setFlag(&TextCursorState::italic, b, tokItalicOn, tokItalicOff);
}

bool TextCursor::setKerning(bool b)
{
    return setFlag(&TextCursorState::kerning, b, tokKerningOn, tokKerningOff);
}

bool TextCursor::setSubscript(bool b)
{
    validate();
    if (m_state.subscript == b)
        return true;
    // Subscript on would clear superscript for the text behind as well, so superscript gets a pair
    // of its own that restores it. The second pair lands inside the first: superscript off,
    // subscript on, cursor, subscript off, superscript on.
    if (b && m_state.superscript) {
        breakUpDataRecord();
        toggleMarkerPair(tokSuperscriptOff, tokSuperscriptOn);
        m_state.superscript = false;
    }
    return setFlag(&TextCursorState::subscript, b, tokSubscriptOn, tokSubscriptOff);
}

bool TextCursor::setSuperscript(bool b)
{
    validate();
    if (m_state.superscript == b)
        return true;
    if (b && m_state.subscript) {
        breakUpDataRecord();
        toggleMarkerPair(tokSubscriptOff, tokSubscriptOn);
        m_state.subscript = false;
    }
    return setFlag(&TextCursorState::superscript, b, tokSuperscriptOn, tokSuperscriptOff);
}

bool TextCursor::setSize(std::uint32_t size)
{
    validate();
    setValue(tokSize, m_state.size, size);
    m_state.size = size;
    return true;
}

bool TextCursor::setFont(std::uint32_t font)
{
    validate();
    setValue(tokFont, m_state.font, font);
    m_state.font = font;
    return true;
}

bool TextCursor::setKerning(std::int32_t manual)
{
    validate();
    setValue(tokManualKerning, m_state.manualKerning, manual);
    m_state.manualKerning = manual;
    return true;
}

bool TextCursor::setFillColor(long long color)
{
    validate();
    setValue(tokFillColor, m_state.fillColor, color);
    m_state.fillColor = color;
    return true;
}

// ---- walks for exporters and the font table ----

bool TextCursor::getData(std::vector<TextMetrix_> const& lines, int maxChars, UT_String& text,
                         TextCursorState& state, std::int32_t& position)
{
    // Hands out one piece of text per call, in a single format and from a single line, and leaves
    // the cursor behind it for the next call. The cursor must start at a data record; false means
    // that no more text was found or a record could not be read.
    text.clear();
    state = TextCursorState();
    if (!atData())
        return false;
    auto charAt = [this](std::int32_t i) {
        std::size_t it = m_pos + 5 + 2 * static_cast<std::size_t>(i);
        std::uint16_t ch = 0;
        readUShort(it, ch);
        return ch;
    };
    while (true) {
        std::size_t size = 0;
        if (!atData() || !recordSize(m_pos, size))
            return false;
        int const count = getCharCntInCurrentRecord();
        while (m_index < count && charAt(m_index) == usEol) {
            ++m_index;
            ++m_charPos;
        }
        if (m_index < count)
            break;
        // Nothing left here but returns: on to the next data record.
        do {
            if (!skipRecord())
                return false;
        } while (!atEnd() && !atData());
        if (atEnd())
            return false;
    }
    state = m_state;
    position = m_charPos;

    // Finds the end of the line that holds the cursor: with counts 10 and 8 and position 12, the
    // sum first passes 12 at 18. The counts must include returns, because m_charPos does.
    std::int64_t lineEnd = 0;
    for (TextMetrix_ const& line : lines) {
        lineEnd += line.count;
        if (lineEnd > m_charPos)
            break;
    }
    int const count = getCharCntInCurrentRecord();
    // The piece ends with the record, the line, a return or maxChars, whichever comes first; a
    // maxChars of zero or less sets no limit.
    while (m_index < count && m_charPos < lineEnd && charAt(m_index) != usEol &&
           (maxChars <= 0 || static_cast<int>(text.size()) < maxChars)) {
        text.push_back(static_cast<char16_t>(charAt(m_index)));
        ++m_index;
        ++m_charPos;
    }
    return true;
}

// The font is taken where data records stand, so a font tag with none behind it adds nothing, and
// text before any font tag adds the default font. The set is added to, not cleared.
void TextCursor::getUsedFonts(std::set<unsigned int>& fonts) const
{
    TextCursor walker = *this;
    if (!walker.goToFirstChar())
        return;
    while (!walker.atEnd()) {
        if (walker.atData())
            fonts.insert(walker.m_state.font);
        if (!walker.skipRecord())
            return;
    }
}

// Cuts the stream at the first record that cannot be read, because without its length the start of
// the next one is unknown.
bool TextCursor::repairDamage()
{
    std::size_t at = 0;
    std::size_t size = 0;
    while (recordSize(at, size))
        at += size;
    std::size_t const total = m_stream->size();
    if (at >= total)
        return false;
    std::size_t keep = at;
    if (buf()[at] == tokData && total - at >= 5) {
        // A cut-off data record keeps the characters that are all there.
        std::uint32_t const present = static_cast<std::uint32_t>((total - at - 5) / 2);
        // With 12 bytes left, (12 - 5) / 2 gives 3 whole characters, so 11 bytes stay and the odd
        // one goes.
        overwriteUInt(at + 1, present);
        keep = at + 5 + 2 * static_cast<std::size_t>(present);
    }
    std::fprintf(stderr, "Damaged text stream: %zu of %zu bytes dropped\n", total - keep, total);
    buf().resize(keep);
    m_charCount = assessCharCnt();
    // The cut may lie before the cursor, so the next validate() has to seek it again.
    m_valid = false;
    return true;
}

// Walking whole records must arrive exactly at m_pos, the index must lie within the record there,
// and the characters before it plus the index must give m_charPos, as in 3 + 2 = 5. m_charCount
// and m_state are not compared.
bool TextCursor::isConsistent() const
{
    std::size_t at = 0;
    std::size_t size = 0;
    std::int64_t before = 0;
    while (at < m_pos && recordSize(at, size)) {
        if (buf()[at] == tokData)
            before += static_cast<std::int64_t>((size - 5) / 2);
        at += size;
    }
    if (at != m_pos)
        return false;
    std::int64_t const count =
        atData() && recordSize(m_pos, size) ? static_cast<std::int64_t>((size - 5) / 2) : 0;
    return m_index >= 0 && m_index <= count && before + m_index == m_charPos;
}
