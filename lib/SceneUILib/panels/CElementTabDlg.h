#pragma once
// The property panel of a placed drawing element: its name, start and
// duration, its static offsets, pivots, rotation, skew and scales, its
// proportional scaling and its element type; each edit is one element
// command on the project's undo manager. A tool button opens the velocity
// curve in the function editor.

#include "GUT_Angle.h"
#include "GUT_Coordinate.h"
#include "GUT_Number.h"
#include "GUT_PropertyPanel.h"
#include "SUI_PanelSupport.h"

class AS_BaseLevelElement;
class CAnimationSetObj;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CElementTabDlg : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    CElementTabDlg(QWidget* parent, const char* name);

    void FinishCreate() override;
    void Refresh() override;
    void OnEditLostFocus() override;
    void SetWorkingDoc(GUT_Document* document) override;

    void UpdateData(bool fromFields);
    void UpdateFieldUnits();
    bool IsDataChanged(const char* fieldName);

public Q_SLOTS:
    void OnSelchangeElemType(int index);
    void OnPropScaling(bool on);

private:
    struct Field
    {
        const char* name;
        QLineEdit* edit;
        GUT_NumericalData* value;
    };
    AS_BaseLevelElement* Element() const;
    Field* FieldNamed(const QString& name);
    // The value held for the field, in the unit it shows.
    double Shown(const Field& field) const;
    void RunElement(int kind, const void* record);

    CAnimationSetObj* m_project = nullptr;
    SUI_LevelRef m_element;
    GUT_Coordinate m_offsetNS;
    GUT_Coordinate m_offsetFB;
    GUT_Coordinate m_offsetEW;
    GUT_Coordinate m_rotPivotEW;
    GUT_Coordinate m_rotPivotNS;
    GUT_Coordinate m_scalePivotEW;
    GUT_Coordinate m_scalePivotNS;
    GUT_Angle m_rotation;
    GUT_Angle m_skew;
    GUT_Number m_scaleEW;
    GUT_Number m_scaleNS;
    QCheckBox* m_propScale = nullptr;
    QComboBox* m_elementType = nullptr;
    std::vector<Field> m_fields;
};
