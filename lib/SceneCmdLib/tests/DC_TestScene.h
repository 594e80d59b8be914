/*
 * Gives each test a complete project to act on, ways to copy its state out as plain values, and
 * two helpers that drive a command through the undo manager. A DC_TestScene makes its project the
 * current one while it lives, so only one should be alive at a time. It attaches its recorder
 * after the levels are built, so a test starts with no records. DC_ExpectExactUndo compares
 * snapshots taken around each step with no tolerance, and whatever a snapshot leaves out goes
 * unchecked.
 */
#pragma once
// A small current project for the scene-command tests: its scene holds a
// keyed, looping peg (start 10, 20 frames), a placed vector element, a
// camera and a sound element, and a recorder of what the project's hub
// announces. PegState and the key dumps compare a motion field by field.

#include "AS_CameraLevelObj.h"
#include "AS_CommonPegLevel.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CCatmullCurve.h"
#include "CCatmullPoint.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "CSpline.h"
#include "PR_Preferences.h"
#include "SP_CameraBuilder.h"
#include "UT_Link.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class DC_HubRecorder : public AS_DopeSheetObserverInterface
{
public:
    struct Record
    {
        int subject;
        int kind;
        // Used only to compare addresses. The recorder does not own the level, and the pointer
        // stays in the record even after the level is deleted.
        const AS_DopeSheetLevelObj* level;
    };
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        records.push_back({data.subject, data.kind, data.level});
    }
    std::vector<Record> records;
};

// One key of a 1D function: frame, value, both handles, constant flag, number.
struct DC_KeyDump
{
    double frame, value, leftFrame, leftValue, rightFrame, rightValue;
    bool constant;
    short number;
    bool operator==(const DC_KeyDump&) const = default;
};

struct DC_PathKeyDump
{
    float x, y, z;
    double frame;
    short number;
    bool lockedInTime, lockedInSpace, constantInterval;
    float tension, continuity, bias;
    bool operator==(const DC_PathKeyDump&) const = default;
};

// A null function and one without keys both give an empty list, so the dump cannot tell them
// apart.
inline std::vector<DC_KeyDump> DC_Keys(const CFunctionBase* f)
{
    std::vector<DC_KeyDump> keys;
    if (!f)
        return keys;
    for (const CFunctionPoint* p : f->GetPointList()) {
        const CUIControlPoint* l = p->GetLeftControlPoint();
        const CUIControlPoint* r = p->GetRightControlPoint();
        // A handle's EW is taken as its frame and its NS as its value. A missing handle is written
        // as 0.0 for both.
        keys.push_back({p->GetFrame(), p->GetValue(), l ? l->GetEW() : 0.0, l ? l->GetNS() : 0.0,
                        r ? r->GetEW() : 0.0, r ? r->GetNS() : 0.0, p->IsConstantKeyFrame(),
                        p->GetPointNumber()});
    }
    return keys;
}

inline std::vector<DC_PathKeyDump> DC_PathKeys(const C3DFunction* f)
{
    std::vector<DC_PathKeyDump> keys;
    if (!f)
        return keys;
    for (const C3DFunctionPoint* p : f->GetPointList()) {
        // Tension, continuity and bias are read only from Catmull points; for other points the
        // cast gives null and zeros are stored.
        const auto* c = dynamic_cast<const CCatmullPoint*>(p);
        keys.push_back({p->GetX(), p->GetY(), p->GetZ(), p->GetFrame(), p->GetPointNumber(),
                        p->GetLockedInTime(), p->GetLockedInSpace(), p->GetConstantInterval(),
                        c ? c->GetTension() : 0.f, c ? c->GetContinuity() : 0.f, c ? c->GetBias() : 0.f});
    }
    return keys;
}

// Everything a peg command may change.
struct DC_PegState
{
    double offsetEW, offsetNS, offsetFB;
    double staticRotation, staticSkew, staticScaleEW, staticScaleNS;
    bool loopFlag;
    int loopType, loopValue, range, start, duration;
    bool proportional, pivotScaling, oriented, groupOnExport, addComposite, velocityLink, constantZ;
    std::vector<DC_KeyDump> rotation, skew, scaleEW, scaleNS, velocity;
    std::vector<DC_PathKeyDump> motion, pivot;
    bool operator==(const DC_PegState&) const = default;
};

