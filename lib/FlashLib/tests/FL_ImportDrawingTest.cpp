// Shapes of hand-built movies imported as drawings: elements for the
// busiest frame, one drawing per shape exposed wherever it reappears, the
// colours in a palette of the import's name, and the undo record.

#include "FL_FlashImport.h"
#include "FL_FlashImportBitmap.h"
#include "FL_FlashImportPalette.h"
#include "FL_ImportSceneFixture.h"
#include "FL_QuietProgress.h"
#include "FL_SwfBuilder.h"

#include "AS_BaseLevelElement.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "SP_StartUpLinks.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"
#include "flaActionPlaceObject2.h"
#include "flaActionRemoveObject2.h"
#include "flaActionShowFrame.h"
#include "flaDefineShape.h"
#include "flaDump.h"
#include "flaMovie.h"
#include "flaPalette.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

FL_SwfBuilder::Bytes Square(int id, unsigned char r, unsigned char g, unsigned char b)
{
    return FL_RecordBytes(*FL_SquareShape(id, r, g, b));
}

FL_SwfBuilder::Bytes Place(int id, int depth, short x = 0)
{
    flaActionPlaceObject2 place;
    place.SetHasId(true);
    place.SetId(id);
    place.SetLayer(depth);
    place.GetCoordTransform() = {true, x, 0};
    return FL_RecordBytes(place);
}

FL_SwfBuilder::Bytes Remove(int depth)
{
    flaActionRemoveObject2 remove(depth);
    return FL_RecordBytes(remove);
}

class FL_ImportDrawingTest : public FL_ImportSceneFixture
{
protected:
    std::vector<UT_String> PaletteNames() const
    {
        std::vector<UT_String> names;
        CM_PaletteList const& list = *scene->GetPalList();
        for (unsigned i = 0; i < list.GetPaletteCount(); ++i)
            names.push_back(list.GetPalette(i)->GetName());
        return names;
    }
    UT_Command* Import(FL_SwfBuilder::Bytes bytes, const char* name)
    {
        FL_FlashImportCommand command(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                      UT_String(name), *scene, project, progress);
        return command.Execute();
    }
    // The drawing ids of an element's first frames (-1 for an empty cell).
    std::vector<int> Cells(DopeSheetLevelId id, unsigned frames) const
    {
        std::vector<int> cells;
        auto* level = dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(id));
        for (unsigned f = 0; f < frames; ++f)
            cells.push_back(level ? static_cast<int>(level->GetCellDrawingId(f)) : -2);
        return cells;
    }

    FL_QuietProgress progress;
};

// Frame 0 shows A and B, frame 1 A alone, frame 2 A and B again, frame 3
// A at a new depth.
FL_SwfBuilder::Bytes TwoSquares()
{
    FL_SwfBuilder swf(400, 300);
    swf.Raw(Square(1, 255, 0, 0)).Raw(Square(2, 0, 0, 255));
    swf.Raw(Place(1, 1)).Raw(Place(2, 2, 200)).ShowFrame();
    swf.Raw(Remove(2)).ShowFrame();
    swf.Raw(Place(2, 3, 400)).ShowFrame();
    swf.Raw(Remove(1)).Raw(Remove(3)).Raw(Place(1, 5)).ShowFrame();
    return swf.Movie();
}

