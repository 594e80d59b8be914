#pragma once
// The export dialog ("forms/Export.ui"): the formats of every exporter, the
// target file, the settings choice, the scope (whole project, current
// scene through the camera or as exposed) and the frames (all, a range,
// the selection, the playback range), the launch and HTML options. Nothing
// is stored in the preferences until OK is accepted.

#include "EX_ExporterBase.h"
#include "UI_DialogController.h"

#include <utility>
#include <vector>

class AS_SceneExportIterator;
class CAnimationSetObj;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SPO_SettingsMgr;

class EX_ExportDialog : public UI_DialogController
{
    Q_OBJECT
public:
    // playback: the open document's scene-planning settings (the playback
    // range), or none.
    EX_ExportDialog(const std::vector<EX_ExporterBase*>& exporters, CAnimationSetObj* project,
                    QWidget* parent, SPO_SettingsMgr* playback = nullptr);

    void GetFileSpec(PL_FileSpec& file) const { file = m_file; }
    EX_ExporterBase* GetExporter() const { return m_exporter; }
    unsigned long GetFormat() const { return m_format; }
    bool GetLaunchPlayer() const { return m_launchPlayer; }
    EX_ExporterBase::Settings GetExporterSettings() const;
    void GetIterator(AS_SceneExportIterator& scenes) const;

    // The last state of the launch box while a format that cannot launch
    // keeps it disabled; it lasts while the program runs.
    static inline bool bLaunchState = false;

public Q_SLOTS:
    void OnBrowse();
    void OnExportFormatChange(int index);
    void OnExportSettingsChange(int index);
    void UpdateInterface();
    void rangeFromChanged();
    void rangeToChanged();
    void filenameChanged();
    void OnCustomize();

protected Q_SLOTS:
    void Accept() override;

private:
    bool setExporter(bool& playable);
    void updateLaunchPad();
    void initRange();
    void validateRange();
    void SetUserPath();
    int LastFrame() const;
    void Iterator(AS_SceneExportIterator& scenes, int type, int range, int from, int to) const;
    static EX_ExporterBase::Settings SettingsOfIndex(int index);

    std::vector<std::pair<EX_ExporterBase*, std::vector<EX_ExporterBase::FormatInfo>>> m_exporters;
    CAnimationSetObj* m_project;
    SPO_SettingsMgr* m_playback;
    int m_from = 1;
    int m_to = 1;
    bool m_specialRangeUnavailable = false;
    PL_FileSpec m_file;
    // The user's Movies folder when the dialog proposed a file there: made
    // when that file is taken (a new home folder has none).
    QString m_defaultFolder;
    EX_ExporterBase* m_exporter = nullptr;
    unsigned long m_format = 0;
    int m_settings = 0;
    bool m_launchPlayer = false;
    int m_type = 0;
    int m_range = 0;
    bool m_exportHTML = false;

    QPushButton* m_browse = nullptr;
    QPushButton* m_customize = nullptr;
    QLineEdit* m_filename = nullptr;
    QComboBox* m_exportFormat = nullptr;
    QComboBox* m_exportSettings = nullptr;
    QLineEdit* m_fromEdit = nullptr;
    QLineEdit* m_toEdit = nullptr;
    QCheckBox* m_launchBox = nullptr;
    QCheckBox* m_htmlBox = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
    QButtonGroup* m_rangeGroup = nullptr;
    QRadioButton* m_fullMovie = nullptr;
    QRadioButton* m_spCurrentScene = nullptr;
    QRadioButton* m_dmCurrentScene = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_frameRange = nullptr;
    QRadioButton* m_selection = nullptr;
    QRadioButton* m_freeRange = nullptr;
};
