// The Illustrator and FreeHand reader over hand-written files: header and
// trailer errors with their messages, paths with fills, strokes, widths and
// gradients, colours shared in one palette, text, rasters and swatches
// listed, the line ends of both platforms, and the import's undo.

#include "IM_ImportTestKit.h"

#include "CM_Color.h"
#include "CM_Palette.h"
#include "GR_Contour.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"
#include "IM_ColorPalette.h"
#include "IM_FileToken.h"
#include "IM_IllustratorAi.h"
#include "PL_UnreadableFiles.h"
#include "UI_MessageLog.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <regex>

namespace {

const char* const kAiCreator = "%%Creator: Adobe Illustrator(R) 8.0";

// Wraps a body in a complete file with one layer. The prolog goes before the end of the setup,
// where gradient definitions belong. Only the creator gets a line end added, so the body and the
// prolog must bring their own.
std::string AiFile(const std::string& body, const std::string& creator = kAiCreator,
                   const std::string& prolog = std::string())
{
    return "%!PS-Adobe-3.0\n" + creator + "\n" + prolog + "%%EndSetup\n%AI5_BeginLayer\n" +
           "1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n" + body +
           "LB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n";
}

// Sets no colour itself. It is three corners and a fill, with no line back to the first corner, so
// the reader has to close the path.
const char* const kAiTriangle = "100 200 m\n300 200 L\n300 300 L\nf\n";

class IllustratorReader : public ImportScene
{
protected:
    // Makes a new reader for each call, all starting from the same cell, and returns the number of
    // files that were imported, not the number given.
    int Import(const std::vector<PL_FileSpec>& files, bool undoMark = false)
    {
        IM_IllustratorAi reader(cell, files, &project);
        EXPECT_TRUE(reader.IsValid());
        return reader.Import(undoMark, nullptr, false);
    }
    // Builds the expected message from the same string table as the reader, so the checks hold
    // whatever the language of the strings.
    UT_String Message(const char* id, const char* file) const
    {
        return UT_FormatMessage(UT_LoadString(UT_String(id), "IM_Strings"), UT_String(file));
    }
    // The index of the first palette added since the scene was set up equals the count noted then.
    // Null means that the import left no palette behind, so callers have to check.
    CM_Palette* ImportPalette() const
    {
        return Palettes()->GetPaletteCount() > palettesBefore ? Palettes()->GetPalette(palettesBefore)
                                                              : nullptr;
    }
    // The solid colours of the import's palette in the current style.
    std::vector<CM_Rgba> PaletteColours() const
    {
        std::vector<CM_Rgba> colours;
        if (CM_Palette* palette = ImportPalette())
            for (const CM_BaseColorObj* entry : *palette)
                if (const auto* color = dynamic_cast<const CM_Color*>(entry))
                    colours.push_back(color->GetColor(palette->GetCurrentStyleId()));
        return colours;
    }
    UI_MessageLog log;
};

TEST_F(IllustratorReader, headers_are_checked_and_a_refused_file_leaves_nothing)
{
    struct Case
    {
        std::string content;
        const char* message;
    };
    // A sound header with an item after it, but no layer begins, which an Illustrator file must
    // have.
    const std::string noLayer =
        "%!PS-Adobe-3.0\n" + std::string(kAiCreator) + "\n%%EndSetup\n1 g\n%%PageTrailer\n";
    // Versions 4.0 and 9.0 lie outside what the reader takes, while a creator line with no number
    // gets a message of its own. The other cases lack the first line, the creator, the end of the
    // setup, the layer or a trailer in the right place.
    const Case cases[] = {
        {AiFile(kAiTriangle, "%%Creator: Adobe Illustrator(R) 9.0"), "IDS_IM_ILLUSTRATOR_VERSION"},
        {AiFile(kAiTriangle, "%%Creator: Adobe Illustrator(R) 4.0"), "IDS_IM_ILLUSTRATOR_VERSION"},
        {AiFile(kAiTriangle, "%%Creator: Adobe Illustrator"), "IDS_IM_BAD_ILLUSTRATOR_VERSION"},
        {"%!PS-Adobe-3.0\n%%Title: x\n%%EndSetup\n", "IDS_IM_NOT_ILLUSTRATOR_FILE"},
        {"%PS\n" + AiFile(kAiTriangle), "IDS_IM_NOT_ILLUSTRATOR_FILE"},
        {"%!PS-Adobe-3.0\n" + std::string(kAiCreator) + "\n%AI5_BeginLayer\n", "IDS_IM_ERROR_TOKEN_ENDSETUP"},
        {noLayer, "IDS_IM_ERROR_TOKEN_AI5"},
        // Items without a trailer, and a trailer before the first item.
        {"%!PS-Adobe-3.0\n" + std::string(kAiCreator) + "\n%%EndSetup\n%AI5_BeginLayer\n" + kAiTriangle,
         "IDS_IM_ILLUSTRATOR_FULL_ERROR"},
        {"%!PS-Adobe-3.0\n" + std::string(kAiCreator) + "\n%%EndSetup\n%AI5_BeginLayer\n%%PageTrailer\n" +
             kAiTriangle,
         "IDS_IM_ILLUSTRATOR_FULL_ERROR"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so exactly one message must come from this file. The
        // file is rewritten under the same name, which is why one name fits all the expected
        // texts.
        log.texts.clear();
        const PL_FileSpec file = Write("art.ai", c.content);
        EXPECT_EQ(Import({file}), 0) << c.message;
        ASSERT_EQ(log.texts.size(), 1) << c.message;
        EXPECT_EQ(UT_String(log.texts[0]), Message(c.message, "art.ai")) << c.message;
        // A refused file must leave neither a drawing nor an empty palette, even when the error is
        // found only after items have been read.
        EXPECT_FALSE(DrawingAt(element, 0)) << c.message;
        EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore) << c.message;
    }
    log.texts.clear();
    // Another program's file is refused too. Here only the start of the message is compared, which
    // must name the file.
    EXPECT_EQ(Import({Write("art.ai", AiFile(kAiTriangle, "%%Creator: Corel"))}), 0);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("art.ai"));
}

