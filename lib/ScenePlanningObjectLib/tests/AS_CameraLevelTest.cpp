// Cameras: a new camera's fields, the clamped field of view, the stream body
// and drag record, duplicates and clones, and the builder the scenes use.

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_TestDragDrop.h"
#include "C3DPoint.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CInterpolation.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "SP_CameraBuilder.h"
#include "SP_StartUpLinks.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// The defaults pass a size of zero, which the camera replaces by 640 by 480. Each side is replaced
// on its own, so a height can be given without a width. The level id is the same for each camera
// built here.
std::unique_ptr<AS_CameraLevelObj> NewCamera(int width = 0, int height = 0)
{
    return std::unique_ptr<AS_CameraLevelObj>(
        AS_CameraLevelObj::BuildCamera(UT_String("Cam"), DopeSheetLevelId(2002), 10, width, height));
}

TEST(Camera, a_new_camera_frames_640_by_480_for_ten_frames_from_twelve_fields_away)
{
    std::unique_ptr<AS_CameraLevelObj> camera(
        AS_CameraLevelObj::BuildLevel(UT_String("Cam"), DopeSheetLevelId(2002)));
    EXPECT_EQ(camera->GetLevelType(), AS_CAMERA_LEVEL);
    EXPECT_EQ(camera->FirstFrame(), 0);
    // Ten frames starting at 0 end at frame 9, because the last frame is inclusive.
    EXPECT_EQ(camera->LastFrame(), 9);
    EXPECT_DOUBLE_EQ(camera->GetWidth(), 640.0);
    EXPECT_DOUBLE_EQ(camera->GetHeight(), 480.0);
    EXPECT_NEAR(camera->GetOffsetFB(), 9326.26, 0.01);
    EXPECT_TRUE(camera->IsStaticFOV());
    EXPECT_DOUBLE_EQ(camera->GetFOVValueAt(4), 30.0);
    EXPECT_EQ(camera->GetFOVFunction()->GetDuration(), 10);
    EXPECT_FALSE(camera->IsClonable());
    EXPECT_TRUE(camera->IsDuplicatable());

    EXPECT_DOUBLE_EQ(NewCamera(1920, 1080)->GetWidth(), 1920.0);
    // Only the zero width falls back to its default; the given height of 1080 is kept.
    const auto half = NewCamera(0, 1080);
    EXPECT_DOUBLE_EQ(half->GetWidth(), 640.0);
    EXPECT_DOUBLE_EQ(half->GetHeight(), 1080.0);
}

// Clipping happens when the angle is read for use, not when it is stored. A static angle of 200 is
// therefore used as 150 by GetFOVValueAt, while GetStaticAngle still returns 200.
TEST(Camera, the_field_of_view_is_used_within_10_to_150_degrees)
{
    const auto camera = NewCamera();
    const std::pair<double, double> cases[] = {{5, 10}, {10, 10}, {90, 90}, {150, 150}, {200, 150}};
    for (const auto& [angle, clipped] : cases)
        EXPECT_DOUBLE_EQ(camera->ClipFOV(angle), clipped) << angle;
    camera->SetStaticAngle(200);
    EXPECT_DOUBLE_EQ(camera->GetFOVValueAt(0), 150.0);
    EXPECT_DOUBLE_EQ(camera->GetStaticAngle(), 200.0);
}

// The function runs in frames counted from the camera's start. With a start of 20, scene frame 20
// reads the function at 0 and gives 40, and frame 29 reads it at 9 and gives 130. Frame 0 lies
// before the first key, so the first value of 40 is held.
TEST(Camera, the_animated_field_of_view_follows_the_start_frame)
{
    const auto camera = NewCamera();
    camera->GetFOVFunctionBox().SetFunction(std::make_unique<CInterpolation>(30.0f, 0, 40.0, 9, 130.0));
    // While the field of view is static the function is not consulted, so the flag has to be
    // cleared for the keys to count.
    camera->SetStaticFOV(false);
    camera->SetStartFrame(20);
    EXPECT_DOUBLE_EQ(camera->GetFOVValueAt(20), 40.0);
    EXPECT_DOUBLE_EQ(camera->GetFOVValueAt(29), 130.0);
    EXPECT_DOUBLE_EQ(camera->GetFOVValueAt(0), 40.0);
}

