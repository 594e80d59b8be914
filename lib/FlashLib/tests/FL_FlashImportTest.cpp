// The Flash import's driver and command on hand-built movies: names, scale,
// filters, reading with progress, the report of unsupported content, the
// message sink, and the undo record that undo and redo alternate.

#include "FL_FlashImport.h"
#include "FL_ImportSceneFixture.h"
#include "FL_ImportSupport.h"
#include "FL_SwfBuilder.h"

#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "PL_FileSpec.h"
#include "SP_StartUpLinks.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"
#include "VS_Matrix.h"
#include "flaMovie.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Checks the import from the outside by comparing what it returns, what it leaves in the scene and
// which messages are shown. Most movies are built in memory by FL_SwfBuilder, read with ReadMovie
// and then passed on to BuildReport or BuildLevels, while the command tests run the whole path
// through Execute. Scene, project and LevelNames come from the shared fixture, and UI_MessageLog
// catches the messages a user would see. This first class stands in for the progress window and
// keeps the calls it receives, so a test can compare positions exactly.
class RecordingProgress : public UT_Progress
{
public:
    // A later call replaces the range, so a test sees the last one set. The third argument is
    // dropped.
    void SetRange(unsigned min, unsigned max, unsigned) override { range = {min, max}; }
    void NextStep() override {}
    // The flag stays false throughout these tests, so no run is cut short by the user.
    bool Cancelled() const override { return cancelled; }
    void SetPos(unsigned pos) override { positions.push_back(pos); }
    void PeekAndPump() override { ++pumps; }
    void SetMsg(const UT_String&) override {}

    std::vector<unsigned> range;
    // Gathers positions from reading and from the run alike. A test that wants one phase alone has
    // to clear it in between.
    std::vector<unsigned> positions;
    int pumps = 0;
    bool cancelled = false;
};

// Expected texts come from the same string tables the import uses, so rewording a message in a
// table does not break these tests.
QString Text(const char* id, const char* table = "FL_Strings")
{
    return UT_LoadString(UT_String(id), table).ToQString();
}

// GoogleTest builds a new fixture object for each test, so the recorded positions start empty
// every time.
class FL_FlashImportTest : public FL_ImportSceneFixture
{
protected:
    RecordingProgress progress;
};

TEST_F(FL_FlashImportTest, NamesLoseOneSwfExtension)
{
    struct Case
    {
        const char* given;
        const char* kept;
    };
    // The extension is matched in any case, only at the very end and only once: "Walk.swf.swf"
    // keeps its first ".swf". A name that is nothing but ".swf" stays whole, since stripping it
    // would leave no name.
    for (Case c : {Case{"Walk.SWF", "Walk"}, Case{"Walk.swf.swf", "Walk.swf"}, Case{".swf", ".swf"},
                   Case{"Walk", "Walk"}, Case{"Walk.swfx", "Walk.swfx"}, Case{"a.Swf", "a"}}) {
        FL_FlashImport import(UT_String(c.given), *scene, nullptr);
        EXPECT_EQ(import.GetName(), UT_String(c.kept)) << c.given;
    }
}

TEST_F(FL_FlashImportTest, ScaleSpansTheWidthOrThreeQuartersOfTheField)
{
    struct Case
    {
        double aspect;
        double scale;
    };
    // Up to an aspect of 4:3 the scale is 3750 times the aspect: 0.5 gives 1875, 1.0 gives 3750
    // and 800/600 gives 5000. Wider movies stay at 5000, as 2.5 shows. A NaN aspect, such as 0/0
    // gives, also has to end at 5000 and not spread into the matrix.
    for (Case c : {Case{800.0 / 600.0, 5000.0}, Case{1.0, 3750.0}, Case{1000.0 / 400.0, 5000.0},
                   Case{std::numeric_limits<double>::quiet_NaN(), 5000.0}, Case{0.5, 1875.0}}) {
        EXPECT_NEAR(FL_FlashImport::ImportScale(c.aspect), c.scale, 1e-9) << c.aspect;
        const VS_Matrix m = FL_FlashImport::ImportMatrix(c.aspect);
        EXPECT_FLOAT_EQ(m[0], static_cast<float>(c.scale));
        // The y scale is negative because y grows downwards in Flash, so the picture has to be
        // flipped.
        EXPECT_FLOAT_EQ(m[5], -static_cast<float>(c.scale));
        EXPECT_FLOAT_EQ(m[10], 0.0f);
    }
}

