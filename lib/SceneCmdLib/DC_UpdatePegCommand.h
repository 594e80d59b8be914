#pragma once
// The one undoable change of a peg's or placed element's motion: offsets,
// loops, start and duration, the seven keyframed functions, the static
// values and switches, and whole-peg operations (reset, exposure inserted or
// removed, stretch). Execute makes the change, announces it and returns a
// command of this class whose kind reverses it.
//
// Function objects named in the record belong to the command until its
// execution hands them to the peg; a command destroyed unexecuted destroys
// them. The peg's setters only swap pointers, so a function taken off the
// peg goes to the reverse command, which owns it in turn.
//
// A level that is gone or has no peg motion, a kind that is not used, or a
// record without the function objects its kind installs changes nothing,
// announces nothing and gives no reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "AS_PegLevelBase.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class AS_DopeSheetLevelObj;
class C3DFunction;
class CAnimationSetObj;
class CFunctionBase;

class DC_UpdatePegCommand : public UT_Command
{
public:
    enum enPegDataType : int {
        ePegOffset = 0,
        ePegLoopFlag = 1,
        ePegLoopType = 2,
        ePegLoopValue = 3,
        ePegRotation = 6,
        ePegSkew = 7,
        ePegScaleNS = 8,
        ePegScaleEW = 9,
        ePegVelocity = 10,
        ePegPivotPath = 11,
        ePegRotationNoSnap = 12,
        ePegSkewNoSnap = 13,
        ePegScaleNSRestore = 14,
        ePegScaleEWRestore = 15,
        ePegPivotPathNoSnap = 16,
        ePegMotionPath = 17,
        ePegMotionPathRestore = 18,
        ePegTransform = 19,
        ePegTransformRestore = 20,
        ePegStaticScaleEW = 21,
        ePegStaticScaleNS = 22,
        ePegStaticRotation = 23,
        ePegStaticSkew = 24,
        ePegKeepProportions = 25,
        ePegTiming = 26,
        ePegTimingRestore = 27,
        ePegStartAndDuration = 28,
        ePegPivotType = 30,
        ePegReset = 31,
        ePegResetRestore = 32,
        ePegGroupOnExport = 35,
        ePegAddCompositeForGroup = 36,
        ePegExposure = 37,
        ePegExposureRestore = 38,
        ePegConstantZ = 39,
        ePegStretch = 40,
        ePegStretchRestore = 41,
        ePegOrientToPath = 42
    };

    // Each kind reads only some fields (see the kinds above and the sources).
    struct stPegData_t
    {
        double value = 0.0;
        double value2 = 0.0;
        AS_PegLevelBase::enPegLoopTypes_t loopType = AS_PegLevelBase::kFixedLength;
        int frame = 0;
        int duration = 0;
        int startFrame = 0;
        CFunctionBase* function = nullptr;
        C3DFunction* function3D = nullptr;
        bool flag1 = false;
        bool flag2 = false;
        bool flag3 = false;
        double staticScaleEW = 1.0;
        double staticScaleNS = 1.0;
        struct
        {
            double x = 0.0; // east-west
            double y = 0.0; // north-south
            double z = 0.0; // front-back
        } offset;
        bool editAtLastFrame = false;
        C3DFunction* backupMotionPath = nullptr;
        C3DFunction* backupPivotPath = nullptr;
        CFunctionBase* backupRotation = nullptr;
        CFunctionBase* backupSkew = nullptr;
        CFunctionBase* backupScaleEW = nullptr;
        CFunctionBase* backupScaleNS = nullptr;
        CFunctionBase* backupVelocity = nullptr;
    };

    // Takes the function objects the record names.
    DC_UpdatePegCommand(CAnimationSetObj* project, DopeSheetLevelId level, enPegDataType kind,
                        stPegData_t data, const AS_DopeSheetId& scene);
    ~DC_UpdatePegCommand() override;

    DC_UpdatePegCommand(const DC_UpdatePegCommand&) = delete;
    DC_UpdatePegCommand& operator=(const DC_UpdatePegCommand&) = delete;

    UT_Command* Execute() override;
    // The command and every function object it holds.
    unsigned int GetSize() override;
    void RestoreContext() override { m_context.Restore(); }
    // Empty for the kinds used only inside compound steps.
    UT_String GetLabel() const;

    enPegDataType GetKind() const { return m_kind; }
    const stPegData_t& GetData() const { return m_data; }
    bool IsExecuted() const { return m_executed; }

    // Makes the peg cover the frame (relative to its start) keeping its keys
    // at their absolute frames; executes that at once in the project's
    // current scene and returns its reverse, or null when nothing changed.
    static UT_Command* fixPegStartNDuration(AS_PegLevelBase* peg, int frame, CAnimationSetObj* project);

    // Copies of the peg's seven functions (paths without their samples).
    static void BackupAllFunctions(stPegData_t& data, AS_PegLevelBase* peg);
    static void BackupVeloFunction(stPegData_t& data, AS_PegLevelBase* peg);
    // Marks the motion path's samples stale.
    static void makePegDirty(AS_PegLevelBase* peg);

private:
    // Whether the record holds every function object the kind installs.
    bool HasFunctionsOfKind() const;
    DC_UpdatePegCommand* GetReverseCommand(AS_PegLevelBase& peg) const;
    // Applies the kind; reverse is the command that will own what the peg lets go.
    void Apply(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse);
    void ApplyKeepProportions(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse);
    void ApplyTransform(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse);
    void ApplyTiming(AS_PegLevelBase& peg);
    void ApplyTimingRestore(AS_PegLevelBase& peg);
    void ApplyReset(AS_PegLevelBase& peg);
    void ApplyResetRestore(AS_PegLevelBase& peg);
    void ApplyExposure(AS_PegLevelBase& peg);
    void ApplyStretch(AS_PegLevelBase& peg);
    // Destroys the peg's functions and installs those of the slots.
    void RestoreAllFunctions(AS_PegLevelBase& peg);
    void RestoreVeloFunction(AS_PegLevelBase& peg);
    // Whether the kind takes the north-south scale function off the peg.
    bool ReplacesScaleNS() const;
    // The north-south scale after an east-west one: a copy of it when kept
    // proportional, or the function an undo recorded.
    void ApplyProportionalScaleNS(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse);
    void ReverseOfTiming(AS_PegLevelBase& peg, stPegData_t& r) const;

    bool m_executed = false;
    enPegDataType m_kind;
    stPegData_t m_data;
    DopeSheetLevelId m_level;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
};
