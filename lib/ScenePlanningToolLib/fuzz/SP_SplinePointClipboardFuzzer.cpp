// Feeds arbitrary bytes to the reader of the motion-point clipboard record:
// only a whole record of twelve finite floats is taken, and what is taken
// reads back the same after writing.

#include "SP_SplinePointClipboard.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray const bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SP_SplinePointClipboardInfo info;
    if (!SP_SplinePointClipboard::Decode(bytes, info))
        return 0;
    if (size != 48)
        std::abort();
    float const fields[] = {info.motionX,    info.motionY,  info.motionZ, info.tension,
                            info.continuity, info.bias,     info.pivotX,  info.pivotY,
                            info.pivotZ,     info.rotation, info.scaleEW, info.scaleNS};
    for (float value : fields)
        if (!std::isfinite(value))
            std::abort();
    // Bytes taken read back identically (up to the sign of a zero, kept too).
    if (SP_SplinePointClipboard::Encode(info) != bytes)
        std::abort();
    return 0;
}
