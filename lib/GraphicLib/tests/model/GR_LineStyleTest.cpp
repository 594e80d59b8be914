/*
 * Checks how line styles, colours and Bezier paths are normalised, compared and carried through a
 * CPersistentStore. The record tests share a fixture in which Writer() puts bytes into an
 * in-memory file and Reader() rewinds that file and reads it with a new store, so a value has to
 * survive as bytes alone. Tests of older layouts set a lower file version on both sides and write
 * the raw fields by hand. The refusal tests expect a DB_Exception and then look at the target
 * object, or at the file, to see that it was left as it was.
 */
#include "GR_LineStyle.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "GR_BezierPath2dRecord.h"
#include "GR_Box2d.h"
#include "GR_Color.h"
#include "GR_StrokeData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row gives a requested thickness for a ThickLine with the type and thickness it must end up
// with. In the ZeroWidthLine rows the test compares against 0.0f and not against stored.
struct ThicknessCase
{
    float given;
    GR_LineStyle::LineType type;
    float stored;
};

class LineStyleThickness : public testing::TestWithParam<ThicknessCase>
{
};

TEST_P(LineStyleThickness, thin_lines_widen_to_one_or_become_zero_width)
{
    ThicknessCase const c = GetParam();
    GR_LineStyle const made(GR_LineStyle::ThickLine, CM_ColorId_t(3), c.given);
    EXPECT_EQ(made.GetLineType(), c.type);
    // Only thick lines report their thickness.
    EXPECT_EQ(made.GetThickness(), c.type == GR_LineStyle::ThickLine ? c.stored : 0.0f);

    // The setter must convert as the constructor does. Starting from an ordinary 5.0f thick line
    // shows that SetThickness itself can turn the type into ZeroWidthLine.
    GR_LineStyle set(GR_LineStyle::ThickLine, CM_ColorId_t(3), 5.0f);
    set.SetThickness(c.given);
    EXPECT_EQ(set.GetLineType(), c.type);
}

// The rows sit around the switch between the two outcomes: 0.5 still becomes a zero width line,
// while 0.7 stays thick and is raised to 1. A negative or NaN thickness takes neither path: the
// line stays a ThickLine and its thickness becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, LineStyleThickness,
                         testing::Values(ThicknessCase{0.3f, GR_LineStyle::ZeroWidthLine, 0.0f},
                                         ThicknessCase{0.5f, GR_LineStyle::ZeroWidthLine, 0.0f},
                                         ThicknessCase{0.7f, GR_LineStyle::ThickLine, 1.0f},
                                         ThicknessCase{1.0f, GR_LineStyle::ThickLine, 1.0f},
                                         ThicknessCase{2.5f, GR_LineStyle::ThickLine, 2.5f},
                                         ThicknessCase{-3.0f, GR_LineStyle::ThickLine, 0.0f},
                                         ThicknessCase{NAN, GR_LineStyle::ThickLine, 0.0f}));

TEST(GR_LineStyle, equality_looks_at_colour_and_thickness_only_where_they_are_drawn)
{
    using LS = GR_LineStyle;
    // A DeviceWidthLine ignores both colour and thickness, a ZeroWidthLine ignores thickness only,
    // a ThickLine compares both, and NoLine ignores both. The type itself still counts, so NoLine
    // and Cutter differ even with equal values.
    EXPECT_EQ(LS(LS::DeviceWidthLine, CM_ColorId_t(1), 1.0f), LS(LS::DeviceWidthLine, CM_ColorId_t(2), 3.0f));
    EXPECT_EQ(LS(LS::ZeroWidthLine, CM_ColorId_t(1), 1.0f), LS(LS::ZeroWidthLine, CM_ColorId_t(1), 3.0f));
    EXPECT_NE(LS(LS::ZeroWidthLine, CM_ColorId_t(1), 1.0f), LS(LS::ZeroWidthLine, CM_ColorId_t(2), 1.0f));
    EXPECT_NE(LS(LS::ThickLine, CM_ColorId_t(1), 1.0f), LS(LS::ThickLine, CM_ColorId_t(1), 2.0f));
    EXPECT_NE(LS(LS::ThickLine, CM_ColorId_t(1), 2.0f), LS(LS::ThickLine, CM_ColorId_t(2), 2.0f));
    EXPECT_EQ(LS(LS::NoLine, CM_ColorId_t(1), 2.0f), LS(LS::NoLine, CM_ColorId_t(5), 7.0f));
    EXPECT_NE(LS(LS::NoLine, CM_ColorId_t(1), 2.0f), LS(LS::Cutter, CM_ColorId_t(1), 2.0f));
    EXPECT_TRUE(LS(LS::ZeroWidthLine, CM_ColorId_t(1), 0.0f).IsLine());
    EXPECT_FALSE(LS(LS::Cutter, CM_ColorId_t(1), 0.0f).IsLine());
}

