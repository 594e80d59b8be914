/*
 * Shapes are built in memory, written as SWF shape tags and read back, and the result is compared
 * with the source in groups, styles and points. Stored coordinates are whole twips and matrix
 * scales are fixed-point, so positions are compared with a tolerance, while colours, keys and
 * indices must match exactly. Other tests look at the bytes directly, or feed the reader a tag
 * built by hand and then damaged copies of it. The last one takes a shape through a complete
 * movie, where its placement matrix ends up in its points.
 */
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaShapeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Bytes = std::vector<unsigned char>;

// One twip in movie units, 1 / 12800 at 640 pixels. It is the tolerance of the comparisons, since
// writing may move a point by a fraction of a twip.
constexpr float kTwip = 1.0f / (20.0f * kShapeTestScale);

void ExpectSameColour(flaColor const& a, flaColor const& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.key, b.key);
    // Each type compares the fields it uses; a gradient has no single colour and a solid fill no
    // matrix.
    switch (a.type) {
    case flaColor::eSolid:
        EXPECT_EQ(a.color, b.color);
        break;
    case flaColor::eLine:
        EXPECT_EQ(a.color, b.color);
        EXPECT_NEAR(a.width, b.width, kTwip);
        break;
    case flaColor::eLinearGradient:
    case flaColor::eRadialGradient:
        EXPECT_TRUE(a.steps == b.steps);
        // Scales are stored in steps of 1/65536, about 0.000015, well inside this tolerance.
        EXPECT_NEAR(a.matrix.sx, b.matrix.sx, 1e-4);
        EXPECT_NEAR(a.matrix.tx, b.matrix.tx, kTwip);
        EXPECT_NEAR(a.matrix.ty, b.matrix.ty, kTwip);
        break;
    case flaColor::eBitmap:
        EXPECT_EQ(a.bitmapId, b.bitmapId);
        EXPECT_EQ(a.tiled, b.tiled);
        EXPECT_NEAR(a.matrix.sy, b.matrix.sy, 1e-4);
        break;
    }
}

void ExpectSameStroke(flaStroke const& a, flaStroke const& b)
{
    // Keeps the loop from indexing past the shorter stroke. A failed ASSERT leaves just this
    // helper, so the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, kTwip) << "point " << i;
        EXPECT_NEAR(a[i].y, b[i].y, kTwip) << "point " << i;
    }
}

