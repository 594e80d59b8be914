/*
 * Checks how sounds get into a movie, out to bytes and back. The first test imports raw file data
 * and lets RipInfo decide whether it can be used as MP3; the others build sounds and start records
 * by hand, write them, compare the bytes and read them again. Some tags are put together byte by
 * byte to give the reader counts that the writer would not produce. The tests share only the small
 * helpers at the top.
 */
#include "flaSound.h"
#include "flaMovie.h"
#include "flaRead.h"
#include "flaSprite.h"
#include "flaTestTags.h"

#include "MMX_SoundData.h"
#include "UT_String.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Bytes = std::vector<unsigned char>;

// Built from the iterators, so zero bytes inside the data do not end the string.
std::string AsString(Bytes const& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A movie is written once: its sounds are marked written.
std::unique_ptr<flaMovie> SoundReadBack(Bytes const& bytes)
{
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; after a failed read the caller still gets the movie object.
    auto read = std::make_unique<flaMovie>();
    EXPECT_TRUE(read->ReadMovieFromBuffer(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    return read;
}

TEST(flaSound, mp3_data_is_taken_over_only_when_its_first_header_is_valid)
{
    struct Case
    {
        // Where mp3 is true, the last four bytes must be the expected frame header, since the
        // check of the sample bytes counts back from the end. The fields after mp3 are compared
        // for those cases only.
        std::vector<unsigned char> head;
        bool mp3;
        unsigned rate;
        bool supported;
        unsigned short channels;
    };
    // A rate outside the list SWF knows is still taken over, but reported as the base rate of its
    // MPEG version with supported false: 24000 gives 22050, 48000 gives 44100 and 8000 gives 5500.
    const Case cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, true, 44100, true, 2},  // MPEG 1, 44100
        {{0xFF, 0xF3, 0x90, 0x00}, true, 22050, true, 2},  // MPEG 2, 22050
        {{0xFF, 0xF3, 0x94, 0x00}, true, 22050, false, 2}, // MPEG 2, 24000
        {{0xFF, 0xFB, 0x94, 0x00}, true, 44100, false, 2}, // MPEG 1, 48000
        {{0xFF, 0xE3, 0x98, 0xC0}, true, 5500, false, 1},  // MPEG 2.5, 8000, mono
        {{0xFF, 0xE3, 0x90, 0x40}, true, 11025, true, 2},  // MPEG 2.5, 11025, joint stereo
        {{0x00, 0x12, 0xFF, 0x00, 0xFF, 0xF3, 0x90, 0x00}, true, 22050, true, 2}, // found after junk
        // The first candidate is not a header: later frames do not count.
        {{0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xFB, 0x90, 0x00}, false, 0, false, 0},
        {{0xFF, 0xFB, 0x9C, 0x00}, false, 0, false, 0}, // reserved rate index
        {{0xFF, 0xFB, 0xF0, 0x00}, false, 0, false, 0}, // bad bitrate
        {{0xFF, 0xFB, 0x90, 0x02}, false, 0, false, 0}, // reserved emphasis
        {{0xFF, 0xF9, 0x90, 0x00}, false, 0, false, 0}, // layer bits 0
        {{0xFF, 0xEB, 0x90, 0x00}, false, 0, false, 0}, // reserved version
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Bytes bytes(c.head.begin(), c.head.end());
        // The filler holds no 0xFF, so it cannot add a second candidate for a header.
        bytes.resize(bytes.size() + 50, 0x22);
        UT_SharedPtr<MMX_SoundData> data(new MMX_SoundData);
        ASSERT_TRUE(data->ImportFile_priv(reinterpret_cast<char const*>(bytes.data()), bytes.size(),
                                          UT_String("a.mp3")));
        flaSound sound(data);
        // Before RipInfo has looked at the data the answer is true; the same call further down
        // gives the real result.
        EXPECT_TRUE(sound.IsSupported());
        EXPECT_EQ(sound.RipInfo(), c.mp3);
        if (!c.mp3)
            continue;
        EXPECT_EQ(sound.GetCompressFormat(), flaSound::eMP3);
        EXPECT_EQ(sound.GetSampleRate(), c.rate);
        EXPECT_EQ(flaSound::RateCode(sound.GetSampleRate()), flaSound::RateCode(c.rate));
        EXPECT_EQ(sound.IsSupported(), c.supported);
        EXPECT_EQ(sound.GetChannels(), c.channels);
        EXPECT_EQ(sound.GetSampleSize(), 16);
        // The largest signed 32-bit value, expected whatever the length of the data.
        EXPECT_EQ(sound.GetSampleCount(), 2147483647u);
        // From the header to the end.
        const std::size_t header = c.head.size() - 4;
        // Junk in front is dropped: the case with an 8-byte head has 58 bytes, and its samples are
        // the last 54.
        EXPECT_EQ(Bytes(sound.GetSamplePtr(), sound.GetSamplePtr() + sound.GetSize()),
                  Bytes(bytes.begin() + static_cast<long>(header), bytes.end()));
    }

    // WAV and AIFF files are never taken over, even with a frame header inside.
    for (Bytes const& head :
         {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0xFF, 0xFB, 0x90, 0},
          Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 0, 'A', 'I', 'F', 'C', 0xFF, 0xFB, 0x90, 0}}) {
        // The embedded header bytes are those of the first accepted case above, so it is the
        // container's signature that makes RipInfo refuse. The name has no extension to go by.
        UT_SharedPtr<MMX_SoundData> data(new MMX_SoundData);
        ASSERT_TRUE(
            data->ImportFile_priv(reinterpret_cast<char const*>(head.data()), head.size(), UT_String("a")));
        flaSound sound(data);
        EXPECT_FALSE(sound.RipInfo());
    }
    std::istringstream aiff(AsString({'F', 'O', 'R', 'M', 0, 0, 0, 0, 'A', 'I', 'F', 'F', 1, 2}));
    EXPECT_TRUE(flaSound::IsAIFF(aiff));
    // A match leaves the stream at 8, on the form type. A mismatch leaves it at 0, so another
    // format can be tried from the start.
    EXPECT_EQ(aiff.tellg(), 8);
    std::istringstream other(AsString({'F', 'O', 'R', 'M', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}));
    EXPECT_FALSE(flaSound::IsWAV(other));
    EXPECT_EQ(other.tellg(), 0);
    // A sound without data is refused as well.
    EXPECT_FALSE(flaSound().RipInfo());
}

