// Texts of an exported drawing: one static text per run of one format,
// placed after the drawing's shape at depths of their own, made once; each
// glyph joins the movie's font of its name and style once; swfparser reads
// the fonts and texts written.

#include "FL_ExportDrawing.h"

#include "AS_DopeSheetDrawingObj.h"
#include "EX_FlashDrawingMovie.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "FM_TextFontAccess.h"
#include "FontManager.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "UT_NodePosition.h"
#include "flaCharacterInfo.h"
#include "flaColorXForm.h"
#include "flaDump.h"
#include "flaFont.h"
#include "flaFrame.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaTextGeometry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace extest;

namespace {

int DejaVuSans()
{
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    for (std::size_t i = 0; fonts && i < fonts->size(); ++i)
        if ((*fonts)[i].first == UT_String("DejaVu Sans"))
            return static_cast<int>(i);
    return -1;
}

// The bytes of a plain movie with each DefineFont2's language code set to 1
// (Latin): swfparser knows no code 0, which our fonts carry.
QByteArray WithLatinFontsForParser(QByteArray bytes)
{
    if (bytes.size() < 9 || bytes[0] != 'F')
        return bytes;
    // The frame rectangle: 5 bits of field size, then four fields.
    int const bits = (static_cast<unsigned char>(bytes[8]) >> 3) & 31;
    qsizetype at = 8 + (5 + 4 * bits + 7) / 8 + 4;
    while (at + 2 <= bytes.size()) {
        unsigned const header =
            static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
        unsigned const code = header >> 6;
        qsizetype length = header & 63;
        at += 2;
        if (length == 63 && at + 4 <= bytes.size()) {
            length = 0;
            for (int i = 3; i >= 0; --i)
                length = (length << 8) | static_cast<unsigned char>(bytes[at + i]);
            at += 4;
        }
        if (code == 0)
            break;
        if (code == 48 && length > 3)
            bytes[at + 3] = 1;
        at += length;
    }
    return bytes;
}

} // namespace