TEST(flaGeometry, random_shapes_read_back_to_their_groups_styles_and_points)
{
    struct Case
    {
        unsigned seed;
        int groups;
        int fills;
        int strokes;
    };
    // 300 fills: the long count form; 254: the short one.
    for (Case const c : {Case{1, 1, 3, 20}, Case{2, 3, 9, 40}, Case{3, 2, 300, 60}, Case{4, 4, 254, 10}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        std::unique_ptr<flaGeometry> shape = flaRandomShape(c.seed, c.groups, c.fills, c.strokes);
        std::unique_ptr<flaGeometry> read = flaReadShapeTag(flaWrittenCharacter(*shape));
        EXPECT_TRUE(read->HasAlpha());
        EXPECT_TRUE(read->IsBloated());
        ASSERT_EQ(read->GetGroups().size(), shape->GetGroups().size());
        for (std::size_t g = 0; g < shape->GetGroups().size(); ++g) {
            flaSubGeometry const& mine = *shape->GetGroups()[g];
            flaSubGeometry const& theirs = *read->GetGroups()[g];
            EXPECT_EQ(theirs.GetFillIndexBase(), mine.GetFillIndexBase());
            ASSERT_EQ(theirs.GetFills().size(), mine.GetFills().size());
            ASSERT_EQ(theirs.GetLines().size(), mine.GetLines().size());
            for (std::size_t i = 0; i < mine.GetFills().size(); ++i)
                ExpectSameColour(*mine.GetFills()[i], *theirs.GetFills()[i]);
            for (std::size_t i = 0; i < mine.GetLines().size(); ++i)
                ExpectSameColour(*mine.GetLines()[i], *theirs.GetLines()[i]);
            ASSERT_EQ(theirs.GetStrokes().size(), mine.GetStrokes().size());
            for (std::size_t s = 0; s < mine.GetStrokes().size(); ++s) {
                auto const& a = mine.GetStrokes()[s];
                auto const& b = theirs.GetStrokes()[s];
                EXPECT_EQ(b.style->straight, a.style->straight);
                // The two shapes own separate style objects, so the indices are compared and not
                // the pointers.
                EXPECT_EQ(b.fill0Index, a.fill0Index);
                EXPECT_EQ(b.fill1Index, a.fill1Index);
                EXPECT_EQ(b.lineIndex, a.lineIndex);
                ExpectSameStroke(*a.stroke, *b.stroke);
            }
        }
        // Parsed again after being dropped: the same.
        const std::size_t strokes = read->GetGroups()[0]->GetStrokes().size();
        read->DestroyBloated();
        EXPECT_TRUE(read->GetGroups().empty());
        read->BuildBloated();
        EXPECT_EQ(read->GetGroups()[0]->GetStrokes().size(), strokes);
    }
}

flaStroke Points(std::initializer_list<flaPoint> points)
{
    flaStroke stroke;
    stroke.assign(points);
    return stroke;
}

struct OneGroup
{
    // The group comes from the shape, so shape must stay declared before group: members are
    // initialised in the order of their declaration.
    OneGroup() : shape(std::make_unique<flaGeometry>(3)), group(shape->AddChildGeometry())
    {
        red = group->CreateSolidColour({255, 0, 0, 255}, 0);
        blue = group->CreateSolidColour({0, 0, 255, 128}, 0);
        ink = group->CreateLineColour(0.0f, {0, 0, 0, 255}, 0);
    }
    // A null fill or line means that the stroke has none on that side; straight is 1 for line
    // segments and 0 for curves.
    void Add(flaStroke const& points, int straight, flaColor* fill0, flaColor* fill1, flaColor* line)
    {
        group->AddStroke(new flaStroke(points), new flaStyle{straight, fill0, fill1, line});
    }
    std::unique_ptr<flaGeometry> shape;
    flaSubGeometry* group;
    flaColor* red;
    flaColor* blue;
    flaColor* ink;
};

TEST(flaGeometry, strokes_without_a_visible_style_are_not_written_and_joined_strokes_share_their_records)
{
    OneGroup plain;
    plain.Add(Points({{0, 0}, {0.4f, 0.5f}}), 1, plain.red, nullptr, nullptr);
    const Bytes before = flaWrittenCharacter(*plain.shape);
    OneGroup skipped;
    skipped.Add(Points({{0, 0}, {0.4f, 0.5f}}), 1, skipped.red, nullptr, nullptr);
    // With the same fill on both sides and no line there is no edge to see.
    skipped.Add(Points({{0.3f, 0.3f}, {0.4f, 0.2f}}), 1, skipped.blue, skipped.blue, nullptr);
    skipped.Add(Points({{0.1f, 0.1f}, {0.4f, 0.5f}}), 1, nullptr, nullptr, nullptr);
    // Nothing written for them, and the pen did not move.
    EXPECT_EQ(flaWrittenCharacter(*skipped.shape), before);

    // A second stroke with the same colours from the first one's end: no
    // style change, so it reads back as one stroke.
    OneGroup joined;
    // Ends at (0.1, 0), exactly where the next stroke starts, with the same fill and line.
    joined.Add(Points({{0, 0}, {0.1f, 0}}), 1, joined.red, nullptr, joined.ink);
    joined.Add(Points({{0.1f, 0}, {0.1f, 0.1f}, {0.2f, 0.3f}}), 1, joined.red, nullptr, joined.ink);
    std::unique_ptr<flaGeometry> read = flaReadShapeTag(flaWrittenCharacter(*joined.shape));
    ASSERT_EQ(read->GetGroups()[0]->GetStrokes().size(), 1u);
    // The shared point appears once: 2 + 3 - 1 = 4 points.
    ExpectSameStroke(*read->GetGroups()[0]->GetStrokes()[0].stroke,
                     Points({{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0.2f, 0.3f}}));
}

TEST(flaGeometry, style_arrays_count_long_lists_and_write_hairlines_one_twip_wide)
{
    // 254 is the largest count that fits the short form; the byte 0xFF marks the long one, so 255
    // already needs it.
    for (std::size_t count : {254u, 255u, 300u}) {
        flaColorList list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(new flaColor(1, static_cast<int>(i), 0, flaColor::eSolid, flaRGBA{1, 2, 3, 4}));
        flaDump writer(kShapeTestScale, nullptr);
        // The answer is the width of a style index. Indices start at 1, with 0 for no style, so
        // the highest equals the count: 8 bits for 254 and 255, 9 for 300.
        EXPECT_EQ(DumpColorList(list, writer), flaDump::GetBitNumber(static_cast<int>(count)));
        Bytes const& bytes = writer.GetBytes();
        if (count < 255) {
            EXPECT_EQ(bytes[0], count);
            // A solid fill takes five bytes, its type and four colour bytes, after a count of one
            // byte or of three.
            EXPECT_EQ(bytes.size(), 1 + 5 * count);
        } else {
            EXPECT_EQ(bytes[0], 0xFF);
            EXPECT_EQ(bytes[1] | bytes[2] << 8, count);
            EXPECT_EQ(bytes.size(), 3 + 5 * count);
        }
    }
    flaColorList lines;
    lines.push_back(new flaColor(1, 0, 0, flaColor::eLine, flaRGBA{1, 2, 3, 4}, 0.0f));
    lines.push_back(new flaColor(1, 1, 0, flaColor::eLine, flaRGBA{1, 2, 3, 4}, 0.25f));
    flaDump writer(kShapeTestScale, nullptr);
    DumpColorList(lines, writer);
    // 0.25 * 640 * 20 is 3200 twips, 0x0C80, written 80 0C. A line has no type byte, so each takes
    // six bytes.
    EXPECT_EQ(writer.GetBytes(), (Bytes{2, 1, 0, 1, 2, 3, 4, 0x80, 0x0C, 1, 2, 3, 4}));

    // Read back: widths of 0 and 1 twip are hairlines, 2 twips is a line.
    OneGroup widths;
    // The fraction of a twip is cut off: 1.5 is stored as 1 and 2.5 as 2. With the hairline that
    // the group already holds, that makes three lines.
    widths.group->CreateLineColour(1.5f * kTwip, {0, 0, 0, 255}, 0);
    widths.group->CreateLineColour(2.5f * kTwip, {0, 0, 0, 255}, 0);
    widths.Add(Points({{0, 0}, {0.1f, 0.1f}}), 1, nullptr, nullptr, widths.ink);
    std::unique_ptr<flaGeometry> read = flaReadShapeTag(flaWrittenCharacter(*widths.shape));
    flaColorList const& read_lines = read->GetGroups()[0]->GetLines();
    ASSERT_EQ(read_lines.size(), 3u);
    EXPECT_TRUE(read_lines[0]->IsHairLine());
    EXPECT_TRUE(read_lines[1]->IsHairLine());
    EXPECT_NEAR(read_lines[2]->width, 2.0f * kTwip, 1e-9);
}

TEST(flaGeometry, bounds_hold_half_the_widest_line_and_edges_take_their_short_forms)
{
    OneGroup shape;
    flaColor* wide = shape.group->CreateLineColour(10.0f * kTwip, {0, 0, 0, 255}, 0);
    shape.Add(Points({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.25f}, {0.0f, 0.5f}}), 1, nullptr, nullptr, wide);
    for (bool lines : {true, false}) {
        if (!lines) {
            // The wide line was made by the group that is replaced here, so the second pass uses
            // the new group's own red fill. The raw pointers stay valid after the move, since the
            // shape itself stays where it is on the heap.
            shape = OneGroup();
            shape.Add(Points({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.25f}, {0.0f, 0.5f}}), 1, shape.red,
                      nullptr, nullptr);
        }
        const Bytes bytes = flaWrittenCharacter(*shape.shape);
        flaRead reader(static_cast<int>(bytes.size()), bytes.data());
        EXPECT_EQ(reader.GetTag(), 32);
        // The character id stands between the tag header and the box and has to be read past
        // first.
        reader.GetWord();
        SRECT rect;
        reader.GetRect(&rect);
        // Half of 10 twips each way, rounded up from the box's sign (0 counts as positive).
        const int half = lines ? 5 : 0;
        EXPECT_EQ(rect.xmin, lines ? -4 : 0);
        EXPECT_EQ(rect.xmax, 6400 + half);
        EXPECT_EQ(rect.ymin, lines ? -4 : 0);
        EXPECT_EQ(rect.ymax, 6400 + half);
    }

    // A horizontal delta: 11, bits − 2, 0 0; a vertical one: 11, bits − 2, 0 1;
    // a general one: 11, bits − 2, 1.
    struct Case
    {
        int dx;
        int dy;
        unsigned char header; // padded with zero bits
        int bits;
    };
    // 100 needs 7 bits and a sign, so 8: 11 0110 00 is 0xD8, and the vertical one ends in 01,
    // 0xD9. For (3, 4) the larger needs 3 + 1 = 4 bits: 11 0010 1, padded to 0xCA.
    for (Case const c : {Case{100, 0, 0xD8, 8}, Case{0, -100, 0xD9, 8}, Case{3, 4, 0xCA, 4}}) {
        flaDump writer(kShapeTestScale, nullptr);
        EXPECT_EQ(WriteGeneralEdgeHeader(writer, c.dx, c.dy), c.bits);
        writer.PadLastByte();
        EXPECT_EQ(writer.GetBytes(), Bytes{c.header});
    }
}