// A FIFO no one writes, /dev/zero, a folder and a file past the reader's
// limit are refused with a message at once, without reading them.
TEST_F(IllustratorReader, only_a_regular_file_within_the_limit_is_read)
{
    // The file that is too large is one byte over the limit, so the limit itself is what gets
    // tested.
    const PL_UnreadableFiles files(IM_IllustratorAi::kMaxFileBytes + 1, ".ai");
    // Checks that the unreadable files could be made. With an empty list the loop below would pass
    // without testing anything.
    ASSERT_EQ(files.Files().size(), PL_UnreadableFiles::Expected(1));
    for (const PL_UnreadableFile& file : files.Files()) {
        SCOPED_TRACE(file.what);
        log.texts.clear();
        IM_IllustratorAi reader(cell, {PL_FileSpec(UT_String(file.path))}, &project);
        EXPECT_EQ(reader.Import(false, nullptr, false), 0);
        EXPECT_FALSE(log.texts.isEmpty());
        EXPECT_FALSE(DrawingAt(element, 0));
        EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore);
    }
}

TEST_F(IllustratorReader, a_filled_path_becomes_a_region_with_an_invisible_closing_stroke)
{
    ASSERT_EQ(Import({Write("art.ai", AiFile(std::string("0 0 0 1 k\n") + kAiTriangle))}), 1);
    EXPECT_TRUE(log.texts.isEmpty());
    GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->GetLayerCount(), 1u);
    const GR_Layer* layer = drawing->GetLayerAt(0);
    EXPECT_EQ(layer->GetLayerType(), GR_Layer::IllustratorImport);
    // The closing stroke runs from (300, 300) back to (100, 200) in file units.
    const GR_Point2d from((300 - 308.5) * 4.8, (300 - 394.5) * 4.8);
    const GR_Point2d to((100 - 308.5) * 4.8, (200 - 394.5) * 4.8);
    bool closing = false;
    for (const GR_VectorStroke* stroke : const_cast<GR_Layer*>(layer)->GetStrokes()) {
        GR_StrokeData data;
        stroke->GetStrokeData(data);
        // The path is filled and not stroked, so its outline must not show, and this holds for the
        // drawn edges as well as for the added one.
        EXPECT_EQ(data.m_lineStyle.GetLineType(), GR_LineStyle::NoLine);
        const GR_Point2d a = data.m_path.GetFromPoint();
        const GR_Point2d b = data.m_path.GetToPoint();
        // The closing stroke is known by having just two points and by its direction, from the
        // last corner to the first. The ends are compared with a small tolerance because they come
        // from scaled values.
        closing = closing || (data.m_path.GetNumPoints() == 2 && std::abs(a.x - from.x) < 1e-3 &&
                              std::abs(a.y - from.y) < 1e-3 && std::abs(b.x - to.x) < 1e-3 &&
                              std::abs(b.y - to.y) < 1e-3);
    }
    EXPECT_TRUE(closing);
    ASSERT_GE(layer->GetNumContours(), 1u);
    bool filled = false;
    for (unsigned k = 0; k < layer->GetNumContours(); ++k) {
        const auto& color = layer->GetContourByNdx(k)->GetInsideColor();
        // Having a colour is not enough: its id must be found in the palette this import made, or
        // the region would point at an entry that is not there.
        filled = filled || (color && ImportPalette() && ImportPalette()->GetColor(color->GetColorID()));
    }
    EXPECT_TRUE(filled);
    EXPECT_EQ(PaletteColours(), std::vector<CM_Rgba>{CM_Rgba(0, 0, 0, 255)});
}

