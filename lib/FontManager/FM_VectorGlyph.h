#pragma once
// One character of one face, with its outlines at each size built so far.

#include <map>
#include <memory>

class FM_Font;
class FM_VectorGlyphSized;

class FM_VectorGlyph
{
public:
    FM_VectorGlyph(FM_Font* face, unsigned short ch) : m_face(face), m_char(ch) {}
    virtual ~FM_VectorGlyph();
    FM_VectorGlyph(FM_VectorGlyph const&) = delete;
    FM_VectorGlyph& operator=(FM_VectorGlyph const&) = delete;

    FM_Font* getFace() const { return m_face; }
    unsigned short getCharCode() const { return m_char; }
    // The glyph at exactly this size, or none.
    FM_VectorGlyphSized* operator[](float size) const;
    // False, and nothing taken, when the size is present or the glyph is none.
    bool addSizedGlyph(std::unique_ptr<FM_VectorGlyphSized>& glyph);

private:
    FM_Font* m_face;
    unsigned short m_char;
    std::map<float, std::unique_ptr<FM_VectorGlyphSized>> m_sizes;
};
