// The snapshot: the current frame through the camera written as one image,
// checked by ImageMagick against our own render, and its dialog's checks.

#include "EX_ExportSnapshotDlg.h"

#include "EX_QuickTimeExporter.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SceneExportIterator.h"
#include "EX_Export.h"
#include "EX_SnapshotExporter.h"
#include "EX_TestProject.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "PL_NewFilePermissions.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "QT_FourCC.h"
#include "QT_MovieExport.h"
#include "SR_BitMapRenderer.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"
#include "VL_DrawingView.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace extest;

namespace {

// Runs the snapshot export as a user would, through its dialog, and compares the written file with
// a frame rendered here. StorePath puts the wanted path in the preferences, AcceptSoon queues the
// press of OK, and only then does the blocking command or dialog start, so that order has to be
// kept. The results are judged by ImageMagick's pixel counts and channel names, by folder listings
// and by the messages a UI_MessageLog collects. The failed-write test has no dialog and drives the
// exporter directly.
QDialog* ShownSnapshotDialog()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top);
            dialog && dialog->isVisible() && dialog->objectName() == "ExportSnapshotDlg")
            return dialog;
    return nullptr;
}

// Presses OK of the snapshot dialog once it shows; when it is still open
// after that (OK refused), it is cancelled.
void AcceptSoon()
{
    // The timer needs a running event loop, so it normally fires inside the loop of the dialog
    // that the caller opens next. While no dialog is visible yet, it arms itself again every 10
    // ms.
    QTimer::singleShot(10, [] {
        QDialog* dialog = ShownSnapshotDialog();
        if (!dialog) {
            AcceptSoon();
            return;
        }
        // An accepted dialog may already be destroyed when the second timer fires; the QPointer is
        // null by then, where a plain pointer would dangle.
        const QPointer<QDialog> shown(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        // Without this cancel a refused OK would leave the dialog's Exec running and the test
        // would hang.
        QTimer::singleShot(50, [shown] {
            if (shown && shown->isVisible())
                shown->reject();
        });
    });
}

// Gives each test its own folder and project, with helpers that take a snapshot and measure the
// result.
class SnapshotTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // Frame 4 has its red square 4 * 50 = 200 units right of frame 0, so a snapshot that
        // ignored the current frame would show up in the comparison.
        AS_GlobalCellIteratorObservable.SetCurrentFrame(4);
        ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 4);
    }
    // The dialog starts from this preference, so the path must be stored before the dialog is
    // made.
    void StorePath(const QString& path)
    {
        PR_Preferences::GetInstance().StoreUserPref(UT_String("ExportSnapshot"), UT_String("UserPath"),
                                                    UT_String(path));
    }
    // Frame index of the first scene through its camera, as our renderer
    // draws it, saved as a PNG.
    QString OwnRender(int index)
    {
        // The size equals the project's 160 by 120, because a pixel by pixel comparison needs
        // images of the same dimensions.
        MMX_QuickTimeCanvas canvas;
        EXPECT_TRUE(canvas.Create(160, 120, 32));
        SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project, true, -1, -1);
        MMX_BitmapExporter frames(&renderer, &canvas, scenes, nullptr);
        EXPECT_TRUE(frames.RenderFrame(index));
        // The index in the name keeps the renders of different frames apart, while a repeated
        // render of one frame overwrites its own file.
        const QString own = m_folder.filePath(QStringLiteral("own%1.png").arg(index));
        EXPECT_TRUE(canvas.GetPixMap()->image.save(own, "PNG"));
        return own;
    }
    // Differing pixels as ImageMagick counts them.
    static QString Differing(const QString& a, const QString& b)
    {
        QProcess process;
        // The AE metric is the number of differing pixels, which compare prints to standard error;
        // "null:" drops the difference image. The exit code is not checked, since compare also
        // exits non-zero for images that merely differ.
        process.start(EX_MAGICK_COMPARE, {"-metric", "AE", a, b, "null:"});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromLatin1(process.readAllStandardError().trimmed());
    }

    // The image's channels as ImageMagick's identify reads them.
    static QString Channels(const QString& image)
    {
        QProcess process;
        // The identify program is expected in the same folder as the configured compare program.
        process.start(QFileInfo(EX_MAGICK_COMPARE).dir().filePath("identify"),
                      {"-format", "%[channels]", image});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromLatin1(process.readAllStandardOutput().trimmed());
    }
    // The snapshot command with OK pressed on the stored path; the file it
    // names.
    QString TakeSnapshot(VL_DrawingView* view = nullptr)
    {
        PL_FileSpec file;
        UT_String report;
        // This must precede the export call, which does not return until its dialog is closed.
        AcceptSoon();
        EX_Export::DoSnapshotExport(&m_test.project, view, file, report, nullptr);
        return file.GetFilePath().ToQString();
    }

    // The folder is deleted with its contents when the fixture goes, so tests need not clean up
    // their files.
    QTemporaryDir m_folder;
    TestProject m_test{12, 160, 120};
};

