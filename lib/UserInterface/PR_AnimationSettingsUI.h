#pragma once
// The dialog in which the user edits the frame rate and the camera size of
// the open project, and may make them the defaults of new projects. The
// caller fills it with the project's values and, on OK, changes the project
// itself; the dialog changes only the preferences, through its
// set-as-default button. Values outside their ranges are refused with a
// message, so a frame rate or size of 0 never leaves the dialog.

#include "UI_DialogController.h"

class PR_Preferences;
class QLineEdit;
class QPushButton;

class PR_AnimationSettingsUI : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr int kMaxFrameRate = 100;
    static constexpr int kMaxCameraSize = 2048;

    PR_AnimationSettingsUI(PR_Preferences& preferences, QWidget* parent);

    void SetFrameRate(int rate);
    void SetCameraWidth(int width);
    void SetCameraHeight(int height);
    // The field's text as a decimal integer; 0 when it is not a number.
    int GetFrameRate() const;
    int GetCameraWidth() const;
    int GetCameraHeight() const;

protected Q_SLOTS:
    void Accept() override;
    // The three values become the defaults of new projects; the dialog stays open.
    void OnSetAsDefault();

private:
    // Shows the message and focuses the first value out of range.
    bool ValuesInRange();

    PR_Preferences& m_preferences;
    QLineEdit* m_frameRateEdit = nullptr;
    QLineEdit* m_cameraWidthEdit = nullptr;
    QLineEdit* m_cameraHeightEdit = nullptr;
    QPushButton* m_setAsDefaultButton = nullptr;
};
