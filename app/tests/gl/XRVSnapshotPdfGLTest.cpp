// File > Export Snapshot and File > Export Drawing to PDF in the real
// program on a display of its own, driven with real pointer and key input:
// a brush stroke is drawn, the snapshot written through its dialog and
// Browse, the PDF through its file dialog; ImageMagick reads the snapshot
// and qpdf checks the PDF, pdftoppm draws it, and both show the stroke.
// Screenshots are kept in the build folder ("screenshots/snapshot-pdf-*.png").
#include "XRV_StrokedProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The File menu's title and its items, from the main window's corner.
const QPoint kSnapshotPdfFileMenu(18, 8);
const QPoint kSnapshotMenuItem(80, 300);
const QPoint kPdfMenuItem(80, 322);

void SaveSnapshotPdfShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/snapshot-pdf-%1.png").arg(QLatin1String(name)));
}

int SnapshotPdfDarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return dark;
}

QByteArray SnapshotPdfRun(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(60000);
    *exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return tool.readAllStandardOutput() + tool.readAllStandardError();
}

bool SnapshotPdfWaitForFile(const QString& path, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) && clock.elapsed() < ms)
        XRV_DesktopUser::Pause(250);
    return QFileInfo::exists(path);
}

TEST(SnapshotPdfUser, a_drawn_stroke_is_in_the_snapshot_and_the_pdf_written_from_the_file_menu)
{
    XRV_StrokedProject session;
    const XRV_DesktopUser& user = session.user;
    const QTemporaryDir& home = session.home;
    const QRect mainWindow = session.Start();
    ASSERT_FALSE(mainWindow.isEmpty()) << "the program did not start with its window and palette";

    // The snapshot: its dialog, Browse, the typed file, OK.
    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kSnapshotPdfFileMenu));
    ASSERT_FALSE(user.WaitForMenus(1).isEmpty()) << "the menu did not open";
    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kSnapshotMenuItem));
    const QRect dialog = user.WaitForWindow(QStringLiteral("^Export Snapshot$"), 30000);
    SaveSnapshotPdfShot(user.Look(), "snapshot-dialog");
    ASSERT_FALSE(dialog.isEmpty()) << "Export Snapshot showed no dialog";
    user.Settled(dialog);
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(dialog.width() - 50, 24)));
    ASSERT_TRUE(user.WaitForFileDialog(QStringLiteral("^Save As$"))) << "Browse showed no file dialog";
    const QString snapshot = home.filePath(QStringLiteral("frame.png"));
    ASSERT_TRUE(user.EnterInFileDialog(QStringLiteral("^Save As$"), snapshot)) << "the file dialog stayed";
    SaveSnapshotPdfShot(user.Settled(dialog), "snapshot-chosen");
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(dialog.width() - 40, dialog.height() - 22)));
    ASSERT_TRUE(SnapshotPdfWaitForFile(snapshot, 60000)) << "no snapshot written";
    SaveSnapshotPdfShot(user.Settled(QRect()), "snapshot-written");
    int code = -1;
    const QByteArray identified = SnapshotPdfRun(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w"), snapshot}, &code);
    EXPECT_EQ(code, 0) << identified.toStdString();
    EXPECT_TRUE(identified.startsWith("PNG")) << identified.toStdString();
    EXPECT_GT(SnapshotPdfDarkPixels(QImage(snapshot)), 100) << "the stroke is not in the snapshot";

    // The PDF of the drawing: its file dialog, then the message that says
    // where it went.
    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kSnapshotPdfFileMenu));
    ASSERT_FALSE(user.WaitForMenus(1).isEmpty()) << "the menu did not open";
    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kPdfMenuItem));
    const bool pdfSave = user.WaitForFileDialog(QStringLiteral("^Save As$"));
    SaveSnapshotPdfShot(user.Look(), "pdf-dialog");
    ASSERT_TRUE(pdfSave) << "Export Drawing to PDF showed no file dialog";
    const QString pdf = home.filePath(QStringLiteral("drawing"));
    ASSERT_TRUE(user.EnterInFileDialog(QStringLiteral("^Save As$"), pdf)) << "the file dialog stayed";
    ASSERT_TRUE(SnapshotPdfWaitForFile(pdf + ".pdf", 60000)) << "no PDF written";
    // The message that says where it went.
    const QRect message = user.WaitForWindow(QStringLiteral("^Celvane 4.0$"), 30000);
    EXPECT_FALSE(message.isEmpty()) << "no message says where the PDF went";
    user.Settled(message);
    SaveSnapshotPdfShot(user.Look(), "pdf-written");
    const QByteArray checked =
        SnapshotPdfRun(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf + ".pdf"}, &code);
    EXPECT_EQ(code, 0) << checked.toStdString();
    SnapshotPdfRun(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf + ".pdf", home.filePath(QStringLiteral("page"))},
                   &code);
    EXPECT_EQ(code, 0);
    EXPECT_GT(SnapshotPdfDarkPixels(QImage(home.filePath(QStringLiteral("page.png")))), 100)
        << "the stroke is not in the PDF";
    ASSERT_TRUE(user.Key(QStringLiteral("Return")));
    EXPECT_TRUE(user.WaitForWindowGone(QStringLiteral("^Celvane 4.0$"), 20000)) << "the message stayed";
    EXPECT_EQ(session.program.state(), QProcess::Running);
}

} // namespace
