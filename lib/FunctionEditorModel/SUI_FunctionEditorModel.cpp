/*
 * Keeps the function editor on one function of the selected level: a path, pivot, scale, rotation,
 * skew or velocity for a peg, the field of view for a camera. InitForLevel and ChooseKind pick the
 * function, SetUpKind fills m_spec with a new adapter for it, and ResetForCurrent passes the
 * result to the view. The model owns the adapter; m_working and the view may point to it, so both
 * let go before it is deleted. Notices from the dope sheet and the cell iterator lead back into
 * InitForLevel, and FtoD and DtoF convert between stored and displayed values.
 */
#include "SUI_FunctionEditorModel.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_PegLevelObj.h"
#include "C2DPoint.h"
#include "C3DFunctionAdapter.h"
#include "CAnimationSetObj.h"
#include "CFOVFunctionAdapter.h"
#include "CRotationFunctionAdapter.h"
#include "CScaleFunctionAdapter.h"
#include "CShearingFunctionAdapter.h"
#include "CVelocityFunctionAdapter.h"
#include "PR_Preferences.h"
#include "SUI_FunctionEditorView.h"
#include "SUI_PlaybackLink.h"
#include "UT_Angle.h"
#include "UT_Coordinate.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
UT_String SUI_Text(char const* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings");
}

// Sets the value in one unit and reads it back in the other, for UT_Angle and UT_Coordinate alike.
// The short values are cast straight to the Units of that class, so they have to be numbers of its
// enumeration.
template <class Value, class Units> double SUI_ConvertUnits(double v, short from, short to)
{
    Value value;
    value.SetValue(v, static_cast<Units>(from));
    return value.GetValue(static_cast<Units>(to));
}
} // namespace

SUI_FunctionEditorModel::SUI_FunctionEditorModel(CAnimationSetObj* project, SPO_SettingsMgr* settings)
    : m_project(project), m_settings(settings), m_prefs(&PR_Preferences::GetInstance()), m_edits(*this)
{
    m_resetFrame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    // On unless the user has turned it off; the destructor writes the value back under the same
    // key.
    m_syncFrame = m_prefs->LoadUserPref(UT_String("Scene"), UT_String("SyncFrame"), 1) != 0;
}

// Observers go first, so that no notice arrives while the parts are being taken down.
// RemoveObservers still needs m_project, which is why that is cleared only later, and the view
// drops the adapter before it is deleted.
SUI_FunctionEditorModel::~SUI_FunctionEditorModel()
{
    RemoveObservers();
    if (m_view)
        m_view->ForgetAdapter(m_spec.adapter);
    delete m_spec.adapter;
    m_spec.adapter = nullptr;
    m_working = nullptr;
    m_edits.DestroyBackups();
    m_project = nullptr;
    if (m_prefs)
        m_prefs->StoreUserPref(UT_String("Scene"), UT_String("SyncFrame"), m_syncFrame ? 1 : 0);
    m_prefs = nullptr;
}

// The flag m_observing makes a second call do nothing, so the model is never registered twice.
// Without a project nothing is registered and a later call can still succeed.
void SUI_FunctionEditorModel::AddObservers()
{
    if (!m_project || m_observing)
        return;
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->AddObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);
    m_observing = true;
}

void SUI_FunctionEditorModel::RemoveObservers()
{
    if (!m_observing)
        return;
    if (m_project)
        if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
            hub->RemoveObserver(this);
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    m_observing = false;
}

AS_DopeSheetLevelObj* SUI_FunctionEditorModel::CurrentLevel() const
{
    return m_project ? AS_GlobalCellIteratorObservable.GetCurrentLevelPtr() : nullptr;
}

// Null when there is no level or the level is a camera; the InitFor functions for pegs then return
// and leave everything as it was.
AS_PegLevelBase* SUI_FunctionEditorModel::Peg() const
{
    return dynamic_cast<AS_PegLevelBase*>(m_spec.level);
}

// Choosing the function ---------------------------------------------------

