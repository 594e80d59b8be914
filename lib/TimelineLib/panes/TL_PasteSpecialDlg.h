#pragma once
// What a cut, a paste, a drop or a new default key frame carries over: the
// motion functions, the drawings and their timing, the exposures; read from
// and written to drop options.

#include "DD_DropMode.h"
#include "UI_DialogController.h"

class QCheckBox;

class TL_PasteSpecialDlg : public UI_DialogController
{
    Q_OBJECT
public:
    enum Config : int { eCutSpecial = 0, eDragAndDrop = 1, ePasteSpecial = 2, eAddDefaultKeyframe = 3 };
    static constexpr const char* kFormPath = "forms/TL_PasteSpecialDlg.ui";

    TL_PasteSpecialDlg(Config config, QWidget* parent);

    void SetDropMode(const DD_DropMode& mode);
    // Default options with the dialog's twelve taken from its boxes.
    DD_DropMode GetDropMode() const;

public Q_SLOTS:
    void EnabledCheckboxes();

private:
    QCheckBox* m_motion = nullptr;
    QCheckBox* m_rotation = nullptr;
    QCheckBox* m_scaling = nullptr;
    QCheckBox* m_pivotPath = nullptr;
    QCheckBox* m_velocity = nullptr;
    QCheckBox* m_skew = nullptr;
    QCheckBox* m_createKeyframe = nullptr;
    QCheckBox* m_drawingTiming = nullptr;
    QCheckBox* m_drawing = nullptr;
    QCheckBox* m_autoExtendExposure = nullptr;
    QCheckBox* m_keyFrameMode = nullptr;
    QCheckBox* m_updateColors = nullptr;
    Config m_config;
};
