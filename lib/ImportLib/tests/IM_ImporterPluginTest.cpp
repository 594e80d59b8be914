// The importer plug-in host: plug-ins loaded only from their folder and only
// when built for this program, importers found by extension, the dialog
// filter, plug-in files drawn through the factory into cells and new
// elements with their palettes undone with the import, and what could not be
// imported reported.

#include "IM_ImportTestKit.h"

#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_SingleVersionColor.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"
#include "IM_DrawingFactoryImpl.h"
#include "IM_FrameworkImpl.h"
#include "IM_MessageHandlerImpl.h"
#include "IM_PaletteManagerImpl.h"
#include "PR_AnnoyingMessages.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <QDir>

namespace {

// Reports a cancel from the first question on, so an import given it should stop before its first
// file. The pumped counter shows whether the code under test let the progress object pump while
// asking.
class StoppedProgress : public UT_Progress
{
public:
    void SetRange(unsigned, unsigned, unsigned) override {}
    void NextStep() override {}
    bool Cancelled() const override { return true; }
    void SetPos(unsigned) override {}
    void PeekAndPump() override { ++pumped; }
    void SetMsg(const UT_String&) override {}
    int pumped = 0;
};

// Claims "pdf": draws one stroke per file and remembers the paths it got.
class PdfImporter : public SDK_DrawingImporter
{
public:
    // Draws in the order the factory demands: the drawing is opened, then a batch, then a layer is
    // made and the stroke added, and both are closed again in reverse. The line ends at (8, 8), so
    // a case recognises this importer's work by an end point with x = 8.
    int Import(const unsigned short* path, SDK_DrawingFactory* factory) override
    {
        paths.push_back(UT_String(path));
        factory->BeginDrawing();
        factory->beginOperations();
        SDK_LayerID* layer = factory->createLayerAbove(0);
        SDK_Point points[2] = {{0, 0}, {8, 8}};
        // Lists the indices of the points that lie on the curve. With {0, 1} the two points are
        // neighbours, so the stroke is a straight line; {0, 3} would make points 1 and 2 control
        // points.
        const int starts[2] = {0, 1};
        factory->SetCurrentStrokeStyle(4);
        factory->AddStroke(layer, 2, starts, points);
        factory->endOperations();
        factory->EndDrawing(nullptr);
        return 0;
    }
    const char* GetFormatName() override { return "PDF "; }
    int GetExtensionCount() override { return 1; }
    const char* GetExtension(int) override { return "pdf"; }
    std::vector<UT_String> paths;
};

// Expected reports are built from the same string table the importer reads, so rewording a message
// does not break the cases.
UT_String ImString(const char* id)
{
    return UT_LoadString(UT_String(id), "IM_Strings");
}

// Puts the plug-in framework on top of the scene. The framework is a single instance shared by the
// whole test program, so whatever a case registers, reports or leaves pending has to be taken out
// again in TearDown.
class PluginHost : public ImportScene
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the framework is to be given a project that is
        // already initialized and has a scene.
        ImportScene::SetUp();
        framework.SetProject(&project);
    }
    void TearDown() override
    {
        // Importers of plug-ins loaded by a case do not reach the next one.
        while (!framework.GetDrawingImporters().empty())
            framework.UnregisterDrawingImporter(framework.GetDrawingImporters().front());
        // Takes back a palette that a case had the manager create but did not finish importing. It
        // comes before SetProject(nullptr), while the manager still has the project the palette
        // was added to.
        framework.GetPaletteManagerImpl().ResetUndoRedo();
        std::set<SDK_MessageHandler::UnsupportedFeature> seen;
        // Reset hands over the features noted so far, and the set is simply dropped. Without this
        // a warning from one case could turn up in the next one's report.
        framework.GetMessageHandlerImpl().Reset(seen);
        framework.SetProject(nullptr);
        ImportScene::TearDown();
    }
    void LoadTestPlugin()
    {
        // The result counts plug-ins loaded, not importers registered; one plug-in may register
        // several.
        ASSERT_EQ(framework.LoadPluginsFrom(PL_FileSpec(UT_String(CELVANE_TEST_PLUGINS))), 1);
    }
    // Imports at the position in cell, so a case calls At first to choose the frame; SetUp leaves
    // it at 0. The undo mark wraps the whole call, which makes one Undo take back the drawings of
    // all files together with their palettes. The mark is closed on failure too, so the undo stack
    // stays balanced.
    bool ImportFiles(const std::vector<PL_FileSpec>& files, UT_String& report, bool multiLayer = false,
                     UT_Progress* progress = nullptr)
    {
        Undo().OpenUndoMark();
        const bool imported = IM_DrawingFactoryImpl::ImportDrawingsFromList(cell, files, &project, report,
                                                                            multiLayer, progress);
        Undo().CloseUndoMark(UT_String("Import"));
        return imported;
    }
    CM_Palette* PaletteNamed(const char* name) const { return Palettes()->GetPaletteByName(UT_String(name)); }
    // The end point of the first stroke of a drawing.
    static GR_Point2d FirstStrokeEnd(const GR_VectorDrawingObj* drawing)
    {
        // No test stroke ends at (-1, -1), so a missing drawing, layer or stroke shows up as a
        // failed comparison instead of a crash on an empty list.
        if (!drawing || drawing->GetLayerCount() == 0 || drawing->GetLayerAt(0)->GetStrokeCount() == 0)
            return GR_Point2d(-1, -1);
        GR_StrokeData data;
        (*drawing->GetLayerAt(0)->GetStrokes().begin())->GetStrokeData(data);
        return data.m_path.GetToPoint();
    }
    // One page of layers, each one stroke from (0, 0) to (k + 1, k + 1).
    static void DrawLayers(IM_DrawingFactoryImpl& factory, int layers, int first = 0)
    {
        factory.BeginDrawing();
        // The end point tells the layers apart: with layers = 3 and first = 0 they end at 1, 2 and
        // 3, and with layers = 1 and first = 6 the only one ends at 7.
        for (int k = first; k < first + layers; ++k) {
            // The layer is opened outside the batch and closed after it, so each pass hands the
            // factory one complete layer.
            factory.BeginLayer();
            factory.beginOperations();
            SDK_LayerID* layer = factory.createLayerAbove(0);
            SDK_Point points[2] = {{0, 0}, {static_cast<float>(k + 1), static_cast<float>(k + 1)}};
            const int starts[2] = {0, 1};
            factory.SetCurrentStrokeStyle(4);
            EXPECT_TRUE(factory.AddStroke(layer, 2, starts, points));
            factory.endOperations();
            factory.EndLayer(nullptr);
        }
        factory.EndDrawing(nullptr);
    }

    // A reference to the shared instance, not a copy, so its state outlives the fixture.
    IM_FrameworkImpl& framework = IM_FrameworkImpl::GetInstance();
};

