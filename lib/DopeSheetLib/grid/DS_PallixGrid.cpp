/*
 * Turns each user action on the grid or the element list into one record and sends it to the
 * observers. The public operations fill just the fields their event uses and leave the rest at
 * their defaults. They all end in Raise, which stamps the kind and hands the record on, so an
 * observer can rely on the kind to tell which fields mean something.
 */
#include "DS_PallixGrid.h"

// The record is taken by value, so stamping the kind here never touches the caller's copy. A kind
// set by the caller beforehand is overwritten.
void DS_PallixGridObservable::Raise(Observer* sender, DS_PallixGridUpdateData::Kind kind,
                                    DS_PallixGridUpdateData data)
{
    data.kind = kind;
    UpdateAllObserver(sender, data);
}

// Shared by the events that speak of nodes. Those about a single node pass it twice, so both
// indexes name it.
void DS_PallixGridObservable::RaiseNodes(Observer* sender, DS_PallixGridUpdateData::Kind kind, int first,
                                         int second)
{
    DS_PallixGridUpdateData data;
    data.firstIndex = first;
    data.secondIndex = second;
    Raise(sender, kind, data);
}

void DS_PallixGridObservable::PXGGridReOrder(Observer* sender, int fromNode, int toNode)
{
    RaiseNodes(sender, DS_PallixGridUpdateData::eGridReOrder, fromNode, toNode);
}

void DS_PallixGridObservable::PXGSelectionChange(Observer* sender)
{
    Raise(sender, DS_PallixGridUpdateData::eSelectionChange);
}

void DS_PallixGridObservable::PXGRenameCell(Observer* sender, const UT_String& name, bool renameExposure)
{
    // The text field serves two events: the new cell name here and the sound's name in
    // PXGImportSound.
    DS_PallixGridUpdateData data;
    data.text = name;
    data.renameExposure = renameExposure;
    Raise(sender, DS_PallixGridUpdateData::eRenameCell, data);
}

void DS_PallixGridObservable::PXGRefreshList(Observer* sender)
{
    Raise(sender, DS_PallixGridUpdateData::eRefreshList);
}

void DS_PallixGridObservable::PXLevelVisible(Observer* sender, int node)
{
    RaiseNodes(sender, DS_PallixGridUpdateData::eLevelVisible, node, node);
}

void DS_PallixGridObservable::PXListReOrder(Observer* sender, int fromNode, int toNode)
{
    RaiseNodes(sender, DS_PallixGridUpdateData::eListReOrder, fromNode, toNode);
}

void DS_PallixGridObservable::PXLevelHide(Observer* sender, int node)
{
    RaiseNodes(sender, DS_PallixGridUpdateData::eLevelHide, node, node);
}

void DS_PallixGridObservable::PXStartDrag(Observer* sender)
{
    Raise(sender, DS_PallixGridUpdateData::eStartDrag);
}

void DS_PallixGridObservable::PXDropDrag(Observer* sender, DD_DragObject* object, const DD_DropMode& mode,
                                         bool insertColumn, bool shift, AS_COVisIdx column, long row)
{
    DS_PallixGridUpdateData data;
    data.dragObject = object;
    data.dropMode = mode;
    data.insertColumn = insertColumn;
    data.shift = shift;
    data.targetColumn = column;
    // The row comes in as long and is narrowed to the record's 32 bits.
    data.targetRow = static_cast<std::int32_t>(row);
    Raise(sender, DS_PallixGridUpdateData::eDropDrag, data);
}

void DS_PallixGridObservable::PXGUpdateDragExposure(Observer* sender, AS_COVisIdx sourceColumn, int sourceRow,
                                                    AS_COVisIdx targetColumn, int targetRow)
{
    DS_PallixGridUpdateData data;
    data.sourceColumn = sourceColumn;
    data.sourceRow = sourceRow;
    data.targetColumn = targetColumn;
    data.targetRow = targetRow;
    Raise(sender, DS_PallixGridUpdateData::eUpdateDragExposure, data);
}

void DS_PallixGridObservable::PXGChangeColumnSize(Observer* sender, AS_COVisIdx column, int width)
{
    DS_PallixGridUpdateData data;
    data.targetColumn = column;
    // The width travels in targetRow, as the record has no field for it; a reader must check the
    // kind before taking targetRow for a frame.
    data.targetRow = width;
    Raise(sender, DS_PallixGridUpdateData::eChangeColumnSize, data);
}

void DS_PallixGridObservable::PXScrollToLevel(Observer* sender, int node)
{
    RaiseNodes(sender, DS_PallixGridUpdateData::eScrollToLevel, node, node);
}

void DS_PallixGridObservable::PXGImportSound(Observer* sender, const UT_String& soundName)
{
    DS_PallixGridUpdateData data;
    data.text = soundName;
    Raise(sender, DS_PallixGridUpdateData::eImportSound, data);
}