TEST_F(IllustratorReader, colours_land_once_each_with_clamped_components_and_strokes_keep_their_width)
{
    const std::string body = "0.5 g\n0.5 g\n1.2 g\n"            // grey twice, then past white
                             "0 1 1 0 K\n0 1 1 0 (Red) 0.5 X\n" // a CMYK stroke, then a tint of it
                             "1 0.5 0 XA\n"                     // an RGB stroke colour
                             "0 0 0 0.1 0.2 0.4 0.6 Xa\n"       // CMYK with its RGB
                             "2 w\n100 100 m 200 100 L 200 200 L 210 220 230 240 250 260 c S\n"
                             "1 0 0 0 (X) 0.5 0 x\n"; // a spot colour, tint unused
    ASSERT_EQ(Import({Write("art.ai", AiFile(body))}), 1);
    // Eight settings give seven entries, as the second 0.5 g finds the first. 1.2 is cut to 1 and
    // gives white. Red at a tint of 0.5 gives 128 for green and blue, but 0.5 as an RGB component
    // gives 127; half of 255 is 127.5 and the two ways round differently. For Xa the last three
    // numbers count: 0.2, 0.4 and 0.6 give 51, 102 and 153.
    const std::vector<CM_Rgba> expected{
        CM_Rgba(128, 128, 128, 255), CM_Rgba(255, 255, 255, 255), CM_Rgba(255, 0, 0, 255),
        CM_Rgba(255, 128, 128, 255), CM_Rgba(255, 127, 0, 255),   CM_Rgba(51, 102, 153, 255),
        CM_Rgba(0, 255, 255, 255),
    };
    EXPECT_EQ(PaletteColours(), expected);
    std::vector<UT_String> names;
    for (const CM_BaseColorObj* entry : *ImportPalette())
        names.push_back(entry->m_name);
    EXPECT_EQ(names.front(), UT_String("1"));
    EXPECT_EQ(names.back(), UT_String("7"));

    GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
    ASSERT_TRUE(drawing);
    // Set once a visible stroke is met, since the checks inside the loop would otherwise pass on a
    // drawing that has none.
    bool thick = false;
    for (unsigned k = 0; k < drawing->GetLayerCount(); ++k)
        for (const GR_VectorStroke* stroke : drawing->GetLayerAt(k)->GetStrokes()) {
            GR_StrokeData data;
            stroke->GetStrokeData(data);
            if (data.m_lineStyle.GetLineType() != GR_LineStyle::ThickLine)
                continue;
            thick = true;
            // The width is scaled like the points and then cut to a whole number: 2 * 4.8 = 9.6
            // becomes 9.
            EXPECT_FLOAT_EQ(data.m_lineStyle.GetThickness(), 9.0f);
            // The last stroke colour set before the path: the RGB one.
            const CM_BaseColorObj* entry = ImportPalette()->GetColor(data.m_lineStyle.GetColorID());
            ASSERT_TRUE(entry);
            EXPECT_EQ(dynamic_cast<const CM_Color*>(entry)->GetColor(ImportPalette()->GetCurrentStyleId()),
                      CM_Rgba(255, 127, 0, 255));
        }
    EXPECT_TRUE(thick);
}