TEST_F(PluginHost, without_plugins_only_illustrator_files_are_offered_and_others_are_listed_unsupported)
{
    UT_String filter;
    framework.GetAllDrawingImportersDialogFilter(filter);
    EXPECT_EQ(filter, UT_String("All Supported Types (*.ai);;Illustrator Files (*.ai);;All Files (*)"));
    UT_String report;
    const PL_FileSpec foo = Write("x.foo", "foo");
    EXPECT_FALSE(ImportFiles({foo}, report));
    // Compared in full, so the leading line break, the message, the path and the closing line
    // break are all fixed by this case.
    EXPECT_EQ(report,
              UT_String("\n") + ImString("IDS_IM_UNSUPPORTED_FILE_FORMAT") + foo.GetFilePath() + "\n");
    // A PDF file without a PDF importer is reported too.
    report.clear();
    const PL_FileSpec pdf = Write("doc.pdf", "%PDF-1.4\n");
    EXPECT_FALSE(ImportFiles({pdf}, report));
    EXPECT_NE(report.find(pdf.GetFilePath()), UT_String::npos);
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore);
}

TEST_F(PluginHost, pdf_files_go_to_the_importer_claiming_pdf_whatever_their_name)
{
    PdfImporter pdf;
    framework.RegisterDrawingImporter(&pdf);
    const PL_FileSpec named = Write("doc.pdf", "%PDF-1.4\n1 0 obj\n");
    // Named .ai but starting with a PDF header. The importer has to be chosen by the file's
    // content here, since going by the extension would treat it as an Illustrator file.
    const PL_FileSpec illustrator9 = Write("art9.ai", "%PDF-1.4\n%AI9\n");
    UT_String report;
    ASSERT_TRUE(ImportFiles({named, illustrator9}, report));
    EXPECT_TRUE(report.empty()) << report.utf8();
    // Both files reach the importer under their own paths and in the order of the list; the frames
    // below follow the same order, 0 for the first and 1 for the second.
    EXPECT_EQ(pdf.paths, (std::vector<UT_String>{named.GetFilePath(), illustrator9.GetFilePath()}));
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(element, 0)).x, 8.0);
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(element, 1)).x, 8.0);
    // One undo has to clear both frames, because the two files were imported under a single undo
    // mark.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(element->GetDrawing(0u));
    EXPECT_FALSE(element->GetDrawing(1u));
}

