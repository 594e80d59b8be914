#pragma once
// The function editor inside its window. For now it draws no curves: it
// follows the program's position and the project's notifications while told
// to, and remembers the curve asked for (the picker's key). The curve canvas
// calls the members of its drag and tool notifications; they are virtual so
// that the canvas can be driven without a project.

// moc cannot parse what the scene model's headers include.
#ifndef Q_MOC_RUN
#include "AS_PegLevelBase.h"
#endif
#include "SUI_FECommon.h"

#include <QWidget>

class CAnimationSetObj;
class SPO_SettingsMgr;

class CFunctionEditor2 : public QWidget
{
    Q_OBJECT
public:
    CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent = nullptr);
    ~CFunctionEditor2() override;
    CFunctionEditor2(CFunctionEditor2 const&) = delete;
    CFunctionEditor2& operator=(CFunctionEditor2 const&) = delete;

    // Starts and stops following the cell iterator and the project.
    void AddObservers();
    void RemoveObservers();
    bool IsObserving() const { return m_observing; }

    // Shows a curve of the current element (SP_VELOCITY for the velocity).
    void OnCurveChanged(enSPFunctionType type) { m_curve = type; }
    enSPFunctionType GetCurrentCurve() const { return m_curve; }

    // A tool or command of the tool bar; the canvas asks for 5 (add a key)
    // and 6 (delete the selected key) on its modifier clicks.
    virtual void OnToolBtnClicked(SUI_FECommon::enFEDTools_t tool);
    // Around every change the canvas makes to the function during a drag,
    // and once when the drag ends (with the canvas's move-mode flag).
    virtual void ViewAreaSelectionWillMove(bool mayMove);
    virtual void ViewAreaSelectionHasMoved(bool mayMove);
    virtual void ViewAreaSelectionEndMove(bool moveMode);

private:
    CAnimationSetObj* m_project;
    SPO_SettingsMgr* m_settings;
    bool m_observing = false;
    enSPFunctionType m_curve = SP_NO_FUNCTION;
};