TEST_F(FL_ImportDrawingTest, ShapesBecomeDrawingsOnAMainElementAndItsClones)
{
    UI_MessageLog shown;
    const auto namesBefore = LevelNames();
    const auto palettesBefore = PaletteNames();
    std::unique_ptr<UT_Command> undo(Import(TwoSquares(), "Squares.swf"));
    ASSERT_TRUE(undo);
    EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join("|").toStdString();
    const auto names = LevelNames();
    // Two drawing elements and the peg of the one whose square moves.
    ASSERT_EQ(names.size(), namesBefore.size() + 3);
    EXPECT_EQ(names[namesBefore.size()], UT_String("Squares"));

    // The two new elements, main first.
    std::vector<DopeSheetLevelId> made;
    AS_PegLevelObj* peg = nullptr;
    for (auto const& entry : scene->GetLevelList()) {
        if (!entry.GetLevel())
            continue;
        if (entry.GetLevel()->GetLevelName() == UT_String("Squares"))
            made.push_back(entry.GetLevel()->GetLevelId());
        if (entry.GetLevel()->GetLevelName() ==
            UT_String("Squares") + UT_LoadString(UT_String("IDS_FL_PEG"), "FL_Strings"))
            peg = dynamic_cast<AS_PegLevelObj*>(entry.GetLevel());
    }
    ASSERT_EQ(made.size(), 2u);
    // The clone's square moves 200 and 400 twips: a peg above it with one
    // key per frame; the main square stays, offsets fixed from frame 0.
    ASSERT_TRUE(peg);
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    EXPECT_EQ(order->GetParentIdx(made[1]), order->GetIdxFromLevelId(peg->GetLevelId()));
    EXPECT_EQ(order->GetParentIdx(made[0]), -1);
    ASSERT_TRUE(peg->GetPegMotionPath());
    EXPECT_EQ(peg->GetPegMotionPath()->GetPointList().size(), 4u);
    auto* still = dynamic_cast<AS_BaseLevelElement*>(scene->GetLevelPtr(made[0]));
    ASSERT_TRUE(still);
    EXPECT_DOUBLE_EQ(still->GetOffsetEW(), 0.0);
    EXPECT_DOUBLE_EQ(still->GetOffsetFB(), 0.0);
    const std::vector<int> main = Cells(made[0], 4);
    const std::vector<int> clone = Cells(made[1], 4);
    ASSERT_NE(main[0], -1);
    EXPECT_EQ(main, (std::vector<int>{main[0], main[0], main[0], main[0]}));
    ASSERT_NE(clone[0], -1);
    EXPECT_NE(clone[0], main[0]);
    EXPECT_EQ(clone, (std::vector<int>{clone[0], -1, clone[0], -1}));

    // The drawing: one layer of imported content per style group.
    auto* level = dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(made[0]));
    auto* drawing =
        dynamic_cast<GR_VectorDrawingObj*>(level->GetDrawing(DopeSheetDrawingId(main[0]))->GetDrawingObj());
    ASSERT_TRUE(drawing);
    EXPECT_GE(drawing->GetLayerCount(), 1u);

    // Both colours in one new palette of the import's name, named 0 and 1.
    const auto palettes = PaletteNames();
    ASSERT_EQ(palettes.size(), palettesBefore.size() + 1);
    EXPECT_EQ(palettes.back(), UT_String("Squares"));
    CM_Palette* palette = scene->GetPalList()->GetPaletteByName(UT_String("Squares"));
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->GetCount(), 2u);
    EXPECT_EQ(palette->GetEntries()[0]->m_name, UT_String("0"));
    EXPECT_EQ(palette->GetEntries()[1]->m_name, UT_String("1"));

    // Undo and redo alternate.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<UT_Command> redo(undo->Execute());
        ASSERT_TRUE(redo);
        EXPECT_EQ(LevelNames(), namesBefore);
        EXPECT_EQ(PaletteNames(), palettesBefore);
        undo.reset(redo->Execute());
        ASSERT_TRUE(undo);
        EXPECT_EQ(LevelNames(), names);
        EXPECT_EQ(PaletteNames(), palettes);
    }
}

TEST_F(FL_ImportDrawingTest, ASecondImportMakesItsOwnPaletteAndElements)
{
    std::unique_ptr<UT_Command> first(Import(TwoSquares(), "Walk"));
    std::unique_ptr<UT_Command> second(Import(TwoSquares(), "Walk"));
    ASSERT_TRUE(first && second);
    const auto palettes = PaletteNames();
    ASSERT_GE(palettes.size(), 2u);
    EXPECT_EQ(palettes[palettes.size() - 2], UT_String("Walk"));
    EXPECT_EQ(palettes.back(), UT_String("Walk 2"));
    const auto names = LevelNames();
    // Clones carry their main element's name.
    EXPECT_EQ(std::count(names.begin(), names.end(), UT_String("Walk")), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), UT_String("Walk 2")), 2);
}

TEST_F(FL_ImportDrawingTest, AMovieOfOneShapeOverManyFramesMakesOneDrawing)
{
    FL_SwfBuilder swf(400, 300);
    swf.Raw(Square(1, 10, 20, 30)).Raw(Place(1, 1)).ShowFrame().ShowFrame().ShowFrame();
    std::unique_ptr<UT_Command> undo(Import(swf.Movie(), "One"));
    ASSERT_TRUE(undo);
    DopeSheetLevelId id(-1);
    for (auto const& entry : scene->GetLevelList())
        if (entry.GetLevel() && entry.GetLevel()->GetLevelName() == UT_String("One"))
            id = entry.GetLevel()->GetLevelId();
    const auto cells = Cells(id, 3);
    ASSERT_NE(cells[0], -1);
    EXPECT_EQ(cells, (std::vector<int>{cells[0], cells[0], cells[0]}));
    EXPECT_EQ(PaletteNames().back(), UT_String("One"));
}