// Fills a folder with one plug-in that loads cleanly, one that loads but throws while starting,
// and three that must be refused. Each file has its own name, so the report can be checked for it.
TEST_F(PluginHost, only_current_plugins_of_the_folder_itself_are_loaded)
{
    QTemporaryDir plugins;
    const QString built =
        QDir(QStringLiteral(CELVANE_TEST_PLUGINS)).filePath(QStringLiteral("TestImporter.so"));
    ASSERT_TRUE(QFile::copy(built, plugins.filePath(QStringLiteral("Good.so"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CELVANE_TEST_PLUGINS "-stale/StaleImporter.so"),
                            plugins.filePath(QStringLiteral("Stale.so"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CELVANE_TEST_PLUGINS "-stale/ThrowingImporter.so"),
                            plugins.filePath(QStringLiteral("Throwing.so"))));
    // A link to a good plug-in that lies outside the folder. The target would load under its own
    // path, so a refusal shows that the place of the real file counts and not just the name found
    // in the folder.
    ASSERT_TRUE(QFile::link(built, plugins.filePath(QStringLiteral("Outside.so"))));
    QFile junk(plugins.filePath(QStringLiteral("Junk.so")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared object");
    junk.close();
    UT_String report;
    // The one that throws while starting is caught and told; what it
    // registered before stays with it loaded.
    EXPECT_EQ(framework.LoadPluginsFrom(PL_FileSpec(UT_String(plugins.path())), &report), 2);
    // Throwing.so is among the names although it counts as loaded: of the five files, two are
    // loaded and four are reported. Its longer text makes sure that the failed start is what was
    // told.
    for (const char* refused : {"Junk.so", "Outside.so", "Stale.so", "Throwing.so: cannot start"})
        EXPECT_NE(report.find(UT_String(refused)), UT_String::npos) << refused;
    EXPECT_EQ(report.find(u"Good.so"), UT_String::npos);
    ASSERT_EQ(framework.GetDrawingImporters().size(), 3u);
    // The last importer is the one Throwing.so registered before it threw. Taking it out leaves
    // the two of Good.so at indices 0 and 1, which the checks below rely on.
    framework.UnregisterDrawingImporter(framework.GetDrawingImporters().back());
    // Registered twice, kept once; Good.so comes before Throwing.so.
    ASSERT_EQ(framework.GetDrawingImporters().size(), 2u);

    UT_String filter;
    framework.GetAllDrawingImportersDialogFilter(filter);
    // The .ai extension is claimed by the built-in Illustrator entry and by the test plug-in. It
    // shows in both of their entries but only once, at the end, in the list of all supported
    // types.
    EXPECT_EQ(filter, UT_String("All Supported Types (*.tdr *.tdx *.ai);;Illustrator Files (*.ai);;"
                                "Test Drawings (*.tdr *.ai);;Broken (*.tdx);;All Files (*)"));
    std::map<std::string, std::set<std::string>> formats;
    EXPECT_TRUE(framework.GetAllDrawingImportersDialogFilter(formats));
    // The map keeps the plug-in's format name with its trailing blank, so the key needs the blank
    // as well.
    EXPECT_EQ(formats["Test Drawings "], (std::set<std::string>{"ai", "tdr"}));
    // The upper-case extension must find the importer that claims "tdr", so the match ignores
    // case.
    EXPECT_EQ(framework.GetDrawingImporterFor(PL_FileSpec(UT_String("/x/DRAWING.TDR"))),
              framework.GetDrawingImporters()[0]);
    EXPECT_EQ(framework.GetDrawingImporterFor(PL_FileSpec(UT_String("/x/a.tdx"))),
              framework.GetDrawingImporters()[1]);
    EXPECT_FALSE(framework.GetDrawingImporterFor(PL_FileSpec(UT_String("/x/a.png"))));
}

TEST_F(PluginHost, plugin_pages_fill_consecutive_frames_and_undo_with_their_palette)
{
    LoadTestPlugin();
    At(10);
    // Three pages, of which the third has no stroke. From frame 10 they fall on 10, 11 and 12, and
    // the last one shows what an empty page does.
    const PL_FileSpec file = Write("pages.tdr", "page\nstroke 0 0 10 10\npage\nstroke 0 0 5 5\npage\n");
    UT_String report;
    ASSERT_TRUE(ImportFiles({file}, report));
    EXPECT_TRUE(report.empty()) << report.utf8();
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(element, 10)).x, 10.0);
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(element, 11)).x, 5.0);
    // A page whose drawing ended empty leaves its frame empty.
    EXPECT_FALSE(element->GetDrawing(12u));
    CM_Palette* palette = PaletteNamed("Test Import");
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->GetCount(), 2u);
    const auto* gradient = dynamic_cast<const CM_Color*>(palette->GetEntries().back());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->GetColorType(), CM_Color::kLinearGradient);
    EXPECT_EQ(gradient->Size(palette->GetCurrentStyleId()), 8u);
    GR_StrokeData data;
    (*DrawingAt(element, 10)->GetLayerAt(0)->GetStrokes().begin())->GetStrokeData(data);
    // The stroke refers to the palette's entry by its id, so the imported palette and the drawing
    // belong together and have to be undone together.
    EXPECT_EQ(data.m_lineStyle.GetColorID(), palette->GetEntries().front()->m_id);

    // Into the palette that exists now: its red is found again, the gradient added.
    At(20);
    ASSERT_TRUE(ImportFiles({file}, report));
    // The same pointer as before means the second import reused the palette of that name instead
    // of creating another beside it.
    EXPECT_EQ(PaletteNamed("Test Import"), palette);
    EXPECT_EQ(palette->GetCount(), 3u);
    // The second import only added to an existing palette, so undoing it brings the count from 3
    // back to 2 and keeps the palette. The next undo reverts the first import, which created the
    // palette, and removes it altogether.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(palette->GetCount(), 2u);
    EXPECT_FALSE(element->GetDrawing(20u));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(PaletteNamed("Test Import"));
    EXPECT_FALSE(element->GetDrawing(10u));
    EXPECT_FALSE(element->GetDrawing(11u));
}

