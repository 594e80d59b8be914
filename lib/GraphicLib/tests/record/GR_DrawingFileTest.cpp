// Drawing files end to end: groups, layers, text blocks, shared paths, shared
// colours and the colour recovery map go to a ".qzd" file and come back, from
// every file version the reader takes; text blocks carry their glyph colours.

#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_FileIO.h"
#include "DB_MemFile.h"
#include "DrawingRecordTestUtil.h"
#include "GR_DrawingFileWalker.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using namespace vectortest;

namespace {

using Bytes = std::vector<unsigned char>;
// Palettes, stores and files in these tests all use this one scene, so that colours are looked up
// where Inks put them.
AS_DopeSheetId const kFileScene(1);

// The project's palettes: solid colours for fills, lines and text, and a
// correction of a colour used nowhere else.
struct Inks
{
    Inks()
    {
        list.AddNewScene(kFileScene);
        palette = list.CreateNewPalette(UT_String("Inks"), UT_String("Day"));
        fill = Add(CM_Rgba(255, 0, 0, 255));
        line = Add(CM_Rgba(0, 255, 0, 255));
        glyph = Add(CM_Rgba(0, 0, 255, 255));
        base = Add(CM_Rgba(200, 100, 50, 255));
        auto* correction =
            new CM_CorrectedColor(1.0, 1.0, 1.0, 0.5, palette->GetCurrentStyleId(), &list, base);
        // The correction has an id of its own. No drawing here uses base directly, so base can
        // reach a recovery map only by way of the correction.
        corrected = correction->m_id;
        palette->AddColor(correction);
    }
    CM_ColorId_t Add(CM_Rgba const& value)
    {
        // A default-made id is a new one, so each call gives a distinct colour.
        CM_ColorId_t const id;
        auto* colour = new CM_Color(palette->GetCurrentStyleId(), UT_String("c"), CM_Color::kSolid, id, true);
        colour->AddColorMarker(palette->GetCurrentStyleId(), CM_GradientData(0.0, value, 0));
        palette->AddColor(colour);
        return id;
    }

    CM_PaletteList list{false};
    CM_Palette* palette = nullptr;
    CM_ColorId_t fill, line, glyph, base, corrected;
};

// Gives the tests two ways to bytes. StoreBody keeps the bare record in memory, while StoreFile
// goes through DB_FileIO to a temporary file that has the common header as well. The walker then
// reads either form without building a drawing, so that what was written can be checked apart from
// the loader.
class DrawingFile : public testing::Test
{
protected:
    void SetUp() override { UT_Link<const GR_TextFontAccess>::Install(&m_fonts); }
    // The link is global and m_fonts dies with the fixture, so it must be cleared here or a later
    // test would find a dangling font access.
    void TearDown() override { UT_Link<const GR_TextFontAccess>::Install(nullptr); }

    static Bytes StoreBody(GR_VectorDrawingObj const& drawing, CM_PaletteList* palettes)
    {
        DB_MemFile file;
        CPersistentStore store(file, true);
        // Has to come before the drawing is stored, as the recovery map is made from these
        // palettes. A null list is allowed and gives an empty map.
        store.SetColorContext(palettes, kFileScene);
        drawing.Store(store);
        return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
    }
    static walker::Summary WalkBody(Bytes const& body)
    {
        return walker::DrawingFileWalker(body).WalkBodyOnly();
    }