TEST_F(IllustratorReader, linear_and_radial_gradients_are_read_from_their_definitions)
{
    // A stop line ends with its colour style, midpoint and position in percent, after the colour.
    // "0 1 1 0 1 50 50" is a CMYK red of style 1 at 50, which becomes 0.5. Style 0 has one grey
    // value, and style 2 has four CMYK values followed by three RGB ones. "(Short)" announces
    // three stops but gives only one.
    const std::string prolog = "%AI5_BeginGradient: (Sky)\n(Sky) 0 3 Bd\n[\n"
                               "0.25 0 50 0 %_Bs\n"            // grey
                               "0 1 1 0 1 50 50 %_Bs\n"        // CMYK
                               "0 0 0 0 0 0 1 2 50 100 %_Bs\n" // RGB
                               "%AI5_EndGradient\n"
                               "%AI5_BeginGradient: (Ball)\n(Ball) 1 2 Bd\n[\n"
                               "0 0 0 0 1 50 0 %_Bs\n0 0 0 1 1 50 100 %_Bs\n%AI5_EndGradient\n"
                               "%AI5_BeginGradient: (Short)\n(Short) 0 3 Bd\n[\n0 0 0 0 1 50 0 %_Bs\n"
                               "%AI5_EndGradient\n";
    // Three triangles, each filled with a gradient named between Bb and f. The black set first is
    // a solid entry in the same palette, which is why the loop below picks out the entries that
    // are not solid.
    const std::string body = std::string("0 0 0 1 k\n100 200 m 300 200 L 300 300 L\n") +
                             "Bb\n2 (Sky) 100 200 90 50 1 0 0 1 0 0 Bg\nf\n" +
                             "100 400 m 300 400 L 300 500 L\nBb\n2 (Ball) 100 200 0 50 1 0 0 1 0 0 Bg\nf\n" +
                             "100 600 m 300 600 L 300 700 L\nBb\n2 (Short) 100 200 0 50 1 0 0 1 0 0 Bg\nf\n";
    ASSERT_EQ(Import({Write("art.ai", AiFile(body, kAiCreator, prolog))}), 1);
    CM_Palette* palette = ImportPalette();
    ASSERT_TRUE(palette);
    std::vector<const CM_Color*> gradients;
    for (const CM_BaseColorObj* entry : *palette)
        if (const auto* color = dynamic_cast<const CM_Color*>(entry);
            color && color->GetColorType() != CM_Color::kSolid)
            gradients.push_back(color);
    // The definition cut short by its end makes no gradient.
    ASSERT_EQ(gradients.size(), 2u);
    const CM_StyleId style = palette->GetCurrentStyleId();
    EXPECT_EQ(gradients[0]->GetColorType(), CM_Color::kLinearGradient);
    ASSERT_EQ(gradients[0]->Size(style), 3u);
    std::vector<CM_Rgba> stops;
    std::vector<double> positions;
    for (auto it = gradients[0]->Begin(style); !(it == gradients[0]->End(style)); ++it) {
        stops.push_back((*it).m_color);
        positions.push_back((*it).m_position);
    }
    // Grey 0.25 becomes 64. The last stop takes the RGB blue at its end and not the CMYK zeros
    // before it, which would give white.
    EXPECT_EQ(stops, (std::vector<CM_Rgba>{CM_Rgba(64, 64, 64, 255), CM_Rgba(255, 0, 0, 255),
                                           CM_Rgba(0, 0, 255, 255)}));
    EXPECT_EQ(positions, (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(gradients[1]->GetColorType(), CM_Color::kCircularGradient);

    // The gradient is the fill of the region it was given to.
    bool gradientFill = false;
    GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
    ASSERT_TRUE(drawing);
    for (unsigned k = 0; k < drawing->GetLayerCount(); ++k) {
        const GR_Layer* layer = drawing->GetLayerAt(k);
        for (unsigned c = 0; c < layer->GetNumContours(); ++c) {
            const auto& color = layer->GetContourByNdx(c)->GetInsideColor();
            gradientFill = gradientFill || (color && color->GetColorID() == gradients[0]->m_id);
        }
    }
    EXPECT_TRUE(gradientFill);
}

TEST_F(IllustratorReader, text_rasters_and_swatches_are_skipped_and_listed_once)
{
    // Text occurs twice, the second time outside a text block, and so does a raster, but each kind
    // may be listed only once. One path lies inside the first raster block and one after it, which
    // tests where skipping stops.
    const std::string body = "0 0 0 1 k\n0 To\n(Hello) Tx\n0 Tr\n%AI5_BeginRaster\n[1 0 0 1 0 0] 10 10 0 Xh\n"
                             "100 200 m 300 300 L S\n%AI5_EndRaster\n100 200 m 300 200 L 300 300 L f\n"
                             "%AI5_BeginRaster\njunk\n%AI5_EndRaster\n(Gold) [0 0.2 1 0] p\n(More) Tx\n";
    ASSERT_EQ(Import({Write("art.ai", AiFile(body))}), 1);
    ASSERT_EQ(log.texts.size(), 1);
    const UT_String header = UT_LoadString(UT_String("IDS_IM_ILLUSTRATOR_ERROR_HEADER"), "IM_Strings");
    // The list is one message for the file, and its lines end with a carriage return. The import
    // still counts as done, since skipped objects are not a failure.
    EXPECT_EQ(UT_String(log.texts[0]), header + "- Text\r- Raster Objects\r- Swatch\r");
    // A raster block ends at its own end: the path after it stays, the one inside goes.
    GR_VectorDrawingObj* drawing = DrawingAt(element, 0);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->GetLayerCount(), 1u);
}

TEST_F(IllustratorReader, freehand_files_and_every_line_end_read_alike)
{
    // A FreeHand file has no layer marks and is read without them, while the same lack makes the
    // reader refuse an Illustrator file.
    const std::string freehand = "%!PS-Adobe-2.0\n%%Creator: FreeHand 3.0\n%%EndSetup\n"
                                 "0 0 0 1 k\n100 200 m\n300 200 L\n300 300 L\nf\n%%PageTrailer\n";
    const std::string ai = AiFile(std::string("0 0 0 1 k\n") + kAiTriangle);
    // The same drawing with lone carriage returns, the old Macintosh line end; the next line makes
    // pairs, as on Windows. The reader must not rely on finding a newline.
    const std::string cr = std::regex_replace(ai, std::regex("\n"), "\r");
    const std::string crlf = std::regex_replace(ai, std::regex("\n"), "\r\n");
    const std::vector<PL_FileSpec> files{Write("fh.ai", freehand), Write("cr.ai", cr), Write("crlf.ai", crlf),
                                         Write("lf.ai", ai)};
    ASSERT_EQ(Import(files), 4);
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join("|").toStdString();
    // Consecutive frames of the same element, with one palette for all.
    for (unsigned frame = 0; frame < 4; ++frame) {
        GR_VectorDrawingObj* drawing = DrawingAt(element, frame);
        ASSERT_TRUE(drawing) << frame;
        // All frames are compared with the first, which came from the FreeHand file, so the two
        // formats must also agree with each other.
        EXPECT_EQ(StrokeCount(drawing), StrokeCount(DrawingAt(element, 0))) << frame;
    }
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore + 1);
    // Black is set in all four files and is entered once, because the files of one import share
    // its colours and its palette.
    EXPECT_EQ(PaletteColours().size(), 1u);
}

