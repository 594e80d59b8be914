/*
 * Builds, stores, copies and drags cameras, and works out their field of view at a frame. A new
 * camera gets its defaults from InitializeCamera. After that, one block of properties, written by
 * PropertyStore and read by PropertyLoad, serves full storage, storage without the shared data and
 * the drag record, so a change to it reaches all three. PropertyCopy does the same job in memory
 * for Duplicate and Clone, which differ in whether the shared data is new or reused. The
 * field-of-view function counts frames from the camera's start, so moving the start carries its
 * keys along.
 */
#include "AS_CameraLevelObj.h"

#include "AS_CellIterator.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "CSpline.h"
#include "DB_DynamicContainers.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "PR_Preferences.h"
#include "SP_CameraDrawingObj.h"
#include "UT_Coordinate.h"

#include <algorithm>
#include <utility>

namespace {
// Nothing below refers to these two objects. They are here for their constructors, which tie each
// class to the name given.
CPersistentType<AS_CameraLevelObj> s_cameraLevelObjType("AS_CameraLevelObj");
CPersistentType<AS_CommonCameraLevel> s_commonCameraLevelType("AS_CommonCameraLevel");

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// A new camera stands 12 front-back fields from the scene.
constexpr double kDefaultDistanceInFields = 12.0;
} // namespace

AS_CameraLevelObj::AS_CameraLevelObj() : AS_ClonableLevel(nullptr, AS_CAMERA_LEVEL)
{
    InitializeCamera(10, kDefaultWidth, kDefaultHeight);
}

AS_CameraLevelObj::AS_CameraLevelObj(DopeSheetLevelId id, AS_CommonCameraLevel* shared, int duration,
                                     int width, int height)
    : AS_ClonableLevel(shared, id, AS_CAMERA_LEVEL)
{
    InitializeCamera(duration, width, height);
}

AS_CameraLevelObj::~AS_CameraLevelObj() = default;

AS_CameraLevelObj* AS_CameraLevelObj::BuildCamera(const UT_String& name, DopeSheetLevelId id, int duration,
                                                  int width, int height)
{
    // The shared data takes its id from the level's number: level 7 gets shared data with id 7.
    return new AS_CameraLevelObj(id, new AS_CommonCameraLevel(name, AS_CommonLevelId(id.GetValue())),
                                 duration, width, height);
}

void AS_CameraLevelObj::InitializeCamera(int duration, int width, int height)
{
    m_startFrame = 0;
    m_duration = duration;
    m_offsetNS = 0.0;
    m_offsetEW = 0.0;
    UT_Coordinate distance;
    // The distance is given in front-back fields but kept in world units, so it goes through
    // UT_Coordinate rather than straight into the member.
    distance.SetValue(kDefaultDistanceInFields, UT_Coordinate::eFieldFrontBack);
    m_offsetFB = distance.GetValue(UT_Coordinate::eWorld);
    // Each side falls back on its own: a width of 0 with a height of 300 gives 640 x 300.
    m_width = width != 0 ? width : kDefaultWidth;
    m_height = height != 0 ? height : kDefaultHeight;
    const bool noHandles = PR_Preferences::GetInstance().m_useLinearSpline;
    // The function has the default angle at both ends of the camera: a duration of 10 gives keys
    // at frames 0 and 9. It is built even though the angle starts out static, so turning the
    // static flag off later finds a function that still answers 30 degrees.
    m_fov.SetFunction(std::make_unique<CSpline>(
        static_cast<float>(kDefaultFOV), static_cast<short>(m_startFrame), kDefaultFOV,
        static_cast<short>(m_startFrame + duration - 1), kDefaultFOV, noHandles));
    m_staticFOV = true;
    m_staticAngle = kDefaultFOV;
}

void AS_CameraLevelObj::Load(CPersistentStore& store)
{
    AS_ClonableLevel::Load(store);
    PropertyLoad(store);
}

void AS_CameraLevelObj::Store(CPersistentStore& store) const
{
    AS_ClonableLevel::Store(store);
    PropertyStore(store);
}

void AS_CameraLevelObj::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_ClonableLevel::StoreWithoutCommon(store);
    PropertyStore(store);
}

void AS_CameraLevelObj::LoadWithoutCommon(CPersistentStore& store)
{
    AS_ClonableLevel::LoadWithoutCommon(store);
    PropertyLoad(store);
}

void AS_CameraLevelObj::PropertyStore(CPersistentStore& store) const
{
    // The order of these values is the stored format, with the height before the width.
    // PropertyLoad must read them in exactly this order, so a change here needs the same change
    // there.
    store << m_offsetNS << m_offsetEW << m_offsetFB << m_height << m_width << m_staticFOV << m_staticAngle;
    store.StoreObject(m_fov.GetFunction());
    store << m_startFrame << m_duration;
}

void AS_CameraLevelObj::PropertyLoad(CPersistentStore& store)
{
    store >> m_offsetNS >> m_offsetEW >> m_offsetFB >> m_height >> m_width >> m_staticFOV >> m_staticAngle;
    // The slot is read even if it turns out to hold no function, because the start frame and
    // duration come after it in the store.
    if (std::unique_ptr<CFunctionBase> function = DB_LoadDynamicAs<CFunctionBase>(store))
        m_fov.SetFunction(std::move(function));
    store >> m_startFrame >> m_duration;
}

