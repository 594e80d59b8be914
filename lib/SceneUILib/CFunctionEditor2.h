#pragma once
// The controller of the function editor: the window's side of the model
// (SUI_FunctionEditorModel), which chooses the function of the current level
// and commits its edits. It lays out the curve canvas with its ruler, scroll
// bars and zoom sliders, drives the editor's tool bar, pickers and value
// fields, and hands the model what the user does. The curve canvas calls the
// virtual drag and tool members; tests may put a recording subclass in its
// place.

// moc cannot parse what the scene model's headers include.
#ifndef Q_MOC_RUN
#include "SUI_FunctionEditorModel.h"
#include "SUI_FunctionEditorView.h"
#endif
#include "C1DValuesDlg.h"
#include "CValuesDlg.h"
#include "SUI_FECommon.h"
#include "SUI_FunctionEditorPanels.h"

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
class QCheckBox;
class QScrollBar;
class QSlider;
class QVBoxLayout;
class SPO_SettingsMgr;
class SUI_FunctionEditorWnd;

class CFunctionEditor2 : public QWidget, public SUI_FunctionEditorView
{
    Q_OBJECT
public:
    // The tool bars of the window the editor shows or hides.
    using enToolsGroup = SUI_FECommon::enToolsGroup;
    static constexpr enToolsGroup kToolsGroup = SUI_FECommon::kToolsGroup;
    static constexpr enToolsGroup kPickerGroup = SUI_FECommon::kPickerGroup;
    static constexpr enToolsGroup kCurveTypeGroup = SUI_FECommon::kCurveTypeGroup;
    static constexpr enToolsGroup kReshapeGroup = SUI_FECommon::kReshapeGroup;
    static constexpr enToolsGroup kProjectionGroup = SUI_FECommon::kProjectionGroup;

    using CFunctionSpec = SUI_FunctionEditorModel::FunctionSpec;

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

    SUI_FunctionEditorModel& GetModel() { return m_model; }

    // Starts and stops following the cell iterator and the project.
    void AddObservers() { m_model.AddObservers(); }
    void RemoveObservers() { m_model.RemoveObservers(); }
    bool IsObserving() const { return m_model.IsObserving(); }

    void InitForLevel(AS_DopeSheetLevelObj* level) { m_model.InitForLevel(level); }
    void ResetForCurrent(bool resetFrames, bool resetValues)
    {
        m_model.ResetForCurrent(resetFrames, resetValues);
    }
    void RefreshWindowName() { m_model.RefreshWindowName(); }
    void UpdateFunctionObservers() { m_model.UpdateFunctionObservers(); }

    // Display and function units.
    double FtoD(double value) const { return m_model.FtoD(value); }
    double DtoF(double value) const { return m_model.DtoF(value); }
    static void ClipValue(double& value) { SUI_FunctionEditorModel::ClipValue(value); }
    double Distance(C2DPoint* a, C2DPoint* b) const { return m_model.Distance(a, b); }
    double Angle(C2DPoint* a, C2DPoint* b) const { return m_model.Angle(a, b); }

    // The edit cycle.
    void BackupFunction(bool release) { m_model.Edits().BackupFunction(release); }
    CFunctionBase* Edited1D() const { return m_model.Edits().Edited1D(); }
    C3DFunction* Edited3D() const { return m_model.Edits().Edited3D(); }
    bool IsEditUnchanged() const { return m_model.Edits().IsEditUnchanged(); }
    void ApplyChanges(bool atSelection) { m_model.Edits().ApplyChanges(atSelection); }
    void AddKeyPoint() { m_model.Edits().AddKeyPoint(); }
    void DeleteKeyPoint() { m_model.Edits().DeleteKeyPoint(); }
    void LockInTime(bool& locked) { m_model.Edits().LockInTime(locked); }
    bool GetReshapeConstantValue(double& value) { return m_model.Edits().GetReshapeConstantValue(value); }
    bool GetSegRightMostKeyPointId(short& id) { return m_model.Edits().GetSegRightMostKeyPointId(id); }
    void UniformKeyFrame(bool left, bool right) { m_model.Edits().UniformKeyFrame(left, right); }
    void AddKeyFrame(bool left, bool right) { m_model.Edits().AddKeyFrame(left, right); }
    void MoveControlPoint(int id, C2DPoint* key, double& distance, double& angle, bool left)
    {
        m_model.Edits().MoveControlPoint(id, key, distance, angle, left);
    }

    // Panels and selection display.
    void OnInitDialogFunctionEditor();
    void OnInitDialog1DEditor();
    void ReflectProjection(int projection);
    void OnSelChangedFunctionEditor(unsigned int selection);
    void OnSelChanged1DEditor(unsigned int selection);
    void DisplayFunctionEditorValues(int number, CFunctionPoint* key);
    void RefreshControls() override;
    void RefreshReshapeButtons();
    void InitScrollbars();
    void InitSliders();

    // Read-outs for the window, the application and tests.
    const CFunctionSpec& GetSpec() const { return m_model.GetSpec(); }
    enSPFunctionType GetCurrentCurve() const { return m_model.GetCurrentCurve(); }
    enSPFunctionType GetLastChosenKind() const { return m_model.GetLastChosenKind(); }
    CFunctionBase* GetWorkingAdapter() const { return m_model.GetWorkingAdapter(); }
    CViewArea* GetCanvas() const { return m_canvas; }
    CRuler* GetRuler() const { return m_ruler; }
    QScrollBar* GetHScrollBar() const { return m_hScroll; }
    QScrollBar* GetVScrollBar() const { return m_vScroll; }
    QSlider* GetHSlider() const { return m_hSlider; }
    QSlider* GetVSlider() const { return m_vSlider; }
    SUI_FECommon::enFEDTools_t GetCurrentTool() const { return m_tool; }
    int GetStartFrame() const { return m_model.GetStartFrame(); }
    int GetCurrentProjection() const { return m_model.GetCurrentProjection(); }
    bool IsSyncFrame() const { return m_model.IsSyncFrame(); }
    bool IsPathAxisMode() const { return m_model.IsPathAxisMode(); }
    double GetPegOffset() const { return m_model.GetPegOffset(); }
    const CFunctionBase* GetBackup1D() const { return m_model.Edits().GetBackup1D(); }
    const C3DFunction* GetBackup3D() const { return m_model.Edits().GetBackup3D(); }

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

    // What the model asks of its window.
    void OfferFunctions(int set, bool proportional) override;
    void ShowFunction(bool resetFrames, bool resetValues) override;
    void ForgetAdapter(CFunctionBase* adapter) override;
    void RefreshCurve() override;
    void ShowSelection() override;
    void ShowTitle(const UT_String& title) override;
    void Refuse() override;
    SUI_CurveSelection GetCurveSelection() const override;
    void SelectOnCurve(double frame, double value, bool useValue) override;

private:
    void BuildLayout();
    void EnableTool(SUI_FECommon::enFEDTools_t tool, bool enable);

    SUI_FunctionEditorModel m_model;
    QWidget* m_parentWindow;
    bool m_firstReset = true;
    bool m_swallowAutoRepeat = true;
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
    SUI_FunctionEditorPanels m_panels;
    bool m_spaceHeld = false;
    SUI_FECommon::enFEDTools_t m_tool = SUI_FECommon::kSelect;
    SUI_FECommon::enFEDTools_t m_toolBeforeSpace = SUI_FECommon::kSelect;
    QVBoxLayout* m_mainLayout = nullptr;
};
