#pragma once
// The controller of the function editor: it shows one keyframed function of
// the current level (a peg's or element's motion, a camera's field of view)
// on the curve canvas through an adapter over the live function, follows the
// program's position and the project's notifications, drives the editor's
// tool bar, pickers and value fields, and commits every finished edit as one
// undoable command. The curve canvas calls the virtual drag and tool
// members; tests may put a recording subclass in its place.

// moc cannot parse what the scene model's headers include.
#ifndef Q_MOC_RUN
#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelBase.h"
#include "C3DPoint.h"
#include "CFunctionAdapterBase.h"
#include "SPO_SettingsObserverInterface.h"
#include "UT_String.h"
#endif
#include "C1DValuesDlg.h"
#include "CValuesDlg.h"
#include "SUI_FECommon.h"

#include <QWidget>

class AS_DopeSheetLevelObj;
class C1DValuesDlg;
class C2DPoint;
class C3DFunction;
class CAnimationSetObj;
class CCurvePickerDlg;
class CCurveTypeDlg;
class CFunctionBase;
class CFunctionPoint;
class CProjectionDlg;
class CReshapeDlg;
class CRuler;
class CToolsDlg;
class CViewArea;
class PR_Preferences;
class QCheckBox;
class QScrollBar;
class QSlider;
class QVBoxLayout;
class SPO_SettingsMgr;
class SUI_FunctionEditorWnd;
class UT_Command;

class CFunctionEditor2 : public QWidget,
                         public AS_CellIteratorObserverInterface,
                         public AS_DopeSheetObserverInterface,
                         public SPO_SettingsObserverInterface
{
    Q_OBJECT
public:
    // The tool bars of the window the editor shows or hides.
    enum enToolsGroup {
        kToolsGroup = 0,
        kPickerGroup = 1,
        kCurveTypeGroup = 2,
        kReshapeGroup = 3,
        kProjectionGroup = 4
    };

    // The function shown and what its initialisation prepared.
    struct CFunctionSpec
    {
        AS_DopeSheetLevelObj* level = nullptr;
        enSPFunctionType kind = SP_NO_FUNCTION;
        CFunctionBase* adapter = nullptr;
        AS_DopeSheetUpdateData notification;
        UT_String title;
        UT_String hLabel;
        UT_String vLabel;
        C3DPoint pegOffset;
    };

    // The widgets belong to the window (none may be given: tests).
    CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent = nullptr,
                     CToolsDlg* tools = nullptr, CCurvePickerDlg* picker = nullptr,
                     CCurveTypeDlg* curveType = nullptr, CReshapeDlg* reshape = nullptr,
                     CProjectionDlg* projection = nullptr, QCheckBox* syncFrame = nullptr,
                     QCheckBox* constantKeyframe = nullptr, CValuesDlg* values = nullptr,
                     C1DValuesDlg* pathValues = nullptr);
    ~CFunctionEditor2() override;
    CFunctionEditor2(CFunctionEditor2 const&) = delete;
    CFunctionEditor2& operator=(CFunctionEditor2 const&) = delete;

    // Starts and stops following the cell iterator and the project.
    void AddObservers();
    void RemoveObservers();
    bool IsObserving() const { return m_observing; }

    void InitForLevel(AS_DopeSheetLevelObj* level);
    void ResetForCurrent(bool resetFrames, bool resetValues);
    void RefreshWindowName();
    void UpdateFunctionObservers();

    // Display and function units.
    double FtoD(double value) const;
    double DtoF(double value) const;
    static void ClipValue(double& value);
    double Distance(C2DPoint* a, C2DPoint* b) const;
    double Angle(C2DPoint* a, C2DPoint* b) const;

    // The edit cycle.
    void BackupFunction(bool release);
    // The function the editor shows, on the level (one of them is null).
    CFunctionBase* Edited1D() const;
    C3DFunction* Edited3D() const;
    // Whether the edited function still equals the backup made before.
    bool IsEditUnchanged() const;
    void ApplyChanges(bool atSelection);
    void AddKeyPoint();
    void DeleteKeyPoint();
    void LockInTime(bool& locked);
    bool GetReshapeConstantValue(double& value);
    bool GetSegRightMostKeyPointId(short& id);
    void UniformKeyFrame(bool left, bool right);
    void AddKeyFrame(bool left, bool right);
    void MoveControlPoint(int id, C2DPoint* key, double& distance, double& angle, bool left);

    // Panels and selection display.
    void OnInitDialogFunctionEditor();
    void OnInitDialog1DEditor();
    void ReflectProjection(int projection);
    void OnSelChangedFunctionEditor(unsigned int selection);
    void OnSelChanged1DEditor(unsigned int selection);
    void DisplayFunctionEditorValues(int number, CFunctionPoint* key);
    void RefreshControls();
    void RefreshReshapeButtons();
    void InitScrollbars();
    void InitSliders();

    // Read-outs for the window, the application and tests.
    const CFunctionSpec& GetSpec() const { return m_spec; }
    enSPFunctionType GetCurrentCurve() const { return m_spec.kind; }
    enSPFunctionType GetLastChosenKind() const { return m_lastKind; }
    CFunctionBase* GetWorkingAdapter() const { return m_working; }
    CViewArea* GetCanvas() const { return m_canvas; }
    CRuler* GetRuler() const { return m_ruler; }
    QScrollBar* GetHScrollBar() const { return m_hScroll; }
    QScrollBar* GetVScrollBar() const { return m_vScroll; }
    QSlider* GetHSlider() const { return m_hSlider; }
    QSlider* GetVSlider() const { return m_vSlider; }
    SUI_FECommon::enFEDTools_t GetCurrentTool() const { return m_tool; }
    int GetStartFrame() const { return m_startFrame; }
    int GetCurrentProjection() const { return m_projection; }
    bool IsSyncFrame() const { return m_syncFrame; }
    bool IsPathAxisMode() const { return m_pathAxis; }
    double GetPegOffset() const { return m_pegOffset; }
    const CFunctionBase* GetBackup1D() const { return m_backup1D; }
    const C3DFunction* GetBackup3D() const { return m_backup3D; }

    // A tool or command of the tool bar; the canvas asks for 5 (add a key)
    // and 6 (delete the selected key) on its modifier clicks.
    virtual void OnToolBtnClicked(SUI_FECommon::enFEDTools_t tool);
    // Around every change the canvas makes to the function during a drag,
    // and once when the drag ends.
    virtual void ViewAreaSelectionWillMove(bool moving);
    virtual void ViewAreaSelectionHasMoved(bool moved);
    virtual void ViewAreaSelectionEndMove(bool atSelection);

