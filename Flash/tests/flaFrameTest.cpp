/*
 * Frames are filled with placements, written as SWF tags against the frame before them, and
 * checked by tag code and body bytes. What a frame writes is the difference from its predecessor,
 * and a character's definition goes out ahead of its first placement. Characters remember that
 * they have been written, even across separate writers, so the order of the dump calls matters in
 * these tests. The rest checks the values behind the tags (matrices, colour transforms, styles)
 * and the walks that expand nested sprites to the frames they show.
 */
#include "flaFrame.h"
#include "flaCharacterInfoIterator.h"
#include "flaCharacterMatrices.h"
#include "flaColor.h"
#include "flaMovie.h"
#include "flaSprite.h"
#include "flaTestShape.h"
#include "flaTestTags.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

// The tags that frame writes after previous, without the background colour.
std::vector<flaTestTag> FrameTags(flaFrame const& frame, flaFrame const* previous, bool background = false)
{
    // Each call uses a fresh writer, so the result holds the tags of this frame alone; at scale
    // 640 one movie unit is 12800 twips.
    flaDump writer(640, nullptr);
    frame.DumpFrameInFile(writer, previous, background);
    return flaSplitTags(writer.GetBytes());
}

class flaFrameWriter : public ::testing::Test
{
protected:
    // The shapes are declared before the frames that point to them, so they are destroyed after
    // them. Each test gets new shapes, not yet written.
    flaTestShape shape{3};
    flaTestShape other{4};
    flaFrame first;
    flaFrame second;
};

TEST_F(flaFrameWriter, an_unchanged_placement_writes_nothing_the_second_time)
{
    first.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 3, flaMatrix(1, 0, 0, 1, 0.1f, 0.2f), -1));
    second.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 3, flaMatrix(1, 0, 0, 1, 0.1f, 0.2f), -1));
    // This call must come first: it writes the shape's definition (2) before the placement (26),
    // and the next call then finds the shape already written.
    EXPECT_EQ(flaTagCodes(FrameTags(first, nullptr)), (std::vector<int>{2, 26, 1}));
    EXPECT_EQ(flaTagCodes(FrameTags(second, &first)), (std::vector<int>{1}));
}

TEST_F(flaFrameWriter, a_new_matrix_is_a_move)
{
    first.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 3));
    second.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 3, flaMatrix(1, 0, 0, 1, 0.5f, 0), -1));
    // Written to a throwaway writer so that the shape counts as defined; otherwise its definition
    // would come first among the tags below.
    shape.DumpInFile(*std::make_unique<flaDump>(640, nullptr));
    const std::vector<flaTestTag> tags = FrameTags(second, &first);
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{26, 1}));
    // Flags 1 (move) and 4 (matrix).
    EXPECT_EQ(tags[0].body[0], 0x05);
    EXPECT_EQ(tags[0].body[1], 3);           // depth, and no character id after it
    // The translation 0.5 is 6400 twips, 13 bits plus a sign bit. Two flags, a five-bit width and
    // two fields of 14 bits make 35 bits, so five bytes.
    EXPECT_EQ(tags[0].body.size(), 3u + 5u); // flags, depth, a 35-bit matrix
}

TEST_F(flaFrameWriter, a_new_colour_transform_or_character_replaces_the_placement)
{
    first.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 3));
    first.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 4));
    flaCharacterInfo tinted(&shape, 3);
    tinted.SetColorTransform(flaColorXForm(128, 256, 256, 256, 0, 0, 0, 0));
    second.PlaceNewCharacterInFrame(tinted);
    second.PlaceNewCharacterInFrame(flaCharacterInfo(&other, 4));
    shape.DumpInFile(*std::make_unique<flaDump>(640, nullptr));
    const std::vector<flaTestTag> tags = FrameTags(second, &first);
    // Depths are handled in rising order, each with a removal (28) and then a placement (26). The
    // definition (2) belongs to the other shape, which was not written beforehand.
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{28, 26, 2, 28, 26, 1}));
    EXPECT_EQ(tags[0].body, (Bytes{3, 0}));
    // Character 2, matrix 4 and colour transform 8 add up to 0x0E; without the move flag it is a
    // new placement, which is why the removal comes first. The placement at depth 4 has no colour
    // transform, so 0x06.
    EXPECT_EQ(tags[1].body[0], 0x0E);
    EXPECT_EQ(tags[4].body[0], 0x06);
    EXPECT_EQ(tags[4].body[3], 4); // the other character's id
}

