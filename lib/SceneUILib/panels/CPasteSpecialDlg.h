#pragma once
// Asks which parts of a copied motion-path point to paste onto the selected
// one: the three motion coordinates, tension, continuity and bias, and on a
// point locked in time its rotation, pivot and scales. The choices stay for
// the program's run, also when the dialog is cancelled; the result is
// filled only on OK.

// moc cannot parse what the scene model's headers include.
#ifndef Q_MOC_RUN
#include "SP_SplinePointClipboard.h"
#endif
#include "UI_DialogController.h"

class AS_PegLevelBase;
class QCheckBox;
class UI_OKCancelButtons;
class QWidget;

class CPasteSpecialDlg : public UI_DialogController
{
    Q_OBJECT
public:
    CPasteSpecialDlg(SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg, bool keyPoint, QWidget* parent);

    // At least one box is checked (disabled ones included).
    bool IsDataValid() const;
    void AdjustControls();
    void saveIntoStatic();

    // The remembered choices, as at program start until changed.
    static bool m_shouldPasteMotionX;
    static bool m_shouldPasteMotionY;
    static bool m_shouldPasteMotionZ;
    static bool m_shouldPasteTension;
    static bool m_shouldPasteContinuity;
    static bool m_shouldPasteBias;
    static bool m_shouldPastePivotPoint;
    static bool m_shouldPasteRotation;
    static bool m_shouldPasteScaleX;
    static bool m_shouldPasteScaleY;

public Q_SLOTS:
    void onChClicked();

protected Q_SLOTS:
    void Accept() override;
    void Reject() override;

private:
    QCheckBox* Box(const char* name) const;

    SP_SplinePointPasteSpec& m_spec;
    bool m_pivotAppliesToScaling = false;
    bool m_keyPoint;
    UI_OKCancelButtons* m_buttons = nullptr;
};
