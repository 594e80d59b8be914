/*
 * Values go into an in-memory writer and the bytes it collected are compared with literals, or
 * with a second writer filled field by field. The early tests cover packing: bit fields fill a
 * byte from its top bit, byte fields start on a byte boundary. The later ones hand a filled writer
 * to WriteFileOnDisk inside a temporary folder and read the file back, covering compression,
 * refusal and failed writes. Random data comes from fixed seeds, so each run sees the same input.
 */
#include "flaDump.h"
#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaColor.h"
#include "flaColorXForm.h"
#include "flaMatrix.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

using Bytes = std::vector<unsigned char>;

struct CountingObserver : flaDump::SizeCallback
{
    // Sums per cost code; the map's operator[] starts a code not seen before at zero, so the tests
    // may also read a code that was never reported.
    void ReportBits(unsigned int costCode, unsigned int bitCount) override { bits[costCode] += bitCount; }
    std::map<unsigned int, unsigned long> bits;
};

TEST(flaDump, a_partial_byte_is_padded_with_zeros_before_a_byte_field)
{
    flaDump writer(640, nullptr);
    writer.UBits(0b101, 3);
    writer.DataU16(0x1234);
    // The three bits 101 become 1010 0000 = 0xA0, then 0x1234 follows with its low byte first.
    EXPECT_EQ(writer.GetBytes(), (Bytes{0xA0, 0x34, 0x12}));
}

TEST(flaDump, a_signed_field_is_the_twos_complement_cut_to_its_width)
{
    flaDump writer(640, nullptr);
    writer.SBits(-3, 5);
    writer.PadLastByte();
    // -3 in five bits is 11101; padding adds three zeros on the right.
    EXPECT_EQ(writer.GetBytes(), (Bytes{0b11101000}));
}

