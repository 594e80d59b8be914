#pragma once
// Asks the length of an exposure, 1 to 999 frames.

#include "UI_DialogController.h"

class QSpinBox;

class CExposureDialog : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_ExposureDlg.ui";

    explicit CExposureDialog(QWidget* parent);

    // Also selects the field for typing.
    void SetFrames(int frames);
    int GetFrames() const;

private:
    QSpinBox* m_frames = nullptr;
};
