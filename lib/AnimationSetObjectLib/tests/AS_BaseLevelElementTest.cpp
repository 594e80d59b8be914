#include "AS_TestElement.h"
#include "C3DInterpolation.h"
#include "CInterpolation.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "VS_Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void ExpectElementNear(const VS_Vector& a, const VS_Vector& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

VS_Vector ApplyElement(AS_BaseLevelElement& element, VS_Vector p, double frame = 0)
{
    VS_Matrix m;
    element.GetMatrix(m, frame);
    return m.TransformVector(p);
}

TEST(BaseLevelElement, an_element_without_keys_stays_where_it_is_at_every_frame)
{
    AS_TestElement element;
    EXPECT_EQ(element.GetCommonPegLevel()->GetLevelName(), UT_String("Animated Element Peg"));
    EXPECT_EQ(element.GetCommonPegLevel()->GetId(), 2001);
    EXPECT_EQ(element.GetLevelId(), 2001);
    for (double frame : {0.0, 3.0, 100.0}) {
        VS_Matrix m;
        element.GetMatrix(m, frame);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], VS_Matrix()[i], 1e-6) << "frame " << frame;
    }
}

TEST(BaseLevelElement, the_placement_turns_about_the_rotation_pivot_and_scales_about_the_scale_pivot)
{
    AS_TestElement element;
    element.SetRotationPivot(C3DPoint(10, 0, 0));
    element.SetElementRotationAngle(90);
    ExpectElementNear(ApplyElement(element, {10, 0, 0}), {10, 0, 0});
    ExpectElementNear(ApplyElement(element, {11, 0, 0}), {10, -1, 0});

    element.SetElementRotationAngle(0);
    element.SetScalePivot(C3DPoint(0, 4, 0));
    element.SetElementScaleNS(2);
    element.SetElementScaleEW(3);
    ExpectElementNear(ApplyElement(element, {0, 4, 0}), {0, 4, 0});
    ExpectElementNear(ApplyElement(element, {1, 5, 0}), {3, 6, 0});

    element.SetElementOffsetEW(5);
    element.SetElementOffsetNS(-1);
    element.SetElementOffsetFB(2);
    ExpectElementNear(ApplyElement(element, {0, 4, 0}), {5, 3, 2});
}

TEST(BaseLevelElement, the_motion_moves_the_element_but_its_pivot_path_does_not)
{
    AS_TestElement element;
    AS_CommonPegLevel& motion = *element.GetCommonPegLevel();
    motion.ResequenceFunctions(10, true);
    std::unique_ptr<C3DFunction> oldPath(motion.GetPegMotionPath());
    motion.SetPegMotionPath(
        new C3DInterpolation(C3DPoint(0, 0, 0), 0, C3DPoint(0, 0, 0), 9, C3DPoint(9, 0, 0), false));
    std::unique_ptr<C3DFunction> oldPivot(motion.GetPegPivotPoint());
    motion.SetPegPivotPoint(
        new C3DInterpolation(C3DPoint(0, 0, 0), 0, C3DPoint(3, 3, 0), 9, C3DPoint(3, 3, 0), false));
    element.SetStartFrame(2);
    ExpectElementNear(ApplyElement(element, {0, 0, 0}, 6), {4, 0, 0});

    // Translation and rotation alone, and its inverse.
    element.SetElementRotationAngle(30);
    element.SetElementScaleEW(4);
    VS_Matrix tr;
    VS_Matrix inverse;
    element.GetTranslationRotationMatrix(tr, 6);
    element.GetInvTranslationRotationMatrix(inverse, 6);
    ExpectElementNear((tr * inverse).TransformVector({2, -3, 1}), {2, -3, 1});
    EXPECT_NEAR(std::hypot(tr.TransformFloatingVector({1, 0, 0}).x, tr.TransformFloatingVector({1, 0, 0}).y),
                1.0, 1e-5);
}