public Q_SLOTS:
    void OnCurveChanged(enSPFunctionType kind);
    void OnCurveTypeChanged(int index);
    void OnProjectionChanged(int projection);
    void OnReshapeClicked(int preset, bool allSegments);
    void OnHScrollBarValueChanged(int value);
    void OnVScrollBarValueChanged(int value);
    void OnHSliderValueChanged(int value);
    void OnVSliderValueChanged(int value);
    void OnViewAreaSelChanged(unsigned int selection);
    void OnViewAreaExpand();
    void OnViewAreaTab();
    void OnValuesChanged(CValuesDlg::enFields_t field, double value);
    void On1DValuesChanged(C1DValuesDlg::enFields_t field, double value);
    void OnCheckBoxSyncFrame();
    void OnCheckBoxConstantKeyframe();
    void OnUndo();
    void OnRedo();
    void OnClear();
    void OnResetCanvasTransform();
    void OnResetCanvasCenter();
    void OnResetCanvasZoom();
    void OnCenterOnMouse();
    void OnShowHideGrid();
    void OnCanvasZoomIn();
    void OnCanvasZoomOut();
    void OnAddRightKeyframe();
    void OnAddLeftKeyframe();
    void OnAddBothKeyframe();
    void OnUniformLeftKeyframe();
    void OnUniformRightKeyframe();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void OnUpdateSPSettings(const SPO_SettingsUpdateData& data) override;

