/*
 * Records, during a drop, which drawing each label turned into and where each drawing object was
 * placed. Labels and drawing addresses are kept in two independent maps.
 */
#include "DD_SharedCellsBank.h"

#include "DD_DragDataStore.h"

DD_SharedCellsBank::DD_SharedCellsBank(const DopeSheetLevelId& level, const UT_String& name,
                                       const AS_CommonLevelId& common)
    : m_level(level), m_common(common), m_name(name)
{
}

DD_SharedCellsBank::DD_SharedCellsBank(const UT_String& name) : m_name(name) {}

// Defined here, where DD_DragDataStore is complete, because destroying the cells deletes the
// stores they hold.
DD_SharedCellsBank::~DD_SharedCellsBank() = default;

// An empty answer can also mean that the label was recorded with an empty drawing name.
UT_String DD_SharedCellsBank::FindCell(const UT_String& label) const
{
    const auto it = m_cells.find(label);
    return it == m_cells.end() ? UT_String() : it->second.drawingName;
}

void DD_SharedCellsBank::AddCell(const UT_String& label, const UT_String& drawingName, DopeSheetDrawingId id,
                                 DD_DragDataStore* previous)
{
    Cell& cell = m_cells[label];
    cell.drawingName = drawingName;
    cell.drawingId = id;
    // Deletes the store kept by an earlier entry of this label, so one still needed must be moved
    // out first.
    cell.previous.reset(previous);
}

void DD_SharedCellsBank::AddCell(const UT_String& from, const UT_String& to)
{
    AddCell(from, to, -1, nullptr);
}

// Adding the same address again overwrites its shared data.
void DD_SharedCellsBank::AddDrawing(const void* drawing, const AS_CommonLevelId& common)
{
    m_drawings[drawing] = common;
}

DD_SharedCellsBank::enDrawingPlace
DD_SharedCellsBank::FindDrawingInOtherCommonLevel(const void* drawing, const AS_CommonLevelId& common) const
{
    const auto it = m_drawings.find(drawing);
    if (it == m_drawings.end())
        return kNotPlaced;
    return it->second == common ? kInThisCommonLevel : kInOtherCommonLevel;
}
