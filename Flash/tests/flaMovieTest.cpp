/*
 * Builds small movies, either byte by byte with the tag helpers below or as flaMovie objects, and
 * checks what reading, writing and preparing them yields. The byte helpers nest: Tag wraps a body,
 * Join chains tags, MovieFile puts a header in front and Read feeds the result to
 * ReadMovieFromBuffer. The writing tests go the other way: they dump a movie to bytes or a file,
 * then split it into tags or read it back with ExpectSameMovie. Each test makes its own movies and
 * shares no state with the others. Matrix translations are in frame widths, in x and y alike, so
 * many expected values depend on the frame's size.
 */
#include "flaMovie.h"
#include "PL_FileSpec.h"
#include "PL_UnreadableFiles.h"
#include "UT_String.h"
#include "flaActionDoAction.h"
#include "flaCharacterInfoIterator.h"
#include "flaDump.h"
#include "flaGeometryBackground.h"
#include "flaSampleMovies.h"
#include "flaSprite.h"
#include "flaTestShape.h"
#include "flaTestTags.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Bytes = std::vector<unsigned char>;

// A plain file of the header fields and the tags given, its length fixed up.
Bytes MovieFile(SRECT const& frame, unsigned short rate, unsigned short count, Bytes const& tags)
{
    // The width given to flaDump scales matrix translations. No matrix goes through this writer,
    // so 640 has no effect on the bytes made here.
    flaDump writer(640, nullptr);
    writer.ChunkDump("FWS", 3);
    writer.DataU8(6);
    // A placeholder: the total length is known only when all tags are in, so FixU32 fills these
    // four bytes at offset 4 at the end.
    writer.DataU32(0);
    // The rectangle starts with a 5-bit field width, and 31 is the largest value that fits. With
    // it any edge of a test fits, at a cost of 5 + 4 * 31 = 129 bits, or 17 bytes once padded.
    writer.UBits(31, 5);
    for (std::int32_t edge : {frame.xmin, frame.xmax, frame.ymin, frame.ymax})
        writer.SBits(edge, 31);
    writer.DataU16(rate);
    writer.DataU16(count);
    writer.ChunkDump(tags.data(), static_cast<unsigned int>(tags.size()));
    writer.FixU32(4, static_cast<unsigned long>(writer.GetCurrentPosition()));
    return writer.GetBytes();
}

