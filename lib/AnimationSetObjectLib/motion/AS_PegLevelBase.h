#pragma once
// The motion every peg and every placed element carries: its own start
// frame, static offsets and loops, over functions and static values that
// live in the shared data (AS_CommonPegLevel), so that clones share one
// motion while each keeps its own timing. Code holding a level as
// AS_DopeSheetLevelObj reaches it by a dynamic cast.

#include "AS_LevelIds.h"
#include "C3DPoint.h"
#include "UT_String.h"

class AS_CommonPegLevel;
class AS_SPCompositionOrder;
class C3DFunction;
class AS_DopeSheetId;
class C3DFunctionBox;
class CFunctionBase;
class CFunctionBox;
class CPersistentStore;
class DB_RegisterObjList;
class DD_DragMode;
class DD_DragOffset;
class DD_DropMode;
class SP_Cube;
class VS_Matrix;

// The functions of a peg or camera, also the keys of the function editor's
// curve picker.
enum enSPFunctionType {
    SP_NO_FUNCTION = 0,
    SP_SCALE_NS = 1,
    SP_SCALE_EW = 2,
    SP_ROTATION = 3,
    SP_SKEW = 4,
    SP_VELOCITY = 5,
    SP_FIELD_OF_VIEW = 6,
    SP_MOTION_PATH = 7,
    SP_PIVOT_PATH = 8
};

class AS_PegLevelBase
{
public:
    enum enPegLoopTypes_t {
        kRepeatCount = 0, // the loop value is the number of repetitions
        kLastFrame = 1,   // the loop value is the last scene frame of the looped motion
        kFixedLength = 2  // the loop value is the total length in frames
    };

    // The start offset that marks cells taken by a command for its own undo.
    static constexpr int UNDO_COMMAND_OFFSET = -1000000;

    // The label id of a function type in the curve picker; empty for an
    // unknown type.
    static const char* FunctionTypeLabelId(enSPFunctionType type);

    AS_PegLevelBase();
    virtual ~AS_PegLevelBase();

    virtual bool ShouldSnapLastFrame(enSPFunctionType type);
    virtual void SnapLastFrame(enSPFunctionType type);
    virtual void GetBoundingCube(SP_Cube& cube, const VS_Matrix& m);
    virtual void RecalcBoundingCube(const VS_Matrix& m);
    virtual void InitializePeg();
    virtual void DuplicateFrameProperties(int from, int to, bool keyAtSource, bool withMotionPath);
    virtual int Extension();
    virtual void SetConstantPivot(const C3DPoint& pivot);
    virtual bool IsVelocityScalingLinked();
    virtual void SetVelocityScalingLink(bool linked);

    virtual CFunctionBox* GetPegVelocityBox();
    virtual CFunctionBox* GetPegRotationAngleBox();
    virtual CFunctionBox* GetPegScaleNSBox();
    virtual CFunctionBox* GetPegScaleEWBox();
    virtual CFunctionBox* GetPegSkewingAngleBox();
    virtual C3DFunctionBox* GetPegPivotPointBox();
    virtual C3DFunctionBox* GetPegMotionPathBox();

    virtual CFunctionBase* GetPegVelocity();
    virtual CFunctionBase* GetPegRotationAngle();
    virtual CFunctionBase* GetPegScaleNS();
    virtual CFunctionBase* GetPegScaleEW();
    virtual CFunctionBase* GetPegSkewingAngle();
    // The function in the box is replaced, not deleted: the caller keeps it.
    virtual void SetPegVelocity(CFunctionBase* f);
    virtual void SetPegRotationAngle(CFunctionBase* f);
    virtual void SetPegScaleNS(CFunctionBase* f);
    virtual void SetPegScaleEW(CFunctionBase* f);
    virtual void SetPegSkewingAngle(CFunctionBase* f);
    virtual C3DFunction* GetPegPivotPoint() const;
    virtual C3DFunction* GetPegMotionPath() const;
    virtual void SetPegPivotPoint(C3DFunction* f);
    virtual void SetPegMotionPath(C3DFunction* f);

    virtual int GetPegDuration() const;
    virtual bool GetProportionalScaling() const;
    virtual double GetPegStaticRotation() const;
    virtual double GetPegStaticScaleNS() const;
    virtual double GetPegStaticScaleEW() const;
    virtual double GetPegStaticSkewing() const;
    // A duration of 0 also brings the start frame back to 0.
    virtual void SetPegDuration(int duration);
    virtual void SetProportionalScaling(bool on);
    virtual void SetPegStaticRotation(double v);
    virtual void SetPegStaticScaleNS(double v);
    virtual void SetPegStaticScaleEW(double v);
    virtual void SetPegStaticSkewing(double v);

    // Values at a scene frame, through the start frame and the loops.
    virtual C3DPoint GetPegMotionPathValueAt(double frame);
    virtual void GetPegMotionPathBracketedFramePoint(int frame, C3DPoint& point, C3DPoint& before,
                                                     C3DPoint& after);
    virtual double GetPegScaleNSValueAt(double frame);
    virtual double GetPegScaleEWValueAt(double frame);
    // The pivot path; unless pathOnly, plus the pivot of the first vector
    // drawing below when the level uses the drawing pivot.
    virtual C3DPoint GetPegPivotPointValueAt(double frame, bool pathOnly);
    virtual double GetPegVelocityValueAt(double frame);
    virtual double GetPegRotationAngleValueAt(double frame);
    virtual double GetPegSkewingAngleValueAt(double frame);