TEST(flaGeometry, a_straight_quadratic_is_a_straight_edge_and_a_curve_after_lines_starts_a_stroke)
{
    OneGroup shape;
    // Start, control equal to the start, end: a straight segment; then a real curve.
    shape.Add(Points({{0, 0}, {0, 0}, {0.2f, 0}, {0.2f, 0}, {0.3f, 0.1f}, {0.2f, 0.2f}}), 0, shape.red,
              nullptr, nullptr);
    std::unique_ptr<flaGeometry> read = flaReadShapeTag(flaWrittenCharacter(*shape.shape));
    auto const& strokes = read->GetGroups()[0]->GetStrokes();
    // A stroke is either straight or curved, so the change from line to curve starts a new one,
    // with the same fill.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].style->straight, 1);
    ExpectSameStroke(*strokes[0].stroke, Points({{0, 0}, {0.2f, 0}}));
    // The curve's stroke starts at the pen, where the line ended.
    EXPECT_EQ(strokes[1].style->straight, 0);
    ExpectSameStroke(*strokes[1].stroke, Points({{0.2f, 0}, {0.3f, 0.1f}, {0.2f, 0.2f}}));
    EXPECT_EQ(strokes[1].style->fill0, read->GetGroups()[0]->GetFills()[0]);
}