TEST_F(SnapshotTest, the_snapshot_is_the_current_frame_through_the_camera_from_either_view)
{
    const QString target = m_folder.filePath("shot.png");
    // An earlier file is replaced without a question.
    {
        // The inner block closes the file, so its text is on disk before the export replaces it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not an image");
    }
    StorePath(target);
    UI_MessageLog log;
    VL_DrawingView drawingView;
    // The cast gives both list elements one type; a bare nullptr beside a VL_DrawingView pointer
    // would not deduce. The second pass writes over the snapshot of the first.
    for (VL_DrawingView* view : {static_cast<VL_DrawingView*>(nullptr), &drawingView}) {
        SCOPED_TRACE(view ? "drawing view" : "camera view");
        EXPECT_EQ(TakeSnapshot(view), target);
        EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
        EXPECT_EQ(Differing(target, OwnRender(4)), "0");
        // Frame 0 must differ, which proves that the comparison can tell frames apart.
        EXPECT_NE(Differing(target, OwnRender(0)), "0");
        EXPECT_EQ(QFileInfo(target).permissions(), PL_NewFilePermissions())
            << "not readable as a new file is";
    }
    // One image and the renders: nothing else is left in the folder.
    const QStringList left =
        QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    // entryList sorts by name by default, which fixes the order expected here. Hidden files and
    // folders are listed too, so a leftover working file would be noticed.
    EXPECT_EQ(left, (QStringList{"own0.png", "own4.png", "shot.png"}));
}

TEST_F(SnapshotTest, ok_refuses_a_bare_name_and_a_missing_folder_and_stores_a_good_path)
{
    UI_MessageLog log;
    const QString invalid = UT_LoadString(UT_String("IDS_INVALID_FILE_NAME_OR_PATH"), nullptr).ToQString();
    // The empty path stands for a preference never stored and has to come first, since the second
    // pass stores one. The dialog then offers "output", a name without a folder.
    for (const QString& path : {QString(), QStringLiteral("/nonexistent/folder/shot.png")}) {
        SCOPED_TRACE(path.toStdString());
        log.texts.clear();
        if (!path.isEmpty())
            StorePath(path);
        EX_SnapshotExporter exporter;
        EX_ExportSnapshotDlg dialog(&exporter, &m_test.project, nullptr);
        if (path.isEmpty())
            EXPECT_EQ(dialog.GetDialog()->findChild<QLineEdit*>("filename")->text(), "output");
        AcceptSoon();
        // OK is refused, the dialog stays open, and the cancel queued by AcceptSoon ends Exec with
        // 0.
        EXPECT_EQ(dialog.Exec(), 0);
        EXPECT_EQ(log.texts, QStringList{invalid});
    }
    EXPECT_EQ(PR_Preferences::GetInstance()
                  .LoadUserPref(UT_String("ExportSnapshot"), UT_String("UserPath"), UT_String())
                  .ToQString(),
              "/nonexistent/folder/shot.png");

    const QString good = m_folder.filePath("frame.png");
    StorePath(good);
    EX_SnapshotExporter exporter;
    EX_ExportSnapshotDlg dialog(&exporter, &m_test.project, nullptr);
    AcceptSoon();
    ASSERT_EQ(dialog.Exec(), 1);
    AS_SceneExportIterator scenes;
    dialog.GetIterator(scenes);
    // The scene has 10 frames and the project 15, yet the dialog hands on just one.
    EXPECT_EQ(scenes.GetTotalNbOfFrames(), 1);
    EXPECT_EQ(dialog.GetExporterSettings(), 1u);
}

