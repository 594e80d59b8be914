/*
 * Walks the bytes with one cursor that only moves forward: each scalar read first checks that
 * enough bytes are left, and a failed check throws. WalkFile reads the header and goes on to the
 * body, which holds the layer graph, the text graph and the recovery map in that order. Colours
 * and paths are numbered in one list as they are met, and later references are checked against it.
 * Counts gathered on the way come back in the summary. A walker serves one walk, since cursor,
 * list and counts are not reset.
 */
#pragma once
// An independent reader of drawing files for the tests: it walks every byte of
// a ".qzd" file (common header, typed drawing body) by the documented layout,
// without the program's readers, and checks each field it meets, the colour
// recovery map with its palette entries included (textures excepted). Written
// for files of the current version only.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace walker {

struct Summary
{
    int groups = 0;
    int layers = 0;
    int textLayers = 0;
    int strokes = 0;
    // A stroke either writes its path or refers to one, so after a full walk pathsWritten +
    // pathsReferred equals strokes.
    int pathsWritten = 0;
    int pathsReferred = 0;
    // A stroke has two sides, so written, referred and null colours add up to twice the stroke
    // count.
    int coloursWritten = 0;
    int coloursReferred = 0;
    int nullColours = 0;
    std::uint32_t recoveryEntries = 0;
    std::vector<std::int64_t> recoveredIds;
    std::vector<std::u16string> paletteNames;
    int correctedEntries = 0;
    std::vector<int> layerKinds;
};

