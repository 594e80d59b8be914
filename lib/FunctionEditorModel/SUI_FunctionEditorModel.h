#pragma once
// The function editor's model: which function of the current level it shows
// (a peg's or element's motion, a camera's field of view) through an adapter
// over the live function, the units the values are shown in, the title, and
// following the program's position and the project's notifications. Its
// edits (SUI_FunctionEdits) commit every finished change as one undoable
// command. It knows no widget: the window that shows it implements
// SUI_FunctionEditorView.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelBase.h"
#include "C3DPoint.h"
#include "SPO_SettingsObserverInterface.h"
#include "SUI_FunctionEdits.h"
#include "UT_String.h"

class AS_DopeSheetLevelObj;
class C2DPoint;
class CAnimationSetObj;
class CFunctionBase;
class PR_Preferences;
class SPO_SettingsMgr;
class SUI_FunctionEditorView;

class SUI_FunctionEditorModel : public AS_CellIteratorObserverInterface,
                                public AS_DopeSheetObserverInterface,
                                public SPO_SettingsObserverInterface
{
public:
    // The picker's sets of functions.
    enum PickerSet : int { kNoFunctions = 0, kCameraFunctions = 1, kPegFunctions = 2, kElementFunctions = 3 };

    // The function shown and what its initialisation prepared.
    struct FunctionSpec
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

    // The curve types the curve-type picker offers for the function.
    struct CurveTypes
    {
        bool enabled = false;
        bool interpolation = false;
        bool spline = true;
        bool velocityBased = false;
    };

    SUI_FunctionEditorModel(CAnimationSetObj* project, SPO_SettingsMgr* settings);
    ~SUI_FunctionEditorModel() override;
    SUI_FunctionEditorModel(const SUI_FunctionEditorModel&) = delete;
    SUI_FunctionEditorModel& operator=(const SUI_FunctionEditorModel&) = delete;

    // The window, before anything is shown; none leaves the model unseen.
    void SetView(SUI_FunctionEditorView* view) { m_view = view; }
    SUI_FunctionEditorView* GetView() const { return m_view; }

    // Starts and stops following the cell iterator and the project.
    void AddObservers();
    void RemoveObservers();
    bool IsObserving() const { return m_observing; }

    // The function of the level: the last kind chosen where the level has
    // it; the view is reset when the level changed.
    void InitForLevel(AS_DopeSheetLevelObj* level);
    // The kind chosen in the picker or by the application; false, changing
    // nothing, when it is the kind shown.
    bool ChooseKind(enSPFunctionType kind);
    void ResetForCurrent(bool resetFrames, bool resetValues);
    void RefreshWindowName();
    void UpdateFunctionObservers();
    // The level chosen again, a new backup, and the window shows it all.
    void FullRefresh();

    // Display and function units.
    double FtoD(double value) const;
    double DtoF(double value) const;
    static void ClipValue(double& value);
    double Distance(C2DPoint* a, C2DPoint* b) const;
    double Angle(C2DPoint* a, C2DPoint* b) const;
    // The units of a curve: angles in radians when the preference asks.
    void ConvertForCurve();
    // A path's axis by projection (0 north-south, 1 east-west, 2
    // front-back) with its peg offset and units; false without a path.
    bool ChooseProjection(int projection);
    // A motion path is a pivot path's projection too, but without depth.
    void KeepProjectionOfPath();
    bool IsUnitConversion() const { return m_unitConversion; }
    bool IsAngleConversion() const { return m_angleConversion; }
    short GetFunctionUnit() const { return m_functionUnit; }
    short GetDisplayUnit() const { return m_displayUnit; }
    int AngleUnit() const;
    int CoordinateUnit() const;
    bool CreateConstantKeyFramePref() const;
    bool UseLinearSplinePref() const;

    // The chosen frame moves the program's position (not during playback).
    void SetSyncFrame(bool on) { m_syncFrame = on; }
    void SyncFrame();

    SUI_FunctionEdits& Edits() { return m_edits; }
    const SUI_FunctionEdits& Edits() const { return m_edits; }

    CAnimationSetObj* GetProject() const { return m_project; }
    const FunctionSpec& GetSpec() const { return m_spec; }
    enSPFunctionType GetCurrentCurve() const { return m_spec.kind; }
    enSPFunctionType GetLastChosenKind() const { return m_lastKind; }
    CFunctionBase* GetWorkingAdapter() const { return m_working; }
    AS_PegLevelBase* Peg() const;
    const CurveTypes& GetCurveTypes() const { return m_curveTypes; }
    int GetStartFrame() const { return m_startFrame; }
    int GetResetFrame() const { return m_resetFrame; }
    int GetDurationFallback() const { return m_durationFallback; }
    int GetCurrentProjection() const { return m_projection; }
    bool IsSyncFrame() const { return m_syncFrame; }
    bool IsPathAxisMode() const { return m_pathAxis; }
    bool IsLockToolHidden() const { return m_lockHidden; }
    double GetPegOffset() const { return m_pegOffset; }
    // Set while the editor's own commands run: their notifications are its own.
    bool IsIgnoringNotifications() const { return m_ignoreNotifications; }
    bool& IgnoreNotificationsFlag() { return m_ignoreNotifications; }

    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void OnUpdateSPSettings(const SPO_SettingsUpdateData& data) override;

private:
    AS_DopeSheetLevelObj* CurrentLevel() const;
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
                   bool pathAxis, bool lockHidden, CurveTypes curveTypes);
    void ReplaceAdapter(CFunctionBase* adapter);
    void SetConversion(bool on, bool angle, short functionUnit, short displayUnit);
    UT_String AngleUnitName() const;
    UT_String CoordinateUnitName() const;
    // Whether the level is known to the project (its pointer still valid).
    bool IsShownLevel(DopeSheetLevelId id) const;

    CAnimationSetObj* m_project;
    SPO_SettingsMgr* m_settings;
    SUI_FunctionEditorView* m_view = nullptr;
    bool m_ignoreNotifications = false;
    FunctionSpec m_spec;
    CurveTypes m_curveTypes;
    int m_durationFallback = 10;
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
    int m_projection = 0;
    CFunctionBase* m_working = nullptr;
    PR_Preferences* m_prefs;
    enSPFunctionType m_lastKind = SP_NO_FUNCTION;
    bool m_observing = false;
    SUI_FunctionEdits m_edits;
};