// Packs code and size into one 16-bit word, the size in the low six bits. A placement with a
// 7-byte body gets 26 * 64 + 7 = 1671.
Bytes Tag(int code, Bytes const& body)
{
    flaDump writer(640, nullptr);
    // 63 in the size bits marks the long form, so a body of exactly 63 bytes must already take the
    // other branch.
    if (body.size() < 63) {
        writer.DataU16(static_cast<unsigned short>(code * 64 + body.size()));
    } else {
        // A sprite body of 98 bytes gives 39 * 64 + 63 = 2559, followed by 98 as a 32-bit length.
        writer.DataU16(static_cast<unsigned short>(code * 64 + 63));
        writer.DataU32(static_cast<unsigned long>(body.size()));
    }
    writer.ChunkDump(body.data(), static_cast<unsigned int>(body.size()));
    return writer.GetBytes();
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (Bytes const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Reads without a progress listener. An empty vector arrives as length 0, possibly with a null
// pointer, and the refusal and truncation tests make use of that.
bool Read(flaMovie& movie, Bytes const& bytes)
{
    return movie.ReadMovieFromBuffer(bytes.data(), static_cast<int>(bytes.size()), nullptr);
}

// Edges are in twips, 20 to a pixel: 11000 / 20 = 550 and 8000 / 20 = 400.
const SRECT kFrame550x400{0, 11000, 0, 8000};

// An empty sprite of the id, a character the placement tags can name.
Bytes EmptySprite(unsigned char id)
{
    // The body is the id and a frame count of zero, both 16 bits with the low byte first. It holds
    // no tags, not even an end tag. Since the id is a single byte here, ids stop at 255.
    return Tag(39, {id, 0, 0, 0});
}

TEST(flaMovieHeader, the_rate_is_the_whole_part_and_kept_between_1_and_100)
{
    // The rate is 8.8 fixed point with the whole part in the high byte: 0x0C80 is 12.5 and reads
    // as 12. Values out of range are not clamped to the nearest bound but replaced by 24, as 0 and
    // 0x6500 (101) show, while 0x6400 (100) is still accepted.
    const std::pair<unsigned short, int> cases[] = {
        {0x1800, 24}, {0x0C80, 12}, {0x0000, 24}, {0x6500, 24}, {0x6400, 100}};
    for (auto const& [word, fps] : cases) {
        flaMovie movie;
        ASSERT_TRUE(Read(movie, MovieFile(kFrame550x400, word, 1, Tag(0, {}))));
        EXPECT_EQ(movie.GetFrameRate(), fps) << word;
    }
}

TEST(flaMovieHeader, the_frame_rectangle_gives_size_aspect_and_units)
{
    flaMovie movie;
    // A sprite at 11000 twips: one frame width, then moved to the centre origin.
    flaDump matrix(550, nullptr);
    // Dumped by a writer of width 550, a translation of 1.0 becomes 550 pixels, which is 11000
    // twips. The writer's width has to match the frame's for the reader to get 1.0 back.
    flaMatrix(1, 0, 0, 1, 1.0f, 0).DumpInFile(matrix);
    const Bytes place = Tag(26, Join({{0x06, 1, 0, 1, 0}, matrix.GetBytes()}));
    ASSERT_TRUE(Read(movie, MovieFile(kFrame550x400, 0x1800, 1, Join({EmptySprite(1), place, Tag(1, {})}))));
    int width = 0;
    int height = 0;
    movie.GetFrameSize(width, height);
    EXPECT_EQ(width, 550);
    EXPECT_EQ(height, 400);
    EXPECT_DOUBLE_EQ(movie.GetAspect(), 1.375);
    flaCharacterInfo const* info = movie.GetFrame(0)->GetCharacterByDepth(1);
    ASSERT_NE(info, nullptr);
    // The reader subtracts half a frame in each direction: 1.0 - 0.5 = 0.5 across, and 0 - 0.5 *
    // 400 / 550 = -0.3636 down, because heights are measured in widths too.
    EXPECT_NEAR(info->GetMatrix().tx, 0.5, 1e-6);
    EXPECT_NEAR(info->GetMatrix().ty, -0.5 / 1.375, 1e-6);

    // Ten by five twips is less than one pixel either way, so the size falls back to 640 by 480.
    // The aspect still comes from the twips, 10 / 5 = 2, and so need not agree with the size.
    flaMovie narrow;
    ASSERT_TRUE(Read(narrow, MovieFile(SRECT{0, 10, 0, 5}, 0x1800, 1, Tag(0, {}))));
    narrow.GetFrameSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_DOUBLE_EQ(narrow.GetAspect(), 2.0);
    // With no height the quotient cannot be formed, and the aspect takes the fallback size's ratio
    // instead.
    flaMovie flat;
    ASSERT_TRUE(Read(flat, MovieFile(SRECT{0, 10, 0, 0}, 0x1800, 1, Tag(0, {}))));
    EXPECT_DOUBLE_EQ(flat.GetAspect(), 640.0 / 480.0);
}

TEST(flaMovieHeader, files_that_are_not_movies_are_refused)
{
    Bytes notSwf = MovieFile(kFrame550x400, 0x1800, 1, Tag(0, {}));
    notSwf[0] = 'X';
    Bytes tooShort = {'F', 'W', 'S', 6, 20, 0, 0, 0, 0, 0, 0, 0};
    Bytes notInflating = {'C', 'W', 'S', 6, 100, 0, 0, 0, 1, 2, 3, 4};
    struct Case
    {
        Bytes bytes;
        std::string out;
        std::string err;
    };
    // The first two refusals are reported on stdout and the others on stderr. Both streams are
    // compared for each case, so a message that moves to the other stream fails the test as well.
    const Case cases[] = {
        {notSwf, "ERROR: Illegal Header - not a Shockwave Flash File\n", ""},
        {tooShort, "ERROR: file size is too short\n", ""},
        {notInflating, "", "Compressed SWF could not be decompressed\n"},
        {Bytes{'F', 'W'}, "", "Some error while importing SWF\n"},
        {Bytes{}, "", "Some error while importing SWF\n"},
    };
    for (Case const& c : cases) {
        flaMovie movie;
        // Google Test allows one capture per stream at a time, so both must be ended by their
        // GetCaptured calls before the next case starts.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Read(movie, c.bytes));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(err, c.err);
    }
    flaMovie missing;
    QTemporaryDir folder;
    EXPECT_FALSE(missing.ReadMovieFromFile(PL_FileSpec(UT_String(folder.filePath("none.swf"))), nullptr));
}

// A FIFO no one writes, a device and a folder are refused before anything is
// read, and so is a file larger than any movie (a sparse one costs no disk).
TEST(flaMovieHeader, only_a_regular_file_within_the_limit_is_read)
{
    // One byte over the limit is the smallest size that has to be refused.
    const PL_UnreadableFiles files(flaMovie::kMaxFileBytes + 1, ".swf");
    // Checks that the helper could make its files; with an empty list the loop below would pass
    // without testing anything.
    ASSERT_EQ(files.Files().size(), PL_UnreadableFiles::Expected(1));
    for (const PL_UnreadableFile& file : files.Files()) {
        SCOPED_TRACE(file.what);
        flaMovie movie;
        EXPECT_FALSE(movie.ReadMovieFromFile(PL_FileSpec(UT_String(file.path)), nullptr));
        EXPECT_EQ(movie.GetFrameCount(), 0);
    }
}

// Each frame starts from the placements of the one before, so what happens at depth 3 is followed
// over three frames: placed, placed again, removed once.
TEST(flaMovieDisplayList, a_move_needs_a_placement_and_a_new_one_does_not_displace_the_older)
{
    flaMovie movie;
    // The flags are move 1, character 2 and matrix 4, followed by 16-bit depth and character id.
    // The last two bytes are an identity matrix: no scale, no rotation, and a translation of two
    // zero fields of two bits each. Nothing stands at depth 4, so the move is dropped without
    // failing the file.
    const Bytes moveToEmpty = Tag(26, {0x07, 4, 0, 1, 0, 0x04, 0x00});
    const Bytes placeAt3 = Tag(26, {0x06, 3, 0, 1, 0, 0x04, 0x00});
    const Bytes placeAgainAt3 = Tag(26, {0x06, 3, 0, 2, 0, 0x04, 0x00});
    const Bytes removeAt3 = Tag(28, {3, 0});
    ASSERT_TRUE(Read(movie, MovieFile(kFrame550x400, 0x1800, 3,
                                      Join({EmptySprite(1), EmptySprite(2), moveToEmpty, placeAt3, Tag(1, {}),
                                            placeAgainAt3, Tag(1, {}), removeAt3, Tag(1, {}), Tag(0, {})}))));
    EXPECT_EQ(movie.GetFrame(0)->GetCharacterByDepth(4), nullptr);
    EXPECT_EQ(movie.GetFrame(0)->GetCharacterByDepth(3)->GetCharacter()->GetId(), 1);
    // A lookup by depth returns the older of two entries, so sprite 2 is in the list but hidden
    // behind sprite 1.
    EXPECT_EQ(movie.GetFrame(1)->GetCharacterByDepth(3)->GetCharacter()->GetId(), 1);
    // The removal takes the first entry; the second placement shows through.
    EXPECT_EQ(movie.GetFrame(2)->GetCharacterByDepth(3)->GetCharacter()->GetId(), 2);
}

// The header declares one frame but the file shows three. The surplus tags are skipped without an
// error, and the frame count stays as declared.
TEST(flaMovieDisplayList, tags_after_the_declared_frames_and_placements_of_unknown_characters_go_nowhere)
{
    flaMovie movie;
    const Bytes place = Tag(26, {0x06, 1, 0, 1, 0, 0x04, 0x00});
    // No character 9 is defined, so this placement is left out and only depth 1 is counted below.
    const Bytes placeUnknown = Tag(26, {0x06, 2, 0, 9, 0, 0x04, 0x00});
    const Bytes background = Tag(9, {1, 2, 3});
    ASSERT_TRUE(Read(movie, MovieFile(kFrame550x400, 0x1800, 1,
                                      Join({EmptySprite(1), place, placeUnknown, Tag(1, {}), background,
                                            Tag(1, {}), Tag(1, {})}))));
    EXPECT_EQ(movie.GetFrameCount(), 1);
    EXPECT_EQ(movie.GetFrame(0)->GetCharacterCount(), 1);
    // An index past either end gives null, not a failure.
    EXPECT_EQ(movie.GetFrame(1), nullptr);
    EXPECT_EQ(movie.GetFrame(-1), nullptr);
}

TEST(flaMovieDisplayList, content_the_import_cannot_use_is_listed_once_in_order)
{
    flaMovie movie;
    // The sprite carries an action of its own. Its tags are read when its definition is met, so
    // the action is listed ahead of the mask that follows it in the file.
    const Bytes sprite = Tag(39, Join({{1, 0, 1, 0}, Tag(12, {0}), Tag(1, {}), Tag(0, {})}));
    // Flag 0x40 on top of 0x06 adds a clip depth after the matrix, here 2. The mask is listed as
    // unsupported, yet its clip depth is still kept with the placement.
    const Bytes masked = Tag(26, {0x46, 1, 0, 1, 0, 0x04, 0x00, 2, 0});
    ASSERT_TRUE(Read(movie, MovieFile(kFrame550x400, 0x1800, 1,
                                      Join({Tag(69, {0, 0, 0, 0}), sprite, masked, Tag(43, {'a', 0}),
                                            Tag(69, {0, 0, 0, 0}), Tag(12, {0}), Tag(1, {}), Tag(0, {})}))));
    flaUnsupported const& unsupported = movie.GetUnsupported();
    const std::vector<flaUnsupported::UnsupportedElement> seen(unsupported.GetUnsupportedElementBegin(),
                                                               unsupported.GetUnsupportedElementEnd());
    // Five kinds of tag data lead to four entries: the second file attributes tag and the main
    // timeline's action add nothing to what is already listed.
    EXPECT_EQ(seen, (std::vector<flaUnsupported::UnsupportedElement>{
                        flaUnsupported::eFileAttributes, flaUnsupported::eAction, flaUnsupported::eMask,
                        flaUnsupported::eFrameLabel}));
    EXPECT_EQ(movie.GetFrame(0)->GetCharacterByDepth(1)->GetClipDepth(), 2);
}

// What was written comes back: header, dictionary and every frame's
// placements, sprites included, after the reader moved the top-level
// placements to the centre origin.
void ExpectSameMovie(flaMovie const& written, flaMovie& read)
{
    int width = 0;
    int height = 0;
    int readWidth = 0;
    int readHeight = 0;
    written.GetFrameSize(width, height);
    read.GetFrameSize(readWidth, readHeight);
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    EXPECT_EQ(read.GetFrameRate(), written.GetFrameRate());
    ASSERT_EQ(read.GetFrameCount(), written.GetFrameCount());
    ASSERT_EQ(read.GetCharacters().size(), written.GetCharacters().size());
    for (std::size_t i = 0; i < written.GetCharacters().size(); ++i) {
        // The written movie must hold nothing but sprites, as this cast is unchecked. The read
        // side is checked with dynamic_cast, which lets the last loop cast it statically.
        auto const* sprite = static_cast<flaSprite const*>(written.GetCharacters()[i]);
        auto const* readSprite = dynamic_cast<flaSprite const*>(read.GetCharacters()[i]);
        ASSERT_NE(readSprite, nullptr);
        EXPECT_EQ(readSprite->GetId(), sprite->GetId());
        EXPECT_EQ(readSprite->GetFrameCount(), sprite->GetFrameCount());
    }
    // The writer truncates to whole twips.
    const double twip = 1.01 / (20.0 * width);
    // The same shift the reader applies, so that expected matrices can be moved before the
    // comparison.
    const flaMatrix toCentre(1, 0, 0, 1, -0.5f, static_cast<float>(-0.5 * height / width));
    // An ASSERT in here leaves only the lambda, so the remaining frames are still compared after a
    // failure. Placements are looked up by depth, which suits movies with one placement per depth.
    auto expectSameFrame = [&](flaFrame const& expected, flaFrame const& actual, bool topLevel) {
        ASSERT_EQ(actual.GetCharacterCount(), expected.GetCharacterCount());
        for (auto const& [depth, info] : expected.GetPlacements()) {
            flaCharacterInfo const* back = actual.GetCharacterByDepth(depth);
            ASSERT_NE(back, nullptr) << depth;
            EXPECT_EQ(back->GetCharacter()->GetId(), info.GetCharacter()->GetId());
            EXPECT_TRUE(back->GetColorTransform().Equal(info.GetColorTransform()));
            // Sprite frames keep their own coordinates. Only placements on the main timeline are
            // moved to the centre, and moving both would shift nested content twice.
            flaMatrix matrix = info.GetMatrix();
            if (topLevel)
                matrix.Multiply(info.GetMatrix(), toCentre);
            // Scale and rotation are stored in 16.16 fixed point, so truncation can cost up to 1 /
            // 65536.
            EXPECT_NEAR(back->GetMatrix().sx, matrix.sx, 1.0 / 65536);
            EXPECT_NEAR(back->GetMatrix().r0, matrix.r0, 1.0 / 65536);
            EXPECT_NEAR(back->GetMatrix().r1, matrix.r1, 1.0 / 65536);
            EXPECT_NEAR(back->GetMatrix().sy, matrix.sy, 1.0 / 65536);
            EXPECT_NEAR(back->GetMatrix().tx, matrix.tx, twip);
            EXPECT_NEAR(back->GetMatrix().ty, matrix.ty, twip);
        }
        // Three bytes are compared because the background tag stores red, green and blue but no
        // alpha.
        EXPECT_EQ(Bytes(actual.GetBackGroundColor(), actual.GetBackGroundColor() + 3),
                  Bytes(expected.GetBackGroundColor(), expected.GetBackGroundColor() + 3));
    };
    for (int f = 0; f < written.GetFrameCount(); ++f) {
        SCOPED_TRACE(f);
        expectSameFrame(*written.GetFrame(f), *read.GetFrame(f), true);
    }
    for (std::size_t i = 0; i < written.GetCharacters().size(); ++i) {
        auto const* sprite = static_cast<flaSprite const*>(written.GetCharacters()[i]);
        auto const* readSprite = static_cast<flaSprite const*>(read.GetCharacters()[i]);
        for (int f = 0; f < sprite->GetFrameCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "sprite " << sprite->GetId() << " frame " << f);
            expectSameFrame(*sprite->GetFrame(f), *readSprite->GetFrame(f), false);
        }
    }
}

TEST(flaMovieFile, plain_and_compressed_movies_read_back_to_what_was_written)
{
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        QTemporaryDir folder;
        const PL_FileSpec path(UT_String(folder.filePath("movie.swf")));
        std::unique_ptr<flaMovie> written = flaSpritesMovie(30);
        flaDump writer(320, nullptr);
        // The call works on its own variable, so compress still holds the request to compare with
        // afterwards.
        bool compressed = compress;
        ASSERT_TRUE(written->DumpMovieToFile(path, writer, compressed));
        EXPECT_EQ(compressed, compress);
        // The length field is the plain file's size in both forms.
        Bytes const& plain = writer.GetBytes();
        // Three of the four length bytes are enough here, as they count up to 16,777,215.
        EXPECT_EQ(plain[4] | (plain[5] << 8) | (plain[6] << 16), static_cast<int>(plain.size()));
        flaMovie read;
        ASSERT_TRUE(read.ReadMovieFromFile(path, nullptr));
        ExpectSameMovie(*written, read);
        flaPalette const* palette = read.GetExistingPaletteInformation();
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->GetKeys().size(), 2u);
    }
}

