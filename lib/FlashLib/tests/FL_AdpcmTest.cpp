#include "FL_Adpcm.h"
#include "FL_AvSwfDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

std::vector<unsigned char> Encode(std::vector<short> const& samples, bool stereo, unsigned char codeSize = 5)
{
    const unsigned channels = stereo ? 2 : 1;
    const unsigned frames = static_cast<unsigned>(samples.size() / channels);
    std::vector<unsigned char> out(channels * frames + 6);
    FL_Adpcm encoder(stereo, codeSize);
    out.resize(encoder.Compress(samples.data(), out.data(), frames));
    return out;
}

std::vector<short> Decode(std::vector<unsigned char> const& data, bool stereo, unsigned frames)
{
    std::vector<short> out(frames * (stereo ? 2u : 1u));
    FL_Adpcm decoder(stereo, 0);
    decoder.Decompress(data.data(), data.size(), out.data(), frames);
    return out;
}

// A tone with some noise, as music would be: two channels apart.
std::vector<short> Music(unsigned frames, bool stereo, double amplitude = 12000.0)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-300, 300);
    std::vector<short> samples;
    for (unsigned i = 0; i < frames; ++i) {
        samples.push_back(static_cast<short>(amplitude * std::sin(i * 0.031) + noise(random)));
        if (stereo)
            samples.push_back(
                static_cast<short>(amplitude * 0.7 * std::sin(i * 0.017 + 1.0) + noise(random)));
    }
    return samples;
}

double RootMeanSquareError(std::vector<short> const& a, std::vector<short> const& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST(FL_AdpcmTest, MonoSilenceOfOnePacketHasTheSizeOfItsBits)
{
    // 2 + 16 + 6 + 4095 × 5 = 20499 bits.
    EXPECT_EQ(Encode(std::vector<short>(4096, 0), false).size(), 2563u);
    // A stereo packet: 2 + 2 × 22 + 4095 × 10 bits.
    EXPECT_EQ(Encode(std::vector<short>(2 * 4096, 0), true).size(), (2u + 44u + 40950u + 7u) / 8u);
}

TEST(FL_AdpcmTest, EveryCodeSizeDecodesBackWithinItsError)
{
    struct Case
    {
        unsigned char codeSize;
        double maxError;
    };
    // Fewer bits follow the signal more loosely.
    for (Case const c : {Case{2, 4000.0}, Case{3, 1500.0}, Case{4, 700.0}, Case{5, 400.0}}) {
        for (bool stereo : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "code size " << int(c.codeSize) << (stereo ? " stereo" : " mono"));
            const unsigned frames = 3 * 4096 + 100;
            const std::vector<short> source = Music(frames, stereo);
            const std::vector<unsigned char> data = Encode(source, stereo, c.codeSize);
            EXPECT_EQ(data[0] >> 6, c.codeSize - 2);
            const std::vector<short> decoded = Decode(data, stereo, frames);
            EXPECT_LT(RootMeanSquareError(source, decoded), c.maxError);
            // Every packet starts with its sample exactly.
            const unsigned channels = stereo ? 2 : 1;
            for (unsigned packet = 0; packet < frames; packet += 4096)
                for (unsigned ch = 0; ch < channels; ++ch)
                    EXPECT_EQ(decoded[packet * channels + ch], source[packet * channels + ch]);
        }
    }
}

TEST(FL_AdpcmTest, LibavcodecDecodesWhatIsWrittenAsWeDo)
{
    for (bool stereo : {false, true}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        const int channels = stereo ? 2 : 1;
        const unsigned frames = 2 * 4096 + 1234;
        const std::vector<short> source = Music(frames, stereo);
        const std::vector<unsigned char> data = Encode(source, stereo);
        const std::vector<short> theirs =
            FL_AvDecodeSwfAdpcm(data.data(), static_cast<int>(data.size()), channels);
        ASSERT_GE(theirs.size(), source.size());
        const std::vector<short> ours = Decode(data, stereo, frames);
        EXPECT_EQ(std::vector<short>(theirs.begin(), theirs.begin() + static_cast<long>(ours.size())), ours);
        EXPECT_LT(RootMeanSquareError(
                      source,
                      std::vector<short>(theirs.begin(), theirs.begin() + static_cast<long>(source.size()))),
                  400.0);
    }
}

