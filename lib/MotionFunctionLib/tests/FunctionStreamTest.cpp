/*
 * Checks that functions and paths survive being stored and loaded, that bodies of older file
 * versions still load, and that damaged bodies are refused. The tests write to a memory file,
 * either through StoreObject or value by value, then rewind it and read the same bytes with a
 * second store set to a file version. The hand-written bodies spell out the field order and types,
 * so an edit to them must match what the loader reads for that version. No bytes left at the end
 * shows that the loader took neither too few nor too many.
 */
#include "CCatmullCurve.h"
#include "CCatmullPoint.h"
#include "CFunctionBox.h"
#include "CVelocityBased.h"
#include "DB_Exception.h"
#include "SPO_TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Writes with one store, then reads the same bytes back at a file version.
class StreamFixture : public ::testing::Test
{
protected:
    CPersistentStore& Writer() { return m_writer; }

    // Rewinds the shared file and replaces the previous reader, so everything has to be written
    // before this is called, and a reference from an earlier call is no longer valid.
    CPersistentStore& Reader(int version = CPersistentStore::kCurrentVersion)
    {
        m_file.Reset();
        m_reader = std::make_unique<CPersistentStore>(m_file, true);
        m_reader->SetFileVersion(version);
        return *m_reader;
    }

    template <class T> std::unique_ptr<T> RoundTrip(const CPersistentObjBase& object)
    {
        EXPECT_TRUE(object.StoreObject(Writer()));
        std::unique_ptr<CPersistentObjBase> read(Reader().LoadDynamic());
        auto* typed = dynamic_cast<T*>(read.get());
        EXPECT_NE(typed, nullptr);
        // Both pointers name the same object, so the base pointer gives up ownership before the
        // typed one takes it. An object of another type yields null, which is why callers assert
        // the result before using it.
        read.release();
        return std::unique_ptr<T>(typed);
    }

    // A 1D function body of an older file: count, then keys without or with
    // the constant flag, and no default value.
    void WriteOldSplineBody(bool withConstantFlag)
    {
        // The type id comes first because LoadDynamic picks the class to create from it. The count
        // is an int and the id a short; the operator writes by argument type, so the casts are
        // part of the format.
        Writer() << short(CSpline::kPersistentTypeId) << 2;
        for (int i = 0; i < 2; ++i) {
            Writer() << float(i * 10) << float(i * 5) << short(0) << short(i);
            if (withConstantFlag)
                Writer() << true;
            // Two handles follow per key, left then right, numbered 2i and 2i + 1. Key 1 thus gets
            // 2 and 3.
            for (int h = 0; h < 2; ++h)
                Writer() << float(i * 10) << float(i * 5) << short(2 * i + h);
        }
    }

    // The file is declared before the stores that refer to it, so it is built first and destroyed
    // last.
    DB_MemFile m_file;
    CPersistentStore m_writer{m_file, true};
    std::unique_ptr<CPersistentStore> m_reader;
};
} // namespace

TEST_F(StreamFixture, a_bezier_function_round_trips_with_handles_flags_and_default_value)
{
    CSpline f(2.5f, 0, 0.0, 12, 120.0, false);
    f.SetConstantKeyFrame(0, true);
    // Neither 8.1 nor 119.3 has an exact binary form, so the loaded handle equals the value
    // rounded to float and not the double set here.
    SplineKey(f, 1)->GetLeftControlPoint()->SetPoint(8.1, 119.3);
    auto read = RoundTrip<CSpline>(f);
    ASSERT_TRUE(read);
    EXPECT_EQ(Frames(*read), Frames(f));
    EXPECT_EQ(Values(*read), Values(f));
    EXPECT_TRUE(read->GetPointList()[0]->IsConstantKeyFrame());
    EXPECT_EQ(read->getDefaultValue(), 2.5f);
    const CUIControlPoint* left = SplineKey(*read, 1)->GetLeftControlPoint();
    // Single precision in the file.
    EXPECT_EQ(left->GetEW(), double(8.1f));
    EXPECT_EQ(left->GetNS(), double(119.3f));
    EXPECT_EQ(left->GetControlPointID(), 2);
    EXPECT_EQ(SplineKey(*read, 1)->GetRightControlPointID(), 3);
}