void SUI_FunctionEditorModel::InitForLevel(AS_DopeSheetLevelObj* level)
{
    // Has to be worked out before m_spec.level is overwritten. For a peg that is already shown the
    // adapter is normally kept, and only the start frame, the offered functions and the view are
    // brought up to date.
    const bool changed = level != m_spec.level;
    m_spec.level = level;
    if (auto* peg = dynamic_cast<AS_PegLevelBase*>(level)) {
        if (m_view)
            m_view->OfferFunctions(dynamic_cast<AS_PegLevelObj*>(level) ? kPegFunctions : kElementFunctions,
                                   peg->GetProportionalScaling());
        m_startFrame = peg->GetStartFrame();
        m_durationFallback = 0;
        // Proportional scaling can be switched on while the north-south scale is shown. That
        // function is then no longer used, so the editor moves to east-west even if the level is
        // the same.
        if (peg->GetProportionalScaling() && m_lastKind == SP_SCALE_NS) {
            InitForScaling(true);
            m_lastKind = SP_SCALE_EW;
        } else if (changed) {
            // A newly selected peg opens with the function last shown: after the rotation of one
            // peg comes the rotation of the next. Coming from a camera, the last kind is the field
            // of view, which a peg lacks, so the default shows its motion.
            switch (m_lastKind) {
            case SP_SCALE_NS:
                InitForScaling(false);
                break;
            case SP_SCALE_EW:
                InitForScaling(true);
                break;
            case SP_ROTATION:
                InitForRotation();
                break;
            case SP_SKEW:
                InitForSkewing();
                break;
            case SP_VELOCITY:
                InitForVelocity();
                break;
            case SP_PIVOT_PATH:
                InitForPivotPath();
                break;
            default:
                InitForMotion();
                break;
            }
        }
    } else if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(level)) {
        if (m_view)
            m_view->OfferFunctions(kCameraFunctions, false);
        m_startFrame = int(camera->FirstFrame());
        m_durationFallback = camera->GetDuration();
        // Runs for an unchanged camera too, since its field of view may have become static or
        // stopped being so.
        InitForFOV();
    } else {
        if (m_view)
            m_view->OfferFunctions(kNoFunctions, false);
        m_startFrame = 0;
        m_durationFallback = 10;
        InitForEmpty();
    }
    // The view resets its frames and values only for another level; a refresh of the same one
    // leaves them where the user put them.
    ResetForCurrent(changed, changed);
}

// Takes ownership of the new adapter, which may be null. The view and m_working can still point to
// the old one, so both are detached before the delete; ResetForCurrent sets m_working again later.
void SUI_FunctionEditorModel::ReplaceAdapter(CFunctionBase* adapter)
{
    if (m_view)
        m_view->ForgetAdapter(m_spec.adapter);
    if (m_working == m_spec.adapter)
        m_working = nullptr;
    delete m_spec.adapter;
    m_spec.adapter = adapter;
}

// The shared part of the InitFor functions. It puts the adapter in place, prepares the
// notification that UpdateFunctionObservers sends after an edit, and sets labels and curve types.
// The caller is expected to go on to ResetForCurrent, which updates m_working, the title and the
// view.
void SUI_FunctionEditorModel::SetUpKind(enSPFunctionType kind, CFunctionBase* adapter, int notifKind,
                                        UT_String const& vLabel, bool pathAxis, bool lockHidden,
                                        CurveTypes curveTypes)
{
    m_pathAxis = pathAxis;
    m_lockHidden = lockHidden;
    m_spec.kind = kind;
    ReplaceAdapter(adapter);
    m_spec.notification = AS_DopeSheetUpdateData();
    m_spec.notification.level = m_spec.level;
    m_spec.notification.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    m_spec.notification.kind = static_cast<AS_DopeSheetUpdateData::enNotifKind>(notifKind);
    // Cleared for every kind, so that the offset of an earlier path does not stay behind; only the
    // path kinds fill it in.
    m_spec.pegOffset = C3DPoint();
    if (pathAxis)
        if (AS_PegLevelBase* peg = Peg())
            m_spec.pegOffset =
                C3DPoint(float(peg->GetOffsetEW()), float(peg->GetOffsetNS()), float(peg->GetOffsetFB()));
    m_spec.hLabel = SUI_Text("IDS_SUI_FRAMES");
    m_spec.vLabel = vLabel;
    m_curveTypes = curveTypes;
    // The old backups belong to the function just replaced, so they go before the new one is
    // saved.
    m_edits.DestroyBackups();
    m_edits.BackupFunction(false);
}

// Starts on the east-west axis; ChooseProjection turns the same adapter to another axis without
// building a new one.
void SUI_FunctionEditorModel::InitForMotion()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_MOTION_PATH,
              new C3DFunctionAdapter(peg->GetPegMotionPathBox(), false, C3DFunctionAdapter::kEastWest),
              AS_DopeSheetUpdateData::ePegMotionChanged, CoordinateUnitName(), true, false,
              {false, false, false, false});
}

