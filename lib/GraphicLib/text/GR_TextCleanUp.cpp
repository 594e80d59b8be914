// Normalising the text stream before it is stored.

#include "GR_TextLayer.h"

#include <array>

using TextCursor = GR_TextLayer::TextCursor;

namespace {

// Which format member a tag sets, in the order of the character format.
int memberOfTag(unsigned char token)
{
    switch (token) {
    case GR_TextLayer::tokBoldOn:
    case GR_TextLayer::tokBoldOff:
        return 0;
    case GR_TextLayer::tokItalicOn:
    case GR_TextLayer::tokItalicOff:
        return 1;
    case GR_TextLayer::tokSubscriptOn:
    case GR_TextLayer::tokSubscriptOff:
        return 2;
    case GR_TextLayer::tokSuperscriptOn:
    case GR_TextLayer::tokSuperscriptOff:
        return 3;
    case GR_TextLayer::tokKerningOn:
    case GR_TextLayer::tokKerningOff:
        return 4;
    case GR_TextLayer::tokManualKerning:
        return 5;
    case GR_TextLayer::tokSize:
        return 6;
    case GR_TextLayer::tokFillColor:
        return 7;
    default:
        return 8; // font
    }
}

// Shares its numbering with memberOfTag, so the two switches must change together. Every member
// widens to 64 bits, which lets the caller compare flags, sizes and colours with one test.
std::int64_t memberValue(TextCursor::TextCursorState const& s, int member)
{
    switch (member) {
    case 0:
        return s.bold;
    case 1:
        return s.italic;
    case 2:
        return s.subscript;
    case 3:
        return s.superscript;
    case 4:
        return s.kerning;
    case 5:
        return s.manualKerning;
    case 6:
        return s.size;
    case 7:
        return s.fillColor;
    default:
        return s.font;
    }
}

} // namespace

// An unchanged stream gets its cursor back exactly as it was. After a change the saved byte offset
// may no longer fit, so the cursor is sought by character position, which removing tags and empty
// records does not shift.
void TextCursor::endCleanUpStep(TextCursor const& saved, bool changed)
{
    if (!changed) {
        *this = saved;
        return;
    }
    m_valid = true;
    setCursor(saved.m_charPos);
}

// The order matters: dropping an empty record joins the tag runs on either side of it, so bold on,
// empty record, bold off becomes one run that the last step can discard. The later calls stand
// left of the || so that they run even when something has already changed.
bool TextCursor::cleanUp()
{
    bool changed = removeEmptyRecords();
    changed = removeFormatPastLastCharacter() || changed;
    changed = removeUselessFormatTags() || changed;
    return changed;
}

bool TextCursor::removeEmptyRecords()
{
    TextCursor const saved = *this;
    bool changed = false;
    std::size_t at = 0;
    std::size_t size = 0;
    while (at < m_stream->size()) {
        if (!recordSize(at, size)) {
            changed = repairDamage() || changed;
            continue;
        }
        // Five bytes are the tag and the count alone, so the record has no characters. The offset
        // stays put after the erase because the next record has moved into it.
        if (buf()[at] == tokData && size == 5) {
            buf().erase(buf().begin() + static_cast<std::ptrdiff_t>(at),
                        buf().begin() + static_cast<std::ptrdiff_t>(at + 5));
            changed = true;
            continue;
        }
        at += size;
    }
    endCleanUpStep(saved, changed);
    return changed;
}

bool TextCursor::removeFormatPastLastCharacter()
{
    TextCursor const saved = *this;
    bool changed = repairDamage();
    std::size_t at = 0;
    std::size_t size = 0;
    std::size_t lastEnd = 0;
    bool anyData = false;
    while (recordSize(at, size)) {
        if (buf()[at] == tokData) {
            anyData = true;
            lastEnd = at + size;
        }
        at += size;
    }
    // Bold on, text, bold off loses its bold off here. A stream of tags alone keeps them, since
    // anyData stays false.
    if (anyData && lastEnd < m_stream->size()) {
        buf().resize(lastEnd);
        changed = true;
    }
    endCleanUpStep(saved, changed);
    return changed;
}

// Gathers the tags in front of a data record into a run, replays them to find the format they end
// in, and copies a tag only where its member differs from the previous record's format. After text
// of size 10, the run size 12, size 14, size 12 shrinks to its first size 12.
bool TextCursor::removeUselessFormatTags()
{
    TextCursor const saved = *this;
    std::vector<unsigned char> const& in = buf();
    std::vector<unsigned char> out;
    out.reserve(in.size());
    TextCursorState previous; // the format at the previous data record
    std::vector<std::pair<std::size_t, std::size_t>> run;
    std::size_t at = 0;
    std::size_t size = 0;
    TextCursor walker = *this;
    bool damaged = false;
    while (at < in.size()) {
        if (!recordSize(at, size)) {
            damaged = true;
            break;
        }
        if (in[at] != tokData) {
            run.emplace_back(at, size);
            at += size;
            continue;
        }
        // The run of tags before this data record: keep one tag per member that changes.
        walker.m_state = previous;
        // The tags are replayed one by one because a subscript or superscript tag can also clear
        // the other member.
        std::vector<TextCursorState> after; // state after each tag of the run
        for (auto const& tag : run) {
            walker.m_pos = tag.first;
            walker.updateStateOnCurrentMarker();
            after.push_back(walker.m_state);
        }
        TextCursorState const format = walker.m_state;
        // One slot for each number memberOfTag can return, 0 to 8.
        std::array<bool, 9> kept{};
        for (std::size_t i = 0; i < run.size(); ++i) {
            unsigned char const token = in[run[i].first];
            int const member = memberOfTag(token);
            std::int64_t const target = memberValue(format, member);
            bool keep = false;
            if (memberValue(previous, member) != target && !kept[member]) {
                // What the tag sets its member to, read from the state it leaves.
                keep = memberValue(after[i], member) == target;
                kept[member] = keep;
            }
            if (keep)
                out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(run[i].first),
                           in.begin() + static_cast<std::ptrdiff_t>(run[i].first + run[i].second));
        }
        run.clear();
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(at),
                   in.begin() + static_cast<std::ptrdiff_t>(at + size));
        previous = format;
        at += size;
    }
    // Tags after the last data record and an unreadable tail stay as they are.
    std::size_t const tail = run.empty() ? at : run.front().first;
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(std::min(tail, in.size())), in.end());
    // The name in refers to the same vector as buf(), so the comparison has to come before the
    // move.
    bool const changed = out != in;
    if (changed)
        buf() = std::move(out);
    endCleanUpStep(saved, changed);
    // Comes after endCleanUpStep, which may set the flag to true; the next validate() then repairs
    // the tail.
    if (damaged)
        m_valid = false;
    return changed;
}
