#include "GR_BezierPath2dRecord.h"

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_Stream.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingSpace.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t kMaxRecordPoints = 0xFFFF;
constexpr unsigned long long kPointBytes = 8;

void FromLittleEndian(float& value)
{
    if constexpr (std::endian::native == std::endian::big) {
        auto* bytes = reinterpret_cast<unsigned char*>(&value);
        std::reverse(bytes, bytes + sizeof value);
    }
}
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
    unsigned char flags[(kMaxRecordPoints + 7) / 8];
    store.LoadBuffer(flags, static_cast<unsigned int>(flagBytes));
    // The points in one read: pairs of little-endian floats.
    static_assert(sizeof(GR_BezierPath2d::Point) == kPointBytes);
    std::vector<GR_BezierPath2d::Point> points(count);
    store.LoadBuffer(reinterpret_cast<unsigned char*>(points.data()),
                     static_cast<unsigned int>(kPointBytes * count));
    std::vector<std::uint16_t> onCurve;
    onCurve.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        GR_BezierPath2d::Point& p = points[i];
        FromLittleEndian(p.x);
        FromLittleEndian(p.y);
        // Paths are ordered and shared by their coordinates: NaN has no place,
        // and points outside the drawing space are damage.
        if (!GR_IsDrawingCoordinate(p.x) || !GR_IsDrawingCoordinate(p.y))
            store.ThrowUnexpectedData();
        if ((flags[i / 8] >> (i % 8)) & 1u)
            onCurve.push_back(static_cast<std::uint16_t>(i));
    }
    // Only a whole record replaces the path.
    path.Assign(std::move(points), std::move(onCurve));
    return store;
}