TEST_F(PluginHost, failures_features_and_long_paths_are_reported_and_silenced_features_are_not)
{
    LoadTestPlugin();
    const PL_FileSpec broken = Write("bad.tdx", "x");
    const PL_FileSpec failing = Write("fail.tdr", "fail\npage\nstroke 0 0 3 3\n");
    const PL_FileSpec dashed = Write("dash.tdr", "dash\npage\nstroke 0 0 4 4\n");
    // This path is 1107 characters long and no file is written for it. Its extension is one the
    // plug-in claims, so it gets past the search for an importer and has to be turned down for
    // itself.
    const PL_FileSpec deep(UT_String("/") + UT_String(1100, u'a') + UT_String("/x.tdr"));
    UT_String report;
    // The import counts as a success although two of the four files give nothing, because the
    // other two did produce drawings. What went wrong is told only through the report.
    ASSERT_TRUE(ImportFiles({broken, failing, dashed, deep}, report));
    EXPECT_NE(report.find(u"broken"), UT_String::npos) << report.utf8();
    EXPECT_NE(report.find(dashed.GetFilePath() + ":\n" + ImString("IDS_IM_UNSUPPORTED_FEATURE") +
                          ImString("IDS_IM_UNSUPPORTED_FEATURE_LINE_DASH") + "\n"),
              UT_String::npos);
    EXPECT_NE(report.find(UT_String(1100, u'a')), UT_String::npos);
    // The failing file still gives what it drew; the broken one and the long path nothing.
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(element, 0)).x, 3.0);
    // The broken file comes first in the list but takes up no frame: fail.tdr lands on 0, dash.tdr
    // on 1, and frame 2 stays empty.
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(element, 1)).x, 4.0);
    EXPECT_FALSE(element->GetDrawing(2u));

    // A feature's warning is silenced by the id of its string. The setting belongs to the program
    // and not to this fixture, so it has to be undone before the case ends.
    UT_DontShowThisAnnoyingMessageAgain("IDS_IM_UNSUPPORTED_FEATURE_LINE_DASH");
    report.clear();
    At(5);
    // EXPECT rather than ASSERT, so a failure here still reaches the next line, which turns the
    // messages on again. The report is checked only after that for the same reason.
    EXPECT_TRUE(ImportFiles({dashed}, report));
    ShowMeAllAnnoyingMessageAgain();
    EXPECT_TRUE(report.empty()) << report.utf8();
}

