// The PDF of one drawing, checked by qpdf and rendered by pdftoppm beside
// our own render of the same drawing through the camera, and the refusals
// of the PDF command.

#include "PDFExport.h"

#include "AS_CellIteratorObservable.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SceneExportIterator.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "EX_Export.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorStroke.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "PDF_Framework.h"
#include "PR_TestStore.h"
#include "SR_BitMapRenderer.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"
#include "VectorModelTestUtil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace extest;

namespace {

// The image on white, as a page is seen.
QImage OnWhite(const QImage& image)
{
    // RGB32 has no alpha, so whatever is transparent in the source ends up as the white
    // underneath. Without this, an image with a clear ground could not be compared with a page on
    // white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// While it lives, answers every file dialog that shows, however it was
// opened (the active modal window or any visible top-level one): with the
// path, or cancelled when there is none. It answers again on every tick until
// the dialog has gone, since a dialog still reading its folder may let an
// early answer pass; any other window still open after the time limit is
// closed, so that nothing waits for ever.
class FileDialogAnswer
{
public:
    // Must exist before the call that opens the dialog, since that call blocks and only the timer
    // still runs inside it. The timer is a member, so polling ends with the object.
    explicit FileDialogAnswer(QString path) : m_path(std::move(path))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(20);
    }
    // The dialogs answered.
    int Answered() const { return m_answered; }
    // True once a modal window other than a file dialog had to be closed at the time limit.
    bool TimedOut() const { return m_timedOut; }

private:
    void Answer()
    {
        QList<QWidget*> windows = QApplication::topLevelWidgets();
        // The modal window goes to the front so that it is tried first. It may then be in the list
        // twice, which does no harm, as the loop returns after one answer.
        if (QWidget* modal = QApplication::activeModalWidget())
            windows.prepend(modal);
        for (QWidget* window : windows) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            // Counts attempts: a dialog that needs three ticks to close adds 3. Callers can
            // therefore test for 0 or for at least 1, but not for an exact number.
            ++m_answered;
            // An empty path is the request to cancel.
            if (m_path.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typing into the name field hands over the path as it is, with no need for the file
            // to exist. A dialog without that field gets the path through selectFile.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(m_path);
            else
                dialog->selectFile(m_path);
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
        // Reached only when no file dialog is visible. The clock runs from construction, not from
        // when the window opened, so the limit covers the whole life of this object.
        if (m_clock.elapsed() > kLimitMs)
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_timedOut = true;
                modal->close();
            }
    }

    static constexpr qint64 kLimitMs = 30000;
    // Empty means that dialogs are cancelled.
    const QString m_path;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_answered = 0;
    bool m_timedOut = false;
};

// Gives each test a temporary folder and a test project, and the steps that every direct export
// needs. The tests of the command go through EX_Export instead and choose the cell with SelectArt.
class PdfExportTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // Comes before any export; if it fails, the ASSERT ends the set-up and the test body does
        // not run.
        ASSERT_TRUE(PDF_Framework::initFramework(nullptr));
    }
    bool Export(GR_VectorDrawingObj* drawing, const QString& file, PDFExport& pdf)
    {
        // Contours carry only colour ids, so the exporter needs the project's palettes to turn
        // them into colours.
        pdf.setPaletteList(m_test.project.GetMainPaletteList());
        pdf.setSceneId(m_test.first->GetDopeSheetId());
        // The 12.0 sets the page width: 12 inches of 72 points are the 864 points expected
        // throughout. OnPage uses the same 12, so the two must change together.
        return pdf.ExportKDX(drawing, file, 12.0);
    }
    GR_VectorDrawingObj* FirstDrawing() const
    {
        // Null if the first cell's object is not a vector drawing. The drawing still belongs to
        // the project, so callers must not delete it.
        return dynamic_cast<GR_VectorDrawingObj*>(m_test.firstLevel->GetDrawing(0u)->GetDrawingObj());
    }
    // Makes the first scene's drawing element current at frame.
    void SelectArt(int frame)
    {
        // The iterator wants a column of the timeline, not a level id, so the id is translated
        // first.
        const AS_COVisIdx art = m_test.first->GetSPCompositionOrder()->GetVisIdxFromLevelId(
            AS_COVisIdx::eTimeline, m_test.firstLevel->GetLevelId());
        // This position is global and outlasts the test, so every test of the command sets its own
        // before calling it.
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, art);
    }

    QTemporaryDir m_folder;
    TestProject m_test{12, 864, 648};
};

