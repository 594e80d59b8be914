#pragma once
// The snapshot dialog ("forms/ExportSnapshotDlg.ui"): the target image and
// the image exporter's own settings. The path is stored when OK is
// accepted ("ExportSnapshot"/"UserPath").

#include "PL_FileSpec.h"
#include "UI_DialogController.h"

class AS_SceneExportIterator;
class CAnimationSetObj;
class EX_SnapshotExporter;
class QLineEdit;
class QPushButton;

class EX_ExportSnapshotDlg : public UI_DialogController
{
    Q_OBJECT
public:
    EX_ExportSnapshotDlg(EX_SnapshotExporter* exporter, CAnimationSetObj* project, QWidget* parent);

    void GetFileSpec(PL_FileSpec& target) const { target = file; }
    // The current frame of the current scene through the camera.
    void GetIterator(AS_SceneExportIterator& scenes) const;
    unsigned long GetExporterSettings() const { return 1; }

public Q_SLOTS:
    void OnBrowse();
    void filenameChanged();
    void OnCustomize();

protected Q_SLOTS:
    void Accept() override;

private:
    void SetUserPath();

    CAnimationSetObj* project;
    EX_SnapshotExporter* exporter;
    PL_FileSpec file;
    // A stored name without a folder (the first default): shown as it is,
    // refused by OK until a file is chosen.
    bool bareName = false;
    QPushButton* customize = nullptr;
    QLineEdit* filename = nullptr;
};