TEST_F(flaFrameWriter, a_depth_gone_is_removed_after_the_placements)
{
    first.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 1));
    first.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 9));
    second.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 1));
    second.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 5));
    shape.DumpInFile(*std::make_unique<flaDump>(640, nullptr));
    const std::vector<flaTestTag> tags = FrameTags(second, &first);
    // Depth 1 is unchanged and writes nothing, depth 5 is placed, and depth 9 is removed last.
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{26, 28, 1}));
    EXPECT_EQ(tags[1].body, (Bytes{9, 0}));
}

TEST_F(flaFrameWriter, the_background_is_written_first_and_then_only_when_it_changes)
{
    first.SetBackGroundColor(1, 2, 3, 255);
    second.SetBackGroundColor(1, 2, 3, 255);
    const std::vector<flaTestTag> tags = FrameTags(first, nullptr, true);
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{9, 1}));
    // The tag holds red, green and blue but no alpha.
    EXPECT_EQ(tags[0].body, (Bytes{1, 2, 3}));
    EXPECT_EQ(flaTagCodes(FrameTags(second, &first, true)), (std::vector<int>{1}));
    // Just the alpha differs, yet this counts as a change and writes the tag again, though its
    // three bytes would be the same.
    second.SetBackGroundColor(1, 2, 3, 0);
    EXPECT_EQ(flaTagCodes(FrameTags(second, &first, true)), (std::vector<int>{9, 1}));
    EXPECT_EQ(flaTagCodes(FrameTags(second, &first, false)), (std::vector<int>{1}));
}

TEST(flaFrameSprites, a_new_sprite_is_named_by_its_depth_and_sent_to_its_frame)
{
    flaMovie movie;
    auto* sprite = new flaSprite(movie.GetNewCharacterId(), &movie);
    sprite->CreateFrames(4);
    movie.AddNewCharacter(sprite);
    flaFrame frame;
    // The last argument is the sprite frame to show. It is not 0, where a new sprite would start,
    // so the placement needs a name that actions can address.
    frame.PlaceNewCharacterInFrame(flaCharacterInfo(sprite, 5, flaMatrix(), 2));
    const std::vector<flaTestTag> tags = FrameTags(frame, nullptr);
    // Definition, placement, actions, end of frame: the actions find the sprite by its name, so
    // they must follow the placement.
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{39, 26, 12, 1}));
    flaTestTag const& place = tags[1];
    // 0x20 says that a name follows; the name is the depth in decimal, here "5".
    EXPECT_EQ(place.body[0] & 0x20, 0x20);
    EXPECT_EQ(Bytes(place.body.end() - 2, place.body.end()), (Bytes{'5', 0}));
    // Set target "5" (8B, length 2), go to frame 2 (81, length 2), play (06), end of actions (00).
    EXPECT_EQ(tags[2].body, (Bytes{0x8B, 2, 0, '5', 0, 0x81, 2, 0, 2, 0, 0x06, 0x00}));
}

TEST(flaFrameSprites, a_sprite_that_advances_by_one_needs_no_actions_one_that_jumps_does)
{
    flaMovie movie;
    auto* sprite = new flaSprite(movie.GetNewCharacterId(), &movie);
    sprite->CreateFrames(9);
    movie.AddNewCharacter(sprite);
    flaFrame first;
    flaFrame next;
    flaFrame jumped;
    // A playing sprite goes from frame 3 to 4 by itself, while 3 to 8 needs an explicit jump. Nine
    // frames make 8 the last valid index.
    first.PlaceNewCharacterInFrame(flaCharacterInfo(sprite, 1, flaMatrix(), 3));
    next.PlaceNewCharacterInFrame(flaCharacterInfo(sprite, 1, flaMatrix(), 4));
    jumped.PlaceNewCharacterInFrame(flaCharacterInfo(sprite, 1, flaMatrix(), 8));
    // Marks the sprite as written, so no definition tag appears in the results below.
    sprite->DumpInFile(*std::make_unique<flaDump>(640, nullptr));
    EXPECT_EQ(flaTagCodes(FrameTags(next, &first)), (std::vector<int>{1}));
    const std::vector<flaTestTag> tags = FrameTags(jumped, &first);
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{12, 1}));
    // The target action takes bytes 0 to 4 (code, length, "1" and a nul), so the jump starts at 5
    // and the low byte of its frame number is at 8.
    EXPECT_EQ(tags[0].body[5], 0x81);
    EXPECT_EQ(tags[0].body[8], 8);
}