TEST_F(PdfExportTest, the_page_holds_the_field_and_grows_by_what_lies_beyond_its_left)
{
    struct Case
    {
        double x;
        double size;
        const char* pageBox;
    };
    // The field is 5000 units wide on 864 points, or 0.1728 points a unit, and runs from -2500 to
    // 2500. The second square is centred on -2000 with a size of 2000, so it reaches -3000, 500
    // units too far. That adds 86.4 points: 950.4, written as 950. The height stays as it is.
    for (const Case& c : {Case{0.0, 1000.0, "[0 0 864 648]"}, Case{-2000.0, 2000.0, "[0 0 950 648]"}}) {
        SCOPED_TRACE(c.pageBox);
        const std::unique_ptr<GR_VectorDrawingObj> drawing(SquareDrawing(c.x, kFrameRed, c.size));
        PDFExport pdf;
        const QString file = m_folder.filePath("box.pdf");
        ASSERT_TRUE(Export(drawing.get(), file, pdf));
        EXPECT_EQ(pdf.GetPageBox(), c.pageBox);
        // qpdf reads the file's structure and exits with 0 only if it finds nothing wrong.
        const ToolRun check = RunTool(EX_QPDF, {"--check", file});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    }
}

TEST_F(PdfExportTest, pdftoppm_renders_the_page_like_our_camera_render_of_the_drawing)
{
    const QString file = m_folder.filePath("drawing.pdf");
    PDFExport pdf;
    ASSERT_TRUE(Export(FirstDrawing(), file, pdf));
    const ToolRun check = RunTool(EX_QPDF, {"--check", file});
    ASSERT_EQ(check.exitCode, 0) << check.out.toStdString();
    // At 72 dpi one point becomes one pixel, so the page must come out at 864 x 648. With
    // -singlefile no page number is added to the name, and the result is page.png.
    const ToolRun render =
        RunTool(EX_PDFTOPPM, {"-r", "72", "-png", "-singlefile", file, m_folder.filePath("page")});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage page(m_folder.filePath("page.png"));
    // Checked first, because counting differing pixels means nothing between images of two sizes.
    ASSERT_EQ(page.size(), QSize(864, 648));

    MMX_QuickTimeCanvas canvas;
    ASSERT_TRUE(canvas.Create(864, 648, 32));
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&m_test.project, true, 1, 1);
    MMX_BitmapExporter frames(&renderer, &canvas, scenes, nullptr);
    ASSERT_TRUE(frames.RenderFrame(0));
    const QString own = m_folder.filePath("own.png");
    // Both pictures are flattened on white and saved, since the compare tool works on files.
    ASSERT_TRUE(OnWhite(canvas.GetPixMap()->image).save(own, "PNG"));
    ASSERT_TRUE(OnWhite(page).save(m_folder.filePath("flat.png"), "PNG"));
    // Edges are smoothed apart: colours within 20 %, at most 1 % of the
    // pixels differ beyond that.
    const ToolRun compare = RunTool(
        EX_MAGICK_COMPARE, {"-metric", "AE", "-fuzz", "20%", m_folder.filePath("flat.png"), own, "null:"});
    bool counted = false;
    // The AE metric prints the number of differing pixels on the error stream. It is read as a
    // double because large counts may come in exponent form. The exit code is left unchecked, as
    // compare also returns non-zero for images that merely differ.
    const double differing = compare.err.trimmed().toDouble(&counted);
    ASSERT_TRUE(counted) << compare.err.toStdString();
    // 1 % of 559872 pixels, so up to 5598 may differ.
    EXPECT_LT(differing, 864 * 648 * 0.01);
    // The square is there: red in the middle of the page.
    EXPECT_EQ(page.pixelColor(432, 324), QColor(255, 0, 0));
    // The square is about 173 pixels wide around (432, 324), so this point lies well outside it.
    EXPECT_EQ(page.pixelColor(100, 100), QColor(255, 255, 255));
}