// Writes with one store and reads back with a fresh one, as a file would.
class RecordFixture : public testing::Test
{
protected:
    // The version is set on the one writing store, so it holds for everything written through the
    // returned reference until Writer() is called again.
    CPersistentStore& Writer(int version = CPersistentStore::kCurrentVersion)
    {
        m_writer.SetFileVersion(version);
        return m_writer;
    }
    // Every call rewinds the file and replaces the store, so a reference from an earlier call must
    // not be used afterwards. To read on from the current position, use m_reader directly.
    CPersistentStore& Reader(int version = CPersistentStore::kCurrentVersion)
    {
        m_file.Reset();
        m_reader = std::make_unique<CPersistentStore>(m_file, true);
        m_reader->SetFileVersion(version);
        return *m_reader;
    }

    // Must stay declared before the two stores: members are built in this order and destroyed in
    // reverse, and both stores are constructed on this file.
    DB_MemFile m_file;
    CPersistentStore m_writer{m_file, true};
    std::unique_ptr<CPersistentStore> m_reader;
};

TEST_F(RecordFixture, line_style_record_round_trips_and_mends_colour_zero_on_lines)
{
    using LS = GR_LineStyle;
    Writer() << LS(LS::ThickLine, CM_ColorId_t(0), 2.5f) << LS(LS::NoLine, CM_ColorId_t(0), 1.0f)
             << LS(LS::ZeroWidthLine, CM_ColorId_t(9), 0.0f);
    // A record takes one byte for the type, four for the float thickness and eight for the colour,
    // so three records make 39 bytes.
    EXPECT_EQ(m_file.GetLength(), 3u * (1 + 4 + 8));
    LS thick, none, zero;
    Reader() >> thick >> none >> zero;
    EXPECT_EQ(thick.GetLineType(), LS::ThickLine);
    EXPECT_EQ(thick.GetThickness(), 2.5f);
    // Colour 0 on a thick line comes back as -1, while NoLine keeps its 0 and a nonzero colour
    // such as 9 is left alone.
    EXPECT_EQ(thick.GetColorID(), CM_ColorId_t(-1));
    EXPECT_EQ(none.GetColorID(), CM_ColorId_t(0));
    EXPECT_EQ(zero.GetColorID(), CM_ColorId_t(9));
}

TEST_F(RecordFixture, old_line_styles_store_whole_unit_thickness_bytes)
{
    // In this layout the thickness is a single byte between the type and the colour, so byte 3
    // reads back as 3.0f. A byte of 0 must leave a ThickLine of thickness 0 and not turn it into a
    // ZeroWidthLine.
    CPersistentStore& w = Writer(22);
    w << static_cast<unsigned char>(4) << static_cast<unsigned char>(3) << CM_ColorId_t(5);
    w << static_cast<unsigned char>(4) << static_cast<unsigned char>(0) << CM_ColorId_t(5);
    GR_LineStyle three, zero;
    Reader(22) >> three >> zero;
    EXPECT_EQ(three.GetThickness(), 3.0f);
    EXPECT_EQ(zero.GetLineType(), GR_LineStyle::ThickLine);
    EXPECT_EQ(zero.GetThickness(), 0.0f);
}

TEST(GR_LineStyleRecord, unknown_types_and_widths_beyond_the_drawing_space_are_refused_and_change_nothing)
{
    struct Case
    {
        unsigned char type;
        float thickness;
        bool refused;
    };
    // Type 4 is accepted and 5 is not; a width of 2.0e6 passes and 2.1e6 does not. The last row
    // pairs a type other than ThickLine with an infinite width, so the width is checked even where
    // it would not be reported.
    Case const cases[] = {
        {4, 2.0e6f, false}, {4, 1000.0f, false}, {5, 1.0f, true}, {255, 1.0f, true},    {4, 2.1e6f, true},
        {4, 3.7e19f, true}, {4, INFINITY, true}, {4, NAN, true},  {2, -INFINITY, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.thickness);
        DB_MemFile file;
        CPersistentStore writer(file, true);
        writer << c.type << c.thickness << CM_ColorId_t(6);
        file.Reset();
        CPersistentStore reader(file, true);
        // The starting style differs from the record in colour, 3 against 6, and is a ThickLine,
        // whose equality compares colour and thickness. A load that changed either before throwing
        // would therefore fail the comparison below.
        GR_LineStyle style(GR_LineStyle::ThickLine, CM_ColorId_t(3), 3.0f);
        if (c.refused) {
            EXPECT_THROW(reader >> style, DB_Exception);
            EXPECT_EQ(style, GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(3), 3.0f));
        } else {
            reader >> style;
            EXPECT_EQ(style.GetThickness(), c.thickness);
        }
    }
}