TEST(EX_FlashText, text_runs_become_static_texts_after_the_shape_and_their_glyphs_join_one_font_a_style)
{
    FM_TextFontAccess access;
    UT_Link<const GR_TextFontAccess>::Scope const installed(&access);
    int const font = DejaVuSans();
    ASSERT_GE(font, 0);

    TestProject test(12, 640, 480);
    auto* drawing = SquareDrawing(0.0, kFrameRed);
    auto* text = new GR_TextLayer;
    text->setFont(static_cast<std::uint32_t>(font));
    text->setFillColor(kFrameBlue.AsInt64());
    text->insertString(UT_String("ABA"));
    text->setBold(true);
    text->insertString(UT_String("C"));
    text->setTransform(GR_Matrix2x3(GR_Vector2d(1, 0), GR_Vector2d(0, 1), GR_Point2d(-1000, 500)));
    UT_NodePosition position;
    position.Append(0);
    position.Append(0);
    ASSERT_TRUE(drawing->InsertTextNodeAt(position, *new GR_TextNode(text)));
    AS_DopeSheetDrawingObj* cell = test.firstLevel->GetDrawing(test.firstLevel->GetCellDrawingId(0));
    cell->SetDrawingObj(drawing);

    FlashDrawingMovie out(test, 2);
    flaMovie& movie = out.movie;
    FL_ExportDrawing& drawings = *out.drawings;
    for (int f = 0; f < 2; ++f) {
        unsigned depth = 1;
        ASSERT_TRUE(drawings.ExportDrawing(*movie.GetFrame(f), depth, UT_String("Words"), cell, flaMatrix(),
                                           0, flaColorXForm(), 3, 1.0f, false));
        // The shape, then one text a run.
        EXPECT_EQ(depth, 4u) << f;
    }
    // Made once: the shape and the two texts.
    ASSERT_EQ(movie.GetCharacters().size(), 3u);
    std::vector<flaTextGeometry const*> texts;
    for (std::size_t i = 0; i < movie.GetCharacters().size(); ++i)
        if (auto const* t = dynamic_cast<flaTextGeometry const*>(movie.GetCharacters()[i]))
            texts.push_back(t);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getText(), UT_String("ABA"));
    EXPECT_EQ(texts[1]->getText(), UT_String("C"));
    EXPECT_EQ(texts[0]->getFontSize(), 36u);

    flaFrame const& frame = *movie.GetFrame(1);
    ASSERT_EQ(frame.GetCharacterCount(), 3);
    int depth = 1;
    for (auto const& [at, placed] : frame.GetPlacements()) {
        EXPECT_EQ(at, depth);
        // Each character of a mask clips to the end of the same group.
        EXPECT_EQ(placed.GetClipDepth(), depth + 2) << at;
        ++depth;
    }
    auto const& placements = frame.GetPlacements();
    flaCharacterInfo const& plainText = std::next(placements.begin())->second;
    EXPECT_EQ(plainText.GetCharacter(), texts[0]);
    // Where the layer's transform puts the text: 1000 units left of the
    // centre is 0.2 of the frame's width; y counts from the text's top.
    EXPECT_NEAR(plainText.GetMatrix().tx, 0.5f - 1000.0f / 5000.0f, 1e-4f);
    EXPECT_NEAR(plainText.GetMatrix().sx, 1.0f, 1e-6f);
    EXPECT_NEAR(plainText.GetMatrix().ty, 0.375f - 500.0f / 5000.0f - texts[0]->getBBox().yMax, 1e-4f);

    // One font a style, each glyph once.
    flaFont* regular = movie.getFont(fontInfo{UT_String("DejaVu Sans"), false, false});
    flaFont* bold = movie.getFont(fontInfo{UT_String("DejaVu Sans"), true, false});
    EXPECT_EQ(regular->getCodes(), (std::vector<unsigned short>{'A', 'B'}));
    EXPECT_EQ(bold->getCodes(), (std::vector<unsigned short>{'C'}));
    for (flaFont* f : {regular, bold})
        for (std::size_t g = 0; g < f->getGlyphCount(); ++g) {
            flaGlyphGeometry const* glyph = f->getGlyphAt(g);
            ASSERT_FALSE(glyph->GetGroups().empty());
            EXPECT_FALSE(glyph->GetGroups()[0]->GetStrokes().empty());
            EXPECT_GT(f->getAdvances()[g], 0.0f);
        }
    // A capital spans most of an em: half the font's 1024 units, in scene
    // units through the movie's scale.
    flaGlyphGeometry* a = regular->getGlyph('A');
    ASSERT_NE(a, nullptr);
    float const em = 512.0f / 5000.0f;
    float const height = float(a->GetBoundingBox().yMax - a->GetBoundingBox().yMin);
    EXPECT_GT(height, 0.6f * em);
    EXPECT_LT(height, 0.8f * em);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("text.swf");
    flaDump dump(640, nullptr);
    bool compress = false;
    ASSERT_TRUE(movie.DumpMovieToFile(PL_FileSpec(UT_String(file)), dump, compress));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray latin = WithLatinFontsForParser(written.readAll());
    const QString copy = folder.filePath("text-latin.swf");
    {
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(latin);
    }
    const ToolRun run = RunTool(QStringLiteral(EX_SWFPARSER), {"-t", "-c", copy});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString listing = QString::fromUtf8(run.out);
    EXPECT_EQ(listing.count("DefineFont2("), 2) << listing.toStdString();
    EXPECT_EQ(listing.count("DefineText("), 2) << listing.toStdString();
    EXPECT_FALSE(listing.contains("FailingObject")) << listing.toStdString();
    EXPECT_FALSE(listing.contains("Traceback")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("Coverage is 100.0%")) << listing.toStdString();
}