TEST_F(PdfExportTest, a_thick_line_keeps_the_fraction_of_its_width)
{
    // A thick line of 5 units is 0.864 points wide: drawn, not lost to 0.
    const std::unique_ptr<GR_VectorDrawingObj> drawing(SquareDrawing(0.0, kFrameRed));
    GR_Layer* layer = drawing->GetTopLayer();
    ASSERT_NE(layer, nullptr);
    // All strokes get the same style, so the first width found in the file stands for any of them.
    for (GR_VectorStroke* stroke : layer->GetStrokes())
        stroke->SetLineStyle(GR_LineStyle(GR_LineStyle::ThickLine, kFrameBlue, 5.0f));
    PDFExport pdf;
    const QString file = m_folder.filePath("lines.pdf");
    ASSERT_TRUE(Export(drawing.get(), file, pdf));
    // The page content is normally compressed; --qdf writes it out as plain text, and "-" sends it
    // to standard output for the search below.
    const ToolRun qdf = RunTool(EX_QPDF, {"--qdf", "--object-streams=disable", file, "-"});
    ASSERT_EQ(qdf.exitCode, 0);
    // In PDF a number followed by "w" sets the line width.
    const QRegularExpressionMatch width =
        QRegularExpression(QStringLiteral("([0-9.]+) w\\b")).match(QString::fromLatin1(qdf.out));
    ASSERT_TRUE(width.hasMatch());
    // 5 units x 0.1728 = 0.864 points. A width cut to a whole number would read 0 here.
    EXPECT_NEAR(width.captured(1).toDouble(), 0.864, 1e-6);
}