TEST(GR_Color, constructors_and_moved_versions)
{
    GR_Color const none;
    EXPECT_EQ(none.GetColorID(), CM_ColorId_t(-1));
    EXPECT_FALSE(none.IsMatrixInitialized());
    EXPECT_TRUE(none.GetMatrix().IsIdentity());
    EXPECT_FALSE(GR_Color(CM_ColorId_t(4)).IsMatrixInitialized());

    GR_Matrix2x3 const shift = GR_Matrix2x3::CreateTranslate(GR_Vector2d(10.0, 0.0));
    // Without a source colour the result still exists: it has colour -1 and the given matrix as
    // its whole placement.
    UT_SharedPtr<GR_Color> const moved = GR_Color::CopyMovedVersion(nullptr, shift);
    EXPECT_EQ(moved->GetColorID(), CM_ColorId_t(-1));
    EXPECT_EQ(moved->GetMatrix(), shift);
    EXPECT_TRUE(moved->IsMatrixInitialized());

    // The source's placement applies first.
    UT_SharedPtr<GR_Color> const scaled =
        GR_Color::CreateWith(CM_ColorId_t(7), GR_Matrix2x3::CreateScale({2.0, 2.0}));
    UT_SharedPtr<GR_Color> const again = GR_Color::CopyMovedVersion(scaled.get(), shift);
    EXPECT_EQ(again->GetColorID(), CM_ColorId_t(7));
    // The point (1, 1) is scaled to (2, 2) and then shifted to (12, 2). The other order would give
    // (22, 2).
    GR_Point2d const p = again->GetMatrix().Transform(GR_Point2d(1.0, 1.0));
    EXPECT_DOUBLE_EQ(p.x, 12.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    EXPECT_NE(again.get(), scaled.get());
}

TEST(GR_Color, placement_matrices)
{
    // The matrix carries the unit x axis onto the segment between the two points, so (1, 0) must
    // land on the second point, (0, 2).
    GR_Matrix2x3 const m = GR_Color::CalculateMatrixFrom2Point({0.0, 0.0}, {0.0, 2.0});
    GR_Point2d const end = m.Transform(GR_Point2d(1.0, 0.0));
    EXPECT_NEAR(end.x, 0.0, 1e-12);
    EXPECT_NEAR(end.y, 2.0, 1e-12);

    GR_Box2d box;
    box.AddClosed({2.0, 4.0});
    box.AddClosed({6.0, 8.0});
    // The box runs from (2, 4) to (6, 8), so its centre is (4, 6) and its half size 2. The unit
    // corner (1, 1) therefore lands on the box corner (6, 8).
    GR_Matrix2x3 const circular = GR_Color::GetDefaultMatrix(box, GR_Color::kCircularGradient);
    GR_Point2d const corner = circular.Transform(GR_Point2d(1.0, 1.0));
    EXPECT_DOUBLE_EQ(corner.x, 6.0);
    EXPECT_DOUBLE_EQ(corner.y, 8.0);
    // The linear placement runs from the middle of the left side, (2, 6), to the right side at x =
    // 6.
    GR_Matrix2x3 const linear = GR_Color::GetDefaultMatrix(box, 1);
    GR_Point2d const start = linear.Transform(GR_Point2d(0.0, 0.0));
    GR_Point2d const stop = linear.Transform(GR_Point2d(1.0, 0.0));
    EXPECT_DOUBLE_EQ(start.x, 2.0);
    EXPECT_DOUBLE_EQ(start.y, 6.0);
    EXPECT_DOUBLE_EQ(stop.x, 6.0);
}

TEST_F(RecordFixture, shared_colours_are_written_once_per_stream)
{
    GR_StrokeData data;
    data.m_colors[0] = GR_Color::CreateWith(CM_ColorId_t(12), GR_Matrix2x3::CreateScale({3.0, 3.0}));
    // Both slots hold the same object. Loading must give one object shared by both slots again,
    // which the pointer comparison below checks, since equal copies would not satisfy it.
    data.m_colors[1] = data.m_colors[0];
    data.m_path.Append({0.0, 0.0}, true);
    data.m_path.Append({1.0, 2.0}, false);
    data.m_path.Append({3.0, 0.0}, true);
    data.Store(Writer(), true);

    GR_StrokeData read;
    read.Load(Reader(), true);
    ASSERT_TRUE(read.m_colors[0]);
    EXPECT_EQ(read.m_colors[0].get(), read.m_colors[1].get());
    EXPECT_EQ(read.m_colors[0]->GetColorID(), CM_ColorId_t(12));
    EXPECT_EQ(read.m_colors[0]->GetMatrix(), data.m_colors[0]->GetMatrix());
    EXPECT_TRUE(read.m_colors[0]->IsMatrixInitialized());
    EXPECT_EQ(read.m_path, data.m_path);
    // Nothing may be left over, otherwise the next record in a stream would be read from the wrong
    // place.
    EXPECT_EQ(m_file.GetBytesLeft(), 0u);
}

TEST_F(RecordFixture, old_colours_are_placed_by_two_points)
{
    CPersistentStore& w = Writer(31);
    // In this version a colour is two points as four doubles, followed by the colour ID. The
    // second record has coinciding points, which give no direction or length, so its matrix must
    // stay uninitialised.
    w << 0.0 << 0.0 << 0.0 << 2.0 << CM_ColorId_t(3);
    w << 0.0 << 0.0 << 0.0 << 0.0 << CM_ColorId_t(4);
    GR_Color placed, unplaced;
    placed.Load(Reader(31));
    // Reader() would rewind to the first record, so the second is read from the store that is
    // already open.
    unplaced.Load(*m_reader);
    EXPECT_TRUE(placed.IsMatrixInitialized());
    EXPECT_NEAR(placed.GetMatrix().Transform(GR_Point2d(1.0, 0.0)).y, 2.0, 1e-12);
    EXPECT_EQ(placed.GetColorID(), CM_ColorId_t(3));
    EXPECT_FALSE(unplaced.IsMatrixInitialized());
}

TEST_F(RecordFixture, a_path_record_longer_than_the_data_is_refused)
{
    // The count promises 1000 points but a single byte follows. The path already holds one point,
    // which must still be there after the refusal.
    Writer() << static_cast<unsigned short>(1000) << static_cast<unsigned char>(0xFF);
    GR_BezierPath2d path;
    path.Append({1.0, 1.0}, true);
    EXPECT_THROW(Reader() >> path, DB_Exception);
    EXPECT_EQ(path.GetNumPoints(), 1u);
}

TEST_F(RecordFixture, a_path_record_with_a_coordinate_that_is_not_a_number_is_refused)
{
    // The record is a count of 2, a flag byte with a bit set for each point, and two float pairs.
    // The NaN is the x of the second point, so a valid first point must not remain in the path
    // either.
    Writer() << static_cast<unsigned short>(2) << static_cast<unsigned char>(3) << 0.0f << 0.0f << NAN
             << 1.0f;
    GR_BezierPath2d path;
    EXPECT_THROW(Reader() >> path, DB_Exception);
    EXPECT_EQ(path.GetNumPoints(), 0u);
}

TEST_F(RecordFixture, a_path_too_long_for_the_record_is_not_written)
{
    GR_BezierPath2d path;
    // The loop runs up to and including 0xFFFF and so appends 65536 points, one more than the
    // 16-bit count can hold.
    for (unsigned i = 0; i <= 0xFFFF; ++i)
        path.Append({double(i % 7), double(i)}, true);
    EXPECT_THROW(Writer() << path, DB_Exception);
    // The length must be refused before the first byte goes out, or half a record would stay in
    // the file.
    EXPECT_EQ(m_file.GetLength(), 0u);
}

TEST_F(RecordFixture, path_flags_take_one_byte_per_eight_points)
{
    for (unsigned n : {8u, 9u}) {
        DB_MemFile file;
        CPersistentStore store(file, true);
        GR_BezierPath2d path;
        for (unsigned i = 0; i < n; ++i)
            path.Append({double(i), 0.0}, true);
        store << path;
        // Two bytes of count, the flags rounded up to whole bytes, and two floats per point: 8
        // points take 2 + 1 + 64 = 67 bytes and 9 points take 2 + 2 + 72 = 76.
        EXPECT_EQ(file.GetLength(), 2u + (n + 7) / 8 + 8u * n);
    }
}

} // namespace