TEST(FL_FlashUtil, FormatsAndFilters)
{
    EXPECT_TRUE(FL_FlashUtil::IsFormatSupported(UT_String("swf")));
    // The format check is case sensitive, unlike the stripping of the extension from names.
    EXPECT_FALSE(FL_FlashUtil::IsFormatSupported(UT_String("SWF")));
    EXPECT_FALSE(FL_FlashUtil::IsFormatSupported(UT_String("")));
    // The map starts with a foreign entry to show that GetFlashFilter replaces the contents and
    // does not add to them.
    std::map<std::string, std::set<std::string>> map{{"Other", {"x"}}};
    EXPECT_TRUE(FL_FlashUtil::GetFlashFilter(map));
    EXPECT_EQ(map, (std::map<std::string, std::set<std::string>>{{"Flash", {"swf"}}}));
    UT_String filter;
    FL_FlashUtil::GetFlashFilter(filter);
    EXPECT_EQ(filter.ToQString(), "Flash (*.swf);;" + Text("IDS_IM_ALL_FILES", "IM_Strings") + " (*)");
}

// The sink shows its texts when it is destroyed, hence the inner scopes: the log must outlive the
// sink and is still empty while the sink exists.
TEST(FLImport_MessageHandler, GathersEachTextOnceAndShowsThemTogether)
{
    UI_MessageLog shown;
    {
        FLImport_MessageHandler sink;
        using T = UT_MessageHandler;
        EXPECT_EQ(sink.HandleMessage(T::Warning, UT_String("t"), UT_String("one"), {}, {}, {}), 1);
        EXPECT_EQ(sink.HandleMessage(T::Error, UT_String("u"), UT_String("two"), {}, {}, {}), 1);
        // Repeats are recognised by the text alone. The title differs from the first "one", yet
        // the text is kept once.
        EXPECT_EQ(sink.HandleMessage(T::Warning, {}, UT_String("one"), {}, {}, {}), 1);
        // A question is answered "no" at once and kept out.
        EXPECT_EQ(
            sink.HandleMessage(T::Warning, {}, UT_String("ask?"), UT_String("Yes"), UT_String("No"), {}), 0);
        // GetMessages appends to the string it is given, one line per text, so the prefix must
        // survive.
        UT_String all("before:");
        EXPECT_TRUE(sink.GetMessages(all));
        EXPECT_EQ(all, UT_String("before:one\ntwo\n"));
        EXPECT_TRUE(shown.texts.isEmpty());
    }
    EXPECT_EQ(shown.texts, QStringList{"one\ntwo\n"});

    // Nothing collected: nothing shown.
    shown.texts.clear();
    {
        FLImport_MessageHandler quiet;
        UT_String none;
        EXPECT_FALSE(quiet.GetMessages(none));
    }
    EXPECT_TRUE(shown.texts.isEmpty());
}

TEST_F(FL_FlashImportTest, ReportListsUnsupportedKindsOnceInTheOrderMet)
{
    // A button, an action, a second button and a frame label.
    FL_SwfBuilder swf;
    // Tags 7 and 34 are two button definitions that share one report line, so four tags give two
    // lines below the heading. The label adds none.
    swf.Tag(7, {1, 0, 0, 0}).Tag(12, {0}).Tag(34, {2, 0, 0, 0, 0}).Tag(43, {'a', 0}).ShowFrame();
    auto bytes = swf.Movie();
    FL_FlashImport import(UT_String("Walk"), *scene, nullptr);
    // ReadMovie hands over a movie the caller must delete. With bytes given, the empty file spec
    // plays no part.
    std::unique_ptr<flaMovie> movie(
        import.ReadMovie(PL_FileSpec(), bytes.data(), static_cast<unsigned>(bytes.size())));
    ASSERT_TRUE(movie);
    EXPECT_EQ(FL_FlashImport::BuildReport(*movie).ToQString(), Text("IDS_FL_IMPORT_UNSUPPORTED") + "\n" +
                                                                   Text("IDS_FL_BUTTON_UNSUP") + "\n" +
                                                                   Text("IDS_FL_ACTION_UNSUP") + "\n");

    // Kinds without a line of their own (a frame label, a freed character)
    // make no report at all.
    FL_SwfBuilder label;
    label.Tag(43, {'a', 0}).Tag(3, {1, 0}).ShowFrame();
    bytes = label.Movie();
    movie.reset(import.ReadMovie(PL_FileSpec(), bytes.data(), static_cast<unsigned>(bytes.size())));
    ASSERT_TRUE(movie);
    // Both tags are recorded as unsupported, so the empty report below comes from BuildReport
    // leaving them out, not from the reader missing them.
    EXPECT_EQ(movie->GetUnsupported().GetUnsupportedElementCount(), 2);
    EXPECT_TRUE(FL_FlashImport::BuildReport(*movie).empty());

    FL_SwfBuilder plain;
    plain.ShowFrame();
    bytes = plain.Movie();
    movie.reset(import.ReadMovie(PL_FileSpec(), bytes.data(), static_cast<unsigned>(bytes.size())));
    ASSERT_TRUE(movie);
    EXPECT_TRUE(FL_FlashImport::BuildReport(*movie).empty());
    // Every listed kind has its own text in the table.
    for (const char* id : {"IDS_FL_FONT_UNSUP", "IDS_FL_LOSSLESS_UNSUP", "IDS_FL_DEFINEMORPHSHAPE2_UNSUP"})
        EXPECT_NE(Text(id), QString(id));
}