TEST(flaFrameValues, matrices_compose_left_to_right)
{
    const flaMatrix scale(2, 0, 0, 3, 0, 0);
    const flaMatrix move(1, 0, 0, 1, 5, 7);
    flaMatrix scaleThenMove;
    // The first argument is applied first. In this order the move is not scaled; in the other
    // order below it is: 5 * 2 = 10 and 7 * 3 = 21.
    scaleThenMove.Multiply(scale, move);
    EXPECT_EQ(scaleThenMove, flaMatrix(2, 0, 0, 3, 5, 7));
    flaMatrix moveThenScale;
    moveThenScale.Multiply(move, scale);
    EXPECT_EQ(moveThenScale, flaMatrix(2, 0, 0, 3, 10, 21));
    // A quarter turn: (1, 0) goes to (0, 1).
    const flaMatrix turn(0, 1, -1, 0, 0, 0);
    flaMatrix moveThenTurn;
    moveThenTurn.Multiply(move, turn);
    // The turn takes (x, y) to (-y, x), so the move (5, 7) becomes (-7, 5).
    EXPECT_FLOAT_EQ(moveThenTurn.tx, -7);
    EXPECT_FLOAT_EQ(moveThenTurn.ty, 5);
}

TEST(flaFrameValues, colour_transforms_compose_inner_first)
{
    flaColorXForm half(128, 128, 128, 128, 0, 0, 0, 0);
    half.Compose(flaColorXForm(128, 128, 128, 128, 0, 0, 0, 0));
    // Multipliers are in 256ths: 128 * 128 / 256 = 64.
    EXPECT_EQ(half.multiplyRed, 64);
    EXPECT_EQ(half.multiplyAlpha, 64);
    // Outer half with add 10 over an inner add of 100: add 10 + 100 / 2.
    flaColorXForm outer(128, 256, 256, 256, 10, 0, 0, 0);
    outer.Compose(flaColorXForm(256, 256, 256, 256, 100, 20, 0, 0));
    EXPECT_TRUE(outer.hasAdd);
    EXPECT_EQ(outer.addRed, 60);
    // The green multiplier is 256, which is one, so the inner add of 20 passes through unchanged.
    EXPECT_EQ(outer.addGreen, 20);
    EXPECT_EQ(outer.multiplyRed, 128);
    // Compositions that leave 16 bits saturate.
    flaColorXForm large(30000, 256, 256, 256, 0, 0, 0, 0);
    large.Compose(flaColorXForm(30000, 256, 256, 256, 0, 0, 0, 0));
    // 30000 * 30000 / 256 is 3515625, far above the largest 16-bit value.
    EXPECT_EQ(large.multiplyRed, 32767);
    EXPECT_TRUE(flaColorXForm().Equal(flaColorXForm(256, 256, 256, 256, 0, 0, 0, 0)));
}

TEST(flaFrameValues, colours_order_by_id_then_by_content_ignoring_matrices)
{
    const flaColor::LessIgnoreMatrix less;
    const flaColor red(1, 0, 9, flaColor::eSolid, flaRGBA{255, 0, 0, 255});
    const flaColor blue(1, 1, 9, flaColor::eSolid, flaRGBA{0, 0, 255, 255});
    // Both share the id 9, the third argument, so they count as equal although the colours differ.
    EXPECT_FALSE(less(red, blue));
    EXPECT_FALSE(less(blue, red));
    const flaColor plainRed(1, 0, 0, flaColor::eSolid, flaRGBA{255, 0, 0, 255});
    const flaColor plainBlue(1, 1, 0, flaColor::eSolid, flaRGBA{0, 0, 255, 255});
    // With the id 0 the colour itself decides.
    EXPECT_TRUE(less(plainBlue, plainRed));
    EXPECT_FALSE(less(plainRed, plainBlue));
    const flaColor line(1, 2, 0, flaColor::eLine, flaRGBA{0, 0, 255, 255}, 0.5f);
    // Neither sorts before the other: a line and a fill of the same colour are equivalent here, so
    // a set ordered this way would keep one of them.
    EXPECT_FALSE(less(plainBlue, line));
    EXPECT_FALSE(less(line, plainBlue));
    EXPECT_TRUE(less(plainRed, red));
    // The index may differ while the id is shared; with the same colour but the id 0 on one side
    // the two are not compatible.
    EXPECT_TRUE(red.IsCompatible(flaColor(1, 3, 9, flaColor::eSolid, flaRGBA{255, 0, 0, 255})));
    EXPECT_FALSE(red.IsCompatible(plainRed));
    // The index times 131072, plus 65536 for a line, plus the first argument: 2 * 131072 + 65536 +
    // 1 = 327681.
    EXPECT_EQ(line.key, 2u * 131072u + 65536u + 1u);
}

