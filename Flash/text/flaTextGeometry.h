#pragma once
// A static text: on export one DefineText of the text's glyphs in a font of
// the movie; on import the kept DefineText bytes, placed, coloured and
// copied from the read fonts into one geometry of outlines.

#include "UT_String.h"
#include "flaBoundingBox.h"
#include "flaCharacterBase.h"
#include "flaFont.h"
#include "flaMatrix.h"
#include "flaPoint.h"
#include "flaRGBA.h"

#include <memory>
#include <utility>
#include <vector>

class flaMovie;

class flaTextGeometry : public flaCharacterBase
{
public:
    struct TextRecord_
    {
        unsigned char flags = 0; // 1 font, 2 colour, 4 x offset, 8 y offset
        int fontId = -1;
        flaRGBA color{0, 0, 0, 255};
        int xOffset = 0;
        int yOffset = 0;
        int height = -1;
        std::vector<std::pair<unsigned, int>> glyphs; // index, advance
    };
    // The glyph entries one record holds (its count is a byte).
    static constexpr std::size_t kMaxRecordGlyphs = 255;

    explicit flaTextGeometry(int id);
    // After the character id: keeps the rest of the DefineText tag.
    flaTextGeometry(int id, flaRead& reader);
    ~flaTextGeometry() override;

    void setText(UT_String const& text) { m_text = text; }
    UT_String const& getText() const { return m_text; }
    void setFontId(int id) { m_fontId = id; }
    int getFontId() const { return m_fontId; }
    // 0 is ignored.
    void setFontSize(unsigned size);
    unsigned getFontSize() const { return m_fontSize; }
    void setColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void setRecordOffset(flaPoint const& offset, flaPoint const& second);
    void setKerning(unsigned index, int value);
    int getKerning(unsigned index) const;
    void UpdateBBox(float x, float y) { m_box.Add(x, y); }
    flaBoundingBox const& getBBox() const { return m_box; }
    int getLargestKerning() const;

    void SetTransformation(flaMatrix const& m) override;
    // DefineText through the font of the movie being written.
    void DumpCharacterInFile(flaDump& writer) const override;
    // The glyph entries of the text in records of at most 255; entries are
    // only those the font has an advance for, each record counting its own.
    void DumpTextRecordInFile(flaDump& writer, unsigned glyphBits, unsigned advanceBits,
                              bool withAlpha) const;

    // Import: builds the outlines from the movie's read fonts (throws
    // flaRead::readError on data that ends early).
    void BuildBloated(flaMovie const& movie);
    flaGlyphGeometry* getDrawing() const { return m_drawing.get(); }
    void DestroyBloated() {}
    bool readTextRecords(TextRecord_& record, unsigned char glyphBits, unsigned char advanceBits);

private:
    flaFont const* WritingFont() const;

    flaBoundingBox m_box;
    UT_String m_text;
    int m_fontId = -1;
    unsigned m_fontSize = 32;
    flaRGBA m_color{0, 0, 0, 255};
    flaPoint m_offset;
    flaPoint m_second;
    std::vector<int> m_kerning;
    bool m_transformationSet = false;
    std::unique_ptr<flaRead> m_source;
    std::unique_ptr<flaGlyphGeometry> m_drawing;
    flaMatrix m_transformation;
};