TEST(flaMovieFile, the_first_tag_after_the_header_is_protect_when_asked)
{
    std::unique_ptr<flaMovie> movie = flaSpritesMovie(2);
    const Bytes bytes = flaMovieBytes(*movie);
    const std::size_t offset = flaTagsOffset(bytes);
    // Low byte first this is 0x0600 = 24 * 64 + 0, the protect tag with an empty body.
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset) + 2),
              (Bytes{0x00, 0x06}));
    EXPECT_EQ(flaSplitTags(bytes, offset).back().code, 0);
    // The end tag has to be last, which makes size - 2 the last tag with content.
    EXPECT_EQ(flaSplitTags(bytes, offset)[flaSplitTags(bytes, offset).size() - 2].code, 731);
}

TEST(flaMovieFile, a_preloader_writes_its_actions_first_and_the_frames_from_the_third)
{
    flaMovie movie;
    movie.SetPreloader(true);
    movie.CreateFrames(10);
    auto* script = new flaActionDoAction;
    script->Play();
    script->End();
    movie.GetFrame(0)->PlaceNewActionInFrame(script);
    const Bytes bytes = flaMovieBytes(movie);
    // The frame count is the last header field, two bytes just before the first tag, and this is
    // its low byte.
    EXPECT_EQ(bytes[flaTagsOffset(bytes) - 2], 10);
    const std::vector<int> codes = flaTagCodes(flaSplitTags(bytes, flaTagsOffset(bytes)));
    EXPECT_EQ(codes.front(), 12);
    // The header still counts ten frames, but show-frame tags are written from the third on: 10 -
    // 2 = 8.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1), 8);
    EXPECT_EQ(codes.back(), 0);
}