inline DC_PegState DC_StateOf(AS_PegLevelBase& peg)
{
    // The struct has no default values, so a field added to DC_PegState must be set here too, or
    // comparisons read an indeterminate value.
    DC_PegState s;
    s.offsetEW = peg.GetOffsetEW();
    s.offsetNS = peg.GetOffsetNS();
    s.offsetFB = peg.GetOffsetFB();
    s.staticRotation = peg.GetPegStaticRotation();
    s.staticSkew = peg.GetPegStaticSkewing();
    s.staticScaleEW = peg.GetPegStaticScaleEW();
    s.staticScaleNS = peg.GetPegStaticScaleNS();
    // The loop flag is read only where reading it cannot clear it.
    s.loopFlag = peg.GetPegDuration() > 1 && peg.GetLoopFlag();
    s.loopType = peg.GetLoopType();
    s.loopValue = peg.GetLoopValue();
    s.range = peg.PegRange();
    s.start = peg.GetStartFrame();
    s.duration = peg.GetPegDuration();
    s.proportional = peg.GetProportionalScaling();
    s.pivotScaling = peg.GetPivotAppliesToScaling();
    s.oriented = peg.IsRotationOrientedToPath();
    s.groupOnExport = peg.GetGroupOnExport();
    s.addComposite = peg.GetAddCompositeForGroup();
    s.velocityLink = peg.IsVelocityScalingLinked();
    // The flag ends up false both for a path that is not constant in Z and for a missing or
    // non-Catmull path, since the cast gives null for the latter two.
    const auto* curve = dynamic_cast<const CCatmullCurve*>(peg.GetPegMotionPath());
    s.constantZ = curve && curve->IsConstantZ();
    s.rotation = DC_Keys(peg.GetPegRotationAngle());
    s.skew = DC_Keys(peg.GetPegSkewingAngle());
    s.scaleEW = DC_Keys(peg.GetPegScaleEW());
    s.scaleNS = DC_Keys(peg.GetPegScaleNS());
    s.velocity = DC_Keys(peg.GetPegVelocity());
    s.motion = DC_PathKeys(peg.GetPegMotionPath());
    s.pivot = DC_PathKeys(peg.GetPegPivotPoint());
    return s;
}

// The seven function objects a peg holds now (identity, not content).
struct DC_PegFunctions
{
    const void* rotation;
    const void* skew;
    const void* scaleEW;
    const void* scaleNS;
    const void* velocity;
    const void* motion;
    const void* pivot;
    bool operator==(const DC_PegFunctions&) const = default;
};

inline DC_PegFunctions DC_FunctionsOf(AS_PegLevelBase& peg)
{
    // The fields are all plain addresses, so a swapped pair would still compile; keep the order of
    // the struct. Equal results mean that the peg holds the same objects, whatever their keys are
    // now.
    return {peg.GetPegRotationAngle(), peg.GetPegSkewingAngle(), peg.GetPegScaleEW(),   peg.GetPegScaleNS(),
            peg.GetPegVelocity(),      peg.GetPegMotionPath(),   peg.GetPegPivotPoint()};
}

inline void DC_SetKey(CFunctionBase& f, int frame, double value)
{
    // A point is added only if the frame has no key yet; the move below then sets the value in
    // both cases, so an existing key is changed and not doubled.
    if (!f.IsKeyPoint(frame))
        f.AddPoint(false, false, frame, value, true);
    double value2 = value;
    double frameOut = 0.0;
    f.MovePoint(f.GetKeyPointNumber(frame), value2, frameOut);
}

inline void DC_SetPathKey(C3DFunction& f, int frame, const C3DPoint& p)
{
    short n = f.GetKeyPointNumber(frame);
    if (n < 0)
        f.AddPoint(false, p, frame, n, true, false, 0.0);
    double frameOut = 0.0;
    // The number is looked up again by frame, so the move does not depend on what AddPoint left in
    // n.
    f.MovePoint(f.GetKeyPointNumber(frame), p, frameOut);
}