TEST(flaGeometry, a_second_group_moves_to_the_origin_and_selects_from_its_own_lists)
{
    auto shape = std::make_unique<flaGeometry>(9);
    flaSubGeometry* first = shape->AddChildGeometry();
    flaColor* red = first->CreateSolidColour({255, 0, 0, 255}, 0);
    first->CreateSolidColour({255, 255, 0, 255}, 0);
    first->AddStroke(new flaStroke(Points({{0.1f, 0.1f}, {0.2f, 0.1f}})),
                     new flaStyle{1, red, nullptr, nullptr});
    flaSubGeometry* second = shape->AddChildGeometry();
    // The base counts the fills of the groups before, here red and yellow. Keys go on from it, so
    // they stay distinct within the shape, while a stroke selects by position in its own group's
    // list.
    EXPECT_EQ(second->GetFillIndexBase(), 2);
    flaColor* green = second->CreateSolidColour({0, 255, 0, 255}, 0);
    // Shape 9, fill index 2, not a line.
    EXPECT_EQ(green->key, flaPalette::CreateFlashKey(9, 2, false));
    // Starts at the same point as the first group's stroke; a pen position kept from the first
    // group would misplace it.
    second->AddStroke(new flaStroke(Points({{0.1f, 0.1f}, {0.3f, 0.3f}})),
                      new flaStyle{1, nullptr, green, nullptr});

    std::unique_ptr<flaGeometry> read = flaReadShapeTag(flaWrittenCharacter(*shape));
    ASSERT_EQ(read->GetGroups().size(), 2u);
    auto const& strokes = read->GetGroups()[1]->GetStrokes();
    ASSERT_EQ(strokes.size(), 1u);
    // First in its own list, although its index in the whole shape is 2.
    EXPECT_EQ(strokes[0].style->fill1, read->GetGroups()[1]->GetFills()[0]);
    EXPECT_EQ(strokes[0].style->fill0, nullptr);
    EXPECT_EQ(read->GetGroups()[1]->GetFills()[0]->color, (flaRGBA{0, 255, 0, 255}));
    EXPECT_EQ(read->GetGroups()[1]->GetFills()[0]->key, green->key);
}

