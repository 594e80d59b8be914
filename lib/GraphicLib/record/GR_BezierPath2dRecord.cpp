#include "GR_BezierPath2dRecord.h"

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_Stream.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingSpace.h"
#include "UT_LoadString.h"

#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t kMaxRecordPoints = 0xFFFF;
constexpr unsigned long long kPointBytes = 8;
} // namespace

CPersistentStore& operator<<(CPersistentStore& store, GR_BezierPath2d const& path)
{
    std::size_t const count = path.GetNumPoints();
    // A count cut to 16 bits would leave points that the reader takes for the
    // next record.
    if (count > kMaxRecordPoints)
        throw DB_Exception(UT_LoadString(UT_String("IDS_GR_PATH_TOO_LONG"), "GR_Strings"));
    store << static_cast<unsigned short>(count);
    std::vector<unsigned char> flags((count + 7) / 8, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (path.IsOnCurve(static_cast<unsigned int>(i)))
            flags[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
    if (!flags.empty())
        store.StoreBuffer(flags.data(), static_cast<unsigned int>(flags.size()));
    for (GR_BezierPath2d::Point const& p : path.GetPoints())
        store << p.x << p.y;
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, GR_BezierPath2d& path)
{
    unsigned short count = 0;
    store >> count;
    std::size_t const flagBytes = (count + 7u) / 8u;
    unsigned long long const left = store.GetBytesLeft();
    if (left != DB_Stream::kUnknownSize && left < flagBytes + kPointBytes * count)
        store.ThrowUnexpectedData();
    std::vector<unsigned char> flags(flagBytes, 0);
    if (!flags.empty())
        store.LoadBuffer(flags.data(), static_cast<unsigned int>(flags.size()));
    GR_BezierPath2d read;
    read.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        float x = 0.0f, y = 0.0f;
        store >> x >> y;
        // Paths are ordered and shared by their coordinates: NaN has no place,
        // and points outside the drawing space are damage.
        if (!GR_IsDrawingCoordinate(x) || !GR_IsDrawingCoordinate(y))
            store.ThrowUnexpectedData();
        read.Append(GR_Point2d(x, y), (flags[i / 8] >> (i % 8)) & 1u);
    }
    // Only a whole record replaces the path.
    path.Swap(read);
    return store;
}