    virtual bool GetPivotAppliesToScaling();
    virtual void SetPivotAppliesToScaling(bool on);
    virtual void SetRotationOrientedToPath(bool on);
    virtual bool IsRotationOrientedToPath();
    // Degrees in (-180, 180] turning the east-west axis onto the direction of
    // travel; 0 unless the rotation follows the path.
    virtual double GetPegOrientPathRotation(double frame);

    virtual double GetSplineOffsetNS();
    virtual double GetSplineOffsetEW();
    virtual double GetSplineOffsetFB();
    virtual double GetOffsetNS() const;
    virtual double GetOffsetEW() const;
    virtual double GetOffsetFB() const;
    virtual int GetStartFrame() const;
    // Looping counts only while the duration is above 1; in any other state
    // the flag is cleared here.
    virtual bool GetLoopFlag();
    virtual int GetLoopValue() const;
    virtual int GetLoopType() const;
    virtual void SetSplineOffsetNS(double v);
    virtual void SetSplineOffsetEW(double v);
    virtual void SetSplineOffsetFB(double v);
    virtual void SetOffsetNS(double v);
    virtual void SetOffsetEW(double v);
    virtual void SetOffsetFB(double v);
    virtual void SetStartFrame(int frame);
    virtual void SetLoopFlag(bool on);
    virtual void SetLoopType(enPegLoopTypes_t type);
    virtual void SetLoopValue(int value);

    // A pure translation by the motion path and the offsets.
    virtual void GetTranslationMatrix(VS_Matrix& m, double frame);
    virtual void GetTranslationRotationMatrix(VS_Matrix& m, double frame) = 0;
    // The offsets alone.
    virtual void GetStaticTranslationMatrix(VS_Matrix& m, double frame);
    virtual void GetInvTranslationRotationMatrix(VS_Matrix& m, double frame) = 0;

    virtual bool GetGroupOnExport() const;
    virtual void SetGroupOnExport(bool on);
    virtual bool GetAddCompositeForGroup() const;
    virtual void SetAddCompositeForGroup(bool on);
    virtual bool GetUseDrawingPivot() const;
    virtual void SetUseDrawingPivot(bool on);

    // Loop type 2 with the same looped length.
    virtual void ChangeLoopTypeToFixedLength();

    virtual void GetMatrix(VS_Matrix& m, double frame, bool withOrientation) = 0;
    virtual void GetMatrix(VS_Matrix& m, double frame) = 0;
    virtual void GetMatrixWithoutOrientRotation(VS_Matrix& m, double frame) = 0;
    virtual DopeSheetLevelId GetLevelId() const = 0;
    virtual UT_String GetDecoratedLevelName() const = 0;
    virtual AS_CommonPegLevel* GetCommonPegLevel() const = 0;

    // The relative frame of the functions at a scene frame.
    virtual double GetClippedFrameNumber(double frame, bool loop, enPegLoopTypes_t type);
    virtual double GetPegFunctionValue(CFunctionBase* f, double frame);
    virtual C3DPoint GetPegFunctionPoint(C3DFunction* f, double frame, bool withNeighbours, C3DPoint* before,
                                         C3DPoint* after);
    // Adds the change over one repetition once per completed repetition.
    virtual void AdjustPointForLoops(C3DFunction* f, C3DPoint& p, double relativeFrame, bool withNeighbours,
                                     C3DPoint* before, C3DPoint* after);

    int FirstPegFrame() const;
    int LastPegFrame() const;
    int LastPegFrameWithLoops() const;
    // The length of the looped motion (the duration without looping).
    int PegRange() const;
    // Takes other's start frame, offsets, loops and export settings.
    void ClonePegCore(AS_PegLevelBase* other);
    // Cells first .. first + count - 1 of the level are removed.
    void DeletePegCells(int first, int count, const DD_DropMode& mode, int unused);
    void SetCompositionOrder(AS_SPCompositionOrder* order) { m_order = order; }
    AS_SPCompositionOrder* GetCompositionOrder() const { return m_order; }
    void PegPropertyStore(CPersistentStore& store) const;
    void PegPropertyLoad(CPersistentStore& store, bool asDrop, bool apply);
    // Drops the motion of dragged cells (frame .. frame + count - 1) whose
    // property record was read before; offset is the dragged motion's start
    // minus the first dragged frame. The undo offset restores the dropped
    // settings and motion as they were (answers true). Shared data changes
    // once per drop: done lists those already changed.
    bool DropPegMotion(long frame, long count, int offset, const DD_DropMode& mode, DB_RegisterObjList& done,
                       const AS_DopeSheetId& scene);
    // What dragged cells from frame on carry: the start frame minus frame, or
    // the undo mark for cells a command takes for its own undo.
    DD_DragOffset* CreateStartOffset(long frame, const DD_DragMode& mode) const;

    // The settings of one level (never shared with clones).
    struct Settings
    {
        int startFrame = 0;
        int droppedStartFrame = 0; // read from a dropped property record
        double offsetNS = 0.0;
        double offsetEW = 0.0;
        double offsetFB = 0.0;
        double splineOffsetNS = 0.0; // kept and streamed only
        double splineOffsetEW = 0.0;
        double splineOffsetFB = 0.0;
        int loopType = kRepeatCount;
        int loopValue = 1;
        int reserved = 0;
        bool groupOnExport = false;
        bool addCompositeForGroup = true;
        bool useDrawingPivot = false;
        bool loopFlag = false;
    };
    // What a drop asked not to apply at once.
    const Settings& GetDroppedSettings() const { return m_dropped; }
    int GetDroppedStartFrame() const { return m_settings.droppedStartFrame; }

private:
    int LastLoopedRelativeFrame() const;

    AS_SPCompositionOrder* m_order = nullptr; // not owned
    Settings m_dropped;
    Settings m_settings;
};
