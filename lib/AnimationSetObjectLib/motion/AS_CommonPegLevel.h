#pragma once
// The motion shared by a peg and its clones, and owned by every placed
// element ("Animated Element Peg"): seven keyframed functions on relative
// frames 0 .. duration - 1 and the static rotation, scales and skew.

#include "AS_CommonLevel.h"
#include "C2DPoint.h"
#include "C3DFunctionBox.h"
#include "CFunctionBox.h"
#include "DB_PersistentTypeIds.h"
#include "SP_Cube.h"

class AS_DopeSheetId;
class C3DPoint;
class DD_DropMode;
class VS_Matrix;

class AS_CommonPegLevel : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonPegLevel;

    // One motion: the functions (owned through their boxes) and the static values.
    struct Attributes
    {
        Attributes() = default;
        Attributes(const Attributes&) = delete;
        Attributes& operator=(const Attributes&) = delete;
        ~Attributes();

        // Ties the motion path and velocity-based scales to the velocity box.
        void InitFunctionConnections();

        int duration = 0;
        int empty = 1; // 1 while the duration is below 1
        CFunctionBox rotation;
        CFunctionBox scaleNS;
        CFunctionBox scaleEW;
        CFunctionBox skew;
        CFunctionBox velocity;
        C3DFunctionBox motionPath;
        C3DFunctionBox pivotPath;
        bool velocityScalingLinked = false;
        C2DPoint staticScale; // east-west, north-south
        double staticSkew = 0.0;
        double staticRotation = 0.0;
        bool proportionalScaling = false;
        bool pivotAppliesToScaling = false;
        bool loaded = false; // read from a stream
        bool rotationOrientedToPath = false;
    };

    // What a drop adds to the dropped values (offsets, in world units and
    // degrees) and multiplies the dropped scales by.
    struct Delta
    {
        double offsetEW = 0.0;
        double offsetNS = 0.0;
        double offsetFB = 0.0;
        double rotation = 0.0;
        double skew = 0.0;
        double scaleEW = 1.0;
        double scaleNS = 1.0;
    };

    AS_CommonPegLevel();
    AS_CommonPegLevel(const UT_String& name, AS_CommonLevelId id, int duration);
    // A copy for a duplicated peg or element: functions duplicated, static
    // values copied; proportional scaling starts off.
    AS_CommonPegLevel(const UT_String& name, AS_CommonLevelId id, AS_CommonPegLevel* other);
    ~AS_CommonPegLevel() override;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    int GetPegDuration() const { return m_attributes.duration; }
    // The functions are not touched.
    void SetPegDuration(int duration);
    bool IsEmptyPeg() const { return m_attributes.empty != 0; }

    CFunctionBase* GetPegRotationAngle() const { return m_attributes.rotation.GetFunction(); }
    CFunctionBase* GetPegScaleNS() const { return m_attributes.scaleNS.GetFunction(); }
    CFunctionBase* GetPegScaleEW() const { return m_attributes.scaleEW.GetFunction(); }
    CFunctionBase* GetPegSkewingAngle() const { return m_attributes.skew.GetFunction(); }
    CFunctionBase* GetPegVelocity() const { return m_attributes.velocity.GetFunction(); }
    C3DFunction* GetPegPivotPoint() const { return m_attributes.pivotPath.GetFunction(); }
    C3DFunction* GetPegMotionPath() const { return m_attributes.motionPath.GetFunction(); }
    CFunctionBox* GetPegRotationAngleBox() { return &m_attributes.rotation; }
    CFunctionBox* GetPegScaleNSBox() { return &m_attributes.scaleNS; }
    CFunctionBox* GetPegScaleEWBox() { return &m_attributes.scaleEW; }
    CFunctionBox* GetPegSkewingAngleBox() { return &m_attributes.skew; }
    CFunctionBox* GetPegVelocityBox() { return &m_attributes.velocity; }
    C3DFunctionBox* GetPegPivotPointBox() { return &m_attributes.pivotPath; }
    C3DFunctionBox* GetPegMotionPathBox() { return &m_attributes.motionPath; }

    bool IsVelocityScalingLinked() const { return m_attributes.velocityScalingLinked; }
    void SetVelocityScalingLink(bool on) { m_attributes.velocityScalingLinked = on; }
    double GetPegStaticRotation() const { return m_attributes.staticRotation; }
    double GetPegStaticScaleNS() const { return m_attributes.staticScale.GetNS(); }
    double GetPegStaticScaleEW() const { return m_attributes.staticScale.GetEW(); }
    double GetPegStaticSkewing() const { return m_attributes.staticSkew; }
    bool GetProportionalScaling() const { return m_attributes.proportionalScaling; }
    bool GetPivotAppliesToScaling() const { return m_attributes.pivotAppliesToScaling; }
    bool IsRotationOrientedToPath() const { return m_attributes.rotationOrientedToPath; }
    void SetPegStaticRotation(double v) { m_attributes.staticRotation = v; }
    void SetPegStaticScaleNS(double v) { m_attributes.staticScale.SetNS(v); }
    void SetPegStaticScaleEW(double v) { m_attributes.staticScale.SetEW(v); }
    void SetPegStaticSkewing(double v) { m_attributes.staticSkew = v; }
    void SetProportionalScaling(bool on) { m_attributes.proportionalScaling = on; }

    virtual void SetConstantPivot(const C3DPoint& p);
    // Each setter puts the function in its box and ties the connections
    // again; the previous function is not deleted (the caller keeps it).
    virtual void SetPegRotationAngle(CFunctionBase* f);
    virtual void SetPegScaleNS(CFunctionBase* f);
    virtual void SetPegScaleEW(CFunctionBase* f);
    virtual void SetPegSkewingAngle(CFunctionBase* f);
    virtual void SetPegVelocity(CFunctionBase* f);
    virtual void SetPegPivotPoint(C3DFunction* f);
    virtual void SetPegMotionPath(C3DFunction* f);
    virtual void SetPivotAppliesToScaling(bool on) { m_attributes.pivotAppliesToScaling = on; }
    virtual void SetRotationOrientedToPath(bool on) { m_attributes.rotationOrientedToPath = on; }
    // The default motion of a duration; the functions are made only when asked.
    virtual void InitializePegCommon(int duration, bool createFunctions);
    // Drops count frames of the dropped motion (read by DropLevelProperties)
    // at scene frame frame onto this motion, which starts at start; offset is
    // the dropped motion's start minus the first dragged frame. Answers the
    // level's new start frame.
    virtual int DropSequence(long frame, long count, int start, int offset, const DD_DropMode& mode,
                             const Delta& delta, const AS_DopeSheetId& scene);
    // Returns whether the velocity changed.
    virtual bool adjustVelocity(bool extrapolate);
    // The smallest key frame at or after frame, or -1.
    virtual int getNextKey(int frame, bool withVelocity) const;

    // Keys at or after frame move by shift (a negative shift removes the
    // keys of the frames it covers).
    void CreateFrames(int frame, int shift);
    // Removes or clears relative frames; returns the new duration.
    int DeleteFrames(int first, int count, const DD_DropMode& mode);
    // Fits every function to the duration and renumbers its keys.
    void ResequenceFunctions(int duration, bool velocityFlag);
    void shiftAllKeyFrames(int n);
    int getRelativeFirstFrameWithKeyFrame(bool withVelocity) const;
    int getRelativeLastFrameWithKeyFrame(bool withVelocity) const;
    bool fixMotionPathLooseKeys(int& lastFrame, int n);

    void RecalcBoundingCube(const VS_Matrix& m);
    void GetBoundingCube(SP_Cube& cube, const VS_Matrix& m);

    // The property record (after the shared-level body), into the attributes
    // or, for a drop, into the dropped attributes.
    void PropertyStore(CPersistentStore& store) const;
    void PropertyLoad(CPersistentStore& store, bool intoDropped);
    void CreateLevelProperties(CPersistentStore& store) const;
    void DropLevelProperties(CPersistentStore& store, bool apply);
    // Whether the chosen dropped functions have no key in relative frames
    // first .. first + count - 1; otherwise the span of those keys.
    bool isDropSequenceEmpty(const DD_DropMode& mode, int first, int count, int& firstKey, int& lastKey,
                             bool withVelocity) const;
    // Copies the chosen dropped functions' frames sourceStart .. + count - 1
    // to destination. Returns sourceStart.
    int InsertFunctionRange(int sourceStart, int count, int destination, const DD_DropMode& mode,
                            const Delta& delta);
    // The motion becomes the dropped one (an undo): the dropped functions
    // move over and the dropped record counts as unread afterwards.
    void CopyDroppedPeg();

    const Attributes& GetAttributes() const { return m_attributes; }
    const Attributes& GetDroppedAttributes() const { return m_dropped; }

private:
    Attributes m_attributes;
    Attributes m_dropped;
    bool m_cubeValid = false;
    SP_Cube m_cube;
};