private:
    void BuildLayout();
    AS_DopeSheetLevelObj* CurrentLevel() const;
    AS_PegLevelBase* Peg() const;
    // The kinds' initialisations; each changes nothing for a level of the
    // wrong type.
    void InitForMotion();
    void InitForPivotPath();
    void InitForVelocity();
    void InitForScaling(bool horizontal);
    void InitForRotation();
    void InitForSkewing();
    void InitForFOV();
    void InitForEmpty();
    void InitKind(enSPFunctionType kind);
    // What every non-empty initialisation sets.
    void SetUpKind(enSPFunctionType kind, CFunctionBase* adapter, int notifKind, UT_String const& vLabel,
                   bool pathAxis, bool lockHidden, bool enabled, bool interpolation, bool spline,
                   bool velocityBased);
    void ReplaceAdapter(CFunctionBase* adapter);
    void DestroyBackups();
    void FullRefresh();
    void SyncFrame();
    void ShowTool(enToolsGroup group, bool show);
    void UpdateFrameValue(double frame, double value);
    void EnableTool(SUI_FECommon::enFEDTools_t tool, bool enable);
    void SetConstantBox(bool enabled, bool checked);
    void SetValuesField(CValuesDlg::enFields_t field, double value, bool blank);
    void Set1DField(C1DValuesDlg::enFields_t field, double value, bool blank);
    UT_String AngleUnitName() const;
    UT_String CoordinateUnitName() const;
    int AngleUnit() const;
    int CoordinateUnit() const;
    bool CreateConstantKeyFramePref() const;
    bool UseLinearSplinePref() const;
    // The six function switches of the keyframe operations for the kind.
    struct KindSwitches
    {
        bool motion = false, rotation = false, scale = false, skew = false, velocity = false, pivot = false;
    };
    KindSwitches SwitchesOfKind() const;
    int LevelIndex() const;
    void AddUndo(UT_Command* command, UT_String const& label);
    void ApplyPegChanges(bool atSelection);
    void ApplyCameraChanges();
    // The frame typed into a frame field, as a function frame.
    int TypedFrame(double value) const;
    // Whether the level is known to the project (its pointer still valid).
    bool IsShownLevel(DopeSheetLevelId id) const;

    CAnimationSetObj* m_project;
    SPO_SettingsMgr* m_settings;
    QWidget* m_parentWindow;
    bool m_firstReset = true;
    bool m_ignoreNotifications = false;
    bool m_swallowAutoRepeat = true;
    CFunctionSpec m_spec;
    bool m_curveTypeEnabled = false;
    bool m_curveTypeInterpolation = false;
    bool m_curveTypeSpline = true;
    bool m_curveTypeVelocity = false;
    int m_durationFallback = 10;
    CFunctionBase* m_backup1D = nullptr;
    C3DFunction* m_backup3D = nullptr;
    int m_startFrame = 0;
    int m_resetFrame = 0;
    bool m_pathAxis = false;
    bool m_angleConversion = false;
    bool m_unitConversion = false;
    bool m_lockHidden = false;
    bool m_syncFrame = true;
    short m_functionUnit = 0;
    short m_displayUnit = 0;
    float m_pegOffset = 0.f;
    bool m_snapLastFrame = false;
    CFunctionBase* m_working = nullptr;
    CToolsDlg* m_tools;
    CCurvePickerDlg* m_picker;
    CRuler* m_ruler = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QSlider* m_hSlider = nullptr;
    QSlider* m_vSlider = nullptr;
    CViewArea* m_canvas = nullptr;
    QCheckBox* m_constantBox;
    QCheckBox* m_syncBox;
    CReshapeDlg* m_reshape;
    CValuesDlg* m_values;
    CCurveTypeDlg* m_curveType;
    CProjectionDlg* m_projectionDlg;
    C1DValuesDlg* m_pathValues;
    bool m_spaceHeld = false;
    SUI_FECommon::enFEDTools_t m_tool = SUI_FECommon::kSelect;
    SUI_FECommon::enFEDTools_t m_toolBeforeSpace = SUI_FECommon::kSelect;
    int m_projection = 0;
    PR_Preferences* m_prefs;
    enSPFunctionType m_lastKind = SP_NO_FUNCTION;
    QVBoxLayout* m_mainLayout = nullptr;
    bool m_observing = false;
};