TEST_F(StreamFixture, a_linear_function_round_trips)
{
    // The frames and values are exact in single precision, which allows comparing them for
    // equality after loading.
    auto f = MakeFunction<CInterpolation>({{0, 1.25}, {3, 2, true}, {7.5, -4}}, -1.f);
    auto read = RoundTrip<CInterpolation>(*f);
    ASSERT_TRUE(read);
    EXPECT_EQ(Frames(*read), Frames(*f));
    EXPECT_EQ(Values(*read), Values(*f));
    EXPECT_TRUE(read->GetPointList()[1]->IsConstantKeyFrame());
    EXPECT_EQ(read->getDefaultValue(), -1.f);
}

// Settings are given values that differ from one another and, for the resolution, from the 40 that
// old files get, so a field that is skipped or swapped shows up.
TEST_F(StreamFixture, a_linear_3d_path_round_trips_with_its_settings)
{
    C3DInterpolation f(C3DPoint(1, 2, 3), 0, C3DPoint(4, 5, 6), 10, C3DPoint(7, 8, 9), true);
    f.SetFunctionResolution(17);
    f.GetPointList()[0]->SetConstantInterval(true);
    f.SetLockedInSpace(1, 10, true);
    auto read = RoundTrip<C3DInterpolation>(f);
    ASSERT_TRUE(read);
    EXPECT_EQ(Frames(*read), (std::vector<double>{0, 10}));
    EXPECT_EQ(read->ValueAt(10), C3DPoint(7, 8, 9));
    EXPECT_TRUE(read->GetPointList()[0]->GetConstantInterval());
    EXPECT_TRUE(read->GetPointList()[1]->GetLockedInSpace());
    EXPECT_TRUE(read->GetPointList()[1]->GetLockedInTime());
    EXPECT_TRUE(read->IsDepthLocked());
    EXPECT_EQ(read->GetFunctionResolution(), 17);
    EXPECT_EQ(read->getDefaultValue(), C3DPoint(1, 2, 3));
    // A loaded path reports itself dirty, so users of its sampled curve cannot take it to be up to
    // date.
    EXPECT_TRUE(read->IsDirty());
}

// The same body is written without flags and read as version 52. If the loader expected a flag it
// would take a byte of the handle data and shift everything after it, which the handle number and
// the byte count would reveal.
TEST_F(StreamFixture, files_before_version_53_have_no_constant_flags_and_before_54_no_default_value)
{
    WriteOldSplineBody(false);
    std::unique_ptr<CPersistentObjBase> old(Reader(52).LoadDynamic());
    auto* f = dynamic_cast<CSpline*>(old.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Frames(*f), (std::vector<double>{0, 10}));
    EXPECT_FALSE(f->GetPointList()[1]->IsConstantKeyFrame());
    EXPECT_EQ(f->getDefaultValue(), 0.f);
    EXPECT_EQ(SplineKey(*f, 1)->GetRightControlPointID(), 3);
    EXPECT_EQ(m_file.GetBytesLeft(), 0u);
}

// Version 53 lies between the two changes: the flag is read after the key's number, but no default
// value follows the keys.
TEST_F(StreamFixture, a_version_53_file_keeps_constant_flags_without_a_default_value)
{
    WriteOldSplineBody(true);
    std::unique_ptr<CPersistentObjBase> old(Reader(53).LoadDynamic());
    ASSERT_NE(dynamic_cast<CSpline*>(old.get()), nullptr);
    EXPECT_EQ(m_file.GetBytesLeft(), 0u);
}

// In version 31 two words stand where later files have the resolution. They are read and dropped,
// and the path gets a resolution of 40, not 7 or 9. The missing constant flag and default value
// become false and the origin.
TEST_F(StreamFixture, old_3d_paths_drop_two_words_for_the_resolution)
{
    Writer() << short(C3DInterpolation::kPersistentTypeId) << 1;
    Writer() << 1.f << 2.f << 3.f << short(0) << 4.0 << false << true; // no constant flag
    Writer() << true << 7u << 9u;
    std::unique_ptr<CPersistentObjBase> old(Reader(31).LoadDynamic());
    auto* f = dynamic_cast<C3DInterpolation*>(old.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetFunctionResolution(), 40);
    EXPECT_TRUE(f->IsDepthLocked());
    EXPECT_EQ(f->ValueAt(4), C3DPoint(1, 2, 3));
    EXPECT_FALSE(f->GetPointList()[0]->GetConstantInterval());
    EXPECT_EQ(f->getDefaultValue(), C3DPoint());
    EXPECT_EQ(m_file.GetBytesLeft(), 0u);
}

