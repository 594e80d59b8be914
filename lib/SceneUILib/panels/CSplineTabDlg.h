#pragma once
// The property panel of one motion-path point of a peg or of an element
// with its own motion: where the peg stands there, the pivot, scale and
// rotation at the point's frame (editable on points locked in time), the
// point's frame, its lock-in-time and constant-key-frame flags and its
// tension, continuity and bias. Every change is one scene command on the
// project's undo manager; the frame field only moves the selection.
//
// Tension, continuity and bias have a slider each that previews live on the
// model while dragged (on every point with Shift) and commits one step when
// the interaction ends (CSplineTabDlg_TCB.cpp).

// moc cannot parse what the scene model's headers include.
#ifndef Q_MOC_RUN
#include "DC_UpdateSplinePointCommand.h"
#endif
#include "GUT_Angle.h"
#include "GUT_Coordinate.h"
#include "GUT_Number.h"
#include "GUT_PropertyPanel.h"
#include "SUI_PanelSupport.h"
#include "UT_String.h"

#include <vector>

class AS_PegLevelBase;
class C3DFunctionPoint;
class C3DPoint;
class CAnimationSetObj;
class CCatmullPoint;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

class CSplineTabDlg : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    using PointKind = DC_UpdateSplinePointCommand::enSplinePointDataType;

    CSplineTabDlg(QWidget* parent, const char* name);

    void FinishCreate() override;
    void Refresh() override;
    void OnEditLostFocus() override;
    void SetWorkingDoc(GUT_Document* document) override;

    void UpdateData(bool read);
    bool IsDataChanged(const char* fieldName);
    void UpdateFieldUnits();

    // Stored units: world units, degrees, plain numbers; frames from 1.
    double GetOffsetNS();
    double GetOffsetEW();
    double GetOffsetFB();
    double GetPivPntNS();
    double GetPivPntEW();
    double GetScaleNS();
    double GetScaleEW();
    double GetRotationAngle();
    double GetFrame();
    UT_String GetFrameStr();
    void SetOffsetNS(double value);
    void SetOffsetEW(double value);
    void SetOffsetFB(double value);
    void SetPivPntNS(double value);
    void SetPivPntEW(double value);
    void SetScaleNS(double value);
    void SetScaleEW(double value);
    void SetRotationAngle(double degrees);
    void SetFrame(double frame);
    void SetName(const UT_String& name);
    void SetLockInTime(bool locked);
    void SetConstantKeyframe(bool constant);

    // Selects the point nearest to a scene frame counted from 0.
    void SetNewFrame(double frame);
    // The number of the inserted point, -1 when none was.
    short AddControlPoint(const C3DPoint& position, double frame, bool key);
    void LockInTime(short pointNumber, double frame, bool locked);

    // Tension, continuity and bias.
    void SetTension(float value);
    void SetContinuity(float value);
    void SetBias(float value);
    float GetTension();
    float GetContinuity();
    float GetBias();
    // Warns and answers false outside min to max (both allowed).
    static bool IsValidEntry(float value, float min, float max);
    void CheckForMultiPointSlider(PointKind kind);
    void OnReleaseSlider(PointKind& kind, DC_UpdateSplinePointCommand::splinePointData_t& data);

    // Slider positions 0 to 1000 are the values -1 to 1.
    static int SliderPosition(float value) { return int((value + 1.0f) * 1000.0f * 0.5f); }
    static float SliderValue(int position) { return float(position) / 500.0f - 1.0f; }

public Q_SLOTS:
    void OnTensionSliderChange(int position);
    void OnTensionSliderPressed();
    void OnTensionSliderMoved(int position);
    void OnTensionSliderReleased();
    void OnContinuitySliderChange(int position);
    void OnContinuitySliderPressed();
    void OnContinuitySliderMoved(int position);
    void OnContinuitySliderReleased();
    void OnBiasSliderChange(int position);
    void OnBiasSliderPressed();
    void OnBiasSliderMoved(int position);
    void OnBiasSliderReleased();
    void OnAddControlPoint();
    void OnRemoveControlPoint();
    void OnNextControlPoint();
    void OnPreviousControlPoint();
    void OnLockInTime(bool on);
    void OnConstantKeyFrame(bool on);

private:
    // One of the three parameters, with its slider, field and values.
    struct Parameter
    {
        PointKind kind;
        GUT_Number* holder;
        QSlider* slider;
        QLineEdit* field;
        float* current;
        float* committed;
    };
    Parameter ParameterOf(PointKind kind);
    static float ValueOf(const CCatmullPoint& point, PointKind kind);
    static void SetValueOf(CCatmullPoint& point, PointKind kind, float value);
    void SetParameter(PointKind kind, float value);
    void LiveStep(PointKind kind, int position);
    void ValueChange(PointKind kind, int position);
    void Release(PointKind kind);
    void CommitTypedParameter(PointKind kind);
    void AnnouncePathChange();

    AS_PegLevelBase* Peg() const;
    CCatmullPoint* SelectedCatmullPoint() const;
    void RunPointCommand(PointKind kind, const DC_UpdateSplinePointCommand::splinePointData_t& data,
                         bool allPoints);
    void SelectPoint(short number);
    void EnableByPlace(const AS_PegLevelBase& peg, const C3DFunctionPoint& point);
    double StoredValue(const QString& fieldName) const;

    CAnimationSetObj* m_project = nullptr;
    SUI_LevelRef m_level;
    GUT_Coordinate m_offsetEW;
    GUT_Coordinate m_offsetFB;
    GUT_Coordinate m_offsetNS;
    GUT_Coordinate m_pivotNS;
    GUT_Coordinate m_pivotEW;
    GUT_Angle m_rotation;
    GUT_Number m_scaleEW;
    GUT_Number m_scaleNS;
    GUT_Number m_tension;
    GUT_Number m_continuity;
    GUT_Number m_bias;
    UT_String m_frameText;

    float m_currentTension = -2.0f;
    float m_currentContinuity = -2.0f;
    float m_currentBias = -2.0f;
    float m_committedTension = -2.0f;
    float m_committedContinuity = -2.0f;
    float m_committedBias = -2.0f;
    bool m_multiPoint = false;
    std::vector<DC_UpdateSplinePointCommand::singleSplinePointData_t> m_backup;
    bool m_sliderPressed = false;
    // A value change is being committed: refreshes keep the committed values.
    bool m_inValueChange = false;

    QLineEdit* m_frameField = nullptr;
    QLineEdit* m_offsetNSField = nullptr;
    QLineEdit* m_offsetEWField = nullptr;
    QLineEdit* m_offsetFBField = nullptr;
    QLineEdit* m_pivotNSField = nullptr;
    QLineEdit* m_pivotEWField = nullptr;
    QLineEdit* m_scaleNSField = nullptr;
    QLineEdit* m_scaleEWField = nullptr;
    QLineEdit* m_rotationField = nullptr;
    QLineEdit* m_tensionField = nullptr;
    QLineEdit* m_continuityField = nullptr;
    QLineEdit* m_biasField = nullptr;
    QPushButton* m_addPoint = nullptr;
    QPushButton* m_removePoint = nullptr;
    QPushButton* m_nextPoint = nullptr;
    QPushButton* m_previousPoint = nullptr;
    QCheckBox* m_lockInTime = nullptr;
    QCheckBox* m_constantKeyFrame = nullptr;
    QSlider* m_tensionSlider = nullptr;
    QSlider* m_continuitySlider = nullptr;
    QSlider* m_biasSlider = nullptr;
};
