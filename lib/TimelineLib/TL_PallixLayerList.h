#pragma once
// The timeline's rows of elements: the selection moves from row to row.

class TL_PallixLayerList
{
public:
    // Select the next or previous row whole (the first one when none was
    // selected) and tell the cell iterator's observers; false when there is
    // none.
    bool NextLevel();
    bool PreviousLevel();

private:
    bool Step(bool forward);
};