// Announced with the same kind of change as the motion path, but ChooseProjection leaves the peg
// offset out for it.
void SUI_FunctionEditorModel::InitForPivotPath()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_PIVOT_PATH,
              new C3DFunctionAdapter(peg->GetPegPivotPointBox(), false, C3DFunctionAdapter::kEastWest),
              AS_DopeSheetUpdateData::ePegMotionChanged, CoordinateUnitName(), true, true,
              {false, false, false, false});
}

void SUI_FunctionEditorModel::InitForVelocity()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_VELOCITY, new CVelocityFunctionAdapter(peg->GetPegVelocityBox()),
              AS_DopeSheetUpdateData::eMotionPointChanged, UT_String(u"%"), false, true,
              {false, false, true, false});
}

// The kind stored follows the box really used: asking for north-south on a proportional peg ends
// with SP_SCALE_EW.
void SUI_FunctionEditorModel::InitForScaling(bool horizontal)
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    // A proportional peg is scaled through its east-west function alone.
    if (peg->GetProportionalScaling())
        horizontal = true;
    CFunctionBox* box = horizontal ? peg->GetPegScaleEWBox() : peg->GetPegScaleNSBox();
    SetUpKind(horizontal ? SP_SCALE_EW : SP_SCALE_NS,
              new CScaleFunctionAdapter(box, peg->GetPegVelocityBox()),
              AS_DopeSheetUpdateData::ePegMotionChanged, SUI_Text("IDS_SUI_SCALE_FACTOR"), false, true,
              {true, false, true, true});
}

// The label follows the angle unit at the moment of the call. The values themselves are converted
// only once ConvertForCurve has been called.
void SUI_FunctionEditorModel::InitForRotation()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_ROTATION, new CRotationFunctionAdapter(peg->GetPegRotationAngleBox()),
              AS_DopeSheetUpdateData::ePegMotionChanged, AngleUnitName(), false, true,
              {false, false, true, false});
}

void SUI_FunctionEditorModel::InitForSkewing()
{
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return;
    SetUpKind(SP_SKEW, new CShearingFunctionAdapter(peg->GetPegSkewingAngleBox()),
              AS_DopeSheetUpdateData::ePegMotionChanged, AngleUnitName(), false, true,
              {false, false, true, false});
}

void SUI_FunctionEditorModel::InitForFOV()
{
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_spec.level);
    if (!camera)
        return;
    // A static field of view has no curve to edit, so the editor is emptied although a camera is
    // selected.
    if (camera->IsStaticFOV()) {
        InitForEmpty();
        return;
    }
    SetUpKind(SP_FIELD_OF_VIEW, new CFOVFunctionAdapter(&camera->GetFOVFunctionBox()),
              AS_DopeSheetUpdateData::eCameraFOVChanged, AngleUnitName(), false, true,
              {false, false, true, false});
}

// Leaves m_spec.level alone, so a function of the same peg can still be chosen afterwards.
void SUI_FunctionEditorModel::InitForEmpty()
{
    m_pathAxis = false;
    m_lockHidden = false;
    m_spec.kind = SP_NO_FUNCTION;
    ReplaceAdapter(nullptr);
    m_spec.pegOffset = C3DPoint();
    m_spec.hLabel = SUI_Text("IDS_SUI_FRAMES");
    m_spec.vLabel = UT_String();
    m_curveTypes = CurveTypes();
    m_edits.DestroyBackups();
}

// The field of view is not among the cases: it is set up by InitForLevel when a camera is
// selected, and asking for it here changes nothing.
void SUI_FunctionEditorModel::InitKind(enSPFunctionType kind)
{
    switch (kind) {
    case SP_NO_FUNCTION:
        InitForEmpty();
        break;
    case SP_SCALE_NS:
        InitForScaling(false);
        break;
    case SP_SCALE_EW:
        InitForScaling(true);
        break;
    case SP_ROTATION:
        InitForRotation();
        break;
    case SP_SKEW:
        InitForSkewing();
        break;
    case SP_VELOCITY:
        InitForVelocity();
        break;
    case SP_MOTION_PATH:
        InitForMotion();
        break;
    case SP_PIVOT_PATH:
        InitForPivotPath();
        break;
    default:
        break;
    }
}

