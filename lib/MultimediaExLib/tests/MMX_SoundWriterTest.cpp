/*
 * Checks the WAV and AIFF-C files that MMX_SoundWriter builds in memory, first byte by byte and
 * then through outside programs. The first test adds a few known samples and reads header fields
 * at fixed offsets, using one helper for each byte order. The second writes generated sine waves
 * to disk and compares what the tools report and decode with the format and samples that went in.
 * In both, samples are added before GetData is asked for the finished block and its size.
 */
#include "MMX_SoundWriter.h"
#include "MMX_OutsideTools.h"

#include <QString>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Assembles the value by shifts, so the result does not depend on the host's byte order. Each byte
// is widened before its shift, because a byte of 0x80 or more moved up 24 bits would not fit a
// signed int.
std::uint32_t Big(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t Little(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

} // namespace

TEST(MMX_SoundWriter, headers_carry_the_sizes_of_what_was_added)
{
    MMX_SoundWriter none(false, 22050, 16, 2);
    // Starts at 99 so that the 0 for a writer without samples must come from GetData.
    unsigned long size = 99;
    EXPECT_EQ(none.GetData(size), nullptr);
    EXPECT_EQ(size, 0u);

    MMX_SoundWriter wave(false, 22050, 16, 2);
    const std::int16_t frame[2] = {-2, 300};
    // The count is in frames, not samples: one stereo frame of 16 bits adds 4 bytes, which makes
    // 44 + 4 = 48 in all.
    wave.AddSamples(reinterpret_cast<const unsigned char*>(frame), 1);
    const unsigned char* w = wave.GetData(size);
    ASSERT_EQ(size, 48u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w), 4), "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size field: 48 - 8 = 40.
    EXPECT_EQ(Little(w + 4), 40u);
    EXPECT_EQ(Little(w + 40), 4u);
    // Bytes per second: the rate times 2 channels of 2 bytes.
    EXPECT_EQ(Little(w + 28), 22050u * 4);
    EXPECT_EQ(std::vector<int>(w + 44, w + 48), (std::vector<int>{0xFE, 0xFF, 0x2C, 0x01}));

    MMX_SoundWriter aiff(true, 11025, 8, 1);
    const unsigned char bytes[10] = {128, 129, 130, 131, 132, 133, 134, 135, 136, 137};
    aiff.AddSamples(bytes, 10);
    const unsigned char* a = aiff.GetData(size);
    ASSERT_EQ(size, 82u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a), 4), "FORM");
    // As in RIFF, the size excludes the first 8 bytes: 72 bytes before the samples plus 10 of
    // samples is 82, less 8 is 74.
    EXPECT_EQ(Big(a + 4), 74u);
    EXPECT_EQ(Big(a + 34), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a + 50), 4), "raw ");
    // The sound chunk counts its offset and block size fields, 8 bytes, along with the 10 sample
    // bytes.
    EXPECT_EQ(Big(a + 60), 18u);
    EXPECT_EQ(Big(a + 20), 0xA2805140u);
    // 11025 as an 80-bit extended number: exponent 16383 + 13.
    EXPECT_EQ(std::vector<int>(a + 40, a + 44), (std::vector<int>{0x40, 0x0C, 0xAC, 0x44}));
    EXPECT_EQ(a[72], 128);

    // 16-bit samples are big-endian in AIFF-C.
    MMX_SoundWriter twos(true, 8000, 16, 1);
    // Two different bytes, so a missing swap would show.
    const std::int16_t sample = 0x1234;
    twos.AddSamples(reinterpret_cast<const unsigned char*>(&sample), 1);
    const unsigned char* t = twos.GetData(size);
    ASSERT_EQ(size, 74u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t + 50), 4), "twos");
    EXPECT_EQ(std::vector<int>(t + 72, t + 74), (std::vector<int>{0x12, 0x34}));
}

