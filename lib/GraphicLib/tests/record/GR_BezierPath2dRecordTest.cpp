// Paths through their record.

#include "GR_BezierPath2dRecord.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_MemFile.h"
#include "GR_BezierPath2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Write(GR_BezierPath2d const& path)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    store << path;
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

// The bytes are taken by value because the file wants a buffer it may write to, and the copy lives
// until the path has been read.
GR_BezierPath2d Read(std::vector<unsigned char> bytes)
{
    DB_BufferFile file;
    file.SetBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()), false);
    CPersistentStore store(file, true);
    GR_BezierPath2d path;
    store >> path;
    return path;
}

// 'o' marks a point on the curve, 'c' a control point.
GR_BezierPath2d Layout(std::string const& marks)
{
    // Coordinates are multiples of a quarter, such as (4.5, -0.25) for k = 3, where 9 % 7 is 2.
    // Such small values are exact even as floats, so the paths can be compared for equality.
    GR_BezierPath2d path;
    for (std::size_t k = 0; k < marks.size(); ++k)
        path.Append(GR_Point2d(k * 1.5, (k * k) % 7 - 2.25), marks[k] == 'o');
    return path;
}

// The inverse of Layout for the marks, so a failed comparison prints the two layouts as text.
std::string Marks(GR_BezierPath2d const& path)
{
    std::string marks;
    for (unsigned int i = 0; i < path.GetNumPoints(); ++i)
        marks += path.IsOnCurve(i) ? 'o' : 'c';
    return marks;
}

// The on-curve flags are packed eight to a byte: 8 and 16 marks fill their bytes exactly, while 9
// and 17 put a single flag into a new one.
TEST(GR_BezierPath2dRecord, every_on_curve_layout_reads_back_as_written)
{
    // One degree throughout, mixed degrees, ends off the curve, the
    // degenerate sizes, and flags over whole bytes and past them.
    for (std::string const marks : {"",
                                    "o",
                                    "c",
                                    "oo",
                                    "ooooo",
                                    "oco",
                                    "ococo",
                                    "occo",
                                    "occocco",
                                    "occcco",
                                    "oocco",
                                    "ocoocco",
                                    "occoo",
                                    "coo",
                                    "ooc",
                                    "cccc",
                                    "ooccoo",
                                    "oooooooo",
                                    "ooooooooo",
                                    "oooooooooooooooo",
                                    "ooooooooooooooooo",
                                    "oooooooocoooooooo",
                                    "ooooocoooooooooo",
                                    "oooooooooooooooc",
                                    "ococococococococo"}) {
        SCOPED_TRACE(marks);
        GR_BezierPath2d const path = Layout(marks);
        std::vector<unsigned char> const bytes = Write(path);
        GR_BezierPath2d const read = Read(bytes);
        EXPECT_EQ(Marks(read), marks);
        EXPECT_TRUE(read == path);
        EXPECT_EQ(read.GetNumSegments(), path.GetNumSegments());
        for (unsigned int k = 0; k < path.GetNumSegments(); ++k)
            EXPECT_EQ(read.GetDegree(k), path.GetDegree(k));
        // Writing the read path again must give the same bytes, which also covers what the
        // comparison of paths might pass over.
        EXPECT_EQ(Write(read), bytes);
        // Optimised on a copy, as the path under test has to stay as Append built it. The reader
        // is expected to arrive at the compact layout by itself, without a call to OptimizeMemory.
        GR_BezierPath2d optimised = path;
        optimised.OptimizeMemory();
        EXPECT_EQ(read.GetUniformDegree(), optimised.GetUniformDegree())
            << "the layout a path keeps in memory";
    }
}

} // namespace