// A red square whose colour the private tag names: "Red" of the palette
// "Main", id 4242, as a movie written by this program carries it.
FL_SwfBuilder::Bytes TaggedSquare()
{
    flaMovie movie;
    movie.SetFrameSize(400, 300);
    movie.CreateFrames(1);
    flaFrame* frame = movie.GetFrame(0);
    flaDefineShape* square = FL_SquareShape(1, 255, 0, 0).release();
    frame->PlaceNewActionInFrame(square);
    auto* place = new flaActionPlaceObject2;
    place->SetHasId(true);
    place->SetId(1);
    place->SetLayer(1);
    frame->PlaceNewActionInFrame(place);
    frame->PlaceNewActionInFrame(new flaActionShowFrame);
    movie.SetPaletteTag(true);
    for (int index : {0, 1})
        movie.GetPaletteInformation()->AddColourIndex(flaPalette::CreateFlashKey(1, index, false), 4242,
                                                      UT_String("Red"), UT_String("Main"));
    flaDump writer(400, nullptr);
    movie.DumpHeaderToBuffer(writer);
    movie.DumpPreloaderToBuffer(writer);
    movie.DumpMovieToBuffer(writer);
    return writer.GetBytes();
}

TEST_F(FL_ImportDrawingTest, TaggedColoursComeBackUnderTheirIdsInTheirPalette)
{
    CM_PaletteList& list = *scene->GetPalList();
    const auto before = PaletteNames();
    const CM_ColorId_t red = CM_ColorId_t::FromInt64(4242);
    {
        // New to the project: the palette "Main" is made with the colour;
        // the default palette stays empty and goes.
        std::unique_ptr<UT_Command> undo(Import(TaggedSquare(), "Tagged"));
        ASSERT_TRUE(undo);
        auto names = before;
        names.push_back(UT_String("Main"));
        EXPECT_EQ(PaletteNames(), names);
        CM_Palette* main = list.GetPaletteByName(UT_String("Main"));
        ASSERT_TRUE(main && main->GetCount() == 1);
        EXPECT_EQ(main->GetEntries()[0]->m_id, red);
        EXPECT_EQ(main->GetEntries()[0]->m_name, UT_String("Red"));
        std::unique_ptr<UT_Command> redo(undo->Execute());
        EXPECT_EQ(PaletteNames(), before);
    }
    // A palette "Main" without the colour receives it, and the undo takes
    // only the colour away.
    CM_Palette* main = list.CreateNewPalette(UT_String("Main"), UT_String("Normal"));
    {
        std::unique_ptr<UT_Command> undo(Import(TaggedSquare(), "Tagged"));
        ASSERT_TRUE(undo);
        auto names = before;
        names.push_back(UT_String("Main"));
        EXPECT_EQ(PaletteNames(), names);
        ASSERT_EQ(main->GetCount(), 1u);
        EXPECT_EQ(main->GetEntries()[0]->m_id, red);
        std::unique_ptr<UT_Command> redo(undo->Execute());
        EXPECT_EQ(PaletteNames(), names);
        EXPECT_EQ(main->GetCount(), 0u);
        undo.reset(redo->Execute());
        EXPECT_EQ(main->GetCount(), 1u);
    }
    // The colour is there now: a further import adds none and makes no palette.
    const auto now = PaletteNames();
    std::unique_ptr<UT_Command> again(Import(TaggedSquare(), "Tagged"));
    ASSERT_TRUE(again);
    EXPECT_EQ(PaletteNames(), now);
    EXPECT_EQ(main->GetCount(), 1u);
}

