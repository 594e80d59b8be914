#pragma once
// The single object behind FontManager: names fonts by their name (without
// regard to case), builds glyphs, metrics and kerning through the system's font
// service and caches everything for the rest of the run.

#include "FM_FontService.h"
#include "FontManager.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

class FM_Font;
class FM_VectorGlyphSized;

class FontManagerWrap
{
public:
    explicit FontManagerWrap(std::unique_ptr<FM_FontService> service);
    ~FontManagerWrap();
    FontManagerWrap(FontManagerWrap const&) = delete;
    FontManagerWrap& operator=(FontManagerWrap const&) = delete;

    // Created over the Qt font service on first use; loads the system fonts until some are found.
    static FontManagerWrap& Instance();
    // Whether Instance has been made (and so the system fonts loaded).
    static bool Made();

    static void buildDullSquare();
    static void destroyDullSquare();
    // Stands in for every glyph that cannot be built.
    static FM_VectorGlyphSized const* getDullSquare();

    bool loadSystemFonts();
    FontManager::FontList const& getAvailableFonts() const { return m_available; }
    int getFontName(unsigned int index, UT_String& name) const;
    bool addFont(UT_String const& name, int styleMask);
    // Family (1) or style (2) name of a system font; empty when there is none.
    UT_String GetATSUFontName(unsigned int fontId, int nameCode) const;

    int getStyledFont(UT_String const& name, FontManager::FontStyle_ style, unsigned int& fontId,
                      FM_Font*& font);
    int getVectorGlyphSized(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch,
                            float size, FM_VectorGlyphSized const*& glyph);
    int getGlyphInfo(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch, float size,
                     FontManager::GlyphInfo& info);
    int getCharBox(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch, float size,
                   GR_Box2d& box);
    int getChar(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch, float size,
                FM_const_StrokeIterator& begin, FM_const_StrokeIterator& end);
    int fixFontStyle(UT_String const& name, FontManager::FontStyle_& style) const;
    int getFontInfo(UT_String const& name, FontManager::FontStyle_ style, float size,
                    FontManager::SizeMetrics const*& metrics, FontManager::GenMetrix const*& gen);
    int getKerning(UT_String const& name, FontManager::FontStyle_ style, unsigned short first,
                   unsigned short second, float size, std::int32_t& dx, std::int32_t& dy);

private:
    using Key = std::pair<UT_String, int>; // lower-case name, style

    // The sized glyph, or the placeholder when it cannot be built; UnknownFace for an unknown name.
    FM_VectorGlyphSized const* glyphOrPlaceholder(UT_String const& name, FontManager::FontStyle_ style,
                                                  unsigned short ch, float size);
    bool lookUp(UT_String const& name, int style, unsigned int& fontId) const;

    std::unique_ptr<FM_FontService> m_service;
    std::vector<FM_FontService::Face> m_faces;
    std::map<Key, unsigned int> m_fontIds;
    mutable std::map<UT_String, UT_String> m_lowerNames;
    std::map<unsigned int, std::unique_ptr<FM_Font>> m_fonts;
    bool m_loaded = false;
    FontManager::FontList m_available;
    // The entries of m_available, so that adding fonts never searches the list.
    std::set<std::pair<UT_String, int>> m_availableKeys;
};