TEST(flaMovieFile, sounds_are_defined_once_and_started_in_their_frames)
{
    flaMovie movie;
    auto* sound = new flaSound;
    sound->SetCompressFormat(flaSound::eADPCM);
    sound->SetChannels(2);
    sound->SetSampleRate(22050);
    sound->SetSampleSize(16);
    sound->SetSampleCount(4);
    sound->GetData().SetData(new unsigned char[3]{7, 8, 9}, 3);
    const int id = movie.AddSound(sound);
    // Adding the same sound again returns the first id and makes no second entry.
    EXPECT_EQ(movie.AddSound(sound), id);
    EXPECT_EQ(movie.GetSoundCount(), 1u);
    flaSoundInfo start;
    start.SetSoundId(id);
    start.SetInPoint(100);
    // Placing a sound in frame 2 of an empty movie creates frames 0 to 2. The later frame is
    // filled first to show that file order follows the frames, not the calls.
    EXPECT_TRUE(movie.PlaceSoundInFrame(start, 2));
    EXPECT_TRUE(movie.PlaceSoundInFrame(start, 1));
    EXPECT_EQ(movie.GetFrameCount(), 3);
    const Bytes bytes = flaMovieBytes(movie);
    const std::vector<flaTestTag> tags = flaSplitTags(bytes, flaTagsOffset(bytes));
    // The definition, 14, is written just before its first start, 15, in frame 1. Frame 2 starts
    // the sound again without another definition.
    ASSERT_EQ(flaTagCodes(tags), (std::vector<int>{9, 1, 14, 15, 1, 15, 1, 0}));
    // The format byte packs ADPCM as 1 in the high four bits, 22050 Hz as 2 in the next two, then
    // one bit each for 16-bit samples and stereo: 0x10 + 0x08 + 0x02 + 0x01 = 0x1B. The 32-bit
    // sample count and the data follow.
    EXPECT_EQ(tags[2].body, (Bytes{1, 0, 0x1B, 4, 0, 0, 0, 7, 8, 9}));
    // Flag 0x01 says that an in point follows, here 100 as a 32-bit value.
    EXPECT_EQ(tags[3].body, (Bytes{1, 0, 0x01, 100, 0, 0, 0}));
}