// The level stays the same, so the frames are kept and only the values are reset. The result tells
// that the choice was acted on, not that this kind is now shown: on a proportional peg SP_SCALE_NS
// becomes SP_SCALE_EW.
bool SUI_FunctionEditorModel::ChooseKind(enSPFunctionType kind)
{
    if (kind == m_spec.kind)
        return false;
    InitKind(kind);
    ResetForCurrent(false, true);
    return true;
}

void SUI_FunctionEditorModel::ResetForCurrent(bool resetFrames, bool resetValues)
{
    // An empty editor does not overwrite the last kind, so passing through a level without
    // functions does not lose the user's choice.
    if (m_spec.kind != SP_NO_FUNCTION)
        m_lastKind = m_spec.kind;
    // Values pass through unconverted until ConvertForCurve or ChooseProjection sets the units for
    // the new function.
    SetConversion(false, false, 0, 0);
    m_resetFrame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    m_pegOffset = 0.f;
    // Set before the view is told, so that the view finds the new adapter when it draws.
    m_working = m_spec.adapter;
    RefreshWindowName();
    if (m_view)
        m_view->ShowFunction(resetFrames, resetValues);
}

void SUI_FunctionEditorModel::RefreshWindowName()
{
    // Indexed by the value of enSPFunctionType, so the order has to match that enumeration.
    static char const* const kTitles[] = {"IDS_SUI_EMPTY_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_VSCALE_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_HSCALE_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_ROTATION_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_SKEWING_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_VELOCITY_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_FOV_FUNCTION_EDITOR_DLG_TITLE",
                                          "IDS_SUI_MOTION_DLG_TITLE",
                                          "IDS_SUI_PIVOT_DLG_TITLE"};
    // For a kind outside the table, or a function without a level, the previous title stays.
    const int kind = int(m_spec.kind);
    if (kind == 0) {
        m_spec.title = SUI_Text(kTitles[0]);
    } else if (kind > 0 && kind <= 8 && m_spec.level) {
        const UT_String text = SUI_Text(kTitles[kind]);
        const UT_String name = m_spec.level->GetLevelName();
        m_spec.title = UT_FormatMessage(text.c_str(), name.c_str());
    }
    if (m_view)
        m_view->ShowTitle(m_spec.title);
}

// For a peg already shown, InitForLevel normally keeps the adapter and so makes no new backup,
// which is why one is taken here. The view is redrawn last, from the finished state.
void SUI_FunctionEditorModel::FullRefresh()
{
    InitForLevel(m_spec.level);
    m_edits.BackupFunction(true);
    if (m_view) {
        m_view->RefreshCurve();
        m_view->RefreshControls();
    }
}

// Units ------------------------------------------------------------------

int SUI_FunctionEditorModel::AngleUnit() const
{
    return m_prefs ? m_prefs->LoadUserPref(UT_String("UIUnits"), UT_String("angleUnit"), 0) : 0;
}

// The numbers are those that CoordinateUnitName and ChooseProjection go by: 0 cm, 1 inch, 2 WU and
// anything else field. The default is 2.
int SUI_FunctionEditorModel::CoordinateUnit() const
{
    return m_prefs ? m_prefs->LoadUserPref(UT_String("UIUnits"), UT_String("coordinateUnit"), 2) : 2;
}

bool SUI_FunctionEditorModel::CreateConstantKeyFramePref() const
{
    return m_prefs && m_prefs->LoadUserPref(UT_String("Scene"), UT_String("CreateConstantKeyFrame"), 0) != 0;
}

bool SUI_FunctionEditorModel::UseLinearSplinePref() const
{
    return m_prefs && m_prefs->LoadUserPref(UT_String("Scene"), UT_String("useLinearSpline"), 0) != 0;
}

UT_String SUI_FunctionEditorModel::AngleUnitName() const
{
    return SUI_Text(AngleUnit() != 0 ? "IDS_SUI_RADIAN" : "IDS_SUI_DEGREE");
}

UT_String SUI_FunctionEditorModel::CoordinateUnitName() const
{
    switch (CoordinateUnit()) {
    case 0:
        return SUI_Text("IDS_SUI_CM");
    case 1:
        return SUI_Text("IDS_SUI_INCH");
    case 2:
        return SUI_Text("IDS_SUI_WU");
    default:
        return SUI_Text("IDS_SUI_FIELD");
    }
}

