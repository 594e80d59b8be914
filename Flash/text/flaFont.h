#pragma once
// Fonts of a movie: the description that keys the export's fonts, the
// glyph outlines (a bare SHAPE record each), and the font itself with one
// glyph, advance and character code per entry, written as DefineFont2.

#include "UT_String.h"
#include "flaGeometry.h"
#include "flaRead.h"

#include <memory>
#include <vector>

struct flaRGBA;

struct fontInfo
{
    UT_String name;
    bool bold = false;
    bool italic = false;

    // By name (code units), then not bold before bold, then not italic before italic.
    bool operator<(fontInfo const& other) const;
};

class flaGlyphGeometry : public flaGeometry
{
public:
    flaGlyphGeometry() : flaGeometry(-1) {}
    // One glyph from the current position of its font's bytes (not owned):
    // the index bits, then records until the end record. Fill index 1 is
    // opaque black.
    void buildBloated(flaRead& fontBytes);
    // Every group of source, copied, filled with the colour (opaque black
    // when none) and mapped by the matrix when one is given.
    void copyStrokeData(flaGeometry const& source, flaMatrix const* matrix, flaRGBA const* colour);
    // The bare SHAPE record: index bits, strokes, end record, padded.
    void DumpCharacterInFile(flaDump& writer) const override;
};

class flaFont
{
public:
    flaFont() = default;
    flaFont(int id, fontInfo const& info) : m_id(id), m_info(info) {}
    ~flaFont();
    flaFont(flaFont const&) = delete;
    flaFont& operator=(flaFont const&) = delete;

    // Takes ownership of the glyph; no check for a code already present.
    void addCode(unsigned short code, flaGlyphGeometry* glyph, float advance);
    int getIndex(unsigned short code) const;
    flaGlyphGeometry* getGlyph(unsigned short code) const;
    // The advance at that size; false when the code is absent or has none.
    bool getAdvance(unsigned short code, float& advance, float size) const;
    float getLargestAdvance(float size) const;
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    fontInfo& getInfo() { return m_info; }
    fontInfo const& getInfo() const { return m_info; }
    std::size_t getGlyphCount() const { return m_glyphs.size(); }
    flaGlyphGeometry* getGlyphAt(std::size_t index) const { return m_glyphs[index]; }
    std::vector<unsigned short>& getCodes() { return m_codes; }
    std::vector<unsigned short> const& getCodes() const { return m_codes; }
    std::vector<float> const& getAdvances() const { return m_advances; }

    // A read font: its kept bytes and glyphs without advances.
    void setSource(std::unique_ptr<flaRead> source);
    flaRead* getSource() const { return m_source.get(); }
    void addReadGlyph(flaGlyphGeometry* glyph) { m_glyphs.push_back(glyph); }

    // DefineFont2 with 16-bit codes and offsets, no layout.
    void DumpCharacterInFile(flaDump& writer) const;

private:
    int m_id = -1;
    fontInfo m_info;
    std::unique_ptr<flaRead> m_source;
    std::vector<flaGlyphGeometry*> m_glyphs;
    std::vector<float> m_advances;
    std::vector<unsigned short> m_codes;
};