    Bytes StoreFile(GR_VectorDrawingObj& drawing, CM_PaletteList* palettes, char const* name)
    {
        PL_FileSpec const file(UT_String(m_dir.filePath(name)));
        DB_FileIO::StoreTaggedFile(file, &drawing, DB_FileIO::kVectorDrawingFile, kFileScene, palettes);
        return ReadAll(name);
    }
    Bytes ReadAll(char const* name) const
    {
        QFile qfile(m_dir.filePath(name));
        // A fatal ASSERT cannot be used in a function that returns a value; if the file does not
        // open, the result is empty and the comparison in the caller fails too.
        EXPECT_TRUE(qfile.open(QIODevice::ReadOnly));
        QByteArray const all = qfile.readAll();
        return Bytes(all.begin(), all.end());
    }
    void WriteAll(char const* name, Bytes const& bytes) const
    {
        QFile qfile(m_dir.filePath(name));
        ASSERT_TRUE(qfile.open(QIODevice::WriteOnly));
        qfile.write(reinterpret_cast<char const*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    void LoadFile(GR_VectorDrawingObj& drawing, CM_PaletteList* palettes, char const* name) const
    {
        DB_FileIO::LoadTaggedFile(PL_FileSpec(UT_String(m_dir.filePath(name))), &drawing,
                                  DB_FileIO::kVectorDrawingFile, palettes);
    }

    // Every glyph but the space is a 900 x 1400 box advancing 1000, drawn
    // clockwise as the outer outlines of fonts run.
    GR_TestFonts m_fonts{GR_TestFonts::Options{.blankSpace = true, .clockwise = true}};
    // A new directory for each test, removed with the fixture, so the fixed file names never meet.
    QTemporaryDir m_dir;
};

// The colours are passed as shared pointers, and giving the same one twice makes both sides hold
// one object. The record relies on this identity to write a colour once and refer to it
// afterwards.
GR_VectorStroke* AddColoured(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style,
                             UT_SharedPtr<GR_Color> const& side0, UT_SharedPtr<GR_Color> const& side1)
{
    GR_StrokeData data = Data(path);
    data.m_lineStyle = style;
    data.m_colors[0] = side0;
    data.m_colors[1] = side1;
    auto* stroke = new GR_VectorStroke(data, &layer);
    EXPECT_TRUE(layer.Insert(stroke));
    return stroke;
}

GR_TextLayer& AddTextLayer(GR_VectorDrawingObj& drawing, char const* words, CM_ColorId_t const& fill)
{
    auto* text = new GR_TextLayer;
    text->insertString(UT_String(words));
    // The text is inserted and selected first, so that the fill colour is set on all of its
    // glyphs.
    text->selectAll();
    text->setFillColor(fill.AsInt64());
    // The number of blocks already there is the next free index: the first block goes to [0, 0],
    // which also makes the text root, and the second to [0, 1].
    unsigned const count =
        drawing.GetTextRootnode() ? drawing.GetTextRootnode()->CountImmediateChildren() : 0;
    EXPECT_TRUE(drawing.InsertTextNodeAt(Position({0, count}), *new GR_TextNode(text)));
    return *text;
}

// Ids are handed out at run time, so the expected list is sorted by value and not given in the
// order of use.
std::vector<std::int64_t> Sorted(std::initializer_list<CM_ColorId_t> ids)
{
    std::vector<std::int64_t> values;
    for (CM_ColorId_t const& id : ids)
        values.push_back(id.AsInt64());
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

TEST_F(DrawingFile, text_blocks_record_the_fill_colours_of_their_glyphs)
{
    Inks inks;
    GR_VectorDrawingObj drawing;
    AddTextLayer(drawing, "Hi", inks.glyph);
    // A correction on glyphs brings no original along.
    AddTextLayer(drawing, "A", inks.corrected);
    Bytes const body = StoreBody(drawing, &inks.list);
    EXPECT_EQ(WalkBody(body).recoveredIds, Sorted({inks.glyph, inks.corrected}));
    // Finding the glyph colours needs the glyph drawings, but storing must leave the text layers
    // as they were.
    for (GR_TextNode* node = drawing.GetBottomTextNode(); node; node = node->GetNextTextNode())
        EXPECT_EQ(node->GetTextLayer()->getDrawingCache(), nullptr) << "recording caches nothing";

    // A palette list that lost the colour gets it back from the drawing.
    CM_PaletteList target(false);
    // Has the scene but none of the colours, so whatever is found in it later came from the
    // record.
    target.AddNewScene(kFileScene);
    GR_VectorDrawingObj read;
    DB_BufferFile file;
    Bytes copy = body;
    file.SetBuffer(copy.data(), static_cast<unsigned int>(copy.size()), false);
    CPersistentStore store(file, true);
    store.SetColorContext(&target, kFileScene);
    read.Load(store);
    CM_Palette* back = target.GetPaletteByName(UT_String("Inks"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(target.GetPaletteForColor(inks.glyph), back);

    // A glyph drawing already built is the one recorded.
    GR_VectorDrawingObj drawn;
    GR_TextLayer& text = AddTextLayer(drawn, "Hi", inks.glyph);
    // The cached drawing is painted with fill while the text itself is set to glyph, so the
    // recorded id tells which of the two was used.
    auto glyphs = std::make_shared<GR_VectorDrawingObj>();
    UT_SharedPtr<GR_Color> const paint = GR_Color::CreateWith(inks.fill);
    AddColoured(AddLayer(*glyphs), Square(0, 0, 10), GR_LineStyle(), paint, paint);
    text.setDrawingCache(glyphs);
    EXPECT_EQ(WalkBody(StoreBody(drawn, &inks.list)).recoveredIds, Sorted({inks.fill}));

    // An id no palette holds has nothing to recover: the stand-in entry the
    // palettes show for it stays out of the map.
    GR_VectorDrawingObj unknown;
    UT_SharedPtr<GR_Color> const lost = GR_Color::CreateWith(CM_ColorId_t(424242));
    AddColoured(AddLayer(unknown), Square(0, 0, 10), GR_LineStyle(), lost, lost);
    EXPECT_TRUE(WalkBody(StoreBody(unknown, &inks.list)).recoveredIds.empty());
}

TEST_F(DrawingFile, a_drawing_with_every_kind_of_content_goes_to_a_file_and_back_unchanged)
{
    Inks inks;
    GR_VectorDrawingObj drawing;
    // Inserting at [0, 0] into an empty drawing makes the root as well, so this one call gives two
    // groups.
    drawing.InsertNodeAt(Position({0, 0}), *new UT_Node);
    GR_Layer& brush = AddLayerAt(drawing, {0, 0, 0}, GR_Layer::Brush);
    GR_Layer& pen = AddLayerAt(drawing, {0, 0, 1}, GR_Layer::Pen);
    GR_Layer& plain = AddLayerAt(drawing, {0, 1}, GR_Layer::Default);
    // The colour carries a matrix derived from two points, so the file has to bring back more than
    // an id.
    UT_SharedPtr<GR_Color> const red = GR_Color::CreateWith(
        inks.fill, GR_Color::CalculateMatrixFrom2Point(GR_Point2d(1, 2), GR_Point2d(5, 2)));
    UT_SharedPtr<GR_Color> const toned = GR_Color::CreateWith(inks.corrected);
    UT_SharedPtr<GR_Color> const none;
    // One square in two layers; one colour object on both sides and in both layers.
    AddColoured(brush, Square(0, 0, 10), GR_LineStyle(), red, red);
    AddColoured(pen, Square(0, 0, 10), GR_LineStyle(), red, none);
    AddColoured(pen, Square(20, 0, 10), GR_LineStyle(), toned, toned);
    AddColoured(plain, Polyline({{0, 30}, {10, 30}}), GR_LineStyle(GR_LineStyle::ThickLine, inks.line, 2.0f),
                none, none);
    AddTextLayer(drawing, "Hello", inks.glyph);
    AddTextLayer(drawing, "you", inks.glyph);

    Bytes const first = StoreFile(drawing, &inks.list, "first.qzd");
    walker::Summary const summary = walker::DrawingFileWalker(first).WalkFile();
    // The root, the group in it and the root of the text blocks.
    EXPECT_EQ(summary.groups, 3);
    // Depth first: brush, pen, then the plain layer beside their group.
    EXPECT_EQ(summary.layerKinds, (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(summary.textLayers, 2);
    EXPECT_EQ(summary.strokes, 4);
    // Four strokes use three geometries; the square in the pen layer refers to the one written for
    // the brush layer.
    EXPECT_EQ(summary.pathsWritten, 3);
    EXPECT_EQ(summary.pathsReferred, 1);
    // Red and toned are written once each. The references are red on the second side of the brush
    // square, red on the pen square, and toned on its own second side.
    EXPECT_EQ(summary.coloursWritten, 2);
    EXPECT_EQ(summary.coloursReferred, 3);
    // Line comes from a line style and glyph from the text. Base is there because a correction
    // used by a stroke brings its original along, unlike one used by glyphs.
    EXPECT_EQ(summary.recoveredIds, Sorted({inks.fill, inks.line, inks.glyph, inks.base, inks.corrected}));
    EXPECT_EQ(summary.correctedEntries, 1);
    for (std::u16string const& name : summary.paletteNames)
        EXPECT_EQ(name, u"Inks");

    // Store, load, store: the same bytes.
    GR_VectorDrawingObj read;
    LoadFile(read, &inks.list, "first.qzd");
    EXPECT_EQ(Shape(read.GetRootnode()), "G2(G2(L0()L0())L0())");
    EXPECT_EQ(Shape(read.GetTextRootnode()), "G2(T0()T0())");
    EXPECT_EQ(read.GetSharedPaths().size(), 3u);
    // Equal bytes mean that tree order, sharing and numbering all survive loading, not only the
    // visible content.
    EXPECT_EQ(StoreFile(read, &inks.list, "second.qzd"), first);

    // Into a project whose palettes lost every colour of the drawing.
    CM_PaletteList lost(false);
    lost.AddNewScene(kFileScene);
    GR_VectorDrawingObj recovered;
    LoadFile(recovered, &lost, "first.qzd");
    CM_Palette* back = lost.GetPaletteByName(UT_String("Inks"));
    ASSERT_NE(back, nullptr);
    // Base has to come back too, or the restored correction would have nothing to correct.
    for (CM_ColorId_t const& id : {inks.fill, inks.line, inks.glyph, inks.base, inks.corrected})
        EXPECT_EQ(lost.GetPaletteForColor(id), back);
}

namespace {

// An independent writer of drawing files in the layout of any version the
// reader takes: the common header, then the typed body.
class OldFileWriter
{
public:
    // The version picks the layout in each method below, and the calls must follow the order of
    // the file, since every call just appends.
    explicit OldFileWriter(int version) : m_version(version) {}

    template <class T> OldFileWriter& put(T value)
    {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    OldFileWriter& u8(unsigned v) { return put<std::uint8_t>(static_cast<std::uint8_t>(v)); }
    // Strings are written with a closing zero byte and no length.
    OldFileWriter& text(std::string const& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return u8(0);
    }
    OldFileWriter& raw(Bytes const& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    void Header()
    {
        text("QuorrelTechnologiesInc ").text(std::to_string(m_version)).put<std::int32_t>(1);
        // Files up to version 31 go without this byte.
        if (m_version > 31)
            u8(0); // not written by a Mac system
        put<std::uint16_t>(202);
    }

    // The colour: a new object the first time, its number afterwards.
    void Colour(GR_Matrix2x3 const& m, GR_Point2d p1, GR_Point2d p2, long long id)
    {
        // Keeps track of one colour only: after the first call the arguments are ignored and its
        // number is written.
        if (m_colourNumber != 0) {
            put<std::int16_t>(0).put<std::uint32_t>(m_colourNumber);
            return;
        }
        put<std::int16_t>(1).put<std::uint16_t>(205);
        // From version 32 on the six matrix values are stored; older files hold the two points,
        // from which the reader has to work out the same matrix.
        if (m_version >= 32)
            u8(1).put(m.m00).put(m.m01).put(m.m10).put(m.m11).put(m.tx).put(m.ty);
        else
            put(p1.x).put(p1.y).put(p2.x).put(p2.y);
        put<std::int64_t>(id);
        // Counted up before use, so numbers start at 1 and 0 is left to mean no colour.
        m_colourNumber = ++m_registered;
    }
    void NoColour() { put<std::int16_t>(0).put<std::uint32_t>(0); }

    // Line type, thickness and colour id, two colours, cutter flags, path.
    template <class Colours>
    void Stroke(int type, float thickness, long long id, Colours colours,
                std::vector<GR_Point2d> const& points, bool shareable)
    {
        u8(type).put<float>(thickness).put<std::int64_t>(id);
        // The colours are written by a callback at this place in the record, so a new colour takes
        // its number before the path does.
        colours();
        u8(0).u8(0);
        if (m_version >= 32) {
            // Only one shared geometry is tracked, so later shareable strokes must have the same
            // points; theirs are not written or compared.
            if (shareable && m_pathNumber != 0) {
                u8(1).put<std::uint32_t>(m_pathNumber);
                return;
            }
            u8(0);
        }
        put<std::uint16_t>(static_cast<std::uint16_t>(points.size()));
        // One flag byte for all points, each on the curve: the five points of the square give 31.
        // More than eight points would not fit.
        u8((1u << points.size()) - 1);
        for (GR_Point2d const& p : points)
            put<float>(static_cast<float>(p.x)).put<float>(static_cast<float>(p.y));
        if (m_version >= 32) {
            ++m_registered;
            if (shareable)
                m_pathNumber = m_registered;
        }
    }

    void LayerStart(int kind, int strokes)
    {
        // Before version 32 a layer has no kind, so the argument is dropped and the reader falls
        // back to the default kind.
        if (m_version >= 32)
            put<std::int32_t>(2).u8(1).put<std::int16_t>(static_cast<std::int16_t>(kind));
        else
            put<std::uint32_t>(0);
        put<std::int32_t>(strokes);
    }
    // From version 32 on a layer is a node of the graph and closes with its number of children.
    void LayerEnd()
    {
        if (m_version >= 32)
            put<std::uint32_t>(0); // no children
    }

    Bytes bytes;

private:
    int m_version;
    // Colours and paths draw their numbers from this one sequence.
    unsigned m_registered = 0;
    unsigned m_colourNumber = 0;
    unsigned m_pathNumber = 0;
};

// The content of the end-to-end drawing in the given version's layout: a
// group of two layers sharing a square and a colour, a layer with a line, the
// text block when given (from version 52), empty colour maps. Flat: the
// layers of a file of version 31 or earlier, as read, in the graph layout.
Bytes OldDrawing(int version, bool header, Bytes const* textRecord, bool flat = false)
{
    OldFileWriter w(version);
    if (header)
        w.Header();
    GR_Point2d const p1(1, 2), p2(5, 2);
    GR_Matrix2x3 const m = GR_Color::CalculateMatrixFrom2Point(p1, p2);
    std::vector<GR_Point2d> const square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    auto red = [&] { w.Colour(m, p1, p2, 11); };
    auto none = [&] { w.NoColour(); };

    // Before version 32 the layers are a plain list with its count, 3. From then on the body
    // begins with the tree: a root of two children whose first is a group of two, or, when flat, a
    // root with the three layers directly below it.
    bool const graphs = version >= 32;
    if (!graphs)
        w.put<std::int32_t>(3);
    else if (flat)
        w.u8(1).u8(1).put<std::int32_t>(1).put<std::uint32_t>(3);
    else
        w.u8(0).u8(1).put<std::int32_t>(1).put<std::uint32_t>(2).put<std::int32_t>(1).put<std::uint32_t>(2);
    w.LayerStart(flat ? 0 : 2, 1);
    // The comma operator runs from left to right, so the first call writes the colour and the
    // second refers to it.
    w.Stroke(
        0, 1.0f, 0, [&] { red(), red(); }, square, true);
    w.LayerEnd();
    w.LayerStart(flat ? 0 : 3, 1);
    w.Stroke(
        0, 1.0f, 0, [&] { red(), none(); }, square, true);
    w.LayerEnd();
    w.LayerStart(0, 1);
    // Not shareable, as the path number must go on standing for the square.
    w.Stroke(
        4, 2.0f, 21, [&] { none(), none(); }, {{0, 30}, {10, 30}}, false);
    w.LayerEnd();
    // Older versions have no place for text, so a record passed in is left out there. From 52 on a
    // drawing without text still writes one zero byte.
    if (version >= 52) {
        if (textRecord)
            w.u8(1)
                .put<std::int32_t>(1)
                .put<std::uint32_t>(1)
                .put<std::int32_t>(3)
                .u8(1)
                .raw(*textRecord)
                .put<std::uint32_t>(0);
        else
            w.u8(0);
    }
    // An empty map comes to the same four zero bytes in either form.
    if (version >= 54)
        w.put<std::uint32_t>(0);
    else
        w.put<std::int32_t>(0);
    return w.bytes;
}

} // namespace

TEST_F(DrawingFile, files_of_every_version_the_reader_takes_read_back)
{
    GR_TextLayer text;
    text.insertString(UT_String("Old"));
    DB_MemFile memory;
    CPersistentStore textStore(memory, true);
    text.Store(textStore);
    Bytes const textRecord(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());

    // The versions lie on both sides of the layout changes: 31 and below without a tree, 52 the
    // first with text, 54 the first with the newer colour map.
    for (int version : {30, 31, 51, 52, 53, 54, 55, 56, 57}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(DB_FileIO::IsVersionSupported(version));
        WriteAll("old.qzd", OldDrawing(version, true, &textRecord));
        GR_VectorDrawingObj read;
        LoadFile(read, nullptr, "old.qzd");

        bool const graphs = version >= 32;
        EXPECT_EQ(Shape(read.GetRootnode()), graphs ? "G2(G2(L0()L0())L0())" : "G3(L0()L0()L0())");
        EXPECT_EQ(Shape(read.GetTextRootnode()), version >= 52 ? "G1(T0())" : "-");
        // A drawing from a file without a tree is marked by this mode, and the root is made by the
        // reader to hold the three layers.
        EXPECT_EQ(read.GetSelfMergeMode(), graphs ? 0 : 1);
        ASSERT_EQ(read.GetLayerCount(), 3u);
        EXPECT_EQ(read.GetLayerAt(0u)->GetLayerType(), graphs ? GR_Layer::Brush : GR_Layer::Default);
        GR_VectorStroke* below = read.GetLayerAt(0u)->GetStrokes().front();
        GR_VectorStroke* above = read.GetLayerAt(1u)->GetStrokes().front();
        // Files before version 32 hold the square twice in full, so there the sharing comes from
        // the registry and not from a reference in the file.
        EXPECT_EQ(&below->GetPath(), &above->GetPath()) << "equal geometry is shared";
        EXPECT_EQ(below->GetColor(GR_VectorStroke::Side0).get(),
                  below->GetColor(GR_VectorStroke::Side1).get());
        EXPECT_EQ(below->GetColor(GR_VectorStroke::Side0).get(),
                  above->GetColor(GR_VectorStroke::Side0).get());
        EXPECT_EQ(read.GetLayerAt(2u)->GetStrokes().front()->GetLineStyle(),
                  GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(21), 2.0f));

        // Written again, the drawing takes the current layout of what it read.
        Bytes const again = StoreBody(read, nullptr);
        // What an old file lacked stays absent: no text below version 52, and below 32 the flat
        // tree with layers of the default kind. The header is left out, as StoreBody writes none.
        EXPECT_EQ(again, OldDrawing(57, false, version >= 52 ? &textRecord : nullptr, !graphs));
    }
}
