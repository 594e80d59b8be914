#pragma once
// The function editor's edits: each finished change of the shown function
// becomes one step of the project's undo history. The live function is
// edited through the adapter; the commit puts the backup back into the
// level and installs the edited function with a command whose reverse holds
// the backup. Key points are added and removed, locked in time, made
// constant, eased with presets and typed in here.

#include "CFunctionAdapterBase.h"

class C2DPoint;
class C3DFunction;
class CFunctionBase;
class SUI_FunctionEditorModel;
class UT_Command;
class UT_String;

class SUI_FunctionEdits
{
public:
    explicit SUI_FunctionEdits(SUI_FunctionEditorModel& model) : m_model(model) {}
    ~SUI_FunctionEdits();
    SUI_FunctionEdits(const SUI_FunctionEdits&) = delete;
    SUI_FunctionEdits& operator=(const SUI_FunctionEdits&) = delete;

    // A copy of the shown function to commit against; with `release` the
    // copy held is dropped first.
    void BackupFunction(bool release);
    void DestroyBackups();
    const CFunctionBase* GetBackup1D() const { return m_backup1D; }
    const C3DFunction* GetBackup3D() const { return m_backup3D; }
    // The function the editor shows, on the level (one of them is null).
    CFunctionBase* Edited1D() const;
    C3DFunction* Edited3D() const;
    // Whether the edited function still equals the backup made before.
    bool IsEditUnchanged() const;
    // The commit of the change made; `atSelection` when it was made at the
    // selected key (the last one then keeps the peg's length).
    void ApplyChanges(bool atSelection);
    void Undo();
    void Redo();

    // Around every change the canvas makes to the function during a drag.
    void SelectionWillMove(bool moving);
    void SelectionHasMoved(bool moved);

    void AddKeyPoint();
    void DeleteKeyPoint();
    void LockInTime(bool& locked);
    void SetConstantKeyFrame(bool constant);
    bool GetReshapeConstantValue(double& value) const;
    bool GetSegRightMostKeyPointId(short& id) const;
    // An ease preset (0 constant, 1 to 7 shapes) on the selected segment or
    // on all; a preset with nothing to work on is refused.
    void Reshape(int preset, bool allSegments);
    // False without a curve whose type may change.
    bool ChangeCurveType(enSPCurveType type);
    void UniformKeyFrame(bool left, bool right);
    void AddKeyFrame(bool left, bool right);

    // Typed values. A frame as shown (from 1, the start frame counted in)
    // selects that frame of the function and answers the frame shown; a
    // value moves the selected key and answers the value shown.
    double TypeFrame(double shownFrame);
    double TypeValue(double shownValue);
    // The selected key's left or right handle placed at a distance and a
    // clockwise angle, both as shown; they come back as the function took
    // them.
    void TypeHandle(bool left, double& distance, double& angle);
    void MoveControlPoint(int id, C2DPoint* key, double& distance, double& angle, bool left);

private:
    struct KindSwitches
    {
        bool motion = false, rotation = false, scale = false, skew = false, velocity = false, pivot = false;
    };
    KindSwitches SwitchesOfKind() const;
    int LevelIndex() const;
    // Keys of a peg or element are added and removed across its functions.
    bool EditsPegKeys() const;
    void AddUndo(UT_Command* command, UT_String const& label);
    void ApplyPegChanges(bool atSelection);
    void ApplyCameraChanges();
    // The frame typed into a frame field, as a function frame.
    int TypedFrame(double value) const;

    SUI_FunctionEditorModel& m_model;
    CFunctionBase* m_backup1D = nullptr;
    C3DFunction* m_backup3D = nullptr;
    bool m_snapLastFrame = false;
};
