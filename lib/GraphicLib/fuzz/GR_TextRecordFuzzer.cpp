// Feeds arbitrary bytes to the text block record on its own: the styled text
// stream with its cursor, format and transform. A block that loads is laid
// out with a font of fixed metrics, turned into glyph outlines, walked, edited
// and written again, as drawing and the text tool do. Damaged input must end
// in a DB_Exception: no crash, hang, leak or huge allocation.

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "GR_Box2d.h"
#include "GR_TextGlyphSink.h"
#include "GR_TextLayer.h"

#include "../tests/GR_TestFonts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct CountingSink : GR_TextGlyphSink
{
    void AddGlyphStroke(GR_BezierPath2d const&, long long) override { ++strokes; }
    std::size_t strokes = 0;
};

// Letters advance by their code so that lines break at varied places.
GR_TestFonts g_fonts(GR_TestFonts::Options{.fonts = 4, .advance = 200, .advanceStep = 20});

void Use(GR_TextLayer& layer)
{
    CountingSink sink;
    layer.buildLayer(sink, nullptr);
    std::vector<GR_Box2d> boxes;
    layer.selectAll();
    layer.buildSelectionLayer(sink, &boxes);
    layer.getSelectedText();
    std::vector<GR_Point2d> points;
    layer.compCharPos(&points);
    GR_Point2d corners[4];
    layer.getTransfoBox(corners);
    std::set<unsigned int> fonts;
    layer.getUsedFonts(fonts);
    // Moving reports damage, not the end: walk by the count, one past each end.
    layer.goToFirstChar();
    for (std::int32_t i = 0; i <= layer.getCharCount(); ++i)
        layer.goToNextChar();
    for (std::int32_t i = 0; i <= layer.getCharCount(); ++i)
        layer.goToPrevChar();
    layer.setCursorUnderMouse(GR_Point2d(10, -10), true);
    layer.insertCharacter('x');
    layer.setBold(true);
    layer.backSpace();
    layer.cleanUp();
}

void WriteGRTextRecordSeed(const std::string& path, GR_TextLayer const& layer)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    layer.Store(store);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.GetBuffer()),
               static_cast<std::streamsize>(file.GetLength()));
}

// The seeds: an empty block, text in every style with a selection, and a
// justified block of fixed width, turned and placed.
void WriteGRTextRecordSeeds(std::string const& folder)
{
    WriteGRTextRecordSeed(folder + "/empty", GR_TextLayer());
    GR_TextLayer styled;
    styled.insertString(UT_String("Hello "));
    styled.setBold(true);
    styled.insertString(UT_String("bold"));
    styled.setBold(false);
    styled.setItalic(true);
    styled.setSize(48);
    styled.insertString(UT_String(" italic"));
    styled.insertCharacter(GR_TextLayer::usEol);
    styled.insertString(UT_String("second line"));
    styled.setFont(2);
    styled.setSubscript(true);
    styled.insertString(UT_String("2"));
    styled.setSubscript(false);
    styled.setKerning(std::int32_t(-40));
    styled.setFillColor(7);
    styled.insertString(UT_String(" AV end"));
    styled.goToFirstChar();
    styled.incrementSelection();
    styled.incrementSelection();
    WriteGRTextRecordSeed(folder + "/styled", styled);
    GR_TextLayer block;
    block.setFixedWidth(true);
    block.setTextWidth(300);
    block.setAlignment(GR_TextLayer::alignJustify);
    block.setLeftMargin(10);
    block.setRightMargin(20);
    block.setIndent(15);
    block.setLineSpacing(5);
    block.insertString(
        UT_String("A paragraph long enough to break over several lines of a fixed width block."));
    block.insertCharacter(GR_TextLayer::usEol);
    block.insertString(UT_String("And one more."));
    block.setTransform(GR_Matrix2x3(GR_Vector2d(0.5, 0.2), GR_Vector2d(-0.2, 0.5), GR_Point2d(100, -50)));
    WriteGRTextRecordSeed(folder + "/block", block);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UT_Link<const GR_TextFontAccess>::Install(&g_fonts);
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteGRTextRecordSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(buffer, true);
    GR_TextLayer layer;
    try {
        layer.Load(store);
    } catch (const DB_Exception&) {
        // The expected end of damaged input.
        return 0;
    }
    Use(layer);
    DB_MemFile file;
    CPersistentStore out(file, true);
    layer.Store(out);
    return 0;
}