TEST(BaseLevelElement, the_transformed_box_holds_the_four_transformed_corners)
{
    AS_TestElement element;
    element.box.SetPoints(GR_Point2d(0, 0), GR_Point2d(2, 1));
    VS_Matrix m;
    m.RotateZMatrix(float(3.141592653589793 / 2));
    const GR_Box2d box = element.GetTransformedBBox(0, m);
    EXPECT_NEAR(box.GetMin().x, 0, 1e-5);
    EXPECT_NEAR(box.GetMin().y, -2, 1e-5);
    EXPECT_NEAR(box.GetMax().x, 1, 1e-5);
    EXPECT_NEAR(box.GetMax().y, 0, 1e-5);
    element.box = GR_Box2d();
    EXPECT_TRUE(element.GetTransformedBBox(0, m).IsEmpty());
}

TEST(BaseLevelElement, an_older_placement_body_is_folded_into_the_motion)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    C3DPoint(1, 2, 3).Store(store);
    C3DPoint(4, 5, 0).Store(store);
    C3DPoint(6, 7, 0).Store(store);
    C3DPoint(8, 9, 0).Store(store);
    store << 0 << 30.0 << 2.0 << 0.5 << int(AS_BaseLevelElement::kForeground) << true;
    AS_TestElement source;
    source.SetElementOffsetEW(10);
    source.PegPropertyStore(store);
    store.Rewind();

    AS_TestElement element;
    element.SetElementRotationAngle(5);
    element.SetElementScaleNS(3);
    element.PropertyLoad(store, false, true);
    EXPECT_EQ(element.GetOffsetEW(), 11);
    EXPECT_EQ(element.GetOffsetNS(), 2);
    EXPECT_EQ(element.GetOffsetFB(), 3);
    EXPECT_EQ(element.GetPegStaticRotation(), 35);
    EXPECT_EQ(element.GetPegStaticScaleNS(), 6);
    EXPECT_EQ(element.GetPegStaticScaleEW(), 0.5);
    EXPECT_TRUE(element.GetProportionalScaling());
    EXPECT_EQ(element.GetRotationPivot(), C3DPoint(4, 5, 0));
    EXPECT_EQ(element.GetScalePivot(), C3DPoint(6, 7, 0));
    EXPECT_EQ(element.GetThirdPoint(), C3DPoint(8, 9, 0));
    EXPECT_EQ(element.GetElementType(), AS_BaseLevelElement::kForeground);
    EXPECT_EQ(store.GetBytesLeft(), 0u);
}

TEST(BaseLevelElement, the_placement_body_reads_back_unchanged)
{
    AS_TestElement element;
    element.SetRotationPivot(C3DPoint(1, 2, 0));
    element.SetScalePivot(C3DPoint(3, 4, 0));
    element.SetThirdPoint(C3DPoint(5, 6, 0));
    element.SetElementType(AS_BaseLevelElement::kBackground);
    element.SetElementRotationAngle(12);
    element.SetElementOffsetNS(7);
    element.SetStartFrame(3);
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    element.PropertyStore(store);
    store.Rewind();
    AS_TestElement read;
    read.SetElementRotationAngle(12);
    read.PropertyLoad(store, false, true);
    EXPECT_EQ(read.GetRotationPivot(), C3DPoint(1, 2, 0));
    EXPECT_EQ(read.GetScalePivot(), C3DPoint(3, 4, 0));
    EXPECT_EQ(read.GetThirdPoint(), C3DPoint(5, 6, 0));
    EXPECT_EQ(read.GetElementType(), AS_BaseLevelElement::kBackground);
    EXPECT_EQ(read.GetPegStaticRotation(), 12);
    EXPECT_EQ(read.GetOffsetNS(), 7);
    EXPECT_EQ(read.GetStartFrame(), 3);
    EXPECT_FALSE(read.GetProportionalScaling());
}