TEST(flaMovieFile, a_changed_background_after_the_first_frame_is_painted_by_the_background_shape)
{
    std::unique_ptr<flaMovie> movie = flaBackgroundMovie();
    EXPECT_EQ(movie->GetFrame(0)->GetCharacterCount(), 0);
    EXPECT_EQ(movie->GetFrame(2)->GetCharacterCount(), 0);
    flaCharacterInfo const* painted = movie->GetFrame(1)->GetCharacterByDepth(1);
    ASSERT_NE(painted, nullptr);
    EXPECT_NE(dynamic_cast<flaGeometryBackground*>(painted->GetCharacter()), nullptr);
    // The shape gets its colour from the placement's transform: the add terms hold the red, 255,
    // and full alpha. One shape in the dictionary can therefore serve any colour.
    flaColorXForm const& colour = painted->GetColorTransform();
    EXPECT_TRUE(colour.hasMultiply && colour.hasAdd);
    EXPECT_EQ(colour.multiplyRed, 1);
    EXPECT_EQ(colour.addRed, 255);
    EXPECT_EQ(colour.addGreen, 0);
    EXPECT_EQ(colour.addAlpha, 255);
    EXPECT_EQ(movie->GetCharacters().size(), 1u);
    // With a preloader the reference is the third frame.
    flaMovie preloaded;
    preloaded.SetPreloader(true);
    preloaded.CreateFrames(4);
    // Frames 2 and 3 have the same colour. Measured against frame 2, frame 3 has not changed, so
    // no background shape is made and the dictionary stays empty.
    preloaded.GetFrame(2)->SetBackGroundColor(0, 0, 0, 255);
    preloaded.GetFrame(3)->SetBackGroundColor(0, 0, 0, 255);
    for (int f = 0; f < 4; ++f)
        preloaded.ForceBackgroundColour(f);
    EXPECT_EQ(preloaded.GetCharacters().size(), 0u);
}