class DrawingFileWalker
{
public:
    explicit DrawingFileWalker(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

    // Throws std::runtime_error naming the offset of the first field that breaks the layout.
    Summary WalkFile()
    {
        Expect(Text() == "QuorrelTechnologiesInc ", "file magic");
        Expect(Text() == "57", "file version");
        Expect(I32() == 1, "file type of a vector drawing");
        Expect(Byte() <= 1, "system flag");
        Expect(U16() == 202, "type id of the drawing body");
        WalkBody();
        Expect(m_at == m_bytes.size(), "end of file after the drawing");
        return m_summary;
    }

    // The body of type 202 alone, to its end.
    Summary WalkBodyOnly()
    {
        WalkBody();
        Expect(m_at == m_bytes.size(), "end of the body");
        return m_summary;
    }

private:
    enum Shared { Colour, Path };

    void WalkBody()
    {
        Expect(Byte() <= 2, "self-merge mode");
        WalkGraph(2);
        WalkGraph(3);
        m_summary.recoveryEntries = U32();
        // An entry takes far more than one byte, so a count above the bytes left cannot be true
        // and fails here, before the loop starts.
        Expect(m_summary.recoveryEntries <= Left(), "recovery entry count");
        std::int64_t previous = 0;
        for (std::uint32_t i = 0; i < m_summary.recoveryEntries; ++i) {
            std::int64_t const id = I64();
            // Strictly greater, so a repeated id fails too. The first id has nothing to be
            // compared with and may be zero or negative.
            Expect(i == 0 || id > previous, "colour ids in increasing order");
            previous = id;
            m_summary.recoveredIds.push_back(id);
            WalkRecoveryRecord(id);
        }
    }

    // Palette name, the palette entry as a typed object, style id, style name.
    void WalkRecoveryRecord(std::int64_t id)
    {
        m_summary.paletteNames.push_back(Utf16());
        std::uint16_t const type = U16();
        if (type == 121) {
            I32(); // colour type
            WalkValueTable(id);
            std::uint32_t const corrections = U32();
            // A correction is a 4-byte float and an 8-byte integer, 12 bytes together. Dividing
            // the bytes left avoids a product that could overflow.
            Expect(corrections <= Left() / 12, "correction count");
            for (std::uint32_t i = 0; i < corrections; ++i) {
                F32();
                I64();
            }
        } else {
            // Textures are not walked here.
            Expect(type == 126, "type id of a colour or corrected colour");
            ++m_summary.correctedEntries;
            I64(); // the colour it derives from
            for (int i = 0; i < 4; ++i)
                Expect(std::isfinite(F64()), "correction factor");
            I32(); // colour type
            WalkValueTable(id);
        }
        I64();   // style shown
        Utf16(); // style name
    }

    // Per style its id and marker list, then the entry's name and id.
    void WalkValueTable(std::int64_t id)
    {
        std::uint32_t const styles = U32();
        Expect(styles <= Left() / 12, "style count");
        for (std::uint32_t i = 0; i < styles; ++i) {
            I64();
            std::uint32_t const markers = U32();
            // One marker is 8 + 4 + 4 = 16 bytes. The 12 for a style above is its 8-byte id and
            // its 4-byte marker count, the least a style can take.
            Expect(markers <= Left() / 16, "marker count");
            for (std::uint32_t k = 0; k < markers; ++k) {
                double const position = F64();
                Expect(std::isfinite(position), "marker position");
                U32(); // rgba
                I32(); // marker id
            }
        }
        Utf16(); // name
        Expect(I64() == id, "entry id equal to its key");
    }

    void WalkGraph(int leafTag)
    {
        if (Bool())
            WalkNode(leafTag);
    }

    // Groups (tag 1) may stand in either graph, a leaf only in its own: 2 for layers, 3 for texts.
    // Leaves carry a child count as well, after their content. The count needs no limit of its
    // own, because each child reads at least a tag and the reads throw when the bytes run out.
    void WalkNode(int leafTag)
    {
        std::int32_t const tag = I32();
        if (tag == 1) {
            ++m_summary.groups;
        } else {
            Expect(tag == leafTag, "node tag of this graph");
            Expect(Bool(), "present flag");
            if (tag == 2)
                WalkLayer();
            else
                WalkTextLayer();
        }
        std::uint32_t const children = U32();
        for (std::uint32_t i = 0; i < children; ++i)
            WalkNode(leafTag);
    }

    void WalkLayer()
    {
        ++m_summary.layers;
        m_summary.layerKinds.push_back(I16());
        std::int32_t const strokes = I32();
        Expect(strokes >= 0, "stroke count");
        for (std::int32_t i = 0; i < strokes; ++i)
            WalkStroke();
    }

    void WalkStroke()
    {
        ++m_summary.strokes;
        std::uint8_t const lineType = Byte();
        Expect(lineType <= 4, "line type");
        float const thickness = F32();
        Expect(std::isfinite(thickness) && thickness >= 0.0f, "thickness");
        I64(); // colour id
        WalkColourReference();
        WalkColourReference();
        Bool(); // start made by a cutter
        Bool(); // end made by a cutter
        if (Bool()) {
            Expect(IsRegistered(U32(), Path), "number of a path written before");
            ++m_summary.pathsReferred;
        } else {
            WalkPath();
            // Entered after the stroke's two colours, so in a first stroke with one new colour the
            // colour is number 1 and the path number 2. Another order here would shift the later
            // numbers.
            m_registry.push_back(Path);
            ++m_summary.pathsWritten;
        }
    }

    void WalkColourReference()
    {
        // Marker 0 means that a number follows, with 0 for no colour; marker 1 means that the
        // colour itself follows and takes the next number. A null colour takes no number.
        std::int16_t const marker = I16();
        if (marker == 0) {
            std::uint32_t const number = U32();
            if (number == 0) {
                ++m_summary.nullColours;
                return;
            }
            Expect(IsRegistered(number, Colour), "number of a colour written before");
            ++m_summary.coloursReferred;
            return;
        }
        Expect(marker == 1, "shared object marker");
        Expect(U16() == 205, "type id of a colour");
        Bool(); // matrix set
        for (int i = 0; i < 6; ++i)
            Expect(std::isfinite(F64()), "matrix entry");
        I64(); // colour id
        m_registry.push_back(Colour);
        ++m_summary.coloursWritten;
    }

    void WalkPath()
    {
        std::uint16_t const n = U16();
        // One bit per point, lowest bit first. Nine points need (9 + 7) / 8 = 2 bytes, and the
        // upper seven bits of the second byte must be zero. No points, no flag bytes.
        std::vector<std::uint8_t> flags((n + 7) / 8);
        for (auto& flag : flags)
            flag = Byte();
        if (n % 8 != 0)
            Expect((flags.back() >> (n % 8)) == 0, "unused flag bits are zero");
        if (n > 0) {
            Expect(flags[0] & 1, "first point on the curve");
            // For nine points the last flag is bit 8 % 8 = 0 of byte 8 / 8 = 1.
            Expect((flags[(n - 1) / 8] >> ((n - 1) % 8)) & 1, "last point on the curve");
        }
        for (int i = 0; i < 2 * n; ++i)
            Expect(std::isfinite(F32()), "point coordinate");
    }

    void WalkTextLayer()
    {
        ++m_summary.textLayers;
        std::int32_t const n = I32();
        // The sign is tested first; a negative length cast to size_t would turn into a huge
        // number. The stream itself is skipped without a look inside.
        Expect(n >= 0 && static_cast<std::size_t>(n) <= Left(), "text stream length");
        m_at += static_cast<std::size_t>(n);
        Expect(U32() <= static_cast<std::uint32_t>(n), "cursor offset inside the stream");
        I32(); // character count
        I32(); // cursor position
        I32(); // index inside the record
        for (int i = 0; i < 6; ++i)
            Expect(Byte() <= 1, "cursor flag or format bool"); // valid, bold, italic, kerning, sub, super
        I32();                                                 // manual kerning
        I64();                                                 // fill colour
        U32();                                                 // font
        U32();                                                 // size
        I32();                                                 // selection anchor
        I32();                                                 // selection count
        Expect(Byte() <= 1, "fixed width");
        Expect(std::isfinite(F64()), "text width");
        std::int32_t const alignment = I32();
        Expect(alignment >= 0 && alignment <= 3, "alignment");
        for (int i = 0; i < 4; ++i)
            I32(); // margins, indent, line spacing
        for (int i = 0; i < 6; ++i)
            Expect(std::isfinite(F64()), "transform entry");
    }

    // Numbers start at 1, so number k is found at index k - 1. The kind has to match as well,
    // because colours and paths share one sequence.
    bool IsRegistered(std::uint32_t number, Shared kind) const
    {
        return number >= 1 && number <= m_registry.size() && m_registry[number - 1] == kind;
    }

    // Cannot wrap below zero: the cursor advances only after a check against this same value.
    std::size_t Left() const { return m_bytes.size() - m_at; }

    // The offset is the cursor at the time of the check. For a value read as part of the
    // condition, that is the byte after it.
    void Expect(bool ok, char const* what) const
    {
        if (!ok)
            throw std::runtime_error(std::string(what) + " at byte " + std::to_string(m_at));
    }

    // Puts the value together from its bytes, lowest first: CA 00 gives 202. Works for types of up
    // to eight bytes; the copy takes the low bytes of raw, which come first in memory on a
    // little-endian host.
    template <class T> T Scalar()
    {
        Expect(Left() >= sizeof(T), "enough bytes left");
        std::uint64_t raw = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            raw |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += sizeof(T);
        T value;
        std::memcpy(&value, &raw, sizeof(T)); // little-endian host assumed by the tests
        return value;
    }
    std::uint8_t Byte() { return Scalar<std::uint8_t>(); }
    bool Bool()
    {
        std::uint8_t const b = Byte();
        Expect(b <= 1, "bool");
        return b == 1;
    }
    std::int16_t I16() { return Scalar<std::int16_t>(); }
    std::uint16_t U16() { return Scalar<std::uint16_t>(); }
    std::int32_t I32() { return Scalar<std::int32_t>(); }
    std::uint32_t U32() { return Scalar<std::uint32_t>(); }
    std::int64_t I64() { return Scalar<std::int64_t>(); }
    float F32() { return Scalar<float>(); }
    double F64() { return Scalar<double>(); }
    // A count of UTF-16 units, then the units.
    std::u16string Utf16()
    {
        std::uint32_t const n = U32();
        Expect(n <= Left() / 2, "text length");
        std::u16string text;
        for (std::uint32_t i = 0; i < n; ++i)
            text.push_back(static_cast<char16_t>(U16()));
        return text;
    }
    // Reads up to the zero byte and consumes it. Without a zero the read runs into the end of the
    // data and throws.
    std::string Text()
    {
        std::string text;
        for (char c = static_cast<char>(Byte()); c != 0; c = static_cast<char>(Byte()))
            text.push_back(c);
        return text;
    }

    std::vector<unsigned char> m_bytes;
    std::size_t m_at = 0;
    std::vector<Shared> m_registry;
    Summary m_summary;
};

} // namespace walker
