#pragma once
// What the function editor's panels show for the function and the
// selection on its curve: the value fields, the constant box, the tools
// that apply, the ease presets, the curve types and the axis of a path. It
// reads the model and the canvas and writes only widgets; the widgets
// belong to the window (none may be given: tests).

#include "C1DValuesDlg.h"
#include "CValuesDlg.h"
#include "SUI_FECommon.h"

class CCurveTypeDlg;
class CFunctionPoint;
class CProjectionDlg;
class CReshapeDlg;
class CToolsDlg;
class CViewArea;
class QCheckBox;
class QWidget;
class SUI_FunctionEditorModel;

class SUI_FunctionEditorPanels
{
public:
    struct Widgets
    {
        CToolsDlg* tools = nullptr;
        CCurveTypeDlg* curveType = nullptr;
        CReshapeDlg* reshape = nullptr;
        CProjectionDlg* projection = nullptr;
        QCheckBox* constantKeyframe = nullptr;
        CValuesDlg* values = nullptr;
        C1DValuesDlg* pathValues = nullptr;
    };

    // `window` is the editor's window, whose tool bars and status bar
    // follow; the canvas is the editor's.
    SUI_FunctionEditorPanels(SUI_FunctionEditorModel& model, Widgets widgets, QWidget* window);
    void SetCanvas(CViewArea* canvas) { m_canvas = canvas; }

    // The panels of a curve's keys and handles, and of a path's axis.
    void InitForCurve();
    void InitForPath();
    // The path is shown along the projection's axis.
    void ReflectProjection(int projection);
    void ShowCurveSelection(unsigned int selection);
    void ShowPathSelection(unsigned int selection);
    void ShowSelection(unsigned int selection, bool pathAxis)
    {
        pathAxis ? ShowPathSelection(selection) : ShowCurveSelection(selection);
    }
    void DisplayKey(int number, CFunctionPoint* key);
    void RefreshControls();
    void RefreshReshapeButtons();
    // The curve type changed: the constant box and the handle fields follow.
    void ReflectCurveType();
    // Tab in the editor: the value field of the selected key takes the keys.
    void FocusValueField();

    void ShowTool(int group, bool show);
    void UpdateFrameValue(double frame, double value);
    void EnableTool(SUI_FECommon::enFEDTools_t tool, bool enable);
    void SetConstantBox(bool enabled, bool checked);
    void SetValuesField(CValuesDlg::enFields_t field, double value, bool blank);
    void Set1DField(C1DValuesDlg::enFields_t field, double value, bool blank);
    // The field's number as typed (0 when there is none).
    double GetValuesField(CValuesDlg::enFields_t field) const;
    bool IsConstantChecked() const;
    bool HasValuesPanel() const { return m_widgets.values != nullptr; }

private:
    // The canvas takes the model's units.
    void ApplyConversionToCanvas();

    SUI_FunctionEditorModel& m_model;
    Widgets m_widgets;
    QWidget* m_window;
    CViewArea* m_canvas = nullptr;
};