TEST(flaDump, byte_fields_are_little_endian_and_strings_end_with_a_nul)
{
    flaDump writer(640, nullptr);
    writer.DataU8(0x01);
    writer.DataU32(0x0A0B0C0Dul);
    writer.StringPrint("12");
    const char raw[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The eight raw bytes come out in memory order, unlike the number passed to DataU32, whose
    // bytes are reversed.
    writer.DataU64(raw, 64, false);
    EXPECT_EQ(writer.GetBytes(),
              (Bytes{0x01, 0x0D, 0x0C, 0x0B, 0x0A, 0x31, 0x32, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(flaDump, bit_numbers_follow_the_highest_set_bit)
{
    // Zero still takes one bit and a negative number answers 0, so callers that write signed
    // values have to allow for the sign themselves.
    const std::pair<int, int> cases[] = {{0, 1},   {1, 1},  {2, 2},          {255, 8},
                                         {256, 9}, {-1, 0}, {0x7FFFFFFF, 31}};
    for (auto const& [value, bits] : cases)
        EXPECT_EQ(flaDump::GetBitNumber(value), bits) << value;
}

TEST(flaDump, the_identity_matrix_is_two_bytes)
{
    flaDump writer(640, nullptr);
    flaMatrix().DumpInFile(writer);
    // Two clear flags, the width 00010, then two translations of two bits each: 11 bits, 0000 0100
    // 000, padded to 04 00.
    EXPECT_EQ(writer.GetBytes(), (Bytes{0x04, 0x00}));
}

TEST(flaDump, a_matrix_writes_scale_rotation_and_translation_in_twips)
{
    flaDump writer(10, nullptr);
    // Scale 0.5 (32768), no rotation, translation 1.0 = 200 twips at scale 10.
    flaMatrix(0.5f, 0, 0, 0.5f, 1.0f, -0.5f).DumpInFile(writer);
    // 1, 10001 (17 bits), 32768, 32768, 0, 01001 (9 bits), 200, -100.
    flaDump expected(10, nullptr);
    // The fields straddle byte boundaries, so the expected bytes are built from primitive calls. A
    // signed width is the bits of the largest magnitude plus one for the sign: 32768 needs 16 + 1
    // = 17, 200 needs 8 + 1 = 9, and -100 shares the 9.
    expected.Bit(true);
    expected.UBits(17, 5);
    expected.SBits(32768, 17);
    expected.SBits(32768, 17);
    expected.Bit(false);
    expected.UBits(9, 5);
    expected.SBits(200, 9);
    expected.SBits(-100, 9);
    expected.PadLastByte();
    EXPECT_EQ(writer.GetBytes(), expected.GetBytes());
}

TEST(flaDump, a_colour_transform_without_terms_is_six_bits)
{
    flaDump writer(640, nullptr);
    flaColorXForm().DumpInFile(writer);
    writer.PadLastByte();
    // Two clear flags and the four-bit width 0010 make the six bits; the last two zeros are
    // padding.
    EXPECT_EQ(writer.GetBytes(), (Bytes{0b00001000}));
}

TEST(flaDump, a_fix_up_rewrites_bytes_without_moving_or_counting)
{
    CountingObserver observer;
    flaDump writer(640, &observer);
    for (int i = 0; i < 10; ++i)
        writer.DataU8(0);
    // Taken before the fix-up, so that the later comparison shows whether the fix-up itself
    // reported bits.
    const unsigned long reported = observer.bits[0];
    writer.FixU32(4, 0x11223344);
    EXPECT_EQ(writer.GetCurrentPosition(), 10);
    EXPECT_EQ(observer.bits[0], reported);
    EXPECT_EQ(writer.GetBytes(), (Bytes{0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0, 0}));
    // Writing must go on at the end, not after the patched bytes.
    writer.DataU8(7);
    EXPECT_EQ(writer.GetBytes().back(), 7);
}

TEST(flaDump, a_fix_up_in_bit_mode_or_outside_the_bytes_writes_nothing)
{
    flaDump writer(640, nullptr);
    writer.DataU16(0);
    const unsigned char value[2] = {1, 2};
    testing::internal::CaptureStdout();
    // The last argument asks for bit mode, which is refused with a message but does not mark the
    // writer as failed.
    writer.FixData(0, reinterpret_cast<char const*>(value), 16, 16, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Can't fix a not align byte\n");
    EXPECT_EQ(writer.GetBytes(), (Bytes{0, 0}));
    EXPECT_FALSE(writer.HasFailed());
    // Four bytes from offset 1 would reach offset 4 in a two-byte buffer. Unlike the refusal
    // above, this one does mark the writer as failed.
    writer.FixU32(1, 5);
    EXPECT_EQ(writer.GetBytes(), (Bytes{0, 0}));
    EXPECT_TRUE(writer.HasFailed());
}

TEST(flaDump, every_bit_is_charged_to_the_cost_code_current_when_written)
{
    CountingObserver observer;
    flaDump writer(640, &observer);
    writer.UBits(1, 3);
    writer.SetCostCode(7);
    // The padding is charged to code 7, although code 0 wrote the partial byte that needs it.
    writer.DataU16(1); // 5 padding bits, then 16
    writer.ChunkDump("abc", 3);
    writer.SetCostCode(0);
    writer.Bit(true);
    // Three bits before the switch and one after it; the last partial byte is never padded here,
    // so no padding is counted.
    EXPECT_EQ(observer.bits[0], 4u);
    EXPECT_EQ(observer.bits[7], 5u + 16u + 24u);
}

TEST(flaDump, random_bit_fields_pack_as_a_plain_bit_stream)
{
    std::mt19937 random(7);
    flaDump writer(640, nullptr);
    std::vector<bool> expected;
    for (int i = 0; i < 2000; ++i) {
        // Widths run from 0 to 32. A width of 0 must add nothing, and bits of the value above the
        // width must be dropped.
        const int count = static_cast<int>(random() % 33);
        const unsigned long value = random();
        writer.UBits(value, count);
        for (int b = count - 1; b >= 0; --b)
            expected.push_back((value >> b) & 1);
    }
    writer.PadLastByte();
    Bytes const& bytes = writer.GetBytes();
    ASSERT_EQ(bytes.size(), (expected.size() + 7) / 8);
    // Stream bit i sits in byte i / 8, counted from the top: bit 10 is in byte 1, shifted down by
    // 5.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(((bytes[i / 8] >> (7 - i % 8)) & 1) != 0, expected[i]) << i;
}

TEST(flaDump, line_widths_are_twips_and_a_hairline_is_one)
{
    // At scale 640 a width of 0.5 is 0.5 * 640 * 20 = 6400 twips, 0x1900, written 00 19.
    const std::pair<float, Bytes> cases[] = {{0.0f, {0x01, 0x00}}, {0.5f, {0x00, 0x19}}};
    for (auto const& [width, prefix] : cases) {
        flaDump writer(640, nullptr);
        flaColor(1, 0, 0, flaColor::eLine, flaRGBA{1, 2, 3, 4}, width).DumpColorInFile(writer);
        EXPECT_EQ(writer.GetBytes(), (Bytes{prefix[0], prefix[1], 1, 2, 3, 4})) << width;
    }
}

// The file as written, read back whole.
Bytes FileBytes(QString const& path)
{
    QFile file(path);
    // An unreadable file looks the same as an empty one, so a test that expects no file asks
    // QFile::exists instead.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

flaDump WriterWith(Bytes const& bytes)
{
    flaDump writer(640, nullptr);
    writer.ChunkDump(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return writer;
}

TEST(flaDump, a_compressible_body_is_written_compressed_with_its_plain_length)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("movie.swf");
    Bytes plain = {'F', 'W', 'S', 5, 0, 0, 0, 0};
    plain.resize(4000, 'x');
    // 4000 is 0x0FA0, so the length field starts A0 0F.
    plain[4] = static_cast<unsigned char>(plain.size() & 0xFF);
    plain[5] = static_cast<unsigned char>(plain.size() >> 8);
    flaDump writer = WriterWith(plain);
    bool compress = true;
    ASSERT_TRUE(writer.WriteFileOnDisk(PL_FileSpec(UT_String(path)), compress));
    // The flag is also an answer: it stays true if the file was really compressed.
    EXPECT_TRUE(compress);
    const Bytes written = FileBytes(path);
    ASSERT_GT(written.size(), 8u);
    EXPECT_LT(written.size(), plain.size());
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 3), (Bytes{'C', 'W', 'S'}));
    // The version rises from 5 to 6, the first one that allows a compressed body.
    EXPECT_EQ(written[3], 6);
    EXPECT_EQ(Bytes(written.begin() + 4, written.begin() + 8), Bytes(plain.begin() + 4, plain.begin() + 8));
}

TEST(flaDump, what_compression_cannot_shrink_is_written_plain)
{
    std::mt19937 random(3);
    Bytes noise = {'F', 'W', 'S', 6, 0, 0, 0, 0};
    for (int i = 0; i < 3000; ++i)
        noise.push_back(static_cast<unsigned char>(random()));
    // One case has no body after its eight-byte header, the other a body of random bytes.
    const Bytes cases[] = {Bytes{'F', 'W', 'S', 6, 8, 0, 0, 0}, noise};
    for (Bytes const& plain : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("movie.swf");
        flaDump writer = WriterWith(plain);
        bool compress = true;
        ASSERT_TRUE(writer.WriteFileOnDisk(PL_FileSpec(UT_String(path)), compress));
        EXPECT_FALSE(compress);
        EXPECT_EQ(FileBytes(path), plain);
    }
}

TEST(flaDump, a_file_that_cannot_be_created_is_refused)
{
    QTemporaryDir folder;
    flaDump writer = WriterWith(Bytes(20, 1));
    bool compress = false;
    const QString path = folder.filePath("missing/movie.swf");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writer.WriteFileOnDisk(PL_FileSpec(UT_String(path)), compress));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cannot open file for write: " + path.toStdString() + "\n");
    EXPECT_FALSE(QFile::exists(path));
}

// Writes beyond a small file-size limit fail (EFBIG) instead of stopping the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The default action of SIGXFSZ ends the process, so it has to be ignored before the limit
        // is lowered.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Lowering just the soft limit lets the destructor raise it again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int);
};

TEST(flaDump, a_failed_write_answers_false_and_keeps_the_earlier_file)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("movie.swf");
    const Bytes earlier(300, 0x5A);
    {
        // The inner scope closes the file, so its 300 bytes are on disk before the limit applies.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<char const*>(earlier.data()), static_cast<qint64>(earlier.size()));
    }
    std::mt19937 random(5);
    // Random bytes barely compress, so the output passes the 4096-byte limit even with compression
    // on.
    Bytes larger(20000);
    for (unsigned char& byte : larger)
        byte = static_cast<unsigned char>(random());
    flaDump writer = WriterWith(larger);
    bool compress = true;
    bool written = true;
    {
        // The limit holds for the whole process, so it covers just this call and is gone before
        // the checks report anything.
        FileSizeLimit limit(4096);
        written = writer.WriteFileOnDisk(PL_FileSpec(UT_String(path)), compress);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(path), earlier);
    // No partial or temporary file may stay beside the earlier one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"movie.swf"});
}

TEST(flaDump, a_writer_marked_failed_writes_no_file)
{
    QTemporaryDir folder;
    flaDump writer = WriterWith(Bytes(20, 1));
    // The folder is writable, so the mark alone must cause the refusal.
    writer.SetFailed("test");
    bool compress = true;
    EXPECT_FALSE(writer.WriteFileOnDisk(PL_FileSpec(UT_String(folder.filePath("movie.swf"))), compress));
    EXPECT_FALSE(QFile::exists(folder.filePath("movie.swf")));
}

} // namespace
