#pragma once
// One cell of a drawing element: the drawing it shows (-1 for none) and its
// note. Stream: drawing id (int32), then the note (text). A list of cells is
// its count (uint32) followed by the cells.

#include "AS_LevelIds.h"
#include "UT_String.h"

#include <vector>

class CPersistentStore;

class CDopeSheetCellObj
{
public:
    CDopeSheetCellObj() = default;
    explicit CDopeSheetCellObj(DopeSheetDrawingId drawing) : m_drawingId(drawing) {}

    DopeSheetDrawingId GetDrawingId() const { return m_drawingId; }
    void SetDrawingId(DopeSheetDrawingId id) { m_drawingId = id; }
    bool IsEmpty() const { return m_drawingId == -1; }
    const UT_String& GetAnnotation() const { return m_annotation; }
    void SetAnnotation(const UT_String& annotation) { m_annotation = annotation; }

    friend bool operator==(const CDopeSheetCellObj&, const CDopeSheetCellObj&) = default;

private:
    UT_String m_annotation;
    DopeSheetDrawingId m_drawingId = -1;
};

CPersistentStore& operator<<(CPersistentStore& store, const CDopeSheetCellObj& cell);
CPersistentStore& operator>>(CPersistentStore& store, CDopeSheetCellObj& cell);
CPersistentStore& operator<<(CPersistentStore& store, const std::vector<CDopeSheetCellObj>& cells);
// Each cell takes 8 bytes at least: a count beyond the bytes left is damage.
CPersistentStore& operator>>(CPersistentStore& store, std::vector<CDopeSheetCellObj>& cells);