TEST_F(FL_FlashImportTest, ReadingAndTheRunShareTheProgress)
{
    FL_SwfBuilder swf;
    for (int i = 0; i < 4; ++i)
        swf.ShowFrame();
    auto bytes = swf.Movie();
    FL_FlashImport import(UT_String("Walk"), *scene, &progress);
    std::unique_ptr<flaMovie> movie(
        import.ReadMovie(PL_FileSpec(), bytes.data(), static_cast<unsigned>(bytes.size())));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->GetFrameCount(), 4);
    EXPECT_EQ(progress.range, (std::vector<unsigned>{0, 1000}));
    ASSERT_FALSE(progress.positions.empty());
    // Reading may use only the first 800 of the 1000 steps. The rest belongs to BuildLevels.
    for (unsigned p : progress.positions)
        EXPECT_LE(p, 800u);
    progress.positions.clear();
    std::vector<DopeSheetLevelId> levels;
    std::vector<CM_ColorId_t> palettes, colours;
    // Filled beforehand, so that the empty report below proves BuildLevels clears old text.
    UT_String report("old");
    EXPECT_TRUE(import.BuildLevels(*movie, levels, palettes, colours, report));
    // The four frames share the last 200 steps, 50 each, and the position is set at the start of a
    // frame: 800 + 3 * 50 = 950 is the last.
    EXPECT_EQ(progress.positions, (std::vector<unsigned>{800, 850, 900, 950}));
    EXPECT_TRUE(report.empty());

    // A header that counts no frames (ffmpeg's muxer writes one) loses none.
    FL_SwfBuilder uncounted;
    uncounted.ShowFrame().ShowFrame().ShowFrame().HeaderFrames(0);
    auto more = uncounted.Movie();
    std::unique_ptr<flaMovie> grown(
        import.ReadMovie(PL_FileSpec(), more.data(), static_cast<unsigned>(more.size())));
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->GetFrameCount(), 3);
    // A count that was given holds.
    FL_SwfBuilder counted;
    // Three frames are shown but the header says 2, so the movie keeps 2. Only a count of zero
    // lets the frames found decide.
    counted.ShowFrame().ShowFrame().ShowFrame().HeaderFrames(2);
    more = counted.Movie();
    grown.reset(import.ReadMovie(PL_FileSpec(), more.data(), static_cast<unsigned>(more.size())));
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->GetFrameCount(), 2);

    // Reading from a file gives the same movie.
    QTemporaryDir dir;
    const QString path = dir.filePath("Walk.swf");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ReadMovie opens it.
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A null buffer of size 0 makes ReadMovie take the file instead.
    movie.reset(import.ReadMovie(PL_FileSpec(UT_String(path)), nullptr, 0));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->GetFrameCount(), 4);
}

TEST_F(FL_FlashImportTest, UnreadableMoviesAreRefusedAndChangeNothing)
{
    UI_MessageLog shown;
    const auto before = LevelNames();
    // The signature is right, but the header claims a length of 200 bytes and only 11 are there.
    std::vector<unsigned char> junk = {'F', 'W', 'S', 6, 200, 0, 0, 0, 1, 2, 3};
    {
        FL_FlashImportCommand command(reinterpret_cast<char*>(junk.data()), static_cast<int>(junk.size()),
                                      UT_String("Junk"), *scene, project, progress);
        EXPECT_EQ(command.Execute(), nullptr);
    }
    EXPECT_EQ(shown.texts, QStringList{Text("IDS_FL_INVALID_FLASH_MOVIE")});
    // No bytes at all, and a negative size.
    shown.texts.clear();
    // Each failed command gives its own message, hence two. The negative size must be refused
    // before it is turned into an unsigned length.
    for (int size : {0, -5}) {
        FL_FlashImportCommand command(nullptr, size, UT_String("None"), *scene, project, progress);
        EXPECT_EQ(command.Execute(), nullptr);
    }
    EXPECT_EQ(shown.texts.size(), 2);
    // From a file with messages off: quiet.
    shown.texts.clear();
    // The last argument turns messages off. The failure then shows only in the null result.
    FL_FlashImportCommand missing(PL_FileSpec(UT_String("/nonexistent/None.swf")), UT_String("None"), *scene,
                                  project, progress, false);
    EXPECT_EQ(missing.Execute(), nullptr);
    EXPECT_TRUE(shown.texts.isEmpty());
    EXPECT_EQ(LevelNames(), before);

    FL_FlashImport import(UT_String("Junk"), *scene, nullptr);
    EXPECT_FALSE(
        import.ImportFromBuffer(reinterpret_cast<char*>(junk.data()), static_cast<unsigned>(junk.size())));
    EXPECT_FALSE(import.ImportFromBuffer(nullptr, 0));
}

