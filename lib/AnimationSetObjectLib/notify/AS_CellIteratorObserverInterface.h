/*
 * Pairs a small record, an event number and an integer, with the single callback that receives it;
 * a default record reports a position or selection change with value -1.
 */
#pragma once
// Implemented by whatever follows moves of the global cell iterator.

struct AS_CellIteratorObserverData
{
    enum Kind : int {
        eFrameChanged = 0,
        ePositionOrSelectionChanged = 1,
        eBoundToNewDocument = 2,
        ePlaybackTick = 3,
        ePlaybackJump = 4,
        ePlaybackStopped = 5
    };

    int kind = ePositionOrSelectionChanged;
    int value = -1;
};

class AS_CellIteratorObserverInterface
{
public:
    virtual ~AS_CellIteratorObserverInterface() = default;
    virtual void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) = 0;
};