class DC_TestScene
{
    // First: the project's scenes build their cameras through it.
    SP_CameraBuilder m_cameras;
    // Members are destroyed in reverse order, so the project goes first, then this link, then the
    // builder it points to.
    UT_Link<AS_CameraBuilder>::Scope m_cameraLink{&m_cameras};

public:
    DC_TestScene()
    {
        project.InitializeEmptyAnim(UT_String("Project"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();

        peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), 20);
        scene->AddLevel(peg);
        // From here on scene frames and peg frames differ by 10: scene frame 14 is peg frame 4.
        // With a start of 0 the tests could not catch a command that mixes up the two.
        peg->SetStartFrame(10);
        KeyPeg(*peg);
        peg->SetLoopType(AS_PegLevelBase::kFixedLength);
        peg->SetLoopValue(30);
        peg->SetLoopFlag(true);
        peg->SetOffsetEW(5.0);
        peg->SetPegStaticScaleEW(1.5);

        element = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Element"), scene->GetNextLevelId());
        scene->AddLevel(element);

        camera = static_cast<AS_CameraLevelObj*>(
            m_cameras.BuildCamera(UT_String("Cam"), scene->GetNextLevelId(), 10, 640, 480));
        scene->AddLevel(camera);
        camera->SetStaticFOV(false);
        DC_SetKey(*camera->GetFOVFunction(), 0, 40.0);
        DC_SetKey(*camera->GetFOVFunction(), 9, 80.0);

        sound = AS_SoundLevel::BuildLevel(UT_String("Sound"), scene->GetNextLevelId());
        scene->AddLevel(sound);

        // Done last, so that nothing announced while building is recorded; DC_ExpectExactUndo
        // counts on an empty list.
        project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    }
    ~DC_TestScene()
    {
        // hub is declared after project and so is destroyed before it; without this the project
        // would keep a pointer to a dead observer while it is torn down.
        project.GetDopeSheetNotifProxy()->RemoveObserver(&hub);
        // The current project is a global pointer, which must not outlive the project member.
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    // A copy would share the raw level pointers, while the current project, the camera link and
    // the observer list would still refer to the original.
    DC_TestScene(const DC_TestScene&) = delete;
    DC_TestScene& operator=(const DC_TestScene&) = delete;

    // Rotation keys at 0, 5 and 19; scales, skew and paths keyed too.
    static void KeyPeg(AS_PegLevelBase& p)
    {
        DC_SetKey(*p.GetPegRotationAngle(), 5, 45.0);
        DC_SetKey(*p.GetPegRotationAngle(), 19, 90.0);
        DC_SetKey(*p.GetPegSkewingAngle(), 19, 10.0);
        DC_SetKey(*p.GetPegScaleEW(), 10, 2.0);
        DC_SetKey(*p.GetPegScaleNS(), 12, 0.5);
        DC_SetPathKey(*p.GetPegMotionPath(), 8, C3DPoint(100.f, 50.f, 0.f));
        DC_SetPathKey(*p.GetPegMotionPath(), 19, C3DPoint(200.f, 0.f, 10.f));
        DC_SetPathKey(*p.GetPegPivotPoint(), 19, C3DPoint(3.f, 4.f, 0.f));
        p.GetCommonPegLevel()->adjustVelocity(true);
    }

    AS_DopeSheetId SceneId() const { return scene->GetDopeSheetId(); }
    // Executes a command of the project's current scene directly.
    template <class Command, class Kind, class Data>
    std::unique_ptr<UT_Command> Run(DopeSheetLevelId level, Kind kind, const Data& data)
    {
        // Goes round the undo manager, so its lists gain no entry. The caller owns the reverse;
        // null means nothing was done.
        Command command(&project, level, kind, data, SceneId());
        return std::unique_ptr<UT_Command>(command.Execute());
    }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }
    int IndexOf(const AS_DopeSheetLevelObj* level) const
    {
        return scene->GetSPCompositionOrder()->GetIdxFromLevelId(level->GetLevelId());
    }

    CAnimationSetObj project;
    // These raw pointers are never deleted here. Once a test deletes a level from the scene, the
    // pointer to it must not be used.
    CDopeSheetObj* scene = nullptr;
    AS_PegLevelObj* peg = nullptr;
    AS_VectorGraphicLevelObj* element = nullptr;
    AS_CameraLevelObj* camera = nullptr;
    AS_SoundLevel* sound = nullptr;
    DC_HubRecorder hub;
};

// Failures show the fields, not the bytes.
inline void PrintTo(const DC_KeyDump& k, std::ostream* os)
{
    *os << "(" << k.frame << ": " << k.value << " [" << k.leftFrame << "," << k.leftValue << "|"
        << k.rightFrame << "," << k.rightValue << "]" << (k.constant ? " c" : "") << " #" << k.number << ")";
}

