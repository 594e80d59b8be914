#pragma once
// The function editor inside its window. For now it draws no curves: it
// follows the program's position and the project's notifications while told
// to, and remembers the curve asked for (the picker's key).

#include "AS_PegLevelBase.h"

class CAnimationSetObj;
class SPO_SettingsMgr;

class CFunctionEditor2
{
public:
    CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings);
    ~CFunctionEditor2();
    CFunctionEditor2(CFunctionEditor2 const&) = delete;
    CFunctionEditor2& operator=(CFunctionEditor2 const&) = delete;

    // Starts and stops following the cell iterator and the project.
    void AddObservers();
    void RemoveObservers();
    bool IsObserving() const { return m_observing; }

    // Shows a curve of the current element (SP_VELOCITY for the velocity).
    void OnCurveChanged(enSPFunctionType type) { m_curve = type; }
    enSPFunctionType GetCurrentCurve() const { return m_curve; }

private:
    CAnimationSetObj* m_project;
    SPO_SettingsMgr* m_settings;
    bool m_observing = false;
    enSPFunctionType m_curve = SP_NO_FUNCTION;
};