TEST(flaMovieFile, movies_past_the_format_refuse_to_be_written)
{
    QTemporaryDir folder;
    flaMovie movie;
    // The header holds the frame count in 16 bits, at most 65535, so this is the first count that
    // does not fit. The refusal must not leave a file behind.
    movie.CreateFrames(65536);
    flaDump writer(640, nullptr);
    bool compress = false;
    EXPECT_FALSE(
        movie.DumpMovieToFile(PL_FileSpec(UT_String(folder.filePath("long.swf"))), writer, compress));
    EXPECT_FALSE(QFile::exists(folder.filePath("long.swf")));
}

TEST(flaMovieStatic, characters_placed_with_one_matrix_take_it_and_the_centre_origin)
{
    flaMovie movie;
    // Half the frame is 0.5 across and 0.5 * 100 / 200 = 0.25 down, the shift found in the
    // expected matrices below.
    movie.SetFrameSize(200, 100);
    auto* still = new flaTestShape(1);
    auto* moving = new flaTestShape(2);
    movie.AddNewCharacter(still);
    movie.AddNewCharacter(moving);
    auto* sprite = new flaSprite(3, &movie);
    sprite->CreateFrames(1);
    // The sprite places the still shape with the same matrix as the main timeline does. One
    // differing use would keep the shape from counting as static.
    sprite->GetFrame(0)->PlaceNewCharacterInFrame(
        flaCharacterInfo(still, 1, flaMatrix(1, 0, 0, 1, 0.25f, 0), -1));
    movie.AddNewCharacter(sprite);
    movie.CreateFrames(2);
    for (int f = 0; f < 2; ++f) {
        movie.GetFrame(f)->PlaceNewCharacterInFrame(
            flaCharacterInfo(still, 1, flaMatrix(1, 0, 0, 1, 0.25f, 0), -1));
        movie.GetFrame(f)->PlaceNewCharacterInFrame(
            flaCharacterInfo(moving, 2, flaMatrix(1, 0, 0, 1, 0.1f * f, 0), -1));
        movie.GetFrame(f)->PlaceNewCharacterInFrame(flaCharacterInfo(sprite, 3));
    }
    movie.PreProsessStaticCharacters();
    // Placement and centre shift are moved into the shape: 0.25 - 0.5 = -0.25 across and 0 - 0.25
    // = -0.25 down. Its placements on the main timeline are then left with the identity.
    EXPECT_EQ(still->transformation, flaMatrix(1, 0, 0, 1, -0.25f, -0.25f));
    EXPECT_EQ(*movie.GetFrame(1)->GetMatrixByDepth(1), flaMatrix());
    // Inside the sprite the centre shift has to be undone, because the sprite's own placement
    // applies it already. Together with the shape this gives 0.5 - 0.25 = 0.25 and 0.25 - 0.25 =
    // 0, the original position.
    EXPECT_EQ(*sprite->GetFrame(0)->GetMatrixByDepth(1), flaMatrix(1, 0, 0, 1, 0.5f, 0.25f));
    // This shape moves from 0 to 0.1 between the frames, so its geometry stays as it was and each
    // placement takes the shift.
    EXPECT_EQ(*movie.GetFrame(1)->GetMatrixByDepth(2), flaMatrix(1, 0, 0, 1, 0.1f - 0.5f, -0.25f));
    EXPECT_EQ(*movie.GetFrame(1)->GetMatrixByDepth(3), flaMatrix(1, 0, 0, 1, -0.5f, -0.25f));
    EXPECT_EQ(moving->transformation, flaMatrix());
}