TEST_F(StreamFixture, a_motion_path_round_trips_with_tension_continuity_bias_and_constant_z)
{
    CCatmullCurve f(C3DPoint(1, 2, 3), 0, C3DPoint(4, 5, 6), 10, C3DPoint(7, 8, 9), nullptr, true);
    // Three different values, each exact in single precision, would expose tension, continuity and
    // bias being read in the wrong order.
    static_cast<CCatmullPoint*>(f.GetPointList()[1])->SetTCB(0.25f, -0.5f, 0.75f);
    f.GetPointList()[1]->SetLockInTime(false);
    f.SetConstantZ(true);
    auto read = RoundTrip<CCatmullCurve>(f);
    ASSERT_TRUE(read);
    EXPECT_EQ(Frames(*read), (std::vector<double>{0, 10}));
    const auto* key = dynamic_cast<const CCatmullPoint*>(read->GetPointList()[1]);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetTension(), 0.25f);
    EXPECT_EQ(key->GetContinuity(), -0.5f);
    EXPECT_EQ(key->GetBias(), 0.75f);
    EXPECT_FALSE(key->GetLockedInTime());
    EXPECT_EQ(key->GetPosition(), C3DPoint(7, 8, 9));
    EXPECT_TRUE(read->IsConstantZ());
    EXPECT_TRUE(read->IsDepthLocked());
    EXPECT_TRUE(read->IsDirty());
    EXPECT_EQ(read->GetVelocityBox(), nullptr);
}

TEST(MotionPathStream, old_motion_paths_have_no_constant_z_and_drop_a_word_before_version_32)
{
    // The two versions end differently. Version 31 has two words and a double after the depth
    // lock, version 51 a short for the resolution. Both lack the constant Z setting, which then
    // loads as false.
    for (int version : {31, 51}) {
        DB_MemFile file;
        CPersistentStore writer(file, true);
        // One key: position, number, frame, locks (no constant flag), then TCB.
        writer << short(CCatmullCurve::kPersistentTypeId) << 1;
        writer << 1.f << 2.f << 3.f << short(0) << 4.0 << false << true << 0.5f << 0.f << 0.f;
        writer << false;
        if (version <= 31)
            writer << 7u << 9u << 3.25;
        else
            writer << short(40);
        file.Reset();
        CPersistentStore reader(file, true);
        reader.SetFileVersion(version);
        std::unique_ptr<CPersistentObjBase> old(reader.LoadDynamic());
        auto* f = dynamic_cast<CCatmullCurve*>(old.get());
        ASSERT_NE(f, nullptr) << "version " << version;
        EXPECT_FALSE(f->IsConstantZ());
        EXPECT_EQ(static_cast<CCatmullPoint*>(f->GetPointList()[0])->GetTension(), 0.5f);
        EXPECT_EQ(f->ValueAt(4), C3DPoint(1, 2, 3));
        EXPECT_EQ(file.GetBytesLeft(), 0u) << "version " << version;
    }
}

// The link to the reference box is not stored, so it is null after loading and has to be set
// again. The keys, the constant flag and the default value do come back.
TEST_F(StreamFixture, a_velocity_based_function_round_trips_without_its_reference)
{
    CFunctionBox reference(std::make_unique<CInterpolation>(0.f, 0, 0.0, 10, 10.0));
    CVelocityBased f;
    f.setDefaultValue(1.5f);
    f.SetReferenceFunction(&reference);
    f.AddPoint(false, true, 0, 2, false);
    f.AddPoint(false, false, 8, 4, false);
    auto read = RoundTrip<CVelocityBased>(f);
    ASSERT_TRUE(read);
    EXPECT_EQ(Frames(*read), (std::vector<double>{0, 8}));
    EXPECT_EQ(Values(*read), (std::vector<double>{2, 4}));
    EXPECT_TRUE(read->GetPointList()[0]->IsConstantKeyFrame());
    EXPECT_EQ(read->getDefaultValue(), 1.5f);
    EXPECT_EQ(read->GetReferenceFunction(), nullptr);
}