TEST(flaFrameValues, styles_transform_and_write_by_their_type)
{
    flaGradientSteps steps;
    steps.count = 2;
    // The first ratio is not set here and is expected to be written as 0.
    steps.ratios[1] = 255;
    steps.colors[0] = {1, 2, 3, 4};
    steps.colors[1] = {5, 6, 7, 8};
    flaColor gradient(1, 0, 0, flaColor::eRadialGradient, steps, flaMatrix());
    flaColor line(1, 0, 0, flaColor::eLine, flaRGBA{}, 0.5f);
    flaColor bitmap(1, 1, 0, flaColor::eBitmap, false, 7, flaMatrix());
    const flaMatrix doubled(2, 0, 0, 2, 0.5f, 0);
    gradient.Transform(doubled);
    line.Transform(doubled);
    bitmap.Transform(doubled);
    EXPECT_EQ(gradient.matrix, doubled);
    EXPECT_EQ(bitmap.matrix, doubled);
    // A line has a width instead of a matrix, so the factor 2 doubles it from 0.5 to 1.
    EXPECT_FLOAT_EQ(line.width, 1.0f);
    flaDump writer(1, nullptr);
    gradient.DumpColorInFile(writer);
    bitmap.DumpColorInFile(writer);
    flaDump expected(1, nullptr);
    // Type, matrix, step count, then a ratio and four colour bytes for each step. The byte field
    // after a matrix starts on a new byte, so the matrix needs no padding call.
    expected.DataU8(0x12);
    doubled.DumpInFile(expected);
    for (unsigned char byte : {2, 0, 1, 2, 3, 4, 255, 5, 6, 7, 8})
        expected.DataU8(byte);
    expected.DataU8(0x41);
    expected.DataU16(7);
    doubled.DumpInFile(expected);
    EXPECT_EQ(writer.GetBytes(), expected.GetBytes());
}

// A movie frame showing a sprite of three frames, whose frame 1 shows an
// inner sprite of two frames: the walk visits the shapes of the frames
// shown, with matrices composed inside out.
TEST(flaFrameWalk, the_iterator_expands_sprites_at_their_shown_frames)
{
    flaMovie movie;
    auto* circle = new flaTestShape(1);
    auto* square = new flaTestShape(2);
    movie.AddNewCharacter(circle);
    movie.AddNewCharacter(square);
    auto* inner = new flaSprite(3, &movie);
    inner->CreateFrames(2);
    // Frame 0 of the inner sprite stays empty, so picking the wrong frame would lose the circle.
    inner->GetFrame(1)->PlaceNewCharacterInFrame(
        flaCharacterInfo(circle, 1, flaMatrix(2, 0, 0, 2, 1, 0), -1));
    movie.AddNewCharacter(inner);
    auto* outer = new flaSprite(4, &movie);
    outer->CreateFrames(3);
    outer->GetFrame(0)->PlaceNewCharacterInFrame(flaCharacterInfo(square, 1));
    flaCharacterInfo innerPlacement(inner, 2, flaMatrix(1, 0, 0, 1, 0, 10), -1);
    innerPlacement.SetColorTransform(flaColorXForm(128, 128, 128, 128, 0, 0, 0, 0));
    // Shown 3 times: inner frame 3 % 2 = 1.
    for (int i = 0; i < 3; ++i)
        innerPlacement.IncrementFrameCounter();
    outer->GetFrame(1)->PlaceNewCharacterInFrame(innerPlacement);
    movie.AddNewCharacter(outer);
    flaFrame frame;
    flaCharacterInfo outerPlacement(outer, 1, flaMatrix(1, 0, 0, 1, 100, 0), -1);
    outerPlacement.SetColorTransform(flaColorXForm(128, 128, 128, 128, 0, 0, 0, 0));
    // Shown 7 times in a sprite of three frames: 7 % 3 = 1, so the square in its frame 0 must not
    // be visited.
    for (int i = 0; i < 7; ++i)
        outerPlacement.IncrementFrameCounter();
    frame.PlaceNewCharacterInFrame(outerPlacement);
    frame.PlaceNewCharacterInFrame(flaCharacterInfo(square, 2));

    flaCharacterInfoIterator it(frame.CharacterBeginIter());
    ASSERT_FALSE(it.End());
    EXPECT_EQ(it.GetCharacter(), circle);
    flaCharacterInfoIterator::Holder<flaMatrix> matrix;
    it.GetMatrix(matrix);
    // The circle's scale 2 and move 1 come first, then the inner sprite's move by 10 down, then
    // the outer one's by 100 across: 100 + 1 = 101 and 10.
    EXPECT_EQ(matrix.Get(), flaMatrix(2, 0, 0, 2, 101, 10));
    flaCharacterInfoIterator::Holder<flaColorXForm> colour;
    it.GetColorTransform(colour);
    // The two sprite placements each halve the colour: 128 * 128 / 256 = 64.
    EXPECT_EQ(colour.Get().multiplyRed, 64);
    it.Next();
    ASSERT_FALSE(it.End());
    EXPECT_EQ(it.GetCharacter(), square);
    // The same holder is filled again; nothing of the nested matrix may remain for a character
    // placed directly in the frame.
    it.GetMatrix(matrix);
    EXPECT_EQ(matrix.Get(), flaMatrix());
    it.Next();
    EXPECT_TRUE(it.End());
}