TEST_F(PluginHost, a_cancelled_import_imports_and_lists_no_plugin_file)
{
    LoadTestPlugin();
    StoppedProgress progress;
    UT_String report;
    // The second file has an extension nobody claims and would normally be listed as unsupported.
    // After a cancel the report stays empty, so files that were not reached are not blamed.
    EXPECT_FALSE(ImportFiles({Write("a.tdr", "page\nstroke 0 0 1 1\n"), Write("b.foo", "")}, report, false,
                             &progress));
    EXPECT_TRUE(report.empty());
    EXPECT_FALSE(element->GetDrawing(0u));
    EXPECT_EQ(Palettes()->GetPaletteCount(), palettesBefore);
}

TEST_F(PluginHost, layers_become_elements_of_their_own_named_by_page_and_layer)
{
    {
        // With true each layer becomes a drawing for an element of its own; the other cases of the
        // factory pass false.
        IM_DrawingFactoryImpl factory(true, nullptr);
        DrawLayers(factory, 3);
        At(4);
        // The iterator is moved on past the inserted pages. One page at frame 4 leaves it at 5,
        // however many layers the page had.
        IM_DrawingFactoryImpl::InsertDrawings(&project, cell, factory.GetPages());
        factory.ForgetPages();
    }
    // The element takes the layer ended last; the others get new elements.
    ASSERT_TRUE(Element("E (1)"));
    // The original element is renamed and reused, not replaced. Numbering runs from the layer
    // ended last to the first, so \"E (1)\" has the line to 3, \"E (2)\" to 2 and \"E (3)\" to 1.
    EXPECT_EQ(Element("E (1)"), element);
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(Element("E (1)"), 4)).x, 3.0);
    ASSERT_TRUE(Element("E (2)"));
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(Element("E (2)"), 4)).x, 2.0);
    ASSERT_TRUE(Element("E (3)"));
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(Element("E (3)"), 4)).x, 1.0);
    EXPECT_EQ(cell.GetCurrentFrame(), 5);

    {
        IM_DrawingFactoryImpl factory(true, nullptr);
        DrawLayers(factory, 1, 0);
        // A second page in the same factory, whose only layer ends at 7 where the first page's
        // ends at 1. The two land on frames 8 and 9, each in an element of its own, and the names
        // carry the page number to keep them apart.
        DrawLayers(factory, 1, 6);
        At(8);
        IM_DrawingFactoryImpl::InsertDrawings(&project, cell, factory.GetPages());
        factory.ForgetPages();
    }
    ASSERT_TRUE(Element("E (1) (p.1)"));
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(Element("E (1) (p.1)"), 8)).x, 1.0);
    ASSERT_TRUE(Element("E (1) (p.2)"));
    EXPECT_EQ(FirstStrokeEnd(DrawingAt(Element("E (1) (p.2)"), 9)).x, 7.0);
    EXPECT_EQ(cell.GetCurrentFrame(), 10);
}