// Every form the writer makes is read by ffprobe and soxi with the format
// written and decoded by ffmpeg and sox to the very samples given (but for
// sox, 8-bit AIFF-C).
TEST(MMX_SoundWriter, files_read_by_ffprobe_soxi_ffmpeg_and_sox_as_written)
{
    struct Case
    {
        bool aiff;
        unsigned long rate;
        int bits;
        int channels;
        const char* codec;
    };
    const Case cases[] = {
        {false, 22050, 16, 2, "pcm_s16le"}, {false, 8000, 16, 1, "pcm_s16le"},
        {false, 11025, 8, 1, "pcm_u8"},     {false, 44100, 8, 2, "pcm_u8"},
        {true, 22050, 16, 2, "pcm_s16be"},  {true, 44100, 16, 1, "pcm_s16be"},
        {true, 11025, 8, 1, "pcm_u8"},      {true, 5512, 8, 2, "pcm_u8"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codec) + " " + std::to_string(c.rate) + " " + std::to_string(c.channels));
        // An odd count, so the two parts added below differ in length: 1500 and 1501 frames.
        constexpr unsigned kFrames = 3001;
        std::vector<std::int16_t> expected;
        std::vector<unsigned char> frames;
        for (unsigned i = 0; i < kFrames; ++i) {
            for (int ch = 0; ch < c.channels; ++ch) {
                // Each channel has its own frequency, so swapped or merged channels would be
                // noticed. The factor 0.6 keeps the peaks inside the sample range, about 52 to 204
                // for 8 bits.
                const double value = std::sin(i * (0.01 + 0.02 * ch)) * 0.6;
                if (c.bits == 16) {
                    const auto s = static_cast<std::int16_t>(std::lround(value * 32767));
                    expected.push_back(s);
                    frames.insert(frames.end(), reinterpret_cast<const unsigned char*>(&s),
                                  reinterpret_cast<const unsigned char*>(&s) + 2);
                } else {
                    const auto u = static_cast<unsigned char>(std::lround(128 + value * 127));
                    frames.push_back(u);
                    // Expected samples are kept in 16 bits for both depths, so 8-bit ones are
                    // centred on 0 and scaled: 204 becomes 76 * 256 = 19456.
                    expected.push_back(static_cast<std::int16_t>((u - 128) * 256));
                }
            }
        }
        MMX_SoundWriter writer(c.aiff, c.rate, c.bits, c.channels);
        // In two parts: the block grows.
        const std::size_t half = (kFrames / 2) * c.channels * (c.bits / 8);
        writer.AddSamples(frames.data(), kFrames / 2);
        writer.AddSamples(frames.data() + half, kFrames - kFrames / 2);
        unsigned long size = 0;
        const unsigned char* data = writer.GetData(size);
        ASSERT_EQ(size, (c.aiff ? 72u : 44u) + frames.size());
        const std::string path = folder.filePath(c.aiff ? "written.aifc" : "written.wav").toStdString();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tools open it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

        const auto probe = MMX_Probe(path);
        EXPECT_EQ(probe.at("exit"), "0");
        EXPECT_EQ(probe.at("format_name"), c.aiff ? "aiff" : "wav");
        EXPECT_EQ(probe.at("codec_name"), c.codec);
        EXPECT_EQ(probe.at("sample_rate"), std::to_string(c.rate));
        EXPECT_EQ(probe.at("channels"), std::to_string(c.channels));
        EXPECT_EQ(probe.at("size"), std::to_string(size));
        // ffprobe writes its numbers with a point, whatever the locale.
        EXPECT_NEAR(QString::fromStdString(probe.at("duration")).toDouble(), double(kFrames) / c.rate, 1e-3);
        EXPECT_EQ(MMX_DecodeWithFFmpeg(path), expected);

        // sox has no decoder for AIFF-C's 'raw ' compression, which the
        // format gives 8-bit samples (ffmpeg reads them above).
        if (c.aiff && c.bits == 8)
            continue;
        const auto soxi = MMX_Soxi(path);
        ASSERT_FALSE(soxi.empty()) << "soxi cannot read the file";
        EXPECT_EQ(soxi.at("-t"), c.aiff ? "aifc" : "wav");
        EXPECT_EQ(soxi.at("-r"), std::to_string(c.rate));
        EXPECT_EQ(soxi.at("-c"), std::to_string(c.channels));
        EXPECT_EQ(soxi.at("-b"), std::to_string(c.bits));
        // soxi counts samples per channel here, so stereo files report 3001 as well.
        EXPECT_EQ(soxi.at("-s"), std::to_string(kFrames));
        EXPECT_EQ(soxi.at("-e"), c.bits == 8 ? "Unsigned Integer PCM" : "Signed Integer PCM");
        EXPECT_EQ(MMX_DecodeWithSox(path), expected);
    }
}