TEST_F(PdfExportTest, a_wrong_element_or_an_empty_cell_informs_and_writes_nothing)
{
    // An element that holds no vector drawings, beside the art.
    auto* link = AS_MediaLinkLevelObj::BuildLevel(UT_String("Link"), m_test.first->GetNextLevelId());
    m_test.first->AddLevel(link);
    const AS_COVisIdx linkColumn = m_test.first->GetSPCompositionOrder()->GetVisIdxFromLevelId(
        AS_COVisIdx::eTimeline, link->GetLevelId());
    // An index equal to a default-made one means that the level has no column. The second case
    // would then select nothing and get another message.
    ASSERT_FALSE(linkColumn == AS_COVisIdx());
    struct Case
    {
        const char* message;
        std::function<void()> select;
    };
    // The first case picks the right element at a frame without a drawing, the second a frame of
    // the element that holds no vector drawings.
    const Case cases[] = {
        {"IDS_EX_EMPTY_CELL", [&] { SelectArt(20); }},
        {"IDS_NOT_A_KDX_COLUMN", [&] { AS_GlobalCellIteratorObservable.SetCurrentPos(0, linkColumn); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.select();
        // A new log for each case, so that the comparison of the whole list below also proves
        // there was exactly one message.
        UI_MessageLog log;
        PL_FileSpec file;
        bool play = false;
        UT_String report;
        // A file dialog, if one were asked for, is counted and cancelled.
        const FileDialogAnswer cancel{QString()};
        EX_Export::DoPdfExport(&m_test.project, nullptr, file, play, report, nullptr);
        // The refusal has to come before the user is asked for a file.
        EXPECT_EQ(cancel.Answered(), 0);
        EXPECT_EQ(log.texts, QStringList{UT_LoadString(UT_String(c.message), nullptr).ToQString()});
        EXPECT_FALSE(file.IsValid());
        EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
    }
}

TEST_F(PdfExportTest, the_command_writes_the_current_cell_to_the_chosen_file)
{
    UI_MessageLog log;
    SelectArt(0);
    // Given without an extension on purpose; the command must add ".pdf" itself.
    const QString target = m_folder.filePath("cell");
    PL_FileSpec file;
    bool play = false;
    UT_String report;
    {
        // Lives only as long as the command runs, so its timer cannot touch anything shown
        // afterwards.
        const FileDialogAnswer choose(target);
        EX_Export::DoPdfExport(&m_test.project, nullptr, file, play, report, nullptr);
        // One dialog may take several ticks to close, hence "at least".
        EXPECT_GE(choose.Answered(), 1);
        EXPECT_FALSE(choose.TimedOut()) << "a window other than the file dialog waited for an answer";
    }
    EXPECT_EQ(file.GetFilePath().ToQString(), target + ".pdf");
    ASSERT_EQ(log.texts.size(), 1);
    // The one message after a successful export ends with the full path of the file written.
    EXPECT_TRUE(log.texts.first().endsWith(target + ".pdf")) << log.texts.first().toStdString();
    const ToolRun check = RunTool(EX_QPDF, {"--check", target + ".pdf"});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
}

// The page as pdftoppm draws it at 72 dpi.
QImage RenderedPage(const QString& pdf, const QString& stem)
{
    // The stem has no extension: pdftoppm appends ".png" itself, which is why the image is loaded
    // from stem + ".png".
    const ToolRun render = RunTool(EX_PDFTOPPM, {"-r", "72", "-png", "-singlefile", pdf, stem});
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. After
    // a failure the image may be null, so callers check its size before reading pixels.
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

// The id under which the gradient is added to the palette and by which the contours refer to it.
const CM_ColorId_t kPdfGradient(203);

// Where the drawing's point (x, y) lands on the 864 x 648 page.
QPoint OnPage(double x, double y)
{
    // Comes to 0.1728 points a unit, and 5000 units make 864. The drawing's y points up and the
    // page's down, hence 1875 - y. The origin lands on (432, 324), and x = -500 on 345.6, cut to
    // pixel 345.
    const double k = 0.0002 * 72.0 * 12.0;
    return QPoint(int((x + 2500.0) * k), int((1875.0 - y) * k));
}

// What each drawing leaves on the page, point by point.
struct PdfPixelCase
{
    const char* what;
    // Makes a new drawing that the caller owns.
    std::function<GR_VectorDrawingObj*()> build;
    // Colours are compared exactly, so the points must keep clear of edges, where smoothing mixes
    // colours.
    std::vector<std::pair<QPoint, QRgb>> expected;
    // Points that must not be white (a gradient's colour is not pinned).
    std::vector<QPoint> painted;
};

TEST_F(PdfExportTest, fills_holes_directions_gradients_and_line_types_show_as_pdftoppm_draws_them)
{
    {
        // The gradient has to be in the palette before the first export, because the drawings hold
        // nothing but its id. Neither of its ends, green or blue, is near white, so "not white" is
        // enough to show that it was painted.
        const auto style = m_test.palette->GetCurrentStyleId();
        auto* gradient = new CM_Color(style, UT_String("g"), CM_Color::kLinearGradient, kPdfGradient, true);
        gradient->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(0, 200, 0, 255), 0));
        gradient->AddColorMarker(style, CM_GradientData(1.0, CM_Rgba(0, 0, 200, 255), 0));
        m_test.palette->AddColor(gradient);
    }
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(255, 0, 0);
    const std::vector<PdfPixelCase> cases = {
        {"a square drawn counter-clockwise fills like one drawn clockwise",
         [] {
             auto* drawing = new GR_VectorDrawingObj;
             GR_Layer& layer = vectortest::AddLayer(*drawing);
             // The square is reversed before the stroke is added, so the fill must not depend on
             // the direction of the path.
             GR_BezierPath2d path = vectortest::Square(-500, -500, 1000);
             path.Reverse();
             vectortest::AddStroke(layer, path);
             // The contour is found by a point inside it, so this can only come after the stroke
             // that encloses the point.
             layer.FindContainingContour({0.0, 0.0})->SetContourColor(GR_Color::CreateWith(kFrameRed));
             return drawing;
         },
         {{OnPage(0, 0), red}, {OnPage(-1500, 0), white}},
         {}},
        {"a hole inside a filled ring stays unpainted",
         [] {
             auto* drawing = new GR_VectorDrawingObj;
             GR_Layer& layer = vectortest::AddLayer(*drawing);
             vectortest::AddStroke(layer, vectortest::Square(-1000, -1000, 2000));
             GR_BezierPath2d inner = vectortest::Square(-400, -400, 800);
             inner.Reverse();
             vectortest::AddStroke(layer, inner);
             // The point lies between the outer edge at -1000 and the inner one at -400, so the
             // ring is coloured and not the hole.
             layer.FindContainingContour({-800.0, 0.0})->SetContourColor(GR_Color::CreateWith(kFrameRed));
             return drawing;
         },
         {{OnPage(-800, 0), red}, {OnPage(800, 0), red}, {OnPage(0, 0), white}},
         {}},
        {"one gradient defined once fills two shapes",
         [] {
             auto* drawing = new GR_VectorDrawingObj;
             GR_Layer& layer = vectortest::AddLayer(*drawing);
             vectortest::AddStroke(layer, vectortest::Square(-1800, -400, 800));
             vectortest::AddStroke(layer, vectortest::Square(1000, -400, 800));
             // The squares span -1800 to -1000 and 1000 to 1800; both get the same id at their
             // centres. The origin between them must stay white.
             layer.FindContainingContour({-1400.0, 0.0})->SetContourColor(GR_Color::CreateWith(kPdfGradient));
             layer.FindContainingContour({1400.0, 0.0})->SetContourColor(GR_Color::CreateWith(kPdfGradient));
             return drawing;
         },
         {{OnPage(0, 0), white}},
         {OnPage(-1400, 0), OnPage(1400, 0)}},
    };
    for (const PdfPixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<GR_VectorDrawingObj> drawing(c.build());
        PDFExport pdf;
        // The same names serve every case, so each export and each rendering replaces the one
        // before.
        const QString file = m_folder.filePath("case.pdf");
        ASSERT_TRUE(Export(drawing.get(), file, pdf));
        EXPECT_EQ(RunTool(EX_QPDF, {"--check", file}).exitCode, 0);
        const QImage page = RenderedPage(file, m_folder.filePath("case"));
        ASSERT_EQ(page.size(), QSize(864, 648));
        // The mask drops the alpha byte, and only red, green and blue are compared.
        for (const auto& [at, colour] : c.expected)
            EXPECT_EQ(page.pixel(at) & 0xffffff, colour & 0xffffff) << at.x() << "," << at.y();
        for (const QPoint& at : c.painted)
            EXPECT_NE(page.pixel(at) & 0xffffff, white & 0xffffff) << at.x() << "," << at.y();
    }

    // Lines: no line, cutters and zero-width lines are left out; device-width
    // and thick lines are drawn, blue over the square's red edge.
    const struct
    {
        // Every line type is set on the same red square with the same blue colour and width, so
        // that only the type decides whether a line appears.
        GR_LineStyle::LineType type;
        bool drawn;
    } lines[] = {{GR_LineStyle::NoLine, false},
                 {GR_LineStyle::Cutter, false},
                 {GR_LineStyle::ZeroWidthLine, false},
                 {GR_LineStyle::DeviceWidthLine, true},
                 {GR_LineStyle::ThickLine, true}};
    for (const auto& line : lines) {
        SCOPED_TRACE(int(line.type));
        const std::unique_ptr<GR_VectorDrawingObj> drawing(SquareDrawing(0.0, kFrameRed));
        for (GR_VectorStroke* stroke : drawing->GetTopLayer()->GetStrokes())
            stroke->SetLineStyle(GR_LineStyle(line.type, kFrameBlue, 40.0f));
        PDFExport pdf;
        const QString file = m_folder.filePath("line.pdf");
        ASSERT_TRUE(Export(drawing.get(), file, pdf));
        const ToolRun qdf = RunTool(EX_QPDF, {"--qdf", "--object-streams=disable", file, "-"});
        ASSERT_EQ(qdf.exitCode, 0);
        // A stroke operator in the page's content.
        const bool stroked =
            QRegularExpression(QStringLiteral("(^|\\s)S\\s")).match(QString::fromLatin1(qdf.out)).hasMatch();
        EXPECT_EQ(stroked, line.drawn);
        const QImage page = RenderedPage(file, m_folder.filePath("line"));
        // The square's left edge is at 345.6. A thick line of 40 units is about 6.9 points wide
        // and covers roughly 342 to 349, so pixel 345 lies inside it.
        const QRgb edge = page.pixel(OnPage(-500, 0));
        // Both halves are needed. Without a line this pixel is a mix of red and white, which can
        // have a fair amount of blue but keeps its red high, so the limit on red rules it out.
        EXPECT_EQ(qBlue(edge) > 150 && qRed(edge) < 100, line.drawn) << std::hex << edge;
    }
}

TEST_F(PdfExportTest, a_write_that_cannot_be_done_fails_and_leaves_nothing_behind)
{
    const std::unique_ptr<GR_VectorDrawingObj> drawing(SquareDrawing(0.0, kFrameRed));
    // A folder in the way of the file, and a folder that does not exist.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("taken.pdf"));
    // The first target cannot be replaced by a file because it is a folder; the second has no
    // folder to be written in.
    for (const QString& target : {m_folder.filePath("taken.pdf"), m_folder.filePath("missing/cell.pdf")}) {
        SCOPED_TRACE(target.toStdString());
        PDFExport pdf;
        EXPECT_FALSE(Export(drawing.get(), target, pdf));
        // Hidden entries are listed too, so a temporary file left beside the target would show.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"taken.pdf"});
        // The folder in the way must not have received anything either.
        EXPECT_TRUE(QDir(m_folder.filePath("taken.pdf")).isEmpty());
    }
    // A good write replaces an earlier file whole.
    const QString file = m_folder.filePath("good.pdf");
    // The earlier content is no PDF, so the check below can only pass on what the export wrote.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    PDFExport pdf;
    ASSERT_TRUE(Export(drawing.get(), file, pdf));
    EXPECT_EQ(RunTool(EX_QPDF, {"--check", file}).exitCode, 0);
}

TEST_F(PdfExportTest, without_a_current_element_the_command_beeps_informs_and_asks_for_no_file)
{
    UI_MessageLog log;
    // A default-made index stands for "no element". It has to be set here, since the global
    // position may still hold another test's choice.
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, AS_COVisIdx());
    PL_FileSpec file;
    bool play = false;
    UT_String report;
    // No FileDialogAnswer is running here: the command is expected to return by itself, without
    // opening a file dialog.
    EX_Export::DoPdfExport(&m_test.project, nullptr, file, play, report, nullptr);
    EXPECT_EQ(log.texts,
              QStringList{UT_LoadString(UT_String("IDS_NO_DRAWING_COLUMN_SELECTED"), nullptr).ToQString()});
    EXPECT_FALSE(file.IsValid());
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(PdfExportTest, a_text_layer_is_drawn_in_its_colour_where_its_transform_puts_it)
{
    GR_TestFonts fonts;
    // The font access is a global link, so the one in place is remembered for the tests that
    // follow.
    const GR_TextFontAccess* installed = UT_Link<const GR_TextFontAccess>::Get();
    UT_Link<const GR_TextFontAccess>::Install(&fonts);
    // A destructor puts it back even when an ASSERT leaves the test early. It is declared after
    // the test fonts and so runs before they are destroyed, which keeps the link from pointing at
    // a dead object.
    struct Restore
    {
        const GR_TextFontAccess* fonts;
        ~Restore() { UT_Link<const GR_TextFontAccess>::Install(fonts); }
    } restore{installed};

    // Declared after the restorer, so the drawing and its text are destroyed while the test fonts
    // are still installed.
    GR_VectorDrawingObj drawing;
    auto* text = new GR_TextLayer;
    text->setFillColor(kFrameRed.AsInt64());
    text->insertString(UT_String("HHHH"));
    // Twice the size, moved to the lower right of the field.
    const GR_Matrix2x3 transform(GR_Vector2d(2, 0), GR_Vector2d(0, 2), GR_Point2d(600, -900));
    text->setTransform(transform);
    UT_NodePosition position;
    position.Append(0);
    position.Append(0);
    ASSERT_TRUE(drawing.InsertTextNodeAt(position, *new GR_TextNode(text)));
    // Used only to learn how large the text is; the layer's scale and offset are applied to its
    // box by hand below.
    const std::unique_ptr<GR_VectorDrawingObj> laidOut = text->getTransfoDrawing();
    ASSERT_TRUE(laidOut);
    const GR_Box2d box = laidOut->GetBox();
    ASSERT_FALSE(box.IsEmpty());
    // The transform worked out by hand: twice the coordinate, then the offset, so a box corner at
    // x = 100 goes to 600 + 200 = 800.
    const QPoint a = OnPage(600 + 2 * box.GetMin().x, -900 + 2 * box.GetMin().y);
    const QPoint b = OnPage(600 + 2 * box.GetMax().x, -900 + 2 * box.GetMax().y);
    // The page's y runs downwards, so the box's lowest corner gets the larger pixel row.
    // Normalizing puts top and bottom in order again.
    const QRect placed = QRect(a, b).normalized();
    // Guards the counts below: with a tiny box, a third of its area would be almost nothing and
    // would prove little.
    ASSERT_GT(placed.width(), 20);
    ASSERT_GT(placed.height(), 5);

    const QString file = m_folder.filePath("text.pdf");
    PDFExport pdf;
    ASSERT_TRUE(Export(&drawing, file, pdf));
    const ToolRun check = RunTool(EX_QPDF, {"--check", file});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const QImage page = RenderedPage(file, m_folder.filePath("text"));
    ASSERT_EQ(page.size(), QSize(864, 648));
    int inside = 0;
    int outside = 0;
    // Red pixels in the two-pixel band around the box count neither way, which leaves room for
    // smoothing and for the rounding in OnPage.
    const QRect margin = placed.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Only clearly red pixels count; white ground and pale edge pixels are passed over.
            if (qRed(p) < 200 || qGreen(p) > 60 || qBlue(p) > 60)
                continue;
            if (placed.contains(x, y))
                ++inside;
            else if (!margin.contains(x, y))
                ++outside;
        }
    // The glyphs' boxes fill most of the text's box.
    EXPECT_GT(inside, placed.width() * placed.height() / 3) << placed.width() << "x" << placed.height();
    // A single red pixel beyond the margin fails the test, so text that was also drawn at its
    // untransformed place would be caught.
    EXPECT_EQ(outside, 0);
}

} // namespace