TEST_F(IllustratorReader, an_import_is_one_undo_step_and_a_long_file_is_read_whole)
{
    std::string body;
    // Each line is six bytes, so the triangle comes after some 72000 bytes. It is only found if
    // the reader goes on past a first block of 64 KiB.
    for (int k = 0; k < 12000; ++k)
        body += "0.5 g\n";
    body += kAiTriangle;
    ASSERT_EQ(Import({Write("a.ai", AiFile(body)), Write("b.ai", AiFile(kAiTriangle))}, true), 2);
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_TRUE(DrawingAt(element, 0));
    EXPECT_TRUE(DrawingAt(element, 1));
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore + 1);
    // A single Undo() must take back both drawings and the palette. If any of them were a step of
    // its own, one of the checks below would fail.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(element->GetDrawing(0u));
    EXPECT_FALSE(element->GetDrawing(1u));
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore);
}

// Long tokens the scanner once went over again and again: from every NUL byte
// in them, or from every "(" of a line without its ")". At this size that took
// hours; read once, the path after them lands as it does alone.
TEST_F(IllustratorReader, long_lines_of_nul_bytes_or_unclosed_strings_are_read_once)
{
    constexpr std::size_t kLength = 200000;
    // The line is a std::string built from a count, because a plain literal with NUL bytes would
    // end at the first of them.
    const struct
    {
        const char* name;
        std::string line;
    } cases[] = {
        {"NUL bytes in a comment", "%" + std::string(kLength, '\0') + "\n"},
        {"NUL bytes in a skipped block", "*" + std::string(kLength, '\0') + "*\n"},
        {"a line of strings never closed", std::string(kLength, '(') + "\n"},
        {"a string going on past its line", "(Layer " + std::string(kLength, 'm') + "\n"},
    };
    // One file a frame: the plain path first, then each case before it.
    const std::string path = std::string("0 0 0 1 k\n") + kAiTriangle;
    std::vector<PL_FileSpec> files{Write("plain.ai", AiFile(path))};
    // These names have no .ai ending, and the files are read all the same: the reader is handed
    // them directly and goes by their content.
    for (const auto& test : cases)
        files.push_back(Write(test.name, AiFile(test.line + path)));
    ASSERT_EQ(Import(files), static_cast<int>(files.size()));
    const unsigned strokes = StrokeCount(DrawingAt(element, 0));
    // The count from the plain file is what the others are measured against, so it must not be
    // zero, or files that lost their path would still compare equal.
    ASSERT_GT(strokes, 0u);
    unsigned frame = 1;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        GR_VectorDrawingObj* drawing = DrawingAt(element, frame++);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(StrokeCount(drawing), strokes);
    }
}