// Apart from the frame the record is complete, so the exception can come from nothing else. A
// frame of 40000 is above 32767, the largest value of a 16-bit short, the type used for path
// durations.
TEST_F(StreamFixture, a_path_key_beyond_the_frames_a_path_can_hold_is_refused)
{
    Writer() << short(CCatmullCurve::kPersistentTypeId) << 1;
    Writer() << 0.f << 0.f << 0.f << short(0) << 40000.0 << false << true << false << 1.f << 0.f << 0.f;
    Writer() << false << short(40) << 0.f << 0.f << 0.f << false;
    // The delete frees the object if the load should succeed after all, so a failing test does not
    // leak.
    EXPECT_THROW(delete Reader().LoadDynamic(), DB_Exception);
}

// The file holds the numbers 40, 39 and 38, which even fall as the frames rise. Numbers are given
// by position in the list, so code that uses a key's number as its index works whatever was
// stored.
TEST_F(StreamFixture, loading_renumbers_keys_whatever_numbers_the_file_holds)
{
    Writer() << short(CInterpolation::kPersistentTypeId) << 3;
    for (int i = 0; i < 3; ++i)
        Writer() << float(i) << 0.f << short(0) << short(40 - i) << false;
    Writer() << 0.f;
    std::unique_ptr<CPersistentObjBase> read(Reader().LoadDynamic());
    auto* f = dynamic_cast<CInterpolation*>(read.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Numbers(*f), (std::vector<short>{0, 1, 2}));
    EXPECT_EQ(f->GetKeyPoint(2), f->GetPointList()[2]);
}

// Every case starts with a valid type id, so loading gets as far as the key list before it meets
// the damage. Whatever the damage, callers have to handle just one exception type.
TEST_F(StreamFixture, damaged_key_lists_are_refused_with_the_persistence_exception)
{
    const std::function<void(CPersistentStore&)> damaged[] = {
        // A negative count.
        [](CPersistentStore& s) { s << short(CInterpolation::kPersistentTypeId) << -1; },
        // A count far beyond the bytes that follow.
        [](CPersistentStore& s) { s << short(CInterpolation::kPersistentTypeId) << 0x7fffffff << 0.f; },
        // Frames out of order.
        [](CPersistentStore& s) {
            s << short(CInterpolation::kPersistentTypeId) << 2;
            s << 5.f << 0.f << short(0) << short(0) << false;
            s << 3.f << 0.f << short(0) << short(1) << false << 0.f;
        },
        // Two keys on one frame of a 3D path.
        [](CPersistentStore& s) {
            // Both keys are at frame 4. They have different numbers and the rest of the body is
            // complete, so the shared frame is what gets refused.
            s << short(C3DInterpolation::kPersistentTypeId) << 2;
            for (int i = 0; i < 2; ++i)
                s << 0.f << 0.f << 0.f << short(i) << 4.0 << false << true << false;
            s << false << short(40) << 0.f << 0.f << 0.f;
        },
        // A 3D count beyond the bytes left.
        [](CPersistentStore& s) { s << short(C3DInterpolation::kPersistentTypeId) << 1000 << 0.f; },
        // A frame far beyond any scene.
        [](CPersistentStore& s) {
            // The frame of 3e30 is a finite float, but far too large to convert to an integer
            // frame number.
            s << short(CInterpolation::kPersistentTypeId) << 1 << 3e30f << 0.f << short(0) << short(0)
              << false << 0.f;
        },
        // A stream cut inside a key.
        [](CPersistentStore& s) { s << short(CSpline::kPersistentTypeId) << 1 << 1.f << 2.f << short(0); },
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        // A separate file per case keeps the bytes left unread by one failed load out of the next.
        DB_MemFile file;
        CPersistentStore writer(file, true);
        damaged[i](writer);
        file.Reset();
        CPersistentStore reader(file, true);
        EXPECT_THROW(delete reader.LoadDynamic(), DB_Exception) << "case " << i;
    }
}

// The function starts with two keys, and neither remains after the exception. A caller that needs
// the old keys after a failed load must keep a copy, but can go on using the emptied function.
TEST_F(StreamFixture, a_failed_load_into_an_existing_function_leaves_it_empty)
{
    Writer() << short(CInterpolation::kPersistentTypeId) << -5;
    auto f = MakeFunction<CInterpolation>({{0, 0}, {1, 1}});
    EXPECT_THROW(Reader().LoadObject(f.get()), DB_Exception);
    EXPECT_TRUE(f->GetPointList().empty());
}