TEST_F(FL_ImportDrawingTest, LibraryDropsImportThroughTheHook)
{
    UI_MessageLog shown;
    int progressWindows = 0;
    FL_FlashImportHook hook([&progressWindows] {
        ++progressWindows;
        return std::make_unique<FL_QuietProgress>();
    });
    const auto before = LevelNames();
    auto bytes = TwoSquares();
    // A plain drop: elements, no undo record.
    EXPECT_TRUE(hook.Import(UT_String("Drop.swf"), *scene, reinterpret_cast<char*>(bytes.data()),
                            static_cast<unsigned>(bytes.size()), &progress));
    EXPECT_EQ(LevelNames().size(), before.size() + 3);
    // As a step: its removal.
    const auto dropped = LevelNames();
    std::unique_ptr<UT_Command> undo(hook.ImportAsStep(reinterpret_cast<char*>(bytes.data()),
                                                       static_cast<int>(bytes.size()), UT_String("Step.swf"),
                                                       *scene, project));
    ASSERT_TRUE(undo);
    EXPECT_EQ(progressWindows, 1) << "the step shows the installer's progress, the plain drop none";
    EXPECT_EQ(LevelNames().size(), dropped.size() + 3);
    delete undo->Execute();
    EXPECT_EQ(LevelNames(), dropped);
    EXPECT_TRUE(shown.texts.isEmpty());
}

// Fails while the run pumps events after its first frame.
class FailingProgress : public FL_QuietProgress
{
public:
    void SetPos(unsigned position) override
    {
        if (position > 800)
            throw std::runtime_error("stopped");
    }
};

TEST_F(FL_ImportDrawingTest, AFailureDuringTheRunTakesBackWhatWasMade)
{
    UI_MessageLog shown;
    const auto names = LevelNames();
    const auto palettes = PaletteNames();
    FailingProgress failing;
    auto bytes = TwoSquares();
    FL_FlashImportCommand command(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                  UT_String("Broken"), *scene, project, failing);
    EXPECT_EQ(command.Execute(), nullptr);
    EXPECT_EQ(LevelNames(), names);
    EXPECT_EQ(PaletteNames(), palettes);
    ASSERT_EQ(shown.texts.size(), 1);
    EXPECT_TRUE(shown.texts[0].contains("Broken")) << shown.texts[0].toStdString();
}

TEST_F(FL_ImportDrawingTest, UnsupportedContentBesideShapesIsReportedOnceAtTheEnd)
{
    UI_MessageLog shown;
    FL_SwfBuilder swf(400, 300);
    swf.Tag(12, {0}).Raw(Square(1, 1, 2, 3)).Raw(Place(1, 1)).ShowFrame().Tag(12, {0}).ShowFrame();
    std::unique_ptr<UT_Command> undo(Import(swf.Movie(), "Scripted"));
    ASSERT_TRUE(undo);
    ASSERT_EQ(shown.texts.size(), 1);
    EXPECT_EQ(shown.texts[0],
              UT_LoadString(UT_String("IDS_FL_IMPORT_UNSUPPORTED"), "FL_Strings").ToQString() + "\n" +
                  UT_LoadString(UT_String("IDS_FL_ACTION_UNSUP"), "FL_Strings").ToQString() + "\n\n");
}

// Bits written first-bit-first, as shape records take them.
class FLTextTestBits
{
public:
    void Put(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            if (m_used == 0)
                bytes.push_back(0);
            if ((value >> i) & 1u)
                bytes.back() |= static_cast<unsigned char>(0x80u >> m_used);
            m_used = (m_used + 1) % 8;
        }
    }
    void Line(int dx, int dy)
    {
        Put(1, 1);
        Put(1, 1);
        Put(10, 4); // 12 bits a delta
        Put(1, 1);
        Put(static_cast<std::uint32_t>(dx) & 0xFFFu, 12);
        Put(static_cast<std::uint32_t>(dy) & 0xFFFu, 12);
    }
    FL_SwfBuilder::Bytes bytes;

private:
    int m_used = 0;
};

// A font of one square glyph for "A" (DefineFont and DefineFontInfo) and a
// static text "AA" in red, shown in two frames.
FL_SwfBuilder::Bytes StaticText()
{
    FLTextTestBits glyph;
    glyph.Put(0x10, 8);     // one fill bit, no line bits
    glyph.Put(0b000101, 6); // fill style 1 and a move
    glyph.Put(12, 5);
    glyph.Put(0, 12);
    glyph.Put(0, 12);
    glyph.Put(1, 1);
    glyph.Line(800, 0);
    glyph.Line(0, -800);
    glyph.Line(-800, 0);
    glyph.Line(0, 800);
    glyph.Put(0, 6); // end
    FL_SwfBuilder::Bytes font = {5, 0, 2, 0};
    font.insert(font.end(), glyph.bytes.begin(), glyph.bytes.end());
    // Bounds of one bit a side, identity matrix, 8 glyph and 8 advance bits;
    // one record with font 5, red, y 800, height 1024: glyph 0 twice.
    const FL_SwfBuilder::Bytes text = {9, 0,    0x08, 0x00, 0x00, 8, 8, 0x8E, 5, 0,    255, 0,
                                       0, 0x20, 3,    0x00, 0x04, 2, 0, 0,    0, 0x40, 0};
    FL_SwfBuilder swf(400, 300);
    swf.Tag(10, font, true).Tag(13, {5, 0, 2, 'M', 'e', 0x00, 'A'}).Tag(11, text, true);
    swf.Raw(Place(9, 1, 1000)).ShowFrame().ShowFrame();
    return swf.Movie();
}

