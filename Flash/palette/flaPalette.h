#pragma once
// The palette colour behind every style of the exported shapes: a style key
// (character id, style index, line or fill) leads to the colour's id, name
// and palette name. Written in the private palette tag and read back by the
// import.

#include "UT_String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class flaDump;
class flaRead;

class flaPalette
{
public:
    class Palette
    {
    public:
        explicit Palette(UT_String const& name) : name(name) {}
        UT_String name;
    };

    class ColourInfo
    {
    public:
        UT_String const& GetPaletteName() const { return palette->name; }

        UT_String colourName;
        Palette const* palette = nullptr;
        long long colourId = 0;
    };

    class Colour : public ColourInfo
    {
    public:
        int index = 0;
    };

    // "PALT" read as a big-endian value: the older form of the block.
    static constexpr unsigned long kOlderMagic = 0x50414C54;
    static constexpr unsigned long kMagic = 0x50414C31;

    // Bits 0 to 15 the character id, bit 16 the line flag, bits 17 to 31 the index.
    static unsigned long CreateFlashKey(int characterId, int index, bool isLine);

    flaPalette() = default;
    explicit flaPalette(unsigned long magic) : m_olderForm(magic == kOlderMagic) {}
    flaPalette(flaPalette const&) = delete;
    flaPalette& operator=(flaPalette const&) = delete;

    // Maps a new key to the colour of that id, adding the colour (and its
    // palette) when it is new; a key already present keeps its colour.
    void AddColourIndex(unsigned long key, long long colourId, UT_String const& colourName,
                        UT_String const& paletteName);
    // The first palette of exactly that name, else a new one.
    Palette* GetPalette(UT_String const& name);
    ColourInfo const* GetColourInformation(unsigned long key) const;
    bool IsColourPresent(unsigned long key) const { return m_keys.count(key) != 0; }

    bool IsOlderForm() const { return m_olderForm; }
    std::map<unsigned long, Colour*> const& GetKeys() const { return m_keys; }
    std::size_t GetColourCount() const { return m_colours.size(); }
    Colour const& GetColour(std::size_t index) const { return *m_colours[index]; }
    std::size_t GetPaletteCount() const { return m_palettes.size(); }

    // The "PAL1" block: magic, length, pairs, offsets and colour records.
    void Dump(flaDump& writer) const;
    // The block after its magic, within the reader's current tag; false for
    // a block that does not fit the tag or whose counts leave it.
    bool Read(flaRead& reader);

    static void DumpStringUnicode(flaDump& writer, UT_String const& text);
    // Both stop at a 0 unit and answer false when limit comes first; without
    // a limit, reading stops at the reader's (its current tag's end).
    static bool ReadStringUnicode(flaRead& reader, UT_String& text, std::uint32_t limit);
    static bool ReadStringASCII(flaRead& reader, UT_String& text, std::uint32_t limit);
    static bool ReadStringUnicode(flaRead& reader, UT_String& text);
    static bool ReadStringASCII(flaRead& reader, UT_String& text);

private:
    bool ReadRecord(flaRead& reader, std::uint32_t limit, Colour& colour);

    std::map<unsigned long, Colour*> m_keys;
    std::vector<std::unique_ptr<Colour>> m_colours;
    std::vector<std::unique_ptr<Palette>> m_palettes;
    bool m_olderForm = false;
};