TEST(Camera, the_body_reads_back_and_a_foreign_function_slot_keeps_the_function)
{
    const auto camera = NewCamera(800, 600);
    camera->SetOffsetEW(12.5);
    camera->SetOffsetNS(-3.0);
    camera->SetStaticFOV(false);
    camera->SetStaticAngle(45.0);
    camera->SetStartFrame(7);
    camera->SetDuration(33);
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    out.StoreObject(camera.get());
    CPersistentStore in(memory, true);
    // LoadDynamic creates the object from what the stream says and returns the base type, so the
    // cast also checks that a camera was recreated.
    std::unique_ptr<CPersistentObjBase> object(in.LoadDynamic());
    auto* back = dynamic_cast<AS_CameraLevelObj*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->GetOffsetEW(), 12.5);
    EXPECT_DOUBLE_EQ(back->GetOffsetNS(), -3.0);
    EXPECT_DOUBLE_EQ(back->GetWidth(), 800.0);
    EXPECT_FALSE(back->IsStaticFOV());
    EXPECT_DOUBLE_EQ(back->GetStaticAngle(), 45.0);
    EXPECT_EQ(back->FirstFrame(), 7);
    // The start of 7 plus 33 frames, less one, gives 39.
    EXPECT_EQ(back->LastFrame(), 39);
    EXPECT_EQ(back->GetLevelName(), UT_String("Cam"));

    // A slot holding a camera instead of a function: the function stays.
    DB_MemFile foreign;
    CPersistentStore write(foreign, true);
    // This writes a camera body by hand, in the order PropertyLoad reads it; the third number is
    // the FB offset checked below. The function slot comes next, and two integers follow it.
    write << 1.0 << 2.0 << 3.0 << 480.0 << 640.0 << true << 30.0;
    write.StoreObject(camera.get());
    write << 0 << 10;
    CPersistentStore read(foreign, true);
    const auto target = NewCamera();
    CFunctionBase* before = target->GetFOVFunction();
    target->PropertyLoad(read);
    // The same pointer is expected, so the existing function object must survive the load and not
    // be swapped for an equal one.
    EXPECT_EQ(target->GetFOVFunction(), before);
    EXPECT_DOUBLE_EQ(target->GetOffsetFB(), 3.0);
    // Nothing is left over only if the camera in the slot was read to its end although it was not
    // used. Otherwise the two integers after it would be read from the wrong place.
    EXPECT_EQ(read.GetBytesLeft(), 0u);
}

// The boolean argument does not mean the same in both calls. With false, Duplicate still copies
// the properties and leaves out only the annotation, whereas Clone copies no offset either. A
// duplicate gets its own common level id, while a clone shares that of its source.
TEST(Camera, duplicates_and_clones_take_the_properties_but_not_always_the_annotation)
{
    const auto camera = NewCamera(1024, 768);
    camera->SetOffsetEW(100.0);
    camera->SetStartFrame(5);
    camera->SetAnnotation(UT_String("note"));
    std::unique_ptr<AS_ClonableLevel> duplicate(
        camera->Duplicate(UT_String("Copy"), DopeSheetLevelId(2010), false));
    auto* copy = dynamic_cast<AS_CameraLevelObj*>(duplicate.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->GetOffsetEW(), 100.0);
    EXPECT_EQ(copy->FirstFrame(), 5);
    EXPECT_TRUE(copy->GetAnnotation().empty());
    EXPECT_EQ(copy->GetLevelName(), UT_String("Copy"));
    // The duplicate must own a separate function, or editing one camera's field of view would
    // change the other's.
    EXPECT_NE(copy->GetFOVFunction(), camera->GetFOVFunction());
    EXPECT_NE(copy->GetCommonLevelId(), camera->GetCommonLevelId());

    std::unique_ptr<AS_ClonableLevel> cloned(camera->Clone(DopeSheetLevelId(2011), true));
    auto* clone = dynamic_cast<AS_CameraLevelObj*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_DOUBLE_EQ(clone->GetOffsetEW(), 100.0);
    EXPECT_EQ(clone->GetAnnotation(), UT_String("note"));
    EXPECT_EQ(clone->GetCommonLevelId(), camera->GetCommonLevelId());
    EXPECT_EQ(camera->FirstFrame(), 5);

    // The offset of 100 is not taken over, so the clone keeps the 0 of a new camera.
    std::unique_ptr<AS_ClonableLevel> bare(camera->Clone(DopeSheetLevelId(2012), false));
    EXPECT_DOUBLE_EQ(dynamic_cast<AS_CameraLevelObj&>(*bare).GetOffsetEW(), 0.0);
}