TEST_F(FL_ImportDrawingTest, StaticTextsBecomeDrawingsOfTheirGlyphs)
{
    UI_MessageLog shown;
    std::unique_ptr<UT_Command> undo(Import(StaticText(), "Title"));
    ASSERT_TRUE(undo);
    DopeSheetLevelId id(-1);
    for (auto const& entry : scene->GetLevelList())
        if (entry.GetLevel() && entry.GetLevel()->GetLevelName() == UT_String("Title"))
            id = entry.GetLevel()->GetLevelId();
    const auto cells = Cells(id, 2);
    ASSERT_NE(cells[0], -1);
    EXPECT_EQ(cells[1], cells[0]);
    auto* level = dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(id));
    auto* drawing =
        dynamic_cast<GR_VectorDrawingObj*>(level->GetDrawing(DopeSheetDrawingId(cells[0]))->GetDrawingObj());
    ASSERT_TRUE(drawing);
    // A layer per glyph, the text's colour in the import's palette.
    EXPECT_EQ(drawing->GetLayerCount(), 2u);
    CM_Palette* palette = scene->GetPalList()->GetPaletteByName(UT_String("Title"));
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->GetCount(), 1u);
    auto const* red = dynamic_cast<CM_Color const*>(&*palette->GetEntries()[0]);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetColor(red->GetFirstStyle()), CM_Rgba(255, 0, 0, 255));
    // The fonts themselves are not content of their own.
    EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join("|").toStdString();
}

TEST(FL_FlashImportBitmap, PremultipliedPixelsAreStraightened)
{
    struct Case
    {
        unsigned char in[4];
        unsigned char out[4];
    };
    const Case cases[] = {
        {{100, 50, 0, 128}, {198, 99, 0, 128}}, {{200, 200, 200, 100}, {255, 255, 255, 100}},
        {{9, 8, 7, 0}, {0, 0, 0, 0}},           {{9, 8, 7, 255}, {9, 8, 7, 255}},
        {{255, 0, 128, 1}, {255, 0, 128, 1}},
    };
    for (Case const& c : cases) {
        unsigned char pixel[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        FL_FlashImportBitmap::Unpremultiply(pixel);
        EXPECT_EQ(std::vector<int>(pixel, pixel + 4), std::vector<int>(c.out, c.out + 4));
    }
}

TEST(FL_FlashImportPalette, SingularColourMatricesAreRepaired)
{
    struct Case
    {
        GR_Matrix2x3 in;
        GR_Matrix2x3 out;
    };
    const Case cases[] = {
        // x axis usable: y becomes its normal.
        {GR_Matrix2x3({2, 1}, {4, 2}, {5, 6}), GR_Matrix2x3({2, 1}, {-1, 2}, {5, 6})},
        // All zero: the plain axes.
        {GR_Matrix2x3({0, 0}, {0, 0}, {5, 6}), GR_Matrix2x3({1, 0}, {0, 1}, {5, 6})},
        // The y-axis repair alone would stay singular: the plain axes.
        {GR_Matrix2x3({0, 0}, {1, 1}, {5, 6}), GR_Matrix2x3({1, 0}, {0, 1}, {5, 6})},
        // Not singular: kept.
        {GR_Matrix2x3({1, 2}, {3, 4}, {5, 6}), GR_Matrix2x3({1, 2}, {3, 4}, {5, 6})},
    };
    for (Case const& c : cases) {
        const GR_Matrix2x3 r = FL_FlashImportPalette::Repair(c.in);
        EXPECT_EQ(r, c.out);
        EXPECT_NE(r.Determinant(), 0.0);
    }
}

} // namespace