TEST(flaGeometry, edges_beyond_seventeen_bits_are_split_and_end_where_they_should)
{
    OneGroup shape;
    // At 640 pixels a movie unit is 12800 twips: these edges span up to 256000.
    shape.Add(Points({{-10, -10}, {10, 10}, {10, -10}}), 1, nullptr, nullptr, shape.ink);
    shape.Add(Points({{-10, 0}, {0, 10}, {10, 0}}), 0, nullptr, nullptr, shape.ink);
    std::unique_ptr<flaGeometry> read = flaReadShapeTag(flaWrittenCharacter(*shape.shape));
    auto const& strokes = read->GetGroups()[0]->GetStrokes();
    ASSERT_EQ(strokes.size(), 2u);
    flaStroke const& lines = *strokes[0].stroke;
    // Three points would mean that nothing was split.
    EXPECT_GT(lines.size(), 3u);
    EXPECT_NEAR(lines.back().x, 10.0f, kTwip);
    EXPECT_NEAR(lines.back().y, -10.0f, kTwip);
    // The splits may add points along an edge, but the corner between the two edges must still be
    // one of them.
    bool passedCorner = false;
    for (flaPoint const& p : lines)
        passedCorner = passedCorner || (std::fabs(p.x - 10) < kTwip && std::fabs(p.y - 10) < kTwip);
    EXPECT_TRUE(passedCorner);
    // The curve's pieces end on the curve (de Casteljau halves), the last at its end.
    flaStroke const& curve = *strokes[1].stroke;
    ASSERT_GT(curve.size(), 3u);
    ASSERT_EQ(curve.size() % 3, 0u);
    EXPECT_NEAR(curve.back().x, 10.0f, kTwip);
    EXPECT_NEAR(curve.back().y, 0.0f, kTwip);
    // Each piece has three points, so the indices 2, 5, 8 and so on are the ends of the pieces.
    for (std::size_t i = 2; i < curve.size(); i += 3) {
        // On the parabola x = 20t − 10, y = 20t(1 − t).
        const double t = (curve[i].x + 10.0) / 20.0;
        // The tolerance is wider than one twip because t is itself computed from a rounded x.
        EXPECT_NEAR(curve[i].y, 20.0 * t * (1.0 - t), 4 * kTwip);
    }
}