TEST(FL_AdpcmTest, StateAndPacketsCarryOverBetweenDecodeCalls)
{
    const unsigned frames = 4096 + 10;
    std::vector<short> source = Music(frames, false);
    const std::vector<unsigned char> data = Encode(source, false);
    const std::vector<short> whole = Decode(data, false, frames);

    // Frame 4097 (counter 4097) is again raw: decoded exactly.
    EXPECT_EQ(whole[4096], source[4096]);

    // The first call decodes the header and part of the stream; a second call
    // on the same object starts reading at the data it is given again, with
    // the code size, predictors and counter kept.
    FL_Adpcm decoder(false, 0);
    std::vector<short> first(4096);
    decoder.Decompress(data.data(), data.size(), first.data(), 4096);
    EXPECT_EQ(decoder.GetCodeSize(), 5);
    EXPECT_EQ(first, std::vector<short>(whole.begin(), whole.begin() + 4096));
    // The second packet's bits start at bit 2 + 22 + 4095 × 5 = 20499.
    std::vector<unsigned char> rest;
    unsigned bit = 20499;
    for (std::size_t i = 0; i < data.size() * 8 - bit; i += 8) {
        unsigned value = 0;
        for (unsigned b = 0; b < 8; ++b) {
            const unsigned at = bit + static_cast<unsigned>(i) + b;
            value = value << 1 | (at / 8 < data.size() ? (data[at / 8] >> (7 - at % 8)) & 1 : 0);
        }
        rest.push_back(static_cast<unsigned char>(value));
    }
    std::vector<short> second(10);
    decoder.Decompress(rest.data(), rest.size(), second.data(), 10);
    EXPECT_EQ(second, std::vector<short>(whole.begin() + 4096, whole.end()));
}

TEST(FL_AdpcmTest, PacketIndexIsCappedAt63AndTakenFromTheSameChannel)
{
    // Mono: 0 then 30000: far beyond the step of index 63 (3024).
    std::vector<unsigned char> data = Encode({0, 30000, 30000}, false);
    // Bits: 2 header, 16 sample, then 6 index.
    unsigned index = ((data[2] & 0x3F));
    EXPECT_EQ(index, 63u);
    // A gap of 2300 needs index 61 (2499), the first at least 2300.
    data = Encode({0, 2300}, false);
    EXPECT_EQ(data[2] & 0x3F, 61);
    // Stereo: left 0 → 0 (index 0), right 1000 → 1000 + 2272 (index 60); the
    // interleaved neighbour of each is two samples on.
    data = Encode({0, 1000, 0, 3272}, true);
    // 2 header, left 16 + 6, right 16 + 6.
    const unsigned long long bits = (static_cast<unsigned long long>(data[0]) << 40) |
                                    (static_cast<unsigned long long>(data[1]) << 32) | (data[2] << 24) |
                                    (data[3] << 16) | (data[4] << 8) | data[5];
    EXPECT_EQ((bits >> (48 - 24)) & 0x3F, 0u);
    EXPECT_EQ((bits >> (48 - 46)) & 0x3F, 60u);
    // A single frame has no neighbour: index 0.
    data = Encode({12345}, false);
    EXPECT_EQ(data[2] & 0x3F, 0);
}

TEST(FL_AdpcmTest, DecodedValuesAreClampedToSixteenBits)
{
    // Unchanged samples at the top still add the smallest step: held at 32767.
    std::vector<unsigned char> data = Encode({32767, 32767, 32767, -32768, -32768, -32768}, false);
    const std::vector<short> decoded = Decode(data, false, 6);
    EXPECT_EQ(decoded[1], 32767);
    EXPECT_EQ(decoded[2], 32767);

    // A hand-made stream: 5-bit codes, sample 32760, index 63, then the
    // largest positive code (0x0F) twice: the sum passes 32767.
    FL_Adpcm decoder(false, 0);
    // bits: 11 | 0111111111111000 | 111111 | 01111 | 01111
    const unsigned char made[] = {0xDF, 0xFE, 0x3F, 0x7B, 0xC0};
    short out[3];
    decoder.Decompress(made, sizeof made, out, 3);
    EXPECT_EQ(out[0], 32760);
    EXPECT_EQ(out[1], 32767);
    EXPECT_EQ(out[2], 32767);
}

TEST(FL_AdpcmTest, DataEndingEarlyReadsAsZeroBits)
{
    // Header and packet start only: the codes read as 0 (the smallest rise).
    FL_Adpcm decoder(false, 0);
    const unsigned char made[] = {0xC0, 0x00, 0x00};
    std::vector<short> out(50, -1);
    decoder.Decompress(made, sizeof made, out.data(), 50);
    EXPECT_EQ(out[0], 0);
    for (std::size_t i = 1; i < out.size(); ++i)
        EXPECT_GE(out[i], out[i - 1]);
    FL_Adpcm empty(true, 0);
    empty.Decompress(nullptr, 0, out.data(), 25);
    EXPECT_EQ(out[0], 0);
}

} // namespace