TEST_F(FL_FlashImportTest, AMovieGivingNoElementShowsNoReport)
{
    UI_MessageLog shown;
    FL_SwfBuilder swf;
    // A lone button would fill a report line, but as nothing was imported there is no undo record
    // and the report is withheld.
    swf.Tag(7, {1, 0, 0, 0}).ShowFrame();
    auto bytes = swf.Movie();
    const auto before = LevelNames();
    FL_FlashImportCommand command(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                  UT_String("Button"), *scene, project, progress);
    EXPECT_EQ(command.Execute(), nullptr);
    EXPECT_TRUE(shown.texts.isEmpty());
    EXPECT_EQ(LevelNames(), before);
}

TEST_F(FL_FlashImportTest, TheUndoRecordRemovesAndRestoresInTurn)
{
    // What an import would have made: an element, a palette of its own and
    // a colour added to a palette that was there before.
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Walk"), scene->GetNextLevelId());
    scene->AddLevel(level);
    const DopeSheetLevelId id = level->GetLevelId();
    CM_PaletteList& list = *scene->GetPalList();
    CM_Palette* older = list.CreateNewPalette(UT_String("Older"), UT_String("Normal"));
    CM_Palette* made = list.CreateNewPalette(UT_String("Walk"), UT_String("Normal"));
    const CM_ColorId_t madeId = made->GetId();
    auto* colour =
        new CM_Color(older->GetCurrentStyleId(), UT_String("c"), CM_Color::kSolid, CM_ColorId_t(), false);
    colour->AddColorMarker(older->GetCurrentStyleId(), CM_GradientData(0.0, CM_Rgba(1, 2, 3, 255), 0));
    older->AddColor(colour);
    // The record and the lookups below work by id, so they still hold while the colour is out of
    // its palette.
    const CM_ColorId_t colourId = colour->m_id;
    const std::size_t palettes = list.GetPaletteCount();
    const auto names = LevelNames();

    // The empty colour id at the end of the list must be passed over without disturbing the
    // others.
    std::unique_ptr<UT_Command> undo(new FL_UndoImport(project, scene->GetDopeSheetId(), {id}, list, {madeId},
                                                       {colourId, CM_ColorId_t()}));
    EXPECT_GT(undo->GetSize(), 0u);
    // Execute returns the opposite record, which the caller owns. The second round matters because
    // it runs a record made by a redo, not the one built by hand above.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<UT_Command> redo(undo->Execute());
        ASSERT_TRUE(redo);
        EXPECT_EQ(LevelNames().size(), names.size() - 1);
        EXPECT_EQ(list.GetPaletteCount(), palettes - 1);
        EXPECT_EQ(list.GetPalette(madeId), nullptr);
        CM_Palette* where = nullptr;
        int position = 0;
        EXPECT_FALSE(list.WhereIsColor(colourId, where, position));
        // The previous undo record is deleted here and the redo at the end of the round, so what
        // was restored must not depend on either staying alive.
        undo.reset(redo->Execute());
        ASSERT_TRUE(undo);
        EXPECT_EQ(LevelNames(), names);
        EXPECT_EQ(list.GetPaletteCount(), palettes);
        EXPECT_NE(list.GetPalette(madeId), nullptr);
        EXPECT_TRUE(list.WhereIsColor(colourId, where, position));
        // The colour has to return to the palette it came from, which was itself never removed.
        EXPECT_EQ(where, list.GetPalette(older->GetId()));
    }

    // Without palettes or colours it removes the elements alone.
    FL_UndoImport elementsOnly(project, scene->GetDopeSheetId(), {id}, list, {}, {});
    std::unique_ptr<UT_Command> back(elementsOnly.Execute());
    ASSERT_TRUE(back);
    EXPECT_EQ(LevelNames().size(), names.size() - 1);
    EXPECT_EQ(list.GetPaletteCount(), palettes);
    // Execute puts the elements back and returns a further undo record. It is not needed, so it is
    // deleted at once, and the elements must outlast it.
    delete back->Execute();
    EXPECT_EQ(LevelNames(), names);
}

} // namespace