TEST(flaMovieReading, progress_is_told_and_can_stop_the_reading)
{
    struct Steps : flaMovie::Progress
    {
        bool Step(float fraction) override
        {
            fractions.push_back(fraction);
            // The fraction is stored before the test, so a limit of 3 gives two calls that return
            // true and a third that stops the reading. The default of 1000 has to stay above the
            // steps of a complete read.
            return fractions.size() < limit;
        }
        std::vector<float> fractions;
        std::size_t limit = 1000;
    };
    const Bytes bytes = flaMovieBytes(*flaSpritesMovie(5));
    Steps all;
    flaMovie movie;
    ASSERT_TRUE(movie.ReadMovieFromBuffer(bytes.data(), static_cast<int>(bytes.size()), &all));
    ASSERT_GT(all.fractions.size(), 5u);
    EXPECT_TRUE(std::is_sorted(all.fractions.begin(), all.fractions.end()));
    EXPECT_LE(all.fractions.back(), 1.0f);
    Steps stop;
    stop.limit = 3;
    flaMovie stopped;
    // Stopping is not an error: the read returns true, and the movie simply lacks what had not
    // been reached.
    ASSERT_TRUE(stopped.ReadMovieFromBuffer(bytes.data(), static_cast<int>(bytes.size()), &stop));
    EXPECT_EQ(stop.fractions.size(), 3u);
    EXPECT_EQ(stopped.GetFrame(0)->GetCharacterCount(), 0);
}

TEST(flaMovieReading, a_file_without_its_end_tag_reads_what_it_holds)
{
    Bytes bytes = flaMovieBytes(*flaSpritesMovie(3));
    // Cuts the two-byte end tag. The length field is left alone and now claims two bytes more than
    // the buffer holds.
    bytes.resize(bytes.size() - 2);
    flaMovie movie;
    ASSERT_TRUE(Read(movie, bytes));
    EXPECT_EQ(movie.GetFrame(1)->GetCharacterCount(), 2);
}

TEST(flaMovieReading, sprites_nested_too_deeply_are_refused)
{
    Bytes tags = EmptySprite(1);
    // Each sprite places the one before, so the last id ends a chain one longer than kMaxNesting.
    // Nothing is placed on the main timeline: the definitions alone are enough for the refusal.
    // Ids are written as one byte, so the chain must stay within 255.
    for (int id = 2; id <= flaSprite::kMaxNesting + 1; ++id) {
        const auto previous = static_cast<unsigned char>(id - 1);
        tags = Join({tags, Tag(39, Join({{static_cast<unsigned char>(id), 0, 1, 0},
                                         Tag(26, {0x06, 1, 0, previous, 0, 0x04, 0x00}),
                                         Tag(1, {}),
                                         Tag(0, {})}))});
    }
    flaMovie movie;
    EXPECT_FALSE(Read(movie, MovieFile(kFrame550x400, 0x1800, 1, tags)));
}