// A damaged element type is refused at load: storing it again would write a
// value outside its enumeration.
TEST(BaseLevelElement, an_element_type_outside_the_known_ones_is_refused_at_load)
{
    const auto bodyOf = [](AS_BaseLevelElement::enElementType_t type) {
        AS_TestElement element;
        element.SetElementType(type);
        DB_MemFile memory;
        CPersistentStore store(memory, true);
        store.SetFileVersion(57);
        element.PropertyStore(store);
        return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
    };
    const std::vector<unsigned char> normal = bodyOf(AS_BaseLevelElement::kNormal);
    const std::vector<unsigned char> background = bodyOf(AS_BaseLevelElement::kBackground);
    ASSERT_EQ(normal.size(), background.size());
    const auto differs = std::mismatch(normal.begin(), normal.end(), background.begin());
    ASSERT_NE(differs.first, normal.end());
    const std::size_t at = static_cast<std::size_t>(differs.first - normal.begin());

    for (const unsigned char damaged : {0x07, 0x80, 0xFF}) {
        SCOPED_TRACE(int(damaged));
        std::vector<unsigned char> bytes = normal;
        bytes[at] = damaged;
        DB_BufferFile buffer;
        buffer.SetBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()), false);
        CPersistentStore store(buffer, true);
        store.SetFileVersion(57);
        AS_TestElement read;
        EXPECT_THROW(read.PropertyLoad(store, false, true), DB_Exception);
        EXPECT_EQ(read.GetElementType(), AS_BaseLevelElement::kNormal);
    }
}

TEST(BaseLevelElement, the_peg_data_travel_with_the_element_from_version_54)
{
    AS_TestElement element;
    element.SetElementRotationAngle(25);
    element.SetElementScaleEW(2);
    element.GetCommonPegLevel()->ResequenceFunctions(6, true);
    for (int version : {53, 54, 57}) {
        AS_TestElement read(DopeSheetLevelId(2009));
        AS_StoreAndLoad(element, read, version);
        EXPECT_EQ(read.GetLevelId(), 2001) << version;
        EXPECT_EQ(read.GetPegStaticRotation(), version >= 54 ? 25 : 0) << version;
        EXPECT_EQ(read.GetPegStaticScaleEW(), version >= 54 ? 2 : 1) << version;
        EXPECT_EQ(read.GetPegDuration(), version >= 54 ? 6 : 0) << version;
    }
}

TEST(BaseLevelElement, cloning_copies_the_pivots_and_type_but_not_the_third_point)
{
    AS_TestElement element;
    element.SetRotationPivot(C3DPoint(1, 2, 0));
    element.SetScalePivot(C3DPoint(3, 4, 0));
    element.SetThirdPoint(C3DPoint(5, 6, 0));
    element.SetElementType(AS_BaseLevelElement::kForeground);
    element.SetElementRotationAngle(40);
    element.SetStartFrame(9);
    element.SetAnnotation(UT_String("note"));

    AS_TestElement clone(element, DopeSheetLevelId(2002));
    element.CloneCore(&clone);
    element.CloneData(&clone);
    EXPECT_EQ(clone.GetRotationPivot(), C3DPoint(1, 2, 0));
    EXPECT_EQ(clone.GetScalePivot(), C3DPoint(3, 4, 0));
    EXPECT_EQ(clone.GetThirdPoint(), C3DPoint(0, 0, 0));
    EXPECT_EQ(clone.GetElementType(), AS_BaseLevelElement::kForeground);
    EXPECT_EQ(clone.GetStartFrame(), 9);
    EXPECT_EQ(clone.GetAnnotation(), UT_String("note"));
    // The clone's motion is a copy, not the same object.
    EXPECT_NE(clone.GetCommonPegLevel(), element.GetCommonPegLevel());
    EXPECT_EQ(clone.GetPegStaticRotation(), 40);
    clone.SetElementRotationAngle(0);
    EXPECT_EQ(element.GetPegStaticRotation(), 40);
}

TEST(BaseLevelElement, a_drag_property_record_drops_onto_another_element)
{
    AS_TestElement source;
    source.SetElementRotationAngle(33);
    source.SetRotationPivot(C3DPoint(2, 2, 0));
    source.SetElementOffsetEW(8);
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    source.CreateDragProperties(store);
    store.Rewind();

    AS_TestElement target(DopeSheetLevelId(2005));
    target.DropProperties(store, true);
    EXPECT_EQ(target.GetRotationPivot(), C3DPoint(2, 2, 0));
    EXPECT_EQ(target.GetOffsetEW(), 8);
    // The dropped motion waits in the peg data's dropped record.
    EXPECT_EQ(target.GetCommonPegLevel()->GetDroppedAttributes().staticRotation, 33);
    EXPECT_EQ(store.GetBytesLeft(), 0u);
}

} // namespace