TEST(flaFrameWalk, sound_events_come_from_the_frame_and_the_sprite_frames_shown)
{
    flaMovie movie;
    auto* sprite = new flaSprite(1, &movie);
    sprite->CreateFrames(2);
    flaSoundInfo inSprite;
    inSprite.SetSoundId(8);
    sprite->GetFrame(1)->PlaceSoundInFrame(inSprite);
    movie.AddNewCharacter(sprite);
    flaFrame frame;
    flaSoundInfo own;
    own.SetSoundId(7);
    frame.PlaceSoundInFrame(own);
    flaCharacterInfo placement(sprite, 1);
    // One increment shows sprite frame 1 of 2, the one with the sound.
    placement.IncrementFrameCounter();
    frame.PlaceNewCharacterInFrame(placement);
    std::vector<flaSoundInfo const*> sounds;
    frame.GetAllSoundEvent(sounds);
    ASSERT_EQ(sounds.size(), 2u);
    // The frame's own sound comes before those of its sprites.
    EXPECT_EQ(sounds[0]->GetSoundId(), 7);
    EXPECT_EQ(sounds[1]->GetSoundId(), 8);
}

TEST(flaFrameWalk, placements_keep_the_first_of_a_depth_and_transform_together)
{
    flaTestShape shape(1);
    flaFrame frame;
    frame.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 4, flaMatrix(1, 0, 0, 1, 1, 1), -1));
    // Depth 4 is taken, so this placement is dropped; had it won, the matrix checked below would
    // move by 18 instead of 2.
    frame.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 4, flaMatrix(1, 0, 0, 1, 9, 9), -1));
    frame.PlaceNewCharacterInFrame(flaCharacterInfo(&shape, 2));
    EXPECT_EQ(frame.GetCharacterCount(), 2);
    EXPECT_EQ(frame.GetMinDepth(), 2);
    // An empty frame answers 0, so that value alone does not prove that something is placed.
    EXPECT_EQ(flaFrame().GetMinDepth(), 0);
    EXPECT_EQ(frame.GetCharacterByDepth(3), nullptr);
    frame.TransformAllPlaceObjects(flaMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(*frame.GetMatrixByDepth(4), flaMatrix(2, 0, 0, 2, 2, 2));
    flaCharacterMatrices matrices;
    frame.AssociateCharacterMatrices(matrices, 0);
    ASSERT_NE(matrices.Find(&shape), nullptr);
    EXPECT_EQ(matrices.Find(&shape)->size(), 2u);
    // The shape is placed at depths 2 and 4 with different matrices, so it has no single matrix
    // that could be applied to it once.
    EXPECT_FALSE(matrices.Find(&shape)->Static());
}

} // namespace