TEST_F(PluginHost, the_factory_refuses_calls_out_of_order_and_builds_paths_as_told)
{
    IM_DrawingFactoryImpl factory(false, nullptr);
    const int starts[2] = {0, 3};
    SDK_Point points[4] = {{0, 0}, {1, 2}, {3, 4}, {5, 5}};
    // Nothing has been begun yet, so each call must answer with null or an empty box. Ending a
    // drawing that was not begun must not leave one behind either.
    EXPECT_FALSE(factory.createLayerAbove(0));
    EXPECT_FALSE(factory.AddStroke(nullptr, 2, starts, points));
    EXPECT_TRUE(factory.getModelBox().empty);
    factory.EndDrawing(nullptr);
    EXPECT_FALSE(factory.HasDrawings());

    factory.BeginDrawing();
    SDK_LayerID* layer = factory.createLayerAbove(GR_Layer::Brush);
    EXPECT_EQ(factory.getLayerType(layer), static_cast<int>(GR_Layer::Brush));
    EXPECT_EQ(factory.getNumLayer(), 1);
    EXPECT_EQ(factory.getDrawingLayer(0), layer);
    EXPECT_FALSE(factory.getDrawingLayer(1));
    EXPECT_FALSE(factory.AddStroke(layer, 2, starts, points)) << "no batch open";
    factory.beginOperations();
    // A stroke needs at least two points on the curve, so a count of 1 is refused even inside an
    // open batch.
    EXPECT_FALSE(factory.AddStroke(layer, 1, starts, points));
    factory.SetCurrentStrokeStyle(4);
    // The style set by the call before has to survive this one: the line type is still ThickLine
    // after the 7.
    factory.SetCurrentStrokeStyle(7);
    EXPECT_EQ(factory.GetCurrentStrokeData().m_lineStyle.GetLineType(), GR_LineStyle::ThickLine);
    factory.SetCurrentStrokeWidth(3.0f);
    SDK_StrokeID* stroke = factory.AddStroke(layer, 2, starts, points);
    ASSERT_TRUE(stroke);
    // The factory's current stroke data still holds the path after AddStroke. The indices {0, 3}
    // put points 0 and 3 on the curve and make 1 and 2 the control points of a single cubic
    // segment.
    const GR_BezierPath2d& path = factory.GetCurrentStrokeData().m_path;
    ASSERT_EQ(path.GetNumPoints(), 4u);
    EXPECT_TRUE(path.IsOnCurve(0));
    EXPECT_FALSE(path.IsOnCurve(1));
    EXPECT_FALSE(path.IsOnCurve(2));
    EXPECT_TRUE(path.IsOnCurve(3));
    EXPECT_FALSE(factory.copyStroke(layer, nullptr));
    EXPECT_FALSE(factory.copyStroke(nullptr, stroke));
    SDK_ShaderID* eraser = factory.createEraser();
    factory.setCurrentShader(SDK_DrawingFactory::kSide1, eraser);
    EXPECT_EQ(factory.getCurrentColor(SDK_DrawingFactory::kSide1), eraser);
    // The handle a plug-in gets is the colour object's own address under another type, which is
    // why it can be cast back. The id is the one the palette list reserves for the eraser.
    EXPECT_EQ(reinterpret_cast<GR_Color*>(eraser)->GetColorID(), CM_PaletteList::kEraserColorId);
    factory.endOperations();
    EXPECT_EQ(factory.getFirstStroke(layer), stroke);
    EXPECT_FALSE(factory.getNextStroke(layer, stroke));
    EXPECT_FALSE(factory.getModelBox().empty);

    factory.clearStrokeData();
    factory.AppendPoint({1, 1}, true);
    factory.AppendPoint({4, 1}, true);
    factory.AppendPoint({1, 1}, true);
    // closePath answers whether there was anything to close. Three points ending where they began
    // give false, a single point gives false, and (1, 1) followed by (2, 2) gives true.
    EXPECT_FALSE(factory.closePath()) << "first and last points coincide";
    factory.clearStrokeData();
    factory.AppendPoint({1, 1}, true);
    EXPECT_FALSE(factory.closePath());
    factory.AppendPoint({2, 2}, true);
    EXPECT_TRUE(factory.closePath());
    factory.EndDrawing(nullptr);
    EXPECT_TRUE(factory.HasDrawings());
    StoppedProgress progress;
    IM_DrawingFactoryImpl cancelled(false, &progress);
    EXPECT_TRUE(cancelled.CancelImport());
    // Asking once whether to cancel pumps the progress object exactly once. The factory built
    // without a progress object has nobody to ask and answers false.
    EXPECT_EQ(progress.pumped, 1);
    EXPECT_FALSE(factory.CancelImport());
}