void SUI_FunctionEditorModel::SetConversion(bool on, bool angle, short functionUnit, short displayUnit)
{
    m_unitConversion = on;
    m_angleConversion = angle;
    m_functionUnit = functionUnit;
    m_displayUnit = displayUnit;
}

// Only angles are converted here, and only if the user has chosen radians: a stored 180 is then
// shown as about 3.14. Coordinates get their units from ChooseProjection.
void SUI_FunctionEditorModel::ConvertForCurve()
{
    SetConversion(false, false, 0, 0);
    const bool angle =
        m_spec.kind == SP_ROTATION || m_spec.kind == SP_SKEW || m_spec.kind == SP_FIELD_OF_VIEW;
    if (angle && AngleUnit() == 1)
        SetConversion(true, true, 0, 1);
}

// Projection 2, front-back, is kept for the motion path alone; other functions fall back to 0,
// north-south.
void SUI_FunctionEditorModel::KeepProjectionOfPath()
{
    if (m_spec.kind != SP_MOTION_PATH && m_projection == 2)
        m_projection = 0;
}

bool SUI_FunctionEditorModel::ChooseProjection(int projection)
{
    // Only the motion and pivot paths have an adapter with axes. For other functions, or with
    // none, the cast gives null and the projection stays as it was.
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_working);
    if (!path)
        return false;
    const bool motion = m_spec.kind == SP_MOTION_PATH;
    m_projection = projection;
    switch (projection) {
    case 0:
        path->SetAxis(C3DFunctionAdapter::kNorthSouth);
        // The pivot path skips this and keeps the offset of 0 that ResetForCurrent set.
        if (motion)
            m_pegOffset = m_spec.pegOffset.GetY();
        break;
    case 1:
        path->SetAxis(C3DFunctionAdapter::kEastWest);
        if (motion)
            m_pegOffset = m_spec.pegOffset.GetX();
        break;
    case 2:
        path->SetAxis(C3DFunctionAdapter::kFrontBack);
        if (motion)
            m_pegOffset = m_spec.pegOffset.GetZ();
        break;
    default:
        break;
    }
    const int unit = CoordinateUnit();
    short display = 2;
    // The units 0 to 2 are the same on each axis, but fields have one unit per axis: 4 for
    // north-south, 3 for east-west and 5 for front-back.
    if (unit >= 0 && unit <= 2)
        display = short(unit);
    else
        display = m_projection == 0 ? 4 : m_projection == 1 ? 3 : 5;
    SetConversion(true, false, 2, display);
    return true;
}

double SUI_FunctionEditorModel::FtoD(double value) const
{
    if (!m_unitConversion)
        return value;
    if (m_angleConversion)
        return SUI_ConvertUnits<UT_Angle, UT_Angle::Units>(value, m_functionUnit, m_displayUnit);
    return SUI_ConvertUnits<UT_Coordinate, UT_Coordinate::Units>(value, m_functionUnit, m_displayUnit);
}

// The inverse of FtoD with the two units swapped. A change to one has to be made to the other, or
// a value would shift each time it is shown and stored again.
double SUI_FunctionEditorModel::DtoF(double value) const
{
    if (!m_unitConversion)
        return value;
    if (m_angleConversion)
        return SUI_ConvertUnits<UT_Angle, UT_Angle::Units>(value, m_displayUnit, m_functionUnit);
    return SUI_ConvertUnits<UT_Coordinate, UT_Coordinate::Units>(value, m_displayUnit, m_functionUnit);
}

void SUI_FunctionEditorModel::ClipValue(double& value)
{
    value = std::clamp(value, -100000.0, 100000.0);
}

// Measured as displayed: the frame difference is taken as it is, the values after conversion.
// Points 3 frames and 4 displayed units apart give 5.
double SUI_FunctionEditorModel::Distance(C2DPoint* a, C2DPoint* b) const
{
    const double dx = b->GetEW() - a->GetEW();
    const double dy = FtoD(b->GetNS()) - FtoD(a->GetNS());
    return std::sqrt(dx * dx + dy * dy);
}

// The sign is turned round, so a rising curve has a negative angle: one frame and one unit up
// gives -45 degrees. atan2 also copes with two points on the same frame, giving -90 or 90.
double SUI_FunctionEditorModel::Angle(C2DPoint* a, C2DPoint* b) const
{
    const double angle = -std::atan2(FtoD(b->GetNS()) - FtoD(a->GetNS()), b->GetEW() - a->GetEW());
    return AngleUnit() != 0 ? angle : angle * 180.0 / std::numbers::pi;
}

