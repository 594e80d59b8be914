/*
 * Checks the spline point record in three stages: its byte layout, the refusal of malformed bytes,
 * and the trip through the system clipboard. One sample record feeds all the tests, and two small
 * helpers read and write single floats in the byte array without going through the codec under
 * test.
 */
#include "SP_SplinePointClipboard.h"
#include "PL_Clipboard.h"
#include "UT_String.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Every value is exact in binary, so the tests can compare with EXPECT_EQ. Apart from 0.5, which
// serves both tension and scaleNS, no two fields are equal, so most swapped fields would be
// noticed.
SP_SplinePointClipboardInfo SampleSplinePointRecord()
{
    SP_SplinePointClipboardInfo info;
    info.motionX = 1.5f;
    info.motionY = -2.0f;
    info.motionZ = 3.25f;
    info.tension = 0.5f;
    info.continuity = -0.25f;
    info.bias = 0.125f;
    info.pivotX = 10.0f;
    info.pivotY = 20.0f;
    info.pivotZ = 30.0f;
    info.rotation = 45.0f;
    info.scaleEW = 2.0f;
    info.scaleNS = 0.5f;
    return info;
}

float FloatAt(QByteArray const& bytes, int offset)
{
    // Reads the word byte by byte in a fixed order, so the result is the same on any host. The
    // offset must leave four bytes to read.
    std::uint32_t const word = qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

void SetFloatAt(QByteArray& bytes, int offset, float value)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    // The non-const data() detaches the array, so changing a copy leaves the record it was copied
    // from as it was.
    qToLittleEndian(word, bytes.data() + offset);
}

} // namespace

TEST(SP_SplinePointClipboardTest, EncodesTwelveLittleEndianFloatsInFieldOrder)
{
    QByteArray const bytes = SP_SplinePointClipboard::Encode(SampleSplinePointRecord());
    // Twelve floats of four bytes each; the size is asserted because the loop below reads up to
    // byte 47.
    ASSERT_EQ(bytes.size(), 48);
    float const expected[] = {1.5f,  -2.0f, 3.25f, 0.5f,  -0.25f, 0.125f,
                              10.0f, 20.0f, 30.0f, 45.0f, 2.0f,   0.5f};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(FloatAt(bytes, 4 * i), expected[i]) << "field " << i;
    // 1.5f is 0x3FC00000: the low byte first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0x3F);
}

TEST(SP_SplinePointClipboardTest, DecodeTakesOnlyAWholeRecordOfFiniteFloats)
{
    QByteArray const good = SP_SplinePointClipboard::Encode(SampleSplinePointRecord());
    SP_SplinePointClipboardInfo read;
    ASSERT_TRUE(SP_SplinePointClipboard::Decode(good, read));
    EXPECT_EQ(read.motionX, 1.5f);
    EXPECT_EQ(read.pivotZ, 30.0f);
    EXPECT_EQ(read.scaleNS, 0.5f);

    struct Case
    {
        char const* name;
        QByteArray bytes;
    };
    QByteArray withNaN = good;
    // Byte 36 is field 9, counted from zero, which is the rotation; byte 44 below is field 11,
    // scaleNS.
    SetFloatAt(withNaN, 36, std::numeric_limits<float>::quiet_NaN());
    QByteArray withInfinity = good;
    SetFloatAt(withInfinity, 44, -std::numeric_limits<float>::infinity());
    Case const cases[] = {
        {"empty", QByteArray()},
        {"one byte short", good.left(47)},
        {"one byte long", good + QByteArray(1, '\0')},
        {"two records", good + good},
        {"a NaN rotation", withNaN},
        {"an infinite scale", withInfinity},
    };
    for (Case const& c : cases) {
        SP_SplinePointClipboardInfo kept = SampleSplinePointRecord();
        // The refused bytes carry 1.5 here, so a decoder that stored fields before it met the bad
        // rotation would replace the 99.
        kept.motionX = 99.0f;
        EXPECT_FALSE(SP_SplinePointClipboard::Decode(c.bytes, kept)) << c.name;
        EXPECT_EQ(kept.motionX, 99.0f) << c.name << ": a refused record changes nothing";
        EXPECT_EQ(kept.rotation, 45.0f) << c.name;
    }
}

TEST(SP_SplinePointClipboardTest, SystemClipboardRoundTripAndForeignData)
{
    ASSERT_TRUE(SP_SplinePointClipboard::Put(SampleSplinePointRecord()));
    EXPECT_TRUE(SP_SplinePointClipboard::IsAvailable());
    SP_SplinePointClipboardInfo read;
    ASSERT_TRUE(SP_SplinePointClipboard::Get(read));
    EXPECT_EQ(read.motionY, -2.0f);
    EXPECT_EQ(read.bias, 0.125f);

    // A short record under the format, as another program might leave it.
    ASSERT_TRUE(PL_Clipboard::SetData(QByteArray(20, '\x01'), UT_String("Celvane Spline Point")));
    SP_SplinePointClipboardInfo untouched;
    EXPECT_FALSE(SP_SplinePointClipboard::Get(untouched));
    // Five floats' worth of non-zero bytes were on the clipboard, so a partial read would have
    // left something other than zero in motionY.
    EXPECT_EQ(untouched.motionY, 0.0f);
}