inline void PrintTo(const DC_PathKeyDump& k, std::ostream* os)
{
    *os << "(" << k.frame << ": " << k.x << "," << k.y << "," << k.z << (k.lockedInTime ? " T" : "")
        << (k.lockedInSpace ? " S" : "") << (k.constantInterval ? " c" : "") << " tcb " << k.tension << ","
        << k.continuity << "," << k.bias << " #" << k.number << ")";
}

template <class Key> void DC_PrintKeys(const char* name, const std::vector<Key>& keys, std::ostream* os)
{
    *os << "\n  " << name << ":";
    for (const Key& k : keys) {
        *os << " ";
        PrintTo(k, os);
    }
}

// The seven switches are printed as one run of 0s and 1s in the order of the fields: 1000000 is
// proportional scaling alone.
inline void PrintTo(const DC_PegState& s, std::ostream* os)
{
    *os << "offsets " << s.offsetEW << "," << s.offsetNS << "," << s.offsetFB << " static "
        << s.staticRotation << "," << s.staticSkew << "," << s.staticScaleEW << "," << s.staticScaleNS
        << " loop " << s.loopFlag << "/" << s.loopType << "/" << s.loopValue << " range " << s.range
        << " start " << s.start << " duration " << s.duration << " switches " << s.proportional
        << s.pivotScaling << s.oriented << s.groupOnExport << s.addComposite << s.velocityLink << s.constantZ;
    DC_PrintKeys("rotation", s.rotation, os);
    DC_PrintKeys("skew", s.skew, os);
    DC_PrintKeys("scaleEW", s.scaleEW, os);
    DC_PrintKeys("scaleNS", s.scaleNS, os);
    DC_PrintKeys("velocity", s.velocity, os);
    DC_PrintKeys("motion", s.motion, os);
    DC_PrintKeys("pivot", s.pivot, os);
}

// Executes the command through the undo manager; it announces once (subject
// 5, the kind, the level); undo gives the state before back, redo the state
// after, and undo the state before again.
template <class StateOf>
void DC_ExpectExactUndo(DC_TestScene& scene, UT_Command& command, const UT_String& label, StateOf stateOf,
                        const std::function<void()>& check, int announced, const AS_DopeSheetLevelObj* level)
{
    const auto before = stateOf();
    ASSERT_TRUE(scene.Undo().ExecuteCommand(&command, label));
    check();
    const auto after = stateOf();
    // The list is not cleared first, so the helper needs a scene on which nothing has been
    // announced yet. An ASSERT that fails here leaves only this helper, and the calling test goes
    // on.
    ASSERT_EQ(scene.hub.records.size(), 1u);
    EXPECT_EQ(scene.hub.records[0].subject, AS_DopeSheetUpdateData::eScenePlanningSubject);
    EXPECT_EQ(scene.hub.records[0].kind, announced);
    EXPECT_EQ(scene.hub.records[0].level, level);
    ASSERT_TRUE(scene.Undo().Undo());
    EXPECT_EQ(stateOf(), before);
    ASSERT_TRUE(scene.Undo().Redo());
    EXPECT_EQ(stateOf(), after);
    // The second undo shows that the reverse made by the redo is as exact as the first one.
    ASSERT_TRUE(scene.Undo().Undo());
    EXPECT_EQ(stateOf(), before);
}

// Executes the command through the undo manager, then removes the level and
// undoes: nothing changes or is announced, and no reverse is kept to redo.
inline void DC_ExpectUndoAfterRemovalDoesNothing(DC_TestScene& scene, UT_Command& command,
                                                 const UT_String& label, DopeSheetLevelId level)
{
    ASSERT_TRUE(scene.Undo().ExecuteCommand(&command, label));
    // The command's own record is dropped. The level is deleted after this, so neither the
    // deletion nor the undo may announce anything.
    scene.hub.records.clear();
    // Called on the scene directly and not as a command, so the undo list still has the tested
    // command on top.
    scene.scene->DeleteLevel(level, false);
    EXPECT_TRUE(scene.Undo().Undo());
    EXPECT_TRUE(scene.hub.records.empty());
    EXPECT_TRUE(scene.Undo().IsRedoListEmpty());
}
