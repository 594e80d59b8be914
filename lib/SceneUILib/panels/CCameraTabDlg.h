#pragma once
// The property panel of the current camera: its three offsets and its field
// of view (one static angle, or animated by its function), in the user's
// units; name and resolution are shown only. Each change is one camera
// command on the project's undo manager; the panel never writes the camera.

#include "GUT_Angle.h"
#include "GUT_Coordinate.h"
#include "GUT_PropertyPanel.h"
#include "SUI_PanelSupport.h"

class AS_CameraLevelObj;
class CAnimationSetObj;
class QButtonGroup;
class QLineEdit;

class CCameraTabDlg : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    CCameraTabDlg(QWidget* parent, const char* name);

    void FinishCreate() override;
    void Refresh() override;
    void OnEditLostFocus() override;
    void SetWorkingDoc(GUT_Document* document) override;

    void SetName(const UT_String& name);
    void SetResolution(int width, int height);
    // World units and degrees, whatever the fields show.
    void SetOffsetNS(double value);
    void SetOffsetEW(double value);
    void SetOffsetFB(double value);
    void SetStaticAngle(double degrees);
    double GetOffsetNS();
    double GetOffsetEW();
    double GetOffsetFB();
    double GetStaticAngle();

    // From the four fields into the values, or the values into the fields.
    void UpdateData(bool fromFields);
    void UpdateFieldUnits();
    // Whether the field of that name now holds another value than the one shown.
    bool IsDataChanged(const char* fieldName);

public Q_SLOTS:
    void OnChangeFOVType(int id);

private:
    AS_CameraLevelObj* Camera() const;

    CAnimationSetObj* m_project = nullptr;
    SUI_LevelRef m_camera;
    GUT_Coordinate m_offsetEW;
    GUT_Coordinate m_offsetFB;
    GUT_Coordinate m_offsetNS;
    GUT_Angle m_staticFOV;
    QLineEdit* m_editNS = nullptr;
    QLineEdit* m_editEW = nullptr;
    QLineEdit* m_editFB = nullptr;
    QLineEdit* m_editFOV = nullptr;
    QButtonGroup* m_fovType = nullptr;
};
