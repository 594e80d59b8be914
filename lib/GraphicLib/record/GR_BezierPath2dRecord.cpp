#include "GR_BezierPath2dRecord.h"

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_Stream.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingSpace.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t kMaxRecordPoints = 0xFFFF;
constexpr unsigned long long kPointBytes = 8;
constexpr float kMaxRecordCoordinate = static_cast<float>(kGR_MaxCoordinate);

void FromLittleEndian(float& value)
{
    if constexpr (std::endian::native == std::endian::big) {
        auto* bytes = reinterpret_cast<unsigned char*>(&value);
        std::reverse(bytes, bytes + sizeof value);
    }
}
// The degree d when the points on the curve are every d-th from the first to
// the last of at least two (the layout GR_BezierPath2d::OptimizeMemory
// keeps without an index list), else 0.
unsigned int UniformDegree(unsigned char const* flags, std::size_t count)
{
    auto onCurve = [&](std::size_t i) { return ((flags[i / 8] >> (i % 8)) & 1u) != 0; };
    if (count < 2 || !onCurve(0) || !onCurve(count - 1))
        return 0;
    // Polylines, most paths, have every flag set: whole bytes at a time.
    if (onCurve(1)) {
        std::size_t const whole = count / 8;
        for (std::size_t i = 0; i < whole; ++i)
            if (flags[i] != 0xFF)
                return 0;
        unsigned const rest = static_cast<unsigned>(count % 8);
        unsigned const mask = (1u << rest) - 1u;
        return rest == 0 || (flags[whole] & mask) == mask ? 1u : 0u;
    }
    std::size_t degree = 1;
    while (!onCurve(degree))
        ++degree;
    if ((count - 1) % degree != 0)
        return 0;
    for (std::size_t i = degree + 1; i < count; ++i)
        if (onCurve(i) != (i % degree == 0))
            return 0;
    return static_cast<unsigned int>(degree);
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
    // Paths are ordered and shared by their coordinates: NaN has no place,
    // and points outside the drawing space are damage. The bound is a float,
    // so comparing floats decides exactly as GR_IsDrawingCoordinate does
    // (NaN and infinities fail it too); one test after the loop keeps it
    // free of branches.
    static_assert(static_cast<double>(kMaxRecordCoordinate) == kGR_MaxCoordinate);
    bool inside = true;
    for (GR_BezierPath2d::Point& p : points) {
        FromLittleEndian(p.x);
        FromLittleEndian(p.y);
        inside &= (std::fabs(p.x) <= kMaxRecordCoordinate) & (std::fabs(p.y) <= kMaxRecordCoordinate);
    }
    if (!inside)
        store.ThrowUnexpectedData();
    // Only a whole record replaces the path. Most paths have one degree
    // throughout and need no index list.
    if (unsigned int const degree = UniformDegree(flags, count)) {
        path.AssignUniform(std::move(points), degree);
        return store;
    }
    std::vector<std::uint16_t> onCurve;
    for (std::size_t i = 0; i < count; ++i)
        if ((flags[i / 8] >> (i % 8)) & 1u)
            onCurve.push_back(static_cast<std::uint16_t>(i));
    path.Assign(std::move(points), std::move(onCurve));
    return store;
}
