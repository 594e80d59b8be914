#pragma once
// What one drop has made of the cells of one dragged element: the drawing
// each dropped label became in the target element, with the previous content
// of a replaced drawing kept for undo, and in which shared data each dropped
// drawing object was placed (used by the drop's global bank).

#include "AS_LevelIds.h"
#include "UT_String.h"

#include <map>
#include <memory>

class DD_DragDataStore;

class DD_SharedCellsBank
{
public:
    struct Cell
    {
        UT_String drawingName;
        DopeSheetDrawingId drawingId = -1;
        std::unique_ptr<DD_DragDataStore> previous; // for undo; none when not replaced
    };
    using CellMap = std::map<UT_String, Cell>;

    // FindDrawingInOtherCommonLevel answers.
    enum enDrawingPlace { kNotPlaced = 0, kInOtherCommonLevel = 1, kInThisCommonLevel = 2 };

    DD_SharedCellsBank(const DopeSheetLevelId& level, const UT_String& name, const AS_CommonLevelId& common);
    explicit DD_SharedCellsBank(const UT_String& name);
    virtual ~DD_SharedCellsBank();

    const UT_String& GetDropBankName() const { return m_name; }
    DopeSheetLevelId GetLevelId() const { return m_level; }
    AS_CommonLevelId GetCommonLevelId() const { return m_common; }

    // The drawing name recorded for a label, or empty text.
    UT_String FindCell(const UT_String& label) const;
    // Replaces an earlier entry of the label; takes previous.
    void AddCell(const UT_String& label, const UT_String& drawingName, DopeSheetDrawingId id,
                 DD_DragDataStore* previous);
    void AddCell(const UT_String& from, const UT_String& to);
    const CellMap& GetCells() const { return m_cells; }
    // The kept stores may be handed on (to an undo step).
    CellMap& GetCells() { return m_cells; }

    // Dropped drawing objects are known by their address for the length of
    // one drop.
    void AddDrawing(const void* drawing, const AS_CommonLevelId& common);
    enDrawingPlace FindDrawingInOtherCommonLevel(const void* drawing, const AS_CommonLevelId& common) const;

private:
    DopeSheetLevelId m_level = -1;
    AS_CommonLevelId m_common = -1;
    UT_String m_name;
    CellMap m_cells;
    std::map<const void*, AS_CommonLevelId> m_drawings;
};