TEST_F(PluginHost, the_palette_manager_finds_palettes_colours_and_gradients_again)
{
    IM_PaletteManagerImpl& palettes = framework.GetPaletteManagerImpl();
    CM_Palette* mine = Palettes()->CreateNewPalette(UT_String("Mine"), UT_String("Default"));
    const CM_StyleId style = mine->GetCurrentStyleId();
    auto* red = new CM_Color(style, UT_String("red"), CM_Color::kSolid, CM_ColorId_t(), false);
    red->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
    auto* ramp = new CM_Color(style, UT_String("ramp"), CM_Color::kLinearGradient, CM_ColorId_t(), false);
    ramp->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(0, 255, 0, 255), 0));
    // The gradient goes in ahead of the solid colour and starts with pure green, so a search for
    // green that looked only at the first marker would stop at it.
    mine->AddColor(ramp);
    mine->AddColor(red);
    const std::size_t undoBefore = Undo().GetUndoCount();

    SDK_Palette* found = palettes.FindOrAddPalette("Mine");
    EXPECT_EQ(IM_PaletteManagerImpl::ToPalette(found), mine);
    // Finding a palette that is already there changes nothing, so it must not add an undo step.
    EXPECT_EQ(Undo().GetUndoCount(), undoBefore);
    EXPECT_EQ(IM_PaletteManagerImpl::ToColor(palettes.FindOrAddColor(found, SDK_RGBA{255, 0, 0, 255})), red);
    // A gradient whose first colour matches is never taken for a solid colour.
    SDK_ColorID* green = palettes.FindOrAddColor(found, SDK_RGBA{0, 255, 0, 255});
    EXPECT_NE(IM_PaletteManagerImpl::ToColor(green), ramp);
    // The first request for green added a solid colour and one undo step. The second must return
    // the same handle and leave the step count alone.
    EXPECT_EQ(palettes.FindOrAddColor(found, SDK_RGBA{0, 255, 0, 255}), green);
    EXPECT_EQ(Undo().GetUndoCount(), undoBefore + 1);

    SDK_Gradient gradient{};
    gradient.type = 0;
    gradient.stopCount = 2;
    gradient.colors[1] = SDK_RGBA{255, 255, 255, 255};
    gradient.positions[1] = 1.0f;
    SDK_GradientID* first = palettes.FindOrAddGradient(found, gradient);
    EXPECT_EQ(palettes.FindOrAddGradient(found, gradient), first);
    // Only the position of the second stop changes, from 1.0 to 0.5. That is enough to make it
    // another gradient, so positions are compared as well as colours.
    gradient.positions[1] = 0.5f;
    EXPECT_NE(palettes.FindOrAddGradient(found, gradient), first);
    EXPECT_EQ(dynamic_cast<const CM_Color*>(IM_PaletteManagerImpl::ToColor(first))->GetColorType(),
              CM_Color::kCircularGradient);
    const SDK_RGBA pixels[4] = {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}};
    EXPECT_TRUE(palettes.AddTexture(found, 2, 2, pixels, true));
    EXPECT_FALSE(palettes.AddTexture(found, -1, 2, pixels, true));
    EXPECT_EQ(mine->GetCount(), 6u);

    SDK_Palette* fresh = palettes.FindOrAddPalette("Fresh");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(PaletteNamed("Fresh"));
    // A palette the manager created itself is removed again by the reset, unlike \"Mine\", which
    // existed before. The handle to it is then refused, so the manager must check a handle against
    // the palettes it still has.
    palettes.ResetUndoRedo();
    EXPECT_FALSE(PaletteNamed("Fresh"));
    EXPECT_FALSE(palettes.FindOrAddColor(fresh, SDK_RGBA{1, 1, 1, 1})) << "a handle of a palette gone";

    // Undo takes the additions to the existing palette back.
    while (Undo().GetUndoCount() > undoBefore)
        ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(mine->GetCount(), 3u);
}

