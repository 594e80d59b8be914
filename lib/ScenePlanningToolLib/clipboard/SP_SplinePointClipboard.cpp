/*
 * Converts a motion point to and from a fixed 48-byte record and carries it over the system
 * clipboard under its own format name. Encode and Decode walk the same field list, which keeps the
 * two directions in step.
 */
#include "SP_SplinePointClipboard.h"

#include "PL_Clipboard.h"
#include "UT_String.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

const char* const SP_SplinePointClipboard::kFormat = "Celvane Spline Point";

namespace {

constexpr int kSplinePointFieldCount = 12;

// This order is the layout of the record: moving an entry would make records already on a
// clipboard read into the wrong fields. The pointers are writable, which is why Encode works on a
// copy.
std::array<float*, kSplinePointFieldCount> SplinePointFields(SP_SplinePointClipboardInfo& info)
{
    return {&info.motionX, &info.motionY, &info.motionZ, &info.tension,  &info.continuity, &info.bias,
            &info.pivotX,  &info.pivotY,  &info.pivotZ,  &info.rotation, &info.scaleEW,    &info.scaleNS};
}

} // namespace

QByteArray SP_SplinePointClipboard::Encode(SP_SplinePointClipboardInfo const& info)
{
    SP_SplinePointClipboardInfo copy = info;
    QByteArray bytes(kRecordSize, '\0');
    char* out = bytes.data();
    for (float* field : SplinePointFields(copy)) {
        std::uint32_t word = 0;
        std::memcpy(&word, field, sizeof word);
        qToLittleEndian(word, out);
        out += sizeof word;
    }
    return bytes;
}

bool SP_SplinePointClipboard::Decode(QByteArray const& bytes, SP_SplinePointClipboardInfo& info)
{
    // Checked first, so the twelve reads of four bytes below stay inside the data.
    if (bytes.size() != kRecordSize)
        return false;
    SP_SplinePointClipboardInfo read;
    char const* in = bytes.constData();
    for (float* field : SplinePointFields(read)) {
        std::uint32_t const word = qFromLittleEndian<std::uint32_t>(in);
        in += sizeof word;
        float value = 0.0f;
        std::memcpy(&value, &word, sizeof value);
        if (!std::isfinite(value))
            return false;
        *field = value;
    }
    // Reached after all twelve values have passed, so a bad last field cannot leave `info` half
    // filled.
    info = read;
    return true;
}

bool SP_SplinePointClipboard::IsAvailable()
{
    return PL_Clipboard::IsDataAvailable(UT_String(kFormat));
}

bool SP_SplinePointClipboard::Put(SP_SplinePointClipboardInfo const& info)
{
    return PL_Clipboard::SetData(Encode(info), UT_String(kFormat));
}

bool SP_SplinePointClipboard::Get(SP_SplinePointClipboardInfo& info)
{
    QByteArray bytes;
    return PL_Clipboard::GetData(bytes, UT_String(kFormat)) && Decode(bytes, info);
}
