#pragma once
// A camera (level type 4): a point of view in the scene's world space, the
// pixel size of the image it frames, a field of view that is one angle or a
// keyframed function of its own frames, and the frames it covers. Pegs above
// it in the composition order carry it. Cameras are drawn by the
// scene-planning views, not by the level.

#include "AS_ClonableLevel.h"
#include "AS_CommonCameraLevel.h"
#include "CFunctionBox.h"
#include "DB_PersistentTypeIds.h"

class SP_Cube;

class AS_CameraLevelObj : public AS_ClonableLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CameraLevelObj;
    static constexpr double kMinFOV = 10.0;
    static constexpr double kMaxFOV = 150.0;
    static constexpr double kDefaultFOV = 30.0;

    // For reading: no shared data until the body is read; 10 frames, 640 x 480.
    AS_CameraLevelObj();
    AS_CameraLevelObj(DopeSheetLevelId id, AS_CommonCameraLevel* shared, int duration, int width, int height);
    ~AS_CameraLevelObj() override;

    // A new camera on new shared data whose id is the level id. A size of 0
    // is 640 x 480.
    static AS_CameraLevelObj* BuildCamera(const UT_String& name, DopeSheetLevelId id, int duration, int width,
                                          int height);
    static AS_CameraLevelObj* BuildLevel(const UT_String& name, DopeSheetLevelId id)
    {
        return BuildCamera(name, id, 10, 0, 0);
    }
    // Every field as a new camera has it.
    void InitializeCamera(int duration, int width, int height);

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;
    // The camera's part of the body and of the drag property record. A
    // field-of-view slot that holds no function keeps the function there is.
    void PropertyStore(CPersistentStore& store) const;
    void PropertyLoad(CPersistentStore& store);

    void ClearModifiedFlag(bool) override {}
    long Range() const override { return m_duration; }
    long FirstFrame() const override { return m_startFrame; }
    long LastFrame() const override { return FirstFrame() + Range() - 1; }
    void Draw(CGraphicOps&, int) override {}

    // The field of view is always used within 10 to 150 degrees.
    double ClipFOV(double angle) const;
    // Degrees at a scene frame: the static angle, or the function at the
    // frame relative to the start frame; clipped.
    double GetFOVValueAt(double frame) const;
    // The camera's box in a view (1 camera, 2 side, 3 top), gathered into
    // cube; the drawing object knows the frustum.
    void GetBoundingCube(SP_Cube& cube, double frame, int viewType);

    // Takes every property of source, a copy of its function included.
    void PropertyCopy(const AS_CameraLevelObj* source);
    void CloneData(AS_DopeSheetLevelObj* target) const override;

    // The drag property record: the level base's, then the camera's
    // properties. Dropping never takes the annotation. The payload entry
    // belongs to the drag-and-drop library.
    void StoreLevelProperties(CPersistentStore& store) const;
    DD_DragDataStore* CreateLevelProperties() override { return nullptr; }
    void DropProperties(CPersistentStore& store, bool takeAnnotation) override;
    // Dropped cells move the start frame, keeping the camera's place
    // relative to the dragged range; nothing else changes.
    bool DropSequence(long frame, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                      DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool flag,
                      const AS_DopeSheetId& scene) override;
    // The start frame relative to frame; none for a command's undo snapshot.
    CPersistentObjBase* CreateSequence(long frame, long count, DB_RegisterObjList& registered,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene) override;

    // A camera of its own (new shared data) with every property; no annotation.
    AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool copyData) const override;
    bool IsDuplicatable() const override { return true; }
    // On the same shared data, with the annotation and folder; with data,
    // every property too.
    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool copyData) const override;
    bool IsClonable() const override { return false; }

    // Fields, read and written by the scene, commands and tools.
    int GetDuration() const { return m_duration; }
    void SetDuration(int duration) { m_duration = duration; }
    int GetStartFrame() const { return m_startFrame; }
    void SetStartFrame(int frame) { m_startFrame = frame; }
    double GetOffsetNS() const { return m_offsetNS; }
    void SetOffsetNS(double offset) { m_offsetNS = offset; }
    double GetOffsetEW() const { return m_offsetEW; }
    void SetOffsetEW(double offset) { m_offsetEW = offset; }
    double GetOffsetFB() const { return m_offsetFB; }
    void SetOffsetFB(double offset) { m_offsetFB = offset; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    bool IsStaticFOV() const { return m_staticFOV; }
    void SetStaticFOV(bool on) { m_staticFOV = on; }
    double GetStaticAngle() const { return m_staticAngle; }
    void SetStaticAngle(double angle) { m_staticAngle = angle; }
    CFunctionBox& GetFOVFunctionBox() { return m_fov; }
    CFunctionBase* GetFOVFunction() const { return m_fov.GetFunction(); }

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;

private:
    AS_CommonCameraLevel* GetCommon() const;

    int m_duration = 0;
    int m_startFrame = 0;
    double m_offsetNS = 0.0;
    double m_offsetEW = 0.0;
    double m_offsetFB = 0.0;
    double m_height = 0.0;
    double m_width = 0.0;
    CFunctionBox m_fov;
    bool m_staticFOV = true;
    double m_staticAngle = kDefaultFOV;
};
