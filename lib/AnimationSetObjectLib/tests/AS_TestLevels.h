#pragma once
// Levels for the tests: a camera of type 4 (cameras belong to the motion
// library, which the tests do not link) with its builder, and a level of any
// kind with a settable frame range.

#include "AS_CameraBuilder.h"
#include "AS_ClonableLevel.h"
#include "C3DPoint.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_PersistentTypeIds.h"

// What every test level answers alike: no drawing, no drag and drop.
class AS_TestLevelBase : public AS_ClonableLevel
{
public:
    using AS_ClonableLevel::AS_ClonableLevel;

    void ClearModifiedFlag(bool) override {}
    void Draw(CGraphicOps&, int) override {}
    DD_DragDataStore* CreateLevelProperties() override { return nullptr; }
    bool DropSequence(long, long, CPersistentObjBase&, const DD_DropMode&, DD_SharedCellsBankList&,
                      DB_RegisterObjList&, bool, const AS_DopeSheetId&) override
    {
        return false;
    }
    CPersistentObjBase* CreateSequence(long, long, DB_RegisterObjList&, const DD_DragMode&,
                                       const AS_DopeSheetId&) override
    {
        return nullptr;
    }
};

// Adds no data; being a separate type is its use, since AS_TestCamera recognises its own shared
// data by a dynamic_cast to it.
class AS_TestCommonCamera : public AS_CommonLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonCameraLevel;
    using AS_CommonLevel::AS_CommonLevel;
};

class AS_TestCamera : public AS_TestLevelBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CameraLevelObj;

    // Starts without shared data or a level id, as an object for Load to fill.
    AS_TestCamera() : AS_TestLevelBase(nullptr, AS_CAMERA_LEVEL) {}
    AS_TestCamera(AS_TestCommonCamera* common, DopeSheetLevelId id)
        : AS_TestLevelBase(common, id, AS_CAMERA_LEVEL)
    {
    }

    // Reads in the order Store writes: the base level first, then width and height as doubles. A
    // change to one must be made in the other, or whatever follows in the stream is read from the
    // wrong place.
    void Load(CPersistentStore& store) override
    {
        AS_ClonableLevel::Load(store);
        store >> width >> height;
    }
    void Store(CPersistentStore& store) const override
    {
        AS_ClonableLevel::Store(store);
        store << width << height;
    }
    // Fixed at ten frames, 0 to 9; the three answers have to agree with each other.
    long Range() const override { return 10; }
    long FirstFrame() const override { return 0; }
    long LastFrame() const override { return 9; }

    double width = 640;
    double height = 480;
    // Not written by Store, so a camera read back has a default offset whatever it was before.
    C3DPoint offset;

protected:
    // Refuses shared data of another kind, even a plain AS_CommonLevel.
    bool AcceptsCommon(const AS_CommonLevel& common) const override
    {
        return dynamic_cast<const AS_TestCommonCamera*>(&common) != nullptr;
    }
};

// Inline, so that several test sources can include this header and still share one registration
// object per type.
inline CPersistentType<AS_TestCamera> g_testCameraType("AS_CameraLevelObj");
inline CPersistentType<AS_TestCommonCamera> g_testCommonCameraType("AS_CommonCameraLevel");

class AS_TestCameraBuilder : public AS_CameraBuilder
{
public:
    AS_TestCameraBuilder() : m_link(this) {}

    AS_DopeSheetLevelObj* BuildCamera(const UT_String& name, DopeSheetLevelId id, int, int width,
                                      int height) override
    {
        // The shared data takes the same number as the level id, so cameras built with different
        // ids also get different shared ids. The unnamed int argument is ignored.
        auto* camera = new AS_TestCamera(new AS_TestCommonCamera(name, AS_CommonLevelId(id.GetValue())), id);
        camera->width = width;
        camera->height = height;
        return camera;
    }
    void SetCameraSize(AS_DopeSheetLevelObj& camera, unsigned int width, unsigned int height) override
    {
        // The cast is to a reference, so a level that is not an AS_TestCamera throws
        // std::bad_cast. GetCameraOffset casts a pointer instead and answers false, leaving the
        // offset argument untouched.
        auto& test = dynamic_cast<AS_TestCamera&>(camera);
        test.width = width;
        test.height = height;
    }
    bool GetCameraOffset(const AS_DopeSheetLevelObj& camera, C3DPoint& offset) override
    {
        const auto* test = dynamic_cast<const AS_TestCamera*>(&camera);
        if (!test)
            return false;
        offset = test->offset;
        return true;
    }

private:
    // Made from this builder and destroyed with it, so the link lasts no longer than the object it
    // was given.
    UT_Link<AS_CameraBuilder>::Scope m_link;
};

// Any kind, frames first .. last; not persistent.
class AS_TestLevel : public AS_TestLevelBase
{
public:
    // The last frame is inclusive, and leaving out both frame arguments gives an empty level.
    AS_TestLevel(AS_DopeSheetLevelType type, DopeSheetLevelId id, long first = 0, long last = -1)
        : AS_TestLevelBase(new AS_CommonLevel(UT_String("Level"), AS_CommonLevelId(id.GetValue())), id, type),
          m_first(first), m_last(last)
    {
    }
    // 0 to 30 gives 31 frames. A negative last frame means empty whatever the first one is;
    // without that check, first 3 and last -1 would give -3.
    long Range() const override { return m_last < 0 ? 0 : m_last - m_first + 1; }
    long FirstFrame() const override { return m_first; }
    long LastFrame() const override { return m_last; }
    // Follows the last frame for every type, so a level drops out of the drawn range only when it
    // is built with last -1, as the peg in the export tests is.
    long LastDrawableFrame() const override { return m_last; }

private:
    long m_first;
    long m_last;
};
