#pragma once
// The form that collects a new project's name, frame rate and camera size.
// Its preset list comes from "projects_presets.xml", headed by the preset of
// the last project created from the start page and closed by a custom preset
// that takes the values the user types.

#include "SAniPreset.h"
#include "UT_String.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class SU_NewProjectWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxFrameRate = 100;
    static constexpr int kMaxCameraSize = 2048;

    explicit SU_NewProjectWidget(QWidget* parent);

    // Loads "forms/SU_NewProjectWidget.ui" into the frame, centred, set up
    // and filled; null (reported) when the form cannot be loaded.
    static SU_NewProjectWidget* LoadInto(QFrame* frame, bool withCreateButton);

    void FinishCreate(bool withCreateButton);
    // Builds the preset list and fills the fields. A preset file that cannot
    // be read is reported; the presets read before the fault and the custom
    // preset stay.
    void InitializeContents();
    // Throws std::runtime_error when the preset file is missing or malformed,
    // leaving the presets read so far.
    void CreatePresetList();
    void FillCmdPreset();
    bool GetLastUsedProjectPreset(SAniPreset& preset) const;
    bool CheckValidity() const;
    void GetNewProjectParams(UT_String& name, int& frameRate, int& width, int& height) const;
    void SavePresetSettings() const;

    std::vector<SAniPreset> const& GetPresets() const { return m_presets; }
    SAniPreset const& GetCurrent() const { return m_current; }

public Q_SLOTS:
    void OnPresetSelChanged(int newSel);
    void OnEditFrameRate(QString const& newFR);
    void OnEditWidth(QString const& newW);
    void OnEditHeight(QString const& newH);
    void OnEditProjectName(QString const& newPN);
    void OnCreateClicked(bool);

Q_SIGNALS:
    void ValidityOfParameters(bool valid);
    void KeyEnterPress();
    void CreateClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static SAniPreset CustomPreset();
    void ReadPresetFile(SAniPreset& work);
    void ValueEdited();

    std::vector<SAniPreset> m_presets;
    SAniPreset m_current;
    QLineEdit* m_projectName = nullptr;
    QComboBox* m_cmbPreset = nullptr;
    QLineEdit* m_frameRate = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    bool m_withCreateButton = false;
    QPushButton* m_btnCreate = nullptr;
};