TEST(flaSound, define_sound_keeps_its_bytes_and_is_capped_by_its_tag)
{
    flaMovie movie;
    movie.CreateFrames(1);
    auto* mp3 = new flaSound;
    mp3->SetCompressFormat(flaSound::eMP3);
    mp3->SetChannels(1);
    mp3->SetSampleRate(22050);
    mp3->SetSampleSize(16);
    mp3->SetSampleCount(2147483647);
    mp3->GetData().SetData(new unsigned char[4]{0xFF, 0xF3, 0x90, 0xC0}, 4);
    const int id = movie.AddSound(mp3);
    flaSoundInfo start;
    start.SetSoundId(id);
    movie.PlaceSoundInFrame(start, 0);
    const Bytes bytes = flaMovieBytes(movie);
    const std::vector<flaTestTag> tags = flaSplitTags(bytes, flaTagsOffset(bytes));
    // The flag byte 0x2A is made of format 2 in the high four bits (0x20), rate code 2 shifted by
    // two (0x08) and the 16-bit flag (0x02); the mono bit stays 0.
    ASSERT_EQ(tags[0].code, 14);
    // Format 2, rate 2, 16 bits, mono; the count; seek samples 0; the bytes.
    EXPECT_EQ(tags[0].body, (Bytes{1, 0, 0x2A, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0xFF, 0xF3, 0x90, 0xC0}));

    std::unique_ptr<flaMovie> read = SoundReadBack(bytes);
    flaSound* back = read->GetSound(id);
    ASSERT_NE(back, nullptr);
    // The stored data would pass as a supported MP3 when imported, yet a sound read from a
    // DefineSound tag answers false.
    EXPECT_FALSE(back->IsSupported());
    EXPECT_EQ(back->GetCompressFormat(), flaSound::eMP3);
    EXPECT_EQ(back->GetChannels(), 1);
    EXPECT_EQ(back->GetSampleRate(), 22050u);
    EXPECT_EQ(back->GetSampleCount(), 2147483647u);
    EXPECT_EQ(back->GetSize(), 4u);
    ASSERT_EQ(read->GetFrame(0)->GetSoundCount(), 1u);

    // An uncompressed sound claiming 2 billion stereo frames holds its 3 bytes.
    Bytes tag = {0x09, 0x0E, 7, 0, 0x03, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    // Replaces the first two bytes with the short tag header: code 14 and length 10 give 906,
    // stored as 0x8A 0x03. The 10 covers the id (2), the flags (1), the count (4) and the samples
    // (3).
    tag[0] = static_cast<unsigned char>((14 << 6 | 10) & 0xFF);
    tag[1] = static_cast<unsigned char>((14 << 6 | 10) >> 8);
    flaRead reader(static_cast<int>(tag.size()), tag.data());
    ASSERT_EQ(reader.GetTag(), 14);
    flaSound raw;
    raw.ReadSoundFromFile(reader);
    EXPECT_EQ(raw.GetCompressFormat(), flaSound::eUncompressed);
    EXPECT_EQ(raw.GetSampleRate(), 5500u);
    EXPECT_EQ(raw.GetSampleSize(), 16);
    EXPECT_EQ(raw.GetChannels(), 2);
    // At 4 bytes a frame the count asks for more than 8 GB, beyond a 32-bit size. The tag's end
    // must decide the size, not the count.
    EXPECT_EQ(Bytes(raw.GetSamplePtr(), raw.GetSamplePtr() + raw.GetSize()), (Bytes{1, 2, 3}));
}

TEST(flaSound, start_records_are_written_short_or_long_and_read_back)
{
    flaSoundInfo in;
    in.SetSoundId(3);
    in.SetInPoint(1000);
    flaDump writer(100, nullptr);
    in.DumpSoundStartInFile(writer);
    // Code 15 and length 7 give 967, in the short form. The flag 0x01 announces the in point
    // alone, and 1000 follows as E8 03 00 00.
    EXPECT_EQ(writer.GetBytes(), (Bytes{967 & 0xFF, 967 >> 8, 3, 0, 0x01, 0xE8, 0x03, 0, 0}));

    flaSoundInfo all;
    all.SetSoundId(4);
    all.SetSyncFlags(flaSoundInfo::kSyncNoMultiple);
    all.SetInPoint(10);
    all.SetOutPoint(20000);
    all.SetLoopCount(3);
    flaSoundInfo::EnvelopePoint points[10];
    for (unsigned i = 0; i < 10; ++i)
        points[i] = {i * 1000, static_cast<unsigned short>(i * 100), static_cast<unsigned short>(32768 - i)};
    // Ten points are offered and the first eight kept.
    all.SetEnvelope(points, points + 10);
    EXPECT_EQ(all.GetEnvelopePointCount(), 8u);
    flaDump longWriter(100, nullptr);
    all.DumpSoundStartInFile(longWriter);
    const Bytes bytes = longWriter.GetBytes();
    // The body is id 2, flags 1, in point 4, out point 4, loops 2, point count 1 and eight points
    // of 8 bytes: 78. That exceeds the 62 a short header can hold, so the header is 1023 (code 15,
    // length field 63) plus a 32-bit length.
    ASSERT_EQ(bytes.size(), 6u + 78u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1023);
    EXPECT_EQ(bytes[2], 78);

    flaRead reader(static_cast<int>(bytes.size()), bytes.data());
    ASSERT_EQ(reader.GetTag(), 15);
    flaSoundInfo read;
    read.Read(reader);
    EXPECT_EQ(read.GetSoundId(), 4);
    EXPECT_EQ(read.GetSyncFlags(), flaSoundInfo::kSyncNoMultiple);
    EXPECT_EQ(read.GetInPoint(), 10u);
    EXPECT_EQ(read.GetOutPoint(), 20000u);
    EXPECT_EQ(read.GetLoopCount(), 3u);
    ASSERT_EQ(read.GetEnvelopePointCount(), 8u);
    EXPECT_EQ(read.GetEnvelopePoint(7).position, 7000u);
    // 32768 - 7; the first point's 32768 does not fit a signed 16-bit value, so levels must be
    // handled as unsigned.
    EXPECT_EQ(read.GetEnvelopePoint(7).right, 32761);
    EXPECT_EQ(reader.GetPosition(), bytes.size());

    // Twelve points in the file: eight kept, the rest read past.
    Bytes twelve = {0xFF, 0x03, 0, 0, 0, 0, 5, 0, 0x08, 12};
    for (unsigned i = 0; i < 12; ++i)
        twelve.insert(twelve.end(), {static_cast<unsigned char>(i), 0, 0, 0, 1, 0, 2, 0});
    // The length leaves out the 6 header bytes: 106 - 6 = 100, which fits the single byte filled
    // in next.
    const unsigned long length = twelve.size() - 6;
    twelve[2] = static_cast<unsigned char>(length);
    flaRead manyReader(static_cast<int>(twelve.size()), twelve.data());
    ASSERT_EQ(manyReader.GetTag(), 15);
    flaSoundInfo many;
    many.Read(manyReader);
    EXPECT_EQ(many.GetEnvelopePointCount(), 8u);
    EXPECT_EQ(many.GetEnvelopePoint(7).position, 7u);
    // Stopping after the eighth point would leave the reader 32 bytes short, in the middle of the
    // tag.
    EXPECT_EQ(manyReader.GetPosition(), twelve.size());
}

TEST(flaSound, streams_and_start_records_are_read_into_the_frames_of_movies_and_sprites)
{
    flaMovie movie;
    movie.CreateFrames(3);
    // This number comes back as the sample count of the stream head, while the head's format,
    // rate, size and channels match the sound added below, whose own count is 4.
    movie.ActivateStreamedSoundExport(1470);
    auto* sound = new flaSound;
    sound->SetCompressFormat(flaSound::eADPCM);
    sound->SetChannels(2);
    sound->SetSampleRate(22050);
    sound->SetSampleSize(16);
    sound->SetSampleCount(4);
    sound->GetData().SetData(new unsigned char[3]{7, 8, 9}, 3);
    const int id = movie.AddSound(sound);
    flaSoundInfo play;
    play.SetSoundId(id);
    play.SetLoopCount(2);
    flaSoundInfo stop;
    stop.SetSoundId(id);
    stop.SetSyncFlags(flaSoundInfo::kSyncStop);
    movie.PlaceSoundInFrame(play, 0);
    movie.PlaceSoundInFrame(stop, 1);
    // Frame 2 gets no block and must read back as null. The first byte of a block is its frame
    // number, which shows up a block read into the wrong frame.
    for (int f = 0; f < 2; ++f) {
        auto* block = new flaBuffer;
        block->SetData(new unsigned char[2]{static_cast<unsigned char>(f), 5}, 2);
        movie.GetFrame(f)->PlaceStreamedSoundInFrame(block);
    }
    auto* sprite = new flaSprite(movie.GetNewCharacterId(), &movie);
    sprite->CreateFrames(3);
    sprite->PlaceSoundInFrame(play, 2);
    movie.AddNewCharacter(sprite);
    movie.GetFrame(2)->PlaceNewCharacterInFrame(flaCharacterInfo(sprite, 1, flaMatrix(), 0));

    std::unique_ptr<flaMovie> read = SoundReadBack(flaMovieBytes(movie));
    flaSound const* head = read->GetStreamHead();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->IsStream());
    EXPECT_EQ(head->GetCompressFormat(), flaSound::eADPCM);
    EXPECT_EQ(head->GetSampleRate(), 22050u);
    EXPECT_EQ(head->GetSampleSize(), 16);
    EXPECT_EQ(head->GetChannels(), 2);
    EXPECT_EQ(head->GetSampleCount(), 1470u);
    for (int f = 0; f < 2; ++f) {
        ASSERT_NE(read->GetFrame(f)->GetStreamedSound(), nullptr);
        EXPECT_EQ(read->GetFrame(f)->GetStreamedSound()->GetData()[0], f);
    }
    EXPECT_EQ(read->GetFrame(2)->GetStreamedSound(), nullptr);
    // The stop is read but not placed.
    ASSERT_EQ(read->GetFrame(0)->GetSoundCount(), 1u);
    EXPECT_EQ(read->GetFrame(0)->GetSound(0)->GetLoopCount(), 2u);
    EXPECT_EQ(read->GetFrame(1)->GetSoundCount(), 0u);
    auto* readSprite = dynamic_cast<flaSprite*>(read->GetCharacter(sprite->GetId()));
    ASSERT_NE(readSprite, nullptr);
    EXPECT_EQ(readSprite->GetFrame(2)->GetSoundCount(), 1u);
    ASSERT_NE(read->GetSound(id), nullptr);
    // The same object, not an equal one: the sprite finds its sounds in the movie that holds it.
    EXPECT_EQ(readSprite->GetSound(id), read->GetSound(id));
}

} // namespace
