// ADPCM sound written into a SWF movie and decoded back by others: the
// stream by the ffmpeg program (its swf demuxer and adpcm_swf decoder), the
// event sound, read back from the file, by libavcodec.

#include "FL_Adpcm.h"
#include "FL_AvSwfDecoder.h"
#include "FL_FfmpegStream.h"
#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaDump.h"
#include "flaMovie.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Interleaves two tones of different pitch and height, so swapped channels would not match the
// source. The phase depends on the absolute frame number, so blocks made with consecutive starts
// join without a jump.
std::vector<short> StereoTone(unsigned frames, unsigned start)
{
    std::vector<short> samples;
    for (unsigned i = start; i < start + frames; ++i) {
        samples.push_back(static_cast<short>(10000 * std::sin(i * 0.05)));
        samples.push_back(static_cast<short>(7000 * std::sin(i * 0.021 + 2)));
    }
    return samples;
}

// A new encoder for each call makes every result a complete stream with its own header and raw
// first samples. The buffer is given the largest size Compress asks for, then cut to the bytes
// written.
std::vector<unsigned char> Encoded(std::vector<short> const& samples)
{
    const unsigned frames = static_cast<unsigned>(samples.size() / 2);
    std::vector<unsigned char> out(2u * frames + 6);
    FL_Adpcm encoder(true, 5);
    out.resize(encoder.Compress(samples.data(), out.data(), frames));
    return out;
}

TEST(FL_AdpcmMovie, ffmpeg_and_libavcodec_decode_written_stream_and_event_sounds_back_to_their_source)
{
    // 12 frames a second at 22050 Hz: 1837 sample frames a block (the last
    // frames of each block are its own packet's).
    constexpr unsigned kFrames = 10;
    // Integer division drops the half of 1837.5. Ten blocks make 18370 frames, or 36740 samples,
    // and each block stays within one packet of 4096 frames.
    constexpr unsigned kPerBlock = 22050 / 12;
    flaMovie movie;
    movie.SetFrameSize(100, 100);
    movie.SetFrameRate(12);
    movie.CreateFrames(static_cast<int>(kFrames));
    movie.ActivateStreamedSoundExport(kPerBlock);
    std::vector<short> stream;
    for (unsigned f = 0; f < kFrames; ++f) {
        const std::vector<short> block = StereoTone(kPerBlock, f * kPerBlock);
        stream.insert(stream.end(), block.begin(), block.end());
        const std::vector<unsigned char> data = Encoded(block);
        auto* buffer = new flaBuffer;
        auto* bytes = new unsigned char[data.size()];
        std::copy(data.begin(), data.end(), bytes);
        buffer->SetData(bytes, static_cast<unsigned>(data.size()));
        movie.GetFrame(static_cast<int>(f))->PlaceStreamedSoundInFrame(buffer);
    }
    // 5000 frames run past 4096, so unlike the stream blocks the event sound also covers the start
    // of a second packet.
    const std::vector<short> event = StereoTone(5000, 777);
    const std::vector<unsigned char> eventData = Encoded(event);
    auto* sound = new flaSound;
    sound->SetCompressFormat(flaSound::eADPCM);
    sound->SetChannels(2);
    sound->SetSampleRate(22050);
    sound->SetSampleSize(16);
    // Counts sample frames, not values: the stereo vector holds 10000 shorts.
    sound->SetSampleCount(5000);
    auto* bytes = new unsigned char[eventData.size()];
    std::copy(eventData.begin(), eventData.end(), bytes);
    sound->GetData().SetData(bytes, static_cast<unsigned>(eventData.size()));
    flaSoundInfo start;
    start.SetSoundId(movie.AddSound(sound));
    movie.PlaceSoundInFrame(start, 0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sound.swf"));
    std::vector<short> decoded;
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(FL_FfmpegDecodeStream(movie, path, decoded));
    // The decoder may return more than was put in, so only the source's length is compared, and
    // this check keeps that comparison within decoded.
    ASSERT_GE(decoded.size(), stream.size());
    // The coding is lossy, so an exact match cannot be asked for; the limit of 300 stands against
    // peaks of 10000 and 7000.
    EXPECT_LT(FL_RmsError(stream, decoded, stream.size()), 300.0);

    flaMovie read;
    // Reads the file the stream step left at path, so that step has to come first.
    ASSERT_TRUE(read.ReadMovieFromFile(PL_FileSpec(UT_String(path)), nullptr));
    // The lookup uses the id AddSound gave in the written movie, so it also checks that the id
    // survives the file.
    flaSound* back = read.GetSound(start.GetSoundId());
    ASSERT_NE(back, nullptr);
    const std::vector<short> theirs =
        FL_AvDecodeSwfAdpcm(back->GetSamplePtr(), static_cast<int>(back->GetSize()), back->GetChannels());
    ASSERT_GE(theirs.size(), event.size());
    EXPECT_LT(FL_RmsError(event, theirs, event.size()), 300.0);
}

} // namespace
