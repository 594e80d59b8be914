#pragma once
// The property panel of a peg (or of an element with its own motion): its
// name, start, duration and looping, its static rotation, skew and scales,
// and its flags; each edit is one peg command on the project's undo
// manager. A tool button opens the velocity curve in the function editor.

#include "GUT_Angle.h"
#include "GUT_Number.h"
#include "GUT_PropertyPanel.h"
#include "SUI_PanelSupport.h"

class AS_PegLevelBase;
class CAnimationSetObj;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QToolButton;

class CPegTabDlg : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    CPegTabDlg(QWidget* parent, const char* name);

    void FinishCreate() override;
    void Refresh() override;
    void OnEditLostFocus() override;
    void SetWorkingDoc(GUT_Document* document) override;

    void UpdateData(bool read);
    bool IsDataChanged(const char* fieldName);
    void UpdateFieldUnits();

public Q_SLOTS:
    void OnPropScaling(bool on);
    void OnGroupOnExport(bool on);
    void OnAddCompositeForGroup(bool on);
    void OnChangeScaleNS(const QString& text);
    void OnTogglePivotAppliesToScaling(int id);
    void OnConstantZ();
    void OnRotationOrientedToPath();

private:
    AS_PegLevelBase* Peg() const;
    // One peg command of the kind with the record's flag or value.
    void RunPeg(int kind, bool flag, double value = 0.0);
    double StoredValue(const QString& fieldName) const;

    CAnimationSetObj* m_project = nullptr;
    SUI_LevelRef m_peg;
    GUT_Angle m_rotation;
    GUT_Angle m_skew;
    GUT_Number m_scaleEW;
    GUT_Number m_scaleNS;
    int m_start = 0;
    int m_duration = 0;

    QLineEdit* m_scaleNSField = nullptr;
    QLineEdit* m_scaleEWField = nullptr;
    QLineEdit* m_rotationField = nullptr;
    QLineEdit* m_skewField = nullptr;
    QCheckBox* m_propScale = nullptr;
    QButtonGroup* m_pivotType = nullptr;
    QCheckBox* m_constantZ = nullptr;
    QCheckBox* m_orientRotation = nullptr;
    QToolButton* m_editVelocity = nullptr;
};