// Says it is cancelled from the start, so the import stops at the first point where the reader
// asks. The counted steps show how many files it had gone through by then.
class StopAfterFirstFile : public UT_Progress
{
public:
    void SetRange(unsigned, unsigned, unsigned) override {}
    void NextStep() override { ++steps; }
    bool Cancelled() const override { return true; }
    void SetPos(unsigned) override {}
    void PeekAndPump() override {}
    void SetMsg(const UT_String&) override {}
    int steps = 0;
};

TEST_F(IllustratorReader, a_cancelled_progress_stops_after_the_file_being_read)
{
    // A refused file does not look at the progress; a read one does.
    const std::vector<PL_FileSpec> files{Write("bad.ai", "%PS\n"), Write("a.ai", AiFile(kAiTriangle)),
                                         Write("b.ai", AiFile(kAiTriangle))};
    StopAfterFirstFile progress;
    IM_IllustratorAi reader(cell, files, &project);
    // Only a.ai is imported. The refused file counts as a step but does not ask about the cancel,
    // so the reader goes on to a.ai, asks after it and leaves b.ai unread: two steps, one file.
    EXPECT_EQ(reader.Import(false, &progress, false), 1);
    EXPECT_EQ(progress.steps, 2);
    // The refused file used up no frame, so the drawing of a.ai stands in frame 0.
    EXPECT_TRUE(element->GetDrawing(0u));
    EXPECT_FALSE(element->GetDrawing(1u));
}

TEST(IllustratorTokens, numbers_are_read_past_parenthesised_text)
{
    float values[3] = {};
    // The R in parentheses is skipped as text, and words without a number are passed over, so the
    // first number found is the version.
    EXPECT_TRUE(
        IM_FileToken::GetFloatFromString("%%Creator: Adobe Illustrator(R) 8.0\n", 1, values, '(', ')'));
    EXPECT_FLOAT_EQ(values[0], 8.0f);
    // The lone x is ignored, 2e1 is read as 20 with the minus after it left aside, and the 7 is
    // not counted because it stands in parentheses. The third value is therefore 3.
    EXPECT_TRUE(IM_FileToken::GetFloatFromString("x -1.5 2e1- (7) 3", 3, values, '(', ')'));
    EXPECT_FLOAT_EQ(values[0], -1.5f);
    EXPECT_FLOAT_EQ(values[1], 20.0f);
    EXPECT_FLOAT_EQ(values[2], 3.0f);
    // Fails because three numbers were asked for and the text has two. In the next call the
    // parenthesis is never closed, so all that follows it counts as text and no number is left.
    EXPECT_FALSE(IM_FileToken::GetFloatFromString("1 2", 3, values, '(', ')'));
    EXPECT_FALSE(IM_FileToken::GetFloatFromString("(1 2 3", 1, values, '(', ')'));
    // The style is the third number from the end, before the midpoint and the position: 1 in "0 0
    // 0 1 1 50 100". A line with too few numbers gives -1, which is none of the styles.
    EXPECT_EQ(IM_IllustratorAi::GetColorStyleFromString("0 0 0 1 1 50 100 %_Bs\n"), 1);
    EXPECT_EQ(IM_IllustratorAi::GetColorStyleFromString("0.5 0 50 0 %_Bs"), 0);
    EXPECT_EQ(IM_IllustratorAi::GetColorStyleFromString("1 Bs"), -1);
}

} // namespace
