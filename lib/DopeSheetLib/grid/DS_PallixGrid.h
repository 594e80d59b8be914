/*
 * Defines one flat record shared by all events, the interface that receives it and the observable
 * that fills and sends it. A receiver switches on the kind and reads the fields belonging to it,
 * since the others hold defaults. A new event needs a kind, an operation that fills its fields and
 * a case in the receivers.
 */
#pragma once
// The events of the exposure grid and the element list. Neither changes the
// scene: each raises one of these records and the dope-sheet controller
// carries it out as undoable commands.

#include "AS_COVisIdx.h"
#include "DD_DropMode.h"
#include "OB_Observable.h"
#include "UT_String.h"

class DD_DragObject;

struct DS_PallixGridUpdateData
{
    // The values are written out and not contiguous, 7 being absent, so they are no basis for a
    // loop or a table index.
    enum Kind : std::int32_t {
        eGridReOrder = 0,
        eSelectionChange = 1,
        eRenameCell = 2,
        eRefreshList = 3,
        eLevelVisible = 4,
        eListReOrder = 5,
        eLevelHide = 6,
        eStartDrag = 8,
        eDropDrag = 9,
        eUpdateDragExposure = 10,
        eChangeColumnSize = 11,
        eScrollToLevel = 12,
        eImportSound = 13,
    };

    DD_DragObject* dragObject = nullptr; // not owned
    Kind kind = eSelectionChange;
    UT_String text;
    // For the two reorder events these are the node moved and the node index it goes to; for the
    // single-node events both hold the same node.
    std::int32_t firstIndex = 0;
    std::int32_t secondIndex = 0;
    // The index -1 marks a column that the event does not set.
    AS_COVisIdx sourceColumn{AS_COVisIdx::eTimeline, -1};
    std::int32_t sourceRow = 0;
    DD_DropMode dropMode;
    AS_COVisIdx targetColumn{AS_COVisIdx::eTimeline, -1};
    // A row for drops and exposure drags, but the new width for eChangeColumnSize.
    std::int32_t targetRow = 0;
    bool insertColumn = false;
    bool shift = false;
    bool renameExposure = false;
};

class DS_PallixGridObserverInterface
{
public:
    virtual ~DS_PallixGridObserverInterface() = default;
    // The reference is only good for the length of the call; an observer that acts later must copy
    // what it needs, and the drag object stays someone else's even then.
    virtual void OnUpdatePallixGrid(const DS_PallixGridUpdateData& data) = 0;
};

// Each raising operation tells every observer but the originator.
class DS_PallixGridObservable : public OB_Observable<DS_PallixGridObserverInterface, DS_PallixGridUpdateData,
                                                     &DS_PallixGridObserverInterface::OnUpdatePallixGrid>
{
public:
    using Observer = DS_PallixGridObserverInterface;

    // Node indexes of the composition order, not visible indexes.
    void PXGGridReOrder(Observer* sender, int fromNode, int toNode);
    void PXGSelectionChange(Observer* sender);
    void PXGRenameCell(Observer* sender, const UT_String& name, bool renameExposure);
    void PXGRefreshList(Observer* sender);
    void PXLevelVisible(Observer* sender, int node);
    void PXListReOrder(Observer* sender, int fromNode, int toNode);
    void PXLevelHide(Observer* sender, int node);
    void PXStartDrag(Observer* sender);
    void PXDropDrag(Observer* sender, DD_DragObject* object, const DD_DropMode& mode, bool insertColumn,
                    bool shift, AS_COVisIdx column, long row);
    void PXGUpdateDragExposure(Observer* sender, AS_COVisIdx sourceColumn, int sourceRow,
                               AS_COVisIdx targetColumn, int targetRow);
    void PXGChangeColumnSize(Observer* sender, AS_COVisIdx column, int width);
    void PXScrollToLevel(Observer* sender, int node);
    void PXGImportSound(Observer* sender, const UT_String& soundName);

private:
    // Events that carry nothing but their kind rely on the default record.
    void Raise(Observer* sender, DS_PallixGridUpdateData::Kind kind, DS_PallixGridUpdateData data = {});
    void RaiseNodes(Observer* sender, DS_PallixGridUpdateData::Kind kind, int first, int second);
};