// Sprite k shows ten placements of sprite k - 1: a walk of the top frame
// passes 10 + 100 + ... + 10^(levels - 1) placements and one more for the
// top placement, from a file of a few hundred bytes.
Bytes SpritesOfSprites(int levels)
{
    // The innermost sprite has one frame and no placements, which ends the walk. That is why the
    // powers of ten stop at levels - 1.
    Bytes tags = Tag(39, Join({{1, 0, 1, 0}, Tag(1, {}), Tag(0, {})}));
    for (int id = 2; id <= levels; ++id) {
        Bytes body = {static_cast<unsigned char>(id), 0, 1, 0};
        for (unsigned char depth = 1; depth <= 10; ++depth)
            body = Join({body, Tag(26, {0x06, depth, 0, static_cast<unsigned char>(id - 1), 0, 0x04, 0x00})});
        tags = Join({tags, Tag(39, Join({body, Tag(1, {}), Tag(0, {})}))});
    }
    const auto top = static_cast<unsigned char>(levels);
    return MovieFile(kFrame550x400, 0x1800, 1,
                     Join({tags, Tag(26, {0x06, 1, 0, top, 0, 0x04, 0x00}), Tag(1, {})}));
}

TEST(flaMovieReading, sprites_that_would_make_an_endless_walk_are_refused)
{
    const Bytes seven = SpritesOfSprites(7);
    flaMovie limited;
    // Seven levels give 10 + 100 + ... + 1,000,000 = 1,111,110 placements, and the top one makes
    // 1,111,111. A limit equal to the count is accepted; one less is refused.
    limited.SetWalkedPlacementLimit(1'111'110);
    EXPECT_FALSE(Read(limited, seven));
    flaMovie enough;
    enough.SetWalkedPlacementLimit(1'111'111);
    ASSERT_TRUE(Read(enough, seven));
    // The walk passes exactly the placements counted.
    flaCharacterInfoIterator it(enough.GetFrame(0)->CharacterBeginIter());
    while (!it.End())
        it.Next();
    EXPECT_EQ(it.GetCounter(), 1'111'111);
    // A billion placements to walk: refused at once by the default limit.
    flaMovie deep;
    // Ten levels come to 1,111,111,111 placements, so the count has to be worked out from the
    // definitions and not by walking them.
    EXPECT_FALSE(Read(deep, SpritesOfSprites(10)));
}

TEST(flaMovieReading, a_file_that_would_copy_too_many_placements_into_its_frames_is_refused)
{
    Bytes tags = EmptySprite(1);
    for (unsigned char depth = 1; depth <= 100; ++depth)
        tags = Join({tags, Tag(26, {0x06, depth, 0, 1, 0, 0x04, 0x00})});
    // Every frame takes over the whole list of 100 placements, so 50 frames hold 100 * 50 = 5000
    // copies, although the file names each placement once. The limit of 5000 is itself allowed.
    for (int frame = 0; frame < 50; ++frame)
        tags = Join({tags, Tag(1, {})});
    const Bytes file = MovieFile(kFrame550x400, 0x1800, 50, tags);
    flaMovie limited;
    limited.SetReadPlacementLimit(4999);
    EXPECT_FALSE(Read(limited, file));
    flaMovie enough;
    enough.SetReadPlacementLimit(5000);
    EXPECT_TRUE(Read(enough, file));
}

// Every truncation and many byte flips of written movies: each read ends,
// true or false, without touching memory outside the file (ASan).
TEST(flaMovieReading, damaged_movies_stay_in_bounds)
{
    std::vector<Bytes> samples;
    for (bool compress : {false, true}) {
        QTemporaryDir folder;
        const QString path = folder.filePath("movie.swf");
        flaDump writer(320, nullptr);
        bool compressed = compress;
        ASSERT_TRUE(flaSpritesMovie(8)->DumpMovieToFile(PL_FileSpec(UT_String(path)), writer, compressed));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        samples.emplace_back(data.begin(), data.end());
    }
    // A fixed seed and plain remainders give the same damage on every run and platform, so a
    // failing case can be repeated.
    std::mt19937 random(17);
    int read = 0;
    for (Bytes const& sample : samples) {
        for (std::size_t size = 0; size < sample.size(); ++size) {
            flaMovie movie;
            // Each cut is copied into a vector of its own, so a read past the cut leaves that
            // buffer instead of landing in the rest of the sample.
            read += Read(movie, Bytes(sample.begin(), sample.begin() + static_cast<long>(size)));
        }
        for (int i = 0; i < 3000; ++i) {
            Bytes damaged = sample;
            // One to four single-bit flips per copy, by i % 4. Two may hit the same bit and cancel
            // out, which does no harm as no particular result is expected.
            for (int flips = 1 + i % 4; flips > 0; --flips)
                damaged[random() % damaged.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
            flaMovie movie;
            read += Read(movie, damaged);
        }
    }
    // Some damaged copies must still be read as movies. If all were refused early, the loops would
    // hardly exercise the tag reading.
    EXPECT_GT(read, 0);
}

} // namespace