// Observers --------------------------------------------------------------

bool SUI_FunctionEditorModel::IsShownLevel(DopeSheetLevelId id) const
{
    return m_spec.level && m_spec.level->GetLevelId() == id;
}

void SUI_FunctionEditorModel::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    // m_ignoreNotifications lets the model leave out notices for a while. The one sent before a
    // change of dope sheet is skipped, because eCurrentDopeSheetChanged is handled below.
    if (data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged || m_ignoreNotifications ||
        data.subject > AS_DopeSheetUpdateData::ePreferencesSubject)
        return;
    switch (data.subject) {
    case AS_DopeSheetUpdateData::eSceneSubject:
        // The level shown belongs to the sheet that is going, so the editor lets go of it and
        // waits for a new selection.
        if (data.kind == AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted ||
            data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged)
            InitForLevel(nullptr);
        break;
    case AS_DopeSheetUpdateData::eLevelSubject:
        if (data.kind == AS_DopeSheetUpdateData::eLevelNameChanged) {
            RefreshWindowName();
        } else if (data.kind == AS_DopeSheetUpdateData::eLevelsRemoved) {
            // Sent before the levels go: the adapter must not outlive the
            // function it shows.
            const bool shown = (data.level && data.level == m_spec.level) ||
                               std::any_of(data.levelIds.begin(), data.levelIds.end(),
                                           [this](DopeSheetLevelId id) { return IsShownLevel(id); });
            if (shown)
                InitForLevel(nullptr);
        } else if (data.kind == AS_DopeSheetUpdateData::eLevelRemoved ||
                   data.kind == AS_DopeSheetUpdateData::eLevelsAdded ||
                   data.kind == AS_DopeSheetUpdateData::eLevelCreated) {
            // Adding or removing levels can change which one is current, so it is looked up again.
            InitForLevel(CurrentLevel());
        }
        break;
    case AS_DopeSheetUpdateData::eTimingSubject:
        FullRefresh();
        break;
    case AS_DopeSheetUpdateData::eScenePlanningSubject:
        if (!data.level || data.level != m_spec.level)
            break;
        // A changed camera needs only a new set-up, but a changed function also needs a new backup
        // and a redraw, which FullRefresh does. The range test relies on the order of the
        // enumeration from eCameraFOVChanged to eMotionPointDeleted.
        if (data.kind == AS_DopeSheetUpdateData::eCameraChanged)
            InitForLevel(data.level);
        else if (data.kind == AS_DopeSheetUpdateData::ePegMotionChanged ||
                 (data.kind >= AS_DopeSheetUpdateData::eCameraFOVChanged &&
                  data.kind <= AS_DopeSheetUpdateData::eMotionPointDeleted))
            FullRefresh();
        break;
    case AS_DopeSheetUpdateData::ePreferencesSubject:
        if (m_view)
            m_view->RefreshCurve();
        break;
    default:
        break;
    }
}

void SUI_FunctionEditorModel::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    // A move along the same level also comes through here; InitForLevel then sees no change and
    // keeps the frames and values in view.
    if (!m_ignoreNotifications && data.kind == AS_CellIteratorObserverData::ePositionOrSelectionChanged)
        InitForLevel(CurrentLevel());
}

void SUI_FunctionEditorModel::OnUpdateSPSettings(const SPO_SettingsUpdateData&) {}

// Sends the notification that SetUpKind prepared for the current function, with this model named
// as the sender.
void SUI_FunctionEditorModel::UpdateFunctionObservers()
{
    if (!m_project)
        return;
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->UpdateAllObserver(this, m_spec.notification);
}

// Frame synchronisation --------------------------------------------------

void SUI_FunctionEditorModel::SyncFrame()
{
    // Moves the current frame to the one selected in the curve, if the user wants that. During
    // playback it does nothing, so as not to pull the frame away from the player.
    if (!m_syncFrame || !m_spec.adapter || !m_view || SUI_PlaybackLink::PlaybackRunning())
        return;
    // A negative frame is not followed, and the current frame causes no notice, so a repeated call
    // ends here.
    const int f = m_view->GetCurveSelection().absoluteFrame;
    if (f < 0 || f == AS_GlobalCellIteratorObservable.GetCurrentFrame())
        return;
    // The frame and the selection are set before the notice goes out, so that observers who read
    // the position find the new one.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(f);
    AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(this, data);
}
