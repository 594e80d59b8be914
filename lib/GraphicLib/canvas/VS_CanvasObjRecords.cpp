/*
 * Gives the byte length of each record by its code, and fails the build when a record's struct no
 * longer has the size its table entry promises.
 */
#include "VS_CanvasObjRecords.h"

namespace VS_Record {

std::uint32_t const s_primitiveSizeTable[CodeCount] = {
    4,  40, 4,  4,  4,  68, 68, 68, 68, 4,  4,  8,   8, 8,  8,  8,  8, 8, 8, 4, 32, 4, 4, 28,
    28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 16, 100, 4, 12, 12, 28, 4, 4, 4, 4, 4,  8, 8};

// A changed struct needs its table entry changed too; ColorRef, for example, is 4 + 12 + 12 + 4 +
// 4 + 64 = 100 bytes.
static_assert(sizeof(Plain) == 4);
static_assert(sizeof(FlatObject) == 40);
static_assert(sizeof(Matrix) == 68);
static_assert(sizeof(Int) == 8 && sizeof(Float) == 8 && sizeof(Bool) == 8 && sizeof(Colour) == 8);
static_assert(sizeof(ObjRef) == 32);
static_assert(sizeof(IndexedShape) == 28 && sizeof(Shape) == 28);
static_assert(sizeof(PointColorList) == 16);
static_assert(sizeof(ColorRef) == 100);
static_assert(sizeof(PathPart) == 12);
static_assert(sizeof(Box) == 28);

} // namespace VS_Record