TEST_F(SnapshotTest, a_failed_write_leaves_the_earlier_file_and_no_trace)
{
    // A folder in place of the file: the image cannot replace it.
    const QString target = m_folder.filePath("taken.png");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("taken.png"));
    // The file inside keeps the folder from being empty, so it cannot give way as an empty folder
    // might, and it shows afterwards that the content survived.
    ASSERT_TRUE(QFile(target + "/keep").open(QIODevice::WriteOnly));
    EX_SnapshotExporter exporter;
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&m_test.project, true, 5, 5);
    // Preparing has to succeed, so that the failure tested is that of the write itself.
    ASSERT_TRUE(exporter.PrepareExport(QT_FourCC("grex"), PL_FileSpec(UT_String(target)), scenes, nullptr, 1,
                                       nullptr));
    EXPECT_FALSE(exporter.DoExport(nullptr, nullptr));
    EXPECT_TRUE(QFile::exists(target + "/keep"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"taken.png"});
}

TEST_F(SnapshotTest, the_snapshot_takes_the_image_sequence_settings_of_the_movie_dialog)
{
    UI_MessageLog log;
    // Untouched, the image keeps its alpha.
    const QString first = m_folder.filePath("first.png");
    StorePath(first);
    ASSERT_EQ(TakeSnapshot(), first);
    EXPECT_EQ(Channels(first), "srgba");

    // Millions of colours without alpha chosen for an image sequence in the
    // movie export's settings dialog.
    EX_QuickTimeExporter::s_customizationHook = ChooseDepth<24>;
    // The hook is static and would reach later tests. A destructor resets it even when a failed
    // ASSERT leaves the test early.
    struct Restore
    {
        ~Restore() { EX_QuickTimeExporter::s_customizationHook = nullptr; }
    } restore;
    {
        EX_QuickTimeExporter movie;
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project, true, 0, 0);
        // DoExport is not called: preparing the movie export is enough to pass the chosen depth on
        // to the next snapshot.
        ASSERT_TRUE(movie.PrepareExport(QT_FourCC("grex"),
                                        PL_FileSpec(UT_String(m_folder.filePath("seq.png"))), scenes, nullptr,
                                        2, nullptr));
    }
    const QString second = m_folder.filePath("second.png");
    StorePath(second);
    ASSERT_EQ(TakeSnapshot(), second);
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
    EXPECT_EQ(Channels(second), "srgb");
    // The snapshot keeps them where the movie dialog finds them.
    const std::string stored = PR_Preferences::GetInstance().LoadUserBinaryPref(
        UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("grex")));
    auto_handle blob(stored.data(), static_cast<unsigned long>(stored.size()));
    // The entry is named by the same "grex" code the movie export was prepared with, so both
    // exports share one set of settings.
    EXPECT_EQ(EX_QuickTimeExporter::TryGetDepth(blob.get(), 0), 24);
}

TEST_F(SnapshotTest, a_component_that_cannot_be_had_says_export_failed_and_writes_nothing)
{
    const QString target = m_folder.filePath("kept.png");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier snapshot");
    }
    StorePath(target);
    SetComponentsUnavailable(true);
    struct Restore
    {
        // The switch outlasts the test body, so it is put back on every way out, a failed ASSERT
        // included.
        ~Restore() { SetComponentsUnavailable(false); }
    } restore;
    UI_MessageLog log;
    TakeSnapshot();
    EXPECT_EQ(log.texts, QStringList{UT_LoadString(UT_String("IDS_EXPORT_FAILED"), nullptr).ToQString()});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier bytes must be intact, so the target may not be opened for writing before the
    // component is known to be there.
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier snapshot"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"kept.png"});
}

} // namespace