TEST(flaGeometry, old_shape_tags_read_opaque_and_damage_stays_in_bounds)
{
    // A DefineShape2 built by hand: RGB styles, one fill and one 40-twip line.
    flaDump writer(kShapeTestScale, nullptr);
    // Tag code 22 with the length 63, which says that the real length follows in four bytes. It is
    // written as 0 and filled in once the size is known.
    writer.DataU16(22 << 6 | 63);
    writer.DataU32(0);
    writer.DataU16(4);
    // The box: a width of one bit, then four zero coordinates. These nine bits take two bytes, so
    // the fill count lands at offset 10.
    writer.UBits(1, 5);
    for (int i = 0; i < 4; ++i)
        writer.SBits(0, 1);
    writer.DataU8(1);
    writer.DataU8(0x00);
    writer.DataU8(10), writer.DataU8(20), writer.DataU8(30);
    writer.DataU8(1);
    writer.DataU16(40);
    writer.DataU8(1), writer.DataU8(2), writer.DataU8(3);
    // One bit for fill indices and one for line indices, which sets the size of the two index
    // fields further down.
    writer.UBits(1, 4);
    writer.UBits(1, 4);
    writer.UBits(0b001011, 6); // line, fill 0, move
    // The move gives its width, 3, and then two zero deltas.
    writer.UBits(3, 5);
    writer.SBits(0, 3);
    writer.SBits(0, 3);
    // Fill 0 and then the line each select entry 1, the first of their lists; 0 would mean none.
    writer.UBits(1, 1);
    writer.UBits(1, 1);
    // A straight edge with widths of 0 + 2 = 2 bits, the general form, and a delta of (1, 1).
    writer.UBits(0b11, 2);
    writer.UBits(0, 4);
    writer.UBits(1, 1);
    writer.SBits(1, 2);
    writer.SBits(1, 2);
    // Six zero bits end the shape.
    writer.UBits(0, 6);
    writer.PadLastByte();
    // The length leaves out the two bytes of the code and the four of the length itself.
    writer.FixU32(2, static_cast<unsigned long>(writer.GetCurrentPosition() - 6));
    Bytes bytes = writer.GetBytes();
    std::unique_ptr<flaGeometry> read = flaReadShapeTag(bytes);
    EXPECT_FALSE(read->HasAlpha());
    ASSERT_EQ(read->GetGroups().size(), 1u);
    // The tag stores three colour bytes per style; the alpha of 255 is supplied on reading.
    EXPECT_EQ(read->GetGroups()[0]->GetFills()[0]->color, (flaRGBA{10, 20, 30, 255}));
    EXPECT_EQ(read->GetGroups()[0]->GetLines()[0]->color, (flaRGBA{1, 2, 3, 255}));
    EXPECT_NEAR(read->GetGroups()[0]->GetLines()[0]->width, 40 * kTwip, 1e-9);
    ASSERT_EQ(read->GetGroups()[0]->GetStrokes().size(), 1u);
    EXPECT_EQ(read->GetGroups()[0]->GetStrokes()[0].stroke->size(), 2u);

    // Cut short at every length, or with a style count beyond its bytes: an error, never a read outside.
    for (std::size_t cut = 8; cut < bytes.size(); ++cut) {
        Bytes shorter(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        // The stored length is cut to match, so the error has to come from the shape's data
        // running out and not from a length that disagrees with the buffer. The whole tag is far
        // shorter than 256 bytes, so one byte holds it.
        shorter[2] = static_cast<unsigned char>(cut - 6);
        shorter[3] = shorter[4] = shorter[5] = 0;
        EXPECT_THROW(flaReadShapeTag(shorter), flaRead::readError) << cut;
    }
    bytes[9] = 0xFF;
    // The fill count at offset 10 now selects the long form, and the next two bytes, FF 0A, read
    // as 2815 fills, far more than the tag holds.
    bytes[10] = 0xFF;
    bytes[11] = 0xFF;
    EXPECT_THROW(flaReadShapeTag(bytes), flaRead::readError);
}

TEST(flaGeometry, shapes_in_a_movie_are_read_as_characters_and_take_their_static_matrix)
{
    flaMovie movie;
    movie.SetFrameSize(kShapeTestScale, 480);
    movie.CreateFrames(1);
    std::unique_ptr<flaGeometry> built = flaRandomShape(5, 2, 4, 6);
    // The shape takes its id from the movie, and the same id finds it again in the movie that is
    // read back.
    built->SetId(movie.GetNewCharacterId());
    flaGeometry* shape = built.release();
    movie.AddNewCharacter(shape);
    movie.GetFrame(0)->PlaceNewCharacterInFrame(flaCharacterInfo(shape, 1, flaMatrix(), 0));
    // Both parts go into one writer, the header first, as the reader expects them.
    flaDump writer(kShapeTestScale, nullptr);
    movie.DumpHeaderToBuffer(writer);
    movie.DumpMovieToBuffer(writer);
    flaMovie read;
    ASSERT_TRUE(read.ReadMovieFromBuffer(writer.GetBytes().data(), static_cast<int>(writer.GetBytes().size()),
                                         nullptr));
    // Gives null for a character of another kind as well as for a missing one, so the check below
    // covers both.
    auto* readShape = dynamic_cast<flaGeometry*>(read.GetCharacter(shape->GetId()));
    ASSERT_NE(readShape, nullptr);
    EXPECT_TRUE(readShape->HasTransformation());
    // The groups are looked at after this call, which builds them from the shape's data.
    readShape->BuildBloated();
    ASSERT_EQ(readShape->GetGroups().size(), 2u);
    // Placed once with the identity: moved by the centre origin.
    const flaPoint original = shape->GetGroups()[0]->GetStrokes()[0].stroke->front();
    const flaPoint moved = readShape->GetGroups()[0]->GetStrokes()[0].stroke->front();
    // Half the movie's width is 0.5. Heights are measured in widths too, so half the height is 0.5
    // * 480 / 640 = 0.375.
    EXPECT_NEAR(moved.x, original.x - 0.5f, kTwip);
    EXPECT_NEAR(moved.y, original.y - 0.5f * 480 / kShapeTestScale, kTwip);
}

} // namespace