double AS_CameraLevelObj::ClipFOV(double angle) const
{
    return std::clamp(angle, kMinFOV, kMaxFOV);
}

double AS_CameraLevelObj::GetFOVValueAt(double frame) const
{
    const CFunctionBase* function = m_fov.GetFunction();
    // The function is asked only when the angle is not static and a function exists. It expects a
    // frame relative to the start: for a camera starting at 5, scene frame 12 is looked up at 7.
    // Clipping comes last, so a stored angle of 200 stays as it is and is answered as 150.
    const double value = m_staticFOV || !function ? m_staticAngle : function->ValueAt(frame - FirstFrame());
    return ClipFOV(value);
}

void AS_CameraLevelObj::PropertyCopy(const AS_CameraLevelObj* source)
{
    m_offsetNS = source->m_offsetNS;
    m_offsetEW = source->m_offsetEW;
    m_offsetFB = source->m_offsetFB;
    m_height = source->m_height;
    m_width = source->m_width;
    m_staticFOV = source->m_staticFOV;
    m_staticAngle = source->m_staticAngle;
    // The function is duplicated so that the two cameras never edit the same keys. If the source
    // has none, the target keeps its own.
    if (const CFunctionBase* function = source->m_fov.GetFunction())
        m_fov.SetFunction(std::unique_ptr<CFunctionBase>(function->Duplicate(true)));
    m_startFrame = source->m_startFrame;
    m_duration = source->m_duration;
}

void AS_CameraLevelObj::CloneData(AS_DopeSheetLevelObj* target) const
{
    AS_DopeSheetLevelObj::CloneData(target);
    // A target that is not a camera gets the base level's data and nothing more.
    if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(target))
        camera->PropertyCopy(this);
}

void AS_CameraLevelObj::StoreLevelProperties(CPersistentStore& store) const
{
    CreateDragProperties(store);
    PropertyStore(store);
}

void AS_CameraLevelObj::DropProperties(CPersistentStore& store, bool)
{
    // The base part comes first, matching the order in StoreLevelProperties. PropertyLoad then
    // also replaces the start frame and duration, so dropping properties can move the camera in
    // time.
    AS_DopeSheetLevelObj::DropProperties(store, false);
    PropertyLoad(store);
}

AS_ClonableLevel* AS_CameraLevelObj::Duplicate(const UT_String& name, DopeSheetLevelId id, bool) const
{
    // The flag for copying data is ignored: a duplicate takes every property. The casts to int
    // drop any fraction of the size, but CloneData then copies the exact values over them.
    auto* duplicate = new AS_CameraLevelObj(
        id, new AS_CommonCameraLevel(name, AS_CommonLevelId(id.GetValue()), GetCommon()), m_duration,
        static_cast<int>(m_width), static_cast<int>(m_height));
    CloneData(duplicate);
    return duplicate;
}

AS_ClonableLevel* AS_CameraLevelObj::Clone(const DopeSheetLevelId& id, bool copyData) const
{
    auto* clone = new AS_CameraLevelObj(id, GetCommon(), m_duration, static_cast<int>(m_width),
                                        static_cast<int>(m_height));
    CloneCore(clone);
    // Without the data the clone keeps only the duration and the size cut to whole pixels; it
    // starts at frame 0 with default offsets and a static 30 degrees.
    if (copyData)
        clone->PropertyCopy(this);
    return clone;
}

AS_CommonCameraLevel* AS_CameraLevelObj::GetCommon() const
{
    // The unchecked cast relies on the shared data being an AS_CommonCameraLevel, which the
    // constructors demand by type and AcceptsCommon tests at run time.
    return static_cast<AS_CommonCameraLevel*>(AS_ClonableLevel::GetCommon());
}

bool AS_CameraLevelObj::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonCameraLevel*>(&common) != nullptr;
}

// Cameras live here, above the scene model: the iterator's camera at the
// position is answered with them.
AS_CameraLevelObj* AS_CellIterator::GetCurrentCameraLevelPtr() const
{
    // Gives null when the current level is of another kind, so callers must check the result.
    return dynamic_cast<AS_CameraLevelObj*>(GetCurrentLevelPtr());
}

bool AS_CameraLevelObj::DropSequence(long frame, long, CPersistentObjBase& data, const DD_DropMode&,
                                     DD_SharedCellsBankList&, DB_RegisterObjList&, bool,
                                     const AS_DopeSheetId&)
{
    // Reads back the offset that CreateSequence made with FromStart, so the two must keep agreeing
    // on its form. The duration and the keys are untouched, as the keys are relative to the start.
    m_startFrame = DD_DragOffset::DroppedStart(data, m_startFrame, frame);
    return true;
}

CPersistentObjBase* AS_CameraLevelObj::CreateSequence(long frame, long, DB_RegisterObjList&,
                                                      const DD_DragMode& mode, const AS_DopeSheetId&)
{
    return mode.IsForUndo() ? nullptr : DD_DragOffset::FromStart(m_startFrame, frame);
}

void AS_CameraLevelObj::GetBoundingCube(SP_Cube& cube, double frame, int viewType)
{
    // The drawing object is a temporary that lives for this one call; the result stays in cube.
    SP_CameraDrawingObj(this, nullptr).GetBoundingCube(cube, frame, viewType);
}