// Needs neither scene nor project, so it is a plain TEST working on message handlers of its own.
TEST(PluginMessages, features_come_in_order_once_and_questions_are_answered_unseen)
{
    IM_MessageHandlerImpl messages;
    // Noted out of order and with text twice on purpose. The report has to name text first and
    // other second, each once, whatever the order of the calls.
    messages.HandleUnsupportedFeatureWarning(SDK_MessageHandler::kOther);
    messages.HandleUnsupportedFeatureWarning(SDK_MessageHandler::kText);
    messages.HandleUnsupportedFeatureWarning(SDK_MessageHandler::kText);
    // A value outside the known features is dropped: it adds no line to the report, and the set
    // handed over by Reset has two entries, not three.
    messages.HandleUnsupportedFeatureWarning(static_cast<SDK_MessageHandler::UnsupportedFeature>(9));
    const unsigned short hello[] = {'h', 'i', 0};
    messages.HandleMessage(3, hello);
    UT_String report;
    messages.GetReport(report);
    EXPECT_EQ(report, ImString("IDS_IM_UNSUPPORTED_FEATURE") + ImString("IDS_IM_UNSUPPORTED_FEATURE_TEXT") +
                          ImString("IDS_IM_UNSUPPORTED_FEATURE_OTHER") + "\n");
    std::set<SDK_MessageHandler::UnsupportedFeature> seen;
    messages.Reset(seen);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(messages.GetMessageCount(), 0u);
    // The string still holds the earlier report, so finding it empty afterwards shows that
    // GetReport replaces the contents rather than appending to them.
    messages.GetReport(report);
    EXPECT_TRUE(report.empty());

    Import_MessageHandler collector;
    // With a button text such as \"Yes\" the message is a question. It is answered with 0 at once
    // and not collected, which is why \"a\" is absent from the text at the end.
    EXPECT_EQ(collector.HandleMessage(UT_MessageHandler::Warning, UT_String(), UT_String("a"),
                                      UT_String("Yes"), UT_String(), UT_String()),
              0);
    EXPECT_EQ(collector.HandleMessage(UT_MessageHandler::Warning, UT_String(), UT_String("b"), UT_String(),
                                      UT_String(), UT_String()),
              1);
    // The same plain message again. It is kept once, so the collected text is a single \"b\" line.
    collector.HandleMessage(UT_MessageHandler::Warning, UT_String(), UT_String("b"), UT_String(), UT_String(),
                            UT_String());
    UT_String out;
    EXPECT_TRUE(collector.GetMessages(out));
    EXPECT_EQ(out, UT_String("b\n"));
}

} // namespace
