/*
 * Lets the user pick the file for a one-frame image export. The constructor loads the form and
 * restores the last path from the preferences, OnBrowse replaces it, and OnCustomize passes it
 * with a one-frame iterator to the exporter's own settings. Accept writes the path back only once
 * its folder proves to exist. The methods share file and bareName, which must change together: a
 * new file with the old flag would be shown and judged wrongly.
 */
#include "EX_ExportSnapshotDlg.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SceneExportIterator.h"
#include "EX_SnapshotExporter.h"
#include "PR_Preferences.h"
#include "QT_FourCC.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

const char* const kSnapshotSection = "ExportSnapshot";
const char* const kSnapshotPathEntry = "UserPath";

} // namespace

EX_ExportSnapshotDlg::EX_ExportSnapshotDlg(EX_SnapshotExporter* snapshotExporter, CAnimationSetObj* owner,
                                           QWidget* parent)
    : UI_DialogController(nullptr, "EX_ExportSnapshotDlg"), project(owner), exporter(snapshotExporter)
{
    LoadDialog("forms/ExportSnapshotDlg.ui", parent, false);
    QDialog* dialog = GetDialog();
    if (!dialog)
        return;
    auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("browse"));
    customize = dialog->findChild<QPushButton*>(QStringLiteral("customize"));
    filename = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    // The text only mirrors file, so typing in it would change nothing that gets exported;
    // OnBrowse is the way to another path.
    if (filename)
        filename->setReadOnly(true);
    if (browse)
        connect(browse, &QPushButton::clicked, this, &EX_ExportSnapshotDlg::OnBrowse);
    if (customize)
        connect(customize, &QPushButton::clicked, this, &EX_ExportSnapshotDlg::OnCustomize);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
    const UT_String stored = PR_Preferences::GetInstance().LoadUserPref(
        UT_String(kSnapshotSection), UT_String(kSnapshotPathEntry), UT_String("output"));
    // A bare name would land in whatever folder the program runs in.
    bareName = !stored.empty() && QDir::isRelativePath(stored.ToQString());
    file = PL_FileSpec(stored);
    // bareName keeps its value here: a relative stored name that gives no valid spec is still
    // refused by OK, although file now lies in the Movies folder.
    if (!file.IsValid()) {
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        file = PL_FileSpec(UT_String(QDir(movies).filePath(QStringLiteral("output"))));
    }
    SetUserPath();
}

void EX_ExportSnapshotDlg::GetIterator(AS_SceneExportIterator& scenes) const
{
    // First and last are the same number, one above the observable's: a current frame of 11 gives
    // the range 12 to 12.
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame() + 1;
    scenes.InitIterator(project, true, frame, frame);
}

void EX_ExportSnapshotDlg::SetUserPath()
{
    if (!filename)
        return;
    if (bareName) {
        filename->setText(file.GetName(true).ToQString());
        return;
    }
    // A folder not made yet has no display path: the path as it is.
    const UT_String shown = file.GetDisplayFilePath();
    filename->setText(shown.empty() ? file.GetFilePath().ToQString() : shown.ToQString());
}

void EX_ExportSnapshotDlg::filenameChanged()
{
    SetUserPath();
}

void EX_ExportSnapshotDlg::OnBrowse()
{
    const QString answer = QFileDialog::getSaveFileName(nullptr, UT_LoadString("Save As").ToQString(),
                                                        file.GetFilePath().ToQString(), QString());
    // Cancelling gives an empty answer, and both file and bareName stay as they were.
    if (answer.isEmpty())
        return;
    file = PL_FileSpec(UT_String(answer));
    bareName = false;
    SetUserPath();
}

void EX_ExportSnapshotDlg::OnCustomize()
{
    if (!exporter)
        return;
    AS_SceneExportIterator scenes;
    GetIterator(scenes);
    exporter->configureExport(QT_FourCC("grex"), file, scenes, nullptr);
}

void EX_ExportSnapshotDlg::Accept()
{
    InsureFocusLoss();
    // Up changes the spec it is called on, so it runs on a copy and file keeps its name; 0 means
    // it succeeded.
    PL_FileSpec parent(file);
    const bool hasParent = parent.Up() == 0;
    if (bareName || !file.IsValid() || file.IsFolder() || !hasParent || !parent.IsFolder() ||
        !QFileInfo(QDir::cleanPath(parent.GetFilePath().ToQString())).isDir()) {
        // Returning before the base Accept keeps the dialog open and the stored path unchanged.
        UT_WarningMessage(UT_LoadString(UT_String("IDS_INVALID_FILE_NAME_OR_PATH"), nullptr));
        return;
    }
    PR_Preferences::GetInstance().StoreUserPref(UT_String(kSnapshotSection), UT_String(kSnapshotPathEntry),
                                                file.GetFilePath());
    UI_DialogController::Accept();
}