TEST(Camera, dropped_properties_take_everything_but_the_annotation)
{
    const auto source = NewCamera(300, 200);
    source->SetStartFrame(12);
    source->SetOffsetNS(8.0);
    source->SetAnnotation(UT_String("theirs"));
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    source->StoreLevelProperties(out);
    CPersistentStore in(memory, true);
    // The stored payload starts with a header that DropProperties does not read, so the stream
    // must be moved past it first.
    AS_SkipPayloadHeader(in);
    const auto target = NewCamera();
    target->SetAnnotation(UT_String("mine"));
    target->DropProperties(in, true);
    EXPECT_EQ(target->GetAnnotation(), UT_String("mine"));
    EXPECT_EQ(target->FirstFrame(), 12);
    EXPECT_DOUBLE_EQ(target->GetOffsetNS(), 8.0);
    EXPECT_DOUBLE_EQ(target->GetWidth(), 300.0);
    // The annotation is part of the payload and has to be read even though it is not applied; an
    // empty stream shows that the whole record was consumed.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

TEST(Camera, dragged_cells_keep_the_start_relative_to_the_dragged_range)
{
    const auto camera = NewCamera(800, 600);
    camera->SetStartFrame(12);
    camera->SetOffsetEW(3.5);
    // The whole stream is kept, so the later comparison covers each stored field and not just the
    // start frame.
    const std::vector<unsigned char> before = AS_StreamBytes(*camera);
    const auto dragged = AS_DragCells(*camera, 5, 4);
    auto* offset = dynamic_cast<DD_DragOffset*>(dragged.get());
    ASSERT_NE(offset, nullptr);
    // The drag record holds the start relative to the range: 12 - 5 = 7. Dropping at 30 then gives
    // 30 + 7 = 37.
    EXPECT_EQ(offset->GetStartOffset(), 7);
    EXPECT_TRUE(AS_DropCells(*camera, 30, 4, *offset));
    EXPECT_EQ(camera->GetStartFrame(), 37);
    EXPECT_DOUBLE_EQ(camera->GetOffsetEW(), 3.5);
    // Dropped back where it was taken, the camera is as it was.
    EXPECT_TRUE(AS_DropCells(*camera, 5, 4, *offset));
    EXPECT_EQ(AS_StreamBytes(*camera), before);

    // Data that carries no offset moves the start by the frame; a camera may
    // start before the scene's first frame.
    DD_DragSequence cells;
    // The camera is back at 12 here, so moving it by 30 gives 42. The next drop has an offset
    // again and sets the start outright: 2 - 50 = -48.
    EXPECT_TRUE(AS_DropCells(*camera, 30, 4, cells));
    EXPECT_EQ(camera->GetStartFrame(), 42);
    DD_DragOffset early(-50);
    EXPECT_TRUE(AS_DropCells(*camera, 2, 4, early));
    EXPECT_EQ(camera->GetStartFrame(), -48);
}

// INT_MAX - (-10) and 10 + INT_MAX both exceed an int. The results are held at INT_MAX and do not
// wrap round to a negative start.
TEST(Camera, offsets_beyond_the_frame_range_are_held_and_undo_snapshots_get_no_sequence)
{
    const auto camera = NewCamera();
    camera->SetStartFrame(INT_MAX);
    const auto dragged = AS_DragCells(*camera, -10, 4);
    EXPECT_EQ(dynamic_cast<DD_DragOffset&>(*dragged).GetStartOffset(), INT_MAX);
    EXPECT_TRUE(AS_DropCells(*camera, 10, 4, *dragged));
    EXPECT_EQ(camera->GetStartFrame(), INT_MAX);
    // A drag made for an undo snapshot returns null, so callers must expect to get no record.
    EXPECT_EQ(AS_DragCells(*camera, 0, 4, DD_DragMode(true)), nullptr);
}

TEST(Camera, scenes_get_their_cameras_through_the_installed_builder)
{
    // The links must be in place before InitializeEmptyAnim, because the new scene gets its camera
    // from the builder they install.
    SP_StartUpLinks links;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("P"));
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera());
    ASSERT_NE(camera, nullptr);
    camera->SetOffsetEW(4.0);
    C3DPoint offset;
    SP_CameraBuilder builder;
    ASSERT_TRUE(builder.GetCameraOffset(*camera, offset));
    EXPECT_FLOAT_EQ(offset.GetX(), 4.0f);
    builder.SetCameraSize(*camera, 1280, 720);
    EXPECT_DOUBLE_EQ(camera->GetWidth(), 1280.0);

    // The camera is handed over as a plain level, and the observable must still recognise it as a
    // camera and report the camera bit alone.
    AS_GlobalCellIteratorObservable.SetSelection(static_cast<AS_DopeSheetLevelObj*>(camera));
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentCameraLevelPtr(), camera);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kCameraBit);
}

} // namespace
